// Configure rules on the faces and edges of real bodies entering a real solver: each rule type
// becomes its rule node (or a construction that stands for it), rules are updated, shared
// through a proxy and added as a whole array that the solver autodefines and then solves.
#include <cmath>
#include <string>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "SolverBlockTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleArray.h"
#include "configure/base/TippingPointData.h"
#include "model/base/Reference.h"
#include "model/objects/WrapCut.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "solver/core/SolverRelation.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/GCylinder.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/RuleNode.h"
#include "solver/dimsys/Set.h"

namespace {

using namespace solvertest;

class SolverRuleTest : public SolverOnBlockTest {
 protected:
  static RefDefPair On(LX_TAG_t entity) { return RefDefPair(entity, nullptr); }
  RefDefPair Face(const Vec& direction) { return On(FaceFacing(m_block, direction)); }
  static RuleData Data(ZEM::RuleType type, const std::vector<RefDefPair>& references,
                       const Vec& direction = Vec()) {
    return RuleData(type, references, direction, RuleData::CSysRuleTypeNone,
                    RuleData::PatternRuleTypeNone, nullptr);
  }
  RuleNode* Add(const RuleData& data, double order = 0.0,
                Solver::RuleUpdateBehaviour behaviour = Solver::RuleUpdateBehaviourNone) {
    return m_solver->AddOrUpdateRule(data, order, behaviour);
  }
  // The single entry of a rule's node.
  static const std::vector<GNode*>& Entry(RuleNode* node) { return node->GetGNodeArrays().at(0); }
  static DimSysRuleType TypeOf(RuleNode* node) { return node->GetTypeArray().at(0); }
  // A do-not-move rule on the bottom through the array route, which autodefines every rule.
  bool HoldBottom() {
    ConfigureRuleArray rules;
    int position = -1;
    return rules.AddRule(ConfigureRule(Face(kBottom), ZEM::RuleTypeDoNotMove, Vec(), 0,
                                       RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone),
                         position) &&
           m_solver->AddRules(rules, Solver::RuleUpdateBehaviourNone);
  }
  Geometry* NodeOf(const Vec& direction) { return m_solver->FindGeometry(Face(direction), true); }
  Relation* Height(double value) {
    std::vector<Reference*> references;
    for (const Vec& direction : {kTop, kBottom}) {
      ZEM::ResultType result = ZEM::ResultTypeSuccess;
      references.push_back(
          Reference::Create(m_session, FaceFacing(m_block, direction), nullptr, &result, nullptr));
    }
    auto* relation = new Relation(m_session, ZEM::RelationTypeDistance, references);
    relation->RegisterWithInteraction();
    relation->SetValue(value);
    m_solver->SetRelationEvaluated(relation, &value);
    return relation;
  }
};

TEST_F(SolverRuleTest, RuleTypesConvertToTheSolversKinds) {
  struct Case {
    ZEM::RuleType type;
    bool known;
    DimSysRuleType kind;
  } cases[] = {
      {ZEM::RuleTypeDoNotMove, true, DimSysRuleTypeDoNotMove},
      {ZEM::RuleTypeDoNotRotate, true, DimSysRuleTypeDoNotRotate},
      {ZEM::RuleTypeRelativeAngle, true, DimSysRuleTypeRelativeAngle},
      {ZEM::RuleTypeTranslateInDir, true, DimSysRuleTypeTranslate},
      {ZEM::RuleTypeMinimiseTranslation, true, DimSysRuleTypeMinimiseTranslation},
      {ZEM::RuleTypeKeepRadius, true, DimSysRuleTypeKeepRadius},
      {ZEM::RuleTypeKeepMinorRadius, true, DimSysRuleTypeKeepMinorRadius},
      {ZEM::RuleTypeKeepHalfAngle, true, DimSysRuleTypeKeepHalfAngle},
      {ZEM::RuleTypeTreatAsBlend, false, DimSysRuleTypeDoNotMove},
      {ZEM::RuleTypeKeepCoincident, true, DimSysRuleTypeKeepCoincident},
      {ZEM::RuleTypeKeepParallel, true, DimSysRuleTypeKeepParallel},
      {ZEM::RuleTypeKeepPlanarAngle, true, DimSysRuleTypeKeepPlanarAngle},
      {ZEM::RuleTypeKeepDistance, true, DimSysRuleTypeKeepDistance},
      {ZEM::RuleTypeKeepRigid, true, DimSysRuleTypeKeepCoincident},
      {ZEM::RuleTypeKeepPerpendicular, true, DimSysRuleTypeKeepParallel},
      {ZEM::RuleTypeKeepPatternSpacing, true, DimSysRuleTypeKeepPatternValue},
      {ZEM::RuleTypeDoNotSlide, true, DimSysRuleTypeKeepCoincident},
      {static_cast<ZEM::RuleType>(17), false, DimSysRuleTypeDoNotMove},
  };
  for (const Case& c : cases) {
    DimSysRuleType kind = DimSysRuleTypeComposite;
    EXPECT_EQ(SolverRule::ConvertRuleType(c.type, kind), c.known) << c.type;
    EXPECT_EQ(kind, c.kind) << c.type;
  }
  // Without a solver kind the rule is not built and the solver keeps nothing of it.
  EXPECT_EQ(Add(Data(ZEM::RuleTypeTreatAsBlend, {Face(kTop)})), nullptr);
  EXPECT_TRUE(m_solver->TestGetSolverRules().empty());
}

TEST_F(SolverRuleTest, AnArrayOfRulesIsAutodefinedAndHoldsTheBodyWhileAHeightIsDriven) {
  const double volume = kwmtest::Volume(m_block);
  ConfigureRuleArray rules;
  int position = -1;
  // A rule the solver holds already is skipped but keeps its place in the order.
  ConfigureRule first(Face(kRight), ZEM::RuleTypeDoNotRotate, Vec(), 0, RuleData::CSysRuleTypeNone,
                      RuleData::PatternRuleTypeNone);
  ASSERT_NE(Add(first, 7.0), nullptr);
  ASSERT_TRUE(rules.AddRule(first, position));
  ConfigureRule still(Face(kBottom), ZEM::RuleTypeDoNotMove, Vec(), 0, RuleData::CSysRuleTypeNone,
                      RuleData::PatternRuleTypeNone);
  ASSERT_TRUE(rules.AddRule(still, position));
  ConfigureRule upright(Face(kTop), ZEM::RuleTypeDoNotRotate, Vec(), 0,
                        RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  ASSERT_TRUE(rules.AddRule(upright, position));
  EXPECT_EQ(m_solver->GetConfigureRuleStatus(still), 0);

  ASSERT_TRUE(m_solver->AddRules(rules, Solver::RuleUpdateBehaviourNone));
  EXPECT_EQ(m_solver->GetConfigureRuleStatus(first), 2) << "skipped";
  EXPECT_EQ(m_solver->FindRuleNode(first)->GetOrder(), 7.0);
  for (int i : {1, 2}) {
    const ConfigureRule& rule = rules.GetRuleVector()[i];
    EXPECT_EQ(m_solver->GetConfigureRuleStatus(rule), 4) << i;
    RuleNode* node = m_solver->FindRuleNode(rule);
    ASSERT_NE(node, nullptr) << i;
    EXPECT_EQ(node->GetOrder(), static_cast<double>(i));
    EXPECT_TRUE(node->DoesQSMNodeExist());
  }
  EXPECT_EQ(Entry(m_solver->FindRuleNode(still)), (std::vector<GNode*>{NodeOf(kBottom)}));
  EXPECT_EQ(Sys()->ListRuleNodes(nullptr), 3);

  // A driven height moves the top; the rule keeps the bottom where it is.
  Relation* height = Height(55);
  ASSERT_TRUE(m_solver->AddRelation(height, false, nullptr, nullptr));
  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);
  double m[4][4] = {};
  double v1 = 0.0;
  double v2 = 0.0;
  ASSERT_NE(Sys()->GetTransform(NodeOf(kTop), m, v1, v2), 0);
  EXPECT_NEAR(m[2][3], 15.0, 1e-9);
  EXPECT_EQ(Sys()->GetTransform(NodeOf(kBottom), m, v1, v2), 0) << "held by its rule";
  kwmtest::ChangeCall call;
  call.Add(NodeOf(kTop)->GetEntityTag(), kwmtest::Transform(kwmtest::Translation(0, 0, 15)));
  ASSERT_EQ(call.Run(), 0);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), volume * 55 / 40, 1e-6);

  ZEM::SolveStatus status = ZEM::SolveStatusNone;
  EXPECT_TRUE(m_solver->FindSolverRule(still)->ComputeSolveStatus(status));
  EXPECT_EQ(status, 0) << "imposed and solved";

  // The persistent form of a rule finds the same solver rule; an unknown one answers false.
  std::vector<Reference*> references;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  references.push_back(
      Reference::Create(m_session, FaceFacing(m_block, kBottom), nullptr, &result, nullptr));
  Rule* persistent = Rule::TestCreate(m_session, references, ZEM::RuleTypeDoNotMove,
                                      ZEM::RuleStateApply, Vec(), false, false, result);
  status = ZEM::SolveStatusNone;
  EXPECT_TRUE(m_solver->ComputeSolveStatus(persistent, status));
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(m_solver->ComputeSolveStatus(static_cast<Rule*>(nullptr), status));
  EXPECT_EQ(status, 1);
}

