/*
 * Builds bent sheet-metal bodies with a slot cut through the thickness and over one or two bends,
 * then labels them for the toolkit. The slot is straight in the flat pattern: tool solids are laid
 * out along the neutral layer, fused and subtracted from the plate. The faces of the result are
 * then found again by surface class and by where their middles lie. The labelling functions run
 * these steps in order, body, faces, plates, then bends, since each takes the tags the one before
 * it gave. A body of 0 means the build failed, and labelling stops there.
 */
#include "WrapCutFixture.h"

#include <kwm/kwm.h>

#include <gtest/gtest.h>

#include <lithocore/lx_testing_occt.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Line.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <numbers>

#include "fixtures/Fixtures.h"

namespace kwmtest {

namespace {

// At s = 0 the slot is 6 wide and centred on the plate's middle, y = 20. The slope shifts both
// walls alike, so the width measured along y stays 6 everywhere.
constexpr double kLow = 17, kHigh = 23;   // the slot's walls at the bend's start, in y
constexpr double kNeutral = 4;            // inner radius 3 plus half the thickness 2
// The first is an x on the flat flange, the second a z on the upright one. In s the slot runs from
// 20 down to 5 - 6.283 - 25 = -26.283, so with a slope within about 0.64 either way it stays
// between the sides y = 0 and y = 40.
constexpr double kFlatEnd = 20, kUprightEnd = 25;
const double kBendLength = kNeutral * std::numbers::pi / 2;

// The flat-pattern coordinate s runs along the neutral layer: x on the flat flange, -4 phi in
// the bend, 5 - 2 pi - z on the upright flange. A wall lies at y = c + s slope.
TopoDS_Shape Prism(const gp_Pnt (&corners)[4], const gp_Vec &depth)
{
    // The four corners must lie in one plane, as the face is made from the closed wire alone.
    // Their order sets the winding, and so which way the side faces point.
    BRepBuilderAPI_MakePolygon polygon(corners[0], corners[1], corners[2], corners[3], true);
    return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()).Face(), depth).Shape();
}

// Makes one solid from a prism for each flange and a loft for the bend. Neighbouring pieces share
// a whole end rectangle, so they fuse without a step: with slope 0.1 the loft's last section is
// shifted by -4 * 1.5708 * 0.1 = -0.628, just as the upright prism is at s0.
TopoDS_Shape SlotTool(double slope)
{
    // Beyond the thickness on both sides: z in [-1, 3] on the flat flange, x in [-6, -2] on the
    // upright one, radius 2 to 6 in the bend.
    const gp_Pnt flat[4] = {{0, kLow, -1}, {kFlatEnd, kLow + kFlatEnd * slope, -1},
                            {kFlatEnd, kHigh + kFlatEnd * slope, -1}, {0, kHigh, -1}};
    // These are the s values at z = 5 and z = 25 on the upright flange, -6.283 and -26.283.
    const double s0 = -kBendLength, s1 = 5 - kBendLength - kUprightEnd;
    // Wound so that its walls' surfaces, unfolded, face as the flat flange's do.
    const gp_Pnt upright[4] = {{-6, kHigh + s0 * slope, 5}, {-6, kHigh + s1 * slope, kUprightEnd},
                               {-6, kLow + s1 * slope, kUprightEnd}, {-6, kLow + s0 * slope, 5}};
    // A solid that is not ruled: smooth walls pass through the sections instead of flat strips
    // between them. FacesOfWrapCutPlate relies on these walls being neither planes nor cylinders.
    BRepOffsetAPI_ThruSections loft(true, false);
    const int sections = 9;
    for (int k = 0; k < sections; ++k) {
        // Nine sections give steps of 11.25 degrees, with the first and the last exactly on the
        // bend's two ends.
        const double phi = std::numbers::pi / 2 * k / (sections - 1);
        const double shift = -kNeutral * phi * slope;
        // At phi = 0 this gives x = 0, z = 5 - rho, the flat flange's end; at a quarter turn it
        // gives x = -rho, z = 5, the upright's start.
        auto at = [phi](double rho, double y) {
            return gp_Pnt(-rho * std::sin(phi), y, 5 - rho * std::cos(phi));
        };
        // Every section lists its corners in the same order, so that the loft joins like corners
        // and does not twist.
        loft.AddWire(BRepBuilderAPI_MakePolygon(at(6, kLow + shift), at(2, kLow + shift),
                                                at(2, kHigh + shift), at(6, kHigh + shift), true)
                         .Wire());
    }
    loft.Build();
    TopoDS_Shape tool = BRepAlgoAPI_Fuse(Prism(flat, gp_Vec(0, 0, 4)), loft.Shape()).Shape();
    return BRepAlgoAPI_Fuse(tool, Prism(upright, gp_Vec(4, 0, 0))).Shape();
}

