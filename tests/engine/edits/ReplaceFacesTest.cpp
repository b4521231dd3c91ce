// Face replacement outside the solver: the replace options (per-face tokens, the two edge modes,
// the snapshot form), faces replaced by surfaces and by a sheet body, on real blocks with
// validity and volume, and the refusals.
#include <gtest/gtest.h>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "edits/Model.h"
#include "edits/ReplaceFaceDrivers.h"
#include "edits/ReplaceFacesWithSheetOptions.h"
#include "edits/ReplaceOptions.h"
#include "OptionsXMLSupport.h"

namespace {

using namespace ZEMUNIT015;
using kwmtest::FaceNear;

// The block measures 100 by 60 by 40 with its bottom at height 0. Its volume is 6000 times its
// height, so the tests can read the new height of the top from the volume.
class ReplaceFacesTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = zem::fixtures::Block(100, 60, 40);
    m_top = FaceNear(m_block, 50, 30, 40);
  }
  // The guard count is read before the static data is reset, so that it shows what the test itself
  // left open.
  void TearDown() override {
    EXPECT_EQ(Model::TestGuardCount(), 0u);
    Model::ResetStaticData();
    ReferenceSessionTest::TearDown();
  }
  // ASSERT cannot be used in a function that returns a value, so a failed creation is reported by
  // EXPECT and the caller gets the tag as it stands.
  int32_t Plane(double z) {
    LX_PLANE_sf_t sf{zem::fixtures::Axes(zem::fixtures::Vec(0, 0, z))};
    LX_TAG_t plane = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &plane), 0);
    return plane;
  }
  // Describes the whole partition and not just the block, so a body left behind by a refused call
  // would show up in a comparison as well.
  std::string Text() { return zem::fixtures::Describe(m_lx.EntityAskPartition(m_block)); }
  // The options read are a new object in the session, which the caller has to destroy. A body
  // passed in receives the body that was read along with them.
  ReplaceOptions* Read(const std::string& text, ZEMBody* body = nullptr) {
    return editstest::ReadOptions<ReplaceOptions>(m_session, text, body);
  }
  std::string Write(ReplaceOptions& options, ZEMBody* body = nullptr) {
    return editstest::WriteOptions(options, body);
  }

  LX_TAG_t m_block = 0;
  LX_TAG_t m_top = 0;
};

// Merge types 1 and 4 share one token. The flag token is looked up by face index: flag 1 gives
// 50701, while flag 0, flag 2 and an index past the end of the list give 50700. The last row asks
// for face 1 with a single flag stored and so gets the default.
TEST_F(ReplaceFacesTest, PerFaceRecordsFollowTheMergeTypeAndTheFlags) {
  auto* options = new ReplaceOptions(m_session);
  const struct {
    int merge;
    std::vector<int32_t> flags;
    size_t face;
    int32_t mergeToken, flagToken;
  } rows[] = {
      {1, {}, 0, 50160, 50700},  {2, {1}, 0, 50161, 50701}, {3, {2}, 0, 50162, 50700},
      {4, {0, 1}, 1, 50160, 50701}, {1, {1}, 1, 50160, 50700},
  };
  for (const auto& row : rows) {
    options->SetMergeType(row.merge);
    options->SetFaceFlags(row.flags);
    // Three values are passed out, of which the first is 2 in every row and the second follows the
    // merge type. The third is not checked here.
    int32_t triple[3] = {};
    options->FillReplaceOptions(triple);
    EXPECT_EQ(triple[0], 2);
    EXPECT_EQ(triple[1], row.mergeToken) << row.merge;
    EXPECT_EQ(options->GetReplaceToken(row.face), row.flagToken) << row.merge;
  }
  options->Destroy();
}

