// Hole records: flipping a signature and a through hole end for end, comparing signatures as
// pattern grouping does, whether a found through hole may or should be turned, and the kernel's
// component groups read and deleted.
#include <gtest/gtest.h>
#include <lithocore/lx_testing_holes.h>

#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "finders/patterns/FeatureFinder.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Kind = ZEM::HoleSignatureComponentType;

// Depth runs from the start of the hole to the piece's far end and length is the piece's own
// extent, so lengths 5, 3 and 4 give depths 5, 8 and 12. The kind is a plain int so that a row can
// also hold a number that Flip has no partner for.
struct Piece {
  int kind;
  double depth, length;
  bool ending;
  double radius = 0, angle = 0;
};

// Gives each piece one made-up face number, 100 for the first, 101 for the next, so that a test
// can tell where a piece went after reordering.
HoleSignatureUnit Signature(const std::vector<Piece>& pieces) {
  std::vector<HoleSignatureComponentUnit> out;
  int face = 100;
  for (const Piece& p : pieces)
    out.emplace_back(static_cast<Kind>(p.kind), p.depth, p.radius, p.angle, 0,
                     std::vector<int>{face++}, p.length, p.ending);
  HoleSignatureUnit s;
  s.SetHoleSignatureComponentArray(out);
  return s;
}

