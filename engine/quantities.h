// Bill-of-quantities totals per pipe size: gathered while the section passes run and written to
// STATIST.TMP at the end of a calculation.
#pragma once

#include <vector>

#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"

namespace flumen {

// One element per size of the pipe table, in table order, with the size's entry number, label,
// bore and material and every total 0.
void ResetStatistics(CalculationValues& values, const std::vector<TubeRecord>& pipes);

// Adds (or removes) a section's length, fluid volume (bore area × length, m³) and fitting counts
// to the totals of every element of the size's entry number.
void AddSectionToStatistics(CalculationValues& values, const SectionRecord& section, const TubeRecord& size);
void RemoveSectionFromStatistics(CalculationValues& values, const SectionRecord& section, const TubeRecord& size);

// Replaces STATIST.TMP with the totals, one record per size. A failed write is reported and
// gives false (the old file stays). With no totals gathered the file is left as it is.
bool WriteStatistics(CalculationState& state, MessagePresenter& presenter);

}  // namespace flumen
