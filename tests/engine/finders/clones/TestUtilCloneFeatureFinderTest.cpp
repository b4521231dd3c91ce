// The clone finder's test hooks on a block with a row of three bosses: the matching-mode debug
// state from face tags (flags by the number of entities), a search restricted to one forced
// candidate, the one-body search of the hooks with the sample's own body or another one, and
// the candidate test on a sample made by the test.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/clones/BodyInstanceManager.h"
#include "finders/clones/CloneFeatureFinder.h"
#include "finders/clones/CloneInternalSymmetryFeatureData.h"
#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/clones/CloneSampleFeature.h"
#include "finders/clones/TestUtilCloneFeatureFinder.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// Each test starts from its own block whose bosses stand 10 apart along x, and SetUp records every
// boss as the tags of its top face, side face and shared edge. The tests hand those tags to the
// hooks object, run a search or a candidate test, and compare the face pairs of the found units
// with the tags of the boss they expect. Debug data set on a hooks object stays in force for its
// later searches until it is set again. After each test the block must still be valid and keep its
// volume.
class TestUtilCloneFeatureFinderTest : public modeltest::SessionTest {
 protected:
  void SetUp() override {
    modeltest::SessionTest::SetUp();
    m_block = fx::BlockWithBossRow(3);
    m_volume = kwmtest::Volume(m_block);
    // Boss i is looked for between x = 10i and x = 10i + 10, so m_bosses[2] covers 20 to 30 and
    // the index follows the order along the row.
    for (int i = 0; i < 3; ++i) m_bosses.push_back(FindBoss(m_block, 10.0 * i));
  }
  void TearDown() override {
    // The block is checked before the base class tears down the session, because both checks still
    // query the body.
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), m_volume, 1e-9 * m_volume) << "finding changes nothing";
    modeltest::SessionTest::TearDown();
  }
  // A boss's top, its side and the edge between them.
  struct Boss {
    int top = 0, side = 0, edge = 0;
  };
  // Picks the boss by position, not by face order. Faces are told apart by their midpoints, and
  // the one planar face left in the window is taken as the top, while a face of another class is
  // the side.
  Boss FindBoss(int32_t body, double x) {
    Boss boss;
    for (int32_t face : fx::Faces(body)) {
      Vec m;
      Dir normal;
      m_lx.FaceEvalMidPointAndNormal(face, m, normal);
      // Both x limits are exclusive: for x = 10 a midpoint at 15 is kept, while 10 and 20 are not.
      // The height limit passes over faces whose midpoint is at 30.5 or lower, whatever their x.
      if (m.x <= x || m.x >= x + 10 || m.z <= 30.5) continue;
      (m_lx.TopolAskGeometryClass(face) == LX_CLASS_plane ? boss.top : boss.side) = face;
    }
    // The wanted edge is the one listed by both faces. With no common edge the field keeps its 0,
    // which the expectation below reports.
    const std::vector<LX_TAG_t> top = fx::FaceEdges(boss.top), side = fx::FaceEdges(boss.side);
    for (LX_TAG_t edge : top)
      if (std::find(side.begin(), side.end(), edge) != side.end()) boss.edge = edge;
    // An EXPECT is needed here, since the ASSERT macros return without a value and cannot be used
    // in a function that returns a Boss.
    EXPECT_NE(boss.edge, 0);
    return boss;
  }
  std::vector<int> Faces(const Boss& boss) const { return {boss.top, boss.side}; }

  LXUtils m_lx;
  int32_t m_block = 0;
  double m_volume = 0;
  std::vector<Boss> m_bosses;
};

