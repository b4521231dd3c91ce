// The session's relationship finder through the start of a find, on the road's block
// 100 x 60 x 40: what Initialise binds and resets, the find-level table built from the
// options, the memo of excluded entities, and the one-time request to clear the cache.
#include <zem/InterfaceManager.h>

#include "../../model/base/ModelTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/relations/RelationQuery.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/RedundantDataManager.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "solver/core/TemporarySolver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GLine.h"
#include "update/UpdateManager.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

using R = ZEM::GeometricFindRelationshipType;
using G = ZEM::GeometricFindGeometryType;

// Each test works on the finder that the session owns, with the session's options, so what one
// accessor changes is seen through the others. The block is made after the base set-up and deleted
// before the base teardown.
class RelationshipFinderTest : public SessionTest {
 public:
  void SetUp() override {
    SessionTest::SetUp();
    m_block = fx::Block(100, 60, 40);
    m_faces = fx::Faces(m_block);
    // The tests index the faces directly, up to 5. A failed assertion in SetUp makes GoogleTest
    // skip the test body, so no test reads past a shorter list; TearDown still runs.
    ASSERT_EQ(m_faces.size(), 6u);
  }
  void TearDown() override {
    LX_ENTITY_delete(1, &m_block);
    SessionTest::TearDown();
  }
  RelationshipFinder& Finder() { return m_session->GetRelationshipFinder(); }
  GeometricFindOptions& Options() { return *m_session->GetGeometricFindOptions(); }
  GeometricFinder& Geometric() { return *Finder().GetGeometricFinder(); }
  // A tag that is missing from the memo and a tag stored with the verdict false both answer false.
  // The lookup uses find, so asking never adds an entry.
  bool Ignored(int tag) {
    const auto& memo = Geometric().TestGetIgnoredEntities();
    const auto it = memo.find(tag);
    return it != memo.end() && it->second;
  }
  // Inner lists are "head, then entities": the head is never excluded.
  void Exclude(int tag) { Options().SetTagsOfEntitiesToExcludeFromFind({{m_block, tag}}); }

  int32_t m_block = 0;
  std::vector<int32_t> m_faces;
};

TEST_F(RelationshipFinderTest, InitialiseBindsTheSessionsOptions) {
  // This check has to come before the first Initialise, since it shows that the manager seen below
  // was made by that call.
  EXPECT_EQ(m_session->GetUpdateManager(), nullptr);
  // The finder is dirtied first, with a visited seed, a related entity, a blend verdict and a type
  // mask. Otherwise the checks for empty state below would pass on a finder that Initialise never
  // touched.
  Finder().TestVisitSeed({m_faces[0], nullptr});
  Finder().TestSetFindState({m_faces[1]}, {{m_faces[2], true}}, 0x20);
  Finder().TestSetRedundantPairOwner({m_faces[3], nullptr}, nullptr);

  Finder().Initialise(&Options());
  EXPECT_NE(m_session->GetUpdateManager(), nullptr) << "made for the clear request";
  // These checks compare addresses, not contents: both finders must point to the session's own
  // options object, and the two finders must be linked to each other.
  EXPECT_EQ(Finder().TestGetGeometricFindOptions(), &Options());
  EXPECT_EQ(Geometric().TestGetGeometricFindOptions(), &Options());
  EXPECT_EQ(Geometric().GetRelationshipFinder(), &Finder());
  EXPECT_EQ(Finder().TestGetRedundantDataManager()->GetGeometricFinder(), &Geometric());
  EXPECT_TRUE(Finder().TestGetVisitedRDPs().empty());
  EXPECT_TRUE(Finder().TestGetRelatedEntities().empty());
  EXPECT_TRUE(Finder().TestGetPureBlendMemo().empty());
  EXPECT_EQ(Finder().TestGetIgnoredRelationshipTypes(), 0u);
  EXPECT_TRUE(Geometric().GetFoundData().TestIsCleared());
  ASSERT_NE(Geometric().TestGetRelationQuery(), nullptr);
  EXPECT_EQ(Geometric().TestGetRelationQuery()->GetInteraction(), m_session);
  // The query asks a private, quiet solver of its own.
  const Solver* solver = Geometric().TestGetRelationQuery()->TestGetSolver();
  ASSERT_NE(solver, nullptr);
  EXPECT_TRUE(solver->IsTemporarySolver());
  EXPECT_EQ(solver->GetInteraction(), m_session);
  ASSERT_NE(solver->GetDimSys(), nullptr);
  EXPECT_TRUE(solver->GetDimSys()->GetSuppressDebugOutput());
  EXPECT_NE(solver->GetDimSys()->GetUserExtension(), nullptr);
  EXPECT_EQ(Geometric().TestGetOffsetFinder().GetMinimumOffsetSizeRatio(),
            Options().GetMinimumOffsetSizeRatio());
  // A new options object asks for no relationship: nothing is enabled or desired.
  EXPECT_EQ(Geometric().GetFindRelationshipTypeMask(), 0u);
  EXPECT_TRUE(Geometric().TestGetDesiredGeometryTypes().empty());
  EXPECT_TRUE(Geometric().TestGetSymmetryFinder().TestGetPlanes().empty());
  EXPECT_TRUE(Geometric().TestGetCoplaxisFinder().TestGetCandidatePlanes().empty());
}

