// Tangent chains of the class-based find on a block whose front runs tangent into a round at the
// top (radius 5) and one at the bottom (radius 3), each round bored along its axis so that it is
// no pure blend: the classes and tangent relations are the finder's own, made by a configure of a
// drag.
#include <gtest/gtest.h>
#include <zem/StaticData.h>
#include <zem/TestDataCallbackHandler.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Part.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// The configure report's tangent-chain flags.
class FlagListener : public ZEM::TestDataCallbackHandler {
 public:
  void InfoTrue(TestInfoType type, const std::vector<std::string>&) override { heard.insert(type); }
  void OperationConfigured(ZEM::OperationType) override {}
  void ConfigureFoundData(int, bool) override {}
  void OperationCalled(const char*) override {}
  std::set<int> heard;
};

class TangentChainsTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::FrontRoundedBlock(100, 60, 40, 5, 3, 0.4);
    ASSERT_NE(m_body, 0);
    Part::Create(m_session, {ZEMBody(m_body)});
    ASSERT_TRUE(kwmtest::Valid(m_body));
    m_volume = 100.0 * 60 * 40 - 100 * (1 - M_PI / 4 + M_PI * 0.16) * (25 + 9);
    EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-6);
    const double s = 1 - 0.7071067811865476;
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
    m_front = kwmtest::FaceNear(m_body, 50, 0, 20, LX_CLASS_plane);
    m_upper = kwmtest::FaceNear(m_body, 50, 5 * s, 40 - 5 * s, LX_CLASS_cyl);
    m_lower = kwmtest::FaceNear(m_body, 50, 3 * s, 3 * s, LX_CLASS_cyl);
    m_bottom = kwmtest::FaceNear(m_body, 50, 30, 0, LX_CLASS_plane);
    ASSERT_EQ(std::set<int32_t>({m_top, m_front, m_upper, m_lower, m_bottom}).size(), 5u);
  }
  void TearDown() override {
    m_manager.reset();
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  // A drag of the top up along z under the class-based find of tangent planes and cylinders.
  void DragTop() {
    const double point[3] = {50, 30, 40}, up[3] = {0, 0, 1}, to[3] = {50, 30, 42};
    Drag({m_top}, point, up, to);
  }
  // A linear drag of the faces under the class-based find of tangent planes and cylinders.
  void Drag(const std::vector<int32_t>& faces, const double* point, const double* direction,
            const double* to) {
    for (int32_t face : faces)
      ASSERT_TRUE(
          m_session->TestAddSelectedReference(Reference::TestCreate(m_session, face, nullptr)));
    GeometricFindOptions* options = m_session->GetGeometricFindOptions();
    options->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
    for (auto kind :
         {ZEM::GeometricFindRelationshipTypeTangent, ZEM::GeometricFindRelationshipTypeTangentAtEdge})
      for (auto geometry :
           {ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindGeometryTypeCylinder})
        ASSERT_TRUE(options->SetFindLevel(kind, geometry, ZEM::GeometricFindLevelAll));
    // A round and its bore on one axis: the round is tied to a face that is no blend.
    ASSERT_TRUE(options->SetFindLevel(ZEM::GeometricFindRelationshipTypeSameAxis,
                                      ZEM::GeometricFindGeometryTypeCylinder,
                                      ZEM::GeometricFindLevelAll));
    double from[3] = {point[0], point[1], point[2]};
    double along[3] = {direction[0], direction[1], direction[2]};
    double target[3] = {to[0], to[1], to[2]};
    ASSERT_EQ(m_session->OperationSetDragLinear(from, along, target), 0);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    m_update->CreateSolver();
    m_manager = NewManager();
  }
  // The one class of the face, as the find made it; null when it has not exactly one.
  EquivalenceClass* ClassOf(int32_t face) {
    std::vector<Reference*> references;
    Reference::FindInteractionReferences(m_session, face, references, false);
    std::vector<EquivalenceClass*> classes;
    for (Reference* reference : references) reference->GetEquivalenceClasses(classes);
    return classes.size() == 1 ? classes.front() : nullptr;
  }
  static int32_t Head(const EquivalenceClass* equivalenceClass) {
    return equivalenceClass->GetHeadReference()->GetEntityTag();
  }
  // The tangent relation between the two classes; null when there is none.
  Relation* TangentBetween(EquivalenceClass* a, EquivalenceClass* b) {
    for (Relation* relation : m_session->GetRelations()) {
      std::vector<EquivalenceClass*> classes;
      if (relation->GetType() == ZEM::RelationTypeTangent &&
          relation->IsBetweenEquivalenceClasses(&classes) && classes.size() == 2 &&
          std::set<EquivalenceClass*>(classes.begin(), classes.end()) ==
              std::set<EquivalenceClass*>{a, b})
        return relation;
    }
    return nullptr;
  }
  // A configure of the drag, and the classes of the faces on the chain.
  void ConfigureTheDrag() {
    DragTop();
    if (HasFatalFailure()) return;
    ConfigureAndFindTheClasses();
  }
  void ConfigureAndFindTheClasses() {
    ASSERT_TRUE(m_manager->Configure()) << m_manager->GetConfigureResult();
    m_topClass = ClassOf(m_top);
    m_upperClass = ClassOf(m_upper);
    m_frontClass = ClassOf(m_front);
    m_lowerClass = ClassOf(m_lower);
    m_bottomClass = ClassOf(m_bottom);
    ASSERT_TRUE(m_topClass && m_upperClass && m_frontClass && m_lowerClass);
    for (EquivalenceClass* found : {m_topClass, m_upperClass, m_frontClass, m_lowerClass})
      ASSERT_EQ(found->GetType(), ZEM::EquivalenceClassTypeIdentical);
  }
  std::unique_ptr<ConfigureManager> NewManager() {
    return std::make_unique<ConfigureManager>(m_session, m_update,
                                              m_session->GetOperationsManager(), nullptr);
  }
  // The tangent-chain flags the manager's configure report sets: 9 pivot, 10 planar, 11 axial.
  static std::set<int> Flags(ConfigureManager& manager) {
    FlagListener listener;
    ZEM::StaticData::SetTestDataCallbackHandler(&listener);
    manager.ReportConfigureInTest();
    ZEM::StaticData::SetTestDataCallbackHandler(nullptr);
    std::set<int> flags;
    for (int type : listener.heard)
      if (type >= 9 && type <= 11) flags.insert(type);
    return flags;
  }

  double m_volume = 0;
  int32_t m_body = 0, m_top = 0, m_front = 0, m_upper = 0, m_lower = 0, m_bottom = 0;
  EquivalenceClass *m_topClass = nullptr, *m_upperClass = nullptr, *m_frontClass = nullptr,
                   *m_lowerClass = nullptr, *m_bottomClass = nullptr;
  UpdateManager* m_update = nullptr;
  std::unique_ptr<ConfigureManager> m_manager;
};

