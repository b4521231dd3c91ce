// The three pattern kinds on real bodies: a bolt circle of six holes about its bore, a block with
// a grid of holes, and a row of holes placed by their own transforms. Transforms are checked by
// carrying one hole's axis onto another's; edits by the occurrences and bindings they leave; the
// bodies stay valid with their volume.
#include <cmath>

#include "../base/ModelTestSupport.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/PatternPosition.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

using Actions = std::vector<ZEM::EditFacePatternActionType>;
constexpr auto kKeep = ZEM::EditFacePatternActionTypeKeep;
constexpr auto kRemove = ZEM::EditFacePatternActionTypeRemove;
constexpr auto kInsert = ZEM::EditFacePatternActionTypeInsert;

// A failed evaluation gives -1, which no solid can have as its volume, so the comparison in the
// test fails instead of passing by chance.
double Volume(LX_TAG_t body) {
  double amount = 0;
  return LX_TOPOL_eval_mass_props(1, &body, 1.0, nullptr, &amount, nullptr, nullptr, nullptr,
                                  nullptr) == 0
             ? amount
             : -1;
}

// Both conditions are needed: n starts at 0, so a call that fails before counting faults would
// otherwise look like a valid body.
bool Valid(LX_TAG_t body) {
  int n = 0;
  LX_check_fault_t* faults = nullptr;
  const bool ok = LX_BODY_check(body, nullptr, &n, &faults) == 0 && n == 0;
  LX_MEMORY_free(faults);
  return ok;
}

// The base of the circular, rectangular and user-defined tests. It owns the bodies and offers
// lookups of faces by geometry and small checks on bindings and the journal. Patterns must be
// destroyed by each test.
class PatternKinds : public ReferenceSessionTest {
 protected:
  void TearDown() override {
    for (LX_TAG_t body : m_bodies) {
      // Patterns only refer to faces, so the body is checked once more before it goes, whatever
      // edits or rollbacks the test made.
      EXPECT_TRUE(Valid(body));
      m_lx.EntityDelete(body);
    }
    ReferenceSessionTest::TearDown();
  }
  LX_TAG_t Keep(LX_TAG_t body) {
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    return body;
  }
  // A reference on each face whose analytic data says it is a cylinder of the radius, with the
  // point on its axis.
  std::vector<std::pair<Reference*, Vec>> Cylinders(LX_TAG_t body, double radius) {
    std::vector<std::pair<Reference*, Vec>> out;
    for (LX_TAG_t face : fx::Faces(body)) {
      Vec position;
      Dir direction;
      double r = 0;
      // Both the kind of surface and the radius must match, so bore and bolt holes can be told
      // apart. The result follows the order of the faces, so callers sort it by position.
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &position, &direction, &r, nullptr,
                               nullptr, nullptr, nullptr) != 4002 ||
          std::fabs(r - radius) > 1e-9)
        continue;
      out.push_back({Reference::TestCreate(m_session, face, nullptr), position});
    }
    return out;
  }
  // A reference on the planar face whose normal is the direction.
  Reference* PlaneFacing(LX_TAG_t body, const Dir& normal) {
    for (LX_TAG_t face : fx::Faces(body)) {
      Vec position;
      Dir direction;
      // The parallel test accepts both directions, so the sign of the dot product decides. For (1,
      // 0, 0) the opposite face with (-1, 0, 0) is parallel, but its product is -1 and it is
      // passed over. Null is returned if no face fits.
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &position, &direction, nullptr, nullptr,
                               nullptr, nullptr, nullptr) == 4001 &&
          Dir::IsParallel(direction, normal) &&
          direction.x * normal.x + direction.y * normal.y + direction.z * normal.z > 0)
        return Reference::TestCreate(m_session, face, nullptr);
    }
    return nullptr;
  }
  // Tells whether the object is among the changes recorded since the mark. The tests use it to
  // show that a refused or empty edit leaves no trace.
  bool Journalled(RollableEntity* object, int32_t mark) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }
  static bool Near(const Vec& a, const Vec& b) {
    return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9 &&
           std::fabs(a.z - b.z) < 1e-9;
  }
  static bool BoundTo(Reference* reference, Object* object) {
    std::vector<Object*> bound;
    reference->GetObjects(bound);
    return std::count(bound.begin(), bound.end(), object) != 0;
  }

  std::vector<LX_TAG_t> m_bodies;
};

// ---- Circular ----

