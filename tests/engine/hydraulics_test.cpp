// Sizing by the design velocity, friction and local losses, faults, and the capacity check.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "common/messages.h"
#include "engine/calc_faults.h"
#include "engine/hydraulics.h"
#include "network_builder.h"

namespace flumen {
namespace {

using testing::NetworkBuilder;
using testing::PipeSize;
using testing::TempFolder;

// Tests the hydraulic calculation from its parts up to a whole network. Loss coefficients,
// rounding, material class and friction factor are checked alone; Worked then carries one section
// and its inputs through velocity, friction rate and drop against numbers worked by hand. Study
// puts a small network on a table of four pipe sizes, and the sizing and capacity tests change its
// state, table or sections before the run and read the results back from the same objects. A
// sizing run that stops must leave the sections exactly as they were given.
TEST(ZetasFor, EachRowAppliesFromItsLowerBoundUpToItsUpperBound) {
  struct Case {
    const std::string& materialClass;
    float diameter;
    double elbow, straightValve;
  };
  const Case cases[] = {
      {kSteelClass, 18.99f, 2.0, 12.0},  {kSteelClass, 19, 1.5, 9.0},      {kSteelClass, 29.99f, 1.5, 9.0},
      {kSteelClass, 30, 1.0, 7.0},       {kSteelClass, 43, 1.0, 3.0},      {kSteelClass, 99.99f, 1.0, 3.0},
      {kSteelClass, 100, 0.5, 1.0},      {kNotSteelClass, 14.99f, 2.0, 12.0}, {kNotSteelClass, 15, 1.5, 9.0},
      {kNotSteelClass, 22, 1.0, 7.0},    {kNotSteelClass, 35, 1.0, 7.0},   {kNotSteelClass, 53.99f, 1.0, 7.0},
      {kNotSteelClass, 54, 0.5, 1.0},
  };
  for (const Case& c : cases) {
    FittingZetas z = ZetasFor(c.materialClass, c.diameter);
    EXPECT_EQ(z.elbow, c.elbow) << c.materialClass << " " << c.diameter;
    EXPECT_EQ(z.straightValve, c.straightValve) << c.materialClass << " " << c.diameter;
  }
  FittingZetas steel43 = ZetasFor(kSteelClass, 43);
  EXPECT_EQ((std::array{steel43.bend, steel43.gateValve, steel43.angleValve}), (std::array{0.5, 0.5, 1.0}));
  FittingZetas other35 = ZetasFor(kNotSteelClass, 35);
  EXPECT_EQ((std::array{other35.bend, other35.gateValve, other35.angleValve}), (std::array{0.5, 0.5, 5.0}));
}

// RoundTo takes its scale from a table of powers of ten: it must give the double that the
// formula with pow gives, bit for bit, for every value the results can meet.
TEST(RoundTo, GivesTheSameDoubleAsThePowFormula) {
  // Halves go towards plus infinity, not away from zero: -2.5 to 0 decimals is floor(-2.0) = -2. A
  // decimal half may also lie below its half in binary: 1.005 · 100 is 100.49999999999999, so two
  // decimals give 1.00.
  auto withPow = [](double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::floor(value * scale + 0.5) / scale;
  };
  std::vector<double> values = {0.0, -0.0, 0.005, 0.015, 0.125, 1.005, 2.675, -2.675, 1e-300, 5e-324, 1e300,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  // The fixed seed gives the same sequence in each run, so a value that fails can be met again.
  std::mt19937_64 random(21);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-12, 12);
  for (int i = 0; i < 200000; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  // Values just around the halves that the rounding turns on, as the results carry them.
  for (int cents = -200000; cents <= 200000; cents += 7) {
    // For cents = 100 this is 1.005, the point where two decimals turn from 1.00 to 1.01. The
    // float copy is added because the records hold floats, and widening one back to double moves
    // it slightly off the half.
    const double half = (cents + 0.5) / 100;
    values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9), static_cast<float>(half)});
  }
  // Negative decimals round to tens, hundreds and thousands. Powers of ten above 22 are no longer
  // exact in a double, so the range runs past that point. Comparing bits tells 0.0 from -0.0 and
  // lets a NaN match itself, which == would not.
  for (int decimals = -3; decimals <= 25; ++decimals)
    for (double value : values)
      ASSERT_EQ(std::bit_cast<uint64_t>(RoundTo(value, decimals)), std::bit_cast<uint64_t>(withPow(value, decimals)))
          << value << " to " << decimals << " decimals";
}

