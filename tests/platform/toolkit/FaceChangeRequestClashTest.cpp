// A face moved by its own transform through a face that no reading of the change touches: the
// refusal is that clash, where the reading of the walls beside free-form faces stops first at a
// tangency it cannot keep and the other reading (the cylinders followed as rounds) meets the clash.
// On Motor-c a tube 0.986 thick at its thinnest (outer halves of radius 5 about one axis, a bore
// of radius 4 about an axis 0.014 beside it) has an outer half moved across the axis by 1.49: it
// comes through the bore along two lines.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

using Point = std::array<double, 3>;

struct CrossingCase {
    const char *name;
    std::vector<Point> moved;   // the outer halves moved, by centre
    std::vector<Point> crossed; // the bore faces they come through, by centre
};

const Point kUpperHalf{-100, -4.99, -16.000315204}, kLowerHalf{-100, -4.99, -47.999687617};
const Point kUpperBore{-100.01, -4, -12.5001}, kLowerBore{-100.01, -4, -49.5};

const CrossingCase kCrossingCases[] = {
    {"UpperHalf", {kUpperHalf}, {kUpperBore}},
    {"LowerHalf", {kLowerHalf}, {kLowerBore}},
    {"BothHalves", {kUpperHalf, kLowerHalf}, {kUpperBore, kLowerBore}},
};

class RequestClash : public ToolkitTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(RequestClash, CorpusTubeHalfMovedThroughItsBoreIsRefusedAsThatClash)
{
    const CrossingCase &c = GetParam();
    auto faceAt = [](int body, const Point &p) {
        const int f = FaceNear(body, p[0], p[1], p[2], LX_CLASS_cyl);
        if (f == 0)
            return 0;
        const LX_VECTOR_t at = Centre(f);
        return std::hypot(at.coord[0] - p[0], at.coord[1] - p[1], at.coord[2] - p[2]) < 1e-3 ? f : 0;
    };
    int body = 0;
    for (int b : CorpusBodies("Motor-c"))
        if (body == 0 && faceAt(b, c.moved[0]) != 0)
            body = b;
    ASSERT_NE(body, 0);
    std::vector<int> moved, crossed;
    for (const Point &p : c.moved) {
        moved.push_back(faceAt(body, p));
        ASSERT_NEAR(CylinderOf(moved.back()).radius, 5, 1e-9);
    }
    for (const Point &p : c.crossed) {
        crossed.push_back(faceAt(body, p));
        ASSERT_NEAR(CylinderOf(crossed.back()).radius, 4, 1e-9);
    }
    const std::string before = zem::fixtures::Describe(body);
    const double volume = Volume(body);
    ChangeCall call;
    for (int f : moved)
        call.Add(f, Transform(Translation(0, 1.4865161460828471, 0)));
    ClearReport();
    EXPECT_EQ(call.Run(), KWM_ERROR_clash);
    const ReportRecord rec = LastReport();
    EXPECT_EQ(rec.cause, KWM_cause_clash_distant_c);
    for (int f : moved)
        EXPECT_NE(std::find(rec.a.begin(), rec.a.end(), f), rec.a.end()) << "moved face " << f << " not named";
    for (int f : crossed)
        EXPECT_NE(std::find(rec.a.begin(), rec.a.end(), f), rec.a.end()) << "bore face " << f << " not named";
    EXPECT_TRUE(Valid(body));
    EXPECT_EQ(zem::fixtures::Describe(body), before);
    EXPECT_DOUBLE_EQ(Volume(body), volume);
}

INSTANTIATE_TEST_SUITE_P(Motor, RequestClash, ::testing::ValuesIn(kCrossingCases),
                         [](const ::testing::TestParamInfo<CrossingCase> &i) { return std::string(i.param.name); });

} // namespace
