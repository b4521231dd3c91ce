// Neighbours tangent along a shared edge may be found meeting along its curve carried a little
// past one of its ends: there the curve has left one of the faces (its corner at the shared
// vertex turns away), and that is no contact of the two. A meeting carried past the end inside
// both faces still is.
#include "FaceChangeSupportTest.h"

#include "BodyOp.h"
#include "FaceChangeSharedCurveMeet.h"

#include <lithocore/lx_testing.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kwmtest;
using kwm::facechange::FaceChangeSharedCurveMeet;

// Bottom's round dragged across its axis as the solver moves it: the two planes it joins moved,
// thirteen rounds about them made again. The reading by keep fits every group; a round's cylinder
// and the torus beside it, tangent along their shared circle, then meet along that circle from
// the shared vertex 1e-4 on past it, where the cylinder's edge at the vertex turns off square
// (the circle leaves the cylinder's face) and the classifier still answers on. This was refused as
// a clash of neighbours. The boss stays where it was: carried on past the patches beside the
// rounds rolled on its cylinders, it went 0.39 off its axis at the first step and 0.79 at the
// second, the body grown 17% past what the rounds and patches give. The second step may be
// refused, with the body as before.
TEST_F(ToolkitTest, CorpusRoundDraggedAcrossItsAxisMeetsItsTorusOnlyAlongTheirCircle)
{
    FacesDrag drag;
    // (as the solver gives them)
    drag.solved = {{1, -1.2307010821909849e-15, -1.1231150102654451e-15, 0.38142331607192403, 1.2307010821909849e-15, 1,
                    -9.2915347770170924e-23, 7.1054273576010019e-14, 1.1231150102654451e-15, 9.2915346387952068e-23, 1,
                    -2.8796590289946999e-08},
                   {1, 1.9345423350227665e-17, 4.0401516558153696e-17, -2.5972695993914385e-08, -1.9345423350227672e-17, 1,
                    1.8087967258416394e-16, -0.16472636645875127, -4.040151655815369e-17, -1.8087967258416394e-16, 1,
                    -0.34401885157176437}};
    drag.moved = {{{-61.544915952, -199.671294987, -22.601844900}, {0.38142331607192403, 7.1054273576010019e-14, -2.8796590289946999e-08}},
                  {{-63.044916498, -207.867678403, -29.827823956}, {-2.5972695993914385e-08, -0.16472636645875127, -0.34401885157176437}}};
    drag.movedClass = LX_CLASS_plane;
    drag.rounds = {{{-61.252023215, -178.464186433, -28.986421941}, LX_CLASS_cyl},
                   {{-61.837810082, -187.799240306, -34.666993044}, LX_CLASS_cyl},
                   {{-63.044916823, -198.430164340, -34.139821547}, LX_CLASS_cyl},
                   {{-61.740812085, -198.411923825, -33.725288124}, LX_CLASS_torus},
                   {{-61.291454806, -204.169048675, -12.615422999}, LX_CLASS_cyl},
                   {{-61.308659773, -219.671296569, -14.163332677}, LX_CLASS_cyl},
                   {{-61.837808671, -220.878404369, -15.983762900}, LX_CLASS_cyl},
                   {{-61.252021914, -217.878402598, -11.753436364}, LX_CLASS_cyl},
                   {{-63.044915943, -219.632600173, -22.488435799}, LX_CLASS_cyl},
                   {{-61.974844790, -218.030033142, -21.613340258}, LX_CLASS_torus},
                   {{-61.328239913, -211.002842904, -10.109234299}, LX_CLASS_cyl},
                   {{-61.837809696, -207.741185780, -29.563653546}, LX_CLASS_cyl},
                   {{-61.252022748, -187.451540766, -22.792893354}, LX_CLASS_cyl},
                   {{-64.252023259, -207.741185780, -29.563653364}, LX_CLASS_cyl}};
    drag.curvePoints = 512;
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<double> steps{1};
#else
    const std::vector<double> steps{1, 2};
#endif
    std::vector<double> grown;
    std::vector<bool> made;
    double swept = 0;
    RunBottomDragKeepingItsBoss(drag, steps, &grown, &swept, &made);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(made[0]);
    // Both planes move out of the body, the rounds and patches about them with them: the body
    // grows by more than the planes sweep (by 3.5 times here) and less than five times, and at
    // the whole motion by twice as much within a hundredth.
    ASSERT_GT(swept, 0);
    for (size_t i = 0; i < grown.size() && made[i]; ++i) {
        EXPECT_GT(grown[i], steps[i] * swept) << grown[i] << " " << swept;
        EXPECT_LT(grown[i], 5 * steps[i] * swept) << grown[i] << " " << swept;
    }
    if (grown.size() == 2 && made[1]) {
        EXPECT_NEAR(grown[1], 2 * grown[0], 1e-2 * grown[1]) << grown[1] << " " << grown[0];
    }
}