// Three tags switch matching on, a fourth changes neither flag, and only the fifth completes the
// forced candidate. One or two tags leave the debug entities empty.
TEST_F(TestUtilCloneFeatureFinderTest, TheNumberOfDebugEntitiesSetsTheMatchingMode) {
  TestUtilCloneFeatureFinder hooks;
  TestUtilCloneFeatureFinder::MatchData data;
  std::string text;
  // Bound once ahead of the loop, this reference reads the finder's live data, so each check sees
  // what the hook calls have just set.
  const CloneFeatureFinderDebugData& debug = hooks.GetFinder().GetDebugData();
  const struct {
    std::vector<int> tags;
    bool matching, forced;
  } rows[] = {{{11}, false, false},
              {{11, 12}, false, false},
              {{11, 12, 13}, true, false},
              {{11, 12, 13, 14}, true, false},
              {{11, 12, 13, 14, 15}, true, true}};
  for (const auto& row : rows) {
    // The full five tags are set first, so every row starts with matching on and a candidate
    // forced. Without this the short rows would pass on a fresh object's defaults and prove
    // nothing about resetting.
    hooks.TestDebugSetMatchingModeData(true, {11, 12, 13, 14, 15}, nullptr, nullptr);
    // The addresses of data and text are stored as given, so both are declared outside the loop
    // and outlive every use.
    hooks.TestDebugSetMatchingModeData(false, row.tags, &data, &text);
    EXPECT_EQ(debug.matchingMode, row.matching) << row.tags.size();
    EXPECT_EQ(debug.forcedCandidateSet, row.forced) << row.tags.size();
    EXPECT_EQ(debug.matchData, &data);
    EXPECT_EQ(debug.matchErrorText, &text);
    const std::vector<EntityReference> first = {{11, 0}, {12, 0}, {13, 0}};
    EXPECT_EQ(debug.GetDebugEntities(), row.matching ? first : std::vector<EntityReference>{});
    // Tags 14 and 15 become the forced face and edge and do not join the debug entities, which
    // stop at the first three.
    const CloneFeatureCandidate forced =
        row.forced ? CloneFeatureCandidate{{14, 0}, {15, 0}} : CloneFeatureCandidate{};
    EXPECT_TRUE(debug.forcedCandidate.face == forced.face && debug.forcedCandidate.edge == forced.edge)
        << row.tags.size() << ": the forced candidate is reset with the rest";
  }
}

// One hooks object runs the same search under changing debug data. The count includes the sample
// itself: three without a forced candidate, two with one, namely the sample and the forced boss.
TEST_F(TestUtilCloneFeatureFinderTest, AForcedCandidateIsTheOnlyOneTested) {
  TestUtilCloneFeatureFinder hooks;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const Boss& sample = m_bosses[0];
  EXPECT_EQ(hooks.TestFindCloneFeatures(*m_session, Faces(sample), {m_block}, result), 3u);
  EXPECT_EQ(result, 0);

  // The sample's root face, zero edge and frame chosen by the test: every boss still found.
  hooks.TestDebugSetMatchingModeData(false, {sample.top, sample.edge, sample.side, m_bosses[2].top},
                                     nullptr, nullptr);
  EXPECT_EQ(hooks.TestFindCloneFeatures(*m_session, Faces(sample), {m_block}, result), 3u);
  EXPECT_EQ(result, 0);

  hooks.TestDebugSetMatchingModeData(
      false, {sample.top, sample.edge, sample.side, m_bosses[2].top, m_bosses[2].edge}, nullptr,
      nullptr);
  EXPECT_EQ(hooks.TestFindCloneFeatures(*m_session, Faces(sample), {m_block}, result), 2u);
  EXPECT_EQ(result, 0);
  // The size is asserted because the next step reads index 1; index 0 is the sample's own entry.
  const std::vector<CloneFeatureDataUnit*>& found = hooks.TestGetFoundCloneFeatures();
  ASSERT_EQ(found.size(), 2u);
  std::vector<EntityReference> clone = found[1]->TestGetFacePairs();
  std::sort(clone.begin(), clone.end());
  std::vector<EntityReference> third = {{m_bosses[2].top, 0}, {m_bosses[2].side, 0}};
  std::sort(third.begin(), third.end());
  EXPECT_EQ(clone, third) << "the forced boss, not the middle one";

  // Each round leaves one list empty, first the faces and then the bodies. The result is set back
  // to success each time, so the refusal must come from that round's call.
  for (const auto& [faces, bodies] : {std::pair{std::vector<int>{}, std::vector<int>{m_block}},
                                      {Faces(sample), {}}}) {
    result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(hooks.TestFindCloneFeatures(*m_session, faces, bodies, result), 0u);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound) << "empty lists are refused";
  }
}