class BoltCircle : public PatternKinds {
 protected:
  void SetUp() override {
    PatternKinds::SetUp();
    m_flange = Keep(fx::BoltCircleFlange(6));
    // The bore is the cylinder of radius 20. If none is found, at(0) throws and the test fails
    // here rather than on a null axis later.
    m_bore = Cylinders(m_flange, 20).at(0).first;
    // The holes in turn about the axis, the first on +x.
    m_holes.resize(6);
    for (const auto& [reference, position] : Cylinders(m_flange, 3)) {
      // atan2 answers between -pi and pi. Negative angles are moved up a full turn, so the hole at
      // -60 degrees becomes 300 degrees and gets slot 5.
      double angle = std::atan2(position.y, position.x);
      if (angle < 0) angle += 2 * M_PI;
      // The remainder is needed for the hole on +x: a y slightly below zero gives an angle near 2
      // * pi, which rounds to 6 and must become slot 0.
      m_holes[static_cast<int>(std::lround(angle / (M_PI / 3))) % 6] = {reference, position};
    }
    // Every slot must be filled. Two holes falling into one slot would leave another null and be
    // caught here.
    for (const auto& hole : m_holes) ASSERT_NE(hole.first, nullptr);
    EXPECT_NEAR(Volume(m_flange), 20460 * M_PI, 1e-6);
  }
  // A closed pattern of the six holes about the bore.
  CircularPattern* BoltPattern() {
    std::vector<Object*> seed = {m_holes[0].first};
    CircularPattern* pattern = CircularPattern::CreateClosed(m_session, seed, 6, m_bore);
    // The seed fills occurrence 0, so the loop sets only the other five.
    for (int i = 1; i < 6; ++i) {
      std::vector<Object*> occurrence = {m_holes[i].first};
      EXPECT_TRUE(pattern->SetOccurrence(occurrence, i));
    }
    return pattern;
  }

  LX_TAG_t m_flange = 0;
  Reference* m_bore = nullptr;
  std::vector<std::pair<Reference*, Vec>> m_holes;
};

TEST_F(BoltCircle, OccurrenceTransformsTurnOneHoleOntoAnother) {
  CircularPattern* pattern = BoltPattern();
  // A closed pattern spreads its occurrences over the full turn: 2 * pi / 6 = pi / 3.
  EXPECT_NEAR(pattern->GetSpacing(), M_PI / 3, 1e-15);
  EXPECT_EQ(pattern->GetMemberObjectType(), 0);
  EXPECT_TRUE(BoundTo(m_bore, pattern));
  Vec point;
  Dir axis;
  ASSERT_TRUE(pattern->GetAxis(point, axis));
  EXPECT_TRUE(Dir::IsParallel(axis, Dir(0, 0, 1)));

  // The pairs cover a turn back, a turn forward, a step across several holes and no turn at all.
  // Only the point reached is compared, so for 1 to 5 a turn of 240 degrees and one of -120 are
  // equally good.
  for (const auto& [from, to] : std::vector<std::pair<int, int>>{{2, 0}, {0, 2}, {1, 5}, {4, 4}}) {
    SCOPED_TRACE(::testing::Message() << from << " to " << to);
    Xform xform;
    ASSERT_TRUE(pattern->GetOccurrenceTransform(from, to, xform));
    EXPECT_TRUE(Near(Xform::TransformedPoint(xform, m_holes[from].second), m_holes[to].second));
  }
  Xform same;
  ASSERT_TRUE(pattern->GetOccurrenceTransform(1, 1, same));
  EXPECT_TRUE(Xform::IsIdentity(same));
  Xform untouched = Xform::Identity();
  // Occurrences are numbered 0 to 5, so 6 and -1 are refused.
  EXPECT_FALSE(pattern->GetOccurrenceTransform(0, 6, untouched));
  EXPECT_FALSE(pattern->GetOccurrenceTransform(-1, 0, untouched));

  // The composed transform of a one-level path is the plain one, applied after the given one.
  Xform composed = Xform::Identity();
  EXPECT_TRUE(pattern->ComposePositionTransform({2}, {0}, composed));
  EXPECT_TRUE(Near(Xform::TransformedPoint(composed, m_holes[2].second), m_holes[0].second));
  Xform kept = Xform::Identity();
  // Empty paths name no occurrence. The call fails and leaves the caller's transform as it was.
  EXPECT_FALSE(pattern->ComposePositionTransform({}, {}, kept));
  EXPECT_TRUE(Xform::IsIdentity(kept));

  // In a circular pattern the extremes are the first and last occurrence, even when the pattern is
  // closed and the two are neighbours.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(pattern->IsExtremeOccurrencePosition(PatternPosition(pattern, i, -1)),
              i == 0 || i == 5);
  EXPECT_TRUE(pattern->AreAllOccurrencesComplete());
  std::vector<Reference*> defining;
  pattern->AppendDefiningReferences(defining);
  EXPECT_EQ(defining, std::vector<Reference*>{m_bore});
  EXPECT_EQ(PatternPosition::GetAxisIndexOfEntity(m_bore->GetEntityTag(), pattern),
            PatternPosition::kFirstAxis);

  // Without its axis no turn can be made, and the pattern keeps only its seed.
  pattern->RemoveReference(m_bore);
  // Losing the axis also shrinks the pattern: the five other occurrences go with their bindings
  // and the spacing becomes 0, while the closed flag stays.
  EXPECT_EQ(pattern->GetAxisReference(), nullptr);
  EXPECT_FALSE(BoundTo(m_bore, pattern));
  EXPECT_EQ(pattern->GetOccurrenceCount(), 1);
  EXPECT_EQ(pattern->GetSpacing(), 0.0);
  EXPECT_TRUE(pattern->IsClosed());
  for (int i = 1; i < 6; ++i) EXPECT_FALSE(BoundTo(m_holes[i].first, pattern));
  EXPECT_FALSE(pattern->GetAxis(point, axis));
  pattern->Destroy();
  // The seed hole was the last one bound, and it is released only by Destroy.
  EXPECT_EQ(m_holes[0].first->GetObjectCount(), 0);
  EXPECT_NEAR(Volume(m_flange), 20460 * M_PI, 1e-6);
}

