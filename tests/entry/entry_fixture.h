// Flumen started on its own program folder, a study begun from the start form with its title
// and general data, and the section editor reached from the main menu as the user does;
// helpers that type into the editor and read the section file's bytes.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cstring>
#include <string>
#include <vector>

#include "shell/shell_fixture.h"
#include "app/window_registry.h"
#include "common/file_io.h"
#include "common/sections.h"
#include "common/ui/numeric_line_edit.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "entry/FrmCurFL.h"
#include "entry/FrmData.h"
#include "entry/FrmSoma.h"
#include "entry/FrmYpodo.h"
#include "entry/FrmTauCross.h"
#include "entry/FrmWhat.h"
#include "entry/entry_windows.h"
#include "shell/FrmBsMnu.h"

namespace flumen::testing {

// Where the fields the form writes lie in a 355-byte section record.
constexpr size_t kNameOffset = 251;
constexpr size_t kInputsOffset = 262;  // Length to OtherDrop_m
constexpr size_t kInputsSize = 36;

inline std::string Le16(int value) {
  const auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
  return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}

inline std::string Le32(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  std::string out;
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((bits >> (8 * k)) & 0xff));
  return out;
}

// A section as the user types it, and the bytes its record must hold.
struct TypedSection {
  QString first, second;
  QString length, elbows, bends;
  QString valves, straightSwitches, angleSwitches;
  QString branch, straight, counter, junction, checkValves;
  QString dropMm, dropM;
  // The record's name and input fields as stored.
  std::string name;
  float values[3];  // length, elbows, bends
  int counts[8];    // valves .. check valves
  float drops[2];

  std::string InputBytes() const {
    std::string bytes = Le32(values[0]) + Le32(values[1]) + Le32(values[2]);
    for (int c : counts) bytes += Le16(c);
    return bytes + Le32(drops[0]) + Le32(drops[1]);
  }
};

struct EntryStudy : ShellFixture {
  // `presetStudy` gives the study its title, temperature and velocity at once; without it they
  // are entered in the forms.
  explicit EntryStudy(bool closed, bool presetStudy = true) {
    QVERIFY(Start());
    Go(closed);
    menu = shell->mainMenu();
    QVERIFY(menu);
    StudyState& s = state();
    s.DecimalChar = ',';
    s.ThousandsChar = '.';
    presenter.shown.clear();
    if (!presetStudy) return;
    s.StudyTitle = "Κατοικία Παπαδόπουλου";
    s.MeanTemperature = 70;
    s.MeanVelocity = 0.8f;
    presenter.shown.clear();
  }

  EntryWindows& entry() { return shell->entry(); }
  FrmData* data() { return entry().dataForm(); }
  WindowRegistry& registry() { return shell->windows(); }

  // The sections command of the main menu; the editor opens at once for a study without
  // sections, else the action choice does with the option given.
  FrmData* OpenSections(int option = 0) {
    menu->Cmd_Sect->click();
    if (FrmWhat* what = entry().actionChoice()) {
      (option == 2 ? what->SSOption2 : what->SSOption1)->click();
      what->SSCommand1->click();
    }
    FrmData* form = data();
    if (form) {
      form->activateWindow();
      (void)QTest::qWaitForWindowActive(form);
    }
    return form;
  }

  void WriteSections(const std::vector<SectionRecord>& records) {
    QCOMPARE(WorkingSections(state()).ReplaceAll(records), FileStatus::Ok);
  }
  std::string Bytes() const { return dir.ReadBytes(workfile::kSections); }
  std::vector<SectionRecord> Sections() {
    std::vector<SectionRecord> records;
    ReadSections(state(), records);
    return records;
  }

  // The unit or outlet editor closed as the abort closes it (confirmed), with the section forms.
  void CloseUnitEditor() {
    presenter.Queue(MessageReply::Yes);
    if (FrmSoma* units = entry().unitEditor()) units->AbortEntry();
    if (FrmYpodo* outlets = entry().outletEditor()) outlets->AbortEntry();
  }

  QWidget* Focused() { return data() ? data()->focusWidget() : nullptr; }

  // The focused box takes the text as keys, then Enter.
  void TypeAndEnter(const QString& text) {
    QApplication::processEvents();  // the box selects its text once it has the focus
    QWidget* box = Focused();
    QVERIFY(box);
    if (!text.isNull()) QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QApplication::processEvents();
    QTest::keyClick(Focused(), static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
  }
  // A key carrying a text, as a Greek layout sends it.
  void TextKey(int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scanCode = 0) {
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(Focused(), &press);
    QApplication::processEvents();
  }

  // Types a whole section from the focused box: the names (unless `fromLength`), the length
  // and fittings with Enter between them, Tab over the tee button; the focus ends on Next.
  void TypeSection(const TypedSection& t, bool fromLength = false) {
    if (!fromLength) {
      QCOMPARE(Focused(), data()->Txt0->isReadOnly() ? static_cast<QWidget*>(data()->Txt1) : data()->Txt0);
      if (!data()->Txt0->isReadOnly()) TypeAndEnter(t.first);
      TypeAndEnter(t.second);
    }
    QCOMPARE(Focused(), static_cast<QWidget*>(data()->Txt2));
    for (const QString& v : {t.length, t.elbows, t.bends, t.valves, t.straightSwitches, t.angleSwitches}) TypeAndEnter(v);
    QCOMPARE(Focused(), static_cast<QWidget*>(data()->Cmd_Tau));
    Key(Qt::Key_Tab);
    for (const QString& v : {t.branch, t.straight, t.counter, t.junction, t.checkValves, t.dropMm, t.dropM})
      TypeAndEnter(v);
    QCOMPARE(Focused(), static_cast<QWidget*>(data()->Cmd_Next));
  }

  // The records' names and inputs are the bytes expected.
  void ExpectBytes(const std::vector<TypedSection>& sections) {
    const std::string bytes = Bytes();
    QCOMPARE(bytes.size(), sections.size() * SectionRecord::kSize);
    for (size_t i = 0; i < sections.size(); ++i) {
      const std::string record = bytes.substr(i * SectionRecord::kSize, SectionRecord::kSize);
      QCOMPARE(record.substr(0, 4), Le16(int(i) + 1) + Le16(int(i) + 1));
      QCOMPARE(record.substr(kNameOffset, 7), sections[i].name);
      QCOMPARE(record.substr(kInputsOffset, kInputsSize), sections[i].InputBytes());
    }
  }

  // The Greek texts of the boxes shown so far.
  QStringList Titles() const {
    QStringList titles;
    for (const MessageBoxSpec& box : presenter.shown) titles << QString::fromStdString(box.title);
    return titles;
  }

  FrmBsMnu* menu = nullptr;
};

// Sections of a study, numbered, with the kind's flags.
inline std::vector<SectionRecord> Network(bool closed, const std::vector<std::pair<std::string, std::string>>& names) {
  std::vector<SectionRecord> records;
  int n = 0;
  for (const auto& [first, second] : names) {
    ++n;
    SectionRecord r = Section(n, first, second, 10.0f * n);
    r.KLEIS = closed ? -1 : 0;
    r.ANOIK = closed ? 0 : -1;
    r.AnglePOP = static_cast<float>(n);
    r.GateValve = static_cast<int16_t>(n);
    r.Thema = "Κατοικία Παπαδόπουλου";
    records.push_back(r);
  }
  return records;
}

inline std::vector<SectionRecord> ClosedFive() {
  return Network(true, {{"ANT", "1"}, {"1", "2"}, {"2", "3"}, {"3", "ANT"}, {"2", "ANT"}});
}

}  // namespace flumen::testing
