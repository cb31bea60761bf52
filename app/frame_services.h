// What the window areas ask of the program's frame and main menu. The shell fills it; an area
// calls it and never reaches into the shell's forms. Every step may be left empty.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace flumen {

struct FrameServices {
  std::function<QWidget*()> owner;  // the window that owns an area's windows
  std::function<void()> hideMainMenu;
  std::function<void()> showMainMenu;  // shown again and activated
  std::function<void()> showWait;      // the main menu's wait box
  std::function<void()> hideWait;
  std::function<void()> hideStartForm;
  // The text-editor choice for a text report, then the chosen editor on the file.
  std::function<void(const QString& file, QWidget* over)> openTextReport;
  // A file in the desktop's own application for its type; false when none could start.
  std::function<bool(const QString& file)> openDocument;
  // The main menu's data-kind box: data in grids rather than forms.
  std::function<bool()> dataInGrids;

  QWidget* Owner() const { return owner ? owner() : nullptr; }
  void HideMainMenu() const { if (hideMainMenu) hideMainMenu(); }
  void ShowMainMenu() const { if (showMainMenu) showMainMenu(); }
  void ShowWait() const { if (showWait) showWait(); }
  void HideWait() const { if (hideWait) hideWait(); }
  void HideStartForm() const { if (hideStartForm) hideStartForm(); }
  void OpenTextReport(const QString& file, QWidget* over) const {
    if (openTextReport) openTextReport(file, over);
  }
  bool OpenDocument(const QString& file) const { return openDocument && openDocument(file); }
  bool DataInGrids() const { return dataInGrids && dataInGrids(); }
};

}  // namespace flumen
