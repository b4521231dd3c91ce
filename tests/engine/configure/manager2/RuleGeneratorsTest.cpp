// The rules of slots and dogs, of rigid-feature unders, of coplaxis members, of locked axes and
// of face patterns, made on real bodies: a block 40 x 40 x 20 with one rounded through slot,
// cylinders and cones standing in as the ends of made-up slots, and a block with a hole.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "finders/patterns/Slotdog.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "fixtures/Fixtures.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Relation.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Cluster = ConfigureRuleCluster;

// Makes rules on real bodies through the manager and reads them back as clusters of its behaviour
// graph, picked by behaviour class. Where the rules depend on a relation or a drag, that is set up
// before the manager is made anew. The tests then check the number of clusters and the types,
// order and faces of their rules, and repeated calls show that equal rules and clusters are kept
// once. Bodies made beside the held one are listed in m_extra, and TearDown deletes them after the
// manager has gone.
class RuleGeneratorsTest : public ManagerTwoTest {
 protected:
  void TearDown() override {
    m_manager.reset();
    for (int32_t body : m_extra) m_lx.EntityDelete(body);
    ManagerTwoTest::TearDown();
  }
  // The first face of the given class of a body made for the test alone.
  int32_t FaceOf(int32_t body, int surfaceClass) {
    // EXPECT is used because ASSERT cannot return from a function with a result. The body is
    // listed before its face is sought, so TearDown deletes it even when no such face exists.
    EXPECT_NE(body, 0);
    m_extra.push_back(body);
    return fx::FaceOfClass(body, surfaceClass);
  }
  // The planar face of the body with the normal whose plane lies at the offset along it.
  int32_t PlaneAt(int32_t body, const Vec& normal, double offset) {
    for (int32_t face : fx::Faces(body)) {
      Vec point;
      Dir along;
      // The normal is compared with its sign, as the query reports it. That need not point out of
      // the body: the first slot test looks up the bottom of the block with +z and the offset 0.
      // For the side x = 40 the point has x = 40, so its product with (1, 0, 0) is 40. The result
      // is 0 when no plane fits, which the callers assert against.
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &point, &along, nullptr, nullptr, nullptr,
                               nullptr, nullptr) == LX_CLASS_plane &&
          Vec::Length(Vec(along.x, along.y, along.z) - normal) < 1e-9 &&
          std::fabs(Vec::Dot(point, normal) - offset) < 1e-9)
        return face;
    }
    return 0;
  }
  std::vector<const Cluster*> ClustersOf(Cluster::ClusterBehaviourClass behaviour) {
    std::vector<const Cluster*> out;
    for (const auto& cluster : m_manager->GetBehaviourGraph()->GetDefinedRuleClusters())
      if (cluster->GetBehaviourClass() == behaviour) out.push_back(&*cluster);
    return out;
  }
  static std::vector<ZEM::RuleType> Types(const Cluster* cluster) {
    std::vector<ZEM::RuleType> out;
    for (const ConfigureRule& rule : cluster->GetRules()) out.push_back(rule.GetType());
    return out;
  }
  static std::vector<int32_t> Entities(const Cluster* cluster) {
    std::vector<int32_t> out;
    for (const ConfigureRule& rule : cluster->GetRules()) out.push_back(rule.GetRefDefPair().first);
    return out;
  }
  // A record of two axial ends alone, without directions.
  static Slotdog MadeUp(int32_t end0, int32_t end1) {
    Slotdog slotdog;
    slotdog.AddAxialEnd(end0);
    slotdog.AddAxialEnd(end1);
    return slotdog;
  }

  std::vector<int32_t> m_extra;
};

