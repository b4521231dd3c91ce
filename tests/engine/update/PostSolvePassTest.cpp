// One post-solve pass of a drag of the top face of a block 100 x 60 x 40 up by 10, on the solver
// and the toolkit: the block and the block with a through hole come out valid with the top's
// tag kept; and the follow-up updates after the bodies: pattern occurrence transforms, the host
// told how rigid features moved, and the sections a pass regenerates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "../model/base/ModelTestSupport.h"
#include "../model/objects/PatternTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "UpdateTestSupport.h"
#include "edits/FeatureBodyId.h"
#include "edits/Model.h"
#include "edits/Section.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Part.h"
#include "model/objects/Instance.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "update/SolverTime.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;

class PostSolveTest : public modeltest::ReferenceSessionTest {
 protected:
  void TearDown() override {
    Model::ResetStaticData();
    ReferenceSessionTest::TearDown();
  }
  // The body in a part of its own, its top face at z = 40 selected near (x, y) and dragged up
  // by 10, with no relationship find.
  void Prepare(LX_TAG_t body, double x, double y) {
    m_body = body;
    ASSERT_NE(m_body, 0);
    Part::Create(m_session, {ZEMBody(m_body)});
    m_top = kwmtest::FaceNear(m_body, x, y, 40);
    ASSERT_NE(m_top, 0);
    ASSERT_TRUE(
        m_session->TestAddSelectedReference(Reference::TestCreate(m_session, m_top, nullptr)));
    double point[3] = {x, y, 40}, up[3] = {0, 0, 1};
    ASSERT_EQ(m_session->OperationSetDragLinear(point, up, point), 0);
    m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(
        ZEM::GeometricFindAlgorithmNone);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
  }
  OperationsManager* Operations() const { return m_session->GetOperationsManager(); }
  int StageCalls(int stage) { return updatetest::StageCalls(m_session, stage); }
  static ChangedGeomData Moved(double dx, double dy, double dz) {
    ChangedGeomData change;
    change.SetChange(1);
    LX_TRANSF_sf_t matrix{};
    for (int i = 0; i < 4; ++i) matrix.matrix[i][i] = 1.0;
    matrix.matrix[0][3] = dx;
    matrix.matrix[1][3] = dy;
    matrix.matrix[2][3] = dz;
    change.SetTransform(matrix);
    return change;
  }
  static Vec TranslationOf(const Xform& x) { return Vec(x.t[0], x.t[1], x.t[2]); }

  LX_TAG_t m_body = 0;
  LX_TAG_t m_top = 0;
  UpdateManager* m_update = nullptr;
};

struct DragCase {
  const char* name;
  std::function<LX_TAG_t()> make;
  double x, y;
  double volumeAfter;
};

class PostSolveDragTest : public PostSolveTest, public ::testing::WithParamInterface<DragCase> {};

