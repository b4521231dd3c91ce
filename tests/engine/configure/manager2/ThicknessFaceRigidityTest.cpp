// Thickness-face rigidity in the second configure: on the labelled box corner with a contour
// flange over its two uprights, the flanges reached through top-row thickness faces and the
// rigidity recorded for them, the decision by edit type with its rules and clusters; on the
// bent plate, a coincident group decided by the purity manager; and on the slotted bent plate,
// a wrap cut that passes its checks keeping its walls rigid to its connector.
#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include <map>
#include <set>
#include <vector>

#include "../../update/BoxCornerFlangeTest.h"
#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "WrapCutFixture.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "model/objects/WrapCut.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "xml/UnitAccess.h"

namespace modeltest {
namespace {

using Cluster = ConfigureRuleCluster;

// The helpers go through m_manager on each call and keep nothing themselves, so after a test calls
// MakeManager again they read whatever manager is then current.
class ThicknessFaceRigidityTest : public ManagerTwoTest {
 protected:
  // Returns a reference to the manager's own array, not a snapshot. To compare counts before and
  // after a step, store the size as a number first.
  const std::vector<ConfigureRule>& Rules() { return m_manager->GetRules().GetRuleVector(); }
  size_t Found() { return m_manager->GetFoundData().GetDataVector().size(); }
  const BehaviourGraph::ClusterList& Clusters() {
    return m_manager->GetBehaviourGraph()->GetDefinedRuleClusters();
  }
  // The rules of the internal type, and the clusters of the class.
  std::vector<ConfigureRule> RulesOf(RuleData::InternalRuleType type) {
    // The matching rules are copied, so a test can go on reading them while the manager adds to
    // its own array.
    std::vector<ConfigureRule> out;
    for (const ConfigureRule& rule : Rules())
      if (rule.GetInternalRuleType() == type) out.push_back(rule);
    return out;
  }
  // Null entries are skipped here but do count in Clusters().size(), so the two numbers need not
  // agree when summed over the classes.
  size_t ClustersOf(Cluster::ClusterBehaviourClass kind) {
    size_t count = 0;
    for (const auto& cluster : Clusters())
      if (cluster != nullptr && cluster->GetBehaviourClass() == kind) ++count;
    return count;
  }
  // A thickness-face set of the session, as the test interface reads it.
  std::set<int32_t> Faces(int (*read)(int32_t, std::vector<int32_t>&)) {
    // The reader's return code is not looked at: what it wrote to the vector is the answer.
    // Turning that into a set makes count() give 0 or 1, even if a face were listed twice.
    std::vector<int32_t> out;
    read(m_session->GetTag(), out);
    return std::set<int32_t>(out.begin(), out.end());
  }
  // Puts the plate into the solver by hand, as data found via a layer face, since a keep-rigid
  // rule to a plate is made just for a plate the solver knows. The ASSERT ends this helper but not
  // the calling test, which runs on after a failure.
  void PlateInSolver(int plate) {
    ConfigureFoundData data(ConfigureFoundDataTypePlate, plate, true, 0);
    data.GetPlateData().SetWasFoundViaLayerFace(true);
    m_manager->GetSolver()->AddPlate(plate, m_session, &data);
    ASSERT_TRUE(m_manager->GetSolver()->IsPlateInSolver(plate));
  }
};

// Sets up the box corner with one contour flange across both uprights, so the top faces of either
// upright lead to the same flange and share its recorded decision.
class BoxCornerFlangeRigidity : public ThicknessFaceRigidityTest {
 protected:
  // The flange is made after the body is held and before MakeManager, so the manager is created
  // with the flange already in the session. A failed ASSERT in SetUp keeps the test body from
  // running with a null flange.
  void SetUp() override {
    ThicknessFaceRigidityTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    Hold(m_box.body, kwmtest::BoxCornerVolume());
    m_flange = MakeBoxCornerFlange(m_session, m_box);
    ASSERT_NE(m_flange, nullptr);
    MakeManager();
  }
  kwmtest::LabelledBoxCorner m_box;
  ContourFlange* m_flange = nullptr;
};

// Calls the lookup directly, with the flange set and the rigidity as outputs. The test clears the
// set between calls, so what it holds afterwards comes from the latest call alone.
TEST_F(BoxCornerFlangeRigidity, TopRowFacesReachTheirFlangeAndItsRecordedRigidity) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  std::vector<int> faces{f.aTop};
  std::set<ContourFlange*> flanges;
  // The first call has to leave this 0 in place, because the map of recorded decisions has no
  // entry for the flange yet.
  ThicknessFacesRigidity rigidity = static_cast<ThicknessFacesRigidity>(0);
  m_manager->TestDetermineContourFlangesForTopRowThicknessRigidityDecision(faces, flanges,
                                                                          rigidity);
  EXPECT_EQ(flanges, std::set<ContourFlange*>{m_flange});
  EXPECT_EQ(rigidity, 0) << "nothing recorded yet";

