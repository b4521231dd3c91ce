// A parameter curve made again on a closed surface may come out whole periods away from the one
// it replaces; the face change shifts it back, so that the loop of a re-trimmed cylinder or torus
// still closes in its parameters (before, a drag on a real part was refused as an invalid face for
// it). On the rounds, boss and base torus of real bodies: every edge of every cylinder and torus
// face put a period off in each closed direction, then shifted back.
#include "ToolkitFixtures.h"

#include "FaceChangeTools.h"

#include <lithocore/lx_testing_occt.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <GProp_GProps.hxx>
#include <BRepGProp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Vec2d.hxx>

#include <functional>
#include <string>

using namespace kwmtest;

TEST_F(ToolkitTest, ParameterCurvesMadeAgainKeepTheirPeriod)
{
    struct Row {
        std::string name;
        std::function<LX_TAG_t()> make;
    };
    const std::vector<Row> rows = {
        {"block rounded on all edges (cylinders, corner balls)", [] { return FilletedBlock(true); }},
        {"rounded outline (cylinders and tori in a chain)", [] { return RoundedBlock(); }},
        {"boss with its base round (a whole cylinder, a torus)", [] { return BlockWithFilletedBoss(); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const LX_TAG_t body = row.make();
        ASSERT_NE(body, 0);
        TopoDS_Shape mirror;
        ASSERT_EQ(LXT_mirror_of(body, &mirror), 0);
        const TopoDS_Shape shape = BRepBuilderAPI_Copy(mirror).Shape();
        GProp_GProps before;
        BRepGProp::VolumeProperties(shape, before, 1e-12);
        int shifted = 0;
        for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next()) {
            const TopoDS_Face &face = TopoDS::Face(x.Current());
            const Handle(Geom_Surface) s = BRep_Tool::Surface(face);
            if (!s->IsUPeriodic() && !s->IsVPeriodic())
                continue;
            for (TopExp_Explorer y(face, TopAbs_EDGE); y.More(); y.Next()) {
                const TopoDS_Edge &e = TopoDS::Edge(y.Current());
                if (BRep_Tool::Degenerated(e) || BRep_Tool::IsClosed(e, face))
                    continue;
                gp_Pnt2d was;
                ASSERT_TRUE(kwm::facechange::MidParameters(e, face, was));
                for (const gp_Vec2d &off : {gp_Vec2d(s->IsUPeriodic() ? s->UPeriod() : 0, 0),
                                            gp_Vec2d(0, s->IsVPeriodic() ? -s->VPeriod() : 0)}) {
                    if (off.Magnitude() == 0)
                        continue;
                    double a = 0, b = 0;
                    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, face, a, b);
                    BRep_Builder().UpdateEdge(e, Handle(Geom2d_Curve)::DownCast(pc->Translated(off)), face,
                                              BRep_Tool::Tolerance(e));
                    BRep_Builder().Range(e, face, a, b);
                    EXPECT_FALSE(BRepCheck_Analyzer(face).IsValid()) << "a period off, the loop is open";
                    kwm::facechange::KeepPeriod(e, face, was);
                    gp_Pnt2d now;
                    ASSERT_TRUE(kwm::facechange::MidParameters(e, face, now));
                    EXPECT_NEAR(now.Distance(was), 0, 1e-9);
                    EXPECT_TRUE(BRepCheck_Analyzer(face).IsValid());
                    ++shifted;
                }
            }
        }
        EXPECT_GT(shifted, 0);
        EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
        GProp_GProps after;
        BRepGProp::VolumeProperties(shape, after, 1e-12);
        EXPECT_NEAR(after.Mass(), before.Mass(), 1e-9 * before.Mass());
        LX_ENTITY_delete(1, &body);
    }
}
