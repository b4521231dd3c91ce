// Face-set tests of the session that stand on the kernel and the toolkit alone: shells on the
// bent plate, notch blends across bodies, the disjoint-group merge, instance expansion and the
// host's feature post-apply callback.
#include "../../model/base/ModelTestSupport.h"
#include "ToolkitFixtures.h"
#include "finders/patterns/Slotdog.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Xform.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

// The fixture adds nothing to SessionTest, whose m_session the tests use. The merge test further
// down is a plain TEST because MergeIntoDisjointGroups is a free function and needs no session.
class FaceSetsTest : public SessionTest {};

TEST_F(FaceSetsTest, PlateSidesAreShellLikeThroughTheirSmoothUnders) {
  Interaction& s = *m_session;
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  const auto& f = plate.f;
  std::vector<std::vector<int32_t>> groups;
  EXPECT_FALSE(s.AreFacesShellLike(f.top, f.top, false, groups));
  ASSERT_TRUE(s.AreFacesShellLike(f.top, f.bottom, false, groups));
  // The two smooth bend faces form the first group and the queried pair the second. Vector
  // equality checks both orders, and since groups was not cleared after the refused call above, a
  // leftover from it would show here too.
  EXPECT_EQ(groups,
            (std::vector<std::vector<int32_t>>{{f.bendInner, f.bendOuter}, {f.top, f.bottom}}));

  // Opposite faces of a block are offset but have no smooth neighbours.
  const int block = zem::fixtures::Block(10, 20, 30, zem::fixtures::Vec(300, 0, 0));
  const int low = zem::fixtures::FaceOfClass(block, 4001, 0);
  // The partner of low is searched with the toolkit's own offset test. high stays 0 if there is
  // none, and the assertion then stops the test before 0 is used as a face.
  int high = 0;
  double offset = 0;
  for (int face : zem::fixtures::Faces(block))
    if (face != low && KWMUtils::FacesAreShellOffset(low, face, offset)) high = face;
  ASSERT_NE(high, 0);
  groups.clear();
  EXPECT_FALSE(s.AreFacesShellLike(low, high, false, groups));
  EXPECT_TRUE(groups.empty());

  // Starts at -1 so that reading 0 afterwards proves the call wrote its output even though it
  // returned false.
  int32_t notch = -1;
  EXPECT_FALSE(s.AreFacesNotchBlendAndConstructionUnder(f.top, f.bottom, &notch));
  EXPECT_EQ(notch, 0) << "two faces of one body";
  notch = -1;
  EXPECT_FALSE(s.AreFacesNotchBlendAndConstructionUnder(f.top, low, &notch));
  EXPECT_EQ(notch, 0) << "two solids";
  EXPECT_FALSE(s.AreFacesNotchBlendAndConstructionUnder(f.top, 987654, nullptr));

  std::vector<Slotdog> slotdogs;
  EXPECT_EQ(s.FaceFindSlotdogs(f.top, slotdogs), 0) << "slot and dog finding is off";
  EXPECT_EQ(s.GetLiveModelDataCacheCount(), 0);
}

TEST(MergeIntoDisjointGroups, JoinsWhatTheItemsBridge) {
  using Groups = std::vector<std::vector<int32_t>>;
  // index is where the group holding the items ends up, and after is the whole list with its
  // order.
  struct Row {
    Groups groups;
    std::vector<int32_t> items;
    int index;
    Groups after;
  };
  // A joined group keeps the members of the earliest group, then takes the items it lacks in item
  // order, then the rest of the absorbed groups. With {7}, {1, 2}, {3, 4} and items 4, 1, 9 that
  // is 1, 2, then 4, 9, then 3, at index 1.
  const Row rows[] = {
      {{}, {1, 2}, 0, {{1, 2}}},
      {{{1, 2}, {3}}, {5}, 2, {{1, 2}, {3}, {5}}},
      {{{1, 2}, {3}}, {2, 4}, 0, {{1, 2, 4}, {3}}},
      // Items that bridge two groups merge them into the earlier one.
      {{{7}, {1, 2}, {3, 4}}, {4, 1, 9}, 1, {{7}, {1, 2, 4, 9, 3}}},
      {{{1}, {2}, {3}}, {3, 2, 1}, 0, {{1, 3, 2}}},
  };
  for (const Row& row : rows) {
    Groups groups = row.groups;
    EXPECT_EQ(MergeIntoDisjointGroups(groups, row.items), row.index);
    EXPECT_EQ(groups, row.after);
  }
}

TEST_F(FaceSetsTest, PairsWithoutInstancesComeOnceInFirstOrder) {
  // The second 5 is dropped and the first keeps its place, so the result is 5, 3, 9 and not a
  // sorted list.
  const std::vector<RefDefPair> pairs{{5, nullptr}, {3, nullptr}, {5, nullptr}, {9, nullptr}};
  EXPECT_EQ(m_session->ExpandRefDefPairsOverInstances(pairs),
            (std::vector<RefDefPair>{{5, nullptr}, {3, nullptr}, {9, nullptr}}));
  EXPECT_TRUE(m_session->ExpandRefDefPairsOverInstances({}).empty());
}

struct PostApplyCall {
  int session = 0, feature = 0, body = 0;
  double matrix[4][4] = {};
  bool applied = false;
  int calls = 0;
};
// The callback receives no context argument, so the recorder leaves what it saw in this global,
// which the test resets before use.
PostApplyCall g_postApply;

void RecordPostApply(int session, int feature, int body, const double transform[4][4], bool applied,
                     ZEM::ResultType&) {
  g_postApply.session = session;
  g_postApply.feature = feature;
  g_postApply.body = body;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) g_postApply.matrix[i][j] = transform[i][j];
  g_postApply.applied = applied;
  ++g_postApply.calls;
}

TEST_F(FaceSetsTest, PostApplyCallbackSeesTheIdentityUnlessApplied) {
  Interaction& s = *m_session;
  g_postApply = {};
  Xform moved;
  moved.t[0] = 4;
  moved.t[2] = -2;
  s.CallFeaturePostApplyCallback(11, 12, moved, true);
  EXPECT_EQ(g_postApply.calls, 0) << "no callback set";

  s.SetFeaturePostApplyCallback(&RecordPostApply);
  // The same moved transform is passed both times. Its matrix is expected only when applied is
  // true; otherwise the default Xform's is.
  for (bool applied : {true, false}) {
    s.CallFeaturePostApplyCallback(11, 12, moved, applied);
    double expected[16];
    Xform::ToMatrix4x4(applied ? moved : Xform(), expected);
    EXPECT_EQ(g_postApply.session, s.GetTag());
    EXPECT_EQ(g_postApply.feature, 11);
    EXPECT_EQ(g_postApply.body, 12);
    EXPECT_EQ(g_postApply.applied, applied);
    // The flat index splits into row and column: 7 is row 1, column 3.
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(g_postApply.matrix[i / 4][i % 4], expected[i]);
  }
  EXPECT_EQ(g_postApply.calls, 2);
}

}  // namespace
}  // namespace modeltest