  // Writes the record by hand in place of an earlier decision. The map is keyed by flange, not by
  // face, so the record must also be found from the top face of the other upright, bTop.
  m_manager->TestGetCFTopRowThicnessFacesRigidToPlatesMap()[m_flange] = ThicknessFacesNotRigid;
  faces = {f.bTop};
  flanges.clear();
  m_manager->TestDetermineContourFlangesForTopRowThicknessRigidityDecision(faces, flanges,
                                                                          rigidity);
  EXPECT_EQ(flanges.size(), 1u);
  EXPECT_EQ(rigidity, ThicknessFacesNotRigid);

  // A face that tops no column reaches nothing and leaves the rigidity.
  faces = {f.baseTop};
  flanges.clear();
  // Deliberately the opposite of the ThicknessFacesNotRigid still recorded for the flange. If
  // either call below read that record although it has no top-row face to go by, the value would
  // change and the check would fail.
  rigidity = ThicknessFacesRigid;
  m_manager->TestDetermineContourFlangesForTopRowThicknessRigidityDecision(faces, flanges,
                                                                          rigidity);
  EXPECT_TRUE(flanges.empty());
  EXPECT_EQ(rigidity, ThicknessFacesRigid);

  // A column without top-row faces answers true and leaves the caller's rigidity.
  EXPECT_TRUE(m_manager->DetermineContourFlangeColumnThicknessFacesRigidity(m_flange, 5, m_box.a,
                                                                           &rigidity));
  EXPECT_EQ(rigidity, ThicknessFacesRigid);
}

// Runs the same face and plate through ProcessThicknessFacesRigidity once per row and checks the
// places a decision shows: the flange's record, the manager's and the session's face sets, the
// found data, and the rules with their clusters.
TEST_F(BoxCornerFlangeRigidity, TheFlangesEditTypeDecidesTheTopRowFaces) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  ASSERT_TRUE(m_session->FaceIsThicknessFace(f.aTop));
  // The last two rows share an edit type and differ in the rule behaviour option alone. For the
  // third row the flange is recorded as ThicknessFacesNotRigid, yet the face is in neither the
  // rigid nor the non-rigid set, and one rule stands for it instead.
  const struct {
    ZEM::ContourFlangeEditType type;
    bool behaviour;
    ThicknessFacesRigidity expected;
  } cases[] = {
      {ZEM::ContourFlangeEditType1, false, ThicknessFacesRigid},
      {ZEM::ContourFlangeEditType3, false, ThicknessFacesNotRigid},
      {ZEM::ContourFlangeEditType3, true, ThicknessFacesRigidityDeferred},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.behaviour);
    m_session->GetConfigureOptions()->SetRuleBehaviour(
        ZEM::ConfigureRuleBehaviourTypeThicknessFaceRigidity, c.behaviour);
    // These sets belong to the session and so are not renewed with the manager. Without clearing
    // them, aTop, put in the rigid set by the first row, could still be counted there in the
    // second.
    Interaction::ClearThicknessFaceSets(m_session);
    MakeManager();
    PlateInSolver(m_box.a);
    // Set after MakeManager because the edit types are held by the manager, and before the faces
    // are processed because the decision reads them.
    m_manager->GetContourFlangeEditTypes()[m_flange] = c.type;