TEST_F(SolverRuleTest, UpdatesKeepRebuildOrReorderTheRuleNode) {
  const RuleData data = Data(ZEM::RuleTypeDoNotMove, {Face(kTop)});
  RuleNode* node = Add(data, 3.0);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(m_solver->FindSolverRule(data)->GetConfigureRuleStatus(), 2);
  EXPECT_EQ(Add(data, 9.0, Solver::RuleUpdateBehaviourNone), node);
  EXPECT_EQ(node->GetOrder(), 3.0);
  EXPECT_EQ(Add(data, 5.0, Solver::RuleUpdateBehaviourUpdateOrder), node);
  EXPECT_EQ(node->GetOrder(), 5.0);
  RuleNode* rebuilt = Add(data, 6.0, Solver::RuleUpdateBehaviourRebuild);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt, node);
  EXPECT_FALSE(node->DoesQSMNodeExist()) << "the old node left the dimension system";
  EXPECT_EQ(rebuilt->GetOrder(), 6.0);
  EXPECT_EQ(Sys()->ListRuleNodes(nullptr), 1);

  // Removed, the rule stays known without a node until a rebuild makes one again.
  m_solver->RemoveRule(data);
  EXPECT_EQ(m_solver->FindRuleNode(data), nullptr);
  EXPECT_EQ(Sys()->ListRuleNodes(nullptr), 0);
  ZEM::SolveStatus status = ZEM::SolveStatusNone;
  EXPECT_FALSE(m_solver->FindSolverRule(data)->ComputeSolveStatus(status));
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Add(data, 1.0, Solver::RuleUpdateBehaviourRebuild), nullptr)
      << "an update needs a node to rebuild";

  // With the second configure algorithm a node the solver has not configured is not asked.
  const RuleData side = Data(ZEM::RuleTypeDoNotRotate, {Face(kRight)});
  ASSERT_NE(Add(side), nullptr);
  m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  status = ZEM::SolveStatusNone;
  EXPECT_FALSE(m_solver->FindSolverRule(side)->ComputeSolveStatus(status));
  EXPECT_EQ(status, 1);
}

TEST_F(SolverRuleTest, AnEquivalentRuleSharesItsProxysNode) {
  ConfigureRule proxy(Face(kTop), ZEM::RuleTypeDoNotMove, Vec(), 0, RuleData::CSysRuleTypeNone,
                      RuleData::PatternRuleTypeNone);
  ConfigureRule rule(Face(kBottom), ZEM::RuleTypeDoNotMove, Vec(), 0, RuleData::CSysRuleTypeNone,
                     RuleData::PatternRuleTypeNone);
  RuleNode* node = m_solver->AddOrUpdateRule(rule, Solver::RuleUpdateBehaviourNone, 2.0, &proxy);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(m_solver->FindSolverRule(rule), m_solver->FindSolverRule(proxy));
  EXPECT_EQ(Entry(node), (std::vector<GNode*>{NodeOf(kTop)}));
  m_solver->SetConfigureRuleStatus(proxy, 3);
  EXPECT_EQ(m_solver->GetConfigureRuleStatus(rule), 3);
  // Held now, the rule is not added again unless rebuilt.
  EXPECT_EQ(m_solver->AddOrUpdateRule(rule, Solver::RuleUpdateBehaviourNone, 2.0, nullptr), nullptr);
  EXPECT_NE(m_solver->AddOrUpdateRule(rule, Solver::RuleUpdateBehaviourRebuild, 2.0, nullptr),
            nullptr);
  EXPECT_EQ(m_solver->TestGetSolverRules().size(), 2u) << "one solver rule under two keys";
}

TEST_F(SolverRuleTest, ConstructionsStandInForRigidPerpendicularAndTranslatedGeometry) {
  // Keep rigid: the side stays coincident with its copy held in the top's new rigid set. The
  // set's group takes the behaviour of the top's reference: without one there is no rule.
  const RuleData keepRigid = Data(ZEM::RuleTypeKeepRigid, {Face(kTop), Face(kRight)});
  EXPECT_EQ(Add(keepRigid), nullptr);
  EXPECT_EQ(m_solver->FindSolverRule(keepRigid), nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_NE(Reference::Create(m_session, Face(kTop).first, nullptr, &result, nullptr), nullptr);
  RuleNode* rigid = Add(keepRigid);
  ASSERT_NE(rigid, nullptr);
  EXPECT_EQ(TypeOf(rigid), DimSysRuleTypeKeepCoincident);
  ASSERT_EQ(Entry(rigid).size(), 2u);
  auto* copy = static_cast<GeometryBase*>(Entry(rigid)[0]);
  EXPECT_EQ(Entry(rigid)[1], NodeOf(kRight));
  ASSERT_NE(copy->GetSet(), nullptr);
  EXPECT_EQ(copy->GetSet(), NodeOf(kTop)->GetSet());

  // Keep perpendicular: the top stays parallel to a line held perpendicular to the bottom.
  RuleNode* square = Add(Data(ZEM::RuleTypeKeepPerpendicular, {Face(kRight), Face(kBottom)}));
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(TypeOf(square), DimSysRuleTypeKeepParallel);
  ASSERT_EQ(Entry(square).size(), 2u);
  EXPECT_EQ(Entry(square)[0], NodeOf(kRight));
  auto* line = dynamic_cast<GLine*>(Entry(square)[1]);
  ASSERT_NE(line, nullptr);
  Dir along;
  ASSERT_TRUE(line->GetDirection(along, false));
  EXPECT_NEAR(std::fabs(along.x), 1.0, 1e-12) << "along the face's normal";

  // Translate: a face in a rigid set keeps itself along its normal and moves the set across.
  Set* set = NodeOf(kTop)->GetSet();
  RuleNode* lift = Add(Data(ZEM::RuleTypeTranslateInDir, {Face(kTop)}, Vec(0, 0, 1)));
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(Entry(lift), (std::vector<GNode*>{NodeOf(kTop)}));
  EXPECT_EQ(lift->GetTranslateDirOrAxisArray().at(0), Vec(0, 0, 1));
  RuleNode* slide = Add(Data(ZEM::RuleTypeTranslateInDir, {Face(kTop)}, Vec(1, 0, 0)));
  ASSERT_NE(slide, nullptr);
  EXPECT_EQ(Entry(slide), (std::vector<GNode*>{set}));
  EXPECT_EQ(Sys()->ListRuleNodes(nullptr), 4);

  // Merged into another set, the set's rules are built again on the set that holds it now.
  Set* kept = Set::Create(Sys(), true);
  ASSERT_NE(kept, nullptr);
  m_solver->UnionSets(kept, set);
  RuleNode* moved =
      m_solver->FindRuleNode(Data(ZEM::RuleTypeTranslateInDir, {Face(kTop)}, Vec(1, 0, 0)));
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved, slide);
  EXPECT_EQ(Entry(moved), (std::vector<GNode*>{kept}));
  EXPECT_EQ(Sys()->ListRuleNodes(nullptr), 4);
}

