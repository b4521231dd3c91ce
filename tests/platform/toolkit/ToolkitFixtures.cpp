/*
 * Builds small solids of known size with Open CASCADE, hands them to the kernel as body tags,
 * finds their faces again by where they lie, and labels some of them as plates, bends and joints.
 * A builder's shape goes through Import; a FacesOf function then sorts the body's faces by
 * SurfaceClass and the point Centre gives, and a Label function passes those tags to the KWM
 * calls. Builders, sorters and volume formulas repeat the same coordinates, so a size changed in
 * one must be changed in the others. A builder that fails returns tag 0, while the Label functions
 * report through EXPECT_EQ, which records a failure and carries on.
 */
#include "ToolkitFixtures.h"

#include "fixtures/Fixtures.h"

#include <kwm/kwm.h>

#include <algorithm>
#include <numbers>

#include <gtest/gtest.h>

#include <lithocore/lx_testing_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <gp_Ax3.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Shape.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <BRep_Builder.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <Geom2d_Line.hxx>
#include <BRepLib.hxx>
#include <BRepFeat_SplitShape.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <cmath>
#include <functional>

namespace kwmtest {

namespace {

// The block spans [0, 100] x [0, 60] x [0, 40] with one corner at the origin. The edge tests below
// compare midpoints with these planes, so the corner matters as much as the sizes.
const double kX = 100, kY = 60, kZ = 40;

// Any non-zero status becomes tag 0, which is how the builders say that there is no body.
LX_TAG_t Import(const TopoDS_Shape &shape)
{
    LX_TAG_t body = 0;
    return LXT_body_from_shape(shape, 0, &body) == 0 ? body : 0;
}

// The faces of the solid sewn again into one, those chosen made B-spline faces first; null when
// they make no solid.
TopoDS_Shape SewnWithBSplines(const TopoDS_Shape &shape, const std::function<bool(const TopoDS_Face &)> &convert)
{
    // A converted face comes back as a copy with its own edges, so it no longer shares topology
    // with its neighbours. Sewing joins edges that coincide within 1e-6 and makes one shell of the
    // faces again.
    BRepBuilderAPI_Sewing sew(1e-6);
    for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next()) {
        const TopoDS_Face &f = TopoDS::Face(x.Current());
        if (convert(f))
            sew.Add(BRepBuilderAPI_NurbsConvert(f, true).Shape());
        else
            sew.Add(f);
    }
    sew.Perform();
    // Only the first shell is used, so the faces given must close up into a single one.
    TopExp_Explorer shells(sew.SewedShape(), TopAbs_SHELL);
    if (!shells.More())
        return TopoDS_Shape();
    BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(shells.Current()));
    if (!solid.IsDone())
        return TopoDS_Shape();
    return solid.Solid();
}

// IsParallel accepts the opposite direction too, so it does not matter which way the edge runs.
bool IsLineAlong(const TopoDS_Edge &e, const gp_Dir &d)
{
    BRepAdaptor_Curve c(e);
    return c.GetType() == GeomAbs_Line && c.Line().Direction().IsParallel(d, 1e-9);
}

// Takes the middle of the parameter range. On a straight edge that is the midpoint in space, and
// the edge filters compare it with known planes and lines.
gp_Pnt Mid(const TopoDS_Edge &e)
{
    BRepAdaptor_Curve c(e);
    return c.Value(0.5 * (c.FirstParameter() + c.LastParameter()));
}

} // namespace

// Rounds the block at radius 5, on its twelve edges or just on the four along z. The explorer
// reaches an edge once from each face that holds it, so each is offered twice, with the same
// radius both times.
LX_TAG_t FilletedBlock(bool allEdges)
{
    try {
        TopoDS_Shape box = BRepPrimAPI_MakeBox(kX, kY, kZ).Shape();
        BRepFilletAPI_MakeFillet fillet(box);
        for (TopExp_Explorer x(box, TopAbs_EDGE); x.More(); x.Next()) {
            TopoDS_Edge e = TopoDS::Edge(x.Current());
            if (allEdges || IsLineAlong(e, gp::DZ()))
                fillet.Add(5, e);
        }
        // Shape() builds on demand and throws when the fillet cannot be made; the catch below
        // turns that into tag 0.
        return Import(fillet.Shape());
    } catch (...) {
        return 0;
    }
}

// Rounds in two stages, because the second needs the result of the first. With the vertical edges
// rounded at 5, the top outline becomes lines joined smoothly by arcs, and a fillet of radius 3
// can run round the whole of it.
LX_TAG_t RoundedBlock()
{
    try {
        TopoDS_Shape box = BRepPrimAPI_MakeBox(kX, kY, kZ).Shape();
        BRepFilletAPI_MakeFillet vertical(box);
        for (TopExp_Explorer x(box, TopAbs_EDGE); x.More(); x.Next())
            if (IsLineAlong(TopoDS::Edge(x.Current()), gp::DZ()))
                vertical.Add(5, TopoDS::Edge(x.Current()));
        TopoDS_Shape rounded = vertical.Shape();
        // The top outline is one tangent run: one edge of it rounds it all.
        BRepFilletAPI_MakeFillet top(rounded);
        for (TopExp_Explorer x(rounded, TopAbs_EDGE); x.More(); x.Next()) {
            TopoDS_Edge e = TopoDS::Edge(x.Current());
            // After the first stage the top edges along x run from x = 5 to x = 95 with their
            // midpoints at z = 40. The bottom ones have z = 0 and are passed over, and the search
            // stops at the first match, since the fillet follows the tangent run from there.
            if (IsLineAlong(e, gp::DX()) && std::abs(Mid(e).Z() - kZ) < 1e-9) {
                top.Add(3, e);
                break;
            }
        }
        return Import(top.Shape());
    } catch (...) {
        return 0;
    }
}

// Bevels the two top edges along x: the one at y = 0 by 4 and 4, the one at y = 60 by 3 across the
// top and 6 down the back. The unequal pair makes it matter which face the first distance belongs
// to, hence the map from edges to faces.
LX_TAG_t ChamferedBlock()
{
    try {
        TopoDS_Shape box = BRepPrimAPI_MakeBox(kX, kY, kZ).Shape();
        TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
        TopExp::MapShapesAndAncestors(box, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
        BRepFilletAPI_MakeChamfer chamfer(box);
        for (int i = 1; i <= edgeFaces.Extent(); ++i) {
            TopoDS_Edge e = TopoDS::Edge(edgeFaces.FindKey(i));
            gp_Pnt m = Mid(e);
            if (!IsLineAlong(e, gp::DX()) || std::abs(m.Z() - kZ) > 1e-9)
                continue;
            // The distances are measured on the top face first.
            TopoDS_Face top;
            for (const TopoDS_Shape &f : edgeFaces(i)) {
                Bnd_Box b;
                BRepBndLib::Add(f, b);
                double x0, y0, z0, x1, y1, z1;
                b.Get(x0, y0, z0, x1, y1, z1);
                // The top face is flat at z = 40, so both ends of its box lie there, while the
                // side face on the same edge reaches down to z = 0. The tolerance leaves room for
                // the small gap that bounding boxes carry.
                if (std::abs(z0 - kZ) < 1e-6 && std::abs(z1 - kZ) < 1e-6)
                    top = TopoDS::Face(f);
            }
            if (std::abs(m.Y()) < 1e-9)
                chamfer.Add(4, 4, e, top);
            else
                chamfer.Add(3, 6, e, top);
        }
        return Import(chamfer.Shape());
    } catch (...) {
        return 0;
    }
}

// The kernel's own testing call makes this body directly, so no shape passes through Import; a
// non-zero status still gives tag 0.
LX_TAG_t BlockWithHole()
{
    LX_TAG_t body = 0;
    return LXT_block_with_through_hole(kX, kY, kZ, 8, &body) == 0 ? body : 0;
}

// Stands a cylinder of radius 10 and height 10 on the middle of the top face and rounds the inside
// corner at its foot with radius 2.
LX_TAG_t BlockWithFilletedBoss()
{
    try {
        TopoDS_Shape box = BRepPrimAPI_MakeBox(kX, kY, kZ).Shape();
        TopoDS_Shape boss = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(kX / 2, kY / 2, kZ), gp::DZ()), 10, 10).Shape();
        TopoDS_Shape fused = BRepAlgoAPI_Fuse(box, boss).Shape();
        BRepFilletAPI_MakeFillet fillet(fused);
        for (TopExp_Explorer x(fused, TopAbs_EDGE); x.More(); x.Next()) {
            TopoDS_Edge e = TopoDS::Edge(x.Current());
            BRepAdaptor_Curve c(e);
            // The boss has a circle at its foot, z = 40, and another at its rim, z = 50. Testing
            // the height of the centre picks the foot alone.
            if (c.GetType() == GeomAbs_Circle && std::abs(c.Circle().Location().Z() - kZ) < 1e-9)
                fillet.Add(2, e);
        }
        return Import(fillet.Shape());
    } catch (...) {
        return 0;
    }
}

// Cuts a slot through the block along x, from a square end at x = 20 to a round end of radius 5
// about (60, 30).
LX_TAG_t BlockWithSlot()
{
    try {
        TopoDS_Shape box = BRepPrimAPI_MakeBox(kX, kY, kZ).Shape();
        // The tool runs from z = -1 to z = 41, one past the block on each side, so the cut has no
        // coinciding faces to resolve at top and bottom.
        TopoDS_Shape cut = BRepPrimAPI_MakeBox(gp_Pnt(20, 25, -1), gp_Pnt(60, 35, kZ + 1)).Shape();
        // The cylinder's seam faces into the slot, so the kept half is one face.
        gp_Ax2 axis(gp_Pnt(60, 30, -1), gp::DZ(), -gp::DX());
        // The radius 5 is half the slot's width of 10 (y from 25 to 35), so the round end leaves
        // the straight sides smoothly.
        TopoDS_Shape end = BRepPrimAPI_MakeCylinder(axis, 5, kZ + 2).Shape();
        TopoDS_Shape tool = BRepAlgoAPI_Fuse(cut, end).Shape();
        return Import(BRepAlgoAPI_Cut(box, tool).Shape());
    } catch (...) {
        return 0;
    }
}

