// A curve projected onto a face with imprint splits the face along it, with one
// projection record naming the curve and the face.
#include "OpTestSupport.h"

#include "fixtures/Fixtures.h"

#include <algorithm>

using namespace optest;
namespace fx = zem::fixtures;

namespace {

using OpProject = optest::Session;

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
    LX_LINE_sf_t sf{LX_AXIS1_sf_t{{{-5, 5, 40}}, {{1, 0.5, 0}}}};
    LX_TAG_t line = 0;
    ASSERT_EQ(LX_LINE_create(&sf, &line), 0);
    LX_INTERVAL_t iv{{0, 30}};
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
    EXPECT_EQ(rec.sources[1], top);
    ASSERT_GE(rec.n_products, 2);
    EXPECT_EQ(rec.products[0], edge);
    EXPECT_EQ(ClassOf(rec.products[1]), LX_CLASS_face);
    LX_TAG_t piece = rec.products[1];
    EXPECT_NEAR(Amount({top}) + Amount({piece}), 200, 1e-6);
    std::vector<LX_TAG_t> around = fx::FaceEdges(piece);
    EXPECT_NE(std::find(around.begin(), around.end(), edge), around.end());
    ExpectValid(block);
    LX_CURVE_project_r_f(&r);
    LX_ENTITY_track_r_f(&t);

    ASSERT_EQ(statetest::Goto(mark), 0);
    EXPECT_EQ(fx::Describe(partition), before);
    o.option = 0;
    EXPECT_EQ(LX_CURVE_project(1, &line, &iv, 1, &top, &o, &r, nullptr), LX_ERROR_not_implemented);
    o.option = 7;
    EXPECT_EQ(LX_CURVE_project(1, &line, &iv, 1, &top, &o, &r, nullptr), LX_ERROR_bad_option);
}

} // namespace