TEST_F(BoltCircle, ClosedSpacingCountsAndOccurrencesOfNulls) {
  std::vector<Object*> seed = {m_holes[0].first};
  // Counts 0 and 1 have no step between occurrences, so the spacing is 0 rather than a division by
  // zero or a full turn. Four occurrences give 2 * pi / 4.
  for (const auto& [count, spacing] :
       std::vector<std::pair<int, double>>{{0, 0}, {1, 0}, {4, 1.5707963267948966}}) {
    CircularPattern* pattern = CircularPattern::CreateClosed(m_session, seed, count, m_bore);
    EXPECT_EQ(pattern->GetSpacing(), spacing) << count;
    EXPECT_EQ(pattern->GetOccurrenceCount(), count);
    pattern->Destroy();
  }
  CircularPattern* open = CircularPattern::CreateOpen(m_session, seed, 3, 0.25, m_bore);
  // An open pattern keeps the spacing it was given and doesn't derive it from the count.
  EXPECT_EQ(open->GetSpacing(), 0.25);
  std::vector<Object*> nulls = {nullptr};
  // A list with nothing but nulls is accepted, yet no null is stored: the occurrence ends up
  // empty.
  EXPECT_TRUE(open->SetOccurrence(nulls, 1));
  EXPECT_TRUE(open->GetOccurrences()[1].empty()) << "nothing bound: the occurrence stays empty";
  EXPECT_EQ(open->GetPatternFaceType(0), 2);
  // Three occurrences are numbered 0 to 2, so 3 is out of range.
  EXPECT_FALSE(open->SetOccurrence(seed, 3));
  // Occurrence 1 was set with nulls and 2 was never set, so both lack the member the seed has.
  EXPECT_FALSE(open->AreAllOccurrencesComplete());
  CircularPattern* axisless = CircularPattern::CreateOpen(m_session, seed, 2, 0.1, nullptr);
  // Without an axis the spacing can't be changed, and no turn between two occurrences exists. From
  // an occurrence to itself no axis is needed, so that call still succeeds.
  EXPECT_FALSE(axisless->SetSpacing(0.2));
  Xform turn;
  EXPECT_FALSE(axisless->GetOccurrenceTransform(0, 1, turn)) << "no line to turn about";
  EXPECT_TRUE(axisless->GetOccurrenceTransform(1, 1, turn));
  axisless->Destroy();

  // A new axis lets go of the old one.
  open->SetAxisReference(m_holes[5].first);
  // The cylinder of a hole serves as an axis as well as the bore does. The old binding must go, or
  // the bore would still count a pattern that no longer turns about it.
  EXPECT_FALSE(BoundTo(m_bore, open));
  EXPECT_TRUE(BoundTo(m_holes[5].first, open));
  open->Destroy();
  EXPECT_EQ(m_holes[5].first->GetObjectCount(), 0);
  EXPECT_EQ(m_bore->GetObjectCount(), 0);
}

TEST_F(BoltCircle, EditActionsKeepRemoveAndInsertOccurrences) {
  std::vector<Object*> a = {m_holes[0].first}, b = {m_holes[1].first}, c = {m_holes[2].first};
  CircularPattern* pattern = CircularPattern::CreateOpen(m_session, a, 3, M_PI / 3, m_bore);
  pattern->SetOccurrence(b, 1);
  pattern->SetOccurrence(c, 2);

  const int32_t mark = m_session->CreateMark();
  // Two actions don't cover three occurrences, and 7 is no action the pattern accepts. Lists are
  // checked before anything is changed.
  Actions wrongCount = {kKeep, kKeep}, unknown = {kKeep, kKeep, ZEM::EditFacePatternActionType(7)};
  EXPECT_FALSE(pattern->ApplyEditPatternActions(wrongCount));
  EXPECT_FALSE(pattern->ApplyEditPatternActions(unknown));
  EXPECT_FALSE(Journalled(pattern, mark)) << "a refusal changes nothing";

  // Keep and Remove each use up one existing occurrence, while Insert uses none and adds an empty
  // one. Here a is kept, b removed, an empty occurrence inserted and c kept, so the count stays 3.
  Actions actions = {kKeep, kRemove, kInsert, kKeep};
  ASSERT_TRUE(pattern->ApplyEditPatternActions(actions));
  EXPECT_EQ(pattern->GetOccurrences(), (std::vector<std::vector<Object*>>{a, {}, c}));
  EXPECT_FALSE(BoundTo(m_holes[1].first, pattern));
  EXPECT_EQ(pattern->GetSpacing(), M_PI / 3);

  // Rolled back, the old occurrences and their bindings return.
  m_session->RollToMark(mark);
  // The rollback must restore the bindings together with the lists, and the lookup by tag must
  // find hole 1 at occurrence 1 again.
  EXPECT_EQ(pattern->GetOccurrences(), (std::vector<std::vector<Object*>>{a, b, c}));
  EXPECT_EQ(pattern->FindOccurrenceFromTag(m_holes[1].first->GetEntityTag(), nullptr, false), 1)
      << "the position map is built again";

  // Removing every occurrence destroys the pattern.
  const int32_t tag = pattern->GetTag();
  // The tag is read beforehand, because the pattern can't be asked for it once it has been
  // destroyed.
  Actions all = {kRemove, kRemove, kRemove};
  EXPECT_TRUE(pattern->ApplyEditPatternActions(all));
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(tag), nullptr);
}

