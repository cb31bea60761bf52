// Fluid records and their default library.
#include "common/fluid_library.h"

#include "common/common_texts.h"
#include "common/text_util.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/file_services.h"
#include "common/locale_numbers.h"
#include "common/messages.h"
#include "common/sections.h"
#include "common/work_files.h"

namespace flumen {

namespace {
// 25 % by mass propylene glycol in water at -6 °C (freezing point about -10 °C); values from
// the table named in data/README.md.
constexpr float kGlycolTemperature = -6.0f;  // °C
constexpr float kGlycolViscosity = 5.3f;     // cSt
constexpr float kGlycolDensity = 1033.0f;    // kg/m³
constexpr float kWaterDensity = 1000.0f;     // kg/m³
}  // namespace

LiquidRecord WaterRecord() {
  LiquidRecord r;
  r.FluidNo = 1;
  r.FluidName = kWaterName;
  // kNotFixed marks a value the record leaves open; the density is a real number, so only
  // temperature and viscosity are taken from elsewhere.
  r.FluidTemp = LiquidRecord::kNotFixed;
  r.Viscosity = LiquidRecord::kNotFixed;
  r.Density = kWaterDensity;
  return r;
}

std::vector<LiquidRecord> DefaultFluids() {
  LiquidRecord glycol;
  glycol.FluidNo = 2;
  glycol.FluidName = "Διάλυμα 25% Προπυλενικής Γλυκόλης σε Νερό";
  glycol.FluidTemp = kGlycolTemperature;
  glycol.Viscosity = kGlycolViscosity;
  glycol.Density = kGlycolDensity;
  // The order matters: water must be record 1, because LoadForChange refuses numbers below 2 and
  // so keeps it from being changed or removed. Each FluidNo equals the record's position counted
  // from 1.
  return {WaterRecord(), glycol};
}

FluidFile FluidLibrary(const ProgramSession& session) { return FluidFile(session.WorkFile(kFluidLibraryName)); }
FluidFile StudyFluid(const ProgramSession& session) { return FluidFile(session.WorkFile(workfile::kLiquid)); }

}  // namespace flumen

