// Acceptance of found relations, face clusters, adjacent tangents and relation classes on real
// bodies: a block beside a second one, a filleted and a chamfered block, a row of bosses, tori.
#include <kwm/kwm.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "../../model/base/ModelTestSupport.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationClass.h"
#include "finders/relations/RelationClassFinder.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderClusterData.h"
#include "finders/relations/RelationFinderClusterTester.h"
#include "finders/relations/RelationFinderInfo.h"
#include "finders/relations/RelationFinderInputData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// The host's accept callback: records the order of the types it is asked about.
struct AcceptLog {
  static bool Accept(int, int, ZEM::RelationType type, int, int, int, int, int, int) {
    types.push_back(type);
    return answer;
  }
  static std::vector<ZEM::RelationType> types;
  static bool answer;
};
std::vector<ZEM::RelationType> AcceptLog::types;
bool AcceptLog::answer = true;

class RelationAcceptanceTest : public ReferenceSessionTest {
 protected:
  void TearDown() override {
    Options().SetFindAcceptRelationCallback(nullptr);
    ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionRelationFinderLoop1, 0);
    std::vector<TaggedEntity*> relations(m_session->GetRelations().begin(),
                                         m_session->GetRelations().end());
    m_session->DestroyObjects(relations);
    ReferenceSessionTest::TearDown();
    ZEM::StaticData::SetLoadLibraryCallback(nullptr);
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
  }
  int32_t Keep(int32_t body) {
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    return body;
  }
  RelationFinder& Finder() { return m_session->GetRelationFinder(); }
  GeometricFindOptions& Options() { return *m_session->GetGeometricFindOptions(); }
  void Raise(ZEM::FindRelationType type, ZEM::FindGeometryType a, ZEM::FindGeometryType b,
             int level = 1) {
    ASSERT_GE(Options().SetRelationGeometryOption(type, a, b, level), 0);
  }
  void MakeSolver() {
    ZEM::StaticData::SetLoadLibraryCallback(&ZEM::StaticData::LoadLibrarySymbol);
    if (m_session->GetUpdateManager() == nullptr) m_session->CreateUpdateManager();
    ASSERT_EQ(m_session->GetUpdateManager()->InitialiseForFind(), ZEM::ResultTypeSuccess);
  }
  // The planar faces of the body lying in the plane where the axis (0 x, 1 y, 2 z) is at.
  std::vector<int32_t> PlanesAt(int32_t body, int axis, double at) {
    std::vector<int32_t> out;
    for (int32_t face : fx::Faces(body)) {
      if (!m_lx.EntityIsPlanarFace(face)) continue;
      LX_BOX_t box;
      if (m_lx.TopolFindBox(face, box) && std::abs(box.coord[axis] - at) < 1e-6 &&
          std::abs(box.coord[axis + 3] - at) < 1e-6)
        out.push_back(face);
    }
    return out;
  }
  int32_t PlaneAt(int32_t body, int axis, double at) {
    const std::vector<int32_t> planes = PlanesAt(body, axis, at);
    return planes.empty() ? 0 : planes.front();
  }
  FoundRelationData Record(ZEM::RelationType type, int32_t from, int32_t to, int level = 1) {
    return FoundRelationData(m_session, level, type, nullptr, from, nullptr, to, nullptr, 0);
  }
  void Coincide(const std::vector<int32_t>& faces) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    KWMUtils::FaceSetCoincident(m_session->GetInterfaceVersion(), faces, &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  // The chamfer of the chamfered block: its only plane with a normal off the axes.
  int32_t SlopedFace(int32_t body) {
    for (int32_t face : fx::Faces(body)) {
      Dir normal;
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr,
                               nullptr, nullptr) != 4001)
        continue;
      const int zeros =
          (std::abs(normal.x) < 1e-9) + (std::abs(normal.y) < 1e-9) + (std::abs(normal.z) < 1e-9);
      if (zeros < 2) return face;
    }
    return 0;
  }
  // The same face labelled as a chamfer between its neighbours, as the toolkit reports only
  // labelled chamfers.
  int32_t LabelledChamfer(int32_t body) {
    const int32_t chamfer = SlopedFace(body);
    std::vector<int32_t> sides;
    m_lx.FaceAskAdjacentFaces(chamfer, sides);
    EXPECT_GE(sides.size(), 2u);
    int first[1] = {sides[0]};
    int second[1] = {sides[1]};
    KWM_face_list_s sets[2] = {{first, 1}, {second, 1}};
    int orientations[2] = {50461, 50462};
    double parameters[2] = {1.0, 1.0};
    KWM_chamfer_data_s data{2, sets, orientations, 50640, 2, parameters, 50580, 0, 0};
    ZEM::ResultType code = ZEM::ResultTypeFailure;
    KWMUtils::FaceSetChamfer(m_session->GetInterfaceVersion(), chamfer, data, &code);
    EXPECT_EQ(code, ZEM::ResultTypeSuccess);
    return chamfer;
  }
  static bool Holds(const RelationFinderInputData& data, int32_t tag) {
    return data.Contains(tag, nullptr);
  }

  std::vector<int32_t> m_bodies;
};

