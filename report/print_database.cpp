// The print database in SQLite: built in a scratch file with one prepared insert, then renamed
// over the last one; read back in row order.
#include "report/print_database.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "common/cp1253.h"
#include "common/file_io.h"
#include "common/record_codec.h"
#include "common/shared_library.h"
#include "common/text_util.h"
#include "common/work_files.h"
#include "common/working_study.h"
#include "report/report_run.h"
#include "report/report_texts.h"
#include "report/workbook_reports.h"

namespace flumen::report {

// Copies the study's sections into an SQLite table and reads that table back as rows.
// FillPrintDatabase makes a PrintRow of each section, builds a complete database in a scratch file
// and then commits it over the last one. ReadPrintDatabase selects the same columns and turns each
// SQLite value back into a PrintValue. The order of print_column ties these names to the record's
// fields, the table definition, the insert parameters and the select list, so a change to one must
// be made in all.
const std::array<const char*, print_column::kCount> kPrintColumnNames = {
    "RecordNumber", "SectionNo",  "Client",     "Thema",     "Units",        "Material",    "MeanTemp",
    "BurChil",      "ANOIK",      "KLEIS",      "FileNumber", "TOT",         "MeanVel",     "Outlets",
    "PAR",          "DP",         "INILAMDA",   "Name",      "WaterFlow",    "Length",      "AnglePOP",
    "Elbow90",      "GateValve",  "StrSwitch",  "AngSwitch", "DiaTee",       "DieTee",      "AntiTee",
    "SymboTee",     "CheckValve", "OtherDrop_mm", "OtherDrop_m", "NomiDiam", "Velocity",    "Area",
    "InDiameter",   "Reynolds",   "Lamda",      "FrictionRate", "TotalDrop", "Auxi",        "AvaiPres",
    "SomaDrop",     "HeightDiff"};

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaterialWidth = 78;  // characters of the record's Material field

// The fields of a section record, in record order, as the table takes them.
struct RowCollector {
  // SectionRecord::Fields calls one of these methods for each field, so the values line up with
  // print_column by order alone. Integers and Singles are widened to the two number types that
  // PrintValue holds.
  std::vector<PrintValue> values;
  void I16(int16_t value) { values.emplace_back(int64_t{value}); }
  void F32(float value) { values.emplace_back(static_cast<double>(value)); }
  void Text(const std::string& text, size_t width, TextPad = TextPad::Blank) { values.emplace_back(StoredText(text, width)); }
};

// The table's name contains a blank, so SQL needs it in quotes. A quote inside a name is not
// doubled, so names must have none.
std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The column types follow the fields: Integer, Single, text. A column that is not set (the
// size of a section without one) keeps the default, NULL.
std::string CreateTableSql() {
  // The row of a default record shows which kind of number each column holds. IsTextColumn is
  // asked first because the size can be unset in a row and then tells nothing of its type.
  const PrintRow sample = PrintRowOf(SectionRecord{}, "", "");
  std::string sql = "CREATE TABLE " + Quoted(kPrintTable) + " (";
  for (int c = 0; c < print_column::kCount; ++c) {
    if (c > 0) sql += ", ";
    const char* type = IsTextColumn(c) ? "TEXT" : std::holds_alternative<int64_t>(sample[c]) ? "INTEGER" : "REAL";
    sql += Quoted(kPrintColumnNames[c]) + " " + type;
  }
  return sql + ")";
}

std::string InsertSql() {
  std::string columns, values;
  for (int c = 0; c < print_column::kCount; ++c) {
    if (c > 0) columns += ", ", values += ", ";
    columns += Quoted(kPrintColumnNames[c]);
    // SQLite counts parameters from 1 and print_column from 0, so Client, column 2, is bound to
    // ?3.
    values += "?" + std::to_string(c + 1);
  }
  return "INSERT INTO " + Quoted(kPrintTable) + " (" + columns + ") VALUES (" + values + ")";
}

struct SqliteFunctions {
  SharedLibrary library{FLUMEN_SQLITE_LIBRARY};
  FLUMEN_LIBRARY_FUNCTION(sqlite3_bind_double);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_bind_int64);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_bind_null);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_bind_text);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_clear_bindings);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_close);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_column_bytes);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_column_double);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_column_int64);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_column_text);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_column_type);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_finalize);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_open_v2);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_prepare_v2);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_reset);
  FLUMEN_LIBRARY_FUNCTION(sqlite3_step);
};

// libsqlite3, opened at the first print database. Only a database that opened reaches for it,
// so every call after the opening finds the library whole.
constexpr auto Sql = &OpenedAtFirstUse<SqliteFunctions>;

