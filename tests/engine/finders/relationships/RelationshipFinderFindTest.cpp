// The session finder's configure entry and its seed pre-filter on a real boss row: the two
// coplanar boss tops come back as one identical class made once, a group of tops tied by a
// redundant condition is completed ahead when nothing outside relates to it, and a redundant
// pair is tested against the partners outside its group.
#include <cmath>
#include <map>

#include "FinderOptionsSessionTest.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometricFinderCache.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/RedundantCondition.h"
#include "finders/support/RedundantDataManager.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using R = ZEM::GeometricFindRelationshipType;
using PairSet = std::set<RefDefPair, RefDefPairLessThan>;

constexpr FindRelationshipTypes kEquivalenceKinds = 0x3F;

class RelationshipFinderFindTest : public FinderOptionsSessionTest {
 protected:
  // The boss tops of a row of n, with identical and same plane looked for on planes.
  std::vector<RefDefPair> BossTops(int n, ZEM::GeometricFindLevel level) {
    SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
    for (R kind :
         {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindRelationshipTypeSamePlane})
      m_options->SetFindLevel(kind, ZEM::GeometricFindGeometryTypePlane, level);
    m_body = Body(fx::BlockWithBossRow(n));
    std::vector<RefDefPair> tops;
    for (int32_t face : UpFacesAt(m_body, 34.0)) tops.emplace_back(face, nullptr);
    Finder().Initialise(m_options);
    return tops;
  }
  RelationshipFinder& Finder() { return m_session->GetRelationshipFinder(); }
  GeometricFinder& Geometric() { return *Finder().GetGeometricFinder(); }
  FindRelationshipTypes Completed(const RefDefPair& pair) {
    return Geometric()
        .GetFoundData()
        .GetFoundRelationshipData(pair)
        .GetCompletedRelationshipTypes();
  }
  // Ties the pairs together as a mirror's two sides do, so that the pre-filter takes them as
  // one group.
  void TieAsMirrorSides(const std::vector<RefDefPair>& pairs) {
    Finder().TestGetRedundantDataManager()->AddRedundantCondition(
        new RedundantCondition(RedundantConditionTypeMirrorSides, pairs, -1));
  }
  bool Find(const RefDefPair& seed, std::vector<EquivalenceClass*>& classes) {
    std::vector<Relation*> relations;
    std::vector<CoplaxisPlane*> planes;
    std::vector<ConfigureRuleCluster> clusters;
    ZEM::ResultType result = static_cast<ZEM::ResultType>(5);
    const bool ok = Finder().TestFindRelationships(1, seed, false, classes, relations, planes,
                                                   result, &clusters);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_TRUE(relations.empty());
    EXPECT_TRUE(planes.empty());
    EXPECT_TRUE(clusters.empty());
    return ok;
  }

  ZEMBody m_body;
};