TEST_F(ReplaceFacesTest, EdgeModesKeepOneValuePerEntryAndSnapshotsDropTheFlags) {
  auto* options = new ReplaceOptions(m_session);
  const std::vector<LX_TAG_t> edges = zem::fixtures::FaceEdges(m_top);
  options->SetEdges({edges[0], edges[1]}, {0, 0}, {1e-6, 1e-6}, 2);
  options->SetEdges({edges[0], edges[1], edges[2]}, {0, 0, 0}, {1e-6, 1e-6, 1e-6}, 2);
  // Three curves after calls with two and then three edges show that the second call replaces the
  // first list; adding to it would give five.
  EXPECT_EQ(options->GetAttachedCurves().size(), 3u);
  options->SetFaceFlags({1});
  // This call moves the options to edge-geometry mode. The lists run in parallel with one value
  // per entry, here an entry of two edges and an empty one.
  options->SetEdgeChangeData({{edges[0], edges[1]}, {}}, {1, 2}, {Vec(0, 0, 1), Vec(1, 0, 0)},
                             {0, 0}, {true, false}, {0.5, 0}, {Xform(), Xform()}, {1e-6, 1e-6},
                             {2, 3});
  // An entry is represented by its first edge, or by 0 when it has none, so the groups {edges[0],
  // edges[1]} and {} read as edges[0] and 0.
  EXPECT_EQ(options->GetEdges(), (std::vector<int32_t>{edges[0], 0}));
  // The mark is set just before the refused call, so the changes listed after it can come from
  // that call alone.
  const int32_t mark = m_session->CreateMark();
  options->SetEdges({edges[3]}, {0}, {1e-6}, 1);
  std::map<RollableEntity*, RollbackAction*> changes;
  m_session->GetChangesAfterMark(mark, changes);
  EXPECT_EQ(changes.count(options), 0u) << "refused in edge-geometry mode, not journalled";
  EXPECT_EQ(options->GetEdges().size(), 2u);
  m_session->DeleteMark(mark);

  ZEMBody block(m_block);
  ZEMBody copy;
  // The options are written together with the block and read into an empty body, which becomes a
  // copy with tags of its own.
  ReplaceOptions* read = Read(Write(*options, &block), &copy);
  ASSERT_NE(read, nullptr);
  ASSERT_TRUE(copy.IsValid());
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  EXPECT_EQ(read->GetFaceFlagCount(), 0) << "face flags are not written";
  std::vector<std::vector<int32_t>> groups;
  std::vector<int> methods, useTypes;
  std::vector<Vec> directions;
  std::vector<int32_t> curves;
  std::vector<bool> reversals;
  std::vector<double> offsets, tolerances;
  std::vector<Xform> transforms;
  read->GetEdgeChangeData(groups, methods, directions, curves, reversals, offsets, transforms,
                          tolerances, useTypes);
  ASSERT_EQ(groups.size(), 2u);
  // The same edges of the body's copy.
  ASSERT_EQ(groups[0].size(), 2u);
  // Tags differ between the block and its copy, so the edge is matched by identifier. The owning
  // body is checked too, because an edge of the original would carry the same identifier.
  EXPECT_EQ(m_lx.EntityAskIdentifier(groups[0][1]), m_lx.EntityAskIdentifier(edges[1]));
  EXPECT_EQ(GetOwningBodyTag(groups[0][0]), copy.GetTag());
  EXPECT_EQ(methods, (std::vector<int>{1, 2}));
  EXPECT_EQ(useTypes, (std::vector<int>{2, 3}));
  EXPECT_EQ(reversals, (std::vector<bool>{true, false}));
  EXPECT_DOUBLE_EQ(offsets[0], 0.5);
  EXPECT_DOUBLE_EQ(directions[1].x, 1.0);
  read->Destroy();
  options->Destroy();
  // Destroying the options is not relied on to remove the body read with them, so it is deleted
  // separately.
  m_lx.EntityDelete(copy.GetTag());
}

TEST_F(ReplaceFacesTest, TopFaceReplacedByAPlaneAboveIt) {
  const int32_t plane = Plane(45);
  const std::vector<int32_t> faces{m_top}, surfaces{plane}, senses{1};
  EXPECT_EQ(DoReplaceFaces(m_session, &faces, &surfaces, &senses, nullptr, nullptr), 0);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 45, 1e-6 * 270000);
  // The face keeps its tag and takes the new surface, which is why m_top can be replaced a second
  // time below.
  kwmtest::ExpectPlane(m_top, 0, 0, 1, 45);

  auto* options = new ReplaceOptions(m_session);
  options->SetMergeType(ZEM::ReplaceMergeTypeIn);
  const int32_t lower = Plane(30);
  const std::vector<int32_t> again{lower};
  // The second run moves the top down from 45 to 30, this time with options, so the volume falls
  // from 270000 to 180000.
  EXPECT_EQ(DoReplaceFaces(m_session, &faces, &again, &senses, options, nullptr), 0);
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 30, 1e-6 * 270000);
  options->Destroy();
}

TEST_F(ReplaceFacesTest, RefusedReplacementsLeaveTheBlock) {
  const std::vector<int32_t> faces{m_top}, senses{1};
  // The plane is made before the text is taken, so a difference between the two texts can come
  // only from the refused calls.
  const std::vector<int32_t> surfaces{Plane(-10)};
  const std::string before = Text();
  EXPECT_EQ(DoReplaceFaces(m_session, &faces, nullptr, &senses, nullptr, nullptr),
            ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(DoReplaceFaces(m_session, &faces, &surfaces, &senses, nullptr, nullptr),
            ZEM::ResultTypeFaceChangeFailed)
      << "the top below the bottom";
  EXPECT_EQ(Text(), before);
  // Without faces there is no work and the call succeeds, whereas faces without surfaces are
  // refused above.
  EXPECT_EQ(DoReplaceFaces(m_session, nullptr, nullptr, nullptr, nullptr, nullptr), 0)
      << "nothing to replace";
}

TEST_F(ReplaceFacesTest, TopFaceReplacedByASheetBody) {
  // The sheet is larger than the 100 by 60 top in both directions and is raised to height 45, so
  // the expected volume is again 270000.
  const LX_TAG_t sheet = zem::fixtures::Sheet(false, 200, 200);
  ASSERT_TRUE(ZEMBody(sheet).Transform(kwmtest::Translation(-50, -50, 45), 1e-6));
  auto* options = new ReplaceFacesWithSheetOptions(m_session);
  EXPECT_EQ(DoReplaceFacesWithSheet(m_session, {m_top}, sheet, options), 0);
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100.0 * 60 * 45, 1e-6 * 270000);
  EXPECT_TRUE(m_lx.EntityIs(sheet)) << "the caller's sheet stays";

  // A sheet the session refers to is not bare.
  Reference::TestCreate(m_session, zem::fixtures::Faces(sheet).at(0), nullptr);
  // The first replacement has changed the block, so the text to compare with is taken anew, after
  // the reference on the sheet exists.
  const std::string before = Text();
  EXPECT_EQ(DoReplaceFacesWithSheet(m_session, {m_top}, sheet, options),
            ZEM::ResultTypeBodyNotBare);
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(ReplaceFacesWithSheet(m_session, {m_top}, 0, {}, false, true, nullptr, nullptr,
                                  nullptr, nullptr, 0),
            ZEM::ResultTypeObjectNotFound)
      << "neither a sheet body nor shells";
  options->Destroy();
}

}  // namespace