// Two blocks side by side: their tops form one cluster, their bottoms another; a third block's
// faces lie in none.
TEST_F(RelationAcceptanceTest, ClustersLetThroughTheFirstRelationOfATypeOnly) {
  const int32_t a = Keep(fx::Block(10, 20, 30));
  const int32_t b = Keep(fx::Block(10, 20, 30, fx::Vec(20, 0, 0)));
  const int32_t c = Keep(fx::Block(10, 20, 30, fx::Vec(40, 0, 0)));
  const int32_t topA = PlaneAt(a, 2, 30), topB = PlaneAt(b, 2, 30);
  const int32_t bottomA = PlaneAt(a, 2, 0), bottomB = PlaneAt(b, 2, 0);
  const int32_t topC = PlaneAt(c, 2, 30), bottomC = PlaneAt(c, 2, 0);
  Coincide({topA, topB});
  Coincide({bottomA, bottomB});

  RelationFinderClusterData clusters(m_session);
  RelationFinderClusterTester tester(&clusters);
  const int32_t edge = fx::FaceEdges(topC).front();
  struct Row {
    ZEM::RelationType type;
    int32_t from, to;
    bool wanted;
    const char* reason;
  };
  const Row rows[] = {
      {ZEM::RelationTypeCoPlanar, topA, topB, false, "Between Cluster Faces"},
      {ZEM::RelationTypeParallel, topA, bottomB, true, "Between Two Clusters"},
      {ZEM::RelationTypeParallel, bottomA, topB, false, "Between Two Clusters"},
      {ZEM::RelationTypePerpendicular, topB, bottomA, true, "Between Two Clusters"},
      {ZEM::RelationTypeParallel, topA, bottomC, true, "Between Cluster and Reference"},
      {ZEM::RelationTypeParallel, bottomC, topB, false, "Between Cluster and Reference"},
      {ZEM::RelationTypeParallel, topB, topC, true, "Between Cluster and Reference"},
      {ZEM::RelationTypeParallel, topC, bottomC, true, "No Clusters"},
      {ZEM::RelationTypeParallel, edge, bottomC, true, "No Clusters"},
      // Not adjacent: no tangent the clusters judge.
      {ZEM::RelationTypeTangent, topA, bottomB, true, "Not filtering for Relation type"},
  };
  for (const Row& row : rows) {
    FoundRelationData record = Record(row.type, row.from, row.to);
    const int before = tester.GetRelationArraySize();
    std::string reason;
    EXPECT_EQ(clusters.IsWantedRelation(record, &reason, true, true, true, true), row.wanted)
        << row.reason << " " << row.from << "-" << row.to;
    EXPECT_EQ(reason, row.reason);
    EXPECT_EQ(tester.GetRelationArraySize() - before,
              row.wanted && std::string(row.reason).rfind("Between", 0) == 0 ? 1 : 0);
  }
  EXPECT_EQ(tester.GetRelationArraySize(), 4);

  std::vector<int> faces;
  ASSERT_TRUE(clusters.GetClusterFaces(topB, faces));
  EXPECT_EQ(faces, (std::vector<int>{std::min(topA, topB), std::max(topA, topB)}));
  faces.clear();
  EXPECT_FALSE(clusters.GetClusterFaces(topC, faces));
  EXPECT_TRUE(faces.empty());

  RelationFinderCluster* from = nullptr;
  RelationFinderCluster* to = nullptr;
  EXPECT_TRUE(clusters.HaveRelationBetweenTwoClusters(
      Record(ZEM::RelationTypeParallel, bottomB, topA), from, to));
  ASSERT_NE(from, nullptr);
  EXPECT_EQ(from->GetFacesRefDefs().size(), 2u);
  EXPECT_FALSE(clusters.HaveRelationBetweenTwoClusters(
      Record(ZEM::RelationTypeCoPlanar, bottomB, topA), from, to));

  // Without the two-cluster filter a relation passes unrecorded and gives no reason.
  FoundRelationData similar = Record(ZEM::RelationTypeSimilar, topA, bottomB);
  std::string reason = "x";
  EXPECT_TRUE(clusters.IsWantedRelation(similar, &reason, true, true, false, false));
  EXPECT_EQ(reason, "");
  EXPECT_EQ(tester.GetRelationArraySize(), 4);
  EXPECT_TRUE(tester.IsBetweenTwoClusters(similar));
  EXPECT_TRUE(tester.IsBetweenOther(Record(ZEM::RelationTypeParallel, edge, topC)));
  EXPECT_TRUE(
      tester.IsBetweenOneClusterAndReference(Record(ZEM::RelationTypeParallel, edge, topA)));
}

