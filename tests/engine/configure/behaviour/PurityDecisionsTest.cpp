// The purity manager's structural decisions on real blocks: whether thickness faces may be held
// rigid to their plate, whether dependent blends and chamfers are pure, and whether face lists
// are pure on the two layer sides.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx_testing.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../manager2/ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/behaviour/PurityManager.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/relations/RelationFinder.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/objects/UserDefinedPattern.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

// Fixtures derived from this either call StartDragging from SetUp, or call Hold there and leave
// the selection, the drag and the manager to a later helper of their own. Purity() goes through
// m_manager, so it can be used only after MakeManager has run.
class PurityDecisionsTest : public ManagerTwoTest {
 protected:
  // The face is selected and dragged up before the manager is made.
  void StartDragging(int32_t body, double volume, int32_t face, const Vec& at) {
    Hold(body, volume);
    // Callers pass the result of a face search straight in, so a search that found nothing, which
    // gives 0, is caught here before a reference is made for it.
    ASSERT_NE(face, 0);
    ASSERT_TRUE(m_session->TestAddSelectedReference(Ref(face)));
    double from[3] = {at.x, at.y, at.z};
    double up[3] = {0, 0, 1};
    // The drag is 10 along +z from the picked point whichever face is chosen, so for a bottom face
    // it points into the block. For the top at z = 30 it ends at z = 40.
    double to[3] = {at.x, at.y, at.z + 10};
    ASSERT_EQ(m_session->OperationSetDragLinear(from, up, to), 0);
    MakeManager();
    // The tests query the purity manager directly instead of running a whole configure, so the
    // selected entities are read in here. The rows that expect the dragged face to be refused
    // depend on it.
    Purity().InitialiseSelectedEntities();
  }
  // Gives the purity manager that m_manager itself holds, so seeds and records set on m_manager
  // show in its answers.
  PurityManager& Purity() { return m_manager->TestGetPurityManager(); }
  // One session reference per entity.
  Reference* Ref(int32_t entity) {
    // operator[] adds a null entry for an entity not seen before, and binding to that entry by
    // reference lets the next line store the new reference in the map. A rule or relation made
    // later through Ref(face) therefore names the same object as an earlier one.
    Reference*& reference = m_references[entity];
    if (reference == nullptr) reference = HeldBodyTest::Ref(entity);
    return reference;
  }
  // Gives two entities a common owner, which is how the tests make an otherwise plain face or edge
  // impure. The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  Relation* Parallel(int32_t a, int32_t b) {
    Relation* relation =
        Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, Ref(a), Ref(b));
    EXPECT_NE(relation, nullptr);
    return relation;
  }
  // Puts one do-not-move rule, in the applied state, on a single entity. Despite the parameter's
  // name it also serves for vertices in the profile tests.
  void AppliedRuleOn(int32_t face) {
    std::vector<Reference*> references = {Ref(face)};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_NE(Rule::TestCreate(m_session, references, ZEM::RuleTypeDoNotMove,
                               ZEM::RuleStateApply, Vec(0, 0, 0), false, true, result),
              nullptr);
  }

  std::map<int32_t, Reference*> m_references;
};

// The block 20 x 10 x 30 with two through holes, its top face dragged.
class ThicknessFaceRigidityTest : public PurityDecisionsTest {
 protected:
  // The top is looked up on the new body because the drag needs it, the remaining faces on m_body
  // once the body is held. Probe points on the planar faces are chosen clear of the holes: (10, 5)
  // lies midway between them.
  void SetUp() override {
    PurityDecisionsTest::SetUp();
    const int32_t body = fx::BlockWithHoleGrid(2, 1);
    ASSERT_NE(body, 0);
    m_top = kwmtest::FaceNear(body, 10, 5, 30);
    // The block is 20 x 10 x 30 = 6000, and each hole of radius 2 takes pi x 4 x 30 = 120 pi, so
    // the two take 240 pi. The same radius puts the hole probes at x = 7 and x = 17, that is 2
    // beyond axes at x = 5 and x = 15.
    StartDragging(body, 6000.0 - 240.0 * kPi, m_top, Vec(10, 5, 30));
    m_bottom = kwmtest::FaceNear(m_body, 10, 5, 0);
    m_front = kwmtest::FaceNear(m_body, 10, 0, 15);
    m_back = kwmtest::FaceNear(m_body, 10, 10, 15);
    m_left = kwmtest::FaceNear(m_body, 0, 5, 15);
    m_right = kwmtest::FaceNear(m_body, 20, 5, 15);
    m_holeA = kwmtest::FaceNear(m_body, 7, 5, 15);
    m_holeB = kwmtest::FaceNear(m_body, 17, 5, 15);
    for (int32_t face : {m_bottom, m_front, m_back, m_left, m_right, m_holeA, m_holeB})
      ASSERT_NE(face, 0);
  }

