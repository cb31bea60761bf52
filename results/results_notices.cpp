// Refusals of the results windows.
#include "results/results_notices.h"

namespace flumen {

namespace {
const std::string kTitle = "  ! !   ΠΡΟΣΟΧΗ   ! ! ";
}  // namespace

void ShowNoSectionInRow(MessagePresenter& presenter) {
  ShowNotice(presenter, kTitle,
             JoinLines({"... Η Γραμμή που επιλέξατε ΔΕΝ αντιστοιχεί σε Τμήμα Σωλήνος ...",
                        "... Επιλέξτε μία Γραμμή με Τμήμα Σωλήνος ..."}),
             box::kOkCritical);
}

void ShowNoSizeInRow(MessagePresenter& presenter) {
  ShowNotice(presenter, kTitle,
             JoinLines({"... Η Γραμμή που επιλέξατε ΔΕΝ αντιστοιχεί σε Διάμετρο του Συστήματος Σωλήνων ...",
                        "... Επιλέξτε μία Γραμμή με Διάμετρο ..."}),
             box::kOkCritical);
}

}  // namespace flumen
