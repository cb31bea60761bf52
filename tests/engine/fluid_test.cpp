// Viscosity of water from its table, and the study fluid of a calculation.
#include <gtest/gtest.h>

#include "common/messages.h"
#include "engine/fluid.h"
#include "engine/workspace.h"

namespace flumen {
namespace {

// Checks that the viscosity of water comes exactly from its table at every 10 °C and linearly
// between, and that a temperature outside 0 to 100 °C is refused with the stored viscosity left
// alone. PrepareRunFluid then fills the density and viscosity of the study state from the
// workspace: water goes through the table and takes its density from the fluid record, while
// another fluid brings both values itself and is bound to the temperature they were given for.
TEST(WaterViscosity, TableValuesAtTheGridAndLinearBetween) {
  const float table[] = {1.79e-6f, 1.31e-6f, 1.01e-6f, 0.81e-6f, 0.66e-6f, 0.56e-6f,
                         0.48e-6f, 0.42e-6f, 0.37e-6f, 0.33e-6f, 0.29e-6f};
  for (int i = 0; i <= 10; ++i) {
    float v = 0;
    ASSERT_TRUE(WaterViscosityAt(10.0f * i, v));
    EXPECT_EQ(v, table[i]) << 10 * i << " °C";
  }
  struct Case {
    float temperature;
    double expected;
  };
  // 99.5 °C lies 0.95 of the way from 0.33 to 0.29, so 0.33 - 0.95 · 0.04 = 0.292; 0.5 °C gives
  // 1.79 - 0.05 · 0.48 = 1.766.
  for (Case c : {Case{25, 0.91e-6}, Case{85, (0.37e-6 + 0.33e-6) / 2}, Case{99.5f, 0.292e-6}, Case{0.5f, 1.766e-6}}) {
    float v = 0;
    ASSERT_TRUE(WaterViscosityAt(c.temperature, v));
    EXPECT_FLOAT_EQ(v, static_cast<float>(c.expected)) << c.temperature << " °C";
  }
}

TEST(WaterViscosity, OutsideTheTableIsRefused) {
  for (float t : {-0.5f, -10.0f, 100.5f, 120.0f}) {
    StudyState state;
    ScriptedPresenter presenter;
    // A value set beforehand, so that a refusal that still wrote a viscosity would show.
    state.KinematicViscosity = 1e-6f;
    EXPECT_FALSE(WaterViscosity(state, presenter, t)) << t;
    EXPECT_EQ(state.StatusCode, status::kFluidMismatch);
    EXPECT_EQ(presenter.Codes(), std::vector<int>{20});
    EXPECT_EQ(state.KinematicViscosity, 1e-6f);
  }
}

TEST(PrepareRunFluid, WaterUsesItsTableAndTheDensityOfTheFluidFile) {
  StudyState state;
  ScriptedPresenter presenter;
  CalcWorkspace w;
  ASSERT_TRUE(PrepareRunFluid(state, presenter, w, 40));
  EXPECT_EQ(state.FluidDensity, 1000);  // no fluid file
  EXPECT_EQ(state.KinematicViscosity, 0.66e-6f);

  LiquidRecord water;
  water.FluidName = kWaterName;
  water.Density = 977.8f;
  w.liquid = water;
  // Blanks around the name do not stop it from being water. The record sets neither viscosity nor
  // temperature, and 70 °C is still accepted because the table answers.
  state.LiquidName = " " + kWaterName + " ";
  ASSERT_TRUE(PrepareRunFluid(state, presenter, w, 70));
  EXPECT_EQ(state.FluidDensity, 977.8f);
  EXPECT_EQ(state.KinematicViscosity, 0.42e-6f);
  EXPECT_TRUE(presenter.shown.empty());
}

TEST(PrepareRunFluid, AnotherFluidMustBeGivenForTheCalculationTemperature) {
  StudyState state;
  ScriptedPresenter presenter;
  CalcWorkspace w;
  LiquidRecord glycol;
  glycol.FluidName = "Γλυκόλη 25%";
  glycol.FluidTemp = 60;
  glycol.Viscosity = 1.8f;  // cSt
  glycol.Density = 1020;
  w.liquid = glycol;
  state.LiquidName = glycol.FluidName;

  ASSERT_TRUE(PrepareRunFluid(state, presenter, w, 60));
  EXPECT_FLOAT_EQ(state.KinematicViscosity, 1.8e-6f);
  EXPECT_EQ(state.FluidDensity, 1020);

  // The temperatures are compared without tolerance: a difference of 0.001 °C is enough to refuse.
  EXPECT_FALSE(PrepareRunFluid(state, presenter, w, 60.001f));
  EXPECT_EQ(state.StatusCode, status::kFluidMismatch);
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0].title, "...!! ΠΡΟΣΟΧΗ !!...");
  EXPECT_EQ(presenter.shown[0].text,
            "... Η τιμή του Κινηματικού Ιξώδους που έχετε δώσει ...\r"
            "... είναι υπό Μέση θερμοκρασία Ρέοντος Μέσου ...\r"
            "... που ΔΕΝ ταυτίζεται με την επιλεγείσα Μέση Θερμοκρασία για τούς Υπολογισμούς !...\r \r"
            "                                 ...!! ΔΙΟΡΘΩΣΤΕ ΑΝΑΛΟΓΩΣ !!...\r");
}

}  // namespace
}  // namespace flumen
