// The copy tool, reached from the main menu: study sets copied whole into
// ".../VORA-THERMIKI/PFILES/" below the folder chosen, the questions and refusals of a run.
#include <QComboBox>
#include <QLineEdit>

#include "studyfiles_fixture.h"
#include "interrupted_files.h"

#include "common/file_io.h"
#include "common/locale_numbers.h"
#include "common/ui/DLOpbar.h"
#include "studyfiles/FrmCopy.h"

using namespace flumen;
using namespace flumen::testing;
namespace fs = std::filesystem;

namespace {

struct CopyTool : StudyFiles {
  CopyTool() : StudyFiles(false) {
    fs::create_directories(File("usb"));
    menu->CmdCopyFiles->click();
    tool = Find<FrmCopy>();
    QVERIFY(tool);
    QVERIFY(tool->DirList2->setPath(QString::fromStdString(File("usb").string())));
    presenter.shown.clear();
  }
  fs::path Target(const std::string& name = "") const { return File("usb/VORA-THERMIKI/PFILES/" + name); }
  void Choose(const QString& file) {
    tool->FileList->clearSelection();
    QVERIFY(tool->FileList->selectName(file));
  }
  // A save of the closed example ended as a kill ends it, in the studies folder, after its new
  // main file was renamed in and before its companions were: the main file and each companion
  // given a new last byte. The new set, as the save was writing it.
  std::map<std::string, std::string> LeaveHalfSaved() {
    const std::vector<std::string> members = {kExampleName + ".PCK", kExampleName + ".STC", kExampleName + ".DPC",
                                              kExampleName + ".LQD"};
    std::map<std::string, std::string> old, changed;
    for (const std::string& name : members) {
      old[name] = dir.ReadBytes("PFILES/" + name);
      changed[name] = old[name] + "N";
    }
    for (int at = 1; at < 100; ++at) {
      for (const auto& entry : fs::directory_iterator(File("PFILES")))
        if (IsScratchFileName(entry.path().filename().string())) fs::remove(entry.path());
      for (const auto& [name, bytes] : old) dir.WriteBytes("PFILES/" + name, bytes);
      const bool ended = EndsAtOperation(at, [&] {
        FileSetReplacement save;
        for (const std::string& name : members) save.Write(File("PFILES/" + name), changed[name]);
        save.Commit();
      });
      if (!ended) break;
      if (dir.ReadBytes("PFILES/" + members[0]) == changed[members[0]] &&
          dir.ReadBytes("PFILES/" + members[1]) == old[members[1]])
        return changed;
    }
    QTest::qFail("no operation of the save leaves the main file new beside old companions", __FILE__, __LINE__);
    return {};
  }
  FrmCopy* tool = nullptr;
};

// The files of a folder with their bytes only.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& [name, file] : Snapshot(folder)) files[name] = file.first;
  return files;
}

}  // namespace

class CopyToolTest : public QObject {
  Q_OBJECT
 private slots:
  void opensOnTheStudiesFolderWithTheClosedStudies() {
    CopyTool c;
    QCOMPARE(c.tool->CboPattern->currentIndex(), 0);
    QCOMPARE(c.tool->DirList1->path(), QString::fromStdString(c.File("PFILES").string()));
    QCOMPARE(c.tool->FileList->count(), 1);
    QCOMPARE(c.tool->TxtFrom->text(), c.tool->DirList1->path());
    QCOMPARE(c.tool->TxtTo->text(), QString::fromStdString(c.Target().string()));
    QVERIFY(!c.tool->LblWait->isVisible());
    QVERIFY(!c.tool->DLOpbar1->isVisible());
    c.tool->CmdGo->click();  // nothing chosen
    QCOMPARE(c.presenter.shown.size(), size_t(1));
    QVERIFY(c.LastText().find("ΔΕΝ έχετε επιλέξει") != std::string::npos);
    QVERIFY(!fs::exists(c.Target()));
  }

