// The go-to list: every section of DATARES.TMP; the chosen one is shown in the section editor
// or in the section results form, whichever of the two was loaded last.
#pragma once

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;

namespace flumen {

struct AppContext;

class FrmGoTo : public QDialog {
  Q_OBJECT
 public:
  struct Targets {
    // The section editor stores section OldSection and shows NewSection.
    std::function<void(int oldSection, int newSection)> putDataOnForm;
    // The section results form shows CurrentSection.
    std::function<void()> showSectionResults;
  };

  FrmGoTo(AppContext& context, Targets targets, QWidget* parent = nullptr);

  // Fills the list with every section and selects the current one.
  void Form_Load();
  // The chosen line's section is shown where the flags say; the list then closes.
  void Cmd_GoToR_Click();

  // " 12. -> 11/12": the number right-aligned in four characters, then the name.
  static QString ListLine(const AppContext& context, int number, const std::string& name);

 protected:
  void paintEvent(QPaintEvent* event) override;

 public:
  QListWidget* LstSections;
  QPushButton* Cmd_GoToR;

 private:
  AppContext& context_;
  Targets targets_;
};

}  // namespace flumen
