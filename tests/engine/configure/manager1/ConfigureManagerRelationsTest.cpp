// The relations, rules and coincident controls that the algorithm-1 configure of a drag meets on
// the block 100 x 60 x 40 with two bosses of radius 10 and height 10 (tops coplanar at z = 50):
// what the handlers make of them, and what the drag keeps.
#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "RelatedFaces.h"
#include "ToolkitFixtures.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/OffsetData.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/identify/ZEMOffsetData.h"
#include "session/Interaction.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Part.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;
double kGrab[3] = {25, 30, 50};
double kUp[3] = {0, 0, 1};

using Pairs = std::vector<RefDefPair>;

bool Holds(const Pairs& pairs, int32_t face) {
  return std::find(pairs.begin(), pairs.end(), RefDefPair(face, nullptr)) != pairs.end();
}

class ConfigureManagerRelationsTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_faces.SetSession(m_session);
    m_body = fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10);
    ASSERT_TRUE(kwmtest::Valid(m_body));
    Part::Create(m_session, {ZEMBody(m_body)});
    m_tops[0] = kwmtest::FaceNear(m_body, 25, 30, 50, LX_CLASS_plane);
    m_tops[1] = kwmtest::FaceNear(m_body, 75, 30, 50, LX_CLASS_plane);
    m_bottom = kwmtest::FaceNear(m_body, 50, 30, 0, LX_CLASS_plane);
    ASSERT_NE(m_tops[0], 0);
    ASSERT_NE(m_tops[1], 0);
    ASSERT_NE(m_bottom, 0);
    ASSERT_TRUE(m_session->TestAddSelectedReference(Ref(m_tops[0])));
    m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
        ZEM::GeometricFindAlgorithmNone);
    ASSERT_EQ(m_session->OperationSetDragLinear(kGrab, kUp, kGrab), 0);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
  }
  void TearDown() override {
    m_manager.reset();
    ReferenceSessionTest::TearDown();
  }
  OperationsManager* Operations() const { return m_session->GetOperationsManager(); }
  // A manager of its own, for the handlers called one by one.
  ConfigureManager& Manager() {
    if (m_manager == nullptr) {
      if (m_update->GetSolver() == nullptr) m_update->CreateSolver();
      m_manager = std::make_unique<ConfigureManager>(m_session, m_update, Operations(), nullptr);
    }
    return *m_manager;
  }
  Reference* Ref(int32_t face) { return m_faces.Ref(face); }
  Relation* Relate(ZEM::RelationType type, int32_t a, int32_t b) {
    return m_faces.Relate(type, a, b);
  }
  Rule* MakeRule(ZEM::RuleType type, std::vector<int32_t> faces) {
    std::vector<Reference*> references;
    for (int32_t face : faces) references.push_back(Ref(face));
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Rule* rule = Rule::TestCreate(m_session, references, type, ZEM::RuleStateApply, Vec(0, 0, 0),
                                  false, false, result);
    EXPECT_NE(rule, nullptr) << result;
    return rule;
  }
  int Count(ConfigureFoundDataType type) {
    int count = 0;
    for (const ConfigureFoundData& datum : Manager().TestGetFoundDataArray().GetDataVector())
      if (datum.GetType() == type) ++count;
    return count;
  }
  // The drag of the first top from 50 to the height, updated from the start.
  void DragTo(double z) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    ASSERT_TRUE(m_update->Initialise(Operations(), result)) << result;
    ASSERT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
    double target[3] = {25, 30, z};
    ASSERT_EQ(m_session->OperationStepDragLinear(target), ZEM::ResultTypeSuccess);
    result = ZEM::ResultTypeFailure;
    EXPECT_EQ(m_update->DoSolverOperationAndUpdateModel(Operations(), true, nullptr, nullptr,
                                                        result),
              ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  }
  // Each top at its height and the bottom at its own, the body valid of the volume they give.
  void ExpectBody(double first, double second, double bottom = 0) {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    const double volume =
        100.0 * 60 * (40 - bottom) + 100 * kPi * ((first - 40) + (second - 40));
    EXPECT_NEAR(kwmtest::Volume(m_body), volume, 1e-9 * volume);
    EXPECT_EQ(kwmtest::FaceNear(m_body, 25, 30, first, LX_CLASS_plane), m_tops[0]);
    EXPECT_EQ(kwmtest::FaceNear(m_body, 75, 30, second, LX_CLASS_plane), m_tops[1]);
    EXPECT_EQ(kwmtest::FaceNear(m_body, 50, 30, bottom, LX_CLASS_plane), m_bottom);
  }

  int32_t m_body = 0;
  int32_t m_tops[2] = {0, 0};
  int32_t m_bottom = 0;
  UpdateManager* m_update = nullptr;
  std::unique_ptr<ConfigureManager> m_manager;
  RelatedFaces m_faces;
};