  int32_t m_top = 0, m_bottom = 0, m_front = 0, m_back = 0, m_left = 0, m_right = 0;
  int32_t m_holeA = 0, m_holeB = 0;
};

// Each face is given one distinguishing property, then lists of faces are put to the decision and
// the outcome is compared row by row. m_bottom gets no property and serves as the plain companion
// in the mixed lists.
TEST_F(ThicknessFaceRigidityTest, TheDecisionFollowsReferencesSeedsAndPurity) {
  // A relation the finder both created and found is impure only to the strict test.
  Relation* found = Parallel(m_back, m_holeB);
  m_session->GetRelationFinder().AddCreatedRelation(found);
  m_session->GetRelationFinder().AddFoundRelation(found, 0);
  // This line and the next two each prepare one row: the positioning reference refuses {m_holeA},
  // the seed refuses {m_bottom, m_left}, and the plate width record defers {m_bottom, m_right}.
  Ref(m_holeA)->SetBehaviour(ZEM::ReferenceBehaviourPositioning);
  m_manager->TestSetInitialSeedEntities({RefDefPair(m_left, nullptr)});
  m_manager->RecordPlateWidthThicknessFace(m_right, true);

  struct Row {
    std::string name;
    std::vector<int> faces;
    ThicknessFacesRigidity rigidity;
  };
  // One special face decides for its whole list: m_bottom alone is rigid, yet together with the
  // dragged face or a seed the answer is not rigid, and together with the plate width face it is
  // deferred. An empty list counts as rigid.
  const std::vector<Row> rows = {
      {"no face", {}, ThicknessFacesRigid},
      {"a face owned by nothing", {m_bottom}, ThicknessFacesRigid},
      {"with the dragged face", {m_bottom, m_top}, ThicknessFacesNotRigid},
      {"a positioning reference first", {m_holeA}, ThicknessFacesNotRigid},
      {"an initial seed", {m_bottom, m_left}, ThicknessFacesNotRigid},
      {"pure, one of plate width", {m_bottom, m_right}, ThicknessFacesRigidityDeferred},
      {"impure to the strict test only", {m_back}, ThicknessFacesRigidityDeferred},
  };
  for (const Row& row : rows) {
    // The output starts at a value other than the expected one, so a call that returned true
    // without writing it would fail. A row expecting Deferred starts at NotRigid, and a row
    // expecting NotRigid starts at Rigid.
    ThicknessFacesRigidity rigidity = ThicknessFacesNotRigid;
    if (row.rigidity == ThicknessFacesNotRigid) rigidity = ThicknessFacesRigid;
    EXPECT_TRUE(Purity().TestDetermineThicknessFacesRigidity(row.faces, 0, rigidity)) << row.name;
    EXPECT_EQ(rigidity, row.rigidity) << row.name;
  }
  // The question for single faces agrees with the rows above: m_bottom passes, m_right fails
  // although its list was merely deferred, and m_top fails as the dragged face.
  EXPECT_TRUE(m_manager->TestIsThicknessFacePureEnoughToBeRigidToPlate(m_bottom, 0));
  EXPECT_FALSE(m_manager->TestIsThicknessFacePureEnoughToBeRigidToPlate(m_right, 0));
  EXPECT_FALSE(m_manager->TestIsThicknessFacePureEnoughToBeRigidToPlate(m_top, 0));
}

