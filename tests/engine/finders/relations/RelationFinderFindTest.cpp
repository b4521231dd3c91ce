// The solver-based relation finder's arrays, records, option steps, passes and configure entry
// on real bodies: a 100x60x40 block held by a part, a row of bosses seen through an instance.
#include <algorithm>
#include <cmath>
#include <set>

#include <zem/StaticData.h>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderInfo.h"
#include "finders/relations/RelationFinderInputData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "solver/dimsys/DimSysRecords.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Pairs = std::vector<std::pair<int32_t, Instance*>>;

// Fixture with two raw bodies set up in different ways. The block is held by a part and its faces
// are named plainly, with a null instance; the boss body is reached through m_instance. Tests can
// therefore compare plain and instanced forms of an entity side by side. The bodies are created as
// tags by the fixture itself, so TearDown has to delete them.
class RelationFinderFindTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = fx::Block(100, 60, 40);
    m_part = Part::Create(m_session, {ZEMBody(m_block)});
    m_bosses = fx::BlockWithBossRow(3);
    m_instance = Instance::Create(m_session, ZEMBody(m_bosses), nullptr);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so tests may use m_part and
    // m_instance and index m_faces from 0 to 5 without checking again.
    ASSERT_NE(m_part, nullptr);
    ASSERT_NE(m_instance, nullptr);
    m_faces = fx::Faces(m_block);
    ASSERT_EQ(m_faces.size(), 6u);
  }
  // Relations are destroyed before the base teardown, and the two bodies are deleted after it, so
  // m_lx must still be usable at that point.
  void TearDown() override {
    // Works on a copy because destroying relations takes them out of the session's own list, which
    // would change while it was being read.
    std::vector<TaggedEntity*> relations(m_session->GetRelations().begin(),
                                         m_session->GetRelations().end());
    m_session->DestroyObjects(relations);
    ReferenceSessionTest::TearDown();
    // The callback is static state that outlives the session. It is reset here so that a test
    // which called MakeSolver does not pass it on to the next one.
    ZEM::StaticData::SetLoadLibraryCallback(nullptr);
    m_lx.EntityDelete(m_block);
    m_lx.EntityDelete(m_bosses);
  }
  // Flattens an array into (tag, instance) pairs in stored order. The tests compare the result as
  // a vector, so they check the order of entries as well as their content. The tag is held in the
  // entry's type field and the instance in its untyped pointer.
  static Pairs Entries(const RelationFinderInputData& data) {
    Pairs out;
    for (const DimSysEntityPointerPair& entry : data.GetData())
      out.emplace_back(entry.type, static_cast<Instance*>(entry.pointer));
    return out;
  }
  RelationFinder& Finder() { return m_session->GetRelationFinder(); }
  GeometricFindOptions& Options() { return *m_session->GetGeometricFindOptions(); }
  // The find passes reach the solver through the update manager.
  // The front hands the solver the kernel's calls before the solver is made, so that it reads
  // the faces it relates itself.
  void MakeSolver() {
    ZEM::StaticData::SetLoadLibraryCallback(&ZEM::StaticData::LoadLibrarySymbol);
    // An update manager that already exists is reused; the find initialisation below runs in
    // either case.
    if (m_session->GetUpdateManager() == nullptr) m_session->CreateUpdateManager();
    ASSERT_EQ(m_session->GetUpdateManager()->InitialiseForFind(), ZEM::ResultTypeSuccess);
  }
  // The planar faces of the boss body lying in z = height.
  std::vector<int32_t> BossTops(double height) {
    std::vector<int32_t> tops;
    for (int32_t face : fx::Faces(m_bosses)) {
      if (!m_lx.EntityIsPlanarFace(face)) continue;
      LX_BOX_t box;
      // Both the lowest and the highest z of the box must match the height, which leaves faces
      // lying flat in that plane. A vertical face that merely ends at z = 34 passes the coord[5]
      // test but fails the coord[2] test.
      if (m_lx.TopolFindBox(face, box) && std::abs(box.coord[2] - height) < 1e-6 &&
          std::abs(box.coord[5] - height) < 1e-6)
        tops.push_back(face);
    }
    return tops;
  }

  int32_t m_block = 0;
  int32_t m_bosses = 0;
  Part* m_part = nullptr;
  Instance* m_instance = nullptr;
  // Faces of m_block, not of the boss body; boss faces come from BossTops or fx::Faces(m_bosses).
  std::vector<int32_t> m_faces;
};

