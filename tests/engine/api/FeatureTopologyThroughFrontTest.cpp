// Feature topology and unders edits through the front's tables: the option lists the host fills,
// the checks that keep a rigid feature on at most one under and on one body, and refusals that
// leave the feature and the body as they were.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/structure/CSysAttribData.h"
#include "model/structure/CoordinateSystem.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Ints;
using fronttest::Raw;
using fronttest::Values;

class FeatureTopologyThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_block = fx::Block(10, 20, 30);
    m_faces = fx::Faces(m_block);
    m_volume = kwmtest::Volume(m_block);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_NE(Raw<slots::CreatePart>()(&m_handle, Ints({m_block}), &result), 0);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  void TearDown() override {
    LX_ENTITY_delete(1, &m_block);
    KernelFront::TearDown();
  }
  // A feature of the type owning one face of the block and standing on the given faces.
  int Feature(int type, int owned, const std::vector<int>& unders) {
    std::vector<int> underTags, labels;
    for (int i : unders) {
      underTags.push_back(m_faces[i]);
      labels.push_back(1);
    }
    KWM_TOPOL_make_feat_o_s options{4, 0, static_cast<int>(underTags.size()),
                                    underTags.empty() ? nullptr : underTags.data(),
                                    labels.empty() ? nullptr : labels.data(), 0, type, 0,
                                    nullptr, nullptr};
    const int topol = m_faces[owned];
    const int label = 1;
    int feature = 0;
    EXPECT_EQ(KWM_TOPOL_make_feat(1, &topol, &label, 1, 1, &options, &feature), 0);
    return feature;
  }
  static std::vector<int> UndersOf(int feature) {
    int count = 0;
    int* unders = nullptr;
    int* groups = nullptr;
    EXPECT_EQ(KWM_FEAT_ask_unders(feature, &count, &unders, &groups), 0);
    std::vector<int> out(unders, unders + count);
    LX_MEMORY_free(unders);
    LX_MEMORY_free(groups);
    return out;
  }
  static std::vector<int> TopolsOf(int feature) {
    int count = 0;
    int* topols = nullptr;
    int* values = nullptr;
    EXPECT_EQ(KWM_FEAT_ask_topols(feature, &count, &topols, &values), 0);
    std::vector<int> out(topols, topols + count);
    LX_MEMORY_free(topols);
    LX_MEMORY_free(values);
    return out;
  }
  int SetUndersOptions(const std::vector<int>& deleteUnders, const std::vector<int>& newUnders) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int options = Raw<slots::CreateFeatureSetUndersOptions>()(&m_handle, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    std::vector<int> deleteTags, newTags, labels;
    for (int i : deleteUnders) deleteTags.push_back(m_faces[i]);
    for (int i : newUnders) {
      newTags.push_back(m_faces[i]);
      labels.push_back(1);
    }
    Raw<slots::FeatureSetUndersOptionsSetDeleteUnders>()(&m_handle, options, Ints(deleteTags),
                                                         &result);
    Raw<slots::FeatureSetUndersOptionsSetNewUnders>()(&m_handle, options, Ints(newTags),
                                                      Ints(labels), &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return options;
  }
  void ExpectValidWithItsVolume() {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), m_volume, 1e-9 * m_volume);
  }

  ZEM::SessionHandle m_handle;
  int m_block = 0;
  std::vector<int> m_faces;
  double m_volume = 0;
};

