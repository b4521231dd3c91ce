// The table-A checks of pattern definitions, face pattern edits, contour flange references and
// plate thickness changes through the front: one row per (check, input, code) on a bolt-circle
// flange, a block with a grid of holes and a bent plate. The checks change nothing of the model.
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <functional>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "api/Implementation.h"
#include "TableARows.h"
#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Doubles;
using fronttest::Groups;
using fronttest::Ints;
using fronttest::kPi;
using fronttest::Raw;
using fronttest::RunCheckRows;

// Runs validation rows against small models, mostly as tables in which each entry holds a
// description, the expected code and a lambda that makes one call. Patterns, parts and references
// are first created through the session handle, while the checks themselves take the interface
// pointer. RunCheckRows receives each table together with the live interface and one whose
// interaction SetUp has destroyed. The bodies are recorded with their volumes, which lets each
// test end by confirming that checking left the model alone. The order inside a test matters,
// because some later tables repeat an earlier call after the model's state has changed and expect
// another code.
ZEM::Array<ZEM::EditFacePatternActionType> Actions(const std::vector<int>& values) {
  ZEM::Array<ZEM::EditFacePatternActionType> out;
  for (int value : values) out.Add(static_cast<ZEM::EditFacePatternActionType>(value));
  return out;
}

// Keeps the bodies of a test and their volumes in two vectors that share an index, so whoever adds
// to one must add to the other.
class PatternChecksThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    // A second session is opened and its interaction destroyed at once. The pointer is kept,
    // because the tables need an interface in exactly that state.
    m_dead = NewSession(result);
    ASSERT_NE(m_dead, nullptr);
    m_dead->DestroyInteraction();
  }
  void TearDown() override {
    // Covers the wires too, since the tests enter them in the same list by hand.
    for (int body : m_bodies) LX_ENTITY_delete(1, &body);
    KernelFront::TearDown();
  }
  // The body, held by a part of the session.
  int Use(int body) {
    EXPECT_NE(body, 0);
    // The volume is taken as the body is entered, before any check has run, and becomes the value
    // that the end of the test compares with.
    m_bodies.push_back(body);
    m_volumes.push_back(kwmtest::Volume(body));
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_NE(Raw<slots::CreatePart>()(&m_handle, Ints({body}), &result), 0);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return body;
  }
  // The pattern and flange checks expect references and refuse bare face tags, so the tests wrap
  // faces and edges here before passing them on.
  int Reference(int entity) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int reference = Raw<slots::CreateReference>()(&m_handle, entity, 0, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return reference;
  }
  // Each tag becomes an occurrence of its own: {a, b} turns into {{a}, {b}}. Groups is used where
  // one occurrence has to hold several tags, as in {{a, b}}.
  static ZEM::Array<ZEM::Array<int>> Singles(const std::vector<int>& tags) {
    ZEM::Array<ZEM::Array<int>> out;
    for (int tag : tags) out.Add(Ints({tag}));
    return out;
  }
  void ExpectModelUnchanged() {
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
      EXPECT_TRUE(kwmtest::Valid(m_bodies[i]));
      // A stored volume of 0 marks a wire, for which validity is the only thing checked.
      if (m_volumes[i] == 0) continue;
      EXPECT_NEAR(kwmtest::Volume(m_bodies[i]), m_volumes[i], 1e-9 * m_volumes[i]);
    }
  }

  ZEM::SessionHandle m_handle;
  ZEM::Interface* m_dead = nullptr;
  std::vector<int> m_bodies;
  std::vector<double> m_volumes;
};