// Forward from the dragged top: the top's tangent to the upper round brings the round's own
// relations into the model, the one on to the front continues the chain, and plane to plane it
// is taken: the front's class is found at level 1 with the relation that reached it, its head
// enters the propagated entities, and the report says a planar chain was followed. The bottom
// round's class, one tangent further, is not reached by the chain.
TEST_F(TangentChainsTest, TheTopsChainRunsOverTheRoundOntoTheFront) {
  ConfigureTheDrag();
  if (HasFatalFailure()) return;
  NonPersistentObjectManager& objects = m_session->GetNonPersistentObjectManager();
  Relation* onward = TangentBetween(m_upperClass, m_frontClass);
  ASSERT_NE(onward, nullptr) << "the round's relations came into the model";
  ASSERT_NE(TangentBetween(m_topClass, m_upperClass), nullptr);
  EXPECT_EQ(objects.GetFoundObjects().at(onward), 1);
  EXPECT_EQ(objects.GetFoundObjects().at(m_frontClass), 1);
  EXPECT_EQ(m_manager->TestGetNewPropagatedEntities(), std::set<int>{Head(m_frontClass)});
  EXPECT_EQ(m_manager->TestGetPropagatedEntities(), std::set<int>{Head(m_frontClass)});
  EXPECT_EQ(Flags(*m_manager), std::set<int>{10});
  EXPECT_TRUE(kwmtest::Valid(m_body));
}

