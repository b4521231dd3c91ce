// Blend and chamfer identification on real bodies: kept chains with their details, the filters
// and the yes-or-no tests built on them.
#include <algorithm>
#include <cmath>

#include "ToolkitTestSupport.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMBlendIdentifyResult.h"
#include "toolkit/KWMBlendUndersRequest.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"
#include "toolkit/KWMUtils.h"

namespace toolkittest {
namespace {

using namespace ZEMUNIT015;

// Runs blend and chamfer identification on block fixtures and checks what KWMUtils hands back.
// Identification by shape fills a result record with chains and details, appends the kept faces to
// a list and sets a code; the record is initialised before the call and freed after its last use.
// Labels are separate from shape: a face found as a blend or sloped like a chamfer answers the
// label queries after data is set on it, and stops doing so once the data is unset. The options
// built here are shared by the tests, which vary at most the mutual flag.
KWMIdentifyBlendsOptions Options(bool includeMutual = true) {
  return KWMIdentifyBlendsOptions(kVersion, 1e-6, includeMutual, true, true, false, 50880, 0,
                                  nullptr, 0, false, 51130);
}

class BlendIdentify : public ToolkitTest {};

int32_t GeometryClass(int32_t face) {
  LXUtils lx;
  return lx.EntityAskGeometryClass(face);
}

TEST_F(BlendIdentify, FilletedBlockGivesChainsWithUnders) {
  const int body = zem::fixtures::FilletedBlock();
  const std::vector<int> faces = zem::fixtures::Faces(body);
  const std::vector<int> cylinders = {zem::fixtures::FaceOfClass(body, 4002)};
  // Makes sure the block has a round at all, so that a zero count below points to the
  // identification and not to the fixture.
  ASSERT_NE(cylinders[0], 0);

  KWMBlendIdentifyResult result;
  KWMUtils::InitResultRecord(result);
  // The -1 is a marker that must survive, which is why the size is count + 1 and the loop over
  // kept faces starts at the second element.
  std::vector<int32_t> kept{-1};
  ZEM::ResultType code = ZEM::ResultTypeNotApplicable;
  const uint64_t count = KWMUtils::FaceIdentifyBlends(Options(), faces, 50600, &result, &kept, &code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  ASSERT_GT(count, 0u);
  EXPECT_EQ(kept.size(), count + 1) << "kept faces are appended";
  // Every counted face must lie in a chain: chains of two faces and one face, for example, need a
  // count of 3.
  size_t inChains = 0;
  for (const auto& chain : result.m_chains) inChains += chain.size();
  EXPECT_EQ(inChains, count);
  for (int32_t face : std::vector<int32_t>(kept.begin() + 1, kept.end())) {
    EXPECT_EQ(GeometryClass(face), 4002);
    const KWM_blend_data_s* detail = KWMUtils::ChamferResultEntry(result, face);
    ASSERT_NE(detail, nullptr);
    EXPECT_GE(detail->n_face_sets, 2) << "a fillet rests on two faces";
  }
  // There is one result entry per chain, and entry 0 gives the faces of chain 0 in the same order.
  EXPECT_EQ(KWMUtils::ChamferResultCount(result), result.m_chains.size());
  std::vector<int32_t> chain;
  KWMUtils::ChamferResultFaces(result, chain, 0);
  EXPECT_EQ(chain, result.m_chains[0]);
  // Freed after the last read through a detail pointer. The kept list is a vector of its own, so
  // it can still be used below.
  KWMUtils::FreeBlendIdentifyResult(result);

  // Without a record only the count and the kept faces come back.
  std::vector<int32_t> again;
  EXPECT_EQ(KWMUtils::FaceIdentifyBlends(Options(false), faces, 50600, nullptr, &again, nullptr),
            count)
      << "fillets on a block rest on planes, so none is mutually dependent";

  // Unders of one fillet: two planar groups; the plane itself is no blend.
  const int32_t blend = kept[1];
  // Starts with a stale group. A call that appended would leave tag 7 to the class check below,
  // whereas the kept list above is meant to grow.
  std::vector<std::vector<int32_t>> unders{{7}};
  KWMUtils::FaceAskBlendUnders(KWMBlendUndersRequest{kVersion, 1e-6, true, true}, blend, unders);
  ASSERT_GE(unders.size(), 2u);
  for (const auto& group : unders)
    for (int32_t under : group) EXPECT_EQ(GeometryClass(under), 4001);
  const int32_t plane = unders[0][0];
  EXPECT_FALSE(KWMUtils::FaceIsMutuallyDependentBlend(
      KWMBlendUndersRequest{kVersion, 1e-6, true, true}, plane))
      << "a planar face is answered at once";
  EXPECT_FALSE(KWMUtils::FaceIsMutuallyDependentBlend(
      KWMBlendUndersRequest{kVersion, 1e-6, false, true}, blend));
}

TEST_F(BlendIdentify, EmptyListCallsNothingAndLeavesTheCode) {
  ToolkitCallLog log;
  // Preset to a value other than success or failure, so finding it unchanged shows that neither
  // call wrote a code.
  ZEM::ResultType code = ZEM::ResultTypeNotApplicable;
  EXPECT_EQ(KWMUtils::FaceIdentifyBlends(Options(), {}, 50600, nullptr, nullptr, &code), 0u);
  EXPECT_EQ(code, ZEM::ResultTypeNotApplicable);
  KWMUtils::FaceUnsetBlends(kVersion, {}, code);
  EXPECT_EQ(code, ZEM::ResultTypeNotApplicable);
  // Logging ends before the counts are read. Both must be zero, since an empty list returns before
  // reaching the toolkit.
  log.Stop();
  EXPECT_EQ(log.Count("KWM_FACE_identify_blends"), 0);
  EXPECT_EQ(log.Count("KWM_FACE_unset_blends"), 0);
}

TEST_F(BlendIdentify, FailingIdentificationGivesCodeFive) {
  // Starts as success, so the failure expected below must have been written by the call.
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  std::vector<int32_t> kept;
  EXPECT_EQ(KWMUtils::FaceIdentifyBlends(Options(), {987654}, 50600, nullptr, &kept, &code), 0u);
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(code, ZEM::ResultTypeFailure) << "an unknown tag fails the toolkit call";
}

TEST_F(BlendIdentify, LabelledBlendIsABlendAndUnsetTakesItOff) {
  const int body = zem::fixtures::FilletedBlock();
  const std::vector<int> faces = zem::fixtures::Faces(body);
  KWMBlendIdentifyResult result;
  KWMUtils::InitResultRecord(result);
  ASSERT_GT(KWMUtils::FaceIdentifyBlends(Options(), faces, 50600, &result, nullptr, nullptr), 0u);
  const int32_t blend = result.m_chains[0][0];
  // Copies the struct but nothing it may point to, so the record stays alive until the end of the
  // test, after the data has been set on the face.
  const KWM_blend_data_s data = *KWMUtils::ChamferResultEntry(result, blend);
  EXPECT_FALSE(KWMUtils::FaceIsBlend(kVersion, blend)) << "not labelled yet";
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  KWMUtils::FaceSetBlend(kVersion, blend, data, code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(KWMUtils::FaceIsBlend(kVersion, blend));
  KWMUtils::FaceUnsetBlends(kVersion, {blend}, code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_FALSE(KWMUtils::FaceIsBlend(kVersion, blend));
  KWMUtils::FreeBlendIdentifyResult(result);
}

// The face whose plane normal is along no axis.
int32_t SlopedFace(int body) {
  LXUtils lx;
  for (int face : zem::fixtures::Faces(body)) {
    Dir normal;
    if (lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr,
                           nullptr, nullptr) != 4001)
      continue;
    const Vec& v = normal;
    // An axis-aligned normal such as (0, 0, 1) has two zero components and is passed over; an
    // equal chamfer along x has a normal like (0, -0.707, 0.707), with one zero, and is returned.
    const int zeros = (std::abs(v.x) < 1e-9) + (std::abs(v.y) < 1e-9) + (std::abs(v.z) < 1e-9);
    if (zeros < 2) return face;
  }
  // No sloped plane was found; the caller asserts against 0.
  return 0;
}

TEST_F(BlendIdentify, LabelledChamferGivesItsDetails) {
  const int body = zem::fixtures::ChamferedBlock(1);
  const int32_t chamfer = SlopedFace(body);
  ASSERT_NE(chamfer, 0);
  EXPECT_FALSE(KWMUtils::FaceIdentifyChamfers(kVersion, chamfer, nullptr))
      << "only labelled chamfers are reported";
  std::vector<int32_t> around;
  LXUtils lx;
  lx.FaceAskAdjacentFaces(chamfer, around);
  std::vector<int32_t> sides;
  for (int32_t face : around)
    sides.push_back(face);
  // Two neighbours are needed, as the first two are indexed below.
  ASSERT_GE(sides.size(), 2u);
  int set1[1] = {sides[0]};
  int set2[1] = {sides[1]};
  // The sets, orientations and parameters are locals that the chamfer data points to, so they must
  // live until its last use in the failing call at the end.
  KWM_face_list_s sets[2] = {{set1, 1}, {set2, 1}};
  int orientations[2] = {50461, 50462};
  double parameters[2] = {1.0, 1.0};
  KWM_chamfer_data_s data{2, sets, orientations, 50640, 2, parameters, 50580, 0, 0};
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  KWMUtils::FaceSetChamfer(kVersion, chamfer, data, &code);
  ASSERT_EQ(code, ZEM::ResultTypeSuccess);

  std::vector<std::vector<int32_t>> groups;
  std::vector<int32_t> groupValues;
  int32_t kind = 0;
  std::vector<double> values;
  EXPECT_TRUE(KWMUtils::FaceIdentifyChamfers(kVersion, chamfer, &code));
  EXPECT_TRUE(KWMUtils::FaceIdentifyChamfersFull(kVersion, chamfer, groups, groupValues, kind,
                                                 values, &code));
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  // Groups come back in the order they were set, one face in each, with orientations and values in
  // matching positions.
  EXPECT_EQ(groups, (std::vector<std::vector<int32_t>>{{sides[0]}, {sides[1]}}));
  EXPECT_EQ(groupValues, (std::vector<int32_t>{50461, 50462}));
  EXPECT_EQ(kind, 50640);
  EXPECT_EQ(values, (std::vector<double>{1.0, 1.0}));

  KWMUtils::FaceUnsetChamfers(kVersion, {chamfer}, &code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  // Unsetting removes the label while the sloped face itself stays, so the query is false again.
  EXPECT_FALSE(KWMUtils::FaceIdentifyChamfers(kVersion, chamfer, &code));
  // A failing set reports the toolkit's code through the table, never success.
  KWMUtils::FaceSetChamfer(kVersion, 987654, data, &code);
  EXPECT_NE(code, ZEM::ResultTypeSuccess);
}

TEST_F(BlendIdentify, PlainBossIsNoBlend) {
  const int body = zem::fixtures::BlockWithBoss();
  std::vector<int32_t> kept;
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  KWMUtils::FaceIdentifyBlends(Options(), zem::fixtures::Faces(body), 50600, nullptr, &kept,
                               &code);
  // Finding no blend is a success with an empty list, unlike an unknown tag, which is a failure.
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kept.empty()) << "the boss side meets its top at a sharp edge";
}

}  // namespace
}  // namespace toolkittest
