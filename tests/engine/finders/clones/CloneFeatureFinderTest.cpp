// The clone-feature finder on real bodies: the bosses of a boss row found as clones of the first
// one in a repeatable order and with transforms that carry each clone onto the sample, the same
// row placed a second time turned a quarter, the pocket's quarter turns, touching clones,
// an abort that reaches the caller, and refused input.
#include <gtest/gtest.h>
#include <zem/StaticData.h>

#include <cmath>
#include <set>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "finders/clones/BodyInstanceManager.h"
#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/clones/CloneFeatureFinder.h"
#include "finders/clones/CloneInternalSymmetryFeatureData.h"
#include "finders/clones/CloneSampleFeature.h"
#include "fixtures/Fixtures.h"
#include "fixtures/PocketFixtures.h"
#include "kernel/LXUtils.h"
#include "FaceChangeSupportTest.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

class CloneFeatureFinderTest : public modeltest::SessionTest {
 protected:
  Vec Middle(int32_t face) {
    Vec position;
    Dir normal;
    m_lx.FaceEvalMidPointAndNormal(face, position, normal);
    return position;
  }
  std::vector<EntityReference> FacesIn(int32_t body, const Vec& low, const Vec& high,
                                       int instance = 0) {
    std::vector<EntityReference> out;
    for (int32_t face : fx::Faces(body)) {
      const Vec m = Middle(face);
      if (m.x > low.x && m.x < high.x && m.y > low.y && m.y < high.y && m.z > low.z && m.z < high.z)
        out.push_back({face, instance});
    }
    return out;
  }
  // The faces of every found unit, unit by unit.
  std::vector<std::vector<EntityReference>> FoundFaces(const CloneFeatureFinder& finder) {
    std::vector<std::vector<EntityReference>> out;
    for (const CloneFeatureDataUnit* unit : finder.GetFoundCloneFeatures())
      out.push_back(unit->TestGetFacePairs());
    return out;
  }
  uint64_t Find(CloneFeatureFinder& finder, std::vector<int> bodies, std::vector<Xform> placements,
                std::vector<EntityReference> sample, std::vector<int> indices,
                CloneInternalSymmetryType type, ZEM::ResultType& result) {
    result = ZEM::ResultTypeSuccess;
    return finder.FindCloneFeatures(*m_session, bodies, placements, sample, indices, nullptr, type,
                                    result);
  }

  LXUtils m_lx;
};

TEST_F(CloneFeatureFinderTest, BossesOfARowAreClonesInARepeatableOrder) {
  const int32_t block = fx::BlockWithBossRow(3);
  const double volume = kwmtest::Volume(block);
  const std::vector<EntityReference> sample = FacesIn(block, Vec(0, 0, 30.5), Vec(10, 20, 40));
  ASSERT_EQ(sample.size(), 2u);
  CloneFeatureFinder finder(m_session);
  ZEM::ResultType result;
  ASSERT_EQ(Find(finder, {block}, {Xform()}, sample, {0}, CloneInternalSymmetryTypeIgnore, result),
            3u);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  const auto first = FoundFaces(finder);
  // The sample first, then the bosses at x 15 and 25; each clone's transform carries it onto the
  // sample, one or two pitches back along x.
  for (size_t i = 1; i < 3; ++i) {
    const double x = 10.0 * static_cast<double>(i);
    const std::vector<EntityReference> boss = FacesIn(block, Vec(x, 0, 30.5), Vec(x + 10, 20, 40));
    EXPECT_EQ(std::set<EntityReference>(first[i].begin(), first[i].end()),
              std::set<EntityReference>(boss.begin(), boss.end()))
        << i;
    const std::vector<Xform> transforms = finder.GetFoundCloneFeatures()[i]->GetTransforms();
    ASSERT_FALSE(transforms.empty());
    const Vec moved = Xform::TransformedPoint(transforms[0], Middle(first[i][0].first));
    EXPECT_LT(Vec::DistanceTo(moved, Middle(first[0][0].first)), 1e-6) << i;
  }
  ASSERT_EQ(Find(finder, {block}, {Xform()}, sample, {0}, CloneInternalSymmetryTypeIgnore, result),
            3u);
  EXPECT_EQ(FoundFaces(finder), first) << "the same search finds the same clones in the same order";
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), volume, 1e-9 * volume) << "finding changes nothing";
}