// In the relationship-based ortho-locking mode every solver, the query's private one too, holds
// three fixed lines along the axes; they die with its dimension system.
TEST_F(RelationshipFinderTest, QuerySolverHoldsTheFixedAxesInRelationshipBasedOrthoLocking) {
  // The mode is set before the query is made, because the lines are expected as soon as its solver
  // exists.
  m_session->GetConfigureOptions()->SetOrthoLockingMode(
      ZEM::OrthoLockingModeLocalXYZRelationshipBased);
  // Counted before the query exists, so the difference is what the query itself adds: one node for
  // each of the three axes.
  const int64_t before = DimSys::TestGetLiveNodeCount();
  {
    // The query lives in an inner block so that its destructor has run when the nodes are counted
    // again below.
    RelationQuery query(m_session);
    Solver* solver = query.TestGetSolver();
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), before + 3);
    const Dir axes[] = {Dir(1, 0, 0), Dir(0, 1, 0), Dir(0, 0, 1)};
    for (int axis = 0; axis < 3; ++axis) {
      GLine* line = solver->TestGetHardOrthoLockingConstruction().TestGetLine(axis);
      ASSERT_NE(line, nullptr);
      EXPECT_TRUE(line->IsFixed());
      Dir direction;
      ASSERT_TRUE(line->GetDirection(direction, false));
      EXPECT_TRUE(Vec::IsEqual(direction, axes[axis]));
    }
  }
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), before);
  // The counterpart: a query made under another mode has no line for the first axis, so the lines
  // come from the mode and not from every solver.
  m_session->GetConfigureOptions()->SetOrthoLockingMode(ZEM::OrthoLockingModePrinciplePlanes);
  RelationQuery plain(m_session);
  EXPECT_EQ(plain.TestGetSolver()->TestGetHardOrthoLockingConstruction().TestGetLine(0), nullptr);
}

// The profile-vertex flag comes from the options for the session finder.
TEST_F(RelationshipFinderTest, InitialiseTakesTheProfileVertexFlag) {
  // Both values are passed through Initialise in turn, so a flag that merely kept its default
  // would fail one of the two checks.
  Options().SetIgnoreProfileVertexSymmetry(true);
  Finder().Initialise(&Options());
  EXPECT_TRUE(Finder().GetIgnoreProfileVertexSymmetry());
  Options().SetIgnoreProfileVertexSymmetry(false);
  Finder().Initialise(&Options());
  EXPECT_FALSE(Finder().GetIgnoreProfileVertexSymmetry());
}

