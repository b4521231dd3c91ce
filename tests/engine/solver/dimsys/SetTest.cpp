// Rigid sets against the real solver library: membership moves between sets and reaches the
// library's sets, a late-added set takes its members in creation order, the add-supports
// guard, and orientation lines from block edges.
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <cmath>
#include <utility>

#include "DimSysTestSupport.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "solver/dimsys/GCircle.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/RTConstraint.h"
#include "solver/dimsys/RTNode.h"
#include "solver/dimsys/Set.h"

namespace dimsystest {
namespace {

namespace fx = zem::fixtures;

// Checks that a set and the solver library agree on which geometry belongs where. Tests create
// planes or lines, put them into sets and compare three views: the geometry's own GetSet(), the
// set's GetGeometry() and the library's answer through LibrarySet(). The second argument of
// Set::Create decides whether the set is in the solver from the start; with false it keeps its
// members to itself until AddToQSM. A relative transform between two planes and orientation lines
// taken from model edges are covered as well, the latter with a kernel session.
class Sets : public DimSysTest {
 protected:
  // The plane is only created; a test that needs it in the solver calls AddToQSM itself.
  GPlane* Plane(double z) {
    GPlane* plane = GPlane::Create(m_dimSys.get(), Vec(0, 0, z), Dir(0, 0, 1), nullptr, nullptr);
    EXPECT_NE(plane, nullptr);
    return plane;
  }
  // The library's set of the geometry, as a node.
  Node* LibrarySet(GeometryBase* g) {
    // Starts null so that a geometry in no set reads as null. Callers compare the result by
    // address with their own Set.
    Node* set = nullptr;
    m_dimSys->GetSetOfGNode(g, &set);
    return set;
  }
};

TEST_F(Sets, AGeometrySitsInOneSetAtATime) {
  Set* a = Set::Create(m_dimSys.get(), true);
  Set* b = Set::Create(m_dimSys.get(), true);
  GPlane* p = Plane(0);
  // The plane enters the solver first, so each later move can be checked in the library too.
  ASSERT_TRUE(p->AddToQSM());
  struct Step {
    Set* addTo;      // null: remove from removeFrom
    Set* removeFrom;
    Set* expected;
  };
  // The rows share one plane and run in order, each starting where the one before ended. Row four
  // works only because row two left the plane in B: removing it from A must then change nothing.
  const Step steps[] = {
      {a, nullptr, a},        // into A
      {b, nullptr, b},        // moved to B: A lets it go
      {b, nullptr, b},        // again into B: nothing changes (asserts)
      {nullptr, a, b},        // removing from a set that lacks it: nothing
      {nullptr, b, nullptr},  // out of B
  };
  for (const Step& step : steps) {
    if (step.addTo != nullptr)
      step.addTo->AddGeometry(p);
    else
      step.removeFrom->RemoveGeometry(p);
    EXPECT_EQ(p->GetSet(), step.expected);
    // Membership is checked in both sets at every step, so a move that left the plane listed in
    // its old set would fail here.
    EXPECT_EQ(a->GetGeometry().count(p), step.expected == a ? 1u : 0u);
    EXPECT_EQ(b->GetGeometry().count(p), step.expected == b ? 1u : 0u);
    // The cast gives both sides the same pointer type, and a null expectation stays null.
    EXPECT_EQ(LibrarySet(p), static_cast<Node*>(step.expected));
  }
  EXPECT_EQ(Refusals(), "");
}

TEST_F(Sets, ALateAddMovesTheMembersInInCreationOrder) {
  Set* set = Set::Create(m_dimSys.get(), false);
  ASSERT_NE(set, nullptr);
  EXPECT_FALSE(set->DoesQSMNodeExist());
  GPlane* planes[] = {Plane(0), Plane(1), Plane(2)};
  for (GPlane* p : planes) ASSERT_TRUE(p->AddToQSM());
  // Filled out of order; the set keeps creation order.
  for (int i : {2, 0, 1}) set->AddGeometry(planes[i]);
  // Creation ids must rise strictly from above 0. The planes go in as 2, 0, 1 but have to come out
  // as 0, 1, 2.
  int previous = 0;
  for (GeometryBase* g : set->GetGeometry()) {
    EXPECT_GT(static_cast<int>(g->GetCreationId()), previous);
    previous = static_cast<int>(g->GetCreationId());
    EXPECT_EQ(LibrarySet(g), nullptr) << "not in a library set before the set is added";
  }
  // The planes are already in the solver, so this add has to carry the stored membership over: all
  // three go from no library set to this one.
  ASSERT_TRUE(set->AddToQSM());
  for (GPlane* p : planes) EXPECT_EQ(LibrarySet(p), set);
  std::vector<Node*> members;
  EXPECT_EQ(m_dimSys->GetGNodesOfGNode(set, &members), 3);
  EXPECT_EQ(Refusals(), "");
}

TEST_F(Sets, AddingBreaksAddSupportsOnlyForProcessedGeometry) {
  Set* set = Set::Create(m_dimSys.get(), true);
  GPlane* member = Plane(0);
  GPlane* newcomer = Plane(1);
  set->AddGeometry(member);
  // The single null entry is a marker: it shows whether a call left the list alone or replaced it.
  std::vector<GeometryBase*> processed = {nullptr};
  EXPECT_FALSE(set->AddingGeometryBreaksAddSupports(member, &processed));
  EXPECT_EQ(processed, std::vector<GeometryBase*>{nullptr}) << "left alone when false";
  // Only the newcomer is flagged now. The guard turns true and lists it alone, since the member's
  // supports are not added yet.
  newcomer->SetSupportsAdded();
  EXPECT_TRUE(set->AddingGeometryBreaksAddSupports(newcomer, &processed));
  EXPECT_EQ(processed, std::vector<GeometryBase*>{newcomer});
  // A flagged member now triggers the guard by itself. The newcomer is absent from this result
  // because asking about it earlier did not put it into the set.
  member->SetSupportsAdded();
  EXPECT_TRUE(set->AddingGeometryBreaksAddSupports(member, &processed));
  EXPECT_EQ(processed, std::vector<GeometryBase*>{member}) << "a member is not listed twice";
  // Both are flagged, so the list holds the member already in the set and then the geometry asked
  // about.
  EXPECT_TRUE(set->AddingGeometryBreaksAddSupports(newcomer, &processed));
  EXPECT_EQ(processed, (std::vector<GeometryBase*>{member, newcomer}));
}

TEST_F(Sets, OrientationLinesMovedByATransform) {
  Set* set = Set::Create(m_dimSys.get(), true);
  GLine* x = GLine::Create(m_dimSys.get(), Vec(1, 2, 3), Dir(1, 0, 0), nullptr, nullptr);
  GLine* y = GLine::Create(m_dimSys.get(), Vec(0, 0, 0), Dir(0, 1, 0), nullptr, nullptr);
  Xform shift;
  shift.t[2] = 5;
  // A quarter turn about z takes (x, y) to (-y, x), and the shift of 5 along z is applied after
  // it. The point (1, 2, 3) becomes (-2, 1, 3) and then (-2, 1, 8). The direction (1, 0, 0) only
  // turns, to (0, 1, 0).
  Xform::SetRotationAngle(shift, Vec(0, 0, 1), std::acos(-1.0) / 2);
  struct Case {
    Xform transform;
    Vec point0, dir0, point1, dir1;
  };
  const Case cases[] = {
      {Xform(), Vec(1, 2, 3), Vec(1, 0, 0), Vec(0, 0, 0), Vec(0, 1, 0)},
      {shift, Vec(-2, 1, 8), Vec(0, 1, 0), Vec(0, 0, 5), Vec(-1, 0, 0)},
  };
  for (const Case& c : cases) {
    std::pair<GLine*, GLine*> lines{nullptr, nullptr};
    set->MakeOrientationLinesFromGeoms(x, y, c.transform, lines);
    ASSERT_NE(lines.first, nullptr);
    ASSERT_NE(lines.second, nullptr);
    const std::pair<GLine*, Vec> expect[] = {{lines.first, c.point0}, {lines.second, c.point1}};
    const Vec dirs[] = {c.dir0, c.dir1};
    for (int i = 0; i < 2; ++i) {
      GLine* line = expect[i].first;
      Vec p;
      Dir d;
      ASSERT_TRUE(line->GetLocation(p, false));
      ASSERT_TRUE(line->GetDirection(d, false));
      // A tolerance is needed because the cosine of the computed quarter turn is not exactly 0 in
      // floating point.
      EXPECT_NEAR(Vec::Length(p - expect[i].second), 0, 1e-12);
      EXPECT_NEAR(Vec::Length(d - dirs[i]), 0, 1e-12);
      // The test never adds the lines itself. The set is in the solver, so the call must enter
      // them there and place them in the set.
      EXPECT_TRUE(line->DoesQSMNodeExist());
      EXPECT_EQ(line->GetSet(), set);
      EXPECT_EQ(LibrarySet(line), set);
    }
  }
  EXPECT_EQ(Refusals(), "");
}

TEST_F(Sets, RelativeTransformBindsTwoGeometries) {
  Xform initial;
  Xform::SetRotationAngle(initial, Vec(0, 0, 1), 0.5);
  initial.t[0] = 7;
  RTNode* transform = RTNode::Create(m_dimSys.get(), initial);
  ASSERT_NE(transform, nullptr);
  DimSysGType type = DimSysGTypeSet;
  // A relative transform is a node without a geometry kind, so the query returns false.
  EXPECT_FALSE(transform->GetGType(type));
  EXPECT_TRUE(transform->AddSupports()) << "no user extension";
  double matrix[4][4] = {};
  transform->GetInitialXform(matrix);
  double flat[16];
  Xform::ToMatrix4x4(initial, flat);
  // The flat matrix is read row by row: index 6 is row 1, column 2. Exact equality is expected.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(matrix[i / 4][i % 4], flat[i]);
  ASSERT_TRUE(transform->AddToQSM());

  GPlane* first = Plane(0);
  GPlane* second = Plane(3);
  std::vector<GeometryBase*> one = {first};
  std::vector<GeometryBase*> three = {first, second, Plane(6)};
  // The bond takes exactly two geometries; one or three give null instead of a partial bond.
  EXPECT_EQ(RTConstraint::Create(m_dimSys.get(), transform, one, false), nullptr);
  EXPECT_EQ(RTConstraint::Create(m_dimSys.get(), transform, three, false), nullptr);
  std::vector<GeometryBase*> two = {first, second};
  RTConstraint* bond = RTConstraint::Create(m_dimSys.get(), transform, two, true);
  ASSERT_NE(bond, nullptr);
  EXPECT_TRUE(bond->GetFlag());
  EXPECT_EQ(bond->GetDimSysNodeType(), DimSysNodeTypeDNode);
  ASSERT_TRUE(bond->AddToQSM()) << Refusals();
  // Neither plane was added by the test, so adding the bond brought them in.
  EXPECT_TRUE(first->DoesQSMNodeExist() && second->DoesQSMNodeExist());
  std::vector<Node*> owners;
  EXPECT_EQ(m_dimSys->GetGNodesOfDNode(bond, &owners), 3);
  // The order matters: the two geometries as given, then the transform.
  EXPECT_EQ(owners, (std::vector<Node*>{first, second, transform}));
  EXPECT_EQ(bond->ToString(), "RTConstraint");
  EXPECT_EQ(Refusals(), "");
}

using KernelSets = WithKernelSession<Sets>;

TEST_F(KernelSets, OrientationFromBlockAndCylinderEdges) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block(10, 20, 30);
  std::vector<LX_TAG_t> edges = fx::Edges(block);
  // Two edges meeting at a corner are not parallel; one of the same direction is.
  LX_TAG_t first = edges[0];
  // Zero stands for "not found yet"; the asserts after the loop rely on it.
  LX_TAG_t across = 0;
  LX_TAG_t alongside = 0;
  Vec p;
  Dir d0;
  // Only the direction is wanted, so the other outputs are null. The returned class confirms that
  // the reference edge is a line before d0 is used.
  ASSERT_EQ(lx.GetAnalyticData(first, nullptr, nullptr, nullptr, &d0, nullptr, nullptr, nullptr,
                               nullptr, nullptr),
            LX_CLASS_line);
  for (LX_TAG_t e : edges) {
    Dir d;
    lx.GetAnalyticData(e, nullptr, nullptr, nullptr, &d, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    if (e == first) continue;
    // Edges are sorted by direction alone, and the first hit of each sort is kept.
    if (Dir::IsParallel(d, d0)) {
      if (alongside == 0) alongside = e;
    } else if (across == 0) {
      across = e;
    }
  }
  ASSERT_NE(across, 0);
  ASSERT_NE(alongside, 0);
  LX_TAG_t circle = 0;
  for (LX_TAG_t e : fx::Edges(fx::SolidCylinder()))
    if (lx.TopolAskGeometryClass(e) == LX_CLASS_circle) circle = e;
  ASSERT_NE(circle, 0);

  struct Case {
    LX_TAG_t a, b;
    bool made;
  };
  const Case cases[] = {{first, alongside, false}, {first, circle, false}, {first, across, true}};
  for (const Case& c : cases) {
    // A fresh set for each row, so the sizes checked below count only what this row made.
    Set* set = Set::Create(m_dimSys.get(), true);
    std::pair<GeometryBase*, GeometryBase*> lines{nullptr, nullptr};
    EXPECT_EQ(set->MakeOrientation(c.a, c.b, lines), c.made);
    // A refused pair must leave the set empty, with no single line left behind from a
    // half-finished attempt.
    EXPECT_EQ(set->GetGeometry().size(), c.made ? 2u : 0u);
    if (!c.made) continue;
    for (GeometryBase* line : {lines.first, lines.second}) {
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->GetSet(), set);
      EXPECT_EQ(LibrarySet(line), set);
    }
  }
  EXPECT_EQ(Refusals(), "");
}

}  // namespace
}  // namespace dimsystest