// The drag lifts the first top by 10; what ties the second top to it decides whether it goes
// along: nothing, a coplanar relation, or a coincident control of the two tops.
struct Tie {
  const char* what;
  bool relation;
  bool control;
  double second;
};

void PrintTo(const Tie& tie, std::ostream* out) { *out << tie.what; }

class WhatTiesTheTops : public ConfigureManagerRelationsTest,
                        public ::testing::WithParamInterface<Tie> {};

TEST_P(WhatTiesTheTops, DecidesWhetherTheSecondGoesAlong) {
  const Tie& tie = GetParam();
  if (tie.relation) Relate(ZEM::RelationTypeCoPlanar, m_tops[0], m_tops[1]);
  if (tie.control) { ASSERT_EQ(KWM_FACE_set_coincident(2, m_tops, nullptr), 0); }
  DragTo(60);
  ExpectBody(60, tie.second);
}

INSTANTIATE_TEST_SUITE_P(Drag, WhatTiesTheTops,
                         ::testing::Values(Tie{"Nothing", false, false, 50},
                                           Tie{"CoplanarRelation", true, false, 60},
                                           Tie{"CoincidentControl", false, true, 60}),
                         [](const ::testing::TestParamInfo<Tie>& info) {
                           return std::string(info.param.what);
                         });

// A distance relation from the first top to the bottom carries the bottom up with the top: the
// block keeps its height above the bottom, the second boss stands on a thinner block.
TEST_F(ConfigureManagerRelationsTest, ADistanceRelationToTheBottomIsKeptByTheDrag) {
  Relate(ZEM::RelationTypeDistance, m_tops[0], m_bottom);
  DragTo(60);
  ExpectBody(60, 50, 10);
}

// A relation reached from its reference becomes one found datum and reaches its other reference
// for propagation and relation finding; reached again it hands nothing on.
TEST_F(ConfigureManagerRelationsTest, ARelationIsMadeIntoDataOnceAndReachesItsOtherEnd) {
  Relation* coplanar = Relate(ZEM::RelationTypeCoPlanar, m_tops[0], m_tops[1]);
  ConfigureManager& manager = Manager();
  Pairs work, seeds;
  manager.AddReferenceRelations(0, {m_tops[0], nullptr}, work, seeds, true);
  ASSERT_EQ(Count(ConfigureFoundDataTypeRelation), 1);
  const ConfigureFoundData& datum = manager.TestGetFoundDataArray().GetDataVector().front();
  EXPECT_EQ(datum.GetZEMObject(), coplanar);
  EXPECT_EQ(datum.GetFoundLevel(), 0);
  EXPECT_FALSE(datum.WasAddedToSolver());
  EXPECT_TRUE(Holds(work, m_tops[0]) && Holds(work, m_tops[1]));
  EXPECT_TRUE(Holds(seeds, m_tops[1]));
  EXPECT_EQ(manager.TestGetRelationSeedEntities(), (std::set<int>{m_tops[0], m_tops[1]}));
  EXPECT_FALSE(manager.IsFixedReference({m_tops[1], nullptr}));

  Pairs again, againSeeds;
  EXPECT_FALSE(manager.AddRelationData(1, coplanar, 0, again, againSeeds, true));
  manager.AddReferenceRelations(1, {m_tops[1], nullptr}, again, againSeeds, true);
  EXPECT_TRUE(again.empty());
  EXPECT_TRUE(againSeeds.empty());
  EXPECT_EQ(Count(ConfigureFoundDataTypeRelation), 1);
  EXPECT_EQ(manager.GetSkippedOffsetRelationCount(), 0);
  EXPECT_TRUE(kwmtest::Valid(m_body));
}

