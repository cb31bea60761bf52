// The pipe-kind list as a model for the combo boxes of both programs.
#pragma once

#include <QAbstractListModel>

#include "common/pipe_library.h"

namespace flumen {

class PipeLibraryModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int NumberRole = Qt::UserRole + 1;

  explicit PipeLibraryModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
  void setListing(PipeLibraryListing listing);
  const PipeLibraryListing& listing() const { return listing_; }

  // Row of the library with that number, -1 when it is not listed.
  int rowOfNumber(int number) const;
  // Library number of a row, 0 for no row.
  int numberAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  PipeLibraryListing listing_;
};

}  // namespace flumen
