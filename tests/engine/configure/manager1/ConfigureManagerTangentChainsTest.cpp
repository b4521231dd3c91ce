// Tangent chains of the class-based find on a block whose front runs tangent into a round at the
// top (radius 5) and one at the bottom (radius 3), each round bored along its axis so that it is
// no pure blend: the classes and tangent relations are the finder's own, made by a configure of a
// drag of the top.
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
    EXPECT_NEAR(kwmtest::Volume(m_body), 100.0 * 60 * 40 - 100 * (1 - M_PI / 4 + M_PI * 0.16) * (25 + 9), 1e-6);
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
    ASSERT_TRUE(
        m_session->TestAddSelectedReference(Reference::TestCreate(m_session, m_top, nullptr)));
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
    double point[3] = {50, 30, 40}, up[3] = {0, 0, 1}, to[3] = {50, 30, 42};
    ASSERT_EQ(m_session->OperationSetDragLinear(point, up, to), 0);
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
    ASSERT_TRUE(m_manager->Configure()) << m_manager->GetConfigureResult();
    m_topClass = ClassOf(m_top);
    m_upperClass = ClassOf(m_upper);
    m_frontClass = ClassOf(m_front);
    m_lowerClass = ClassOf(m_lower);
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

  int32_t m_body = 0, m_top = 0, m_front = 0, m_upper = 0, m_lower = 0, m_bottom = 0;
  EquivalenceClass *m_topClass = nullptr, *m_upperClass = nullptr, *m_frontClass = nullptr,
                   *m_lowerClass = nullptr;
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
