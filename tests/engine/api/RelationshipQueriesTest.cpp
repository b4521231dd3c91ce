// The queries of the relationships of the last configure and of the missed-relationships
// options through the front, with the transforms of pattern occurrences: each entry point's
// own codes (no session, tags of nothing or of another kind), then real answers on a block and
// on a boss row configured with the equivalence-class find.
#include <zem/Slots.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "../model/base/ModelTestSupport.h"
#include "../model/objects/PatternTestSupport.h"
#include "FrontTestSupport.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/MissedRelationshipsOptions.h"
#include "finders/relationships/RelationshipFinder.h"
#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
using modeltest::TestObject;
namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Raw;

constexpr ZEM::ResultType kUntouched = ZEM::ResultTypeKernelRollbackOff;

class RelationshipQueries : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_engine = Engine(session);
    ASSERT_NE(m_engine, nullptr);
    m_handle = HandleFor(session->GetTag());
  }
  void TearDown() override {
    for (int32_t body : m_bodies) LXUtils().EntityDelete(body);
    KernelFront::TearDown();
  }
  int32_t Body(int32_t body) {
    m_bodies.push_back(body);
    return body;
  }
  MissedRelationshipsOptions* Options() { return new MissedRelationshipsOptions(m_engine); }

  Interaction* m_engine = nullptr;
  ZEM::SessionHandle m_handle{};
  std::vector<int32_t> m_bodies;
};

using Call = std::function<void(ZEM::SessionHandle*, ZEM::ResultType*)>;

struct Row {
  const char* what;
  Call call;
  int code;
};

void ExpectCodes(const std::vector<Row>& rows, ZEM::SessionHandle handle) {
  for (const Row& row : rows) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    row.call(&handle, &result);
    EXPECT_EQ(result, row.code) << row.what;
  }
}

ZEM::Array<int> Tags(std::initializer_list<int> tags) {
  ZEM::Array<int> out;
  for (int tag : tags) out.Add(tag);
  return out;
}

// Without a session every one answers 5; options tags of nothing or of another kind answer the
// row's code, and a reference list with a tag that is no reference changes nothing.
TEST_F(RelationshipQueries, NoSessionAndBadTags) {
  ZEM::Array<ZEM::MissedRelationshipData> missed;
  ZEM::Array<ZEM::GeometricRelationshipData> found;
  ZEM::GeometricFindData levels;
  ZEM::Array<int> refs;
  double transform[4][4] = {};
  auto rows = [&](int options, int reference) {
    const ZEM::Array<int> list = Tags({reference});
    return std::vector<Row>{
        {"OperationGetMissedRelationships",
         [&, options, list](auto h, auto r) {
           Raw<slots::OperationGetMissedRelationships>()(h, options, missed, r);
         },
         5},
        {"OperationGetOriginalFoundRelationships",
         [&, options, list](auto h, auto r) {
           Raw<slots::OperationGetOriginalFoundRelationships>()(h, nullptr, found, r);
         },
         5},
        {"GetCoPlaxisPlaneRefs",
         [&, options, list](auto h, auto r) {
           Raw<slots::OperationGetMissedRelationshipsOptionsGetCoPlaxisPlaneRefs>()(h, options,
                                                                                    &refs, r);
         },
         1},
        {"GetSymmetryPlaneRefs",
         [&, options, list](auto h, auto r) {
           Raw<slots::OperationGetMissedRelationshipsOptionsGetSymmetryPlaneRefs>()(h, options,
                                                                                    nullptr, r);
         },
         1},
        {"GetFindLevels",
         [&, options, list](auto h, auto r) {
           Raw<slots::OperationGetMissedRelationshipsOptionsGetFindLevels>()(h, options, levels,
                                                                             r);
         },
         5},
        {"SetFindLevels",
         [&, options, list](auto h, auto r) {
           Raw<slots::OperationGetMissedRelationshipsOptionsSetFindLevels>()(h, options, levels,
                                                                             r);
         },
         5},
        {"SetCoPlaxisPlaneRefs",
         [&, options, list](auto h, auto r) {
           Raw<slots::OperationGetMissedRelationshipsOptionsSetCoPlaxisPlaneRefs>()(h, 0, list,
                                                                                    r);
         },
         5},
        {"SetSymmetryPlaneRefs",
         [&, options, list](auto h, auto r) {
           Raw<slots::OperationGetMissedRelationshipsOptionsSetSymmetryPlaneRefs>()(h, options,
                                                                                    list, r);
         },
         5},
        {"OperationGetPatternOccurrenceTransform",
         [&, options, list](auto h, auto r) {
           Raw<slots::OperationGetPatternOccurrenceTransform>()(h, nullptr, options, 0,
                                                                transform, r);
         },
         5},
    };
  };
  std::vector<Row> none = rows(0, 0);
  for (Row& row : none) row.code = 5;
  ExpectCodes(none, HandleFor(0));

  const int32_t other = (new TestObject(m_engine))->GetTag();
  std::vector<Row> badTags = rows(other, 0);
  badTags.erase(badTags.begin(), badTags.begin() + 2);  // their codes come before the lookup
  badTags.back().code = 140;                            // no update manager
  ExpectCodes(badTags, m_handle);

  // The reference lists of real options: a tag that names no reference is refused whole.
  const int32_t block = Body(fx::Block(100, 60, 40));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int reference = session->CreateReference(fx::Faces(block)[0], 0, result);
  MissedRelationshipsOptions* options = Options();
  options->SetSymmetryPlaneRefs({});
  session->OperationGetMissedRelationshipsOptionsSetSymmetryPlaneRefs(
      options->GetTag(), Tags({reference, other}), result);
  EXPECT_EQ(result, 1);
  session->OperationGetMissedRelationshipsOptionsSetCoPlaxisPlaneRefs(options->GetTag(),
                                                                      Tags({0}), result);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(options->GetSymmetryPlaneRefs().empty());
  EXPECT_TRUE(options->GetCoplaxisPlaneRefs().empty());
}

