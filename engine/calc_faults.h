// Faults that stop a calculation: their numbers, the one message that reports them, and the
// refusals that name a section instead.
#pragma once

#include <string>

#include "common/messages.h"
#include "common/study_state.h"
#include "engine/engine_texts.h"

namespace flumen {

// Fault numbers as the fault message tells them apart: 5 and 6 have texts of their own, every
// other number is a serious fault.
namespace fault {
constexpr int kInvalidArgument = 5;  // a logarithm of a number that is not positive
constexpr int kOverflow = 6;         // an overflowing or undefined result (0/0, infinity)
constexpr int kOutOfRange = 9;       // a pipe table without sizes, a section number beyond the file
constexpr int kDivisionByZero = 11;  // a non-zero value divided by zero
constexpr int kNoConvergence = 17;   // the friction factor did not settle
}  // namespace fault

// The title of every box of a stopped calculation, the headless driver's too.
using engine_text::kCalcStopTitle;

// Shows the fault message of the number (two beeps, then one box). Changes no state.
void CalcErrorMessages(MessagePresenter& presenter, int faultNumber);

// Why a calculation step stopped: a fault (reported by CalcErrorMessages) or a refusal with a
// text of its own that names what the user must correct.
struct CalcStop {
  int faultNumber = 0;    // 0 for a refusal
  std::string refusal;    // the lines of a refusal, each followed by a carriage return

  static CalcStop Fault(int number) { return {number, {}}; }
  static CalcStop Refusal(const std::string& text) { return {0, text}; }
};

// Reports the stop and leaves the state as every caller of a stopped calculation expects:
// StatusCode -32 and an empty Answer.
void ReportCalcStop(ReportChannels& report, MessagePresenter& presenter, const CalcStop& stop);

}  // namespace flumen