// Configure, start, step the drag to z = 50 and solve, then one pass applies the solved change: the
// body is valid, its volume is that of the top 10 higher, the top keeps its tag and lies at z = 50,
// the pass's stages are counted once, and the apply time is measured.
TEST_P(PostSolveDragTest, OnePassMovesTheTopUpByTen) {
  const DragCase& c = GetParam();
  Prepare(c.make(), c.x, c.y);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_update->Initialise(Operations(), result));
  ASSERT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
  double target[3] = {c.x, c.y, 50};
  ASSERT_EQ(m_session->OperationStepDragLinear(target), ZEM::ResultTypeSuccess);
  ASSERT_EQ(Operations()->DoOperations(m_update->GetSolver()), ZEM::ResultTypeSuccess);
  ASSERT_EQ(m_update->GetSolver()->GetSolvedStatus(), 1);

  EXPECT_TRUE(m_update->TestPostSolverOperation(Operations(), true, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), c.volumeAfter, 1e-9 * c.volumeAfter);
  EXPECT_EQ(kwmtest::FaceNear(m_body, c.x, c.y, 50), m_top);
  kwmtest::ExpectPlane(m_top, 0, 0, 1, 50);
  for (int stage : {270, 274, 271, 277, 275, 273, 272, 287})
    EXPECT_EQ(StageCalls(stage), 1) << stage;
  EXPECT_EQ(StageCalls(288), 0) << "no features to recreate";
  EXPECT_GE(GetApplyTime(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PostSolveDragTest,
    ::testing::Values(DragCase{"Plain", [] { return fx::Block(100, 60, 40); }, 50, 30,
                               100.0 * 60 * 50},
                      DragCase{"ThroughHole", [] { return fx::BlockWithHole(100, 60, 40, 5); }, 50,
                               30, (100.0 * 60 - kPi * 25) * 50}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// A top dragged down through the bottom cannot be applied: the pass answers false and leaves the
// block as it was, with or without failure preview; it still reverts,
// regenerates the sections and closes, and the later steps that need success do not run.
class PostSolveFailureTest : public PostSolveTest,
                             public ::testing::WithParamInterface<ZEM::PreviewMode> {};

TEST_P(PostSolveFailureTest, AFailedFaceStepStillRegeneratesTheSections) {
  m_session->SetPreviewMode(GetParam());
  Prepare(fx::Block(100, 60, 40), 50, 30);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_TRUE(m_update->Initialise(Operations(), result));
  ASSERT_EQ(m_update->Start(), ZEM::ResultTypeSuccess);
  double target[3] = {50, 30, -10};
  ASSERT_EQ(m_session->OperationStepDragLinear(target), ZEM::ResultTypeSuccess);
  ASSERT_EQ(Operations()->DoOperations(m_update->GetSolver()), ZEM::ResultTypeSuccess);
  EXPECT_FALSE(m_update->TestPostSolverOperation(Operations(), true, result));
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), 100.0 * 60 * 40, 1e-6);
  EXPECT_EQ(kwmtest::FaceNear(m_body, 50, 30, 40), m_top);
  for (int stage : {270, 277, 272, 287}) EXPECT_EQ(StageCalls(stage), 1) << stage;
  EXPECT_EQ(StageCalls(275), 0) << "no body step after a failed face step";
}

INSTANTIATE_TEST_SUITE_P(PreviewModes, PostSolveFailureTest,
                         ::testing::Values(ZEM::PreviewModeOff, ZEM::PreviewModeFailureOnly));

// Without a solved status the pass does nothing and answers false, but still closes its timer
// and stores its time.
TEST_F(PostSolveTest, AnUnsolvedSolverGivesNoPass) {
  Prepare(fx::Block(100, 60, 40), 50, 30);
  m_update->CreateSolver();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_FALSE(m_update->TestPostSolverOperation(Operations(), true, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(StageCalls(270), 1);
  EXPECT_EQ(StageCalls(274), 0);
  EXPECT_GE(GetApplyTime(), 0.0);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), 100.0 * 60 * 40, 1e-6);
}

// Occurrence transforms by the pattern's behaviour: a pattern whose occurrences change shape
// gets the identity for each present occurrence whatever moved; a rigid one takes, per
// occurrence, the change of its first changed face, the identity when none changed; a pattern
// of patterns that changes its leaves' shape resets both levels, while an all-rigid one gives
// every occurrence of both levels the first change found.
TEST_F(PostSolveTest, PatternOccurrenceTransformsFollowTheBehaviour) {
  Prepare(fx::Block(100, 60, 40), 50, 30);
  const std::vector<int32_t> faces = fx::Faces(m_body);
  ASSERT_GE(faces.size(), 6u);
  auto ref = [&](int i) -> Object* { return Reference::TestCreate(m_session, faces[i], nullptr); };
  const ZEMBody body(m_body);
  EntityChanges changes;
  changes.AddOrUpdateEntityChange(body, faces[1], Moved(0, 0, 10));
  changes.AddOrUpdateEntityChange(body, faces[3], Moved(5, 0, 0));

  auto* shaped = new modeltest::TestPattern(m_session);
  shaped->Place({{ref(0), ref(1)}, {ref(2), ref(3)}});
  shaped->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, 1);
  auto* rigid = new modeltest::TestPattern(m_session);
  rigid->Place({{ref(0), ref(1)}, {ref(2), ref(3)}, {ref(4), ref(5)}});
  rigid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, 1);
  auto* leaf = new modeltest::TestPattern(m_session);
  leaf->Place({{ref(1)}, {ref(3)}});
  auto* outer = new modeltest::TestPattern(m_session);
  outer->Place({{leaf}});
  outer->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, 1);
  auto* rigidLeaf = new modeltest::TestPattern(m_session);
  rigidLeaf->Place({{ref(0)}, {ref(1)}, {ref(2)}});
  auto* rigidOuter = new modeltest::TestPattern(m_session);
  rigidOuter->Place({{rigidLeaf}});
  rigidOuter->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, 1);

  m_update->PatternUpdateOccurrenceXforms(changes);
  struct Expected {
    Pattern* pattern;
    int occurrence;
    Vec translation;
  };
  const Expected table[] = {
      {shaped, 0, Vec(0, 0, 0)},     {shaped, 1, Vec(0, 0, 0)},     {rigid, 0, Vec(0, 0, 10)},
      {rigid, 1, Vec(5, 0, 0)},      {rigid, 2, Vec(0, 0, 0)},      {leaf, 0, Vec(0, 0, 0)},
      {leaf, 1, Vec(0, 0, 0)},       {outer, 0, Vec(0, 0, 0)},      {rigidLeaf, 0, Vec(0, 0, 10)},
      {rigidLeaf, 1, Vec(0, 0, 10)}, {rigidLeaf, 2, Vec(0, 0, 10)}, {rigidOuter, 0, Vec(0, 0, 10)},
  };
  for (const Expected& e : table) {
    Xform xform;
    ASSERT_TRUE(m_update->GetOccurrenceTransform(e.pattern, e.occurrence, xform))
        << e.pattern->GetTag() << " " << e.occurrence;
    EXPECT_TRUE(Vec::IsCoincident(TranslationOf(xform), e.translation))
        << e.pattern->GetTag() << " " << e.occurrence;
    EXPECT_TRUE(Xform::IsIdentityRotation(xform, false));
  }
  EXPECT_EQ(m_update->TestGetPatternOccurrenceXformMap().size(), std::size(table));
  m_update->Clear();
  EXPECT_TRUE(m_update->TestGetPatternOccurrenceXformMap().empty());
}

