// The replacement lookup on real bodies: the drag road's empty lists, face replacements made
// now or on demand, refused inputs that leave it cleared, and which relations can follow.
#include "OperationsTestSupport.h"
#include "model/structure/Relation.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

// Feeds faces and their replacements to a ReplacementLookup through a probe operation and reads
// back the map it builds. The fixture makes a cylinder and a sheet as sources of replacement faces
// and registers the probe in its own manager. A test fills the probe's two lists first and then
// calls Build, which collects them. A face listed with replacement 0 stays out of the map until
// someone asks for its surface, which the probe then makes. The last test hands a built lookup to
// a solver and asks through it.
class ReplacementLookupTest : public SelectedTopTest {
 protected:
  void SetUp() override {
    SelectedTopTest::SetUp();
    m_cylinder = zem::fixtures::SolidCylinder();
    m_sheet = zem::fixtures::Sheet(false);
    m_cylinderFace = zem::fixtures::FaceOfClass(m_cylinder, 4002);
    m_sheetFace = zem::fixtures::Faces(m_sheet).front();
    m_side = FaceAt(m_lx, m_body, 0, 0.0);
    // The manager is given the raw pointer and the fixture never deletes it; m_probe is kept so
    // that tests can fill its lists and count the surfaces it makes.
    m_probe = new ProbeOperation(m_session, ZEM::OperationTypeReplaceWithFaces);
    m_manager.Add(m_probe, 0);
  }
  void TearDown() override {
    // The operations go first, while the bodies and faces named in their lists still exist and
    // before the base class tears down its part.
    m_manager.Clear();
    m_lx.EntityDelete(m_cylinder);
    m_lx.EntityDelete(m_sheet);
    SelectedTopTest::TearDown();
  }
  bool Build(ReplacementLookup& lookup) {
    return lookup.BuildReplacementData(m_session, &m_manager, {});
  }

  OperationsManager m_manager;
  ProbeOperation* m_probe = nullptr;
  int32_t m_cylinder = 0, m_sheet = 0, m_cylinderFace = 0, m_sheetFace = 0, m_side = 0;
};

TEST_F(ReplacementLookupTest, TheDragRoadBuildsFromEmptyListsAndReplacesNothing) {
  OperationsManager drags;
  double point[3] = {0, 0, 30}, direction[3] = {0, 0, 1};
  drags.CreateSolverDragLinear(m_session, point, direction, point);
  ReplacementLookup lookup;
  EXPECT_TRUE(lookup.BuildReplacementData(m_session, &drags, {}));
  EXPECT_FALSE(lookup.HasEntitiesBeingReplaced());
  // The -1 is neither a tag nor the 0 that means no replacement, so it shows that a false answer
  // leaves the output untouched.
  int32_t replacement = -1;
  EXPECT_FALSE(lookup.IsBeingReplaced(m_top, &replacement, nullptr));
  EXPECT_EQ(replacement, -1);
  EXPECT_TRUE(lookup.TestGetMap().empty());
  // Every relation keeps its references when nothing is replaced.
  Relation* parallel =
      Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, RefOf(m_top), RefOf(m_bottom));
  ASSERT_NE(parallel, nullptr);
  EXPECT_TRUE(lookup.IsSupportedRelation(m_session->GetVersion(), parallel));
  parallel->Destroy();
}

