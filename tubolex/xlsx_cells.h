// The cell values of one worksheet of an .xlsx workbook, read from its zip parts.
#pragma once

#include <QHash>
#include <QString>

namespace flumen {

struct XlsxCell {
  QString text;           // the value as stored: a number's digits or the string itself
  bool isNumber = false;  // a numeric cell
};

struct XlsxSheet {
  QHash<QString, XlsxCell> cells;  // by reference in capitals, "C7"

  // An absent cell reads as an empty text.
  XlsxCell cell(const QString& reference) const { return cells.value(reference); }
};

// Reads the sheet of that name, or the first sheet when the workbook has none of that name.
// False with a Greek text when the file is not a readable workbook.
bool ReadXlsxSheet(const QString& path, const QString& sheetName, XlsxSheet& sheet, QString& problem);

}  // namespace flumen