// The host hears of every rigid feature: the transform callback only of one that moved (by the
// solved change of its representative face), under its recreated tag; the post-apply callback
// of all of them with the moved flag and the tool body, a feature known only by its tool body
// included.
struct HostRecord {
  int feature;
  int body;
  Vec translation;
  bool moved;
};
std::vector<HostRecord> g_moves, g_applied;

void RecordMove(int, int feature, double transform[4][4], ZEM::ResultType&) {
  g_moves.push_back({feature, 0, Vec(transform[0][3], transform[1][3], transform[2][3]), true});
}
void RecordApplied(int, int feature, int body, const double transform[4][4], bool moved,
                   ZEM::ResultType&) {
  g_applied.push_back(
      {feature, body, Vec(transform[0][3], transform[1][3], transform[2][3]), moved});
}

TEST_F(PostSolveTest, TheHostHearsHowRigidFeaturesMoved) {
  Prepare(fx::Block(100, 60, 40), 50, 30);
  m_update->CreateSolver();
  const std::vector<int32_t> faces = fx::Faces(m_body);
  const int32_t movedFeature = 9001, stillFeature = 9002, toolOnly = 9003, recreated = 9101;
  m_update->TestSetPureConfiguredRPFRepresentativeFace(movedFeature, faces[0]);
  m_update->TestSetPureConfiguredRPFRepresentativeFace(stillFeature, faces[1]);
  m_update->TestAddChangedGeomData(faces[0], Moved(0, 0, 10));
  m_update->TestSetRecreatedFeatureTag(movedFeature, recreated);
  UpdateManager::FeatureMappingData tool;
  tool.toolBody = ZEMBody(m_body);
  m_update->TestAddMappingDataOfFeature(toolOnly, tool);

  g_moves.clear();
  g_applied.clear();
  m_update->NotifyFeatureTransformCallbacks();
  EXPECT_TRUE(g_moves.empty()) << "no callback set";
  m_session->SetFeatureTransformCallback(RecordMove);
  m_session->SetFeaturePostApplyCallback(RecordApplied);
  m_update->NotifyFeatureTransformCallbacks();

  ASSERT_EQ(g_moves.size(), 1u);
  EXPECT_EQ(g_moves[0].feature, recreated);
  EXPECT_TRUE(Vec::IsCoincident(g_moves[0].translation, Vec(0, 0, 10)));
  ASSERT_EQ(g_applied.size(), 3u);
  EXPECT_EQ(g_applied[0].feature, recreated);
  EXPECT_TRUE(g_applied[0].moved);
  EXPECT_TRUE(Vec::IsCoincident(g_applied[0].translation, Vec(0, 0, 10)));
  EXPECT_EQ(g_applied[1].feature, stillFeature);
  EXPECT_FALSE(g_applied[1].moved);
  EXPECT_EQ(g_applied[2].feature, toolOnly);
  EXPECT_EQ(g_applied[2].body, m_body);
  EXPECT_FALSE(g_applied[2].moved);
  m_session->SetFeatureTransformCallback(nullptr);
  m_session->SetFeaturePostApplyCallback(nullptr);
}

