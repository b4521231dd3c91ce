// Pattern, equal-distance and equal-parameter nodes against the real solver library: what
// each adds and over which nodes, the fall-back to construction lines when the library makes
// no equal-distance node, half spaces and texts.
#include <lithocore/lx.h>
#include <tesk/tesk_testing.h>

#include <string>

#include "DimSysTestSupport.h"
#include "fixtures/Fixtures.h"
#include "solver/dimsys/EqualDistanceConstraint.h"
#include "solver/dimsys/EqualDistanceNode.h"
#include "solver/dimsys/EqualDistanceValue.h"
#include "solver/dimsys/EqualParameterConstraint.h"
#include "solver/dimsys/GEllipse.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/PNode.h"
#include "solver/dimsys/PatternConstraint.h"
#include "solver/dimsys/PatternNode.h"
#include "solver/dimsys/PatternSpacing.h"
#include "solver/dimsys/TypedBond.h"

namespace dimsystest {
namespace {

namespace fx = zem::fixtures;

// Builds walls and lines whose distances can be read off their x values: two walls at 0 and 5 are
// 5 apart, and so are two lines. The system owns what the helpers make.
class Patterns : public BondTest {
 protected:
  GPlane* Wall(double x) {
    return GPlane::Create(m_dimSys.get(), Vec(x, 0, 0), Dir(1, 0, 0), nullptr, nullptr);
  }
  GLine* Line(double x) {
    return GLine::Create(m_dimSys.get(), Vec(x, 0, 0), Dir(0, 0, 1), nullptr, nullptr);
  }
  // The g nodes the solver lists for the bond's d node.
  std::vector<Node*> Over(ZEMUNIT015::Bond* bond) {
    // The nodes come back in the library's order, and tests compare that order exactly: first the
    // geometries, then the node carrying the shared value.
    std::vector<Node*> owners;
    m_dimSys->GetGNodesOfDNode(bond, &owners);
    return owners;
  }
};

using KernelPatterns = WithKernelSession<Patterns>;

TEST_F(KernelPatterns, PatternStepsAndSpacingOnAHoleRow) {
  // Three holes of a row 10 apart: one is the base.
  const LX_TAG_t row = fx::BlockWithHoleGrid(3, 1);
  std::vector<Geometry*> holes;
  for (int i = 0; i < 3; ++i) {
    // The index picks the i-th cylindrical face of the block. A zero tag means no such face and
    // must stop the test before geometry is made from it.
    const LX_TAG_t face = fx::FaceOfClass(row, LX_CLASS_cyl, i);
    ASSERT_NE(face, 0);
    holes.push_back(Geometry::Create(m_dimSys.get(), face, nullptr, nullptr, true, false, nullptr));
    ASSERT_NE(holes.back(), nullptr);
  }
  PatternNode* pattern = PatternNode::Create(m_dimSys.get(), DimSysPatternTypeLinear, holes[0], 10);
  // GetValue asks the solver and answers zero while the node is outside it, whereas GetStoredValue
  // returns the 10 given at creation.
  EXPECT_EQ(pattern->GetValue(), 0) << "not in the solver";
  EXPECT_EQ(pattern->GetStoredValue(), 10);
  // A step constraint relates exactly two geometries. One is too few and three too many, and both
  // are refused at creation with null.
  std::vector<GeometryBase*> one{holes[1]};
  std::vector<GeometryBase*> three{holes[0], holes[1], holes[2]};
  EXPECT_EQ(PatternConstraint::Create(m_dimSys.get(), pattern, 1, one), nullptr);
  EXPECT_EQ(PatternConstraint::Create(m_dimSys.get(), pattern, 1, three), nullptr);

  ASSERT_TRUE(pattern->AddToQSM());
  EXPECT_TRUE(holes[0]->DoesQSMNodeExist()) << "the base is added first";
  EXPECT_NE(Dump().find(" pattern status"), std::string::npos) << Dump();
  // The order of the pair carries the sign: going from hole 2 back to hole 0 is two steps against
  // the pattern, hence -2.
  std::vector<GeometryBase*> pair{holes[2], holes[0]};
  PatternConstraint* steps = PatternConstraint::Create(m_dimSys.get(), pattern, -2, pair);
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(steps->GetStepCount(), -2) << "from the first geometry to the second";
  EXPECT_EQ(steps->GetDimSysNodeType(), DimSysNodeTypeDNode);
  ASSERT_TRUE(steps->AddToQSM());
  // Adding the constraint also brought in hole 2, which had not been added before. The pattern
  // node comes last.
  EXPECT_EQ(Over(steps), (std::vector<Node*>{holes[2], holes[0], pattern}));

  PatternSpacing* spacing = PatternSpacing::Create(m_dimSys.get(), pattern, 10);
  bool rigid = false;
  double value = 0;
  EXPECT_TRUE(spacing->GetRigid(rigid) && rigid) << "rigid at creation";
  // Changes the value before the spacing is in the solver; the new 12 replaces the 10 from
  // creation.
  EXPECT_TRUE(spacing->SetValue(12) && spacing->GetValue(value));
  EXPECT_EQ(value, 12);
  ASSERT_TRUE(spacing->AddToQSM());
  Node* on = nullptr;
  // The spacing is a dimension on the pattern node itself, so the library reports one g node for
  // it and no holes.
  EXPECT_EQ(m_dimSys->GetGNodeOfRNode(spacing, &on), 1);
  EXPECT_EQ(on, pattern);
  EXPECT_EQ(steps->ToString(), "PatternConstraint");
  EXPECT_EQ(spacing->ToString(), "PatternSpacing");
  EXPECT_EQ(Refusals(), "");
}

TEST_F(Patterns, EqualDistanceValueOnTheNode) {
  EqualDistanceNode* node = EqualDistanceNode::Create(m_dimSys.get(), 5);
  EXPECT_EQ(node->EnquireValueFromQSM(), 5) << "out of the solver: the value given";
  EqualDistanceValue* value = EqualDistanceValue::Create(m_dimSys.get(), node);
  // Starts true because a new equal-distance value is expected not to be rigid, unlike the pattern
  // spacing.
  bool rigid = true;
  EXPECT_TRUE(value->GetRigid(rigid));
  EXPECT_FALSE(rigid);
  EXPECT_EQ(value->ToString(), "EqualDistanceValue 5");
  EXPECT_FALSE(value->IsConfigured()) << "not in the solver";
  // The kind depends on whether the library makes an equal-distance node, so the query has to try.
  // Success gives an r node on that node; a refusal gives a d node between two lines. Code calling
  // this getter must expect the solver's content to change.
  EXPECT_EQ(value->GetDimSysNodeType(), DimSysNodeTypeRNode) << "asking adds the node";
  EXPECT_TRUE(node->DoesQSMNodeExist());
  ASSERT_TRUE(value->AddToQSM());
  Node* on = nullptr;
  EXPECT_EQ(m_dimSys->GetGNodeOfRNode(value, &on), 1);
  EXPECT_EQ(on, node);
  // No lines are needed when the library has the node, so the answer is false. Null outputs are
  // accepted.
  EXPECT_FALSE(node->GetConstructionGeometries(nullptr, nullptr));

  // Between planes the pair goes with the node; lines and circles take a third geometry.
  GPlane* a = Wall(0);
  GPlane* b = Wall(5);
  EqualDistanceConstraint* planes =
      EqualDistanceConstraint::Create(m_dimSys.get(), node, a, b, nullptr);
  ASSERT_TRUE(planes->AddToQSM());
  EXPECT_EQ(Over(planes), (std::vector<Node*>{a, b, node}));
  GLine* p = Line(0);
  GLine* q = Line(5);
  GPlane* third = Wall(9);
  ASSERT_TRUE(third->AddToQSM());
  EqualDistanceConstraint* lines =
      EqualDistanceConstraint::Create(m_dimSys.get(), node, p, q, third);
  // The lines p and q were not added by hand: adding the constraint does that. The third geometry
  // is listed after the pair and before the node.
  ASSERT_TRUE(lines->AddToQSM());
  EXPECT_EQ(Over(lines), (std::vector<Node*>{p, q, third, node}));
  // The list form needs a pair, so a single geometry is refused with null.
  std::vector<GeometryBase*> single{p};
  EXPECT_EQ(EqualDistanceConstraint::Create(m_dimSys.get(), node, single, nullptr), nullptr);
  EXPECT_EQ(Refusals(), "");
}

TEST_F(Patterns, EqualDistanceFallsBackToTwoLines) {
  // Makes the library refuse equal-distance nodes, which has to happen before anything tries to
  // add one. The cast is needed because the test accessor hands out a const manager.
  TESK150101::TESK_testing::set_refuse_equal_distance_nodes(
      const_cast<TESK150101::TESK_KSV_dimension_system_manager&>(*Sys()->TestGetManager()), true);
  EqualDistanceNode* node = EqualDistanceNode::Create(m_dimSys.get(), 5);
  EqualDistanceValue* value = EqualDistanceValue::Create(m_dimSys.get(), node);
  // The same query as in the test above, now with the library refusing: the value becomes a d
  // node, and the lines are not made until it is added.
  EXPECT_EQ(value->GetDimSysNodeType(), DimSysNodeTypeDNode);
  EXPECT_FALSE(node->DoesQSMNodeExist());
  EXPECT_FALSE(node->IsConfigured()) << "no lines yet";
  ASSERT_TRUE(value->AddToQSM());
  GeometryBase* first = nullptr;
  GeometryBase* second = nullptr;
  ASSERT_TRUE(node->GetConstructionGeometries(&first, &second));
  EXPECT_EQ(Over(value), (std::vector<Node*>{first, second}));
  Vec at;
  Dir along;
  ASSERT_TRUE(first->GetLocation(at, true) && first->GetDirection(along, true));
  // The first line runs through the origin along y and is fixed. The second starts 5 along x,
  // parallel to it and free, so the solver can change the distance by moving the second alone.
  EXPECT_EQ(Vec::Length(at), 0);
  EXPECT_EQ(along.y, 1);
  EXPECT_TRUE(first->IsFixed());
  ASSERT_TRUE(second->GetLocation(at, true) && second->GetDirection(along, true));
  EXPECT_EQ(at.x, 5);
  EXPECT_EQ(along.y, 1);
  EXPECT_FALSE(second->IsFixed());
  EXPECT_EQ(node->EnquireValueFromQSM(), 5) << "the lines' distance";
  GeometryBase* again = nullptr;
  // Asking again hands back the existing lines, and either output may be null. Making them anew
  // would leave the value and later constraints on different pairs.
  EXPECT_TRUE(node->MakeConstructionGeometries(&again, nullptr));
  EXPECT_EQ(again, first) << "made once";
  EXPECT_EQ(m_dimSys->ListGNodes(nullptr), 2);

  // The constraints of a fallen-back node: planes still name the node, lines use the two lines.
  GPlane* a = Wall(0);
  GPlane* b = Wall(5);
  EqualDistanceConstraint* planes =
      EqualDistanceConstraint::Create(m_dimSys.get(), node, a, b, nullptr);
  // The return value is not looked at; the missing library node below is the evidence.
  planes->AddToQSM();
  EXPECT_FALSE(planes->DoesQSMNodeExist()) << "the library refuses the node it does not have";
  GLine* p = Line(0);
  GLine* q = Line(5);
  EqualDistanceConstraint* lines =
      EqualDistanceConstraint::Create(m_dimSys.get(), node, p, q, nullptr);
  ASSERT_TRUE(lines->AddToQSM());
  // The two construction lines take the place of the single node at the end of the list, so the
  // pair p, q is held to the same distance as first, second.
  EXPECT_EQ(Over(lines), (std::vector<Node*>{p, q, first, second}));

  // Half spaces: the pair's own entries, the first line positive, the second negative.
  EXPECT_EQ(lines->ToString(), "EqualDistanceConstraint  HS: NULL");
  // A start value the call must overwrite: with no half spaces set, it answers true and writes 0.
  DimSysHalfSpace h = static_cast<DimSysHalfSpace>(9);
  EXPECT_TRUE(lines->GetHalfSpaceForGeom(q, h));
  EXPECT_EQ(h, 0);
  EXPECT_TRUE(lines->SetHalfSpaceForGeom(0, static_cast<DimSysHalfSpace>(1)));
  EXPECT_TRUE(lines->SetHalfSpaceForGeom(1, static_cast<DimSysHalfSpace>(2)));
  // Only entries 0 and 1 exist, one for each geometry of the pair. The construction lines have no
  // entry that can be set.
  EXPECT_FALSE(lines->SetHalfSpaceForGeom(2, static_cast<DimSysHalfSpace>(1)));
  EXPECT_EQ(lines->ToString(), "EqualDistanceConstraint  HS: + -");
  EXPECT_TRUE(lines->GetHalfSpaceForGeom(q, h));
  EXPECT_EQ(h, 2);
  EXPECT_TRUE(lines->GetHalfSpaceForGeom(first, h));
  EXPECT_EQ(h, 1);
  EXPECT_TRUE(lines->GetHalfSpaceForGeom(second, h));
  EXPECT_EQ(h, 2);
  // This wall is not part of the constraint, so the call answers false, but it still resets the
  // output to 0.
  EXPECT_FALSE(lines->GetHalfSpaceForGeom(a, h));
  EXPECT_EQ(h, 0);
  // Set in reverse order, while the text lists entry 0 first: the star stands for the 7 in entry 0
  // and the question mark for the 0 in entry 1.
  lines->SetHalfSpaceForGeom(1, static_cast<DimSysHalfSpace>(0));
  lines->SetHalfSpaceForGeom(0, static_cast<DimSysHalfSpace>(7));
  EXPECT_EQ(lines->ToString(), "EqualDistanceConstraint  HS: * ?");
}

TEST_F(Patterns, EqualParameterOverTwoParameterNodes) {
  GEllipse* ellipse = Ellipse();
  TypedBond* toPlane =
      TypedBond::Create(m_dimSys.get(), DimSysDTypeDistance, ellipse, Wall(8), 1, nullptr);
  TypedBond* toLine =
      TypedBond::Create(m_dimSys.get(), DimSysDTypeDistance, ellipse, Line(9), 2, nullptr);
  GPlane* plane = Wall(0);
  // Does not involve the ellipse, so no parameter node on the ellipse can be made from it. This is
  // what makes the second half of the creation below fail.
  TypedBond* planar =
      TypedBond::Create(m_dimSys.get(), DimSysDTypeDistance, plane, Wall(3), 3, nullptr);
  EXPECT_EQ(EqualParameterConstraint::Create(m_dimSys.get(), plane, planar, planar), nullptr)
      << "a plane has no parameter";

  // One parameter node made and the other not: the made one stays with the system, which
  // deletes it once at its end.
  const int64_t live = DimSys::TestGetLiveNodeCount();
  EXPECT_EQ(EqualParameterConstraint::Create(m_dimSys.get(), ellipse, toPlane, planar), nullptr);
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), live + 1);