// The bent plate's bend cylinders are shell-like: a concentric record between them is refused
// only under the shell-like mode that asks for it.
TEST_F(RelationAcceptanceTest, ShellLikeConcentricCylindersAreRefusedOnlyWhenAsked) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  m_bodies.push_back(plate.body);
  struct Row {
    ZEM::ShellLikeMode mode;
    bool wanted;
    const char* reason;
  };
  const Row rows[] = {
      {ZEM::ShellLikeModeOff, true, "No Clusters"},
      {ZEM::ShellLikeModeIgnoreShellLikeConcentricCylinders, false, "Shell Like Concentric"},
  };
  for (const Row& row : rows) {
    Options().SetShellLikeMode(row.mode);
    RelationFinderClusterData clusters(m_session);
    FoundRelationData record =
        Record(ZEM::RelationTypeConcentric, plate.f.bendInner, plate.f.bendOuter);
    std::string reason;
    EXPECT_EQ(clusters.IsWantedRelation(record, &reason, true, true, true, true), row.wanted);
    EXPECT_EQ(reason, row.reason);
    // Without the shell-like filter it passes.
    EXPECT_TRUE(clusters.IsWantedRelation(record, nullptr, false, true, true, true));
  }
  Options().SetShellLikeMode(ZEM::ShellLikeModeOff);
}

// Records of one array: duplicates go first, adjacent tangents are judged after the others,
// accepted to ends become vary entities of the next level and deferred ones processed.
TEST_F(RelationAcceptanceTest, FirstPassOrdersDefersAndSpreads) {
  const int32_t filleted = Keep(fx::FilletedBlock(2));
  const int32_t chamfered = Keep(fx::ChamferedBlock(1));
  const int32_t other = Keep(fx::Block(10, 20, 30, fx::Vec(20, 0, 0)));
  const int32_t top = PlaneAt(filleted, 2, 30);
  const int32_t fillet = fx::FaceOfClass(filleted, LX_CLASS_cyl);
  const int32_t otherTop = PlaneAt(other, 2, 30);
  const int32_t otherBottom = PlaneAt(other, 2, 0);
  const int32_t chamfer = LabelledChamfer(chamfered);
  ASSERT_TRUE(m_session->FaceIsChamfer(chamfer, nullptr));
  ASSERT_NE(fillet, 0);

  Options().SetFindAcceptRelationCallback(&AcceptLog::Accept);
  AcceptLog::types.clear();
  AcceptLog::answer = true;
  RelationFinderInfo run(m_session, nullptr);
  run.SetLevel(1);
  FoundRelationDataArray found(m_session);
  found.Add(Record(ZEM::RelationTypeTangent, fillet, top), false);
  found.Add(Record(ZEM::RelationTypeCoPlanar, top, otherTop), false);
  found.Add(Record(ZEM::RelationTypeCoPlanar, otherTop, top), false);
  found.Add(Record(ZEM::RelationTypeParallel, otherBottom, chamfer), false);
  ASSERT_EQ(Finder().ProcessFoundRelations(run, found, true), ZEM::ResultTypeSuccess);
  EXPECT_EQ(found.GetSize(), 3);
  EXPECT_EQ(AcceptLog::types,
            (std::vector<ZEM::RelationType>{ZEM::RelationTypeCoPlanar, ZEM::RelationTypeTangent}));
  EXPECT_TRUE(found.At(0).IsWanted());
  EXPECT_TRUE(found.At(1).IsWanted());
  EXPECT_FALSE(found.At(2).IsWanted());
  EXPECT_TRUE(Holds(run.GetNextVaryData(), otherTop));
  EXPECT_TRUE(Holds(run.GetNextVaryData(), top));
  EXPECT_FALSE(Holds(run.GetNextVaryData(), chamfer));
  EXPECT_TRUE(Holds(run.GetProcessedData(), chamfer));
  // The loop's coplanar ends are used from now on: a later loop refuses another coplanar to
  // them, while a coplanar between a plane and a cylinder records nothing.
  EXPECT_TRUE(run.IsUsedCoplanarEntity(otherTop, nullptr));
  EXPECT_FALSE(run.IsUsedCoplanarEntity(fillet, nullptr));

  FoundRelationDataArray again(m_session);
  again.Add(Record(ZEM::RelationTypeCoPlanar, PlaneAt(chamfered, 2, 30), otherTop), false);
  again.Add(Record(ZEM::RelationTypeCoPlanar, otherBottom, fillet), false);
  AcceptLog::answer = false;
  ASSERT_EQ(Finder().ProcessFoundRelations(run, again, true), ZEM::ResultTypeSuccess);
  EXPECT_FALSE(again.At(0).IsWanted());
  // Refused by the host: neither a vary entity nor processed.
  EXPECT_FALSE(again.At(1).IsWanted());
  EXPECT_EQ(AcceptLog::types.size(), 3u);
  EXPECT_FALSE(Holds(run.GetNextVaryData(), fillet));
  EXPECT_FALSE(Holds(run.GetProcessedData(), fillet));
}

