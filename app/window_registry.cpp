// The registry of windows.
#include "app/window_registry.h"

#include "app/app_texts.h"
#include "common/messages.h"

namespace flumen {

namespace {

// A window without a word on whether it is loaded counts as loaded.
bool Loaded(const WindowRegistry::Entry& entry) { return !entry.isLoaded || entry.isLoaded(); }

// The order of the tests matters: calling an empty std::function throws, so the callback is
// checked first, and a window that is not loaded is never asked about edits.
bool HoldsEditsNow(const WindowRegistry::Entry& entry) { return entry.holdsEdits && Loaded(entry) && entry.holdsEdits(); }

}  // namespace

// The table is built once, at the first call. A name outside it gives an empty QString, which
// NotAvailableText relies on.
QString WindowRegistry::DisplayName(const QString& name) {
  static const QHash<QString, QString> names = {
      {QStringLiteral("FrmData"), QStringLiteral("Δεδομένα Τμημάτων")},
      {QStringLiteral("FrmWhat"), QStringLiteral("Δεδομένα Τμημάτων")},
      {QStringLiteral("FrmData_Sheet"), QStringLiteral("Δεδομένα Τμημάτων σε μορφή SpreadSheet")},
      {QStringLiteral("FrmSoma"), QStringLiteral("Δεδομένα Σωμάτων")},
      {QStringLiteral("FrmYpodo"), QStringLiteral("Δεδομένα Υποδοχέων")},
      {QStringLiteral("FrmRes_Sheet"), QStringLiteral("Παρουσίαση των Αποτελεσμάτων")},
      {QStringLiteral("FrmRes"), QStringLiteral("Αποτελέσματα Τμήματος")},
      {QStringLiteral("FrmResGn"), QStringLiteral("Αντλία και Δίκτυο")},
      {QStringLiteral("FrmWinter"), QStringLiteral("Υπολογισμός Αντλίας Χειμώνα")},
      {QStringLiteral("FrmFileOS"), QStringLiteral("Αρχεία Μελετών")},
      {QStringLiteral("FrmOpenSave"), QStringLiteral("Ανάκληση Αρχείου")},
      {QStringLiteral("FrmRecFiles_S"), QStringLiteral("Πρόσφατα Αρχεία")},
      {QStringLiteral("FrmCopy"), QStringLiteral("Αντιγραφή Αρχείων Μελετών")},
      {QStringLiteral("FrmXLorNOT"), QStringLiteral("Εκτυπώσεις")},
      {QStringLiteral("FrmPRNR1"), QStringLiteral("Εκτυπώσεις")},
      {QStringLiteral("FrmStatS"), QStringLiteral("Προμέτρηση Σωλήνων και Εξαρτημάτων")},
      {QStringLiteral("FrmCLient"), QStringLiteral("Επιλογή Ονόματος Μελετητή")},
      {QStringLiteral("FrmCurFL"), QStringLiteral("Τρέχον Αρχείο")},
      {QStringLiteral("FrmError"), QStringLiteral("Λάθη Καταχωρήσεων")},
      {QStringLiteral("FrmCalcs"), QStringLiteral("Τρόπος Υπολογισμού")},
      {QStringLiteral("FrmStatS"), QStringLiteral("Προμέτρηση")},
      {QStringLiteral("FrmGoTo"), QStringLiteral("Πήγαινε στο Τμήμα")},
      {QStringLiteral("FrmIntro"), QStringLiteral("Γενικά Δεδομένα")},
      {QStringLiteral("FrmLiquid"), QStringLiteral("Επιλογή Ρέοντος Μέσου")},
      {QStringLiteral("FrmFF"), QStringLiteral("Φάκελος Αρχείων Μελετών")},
      {QStringLiteral("FrmVers"), QStringLiteral("Πληροφορίες Προγράμματος")},
  };
  // The user never sees a form's own name.
  return names.value(name);
}

// FrmCurFL gives "< Τρέχον Αρχείο >" in the line; a name without an entry gives "αυτή", so its raw
// form name stays out of the text.
std::string WindowRegistry::NotAvailableText(const QString& name) {
  const QString shown = DisplayName(name);
  const std::string what = shown.isEmpty() ? app_text::kThisFunction : "< " + shown.toStdString() + " >";
  return app_text::NotAvailableLine(what);
}

bool WindowRegistry::Show(const QString& name, bool modal) {
  // While UnloadAll runs, a request is dropped before it is recorded, with no notice.
  if (unloadingAll_) return false;
  // Recorded before the lookup, so requests() also holds names that turn out not to be registered.
  requests_.append(name);
  auto it = entries_.find(name);
  if (it == entries_.end() || !it->show) {
    // Without a presenter the refusal is silent, and the caller has only the false result to go
    // by.
    if (presenter_)
      ShowNotice(*presenter_, app_text::kWarningTitle, JoinLines({NotAvailableText(name)}), box::kOkInformation);
    return false;
  }
  it->show(modal);
  return true;
}

// Stricter than Loaded(): an entry without isLoaded counts as not loaded here, while Unload and
// the edit checks take it as loaded.
bool WindowRegistry::IsLoaded(const QString& name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && it->isLoaded && it->isLoaded();
}

void WindowRegistry::Unload(const QString& name) {
  auto it = entries_.find(name);
  // An entry without isLoaded has its unload called every time, even when nothing is open.
  if (it != entries_.end() && it->unload && Loaded(*it)) it->unload();
}

bool WindowRegistry::HoldsEdits() const {
  for (const Entry& entry : entries_)
    if (HoldsEditsNow(entry)) return true;
  return false;
}

bool WindowRegistry::StoreEdits() {
  // keys() is a copy, so a store that registers a window does not disturb the loop. No method
  // removes an entry, so each copied name is still found.
  for (const QString& name : entries_.keys()) {
    // A window closed by another's store is no longer there.
    auto it = entries_.constFind(name);
    if (!HoldsEditsNow(*it) || !it->storeEdits) continue;
    // The first refusal ends the loop. Windows stored before it stay stored, and since QHash has
    // no fixed order, which ones those are can differ.
    if (!it->storeEdits()) return false;
  }
  return true;
}

void WindowRegistry::UnloadAll() {
  // Raised around the whole loop, so that a Show called from an unload callback returns false
  // instead of opening a window behind the loop.
  unloadingAll_ = true;
  for (const QString& name : entries_.keys()) Unload(name);
  unloadingAll_ = false;
}

}  // namespace flumen