// Outer blanks are dropped before the comparison, but case and any further word count. Whatever
// does not match, the empty text included, falls into the other class and so gets the other rows
// of loss coefficients.
TEST(MaterialClassOf, OnlyTheExactSteelWordIsSteel) {
  EXPECT_EQ(MaterialClassOf("STEEL"), kSteelClass);
  EXPECT_EQ(MaterialClassOf(" STEEL  "), kSteelClass);
  EXPECT_EQ(MaterialClassOf("Steel"), kNotSteelClass);
  EXPECT_EQ(MaterialClassOf("STEEL PN16"), kNotSteelClass);
  EXPECT_EQ(MaterialClassOf(""), kNotSteelClass);
}

TEST(FrictionFactor, LaminarBelowTwoThousandAndColebrookAbove) {
  float lambda = 0;
  // The return value is a fault number, so an empty one means success. Re 2000 itself is still
  // laminar: 64 / 2000 = 0.032, and the roughness plays no part.
  ASSERT_FALSE(FrictionFactor(2000, 0.002, lambda));
  EXPECT_FLOAT_EQ(lambda, 0.032f);
  ASSERT_FALSE(FrictionFactor(1000, 0.002, lambda));
  EXPECT_FLOAT_EQ(lambda, 0.064f);

  // The Colebrook-White equation solved independently in double: 1/√λ = -2·log10(r/3.71 + 2.51/(Re·√λ)).
  for (double r : {0.0, 0.0002, 0.002, 0.05}) {
    for (double re : {2001.0, 1e5, 1e7}) {
      // x stands for 1/√λ, which turns the equation into a plain fixed-point iteration. The start
      // of 8 means λ = 1/64; the 200 rounds are far more than it needs to settle, since each round
      // shrinks the error.
      double x = 8;
      for (int i = 0; i < 200; ++i) x = -2 * std::log10(r / 3.71 + 2.51 * x / re);
      ASSERT_FALSE(FrictionFactor(static_cast<float>(re), r, lambda)) << r << " " << re;
      EXPECT_NEAR(lambda, 1 / (x * x), 2e-5) << r << " " << re;
    }
  }
}

// Re 0 would divide by zero. With a roughness of -0.01 the term r/3.71 is about -0.0027 and
// outweighs the small Reynolds term, so the logarithm would get a negative argument.
TEST(FrictionFactor, FaultsThatCannotBeComputed) {
  float lambda = 0;
  EXPECT_EQ(FrictionFactor(0, 0.002, lambda), fault::kDivisionByZero);
  EXPECT_EQ(FrictionFactor(1e5f, -0.01, lambda), fault::kInvalidArgument);  // a negative roughness
}

// A factor found again, or a fault, is the one the iteration gives, for every Reynolds number and
// roughness met before or in between; a fault leaves λ as it was.
TEST(FrictionFactors, GiveWhatTheIterationGivesEachTimeTheyAreAsked) {
  const struct {
    float reynolds;
    double roughness;
  } cases[] = {{1500, 0.002}, {2000, 0.002}, {2001, 0.002}, {1e5f, 0.002}, {1e5f, 0.0021},
               {1e5f + 8, 0.002}, {1e5f, 0.0}, {1e7f, 0.05},     {0, 0.002},       {1e5f, -0.01}};
  // One object serves all the cases, so its answers must depend on both values: 1e5 comes with
  // several roughnesses, and 0.002 with several Reynolds numbers.
  FrictionFactors factors;
  // The second round asks for pairs that were already asked for, faults included, and must get the
  // same answers.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.reynolds) + " " + std::to_string(c.roughness) + " round " + std::to_string(round));
      // Both start at -1, so on a fault the bit comparison below also proves that Find wrote
      // nothing.
      float expected = -1, found = -1;
      const std::optional<int> fault = FrictionFactor(c.reynolds, c.roughness, expected);
      EXPECT_EQ(factors.Find(c.reynolds, c.roughness, found), fault);
      EXPECT_EQ(std::bit_cast<uint32_t>(found), std::bit_cast<uint32_t>(expected));
    }
  }
}

