// The geometric chamfer finder on real bodies: seeds, the chamfered block with its unders, the
// dependent search, the two-under cache and the re-check of a stored chamfer.
#include <map>

#include "ChamferTestSupport.h"

namespace modeltest {
namespace {

// The block 10 x 20 x 30 whose edge y = 0, z = 30 carries a chamfer of 1.
class ChamferFinderTest : public ChamferTest {
 protected:
  void SetUp() override {
    ChamferTest::SetUp();
    m_body = Keep(fx::ChamferedBlock(1));
    ASSERT_NE(m_body, 0);
    const std::vector<int32_t> canted = CantedPlanes(m_body, 2);
    ASSERT_EQ(canted.size(), 1u);
    m_chamfer = canted[0];
    m_front = PlaneAlong(m_body, Dir(0, 1, 0), 0);
    m_top = PlaneAlong(m_body, Dir(0, 0, 1), 30);
    m_end = PlaneAlong(m_body, Dir(1, 0, 0), 0);
    ASSERT_NE(m_front, 0);
    ASSERT_NE(m_top, 0);
    ASSERT_NE(m_end, 0);
  }
  int32_t Identify(ChamferFinder& finder, const std::vector<int32_t>& seeds,
                   ZEM::ChamferIdentifyType type, ZEM::ResultType& result,
                   const std::set<int32_t>& excluded = {}) {
    return finder.IdentifyChamfers(*m_session, seeds, ZEM::ChamferTypeEdgeOffset, type, excluded,
                                   false, result);
  }
  int32_t m_body = 0, m_chamfer = 0, m_front = 0, m_top = 0, m_end = 0;
};

TEST_F(ChamferFinderTest, SeedsThatAreNotAllFacesOrAllEdgesFindNothing) {
  ChamferFinder finder(m_session);
  const int32_t edge = fx::Edges(m_body)[0];
  const int32_t vertex = fx::Vertices(m_body)[0];
  struct Case {
    const char* what;
    std::vector<int32_t> seeds;
  };
  for (const Case& c : {Case{"none", {}}, Case{"face and edge", {m_chamfer, edge}},
                        Case{"vertices", {vertex}}, Case{"dead", {m_chamfer, 999999}},
                        Case{"edges outside a profile", {edge}}}) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Identify(finder, c.seeds, ZEM::ChamferIdentifyTypeWithinEntities, result), 0) << c.what;
    EXPECT_EQ(result, ZEM::ResultTypeSuccess) << c.what;
  }
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Identify(finder, {m_chamfer}, ZEM::ChamferIdentifyTypeInclusiveChains, result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeNotApplicable);
}

TEST_F(ChamferFinderTest, ChamferedBlockReadsAsThreeTwoUnderChamfers) {
  const size_t geometries = GeometryCount();
  ChamferFinder finder(m_session);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<int32_t> seeds = fx::Faces(m_body);
  seeds.push_back(m_chamfer);  // given twice, counted once
  // Geometry alone cannot tell the chamfer from its unders: the front is a chamfer between the
  // chamfer and the bottom, the top one between the chamfer and the back. Only the chamfer has
  // equal offsets; the chain finder settles the conflict.
  ASSERT_EQ(Identify(finder, seeds, ZEM::ChamferIdentifyTypeWithinEntities, result), 3);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  std::map<int32_t, const ChamferDataUnit*> found;
  for (const auto& entry : finder.GetIdentifiedChamfers()) {
    ASSERT_EQ(entry.size(), 1u);
    found[entry[0]->GetChamferEntity()] = entry[0];
  }
  ASSERT_EQ(found.count(m_chamfer), 1u);
  EXPECT_EQ(found.count(m_front), 1u);
  EXPECT_EQ(found.count(m_top), 1u);
  EXPECT_FALSE(found.at(m_top)->IsEqualDistance());
  const ChamferDataUnit& unit = *found.at(m_chamfer);
  EXPECT_EQ(unit.GetChamferEntityType(), ChamferDataUnit::ChamferEntityTypeFace);
  EXPECT_EQ(unit.GetChamferType(), ZEM::ChamferTypeEdgeOffset);
  // The front (10 x 29) is larger than the top (10 x 19).
  EXPECT_EQ(unit.GetUnders(), (std::vector<std::vector<int32_t>>{{m_front}, {m_top}}));
  ASSERT_EQ(unit.GetParams().size(), 2u);
  EXPECT_NEAR(unit.GetParams()[0], 1, 1e-8);
  EXPECT_NEAR(unit.GetParams()[1], 1, 1e-8);
  ASSERT_EQ(unit.GetOrientations().size(), 2u);
  EXPECT_EQ(unit.GetOrientations()[0], unit.GetOrientations()[1]);
  std::vector<int32_t> unders;
  finder.GetUndersOfAllIdentifiedChamfers(unders);
  EXPECT_EQ(std::set<int32_t>(unders.begin(), unders.end()).size(), unders.size()) << "once each";
  EXPECT_EQ(GeometryCount(), geometries);

  // An excluded seed is never tested.
  EXPECT_EQ(Identify(finder, {m_chamfer}, ZEM::ChamferIdentifyTypeWithinEntities, result,
                     {m_chamfer}),
            0);
  EXPECT_TRUE(finder.GetIdentifiedChamfers().empty()) << "each search clears the last";
}

