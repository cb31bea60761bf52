// What the entry windows share.
#include "entry/entry_form.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace flumen {

QVBoxLayout* EntryForm::ColumnWithMenuBar(QMenuBar*& menuBar) {
  auto* layout = new QVBoxLayout(this);
  menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("menuBar"));
  layout->setMenuBar(menuBar);
  return layout;
}

bool EntryForm::BeginUnload() {
  if (unloading_) return false;
  // Set before the signal, so a slot that asks for the unload again gets false.
  unloading_ = true;
  emit unloaded();
  return true;
}

void EntryForm::EndUnload() {
  close();
  // Deferred, as the call may come from one of the window's own handlers.
  deleteLater();
}

}  // namespace flumen
