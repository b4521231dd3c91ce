// The face copy, cut and delete edits and the other guarded body operations, on real bodies:
// validity and volume after each edit, the references on the faces, the instance of a new
// body, refusals that leave the model as it was, and no guard, mark or kernel memory left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "edits/CopyOptions.h"
#include "edits/CreateOffsetOptions.h"
#include "edits/MakeOffsetOptions.h"
#include "edits/CutOptions.h"
#include "edits/DeleteFacesOptions.h"
#include "edits/FaceEditDrivers.h"
#include "edits/Model.h"
#include "edits/TaperOptions.h"
#include "model/objects/Instance.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"

namespace {

using namespace ZEMUNIT015;
using kwmtest::FaceNear;

constexpr double kPi = 3.14159265358979323846;
// The block [0, 10] x [0, 20] x [0, 30] with a hole of radius 2 along z.
constexpr double kBlock = 10.0 * 20 * 30;
const double kHole = kPi * 2 * 2 * 30;

class FaceEditDriversTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = zem::fixtures::BlockWithHole(10, 20, 30, 2);
    ASSERT_NE(m_body, 0);
    m_hole = kwmtest::FacesOfClass(m_body, LX_CLASS_cyl).at(0);
  }
  void TearDown() override {
    EXPECT_EQ(Model::TestGuardCount(), 0u);
    EXPECT_FALSE(Model::TestCallbacksArmed());
    Model::ResetStaticData();
    ReferenceSessionTest::TearDown();
  }
  std::string Text() { return zem::fixtures::Describe(m_lx.EntityAskPartition(m_body)); }
  bool Marked() {
    bool unchanged = false;
    return m_lx.PartitionAskPmark(m_lx.EntityAskPartition(m_body), &unchanged) != 0;
  }

  int32_t m_body = 0;
  int32_t m_hole = 0;
};

TEST_F(FaceEditDriversTest, DeletingTheHoleHealsTheBlockAndDestroysItsReference) {
  ASSERT_NEAR(kwmtest::Volume(m_body), kBlock - kHole, 1e-6 * kBlock);
  const int32_t onHole = Reference::TestCreate(m_session, m_hole, nullptr)->GetTag();
  Reference* onSide = Reference::TestCreate(m_session, FaceNear(m_body, 0, 10, 15), nullptr);
  auto* options = new DeleteFacesOptions(m_session);
  EXPECT_EQ(DoDeleteFaces(m_session, {m_hole}, *options), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), kBlock, 1e-6 * kBlock);
  EXPECT_FALSE(m_lx.EntityIs(m_hole));
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(onHole), nullptr);
  EXPECT_EQ(onSide->GetEntityTag(), FaceNear(m_body, 0, 10, 15));
  EXPECT_FALSE(Marked());
  options->Destroy();
}

TEST_F(FaceEditDriversTest, RefusedDeletesLeaveTheBodyAsItWas) {
  const std::string before = Text();
  auto* options = new DeleteFacesOptions(m_session);
  // A cap on a blend face that is not among the options' blend faces.
  options->SetBlendCaps({{m_hole, FaceNear(m_body, 5, 10, 30), KWM_blend_delete_keep_no_c}});
  EXPECT_EQ(DoDeleteFaces(m_session, {m_hole}, *options),
            ZEM::ResultTypeInconsistentFeatureData);
  EXPECT_EQ(Text(), before);
  // A toolkit refusal (capping with the Auto heal) is mapped and rolled back.
  options->SetBlendFaces({m_hole});
  const ZEM::ResultType refused = DoDeleteFaces(m_session, {m_hole}, *options);
  EXPECT_NE(refused, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Text(), before);
  EXPECT_TRUE(m_session->GetTrackingManager()->GetLithocoreMapData().empty());
  EXPECT_FALSE(Marked());
  options->Destroy();
}

TEST_F(FaceEditDriversTest, InferringConsumedUndersLeavesNoCacheBehind) {
  ASSERT_EQ(m_session->GetModelDataCache(false), nullptr);
  auto* options = new DeleteFacesOptions(m_session);
  options->SetBlendRecognitionMethod(ZEM::BlendRecognitionMethodInferConsumedUnders);
  EXPECT_EQ(DoDeleteFaces(m_session, {m_hole}, *options), ZEM::ResultTypeSuccess);
  EXPECT_EQ(m_session->GetModelDataCache(false), nullptr);
  EXPECT_NEAR(kwmtest::Volume(m_body), kBlock, 1e-6 * kBlock);
  options->Destroy();
}