// The reference lists and the level table through the front: each list set and read back in
// order (a null array gives the count only); a table asking NotSupported for a supported cell
// answers 1, the cells before it keep their new levels and those after it do not.
TEST_F(RelationshipQueries, MissedRelationshipsOptionsThroughTheFront) {
  const int32_t block = Body(fx::Block(100, 60, 40));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<int> references;
  for (int32_t face : fx::Faces(block)) references.push_back(session->CreateReference(face, 0, result));
  ASSERT_EQ(result, 0);
  const int options = Options()->GetTag();
  session->OperationGetMissedRelationshipsOptionsSetSymmetryPlaneRefs(
      options, Tags({references[2], references[0]}), result);
  EXPECT_EQ(result, 0);
  session->OperationGetMissedRelationshipsOptionsSetCoPlaxisPlaneRefs(
      options, Tags({references[4]}), result);
  EXPECT_EQ(result, 0);
  ZEM::Array<int> out = Tags({99});
  EXPECT_EQ(session->OperationGetMissedRelationshipsOptionsGetSymmetryPlaneRefs(options, &out,
                                                                                result),
            2);
  EXPECT_EQ(out, Tags({references[2], references[0]})) << "emptied, then filled in order";
  EXPECT_EQ(session->OperationGetMissedRelationshipsOptionsGetCoPlaxisPlaneRefs(options, nullptr,
                                                                                result),
            1);
  EXPECT_EQ(result, 0);

  GeometricFindOptions::FindLevelTable presets;
  GeometricFindOptions::InitialiseFindLevels(presets);
  ZEM::GeometricFindData levels;
  session->OperationGetMissedRelationshipsOptionsGetFindLevels(options, levels, result);
  EXPECT_EQ(result, 0);
  int firstSupported = -1, lastSupported = -1;
  for (int i = 0; i < 150; ++i) {
    const auto r = static_cast<ZEM::GeometricFindRelationshipType>(i / 10);
    const auto g = static_cast<ZEM::GeometricFindGeometryType>(i % 10);
    ASSERT_EQ(levels.GetFindLevel(r, g), presets[i / 10][i % 10]) << i;
    if (presets[i / 10][i % 10] == ZEM::GeometricFindLevelNotSupported) continue;
    if (firstSupported < 0) firstSupported = i;
    lastSupported = i;
  }
  ASSERT_LT(firstSupported, lastSupported);
  // Every cell asks All, an unsupported one too; the last supported cell asks NotSupported.
  ZEM::GeometricFindData asked;
  for (int i = 0; i < 150; ++i)
    asked.SetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(i / 10),
                       static_cast<ZEM::GeometricFindGeometryType>(i % 10),
                       i == lastSupported ? ZEM::GeometricFindLevelNotSupported
                                          : ZEM::GeometricFindLevelAll);
  session->OperationGetMissedRelationshipsOptionsSetFindLevels(options, asked, result);
  EXPECT_EQ(result, 1);
  session->OperationGetMissedRelationshipsOptionsGetFindLevels(options, levels, result);
  for (int i = 0; i < 150; ++i) {
    const int preset = presets[i / 10][i % 10];
    const int expected = preset == ZEM::GeometricFindLevelNotSupported || i >= lastSupported
                             ? preset
                             : ZEM::GeometricFindLevelAll;
    EXPECT_EQ(levels.GetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(i / 10),
                                  static_cast<ZEM::GeometricFindGeometryType>(i % 10)),
              expected)
        << i;
  }
}