TEST_F(PatternChecksThroughFront, CircularPatternChecksAnswerTheirCodes) {
  ZEM::Interface* iface = session;
  const int flange = Use(fx::BoltCircleFlange(6));
  std::vector<int> holes;
  // The hole centres lie on a radius of 40, a sixth of a turn apart, and the probe point is
  // shifted by 3 along x. For k = 0 it is (43, 0, 5), for k = 1 about (23, 34.6, 5). The order of
  // this list fixes which holes form the arcs below.
  for (int k = 0; k < 6; ++k)
    holes.push_back(Reference(kwmtest::FaceNear(flange, 40 * std::cos(k * kPi / 3) + 3,
                                                40 * std::sin(k * kPi / 3), 5, LX_CLASS_cyl)));
  // The axis is a cylindrical face of the flange itself and not a line. The definition check
  // refuses it for that reason, while creating a pattern about it succeeds.
  const int axis = Reference(kwmtest::FaceNear(flange, 20, 0, 5, LX_CLASS_cyl));
  const int top = Reference(kwmtest::FaceNear(flange, 45, 0, 10, LX_CLASS_plane));
  const int wire = fx::LineAndArcWire();
  // Entered by hand and not through Use, so the wire belongs to no part and gets the volume 0 that
  // skips the volume comparison.
  m_bodies.push_back(wire);
  m_volumes.push_back(0);
  const int onWire = Reference(fx::Edges(wire)[0]);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Captures the result by reference, so each call writes the variable declared above and checks
  // it at once. The axis is the same for all patterns.
  const auto circular = [&](const std::vector<int>& refs, bool closed, double angle) {
    const int pattern = Raw<slots::CreateCircularPattern>()(&m_handle, Singles(refs), nullptr,
                                                            closed, angle, axis, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_NE(pattern, 0);
    return pattern;
  };
  // The closed ring is given an angle of 0, while the open arcs state their spacing.
  const int ring = circular(holes, true, 0);
  const int arc = circular({holes[0], holes[1], holes[2]}, false, kPi / 3);
  // Holes 3 to 5 lie half a turn from holes 0 to 2, so turning the first arc by 180 degrees about
  // the axis lands on this one.
  const int otherArc = circular({holes[3], holes[4], holes[5]}, false, kPi / 3);
  // Taking every second hole doubles the spacing to 120 degrees. The arc has three occurrences
  // like the others but is not congruent with them.
  const int wideArc = circular({holes[0], holes[2], holes[4]}, false, 2 * kPi / 3);
  ZEM::EditCircularFacePatternData respaced, kept, removesPresent, inserts;
  respaced.SetNewSpacing(0.5);
  // Going by the rows below, 0 keeps an occurrence, 1 removes it and 2 inserts a new one. The arc
  // has three occurrences, so {0, 0, 2, 0} accounts for all three and adds one, {0, 1, 0} removes
  // the middle one, and {0, 0} leaves the third without an action.
  kept.SetActions(Actions({0, 0, 2, 0}));
  removesPresent.SetActions(Actions({0, 1, 0}));
  inserts.SetActions(Actions({0, 0}));

  RunCheckRows({
      {"a ring about a face of its own body, no line", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateCircularPatternDefinition>()(iface, Singles(holes), 6, true, 0, axis, r);
       }},
      {"one hole, no axis", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // A single occurrence passes with no axis at all, given as 0.
         Raw<slots::ValidateCircularPatternDefinition>()(iface, Singles({holes[0]}), 1, true, 0, 0, r);
       }},
      {"one edge of a wire, no axis", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // Differs from the row before only in the reference, which stands for an edge instead of
         // a hole face, so the refusal rests on the kind of entity.
         Raw<slots::ValidateCircularPatternDefinition>()(iface, Singles({onWire}), 1, true, 0, 0, r);
       }},
      {"a face among the occurrences", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // The first occurrence is a reference, the second a bare face tag. One valid entry does
         // not carry the other.
         Raw<slots::ValidateCircularPatternDefinition>()(
             iface, Singles({holes[0], kwmtest::FaceNear(flange, 45, 0, 10, LX_CLASS_plane)}), 2,
             false, 1.0, axis, r);
       }},
      {"two arcs about a face of their body, no line", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // The same pair of arcs, axis and half turn is accepted by ValidateChildPatterns further
         // down, so it is not the arcs that are at fault here.
         Raw<slots::ValidateCircularPatternDefinition>()(iface, Singles({arc, otherArc}), 2, false,
                                                         kPi, axis, r);
       }},
      {"the same arc twice", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateCircularPatternDefinition>()(iface, Singles({arc, arc}), 2, false, kPi,
                                                         axis, r);
       }},
      {"two arcs in one occurrence", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // Both patterns sit in one inner list and the count is 1, unlike the rows above, where
         // each arc is an occurrence of its own.
         Raw<slots::ValidateCircularPatternDefinition>()(iface, Groups({{arc, otherArc}}), 1, false,
                                                         kPi, axis, r);
       }},
      {"edit: occurrences that may change shape", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEditCircularFacePattern>()(iface, arc, kept, 0, r); }},
  }, iface, m_dead);

  // Patterns used as occurrences: one tag each, none twice, congruent about the axis.
  struct Chain {
    const char* what;
    std::vector<int> patterns;
    ZEM::ResultType expected;
    int body;  // the running body written back
  };
  // The two refusals differ in how far the check gets. Arcs of 60 and 120 degree spacing are
  // refused with the flange already written back, whereas the repeated arc is refused with the
  // body still 0.
  for (const Chain& row : {Chain{"two arcs a half turn apart", {arc, otherArc}, ZEM::ResultTypeSuccess, flange},
                           Chain{"arcs of other spacings", {arc, wideArc},
                                 ZEM::ResultTypeObjectNotFound, flange},
                           Chain{"an arc twice", {arc, arc}, ZEM::ResultTypeObjectNotFound, 0}}) {
    // Reset for each row, so a flange left by the previous one cannot pass for a new answer.
    int body = 0;
    result = ZEM::ResultTypeSuccess;
    // Called directly on the implementation, because the running body it writes back is part of
    // what is checked.
    ZEMUNIT015::Implementation::ValidateChildPatterns(iface, Singles(row.patterns), axis, kPi, body,
                                                      &result);
    EXPECT_EQ(result, row.expected) << row.what;
    EXPECT_EQ(body, row.body) << row.what;
  }
  // The last row above leaves a refusal in this variable, and the assertion after the loop below
  // reads it.
  result = ZEM::ResultTypeSuccess;

  // Must come after the first table. There the edit of the arc is refused because its occurrences
  // may change shape; once the pattern is all rigid, the same edit with the same data is accepted.
  // Only the ring and the first arc are switched, as no other pattern is edited.
  for (int pattern : {ring, arc})
    Raw<slots::StructureObjectSetStructureObjectBehaviourType>()(
        &m_handle, pattern, 0, ZEM::StructureObjectBehaviourTypeAllRigid, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  RunCheckRows({
      {"edit: an arc kept, an insertion, kept", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEditCircularFacePattern>()(iface, arc, kept, 0, r); }},
      {"edit: a present occurrence removed", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // The action list has the right length for the arc, so the removal of an existing
         // occurrence is the only difference from keeping all three.
         Raw<slots::ValidateEditCircularFacePattern>()(iface, arc, removesPresent, 0, r);
       }},
      {"edit: actions for two of three occurrences", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEditCircularFacePattern>()(iface, arc, inserts, 0, r); }},
      {"edit: a closed ring respaced", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // Six occurrences closing a full turn lie 60 degrees apart, which leaves no spacing to
         // choose. The same data passes on the open arc in the next row.
         Raw<slots::ValidateEditCircularFacePattern>()(iface, ring, respaced, 0, r);
       }},
      {"edit: an open arc respaced", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEditCircularFacePattern>()(iface, arc, respaced, 0, r); }},
      {"edit: a trailing flag", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEditCircularFacePattern>()(iface, arc, respaced, 1, r); }},
      {"edit: a reference for a pattern", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) { Raw<slots::ValidateEditCircularFacePattern>()(iface, top, kept, 0, r); }},
  }, iface, m_dead);
  ExpectModelUnchanged();
}