// Forward from the upper round, whose head the configure did not propagate, in a configure of
// its own: over the front on to the bottom round, two parallel cylinders: the bottom round's
// class is reached and the report says an axial chain was followed.
TEST_F(TangentChainsTest, FromTheUpperRoundTheChainRunsOverTheFrontOntoTheLowerRound) {
  ConfigureTheDrag();
  if (HasFatalFailure()) return;
  Relation* tangent = TangentBetween(m_upperClass, m_frontClass);
  ASSERT_NE(tangent, nullptr);
  std::unique_ptr<ConfigureManager> fresh = NewManager();
  std::vector<int> entities;
  std::vector<Relation*> relations;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  fresh->TestDoTangentFromTangentPropagation(3, m_upperClass, tangent, entities, relations,
                                             result);
  EXPECT_EQ(entities, std::vector<int>{Head(m_lowerClass)});
  Relation* onward = TangentBetween(m_frontClass, m_lowerClass);
  ASSERT_NE(onward, nullptr);
  EXPECT_EQ(relations, std::vector<Relation*>{onward});
  EXPECT_EQ(m_session->GetNonPersistentObjectManager().GetFoundObjects().at(m_lowerClass), 3);
  EXPECT_EQ(Flags(*fresh), std::set<int>{11});
  // Taken up once per configure.
  entities.clear();
  relations.clear();
  fresh->TestDoTangentFromTangentPropagation(3, m_upperClass, tangent, entities, relations,
                                             result);
  EXPECT_TRUE(entities.empty() && relations.empty());
  EXPECT_TRUE(kwmtest::Valid(m_body));
}

}  // namespace
}  // namespace modeltest
namespace modeltest {
namespace {

// Backward, in a configure of a drag of the upper round and the lower round's bore together
// across their axes: the chain from the upper round runs over the front onto the lower round,
// whose head is propagated at level 1 and, being on one axis with the dragged bore, is not held
// in place. At level 2 the lower round is a seed whose find brings its tangent to the bottom;
// its class was propagated, so the chain is closed backward: the one tangent leading on from it
// (to the front, found at level 1) makes the front and the bottom the two planes of a
// plane-round-plane chain, and the bottom's class is found at level 2. The forward step would
// have ended at the bottom's pivot, as nothing runs on from the bottom.
TEST_F(TangentChainsTest, APropagatedRoundClosesTheChainBackwardOntoTheBottom) {
  const int32_t lowerBore = kwmtest::FaceNear(m_body, 50, 3, 4.2, LX_CLASS_cyl);
  ASSERT_NE(lowerBore, 0);
  const double s = 1 - 0.7071067811865476;
  const double point[3] = {50, 5 * s, 40 - 5 * s}, along[3] = {0, -1, 0},
               to[3] = {50, 5 * s - 1, 40 - 5 * s};
  Drag({m_upper, lowerBore}, point, along, to);
  if (HasFatalFailure()) return;
  ConfigureAndFindTheClasses();
  if (HasFatalFailure()) return;
  ASSERT_NE(m_bottomClass, nullptr);
  ASSERT_EQ(m_bottomClass->GetType(), ZEM::EquivalenceClassTypeIdentical);
  NonPersistentObjectManager& objects = m_session->GetNonPersistentObjectManager();
  const auto& found = objects.GetFoundObjects();
  // Level 1: forward from the dragged round over the front onto the lower round.
  Relation* frontToLower = TangentBetween(m_frontClass, m_lowerClass);
  ASSERT_NE(frontToLower, nullptr);
  EXPECT_EQ(found.at(m_lowerClass), 1);
  EXPECT_EQ(found.at(frontToLower), 1);
  EXPECT_FALSE(m_manager->IsFixedReference(m_lowerClass->GetHeadReference()->GetRefDefPair()))
      << "the lower round moves with its bore";
  // Level 2: backward from the lower round onto the bottom.
  Relation* lowerToBottom = TangentBetween(m_lowerClass, m_bottomClass);
  ASSERT_NE(lowerToBottom, nullptr);
  EXPECT_EQ(found.at(lowerToBottom), 2);
  EXPECT_EQ(found.at(m_bottomClass), 2);
  const std::set<int>& fresh = m_manager->TestGetNewPropagatedEntities();
  EXPECT_EQ(fresh.count(Head(m_lowerClass)), 1u);
  EXPECT_EQ(fresh.count(Head(m_bottomClass)), 1u);
  EXPECT_EQ(fresh.count(Head(m_frontClass)), 0u) << "the front is the chain's far end, not on it";
  // The top's tangent ends at its pivot (9), the chain onto the lower round is axial (11), the
  // one closed backward planar (10).
  EXPECT_EQ(Flags(*m_manager), std::set<int>({9, 10, 11}));
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-6);
}

}  // namespace
}  // namespace modeltest
