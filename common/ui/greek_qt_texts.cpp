// Qt's own texts in Greek.
#include "common/ui/greek_qt_texts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QHash>
#include <QTranslator>

#include <utility>

namespace flumen {

namespace {

// Qt's English texts, without their mnemonic "&", and their Greek.
const QHash<QString, QString>& Texts() {
  // Built on the first call and kept for the rest of the run. A lookup needs the exact key: case,
  // punctuation and spaces all count, which is why both "All Files (*)" and "All files (*)" are
  // listed, and why "Show " keeps its trailing space. A key written with "&" or with a tab could
  // never be found, since GreekQtText strips both before it looks. Keys carry no Qt context, so
  // one English text has one Greek answer wherever Qt uses it. Markers such as %1 must stay in the
  // Greek, because Qt fills them in afterwards.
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
      {QStringLiteral("'%1' is write protected.\nDo you want to delete it anyway?"),
       QStringLiteral("Το '%1' προστατεύεται από εγγραφή.\nΝα διαγραφεί παρ' όλα αυτά;")},
      {QStringLiteral("Could not delete directory."), QStringLiteral("Ο Φάκελος δεν διαγράφηκε.")},
      {QStringLiteral("All files (*)"), QStringLiteral("Όλα τα Αρχεία (*)")},
      {QStringLiteral("Show "), QStringLiteral("Εμφάνιση ")},  // the column menu: "Show" and a column's name
      {QStringLiteral("Remove"), QStringLiteral("Αφαίρεση")},
      {QStringLiteral("%1 File"), QStringLiteral("Αρχείο %1")},
      {QStringLiteral("Alias"), QStringLiteral("Συντόμευση")},
      {QStringLiteral("Shortcut"), QStringLiteral("Συντόμευση")},
      {QStringLiteral("Kind"), QStringLiteral("Είδος")},
      {QStringLiteral("Invalid filename"), QStringLiteral("Μη Αποδεκτό Όνομα Αρχείου")},
      {QStringLiteral("<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters or "
                      "no punctuation marks."),
       QStringLiteral("<b>Το όνομα \"%1\" δεν μπορεί να δοθεί.</b><p>Δώστε άλλο όνομα, με λιγότερους χαρακτήρες ή "
                      "χωρίς σημεία στίξης.")},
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
      // The printer dialog.
      {QStringLiteral("Printer"), QStringLiteral("Εκτυπωτής")},
      {QStringLiteral("Name:"), QStringLiteral("Όνομα:")},
      {QStringLiteral("Properties"), QStringLiteral("Ιδιότητες")},
      {QStringLiteral("Location:"), QStringLiteral("Θέση:")},
      {QStringLiteral("Type:"), QStringLiteral("Τύπος:")},
      {QStringLiteral("Output file:"), QStringLiteral("Αρχείο Εξόδου:")},
      {QStringLiteral("Preview"), QStringLiteral("Προεπισκόπηση")},
      {QStringLiteral("Local file"), QStringLiteral("Τοπικό Αρχείο")},
      {QStringLiteral("Write PDF file"), QStringLiteral("Εγγραφή Αρχείου PDF")},
      {QStringLiteral("Print to File (PDF)"), QStringLiteral("Εκτύπωση σε Αρχείο (PDF)")},
      {QStringLiteral("Print To File ..."), QStringLiteral("Εκτύπωση σε Αρχείο ...")},
      {QStringLiteral("Options >>"), QStringLiteral("Επιλογές >>")},
      {QStringLiteral("Options <<"), QStringLiteral("Επιλογές <<")},
      {QStringLiteral("Options"), QStringLiteral("Επιλογές")},
      {QStringLiteral("Copies"), QStringLiteral("Αντίγραφα")},
      {QStringLiteral("Print range"), QStringLiteral("Σελίδες προς Εκτύπωση")},
      {QStringLiteral("Print all"), QStringLiteral("Όλες")},
      {QStringLiteral("Pages from"), QStringLiteral("Σελίδες από")},
      {QStringLiteral("to"), QStringLiteral("έως")},
      {QStringLiteral("Pages"), QStringLiteral("Σελίδες")},
      {QStringLiteral("Page"), QStringLiteral("Σελίδα")},
      {QStringLiteral("Current Page"), QStringLiteral("Τρέχουσα Σελίδα")},
      {QStringLiteral("Selection"), QStringLiteral("Επιλογή")},
      {QStringLiteral("Page Set:"), QStringLiteral("Σύνολο Σελίδων:")},
      {QStringLiteral("All Pages"), QStringLiteral("Όλες οι Σελίδες")},
      {QStringLiteral("Odd Pages"), QStringLiteral("Μονές Σελίδες")},
      {QStringLiteral("Even Pages"), QStringLiteral("Ζυγές Σελίδες")},
      {QStringLiteral("Output Settings"), QStringLiteral("Ρυθμίσεις Εξόδου")},
      {QStringLiteral("Copies:"), QStringLiteral("Αντίγραφα:")},
      {QStringLiteral("Collate"), QStringLiteral("Συρραφή")},
      {QStringLiteral("Reverse"), QStringLiteral("Αντίστροφη Σειρά")},
      {QStringLiteral("Color Mode"), QStringLiteral("Χρώμα")},
      {QStringLiteral("Color"), QStringLiteral("Έγχρωμη")},
      {QStringLiteral("Grayscale"), QStringLiteral("Κλίμακα του Γκρι")},
      {QStringLiteral("Double Sided Printing"), QStringLiteral("Εκτύπωση Διπλής Όψης")},
      {QStringLiteral("Off"), QStringLiteral("Όχι")},
      {QStringLiteral("Long side binding"), QStringLiteral("Δέσιμο στη Μεγάλη Πλευρά")},
      {QStringLiteral("Short side binding"), QStringLiteral("Δέσιμο στη Μικρή Πλευρά")},
      {QStringLiteral("Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
                      "hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9."),
       QStringLiteral("Δώστε σελίδες ή περιοχές σελίδων χωρισμένες με κόμμα· μια περιοχή είναι δύο αριθμοί με μια "
                      "παύλα ανάμεσα. Π.χ. το 3,5-7,9 τυπώνει τις σελίδες 3, 5, 6, 7 και 9.")},
      {QStringLiteral("%1 is a directory.\nPlease choose a different file name."),
       QStringLiteral("Το %1 είναι Φάκελος.\nΔώστε άλλο όνομα Αρχείου.")},
      {QStringLiteral("%1 already exists.\nDo you want to overwrite it?"),
       QStringLiteral("Το %1 υπάρχει ήδη.\nΝα αντικατασταθεί;")},
      {QStringLiteral("File %1 is not writable.\nPlease choose a different file name."),
       QStringLiteral("Στο Αρχείο %1 δεν μπορεί να γραφτεί.\nΔώστε άλλο όνομα Αρχείου.")},
      {QStringLiteral("Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those "
                      "options off."),
       QStringLiteral("Οι 'Σελίδες ανά Φύλλο' και το 'Σύνολο Σελίδων' δεν δίνονται μαζί.\nΑφήστε το ένα από τα "
                      "δύο.")},
      {QStringLiteral("There are conflicts in some options. Please fix them."),
       QStringLiteral("Κάποιες Επιλογές δεν συμβιβάζονται μεταξύ τους. Διορθώστε τις.")},
      {QStringLiteral("%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to "
                      "define ranges and make sure ranges do not intersect with each other."),
       QStringLiteral("Το %1 δεν είναι σωστά γραμμένο. Χωρίστε σελίδες και περιοχές με ',', δώστε μια περιοχή με "
                      "'-' και οι περιοχές να μην επικαλύπτονται.")},
      {QStringLiteral("Invalid Pages Definition"), QStringLiteral("Λάθος στις Σελίδες")},
      {QStringLiteral("Duplex Settings Conflicts"), QStringLiteral("Ασυμβίβαστες Ρυθμίσεις Διπλής Όψης")},
      {QStringLiteral("There are conflicts in duplex settings. Do you want to fix them?"),
       QStringLiteral("Οι ρυθμίσεις διπλής όψης δεν συμβιβάζονται. Να διορθωθούν;")},
      {QStringLiteral("Page Setup Conflicts"), QStringLiteral("Ασυμβίβαστες Ρυθμίσεις Σελίδας")},
      {QStringLiteral("There are conflicts in page setup options. Do you want to fix them?"),
       QStringLiteral("Οι ρυθμίσεις της σελίδας δεν συμβιβάζονται. Να διορθωθούν;")},
      {QStringLiteral("Advanced Option Conflicts"), QStringLiteral("Ασυμβίβαστες Ειδικές Ρυθμίσεις")},
      {QStringLiteral("There are conflicts in some advanced options. Do you want to fix them?"),
       QStringLiteral("Κάποιες ειδικές ρυθμίσεις δεν συμβιβάζονται. Να διορθωθούν;")},
      // The printer's properties: the page, the printer's own settings and the print job.
      {QStringLiteral("Printer Properties"), QStringLiteral("Ιδιότητες Εκτυπωτή")},
      {QStringLiteral("Advanced"), QStringLiteral("Ειδικές Ρυθμίσεις")},
      {QStringLiteral("Job Options"), QStringLiteral("Εργασία Εκτύπωσης")},
      {QStringLiteral("Job"), QStringLiteral("Εργασία")},
      {QStringLiteral("Job Control"), QStringLiteral("Έλεγχος Εργασίας")},
      {QStringLiteral("Scheduled printing:"), QStringLiteral("Χρόνος Εκτύπωσης:")},
      {QStringLiteral("Billing information:"), QStringLiteral("Στοιχεία Χρέωσης:")},
      {QStringLiteral("Job priority:"), QStringLiteral("Προτεραιότητα:")},
      {QStringLiteral("Banner Pages"), QStringLiteral("Σελίδες Διαχωρισμού")},
      {QStringLiteral("Banner page at start"), QStringLiteral("Σελίδα Διαχωρισμού στην Αρχή")},
      {QStringLiteral("Banner page at end"), QStringLiteral("Σελίδα Διαχωρισμού στο Τέλος")},
      {QStringLiteral("Start:"), QStringLiteral("Αρχή:")},
      {QStringLiteral("End:"), QStringLiteral("Τέλος:")},
      {QStringLiteral("Print Immediately"), QStringLiteral("Αμέσως")},
      {QStringLiteral("Hold Indefinitely"), QStringLiteral("Σε Αναμονή")},
      {QStringLiteral("Day (06:00 to 17:59)"), QStringLiteral("Ημέρα (06:00 έως 17:59)")},
      {QStringLiteral("Night (18:00 to 05:59)"), QStringLiteral("Νύχτα (18:00 έως 05:59)")},
      {QStringLiteral("Second Shift (16:00 to 23:59)"), QStringLiteral("Δεύτερη Βάρδια (16:00 έως 23:59)")},
      {QStringLiteral("Third Shift (00:00 to 07:59)"), QStringLiteral("Τρίτη Βάρδια (00:00 έως 07:59)")},
      {QStringLiteral("Weekend (Saturday to Sunday)"), QStringLiteral("Σαββατοκύριακο (Σάββατο έως Κυριακή)")},
      {QStringLiteral("Specific Time"), QStringLiteral("Ορισμένη Ώρα")},
      {QStringLiteral("None"), QStringLiteral("Καμία")},
      {QStringLiteral("Standard"), QStringLiteral("Τυπική")},
      {QStringLiteral("Unclassified"), QStringLiteral("Αδιαβάθμητο")},
      {QStringLiteral("Confidential"), QStringLiteral("Εμπιστευτικό")},
      {QStringLiteral("Classified"), QStringLiteral("Διαβαθμισμένο")},
      {QStringLiteral("Secret"), QStringLiteral("Απόρρητο")},
      {QStringLiteral("Top Secret"), QStringLiteral("Άκρως Απόρρητο")},
      // The page setup.
      {QStringLiteral("Page Setup"), QStringLiteral("Διαμόρφωση Σελίδας")},
      {QStringLiteral("Custom"), QStringLiteral("Προσαρμοσμένο")},
      {QStringLiteral("Paper"), QStringLiteral("Χαρτί")},
      {QStringLiteral("Page size:"), QStringLiteral("Μέγεθος Σελίδας:")},
      {QStringLiteral("Width:"), QStringLiteral("Πλάτος:")},
      {QStringLiteral("Height:"), QStringLiteral("Ύψος:")},
      {QStringLiteral("Paper source:"), QStringLiteral("Τροφοδοσία Χαρτιού:")},
      {QStringLiteral("Orientation"), QStringLiteral("Προσανατολισμός")},
      {QStringLiteral("Reverse landscape"), QStringLiteral("Οριζόντια Ανεστραμμένα")},
      {QStringLiteral("Reverse portrait"), QStringLiteral("Κατακόρυφα Ανεστραμμένα")},
      {QStringLiteral("Margins"), QStringLiteral("Περιθώρια")},
      {QStringLiteral("top margin"), QStringLiteral("πάνω περιθώριο")},
      {QStringLiteral("left margin"), QStringLiteral("αριστερό περιθώριο")},
      {QStringLiteral("right margin"), QStringLiteral("δεξί περιθώριο")},
      {QStringLiteral("bottom margin"), QStringLiteral("κάτω περιθώριο")},
      {QStringLiteral("Page Layout"), QStringLiteral("Διάταξη Σελίδων")},
      {QStringLiteral("Page order:"), QStringLiteral("Σειρά Σελίδων:")},
      {QStringLiteral("Pages per sheet:"), QStringLiteral("Σελίδες ανά Φύλλο:")},
      {QStringLiteral("Left to Right, Top to Bottom"), QStringLiteral("Από Αριστερά προς Δεξιά, από Πάνω προς Κάτω")},
      {QStringLiteral("Left to Right, Bottom to Top"), QStringLiteral("Από Αριστερά προς Δεξιά, από Κάτω προς Πάνω")},
      {QStringLiteral("Right to Left, Bottom to Top"), QStringLiteral("Από Δεξιά προς Αριστερά, από Κάτω προς Πάνω")},
      {QStringLiteral("Right to Left, Top to Bottom"), QStringLiteral("Από Δεξιά προς Αριστερά, από Πάνω προς Κάτω")},
      {QStringLiteral("Bottom to Top, Left to Right"), QStringLiteral("Από Κάτω προς Πάνω, από Αριστερά προς Δεξιά")},
      {QStringLiteral("Bottom to Top, Right to Left"), QStringLiteral("Από Κάτω προς Πάνω, από Δεξιά προς Αριστερά")},
      {QStringLiteral("Top to Bottom, Left to Right"), QStringLiteral("Από Πάνω προς Κάτω, από Αριστερά προς Δεξιά")},
      {QStringLiteral("Top to Bottom, Right to Left"), QStringLiteral("Από Πάνω προς Κάτω, από Δεξιά προς Αριστερά")},
      {QStringLiteral("Millimeters (mm)"), QStringLiteral("Χιλιοστά (mm)")},
      {QStringLiteral("Inches (in)"), QStringLiteral("Ίντσες (in)")},
      {QStringLiteral("Points (pt)"), QStringLiteral("Στιγμές (pt)")},
      {QString::fromUtf8("Pica (P\u0338)"), QString::fromUtf8("Πίκα (P\u0338)")},
      {QStringLiteral("Didot (DD)"), QStringLiteral("Ντιντό (DD)")},
      {QStringLiteral("Cicero (CC)"), QStringLiteral("Κικερώ (CC)")},
  };
  // A reference to the one static table, so a lookup copies nothing; it stays valid until static
  // objects are destroyed at program exit.
  return texts;
}

// The names of paper sizes: their words in Greek, the sizes' own names (A4, Letter, DL, C5) kept;
// empty for a name without such a word.
QString GreekPaperName(const QString& name) {
  // The pairs are applied from first to last, so a longer phrase must stand before a word it
  // contains. With "Postcard" ahead of "Double Postcard", the name "Double Postcard" would end as
  // "Double Ταχυδρομική Κάρτα" and the longer pair would find nothing left to match. The Greek
  // words hold no Latin letters, so a later pair cannot change what an earlier one wrote.
  static const std::pair<const char*, const char*> words[] = {
      {"Custom", "Προσαρμοσμένο"},     {"Double Postcard", "Διπλή Ταχυδρομική Κάρτα"},
      {"Postcard", "Ταχυδρομική Κάρτα"}, {"Fan-fold", "Συνεχές Χαρτί"},
      {"German", "Γερμανικό"},          {"Envelope", "Φάκελος"},
      {"Invite", "Πρόσκλησης"},         {"Italian", "Ιταλικός"},
      {"Personal", "Προσωπικός"},       {"Extra", "Επαυξημένο"},
      {"Plus", "Επιμηκυμένο"},          {"Small", "Μικρό"},
      {"Big", "Μεγάλο"},                {"Note", "Σημειώσεων"},
  };
  // A working copy: `name` itself has to stay as it came, because the comparison at the end tells
  // from it whether any word was replaced.
  QString greek = name;
  // Each pair replaces every occurrence, matching case and also parts of longer words; the order
  // of the words in the name does not change. "Envelope Personal" first becomes "Φάκελος Personal"
  // and then "Φάκελος Προσωπικός", while "Letter Extra" becomes "Letter Επαυξημένο". The literals
  // are read as UTF-8, so the compiler has to store them in that encoding.
  for (const auto& [english, word] : words) greek.replace(QString::fromUtf8(english), QString::fromUtf8(word));
  // An unchanged name gives a null string, not the name itself. For "A4" no pair matches, the
  // result is null, and Qt goes on to any other translator and at last shows "A4" as it stands.
  return greek == name ? QString() : greek;
}

// Answers Qt's own texts; the program's texts are Greek already and never pass through here.
class GreekQtTranslator : public QTranslator {
 public:
  // Qt calls this through QCoreApplication::translate for each text it looks up. The two unnamed
  // parameters, the disambiguation and the plural count, are ignored, so a text has the same Greek
  // in every number and shade of meaning. A null result means "not known here": Qt then asks the
  // translators installed earlier and finally falls back to the English source, so a text missing
  // from the table shows in English and not as a blank.
  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    // Paper names are put together from several words, so they are translated word by word and not
    // looked up whole. This is kept to the one context because the replacement works on parts of
    // words and would leave ordinary sentences half translated. The table is not consulted
    // afterwards, even when no word matched. A null context goes to the table like any other.
    if (context && qstrcmp(context, "QPageSize") == 0) return GreekPaperName(QString::fromUtf8(sourceText));
    // Every other context shares the one table; the context is dropped here, so two Qt classes
    // using the same English word get the same Greek.
    return GreekQtText(sourceText);
  }
  // The base class calls itself empty when no translation file has been loaded, and none ever is
  // here. Qt sends no LanguageChange event when an empty translator is installed, so widgets that
  // already exist would not be told to fetch their texts again.
  bool isEmpty() const override { return false; }
};

