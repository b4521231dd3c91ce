// The tool bodies of rigid procedural features that a configure touches, made by the host
// through the feature-procedure or the replace-tool-body callback: what each path records, the
// tool bodies that cannot serve, refusals, and features already built or complete.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <vector>

#include "../model/base/ModelTestSupport.h"
#include "../toolkit/FeatureSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureManagerFactory.h"
#include "edits/MappingData.h"
#include "edits/RPFInformation.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

struct Host {
  int procedureCalls = 0;
  int replaceCalls = 0;
  int partition = 0;
  int mapping = 0;
  int toolBody = 0;
  // Where the tool body is made: the partition given, else the one current.
  bool inGivenPartition = true;
  bool refuse = false;
  bool noToolBody = false;
  bool force = false;
  std::vector<int> faces;
  int canonical = 3;
  int identifier = 7;
  Interaction* session = nullptr;
};
Host g_host;

// The host's tool body: a sheet of the boss's faces holding a feature of the boss's identifier
// and canonical count.
int CopySource(int partition) {
  LXUtils lx;
  const int current = lx.GetCurrentPartition();
  if (g_host.inGivenPartition) lx.PartitionSetCurrent(partition);
  int body = 0;
  KWM_ENTITY_track_r_s tracking{};
  const int code = KWM_FACE_copy(static_cast<int>(g_host.faces.size()), g_host.faces.data(),
                                 nullptr, &body, &tracking);
  KWM_ENTITY_track_r_f(&tracking);
  lx.PartitionSetCurrent(current);
  if (code != 0 || body == 0) return 0;
  const std::vector<int> faces = fx::Faces(body);
  std::vector<int> labels;
  for (size_t i = 0; i < faces.size(); ++i) labels.push_back(static_cast<int>(i) + 1);
  if (toolkittest::MakeFeature(faces, labels, g_host.canonical, g_host.identifier,
                               KWM_feat_rigid_c) == 0)
    return 0;
  return body;
}

void Procedure(int, int, int partition, int& body, int& mapping, ZEM::ResultType& result) {
  ++g_host.procedureCalls;
  g_host.partition = partition;
  g_host.mapping = mapping;
  body = g_host.toolBody = CopySource(partition);
  result = g_host.refuse ? ZEM::ResultTypeFailure : ZEM::ResultTypeSuccess;
}

ZEM::FeatureProcedureCallbackStatus Replace(int, int feature, int, int, int partition,
                                            int information) {
  ++g_host.replaceCalls;
  g_host.partition = partition;
  if (g_host.refuse) return ZEM::FeatureProcedureCallbackStatusRefused;
  auto* record = dynamic_cast<RPFInformation*>(
      g_host.session->GetTagManager()->FindTaggedEntityFromTag(information));
  if (record == nullptr || record->GetTargetFeature() != feature)
    return ZEM::FeatureProcedureCallbackStatusRefused;
  if (!g_host.noToolBody) {
    g_host.toolBody = CopySource(partition);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    record->SetToolBody(ZEMBody(g_host.toolBody), result);
    if (result != ZEM::ResultTypeSuccess) return ZEM::FeatureProcedureCallbackStatusRefused;
  }
  record->SetForceRemoveRecreate(g_host.force);
  return ZEM::FeatureProcedureCallbackStatusSuccess;
}

class ProceduralFeatureToolBodiesTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    g_host = Host{};
    g_host.session = m_session;
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    m_block = fx::BlockWithBoss(100, 60, 40, 10, 10);
    ASSERT_NE(m_block, 0);
    m_bossFaces = {kwmtest::FaceNear(m_block, 50, 30, 45), kwmtest::FaceNear(m_block, 50, 30, 50)};
    // Three canonical topologies of which two stand: the feature is not complete.
    m_boss = toolkittest::MakeFeature(m_bossFaces, {1, 2}, 3, 7, KWM_feat_rigid_c);
    ASSERT_NE(m_boss, 0);
    g_host.faces.assign(m_bossFaces.begin(), m_bossFaces.end());
  }
  void TearDown() override {
    m_session->SetFeatureProcedureCallback(nullptr);
    m_session->SetReplaceToolBodyCallback(nullptr);
    ReferenceSessionTest::TearDown();
  }
  bool Make(bool skipComplete, int32_t* status = nullptr) {
    return m_update->MakeProceduralFeatureToolBodies({m_boss}, skipComplete, false, status);
  }
  const UpdateManager::FeatureMappingData* Entry() const {
    const auto& entries = m_update->GetMappingDataOfFeatures();
    const auto found = entries.find(m_boss);
    return found != entries.end() ? &found->second : nullptr;
  }
  void ExpectBlockAsBefore() {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 40 + 3.14159265358979323846 * 1000, 1e-6);
  }

  UpdateManager* m_update = nullptr;
  LX_TAG_t m_block = 0;
  std::vector<int32_t> m_bossFaces;
  int m_boss = 0;
};

// The feature procedure builds the tool body in the session partition and gets a mapping object
// to fill; the entry holds both, and the host is not asked again within the operation.
TEST_F(ProceduralFeatureToolBodiesTest, TheFeatureProcedureBuildsTheToolBodyOnce) {
  m_session->SetFeatureProcedureCallback(&Procedure);
  const int current = m_lx.GetCurrentPartition();
  ASSERT_TRUE(Make(true));
  EXPECT_EQ(m_lx.GetCurrentPartition(), current);
  EXPECT_EQ(g_host.procedureCalls, 1);
  EXPECT_EQ(g_host.partition, m_session->GetZEMPartition(false));
  const UpdateManager::FeatureMappingData* entry = Entry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->toolBody.GetTag(), g_host.toolBody);
  EXPECT_NE(entry->mappingData, 0);
  EXPECT_EQ(entry->mappingData, g_host.mapping);
  EXPECT_NE(m_session->GetTagManager()->FindMappingDataFromTag(entry->mappingData), nullptr);
  EXPECT_TRUE(entry->targetLabelToToolShell.empty());
  EXPECT_TRUE(kwmtest::Valid(g_host.toolBody));

  ASSERT_TRUE(Make(false));
  EXPECT_EQ(g_host.procedureCalls, 1) << "built already";
  ExpectBlockAsBefore();
}

