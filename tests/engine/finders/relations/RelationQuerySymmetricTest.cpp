// The symmetric query on a block 20 x 20 x 30 with four holes of radius 2 at (5, 5), (15, 5),
// (5, 15) and (15, 15): mirrors in the plane x = 10 (world boxes) and in the plane x = y (boxes
// in the mirror's frame), faces, edges and loops, and two b-curves mirrored in x = 0.
#include <gtest/gtest.h>

#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relations/RelationQuery.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "fixtures/Fixtures.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Every test starts with a new session, block, set of three mirror planes and query. Faces and
// edges are looked up by their geometry (a hole by its axis, a side by its normal, an edge by its
// two faces), so the tests do not depend on the order in which the block lists them. A lookup that
// finds nothing returns 0 without failing, and the 0 then travels on into the records built from
// it.
class RelationQuerySymmetric : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_block = fx::BlockWithHoleGrid(2, 2, 10, 2, 30);
    ASSERT_NE(m_block, 0);
    m_planeX10 = Plane(fx::Vec(10, 0, 0), fx::Vec(1, 0, 0), fx::Vec(0, 1, 0));
    // With s = sqrt(0.5) both vectors below have length 1, and their dot product s * s - s * s is
    // 0, so the normal and the reference direction are perpendicular units. The mirror swaps x and
    // y: the hole at (15, 5) lands on the one at (5, 15).
    const double s = std::sqrt(0.5);
    m_planeXY = Plane(fx::Vec(0, 0, 0), fx::Vec(s, -s, 0), fx::Vec(s, s, 0));
    m_planeX0 = Plane(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(0, 1, 0));
    m_query = std::make_unique<RelationQuery>(m_session);
  }
  void TearDown() override {
    // The query was built on the session and has worked with these entities, so it goes before the
    // entities are deleted and before the base class ends the session.
    m_query.reset();
    for (int32_t tag : {m_block, m_planeX10, m_planeXY, m_planeX0}) m_lx.EntityDelete(tag);
    for (int32_t tag : m_extra) m_lx.EntityDelete(tag);
    SessionTest::TearDown();
  }

  // The caller owns the new plane: the three members are deleted in TearDown, and a plane made
  // inside a test must be put into m_extra. A failed creation is reported but does not stop the
  // test.
  int32_t Plane(LX_VECTOR_t at, LX_VECTOR_t normal, LX_VECTOR_t reference) {
    LX_PLANE_sf_t sf{fx::Axes(at, normal, reference)};
    int32_t plane = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &plane), 0);
    return plane;
  }
  // The hole whose axis passes through (x, y).
  int32_t Hole(double x, double y) {
    // The point on a cylinder's axis may lie at any height, so only x and y are compared. That is
    // enough because the holes run along z, where x and y stay the same over the whole axis.
    for (int32_t face : fx::Faces(m_block)) {
      Vec p;
      Dir d;
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &p, &d, nullptr, nullptr, nullptr, nullptr,
                               nullptr) == 4002 &&
          std::hypot(p.x - x, p.y - y) < 1e-6)
        return face;
    }
    return 0;
  }
  // The planar face whose outward normal is n.
  int32_t Side(const Dir& n) {
    // The type is checked first because a hole's record has a direction too, and only a plane's
    // can be taken as the side's normal. The comparison uses the oriented direction, so opposite
    // sides such as (-1, 0, 0) and (1, 0, 0) are told apart.
    for (int32_t face : fx::Faces(m_block)) {
      GeometryData g(RefDefPair(face, nullptr));
      if (g.dimSysType == DimSysGTypePlane && Vec::IsEqual(g.orientedDirection, n)) return face;
    }
    return 0;
  }
  // The edge between two faces; the first when there are several.
  int32_t Between(int32_t a, int32_t b) {
    std::vector<int32_t> edges;
    m_lx.FaceFindEdgesCommon(a, b, edges);
    return edges.empty() ? 0 : edges.front();
  }
  // The circular edge of a hole on the top face.
  int32_t TopCircle(int32_t hole) { return Between(hole, Side(Dir(0, 0, 1))); }

  GeometricFinder& Finder() { return *m_session->GetRelationshipFinder().GetGeometricFinder(); }

  LXUtils m_lx;
  int32_t m_block = 0, m_planeX10 = 0, m_planeXY = 0, m_planeX0 = 0;
  // Tags of entities that a single test makes for itself; TearDown deletes them after the block
  // and the planes.
  std::vector<int32_t> m_extra;
  std::unique_ptr<RelationQuery> m_query;
};