TEST_F(ReplacementLookupTest, FaceReplacementsAreCheckedAndDeferredSurfacesMadeOnce) {
  const int32_t front = FaceAt(m_lx, m_body, 1, 0.0);
  // The two lists pair up by position: m_top with 0, m_bottom with the cylinder's face, m_side
  // with the sheet's face and front with a tag far beyond the cylinder's.
  m_probe->replacedFaces = {m_top, m_bottom, m_side, front};
  m_probe->replacements = {{0, ZEMBody()},
                           {m_cylinderFace, ZEMBody(m_cylinder)},
                           {m_sheetFace, ZEMBody(m_sheet)},
                           {m_cylinder + 100000, ZEMBody(m_cylinder + 100000)}};
  // The surface the probe hands out for m_top when asked. Its replacement above is 0, so the build
  // itself does not fetch this one.
  m_probe->surfaceFor[m_top] = 4242;
  ReplacementLookup lookup;
  ASSERT_TRUE(Build(lookup));
  EXPECT_TRUE(lookup.HasEntitiesBeingReplaced());
  const auto& map = lookup.TestGetMap();
  // A solid is no replacement body, only a sheet is; an entity the kernel does not know is 0.
  EXPECT_EQ(map.at(m_bottom), std::make_pair(m_cylinderFace, ZEMBody()));
  EXPECT_EQ(map.at(m_side), std::make_pair(m_sheetFace, ZEMBody(m_sheet)));
  EXPECT_EQ(map.at(front), std::make_pair(0, ZEMBody()));

  // Two kinds of zero must be told apart: front has an entry whose replacement is 0, while m_top
  // has no entry at all until its surface is first asked for.
  EXPECT_EQ(map.count(m_top), 0u) << "deferred";
  EXPECT_TRUE(lookup.IsBeingReplaced(m_top, nullptr, nullptr));
  // Starts as the block so that the checks can tell an untouched output from a written one: it
  // keeps this value after the call without a surface output and is empty after the calls with
  // one.
  ZEMBody body(m_body);
  EXPECT_TRUE(lookup.IsBeingReplaced(m_top, nullptr, &body));
  EXPECT_EQ(m_probe->surfacesMade, 0) << "no surface without a replacement output";
  EXPECT_EQ(body, ZEMBody(m_body));
  int32_t surface = 0;
  // The first call with a surface output makes 4242 and the second must reuse it, so surfacesMade
  // ends at 1 and not 2.
  EXPECT_TRUE(lookup.IsBeingReplaced(m_top, &surface, &body));
  EXPECT_TRUE(lookup.IsBeingReplaced(m_top, &surface, &body));
  EXPECT_EQ(surface, 4242);
  EXPECT_EQ(m_probe->surfacesMade, 1);
  EXPECT_EQ(body, ZEMBody()) << "answered from the map on the second call";
  EXPECT_FALSE(lookup.IsDependentOffsetOfEntityBeingReplaced(m_top, nullptr));
}

TEST_F(ReplacementLookupTest, ADependentOffsetIsKnownOnceRegistered) {
  ReplacementLookup lookup;
  // A null manager is accepted: the build succeeds and there is simply nothing to replace.
  ASSERT_TRUE(lookup.BuildReplacementData(m_session, nullptr, {}));
  // Starts true so that the false expected at the end proves the last call wrote it.
  bool cannotFollow = true;
  EXPECT_FALSE(lookup.IsDependentOffsetOfEntityBeingReplaced(m_top, &cannotFollow));
  lookup.TestAddDependentOffset(m_top);
  EXPECT_TRUE(lookup.IsDependentOffsetOfEntityBeingReplaced(m_top, nullptr));
  // Without operations nothing is replaced, so the offset can follow.
  EXPECT_TRUE(lookup.IsDependentOffsetOfEntityBeingReplaced(m_top, &cannotFollow));
  EXPECT_FALSE(cannotFollow);
}

