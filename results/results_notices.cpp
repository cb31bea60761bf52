// Refusals of the results windows.
#include "results/results_notices.h"

#include "results/results_texts.h"

namespace flumen {

namespace {
using results_text::kWarningTitle;
}  // namespace

// Each refusal joins two lines, what is wrong with the chosen row and what to choose instead, into
// one critical box; nothing comes back, so the caller itself must abandon its command.
void ShowNoSectionInRow(MessagePresenter& presenter) {
  ShowNotice(presenter, kWarningTitle,
             JoinLines({results_text::kNoSectionInRowLine, results_text::kChooseSectionRowLine}),
             box::kOkCritical);
}

void ShowNoSizeInRow(MessagePresenter& presenter) {
  ShowNotice(presenter, kWarningTitle,
             JoinLines({results_text::kNoSizeInRowLine, results_text::kChooseSizeRowLine}),
             box::kOkCritical);
}

}  // namespace flumen