// An absolute tolerance, enough for coordinates that come from a middle projected onto the face's
// own plane.
bool Near(double a, double b) { return std::abs(a - b) < 1e-6; }

} // namespace

// Cuts a copy of BentPlate's shape and brings the result in as a new body, which the caller gets;
// 0 when any step fails.
LX_TAG_t WrapCutPlate(double slope)
{
    const LX_TAG_t plate = BentPlate();
    if (plate == 0)
        return 0;
    TopoDS_Shape shape;
    LX_TAG_t body = 0;
    // The modelling library reports many failures by throwing, so the whole cut is guarded and an
    // exception ends as body 0 instead of leaving the function.
    try {
        LXT_mirror_of(plate, &shape);
        BRepAlgoAPI_Cut cut(shape, SlotTool(slope));
        if (cut.IsDone())
            LXT_body_from_shape(cut.Shape(), 0, &body);
    } catch (...) {
        body = 0;
    }
    // Stands after the try block so that the uncut plate is deleted whether the cut worked or not.
    LX_TAG_t old = plate;
    LX_ENTITY_delete(1, &old);
    return body;
}

// Sorts faces by a chain of tests whose order matters: the known planes are taken out first, and
// the slot's flat walls are what is left, told apart by the sign of x. A flat flange wall, for
// instance, has its middle at x = 10, z = 1 and meets none of the earlier tests.
WrapCutFaces FacesOfWrapCutPlate(LX_TAG_t body)
{
    WrapCutFaces out;
    std::vector<LX_TAG_t> innerBends, outerBends;
    for (LX_TAG_t f : zem::fixtures::Faces(body)) {
        const LX_VECTOR_t c = Centre(f);
        const double x = c.coord[0], y = c.coord[1], z = c.coord[2];
        const int cls = SurfaceClass(f);
        // The slot crosses the whole bend and splits each cylinder in two, hence lists. The
        // distance from the axis x = 0, z = 5 is 3 or 5, and 4 separates them.
        if (cls == LX_CLASS_cyl) {
            (std::hypot(x, z - 5) < 4 ? innerBends : outerBends).push_back(f);
        } else if (cls == LX_CLASS_plane && (Near(y, 0) || Near(y, 40))) {
            continue; // the sides along the bend
        } else if (cls != LX_CLASS_plane) {
            // The first wall found takes slot 0 and a later one slot 1; which is which is settled
            // by y further down.
            out.bendWall[out.bendWall[0] == 0 ? 0 : 1] = f;
        } else if (Near(z, 2) && x > 0) {
            out.top = f;
        } else if (Near(z, 0)) {
            out.bottom = f;
        } else if (Near(x, 50)) {
            out.end1 = f;
        } else if (Near(x, -3)) {
            out.inner = f;
        } else if (Near(x, -5)) {
            out.outer = f;
        } else if (Near(z, 35)) {
            out.end2 = f;
        } else if (Near(x, kFlatEnd)) {
            out.flatEnd = f;
        } else if (Near(z, kUprightEnd)) {
            out.uprightEnd = f;
        } else if (x > 0) {
            out.flatWall[out.flatWall[0] == 0 ? 0 : 1] = f;
        } else {
            out.uprightWall[out.uprightWall[0] == 0 ? 0 : 1] = f;
        }
    }
    // Puts the wall with the smaller y first, since the body's face order says nothing about it. A
    // pair with a missing face is left as it is.
    auto lowFirst = [](LX_TAG_t (&pair)[2]) {
        if (pair[0] != 0 && pair[1] != 0 && Centre(pair[0]).coord[1] > Centre(pair[1]).coord[1])
            std::swap(pair[0], pair[1]);
    };
    lowFirst(out.flatWall);
    lowFirst(out.uprightWall);
    lowFirst(out.bendWall);
    // Inner cylinders must come first, because LabelBend sets the joint on the first face of this
    // list.
    out.bends = innerBends;
    out.bends.insert(out.bends.end(), outerBends.begin(), outerBends.end());
    return out;
}