TEST_F(SolverRuleTest, TwoLinesKeptCoincidentActThroughCylindersAroundThem) {
  // Two parallel edges of the block's top.
  std::vector<LX_TAG_t> lines;
  LXUtils lx;
  for (LX_TAG_t edge : fx::Edges(m_block)) {
    Vec p;
    Dir d;
    int32_t geometry = 0;
    if (lx.GetAnalyticData(edge, &geometry, nullptr, &p, &d, nullptr, nullptr, nullptr, nullptr,
                           nullptr) == 3001 &&
        std::fabs(d.x) > 0.5 && p.z > 39)
      lines.push_back(edge);
  }
  ASSERT_EQ(lines.size(), 2u);
  const RuleData data = Data(ZEM::RuleTypeKeepCoincident, {On(lines[0]), On(lines[1])});
  RuleNode* node = Add(data);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(m_solver->FindSolverRule(data)->GetRuleData().GetInternalRuleType(),
            RuleData::InternalRuleTypeSpecialGeometryPair);
  ASSERT_EQ(Entry(node).size(), 2u);
  for (GNode* entry : Entry(node)) {
    auto* cylinder = dynamic_cast<GCylinder*>(entry);
    ASSERT_NE(cylinder, nullptr);
    double radius = 0.0;
    EXPECT_TRUE(cylinder->GetRadius(radius));
    EXPECT_EQ(radius, 1.0);
  }
  // A plane and a line: a plane through the line stands in for it.
  const RuleData onPlane = Data(ZEM::RuleTypeKeepCoincident, {Face(kTop), On(lines[0])});
  RuleNode* planar = Add(onPlane);
  ASSERT_NE(planar, nullptr);
  ASSERT_EQ(Entry(planar).size(), 2u);
  EXPECT_EQ(Entry(planar)[0], NodeOf(kTop));
  EXPECT_NE(dynamic_cast<GPlane*>(Entry(planar)[1]), nullptr);
  EXPECT_TRUE(Entry(planar)[1]->DoesQSMNodeExist());
  // Two planes are left as they are.
  RuleNode* faces = Add(Data(ZEM::RuleTypeKeepCoincident, {Face(kTop), Face(kBottom)}));
  ASSERT_NE(faces, nullptr);
  EXPECT_EQ(Entry(faces), (std::vector<GNode*>{NodeOf(kTop), NodeOf(kBottom)}));
  EXPECT_EQ(m_solver->SolveSystem(nullptr), 1);
}

TEST_F(SolverRuleTest, ADoNotSlideRuleHoldsTheConesBaseCircleOnAFixedPlane) {
  const LX_TAG_t cone = fx::Cone(2, 2);
  m_bodies.push_back(cone);
  Session()->BodySeen(ZEMBody(cone));
  const LX_TAG_t face = fx::FaceOfClass(cone, 4003);
  ASSERT_NE(face, 0);
  const double volume = kwmtest::Volume(cone);
  RuleNode* node = Add(Data(ZEM::RuleTypeDoNotSlide, {On(face)}));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(TypeOf(node), DimSysRuleTypeKeepCoincident);
  ASSERT_EQ(Entry(node).size(), 2u);
  auto* plane = dynamic_cast<GPlane*>(Entry(node)[0]);
  auto* fixed = dynamic_cast<GPlane*>(Entry(node)[1]);
  ASSERT_TRUE(plane != nullptr && fixed != nullptr);
  EXPECT_FALSE(plane->IsFixed());
  EXPECT_TRUE(fixed->IsFixed());
  // Both through the centre of the circular base edge.
  Vec at;
  ASSERT_TRUE(fixed->GetLocation(at, false));
  double base = 0.0;
  LXUtils lx;
  for (LX_TAG_t edge : fx::Edges(cone)) {
    Vec centre;
    int32_t geometry = 0;
    if (lx.GetAnalyticData(edge, &geometry, nullptr, &centre, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr) == 3002)
      base = centre.z;
  }
  EXPECT_NEAR(at.z, base, 1e-9);
  EXPECT_EQ(m_solver->SolveSystem(nullptr), 1);
  EXPECT_TRUE(kwmtest::Valid(cone));
  EXPECT_NEAR(kwmtest::Volume(cone), volume, 1e-9);
}

}  // namespace

namespace {

using namespace solvertest;

// The fixed axis lines exist only for relationship-based ortho locking.
class SolverHardRuleTest : public SolverRuleTest {
 protected:
  void SetUp() override {
    SolverRuleTest::SetUp();
    m_session->GetConfigureOptions()->SetOrthoLockingMode(
        ZEM::OrthoLockingModeLocalXYZRelationshipBased);
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  }
};

TEST_F(SolverHardRuleTest, HardRulesFixTheirGeometryOrBondItToAnAxis) {
  // Do not move: the bottom is fixed; there is no rule node and no bond.
  RuleData still = Data(ZEM::RuleTypeDoNotMove, {Face(kBottom)});
  still.SetIsHardRule(true);
  EXPECT_EQ(m_solver->TestCreateHardRule(still, 0.0), nullptr);
  SolverRule* held = m_solver->FindSolverRule(still);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetRuleNode(), nullptr);
  EXPECT_EQ(held->GetConfigureRuleStatus(), 0);
  EXPECT_TRUE(NodeOf(kBottom)->IsFixed());
  // A reference without geometry fixes nothing and fails.
  RuleData nowhere = Data(ZEM::RuleTypeDoNotMove, {On(999999)});
  nowhere.SetIsHardRule(true);
  EXPECT_EQ(Add(nowhere), nullptr);
  EXPECT_EQ(m_solver->FindSolverRule(nowhere), nullptr);