TEST_F(RelationAcceptanceTest, SecondPassRefusesOnlyWhenBothEndsAreFixedAndAbortsGive91) {
  const int32_t a = Keep(fx::Block(10, 20, 30));
  const int32_t b = Keep(fx::Block(10, 20, 30, fx::Vec(20, 0, 0)));
  const int32_t topA = PlaneAt(a, 2, 30), topB = PlaneAt(b, 2, 30);
  const int32_t bottomA = PlaneAt(a, 2, 0), bottomB = PlaneAt(b, 2, 0);
  RelationFinderInfo run(m_session, nullptr);
  run.SetLevel(1);
  run.MarkFixed(topA);
  FoundRelationDataArray found(m_session);
  found.Add(Record(ZEM::RelationTypeCoPlanar, topA, topB), false);
  found.Add(Record(ZEM::RelationTypeParallel, bottomA, topA), false);
  run.MarkFixed(bottomA);
  ASSERT_EQ(Finder().ProcessFoundRelationsFrom(run, found, 0), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(found.At(0).IsWanted());
  EXPECT_FALSE(found.At(1).IsWanted());
  // The second pass spreads nothing.
  EXPECT_TRUE(run.GetNextVaryData().IsEmpty());
  // The first pass refuses a fixed from end.
  FoundRelationDataArray first(m_session);
  first.Add(Record(ZEM::RelationTypeParallel, topA, bottomB), false);
  ASSERT_EQ(Finder().ProcessFoundRelations(run, first, true), ZEM::ResultTypeSuccess);
  EXPECT_FALSE(first.At(0).IsWanted());

  // An abort at the second record: the first stays accepted.
  FoundRelationDataArray aborted(m_session);
  aborted.Add(Record(ZEM::RelationTypeParallel, bottomB, topB), false);
  aborted.Add(Record(ZEM::RelationTypeParallel, topB, bottomA), false);
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionRelationFinderLoop1, 2);
  EXPECT_EQ(Finder().ProcessFoundRelations(run, aborted, true), ZEM::ResultType(91));
  EXPECT_TRUE(aborted.At(0).IsWanted());
  EXPECT_FALSE(aborted.At(1).IsWanted());
  EXPECT_TRUE(run.IsUsedParallelEntity(topB, nullptr));
}

// The fillet of a block, reached by a tangent from its top: with nothing else to search it
// stops the spread; a parallel to an unrounded face means the chain goes on through it.
TEST_F(RelationAcceptanceTest, StoppingBlendIsDecidedByAFindFromTheBlend) {
  MakeSolver();
  const int32_t filleted = Keep(fx::FilletedBlock(2));
  const int32_t top = PlaneAt(filleted, 2, 30);
  const int32_t fillet = fx::FaceOfClass(filleted, LX_CLASS_cyl);
  double radius = 0;
  ASSERT_TRUE(m_session->EntityGetBlendRadius(fillet, radius));
  EXPECT_DOUBLE_EQ(radius, 2);
  for (bool withParallel : {false, true}) {
    SCOPED_TRACE(withParallel);
    Options().ResetAllRelationGeometryOptions();
    if (withParallel)
      Raise(ZEM::FindRelationTypeParallel, ZEM::FindGeometryTypePlane,
            ZEM::FindGeometryTypeCylinderPartial);
    RelationFinderInfo run(m_session, nullptr);
    run.SetLevel(1);
    run.GetEnvironmentData().AddEntity(nullptr, filleted);
    FoundRelationData record = Record(ZEM::RelationTypeTangent, top, fillet);
    EXPECT_EQ(Finder().IsStoppingBlend(record, run), !withParallel);
    FoundRelationDataArray found(m_session, record);
    ASSERT_EQ(Finder().ProcessFoundRelations(run, found, true), ZEM::ResultTypeSuccess);
    EXPECT_EQ(found.At(0).IsWanted(), withParallel);
    EXPECT_EQ(Holds(run.GetNextVaryData(), fillet), withParallel);
    EXPECT_EQ(Holds(run.GetProcessedData(), fillet), !withParallel);
  }
}