// What configure gets back for the dragged top: one identical class of both tops, made once
// and registered as found; asked again, from either top, it is not handed on twice.
TEST_F(RelationshipFinderFindTest, CoplanarBossTopsComeBackAsOneClassMadeOnce) {
  const std::vector<RefDefPair> tops = BossTops(2, ZEM::GeometricFindLevelOne);
  ASSERT_EQ(tops.size(), 2u);
  // The level "One" counts for the seeds of the operation only.
  m_session->GetInitialSeedRefDefPairs().insert(tops[0]);
  NonPersistentObjectManager& objects = m_session->GetNonPersistentObjectManager();

  std::vector<EquivalenceClass*> classes;
  ASSERT_TRUE(Find(tops[0], classes));
  ASSERT_EQ(classes.size(), 1u);
  EquivalenceClass* identical = classes.front();
  EXPECT_EQ(identical->GetType(), ZEM::EquivalenceClassTypeIdentical);
  std::vector<RefDefPair> pairs;
  identical->GetAllReferences(pairs, false);
  EXPECT_EQ(pairs, tops);
  EXPECT_EQ(objects.GetCreatedObjects().count(identical), 1u);
  ASSERT_EQ(objects.GetFoundObjects().count(identical), 1u);
  EXPECT_EQ(objects.GetFoundObjects().at(identical), 1) << "found at the level asked";
  const size_t created = objects.GetCreatedObjects().size();

  // The other top finds the same class, already found: nothing new, nothing handed on.
  ASSERT_TRUE(Find(tops[1], classes));
  EXPECT_TRUE(classes.empty());
  ASSERT_TRUE(Find(tops[0], classes));
  EXPECT_TRUE(classes.empty());
  EXPECT_EQ(objects.GetCreatedObjects().size(), created);
  EXPECT_EQ(m_session->GetUpdateManager()->GetConfigureManager(), nullptr);
  EXPECT_TRUE(Finder().TestGetVisitedRDPs().empty()) << "seeds are recorded only in configure";

  // The next find saves the session's classes first; one this find made needs no copy.
  Finder().Initialise(m_options);
  EXPECT_EQ(objects.GetObjectRecord(identical), nullptr);
  EXPECT_TRUE(objects.GetFoundObjects().empty());
}

// A seed that is not of the operation finds nothing at level "One"; the block's own top is
// alone in its plane and gets no class either.
TEST_F(RelationshipFinderFindTest, NothingToHandOnGivesNoObjects) {
  const std::vector<RefDefPair> tops = BossTops(2, ZEM::GeometricFindLevelOne);
  ASSERT_EQ(tops.size(), 2u);
  std::vector<EquivalenceClass*> classes;
  ASSERT_TRUE(Find(tops[0], classes));
  EXPECT_TRUE(classes.empty());

  const std::vector<int32_t> blockTop = UpFacesAt(m_body, 30.0);
  ASSERT_EQ(blockTop.size(), 1u);
  m_session->GetInitialSeedRefDefPairs().insert({blockTop.front(), nullptr});
  ASSERT_TRUE(Find({blockTop.front(), nullptr}, classes));
  EXPECT_TRUE(classes.empty()) << "a class of one face says nothing";
  EXPECT_TRUE(m_session->GetNonPersistentObjectManager().GetCreatedObjects().empty());
}

// Tops tied as one group with nothing outside that relates to them are completed ahead: every
// kind counts as done and the per-seed step finds nothing more. With the third top outside the
// group, identical to both, neither is completed ahead.
TEST_F(RelationshipFinderFindTest, PreFilterCompletesAGroupOnlyWhenNothingOutsideRelates) {
  const std::vector<RefDefPair> tops = BossTops(3, ZEM::GeometricFindLevelAll);
  ASSERT_EQ(tops.size(), 3u);
  struct Case {
    std::vector<RefDefPair> group;
    bool completedAhead;
  } cases[] = {{tops, true}, {{tops[0], tops[1]}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group.size());
    Finder().ClearFoundRelationships();
    Finder().Initialise(m_options);
    TieAsMirrorSides(c.group);
    const PairSet group(c.group.begin(), c.group.end());
    EXPECT_TRUE(Finder().TestGetRedundantDataManager()->TestPreFilterSeed(
        tops[0], group, c.completedAhead ? group : PairSet()));
    for (const RefDefPair& top : c.group)
      EXPECT_EQ(Completed(top), c.completedAhead ? kAllRelationshipTypes : 0u);
    EXPECT_TRUE(Geometric().GetFoundRelationships().empty())
        << "without classes or instances nothing is searched ahead";

    std::vector<FoundRelationship*> found;
    ASSERT_TRUE(Finder().FindGeometricRelationships(tops[1], true, found));
    EXPECT_EQ(found.empty(), c.completedAhead);
  }
}

