// The program started on the closed system, with helpers for the study-file windows: acting on
// the next modal window, typing Greek text, copies of the example study under other titles.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <map>

#include "shell/shell_fixture.h"
#include "common/recent_files.h"
#include "common/ui/spread_grid.h"

namespace flumen::testing {

inline const std::string kExampleName = "Thermansi-Katoikias";
inline const std::string kOpenExampleName = "Ydreusi-Polykatoikias";

// Runs `act` on the modal window of that type once it shows; any other window is closed, so a
// failing test never waits on it.
template <class Window>
void WhenShown(std::function<void(Window*)> act) {
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* window = qobject_cast<Window*>(modal);
    if (!window) {
      if (modal) modal->close();
      QFAIL("the expected window did not show");
    }
    act(window);
  });
}

// The one live window of that type, or none.
template <class Window>
Window* Find() {
  QTest::qWait(0);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<Window*>(w); found && found->isVisible()) return found;
  return nullptr;
}

// Text typed key by key, as a Greek keyboard sends it.
inline void Type(QWidget* box, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(box, &press);
  }
}

struct StudyFiles : ShellFixture {
  // The menu on the closed system; with `withExample`, the closed example opened through the
  // menu's open command.
  explicit StudyFiles(bool withExample) {
    QVERIFY(Start());
    Go(true);
    menu = shell->mainMenu();
    QVERIFY(menu);
    if (withExample) {
      chosenFiles.push_back(Studies(kExampleName + ".PCK"));
      menu->Cmd_Open->click();
      QCOMPARE(state().StudyTitle.empty(), false);
    }
    studyFiles.enabled = false;
    presenter.shown.clear();
  }

  QString Studies(const std::string& name) const { return QString::fromStdString(File("PFILES/" + name).string()); }
  std::string StudiesPath(const std::string& name) const { return File("PFILES/" + name).string(); }

  // A copy of the closed example's set under another name and title (every record repeats it).
  void CopyExample(const std::string& name, const std::string& title) {
    for (const char* ext : {".PCK", ".STC", ".DPC", ".LQD"})
      std::filesystem::copy_file(File("PFILES/" + kExampleName + ext), File("PFILES/" + name + ext));
    RecordFile<SectionRecord> main(File("PFILES/" + name + ".PCK"));
    std::vector<SectionRecord> records;
    QCOMPARE(main.ReadAll(records), FileStatus::Ok);
    for (SectionRecord& r : records) r.Thema = title;
    QCOMPARE(main.ReplaceAll(records), FileStatus::Ok);
  }

  std::vector<std::string> RecentList() {
    std::vector<std::string> entries;
    ReadRecentFiles(state(), entries);
    return entries;
  }

  std::string LastText() const { return presenter.shown.empty() ? std::string() : presenter.shown.back().text; }

  FrmBsMnu* menu = nullptr;
};

// Every file of a folder with its bytes and time, to tell that nothing was touched.
inline std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> Snapshot(
    const std::filesystem::path& folder) {
  std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::string(std::istreambuf_iterator<char>(in), {}),
                                              std::filesystem::last_write_time(entry.path())};
  }
  return files;
}

}  // namespace flumen::testing