TEST_F(PatternChecksThroughFront, RectangularPatternChecksAnswerTheirCodes) {
  ZEM::Interface* iface = session;
  constexpr int kColumns = 3, kRows = 2;
  constexpr double kPitch = 10;
  const int block = Use(fx::BlockWithHoleGrid(kColumns, kRows, kPitch, 2, 30));
  std::vector<int> holes;
  // x runs fastest, so holes 0 to 2 form the row at y = 5 and holes 3 to 5 the row at y = 15. The
  // first probe point is (0.5 * 10 + 2, 5, 15) = (7, 5, 15). The rows picked out further down
  // depend on this order.
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kColumns; ++x)
      holes.push_back(Reference(kwmtest::FaceNear(block, (x + 0.5) * kPitch + 2,
                                                  (y + 0.5) * kPitch, 15, LX_CLASS_cyl)));
  // The directions are the planar end faces at x = 30 and y = 20, again faces of the block itself
  // and not lines.
  const int xEnd = Reference(kwmtest::FaceNear(block, kColumns * kPitch, 5, 5, LX_CLASS_plane));
  const int yEnd = Reference(kwmtest::FaceNear(block, 5, kRows * kPitch, 5, LX_CLASS_plane));
  const int wire = fx::LineAndArcWire();
  m_bodies.push_back(wire);
  m_volumes.push_back(0);
  const int onWire = Reference(fx::Edges(wire)[0]);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Either direction may be 0 and creation still succeeds, which is how a pattern without a column
  // reference is made below.
  const auto grid = [&](int xDirection, int yDirection) {
    const int pattern = Raw<slots::CreateRectangularPattern>()(
        &m_handle, Singles(holes), kColumns, kRows, kPitch, kPitch, xDirection, yDirection, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return pattern;
  };
  const int full = grid(xEnd, yEnd);
  // Only the y direction has a reference here, so its rows can be respaced but its columns cannot.
  const int rowsOnly = grid(0, yEnd);
  ZEM::EditRectangularFacePatternData keepColumns, removeColumn, respaceX, respaceY;
  // One action for each of the three columns, not for each of the six holes.
  keepColumns.SetXDirectionActions(Actions({0, 0, 0}));
  removeColumn.SetXDirectionActions(Actions({0, 1, 0}));
  // The grid was made with a pitch of 10, so 12 is a real change in either direction.
  respaceX.SetNewXDirectionSpacing(12);
  respaceY.SetNewYDirectionSpacing(12);

  RunCheckRows({
      {"a grid along faces of its own body, no lines", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSimpleRectangularPattern>()(iface, Singles(holes), kColumns, kRows,
                                                        kPitch, kPitch, xEnd, yEnd, r);
       }},
      {"one hole, no directions", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // With a count of 1 both ways, neither direction is needed and both are 0.
         Raw<slots::ValidateSimpleRectangularPattern>()(iface, Singles({holes[0]}), 1, 1, kPitch,
                                                        kPitch, 0, 0, r);
       }},
      {"one edge of a wire, no directions", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateSimpleRectangularPattern>()(iface, Singles({onWire}), 1, 1, kPitch,
                                                        kPitch, 0, 0, r);
       }},
      {"a count of 1 with a direction", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // The call accepted above with one thing added, a direction for a count of 1. A direction
         // has to be left out where nothing repeats along it.
         Raw<slots::ValidateSimpleRectangularPattern>()(iface, Singles({holes[0]}), 1, 1, kPitch,
                                                        kPitch, xEnd, 0, r);
       }},
      {"a face among the occurrences", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // A bare face tag stands beside a reference, as in the circular table. The count of 2
         // matches the two entries, so the list length is not the cause.
         Raw<slots::ValidateSimpleRectangularPattern>()(
             iface, Singles({holes[0], kwmtest::FaceNear(block, 5, 5, 30, LX_CLASS_plane)}), 2, 1,
             kPitch, kPitch, xEnd, 0, r);
       }},
      {"edit: every column kept", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateEditRectangularFacePattern>()(iface, full, keepColumns, 0, r);
       }},
      {"edit: a present column removed", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateEditRectangularFacePattern>()(iface, full, removeColumn, 0, r);
       }},
      {"edit: rows respaced along their reference", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateEditRectangularFacePattern>()(iface, rowsOnly, respaceY, 0, r);
       }},
      {"edit: columns respaced without their reference", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // The same kind of edit as the row above, but along x, where this pattern was created
         // with no reference.
         Raw<slots::ValidateEditRectangularFacePattern>()(iface, rowsOnly, respaceX, 0, r);
       }},
      {"edit: a trailing flag", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateEditRectangularFacePattern>()(iface, full, keepColumns, 1, r);
       }},
      {"edit: a reference for a pattern", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateEditRectangularFacePattern>()(iface, xEnd, keepColumns, 0, r);
       }},
  }, iface, m_dead);

  // Rows of the grid used as occurrences: one tag each, congruent along the x direction.
  const auto row = [&](const std::vector<int>& refs, double pitch) {
    // The result is shared with the code around the lambda, so it is cleared before the call that
    // is checked here.
    result = ZEM::ResultTypeSuccess;
    // The pattern is a single row: its column count comes from the list, and the second direction
    // has count 1, pitch 0 and no reference.
    const int pattern = Raw<slots::CreateRectangularPattern>()(
        &m_handle, Singles(refs), static_cast<int>(refs.size()), 1, pitch, 0, xEnd, 0, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return pattern;
  };
  const int lower = row({holes[0], holes[1], holes[2]}, kPitch);
  const int upper = row({holes[3], holes[4], holes[5]}, kPitch);
  // Covers the same span as the upper row without the middle hole: two occurrences 20 apart
  // instead of three 10 apart.
  const int sparse = row({holes[3], holes[5]}, 2 * kPitch);
  struct Chain {
    const char* what;
    std::vector<int> patterns;
    ZEM::ResultType expected;
  };
  for (const Chain& chain : {Chain{"two rows of three", {lower, upper}, ZEM::ResultTypeSuccess},
                             Chain{"rows of three and of two", {lower, sparse},
                                   ZEM::ResultTypeObjectNotFound}}) {
    int body = 0;
    result = ZEM::ResultTypeSuccess;
    // No axis and no angle are passed, unlike the circular case.
    ZEMUNIT015::Implementation::ValidateChildPatterns(iface, Singles(chain.patterns), 0, 0.0, body,
                                                      &result);
    EXPECT_EQ(result, chain.expected) << chain.what;
    // The block is expected in both rows, so the body is written back even when the patterns are
    // refused for their differing counts.
    EXPECT_EQ(body, block) << chain.what;
  }

  // Writes only refusals: the caller's value stays on acceptance.
  result = ZEM::ResultTypeFailure;
  Raw<slots::ValidateEditRectangularFacePattern>()(iface, full, keepColumns, 0, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  ExpectModelUnchanged();
}

TEST_F(PatternChecksThroughFront, PlateAndContourFlangeChecksAnswerTheirCodes) {
  ZEM::Interface* iface = session;
  kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Use(plate.body);
  const int block = Use(fx::Block(10, 20, 30, fx::Vec(100, 0, 0)));
  const int onPlate = Reference(plate.f.top), onUpright = Reference(plate.f.inner);
  const int onBlock = Reference(fx::Faces(block)[0]);
  // Neither this tag nor the next one up is made by the test. They serve to show that a check
  // never looked at its bodies.
  const int gone = 987654;

  RunCheckRows({
      {"thickness: two equal values, the bodies not looked at", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // With one value for each body only the values are compared, so tags that name nothing
         // still pass.
         Raw<slots::ValidateChangedPlateThickness>()(iface, Ints({gone, gone + 1}), Doubles({2, 2}),
                                                     0, r);
       }},
      {"thickness: two values that differ", ZEM::ResultTypePlateThicknessMismatch,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateChangedPlateThickness>()(iface, Ints({plate.body, block}),
                                                     Doubles({2, 3}), 0, r);
       }},
      {"thickness: three values for two bodies", ZEM::ResultTypePlateThicknessMismatch,
       [&](ZEM::ResultType* r) {
         // All three values are equal, so the mismatch comes from their number: three values for
         // two bodies.
         Raw<slots::ValidateChangedPlateThickness>()(iface, Ints({plate.body, block}),
                                                     Doubles({2, 2, 2}), 0, r);
       }},
      {"thickness: one value for a body and a face", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // A single value stands for all the bodies, and now the entries themselves are examined:
         // the face is refused although the plate body beside it is fine.
         Raw<slots::ValidateChangedPlateThickness>()(iface, Ints({plate.body, plate.f.top}),
                                                     Doubles({2}), 0, r);
       }},
      {"thickness: one value for a solid without plates", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // The block is a valid body but carries no plates, which a single common value requires
         // of each entry.
         Raw<slots::ValidateChangedPlateThickness>()(iface, Ints({plate.body, block}), Doubles({2}),
                                                     0, r);
       }},
      {"thickness: none", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateChangedPlateThickness>()(iface, Ints({plate.body}), Doubles({}), 0, r);
       }},
      {"thickness: a trailing flag", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateChangedPlateThickness>()(iface, Ints({plate.body}), Doubles({2}), 1, r);
       }},
      {"flange: rows on the plates, references for the faces", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // The arguments are the rows, a second group of references, the base face references and
         // the flag for an open flange.
         Raw<slots::ValidateContourFlangeReferences>()(iface, Groups({{onPlate}, {onUpright}}),
                                                       Groups({{onUpright}}), Ints({onPlate}),
                                                       false, r);
       }},
      {"flange: a row on a solid", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateContourFlangeReferences>()(iface, Groups({{onBlock}, {onUpright}}),
                                                       Groups({}), Ints({}), false, r);
       }},
      {"flange: a face for a row reference", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // Uses the bare top face where the accepted row passes the reference made from that same
         // face.
         Raw<slots::ValidateContourFlangeReferences>()(iface, Groups({{plate.f.top}, {onUpright}}),
                                                       Groups({}), Ints({}), false, r);
       }},
      {"flange: a face for a base face reference", ZEM::ResultTypeObjectNotFound,
       [&](ZEM::ResultType* r) {
         // The valid reference in second place does not make up for the bare face before it.
         Raw<slots::ValidateContourFlangeReferences>()(iface, Groups({{onPlate}, {onUpright}}),
                                                       Groups({}), Ints({plate.f.top, onPlate}),
                                                       false, r);
       }},
      {"flange: open, its ends on no flange yet", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         Raw<slots::ValidateContourFlangeReferences>()(iface, Groups({{onPlate}, {onUpright}}),
                                                       Groups({}), Ints({}), true, r);
       }},
      {"flange: open without columns", ZEM::ResultTypeSuccess,
       [&](ZEM::ResultType* r) {
         // Even with no rows, groups or faces at all the check accepts, so an empty input is not
         // an error for an open flange.
         Raw<slots::ValidateContourFlangeReferences>()(iface, Groups({}), Groups({}), Ints({}), true,
                                                       r);
       }},
  }, iface, m_dead);
  ExpectModelUnchanged();
}

