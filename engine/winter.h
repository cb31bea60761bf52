// The winter circuit of a closed study: the network exactly as the summer calculation sized it,
// with the units' winter flows and drops and the winter mean temperature, in the winter file
// WINTCIRC.TMP; the summer results stay untouched.
#pragma once

#include <vector>

#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"

namespace flumen {

// Clears the winter fields of the copied sections (SomaDrop, WaterFlow, HeightDiff, PAR, DP and
// the hydraulic results) and stamps MeanTemp = MeanTemperature, FileNumber = PipeTableNo and
// MeanVel = 0.
void ResetWinterCircuits(const StudyState& state, std::vector<SectionRecord>& sections);

// The winter calculation, for the winter form once it has checked its inputs. Expects the
// summer results in DATARES.TMP, the section table of the network, WinterTable (section number,
// winter flow l/h, winter drop mm w.g. of every unit, in unit order) and MeanTemperature set to
// the winter mean temperature. Distributes the winter flows (DistributeWinterFlows), computes
// every section with its summer diameter at the whole degree of the winter temperature and
// balances the winter circuits; the shared pump and circuit values then hold the winter ones.
// WINTCIRC.TMP is written only when all of it succeeded. A failed distribution (message 2004,
// StatusCode -1), a fluid that does not suit the temperature (-13) or a fault (-32) stops it
// and writes nothing.
bool CalculateWinter(StudyState& state, MessagePresenter& presenter);

}  // namespace flumen
