// Geometry of vanished entities taken out of a live dimension system, over the real solver
// library and the block 100 x 60 x 40: each node and bond once, the bonds before the nodes, and
// the solver ready to solve again.
#include <tesk/tesk_testing.h>

#include <cctype>
#include <sstream>
#include <string>

#include "SolverBlockTest.h"
#include "fixtures/Fixtures.h"
#include "solver/dimsys/DimSys3D.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"

namespace {

using namespace solvertest;

class SolverGeometryRemovalTest : public SolverOnBlockTest {
 protected:
  Geometry* Node(LX_TAG_t face) {
    Geometry* node = m_solver->GetOrMakeGeometry({face, nullptr}, true, false);
    EXPECT_NE(node, nullptr);
    if (node != nullptr) {
      EXPECT_TRUE(node->AddToQSM());
    }
    return node;
  }
  const TESK150101::TESK_KSV_dimension_system_manager& Manager() {
    return *static_cast<DimSys3D*>(Sys())->TestGetManager();
  }
  // The live nodes of the solver library whose description starts with the letter.
  int Live(char kind) {
    std::istringstream lines(TESK150101::TESK_testing::dump(Manager()));
    int count = 0;
    for (std::string line; std::getline(lines, line);)
      if (line.size() > 1 && line[0] == kind && std::isdigit(static_cast<unsigned char>(line[1])))
        ++count;
    return count;
  }
  std::map<RefDefPair, Geometry*, RefDefPairLessThan>& Map() {
    return m_solver->TestGetRefDefPairToGeometryMap();
  }
};

TEST_F(SolverGeometryRemovalTest, EachNodeAndBondLeavesOnceAndReplacedPairsTakeTheirNodes) {
  const LX_TAG_t top = FaceFacing(m_block, kTop), bottom = FaceFacing(m_block, kBottom);
  const LX_TAG_t right = FaceFacing(m_block, kRight), left = FaceFacing(m_block, kLeft);
  const LX_TAG_t back = FaceFacing(m_block, kBack);
  Geometry* topNode = Node(top);
  Geometry* bottomNode = Node(bottom);
  Geometry* rightNode = Node(right);
  Geometry* leftNode = Node(left);
  // A bond between two removed nodes, and one from a kept node to a removed one.
  TypedBond* height = Distance(topNode, bottomNode, 40);
  TypedBond* width = Distance(leftNode, topNode, 0);
  TypedBond* kept = Distance(leftNode, rightNode, 100);
  // The top in a rigid set; the back's node never reached the solver library.
  Set* set = Set::Create(Sys(), true);
  set->AddGeometry(topNode);
  Geometry* unadded = Geometry::Create(Sys(), back, nullptr, nullptr, true, false, nullptr);
  Map()[{back, nullptr}] = unadded;
  // The bottom's node also stands for the right face's pair, which is replaced.
  Map()[{right, nullptr}] = bottomNode;
  Geometry* replacement = Geometry::Create(Sys(), right, nullptr, nullptr, true, false, nullptr);
  ASSERT_TRUE(replacement->AddToQSM());
  const int nodes = Live('g'), bonds = Live('d');

  std::map<RefDefPair, Geometry*, RefDefPairLessThan> replacements{{{right, nullptr}, replacement}};
  m_solver->RemoveGeometries({{top, nullptr}, {bottom, nullptr}, {back, nullptr}}, {},
                             &replacements);
  EXPECT_FALSE(topNode->DoesQSMNodeExist());
  EXPECT_FALSE(bottomNode->DoesQSMNodeExist());
  EXPECT_FALSE(height->DoesQSMNodeExist());
  EXPECT_FALSE(width->DoesQSMNodeExist());
  EXPECT_TRUE(kept->DoesQSMNodeExist()) << "a bond off the removed nodes stays";
  EXPECT_TRUE(leftNode->DoesQSMNodeExist());
  EXPECT_EQ(topNode->GetSet(), nullptr) << "taken out of its set first";
  EXPECT_EQ(set->GetGeometry().count(topNode), 0u);
  EXPECT_EQ(Live('g'), nodes - 2);
  EXPECT_EQ(Live('d'), bonds - 2);
  EXPECT_EQ(TESK150101::TESK_testing::refusals(Manager()), "") << "nothing erased twice";
  EXPECT_EQ(Map().count({top, nullptr}), 0u);
  EXPECT_EQ(Map().count({bottom, nullptr}), 0u);
  EXPECT_EQ(Map().at({back, nullptr}), unadded) << "a pair without a solver node keeps its entry";
  EXPECT_EQ(Map().at({right, nullptr}), replacement);
  EXPECT_EQ(Map().at({left, nullptr}), leftNode);
  (void)rightNode;

  // Ready for the next solve: the kept width moves the right face's replacement with it.
  EXPECT_EQ(m_solver->SolveSystem(nullptr), 1);
}

TEST_F(SolverGeometryRemovalTest, ConstructionGeometryOfARemovedSubtypeLeavesWithItsBonds) {
  const LX_TAG_t body = Seen(fx::BlockWithHole(100, 60, 40, 5));
  const LX_TAG_t hole = fx::FaceOfClass(body, LX_CLASS_cyl);
  const RefDefPair pair(hole, nullptr);
  std::vector<GeometryBase*> made;
  ASSERT_TRUE(m_solver->GetOrMakeConstructionGeometry(GeometrySubtypeAxis, pair, made));
  GeometryBase* axis = m_solver->GetConstructionGeometry(pair, GeometrySubtypeAxis);
  ASSERT_NE(axis, nullptr);
  ASSERT_TRUE(axis->AddToQSM());
  Geometry* holeNode = m_solver->FindGeometry(pair, false);
  ASSERT_NE(holeNode, nullptr);
  TypedBond* onAxis = TypedBond::Create(Sys(), DimSysDTypeCoincident, {axis, holeNode}, 0, nullptr,
                                        nullptr);
  ASSERT_TRUE(onAxis != nullptr && onAxis->AddToQSM());
  const int bonds = Live('d');

  m_solver->RemoveGeometries({}, {{pair, GeometrySubtypeAxis}}, nullptr);
  EXPECT_FALSE(axis->DoesQSMNodeExist());
  EXPECT_EQ(m_solver->GetConstructionGeometry(pair, GeometrySubtypeAxis), nullptr);
  EXPECT_FALSE(onAxis->DoesQSMNodeExist());
  EXPECT_LT(Live('d'), bonds);
  EXPECT_TRUE(holeNode->DoesQSMNodeExist()) << "the cylinder's own node is no construction";
  EXPECT_EQ(m_solver->FindGeometry(pair, false), holeNode);
  EXPECT_EQ(TESK150101::TESK_testing::refusals(Manager()), "");
}

}  // namespace
