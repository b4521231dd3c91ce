// Plates and joints of the labelled bent plate: sides, borders, neighbours, the joint's kinds,
// its axis, frame and midpoint; and the kernel-only geometry those rest on.
#include <cmath>

#include "PlateSupport.h"
#include "ToolkitTestSupport.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace toolkittest {
namespace {

using namespace ZEMUNIT015;

// Checks the plate and joint queries of KWMUtils against a bent plate whose dimensions give exact
// answers, and the geometry helpers against blocks, cylinders and a cone. The plate tests share
// one labelled body, built anew for each test, with a flat plate, an upright plate, a bend feature
// and a joint. Outputs are often preset to values that cannot be right, which shows whether a
// function writes, clears or keeps them. Result codes matter as much as values, since several
// failures also return a plausible zero.
void ExpectNear(const Vec& v, double x, double y, double z, double tolerance = 1e-6) {
  EXPECT_NEAR(v.x, x, tolerance);
  EXPECT_NEAR(v.y, y, tolerance);
  EXPECT_NEAR(v.z, z, tolerance);
}

class PlatesJoints : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    l = LabelBentPlate();
    // A fatal failure in SetUp keeps the test body from running, so no test works with a joint of
    // 0.
    ASSERT_NE(l.joint, 0);
  }
  FeatureMultipleBodyParameters Params() {
    return FeatureMultipleBodyParameters(ZEMBody(l.body), kVersion, 0, false, true);
  }
  LabelledPlate l;
};

