/*
 * Checks how stage size and density give a form factor, and how densities fall into classes.
 */
#include "managers/SessionManager.h"

#include "managers/DPIProvider.h"
#include "support/Testing.h"

namespace tarvello {
namespace {

TEST(SessionManager, TheDiagonalDecidesTheFormFactorOnce)
{
    // Pixels alone do not decide: a diagonal of 1200 at density 240 is a phone, one of 1000 at 175
    // a tablet.
    const std::tuple<QSize, double, const char*> cases[] = {
        {{480, 800}, 120, "phone"}, {{400, 800}, 96, "phone"},   {{1280, 800}, 96, "tablet"},
        {{720, 960}, 240, "phone"}, {{600, 800}, 175, "tablet"},
    };
    for (const auto& [stage, density, formfactor] : cases) {
        SessionManager session;
        session.measure(stage, density);
        // The later resize turns the orientation but must leave the form factor.
        session.setStageSize({4000, 400});
        EXPECT_EQ(session.formfactor(), formfactor) << stage.width();
        EXPECT_EQ(session.orientation, "landscape");
    }
}

TEST(DPIProvider, MapsADensityToItsClass)
{
    EXPECT_THAT(each(std::vector{140, 141, 199, 200, 280, 281, 400, 401, 560, 561}, DPIProvider::runtimeDPI),
                ElementsAre(120, 160, 160, 240, 240, 320, 320, 480, 480, 640));
}

} // namespace
} // namespace tarvello
