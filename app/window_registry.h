// One registry through which the shell opens the windows of other areas: each area registers
// its windows by form name; a window not registered yet answers with a message instead.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

namespace flumen {

class MessagePresenter;

class WindowRegistry {
 public:
  struct Entry {
    std::function<void(bool modal)> show = {};
    std::function<bool()> isLoaded = {};  // optional
    std::function<void()> unload = {};    // optional; closes without the window's closing steps
    // What leaving the study asks of a loaded window (both optional): whether it holds edits
    // that are not in the working files yet, and their store there. A store that cannot be made
    // says why and returns false; the window then stays in front.
    std::function<bool()> holdsEdits = {};
    std::function<bool()> storeEdits = {};
  };

  explicit WindowRegistry(MessagePresenter* presenter) : presenter_(presenter) {}

  void Register(const QString& name, Entry entry) { entries_.insert(name, std::move(entry)); }
  bool Has(const QString& name) const { return entries_.contains(name); }

  // Shows the window; a window that is not available says so and returns false.
  bool Show(const QString& name, bool modal = false);
  bool IsLoaded(const QString& name) const;
  // Unloads the window when it is loaded.
  void Unload(const QString& name);

  // Whether a loaded window holds edits that are not in the working files yet.
  bool HoldsEdits() const;
  // Those edits into the working files; false when a window refused (it is in front, saying why).
  bool StoreEdits();
  // Every loaded window closed without its closing steps, when the study is left: no window
  // opens another meanwhile, and none works on the files after it.
  void UnloadAll();

  // Every window asked for, in order (tests read it).
  const QStringList& requests() const { return requests_; }

  // The Greek name of a window for the user; empty for a window without one.
  static QString DisplayName(const QString& name);
  // The notice of a window that is not available, in Greek.
  static std::string NotAvailableText(const QString& name);

 private:
  MessagePresenter* presenter_;
  QHash<QString, Entry> entries_;
  QStringList requests_;
  bool unloadingAll_ = false;
};

}  // namespace flumen