TEST_F(FaceEditDriversTest, CopyAndCutMakeANewBodyWithAnInstance) {
  auto* copy = new CopyOptions(m_session);
  Instance* copied = nullptr;
  ASSERT_EQ(DoCopyFaces(m_session, {m_hole}, 0, *copy, &copied), ZEM::ResultTypeSuccess);
  ASSERT_NE(copied, nullptr);
  const int32_t copyBody = copied->TestGetFirstBody().GetTag();
  EXPECT_NE(copyBody, m_body);
  EXPECT_EQ(zem::fixtures::Faces(copyBody).size(), 1u);
  EXPECT_TRUE(m_lx.EntityIs(m_hole)) << "a copy leaves the face";
  EXPECT_NEAR(kwmtest::Volume(m_body), kBlock - kHole, 1e-6 * kBlock);

  auto* cut = new CutOptions(m_session);
  Instance* cutOut = nullptr;
  ASSERT_EQ(DoCutFaces(m_session, {m_hole}, 0, *cut, &cutOut), ZEM::ResultTypeSuccess);
  ASSERT_NE(cutOut, nullptr);
  const int32_t cutBody = cutOut->TestGetFirstBody().GetTag();
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), kBlock, 1e-6 * kBlock) << "the wound healed";
  // The hole's material came out as a solid cylinder: the hole face and two caps.
  EXPECT_TRUE(kwmtest::Valid(cutBody));
  EXPECT_NEAR(kwmtest::Volume(cutBody), kHole, 1e-6 * kHole);
  const std::vector<LX_TAG_t> moved = zem::fixtures::Faces(cutBody);
  EXPECT_EQ(moved.size(), 3u);
  EXPECT_FALSE(Marked());
  copy->Destroy();
  cut->Destroy();
}

TEST_F(FaceEditDriversTest, EmptyInputsDoNothing) {
  const std::string before = Text();
  KWM_ENTITY_track_r_s tracking{};
  int hole = m_hole;
  EXPECT_EQ(Model::FaceReorderBlends(m_session, 1, &hole, 0, nullptr, nullptr, &tracking, true,
                                     nullptr),
            0);
  EXPECT_EQ(Model::FaceDelete(m_session, 0, nullptr, nullptr, &tracking, true, nullptr), 0);
  EXPECT_EQ(Model::EdgeDelete(m_session, {}, 0), 0);
  // A mode that names no deletion: no kernel call, nothing changed.
  const std::vector<int> edges = zem::fixtures::FaceEdges(m_hole);
  EXPECT_EQ(Model::EdgeDelete(m_session, edges, 3), 0);
  EXPECT_EQ(Text(), before);
  EXPECT_FALSE(Marked());
}

TEST_F(FaceEditDriversTest, BodyTransformMovesTheBodyAndKeepsItsReferences) {
  Reference* onHole = Reference::TestCreate(m_session, m_hole, nullptr);
  const int move = kwmtest::Translation(5, 0, 0);
  ASSERT_TRUE(Model::BodyTransform(m_session, ZEMBody(m_body), move, 1e-6, nullptr, true, nullptr));
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), kBlock - kHole, 1e-6 * kBlock);
  EXPECT_NE(FaceNear(m_body, 15, 10, 15), 0) << "the side moved to x = 15";
  EXPECT_EQ(onHole->GetEntityTag(), m_hole);
  EXPECT_FALSE(Marked());
}

TEST_F(FaceEditDriversTest, SectionOfTheBlockByAMidPlane) {
  LX_PLANE_sf_t sf{zem::fixtures::Axes(zem::fixtures::Vec(0, 0, 15))};
  LX_TAG_t plane = 0;
  ASSERT_EQ(LX_PLANE_create(&sf, &plane), 0);
  std::vector<ZEMBody> sections;
  LX_TOPOL_track_r_s tracking{};
  ASSERT_EQ(Model::BodyMakeSection(m_session, {ZEMBody(m_body)}, {plane}, sections, &tracking,
                                   true, nullptr),
            0);
  ASSERT_EQ(sections.size(), 1u);
  // A wire of the outline and the hole's circle.
  const LX_TAG_t wire = sections[0].GetTag();
  EXPECT_TRUE(zem::fixtures::Faces(wire).empty());
  double length = 0;
  for (LX_TAG_t edge : zem::fixtures::Edges(wire)) {
    double l = 0;
    ASSERT_TRUE(m_lx.EdgeFindLength(edge, l));
    length += l;
  }
  EXPECT_NEAR(length, 2 * (10.0 + 20) + 2 * kPi * 2, 1e-6 * 100);
  EXPECT_GT(tracking.n_track_records, 0) << "the track is the caller's";
  EXPECT_NEAR(kwmtest::Volume(m_body), kBlock - kHole, 1e-6 * kBlock) << "the body is kept";
  LX_TOPOL_track_r_f(&tracking);
  m_lx.EntityDelete(sections[0].GetTag());
  m_lx.EntityDelete(plane);
  EXPECT_FALSE(Marked());
}

