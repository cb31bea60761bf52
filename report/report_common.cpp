// What the four reports share: the designer line, the material line and the progress caption.
#include "common/locale_numbers.h"
#include "common/text_util.h"
#include "report/workbook_reports.h"

namespace flumen::report {

namespace {
// The calculation's mark of a library that is not steel; never printed.
const std::string kNotSteelClass = "NOT_STEEL";
}  // namespace

std::string SectionProgressCaption(const LocaleSeparators& separators, int record, int sectionCount) {
  return "Τμήμα Νο < " + NumberToText(separators, record) + " >, από Σύνολο Τμημάτων < " +
         NumberToText(separators, sectionCount) + " >";
}

std::string MaterialLine(const std::string& material) {
  const std::string trimmed = TrimBlanks(material);
  if (trimmed == "STEEL") return "Υλικό Σωλήνων : ΧΑΛΥΒΑΣ";
  if (trimmed == "COPPER") return "Υλικό Σωλήνων : ΧΑΛΚΟΣ";
  return "Υλικό Σωλήνων : " + trimmed;
}

std::string PrintedMaterial(const std::string& libraryMaterial, const std::string& materialClass) {
  if (!TrimBlanks(libraryMaterial).empty()) return TrimBlanks(libraryMaterial);
  const std::string study = TrimBlanks(materialClass);
  return study == kNotSteelClass ? "" : study;
}

std::string DesignerLine(const std::string& designerName) { return "Μελετητής : " + TrimBlanks(designerName); }

}  // namespace flumen::report
