// Purity answers of the second configure's mirror and blend stages on real bodies: a rigid group
// that mirror structures imply on a block with two holes, and the unders of a fillet whose
// reblend connection the rigid collections made rigid.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../../toolkit/FeatureSupport.h"
#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/behaviour/RigidCollections.h"
#include "fixtures/Fixtures.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Mirror.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Holes at (5, 5) and (15, 5) of the block 20 x 10 x 30, mirrored across the free plane x = 10;
// the application holds both holes as one rigid group.
class MirrorRigidGroupPurityTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::BlockWithHoleGrid(2, 1), 6000.0 - 240.0 * M_PI);
    for (int32_t face : fx::Faces(m_body))
      if (m_lx.EntityAskGeometryClass(face) == LX_CLASS_cyl) m_holes.push_back(face);
    ASSERT_EQ(m_holes.size(), 2u);
    std::sort(m_holes.begin(), m_holes.end(), [this](int32_t a, int32_t b) {
      Vec pa, pb;
      m_lx.GetAnalyticData(a, nullptr, nullptr, &pa, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr);
      m_lx.GetAnalyticData(b, nullptr, nullptr, &pb, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr);
      return pa.x < pb.x;
    });
    m_left = Ref(m_holes[0]);
    m_right = Ref(m_holes[1]);
    LX_PLANE_sf_t sf{fx::Axes(fx::Vec(10, 0, 0), fx::Vec(1, 0, 0), fx::Vec(0, 0, 1))};
    ASSERT_EQ(LX_PLANE_create(&sf, &m_plane), 0);
    m_planeRef = Ref(m_plane);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    std::vector<Object*> side1{m_left}, side2{m_right};
    m_mirror = Mirror::Create(m_session, m_planeRef, side1, side2, &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    std::vector<std::vector<Object*>> groups = {{m_left, m_right}};
    m_session->SetRigidObjectGroups(*m_mirror, groups);
    MakeManager();
  }
  void TearDown() override {
    ManagerTwoTest::TearDown();
    if (m_plane != 0 && m_lx.EntityIs(m_plane)) m_lx.EntityDelete(m_plane);
  }
  // The rigid groups of the mirror found data the manager holds.
  std::vector<MirrorRigidGroupRecord> GroupsHandedOn() {
    std::vector<MirrorRigidGroupRecord> out;
    for (const ConfigureFoundData& datum : m_manager->GetFoundData().GetDataVector())
      if (datum.GetType() == ConfigureFoundDataTypeMirror && datum.GetMirrorRigidGroups() != nullptr)
        for (const MirrorRigidGroupRecord& group : *datum.GetMirrorRigidGroups())
          out.push_back(group);
    return out;
  }
  // An identical class of the face and the bottom, represented by a connection of the purity
  // given.
  void ConnectToBottom(Reference* face, bool pure) {
    EquivalenceClass* cls = EquivalenceClass::Create(m_session, {face, Ref(Bottom())});
    ASSERT_NE(cls, nullptr);
    auto* connection = new ConfigureConnectionIdenticalEC(cls);
    m_manager->TestGetConfigureConnectionArray()->AddConfigureConnectionIdenticalEquivalenceClass(
        connection, cls);
    connection->SetPurity(pure);
  }
  int32_t Bottom() { return kwmtest::FaceNear(m_body, 10, 5, 0, LX_CLASS_plane); }
  int32_t Top() { return kwmtest::FaceNear(m_body, 10, 5, 30, LX_CLASS_plane); }

  std::vector<int32_t> m_holes;
  Reference* m_left = nullptr;
  Reference* m_right = nullptr;
  LX_TAG_t m_plane = 0;
  Reference* m_planeRef = nullptr;
  Mirror* m_mirror = nullptr;
};

// The holes belong to a mirror whose plane the group holds: neither is pure, so the group is
// handed to the solver, once.
TEST_F(MirrorRigidGroupPurityTest, AGroupAcrossItsMirrorIsKeptForTheSolver) {
  EXPECT_TRUE(m_manager->TestGetPurityManager().IsRigidGroupImpure({m_left, m_right, m_planeRef}));
  EXPECT_TRUE(m_manager->AddConnectedMirrorData({m_holes[1], nullptr}, false, nullptr));
  const std::vector<MirrorRigidGroupRecord> groups = GroupsHandedOn();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].size(), 3u);
  for (Reference* member : {m_left, m_right, m_planeRef})
    EXPECT_EQ(std::count(groups[0].begin(), groups[0].end(), member), 1);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(m_manager->AddConnectedMirrorData({m_holes[0], nullptr}, false, nullptr));
  EXPECT_EQ(GroupsHandedOn().size(), 1u) << "handed on once per configure";
}

// The data expansion from a hole dragged on its own reaches the mirror stage with the group.
TEST_F(MirrorRigidGroupPurityTest, TheExpansionFromAHoleHandsTheGroupOn) {
  m_manager->TestSetInitialSeedEntities({{m_holes[0], nullptr}});
  ASSERT_TRUE(m_manager->ExpandData({{m_holes[0], nullptr}}));
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
  const std::vector<MirrorRigidGroupRecord> groups = GroupsHandedOn();
  ASSERT_EQ(groups.size(), 1u);
  for (Reference* member : {m_left, m_right, m_planeRef})
    EXPECT_EQ(std::count(groups[0].begin(), groups[0].end(), member), 1);
}

