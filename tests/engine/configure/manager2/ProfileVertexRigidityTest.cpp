// Rigidity at the vertices of a profile edge, on the U-shaped profile beside a block, with a
// straight wire and a b-curve wire whose ends meet the U's right corner.
#include <gtest/gtest.h>

#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "ManagerTwoTest.h"
#include "UWire.h"
#include "fixtures/Fixtures.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// A wire of one curve over the interval; 0 when the kernel refuses it.
int32_t WireOf(LX_TAG_t curve, double from, double to) {
  // Lets a caller pass the result of a curve creation straight in, with failure carried through as
  // 0.
  if (curve == 0) return 0;
  LX_INTERVAL_t interval{{from, to}};
  LX_CURVE_make_wire_body_o_t options;
  LX_TAG_t body = 0;
  if (LX_CURVE_make_wire_body_2(1, &curve, &interval, &options, &body, nullptr, nullptr, nullptr) !=
      0)
    body = 0;
  // The curve is given up whether or not the wire was made, so the caller must not use its tag
  // after this call.
  LX_ENTITY_delete(1, &curve);
  return body;
}

// Three separate wires share the point (2, 0, 0): the U's right corner, the start of a line and
// the start of a b-curve. Their vertices coincide in position only, and a test ties two of them
// with Join when it needs them identical. Tests without Join therefore see the corner with just
// the U's own two edges.
class ProfileVertexRigidityTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 6000.0);
    m_wire = UWire();
    MakeProfile(m_wire);
    for (int32_t edge : fx::Edges(m_wire)) {
      Vec middle;
      ASSERT_NE(m_lx.EdgeEvalMidPoint(edge, &middle), 0);
      // The right side has its midpoint at x = 2 and becomes m_up; the left side matches neither
      // branch and is passed over.
      if (std::abs(middle.x) < 1) m_arc = edge;
      else if (middle.x > 1) m_up = edge;
    }
    ASSERT_TRUE(m_arc != 0 && m_up != 0);
    m_corner = VertexAt(m_wire, Vec(2, 0, 0));
    // A line from the corner on to x = 6, and a b-curve from the corner up to y = 4.
    LX_LINE_sf_t along{{fx::Vec(2, 0, 0), fx::Vec(1, 0, 0)}};
    LX_TAG_t line = 0;
    ASSERT_EQ(LX_LINE_create(&along, &line), 0);
    // The direction has unit length, so the interval 0 to 4 runs from x = 2 to x = 2 + 4 = 6.
    m_lineWire = WireOf(line, 0.0, 4.0);
    m_bcurveWire = WireOf(fx::QuadraticBcurve(fx::Vec(2, 0, 0), fx::Vec(3, 2, 0), fx::Vec(2, 4, 0)),
                          0.0, 1.0);
    MakeProfile(m_lineWire);
    MakeProfile(m_bcurveWire);
    m_lineEnd = VertexAt(m_lineWire, Vec(2, 0, 0));
    m_bcurveEnd = VertexAt(m_bcurveWire, Vec(2, 0, 0));
    m_bcurve = fx::Edges(m_bcurveWire).front();
    // The rigidity and scaling tests rely on this edge being a true b-curve, so a change of class
    // must stop the setup here.
    ASSERT_EQ(m_lx.EntityAskGeometryClass(m_bcurve), LX_CLASS_bcurve);
  }
  void TearDown() override {
    // The wires are bodies of their own beside the block, so the fixture deletes them itself,
    // before the base class tears down.
    for (int32_t wire : {m_wire, m_lineWire, m_bcurveWire}) m_lx.EntityDelete(wire);
    ManagerTwoTest::TearDown();
  }
  int32_t VertexAt(int32_t body, const Vec& position) {
    for (int32_t vertex : fx::Vertices(body))
      if (Vec::IsCoincident(m_lx.VertexAskPosition(vertex), position)) return vertex;
    // This failure does not stop the test, so a caller goes on with 0 as its vertex.
    ADD_FAILURE() << "no vertex there";
    return 0;
  }
  // The corner and the other wire's end made one identical class.
  EquivalenceClass* Join(int32_t other) {
    EquivalenceClass* cls = EquivalenceClass::Create(
        m_session, ZEM::EquivalenceClassTypeIdentical,
        std::vector<Object*>{Ref(m_corner), Ref(other)});
    EXPECT_NE(cls, nullptr);
    if (cls != nullptr) cls->MakeHeadReference();
    // Cleared after the class is made, so that profile queries which follow start afresh with the
    // new class in place.
    m_session->GetProfileModelUtils().Clear();
    return cls;
  }
  void Select(int entity) { m_manager->AddEffectivelySelectedEntities({RefDefPair(entity, nullptr)}); }

  int32_t m_wire = 0, m_lineWire = 0, m_bcurveWire = 0;
  int32_t m_arc = 0, m_up = 0, m_bcurve = 0;
  int32_t m_corner = 0, m_lineEnd = 0, m_bcurveEnd = 0;
};