// The kind of a file in a file dialog's list, by its extension.
class GreekFileKinds : public QFileIconProvider {
 public:
  // Supplies only the text of the kind; icons still come from the base class. The tests run from
  // the most special case to the most general, and the first that holds decides. Nothing is stored
  // between calls, which lets one object serve any number of dialogs.
  QString type(const QFileInfo& info) const override {
    // Has to come before the directory test: a root such as "/" is a directory too and would
    // otherwise be listed as a folder.
    if (info.isRoot()) return QStringLiteral("Δίσκος");
    // Directories leave before the extension is looked at, so a folder named "photos.old" is
    // "Φάκελος" and not "Αρχείο OLD". QFileInfo follows symbolic links here, so a link to a
    // directory counts as a folder as well.
    if (info.isDir()) return QStringLiteral("Φάκελος");
    // Only what follows the last dot: "archive.tar.gz" gives "gz", and a name without a dot gives
    // an empty string. A leading dot counts too, so ".profile" gives "profile".
    const QString suffix = info.suffix();
    // "report.pdf" is shown as "Αρχείο PDF" and "README" as plain "Αρχείο". Upper case makes
    // "a.pdf" and "b.PDF" the same kind, so they also read alike in the list.
    return suffix.isEmpty() ? QStringLiteral("Αρχείο") : QStringLiteral("Αρχείο ") + suffix.toUpper();
  }
};

}  // namespace