// Faces of no structure: the group is pure until one member's connection is impure.
TEST_F(MirrorRigidGroupPurityTest, AGroupIsImpureWhenAnyMemberIs) {
  PurityManager& purity = m_manager->TestGetPurityManager();
  Reference* top = Ref(Top());
  Reference* side = Ref(kwmtest::FaceNear(m_body, 0, 5, 15, LX_CLASS_plane));
  EXPECT_FALSE(purity.IsRigidGroupImpure({}));
  EXPECT_TRUE(purity.IsRigidGroupImpure({nullptr})) << "a lost member keeps the group";
  EXPECT_FALSE(purity.IsRigidGroupImpure({top, side}));
  ConnectToBottom(side, true);
  EXPECT_FALSE(purity.IsRigidGroupImpure({top, side})) << "a pure connection";
  ConnectToBottom(top, false);
  EXPECT_TRUE(purity.IsRigidGroupImpure({top, side}));
  EXPECT_TRUE(purity.IsRigidGroupImpure({side, top})) << "wherever the member stands";
  EXPECT_FALSE(purity.IsRigidGroupImpure({side}));
}

// The block 10 x 20 x 30 with its top front edge (along x) rounded by 2.
class BlendUnderRigidityTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::FilletedBlock(2), 10.0 * 20 * 30 - 10 * (4 - M_PI));
    m_fillet = fx::FaceOfClass(m_body, LX_CLASS_cyl);
    ASSERT_NE(m_fillet, 0);
    ASSERT_TRUE(m_session->EntityGetBlendUnders(m_fillet, m_unders));
    ASSERT_EQ(m_unders.size(), 2u);
    for (int32_t face : fx::Faces(m_body))
      if (face != m_fillet && std::count(m_unders.begin(), m_unders.end(), face) == 0)
        m_other = face;
    ASSERT_NE(m_other, 0);
  }
  // The fillet depends on each under through a reblend connection of its own.
  void ConnectFilletToItsUnders() {
    ConfigureConnectionArray* connections = m_manager->TestGetConfigureConnectionArray();
    for (int32_t under : m_unders) {
      std::vector<int32_t> faces{m_fillet};
      ASSERT_TRUE(connections->AddDependentReblendChain(under, faces));
    }
  }
  // The reblend connections marked by a rigid collection of the fillet and the faces given.
  void MarkRigidWith(const std::vector<int32_t>& faces) {
    RigidCollections collections;
    std::vector<RefDefPair> pairs{RefDefPair(m_fillet, nullptr)};
    for (int32_t face : faces) pairs.emplace_back(face, nullptr);
    collections.AddCollection(pairs);
    m_manager->TestGetPurityManager().SetBlendChainRigidity(collections);
  }

  int32_t m_fillet = 0, m_other = 0;
  std::vector<int32_t> m_unders;
};

TEST_F(BlendUnderRigidityTest, UndersStayRigidToABlendOnlyThroughARigidConnection) {
  PurityManager& purity = m_manager->TestGetPurityManager();
  for (int32_t under : m_unders) EXPECT_FALSE(purity.IsUnderRigidToBlend(under, m_fillet));
  ConnectFilletToItsUnders();
  for (int32_t under : m_unders)
    EXPECT_FALSE(purity.IsUnderRigidToBlend(under, m_fillet)) << "connected, not rigid";
  MarkRigidWith({m_unders[0]});
  for (int32_t under : m_unders)
    EXPECT_FALSE(purity.IsUnderRigidToBlend(under, m_fillet)) << "one under outside the collection";

  MarkRigidWith(m_unders);
  for (int32_t under : m_unders) EXPECT_TRUE(purity.IsUnderRigidToBlend(under, m_fillet));
  EXPECT_FALSE(purity.IsUnderRigidToBlend(m_other, m_fillet)) << "no under of the fillet";
  EXPECT_FALSE(purity.IsUnderRigidToBlend(m_fillet, m_unders[0])) << "the other way round";
  EXPECT_FALSE(purity.IsUnderRigidToBlend(m_fillet, m_fillet));

  // The blend stage's filter drops them; the manager's own collections hold nothing.
  std::vector<int> unders(m_unders.begin(), m_unders.end());
  unders.push_back(m_other);
  m_manager->FilterBlendUnders(m_fillet, unders);
  EXPECT_EQ(unders, std::vector<int>{m_other});
}

// A rigid feature of the fillet and its two unders, standing on the face beyond them: the rigid
// expansion from the fillet makes them one rigid collection, which after the solver's configure
// marks the fillet's reblend connections rigid, so that both unders stay rigid to it.
TEST_F(BlendUnderRigidityTest, ARigidFeatureHoldsTheUndersToItsBlend) {
  ASSERT_NE(toolkittest::MakeFeature({m_fillet, m_unders[0], m_unders[1]}, {1, 1, 1}, 0, 31,
                                      KWM_feat_rigid_c, {m_other}, {1}),
            0);
  MakeManager();  // it reads the model's features when made
  ASSERT_NE(m_session->TopolGetRigidFeature(m_fillet), 0);
  ConnectFilletToItsUnders();
  std::vector<RefDefPair> reached;
  ASSERT_TRUE(m_manager->ExhaustiveRigidAndInstancePropagation({m_fillet, nullptr}, reached));
  PurityManager& purity = m_manager->TestGetPurityManager();
  for (int32_t under : m_unders) EXPECT_FALSE(purity.IsUnderRigidToBlend(under, m_fillet));
  purity.SetBlendChainRigidity(m_manager->GetRigidCollections());
  for (int32_t under : m_unders) EXPECT_TRUE(purity.IsUnderRigidToBlend(under, m_fillet));
  EXPECT_FALSE(purity.IsUnderRigidToBlend(m_other, m_fillet));
}

}  // namespace
}  // namespace modeltest