TEST_F(TestUtilCloneFeatureFinderTest, AnotherTargetBodyIsSearchedInsteadOfTheSamplesOwn) {
  // The other block has two bosses, so the expected count is 1 + 2 = 3. Searching the sample's own
  // row as well would add its two remaining bosses and give 5.
  const int32_t other = fx::BlockWithBossRow(2);
  const double volume = kwmtest::Volume(other);
  TestUtilCloneFeatureFinder hooks;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The sample, then the two bosses of the other block; none of the sample's own row.
  EXPECT_EQ(hooks.TestFindCloneFeatures(*m_session, Faces(m_bosses[0]), {other, m_block}, result),
            3u);
  EXPECT_EQ(result, 0);
  const std::vector<CloneFeatureDataUnit*>& found = hooks.TestGetFoundCloneFeatures();
  ASSERT_EQ(found.size(), 3u);
  // Counting starts at 1 because entry 0 is the sample, whose faces belong to m_block.
  for (size_t i = 1; i < found.size(); ++i)
    for (const EntityReference& face : found[i]->TestGetFacePairs())
      EXPECT_EQ(GetOwningBodyTag(face.first), other) << i;
  EXPECT_TRUE(kwmtest::Valid(other));
  // TearDown looks after m_block only, so the second body gets its own check here.
  EXPECT_NEAR(kwmtest::Volume(other), volume, 1e-9 * volume);
}

TEST_F(TestUtilCloneFeatureFinderTest, CandidatesAreTestedAgainstASampleOfTheTest) {
  // Declared before the sample, which is given its address, so that it is destroyed after it.
  BodyInstanceManager instances(m_block);
  std::vector<EntityReference> faces = {{m_bosses[0].top, 0}, {m_bosses[0].side, 0}};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  CloneSampleFeature sample(*m_session, nullptr, &instances, faces, 0, nullptr,
                            CloneInternalSymmetryTypeIgnore, result);
  ASSERT_EQ(result, 0);
  // The candidate lays the sample's root face and zero edge on the second boss, one pitch on.
  const int root = sample.GetGraphChain().GetRootFace().first;
  const int zeroEdge = sample.GetGraphChain().GetZeroEdge().first;
  // The sample chooses its root itself and either face is acceptable; the next step takes the same
  // kind of face on the second boss.
  ASSERT_TRUE(root == m_bosses[0].top || root == m_bosses[0].side);
  const int face = root == m_bosses[0].top ? m_bosses[1].top : m_bosses[1].side;
  Vec zeroAt, at;
  m_lx.EdgeEvalMidPoint(zeroEdge, &zeroAt);
  int edge = 0;
  // The edge is matched by position: for a zero edge with midpoint (a, b, c), the one at (a + 10,
  // b, c) within 1e-6 is taken. If none fits, the edge stays 0 and the test stops.
  for (LX_TAG_t candidate : fx::FaceEdges(face)) {
    m_lx.EdgeEvalMidPoint(candidate, &at);
    if (Vec::DistanceTo(at, zeroAt + Vec(10, 0, 0)) < 1e-6) edge = candidate;
  }
  ASSERT_NE(edge, 0);
  TestUtilCloneFeatureFinder hooks;
  // Unlike a full search, this call does not enter the sample among the results, so a single
  // candidate gives a single entry.
  hooks.TestCandidatesAndAddCloneFeature(*m_session, sample, {{{face, 0}, {edge, 0}}}, result);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(hooks.TestGetFoundCloneFeatures().size(), 1u) << "the one candidate's clone";
  std::vector<EntityReference> clone = hooks.TestGetFoundCloneFeatures()[0]->TestGetFacePairs();
  std::sort(clone.begin(), clone.end());
  std::vector<EntityReference> second = {{m_bosses[1].top, 0}, {m_bosses[1].side, 0}};
  std::sort(second.begin(), second.end());
  EXPECT_EQ(clone, second);

  std::vector<Dir> xDirections;
  std::vector<std::vector<int>> mappings;
  std::vector<Xform> transforms;
  // This unit comes from no search and holds one face only. It is allocated here and not deleted
  // here, and adding it must append that same pointer after the clone already found.
  auto* unit = new CloneFeatureDataUnit({{m_bosses[2].top, 0}}, Vec(0, 0, 0), Dir(0, 0, 1),
                                        Dir(1, 0, 0), nullptr, xDirections, mappings, transforms);
  hooks.AddFoundCloneFeature(unit);
  ASSERT_EQ(hooks.TestGetFoundCloneFeatures().size(), 2u);
  EXPECT_EQ(hooks.TestGetFoundCloneFeatures().back(), unit) << "owned by the finder";
}

}  // namespace