// Reduces a Qt source text to the form of the table's keys and looks it up. "Cu&t" followed by a
// tab and "Ctrl+X" loses the tab and the shortcut, then the "&", and the key "Cut" gives
// "Αποκοπή". The answer has neither mnemonic nor shortcut, since neither is put back. A text that
// is not in the table gives a null string, on which GreekQtTranslator relies to let Qt fall back
// to the English.
QString GreekQtText(const char* sourceText) {
  // No source text gives the same null answer as an unknown one, so a caller has one case to
  // handle.
  if (!sourceText) return {};
  // Qt passes its source texts as UTF-8. Most are plain ASCII, but the key for "Pica" holds a
  // combining character and would not match if the bytes were read as Latin-1.
  QString key = QString::fromUtf8(sourceText);
  // Cuts off a shortcut that follows a tab, as menu texts carry it. Without a tab indexOf returns
  // -1, and left() with a negative length returns the whole string, so no separate test is needed.
  key = key.left(key.indexOf(QLatin1Char('\t')));
  // Removes every "&", wherever it stands, because Qt may put the mnemonic on any letter: "&Open"
  // and "O&pen" both become "Open". A doubled "&&", which stands for a visible ampersand, goes as
  // well.
  key.remove(QLatin1Char('&'));
  // value() returns a default-constructed, and so null, string for an absent key and adds nothing
  // to the shared table.
  return Texts().value(key);
}