  // Directed: a bond to the fixed axis line the direction follows, in either sense. The right
  // face's orientation rule runs along its normal, its angle rule along an axis in the face.
  struct Case {
    ZEM::RuleType type;
    Vec direction;
    int axis;  // -1: no bond, the rule fails
    DimSysDType kind;
  } cases[] = {
      {ZEM::RuleTypeDoNotRotate, Vec(-1, 0, 0), 0, DimSysDTypeParallel},
      {ZEM::RuleTypeRelativeAngle, Vec(0, 0, 1), 2, DimSysDTypePerpendicular},
      {ZEM::RuleTypeDoNotRotate, Vec(0.6, 0.8, 0), -1, DimSysDTypeParallel},
  };
  for (const Case& c : cases) {
    RuleData data = Data(c.type, {Face(kRight)}, c.direction);
    data.SetIsHardRule(true);
    Bond* bond = m_solver->TestCreateHardRule(data, 0.0);
    if (c.axis < 0) {
      EXPECT_EQ(bond, nullptr);
      EXPECT_EQ(m_solver->FindSolverRule(data), nullptr);
      continue;
    }
    ASSERT_NE(bond, nullptr) << c.type;
    EXPECT_TRUE(bond->DoesQSMNodeExist());
    DimSysDType kind = DimSysDTypeDistance;
    EXPECT_TRUE(bond->GetDType(kind));
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(bond->GetGeom(0), NodeOf(kRight));
    EXPECT_EQ(bond->GetGeom(1), m_solver->TestGetHardOrthoLockingConstruction().TestGetLine(c.axis));
  }
  // Other internal kinds build nothing and stand.
  RuleData other = Data(ZEM::RuleTypeDoNotMove, {Face(kTop)});
  other.SetIsHardRule(true);
  other.SetInternalRuleType(RuleData::InternalRuleTypeAxisLockingComposite);
  EXPECT_EQ(m_solver->TestCreateHardRule(other, 0.0), nullptr);
  EXPECT_NE(m_solver->FindSolverRule(other), nullptr);
  EXPECT_FALSE(NodeOf(kTop) != nullptr && NodeOf(kTop)->IsFixed());

  // The fixed bottom holds while a height is driven.
  const double volume = kwmtest::Volume(m_block);
  ASSERT_TRUE(m_solver->AddRelation(Height(52), false, nullptr, nullptr));
  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);
  double m[4][4] = {};
  double v1 = 0.0;
  double v2 = 0.0;
  EXPECT_EQ(Sys()->GetTransform(NodeOf(kBottom), m, v1, v2), 0);
  ASSERT_NE(Sys()->GetTransform(NodeOf(kTop), m, v1, v2), 0);
  EXPECT_NEAR(m[2][3], 12.0, 1e-9);
  kwmtest::ChangeCall call;
  call.Add(NodeOf(kTop)->GetEntityTag(), kwmtest::Transform(kwmtest::Translation(0, 0, 12)));
  ASSERT_EQ(call.Run(), 0);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), volume * 52 / 40, 1e-6);
}


// A drag that turns the right face about a vertical line and pushes it out. A face whose normal
// is held on the fixed x line, or that keeps the y line in it, keeps its normal on x and only
// moves out; keeping the z line in it, or free, it turns as dragged.
TEST_F(SolverHardRuleTest, OrthoLockedFaceKeepsItsNormalOnTheAxesWhenDraggedToTurn) {
  ASSERT_EQ(m_session->SetExactDragging(false), ZEM::ResultTypeSuccess);
  const double c = std::cos(0.1);
  const double s = std::sin(0.1);
  const double drag[4][4] = {{c, -s, 0, 100 - c * 100 + s * 30 + 5},
                             {s, c, 0, 30 - s * 100 - c * 30},
                             {0, 0, 1, 0},
                             {0, 0, 0, 1}};
  struct Case {
    const char* name;
    std::vector<std::pair<ZEM::RuleType, Vec>> rules;
    bool turns;
  } cases[] = {
      {"normal on x", {{ZEM::RuleTypeDoNotRotate, Vec(-1, 0, 0)}}, false},
      {"keeps y", {{ZEM::RuleTypeRelativeAngle, Vec(0, 1, 0)}}, false},
      {"keeps y and z",
       {{ZEM::RuleTypeRelativeAngle, Vec(0, 1, 0)}, {ZEM::RuleTypeRelativeAngle, Vec(0, 0, 1)}},
       false},
      {"keeps z", {{ZEM::RuleTypeRelativeAngle, Vec(0, 0, 1)}}, true},
      {"free", {}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    for (const auto& [type, direction] : k.rules) {
      RuleData data = Data(type, {Face(kRight)}, direction);
      data.SetIsHardRule(true);
      ASSERT_NE(m_solver->TestCreateHardRule(data, 0.0), nullptr);
    }
    if (k.rules.empty()) {
      ASSERT_TRUE(m_solver->GetOrMakeGeometry(Face(kRight), true, false)->AddToQSM());
    }
    GNode* face = NodeOf(kRight);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(m_solver->TestDragByTransform(face, drag, DimSysDragTransformationGeneral, nullptr),
              1);
    bool changed = false;
    double m[4][4] = {};
    ASSERT_TRUE(face->GetQSMChange(changed, m, nullptr, nullptr));
    ASSERT_TRUE(changed);
    // The solved normal is the first column of the change.
    if (k.turns) {
      EXPECT_NEAR(m[1][0], s, 1e-6);
      continue;
    }
    EXPECT_NEAR(m[0][0], 1.0, 1e-9);
    EXPECT_NEAR(m[1][0], 0.0, 1e-9);
    EXPECT_NEAR(m[2][0], 0.0, 1e-9);
    // How far the face's plane moved out along x.
    const double out = m[0][3] + m[0][1] * 30 + m[0][2] * 20 + (m[0][0] - 1) * 100;
    EXPECT_GT(out, 1.0) << "the push out is kept";
    const double volume = kwmtest::Volume(m_block);
    const double width = kwmtest::Volume(m_block) / (60 * 40);
    kwmtest::ChangeCall call;
    call.Add(static_cast<int>(FaceFacing(m_block, kRight)),
             kwmtest::Transform(kwmtest::Translation(out, 0, 0)));
    ASSERT_EQ(call.Run(), 0);
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), volume * (width + out) / width, 1e-6);
  }
}
}  // namespace

