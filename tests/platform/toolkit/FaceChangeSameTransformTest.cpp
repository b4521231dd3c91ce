// Two transforms are one motion where their scales and matrices are equal entry by entry (a
// zero equals a negative zero) and their translations lie within 1e-14; else where every entry,
// scale taken in, lies within 1e-14 of the other's.
#include "FaceChangeGeometry.h"

#include <gtest/gtest.h>

#include <gp_Ax1.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <string>
#include <vector>

namespace {

gp_Trsf Translation(double x, double y, double z)
{
    gp_Trsf t;
    t.SetTranslation(gp_Vec(x, y, z));
    return t;
}

gp_Trsf Rotation(double angle)
{
    gp_Trsf t;
    t.SetRotation(gp_Ax1(gp_Pnt(1, 2, 3), gp_Dir(0, 0, 1)), angle);
    return t;
}

// The identity's matrix with the given zeros, moved by (x, y, z).
gp_Trsf Values(double zero, double x, double y, double z)
{
    gp_Trsf t;
    t.SetValues(1, zero, zero, x, zero, 1, zero, y, zero, zero, 1, z);
    return t;
}

gp_Trsf Scaled(double s)
{
    gp_Trsf t;
    t.SetScale(gp_Pnt(1, 0, 0), s);
    return t;
}

} // namespace

TEST(FaceChangeSameTransform, MatchesEntriesAndTranslationsWithinTheirTolerance)
{
    struct Case {
        std::string name;
        gp_Trsf a, b;
        bool same;
    };
    const std::vector<Case> cases = {
        {"identities", gp_Trsf(), gp_Trsf(), true},
        {"a translation and its copy", Translation(1, 2, 3), Translation(1, 2, 3), true},
        {"translations 5e-15 apart", Translation(1, 2, 3), Translation(1, 2, 3 + 5e-15), true},
        {"translations 5e-14 apart", Translation(1, 2, 3), Translation(1, 2, 3 + 5e-14), false},
        {"translations apart along x", Translation(1, 2, 3), Translation(1.5, 2, 3), false},
        {"a rotation and its copy", Rotation(0.3), Rotation(0.3), true},
        {"rotations 1e-10 apart", Rotation(0.3), Rotation(0.3 + 1e-10), false},
        {"zeros and negative zeros", Values(0.0, 1, 2, 3), Values(-0.0, 1, 2, 3), true},
        {"negative zeros, translations 5e-14 apart", Values(-0.0, 1, 2, 3), Values(0.0, 1, 2, 3 + 5e-14), false},
        {"a translation and the same values set whole", Translation(1, 2, 3), Values(0.0, 1, 2, 3), true},
        {"scales alike", Scaled(2), Scaled(2), true},
        {"scales 1e-12 apart", Scaled(2), Scaled(2 + 1e-12), false},
        {"scales an ulp apart", Scaled(2), Scaled(2 + 4e-16), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kwm::FaceChangeGeometry::SameTransform(c.a, c.b), c.same);
        EXPECT_EQ(kwm::FaceChangeGeometry::SameTransform(c.b, c.a), c.same);
        EXPECT_TRUE(kwm::FaceChangeGeometry::SameTransform(c.a, c.a));
    }
}
