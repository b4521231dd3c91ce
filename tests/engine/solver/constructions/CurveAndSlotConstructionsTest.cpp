// The height-locked B-curve construction on an edge of the block, and the slot-dog construction
// on a rounded through slot.
#include <cmath>

#include "ConstructionsTestSupport.h"
#include "configure/base/ConfigureRule.h"
#include "finders/patterns/Slotdog.h"
#include "model/base/Profile.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/constructions/SolverSlotdog.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/GeometryBase.h"

namespace constructionstest {
namespace {

// Fixture with one curve construction on an edge of the block's top face. The construction starts
// with no control points, so each test decides what gets made by the vertices it asks for, and in
// what order.
class HeightLockedBcurveTest : public ConstructionsTest {
 protected:
  void SetUp() override {
    ConstructionsTest::SetUp();
    std::vector<int32_t> edges;
    m_lx.FaceAskEdges(m_top, edges);
    ASSERT_FALSE(edges.empty());
    m_edge = edges.front();
    std::vector<int32_t> ends;
    ASSERT_EQ(m_lx.EdgeAskVertices(m_edge, ends), 2);
    m_start = ends[0];
    m_end = ends[1];
    // Any vertex other than the two ends will do. The loop keeps the last of the six that qualify,
    // and the tests use it as the vertex the construction has to refuse.
    for (LX_TAG_t vertex : fx::Vertices(m_block))
      if (vertex != m_start && vertex != m_end) m_elsewhere = vertex;
    // The solver owns the construction, as its registry does.
    m_curve = SolverHeightLockedBcurve::Create(m_solver.get(), m_edge, 0, 0, 0, 0);
    // The map is keyed by the edge's tag. The raw pointer in m_curve is for calling only: the
    // tests must not delete it, and it must not be used once the solver is gone.
    m_solver->TestGetSolverHeightLockedBcurveMap()[m_edge] = m_curve;
  }
  static void ExpectNear(const Vec& a, const Vec& b) {
    EXPECT_NEAR(Vec::Length(a - b), 0.0, 1e-9) << a.x << " " << a.y << " " << a.z;
  }

  LXUtils m_lx;
  int32_t m_edge = 0;
  int32_t m_start = 0;
  int32_t m_end = 0;
  int32_t m_elsewhere = 0;
  SolverHeightLockedBcurve* m_curve = nullptr;
};

// The requests come in stages because the counts depend on what has been asked for so far. The
// first control point brings one bond; the second brings its own and the chord's two, so the count
// goes from 1 to 4.
TEST_F(HeightLockedBcurveTest, TheChordComesWithTheSecondControlPointAndCoincidentVerticesShareOne) {
  EXPECT_TRUE(m_curve->TestGetControlPoints().empty());
  GeometryBase* first = m_curve->GetOrMakeVertexControlPointGeom(m_start);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->DoesQSMNodeExist());
  Vec at;
  ASSERT_TRUE(first->GetLocation(at, true));
  ExpectNear(at, m_lx.VertexAskPosition(m_start));
  // One point gives the chord no direction, so there is no chord until the other end is asked for.
  EXPECT_EQ(m_curve->TestGetChord(), nullptr);
  EXPECT_EQ(m_curve->TestGetBonds().size(), 1u);
  // A repeated request returns the stored point. That it adds no bond shows in the total of 4
  // further down, which would otherwise be 5.
  EXPECT_EQ(m_curve->GetOrMakeVertexControlPointGeom(m_start), first);

  // A vertex of another body at the same place stands for the edge's own end.
  const LX_TAG_t twin = Keep(fx::Block(100, 60, 40));
  // Zero means not found. The search is by distance because the twin's vertices have tags of their
  // own, and the assertion below stops the test if the two blocks do not coincide.
  int32_t coincident = 0;
  for (LX_TAG_t vertex : fx::Vertices(twin))
    if (Vec::Length(m_lx.VertexAskPosition(vertex) - m_lx.VertexAskPosition(m_end)) < 1e-9)
      coincident = vertex;
  ASSERT_NE(coincident, 0);
  GeometryBase* second = m_curve->GetOrMakeVertexControlPointGeom(coincident);
  ASSERT_NE(second, nullptr);
  // The point was first asked for through the twin's vertex, yet it is found again by the edge's
  // own end. It is filed under m_end, so ends are matched by position and stored under the edge's
  // vertex.
  EXPECT_EQ(m_curve->GetOrMakeVertexControlPointGeom(m_end), second);
  EXPECT_EQ(m_curve->TestGetControlPoints().count(m_end), 1u);

