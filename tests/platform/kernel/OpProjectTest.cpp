// A curve projected onto a face with imprint splits the face along it, with one
// projection record naming the curve and the face.
#include "OpTestSupport.h"

#include "fixtures/Fixtures.h"

#include <algorithm>
#include <cmath>

using namespace optest;
namespace fx = zem::fixtures;

namespace {

using OpProject = optest::Session;

// The top face is found by the height of its centre of area. On a block 30 high that is z = 30,
// while the side faces have theirs at 15 and the bottom at 0. It gives 0 if no face lies that
// high, so it suits blocks of this height alone.
LX_TAG_t TopFace(LX_TAG_t block)
{
    for (LX_TAG_t f : fx::Faces(block)) {
        LX_VECTOR_t c{};
        Amount({f}, nullptr, &c);
        if (c.coord[2] > 29.999)
            return f;
    }
    return 0;
}

TEST_F(OpProject, ALineAboveTheTopFaceSplitsItWithOneRecord)
{
    LX_TAG_t block = fx::Block(10, 20, 30);
    LX_TAG_t top = TopFace(block);
    ASSERT_NE(top, 0);
    // The line runs at z = 40, ten above the face, and starts at x = -5, outside the block. The
    // interval below carries it past x = 10, so the projection crosses the whole face from edge to
    // edge.
    LX_LINE_sf_t sf{LX_AXIS1_sf_t{{{-5, 5, 40}}, {{1, 0.5, 0}}}};
    LX_TAG_t line = 0;
    ASSERT_EQ(LX_LINE_create(&sf, &line), 0);
    LX_INTERVAL_t iv{{0, 30}};
    // Taken after the line is made, so that the line survives the roll and can be projected a
    // second time.
    LX_TAG_t mark = statetest::Mark(partition);
    std::string before = fx::Describe(partition);

    LX_CURVE_project_o_t o;
    o.option = LX_CURVE_project_imprint_c;
    LX_CURVE_project_r_s r{};
    LX_ENTITY_track_r_s t{};
    ASSERT_EQ(LX_CURVE_project(1, &line, &iv, 1, &top, &o, &r, &t), 0);
    EXPECT_EQ(fx::Faces(block).size(), 7u);
    ASSERT_EQ(r.n_edges, 1);
    LX_TAG_t edge = r.edges[0];
    ASSERT_EQ(t.n_records, 1);
    const LX_ENTITY_track_record_r_s &rec = t.records[0];
    EXPECT_EQ(rec.track, LX_ENTITY_track_projected_c);
    ASSERT_EQ(rec.n_sources, 2);
    EXPECT_EQ(rec.sources[0], line);
    // The order is fixed: the curve comes first and then the face among the sources, the edge
    // first and then the new face among the products.
    EXPECT_EQ(rec.sources[1], top);
    ASSERT_GE(rec.n_products, 2);
    EXPECT_EQ(rec.products[0], edge);
    EXPECT_EQ(ClassOf(rec.products[1]), LX_CLASS_face);
    LX_TAG_t piece = rec.products[1];
    // The top face keeps its tag but shrinks to one piece. Together the two pieces must still
    // cover 10 * 20 = 200.
    EXPECT_NEAR(Amount({top}) + Amount({piece}), 200, 1e-6);
    std::vector<LX_TAG_t> around = fx::FaceEdges(piece);
    EXPECT_NE(std::find(around.begin(), around.end(), edge), around.end());
    ExpectValid(block);
    LX_CURVE_project_r_f(&r);
    LX_ENTITY_track_r_f(&t);

    ASSERT_EQ(statetest::Goto(mark), 0);
    EXPECT_EQ(fx::Describe(partition), before);
    // Without the imprint: a free curve over the face, the face unchanged.
    o.option = 0;
    ASSERT_EQ(LX_CURVE_project(1, &line, &iv, 1, &top, &o, &r, nullptr), 0);
    EXPECT_EQ(r.n_edges, 0);
    ASSERT_EQ(r.n_curves, 1);
    EXPECT_EQ(ClassOf(r.curves[0]), LX_CLASS_bcurve);
    // The free curve is trimmed to the face although the line goes on beyond it, so its own
    // interval has to be measured, not the one passed in.
    LX_INTERVAL_t whole{};
    ASSERT_EQ(LX_CURVE_ask_interval(r.curves[0], &whole), 0);
    double length = 0;
    ASSERT_EQ(LX_CURVE_find_length(r.curves[0], whole, &length), 0);
    EXPECT_NEAR(length, std::hypot(10, 5), 1e-6); // from (0, 7.5) to (10, 12.5)
    EXPECT_EQ(fx::Faces(block).size(), 6u);
    LX_CURVE_project_r_f(&r);
    o.option = 7;
    EXPECT_EQ(LX_CURVE_project(1, &line, &iv, 1, &top, &o, &r, nullptr), LX_ERROR_bad_option);
}

} // namespace

