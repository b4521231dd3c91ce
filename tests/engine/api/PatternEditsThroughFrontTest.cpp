// Pattern edits end to end, through the front's tables only: patterns of holes made from the
// host's tags and read back, their spacings edited in one shot through the solver, a hole of a
// pattern dragged with the others following, the selection cleared and made again, and the
// process-wide set of sessions emptied. Every edit keeps the body valid and its volume (the holes
// move, none changes size), and refusals leave the model as it was.
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/Slots.h>

#include <cmath>
#include <functional>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Raw;

constexpr double kPi = 3.14159265358979323846;

// Base of the fixtures and of the session-clearing test. A test or a derived SetUp hands a kernel
// body to Use once, which records its volume and makes a part of it in the session. Later checks
// compare with that volume. The calls go two ways: Raw calls a slot with m_handle, and some steps
// call the session object directly.
class PatternEditsThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
  }
  void TearDown() override {
    // The body goes before the base's TearDown, while the base fixture is still up. Zero means
    // that no body is owned: either Use was never reached, or the test deleted the body itself and
    // zeroed the member.
    if (m_body != 0) LX_ENTITY_delete(1, &m_body);
    fronttest::KernelFront::TearDown();
  }
  // The body held by a part of the session, made from the front.
  void Use(int32_t body) {
    // Ownership is taken before the first assertion, so TearDown deletes the body even when a
    // later step here fails. An ASSERT in this helper leaves only the helper, not the SetUp or
    // test that called it.
    m_body = body;
    ASSERT_NE(m_body, 0);
    // Measured before any edit, as this is the value that every later volume check refers to.
    m_volume = kwmtest::Volume(m_body);
    ZEM::Array<int> bodies;
    bodies.Add(m_body);
    // Starts as a failure, so a call that never wrote its result would not pass for a success.
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_NE(Raw<slots::CreatePart>()(&m_handle, bodies, &result), 0);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  // Gives the tag of a session reference on a kernel face. Patterns, selections and directions
  // take this tag, not the face's own. The check is an EXPECT because ASSERT cannot be used in a
  // function that returns a value; a failed creation therefore still returns whatever tag came
  // back.
  int Reference(int32_t face) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    const int reference = session->CreateReference(face, 0, result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return reference;
  }
  void ExpectValidWithItsVolume() {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    // The tolerance is relative. For the flange, with a volume near 64277, it is about 6e-5, while
    // one of its holes accounts for 90 pi, or about 283, so a hole lost, doubled or resized by an
    // edit shows clearly.
    EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-9 * m_volume);
  }
  // The axis point of a hole, which keeps its radius and its axis along z.
  static void AxisOf(int32_t hole, double at[3], double radius) {
    int surface = 0;
    ASSERT_EQ(LX_FACE_ask_surf(hole, &surface), 0) << "the hole keeps its tag";
    LX_CYL_sf_t cylinder{};
    ASSERT_EQ(LX_CYL_ask(surface, &cylinder), 0);
    EXPECT_NEAR(cylinder.radius, radius, 1e-9);
    // The axis may point up or down, so only the size of its z component is compared. The location
    // may lie anywhere along the axis, and for that reason callers compare x and y but not z.
    EXPECT_NEAR(std::fabs(cylinder.basis_set.axis.coord[2]), 1, 1e-12);
    for (int i = 0; i < 3; ++i) at[i] = cylinder.basis_set.location.coord[i];
  }

  ZEM::SessionHandle m_handle;
  // Owned by the fixture from Use until TearDown; zero when there is none.
  int32_t m_body = 0;
  double m_volume = 0;
};

// ---- A circular pattern of holes ----

// Six holes of radius 3 on a circle of 40 about a bore of 20 in a disc of 50, 10 thick.
class PatternEditsThroughFrontCircular : public PatternEditsThroughFront {
 protected:
  void SetUp() override {
    PatternEditsThroughFront::SetUp();
    Use(fx::BoltCircleFlange(6));
    // Proves that the fixture body has the sizes the tests count on before anything is edited: pi
    // * (2500 - 400 - 54) * 10 = 20460 pi. Were Use to fail early, the volume would still be 0 and
    // this would stop the SetUp.
    ASSERT_NEAR(m_volume, kPi * (50.0 * 50 - 20.0 * 20 - 6 * 9.0) * 10, 1e-9 * m_volume);
    FindHoles();
  }
  // Finds each cylinder from a point on its wall at half the thickness: the hole's centre on the
  // circle, shifted by the radius 3 along x. Hole 0 is looked up at (43, 0, 5), and hole 1, at 60
  // degrees, near (23, 34.64, 5). The holes are found before any edit moves them; afterwards the
  // tests rely on the tags kept here.
  void FindHoles() {
    m_holes.assign(6, 0);
    for (int k = 0; k < 6; ++k)
      m_holes[k] = kwmtest::FaceNear(m_body, 40 * std::cos(k * kPi / 3) + 3,
                                     40 * std::sin(k * kPi / 3), 5, LX_CLASS_cyl);
    m_bore = kwmtest::FaceNear(m_body, 20, 0, 5, LX_CLASS_cyl);
    ASSERT_NE(m_bore, 0);
    for (int32_t hole : m_holes) ASSERT_NE(hole, 0);
    // The bore is coaxial with the bolt circle, so a reference on it can serve as the axis of the
    // patterns.
    m_axis = Reference(m_bore);
    for (int32_t hole : m_holes) m_refs.push_back(Reference(hole));
  }
  // Wraps the first holes, counted from angle 0 in steps of 60 degrees, as one occurrence each
  // with a single reference. The count must not exceed the six references held.
  ZEM::Array<ZEM::Array<int>> Occurrences(int count) const {
    ZEM::Array<ZEM::Array<int>> occurrences;
    for (int k = 0; k < count; ++k) {
      ZEM::Array<int> one;
      one.Add(m_refs[k]);
      occurrences.Add(one);
    }
    return occurrences;
  }
  int Count() {
    // The result goes in as a failure and is not looked at afterwards; the tests judge the
    // returned number alone.
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    return Raw<slots::GetCircularPatternCount>()(&m_handle, &result);
  }
  // Direction of a hole's axis as seen from the centre, in the range of atan2, from -pi to pi. A
  // hole at 240 degrees therefore reads as -120, and expected angles have to be brought into the
  // same range before they are compared.
  double AngleOf(int32_t hole) {
    double at[3] = {0, 0, 0};
    AxisOf(hole, at, 3);
    EXPECT_NEAR(std::hypot(at[0], at[1]), 40, 1e-9) << "on the bolt circle";
    return std::atan2(at[1], at[0]);
  }