  // The set with its companions arrives byte for byte with its times, in a folder made for it;
  // an open study takes its fluid file along.
  void copiesASetWithItsCompanionsWhole() {
    CopyTool c;
    c.Choose(QString::fromStdString(kExampleName + ".PCK"));
    QCOMPARE(c.tool->CboTitles->count(), 1);
    QVERIFY(c.tool->CboTitles->itemText(0).startsWith(QStringLiteral("Παράδειγμα")));
    c.presenter.Queue(MessageReply::No);  // "proceed?"
    c.tool->CmdGo->click();
    QVERIFY(!fs::exists(c.Target()));
    QVERIFY(c.presenter.shown.back().isQuestion());  // nothing copied, nothing said
    QVERIFY(c.tool->CmdGo->isEnabled() && c.tool->CmdCancel->isEnabled());
    QVERIFY(c.tool->windowTitle().endsWith(QStringLiteral("Bytes)")));

    c.presenter.Queue(MessageReply::Yes);
    c.tool->CmdGo->click();
    const auto copied = Snapshot(c.Target());
    QCOMPARE(copied.size(), size_t(4));
    const auto source = Snapshot(c.File("PFILES"));
    std::uintmax_t total = 0;
    for (const char* ext : {".PCK", ".STC", ".DPC", ".LQD"}) {
      const std::string name = kExampleName + ext;
      QVERIFY2(copied.count(name) && copied.at(name) == source.at(name), name.c_str());
      total += fs::file_size(c.File("PFILES/" + name));
    }
    QVERIFY(c.tool->windowTitle().contains(QString::fromStdString(FormatNumber(c.state(), double(total), 0))));
    QCOMPARE(c.tool->DLOpbar1->Value(), int(total));
    QVERIFY(!c.tool->DLOpbar1->isVisible() && !c.tool->LblWait->isVisible());
    QVERIFY(c.tool->CmdGo->isEnabled());
    // A word that it was copied: the study and the folder it went to.
    QCOMPARE(c.presenter.shown.back().style, box::kOkInformation);
    QCOMPARE(c.LastText(), JoinLines({"... Αντιγράφηκαν, με τα Αρχεία τους, οι Μελέτες :", "< " + kExampleName + ".PCK >",
                                      "Φάκελος : < " + c.File("usb/VORA-THERMIKI/PFILES").string() + " >"}));

    c.tool->CboPattern->setCurrentIndex(1);
    QCOMPARE(c.tool->CboTitles->count(), 1);  // the titles stay until the next choice
    c.Choose(QString::fromStdString(kOpenExampleName + ".PCA"));
    c.presenter.Queue(MessageReply::Yes);
    c.tool->CmdGo->click();
    for (const char* ext : {".PCA", ".STO", ".DPO", ".LQD"})
      QVERIFY2(fs::exists(c.Target(kOpenExampleName + ext)), ext);
  }

  // Copying a study of a long file name names it on the way without widening the window.
  void aLongFileNameNeverWidensTheWindow() {
    CopyTool c;
    const std::string name = "Θέρμανση_Διώροφης_Κατοικίας_με_Θερμαντικά_Σώματα_και_Λέβητα_στο_Υπόγειο_Β_Φάση";
    c.CopyExample(name, "Μελέτη Α");
    c.tool->CboPattern->setCurrentIndex(1);  // the file list read again, with the new study
    c.tool->CboPattern->setCurrentIndex(0);
    QApplication::processEvents();
    const QSize size = c.tool->size();
    c.Choose(QString::fromStdString(name + ".PCK"));
    c.presenter.Queue(MessageReply::Yes);
    c.tool->CmdGo->click();
    QVERIFY(fs::exists(c.Target(name + ".PCK")));
    QApplication::processEvents();
    QCOMPARE(c.tool->size(), size);
  }