namespace {

using namespace solvertest;

// One arc of radius 2 about the origin in z = 0, from angle 0 to the given angle.
LX_TAG_t ArcWire(double angle) {
  LX_CIRCLE_sf_t circle{fx::Axes(fx::Vec(0, 0, 0)), 2.0};
  LX_TAG_t curve = 0;
  if (LX_CIRCLE_create(&circle, &curve) != 0) return 0;
  LX_INTERVAL_t interval{{0.0, angle}};
  LX_CURVE_make_wire_body_o_t options;
  LX_TAG_t body = 0;
  if (LX_CURVE_make_wire_body_2(1, &curve, &interval, &options, &body, nullptr, nullptr, nullptr) != 0)
    body = 0;
  LX_ENTITY_delete(1, &curve);
  return body;
}

// The profile route asks the geometry purposes of profile nodes, not built yet: outside a profile
// the construction is made and stays, and the rule fails.
TEST_F(SolverRuleTest, AKeptCurveHeightPutsItsMidPointOnTheArcsOwnSide) {
  struct Case {
    const char* name;
    double angle;
    Vec mid;
  } cases[] = {
      {"half circle", M_PI, Vec(0, 2, 0)},
      // Longer than a half circle: the mid-point is on the far side of the centre.
      {"three quarters", 1.5 * M_PI, Vec(-std::sqrt(2.0), std::sqrt(2.0), 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LX_TAG_t wire = ArcWire(c.angle);
    ASSERT_NE(wire, 0);
    m_bodies.push_back(wire);
    Session()->BodySeen(ZEMBody(wire));
    const std::vector<LX_TAG_t> edges = fx::Edges(wire);
    const std::vector<LX_TAG_t> ends = fx::Vertices(wire);
    ASSERT_EQ(edges.size(), 1u);
    ASSERT_EQ(ends.size(), 2u);
    // Without two end nodes nothing is added.
    const RuleData lone = ConfigureRule::CreateKeepCurveHeightRule(On(edges[0]), ends[0], 999999);
    std::vector<Node*> nodes;
    const int before = Sys()->ListGNodes(nullptr);
    EXPECT_EQ(m_solver->TestCreateHardRule(lone, 0.0), nullptr);
    EXPECT_EQ(Sys()->ListGNodes(nullptr), before);

    const RuleData data = ConfigureRule::CreateKeepCurveHeightRule(On(edges[0]), ends[0], ends[1]);
    EXPECT_EQ(m_solver->TestCreateHardRule(data, 0.0), nullptr);
    EXPECT_EQ(m_solver->FindSolverRule(data), nullptr);
    Sys()->ListGNodes(&nodes);
    int points = 0;
    for (Node* node : nodes) {
      auto* point = dynamic_cast<GPoint*>(node);
      Vec at;
      if (point == nullptr || !point->GetLocation(at, true)) continue;
      ++points;
      EXPECT_NEAR(Vec::Length(at - c.mid), 0.0, 1e-9);
    }
    EXPECT_EQ(points, 1) << "one mid-point";
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  }
}

}  // namespace

namespace {

using namespace solvertest;

class SolverTippingRuleTest : public SolverRuleTest {
 protected:
  // The block's vertex at the corner the three directions point to.
  LX_TAG_t Corner(const Vec& at) {
    LXUtils lx;
    for (LX_TAG_t vertex : fx::Vertices(m_block)) {
      Vec p;
      int32_t geometry = 0;
      lx.GetAnalyticData(vertex, &geometry, nullptr, &p, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
      if (Vec::Length(p - at) < 1e-9) return vertex;
    }
    return 0;
  }
  // A tipping point of the vertex on the supporting face, its construction the vertex's node.
  // The adjacent faces get their nodes first: an entity without one is held only by a rigid set.
  void Tip(LX_TAG_t vertex, const Vec& supporting, const std::vector<Vec>& adjacent) {
    std::vector<int> faces;
    for (const Vec& direction : adjacent) {
      faces.push_back(FaceFacing(m_block, direction));
      m_solver->GetOrMakeGeometry(On(faces.back()), true, false)->AddToQSM();
    }
    TippingPointData point(vertex, FaceFacing(m_block, supporting), faces, false, true, false);
    point.SetCreatedGeometry(m_solver->GetOrMakeGeometry(On(vertex), true, false));
    m_solver->GetTippingPointDataForVertex(vertex).push_back(point);
  }
};

TEST_F(SolverTippingRuleTest, AVertexAtWhichABlendMayTipIsHeldThroughItsNeighbours) {
  const double volume = kwmtest::Volume(m_block);
  const LX_TAG_t vertex = Corner(Vec(100, 60, 40));
  ASSERT_NE(vertex, 0);
  // Two points share one construction; the top supports, so only the sides are held.
  Tip(vertex, kTop, {kTop, kRight});
  Tip(vertex, kTop, {kBack, kRight});
  const ConfigureRule rule = ConfigureRule::CreateDNMEntityForVertexTippingRule(vertex);
  RuleNode* node = m_solver->AddOrUpdateRule(rule, 0.0, Solver::RuleUpdateBehaviourNone);
  ASSERT_NE(node, nullptr);
  const LX_TAG_t right = FaceFacing(m_block, kRight);
  const LX_TAG_t back = FaceFacing(m_block, kBack);
  std::vector<std::vector<GNode*>> expected = {
      {m_solver->FindGeometry(On(vertex), true)}};
  for (LX_TAG_t face : {std::min(right, back), std::max(right, back)})
    expected.push_back({m_solver->FindGeometry(On(face), true)});
  EXPECT_EQ(node->GetGNodeArrays(), expected);
  EXPECT_EQ(node->GetTypeArray(), std::vector<DimSysRuleType>(3, DimSysRuleTypeDoNotMove));
  // The held sides stay while a driven height lifts the top off the bottom.
  ASSERT_TRUE(HoldBottom());
  ASSERT_TRUE(m_solver->AddRelation(Height(50), false, nullptr, nullptr));
  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);
  double m[4][4] = {};
  double v1 = 0.0;
  double v2 = 0.0;
  EXPECT_EQ(Sys()->GetTransform(NodeOf(kRight), m, v1, v2), 0);
  ASSERT_NE(Sys()->GetTransform(NodeOf(kTop), m, v1, v2), 0);
  kwmtest::ChangeCall call;
  call.Add(NodeOf(kTop)->GetEntityTag(), kwmtest::Transform(kwmtest::Translation(0, 0, m[2][3])));
  ASSERT_EQ(call.Run(), 0);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), volume * (40 + m[2][3]) / 40, 1e-6);
  EXPECT_NEAR(m[2][3], 10.0, 1e-9);
}

TEST_F(SolverTippingRuleTest, ADualConditionCompositeHoldsEachVertexAndFoldsIntoTheirRules) {
  const LX_TAG_t tipping = Corner(Vec(100, 60, 40));
  const LX_TAG_t plain = Corner(Vec(0, 0, 0));
  ASSERT_TRUE(tipping != 0 && plain != 0);
  Tip(tipping, kTop, {kRight});
  // The plain vertex holds by its own node; its do-not-move rule exists before the composite.
  const RuleData still = Data(ZEM::RuleTypeDoNotMove, {On(plain)});
  ASSERT_NE(Add(still), nullptr);
  std::vector<int> positions;
  const ConfigureRule composite =
      ConfigureRule::CreateDualConditionTippingCompositeRule({On(tipping), On(plain)}, positions);
  RuleNode* node = m_solver->AddOrUpdateRule(composite, 0.0, Solver::RuleUpdateBehaviourNone);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetGNodeArrays(),
            (std::vector<std::vector<GNode*>>{{m_solver->FindGeometry(On(tipping), true)},
                                              {NodeOf(kRight)},
                                              {m_solver->FindGeometry(On(plain), true)}}));
  SolverRule* vertexRule = m_solver->FindSolverRule(still);
  EXPECT_EQ(vertexRule->TestGetUsingCompositeRules(),
            std::vector<SolverRule*>{m_solver->FindSolverRule(composite)});
  // Without a node of its own, the vertex rule answers the composite's status.
  ASSERT_TRUE(HoldBottom());
  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);
  ZEM::SolveStatus own = ZEM::SolveStatusNone;
  ASSERT_TRUE(m_solver->FindSolverRule(composite)->ComputeSolveStatus(own));
  m_solver->RemoveRule(still);
  ZEM::SolveStatus status = ZEM::SolveStatusNone;
  EXPECT_TRUE(vertexRule->ComputeSolveStatus(status));
  EXPECT_EQ(status, own);

  // A vertex with neither tipping points nor a node fails the composite.
  const LX_TAG_t bare = Corner(Vec(0, 60, 0));
  const ConfigureRule failing =
      ConfigureRule::CreateDualConditionTippingCompositeRule({On(tipping), On(bare)}, positions);
  EXPECT_EQ(m_solver->AddOrUpdateRule(failing, 0.0, Solver::RuleUpdateBehaviourNone), nullptr);
  EXPECT_EQ(m_solver->FindSolverRule(failing), nullptr);
}

}  // namespace

