// A Flumen started on its own program folder with a generated study in its working files, and
// the modal dialogs of printing driven as a user answers them.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QSpinBox>
#include <QTimer>

#include <deque>
#include <fstream>
#include <functional>
#include <regex>

#include "generated_networks.h"
#include "reports/FrmPRNR1.h"
#include "reports/FrmStatS.h"
#include "reports/FrmXLorNOT.h"
#include "reports/reports_windows.h"
#include "results/FrmRes_Sheet.h"
#include "results/results_windows.h"
#include "shell/FrmBsMnu.h"
#include "shell_fixture.h"

namespace flumen::testing {

struct ReportsStudy : ShellFixture {
  // A main menu over a generated study of `size` sections as data entry leaves it.
  explicit ReportsStudy(bool closed = true, int size = 12) {
    unsetenv("FLUMEN_DESIGNER_HEADING");
    QVERIFY(Start());
    Go(closed);
    menu = shell->mainMenu();
    sections = closed ? GeneratedClosedNetwork(size) : GeneratedOpenNetwork(size);
    WriteStudyFiles(dir.path(), sections);
    SetGeneratedStudyValues(state(), closed);
    SetEnteredUnits(state(), sections);
    state().StudyTitle = "Κατοικία Παπαδόπουλου";
    state().DecimalChar = ',';
    state().ThousandsChar = '.';
    menu->Cbo_PipeKind->setCurrentIndex(0);
    menu->Cbo_PipeKind_Click(0);
    state().DataChanged = false;
    presenter.shown.clear();
  }

  // The calculate command from the main menu; the results grid opens.
  void Calculate() {
    if (state().IsOpenSystem) AnswerNextModal("SSCommand1");
    menu->Cmd_Calc->click();
    QVERIFY2(state().ResultsValid, "the calculation did not succeed");
    presenter.shown.clear();
  }

  ReportsWindows& reports() { return shell->reports(); }
  FrmPRNR1* dialog() { return reports().printDialog(); }
  FrmStatS* quantities() { return reports().quantities(); }
  FrmRes_Sheet* resultsGrid() { return shell->results().grid(); }

  std::vector<SectionRecord> Sections() {
    std::vector<SectionRecord> records;
    WorkingSections(state()).ReadAll(records);
    return records;
  }
  // The texts of the boxes shown so far.
  bool Shown(const std::string& part) const {
    for (const MessageBoxSpec& box : presenter.shown)
      if (box.text.find(part) != std::string::npos) return true;
    return false;
  }

  FrmBsMnu* menu = nullptr;
  std::vector<SectionRecord> sections;
};

// The word after a print the user sent to a file.
inline std::string PrintFileNotice(const std::filesystem::path& file) {
  return JoinLines({"... Η Εκτύπωση γράφτηκε στο Αρχείο :", "< " + file.filename().string() + " >",
                    "Φάκελος : < " + file.parent_path().string() + " >"});
}

// The texts of the boxes shown.
inline std::vector<std::string> ShownTexts(const ScriptedPresenter& presenter) {
  std::vector<std::string> texts;
  for (const MessageBoxSpec& box : presenter.shown) texts.push_back(box.text);
  return texts;
}

// The route form: the option named, then OK (or its close box when `option` is empty).
inline void AnswerRouteForm(const QString& option) {
  QTimer::singleShot(0, [option] {
    auto* route = qobject_cast<FrmXLorNOT*>(QApplication::activeModalWidget());
    QVERIFY2(route, "the route form is not open");
    if (option.isEmpty()) {
      route->reject();
      return;
    }
    route->findChild<QRadioButton*>(option)->click();
    route->CmdOK->click();
    if (route->isVisible()) route->reject();  // the route was refused: the user closes the form
  });
}

// The printer dialog as the user answers it: "Print to File (PDF)" into `file` with `copies`
// copies (0 keeps what the dialog shows), or cancelled when `file` is empty. `shownCopies`
// receives the copies the dialog opened with.
inline void AnswerPrinterDialog(const QString& file, int copies = 0, int* shownCopies = nullptr, bool* shown = nullptr) {
  QTimer::singleShot(0, [=] {
    auto* printDialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    QVERIFY2(printDialog, "the printer dialog is not open");
    if (shown) *shown = true;
    auto* copiesBox = printDialog->findChild<QSpinBox*>(QStringLiteral("copies"));
    if (shownCopies && copiesBox) *shownCopies = copiesBox->value();
    if (file.isEmpty()) {
      printDialog->reject();
      return;
    }
    auto* printers = printDialog->findChild<QComboBox*>(QStringLiteral("printers"));
    printers->setCurrentIndex(printers->findText(QPrintDialog::tr("Print to File (PDF)")));  // as the dialog names it
    printDialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(file);
    if (copies > 0) copiesBox->setValue(copies);
    printDialog->accept();
  });
}

// Modal windows answered in turn as they show: each step names the window (its objectName)
// and does what the user does there. A step runs from its own timer, so a window it opens can
// be answered by the next step; every window is answered once.
class ModalScript {
 public:
  ModalScript() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }
  ModalScript& Then(const QString& window, std::function<void(QWidget*)> step) {
    steps_.push_back({window, std::move(step)});
    return *this;
  }
  bool Done() const { return steps_.empty() && running_ == 0; }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (steps_.empty() || !modal || !modal->isVisible() || modal->property("scripted").toBool()) return;
    if (modal->objectName() != steps_.front().first) return;
    modal->setProperty("scripted", true);
    auto step = std::move(steps_.front().second);
    steps_.pop_front();
    ++running_;
    QPointer<QWidget> window(modal);
    QTimer::singleShot(0, [this, step, window] {
      if (window) step(window);
      --running_;
    });
  }

  QTimer timer_;
  std::deque<std::pair<QString, std::function<void(QWidget*)>>> steps_;
  int running_ = 0;
};

// Closes the print preview as soon as it shows; `shown` tells whether it did.
class PreviewCloser {
 public:
  explicit PreviewCloser(bool& shown) {
    QObject::connect(&timer_, &QTimer::timeout, [&shown] {
      if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
        shown = true;
        preview->reject();
      }
    });
    timer_.start(20);
  }

 private:
  QTimer timer_;
};

// The pages of a PDF file as its page objects count them.
inline int PdfPages(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string pdf(std::istreambuf_iterator<char>(in), {});
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

}  // namespace flumen::testing
