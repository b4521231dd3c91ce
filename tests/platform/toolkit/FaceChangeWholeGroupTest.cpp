// A group of patches takes in every patch it meets smoothly that the change leaves or carries:
// one left out, carried off a face that stays, tears the group's corner there, and the change
// would be refused at that corner whatever the group's own solve does. Here one of Top's rounds
// is dragged as the solver moves it (a wall plane and a cylinder move, nine rounds about them made
// again): the patches where the rounds run into each other beside the cylinder meet smoothly in
// a group of nine, the last of them carried by the cylinder's motion and tangent to the cone
// beside it, which stays.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

// The drag's first step from the body as read: refused as the tangency lost where the whole
// group misses the moved cylinder (an edge of a patch and the cylinder), not at the cone, the
// body as before.
TEST_F(ToolkitTest, CorpusRoundDraggedSolvesTheWholeGroupBeforeNamingACorner)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    struct Motion {
        std::array<double, 3> at;
        int cls;
        std::array<double, 12> solved;
    };
    const Motion wall{{-84.282299835, -67.616621112, -25.667850342},
                      LX_CLASS_plane,
                      {1, -1.1222243325229043e-16, -2.0814566417860729e-15, -0.26105398781893996, 1.1222243325229026e-16, 1,
                       -8.2021224937258319e-17, 1.4210854715202004e-14, 2.0814566417860729e-15, 8.2021224937258084e-17, 1,
                       0.19079935477377319}};
    const Motion cylinder{{-81.440523758, -52.124299531, -7.848665534},
                          LX_CLASS_cyl,
                          {1, -1.7512480658710735e-17, -4.9973590039029947e-32, -0.23045422400822702, 1.7512480658710735e-17,
                           1, -2.1160452903190898e-16, 0, 5.3679310260996849e-32, 2.1160452903190898e-16, 1,
                           -0.22942721491196377}};
    // The rounds in the order the front lists them: the wall's seven, then the cylinder's two.
    const std::vector<RoundAt> wallRounds{{{-92.833244451, -88.464190807, -37.863722137}, LX_CLASS_cyl},
                                          {{-93.569049854, -93.271297612, -38.100484024}, LX_CLASS_cyl},
                                          {{-90.901413876, -87.449913846, -35.819086212}, LX_CLASS_torus},
                                          {{-82.211914989, -60.064331124, -23.925536132}, LX_CLASS_cyl},
                                          {{-76.734125425, -68.603938380, -14.937009915}, LX_CLASS_cyl},
                                          {{-92.281811131, -97.936983027, -36.215785944}, LX_CLASS_cyl},
                                          {{-75.256828298, -51.516618754, -12.925036291}, LX_CLASS_cyl}};
    const std::vector<RoundAt> cylinderRounds{{{-82.455463253, -49.304850666, -3.760884445}, LX_CLASS_cyl},
                                              {{-82.644840164, -32.691438709, -1.596795361}, LX_CLASS_torus}};
    const int wallFace = FaceNear(body, wall.at[0], wall.at[1], wall.at[2], wall.cls);
    const int cylinderFace = FaceNear(body, cylinder.at[0], cylinder.at[1], cylinder.at[2], cylinder.cls);
    ASSERT_NE(wallFace, 0);
    ASSERT_NE(cylinderFace, 0);
    auto faces = [&](const std::vector<RoundAt> &rounds) {
        std::vector<int> out;
        for (const RoundAt &r : rounds)
            out.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        return out;
    };
    const std::vector<int> first = faces(wallRounds), second = faces(cylinderRounds);
    for (const std::vector<int> *list : {&first, &second})
        for (int r : *list)
            ASSERT_NE(r, 0);
    const int wallMotion = SolvedMotion(wall.solved, 1), cylinderMotion = SolvedMotion(cylinder.solved, 1);
    ASSERT_NE(wallMotion, 0);
    ASSERT_NE(cylinderMotion, 0);
    const Reblend again;
    ChangeCall call;
    call.Add(wallFace, Transform(wallMotion));
    for (int r : first)
        call.Add(r, again.change);
    call.Add(cylinderFace, Transform(cylinderMotion));
    for (int r : second)
        call.Add(r, again.change);

    ExpectRefusedAsBefore(body, call, KWM_cause_tangency_lost_c, [&](const ReportRecord &report) {
        ASSERT_EQ(report.a.size(), 3u);
        // The edge, then the group's patch and the cylinder, either way round.
        const int patch = report.a[1] == cylinderFace ? report.a[2] : report.a[1];
        EXPECT_EQ(SurfaceClass(patch), LX_CLASS_bsurf);
        EXPECT_TRUE(report.a[1] == cylinderFace || report.a[2] == cylinderFace);
        EXPECT_EQ(report.a[0], EdgeBetween(patch, cylinderFace));
    });
}