// Uniqueness is by the pair, not by the tag: four adds give three entries, because the second
// plain f is dropped while f through the instance counts as a different entry. AddEntity takes the
// instance first, whereas Contains takes the tag first.
TEST_F(RelationFinderFindTest, InputArraysKeepPairsOnceAndReachPartBodies) {
  RelationFinderInputData data(m_session);
  const int32_t f = m_faces[0];
  const int32_t g = m_faces[1];
  data.AddEntity(nullptr, f);
  data.AddEntity(nullptr, f);
  data.AddEntity(m_instance, f);
  data.AddEntity(nullptr, g);
  EXPECT_EQ(Entries(data), (Pairs{{f, nullptr}, {f, m_instance}, {g, nullptr}}));
  EXPECT_TRUE(data.Contains(f, m_instance));
  EXPECT_FALSE(data.Contains(g, m_instance));
  EXPECT_EQ(data.GetRepresentation(), RelationFinderInputData::InputRepresentationMixed);

  // Each row: a target form, and what an entity held in both forms keeps.
  struct Row {
    int code;
    Pairs expected;
  };
  // Converting to one form removes the other form of an entity held in both, but an entity held in
  // a single form stays. So g remains plain even when the target is the instanced form.
  const Row rows[] = {
      {RelationFinderInputData::InputRepresentationInstanced, {{f, m_instance}, {g, nullptr}}},
      {RelationFinderInputData::InputRepresentationPlain, {{f, nullptr}, {g, nullptr}}},
      {RelationFinderInputData::InputRepresentationMixed,
       {{f, nullptr}, {f, m_instance}, {g, nullptr}}},
  };
  for (const Row& row : rows) {
    // Each row starts from a fresh copy because SetRepresentation drops entries, and a later row
    // needs the full set of three.
    RelationFinderInputData copy(data);
    copy.SetRepresentation(row.code);
    EXPECT_EQ(Entries(copy), row.expected) << row.code;
    // Looks the kept entries up again, so that the lookup is shown to agree with the list after
    // the conversion.
    for (const auto& [tag, instance] : row.expected) EXPECT_TRUE(copy.Contains(tag, instance));
  }

  // A body brings the bodies of its part, once.
  RelationFinderInputData bodies(m_session);
  bodies.AddEntity(nullptr, m_block);
  bodies.AddEntity(nullptr, m_block);
  EXPECT_EQ(Entries(bodies), (Pairs{{m_block, nullptr}}));
  // The representation follows from the entries: all with a null instance gives plain, both kinds
  // together give mixed, and an empty array gives none.
  EXPECT_EQ(bodies.GetRepresentation(), RelationFinderInputData::InputRepresentationPlain);
  RelationFinderInputData empty(m_session);
  EXPECT_EQ(empty.GetRepresentation(), RelationFinderInputData::InputRepresentationNone);
}

