// The symmetry finder on real bodies, on the paths that need no relation query: without planes
// nothing is found; senses tell on which side of a plane a face's box centre lies, in the
// axis-aligned and the general mode and through an instance; the cheap filter compares the
// mirrored first entity with the second; kernel transforms made for instances go with the
// finder's next set-up.
#include <cmath>

#include "FinderOptionsSessionTest.h"
#include "finders/relationships/GeometricFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Finder = GeometricFinder::SymmetryFinder;

// Builds plain and chamfered blocks in a session, names one of their planar faces as the symmetry
// plane and asks the symmetry finder about other faces. The options carry the state: the fixture
// sets the find levels, UsePlanes adds the planes, and Initialise then hands both to the finder.
// Only after that do the tests ask for senses, instance transforms or the filter's verdict. Signs
// are checked relative to one another, because which side counts as positive depends on the
// plane's own direction.
class GeometricFinderSymmetryTest : public FinderOptionsSessionTest {
 protected:
  // The base set-up runs first because it provides m_options. Clearing all levels must come before
  // the loop, or it would wipe the two plane levels set there.
  void SetUp() override {
    FinderOptionsSessionTest::SetUp();
    SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
    for (auto kind :
         {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindRelationshipTypeSymmetric})
      m_options->SetFindLevel(kind, ZEM::GeometricFindGeometryTypePlane,
                              ZEM::GeometricFindLevelAll);
  }
  // The tests call this before Initialise, which receives the same options.
  void UsePlanes(const std::vector<int32_t>& faces) {
    std::vector<Reference*> planes;
    for (int32_t face : faces) planes.push_back(Reference::TestCreate(m_session, face, nullptr));
    m_options->SetSymmetryPlanes(planes);
  }
};

TEST_F(GeometricFinderSymmetryTest, WithoutPlanesNothingIsFound) {
  // The faces at x = 0 and x = 10 mirror each other in x = 5, so the empty result comes from the
  // lack of a symmetry plane and not from the geometry.
  const ZEMBody body = Body(fx::Block());
  RefDefPair a{PlanarFaceAt(body.GetTag(), 0, 0.0), nullptr},
      b{PlanarFaceAt(body.GetTag(), 0, 10.0), nullptr};
  GeometricFinder finder(m_session, true, true);
  std::vector<std::pair<RefDefPair, bool>> same;
  EXPECT_EQ(finder.TestFindSymmetryInSameSpace(a, b, same, m_options), 0);
  std::vector<Finder::PlaneKey> any;
  EXPECT_EQ(finder.TestFindSymmetryInAnySpace(a, b, false, {}, any, m_options), 0);
  EXPECT_TRUE(finder.TestGetSymmetryFinder().TestGetPlanes().empty());
  EXPECT_TRUE(finder.TestGetSymmetryFinder().TestGetPlaneSenses().empty());
}

