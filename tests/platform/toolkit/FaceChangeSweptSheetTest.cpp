// A sheet swept from an open wire, a b-curve bulging up from (0, 0) to (2, 0) and the line on
// down to (2, -2), 0.5 along z: its b-curve face takes the sweep of a reshaped curve whose ends
// went down by 0.5 (the free one out by 0.5 as well). The wire edge takes the new curve, the
// free end's side edge goes with it, the edge across the top becomes the new curve's copy at
// the top, and the line's face keeps its plane with its edges shortened.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;
namespace fx = zem::fixtures;

namespace {

using FaceChangeSweptSheet = ToolkitTest;

double Area(int face)
{
    double a = 0;
    EXPECT_EQ(LX_TOPOL_eval_mass_props(1, &face, 1e-9, nullptr, &a, nullptr, nullptr, nullptr, nullptr), 0);
    return a;
}

LX_VECTOR_t Position(int vertex)
{
    int point = 0;
    LX_POINT_sf_t p{};
    EXPECT_EQ(LX_VERTEX_ask_point(vertex, &point), 0);
    EXPECT_EQ(LX_POINT_ask(point, &p), 0);
    return p.position;
}

double Gap(const LX_VECTOR_t &a, const LX_VECTOR_t &b)
{
    return std::hypot(a.coord[0] - b.coord[0], a.coord[1] - b.coord[1], a.coord[2] - b.coord[2]);
}

// The length of the quadratic b-curve of the three points.
double ArcLength(LX_VECTOR_t p0, LX_VECTOR_t p1, LX_VECTOR_t p2)
{
    int curve = fx::QuadraticBcurve(p0, p1, p2);
    double length = 0;
    EXPECT_EQ(LX_CURVE_find_length(curve, LX_INTERVAL_t{{0, 1}}, &length), 0);
    LX_ENTITY_delete(1, &curve);
    return length;
}

TEST_F(FaceChangeSweptSheet, ABcurveFaceTakesTheSweepOfItsReshapedCurve)
{
    int sheet = fx::HookWire();
    ASSERT_NE(sheet, 0);
    LX_VECTOR_t path{{0, 0, 0.5}};
    int n = 0, *faces = nullptr, *from = nullptr;
    ASSERT_EQ(LX_BODY_sweep(sheet, &path, &n, &faces, &from), 0);
    ASSERT_EQ(n, 2);
    std::vector<int> fs(faces, faces + n), es(from, from + n);
    LX_MEMORY_free(faces);
    LX_MEMORY_free(from);
    ASSERT_TRUE(Valid(sheet));
    const int arcFace = FaceNear(sheet, 1, 0.5, 0.25), lineFace = FaceNear(sheet, 2, -1, 0.25);
    ASSERT_NE(arcFace, lineFace);
    const int arcEdge = es[fs[0] == arcFace ? 0 : 1];
    // The side edge at the free end (0, 0) and the vertices of the wire.
    int freeSide = 0, freeEnd = 0, joint = 0;
    for (int e : fx::Edges(sheet)) {
        int ends[2] = {0, 0};
        ASSERT_EQ(LX_EDGE_ask_vertices(e, ends), 0);
        const LX_VECTOR_t a = Position(ends[0]), b = Position(ends[1]);
        if (std::hypot(a.coord[0], a.coord[1]) < 1e-9 && std::hypot(b.coord[0], b.coord[1]) < 1e-9)
            freeSide = e;
        for (int v : ends) {
            const LX_VECTOR_t p = Position(v);
            if (Gap(p, fx::Vec(0, 0, 0)) < 1e-9)
                freeEnd = v;
            if (Gap(p, fx::Vec(2, 0, 0)) < 1e-9)
                joint = v;
        }
    }
    ASSERT_TRUE(freeSide != 0 && freeEnd != 0 && joint != 0);

    const LX_VECTOR_t p0 = fx::Vec(-0.5, -0.5, 0), p1 = fx::Vec(1, 0.5, 0), p2 = fx::Vec(2, -0.5, 0);
    int reshaped = fx::QuadraticBcurve(p0, p1, p2);
    int swept = 0;
    LX_VECTOR_t up{{0, 0, 1}};
    ASSERT_EQ(LX_SWEPT_create(reshaped, &up, &swept), 0);
    int surface = 0;
    LX_LOGICAL_t sense = 0;
    ASSERT_EQ(LX_FACE_ask_oriented_surf(arcFace, &surface, &sense), 0);
    int sideCurve = 0;
    ASSERT_EQ(LX_EDGE_ask_curve(freeSide, &sideCurve), 0);

    // The wire edge on the new curve, the free side moved with the free end.
    const int edges[2] = {arcEdge, freeSide};
    KWM_edge_entry_s entries[2] = {{&edges[0], 1}, {&edges[1], 1}};
    int methods[2] = {KWM_edge_method_curve_c, KWM_edge_method_curve_c};
    int given[2] = {reshaped, sideCurve};
    int transforms[2] = {0, Translation(-0.5, -0.5, 0)};
    KWM_logical_t reversals[2] = {0, 0};
    double offsets[2] = {0, 0}, tolerances[2] = {1e-6, 1e-6};
    int uses[2] = {50101, 50101};
    ChangeCall call;
    call.options.n_edge_entries = 2;
    call.options.edge_entries = entries;
    call.options.edge_methods = methods;
    call.options.edge_curves = given;
    call.options.edge_reversals = reversals;
    call.options.edge_offsets = offsets;
    call.options.edge_transforms = transforms;
    call.options.edge_tolerances = tolerances;
    call.options.edge_use_types = uses;
    const std::vector<int> before = AllTags(sheet);
    call.Add(arcFace, Replace(swept, sense != 0));
    ASSERT_EQ(call.Run(), 0);
    EXPECT_TRUE(Valid(sheet));
    EXPECT_TRUE(AllLive(before));
    EXPECT_LT(Gap(Position(freeEnd), p0), 1e-6);
    EXPECT_LT(Gap(Position(joint), p2), 1e-6);
    EXPECT_NEAR(Area(arcFace), ArcLength(p0, p1, p2) * 0.5, 1e-6);
    EXPECT_NEAR(Area(lineFace), 1.5 * 0.5, 1e-9);
    // Across the top: the new curve's copy, from end to end of the face.
    for (int e : fx::Edges(sheet)) {
        int ends[2] = {0, 0};
        ASSERT_EQ(LX_EDGE_ask_vertices(e, ends), 0);
        const LX_VECTOR_t a = Position(ends[0]), b = Position(ends[1]);
        if (a.coord[2] < 0.5 - 1e-9 || b.coord[2] < 0.5 - 1e-9 || Gap(a, b) < 2)
            continue;
        const double low = std::min(a.coord[0], b.coord[0]), high = std::max(a.coord[0], b.coord[0]);
        EXPECT_NEAR(low, -0.5, 1e-6);
        EXPECT_NEAR(high, 2, 1e-6);
    }
    for (int tag : {reshaped, swept})
        LX_ENTITY_delete(1, &tag);
    LX_ENTITY_delete(1, &sheet);
}

} // namespace
