// The pipe-kind list model.
#include "common/ui/pipe_library_model.h"

#include <algorithm>

#include "common/messages.h"
#include "common/ui/form_services.h"

namespace flumen {

// Holds one reading of the pipe-kind folder and serves it to a combo box as a flat list.
// RelistPipeKinds replaces that reading whole and finds the shown kind again by its number,
// because rows shift when kinds come or go. PipeKindComboBox gives its form the moment to do this,
// just before the list opens.
void PipeLibraryModel::setListing(PipeLibraryListing listing) {
  beginResetModel();
  listing_ = std::move(listing);
  endResetModel();
}

int PipeLibraryModel::rowOfNumber(int number) const {
  for (size_t i = 0; i < listing_.items.size(); ++i)
    if (listing_.items[i].number == number) return static_cast<int>(i);
  return -1;
}

int PipeLibraryModel::numberAt(int row) const {
  if (row < 0 || row >= static_cast<int>(listing_.items.size())) return 0;
  return listing_.items[row].number;
}

int PipeLibraryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(listing_.items.size());
}

QVariant PipeLibraryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const PipeLibraryItem& item = listing_.items[index.row()];
  if (role == Qt::DisplayRole) return QString::fromStdString(item.displayText);
  if (role == NumberRole) return item.number;
  return {};
}

void PipeKindComboBox::showPopup() {
  if (beforeListShown) beforeListShown();
  QComboBox::showPopup();
}

void RelistPipeKinds(QComboBox* list, PipeLibraryModel* model, const std::filesystem::path& folder,
                     MessagePresenter& presenter) {
  // The row is looked up in the model directly, so the list must show this very model, unsorted
  // and unfiltered.
  const int shownRow = list->currentIndex();
  const int shown = model->numberAt(shownRow);
  // A copy, since setListing below replaces the items and the report at the end still needs the
  // old one.
  const std::optional<PipeLibraryItem> shownItem =
      shown != 0 ? std::optional(model->listing().items[size_t(shownRow)]) : std::nullopt;
  const std::vector<std::string> knownBad = model->listing().badLengthFiles;

  PipeLibraryListing listing = ListPipeLibraries(folder, /*removeEmpty=*/false);
  // Only names absent from the previous reading are reported: with a known and a, b found now,
  // just b is named.
  PipeLibraryListing newlyBad;
  for (const std::string& name : listing.badLengthFiles)
    if (std::find(knownBad.begin(), knownBad.end(), name) == knownBad.end()) newlyBad.badLengthFiles.push_back(name);
  model->setListing(std::move(listing));
  const int row = model->rowOfNumber(shown);
  // The reset does not keep the selection. Kind 7 at row 2 is selected again at row 1 if row 0
  // vanished; -1 clears the list.
  list->setCurrentIndex(row);
  FitComboDropWidth(list);
  ReportBadPipeLibraries(presenter, newlyBad);
  if (shownItem && row < 0) ReportVanishedPipeKind(presenter, *shownItem);
}

}  // namespace flumen
