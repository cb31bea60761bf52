// What the report tests share: a workbook written and read back with openpyxl (a Debian
// package, python3-openpyxl), and sections made in code for the report builders.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "common/sections.h"
#include "report/report_sheet.h"
#include "report/xlsx_writer.h"
#include "test_support.h"

namespace flumen::testing {

// The facts of an .xlsx file as tests/report/read_xlsx.py prints them.
struct XlsxFacts {
  struct Value {
    bool text = false;
    std::string raw;
    // With ".", whatever the process's locale (a window test's is the desktop's).
    double number() const {
      double value = 0;
      std::from_chars(raw.data(), raw.data() + raw.size(), value);
      return value;
    }
  };
  std::string active;
  std::vector<std::string> sheets;
  std::map<std::string, bool> protectedSheets;
  std::map<std::string, std::string> orientation;
  std::map<std::string, std::vector<int>> breaks;
  std::map<std::string, std::map<int, double>> heights;
  std::map<std::string, std::map<std::pair<int, int>, Value>> cells;
  // The page set-up, from the workbook's XML.
  std::string standardFont;
  double standardFontPoints = 0;
  std::map<std::string, std::string> state;      // visible or hidden
  std::map<std::string, std::string> printArea;  // e.g. A1:Q78; absent without one
  std::map<std::string, std::vector<int>> fit;   // fit to page (0/1), pages wide, pages tall
  std::map<std::string, int> scale;              // absent when none is set
  std::map<std::string, std::vector<double>> margins;  // mm: left, right, top, bottom, footer
  std::map<std::string, std::string> footer;
  std::map<std::string, std::vector<int>> columnBreaks;  // the columns pages across start at
  std::map<std::string, std::string> printTitles;        // e.g. A:A,1:1
  // Each number cell's value as the workbook's XML writes it.
  std::map<std::string, std::map<std::pair<int, int>, std::string>> numberTexts;

  const Value* At(const std::string& sheet, int row, int column) const {
    auto s = cells.find(sheet);
    if (s == cells.end()) return nullptr;
    auto c = s->second.find({row, column});
    return c == s->second.end() ? nullptr : &c->second;
  }
  std::string Text(const std::string& sheet, int row, int column) const {
    const Value* v = At(sheet, row, column);
    return v && v->text ? v->raw : "";
  }
  double Number(const std::string& sheet, int row, int column) const {
    const Value* v = At(sheet, row, column);
    return v && !v->text ? v->number() : -99999;
  }
  bool Empty(const std::string& sheet, int row, int column) const { return At(sheet, row, column) == nullptr; }
  // A number cell's value as the XML writes it; empty for any other cell.
  std::string NumberText(const std::string& sheet, int row, int column) const {
    auto s = numberTexts.find(sheet);
    if (s == numberTexts.end()) return "";
    auto c = s->second.find({row, column});
    return c == s->second.end() ? "" : c->second;
  }
  // The last row holding a value in a column.
  int LastRowWithValue(const std::string& sheet, int column) const {
    int last = 0;
    auto s = cells.find(sheet);
    if (s == cells.end()) return 0;
    for (const auto& [at, value] : s->second)
      if (at.second == column) last = std::max(last, at.first);
    return last;
  }
};

inline std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\t') {
      fields.push_back(field);
      field.clear();
    } else if (line[i] == '\\' && i + 1 < line.size()) {
      char e = line[++i];
      field += e == 't' ? '\t' : e == 'n' ? '\n' : e;
    } else {
      field += line[i];
    }
  }
  fields.push_back(field);
  return fields;
}

inline XlsxFacts ReadXlsx(const std::filesystem::path& path) {
  XlsxFacts facts;
  const std::string command = std::string(FLUMEN_PYTHON3) + " " + FLUMEN_READ_XLSX + " '" + path.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return facts;
  }
  std::string output;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << "the workbook could not be read back: " << command;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> f = SplitTabs(line);
    const std::string& kind = f[0];
    if (kind == "active") facts.active = f[1];
    else if (kind == "sheet") facts.sheets.push_back(f[1]);
    else if (kind == "protected") facts.protectedSheets[f[1]] = f[2] == "1";
    else if (kind == "orientation") facts.orientation[f[1]] = f[2];
    else if (kind == "break") facts.breaks[f[1]].push_back(std::stoi(f[2]));
    else if (kind == "height") facts.heights[f[1]][std::stoi(f[2])] = std::stod(f[3]);
    else if (kind == "cell") facts.cells[f[1]][{std::stoi(f[2]), std::stoi(f[3])}] = {f[4] == "s", f.size() > 5 ? f[5] : ""};
    else if (kind == "font") facts.standardFont = f[1], facts.standardFontPoints = std::stod(f[2]);
    else if (kind == "state") facts.state[f[1]] = f[2];
    else if (kind == "printarea") facts.printArea[f[1]] = f[2];
    else if (kind == "fit") facts.fit[f[1]] = {std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4])};
    else if (kind == "scale") facts.scale[f[1]] = std::stoi(f[2]);
    else if (kind == "margins") for (size_t i = 2; i < f.size(); ++i) facts.margins[f[1]].push_back(std::stod(f[i]));
    else if (kind == "footer") facts.footer[f[1]] = f.size() > 2 ? f[2] : "";
    else if (kind == "colbreak") facts.columnBreaks[f[1]].push_back(std::stoi(f[2]));
    else if (kind == "titles") facts.printTitles[f[1]] = f[2];
    else if (kind == "number") facts.numberTexts[f[1]][{std::stoi(f[2]), std::stoi(f[3])}] = f[4];
  }
  return facts;
}

// The workbook written to a temporary file and read back.
inline XlsxFacts WriteAndReadBack(const report::ReportWorkbook& workbook, const TempFolder& dir,
                                  const std::string& name = "report.xlsx") {
  std::string error;
  EXPECT_TRUE(report::WriteXlsx(workbook, dir / name, error)) << error;
  return ReadXlsx(dir / name);
}

// n calculated-looking sections of a chain from the pump: section i named "i/i-1", with values
// that tell the sections apart.
inline std::vector<SectionRecord> ReportSections(int n, const std::string& title = "Μελέτη Δοκιμής") {
  std::vector<SectionRecord> sections;
  for (int i = 1; i <= n; ++i) {
    SectionRecord s = Section(i, std::to_string(i), i == 1 ? "ANT" : std::to_string(i - 1), 1.5f * i);
    s.Thema = title;
    s.FileNumber = 1;
    s.MeanTemp = 70;
    s.MeanVel = 0.8f;
    s.WaterFlow = 100.0f * i;
    s.Velocity = 0.01f * i;
    s.NomiDiam = "DN" + std::to_string(10 + i % 5 * 5);
    s.InDiameter = 20;
    s.AvaiPres = 10.0f * i - 50;
    s.PAR = 1.25f;
    s.DP = 3456;
    s.INILAMDA = 1;
    sections.push_back(s);
  }
  return sections;
}

}  // namespace flumen::testing
