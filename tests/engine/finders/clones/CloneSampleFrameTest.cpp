// Clone samples of real bodies that the constructor accepts: the method choice with its root
// face and zero edge, and the sample's coordinate system, which is the same on a second run and
// follows a rigid motion of the body.
#include <cmath>
#include <vector>

#include "CloneSampleTestSupport.h"
#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/clones/CloneSignatureUnit.h"
#include "fixtures/PocketFixtures.h"
#include "foundation/Predicates.h"

namespace modeltest {
namespace {


// A boss (side and top) is axial: the circular-edge method on its rim, and a frame at the rim's
// centre on the boss axis. The same sample made again gets the same choice and frame; the boss
// of a second instance, turned and moved, gets the frame moved with it.
TEST_F(CloneSampleFeatureTest, AxialBossFrameIsRepeatableAndFollowsTheBody) {
  const int32_t body = Keep(fx::BlockWithBossRow(2));
  const std::vector<int32_t> boss = FacesIn(body, Vec(0, 0, 30.5), Vec(10, 20, 40));
  ASSERT_EQ(boss.size(), 2u);
  const Xform motion = Placement(Dir(1, 2, 3), 0.7, Vec(50, -20, 5));
  BodyInstanceManager instances({body, body}, {Xform(), motion});
  std::unique_ptr<CloneSampleFeature> first, again, moved;
  ASSERT_EQ(Make(instances, In(boss, 0), first), ZEM::ResultTypeSuccess);
  ASSERT_EQ(Make(instances, In(boss, 0), again), ZEM::ResultTypeSuccess);
  ASSERT_EQ(Make(instances, In(boss, 1), moved), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(first->GetIsCloneAxial());
  EXPECT_FALSE(first->GetIsCloneSingleFace());
  EXPECT_EQ(first->GetOrCreateCsysManager()->GetCSysConstructionMethod(), CircularEdgeOnly);
  const int32_t side = m_lx.EntityAskGeometryClass(boss[0]) == LX_CLASS_cyl ? boss[0] : boss[1];
  const int32_t top = side == boss[0] ? boss[1] : boss[0];
  const int32_t rim = m_lx.FaceFindFirstCommonEdge(side, top);
  EXPECT_EQ(first->GetGraphChain().GetZeroEdge(), (EntityReference{rim, 0}));
  EXPECT_EQ(again->GetGraphChain().GetRootFace(), first->GetGraphChain().GetRootFace());
  EXPECT_EQ(moved->GetGraphChain().GetZeroEdge(), (EntityReference{rim, 1}));

  const Frame a = FrameOf(*first), b = FrameOf(*again), c = FrameOf(*moved);
  ASSERT_TRUE(a.built && b.built && c.built);
  EXPECT_TRUE(Vec::IsEqual(a.origin, Vec(5, 10, 34))) << "the rim's centre";
  EXPECT_TRUE(Dir::IsParallel(a.z, Dir(0, 0, 1)));
  EXPECT_TRUE(Vec::IsEqual(a.origin, b.origin) && Vec::IsEqual(a.z, b.z) && Vec::IsEqual(a.x, b.x));
  EXPECT_TRUE(Vec::IsEqual(c.origin, Xform::TransformedPoint(motion, a.origin)));
  EXPECT_TRUE(Vec::IsEqual(c.z, Xform::RotateDir(motion, a.z)));

  // The moved boss's frame as a candidate of the first sample: carried back onto its frame.
  std::vector<Xform> transforms;
  Frame candidate = c;
  ASSERT_TRUE(first->GetOrCreateCsysManager()->GetCandidateTransformUsingCandidateCsys(
      candidate.origin, candidate.z, candidate.x, transforms));
  ASSERT_EQ(transforms.size(), 1u);
  EXPECT_TRUE(Vec::IsEqual(Xform::TransformedPoint(transforms[0], c.origin), a.origin));
}

// A pocket: the edge-and-vertex method from a corner of its floor (vertices on the cut do not
// count in Auto), and a full frame that follows a rigid motion of the body.
TEST_F(CloneSampleFeatureTest, PocketFrameFromAnInteriorVertex) {
  const int32_t body = Keep(fx::BlockWithPocketRow(2));
  const std::vector<int32_t> pocket = FacesIn(body, Vec(2.5, 2.5, 6.5), Vec(7.5, 7.5, 9.9));
  ASSERT_EQ(pocket.size(), 5u);
  const Xform motion = Placement(Dir(0, 1, 1), -1.1, Vec(3, 4, -50));
  BodyInstanceManager instances({body, body}, {Xform(), motion});
  std::unique_ptr<CloneSampleFeature> here, there;
  ASSERT_EQ(Make(instances, In(pocket, 0), here), ZEM::ResultTypeSuccess);
  ASSERT_EQ(Make(instances, In(pocket, 1), there), ZEM::ResultTypeSuccess);
  EXPECT_FALSE(here->GetIsCloneAxial());
  EXPECT_EQ(here->GetRegions().regionFaces.size(), 1u);
  EXPECT_EQ(here->GetRegions().interiorEdges.size(), 8u) << "four corners and four feet";
  EXPECT_EQ(here->GetRegions().boundaryEdges.size(), 4u);
  CloneSampleFeatureCsysManager* csys = here->GetOrCreateCsysManager();
  ASSERT_EQ(csys->GetCSysConstructionMethod(), EdgeAndVertex);
  const EntityReference vertex = csys->TestGetSampleReferenceEntities().at(2);
  EXPECT_NEAR(m_lx.VertexAskPosition(vertex.first).z, 7.0, 1e-9) << "a corner of the floor";
  const Frame a = FrameOf(*here), b = FrameOf(*there);
  ASSERT_TRUE(a.built && b.built);
  EXPECT_TRUE(Vec::IsEqual(b.origin, Xform::TransformedPoint(motion, a.origin)));
  EXPECT_TRUE(Vec::IsEqual(b.z, Xform::RotateDir(motion, a.z)));
  EXPECT_TRUE(Vec::IsEqual(b.x, Xform::RotateDir(motion, a.x)));
  EXPECT_EQ(there->GetGraphChain().GetZeroEdge().first, here->GetGraphChain().GetZeroEdge().first);
  Vec origin;
  Dir x, y, z;
  ASSERT_TRUE(csys->GetSampleCoordinateSystem(origin, x, y, z));
  EXPECT_TRUE(Vec::IsEqual(y, Dir::UnitNormal(a.x, a.z)));
  EXPECT_NE(here->TestGetGraph(), nullptr);
}

// More samples and what the constructor makes of them: a lone hole is single-face, axial and swept
// along its axis; a lone plane is refused in Auto and taken again in Exact; two boss tops apart
// are two regions of one face each, taken in Exact with a frame from both rims; a fillet that
// stands between a sample face and a face outside is filtered out.
TEST_F(CloneSampleFeatureTest, MethodChoiceOfMoreSamples) {
  const int32_t holed = Keep(fx::BlockWithHole());
  const int32_t bosses = Keep(fx::BlockWithBossRow(2));
  const int32_t filleted = Keep(fx::FilletedBlock(2));
  const int32_t hole = fx::FaceOfClass(holed, LX_CLASS_cyl);
  const int32_t holedTop = FacesIn(holed, Vec(-1, -1, 29.9), Vec(11, 21, 30.1)).at(0);
  const std::vector<int32_t> tops = FacesIn(bosses, Vec(-1, -1, 33.9), Vec(21, 21, 34.1));
  ASSERT_EQ(tops.size(), 2u);
  const int32_t fillet = fx::FaceOfClass(filleted, LX_CLASS_cyl);
  std::vector<int32_t> unders;
  ASSERT_TRUE(m_session->EntityGetBlendUndersWithMutuallyDependent(fillet, unders));
  ASSERT_EQ(unders.size(), 2u);

  BodyInstanceManager holedInstances(holed), bossInstances(bosses), filletInstances(filleted);
  struct Row {
    const char* what;
    BodyInstanceManager* instances;
    std::vector<int32_t> faces;
    bool exact, singleFace, axial, swept;
    CloneCSysConstructionMethod method;
    size_t regions;
    std::vector<int32_t> kept;
  };
  for (const Row& row : {
           Row{"a hole", &holedInstances, {hole}, false, true, true, true, SingleCylinderFaceOnly, 1, {hole}},
           Row{"a plane", &holedInstances, {holedTop}, true, false, false, false, EdgeAndVertex, 1, {holedTop}},
           Row{"two boss tops", &bossInstances, tops, true, false, false, false, MultiRegionOrientableCurve, 2, tops},
           Row{"a straddling fillet", &filletInstances, {unders[0], fillet}, true, false, false, false, EdgeAndVertex, 1, {unders[0]}},
           Row{"a fillet with its unders", &filletInstances, {unders[0], fillet, unders[1]}, false, false, false, true, EdgeAndVertex, 1, {unders[0], fillet, unders[1]}}}) {
    SCOPED_TRACE(row.what);
    std::unique_ptr<CloneSampleFeature> sample;
    ASSERT_EQ(Make(*row.instances, In(row.faces, 0), sample), ZEM::ResultTypeSuccess);
    EXPECT_EQ(sample->IsBoundaryMatchTypeExact(), row.exact);
    EXPECT_EQ(sample->GetIsCloneSingleFace(), row.singleFace);
    EXPECT_EQ(sample->GetIsCloneAxial(), row.axial);
    EXPECT_EQ(sample->GetIsSwept(), row.swept);
    EXPECT_EQ(sample->GetOrCreateCsysManager()->GetCSysConstructionMethod(), row.method);
    EXPECT_EQ(sample->GetRegions().regionFaces.size(), row.regions);
    EXPECT_EQ(sample->GetGraphChain().GetGraphs().size(), row.regions);
    EXPECT_EQ(sample->GetFlattenedFilteredSampleEntities(), In(row.kept, 0));
    Frame frame = FrameOf(*sample);
    EXPECT_TRUE(frame.built);
    if (row.swept) {
      // Along the axis of the sample's cylinder; a lone cylinder's frame sits on it.
      const int32_t cylinder = row.faces.size() == 1 ? hole : fillet;
      Vec point;
      Dir axis;
      m_lx.GetAnalyticData(cylinder, nullptr, nullptr, &point, &axis, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      EXPECT_TRUE(Dir::IsParallel(sample->GetSweepDir(), axis));
      if (row.singleFace) {
        EXPECT_TRUE(IsPointOnLine(frame.origin, point, axis));
      }
    }
  }
}

// The sample's own record and the record of a match: the boss of the second instance, matched
// through its frame, gets the sample's origin and axes carried onto it, its faces as seen in
// its instance, and the transforms composed with the match's; both sit on the block's top.
TEST_F(CloneSampleFeatureTest, CloneRecordsAndBoundaryNeighbours) {
  const int32_t body = Keep(fx::BlockWithBossRow(2));
  const std::vector<int32_t> boss = FacesIn(body, Vec(0, 0, 30.5), Vec(10, 20, 40));
  const int32_t blockTop = FacesIn(body, Vec(0, 0, 29), Vec(20, 20, 31)).at(0);
  const Xform motion = Placement(Dir(0, 0, 1), M_PI / 3, Vec(40, 0, 0));
  BodyInstanceManager instances({body, body}, {Xform(), motion});
  std::unique_ptr<CloneSampleFeature> sample, moved;
  ASSERT_EQ(Make(instances, In(boss, 0), sample), ZEM::ResultTypeSuccess);
  ASSERT_EQ(Make(instances, In(boss, 1), moved), ZEM::ResultTypeSuccess);

  CloneFeatureDataUnit* own = nullptr;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  sample->CreateFeatureDataUnitForSampleFeature(&own, result);
  ASSERT_NE(own, nullptr);
  std::unique_ptr<CloneFeatureDataUnit> ownUnit(own);
  EXPECT_EQ(ownUnit->TestGetFacePairs(), sample->GetFlattenedFilteredSampleEntities());
  ASSERT_FALSE(ownUnit->GetTransforms().empty());
  EXPECT_TRUE(Xform::IsIdentity(ownUnit->GetTransforms()[0]));
  EXPECT_EQ(ownUnit->GetCloneSignature()->GetGroupIdentifier(), 7);

  Frame there = FrameOf(*moved);
  std::vector<Xform> transforms;
  ASSERT_TRUE(sample->GetOrCreateCsysManager()->GetCandidateTransformUsingCandidateCsys(
      there.origin, there.z, there.x, transforms));
  CloneSampleFeature::EntityMap faceMap;
  for (const EntityReference& face : sample->GetFlattenedFilteredSampleEntities())
    faceMap[face] = {face.first, 1};
  CloneFeatureDataUnit* clone = nullptr;
  sample->CreateFeatureDataUnitForClone(faceMap, transforms[0], nullptr, &clone);
  ASSERT_NE(clone, nullptr);
  std::unique_ptr<CloneFeatureDataUnit> cloneUnit(clone);
  EXPECT_EQ(cloneUnit->TestGetFacePairs(), In(boss, 1));
  EXPECT_TRUE(Vec::IsEqual(cloneUnit->GetOrigin(), Xform::TransformedPoint(motion, ownUnit->GetOrigin())));
  EXPECT_TRUE(Vec::IsEqual(cloneUnit->GetZAxis(), Xform::RotateDir(motion, ownUnit->GetZAxis())));
  EXPECT_TRUE(Xform::IsEqual(cloneUnit->GetTransforms()[0], transforms[0]));
  EXPECT_NE(cloneUnit->GetCloneSignature(), ownUnit->GetCloneSignature());

  std::vector<EntityReference> neighbours;
  EXPECT_EQ(sample->GetSampleBoundaryNeighbourFaces(*m_session, neighbours), 1);
  EXPECT_EQ(neighbours, (std::vector<EntityReference>{{blockTop, 0}}));
  neighbours.clear();
  EXPECT_EQ(sample->GetCloneBoundaryNeighbourFaces(*m_session, faceMap, neighbours), 1);
  EXPECT_EQ(neighbours, (std::vector<EntityReference>{{blockTop, 1}}));
}

}  // namespace
}  // namespace modeltest