LX_TAG_t BentPlate()
{
    try {
        // Two flanges fused into an L, its corner rounded inside (r 3) and outside (r 5).
        TopoDS_Shape flat = BRepPrimAPI_MakeBox(gp_Pnt(-5, 0, 0), gp_Pnt(50, 40, 2)).Shape();
        // Both flanges start at x = -5 and z = 0, so they overlap in the corner and each has a
        // thickness of 2.
        TopoDS_Shape upright = BRepPrimAPI_MakeBox(gp_Pnt(-5, 0, 0), gp_Pnt(-3, 40, 35)).Shape();
        // The fuse leaves coplanar faces split where the two boxes overlap. Merging them gives the
        // corner clean, whole edges for the filters below to find.
        ShapeUpgrade_UnifySameDomain unify(BRepAlgoAPI_Fuse(flat, upright).Shape(), true, true, false);
        unify.Build();
        TopoDS_Shape l = unify.Shape();
        BRepFilletAPI_MakeFillet fillet(l);
        for (TopExp_Explorer x(l, TopAbs_EDGE); x.More(); x.Next()) {
            TopoDS_Edge e = TopoDS::Edge(x.Current());
            if (!IsLineAlong(e, gp::DY()))
                continue;
            gp_Pnt m = Mid(e);
            // The outer corner edge, at x = -5 and z = 0. A radius of 5 puts the round's axis at x
            // = 0, z = 5.
            if (std::abs(m.X() + 5) < 1e-9 && std::abs(m.Z()) < 1e-9)
                fillet.Add(5, e);
            // The inner corner edge, at x = -3 and z = 2. A radius of 3 puts its axis at x = 0, z
            // = 5 as well, so the two rounds are concentric and the sheet stays 2 thick through
            // the bend.
            if (std::abs(m.X() + 3) < 1e-9 && std::abs(m.Z() - 2) < 1e-9)
                fillet.Add(3, e);
        }
        return Import(fillet.Shape());
    } catch (...) {
        return 0;
    }
}

namespace {

// The prism over z in [-10, 50] on the triangle (p, q, r) of the xy plane.
TopoDS_Shape TrianglePrism(gp_Pnt p, gp_Pnt q, gp_Pnt r)
{
    // The last argument closes the triangle. The base lies at the height of the points given:
    // callers pass z = -10, and 60 up from there reaches 50, well clear of sheet that lies between
    // 0 and 30.
    BRepBuilderAPI_MakePolygon polygon(p, q, r, true);
    TopoDS_Face face = BRepBuilderAPI_MakeFace(polygon.Wire(), true).Face();
    TopoDS_Shape prism = BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, 60)).Shape();
    return prism;
}

// A quarter annulus about the axis, inner radius 3 and outer 5, within the box.
TopoDS_Shape Bend(const gp_Ax2 &axis, double length, const gp_Pnt &lo, const gp_Pnt &hi)
{
    // The ring is made whole and the box keeps one quarter of it, so the box must reach exactly
    // from the axis to the outer radius on the side wanted. For an axis at y = 5, z = 5 the box y
    // and z in [0, 5] keeps the quarter between the base and the wall.
    TopoDS_Shape outer = BRepPrimAPI_MakeCylinder(axis, 5, length).Shape();
    TopoDS_Shape inner = BRepPrimAPI_MakeCylinder(axis, 3, length).Shape();
    TopoDS_Shape ring = BRepAlgoAPI_Cut(outer, inner).Shape();
    return BRepAlgoAPI_Common(ring, BRepPrimAPI_MakeBox(lo, hi).Shape()).Shape();
}

} // namespace

// Builds a base with two upright flanges, A along x against y = 0 and B along y against x = 0,
// with a slit between them at the corner. When sharp, the flanges meet the base at right angles;
// otherwise each goes over through a bend of inner radius 3 and outer radius 5.
LX_TAG_t BoxCorner(bool sharp)
{
    try {
        TopoDS_Shape base, a, b;
        if (sharp) {
            // Here the base begins at 2, the inner faces of the flanges. Both flanges begin at
            // -10, past the corner, so that the mitre cut below decides where they end.
            base = BRepPrimAPI_MakeBox(gp_Pnt(2, 2, 0), gp_Pnt(60, 40, 2)).Shape();
            a = BRepPrimAPI_MakeBox(gp_Pnt(-10, 0, 0), gp_Pnt(60, 2, 30)).Shape();
            b = BRepPrimAPI_MakeBox(gp_Pnt(0, -10, 0), gp_Pnt(2, 40, 30)).Shape();
        } else {
            // The base begins at 5, directly below the bend axes, where the bends come level:
            // their inner radius of 3 meets its top at z = 2 and the outer radius of 5 its bottom
            // at z = 0.
            base = BRepPrimAPI_MakeBox(gp_Pnt(5, 5, 0), gp_Pnt(60, 40, 2)).Shape();
            // A's bend covers z from 0 to 5 and the straight part goes on from 5 to 30; both run
            // from x = -10 to x = 60.
            a = BRepAlgoAPI_Fuse(
                    Bend(gp_Ax2(gp_Pnt(-10, 5, 5), gp::DX()), 70, gp_Pnt(-10, 0, 0), gp_Pnt(60, 5, 5)),
                    BRepPrimAPI_MakeBox(gp_Pnt(-10, 0, 5), gp_Pnt(60, 2, 30)).Shape())
                    .Shape();
            b = BRepAlgoAPI_Fuse(
                    Bend(gp_Ax2(gp_Pnt(5, -10, 5), gp::DY()), 50, gp_Pnt(0, -10, 0), gp_Pnt(5, 40, 5)),
                    BRepPrimAPI_MakeBox(gp_Pnt(0, -10, 5), gp_Pnt(2, 40, 30)).Shape())
                    .Shape();
        }
        // The mitre: A keeps x - y >= 1, B keeps y - x >= 1.
        a = BRepAlgoAPI_Common(a, TrianglePrism(gp_Pnt(-20, -21, -10), gp_Pnt(100, -21, -10),
                                                gp_Pnt(100, 99, -10)))
                .Shape();
        b = BRepAlgoAPI_Common(b, TrianglePrism(gp_Pnt(-21, -20, -10), gp_Pnt(99, 100, -10),
                                                gp_Pnt(-21, 100, -10)))
                .Shape();
        TopoDS_Shape all = BRepAlgoAPI_Fuse(BRepAlgoAPI_Fuse(base, a).Shape(), b).Shape();
        // Merging also joins the mitre faces of a bend and its upright, which lie in one plane, so
        // here each flange has a single mitre face. RimmedBoxCorner prevents just that.
        ShapeUpgrade_UnifySameDomain unify(all, true, true, false);
        unify.Build();
        return Import(unify.Shape());
    } catch (...) {
        return 0;
    }
}

// Names the faces of a BoxCorner body, sharp or bent, by position. Faces that fit no case, such as
// the ends at x = 60 and y = 40, are passed over.
BoxCornerFaces FacesOfBoxCorner(LX_TAG_t body)
{
    BoxCornerFaces out{};
    auto near = [](double v, double w) { return std::abs(v - w) < 1e-6; };
    for (LX_TAG_t f : zem::fixtures::Faces(body)) {
        LX_VECTOR_t c = Centre(f);
        double x = c.coord[0], y = c.coord[1], z = c.coord[2];
        // The slit lies between the planes x - y = 1 and y - x = 1, so A's own faces have x > y
        // and B's have x < y. The base faces are told by height, and this flag plays no part for
        // them.
        const bool onA = x > y;
        if (SurfaceClass(f) == LX_CLASS_cyl) {
            // The distance from the bend's axis is 3 on the inside and 5 on the outside, so 4
            // separates them cleanly.
            double r = onA ? std::hypot(y - 5, z - 5) : std::hypot(x - 5, z - 5);
            LX_TAG_t &slot = onA ? (r < 4 ? out.aBendInner : out.aBendOuter)
                                 : (r < 4 ? out.bBendInner : out.bBendOuter);
            slot = f;
        } else if (near(x - y, 1))
            out.aMitre = f;
        else if (near(y - x, 1))
            out.bMitre = f;
        else if (near(z, 2) && x > 2 && y > 2)
            out.baseTop = f;
        else if (near(z, 0) && x > 2 && y > 2)
            out.baseBottom = f;
        else if (near(z, 30))
            (onA ? out.aTop : out.bTop) = f;
        else if (onA && near(y, 2) && z > 2)
            out.aInner = f;
        else if (onA && near(y, 0))
            out.aOuter = f;
        else if (!onA && near(x, 2) && z > 2)
            out.bInner = f;
        else if (!onA && near(x, 0))
            out.bOuter = f;
    }
    return out;
}