// A Fixed relation fixes its references; a fixed reference propagates through its Fixed
// relations only; an offset relation only counts as skipped.
TEST_F(ConfigureManagerRelationsTest, FixedReferencesFollowOnlyTheirFixedRelations) {
  ConfigureManager& manager = Manager();
  const int32_t side = kwmtest::FaceNear(m_body, 85, 30, 45, LX_CLASS_cyl);
  ASSERT_NE(side, 0);
  Relation* holding = Relation::CreateUnary(m_session, ZEM::RelationTypeFixed, Ref(side));
  ASSERT_NE(holding, nullptr);
  Pairs work, seeds;
  FixedReferenceCache& fixedCache = manager.TestGetFixedReferenceCache();
  EXPECT_FALSE(fixedCache.IsFixedByConfigure({side, nullptr}));
  EXPECT_TRUE(manager.AddRelationData(2, holding, 0, work, seeds, true));
  EXPECT_TRUE(fixedCache.IsFixedByConfigure({side, nullptr}));
  EXPECT_TRUE(Holds(work, side));

  Relate(ZEM::RelationTypeCoPlanar, m_tops[0], m_tops[1]);
  manager.AddFixedReference({m_tops[0], nullptr});
  work.clear();
  manager.AddReferenceRelations(0, {m_tops[0], nullptr}, work, seeds, true);
  EXPECT_EQ(Count(ConfigureFoundDataTypeRelation), 1) << "the coplanar relation is not followed";
  EXPECT_TRUE(work.empty());
  Relation* fixed = Relation::CreateUnary(m_session, ZEM::RelationTypeFixed, Ref(m_tops[0]));
  ASSERT_NE(fixed, nullptr);
  manager.AddReferenceRelations(0, {m_tops[0], nullptr}, work, seeds, true);
  EXPECT_EQ(Count(ConfigureFoundDataTypeRelation), 2);
  EXPECT_TRUE(Holds(work, m_tops[0]));
  EXPECT_FALSE(Holds(work, m_tops[1]));

  std::vector<Reference*> ends{Ref(m_tops[1]), Ref(m_bottom)};
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  Relation* offset = Relation::Create(m_session, ZEM::RelationTypeOffset, ends, &result);
  ASSERT_NE(offset, nullptr) << result;
  const size_t reached = work.size();
  EXPECT_FALSE(manager.AddRelationData(2, offset, 0, work, seeds, true));
  EXPECT_EQ(manager.GetSkippedOffsetRelationCount(), 1);
  EXPECT_EQ(work.size(), reached);
  EXPECT_EQ(Count(ConfigureFoundDataTypeRelation), 2);
}

// Rules on one entity tie nothing; a keep-coincident rule pushes and seeds each of its faces,
// once; a fixed pair's rules are not looked at.
TEST_F(ConfigureManagerRelationsTest, OnlyRulesOnSeveralEntitiesReachTheirEntities) {
  MakeRule(ZEM::RuleTypeKeepRadius, {m_tops[0]});
  ConfigureManager& manager = Manager();
  Pairs work, seeds;
  manager.AddReferenceRules(0, {m_tops[0], nullptr}, work, seeds, true);
  EXPECT_TRUE(work.empty());
  EXPECT_TRUE(seeds.empty());

  MakeRule(ZEM::RuleTypeKeepCoincident, {m_tops[0], m_tops[1]});
  manager.AddFixedReference({m_tops[1], nullptr});
  manager.AddReferenceRules(0, {m_tops[1], nullptr}, work, seeds, true);
  EXPECT_TRUE(work.empty()) << "a fixed pair";
  manager.AddReferenceRules(0, {m_tops[0], nullptr}, work, seeds, true);
  EXPECT_TRUE(Holds(work, m_tops[0]) && Holds(work, m_tops[1]));
  EXPECT_TRUE(Holds(seeds, m_tops[0]) && Holds(seeds, m_tops[1]));
  EXPECT_TRUE(manager.TestGetFoundDataArray().GetDataVector().empty()) << "rules make no data";
  const size_t reached = work.size();
  manager.AddReferenceRules(0, {m_tops[0], nullptr}, work, seeds, true);
  EXPECT_EQ(work.size(), reached) << "a rule is handled once";
}