// A side of a block tilted by 5 degrees about its bottom edge: a wedge of 40 x 40 tan 5 / 2 over
// the block's depth of 60 comes off or goes on.
TEST_F(FaceEditDriversTest, TaperTiltsASideAboutItsBottomEdge) {
  const LX_TAG_t block = zem::fixtures::Block(100, 60, 40);
  const int side = FaceNear(block, 100, 30, 20);
  const int bottom = FaceNear(block, 50, 30, 0);
  const int edge = kwmtest::EdgeBetween(side, bottom);
  ASSERT_NE(edge, 0);
  const double angle = 5 * kPi / 180;
  const double direction[3] = {0, 0, 1};
  auto* options = new TaperOptions(m_session);
  EXPECT_EQ(DoTaperFaces(m_session, {side}, {{edge}}, angle, direction, options),
            ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(block));
  const double wedge = 0.5 * 40 * 40 * std::tan(angle) * 60;
  EXPECT_NEAR(std::fabs(kwmtest::Volume(block) - 100.0 * 60 * 40), wedge, 1e-6 * wedge);
  EXPECT_TRUE(m_lx.EntityIs(side));
  EXPECT_TRUE(m_lx.EntityIs(edge)) << "the edge the face tilts about stays";
  // A taper about an edge that is not on the face fails and leaves the block.
  const std::string before = zem::fixtures::Describe(m_lx.EntityAskPartition(block));
  const int top = FaceNear(block, 50, 30, 40);
  const int far = kwmtest::EdgeBetween(top, FaceNear(block, 0, 30, 20));
  EXPECT_EQ(DoTaperFaces(m_session, {side}, {{far}}, angle, direction, options),
            ZEM::ResultTypeFailure);
  EXPECT_EQ(zem::fixtures::Describe(m_lx.EntityAskPartition(block)), before);
  options->Destroy();
}

// The top of a 100 x 60 x 40 block put at 30 from its bottom by the toolkit's make-offset.
TEST_F(FaceEditDriversTest, MakeOffsetPutsTheTopAtTheDistanceFromTheBottom) {
  const LX_TAG_t block = zem::fixtures::Block(100, 60, 40);
  const int top = FaceNear(block, 50, 30, 40);
  const int bottom = FaceNear(block, 50, 30, 0);
  auto* options = new MakeOffsetOptions(m_session);
  const std::string before = zem::fixtures::Describe(m_lx.EntityAskPartition(block));
  // Two sets and one alignment: refused before anything is made.
  options->SetAlignments({KWM_alignment_opposed_c});
  EXPECT_EQ(DoMakeOffset(m_session, block, {{top}, {top}}, {{bottom}, {bottom}}, {30, 30}, *options),
            ZEM::ResultTypeObjectNotFound);
  ZEM::Array<ZEM::OffsetDominanceType> dominances;
  dominances.Add(ZEM::OffsetDominanceTypeFirst);
  dominances.Add(ZEM::OffsetDominanceTypeFirst);
  options->SetAlignments({});
  options->SetOffsetDominances(dominances);
  EXPECT_EQ(DoMakeOffset(m_session, block, {{top}}, {{bottom}}, {30}, *options),
            ZEM::ResultTypeObjectNotFound)
      << "two dominances for one set";
  EXPECT_EQ(zem::fixtures::Describe(m_lx.EntityAskPartition(block)), before);
  // Empty lists: opposed, no dominance.
  options->SetOffsetDominances({});
  EXPECT_EQ(DoMakeOffset(m_session, block, {{top}}, {{bottom}}, {30}, *options),
            ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 30, 1e-6 * 240000);
  bool unchanged = false;
  EXPECT_EQ(m_lx.PartitionAskPmark(m_lx.EntityAskPartition(block), &unchanged), 0)
      << "the make-offset's mark was left";
  options->Destroy();
}

