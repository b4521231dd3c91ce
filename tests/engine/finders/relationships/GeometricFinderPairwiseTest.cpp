// The finder's pairwise tests on faces and edges of real bodies: which requested kinds hold, in
// which order, which follow from identity unasked, and the tangent and lies-on-edge checks.
#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "model/base/Reference.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using K = ZEM::GeometricFindRelationshipType;

// Checks which relationship kinds the finder reports between two geometry records, taken from real
// faces and edges or built by hand. Requested kinds travel as a bit mask with one bit per kind, so
// a kind's value must stay below 32 to fit. FindBestMatchingRelationshipsBetween turns the mask
// into a list whose order matters, and whose entries carry a variant, a geometry and the entities
// involved. Direct calls to the tangent, edge and coplaxis checks cover the geometry alone. The
// coplaxis test builds its own finder, because its references must be in the session's options
// first.
uint32_t Mask(std::initializer_list<K> kinds) {
  uint32_t mask = 0;
  for (K kind : kinds) mask |= 1u << kind;
  return mask;
}

// Gives each test a fresh block with a hole, a finder on the session, and the tags of the four
// entities that the rows compare. A tag of zero means the entity was not found.
class GeometricFinderPairwise : public SessionTest {
 protected:
  // The base set-up comes first because the finder is built on m_session. A failed assertion at
  // the end keeps the test body from running with a zero tag.
  void SetUp() override {
    SessionTest::SetUp();
    m_finder = std::make_unique<GeometricFinder>(m_session, true, false);
    m_block = fx::BlockWithHole(10, 20, 30, 2);
    for (LX_TAG_t face : fx::Faces(m_block)) {
      // Side faces have a normal without a z part and are skipped. The block is 30 high, so z = 15
      // separates the top from the bottom whichever way the normals point.
      const GeometryData r = Of(face);
      if (r.geometryType != ZEM::GeometricFindGeometryTypePlane || std::abs(r.direction.z) < 0.5)
        continue;
      (r.point.z > 15 ? m_top : m_bottom) = face;
    }
    m_hole = fx::FaceOfClass(m_block, LX_CLASS_cyl);
    // The hole's edge in the top face.
    for (LX_TAG_t edge : fx::Edges(m_block)) {
      const GeometryData r = Of(edge);
      if (r.geometryType == ZEM::GeometricFindGeometryTypeCircle && r.point.z > 15) m_circle = edge;
    }
    ASSERT_TRUE(m_top && m_bottom && m_hole && m_circle);
  }
  // The finder clears against its session, so it goes first.
  void TearDown() override {
    m_finder.reset();
    SessionTest::TearDown();
  }
  GeometryData Of(int32_t tag) const { return GeometryData(RefDefPair(tag, nullptr)); }
  std::vector<K> Kinds(const GeometryData& a, const GeometryData& b, uint32_t mask) {
    // The list starts with three unused entries on purpose: the returned count can only equal its
    // size if the call replaces what was there instead of appending to it.
    std::vector<FoundRelationshipAuxInfo> found(3);
    const int n = m_finder->FindBestMatchingRelationshipsBetween(a, b, mask, found);
    std::vector<K> kinds;
    for (const FoundRelationshipAuxInfo& info : found) kinds.push_back(info.type);
    EXPECT_EQ(n, static_cast<int>(kinds.size()));
    return kinds;
  }

  std::unique_ptr<GeometricFinder> m_finder;
  LX_TAG_t m_block = 0;
  int32_t m_top = 0, m_bottom = 0, m_hole = 0, m_circle = 0;
};

