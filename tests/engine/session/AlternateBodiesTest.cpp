// Moving the session onto the host's alternate bodies, with the front's callback and its
// load-order map, on real bodies.
#include <zem/JournalReplay.h>
#include <zem/StaticData.h>

#include <map>
#include <set>

#include "../model/base/ModelTestSupport.h"
#include "model/base/Part.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

std::map<int, int> s_alternates;
std::map<int, int> s_entityAlternates;

void AlternateFromMap(int body, int& alternate) {
  auto found = s_alternates.find(body);
  alternate = found != s_alternates.end() ? found->second : 0;
}

void AlternateEntitiesFromMap(ZEM::Array<int>& entities, int,
                              ZEM::Array<ZEM::Array<int>>& alternates) {
  for (int i = 0; i < entities.GetSize(); ++i) {
    ZEM::Array<int> each;
    auto found = s_entityAlternates.find(entities[i]);
    if (found != s_entityAlternates.end()) each.Add(found->second);
    alternates.Add(each);
  }
}

class AlternateBodiesTest : public ReferenceSessionTest {
 protected:
  void TearDown() override {
    ZEM::StaticData::SetGetAlternateBodyCallback(nullptr);
    ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
    ZEM::JournalReplay::ResetToDefaults();
    s_alternates.clear();
    s_entityAlternates.clear();
    ReferenceSessionTest::TearDown();
  }
  static bool Live(LX_TAG_t body) {
    LXUtils lx;
    return lx.EntityIsBody(body);
  }
};

TEST_F(AlternateBodiesTest, OfThreeAlternatesOnlyTheLastStays) {
  const LX_TAG_t source = fx::Block();
  const LX_TAG_t first = fx::Block(1, 1, 1);
  const LX_TAG_t second = fx::Block(2, 2, 2);
  const LX_TAG_t third = fx::Block(3, 3, 3);
  const LX_TAG_t untouched = fx::SolidCylinder();
  ZEM::JournalReplay::SetAlternateBodies(source, {first, second, third});
  s_alternates = {{source, third}};

  // Without a callback nothing changes, whatever the map holds.
  m_session->SwapToAlternate();
  for (LX_TAG_t body : {source, first, second, third, untouched}) EXPECT_TRUE(Live(body));

  ZEM::StaticData::SetGetAlternateBodyCallback(&AlternateFromMap);
  m_session->SwapToAlternate();
  EXPECT_FALSE(Live(source));
  EXPECT_FALSE(Live(first));
  EXPECT_FALSE(Live(second));
  EXPECT_TRUE(Live(third));
  EXPECT_TRUE(Live(untouched)) << "a body without alternates in the map stays";
}

TEST_F(AlternateBodiesTest, PartsAndReferencesMoveOntoTheAlternates) {
  const LX_TAG_t source = fx::Block();
  const LX_TAG_t alternate = fx::Block(1, 1, 1);
  const LX_TAG_t loose = fx::SolidCylinder();
  const LX_TAG_t looseAlternate = fx::SolidCylinder(1, 1);
  const LX_TAG_t untouched = fx::Sphere();
  Part* part = Part::Create(m_session, {ZEMBody(source)});
  ASSERT_NE(part, nullptr);
  const std::vector<LX_TAG_t> faces = fx::Faces(source);
  const int32_t target = fx::Faces(alternate)[0];
  const int32_t still = fx::Faces(untouched)[0];
  // Both faces of the source have the same alternate: the two references become one.
  Reference* kept = Reference::TestCreate(m_session, faces[0], nullptr);
  Reference::TestCreate(m_session, faces[1], nullptr);
  Reference::TestCreate(m_session, fx::Faces(loose)[0], nullptr);
  Reference* stays = Reference::TestCreate(m_session, still, nullptr);
  s_entityAlternates = {{faces[0], target}, {faces[1], target}};
  s_alternates = {{source, alternate}, {loose, looseAlternate}};
  ZEM::JournalReplay::SetAlternateBodies(source, {alternate});
  ZEM::JournalReplay::SetAlternateBodies(loose, {looseAlternate});
  ZEM::StaticData::SetGetAlternateBodyCallback(&AlternateFromMap);
  ZEM::StaticData::SetGetAlternateEntitiesCallback(&AlternateEntitiesFromMap);

  m_session->SwapToAlternate();
  EXPECT_EQ(part->GetParentBodies(), std::vector<ZEMBody>{ZEMBody(alternate)});
  EXPECT_EQ(m_session->GetPart(ZEMBody(alternate), true), part);
  EXPECT_EQ(m_session->TestGetSeenBodies(),
            (std::set<ZEMBody>{ZEMBody(alternate), ZEMBody(looseAlternate), ZEMBody(untouched)}));
  EXPECT_FALSE(Live(source));
  EXPECT_FALSE(Live(loose));
  // The twin with the larger id goes; the reference left on the deleted body dangles and goes.
  EXPECT_EQ(m_session->GetAllReferences(), (std::set<Reference*>{kept, stays}));
  EXPECT_EQ(kept->GetEntityTag(), target);
  EXPECT_EQ(m_session->FindInReferenceMap(target, nullptr), kept);
  const std::vector<int32_t> groups = OwningGroups(target);
  ASSERT_EQ(groups.size(), 1u) << "the twin's group went with it";
  EXPECT_EQ(m_lx.AttribAskOwner(kept->GetAttTag()), groups[0]);
  EXPECT_EQ(stays->GetEntityTag(), still);
  EXPECT_EQ(OwningGroups(still).size(), 1u);
}

TEST_F(AlternateBodiesTest, UpdateWithAnOperationSetAnswersOne) {
  double point[3] = {0, 0, 0};
  double direction[3] = {1, 0, 0};
  double drag[3] = {1, 0, 0};
  ASSERT_EQ(m_session->OperationSetDragLinear(point, direction, drag), 0);
  const LX_TAG_t source = fx::Block();
  const LX_TAG_t alternate = fx::Block(1, 1, 1);
  ZEM::JournalReplay::SetAlternateBodies(source, {alternate});
  ZEM::StaticData::SetGetAlternateBodyCallback(&AlternateFromMap);
  EXPECT_EQ(m_session->Update(nullptr), 1);
  EXPECT_TRUE(m_session->IsOperationSet());
  EXPECT_TRUE(Live(source)) << "nothing is swapped";
  ASSERT_NE(m_session->GetUpdateManager(), nullptr);
  EXPECT_EQ(m_session->GetUpdateManager()->GetState(), UpdateManagerStateCleared);
}

TEST_F(AlternateBodiesTest, OperationEndSwapsToo) {
  const LX_TAG_t source = fx::Block();
  const LX_TAG_t alternate = fx::Block(1, 1, 1);
  ZEM::JournalReplay::SetAlternateBodies(source, {alternate});
  ZEM::StaticData::SetGetAlternateBodyCallback(&AlternateFromMap);
  EXPECT_EQ(m_session->OperationEnd(), 0);
  EXPECT_FALSE(Live(source));
  EXPECT_TRUE(Live(alternate));
}

}  // namespace
}  // namespace modeltest