// The transform the last update gave an occurrence of a rigid pattern whose first occurrence
// moved up by 10, written as a 4 x 4 matrix with the translation in the last column; an index
// equal to the count answers 1, an occurrence without transform 140, a tag naming no pattern 1.
TEST_F(RelationshipQueries, PatternOccurrenceTransform) {
  const int32_t block = Body(fx::Block(100, 60, 40));
  const std::vector<int32_t> faces = fx::Faces(block);
  std::vector<Object*> refs;
  for (int32_t face : faces) refs.push_back(Reference::TestCreate(m_engine, face, nullptr));
  auto* pattern = new modeltest::TestPattern(m_engine);
  pattern->Place({{refs[0], refs[1]}, {refs[2], refs[3]}, {refs[4], refs[5]}});
  pattern->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, 1);
  ASSERT_TRUE(m_engine->CreateUpdateManager());
  ChangedGeomData moved;
  moved.SetChange(1);
  LX_TRANSF_sf_t matrix{};
  for (int i = 0; i < 4; ++i) matrix.matrix[i][i] = 1.0;
  matrix.matrix[2][3] = 10;
  moved.SetTransform(matrix);
  EntityChanges changes;
  changes.AddOrUpdateEntityChange(ZEMBody(block), faces[1], moved);
  m_engine->GetUpdateManager()->PatternUpdateOccurrenceXforms(changes);
  // Made after the update: its occurrences have no transform.
  auto* unmoved = new modeltest::TestPattern(m_engine);
  unmoved->Place({{refs[0]}, {refs[1]}});

  double transform[4][4] = {};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OperationGetPatternOccurrenceTransform(pattern->GetTag(), 0, transform, result);
  ASSERT_EQ(result, 0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_EQ(transform[i][j], j == 3 && i == 2 ? 10.0 : (i == j ? 1.0 : 0.0)) << i << j;
  struct Case {
    int pattern, occurrence, code;
  } cases[] = {{pattern->GetTag(), 3, 1},
               {pattern->GetTag(), -1, 1},
               {unmoved->GetTag(), 1, 140},
               {refs[0]->GetTag(), 0, 1},
               {0, 0, 1}};
  for (const Case& c : cases) {
    session->OperationGetPatternOccurrenceTransform(c.pattern, c.occurrence, transform, result);
    EXPECT_EQ(result, c.code) << c.pattern << " " << c.occurrence;
  }
  ZEM::ResultType earlier = static_cast<ZEM::ResultType>(7);
  Raw<slots::OperationGetPatternOccurrenceTransform>()(&m_handle, nullptr, pattern->GetTag(), 9,
                                                        transform, &earlier);
  EXPECT_EQ(earlier, 7) << "nothing runs after an earlier failure";
}

// A boss row whose three tops are identical planes, in a part, with a find of identical planes
// only.
class BossRowQueries : public RelationshipQueries {
 protected:
  void SetUp() override {
    RelationshipQueries::SetUp();
    m_findOptions = m_engine->GetGeometricFindOptions();
    ASSERT_NE(m_findOptions, nullptr);
    fronttest::FindIdenticalPlanesOnly(*m_findOptions);
    m_body = Body(fx::BlockWithBossRow(3));
    Part::Create(m_engine, {ZEMBody(m_body)});
    m_tops = fronttest::BossTops(m_body);
    ASSERT_EQ(m_tops.size(), 3u);
  }
  GeometricFindOptions* m_findOptions = nullptr;
  int32_t m_body = 0;
  std::vector<int32_t> m_tops;
};

