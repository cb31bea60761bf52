// The recent-files window: the studies of the current system kind that were saved or opened
// last, newest first; the study of a row is opened, or its entry taken off the list.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace flumen {

class SpreadGrid;
class StudyOpening;

class FrmRecFiles_S : public QDialog {
  Q_OBJECT
 public:
  explicit FrmRecFiles_S(StudyOpening& opening, QWidget* parent = nullptr);
  ~FrmRecFiles_S() override;

  // The form's message routine: code 1 asks whether the entry of `file` is to be removed.
  void MessagesRF(int code, const std::string& file);
  // Removes the entry of the active row, after the question.
  void DeleteCurrentFile();
  // Moves the entry at that position of the list (from 0) to the top.
  void MakeFirstInStack(size_t position);

  void CmdRecall_Click();
  void CmdCancel_Click();

  // The list position of a row's entry (rows from 1); none for a row without one.
  std::optional<size_t> entryOfRow(int row) const;

  QLabel* LblThema;
  SpreadGrid* fpSpread1;
  QLabel* Image1;
  QPushButton* CmdRecall;
  QPushButton* CmdCancel;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Form_Load();
  // Fills the rows from the list, with the entries of the current kind.
  void FillRows();
  void ShowTitleOfRow(int row);
  void ShowFullName();

  StudyOpening& opening_;
  std::vector<std::string> entries_;  // the whole list, in order
  std::vector<size_t> rowEntries_;    // row k (from 1) shows entries_[rowEntries_[k - 1]]
};

}  // namespace flumen
