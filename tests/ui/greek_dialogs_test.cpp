// No English on screen: every dialog of Qt's that Flumen and Tubolex open (message boxes, file
// dialogs, the printer dialog with its properties, the page setup, the print preview, the edit
// menu of the boxes) is walked widget by widget, and every text a user can read must be Greek
// but for names: of files, printers, units, formats and paper sizes.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "common/pipe_library.h"
#include "common/ui/greek_qt_texts.h"
#include "common/ui/qt_presenter.h"
#include "reports/printer_choice.h"
#include "reports_fixture.h"
#include "test_support.h"
#include "tubolex/FrmChangeName.h"
#include "tubolex/FrmNewMat.h"
#include "tubolex/FrmQ1.h"
#include "tubolex/FrmTube.h"
#include "tubolex/FrmXL_RW.h"
#include "tubolex/tubolex_program.h"

using namespace flumen;
using namespace flumen::testing;

namespace {

// Latin words a Greek screen keeps: file formats, units, and the names of paper sizes and their
// standards, which are names and not words.
const QSet<QString> kNames = {
    QStringLiteral("PDF"),       QStringLiteral("xlsx"),      QStringLiteral("XLSX"),    QStringLiteral("TXT"),
    QStringLiteral("REC"),       QStringLiteral("PCK"),       QStringLiteral("PCA"),
    QStringLiteral("mm"),        QStringLiteral("pt"),        QStringLiteral("in"),      QStringLiteral("pc"),
    QStringLiteral("DD"),        QStringLiteral("CC"),        QStringLiteral("byte"),    QStringLiteral("bytes"),
    QStringLiteral("KiB"),       QStringLiteral("MiB"),       QStringLiteral("Kg"),      QStringLiteral("Rheoflux"),
    QStringLiteral("Letter"),    QStringLiteral("Legal"),     QStringLiteral("Executive"), QStringLiteral("Tabloid"),
    QStringLiteral("Ledger"),    QStringLiteral("Folio"),     QStringLiteral("Quarto"),  QStringLiteral("Statement"),
    QStringLiteral("ANSI"),      QStringLiteral("JIS"),       QStringLiteral("PRC"),     QStringLiteral("US"),
    QStringLiteral("DL"),        QStringLiteral("Monarch"),   QStringLiteral("Chou"),    QStringLiteral("Kaku"),
    QStringLiteral("You"),       QStringLiteral("Super"),     QStringLiteral("Architect"), QStringLiteral("CUPS"),
    QStringLiteral("Unicode"),   QStringLiteral("LRM"),       QStringLiteral("RLM"),     QStringLiteral("ZWJ"),
    QStringLiteral("ZWNJ"),      QStringLiteral("ZWSP"),      QStringLiteral("LRE"),     QStringLiteral("RLE"),
    QStringLiteral("LRO"),       QStringLiteral("RLO"),       QStringLiteral("LRI"),     QStringLiteral("RLI"),
    QStringLiteral("FSI"),       QStringLiteral("PDI"),
};

// Captions the programs were given with a Latin word in them, kept as they were given.
const QSet<QString> kOwnCaptions = {
    QStringLiteral("Write/Read XL File"),
    QStringLiteral("GoTo"),
    QStringLiteral(" Go On ..."),
    QStringLiteral("ΔΗΜΙΟΥΡΓΙΑ ΑΡΧΕΙΟΥ MS EXCEL, ΜΕ ΤΑ ΔΕΔΟΜΕΝΑ"),
    QStringLiteral("ΑΝΑΓΝΩΣΗ ΑΡΧΕΙΟΥ MS EXCEL ΜΕ ΔΕΔΟΜΕΝΑ"),
    QStringLiteral(" Ελάττωση του μεγέθους Font της Λίστας Σωλήνων "),
    QStringLiteral(" Αύξηση του μεγέθους Font της Λίστας Σωλήνων "),
};

// The Latin words of a text that are not names; `names` are the file, folder and printer names
// the dialog may show.
QStringList EnglishWords(QString text, const QStringList& names) {
  if (kOwnCaptions.contains(text)) return {};
  if (Qt::mightBeRichText(text)) text = QTextDocumentFragment::fromHtml(text).toPlainText();
  text = text.section(QLatin1Char('\t'), 0, 0);  // a menu entry's keys follow a tab
  text.remove(QLatin1Char('&'));                 // a mnemonic
  for (const QString& name : names) text.remove(name);
  // Paths and file patterns are names too.
  static const QRegularExpression path(QStringLiteral("\\S*/\\S*|\\*?\\.[A-Za-z]+"));
  text.remove(path);
  static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z'-]+"));
  QStringList english;
  for (auto it = word.globalMatch(text); it.hasNext();) {
    const QString w = it.next().captured();
    if (!kNames.contains(w)) english << w;
  }
  return english;
}

constexpr int kKindColumn = 2;  // of a file dialog's list

// Every text of the window and the windows inside it that a user can read, with where it stands.
QStringList Texts(QWidget* root) {
  QStringList texts;
  auto add = [&texts](const QObject* where, const QString& text) {
    if (!text.trimmed().isEmpty()) texts << QStringLiteral("%1: %2").arg(QString::fromLatin1(where->metaObject()->className()), text);
  };
  auto addActions = [&add](const QWidget* w) {
    for (const QAction* action : w->actions()) {
      add(action, action->text());
      add(action, action->toolTip());
    }
  };
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    if (w->isWindow()) add(w, w->windowTitle());
    add(w, w->toolTip());
    addActions(w);
    if (auto* label = qobject_cast<QLabel*>(w)) add(w, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) add(w, button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) add(w, group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(w)) add(w, edit->placeholderText());
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) add(w, spin->specialValueText());
    if (auto* menu = qobject_cast<QMenu*>(w)) add(w, menu->title());
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) add(w, combo->itemText(i));
    if (auto* tabs = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < tabs->count(); ++i) add(w, tabs->tabText(i));
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
      const QAbstractItemModel* model = view->model();
      for (int c = 0; c < model->columnCount(); ++c) add(w, model->headerData(c, Qt::Horizontal).toString());
      // The file lists show names, and the kinds of the files; the side bar and the other lists
      // show words.
      const bool files = qobject_cast<const QFileSystemModel*>(model);
      for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
        add(w, model->index(r, files ? kKindColumn : 0, view->rootIndex()).data().toString());
    }
  }
  return texts;
}