TEST_F(CloneFeatureFinderTest, RowPlacedTwiceFindsTheTurnedCopies) {
  const int32_t block = fx::BlockWithBossRow(2);
  const std::vector<EntityReference> sample = FacesIn(block, Vec(0, 0, 30.5), Vec(10, 20, 40));
  // The second placement turns the row a quarter about z and moves it 100 along y.
  const double cells[16] = {0, -1, 0, 0, 1, 0, 0, 100, 0, 0, 1, 0, 0, 0, 0, 1};
  CloneFeatureFinder finder(m_session);
  ZEM::ResultType result;
  std::vector<int> indices;
  std::vector<int> bodies{block, block};
  std::vector<Xform> placements{Xform(), Xform::FromMatrix4x4(cells)};
  std::vector<EntityReference> faces = sample;
  result = ZEM::ResultTypeSuccess;
  ASSERT_EQ(finder.FindCloneFeatures(*m_session, bodies, placements, faces, indices, nullptr,
                                     CloneInternalSymmetryTypeIgnore, result),
            4u);
  EXPECT_EQ(indices, (std::vector<int>{0, 1})) << "an empty list searches every instance";
  const auto found = FoundFaces(finder);
  EXPECT_EQ(found[1][0].second, 0);
  // The sample's own faces seen through the second placement are a clone too.
  EXPECT_EQ(found[2][0].second, 1);
  EXPECT_EQ(found[3][0].second, 1);
  std::set<int32_t> turnedTags;
  for (size_t i = 2; i < 4; ++i)
    for (const EntityReference& face : found[i]) turnedTags.insert(face.first);
  std::set<int32_t> allBossTags;
  for (const auto& unit : {found[0], found[1]})
    for (const EntityReference& face : unit) allBossTags.insert(face.first);
  EXPECT_EQ(turnedTags, allBossTags);
}

TEST_F(CloneFeatureFinderTest, SquarePocketMapsOntoItselfByQuarterTurns) {
  const int32_t block = fx::BlockWithPocketRow(2);
  std::vector<EntityReference> pocket = FacesIn(block, Vec(0, 0, 6), Vec(10, 10, 9.9));
  ASSERT_EQ(pocket.size(), 5u);
  BodyInstanceManager instances(block);
  for (const CloneInternalSymmetryType type :
       {CloneInternalSymmetryTypeIgnore, CloneInternalSymmetryTypeUse}) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    CloneSampleFeature sample(*m_session, nullptr, &instances, pocket, 0, nullptr, type, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    // From its own root the pocket maps onto itself only by the identity; the quarter turns are
    // reached from the other floor edges and give the other three seeds.
    EXPECT_EQ(sample.GetSymmetryCount(), 1);
    EXPECT_EQ(sample.GetSymmetricSeeds().size(), 4u);
    const CloneInternalSymmetryFeatureData* data = sample.GetFeatureData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->preferredTransforms.size(), 4u) << "the identity and three quarter turns";
    EXPECT_TRUE(Xform::IsIdentity(data->preferredTransforms[0]));
    EXPECT_EQ(data->preferredZDirections.empty(), type == CloneInternalSymmetryTypeIgnore);
    // The pocket's axis: vertical through its middle.
    EXPECT_TRUE(Dir::IsParallel(data->preferredZAxis, Dir::ZAxis()));
    EXPECT_NEAR(data->preferredOrigin.x, 5, 1e-6);
    EXPECT_NEAR(data->preferredOrigin.y, 5, 1e-6);
  }
  // The other pocket is found once, not once per symmetry.
  CloneFeatureFinder finder(m_session);
  ZEM::ResultType result;
  EXPECT_EQ(Find(finder, {block}, {Xform()}, pocket, {0}, CloneInternalSymmetryTypeIgnore, result),
            2u);
}

