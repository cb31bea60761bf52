// The fault message of a stopped calculation.
#include "engine/calc_faults.h"

namespace flumen {

void CalcErrorMessages(MessagePresenter& presenter, int faultNumber) {
  DoubleBeep(presenter);
  std::string line;
  switch (faultNumber) {
    case fault::kInvalidArgument: line = engine_text::kInvalidArgumentLine; break;
    case fault::kOverflow: line = engine_text::kOverflowLine; break;
    // Faults 9, 11 and 17 all land here, and the box doesn't show which one occurred.
    default: line = engine_text::kSeriousFaultLine; break;
  }
  ShowNotice(presenter, kCalcStopTitle, JoinLines({line}), box::kOkCritical);
}

void ReportCalcStop(ReportChannels& report, MessagePresenter& presenter, const CalcStop& stop) {
  if (stop.faultNumber != 0) {
    CalcErrorMessages(presenter, stop.faultNumber);
  } else {
    // CalcErrorMessages beeps for itself, so only a refusal needs the beep here.
    DoubleBeep(presenter);
    ShowNotice(presenter, kCalcStopTitle, stop.refusal, box::kOkCritical);
  }
  // Set for refusals too: the calculate command's Finish tests this code to call StoppedOnFault.
  report.StatusCode = status::kCalcFault;
  report.Answer.clear();
}

}  // namespace flumen
