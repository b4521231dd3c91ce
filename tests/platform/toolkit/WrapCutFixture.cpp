#include "WrapCutFixture.h"

#include <kwm/kwm.h>

#include <gtest/gtest.h>

#include <lithocore/lx_testing_occt.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <numbers>

#include "fixtures/Fixtures.h"

namespace kwmtest {

namespace {

constexpr double kLow = 17, kHigh = 23;   // the slot's walls at the bend's start, in y
constexpr double kNeutral = 4;            // inner radius 3 plus half the thickness 2
constexpr double kFlatEnd = 20, kUprightEnd = 25;
const double kBendLength = kNeutral * std::numbers::pi / 2;

// The flat-pattern coordinate s runs along the neutral layer: x on the flat flange, -4 phi in
// the bend, 5 - 2 pi - z on the upright flange. A wall lies at y = c + s slope.
TopoDS_Shape Prism(const gp_Pnt (&corners)[4], const gp_Vec &depth)
{
    BRepBuilderAPI_MakePolygon polygon(corners[0], corners[1], corners[2], corners[3], true);
    return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()).Face(), depth).Shape();
}

TopoDS_Shape SlotTool(double slope)
{
    // Beyond the thickness on both sides: z in [-1, 3] on the flat flange, x in [-6, -2] on the
    // upright one, radius 2 to 6 in the bend.
    const gp_Pnt flat[4] = {{0, kLow, -1}, {kFlatEnd, kLow + kFlatEnd * slope, -1},
                            {kFlatEnd, kHigh + kFlatEnd * slope, -1}, {0, kHigh, -1}};
    const double s0 = -kBendLength, s1 = 5 - kBendLength - kUprightEnd;
    // Wound so that its walls' surfaces, unfolded, face as the flat flange's do.
    const gp_Pnt upright[4] = {{-6, kHigh + s0 * slope, 5}, {-6, kHigh + s1 * slope, kUprightEnd},
                               {-6, kLow + s1 * slope, kUprightEnd}, {-6, kLow + s0 * slope, 5}};
    BRepOffsetAPI_ThruSections loft(true, false);
    const int sections = 9;
    for (int k = 0; k < sections; ++k) {
        const double phi = std::numbers::pi / 2 * k / (sections - 1);
        const double shift = -kNeutral * phi * slope;
        auto at = [phi](double rho, double y) {
            return gp_Pnt(-rho * std::sin(phi), y, 5 - rho * std::cos(phi));
        };
        loft.AddWire(BRepBuilderAPI_MakePolygon(at(6, kLow + shift), at(2, kLow + shift),
                                                at(2, kHigh + shift), at(6, kHigh + shift), true)
                         .Wire());
    }
    loft.Build();
    TopoDS_Shape tool = BRepAlgoAPI_Fuse(Prism(flat, gp_Vec(0, 0, 4)), loft.Shape()).Shape();
    return BRepAlgoAPI_Fuse(tool, Prism(upright, gp_Vec(4, 0, 0))).Shape();
}

bool Near(double a, double b) { return std::abs(a - b) < 1e-6; }

} // namespace

LX_TAG_t WrapCutPlate(double slope)
{
    const LX_TAG_t plate = BentPlate();
    if (plate == 0)
        return 0;
    TopoDS_Shape shape;
    LX_TAG_t body = 0;
    try {
        LXT_mirror_of(plate, &shape);
        BRepAlgoAPI_Cut cut(shape, SlotTool(slope));
        if (cut.IsDone())
            LXT_body_from_shape(cut.Shape(), 0, &body);
    } catch (...) {
        body = 0;
    }
    LX_TAG_t old = plate;
    LX_ENTITY_delete(1, &old);
    return body;
}

WrapCutFaces FacesOfWrapCutPlate(LX_TAG_t body)
{
    WrapCutFaces out;
    std::vector<LX_TAG_t> innerBends, outerBends;
    for (LX_TAG_t f : zem::fixtures::Faces(body)) {
        const LX_VECTOR_t c = Centre(f);
        const double x = c.coord[0], y = c.coord[1], z = c.coord[2];
        const int cls = SurfaceClass(f);
        if (cls == LX_CLASS_cyl) {
            (std::hypot(x, z - 5) < 4 ? innerBends : outerBends).push_back(f);
        } else if (cls == LX_CLASS_plane && (Near(y, 0) || Near(y, 40))) {
            continue; // the sides along the bend
        } else if (cls != LX_CLASS_plane) {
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
    auto lowFirst = [](LX_TAG_t (&pair)[2]) {
        if (pair[0] != 0 && pair[1] != 0 && Centre(pair[0]).coord[1] > Centre(pair[1]).coord[1])
            std::swap(pair[0], pair[1]);
    };
    lowFirst(out.flatWall);
    lowFirst(out.uprightWall);
    lowFirst(out.bendWall);
    out.bends = innerBends;
    out.bends.insert(out.bends.end(), outerBends.begin(), outerBends.end());
    return out;
}

LabelledWrapCut LabelWrapCutPlate(double slope, int axisType)
{
    LabelledWrapCut l;
    l.body = WrapCutPlate(slope);
    if (l.body == 0)
        return l;
    l.f = FacesOfWrapCutPlate(l.body);
    const WrapCutFaces &f = l.f;
    EXPECT_EQ(KWM_FACE_make_plate(1, &f.top, 1, &f.bottom, 0, nullptr, &l.flat), 0);
    const int flatBorders[] = {f.end1, f.flatWall[0], f.flatWall[1], f.flatEnd};
    EXPECT_EQ(KWM_PLATE_add_border_faces(l.flat, 4, flatBorders, nullptr), 0);
    EXPECT_EQ(KWM_FACE_make_plate(1, &f.inner, 1, &f.outer, 0, nullptr, &l.upright), 0);
    const int uprightBorders[] = {f.end2, f.uprightWall[0], f.uprightWall[1], f.uprightEnd};
    EXPECT_EQ(KWM_PLATE_add_border_faces(l.upright, 4, uprightBorders, nullptr), 0);
    std::vector<int> feature(f.bends.begin(), f.bends.end());
    feature.push_back(f.bendWall[0]);
    feature.push_back(f.bendWall[1]);
    KWM_TOPOL_make_feat_o_s fo{4, KWM_VERSION, 0, nullptr, nullptr, 0, KWM_feat_complex_c, 0, nullptr, nullptr};
    EXPECT_EQ(KWM_TOPOL_make_feat(static_cast<int>(feature.size()), feature.data(), nullptr, 0, 0, &fo, &l.bend), 0);
    KWM_PLATE_make_joint_o_s jo{2, KWM_VERSION, 1, 3.0, 50481, axisType};
    EXPECT_EQ(KWM_PLATE_make_joint(l.flat, l.upright, f.bends.front(), &jo, &l.joint), 0);
    return l;
}

} // namespace kwmtest