  // Both bonds measure from the same ellipse, so each gives a parameter node on it, and the
  // constraint makes the two parameters equal.
  EqualParameterConstraint* same =
      EqualParameterConstraint::Create(m_dimSys.get(), ellipse, toPlane, toLine);
  ASSERT_NE(same, nullptr);
  DimSysDType type = DimSysDTypeDistance;
  EXPECT_TRUE(same->GetDType(type));
  EXPECT_EQ(type, DimSysDTypeEqualParameter);
  // The ellipse is the one geometry reported, although two bonds take part.
  EXPECT_EQ(same->GetNumGeoms(), 1);
  EXPECT_EQ(same->GetGeom(0), ellipse);
  EXPECT_EQ(same->ToString(), "EqualParameterConstraint");
  ASSERT_TRUE(same->AddToQSM());
  EXPECT_TRUE(toPlane->DoesQSMNodeExist() && toLine->DoesQSMNodeExist()) << "bonds first";
  // The node left from the refused creation does not show up as a third parameter node in the
  // solver.
  EXPECT_EQ(m_dimSys->ListPNodes(nullptr), 2);
  EXPECT_FALSE(same->GetFirstPNode()->IsFixed()) << "equal parameters stay free";
  // The two distance bonds and the constraint itself. The bond between the two walls was never
  // added and does not count.
  EXPECT_EQ(m_dimSys->ListDNodes(nullptr), 3);
  EXPECT_EQ(Refusals(), "");
}

}  // namespace
}  // namespace dimsystest