TEST_F(GeometricFinderSymmetryTest, SensesTellTheSideOfTheBoxCentre) {
  const ZEMBody body = Body(fx::Block());
  const ZEMBody beyond = Body(fx::Block(10, 20, 30, fx::Vec(-20, 0, 0)));
  const int32_t plane = PlanarFaceAt(body.GetTag(), 0, 0.0),
                far = PlanarFaceAt(body.GetTag(), 0, 10.0),
                side = PlanarFaceAt(body.GetTag(), 1, 0.0),
                other = PlanarFaceAt(beyond.GetTag(), 0, -10.0);
  // One zero tag makes the product zero, so this single check covers the four lookups.
  ASSERT_NE(plane * far * side * other, 0);
  UsePlanes({plane});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  const std::vector<RefDefPair> planes{{plane, nullptr}};
  // One plane should give one sense, and 99 marks any other count. It cannot pass for a real
  // answer below: if each call gave 99, the last comparison would set 99 against -99 and fail.
  const auto senseOf = [&](int32_t face) {
    std::vector<int> senses;
    finder.ComputeEntitySenses({face, nullptr}, planes, senses);
    return senses.size() == 1 ? senses[0] : 99;
  };
  EXPECT_EQ(senseOf(plane), 0) << "its box centre lies in the plane";
  const int inside = senseOf(far);
  EXPECT_NE(inside, 0);
  // The side face spans x = 0 to 10, so its box centre is at x = 5, on the same side as the face
  // at x = 10.
  EXPECT_EQ(senseOf(side), inside);
  EXPECT_EQ(senseOf(other), -inside) << "the block beyond the plane";

  // The distance of the box centre from the plane's point and the box diagonal.
  std::vector<int> senses;
  std::vector<double> distances, sizes;
  finder.TestGetSymmetryFinder().ComputeSensesAboutSymmetryPlanes(
      {{far, nullptr}}, {{{plane, nullptr}, nullptr}}, senses, distances, sizes);
  ASSERT_EQ(sizes.size(), 1u);
  // The face at x = 10 is flat in x and measures 20 by 30, so its box diagonal is sqrt(400 + 900),
  // about 36.06.
  EXPECT_NEAR(sizes[0], std::hypot(20.0, 30.0), 1e-6);
  // Only a lower bound holds: the perpendicular distance is 10, and any sideways offset of the
  // plane's point lengthens it.
  EXPECT_GE(distances[0], 10.0 - 1e-9);
  // No members: one zero entry per plane.
  finder.TestGetSymmetryFinder().ComputeSensesAboutSymmetryPlanes({}, {{{plane, nullptr}, nullptr}},
                                                                  senses, distances, sizes);
  // The vectors still held the previous call's values, so this also shows that results replace old
  // content.
  EXPECT_EQ(senses, std::vector<int>{0});
  EXPECT_EQ(sizes, std::vector<double>{0.0});
}

TEST_F(GeometricFinderSymmetryTest, AnOverturnedPlaneUsesTheGeneralMode) {
  const ZEMBody body = Body(fx::ChamferedBlock(2));
  int32_t chamfer = 0;
  for (int32_t face : fx::Faces(body.GetTag())) {
    if (m_lx.TopolAskGeometryClass(face) != LX_CLASS_plane) continue;
    Dir normal;
    m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    // An axis-aligned normal has one component of size 1 and is passed over; a normal at 45
    // degrees has components of about 0.71 and is taken.
    if (std::fabs(normal.x) < 0.99 && std::fabs(normal.y) < 0.99 && std::fabs(normal.z) < 0.99)
      chamfer = face;
  }
  ASSERT_NE(chamfer, 0);
  const int32_t top = PlanarFaceAt(body.GetTag(), 2, 30.0),
                bottom = PlanarFaceAt(body.GetTag(), 2, 0.0);
  ASSERT_NE(top * bottom, 0);
  UsePlanes({chamfer});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  std::vector<int> senses;
  std::vector<double> distances, sizes;
  finder.TestGetSymmetryFinder().ComputeSensesAboutSymmetryPlanes(
      {{chamfer, nullptr}}, {{{chamfer, nullptr}, nullptr}}, senses, distances, sizes);
  EXPECT_EQ(senses, std::vector<int>{0});
  EXPECT_GT(sizes[0], 0.0) << "the face's own box in the plane's frame";
  // Writes into the outer senses vector, so each call overwrites the result of the one before.
  const auto senseOf = [&](int32_t face) {
    finder.ComputeEntitySenses({face, nullptr}, {{chamfer, nullptr}}, senses);
    return senses.size() == 1 ? senses[0] : 99;
  };
  EXPECT_NE(senseOf(top), 0);
  EXPECT_EQ(senseOf(bottom), senseOf(top)) << "the whole block lies on one side";
}

