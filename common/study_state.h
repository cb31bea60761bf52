// The shared study state: the values every window and the calculation read about the study
// being edited. One instance per program; passed explicitly, never global.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/records.h"

namespace flumen {

// Status codes that cross procedures.
namespace status {
constexpr int kNone = 0;
constexpr int kRefused = -1;         // a check failed or the user refused
constexpr int kConfirmed = 10;       // a file choice is confirmed
constexpr int kNameFindings = -11;   // findings of the open-network name checks in ERRORS.TMP
constexpr int kMethodClosed = -12;   // the method dialog was closed without a choice
constexpr int kFluidMismatch = -13;  // viscosity and temperature do not agree
// The same number from the exchanger check: the closed network is its one exchanger (ANT/ANT).
constexpr int kSingleExchanger = -13;
constexpr int kCalcFault = -32;      // the calculation stopped on a fault
}  // namespace status

// Answers left by questions.
namespace answer {
inline const std::string kYes = "YES";
inline const std::string kNo = "NO";
inline const std::string kCancel = "CANCEL";
}  // namespace answer

inline const std::string kWaterName = "Νερό";
// StudyPath after the study-file dialog was cancelled.
inline const std::string kCancelledStudyPath = "Escape";

// The study state is made of small named parts; a function takes the part it uses, so the
// pipe-library editor uses the data layer without a study.

// The locale's decimal and thousands characters (character codes), and the ones kept while a
// recalculation forces "." and ",".
struct LocaleSeparators {
  int DecimalChar = 0;
  int ThousandsChar = 0;
  int SavedDecimalChar = 0;
  int SavedThousandsChar = 0;
};

// What a question or an operation leaves for its caller.
struct ReportChannels {
  int StatusCode = 0;
  std::string Answer;
  std::string WorkText;
};

// The running program: its folder and its switches.
struct ProgramSession {
  std::string ProgramFolder;  // with a trailing separator
  bool SoundOn = false;
  // The study's sections are read from the summer sections set aside (DATARES.SMR), not from
  // DATARES.TMP, which holds winter results there: a run without windows in a folder left so.
  bool SummerSectionsAside = false;

  // Path of a file of the program folder.
  std::filesystem::path WorkFile(const std::string& name) const {
    return std::filesystem::path(ProgramFolder) / name;
  }
};

// The study file set the study is saved in.
struct StudyFileNames {
  std::string FilePattern;
  std::string StudyPath;  // "Escape" = the study-file dialog was cancelled
  std::string SavedStudyPath;
  std::string StudyFileTitle;
  std::string StudyFileName;
  std::string StudyFileFolder;
  std::string StudyFileDate;
  std::string StudyFileTime;
};

// The study's own values: kind, title, general data, fluid, counts.
struct StudyValues {
  std::string StudyTitle;
  std::string DesignerName;
  bool IsClosedSystem = false;
  bool IsOpenSystem = false;
  int SectionCount = 0;
  int CurrentSection = 0;
  int UnitCount = 0;
  int BoilerSection = 0;
  float MeanTemperature = 0;  // °C
  float MeanVelocity = 0;     // m/s
  int PipeTableNo = 0;        // 0 = none chosen
  std::string MaterialClass;  // "STEEL" or "NOT_STEEL"
  std::string LiquidName = kWaterName;
  float KinematicViscosity = 0;  // m²/s
  float FluidDensity = 0;        // kg/m³
};

// What the calculation works on and leaves: pump values, circuits, its tables.
struct CalculationValues {
  float PumpFlow = 0;  // m³/h
  float PumpHead = 0;  // m w.g.
  std::string CriticalCircuit;
  float PumpHeadMM = 0;      // mm w.g.
  float TargetPressure = 0;  // mm w.g., the pressure the circuit being re-sized may use
  std::vector<std::string> UnitCircuits;
  bool SimpleMethod = true;  // method A
  std::vector<std::array<std::string, 3>> SectionTable;  // number, name, flow
  std::vector<std::array<std::string, 3>> UnitTable;     // section number, flow, drop
  std::vector<std::string> SizeLabels;  // by section; none until the study has results
  std::vector<StatRecord> SizeStatistics;
  std::vector<std::array<std::string, 3>> WinterTable;  // section number, winter flow, winter drop
};

// The record buffers the windows share.
struct RecordBuffers {
  SectionRecord SectionRec;
  SectionRecord SectionRec2;
  TubeRecord TubeRec;
  LiquidRecord LiquidRec;
  StatRecord StatRec;
};

// Where the work on the study stands: what the calculation reads and leaves.
struct StudyFlags {
  bool DataChanged = false;
  bool ResultsValid = false;
  bool SectionsEntered = false;
  bool NamesCheckPending = false;
  bool UnitsRecheckNeeded = false;
  bool SingleBranch = false;
};

// How the results and data are viewed.
enum class View { None = 0, Form = 1, Grid = 2 };

// Where the windows stand and where they came back from; the calculation never reads them.
struct WindowFlags {
  bool ReviveStudy = false;
  bool ReviewMode = false;         // present and correct the entered sections
  bool ContinueEntryMode = false;  // go on entering sections after the last one
  bool SectionDeleted = false;     // a section was deleted in this entry: the units follow
  bool DiameterFormOpen = false;
  bool InsertMode = false;         // sections were inserted in this entry: the units follow
  bool WinterMode = false;
  View ViewMode = View::None;
  bool BackFromResults = false;
  bool BackFromDataForm = false;
  bool BackFromFileDialog = false;
  bool GoToFromData = false;     // the go-to list serves the section editor
  bool GoToFromResults = false;  // the go-to list serves the section results form
  bool FromRecentList = false;
  bool AskSaveFirstDone = false;  // question 135 asked in this run
  int PrintKind = 0;
  // The print route chosen: the workbook reports, or the program's own print database.
  bool UseExcelPrinting = false;
  bool UseProgramPrinting = false;
};

// The pass of the unit and outlet editors, and the values F12 copies into their boxes.
struct UnitEntryValues {
  bool UnitEntryStarted = false;    // a unit or outlet was stored in a pass that has not ended
  int UnitEntryCount = 0;           // units stored since the unit editor opened
  std::vector<int> UnitEntryMarks;  // their section numbers, in storing order
  bool NewValuesDialogOpen = false;
  // Remembered values, none when empty: closed system flow (l/h) and drop (mm w.g.); open
  // system flow (l/h), flow pressure (m w.g.) and height above the pump (m).
  std::optional<float> RememberedFlowCL, RememberedDropCL;
  std::optional<float> RememberedFlowOP, RememberedFlowPressureOP, RememberedHeightOP;
};

// What the calculation may read and change: the engine takes this, or a part of it, and
// never the windows' parts below.
struct CalculationState : ProgramSession,
                          LocaleSeparators,
                          ReportChannels,
                          StudyValues,
                          CalculationValues,
                          StudyFlags {};

// The calculation's state and what the windows keep beside it.
struct StudyState : CalculationState, StudyFileNames, RecordBuffers, WindowFlags, UnitEntryValues {};

// After a calculation that stopped: a reported fault (StatusCode -32) takes the main menu back
// as a return from the data forms does.
inline void NoteCalculationFault(StudyState& state) {
  if (state.StatusCode == status::kCalcFault) state.BackFromDataForm = true;
}

}  // namespace flumen
