// Value, parameter and equation nodes against the real solver library, with the two bond
// operations that stand on them: measuring a dimension and fixing a help parameter.
#include <lithocore/lx.h>

#include <cmath>
#include <string>

#include "DimSysTestSupport.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "solver/dimsys/DimSysEquationCoefficient.h"
#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/GEllipse.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/LinearEquation.h"
#include "solver/dimsys/PNode.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/dimsys/VNode.h"

namespace dimsystest {
namespace {

namespace fx = zem::fixtures;

// Follows values through the solver: value nodes read a bond's measure, equations tie value nodes
// together with coefficients, and parameter nodes stand for a position on parametric geometry.
// Order of adding is the common thread. A value node needs its bond in the solver first, while an
// equation brings in its value nodes and a parameter node brings in its bond. The stub coefficient
// below supplies numbers for the equations, and the last test measures real block faces with
// temporary nodes that must leave the solver again.
class Coefficient : public DimSysEquationCoefficient {
 public:
  Coefficient(double value, bool constant) : m_value(value), m_constant(constant) {}
  double GetValue() override { return m_value; }
  bool IsConstant() override { return m_constant; }

 private:
  double m_value;
  bool m_constant;
};

class ValueNodes : public BondTest {
 protected:
  bool DumpHas(const std::string& text) { return Dump().find(text) != std::string::npos; }
};

TEST_F(ValueNodes, ValueNodesOfBondsAndFreeVariables) {
  TypedBond* distance = Bond(DimSysDTypeDistance, {Plane(0), Plane(5)}, 5);
  // An explicit null bond is refused, whereas the overload without a bond, used further down,
  // makes a free variable.
  EXPECT_EQ(VNode::Create(m_dimSys.get(), nullptr), nullptr);
  VNode* value = VNode::Create(m_dimSys.get(), distance);
  ASSERT_NE(value, nullptr);
  // An unlikely starting value, so that an unwanted write by the failing GetValue would show.
  double out = -7;
  EXPECT_FALSE(value->GetValue(out));
  EXPECT_EQ(out, -7) << "left alone while not in the solver";
  EXPECT_FALSE(value->AddToQSM()) << "the bond is not in the solver and is not added here";
  EXPECT_FALSE(distance->DoesQSMNodeExist());

  ASSERT_TRUE(distance->AddToQSM());
  // A second value node on the same bond is allowed. The first is never added after its failed
  // try, so the count of 2 below is this one and the free variable.
  VNode* again = VNode::Create(m_dimSys.get(), distance);
  ASSERT_TRUE(again->AddToQSM());
  EXPECT_TRUE(again->GetValue(out));
  EXPECT_EQ(out, m_dimSys->GetValue(again));
  VNode* free = VNode::Create(m_dimSys.get());
  ASSERT_TRUE(free->AddToQSM());
  EXPECT_EQ(m_dimSys->ListVNodes(nullptr), 2);
  EXPECT_EQ(DumpLines("v"), 2);
  EXPECT_TRUE(DumpHas(" free\n")) << Dump();
  EXPECT_TRUE(DumpHas(" of d")) << Dump();
  // A node of a bond on one geometry goes to the solver's r node.
  TypedBond* radius = Bond(DimSysDTypeMajorRadius, {Ellipse()}, 4);
  ASSERT_TRUE(radius->AddToQSM());
  VNode* ofRadius = VNode::Create(m_dimSys.get(), radius);
  EXPECT_TRUE(ofRadius->AddToQSM());
  EXPECT_TRUE(DumpHas(" of r")) << Dump();
  EXPECT_EQ(Refusals(), "");
}

TEST_F(ValueNodes, EquationsAddThemselvesThenTheirTerms) {
  TypedBond* first = Bond(DimSysDTypeDistance, {Plane(0), Plane(5)}, 5);
  TypedBond* second = Bond(DimSysDTypeDistance, {Plane(0), Plane(8)}, 8);
  ASSERT_TRUE(first->AddToQSM() && second->AddToQSM());
  VNode* a = VNode::Create(m_dimSys.get(), first);
  VNode* b = VNode::Create(m_dimSys.get(), second);
  // The two coefficients differ in what IsConstant answers, so both kinds pass through the same
  // equation. The terms hold pointers to them.
  Coefficient constant(2.0, true);
  Coefficient asked(-1.0, false);

  LinearEquation::Terms none;
  LinearEquation* empty = LinearEquation::Create(m_dimSys.get(), none, 0, true);
  // An equation without terms is refused before anything reaches the library, as the zero count
  // confirms.
  EXPECT_FALSE(empty->AddToQSM());
  EXPECT_EQ(m_dimSys->ListENodes(nullptr), 0) << "nothing added";

  LinearEquation::Terms terms{{a, &constant}, {b, &asked}};
  LinearEquation* fixed = LinearEquation::Create(m_dimSys.get(), terms, 3.0, true);
  // Coefficients and value nodes come back in the order of the terms: 2 belongs to a and -1 to b.
  EXPECT_EQ(fixed->TestGetCoefficients(), (std::vector<double>{2.0, -1.0}));
  EXPECT_EQ(fixed->TestGetVNodes(), (std::vector<VNode*>{a, b}));
  // Neither a nor b was added by the test; their bonds were, which the value nodes need in order
  // to enter.
  ASSERT_TRUE(fixed->AddToQSM());
  EXPECT_TRUE(a->DoesQSMNodeExist() && b->DoesQSMNodeExist()) << "its value nodes were added";
  EXPECT_TRUE(fixed->AddToQSM());
  EXPECT_EQ(m_dimSys->ListENodes(nullptr), 1) << "a second add adds nothing";
  EXPECT_EQ(m_dimSys->ListVNodes(nullptr), 2);
  EXPECT_TRUE(DumpHas(" terms 2\n")) << Dump();
  // The true given at creation locks the constant, so 9 is ignored and 3 stays. The next equation
  // is made with false and accepts the same call.
  fixed->SetConstantValue(9.0);
  EXPECT_EQ(fixed->GetConstantValue(), 3.0) << "a fixed constant stays";

  LinearEquation* asking = LinearEquation::Create(m_dimSys.get(), terms, 3.0, false);
  asking->SetConstantValue(9.0);
  EXPECT_EQ(asking->GetConstantValue(), 9.0);
  ASSERT_TRUE(asking->AddToQSM());
  EXPECT_EQ(m_dimSys->ListENodes(nullptr), 2);
  // Both equations use a and b, so the second adds an equation node but no value nodes.
  EXPECT_EQ(m_dimSys->ListVNodes(nullptr), 2) << "value nodes are added once";
  EXPECT_EQ(Refusals(), "");
}

TEST_F(ValueNodes, ParameterNodesOnlyOnParametricGeometryOfTheBond) {
  GEllipse* ellipse = Ellipse();
  GPlane* plane = Plane(2);
  TypedBond* distance = Bond(DimSysDTypeDistance, {ellipse, plane}, 2);
  TypedBond* other = Bond(DimSysDTypeDistance, {Ellipse(), Plane(3)}, 3);
  // Creation needs parametric geometry that also belongs to the given bond. Each of these three
  // calls breaks one condition and gets null.
  EXPECT_EQ(PNode::Create(m_dimSys.get(), plane, distance), nullptr) << "a plane has none";
  EXPECT_EQ(PNode::Create(m_dimSys.get(), ellipse, other), nullptr) << "not the bond's";
  EXPECT_EQ(PNode::Create(m_dimSys.get(), nullptr, distance), nullptr);

  PNode* parameter = PNode::Create(m_dimSys.get(), ellipse, distance);
  ASSERT_NE(parameter, nullptr);
  EXPECT_EQ(parameter->GetPNodeGeom(), ellipse);
  EXPECT_EQ(parameter->GetPNodeBond(), distance);
  EXPECT_EQ(parameter->ToString(), "PNode");
  // Starts as fixed so that the 0 expected below shows the failing call still wrote to it.
  DimSysGNodeStatus status = DimSysGNodeStatusFixed;
  EXPECT_FALSE(parameter->GetGStatus(status));
  EXPECT_EQ(status, 0);
  parameter->Fix(true);
  EXPECT_FALSE(parameter->IsFixed()) << "not in the solver: nothing to fix";

  ASSERT_TRUE(parameter->AddToQSM());
  EXPECT_TRUE(distance->DoesQSMNodeExist()) << "the bond was added first";
  // The Fix(true) made before adding was dropped, not remembered: the node enters the solver free.
  EXPECT_FALSE(parameter->IsFixed());
  parameter->Fix(true);
  parameter->Fix(true);
  EXPECT_TRUE(parameter->IsFixed()) << "two fixes switch the solver's state once";
  EXPECT_EQ(parameter->GetAbbreviatedStatusString(), "FIXED");
  EXPECT_TRUE(DumpHas(" fixed\n")) << Dump();
  // One release undoes the two fixes above, so fixing is a state and not a count.
  parameter->Fix(false);
  EXPECT_FALSE(parameter->IsFixed());
  EXPECT_EQ(m_dimSys->ListPNodes(nullptr), 1);
  EXPECT_EQ(Refusals(), "");
}

TEST_F(ValueNodes, FixedHelpParameterMakesOneFixedParameterNode) {
  GEllipse* ellipse = Ellipse();
  GPlane* plane = Plane(2);
  // The plane comes first, so the ellipse is position 1. The indexes of GetFixedHelpParams and
  // FixHelpParam below follow this order.
  TypedBond* distance = Bond(DimSysDTypeDistance, {plane, ellipse}, 2);
  // The help parameter is marked fixed before the bond is in the solver; the parameter node is
  // found once the bond has been added.
  ASSERT_TRUE(distance->SetHelpParams(ellipse, 0.25, 0, true));
  ASSERT_TRUE(distance->AddToQSM());
  ASSERT_EQ(distance->GetFixedHelpParams().size(), 2u);
  EXPECT_EQ(distance->GetFixedHelpParams()[0], nullptr);
  PNode* fixed = distance->GetFixedHelpParams()[1];
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->GetPNodeGeom(), ellipse);
  EXPECT_TRUE(fixed->IsFixed());
  distance->FixHelpParam(1);
  // The bond has positions 0 and 1 only; an index beyond them is ignored.
  distance->FixHelpParam(5);
  EXPECT_EQ(m_dimSys->ListPNodes(nullptr), 1) << "a second fixing makes none";
  // A plane takes no parameter node: the position stays empty and can be tried again.
  distance->FixHelpParam(0);
  EXPECT_EQ(distance->GetFixedHelpParams()[0], nullptr);
  EXPECT_EQ(m_dimSys->ListPNodes(nullptr), 1);
  EXPECT_EQ(Refusals(), "");
}

using KernelValueNodes = WithKernelSession<ValueNodes>;

TEST_F(KernelValueNodes, MeasuringLeavesNothingInTheSolver) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  LXUtils lx;
  std::vector<GeometryBase*> caps;
  for (LX_TAG_t face : fx::Faces(block)) {
    Vec p;
    Dir n;
    lx.FaceEvalMidPointAndNormal(face, p, n);
    // The block's normals have a z of 1, -1 or 0, so this keeps the top and bottom faces and drops
    // the four sides.
    if (std::fabs(n.z) > 0.5)
      caps.push_back(
          Geometry::Create(m_dimSys.get(), face, nullptr, nullptr, true, false, nullptr));
  }
  ASSERT_EQ(caps.size(), 2u);
  // The same dimension kept in the solver gives the library's measure to compare with.
  TypedBond* kept = Bond(DimSysDTypeDistance, caps, 40);
  ASSERT_TRUE(kept->AddToQSM());
  VNode* keptValue = VNode::Create(m_dimSys.get(), kept);
  ASSERT_TRUE(keptValue->AddToQSM());
  double expected = 0;
  ASSERT_TRUE(keptValue->GetValue(expected));

