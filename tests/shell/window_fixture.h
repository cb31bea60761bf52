// What every window test starts from: its own temporary program folder, a scripted presenter
// and an application context on them, with Greek separators.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <string>

#include "app/app_context.h"
#include "common/messages.h"
#include "test_support.h"

namespace flumen::testing {

struct WindowFixture {
  TempFolder folder;
  ScriptedPresenter presenter;
  AppContext context;

  WindowFixture() {
    context.presenter = &presenter;
    context.programFolder = QString::fromStdString(folder.path().string());
    context.state = folder.State();
    context.state.DecimalChar = ',';
    context.state.ThousandsChar = '.';
  }

  StudyState& state() { return context.state; }
  QString path(const std::string& name) const { return QString::fromStdString((folder / name).string()); }
  // Titles of the boxes shown so far.
  std::vector<std::string> titles() const {
    std::vector<std::string> t;
    for (const MessageBoxSpec& box : presenter.shown) t.push_back(box.title);
    return t;
  }
};

// A control of a form by its name; the test stops when the form has none.
template <class T>
T* Child(QWidget* form, const char* name) {
  T* child = form->findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no control %s", name);
  return child;
}

}  // namespace flumen::testing