  // Two control points, their two bonds to the vertices, the chord and its two bonds.
  GeometryBase* chord = m_curve->TestGetChord();
  ASSERT_NE(chord, nullptr);
  EXPECT_EQ(m_curve->TestGetBonds().size(), 4u);
  Dir along;
  ASSERT_TRUE(chord->GetDirection(along, true));
  // The dot product is compared with +1 and not by its absolute value, so the chord must run from
  // the start vertex to the end vertex; a reversed chord would give -1.
  const Dir expected(m_lx.VertexAskPosition(m_end) - m_lx.VertexAskPosition(m_start));
  EXPECT_NEAR(Vec::Dot(along, expected), 1.0, 1e-12);
  for (const Bond* bond : m_curve->TestGetBonds()) EXPECT_TRUE(bond->DoesQSMNodeExist());

  // Neither end: nothing is made.
  EXPECT_EQ(m_curve->GetOrMakeVertexControlPointGeom(m_elsewhere), nullptr);
  // The refused request must leave the earlier results as they were: still two points and four
  // bonds.
  EXPECT_EQ(m_curve->TestGetControlPoints().size(), 2u);
  EXPECT_EQ(m_curve->TestGetBonds().size(), 4u);
}

TEST_F(HeightLockedBcurveTest, EndTangentsPointIntoTheEdgeAndNoProfileGivesNoTangentLine) {
  Dir startTangent;
  Dir endTangent;
  // The edge's own tangents serve as the reference. Both follow the direction of the edge, so the
  // one at the end vertex points out of it.
  ASSERT_TRUE(m_lx.EdgeFindEndTangents(m_edge, startTangent, endTangent, nullptr, nullptr));
  Dir tangent;
  // The return value tells which end the vertex is: 0 for the start, 1 for the end, -1 for
  // neither.
  EXPECT_EQ(m_curve->TestFindTangentAtVertexPosition(m_start, tangent), 0);
  EXPECT_NEAR(Vec::Dot(tangent, startTangent), 1.0, 1e-12);
  EXPECT_EQ(m_curve->TestFindTangentAtVertexPosition(m_end, tangent), 1);
  // At the end vertex the direction is turned round to point into the edge, hence -1 against the
  // edge's tangent. On a straight edge along d the two answers are d and -d.
  EXPECT_NEAR(Vec::Dot(tangent, endTangent), -1.0, 1e-12);
  EXPECT_EQ(m_curve->TestFindTangentAtVertexPosition(m_elsewhere, tangent), -1);
  // The block's edge is in no profile.
  EXPECT_EQ(m_curve->GetOrMakeTangentGeomAtVertexPosition(m_start), nullptr);
  // This vertex is refused for another reason: it is no end of the edge, so a profile would not
  // help.
  EXPECT_EQ(m_curve->GetOrMakeTangentGeomAtVertexPosition(m_elsewhere), nullptr);
  std::vector<GeometryBase*> lines;
  m_curve->GetTangentLines(lines);
  EXPECT_TRUE(lines.empty());
}

TEST_F(HeightLockedBcurveTest, NothingMovedLeavesTheChangeKindAndReportsZeroDisplacements) {
  ASSERT_NE(m_curve->GetOrMakeVertexControlPointGeom(m_start), nullptr);
  ASSERT_NE(m_curve->GetOrMakeVertexControlPointGeom(m_end), nullptr);
  ChangedGeomData change;
  // The kind is set to a value the construction does not write, so the check after the call shows
  // that it was left alone. When an end has moved, the kind becomes kBcurve instead.
  change.SetChange(ChangedGeomData::kRadius);
  EXPECT_FALSE(m_curve->SetupChangedGeomData(change));
  EXPECT_EQ(change.GetChange(), ChangedGeomData::kRadius);
  // The end displacements are filled in even though the call returned false. A caller must
  // therefore go by the return value or the change kind, not by whether this map has entries.
  const auto& ends = change.GetBcurveChangedData().endTransforms;
  ASSERT_EQ(ends.size(), 2u);
  for (const auto& [vertex, displacement] : ends) {
    EXPECT_TRUE(vertex == m_start || vertex == m_end);
    ExpectNear(displacement, Vec(0, 0, 0));
  }
  // Tangent directions are reported for ends that have a tangent line, and none was made here.
  EXPECT_TRUE(change.GetBcurveChangedData().endTangentDirs.empty());
  bool able = true;
  EXPECT_TRUE(m_curve->IsAbleToMove(able));
  // Starts as true, so the false checked below must have been written by the call.
  bool configured = true;
  EXPECT_TRUE(m_curve->IsConfigured(configured));
  EXPECT_FALSE(configured);
}

// An edge of a triangle profile in the plane z = 0: its tangent line stays in the profile's
// plane through the end's control point, and a drag of that point is reported at the end.
TEST_F(ConstructionsTest, AProfileEdgeGetsATangentLineInThePlaneAndReportsItsEndsMove) {
  const LX_TAG_t wire = Keep(fx::TriangleWire());
  ASSERT_NE(wire, 0);
  m_session->BodySeen(ZEMBody(wire));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The plane passes through the origin with normal z, where the triangle lies. Having this
  // profile is what lets the edge get a tangent line, unlike the block's edge above.
  Profile* profile = Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(),
                                     Dir::XAxis(), &result);
  ASSERT_NE(profile, nullptr);
  LXUtils lx;
  const int32_t edge = fx::Edges(wire).front();
  std::vector<int32_t> ends;
  ASSERT_EQ(lx.EdgeAskVertices(edge, ends), 2);
  auto* curve = SolverHeightLockedBcurve::Create(m_solver.get(), edge, 0, 0, 0, 0);
  m_solver->TestGetSolverHeightLockedBcurveMap()[edge] = curve;