// A whole find from one boss top of a row: the other tops become coplanar relations at level 1.
TEST_F(RelationAcceptanceTest, StandAloneFindRelatesCoplanarBossTops) {
  MakeSolver();
  const int32_t bosses = Keep(fx::BlockWithBossRow(3));
  const std::vector<int32_t> tops = PlanesAt(bosses, 2, 34);
  ASSERT_EQ(tops.size(), 3u);
  Raise(ZEM::FindRelationTypeCoPlanar, ZEM::FindGeometryTypePlane, ZEM::FindGeometryTypePlane);
  RelationFinderInputData vary(m_session);
  vary.AddEntity(nullptr, tops[0]);
  RelationFinderInputData environment(m_session);
  environment.AddEntity(nullptr, bosses);
  ASSERT_EQ(Finder().FindGeometricRelations(vary, environment), ZEM::ResultTypeSuccess);
  std::set<int32_t> partners;
  for (Relation* relation : m_session->GetRelations()) {
    EXPECT_EQ(relation->GetType(), ZEM::RelationTypeCoPlanar);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_EQ(Finder().GetFoundRelationLevel(relation, &result), 1);
    EXPECT_TRUE(Finder().IsRelationCreated(relation));
    for (Reference* end : relation->GetReferences())
      if (end->GetEntityTag() != tops[0]) partners.insert(end->GetEntityTag());
  }
  EXPECT_EQ(m_session->GetRelations().size(), 2u);
  EXPECT_EQ(partners, (std::set<int32_t>{tops[1], tops[2]}));
}

// A wanted tangent from a block's top to its fillet: the one further tangent face is fixed; two
// further tangents fix nothing; with none and no relations to make nothing is made.
TEST_F(RelationAcceptanceTest, AdjacentTangentFixesTheOneFaceThatCarriesTheBlend) {
  const int32_t filleted = Keep(fx::FilletedBlock(2));
  const int32_t top = PlaneAt(filleted, 2, 30);
  const int32_t front = PlaneAt(filleted, 1, 0);
  const int32_t side = PlaneAt(filleted, 0, 0);
  const int32_t fillet = fx::FaceOfClass(filleted, LX_CLASS_cyl);
  ASSERT_NE(front, 0);
  ASSERT_NE(side, 0);
  m_session->GetConfigureOptions()->SetOrthoLockingMode(ZEM::OrthoLockingModeOff);
  struct Row {
    const char* name;
    std::vector<int32_t> further;
    bool fixesFront;
  };
  const Row rows[] = {
      {"one further tangent", {front}, true},
      {"two further tangents", {front, side}, false},
      {"none", {}, false},
  };
  Options().SetCreateRelations(false);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RelationFinderInfo run(m_session, nullptr);
    run.SetLevel(3);
    FoundRelationDataArray found(m_session);
    FoundRelationData tangent = Record(ZEM::RelationTypeTangent, top, fillet, 3);
    tangent.SetWanted(true, false);
    found.Add(tangent, true);
    for (int32_t face : row.further)
      found.Add(Record(ZEM::RelationTypeTangent, fillet, face, 3), true);
    const int before = found.GetSize();
    ASSERT_EQ(Finder().ProcessAdjacentTangents(run, found), ZEM::ResultTypeSuccess);
    EXPECT_EQ(run.IsFixed(front), row.fixesFront);
    EXPECT_EQ(found.GetSize(), before + (row.fixesFront ? 1 : 0));
    if (row.fixesFront) {
      EXPECT_TRUE(found.At(1).IsWanted());
      const FoundRelationData fixed = found.GetAt(before);
      EXPECT_EQ(fixed.GetType(), ZEM::RelationTypeFixed);
      EXPECT_EQ(fixed.GetFromEntity(), front);
      EXPECT_EQ(fixed.GetLevel(), 3);
      // Fixed once only.
      EXPECT_FALSE(Finder().FixEntity(front, found, run));
    }
    EXPECT_TRUE(m_session->GetVirtualVertices().empty());
  }
  Options().SetCreateRelations(true);
}