TEST_F(GeometricFinderPairwise, KindsInTheirOrder) {
  using namespace ZEM;
  const GeometryData top = Of(m_top), bottom = Of(m_bottom), hole = Of(m_hole);
  // Moving the point by 7 along the axis leaves the axis itself unchanged, so only the radius
  // differs from the hole. That rules out identity but keeps the same axis.
  const GeometryData wider =
      GeometryData::CreateCylinder(hole.point + Vec(0, 0, 7), hole.direction, 5);
  const GeometryData sphere = GeometryData::CreateSphere(hole.point, hole.direction, 2);
  // The expected kinds are compared as a list, so a changed order fails just as a missing kind
  // does.
  struct Row {
    const char* name;
    GeometryData a, b;
    uint32_t mask;
    std::vector<K> kinds;
  };
  // The mask is not a strict filter on the result. In the first row only identity is asked, yet
  // same plane and same direction follow from it; in the second the same axis brings the same
  // direction. A kind can also be reported untested: top and bottom are parallel and 30 apart, and
  // tangent still comes back for them.
  const Row rows[] = {
      {"a face with itself, identity asked", top, top, Mask({GeometricFindRelationshipTypeIdentical}),
       {GeometricFindRelationshipTypeIdentical, GeometricFindRelationshipTypeSamePlane,
        GeometricFindRelationshipTypeSameDirection}},
      {"coaxial cylinders of two radii", hole, wider,
       Mask({GeometricFindRelationshipTypeIdentical, GeometricFindRelationshipTypeSameAxis}),
       {GeometricFindRelationshipTypeSameAxis, GeometricFindRelationshipTypeSameDirection}},
      {"top and bottom, plane and direction asked", top, bottom,
       Mask({GeometricFindRelationshipTypeSamePlane, GeometricFindRelationshipTypeSameDirection}),
       {GeometricFindRelationshipTypeSameDirection}},
      {"sphere and hole, shape asked", sphere, hole, Mask({GeometricFindRelationshipTypeSameShape}),
       {}},
      {"a face with itself: no kinds between two entities, offset still", top, top,
       Mask({GeometricFindRelationshipTypePerpendicular, GeometricFindRelationshipTypeLiesOnPlane,
             GeometricFindRelationshipTypeLiesOnAxis, GeometricFindRelationshipTypeTangent,
             GeometricFindRelationshipTypeTangentAtEdge, GeometricFindRelationshipTypeLiesOnEdge,
             GeometricFindRelationshipTypeOffset}),
       {GeometricFindRelationshipTypeOffset}},
      {"top and bottom: tangent without a test, offset", top, bottom,
       Mask({GeometricFindRelationshipTypeTangent, GeometricFindRelationshipTypeOffset,
             GeometricFindRelationshipTypePerpendicular}),
       {GeometricFindRelationshipTypeTangent, GeometricFindRelationshipTypeOffset}},
      {"hole and top: perpendicular, the axis not in the plane", hole, top,
       Mask({GeometricFindRelationshipTypePerpendicular, GeometricFindRelationshipTypeSameDirection,
             GeometricFindRelationshipTypeLiesOnPlane}),
       {GeometricFindRelationshipTypeSameDirection}},
      {"circle edge and its face: centre in the plane, parallel", Of(m_circle), top,
       Mask({GeometricFindRelationshipTypeSameDirection, GeometricFindRelationshipTypeLiesOnPlane,
             GeometricFindRelationshipTypeLiesOnAxis, GeometricFindRelationshipTypeTangentAtEdge}),
       {GeometricFindRelationshipTypeSameDirection, GeometricFindRelationshipTypeLiesOnPlane,
        GeometricFindRelationshipTypeTangentAtEdge}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Kinds(row.a, row.b, row.mask), row.kinds);
  }
  // The lies-on sense rides as the variant.
  std::vector<FoundRelationshipAuxInfo> found;
  m_finder->FindBestMatchingRelationshipsBetween(
      Of(m_circle), hole, Mask({GeometricFindRelationshipTypeLiesOnAxis}), found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].variant, 1) << "the circle's centre on the hole's axis";
}

