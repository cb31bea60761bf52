// Record-level operations on the working section file DATARES.TMP.
#pragma once

#include "file_io.h"
#include "study_state.h"

namespace flumen {

using SectionFile = RecordFile<SectionRecord>;

SectionFile WorkingSections(const StudyState& state);

// Stamps the general data (temperature, pipe table, velocity) into every record and clears
// the results, hand-set diameters included. Sets SectionCount.
FileStatus ApplyGeneralDataToSections(StudyState& state);

// The general-data form's stamp: temperature, pump flow, velocity and pipe table into every
// record, and the boiler marker (Auxi 1 when the boiler sits on section 1, 2 on any other
// section, 0 elsewhere); the results stay. Sets SectionCount.
FileStatus StampGeneralData(StudyState& state);

// Total flow of the sections that carry a unit or outlet (SomaDrop not 0), m³/h; 0 when the
// section file is missing or empty.
FileStatus TotalTerminalFlow(StudyState& state, float& total);

}  // namespace flumen