namespace flumen {

namespace {

// Characters of a UTF-8 text (continuation bytes do not count).
size_t CharacterCount(const std::string& utf8) {
  size_t count = 0;
  // In UTF-8 every byte after a character's first has the top bits 10. The letter λ is the bytes
  // CE BB: CE & C0 is C0 and counts, BB & C0 is 80 and does not, so two bytes give one character.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

// The library as it stands, for a change of fluid `number`, which must be 2..n.
FileStatus LoadForChange(const ProgramSession& session, int number, std::vector<LiquidRecord>& fluids) {
  // Unlike LoadFluidLibrary, this does not create a missing library: a change needs a record that
  // already exists, so a failed read goes back to the caller.
  FileStatus status = FluidLibrary(session).ReadAll(fluids);
  if (status != FileStatus::Ok) return status;
  // With three records, 2 and 3 pass, while 1 (water), 4, zero and negative numbers give
  // NoSuchRecord. Callers rely on this check when they index with number - 1.
  if (number < 2 || number > static_cast<int>(fluids.size())) return FileStatus::NoSuchRecord;
  return FileStatus::Ok;
}

// Leaves FluidNo and FluidName alone, so an update keeps the fluid's identity.
void SetValues(LiquidRecord& fluid, const FluidValues& values) {
  fluid.FluidTemp = values.temperature;
  fluid.Density = values.density;
  fluid.Viscosity = values.viscosity;
}

}  // namespace

FileStatus EnsureFluidLibrary(const ProgramSession& session) {
  FluidFile library = FluidLibrary(session);
  std::uintmax_t length = 0;
  // Only Missing leads to writing the defaults. Any other outcome, even a failure to get the
  // length, returns Ok here so that a library that may exist is not overwritten; the caller's own
  // read then has to report the trouble.
  if (FileLength(library.path(), length) != FileStatus::Missing) return FileStatus::Ok;
  return library.ReplaceAll(DefaultFluids());
}

FileStatus LoadFluidLibrary(const ProgramSession& session, std::vector<LiquidRecord>& fluids) {
  // Cleared before anything can fail, so an error from EnsureFluidLibrary does not leave the
  // caller's earlier records in place.
  fluids.clear();
  FileStatus status = EnsureFluidLibrary(session);
  if (status != FileStatus::Ok) return status;
  return FluidLibrary(session).ReadAll(fluids);
}

FluidNameProblem CheckNewFluidName(const std::vector<LiquidRecord>& library, const std::string& name) {
  const std::string trimmed = TrimBlanks(name);
  if (trimmed.empty()) return FluidNameProblem::Blank;
  // Counted in characters, not bytes: 50 Greek letters take 100 bytes in UTF-8 but are still
  // accepted.
  if (CharacterCount(trimmed) > kFluidNameLength) return FluidNameProblem::TooLong;
  if (!FitsCp1253(trimmed)) return FluidNameProblem::NotCp1253;
  // Tested apart from the loop, so water's name is refused even if the given library does not
  // contain it. Both comparisons are exact, so names differing only in case count as different.
  if (trimmed == kWaterName) return FluidNameProblem::Water;
  for (const LiquidRecord& fluid : library)
    if (TrimBlanks(fluid.FluidName) == trimmed) return FluidNameProblem::Duplicate;
  return FluidNameProblem::None;
}

std::string FluidNameRefusal(FluidNameProblem problem, const std::string& name) {
  const std::string shown = TrimBlanks(name);
  switch (problem) {
    case FluidNameProblem::None: return "";
    case FluidNameProblem::Blank: return common_text::kBlankFluidNameLine;
    case FluidNameProblem::TooLong: return common_text::FluidNameTooLongLine(kFluidNameLength);
    case FluidNameProblem::NotCp1253: return common_text::kFluidNameNotStorableText;
    case FluidNameProblem::Water: return common_text::WaterNameTakenText(kWaterName);
    case FluidNameProblem::Duplicate: return common_text::FluidNameTakenLine(shown);
  }
  return "";
}

FluidValueProblem CheckFluidValues(const LocaleSeparators& separators, const std::string& temperature,
                                   const std::string& density, const std::string& viscosity) {
  // A temperature is typed in whole degrees: "9-9" or "-" is no temperature, not 0 °C.
  std::optional<double> t = ReadNumberText(separators, temperature);
  // The optional is tested before it is dereferenced. 5 equals its truncated value and passes; 5.5
  // truncates to 5 and is refused.
  if (!t || *t != std::trunc(*t)) return FluidValueProblem::Temperature;
  std::optional<double> rho = ReadNumberText(separators, density);
  // Both limits are themselves accepted: 500 and 2000 pass, 499.9 does not.
  if (!rho || *rho < kMinFluidDensity || *rho > kMaxFluidDensity) return FluidValueProblem::Density;
  std::optional<double> nu = ReadNumberText(separators, viscosity);
  if (!nu || *nu < kMinFluidViscosity || *nu > kMaxFluidViscosity) return FluidValueProblem::Viscosity;
  return FluidValueProblem::None;
}

std::string FluidValueRefusal(const LocaleSeparators& separators, FluidValueProblem problem) {
  // The lower limit's decimals are a parameter because the viscosity minimum of 0.1 would be shown
  // as 0 without any; the upper limits are whole numbers.
  auto range = [&separators](double low, int lowDecimals, double high, const std::string& unit) {
    return common_text::RangeLine(FormatNumber(separators, low, lowDecimals), FormatNumber(separators, high, 0), unit);
  };
  switch (problem) {
    case FluidValueProblem::None: return "";
    case FluidValueProblem::Temperature:
      return JoinLines({common_text::kTemperatureNotNumberLine, common_text::kWholeDegreesLine});
    case FluidValueProblem::Density:
      return JoinLines({common_text::kDensityRefusedLine,
                        range(kMinFluidDensity, 0, kMaxFluidDensity, "kg/m³")});
    case FluidValueProblem::Viscosity:
      return JoinLines({common_text::kViscosityRefusedLine,
                        range(kMinFluidViscosity, 1, kMaxFluidViscosity, "cSt")});
  }
  return "";
}

FileStatus AddFluid(const ProgramSession& session, const std::string& name, const FluidValues& values, int& number) {
  // Stays 0 on every failure; the new number is handed out only once the library has been written.
  number = 0;
  std::vector<LiquidRecord> fluids;
  FileStatus status = LoadFluidLibrary(session, fluids);
  if (status != FileStatus::Ok) return status;
  LiquidRecord fluid;
  // Position and number agree: a library of two fluids gives the new one number 3. The name is not
  // checked here.
  fluid.FluidNo = static_cast<int16_t>(fluids.size() + 1);
  fluid.FluidName = TrimBlanks(name);
  SetValues(fluid, values);
  fluids.push_back(fluid);
  status = FluidLibrary(session).ReplaceAll(fluids);
  if (status == FileStatus::Ok) number = fluid.FluidNo;
  return status;
}

FileStatus UpdateFluid(const ProgramSession& session, int number, const FluidValues& values) {
  std::vector<LiquidRecord> fluids;
  FileStatus status = LoadForChange(session, number, fluids);
  if (status != FileStatus::Ok) return status;
  SetValues(fluids[number - 1], values);
  return FluidLibrary(session).ReplaceAll(fluids);
}

FileStatus DeleteFluid(const ProgramSession& session, int number) {
  std::vector<LiquidRecord> fluids;
  FileStatus status = LoadForChange(session, number, fluids);
  if (status != FileStatus::Ok) return status;
  fluids.erase(fluids.begin() + (number - 1));
  // Deleting 2 from 1, 2, 3, 4 leaves 1, 3, 4, which become 1, 2, 3. Without this, AddFluid's size
  // + 1 could repeat a number still in use.
  for (size_t i = 0; i < fluids.size(); ++i) fluids[i].FluidNo = static_cast<int16_t>(i + 1);
  return FluidLibrary(session).ReplaceAll(fluids);
}

FileStatus ReadStudyFluid(const ProgramSession& session, LiquidRecord& fluid, EmptyFluidFile empty) {
  FluidFile file = StudyFluid(session);
  int count = 0;
  FileStatus status = file.Count(count);
  if (status == FileStatus::Ok && count == 0) {
    // A failed removal does not matter: the empty file is reported as Missing either way.
    std::error_code ignored;
    if (empty == EmptyFluidFile::Delete) std::filesystem::remove(file.path(), ignored);
    return FileStatus::Missing;
  }
  if (status != FileStatus::Ok) return status;
  return file.Read(1, fluid);
}

// A study fluid that cannot be read counts as a change, so old results are dropped rather than
// kept on a guess. FluidNo is not compared, since renumbering the library does not alter the
// liquid. Call this before SetStudyFluid, which overwrites the record compared here; it also
// deletes an empty study file, through ReadStudyFluid's default.
bool ChangesStudyFluid(const ProgramSession& session, const LiquidRecord& chosen) {
  LiquidRecord study;
  if (ReadStudyFluid(session, study) != FileStatus::Ok) return true;
  return TrimBlanks(study.FluidName) != TrimBlanks(chosen.FluidName) || study.FluidTemp != chosen.FluidTemp ||
         study.Density != chosen.Density || study.Viscosity != chosen.Viscosity;
}

FileStatus SetStudyFluid(StudyState& state, const LiquidRecord& chosen, bool changed) {
  FileSetReplacement files;
  files.Write(state.WorkFile(workfile::kLiquid), EncodeRecords(std::vector<LiquidRecord>{chosen}));
  if (changed) {
    // The results of another fluid go with it, in the same commit.
    std::vector<SectionRecord> sections;
    FileStatus read = WorkingSections(state).ReadAll(sections);
    // No sections file means there are no results to clear. Any other read failure returns before
    // Commit and before the state is touched.
    if (read != FileStatus::Ok && read != FileStatus::Missing) return read;
    if (read == FileStatus::Ok) {
      for (SectionRecord& r : sections) ClearSectionResults(r);
      files.Write(state.WorkFile(workfile::kSections), EncodeRecords(sections));
    }
  }
  FileStatus status = files.Commit();
  if (status != FileStatus::Ok) return status;
  // The state follows only after a successful commit, so memory and files keep describing the same
  // fluid.
  state.LiquidRec = chosen;
  state.LiquidName = TrimBlanks(chosen.FluidName);
  if (changed) {
    state.DataChanged = true;
    state.ResultsValid = false;
  }
  return FileStatus::Ok;
}

std::string FluidCaption(const std::string& fluidName) { return "Υγρό : " + TrimBlanks(fluidName); }

}  // namespace flumen
