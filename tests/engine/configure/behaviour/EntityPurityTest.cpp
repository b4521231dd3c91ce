// The purity manager's entity tests on a block 20 x 10 x 30 with two through holes, its top face
// dragged up by the second configure: which owners of an entity's references make it impure.
// Sub-entities are left out: their test runs the geometric find around each of them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureManagerFactory.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relations/RelationFinder.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
#include "model/objects/UserDefinedPattern.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

double kUp[3] = {0, 0, 1};

// A session over one body whose top face is selected and dragged up by the second configure.
class DraggedTopTest : public ReferenceSessionTest {
 protected:
  // Sets up everything up to a manager that can be queried, without running a configure. The order
  // matters: the drag acts on the selected face, and the manager is made from the session's
  // operation, its update manager and its solver.
  void Begin(int32_t body, double volume, double* top) {
    // Stored before anything can fail, so that TearDown still checks and deletes the body.
    m_body = body;
    m_volume = volume;
    ASSERT_NE(m_body, 0);
    Part::Create(m_session, {ZEMBody(m_body)});
    m_top = kwmtest::FaceNear(m_body, top[0], top[1], top[2]);
    ASSERT_NE(m_top, 0);
    ASSERT_TRUE(m_session->TestAddSelectedReference(Reference::TestCreate(m_session, m_top, nullptr)));
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
    // The same point finds the face and starts the drag, which ends 10 higher, for example from z
    // = 30 to z = 40.
    double target[3] = {top[0], top[1], top[2] + 10};
    ASSERT_EQ(m_session->OperationSetDragLinear(top, kUp, target), 0);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    UpdateManager* update = m_session->GetUpdateManager();
    update->CreateSolver();
    // The factory's result is used as the second configure's manager. For any other class the cast
    // gives null and the assertion below stops the setup.
    m_manager.reset(dynamic_cast<ConfigureManager2*>(ConfigureManagerFactory::CreateConfigureManager(
        m_session, update, m_session->GetOperationsManager(), ZEM::ConfigureAlgorithm2, nullptr)));
    ASSERT_NE(m_manager, nullptr);
    // No configure is run in these tests, so the set of selected entities has to be filled here
    // before the purity queries.
    Purity().InitialiseSelectedEntities();
  }
  // The manager is dropped before the session it refers to. The body must come out valid and with
  // its first volume, since a drag that is only set up and purity queries must not change it. The
  // tolerance is relative: about 0.005 for a volume of 5246.
  void TearDown() override {
    m_manager.reset();
    if (m_body != 0) {
      EXPECT_TRUE(kwmtest::Valid(m_body));
      EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-6 * m_volume);
      m_lx.EntityDelete(m_body);
    }
    ReferenceSessionTest::TearDown();
  }
  PurityManager& Purity() { return m_manager->TestGetPurityManager(); }
  // Fixes the trailing arguments so that tests vary only the entity, the strictness and one owner
  // to leave out.
  bool Pure(int entity, bool strict, Object* excluded = nullptr) {
    return Purity().IsPureZEMEntity(entity, strict, excluded, true, 0, false, false, false);
  }
  // Creates the relation directly and not through the finder, so it counts as the host's own until
  // a test registers it with the finder.
  Relation* Parallel(int a, int b) {
    Relation* relation = Relation::CreateBinary(m_session, ZEM::RelationTypeParallel,
                                                Reference::TestCreate(m_session, a, nullptr),
                                                Reference::TestCreate(m_session, b, nullptr));
    EXPECT_NE(relation, nullptr);
    return relation;
  }
  // Makes a do-not-move rule in which only the face, the state and the application-defined flag
  // vary. On failure the message carries the result code and null is returned.
  Rule* RuleOn(int face, ZEM::RuleState state, bool applicationDefined) {
    std::vector<Reference*> references = {Reference::TestCreate(m_session, face, nullptr)};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Rule* rule = Rule::TestCreate(m_session, references, ZEM::RuleTypeDoNotMove, state,
                                  Vec(0, 0, 0), false, applicationDefined, result);
    EXPECT_NE(rule, nullptr) << static_cast<int>(result);
    return rule;
  }

  // Zero means that no body was made, and TearDown then skips its checks.
  int32_t m_body = 0;
  double m_volume = 0;
  int m_top = 0;
  std::unique_ptr<ConfigureManager2> m_manager;
};