TEST_F(PatternChecksThroughFront, OneThicknessForPlatesSeenThroughTheSameInstances) {
  ZEM::Interface* iface = session;
  const kwmtest::LabelledPlate first = kwmtest::LabelBentPlate();
  const kwmtest::LabelledPlate second = kwmtest::LabelBentPlate();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Does the same bookkeeping as Use but returns the part, which is needed to create instances of
  // it.
  const auto part = [&](int body) {
    m_bodies.push_back(body);
    m_volumes.push_back(kwmtest::Volume(body));
    const int made = Raw<slots::CreatePart>()(&m_handle, Ints({body}), &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return made;
  };
  const int firstPart = part(first.body), secondPart = part(second.body);
  // The call is identical in all three stages below. Only the instances in the session change, so
  // a different code can come only from them.
  const auto check = [&](ZEM::ResultType* r) {
    Raw<slots::ValidateChangedPlateThickness>()(iface, Ints({first.body, second.body}),
                                                Doubles({2}), 0, r);
  };
  RunCheckRows({{"two plates seen directly", ZEM::ResultTypeSuccess, check}}, iface, m_dead);
  // The instances build up from stage to stage, so the order of these steps is part of the test.
  // With only the first part placed, the common thickness is still accepted.
  Raw<slots::CreateInstance>()(&m_handle, firstPart, ZEM::Double4x4(), &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  RunCheckRows({{"one plate seen through an instance", ZEM::ResultTypeSuccess, check}}, iface,
               m_dead);
  // Now each plate is seen through an instance of its own, the two have none in common, and one
  // thickness for both is refused.
  Raw<slots::CreateInstance>()(&m_handle, secondPart, ZEM::Double4x4(), &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  RunCheckRows({{"plates seen through different instances", ZEM::ResultTypeObjectNotFound, check}},
               iface, m_dead);
  ExpectModelUnchanged();
}

}  // namespace
