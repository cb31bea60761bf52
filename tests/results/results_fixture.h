// A study calculated by the engine in its own program folder, and the results windows on it
// with a host that records what they ask of the main menu.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QtTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/window_registry.h"
#include "common/file_io.h"
#include "common/messages.h"
#include "common/pipe_library.h"
#include "common/sections.h"
#include "common/text_util.h"
#include "common/ui/spread_grid.h"
#include "common/work_files.h"
#include "engine/calculate_command.h"
#include "generated_networks.h"
#include "results/FrmAvaiD.h"
#include "results/FrmChang.h"
#include "results/FrmGoTo.h"
#include "results/FrmRes.h"
#include "results/FrmResGn.h"
#include "results/FrmRes_Sheet.h"
#include "results/results_windows.h"
#include "test_support.h"

namespace flumen::testing {

// The calculate command with the method asked for; its finish opens the results grid through
// the registry as the main menu's finish does.
class RegistryCalculationUi : public CalculationUi {
 public:
  RegistryCalculationUi(StudyState& state, WindowRegistry& registry, bool methodA)
      : state_(state), registry_(registry), methodA_(methodA) {}
  bool ChooseMethod(CalculationValues& values) override {
    values.SimpleMethod = methodA_;
    return true;
  }
  void ShowResultsGrid() override {
    state_.ViewMode = View::Grid;
    if (openGrid) registry_.Show(QStringLiteral("FrmRes_Sheet"));
    shown = true;
  }
  bool openGrid = true;
  bool shown = false;

 private:
  StudyState& state_;
  WindowRegistry& registry_;
  bool methodA_;
};

// A closed network of one exchanger, "ANT/ANT".
inline std::vector<SectionRecord> SingleExchangerNetwork() {
  SectionRecord s = Section(1, "ANT", "ANT", 6.0f);
  s.WaterFlow = 900;
  s.SomaDrop = 1500;
  s.AnglePOP = 2;
  std::vector<SectionRecord> sections{s};
  StampEntryValues(sections, true);
  return sections;
}

// Writes a study's working files into the state's program folder, sets the study values as
// data entry leaves them, with Greek separators, and calculates it with the calculate command.
inline void CalculateStudy(StudyState& s, ScriptedPresenter& presenter, WindowRegistry& registry,
                           const std::vector<SectionRecord>& sections, bool closed, bool methodA = true,
                           bool openGrid = true) {
  WriteStudyFiles(s.ProgramFolder, sections);
  s.IsClosedSystem = closed;
  s.IsOpenSystem = !closed;
  s.StudyTitle = "Κτίριο Γραφείων";
  s.StudyFileName = "ΓΡΑΦΕΙΑ.PCK";
  s.MeanTemperature = kGeneratedTemperature;
  s.MeanVelocity = kGeneratedVelocity;
  s.PipeTableNo = kGeneratedPipeTable;
  s.LiquidName = "Νερό";
  s.DecimalChar = ',';
  s.ThousandsChar = '.';
  s.UnitCount = 0;
  for (const SectionRecord& r : sections) s.UnitCount += r.SomaDrop != 0;
  // Every section carries the study's title, as data entry leaves it.
  std::vector<SectionRecord> titled;
  WorkingSections(s).ReadAll(titled);
  for (SectionRecord& r : titled) r.Thema = s.StudyTitle;
  WorkingSections(s).ReplaceAll(titled);
  RegistryCalculationUi ui(s, registry, methodA);
  ui.openGrid = openGrid;
  CalculateCommand(s, presenter, ui);
  QVERIFY2(ui.shown, "the calculation did not succeed");
  presenter.shown.clear();
}

struct ResultsFixture {
  TempFolder folder;
  ScriptedPresenter presenter;
  AppContext context;
  WindowRegistry registry{&presenter};
  QStringList hostCalls;
  std::unique_ptr<ResultsWindows> windows;

  ResultsFixture() {
    context.presenter = &presenter;
    context.programFolder = QString::fromStdString(folder.path().string());
    context.state = folder.State();
    context.windows = &registry;
    FrameServices host;
    auto record = [this](const char* call) { return [this, call] { hostCalls.append(QString::fromLatin1(call)); }; };
    host.hideMainMenu = record("hideMainMenu");
    host.showMainMenu = record("showMainMenu");
    host.showWait = record("showWait");
    host.hideWait = record("hideWait");
    host.hideStartForm = record("hideStartForm");
    host.openTextReport = [this](const QString& file, QWidget*) { hostCalls.append(QStringLiteral("report ") + file); };
    windows = RegisterResultsWindows(registry, context, std::move(host));
  }

  ~ResultsFixture() {
    windows.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  StudyState& state() { return context.state; }

  // Writes the study's working files and calculates it; the results grid opens unless told
  // otherwise. The presenter's record starts empty afterwards.
  void Calculate(const std::vector<SectionRecord>& sections, bool closed, bool methodA = true, bool openGrid = true) {
    CalculateStudy(state(), presenter, registry, sections, closed, methodA, openGrid);
  }

  std::vector<SectionRecord> Sections() {
    std::vector<SectionRecord> records;
    WorkingSections(state()).ReadAll(records);
    return records;
  }
  std::string Bytes(const std::string& name) const { return folder.ReadBytes(name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder / name); }

  FrmRes_Sheet* grid() const { return windows->grid(); }
  FrmRes* form() const { return windows->form(); }
  FrmResGn* summary() const { return windows->summary(); }
  FrmAvaiD* avaiD() const { return windows->availableDiameters(); }
  FrmChang* chang() const { return windows->change(); }

  // Numbered codes of the boxes shown so far (0 for the boxes without a number).
  std::vector<int> Codes() const { return presenter.Codes(); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const MessageBoxSpec& box : presenter.shown) texts.push_back(box.text);
    return texts;
  }
  // Deletes the windows unloaded so far.
  static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// The index of the first size of the steel table with that label (1-based), 0 when none.
inline int SizeRow(const std::string& label) {
  const std::vector<TubeRecord> pipes = SteelPipeTable();
  for (size_t i = 0; i < pipes.size(); ++i)
    if (pipes[i].NominalSize == label) return int(i) + 1;
  return 0;
}

}  // namespace flumen::testing