namespace {

// Two faces on perpendicular planes sharing the edge from the origin to (1, 0, 0): the first in
// z = 0 along +y, the second in y = 0 along +z. Each is a unit square, or where `notched`, an L
// whose corner at (1, 0, 0) is reflex: the shared edge's line runs on past that vertex inside it.
struct SharedLine {
    TopoDS_Face a, b;
    TopoDS_Edge shared;
    TopoDS_Vertex end; // (1, 0, 0)
};

TopoDS_Face FaceOf(const TopoDS_Edge &shared, const TopoDS_Vertex &start, const TopoDS_Vertex &end,
                   const std::vector<gp_Pnt> &rest)
{
    // The loop runs from the origin to (1, 0, 0) along the shared edge, then through the rest.
    BRepBuilderAPI_MakeWire wire;
    wire.Add(shared);
    std::vector<TopoDS_Vertex> corners{end};
    for (const gp_Pnt &p : rest)
        corners.push_back(BRepBuilderAPI_MakeVertex(p).Vertex());
    corners.push_back(start);
    for (size_t i = 0; i + 1 < corners.size(); ++i)
        wire.Add(BRepBuilderAPI_MakeEdge(corners[i], corners[i + 1]).Edge());
    return BRepBuilderAPI_MakeFace(wire.Wire(), true).Face();
}

SharedLine MakeSharedLine(bool notchedA, bool notchedB)
{
    SharedLine s;
    const TopoDS_Vertex start = BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0)).Vertex();
    s.end = BRepBuilderAPI_MakeVertex(gp_Pnt(1, 0, 0)).Vertex();
    s.shared = BRepBuilderAPI_MakeEdge(start, s.end).Edge();
    auto corners = [](bool notched, bool inZ) {
        // (x, w): w along +y for the first face, along +z for the second.
        const std::vector<std::pair<double, double>> square{{1, 1}, {0, 1}};
        const std::vector<std::pair<double, double>> l{{1, -1}, {2, -1}, {2, 1}, {0, 1}};
        std::vector<gp_Pnt> out;
        for (const auto &[x, w] : notched ? l : square)
            out.push_back(inZ ? gp_Pnt(x, 0, w) : gp_Pnt(x, w, 0));
        return out;
    };
    s.a = FaceOf(s.shared, start, s.end, corners(notchedA, false));
    s.b = FaceOf(s.shared, start, s.end, corners(notchedB, true));
    return s;
}

} // namespace

// Points on the shared edge's line run 1e-4 on past its end: no contact where they leave either
// face, one where both faces' corners there are reflex and hold them. The pair check reads the
// faces the same way: the two notched faces meet along the line past the vertex.
TEST_F(ToolkitTest, FaceChangeMeetingPastASharedEdgesEndIsAContactOnlyInsideBothFaces)
{
    struct Case {
        std::string name;
        bool notchedA, notchedB;
    };
    const double tol = 1e-5;
    for (const Case &c : std::vector<Case>{{"both square", false, false},
                                           {"first square, second notched", false, true},
                                           {"first notched, second square", true, false},
                                           {"both notched", true, true}}) {
        SCOPED_TRACE(c.name);
        const SharedLine s = MakeSharedLine(c.notchedA, c.notchedB);
        for (const auto &[f, notched] : {std::make_pair(s.a, c.notchedA), std::make_pair(s.b, c.notchedB)}) {
            ASSERT_TRUE(BRepCheck_Analyzer(f).IsValid());
            GProp_GProps props;
            BRepGProp::SurfaceProperties(f, props);
            EXPECT_NEAR(props.Mass(), notched ? 3 : 1, 1e-12); // a unit square or an L of three
        }
        std::vector<gp_Pnt> past;
        for (int i = 0; i <= 8; ++i)
            past.emplace_back(1 + 1e-4 * i / 8, 0, 0);
        const bool inBoth = c.notchedA && c.notchedB;
        EXPECT_EQ(FaceChangeSharedCurveMeet::OnSharedEdges(past, s.a, s.b, {s.shared}, tol),
                  !inBoth);
        // Off the line, beside the vertex: a point before it is inside the first face either way,
        // one past it outside only the square.
        EXPECT_FALSE(FaceChangeSharedCurveMeet::OutsideCorner(s.a, s.end, gp_Pnt(1 - 1e-4, 1e-4, 0), tol));
        EXPECT_EQ(FaceChangeSharedCurveMeet::OutsideCorner(s.a, s.end, gp_Pnt(1 + 1e-4, 1e-4, 0), tol), !c.notchedA);
        // The pair check as the face change reads a neighbour pair.
        BRep_Builder builder;
        TopoDS_Compound two;
        builder.MakeCompound(two);
        builder.Add(two, s.a);
        builder.Add(two, s.b);
        std::vector<std::vector<gp_Pnt>> meetings;
        bool failed = true;
        const auto found = kwm::BodyOp::SelfInterferences(two, &meetings, false, &failed);
        EXPECT_FALSE(failed);
        bool contact = false;
        for (size_t k = 0; k < found.size(); ++k)
            if (found[k].first.ShapeType() == TopAbs_FACE && found[k].second.ShapeType() == TopAbs_FACE)
                contact = contact || !FaceChangeSharedCurveMeet::OnSharedEdges(meetings[k], s.a, s.b, {s.shared}, tol);
        EXPECT_EQ(contact, inBoth);
    }
}