  // A set the target holds already is replaced only after "Yes", and its leftovers go; a set
  // copied onto itself is refused.
  void replacesAnExistingSetOnlyWhenAskedAndNeverOntoItself() {
    CopyTool c;
    fs::create_directories(c.Target());
    const std::string main = kExampleName + ".PCK";
    for (const char* ext : {".PCK", ".WNT"}) c.dir.WriteBytes("usb/VORA-THERMIKI/PFILES/" + kExampleName + ext, "old");
    c.Choose(QString::fromStdString(main));
    c.presenter.Queue(MessageReply::No);  // replace?
    c.tool->CmdGo->click();
    QCOMPARE(c.presenter.shown.size(), size_t(1));
    QVERIFY(c.LastText().find("υπάρχει ήδη") != std::string::npos);
    QCOMPARE(c.dir.ReadBytes("usb/VORA-THERMIKI/PFILES/" + main), std::string("old"));

    c.presenter.Queue(MessageReply::Yes);  // replace
    c.presenter.Queue(MessageReply::Yes);  // proceed
    c.tool->CmdGo->click();
    QCOMPARE(c.dir.ReadBytes("usb/VORA-THERMIKI/PFILES/" + main), c.dir.ReadBytes("PFILES/" + main));
    QVERIFY(!fs::exists(c.Target(kExampleName + ".WNT")));

    // The copies as source, their folder's grandparent as target: the same folder.
    QVERIFY(c.tool->DirList1->setPath(QString::fromStdString(c.Target().string())));
    c.Choose(QString::fromStdString(main));
    const auto before = Snapshot(c.Target());
    c.presenter.shown.clear();
    c.tool->CmdGo->click();
    QCOMPARE(c.presenter.shown.size(), size_t(1));
    QVERIFY(c.LastText().find("ίδιος") != std::string::npos);
    QVERIFY(Snapshot(c.Target()) == before);
  }

  // A save killed half-way in the studies folder: the run completes it first and copies the new
  // set whole; with the save's record cut, it refuses the folder naming it and the record, and
  // copies nothing.
  void aHalfSavedSetIsCompletedBeforeItIsCopiedOrRefused_data() {
    QTest::addColumn<bool>("recordCut");
    QTest::newRow("the record whole") << false;
    QTest::newRow("the record cut") << true;
  }

  void aHalfSavedSetIsCompletedBeforeItIsCopiedOrRefused() {
    QFETCH(bool, recordCut);
    CopyTool c;
    const std::map<std::string, std::string> saved = c.LeaveHalfSaved();
    QVERIFY(fs::exists(c.File("PFILES/.flumen-commit")));
    if (recordCut) DamageRecord(c.File("PFILES/.flumen-commit"), RecordDamage::Cut);
    const auto left = Snapshot(c.File("PFILES"));
    c.Choose(QString::fromStdString(kExampleName + ".PCK"));
    c.presenter.shown.clear();
    c.presenter.Queue(MessageReply::Yes);  // "proceed?"
    c.tool->CmdGo->click();
    QVERIFY(!c.tool->LblWait->isVisible());
    QVERIFY(c.tool->CmdGo->isEnabled() && c.tool->CmdCancel->isEnabled());
    if (recordCut) {
      QCOMPARE(c.presenter.shown.size(), size_t(1));
      QVERIFY(c.LastText().find("< " + c.File("PFILES").string() + " >") != std::string::npos);
      QVERIFY(c.LastText().find("< .flumen-commit >") != std::string::npos);
      QVERIFY(!fs::exists(c.Target()));
      QVERIFY(Snapshot(c.File("PFILES")) == left);
      return;
    }
    QCOMPARE(Contents(c.Target()), saved);
    for (const auto& [name, bytes] : saved) QCOMPARE(c.dir.ReadBytes("PFILES/" + name), bytes);
    QVERIFY(!HoldsReplacementFiles(c.File("PFILES")));
    QCOMPARE(c.presenter.shown.back().style, box::kOkInformation);
  }
};

QTEST_MAIN(CopyToolTest)
#include "copy_tool_test.moc"