// The return value tells whether the query could judge the records at all; where it is false, both
// answers are expected false too. The geometric answer concerns the unbounded surfaces or curves,
// while the satisfied one also asks that the bounded faces or edges match. The holes at (5, 5) and
// (15, 15) fail on geometry already, since x = 10 sends (5, 5) to (15, 5).
TEST_F(RelationQuerySymmetric, RecordsMirroredInAPlane) {
  const Dir up(0, 0, 1), left(-1, 0, 0), right(1, 0, 0), front(0, -1, 0), back(0, 1, 0);
  const int32_t top = Side(up);
  // A copy of the right face that claims the other sense: its normal no longer mirrors.
  GeometryData reversed(RefDefPair(Side(right), nullptr));
  // Sense and direction are flipped together so that the record stays consistent. The left face's
  // normal (-1, 0, 0) mirrors to (1, 0, 0), but this record now says (-1, 0, 0): the planes still
  // mirror and the faces do not, unless the quick form leaves that check out.
  reversed.faceSense = -reversed.faceSense;
  reversed.orientedDirection = -reversed.orientedDirection;
  // An axis taken from a hole cannot serve as a mirror, so the query has to refuse it even though
  // the two side faces given with it would mirror in x = 10.
  GeometryData axisMirror(RefDefPair(Hole(5, 5), nullptr));
  ASSERT_TRUE(axisMirror.SetSubType(GeometrySubtypeAxis));
  // The circle lies in the plane of the top face. Mirroring in that plane leaves the face's plane
  // where it is but turns its normal from (0, 0, 1) to (0, 0, -1), hence a true geometric answer
  // beside a false satisfied one.
  GeometryData circlePlane(RefDefPair(TopCircle(Hole(5, 5)), nullptr));
  ASSERT_TRUE(circlePlane.SetSubType(GeometrySubtypePlane));

  struct Case {
    const char* what;
    GeometryData first, second, mirror;
    bool quick, result, satisfied, geometric;
  } cases[] = {
      {"holes across x = 10 (world boxes)", GeometryData({Hole(5, 5), nullptr}),
       GeometryData({Hole(15, 5), nullptr}), GeometryData({m_planeX10, nullptr}), false, true,
       true, true},
      {"holes across x = y (frame boxes)", GeometryData({Hole(15, 5), nullptr}),
       GeometryData({Hole(5, 15), nullptr}), GeometryData({m_planeXY, nullptr}), false, true,
       true, true},
      {"holes that do not mirror", GeometryData({Hole(5, 5), nullptr}),
       GeometryData({Hole(15, 15), nullptr}), GeometryData({m_planeX10, nullptr}), false, true,
       false, false},
      {"side faces across x = 10", GeometryData({Side(left), nullptr}),
       GeometryData({Side(right), nullptr}), GeometryData({m_planeX10, nullptr}), false, true,
       true, true},
      {"a reversed face fails the alignment", GeometryData({Side(left), nullptr}), reversed,
       GeometryData({m_planeX10, nullptr}), false, true, false, true},
      {"quick skips the topology", GeometryData({Side(left), nullptr}), reversed,
       GeometryData({m_planeX10, nullptr}), true, true, true, true},
      {"the top face mirrors its own loop in x = 10", GeometryData({top, nullptr}),
       GeometryData({top, nullptr}), GeometryData({m_planeX10, nullptr}), false, true, true,
       true},
      {"and in x = y, starting elsewhere", GeometryData({top, nullptr}),
       GeometryData({top, nullptr}), GeometryData({m_planeXY, nullptr}), false, true, true, true},
      {"the front face mirrors into the left one in x = y", GeometryData({Side(front), nullptr}),
       GeometryData({Side(left), nullptr}), GeometryData({m_planeXY, nullptr}), false, true,
       true, true},
      {"the front face is no mirror of the back one in x = y",
       GeometryData({Side(front), nullptr}), GeometryData({Side(back), nullptr}),
       GeometryData({m_planeXY, nullptr}), false, true, false, false},
      {"closed circles pass on their geometry", GeometryData({TopCircle(Hole(5, 5)), nullptr}),
       GeometryData({TopCircle(Hole(15, 5)), nullptr}), GeometryData({m_planeX10, nullptr}),
       false, true, true, true},
      {"an edge onto itself, ends crossed", GeometryData({Between(top, Side(front)), nullptr}),
       GeometryData({Between(top, Side(front)), nullptr}), GeometryData({m_planeX10, nullptr}),
       false, true, true, true},
      {"two edges, ends in the same order", GeometryData({Between(top, Side(left)), nullptr}),
       GeometryData({Between(top, Side(right)), nullptr}), GeometryData({m_planeX10, nullptr}),
       false, true, true, true},
      {"a cylinder and a plane", GeometryData({Hole(5, 5), nullptr}),
       GeometryData({Side(left), nullptr}), GeometryData({m_planeX10, nullptr}), false, false,
       false, false},
      {"a mirror that is an axis", GeometryData({Side(left), nullptr}),
       GeometryData({Side(right), nullptr}), axisMirror, false, false, false, false},
      {"a circle's plane is a mirror: the top face flips", GeometryData({top, nullptr}),
       GeometryData({top, nullptr}), circlePlane, false, true, false, true},
      {"an empty record", GeometryData(), GeometryData({Side(right), nullptr}),
       GeometryData({m_planeX10, nullptr}), false, false, false, false},
  };
  for (Case& c : cases) {
    // Both outputs start as the opposite of what is expected, so a query that returns without
    // writing them fails the checks, on the refusing paths as well.
    bool satisfied = !c.satisfied, geometric = !c.geometric;
    EXPECT_EQ(m_query->DoSymmetricIsSatisfiedQuery(c.first, c.second, c.mirror, Finder(), c.quick,
                                                   satisfied, &geometric),
              c.result)
        << c.what;
    EXPECT_EQ(satisfied, c.satisfied) << c.what;
    EXPECT_EQ(geometric, c.geometric) << c.what;
  }
}