TEST_F(PlatesJoints, PlateQueries) {
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  // The 9 in each list must be gone afterwards: the query replaces the contents and does not
  // append.
  std::vector<int32_t> side1{9};
  std::vector<int32_t> side2{9};
  KWMUtils::PlateAskLayerFacesBySide(kVersion, l.flat, &side1, &side2, &code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_EQ(side1, std::vector<int32_t>{l.f.top});
  EXPECT_EQ(side2, std::vector<int32_t>{l.f.bottom});
  std::vector<int32_t> all;
  EXPECT_TRUE(KWMUtils::PlateAskAllFaces(kVersion, l.flat, all));
  // Layer faces come first, side one before side two, followed by the border faces.
  EXPECT_EQ(all, (std::vector<int32_t>{l.f.top, l.f.bottom, l.f.end1}));
  std::vector<int32_t> layers{7};
  KWMUtils::PlateAskLayerFaces(kVersion, l.upright, layers, &code);
  EXPECT_EQ(layers, (std::vector<int32_t>{l.f.inner, l.f.outer}));
  // The top layer lies at z = 2 and the bottom at z = 0, which gives 2.
  EXPECT_NEAR(KWMUtils::PlateAskThickness(kVersion, l.flat, &code), 2.0, 1e-9);
  EXPECT_EQ(KWMUtils::PlateAskLayerGeometryClass(kVersion, l.flat), 4001);

  Vec point;
  // The last argument picks the side. With true the answer is the top layer, normal +z and a point
  // at z = 2; with false it is the bottom layer, whose outward normal is -z.
  const Dir up = KWMUtils::PlateAskLayerGeometry(kVersion, l.flat, &point, &code, true);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  ExpectNear(up, 0, 0, 1);
  EXPECT_NEAR(point.z, 2.0, 1e-9);
  const Dir down = KWMUtils::PlateAskLayerGeometry(kVersion, l.flat, nullptr, &code, false);
  ExpectNear(down, 0, 0, -1);

  std::vector<int32_t> neighbours;
  EXPECT_EQ(KWMUtils::PlateAskNeighbourPlates(kVersion, l.flat, &neighbours, &code), 1);
  EXPECT_EQ(neighbours, std::vector<int32_t>{l.upright});
  EXPECT_EQ(KWMUtils::PlatesAskJoint(kVersion, l.flat, l.upright), l.joint);
  const std::vector<int> vertices = zem::fixtures::Vertices(l.body);
  EXPECT_NE(KWMUtils::VertexAskPlate(kVersion, vertices.front()), 0);
  EXPECT_EQ(KWMUtils::ItemAskClass(kVersion, l.flat), 50540);
  EXPECT_EQ(KWMUtils::ItemAskClass(kVersion, l.joint), 50541);
  EXPECT_TRUE(KWMUtils::ItemIsNotClass50543(kVersion, l.flat));
  // Item 0 also answers false, so false alone does not mean that the item has class 50543.
  EXPECT_FALSE(KWMUtils::ItemIsNotClass50543(kVersion, 0));
}

TEST_F(PlatesJoints, PlateZeroAnswersOneWithoutACall) {
  ToolkitCallLog log;
  // Starts as success so that the code for a missing object must have been written by the query.
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  std::vector<int32_t> faces{5};
  EXPECT_EQ(KWMUtils::PlateAskJoints(kVersion, 0, &faces, &code), 0);
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
  EXPECT_TRUE(faces.empty());
  faces = {5};
  // With plate 0 this query leaves the caller's list as it was, whereas PlateAskJoints above
  // empties it. Callers that reuse a list have to check the code.
  KWMUtils::PlateAskLayerFaces(kVersion, 0, faces, &code);
  EXPECT_EQ(faces, std::vector<int32_t>{5});
  EXPECT_EQ(KWMUtils::PlateAskThickness(kVersion, 0, &code), 0.0);
  EXPECT_EQ(KWMUtils::PlateAskLayerGeometry(kVersion, 0, nullptr, &code, true), Vec());
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
  KWMUtils::JointSetIdentifier(kVersion, l.joint, 0, &code);
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
  // Joint 0 still yields an axis type, 50660, so only the code shows that there was no joint.
  EXPECT_EQ(KWMUtils::JointAskAxisType(kVersion, 0, &code), 50660);
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
  log.Stop();
  // Counts cannot be negative, so a sum of 0 means that none of the four kernel functions was
  // called.
  EXPECT_EQ(log.Count("KWM_PLATE_ask_joints") + log.Count("KWM_PLATE_ask_layer_faces") +
                log.Count("KWM_JOINT_set_identifier") + log.Count("KWM_JOINT_ask_axis_type"),
            0);
  // Asked after the log has stopped: the answer is checked here, but not whether the kernel was
  // called.
  EXPECT_EQ(KWMUtils::JointAskRadius(kVersion, 0, &code), 0.0);
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
}

TEST_F(PlatesJoints, JointWrappersAndBendFaces) {
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  int32_t p1 = 0, p2 = 0;
  KWMUtils::JointAskPlates(kVersion, l.joint, p1, &p2, &code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  // The plates come back in the order given when the joint was made, flat first and upright
  // second.
  EXPECT_EQ(p1, l.flat);
  EXPECT_EQ(p2, l.upright);
  KWMUtils::JointSetAxisType(kVersion, l.joint, 50664, &code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_EQ(KWMUtils::JointAskAxisType(kVersion, l.joint, &code), 50664);
  KWMUtils::JointSetRadius(kVersion, l.joint, 3.0, &code);
  EXPECT_NEAR(KWMUtils::JointAskRadius(kVersion, l.joint, &code), 3.0, 1e-12);
  KWMUtils::JointSetIdentifier(kVersion, l.joint, 44, &code);
  EXPECT_EQ(KWMUtils::JointAskIdentifier(kVersion, l.joint, &code), 44);

  int32_t inner = 0, outer = 0;
  std::vector<int32_t> edges;
  // The joint was made through the inner bend face alone; the outer one has to be found from it.
  KWMUtils::JointAskInnerAndOuterFaces(kVersion, l.joint, inner, outer, edges);
  EXPECT_EQ(inner, l.f.bendInner);
  EXPECT_EQ(outer, l.f.bendOuter);
  std::vector<int32_t> candidates;
  std::vector<int32_t> direct;
  KWMUtils::JointCandidateFaces(kVersion, l.flat, l.upright, candidates, direct);
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), l.f.bendInner), candidates.end());
  EXPECT_TRUE(direct.empty()) << "the layers meet only through the bend";

  int32_t joint = 0;
  EXPECT_TRUE(KWMUtils::PlatesFindJoint(kVersion, l.flat, l.upright, joint, &code));
  EXPECT_EQ(joint, l.joint);
  EXPECT_FALSE(KWMUtils::JointPlatesFaceToFace(kVersion, l.joint, &code))
      << "the plates stand at right angles";
  EXPECT_FALSE(KWMUtils::PlatesJoinedFaceToFace(kVersion, l.flat, l.upright, &code));

  double extents[2] = {0, 0};
  // Preset to 7, so the 0 expected below must have been written by the call.
  int32_t error = 7;
  EXPECT_TRUE(KWMUtils::PlatePairLayerExtents(kVersion, l.flat, l.upright, l.joint, extents, error));
  EXPECT_EQ(error, 0);
  EXPECT_GT(extents[0], 0.0);
  EXPECT_GT(extents[1], 0.0);
}