  // Hole k stands at k * 60 degrees when the body is made; m_refs holds the reference of the same
  // hole at the same index.
  std::vector<int32_t> m_holes;
  int32_t m_bore = 0;
  // The tag of the reference on the bore, not of the bore's face; one test passes the face instead
  // to see it refused.
  int m_axis = 0;
  std::vector<int> m_refs;
};

TEST_F(PatternEditsThroughFrontCircular, MadeFromTheFrontAndReadBack) {
  // The angle goes in and the spacing comes out, and they differ for a closed pattern: with angle
  // 0 the six occurrences share a full turn, 2 pi / 6 = pi / 3. For an open pattern the angle
  // given is the spacing itself, even with a single occurrence, where 0.5 is read back as 0.5.
  struct Row {
    const char* what;
    bool closed;
    int count;
    double angle, spacing;
  };
  for (const Row& row : {Row{"closed, spread over a turn", true, 6, 0.0, kPi / 3},
                         Row{"an open arc of three", false, 3, kPi / 3, kPi / 3},
                         Row{"one occurrence only", false, 1, 0.5, 0.5}}) {
    SCOPED_TRACE(row.what);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int pattern = Raw<slots::CreateCircularPattern>()(
        &m_handle, Occurrences(row.count), nullptr, row.closed, row.angle, m_axis, &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_NE(pattern, 0);
    int count = -1, axis = -1;
    // Starts as the opposite of what is expected, as the counters start at -1, so the getter has
    // to write each output to pass.
    bool closed = !row.closed;
    double spacing = -1;
    Raw<slots::CircularPatternGetValues>()(&m_handle, pattern, count, closed, spacing, axis,
                                           &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(count, row.count);
    EXPECT_EQ(closed, row.closed);
    EXPECT_NEAR(spacing, row.spacing, 1e-12);
    EXPECT_EQ(axis, m_axis);
    EXPECT_EQ(Raw<slots::CircularPatternGetAxis>()(&m_handle, pattern, &result), m_axis);
    EXPECT_EQ(Raw<slots::CircularPatternGetIsClosed>()(&m_handle, pattern, &result), row.closed);
    EXPECT_NEAR(Raw<slots::CircularPatternGetSpacing>()(&m_handle, pattern, &result), row.spacing,
                1e-12);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    // The members of each occurrence, one hole each, in order.
    ZEM::Array<int> members;
    Raw<slots::StructureObjectGetStructureMembers>()(&m_handle, pattern, members, &result);
    ASSERT_EQ(members.GetSize(), row.count);
    for (int k = 0; k < row.count; ++k) EXPECT_EQ(members[k], m_refs[k]);
  }
  // The rows build their patterns over the same references and none is removed, so a reference may
  // belong to several patterns at once and all three are still counted here.
  EXPECT_EQ(Count(), 3);
  ExpectValidWithItsVolume();
}

TEST_F(PatternEditsThroughFrontCircular, BadInputMakesNothingAndReadsNothing) {
  using Call = std::function<int(ZEM::SessionHandle*, ZEM::ResultType*)>;
  const ZEM::Array<ZEM::Array<int>> none;
  struct Row {
    const char* what;
    ZEM::ResultType onEntry, expected;
    Call call;
  };
  // The inner lambda captures by value on purpose: the occurrence lists passed below are
  // temporaries that are gone once the table is built, while the calls run later. Capturing them
  // by reference would leave the calls with dangling lists.
  auto create = [&](const ZEM::Array<ZEM::Array<int>>& occurrences, double angle, int axis) {
    return [=](ZEM::SessionHandle* h, ZEM::ResultType* r) {
      return Raw<slots::CreateCircularPattern>()(h, occurrences, nullptr, false, angle, axis, r);
    };
  };
  // Each row spoils one thing and keeps the rest usable, so the code it expects belongs to that
  // one thing. The second row shows that the result is also an input: an error already in it makes
  // the creation refuse, and the old code is replaced by a plain failure.
  const Row rows[] = {
      {"no occurrence at all", ZEM::ResultTypeSuccess, ZEM::ResultTypeFailure,
       create(none, 1.0, m_axis)},
      {"a failure before the call", ZEM::ResultTypeObjectNotFound, ZEM::ResultTypeFailure,
       create(Occurrences(3), 1.0, m_axis)},
      {"an axis that is a face, not a reference", ZEM::ResultTypeSuccess,
       ZEM::ResultTypeObjectNotFound, create(Occurrences(3), 1.0, m_bore)},
      {"an angle that is no number", ZEM::ResultTypeSuccess, ZEM::ResultTypeObjectNotFound,
       create(Occurrences(3), std::nan(""), m_axis)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ZEM::ResultType result = row.onEntry;
    EXPECT_EQ(row.call(&m_handle, &result), 0);
    EXPECT_EQ(result, row.expected);
  }
  // A handle made from a tag far above the live session's, standing for a session that does not
  // exist.
  ZEM::SessionHandle gone = HandleFor(session->GetTag() + 100000);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(create(Occurrences(3), 1.0, m_axis)(&gone, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "no session";
  EXPECT_EQ(Count(), 0) << "nothing made";

  // A tag that names no circular pattern reads as nothing; the closed output stays as it was.
  int count = 7, axis = 7;
  bool closed = true;
  double spacing = 7;
  // Zero names nothing, while m_axis is a live object of the wrong kind; both must be refused
  // alike.
  for (int tag : {0, m_axis}) {
    result = ZEM::ResultTypeSuccess;
    Raw<slots::CircularPatternGetValues>()(&m_handle, tag, count, closed, spacing, axis, &result);
    EXPECT_EQ(result, ZEM::ResultTypeFailure);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(spacing, 0.0);
    EXPECT_EQ(axis, 0);
    EXPECT_TRUE(closed);
    // Set back to success, since the getter has just left a failure there; otherwise the check
    // after the edit could pass on the old value.
    result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Raw<slots::CircularPatternEditSpacing>()(&m_handle, tag, 0.5, &result),
              ZEM::UpdateStatusFailed);
    EXPECT_EQ(result, ZEM::ResultTypeFailure);
  }
  ExpectValidWithItsVolume();
}

// An open arc of three of the six holes closed up from 60 to 45 degrees in one shot: the arc's
// holes move along the circle, the other three stay.
TEST_F(PatternEditsThroughFrontCircular, AnArcsSpacingEditedInOneShot) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int arc = Raw<slots::CreateCircularPattern>()(&m_handle, Occurrences(3), nullptr, false,
                                                      kPi / 3, m_axis, &result);
  ASSERT_NE(arc, 0);
  // The arc is told to change its spacing and is given as its own leader before the edit. The grid
  // test of one-shot edits calls its slots without this step.
  Raw<slots::StructureObjectSetStructureObjectBehaviourType>()(
      &m_handle, arc, arc, ZEM::StructureObjectBehaviourTypeChangeSpacing, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Raw<slots::CircularPatternEditSpacing>()(&m_handle, arc, kPi / 4, &result),
            ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // The moved holes stay clear of one another: at 45 degrees on a radius of 40 neighbours are 2 *
  // 40 * sin(22.5 degrees), about 30.6, apart, against a hole diameter of 6. No holes merge, so
  // the volume has to stay the same.
  ExpectValidWithItsVolume();
  EXPECT_NEAR(Raw<slots::CircularPatternGetSpacing>()(&m_handle, arc, &result), kPi / 4, 1e-9);
  // The arc is measured from its own first hole, so the check asks for 45 and 90 degrees between
  // the holes and does not require the first one to stay put.
  const double first = AngleOf(m_holes[0]);
  for (int k = 1; k < 3; ++k) EXPECT_NEAR(AngleOf(m_holes[k]) - first, k * kPi / 4, 1e-9) << k;
  // The holes outside the arc are held to their absolute angles. The remainder brings the angle
  // into the range that AngleOf returns: 240 degrees becomes -120, and 300 becomes -60.
  for (int k = 3; k < 6; ++k)
    EXPECT_NEAR(AngleOf(m_holes[k]), std::remainder(k * kPi / 3, 2 * kPi), 1e-9) << k;
}

// ---- A rectangular pattern of holes ----

// A 3 x 2 grid of holes of radius 2 at pitch 10 through a 30 x 20 x 30 block; the grid's
// directions are the block's ends at x = 30 and y = 20.
class PatternEditsThroughFrontGrid : public PatternEditsThroughFront {
 protected:
  static constexpr int kColumns = 3, kRows = 2;
  static constexpr double kPitch = 10, kRadius = 2, kDepth = 30;

  void SetUp() override {
    PatternEditsThroughFront::SetUp();
    Use(fx::BlockWithHoleGrid(kColumns, kRows, kPitch, kRadius, kDepth));
    // The block measures 30 x 20 x 30 and loses six cylinders of 4 pi * 30, so 18000 - 720 pi,
    // about 15738, has to come out before any test edits the grid.
    ASSERT_NEAR(m_volume,
                kColumns * kPitch * kRows * kPitch * kDepth -
                    kColumns * kRows * kPi * kRadius * kRadius * kDepth,
                1e-9 * m_volume);
    // The order of these loops fixes the index of every hole: x runs fastest, so hole (x, y) is
    // number y * 3 + x. The pattern is created from this order and its members are read back in
    // it. Hole (2, 1) is number 5, with its centre at (25, 15) and its wall looked up at (27, 15,
    // 15).
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        const int32_t hole = kwmtest::FaceNear(m_body, (x + 0.5) * kPitch + kRadius,
                                               (y + 0.5) * kPitch, kDepth / 2, LX_CLASS_cyl);
        ASSERT_NE(hole, 0);
        m_holes.push_back(hole);
        m_refs.push_back(Reference(hole));
      }
    // The plane ends at x = 30 and y = 20 give the directions of the columns and the rows. The
    // patterns are handed references on these faces, not the faces themselves.
    m_xEnd = Reference(kwmtest::FaceNear(m_body, kColumns * kPitch, 5, 5, LX_CLASS_plane));
    m_yEnd = Reference(kwmtest::FaceNear(m_body, 5, kRows * kPitch, 5, LX_CLASS_plane));
  }
  // Makes a new pattern over all six holes with each call; a test may call it twice and then has
  // two patterns on the same references. A direction of 0 leaves that direction out: the creation
  // still succeeds, and both the counts and the spacing given for it are kept, but a spacing edit
  // along it is refused.
  int Grid(int xDirection, int yDirection) {
    ZEM::Array<ZEM::Array<int>> occurrences;
    for (int reference : m_refs) {
      ZEM::Array<int> one;
      one.Add(reference);
      occurrences.Add(one);
    }
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int grid = Raw<slots::CreateRectangularPattern>()(
        &m_handle, occurrences, kColumns, kRows, kPitch, kPitch, xDirection, yDirection, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_NE(grid, 0);
    return grid;
  }
  // Every hole keeps its tag and radius and stands the spacings away from the first hole.
  void ExpectHolesAt(double xSpacing, double ySpacing) {
    double first[3] = {0, 0, 0};
    // Offsets are taken from the first hole, so a shift common to the whole grid does not show
    // here; the drag test compares absolute places instead. With spacings 8 and 11, hole (1, 1)
    // must stand at (8, 11) from the first.
    AxisOf(m_holes[0], first, kRadius);
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kColumns; ++x) {
        SCOPED_TRACE(testing::Message() << "hole " << x << ", " << y);
        const int32_t hole = m_holes[y * kColumns + x];
        double at[3] = {0, 0, 0};
        AxisOf(hole, at, kRadius);
        EXPECT_NEAR(at[0] - first[0], x * xSpacing, 1e-9);
        EXPECT_NEAR(at[1] - first[1], y * ySpacing, 1e-9);
      }
  }
  // Reads the six values twice, once through the slot that returns them together and once through
  // the single getters, so the two ways cannot disagree unnoticed. The arrays start at -1, which
  // no caller expects, so an output left unwritten is caught.
  void ExpectValues(int pattern, int xCount, int yCount, double xSpacing, double ySpacing,
                    int xDirection, int yDirection) {
    int counts[2] = {-1, -1}, directions[2] = {-1, -1};
    double spacings[2] = {-1, -1};
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Raw<slots::RectangularPatternValues>()(&m_handle, pattern, counts[0], counts[1], spacings[0],
                                           spacings[1], directions[0], directions[1], &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(counts[0], xCount);
    EXPECT_EQ(counts[1], yCount);
    // The spacing is compared to 1e-8, the same distance within which a pattern edit takes a new
    // spacing for no change.
    EXPECT_NEAR(spacings[0], xSpacing, 1e-8);
    EXPECT_NEAR(spacings[1], ySpacing, 1e-8);
    EXPECT_EQ(directions[0], xDirection);
    EXPECT_EQ(directions[1], yDirection);
    EXPECT_EQ(Raw<slots::RectangularPatternGetXCount>()(&m_handle, pattern, &result), xCount);
    EXPECT_EQ(Raw<slots::RectangularPatternGetYCount>()(&m_handle, pattern, &result), yCount);
    EXPECT_NEAR(Raw<slots::RectangularPatternGetXSpacing>()(&m_handle, pattern, &result), xSpacing,
                1e-8);
    EXPECT_NEAR(Raw<slots::RectangularPatternGetYSpacing>()(&m_handle, pattern, &result), ySpacing,
                1e-8);
    EXPECT_EQ(Raw<slots::RectangularPatternGetXDirection>()(&m_handle, pattern, &result),
              xDirection);
    EXPECT_EQ(Raw<slots::RectangularPatternGetYDirection>()(&m_handle, pattern, &result),
              yDirection);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  }

  std::vector<int32_t> m_holes;
  std::vector<int> m_refs;
  int m_xEnd = 0, m_yEnd = 0;
};

TEST_F(PatternEditsThroughFrontGrid, EitherSpacingEditedInOneShot) {
  const int grid = Grid(m_xEnd, m_yEnd);
  ExpectValues(grid, kColumns, kRows, kPitch, kPitch, m_xEnd, m_yEnd);
  // The members x and y are the spacings expected of the grid after the edit, not the request
  // alone.
  struct Row {
    const char* what;
    bool alongX;
    double spacing, x, y;
  };
  // The rows build on each other: the second runs on the grid the first has left, so it expects x
  // still at 8 while y goes from 10 to 11. Swapping or dropping a row changes what the other must
  // expect.
  for (const Row& row : {Row{"x closer", true, 8, 8, kPitch}, Row{"y wider", false, 11, 8, 11}}) {
    SCOPED_TRACE(row.what);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const ZEM::UpdateStatus status =
        row.alongX
            ? Raw<slots::RectangularPatternEditXSpacing>()(&m_handle, grid, row.spacing, &result)
            : Raw<slots::RectangularPatternEditYSpacing>()(&m_handle, grid, row.spacing, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(status, ZEM::UpdateStatusModelChanged);
    ExpectValidWithItsVolume();
    ExpectHolesAt(row.x, row.y);
    ExpectValues(grid, kColumns, kRows, row.x, row.y, m_xEnd, m_yEnd);
  }
  // The grid's own behaviour is back after each edit.
  ZEM::RectangularFacePatternBehaviourData behaviour;
  // Both values start as the opposite of those expected, so the getter must write them. A one-shot
  // edit that left the grid set to change its spacing would be seen here.
  behaviour.SetRigidOccurrences(true);
  behaviour.SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourTypeChange);
  Raw<slots::RectangularPatternGetBehaviour>()(&m_handle, grid, behaviour);
  EXPECT_FALSE(behaviour.GetRigidOccurrences());
  EXPECT_EQ(behaviour.GetSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeFixed);
}

TEST_F(PatternEditsThroughFrontGrid, EditsThatCannotRunLeaveTheModel) {
  // This grid has a y direction only, which serves two checks: an x edit fails for want of a
  // direction, and a y edit can be asked for later that has the direction it needs.
  const int noX = Grid(0, m_yEnd);
  ExpectValues(noX, kColumns, kRows, kPitch, kPitch, 0, m_yEnd);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::RectangularPatternEditXSpacing>()(&m_handle, noX, 8, &result),
            ZEM::UpdateStatusFailed);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "no x direction to space along";
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::RectangularPatternEditYSpacing>()(&m_handle, m_refs[0], 8, &result),
            ZEM::UpdateStatusFailed);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "a reference is no pattern";
  // While an operation is set the one-shot edit is refused.
  const double point[3] = {0, 0, 0}, along[3] = {1, 0, 0};
  // The drag is only set, neither configured nor started, and that is enough to block the one-shot
  // edit. The y spacing asked for is one this grid has a direction for, so the refusal comes from
  // the pending operation and carries its own code.
  session->AddSelectedReference(m_refs[0], result);
  session->OperationSetDragLinear(point, along, point, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Raw<slots::RectangularPatternEditYSpacing>()(&m_handle, noX, 8, &result),
            ZEM::UpdateStatusFailed);
  EXPECT_EQ(result, ZEM::ResultTypeOperationSet);
  // Drops the pending drag, which was never run; the holes and the pattern's values are then
  // checked to be as they were made.
  session->OperationClear(result);
  ExpectValidWithItsVolume();
  ExpectHolesAt(kPitch, kPitch);
  ExpectValues(noX, kColumns, kRows, kPitch, kPitch, 0, m_yEnd);

  // An occurrence list shorter than the grid makes no pattern.
  ZEM::Array<ZEM::Array<int>> two;
  for (int k = 0; k < 2; ++k) {
    ZEM::Array<int> one;
    one.Add(m_refs[k]);
    two.Add(one);
  }
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(
      Raw<slots::CreateRectangularPattern>()(&m_handle, two, 3, 1, kPitch, 0, m_xEnd, 0, &result),
      0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  EXPECT_EQ(Raw<slots::GetRectangularPatternCount>()(&m_handle, &result), 1);
}

// The grid's count changed by an edit that removes its last column: the pattern drops the
// column's occurrences and the body keeps their holes, now outside the pattern (the edit moves
// no face; what becomes of the dropped holes is the caller's).
TEST_F(PatternEditsThroughFrontGrid, TheCountChangedByAnEdit) {
  const int grid = Grid(m_xEnd, m_yEnd);
  ZEM::EditRectangularFacePatternData edit;
  // One action for each column and each row of the existing grid, in order: three for x, two for
  // y. Removing the last column drops the occurrences of holes 2 and 5.
  ZEM::Array<ZEM::EditFacePatternActionType> columns, rows;
  columns.Add(ZEM::EditFacePatternActionTypeKeep);
  columns.Add(ZEM::EditFacePatternActionTypeKeep);
  columns.Add(ZEM::EditFacePatternActionTypeRemove);
  rows.Add(ZEM::EditFacePatternActionTypeKeep);
  rows.Add(ZEM::EditFacePatternActionTypeKeep);
  edit.SetXDirectionActions(columns);
  edit.SetYDirectionActions(rows);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
  // An operation goes through fixed steps: set, configure, start, update, end. Configure returns
  // whether it can run, and the change is made by the update, not by setting or starting it.
  Raw<slots::OperationSetEditRectangularFacePattern>()(&m_handle, grid, edit, nullptr, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_TRUE(session->OperationConfigure(result)) << result;
  session->OperationStart(result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // The update reports a changed model although no face moves, since the pattern itself has lost a
  // column.
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  session->OperationEnd(result);
  EXPECT_EQ(Raw<slots::RectangularPatternGetXCount>()(&m_handle, grid, &result), kColumns - 1);
  EXPECT_EQ(Raw<slots::RectangularPatternGetYCount>()(&m_handle, grid, &result), kRows);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-9 * m_volume);
  // All six holes are checked, the two dropped ones included, because leaving the pattern must not
  // move them or take them from the body.
  ExpectHolesAt(kPitch, kPitch);
}

// A new spacing through the pattern edit within 1e-8 of the pattern's is no change: the edit
// runs and the holes stay; a spacing asked of a direction the pattern lacks is refused.
TEST_F(PatternEditsThroughFrontGrid, ASpacingTheGridHasIsNoChange) {
  const int grid = Grid(m_xEnd, m_yEnd);
  ZEM::EditRectangularFacePatternData edit;
  // The request is 10 + 1e-9, a tenth of the 1e-8 limit. Only the x spacing is given; the y
  // spacing is left out of the edit.
  edit.SetNewXDirectionSpacing(kPitch + 1e-9);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
  Raw<slots::OperationSetEditRectangularFacePattern>()(&m_handle, grid, edit, nullptr, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_TRUE(session->OperationConfigure(result)) << result;
  session->OperationStart(result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // The returned status is not compared here, only the result code; that nothing moved is shown by
  // the hole positions and the values read back below.
  session->OperationUpdate(result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  session->OperationEnd(result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // The finished operation is cleared before the next one is set on another pattern.
  session->OperationClear(result);
  ExpectHolesAt(kPitch, kPitch);
  ExpectValues(grid, kColumns, kRows, kPitch, kPitch, m_xEnd, m_yEnd);

  // A grid along y alone: an x spacing is refused, nothing set.
  const int column = Grid(0, m_yEnd);
  ZEM::EditRectangularFacePatternData along;
  // The request of 11 is well beyond the no-change limit, so the missing x direction is what gets
  // it refused.
  along.SetNewXDirectionSpacing(kPitch + 1);
  result = ZEM::ResultTypeSuccess;
  Raw<slots::OperationSetEditRectangularFacePattern>()(&m_handle, column, along, nullptr, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  // With the setting refused there is no operation to configure, so configure must answer false.
  EXPECT_FALSE(session->OperationConfigure(result));
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-9 * m_volume);
}

// A hole of the grid dragged along x: with rigid occurrences and a fixed spacing, every other
// hole follows by the same distance.
TEST_F(PatternEditsThroughFrontGrid, TheOthersFollowADraggedHole) {
  const int grid = Grid(m_xEnd, m_yEnd);
  ZEM::RectangularFacePatternBehaviourData rigid;
  // Rigid occurrences with a fixed spacing make the whole grid one rigid arrangement: moving a
  // single hole can only be answered by moving all of them.
  rigid.SetRigidOccurrences(true);
  rigid.SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourTypeFixed);
  Raw<slots::RectangularPatternSetBehaviour>()(&m_handle, grid, rigid);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
  // Only hole 0 is selected; the other five can move only by way of the pattern.
  session->AddSelectedReference(m_refs[0], result);
  // The drag starts on the axis of hole 0 at half the depth and ends at x = 7, which is a move of
  // 2 along x.
  const double point[3] = {5, 5, 15}, along[3] = {1, 0, 0}, to[3] = {7, 5, 15};
  session->OperationSetDragLinear(point, along, point, result);
  ASSERT_TRUE(session->OperationConfigure(result)) << result;
  session->OperationStart(result);
  // The step gives the drag its new target point, and the update that follows moves the faces
  // there.
  session->OperationStepDragLinear(to, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  session->OperationEnd(result);
  ExpectValidWithItsVolume();
  for (int k = 0; k < kColumns * kRows; ++k) {
    double at[3] = {0, 0, 0};
    AxisOf(m_holes[k], at, kRadius);
    // Absolute places, worked out from the index: the remainder gives the column and the
    // whole-number division the row. Hole 5 is column 2, row 1, and goes from (25, 15) to (27,
    // 15); its wall then reaches x = 29, still inside the block, so the volume can hold.
    EXPECT_NEAR(at[0], (k % kColumns + 0.5) * kPitch + 2, 1e-9) << k;
    EXPECT_NEAR(at[1], (k / kColumns + 0.5) * kPitch, 1e-9) << k;
  }
}

// ---- Behaviours, stagger and members of a grid ----

TEST_F(PatternEditsThroughFrontGrid, BehaviourStaggerAndMembersRows) {
  const int grid = Grid(m_xEnd, m_yEnd);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The host's record decides the structure behaviour: rigid and fixed is all rigid, rigid and
  // free to change changes the spacing (led by the grid itself), not rigid changes the shape.
  struct Row {
    bool rigid;
    ZEM::FacePatternSpacingBehaviourType spacing;
    ZEM::StructureObjectBehaviourType behaviour;
  };
  for (const Row& row : {Row{true, ZEM::FacePatternSpacingBehaviourTypeFixed,
                             ZEM::StructureObjectBehaviourTypeAllRigid},
                         Row{true, ZEM::FacePatternSpacingBehaviourTypeFixedIfPossible,
                             ZEM::StructureObjectBehaviourTypeChangeSpacing},
                         Row{false, ZEM::FacePatternSpacingBehaviourTypeChange,
                             ZEM::StructureObjectBehaviourTypeChangeLeafShape}}) {
    SCOPED_TRACE(testing::Message() << row.rigid << " " << row.spacing);
    // The record is written through the grid's slot, and the result is read in both forms: as a
    // structure behaviour with its leader, and as a record again. The spacing type must come back
    // exactly, so fixed if possible is not merged with free to change although both change the
    // spacing.
    ZEM::RectangularFacePatternBehaviourData data;
    data.SetRigidOccurrences(row.rigid);
    data.SetSpacingBehaviour(row.spacing);
    Raw<slots::RectangularPatternSetBehaviour>()(&m_handle, grid, data);
    int leading = -1;
    EXPECT_EQ(
        Raw<slots::StructureObjectGetStructureObjectBehaviour>()(&m_handle, grid, leading, &result),
        row.behaviour);
    EXPECT_EQ(leading, grid) << "a pattern of references leads itself";
    ZEM::RectangularFacePatternBehaviourData read;
    Raw<slots::RectangularPatternGetBehaviour>()(&m_handle, grid, read);
    EXPECT_EQ(read.GetSpacingBehaviour(), row.spacing);
    // This comes to true for the first two rows and false for the last, the same as the rigid flag
    // that was set.
    EXPECT_EQ(read.GetRigidOccurrences(),
              row.behaviour != ZEM::StructureObjectBehaviourTypeChangeLeafShape);
  }
  // Setting the behaviour by type: a grid of references leading itself changes its spacing.
  Raw<slots::StructureObjectSetStructureObjectBehaviourType>()(
      &m_handle, grid, grid, ZEM::StructureObjectBehaviourTypeChangeSpacing, &result);
  ZEM::RectangularFacePatternBehaviourData read;
  Raw<slots::RectangularPatternGetBehaviour>()(&m_handle, grid, read);
  EXPECT_EQ(read.GetSpacingBehaviour(), ZEM::FacePatternSpacingBehaviourTypeChange);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);

  // The stagger of the second direction and its dimension value.
  EXPECT_EQ(Raw<slots::RectangularPatternGetYStaggerType>()(&m_handle, grid), ZEM::StaggerTypeNone);
  // Asked while the type is none, the dimension value reads as 0.0 with a failure, so a caller has
  // to look at the result to tell this from a real offset of zero.
  EXPECT_EQ(Raw<slots::RectangularPatternGetYStaggerDimensionValue>()(&m_handle, grid, &result),
            0.0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "no dimensioned offset";
  result = ZEM::ResultTypeSuccess;
  // The type goes first, because the value has just been refused while no dimensioned offset was
  // set.
  Raw<slots::RectangularPatternSetYStaggerType>()(&m_handle, grid,
                                                  ZEM::StaggerTypeDimensionedOffset, &result);
  Raw<slots::RectangularPatternSetYStaggerDimensionValue>()(&m_handle, grid, 2.5, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Raw<slots::RectangularPatternGetYStaggerDimensionValue>()(&m_handle, grid, &result),
            2.5);
  const int onlyY = Grid(0, m_yEnd);
  Raw<slots::RectangularPatternSetYStaggerType>()(&m_handle, onlyY, ZEM::StaggerTypeHalfOffset,
                                                  &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "a stagger needs both directions";
  // The refused call must also leave the type as it was, not only report the failure.
  EXPECT_EQ(Raw<slots::RectangularPatternGetYStaggerType>()(&m_handle, onlyY),
            ZEM::StaggerTypeNone);

  // The members row by row, and the leaf references.
  ZEM::Array<int> members, leaves;
  result = ZEM::ResultTypeSuccess;
  Raw<slots::StructureObjectGetStructureMembers>()(&m_handle, grid, members, &result);
  // The occurrences hold references directly, with no pattern nested in them, so there are as many
  // leaves as members.
  Raw<slots::StructureObjectGetStructureLeafReferences>()(&m_handle, grid, leaves, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_EQ(members.GetSize(), kColumns * kRows);
  for (int k = 0; k < kColumns * kRows; ++k) EXPECT_EQ(members[k], m_refs[k]);
  EXPECT_EQ(leaves.GetSize(), kColumns * kRows);
  ExpectValidWithItsVolume();
}

// ---- Reference rows ----

TEST_F(PatternEditsThroughFrontGrid, AReferenceReadChangedAndSwapped) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int reference = m_refs[0];
  EXPECT_EQ(Raw<slots::ReferenceGetEntity>()(&m_handle, reference, &result), m_holes[0]);
  EXPECT_EQ(Raw<slots::ReferenceGetInstance>()(&m_handle, reference, &result), 0);
  Raw<slots::ReferenceSetBehaviour>()(&m_handle, reference, ZEM::ReferenceBehaviourPositioning,
                                      &result);
  EXPECT_EQ(Raw<slots::ReferenceGetBehaviour>()(&m_handle, reference, &result),
            ZEM::ReferenceBehaviourPositioning);
  ZEM::Array<int> rules;
  // A rule number put in beforehand, to show that the getter clears the list and does not append
  // to it.
  rules.Add(7);
  Raw<slots::ReferenceGetRules>()(&m_handle, reference, rules, &result);
  EXPECT_EQ(rules.GetSize(), 0) << "emptied first";
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);

  // Two more grids: one whose first hole is the same cylinder, one whose first hole is coaxial
  // with a smaller radius.
  const int32_t same = fx::BlockWithHoleGrid(kColumns, kRows, kPitch, kRadius, kDepth);
  const int32_t thinner = fx::BlockWithHoleGrid(kColumns, kRows, kPitch, 1, kDepth);
  const int32_t sameHole = kwmtest::FaceNear(same, 5 + kRadius, 5, 15, LX_CLASS_cyl);
  const int32_t thinHole = kwmtest::FaceNear(thinner, 6, 5, 15, LX_CLASS_cyl);
  struct Row {
    const char* what;
    int32_t to;
    bool check;
    ZEM::ResultType expected;
    int32_t entity;
  };
  // The order matters, since each row starts from the entity the last one left. The refused rows
  // run while the reference is still on hole 0; then a checked swap takes it to the equal cylinder
  // of the other body, and an unchecked one to hole 1, which the check had refused earlier. A dead
  // tag is refused even without the check.
  for (const Row& row :
       {Row{"the entity it has", m_holes[0], true, ZEM::ResultTypeSuccess, m_holes[0]},
        Row{"a parallel cylinder elsewhere", m_holes[1], true, ZEM::ResultTypeFailure, m_holes[0]},
        Row{"a coaxial cylinder of another radius", thinHole, true, ZEM::ResultTypeFailure,
            m_holes[0]},
        Row{"a plane for a cylinder",
            kwmtest::FaceNear(m_body, kColumns * kPitch, 5, 5, LX_CLASS_plane), true,
            ZEM::ResultTypeFailure, m_holes[0]},
        Row{"a dead tag", 999999, false, ZEM::ResultTypeObjectNotFound, m_holes[0]},
        Row{"the same cylinder of another body", sameHole, true, ZEM::ResultTypeSuccess, sameHole},
        Row{"anything, unchecked", m_holes[1], false, ZEM::ResultTypeSuccess, m_holes[1]}}) {
    SCOPED_TRACE(row.what);
    // The swap goes in with an error code and still has to succeed in some rows, so it must write
    // success itself and must not stop at an earlier failure.
    result = ZEM::ResultTypeObjectNotFound;
    Raw<slots::ReferenceSwapEntity>()(&m_handle, reference, row.to, false, row.check, &result);
    EXPECT_EQ(result, row.expected);
    EXPECT_EQ(Raw<slots::ReferenceGetEntity>()(&m_handle, reference, &result), row.entity);
  }
  Raw<slots::ReferenceSwapEntity>()(&m_handle, 0, m_holes[0], false, false, &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  // The last row has moved the reference back to a hole of the session's body, so it does not
  // point into either of the bodies deleted here. Ending the table on the other body's hole would
  // leave it on a deleted face.
  LX_TAG_t bodies[2] = {same, thinner};
  LX_ENTITY_delete(2, bodies);
}

// Every row of a reference refuses a tag that names no reference, and a handle without a
// session, each with its code and nothing changed.
TEST_F(PatternEditsThroughFrontGrid, ReferenceRowsRefuseWhatIsNoReference) {
  const int grid = Grid(m_xEnd, m_yEnd);
  ZEM::SessionHandle gone = HandleFor(session->GetTag() + 100000);
  // Three ways to name no reference: nothing at all, a live pattern of the session, and a kernel
  // face. The result codes depend on the slot, not on the tag: reading the entity or setting the
  // behaviour gives a plain failure, while the rules and the swap report an object not found.
  for (int tag : {0, grid, m_holes[0]}) {
    SCOPED_TRACE(tag);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Raw<slots::ReferenceGetEntity>()(&m_handle, tag, &result), 0);
    EXPECT_EQ(result, ZEM::ResultTypeFailure);
    result = ZEM::ResultTypeSuccess;
    Raw<slots::ReferenceSetBehaviour>()(&m_handle, tag, ZEM::ReferenceBehaviourPositioning,
                                        &result);
    EXPECT_EQ(result, ZEM::ResultTypeFailure);
    result = ZEM::ResultTypeSuccess;
    ZEM::Array<int> rules;
    Raw<slots::ReferenceGetRules>()(&m_handle, tag, rules, &result);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
    result = ZEM::ResultTypeSuccess;
    // The target is a live face and the check is off, so only the reference tag can be the cause
    // of the refusal.
    Raw<slots::ReferenceSwapEntity>()(&m_handle, tag, m_holes[1], false, false, &result);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
    EXPECT_FALSE(Raw<slots::ReferenceIsSelected>()(&m_handle, tag, &result));
  }
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::ReferenceGetEntity>()(&gone, m_refs[0], &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  result = ZEM::ResultTypeSuccess;
  ZEM::Array<int> features;
  // An entry placed beforehand, so that the emptying of the output can be seen.
  features.Add(3);
  EXPECT_EQ(Raw<slots::ReferenceListFeatures>()(&gone, m_refs[0], features, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess) << "without a session the result is untouched";
  EXPECT_EQ(features.GetSize(), 0) << "but the output is emptied";
  EXPECT_EQ(Raw<slots::ReferenceListFeatures>()(&m_handle, m_refs[0], features, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess) << "a reference without features";
  // Without a session the three slots answer differently: reading the entity reports a failure,
  // listing features leaves the result alone, and setting features reports an object not found. A
  // caller cannot rely on one code for a missing session.
  Raw<slots::ReferenceSetFeatures>()(&gone, m_refs[0], features, &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_EQ(Raw<slots::ReferenceGetEntity>()(&m_handle, m_refs[0], &result), m_holes[0]);
  ExpectValidWithItsVolume();
}

// ---- Table-A checks of patterns, references and structures ----

TEST_F(PatternEditsThroughFrontGrid, TableAChecksOfPatternsReferencesAndStructures) {
  const int grid = Grid(m_xEnd, m_yEnd);
  // These checks take the session object itself, not a pointer to a handle as the other slots do.
  ZEM::Interface* iface = session;
  // Builds the nested lists from braces. An empty pair gives no list at all, which the rigid-group
  // check accepts, while a list holding the single element 0 is one group and is refused.
  auto arrays = [](std::initializer_list<std::initializer_list<int>> lists) {
    ZEM::Array<ZEM::Array<int>> out;
    for (auto list : lists) {
      ZEM::Array<int> one;
      for (int tag : list) one.Add(tag);
      out.Add(one);
    }
    return out;
  };
  auto array = [](std::initializer_list<int> tags) {
    ZEM::Array<int> out;
    for (int tag : tags) out.Add(tag);
    return out;
  };
  const int32_t top = kwmtest::FaceNear(m_body, 5, 5, kDepth, LX_CLASS_plane);
  const int topRef = Reference(top);
  using Check = std::function<void(ZEM::ResultType*)>;
  struct Row {
    const char* what;
    ZEM::ResultType expected;
    Check check;
  };
  const Row rows[] = {
      {"a grid of references is a face pattern", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateFacePattern>()(iface, grid, r); }},
      {"a reference is no face pattern", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateFacePattern>()(iface, m_refs[0], r); }},
      {"a grid is a model object", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateModelObject>()(iface, grid, r); }},
      {"a face is no model object", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateModelObject>()(iface, top, r); }},
      {"a grid is a symmetry object", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSymmetryObject>()(iface, grid, r); }},
      {"no sub-object and no trailing value", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSubObjectOrNone>()(iface, 0, 0, r); }},
      {"no sub-object but a trailing value", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSubObjectOrNone>()(iface, 0, 1, r); }},
      {"a reference without instance, flag false", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateInstanceFlag>()(iface, m_refs[0], false, r); }},
      {"a reference without instance, flag true", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateInstanceFlag>()(iface, m_refs[0], true, r); }},
      {"distinct occurrence tags", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // Zero stands for a gap and may occur in several occurrences; only a real tag that is
         // repeated counts as a duplicate.
         Raw<slots::ValidateOccurrenceTags>()(iface, arrays({{m_refs[0], 0}, {m_refs[1], 0}}), r);
       }},
      {"a tag in two occurrences", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateOccurrenceTags>()(iface, arrays({{m_refs[0]}, {m_refs[0]}}), r);
       }},
      {"no rigid group at all", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateRigidGroups>()(iface, arrays({}), r); }},
      {"a rigid group of one element", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateRigidGroups>()(iface, arrays({{0}}), r); }},
      {"a rigid group not starting with 0", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // Two elements, so the length is not what is wrong; the group lacks the leading 0 that
         // the accepted group below has.
         Raw<slots::ValidateRigidGroups>()(iface, arrays({{top, m_body}}), r);
       }},
      {"a rigid group of a body and a face", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateRigidGroups>()(iface, arrays({{0, m_body, top}}), r);
       }},
      {"a row of one with a direction", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // A row with a single element has nothing to be spaced along, so the direction must be 0
         // here, and a real reference is refused.
         Raw<slots::ValidateRowDirectionReference>()(iface, 1, m_xEnd, m_body, r);
       }},
      {"a row of one without a direction", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateRowDirectionReference>()(iface, 1, 0, m_body, r);
       }},
      {"a planar face cuts a section", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSectionPlanarReferences>()(iface, array({topRef}), r);
       }},
      {"a cylinder cuts no section", ZEM::ResultTypeReferenceNotInRelation,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSectionPlanarReferences>()(iface, array({m_refs[0]}), r);
       }},
      {"a face is no plane geometry", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // The same reference that cuts a section as a planar face in the row above is refused
         // here, so this check does not accept a plane merely because the face is flat.
         Raw<slots::ValidateSectionPlaneReferences>()(iface, array({topRef}), r);
       }},
      {"a face is no unused geometry", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateUnusedGeometryReferences>()(iface, array({topRef}), r);
       }},
      {"any reference in mode 1", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateSituatedReference>()(iface, 0, 1, r); }},
      {"a reference on a body", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSituatedReference>()(iface, m_refs[0], 0, r);
       }},
      {"a grid of references changing spacing, led by itself", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSymmetryStructureBehaviour>()(
             iface, grid, grid, ZEM::StructureObjectBehaviourTypeChangeSpacing, r);
       }},
      {"a grid of references changing spacing, led by none", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSymmetryStructureBehaviour>()(
             iface, grid, 0, ZEM::StructureObjectBehaviourTypeChangeSpacing, r);
       }},
      {"members that are patterns", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSymmetryStructureMembers>()(iface, arrays({{grid}}), r);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A plain failure is not among the codes the table expects, so every check has to write its
    // result to pass, the refusing ones included.
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    row.check(&result);
    EXPECT_EQ(result, row.expected);
  }

  // The references of one occurrence: a gap, then a hole; the classes and the body come back.
  ZEM::Array<int> classes;
  int body = 0;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  Raw<slots::ValidateOccurrenceReferences>()(iface, array({0, m_refs[0]}), body, classes, false,
                                             true, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(body, m_body);
  ASSERT_EQ(classes.GetSize(), 2);
  EXPECT_EQ(classes[0], 0);
  EXPECT_EQ(classes[1], LX_CLASS_cyl);
  Raw<slots::ValidateOccurrenceReferences>()(iface, array({0, topRef}), body, classes, false, true,
                                             &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound) << "a plane where a cylinder stood";
  Raw<slots::ValidateOccurrenceReferences>()(iface, array({0}), body, classes, false, true,
                                             &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound) << "gaps only";

  // Without a session every check answers 1.
  ZEM::Interface* none = nullptr;
  result = ZEM::ResultTypeSuccess;
  // The same grid passes this check with a session in the table above, so the refusal here comes
  // from the missing session alone.
  Raw<slots::ValidateSymmetryObject>()(none, grid, &result);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  ExpectValidWithItsVolume();
}

