// The toolkit's data on one body: relations, plates and joints by identifier, blends of the
// whole body, coincident face groups; and the single-item queries of the toolkit layer.
#include "PlateSupport.h"
#include "ToolkitTestSupport.h"
#include "foundation/ZEMBody.h"
#include "kernel/KernelReport.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMBlendIdentifyResult.h"
#include "toolkit/KWMUtils.h"

namespace toolkittest {
namespace {

using namespace ZEMUNIT015;

class BodyToolkit : public ToolkitTest {};

TEST_F(BodyToolkit, PlatesAndJointsById) {
  const LabelledPlate l = LabelBentPlate();
  const ZEMBody body(l.body);
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  // The two lookups below depend on this label: 12 must be found and 13 must not. That is why the
  // code is asserted rather than merely expected.
  KWMUtils::PlateSetIdentifier(kVersion, l.flat, 12, &code);
  ASSERT_EQ(code, ZEM::ResultTypeSuccess);
  // The list starts with 99 and must end up holding the flat plate alone, so FindPlatesById
  // replaces what is there instead of appending to it.
  std::vector<int32_t> plates{99};
  EXPECT_EQ(body.FindPlatesById(kVersion, 12, &plates, &code), 1);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_EQ(plates, std::vector<int32_t>{l.flat});
  // An identifier that no plate carries is an ordinary answer: count 0 with Success. A null list
  // is accepted when only the count is wanted. The empty body below also counts 0 but reports
  // ObjectNotFound, so only the code tells the two cases apart.
  EXPECT_EQ(body.FindPlatesById(kVersion, 13, nullptr, &code), 0);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_EQ(ZEMBody().FindPlatesById(kVersion, 12, &plates, &code), 0);
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
  KWMUtils::JointSetIdentifier(kVersion, l.joint, 5, &code);
  std::vector<int32_t> joints;
  EXPECT_EQ(body.FindJointsById(kVersion, 5, &joints, &code), 1);
  EXPECT_EQ(joints, std::vector<int32_t>{l.joint});

  FeatureMultipleBodyParameters params(body, kVersion, 0, false, true);
  std::vector<int32_t> features;
  EXPECT_TRUE(body.FindFeatures(kVersion, params, features, 0));
  EXPECT_EQ(features, std::vector<int32_t>{l.bend});
  // Emptied so that the check below sees only what FindFeaturesOfType puts in. That call still
  // answers true when no feature has the type asked for, so callers must look at the list and not
  // at the return value.
  features.clear();
  EXPECT_TRUE(body.FindFeaturesOfType(kVersion, 0, KWM_feat_rigid_c, params, features));
  EXPECT_TRUE(features.empty());

  // The bend's two cylinders belong to the one complex feature.
  EXPECT_EQ(KWMUtils::JointFindCornerFeature(l.joint, params), l.bend);
  // Both start at 0 and are filled by the call: the feature comes back as the return value, and
  // the bend's inner and outer cylinder faces come back through the pointers.
  int32_t inner = 0, outer = 0;
  EXPECT_EQ(KWMUtils::JointFacesFeature(kVersion, l.flat, l.upright, params, &inner, &outer),
            l.bend);
  EXPECT_EQ(inner, l.f.bendInner);
  EXPECT_EQ(outer, l.f.bendOuter);
  // The 3 must survive. With nothing to report the call answers 0 and leaves the list alone,
  // unlike FindPlatesById, which drops old contents when it finds something.
  std::vector<int32_t> found{3};
  EXPECT_EQ(KWMUtils::FeatAskPlatesAndJoints(l.bend, params, &found), 0) << "no unders";
  EXPECT_EQ(found, std::vector<int32_t>{3});
  EXPECT_TRUE(KWMUtils::ItemIsPlate(kVersion, l.flat));
  EXPECT_TRUE(KWMUtils::ItemIsConnector(kVersion, l.joint));
  EXPECT_TRUE(KWMUtils::ItemIsFeature(kVersion, l.bend));
  EXPECT_FALSE(KWMUtils::ItemIs(kVersion, 0));
}

TEST_F(BodyToolkit, WholeBodyBlendIdentification) {
  const ZEMBody body(zem::fixtures::FilletedBlock());
  KWMBlendIdentifyResult record;
  // The record is initialised, then filled, then read, and freed last. The chains have to be
  // looked at before FreeBlendIdentifyResult gives up the record's contents.
  KWMUtils::InitResultRecord(record);
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  const uint64_t count = body.IdentifyBlends(kVersion, &record, &code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_GT(count, 0u);
  EXPECT_FALSE(record.m_chains.empty());
  KWMUtils::FreeBlendIdentifyResult(record);
  // An empty body is refused with count 0, even with no record to fill. The code still holds
  // Success from the call before, so the check below shows that it is overwritten.
  EXPECT_EQ(ZEMBody().IdentifyBlends(kVersion, nullptr, &code), 0u);
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
}

TEST_F(BodyToolkit, CoincidentFaceGroupsEachOnce) {
  const int a = zem::fixtures::Block();
  const int b = zem::fixtures::Block(10, 20, 30, zem::fixtures::Vec(10, 0, 0));
  const std::vector<int> fa = zem::fixtures::Faces(a);
  const std::vector<int> fb = zem::fixtures::Faces(b);
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  // The first group spans two bodies and the second lies wholly on a. A plain walk over the faces
  // of a would meet groups at faces 0, 2 and 3, three times in all, yet the expected count is 2
  // because the group shared by faces 2 and 3 is reported once.
  KWMUtils::FaceSetCoincident(kVersion, {fa[0], fb[1]}, &code);
  KWMUtils::FaceSetCoincident(kVersion, {fa[2], fa[3]}, &code);
  // Seeded with one bogus group. A size of exactly 2 afterwards shows that the list is replaced,
  // and the last call shows that it is emptied even when a body has no groups.
  std::vector<std::vector<int32_t>> groups{{1}};
  EXPECT_EQ(ZEMBody(a).GetCoincidentFaceGroups(kVersion, groups), 2);
  ASSERT_EQ(groups.size(), 2u);
  for (const auto& group : groups) EXPECT_GE(group.size(), 2u);
  EXPECT_EQ(ZEMBody(zem::fixtures::Block()).GetCoincidentFaceGroups(kVersion, groups), 0);
  EXPECT_TRUE(groups.empty());
}

TEST_F(BodyToolkit, RelationsWithoutAnyAreLeftAlone) {
  const ZEMBody body(zem::fixtures::Block());
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  KWM_BODY_extract_relations_o_s clear{4, 0, 0, 0, nullptr};
  EXPECT_EQ(body.ExtractRelations(kVersion, &clear, &code), 2) << "no relations, keep flag clear";
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  // Still 1 although the body has no relations. Together with the next test this shows that the
  // answer follows the keep setting (1 kept, 2 not kept) and does not tell whether any relation
  // was found.
  EXPECT_EQ(body.ExtractRelations(kVersion, nullptr, &code), 1);
  EXPECT_EQ(body.RestoreRelations(kVersion, nullptr, &code), 2);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
}

TEST_F(BodyToolkit, RelationsExtractedAndRestored) {
  const int a = zem::fixtures::Block();
  const int b = zem::fixtures::Block(10, 20, 30, zem::fixtures::Vec(10, 0, 0));
  const ZEMBody body(a);
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  KWMUtils::FaceSetCoincident(kVersion, {zem::fixtures::Faces(a)[0], zem::fixtures::Faces(b)[1]},
                              &code);
  // Kept (the built record's keep flag): answer 1 and the relations stay.
  EXPECT_EQ(body.ExtractRelations(kVersion, nullptr, &code), 1);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(KWMUtils::EntityAskRelationOfClass3(kVersion, a));
  // Not kept: answer 2 and the relations are gone; restoring finds nothing extracted.
  KWM_BODY_extract_relations_o_s clear{4, 0, 0, 0, nullptr};
  EXPECT_EQ(body.ExtractRelations(kVersion, &clear, &code), 2);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_FALSE(KWMUtils::EntityAskRelationOfClass3(kVersion, a));
  EXPECT_EQ(body.RestoreRelations(kVersion, nullptr, &code), 2);
}

TEST_F(BodyToolkit, SessionPartsAndConstructions) {
  const int a = zem::fixtures::Block();
  std::vector<int32_t> parts;
  // Only a lower bound, since the session may hold other parts; the search below then makes sure
  // that this block is among them.
  EXPECT_GE(GetSessionPartsExceptConstructions(kVersion, parts), 1);
  EXPECT_NE(std::find(parts.begin(), parts.end(), a), parts.end());
  // A body without constructions answers 0 and must leave the 4 in place, so a caller who reuses a
  // list cannot take its contents as the result without checking the count.
  std::vector<int32_t> constructions{4};
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  EXPECT_EQ(ZEMBody(a).GetConstructions(kVersion, &constructions, false, &code), 0);
  EXPECT_EQ(constructions, std::vector<int32_t>{4});
  EXPECT_FALSE(ZEMBody(a).IsPasteTool(kVersion));
  std::vector<KWMEdgeOffsetArray> offsets;
  EXPECT_EQ(ZEMBody(a).GetFaceEdgeOffsets(kVersion, offsets), 0);
}

TEST_F(BodyToolkit, ItemQueriesAnswerFailuresPlainly) {
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  std::vector<int32_t> entities{8};
  // No entity has this tag. The failure is reported through the code, and the 8 in the list is
  // kept; the successful call further down on the same list replaces it with the one face.
  EXPECT_EQ(KWMUtils::CrefAskEntities(kVersion, 987654, &entities, &code), 0);
  EXPECT_EQ(code, ZEM::ResultTypeFailure);
  EXPECT_EQ(entities, std::vector<int32_t>{8});
  std::vector<int32_t> flags;
  code = ZEM::ResultTypeSuccess;
  // Records toolkit calls so that the test can tell an early refusal from a toolkit failure: an
  // empty entity list must give ObjectNotFound without KWM_ENTITY_repair_relations being reached
  // at all.
  ToolkitCallLog log;
  EXPECT_FALSE(KWMUtils::EntityRepairRelations(kVersion, {}, nullptr, flags, code));
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
  log.Stop();
  EXPECT_EQ(log.Count("KWM_ENTITY_repair_relations"), 0);
  EXPECT_STREQ(KWMUtils::ModuleName(), "ZEMUNIT015");
  const int owners[] = {KWM_CLASS_feat};
  const int types[] = {5901};
  const char* names[] = {"n"};
  KWM_ATTDEF_sf_s sf{"TEST/EMPTY", 5801, 1, owners, 1, types, names, 0};
  int32_t attdef = 0;
  // An unknown name leaves the tag at 0. After the definition is created, the same search must
  // give the very tag that creation returned.
  KWMUtils::AttdefFind(kVersion, "TEST/EMPTY", attdef);
  EXPECT_EQ(attdef, 0);
  KWMUtils::AttdefCreate(kVersion, sf, attdef);
  ASSERT_NE(attdef, 0);
  int32_t again = 0;
  KWMUtils::AttdefFind(kVersion, "TEST/EMPTY", again);
  EXPECT_EQ(again, attdef);

  const int block = zem::fixtures::Block();
  // Type 3 and identifier 77 are passed in that order and read back separately below. They differ
  // on purpose, so that swapped arguments would show.
  const int32_t cref = KWMUtils::EntityMakeCref(kVersion, {zem::fixtures::Faces(block)[0]}, 3,
                                                77, nullptr);
  ASSERT_NE(cref, 0);
  EXPECT_EQ(KWMUtils::CrefAskEntities(kVersion, cref, &entities, &code), 1);
  EXPECT_EQ(entities, std::vector<int32_t>{zem::fixtures::Faces(block)[0]});
  EXPECT_EQ(KWMUtils::CrefAskIdentifier(kVersion, cref, nullptr), 77);
  EXPECT_EQ(KWMUtils::CrefAskType(kVersion, cref, nullptr), 3);
  std::vector<int32_t> crefs;
  EXPECT_EQ(KWMUtils::EntityAskCrefs(kVersion, zem::fixtures::Faces(block)[0], nullptr, &crefs,
                                     nullptr),
            1);
  EXPECT_EQ(KWMUtils::BodyFindCrefsById(kVersion, block, 77, nullptr, &crefs, nullptr), 1);
  EXPECT_EQ(crefs, std::vector<int32_t>{cref});
  KernelReport report;
  KWMUtils::ReportIdentifyRecords(report);
}

}  // namespace
}  // namespace toolkittest