// The expected depths are running sums of the reversed lengths: 5, 3, 4 become 4, 3, 5, hence 4,
// 7, 12. Kind 0 is its own partner; 1 and 2, 3 and 4, 5 and 6, 7 and 8 swap. The row with every
// kind is mirrored, so it reads the same afterwards, while reversing without swapping would give
// 2, 4, 6, 8, 7, 5, 3, 1.
TEST(HoleSignatureUnit, FlipTurnsEachPieceAndMeasuresFromTheOtherEnd) {
  struct Case {
    const char* what;
    std::vector<Piece> before;
    std::vector<int> kinds;
    std::vector<double> depths;
    bool ok;
  } cases[] = {
      {"cylinder, cone, cylinder",
       {{0, 5, 5, true}, {1, 8, 3, false}, {0, 12, 4, true}}, {0, 2, 0}, {4, 7, 12}, true},
      {"every kind turns into its partner",
       {{1, 1, 1, true}, {3, 2, 1, false}, {5, 3, 1, false}, {7, 4, 1, false}, {8, 5, 1, false},
        {6, 6, 1, false}, {4, 7, 1, false}, {2, 8, 1, true}},
       {1, 3, 5, 7, 8, 6, 4, 2}, {1, 2, 3, 4, 5, 6, 7, 8}, true},
      {"empty", {}, {}, {}, true},
      // The walk stops at it: the pieces after it keep their kind and depth.
      {"a kind without a partner", {{0, 5, 5, true}, {9, 8, 3, false}}, {9, 0}, {3, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HoleSignatureUnit s = Signature(c.before);
    // A failed flip still leaves the order reversed, so the contents are checked either way. In
    // the row with kind 9 that piece gets its new depth 3, while the cylinder after it keeps 5
    // instead of getting 8.
    EXPECT_EQ(s.Flip(), c.ok);
    const auto& after = s.GetHoleSignatureComponentArray();
    // Has to stop the test on a mismatch, because the loop indexes the expected lists by the
    // actual size.
    ASSERT_EQ(after.size(), c.kinds.size());
    for (size_t k = 0; k < after.size(); ++k) {
      EXPECT_EQ(after[k].GetType(), c.kinds[k]) << k;
      EXPECT_DOUBLE_EQ(after[k].GetDepth(), c.depths[k]) << k;
      // Faces, lengths and ending flags travel with their pieces.
      const Piece& from = c.before[c.before.size() - 1 - k];
      EXPECT_EQ(after[k].GetLength(), from.length) << k;
      EXPECT_EQ(after[k].GetIsEndingComponent(), from.ending) << k;
      EXPECT_EQ(after[k].GetFaces(), std::vector<int>{100 + int(c.before.size() - 1 - k)}) << k;
    }
  }
}

// The rows bracket the tolerances: radii 1e-9 apart are equal and 1e-7 apart are not, while angles
// already differ at 1e-10.
TEST(HoleSignatureUnit, IsEqualComparesKindsRadiiAnglesAndInnerLengths) {
  const std::vector<Piece> base{{0, 5, 5, true, 4}, {7, 5, 0, false}, {0, 30, 25, true, 2}};
  struct Case {
    const char* what;
    // Left is the signature that is asked, and its ending flags decide which lengths are skipped.
    // The comparison is therefore not symmetric: 5 against 7 is ignored when the left piece is
    // ending, but counts when only the right one is.
    std::vector<Piece> left, right;
    bool equal;
  } cases[] = {
      {"the same", base, base, true},
      {"another depth only", base, {{0, 6, 5, true, 4}, {7, 6, 0, false}, {0, 31, 25, true, 2}}, true},
      {"a middle length", {{0, 5, 5, true, 4}, {0, 9, 4, false, 3}, {0, 30, 21, true, 2}},
       {{0, 5, 5, true, 4}, {0, 10, 5, false, 3}, {0, 30, 20, true, 2}}, false},
      {"the left ending piece's length", {{0, 5, 5, true, 4}, {0, 30, 25, true, 2}},
       {{0, 7, 7, true, 4}, {0, 30, 23, false, 2}}, true},
      {"the right ending piece's length is compared",
       {{0, 7, 7, false, 4}, {0, 30, 23, false, 2}},
       {{0, 5, 5, true, 4}, {0, 30, 25, true, 2}}, false},
      {"a radius by 1e-9", {{0, 30, 30, true, 2}}, {{0, 30, 30, true, 2 + 1e-9}}, true},
      {"a radius by 1e-7", {{0, 30, 30, true, 2}}, {{0, 30, 30, true, 2 + 1e-7}}, false},
      {"an angle by 1e-10", {{1, 2, 2, true, 0, 0.5}}, {{1, 2, 2, true, 0, 0.5 + 1e-10}}, false},
      {"the kind", {{1, 2, 2, true}}, {{2, 2, 2, true}}, false},
      {"the count", base, {{0, 5, 5, true, 4}}, false},
      {"both empty", {}, {}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Signature(c.left).IsEqual(Signature(c.right)), c.equal) << c.what;
}

class HoleRecordTest : public SessionTest {
 protected:
  // The one hole of a block with it, as the finder makes it.
  HoleFeatureDataUnit FoundHole(const LXT_hole_t& spec, int32_t& body) {
    // These checks do not stop the helper, since the fatal gtest macros need a function that
    // returns void.
    EXPECT_EQ(LXT_block_with_hole(20, 20, 30, &spec, &body), 0);
    FeatureFinder finder(*m_session);
    auto* options = new FindGeometricHoleFeaturesOptions(m_session);
    std::vector<HoleFeatureDataUnit*> holes;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(finder.FindHoles({ZEMBody(body)}, options, holes, result), 1);
    options->Destroy();
    // A copy, so the tests hold no pointer to a record after the local finder is gone. A search
    // that found nothing yields a default record instead of indexing an empty list.
    return holes.empty() ? HoleFeatureDataUnit() : *holes[0];
  }
  LXUtils m_lx;
};

TEST_F(HoleRecordTest, FlippingAThroughHoleSwapsItsEndsAndTwiceRestoresIt) {
  int32_t body = 0;
  // The blend radii differ, 1 at the entry and 0.5 at the open end, so that a missing swap shows.
  const HoleFeatureDataUnit found =
      FoundHole({LXT_hole_through_blended, 2, 0, 0, 0, 1, 0.5}, body);
  // Flip also answers true for a blind hole and changes nothing, so the type has to be certain
  // first.
  ASSERT_EQ(found.GetHoleType(), ZEM::HoleFeatureTypeThrough);
  HoleFeatureDataUnit hole = found;
  ASSERT_TRUE(hole.Flip());
  EXPECT_EQ(hole.GetUnder(), found.GetOpenEndUnder());
  EXPECT_EQ(hole.GetOpenEndUnder(), found.GetUnder());
  EXPECT_TRUE(Vec::IsEqual(hole.GetOrigin(), found.GetOpenEndOrigin()));
  EXPECT_TRUE(Vec::IsEqual(hole.GetOpenEndOrigin(), found.GetOrigin()));
  EXPECT_TRUE(Vec::IsEqual(hole.GetZAxis(), -found.GetZAxis()));
  // X turns together with Z: negating two axes keeps the frame right-handed, negating one would
  // mirror it.
  EXPECT_TRUE(Vec::IsEqual(hole.GetXAxis(), -found.GetXAxis()));
  EXPECT_EQ(hole.GetOriginBlendRadius(), found.GetOpenEndBlendRadius());
  EXPECT_EQ(hole.GetOpenEndBlendRadius(), found.GetOriginBlendRadius());
  EXPECT_FALSE(hole == found);
  EXPECT_TRUE(hole.ConfirmOrientation(Xform::Identity(), &hole));
  EXPECT_FALSE(found.ConfirmOrientation(Xform::Identity(), &hole));
  // A half turn about x takes the direction (0, 0, -1) to (0, 0, 1), which is the flipped hole's
  // axis.
  Xform half;
  Xform::SetRotationAngle(half, Vec(1, 0, 0), M_PI);
  EXPECT_TRUE(found.ConfirmOrientation(half, &hole)) << "turned over, it points the other way";
  ASSERT_TRUE(hole.Flip());
  EXPECT_TRUE(hole == found);

  // A blind hole is never turned.
  int32_t blindBody = 0;
  const HoleFeatureDataUnit blind = FoundHole({LXT_hole_blind_flat, 2, 10, 0, 0, 0, 0}, blindBody);
  HoleFeatureDataUnit same = blind;
  EXPECT_TRUE(same.Flip());
  EXPECT_TRUE(same == blind);
  EXPECT_FALSE(blind.MayThroughHoleBeFlipped({}));
  EXPECT_FALSE(blind.ShouldThroughHoleBeFlipped({}));
  // Without its one under a through hole cannot be turned whole.
  HoleFeatureDataUnit bare = found;
  bare.SetUnders({});
  EXPECT_FALSE(bare.Flip());
  // The failed flip has not moved the open end's face in as the entry.
  EXPECT_EQ(bare.GetUnder(), 0);
  for (int32_t b : {body, blindBody}) EXPECT_TRUE(kwmtest::Valid(b));
  EXPECT_NEAR(kwmtest::Volume(blindBody), 20.0 * 20 * 30 - M_PI * 4 * 10, 1e-6);
}

// Which way a found through hole should start, and whether it may start either way, from its
// end radii, its end faces and the seed unders.
TEST_F(HoleRecordTest, ThroughHolesTurnTowardsTheWiderEndOrTheSeed) {
  int32_t body = 0;
  const HoleFeatureDataUnit bored = FoundHole({LXT_hole_counterbored, 2, 0, 4, 5, 0, 0}, body);
  // The finder already starts holes at the wider end, so the opposite case has to be made by
  // flipping.
  HoleFeatureDataUnit turned = bored;
  ASSERT_TRUE(turned.Flip());
  int32_t plainBody = 0;
  const HoleFeatureDataUnit plain = FoundHole({LXT_hole_through, 2, 0, 0, 0, 0, 0}, plainBody);
  int32_t sunkBody = 0;
  const HoleFeatureDataUnit sunk = FoundHole({LXT_hole_countersunk, 2, 0, 4, 0, 0, 0}, sunkBody);
  HoleFeatureDataUnit sunkTurned = sunk;
  ASSERT_TRUE(sunkTurned.Flip());
  EXPECT_NEAR(sunk.CalculateRadiusAtHoleEnd(false), 4, 1e-9) << "the cone at the entry";
  // Flipping puts the cone last and turns its kind into the partner; its wide radius 4 must still
  // be read there, not the bore's 2.
  EXPECT_NEAR(sunkTurned.CalculateRadiusAtHoleEnd(true), 4, 1e-9) << "the cone at the open end";
  const std::set<int> none;
  const std::set<int> plainExit{plain.GetOpenEndUnder()};
  const std::set<int> bothEnds{plain.GetUnder(), plain.GetOpenEndUnder()};
  struct Case {
    const char* what;
    // The rows refer to the records and seed sets above, which must outlive the table.
    const HoleFeatureDataUnit& hole;
    const std::set<int>& seeds;
    // A turn is due when the hole starts at the wrong end; either start is allowed only when
    // nothing prefers one. A single seeded end overrides equal radii, while seeding both ends
    // decides nothing, just like no seeds.
    bool should, may;
  } cases[] = {
      {"radius 4 at the entry, 2 at the exit", bored, none, false, false},
      {"radius 2 at the entry, 4 at the exit", turned, none, true, false},
      {"a cone widening to the exit", sunkTurned, none, true, false},
      {"equal ends, both planar", plain, none, false, true},
      {"the exit is the one seed", plain, plainExit, true, false},
      {"both ends are seeds", plain, bothEnds, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.hole.ShouldThroughHoleBeFlipped(c.seeds), c.should) << c.what;
    EXPECT_EQ(c.hole.MayThroughHoleBeFlipped(c.seeds), c.may) << c.what;
  }
  for (int32_t b : {body, plainBody, sunkBody}) EXPECT_TRUE(kwmtest::Valid(b));
}

TEST_F(HoleRecordTest, AComponentGroupIsReadAndDeleted) {
  const int32_t block = fx::Block();
  ASSERT_NE(block, 0);
  const std::vector<LX_TAG_t> faces = fx::Faces(block);
  auto group = [&](std::vector<LX_TAG_t> members) {
    LX_GROUP_create_o_t o;
    LX_TAG_t g = 0;
    EXPECT_EQ(LX_GROUP_create_from_entities(block, int(members.size()), members.data(), &o, &g), 0);
    return g;
  };
  // The surface is put in the same group as the faces, so the reader has to tell the members apart
  // by class.
  const int32_t surface = m_lx.EntityAskGeometry(faces[1]);
  struct Case {
    const char* what;
    std::vector<LX_TAG_t> members;
    bool set;
    std::vector<int> faces;
    int surface;
  } cases[] = {
      {"two faces and a surface", {faces[0], faces[1], surface}, true, {faces[0], faces[1]}, surface},
      {"a single member", {faces[0]}, false, {}, 0},
  };
  for (const Case& c : cases) {
    // Each row needs its own group, because reading deletes it even when the answer is false.
    const int32_t g = group(c.members);
    HoleSignatureComponentUnit component;
    EXPECT_EQ(component.SetSurfaceAndFaces(g), c.set) << c.what;
    EXPECT_EQ(component.GetFaces(), c.faces) << c.what;
    EXPECT_EQ(component.GetSurface(), c.surface) << c.what;
    EXPECT_FALSE(m_lx.EntityIs(g)) << c.what << ": the group is deleted";
  }
  HoleSignatureComponentUnit component;
  EXPECT_FALSE(component.SetSurfaceAndFaces(faces[0])) << "a face is no group";
  // Only a group may be deleted by the call; a face passed by mistake has to survive.
  EXPECT_TRUE(m_lx.EntityIs(faces[0]));
  EXPECT_FALSE(component.SetSurfaceAndFaces(0));
  EXPECT_TRUE(kwmtest::Valid(block));
  // Deleting the groups must leave their member faces, and so the block, as they were.
  EXPECT_NEAR(kwmtest::Volume(block), 6000, 1e-9);
}

}  // namespace
}  // namespace modeltest