// The environment supplies the candidate instances. otherPart drops out because it holds the
// block, not the body that owns the face; second drops out because (top, second) is in the
// excluded array. What remains is m_instance, plus the plain form, which is added first although
// the environment has no plain entry.
TEST_F(RelationFinderFindTest, EntityEntersEveryInstanceOfItsPartOnly) {
  const int32_t top = BossTops(34).front();
  Instance* second = Instance::Create(m_session, ZEMBody(m_bosses), nullptr);
  Instance* otherPart = Instance::Create(m_session, ZEMBody(m_block), nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(otherPart, nullptr);
  RelationFinderInputData environment(m_session);
  environment.AddEntity(otherPart, m_block);
  environment.AddEntity(second, m_bosses);
  environment.AddEntity(m_instance, m_bosses);
  RelationFinderInputData excluded(m_session);
  excluded.AddEntity(second, top);

  RelationFinderInputData next(m_session);
  next.AddEntityInAllInstances(top, environment, excluded);
  EXPECT_EQ(Entries(next), (Pairs{{top, nullptr}, {top, m_instance}}));
}

// The environment is made of the bodies that own the vary faces, each in the form of its face. Two
// plain faces of the block collapse into one plain block entry, and a boss top seen through
// m_instance gives the boss body with that same instance. Without a vary array the call fails and
// adds nothing.
TEST_F(RelationFinderFindTest, EnvironmentFollowsTheVaryForm) {
  RelationFinderInputData none(m_session);
  EXPECT_EQ(none.GenerateInitialBRLEnvironmentArray(nullptr), ZEM::ResultTypeFailure);
  EXPECT_TRUE(none.IsEmpty());

  RelationFinderInputData plain(m_session);
  plain.GenerateInitialBRLVaryArray({{m_faces[0], nullptr}, {m_faces[1], nullptr}});
  EXPECT_EQ(Entries(plain), (Pairs{{m_faces[0], nullptr}, {m_faces[1], nullptr}}));
  RelationFinderInputData plainEnvironment(m_session);
  EXPECT_EQ(plainEnvironment.GenerateInitialBRLEnvironmentArray(&plain), ZEM::ResultTypeSuccess);
  EXPECT_EQ(Entries(plainEnvironment), (Pairs{{m_block, nullptr}}));

  RelationFinderInputData instanced(m_session);
  instanced.GenerateInitialBRLVaryArray({{BossTops(34).front(), m_instance}});
  RelationFinderInputData instancedEnvironment(m_session);
  EXPECT_EQ(instancedEnvironment.GenerateInitialBRLEnvironmentArray(&instanced),
            ZEM::ResultTypeSuccess);
  EXPECT_EQ(Entries(instancedEnvironment), (Pairs{{m_bosses, m_instance}}));
  // An array that holds entries is left as it is.
  EXPECT_EQ(instancedEnvironment.GenerateInitialBRLEnvironmentArray(&plain),
            ZEM::ResultTypeSuccess);
  EXPECT_EQ(Entries(instancedEnvironment), (Pairs{{m_bosses, m_instance}}));
}

// Covers the way from a raw solver record to a found record, then how the array compares, finds,
// deduplicates and hands on such records.
TEST_F(RelationFinderFindTest, SolverRecordsBecomeKeyedRecords) {
  const int32_t a = m_faces[0];
  const int32_t b = m_faces[1];
  // Slots 0, 1 and 2 of a solver record become the from, to and other ends of the found record.
  const auto solverRecord = [](BRLRelationshipType type, DimSysEntityPointerPair from,
                               DimSysEntityPointerPair to, DimSysEntityPointerPair other) {
    BRLFoundRelationship record;
    record.type = type;
    record.entities[0] = from;
    record.entities[1] = to;
    record.entities[2] = other;
    return record;
  };
  // When both ends lie in the same instance, the instance is dropped from both, since the relation
  // then holds within the part itself. The last argument is the level.
  const FoundRelationData sameInstance(
      m_session, solverRecord(BRLRelationshipTypeCoplanar, {a, m_instance}, {b, m_instance}, {}),
      3);
  EXPECT_EQ(sameInstance.GetType(), ZEM::RelationTypeCoPlanar);
  EXPECT_EQ(sameInstance.GetFromInstance(), nullptr);
  EXPECT_EQ(sameInstance.GetToInstance(), nullptr);
  EXPECT_EQ(sameInstance.GetLevel(), 3);
  // This solver type has no direct counterpart here: the record turns into a distance type with no
  // entities.
  const FoundRelationData atEdge(
      m_session, solverRecord(BRLRelationshipTypeTangentAtEdge, {a, nullptr}, {b, nullptr}, {}),
      1);
  EXPECT_EQ(atEdge.GetType(), ZEM::RelationTypeDistance);
  EXPECT_EQ(atEdge.GetEntityCount(), 0);
  // The solver names a symmetry plane by its surface; the record names its face.
  const int32_t surface = m_lx.EntityAskGeometry(m_faces[2]);
  // The ends differ in instance here, one plain and one through m_instance, so the instance on the
  // to end is kept.
  const FoundRelationData symmetric(
      m_session,
      solverRecord(BRLRelationshipTypeSymmetric, {a, nullptr}, {b, m_instance}, {surface, nullptr}),
      1);
  EXPECT_EQ(symmetric.GetOtherEntity(), m_faces[2]);
  EXPECT_EQ(symmetric.GetToInstance(), m_instance);

  FoundRelationDataArray array(m_session);
  const FoundRelationData forward(m_session, 1, ZEM::RelationTypeParallel, nullptr, a, nullptr, b,
                                  nullptr, 0);
  const FoundRelationData swapped(m_session, 2, ZEM::RelationTypeParallel, nullptr, b, nullptr, a,
                                  nullptr, 0);
  const FoundRelationData other(m_session, 1, ZEM::RelationTypeParallel, nullptr, a, m_instance,
                                b, nullptr, 0);
  // The key ignores which end comes first and also the level: (a, b) at level 1 equals (b, a) at
  // level 2. The instance does count, so the same faces with b seen through m_instance make
  // another key.
  EXPECT_EQ(forward.GetKey(), swapped.GetKey());
  EXPECT_FALSE(forward.GetKey() == other.GetKey());
  // Added with false, a record is stored even if its key is already present. The array now holds
  // forward, other and swapped at 0, 1 and 2.
  array.Add(forward, false);
  array.Add(other, false);
  array.Add(swapped, false);
  int position = -1;
  ASSERT_TRUE(array.Find(forward, position));
  // Of several records with an equal key, Find reports the last one, so looking for forward lands
  // on swapped.
  EXPECT_EQ(position, 2);
  // The result is the number of records left, not the number removed: three records with one
  // repeat give 2. The earlier record survives, as the level 1 at index 0 shows, and index 2 is
  // now out of range.
  EXPECT_EQ(array.RemoveDuplicates(), 2);
  EXPECT_EQ(array.GetAt(0).GetLevel(), 1);
  EXPECT_THROW(array.GetAt(2), std::out_of_range);

  // Appending marks the source record as created, which is why the second append adds nothing. The
  // copy that was taken is left unmarked, so it can still be turned into a relation.
  array.At(1).SetWanted(true, false);
  FoundRelationDataArray taken(m_session);
  taken.AppendUnmarkedWanted(array);
  taken.AppendUnmarkedWanted(array);
  ASSERT_EQ(taken.GetSize(), 1);
  EXPECT_FALSE(taken.GetAt(0).IsCreated());
  EXPECT_TRUE(array.GetAt(1).IsCreated());
}

// Faces 0 and 1 of the block meet at an edge; a face and itself share their plane.
TEST_F(RelationFinderFindTest, FilterTestsOnBlockFaces) {
  // The faces are found by testing for a shared edge rather than by assumed index. On a block
  // exactly one face shares no edge with face 0, so opposite is unique, while adjacent ends up as
  // the last of four candidates.
  int32_t opposite = 0;
  for (int32_t face : m_faces)
    if (face != m_faces[0] && !m_lx.FaceHasCommonEdge(m_faces[0], face)) opposite = face;
  int32_t adjacent = 0;
  for (int32_t face : m_faces)
    if (face != m_faces[0] && m_lx.FaceHasCommonEdge(m_faces[0], face)) adjacent = face;
  ASSERT_NE(opposite, 0);
  ASSERT_NE(adjacent, 0);
  struct Row {
    const char* name;
    ZEM::RelationType type;
    int32_t to;
    Instance* toInstance;
    bool adjacentTangent;
    bool coincident;
  };
  // The rows after the first each spoil one condition of the adjacent tangent test: an instance on
  // one end, no shared edge, or a type other than tangent. The last row pairs a face with itself
  // to satisfy the coincidence test.
  const Row rows[] = {
      {"adjacent tangent", ZEM::RelationTypeTangent, adjacent, nullptr, true, false},
      {"through an instance", ZEM::RelationTypeTangent, adjacent, m_instance, false, false},
      {"opposite faces", ZEM::RelationTypeTangent, opposite, nullptr, false, false},
      {"not a tangent", ZEM::RelationTypeParallel, adjacent, nullptr, false, false},
      {"one face twice", ZEM::RelationTypeCoPlanar, m_faces[0], nullptr, false, true},
  };
  for (const Row& row : rows) {
    const FoundRelationData record(m_session, 1, row.type, nullptr, m_faces[0], row.toInstance,
                                   row.to, nullptr, 0);
    EXPECT_EQ(record.IsTangentBetweenAdjacentFaces(), row.adjacentTangent) << row.name;
    EXPECT_EQ(record.IsBetweenCoincidentGeometry(), row.coincident) << row.name;
    EXPECT_TRUE(record.IsWantedForPlates()) << row.name;
    EXPECT_FALSE(record.HasRPFFace()) << row.name;
  }
}

// The accept callback is a plain function pointer with no room for a context, so it reports
// through static members. These outlive a test, which must set calls and answer before use. The
// second argument carries the level of the record, whatever its parameter name says.
struct CallbackLog {
  static inline int calls = 0;
  static inline int level = 0;
  static inline bool answer = false;
  static bool Accept(int, int part, ZEM::RelationType, int, int, int, int, int, int) {
    ++calls;
    level = part;
    return answer;
  }
};

TEST_F(RelationFinderFindTest, HostDecidesOnceWhetherARecordIsWanted) {
  Options().SetFindAcceptRelationCallback(&CallbackLog::Accept);
  CallbackLog::calls = 0;
  CallbackLog::answer = true;
  FoundRelationData record(m_session, 4, ZEM::RelationTypeParallel, nullptr, m_faces[0], nullptr,
                           m_faces[1], nullptr, 0);
  // The second argument chooses whether the host is asked. Once a record is wanted, asking again
  // returns the stored answer, so the callback runs once for two calls.
  EXPECT_TRUE(record.SetWanted(true, true));
  EXPECT_TRUE(record.SetWanted(true, true));
  EXPECT_EQ(CallbackLog::calls, 1);
  EXPECT_EQ(CallbackLog::level, 4);
  CallbackLog::answer = false;
  FoundRelationData refused(record);
  // The copy inherits the wanted state from record, which would hide the new answer. Clearing it
  // first makes the next call ask the host, who now refuses; with the second argument false the
  // host has no say and the record becomes wanted.
  refused.SetWanted(false, false);
  EXPECT_FALSE(refused.SetWanted(true, true));
  EXPECT_TRUE(refused.SetWanted(true, false));
  Options().SetFindAcceptRelationCallback(nullptr);
}

// Creation has to be all or nothing for each record. A success is entered in the finder's lists
// with the record's level, here 2, and marks the record in the array; a failure leaves neither a
// relation nor a reference behind.
TEST_F(RelationFinderFindTest, WantedRecordsBecomeRelationsAndFailuresLeaveNoReference) {
  FoundRelationDataArray array(m_session);
  FoundRelationData parallel(m_session, 2, ZEM::RelationTypeParallel, nullptr, m_faces[0], nullptr,
                             m_faces[1], nullptr, 0);
  parallel.SetWanted(true, false);
  array.Add(parallel, true);
  std::vector<Relation*> made;
  ASSERT_EQ(array.CreateRelations(nullptr, &made), ZEM::ResultTypeSuccess);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->GetType(), ZEM::RelationTypeParallel);
  EXPECT_TRUE(Finder().IsRelationCreated(made[0]));
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_EQ(Finder().GetFoundRelationLevel(made[0], &result), 2);
  EXPECT_TRUE(array.GetAt(0).IsCreated());

  // A second end on a dead tag: the first end's new reference goes again.
  const size_t references = m_session->GetAllReferences().size();
  // Uses m_faces[3], which the first relation did not touch, so a leftover reference for it would
  // show up as a higher count.
  FoundRelationData dead(m_session, 1, ZEM::RelationTypeParallel, nullptr, m_faces[3], nullptr,
                         999999, nullptr, 0);
  dead.SetWanted(true, false);
  EXPECT_EQ(dead.CreateRelation(), nullptr);
  EXPECT_FALSE(dead.IsCreated());
  EXPECT_EQ(m_session->GetAllReferences().size(), references);
  FoundRelationDataArray failing(m_session, dead);
  EXPECT_EQ(failing.CreateRelations(nullptr, nullptr), ZEM::ResultTypeFailure);
  // The one relation is the parallel made at the start; the failing array added none and did not
  // disturb it.
  EXPECT_EQ(m_session->GetRelations().size(), 1u);
}