namespace {

// A plate of the two layers (the bend's inner side first) bordered by the faces given.
int LabelPlate(const std::vector<int> &side1, const std::vector<int> &side2, const std::vector<int> &borders)
{
    int plate = 0;
    // A failed call is recorded against the running test and the code goes on, so the plate
    // returned may be 0.
    EXPECT_EQ(KWM_FACE_make_plate(static_cast<int>(side1.size()), side1.data(), static_cast<int>(side2.size()),
                                  side2.data(), 0, nullptr, &plate),
              0);
    EXPECT_EQ(KWM_PLATE_add_border_faces(plate, static_cast<int>(borders.size()), borders.data(), nullptr), 0);
    return plate;
}

// A bend: the complex feature of its cylinders (inner ones first) and the walls in its zone, and
// the joint of the two plates on its first inner cylinder.
void LabelBend(const std::vector<LX_TAG_t> &cylinders, const LX_TAG_t (&walls)[2], int first, int second,
               int axisType, int &feature, int &joint)
{
    // The list of cylinders must not be empty, as its first one carries the joint. Both plates
    // must exist by now, since the joint is made between their tags.
    std::vector<int> faces(cylinders.begin(), cylinders.end());
    faces.push_back(walls[0]);
    faces.push_back(walls[1]);
    KWM_TOPOL_make_feat_o_s fo{4, KWM_VERSION, 0, nullptr, nullptr, 0, KWM_feat_complex_c, 0, nullptr, nullptr};
    EXPECT_EQ(KWM_TOPOL_make_feat(static_cast<int>(faces.size()), faces.data(), nullptr, 0, 0, &fo, &feature), 0);
    KWM_PLATE_make_joint_o_s jo{2, KWM_VERSION, 1, 3.0, 50481, axisType};
    EXPECT_EQ(KWM_PLATE_make_joint(first, second, cylinders.front(), &jo, &joint), 0);
}

} // namespace

// When the plate cannot be built the result comes back with body 0 and no labels made, so callers
// should check the body first.
LabelledWrapCut LabelWrapCutPlate(double slope, int axisType)
{
    LabelledWrapCut l;
    l.body = WrapCutPlate(slope);
    if (l.body == 0)
        return l;
    l.f = FacesOfWrapCutPlate(l.body);
    const WrapCutFaces &f = l.f;
    l.flat = LabelPlate({f.top}, {f.bottom}, {f.end1, f.flatWall[0], f.flatWall[1], f.flatEnd});
    l.upright = LabelPlate({f.inner}, {f.outer}, {f.end2, f.uprightWall[0], f.uprightWall[1], f.uprightEnd});
    LabelBend(f.bends, f.bendWall, l.flat, l.upright, axisType, l.bend, l.joint);
    return l;
}

