// A corner patch closing to a point: the rows of poles that meet there are found, so that the
// group reshape moves each as one and the point stays a point.
#include "FaceChangePatchPoles.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include <lithocore/lx_testing_occt.h>

#include <gtest/gtest.h>

#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <vector>

using namespace kwmtest;
using kwm::facechange::ClosedRows;

namespace {

Handle(Geom_BSplineSurface) SurfaceOf(int body, int face)
{
    return Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(TopoDS::Face(FaceShape(body, face))));
}

int Closed(const std::vector<char> &rows)
{
    return int(std::count(rows.begin(), rows.end(), 1));
}

} // namespace

// The corner patch where three rounds of a block meet (made by the kernel's blend, converted to
// a B-spline surface) closes to a point on one side: that row of poles is found, along either
// parameter, and no row of the rounds is; a row spread by more than asked is not closed.
TEST_F(ToolkitTest, FaceChangeClosedRowsAreTheSidesACornerPatchClosesTo)
{
    const int body = CornerBallBlock();
    ASSERT_NE(body, 0);
    ASSERT_TRUE(Valid(body));
    const std::vector<LX_TAG_t> patches = FacesOfClass(body, LX_CLASS_bsurf);
    ASSERT_EQ(patches.size(), 4u); // three rounds and the corner
    const int corner = FaceNear(body, 2, 2, 28, LX_CLASS_bsurf);
    constexpr double within = 1e-8;
    for (int f : patches) {
        const Handle(Geom_BSplineSurface) s = SurfaceOf(body, f);
        ASSERT_FALSE(s.IsNull());
        const std::vector<char> alongU = ClosedRows(s, true, within), alongV = ClosedRows(s, false, within);
        ASSERT_EQ(alongU.size(), size_t(s->NbVPoles()));
        ASSERT_EQ(alongV.size(), size_t(s->NbUPoles()));
        if (f != corner) {
            EXPECT_EQ(Closed(alongU) + Closed(alongV), 0) << "round " << f;
            continue;
        }
        // One side closed: the row at an end of its direction, its poles at the corner's point.
        ASSERT_EQ(Closed(alongU) + Closed(alongV), 1);
        const bool u = Closed(alongU) == 1;
        const std::vector<char> &rows = u ? alongU : alongV;
        const int row = int(std::find(rows.begin(), rows.end(), 1) - rows.begin()) + 1;
        EXPECT_TRUE(row == 1 || row == int(rows.size()));
        // The same patch with its parameters swapped: the row is found along the other one.
        Handle(Geom_BSplineSurface) swapped = Handle(Geom_BSplineSurface)::DownCast(s->Copy());
        swapped->ExchangeUV();
        EXPECT_EQ(Closed(ClosedRows(swapped, !u, within)), 1);
        EXPECT_EQ(Closed(ClosedRows(swapped, u, within)), 0);
        // One pole of the row moved off the point by more than asked: no longer closed.
        Handle(Geom_BSplineSurface) opened = Handle(Geom_BSplineSurface)::DownCast(s->Copy());
        const int i = u ? 2 : row, j = u ? row : 2;
        opened->SetPole(i, j, opened->Pole(i, j).Translated(gp_Vec(0, 0, 3 * within)));
        EXPECT_EQ(Closed(ClosedRows(opened, u, within)), 0);
    }
}