// With the faces already in an identical class, a pair completed ahead gets its equivalence
// kinds made of itself alone, each over the one it stands on: a plane's direction is its
// plane's, a cylinder's its axis's (and a cylinder has a shape); the other face is left alone,
// and a second request makes nothing.
TEST_F(RelationshipFinderFindTest, CompletedAheadSearchesOnlyTheEquivalenceKinds) {
  const std::vector<RefDefPair> tops = BossTops(2, ZEM::GeometricFindLevelAll);
  ASSERT_EQ(tops.size(), 2u);
  std::vector<RefDefPair> sides;
  for (int32_t face : fx::Faces(m_body.GetTag()))
    if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_cyl) sides.emplace_back(face, nullptr);
  ASSERT_EQ(sides.size(), 2u);
  m_options->SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                          ZEM::GeometricFindGeometryTypeCylinder, ZEM::GeometricFindLevelAll);
  Finder().Initialise(m_options);
  const R identicalKind = ZEM::GeometricFindRelationshipTypeIdentical;
  const R direction = ZEM::GeometricFindRelationshipTypeSameDirection;
  struct Case {
    const char* name;
    std::vector<RefDefPair> faces;
    R between;  // what the same direction stands on
    std::vector<R> kinds;
  } cases[] = {{"planes",
                tops,
                ZEM::GeometricFindRelationshipTypeSamePlane,
                {identicalKind, ZEM::GeometricFindRelationshipTypeSamePlane, direction}},
               {"cylinders",
                sides,
                ZEM::GeometricFindRelationshipTypeSameAxis,
                {identicalKind, ZEM::GeometricFindRelationshipTypeSameAxis, direction,
                 ZEM::GeometricFindRelationshipTypeSameShape}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Object*> references;
    for (const RefDefPair& face : c.faces) {
      references.push_back(Reference::Create(m_session, face.first, nullptr, nullptr, nullptr));
      ASSERT_NE(references.back(), nullptr);
    }
    ASSERT_NE(EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeIdentical, references,
                                       nullptr),
              nullptr);

    const RefDefPair pair = c.faces[0];
    Geometric().PreFilterCompleteSeed(pair);
    EXPECT_EQ(Completed(pair), kAllRelationshipTypes);
    std::vector<FoundRelationship*> found;
    Geometric().GetFoundData().GetFoundRelationships(pair, found);
    std::map<R, FoundRelationship*> byKind;
    for (FoundRelationship* relationship : found) {
      std::vector<RefDefPair> members;
      relationship->GetMembers(members);
      EXPECT_EQ(members, std::vector<RefDefPair>{pair}) << relationship->GetType();
      byKind[relationship->GetType()] = relationship;
    }
    std::vector<R> kinds;
    for (const auto& entry : byKind) kinds.push_back(entry.first);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(byKind.size(), found.size());
    ASSERT_EQ(byKind.count(identicalKind), 1u);
    ASSERT_EQ(byKind.count(c.between), 1u);
    ASSERT_EQ(byKind.count(direction), 1u);
    EXPECT_EQ(byKind[c.between]->GetMembers().front().relationship, byKind[identicalKind]);
    EXPECT_EQ(byKind[direction]->GetMembers().front().relationship, byKind[c.between]);
    EXPECT_EQ(Completed(c.faces[1]) & kEquivalenceKinds, 0u) << "the other face is left alone";

    const size_t count = Geometric().GetFoundRelationships().size();
    Geometric().PreFilterCompleteSeed(pair);
    EXPECT_EQ(Geometric().GetFoundRelationships().size(), count);
  }
}

