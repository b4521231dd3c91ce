// The mesh calls, which the stand-in never reaches because nothing is mesh
// geometry.
#include "OpTestSupport.h"

#include "fixtures/Fixtures.h"

using namespace optest;
namespace fx = zem::fixtures;

namespace {

using OpMesh = optest::Session;

TEST_F(OpMesh, NothingIsAMesh)
{
    LX_TAG_t block = fx::Block();
    LX_TOPOL_categorise_geom_o_t o;
    int category = 0;
    ASSERT_EQ(LX_TOPOL_categorise_geom(fx::Faces(block)[0], &o, 0, &category), 0);
    EXPECT_EQ(category, LX_GEOM_category_classic_c);
    LX_VECTOR_t p{};
    EXPECT_EQ(LX_MVERTEX_ask_position(block, &p), LX_ERROR_not_implemented);
    EXPECT_EQ(LX_MESH_do_for_all_mvertices(block, nullptr, nullptr), LX_ERROR_not_implemented);
}

} // namespace
