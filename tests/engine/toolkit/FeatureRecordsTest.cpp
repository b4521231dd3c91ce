// The records of the toolkit layer: the per-body cache, blend options and results, offset data
// and edge-offset arrays in kernel memory.
#include <cstring>

#include "FeatureSupport.h"
#include "toolkit/KWMBlendIdentifyResult.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"
#include "toolkit/KWMOffsetData.h"
#include "toolkit/KWMUtils.h"

namespace toolkittest {
namespace {

using namespace ZEMUNIT015;

// These tests fill the toolkit layer's records, pass them through KWMUtils and read the fields
// back. The two-block fixture supplies real face tags, which serve as map keys and record
// entities, and the parameters object whose caches are copied, refreshed and reset. Within a test
// the steps build on each other: results gather in one record before it is freed, and one
// edge-offset copy is released before it is used again.
class FeatureRecords : public TwoBodies {};

TEST_F(FeatureRecords, ParametersCopyAndResetTheirCaches) {
  FeatureMultipleBodyParameters params = Params(5, true, false);
  params.m_featureToType[11] = KWM_feat_rigid_c;
  params.m_siblingLists[7] = {11, 12};
  // Self-assignment has to leave the sibling list alone; an assignment that cleared its target
  // first would lose {11, 12}.
  params = params;
  EXPECT_EQ(params.m_siblingLists[7], (std::vector<int32_t>{11, 12}));
  // The target starts with a different body count, version, definition and flags from the source,
  // so equal values below can only come from CopyFrom.
  FeatureMultipleBodyParameters copy(ZEMBody(a), static_cast<ZEM::Version>(700), 0, false, true);
  copy.CopyFrom(params);
  EXPECT_EQ(copy.m_bodies.size(), 2u);
  EXPECT_EQ(copy.m_featureToType[11], KWM_feat_rigid_c);
  EXPECT_EQ(copy.m_version, kVersion);
  EXPECT_EQ(KWMUtils::FeaturePropertiesAttDefOf(copy), 5);
  EXPECT_FALSE(copy.m_identifierGrouping);
  // Fresh keeps the bodies but not the cached types. It leaves copy as it was, and the reset
  // checks below rely on copy still holding its sibling list.
  const FeatureMultipleBodyParameters fresh = copy.Fresh();
  EXPECT_TRUE(fresh.m_featureToType.empty());
  EXPECT_EQ(fresh.m_bodies, copy.m_bodies);
  // The flag is compared with m_multiBody, which CopyFrom set to true. Passing true therefore
  // keeps the caches, while passing false empties them and stores the new flag.
  KWMUtils::FeatureCacheReset(copy, true);
  EXPECT_FALSE(copy.m_siblingLists.empty()) << "same flag: nothing happens";
  KWMUtils::FeatureCacheReset(copy, false);
  EXPECT_TRUE(copy.m_siblingLists.empty());
  EXPECT_FALSE(copy.m_multiBody);
  // Without a definition the sibling flag is false and nothing is cached.
  copy.m_featurePropertiesAttDef = 0;
  EXPECT_FALSE(KWMUtils::FeatSiblingFlag(copy, 11));
  EXPECT_TRUE(copy.m_featureToSiblingFlag.empty());
}

TEST_F(FeatureRecords, BlendOptionsAndResults) {
  const ZEM::Version version = kVersion;
  const KWMIdentifyBlendsOptions options(version, 0.01, true, true, false, true, 50880, 3,
                                         "integer", 2, true, 51131);
  EXPECT_EQ(options.m_blendRecognitionMethod, 1);
  EXPECT_FALSE(options.m_toolkitFlag);
  EXPECT_FALSE(options.m_firstFurtherFlag);
  EXPECT_TRUE(options.m_secondFurtherFlag);
  EXPECT_TRUE(options.m_blendCacheAllowed);
  EXPECT_EQ(options.m_optimiseChainCode, 51131);
  EXPECT_FALSE(options.m_identifyUnlabelledBlends);

  KWMBlendIdentifyResult result;
  KWMUtils::InitResultRecord(result);
  KWMUtils::BlendResultAppendChain(result, {fa[0], fa[1]}, {7, 8});
  // fa[1] is in both chains, with detail 8 first and 9 now. Both chains are stored, but the detail
  // map keeps 8.
  KWMUtils::BlendResultAppendChain(result, {fa[1], fa[2]}, {9, 10});
  // Fewer details than faces: the faces beyond them get none.
  KWMUtils::BlendResultAppendChain(result, {fa[3], fa[4]}, {11});
  EXPECT_EQ(result.m_chains.size(), 3u);
  EXPECT_EQ(result.m_details.at(fa[1]), 8) << "the first value is kept";
  EXPECT_EQ(result.m_details.at(fa[2]), 10);
  EXPECT_EQ(result.m_details.count(fa[4]), 0u);

  const int body = zem::fixtures::FilletedBlock();
  const std::vector<int> faces = zem::fixtures::Faces(body);
  KWM_FACE_identify_blends_o_s raw{4, 0, 50880, 1, 0, 1, 1, 1e-6, 51130};
  ASSERT_EQ(KWMUtils::FaceIdentifyBlendsRaw(kVersion, static_cast<int>(faces.size()), faces.data(),
                                            50600, &raw, &result.m_record),
            0);
  // One call handles both parts of the result: the record filled by the kernel drops to zero
  // chains, and the chains and details appended above are emptied.
  KWMUtils::FreeBlendIdentifyResult(result);
  EXPECT_EQ(result.m_record.n_chains, 0);
  EXPECT_TRUE(result.m_chains.empty());
  EXPECT_TRUE(result.m_details.empty());
}

TEST_F(FeatureRecords, EdgeOffsetArraysCopyDeep) {
  KWMEdgeOffsetArray empty;
  // An array that was never filled may be freed, and its record pointer stays null.
  FreeKWMRecordArray(empty);
  EXPECT_EQ(empty.records, nullptr);

  int values[] = {4, 5, 6};
  // Both records share one local value array, and the second has a count of -2. This source lives
  // on the stack, so only the copy may go to FreeKWMRecordArray.
  KWM_edge_offset_s records[2] = {{fa[0], 3, values, 1.5, 1, 9}, {fa[1], -2, values, 2.5, 0, 0}};
  const KWMEdgeOffsetArray source{2, records};
  KWMEdgeOffsetArray copy;
  KWMUtils::CopyEdgeOffsetArray(copy, source);
  ASSERT_EQ(copy.count, 2);
  ASSERT_NE(copy.records, records);
  EXPECT_EQ(copy.records[0].entity, fa[0]);
  ASSERT_EQ(copy.records[0].n_values, 3);
  ASSERT_NE(copy.records[0].values, values);
  EXPECT_EQ(std::memcmp(copy.records[0].values, values, sizeof values), 0);
  EXPECT_EQ(copy.records[0].value, 1.5);
  EXPECT_EQ(copy.records[1].n_values, 0) << "a negative count copies as empty";
  EXPECT_EQ(copy.records[1].values, nullptr);
  FreeKWMRecordArray(copy);

  const KWMEdgeOffsetArray none{-3, nullptr};
  // A negative record count is carried over unchanged with no records behind it, unlike the
  // negative value count inside a record, which became 0 above.
  KWMUtils::CopyEdgeOffsetArray(copy, none);
  EXPECT_EQ(copy.count, -3);
  EXPECT_EQ(copy.records, nullptr);

  KWMOffsetData data;
  data.m_firstFaces = {fa[0]};
  data.m_offset = 2.0;
  data.m_offsetKind = 51121;
  const KWMOffsetData other(data);
  EXPECT_EQ(other.m_firstFaces, data.m_firstFaces);
  EXPECT_EQ(other.m_offsetKind, 51121);
}

TEST_F(FeatureRecords, MutuallyDependentBlendsNeedARigidFeature) {
  // fa[0] is a face of a plain block on which no feature was made, so the answer is false.
  EXPECT_FALSE(KWMUtils::KeepMutuallyDependentBlend(kVersion, fa[0], 1e-6, 0, "integer", 0));
}

}  // namespace
}  // namespace toolkittest
