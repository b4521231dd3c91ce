// Tolerances through the face change: a face that came in with a tolerance far above what its
// edges and vertices need (as some models' files carry) does not hand it to the loops that the
// change re-trims round it, where it would make every vertex there reach across the body.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <lithocore/lx_testing_occt.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>

using namespace kwmtest;

namespace {

double LargestVertexTolerance(int body)
{
    TopoDS_Shape shape;
    EXPECT_EQ(LXT_mirror_of(body, &shape), 0);
    double largest = 0;
    for (TopExp_Explorer x(shape, TopAbs_VERTEX); x.More(); x.Next())
        largest = std::max(largest, BRep_Tool::Tolerance(TopoDS::Vertex(x.Current())));
    return largest;
}

} // namespace

TEST_F(ToolkitTest, FaceChangeKeepsAnOutsizedFaceToleranceToItsFace)
{
    // A block 40 x 40 x 10 with a slot [10, 30] x [18, 22] down to z = 7 in its top; the slot's
    // walls read with a tolerance of 2, their edges and vertices at the modelling tolerance.
    TopoDS_Shape block = BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(40, 40, 10).Shape(),
                                         BRepPrimAPI_MakeBox(gp_Pnt(10, 18, 7), gp_Pnt(30, 22, 11)).Shape())
                             .Shape();
    BRep_Builder builder;
    int walls = 0;
    for (TopExp_Explorer x(block, TopAbs_FACE); x.More(); x.Next()) {
        const TopoDS_Face &f = TopoDS::Face(x.Current());
        Bnd_Box box;
        BRepBndLib::Add(f, box);
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        if (z0 > 7 - 1e-3 && z0 < 7 + 1e-3 && z1 > 10 - 1e-3 && z1 < 10 + 1e-3 && x0 > 9 && x1 < 31) {
            builder.UpdateFace(f, 2.0);
            ++walls;
        }
    }
    ASSERT_EQ(walls, 4);
    int body = 0;
    ASSERT_EQ(LXT_body_from_shape(block, 0, &body), 0);
    const double volume = Volume(body);
    ASSERT_NEAR(volume, 16000 - 240, 1e-6);
    const int top = FaceNear(body, 20, 20, 10.5, LX_CLASS_plane);
    ASSERT_NE(top, 0);

    // The top up by 0.5: the walls grow up with it.
    ChangeCall call;
    call.Add(top, Transform(Translation(0, 0, 0.5)));
    ASSERT_EQ(call.Run(), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_NEAR(Volume(body), volume + (1600 - 80) * 0.5, 1e-6 * volume);
    ExpectPlane(top, 0, 0, 1, 10.5);
    EXPECT_LT(LargestVertexTolerance(body), 1e-5);
    LX_ENTITY_delete(1, &body);
}