// ---- The selection and the process-wide set of sessions ----

TEST_F(PatternEditsThroughFrontGrid, TwoFacesSelectedClearedAndSelectedAgain) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Both lambdas write to the result of the test itself, so it always holds the code of the last
  // call, whichever of them made it.
  auto selected = [&] { return Raw<slots::GetSelectedReferenceCount>()(&m_handle, &result); };
  auto isSelected = [&](int reference) {
    return Raw<slots::ReferenceIsSelected>()(&m_handle, reference, &result);
  };
  // The second pass runs on the same references after a clear. It shows that clearing only empties
  // the selection: the references live on and can be selected again, with the count going back to
  // 2 and not adding up.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    session->AddSelectedReference(m_refs[0], result);
    session->AddSelectedReference(m_refs[1], result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(selected(), 2);
    EXPECT_TRUE(isSelected(m_refs[0]));
    EXPECT_TRUE(isSelected(m_refs[1]));
    EXPECT_FALSE(isSelected(m_refs[2]));
    Raw<slots::ClearSelections>()(&m_handle, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(selected(), 0);
    EXPECT_FALSE(isSelected(m_refs[0]));
    EXPECT_FALSE(isSelected(m_refs[1]));
  }
  EXPECT_FALSE(isSelected(0)) << "a tag that names nothing is not selected";
  ExpectValidWithItsVolume();
}

