// Tipping distances kept per rule and key over rules on a real block's faces, and the test of a
// point entity with directed-distance relations on the block's vertices.
#include "../../model/structure/RelationTestSupport.h"
#include "configure/base/ConfigureRule.h"
#include "configure/manager2/ConfigureManager2.h"
#include "configure/manager2/TippingRuleDistances.h"

namespace modeltest {
namespace {

using Common = TippingRuleDistances::CommonDistance;

class TippingDistances : public RelationSessionTest {
 protected:
  ConfigureRule Rule(int face) const {
    return ConfigureRule(RefDefPair(fx::Faces(m_body)[face], nullptr), ZEM::RuleTypeDoNotMove,
                         Vec(), 0, RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  }
  static std::vector<std::tuple<int, double, double>> Flat(const std::vector<Common>& out) {
    std::vector<std::tuple<int, double, double>> flat;
    for (const Common& c : out) flat.emplace_back(c.key, c.distanceA, c.distanceB);
    return flat;
  }
};

TEST_F(TippingDistances, LeastAndCommonKeys) {
  TippingRuleDistances store;
  const ConfigureRule a = Rule(0), b = Rule(1), c = Rule(2);
  double least = 7.0;
  EXPECT_FALSE(store.GetMinimum(a, &least));
  EXPECT_EQ(least, 0.0) << "zeroed even without an entry";

  store.Set(a, 4, 3.0);
  store.Set(a, 4, 1.5);  // replaces the first distance of the key
  store.Set(a, 9, 2.5);
  store.Set(a, 2, 6.0);
  store.Set(b, 9, 4.0);
  store.Set(b, 2, 0.5);
  store.Set(b, 5, 1.0);
  store.Set(c, 11, 1.0);
  ASSERT_TRUE(store.GetMinimum(a, &least));
  EXPECT_EQ(least, 1.5);
  // An equal rule made afresh finds the same entry.
  ASSERT_TRUE(store.GetMinimum(Rule(1), &least));
  EXPECT_EQ(least, 0.5);

  std::vector<Common> out{{1, 1.0, 1.0}};
  ASSERT_TRUE(store.GetCommon(a, b, out));
  EXPECT_EQ(Flat(out), (std::vector<std::tuple<int, double, double>>{{2, 6.0, 0.5}, {9, 2.5, 4.0}}))
      << "ascending keys, distances of a then b";
  EXPECT_FALSE(store.GetCommon(a, c, out)) << "no common key";
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(store.GetCommon(a, Rule(3), out)) << "one rule has no entry";
  EXPECT_TRUE(out.empty());
}

// The weights of the pair are those of its do-not-move rule alone: a rule of another type and a
// rule over two pairs do not answer for it.
TEST_F(TippingDistances, WeightsOfTheDoNotMoveRuleOnThePair) {
  TippingRuleDistances store;
  const RefDefPair top(fx::Faces(m_body)[0], nullptr);
  ConfigureRule coincident(top, ZEM::RuleTypeKeepCoincident, Vec(), 0, RuleData::CSysRuleTypeNone,
                           RuleData::PatternRuleTypeNone);
  store.Set(coincident, 2, 8.0);
  std::vector<RefDefPair> both{top, RefDefPair(fx::Faces(m_body)[1], nullptr)};
  store.Set(ConfigureRule(both, ZEM::RuleTypeDoNotMove, Vec(), 0, RuleData::CSysRuleTypeNone), 3,
            7.0);
  EXPECT_TRUE(store.GetDistancesOfDoNotMoveRule(top).empty());
  store.Set(Rule(0), 4, 1.5);
  store.Set(Rule(0), 6, 0.5);
  EXPECT_EQ(store.GetDistancesOfDoNotMoveRule(top), (std::map<int32_t, double>{{4, 1.5}, {6, 0.5}}));
}

TEST_F(TippingDistances, PointWithDirectedDistance) {
  const std::vector<int32_t> vertices = fx::Vertices(m_body);
  ASSERT_GE(vertices.size(), 2u);
  Reference* held = Reference::TestCreate(m_session, vertices[0], nullptr);
  Reference::TestCreate(m_session, vertices[1], nullptr);
  // Given its value rather than measured: the point test reads only the bindings.
  Relation* distance = Relation::TestCreateInvalid(0, m_session, ZEM::RelationTypeDirectedDistance,
                                                   4.0, held, m_refs[0], nullptr);
  distance->RegisterWithInteraction();
  Make(ZEM::RelationTypeParallel, {held, m_refs[1]});

  std::vector<Relation*> found;
  EXPECT_TRUE(ConfigureManager2::PointDirectedDistances(m_session, vertices[0], &found));
  EXPECT_EQ(found, std::vector<Relation*>{distance}) << "directed distances only";
  EXPECT_TRUE(ConfigureManager2::PointDirectedDistances(m_session, vertices[0], nullptr));

  found.push_back(distance);
  EXPECT_FALSE(ConfigureManager2::PointDirectedDistances(m_session, vertices[1], &found))
      << "a point without directed distances";
  EXPECT_TRUE(found.empty());
  // The face holds the relation too, but it is not a point.
  EXPECT_FALSE(
      ConfigureManager2::PointDirectedDistances(m_session, m_refs[0]->GetEntityTag(), nullptr));
  EXPECT_FALSE(ConfigureManager2::PointDirectedDistances(m_session, vertices[2], nullptr))
      << "a point without a reference";
  EXPECT_FALSE(ConfigureManager2::PointDirectedDistances(m_session, 0, nullptr));
}

}  // namespace
}  // namespace modeltest