// Builds the corner, finds its faces and labels the base and both flanges as plates, with each
// flange's top edge face as border. Plates come before joints, because a joint needs the tags of
// the two plates it links.
LabelledBoxCorner LabelBoxCorner(bool sharp)
{
    LabelledBoxCorner l;
    l.body = BoxCorner(sharp);
    l.f = FacesOfBoxCorner(l.body);
    EXPECT_EQ(KWM_FACE_make_plate(1, &l.f.baseTop, 1, &l.f.baseBottom, 0, nullptr, &l.base), 0);
    EXPECT_EQ(KWM_FACE_make_plate(1, &l.f.aInner, 1, &l.f.aOuter, 0, nullptr, &l.a), 0);
    EXPECT_EQ(KWM_PLATE_add_border_faces(l.a, 1, &l.f.aTop, nullptr), 0);
    EXPECT_EQ(KWM_FACE_make_plate(1, &l.f.bInner, 1, &l.f.bOuter, 0, nullptr, &l.b), 0);
    EXPECT_EQ(KWM_PLATE_add_border_faces(l.b, 1, &l.f.bTop, nullptr), 0);
    // The sharp corner has no cylindrical faces, so there is no bend to label and no joint to hang
    // on one.
    if (sharp)
        return l;
    // Makes one feature of the bend's inner and outer faces, then joins the base to the plate,
    // naming the inner face as the joint's face.
    auto bend = [&](int plate, int inner, int outer, int &feature, int &joint) {
        int bends[] = {inner, outer};
        KWM_TOPOL_make_feat_o_s fo{4, KWM_VERSION, 0, nullptr, nullptr, 0, KWM_feat_complex_c, 0, nullptr, nullptr};
        EXPECT_EQ(KWM_TOPOL_make_feat(2, bends, nullptr, 0, 0, &fo, &feature), 0);
        KWM_PLATE_make_joint_o_s jo{2, KWM_VERSION, 1, 3.0, 50481, KWM_axis_default_c};
        EXPECT_EQ(KWM_PLATE_make_joint(l.base, plate, inner, &jo, &joint), 0);
    };
    bend(l.a, l.f.aBendInner, l.f.aBendOuter, l.bendA, l.jointA);
    bend(l.b, l.f.bBendInner, l.f.bBendOuter, l.bendB, l.jointB);
    return l;
}

// Like the bent BoxCorner, but each flange turns inward again at the top. From the base it goes
// through a lower bend (z from 0 to 5), an upright (5 to 25), an upper bend (25 to 30) and a
// return lying level at z from 28 to 30 and reaching in to 15.
LX_TAG_t RimmedBoxCorner()
{
    try {
        const TopoDS_Shape prismA = TrianglePrism(gp_Pnt(-20, -21, -10), gp_Pnt(100, -21, -10), gp_Pnt(100, 99, -10));
        const TopoDS_Shape prismB = TrianglePrism(gp_Pnt(-21, -20, -10), gp_Pnt(99, 100, -10), gp_Pnt(-21, 100, -10));
        // Each part mitred alone, so that the fused mitre keeps an edge between two parts.
        const TopoDS_Shape parts[] = {
            BRepAlgoAPI_Common(Bend(gp_Ax2(gp_Pnt(-10, 5, 5), gp::DX()), 70, gp_Pnt(-10, 0, 0), gp_Pnt(60, 5, 5)), prismA).Shape(),
            BRepAlgoAPI_Common(BRepPrimAPI_MakeBox(gp_Pnt(-10, 0, 5), gp_Pnt(60, 2, 25)).Shape(), prismA).Shape(),
            BRepAlgoAPI_Common(Bend(gp_Ax2(gp_Pnt(-10, 5, 25), gp::DX()), 70, gp_Pnt(-10, 0, 25), gp_Pnt(60, 5, 30)), prismA).Shape(),
            BRepAlgoAPI_Common(BRepPrimAPI_MakeBox(gp_Pnt(-10, 5, 28), gp_Pnt(60, 15, 30)).Shape(), prismA).Shape(),
            BRepAlgoAPI_Common(Bend(gp_Ax2(gp_Pnt(5, -10, 5), gp::DY()), 50, gp_Pnt(0, -10, 0), gp_Pnt(5, 40, 5)), prismB).Shape(),
            BRepAlgoAPI_Common(BRepPrimAPI_MakeBox(gp_Pnt(0, -10, 5), gp_Pnt(2, 40, 25)).Shape(), prismB).Shape(),
            BRepAlgoAPI_Common(Bend(gp_Ax2(gp_Pnt(5, -10, 25), gp::DY()), 50, gp_Pnt(0, -10, 25), gp_Pnt(5, 40, 30)), prismB).Shape(),
            BRepAlgoAPI_Common(BRepPrimAPI_MakeBox(gp_Pnt(5, -10, 28), gp_Pnt(15, 40, 30)).Shape(), prismB).Shape(),
        };
        TopoDS_Shape all = BRepPrimAPI_MakeBox(gp_Pnt(5, 5, 0), gp_Pnt(60, 40, 2)).Shape();
        // The parts are fused one by one onto the base. They touch only along shared faces, so the
        // sheet has the same thickness of 2 all the way.
        for (const TopoDS_Shape &part : parts)
            all = BRepAlgoAPI_Fuse(all, part).Shape();
        ShapeUpgrade_UnifySameDomain unify(all, true, true, false);
        TopTools_MapOfShape keep;
        // Picks the straight edges whose midpoint lies on x - y = 1 or y - x = 1. For example, the
        // line across A's mitre at z = 5 runs from (1, 0) to (3, 2), and its midpoint (2, 1)
        // passes.
        for (TopExp_Explorer x(all, TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge e = TopoDS::Edge(x.Current());
            BRepAdaptor_Curve c(e);
            const gp_Pnt m = Mid(e);
            if (c.GetType() == GeomAbs_Line && std::abs(std::abs(m.X() - m.Y()) - 1) < 1e-9)
                keep.Add(e);
        }
        // The kept edges must be named before Build. Without them the mitre pieces of a flange,
        // which share one plane, would be merged into one face, and FacesOfRimmedBoxCorner could
        // not tell the upright's mitre from the return's.
        unify.KeepShapes(keep);
        unify.Build();
        return Import(unify.Shape());
    } catch (...) {
        return 0;
    }
}

// Names the faces of a RimmedBoxCorner body by position. The two flanges mirror each other, so
// measuring across the sheet lets one set of tests serve both.
RimmedBoxCornerFaces FacesOfRimmedBoxCorner(LX_TAG_t body)
{
    RimmedBoxCornerFaces out{};
    auto near = [](double v, double w) { return std::abs(v - w) < 1e-6; };
    for (LX_TAG_t f : zem::fixtures::Faces(body)) {
        LX_VECTOR_t c = Centre(f);
        double x = c.coord[0], y = c.coord[1], z = c.coord[2];
        const bool onA = x > y;
        // Across the flange: y on A, x on B.
        const double across = onA ? y : x;
        // The lower bend lies below z = 5 and the upper one above z = 25, so a split at 15 tells
        // them apart; their axes are at heights 5 and 25.
        if (SurfaceClass(f) == LX_CLASS_cyl) {
            const bool rim = z > 15;
            const double r = std::hypot(across - 5, z - (rim ? 25 : 5));
            // Indexed by flange (B, then A), by bend (lower, then upper) and by side (outer, then
            // inner). An inner face of A's upper bend has the indices 1, 1, 1 and so fills
            // aRimBendInner.
            LX_TAG_t *slots[2][2][2] = {{{&out.bBendOuter, &out.bBendInner}, {&out.bRimBendOuter, &out.bRimBendInner}},
                                        {{&out.aBendOuter, &out.aBendInner}, {&out.aRimBendOuter, &out.aRimBendInner}}};
            *slots[onA][rim][r < 4] = f;
        } else if (near(x - y, 1) || near(y - x, 1)) {
            // Of the four mitre pieces of a flange, only the upright's (z between 5 and 25) and
            // the return's (more than 5 across) have a slot. The pieces on the two bends meet
            // neither test and are dropped here on purpose, so that they do not reach the tests
            // below.
            if (z > 5 && z < 25)
                (onA ? out.aMitre : out.bMitre) = f;
            else if (across > 5)
                (onA ? out.aRimMitre : out.bRimMitre) = f;
        } else if (near(z, 2) && x > 2 && y > 2)
            out.baseTop = f;
        else if (near(z, 0) && x > 2 && y > 2)
            out.baseBottom = f;
        else if (near(z, 28))
            (onA ? out.aRimInner : out.bRimInner) = f;
        else if (near(z, 30))
            (onA ? out.aRimOuter : out.bRimOuter) = f;
        else if (near(across, 15))
            (onA ? out.aRimEnd : out.bRimEnd) = f;
        else if (near(across, 2) && z > 5 && z < 25)
            (onA ? out.aInner : out.bInner) = f;
        else if (near(across, 0) && z > 5 && z < 25)
            (onA ? out.aOuter : out.bOuter) = f;
    }
    return out;
}

// Labels five plates and four bends. The chain on each side goes from the base to the upright and
// from the upright to the return, so the upright's plate must exist before either bend is
// labelled.
LabelledRimmedBoxCorner LabelRimmedBoxCorner()
{
    LabelledRimmedBoxCorner l;
    l.body = RimmedBoxCorner();
    l.f = FacesOfRimmedBoxCorner(l.body);
    const RimmedBoxCornerFaces &f = l.f;
    auto plate = [](LX_TAG_t inner, LX_TAG_t outer, int border, int &tag) {
        EXPECT_EQ(KWM_FACE_make_plate(1, &inner, 1, &outer, 0, nullptr, &tag), 0);
        // Zero means that no border face is wanted, as for the base and the uprights here. The
        // same value is what a sorter leaves for a face it did not find, so in that case the
        // border is skipped without a failure.
        if (border != 0) {
            EXPECT_EQ(KWM_PLATE_add_border_faces(tag, 1, &border, nullptr), 0);
        }
    };
    plate(f.baseTop, f.baseBottom, 0, l.base);
    plate(f.aInner, f.aOuter, 0, l.a);
    plate(f.bInner, f.bOuter, 0, l.b);
    plate(f.aRimInner, f.aRimOuter, f.aRimEnd, l.aRim);
    plate(f.bRimInner, f.bRimOuter, f.bRimEnd, l.bRim);
    // The unders are the faces handed over with the feature besides its own two bend faces. The
    // list may be empty, and then its count goes in as 0.
    auto bend = [](int from, int to, int inner, int outer, std::vector<int> unders, int &feature, int &joint) {
        int bends[] = {inner, outer};
        KWM_TOPOL_make_feat_o_s fo{4, KWM_VERSION, static_cast<int>(unders.size()), unders.data(), nullptr, 0,
                                   KWM_feat_complex_c, 0, nullptr, nullptr};
        EXPECT_EQ(KWM_TOPOL_make_feat(2, bends, nullptr, 0, 0, &fo, &feature), 0);
        KWM_PLATE_make_joint_o_s jo{2, KWM_VERSION, 1, 3.0, 50481, KWM_axis_default_c};
        EXPECT_EQ(KWM_PLATE_make_joint(from, to, inner, &jo, &joint), 0);
    };
    bend(l.base, l.a, f.aBendInner, f.aBendOuter, {}, l.bendA, l.jointA);
    bend(l.base, l.b, f.bBendInner, f.bBendOuter, {}, l.bendB, l.jointB);
    // The upper bends join the return to the upright, not to the base, and bring along the mitre
    // faces on either side of the bend: the upright's and the return's.
    bend(l.a, l.aRim, f.aRimBendInner, f.aRimBendOuter, {f.aMitre, f.aRimMitre}, l.bendARim, l.jointARim);
    bend(l.b, l.bRim, f.bRimBendInner, f.bRimBendOuter, {f.bMitre, f.bRimMitre}, l.bendBRim, l.jointBRim);
    return l;
}

namespace {

// The tray's centre and the frames of its walls: wall k is wall 0 turned k quarter turns.
constexpr double kTrayCentre = 30;

// The point in wall k's frame (x along the wall, y across it from its outer layer).
gp_Pnt InWallFrame(int k, double x, double y, double z)
{
    // Undoes the turn that RimmedTray gave wall k, by k clockwise quarter turns about the centre
    // (30, 30). Take (60, 30) on wall 1: the offset (30, 0) becomes (0, -30), which gives (30, 0),
    // the middle of wall 0's outer side. Swapping coordinates avoids the rounding that sines and
    // cosines would bring.
    double dx = x - kTrayCentre, dy = y - kTrayCentre;
    for (int i = 0; i < k; ++i) {
        const double t = dx;
        dx = dy;
        dy = -t;
    }
    return gp_Pnt(kTrayCentre + dx, kTrayCentre + dy, z);
}

// Wall 0's return turned on about its upper bend's axis from a quarter turn to the turn.
gp_Trsf RimTurn(double rimTurn)
{
    // At a quarter turn the angle is zero and the return stays level. Beyond it the angle is
    // negative, which about the x axis swings the return's free end down towards the base.
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(gp_Pnt(0, 5, 25), gp::DX()), std::numbers::pi / 2 - rimTurn);
    return turn;
}

// Where wall 0's return is cut, laid flat before its turn past a quarter: square to its layers
// through the lines where its inner layer, once turned, meets the planes 1 off the diagonals,
// so that its ends go on from the upper bend's caps.
TopoDS_Shape ReturnPrism(double rimTurn)
{
    // A point of the flat inner layer (z = 28) at t past y = 5 lands at y = 5 + t c + 3 s once
    // turned. The mitre plane x = y + 1 then asks for x = 6 + 3 s + t c, which is a straight line
    // in the flat return; the other end mirrors it about x = 30.
    const double past = rimTurn - std::numbers::pi / 2, c = std::cos(past), s = std::sin(past);
    // The corners are those two lines taken at y = -20 (t = -25) and where they cross at x = 30.
    // At a quarter turn, with c = 1 and s = 0, they are (-19, -20), (79, -20) and (30, 29), the
    // same triangle that trims the walls. The division needs c above zero, so the turn must stay
    // short of a half turn.
    return TrianglePrism(gp_Pnt(6 + 3 * s - 25 * c, -20, -10), gp_Pnt(54 - 3 * s + 25 * c, -20, -10),
                         gp_Pnt(kTrayCentre, 5 + (24 - 3 * s) / c, -10));
}

// A bend of a wall cut as sheet metal is: its inner face (radius 3 about the axis along x
// through the origin, the angles u0 to u1 from -y) trimmed to the wall's prism, thickened 2
// along its normals, so that its caps run square to the bend faces from the inner face's
// ellipses.
TopoDS_Shape SheetBend(const gp_Pnt &origin, double u0, double u1, const TopoDS_Shape &prism)
{
    // With x as the axis and -y as the start, the angle u grows from -y towards -z. So 0 to a
    // quarter turn is the lower bend, from wall to base, and negative angles go from the wall up
    // over the top.
    Handle(Geom_CylindricalSurface) surface = new Geom_CylindricalSurface(gp_Ax3(origin, gp::DX(), -gp::DY()), 3);
    // The face is 80 long from the origin's x, so from x = -10 it reaches x = 70 and overruns the
    // wall at both ends. The prism then trims it to its slanting ends.
    const TopoDS_Shape trimmed =
        BRepAlgoAPI_Common(BRepBuilderAPI_MakeFace(surface, u0, u1, 0, 80, 1e-7).Face(), prism).Shape();
    TopExp_Explorer x(trimmed, TopAbs_FACE);
    if (!x.More())
        return TopoDS_Shape();
    BRepOffset_MakeOffset offset;
    // An offset of 2 from radius 3 gives the outer radius 5. The last argument asks for the solid
    // between the two faces rather than just the offset face.
    offset.Initialize(x.Current(), 2, 1e-7, BRepOffset_Skin, false, false, GeomAbs_Arc, true);
    offset.MakeOffsetShape();
    return offset.IsDone() ? offset.Shape() : TopoDS_Shape();
}

} // namespace

