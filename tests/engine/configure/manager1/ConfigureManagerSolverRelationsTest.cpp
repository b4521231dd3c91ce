// The relation step of a level under the solver-based find, on a block 100 x 60 x 40 whose top
// edges are rounded by 5: which seeds it leaves out of the find.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "RelatedFaces.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relations/RelationFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// The drag starts at the centre of the top face (z = 40) and aims 10 above it along the unit z
// axis, so the operation moves the top only.
double kPoint[3] = {50, 30, 40};
double kUp[3] = {0, 0, 1};
double kTarget[3] = {50, 30, 50};

// Sets up a session up to the point where a configure could run, but never runs one. The tests
// call single steps of the manager directly, so the relations and classes these steps see are the
// ones a test made itself.
class ConfigureManagerSolverRelationsTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    // Ref and Relate go through m_faces, so it needs the session before the top is selected below.
    m_faces.SetSession(m_session);
    m_body = fx::FilletedTopBlock(100, 60, 40, 5);
    Part::Create(m_session, {ZEMBody(m_body)});
    ASSERT_TRUE(kwmtest::Valid(m_body));
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    ASSERT_NE(m_top, 0);
    ASSERT_TRUE(m_session->TestAddSelectedReference(Ref(m_top)));
    ASSERT_EQ(m_session->OperationSetDragLinear(kPoint, kUp, kTarget), 0);
    // Comes after the selection and the drag, and before the manager, which takes the update
    // manager in its constructor.
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    m_manager = std::make_unique<ConfigureManager>(m_session, m_update,
                                                   m_session->GetOperationsManager(), nullptr);
    // No configure collects the seeds here, so the dragged face is entered by hand as the
    // operation's starting seed.
    m_manager->TestSetInitialSeedEntities({{m_top, nullptr}});
  }
  void TearDown() override {
    // The manager was built on pointers taken from the session, so it goes before the base class
    // tears down.
    m_manager.reset();
    ReferenceSessionTest::TearDown();
  }
  // A miss is reported with its coordinates but does not stop the test, and the caller then gets
  // 0.
  int32_t Face(double x, double y, double z) {
    const int32_t face = kwmtest::FaceNear(m_body, x, y, z);
    EXPECT_NE(face, 0) << x << " " << y << " " << z;
    return face;
  }
  Reference* Ref(int32_t face) { return m_faces.Ref(face); }
  Relation* Relate(ZEM::RelationType type, int32_t a, int32_t b) {
    return m_faces.Relate(type, a, b);
  }

  int32_t m_body = 0;
  int32_t m_top = 0;
  // Borrowed from the session; the fixture owns only m_manager.
  UpdateManager* m_update = nullptr;
  std::unique_ptr<ConfigureManager> m_manager;
  RelatedFaces m_faces;
};