TEST_F(RuleGeneratorsTest, ASlotsSizeRulesFollowItsEndSurfaces) {
  Start(fx::Block(10, 20, 30), 6000.0);
  const int32_t big = FaceOf(fx::SolidCylinder(5, 4), LX_CLASS_cyl);
  const int32_t small = FaceOf(fx::SolidCylinder(3, 4), LX_CLASS_cyl);
  const int32_t cone0 = FaceOf(fx::Cone(2, 2), LX_CLASS_cone);
  const int32_t cone1 = FaceOf(fx::Cone(3, 2), LX_CLASS_cone);
  const int32_t top = PlaneAt(m_body, Vec(0, 0, 1), 30);
  const int32_t bottom = PlaneAt(m_body, Vec(0, 0, 1), 0);
  ASSERT_TRUE(big != 0 && small != 0 && cone0 != 0 && cone1 != 0 && top != 0 && bottom != 0);
  using R = ZEM::RuleType;
  // A firstSized of 0 leaves the order unchecked. It is set for the cylinders alone, where radius
  // 3 has to come before radius 5 whichever end was added first.
  const struct {
    const char* what;
    Slotdog slotdog;
    std::vector<R> sizes;
    int32_t firstSized;
  } rows[] = {
      {"cylindrical ends of radii 5 and 3: the radius-3 end first",
       MadeUp(big, small),
       {R::RuleTypeKeepRadius, R::RuleTypeKeepRadius},
       small},
      {"the same ends the other way round",
       MadeUp(small, big),
       {R::RuleTypeKeepRadius, R::RuleTypeKeepRadius},
       small},
      {"two conical ends: two half angles, then two no-sliding rules",
       MadeUp(cone0, cone1),
       {R::RuleTypeKeepHalfAngle, R::RuleTypeKeepHalfAngle, R::RuleTypeDoNotSlide,
        R::RuleTypeDoNotSlide},
       0},
      {"planar ends: no size rules", MadeUp(top, bottom), {}, 0},
  };
  for (const auto& row : rows) {
    // A new manager for each row: clusters of the row before would otherwise still be in the graph
    // and break the counts of one.
    MakeManager();
    std::vector<int32_t> all;
    row.slotdog.GetAllFaces(all);
    // The whole list, unless the first two come against the kernel's identifiers.
    std::vector<int32_t> used = all;
    // The same two faces are used either way, only swapped when the first has the larger
    // identifier, as with 9 and 4; the checks below use the size and the members of the list, not
    // its order.
    if (m_lx.EntityAskIdentifier(all[0]) > m_lx.EntityAskIdentifier(all[1]))
      used = {all[1], all[0]};
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(m_manager->GenerateSlotdogRules(row.slotdog), 1) << row.what;
    EXPECT_TRUE(ClustersOf(Cluster::KeepPlaneConnectorsOfSlotdogParallel).empty())
        << row.what << ": no directions, no parallel rule";
    // Planar ends also get this cluster, with no rules in it, so one cluster is asked for in each
    // row.
    const auto sizes = ClustersOf(Cluster::SlotdogRadiusConeSlideHalfAngle);
    ASSERT_EQ(sizes.size(), 1u) << row.what;
    EXPECT_EQ(Types(sizes[0]), row.sizes) << row.what;
    if (row.firstSized != 0) { EXPECT_EQ(Entities(sizes[0]).front(), row.firstSized) << row.what; }
    const auto general = ClustersOf(Cluster::SlotdogGeneralBehaviour);
    ASSERT_EQ(general.size(), 1u) << row.what;
    // For two faces this gives no-move, no-move, distance: a hidden no-move rule for each face and
    // a closing distance rule that spans both.
    std::vector<R> expected(used.size(), R::RuleTypeDoNotMove);
    expected.push_back(R::RuleTypeKeepDistance);
    EXPECT_EQ(Types(general[0]), expected) << row.what;
    for (const ConfigureRule& rule : general[0]->GetRules()) {
      EXPECT_FALSE(rule.GetType() == R::RuleTypeDoNotMove && rule.IsExternallyVisible())
          << row.what;
      for (int32_t face : used) {
        GeometrySubtype subtype = GeometrySubtypeNone;
        if (rule.GetRefDefGeometrySubType({face, nullptr}, subtype)) {
          EXPECT_EQ(subtype, GeometrySubtype2) << row.what;
        }
      }
    }
    EXPECT_EQ(general[0]->GetRules().back().GetRefDefPairs().size(), used.size()) << row.what;
  }
}

