/*
 * Builds a flat plate with one half-round end as a kernel body and hands it out labelled as sheet
 * metal. The outline is drawn with the shape tool, extruded along z and turned into a body, whose
 * faces are then told apart by surface class and centre, so nothing depends on the order in which
 * they are listed. The plate is made from its two layers first, because adding the borders needs
 * its tag. If the body cannot be made, labelling ends at once and the tags stay 0.
 */
#include "RoundEndPlateFixture.h"

#include <kwm/kwm.h>

#include <gtest/gtest.h>

#include <lithocore/lx_testing_occt.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <numbers>

#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"

namespace kwmtest {

namespace {

bool Near(double a, double b) { return std::abs(a - b) < 1e-6; }

LX_TAG_t RoundEndPlate()
{
    LX_TAG_t body = 0;
    try {
        const gp_Pnt a(0, -10, 0), b(40, -10, 0), c(50, 0, 0), d(40, 10, 0), e(0, 10, 0);
        BRepBuilderAPI_MakeWire wire;
        wire.Add(BRepBuilderAPI_MakeEdge(a, b).Edge());
        // The arc runs through three points, from (40, -10) over (50, 0) to (40, 10), and so joins
        // the two long sides at their ends.
        wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(b, c, d).Value()).Edge());
        wire.Add(BRepBuilderAPI_MakeEdge(d, e).Edge());
        wire.Add(BRepBuilderAPI_MakeEdge(e, a).Edge());
        const TopoDS_Face outline = BRepBuilderAPI_MakeFace(wire.Wire()).Face();
        LXT_body_from_shape(BRepPrimAPI_MakePrism(outline, gp_Vec(0, 0, 2)).Shape(), 0, &body);
    } catch (...) {
        // An exception of the shape tool ends here, and the caller sees the failure as tag 0.
        body = 0;
    }
    return body;
}

} // namespace

// 2 * (800 + 157.08), about 1914.16.
double RoundEndPlateVolume() { return 2 * (40 * 20 + std::numbers::pi * 100 / 2); }

LabelledRoundEndPlate LabelRoundEndPlate()
{
    LabelledRoundEndPlate l;
    l.body = RoundEndPlate();
    if (l.body == 0)
        return l;
    RoundEndPlateFaces &f = l.f;
    for (LX_TAG_t face : zem::fixtures::Faces(l.body)) {
        const LX_VECTOR_t c = Centre(face);
        // The round end is taken out by its class first, so the tests after it see planes alone.
        // Top and bottom are known by the z of their centre and the flat end by x = 0; what
        // remains is a long side, and the sign of y picks its slot.
        if (SurfaceClass(face) == LX_CLASS_cyl)
            f.round = face;
        else if (Near(c.coord[2], 2))
            f.top = face;
        else if (Near(c.coord[2], 0))
            f.bottom = face;
        else if (Near(c.coord[0], 0))
            f.end = face;
        else
            f.side[c.coord[1] < 0 ? 0 : 1] = face;
    }
    EXPECT_EQ(KWM_FACE_make_plate(1, &f.top, 1, &f.bottom, 0, nullptr, &l.plate), 0);
    const int borders[] = {f.end, f.side[0], f.side[1], f.round};
    EXPECT_EQ(KWM_PLATE_add_border_faces(l.plate, 4, borders, nullptr), 0);
    return l;
}

} // namespace kwmtest
