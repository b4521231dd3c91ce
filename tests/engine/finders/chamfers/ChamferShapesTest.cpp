// Conical, vertex and profile-edge chamfers on real bodies: the countersunk plate, the block
// with three chamfers at a corner and the rectangle profile with a cut corner.
#include "ChamferTestSupport.h"
#include "model/base/Profile.h"

namespace modeltest {
namespace {

TEST_F(ChamferTest, CountersunkRimIsAConeChamferOnTheHoleAndThePlate) {
  const int32_t plate = Keep(fx::CountersunkPlate(3, 1));
  ASSERT_NE(plate, 0);
  const int32_t cone = fx::FaceOfClass(plate, LX_CLASS_cone);
  const int32_t hole = fx::FaceOfClass(plate, LX_CLASS_cyl);
  // Parallel faces are told apart by their distance along the direction, so the 10 picks the face
  // the hole opens into; the sign of the face normal plays no part in the match.
  const int32_t top = PlaneAlong(plate, Dir(0, 0, 1), 10);
  ASSERT_NE(cone, 0);
  ASSERT_NE(hole, 0);
  ASSERT_NE(top, 0);
  // The baseline has to be read before the recogniser's first call. It is compared twice, after
  // the single-face test and after the whole search, so that geometry left over from either one
  // shows up.
  const size_t geometries = GeometryCount();
  TestUtilChamferFinder util(m_session);
  util.SetOffsetChamferType(ZEM::ChamferTypeFaceOffset);
  int32_t count = 0, first = 0, second = 0;
  std::vector<double> params;
  ASSERT_TRUE(util.TestChamferRecognizeConeChamferFace(cone, count, first, second, &params));
  EXPECT_EQ(count, 2);
  // Comparing smaller with smaller and larger with larger accepts the hole and the plate in either
  // order.
  EXPECT_EQ(std::min(first, second), std::min(hole, top));
  EXPECT_EQ(std::max(first, second), std::max(hole, top));
  ASSERT_EQ(params.size(), 2u);
  EXPECT_NEAR(params[0], 1, 1e-7);
  EXPECT_NEAR(params[1], 1, 1e-7);
  EXPECT_EQ(GeometryCount(), geometries);
  // Two circles and a seam: no corner cone.
  EXPECT_FALSE(util.TestIsCornerConeChamfer(cone, params));

  ChamferFinder finder(m_session);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // A fatal assertion, because the code below indexes the first entry of the result.
  ASSERT_EQ(finder.IdentifyChamfers(*m_session, fx::Faces(plate), ZEM::ChamferTypeEdgeOffset,
                                    ZEM::ChamferIdentifyTypeWithinEntities, {}, false, result),
            1);
  EXPECT_EQ(finder.GetIdentifiedChamfers()[0][0]->GetChamferEntity(), cone);
  EXPECT_EQ(GeometryCount(), geometries);
}

TEST_F(ChamferTest, CornerConeConditionsByTheUndersSurfaces) {
  // The faces come from three separate bodies that share no edges, so the answers can rest only on
  // the kinds of surface and their directions.
  const int32_t cylinder = Keep(fx::SolidCylinder(2, 5));
  const int32_t wall = fx::FaceOfClass(cylinder, LX_CLASS_cyl);
  const int32_t cap = PlaneAlong(cylinder, Dir(0, 0, 1), 5);
  const int32_t block = Keep(fx::Block(10, 20, 30));
  const int32_t side = PlaneAlong(block, Dir(1, 0, 0), 0);
  const int32_t sphere = Keep(fx::Sphere(3));
  const int32_t ball = fx::Faces(sphere)[0];
  struct Case {
    const char* what;
    int32_t a, b;
    bool ok;
  };
  // The first two rows swap the same pair, so the order of the arguments must not matter. The
  // cap's normal runs along the cylinder's axis and passes; the block side's normal is x, square
  // to that axis, and fails.
  for (const Case& c : {Case{"plane across the axis", cap, wall, true},
                        Case{"cylinder, plane", wall, cap, true},
                        Case{"plane along the axis", side, wall, false},
                        Case{"plane and sphere", side, ball, true},
                        Case{"two planes", side, cap, false},
                        Case{"two cylinders", wall, wall, false}})
    EXPECT_EQ(TestUtilChamferFinder::TestCheckConeChamferConditions(c.a, c.b), c.ok) << c.what;
  // This single condition accepts the very pair that the combined check refuses in the last row,
  // so passing it is not enough for a corner cone.
  EXPECT_TRUE(TestUtilChamferFinder::TestCheckConeChamferCondition_C3(wall, wall));
}

TEST_F(ChamferTest, CornerOfThreeEqualChamfersIsAVertexChamfer) {
  const int32_t block = Keep(fx::CornerChamferedBlock(1));
  ASSERT_NE(block, 0);
  // Faces are sorted by how many components of the normal are non-zero: an untouched side has one,
  // a chamfer along an edge two, and the face cutting the corner three.
  const std::vector<int32_t> corner = CantedPlanes(block, 3);
  ASSERT_EQ(corner.size(), 1u) << fx::Describe(block);
  std::vector<int32_t> chamfers = CantedPlanes(block, 2);
  ASSERT_EQ(chamfers.size(), 3u);
  TestUtilChamferFinder util(m_session);
  ChamferDataUnit unit;
  ASSERT_TRUE(util.TestIsVertexChamfer(corner[0], unit));
  EXPECT_EQ(unit.GetChamferType(), ZEM::ChamferTypeVertex);
  std::vector<int32_t> unders;
  unit.GetFlatUnders(unders);
  std::sort(unders.begin(), unders.end());
  EXPECT_EQ(unders, chamfers);
  EXPECT_EQ(unit.GetUnders().size(), 3u) << "one face per under";
  EXPECT_TRUE(unit.GetParams().empty());
  EXPECT_TRUE(unit.GetOrientations().empty());
  // The unit filled above is reused as output here, so its checks have to come before this loop.
  for (int32_t chamfer : chamfers)
    EXPECT_FALSE(util.TestIsVertexChamfer(chamfer, unit)) << "an ordinary chamfer";

  // All faces: the three chamfers and the vertex chamfer; a vertex chamfer re-checks.
  ChamferFinder finder(m_session);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(finder.IdentifyChamfers(*m_session, fx::Faces(block), ZEM::ChamferTypeEdgeOffset,
                                    ZEM::ChamferIdentifyTypeWithinEntities, {}, false, result),
            4);
  // Built by hand with an entity, a type and unders only. It needs no offsets, matching the empty
  // parameters of the recognised unit above.
  ChamferDataUnit stored;
  stored.SetChamferEntity(corner[0]);
  stored.SetChamferType(ZEM::ChamferTypeVertex);
  stored.SetUnders(chamfers);
  EXPECT_TRUE(finder.ChamferIsValid(m_session->GetInterfaceVersion(), stored));
  stored.SetUnders(std::vector<int32_t>{chamfers[0], chamfers[1]});
  EXPECT_FALSE(finder.ChamferIsValid(m_session->GetInterfaceVersion(), stored)) << "two unders";

  // Dependent on one of the block's faces under a chamfer: that chamfer, and the vertex
  // chamfer through the chamfers it rests on.
  const int32_t top = PlaneAlong(block, Dir(0, 0, 1), 30);
  // Two of the three chamfered edges at the corner bound the top and the third is upright, so two
  // edge chamfers and the vertex chamfer make 3.
  EXPECT_EQ(finder.IdentifyChamfers(*m_session, {top}, ZEM::ChamferTypeEdgeOffset,
                                    ZEM::ChamferIdentifyTypeDependants, {}, false, result),
            3);
}

TEST_F(ChamferTest, CornerWithOneChamferOfAnotherSizeIsNoVertexChamfer) {
  const int32_t block = Keep(fx::CornerChamferedBlock(1, 2));
  ASSERT_NE(block, 0);
  TestUtilChamferFinder util(m_session);
  // A face off all three axes is the only shape that could pass for a vertex chamfer here. Each
  // one gets a fresh unit, so no earlier result carries over.
  for (int32_t face : CantedPlanes(block, 3)) {
    ChamferDataUnit unit;
    EXPECT_FALSE(util.TestIsVertexChamfer(face, unit));
  }
}

class ProfileChamferTest : public ChamferTest {
 protected:
  // The base set-up comes first because building the wire and querying its edges need the running
  // session. A fatal failure in here keeps the test body from running.
  void SetUp() override {
    ChamferTest::SetUp();
    m_wire = Keep(fx::ChamferedRectangleProfile(3, 2));
    ASSERT_NE(m_wire, 0);
    for (int32_t edge : fx::Edges(m_wire)) {
      std::vector<Vec> ends;
      m_lx.EdgeAskVertexPositions(edge, ends);
      ASSERT_EQ(ends.size(), 2u);
      // Each flag asks whether either end touches that axis. The cut runs from (3, 0) to (0, 2)
      // and sets both; the shortened left side sets only x0 and the bottom only y0, since the
      // corner at the origin is gone.
      const bool x0 = std::fabs(ends[0].x) < 1e-9 || std::fabs(ends[1].x) < 1e-9;
      const bool y0 = std::fabs(ends[0].y) < 1e-9 || std::fabs(ends[1].y) < 1e-9;
      if (x0 && y0) m_chamfer = edge;
      // Both ends must be at x = 10, because the bottom and the top each have just one end there.
      if (std::fabs(ends[0].x - 10) < 1e-9 && std::fabs(ends[1].x - 10) < 1e-9) m_right = edge;
    }
    ASSERT_NE(m_chamfer, 0);
    ASSERT_NE(m_right, 0);
  }
  int32_t m_wire = 0, m_chamfer = 0, m_right = 0;
};

TEST_F(ProfileChamferTest, CutCornerIsAChamferEdgeWithOffsetsByType) {
  struct Case {
    ZEM::ChamferType type;
    double first, second;
  };
  // The edge offsets are the lengths cut from each neighbour, 3 from the side along x and 2 from
  // the side along y. At this right angle the face offsets are the same two numbers exchanged.
  for (const Case& c : {Case{ZEM::ChamferTypeFaceOffset, 2, 3}, Case{ZEM::ChamferTypeEdgeOffset, 3, 2}}) {
    TestUtilChamferFinder util(m_session);
    util.SetOffsetChamferType(c.type);
    std::vector<int32_t> unders;
    // Starts as a type that neither case expects, so the comparison below shows that the call
    // wrote it.
    ZEM::ChamferType type = ZEM::ChamferTypeVertex;
    std::vector<double> params;
    ASSERT_TRUE(util.TestEntityIsChamfer(m_chamfer, ChamferDataUnit::ChamferEntityTypeEdge, unders,
                                         type, params));
    EXPECT_EQ(util.TestGetEdgeIsChamferFailCondition(), 0);
    EXPECT_EQ(type, c.type);
    ASSERT_EQ(params.size(), 2u);
    EXPECT_NEAR(params[0], c.first, 1e-9) << c.type;
    EXPECT_NEAR(params[1], c.second, 1e-9) << c.type;
    // The longer neighbour (7 along x against 6 along y) first.
    ASSERT_EQ(unders.size(), 2u);
    // The cut shortens the sides to 10 - 3 = 7 and 8 - 2 = 6. The order matters, because the two
    // offsets are listed in the order of the unders.
    double a = 0, b = 0;
    m_lx.EdgeAskLineLength(unders[0], a);
    m_lx.EdgeAskLineLength(unders[1], b);
    EXPECT_NEAR(a, 7, 1e-9);
    EXPECT_NEAR(b, 6, 1e-9);
  }
}

TEST_F(ProfileChamferTest, EachFailingStageIsNamed) {
  // Both edges of this two-segment wire have a free end, so it makes no difference which one is
  // listed first.
  const int32_t open = Keep([] {
    const LX_VECTOR_t points[3] = {fx::Vec(0, 0, 0), fx::Vec(4, 0, 0), fx::Vec(4, 4, 0)};
    LX_TAG_t body = 0;
    return LXT_wire_polyline(3, points, 0, &body) == 0 ? body : 0;
  }());
  const int32_t block = Keep(fx::Block(10, 20, 30));
  const int32_t cylinder = Keep(fx::SolidCylinder(2, 5));
  int32_t circle = 0;
  for (int32_t edge : fx::Edges(cylinder))
    if (m_lx.EntityAskGeometryClass(edge) == LX_CLASS_circle) circle = edge;
  ASSERT_NE(circle, 0);
  struct Case {
    const char* what;
    int32_t edge;
    int32_t stage;
  };
  // At a free end no other edge follows and at a block corner two do, where a closed profile has
  // exactly one; both stop at stage 3. The right side gets further, to 6, as its neighbours both
  // run along x and never meet.
  for (const Case& c : {Case{"a circle", circle, 1}, Case{"an open end", fx::Edges(open)[0], 3},
                        Case{"a solid's edge", fx::Edges(block)[0], 3},
                        Case{"between parallel sides", m_right, 6}}) {
    // A new object for each case, so the stage read below cannot be left from the case before.
    TestUtilChamferFinder util(m_session);
    std::vector<int32_t> unders;
    ZEM::ChamferType type;
    std::vector<double> params;
    EXPECT_FALSE(util.TestEntityIsChamfer(c.edge, ChamferDataUnit::ChamferEntityTypeEdge, unders,
                                          type, params))
        << c.what;
    EXPECT_EQ(util.TestGetEdgeIsChamferFailCondition(), c.stage) << c.what;
  }
}

TEST_F(ProfileChamferTest, EdgeSeedsAreSearchedInAProfileOnly) {
  ChamferFinder finder(m_session);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Without a profile the edges yield nothing, yet the result stays a success: finding no chamfer
  // is not an error.
  EXPECT_EQ(finder.IdentifyChamfers(*m_session, fx::Edges(m_wire), ZEM::ChamferTypeEdgeOffset,
                                    ZEM::ChamferIdentifyTypeWithinEntities, {}, false, result),
            0);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  m_session->BodySeen(ZEMBody(m_wire));
  // The profile is not handed to the finder. The second search repeats the first call exactly, so
  // its different count comes from what the session has learned in between.
  Profile* profile = Profile::Create(m_session, {ZEMBody(m_wire)}, Vec(0, 0, 0), Dir::ZAxis(),
                                     Dir::XAxis(), &result);
  ASSERT_NE(profile, nullptr);
  // The cut and the two sides it meets each stand between two straight edges that meet beyond
  // them; the right side and the top, between parallel sides, do not.
  EXPECT_EQ(finder.IdentifyChamfers(*m_session, fx::Edges(m_wire), ZEM::ChamferTypeEdgeOffset,
                                    ZEM::ChamferIdentifyTypeWithinEntities, {}, false, result),
            3);
  // The order of the three entries is not assumed, so the cut is looked for among all of them.
  bool cut = false;
  for (const auto& entry : finder.GetIdentifiedChamfers()) {
    EXPECT_EQ(entry[0]->GetChamferEntityType(), ChamferDataUnit::ChamferEntityTypeEdge);
    EXPECT_NE(entry[0]->GetChamferEntity(), m_right);
    cut = cut || entry[0]->GetChamferEntity() == m_chamfer;
  }
  EXPECT_TRUE(cut);
}

}  // namespace
}  // namespace modeltest