// The memo keeps its first verdicts across finds; one clear request empties it once.
TEST_F(RelationshipFinderTest, ClearRequestEmptiesTheMemoOnce) {
  struct Row {
    const char* name;
    bool request;
    bool firstStillIgnored;
  };
  const Row rows[] = {{"kept without a request", false, true},
                      {"emptied by a request", true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both rows run on the same session and finder, so each begins with this call and not directly
    // on what the row before left.
    Finder().ClearFoundRelationships();
    Exclude(m_faces[0]);
    Finder().Initialise(&Options());
    EXPECT_TRUE(Ignored(m_faces[0]));
    EXPECT_FALSE(Ignored(m_block)) << "the head of an inner list is not entered";
    EXPECT_TRUE(Geometric().TestIsSetOfEntitiesToExcludeInSyncWithOriginalData());

    // The options now name only the second face. If the first face is still ignored after the next
    // Initialise, that verdict can come only from the memo: without a request both faces are
    // ignored, with one only the second.
    Exclude(m_faces[1]);
    // The pointer can be used here because the Initialise above has already made the update
    // manager; before the first Initialise it is null.
    m_session->GetUpdateManager()->SetClearGeometricFinderCacheBeforeConfigure(row.request);
    Finder().Initialise(&Options());
    // Initialise uses up the request, so a later find keeps the memo unless it is asked again.
    EXPECT_FALSE(m_session->GetUpdateManager()->GetClearGeometricFinderCacheBeforeConfigure());
    EXPECT_TRUE(Ignored(m_faces[1]));
    EXPECT_EQ(Ignored(m_faces[0]), row.firstStillIgnored);
  }
}

// Level One counts for initial seeds only; the table is rebuilt only when the flag changes.
TEST_F(RelationshipFinderTest, FindLevelsFollowTheInitialSeedFlag) {
  struct Row {
    ZEM::GeometricFindLevel level;
    // An entry is 1 when the find is enabled for that pair of types and 0 when it is off.
    int initial;  // the table entry for initial seeds
    int other;    // and for other seeds
  };
  const Row rows[] = {{ZEM::GeometricFindLevelNone, 0, 0},
                      {ZEM::GeometricFindLevelOne, 1, 0},
                      {ZEM::GeometricFindLevelAll, 1, 1}};
  const R kind = ZEM::GeometricFindRelationshipTypeTangent;
  const G plane = ZEM::GeometricFindGeometryTypePlane;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    ASSERT_TRUE(Options().SetFindLevel(kind, plane, row.level));
    // Builds the table for initial seeds. Each row ends with the flag at false, so passing true
    // here is a change and the new level is taken up.
    Geometric().TestSetupFindOptions(true, &Options());
    EXPECT_EQ(Geometric().GetFindLevel(kind, plane), row.initial);
    // The mask holds one bit per relationship type. Comparing the whole mask with the single bit
    // also shows that no other type is enabled, and the outer comparison demands the opposite when
    // the entry is 0.
    EXPECT_EQ(Geometric().GetFindRelationshipTypeMask() == (1u << kind), row.initial == 1);
    EXPECT_EQ(Geometric().TestGetDesiredGeometryTypes().count(plane), row.initial == 1 ? 1u : 0u);
    // Changing the flag from true to false rebuilds the table: level One goes from 1 to 0, while
    // All stays at 1.
    Geometric().SetupFindLevels(false);
    EXPECT_EQ(Geometric().GetFindLevel(kind, plane), row.other);
    // The argument order is reversed here: geometry type first, then relationship type, unlike
    // GetFindLevel.
    EXPECT_EQ(Geometric().IsFindEnabledForGeometryType(plane, kind), row.other == 1);
  }
  // The same flag again rebuilds nothing, even after the options changed.
  ASSERT_TRUE(Options().SetFindLevel(kind, plane, ZEM::GeometricFindLevelNone));
  Geometric().SetupFindLevels(false);
  // The last row left the table at level All with the flag false, so the entry is still 1 although
  // the options now say None. Only the change to true below brings it to 0.
  EXPECT_EQ(Geometric().GetFindLevel(kind, plane), 1);
  Geometric().SetupFindLevels(true);
  EXPECT_EQ(Geometric().GetFindLevel(kind, plane), 0);
}

// A pair that the options do not support is kept apart from one that is merely switched off: the
// first gives -1, the second 0. The comparison works both ways, so a supported pair that gave -1
// would fail too.
TEST_F(RelationshipFinderTest, UnsupportedCellsGiveMinusOne) {
  Geometric().TestSetupFindOptions(true, &Options());
  for (int r = 0; r < ZEM::GeometricFindRelationshipTypeMax; ++r)
    for (int g = 0; g < ZEM::GeometricFindGeometryTypeMax; ++g) {
      const bool unsupported = Options().GetFindLevel(static_cast<R>(r), static_cast<G>(g)) ==
                               ZEM::GeometricFindLevelNotSupported;
      EXPECT_EQ(Geometric().GetFindLevel(r, g) == -1, unsupported) << r << " " << g;
    }
}

// Copies for rollback take three fields; any two finders compare equal.
TEST_F(RelationshipFinderTest, AssignmentCopiesOnlyTheFindState) {
  RelationshipFinder other;
  other.TestSetFindState({m_faces[0]}, {{m_faces[1], true}}, 0x1020);
  other.TestVisitSeed({m_faces[2], nullptr});
  other.TestSetRedundantPairOwner({m_faces[3], nullptr}, nullptr);
  // The target gets a visited seed of its own, different from the one in the source. Finding just
  // this seed afterwards shows that the list was neither overwritten nor merged.
  Finder().TestVisitSeed({m_faces[4], nullptr});
  Finder() = other;
  EXPECT_EQ(Finder().TestGetRelatedEntities(), std::set<int32_t>{m_faces[0]});
  EXPECT_EQ(Finder().TestGetPureBlendMemo(), (std::map<int32_t, bool>{{m_faces[1], true}}));
  EXPECT_EQ(Finder().TestGetIgnoredRelationshipTypes(), 0x1020u);
  EXPECT_EQ(Finder().TestGetVisitedRDPs(), (std::vector<RefDefPair>{{m_faces[4], nullptr}}));
  // The target stays bound to its session, although the source was made without being given one.
  EXPECT_EQ(Finder().GetInteraction(), m_session);
  // The two still hold different visited seeds, the fifth face here and the third in the source,
  // so equality says nothing about their contents.
  EXPECT_TRUE(Finder().Compare(other, TaggedEntity::CompareModeByContent));
}