    EXPECT_TRUE(m_manager->ProcessThicknessFacesRigidity({f.aTop}, m_box.a));
    // at() throws when the flange has no record, where operator[] would insert a default value and
    // hide that no decision was stored.
    EXPECT_EQ(m_manager->TestGetCFTopRowThicnessFacesRigidToPlatesMap().at(m_flange),
              c.expected == ThicknessFacesRigid ? ThicknessFacesRigid : ThicknessFacesNotRigid)
        << "the flange keeps the decision before the deferral";
    const bool rigid = c.expected == ThicknessFacesRigid;
    // The manager keeps its own set of rigid faces beside the session's. Both must agree: 1 in
    // each for the first row, 0 in each for the other two.
    EXPECT_EQ(m_manager->TestGetRigidThicknessFaces().count(f.aTop), rigid ? 1u : 0u);
    EXPECT_EQ(Faces(&UnitAccess::GetRigidThicknessFaces).count(f.aTop), rigid ? 1u : 0u);
    EXPECT_EQ(Faces(&UnitAccess::GetNonRigidThicknessFaces).count(f.aTop),
              c.expected == ThicknessFacesNotRigid ? 1u : 0u);
    // Counts the rigid-face data of the whole found data, not just those of aTop, so a rigid
    // decision that added a second datum would fail here too.
    size_t rigidData = 0;
    for (const ConfigureFoundData& datum : m_manager->GetFoundData().GetDataVector())
      if (datum.GetType() == ConfigureFoundDataTypeRigidThicknessFace) ++rigidData;
    EXPECT_EQ(rigidData, rigid ? 1u : 0u);

    // Deferred: one keep-rigid-to-plate rule over the face, in its own cluster.
    const std::vector<ConfigureRule> toPlate =
        RulesOf(RuleData::InternalRuleTypeThicknessFacesRigidToPlate);
    const bool deferred = c.expected == ThicknessFacesRigidityDeferred;
    // Fatal on purpose, since toPlate[0] is read below and would be out of range on an empty
    // vector.
    ASSERT_EQ(toPlate.size(), deferred ? 1u : 0u);
    EXPECT_EQ(ClustersOf(Cluster::RuleBehaviourClassObjectBehaviour_SMThicknessFaceRigidity),
              deferred ? 1u : 0u);
    if (deferred) {
      EXPECT_EQ(toPlate[0].GetType(), ZEM::RuleTypeKeepRigid);
      ASSERT_EQ(toPlate[0].GetRefDefPairs().size(), 1u);
      // An entry of GetRefDefPairs is itself a pair of RefDefPairs, so first.first is the entity
      // tag of its first side, here the face.
      EXPECT_EQ(toPlate[0].GetRefDefPairs()[0].first.first, f.aTop);
    }
  }
}