// The pair form fills its own records; asking again reuses the solver entities it made.
TEST_F(RelationQuerySymmetric, PairsAndRepeatsMakeNoNewSolverEntities) {
  const RefDefPair a(Hole(5, 5), nullptr), b(Hole(15, 5), nullptr), m(m_planeX10, nullptr);
  bool satisfied = false, geometric = false;
  ASSERT_TRUE(m_query->DoSymmetricIsSatisfiedQuery(a, b, m, Finder(), satisfied, &geometric));
  EXPECT_TRUE(satisfied);
  // The count is taken after the first question and compared again after two more. Those use other
  // holes of the same kind with the same mirror, so the nodes already made can take over their
  // geometry.
  const int made = m_query->TestGetNodeCount();
  EXPECT_EQ(made, 4) << "two cylinder nodes, the mirror and one bond";
  const RefDefPair c(Hole(5, 15), nullptr), d(Hole(15, 15), nullptr);
  // The geometric answer is optional, and a null pointer for it must not change the outcome.
  ASSERT_TRUE(m_query->DoSymmetricIsSatisfiedQuery(c, d, m, Finder(), satisfied, nullptr));
  EXPECT_TRUE(satisfied);
  // The image of (5, 5) in x = 10 is (15, 5), not (15, 15), so the answer turns false while the
  // same solver entities are used. This also shows that nothing is left over from the satisfied
  // query before it.
  ASSERT_TRUE(m_query->DoSymmetricIsSatisfiedQuery(a, d, m, Finder(), satisfied, &geometric));
  EXPECT_FALSE(satisfied);
  EXPECT_FALSE(geometric);
  EXPECT_EQ(m_query->TestGetNodeCount(), made);
  // Tag 0 names no entity. The query refuses the pair and still sets the answer to false.
  EXPECT_FALSE(m_query->DoSymmetricIsSatisfiedQuery({0, nullptr}, b, m, Finder(), satisfied,
                                                    &geometric));
  EXPECT_FALSE(satisfied);
}

