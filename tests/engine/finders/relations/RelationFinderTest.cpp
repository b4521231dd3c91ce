// The relation finder's lists on a real block with three relations: what each change leaves,
// how rollback moves the lists, and what Clear forgets or destroys. The run state and its
// clusters on the same session.
#include <set>

#include "../../model/structure/RelationTestSupport.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderInfo.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/SelectionManager.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

class RelationFinderTest : public RelationSessionTest {
 public:
  void SetUp() override {
    RelationSessionTest::SetUp();
    m_parallel = Make(ZEM::RelationTypeParallel, {m_refs[0], m_refs[1]});
    m_perpendicular = Make(ZEM::RelationTypePerpendicular, {m_refs[0], m_refs[2]});
    m_fixed = Make(ZEM::RelationTypeFixed, {m_refs[3]});
  }
  // The relations go before the session: its teardown destroys references before the
  // relations bound to them, which the session-destruction work mends.
  void TearDown() override {
    std::vector<TaggedEntity*> relations(m_session->GetRelations().begin(),
                                         m_session->GetRelations().end());
    m_session->DestroyObjects(relations);
    RelationSessionTest::TearDown();
  }
  RelationFinder& Finder() { return m_session->GetRelationFinder(); }
  std::map<Relation*, int> Found() {
    return {Finder().GetFoundRelations().begin(), Finder().GetFoundRelations().end()};
  }
  std::set<Relation*> Created() {
    return {Finder().TestGetCreatedRelations().begin(), Finder().TestGetCreatedRelations().end()};
  }
  bool Alive(Relation* relation) {
    const auto& all = m_session->GetRelations();
    return std::find(all.begin(), all.end(), relation) != all.end();
  }

  Relation* m_parallel = nullptr;
  Relation* m_perpendicular = nullptr;
  Relation* m_fixed = nullptr;
};

// Each row: a change of the lists after a mark, then a roll back to it and forward again. The
// lists must follow the marks both ways, because every change reports the session first.
TEST_F(RelationFinderTest, ListsFollowRollbackMarks) {
  struct Row {
    const char* name;
    void (*change)(RelationFinderTest&);
    std::map<Relation*, int> (*found)(RelationFinderTest&);
    std::set<Relation*> (*created)(RelationFinderTest&);
  };
  const Row rows[] = {
      {"found at a level",
       [](RelationFinderTest& t) { t.Finder().AddFoundRelation(t.m_parallel, 2); },
       [](RelationFinderTest& t) {
         return std::map<Relation*, int>{{t.m_parallel, 2}};
       },
       [](RelationFinderTest&) { return std::set<Relation*>{}; }},
      {"found again overwrites the level",
       [](RelationFinderTest& t) {
         t.Finder().AddFoundRelation(t.m_parallel, 2);
         t.Finder().AddFoundRelation(t.m_parallel, 5);
       },
       [](RelationFinderTest& t) {
         return std::map<Relation*, int>{{t.m_parallel, 5}};
       },
       [](RelationFinderTest&) { return std::set<Relation*>{}; }},
      {"created", [](RelationFinderTest& t) { t.Finder().AddCreatedRelation(t.m_fixed); },
       [](RelationFinderTest&) { return std::map<Relation*, int>{}; },
       [](RelationFinderTest& t) { return std::set<Relation*>{t.m_fixed}; }},
      {"the test set-up: levels by list position, all created",
       [](RelationFinderTest& t) { t.Finder().TestSetupFoundRelations(); },
       [](RelationFinderTest& t) {
         return std::map<Relation*, int>{{t.m_parallel, 1}, {t.m_perpendicular, 2}, {t.m_fixed, 3}};
       },
       [](RelationFinderTest& t) {
         return std::set<Relation*>{t.m_parallel, t.m_perpendicular, t.m_fixed};
       }},
      {"found then removed",
       [](RelationFinderTest& t) {
         t.Finder().TestSetupFoundRelations();
         t.Finder().RemoveRelation(t.m_perpendicular);
       },
       [](RelationFinderTest& t) {
         return std::map<Relation*, int>{{t.m_parallel, 1}, {t.m_fixed, 3}};
       },
       [](RelationFinderTest& t) {
         return std::set<Relation*>{t.m_parallel, t.m_fixed};
       }},
      {"forgotten by Clear (false)",
       [](RelationFinderTest& t) {
         t.Finder().TestSetupFoundRelations();
         t.Finder().Clear(false);
       },
       [](RelationFinderTest&) { return std::map<Relation*, int>{}; },
       [](RelationFinderTest&) { return std::set<Relation*>{}; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int32_t before = m_session->CreateMark();
    row.change(*this);
    const auto found = row.found(*this);
    const auto created = row.created(*this);
    EXPECT_EQ(Found(), found);
    EXPECT_EQ(Created(), created);
    const int32_t after = m_session->CreateMark();
    m_session->RollToMark(before);
    EXPECT_TRUE(Finder().IsEmpty()) << "rolled back to the empty lists";
    m_session->RollToMark(after);
    EXPECT_EQ(Found(), found) << "rolled forward";
    EXPECT_EQ(Created(), created);
    m_session->RollToMark(before);
    m_session->DeleteMark(after);
    m_session->DeleteMark(before);
    for (Relation* relation : {m_parallel, m_perpendicular, m_fixed}) EXPECT_TRUE(Alive(relation));
  }
}

TEST_F(RelationFinderTest, ClearForgetsOrDestroysTheCreatedRelations) {
  Finder().TestSetupFoundRelations();
  Finder().Clear(false);
  EXPECT_TRUE(Finder().IsEmpty());
  for (Relation* relation : {m_parallel, m_perpendicular, m_fixed}) EXPECT_TRUE(Alive(relation));

  // Only the created ones are destroyed; a found relation that was not made here stays.
  Finder().AddCreatedRelation(m_parallel);
  Finder().AddCreatedRelation(m_fixed);
  Finder().AddFoundRelation(m_perpendicular, 1);
  Finder().Clear(true);
  EXPECT_TRUE(Finder().IsEmpty());
  EXPECT_FALSE(Alive(m_parallel));
  EXPECT_FALSE(Alive(m_fixed));
  EXPECT_TRUE(Alive(m_perpendicular));
  for (Reference* reference : {m_refs[0], m_refs[1], m_refs[3]})
    EXPECT_EQ(Bindings(reference, m_parallel) + Bindings(reference, m_fixed), 0)
        << "no reference keeps a destroyed relation";
}

// A relation the session destroys leaves the lists through the session's own deletion.
TEST_F(RelationFinderTest, DestroyedRelationLeavesTheLists) {
  Finder().TestSetupFoundRelations();
  std::vector<TaggedEntity*> doomed{m_perpendicular};
  m_session->DestroyObjects(doomed);
  EXPECT_EQ(Found(), (std::map<Relation*, int>{{m_parallel, 1}, {m_fixed, 3}}));
  EXPECT_EQ(Created(), (std::set<Relation*>{m_parallel, m_fixed}));
}

TEST_F(RelationFinderTest, FoundLevelAndQueries) {
  Finder().AddFoundRelation(m_fixed, 3);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Finder().GetFoundRelationLevel(m_fixed, &result), 3);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Finder().GetFoundRelationLevel(m_parallel, &result), 0);
  EXPECT_EQ(static_cast<int>(result), 4);
  EXPECT_TRUE(Finder().IsRelationFound(m_fixed));
  EXPECT_FALSE(Finder().IsRelationCreated(m_fixed));
}