// The test of a redundant pair against the partners outside its group, for a plane that takes
// no part in coplaxis: the first partner it relates to ends the scan; a partner that is the
// pair itself, or relates to nothing, does not count.
TEST_F(RelationshipFinderFindTest, ExternalPartnersOfARedundantPair) {
  const std::vector<RefDefPair> tops = BossTops(3, ZEM::GeometricFindLevelAll);
  ASSERT_EQ(tops.size(), 3u);
  m_options->SetFindLevel(ZEM::GeometricFindRelationshipTypeCoplaxis,
                          ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelNotSupported);
  Finder().Initialise(m_options);
  const std::vector<int32_t> blockTop = UpFacesAt(m_body, 30.0);
  ASSERT_EQ(blockTop.size(), 1u);
  const RefDefPair block{blockTop.front(), nullptr};
  {
    std::vector<FoundRelationshipAuxInfo> records;
    EXPECT_TRUE(Geometric().HasRelationshipWithExternalRefDefPairs(tops[0], {tops[1], block},
                                                                   PairSet{tops[1], block}, records));
    EXPECT_EQ(Finder().TestGetGeometricFinderCache().GetFoundRelationshipData(block), nullptr)
        << "the partner after the first related one is never looked at";
  }
  struct Case {
    std::vector<RefDefPair> partners;
    bool related;
  } cases[] = {
      {{}, false},
      {{tops[0]}, false},
      {{block}, false},
      {{block, tops[2]}, true},
      {{tops[1], block}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.partners.size());
    std::vector<FoundRelationshipAuxInfo> records;
    EXPECT_EQ(Geometric().HasRelationshipWithExternalRefDefPairs(
                  tops[0], c.partners, PairSet(c.partners.begin(), c.partners.end()), records),
              c.related);
    EXPECT_TRUE(records.empty()) << "coplaxis records only";
  }
  // A pair with nothing left to find relates to nothing.
  Geometric().GetFoundData().GetFoundRelationshipData(tops[0]).AddCompletedRelationshipTypes(
      kAllRelationshipTypes);
  std::vector<FoundRelationshipAuxInfo> records;
  EXPECT_FALSE(Geometric().HasRelationshipWithExternalRefDefPairs(tops[0], {tops[1]},
                                                                  PairSet{tops[1]}, records));
  EXPECT_TRUE(Geometric().GetFoundRelationships().empty()) << "the test makes no relationship";
}

// A boss side can take part in coplaxis: it goes through every partner and hands back the one
// plane through the three axes, perpendicular to the block's end.
TEST_F(RelationshipFinderFindTest, CoplaxisPartnersAreAllGathered) {
  SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
  m_options->SetFindLevel(ZEM::GeometricFindRelationshipTypeCoplaxis,
                          ZEM::GeometricFindGeometryTypeCylinder, ZEM::GeometricFindLevelAll);
  m_body = Body(fx::BlockWithBossRow(3));
  std::vector<RefDefPair> sides;
  int32_t end = 0;
  for (int32_t face : fx::Faces(m_body.GetTag())) {
    if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_cyl) {
      sides.emplace_back(face, nullptr);
      continue;
    }
    Vec point;
    Dir normal;
    m_lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_plane && std::abs(normal.x) > 0.5) end = face;
  }
  ASSERT_EQ(sides.size(), 3u);
  ASSERT_NE(end, 0);
  std::vector<Reference*> candidates{Reference::Create(m_session, end, nullptr, nullptr, nullptr)};
  ASSERT_NE(candidates.front(), nullptr);
  m_options->SetCoplaxisReferences(candidates);
  Finder().Initialise(m_options);

  std::vector<FoundRelationshipAuxInfo> records;
  EXPECT_TRUE(Geometric().HasRelationshipWithExternalRefDefPairs(
      sides[0], {sides[1], sides[2]}, PairSet{sides[1], sides[2]}, records));
  ASSERT_EQ(records.size(), 1u) << "one plane, whichever partner gave it";
  EXPECT_EQ(records.front().type, ZEM::GeometricFindRelationshipTypeCoplaxis);
  EXPECT_GE(records.front().variant, 0);
  EXPECT_NE(Finder().TestGetGeometricFinderCache().GetFoundRelationshipData(sides[2]), nullptr)
      << "the scan went on past the first related partner";
}

}  // namespace
}  // namespace modeltest
