// .xlsx workbook files as the writers leave them, and whether a file is one.
//
// The numbers as their shortest decimals: libxlsxwriter prints a number with 16 significant
// digits, so a stored single written as its double shows its binary noise (0.449999988079071),
// and even the double of a short decimal may come out beside it (8.122999999999999 for 8.123).
// A writer notes every number it writes and, once the workbook is closed, has each number
// cell's text made the shortest one that reads back as the value.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace flumen {

// The shortest decimal that reads back as the single, with ".": 0.45f gives "0.45".
std::string SingleText(float value);
// That decimal as a double: what a workbook cell holds for a stored single, so that a
// spreadsheet shows and adds the value the file stores and not its binary neighbour.
double SingleValue(float value);
// The shortest decimal that reads back as the double, with ".".
std::string DoubleText(double value);

class WorkbookNumbers {
 public:
  // A number written into a cell; sheets, rows and columns counted from 0 in the order the
  // writer added them, as libxlsxwriter counts them.
  void Note(int sheet, int row, int column, double value);
  // Gives every noted cell of the closed workbook at `path` the shortest text of its value,
  // rewriting the file in place. False, the file as it was, when it cannot be read or written.
  bool Apply(const std::filesystem::path& path) const;

 private:
  std::map<std::tuple<int, int, int>, double> values_;
};

// Whether the file is an .xlsx workbook: a zip archive that holds a workbook part.
bool IsWorkbookFile(const std::filesystem::path& path);

}  // namespace flumen