TEST_F(ThicknessFaceRigidityTest, AnImpureFaceStaysDeferredWithoutADependentFeature) {
  Relation* found = Parallel(m_back, m_holeB);
  m_session->GetRelationFinder().AddCreatedRelation(found);
  m_session->GetRelationFinder().AddFoundRelation(found, 0);
  // With this rule behaviour switched on, the exclusion below still answers false for the two
  // faces, and the deferred decision is left standing.
  m_session->GetConfigureOptions()->SetRuleBehaviour(
      ZEM::ConfigureRuleBehaviourTypeThicknessFaceRigidity, true);
  EXPECT_FALSE(m_manager->ExcludeThicknessFacesBecauseCPFUnder({m_back, m_bottom}));
  ThicknessFacesRigidity rigidity = ThicknessFacesRigid;
  // The plain face comes first and the impure one second, so the deferral has to come from looking
  // past the first face. The output starts as Rigid and must therefore be overwritten.
  EXPECT_TRUE(Purity().DetermineThicknessFacesRigidity({m_bottom, m_back}, 0, rigidity));
  EXPECT_EQ(rigidity, ThicknessFacesRigidityDeferred);
}

TEST_F(ThicknessFaceRigidityTest, FaceListsArePureSideBySide) {
  // This one relation makes both m_front and m_back fail, while m_bottom and m_left stay plain.
  // The rows use the first two as failing lists and the last two as passing ones.
  Parallel(m_front, m_back);
  struct Row {
    std::string name;
    std::vector<int> first, second;
    bool pure;
  };
  // In these rows the answer is true exactly when the first list passes and the second fails, and
  // an empty list passes. So {} against {m_front} gives true, {} against {} gives false because
  // the second passes too, and {m_back} against {m_front} gives false because the first already
  // fails.
  const std::vector<Row> rows = {
      {"both empty: the empty second list passes", {}, {}, false},
      {"an empty first list and a failing second", {}, {m_front}, true},
      {"a plain first list and a failing second", {m_bottom, m_left}, {m_front}, true},
      {"the second list passes", {m_front}, {m_bottom}, false},
      {"both fail", {m_back}, {m_front}, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Purity().AreFaceListsPure(0, &row.first, &row.second), row.pure) << row.name;
  // The first face's boundary is checked with it: an edge owned by a relation of its own.
  int32_t edge = 0;
  {
    std::vector<int32_t> edges;
    m_lx.FaceAskEdges(m_bottom, edges);
    ASSERT_FALSE(edges.empty());
    edge = edges.front();
  }
  // This is the control for the check at the end: with no owner on the edge yet, the bottom and
  // its boundary pass on side 1.
  EXPECT_TRUE(Purity().AreFacesAndBoundariesPureOnSide({m_bottom}, 1));
  // The relation names the edge and the top face but not m_bottom, so the change from true to
  // false can come only from the boundary of m_bottom.
  ASSERT_NE(Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, Ref(edge),
                                   Ref(kwmtest::FaceNear(m_body, 10, 5, 30))),
            nullptr);
  EXPECT_FALSE(Purity().AreFacesAndBoundariesPureOnSide({m_bottom}, 1));
}

// A body coordinate system: its origin point and axis lines are owned by it alone.
TEST_F(ThicknessFaceRigidityTest, ACoordinateSystemIsPureUntilOneOfItsEntitiesIsASeed) {
  CoordinateSystem* system = CoordinateSystem::Create(m_session, m_body);
  ASSERT_NE(system, nullptr);
  Dir x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  Vec origin(1, 2, 3);
  ASSERT_TRUE(system->ValidateAndSetOrigin(origin, true));
  ASSERT_TRUE(system->SetDirections(&x, &y, &z));
  std::vector<int32_t> entities;
  system->AppendReferenceEntities(entities);
  // The four entities are one origin point and three axis lines. The steps below rely on their
  // order: front() is taken as the origin point and back() as an axis line.
  ASSERT_EQ(entities.size(), 4u);
  ASSERT_EQ(m_session->FindCoordinateSystem(m_body, nullptr), system);

  EXPECT_TRUE(Purity().IsPureCoordinateSystem(system));
  // A null system counts as pure, so a body without a coordinate system is not made impure by the
  // lack of one.
  EXPECT_TRUE(Purity().IsPureCoordinateSystem(nullptr));
  EXPECT_FALSE(Purity().IsImpureFeature(m_body));
  // Making a single axis line a seed is enough to turn the whole system impure, and the body's
  // feature answer turns with it.
  m_manager->TestSetInitialSeedEntities({RefDefPair(entities.back(), nullptr)});
  EXPECT_FALSE(Purity().IsPureCoordinateSystem(system));
  EXPECT_TRUE(Purity().IsImpureFeature(m_body)) << "through its coordinate system";
  // The seeds are emptied again so that the last failure can be put down to the relation on the
  // origin point alone.
  m_manager->TestSetInitialSeedEntities({});
  // Another owner of the origin point: a relation of the host's own.
  ASSERT_NE(Relation::CreateBinary(m_session, ZEM::RelationTypeCoincident, Ref(entities.front()),
                                   Ref(m_bottom)),
            nullptr);
  EXPECT_FALSE(Purity().IsPureCoordinateSystem(system));
}

