// The four workbook reports built as sheets from what the study's working files hold: the
// data of a closed and of an open system, the results, and the bill of quantities. Each
// builder fills its template block, lays out the page blocks and writes one row per item.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/records.h"
#include "common/study_state.h"
#include "report/report_sheet.h"

namespace flumen::report {

// Told once per section row written: the record's number and the number of records.
using SectionProgress = std::function<void(int record, int recordCount)>;

// The caption of the progress label: "Τμήμα Νο < i >, από Σύνολο Τμημάτων < SectionCount >".
std::string SectionProgressCaption(const LocaleSeparators& separators, int record, int sectionCount);

// What the section reports read: every record of DATARES.TMP and record 1 of the study's pipe
// library (the one FileNumber of record 1 names; blank when missing or empty).
struct SectionSources {
  std::vector<SectionRecord> sections;
  std::string kindName;      // trimmed
  std::string materialName;  // trimmed
};

// What the bill of quantities reads: record 1 of DATARES.TMP and every size of the library
// PipeTableNo names (none when missing or damaged).
struct QuantitySources {
  SectionRecord first;
  std::vector<TubeRecord> library;
};

// The block geometry of each report.
inline constexpr BlockGeometry kDataBlocks{39, 20, 18};
inline constexpr BlockGeometry kResultsBlocks{59, 40, 18};
inline constexpr BlockGeometry kQuantityBlocks{59, 39, 19};

// The material line of the data reports and the bill of quantities: "STEEL" reads ΧΑΛΥΒΑΣ,
// "COPPER" ΧΑΛΚΟΣ, any other material its own name.
std::string MaterialLine(const std::string& material);
// The material the reports print: the library's material name; without a library, the
// study's material class unless it is the calculation's internal "NOT_STEEL".
std::string PrintedMaterial(const std::string& libraryMaterial, const std::string& materialClass);

// The designer line every report starts with.
std::string DesignerLine(const std::string& designerName);

// The builders read the study state (DesignerName, LiquidName, MaterialClass, the system kind,
// SectionCount and the locale's decimal character) and change nothing.
ReportWorkbook ExcelClosedDataReport(const StudyState& state, const SectionSources& sources,
                                     const SectionProgress& progress = {});
ReportWorkbook ExcelOpenDataReport(const StudyState& state, const SectionSources& sources,
                                   const SectionProgress& progress = {});
ReportWorkbook ExcelResultsReport(const StudyState& state, const SectionSources& sources,
                                  const SectionProgress& progress = {});
// The bill of quantities closes with the totals of the length and of each fitting; a closed
// network's also gives the water content of each size and of the whole, as its form does.
ReportWorkbook ExcelQuantitiesReport(const StudyState& state, const std::vector<StatRecord>& sizes,
                                     const QuantitySources& sources);

// The litres one size's pipes hold: the bore's area per metre, with the constant the bill of
// quantities has always used (3.14159), times the size's length, in single precision.
float SizeWaterLitres(const StatRecord& size);
// The water content of the network's pipes: the litres of every size added as a spreadsheet adds
// the column of them (each size's single as its shortest decimal), so that the printed total and
// the column's sum agree.
double WaterContent(const std::vector<StatRecord>& sizes);
// The same to one decimal, as the bill of quantities shows it.
double WaterContentLitres(const std::vector<StatRecord>& sizes);

// The bill-of-quantities array completed from the library, for the later users of the array:
// each size i that the library has takes its material label, the designer's name, the kind's
// name and the size's bore.
void CompleteSizeStatistics(std::vector<StatRecord>& sizes, const std::vector<TubeRecord>& library,
                            const std::string& designerName);

}  // namespace flumen::report