namespace {

using namespace solvertest;

class SolverPlanarAngleRuleTest : public SolverRuleTest {
 protected:
  RuleData AngleRule(const std::vector<RefDefPair>& planes, bool globalAxis) {
    RuleData data = Data(ZEM::RuleTypeDoNotMove, planes);
    data.SetInternalRuleType(RuleData::InternalRuleTypePlanarAngleRelation);
    data.SetDefinesRotationAxis(globalAxis);
    return data;
  }
  // The values of the distance bonds in the dimension system.
  std::vector<double> Distances() {
    std::vector<Node*> nodes;
    Sys()->ListDNodes(&nodes);
    std::vector<double> values;
    for (Node* node : nodes) {
      auto* bond = dynamic_cast<TypedBond*>(node);
      DimSysDType kind = DimSysDTypeCoincident;
      double value = 0.0;
      if (bond != nullptr && bond->GetDType(kind) && kind == DimSysDTypeDistance &&
          bond->GetValue(value))
        values.push_back(value);
    }
    return values;
  }
};

TEST_F(SolverPlanarAngleRuleTest, AGlobalAxisOnThePlanesIsHeldStill) {
  const double volume = kwmtest::Volume(m_block);
  // The axis along the edge where the right and back faces meet.
  RuleData data = AngleRule({Face(kRight), Face(kBack)}, true);
  ASSERT_TRUE(data.SetPlanarAngleAxis(Vec(100, 60, 0), Dir(0, 0, 1), 7));
  RuleNode* node = Add(data);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(TypeOf(node), DimSysRuleTypeDoNotMove);
  ASSERT_EQ(Entry(node).size(), 1u);
  auto* axis = dynamic_cast<GLine*>(Entry(node)[0]);
  ASSERT_NE(axis, nullptr);
  EXPECT_TRUE(NodeOf(kRight)->DoesQSMNodeExist());
  EXPECT_TRUE(NodeOf(kBack)->DoesQSMNodeExist());
  // Without planes the axis alone is held.
  RuleData bare = AngleRule({}, true);
  ASSERT_TRUE(bare.SetPlanarAngleAxis(Vec(0, 0, 0), Dir(1, 0, 0), 8));
  RuleNode* alone = Add(bare);
  ASSERT_NE(alone, nullptr);
  EXPECT_NE(dynamic_cast<GLine*>(Entry(alone).at(0)), nullptr);

  ASSERT_TRUE(HoldBottom());
  ASSERT_TRUE(m_solver->AddRelation(Height(45), false, nullptr, nullptr));
  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);
  double m[4][4] = {};
  double v1 = 0.0;
  double v2 = 0.0;
  EXPECT_EQ(Sys()->GetTransform(NodeOf(kRight), m, v1, v2), 0) << "on the held axis";
  ASSERT_NE(Sys()->GetTransform(NodeOf(kTop), m, v1, v2), 0);
  EXPECT_NEAR(m[2][3], 5.0, 1e-9);
  kwmtest::ChangeCall call;
  call.Add(NodeOf(kTop)->GetEntityTag(), kwmtest::Transform(kwmtest::Translation(0, 0, 5)));
  ASSERT_EQ(call.Run(), 0);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), volume * 45 / 40, 1e-6);
}

TEST_F(SolverPlanarAngleRuleTest, LocalCentresKeepTheirDistancesFromThePlane) {
  RuleData data = AngleRule({Face(kRight)}, false);
  ASSERT_TRUE(data.SetPlanarAngleRotationPoints({Vec(100, 10, 10), Vec(110, 0, 0)}, 3));
  RuleNode* node = Add(data);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(Entry(node).size(), 2u);
  EXPECT_EQ(Distances(), (std::vector<double>{0.0, 10.0}));
  // Two planes, or no rotation points, give no rule.
  RuleData two = AngleRule({Face(kRight), Face(kTop)}, false);
  ASSERT_TRUE(two.SetPlanarAngleRotationPoints({Vec(100, 10, 10)}, 4));
  EXPECT_EQ(Add(two), nullptr);
  RuleData none = AngleRule({Face(kTop)}, false);
  ASSERT_TRUE(none.SetPlanarAngleRotationPoints({}, 5));
  EXPECT_EQ(Add(none), nullptr);
  EXPECT_EQ(m_solver->TestGetSolverRules().size(), 1u);
}

// The builders of the special kinds: feature unders held through a rigid set, locked axes, a
// profile vertex copied into its edge's set, connector planes and end caps.
class SolverSpecialRuleTest : public SolverRuleTest {
 protected:
  static RuleData Special(ZEM::RuleType type, RuleData::InternalRuleType kind,
                          const std::vector<RefDefPair>& references, const Vec& direction = Vec()) {
    RuleData data = Data(type, references, direction);
    data.SetInternalRuleType(kind);
    return data;
  }
  // An edge of the top face and one of its vertices.
  std::pair<LX_TAG_t, LX_TAG_t> TopEdgeAndVertex() {
    LXUtils lx;
    const LX_TAG_t edge = fx::FaceEdges(FaceFacing(m_block, kTop)).at(0);
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(edge, vertices);
    return {edge, vertices.at(0)};
  }
};

TEST_F(SolverSpecialRuleTest, AFeatureUnderIsHeldThroughItsRigidSet) {
  m_solver->GetOrMakeGeometry(Face(kBottom), true, false)->AddToQSM();
  ASSERT_EQ(NodeOf(kBottom)->GetSet(), nullptr);
  RuleNode* node =
      Add(Special(ZEM::RuleTypeDoNotMove, RuleData::InternalRuleTypeRigidFeatureUnderDoNotMove,
                  {Face(kBottom)}));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(TypeOf(node), DimSysRuleTypeDoNotMove);
  ASSERT_EQ(Entry(node).size(), 1u);
  auto* set = dynamic_cast<Set*>(Entry(node)[0]);
  ASSERT_NE(set, nullptr) << "a rigid group made for the under";
  EXPECT_EQ(NodeOf(kBottom)->GetSet(), set);
  // A second rule on the under finds the set its node is held by, and makes no other group.
  const size_t groups = m_solver->GetRigidGroups().size();
  RuleNode* again =
      Add(Special(ZEM::RuleTypeDoNotMove, RuleData::InternalRuleTypeRigidFeatureUnderDoNotMove,
                  {Face(kBottom)}, kTop));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Entry(again), Entry(node));
  EXPECT_EQ(m_solver->GetRigidGroups().size(), groups);
}