// The block 100 x 60 x 40 whose four top edges are rounded by 5, its bottom dragged.
class DependentBlendTest : public PurityDecisionsTest {
 protected:
  // Starts the drag at the bottom face, away from the blends, so that neither the fillet nor the
  // top is itself the dragged entity.
  void SetUp() override {
    PurityDecisionsTest::SetUp();
    const double a = 100, b = 60, c = 40, r = 5;
    // Each rounded edge loses r * r * (1 - pi / 4) per unit length over the perimeter 2 * (a + b)
    // = 320. At a top corner two blends meet and the sum of their cuts, r^3 * (2 - pi / 2),
    // exceeds the real loss of r^3 / 3 by r^3 * (5 / 3 - pi / 2), which is added back four times.
    // That gives 240000 - 1716.8 + 47.9, about 238331.1.
    const double volume =
        a * b * c - r * r * (1 - kPi / 4) * 2 * (a + b) + 4 * r * r * r * (5.0 / 3 - kPi / 2);
    const int32_t body = fx::FilletedTopBlock(a, b, c, r);
    ASSERT_NE(body, 0);
    StartDragging(body, volume, kwmtest::FaceNear(body, 50, 30, 0, LX_CLASS_plane), Vec(50, 30, 0));
    // The middle of the blend's arc lies r * (1 - sqrt(0.5)), about 1.46, in from both the side
    // and the top. The probe (50, 1.46, 38.54) is thus on the cylinder of radius 5 about y = 5, z
    // = 35.
    const double s = r * (1 - std::sqrt(0.5));
    m_fillet = kwmtest::FaceNear(m_body, 50, s, 40 - s, LX_CLASS_cyl);
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
    ASSERT_NE(m_fillet, 0);
    ASSERT_NE(m_top, 0);
  }
  int32_t m_fillet = 0, m_top = 0;
};

TEST_F(DependentBlendTest, AReblendIsPureWithItsRadiusUntilARuleHoldsIt) {
  // Starts at 0 so that the 5 read back must have been written by the call. The next query passes
  // null instead, which is allowed when the radius is not wanted.
  double radius = 0;
  EXPECT_TRUE(Purity().IsPureDependentBlend(m_fillet, &radius));
  EXPECT_NEAR(radius, 5.0, 1e-9);
  EXPECT_FALSE(Purity().IsPureDependentBlend(m_top, nullptr)) << "no blend";
  // A blend face is never rigid to a plate; the face under it stays rigid even when its blend
  // is impure.
  AppliedRuleOn(m_fillet);
  EXPECT_FALSE(Purity().IsPureDependentBlend(m_fillet, &radius));
  ThicknessFacesRigidity rigidity = ThicknessFacesRigid;
  EXPECT_TRUE(Purity().DetermineThicknessFacesRigidity({m_fillet}, 0, rigidity));
  EXPECT_EQ(rigidity, ThicknessFacesNotRigid);
  bool rigid = true;
  // m_top borders the fillet that now carries the rule, yet has no rule of its own, so this
  // separates the state of a face from that of its neighbouring blend.
  EXPECT_TRUE(Purity().IsThicknessFaceRigid(m_top, 0, false, rigid));
  EXPECT_TRUE(rigid);
}