// Each option step returns whether there is anything to search at its level and also sets the
// flags that IsCoplaxisWanted and IsSymmetricWanted read.
TEST_F(RelationFinderFindTest, OptionStepsSearchOnlyTheirTriples) {
  MakeSolver();
  // The preset searches nothing at any level.
  EXPECT_FALSE(Finder().SetFindOptionsForLevel(1));
  // The last argument is the highest level at which the triple is searched: with 3, level 2 is
  // searched and level 4 is not. The return value is negative on failure.
  ASSERT_GE(Options().SetRelationGeometryOption(ZEM::FindRelationTypeParallel,
                                                ZEM::FindGeometryTypePlane,
                                                ZEM::FindGeometryTypePlane, 3),
            0);
  ASSERT_GE(Options().SetRelationGeometryOption(ZEM::FindRelationTypeCoPlaxis,
                                                ZEM::FindGeometryTypeCylinderFull,
                                                ZEM::FindGeometryTypeCylinderFull, 3),
            0);
  struct Row {
    const char* name;
    bool (RelationFinder::*step)(int);
    int level;
    bool searched;
    bool coplaxis;
  };
  const Row rows[] = {
      {"level", &RelationFinder::SetFindOptionsForLevel, 2, true, true},
      {"past the options", &RelationFinder::SetFindOptionsForLevel, 4, false, false},
      {"seed step ignores parallel planes", &RelationFinder::SetSeedFindOptionsForLevel, 1,
       false, false},
      {"tangent step never wants coplaxis", &RelationFinder::SetTangentFindOptionsForLevel, 1,
       false, false},
      {"blend step", &RelationFinder::SetBlendFindOptionsForLevel, 1, true, true},
  };
  for (const Row& row : rows) {
    // The step must run before the flags are read. It also has to overwrite them: the first row
    // leaves coplaxis wanted, and the second row expects it cleared again.
    EXPECT_EQ((Finder().*row.step)(row.level), row.searched) << row.name;
    EXPECT_EQ(Finder().IsCoplaxisWanted(), row.coplaxis) << row.name;
    EXPECT_FALSE(Finder().IsSymmetricWanted()) << row.name;
  }
  ASSERT_GE(Options().SetRelationGeometryOption(ZEM::FindRelationTypeCoPlanar,
                                                ZEM::FindGeometryTypePlane,
                                                ZEM::FindGeometryTypePlane, 1),
            0);
  // A coplanar pair of planes does count for the seed step, unlike the parallel one. It was
  // allowed up to level 1, so level 2 finds nothing to search even though the parallel and
  // coplaxis options reach level 3.
  EXPECT_TRUE(Finder().SetSeedFindOptionsForLevel(1));
  EXPECT_FALSE(Finder().SetSeedFindOptionsForLevel(2));
}