// The relations near the selection: a type the options want, one end outside the selection's
// references (or a single end), and another end of wanted geometry.
TEST_F(RelationFinderTest, ZEMFindRelationsMarksRelationsNearTheSelection) {
  GeometricFindOptions* options = m_session->GetGeometricFindOptions();
  for (ZEM::RelationType type :
       {ZEM::RelationTypeParallel, ZEM::RelationTypePerpendicular, ZEM::RelationTypeFixed})
    ASSERT_TRUE(options->SetFindZEMRelationType(type, true));
  ASSERT_TRUE(options->SetFindZEMGeometryType(4001, true));
  SelectionManager& selection = m_session->GetSelectionManager();
  ASSERT_TRUE(selection.AddSelectedReference(m_refs[0]));
  ASSERT_TRUE(selection.AddSelectedReference(m_refs[1]));
  EXPECT_EQ(Finder().TestZEMFindRelations(), 1);
  EXPECT_EQ(Found(), (std::map<Relation*, int>{{m_perpendicular, 1}}))
      << "the parallel relation lies wholly in the selection's references";
  // A single-ended relation is taken whenever its type is wanted.
  ASSERT_TRUE(selection.AddSelectedReference(m_refs[3]));
  EXPECT_EQ(Finder().TestZEMFindRelations(), 2);
  EXPECT_EQ(Found(), (std::map<Relation*, int>{{m_perpendicular, 1}, {m_fixed, 1}}));

  // Unwanted geometry at the far ends leaves the two-ended relations out.
  Finder().Clear(false);
  selection.ClearSelections(nullptr);
  ASSERT_TRUE(selection.AddSelectedReference(m_refs[0]));
  ASSERT_TRUE(options->SetFindZEMGeometryType(4001, false));
  EXPECT_EQ(Finder().TestZEMFindRelations(), 0);
}

