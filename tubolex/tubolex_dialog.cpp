// The frame of Tubolex's dialogs.
#include "tubolex/tubolex_dialog.h"

#include "common/ui/form_services.h"

namespace flumen {

// CustomizeWindowHint drops the default title bar buttons, so a close button appears only when
// `closeBox` adds its flag.
TubolexDialog::TubolexDialog(QWidget* parent, const char* name, const QString& caption, bool closeBox)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          (closeBox ? Qt::WindowCloseButtonHint : Qt::WindowType(0))) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  setModal(true);
}

void TubolexDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Showing a hidden dialog again sends another show event; the flag, set before Form_Load, keeps
  // loading to once.
  if (loaded_) return;
  loaded_ = true;
  Form_Load();
}

void TubolexDialog::paintEvent(QPaintEvent*) { PaintSunkenEdge(this); }

}  // namespace flumen