// An ogee step: the convex arc B rolls off the upper top A into the concave arc C; their axes
// are parallel, so C is fixed.
TEST_F(RelationAcceptanceTest, AdjacentTangentFixesAParallelArc) {
  const int32_t step = Keep(fx::OgeeStep(2));
  const int32_t arc = fx::FaceOfClass(step, LX_CLASS_cyl, 0);
  std::vector<int32_t> around;
  m_lx.FaceAskAdjacentFaces(arc, around);
  int32_t top = 0;
  int32_t next = 0;
  for (int32_t face : around) {
    Dir direction;
    const int32_t kind = m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &direction, nullptr,
                                              nullptr, nullptr, nullptr, nullptr);
    if (kind == 4002) next = face;
    if (kind == 4001 && std::abs(std::abs(direction.z) - 1) < 1e-9) top = face;
  }
  ASSERT_NE(top, 0);
  ASSERT_NE(next, 0);
  m_session->GetConfigureOptions()->SetOrthoLockingMode(ZEM::OrthoLockingModeOff);
  RelationFinderInfo run(m_session, nullptr);
  run.SetLevel(1);
  FoundRelationDataArray found(m_session);
  FoundRelationData tangent = Record(ZEM::RelationTypeTangent, top, arc);
  tangent.SetWanted(true, false);
  found.Add(tangent, true);
  found.Add(Record(ZEM::RelationTypeTangent, arc, next), true);
  ASSERT_EQ(Finder().ProcessAdjacentTangents(run, found), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(run.IsFixed(next));
  EXPECT_TRUE(Finder().AreAxesParallel(arc, next));
  EXPECT_FALSE(Finder().AreAxesParallel(arc, top));
}

TEST_F(RelationAcceptanceTest, OrthoLockedPlanesLieAlongTheLockDirections) {
  const int32_t chamfered = Keep(fx::ChamferedBlock(1));
  const int32_t other = Keep(fx::Block(10, 20, 30, fx::Vec(20, 0, 0)));
  const int32_t top = PlaneAt(chamfered, 2, 30);
  const int32_t side = PlaneAt(chamfered, 0, 0);
  const int32_t otherSide = PlaneAt(other, 0, 20);
  const int32_t chamfer = SlopedFace(chamfered);
  const int32_t cone = fx::FaceOfClass(Keep(fx::Cone()), LX_CLASS_cone);
  ConfigureOptions& configure = *m_session->GetConfigureOptions();
  Reference* own = Reference::Create(m_session, side, nullptr, nullptr, nullptr);
  Reference* foreign = Reference::Create(m_session, otherSide, nullptr, nullptr, nullptr);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(foreign, nullptr);
  struct Row {
    ZEM::OrthoLockingMode mode;
    std::vector<Reference*> principle;
    int32_t face;
    bool locked;
  };
  const Row rows[] = {
      {ZEM::OrthoLockingModeOff, {}, top, false},
      {ZEM::OrthoLockingModeLocalXYZ, {}, top, true},
      // Its normal lies in the YZ plane, perpendicular to X.
      {ZEM::OrthoLockingModeLocalXYZ, {}, chamfer, true},
      {ZEM::OrthoLockingModeLocalXYZ, {}, cone, false},
      {ZEM::OrthoLockingModePrinciplePlanes, {}, top, false},
      {ZEM::OrthoLockingModePrinciplePlanes, {own}, top, true},
      {ZEM::OrthoLockingModePrinciplePlanes, {own}, side, false},
      {ZEM::OrthoLockingModePrinciplePlanes, {foreign}, top, false},
      {ZEM::OrthoLockingModeLocalXYZRelationshipBased, {own}, top, false},
  };
  for (const Row& row : rows) {
    configure.SetOrthoLockingMode(row.mode);
    configure.SetPrinciplePlanes(row.principle);
    EXPECT_EQ(Finder().IsOrthoLockedFace(row.face), row.locked)
        << row.mode << " " << row.face << " " << row.principle.size();
  }
  configure.SetPrinciplePlanes({});
}

