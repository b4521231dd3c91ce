// The clash check of the face change on the synthetic machined part: a pocket's floor meets its
// rounded corners, and the step's floor the part's rounded corners, only along the arcs they
// share, so moving the floor is no clash; a floor moved through the top is still refused. A bore
// stands apart from the counterbore round it: growing it is no clash, and grown past the wall it
// leaves the counterbore's floor no ring, which is refused.
#include "BodyOpSupport.h"
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace kwmtest;

namespace {

// The planes of the body at the height, largest last.
std::vector<int> PlanesAt(int body, double z)
{
    std::vector<std::pair<double, int>> found;
    for (int f : zem::fixtures::Faces(body)) {
        int surface = 0, cls = 0;
        LX_BOX_t box{};
        double area = 0;
        if (LX_FACE_ask_surf(f, &surface) == 0 && LX_ENTITY_ask_class(surface, &cls) == 0 &&
            cls == LX_CLASS_plane && LX_TOPOL_find_box(f, &box) == 0 && box.coord[2] > z - 1e-6 &&
            box.coord[5] < z + 1e-6 &&
            LX_TOPOL_eval_mass_props(1, &f, 1.0, nullptr, &area, nullptr, nullptr, nullptr, nullptr) == 0)
            found.emplace_back(area, f);
    }
    std::sort(found.begin(), found.end());
    std::vector<int> out;
    for (const auto &[a, f] : found)
        out.push_back(f);
    return out;
}

double Area(int face)
{
    double area = 0;
    LX_TOPOL_eval_mass_props(1, &face, 1.0, nullptr, &area, nullptr, nullptr, nullptr, nullptr);
    return area;
}

} // namespace

TEST_F(ToolkitTest, FaceChangeClashCheckPassesFloorsBorderedByUprightRounds)
{
    // Pocket floors and the step floor all lie in z = 12; the top in z = 16.
    const int part = zem::fixtures::MachinedPart(100);
    ASSERT_NE(part, 0);
    const std::vector<int> floors = PlanesAt(part, 12);
    ASSERT_GE(floors.size(), 2u);
    const int pocket = floors.front(), step = floors.back();
    const double volume = Volume(part);
    struct Case {
        const char *what;
        std::vector<int> faces;
        double dz;
        int code;
    } cases[] = {
        {"a pocket floor up", {pocket}, 0.5, 0},
        {"a pocket floor down", {pocket}, -0.5, 0},
        {"the step floor up", {step}, 0.5, 0},
        {"every floor up", floors, 1, 0},
        {"a pocket floor through the top", {pocket}, 5, KWM_ERROR_topology},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int start = Mark();
        const std::string before = zem::fixtures::Describe(part);
        double area = 0;
        for (int f : c.faces)
            area += Area(f);
        ChangeCall call;
        for (int f : c.faces)
            call.Add(f, Transform(Translation(0, 0, c.dz)));
        ASSERT_EQ(call.Run(), c.code);
        if (c.code != 0) {
            EXPECT_EQ(zem::fixtures::Describe(part), before);
        } else {
            EXPECT_TRUE(Valid(part));
            EXPECT_NEAR(Volume(part), volume + area * c.dz, 1e-6 * volume);
        }
        ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
    }
}

TEST_F(ToolkitTest, FaceChangeClashCheckOfABoreInsideItsCounterbore)
{
    const int part = zem::fixtures::MachinedPart(100);
    ASSERT_NE(part, 0);
    // The bores (radius 3) inside counterbores of radius 5.5, 5 deep from the top z = 16.
    int bore = 0;
    for (int f : zem::fixtures::Faces(part)) {
        LX_BOX_t box{};
        int surface = 0, cls = 0;
        if (LX_FACE_ask_surf(f, &surface) == 0 && LX_ENTITY_ask_class(surface, &cls) == 0 && cls == LX_CLASS_cyl &&
            LX_TOPOL_find_box(f, &box) == 0 && std::abs(box.coord[3] - box.coord[0] - 6) < 1e-6)
            bore = f;
    }
    ASSERT_NE(bore, 0);
    const double volume = Volume(part);
    struct Case {
        double offset; // along the bore's normal, into the hole
        int code;
    } cases[] = {{0.5, 0}, {-1, 0}, {-2.6, KWM_ERROR_invalid_result}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        const int start = Mark();
        const std::string before = zem::fixtures::Describe(part);
        ChangeCall call;
        call.Add(bore, Offset(c.offset));
        ASSERT_EQ(call.Run(), c.code);
        if (c.code != 0) {
            EXPECT_EQ(zem::fixtures::Describe(part), before);
        } else {
            EXPECT_TRUE(Valid(part));
            // The bore's radius 3 becomes 3 - offset over the 11 it runs.
            const double r = 3 - c.offset;
            EXPECT_NEAR(Volume(part), volume - M_PI * (r * r - 9) * 11, 1e-6 * volume);
        }
        ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
    }
}