// The hydraulics of a section worked through by hand (floats stored at every step as the
// records hold them): 1000 l/h in a 21.6 mm steel bore, water at 70 °C.
struct Worked {
  SectionRecord section;
  HydraulicInputs inputs;
  Worked() {
    section.WaterFlow = 1000;
    section.Length = 10;
    section.AnglePOP = 2;
    section.GateValve = 1;
    section.DiaTee = 1;
    section.OtherDrop_mm = 100;
    section.OtherDrop_m = 1;
    section.Auxi = 1;
    section.SomaDrop = 1200;
    // In mm, like the bore: the relative roughness is 0.045 / 21.6 = 0.0021.
    inputs.roughness = 0.045;
    inputs.kinematicViscosity = 0.42e-6f;
    inputs.density = 977.8f;
  }
  // The bore is passed twice, for the flow and for the choice of the loss coefficients. The
  // expectation inside makes a test fail here if the section is refused, before its results are
  // compared.
  SectionHydraulics Run(float diameter = 21.6f) {
    SectionHydraulics out;
    EXPECT_FALSE(CalcSectionHydraulics(section, 1, diameter, kSteelClass, diameter, inputs, out));
    return out;
  }
};

TEST(CalcSectionHydraulics, VelocityReynoldsFrictionAndDropOfAWorkedSection) {
  Worked w;
  SectionHydraulics out = w.Run();
  // 1000 l/h in 21.6 mm is 0.758 m/s, stored as 0.76, and the later steps go on from the rounded
  // value.
  EXPECT_FLOAT_EQ(out.Velocity, 0.76f);
  // 0.76 · 0.0216 / 0.42e-6 = 39085.7: the fraction is cut off, not rounded.
  EXPECT_EQ(out.Reynolds, 39085);
  EXPECT_FLOAT_EQ(out.Lamda, 0.027367569f);
  // λ / d · v² · density / 2g: 0.027367569 / 0.0216 · 0.5776 · 977.8 / 19.62 = 36.472 mm w.g. per
  // metre.
  EXPECT_FLOAT_EQ(out.FrictionRate, 36.472f);
  EXPECT_FLOAT_EQ(out.TotalDrop, 1988.79f);

  // An outlet's flow pressure (m w.g.) is not part of the section drop of an open system.
  w.inputs.openSystem = true;
  // The expected drop is the earlier 1988.79 less the unit's 1200, so the 1.5 must not be added in
  // either unit.
  w.section.SomaDrop = 1.5f;
  EXPECT_FLOAT_EQ(w.Run().TotalDrop, 788.79f);
}

TEST(CalcSectionHydraulics, SmoothPipeLaminarFlowAndAFrictionRateOfZero) {
  Worked smooth;
  smooth.inputs.roughness = 0;
  // An empty section has no fittings and no unit, which leaves only the friction of the 10 m.
  smooth.section = SectionRecord{};
  smooth.section.WaterFlow = 1000;
  smooth.section.Length = 10;
  SectionHydraulics out = smooth.Run();
  EXPECT_FLOAT_EQ(out.Lamda, 0.022086361f);
  // 29.434 mm w.g. per metre · 10 m · 1.1 = 323.77, where 1.1 is the section factor.
  EXPECT_FLOAT_EQ(out.TotalDrop, 323.77f);

  Worked viscous;  // 30 cSt: Re 108
  viscous.section = smooth.section;
  viscous.section.WaterFlow = 200;
  viscous.inputs.kinematicViscosity = 30e-6f;
  viscous.inputs.density = 1000;
  out = viscous.Run();
  EXPECT_EQ(out.Reynolds, 108);
  EXPECT_FLOAT_EQ(out.Lamda, 64.0f / 108);
  EXPECT_FLOAT_EQ(out.TotalDrop, 346.08f);

  // 0.01 m/s in a 500 mm bore loses less than 0.0005 mm w.g. per metre: the other drop then
  // counts as it is, with the section factor.
  Worked slow;
  slow.section = SectionRecord{};
  slow.section.WaterFlow = 7068.6f;
  slow.section.Length = 10;
  slow.section.OtherDrop_mm = 100;
  slow.section.SomaDrop = 50;
  slow.inputs.kinematicViscosity = 1e-6f;
  slow.inputs.density = 1000;
  out = slow.Run(500);
  // The rate is kept to three decimals, so about 0.0004 becomes an exact zero.
  EXPECT_EQ(out.FrictionRate, 0);
  // 100 · 1.1 + 50: the section factor applies to the other drop but not to the drop of the unit.
  EXPECT_FLOAT_EQ(out.TotalDrop, 160);
}