// Runs a whole pass: one boss top varies, all faces of the boss body form the environment, and the
// two other tops at z = 34 must come back as its partners.
TEST_F(RelationFinderFindTest, FirstPassFindsCoplanarBossTopsThroughTheInstance) {
  MakeSolver();
  const std::vector<int32_t> tops = BossTops(34);
  ASSERT_EQ(tops.size(), 3u);
  ASSERT_GE(Options().SetRelationGeometryOption(ZEM::FindRelationTypeCoPlanar,
                                                ZEM::FindGeometryTypePlane,
                                                ZEM::FindGeometryTypePlane, 1),
            0);
  RelationFinderInfo run(m_session, nullptr);
  run.SetLevel(1);
  run.GetVaryData().GenerateInitialBRLVaryArray({{tops[0], m_instance}});
  // The solver relates the entities it is given, so the environment names the faces.
  for (int32_t face : fx::Faces(m_bosses)) run.GetEnvironmentData().AddEntity(m_instance, face);
  // Has to follow the option change and precede the find, because it sets up what the solver will
  // look for at this level.
  ASSERT_TRUE(Finder().SetFindOptionsForLevel(1));
  FoundRelationDataArray found(m_session);
  ASSERT_EQ(Finder().FindWithVary(run, found), ZEM::ResultTypeSuccess);
  std::set<int32_t> partners;
  for (int i = 0; i < found.GetSize(); ++i) {
    const FoundRelationData record = found.GetAt(i);
    EXPECT_EQ(record.GetType(), ZEM::RelationTypeCoPlanar);
    EXPECT_EQ(record.GetLevel(), 1);
    // Both ends through the one instance: the record names them directly.
    EXPECT_EQ(record.GetFromInstance(), nullptr);
    // The varied face may be at either end of a record, so the partner is whichever end is not
    // tops[0]. A set makes the check independent of the order of records and of repeats.
    const int32_t partner =
        record.GetFromEntity() == tops[0] ? record.GetToEntity() : record.GetFromEntity();
    partners.insert(partner);
  }
  EXPECT_EQ(partners, (std::set<int32_t>{tops[1], tops[2]}));
}

