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
    std::function<void()> unload = {};    // optional
  };

  explicit WindowRegistry(MessagePresenter* presenter) : presenter_(presenter) {}

  void Register(const QString& name, Entry entry) { entries_.insert(name, std::move(entry)); }
  bool Has(const QString& name) const { return entries_.contains(name); }

  // Shows the window; a window that is not available says so and returns false.
  bool Show(const QString& name, bool modal = false);
  bool IsLoaded(const QString& name) const;
  // Unloads the window when it is loaded.
  void Unload(const QString& name);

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
};

}  // namespace flumen
