// The toolkit's offset type and signed distance between real faces and surfaces: coaxial
// cylinders, facing and opposite planes, an offset surface; carrying an offset over to another
// pair; and Offset relations between non-analytic surfaces measured and validated without the
// solver. No kernel entity is left behind by any of them.
#include <lithocore/lx.h>

#include <cmath>

#include "RelationTestSupport.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"

namespace modeltest {
namespace {

// Codes the toolkit calls write for a pair of faces. In these tests planes whose outward normals
// point the same way give kAligned and planes whose normals point against each other give
// kOpposed.
constexpr int kOpposed = 51120;
constexpr int kAligned = 51121;

// Counts what is listed in the current partition. Taken before and after a call, it shows whether
// the call left temporary geometry behind.
int KernelEntityCount() {
  LX_TAG_t partition = 0;
  LX_SESSION_ask_curr_partition(&partition);
  return static_cast<int>(fx::Describe(partition).size());
}

// Fixture that builds real faces and bare surfaces. Entities a test creates go through Own, which
// records them in m_geometry, while faces found on a body belong to that body and are not
// recorded.
class RelationOffset : public RelationSessionTest {
 protected:
  int32_t Own(int32_t entity) {
    // EXPECT and not ASSERT, because a function that returns a value can't use ASSERT. A zero tag
    // fails the test but is still recorded and returned.
    EXPECT_NE(entity, 0);
    m_geometry.push_back(entity);
    return entity;
  }
  int32_t CylinderFace(double radius) {
    return fx::FaceOfClass(Own(fx::SolidCylinder(radius, 10)), LX_CLASS_cyl);
  }
  // The block's face whose outward normal is the given axis direction.
  int32_t BlockFace(int32_t body, const Dir& normal) {
    for (int32_t face : fx::Faces(body)) {
      Dir n;
      // The parallel test accepts opposite directions as well, so the sign of the dot product has
      // to tell the faces apart: for (0, 0, 1) the bottom face gives -1 and is passed over.
      if (m_lx.FaceAskPlaneNormal(face, n, nullptr) && Dir::IsParallel(n, normal) &&
          Vec::Dot(n, normal) > 0)
        return face;
    }
    // Marks the test as failed but does not stop it, so the caller goes on with tag 0.
    ADD_FAILURE() << "no such face";
    return 0;
  }
  // Creates the reference through the ordinary call and prints its result code if none comes back.
  // The caller still receives the null.
  Reference* Ref(int32_t entity) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Reference* reference = Reference::Create(m_session, entity, nullptr, &result, nullptr);
    EXPECT_NE(reference, nullptr) << result;
    return reference;
  }
  // A bare cylinder surface about z and its offset by the distance.
  std::pair<int32_t, int32_t> CylinderAndOffset(double radius, double distance) {
    const Vec origin(0, 0, 0);
    const Dir z(0, 0, 1);
    const int32_t cylinder = Own(m_lx.CreateCylinder(&origin, &z, radius, nullptr, nullptr));
    LX_TAG_t offset = 0;
    EXPECT_EQ(LX_OFFSET_create(cylinder, distance, &offset), 0);
    return {cylinder, Own(offset)};
  }
};

// The sign of the value depends on the alignment. For aligned faces it is positive when the second
// lies in front of the first, for opposed faces when it lies behind.
TEST_F(RelationOffset, TypeAndSignedDistanceBetweenRealFaces) {
  const int32_t block = m_body;  // 10 x 20 x 30 at the origin
  const int32_t above = Own(fx::Block(10, 20, 30, fx::Vec(0, 0, 33)));
  struct Case {
    const char* what;
    int32_t a;
    int32_t b;
    int code;
    double value;
    bool bruteForce;
  };
  // The block's top is at z = 30 and the upper block spans 33 to 63. Facing planes: 33 is 3 in
  // front of 30 and opposed, so -3. Top and bottom: 0 is 30 behind and opposed, so 30. Top and
  // top: 63 - 30 = 33, aligned.
  const Case cases[] = {
      // d = 10 - 12; entity 2 lies outside, in front of entity 1's outward normal.
      {"coaxial cylinders of radii 10 and 12", CylinderFace(10), CylinderFace(12), kAligned, 2.0,
       false},
      {"the same pair the other way round", CylinderFace(12), CylinderFace(10), kAligned, -2.0,
       false},
      {"planes facing each other 3 apart", BlockFace(block, Dir(0, 0, 1)),
       BlockFace(above, Dir(0, 0, -1)), kOpposed, -3.0, true},
      {"the block's top and bottom", BlockFace(block, Dir(0, 0, 1)),
       BlockFace(block, Dir(0, 0, -1)), kOpposed, 30.0, true},
      {"the top of one block and the top of the other", BlockFace(block, Dir(0, 0, 1)),
       BlockFace(above, Dir(0, 0, 1)), kAligned, 33.0, true},
  };
  for (const Case& c : cases) {
    // Counted after the bodies of all cases exist, so a difference can only come from the call
    // being tested.
    const int before = KernelEntityCount();
    int code = 0;
    double value = 0.0;
    bool orient1 = false, orient2 = false, bruteForce = false;
    ASSERT_TRUE(Relation::ComputeKWMAlignmentAndValueForGivenEntities(
        m_session, c.a, c.b, true, true, code, value, orient1, orient2, bruteForce))
        << c.what;
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_NEAR(value, c.value, 1e-9) << c.what;
    EXPECT_EQ(bruteForce, c.bruteForce) << c.what;
    EXPECT_EQ(KernelEntityCount(), before) << c.what << ": the probe line is gone";
  }
}

TEST_F(RelationOffset, EntitiesWithoutAnOffsetAreRefusedAndLeaveNothingBehind) {
  const int32_t top = BlockFace(m_body, Dir(0, 0, 1));
  const int32_t edge = fx::Edges(m_body).front();
  // Deleted before use, so the tag no longer names an entity.
  const int32_t dead = fx::Block();
  m_lx.EntityDelete(dead);
  const struct {
    const char* what;
    int32_t a, b;
  } cases[] = {{"dead tags", dead, dead},
               {"a face and no entity", top, 0},
               {"an edge and a face", edge, top},
               {"a body and a face", m_body, top}};
  for (const auto& c : cases) {
    const int before = KernelEntityCount();
    // A value that is neither alignment code, so the check below proves that a refused call does
    // not write it.
    int code = 7;
    double value = 7.0;
    bool orient1 = false, orient2 = false, bruteForce = false;
    EXPECT_FALSE(Relation::ComputeKWMAlignmentAndValueForGivenEntities(
        m_session, c.a, c.b, true, true, code, value, orient1, orient2, bruteForce))
        << c.what;
    EXPECT_EQ(code, 7) << c.what;
    EXPECT_EQ(KernelEntityCount(), before) << c.what;
  }
}

// IsOffsetFaceOf is true only when the second entity is an offset surface built on the first. An
// offset of another cylinder fails, and so does a plain cylinder.
TEST_F(RelationOffset, OffsetSurfacesAndTheirOrientation) {
  const auto [cylinder, offset] = CylinderAndOffset(10, 4);
  double distance = 0.0;
  EXPECT_TRUE(Relation::IsOffsetFaceOf(cylinder, offset, distance));
  EXPECT_DOUBLE_EQ(distance, 4.0);
  EXPECT_FALSE(Relation::IsOffsetFaceOf(offset, cylinder, distance)) << "only one way round";
  const auto [other, unrelated] = CylinderAndOffset(7, 4);
  EXPECT_FALSE(Relation::IsOffsetFaceOf(cylinder, unrelated, distance));
  EXPECT_FALSE(Relation::IsOffsetFaceOf(cylinder, other, distance)) << "no offset surface";

  // Entity 2 beyond entity 1 by a positive offset: entity 1 sees it in front.
  const int32_t top = BlockFace(m_body, Dir(0, 0, 1));
  const int32_t bottom = BlockFace(m_body, Dir(0, 0, -1));
  // The expected results are expressed through the senses the kernel reports, so the test does not
  // depend on which way the surfaces under the faces happen to run.
  bool senseTop = true, senseBottom = true;
  m_lx.TopolAskOrientedGeometry(top, senseTop);
  m_lx.TopolAskOrientedGeometry(bottom, senseBottom);
  // With +4 the first face keeps its sense and the second is reversed; with -4 both answers turn
  // round.
  for (double offsetBy : {4.0, -4.0}) {
    bool orient1 = false, orient2 = false;
    ASSERT_TRUE(
        Relation::ComputeFaceOrientationForOffsetFaces(top, bottom, offsetBy, orient1, orient2));
    EXPECT_EQ(orient1, offsetBy > 0 ? senseTop : !senseTop);
    EXPECT_EQ(orient2, offsetBy > 0 ? !senseBottom : senseBottom);
  }
  bool orient1 = false, orient2 = false;
  EXPECT_FALSE(
      Relation::ComputeFaceOrientationForOffsetFaces(cylinder, offset, 4, orient1, orient2))
      << "bare surfaces have no face sense";
}

// An offset known for top and bottom is restated for another pair of faces. If the new pair lies
// the same way round the alignment is kept, otherwise it flips.
TEST_F(RelationOffset, CarriedOverToAnotherPairOfCoincidentFaces) {
  const int32_t top = BlockFace(m_body, Dir(0, 0, 1));
  const int32_t bottom = BlockFace(m_body, Dir(0, 0, -1));
  const int32_t above = Own(fx::Block(10, 20, 30, fx::Vec(0, 0, 33)));
  const int32_t aboveTop = BlockFace(above, Dir(0, 0, 1));
  // (top, bottom) is opposed; (top, aboveTop) aligned.
  struct Case {
    int32_t b1, b2;
    ZEM::AlignmentType alignment;
    ZEM::AlignmentType newAlignment;
    double newValue;
  };
  // The first row keeps the pair, so opposed stays and 5 becomes -5. In the other two the new pair
  // is aligned where the old one is opposed, so the alignment flips and 5 keeps its sign.
  const Case cases[] = {
      {top, bottom, ZEM::AlignmentTypeOpposed, ZEM::AlignmentTypeOpposed, -5.0},
      {top, aboveTop, ZEM::AlignmentTypeOpposed, ZEM::AlignmentTypeAligned, 5.0},
      {top, aboveTop, ZEM::AlignmentTypeAligned, ZEM::AlignmentTypeOpposed, 5.0},
  };
  for (const Case& c : cases) {
    ZEM::AlignmentType alignment = ZEM::AlignmentTypeCurrent;
    double value = 0.0;
    ASSERT_TRUE(Relation::ConvertOffsetToOtherPairOfCoiFaces(m_session, top, true, bottom, true,
                                                             c.b1, true, c.b2, true, c.alignment,
                                                             5.0, alignment, value));
    EXPECT_EQ(alignment, c.newAlignment);
    EXPECT_DOUBLE_EQ(value, c.newValue);
  }
  // A current alignment over pairs that differ leaves both outputs as they were.
  ZEM::AlignmentType alignment = ZEM::AlignmentTypeAligned;
  double value = 7.0;
  // Success is returned although nothing is written, so a caller has to set both outputs before
  // the call.
  EXPECT_TRUE(Relation::ConvertOffsetToOtherPairOfCoiFaces(
      m_session, top, true, bottom, true, top, true, aboveTop, true, ZEM::AlignmentTypeCurrent, 5.0,
      alignment, value));
  EXPECT_EQ(alignment, ZEM::AlignmentTypeAligned);
  EXPECT_DOUBLE_EQ(value, 7.0);
}

// With a current alignment the stored sign does not count: -5 is stored, yet the first value comes
// out as 5 in both cases, since the model measures these pairs as +30 and +33.
TEST_F(RelationOffset, ACurrentAlignmentTakesTheSignFromTheModel) {
  const int32_t top = BlockFace(m_body, Dir(0, 0, 1));
  const int32_t bottom = BlockFace(m_body, Dir(0, 0, -1));
  const int32_t aboveTop = BlockFace(Own(fx::Block(10, 20, 30, fx::Vec(0, 0, 33))), Dir(0, 0, 1));
  // Bound without measuring: the solver's measurement is not at hand here.
  Relation* offset = Relation::TestCreateInvalid(0, m_session, ZEM::RelationTypeOffset, -5.0,
                                                 Ref(top), Ref(bottom), nullptr);
  ASSERT_EQ(offset->GetAlignment(), ZEM::AlignmentTypeCurrent);
  struct Case {
    const char* what;
    int32_t a, b;
    int code;
    double value1, value2;
  };
  // Zeros stand for the relation's own references. The second value is the offset seen from the
  // other face: equal to the first for opposed faces, its negative for aligned ones.
  const Case cases[] = {
      {"the references, opposed", 0, 0, kOpposed, 5.0, 5.0},
      {"other entities, aligned", top, aboveTop, kAligned, 5.0, -5.0},
  };
  for (const Case& c : cases) {
    int code = 0;
    double value1 = 0.0, value2 = 0.0;
    ASSERT_TRUE(offset->GetOrCalculateKWMAlignmentAndOffsetValues(code, value1, value2, c.a, c.b))
        << c.what;
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_EQ(value1, c.value1) << c.what;
    EXPECT_EQ(value2, c.value2) << c.what;
  }
  // The stored offset against the model: 30 apart, opposed.
  offset->SetValue(30.0);
  EXPECT_TRUE(offset->ValidateNonAnalyticOffsetRelation());
  offset->SetValue(29.0);
  EXPECT_FALSE(offset->ValidateNonAnalyticOffsetRelation());
  offset->SetAlignment(ZEM::AlignmentTypeAligned);
  // Puts the right distance back, so that only the wrong alignment can cause the refusal.
  offset->SetValue(30.0);
  EXPECT_FALSE(offset->ValidateNonAnalyticOffsetRelation()) << "the faces are opposed";
  // Takes the same count of extra references as the creation did.
  offset->TestDestroyInvalid(0);
}

TEST_F(RelationOffset, NonAnalyticOffsetRelationsMeasuredAndValidatedWithoutTheSolver) {
  const auto [cylinder, offset] = CylinderAndOffset(10, 4);
  Reference* a = Ref(cylinder);
  Reference* b = Ref(offset);
  std::vector<Reference*> pair{a, b};
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  Relation* relation = Relation::Create(m_session, ZEM::RelationTypeOffset, pair, &result);
  ASSERT_NE(relation, nullptr) << result;
  EXPECT_TRUE(relation->ContainsNonAnalyticReferences());
  // The offset surface has no face sense, so its type cannot be computed: measured as nothing.
  double value = 1.0;
  bool valid = true;
  // The call returns true even though nothing could be measured. The answer is in valid and in the
  // value, which is reset from 1 to 0.
  EXPECT_TRUE(relation->MeasureRelationValueAndValidate(value, valid));
  EXPECT_FALSE(valid);
  EXPECT_EQ(value, 0.0);
  bool satisfied = true;
  EXPECT_TRUE(relation->IsSatisfied(satisfied)) << "checkable without the solver";
  EXPECT_FALSE(satisfied);
  std::vector<int32_t> tags;
  std::vector<ZEM::InvalidityType> codes;
  // The two lists run in parallel: the tag at a position goes with the code at the same position.
  EXPECT_FALSE(relation->IsValidAndSatisfied(result, nullptr, &tags, &codes));
  EXPECT_EQ(tags, std::vector<int32_t>{relation->GetTag()});
  EXPECT_EQ(codes, std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeRelationNotHolding});

  // The offset rebuilt from the cylinder lies on the offset surface only at its own distance;
  // the rebuilt surface goes again either way.
  const int before = KernelEntityCount();
  // Only the distance differs between the two calls: rebuilt at 4.0 the surface coincides with the
  // existing offset, at 3.0 it misses it by 1.
  EXPECT_TRUE(relation->BuildTheoreticalOffsetAndCompareToCurrentOffset(cylinder, offset, 4.0));
  EXPECT_FALSE(relation->BuildTheoreticalOffsetAndCompareToCurrentOffset(cylinder, offset, 3.0));
  EXPECT_EQ(KernelEntityCount(), before);

  // Toolkit values of a relation not between classes come from its stored alignment and value.
  relation->SetAlignment(ZEM::AlignmentTypeAligned);
  relation->SetValue(-6.0);
  int code = 0;
  double value1 = 0.0, value2 = 0.0;
  ASSERT_TRUE(relation->GetOrCalculateKWMAlignmentAndOffsetValues(code, value1, value2, 0, 0));
  EXPECT_EQ(code, kAligned);
  EXPECT_EQ(value1, -6.0);
  EXPECT_EQ(value2, 6.0);
}

}  // namespace
}  // namespace modeltest