TEST_F(ProfileVertexRigidityTest, AManyEdgedVertexIsHeldWithoutGivenEdges) {
  std::vector<int> out{99};
  m_manager->ProfileVertexCollectOpenEndRigidityEntities(m_up, m_corner, {}, out);
  // Only the right side and the arc meet here, and the 99 shows that the list is left as it was.
  EXPECT_EQ(out, std::vector<int>{99}) << "two edges only: nothing holds the corner";

  ASSERT_NE(Join(m_lineEnd), nullptr);
  // Confirms the precondition of the next call: with the joined line the corner now counts 2 + 1 =
  // 3 edges, enough to be many-edged.
  ASSERT_TRUE(m_session->GetProfileModelUtils().CountIdenticalVertexEdges(m_corner, nullptr,
                                                                           nullptr));
  m_manager->ProfileVertexCollectOpenEndRigidityEntities(m_up, m_corner, {}, out);
  // The vertex goes in at the front and the list is not cleared, so {99} becomes {corner, 99}.
  EXPECT_EQ(out, (std::vector<int>{m_corner, 99})) << "held, ahead of what was there";

  // A line and an arc with no tangent partner: the many-edged test does not hold it, and no
  // b-curve is identical to the corner.
  std::vector<int> arcOnly;
  m_manager->ProfileVertexCollectOpenEndRigidityEntities(m_up, m_corner, {m_arc}, arcOnly);
  EXPECT_TRUE(arcOnly.empty());
}

TEST_F(ProfileVertexRigidityTest, ABcurveIdenticalToTheVertexHoldsIt) {
  ASSERT_NE(Join(m_bcurveEnd), nullptr);
  // In these rows the corner is held when the b-curve is either the entity asked about or among
  // the given edges. The middle row names the line on both sides, so the b-curve in the class does
  // not help.
  struct Row {
    const char* what;
    int entity;
    std::vector<int> edges;
    bool held;
  } rows[] = {
      {"a line, the b-curve given", m_up, {m_bcurve}, true},
      {"a line, only the line given", m_up, {m_up}, false},
      {"the b-curve, a line given", m_bcurve, {m_up}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<int> out;
    m_manager->ProfileVertexCollectOpenEndRigidityEntities(row.entity, m_corner, row.edges, out);
    EXPECT_EQ(out, row.held ? std::vector<int>{m_corner} : std::vector<int>{});
  }
}

TEST_F(ProfileVertexRigidityTest, CoincidentClassGroupsNeedALiesOnEdgeClass) {
  std::vector<std::vector<int>> groups{{7}};
  // Join is not called here: the line's end merely sits at the corner's position, and sharing a
  // position puts it on no edge class.
  m_manager->ProfileEntityCollectCoincidentClassGroups(m_lineEnd, {}, groups);
  m_manager->ProfileEntityCollectCoincidentClassGroups(m_up, {m_arc}, groups);
  EXPECT_EQ(groups, (std::vector<std::vector<int>>{{7}})) << "lies on no edge: nothing added";
}

TEST_F(ProfileVertexRigidityTest, ASelectedClassOfTheEdgeAVertexLiesOnFormsNoGroup) {
  // A line from (2, -2) out to x = 6: its start lies on the U's right line.
  LX_LINE_sf_t out{{fx::Vec(2, -2, 0), fx::Vec(1, 0, 0)}};
  LX_TAG_t line = 0;
  ASSERT_EQ(LX_LINE_create(&out, &line), 0);
  const int32_t wire = WireOf(line, 0.0, 4.0);
  MakeProfile(wire);
  const int32_t start = VertexAt(wire, Vec(2, -2, 0));
  auto identical = [&](int32_t entity) {
    // A class of one member is enough: it gives the edge and the vertex each a head reference,
    // which the relation below binds.
    EquivalenceClass* cls = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeIdentical,
                                                     std::vector<Object*>{Ref(entity)});
    EXPECT_NE(cls, nullptr);
    if (cls != nullptr) cls->MakeHeadReference();
    return cls;
  };
  EquivalenceClass* onLine = identical(m_up);
  EquivalenceClass* atStart = identical(start);
  ASSERT_TRUE(onLine != nullptr && atStart != nullptr);
  auto* liesOn = new Relation(m_session, ZEM::RelationTypeCoincident,
                              std::vector<Reference*>{onLine->GetHeadReference(),
                                                      atStart->GetHeadReference()});
  // The relation is built directly with new, so it is registered by hand before the profile
  // queries are asked about it.
  liesOn->RegisterWithInteraction();
  std::vector<EquivalenceClass*> classes;
  m_session->GetProfileModelUtils().CollectLiesOnEdgeClasses(start, nullptr, classes, nullptr);
  // Proves that the start vertex really has a lies-on class. Without this check the empty groups
  // below could come from a missing relation instead of the selection.
  ASSERT_EQ(classes, std::vector<EquivalenceClass*>{onLine});

  Select(m_up);
  std::vector<std::vector<int>> groups;
  m_manager->ProfileEntityCollectCoincidentClassGroups(start, {}, groups);
  EXPECT_TRUE(groups.empty()) << "its edge is selected";
  // TearDown deletes just the three member wires, so this local one has to go here.
  m_lx.EntityDelete(wire);
}