TEST_F(RelationshipFinderTest, VisitedSeedsKeepTheirOrder) {
  // The second visit to face 1 is dropped, which leaves the order 3, 1, 4, 5.
  for (int i : {3, 1, 4, 1, 5}) Finder().TestVisitSeed({m_faces[i], nullptr});
  EXPECT_EQ(Finder().TestGetVisitedRDPs().size(), 4u) << "each seed once";
  // Both lists name pairs to keep, despite the method's name: 5 and 3 stay while 1 and 4 go. The
  // result is 3, 5, the order of the visits and not that of the arguments.
  Finder().RemoveVisitedRefDefPairs({{m_faces[5], nullptr}}, {{m_faces[3], nullptr}});
  EXPECT_EQ(Finder().TestGetVisitedRDPs(),
            (std::vector<RefDefPair>{{m_faces[3], nullptr}, {m_faces[5], nullptr}}));
  // Face 1 was forgotten above, so it counts as new and goes to the end instead of back to its old
  // place.
  Finder().TestVisitSeed({m_faces[1], nullptr});
  EXPECT_EQ(Finder().TestGetVisitedRDPs().back(), (RefDefPair{m_faces[1], nullptr}))
      << "a forgotten seed is visited afresh";
}

// Outside a configure the session's seed sets answer.
TEST_F(RelationshipFinderTest, SeedsOutsideConfigureComeFromTheSession) {
  const RefDefPair seed{m_faces[0], nullptr};
  EXPECT_FALSE(Finder().IsInitialSeed(seed));
  // The seed goes straight into the session's set and the finder sees it at once, with no
  // Initialise in between.
  m_session->GetInitialSeedRefDefPairs().insert(seed);
  EXPECT_TRUE(Finder().IsInitialSeed(seed));
  // The vector starts with a seed that the session does not have. Its disappearance shows that the
  // call replaces the contents, even with an empty list, and does not append.
  std::vector<RefDefPair> seeds{{m_faces[5], nullptr}};
  Finder().GetOperationSeedData(seeds);
  EXPECT_TRUE(seeds.empty());
  m_session->GetSeedRefDefPairs() = {seed, {m_faces[1], nullptr}};
  Finder().GetOperationSeedData(seeds);
  EXPECT_EQ(seeds, m_session->GetSeedRefDefPairs());
  EXPECT_EQ(Finder().GetConfigureManager(), nullptr);
  EXPECT_EQ(Finder().RedundantRefDefPairGetOwningEC(seed), nullptr);
}

// Initialise forgets the objects the last find found; the objects themselves stay.
TEST_F(RelationshipFinderTest, InitialiseForgetsFoundObjects) {
  Reference* a = Reference::TestCreate(m_session, m_faces[0], nullptr);
  Reference* b = Reference::TestCreate(m_session, m_faces[1], nullptr);
  Relation* relation = Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, a, b);
  ASSERT_NE(relation, nullptr);
  // Enters the relation as found, so that there is something for Initialise to forget.
  m_session->GetNonPersistentObjectManager().SetFoundLevel(relation, 2);
  Finder().Initialise(&Options());
  EXPECT_TRUE(m_session->GetNonPersistentObjectManager().TestGetFoundObjects().empty());
  // The session's own list still holds the relation; only the record of found objects was emptied.
  EXPECT_EQ(m_session->GetRelations().size(), 1u);
  // Destroyed before the session, whose teardown frees references first (mended elsewhere).
  std::vector<TaggedEntity*> doomed{relation};
  m_session->DestroyObjects(doomed);
}

// Older snapshots held the found objects in "RelationshipFinder"; nothing is written.
TEST_F(RelationshipFinderTest, SerializeReadsOnlyTheOlderElement) {
  // Starts as true, so the false seen after writing must have been set by the call.
  bool present = true;
  {
    SnapshotXMLIO writer;
    EXPECT_TRUE(Finder().Serialize(writer, present));
    EXPECT_FALSE(present);
  }
  SnapshotXMLIO reader;
  ASSERT_TRUE(reader.LoadNodeFromString("<ZEMXML><RelationshipFinder/></ZEMXML>", "ZEMXML"));
  // The reader has to be inside the root element before the finder can look for its own element
  // there.
  ASSERT_TRUE(reader.BeginElement("ZEMXML", -1));
  EXPECT_TRUE(Finder().Serialize(reader, present));
  EXPECT_TRUE(present);
  // The first read used up the element. A second one still succeeds and reports the absence only
  // through the flag, so a missing element is not an error.
  EXPECT_TRUE(Finder().Serialize(reader, present));
  EXPECT_FALSE(present) << "the element was read";
}

}  // namespace
}  // namespace modeltest
