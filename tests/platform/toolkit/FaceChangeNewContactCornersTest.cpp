// A corner of a group of reshaped patches that ends a smooth edge between two faces outside the
// group, one of them moved or made again, is held on that edge's new curve. Here two of Bottom's
// planes with a round between them are pulled along their normals as a drag of that round asks,
// with the rounds about them made again: the corner patches' corners end the new lines and
// circles where the moved planes meet their rounds. Held across only the curves of edges between
// faces that stay, the group stalled, and as its solve was left a corner lay 2.2e-3 mm off one of
// those (the first step was refused as a tangency lost).
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusGroupCornersHeldOnTheNewContactsOfMovedPlanesAndTheirRounds)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    struct Moved {
        std::array<double, 3> at, by; // a plane's centre and its translation at the first step
    };
    const std::vector<Moved> planes = {
        {{-63.049949224, -145.671290816, -44.675118522}, {8.9732694164013083e-08, -0.034661580786035984, -0.3961843818689772}},
        {{-63.044910090, -113.171297588, -0.018495092}, {-1.6342482922482304e-13, -0.39769773650296258, -6.0050932407240687e-08}}};
    const std::vector<RoundAt> rounds = {
        {{-63.044917184, -147.027196434, -44.232247429}, LX_CLASS_cyl},
        {{-45.252024134, -133.263013823, -45.466684043}, LX_CLASS_cyl},
        {{-80.837810566, -134.263014021, -45.379203737}, LX_CLASS_cyl},
        {{-62.044917350, -121.438662892, -46.531468507}, LX_CLASS_cyl},
        {{-63.049948933, -114.222180927, -48.481459124}, LX_CLASS_cyl},
        {{-63.049542428, -177.120400764, -40.868777916}, LX_CLASS_cyl},
        {{-110.628692207, -115.390132617, -0.018563427}, LX_CLASS_torus},
        {{-15.736322919, -116.110369717, -0.021045350}, LX_CLASS_torus},
        {{-63.039871322, -114.222195562, 48.444468621}, LX_CLASS_cyl}};
    std::vector<int> moved, remade;
    for (const Moved &m : planes) {
        moved.push_back(FaceNear(body, m.at[0], m.at[1], m.at[2], LX_CLASS_plane));
        ASSERT_NE(moved.back(), 0);
    }
    for (const RoundAt &r : rounds) {
        remade.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(remade.back(), 0);
    }
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    const std::vector<int> tags = AllTags(body);
    const double volume = Volume(body);
    // Each curved face's surface as read: one given a new surface (a round, or a patch carried or
    // reshaped along the chain of tangent faces) may add as much as its area over the distance.
    std::map<int, LX_TAG_t> surfaces;
    for (int f : zem::fixtures::Faces(body))
        if (SurfaceClass(f) != LX_CLASS_plane)
            LX_FACE_ask_surf(f, &surfaces[f]);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    // The drag's two steps, each from the body as read.
    for (double k : {1.0, 2.0}) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        const std::map<int, EdgeCover> asRead = EdgeCovers(body);
        ChangeCall call;
        double swept = 0, distance = 0;
        for (size_t i = 0; i < planes.size(); ++i) {
            const std::array<double, 3> &by = planes[i].by;
            call.Add(moved[i], Transform(Translation(k * by[0], k * by[1], k * by[2])));
            LX_VECTOR_t normal{};
            double offset = 0;
            FacePlane(moved[i], &normal, &offset);
            const double along = k * (normal.coord[0] * by[0] + normal.coord[1] * by[1] + normal.coord[2] * by[2]);
            swept += Area(FaceShape(body, moved[i])) * along;
            distance = std::max(distance, std::abs(along));
        }
        for (int r : remade)
            call.Add(r, again.change);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmooth(body, smooth);
        ExpectNoGapPastWhatItHeld(body, asRead);
        double carried = 0;
        for (const auto &[f, was] : surfaces) {
            LX_TAG_t now = 0;
            if (LX_FACE_ask_surf(f, &now) == 0 && now != was)
                carried += Amount(f) * distance;
        }
        const double grown = Volume(body) - volume;
        EXPECT_GT(grown * swept, 0) << grown << " " << swept;
        EXPECT_NEAR(grown, swept, carried) << "carried " << carried;
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
}