// A deferred top-row face's keep-rigid-to-plate rule taken up by the solver's configure: the face
// is recorded as rigid if possible to its plate.
TEST_F(BoxCornerFlangeRigidity, ATakenUpRuleToThePlateIsRecordedAfterTheConfigure) {
  // The same settings as the third row of the table test: with edit type 3 the decision is
  // deferred only when this behaviour is on, and without the deferral there would be no rule to
  // take up.
  m_session->GetConfigureOptions()->SetRuleBehaviour(
      ZEM::ConfigureRuleBehaviourTypeThicknessFaceRigidity, true);
  MakeManager();
  PlateInSolver(m_box.a);
  m_manager->GetContourFlangeEditTypes()[m_flange] = ZEM::ContourFlangeEditType3;
  ASSERT_TRUE(m_manager->ProcessThicknessFacesRigidity({m_box.f.aTop}, m_box.a));
  const std::vector<ConfigureRule> toPlate =
      RulesOf(RuleData::InternalRuleTypeThicknessFacesRigidToPlate);
  ASSERT_EQ(toPlate.size(), 1u);
  Solver* solver = m_manager->GetSolver();
  solver->SetKSVConfigureStatusIsAvailable(false);
  // The rule's status is set by hand because the test runs no solve. Status 0 counts as not taken
  // up, so the first recording must leave the map empty; status 4, set further down, counts as
  // taken up.
  solver->SetConfigureRuleStatus(toPlate[0], 0);
  std::map<int32_t, bool> recorded;
  m_manager->RecordThicknessFaceRigidity();
  UnitAccess::GetRigidIfPossibleThicknessFaces(m_session->GetTag(), recorded);
  EXPECT_TRUE(recorded.empty()) << "not taken up";
  solver->SetConfigureRuleStatus(toPlate[0], 4);
  m_manager->RecordThicknessFaceRigidity();
  UnitAccess::GetRigidIfPossibleThicknessFaces(m_session->GetTag(), recorded);
  // The key is the face and the value tells whether the rule was solved: taken up without a solve
  // gives {aTop, false}.
  EXPECT_EQ(recorded, (std::map<int32_t, bool>{{m_box.f.aTop, false}}));
  // Emptied so that the check after the next read speaks of the wrap cut faces alone: a plate's
  // face must not turn up among them.
  recorded.clear();
  UnitAccess::GetRigidIfPossibleWrapCutFaces(m_session->GetTag(), recorded);
  EXPECT_TRUE(recorded.empty());
}

TEST_F(BoxCornerFlangeRigidity, APlateOutsideTheSolverGetsNoKeepRigidRule) {
  // Calls the cluster step directly and without PlateInSolver before it. The same face and plate
  // do get a rule in the deferred case above, so the plate's absence from the solver is what makes
  // the difference.
  m_manager->CreateThicknessFaceRigidityClusters({m_box.f.aTop}, m_box.a);
  EXPECT_TRUE(RulesOf(RuleData::InternalRuleTypeThicknessFacesRigidToPlate).empty());
  EXPECT_EQ(ClustersOf(Cluster::RuleBehaviourClassObjectBehaviour_SMThicknessFaceRigidity), 0u);
}

// Leaves open which way the group is decided and checks that it is decided exactly once, so the
// test does not depend on the purity outcome for this plate.
TEST_F(ThicknessFaceRigidityTest, ACoincidentGroupOffContourFlangesIsDecidedOnce) {
  kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Start(plate.body, kwmtest::BentPlateVolume());
  const int face = plate.f.end1;
  ASSERT_TRUE(m_session->FaceIsThicknessFace(face));
  const int owner = m_session->FaceGetPlate(face);
  ASSERT_NE(owner, 0);
  m_manager->AddCoincidentThicknessFaces(face, owner);
  const std::set<int32_t> rigid = Faces(&UnitAccess::GetRigidThicknessFaces);
  const std::set<int32_t> loose = Faces(&UnitAccess::GetNonRigidThicknessFaces);
  // The sum covers both failures: 0 would mean the face was left undecided, 2 that it landed in
  // both sets.
  EXPECT_EQ(rigid.count(face) + loose.count(face), 1u) << "decided one way";
  const size_t found = Found();
  m_manager->AddCoincidentThicknessFaces(face, owner);
  EXPECT_EQ(Found(), found) << "a group is taken once";
}