  // Taken after the kept bond and its value node exist, so the later difference of 2 is exactly
  // the measuring bond and its value node.
  const int64_t live = DimSys::TestGetLiveNodeCount();
  double measured = 40;
  ASSERT_TRUE(TypedBond::MeasureBondValue(m_dimSys.get(), DimSysDTypeDistance, caps, measured));
  // Exact equality holds the temporary measurement to the same result as the bond kept in the
  // solver.
  EXPECT_EQ(measured, expected);
  EXPECT_EQ(m_dimSys->ListDNodes(nullptr), 1) << "the measuring bond left the solver";
  EXPECT_EQ(m_dimSys->ListVNodes(nullptr), 1) << "the measuring value node left the solver";
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), live + 2)
      << "both stay with the system, which owns them";

  // A dimension the solver cannot take has no value: the output stays.
  std::vector<GeometryBase*> three{caps[0], caps[1], Plane(7)};
  measured = 12;
  EXPECT_FALSE(TypedBond::MeasureBondValue(m_dimSys.get(), DimSysDTypeParallel, three, measured));
  EXPECT_EQ(measured, 12);
  EXPECT_EQ(m_dimSys->ListDNodes(nullptr), 1);

  // A keep-distance rule's hard bond holds the measured distance.
  DimSysRuleData keep;
  // The rule names two faces and no distance. The bond gets its value by measuring, and it can be
  // read although this test never adds the bond.
  keep.type = DimSysRuleTypeKeepDistance;
  keep.gnodes[0] = caps[0];
  keep.gnodes[1] = caps[1];
  TypedBond* distance = TypedBond::Create(m_dimSys.get(), keep);
  ASSERT_NE(distance, nullptr);
  double keptDistance = -1;
  ASSERT_TRUE(distance->GetValue(keptDistance));
  EXPECT_EQ(keptDistance, expected);

  // A relative-angle rule measures its angle against a new line along the rule's axis.
  DimSysRuleData rule;
  rule.type = DimSysRuleTypeRelativeAngle;
  rule.gnodes[0] = caps[0];
  // Length 3 on purpose: the line made from the axis must have its direction scaled to 1.
  rule.axis = Vec(0, 0, 3);
  TypedBond* angle = TypedBond::Create(m_dimSys.get(), rule);
  ASSERT_NE(angle, nullptr);
  // The rule supplied only one geometry, so position 1 holds the line made for it. The cast gives
  // null if it is anything else.
  auto* line = dynamic_cast<GLine*>(angle->GetGeom(1));
  ASSERT_NE(line, nullptr);
  Dir along;
  ASSERT_TRUE(line->GetDirection(along, false));
  EXPECT_NEAR(along.z, 1, 1e-15) << "a unit direction";
  double angleValue = -1;
  ASSERT_TRUE(angle->GetValue(angleValue));
  // Differs from the -1 above, so two values left unwritten could not pass as equal.
  double remeasured = -2;
  ASSERT_TRUE(
      TypedBond::MeasureBondValue(m_dimSys.get(), DimSysDTypeAngle, {caps[0], line}, remeasured));
  EXPECT_EQ(angleValue, remeasured);
  EXPECT_FALSE(angle->DoesQSMNodeExist()) << "the rule's bond is the caller's to add";
  EXPECT_EQ(Refusals(), "");
}

}  // namespace
}  // namespace dimsystest