TEST_F(GeometricFinderPairwise, TangentPointsOfLinesAndCircles) {
  const Vec origin(0, 0, 0);
  const Dir z(0, 0, 1), x(1, 0, 0);
  // The lines run along x beside a circle of radius 3. A gap of 5e-9 still counts as touching and
  // one of 2e-8 does not, so the tolerance lies between the two.
  const GeometryData circle = GeometryData::CreateCircle(origin, z, 3);
  Vec point;
  EXPECT_TRUE(m_finder->FindTangentPointBetweenCurveGeometries(
      GeometryData::CreateLine(Vec(0, 3 + 5e-9, 0), x), circle, point));
  EXPECT_TRUE(Vec::IsEqual(point, Vec(0, 3 + 5e-9, 0)));
  EXPECT_FALSE(m_finder->FindTangentPointBetweenCurveGeometries(
      GeometryData::CreateLine(Vec(0, 3 + 2e-8, 0), x), circle, point));
  EXPECT_FALSE(m_finder->FindTangentPointBetweenCurveGeometries(
      GeometryData::CreateLine(Vec(0, 3, 1), x), circle, point))
      << "out of the circle's plane";

  // The centres are 2 apart, which equals 3 - 1, so the circles touch from inside. Going 3 from
  // the larger centre towards the smaller one gives (3, 0, 0), and swapping the arguments must not
  // change that.
  const GeometryData inner = GeometryData::CreateCircle(Vec(2, 0, 0), z, 1);
  ASSERT_TRUE(m_finder->FindTangentPointBetweenCurveGeometries(inner, circle, point));
  EXPECT_TRUE(Vec::IsEqual(point, Vec(3, 0, 0))) << "on the larger circle, towards the smaller";
  ASSERT_TRUE(m_finder->FindTangentPointBetweenCurveGeometries(circle, inner, point));
  EXPECT_TRUE(Vec::IsEqual(point, Vec(3, 0, 0)));
  // Here the centres are 5 apart, which equals 3 + 2: the circles touch from outside, again at (3,
  // 0, 0).
  const GeometryData outer = GeometryData::CreateCircle(Vec(5, 0, 0), z, 2);
  ASSERT_TRUE(m_finder->FindTangentPointBetweenCurveGeometries(circle, outer, point));
  EXPECT_TRUE(Vec::IsEqual(point, Vec(3, 0, 0)));
  EXPECT_FALSE(m_finder->FindTangentPointBetweenCurveGeometries(
      circle, GeometryData::CreateCircle(origin, z, 1), point))
      << "concentric circles never touch";

  // Through the best-match test a touching pair of two entities carries its point (records of
  // no entity count as one entity, which has no tangent with itself).
  std::vector<FoundRelationshipAuxInfo> found;
  const uint32_t tangent = Mask({ZEM::GeometricFindRelationshipTypeTangent});
  m_finder->FindBestMatchingRelationshipsBetween(inner, circle, tangent, found);
  EXPECT_TRUE(found.empty());
  GeometryData first = inner, second = circle;
  // The face tags are borrowed only to make the two records count as different entities. The
  // geometry compared is still that of the two circles.
  first.tag = m_top;
  second.tag = m_bottom;
  m_finder->FindBestMatchingRelationshipsBetween(first, second, tangent, found);
  ASSERT_EQ(found.size(), 1u);
  ASSERT_NE(found[0].geometry, nullptr);
  EXPECT_TRUE(Vec::IsEqual(found[0].geometry->point, Vec(3, 0, 0)));
  // The list still holds the match from the call before, so finding it empty also shows that a
  // call without a match clears it.
  m_finder->FindBestMatchingRelationshipsBetween(Of(m_hole), second, tangent, found);
  EXPECT_TRUE(found.empty()) << "one curve and one surface";
}