TEST(CalcSectionHydraulics, SectionsWithoutFlowVelocityOrBoreAreRefusedByNumber) {
  struct Case {
    float flow;
    float diameter;
    const char* text;
  };
  // A flow of 0.01 l/h is not zero, but its velocity rounds to 0.00 m/s and gets its own message.
  // The zero bore comes with a normal flow, so that only the bore can be the reason.
  for (Case c : {Case{0, 21.6f, "Το < Τμήμα Νο 7 > ΔΕΝ έχει Παροχή Υγρού"},
                 Case{0.01f, 21.6f, "Η Ταχύτητα του Υγρού στο < Τμήμα Νο 7 > είναι μηδενική"},
                 Case{1000, 0, "Ο Σωλήνας του < Τμήμα Νο 7 > έχει μηδενική Εσωτερική Διάμετρο"}}) {
    Worked w;
    w.section.WaterFlow = c.flow;
    SectionHydraulics out;
    auto stop = CalcSectionHydraulics(w.section, 7, c.diameter, kSteelClass, c.diameter, w.inputs, out);
    ASSERT_TRUE(stop) << c.text;
    // A refusal carries its own text and fault number 0; the number is for faults whose text
    // CalcErrorMessages looks up.
    EXPECT_EQ(stop->faultNumber, 0);
    EXPECT_NE(stop->refusal.find(c.text), std::string::npos) << stop->refusal;
  }
}

TEST(CalcErrorMessages, EachFaultNumberHasItsText) {
  struct Case {
    int number;
    const char* line;
  };
  // 11 and 17 share one general text, while 5 and 6 have their own.
  for (Case c : {Case{5, "... ΛΑΝΘΑΣΜΕΝΗ ΚΛΗΣΗ ΣΥΝΑΡΤΗΣΗΣ : Οι Υπολογισμοί τερματίζονται ...\r"},
                 Case{6, "... Μάλλον ΔΕΝ έχετε καταχωρήσει όλα τα Σώματα ...\r"},
                 Case{11, "... ΣΟΒΑΡΟ ΣΦΑΛΜΑ : Οι Υπολογισμοί τερματίζονται ...\r"},
                 Case{17, "... ΣΟΒΑΡΟ ΣΦΑΛΜΑ : Οι Υπολογισμοί τερματίζονται ...\r"}}) {
    ScriptedPresenter presenter;
    CalcErrorMessages(presenter, c.number);
    EXPECT_EQ(presenter.beeps, 2);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].title, "  ! !  ΠΡΟΣΟΧΗ : Διακοπή των Υπολογισμών ! ! ");
    EXPECT_EQ(presenter.shown[0].text, c.line);
    EXPECT_EQ(presenter.shown[0].style, box::kOkCritical);
  }
}

// A study sized from a small steel table of bores 16, 21.6, 27.2 and 35.9 mm.
struct Study : testing::StudyFixture {
  CalcWorkspace workspace;