// The texts of the window that hold English, each with the words that are.
QStringList English(QWidget* root, QStringList names = {}) {
  names << QDir::home().dirName();
  QStringList found;
  for (const QString& text : Texts(root)) {
    const QString shown = text.section(QStringLiteral(": "), 1);
    const QStringList words = EnglishWords(shown, names);
    if (!words.isEmpty()) found << text + QStringLiteral("  [") + words.join(QLatin1Char(' ')) + QLatin1Char(']');
  }
  return found;
}

// Each English text is named on a line of its own: a failure's message is cut short.
bool NoneFound(const QStringList& english) {
  for (const QString& text : english) qWarning("English: %s", qPrintable(text));
  return english.isEmpty();
}
#define VERIFY_GREEK(widget, ...) QVERIFY(NoneFound(English(widget, ##__VA_ARGS__)))

// Runs `inside` on the next modal window as soon as it shows, then closes it.
void OnNextModal(std::function<void(QWidget*)> inside) {
  QTimer::singleShot(0, [inside] {
    QWidget* modal = QApplication::activeModalWidget();
    QVERIFY2(modal, "no modal window");
    inside(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) dialog->reject();
  });
}

// The message boxes of every button set the programs show, through the programs' presenter.
QStringList WalkMessageBoxes() {
  QtPresenter presenter;
  QStringList english;
  for (int style : {box::kOkInformation, box::kYesNoNo, box::kYesNoCancelCancel}) {
    OnNextModal([&english](QWidget* box) { english << English(box); });
    MessageBoxSpec message;
    message.title = "  ! !   ΠΡΟΣΟΧΗ   ! ! ";
    message.text = "Κείμενο\r";
    message.style = style;
    presenter.Show(message);
  }
  return english;
}

}  // namespace

class GreekDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // Tubolex puts Qt's texts in Greek itself, before its first window: its boxes, its editor, its
  // exchange dialog and the file dialog of an export and of an import.
  void tubolexSpeaksGreek() {
    QMessageBox before;
    before.setStandardButtons(QMessageBox::Yes);
    QCOMPARE(before.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));  // nothing installed yet

    TempFolder folder;
    std::vector<TubeRecord> sizes(2);
    for (int i = 0; i < 2; ++i) {
      sizes[i].KindName = "Χαλκοσωλήνες";
      sizes[i].EntryNo = static_cast<int16_t>(i + 1);
      sizes[i].NominalSize = i ? "18" : "15";
      sizes[i].OuterDiam = i ? 18.0f : 15.0f;
      sizes[i].InnerDiam = i ? 16.0f : 13.0f;
    }
    folder.WriteBytes(PipeLibraryFileName(1), EncodeRecords(sizes));
    QtPresenter presenter;
    TubolexContext context;
    context.presenter = &presenter;
    context.session.ProgramFolder = folder.path().string() + "/";
    TubolexProgram program(context);
    program.Main();
    // A desktop's own file dialog would speak the desktop's language.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    QVERIFY(WalkMessageBoxes().isEmpty());

    FrmTube* editor = program.editor();
    QComboBox* kinds = editor->CboKind;
    kinds->setCurrentIndex(0);
    emit kinds->activated(0);
    VERIFY_GREEK(editor, {QStringLiteral("0001")});
    FrmNewMat material(presenter, QStringLiteral("ΧΑΛΚΟΣ"), editor);
    VERIFY_GREEK(&material);
    FrmChangeName rename(context, 1, editor);
    VERIFY_GREEK(&rename, {QStringLiteral("0001")});
    FrmQ1 changes(presenter, {QStringLiteral("Εξωτερική Διάμετρος : 15 -> 16")}, editor);
    VERIFY_GREEK(&changes);
    // The export, then the import, each to its file dialog, which is Qt's own.
    for (bool import : {false, true}) {
      QStringList english;
      bool fileDialog = false;
      OnNextModal([&](QWidget* modal) {
        auto* exchange = qobject_cast<FrmXL_RW*>(modal);
        QVERIFY(exchange);
        english << English(exchange);
        if (import) exchange->Opt2->click();
        OnNextModal([&](QWidget* chooser) {
          fileDialog = qobject_cast<QFileDialog*>(chooser) && chooser->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
          english << English(chooser, {QStringLiteral("0001"), QStringLiteral("XLFiles")});
        });
        exchange->CmdGo->click();
      });
      editor->CmdMakeXL->click();
      QVERIFY2(fileDialog, import ? "import" : "export");
      QVERIFY(NoneFound(english));
    }
  }

  // Every standard button Qt has, in a box and in a button row.
  void everyStandardButton() {
    InstallGreekQtTexts();
    QMessageBox box;
    QDialogButtonBox row;
    for (int b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1) {
      if (b == QMessageBox::Escape || b == QMessageBox::Default) continue;
      box.addButton(static_cast<QMessageBox::StandardButton>(b));
      row.addButton(static_cast<QDialogButtonBox::StandardButton>(b));
    }
    box.setDetailedText(QStringLiteral("λεπτομέρειες"));
    VERIFY_GREEK(&box);
    VERIFY_GREEK(&row);
    QVERIFY(WalkMessageBoxes().isEmpty());
  }

  // The file dialog in each of its modes, in both views, with its menus.
  void fileDialogs() {
    InstallGreekQtTexts();
    TempFolder folder;
    folder.WriteBytes("Μελέτη.xlsx", "x");
    folder.WriteBytes("Μελέτη.PCK", std::string("\0\1\2", 3));  // a study's records: no known kind
    std::filesystem::create_directory(folder / "Φάκελος");
    const QString name = QString::fromStdString(folder.path().filename().string());
    for (auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
      QFileDialog dialog(nullptr, QStringLiteral("Αρχείο"));
      UseGreekFileKinds(dialog);
      dialog.setDirectory(QString::fromStdString(folder.path().string()));
      dialog.setAcceptMode(mode);
      dialog.setNameFilters({QStringLiteral("Αρχεία Φύλλου Εργασίας (*.xlsx)"), dialog.tr("All Files (*)")});
      dialog.selectNameFilter(dialog.nameFilters().last());
      dialog.show();
      auto* files = dialog.findChild<QFileSystemModel*>();
      QVERIFY(files);
      const QModelIndex shown = files->index(QString::fromStdString(folder.path().string()));
      QTRY_COMPARE(files->rowCount(shown), 3);
      for (int r = 0; r < 3; ++r) QTRY_VERIFY(!files->index(r, kKindColumn, shown).data().toString().isEmpty());
      for (const char* view : {"detailModeButton", "listModeButton"}) {
        dialog.findChild<QAbstractButton*>(QString::fromLatin1(view))->click();
        VERIFY_GREEK(&dialog, {name});
      }
      dialog.hide();
    }
    QFileDialog folders(nullptr, QStringLiteral("Φάκελος"));
    UseGreekFileKinds(folders);
    folders.setFileMode(QFileDialog::Directory);
    folders.setDirectory(QString::fromStdString(folder.path().string()));
    VERIFY_GREEK(&folders, {name});

    // The edit menu of the boxes.
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    VERIFY_GREEK(menu.get());
  }

  // Flumen's print of the data from the main menu: the printer dialog with every page of its
  // options, and its printer properties with the page setup.
  void printerDialogAndItsProperties() {
    ReportsStudy f;
    testing::AnswerRouteForm(QStringLiteral("OptXL"));
    f.menu->Mnu_PrintD->trigger();
    FrmPRNR1* print = f.dialog();
    QVERIFY(print);
    QStringList printers = QPrinterInfo::availablePrinterNames();
    bool walked = false, properties = false;
    OnNextModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QPrintDialog*>(modal);
      QVERIFY(dialog);
      walked = true;
      auto* list = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
      // Each printer in turn, the file one last.
      for (int i = 0; i < list->count(); ++i) {
        list->setCurrentIndex(i);
        VERIFY_GREEK(dialog, printers);
      }
      OnNextModal([&](QWidget* shown) {
        properties = true;
        VERIFY_GREEK(shown, printers);
      });
      dialog->findChild<QAbstractButton*>(QStringLiteral("properties"))->click();
    });
    print->CmdOK->click();
    QVERIFY(walked);
    QVERIFY(properties);
  }

  // The preview's tool bar, the page setup it opens and the name of every paper size.
  void previewPageSetupAndPaperSizes() {
    InstallGreekQtTexts();
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer);
    VERIFY_GREEK(&preview);
    QPageSetupDialog setup(&printer);
    VERIFY_GREEK(&setup);
    QStringList english;
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
      const QString name = QPageSize::name(static_cast<QPageSize::PageSizeId>(id));
      if (!EnglishWords(name, {}).isEmpty()) english << name;
    }
    for (auto unit : {QPageSize::Millimeter, QPageSize::Point, QPageSize::Inch})
      english << EnglishWords(QPageSize(QSizeF(100, 150), unit).name(), {});
    QVERIFY(NoneFound(english));
  }

  // The file chooser of the print dialog's file output, in both its kinds.
  void printFileChooser() {
    ReportsStudy f;
    testing::AnswerRouteForm(QStringLiteral("OptCRW"));
    f.menu->Mnu_PrintD->trigger();
    FrmPRNR1* print = f.dialog();
    QVERIFY(print);
    print->OptFile->click();
    bool walked = false;
    OnNextModal([&](QWidget* modal) {
      walked = qobject_cast<QFileDialog*>(modal) != nullptr;
      VERIFY_GREEK(modal, {QStringLiteral("ASCII"), QStringLiteral("PFILES")});
    });
    print->Cmd3->click();
    QVERIFY(walked);
  }
};

QTEST_MAIN(GreekDialogsTest)
#include "greek_dialogs_test.moc"