// The block whose edge along y is chamfered 3 on the top and 2 on the side.
class DependentChamferTest : public PurityDecisionsTest {
 protected:
  void SetUp() override {
    PurityDecisionsTest::SetUp();
    const int32_t body = fx::AsymmetricChamferedBlock(3, 2);
    ASSERT_NE(body, 0);
    // The uncut block is 10 x 20 x 10 = 2000, and the chamfer removes a triangular prism with legs
    // 3 and 2 and length 20, which is 60, leaving 1940.
    StartDragging(body, 10.0 * 20 * 10 - 0.5 * 3 * 2 * 20,
                  kwmtest::FaceNear(body, -5, 10, -10, LX_CLASS_plane), Vec(-5, 10, -10));
    // The chamfer runs from 3 in along the top to 2 down the side, so its middle is at x = -1.5, z
    // = -1. The probes at x = -6 on the top and z = -6 on the side lie well outside the cut.
    m_chamfer = kwmtest::FaceNear(m_body, -1.5, 10, -1, LX_CLASS_plane);
    m_top = kwmtest::FaceNear(m_body, -6, 10, 0, LX_CLASS_plane);
    m_side = kwmtest::FaceNear(m_body, 0, 10, -6, LX_CLASS_plane);
    ASSERT_NE(m_chamfer, 0);
    ASSERT_NE(m_top, 0);
    ASSERT_NE(m_side, 0);
    ASSERT_NE(m_chamfer, m_top);
    // The toolkit's chamfer label, as a chamfer feature leaves it.
    KWM_face_list_s sets[2] = {{&m_top, 1}, {&m_side, 1}};
    // The distances follow the order of the face sets: 3 goes with the top and 2 with the side.
    // Swapping one array without the other would describe a different chamfer.
    double parameters[2] = {3.0, 2.0};
    KWM_chamfer_data_s label{2, sets, nullptr, 50641, 2, parameters, 50580, 0, 0};
    ASSERT_EQ(KWM_FACE_set_chamfer(m_chamfer, &label, nullptr), 0);
  }
  int32_t m_chamfer = 0, m_top = 0, m_side = 0;
};

TEST_F(DependentChamferTest, AChamferIsPureAndAddedUntilARuleHoldsIt) {
  // A precondition of the test: the second ShouldAddDependentChamfer check holds because the
  // configuration set on the unit is ignored in such a session.
  ASSERT_FALSE(m_session->IsSupportingOffsetChamferConstructions()) << "a session without profiles";
  ChamferDataUnit unit;
  unit.SetChamferEntity(m_chamfer);
  EXPECT_TRUE(Purity().IsPureDependentChamfer(m_chamfer));
  EXPECT_FALSE(Purity().IsPureDependentChamfer(m_top)) << "no chamfer";
  EXPECT_TRUE(Purity().ShouldAddDependentChamfer(&unit));
  // Without offset-chamfer support the configuration type is not read.
  unit.SetOffsetChamferConfiguration(ChamferDataUnit::OffsetChamferConfigurationFirst, m_top,
                                     nullptr);
  EXPECT_TRUE(Purity().ShouldAddDependentChamfer(&unit));
  // The unit is not changed here, so both answers turn to false because of the rule on the chamfer
  // face alone.
  AppliedRuleOn(m_chamfer);
  EXPECT_FALSE(Purity().IsPureDependentChamfer(m_chamfer));
  EXPECT_FALSE(Purity().ShouldAddDependentChamfer(&unit));
}

TEST_F(DependentChamferTest, NoVertexPatternWithoutAUserDefinedPattern) {
  std::vector<int32_t> vertices;
  m_lx.FaceAskVertices(m_chamfer, vertices);
  ASSERT_FALSE(vertices.empty());
  // -1 is no valid occurrence index, so finding it unchanged, with the image list still empty,
  // shows that a refusal leaves both outputs alone.
  int occurrence = -1;
  std::vector<int> images;
  EXPECT_FALSE(Purity().TestShouldAddVertexPattern(vertices.front(), nullptr, &occurrence, &images));
  EXPECT_EQ(occurrence, -1);
  EXPECT_TRUE(images.empty());
}