// Six boss tops on one plane give five coplanar records from the first; circular edges on one
// axis give none; an abort while building classes gives 91 and keeps what was built.
TEST_F(RelationAcceptanceTest, RelationClassesChainEquivalentReferencesMinimally) {
  const int32_t bosses = Keep(fx::BlockWithBossRow(6));
  const std::vector<int32_t> tops = PlanesAt(bosses, 2, 34);
  ASSERT_EQ(tops.size(), 6u);
  Raise(ZEM::FindRelationTypeCoPlanar, ZEM::FindGeometryTypePlane, ZEM::FindGeometryTypePlane);
  // Circles are sorted only while some circle cell is searched.
  Raise(ZEM::FindRelationTypeConcentric, ZEM::FindGeometryTypeCircularEdge,
        ZEM::FindGeometryTypeCircularEdge);
  std::vector<RefDefPair> references;
  for (int32_t top : tops) references.emplace_back(top, nullptr);
  references.emplace_back(tops[2], nullptr);
  RelationFinderInfo run(m_session, nullptr);
  run.SetLevel(1);
  FoundRelationDataArray out(m_session);
  RelationClassFinder finder(m_session);
  ASSERT_EQ(finder.FindEquivalentRelationsWithin(1, references, run, out), ZEM::ResultTypeSuccess);
  ASSERT_EQ(out.GetSize(), 5);
  for (int i = 0; i < out.GetSize(); ++i) {
    EXPECT_EQ(out.At(i).GetType(), ZEM::RelationTypeCoPlanar);
    EXPECT_EQ(out.At(i).GetFromEntity(), tops[0]);
    EXPECT_EQ(out.At(i).GetToEntity(), tops[static_cast<size_t>(i) + 1]);
    EXPECT_TRUE(out.At(i).IsWanted());
  }
  EXPECT_EQ(run.GetFoundRelations().GetSize(), 5);

  // A candidate the run already holds as wanted is taken without the filters, while the host
  // refuses every other one.
  RelationFinderInfo second(m_session, nullptr);
  second.SetLevel(1);
  FoundRelationData known = Record(ZEM::RelationTypeCoPlanar, tops[3], tops[0]);
  known.SetWanted(true, false);
  second.GetFoundRelations().Add(known, true);
  Options().SetFindAcceptRelationCallback(&AcceptLog::Accept);
  AcceptLog::answer = false;
  AcceptLog::types.clear();
  FoundRelationDataArray taken(m_session);
  ASSERT_EQ(finder.FindEquivalentRelationsWithin(1, references, second, taken),
            ZEM::ResultTypeSuccess);
  ASSERT_EQ(taken.GetSize(), 1);
  EXPECT_EQ(taken.At(0).GetFromEntity(), tops[0]);
  EXPECT_EQ(taken.At(0).GetToEntity(), tops[3]);
  EXPECT_FALSE(AcceptLog::types.empty());
  EXPECT_EQ(second.GetFoundRelations().GetSize(), 1);
  Options().SetFindAcceptRelationCallback(nullptr);

  // The boss rims: each boss's two circles share an axis, but circles have no find type.
  std::vector<RefDefPair> rims;
  const int32_t boss = fx::FaceOfClass(bosses, LX_CLASS_cyl);
  for (int32_t edge : fx::FaceEdges(boss))
    if (m_lx.EntityAskGeometryClass(edge) == 3002) rims.emplace_back(edge, nullptr);
  ASSERT_EQ(rims.size(), 2u);
  std::vector<RelationClass*> classes;
  ASSERT_EQ(finder.FindRelationClassesWithin(1, rims, classes), ZEM::ResultTypeSuccess);
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes[0]->GetRelationType(), ZEM::RelationTypeConcentric);
  FoundRelationDataArray none(m_session);
  EXPECT_EQ(classes[0]->GenerateMinimalRelationSet(run, none), 0);
  EXPECT_EQ(none.GetSize(), 0);
  for (RelationClass* relationClass : classes) delete relationClass;
  classes.clear();

  std::vector<RefDefPair> empty;
  EXPECT_EQ(finder.FindRelationClassesWithin(1, empty, classes), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(classes.empty());

  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionCoplanarRelationClass, 4);
  EXPECT_EQ(finder.FindRelationClassesWithin(1, references, classes), ZEM::ResultType(91));
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionCoplanarRelationClass, 0);
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes[0]->GetReferenceCount(), 3);
  for (RelationClass* relationClass : classes) delete relationClass;
}

