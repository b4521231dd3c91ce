// Whether the radius of a hole, a fillet or a torus is held by the edit, over real bodies and an
// algorithm-1 manager: each entity's own conditions, the groups that share a radius (pattern
// copies, equal-radius partners) and the answers kept for the manager's life.
#include <functional>
#include <memory>
#include <utility>

#include "../../model/base/ModelTestSupport.h"
#include "../../model/objects/PatternTestSupport.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureManagerFactory.h"
#include "configure/base/EntitiesWithImpliedRadius.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

constexpr int kCylinder = 4002;

// Two holes of radius 2 through a block, a reference on each, and the manager's cache.
class ImpliedRadiusTest : public ReferenceSessionTest {
 public:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_holes.clear();
    m_refs.clear();
    m_body = fx::BlockWithHoleGrid(2, 1);
    Part::Create(m_session, {ZEMBody(m_body)});
    for (int i = 0; i < 2; ++i) {
      m_holes.push_back(fx::FaceOfClass(m_body, kCylinder, i));
      ASSERT_NE(m_holes.back(), 0);
      m_refs.push_back(Reference::TestCreate(m_session, m_holes.back(), nullptr));
    }
    m_manager.reset(ConfigureManagerFactory::CreateConfigureManager(
        m_session, nullptr, m_session->GetOperationsManager(), ZEM::ConfigureAlgorithm1, nullptr));
    ASSERT_NE(m_manager, nullptr);
  }
  void TearDown() override {
    m_manager.reset();
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  Interaction* Session() const { return m_session; }
  EntitiesWithImpliedRadius& Cache() { return m_manager->TestGetEntitiesWithImpliedRadiusCache(); }
  // Asks and answers (constrained, fixed).
  std::pair<bool, bool> Ask(int32_t entity) {
    bool fixed = true;
    const bool constrained = Cache().IsRadiusConstrained(entity, &fixed);
    return {constrained, fixed};
  }
  // The two holes as the two occurrences of a pattern.
  void PatternHoles() {
    auto* pattern = new TestPattern(m_session);
    pattern->Place({{m_refs[0]}, {m_refs[1]}});
  }

  int32_t m_body = 0;
  std::vector<int32_t> m_holes;
  std::vector<Reference*> m_refs;
  std::unique_ptr<ConfigureManagerBase> m_manager;
};

TEST_F(ImpliedRadiusTest, AHoleAloneIsDecidedByItsOwnConditions) {
  struct Row {
    const char* name;
    std::function<void(ImpliedRadiusTest&)> condition;
    bool constrained;
    bool fixed;
  };
  const std::vector<Row> rows = {
      {"nothing holds it", [](ImpliedRadiusTest&) {}, false, false},
      {"a rigid relation",
       [](ImpliedRadiusTest& t) {
         Relation::CreateUnary(t.Session(), ZEM::RelationTypeRigid, t.m_refs[0]);
       },
       true, true},
      {"a fixed relation",
       [](ImpliedRadiusTest& t) {
         Relation::CreateUnary(t.Session(), ZEM::RelationTypeFixed, t.m_refs[0]);
       },
       true, true},
      // Not dragged by the edit: the radius stays what it is.
      {"a radius relation",
       [](ImpliedRadiusTest& t) {
         Relation::CreateUnary(t.Session(), ZEM::RelationTypeRadius, t.m_refs[0]);
       },
       true, true},
      {"selected",
       [](ImpliedRadiusTest& t) {
         t.m_manager->AddEffectivelySelectedEntities({RefDefPair(t.m_holes[0], nullptr)});
       },
       true, false},
      {"a reblend that takes no radius rule",
       [](ImpliedRadiusTest& t) {
         ASSERT_TRUE(t.m_manager->TestAddFoundData(ConfigureFoundData(
             ConfigureFoundDataTypeReblend, ReblendData(t.m_holes[0], {}, 2.0, false), false, 0)));
       },
       true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    row.condition(*this);
    EXPECT_EQ(Ask(m_holes[0]), std::make_pair(row.constrained, row.fixed));
    // The other hole shares nothing with it: only the asked hole's answer is kept.
    EXPECT_EQ(Cache().TestGetResults().size(), 1u);
    EXPECT_EQ(Ask(m_holes[1]), std::make_pair(false, false));
  }
}

TEST_F(ImpliedRadiusTest, PatternCopiesShareTheAnswerOfTheMemberThatIsHeld) {
  PatternHoles();
  Relation::CreateUnary(m_session, ZEM::RelationTypeRigid, m_refs[1]);
  // Each entity is expanded once per cache, so the group is read from a cache of its own.
  std::vector<int32_t> group;
  EntitiesWithImpliedRadius(m_manager.get()).CollectRadiusGroup(m_holes[0], group);
  EXPECT_EQ(group, (std::vector<int32_t>{m_holes[0], m_holes[1]}));
  // The first hole has no condition of its own; its copy's rigid relation holds both.
  EXPECT_EQ(Ask(m_holes[0]), std::make_pair(true, true));
  EXPECT_EQ(Cache().TestGetResults().size(), 2u);
  EXPECT_EQ(Ask(m_holes[1]), std::make_pair(true, true));
}

TEST_F(ImpliedRadiusTest, AStoredAnswerStandsForTheWholeGroup) {
  PatternHoles();
  EXPECT_EQ(Ask(m_holes[0]), std::make_pair(false, false));
  // A later relation does not change what was settled for the copy.
  Relation::CreateUnary(m_session, ZEM::RelationTypeRigid, m_refs[1]);
  EXPECT_EQ(Ask(m_holes[1]), std::make_pair(false, false));
  bool fixed = true;
  EXPECT_TRUE(m_manager->IsRadiusFreeOfImpliedRadius(m_holes[1]));
  EXPECT_FALSE(Cache().IsRadiusConstrained(m_holes[1], nullptr));
  EXPECT_TRUE(Cache().IsEntityRadiusConstrained(m_holes[1], fixed));
  EXPECT_TRUE(fixed);
}

TEST_F(ImpliedRadiusTest, EqualRadiusPartnersFormAGroupAndADistanceDoesNot) {
  Relation* distance = Relation::CreateBinary(m_session, ZEM::RelationTypeDistance, m_refs[0],
                                              m_refs[1]);
  ASSERT_NE(distance, nullptr);
  std::vector<int32_t> group;
  Cache().CollectRadiusGroup(m_holes[0], group);
  EXPECT_EQ(group, std::vector<int32_t>{m_holes[0]});

  ASSERT_NE(Relation::CreateBinary(m_session, ZEM::RelationTypeEqualRadius, m_refs[0], m_refs[1]),
            nullptr);
  EntitiesWithImpliedRadius fresh(m_manager.get());
  fresh.CollectRadiusGroup(m_holes[1], group);
  EXPECT_EQ(group, (std::vector<int32_t>{m_holes[1], m_holes[0]}));
  bool fixed = true;
  EXPECT_TRUE(fresh.HasRadiusRelation(m_holes[0], fixed));
  EXPECT_FALSE(fixed) << "an equal radius leaves the size free to change together";
}

TEST(ImpliedRadiusWithoutManager, NothingIsANeighbour) {
  EntitiesWithImpliedRadius cache(nullptr);
  std::vector<int32_t> out{7};
  EXPECT_EQ(cache.GetRadiusNeighbours(5, out), 1);
  std::vector<int32_t> group;
  cache.CollectRadiusGroup(5, group);
  EXPECT_EQ(group, std::vector<int32_t>{5});
}

}  // namespace
}  // namespace modeltest