// Builds a wrap cut over four walls, two on the flat plate and two on the upright, with the
// connector between the plates as its joint.
class WrapCutRigidity : public ThicknessFaceRigidityTest {
 protected:
  // The connector settings come before the wrap cut is created from its wall references, and the
  // manager is made last, so it starts with the finished wrap cut in the session.
  void SetUp() override {
    ThicknessFaceRigidityTest::SetUp();
    m_plate = kwmtest::LabelWrapCutPlate(0.2);
    m_session->BodySeen(ZEMBody(m_plate.body));
    m_session->TestSetConnectorAxisType(ZEM::ConnectorAxisTypeInsidePlusOffset);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_session->ConnectorSetNeutralFactor(m_plate.joint, 0.5, result);
    // Checked here because the same variable is handed to WrapCut::Create below, where its value
    // is printed if the creation fails.
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    Start(m_plate.body, kwmtest::Volume(m_plate.body));
    const kwmtest::WrapCutFaces& f = m_plate.f;
    m_walls = {f.flatWall[0], f.flatWall[1], f.uprightWall[0], f.uprightWall[1]};
    std::vector<Reference*> references;
    for (int wall : m_walls) references.push_back(Ref(wall));
    m_wrapCut = WrapCut::Create(m_session, references, &result);
    ASSERT_NE(m_wrapCut, nullptr) << result;
    MakeManager();
  }
  kwmtest::LabelledWrapCut m_plate;
  std::vector<int> m_walls;
  WrapCut* m_wrapCut = nullptr;
};

TEST_F(WrapCutRigidity, AWrapCutPassingItsChecksKeepsItsWallsRigidToItsConnector) {
  ASSERT_TRUE(m_manager->ProcessWrapCut(m_wrapCut));
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
  // The one call on the wrap cut has to mark both plates and the connector as processed, though
  // the test never passes them in.
  EXPECT_EQ(m_manager->TestGetProcessedPlates().count(m_plate.flat), 1u);
  EXPECT_EQ(m_manager->TestGetProcessedPlates().count(m_plate.upright), 1u);
  EXPECT_EQ(m_manager->TestGetProcessedConnectors().count(m_plate.joint), 1u);
  size_t wrapCutData = 0;
  for (const ConfigureFoundData& datum : m_manager->GetFoundData().GetDataVector())
    if (datum.GetType() == ConfigureFoundDataTypeWrapCut) ++wrapCutData;
  EXPECT_EQ(wrapCutData, 1u);

  // One rule per wall, each in its own cluster; the wrap cut's own rule once.
  const std::vector<ConfigureRule> walls =
      RulesOf(RuleData::InternalRuleTypeThicknessFaceRigidToConnector);
  ASSERT_EQ(walls.size(), m_walls.size());
  std::set<int> held;
  for (const ConfigureRule& rule : walls) {
    EXPECT_EQ(rule.GetType(), ZEM::RuleTypeKeepRigid);
    EXPECT_EQ(rule.GetConnectorEntity(), m_plate.joint);
    EXPECT_EQ(rule.GetWrapCutEntity(), m_wrapCut->GetTag());
    held.insert(rule.GetRefDefPairs().at(0).first.first);
  }
  // Together with the size check this proves one rule per wall: with four rules and four different
  // faces held, no wall can have two rules while another has none.
  EXPECT_EQ(held, std::set<int>(m_walls.begin(), m_walls.end()));
  EXPECT_EQ(ClustersOf(Cluster::ClusterBehaviourClassObjectBehaviour_WrapCutFaceRigidity),
            m_walls.size());
  const std::vector<ConfigureRule> own = RulesOf(RuleData::InternalRuleTypeWrapCutRigidToConnector);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_FALSE(own[0].IsExternallyVisible());
  EXPECT_EQ(ClustersOf(Cluster::ClusterBehaviourClassObjectBehaviour_WrapCutConnectorRigidity), 1u);

  // Met again, directly or through the wrap cut: nothing more.
  const size_t rules = Rules().size();
  // Both sizes are stored as numbers before the repeat, since Rules() and Clusters() return
  // references that would show later additions on both sides of the comparison.
  const size_t clusters = Clusters().size();
  EXPECT_TRUE(m_manager->ProcessWrapCut(m_wrapCut));
  m_manager->CreateWrapCutRigidityClusters(m_walls);
  EXPECT_EQ(Rules().size(), rules);
  EXPECT_EQ(Clusters().size(), clusters);
}