// A profile's open b-curve edge may be scaled once the b-curve test is on; a line, a b-curve
// that is no edge of a profile and a face may not. The answer is kept for the entity.
TEST_F(ProfileVertexRigidityTest, OnlyAnOpenProfileBcurveEdgeMayBeScaled) {
  // Asked before the two steps below switch the test on; the same edge is answered true in the
  // first row, so this early refusal is not kept.
  EXPECT_FALSE(m_manager->IsSupportedScaledBcurve(m_bcurve)) << "the test is off";
  ASSERT_TRUE(m_manager->FindEffectivelySelectedEntities());
  ASSERT_TRUE(m_manager->TestIsBcurveTestEnabled());
  const int32_t looseWire =
      WireOf(fx::QuadraticBcurve(fx::Vec(5, 0, 0), fx::Vec(6, 2, 0), fx::Vec(5, 4, 0)), 0.0, 1.0);
  ASSERT_NE(looseWire, 0);
  const struct {
    const char* what;
    int32_t entity;
    bool supported;
  } rows[] = {
      {"a profile's b-curve edge", m_bcurve, true},
      {"a profile's line", fx::Edges(m_lineWire).front(), false},
      {"a b-curve edge of no profile", fx::Edges(looseWire).front(), false},
      {"a face", fx::Faces(m_body).front(), false},
  };
  // Row order is free, but the loop must run while the loose wire is still no profile, since it
  // fixes that edge's answer as false.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(m_manager->IsSupportedScaledBcurve(row.entity), row.supported);
  }
  MakeProfile(looseWire);
  // The edge now has what the first row's edge has, a b-curve in a profile, yet the answer stored
  // in the loop still comes back.
  EXPECT_FALSE(m_manager->IsSupportedScaledBcurve(fx::Edges(looseWire).front()))
      << "the first answer is kept";
  m_lx.EntityDelete(looseWire);
}

TEST_F(ProfileVertexRigidityTest, AnOpenEndStaysRigidToItsEdgeAndAnEdgeTipsOnlyAtItsOwnEnds) {
  // The right side runs from the corner at y = 0 down to y = -5, where no other edge of the U
  // meets it.
  const int32_t openEnd = VertexAt(m_wire, Vec(2, -5, 0));
  const int32_t block = fx::Vertices(m_body).front();
  // The corner appears twice to isolate openEndOnly: it is an end of m_up in both rows but is
  // rigid only when the flag is false. The last two rows keep the flag false, so their refusal
  // comes from the vertex not being an end of the edge.
  const struct {
    const char* what;
    int32_t vertex, edge;
    bool openEndOnly, rigid;
  } cases[] = {
      {"the open end of its line", openEnd, m_up, true, true},
      {"the corner, not an open end", m_corner, m_up, true, false},
      {"the corner when any end counts", m_corner, m_up, false, true},
      {"a vertex off the edge", openEnd, m_arc, false, false},
      {"a vertex of the block", block, m_up, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(m_manager->ShouldKeepProfileVertexRigidToEdge(c.vertex, c.edge, c.openEndOnly),
              c.rigid);
  }
  // An edge tips at its own ends unless the vertex's related entities hold it.
  EXPECT_TRUE(m_manager->ShouldEdgeTipAtVertex(m_corner, m_up, {}));
  EXPECT_TRUE(m_manager->ShouldEdgeTipAtVertex(m_corner, m_arc, {m_up}));
  // The related entity counts against the edge it names: {m_up} stops m_up from tipping, while the
  // arc at the same corner still tips.
  EXPECT_FALSE(m_manager->ShouldEdgeTipAtVertex(m_corner, m_up, {m_up}));
  // With no related entities given, the refusal comes from the open end not being a vertex of the
  // arc.
  EXPECT_FALSE(m_manager->ShouldEdgeTipAtVertex(openEnd, m_arc, {}));
}

}  // namespace
}  // namespace modeltest