// Builds wall 0 from parts, then sets four turned copies round a square base. The turn is taken to
// be a quarter or more, since the upper bend is built for the full quarter whatever is asked. Any
// part that cannot be made gives tag 0.
LX_TAG_t RimmedTray(double rimTurn)
{
    try {
        // Wall 0 keeps y <= x - 1 and y <= 59 - x: 1 off the diagonals of its two corners.
        const TopoDS_Shape prism = TrianglePrism(gp_Pnt(-19, -20, -10), gp_Pnt(79, -20, -10), gp_Pnt(30, 29, -10));
        // Past a quarter turn the upper bend is made of its two halves, level above the axis.
        const bool halves = rimTurn > kQuarterTurn + 1e-9;
        // In order: lower bend, upright, upper bend, the upper bend's stretch past a quarter, and
        // the return. The upright is a plain box from x = 3 to 57, because the mitre line meets
        // its inner face (y = 2) at x = 3, and a sheet cut square keeps that length through its
        // thickness.
        const TopoDS_Shape parts[] = {
            SheetBend(gp_Pnt(-10, 5, 5), 0, std::numbers::pi / 2, prism),
            BRepPrimAPI_MakeBox(gp_Pnt(3, 0, 5), gp_Pnt(57, 2, 25)).Shape(),
            SheetBend(gp_Pnt(-10, 5, 25), -std::numbers::pi / 2, 0, prism),
            halves ? SheetBend(gp_Pnt(-10, 5, 25), -rimTurn, -std::numbers::pi / 2, prism) : TopoDS_Shape(),
            BRepBuilderAPI_Transform(
                BRepAlgoAPI_Common(BRepPrimAPI_MakeBox(gp_Pnt(-10, 5, 28), gp_Pnt(70, 15, 30)).Shape(),
                                   ReturnPrism(rimTurn))
                    .Shape(),
                RimTurn(rimTurn), true)
                .Shape(),
        };
        // Entry 3 is null by design when the turn is just a quarter; a null anywhere else means
        // that a bend could not be made.
        for (size_t i = 0; i < std::size(parts); ++i)
            if (parts[i].IsNull() && (i != 3 || halves))
                return 0;
        TopoDS_Shape all = BRepPrimAPI_MakeBox(gp_Pnt(5, 5, 0), gp_Pnt(55, 55, 2)).Shape();
        // Wall k is turned counter-clockwise by k quarter turns about the tray's centre, which is
        // the turn that InWallFrame takes back. The two must go on agreeing.
        for (int k = 0; k < 4; ++k) {
            gp_Trsf turn;
            turn.SetRotation(gp_Ax1(gp_Pnt(kTrayCentre, kTrayCentre, 0), gp::DZ()), k * std::numbers::pi / 2);
            for (const TopoDS_Shape &part : parts)
                if (!part.IsNull())
                    all = BRepAlgoAPI_Fuse(all, BRepBuilderAPI_Transform(part, turn, true).Shape()).Shape();
        }
        // The edges between parts on a mitre stay, so that each part's mitre is its own face.
        auto onMitre = [](const gp_Pnt &m) {
            // The first test covers the planes beside the diagonal x = y, the second those beside
            // x + y = 60, so between them the four corners are served.
            return std::abs(std::abs(m.X() - m.Y()) - 1) < 1e-9 ||
                   std::abs(std::abs(m.X() + m.Y() - 2 * kTrayCentre) - 1) < 1e-9;
        };
        // The lines across the sheet where an upper bend's halves meet part its caps.
        auto levelAcross = [](const gp_Pnt &m) {
            // Each midpoint is tried in the four wall frames, so that the test can be written once
            // for wall 0. The line sought lies straight above the bend axis (y = 5), between the
            // inner layer at z = 28 and the outer one at z = 30.
            for (int k = 0; k < 4; ++k) {
                const gp_Pnt p = InWallFrame(k, m.X(), m.Y(), m.Z());
                if (std::abs(p.Y() - 5) < 1e-6 && p.Z() > 27 && p.Z() < 31 && p.X() > 0 && p.X() < 60)
                    return true;
            }
            return false;
        };
        ShapeUpgrade_UnifySameDomain unify(all, true, true, false);
        TopTools_MapOfShape keep;
        for (TopExp_Explorer x(all, TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge e = TopoDS::Edge(x.Current());
            BRepAdaptor_Curve c(e);
            // Lines across the caps are kept only when there are two halves, and only vertical
            // ones, so the cap of each half stays a face of its own while the cylinders on either
            // side may still merge.
            if (c.GetType() == GeomAbs_Line &&
                (onMitre(Mid(e)) ||
                 (halves && c.Line().Direction().IsParallel(gp::DZ(), 1e-9) && levelAcross(Mid(e)))))
                keep.Add(e);
        }
        unify.KeepShapes(keep);
        unify.Build();
        // Read back as a file brings it, so that the thickened bends' approximated edges come
        // as the ellipses they are.
        return zem::fixtures::ReadBackFromStep(Import(unify.Shape()));
    } catch (...) {
        return 0;
    }
}

// Names the faces of a RimmedTray body. The base faces are taken first; any other face is carried
// into the frame of the wall it belongs to, so that one set of tests serves the four walls. The
// turn must be the one the body was built with, since the return's faces are found by turning them
// back.
RimmedTrayFaces FacesOfRimmedTray(LX_TAG_t body, double rimTurn)
{
    const gp_Trsf unturn = RimTurn(rimTurn).Inverted();
    const double cosPast = std::cos(rimTurn - std::numbers::pi / 2), sinPast = std::sin(rimTurn - std::numbers::pi / 2);
    RimmedTrayFaces out{};
    auto near = [](double v, double w) { return std::abs(v - w) < 1e-6; };
    for (LX_TAG_t f : zem::fixtures::Faces(body)) {
        const LX_VECTOR_t c = Centre(f);
        // The height alone would not do: the limits from 5 to 55 in x and y hold the match to the
        // base's own square.
        if ((near(c.coord[2], 2) || near(c.coord[2], 0)) && c.coord[0] > 5 - 1e-6 && c.coord[0] < 55 + 1e-6 &&
            c.coord[1] > 5 - 1e-6 && c.coord[1] < 55 + 1e-6) {
            (near(c.coord[2], 2) ? out.baseTop : out.baseBottom) = f;
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            const gp_Pnt p = InWallFrame(k, c.coord[0], c.coord[1], c.coord[2]);
            const double x = p.X(), y = p.Y(), z = p.Z();
            // (The diagonal, not the mitre: a cap past a quarter turn leans over its mitre.)
            if (y > x || y > 2 * kTrayCentre - x)
                continue;
            RimmedTrayWallFaces &w = out.wall[k];
            // Side 0 is the end of the wall with the smaller x in its own frame, side 1 the end
            // with the larger.
            const int side = x < kTrayCentre ? 0 : 1;
            // Cylinders are the bend faces proper, while the caps at the bends' ends come as
            // B-spline surfaces. A cap above z = 15 with y > 5 lies past the bend axis, so it
            // belongs to the stretch beyond a quarter turn.
            if (SurfaceClass(f) == LX_CLASS_cyl) {
                const bool rim = z > 15;
                const bool inner = std::hypot(y - 5, z - (rim ? 25 : 5)) < 4;
                (rim ? (inner ? w.rimBendInner : w.rimBendOuter) : (inner ? w.bendInner : w.bendOuter)) = f;
            } else if (SurfaceClass(f) == LX_CLASS_bsurf) {
                (z <= 15 ? w.bendCap : y > 5 ? w.rimBendCapBeyond : w.rimBendCap)[side] = f;
            } else if ((near(x, 3) || near(x, 2 * kTrayCentre - 3)) && z > 5 && z < 25) {
                w.mitre[side] = f;
            } else if (const gp_Pnt q = p.Transformed(unturn);
                       near(q.X() - cosPast * (q.Y() - 5), 6 + 3 * sinPast) ||
                       near(q.X() + cosPast * (q.Y() - 5), 54 - 3 * sinPast)) {
                // The centre is turned back to where the return lay flat and tested against the
                // two slanting lines of ReturnPrism. At a quarter turn these read x = y + 1 and x
                // = 59 - y. The point q stays in scope for the branches below, which look for the
                // return's layers at 28 and 30 and its end at y = 15.
                w.rimMitre[side] = f;
            } else if (q.Y() > 5 - 1e-6 && near(q.Z(), 28))
                w.rimInner = f;
            else if (q.Y() > 5 - 1e-6 && near(q.Z(), 30))
                w.rimOuter = f;
            else if (near(q.Y(), 15) && q.Z() > 28 - 1e-6)
                w.rimEnd = f;
            else if (near(y, 2) && z > 5 && z < 25)
                w.inner = f;
            else if (near(y, 0) && z > 5 && z < 25)
                w.outer = f;
            // A face belongs to one wall, so the first frame that accepts it ends the search,
            // whether or not a slot was found.
            break;
        }
    }
    return out;
}

// Labels nine plates (the base, four walls and four returns) and eight bends. The turn is handed
// to both builder and sorter, so the two work from the same geometry.
LabelledRimmedTray LabelRimmedTray(double rimTurn)
{
    LabelledRimmedTray l;
    l.body = RimmedTray(rimTurn);
    l.f = FacesOfRimmedTray(l.body, rimTurn);
    auto plate = [](LX_TAG_t inner, LX_TAG_t outer, int border, int &tag) {
        EXPECT_EQ(KWM_FACE_make_plate(1, &inner, 1, &outer, 0, nullptr, &tag), 0);
        if (border != 0) {
            EXPECT_EQ(KWM_PLATE_add_border_faces(tag, 1, &border, nullptr), 0);
        }
    };
    auto bend = [](int from, int to, std::vector<int> faces, std::vector<int> unders, int &feature, int &joint) {
        KWM_TOPOL_make_feat_o_s fo{4, KWM_VERSION, static_cast<int>(unders.size()), unders.data(), nullptr, 0,
                                   KWM_feat_complex_c, 0, nullptr, nullptr};
        EXPECT_EQ(KWM_TOPOL_make_feat(static_cast<int>(faces.size()), faces.data(), nullptr, 0, 0, &fo, &feature), 0);
        KWM_PLATE_make_joint_o_s jo{2, KWM_VERSION, 1, 3.0, 50481, KWM_axis_default_c};
        // The joint hangs on the first face of the list, so callers must put the bend's inner face
        // first.
        EXPECT_EQ(KWM_PLATE_make_joint(from, to, faces.front(), &jo, &joint), 0);
    };
    plate(l.f.baseTop, l.f.baseBottom, 0, l.base);
    for (int k = 0; k < 4; ++k) {
        const RimmedTrayWallFaces &w = l.f.wall[k];
        plate(w.inner, w.outer, 0, l.wall[k]);
        plate(w.rimInner, w.rimOuter, w.rimEnd, l.rim[k]);
        // The mitres bound their plates, so that a moved plate takes them along.
        int uprightMitres[] = {w.mitre[0], w.mitre[1]}, rimMitres[] = {w.rimMitre[0], w.rimMitre[1]};
        // The uprights and returns each get their two end faces as borders; the return's free end
        // was already added when its plate was made.
        EXPECT_EQ(KWM_PLATE_add_border_faces(l.wall[k], 2, uprightMitres, nullptr), 0);
        EXPECT_EQ(KWM_PLATE_add_border_faces(l.rim[k], 2, rimMitres, nullptr), 0);
        bend(l.base, l.wall[k], {w.bendInner, w.bendOuter, w.bendCap[0], w.bendCap[1]}, {}, l.bend[k], l.joint[k]);
        std::vector<int> rimBend = {w.rimBendInner, w.rimBendOuter, w.rimBendCap[0], w.rimBendCap[1]};
        // The caps past a quarter turn exist only when the upper bend has its second half.
        // Otherwise their slots are zero and must not be handed on as faces.
        for (LX_TAG_t beyond : w.rimBendCapBeyond)
            if (beyond != 0)
                rimBend.push_back(beyond);
        bend(l.wall[k], l.rim[k], rimBend, {w.mitre[0], w.rimMitre[0], w.mitre[1], w.rimMitre[1]}, l.rimBend[k],
             l.rimJoint[k]);
    }
    return l;
}

// Adds up the base, the four walls and their bends from the sizes RimmedTray uses. At a quarter
// turn a bend holds about 651.2, an upright 2160 and a return 760, so the whole comes to about
// 21889.5.
double RimmedTrayVolume(double rimTurn)
{
    // An upright 54 long between its square ends; a return's line at s along it from the bend
    // 48 - 6 sin p - 2 s cos p long between its ends (p its turn past a quarter; 38 at its
    // middle before); a bend's radial segment at angle u from the upright keeps the length
    // 58 - 2 (5 - 3 cos u) of its inner face.
    auto bend = [](double turn) { return (25.0 - 9.0) / 2 * (48.0 * turn + 6.0 * std::sin(turn)); };
    const double past = rimTurn - std::numbers::pi / 2;
    // The return is 2 thick, and the bracket is its length summed over a depth of 10. With no turn
    // past a quarter it gives 10 * 48 - 100 = 380, which is the middle length of 38 times 10.
    const double rim = 2 * (10 * (48 - 6 * std::sin(past)) - 100 * std::cos(past));
    // The 40 is the upright's cross-section, 2 thick by 20 high between the two bends.
    const double wall = bend(std::numbers::pi / 2) + bend(rimTurn) + 40.0 * 54.0 + rim;
    return 50.0 * 50.0 * 2.0 + 4 * wall;
}

// The plain block with its six planes made B-spline surfaces, so it has the shape of a box but no
// plane for a surface class test to find.
LX_TAG_t NurbsBlock()
{
    try {
        BRepBuilderAPI_NurbsConvert convert(BRepPrimAPI_MakeBox(100, 60, 40).Shape(), true);
        return Import(convert.Shape());
    } catch (...) {
        return 0;
    }
}

// Fuses two halves that touch at x = 50 and leaves them unmerged, so the four long sides each stay
// two faces, split at the middle. Each piece then becomes a B-spline face of its own.
LX_TAG_t SplitNurbsBlock()
{
    try {
        BRepAlgoAPI_Fuse fuse(BRepPrimAPI_MakeBox(50, 60, 40).Shape(),
                              BRepPrimAPI_MakeBox(gp_Pnt(50, 0, 0), 50, 60, 40).Shape());
        if (!fuse.IsDone())
            return 0;
        BRepBuilderAPI_NurbsConvert convert(fuse.Shape(), true);
        return Import(convert.Shape());
    } catch (...) {
        return 0;
    }
}

namespace {

// The sewn solid mended and taken into the kernel; 0 when there is none.
LX_TAG_t ImportFixed(const TopoDS_Shape &solid)
{
    // A null shape is how SewnWithBSplines says that the faces closed up into no solid.
    if (solid.IsNull())
        return 0;
    ShapeFix_Shape fix(solid);
    fix.Perform();
    return Import(fix.Shape());
}

// Rounds the top front edge (y = 0, z = 30) of a 60 x 40 x 30 block at radius 5 and makes that
// round a B-spline face. A splitAt of zero or less leaves the round in one piece; otherwise it
// must lie inside (0, 60).
LX_TAG_t RoundBlock(double splitAt)
{
    try {
        TopoDS_Shape box = BRepPrimAPI_MakeBox(60, 40, 30).Shape();
        BRepFilletAPI_MakeFillet fillet(box);
        for (TopExp_Explorer x(box, TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge &e = TopoDS::Edge(x.Current());
            const gp_Pnt m = Mid(e);
            if (IsLineAlong(e, gp::DX()) && std::abs(m.Y()) < 1e-9 && std::abs(m.Z() - 30) < 1e-9)
                fillet.Add(5, e);
        }
        // The round alone made a B-spline face (or two, split at x = splitAt), sewn back among
        // the planes.
        TopoDS_Compound faces;
        // The compound is just a bag of loose faces here; sewing joins them up afterwards.
        BRep_Builder build;
        build.MakeCompound(faces);
        for (TopExp_Explorer x(fillet.Shape(), TopAbs_FACE); x.More(); x.Next()) {
            const TopoDS_Face &f = TopoDS::Face(x.Current());
            if (splitAt <= 0 || BRepAdaptor_Surface(f).GetType() != GeomAbs_Cylinder) {
                build.Add(faces, f);
                continue;
            }
            // The cylinder's v runs along its axis (x): the face's range cut where x = splitAt.
            double u0, u1, v0, v1;
            BRepTools::UVBounds(f, u0, u1, v0, v1);
            const Handle(Geom_Surface) s = BRep_Tool::Surface(f);
            const double x0 = s->Value(u0, v0).X(), x1 = s->Value(u0, v1).X();
            // On a cylinder v measures length along the axis, so x changes evenly with it and a
            // plain proportion finds the cut, whichever way v runs. With x from 0 to 60 and
            // splitAt = 30 it falls halfway between v0 and v1.
            const double v = v0 + (v1 - v0) * (splitAt - x0) / (x1 - x0);
            for (const auto &[a, b] : {std::pair{v0, v}, std::pair{v, v1}}) {
                TopoDS_Face half = BRepBuilderAPI_MakeFace(s, u0, u1, a, b, 1e-7).Face();
                // A face made from the bare surface takes the surface's own direction, so the
                // original face's orientation is copied to keep material on the right side.
                half.Orientation(f.Orientation());
                build.Add(faces, half);
            }
        }
        const TopoDS_Shape solid =
            SewnWithBSplines(faces, [](const TopoDS_Face &f) { return BRepAdaptor_Surface(f).GetType() == GeomAbs_Cylinder; });
        return ImportFixed(solid);
    } catch (...) {
        return 0;
    }
}

} // namespace

// The whole round is a single B-spline face.
LX_TAG_t FreeFormRoundBlock()
{
    return RoundBlock(0);
}

// The cut at 30 is the middle of the block's length of 60, so the round becomes two equal B-spline
// faces.
LX_TAG_t SplitFreeFormRoundBlock()
{
    return RoundBlock(30);
}

namespace {

// The block [0, 60] x [0, 40] x [0, 30] with the edges asked rounded at radius 5, the faces asked
// made B-spline faces and sewn back.
LX_TAG_t RoundedBox(const std::function<bool(const TopoDS_Edge &, const gp_Pnt &)> &round,
                    const std::function<bool(const TopoDS_Face &)> &convert)
{
    // The first predicate gets an edge with its midpoint and chooses what is rounded. The second
    // sees the faces of the rounded block, new rounds included, and chooses what turns into a
    // B-spline.
    try {
        TopoDS_Shape box = BRepPrimAPI_MakeBox(60, 40, 30).Shape();
        BRepFilletAPI_MakeFillet fillet(box);
        for (TopExp_Explorer x(box, TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge &e = TopoDS::Edge(x.Current());
            if (round(e, Mid(e)))
                fillet.Add(5, e);
        }
        return ImportFixed(SewnWithBSplines(fillet.Shape(), convert));
    } catch (...) {
        return 0;
    }
}

} // namespace

// Rounds the two top edges that meet at (0, 0, 30), while the vertical edge below that corner
// stays sharp, so the rounds run into each other in a mitre. Only the round along x becomes a
// B-spline face; the one along y stays a cylinder, which sets the two kinds side by side.
LX_TAG_t MitreRoundBlock()
{
    return RoundedBox(
        [](const TopoDS_Edge &e, const gp_Pnt &m) {
            return std::abs(m.Z() - 30) < 1e-9 && ((IsLineAlong(e, gp::DX()) && std::abs(m.Y()) < 1e-9) ||
                                                  (IsLineAlong(e, gp::DY()) && std::abs(m.X()) < 1e-9));
        },
        [](const TopoDS_Face &f) {
            const BRepAdaptor_Surface s(f);
            return s.GetType() == GeomAbs_Cylinder && s.Cylinder().Axis().Direction().IsParallel(gp::DX(), 1e-9);
        });
}

// Rounds the three edges that meet at (0, 0, 30), so the rounds are closed by a patch at the
// corner. Whatever is not a plane is converted, the patch included.
LX_TAG_t CornerRoundBlock()
{
    return RoundedBox(
        [](const TopoDS_Edge &e, const gp_Pnt &m) {
            return (IsLineAlong(e, gp::DX()) && std::abs(m.Y()) < 1e-9 && std::abs(m.Z() - 30) < 1e-9) ||
                   (IsLineAlong(e, gp::DY()) && std::abs(m.X()) < 1e-9 && std::abs(m.Z() - 30) < 1e-9) ||
                   (IsLineAlong(e, gp::DZ()) && std::abs(m.X()) < 1e-9 && std::abs(m.Y()) < 1e-9);
        },
        [](const TopoDS_Face &f) { return BRepAdaptor_Surface(f).GetType() != GeomAbs_Plane; });
}

// Lays a cylinder of radius 8 lengthwise in the top of a block and rounds the two inside corners
// where it comes out, at radius 2. With lift = 0 its axis is 4 below the top, so it meets the top
// at y = 20 -/+ 6.93. The split is looked at only when freeForm is set, and corner only when split
// is set too.
LX_TAG_t RidgeBlock(double lift, bool freeForm, bool split, bool corner)
{
    try {
        // The seam below, inside the block.
        const gp_Ax2 axis(gp_Pnt(0, 20, 26 + lift), gp::DX(), -gp::DZ());
        TopoDS_Shape body = BRepAlgoAPI_Fuse(BRepPrimAPI_MakeBox(60, 40, 30).Shape(),
                                             BRepPrimAPI_MakeCylinder(axis, 8, 60).Shape())
                                .Shape();
        // Each side one face (the ridge's end disc merged into it).
        ShapeUpgrade_UnifySameDomain unify(body, true, true, false);
        unify.Build();
        body = unify.Shape();
        BRepFilletAPI_MakeFillet fillet(body);
        for (TopExp_Explorer x(body, TopAbs_EDGE); x.More(); x.Next()) {
            // The edge's end points decide: both at z = 30, same y, and x apart by the full
            // length. Asking for y between 1 and 39 leaves out the block's own top edges at y = 0
            // and y = 40.
            const TopoDS_Edge &e = TopoDS::Edge(x.Current());
            const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(e)), b = BRep_Tool::Pnt(TopExp::LastVertex(e));
            // The lines where the top meets the ridge, along x.
            if (std::abs(a.Y() - b.Y()) < 1e-9 && std::abs(a.Z() - 30) < 1e-9 && std::abs(b.Z() - 30) < 1e-9 &&
                std::abs(a.X() - b.X()) > 59 && a.Y() > 1 && a.Y() < 39)
                fillet.Add(2, e);
        }
        TopoDS_Shape shape = fillet.Shape();
        if (!freeForm)
            return Import(shape);
        // The front round made a b-spline face, sewn back.
        shape = SewnWithBSplines(shape, [](const TopoDS_Face &f) {
            // The radius below 4 tells a round (2) from the ridge (8), and the axis in front of y
            // = 20 picks the front one of the two.
            BRepAdaptor_Surface s(f);
            return s.GetType() == GeomAbs_Cylinder && s.Cylinder().Radius() < 4 && s.Cylinder().Location().Y() < 20;
        });
        if (shape.IsNull())
            return 0;
        if (split) {
            TopoDS_Face round;
            for (TopExp_Explorer x(shape, TopAbs_FACE); x.More() && round.IsNull(); x.Next())
                if (BRepAdaptor_Surface(TopoDS::Face(x.Current())).GetType() == GeomAbs_BSplineSurface)
                    round = TopoDS::Face(x.Current());
            if (round.IsNull())
                return 0;
            // Across at x = 30: the iso-line of the parameter that runs along x.
            const Handle(Geom_Surface) s = BRep_Tool::Surface(round);
            double u0, u1, v0, v1;
            BRepTools::UVBounds(round, u0, u1, v0, v1);
            const gp_Pnt p = s->Value(0.5 * (u0 + u1), 0.5 * (v0 + v1));
            // Which parameter runs along x, and how evenly, depends on the surface, so the place
            // for the cut is found by projecting a point at x = 30 onto it.
            GeomAPI_ProjectPointOnSurf at(gp_Pnt(30, p.Y(), p.Z()), s);
            double u, v;
            at.LowerDistanceParameters(u, v);
            // Going from one end of u to the other moves x by the block's length when u runs along
            // the round, and by next to nothing when it runs across.
            const bool alongU = std::abs(s->Value(u1, v).X() - s->Value(u0, v).X()) > 1;
            // The line holds the parameter along x still and crosses the face over the whole range
            // of the other one, so the cut goes from edge to edge.
            Handle(Geom2d_Line) iso = alongU ? new Geom2d_Line(gp_Pnt2d(u, v0), gp_Dir2d(0, 1))
                                             : new Geom2d_Line(gp_Pnt2d(u0, v), gp_Dir2d(1, 0));
            TopoDS_Edge edge = alongU ? BRepBuilderAPI_MakeEdge(iso, s, 0, v1 - v0).Edge()
                                      : BRepBuilderAPI_MakeEdge(iso, s, 0, u1 - u0).Edge();
            if (corner) {
                // From where the round leaves the ridge at x = 60 to where it meets the top at
                // x = 50: a corner piece that touches the ridge at that one point.
                auto at = [&](double x, bool onRidge) {
                    // The side of the parameter box across x at which z is higher: the ridge's.
                    const double a0 = alongU ? v0 : u0, a1 = alongU ? v1 : u1;
                    // Puts a pair (along x, across x) into the order (u, v), so the search below
                    // need not care which parameter is which.
                    auto point = [&](double along, double across) {
                        return alongU ? gp_Pnt2d(along, across) : gp_Pnt2d(across, along);
                    };
                    const gp_Pnt2d p0 = point(alongU ? u : v, a0), p1 = point(alongU ? u : v, a1);
                    const bool firstHigher = s->Value(p0.X(), p0.Y()).Z() > s->Value(p1.X(), p1.Y()).Z();
                    // When the first side is the higher one it is the ridge's, and the answer is
                    // a0 if the ridge is wanted, a1 if not. When the second side is higher both
                    // choices swap, which is what comparing the two flags does.
                    const double across = onRidge == firstHigher ? a0 : a1;
                    const double lo = alongU ? u0 : v0, hi = alongU ? u1 : v1;
                    // The parameter along x: by bisection (x rises or falls along it).
                    double l = lo, h = hi;
                    // Tells whether x grows with the parameter, so that the bisection knows which
                    // half to keep.
                    const bool rising = s->Value(point(hi, across).X(), point(hi, across).Y()).X() >
                                        s->Value(point(lo, across).X(), point(lo, across).Y()).X();
                    // At x = 60 the cut has to start exactly at the face's corner, so the end of
                    // the range is taken as it is; a bisection would only come close.
                    if (x >= 60) // the face's own corner there
                        return point(rising ? hi : lo, across);
                    // Eighty halvings shrink the interval to the limit of double precision, so no
                    // stopping test is needed.
                    for (int k = 0; k < 80; ++k) {
                        const double m = 0.5 * (l + h);
                        const gp_Pnt2d q = point(m, across);
                        ((s->Value(q.X(), q.Y()).X() < x) == rising ? l : h) = m;
                    }
                    return point(0.5 * (l + h), across);
                };
                const gp_Pnt2d from = at(60, true), to = at(50, false);
                // The cut is straight in the parameter plane and follows the surface in space. Its
                // direction has unit length, so the edge's range is simply the distance between
                // the two points.
                Handle(Geom2d_Line) cut = new Geom2d_Line(from, gp_Dir2d(gp_Vec2d(from, to)));
                edge = BRepBuilderAPI_MakeEdge(cut, s, 0, from.Distance(to)).Edge();
            }
            // The edge was made from a line in the parameter plane alone and has no curve in space
            // yet; it is given one before the split uses it.
            BRepLib::BuildCurves3d(edge);
            BRepFeat_SplitShape cutter(shape);
            cutter.Add(edge, round);
            cutter.Build();
            if (!cutter.IsDone())
                return 0;
            shape = cutter.Shape();
        }
        ShapeFix_Shape fix(shape);
        fix.Perform();
        // The shape has been sewn and perhaps split, so it is checked as a whole, and one that
        // does not pass gives tag 0 rather than a body.
        if (!BRepCheck_Analyzer(fix.Shape()).IsValid())
            return 0;
        return Import(fix.Shape());
    } catch (...) {
        return 0;
    }
}

// Names the faces of a BentPlate body by position. The two side faces at y = 0 and y = 40 match no
// case and are left out.
BentPlateFaces FacesOfBentPlate(LX_TAG_t body)
{
    BentPlateFaces out{};
    for (LX_TAG_t f : zem::fixtures::Faces(body)) {
        LX_VECTOR_t c = Centre(f);
        double x = c.coord[0], z = c.coord[2];
        if (SurfaceClass(f) == LX_CLASS_cyl) {
            // Both rounds share the axis x = 0, z = 5, so the distance from it is 3 on the inner
            // face and 5 on the outer.
            double r = std::hypot(x, z - 5);
            (r < 4 ? out.bendInner : out.bendOuter) = f;
        } else if (std::abs(z - 2) < 1e-6 && x > 0)
            out.top = f;
        else if (std::abs(z) < 1e-6)
            out.bottom = f;
        else if (std::abs(x - 50) < 1e-6)
            out.end1 = f;
        else if (std::abs(x + 3) < 1e-6)
            out.inner = f;
        else if (std::abs(x + 5) < 1e-6)
            out.outer = f;
        else if (std::abs(z - 35) < 1e-6)
            out.end2 = f;
    }
    return out;
}

// Returns 0 when either question to the kernel fails, so such a face simply matches none of the
// classes the sorters test for.
int SurfaceClass(LX_TAG_t face)
{
    LX_TAG_t surf = 0;
    int cls = 0;
    if (LX_FACE_ask_surf(face, &surf) != 0 || LX_ENTITY_ask_class(surf, &cls) != 0)
        return 0;
    return cls;
}

// Keeps the faces in the order in which the body lists them.
std::vector<LX_TAG_t> FacesOfClass(LX_TAG_t body, int surfaceClass)
{
    std::vector<LX_TAG_t> out;
    for (LX_TAG_t f : zem::fixtures::Faces(body))
        if (SurfaceClass(f) == surfaceClass)
            out.push_back(f);
    return out;
}

// Takes the middle of the face's bounding box and moves it to the nearest point of the surface
// beneath. On a cylinder this brings the point out to the true radius, which the sorters rely on.
// The surface is not trimmed to the face, so the point may lie outside the face's outline; it is a
// marker of position, not a centroid.
LX_VECTOR_t Centre(LX_TAG_t face)
{
    TopoDS_Shape body, f;
    LX_TAG_t owner = 0;
    LX_FACE_ask_body(face, &owner);
    LXT_mirror_subshape(owner, face, &f);
    Bnd_Box b;
    BRepBndLib::Add(f, b);
    double x0, y0, z0, x1, y1, z1;
    b.Get(x0, y0, z0, x1, y1, z1);
    gp_Pnt c(0.5 * (x0 + x1), 0.5 * (y0 + y1), 0.5 * (z0 + z1));
    GeomAPI_ProjectPointOnSurf proj(c, BRep_Tool::Surface(TopoDS::Face(f)));
    // When the projection finds nothing, the middle of the box itself is returned.
    if (proj.NbPoints() > 0)
        c = proj.NearestPoint();
    return zem::fixtures::Vec(c.X(), c.Y(), c.Z());
}

// Labels the flat and the upright flange as plates, each with its free end as border, then the two
// bend faces as a feature, and last the joint from flat to upright on the inner bend face.
LabelledPlate LabelBentPlate()
{
    LabelledPlate l;
    l.body = BentPlate();
    l.f = FacesOfBentPlate(l.body);
    EXPECT_EQ(KWM_FACE_make_plate(1, &l.f.top, 1, &l.f.bottom, 0, nullptr, &l.flat), 0);
    EXPECT_EQ(KWM_PLATE_add_border_faces(l.flat, 1, &l.f.end1, nullptr), 0);
    EXPECT_EQ(KWM_FACE_make_plate(1, &l.f.inner, 1, &l.f.outer, 0, nullptr, &l.upright), 0);
    EXPECT_EQ(KWM_PLATE_add_border_faces(l.upright, 1, &l.f.end2, nullptr), 0);
    int bends[] = {l.f.bendInner, l.f.bendOuter};
    KWM_TOPOL_make_feat_o_s fo{4, KWM_VERSION, 0, nullptr, nullptr, 0, KWM_feat_complex_c, 0, nullptr, nullptr};
    EXPECT_EQ(KWM_TOPOL_make_feat(2, bends, nullptr, 0, 0, &fo, &l.bend), 0);
    KWM_PLATE_make_joint_o_s jo{2, KWM_VERSION, 1, 3.0, 50481, KWM_axis_default_c};
    EXPECT_EQ(KWM_PLATE_make_joint(l.flat, l.upright, l.f.bendInner, &jo, &l.joint), 0);
    return l;
}

// Compares with the point Centre gives, within 1e-6, so callers must pass that very point; another
// point on the same face finds nothing. The first match wins, and 0 means none.
LX_TAG_t FaceAt(LX_TAG_t body, double x, double y, double z)
{
    for (LX_TAG_t f : zem::fixtures::Faces(body)) {
        LX_VECTOR_t c = Centre(f);
        if (std::hypot(c.coord[0] - x, c.coord[1] - y, c.coord[2] - z) < 1e-6)
            return f;
    }
    return 0;
}

std::vector<LX_TAG_t> Constructions(LX_TAG_t body)
{
    int n = 0;
    int *bodies = nullptr;
    EXPECT_EQ(KWM_BODY_ask_construction(body, nullptr, &n, &bodies), 0);
    return zem::fixtures::Take(n, bodies);
}

// The width of 40 times the cross-section: the flat from x = 0 to 50, the upright from z = 5 to
// 35, both 2 thick, and the quarter ring between radii 3 and 5. That is 40 * (100 + 60 + 12.57),
// about 6902.7.
double BentPlateVolume()
{
    return 40 * (50 * 2 + 30 * 2 + std::numbers::pi / 4 * (25.0 - 9.0));
}

// Holds for the bent corner, not the sharp one. A flange cut at a slant has the volume of its
// cross-section times its length at the section's centroid.
double BoxCornerVolume()
{
    const double bendArea = std::numbers::pi / 4 * (25.0 - 9.0);
    // The centroid of a quarter ring lies 4 / (3 pi) * (125 - 27) / (25 - 9), about 2.60, from the
    // axis. The axis is 5 from the outer plane, so that leaves about 2.40.
    const double bendCentroid = 5.0 - 4.0 / (3.0 * std::numbers::pi) * (125.0 - 27.0) / 16.0;
    const double base = 55.0 * 35.0 * 2.0;
    // Flange A starts at x = y + 1 and ends at 60, so it is 59 - y long. The upright, 2 by 25, has
    // its centroid at y = 1, which gives 50 * 58; the bend is taken at about y = 2.40. B is the
    // same with 40 for 60.
    const double a = 50.0 * (59.0 - 1.0) + bendArea * (59.0 - bendCentroid);
    const double b = 50.0 * (39.0 - 1.0) + bendArea * (39.0 - bendCentroid);
    return base + a + b;
}

double RimmedBoxCornerVolume()
{
    // Each part's cross-section area times its length from the mitre (x - y = 1 on A, y - x = 1
    // on B) to the far end (x = 60, y = 40): that length taken at the part's centroid.
    const double bendArea = std::numbers::pi / 4 * (25.0 - 9.0);
    const double bendCentroid = 5.0 - 4.0 / (3.0 * std::numbers::pi) * (125.0 - 27.0) / 16.0;
    auto flange = [&](double end) {
        const double length = end - 1.0;
        // The centroids lie at 2.40 for both bends, at 1 for the upright (2 by 20) and at 10 for
        // the return (2 by 10, from 5 to 15).
        return 2 * bendArea * (length - bendCentroid) + 40.0 * (length - 1.0) + 20.0 * (length - 10.0);
    };
    return 55.0 * 35.0 * 2.0 + flange(60.0) + flange(40.0);
}

// Rounds the top front edge of a 48 x 20 block at radius 2. With freeForm both the round and the
// front plane y = 0 become B-spline faces, so the two that meet along the round's lower line are
// free-form together.
LX_TAG_t RoundedFrontBlock(double height, bool freeForm)
{
    try {
        const TopoDS_Shape box = BRepPrimAPI_MakeBox(48, 20, height).Shape();
        BRepFilletAPI_MakeFillet round(box);
        for (TopExp_Explorer x(box, TopAbs_EDGE); x.More(); x.Next()) {
            const gp_Pnt m = Mid(TopoDS::Edge(x.Current()));
            if (IsLineAlong(TopoDS::Edge(x.Current()), gp::DX()) && std::abs(m.Y()) < 1e-9 && std::abs(m.Z() - height) < 1e-9)
                round.Add(2, TopoDS::Edge(x.Current()));
        }
        TopoDS_Shape shape = round.Shape();
        if (freeForm)
            shape = SewnWithBSplines(shape, [](const TopoDS_Face &f) {
                BRepAdaptor_Surface s(f);
                // A plane counts as the front when its normal lies along y, either way, and it
                // passes through y = 0; the back plane at y = 20 fails the second part.
                return s.GetType() == GeomAbs_Cylinder ||
                       (s.GetType() == GeomAbs_Plane && std::abs(s.Plane().Axis().Direction().Y()) > 1 - 1e-9 &&
                        std::abs(s.Plane().Location().Y()) < 1e-9);
            });
        if (shape.IsNull())
            return 0;
        ShapeFix_Shape fix(shape);
        fix.Perform();
        return Import(fix.Shape());
    } catch (...) {
        return 0;
    }
}

// Joins an arm (48 x 20 x 10) to a round boss of radius 12 and fills the inside corner between the
// arm's front and the boss with a round of radius 2. A wall above zero is the radius of a curved
// front; zero or less means a flat front at y = 0. The wall and boss outlines must cross, or the
// square roots below have no real value.
LX_TAG_t BossArmBlock(double bossX, double bossY, double wall, bool freeFormWall)
{
    try {
        const gp_Pnt wallAxis(24, wall, 0), bossAxis(bossX, bossY, 0);
        const double boss = 12, round = 2;
        TopoDS_Shape arm = BRepPrimAPI_MakeBox(48, 20, 10).Shape();
        // The cylinder has its axis at (24, wall), so the front touches y = 0 at x = 24 and curves
        // back to either side. Its height from -1 to 11 clears the arm's top and bottom.
        if (wall > 0)
            arm = BRepAlgoAPI_Common(arm, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(24, wall, -1), gp::DZ()), wall, 12).Shape()).Shape();
        TopoDS_Shape body = BRepAlgoAPI_Fuse(arm, BRepPrimAPI_MakeCylinder(gp_Ax2(bossAxis, gp::DZ()), boss, 10).Shape()).Shape();
        // The round, made exactly: the ball's centre the radius off the wall and the boss (on the
        // arm's side of the boss), the corner between its contacts filled and the ball cut away.
        auto meet = [](const gp_Pnt &p0, double r0, const gp_Pnt &p1, double r1) {
            // Finds where two circles cross: along is the distance from the first centre to the
            // line through both crossings, and off is how far they lie to either side of it. Equal
            // radii give along = d / 2.
            const double d = p0.Distance(p1), along = (r0 * r0 - r1 * r1 + d * d) / (2 * d);
            const double off = std::sqrt(r0 * r0 - along * along);
            const gp_Vec u(p0, p1);
            const gp_Vec e = u / d, n(-e.Y(), e.X(), 0);
            const gp_Pnt m = p0.Translated(e * along);
            const gp_Pnt a = m.Translated(n * off), b = m.Translated(n * -off);
            // Of the two crossings the one with the smaller x is used, which is also the side that
            // meetLine picks with its minus sign.
            return a.X() < b.X() ? a : b;
        };
        // A flat front: the ball's centre on the line y = -round, the corner on y = 0.
        auto meetLine = [&](double y, double r) {
            // For example, with the boss at (24, 8) the ball's centre lies at y = -2, 14 from the
            // boss axis, so x = 24 - sqrt(196 - 100), about 14.2. The corner, at y = 0 and radius
            // 12, comes to about x = 15.06.
            const double x = bossX - std::sqrt(r * r - (y - bossY) * (y - bossY));
            return gp_Pnt(x, y, 0);
        };
        const gp_Pnt centre = wall > 0 ? meet(wallAxis, wall + round, bossAxis, boss + round) : meetLine(-round, boss + round);
        const gp_Pnt corner = wall > 0 ? meet(wallAxis, wall, bossAxis, boss) : meetLine(0, boss);
        // The ball touches a surface on the line from that surface's axis to the ball's centre;
        // for a flat front that is straight across to y = 0.
        const gp_Pnt onWall = wall > 0 ? wallAxis.Translated(gp_Vec(wallAxis, centre).Normalized() * wall)
                                       : gp_Pnt(centre.X(), 0, 0);
        const gp_Pnt onBoss = bossAxis.Translated(gp_Vec(bossAxis, centre).Normalized() * boss);
        // The four points bound the area between the corner and the ball's centre. Once the ball
        // is cut out of it, what is left is the fillet, tangent to wall and boss.
        BRepBuilderAPI_MakePolygon quad(centre, onWall, corner, onBoss, true);
        const TopoDS_Shape fill = BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(quad.Wire()).Face(), gp_Vec(0, 0, 10)).Shape();
        body = BRepAlgoAPI_Fuse(body, fill).Shape();
        // The cutter runs from z = -1 to z = 11, past both ends of the fill.
        body = BRepAlgoAPI_Cut(body, BRepPrimAPI_MakeCylinder(gp_Ax2(centre.Translated(gp_Vec(0, 0, -1)), gp::DZ()), round, 12).Shape())
                   .Shape();
        // Merges the top and bottom faces, which the arm, boss and fill have left in pieces, so
        // that the result reads as one solid with plain faces.
        ShapeUpgrade_UnifySameDomain unify(body, true, true, false);
        unify.Build();
        TopoDS_Shape shape = unify.Shape();
        if (freeFormWall)
            shape = SewnWithBSplines(shape, [&](const TopoDS_Face &f) {
                BRepAdaptor_Surface s(f);
                if (wall <= 0)
                    return s.GetType() == GeomAbs_Plane && std::abs(s.Plane().Axis().Direction().Y()) > 1 - 1e-9 &&
                           std::abs(s.Plane().Location().Y()) < 1e-9;
                return s.GetType() == GeomAbs_Cylinder && std::abs(s.Cylinder().Radius() - wall) < 1e-9;
            });
        if (shape.IsNull())
            return 0;
        ShapeFix_Shape fix(shape);
        fix.Perform();
        return Import(fix.Shape());
    } catch (...) {
        return 0;
    }
}

} // namespace kwmtest