// Two parallel lines 5 apart made one profile in z = 0 beside a block; a user-defined pattern
// repeats the first line as the second. The first line's start is selected.
class TwoLineProfileTest : public PurityDecisionsTest {
 protected:
  void SetUp() override {
    PurityDecisionsTest::SetUp();
    // The block is held here but no manager is made yet. Each test adds its patterns first and
    // then calls Select, so the manager is made with them in place.
    Hold(fx::Block(10, 20, 30, fx::Vec(0, 0, 10)), 6000.0);
    for (double y : {0.0, 5.0}) {
      LX_VECTOR_t points[] = {fx::Vec(0, y, 0), fx::Vec(10, y, 0)};
      LX_TAG_t wire = 0;
      ASSERT_EQ(LXT_wire_polyline(2, points, 0, &wire), 0);
      m_wires.push_back(wire);
      m_session->BodySeen(ZEMBody(wire));
      const std::vector<LX_TAG_t> edges = fx::Edges(wire);
      ASSERT_EQ(edges.size(), 1u);
      m_lines.push_back(edges.front());
    }
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ASSERT_NE(Profile::Create(m_session, {ZEMBody(m_wires[0]), ZEMBody(m_wires[1])}, Vec(0, 0, 0),
                              Dir::ZAxis(), Dir::XAxis(), &result),
              nullptr);
    // The tests take vertices[0] of each line as its start, so the direction is checked rather
    // than assumed. m_starts then holds the vertices at (0, 0, 0) and (0, 5, 0), in the order of
    // the occurrences.
    for (int32_t line : m_lines) {
      std::vector<int32_t> vertices;
      m_lx.EdgeAskVertices(line, vertices);
      ASSERT_EQ(vertices.size(), 2u);
      Vec start;
      m_lx.GetAnalyticData(vertices[0], nullptr, nullptr, &start, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr);
      ASSERT_NEAR(start.x, 0.0, 1e-9) << "both lines run along +x";
      m_starts.push_back(vertices[0]);
    }
  }
  void TearDown() override {
    // The manager is dropped before the wires are deleted, so it does not outlive the entities it
    // worked on. The wires were made by this fixture, which deletes them before the base class
    // tears down the rest.
    m_manager.reset();
    for (int32_t wire : m_wires) m_lx.EntityDelete(wire);
    PurityDecisionsTest::TearDown();
  }
  // The seed line is occurrence 0 and the second line occurrence 1, whatever the shift. A shift of
  // 5 in y carries the first line onto the second, while a shift of 4 leaves the start at (0, 4,
  // 0), 1 short of the vertex it should meet.
  UserDefinedPattern* Repeat(double shift) {
    std::vector<Object*> seed = {Ref(m_lines[0])};
    UserDefinedPattern* pattern = UserDefinedPattern::Create(m_session, seed);
    EXPECT_NE(pattern, nullptr);
    Xform step;
    step.t[1] = shift;
    std::vector<Object*> next = {Ref(m_lines[1])};
    EXPECT_TRUE(pattern != nullptr && pattern->AddOccurrence(next, step));
    return pattern;
  }
  // The counterpart of StartDragging for a vertex: it selects, sets a drag of 1 along z, out of
  // the profile's plane, and then makes the manager.
  void Select(int32_t vertex) {
    ASSERT_TRUE(m_session->TestAddSelectedReference(Ref(vertex)));
    double from[3] = {0, 0, 0}, up[3] = {0, 0, 1}, to[3] = {0, 0, 1};
    ASSERT_EQ(m_session->OperationSetDragLinear(from, up, to), 0);
    MakeManager();
    Purity().InitialiseSelectedEntities();
  }

  std::vector<int32_t> m_wires, m_lines, m_starts;
};

TEST_F(TwoLineProfileTest, TheRepeatedLineGivesThePatternOfItsStart) {
  UserDefinedPattern* pattern = Repeat(5);
  ASSERT_NE(pattern, nullptr);
  Select(m_starts[0]);
  int occurrence = -1;
  std::vector<int> vertices;
  EXPECT_TRUE(Purity().TestShouldAddVertexPattern(m_starts[0], nullptr, &occurrence, &vertices));
  EXPECT_EQ(occurrence, 0);
  // The vertex list holds one vertex per occurrence, the queried one included, so two occurrences
  // give the two starts. Null for the pattern lets the call find the user-defined pattern by
  // itself.
  EXPECT_EQ(vertices, std::vector<int>(m_starts.begin(), m_starts.end()));
  // The second line's start sits in the second occurrence.
  occurrence = -1;
  EXPECT_TRUE(Purity().TestShouldAddVertexPattern(m_starts[1], pattern, &occurrence, nullptr));
  EXPECT_EQ(occurrence, 1);
}

TEST_F(TwoLineProfileTest, APatternWhoseStepMissesTheVertexIsNoVertexPattern) {
  ASSERT_NE(Repeat(4), nullptr);
  Select(m_starts[0]);
  int occurrence = -1;
  EXPECT_FALSE(Purity().TestShouldAddVertexPattern(m_starts[0], nullptr, &occurrence, nullptr));
  EXPECT_EQ(occurrence, -1);
}