  Study() {
    state.IsClosedSystem = true;
    state.MeanTemperature = 70;
    state.MeanVelocity = 0.8f;
    state.PipeTableNo = 1;
    // The order matters: sizing walks from the smallest bore up, and the tests below reach the
    // entries by index. The blanks in " DN20 " are there to see them trimmed in the results.
    workspace.pipes = {PipeSize("Χάλυβας", 1, "DN15", 16), PipeSize("Χάλυβας", 2, " DN20 ", 21.6f),
                       PipeSize("Χάλυβας", 3, "DN25", 27.2f), PipeSize("Χάλυβας", 4, "DN32", 35.9f)};
  }
  bool Size(const NetworkBuilder& net) {
    // The workspace gets a copy, so the network keeps the sections as built and can be compared
    // with them after the run.
    workspace.sections = net.sections();
    return SizeAndCalcSections(state, presenter, workspace);
  }
};

NetworkBuilder Loop(float flow) {
  NetworkBuilder net;
  net.Add("ANT", "1");
  net.Unit(net.Add("1", "ANT"), flow, 1200);
  // The network counts its sections from 1, the workspace vector from 0: net[1] here is
  // workspace.sections[0].
  net[1].WaterFlow = flow;
  return net;
}

TEST(SizeAndCalcSections, TakesTheFirstSizeThatKeepsTheDesignVelocityAndWritesTheResults) {
  Study s;
  NetworkBuilder net = Loop(1000);
  net[2].AnglePOP = 2;
  ASSERT_TRUE(s.Size(net));
  // 1000 l/h at 0.8 m/s needs 347 mm²: DN20 (366 mm²).
  for (const SectionRecord& r : s.workspace.sections) {
    EXPECT_EQ(r.NomiDiam, "DN20");
    EXPECT_FLOAT_EQ(r.InDiameter, 21.6f);
    // The table holds the bore area in mm², the section in m².
    EXPECT_FLOAT_EQ(r.Area, s.workspace.pipes[1].BoreArea / 1e6f);
    EXPECT_FLOAT_EQ(r.Velocity, 0.76f);
    EXPECT_EQ(r.INILAMDA, 1.0f);
  }
  EXPECT_GT(s.workspace.sections[1].TotalDrop, s.workspace.sections[0].TotalDrop + 1200);  // the unit's drop
  EXPECT_EQ(s.state.SizeLabels, (std::vector<std::string>{"DN20           ", "DN20           "}));
  EXPECT_EQ(s.state.MaterialClass, kSteelClass);
  // One past the last of the two sections, where the loop ended.
  EXPECT_EQ(s.state.CurrentSection, 3);
  EXPECT_TRUE(s.workspace.sectionsChanged);
  EXPECT_EQ(s.state.SizeStatistics.size(), 4u);
  // The statistics have one entry for each table size, used or not. Both 10 m sections took DN20,
  // so their lengths add up there.
  EXPECT_FLOAT_EQ(s.state.SizeStatistics[1].Length, 20);
  EXPECT_FLOAT_EQ(s.state.SizeStatistics[1].Corners, 2);
  EXPECT_FLOAT_EQ(s.state.SizeStatistics[0].Length, 0);
}

TEST(SizeAndCalcSections, AnEntryOfExactlyTheRequiredAreaIsTaken) {
  Study s;
  // 3600 l/h at 1 m/s needs 0.001 m² = 1000 mm².
  s.state.MeanVelocity = 1;
  // Only the areas are changed, not the bores, which shows that the choice goes by BoreArea.
  // 999.99 is just too small and 1000 just enough, so the comparison includes equality.
  s.workspace.pipes[1].BoreArea = 999.99f;
  s.workspace.pipes[2].BoreArea = 1000;
  s.workspace.pipes[3].BoreArea = 1200;
  ASSERT_TRUE(s.Size(Loop(3600)));
  EXPECT_EQ(s.workspace.sections[0].NomiDiam, "DN25");
}

