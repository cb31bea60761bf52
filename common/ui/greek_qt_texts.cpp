// Qt's own texts in Greek.
#include "common/ui/greek_qt_texts.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace flumen {

namespace {

// Qt's English texts, without their mnemonic "&", and their Greek.
const QHash<QString, QString>& Texts() {
  static const QHash<QString, QString> texts = {
      // Standard buttons of the message boxes and dialogs.
      {QStringLiteral("OK"), QStringLiteral("Εντάξει")},
      {QStringLiteral("Cancel"), QStringLiteral("Άκυρο")},
      {QStringLiteral("Yes"), QStringLiteral("Ναι")},
      {QStringLiteral("No"), QStringLiteral("Όχι")},
      {QStringLiteral("Yes to All"), QStringLiteral("Ναι σε Όλα")},
      {QStringLiteral("No to All"), QStringLiteral("Όχι σε Όλα")},
      {QStringLiteral("Save"), QStringLiteral("Αποθήκευση")},
      {QStringLiteral("Save All"), QStringLiteral("Αποθήκευση Όλων")},
      {QStringLiteral("Open"), QStringLiteral("Άνοιγμα")},
      {QStringLiteral("Close"), QStringLiteral("Κλείσιμο")},
      {QStringLiteral("Close without Saving"), QStringLiteral("Κλείσιμο χωρίς Αποθήκευση")},
      {QStringLiteral("Abort"), QStringLiteral("Διακοπή")},
      {QStringLiteral("Retry"), QStringLiteral("Επανάληψη")},
      {QStringLiteral("Ignore"), QStringLiteral("Παράβλεψη")},
      {QStringLiteral("Discard"), QStringLiteral("Απόρριψη")},
      {QStringLiteral("Help"), QStringLiteral("Βοήθεια")},
      {QStringLiteral("Apply"), QStringLiteral("Εφαρμογή")},
      {QStringLiteral("Reset"), QStringLiteral("Επαναφορά")},
      {QStringLiteral("Restore Defaults"), QStringLiteral("Επαναφορά Προεπιλογών")},
      {QStringLiteral("Choose"), QStringLiteral("Επιλογή")},
      {QStringLiteral("Show Details..."), QStringLiteral("Λεπτομέρειες...")},
      {QStringLiteral("Hide Details..."), QStringLiteral("Απόκρυψη Λεπτομερειών...")},
      // The file dialog.
      {QStringLiteral("Look in:"), QStringLiteral("Αναζήτηση σε:")},
      {QStringLiteral("File name:"), QStringLiteral("Όνομα Αρχείου:")},
      {QStringLiteral("Files of type:"), QStringLiteral("Αρχεία τύπου:")},
      {QStringLiteral("Directory:"), QStringLiteral("Φάκελος:")},
      {QStringLiteral("Back"), QStringLiteral("Πίσω")},
      {QStringLiteral("Forward"), QStringLiteral("Εμπρός")},
      {QStringLiteral("Parent Directory"), QStringLiteral("Γονικός Φάκελος")},
      {QStringLiteral("Create New Folder"), QStringLiteral("Νέος Φάκελος")},
      {QStringLiteral("New Folder"), QStringLiteral("Νέος Φάκελος")},
      {QStringLiteral("List View"), QStringLiteral("Λίστα")},
      {QStringLiteral("Detail View"), QStringLiteral("Λεπτομέρειες")},
      {QStringLiteral("Name"), QStringLiteral("Όνομα")},
      {QStringLiteral("Size"), QStringLiteral("Μέγεθος")},
      {QStringLiteral("Type"), QStringLiteral("Τύπος")},
      {QStringLiteral("Date Modified"), QStringLiteral("Τροποποίηση")},
      {QStringLiteral("Rename"), QStringLiteral("Μετονομασία")},
      {QStringLiteral("Delete"), QStringLiteral("Διαγραφή")},
      {QStringLiteral("Show hidden files"), QStringLiteral("Εμφάνιση Κρυφών Αρχείων")},
      {QStringLiteral("My Computer"), QStringLiteral("Υπολογιστής")},
      {QStringLiteral("Computer"), QStringLiteral("Υπολογιστής")},
      {QStringLiteral("Recent Places"), QStringLiteral("Πρόσφατες Θέσεις")},
      {QStringLiteral("All Files (*)"), QStringLiteral("Όλα τα Αρχεία (*)")},
      {QStringLiteral("Directories"), QStringLiteral("Φάκελοι")},
      {QStringLiteral("File"), QStringLiteral("Αρχείο")},
      {QStringLiteral("File Folder"), QStringLiteral("Φάκελος")},
      {QStringLiteral("Folder"), QStringLiteral("Φάκελος")},
      {QStringLiteral("Drive"), QStringLiteral("Δίσκος")},
      {QStringLiteral("Unknown"), QStringLiteral("Άγνωστο")},
      {QStringLiteral("Save As"), QStringLiteral("Αποθήκευση ως")},
      {QStringLiteral("Find Directory"), QStringLiteral("Επιλογή Φακέλου")},
      {QStringLiteral("%1 already exists.\nDo you want to replace it?"),
       QStringLiteral("Το %1 υπάρχει ήδη.\nΝα αντικατασταθεί;")},
      {QStringLiteral("%1\nFile not found.\nPlease verify the correct file name was given."),
       QStringLiteral("%1\nΤο Αρχείο δεν βρέθηκε.\nΕλέγξτε το όνομα του Αρχείου.")},
      {QStringLiteral("%1\nDirectory not found.\nPlease verify the correct directory name was given."),
       QStringLiteral("%1\nΟ Φάκελος δεν βρέθηκε.\nΕλέγξτε το όνομα του Φακέλου.")},
      {QStringLiteral("Are you sure you want to delete '%1'?"),
       QStringLiteral("Να διαγραφεί σίγουρα το '%1';")},
      // The edit menu of the text boxes and the scroll bars.
      {QStringLiteral("Undo"), QStringLiteral("Αναίρεση")},
      {QStringLiteral("Redo"), QStringLiteral("Επανάληψη")},
      {QStringLiteral("Cut"), QStringLiteral("Αποκοπή")},
      {QStringLiteral("Copy"), QStringLiteral("Αντιγραφή")},
      {QStringLiteral("Paste"), QStringLiteral("Επικόλληση")},
      {QStringLiteral("Select All"), QStringLiteral("Επιλογή Όλων")},
      {QStringLiteral("Copy Link Location"), QStringLiteral("Αντιγραφή Διεύθυνσης")},
      {QStringLiteral("Scroll here"), QStringLiteral("Κύλιση εδώ")},
      {QStringLiteral("Left edge"), QStringLiteral("Αριστερό άκρο")},
      {QStringLiteral("Top"), QStringLiteral("Αρχή")},
      {QStringLiteral("Right edge"), QStringLiteral("Δεξί άκρο")},
      {QStringLiteral("Bottom"), QStringLiteral("Τέλος")},
      {QStringLiteral("Page left"), QStringLiteral("Σελίδα αριστερά")},
      {QStringLiteral("Page up"), QStringLiteral("Σελίδα πάνω")},
      {QStringLiteral("Page right"), QStringLiteral("Σελίδα δεξιά")},
      {QStringLiteral("Page down"), QStringLiteral("Σελίδα κάτω")},
      {QStringLiteral("Scroll left"), QStringLiteral("Κύλιση αριστερά")},
      {QStringLiteral("Scroll up"), QStringLiteral("Κύλιση πάνω")},
      {QStringLiteral("Scroll right"), QStringLiteral("Κύλιση δεξιά")},
      {QStringLiteral("Scroll down"), QStringLiteral("Κύλιση κάτω")},
      // The title-bar menu and buttons of the frame's windows.
      {QStringLiteral("Restore"), QStringLiteral("Επαναφορά")},
      {QStringLiteral("Restore Down"), QStringLiteral("Επαναφορά")},
      {QStringLiteral("Move"), QStringLiteral("Μετακίνηση")},
      {QStringLiteral("Minimize"), QStringLiteral("Ελαχιστοποίηση")},
      {QStringLiteral("Maximize"), QStringLiteral("Μεγιστοποίηση")},
      {QStringLiteral("Stay on Top"), QStringLiteral("Πάντα Επάνω")},
      {QStringLiteral("Menu"), QStringLiteral("Μενού")},
      // The print preview.
      {QStringLiteral("Print Preview"), QStringLiteral("Προεπισκόπηση Εκτύπωσης")},
      {QStringLiteral("Print"), QStringLiteral("Εκτύπωση")},
      {QStringLiteral("Page setup"), QStringLiteral("Διαμόρφωση Σελίδας")},
      {QStringLiteral("Next page"), QStringLiteral("Επόμενη Σελίδα")},
      {QStringLiteral("Previous page"), QStringLiteral("Προηγούμενη Σελίδα")},
      {QStringLiteral("First page"), QStringLiteral("Πρώτη Σελίδα")},
      {QStringLiteral("Last page"), QStringLiteral("Τελευταία Σελίδα")},
      {QStringLiteral("Fit width"), QStringLiteral("Προσαρμογή στο Πλάτος")},
      {QStringLiteral("Fit page"), QStringLiteral("Προσαρμογή στη Σελίδα")},
      {QStringLiteral("Zoom in"), QStringLiteral("Μεγέθυνση")},
      {QStringLiteral("Zoom out"), QStringLiteral("Σμίκρυνση")},
      {QStringLiteral("Portrait"), QStringLiteral("Κατακόρυφα")},
      {QStringLiteral("Landscape"), QStringLiteral("Οριζόντια")},
      {QStringLiteral("Show single page"), QStringLiteral("Μία Σελίδα")},
      {QStringLiteral("Show facing pages"), QStringLiteral("Δύο Σελίδες")},
      {QStringLiteral("Show overview of all pages"), QStringLiteral("Όλες οι Σελίδες")},
      {QStringLiteral("Export to PDF"), QStringLiteral("Εξαγωγή σε PDF")},
  };
  return texts;
}

// Answers Qt's own texts; the program's texts are Greek already and never pass through here.
class GreekQtTranslator : public QTranslator {
 public:
  QString translate(const char*, const char* sourceText, const char*, int) const override {
    return GreekQtText(sourceText);
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

QString GreekQtText(const char* sourceText) {
  if (!sourceText) return {};
  QString key = QString::fromUtf8(sourceText);
  key = key.left(key.indexOf(QLatin1Char('\t')));
  key.remove(QLatin1Char('&'));
  return Texts().value(key);
}

void InstallGreekQtTexts() {
  static GreekQtTranslator* installed = nullptr;
  if (installed || !QCoreApplication::instance()) return;
  installed = new GreekQtTranslator;
  QCoreApplication::installTranslator(installed);
}

}  // namespace flumen
