// Whether a bond that was never solved holds, as a relation query asks it: symmetric cones, tori
// and ellipses, and tangent balls, cones, tori and ellipses, each against a near miss.
#include "FakeApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace solvertest;

namespace {

// Every row builds its model twice, each time in a new FakeApp: once exact and once with a single
// number spoiled. No re_evaluate runs before app.satisfied, so the answer has to come from the
// geometry as it was placed: 3 for the exact model, 1 for the near miss.
TEST(SolverSatisfied, SymmetricAndTangentKindsOfRelationQueries)
{
    const double s = std::sqrt(0.5);
    struct Row {
        const char* what;
        std::function<Bond*(FakeApp&, bool miss)> build;
    } rows[] = {
        {"cones mirrored in x = 0",
         [](FakeApp& a, bool miss) {
             // Mirroring in x = 0 flips the sign of x in both location and axis: (2, 1, 0) goes to
             // (-2, 1, 0) and (1, 0, 0) to (-1, 0, 0). The miss alters the half angle alone.
             Geo* m = a.plane({0, 0, 0}, {1, 0, 0});
             return a.bond(TESK_d_symmetric, {a.cone({2, 1, 0}, {1, 0, 0}, 1, 0.3),
                                              a.cone({-2, 1, 0}, {-1, 0, 0}, 1, miss ? 0.4 : 0.3), m});
         }},
        {"tori mirrored in x = 0",
         [](FakeApp& a, bool miss) {
             // The torus axis (0, 0, 1) lies in the mirror plane, so both tori share it unflipped.
             // Only the minor radius spoils the miss.
             Geo* m = a.plane({0, 0, 0}, {1, 0, 0});
             return a.bond(TESK_d_symmetric, {a.torus({3, 0, 0}, {0, 0, 1}, 2, 0.5),
                                              a.torus({-3, 0, 0}, {0, 0, 1}, 2, miss ? 0.6 : 0.5), m});
         }},
        {"ellipses mirrored in x = 0, major directions too",
         [s](FakeApp& a, bool miss) {
             // The image of the major direction (s, s, 0) is (-s, s, 0). The miss keeps it
             // unreflected while centres, normals and radii still match, so a check that ignores
             // the major direction would wrongly pass.
             Geo* m = a.plane({0, 0, 0}, {1, 0, 0});
             return a.bond(TESK_d_symmetric, {a.ellipse({3, 0, 0}, {0, 0, 1}, {s, s, 0}, 4, 2),
                                              a.ellipse({-3, 0, 0}, {0, 0, 1}, {miss ? s : -s, s, 0}, 4, 2), m});
         }},
        {"a ball in a cone of half angle pi / 6, its centre 2 from the apex",
         [](FakeApp& a, bool miss) {
             // Radius tan(pi / 6) at z = 1 puts the apex at the origin. The ball's centre is then
             // 2 * sin(pi / 6) = 1 from the cone, which is its radius.
             Geo* cone = a.cone({0, 0, 1}, {0, 0, 1}, std::tan(M_PI / 6), M_PI / 6);
             return a.bond(TESK_d_tangent, {a.sphere({0, 0, 2}, miss ? 1.1 : 1.0), cone});
         }},
        {"a torus round a right cone",
         [](FakeApp& a, bool miss) {
             // The cone is r = z, with its apex at the origin. The tube's centre, at r = 3 and z =
             // 1, lies (3 - 1) / sqrt(2) = sqrt(2) from it.
             Geo* cone = a.cone({0, 0, 1}, {0, 0, 1}, 1, M_PI / 4);
             return a.bond(TESK_d_tangent, {cone, a.torus({0, 0, 1}, {0, 0, 1}, 3, miss ? 1.5 : std::sqrt(2.0))});
         }},
        {"a ball on a torus's tube, on its axis",
         [](FakeApp& a, bool miss) {
             // The ball's centre is sqrt(3 * 3 + 4 * 4) = 5 from the tube's centre circle, and 5 =
             // 4 + 1. Radius 3.5 leaves a gap of 0.5.
             return a.bond(TESK_d_tangent, {a.sphere({0, 0, 4}, miss ? 3.5 : 4), a.torus({0, 0, 0}, {0, 0, 1}, 3, 1)});
         }},
        {"coaxial tori whose tubes touch",
         [](FakeApp& a, bool miss) {
             // In a half plane through the axis the tube centres are (3, 0) and (7, 3), 5 apart,
             // which is the sum 1 + 4.
             return a.bond(TESK_d_tangent, {a.torus({0, 0, 0}, {0, 0, 1}, 3, 1), a.torus({0, 0, 3}, {0, 0, 1}, 7, miss ? 3.5 : 4)});
         }},
        {"a circle touching an ellipse at its major vertex",
         [](FakeApp& a, bool miss) {
             Bond* b = a.bond(TESK_d_tangent, {a.circle({7, 0, 0}, {0, 0, 1}, miss ? 2.5 : 3),
                                               a.ellipse({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 4, 2)});
             // The help parameter belongs to the second operand, the ellipse: parameter 0 is its
             // major vertex (4, 0, 0), where the circle also ends, 7 - 3 = 4.
             b->nHelpParams[1] = 1;
             b->helpParams[1][0] = 0;
             return b;
         }},
        {"two ellipses touching end to end",
         [](FakeApp& a, bool miss) {
             Bond* b = a.bond(TESK_d_tangent, {a.ellipse({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 4, 2),
                                               a.ellipse({miss ? 8.5 : 8, 0, 0}, {0, 0, 1}, {1, 0, 0}, 4, 2)});
             // Both operands are ellipses, so each needs its own contact parameter: 0 gives 4 on
             // the first, pi gives 8 - 4 = 4 on the second.
             b->nHelpParams[0] = b->nHelpParams[1] = 1;
             b->helpParams[0][0] = 0;
             b->helpParams[1][0] = M_PI;
             return b;
         }},
    };
    for (const Row& row : rows) {
        for (bool miss : {false, true}) {
            FakeApp app;
            Bond* b = row.build(app, miss);
            EXPECT_EQ(app.satisfied(b), miss ? 1 : 3) << row.what << (miss ? " (missed)" : "");
        }
    }
}

}  // namespace