TEST_F(CloneFeatureFinderTest, AbortReachesTheCallerAndBadInputIsRefused) {
  const int32_t block = fx::BlockWithBossRow(2);
  const std::vector<EntityReference> sample = FacesIn(block, Vec(0, 0, 30.5), Vec(10, 20, 40));
  CloneFeatureFinder finder(m_session);
  ZEM::ResultType result;
  // An abort while the sample matches itself refuses the sample.
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionCloneGraphMatch, 1);
  EXPECT_EQ(Find(finder, {block}, {Xform()}, sample, {0}, CloneInternalSymmetryTypeIgnore, result),
            0u);
  EXPECT_EQ(result, ZEM::ResultTypeAborted);
  // One past the sample's own reports, the abort falls on the first candidate test: the search
  // ends there and says so, with the sample's unit alone.
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionCloneGraphMatch, 0);
  ZEM::StaticData::ResetCodePositionCounts();
  {
    BodyInstanceManager instances(block);
    std::vector<EntityReference> faces = sample;
    ZEM::ResultType sampleResult = ZEM::ResultTypeSuccess;
    CloneSampleFeature own(*m_session, nullptr, &instances, faces, 0, nullptr,
                           CloneInternalSymmetryTypeIgnore, sampleResult);
    ASSERT_EQ(sampleResult, ZEM::ResultTypeSuccess);
  }
  const int sampleReports = ZEM::StaticData::GetCodePositionCount(ZEM::CodePositionCloneGraphMatch);
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionCloneGraphMatch, sampleReports + 1);
  EXPECT_EQ(Find(finder, {block}, {Xform()}, sample, {0}, CloneInternalSymmetryTypeIgnore, result),
            1u);
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionCloneGraphMatch, 0);
  EXPECT_EQ(result, ZEM::ResultTypeAborted);

  struct Row {
    const char* what;
    std::vector<EntityReference> faces;
  };
  const int32_t edge = fx::Edges(block).at(0);
  for (const Row& row : {Row{"no face", {}}, Row{"a dead tag", {{987654, 0}}},
                         Row{"an edge", {{edge, 0}}}}) {
    EXPECT_EQ(Find(finder, {block}, {Xform()}, row.faces, {0}, CloneInternalSymmetryTypeIgnore,
                   result),
              0u)
        << row.what;
    EXPECT_NE(result, ZEM::ResultTypeSuccess) << row.what;
  }
  EXPECT_TRUE(kwmtest::Valid(block));
}

TEST_F(CloneFeatureFinderTest, TouchingClonesAreDroppedForPlainRequestsOnly) {
  // Sample: the first boss with the block top it stands on; the second boss's match shares the
  // block top with the sample.
  const int32_t block = fx::BlockWithBossRow(2);
  std::vector<EntityReference> sample = FacesIn(block, Vec(0, 0, 30.5), Vec(10, 20, 40));
  const std::vector<EntityReference> top = FacesIn(block, Vec(-1, -1, 29.9), Vec(21, 21, 30.1));
  ASSERT_EQ(top.size(), 1u);
  sample.push_back(top[0]);
  CloneFeatureFinder finder(m_session);
  ZEM::ResultType result;
  EXPECT_EQ(Find(finder, {block}, {Xform()}, sample, {0}, CloneInternalSymmetryTypeIgnore, result),
            1u);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Find(finder, {block}, {Xform()}, sample, {0}, CloneInternalSymmetryTypeUse, result), 2u);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
}

TEST_F(CloneFeatureFinderTest, TwoRegionSampleIsFoundInTheSecondPlacement) {
  // Both bosses of the row as one sample of two regions; the row placed again 100 along y.
  const int32_t block = fx::BlockWithBossRow(2);
  const std::vector<EntityReference> sample = FacesIn(block, Vec(0, 0, 30.5), Vec(20, 20, 40));
  ASSERT_EQ(sample.size(), 4u);
  const double cells[16] = {1, 0, 0, 0, 0, 1, 0, 100, 0, 0, 1, 0, 0, 0, 0, 1};
  CloneFeatureFinder finder(m_session);
  ZEM::ResultType result;
  ASSERT_EQ(Find(finder, {block, block}, {Xform(), Xform::FromMatrix4x4(cells)}, sample, {1},
                 CloneInternalSymmetryTypeIgnore, result),
            2u);
  const auto found = FoundFaces(finder);
  ASSERT_EQ(found[1].size(), 4u);
  for (const EntityReference& face : found[1]) EXPECT_EQ(face.second, 1);
}

}  // namespace