TEST_F(SolverSpecialRuleTest, AxisLockingHoldsEachReferenceThatHasANode) {
  for (const Vec& direction : {kTop, kRight})
    m_solver->GetOrMakeGeometry(Face(direction), true, false)->AddToQSM();
  ASSERT_EQ(NodeOf(kBack), nullptr);
  RuleNode* node = Add(Special(ZEM::RuleTypeDoNotMove, RuleData::InternalRuleTypeAxisLockingComposite,
                               {Face(kTop), Face(kBack), Face(kRight)}));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetGNodeArrays(), (std::vector<std::vector<GNode*>>{{NodeOf(kTop)},
                                                                      {NodeOf(kRight)}}));
  EXPECT_EQ(node->GetTypeArray(),
            std::vector<DimSysRuleType>(2, DimSysRuleTypeDoNotMove));
}

TEST_F(SolverSpecialRuleTest, AProfileVertexIsCopiedIntoItsEdgesRigidSet) {
  const auto [edge, vertex] = TopEdgeAndVertex();
  RuleNode* node =
      Add(Special(ZEM::RuleTypeKeepRigid, RuleData::InternalRuleTypeProfileVertexRigidToEdge,
                  {On(vertex), On(edge)}));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(TypeOf(node), DimSysRuleTypeKeepCoincident);
  ASSERT_EQ(Entry(node).size(), 2u);
  Geometry* vertexNode = m_solver->FindGeometry(On(vertex), false);
  Geometry* edgeNode = m_solver->FindGeometry(On(edge), false);
  ASSERT_NE(vertexNode, nullptr);
  ASSERT_NE(edgeNode, nullptr);
  EXPECT_EQ(Entry(node)[1], vertexNode);
  auto* copy = dynamic_cast<GeometryBase*>(Entry(node)[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, vertexNode);
  ASSERT_NE(edgeNode->GetSet(), nullptr);
  EXPECT_EQ(copy->GetSet(), edgeNode->GetSet()) << "the copy moves with the edge";
  EXPECT_EQ(vertexNode->GetSet(), nullptr);
}

TEST_F(SolverSpecialRuleTest, CornerPlanesAndEndCapsNeedTheirConstructions) {
  const LX_TAG_t top = FaceFacing(m_block, kTop);
  const LX_TAG_t right = FaceFacing(m_block, kRight);
  const LX_TAG_t edge = TopEdgeAndVertex().first;
  const RuleData corner =
      Special(ZEM::RuleTypeDoNotRotate, RuleData::InternalRuleTypeCornerRowConnectorDoNotRotate,
              {On(top), On(right)});
  EXPECT_EQ(Add(corner), nullptr) << "no plane for the pair";
  RuleData faceFirst = Special(ZEM::RuleTypeKeepDistance, RuleData::InternalRuleTypePlateKeepDistance,
                               {On(top), On(edge)});
  EXPECT_EQ(Add(faceFirst), nullptr) << "no construction line for the edge";

  GPlane* plane = GPlane::Create(Sys(), Vec(0, 0, 0), Dir(1, 0, 0), nullptr, nullptr);
  ASSERT_NE(plane, nullptr);
  plane->AddToQSM();
  m_solver->TestGetGeneralCornerRowConnectorPlanes()[{top, right}] = plane;
  RuleNode* held = Add(corner);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(Entry(held), std::vector<GNode*>{plane});
  EXPECT_EQ(TypeOf(held), DimSysRuleTypeDoNotRotate);

  GLine* line = GLine::Create(Sys(), Vec(0, 0, 30), Dir(1, 0, 0), nullptr, nullptr);
  ASSERT_NE(line, nullptr);
  line->AddToQSM();
  m_solver->TestGetBendEndCapIntersectionEdgeConstructionLines()[edge] = line;
  RuleData edgeFirst = Special(ZEM::RuleTypeKeepDistance, RuleData::InternalRuleTypePlateKeepDistance,
                               {On(edge), On(top)}, kRight);
  for (const RuleData* data : {&faceFirst, &edgeFirst}) {
    RuleNode* node = Add(*data);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(TypeOf(node), DimSysRuleTypeKeepDistance);
    EXPECT_EQ(node->GetTranslateDirOrAxisArray().at(0), Vec()) << "no direction";
    ASSERT_EQ(Entry(node).size(), 2u);
    EXPECT_EQ(Entry(node)[0], NodeOf(kTop));
    // A plane through the end-cap line, square to the face's normal.
    auto* through = dynamic_cast<GPlane*>(Entry(node)[1]);
    ASSERT_NE(through, nullptr);
    Dir normal;
    Vec at;
    ASSERT_TRUE(through->GetNormal(normal, true));
    ASSERT_TRUE(through->GetLocation(at, true));
    EXPECT_NEAR(std::fabs(Vec::Dot(normal, kTop)), 1.0, 1e-12);
    EXPECT_NEAR(at.z, 30.0, 1e-12);
  }
  EXPECT_EQ(Add(Special(ZEM::RuleTypeKeepDistance, RuleData::InternalRuleTypePlateKeepDistance,
                        {On(fx::Vertices(m_block).at(0)), On(top)})),
            nullptr)
      << "neither a face nor an edge first";

  RuleNode* still = Add(Special(ZEM::RuleTypeDoNotMove, RuleData::InternalRuleTypeConnectorDoNotMove,
                                {Face(kBottom)}));
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(Entry(still), std::vector<GNode*>{NodeOf(kBottom)});
  EXPECT_EQ(TypeOf(still), DimSysRuleTypeDoNotMove);
}

TEST_F(SolverSpecialRuleTest, ThicknessFaceRulesPassOverFacesThatAreNoThicknessFaces) {
  EXPECT_EQ(Add(Special(ZEM::RuleTypeKeepRigid, RuleData::InternalRuleTypeThicknessFacesRigidToPlate,
                        {})),
            nullptr);
  SolverRule* rule = SolverRule::Create(
      m_solver.get(),
      Special(ZEM::RuleTypeKeepRigid, RuleData::InternalRuleTypeThicknessFacesRigidToPlate,
              {Face(kTop), Face(kRight)}),
      0.0);
  ASSERT_NE(rule, nullptr) << "built, with nothing to hold";
  EXPECT_EQ(rule->GetRuleNode(), nullptr);
  EXPECT_EQ(rule->GetConfigureRuleStatus(), 1);
  delete rule;
}

}  // namespace

