// A pipe kind exchanged with a workbook: sheet "Sheet1", the kind's name in A1, its material in
// C2, the number of entries in F2 and the density in H2; entry m on row m + 5 with its number
// (A), size (B), outer and inner diameter (C, D), area (F), weight (G), area / 1000 (H),
// roughness (I) and density (J).
#pragma once

#include <QString>
#include <QStringList>

#include <string>

#include "common/pipe_library.h"

namespace flumen {

// Writes the kind as plain values (no formulas), its headings protected with `password` (the
// WorkbookPassword setting; none when empty) and its values open to editing, replacing the file
// only when the whole workbook was written. Empty on success, else a Greek text.
QString WriteKindWorkbook(const QString& path, const PipeKind& kind, const std::string& password);

// Reads and checks the whole workbook: the entries are the rows from row 6 down to the first
// empty one, numbered by their place, every cell they need holding what the entry takes and each
// entry passing the editor's checks. An area is kept when it belongs to the bore; an empty one,
// or the exported one beside a changed bore, is computed from the bore as the editor does; one
// typed to disagree with the bore is refused. False with a Greek text naming the cell or row when
// anything is wrong; `kind` then holds nothing. `remarks` gets a Greek line for each thing the
// import made of the workbook that its cells do not say (a count in F2 other than the rows,
// areas computed, entry numbers that did not follow the rows).
bool ReadKindWorkbook(const QString& path, PipeKind& kind, QString& problem, QStringList& remarks);

}  // namespace flumen