TEST_F(PatternEditsThroughFront, ClearingEverySessionLeavesNoSessionAndNoKernelMemory) {
  // Taken before the body is made, which is why this test uses the plain fixture: the grid fixture
  // builds its body in SetUp, and that would already be part of the figure.
  const long memory = LXT_memory_outstanding();
  Use(fx::BlockWithHoleGrid(2, 1));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Interface* second = NewSession(result);
  ASSERT_NE(second, nullptr);
  // The tags are copied now because neither session object can be asked for its tag once the
  // sessions are cleared.
  const std::vector<int> tags{session->GetTag(), second->GetTag()};
  const int32_t hole = kwmtest::FaceNear(m_body, 7, 5, 15, LX_CLASS_cyl);
  ZEM::Array<ZEM::Array<int>> occurrences;
  ZEM::Array<int> one;
  one.Add(Reference(hole));
  occurrences.Add(one);
  // A closed pattern of one occurrence with angle 0 and no axis is accepted. It gives the session
  // a pattern, a part and references to let go of.
  EXPECT_NE(
      Raw<slots::CreateCircularPattern>()(&m_handle, occurrences, nullptr, true, 0, 0, &result), 0);
  // The second session refers to a face of the same body, so more than one session has a hold on
  // it when they are cleared.
  second->CreateReference(hole, 0, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);

  ZEM::Interface::ClearInteractions();
  // The pointer is stale once the sessions are cleared; setting it to null keeps any later code,
  // the base's TearDown included, from following it.
  session = nullptr;
  for (int tag : tags) {
    // The handle is made afresh from the saved tag, and the result starts as a success, so the
    // failure has to come from finding no session with that tag.
    ZEM::SessionHandle handle = HandleFor(tag);
    result = ZEM::ResultTypeSuccess;
    Raw<slots::ClearSelections>()(&handle, &result);
    EXPECT_EQ(result, ZEM::ResultTypeFailure) << "no session has the tag";
  }
  // Deleted here and not in TearDown, because the memory can only be back at its first figure once
  // the body is gone. Zeroing the member then keeps TearDown from deleting the body a second time.
  LX_ENTITY_delete(1, &m_body);
  m_body = 0;
  EXPECT_EQ(LXT_memory_outstanding(), memory);
}

}  // namespace