TEST_F(RuleGeneratorsTest, AStraightSlotKeepsItsConnectorsParallel) {
  // The slot removes a 20 x 10 rectangle and two half circles of radius 5, together pi * 25,
  // through the height 20: (200 + 78.54) * 20 = 5570.8 of 32000.
  Start(fx::BlockWithSlotRow(1), 40.0 * 40 * 20 - (20.0 * 10 + std::numbers::pi * 25) * 20);
  m_session->GetGeometricFindOptions()->SetFindGeometricSlotdogsMode(
      ZEM::FindGeometricSlotdogsTypeAuto);
  const int32_t end = fx::FaceOfClass(m_body, LX_CLASS_cyl);
  ASSERT_NE(end, 0);
  std::vector<Slotdog> slotdogs;
  ASSERT_EQ(m_session->FaceFindSlotdogs(end, slotdogs), 1);
  ASSERT_TRUE(slotdogs.front().HasParallelConnectors());
  MakeManager();
  // The expansion hands the slot to the solver, then makes its rules.
  m_manager->AddConnectedSlotdogData({end, nullptr}, nullptr);
  ASSERT_EQ(m_manager->TestGetProcessedSlotdogs().size(), 1u);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
  // The expansion above has already made the rules of this slot; making them once more must add no
  // cluster, which the counts of one below show.
  EXPECT_EQ(m_manager->GenerateSlotdogRules(slotdogs.front()), 1);
  const auto parallel = ClustersOf(Cluster::KeepPlaneConnectorsOfSlotdogParallel);
  ASSERT_EQ(parallel.size(), 1u) << "made again, the equivalent cluster is not kept twice";
  ASSERT_EQ(parallel[0]->GetRules().size(), 1u);
  const ConfigureRule& rule = parallel[0]->GetRules().front();
  EXPECT_EQ(rule.GetType(), ZEM::RuleTypeDoNotRotate);
  EXPECT_EQ(rule.GetInternalRuleType(), RuleData::InternalRuleTypeSlotdogConnectorsParallel);
  EXPECT_FALSE(rule.IsExternallyVisible());
  // Both ends have radius 5: the first keeps its radius first.
  const auto sizes = ClustersOf(Cluster::SlotdogRadiusConeSlideHalfAngle);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(Types(sizes[0]),
            (std::vector<ZEM::RuleType>{ZEM::RuleTypeKeepRadius, ZEM::RuleTypeKeepRadius}));
}

// A boss on a block: the boss side keeps rigid to the top it stands on, once.
TEST_F(RuleGeneratorsTest, ARigidFeatureUnderGetsOneRuleInOneCluster) {
  Start(fx::BlockWithBoss(100, 60, 40, 10, 10), 100.0 * 60 * 40 + std::numbers::pi * 100 * 10);
  const int32_t top = kwmtest::FaceNear(m_body, 50, 30, 40);
  const int32_t side = kwmtest::FaceNear(m_body, 50, 30, 45);
  ASSERT_TRUE(top != 0 && side != 0);
  // Rules present from the start are counted first, so the check sees just what the two passes
  // add: one.
  const size_t before = m_manager->GetRules().GetRuleVector().size();
  for (int pass = 0; pass < 2; ++pass) m_manager->GenerateRigidFeatureUnderRule(side, top);
  EXPECT_EQ(m_manager->GetRules().GetRuleVector().size(), before + 1) << "equal rules kept once";
  const auto clusters = ClustersOf(Cluster::RuleBehaviourClassObjectBehaviour_RPFCsys);
  ASSERT_EQ(clusters.size(), 1u) << "an equivalent cluster is not defined twice";
  EXPECT_EQ(Types(clusters[0]),
            std::vector<ZEM::RuleType>{
                ConfigureRule::CreateKeepRigidFeatureUnderRule(side, top).GetType()});
}