// Makes Qt's own texts Greek for the whole program. It needs the application object to exist, and
// it may be called more than once, since calls after the first successful one change nothing.
void InstallGreekQtTexts() {
  // Remembers across calls that the work is done. It is not cleared when the application object
  // goes, so the installation happens once per process.
  static GreekQtTranslator* installed = nullptr;
  // A second translator would only repeat the first one's answers, hence the early return. A call
  // made before the application object exists leaves `installed` null, so a later call can still
  // do the whole job.
  if (installed || !QCoreApplication::instance()) return;
  // A desktop's own file dialog would speak the desktop's language, and Qt's is covered here.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  // Never deleted here: installTranslator keeps only the pointer and does not take ownership, so
  // the object has to live as long as the application may ask it for texts.
  installed = new GreekQtTranslator;
  // Qt asks the translator installed last first, so one installed after this call takes precedence
  // over the Greek table for the texts it knows. Installing also sends a LanguageChange event, by
  // which existing widgets can renew their texts.
  QCoreApplication::installTranslator(installed);
}

// Prepares a single dialog, and is to be called for each one before it is shown. It deals only
// with the kinds listed for files and folders; the dialog's labels and buttons get their Greek
// from the translator that InstallGreekQtTexts installs.
void UseGreekFileKinds(QFileDialog& dialog) {
  // One for the program's life: the dialogs only borrow it.
  static GreekFileKinds* const kinds = new GreekFileKinds;
  // Set on the dialog itself, so that it holds even where InstallGreekQtTexts has not run. It
  // comes before the provider because a native dialog draws its own list and never asks an icon
  // provider, and Qt wants this option chosen before other properties are changed.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // From here the dialog's list takes the text of each entry's kind from GreekFileKinds::type. All
  // dialogs share the one object, so deleting it with a dialog would leave the others holding a
  // dangling pointer.
  dialog.setIconProvider(kinds);
}

}  // namespace flumen