  // The tangent line is asked for before any control point. The request makes the point it needs
  // as well, as the two bonds counted below show.
  GeometryBase* line = curve->GetOrMakeTangentGeomAtVertexPosition(ends[0]);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(curve->GetOrMakeTangentGeomAtVertexPosition(ends[0]), line);
  EXPECT_TRUE(line->DoesQSMNodeExist());
  EXPECT_EQ(m_solver->GetBcurveTangentNodes().count(line), 1u);
  // The profile holds the line's bond to its plane and the end vertex's own; the construction
  // keeps the control point's two.
  EXPECT_EQ(m_solver->TestGetProfileBonds()[profile].size(), 2u);
  EXPECT_EQ(curve->TestGetBonds().size(), 2u);
  GeometryBase* point = curve->GetOrMakeVertexControlPointGeom(ends[0]);
  ASSERT_NE(point, nullptr);
  std::vector<GeometryBase*> lines;
  curve->GetTangentLines(lines);
  // The other end was not asked for, so there is a single line to list.
  EXPECT_EQ(lines, std::vector<GeometryBase*>{line});

  // The translation has no z part, so the point stays in the profile's plane and the tangent line
  // can follow it without leaving that plane.
  ASSERT_EQ(m_solver->TestDragByTranslation(point, Vec(1, 2, 0)), 1);
  ChangedGeomData change;
  EXPECT_TRUE(curve->SetupChangedGeomData(change));
  EXPECT_EQ(change.GetChange(), ChangedGeomData::kBcurve);
  const auto& moved = change.GetBcurveChangedData();
  ASSERT_EQ(moved.endTransforms.count(ends[0]), 1u);
  // The entry is the end's displacement from where it was, not its new position.
  EXPECT_NEAR(Vec::Length(moved.endTransforms.at(ends[0]) - Vec(1, 2, 0)), 0.0, 1e-9);
  ASSERT_EQ(moved.endTangentDirs.count(ends[0]), 1u);
  // Just the z component is checked: the direction may turn within the plane but not tilt out of
  // it.
  EXPECT_NEAR(moved.endTangentDirs.at(ends[0]).z, 0.0, 1e-9) << "the tangent stays in the plane";
}

