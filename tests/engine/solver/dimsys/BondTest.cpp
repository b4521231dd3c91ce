// Bonds against the real solver library: the node kind by d-type, adding by geometry count,
// the per-geometry flags, rules turned into hard bonds, angles about a direction, texts, the
// solve-status fold and which geometry needs help data.
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "DimSysTestSupport.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/DirectedDistanceBond.h"
#include "solver/dimsys/GCylinder.h"
#include "solver/dimsys/GEllipse.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/PlanarAngleBond.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"

namespace dimsystest {
namespace {

namespace fx = zem::fixtures;
constexpr double Pi = std::numbers::pi;

// Geometry made by these helpers goes into whichever system m_dimSys holds at the moment of the
// call. A test that resets m_dimSys must therefore call them again and drop the pointers it had.
class Bonds : public BondTest {
 protected:
  // Points lie on the x axis, so Point(0) and Point(5) are 5 apart, the value the directed
  // distance case asks for.
  GPoint* Point(double x) { return GPoint::Create(m_dimSys.get(), Vec(x, 0, 0), nullptr, nullptr); }
  // The radius 2.5 is what the radius bond and the keep-radius rule below expect to read back.
  GCylinder* Cylinder() {
    return GCylinder::Create(m_dimSys.get(), Vec(), Dir(0, 0, 1), 2.5, nullptr, nullptr);
  }
  // Takes the list method as a member pointer, so one helper counts D-, R- and G-nodes alike. The
  // null list means that only the returned count is used.
  int Count(int (DimSys::*list)(std::vector<Node*>*)) { return (m_dimSys.get()->*list)(nullptr); }
};

TEST_F(Bonds, NodeKindByDType) {
  GPlane* p = Plane(0);
  // Sizes of a single geometry and locks become R-nodes. Equal radius, although it concerns radii,
  // relates several geometries and is a D-node, as are distance and arc length.
  const std::pair<DimSysDType, DimSysNodeType> rows[] = {
      {DimSysDTypeRadius, DimSysNodeTypeRNode},        {DimSysDTypeMajorRadius, DimSysNodeTypeRNode},
      {DimSysDTypeMinorRadius, DimSysNodeTypeRNode},   {DimSysDTypeHalfAngle, DimSysNodeTypeRNode},
      {DimSysDTypeLockWhole, DimSysNodeTypeRNode},     {DimSysDTypeLockCentre, DimSysNodeTypeRNode},
      {DimSysDTypeLockDirection, DimSysNodeTypeRNode}, {DimSysDTypeDistance, DimSysNodeTypeDNode},
      {DimSysDTypeEqualRadius, DimSysNodeTypeDNode},   {DimSysDTypeArcLength, DimSysNodeTypeDNode},
      {static_cast<DimSysDType>(41), DimSysNodeTypeDNode},
  };
  for (const auto& [type, kind] : rows)
    EXPECT_EQ(Bond(type, {p})->GetDimSysNodeType(), kind) << type;
}

// Each case runs the whole life of a bond in a system of its own: made, added, added again, looked
// up through the solver, removed. The refused case stops after the second add.
TEST_F(Bonds, AddedByGeometryCount) {
  struct Case {
    const char* what;
    // Making the bond is deferred because the loop replaces the system before each case. A bond
    // built along with the table would belong to a system that has since been destroyed.
    std::function<TypedBond*()> make;
    bool added;
    int dNodes, rNodes;
  };
  const Case cases[] = {
      {"radius on one cylinder", [&] { return Bond(DimSysDTypeRadius, {Cylinder()}, 2.5); }, true,
       0, 1},
      {"distance between two planes",
       [&] { return Bond(DimSysDTypeDistance, {Plane(0), Plane(10)}, 10); }, true, 1, 0},
      {"directed distance over three",
       [&] {
         return DirectedDistanceBond::Create(m_dimSys.get(), DimSysDTypeDistance,
                                             {Point(0), Point(5), Plane(0)}, 5);
       },
       true, 1, 0},
      {"planar angle over three",
       [&] {
         return PlanarAngleBond::Create(m_dimSys.get(), DimSysDTypeAngle,
                                        {Plane(0, Dir(1, 0, 0)), Plane(0, Dir(0, 1, 0)), Plane(0)},
                                        Pi / 2, false, nullptr);
       },
       true, 1, 0},
      {"midpoint of three points",
       [&] { return Bond(DimSysDTypeMidpoint, {Point(0), Point(1), Point(2)}); }, true, 1, 0},
      {"parallel over three is refused",
       [&] { return Bond(DimSysDTypeParallel, {Plane(0), Plane(1), Plane(2)}); }, false, 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh system makes the node counts below absolute: nothing is left in them from the case
    // before.
    m_dimSys.reset(DimSys::CreateDimSys3D(510301, nullptr));
    TypedBond* bond = c.make();
    ASSERT_NE(bond, nullptr) << c.what;
    EXPECT_EQ(bond->AddToQSM(), c.added) << c.what;
    EXPECT_EQ(bond->DoesQSMNodeExist(), c.added) << c.what;
    EXPECT_EQ(Count(&DimSys::ListDNodes), c.dNodes) << c.what;
    EXPECT_EQ(Count(&DimSys::ListRNodes), c.rNodes) << c.what;
    // Adding again repeats the first answer: true for a bond that is already in, false for one
    // refused before. The counts must stay as they were.
    EXPECT_EQ(bond->AddToQSM(), c.added) << c.what << ": a second add adds nothing";
    EXPECT_EQ(Count(&DimSys::ListDNodes) + Count(&DimSys::ListRNodes), c.dNodes + c.rNodes);
    // A refused bond has no solver node, so there are no owners to look up and nothing to remove.
    if (!c.added) continue;
    // The solver's view of the bond's geometries names the bond's own nodes.
    std::vector<Node*> owners;
    if (bond->GetDimSysNodeType() == DimSysNodeTypeDNode) {
      // A directing third geometry reaches the solver through the callbacks, not the node.
      const bool directed = dynamic_cast<DirectedDistanceBond*>(bond) != nullptr ||
                            dynamic_cast<PlanarAngleBond*>(bond) != nullptr;
      // The directed distance over two points and a plane reports only the two points, while the
      // midpoint of three points reports all three.
      EXPECT_EQ(m_dimSys->GetGNodesOfDNode(bond, &owners), directed ? 2 : bond->GetNumGeoms());
      // The solver must also keep the order in which the bond holds its geometries, since the
      // comparison goes by index.
      for (size_t i = 0; i < owners.size(); ++i) EXPECT_EQ(owners[i], bond->GetGeom(int(i)));
    } else {
      // An R-node has exactly one owner, so it is asked for through a single pointer and not a
      // list.
      Node* owner = nullptr;
      EXPECT_EQ(m_dimSys->GetGNodeOfRNode(bond, &owner), 1);
      EXPECT_EQ(owner, bond->GetGeom(0));
    }
    EXPECT_EQ(Refusals(), "") << c.what;
    // Removal takes away the solver's node and leaves the bond object usable: it is asked again
    // right after. Only D- and R-nodes are counted, so the geometries' own nodes may remain.
    bond->RemoveFromQSM();
    EXPECT_FALSE(bond->DoesQSMNodeExist());
    EXPECT_EQ(Count(&DimSys::ListDNodes) + Count(&DimSys::ListRNodes), 0) << c.what;
  }
}

TEST_F(Bonds, PerGeometryFlagsAndDesignation) {
  GPlane* a = Plane(0);
  GPlane* b = Plane(1);
  GPlane* c = Plane(2);
  TypedBond* equal = Bond(DimSysDTypeEqualRadius, {a, b, c});
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(equal->GetEqualRadiusMinorRadiusForGeom(i));
  // Three geometries have the indexes 0 to 2, so 3 is the first one out of range.
  EXPECT_FALSE(equal->SetEqualRadiusMinorRadiusForGeom(3));
  EXPECT_TRUE(equal->SetEqualRadiusMinorRadiusForGeom(1));
  // The flag was set by index 1 and is read by pointer; both ways reach the same entry, as b is
  // the second geometry.
  EXPECT_TRUE(equal->GetEqualRadiusMinorRadiusForGeom(b));
  EXPECT_FALSE(equal->GetEqualRadiusMinorRadiusForGeom(Plane(3))) << "not the bond's geometry";

  TypedBond* distance = Bond(DimSysDTypeDistance, {a, b}, 5);
  EXPECT_FALSE(distance->SetEqualRadiusMinorRadiusForGeom(0)) << "only equal-radius bonds";
  // Starting from 9 shows that the getter really writes the default 0; a getter that answered true
  // and wrote nothing would leave the 9.
  DimSysHalfSpace h = static_cast<DimSysHalfSpace>(9);
  EXPECT_TRUE(distance->GetHalfSpaceForGeom(0, h));
  EXPECT_EQ(h, 0);
  // Only the second geometry's half space changes. The reads below expect 0 for a and 2 for b, so
  // the values are kept per geometry and not per bond.
  EXPECT_TRUE(distance->SetHalfSpaceForGeom(1, static_cast<DimSysHalfSpace>(2)));
  EXPECT_FALSE(distance->SetHalfSpaceForGeom(2, static_cast<DimSysHalfSpace>(2)));
  EXPECT_TRUE(distance->GetHalfSpaceForGeom(a, h));
  EXPECT_EQ(h, 0);
  EXPECT_TRUE(distance->GetHalfSpaceForGeom(b, h));
  EXPECT_EQ(h, 2);
  // Neither a geometry of another bond nor a negative index has an entry, so both reads answer
  // false and h means nothing after them.
  EXPECT_FALSE(distance->GetHalfSpaceForGeom(c, h));
  EXPECT_FALSE(distance->GetHalfSpaceForGeom(-1, h));
  DimSysDimensionTo to = static_cast<DimSysDimensionTo>(9);
  EXPECT_TRUE(distance->GetDimToComponentForGeom(b, to));
  EXPECT_EQ(to, 0);
  EXPECT_TRUE(distance->SetDimToComponentForGeom(0, static_cast<DimSysDimensionTo>(1)));
  EXPECT_TRUE(distance->GetDimToComponentForGeom(a, to));
  EXPECT_EQ(to, 1);

  GeometryBase* designated = nullptr;
  // With nothing designated the getter answers false, so callers must check the answer before they
  // use the pointer.
  EXPECT_FALSE(distance->GetAsymmetricGeom(designated));
  EXPECT_TRUE(distance->SetAsymmetricGeom(b));
  EXPECT_FALSE(distance->SetAsymmetricGeom(c)) << "not the bond's";
  EXPECT_TRUE(distance->GetAsymmetricGeom(designated));
  EXPECT_EQ(designated, b) << "the earlier designation stays";
  // Null answers false just as a foreign geometry does, and the bond is expected not to count as
  // asymmetric afterwards.
  EXPECT_FALSE(distance->SetAsymmetricGeom(nullptr));
  EXPECT_FALSE(distance->IsAsymmetric());
  // An index past the last geometry gives null, which lets a caller probe for a geometry without
  // asking for the count first.
  EXPECT_EQ(distance->GetGeom(2), nullptr);
}

// The texts are compared whole, so the padding blanks are part of what is expected, even where a
// bond such as parallel shows no value.
TEST_F(Bonds, Texts) {
  GPlane* a = Plane(0);
  GPlane* b = Plane(5);
  TypedBond* ruled = Bond(DimSysDTypeDistance, {a, b}, 5);
  // The pointer serves only as a mark that a rule owns the bond. It does not point to a RuleNode,
  // so nothing in this test may follow it.
  ruled->SetOwningRuleNode(reinterpret_cast<RuleNode*>(ruled));  // any non-null owner
  EXPECT_EQ(ruled->ToString(), "DimSysDTypeDistance 5(Rule)   ");
  TypedBond* asymmetric = Bond(DimSysDTypeDistance, {a, b}, 5);
  asymmetric->SetAsymmetricGeom(a);
  EXPECT_EQ(asymmetric->ToString(), "DimSysDTypeDistance (ASYM) 5  ");
  EXPECT_EQ(Bond(DimSysDTypeParallel, {a, b})->ToString(), "DimSysDTypeParallel           ");
  EXPECT_EQ(Bond(DimSysDTypeParallel, {a, b})->ToStringWithGeoms(),
            "DimSysDTypeParallel            (between GPlane and GPlane)");
  DirectedDistanceBond* directed =
      DirectedDistanceBond::Create(m_dimSys.get(), DimSysDTypeDistance, {Point(0), a, b}, 1);
  EXPECT_EQ(directed->ToStringWithGeoms(),
            "DirectedDistanceBond (between GPoint and GPlane and GPlane and GPlane)");
  // The last of the three geometries passed to Create gives the direction; the first two are the
  // ones measured.
  EXPECT_EQ(directed->GetDirectionGeom(), b);
}

// Angles run from the first direction to the second, counter-clockwise about the third, from 0 up
// to a full turn. Turning the third around changes Pi / 2 into 2 * Pi - Pi / 2 = 3 * Pi / 2, as
// the last row shows.
TEST_F(Bonds, AngleAboutADirection) {
  const struct {
    Dir a, b, n;
    double angle;
  } rows[] = {
      {Dir(1, 0, 0), Dir(1, 0, 0), Dir(0, 0, 1), 0},
      {Dir(1, 0, 0), Dir(-1, 0, 0), Dir(0, 0, 1), Pi},
      {Dir(1, 0, 0), Dir(0, 1, 0), Dir(0, 0, 1), Pi / 2},
      {Dir(1, 0, 0), Dir(0, 1, 0), Dir(0, 0, -1), 3 * Pi / 2},
  };
  // Equal and opposite directions both have a zero cross product, so the first two rows check that
  // 0 and Pi are still told apart.
  for (const auto& r : rows) EXPECT_NEAR(PlanarAngleBond::CalculateAngle(r.a, r.b, r.n), r.angle, 1e-12);
  std::vector<GeometryBase*> geoms = {Plane(0, Dir(1, 0, 0)), Plane(0, Dir(0, 1, 0)), Plane(0)};
  // The list is read by position: two measured geometries, then the one that gives the direction.
  EXPECT_NEAR(PlanarAngleBond::CalculateAngle(geoms), Pi / 2, 1e-12);
  geoms.pop_back();
  // Without the third geometry there is no direction to turn about and the answer is 0. That is
  // also the answer for equal directions, so 0 alone does not prove that an angle was measured.
  EXPECT_EQ(PlanarAngleBond::CalculateAngle(geoms), 0);

  // The true argument asks for the helper bonds that hold both measured planes perpendicular to
  // the directing one; the planar angle case above passes false.
  PlanarAngleBond* withPerpendiculars = PlanarAngleBond::Create(
      m_dimSys.get(), DimSysDTypeAngle, {Plane(0, Dir(1, 0, 0)), Plane(0, Dir(0, 1, 0)), Plane(0)},
      Pi / 2, true, nullptr);
  ASSERT_EQ(withPerpendiculars->GetPerpendiculars().size(), 2u);
  int i = 0;
  for (TypedBond* p : withPerpendiculars->GetPerpendiculars()) {
    // Starting from another type makes a read that wrote nothing fail the comparison below.
    DimSysDType type = DimSysDTypeDistance;
    p->GetDType(type);
    EXPECT_EQ(type, DimSysDTypePerpendicular);
    // The i-th perpendicular ties the i-th measured geometry to the directing plane, so i steps
    // once per bond.
    EXPECT_EQ(p->GetGeom(0), withPerpendiculars->GetGeom(i++));
    EXPECT_EQ(p->GetGeom(1), withPerpendiculars->GetPlaneGeom());
  }
}

TEST_F(Bonds, RulesAsHardBonds) {
  GCylinder* cylinder = Cylinder();
  GEllipse* ellipse = Ellipse();
  GPlane* a = Plane(0);
  GPlane* b = Plane(7);
  struct Row {
    DimSysRuleType rule;
    GNode* g0;
    GNode* g1;
    bool made;
    DimSysDType type;
    double value;
  };
  // Expected values come from the geometry itself: 2.5 from the cylinder, 4 and 1.5 from the
  // ellipse, whose plain radius rule means the major one. The refused rows are rules with no hard
  // bond, a pair rule lacking its second geometry and a rule lacking its first.
  const Row rows[] = {
      {DimSysRuleTypeDoNotMove, a, nullptr, true, DimSysDTypeLockWhole, 0},
      {DimSysRuleTypeDoNotRotate, a, nullptr, true, DimSysDTypeLockDirection, 0},
      {DimSysRuleTypeKeepRadius, cylinder, nullptr, true, DimSysDTypeRadius, 2.5},
      {DimSysRuleTypeKeepRadius, ellipse, nullptr, true, DimSysDTypeMajorRadius, 4},
      {DimSysRuleTypeKeepMinorRadius, ellipse, nullptr, true, DimSysDTypeMinorRadius, 1.5},
      {DimSysRuleTypeKeepParallel, a, b, true, DimSysDTypeParallel, 0},
      {DimSysRuleTypeKeepCoincident, a, b, true, DimSysDTypeCoincident, 0},
      {DimSysRuleTypeTranslate, a, nullptr, false, DimSysDTypeDistance, 0},
      {DimSysRuleTypeKeepPlanarAngle, a, b, false, DimSysDTypeDistance, 0},
      {static_cast<DimSysRuleType>(12), a, b, false, DimSysDTypeDistance, 0},
      {DimSysRuleTypeKeepParallel, a, nullptr, false, DimSysDTypeDistance, 0},
      {DimSysRuleTypeDoNotMove, nullptr, nullptr, false, DimSysDTypeDistance, 0},
  };
  for (const Row& r : rows) {
    DimSysRuleData data;
    data.type = r.rule;
    data.gnodes[0] = r.g0;
    data.gnodes[1] = r.g1;
    TypedBond* bond = TypedBond::Create(m_dimSys.get(), data);
    ASSERT_EQ(bond != nullptr, r.made) << r.rule;
    // For a refused rule the type and value in the row are fillers and are not compared.
    if (!r.made) continue;
    DimSysDType type = DimSysDTypeDistance;
    // The starting values -1 and false differ from every expected result, so an expected 0 must
    // have been written by the getter.
    double value = -1;
    bool rigid = false;
    EXPECT_TRUE(bond->GetDType(type) && bond->GetValue(value) && bond->GetRigid(rigid));
    EXPECT_EQ(type, r.type) << r.rule;
    EXPECT_DOUBLE_EQ(value, r.value) << r.rule;
    EXPECT_TRUE(rigid);
    EXPECT_EQ(bond->GetNumGeoms(), r.g1 != nullptr ? 2 : 1);
    // The bonds gather in one system, several of them on the same plane. This test never
    // evaluates, so it shows that each bond is accepted, not that they can be solved together.
    EXPECT_TRUE(bond->AddToQSM()) << r.rule;
  }
  EXPECT_EQ(Refusals(), "");
}

TEST_F(Bonds, SolveStatusFold) {
  GPlane* a = Plane(0);
  GPlane* b = Plane(5);
  TypedBond* bond = Bond(DimSysDTypeDistance, {a, b}, 5);
  ZEM::SolveStatus status = static_cast<ZEM::SolveStatus>(0);
  EXPECT_FALSE(bond->UpdateInputStatus(status)) << "not in the solver";
  ASSERT_TRUE(bond->AddToQSM());
  // A bond in the solver has status 0 until the first evaluation, and the fold answers false for
  // it without touching the caller's status.
  EXPECT_EQ(bond->GetQSMStatus(), 0);
  EXPECT_FALSE(bond->UpdateInputStatus(status)) << "never evaluated";
  EXPECT_FALSE(bond->IsConfigured());
  EXPECT_EQ(status, 0);
  // No drag is passed: the evaluation only gives the bond a status to fold.
  m_dimSys->ReEvaluate(nullptr, false);
  const int solved = bond->GetQSMStatus();
  ASSERT_NE(solved, 0) << Dump();
  // The expectations follow the status the library actually gave, so the test does not depend on
  // which one it is. Here 7 and 8 count as passive, and 10 leaves the incoming status unchanged.
  const bool passive = solved == 7 || solved == 8;
  // Status before, after.
  const std::pair<int, int> folds[] = {
      {0, solved == 10 ? 0 : passive ? 2 : 1},
      {2, solved == 10 || passive ? 2 : 1},
      {1, 1},
  };
  // Folding moves a status only from 0 to 2 to 1. A passive bond turns 0 into 2 but leaves 2 and
  // 1; a bond neither passive nor 10 turns each of them into 1. Once at 1, no later bond lowers
  // it, so many bonds can be folded into one status.
  for (const auto& [before, after] : folds) {
    status = static_cast<ZEM::SolveStatus>(before);
    EXPECT_TRUE(bond->UpdateInputStatus(status));
    EXPECT_EQ(status, after) << "from " << before << " with bond status " << solved;
  }
  std::vector<Node*> owners;
  EXPECT_EQ(m_dimSys->GetGNodesOfDNode(bond, &owners), 2);
  EXPECT_EQ(owners, (std::vector<Node*>{a, b}));
  // Configured only when both geometries are and the bond is not passive.
  EXPECT_EQ(bond->IsConfigured(), a->IsConfigured() && b->IsConfigured() && !passive);
}

// The question is asked for one geometry of a pair, so the order of the arguments matters: at a
// distance, a spline surface needs help data against a plane, but the plane needs none against the
// spline surface.
TEST_F(Bonds, WhichGeometryNeedsHelpData) {
  struct Row {
    DimSysGType g;
    DimSysDType d;
    DimSysGType other;
    bool needs;
  };
  const Row rows[] = {
      {DimSysGTypeEllipse, DimSysDTypeCoincident, DimSysGTypePlane, false},
      {DimSysGTypeEllipse, DimSysDTypeCoincident, DimSysGTypeCylinder, true},
      {DimSysGTypeEllipse, DimSysDTypeCoincident, DimSysGTypeEllipse, false},
      {DimSysGTypeSplineSurface, DimSysDTypeDistance, DimSysGTypePlane, true},
      {DimSysGTypePlane, DimSysDTypeDistance, DimSysGTypeSplineSurface, false},
      {DimSysGTypeSplineSurface, DimSysDTypeParallel, DimSysGTypePlane, false},
      {DimSysGTypeSplineCurve, DimSysDTypeTangent, DimSysGTypePoint, true},
      {DimSysGTypeSweepSurface, DimSysDTypeCoincident, DimSysGTypePlane, true},
      {DimSysGTypeCylinder, DimSysDTypeDistance, DimSysGTypeEllipse, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(TypedBond::DoesGeometryRequireRequireHelpDataForBond(r.g, r.d, r.other), r.needs)
        << r.g << " " << r.d << " " << r.other;
  EXPECT_FALSE(TypedBond::DoesGeometryRequireHelpDataForAnyBondTypes(static_cast<DimSysGType>(15)));

  // Planes need none, so adding adds no help data.
  GPlane* a = Plane(0);
  GPlane* b = Plane(3);
  TypedBond* bond = Bond(DimSysDTypeDistance, {a, b}, 3);
  ASSERT_TRUE(bond->AddToQSM());
  EXPECT_FALSE(bond->DoesGeometryHaveHelpData(a));
  EXPECT_FALSE(bond->DoesGeometryHaveHelpData(b));
}

TEST_F(Bonds, HelpParametersStoredAndRefused) {
  GPlane* a = Plane(0);
  GPlane* b = Plane(3);
  TypedBond* bond = Bond(DimSysDTypeDistance, {a, b}, 3);
  // The last argument chooses the fixed type for a new entry. An entry that already exists keeps
  // its type, as the second call with false shows.
  EXPECT_TRUE(bond->SetHelpParams(a, 0.25, 0, true));
  HelpData data;
  ASSERT_TRUE(bond->GetHelpData(a, data));
  EXPECT_EQ(data.GetType(), ZEM::ReferenceHelpDataTypeFixedParameter);
  EXPECT_TRUE(bond->SetHelpParams(0, 0.5, 0.75, false)) << "values replaced, type kept";
  double u = 0;
  double v = 0;
  EXPECT_TRUE(bond->GetHelpParams(a, &u, &v));
  EXPECT_EQ(u, 0.5);
  EXPECT_EQ(v, 0.75);
  ASSERT_TRUE(bond->GetHelpData(a, data));
  EXPECT_EQ(data.GetType(), ZEM::ReferenceHelpDataTypeFixedParameter);
  EXPECT_FALSE(bond->SetHelpParams(5, 0, 0, false));

  // The map holds one geometry without an entry, b, and one that already has parameters, a, so a
  // single call shows both adding and keeping.
  std::map<GeometryBase*, HelpData> given;
  given[b].SetTypeAndValues(ZEM::ReferenceHelpDataTypePosition, {1, 2, 3});
  given[a] = HelpData(9, 9);
  bond->SetHelpData(given, false);
  EXPECT_TRUE(bond->GetHelpParams(a, &u, nullptr));
  EXPECT_EQ(u, 0.5) << "an existing entry is kept";
  EXPECT_FALSE(bond->SetHelpParams(b, 0, 0, false)) << "a position is not a parameter";
  double point[3] = {};
  EXPECT_TRUE(bond->GetHelpPoint(b, point));
  EXPECT_EQ(point[2], 3);
  // An entry holds either parameters or a position. Asking for the other kind answers false and
  // converts nothing.
  EXPECT_FALSE(bond->GetHelpPoint(a, point));
  EXPECT_FALSE(bond->GetHelpParams(b, &u, &v));
  // With true the given data replaces what is there, so u of a goes from 0.5 to 9.
  bond->SetHelpData(given, true);
  EXPECT_TRUE(bond->GetHelpParams(a, &u, nullptr));
  EXPECT_EQ(u, 9);
}

using KernelBonds = WithKernelSession<Bonds>;

TEST_F(KernelBonds, DistanceBetweenOppositeBlockFaces) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  std::vector<Geometry*> planes = FacesFacing(m_dimSys.get(), block, Vec(0, 0, 1));
  for (Geometry* g : FacesFacing(m_dimSys.get(), block, Vec(0, 0, -1))) planes.push_back(g);
  ASSERT_EQ(planes.size(), 2u);
  // The value 40 is the block's height, so the bond already holds as the faces stand.
  TypedBond* bond = Bond(DimSysDTypeDistance, {planes[0], planes[1]}, 40);
  ASSERT_TRUE(bond->AddToQSM());
  EXPECT_EQ(Count(&DimSys::ListDNodes), 1);
  EXPECT_EQ(Count(&DimSys::ListGNodes), 2) << "the bond added its geometries";
  EXPECT_FALSE(bond->DoesGeometryHaveHelpData(planes[0]));
  EXPECT_EQ(Refusals(), "");
}

TEST_F(KernelBonds, HelpParametersComputedWhenAdded) {
  const LX_TAG_t curve = Bcurve();
  ASSERT_NE(curve, 0);
  Geometry* spline = Geometry::Create(m_dimSys.get(), curve, nullptr, nullptr, false, false, nullptr);
  ASSERT_NE(spline, nullptr);
  DimSysGType type = DimSysGTypePoint;
  ASSERT_TRUE(spline->GetGType(type));
  ASSERT_EQ(type, DimSysGTypeSplineCurve);
  const Vec where(3, 2, 0);
  GPoint* point = GPoint::Create(m_dimSys.get(), where, nullptr, nullptr);

  // A point and a spline curve: the curve's parameters are those of the point's location.
  TypedBond* distance = Bond(DimSysDTypeDistance, {point, spline}, 0);
  ASSERT_TRUE(distance->AddToQSM());
  double expected = -1;
  double second = -1;
  // The expected parameter comes straight from the kernel for the same location. It is compared
  // closely because both sides should be the same computation.
  ASSERT_TRUE(LXUtils().EntityParameteriseVector(curve, where, &expected, &second, true));
  double u = -1;
  EXPECT_TRUE(distance->GetHelpParams(spline, &u, nullptr));
  EXPECT_DOUBLE_EQ(u, expected);
  EXPECT_FALSE(distance->DoesGeometryHaveHelpData(point));

  // Against construction geometry there are no closest points: no help data, still added.
  TypedBond* tangent = Bond(DimSysDTypeTangent, {spline, Plane(1)}, 0);
  // Missing help data does not stop the add: the tangent bond goes in although its spline curve
  // has none.
  ASSERT_TRUE(tangent->AddToQSM());
  EXPECT_FALSE(tangent->DoesGeometryHaveHelpData(spline));
  // Parallel needs none.
  TypedBond* parallel = Bond(DimSysDTypeParallel, {spline, Plane(2)}, 0);
  ASSERT_TRUE(parallel->AddToQSM());
  EXPECT_FALSE(parallel->DoesGeometryHaveHelpData(spline));
  // The curve goes last, because the spline geometry and all three bonds above were made from it.
  LX_ENTITY_delete(1, &curve);
}

TEST_F(KernelBonds, SplineSurfaceHelpParametersAtTheKernelsClosestPoint) {
  // The patch, and below it the top face of a block at z = -2.
  const LX_TAG_t patch = Patch();
  // The block is 1 high and starts at z = -3, which puts its top face, the floor of this test, at
  // z = -2.
  const std::vector<Geometry*> tops =
      FacesFacing(m_dimSys.get(), fx::Block(3, 3, 1, fx::Vec(0, 0, -3)), Vec(0, 0, 1));
  ASSERT_EQ(tops.size(), 1u);
  Geometry* plane = tops[0];
  Geometry* surface =
      Geometry::Create(m_dimSys.get(), patch, nullptr, nullptr, false, true, nullptr);
  ASSERT_NE(surface, nullptr);
  DimSysGType type = DimSysGTypePoint;
  ASSERT_TRUE(surface->GetGType(type));
  ASSERT_EQ(type, DimSysGTypeSplineSurface);

  TypedBond* parallel = Bond(DimSysDTypeParallel, {plane, surface});
  ASSERT_TRUE(parallel->AddToQSM());
  EXPECT_FALSE(parallel->DoesGeometryHaveHelpData(surface)) << "parallel needs none";

  // The help parameters are those of the kernel's closest point of the patch to the floor,
  // not of the floor's.
  TypedBond* distance = Bond(DimSysDTypeDistance, {plane, surface}, 2);
  ASSERT_TRUE(distance->AddToQSM());
  EXPECT_FALSE(distance->DoesGeometryHaveHelpData(plane));
  double uv[2] = {-1, -1};
  ASSERT_TRUE(distance->GetHelpParams(surface, &uv[0], &uv[1]));
  LXUtils lx;
  Vec at;
  // Evaluating the patch at the stored parameters gives a location, which can be compared with the
  // kernel's point without relying on how the surface is parametrised.
  ASSERT_TRUE(lx.SurfEvalWithNormal(patch, uv, at, nullptr));
  std::vector<double> distances;
  std::vector<Vec> onPatch;
  std::vector<Vec> onFloor;
  // The kernel may return several local closest points. The three lists run in parallel, so the
  // index of the smallest distance also picks its point on the patch.
  ASSERT_TRUE(lx.GeomRangeLocal(surface->GetFrustumGeomTag(), plane->GetFrustumGeomTag(),
                                &distances, &onPatch, &onFloor));
  ASSERT_FALSE(distances.empty());
  const size_t best = std::min_element(distances.begin(), distances.end()) - distances.begin();
  EXPECT_NEAR(Vec::Length(at - onPatch[best]), 0, 1e-9);
  // The floor lies at z = -2, so at.z + 2 is the point's height above it: a point at z = 0.5 would
  // be 2.5 away.
  EXPECT_NEAR(at.z + 2, distances[best], 1e-9);
  LX_ENTITY_delete(1, &patch);
}

// A kernel ellipse in the xy plane, its major direction along +x; the caller deletes it.
LX_TAG_t KernelEllipse() {
  LX_ELLIPSE_sf_t sf{};
  sf.basis_set.location = LX_VECTOR_t{{0, 0, 0}};
  sf.basis_set.axis = LX_VECTOR_t{{0, 0, 1}};
  sf.basis_set.ref_direction = LX_VECTOR_t{{1, 0, 0}};
  sf.R1 = 4;
  sf.R2 = 1.5;
  LX_TAG_t e = 0;
  // A fatal assertion cannot be used in a function that returns a value. On failure the tag stays
  // 0 and the caller's own check stops the test.
  EXPECT_EQ(LX_ELLIPSE_create(&sf, &e), 0);
  return e;
}

TEST_F(KernelBonds, EllipseParametersToTheSolverAndBack) {
  const LX_TAG_t ellipse = KernelEllipse();
  ASSERT_NE(ellipse, 0);
  struct Row {
    const char* what;
    Dir axis, major;
    double p, toSolver;
  };
  // An opposite major direction shifts the parameter by Pi, wrapped into one turn; an opposite
  // axis then mirrors it to 2 * Pi minus the value. With both and p = 4: 4 + Pi is past a turn and
  // becomes 4 - Pi, about 0.86, which mirrors to about 5.42.
  const Row rows[] = {
      {"the same frame", Dir(0, 0, 1), Dir(1, 0, 0), 1, 1},
      {"opposite axes", Dir(0, 0, -1), Dir(1, 0, 0), 1, 2 * Pi - 1},
      {"opposite major directions", Dir(0, 0, 1), Dir(-1, 0, 0), 1, 1 + Pi},
      {"opposite major directions past a turn", Dir(0, 0, 1), Dir(-1, 0, 0), 4, 4 + Pi - 2 * Pi},
      {"both opposite", Dir(0, 0, -1), Dir(-1, 0, 0), 1, 2 * Pi - (1 + Pi)},
      {"both opposite past a turn", Dir(0, 0, -1), Dir(-1, 0, 0), 4, 2 * Pi - (4 - Pi)},
  };
  for (const Row& r : rows) {
    // Centre and radii match the kernel ellipse in every row, so only the two directions can
    // change the parameter.
    GEllipse* solver =
        GEllipse::Create(m_dimSys.get(), Vec(), 4, 1.5, r.axis, r.major, nullptr, nullptr);
    HelpData data(r.p, 0);
    data.ConvertEllipseParameterToSolver(ellipse, solver);
    ASSERT_EQ(data.GetValues().size(), 2u) << r.what;
    EXPECT_NEAR(data.GetValues()[0], r.toSolver, 1e-12) << r.what;
    double back = data.GetValues()[0];
    // The way back is given no ellipse: data remembers from the first conversion how the frames
    // differ, so the same object must do both.
    data.ConvertEllipseParameterFromSolver(back);
    // The parameter may come back a full turn away and still name the same point, so the
    // difference is taken modulo 2 * Pi.
    EXPECT_NEAR(std::remainder(back - r.p, 2 * Pi), 0, 1e-12) << r.what << ": back " << back;
  }
  // Anything but a kernel ellipse is left alone.
  const LX_TAG_t curve = Bcurve();
  HelpData data(1, 0);
  data.ConvertEllipseParameterToSolver(curve, Ellipse());
  EXPECT_EQ(data.GetValues()[0], 1);
  EXPECT_EQ(data.GetOffset(), 0);
  const LX_TAG_t both[] = {ellipse, curve};
  LX_ENTITY_delete(2, both);
}

}  // namespace
}  // namespace dimsystest
