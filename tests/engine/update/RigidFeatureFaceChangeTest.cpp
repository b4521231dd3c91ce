// Rigid procedural features around the face change: the tool-body copy that the face change
// reintegrates, with its mapping entries re-pointed onto the copy, and the transform a feature
// takes from the solve or from its representative face.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../model/base/ModelTestSupport.h"
#include "../toolkit/FeatureSupport.h"
#include "FaceChangeSupportTest.h"
#include "UpdateTestSupport.h"
#include "edits/MappingData.h"
#include "foundation/Xform.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/apply/PostSolveApplication.h"
#include "solver/apply/SolutionChangeData.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

struct RemakeCall {
  int feature;
  int toolBody;
  int mapping;
};
std::vector<RemakeCall> g_remakes;

class RigidFeatureFaceChangeTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
  }
  std::vector<int32_t> Faces(LX_TAG_t body) {
    std::vector<int32_t> faces;
    ZEMBody(body).GetFaces(m_session->GetVersion(), &faces, true);
    return faces;
  }
  std::vector<std::pair<int, int>> Entries(MappingData* mapping) {
    std::vector<std::pair<int, int>> entries;
    for (int i = 0; i < mapping->GetCount(); ++i) {
      int key = 0, value = 0;
      if (mapping->GetEntry(i, &key, &value)) entries.emplace_back(key, value);
    }
    return entries;
  }

  UpdateManager* m_update = nullptr;
};

// Every entry naming a face of the tool body names the copy's face of the same identifier
// afterwards, re-pointed once each: entries of one key go back behind the others, so the walk
// meets them again at other places.
TEST_F(RigidFeatureFaceChangeTest, AToolBodyCopyTakesOverTheMappingEntriesOfItsFaces) {
  const LX_TAG_t tool = fx::Block(10, 10, 10, fx::Vec(0, 0, 40));
  const LX_TAG_t target = fx::Block(100, 60, 40);
  const std::vector<int32_t> toolFaces = Faces(tool);
  const int32_t key = Faces(target).front();
  ASSERT_EQ(toolFaces.size(), 6u);
  auto* mapping = new MappingData(m_session, nullptr);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(mapping->AddEntry(key, toolFaces[i], false), 0);
  mapping->ClearAddedEntries();

  const ZEMBody copy =
      UpdateManager::CreateToolBodyCopy(m_session, ZEMBody(tool), mapping->GetTag());
  ASSERT_TRUE(copy.IsValid());
  EXPECT_NE(copy.GetTag(), tool);
  EXPECT_TRUE(kwmtest::Valid(copy.GetTag()));
  EXPECT_NEAR(kwmtest::Volume(copy.GetTag()), 1000.0, 1e-6);
  EXPECT_EQ(mapping->GetAddedEntries().size(), 4u) << "each entry re-pointed once";
  const std::vector<int32_t> copyFaces = Faces(copy.GetTag());
  std::multiset<int32_t> identifiers;
  for (const auto& [entryKey, face] : Entries(mapping)) {
    EXPECT_EQ(entryKey, key);
    EXPECT_NE(std::find(copyFaces.begin(), copyFaces.end(), face), copyFaces.end());
    identifiers.insert(m_lx.EntityAskIdentifier(face));
  }
  std::multiset<int32_t> expected;
  for (int i = 0; i < 4; ++i) expected.insert(m_lx.EntityAskIdentifier(toolFaces[i]));
  EXPECT_EQ(identifiers, expected);

  const ZEMBody plain = UpdateManager::CreateToolBodyCopy(m_session, ZEMBody(tool), 0);
  EXPECT_TRUE(plain.IsValid());
  mapping->Destroy();
}

// Without the solver's word the representative face's solved change is the transform.
TEST_F(RigidFeatureFaceChangeTest, ARigidFeatureMovesWithItsRepresentativeFace) {
  m_update->CreateSolver();
  const int32_t feature = 9001;
  const int32_t face = 9002;
  Xform transform = Xform::Identity();
  bool moved = true;
  m_update->GetRPFTransform(feature, transform, &moved);
  EXPECT_FALSE(moved) << "neither the solver nor a representative face";
  EXPECT_TRUE(Xform::IsIdentity(transform));

  m_update->TestSetPureConfiguredRPFRepresentativeFace(feature, face);
  m_update->GetRPFTransform(feature, transform, &moved);
  EXPECT_FALSE(moved) << "the representative face has no change";

  struct Row {
    const char* what;
    Xform change;
    bool moved;
  } rows[3];
  rows[0] = {"turned", Xform(), true};
  Xform::SetRotationAngle(rows[0].change, Vec(0, 0, 1), M_PI / 6);
  rows[1] = {"moved", Xform(), true};
  rows[1].change.t[2] = 4;
  rows[2] = {"left where it was", Xform(), false};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    m_update->TestAddChangedGeomData(face, updatetest::TransformChange(row.change));
    moved = !row.moved;
    m_update->GetRPFTransform(feature, transform, &moved);
    EXPECT_EQ(moved, row.moved);
    EXPECT_TRUE(Xform::IsEqual(transform, row.change));
    m_update->GetRPFTransform(feature, transform, nullptr);
  }
}

// A rigid feature beside the top, whose host made no tool body: the group's face change moves
// the top, and the host is asked to remake the feature with its mapping, which then goes.
TEST_F(RigidFeatureFaceChangeTest, TheHostRemakesAFeatureBesideTheChangedFace) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const LX_TAG_t top = kwmtest::FaceNear(block, 50, 30, 40);
  const LX_TAG_t side = kwmtest::FaceNear(block, 50, 0, 20);
  const int feature = toolkittest::MakeFeature({side}, {1}, 0, 7, 50521);
  ASSERT_NE(feature, 0);
  auto* mapping = new MappingData(m_session, nullptr);
  const int32_t mappingTag = mapping->GetTag();
  UpdateManager::FeatureMappingData record;
  record.mappingData = mappingTag;
  m_update->TestAddMappingDataOfFeature(feature, record);
  g_remakes.clear();
  m_session->SetFeatureRemakeCallback(
      [](int, int remade, int toolBody, int tag, int&, ZEM::ResultType&) {
        g_remakes.push_back({remade, toolBody, tag});
      });

  EntityChanges changes;
  Xform lift;
  lift.t[2] = 10;
  changes.AddOrUpdateEntityChange(ZEMBody(block), top, updatetest::TransformChange(lift));
  SolutionChangeData solution;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_TRUE(ApplyFaceTransforms(m_update, m_session, m_session->GetOperationsManager(), changes,
                                  solution, result, nullptr));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 50, 1e-6);
  ASSERT_EQ(g_remakes.size(), 1u);
  EXPECT_EQ(g_remakes[0].feature, feature);
  EXPECT_EQ(g_remakes[0].toolBody, 0);
  EXPECT_EQ(g_remakes[0].mapping, mappingTag);
  EXPECT_EQ(m_session->GetTagManager()->FindMappingDataFromTag(mappingTag), nullptr);
  m_session->SetFeatureRemakeCallback(nullptr);
}

}  // namespace
