// The report of what the last solution changed: replacing and accumulating records, the new
// values read against the kernel's values before the change, renumbering, and the session's
// stored copy under undo and redo.
#include <gtest/gtest.h>

#include <cmath>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "foundation/Xform.h"
#include "solver/apply/SolutionChangeData.h"
#include "solver/apply/SolutionChangeDataRollable.h"

namespace {

using namespace ZEMUNIT015;
using Matrix = double[4][4];

// The conversion takes a pointer to the first of sixteen doubles stored row after row, which a 4 x
// 4 array provides.
void ToMatrix(const Xform& x, Matrix out) { Xform::ToMatrix4x4(x, &out[0][0]); }

// The shift is written after the rotation is set, so it replaces whatever translation the rotation
// call left there.
Xform Turn(double angle, const Vec& axis, const Vec& shift) {
  Xform x;
  Xform::SetRotationAngle(x, axis, angle);
  x.t[0] = shift.x;
  x.t[1] = shift.y;
  x.t[2] = shift.z;
  return x;
}

class SolutionChangeDataTest : public modeltest::SessionTest {};

TEST_F(SolutionChangeDataTest, ReplacingAndAccumulatingRecords) {
  // Accumulation is off unless it is asked for, so the half-angle record added second takes the
  // place of the transform for tag 5.
  SolutionChangeData data;
  Matrix m;
  ToMatrix(Turn(0.3, Vec(0, 0, 1), Vec(1, 2, 3)), m);
  data.AddTransformChange(5, m);
  data.AddHalfAngleChange(5, 0.1);
  EXPECT_FALSE(data.IsEntityTransformed(5, nullptr)) << "without accumulate a record replaces";
  EXPECT_TRUE(data.IsEntityHalfAngleChanged(5, nullptr));

  // Two rotations about different axes: the composition applies the later one first.
  const Xform a = Turn(0.4, Vec(0, 0, 1), Vec(1, 0, 0));
  // Rotations about z and x do not commute, so composing them in the wrong order would give a
  // different matrix and fail the comparison.
  const Xform b = Turn(0.7, Vec(1, 0, 0), Vec(0, 5, 0));
  SolutionChangeData steps;
  steps.SetAccumulate(true);
  ToMatrix(a, m);
  steps.AddTransformChange(7, m);
  ToMatrix(b, m);
  steps.AddTransformChange(7, m);
  Matrix got;
  ASSERT_TRUE(steps.IsEntityTransformed(7, got));
  Xform both;
  Xform::Compose(both, a, b);
  Matrix want;
  ToMatrix(both, want);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(got[row][column], want[row][column], 1e-12) << row << "," << column;

  EntityChangeData reblend;
  reblend.SetReblend(5.0, 0.0);
  steps.AddEntityChange(8, reblend);
  // The value starts at -1, so reading 0 proves that the query wrote it.
  double value = -1.0;
  ASSERT_TRUE(steps.IsEntityReblended(8, &value));
  EXPECT_EQ(value, 0.0) << "a zero change reports 0 and keeps no initial radius";
  reblend.SetReblend(5.0, 2.0);
  steps.AddEntityChange(8, reblend);
  // The second initial radius of 9 is ignored: the result is 5 + 2 + 1 = 8, where starting from 9
  // would give 12.
  reblend.SetReblend(9.0, 1.0);
  steps.AddEntityChange(8, reblend);
  ASSERT_TRUE(steps.IsEntityReblended(8, &value));
  EXPECT_DOUBLE_EQ(value, 8.0) << "the first non-zero re-blend's initial radius plus 3";
}

// The hole's radius in the kernel is 8 and is never altered here. The two records add up to 8 + 1
// + 2 = 11, where keeping only the last would give 10.
TEST_F(SolutionChangeDataTest, RadiusChangesReadAgainstTheKernelsRadiusAtTheFirstRecord) {
  const LX_TAG_t body = kwmtest::BlockWithHole();
  const int hole = kwmtest::FacesOfClass(body, LX_CLASS_cyl).at(0);
  SolutionChangeData data;
  data.SetAccumulate(true);
  data.AddMajorRadiusChange(hole, 1.0);
  data.AddMajorRadiusChange(hole, 2.0);
  double radius = 0.0;
  ASSERT_TRUE(data.IsEntityMajorRadiusChanged(hole, &radius));
  EXPECT_DOUBLE_EQ(radius, 8.0 + 3.0);
  EXPECT_FALSE(data.IsEntityMinorRadiusChanged(hole, &radius));
  EXPECT_DOUBLE_EQ(radius, 11.0) << "a query that answers false leaves the output alone";
}

TEST_F(SolutionChangeDataTest, RenumberingListingAndEmptiness) {
  SolutionChangeData data;
  data.AddMajorRadiusChange(5, 1.0);
  data.AddMinorRadiusChange(7, 2.0);
  // Both tags are mapped to 9, so their records collide within one call, and the minor radius
  // change of 7 replaces the major radius change of 5.
  data.RenumberEntities({{5, 9}, {7, 9}});
  // The stale 42 shows that the listing replaces the contents of the vector and does not append to
  // them.
  std::vector<int32_t> entities{42};
  data.GetChangedEntities(entities);
  EXPECT_EQ(entities, std::vector<int32_t>{9});
  EXPECT_TRUE(data.IsEntityMinorRadiusChanged(9, nullptr)) << "the later pair's record wins";
  EXPECT_FALSE(data.IsEntityMajorRadiusChanged(9, nullptr));

  // Here 9 already has a record and is not itself renumbered. That record wins and the one
  // arriving from 3 is dropped, unlike the collision between two renumbered tags above.
  data.AddMajorRadiusChange(3, 1.0);
  data.RenumberEntities({{3, 9}});
  EXPECT_TRUE(data.IsEntityMinorRadiusChanged(9, nullptr)) << "a record already there stays";
  data.GetChangedEntities(entities);
  EXPECT_EQ(entities, std::vector<int32_t>{9});

  SolutionChangeData empty;
  empty.GetChangedEntities(entities);
  EXPECT_TRUE(entities.empty());
  EXPECT_TRUE(empty.IsEmpty());

  // Objects come back in tag order, whatever their addresses.
  auto* later = new modeltest::TestObject(m_session);
  auto* earlier = new modeltest::TestObject(m_session);
  // The names are made to match the tag order first. The records are then added with the later
  // object in front, so a listing in order of insertion would fail.
  if (earlier->GetTag() > later->GetTag()) std::swap(earlier, later);
  Matrix m;
  ToMatrix(Xform(), m);
  empty.AddObjectTransformChange(later, m);
  empty.AddObjectTransformChange(earlier, m);
  EXPECT_FALSE(empty.IsEmpty()) << "an object's record alone makes it non-empty";
  std::vector<Object*> objects;
  empty.GetChangedObjects(objects);
  EXPECT_EQ(objects, (std::vector<Object*>{earlier, later}));
  // Removing one object's record must leave the other's in place.
  empty.RemoveObjectChange(later);
  EXPECT_FALSE(empty.IsObjectTransformed(later, nullptr));
  EXPECT_TRUE(empty.IsObjectTransformed(earlier, nullptr));
  later->Destroy();
  earlier->Destroy();
}

TEST_F(SolutionChangeDataTest, StoredDataFollowsUndoAndRedo) {
  m_session->EnableRollback();
  // Rollback is enabled before the first mark, and the data is stored between the two marks.
  // Rolling to the first therefore takes the stored copy away, and rolling on to the second brings
  // it back.
  const int32_t before = m_session->CreateMark();
  SolutionChangeData data;
  data.AddHalfAngleChange(999999, 0.25);
  m_session->SetChangeData(data);
  const int32_t after = m_session->CreateMark();
  ASSERT_TRUE(m_session->GetCachedSolutionChangeData().IsEntityHalfAngleChanged(999999, nullptr));

  m_session->RollToMark(before);
  EXPECT_TRUE(m_session->GetCachedSolutionChangeData().IsEmpty());
  m_session->RollToMark(after);
  double angle = 0.0;
  // The angle is read after the redo, so the value itself, 0 + 0.25, must have been restored and
  // not just the fact that a record exists.
  EXPECT_TRUE(m_session->GetCachedSolutionChangeData().IsEntityHalfAngleChanged(999999, &angle));
  EXPECT_DOUBLE_EQ(angle, 0.25) << "no kernel entity behind the tag: the initial angle is 0";
}

}  // namespace
