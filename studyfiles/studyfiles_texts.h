// The study-file windows' own texts, beside the numbered catalogue (common/messages.cpp): the
// titles and lines of the boxes they show without a number.
#pragma once

#include <string>

#include "common/common_texts.h"

namespace flumen::studyfiles_text {

using common_text::kProgramName;

// --- The study-file dialog and the list of titles -------------------------------------------

inline const std::string kNameRefusedLine = "... Το Όνομα του Αρχείου δεν είναι αποδεκτό ...";
// The text itself names / and . as the characters a name may not hold, so it has to change
// together with the rule that refuses them.
inline const std::string kNameWithoutLine = " Δώστε ένα Όνομα Αρχείου, χωρίς τους χαρακτήρες  /  και  .  ";
// `characters` are those left out, as typed or pasted, with blanks between them.
inline std::string RefusedNameCharactersLine(const std::string& characters, bool several) {
  // `several` picks the article and noun and also the closing verb, and is not worked out from
  // `characters`, so the caller must keep the two in agreement: "/ ." goes with true, "/" with
  // false. The first literal is made a std::string because the conditional yields a plain
  // character pointer, and two of those cannot be joined with +.
  return std::string("... Το Όνομα Αρχείου ΔΕΝ δέχεται ") + (several ? "τους χαρακτήρες" : "τον χαρακτήρα") + " :  " +
         characters + (several ? "  : Παραλείφθηκαν ..." : "  : Παραλείφθηκε ...");
}
// `characters` is the length the name was cut to, not the number of characters lost: 8 reads
// "κόπηκε στους 8 χαρακτήρες".
inline std::string NameCutLine(int characters) {
  return "... Το Όνομα Αρχείου κόπηκε στους " + std::to_string(characters) + " χαρακτήρες ...";
}
inline const std::string kSavedTitle = " ... ΑΠΟΘΗΚΕΥΣΗ ΜΕΛΕΤΗΣ ... ";
// This line and the two folder lines below end with a colon and carry no value: the file or folder
// they announce has to be added by the code that shows them.
inline const std::string kSavedLine = "... Η Μελέτη σώθηκε στο Αρχείο :";
inline const std::string kFolderNotFoundLine = "... Ο Φάκελος των Αρχείων Μελετών ΔΕΝ βρέθηκε :";
inline const std::string kShowingFolderLine = "... Εμφανίζονται οι Μελέτες του Φακέλου :";

// --- The recent files -----------------------------------------------------------------------

inline const std::string kRemoveTitle = "!!  ΠΡΟΣΟΧΗ  !!";
// Read in order, this line and the next two say that the file leaves the list of recent files and
// ask whether to go on. The wording promises only the loss of the list entry, not of the file on
// the disk. The blanks at both ends are part of the text.
inline const std::string kFileLine = "                                ΤΟ ΑΡΧΕΙΟ :       ";
inline const std::string kLeavesListLine = "ΘΑ ΔΙΑΓΡΑΦΕΙ ΑΠΟ ΤΗΝ ΛΙΣΤΑ ΠΡΟΣΦΑΤΩΝ ΑΡΧΕΙΩΝ !!...";
inline const std::string kGoOnRemovingLine = "      Θέλετε να συνεχίσω με την Διαγραφή ??       ";
// The name is put in as given: "Net1.PCK" gives "File's Name : < Net1.PCK >".
inline std::string FileNameLine(const std::string& file) { return "File's Name : < " + file + " >"; }
inline std::string FileFolderLine(const std::string& folder) { return "Files' Folder < : " + folder + " >"; }

// --- The copy tool --------------------------------------------------------------------------

inline const std::string kCopyTitle = "  ! !   ΠΡΟΣΟΧΗ : ΑΝΤΙΓΡΑΦΗ ΑΡΧΕΙΩΝ ! ! ";
inline const std::string kEmptyDriveLine = "... Το Drive είναι άδειο !!";
// Two shortages are told apart. Here the whole drive is too small, so freeing room cannot help and
// the line asks for another drive; kNoRoomLine below is for a drive that would do once room is
// freed on it.
inline const std::string kNoTotalRoomTitle = "  ! !   ΠΡΟΣΟΧΗ : Ανεπαρκής Συνολικός Χώρος Μέσου   ! ! ";
inline const std::string kNoTotalRoomLine =
    "!! Ο Χώρος του Drive, στο οποίο θα αντιγαφούν τα αρχεία ΕΙΝΑΙ ΜΙΚΡΟΣ : ΑΛΛΑΞΤΕ Drive !!";
inline const std::string kNoRoomTitle = "  ! !   ΠΡΟΣΟΧΗ : Ανεπαρκής Χώρος  ! ! ";
inline const std::string kNoRoomLine = "!! Ο Χώρος του Drive, αν δεν < απελευθερωθεί χώρος >, ΔΕΝ ΕΠΑΡΚΕΙ !!";
inline const std::string kReadyLine = "... Ολα είναι έτοιμα για την Αντιγραφή των Αρχείων  !!";
inline const std::string kGoOnLine = "                ... Να προχωρήσω ?? ...                ";
inline const std::string kNothingChosenTitle = "  ! !   ΠΡΟΣΟΧΗ  ! ! ";
inline const std::string kNothingChosenLine = "... ΔΕΝ έχετε επιλέξει Αρχεία προς αντιγραφή ...";
inline const std::string kSameFolderLine = "!! Ο Φάκελος Προορισμού είναι ο ίδιος με τον Φάκελο Προέλευσης !!";
inline const std::string kOtherTargetLine = " ... Επιλέξτε άλλο Folder Προορισμού ... ";
inline const std::string kCopiedTitle = " ... ΑΝΤΙΓΡΑΦΗ ΑΡΧΕΙΩΝ ... ";
inline const std::string kCopiedLine = "... Αντιγράφηκαν, με τα Αρχεία τους, οι Μελέτες :";
// The line ends where the folder is expected, and kReplaceQuestionLine then asks about this one
// file, so the name between the brackets is what tells the user which file would be replaced.
inline std::string AlreadyThereLine(const std::string& name) {
  return "!! Το Αρχείο < " + name + " > υπάρχει ήδη στο Folder :";
}
inline const std::string kReplaceQuestionLine = "Θέλετε να το αντικαταστήσω ?";
using common_text::kPathNotMadeLine;
// Worded in the plural and ended with a colon, as the heading of a list of names.
inline const std::string kNotCopiedLine = "!! Τα παρακάτω ΔΕΝ αντιγράφηκαν :";

}  // namespace flumen::studyfiles_text