TEST_F(BoltCircle, CompareValidityAndMalformedPatterns) {
  std::vector<Object*> seed = {m_holes[0].first};
  CircularPattern* a = CircularPattern::CreateOpen(m_session, seed, 2, 0.5, m_bore);
  // A difference of 5e-12 in the spacing counts as equal and one of 1e-9 as different, so the
  // tolerance lies between them.
  CircularPattern* b = CircularPattern::CreateOpen(m_session, seed, 2, 0.5 + 5e-12, m_bore);
  CircularPattern* c = CircularPattern::CreateOpen(m_session, seed, 2, 0.5 + 1e-9, m_bore);
  EXPECT_EQ(a->Compare(b, TaggedEntity::CompareModeByContent), 0);
  EXPECT_NE(a->Compare(c, TaggedEntity::CompareModeByContent), 0);
  std::vector<TaggedEntity*> bad;
  std::vector<ZEM::InvalidityType> codes;
  EXPECT_TRUE(a->CheckValidity(bad, codes));
  a->Destroy();
  b->Destroy();
  c->Destroy();

  // Each kind makes a pattern that is malformed in its own way, and each must report exactly one
  // code. Kinds other than 0 and 1 give null. Such patterns are let go with DestroyInvalid and not
  // with Destroy.
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    CircularPattern* invalid = CircularPattern::CreateInvalid(m_session, kind);
    ASSERT_NE(invalid, nullptr);
    bad.clear();
    codes.clear();
    EXPECT_FALSE(invalid->CheckValidity(bad, codes));
    EXPECT_EQ(codes, std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeUnknownReference});
    invalid->DestroyInvalid();
  }
  EXPECT_EQ(CircularPattern::CreateInvalid(m_session, 2), nullptr);
}

// ---- Rectangular ----

class HoleGrid : public PatternKinds {
 protected:
  // The holes of a 3 x 2 grid of pitch 10, as occurrence numbers y * 3 + x.
  void SetUp() override {
    PatternKinds::SetUp();
    m_block = Keep(fx::BlockWithHoleGrid(3, 2));
    m_holes.resize(6);
    for (const auto& [reference, position] : Cylinders(m_block, 2)) {
      const int x = static_cast<int>(std::lround((position.x - 5) / 10));
      const int y = static_cast<int>(std::lround((position.y - 5) / 10));
      // A hole at (15, 15) has x = 1 and y = 1 and so gets number 4, the same numbering the
      // pattern uses for its occurrences.
      m_holes[y * 3 + x] = {reference, position};
    }
    for (const auto& hole : m_holes) ASSERT_NE(hole.first, nullptr);
    m_xDir = PlaneFacing(m_block, Dir(1, 0, 0));
    m_yDir = PlaneFacing(m_block, Dir(0, 1, 0));
    ASSERT_NE(m_xDir, nullptr);
    ASSERT_NE(m_yDir, nullptr);
    // The block is 30 x 20 x 30, and six holes of radius 2 go through its height of 30: 18000 -
    // 720 * pi, about 15738.05.
    EXPECT_NEAR(Volume(m_block), 30 * 20 * 30 - 6 * M_PI * 4 * 30, 1e-6);
  }
  RectangularPattern* Grid(double xSpacing = 10, double ySpacing = 10) {
    std::vector<Object*> seed = {m_holes[0].first};
    RectangularPattern* grid =
        RectangularPattern::Create(m_session, seed, 3, 2, xSpacing, ySpacing, m_xDir, m_yDir);
    // Occurrence 0 comes from the seed. The directions are the faces looking along +x and +y, so a
    // step in either count moves along that normal.
    for (int n = 1; n < 6; ++n) {
      std::vector<Object*> occurrence = {m_holes[n].first};
      EXPECT_TRUE(grid->SetOccurrence(occurrence, n % 3, n / 3));
    }
    return grid;
  }
  Object* Hole(int n) const { return m_holes[n].first; }

  LX_TAG_t m_block = 0;
  std::vector<std::pair<Reference*, Vec>> m_holes;
  Reference* m_xDir = nullptr;
  Reference* m_yDir = nullptr;
};