class EntityPurity : public DraggedTopTest {
 protected:
  void SetUp() override {
    DraggedTopTest::SetUp();
    double top[3] = {10, 5, 30};
    // Two holes of radius 2 and length 30 take 2 x 120 pi from 6000, leaving about 5246.02. The
    // point (10, 5) lies between the holes, 3 from each wall.
    Begin(fx::BlockWithHoleGrid(2, 1), 6000.0 - 240.0 * M_PI, top);
    m_bottom = kwmtest::FaceNear(m_body, 10, 5, 0);
    m_front = kwmtest::FaceNear(m_body, 10, 0, 15);
    m_back = kwmtest::FaceNear(m_body, 10, 10, 15);
    m_left = kwmtest::FaceNear(m_body, 0, 5, 15);
    m_right = kwmtest::FaceNear(m_body, 20, 5, 15);
    // The holes have their axes at x = 5 and x = 15, so their walls are met at x = 7 and x = 17.
    m_holeA = kwmtest::FaceNear(m_body, 7, 5, 15);
    m_holeB = kwmtest::FaceNear(m_body, 17, 5, 15);
    for (int face : {m_bottom, m_front, m_back, m_left, m_right, m_holeA, m_holeB})
      ASSERT_NE(face, 0);
    // Guards against both points finding the same hole, which would make the relation, pattern and
    // mirror tests meaningless.
    ASSERT_NE(m_holeA, m_holeB);
  }

  int m_bottom = 0, m_front = 0, m_back = 0, m_left = 0, m_right = 0;
  int m_holeA = 0, m_holeB = 0;
};

TEST_F(EntityPurity, SelectedAndPlainEntities) {
  // Tag 0, no entity at all, counts as pure even in the strict test.
  EXPECT_TRUE(Pure(0, true));
  // The dragged face moves by the operation itself.
  EXPECT_EQ(Purity().TestGetSelectedEntities(), std::set<int>{m_top});
  // Asked without strictness, the more lenient form, so the selected face is refused even there.
  EXPECT_FALSE(Pure(m_top, false));
  // Faces owned by nothing.
  EXPECT_TRUE(Pure(m_bottom, true));
  EXPECT_TRUE(Pure(m_front, true));
  EXPECT_TRUE(Pure(m_holeA, true));
}

TEST_F(EntityPurity, RelationOwnersByWhatTheFinderMadeOfThem) {
  RelationFinder& finder = m_session->GetRelationFinder();
  // The three relations use separate pairs of faces, so each face has exactly one owner and its
  // answer depends on that relation alone. Each pair is asked once strictly and once not.
  Relation* user = Parallel(m_front, m_back);
  Relation* createdOnly = Parallel(m_left, m_right);
  finder.AddCreatedRelation(createdOnly);
  Relation* createdAndFound = Parallel(m_holeA, m_holeB);
  finder.AddCreatedRelation(createdAndFound);
  // Being found as well is what splits the two modes: the strict test refuses the face, the other
  // accepts it.
  finder.AddFoundRelation(createdAndFound, 0);
  ASSERT_NE(user, nullptr);

  struct Row {
    std::string name;
    int entity;
    bool strict;
    bool pure;
  };
  const std::vector<Row> rows = {
      {"a relation of the host's own, strict", m_front, true, false},
      {"a relation of the host's own", m_back, false, false},
      {"created, not found, strict", m_left, true, true},
      {"created, not found", m_right, false, true},
      {"created and found, strict", m_holeA, true, false},
      {"created and found", m_holeB, false, true},
  };
  for (const Row& row : rows) EXPECT_EQ(Pure(row.entity, row.strict), row.pure) << row.name;
  // An owner passed as excluded never counts.
  EXPECT_TRUE(Pure(m_front, true, user));
}

TEST_F(EntityPurity, RuleOwnersCountWhenAppliedAndApplicationDefined) {
  Rule* applied = RuleOn(m_front, ZEM::RuleStateApply, true);
  // This rule differs from the first only in the flag, and the next one only in its state, so each
  // condition is tested by itself.
  RuleOn(m_back, ZEM::RuleStateApply, false);
  RuleOn(m_left, ZEM::RuleStateRelax, true);
  EXPECT_FALSE(Pure(m_front, false));
  EXPECT_TRUE(Pure(m_front, false, applied));
  // The faces expected to be pure are asked strictly and the impure one leniently, the harder
  // question in each case.
  EXPECT_TRUE(Pure(m_back, true));
  EXPECT_TRUE(Pure(m_left, true));
}