// A seed goes only when the operation does not reach it and one of its references carries a
// single relation, a tangent one that this configure did not make.
TEST_F(ConfigureManagerSolverRelationsTest, SeedsTiedOnlyByAnInheritedTangentAreLeftOut) {
  // The middle of a rounding's arc, 45 degrees round from its axis. For the front one the axis is
  // at y = 5, z = 35, which gives y = 5 - 3.536 = 1.464 and z = 35 + 3.536 = 38.536. By symmetry s
  // also serves as x on the left, and 60 - s as y at the back.
  const double s = 5 - 5 * 0.7071067811865476, h = 35 + 5 * 0.7071067811865476;
  const int32_t frontBlend = Face(50, s, h), frontSide = Face(50, 0, 20);
  const int32_t backBlend = Face(50, 60 - s, h);
  const int32_t leftBlend = Face(s, 30, h), leftSide = Face(0, 30, 20);
  const int32_t backSide = Face(50, 60, 20), bottom = Face(50, 30, 0);
  Relation* front = Relate(ZEM::RelationTypeTangent, frontBlend, frontSide);
  Relate(ZEM::RelationTypeTangent, backBlend, m_top);
  Relate(ZEM::RelationTypeTangent, leftBlend, leftSide);
  // A second relation for the left blend. The left side still has one, so the two ends of the same
  // tangent get different answers in the table.
  Relate(ZEM::RelationTypeTangent, leftBlend, m_top);
  // One relation on each face, so only its type keeps these two as seeds.
  Relate(ZEM::RelationTypeParallel, backSide, bottom);
  const struct {
    int32_t face;
    bool leftOut;
    const char* why;
  } cases[] = {
      {frontBlend, true, "one inherited tangent"},
      {frontSide, true, "one inherited tangent"},
      {backBlend, true, "one inherited tangent, to a selected face"},
      {m_top, false, "the operation's own face"},
      {leftBlend, false, "two relations"},
      {leftSide, true, "one inherited tangent"},
      {backSide, false, "one relation, not a tangent"},
      {bottom, false, "one relation, not a tangent"},
      {Face(100, 30, 20), false, "no relation"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(m_manager->IsTangentOnlyRelationSeed({c.face, nullptr}), c.leftOut) << c.why;
  // Must follow the table, whose first two rows expect this same tangent to count as inherited.
  // Once it is listed as created, the answer flips for the faces at both ends.
  m_session->GetRelationFinder().AddCreatedRelation(front);
  EXPECT_FALSE(m_manager->IsTangentOnlyRelationSeed({frontBlend, nullptr}))
      << "a tangent this configure's find made stays a seed";
  EXPECT_FALSE(m_manager->IsTangentOnlyRelationSeed({frontSide, nullptr}));
  EXPECT_TRUE(kwmtest::Valid(m_body));
}

// Two classes of identical faces that meet at the front edge pivot on the far end of the side's
// edge with the blend; classes whose faces share no edge have no pivot. A tangent that ties no
// classes starts no chain.
TEST_F(ConfigureManagerSolverRelationsTest, TangentClassesPivotWhereTheirFacesMeet) {
  const double s = 5 - 5 * 0.7071067811865476, h = 35 + 5 * 0.7071067811865476;
  const int32_t frontBlend = Face(50, s, h), frontSide = Face(50, 0, 20);
  const int32_t backSide = Face(50, 60, 20);
  // Each class holds a single reference, so whether two classes meet depends on one pair of faces.
  const auto classOf = [this](int32_t face) {
    EquivalenceClass* made = EquivalenceClass::Create(
        m_session, ZEM::EquivalenceClassTypeIdentical, std::vector<Object*>{Ref(face)});
    EXPECT_NE(made, nullptr);
    return made;
  };
  EquivalenceClass* blend = classOf(frontBlend);
  EquivalenceClass* side = classOf(frontSide);
  EquivalenceClass* back = classOf(backSide);
  ASSERT_TRUE(blend != nullptr && side != nullptr && back != nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The front blend and the front side share the edge at y = 0, z = 35. The pivot comes back as an
  // entity tag, with 0 for none.
  const int pivot = m_manager->SetupPivotVirtualVertex(blend, side, result);
  EXPECT_EQ(result, 0);
  ASSERT_NE(pivot, 0);
  LXUtils lx;
  // Membership of the front side is checked only when the pivot is a real vertex; for another kind
  // of entity the non-zero tag is enough.
  if (lx.EntityIsVertex(pivot)) {
    std::vector<int32_t> faces;
    lx.VertexAskFaces(pivot, faces);
    EXPECT_NE(std::find(faces.begin(), faces.end(), frontSide), faces.end());
  }
  // The back side lies at y = 60 and the front blend between y = 0 and 5, so they have no common
  // edge.
  EXPECT_EQ(m_manager->SetupPivotVirtualVertex(back, blend, result), 0);

  // The blend has a class but the top was given none, so this relation does not join two classes.
  Relation* tangent = Relate(ZEM::RelationTypeTangent, frontBlend, m_top);
  std::vector<int> entities;
  std::vector<Relation*> relations;
  // The vectors are not cleared between passes, so an entry added by either call would show.
  for (int pass = 0; pass < 2; ++pass) {
    m_manager->TestDoTangentFromTangentPropagation(1, blend, tangent, entities, relations, result);
    EXPECT_TRUE(entities.empty());
    EXPECT_TRUE(relations.empty());
  }
  EXPECT_TRUE(kwmtest::Valid(m_body));
}

}  // namespace
}  // namespace modeltest