// A coincident control of the tops: one datum, pure when at most one of its faces is impure,
// the other top pushed, and passed to relation finding only when the control is impure. Reached
// again through either face it adds nothing.
TEST_F(ConfigureManagerRelationsTest, ACoincidentControlReachesItsOtherFace) {
  ASSERT_EQ(KWM_FACE_set_coincident(2, m_tops, nullptr), 0);
  for (bool tied : {false, true}) {
    SCOPED_TRACE(tied ? "both tops in relations" : "no relations");
    m_manager.reset();
    if (tied) {
      Relate(ZEM::RelationTypeParallel, m_tops[0], m_bottom);
      Relate(ZEM::RelationTypeParallel, m_tops[1], m_bottom);
    }
    ConfigureManager& manager = Manager();
    Pairs work, seeds;
    EXPECT_EQ(manager.AddCoincidentControlData(0, {m_tops[0], nullptr}, work, seeds, true), 0);
    ASSERT_EQ(Count(ConfigureFoundDataTypeCoincidentControl), 1);
    const ConfigureFoundData& datum = manager.TestGetFoundDataArray().GetDataVector().front();
    EXPECT_EQ(datum.GetIsPure(), !tied);
    const std::vector<int32_t>& faces = datum.GetEntityData();
    EXPECT_EQ(std::set<int32_t>(faces.begin(), faces.end()),
              (std::set<int32_t>{m_tops[0], m_tops[1]}));
    EXPECT_EQ(work, (Pairs{{m_tops[1], nullptr}}));
    EXPECT_EQ(seeds.empty(), !tied);
    EXPECT_EQ(manager.GetCoincidentControlDataArray().Size(), 1);
    EXPECT_EQ(manager.AddCoincidentControlData(0, {m_tops[1], nullptr}, work, seeds, true), 0);
    EXPECT_EQ(Count(ConfigureFoundDataTypeCoincidentControl), 1);
    EXPECT_EQ(work.size(), 1u);
  }
  EXPECT_TRUE(kwmtest::Valid(m_body));
}

// A control of the blends along two different top edges is not valid for configure: code 50,
// the control registered, no datum and its faces not taken as handled.
TEST_F(ConfigureManagerRelationsTest, AnInvalidCoincidentControlStopsWith50) {
  const int32_t filleted = fx::FilletedTopBlock(100, 60, 40, 5);
  const int32_t blends[2] = {kwmtest::FaceNear(filleted, 50, 1.46, 38.54, LX_CLASS_cyl),
                             kwmtest::FaceNear(filleted, 50, 58.54, 38.54, LX_CLASS_cyl)};
  ASSERT_NE(blends[0], 0);
  ASSERT_NE(blends[1], 0);
  ASSERT_EQ(KWM_FACE_set_coincident(2, blends, nullptr), 0);
  ConfigureManager& manager = Manager();
  Pairs work, seeds;
  EXPECT_EQ(manager.AddCoincidentControlData(0, {blends[0], nullptr}, work, seeds, true), 50);
  EXPECT_EQ(manager.GetCoincidentControlDataArray().Size(), 1);
  EXPECT_TRUE(manager.TestGetFoundDataArray().GetDataVector().empty());
  EXPECT_TRUE(work.empty());
  EXPECT_EQ(manager.AddCoincidentControlData(0, {blends[1], nullptr}, work, seeds, true), 50);
  EXPECT_TRUE(kwmtest::Valid(filleted));
  m_lx.EntityDelete(filleted);
}

// Symmetric-plate data: none for a symmetric relation that starts at a fixed layer face, nor for
// one between faces of no plate.
TEST_F(ConfigureManagerRelationsTest, SymmetricRelationsWithoutTwoFreePlatesMakeNoPlateData) {
  const kwmtest::LabelledPlate l = kwmtest::LabelBentPlate();
  ASSERT_NE(l.joint, 0);
  Part::Create(m_session, {ZEMBody(l.body)});
  ConfigureManager& manager = Manager();
  manager.AddFixedReference({l.f.top, nullptr});
  const int32_t plane = kwmtest::FaceNear(m_body, 50, 0, 20, LX_CLASS_plane);
  ASSERT_NE(plane, 0);
  for (const auto& ends : {std::vector<int32_t>{l.f.top, l.f.outer, plane},
                           std::vector<int32_t>{m_tops[0], m_tops[1], plane}}) {
    std::vector<Reference*> references;
    for (int32_t face : ends) references.push_back(Ref(face));
    auto* symmetric = new Relation(m_session, ZEM::RelationTypeSymmetric, references);
    symmetric->RegisterWithInteraction();
    Pairs work, seeds;
    manager.AddSymmetricPlateData(0, symmetric, work, seeds, true);
    EXPECT_TRUE(work.empty());
  }
  EXPECT_EQ(Count(ConfigureFoundDataTypeSymmetricPlates), 0);
  m_lx.EntityDelete(l.body);
}

