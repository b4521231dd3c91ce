// Clone samples the constructor refuses, with the code of each refusal, the too-few-faces
// criterion, and the coordinate-system manager's own rules on real cones.
#include <cmath>
#include <vector>

#include "CloneSampleTestSupport.h"
#include "finders/clones/TestSampleFeatureConstructorArgs.h"
#include "fixtures/PocketFixtures.h"
#include "foundation/Predicates.h"

namespace modeltest {
namespace {
// The tests drive the sample feature at three depths: its static checks on bare face tags, its
// constructor through Make, and its coordinate-system manager by itself. Every body goes through
// Keep, which queues it for deletion at tear-down, and faces are picked by a box round their
// middles or by geometry class. The checks and refusals run as tables, where the text of a row
// names it in a failure. The manager is first asked about made-up entity numbers, then, taken from
// a default-built sample, about real cones.
TEST_F(CloneSampleFeatureTest, SupportAndTooFewFacesChecks) {
  const int32_t four = Keep(fx::BlockWithHoleGrid(4, 1));
  const int32_t five = Keep(fx::BlockWithHoleGrid(5, 1));
  const int32_t bosses = Keep(fx::BlockWithBossRow(2));
  const int32_t dome = Keep(fx::Dome());
  const int32_t ball = Keep(fx::Sphere());
  const int32_t pockets = Keep(fx::BlockWithPocketRow(1));
  // A slab 0.2 thick round height z holds the middle of the top face but not those of the sides;
  // at(0) throws if no face is found there.
  auto top = [&](int32_t body, double z) { return FacesIn(body, Vec(-1, -1, z - 0.1), Vec(100, 100, z + 0.1)).at(0); };
  const int32_t fourTop = top(four, 30), fiveTop = top(five, 30);
  // The box reaches only to x = 0.1 and stays between z = 1 and 29, so the face at x = 0 is found
  // and the top and bottom are left out.
  const int32_t side = FacesIn(four, Vec(-1, -1, 1), Vec(0.1, 100, 29)).at(0);
  const int32_t hole = fx::FaceOfClass(four, LX_CLASS_cyl);
  struct Support { const char* what; std::vector<int> faces; ZEM::ResultType result; };
  // Four holes and the outer boundary make five loops, five holes make six, so the two rows stand
  // on either side of the limit. The side face goes with each top because a plane alone is refused
  // anyway, which would hide the loop count.
  for (const Support& row : {
           Support{"nothing", {}, ZEM::ResultTypeUnrepresentedGeometry},
           Support{"five loops", {fourTop, side}, ZEM::ResultTypeSuccess},
           Support{"six loops", {fiveTop, side}, ZEM::ResultTypeUnrepresentedGeometry},
           Support{"one cylinder", {hole}, ZEM::ResultTypeSuccess},
           Support{"one plane", {fourTop}, ZEM::ResultTypeUnrepresentedGeometry},
           Support{"a sphere with an edge", {fx::FaceOfClass(dome, LX_CLASS_sphere)},
                   ZEM::ResultTypeSuccess},
           Support{"a closed sphere", {fx::FaceOfClass(ball, LX_CLASS_sphere)},
                   ZEM::ResultTypeUnrepresentedGeometry},
           Support{"an edge among faces", {side, fx::FaceEdges(side).at(0)},
                   ZEM::ResultTypeObjectNotFound}}) {
    std::vector<int> faces = row.faces;
    // Set afresh for each row, so that the refusal of one row cannot be read as the result of the
    // next.
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    CloneSampleFeature::TestCheckSampleEntitiesAreSupported(faces, result);
    EXPECT_EQ(result, row.result) << row.what;
  }

  // Boss tops (coplanar), block sides, pocket walls and floor.
  const std::vector<int32_t> tops = FacesIn(bosses, Vec(-1, -1, 33.9), Vec(21, 21, 34.1));
  // Both tops are indexed in the table below, so the test must stop here if the box found another
  // number.
  ASSERT_EQ(tops.size(), 2u);
  const int32_t left = FacesIn(bosses, Vec(-1, -1, 1), Vec(0.1, 30, 29)).at(0);
  const int32_t right = FacesIn(bosses, Vec(19.9, -1, 1), Vec(21, 30, 29)).at(0);
  // The pocket's floor lies at z = 7, so starting the box at 7.1 leaves only the walls; the floor
  // is picked by its own thin box.
  const std::vector<int32_t> walls = FacesIn(pockets, Vec(2.9, 2.9, 7.1), Vec(7.1, 7.1, 9.9));
  ASSERT_EQ(walls.size(), 4u);
  const int32_t floor = FacesIn(pockets, Vec(2.9, 2.9, 6.9), Vec(7.1, 7.1, 7.1)).at(0);
  // The floor and the two walls whose middles have y = 5 form a slot: these walls face each other
  // across x, while the other two lie to either side of y = 5.
  std::vector<int32_t> slot{floor};
  for (int32_t wall : walls)
    if (std::fabs(Middle(wall).y - 5) < 1e-9) slot.push_back(wall);
  ASSERT_EQ(slot.size(), 3u);
  struct Few { const char* what; std::vector<int> faces; bool few; };
  // In the coplanar row four faces are given, but the two tops share the plane z = 34, which
  // leaves three planes: one top and two parallel sides, the same arrangement as the slot. The row
  // of three directions adds a third pair of normals and is no longer too few.
  for (const Few& row : {Few{"a slot's walls and floor", slot, true},
                         Few{"two faces", {slot[0], slot[1]}, false},
                         Few{"four pocket walls", walls, false},
                         Few{"a cylinder among planes", {left, right, fx::FaceOfClass(bosses, LX_CLASS_cyl)}, false},
                         Few{"coplanar tops count once", {tops[0], tops[1], left, right}, true},
                         Few{"three directions", {tops[0], left, walls[0], walls[1], walls[2]}, false}})
    EXPECT_EQ(CloneSampleFeature::TestSampleFacesSatisfyTooFewCasesCriteria(row.faces), row.few)
        << row.what;
}

// Samples the constructor refuses before any matching, with the code of the refusal.
TEST_F(CloneSampleFeatureTest, RefusedSamples) {
  const int32_t torus = Keep(fx::Torus());
  const int32_t five = Keep(fx::BlockWithHoleGrid(5, 1));
  const int32_t fiveTop = FacesIn(five, Vec(-1, -1, 29.9), Vec(100, 100, 30.1)).at(0);
  const int32_t side = FacesIn(five, Vec(-1, -1, 1), Vec(0.1, 100, 29)).at(0);
  // The helper supplies both the instances of the block and the sample's face references, so it
  // has to outlive the rows that point into it.
  TestSampleFeatureConstructorArgs fiveArgs(ZEMBody(five), std::vector<int>{fiveTop, side});
  BodyInstanceManager& instances = *fiveArgs.bodyInstances;
  // The torus is a separate body and needs a manager of its own, since a face reference holds only
  // a tag and an instance index.
  BodyInstanceManager torusInstances(torus);
  struct Row { const char* what; BodyInstanceManager* instances; std::vector<EntityReference> faces; ZEM::ResultType result; };
  for (const Row& row : {
           Row{"no face", &instances, {}, ZEM::ResultTypeUnrepresentedGeometry},
           Row{"six loops", &instances, fiveArgs.sampleEntities, ZEM::ResultTypeUnrepresentedGeometry},
           Row{"an edge", &instances, {{side, 0}, {fx::FaceEdges(side).at(0), 0}}, ZEM::ResultTypeObjectNotFound},
           Row{"a torus without edges", &torusInstances, In({fx::FaceOfClass(torus, LX_CLASS_torus)}, 0),
               ZEM::ResultTypeObjectNotFound}}) {
    std::unique_ptr<CloneSampleFeature> sample;
    EXPECT_EQ(Make(*row.instances, row.faces, sample), row.result) << row.what;
    // Make fills the pointer even when the constructor refuses, so the sample can be asked here; a
    // refusal shows as missing feature data, not as a null sample.
    EXPECT_EQ(sample->GetFeatureData(), nullptr) << row.what;
  }
}

// The manager's own rules: which reference entities each method needs mapped, the two senses of
// an ellipse's major axis, and the point of a cone's axis where its radius is another cone's.
TEST_F(CloneSampleFeatureTest, CsysManagerRules) {
  CloneSampleFeatureCsysManager manager;
  // The numbers serve only as map keys: face 11 is mapped to 21 and edge 12 to 22, while 13 is in
  // neither map.
  const EntityReference face{11, 0}, edge{12, 0}, second{13, 0};
  const CloneSampleFeatureCsysManager::EntityMap faces{{face, {21, 1}}}, edges{{edge, {22, 1}}},
      none;
  EXPECT_TRUE(manager.AreReferenceEntitiesMapped(none, none)) << "no method";
  manager.SetCSysConstructionMethodCircularEdgeOnly(face, edge);
  EXPECT_TRUE(manager.AreReferenceEntitiesMapped(faces, edges));
  EXPECT_FALSE(manager.AreReferenceEntitiesMapped(faces, none));
  manager.SetCsysConstructionMethodTwoCircles(face, edge, second);
  EXPECT_FALSE(manager.AreReferenceEntitiesMapped(faces, edges)) << "the second circle too";
  // This method takes three references yet asks for none of them to be mapped, and it still
  // returns them in the order they were given.
  manager.SetCsysConstructionMethodMultiRegionOrientableCurve(face, edge, second);
  EXPECT_TRUE(manager.AreReferenceEntitiesMapped(none, none));
  EXPECT_EQ(manager.TestGetSampleReferenceEntities(),
            (std::vector<EntityReference>{face, edge, second}));

  // An ellipse candidate gives one transform per sense of its major axis.
  manager.SetCSysConstructionMethodEllipseEdgeOnly(face, edge);
  Vec sampleOrigin(1, 2, 3), candidateOrigin(-4, 0, 2);
  Dir sampleZ(0, 0, 1), sampleX(1, 0, 0), candidateZ(0, 1, 0), candidateX(0, 0, 1);
  std::vector<Xform> transforms;
  EXPECT_TRUE(manager.TestCalculateCandidateToSampleTransform(
      sampleOrigin, sampleZ, sampleX, candidateOrigin, candidateZ, candidateX, transforms));
  ASSERT_EQ(transforms.size(), 2u);
  // The call changes its candidateX argument from +z to -z, so the loop below writes out both
  // senses instead of reading the variable.
  EXPECT_TRUE(Vec::IsEqual(candidateX, Dir(0, 0, -1))) << "left negated";
  // Transform 0 turns +z onto the sample's x axis and transform 1 turns -z onto it; both carry
  // (-4, 0, 2) to (1, 2, 3).
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(Vec::IsEqual(Xform::TransformedPoint(transforms[i], candidateOrigin), sampleOrigin));
    EXPECT_TRUE(Vec::IsEqual(Xform::RotateDir(transforms[i], Dir(0, 0, i == 0 ? 1 : -1)), sampleX));
  }