namespace {

// The z of the second bend's axis, and the x where the slot ends on the top flange.
constexpr double kUpperAxis = 30, kTopEnd = 15;

// The slot's tool over one bend: sections across the sheet (radius 2 to 6) at angles 0 to a
// quarter turn, at(phi, rho, y) the point, s0 the flat-pattern coordinate where the bend starts.
template <class At>
TopoDS_Shape BendLoft(At at, double s0, double slope)
{
    // The same loft as in SlotTool, but the shift starts from s0, so that a second bend carries on
    // from where the slot has got to instead of starting again at the middle.
    BRepOffsetAPI_ThruSections loft(true, false);
    const int sections = 9;
    for (int k = 0; k < sections; ++k) {
        const double phi = std::numbers::pi / 2 * k / (sections - 1);
        const double shift = (s0 - kNeutral * phi) * slope;
        loft.AddWire(BRepBuilderAPI_MakePolygon(at(phi, 6, kLow + shift), at(phi, 2, kLow + shift),
                                                at(phi, 2, kHigh + shift), at(phi, 6, kHigh + shift), true)
                         .Wire());
    }
    loft.Build();
    return loft.Shape();
}

// Follows the slot from x = 20 on the flat flange over both bends to x = 15 on the top one, again
// in pieces that share their end rectangles.
TopoDS_Shape TwoBendSlotTool(double slope)
{
    const gp_Pnt flat[4] = {{0, kLow, -1}, {kFlatEnd, kLow + kFlatEnd * slope, -1},
                            {kFlatEnd, kHigh + kFlatEnd * slope, -1}, {0, kHigh, -1}};
    // Each value is the last less the length of the next stretch: -6.283 after the lower bend,
    // -31.283 after 25 of upright, -37.566 after the upper bend and -52.566 at the slot's end. To
    // stay between the sides y = 0 and y = 40 the slope must be within about 0.32 either way.
    const double s0 = -kBendLength, s1 = s0 - (kUpperAxis - 5), s2 = s1 - kBendLength, s3 = s2 - kTopEnd;
    const gp_Pnt upright[4] = {{-6, kHigh + s0 * slope, 5}, {-6, kHigh + s1 * slope, kUpperAxis},
                               {-6, kLow + s1 * slope, kUpperAxis}, {-6, kLow + s0 * slope, 5}};
    // Each piece wound so that its walls' surfaces, unfolded, face as the flat flange's do.
    const gp_Pnt top[4] = {{0, kLow + s2 * slope, kUpperAxis + 2}, {kTopEnd, kLow + s3 * slope, kUpperAxis + 2},
                           {kTopEnd, kHigh + s3 * slope, kUpperAxis + 2}, {0, kHigh + s2 * slope, kUpperAxis + 2}};
    auto lower = [](double phi, double rho, double y) {
        return gp_Pnt(-rho * std::sin(phi), y, 5 - rho * std::cos(phi));
    };
    // Starts where the upright ends, x = -rho at z = 30, and a quarter turn later reaches x = 0, z
    // = 30 + rho, which is 32 to 36 and so matches the top prism.
    auto upper = [](double phi, double rho, double y) {
        return gp_Pnt(-rho * std::cos(phi), y, kUpperAxis + rho * std::sin(phi));
    };
    TopoDS_Shape tool = BRepAlgoAPI_Fuse(Prism(flat, gp_Vec(0, 0, 4)), BendLoft(lower, 0, slope)).Shape();
    tool = BRepAlgoAPI_Fuse(tool, Prism(upright, gp_Vec(4, 0, 0))).Shape();
    tool = BRepAlgoAPI_Fuse(tool, BendLoft(upper, s1, slope)).Shape();
    return BRepAlgoAPI_Fuse(tool, Prism(top, gp_Vec(0, 0, 4))).Shape();
}

// True for a straight edge parallel to y in either sense, with its midpoint in mid; otherwise mid
// is left untouched. An edge without a curve in space gives a null line and is turned down before
// the curve is used.
bool AlongY(const TopoDS_Edge &e, gp_Pnt &mid)
{
    double first = 0, last = 0;
    Handle(Geom_Curve) c = BRep_Tool::Curve(e, first, last);
    auto line = Handle(Geom_Line)::DownCast(c);
    if (line.IsNull() || !line->Position().Direction().IsParallel(gp::DY(), 1e-9))
        return false;
    mid = c->Value((first + last) / 2);
    return true;
}

} // namespace