TEST_F(ChamferFinderTest, DependentChamfersRestOnTheSeeds) {
  ChamferFinder finder(m_session);
  struct Case {
    const char* what;
    int32_t seed;
    int32_t found;
  };
  // The end face touches the chamfer but carries it not.
  for (const Case& c : {Case{"an under", m_front, 1}, Case{"the end face", m_end, 0}}) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Identify(finder, {c.seed}, ZEM::ChamferIdentifyTypeDependants, result), c.found)
        << c.what;
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  }
  std::set<int32_t> seedSet;
  std::vector<int32_t> within;
  EXPECT_TRUE(ChamferFinder::GetWithinSeedsForDependentSeeds({m_end}, seedSet, within));
  EXPECT_TRUE(std::is_sorted(within.begin(), within.end()));
  EXPECT_NE(std::find(within.begin(), within.end(), m_chamfer), within.end());
  EXPECT_FALSE(ChamferFinder::GetWithinSeedsForDependentSeeds({}, seedSet, within));
}

TEST_F(ChamferFinderTest, TwoUnderAnalysisIsCachedPerFaceNullsIncluded) {
  TestUtilChamferFinder util(m_session);
  std::vector<int32_t> unders;
  std::vector<double> params;
  int32_t count = 0, first = 0, second = 0;
  ASSERT_TRUE(util.TestChamferRecognizePlaneChamferFace(m_chamfer, unders, count, first, second, params));
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(util.TestChamferRecognizePlaneChamferFace(m_end, unders, count, first, second, params));
  const auto& cache = util.GetTwoUnderChamferDataUnitPtrMap();
  ASSERT_EQ(cache.size(), 2u);
  EXPECT_NE(cache.at(m_chamfer), nullptr);
  EXPECT_EQ(cache.at(m_end), nullptr);
  // With the body gone no kernel query can answer: these come from the cache.
  m_lx.EntityDelete(m_body);
  m_bodies.clear();
  EXPECT_TRUE(util.TestChamferRecognizePlaneChamferFace(m_chamfer, unders, count, first, second, params));
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(util.TestChamferRecognizePlaneChamferFace(m_end, unders, count, first, second, params));
}

TEST_F(ChamferFinderTest, StoredChamferIsRecheckedAndItsUndersRewritten) {
  ChamferFinder finder(m_session);
  ChamferDataUnit unit;
  unit.SetChamferEntity(m_chamfer);
  unit.SetChamferType(ZEM::ChamferTypeEdgeOffset);
  unit.SetParams(1, 1);
  // The end face in the first group gives no offsets: the group keeps the front alone.
  unit.SetUnders(std::vector<std::vector<int32_t>>{{m_end, m_front}, {m_top}});
  EXPECT_TRUE(finder.ChamferIsValid(m_session->GetInterfaceVersion(), unit));
  EXPECT_EQ(unit.GetUnders(), (std::vector<std::vector<int32_t>>{{m_front}, {m_top}}));

  ChamferDataUnit other(unit);
  other.SetParams(2, 2);
  EXPECT_FALSE(finder.ChamferIsValid(m_session->GetInterfaceVersion(), other)) << "other size";
  other.SetParams(1, 1);
  other.SetChamferType(ZEM::ChamferTypeEdgeAngle);
  EXPECT_FALSE(finder.ChamferIsValid(m_session->GetInterfaceVersion(), other));
}

}  // namespace
}  // namespace modeltest