  // Cones in their bodies' own space: the same half angle meets at a height, another does not.
  const int32_t small = Keep(fx::Cone(2, 2)), large = Keep(fx::Cone(3, 3)), steep = Keep(fx::Cone(2, 4));
  CloneSampleFeature sample;
  CloneSampleFeatureCsysManager* csys = sample.GetOrCreateCsysManager();
  const EntityReference a{fx::FaceOfClass(small, LX_CLASS_cone), 0};
  const EntityReference b{fx::FaceOfClass(large, LX_CLASS_cone), 0};
  const EntityReference c{fx::FaceOfClass(steep, LX_CLASS_cone), 0};
  Vec point, apexSide;
  Dir axis;
  double radius = 0, halfAngle = 0;
  // The kernel's own values for the small cone are the yardstick for the manager's answers below.
  ASSERT_EQ(m_lx.GetAnalyticData(a.first, nullptr, nullptr, &point, &axis, &radius, &halfAngle,
                                 nullptr, nullptr, nullptr),
            LX_CLASS_cone);
  Vec own;
  // With the cone as its own counterpart the radii already agree, so the height along the axis is
  // zero.
  ASSERT_TRUE(csys->EntityGetGlobalPosition(a, a, own));
  EXPECT_TRUE(Vec::IsEqual(own, point)) << "its own reference point";
  ASSERT_TRUE(csys->EntityGetGlobalPosition(a, b, apexSide));
  double largeRadius = 0;
  m_lx.GetAnalyticData(b.first, nullptr, nullptr, nullptr, nullptr, &largeRadius, nullptr,
                       nullptr, nullptr, nullptr);
  // The signed distance from the reference point along the axis. The radius grows by
  // tan(halfAngle) per unit of height, so going from radius 2 to 3 at 45 degrees would take a
  // height of 1.
  const double height = Vec::Dot(apexSide - point, axis);
  EXPECT_NEAR(radius + height * std::tan(halfAngle), largeRadius, 1e-9)
      << "where the small cone is as wide as the large one";
  EXPECT_FALSE(csys->EntityGetGlobalPosition(a, c, apexSide)) << "half angles differ";
  Dir coneAxis;
  ASSERT_TRUE(csys->EntityGetGlobalOrientation(a, {0, 0}, coneAxis));
  EXPECT_TRUE(Vec::IsEqual(coneAxis, axis));
  bool positioned = false, oriented = false;
  CloneSampleFeatureCsysManager::EntityGetPositionAndOrientationKind(a.first, positioned, oriented);
  EXPECT_TRUE(positioned && oriented);
}


}  // namespace
}  // namespace modeltest