TEST(SizeAndCalcSections, NoSizeLargeEnoughTakesTheLargestAndRaisesTheDesignVelocity) {
  Study s;
  s.state.MeanVelocity = 1;
  NetworkBuilder net;
  net.Add("ANT", "1");
  net.Unit(net.Add("1", "ANT"), 1500, 1000);
  net[1].WaterFlow = 7200;  // needs 2000 mm², the largest size has 1012
  net[2].WaterFlow = 1500;  // needs 417 mm² at 1 m/s (DN25), 211 at the raised velocity (DN20)
  // Sections are sized in order, and the velocity raised by the first already counts for the
  // second: 7200 l/h through 1012 mm² runs at about 1.98 m/s. Sizing them the other way round
  // would give the second DN25.
  ASSERT_TRUE(s.Size(net));
  const double largestArea = s.workspace.pipes[3].BoreArea / 1e6;
  EXPECT_EQ(s.workspace.sections[0].NomiDiam, "DN32");
  EXPECT_FLOAT_EQ(s.state.MeanVelocity, static_cast<float>(7200 / (3600 * 1000 * static_cast<float>(largestArea))));
  EXPECT_EQ(s.workspace.sections[1].NomiDiam, "DN20");

  // A run that stops on a later section leaves the design velocity as it was.
  Study stopped;
  stopped.state.MeanVelocity = 1;
  net.Add("1", "2");
  // The first section has raised the velocity by the time the added third one stops the run, so
  // the new value may reach the state only when the whole run succeeds.
  EXPECT_FALSE(stopped.Size(net));
  EXPECT_EQ(stopped.state.MeanVelocity, 1);
}

TEST(SizeAndCalcSections, StopsOnAFaultOrRefusalWithoutChangingTheSections) {
  struct Case {
    const char* what;
    std::function<void(Study&, NetworkBuilder&)> spoil;
    const char* text;
  };
  // The velocity of 4 m/s lowers the needed area to 69 mm², so that the first entry, whose bore is
  // zeroed, is the one chosen. The negative roughness is also set on the first entry, and it stops
  // the run although 1000 l/h takes DN20: the roughness of the run comes from the head of the
  // table.
  const Case cases[] = {
      {"no flow", [](Study&, NetworkBuilder& n) { n[2].WaterFlow = 0; }, "Το < Τμήμα Νο 2 > ΔΕΝ έχει Παροχή Υγρού"},
      {"zero bore", [](Study& s, NetworkBuilder&) { s.workspace.pipes[0].InnerDiam = 0; s.state.MeanVelocity = 4; },
       "Ο Σωλήνας του < Τμήμα Νο 1 > έχει μηδενική"},
      {"negative roughness", [](Study& s, NetworkBuilder&) { s.workspace.pipes[0].Roughness = -1; },
       "... ΛΑΝΘΑΣΜΕΝΗ ΚΛΗΣΗ ΣΥΝΑΡΤΗΣΗΣ"},
      {"unordered table", [](Study& s, NetworkBuilder&) { std::swap(s.workspace.pipes[1], s.workspace.pipes[2]); },
       "πρέπει να αρχίζει από τη μικρότερη διάσταση"},
  };
  for (const Case& c : cases) {
    Study s;
    NetworkBuilder net = Loop(1000);
    c.spoil(s, net);
    // Set beforehand so that the clearing of the answer can be seen.
    s.state.Answer = "YES";
    EXPECT_FALSE(s.Size(net)) << c.what;
    EXPECT_EQ(s.state.StatusCode, status::kCalcFault) << c.what;
    EXPECT_EQ(s.state.Answer, "") << c.what;
    EXPECT_EQ(s.workspace.sections, net.sections()) << c.what;
    EXPECT_FALSE(s.workspace.sectionsChanged) << c.what;
    ASSERT_EQ(s.presenter.shown.size(), 1u) << c.what;
    EXPECT_EQ(s.presenter.shown[0].title, kCalcStopTitle);
    EXPECT_NE(s.presenter.shown[0].text.find(c.text), std::string::npos) << c.what << ": " << s.presenter.shown[0].text;
  }
}