TEST_F(HoleGrid, NumberingCornersAndTransformsOfTheGrid) {
  RectangularPattern* grid = Grid();
  // Column 2 of row 1 is 1 * 3 + 2 = 5. Row 2 doesn't exist in a grid of two rows, and 6 is past
  // the last occurrence.
  EXPECT_EQ(grid->GetOccurrenceNum(2, 1), 5);
  EXPECT_EQ(grid->GetOccurrenceNum(0, 2), -1);
  int x = -1, y = -1;
  EXPECT_TRUE(grid->GetXYFromOccurrenceNum(5, x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(2, 1));
  EXPECT_FALSE(grid->GetXYFromOccurrenceNum(6, x, y));

  for (const auto& [from, to] : std::vector<std::pair<int, int>>{{0, 5}, {5, 1}, {3, 2}}) {
    Xform xform;
    ASSERT_TRUE(grid->GetOccurrenceTransform(from, to, xform));
    // Occurrences of a grid are only shifted against each other, so besides reaching the right
    // hole the transform must not turn.
    EXPECT_TRUE(Xform::IsIdentityRotation(xform, true));
    EXPECT_TRUE(Near(Xform::TransformedPoint(xform, m_holes[from].second), m_holes[to].second))
        << from << " to " << to;
  }
  // Spacings 10 and 20: occurrence 1 to 5 is one column and one row on.
  RectangularPattern* wide = Grid(10, 20);
  // The spacing of 20 doesn't fit the holes of the block, so the shift itself is checked instead
  // of a point carried from hole to hole.
  Xform step;
  ASSERT_TRUE(wide->GetOccurrenceTransform(1, 5, step));
  EXPECT_TRUE(Near(Vec(step.t[0], step.t[1], step.t[2]), Vec(10, 20, 0)));
  ASSERT_TRUE(wide->GetOccurrenceTransform(5, 1, step));
  EXPECT_TRUE(Near(Vec(step.t[0], step.t[1], step.t[2]), Vec(-10, -20, 0)));
  wide->Destroy();

  struct Corners {
    int x, y;
    std::vector<int> corners;
  };
  // Corners come as start and end of the first column, then of the last: 0, 8, 3, 11 for 4 x 3. A
  // single row or column has only its two ends, and a single occurrence is listed as both of them.
  for (const Corners& row : std::vector<Corners>{
           {4, 3, {0, 8, 3, 11}}, {5, 1, {0, 4}}, {1, 3, {0, 2}}, {1, 1, {0, 0}}}) {
    std::vector<Object*> none;
    RectangularPattern* empty =
        RectangularPattern::Create(m_session, none, row.x, row.y, 1, 1, nullptr, nullptr);
    // The list starts with a value of its own. The corners are added behind it, and the return
    // value is the length of the whole list, 5 for the 4 x 3 grid.
    std::vector<int> corners = {-7};
    EXPECT_EQ(empty->GetCornerOccurrences(corners), static_cast<int>(row.corners.size()) + 1);
    corners.erase(corners.begin());
    EXPECT_EQ(corners, row.corners) << row.x << " x " << row.y;
    for (int n = 0; n < row.x * row.y; ++n)
      EXPECT_EQ(empty->IsExtremeOccurrencePosition(PatternPosition(empty, n, -1)),
                std::count(row.corners.begin(), row.corners.end(), n) != 0);
    empty->Destroy();
  }
  grid->Destroy();
  EXPECT_EQ(m_xDir->GetObjectCount(), 0);
  EXPECT_EQ(m_holes[4].first->GetObjectCount(), 0);
}

TEST_F(HoleGrid, UsedOccurrencesFollowTheSessionsFindOption) {
  std::vector<Object*> none;
  // A 3 x 3 grid has a middle occurrence, number 4. A 4 x 3 grid has none, because its column
  // count is even, so asking for the centre adds nothing there.
  RectangularPattern* nine =
      RectangularPattern::Create(m_session, none, 3, 3, 1, 1, m_xDir, m_yDir);
  RectangularPattern* twelve =
      RectangularPattern::Create(m_session, none, 4, 3, 1, 1, m_xDir, m_yDir);
  struct Row {
    ZEM::FindRectangularPatternOccurrencesType type;
    std::vector<int> nine, twelve;
  };
  const std::vector<Row> rows = {
      {ZEM::FindRectangularPatternOccurrencesTypeAll,
       {0, 1, 2, 3, 4, 5, 6, 7, 8},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {ZEM::FindRectangularPatternOccurrencesTypeNone, {}, {}},
      {ZEM::FindRectangularPatternOccurrencesTypeCorners, {0, 6, 2, 8}, {0, 8, 3, 11}},
      {ZEM::FindRectangularPatternOccurrencesTypeCornersAndCentre, {0, 6, 2, 8, 4}, {0, 8, 3, 11}},
  };
  for (const Row& row : rows) {
    // The choice is a setting of the session and not of a pattern, so it affects both grids at
    // once and stays until it is set again.
    m_session->GetGeometricFindOptions()->SetFindRectangularPatternOccurrencesType(row.type);
    // The 99 must disappear, and the second call must drop what the first one wrote, as the list
    // is replaced each time.
    std::vector<int> used = {99};
    nine->GetUsedOccurrenceIndices(used);
    EXPECT_EQ(used, row.nine) << row.type;
    twelve->GetUsedOccurrenceIndices(used);
    EXPECT_EQ(used, row.twelve) << row.type;
  }

  // The filtered faces of the occurrences the searches leave out.
  RectangularPattern* grid = Grid();
  // The loop left the option at corners and centre, so it is set again here.
  m_session->GetGeometricFindOptions()->SetFindRectangularPatternOccurrencesType(
      ZEM::FindRectangularPatternOccurrencesTypeCorners);
  std::vector<Reference*> unused = {m_xDir};
  grid->GetFilteredFacesOfUnusedOccurrences(unused);
  // The corners of the 3 x 2 grid are 0, 3, 2 and 5, which leaves 1 and 4 unused. The x direction
  // put in beforehand is gone.
  EXPECT_EQ(unused, (std::vector<Reference*>{m_holes[1].first, m_holes[4].first}));
  std::vector<std::vector<Reference*>> perOccurrence;
  grid->GetFilteredFacesOfOccurrences(perOccurrence);
  // All six places are kept and the unused ones are empty, so an index into this list is still an
  // occurrence number.
  ASSERT_EQ(perOccurrence.size(), 6u);
  EXPECT_TRUE(perOccurrence[1].empty());
  EXPECT_EQ(perOccurrence[5], std::vector<Reference*>{m_holes[5].first});
  m_session->GetGeometricFindOptions()->SetFindRectangularPatternOccurrencesType(
      ZEM::FindRectangularPatternOccurrencesTypeAll);
  grid->GetFilteredFacesOfUnusedOccurrences(unused);
  EXPECT_TRUE(unused.empty());
  grid->Destroy();
  nine->Destroy();
  twelve->Destroy();
}

TEST_F(HoleGrid, ColumnAndRowActionsAndALostDirection) {
  RectangularPattern* grid = Grid();
  const int32_t mark = m_session->CreateMark();
  // One action is given for each column. An empty list leaves that direction as it is, and a list
  // of the wrong length is refused.
  Actions columns = {kKeep, kRemove, kKeep}, none, tooMany = {kKeep, kKeep, kKeep, kKeep};
  EXPECT_FALSE(grid->ApplyEditPatternActions(tooMany, none));
  EXPECT_FALSE(grid->ApplyEditPatternActions(columns)) << "one list does not fit a 3 x 2 grid";
  EXPECT_FALSE(Journalled(grid, mark));
  EXPECT_TRUE(grid->ApplyEditPatternActions(none, none));
  ASSERT_TRUE(grid->ApplyEditPatternActions(columns, none));
  // Removing column 1 takes holes 1 and 4. The others move up, so hole 3 goes from occurrence 3 to
  // 2 and hole 5 from 5 to 3.
  EXPECT_EQ(std::make_pair(grid->GetXCount(), grid->GetYCount()), std::make_pair(2, 2));
  EXPECT_EQ(grid->GetOccurrences(), (std::vector<std::vector<Object*>>{
                                        {Hole(0)}, {Hole(2)}, {Hole(3)}, {Hole(5)}}));
  EXPECT_FALSE(BoundTo(m_holes[1].first, grid));
  EXPECT_FALSE(BoundTo(m_holes[4].first, grid));

  // A row inserted between the two leaves empty occurrences in the new row.
  Actions rows = {kKeep, kInsert, kKeep};
  // The grid is 2 x 2 at this point, so the new row adds two empty occurrences, numbers 2 and 3,
  // and pushes the last row to 4 and 5.
  ASSERT_TRUE(grid->ApplyEditPatternActions(none, rows));
  EXPECT_EQ(grid->GetOccurrences(), (std::vector<std::vector<Object*>>{
                                        {Hole(0)}, {Hole(2)}, {}, {}, {Hole(3)}, {Hole(5)}}));
  // The mark was set before both edits, so one rollback undoes the column and the row together.
  m_session->RollToMark(mark);
  EXPECT_EQ(std::make_pair(grid->GetXCount(), grid->GetYCount()), std::make_pair(3, 2));
  EXPECT_TRUE(BoundTo(m_holes[4].first, grid));

  // Without its x direction the grid keeps its first column, spaced 0.
  grid->RemoveReference(m_xDir);
  // Columns 1 and 2 can't be placed without a direction, so only occurrences 0 and 3 remain. The y
  // direction is unaffected, and the spacing in x can't be set any more.
  EXPECT_EQ(std::make_pair(grid->GetXCount(), grid->GetYCount()), std::make_pair(1, 2));
  EXPECT_EQ(grid->GetOccurrences(), (std::vector<std::vector<Object*>>{{Hole(0)}, {Hole(3)}}));
  EXPECT_EQ(grid->GetXSpacing(), 0.0);
  EXPECT_FALSE(grid->SetXSpacing(5));
  EXPECT_FALSE(BoundTo(m_xDir, grid));
  EXPECT_FALSE(BoundTo(m_holes[1].first, grid));
  Dir direction;
  EXPECT_FALSE(grid->GetXDir(direction));
  EXPECT_TRUE(grid->GetYDir(direction));
  // A one-column grid takes one action per row.
  Actions perRow = {kRemove, kKeep};
  // With one column the single list is unambiguous: the first row goes, and hole 3 becomes the
  // only occurrence.
  ASSERT_TRUE(grid->ApplyEditPatternActions(perRow));
  EXPECT_EQ(grid->GetOccurrences(), (std::vector<std::vector<Object*>>{{Hole(3)}}));
  grid->Destroy();
  EXPECT_NEAR(Volume(m_block), 30 * 20 * 30 - 6 * M_PI * 4 * 30, 1e-6);
}

TEST_F(HoleGrid, SparseSolvingSpacingBehaviourAndSamples) {
  RectangularPattern* grid = Grid();
  grid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1);
  // The stagger in y is all that changes between the two answers. It is set back afterwards so
  // that the later checks run on a plain grid.
  EXPECT_TRUE(grid->IsSupportedForSparseSolving(false, false));
  grid->SetYStaggerType(ZEM::StaggerTypeHalfOffset);
  EXPECT_FALSE(grid->IsSupportedForSparseSolving(false, false));
  grid->SetYStaggerType(ZEM::StaggerTypeNone);

  // A face pattern without parents answers its own stored spacing behaviour.
  grid->SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourTypeChange);
  EXPECT_EQ(grid->GetSpacingBehaviour(nullptr), ZEM::FacePatternSpacingBehaviourTypeChange);
  const int32_t mark = m_session->CreateMark();
  grid->SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourTypeChange);
  EXPECT_FALSE(Journalled(grid, mark)) << "an unchanged spacing behaviour reports nothing";

  // Mode 4: every row start holds a member.
  bool complete = false;
  // The return value says whether the mode is answered, the flag what the answer is. The row
  // starts of the 3 x 2 grid are occurrences 0 and 3.
  EXPECT_TRUE(grid->GetOccurrenceCompleteness(4, complete));
  EXPECT_TRUE(complete);
  // Destroying the reference empties the start of row 1. This hole must not be used in the rest of
  // the test.
  m_holes[3].first->Destroy();
  EXPECT_TRUE(grid->GetOccurrenceCompleteness(4, complete));
  EXPECT_FALSE(complete);
  EXPECT_FALSE(grid->GetOccurrenceCompleteness(5, complete));

  // Two samples in other columns and rows: for rigid occurrences the corner pair (1, xCount)
  // is taken when both hold their faces.
  grid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, -1);
  // The lists passed below give candidate occurrences under a key, here 1. Occurrence 3 is
  // missing, so the pair (1, 3) can't be taken. The result is 0 and 4, which differ in both column
  // and row.
  std::vector<int> samples;
  grid->SelectReferenceOccurrences({{1, {0, 1, 2, 4, 5}}}, 1, samples);
  EXPECT_EQ(samples, (std::vector<int>{0, 4}));
  grid->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1);
  samples.clear();
  grid->SelectReferenceOccurrences({{1, {0, 1, 2, 5}}}, 1, samples);
  EXPECT_EQ(samples, (std::vector<int>{0, 5})) << "the last entry off the first row replaces";
  samples.clear();
  grid->SelectReferenceOccurrences({{1, {0, 1}}}, 1, samples);
  EXPECT_TRUE(samples.empty()) << "two samples on one row and nothing to replace them";
  // The only entry stands under 2 while 1 is asked for, so there are no candidates.
  grid->SelectReferenceOccurrences({{2, {0, 1}}}, 1, samples);
  EXPECT_TRUE(samples.empty());
  grid->Destroy();
}

