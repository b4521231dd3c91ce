// Each face's share of its body's volume as the face change sums it loop by loop (lines and
// circles in closed form, other curves numerically) against the kernel's integration of the same
// face, on bodies whose planes hold full circles and arcs and whose cylinders are whole, halved
// or placed away from the origin; the shares add up to the body's volume.
#include "ToolkitFixtures.h"

#include "fixtures/Fixtures.h"

#include "FaceChangeTools.h"

#include <lithocore/lx_testing_occt.h>

#include <BRepGProp.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Trsf.hxx>

#include <functional>
#include <string>

using namespace kwmtest;
namespace fx = zem::fixtures;

namespace {

double Integrated(const TopoDS_Face &face)
{
    BRepGProp_Face bf(face);
    BRepGProp_Domain bd(face);
    return BRepGProp_Vinert(bf, bd, gp_Pnt(0, 0, 0), 1e-12).Mass();
}

} // namespace

TEST_F(ToolkitTest, LoopSharesMatchTheIntegratedVolumeOfEachFace)
{
    struct Row {
        std::string name;
        std::function<LX_TAG_t()> make;
        gp_Trsf placed = gp_Trsf(); // the mirror placed so (its faces then carry the placing)
    };
    gp_Trsf away;
    away.SetRotation(gp_Ax1(gp_Pnt(3, -7, 2), gp_Dir(1, 2, 3)), 0.7);
    away.SetTranslationPart(gp_Vec(120, -45, 80));
    const std::vector<Row> rows = {
        {"holed block (circles on planes, whole cylinders)", [] { return fx::BlockWithHoleGrid(3, 2); }},
        {"boss on a block", [] { return fx::BlockWithBoss(); }},
        {"slots (arcs on planes, half cylinders)", [] { return fx::BlockWithSlotRow(2); }},
        {"half-round bar with a hole (a cylinder's side lines)", [] { return fx::HalfRoundBarWithHole(); }},
        {"machined part", [] { return fx::MachinedPart(100); }},
        {"holed block turned and moved away from the origin", [] { return fx::BlockWithHoleGrid(2, 2); }, away},
        {"slots turned and moved away from the origin", [] { return fx::BlockWithSlotRow(1); }, away},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const LX_TAG_t body = row.make();
        TopoDS_Shape shape;
        ASSERT_EQ(LXT_mirror_of(body, &shape), 0);
        shape = shape.Moved(TopLoc_Location(row.placed));
        GProp_GProps props;
        BRepGProp::VolumeProperties(shape, props, 1e-12);
        const double volume = props.Mass();
        ASSERT_GT(volume, 0);
        double sum = 0;
        int loopwise = 0;
        for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next()) {
            const TopoDS_Face &face = TopoDS::Face(x.Current());
            const double share = kwm::facechange::VolumeShare(face);
            loopwise += kwm::facechange::LoopwiseShare(face);
            EXPECT_NEAR(share, Integrated(face), 1e-9 * volume);
            sum += share;
        }
        EXPECT_GT(loopwise, 0);
        EXPECT_NEAR(sum, volume, 1e-9 * volume);
        LX_ENTITY_delete(1, &body);
    }
}