// The relation-based find answers 4 and leaves the outputs alone; no find answers 5 for the
// missed query and 4 for the original one. With the equivalence-class find and nothing
// configured, the missed query answers 122 and the original one nothing. Configured from one
// top, nothing was rejected; options that ask nothing more miss nothing, options that add
// planes of the same direction miss that relationship, the tops among its members; started,
// both answer 30.
TEST_F(BossRowQueries, RelationshipsOfTheLastConfigure) {
  const int options = Options()->GetTag();
  ZEM::Array<ZEM::MissedRelationshipData> missed;
  missed.Add(ZEM::MissedRelationshipData());
  ZEM::Array<ZEM::GeometricRelationshipData> found;
  found.Add(ZEM::GeometricRelationshipData());
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  struct Case {
    ZEM::GeometricFindAlgorithm algorithm;
    int missedCode, originalCode;
  } refusals[] = {{ZEM::GeometricFindAlgorithmRelationBased, 4, 4},
                  {ZEM::GeometricFindAlgorithmNone, 5, 4}};
  for (const Case& c : refusals) {
    m_findOptions->SetGeometricFindAlgorithm(c.algorithm);
    session->OperationGetMissedRelationships(options, missed, result);
    EXPECT_EQ(result, c.missedCode) << c.algorithm;
    session->OperationGetOriginalFoundRelationships(found, result);
    EXPECT_EQ(result, c.originalCode) << c.algorithm;
    EXPECT_EQ(missed.GetSize(), 1) << "untouched";
    EXPECT_EQ(found.GetSize(), 1) << "untouched";
  }
  m_engine->SetProfileSolverType(ZEM::ProfileSolverType2D);
  session->OperationGetMissedRelationships(options, missed, result);
  EXPECT_EQ(result, 4) << "the 2D profile solver";
  m_engine->SetProfileSolverType(ZEM::ProfileSolverType3D);

  m_findOptions->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  session->OperationGetMissedRelationships(0, missed, result);
  EXPECT_EQ(result, 1) << "an options tag naming nothing";
  EXPECT_EQ(missed.GetSize(), 0) << "emptied first";
  session->OperationGetOriginalFoundRelationships(found, result);
  EXPECT_EQ(found.GetSize(), 0);
  if (m_engine->GetUpdateManager() == nullptr) {
    EXPECT_EQ(result, 122);
    ASSERT_TRUE(m_engine->CreateUpdateManager());
    session->OperationGetOriginalFoundRelationships(found, result);
  }
  EXPECT_EQ(result, 0) << "configure never attempted";
  session->OperationGetMissedRelationships(options, missed, result);
  EXPECT_EQ(result, 122);

  // The session finder's find from one top stands for the configure's (whose find of this kind
  // is not built): the top is the visited seed, the cache holds the tops' identical planes, and
  // the update manager is configured.
  RelationshipFinder& finder = m_engine->GetRelationshipFinder();
  finder.Initialise(m_findOptions);
  std::vector<RefDefPair> seeds{{m_tops[0], nullptr}};
  ASSERT_TRUE(finder.FindGeometricRelationships(seeds, nullptr, false, false, result));
  finder.TestVisitSeed({m_tops[0], nullptr});
  UpdateManager* update = m_engine->GetUpdateManager();
  update->CreateSolver();
  update->SetState(UpdateManagerStateConfigured);
  session->OperationGetOriginalFoundRelationships(found, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(found.GetSize(), 0) << "nothing was rejected";
  session->OperationGetMissedRelationships(options, missed, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(missed.GetSize(), 0) << "the options ask nothing the configure did not";

  ZEM::GeometricFindData levels;
  session->OperationGetMissedRelationshipsOptionsGetFindLevels(options, levels, result);
  levels.SetFindLevel(ZEM::GeometricFindRelationshipTypeSameDirection,
                      ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelAll);
  session->OperationGetMissedRelationshipsOptionsSetFindLevels(options, levels, result);
  ASSERT_EQ(result, 0);
  session->OperationGetMissedRelationships(options, missed, result);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(missed.GetSize(), 1) << "the planes of the same direction";
  const ZEM::MissedRelationshipData& record = missed.GetAt(0);
  EXPECT_EQ(record.GetRelationshipType(), ZEM::GeometricFindRelationshipTypeSameDirection);
  std::set<int> members;
  for (int m = 0; m < record.GetMembers().GetSize(); ++m) {
    ASSERT_EQ(record.GetMembers().GetAt(m).GetSize(), 2);
    EXPECT_EQ(record.GetMembers().GetAt(m).GetAt(1), 0) << "no instance";
    members.insert(record.GetMembers().GetAt(m).GetAt(0));
  }
  for (int32_t top : m_tops) EXPECT_EQ(members.count(top), 1u) << top;
  EXPECT_EQ(record.GetAuxReferenceTags().GetSize(), 0);
  EXPECT_EQ(m_findOptions->GetFindLevel(ZEM::GeometricFindRelationshipTypeSameDirection,
                                        ZEM::GeometricFindGeometryTypePlane),
            ZEM::GeometricFindLevelNone)
      << "the session's own options unchanged";

  update->SetState(UpdateManagerStateStarted);
  session->OperationGetMissedRelationships(options, missed, result);
  EXPECT_EQ(result, 30);
  session->OperationGetOriginalFoundRelationships(found, result);
  EXPECT_EQ(result, 30);
}

}  // namespace