// sqlite3_close refuses a connection that still has open statements, so a Statement must be
// declared after its Database and is then destroyed before it.
struct CloseDatabase {
  void operator()(sqlite3* db) const { Sql().sqlite3_close(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { Sql().sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

Database OpenDatabase(const fs::path& path, int flags) {
  // Without the whole library no handle is made, so the deleters, which call into it, never run.
  if (!Sql().library.Complete()) return nullptr;
  sqlite3* db = nullptr;
  const int rc = Sql().sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // SQLite can hand back a handle even when opening fails, so it is owned before the result is
  // looked at and gets closed either way.
  Database owned(db);
  if (rc != SQLITE_OK) return nullptr;
  return owned;
}

Statement Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (Sql().sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return nullptr;
  return Statement(statement);
}

// A statement without values; a row it answers (a pragma's setting) is passed over.
bool Execute(sqlite3* db, const std::string& sql) {
  Statement statement = Prepare(db, sql);
  if (!statement) return false;
  int rc = Sql().sqlite3_step(statement.get());
  while (rc == SQLITE_ROW) rc = Sql().sqlite3_step(statement.get());
  return rc == SQLITE_DONE;
}

// The index counts from 1. A value that is none of the three types is the unset one and is bound
// as NULL.
bool Bind(sqlite3_stmt* statement, int index, const PrintValue& value) {
  if (const auto* integer = std::get_if<int64_t>(&value)) return Sql().sqlite3_bind_int64(statement, index, *integer) == SQLITE_OK;
  if (const auto* real = std::get_if<double>(&value)) return Sql().sqlite3_bind_double(statement, index, *real) == SQLITE_OK;
  // The length is passed, so the text is stored at its full width, and SQLITE_TRANSIENT has SQLite
  // take its own copy of the bytes.
  if (const auto* text = std::get_if<std::string>(&value))
    return Sql().sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT) == SQLITE_OK;
  return Sql().sqlite3_bind_null(statement, index) == SQLITE_OK;
}

bool InsertRows(sqlite3* db, const std::vector<PrintRow>& rows) {
  // One transaction for all rows spares a commit for each insert. A failure leaves it open, and
  // the caller then drops the whole scratch database.
  if (!Execute(db, "BEGIN")) return false;
  Statement insert = Prepare(db, InsertSql());
  if (!insert) return false;
  for (const PrintRow& row : rows) {
    for (int c = 0; c < print_column::kCount; ++c)
      if (!Bind(insert.get(), c + 1, row[c])) return false;
    if (Sql().sqlite3_step(insert.get()) != SQLITE_DONE) return false;
    // A statement that has been stepped must be reset before it takes new values; a bind without
    // this would be refused on the second row.
    Sql().sqlite3_reset(insert.get());
    Sql().sqlite3_clear_bindings(insert.get());
  }
  // The insert is finalized before the commit, so no statement is open when the transaction ends.
  insert.reset();
  return Execute(db, "COMMIT");
}

// The database written whole into the empty scratch file made for it.
bool BuildScratchDatabase(const fs::path& scratch, const std::vector<PrintRow>& rows) {
  // SQLite takes an empty file as a new database; without the create flag a scratch file that is
  // gone is an error. The connection closes on return, before the caller commits the file.
  Database db = OpenDatabase(scratch, SQLITE_OPEN_READWRITE);
  // A scratch that replaces the database whole needs no journal of its own.
  return db && Execute(db.get(), "PRAGMA journal_mode = OFF") && Execute(db.get(), CreateTableSql()) &&
         InsertRows(db.get(), rows);
}

void ReportDatabaseProblem(MessagePresenter& presenter, const std::string& what) {
  DoubleBeep(presenter);
  ShowNotice(presenter, report_text::kWarningTitle, JoinLines({report_text::DatabaseLine(kPrintDatabaseFile, what)}),
             box::kOkCritical);
}

PrintValue ColumnValue(sqlite3_stmt* statement, int column) {
  // The type is asked before the value is read, because reading a value as another type may
  // convert it and change the answer.
  switch (Sql().sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return int64_t{Sql().sqlite3_column_int64(statement, column)};
    case SQLITE_FLOAT: return Sql().sqlite3_column_double(statement, column);
    case SQLITE_NULL: return std::monostate{};
    default: {
      // The text is fetched before its byte count, since fetching can convert the value and change
      // the count.
      const auto* text = reinterpret_cast<const char*>(Sql().sqlite3_column_text(statement, column));
      return std::string(text ? text : "", static_cast<size_t>(Sql().sqlite3_column_bytes(statement, column)));
    }
  }
}

}  // namespace

bool IsTextColumn(int column) {
  using namespace print_column;
  // CreateTableSql relies on this list: a text column left out of it would be declared REAL, and
  // SQLite would store texts that look like numbers as numbers.
  return column == Client || column == Thema || column == Units || column == Material || column == Name ||
         column == NomiDiam;
}

std::string PrintMaterialLabel(const std::string& materialClass) {
  // The class is brought to the field's width before trimming, so the label is chosen from what a
  // record could hold.
  return MaterialLine(TrimBlanks(StoredText(materialClass, kMaterialWidth)));
}

PrintRow PrintRowOf(const SectionRecord& section, const std::string& designerName, const std::string& materialLabel) {
  RowCollector collector;
  // Fields must yield exactly kCount values, as they are moved into a fixed array with no check of
  // the count.
  SectionRecord::Fields(collector, section);
  PrintRow row;
  std::move(collector.values.begin(), collector.values.end(), row.begin());
  // These replace the record's own values, so they must follow the move. The size comes next:
  // "DN25" with a bore of -27.2 becomes "(DN25)", with 0 it is unset, and with 27.2 it stays as
  // stored.
  row[print_column::Client] = designerName;
  row[print_column::Material] = materialLabel;
  // The size by the sign of the bore: chosen by the program, set by hand, or none.
  if (section.InDiameter < 0)
    row[print_column::NomiDiam] = "(" + TrimBlanks(section.NomiDiam) + ")";
  else if (section.InDiameter == 0)
    row[print_column::NomiDiam] = std::monostate{};
  return row;
}

bool FillPrintDatabase(StudyState& state, MessagePresenter& presenter, int* rowCount) {
  // Must come before the rows are made, since each takes state.DesignerName.
  EnsureDesignerName(state);
  FileStatus status = FileStatus::Ok;
  std::optional<std::vector<SectionRecord>> read = ReadReportSections(state, state, presenter, status);
  // A missing section file goes on with no sections and gives an empty table; another failure
  // stops here, with the last database untouched.
  if (!read && status != FileStatus::Missing) return false;
  const std::vector<SectionRecord> sections = read.value_or(std::vector<SectionRecord>{});
  const std::string label = PrintMaterialLabel(state.MaterialClass);
  std::vector<PrintRow> rows;
  rows.reserve(sections.size());
  for (const SectionRecord& section : sections) rows.push_back(PrintRowOf(section, state.DesignerName, label));

  FileSetReplacement database;
  const fs::path scratch = database.WriteByPath(state.WorkFile(kPrintDatabaseFile));
  if (scratch.empty() || !BuildScratchDatabase(scratch, rows)) {
    ReportDatabaseProblem(presenter, report_text::kDatabaseNotMade);
    return false;
  }
  if (database.Commit() != FileStatus::Ok) {
    ReportDatabaseProblem(presenter, report_text::kDatabaseNotReplaced);
    return false;
  }
  // Set on success alone; after a failure the caller's count is unchanged.
  if (rowCount) *rowCount = static_cast<int>(rows.size());
  return true;
}

bool ReadPrintDatabase(const ProgramSession& session, MessagePresenter& presenter, std::vector<PrintRow>& rows) {
  rows.clear();
  const fs::path path = session.WorkFile(kPrintDatabaseFile);
  std::error_code ignored;
  // A file that is missing or does not open leaves db null; select is then null too and rc becomes
  // SQLITE_ERROR, so these cases share the report below.
  Database db = fs::exists(path, ignored) ? OpenDatabase(path, SQLITE_OPEN_READONLY) : nullptr;
  std::string columns;
  for (int c = 0; c < print_column::kCount; ++c) columns += (c > 0 ? ", " : "") + Quoted(kPrintColumnNames[c]);
  // Rows were inserted in record order into a new table, so rowid gives that order back.
  Statement select = db ? Prepare(db.get(), "SELECT " + columns + " FROM " + Quoted(kPrintTable) + " ORDER BY rowid") : nullptr;
  int rc = select ? Sql().sqlite3_step(select.get()) : SQLITE_ERROR;
  for (; rc == SQLITE_ROW; rc = Sql().sqlite3_step(select.get())) {
    PrintRow row;
    for (int c = 0; c < print_column::kCount; ++c) row[c] = ColumnValue(select.get(), c);
    rows.push_back(std::move(row));
  }
  // A read that breaks off midway drops the rows already gathered, so the caller gets the whole
  // table or nothing.
  if (rc != SQLITE_DONE) {
    rows.clear();
    ReportDatabaseProblem(presenter, report_text::kDatabaseNotRead);
    return false;
  }
  return true;
}

}  // namespace flumen::report