TEST_F(FeatureTopologyThroughFront, OptionListsAreStoredAndReadBack) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int remove = Raw<slots::CreateFeatureRemoveTopolsOptions>()(&m_handle, &result);
  const int restore = Raw<slots::CreateFeatureRestoreTopolsOptions>()(&m_handle, &result);
  const std::vector<LX_TAG_t> blockEdges = fx::Edges(m_block);
  const std::vector<int> someEdges(blockEdges.begin(), blockEdges.begin() + 2);
  ZEM::Array<int> out;
  // Removal: a given list replaces the stored one, an empty one empties it.
  Raw<slots::FeatureRemoveTopolsOptionsSetBoundaryEdges>()(&m_handle, remove, Ints(someEdges),
                                                           &result);
  Raw<slots::FeatureRemoveTopolsOptionsGetBoundaryEdges>()(&m_handle, remove, out, &result);
  EXPECT_EQ(Values(out), someEdges);
  Raw<slots::FeatureRemoveTopolsOptionsSetBoundaryEdges>()(&m_handle, remove, Ints({}),
                                                           &result);
  Raw<slots::FeatureRemoveTopolsOptionsGetBoundaryEdges>()(&m_handle, remove, out, &result);
  EXPECT_TRUE(Values(out).empty());
  // Restoring: an empty list keeps the stored one; its getter is the removal's.
  Raw<slots::FeatureRestoreTopolsOptionsSetNonBoundaryEdges>()(&m_handle, restore,
                                                               Ints(someEdges), &result);
  Raw<slots::FeatureRestoreTopolsOptionsSetNonBoundaryEdges>()(&m_handle, restore, Ints({}),
                                                               &result);
  Raw<slots::FeatureRestoreTopolsOptionsGetNonBoundaryEdges>()(&m_handle, restore, out, &result);
  EXPECT_EQ(Values(out), someEdges);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);

  // Unders: the three lists, labels taken as they come.
  const int unders = SetUndersOptions({0}, {1});
  Raw<slots::FeatureSetUndersOptionsSetDeleteLabels>()(&m_handle, unders, Ints({7, 8}),
                                                       &result);
  ZEM::Array<int> labels;
  Raw<slots::FeatureSetUndersOptionsGetDeleteLabels>()(&m_handle, unders, out, &result);
  EXPECT_EQ(Values(out), (std::vector<int>{7, 8}));
  Raw<slots::FeatureSetUndersOptionsGetDeleteUnders>()(&m_handle, unders, out, &result);
  EXPECT_EQ(Values(out), (std::vector<int>{m_faces[0]}));
  Raw<slots::FeatureSetUndersOptionsGetNewUnders>()(&m_handle, unders, out, labels, &result);
  EXPECT_EQ(Values(out), (std::vector<int>{m_faces[1]}));
  EXPECT_EQ(Values(labels), (std::vector<int>{1}));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);

  // An edge among new unders: 1, the lists as they were.
  Raw<slots::FeatureSetUndersOptionsSetNewUnders>()(
      &m_handle, unders, Ints({m_faces[2], someEdges[0]}), Ints({1, 1}), &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  result = ZEM::ResultTypeSuccess;
  Raw<slots::FeatureSetUndersOptionsGetNewUnders>()(&m_handle, unders, out, labels, &result);
  EXPECT_EQ(Values(out), (std::vector<int>{m_faces[1]}));

  // A dead tag, or options of another class: 5.
  for (int wrong : {0, 987654, unders}) {
    result = ZEM::ResultTypeSuccess;
    Raw<slots::FeatureRemoveTopolsOptionsSetBoundaryEdges>()(&m_handle, wrong, Ints({}),
                                                             &result);
    EXPECT_EQ(result, ZEM::ResultTypeFailure) << wrong;
  }
  result = ZEM::ResultTypeSuccess;
  Raw<slots::FeatureSetUndersOptionsGetDeleteUnders>()(&m_handle, remove, out, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  ExpectValidWithItsVolume();
}

TEST_F(FeatureTopologyThroughFront, RigidFeatureKeepsAtMostOneUnder) {
  const int rigid = Feature(KWM_feat_rigid_c, 0, {1});
  ASSERT_NE(rigid, 0);
  struct Row {
    const char* what;
    std::vector<int> deleteUnders, newUnders;
    ZEM::ResultType expected;
  };
  const Row rows[] = {
      {"two new unders", {}, {2, 3}, ZEM::ResultTypeObjectNotFound},
      {"a second under beside the current one", {}, {2}, ZEM::ResultTypeObjectNotFound},
      {"the current under replaced", {1}, {2}, ZEM::ResultTypeSuccess},
  };
  for (const Row& row : rows) {
    const std::vector<int> before = UndersOf(rigid);
    const int options = SetUndersOptions(row.deleteUnders, row.newUnders);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Raw<slots::FeatureSetUnders>()(&m_handle, rigid, 1, options, &result);
    EXPECT_EQ(result, row.expected) << row.what;
    if (row.expected != ZEM::ResultTypeSuccess)
      EXPECT_EQ(UndersOf(rigid), before) << row.what;
    else
      EXPECT_EQ(UndersOf(rigid), (std::vector<int>{m_faces[2]})) << row.what;
    ExpectValidWithItsVolume();
  }
}

TEST_F(FeatureTopologyThroughFront, RefusalsLeaveTheFeature) {
  const int plain = Feature(KWM_feat_plain_c, 0, {1});
  const int complex = Feature(KWM_feat_complex_c, 2, {});
  ASSERT_NE(plain, 0);
  ASSERT_NE(complex, 0);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Unders of a feature neither rigid nor complex: 1.
  Raw<slots::FeatureSetUnders>()(&m_handle, plain, 1, SetUndersOptions({1}, {3}), &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(UndersOf(plain), (std::vector<int>{m_faces[1]}));

  // Restoring with a value list of another length: 1, nothing restored.
  const std::vector<int> topols = TopolsOf(complex);
  result = ZEM::ResultTypeSuccess;
  const int restore = Raw<slots::CreateFeatureRestoreTopolsOptions>()(&m_handle, &result);
  Raw<slots::FeatureRestoreTopols>()(&m_handle, complex, Ints({m_faces[3]}), Ints({}),
                                     restore, &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(TopolsOf(complex), topols);

  // Missing options: the two edits store nothing, the removal 5.
  result = ZEM::ResultTypeSuccess;
  Raw<slots::FeatureRestoreTopols>()(&m_handle, complex, Ints({m_faces[3]}), Ints({1}),
                                     987654, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  Raw<slots::FeatureSetUnders>()(&m_handle, complex, 1, restore, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  Raw<slots::FeatureRemoveTopols>()(&m_handle, complex, Ints({m_faces[2]}), restore, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  EXPECT_EQ(TopolsOf(complex), topols);
  ExpectValidWithItsVolume();
}

TEST_F(FeatureTopologyThroughFront, RestoredFacesOfAComplexFeatureLoseTheirReferences) {
  // A face next to the first: a restored face must touch the feature.
  const std::vector<LX_TAG_t> firstEdges = fx::FaceEdges(m_faces[0]);
  int next = 0;
  for (size_t f = 1; f < m_faces.size() && next == 0; ++f)
    for (LX_TAG_t edge : fx::FaceEdges(m_faces[f]))
      if (std::find(firstEdges.begin(), firstEdges.end(), edge) != firstEdges.end()) next = m_faces[f];
  ASSERT_NE(next, 0);
  std::vector<int> owned{m_faces[0], next};
  const std::vector<int> labels{1, 1};
  KWM_TOPOL_make_feat_o_s make{4, 0, 0, nullptr, nullptr, 0, KWM_feat_complex_c, 0, nullptr,
                               nullptr};
  int complex = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(2, owned.data(), labels.data(), 1, 1, &make, &complex), 0);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int remove = Raw<slots::CreateFeatureRemoveTopolsOptions>()(&m_handle, &result);
  Raw<slots::FeatureRemoveTopols>()(&m_handle, complex, Ints({next}), remove, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(TopolsOf(complex), (std::vector<int>{m_faces[0]}));

  const int reference = session->CreateReference(next, 0, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(reference, 0);
  const int restore = Raw<slots::CreateFeatureRestoreTopolsOptions>()(&m_handle, &result);
  Raw<slots::FeatureRestoreTopols>()(&m_handle, complex, Ints({next}), Ints({1}),
                                     restore, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  std::vector<int> topols = TopolsOf(complex);
  std::sort(topols.begin(), topols.end());
  std::vector<int> expected{m_faces[0], next};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(topols, expected);
  std::vector<ZEMUNIT015::Reference*> references;
  ZEMUNIT015::Reference::FindInteractionReferences(Engine(session), next, references, false);
  EXPECT_TRUE(references.empty()) << "the restored face's reference is destroyed";
  ExpectValidWithItsVolume();
}

// A rigid feature's coordinate system follows a new under: the origin goes to its nearest point
// on the new under face and the attribute on the feature is written again from the frame. A
// refused unders edit leaves the frame as it was.
TEST_F(FeatureTopologyThroughFront, ARigidFeaturesFrameFollowsItsNewUnder) {
  const int rigid = Feature(KWM_feat_rigid_c, 0, {1});
  ASSERT_NE(rigid, 0);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int system = Raw<slots::CreateCoordinateSystem>()(&m_handle, rigid, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  auto* engined = dynamic_cast<ZEMUNIT015::CoordinateSystem*>(
      Engine(session)->GetTagManager()->FindTaggedEntityFromTag(system));
  ASSERT_NE(engined, nullptr);
  const LX_VECTOR_t centre = kwmtest::Centre(m_faces[1]);
  Raw<slots::CoordinateSystemSetOrigin>()(
      &m_handle, system, ZEM::Position(centre.coord[0], centre.coord[1], centre.coord[2]),
      &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  const ZEM::Direction x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  Raw<slots::CoordinateSystemSetAxes>()(&m_handle, system, &x, &y, &z, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(engined->GetAttrib(), 0);
  ZEMUNIT015::Vec before;
  ASSERT_TRUE(engined->GetOriginVec(before));

  Raw<slots::FeatureSetUnders>()(&m_handle, rigid, 1, SetUndersOptions({}, {2, 3}), &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  ZEMUNIT015::Vec origin;
  ASSERT_TRUE(engined->GetOriginVec(origin));
  EXPECT_TRUE(ZEMUNIT015::Vec::IsNearZero(origin - before)) << "a refused edit moves nothing";

  result = ZEM::ResultTypeSuccess;
  Raw<slots::FeatureSetUnders>()(&m_handle, rigid, 1, SetUndersOptions({1}, {2}), &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_TRUE(engined->GetOriginVec(origin));
  LX_VECTOR_t normal;
  double offset = 0;
  kwmtest::FacePlane(m_faces[2], &normal, &offset);
  const auto along = [&](const ZEMUNIT015::Vec& p) {
    return p.x * normal.coord[0] + p.y * normal.coord[1] + p.z * normal.coord[2];
  };
  EXPECT_NEAR(along(origin), offset, 1e-9) << "on the new under face";
  EXPECT_NEAR(ZEMUNIT015::Vec::Length(origin - before), std::fabs(along(before) - offset), 1e-9)
      << "by the shortest way";
  ZEMUNIT015::Dir axis;
  EXPECT_TRUE(engined->GetZAxisDir(axis) && std::fabs(axis.z - 1) < 1e-12) << "axes kept";

  ASSERT_NE(engined->GetAttrib(), 0);
  ZEMUNIT015::CSysAttribData stored(engined->GetAttrib(), Engine(session));
  ASSERT_TRUE(stored.ReadAttributeData());
  EXPECT_TRUE(ZEMUNIT015::Vec::IsNearZero(stored.origin - origin));
  EXPECT_EQ(stored.xFlag + stored.yFlag + stored.zFlag, 3);
  EXPECT_TRUE(stored.ValidateData(m_faces[2]));
  EXPECT_FALSE(engined->IsStale());
  ExpectValidWithItsVolume();
}

}  // namespace