TEST_F(ReplacementLookupTest, RefusedInputsLeaveTheLookupCleared) {
  // The answer field is what the probe replies when asked for its replacements, not the expected
  // result: Build must fail for each row. In the first two rows the probe agrees, so the refusal
  // has to come from the lookup's own check of the lists.
  struct Row {
    const char* name;
    std::vector<int32_t> faces;
    std::vector<std::pair<int32_t, ZEMBody>> replacements;
    bool answer;
  } rows[] = {
      {"a face twice", {m_top, m_top}, {{m_sheetFace, ZEMBody()}, {m_sheetFace, ZEMBody()}}, true},
      {"lists of two lengths", {m_top, m_bottom}, {{m_sheetFace, ZEMBody()}}, true},
      {"the operations refuse", {m_top}, {{m_sheetFace, ZEMBody()}}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    m_probe->replacedFaces = row.faces;
    m_probe->replacements = row.replacements;
    m_probe->replacementAnswer = row.answer;
    // A new lookup for each row, so that an empty map cannot be a leftover of the row before.
    ReplacementLookup lookup;
    EXPECT_FALSE(Build(lookup));
    EXPECT_FALSE(lookup.HasEntitiesBeingReplaced());
    EXPECT_TRUE(lookup.TestGetMap().empty());
  }
}

TEST_F(ReplacementLookupTest, RelationsFollowOnlyReplacementsTheyCanDescribe) {
  Relation* parallel =
      Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, RefOf(m_top), RefOf(m_bottom));
  ASSERT_NE(parallel, nullptr);
  const ZEM::Version version = m_session->GetVersion();
  // A plane turned into a cylinder keeps no parallel; a plane of the same part still can.
  EXPECT_FALSE(ReplacementLookup::IsSupportedRelation(version, parallel, m_top, m_cylinderFace));
  // This static form takes the face and its candidate as arguments and needs no built lookup. The
  // two-argument form further down takes the replacements from the lookup it is called on.
  EXPECT_TRUE(ReplacementLookup::IsSupportedRelation(version, parallel, m_top, m_side));
  // Only a face can be replaced, and only by something the kernel knows.
  const int32_t edge = zem::fixtures::FaceEdges(m_top).front();
  EXPECT_FALSE(ReplacementLookup::IsSupportedRelation(version, parallel, edge, m_side));
  EXPECT_FALSE(ReplacementLookup::IsSupportedRelation(version, parallel, m_top, edge));
  // A face whose replacement is nothing takes its relations' references with it.
  m_probe->replacedFaces = {m_top};
  m_probe->replacements = {{0, ZEMBody()}};
  ReplacementLookup lookup;
  ASSERT_TRUE(Build(lookup));
  EXPECT_FALSE(lookup.IsSupportedRelation(version, parallel));
  // The 0 is deferred, so checking the relation had to ask the probe once. No surface is set for
  // m_top here, the request yields nothing, and the relation is refused.
  EXPECT_EQ(m_probe->surfacesMade, 1);
  parallel->Destroy();
}

TEST_F(ReplacementLookupTest, TheSolverNamesTheReplacementAndWhichOfTwoNodesIsReplaced) {
  m_probe->replacedFaces = {m_bottom};
  m_probe->replacements = {{m_cylinderFace, ZEMBody()}};
  // Made on the heap because the solver is given the raw pointer below; the test does not delete
  // it afterwards.
  auto* lookup = new ReplacementLookup;
  ASSERT_TRUE(Build(*lookup));
  Solver solver(m_session, nullptr, false, 510301);
  EXPECT_EQ(solver.GetReplacementEntity(m_bottom), 0) << "no lookup yet";
  solver.SetReplacementLookup(lookup);
  EXPECT_EQ(solver.GetReplacementEntity(m_bottom), m_cylinderFace);
  // A face missing from the lists answers 0, the same as a solver without a lookup.
  EXPECT_EQ(solver.GetReplacementEntity(m_top), 0);
  // Makes a node for the face in this solver's own dimension system, so the nodes belong with the
  // solver that is asked about them.
  auto node = [&](int32_t face) {
    return Geometry::Create(solver.GetDimSys(), face, nullptr, nullptr, true, false, nullptr);
  };
  Geometry* top = node(m_top);
  Geometry* bottom = node(m_bottom);
  Geometry* side = node(m_side);
  // The field which is the position of the replaced face among the two arguments: only m_bottom is
  // replaced, so (top, bottom) gives 1 and (bottom, top) gives 0. Exactly one of the two must be
  // replaced: neither, as in (top, side), or both, as in (bottom, bottom), answers false.
  struct Case {
    Geometry* a;
    Geometry* b;
    bool one;
    int which;
  } cases[] = {{top, bottom, true, 1}, {bottom, top, true, 0}, {top, side, false, -1},
               {bottom, bottom, false, -1}};
  for (const Case& c : cases) {
    // Both outputs are set again for each case and must still read -1 after a false answer.
    int which = -1;
    int geometryClass = -1;
    EXPECT_EQ(solver.IsOneOfGeometriesBeingReplaced(c.a, c.b, which, geometryClass), c.one);
    EXPECT_EQ(which, c.which);
    EXPECT_EQ(geometryClass, c.one ? 4002 : -1) << "the replacing cylinder's class";
  }
}

}  // namespace
}  // namespace modeltest
