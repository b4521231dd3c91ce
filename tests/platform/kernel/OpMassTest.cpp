// Mass properties of solids, faces, edges and wires; the mesh calls, which the
// stand-in never reaches because nothing is mesh geometry.
#include "OpTestSupport.h"

#include "fixtures/Fixtures.h"

using namespace optest;
namespace fx = zem::fixtures;

namespace {

using OpMass = optest::Session;

// What an amount measures depends on the dimension of the topology: volume for solids, area for
// faces and sheets, length for wires and edges. The periphery is one dimension lower, so the block
// gives 6000 and 2200, and the 10 by 20 sheet gives 200 and 60.
TEST_F(OpMass, AmountsCentresAndPeripheries)
{
    LX_TAG_t block = fx::Block(10, 20, 30);
    LX_TAG_t wire = fx::LWire();
    LX_TAG_t face = fx::FaceOfClass(block, LX_CLASS_plane);
    struct Row {
        std::vector<LX_TAG_t> topols;
        double amount, periphery;
    } rows[] = {
        {{block}, 6000, 2 * (200 + 300 + 600)},
        {{wire}, 10 + 5 + 3, 0},
        {{fx::Edges(wire)[0], fx::Edges(wire)[2]}, 13, 0},
        {{fx::Sheet(false, 10, 20)}, 200, 60},
    };
    for (const Row &r : rows) {
        // Starts at a value no row expects, so a periphery that is never written fails even in the
        // rows that expect 0.
        double periphery = -1;
        EXPECT_NEAR(Amount(r.topols, &periphery), r.amount, 1e-6);
        EXPECT_NEAR(periphery, r.periphery, 1e-6);
    }
    LX_VECTOR_t centre{};
    Amount({block}, nullptr, &centre);
    EXPECT_NEAR(centre.coord[0], 5, 1e-9);
    EXPECT_NEAR(centre.coord[1], 10, 1e-9);
    EXPECT_NEAR(centre.coord[2], 15, 1e-9);
    EXPECT_GT(Amount({face}), 0);

    // Inertia of the block about its centre: m (b^2 + c^2) / 12 on the diagonal.
    double inertia[9] = {};
    // Just the inertia is asked for here; the other outputs are null.
    LX_TOPOL_eval_mass_props_o_t o;
    ASSERT_EQ(LX_TOPOL_eval_mass_props(1, &block, 1.0, &o, nullptr, nullptr, nullptr, inertia, nullptr), 0);
    // The first entry is about x, so it takes the sides along y and z: 6000 * (20^2 + 30^2) / 12 =
    // 650000.
    EXPECT_NEAR(inertia[0], 6000 * (400 + 900) / 12.0, 1e-3);
    EXPECT_NEAR(inertia[1], 0, 1e-6);
}

TEST_F(OpMass, RefusesMixedDimensionsAndBadRecords)
{
    LX_TAG_t block = fx::Block();
    // A solid and an edge have no common measure to add up.
    LX_TAG_t mixed[] = {block, fx::Edges(block)[0]};
    LX_TOPOL_eval_mass_props_o_t o;
    double amount = -1;
    EXPECT_EQ(LX_TOPOL_eval_mass_props(2, mixed, 1.0, &o, &amount, nullptr, nullptr, nullptr, nullptr),
              LX_ERROR_bad_argument);
    // The refused call must leave the caller's value as it was.
    EXPECT_EQ(amount, -1);
    LX_TAG_t loop = fx::Loops(fx::Faces(block)[0])[0];
    EXPECT_EQ(LX_TOPOL_eval_mass_props(1, &loop, 1.0, &o, &amount, nullptr, nullptr, nullptr, nullptr),
              LX_ERROR_wrong_class);
    o.option_2 = 0;
    EXPECT_EQ(LX_TOPOL_eval_mass_props(1, &block, 1.0, &o, &amount, nullptr, nullptr, nullptr, nullptr),
              LX_ERROR_bad_option);
    LX_TAG_t dead = 99999;
    // The other record was altered above, so a fresh one is needed for the dead tag to be the
    // reason for the error.
    LX_TOPOL_eval_mass_props_o_t fine;
    EXPECT_EQ(LX_TOPOL_eval_mass_props(1, &dead, 1.0, &fine, &amount, nullptr, nullptr, nullptr, nullptr),
              LX_ERROR_not_entity);
}

TEST_F(OpMass, NothingIsAMesh)
{
    LX_TAG_t block = fx::Block();
    LX_TOPOL_categorise_geom_o_t o;
    int category = 0;
    ASSERT_EQ(LX_TOPOL_categorise_geom(fx::Faces(block)[0], &o, 0, &category), 0);
    // Even the plainest face has to report the classic category, and the mesh calls below answer
    // that they are not implemented.
    EXPECT_EQ(category, LX_GEOM_category_classic_c);
    LX_VECTOR_t p{};
    EXPECT_EQ(LX_MVERTEX_ask_position(block, &p), LX_ERROR_not_implemented);
    EXPECT_EQ(LX_MESH_do_for_all_mvertices(block, nullptr, nullptr), LX_ERROR_not_implemented);
}

} // namespace