// A torus seen through two instances: both views form a coplanar and a concentric class; the
// plain twin each instanced view brings along is met once and joins neither (plain and detached
// members never mix); with no coplaxis reference there is no coplaxis class.
TEST_F(RelationAcceptanceTest, TorusFacesAreBothPlanarAndAxial) {
  const int32_t body = Keep(fx::Torus(10, 2));
  const int32_t torus = fx::FaceOfClass(body, LX_CLASS_torus);
  Instance* first = Instance::Create(m_session, ZEMBody(body), nullptr);
  Instance* second = Instance::Create(m_session, ZEMBody(body), nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  Raise(ZEM::FindRelationTypeConcentric, ZEM::FindGeometryTypeTorusMajorFull,
        ZEM::FindGeometryTypeTorusMajorFull);
  std::vector<RefDefPair> references{{torus, first}, {torus, second}, {torus, first}};
  std::vector<RelationClass*> classes;
  ASSERT_EQ(RelationClassFinder(m_session).FindRelationClassesWithin(1, references, classes),
            ZEM::ResultTypeSuccess);
  std::vector<ZEM::RelationType> types;
  for (RelationClass* relationClass : classes) {
    types.push_back(relationClass->GetRelationType());
    std::vector<RefDefPair> members;
    relationClass->GetReferences(members);
    EXPECT_EQ(members, (std::vector<RefDefPair>{{torus, first}, {torus, second}}));
    delete relationClass;
  }
  EXPECT_EQ(types, (std::vector<ZEM::RelationType>{ZEM::RelationTypeCoPlanar,
                                                   ZEM::RelationTypeConcentric}));
}

// Two boss tops seen through one instance are grouped without a relation; their plain twins,
// in a class of their own, are related once.
TEST_F(RelationAcceptanceTest, FacesThroughOneInstanceNeedNoRelation) {
  const int32_t bosses = Keep(fx::BlockWithBossRow(2));
  Instance* instance = Instance::Create(m_session, ZEMBody(bosses), nullptr);
  ASSERT_NE(instance, nullptr);
  const std::vector<int32_t> tops = PlanesAt(bosses, 2, 34);
  ASSERT_EQ(tops.size(), 2u);
  Raise(ZEM::FindRelationTypeCoPlanar, ZEM::FindGeometryTypePlane, ZEM::FindGeometryTypePlane);
  std::vector<RefDefPair> references{{tops[0], instance}, {tops[1], instance}};
  RelationFinderInfo run(m_session, nullptr);
  run.SetLevel(1);
  FoundRelationDataArray out(m_session);
  ASSERT_EQ(RelationClassFinder(m_session).FindEquivalentRelationsWithin(1, references, run, out),
            ZEM::ResultTypeSuccess);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_EQ(out.At(0).GetFromInstance(), nullptr);
  EXPECT_EQ(out.At(0).GetFromEntity(), tops[0]);
  EXPECT_EQ(out.At(0).GetToEntity(), tops[1]);
}

// A 2 by 2 hole grid with its x = 0 side as coplaxis reference: each row of holes lies in one
// plane along x, so each row is one coplaxis class with one relation naming the side.
TEST_F(RelationAcceptanceTest, CoplaxisClassesGatherAxesInAPlaneAlongTheReference) {
  const int32_t grid = Keep(fx::BlockWithHoleGrid(2, 2));
  const int32_t side = PlaneAt(grid, 0, 0);
  Reference* along = Reference::Create(m_session, side, nullptr, nullptr, nullptr);
  ASSERT_NE(along, nullptr);
  std::vector<Reference*> coplaxis{along};
  Options().SetCoplaxisReferences(coplaxis);
  Raise(ZEM::FindRelationTypeCoPlaxis, ZEM::FindGeometryTypeCylinderFull,
        ZEM::FindGeometryTypeCylinderFull);
  std::vector<RefDefPair> references;
  for (int32_t face : fx::Faces(grid))
    if (m_lx.TopolAskGeometryClass(face) == 4002) references.emplace_back(face, nullptr);
  ASSERT_EQ(references.size(), 4u);
  RelationFinderInfo run(m_session, nullptr);
  run.SetLevel(1);
  FoundRelationDataArray out(m_session);
  ASSERT_EQ(RelationClassFinder(m_session).FindEquivalentRelationsWithin(1, references, run, out),
            ZEM::ResultTypeSuccess);
  ASSERT_EQ(out.GetSize(), 2);
  std::set<int32_t> related;
  for (int i = 0; i < out.GetSize(); ++i) {
    const FoundRelationData record = out.GetAt(i);
    EXPECT_EQ(record.GetType(), ZEM::RelationTypeCoPlaxis);
    EXPECT_EQ(record.GetOtherEntity(), side);
    related.insert({record.GetFromEntity(), record.GetToEntity()});
    // Both holes of a row lie at one y.
    LX_BOX_t a;
    LX_BOX_t b;
    ASSERT_TRUE(m_lx.TopolFindBox(record.GetFromEntity(), a));
    ASSERT_TRUE(m_lx.TopolFindBox(record.GetToEntity(), b));
    EXPECT_NEAR(a.coord[1], b.coord[1], 1e-6);
  }
  EXPECT_EQ(related.size(), 4u);
  std::vector<Reference*> noneLeft;
  Options().SetCoplaxisReferences(noneLeft);
}

}  // namespace
}  // namespace modeltest