namespace {

// The outcome of one split, held as values. The lists stay empty when the code is an error.
struct SplitLists {
    LX_ERROR_t code;
    std::vector<LX_TAG_t> edges, faces;
};

SplitLists Split(LX_TAG_t face, double param, int direction)
{
    int ne = 0, nf = 0;
    LX_TAG_t *e = nullptr, *f = nullptr;
    LX_FACE_split_at_param_o_t o;
    // The call runs while this is being initialised, so the counts and pointers are filled in by
    // the time the code is tested below. They are read on success alone.
    SplitLists out{LX_FACE_split_at_param(face, param, direction, &o, &ne, &e, &nf, &f), {}, {}};
    if (out.code == 0) {
        out.edges = fx::Take(ne, e);
        out.faces = fx::Take(nf, f);
    }
    return out;
}

// Splitting at the middle of a face's parameter range, as the bend end caps are.
TEST_F(OpProject, SplittingAtAParameterGivesOneFaceAndOneEdge)
{
    LX_TAG_t block = fx::Block(10, 20, 30);
    LX_TAG_t cyl = fx::SolidCylinder(2, 5);
    LX_BODY_imprint_plane_o_t io;
    // A plane through the axis halves the side of the cylinder, leaving each half an area of pi *
    // 2 * 5. Either half will do, so the loop below simply keeps the last one it meets.
    ASSERT_EQ(LX_BODY_imprint_plane_2(cyl, PlaneAt({{0, 0, 0}}, {{1, 0, 0}}), &io, nullptr), 0);
    LX_TAG_t half = 0;
    for (LX_TAG_t f : fx::Faces(cyl)) {
        LX_TAG_t s = 0;
        LX_FACE_ask_surf(f, &s);
        if (ClassOf(s) == LX_CLASS_cyl)
            half = f;
    }
    struct Row {
        LX_TAG_t face;
        int direction;
        double area;
    } rows[] = {{TopFace(block), LX_PARAM_direction_u_c, 200},
                {TopFace(block), LX_PARAM_direction_v_c, 200},
                {half, LX_PARAM_direction_u_c, M_PI * 2 * 5}};
    for (const Row &r : rows) {
        LX_UVBOX_t box{};
        ASSERT_EQ(LX_FACE_find_uvbox(r.face, &box), 0);
        bool inU = r.direction == LX_PARAM_direction_u_c;
        // The box holds low u, low v, high u, high v, so u uses entries 0 and 2, and v entries 1
        // and 3.
        double mid = inU ? (box.param[0] + box.param[2]) / 2 : (box.param[1] + box.param[3]) / 2;
        LX_TAG_t body = 0;
        LX_FACE_ask_body(r.face, &body);
        // Each row must undo its split: the first two rows use the same top face, and the expected
        // areas assume that it is whole.
        LX_TAG_t mark = statetest::Mark(partition);
        std::string before = fx::Describe(partition);
        SplitLists s = Split(r.face, mid, r.direction);
        ASSERT_EQ(s.code, 0);
        ASSERT_EQ(s.faces.size(), 1u);
        ASSERT_EQ(s.edges.size(), 1u);
        // The split face keeps its tag on one half, and the returned list names just the other
        // half.
        EXPECT_NEAR(Amount({r.face}), r.area / 2, 1e-6);
        EXPECT_NEAR(Amount({s.faces[0]}), r.area / 2, 1e-6);
        std::vector<LX_TAG_t> around = fx::FaceEdges(s.faces[0]);
        EXPECT_NE(std::find(around.begin(), around.end(), s.edges[0]), around.end());
        ExpectValid(body);
        ASSERT_EQ(statetest::Goto(mark), 0);
        EXPECT_EQ(fx::Describe(partition), before);
        // The roll has restored the face, so the box measured before the split still holds, and
        // one past its high end lies outside the range.
        EXPECT_EQ(Split(r.face, inU ? box.param[2] + 1 : box.param[3] + 1, r.direction).code,
                  LX_ERROR_bad_argument);
    }
    EXPECT_EQ(Split(TopFace(block), 1, 22072).code, LX_ERROR_bad_option);
}

} // namespace
