// The pipe-kind list as a model for the combo boxes of both programs.
#pragma once

#include <QAbstractListModel>
#include <QComboBox>

#include <filesystem>
#include <functional>

#include "common/pipe_library.h"

namespace flumen {

class MessagePresenter;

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

// A pipe-kind list that lets its form read the folder again just before the list opens, so that
// a kind made or removed by the pipe-library editor meanwhile is offered as it now stands.
class PipeKindComboBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  std::function<void()> beforeListShown;
  void showPopup() override;
};

// Reads the kinds of the folder again into the list (empty files are left out, not deleted),
// keeping the kind it shows. When that kind is no longer in the folder the list shows none and
// the user is told; libraries left out for their length are named once, when first found.
void RelistPipeKinds(QComboBox* list, PipeLibraryModel* model, const std::filesystem::path& folder,
                     MessagePresenter& presenter);

}  // namespace flumen
