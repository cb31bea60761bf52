// The calculate command: the checks of a study, the network checks, the calculation and the
// opening of the results. The program's main menu and the headless driver run this one road;
// they differ only in how they answer its questions and show its windows.
#pragma once

#include <optional>
#include <vector>

#include "common/messages.h"
#include "common/study_state.h"

namespace flumen {

struct CalcWorkspace;

// What the road asks of the windows around it.
class CalculationUi {
 public:
  virtual ~CalculationUi() = default;
  // No pipe kind chosen in the main menu's list.
  virtual bool NoPipeSystem(const StudyValues& values) { return values.PipeTableNo == 0; }
  // The main menu's wait text.
  virtual void ShowWait() {}
  virtual void HideWait() {}
  virtual void PlayMenuSound() {}
  // The error list of ERRORS.TMP, modeless.
  virtual void ShowErrorList() {}
  // The results grid, modeless, made the view in use: the results in DATARES.TMP.
  virtual void ShowResultsGrid() {}
  // The method dialog of an open study, modal: sets SimpleMethod and returns true, or returns
  // false when it was closed without a choice.
  virtual bool ChooseMethod(CalculationValues& values) = 0;
  // The units were shared out over the sections: the pass of the unit editor and the review of
  // the entered sections are over.
  virtual void UnitPassEnded() {}
  // The calculation stopped on a fault it reported (StatusCode -32).
  virtual void StoppedOnFault() {}
  // The section records of a study revived without windows as its revival read and checked
  // them, given over to the calculation instead of DATARES.TMP; their unit records (those with a
  // drop) take the place of SOMATA.TMP and are written with the results. None: both files as
  // they are.
  virtual std::vector<SectionRecord>* RevivedSections() { return nullptr; }
  // The sections of a calculation whose results were just written, handed over as written.
  virtual void TakeWrittenResults(std::vector<SectionRecord>&& sections) { (void)sections; }
  // A calculation that succeeded could not write its results (reported; every file as it was).
  virtual void ResultsNotWritten() {}
};

// The road without windows: the method dialog answers with a fixed method, the results grid only
// notes that the results were written.
class HeadlessCalculationUi : public CalculationUi {
 public:
  explicit HeadlessCalculationUi(bool methodA) : methodA_(methodA) {}
  bool ChooseMethod(CalculationValues& values) override {
    values.SimpleMethod = methodA_;
    return true;
  }
  void ShowResultsGrid() override { resultsShown = true; }
  void ShowErrorList() override { errorListShown = true; }
  std::vector<SectionRecord>* RevivedSections() override { return revivedSections ? &*revivedSections : nullptr; }
  void TakeWrittenResults(std::vector<SectionRecord>&& sections) override { writtenResults = std::move(sections); }
  void ResultsNotWritten() override { writeFailed = true; }
  bool resultsShown = false;
  bool errorListShown = false;
  bool writeFailed = false;
  std::optional<std::vector<SectionRecord>> revivedSections;  // given over to the calculation
  std::vector<SectionRecord> writtenResults;

 private:
  bool methodA_;
};

// The main menu's calculate command. It refuses, with one numbered message and nothing
// changed, a study without a fluid (2005), whose units await their check (2003), without a pipe
// kind (406), without units (407), without a section file (139) or unit file (142 closed, 143
// open), or whose section names await their check (closed 10; open: the missing-feeder check,
// its list and 11, or 12). Then the road of the system kind: the network checks (their findings
// open the error list), the capacity check, the calculation (after the method dialog for an
// open study calculated for the first time; after question 190 when the working files hold
// results of their present data (JudgeResults: results of data changed since are none, and the
// study is calculated afresh), with the shape, name and node checks again but without the flow
// distribution). Only a
// calculation that succeeded writes its results, sets ResultsValid and DataChanged and opens
// the results grid.
void CalculateCommand(CalculationState& state, MessagePresenter& presenter, CalculationUi& ui);

// A closed network made of the exchanger record "ANT/ANT" alone: StatusCode -13, SingleBranch
// set and the record's flow (l/h) in `flow`; otherwise StatusCode 0 and `flow` untouched.
void CheckForOnlyOneXChanger(CalculationState& state, const CalcWorkspace& workspace, float& flow);

}  // namespace flumen