// The rule step of a face with blend-radius-change rule data: a do-not-move rule, unless the
// data ask for a fixed entity; the blend's own axis held by a rule on its axis; each once.
TEST_F(ConfigureManagerRelationsTest, BlendRadiusChangeRuleDataFixOrHoldTheirFace) {
  ConfigureManager& manager = Manager();
  BlendRadiusChangeRuleData rule;
  rule.blends = {m_tops[1]};
  manager.TestSetBlendRadiusChangeRuleData(m_bottom, rule);
  BlendRadiusChangeRuleData fixing = rule;
  fixing.onChain = true;
  manager.TestSetBlendRadiusChangeRuleData(m_tops[1], fixing);
  BlendRadiusChangeRuleData axis;
  axis.blend = m_tops[0];
  manager.TestSetBlendRadiusChangeRuleData(m_tops[0], axis);
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t face : {m_bottom, m_tops[1], m_tops[0], m_body}) manager.FixEntity(face);

  const std::vector<ConfigureRule>& rules = manager.GetRules().GetRuleVector();
  ASSERT_EQ(rules.size(), 2u);
  for (const ConfigureRule& made : rules) EXPECT_EQ(made.GetType(), ZEM::RuleTypeDoNotMove);
  EXPECT_EQ(rules[0].GetRefDefPair(), RefDefPair(m_bottom, nullptr));
  EXPECT_EQ(rules[1].GetRefDefPair(), RefDefPair(m_tops[0], nullptr));
  GeometrySubtype subtype = GeometrySubtypeNone;
  EXPECT_TRUE(rules[1].GetRefDefGeometrySubType({m_tops[0], nullptr}, subtype));
  EXPECT_EQ(subtype, GeometrySubtypeAxis);
  EXPECT_TRUE(manager.IsFixedReference({m_tops[1], nullptr}));
  ASSERT_EQ(Count(ConfigureFoundDataTypeFixedEntity), 1);
  EXPECT_EQ(manager.TestGetFoundDataArray().GetDataVector().front().GetEntityTag(), m_tops[1]);
  for (int32_t face : {m_bottom, m_tops[0], m_tops[1]})
    EXPECT_TRUE(manager.TestGetBlendRadiusChangeRuleData().at(face).made);
}

// In a configure, the face that the drag reaches through a parallel relation and that carries
// rule data gets its do-not-move rule; the solver applies it and configure holds the face fixed.
TEST_F(ConfigureManagerRelationsTest, RuleDataOfAReachedFaceHoldItInTheConfigure) {
  Relate(ZEM::RelationTypeParallel, m_tops[0], m_bottom);
  ConfigureManager& manager = Manager();
  BlendRadiusChangeRuleData rule;
  rule.blends = {m_tops[1]};
  manager.TestSetBlendRadiusChangeRuleData(m_bottom, rule);
  ASSERT_TRUE(manager.Configure()) << manager.GetConfigureResult();
  const std::vector<ConfigureRule>& rules = manager.GetRules().GetRuleVector();
  const auto held = std::find_if(rules.begin(), rules.end(), [this](const ConfigureRule& made) {
    return made.GetType() == ZEM::RuleTypeDoNotMove &&
           made.GetRefDefPair() == RefDefPair(m_bottom, nullptr);
  });
  ASSERT_NE(held, rules.end());
  EXPECT_TRUE(held->WasSolved(m_update->GetSolver()));
  EXPECT_TRUE(manager.IsFixedReference({m_bottom, nullptr}));
  EXPECT_FALSE(manager.IsFixedReference({m_tops[0], nullptr}));
  ExpectBody(50, 50);
}

