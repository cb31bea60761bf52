// Tubolex started as main starts it, on its own temporary program folder, with Greek separators,
// scripted answers and scripted workbook choices.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>

#include "common/messages.h"
#include "common/pipe_library.h"
#include "common/ui/numeric_line_edit.h"
#include "test_support.h"
#include "tubolex/FrmTube.h"
#include "tubolex/tubolex_program.h"

namespace flumen::testing {

// A sound entry of a kind: size label, outer and inner diameter in mm.
inline TubeRecord Entry(const std::string& kind, int number, const std::string& label, float outer, float inner,
                        const std::string& material = "STEEL") {
  TubeRecord r;
  r.KindName = kind;
  r.EntryNo = static_cast<int16_t>(number);
  r.MaterialName = material;
  r.NominalSize = label;
  r.OuterDiam = outer;
  r.InnerDiam = inner;
  // The circle's area from the bore: 16.1 gives about 203.58.
  r.BoreArea = 3.14159265f / 4 * inner * inner;
  // Grows with the number, 0.5 for entry 1 and 1.0 for entry 2. Numbers have to start from 1, as
  // the editor refuses a weight of zero.
  r.WeightPerM = 0.5f * number;
  r.Roughness = 0.045f;
  r.SpecGrav = 7850;
  return r;
}

// Owns the folder, the scripted answers and the program of one test. The context points at the
// presenter and its callback holds `this`, so the fixture must stay where it was built.
class TubolexFixture {
 public:
  TubolexFixture() {
    context.presenter = &presenter;
    context.session.ProgramFolder = folder.path().string() + "/";
    context.separators.DecimalChar = ',';
    context.separators.ThousandsChar = '.';
    // Notes the start folder of each request, then hands out the queued choices in order; an empty
    // queue gives an empty name.
    context.settings.chooseWorkbook = [this](bool, const QString& start) {
      startFolders.push_back(start);
      if (workbooks.empty()) return QString();
      QString next = workbooks.front();
      workbooks.pop_front();
      return next;
    };
  }

  // A kind of `sizes` entries "DN15", "DN20", ... written as Tubolex writes it.
  Bytes WriteKind(int number, const std::string& name, int sizes, const std::string& material = "STEEL") {
    std::vector<TubeRecord> records;
    // Entry 1 is DN15 with 22.2 and 17.0, entry 2 is DN20 with 27.2 and 22.0, so each bore is
    // sound.
    for (int i = 1; i <= sizes; ++i)
      records.push_back(Entry(name, i, "DN" + std::to_string(10 + 5 * i), 17.2f + 5 * i, 12.0f + 5 * i, material));
    const Bytes bytes = EncodeRecords(records);
    folder.WriteBytes(PipeLibraryFileName(number), bytes);
    return bytes;
  }
  Bytes Kind(int number) const { return folder.ReadBytes(PipeLibraryFileName(number)); }
  // Reads the file anew, so it shows what was stored, not what the boxes hold.
  TubeRecord EntryOf(int number, int entry) const {
    TubeRecord r;
    PipeTableFile(folder / PipeLibraryFileName(number)).Read(entry, r);
    return r;
  }
  bool Exists(int number) const { return std::filesystem::exists(folder / PipeLibraryFileName(number)); }

  // The program owns the returned form; a further Start replaces the program and with it that
  // form.
  FrmTube* Start() {
    program = std::make_unique<TubolexProgram>(context);
    program->Main();
    FrmTube* form = program->editor();
    // Key and focus checks need the active window.
    QApplication::setActiveWindow(form);
    if (!QTest::qWaitForWindowActive(form)) qWarning("the editor is not the active window");
    return form;
  }
  FrmTube* form() const { return program->editor(); }

  // The user picks the kind of that number in the kind list.
  void ChooseKind(int number) {
    QComboBox* list = form()->CboKind;
    for (int row = 0; row < list->count(); ++row) {
      if (list->itemData(row, Qt::UserRole + 1).toInt() != number) continue;
      list->setCurrentIndex(row);
      // setCurrentIndex does not emit activated, which Qt keeps for the user's choice, so it is
      // sent by hand.
      emit list->activated(row);
      return;
    }
    qFatal("kind %d is not listed", number);
  }
  void GoTo(int entry) {
    // Entries count from 1, rows from 0.
    form()->CboGoTo->setCurrentIndex(entry - 1);
    emit form()->CboGoTo->activated(entry - 1);
  }
  QString Shown() const { return form()->Lblaa->text(); }
  // Counts presenter messages only; the save window is not among them.
  int Boxes() const { return static_cast<int>(presenter.shown.size()); }
  std::string LastText() const { return presenter.shown.empty() ? "" : presenter.shown.back().text; }

  // Runs `inside` as soon as the next modal window shows (the window is passed to it).
  static void OnNextModal(std::function<void(QWidget*)> inside) {
    // The zero timer fires in the event loop of the modal window opened by the following click.
    // Anything `inside` refers to must live until then.
    QTimer::singleShot(0, [inside] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) qFatal("no modal window");
      inside(modal);
    });
  }
  static void PressInNextModal(const char* button) {
    OnNextModal([button](QWidget* modal) { Button(modal, button)->click(); });
  }
  static QAbstractButton* Button(QWidget* in, const char* name) {
    auto* b = in->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!b) qFatal("no button %s", name);
    return b;
  }

  TempFolder folder;
  ScriptedPresenter presenter;
  TubolexContext context;
  std::deque<QString> workbooks;
  QStringList startFolders;
  // Declared last, so it is destroyed first, while the context, presenter and folder still exist.
  std::unique_ptr<TubolexProgram> program;
};

}  // namespace flumen::testing
