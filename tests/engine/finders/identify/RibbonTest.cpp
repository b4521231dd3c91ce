// Runs of mutually dependent blends on a real stepped body (arcs resting on each other in turn):
// partners, the ribbon cut out by the breakers, and what the cache records for the whole run.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "finders/identify/BlendChainDataUnit.h"
#include "finders/identify/ModelDataCache.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class RibbonTest : public SessionTest {
 protected:
  // The arcs in profile order (from the upper top face down), the two top faces and the base.
  void Make(int arcs, bool splitTop = false, double radius = 2, double concaveRadius = 0) {
    m_body = fx::OgeeStep(arcs, radius, splitTop, concaveRadius);
    ASSERT_NE(m_body, 0);
    ASSERT_EQ(fx::Faces(m_body).size(), static_cast<std::size_t>(7 + arcs + (splitTop ? 1 : 0)));
    std::map<double, int32_t> byOrder, planesByZ;  // arcs by profile order, tops by height
    for (int32_t face : fx::Faces(m_body)) {
      Vec at;
      Dir axis;
      const int32_t surface = m_lx.GetAnalyticData(face, nullptr, nullptr, &at, &axis, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr);
      // Down the profile each arc centre lies further along x or lower than the last.
      if (surface == 4002) byOrder[at.x - at.z] = face;
      // The horizontal planes: the two tops and the base.
      if (surface == 4001 && std::abs(axis.z) > 0.5) {
        if (at.z < 1)
          m_base = face;
        else if (!planesByZ.emplace(at.z, face).second)
          m_upperHalf = face;  // the second half of a split top
      }
    }
    for (const auto& [x, face] : byOrder) m_arcs.push_back(face);
    ASSERT_EQ(m_arcs.size(), static_cast<std::size_t>(arcs));
    ASSERT_EQ(planesByZ.size(), 2u);
    m_lower = planesByZ.begin()->second;
    m_upper = planesByZ.rbegin()->second;
  }
  void TearDown() override {
    if (m_body != 0) m_lx.EntityDelete(m_body);
    SessionTest::TearDown();
  }
  std::set<int32_t> Arcs(std::initializer_list<int> indices) const {
    std::set<int32_t> out;
    for (int i : indices) out.insert(m_arcs[i]);
    return out;
  }

  LXUtils m_lx;
  int32_t m_body = 0, m_upper = 0, m_upperHalf = 0, m_lower = 0, m_base = 0;
  std::vector<int32_t> m_arcs;
};

TEST_F(RibbonTest, ArcsRestingOnEachOtherAreMutuallyDependent) {
  Make(4);
  ModelDataCache cache(m_session);
  std::vector<int32_t> unders;
  ASSERT_TRUE(cache.EntityGetBlendUndersWithMutuallyDependent(m_arcs[1], unders));
  std::sort(unders.begin(), unders.end());
  EXPECT_EQ(unders, (std::vector<int32_t>{std::min(m_arcs[0], m_arcs[2]),
                                          std::max(m_arcs[0], m_arcs[2])}));
  std::vector<int32_t> partners;
  EXPECT_TRUE(cache.EntityGetMutuallyDependentBlends(m_arcs[1], partners));
  EXPECT_EQ(std::set<int32_t>(partners.begin(), partners.end()), Arcs({0, 2}));
  EXPECT_TRUE(std::is_sorted(partners.begin(), partners.end()));
  partners.clear();
  EXPECT_TRUE(cache.EntityGetMutuallyDependentBlends(m_arcs[0], partners));
  EXPECT_EQ(partners, std::vector<int32_t>{m_arcs[1]}) << "the top face is no partner";
  EXPECT_FALSE(cache.EntityIsMutuallyDependentBlendNoChecks(m_upper));

  // Without breakers every arc of the run is dropped as a blend.
  EXPECT_FALSE(cache.EntityIsBlend(m_arcs[0]));
  EXPECT_FALSE(cache.EntityIsRibbonBlend(m_arcs[0], nullptr));
  std::set<int32_t> md, met, ribbon;
  std::map<int32_t, std::vector<std::vector<int32_t>>> unders2;
  EXPECT_FALSE(cache.GenerateRibbonForMutuallyDependentBlend(
      cache.GetOrMakeDefaultIdentifyBlendsOptions(), m_arcs[0], md, met, ribbon, unders2));
}

// The session's ratio of 8 keeps an under more than eight times larger from being a partner of
// a small arc; the larger arc still takes the small one for a partner.
TEST_F(RibbonTest, MuchLargerUndersAreNoPartnersWithTheRadiusRatio) {
  for (const double large : {9.0, 8.0}) {
    SCOPED_TRACE(large);
    Make(2, false, 1, large);
    ModelDataCache cache(m_session);
    std::vector<int32_t> partners;
    EXPECT_EQ(cache.EntityGetMutuallyDependentBlends(m_arcs[0], partners), large == 8.0);
    EXPECT_TRUE(cache.EntityIsMutuallyDependentBlendNoChecks(m_arcs[0])) << "no ratio";
    EXPECT_TRUE(cache.EntityGetMutuallyDependentBlends(m_arcs[1], partners));
    EXPECT_EQ(partners.back(), m_arcs[0]);
    m_lx.EntityDelete(m_body);
    m_body = 0;
    m_arcs.clear();
  }
}