// The hole's axis lies in a coplaxis plane x = 20 whose direction references are the top (along
// the axis), the side x = 40 (across it) and the chamfer at 45 degrees to it.
TEST_F(RuleGeneratorsTest, ACoplaxisMemberKeepsItsAngleToParallelAndPerpendicularDirections) {
  Start(fx::BlockWithHole(40, 40, 20, 5), 40.0 * 40 * 20 - std::numbers::pi * 25 * 20);
  const int32_t hole = kwmtest::FaceNear(m_body, 25, 20, 10, LX_CLASS_cyl);
  const int32_t top = PlaneAt(m_body, Vec(0, 0, 1), 20);
  const int32_t side = PlaneAt(m_body, Vec(1, 0, 0), 40);
  // FaceOf lists the chamfered block last in m_extra, and the loop below reads it through back();
  // making another body in between would send the search to the wrong one. The slant itself serves
  // just for the check that the block has a plane.
  const int32_t slant = FaceOf(fx::ChamferedBlock(1), LX_CLASS_plane);
  ASSERT_TRUE(hole != 0 && top != 0 && side != 0 && slant != 0);
  Reference* holeRef = Ref(hole);
  std::vector<Reference*> directions{Ref(top), Ref(side)};
  // A chamfer face of the other block: a normal at 45 degrees to z.
  int32_t chamfer = 0;
  for (int32_t face : fx::Faces(m_extra.back())) {
    Vec point;
    Dir normal;
    m_lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    // A normal at 45 degrees has |z| = sqrt(0.5) = 0.707, between the 1 of a direction along the
    // hole's axis and the 0 of one across it, so it fits neither. With no break, the last matching
    // face is taken.
    if (std::fabs(std::fabs(normal.z) - std::sqrt(0.5)) < 1e-9) chamfer = face;
  }
  ASSERT_NE(chamfer, 0);
  directions.push_back(Ref(chamfer));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The plane passes through (20, 20, 0) with its normal along x, so it contains the hole's axis,
  // x = 20, y = 20.
  CoplaxisPlane* plane =
      CoplaxisPlane::TestCreate(m_session, directions, Vec(20, 20, 0), Dir::XAxis(), &result);
  ASSERT_NE(plane, nullptr);
  // This relation ties the hole to the coplaxis plane; the directions belong to the plane and
  // reach the hole only through it.
  auto* coincident =
      new Relation(m_session, ZEM::RelationTypeCoincident, {holeRef, plane->GetPlaneReference()});
  coincident->RegisterWithInteraction();
  MakeManager();

  std::vector<RefDefPair> expanded{{hole, nullptr}};
  m_manager->GenerateCoplaxisMemberRules(expanded);
  const auto members = ClustersOf(Cluster::RuleBehaviourClassCoplaxisMember);
  ASSERT_EQ(members.size(), 2u) << "the top and the side; not the chamfer";
  for (const Cluster* cluster : members) {
    ASSERT_EQ(cluster->GetRules().size(), 1u);
    EXPECT_EQ(cluster->GetRules()[0].GetType(), ZEM::RuleTypeRelativeAngle);
    EXPECT_EQ(cluster->GetRules()[0].GetRefDefPair(), (RefDefPair{hole, nullptr}));
  }

  // A pair without exactly one reference ends the stage before the hole is looked at.
  MakeManager();
  // Tags being positive, the sum plus 1000 equals none of the three. The pair stands first, so an
  // empty result shows that the stage ended there and did not go on to the hole, which gave two
  // clusters before.
  expanded = {{top + side + hole + 1000, nullptr}, {hole, nullptr}};
  m_manager->GenerateCoplaxisMemberRules(expanded);
  EXPECT_TRUE(ClustersOf(Cluster::RuleBehaviourClassCoplaxisMember).empty());
}

TEST_F(RuleGeneratorsTest, NoAxisLockingWhenItIsOffAndNoSpacingRulesWithoutRigidPatterns) {
  Start(fx::BlockWithHole(40, 40, 20, 5), 40.0 * 40 * 20 - std::numbers::pi * 25 * 20);
  const int32_t hole = kwmtest::FaceNear(m_body, 25, 20, 10, LX_CLASS_cyl);
  ASSERT_NE(hole, 0);
  // The hole gets a reference and lies on the drag axis set next, x = 20, y = 20 along z, so the
  // empty results below come from the locking mode being off and not from a hole that has no part
  // in the drag.
  Ref(hole);
  double at[3] = {20, 20, 0};
  double along[3] = {0, 0, 1};
  ASSERT_EQ(m_session->OperationSetDragRotate(at, along), ZEM::ResultTypeSuccess);
  MakeManager();
  ASSERT_EQ(m_session->GetConfigureOptions()->GetAxisLockingMode(), ZEM::AxisLockingModeOff);
  std::vector<RefDefPair> expanded{{hole, nullptr}};
  m_manager->GenerateAxisLockingRules(expanded);
  EXPECT_TRUE(ClustersOf(Cluster::ClusterBehaviourClassAxisLockingRotationAxis).empty());
  EXPECT_TRUE(ClustersOf(Cluster::ClusterBehaviourClassAxisLockingHotdog).empty());
  EXPECT_TRUE(m_manager->GetRules().GetRuleVector().empty());

  // The session holds no pattern: nothing is looked up.
  m_manager->GenerateFacePatternSpacingRules(expanded);
  EXPECT_TRUE(m_manager->TestGetProcessedFacePatterns().empty());
  // TearDown of this fixture does not clear the operations, so the test removes the drag it set.
  m_session->GetOperationsManager()->Clear();
}

}  // namespace
}  // namespace modeltest