TEST_F(HoleGrid, ValidityOfMalformedGrids) {
  for (int kind : {0, 1, 2}) {
    SCOPED_TRACE(kind);
    RectangularPattern* invalid = RectangularPattern::CreateInvalid(m_session, kind);
    ASSERT_NE(invalid, nullptr);
    std::vector<TaggedEntity*> bad;
    std::vector<ZEM::InvalidityType> codes;
    EXPECT_FALSE(invalid->CheckValidity(bad, codes));
    EXPECT_EQ(codes, std::vector<ZEM::InvalidityType>{ZEM::InvalidityTypeUnknownReference});
    invalid->DestroyInvalid();
  }
  EXPECT_EQ(RectangularPattern::CreateInvalid(m_session, 3), nullptr);
  RectangularPattern* grid = Grid();
  // The grids differ only in their y spacing, by 1e-6, which is enough to count as different.
  RectangularPattern* other = Grid(10, 10 + 1e-6);
  EXPECT_EQ(grid->Compare(grid, TaggedEntity::CompareModeByContent), 0);
  EXPECT_NE(grid->Compare(other, TaggedEntity::CompareModeByContent), 0);
  std::vector<TaggedEntity*> bad;
  std::vector<ZEM::InvalidityType> codes;
  EXPECT_TRUE(grid->CheckValidity(bad, codes));
  other->Destroy();
  grid->Destroy();
}