// The sections a pass regenerates: of a section cutting two instances, only the instance of the
// changed body's part; of a section whose plane moved, every instance it cuts; each pair once,
// in the order of section tag, then instance tag.
TEST_F(PostSolveTest, SectionsOfChangedPartsAndMovedPlanes) {
  Prepare(fx::Block(100, 60, 40), 50, 30);
  m_update->CreateSolver();
  const LX_TAG_t other = fx::Block(10, 10, 10, fx::Vec(0, 200, 0));
  const LX_TAG_t sectionBody = fx::Block(4, 4, 4, fx::Vec(0, 400, 0));
  Instance* ofBlock = Instance::Create(m_session, ZEMBody(m_body), nullptr);
  Instance* ofOther = Instance::Create(m_session, ZEMBody(other), nullptr);
  Instance* made = Instance::Create(m_session, ZEMBody(sectionBody), nullptr);
  const int32_t planeFace = fx::Faces(other).front();
  Section* cutting = Section::Create(m_session, nullptr);
  Section* onPlane =
      Section::Create(m_session, Reference::TestCreate(m_session, planeFace, nullptr));
  const int32_t edge = fx::Edges(sectionBody).front();
  for (Section* section : {cutting, onPlane})
    for (Instance* cut : {ofBlock, ofOther})
      ASSERT_TRUE(section->AddSectionGeometry(cut, made, {m_top}, {edge}));

  m_update->AddSectionsCuttingBody(ZEMBody(m_body));
  m_update->AddSectionsCuttingBody(ZEMBody(m_body));
  m_update->AddSectionsOnPlane({m_top, nullptr});
  m_update->AddSectionsOnPlane({planeFace, nullptr});
  using Pair = std::pair<Section*, Instance*>;
  const std::vector<Pair> expected{{cutting, ofBlock}, {onPlane, ofBlock}, {onPlane, ofOther}};
  const auto& pairs = m_update->GetSectionsToRegenerate();
  EXPECT_EQ(std::vector<Pair>(pairs.begin(), pairs.end()), expected);

  // A regeneration starts afresh: the drag's body alone, then every source at once, each pair
  // once, then nothing at all; the stage is counted every time.
  const std::map<int32_t, ChangedGeomData> none;
  const EntityChanges noChanges;
  m_update->RegenerateSections(noChanges, none, none, Operations(), {});
  EXPECT_EQ(std::vector<Pair>(pairs.begin(), pairs.end()),
            (std::vector<Pair>{{cutting, ofBlock}, {onPlane, ofBlock}}));
  EntityChanges changes;
  changes.AddOrUpdateEntityChange(ZEMBody(m_body), m_top, Moved(0, 0, 10));
  FeatureBodyId recreated;
  recreated.body = ZEMBody(other);
  m_update->RegenerateSections(changes, none, {{planeFace, Moved(0, 0, 1)}}, Operations(),
                               {recreated, recreated});
  EXPECT_EQ(std::vector<Pair>(pairs.begin(), pairs.end()),
            (std::vector<Pair>{
                {cutting, ofBlock}, {cutting, ofOther}, {onPlane, ofBlock}, {onPlane, ofOther}}));
  m_update->RegenerateSections(noChanges, none, none, nullptr, {});
  EXPECT_TRUE(pairs.empty());
  EXPECT_EQ(StageCalls(287), 3);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), 100.0 * 60 * 40, 1e-6);
}

}  // namespace
