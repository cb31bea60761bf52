// The values the results views show, formatted once for the grid and the form alike, and the
// reads of the section file and pipe table that their loads share.
#pragma once

#include <string>

#include "common/messages.h"
#include "common/records.h"
#include "common/study_state.h"
#include "common/working_study.h"

namespace flumen {

// Pump head in m w.g. from the head stored in mm w.g., to 0.01 m rounded half up:
// Int(DP / 1000 × 100 + 0.5) / 100. Rounded as a number, never read back from a shown text.
float RoundedPumpHead(float headMM);

// "#,##0.0" and "#,##0.00" with the locale's separators.
std::string OneDecimal(const StudyState& state, double value);
std::string TwoDecimals(const StudyState& state, double value);

// One section's results as both results views show them.
struct SectionResultTexts {
  std::string name;       // Name without blanks
  std::string length;     // m
  std::string size;       // NomiDiam without blanks
  std::string flow;       // l/h
  std::string velocity;   // m/s
  std::string drop;       // mm w.g.
  std::string available;  // |AvaiPres|, mm w.g.
  bool userSize = false;  // InDiameter < 0: a size chosen by the user
};
SectionResultTexts ResultTexts(const StudyState& state, const SectionRecord& section);

// The frame of pump and network values of the two results views.
struct PumpFrameTexts {
  std::string title;            // Thema of record 1
  std::string pumpFlow;         // PAR of record 1, m³/h
  std::string pumpHead;         // PumpHead, m w.g.
  std::string pipeKind;         // KindName of the pipe table's record 1
  std::string meanTemperature;  // MeanTemp of record 1, °C
  std::string meanVelocity;     // MeanVel of record 1, m/s; empty in winter mode
};

// The load of a results view: record 1 of the study's pipe table into TubeRec (MaterialClass
// from it), CurrentSection 1, SectionCount and record 1 of DATARES.TMP into SectionRec, PumpHead
// rounded from its DP. A file that cannot be read is reported and its values stay empty.
PumpFrameTexts LoadPumpFrame(StudyState& state, MessagePresenter& presenter);

// The pump flow and head of the state, as the views show them after a recalculation.
std::string PumpFlowText(const StudyState& state);
std::string PumpHeadText(const StudyState& state);

// Reads record CurrentSection of DATARES.TMP into SectionRec and sets SectionCount; false (and
// reported) when it cannot be read.
bool ReadCurrentSection(StudyState& state, MessagePresenter& presenter);

// A pipe-table label as stored, all 12 characters.
std::string TableLabel(const TubeRecord& size);
// " [ " + a bore (mm) with the locale's decimal character + " ]".
std::string BoreText(const StudyState& state, float bore);

// "Χρησιμοποιούμενο Υγρό : " and the fluid's name.
std::string LiquidCaption(const StudyState& state);

}  // namespace flumen