// ---- User-defined ----

TEST_F(HoleGrid, UserDefinedOccurrencesCarryTheirTransforms) {
  // Sets only the shift in x and y and leaves the rest as a new Xform has it.
  auto translation = [](double x, double y) {
    Xform t;
    t.t[0] = x;
    t.t[1] = y;
    return t;
  };
  // The seed is the first column of the grid, holes 0 and 3. The other two columns become
  // occurrences 1 and 2, shifted by 10 and 20 in x.
  std::vector<Object*> seed = {Hole(0), Hole(3)};
  UserDefinedPattern* pattern = UserDefinedPattern::Create(m_session, seed);
  ASSERT_NE(pattern->GetOccurrenceXform(0), nullptr);
  EXPECT_TRUE(Xform::IsIdentity(*pattern->GetOccurrenceXform(0)));
  EXPECT_TRUE(BoundTo(m_holes[3].first, pattern));
  std::vector<Object*> one = {Hole(1), Hole(4)}, two = {Hole(2), Hole(5)}, short1 = {Hole(1)};
  const Xform t1 = translation(10, 0), t2 = translation(20, 0);
  // An occurrence needs as many members as the seed. One face instead of two is refused, and so is
  // a pattern among the faces; neither attempt adds an occurrence.
  EXPECT_FALSE(pattern->AddOccurrence(short1, t1));
  std::vector<Object*> wrongKind = {pattern, Hole(5)};
  EXPECT_FALSE(pattern->AddOccurrence(wrongKind, t1)) << "faces only";
  EXPECT_EQ(pattern->GetOccurrenceCount(), 1);
  ASSERT_TRUE(pattern->AddOccurrence(one, t1));
  ASSERT_TRUE(pattern->AddOccurrence(two, t2));

  Xform xform;
  // From occurrence 2 to 1 the shift is 10 - 20 = -10, which carries hole 5 at x = 25 onto hole 4
  // at x = 15.
  ASSERT_TRUE(pattern->GetOccurrenceTransform(2, 1, xform));
  EXPECT_TRUE(Near(Xform::TransformedPoint(xform, m_holes[5].second), m_holes[4].second));
  ASSERT_TRUE(pattern->GetOccurrenceTransform(1, 1, xform));
  EXPECT_TRUE(Xform::IsIdentity(xform));
  EXPECT_FALSE(pattern->GetOccurrenceTransform(0, 3, xform));
  EXPECT_EQ(pattern->GetOccurrenceXform(3), nullptr);
  Xform untouched = translation(1, 1);
  // A path of two levels doesn't fit a pattern whose members are faces. The transform passed in
  // keeps its shift of (1, 1).
  EXPECT_FALSE(pattern->ComposePositionTransform({0, 0}, {1, 1}, untouched));
  EXPECT_TRUE(Near(Vec(untouched.t[0], untouched.t[1], 0), Vec(1, 1, 0)));
  bool complete = true;
  EXPECT_FALSE(pattern->GetOccurrenceCompleteness(0, complete));

  // Occurrence 0 removed: occurrence 1 becomes the seed and the others follow it.
  const int32_t mark = m_session->CreateMark();
  // The return value is 0 when the occurrence was removed and 1 when there is none of that number.
  EXPECT_EQ(pattern->DeleteOccurrence(3), 1);
  EXPECT_EQ(pattern->DeleteOccurrence(0), 0);
  ASSERT_EQ(pattern->GetOccurrenceCount(), 2);
  EXPECT_TRUE(Xform::IsIdentity(*pattern->GetOccurrenceXform(0)));
  // The transforms are taken relative to the new seed. The former shifts of 10 and 20 become 0 and
  // 10, so the first is the identity again.
  EXPECT_TRUE(Xform::IsEqual(*pattern->GetOccurrenceXform(1), translation(10, 0)));
  EXPECT_FALSE(BoundTo(m_holes[0].first, pattern));
  m_session->RollToMark(mark);
  EXPECT_EQ(pattern->GetOccurrenceCount(), 3);
  EXPECT_TRUE(BoundTo(m_holes[0].first, pattern));

  // An occurrence whose faces all go disappears with its transform.
  pattern->RemoveReference(m_holes[1].first);
  // After the first removal the occurrence still holds hole 4 and stays. Only this second one
  // empties it.
  pattern->RemoveReference(m_holes[4].first);
  ASSERT_EQ(pattern->GetOccurrenceCount(), 2);
  // The seed is untouched here, so nothing is rebased: the former occurrence 2 moves to number 1
  // and keeps its shift of 20.
  EXPECT_TRUE(Xform::IsEqual(*pattern->GetOccurrenceXform(1), t2));

  // Two patterns alike but for their first transform compare by it.
  UserDefinedPattern* same = UserDefinedPattern::Create(m_session, seed);
  // This second pattern is built to match what is left of the first: the seed and the last column
  // at 20.
  same->AddOccurrence(two, t2);
  EXPECT_EQ(pattern->Compare(same, TaggedEntity::CompareModeByContent), 0);
  // Only the transform of occurrence 0 changes; the faces stay the same, so the difference must
  // come from the transform.
  same->SetOccurrenceXform(0, translation(0, 1));
  EXPECT_NE(pattern->Compare(same, TaggedEntity::CompareModeByContent), 0);
  same->Destroy();

  UserDefinedPattern* invalid = UserDefinedPattern::CreateInvalid(m_session);
  std::vector<TaggedEntity*> bad;
  std::vector<ZEM::InvalidityType> codes;
  EXPECT_FALSE(invalid->CheckValidity(bad, codes));
  // Reading a transform by number must give null here and not run past the stored ones.
  EXPECT_EQ(invalid->GetOccurrenceXform(0), nullptr) << "no transform for that occurrence";
  invalid->DestroyInvalid();

  // This leaves the seed alone, so the next call removes the only occurrence and has no other one
  // to make the new seed.
  pattern->DeleteOccurrence(1);
  EXPECT_EQ(pattern->DeleteOccurrence(0), 0) << "the only occurrence goes without a rebase";
  EXPECT_EQ(pattern->GetOccurrenceCount(), 0);
  // Deleting the last occurrence doesn't destroy this pattern, unlike the edit actions of the
  // circular one, so it still has to be destroyed here.
  pattern->Destroy();
}

}  // namespace
}  // namespace modeltest