TEST_F(RelationFinderTest, RunStateCopiesWhatTheLoopCarries) {
  RelationFinderInfo run(m_session, nullptr);
  EXPECT_EQ(run.GetLevel(), 0);
  const int32_t face = m_refs[0]->GetEntityTag();
  EXPECT_FALSE(run.IsFixed(face));
  run.MarkFixed(face);
  EXPECT_TRUE(run.IsFixed(face));
  EXPECT_FALSE(run.IsAxisFixed(face, nullptr));
  run.SetLevel(2);
  run.IncrementLevel();
  run.AddEntityToFix(face);
  run.AddPropagatedEntity(face);
  run.AddUsedCoplanarEntity(face, nullptr);

  RelationFinderInfo copy(run, false);
  EXPECT_EQ(copy.GetLevel(), 3);
  EXPECT_TRUE(copy.IsFixed(face)) << "fixed pairs travel";
  EXPECT_EQ(copy.GetEntitiesToFix(), std::vector<int32_t>{face});
  EXPECT_FALSE(copy.IsPropagatedEntity(face)) << "propagated entities start afresh";
  EXPECT_FALSE(copy.IsUsedCoplanarEntity(face, nullptr)) << "used sets start afresh";
  EXPECT_TRUE(run.IsUsedCoplanarEntity(face, nullptr));
  EXPECT_FALSE(run.IsUsedConcentricEntity(face, nullptr));
  RelationFinderInfo::RefDefPairSet fixed;
  copy.GetFixedRefDefPairs(fixed);
  EXPECT_EQ(fixed, (RelationFinderInfo::RefDefPairSet{{face, nullptr}}));
}

// A configure's run answers the fixed questions from the configure manager's caches: its own
// fixed pairs (MarkFixed) are kept but not asked, and a pair the configure fixed is fixed, in
// the cache of its subtype only.
TEST_F(RelationFinderTest, ConfiguresRunAsksTheConfigureManager) {
  m_session->CreateUpdateManager();
  UpdateManager* update = m_session->GetUpdateManager();
  ASSERT_NE(update, nullptr);
  ConfigureManager manager(m_session, update, m_session->GetOperationsManager(), nullptr);
  RelationFinderInfo run(m_session, &manager);
  const int32_t marked = m_refs[0]->GetEntityTag(), fixed = m_refs[1]->GetEntityTag(),
                axis = m_refs[2]->GetEntityTag();
  run.MarkFixed(marked);
  manager.TestGetFixedReferenceCache().AddFixedByConfigure(RefDefPair(fixed, nullptr));
  manager.TestGetFixedAxisReferenceCache().AddFixedByConfigure(RefDefPair(axis, nullptr));
  EXPECT_FALSE(run.IsFixed(marked));
  EXPECT_TRUE(run.IsFixed(fixed));
  EXPECT_FALSE(run.IsFixed(axis));
  EXPECT_TRUE(run.IsAxisFixed(axis, nullptr));
  EXPECT_FALSE(run.IsAxisFixed(fixed, nullptr));
  RelationFinderInfo::RefDefPairSet pairs;
  run.GetFixedRefDefPairs(pairs);
  EXPECT_EQ(pairs, (RelationFinderInfo::RefDefPairSet{{fixed, nullptr}}));
  // No blend or chamfer on the block: the configure's answer and the session's agree.
  EXPECT_FALSE(run.IsChamfer(marked));
}

// The find options come from the session's options in their list order: a symmetry plane as its
// surface, a coplaxis reference as its entity; a copy keeps them.
TEST_F(RelationFinderTest, RunStateTakesTheSessionsFindOptions) {
  GeometricFindOptions* options = m_session->GetGeometricFindOptions();
  std::vector<Reference*> planes{m_refs[2], m_refs[0]};
  std::vector<Reference*> coplaxis{m_refs[1]};
  options->SetSymmetryPlanes(planes);
  options->SetCoplaxisReferences(coplaxis);
  options->SetSimilarMatchAxes(true);
  options->SetSymmetryMatchExact(false);
  LXUtils& lx = m_session->GetLXUtils();
  auto asPairs = [](const std::vector<DimSysEntityPointerPair>& list) {
    std::vector<std::pair<int, void*>> out;
    for (const DimSysEntityPointerPair& entry : list) out.emplace_back(entry.type, entry.pointer);
    return out;
  };
  const std::vector<std::pair<int, void*>> wantedPlanes{
      {lx.EntityAskGeometry(m_refs[2]->GetEntityTag()), nullptr},
      {lx.EntityAskGeometry(m_refs[0]->GetEntityTag()), nullptr}};
  ASSERT_NE(wantedPlanes[0].first, m_refs[2]->GetEntityTag());
  const std::vector<std::pair<int, void*>> wantedCoplaxis{{m_refs[1]->GetEntityTag(), nullptr}};
  {
    RelationFinderInfo run(m_session, nullptr);
    BRLFindRelationsOptions& found = run.GetFindRelationsOptions();
    EXPECT_EQ(asPairs(found.symmetryPlanes), wantedPlanes);
    EXPECT_EQ(asPairs(found.coplaxisReferences), wantedCoplaxis);
    EXPECT_TRUE(found.similarMatchAxes);
    EXPECT_FALSE(found.symmetryMatchExact);
    EXPECT_FALSE(found.passFlag);
    found.passFlag = true;
    RelationFinderInfo copy(run, false);
    EXPECT_EQ(asPairs(copy.GetFindRelationsOptions().symmetryPlanes), wantedPlanes);
    EXPECT_TRUE(copy.GetFindRelationsOptions().passFlag);
  }
  std::vector<Reference*> none;
  options->SetSymmetryPlanes(none);
  options->SetCoplaxisReferences(none);
}

}  // namespace
}  // namespace modeltest