TEST_F(FaceEditDriversTest, CreateOffsetMovesASetToTheOffsetFromItsBase) {
  const LX_TAG_t block = zem::fixtures::Block(100, 60, 40);
  const int top = FaceNear(block, 50, 30, 40);
  const int bottom = FaceNear(block, 50, 30, 0);
  auto* options = new CreateOffsetOptions(m_session);
  options->SetAlignments({KWM_alignment_aligned_c});
  EXPECT_EQ(DoCreateOffsetFaces(m_session, {{top}}, {{bottom}}, {25}, *options),
            ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(block));
  const double aligned = kwmtest::Volume(block);
  options->SetAlignments({});
  EXPECT_EQ(DoCreateOffsetFaces(m_session, {{top}}, {{bottom}}, {25}, *options),
            ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(block));
  const double opposed = kwmtest::Volume(block);
  // The top at 25 from the bottom, whichever way the set is aligned.
  EXPECT_NEAR(aligned, 100.0 * 60 * 25, 1e-6 * 150000);
  EXPECT_NEAR(opposed, 100.0 * 60 * 25, 1e-6 * 150000);
  options->Destroy();
}

}  // namespace

namespace {

// The block 10 x 20 x 30 with one edge chamfered by 1: an under of the chamfer moved 5 further
// from its opposite face, the chamfer among the rechamfer faces. The chamfer is built again at its
// size on the moved under, so the block grows by a full slab; a chamfer left to the face change
// alone would be stretched along with the under and cut a larger corner away. The chamfer is
// labelled as the host labels it.
TEST_F(FaceEditDriversTest, ACreateOffsetRebuildsTheChamferItIsGiven) {
  LXUtils lx;
  for (bool rechamfer : {true, false}) {
    const LX_TAG_t body = zem::fixtures::ChamferedBlock(1);
    ASSERT_NE(body, 0);
    int32_t chamfer = 0;
    for (int32_t f : kwmtest::FacesOfClass(body, LX_CLASS_plane)) {
      const Dir n = lx.PlaneAskOrientedNormal(f);
      if ((std::fabs(n.x) > 1e-6) + (std::fabs(n.y) > 1e-6) + (std::fabs(n.z) > 1e-6) == 2)
        chamfer = f;
    }
    ASSERT_NE(chamfer, 0);
    std::vector<int32_t> adjacent;
    lx.FaceAskAdjacentFaces(chamfer, adjacent);
    // An under: a face beside the chamfer parallel to an axis, and its opposite face.
    int32_t under = 0, base = 0;
    double length = 0;
    for (int32_t f : adjacent) {
      const Dir n = lx.PlaneAskOrientedNormal(f);
      if (lx.TopolAskGeometryClass(f) != LX_CLASS_plane || std::fabs(std::fabs(n.z) - 1) > 1e-9) continue;
      under = f;
      length = 30;
      for (int32_t g : kwmtest::FacesOfClass(body, LX_CLASS_plane)) {
        const Dir m = lx.PlaneAskOrientedNormal(g);
        if (g != f && std::fabs(m.z + n.z) < 1e-9) base = g;
      }
    }
    ASSERT_NE(under, 0);
    ASSERT_NE(base, 0);
    // The chamfer labelled as the host labels it, on its two unders.
    const Dir normal = lx.PlaneAskOrientedNormal(chamfer);
    std::vector<int32_t> unders;
    for (int32_t f : adjacent) {
      const Dir n = lx.PlaneAskOrientedNormal(f);
      if (std::fabs(n.x * normal.x + n.y * normal.y + n.z * normal.z) > 1e-6) unders.push_back(f);
    }
    ASSERT_EQ(unders.size(), 2u);
    KWM_face_list_s sets[2] = {{&unders[0], 1}, {&unders[1], 1}};
    double parameters[2] = {1.0, 1.0};
    KWM_chamfer_data_s label{2, sets, nullptr, 50641, 2, parameters, 50580, 0, 0};
    ASSERT_EQ(KWM_FACE_set_chamfer(chamfer, &label, nullptr), 0);
    const double before = kwmtest::Volume(body);
    auto* options = new CreateOffsetOptions(m_session);
    options->SetAlignments({KWM_alignment_aligned_c});
    if (rechamfer) options->SetRechamferFaces({chamfer});
    const ZEM::ResultType result =
        DoCreateOffsetFaces(m_session, {{under}}, {{base}}, {length + 5}, *options);
    EXPECT_TRUE(kwmtest::Valid(body)) << rechamfer;
    if (rechamfer) {
      EXPECT_EQ(result, ZEM::ResultTypeSuccess);
      EXPECT_NEAR(kwmtest::Volume(body), before + 5 * 10.0 * 20.0, 1e-6 * before);
      EXPECT_TRUE(lx.EntityIs(chamfer));
    } else {
      EXPECT_TRUE(result != ZEM::ResultTypeSuccess ||
                  std::fabs(kwmtest::Volume(body) - (before + 5 * 10.0 * 20.0)) > 1e-3)
          << "without the chamfer the face change stretches it or refuses";
    }
    options->Destroy();
    lx.EntityDelete(body);
  }
}

}  // namespace
