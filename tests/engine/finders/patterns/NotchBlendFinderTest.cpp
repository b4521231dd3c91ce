// The notch-blend finder: a round whose wall is gone is a notch, rounds resting on each other
// and faces without a notch shape are none; what it keeps, how withdrawn faces answer; and the
// sorted subtraction it shares.
#include <gtest/gtest.h>

#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/patterns/FeatureFinder.h"
#include "finders/patterns/NotchBlendFinder.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

TEST(SubtractSortedIntArray, RemovesOneOccurrencePerOccurrence) {
  struct Case {
    const char* what;
    std::vector<int> first, second, result;
  } cases[] = {
      {"sorted difference", {5, 1, 3, 2}, {3}, {1, 2, 5}},
      {"one occurrence each", {4, 4, 4, 1}, {4, 4, 9}, {1, 4}},
      {"an empty second list changes nothing", {3, 1}, {}, {3, 1}},
      {"an empty first list stays empty", {}, {1}, {}},
  };
  for (Case c : cases) {
    SubtractSortedIntArray(c.first, c.second);
    EXPECT_EQ(c.first, c.result) << c.what;
  }
}

class NotchBlendFinderTest : public SessionTest {
 protected:
  int32_t FirstOfClass(int32_t body, int32_t surface) {
    for (int32_t face : fx::Faces(body))
      if (m_lx.EntityAskGeometryClass(face) == surface) return face;
    return 0;
  }
  LXUtils m_lx;
};

// Faces without the shape of a notch: a plane, a cone, a cylinder of three edges (a hole) and a
// sphere that touches no plane. None is a candidate or a notch blend, and each answer is kept.
TEST_F(NotchBlendFinderTest, FacesWithoutANotchShapeAreNoNotchBlends) {
  const int32_t block = fx::BlockWithHole();
  const int32_t cone = fx::Cone();
  const int32_t sphere = fx::Sphere();
  ASSERT_NE(block * cone * sphere, 0);
  const double volume = kwmtest::Volume(block);
  struct Case {
    const char* what;
    int32_t face;
  } cases[] = {
      {"a plane", FirstOfClass(block, 4001)},
      {"a hole of three edges", FirstOfClass(block, 4002)},
      {"a cone", FirstOfClass(cone, 4003)},
      {"a sphere touching no plane", FirstOfClass(sphere, 4004)},
      {"an edge", fx::FaceEdges(FirstOfClass(block, 4001)).front()},
  };
  NotchBlendFinder finder(*m_session);
  for (const Case& c : cases) {
    ASSERT_NE(c.face, 0) << c.what;
    EXPECT_EQ(finder.GetNotchCandidate(c.face), nullptr) << c.what;
    BlendDataUnit record;
    record.SetBlendFace(77);
    EXPECT_FALSE(finder.FaceIsNotchBlend(c.face, &record)) << c.what;
    EXPECT_EQ(record, BlendDataUnit()) << c.what << ": the record is reset";
    EXPECT_FALSE(finder.FaceIsNotchBlend(c.face, nullptr)) << c.what;
    std::vector<BlendDataUnit> chain{BlendDataUnit()};
    EXPECT_EQ(finder.FaceGetNotchBlendChain(c.face, chain), 0u) << c.what;
    EXPECT_TRUE(chain.empty()) << c.what;
  }
  std::vector<int> faces;
  for (const Case& c : cases) faces.push_back(c.face);
  std::vector<std::vector<BlendDataUnit>> chains{{}};
  EXPECT_EQ(finder.IdentifyNotchBlendsAndTheirChains(faces, chains), 0u);
  EXPECT_TRUE(chains.empty());
  EXPECT_EQ(finder.IdentifyDependentNotchBlends(faces, chains), 0u);
  finder.RemoveNotchBlends({faces.begin(), faces.end()});
  EXPECT_FALSE(finder.FaceIsNotchBlend(faces[0], nullptr)) << "a withdrawn face stays none";
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), volume, 1e-9 * volume) << "finding changes nothing";
  for (int32_t body : {block, cone, sphere}) m_lx.EntityDelete(body);
}