// With nothing to search, the step still prepares the run: it stores the level, fills the vary
// array from the seeds and derives the environment from them. True therefore means the step
// completed, not that relations were made.
TEST_F(RelationFinderFindTest, SeedExpansionWithPresetOptionsMakesNothing) {
  MakeSolver();
  RelationFinderInfo run(m_session, nullptr);
  std::vector<RefDefPair> seeds{{m_faces[0], nullptr}, {m_faces[1], nullptr}};
  std::vector<Relation*> made;
  EXPECT_TRUE(Finder().FindRelationsFromSeeds(1, seeds, run, &made));
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(run.GetLevel(), 1);
  EXPECT_EQ(Entries(run.GetVaryData()), (Pairs{{m_faces[0], nullptr}, {m_faces[1], nullptr}}));
  EXPECT_EQ(Entries(run.GetEnvironmentData()), (Pairs{{m_block, nullptr}}));
  EXPECT_TRUE(m_session->GetRelations().empty());
  // Seeds on a dead tag give no vary entries and end the step quietly.
  std::vector<RefDefPair> none;
  // The seed list passed to both calls is empty, and both the seed step and the propagation accept
  // that and return true.
  EXPECT_TRUE(Finder().FindRelationsFromSeeds(2, none, run, &made));
  EXPECT_TRUE(Finder().PropagateRelations(1, false, none, run, &made, nullptr));
}

// Having nothing to relate is not an error: the find returns success with an empty found list, and
// the test entry reports a count of 0.
TEST_F(RelationFinderFindTest, StandAloneFindWithoutSelectionFindsNothing) {
  RelationFinderInputData vary(m_session);
  RelationFinderInputData environment(m_session);
  EXPECT_EQ(m_session->FindGeometricRelations(environment, vary), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(Finder().GetFoundRelations().empty());
  EXPECT_EQ(Finder().TestFindGeometricRelations(), 0);
}

}  // namespace
}  // namespace modeltest