// Fixture that gathers the data of a slot-dog record from a block with one rounded slot. The edge,
// point and direction arrays run in parallel: the same index in each describes the same edge.
class SlotdogConstructionTest : public ConstructionsTest {
 protected:
  void SetUp() override {
    ConstructionsTest::SetUp();
    m_slot = Keep(fx::BlockWithSlotRow(1));
    ASSERT_NE(m_slot, 0);
    LXUtils lx;
    std::vector<int32_t> ends;
    for (LX_TAG_t face : fx::Faces(m_slot))
      if (lx.TopolAskGeometryClass(face) == LX_CLASS_cyl) ends.push_back(face);
    ASSERT_EQ(ends.size(), 2u);
    // The straight edges of each rounded end, where it meets the walls.
    for (int32_t end : ends)
      for (LX_TAG_t edge : fx::FaceEdges(end)) {
        Vec p;
        Dir d;
        // The return value is the class of the curve. The arcs of the rounded ends are skipped
        // here, and for a line the call has filled in a point and a direction.
        if (lx.GetAnalyticData(edge, nullptr, nullptr, &p, &d, nullptr, nullptr, nullptr, nullptr,
                               nullptr) != LX_CLASS_line)
          continue;
        m_edges.push_back(edge);
        m_points.push_back(p);
        m_directions.push_back(d);
      }
    // Two ends with two straight edges each. Indices 0 and 1 belong to the first end, 2 and 3 to
    // the second, and the expected line positions in the tests rely on that order.
    ASSERT_EQ(m_edges.size(), 4u);
    m_ends = ends;
  }
  // Builds a record from the first count edges, so 3 gives both edges of the first end and one of
  // the second. The count must not exceed 4, or the iterators would run past the arrays.
  Slotdog Record(size_t count, int index = 3) {
    std::vector<int> edges(m_edges.begin(), m_edges.begin() + count);
    std::vector<Vec> points(m_points.begin(), m_points.begin() + count);
    std::vector<Dir> directions(m_directions.begin(), m_directions.begin() + count);
    return Slotdog(index, m_ends[0], m_ends[1], 0, 0, edges, points, directions);
  }

  LX_TAG_t m_slot = 0;
  std::vector<int32_t> m_ends;
  std::vector<int> m_edges;
  std::vector<Vec> m_points;
  std::vector<Dir> m_directions;
};

TEST_F(SlotdogConstructionTest, FourTangentEdgesGiveFourTangentBondsAndTwoEndLinesByEdgeTag) {
  SolverSlotdog* slotdog = m_solver->GetOrMakeSolverSlotdog(Record(4));
  ASSERT_NE(slotdog, nullptr);
  EXPECT_EQ(slotdog->GetSlotdogIndex(), 3);
  int tangent = 0;
  int perpendicular = 0;
  for (const Bond* bond : slotdog->TestGetBonds()) {
    DimSysDType type = DimSysDTypeDistance;
    ASSERT_TRUE(bond->GetDType(type));
    // Each comparison adds 1 when it holds. The type starts as distance, which is counted in
    // neither sum.
    tangent += type == DimSysDTypeTangent;
    perpendicular += type == DimSysDTypePerpendicular;
    EXPECT_TRUE(bond->DoesQSMNodeExist());
  }
  EXPECT_EQ(tangent, 4);
  // Two perpendicular bonds come with each of the two end lines, next to one tangent bond per
  // edge: 8 in all.
  EXPECT_EQ(perpendicular, 4);
  // Lines at the first and third tangent edges, listed by ascending edge tag; the second end's
  // first face is not always the plane, and the line is made all the same.
  std::vector<GeometryBase*> lines;
  slotdog->GetTangentEndLines(lines);
  ASSERT_EQ(lines.size(), 2u);
  // The order follows the edge tags, not the record. With tags 40 and 25 at indices 0 and 2, the
  // line at m_points[2] is expected first.
  const bool firstLow = m_edges[0] < m_edges[2];
  const Vec expected[2] = {m_points[firstLow ? 0 : 2], m_points[firstLow ? 2 : 0]};
  for (int i = 0; i < 2; ++i) {
    Vec at;
    ASSERT_TRUE(lines[i]->GetLocation(at, true));
    EXPECT_NEAR(Vec::Length(at - expected[i]), 0.0, 1e-9);
    EXPECT_TRUE(lines[i]->DoesQSMNodeExist());
  }
  // The second record is a new object with the same content, so the existing construction is found
  // by what the record says and not by its address.
  EXPECT_EQ(m_solver->GetOrMakeSolverSlotdog(Record(4)), slotdog);
}