TEST_F(GeometricFinderSymmetryTest, APlaneCarriedByAnInstanceMovesWithIt) {
  const ZEMBody body = Body(fx::Block());
  const int32_t plane = PlanarFaceAt(body.GetTag(), 0, 0.0),
                far = PlanarFaceAt(body.GetTag(), 0, 10.0);
  // The translation stands in the last column, so the instance moves its body by 100 along x.
  const double moved[4][4] = {{1, 0, 0, 100}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  Instance* instance = Instance::Create(m_session, body, moved);
  ASSERT_NE(instance, nullptr);
  UsePlanes({plane});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  Finder& symmetry = finder.TestGetSymmetryFinder();
  std::vector<int> senses;
  std::vector<double> distances, sizes;
  // Both planes go through one call, and the senses come back in the order of the planes. Seen
  // from the face at x = 10, the first plane is at x = 0 and the second at x = 100, giving offsets
  // of +10 and -90 and therefore opposite signs.
  symmetry.ComputeSensesAboutSymmetryPlanes(
      {{far, nullptr}}, {{{plane, nullptr}, nullptr}, {{plane, nullptr}, instance}}, senses,
      distances, sizes);
  ASSERT_EQ(senses.size(), 2u);
  EXPECT_EQ(senses[1], -senses[0]) << "the plane carried to x = 100 lies beyond the face";

  // The kernel transform of the placement is made once and deleted with the next set-up.
  const int32_t transform = symmetry.GetInstanceTransform(instance);
  ASSERT_NE(transform, 0);
  EXPECT_EQ(symmetry.GetInstanceTransform(instance), transform);
  EXPECT_EQ(symmetry.GetInstanceTransform(nullptr), 0);
  EXPECT_TRUE(m_lx.EntityIs(transform));
  // A second set-up with unchanged options is enough to delete the transform, so a tag from
  // GetInstanceTransform must not be kept across Initialise.
  finder.Initialise(true, m_options);
  EXPECT_FALSE(m_lx.EntityIs(transform));
}

TEST_F(GeometricFinderSymmetryTest, TheFilterComparesTheMirroredFirstEntity) {
  const ZEMBody body = Body(fx::Block());
  const ZEMBody beyond = Body(fx::Block(10, 20, 30, fx::Vec(-20, 0, 0)));
  const int32_t plane = PlanarFaceAt(body.GetTag(), 0, 0.0),
                far = PlanarFaceAt(body.GetTag(), 0, 10.0),
                side = PlanarFaceAt(body.GetTag(), 1, 0.0),
                image = PlanarFaceAt(beyond.GetTag(), 0, -10.0);
  UsePlanes({plane});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  Finder& symmetry = finder.TestGetSymmetryFinder();
  ASSERT_EQ(symmetry.TestGetPlanes().size(), 1u);
  // Prepares the mirror of the first entity and must precede IsSymmetryPossible, which compares
  // that mirror with the second entity.
  symmetry.SetupFromGeometry({far, nullptr}, nullptr);
  const GeometryData from({far, nullptr}), planeRecord({plane, nullptr});
  EXPECT_TRUE(symmetry.IsSymmetryPossible(from, GeometryData({image, nullptr}), planeRecord, false))
      << "x = 10 mirrored in x = 0 is x = -10";
  // The mirrored face still has its normal along x while the side face has it along y, so the
  // filter refuses the pair.
  EXPECT_FALSE(
      symmetry.IsSymmetryPossible(from, GeometryData({side, nullptr}), planeRecord, false));
  // Done for the plane, the first entity has no mirror and the filter lets anything through.
  finder.GetFoundData().SetRefDefPairsSymmetryPlane({{side, nullptr}}, {plane, nullptr});
  // The pair has to be recorded as done before this call, since the set-up is where the mirror is
  // left out. Compared by geometry, the faces y = 0 and x = 10 could not match, so the acceptance
  // below comes from the absent mirror alone.
  symmetry.SetupFromGeometry({side, nullptr}, nullptr);
  EXPECT_TRUE(symmetry.IsSymmetryPossible(GeometryData({side, nullptr}),
                                          GeometryData({far, nullptr}), planeRecord, false));
}

}  // namespace
}  // namespace modeltest