// A tool body outside the session partition, or a host that fails, gives no entry; the engine's
// mapping object goes and the current partition is the caller's again.
TEST_F(ProceduralFeatureToolBodiesTest, AToolBodyThatCannotServeGivesNoEntry) {
  m_session->SetFeatureProcedureCallback(&Procedure);
  struct Row {
    const char* what;
    bool inGivenPartition;
    bool refuse;
  } rows[] = {{"another partition", false, false}, {"the host fails", true, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    g_host.inGivenPartition = row.inGivenPartition;
    g_host.refuse = row.refuse;
    const int current = m_lx.GetCurrentPartition();
    EXPECT_FALSE(Make(false));
    EXPECT_EQ(m_lx.GetCurrentPartition(), current);
    EXPECT_EQ(Entry(), nullptr);
    EXPECT_NE(g_host.mapping, 0);
    EXPECT_EQ(m_session->GetTagManager()->FindMappingDataFromTag(g_host.mapping), nullptr);
  }
  ExpectBlockAsBefore();
}

// With both callbacks the replace-tool-body callback describes the tool body; a forced
// removal is recorded. A refusal sets the callout status, and a host that sets no tool body
// fails without one.
TEST_F(ProceduralFeatureToolBodiesTest, TheReplaceCallbackDescribesTheToolBody) {
  m_session->SetFeatureProcedureCallback(&Procedure);
  m_session->SetReplaceToolBodyCallback(&Replace);
  struct Row {
    const char* what;
    bool refuse;
    bool noToolBody;
    bool answer;
    int status;
  } rows[] = {{"refused", true, false, false, 1},
              {"no tool body", false, true, false, 0},
              {"a tool body, removal forced", false, false, true, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    g_host.refuse = row.refuse;
    g_host.noToolBody = row.noToolBody;
    g_host.force = true;
    int32_t status = 0;
    EXPECT_EQ(Make(false, &status), row.answer);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(g_host.procedureCalls, 0);
    EXPECT_EQ(Entry() != nullptr, row.answer);
    EXPECT_EQ(m_update->GetForceRemoveRecreateFeatures().count(m_boss), row.answer ? 1u : 0u);
  }
  EXPECT_EQ(g_host.replaceCalls, 3);
  ASSERT_NE(Entry(), nullptr);
  EXPECT_EQ(Entry()->toolBody.GetTag(), g_host.toolBody);
  EXPECT_EQ(Entry()->mappingData, 0);
  ExpectBlockAsBefore();
}

// A complete feature is left out of the post-configure evaluation, but offered when the
// replacement asks.
TEST_F(ProceduralFeatureToolBodiesTest, ACompleteFeatureIsOfferedOnlyWhenAsked) {
  m_session->SetFeatureProcedureCallback(&Procedure);
  m_boss = toolkittest::MakeFeature(m_bossFaces, {1, 2}, 2, 8, KWM_feat_rigid_c);
  ASSERT_NE(m_boss, 0);
  g_host.canonical = 2;
  g_host.identifier = 8;
  EXPECT_TRUE(Make(true));
  EXPECT_EQ(g_host.procedureCalls, 0);
  EXPECT_EQ(Entry(), nullptr);
  EXPECT_TRUE(Make(false));
  EXPECT_EQ(g_host.procedureCalls, 1);
  EXPECT_NE(Entry(), nullptr);
}

// The post-configure evaluation offers the features of rigid pattern occurrences; the host's
// refusal makes the configure fail with 39, without a callback at all it fails too.
TEST_F(ProceduralFeatureToolBodiesTest, TheEvaluationFailsWithTheHostsRefusal) {
  m_update->CreateSolver();
  ConfigureManagerBase* manager = ConfigureManagerFactory::CreateConfigureManager(
      m_session, m_update, m_session->GetOperationsManager(), ZEM::ConfigureAlgorithm1,
      &m_update->GetConfigureConnections());
  ASSERT_NE(manager, nullptr);
  m_update->TestSetPureConfiguredRPFRepresentativeFace(m_boss, m_bossFaces.front());
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(m_update->EvaluateProceduralFeatures(manager, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess) << "no callback";

  m_session->SetReplaceToolBodyCallback(&Replace);
  g_host.refuse = true;
  EXPECT_FALSE(m_update->EvaluateProceduralFeatures(manager, result));
  EXPECT_EQ(result, ZEM::ResultTypeHostCallbackFailed);
  EXPECT_EQ(g_host.replaceCalls, 1);

  g_host.refuse = false;
  result = ZEM::ResultTypeSuccess;
  EXPECT_TRUE(m_update->EvaluateProceduralFeatures(manager, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_NE(Entry(), nullptr);
  delete manager;
  ExpectBlockAsBefore();
}

// A configure that drags the top beside the boss asks the host for the boss's tool body once;
// a host that refuses makes the configure fail and the block stays as it was.
TEST_F(ProceduralFeatureToolBodiesTest, AConfigureBesideTheBossAsksTheHost) {
  Part::Create(m_session, {ZEMBody(m_block)});
  const int32_t top = kwmtest::FaceNear(m_block, 50, 30, 40);
  ASSERT_TRUE(m_session->TestAddSelectedReference(Reference::TestCreate(m_session, top, nullptr)));
  double point[3] = {10, 10, 40}, up[3] = {0, 0, 1};
  ASSERT_EQ(m_session->OperationSetDragLinear(point, up, point), 0);
  m_session->GetGeometricFindOptions()->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone);
  struct Row {
    const char* what;
    bool refuse;
  } rows[] = {{"the host refuses", true}, {"the host builds it", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    m_session->SetReplaceToolBodyCallback(&Replace);
    g_host.refuse = row.refuse;
    g_host.replaceCalls = 0;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(m_update->Initialise(m_session->GetOperationsManager(), result), !row.refuse);
    EXPECT_EQ(g_host.replaceCalls, 1);
    EXPECT_EQ(Entry() != nullptr, !row.refuse);
    ExpectBlockAsBefore();
    m_update->Clear();
  }
}

}  // namespace