// A point on a real circular edge lies on the edge; at the radius off its plane it lies on the
// circle only.
TEST_F(GeometricFinderPairwise, LiesOnEdge) {
  const GeometryData circle = Of(m_circle);
  // The points below are placed along y and count on that direction lying in the circle's plane,
  // which holds only if the circle's normal is along z.
  ASSERT_TRUE(Dir::IsParallel(circle.direction, Dir(0, 0, 1)));
  const Vec outward(0, 1, 0);
  const GeometryData on = GeometryData::CreatePoint(circle.point + outward * circle.radius);
  // One unit off the plane at full radius is too far from the centre: with a radius of 2 the
  // distance is the root of 5, about 2.24.
  const GeometryData off =
      GeometryData::CreatePoint(circle.point + outward * circle.radius + circle.direction * 1.0);
  const GeometryData inside = GeometryData::CreatePoint(circle.point);
  bool onEdge = false;
  EXPECT_TRUE(m_finder->CheckLiesOnEdge(on, circle, onEdge));
  EXPECT_TRUE(onEdge);
  EXPECT_FALSE(m_finder->CheckLiesOnEdge(off, circle, onEdge)) << "off at more than the radius";
  // The outward part is shortened so that the distance from the centre is the radius again. With a
  // radius of 2 that is about 1.73 outward and 1 up, and 3 + 1 = 4 is 2 squared.
  const GeometryData level =
      GeometryData::CreatePoint(circle.point + outward * std::sqrt(circle.radius * circle.radius - 1.0) +
                                circle.direction * 1.0);
  // Set to true beforehand so that the false below must have been written by the call. The
  // arguments are also swapped here, with the curve first and the point second.
  onEdge = true;
  EXPECT_TRUE(m_finder->CheckLiesOnEdge(circle, level, onEdge)) << "the plane is not tested";
  EXPECT_FALSE(onEdge);
  onEdge = true;
  EXPECT_FALSE(m_finder->CheckLiesOnEdge(inside, circle, onEdge));
  EXPECT_TRUE(onEdge) << "not written when the point is off the curve";
  EXPECT_FALSE(m_finder->CheckLiesOnEdge(circle, Of(m_top), onEdge)) << "no point record";

  std::vector<FoundRelationshipAuxInfo> found;
  m_finder->FindBestMatchingRelationshipsBetween(
      on, circle, Mask({ZEM::GeometricFindRelationshipTypeLiesOnEdge}), found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].type, ZEM::GeometricFindRelationshipTypeLiesOnEdge);
  // The match names the edge as its entity; the point was built from coordinates and has none to
  // give.
  EXPECT_EQ(found[0].refDefPairs.count(RefDefPair(m_circle, nullptr)), 1u);
}

