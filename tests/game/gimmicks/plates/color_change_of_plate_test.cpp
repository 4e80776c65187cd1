/*
 * Checks that a plate's tint moves from its own colour to the damage colour as hit points are
 * lost. The table test sets the hit points and calls ColorChange directly; the last test lets a
 * rock wear the plate down, so the recolouring has to happen without that call.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "game/gimmicks/plates/plate_fixture.h"
#include "gimmicks/plates/color_change_of_plate.h"
#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"

namespace pomki::test {
namespace {

struct ColorCase {
    const char* name;
    float maxHP;
    float hp;
    float blend;  // 0 the plate's own colour … 1 the damage colour
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.name;
}

class PlateColorTest : public PlateTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(PlateColorTest, TheTintFollowsTheHitPointsLeft) {
    const ColorCase& c = GetParam();
    Plate* plate = PlacePlate("PlateGlass", {0, 0});
    auto* tint = plate->GetComponent<ColorChangeOfPlate>();
    Renderer* rend = plate->GetComponent<Renderer>();
    const Color own = tint->_defaultColor;
    // If the two colours were equal, every blend would look right and the cases would prove
    // nothing.
    ASSERT_NE(own, tint->damageColor);
    EXPECT_EQ(own, rend->material()->GetColor("_Color")) << "taken from the material";
    plate->MaxHP = c.maxHP;
    plate->SetHP(c.hp);
    tint->ColorChange();
    Color shown = rend->material()->GetColor("_Color");
    Color want = Color::Lerp(own, tint->damageColor, c.blend);
    for (float channel : {shown.r, shown.g, shown.b, shown.a}) EXPECT_FALSE(std::isnan(channel));
    EXPECT_NEAR(shown.r, want.r, 1e-5f);
    EXPECT_NEAR(shown.g, want.g, 1e-5f);
    EXPECT_NEAR(shown.b, want.b, 1e-5f);
    EXPECT_NEAR(shown.a, want.a, 1e-5f);
    // Despite its name, _hpRatio holds the share lost: 4 of 8 left gives 0.5, and a full plate
    // gives 0.
    EXPECT_FLOAT_EQ(tint->_hpRatio, c.blend);
}

// The blend is limited to 1: -3 of 8 would otherwise give 1.375. A maximum of zero or less must
// bypass the division, as 0/0 is NaN and -5/-5 would make the plate look undamaged.
INSTANTIATE_TEST_SUITE_P(
    HitPoints, PlateColorTest,
    ::testing::Values(ColorCase{"Full", 8, 8, 0}, ColorCase{"Half", 8, 4, 0.5f},
                      ColorCase{"None", 8, 0, 1}, ColorCase{"BelowZero", 8, -3, 1},
                      // A plate without hit points to lose shows its damage at once.
                      ColorCase{"ZeroMaxHP", 0, 0, 1}, ColorCase{"NegativeMaxHP", -5, -5, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlateTest, ARockOnTheBoardDarkensIt) {
    Plate* plate = PlacePlate("PlateWood", {0, 0});
    auto* tint = plate->GetComponent<ColorChangeOfPlate>();
    Box("Rock", {0, 0.56f}, 3);
    Frames(60);
    EXPECT_GT(tint->_hpRatio, 0) << "the relay recolours it as it wears";
    EXPECT_FLOAT_EQ(tint->_hpRatio, 1 - plate->HP() / plate->MaxHP);
}

}  // namespace
}  // namespace pomki::test