TEST_F(TwoLineProfileTest, OnlyTheGivenPatternIsTried) {
  UserDefinedPattern* repeat = Repeat(5);
  // Both patterns join the same two lines and differ only in their step. When the failing one is
  // passed in, the good one must not be used in its place; with null, the good one is found.
  UserDefinedPattern* missing = Repeat(4);
  ASSERT_NE(repeat, nullptr);
  ASSERT_NE(missing, nullptr);
  Select(m_starts[0]);
  EXPECT_FALSE(Purity().TestShouldAddVertexPattern(m_starts[0], missing, nullptr, nullptr))
      << "its step misses the second start";
  EXPECT_TRUE(Purity().TestShouldAddVertexPattern(m_starts[0], repeat, nullptr, nullptr));
  EXPECT_TRUE(Purity().TestShouldAddVertexPattern(m_starts[0], nullptr, nullptr, nullptr));
}

// The repeated line's two ends each give a pattern of vertices, one per occurrence, handed to
// the solver as pattern found data; an edge outside the profile and no pattern give none.
TEST_F(TwoLineProfileTest, EachEndOfTheRepeatedLineGivesAVertexPattern) {
  UserDefinedPattern* pattern = Repeat(5);
  ASSERT_NE(pattern, nullptr);
  Select(m_starts[0]);
  auto patternData = [&] {
    size_t count = 0;
    for (const ConfigureFoundData& datum : m_manager->GetFoundData().GetDataVector())
      if (datum.GetType() == ConfigureFoundDataTypePattern) ++count;
    return count;
  };
  std::vector<std::vector<int>> vertexPatterns;
  // The first call lacks a pattern and the second passes an edge of the block, which the pattern
  // does not repeat. Both must leave the list and the found data empty, so the counts checked
  // later come from the third call alone.
  m_manager->AddVertexPatterns(nullptr, {Ref(m_lines[0])}, 0, vertexPatterns);
  m_manager->AddVertexPatterns(pattern, {Ref(fx::Edges(m_body).front())}, 0, vertexPatterns);
  EXPECT_TRUE(vertexPatterns.empty());
  EXPECT_EQ(patternData(), 0u);

  m_manager->AddVertexPatterns(pattern, {Ref(m_lines[0])}, 0, vertexPatterns);
  std::vector<std::vector<int>> expected;
  std::vector<int32_t> first, second;
  m_lx.EdgeAskVertices(m_lines[0], first);
  m_lx.EdgeAskVertices(m_lines[1], second);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  for (size_t i = 0; i < 2; ++i) expected.push_back({first[i], second[i]});
  EXPECT_EQ(vertexPatterns, expected);
  EXPECT_EQ(patternData(), 2u);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
}

// The height lock of a profile edge: owners of the edge and of its vertices that are no defining
// end count; a tangent relation at a defining end does not.
TEST_F(TwoLineProfileTest, AProfileEdgeKeepsItsHeightWhileItAndItsOtherEndArePure) {
  // A vertex of the block is selected, not one of the profile, so that selection has no part in
  // the answers for the two lines.
  Select(fx::Vertices(m_body).front());
  std::vector<int32_t> vertices;
  m_lx.EdgeAskVertices(m_lines[0], vertices);
  ASSERT_EQ(vertices.size(), 2u);
  m_manager->TestSetDefiningEndsForProfileEdge(m_lines[0], {vertices[0]});
  // Belonging to the profile does not by itself prevent the lock; this is the state before any
  // rule is added.
  EXPECT_TRUE(Purity().TestShouldHeightLockProfileBcurve(m_lines[0]));
  AppliedRuleOn(vertices[0]);
  EXPECT_TRUE(Purity().TestShouldHeightLockProfileBcurve(m_lines[0])) << "a defining end";
  AppliedRuleOn(vertices[1]);
  EXPECT_FALSE(Purity().TestShouldHeightLockProfileBcurve(m_lines[0]));
  // The second line has no defining ends, so both its vertices count, but neither has a rule. It
  // stays lockable until the relation below owns the edge itself.
  m_manager->TestSetDefiningEndsForProfileEdge(m_lines[1], {});
  EXPECT_TRUE(Purity().TestShouldHeightLockProfileBcurve(m_lines[1]));
  Parallel(m_lines[1], m_lines[0]);
  EXPECT_FALSE(Purity().TestShouldHeightLockProfileBcurve(m_lines[1]));
}

}  // namespace
}  // namespace modeltest