LX_TAG_t TwoBendWrapCutPlate(double slope)
{
    LX_TAG_t body = 0;
    try {
        // The channel: three boxes fused, its two corners rounded inside (r 3) and outside (r 5).
        TopoDS_Shape flat = BRepPrimAPI_MakeBox(gp_Pnt(-5, 0, 0), gp_Pnt(50, 40, 2)).Shape();
        TopoDS_Shape upright = BRepPrimAPI_MakeBox(gp_Pnt(-5, 0, 0), gp_Pnt(-3, 40, kUpperAxis + 5)).Shape();
        TopoDS_Shape top = BRepPrimAPI_MakeBox(gp_Pnt(-5, 0, kUpperAxis + 3), gp_Pnt(30, 40, kUpperAxis + 5)).Shape();
        // The boxes overlap at the corners, and fusing can leave seams across faces that are
        // really one plane, such as x = -5 at z = 2. Merging them gives each corner one clean edge
        // with room for a radius of 5.
        ShapeUpgrade_UnifySameDomain unify(BRepAlgoAPI_Fuse(BRepAlgoAPI_Fuse(flat, upright).Shape(), top).Shape(),
                                           true, true, false);
        unify.Build();
        const TopoDS_Shape channel = unify.Shape();
        BRepFilletAPI_MakeFillet fillet(channel);
        // The explorer meets an edge once for each face it bounds, so a corner edge comes up
        // twice, with the same radius both times.
        for (TopExp_Explorer x(channel, TopAbs_EDGE); x.More(); x.Next()) {
            gp_Pnt m;
            if (!AlongY(TopoDS::Edge(x.Current()), m))
                continue;
            // Outer radius 5 from x = -5 and inner radius 3 from x = -3 both put the axis at x =
            // 0, at z = 5 below and z = 30 above, so each bend keeps the thickness 2.
            if (Near(m.X(), -5) && (Near(m.Z(), 0) || Near(m.Z(), kUpperAxis + 5)))
                fillet.Add(5, TopoDS::Edge(x.Current()));
            if (Near(m.X(), -3) && (Near(m.Z(), 2) || Near(m.Z(), kUpperAxis + 3)))
                fillet.Add(3, TopoDS::Edge(x.Current()));
        }
        BRepAlgoAPI_Cut cut(fillet.Shape(), TwoBendSlotTool(slope));
        if (cut.IsDone())
            LXT_body_from_shape(cut.Shape(), 0, &body);
    } catch (...) {
        body = 0;
    }
    return body;
}