TEST_F(SlotdogConstructionTest, AShortRecordMakesOnlyWhatItHasDataFor) {
  struct Case {
    size_t edges;
    size_t bonds;
    size_t lines;
  };
  // Each edge gives one bond, and the first and third edges each give a line with two more. One
  // edge makes 1 + 2 = 3, two make 2 + 2 = 4, and three make 3 + 4 = 7.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 3, 1}, Case{2, 4, 1}, Case{3, 7, 2}}) {
    // Each case has an index of its own, 100 to 103, so that it gets a new construction and not
    // the one made for the case before.
    SolverSlotdog* slotdog =
        m_solver->GetOrMakeSolverSlotdog(Record(c.edges, 100 + static_cast<int>(c.edges)));
    ASSERT_NE(slotdog, nullptr);
    std::vector<GeometryBase*> lines;
    slotdog->GetTangentEndLines(lines);
    EXPECT_EQ(slotdog->TestGetBonds().size(), c.bonds) << c.edges;
    EXPECT_EQ(lines.size(), c.lines) << c.edges;
  }
}

// The slot-dog rule of a construction is known by the slot-dog's index: in its text and in the
// order of rules, which otherwise tie.
TEST_F(SlotdogConstructionTest, ASlotdogRuleIsKnownByItsSlotdogsIndex) {
  // Both records hold the same faces and edges and differ in the index alone, so the index must be
  // what keeps the two constructions apart.
  SolverSlotdog* low = m_solver->GetOrMakeSolverSlotdog(Record(4, 3));
  SolverSlotdog* high = m_solver->GetOrMakeSolverSlotdog(Record(4, 9));
  ASSERT_TRUE(low != nullptr && high != nullptr);
  // Everything but the slot-dog is the same in each rule, so any difference in text or order comes
  // from it.
  auto rule = [](SolverSlotdog* slotdog) {
    RuleData data(ZEM::RuleTypeDoNotRotate, {RefDefPair(0, nullptr)}, Vec(),
                  RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone, slotdog);
    // Must be set before the rule is built from the data, since it selects the connector wording
    // expected below.
    data.SetInternalRuleType(RuleData::InternalRuleTypeSlotdogConnectorsParallel);
    return ConfigureRule(data);
  };
  const ConfigureRule first = rule(low), second = rule(high), again = rule(low);
  EXPECT_EQ(first.GetRuleConfigureRuleString(m_session->GetVersion()),
            "Slotdog 3 Keep connectors parallel");
  EXPECT_EQ(second.GetRuleConfigureRuleString(m_session->GetVersion()),
            "Slotdog 9 Keep connectors parallel");
  EXPECT_TRUE(first.LessThan(second));
  EXPECT_FALSE(second.LessThan(first));
  // Two rules built separately on one slot-dog are equivalent: neither comes before the other, as
  // a strict ordering requires.
  EXPECT_FALSE(first.LessThan(again));
  EXPECT_FALSE(again.LessThan(first));
}

}  // namespace
}  // namespace constructionstest