TEST_F(PlatesJoints, FramesFromTheLayersFollowTheAxisKind) {
  // One row per axis kind. Only x and z are given because the joint's axis runs along y, so a
  // position may lie anywhere along it.
  struct Case {
    ZEM::ConnectorAxisType kind;
    double radius;
    double x, z;
    ZEM::ResultType code;
  };
  // The layer planes top (z = 2) and inner (x = -3), each moved along its outward normal.
  for (const Case& c : {Case{ZEM::ConnectorAxisTypeInside, 0, -3, 2, ZEM::ResultTypeSuccess},
                        Case{ZEM::ConnectorAxisTypeInsidePlusOffset, 3, 0, 5, ZEM::ResultTypeSuccess},
                        Case{ZEM::ConnectorAxisTypeOutside, 0, -5, 0, ZEM::ResultTypeSuccess},
                        Case{ZEM::ConnectorAxisTypeDefault, 0, 0, 0, ZEM::ResultTypeObjectNotFound}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Vec position;
    Dir direction;
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    // The layer planes are shifted by an amount that depends on the kind. Inside shifts by 0 and
    // gives (-3, 2). Inside plus offset with radius 3 gives x = -3 + 3 = 0 and z = 2 + 3 = 5.
    // Outside goes back by the thickness 2 and gives x = -5 and z = 0. The default kind names no
    // position and reports a missing object.
    KWMUtils::JointFrameFromLayers(kVersion, l.flat, l.upright, c.kind, c.radius, position,
                                   direction, &code);
    EXPECT_EQ(code, c.code);
    if (code != ZEM::ResultTypeSuccess) continue;
    EXPECT_NEAR(position.x, c.x, 1e-9);
    EXPECT_NEAR(position.z, c.z, 1e-9);
    EXPECT_TRUE(Dir::IsParallel(direction, Dir::YAxis()));
  }
}

TEST_F(PlatesJoints, AxisAndMidpointFromTheBendCylinder) {
  FeatureMultipleBodyParameters params = Params();
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  Vec position;
  Dir direction;
  std::vector<int32_t> faces;
  // Radius 3 matches the inner bend cylinder, so the axis is found at x = 0, z = 5 with the
  // fallback flag off. The optional list also receives faces, the flat plate's top layer among
  // them.
  KWMUtils::JointGeometryFromPlanarPlates(params, l.flat, l.upright,
                                          ZEM::ConnectorAxisTypeInsidePlusOffset, 3.0, position,
                                          direction, &code, false, &faces);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_NEAR(position.x, 0.0, 1e-9);
  EXPECT_NEAR(position.z, 5.0, 1e-9);
  EXPECT_TRUE(Dir::IsParallel(direction, Dir::YAxis()));
  EXPECT_NE(std::find(faces.begin(), faces.end(), l.f.top), faces.end());
  // A radius the cylinder does not have: no fallback asked, so 5.
  KWMUtils::JointGeometryFromPlanarPlates(params, l.flat, l.upright,
                                          ZEM::ConnectorAxisTypeInsidePlusOffset, 4.0, position,
                                          direction, &code, false, nullptr);
  EXPECT_EQ(code, ZEM::ResultTypeFailure);
  // With the fallback flag on, a radius of 0 uses the layer planes instead of the cylinder: x = -3
  // + 0 = -3.
  KWMUtils::JointGeometryFromPlanarPlates(params, l.flat, l.upright,
                                          ZEM::ConnectorAxisTypeInsidePlusOffset, 0.0, position,
                                          direction, &code, true, nullptr);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess) << "the planes' frame, offset by 0";
  EXPECT_NEAR(position.x, -3.0, 1e-9);

  // The joint's own kind is the default: the caller's kind is used, and default twice is 1.
  KWMUtils::JointAskGeometry(params, l.joint, ZEM::ConnectorAxisTypeDefault, position, direction,
                             &code, true, nullptr);
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
  // JointAskGeometry takes no radius argument, so the joint's own radius is set first. With 3 the
  // axis is again at z = 2 + 3 = 5. The result code pointer may be null.
  KWMUtils::JointSetRadius(kVersion, l.joint, 3.0, nullptr);
  KWMUtils::JointAskGeometry(params, l.joint, ZEM::ConnectorAxisTypeInsidePlusOffset, position,
                             direction, &code, false, nullptr);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_NEAR(position.z, 5.0, 1e-9);

  // This fixes a single point: the axis passes through x = 0, z = 5, and its midpoint lies at y =
  // 20.
  const Vec mid =
      KWMUtils::JointAskAxis(params, l.joint, ZEM::ConnectorAxisTypeInsidePlusOffset, &code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  ExpectNear(mid, 0, 20, 5);
  // On failure the answer is the zero vector, which could also be a real point, so callers must
  // look at the code.
  EXPECT_EQ(KWMUtils::JointAskAxis(params, l.joint, ZEM::ConnectorAxisTypeDefault, &code), Vec());
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
}

TEST_F(PlatesJoints, BendFeatureAnalysis) {
  FeatureMultipleBodyParameters params = Params();
  // The 1 is a placeholder that has to be cleared even though no topol is left to report.
  std::vector<int32_t> rest{1};
  Vec position;
  Dir direction;
  // Both topols of the bend feature are bend faces with two radii: nothing else is left.
  EXPECT_EQ(KWMUtils::FeatAskNonBendTopols(kVersion, l.bend, params, rest, &position, &direction),
            0u);
  EXPECT_TRUE(rest.empty());
  EXPECT_NEAR(position.x, 0.0, 1e-9) << "the bend's axis is written on success";
  EXPECT_NEAR(position.z, 5.0, 1e-9);
  EXPECT_TRUE(Dir::IsParallel(direction, Dir::YAxis()));
  // The bend faces themselves: those of the first one's axis and radius.
  std::vector<int32_t> bends{7};
  Vec axisPosition;
  Dir axisDirection;
  // Only one of the feature's two bend faces is counted. They share an axis but not a radius: the
  // axis at z = 5 is 3 away from the top plane and 5 away from the bottom one.
  EXPECT_EQ(KWMUtils::FeatFindBendFaces(kVersion, l.bend, params, bends, &axisPosition,
                                        &axisDirection),
            1u);
  EXPECT_EQ(bends.size(), 1u);
  EXPECT_NEAR(axisPosition.z, 5.0, 1e-9);
  EXPECT_TRUE(Dir::IsParallel(axisDirection, Dir::YAxis()));
  // Both mappings start with an invented entry and must end up empty: the functions clear their
  // output even when the feature has nothing to map.
  std::vector<std::vector<int32_t>> partners{{1}};
  KWMUtils::FeatBendPartnerFaceMappings(kVersion, l.bend, params, partners);
  EXPECT_TRUE(partners.empty());
  std::multimap<int32_t, int32_t> borders{{1, 2}};
  KWMUtils::FeatBorderFaceMappings(kVersion, l.bend, params, borders);
  EXPECT_TRUE(borders.empty());
}

TEST_F(PlatesJoints, PlateNetworkOfTwoPlatesAtRightAngles) {
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(KWMUtils::PlateNetwork(kVersion, l.flat, &code))
      << "a joint that is not face to face";
}

TEST_F(PlatesJoints, LayerFacesAcrossTheJoint) {
  double distance = -1;
  int32_t pair[2] = {0, 0};
  // Each list is one plate's layer faces. The pair keeps the argument order, so pair[0] comes from
  // the first list and pair[1] from the second.
  EXPECT_TRUE(KWMUtils::PickJointLayerFaces({l.f.top, l.f.bottom}, {l.f.inner, l.f.outer},
                                            distance, pair));
  EXPECT_EQ(pair[0], l.f.top);
  EXPECT_EQ(pair[1], l.f.inner);
  // With no face on one side there is no pair to choose, and the answer is false.
  EXPECT_FALSE(KWMUtils::PickJointLayerFaces({}, {l.f.inner}, distance, pair));
  // A cylindrical first face uses the kernel's nearest pair.
  EXPECT_TRUE(KWMUtils::PickJointLayerFaces({l.f.bendInner}, {l.f.top}, distance, pair));
  // The inner bend face meets the top layer along an edge, hence the distance of 0.
  EXPECT_NEAR(distance, 0.0, 1e-9);
}

class JointGeometry : public ToolkitTest {};

TEST_F(JointGeometry, SortedIntersectionDropsZeros) {
  std::vector<int32_t> a{3, 1, 2, 0};
  std::vector<int32_t> b{2, 3, 4, 0};
  std::vector<int32_t> out{9};
  // Both inputs are passed unsorted. The function sorts a in place, so the caller's order is lost,
  // and it appends to out, where the 9 stays in front. The 0 is in both lists but is left out of
  // the result.
  KWMUtils::SortedIntersection(a, b, out);
  EXPECT_EQ(out, (std::vector<int32_t>{9, 2, 3}));
  EXPECT_EQ(a, (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST_F(JointGeometry, SegmentOverlap) {
  const Vec p(0, 0, 0), q(10, 0, 0);
  // Only the extent along p to q counts. The first segment crosses the line at an angle but covers
  // x = 2 to 5, giving 3. The second runs from -5 to 20 and is cut to 0 to 10, giving 10. The
  // third starts beyond q and gives 0, not a negative length.
  EXPECT_NEAR(KWMUtils::SegmentOverlapLength(Vec(2, 1, 0), Vec(5, -1, 0), p, q), 3.0, 1e-12);
  EXPECT_NEAR(KWMUtils::SegmentOverlapLength(Vec(-5, 0, 0), Vec(20, 0, 0), p, q), 10.0, 1e-12);
  EXPECT_NEAR(KWMUtils::SegmentOverlapLength(Vec(12, 0, 0), Vec(15, 0, 0), p, q), 0.0, 1e-12);
}

TEST_F(JointGeometry, VerticesAlongALineAndConeApex) {
  const int block = zem::fixtures::Block(10, 20, 30);
  const std::vector<int32_t> vertices = zem::fixtures::Vertices(block);
  Vec low, high;
  EXPECT_TRUE(KWMUtils::ProjectVerticesOnLine(static_cast<int32_t>(vertices.size()), vertices,
                                              Vec(0, 0, 0), Dir::ZAxis(), low, high));
  // Compares the difference of the two ends, so the result does not depend on the height at which
  // the block starts.
  EXPECT_NEAR(high.z - low.z, 30.0, 1e-9);
  // With no vertices there is no extent, and the function answers false.
  EXPECT_FALSE(KWMUtils::ProjectVerticesOnLine(0, {}, Vec(), Dir::ZAxis(), low, high));

  // The radius is 2 at z = 1 and the tangent of the half angle is 0.5, so the apex lies 2 / 0.5 =
  // 4 below, at z = 1 - 4 = -3.
  LX_CONE_sf_t sf{{{{0, 0, 1}}, {{0, 0, 1}}, {{1, 0, 0}}}, 2.0, std::atan(0.5)};
  int cone = 0;
  ASSERT_EQ(LX_CONE_create(&sf, &cone), 0);
  ExpectNear(KWMUtils::ConeApex(cone), 0, 0, -3);
}

// Makes a solid cylinder of height 10 about a line parallel to z through (x, y) and returns its
// curved face. Being the outside of a solid, that face is the counterpart of the reversed bore
// faces below.
int CylinderAt(double x, double y, double radius) {
  LX_AXIS2_sf_t axes{{{x, y, 0}}, {{0, 0, 1}}, {{1, 0, 0}}};
  int body = 0;
  EXPECT_EQ(LX_BODY_create_solid_cyl(radius, 10, &axes, &body), 0);
  return zem::fixtures::FaceOfClass(body, 4002);
}

TEST_F(JointGeometry, ConcentricCylindersAreShellLikeWhenTheSmallerIsReversed) {
  // A bore of radius 3 (reversed) inside a cylinder of radius 5 about the same axis.
  const int bore = zem::fixtures::FaceOfClass(zem::fixtures::BlockWithHole(20, 20, 10, 3), 4002);
  double offset = 0.0;
  EXPECT_TRUE(KWMUtils::FacesAreShellOffset(bore, CylinderAt(10, 10, 5), offset));
  // The wall is the difference of the radii, 5 - 3 = 2.
  EXPECT_NEAR(offset, 2.0, 1e-9);
  // The larger one reversed: no wall between them.
  const int wide = zem::fixtures::FaceOfClass(zem::fixtures::BlockWithHole(20, 20, 10, 5), 4002);
  // The radii are again 3 and 5, but now the reversed face is the larger one, so the answer
  // depends on orientation and not just on radii.
  EXPECT_FALSE(KWMUtils::FacesAreShellOffset(wide, CylinderAt(10, 10, 3), offset));
  EXPECT_FALSE(KWMUtils::FacesAreShellOffset(bore, CylinderAt(11, 10, 5), offset)) << "off axis";

  const std::vector<int> faces = zem::fixtures::Faces(zem::fixtures::Block(10, 10, 4));
  // Opposite block faces bound material from opposite sides.
  int found = 0;
  // The condition a < b looks at each pair once. Of the 15 pairs of a block's six faces only the
  // three opposite ones count: two are 10 apart and one is 4 apart, while neighbouring faces are
  // not parallel.
  for (int a : faces)
    for (int b : faces)
      if (a < b && KWMUtils::FacesAreShellOffset(a, b, offset)) {
        ++found;
        EXPECT_TRUE(std::abs(offset - 10.0) < 1e-9 || std::abs(offset - 4.0) < 1e-9);
      }
  EXPECT_EQ(found, 3);
  EXPECT_FALSE(KWMUtils::FacesAreShellOffset(faces[0], bore, offset)) << "different classes";
}

}  // namespace
}  // namespace toolkittest
