// The start form: the choice of a closed or an open pipe system, and the recovery of what an
// interrupted run left in the working files.
#pragma once

#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace flumen {

struct AppContext;
class KeyPreview;
class StudyFileUi;

class FrmStart : public QWidget {
  Q_OBJECT
 public:
  FrmStart(AppContext& context, StudyFileUi& ui, QWidget* parent = nullptr);

  void Form_Load();
  void Form_Activate();
  void Cmd_Go_Click();
  void Opt_Closed_Click();
  void Opt_Open_Click();

  // The start form's own title and wait boxes, which the main menu also switches.
  void ShowReady();

 signals:
  void mainMenuRequested();
  void exitRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The close box ends the program, as "Έξοδος" does (Form_Unload).
  void closeEvent(QCloseEvent* event) override;

 private:
  // What became of the unfinished study of the section file.
  enum class LeftoverOffer {
    None,     // there is none
    Offered,  // revived, or lost as the user chose
    Kept      // it cannot be revived and the user keeps its files: the start form stays
  };
  LeftoverOffer OfferLeftoverSections();
  // Offers the unfinished grid edit; true when the user revived it (its values are read, the
  // grid is not opened yet).
  bool OfferGridEdit();

  AppContext& context_;
  StudyFileUi& ui_;
  QLineEdit* TxtProgram;
  QLineEdit* TxtWait;
  QRadioButton* Opt_Closed;
  QRadioButton* Opt_Open;
  QPushButton* Cmd_Go;
  QPushButton* Cmd_Exit;
  QMenuBar* menuBar_;
  QMenu* mnuGetIn;
  QMenu* mnuGetOut;
  QAction* mnuGetIn_Closed;
  QAction* mnuGetIn_Open;
  QAction* mnuGetOut_Exit;
  KeyPreview* keys_ = nullptr;
};

}  // namespace flumen