// Two holes of a row along y against three references: the top (along the axes) gives the
// record that carries the from axis, the side across the row the plane through both axes, the
// side along the row nothing.
TEST_F(GeometricFinderPairwise, CoplaxisOfAHoleRow) {
  // Both hole axes run along z, and the holes are apart in y only. The plane through both axes is
  // therefore spanned by y and z.
  const LX_TAG_t row = fx::BlockWithHoleGrid(1, 2);
  const int32_t holeA = fx::FaceOfClass(row, LX_CLASS_cyl, 0);
  const int32_t holeB = fx::FaceOfClass(row, LX_CLASS_cyl, 1);
  int32_t top = 0, sideY = 0, sideX = 0;
  // Parallel faces overwrite each other, so the last one seen is kept. Either would do, because
  // the kept tag is both handed over as a reference and compared with the result.
  for (LX_TAG_t face : fx::Faces(row)) {
    const GeometryData r = Of(face);
    if (r.geometryType != ZEM::GeometricFindGeometryTypePlane) continue;
    if (std::abs(r.direction.z) > 0.5) top = face;
    if (std::abs(r.direction.y) > 0.5) sideY = face;
    if (std::abs(r.direction.x) > 0.5) sideX = face;
  }
  ASSERT_TRUE(holeA && holeB && top && sideY && sideX);
  std::vector<Reference*> references;
  for (int32_t face : {top, sideY, sideX})
    references.push_back(Reference::Create(m_session, face, nullptr, nullptr, nullptr));
  GeometricFindOptions* options = m_session->GetGeometricFindOptions();
  // This must precede the construction of the finder, which already has its three candidate planes
  // right after it is built.
  options->SetCoplaxisReferences(references);
  GeometricFinder finder(m_session, true, false);
  ASSERT_EQ(finder.TestGetCoplaxisFinder().TestGetCandidatePlanes().size(), 3u);

  const GeometryData a = Of(holeA), b = Of(holeB);
  std::vector<FoundRelationshipAuxInfo> found;
  // A reference yields a plane through the first axis and along the reference's normal. For the
  // side facing y that plane also holds the second axis; for the side facing x it misses it. The
  // top's normal runs along the axes and so fixes no single plane, which is why its record carries
  // an axis instead.
  EXPECT_EQ(finder.FindBestMatchingRelationshipsBetween(
                a, b, Mask({ZEM::GeometricFindRelationshipTypeCoplaxis}), found),
            2);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].variant, -1);
  ASSERT_NE(found[0].geometry, nullptr);
  EXPECT_EQ(found[0].geometry->tag, holeA) << "the from axis";
  EXPECT_EQ(found[0].refDefPairs, (FoundRelationshipAuxInfo::RefDefPairSet{{top, nullptr}}));
  EXPECT_EQ(found[1].variant, 0);
  EXPECT_EQ(found[1].refDefPairs, (FoundRelationshipAuxInfo::RefDefPairSet{{sideY, nullptr}}));
  ASSERT_NE(found[1].geometry, nullptr);
  const GeometryData& plane = *found[1].geometry;
  // Both axes are tested, since a plane through the first hole alone would satisfy only one of the
  // two checks.
  EXPECT_TRUE(IsLineInPlane(a.point, a.direction, plane.point, plane.direction));
  EXPECT_TRUE(IsLineInPlane(b.point, b.direction, plane.point, plane.direction));
  EXPECT_GE(Vec::Dot(plane.point, plane.direction), 0.0) << "canonical: turned to its point";
  // The from axis's planes are made once: two across the sides, none along the top.
  EXPECT_EQ(finder.TestGetCoplaxisFinder().TestGetCoplaxisPlanes().size(), 2u);

  // The hook builds the records from the pairs and sets the coplaxis finder up afresh.
  std::vector<std::pair<K, FoundRelationshipAuxInfo>> hooked;
  // Three records come back: one for the same direction and the two coplaxis ones. The same
  // direction comes first although it was asked last, so the order does not follow the request.
  EXPECT_EQ(finder.TestFindBestMatchingRelationshipsBetween(
                RefDefPair(holeA, nullptr), RefDefPair(holeB, nullptr),
                {ZEM::GeometricFindRelationshipTypeCoplaxis,
                 ZEM::GeometricFindRelationshipTypeSameDirection},
                hooked),
            3);
  ASSERT_EQ(hooked.size(), 3u);
  EXPECT_EQ(hooked[0].first, ZEM::GeometricFindRelationshipTypeSameDirection);
  EXPECT_EQ(hooked[2].second.variant, 0);

  // One line gives no plane; crossing axes over a reference give none either.
  GeometryData plane2;
  const GeometricFinder::CoplaxisFinder& coplaxis = finder.TestGetCoplaxisFinder();
  // The same axis is passed twice here, so there is no second line to fix a plane with.
  EXPECT_FALSE(coplaxis.CheckCoplaxis(a, a, Of(top), &plane2));
  EXPECT_TRUE(coplaxis.CheckCoplaxis(a, b, Of(top), &plane2)) << "parallel axes along the normal";
  // These two directions, x and y, are not parallel to each other, and neither runs along the
  // top's normal as the hole axes do.
  const GeometryData crossing = GeometryData::CreateLine(a.point, Dir(1, 0, 0));
  EXPECT_FALSE(coplaxis.CheckCoplaxis(GeometryData::CreateLine(Vec(0, 0, 3), Dir(0, 1, 0)),
                                      crossing, Of(top), &plane2));
  // The options belong to the session and outlast the local finder, so the references are taken
  // out again before the test ends.
  std::vector<Reference*> none;
  options->SetCoplaxisReferences(none);
}

}  // namespace
}  // namespace modeltest