// After the solver's configure each wall whose rigid-to-connector rule the solver took up is
// recorded as rigid if possible, with whether the rule was solved; the other walls are not, and
// no thickness face of a plate is.
TEST_F(WrapCutRigidity, TheWallsWhoseRulesWereTakenUpAreRecordedAfterTheConfigure) {
  ASSERT_TRUE(m_manager->ProcessWrapCut(m_wrapCut));
  const std::vector<ConfigureRule> walls =
      RulesOf(RuleData::InternalRuleTypeThicknessFaceRigidToConnector);
  ASSERT_EQ(walls.size(), m_walls.size());
  Solver* solver = m_manager->GetSolver();
  solver->SetKSVConfigureStatusIsAvailable(false);
  std::map<int32_t, bool> expected;
  for (size_t i = 0; i < walls.size(); ++i) {
    // Takes up every second rule: with four walls, rules 0 and 2 get status 2 and are expected in
    // the map, while 1 and 3 get status 0 and must stay out.
    const bool takenUp = i % 2 == 0;
    solver->SetConfigureRuleStatus(walls[i], takenUp ? 2 : 0);
    if (takenUp) expected[walls[i].GetRefDefPairs().at(0).first.first] = false;
  }
  // Guards the test's own data: if two rules named the same face, the map would merge them and
  // hold fewer than two entries.
  ASSERT_EQ(expected.size(), 2u);
  m_manager->RecordThicknessFaceRigidity();
  std::map<int32_t, bool> recorded;
  UnitAccess::GetRigidIfPossibleWrapCutFaces(m_session->GetTag(), recorded);
  EXPECT_EQ(recorded, expected) << "taken up, not imposed: no solve ran";
  recorded.clear();
  UnitAccess::GetRigidIfPossibleThicknessFaces(m_session->GetTag(), recorded);
  EXPECT_TRUE(recorded.empty());
}

TEST_F(WrapCutRigidity, ARelationBetweenItsWallsLeadsToTheWrapCut) {
  // A reference to the wrap cut's own list, not a copy, so the relations below are made on the
  // very references the wrap cut holds.
  const std::vector<Reference*>& walls = m_wrapCut->GetCutFaceRefs();
  ASSERT_GE(walls.size(), 2u);
  Relation* parallel =
      Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, walls[0], walls[1]);
  Relation* distance =
      Relation::CreateBinary(m_session, ZEM::RelationTypeDistance, walls[0], walls[1]);
  ASSERT_NE(parallel, nullptr);
  ASSERT_NE(distance, nullptr);
  Instance* kept = nullptr;
  EXPECT_TRUE(parallel->KeepsReferenceSense(kept));
  EXPECT_EQ(kept, nullptr) << "the wrap cut is read through the relation's own lookup";
  // Both relations join the same two walls, so the different answers come from the relation type:
  // parallel keeps the reference sense, distance does not.
  EXPECT_FALSE(distance->KeepsReferenceSense(kept));
  WrapCut* found = nullptr;
  ASSERT_TRUE(parallel->IsWrapCutRelation(found));
  EXPECT_EQ(found, m_wrapCut);
  // Removed before the manager is made again, which leaves the parallel relation as the one by
  // which the wall can lead to the wrap cut.
  distance->Destroy();
  MakeManager();

  EXPECT_TRUE(m_manager->TestAddConnectedRelationData(walls[0]->GetRefDefPair()));
  EXPECT_EQ(m_manager->TestGetProcessedObjects().count(m_wrapCut), 1u);
  // The rule shows that the wrap cut was really processed when reached through the relation, not
  // merely noted among the processed objects.
  EXPECT_EQ(RulesOf(RuleData::InternalRuleTypeWrapCutRigidToConnector).size(), 1u);
}

}  // namespace
}  // namespace modeltest
