// A pipe kind exchanged with a workbook: sheet "Sheet1", the kind's name in A1, its material in
// C2, the number of entries in F2 and the density in H2; entry m on row m + 5 with its number
// (A), size (B), outer and inner diameter (C, D), area (F), weight (G), area / 1000 (H),
// roughness (I) and density (J).
#pragma once

#include <QString>

#include "common/pipe_library.h"

namespace flumen {

// Writes the kind as plain values (no formulas, no password), replacing the file only when the
// whole workbook was written. Empty on success, else a Greek text.
QString WriteKindWorkbook(const QString& path, const PipeKind& kind);

// Reads and checks the whole workbook: every cell it needs must hold what the entry takes.
// False with a Greek text naming the cell when anything is wrong; `kind` then holds nothing.
bool ReadKindWorkbook(const QString& path, PipeKind& kind, QString& problem);

}  // namespace flumen
