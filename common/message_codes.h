// The codes of the numbered messages, by what they say; the texts are in the catalogue
// (messages.cpp).
#pragma once

namespace flumen::msg {

constexpr int kNoTitle = 1;                   // the study's title first
constexpr int kNoGeneralData = 2;             // the general data first
constexpr int kNoTemperature = 3;
constexpr int kNoVelocity = 4;
constexpr int kNoBoilerSection = 5;
constexpr int kBadFeederName = 6;
constexpr int kZeroLength = 7;
constexpr int kSideNotGiven = 8;
constexpr int kNameErrors = 10;               // no calculation: the section names hold errors
constexpr int kNamesToCheck = 11;             // no calculation: the section names must be checked
constexpr int kOutletsToCheck = 12;           // no calculation: the outlets must be checked
constexpr int kWaterTemperatureRange = 20;    // 0 <= θ <= 100 °C
constexpr int kVelocityRange = 21;            // 0 < v <= 4 m/s
constexpr int kNamesLookFine = 23;
constexpr int kManyDecimalChars = 110;
constexpr int kDeleteSection = 120;           // question
constexpr int kDeleteOnlySection = 121;
constexpr int kInsertOnlySection = 122;
constexpr int kSaveChanges = 130;             // question: save the data that would be lost?
constexpr int kOpenAnother = 135;             // question: open another study?
constexpr int kNoData = 139;
constexpr int kNoResults = 140;
constexpr int kNoUnitData = 142;
constexpr int kNoOutletData = 143;
constexpr int kNumberTaken = 150;
constexpr int kCalculateAgain = 190;          // question
constexpr int kPipeTableShort = 300;
constexpr int kDiametersChanged = 301;
constexpr int kCriticalCircuit = 302;
constexpr int kRecalculateChanges = 304;      // question
constexpr int kNotCalculated = 305;
constexpr int kDropChanges = 306;             // question
constexpr int kKeepNewSizes = 307;            // question
constexpr int kSectionLimit = 400;
constexpr int kMassChangeWhileOneOpen = 401;
constexpr int kNoChangeInWinter = 402;
constexpr int kWinterNeedsSummer = 403;
constexpr int kWinterTemperatureRange = 405;  // 30 to 100 °C
constexpr int kNoPipeKind = 406;
constexpr int kNoUnits = 407;
constexpr int kSectionFlow = 1000;
constexpr int kCheckUnitData = 2003;
constexpr int kUnenteredBranch = 2004;
constexpr int kNoFluid = 2005;

}  // namespace flumen::msg
