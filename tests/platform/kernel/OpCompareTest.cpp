// Body comparison by geometry: a body against its copy and against the same
// shape built again, a corner moved by 1e-3, other shapes, and the fault limit.
#include "OpTestSupport.h"

#include "fixtures/Fixtures.h"

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>

using namespace optest;
namespace fx = zem::fixtures;

namespace {

using OpCompare = optest::Session;

// The faults of all entries are put in one list, so a fault no longer tells which pair it came
// from.
struct Compared {
    int topology = 0, geometry = 0;
    std::vector<std::pair<LX_TAG_t, LX_TAG_t>> pairs;
    std::vector<LX_compare_fault_t> faults;
};

// Copies the pairs and faults into vectors before the kernel's result is freed, so the returned
// value stays usable afterwards.
Compared Compare(LX_TAG_t a, LX_TAG_t b, int limit = 10)
{
    LX_DEBUG_BODY_compare_o_t o;
    o.fault_limit = limit;
    LX_DEBUG_BODY_compare_r_s r{};
    EXPECT_EQ(LX_DEBUG_BODY_compare(a, b, &o, &r), 0);
    Compared out{r.topology, r.geometry, {}, {}};
    for (int i = 0; i < r.n_entries; ++i) {
        out.pairs.push_back({r.entries[i].entity_a, r.entries[i].entity_b});
        out.faults.insert(out.faults.end(), r.entries[i].faults, r.entries[i].faults + r.entries[i].n_faults);
    }
    EXPECT_EQ(LX_DEBUG_BODY_compare_r_f(&r), 0);
    return out;
}

// The block 10 x 20 x 30 as a prism of its base, one base corner moved along x.
LX_TAG_t Prism(double shift)
{
    // The shift stays in the plane z = 0, so the four points still bound a flat face. The last
    // argument closes the polygon.
    BRepBuilderAPI_MakePolygon poly(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10 + shift, 20, 0), gp_Pnt(0, 20, 0),
                                    true);
    TopoDS_Face base = BRepBuilderAPI_MakeFace(poly.Wire(), true).Face();
    LX_TAG_t body = 0;
    EXPECT_EQ(LXT_body_from_shape(BRepPrimAPI_MakePrism(base, gp_Vec(0, 0, 30)).Shape(), 0, &body), 0);
    return body;
}

TEST_F(OpCompare, EqualShapesHaveNoEntries)
{
    for (LX_TAG_t original : {fx::Block(), fx::BlockWithHole(), fx::Cone(), fx::Sheet(false)}) {
        LX_TAG_t copy = 0;
        ASSERT_EQ(LX_ENTITY_copy(original, &copy), 0);
        Compared c = Compare(original, copy);
        EXPECT_EQ(c.topology, LX_compare_topology_same_c);
        EXPECT_EQ(c.geometry, LX_compare_geometry_same_c);
        EXPECT_TRUE(c.pairs.empty());
    }
    // Built separately, by another construction: partners by geometry, not tags.
    Compared c = Compare(fx::Block(), Prism(0));
    EXPECT_EQ(c.topology, LX_compare_topology_same_c);
    EXPECT_EQ(c.geometry, LX_compare_geometry_same_c);
    EXPECT_TRUE(c.pairs.empty());
}

TEST_F(OpCompare, AMovedCornerIsAGeometryFaultWithItsDistance)
{
    LX_TAG_t block = fx::Block();
    LX_TAG_t moved = Prism(1e-3);
    Compared c = Compare(block, moved);
    EXPECT_EQ(c.topology, LX_compare_topology_same_c);
    EXPECT_EQ(c.geometry, LX_compare_geometry_differs_c);
    int vertexFaults = 0;
    for (const LX_compare_fault_t &f : c.faults)
        if (f.kind == LX_compare_fault_vertex_c) {
            ++vertexFaults;
            EXPECT_NEAR(f.value_1, 1e-3, 1e-9);
        }
    // The corner is swept upwards, so it moves at z = 0 and again at z = 30, each time by 1e-3.
    EXPECT_EQ(vertexFaults, 2);
    auto has = [&](int kind) {
        return std::any_of(c.faults.begin(), c.faults.end(), [&](const auto &f) { return f.kind == kind; });
    };
    EXPECT_TRUE(has(LX_compare_fault_curve_c));
    // The side from (10, 0) to the moved corner turns by about 1e-3 / 20 = 5e-5 rad, which is
    // enough to count as another surface.
    EXPECT_TRUE(has(LX_compare_fault_surface_c));
    EXPECT_GT(c.pairs.size(), 1u);
    // The same two bodies give several pairs under the default limit of 10, so a single one here
    // shows the limit at work.
    EXPECT_EQ(Compare(block, moved, 1).pairs.size(), 1u);
}

TEST_F(OpCompare, OtherShapesAndSensesDiffer)
{
    Compared c = Compare(fx::Block(), fx::SolidCylinder());
    EXPECT_EQ(c.topology, LX_compare_topology_differs_c);
    EXPECT_EQ(c.geometry, LX_compare_geometry_differs_c);
    // A solid against a sheet must be reported as differing in body type, whatever other faults
    // come with it.
    c = Compare(fx::Block(), fx::Sheet(false));
    EXPECT_TRUE(std::any_of(c.faults.begin(), c.faults.end(),
                            [](const auto &f) { return f.kind == LX_compare_fault_body_type_c; }));

    c = Compare(fx::Sheet(false), fx::Sheet(true));
    EXPECT_EQ(c.topology, LX_compare_topology_same_c);
    // The sheets differ in sense alone, so exactly one fault is allowed.
    ASSERT_EQ(c.faults.size(), 1u);
    EXPECT_EQ(c.faults[0].kind, LX_compare_fault_sense_c);

    LX_DEBUG_BODY_compare_o_t o;
    o.fault_limit = 0;
    LX_DEBUG_BODY_compare_r_s r{};
    LX_TAG_t b = fx::Block();
    // The body is compared with itself, so only the limit of 0 can be the cause of the error.
    EXPECT_EQ(LX_DEBUG_BODY_compare(b, b, &o, &r), LX_ERROR_bad_option);
    LX_DEBUG_BODY_compare_o_t fine;
    // The options are left as constructed and the first tag is a body, so the code answers the
    // face passed as the second.
    EXPECT_EQ(LX_DEBUG_BODY_compare(b, fx::Faces(b)[0], &fine, &r), LX_ERROR_wrong_class);
}

} // namespace