// The oil is given for 40 °C and the study runs at 70 °C. The fluid is settled before any section
// is sized, so not even the size statistics are started.
TEST(SizeAndCalcSections, AFluidThatDoesNotSuitTheTemperatureChangesNothing) {
  Study s;
  LiquidRecord oil;
  oil.FluidTemp = 40;
  oil.Viscosity = 20;
  oil.Density = 870;
  s.workspace.liquid = oil;
  s.state.LiquidName = "Λάδι";
  NetworkBuilder net = Loop(1000);
  EXPECT_FALSE(s.Size(net));
  EXPECT_EQ(s.state.StatusCode, status::kFluidMismatch);
  EXPECT_EQ(s.workspace.sections, net.sections());
  EXPECT_TRUE(s.state.SizeStatistics.empty());
}

// The flow whose velocity in the largest bore is exactly `velocity` as a float, found by
// stepping the flow one float at a time.
float FlowAtVelocity(float velocity, float diameter) {
  // Flow in l/h and bore in mm give m/s through the 3.6. The short value of pi matters: with more
  // digits the result could differ in the last bits and miss the exact limit.
  auto v = [&](float q) { return static_cast<float>(4.0 * q / (3.6 * 3.14159 * diameter * diameter)); };
  float q = static_cast<float>(velocity * 3.6 * 3.14159 * diameter * diameter / 4);
  while (v(q) < velocity) q = std::nextafter(q, 1e9f);
  while (v(q) > velocity) q = std::nextafter(q, 0.0f);
  // Near 3003 l/h one float step of flow moves the velocity by about 6.7e-8, slightly more than
  // one float step of velocity, so some velocities cannot be hit. This catches such a case before
  // the limit test relies on it.
  EXPECT_EQ(v(q), velocity);
  return q;
}

TEST(CheckPipeTableCapacity, TheLargestSizeMayRunThreePercentAboveTheDesignVelocity) {
  Study s;
  s.state.MeanVelocity = 0.8f;
  // 1.03 · 0.8 = 0.824 m/s, multiplied in double and then stored as a float.
  const float limit = static_cast<float>(1.03 * 0.8f);
  const float flow = FlowAtVelocity(limit, 35.9f);

  s.workspace.sections = Loop(flow).sections();
  EXPECT_TRUE(CheckPipeTableCapacity(s.state, s.presenter, s.workspace));  // equality passes
  EXPECT_TRUE(s.presenter.shown.empty());
  EXPECT_EQ(s.state.SectionCount, 2);

  // One float step more flow is already over the limit.
  s.workspace.sections[0].WaterFlow = std::nextafter(flow, 1e9f);
  EXPECT_FALSE(CheckPipeTableCapacity(s.state, s.presenter, s.workspace));
  EXPECT_EQ(s.presenter.Codes(), std::vector<int>{300});
  EXPECT_EQ(s.state.StatusCode, status::kRefused);
  EXPECT_EQ(s.state.Answer, "NO");

  // The pump flow, once known, is the total flow.
  s.state.PumpFlow = flow / 1000 / 2;
  EXPECT_TRUE(CheckPipeTableCapacity(s.state, s.presenter, s.workspace));
}

TEST(CheckPipeTableCapacity, RefusesATableThatDoesNotRunFromTheSmallestSize) {
  Study s;
  // A flow of 100 l/h is far below the capacity of any size here, so only the order of the table
  // can cause the refusal.
  s.workspace.sections = Loop(100).sections();
  std::swap(s.workspace.pipes[0], s.workspace.pipes[3]);
  EXPECT_FALSE(CheckPipeTableCapacity(s.state, s.presenter, s.workspace));
  EXPECT_EQ(s.state.StatusCode, status::kRefused);
  ASSERT_EQ(s.presenter.shown.size(), 1u);
  EXPECT_NE(s.presenter.shown[0].text.find("< 0001.ftb > πρέπει να αρχίζει από τη μικρότερη διάσταση"),
            std::string::npos);
  // After the swap the bores run 35.9, 21.6, 27.2, 16. The message names the first entry smaller
  // than the one before it, counted from 1.
  EXPECT_NE(s.presenter.shown[0].text.find("< DN20 > (εγγραφή 2)"), std::string::npos);
}

}  // namespace
}  // namespace flumen
