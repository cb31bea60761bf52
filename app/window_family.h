// What every family of windows does alike: bring a window forward, load a single instance or show
// the loaded one again, and the current-file box that any window may ask for.
#pragma once

#include <QPointer>
#include <QWidget>

namespace flumen {

struct AppContext;

// Shown, raised and activated.
void RaiseWindow(QWidget* window);

// The one instance of a form: the loaded one brought forward and activated, or a new one made
// by `make`, loaded, shown and activated.
template <class Form, class Make>
Form* ShowSingleForm(QPointer<Form>& slot, Make make) {
  if (Form* loaded = slot.data()) {
    RaiseWindow(loaded);
    loaded->Form_Activate();
    return loaded;
  }
  Form* form = make();
  slot = form;
  form->Form_Load();
  form->show();
  form->Form_Activate();
  return form;
}

// The current-file box: only for a study saved in a file and holding sections.
void RequestCurrentFileInfo(AppContext& context);

}  // namespace flumen