// Two b-curves mirrored in x = 0 match point by point; knots 1e-10 apart do not.
// A hole seen through an instance moved by (-20, 0, 0) mirrors the body's own hole at (15, 5)
// in x = 0, boxes taken in the mirror's frame through the instance's transform; moved on along
// the axis, the boxes part though the geometry still mirrors, as the query sees at once.
TEST_F(RelationQuerySymmetric, InstancesAreSeenWhereTheyAreNow) {
  // The translation stands in the last column. It puts the hole at (5, 5) at x = 5 - 20 = -15, the
  // mirror image of x = 15 in the plane x = 0.
  double matrix[4][4] = {{1, 0, 0, -20}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  Instance* instance = Instance::Create(m_session, ZEMBody(m_block), matrix);
  ASSERT_NE(instance, nullptr);
  const RefDefPair own(Hole(15, 5), nullptr), seen(Hole(5, 5), instance), m(m_planeX0, nullptr);
  bool satisfied = false, geometric = false;
  ASSERT_TRUE(m_query->DoSymmetricIsSatisfiedQuery(own, seen, m, Finder(), satisfied, &geometric));
  EXPECT_TRUE(geometric);
  EXPECT_TRUE(satisfied);
  Xform along = instance->GetXform();
  // The hole's box is 4 x 4 x 30 with a diagonal of about 30.5, so a tenth of it allows about 3 of
  // play and a shift of 10 is well outside. The pair named seen is not rebuilt, which means the
  // query must read the transform afresh on each call.
  along.t[2] = 10;
  instance->SetXform(along);
  ASSERT_TRUE(m_query->DoSymmetricIsSatisfiedQuery(own, seen, m, Finder(), satisfied, &geometric));
  EXPECT_TRUE(geometric) << "the infinite cylinders still mirror";
  EXPECT_FALSE(satisfied) << "the faces no longer do";
}

// A cone and a torus about the z axis are their own mirror images in a plane through the axis.
TEST_F(RelationQuerySymmetric, ConesAndToriMirrorThemselvesAcrossTheirAxis) {
  const int32_t cone = fx::Cone(2, 2), torus = fx::Torus(10, 2);
  ASSERT_NE(cone * torus, 0);
  m_extra.push_back(cone);
  m_extra.push_back(torus);
  // This plane is x = 1, parallel to m_planeX0 but beside the axis. It sends the z axis to x = 2,
  // so neither the cone nor the torus can map onto itself.
  const int32_t tilted = Plane(fx::Vec(1, 0, 0), fx::Vec(1, 0, 0), fx::Vec(0, 1, 0));
  m_extra.push_back(tilted);
  for (int32_t face : {fx::FaceOfClass(cone, 4003), fx::FaceOfClass(torus, 4005)}) {
    GeometryData first({face, nullptr}), second({face, nullptr});
    GeometryData across({m_planeX0, nullptr}), aside({tilted, nullptr});
    bool satisfied = false, geometric = false;
    EXPECT_TRUE(m_query->DoSymmetricIsSatisfiedQuery(first, second, across, Finder(), false,
                                                     satisfied, &geometric));
    EXPECT_TRUE(satisfied) << face;
    EXPECT_TRUE(m_query->DoSymmetricIsSatisfiedQuery(first, second, aside, Finder(), false,
                                                     satisfied, &geometric));
    EXPECT_FALSE(geometric) << "a plane beside the axis: " << face;
  }
}

TEST_F(RelationQuerySymmetric, BcurvesCompareKnotsAndMirroredControlPoints) {
  // The sign flips x and leaves the rest, so curve(-1, 1) has exactly the mirrored control points
  // (-1, 0, 0), (-2, 1, 0) and (-4, 1, 0). All the points of one curve lie on one side of x = 0,
  // so a curve cannot pass as its own image.
  const auto curve = [&](double sign, double lastKnot) {
    const int32_t tag = fx::QuadraticBcurve(fx::Vec(sign * 1, 0, 0), fx::Vec(sign * 2, 1, 0),
                                            fx::Vec(sign * 4, 1, 0), lastKnot);
    EXPECT_NE(tag, 0);
    m_extra.push_back(tag);
    return tag;
  };
  const int32_t original = curve(1, 1), image = curve(-1, 1), shifted = curve(-1, 1 + 1e-10),
                unmirrored = curve(1, 1);
  struct Case {
    const char* what;
    int32_t second;
    bool satisfied;
  } cases[] = {
      {"the mirror image", image, true},
      {"knots 1e-10 apart", shifted, false},
      {"the curve itself", unmirrored, false},
  };
  for (const Case& c : cases) {
    GeometryData first({original, nullptr}), second({c.second, nullptr}),
        mirror({m_planeX0, nullptr});
    // This makes sure the records reach the comparison of splines; with another type the verdicts
    // below would prove nothing about knots or control points.
    ASSERT_EQ(first.dimSysType, DimSysGTypeSplineCurve);
    bool satisfied = !c.satisfied, geometric = !c.satisfied;
    EXPECT_TRUE(m_query->DoSymmetricIsSatisfiedQuery(first, second, mirror, Finder(), false,
                                                     satisfied, &geometric))
        << c.what;
    EXPECT_EQ(satisfied, c.satisfied) << c.what;
    EXPECT_EQ(geometric, c.satisfied) << c.what;
  }
}

TEST_F(RelationQuerySymmetric, BoxesAndVertexMatchesKeepTheirStrictBounds) {
  // The arrays hold the least corner and then the greatest. This box is only a segment of length
  // 10, so its diagonal is 10 and the tolerance is 1: a shift of 0.999 passes and a shift of
  // exactly 1 does not.
  const double box[6] = {0, 0, 0, 10, 0, 0};
  const double nearly[6] = {0.999, 0, 0, 10.999, 0, 0};
  const double off[6] = {1, 0, 0, 11, 0, 0};
  EXPECT_TRUE(m_query->TestBoxesCoincide(box, box));
  EXPECT_TRUE(m_query->TestBoxesCoincide(box, nearly)) << "within a tenth of the diagonal";
  EXPECT_FALSE(m_query->TestBoxesCoincide(box, off)) << "exactly the tolerance fails";

  const int32_t edge = Between(Side(Dir(0, 0, 1)), Side(Dir(0, -1, 0)));
  std::vector<int32_t> ends;
  ASSERT_EQ(m_lx.EdgeAskVertices(edge, ends), 2);
  const Vec end0 = m_lx.VertexAskPosition(ends[0]);
  // The last two arguments are the first and last index to search, both included. The position is
  // that of ends[0], so the range 0 to 1 finds index 0 and the range 1 to 1 finds nothing, which
  // is reported as -1.
  EXPECT_EQ(m_query->TestMatchVertex(ends, nullptr, end0, 0, 0, 1), 0);
  EXPECT_EQ(m_query->TestMatchVertex(ends, nullptr, end0, 0, 1, 1), -1);
  EXPECT_EQ(m_query->TestMatchVertex(ends, nullptr, end0, 0, 1, 0), -1) << "first > last";
  EXPECT_EQ(m_query->TestMatchVertex(ends, nullptr, end0, 0, 0, 2), -1) << "last past the list";
  Vec image;
  ASSERT_TRUE(m_query->TestMirrorVertex(ends[0], nullptr, GeometryData({m_planeX10, nullptr}),
                                        image));
  // In the plane x = 10 a point's x becomes 2 * 10 - x, while y and z stay.
  EXPECT_TRUE(Vec::IsEqual(image, Vec(20 - end0.x, end0.y, end0.z)));
  EXPECT_FALSE(m_query->TestMirrorVertex(edge, nullptr, GeometryData({m_planeX10, nullptr}),
                                         image))
      << "an edge has no point";
}

}  // namespace
}  // namespace modeltest