// Works as FacesOfWrapCutPlate does, with the height telling the lower bend and flange from the
// upper ones. The slot runs the full length of the upright between the bends and parts it into two
// strips, so its inner and outer layers are lists.
TwoBendWrapCutFaces FacesOfTwoBendWrapCutPlate(LX_TAG_t body)
{
    TwoBendWrapCutFaces out;
    std::vector<LX_TAG_t> bends[2][2]; // lower, upper; inner, outer
    auto put = [](LX_TAG_t (&pair)[2], LX_TAG_t f) { pair[pair[0] == 0 ? 0 : 1] = f; };
    for (LX_TAG_t f : zem::fixtures::Faces(body)) {
        const LX_VECTOR_t c = Centre(f);
        const double x = c.coord[0], y = c.coord[1], z = c.coord[2];
        // The dividing height is 17.5, which is also the middle of the upright. Its faces are
        // therefore sorted by x alone, before this flag could matter to them.
        const bool high = z > (5 + kUpperAxis) / 2;
        const int cls = SurfaceClass(f);
        if (cls == LX_CLASS_cyl) {
            // The radius is measured from the axis of the bend the face belongs to, z = 30 or z =
            // 5.
            bends[high][std::hypot(x, z - (high ? kUpperAxis : 5)) < 4 ? 0 : 1].push_back(f);
        } else if (cls == LX_CLASS_plane && (Near(y, 0) || Near(y, 40))) {
            continue; // the sides along the bends
        } else if (cls != LX_CLASS_plane) {
            put(high ? out.upperBendWall : out.lowerBendWall, f);
        } else if (Near(z, 2) && x > 0) {
            out.top = f;
        } else if (Near(z, 0)) {
            out.bottom = f;
        } else if (Near(z, kUpperAxis + 3) && x > 0) {
            out.under = f;
        } else if (Near(z, kUpperAxis + 5)) {
            out.over = f;
        } else if (Near(x, 50)) {
            out.end1 = f;
        } else if (Near(x, 30)) {
            out.end3 = f;
        } else if (Near(x, -3)) {
            out.inner.push_back(f);
        } else if (Near(x, -5)) {
            out.outer.push_back(f);
        } else if (Near(x, kFlatEnd)) {
            out.flatEnd = f;
        } else if (Near(x, kTopEnd)) {
            out.topEnd = f;
        } else if (x < 0) {
            put(out.uprightWall, f);
        } else {
            put(high ? out.topWall : out.flatWall, f);
        }
    }
    auto lowFirst = [](LX_TAG_t (&pair)[2]) {
        if (pair[0] != 0 && pair[1] != 0 && Centre(pair[0]).coord[1] > Centre(pair[1]).coord[1])
            std::swap(pair[0], pair[1]);
    };
    for (LX_TAG_t(*pair)[2] : {&out.flatWall, &out.uprightWall, &out.topWall, &out.lowerBendWall, &out.upperBendWall})
        lowFirst(*pair);
    // Inner cylinders lead in both lists, as LabelBend needs.
    out.lowerBends = bends[0][0];
    out.lowerBends.insert(out.lowerBends.end(), bends[0][1].begin(), bends[0][1].end());
    out.upperBends = bends[1][0];
    out.upperBends.insert(out.upperBends.end(), bends[1][1].begin(), bends[1][1].end());
    return out;
}

LabelledTwoBendWrapCut LabelTwoBendWrapCutPlate(double slope, int axisType)
{
    LabelledTwoBendWrapCut l;
    l.body = TwoBendWrapCutPlate(slope);
    if (l.body == 0)
        return l;
    l.f = FacesOfTwoBendWrapCutPlate(l.body);
    const TwoBendWrapCutFaces &f = l.f;
    l.flat = LabelPlate({f.top}, {f.bottom}, {f.end1, f.flatWall[0], f.flatWall[1], f.flatEnd});
    // Two faces on each side, one for each strip, and only the slot's walls as borders: both ends
    // of the upright run into bends and have no end face.
    l.upright = LabelPlate({f.inner.begin(), f.inner.end()}, {f.outer.begin(), f.outer.end()},
                           {f.uprightWall[0], f.uprightWall[1]});
    l.topFlange = LabelPlate({f.under}, {f.over}, {f.end3, f.topWall[0], f.topWall[1], f.topEnd});
    LabelBend(f.lowerBends, f.lowerBendWall, l.flat, l.upright, axisType, l.lowerBend, l.lowerJoint);
    // The upright is the second plate of the lower joint and the first of the upper one, so the
    // plates chain from the flat flange to the top.
    LabelBend(f.upperBends, f.upperBendWall, l.upright, l.topFlange, axisType, l.upperBend, l.upperJoint);
    return l;
}

} // namespace kwmtest