// A quarter round tangent to the floor whose wall is gone: it meets the upper face square, so
// it is a notch blend on its own, under the floor, and the faces round it depend on it.
TEST_F(NotchBlendFinderTest, ARoundWhoseWallIsGoneIsASolitaryNotch) {
  const int32_t body = fx::NotchStep(2);
  ASSERT_NE(body, 0);
  const double volume = kwmtest::Volume(body);
  const int32_t round = FirstOfClass(body, 4002);
  int32_t floor = 0, upper = 0, bottom = 0;
  for (int32_t face : fx::Faces(body)) {
    Vec p;
    Dir n;
    if (m_lx.GetAnalyticData(face, nullptr, nullptr, &p, &n, nullptr, nullptr, nullptr, nullptr,
                             nullptr) != 4001 ||
        std::abs(n.z) < 0.5)
      continue;
    (std::abs(p.z - 10) < 1e-9 ? floor : std::abs(p.z - 12) < 1e-9 ? upper : bottom) = face;
  }
  ASSERT_NE(round * floor * upper * bottom, 0);

  NotchBlendFinder finder(*m_session);
  const BlendDataUnit* candidate = finder.GetNotchCandidate(round);
  ASSERT_NE(candidate, nullptr);
  std::vector<int32_t> unders;
  candidate->GetNotchBlendLiveUnderFaces(unders);
  EXPECT_EQ(unders, std::vector<int32_t>{floor}) << "the upper face meets it square";
  BlendDataUnit record;
  ASSERT_TRUE(finder.FaceIsNotchBlend(round, &record));
  EXPECT_EQ(record.GetBlendFace(), round);
  EXPECT_NEAR(record.GetBlendRadius(), 2, 1e-9);
  EXPECT_EQ(record.GetBlendParameterType(), ZEM::BlendParameterTypeFaceOffset);
  std::vector<BlendDataUnit> chain;
  ASSERT_EQ(finder.FaceGetNotchBlendChain(round, chain), 1u) << "a chain of itself";
  EXPECT_EQ(chain[0].GetBlendFace(), round);
  struct Row {
    const char* what;
    int32_t face;
    uint64_t dependents;
  } rows[] = {{"the floor", floor, 1}, {"the upper face", upper, 1},
              {"the bottom, away from it", bottom, 0}, {"the notch itself", round, 0}};
  for (const Row& row : rows) {
    std::vector<BlendDataUnit> dependents;
    EXPECT_EQ(finder.FaceGetDependentNotchBlends(row.face, dependents), row.dependents)
        << row.what;
    if (row.dependents == 1) {
      EXPECT_EQ(dependents.at(0).GetBlendFace(), round) << row.what;
    }
  }
  const std::vector<int32_t> faces = fx::Faces(body);
  std::vector<std::vector<BlendDataUnit>> chains;
  EXPECT_EQ(finder.IdentifyNotchBlendsAndTheirChains(faces, chains), 1u);
  EXPECT_EQ(finder.IdentifyDependentNotchBlends({floor, upper}, chains), 1u) << "one chain";
  {
    FeatureFinder facade(*m_session);
    EXPECT_EQ(facade.IdentifyNotchBlendsAndTheirChains(faces, {}, chains), 1u);
    EXPECT_EQ(facade.IdentifyNotchBlendsAndTheirChains(faces, {round}, chains), 0u);
  }
  finder.RemoveNotchBlends({round});
  EXPECT_FALSE(finder.FaceIsNotchBlend(round, nullptr));
  EXPECT_TRUE(kwmtest::Valid(body));
  EXPECT_NEAR(kwmtest::Volume(body), volume, 1e-9 * volume) << "finding changes nothing";
  m_lx.EntityDelete(body);
}

// Quarter rounds that rest on each other: each is tangent to a flat under, so each has the
// shape of a notch, but the smooth edge between them makes neither one.
TEST_F(NotchBlendFinderTest, RoundsRestingOnEachOtherAreNoNotches) {
  const int32_t body = fx::OgeeStep(2, 2);
  ASSERT_NE(body, 0);
  NotchBlendFinder finder(*m_session);
  int rounds = 0;
  for (int32_t face : fx::Faces(body)) {
    if (m_lx.EntityAskGeometryClass(face) != 4002) continue;
    ++rounds;
    EXPECT_NE(finder.GetNotchCandidate(face), nullptr);
    EXPECT_FALSE(finder.FaceIsNotchBlend(face, nullptr));
  }
  EXPECT_EQ(rounds, 2);
  m_lx.EntityDelete(body);
}

// Through the facade: the output is emptied first and the excluded faces are withdrawn.
TEST_F(NotchBlendFinderTest, TheFacadeEmptiesItsOutputAndWithdrawsExcludedFaces) {
  const int32_t block = fx::BlockWithHole();
  ASSERT_NE(block, 0);
  std::vector<int32_t> faces = fx::Faces(block);
  FeatureFinder facade(*m_session);
  std::vector<std::vector<BlendDataUnit>> chains{{BlendDataUnit()}};
  EXPECT_EQ(facade.IdentifyNotchBlendsAndTheirChains(faces, {faces[0]}, chains), 0u);
  EXPECT_TRUE(chains.empty());
  chains = {{BlendDataUnit()}};
  EXPECT_EQ(facade.IdentifyDependentNotchBlends(faces, {faces[1]}, chains), 0u);
  EXPECT_TRUE(chains.empty());
  m_lx.EntityDelete(block);
}

}  // namespace
}  // namespace modeltest