namespace {

// A wrap cut with nothing but its tag, which the solver holds no form of.
class BareWrapCut : public WrapCut {
 public:
  explicit BareWrapCut(Interaction* session) : WrapCut(session) {
    SetObjectType(kObjectType);
    RegisterWithInteraction();
  }
  RollableEntity* RollbackCreateState() override {
    auto* state = new BareWrapCut(nullptr);
    CopyToState(state);
    return state;
  }
  void RollbackRestoreState(RollableEntity* state) override { RestoreState(state); }
  void CopyToState(RollableEntity* state) override { SerializableObject::CopyToState(state); }
  void RestoreState(RollableEntity* state) override { SerializableObject::RestoreState(state); }
};

// The rules that stand on plates, wrap cuts, slot-dogs and rigid features, on the bent plate
// labelled as two plates (and the block beside it). The solver holds none of those
// constructions here, so each rule fails at the construction it needs, and makes nothing
// before that.
class SolverConstructionRuleTest : public SolverRuleTest {
 protected:
  void SetUp() override {
    SolverBlockTest::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    m_bodies.push_back(m_plate.body);
    Session()->BodySeen(ZEMBody(m_plate.body));
    StartSolverOnBlock();
  }
  // A procedural feature of the block's top face.
  int RigidFeature() {
    const int top = static_cast<int>(FaceFacing(m_block, kTop));
    KWM_TOPOL_make_feat_o_s options{4, KWM_VERSION, 0, nullptr, nullptr, 0, 50521, 0, nullptr,
                                    nullptr};
    int feature = 0;
    EXPECT_EQ(KWM_TOPOL_make_feat(1, &top, nullptr, 0, 0, &options, &feature), 0);
    return feature;
  }
  // Built or not, and what the solver keeps of it.
  bool Builds(const RuleData& data) {
    SolverRule* rule = SolverRule::Create(m_solver.get(), data, 0.0);
    const bool built = rule != nullptr && rule->GetRuleNode() != nullptr;
    delete rule;
    return built;
  }
  size_t Groups() { return m_solver->GetRigidGroups().size(); }
  kwmtest::LabelledPlate m_plate;
};

TEST_F(SolverConstructionRuleTest, ALayerFaceChangesRadiusWithItsPlate) {
  struct Case {
    LX_TAG_t face;
    bool changing;
    bool answer;
    int plate;
  } cases[] = {
      {m_plate.f.top, false, false, m_plate.flat},
      {m_plate.f.top, true, true, m_plate.flat},
      {m_plate.f.inner, true, false, m_plate.upright},
      {m_plate.f.end1, true, false, 0},
      {FaceFacing(m_block, kTop), true, false, 0},
  };
  for (const Case& c : cases) {
    m_solver->SetPlatesChangingRadius(c.changing ? std::set<int32_t>{m_plate.flat}
                                                 : std::set<int32_t>{});
    int plate = -1;
    EXPECT_EQ(m_solver->IsPlateLayerFaceChangingRadius(c.face, plate), c.answer) << c.face;
    EXPECT_EQ(plate, c.plate) << c.face;
  }
  EXPECT_EQ(m_solver->FindPlate(m_plate.flat), nullptr);
}

TEST_F(SolverConstructionRuleTest, AFeatureUnderNeedsTheSolversRigidFeature) {
  const int feature = RigidFeature();
  ASSERT_NE(feature, 0);
  EXPECT_EQ(m_solver->FindSolverRigidFeature(feature), nullptr);
  const RefDefPair bottom = Face(kBottom);
  const RefDefPair right = Face(kRight);
  const RefDefPair top = On(m_plate.f.top);
  // No feature second: nothing is made for the under.
  EXPECT_FALSE(Builds(ConfigureRule::CreateKeepRigidFeatureUnderRule(bottom.first, right.first)));
  EXPECT_EQ(m_solver->FindGeometry(bottom, false), nullptr);
  // A face under gets its node and no rigid group; a layer face is left to its plate.
  for (const RefDefPair& under : {bottom, top}) {
    const size_t groups = Groups();
    EXPECT_FALSE(Builds(ConfigureRule::CreateKeepRigidFeatureUnderRule(under.first, feature)));
    EXPECT_EQ(Groups(), groups);
    Geometry* node = m_solver->FindGeometry(under, false);
    EXPECT_EQ(node != nullptr, under == bottom);
    if (node != nullptr) {
      EXPECT_EQ(node->GetSet(), nullptr);
    }
  }
  EXPECT_TRUE(m_solver->TestGetSolverRules().empty());
}

TEST_F(SolverConstructionRuleTest, FeaturesAndPlatesStandInForRulesThroughTheirConstructions) {
  const int feature = RigidFeature();
  // A feature's axis or origin comes from the solver's rigid feature; without a coordinate
  // system rule type the feature gives no geometry at all.
  for (auto csys : {RuleData::CSysRuleTypeNone, RuleData::CSysRuleTypeZAxis,
                    RuleData::CSysRuleTypeOrigin}) {
    const RuleData data(ZEM::RuleTypeDoNotMove, {On(feature)}, Vec(), csys,
                        RuleData::PatternRuleTypeNone, nullptr);
    EXPECT_FALSE(Builds(data)) << csys;
  }
  // A plate stands in by its set or its direction geometry, which the solver holds none of.
  for (bool asymmetric : {false, true}) {
    RuleData data = Data(ZEM::RuleTypeDoNotMove, {On(m_plate.flat)});
    data.SetIsForAsymmetricBond(asymmetric);
    EXPECT_FALSE(Builds(data)) << asymmetric;
  }
  EXPECT_TRUE(m_solver->TestGetSolverRules().empty());
}

TEST_F(SolverConstructionRuleTest, AThicknessFaceNeedsItsPlatesCopy) {
  const auto rule = [](const std::vector<RefDefPair>& faces) {
    return ConfigureRule::CreateKeepThicknessFaceRigidToPlateRule(faces);
  };
  SolverRule* none =
      SolverRule::Create(m_solver.get(), rule({On(m_plate.f.top), On(m_plate.f.inner)}), 0.0);
  ASSERT_NE(none, nullptr) << "layer faces only: built, with nothing to hold";
  EXPECT_EQ(none->GetRuleNode(), nullptr);
  delete none;
  EXPECT_EQ(SolverRule::Create(m_solver.get(), rule({On(m_plate.f.top), On(m_plate.f.end1)}), 0.0),
            nullptr)
      << "the flat plate's border face, and no plate in the solver";
}

TEST_F(SolverConstructionRuleTest, WrapCutRulesNeedTheirTagsAndTheWrapCutsSolverForm) {
  auto* cut = new BareWrapCut(m_session);
  const int wrapCut = cut->GetTag();
  const int connector = m_plate.joint;
  const int face = static_cast<int>(m_plate.f.end1);
  struct Case {
    const char* what;
    RuleData data;
  } cases[] = {
      {"no wrap cut", ConfigureRule::CreateKeepWrapCutRigidToConnectorRule(0, connector)},
      {"no connector", ConfigureRule::CreateKeepWrapCutRigidToConnectorRule(wrapCut, 0)},
      {"no solver form", ConfigureRule::CreateKeepWrapCutRigidToConnectorRule(wrapCut, connector)},
      {"a face for a wrap cut",
       ConfigureRule::CreateKeepWrapCutRigidToConnectorRule(face, connector)},
      {"face: no connector",
       ConfigureRule::CreateKeepThicknessFaceRigidToConnectorRule({On(face)}, 0, wrapCut)},
      {"face: no wrap cut",
       ConfigureRule::CreateKeepThicknessFaceRigidToConnectorRule({On(face)}, connector, 0)},
      {"two faces", ConfigureRule::CreateKeepThicknessFaceRigidToConnectorRule(
                        {On(face), On(m_plate.f.end2)}, connector, wrapCut)},
      {"face: no solver form",
       ConfigureRule::CreateKeepThicknessFaceRigidToConnectorRule({On(face)}, connector, wrapCut)},
  };
  for (const Case& c : cases) EXPECT_FALSE(Builds(c.data)) << c.what;
  EXPECT_EQ(m_solver->FindSolverWrapCut(cut), nullptr);
  EXPECT_EQ(m_solver->FindGeometry(On(face), false), nullptr) << "nothing made for the face";
}

TEST_F(SolverConstructionRuleTest, ASlotdogRuleNeedsItsSlotdog) {
  RuleData data = Data(ZEM::RuleTypeDoNotRotate, {Face(kRight), Face(kBack)});
  data.SetInternalRuleType(RuleData::InternalRuleTypeSlotdogConnectorsParallel);
  EXPECT_FALSE(Builds(data));
}

}  // namespace
