// Offset entity groups on faces of real bodies: the sign of a pair by the faces' senses, the
// nearest partner on the next level and mutual partners, exclusions, the run of connected pairs
// of one value with the effective overlaps, pairs between two found relationships, and the
// queries on pairs that are stored once in either order.
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <set>

#include "KeptBodiesTest.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "finders/relationships/GeometryData.h"
#include "finders/support/NormalisedFaceBoundary.h"
#include "finders/support/OffsetEntityGroup.h"
#include "model/base/Profile.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

using Pairs = std::vector<OffsetEntityPair>;

// The face of the body whose own plane or cylinder passes the test.
int32_t FaceOf(LX_TAG_t body, const std::function<bool(const GeometryData&)>& is) {
  for (int32_t face : fx::Faces(body))
    if (is(GeometryData(RefDefPair(face, nullptr)))) return face;
  return 0;
}

// A planar face of the body at the height, facing up (+1) or down (-1).
int32_t Horizontal(LX_TAG_t body, double z, int facing) {
  LXUtils lx;
  for (int32_t face : fx::Faces(body)) {
    Dir normal;
    Vec origin;
    const GeometryData g(RefDefPair(face, nullptr));
    if (g.GetEffectiveGeomType() != ZEM::GeometricFindGeometryTypePlane) continue;
    lx.FaceAskPlaneNormal(face, normal, &origin);
    if (std::fabs(origin.z - z) < 1e-9 && normal.z * facing > 0.99) return face;
  }
  return 0;
}

std::vector<RefDefPair> Members(std::initializer_list<int32_t> tags) {
  std::vector<RefDefPair> out;
  for (int32_t tag : tags) out.emplace_back(tag, nullptr);
  return out;
}

class OffsetEntityGroupTest : public KeptBodiesTest {
 protected:
  LX_TAG_t BlockAt(double dx, double dy, double dz, double x, double y, double z) {
    return Keep(fx::Block(dx, dy, dz, fx::Vec(x, y, z)));
  }
};

