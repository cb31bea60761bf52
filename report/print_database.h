// The print database of the program's own print route: an SQLite file "PRNFILE.db" in the
// program folder whose table "My_Table Data" holds one row per section of DATARES.TMP, in
// record order, as the last print left it. Its schema is built here; no template file ships.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"

namespace flumen::report {

inline const std::string kPrintDatabaseFile = "PRNFILE.db";
inline const std::string kPrintTable = "My_Table Data";

// The columns of the table, in order: the fields of the section record.
namespace print_column {
enum : int {
  RecordNumber, SectionNo, Client, Thema, Units, Material, MeanTemp, BurChil, ANOIK, KLEIS, FileNumber,
  TOT, MeanVel, Outlets, PAR, DP, INILAMDA, Name, WaterFlow, Length, AnglePOP, Elbow90, GateValve,
  StrSwitch, AngSwitch, DiaTee, DieTee, AntiTee, SymboTee, CheckValve, OtherDrop_mm, OtherDrop_m,
  NomiDiam, Velocity, Area, InDiameter, Reynolds, Lamda, FrictionRate, TotalDrop, Auxi, AvaiPres,
  SomaDrop, HeightDiff, kCount
};
}  // namespace print_column
extern const std::array<const char*, print_column::kCount> kPrintColumnNames;
// The columns of the record's text fields; the others hold its Integer and Single fields.
bool IsTextColumn(int column);

// A value of a row: an Integer field, a Single one (as its double), a text, or nothing (the
// column was not set and keeps the table's default).
using PrintValue = std::variant<std::monostate, int64_t, double, std::string>;
using PrintRow = std::array<PrintValue, print_column::kCount>;

// The material label: the material class in its 78 characters, trimmed; "STEEL" reads
// ΧΑΛΥΒΑΣ, "COPPER" ΧΑΛΚΟΣ, anything else itself.
std::string PrintMaterialLabel(const std::string& materialClass);

// The row of one section: every field as stored (texts at their full width), except the author
// line (the designer line as held), the material (its label) and the size: as stored for a
// size the program chose, in parentheses for one set by hand (negative bore), not set without
// a size.
PrintRow PrintRowOf(const SectionRecord& section, const std::string& designerName, const std::string& materialLabel);

// FillPrintDatabase: the print database rebuilt from DATARES.TMP, DesignerName (the designer
// heading while no author has been chosen, as every report prints it) and MaterialClass,
// replacing the last one in one rename. A missing or empty section file gives a table without
// rows. Failures (a damaged section file, a database that cannot be built or put in place) are
// reported and leave the last database as it was. `rows` is the row count.
bool FillPrintDatabase(StudyState& state, MessagePresenter& presenter, int* rows = nullptr);

// The rows of the last run, in order; a database that cannot be read is reported.
bool ReadPrintDatabase(const ProgramSession& session, MessagePresenter& presenter, std::vector<PrintRow>& rows);

}  // namespace flumen::report