// One generation from the first arc for each set of breakers: the run collected, the breakers
// met and the arcs that stay blends.
TEST_F(RibbonTest, BreakersCutTheRibbonOutOfTheRun) {
  Make(4);
  struct Case {
    const char* what;
    std::vector<int> breakerArcs;  // arcs named as breakers
    bool upper, lower, base;       // faces named as breakers
    bool answer;
    std::set<int> run, ribbon;
  };
  const std::vector<Case> cases = {
      {"walked from the one end on the breaker", {}, true, false, false, true, {0, 1, 2, 3}, {0, 2}},
      {"walked from both ends", {}, true, true, false, true, {0, 1, 2, 3}, {0, 3}},
      {"a run of one keeps the asked blend", {1}, true, false, false, true, {0}, {0}},
      {"no breaker met and no end leaves the ribbon alone", {}, false, false, true, true,
       {0, 1, 2, 3}, {}},
  };
  const int32_t base = m_base;
  ASSERT_NE(base, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelDataCache cache(m_session);
    std::set<int32_t> breakers;
    for (int i : c.breakerArcs) breakers.insert(m_arcs[i]);
    if (c.upper) breakers.insert(m_upper);
    if (c.lower) breakers.insert(m_lower);
    if (c.base) breakers.insert(base);
    cache.SetMutuallyDependentRibbonBreakers(breakers);
    std::set<int32_t> md, met, ribbon;
    std::map<int32_t, std::vector<std::vector<int32_t>>> unders;
    EXPECT_EQ(cache.GenerateRibbonForMutuallyDependentBlend(
                  cache.GetOrMakeDefaultIdentifyBlendsOptions(), m_arcs[0], md, met, ribbon,
                  unders),
              c.answer);
    std::set<int32_t> run, kept;
    for (int i : c.run) run.insert(m_arcs[i]);
    for (int i : c.ribbon) kept.insert(m_arcs[i]);
    EXPECT_EQ(md, run);
    EXPECT_EQ(ribbon, kept);
    std::set<int32_t> metExpected;
    for (int32_t b : breakers)
      if (b != base) metExpected.insert(b);
    EXPECT_EQ(met, metExpected);
    for (int32_t arc : run) EXPECT_FALSE(unders[arc].empty()) << "each member keeps its unders";
  }
}

// Asking one arc settles the whole run in the cache: the others are recorded without a
// toolkit call of their own.
TEST_F(RibbonTest, TheRibbonIsRecordedForTheWholeRun) {
  Make(4);
  ModelDataCache cache(m_session);
  std::set<int32_t> breakers = {m_upper};
  cache.SetMutuallyDependentRibbonBreakers(breakers);
  EXPECT_TRUE(cache.EntityIsBlend(m_arcs[0]));
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(cache.TestFaceGetIsBlendValue(m_arcs[i]), i % 2 == 0 ? BooleanDataTrue
                                                                     : BooleanDataFalse)
        << "arc " << i;
  const int calls = cache.GetKWMCalls();
  EXPECT_TRUE(cache.EntityIsRibbonBlend(m_arcs[2], nullptr));
  EXPECT_FALSE(cache.EntityIsRibbonBlend(m_arcs[1], nullptr));
  EXPECT_FALSE(cache.EntityIsBlend(m_arcs[3]));
  double radius = 0.0;
  EXPECT_TRUE(cache.EntityGetBlendRadius(m_arcs[2], radius));
  EXPECT_NEAR(radius, 2.0, 1e-9) << "the radius of the arc's own geometry";
  EXPECT_EQ(cache.GetKWMCalls(), calls);
}

// Two arcs, each on its own breaker, met from both ends at once: neither stays a blend.
TEST_F(RibbonTest, TwoArcsBetweenTwoBreakersLeaveAnEmptyRibbon) {
  Make(2);
  ModelDataCache cache(m_session);
  std::set<int32_t> breakers = {m_upper, m_lower};
  cache.SetMutuallyDependentRibbonBreakers(breakers);
  std::set<int32_t> md, met, ribbon;
  std::map<int32_t, std::vector<std::vector<int32_t>>> unders;
  EXPECT_TRUE(cache.GenerateRibbonForMutuallyDependentBlend(
      cache.GetOrMakeDefaultIdentifyBlendsOptions(), m_arcs[0], md, met, ribbon, unders));
  EXPECT_EQ(md, Arcs({0, 1}));
  EXPECT_TRUE(ribbon.empty());
  EXPECT_FALSE(cache.EntityIsBlend(m_arcs[1]));
  EXPECT_FALSE(cache.EntityIsBlend(m_arcs[0]));
}

// The first arc rests on both halves of a split top: with the lower top, three breakers meet the
// run and no ribbon comes of it.
TEST_F(RibbonTest, ARunMeetingThreeBreakersGivesNoRibbon) {
  Make(4, true);
  ASSERT_NE(m_upperHalf, 0);
  ModelDataCache cache(m_session);
  std::set<int32_t> breakers = {m_upper, m_upperHalf, m_lower};
  cache.SetMutuallyDependentRibbonBreakers(breakers);
  std::set<int32_t> md, met, ribbon;
  std::map<int32_t, std::vector<std::vector<int32_t>>> unders;
  EXPECT_FALSE(cache.GenerateRibbonForMutuallyDependentBlend(
      cache.GetOrMakeDefaultIdentifyBlendsOptions(), m_arcs[0], md, met, ribbon, unders));
  EXPECT_EQ(met, breakers);
  EXPECT_TRUE(ribbon.empty());
  EXPECT_FALSE(cache.EntityIsBlend(m_arcs[0]));
}

}  // namespace
}  // namespace modeltest