TEST_F(OffsetEntityGroupTest, FacesPairByTheirSensesAcrossTheMaterial) {
  const LX_TAG_t plate = BlockAt(40, 30, 3, 0, 0, 0);
  const LX_TAG_t slotted = Keep(fx::BlockWithSlotRow(1));
  const LX_TAG_t low = BlockAt(10, 10, 5, 100, 0, 0);
  const LX_TAG_t high = BlockAt(10, 10, 5, 100, 0, 10);
  const auto wallAt = [&](double y) {
    return FaceOf(slotted, [y](const GeometryData& g) {
      return g.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypePlane &&
             std::fabs(std::fabs(g.direction.y) - 1) < 1e-9 && std::fabs(g.point.y - y) < 1e-9;
    });
  };
  struct Row {
    const char* name;
    int32_t a, b;
    int pairs;
    double value;
  };
  const Row rows[] = {
      {"normals pointing away: material between", Horizontal(plate, 3, 1), Horizontal(plate, 0, -1),
       1, 3.0},
      {"the same two the other way round", Horizontal(plate, 0, -1), Horizontal(plate, 3, 1), 1, 3.0},
      {"normals pointing towards each other", wallAt(15), wallAt(25), 1, -10.0},
      {"normals pointing the same way", Horizontal(low, 5, 1), Horizontal(high, 15, 1), 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(row.a && row.b);
    OffsetEntityGroup group(m_session, Members({row.a, row.b}));
    ASSERT_EQ(group.GetOffsetPairCount(), row.pairs);
    if (row.pairs == 0) continue;
    OffsetEntityPair ab(0, 0, 0, 0), ba(0, 0, 0, 0);
    ASSERT_TRUE(group.IsFoundOffsetEntityPair(row.a, row.b, &ab));
    ASSERT_TRUE(group.IsFoundOffsetEntityPair(row.b, row.a, &ba));
    EXPECT_EQ(ab.GetFirstEntity(), std::min(row.a, row.b)) << "stored for the smaller tag";
    EXPECT_EQ(ba.GetFirstEntity(), ab.GetFirstEntity());
    EXPECT_DOUBLE_EQ(ab.GetOffsetValue(), row.value);
    EXPECT_GT(ab.GetOverlap(), 0.0);
    EXPECT_EQ(group.FindSideOfOffsetPartner(row.a, row.b), 1) << "faces answer +1";
  }
}


TEST_F(OffsetEntityGroupTest, EachFaceKeepsItsNearestMutualPartner) {
  // Coaxial on x = y = 20: a hole of radius 10, a cylinder of 12 and a hole of 15.
  const LX_TAG_t inner = Keep(fx::BlockWithHole(40, 40, 30, 10));
  const LX_TAG_t outer = Keep(fx::BlockWithHole(40, 40, 30, 15));
  LX_AXIS2_sf_t axes = fx::Axes(fx::Vec(20, 20, 0));
  LX_TAG_t solid = 0;
  ASSERT_EQ(LX_BODY_create_solid_cyl(12, 30, &axes, &solid), 0);
  Keep(solid);
  const auto cylinder = [](const GeometryData& g) {
    return g.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypeCylinder;
  };
  const int32_t r10 = FaceOf(inner, cylinder), r12 = FaceOf(solid, cylinder),
                r15 = FaceOf(outer, cylinder);
  ASSERT_TRUE(r10 && r12 && r15);
  LXUtils lx;
  EXPECT_TRUE(lx.TopolIsReversed(r10)) << "a bore runs against its cylinder";
  EXPECT_FALSE(lx.TopolIsReversed(r12));

  for (const auto& order : {Members({r10, r12, r15}), Members({r15, r12, r10})}) {
    OffsetEntityGroup group(m_session, order);
    EXPECT_EQ(group.TestGetBaseGeometry().GetEffectiveGeomType(),
              ZEM::GeometricFindGeometryTypeCylinder);
    EXPECT_FALSE(group.IsEntityDirectionAlignedWithBase(r10));
    EXPECT_TRUE(group.IsEntityDirectionAlignedWithBase(r12));
    ASSERT_EQ(group.GetOffsetPairCount(), 1) << "radius 15 is left without a mutual partner";
    OffsetEntityPair pair(0, 0, 0, 0);
    ASSERT_TRUE(group.IsFoundOffsetEntityPair(r12, r10, &pair));
    EXPECT_DOUBLE_EQ(pair.GetOffsetValue(), 2.0);
    // Around the axis on the smaller radius: the full turn of radius 10.
    EXPECT_NEAR(pair.GetOverlap(), 2 * std::numbers::pi * 10, 1e-6);
    Pairs out{pair};
    EXPECT_EQ(group.GetOffsetPairsAtDistance(r15, 3.0, out), 0);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(group.GetOffsetPairsAtDistance(r10, 2.0, out), 1);
    std::vector<Pairs> all;
    EXPECT_EQ(group.GetOffsetPairsOfEntity(r12, all), 1);
    EXPECT_EQ(all.at(0).at(0).GetPartnerEntity(r12), r10);
    EXPECT_EQ(group.TestComputeReferenceGeometryForOverlap(r15, r12).radius, 12.0);
  }

  // A plate top with the bottom 2 below (+2) and a facing face 2 above (-2) keeps the bottom.
  const LX_TAG_t plate = BlockAt(20, 10, 2, 0, 0, 0);
  const LX_TAG_t cover = BlockAt(20, 10, 2, 0, 0, 4);
  const int32_t bottom = Horizontal(plate, 0, -1), top = Horizontal(plate, 2, 1),
                above = Horizontal(cover, 4, -1);
  OffsetEntityGroup stack(m_session, Members({bottom, top, above}));
  ASSERT_EQ(stack.GetOffsetPairCount(), 1);
  EXPECT_TRUE(stack.IsFoundOffsetEntityPair(top, bottom, nullptr));
}

TEST_F(OffsetEntityGroupTest, GroupsWithoutPairs) {
  const LX_TAG_t plate = BlockAt(40, 30, 3, 0, 0, 0);
  const LX_TAG_t other = BlockAt(40, 30, 3, 100, 0, 0);
  const LX_TAG_t sheet = Keep(fx::Sheet(false, 40, 30));
  const int32_t top = Horizontal(plate, 3, 1), bottom = Horizontal(plate, 0, -1);
  const int32_t farBottom = Horizontal(other, 0, -1);
  const int32_t sheetFace = fx::Faces(sheet).at(0);
  struct Row {
    const char* name;
    std::vector<RefDefPair> members;
  };
  const Row rows[] = {
      {"one member", Members({top})},
      {"no member", {}},
      {"all at one distance", Members({bottom, farBottom})},
      {"boundaries apart: no overlap", Members({top, farBottom})},
      {"a sheet face has one shell on both sides", Members({top, sheetFace})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OffsetEntityGroup group(m_session, row.members);
    EXPECT_EQ(group.GetOffsetPairCount(), 0);
    Pairs out;
    EXPECT_EQ(group.GetOffsetPairsAtDistance(top, 3.0, out), 0);
    std::map<int, double> overlaps;
    EXPECT_EQ(group.GetConnectedSameValueOffsetPairs({top, bottom}, out, overlaps), 0);
  }
  OffsetEntityGroup withSheet(m_session, Members({top, sheetFace}));
  EXPECT_EQ(withSheet.TestGetNormalisedEntityBoundary(sheetFace), nullptr);
  EXPECT_NE(withSheet.TestGetNormalisedEntityBoundary(top), nullptr);
  EXPECT_EQ(withSheet.TestGetNormalisedEntityBoundary(bottom), nullptr) << "not a member";
}

TEST_F(OffsetEntityGroupTest, RunsOfOneValueAndTheirEffectiveOverlaps) {
  // A bottom face B of 20 x 10 lies 2 under two coplanar top faces T1 and T2 of 10 x 10.
  const LX_TAG_t base = BlockAt(20, 10, 2, 0, 0, 0);
  const LX_TAG_t left = BlockAt(10, 10, 2, 0, 0, 0);
  const LX_TAG_t right = BlockAt(10, 10, 2, 10, 0, 0);
  const int32_t b = Horizontal(base, 0, -1), t1 = Horizontal(left, 2, 1),
                t2 = Horizontal(right, 2, 1);
  OffsetEntityGroup group(m_session, Members({b, t1, t2}));
  ASSERT_EQ(group.GetOffsetPairCount(), 2);
  Pairs ofB;
  ASSERT_EQ(group.GetOffsetPairsAtDistance(b, 2.0, ofB), 2) << "two partners, one value";

  Pairs run;
  std::map<int, double> overlaps{{999, 1.0}};
  ASSERT_EQ(group.GetConnectedSameValueOffsetPairs({b, t1}, run, overlaps), 2);
  EXPECT_EQ(run[0].GetFirstEntity(), b);
  EXPECT_EQ(run[1].GetFirstEntity(), b);
  EXPECT_EQ(std::set<int>({run[0].GetSecondEntity(), run[1].GetSecondEntity()}),
            std::set<int>({t1, t2}));
  EXPECT_EQ(overlaps.count(999), 1u) << "the map is added to, not cleared";
  // B is overlapped over its whole length once, by the two tops together.
  EXPECT_NEAR(overlaps.at(b), 20.0, 1e-9);
  EXPECT_NEAR(overlaps.at(t1), 10.0, 1e-9);
  EXPECT_NEAR(overlaps.at(t2), 10.0, 1e-9);
  EXPECT_NEAR(group.TestComputeEffectiveOverlapOnEntity(b, ofB), 20.0, 1e-9);
  EXPECT_EQ(group.TestComputeEffectiveOverlapOnEntity(b, {OffsetEntityPair(b, t1, 2.0, 7.5)}), 7.5)
      << "a single pair answers its own overlap";

  // Seeded from the b side, pairs still name the entity of a's side first.
  ASSERT_EQ(group.GetConnectedSameValueOffsetPairs({t1, b}, run, overlaps), 2);
  EXPECT_EQ(run[0].GetFirstEntity(), t1);
  EXPECT_EQ(run[1].GetFirstEntity(), t2);

  // Pairs between two found relationships carry one unsigned value.
  using Member = FoundRelationshipMember;
  std::unique_ptr<FoundRelationship> bottoms(FoundRelationship::Create(
      ZEM::GeometricFindRelationshipTypeSamePlane, {Member(RefDefPair(b, nullptr))}, nullptr));
  std::unique_ptr<FoundRelationship> tops(FoundRelationship::Create(
      ZEM::GeometricFindRelationshipTypeSamePlane,
      {Member(RefDefPair(t1, nullptr)), Member(RefDefPair(t2, nullptr))}, nullptr));
  Pairs between;
  ASSERT_EQ(group.GetOffsetPairsBetweenIdenticalClasses(bottoms.get(), tops.get(), between), 2);
  for (const OffsetEntityPair& pair : between) {
    EXPECT_EQ(pair.GetFirstEntity(), b);
    EXPECT_DOUBLE_EQ(pair.GetOffsetValue(), 2.0);
  }
  EXPECT_EQ(group.GetOffsetPairsBetweenIdenticalClasses(tops.get(), tops.get(), between), 0);

  // Processed pairs are kept as unordered pairs.
  const OffsetEntityPair first(t1, b, 2.0, 1.0);
  EXPECT_FALSE(group.IsOffsetPairProcessed(first));
  group.SetOffsetPairAsProcessed(first);
  EXPECT_TRUE(group.IsOffsetPairProcessed(OffsetEntityPair(b, t1, 0.0, 0.0)));
  EXPECT_FALSE(group.IsOffsetPairProcessed(OffsetEntityPair(b, t2, 0.0, 0.0)));
}

TEST_F(OffsetEntityGroupTest, ProfileLinesPairUnsignedAcrossTheProfilePlane) {
  // Straight wires in the plane z = 0, each one edge; the profile gives the group its plane.
  const auto line = [&](double y, double from, double to) {
    const LX_VECTOR_t points[] = {fx::Vec(from, y, 0), fx::Vec(to, y, 0)};
    LX_TAG_t wire = 0;
    EXPECT_EQ(LXT_wire_polyline(2, points, 0, &wire), 0);
    Keep(wire);
    return wire;
  };
  const LX_TAG_t a = line(0, 0, 10), reversed = line(2, 10, 0), upper = line(-2, 0, 10);
  const LX_TAG_t entity = line(5, 0, 6), left = line(7, 0, 4), right = line(7, 3, 6);
  std::vector<ZEMBody> wires;
  for (LX_TAG_t wire : {a, reversed, upper, entity, left, right}) wires.emplace_back(wire);
  ASSERT_NE(Profile::Create(m_session, wires, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis()), nullptr);
  const auto edgeOf = [](LX_TAG_t wire) { return fx::Edges(wire).at(0); };
  const int32_t ea = edgeOf(a), er = edgeOf(reversed), eu = edgeOf(upper);

  OffsetEntityGroup pair(m_session, Members({ea, er}));
  EXPECT_EQ(pair.TestGetBaseGeometry().GetEffectiveGeomType(), ZEM::GeometricFindGeometryTypeLine);
  EXPECT_TRUE(pair.IsEntityDirectionAlignedWithBase(ea));
  EXPECT_FALSE(pair.IsEntityDirectionAlignedWithBase(er));
  ASSERT_EQ(pair.GetOffsetPairCount(), 1);
  OffsetEntityPair found(0, 0, 0, 0);
  ASSERT_TRUE(pair.IsFoundOffsetEntityPair(ea, er, &found));
  EXPECT_DOUBLE_EQ(found.GetOffsetValue(), 2.0) << "edges store the distance unsigned";
  EXPECT_DOUBLE_EQ(found.GetOverlap(), 10.0);
  // The value asked of an edge against the base is negated before the lookup.
  Pairs out;
  EXPECT_EQ(pair.GetOffsetPairsAtDistance(er, -2.0, out), 1);
  EXPECT_EQ(pair.GetOffsetPairsAtDistance(er, 2.0, out), 0);
  EXPECT_EQ(pair.GetOffsetPairsAtDistance(ea, -2.0, out), 1);
  // The reversed line lies at the greater distance along the base's normal side (-y).
  EXPECT_EQ(pair.FindSideOfOffsetPartner(ea, er), -1);
  EXPECT_EQ(pair.FindSideOfOffsetPartner(er, ea), -1) << "negated for an edge against the base";

  // A line with a partner 2 on either side is ambiguous, and so are its partners then.
  OffsetEntityGroup ambiguous(m_session, Members({ea, er, eu}));
  EXPECT_EQ(ambiguous.GetOffsetPairCount(), 0);

  // Partners over [0, 4] and [3, 6] cover the entity's [0, 6] once: 6, not 7.
  const int32_t ee = edgeOf(entity), el = edgeOf(left), erg = edgeOf(right);
  OffsetEntityGroup run(m_session, Members({ee, el, erg}));
  ASSERT_EQ(run.GetOffsetPairCount(), 2);
  std::vector<Pairs> ofEntity;
  ASSERT_EQ(run.GetOffsetPairsOfEntity(ee, ofEntity), 1);
  EXPECT_NEAR(run.TestComputeEffectiveOverlapOnEntity(ee, ofEntity[0]), 6.0, 1e-9);
  std::map<int, double> overlaps;
  Pairs connected;
  EXPECT_EQ(run.GetConnectedSameValueOffsetPairs({ee, el}, connected, overlaps), 2);
  EXPECT_NEAR(overlaps.at(ee), 6.0, 1e-9);
  EXPECT_NEAR(overlaps.at(el), 4.0, 1e-9);
}

}  // namespace
}  // namespace modeltest