// An offset recorded between the second top and the bottom: reached from the top, one pure
// datum with the reached face on side 1, registered, its faces processed and the bottom pushed
// but not passed to relation finding; reached again through the bottom it adds nothing.
TEST_F(ConfigureManagerRelationsTest, AnOffsetReachesItsOtherSide) {
  const int first[1] = {m_bottom}, second[1] = {m_tops[1]};
  KWM_offset_record_s record{1, first, 1, second, 50.0, KWM_offset_none_c};
  KWM_BODY_make_offset_o_s options{3, KWM_VERSION, 1e-6, 0, 51001, KWM_alignment_opposed_c};
  ASSERT_EQ(KWM_BODY_make_offset(m_body, 1, &record, &options), 0);
  ConfigureManager& manager = Manager();
  Pairs work, seeds;
  manager.AddOffsetData(0, {m_tops[1], nullptr}, work, seeds, true);
  ASSERT_EQ(Count(ConfigureFoundDataTypeOffset), 1);
  const ConfigureFoundData& datum = manager.TestGetFoundDataArray().GetDataVector().front();
  EXPECT_TRUE(datum.GetIsPure());
  const OffsetData& offset = datum.GetOffsetData();
  EXPECT_EQ(offset.GetSide1Faces(), std::vector<int32_t>{m_tops[1]});
  EXPECT_EQ(offset.GetSide2Faces(), std::vector<int32_t>{m_bottom});
  EXPECT_NEAR(offset.GetThickness(), 50, 1e-9);
  EXPECT_EQ(offset.GetAlignment(), KWM_alignment_opposed_c);
  EXPECT_NE(manager.GetOffsetDataArray().GetOffsetDataOfType(m_bottom, KWM_alignment_opposed_c),
            nullptr);
  EXPECT_EQ(manager.TestGetProcessedOffsetFaces(), (std::set<int>{m_tops[1], m_bottom}));
  EXPECT_EQ(work, (Pairs{{m_bottom, nullptr}}));
  EXPECT_TRUE(seeds.empty());
  manager.AddOffsetData(0, {m_bottom, nullptr}, work, seeds, true);
  EXPECT_EQ(Count(ConfigureFoundDataTypeOffset), 1);
  EXPECT_EQ(work.size(), 1u);
  ExpectBody(50, 50);
}

// A layer face of a plate makes no offset datum for its plate's offsets, registers nothing,
// reaches nothing and stays unprocessed.
TEST_F(ConfigureManagerRelationsTest, ALayerFaceMakesNoOffsetData) {
  const kwmtest::LabelledPlate l = kwmtest::LabelBentPlate();
  ASSERT_NE(l.joint, 0);
  Part::Create(m_session, {ZEMBody(l.body)});
  std::vector<ZEMOffsetData> records;
  m_session->FaceGetOffsetData(l.f.top, records);
  ASSERT_FALSE(records.empty()) << "the plate's layers are offsets";
  ConfigureManager& manager = Manager();
  Pairs work, seeds;
  manager.AddOffsetData(0, {l.f.top, nullptr}, work, seeds, true);
  EXPECT_TRUE(manager.TestGetFoundDataArray().GetDataVector().empty());
  std::vector<int32_t> registered;
  manager.GetOffsetDataArray().GetAllOffsetFaces(registered);
  EXPECT_TRUE(registered.empty());
  EXPECT_TRUE(manager.TestGetProcessedOffsetFaces().empty());
  EXPECT_TRUE(work.empty());
  m_lx.EntityDelete(l.body);
}

// The faces the session ties to a face: those of its rigid relations; other relations tie none.
TEST_F(ConfigureManagerRelationsTest, RigidRelationsTieTheirFacesForIdentification) {
  Relate(ZEM::RelationTypeParallel, m_tops[0], m_bottom);
  std::vector<int32_t> tied;
  m_session->FaceGetPatternAndRelationFaces(m_tops[0], tied);
  EXPECT_TRUE(tied.empty());
  Relate(ZEM::RelationTypeRigid, m_tops[0], m_tops[1]);
  m_session->FaceGetPatternAndRelationFaces(m_tops[0], tied);
  EXPECT_EQ(std::set<int32_t>(tied.begin(), tied.end()),
            (std::set<int32_t>{m_tops[0], m_tops[1]}));
  tied.clear();
  m_session->FaceGetPatternAndRelationFaces(m_bottom, tied);
  EXPECT_TRUE(tied.empty());
}