TEST_F(EntityPurity, PatternMemberThatIsNoBlendOrChamfer) {
  std::vector<Object*> seed = {Reference::TestCreate(m_session, m_holeA, nullptr)};
  UserDefinedPattern* pattern = UserDefinedPattern::Create(m_session, seed);
  ASSERT_NE(pattern, nullptr);
  Xform shift;
  // A shift of 10 along x carries the hole's axis from x = 5 to x = 15, onto the second hole.
  shift.t[0] = 10;
  std::vector<Object*> next = {Reference::TestCreate(m_session, m_holeB, nullptr)};
  ASSERT_TRUE(pattern->AddOccurrence(next, shift));
  // A precondition: the impure answers below are meant for a pattern that sparse solving does not
  // support.
  ASSERT_FALSE(m_session->IsStructureSupportedForSparseSolving(pattern));
  EXPECT_FALSE(Pure(m_holeA, false));
  EXPECT_FALSE(Pure(m_holeB, true));
  // With no other entities the answer is true. The second hole lies in another occurrence and
  // makes it false, while the bottom face, which is not in the pattern, gives true again.
  EXPECT_TRUE(PurityManager::AreInSameOccurrence(pattern, m_holeA, {}));
  EXPECT_FALSE(PurityManager::AreInSameOccurrence(pattern, m_holeA, {m_holeB}));
  EXPECT_TRUE(PurityManager::AreInSameOccurrence(pattern, m_bottom, {m_holeB}));
  EXPECT_EQ(PurityManager::CountMirrorsOfEntity(m_session, m_holeA), 0);
}

TEST_F(EntityPurity, MirrorPairOfPlainFacesIsAcceptable) {
  // The plane x = 10 with its normal along x maps the axis x = 5 to 2 x 10 - 5 = 15, so the holes
  // are mirror images.
  LX_PLANE_sf_t sf{fx::Axes(fx::Vec(10, 5, 15), fx::Vec(1, 0, 0), fx::Vec(0, 0, 1))};
  LX_TAG_t plane = 0;
  ASSERT_EQ(LX_PLANE_create(&sf, &plane), 0);
  Reference* a = Reference::TestCreate(m_session, m_holeA, nullptr);
  Reference* b = Reference::TestCreate(m_session, m_holeB, nullptr);
  std::vector<Object*> side1 = {a}, side2 = {b};
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  Mirror* mirror = Mirror::Create(m_session, Reference::TestCreate(m_session, plane, nullptr),
                                  side1, side2, &result);
  ASSERT_NE(mirror, nullptr) << static_cast<int>(result);
  MirrorSymmetryPairRecord pair;
  // Looks up the partner of the first hole and fills the pair that the purity manager is asked
  // about next.
  ASSERT_TRUE(mirror->FindSymmetryOfObject(a, pair, nullptr));
  EXPECT_TRUE(Purity().ShouldAddMirrorSymmetryPairConnection(pair));
  EXPECT_EQ(PurityManager::CountMirrorsOfEntity(m_session, m_holeA), 1);
  // Unlike the pattern above, the mirror leaves both of its faces pure, even in the strict test.
  EXPECT_TRUE(Pure(m_holeA, true));
  EXPECT_TRUE(Pure(m_holeB, false));
  // A pair with a face missing is no connection.
  EXPECT_FALSE(Purity().ShouldAddMirrorSymmetryPairConnection({mirror, {a, nullptr}}));
  // The plane is an entity of its own and not part of the body, so deleting the body in TearDown
  // would not remove it.
  m_lx.EntityDelete(plane);
}

// A reblend: the fillets of the block's vertical edges.
class ReblendPurity : public DraggedTopTest {};

TEST_F(ReblendPurity, NoReblendIsPureWhenBlendsTipAboutTheirAxis) {
  double top[3] = {50, 30, 40};
  // The volume fits a 100 x 60 x 40 block with four fillets of radius 5: each takes (25 - 25 pi /
  // 4) x 40, together 4000 - 1000 pi, from 240000.
  Begin(kwmtest::FilletedBlock(), 236000.0 + 1000.0 * M_PI, top);
  // The middle of a fillet's arc lies at 5 - 5 / sqrt(2), about 1.46, in both x and y.
  const int fillet = kwmtest::FaceNear(m_body, 1.46, 1.46, 20, LX_CLASS_cyl);
  ASSERT_NE(fillet, 0);
  ASSERT_TRUE(m_manager->IsReblend(fillet, nullptr, nullptr));
  EXPECT_TRUE(Pure(fillet, true));
  // Only this option changes between the two checks, and the second is the more lenient one, so
  // the option alone makes the fillet impure.
  m_session->GetConfigureOptions()->SetBlendTippingPositionType(ZEM::BlendTippingPositionTypeAxis);
  EXPECT_FALSE(Pure(fillet, false));
  m_session->GetConfigureOptions()->SetBlendTippingPositionType(
      ZEM::BlendTippingPositionTypeAutomatic);
}

}  // namespace
}  // namespace modeltest