// Under the equivalence-class find, a relation on the head of a class that configure made but
// has not found waits: its references go to relation finding, no datum is made, and the relation
// is not taken as handled, so a later visit tries again.
TEST_F(ConfigureManagerRelationsTest, ARelationOnAnUnfoundClassWaitsForIt) {
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
      ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  EquivalenceClass* tops = EquivalenceClass::Create(m_session, {Ref(m_tops[0]), Ref(m_tops[1])});
  ASSERT_NE(tops, nullptr);
  Reference* head = tops->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);
  m_session->GetNonPersistentObjectManager().AddCreatedObject(tops);
  Relation* parallel = Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, head,
                                              Ref(m_bottom));
  ASSERT_NE(parallel, nullptr);
  ConfigureManager& manager = Manager();
  for (int visit = 0; visit < 2; ++visit) {
    Pairs work, seeds;
    EXPECT_FALSE(manager.AddRelationData(1, parallel, 0, work, seeds, true));
    EXPECT_EQ(seeds, (Pairs{head->GetRefDefPair(), {m_bottom, nullptr}})) << visit;
    EXPECT_TRUE(work.empty());
  }
  EXPECT_TRUE(manager.TestGetFoundDataArray().GetDataVector().empty());
}

// End data of a relation: a Fixed support is fixed with a fixed-entity datum, a potentially
// fixed one becomes a potential fixed entity; a reference without end data leaves the potential
// fixed entities.
TEST_F(ConfigureManagerRelationsTest, EndDataFixOrNearlyFixTheirSupports) {
  const int32_t held = kwmtest::FaceNear(m_body, 85, 30, 45, LX_CLASS_cyl);
  const int32_t nearly = kwmtest::FaceNear(m_body, 35, 30, 45, LX_CLASS_cyl);
  ASSERT_NE(held, 0);
  ASSERT_NE(nearly, 0);
  Relation* coplanar = Relate(ZEM::RelationTypeCoPlanar, m_tops[0], m_tops[1]);
  Relation::EndData fixedEnd, nearlyEnd;
  fixedEnd.supportingBehaviours = {{Ref(held), ZEM::RelationEndBehaviourTypeFixed}};
  nearlyEnd.supportingBehaviours = {{Ref(nearly), ZEM::RelationEndBehaviourTypePotentiallyFixed}};
  coplanar->SetEndData(Ref(m_tops[1]), fixedEnd);
  coplanar->SetEndData(Ref(m_tops[0]), nearlyEnd);
  Relation* parallel = Relate(ZEM::RelationTypeParallel, m_tops[0], m_bottom);
  ConfigureManager& manager = Manager();
  manager.AddPotentialFixedEntity(m_bottom, 0);

  Pairs work, seeds;
  EXPECT_TRUE(manager.AddRelationData(1, coplanar, 0, work, seeds, true));
  EXPECT_TRUE(manager.TestGetFixedReferenceCache().IsFixedByConfigure({held, nullptr}));
  EXPECT_FALSE(manager.TestGetFixedReferenceCache().IsFixedByConfigure({nearly, nullptr}));
  std::vector<int32_t> fixedEntities;
  for (const ConfigureFoundData& datum : manager.TestGetFoundDataArray().GetDataVector())
    if (datum.GetType() == ConfigureFoundDataTypeFixedEntity) {
      fixedEntities.push_back(datum.GetEntityTag());
      EXPECT_EQ(datum.GetFoundLevel(), 1);
    }
  EXPECT_EQ(fixedEntities, std::vector<int32_t>{held});
  EXPECT_EQ(manager.GetPotentialFixedEntities(), (std::set<int>{m_bottom, nearly}));

  EXPECT_TRUE(manager.AddRelationData(1, parallel, 0, work, seeds, true));
  EXPECT_EQ(manager.GetPotentialFixedEntities(), std::set<int>{nearly})
      << "the bottom, an end without end data, is no longer potentially fixed";
}

}  // namespace
}  // namespace modeltest
