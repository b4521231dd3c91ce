// The adaptive lift on real blocks: the lines along the dragged face's straight edges, the point
// each neighbour tips about, what a selection, a chamfer and profiles change, and a drag that
// tips the neighbours.
#include <kwm/kwm.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "FaceChangeSupportTest.h"
#include "OperationsTestSupport.h"
#include "model/base/Profile.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/NodeOrderings.h"
#include "solver/operations/SolverDragLinear.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Checks what an adaptive-lift drag gathers from the faces around a dragged block top and what the
// lift does to the finished solid. SetUp switches the session's lift mode on, and Built()
// configures a z drag of the selection into a fresh solver, after which the tests read the drag's
// lines, bonds, tipping points and neighbours. Whatever shapes the result, such as a selected
// face, a chamfer label or a profile, therefore has to be in place before Built() runs. The last
// test leaves Built() aside and takes the session through configure, start, step, update, end and
// clear, with the lift on and then off.
class AdaptiveLiftTest : public SelectedTopTest {
 protected:
  void SetUp() override {
    SelectedTopTest::SetUp();
    ASSERT_EQ(m_session->SetAdaptiveLiftMode(true), ZEM::ResultTypeSuccess);
  }
  // A drag of the selection along z, configured into a fresh solver.
  SolverDragLinear& Built() {
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    m_drag = std::make_unique<SolverDragLinear>(m_session, m_point, m_direction, m_point);
    // The permission is given before AddSolverData, so it is in force while the drag is
    // configured.
    m_drag->SetAdaptiveLiftAllowed(true);
    m_drag->AddSolverData(m_solver.get(), false);
    return *m_drag;
  }
  static std::vector<Vec> Locations(const std::set<GeometryBase*, NodePtrLessThan>& nodes) {
    std::vector<Vec> out;
    for (GeometryBase* node : nodes) {
      Vec location;
      // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
      // that returns a value. A node without a location fails the test but still adds an entry, so
      // the sizes stay equal.
      EXPECT_TRUE(node->GetLocation(location, false));
      out.push_back(location);
    }
    return out;
  }
  static std::vector<int32_t> Neighbours(const SolverOperation& drag) {
    std::vector<int32_t> tags;
    for (const RefDefPair& pair : drag.TestGetAdaptiveLiftData().neighbours)
      tags.push_back(pair.first);
    // Sorted so that a test can compare the result directly with another sorted list of face tags.
    // Repeated tags are kept and would break such a comparison.
    std::sort(tags.begin(), tags.end());
    return tags;
  }

  // A point in the plane z = 30 of the top, which Built() passes as both the first and the last
  // argument around the direction.
  double m_point[3] = {0, 0, 30};
  double m_direction[3] = {0, 0, 1};
  std::unique_ptr<Solver> m_solver;
  // Declared after m_solver, so it is destroyed first and does not outlive the solver it was
  // configured into.
  std::unique_ptr<SolverDragLinear> m_drag;
};

TEST_F(AdaptiveLiftTest, EachSideOfTheDraggedTopTipsAboutAFarBottomVertex) {
  SelectTop();
  SolverDragLinear& drag = Built();
  const AdaptiveLiftConstructionData& data = drag.TestGetAdaptiveLiftData();
  std::vector<int32_t> sides;
  m_lx.FaceAskAdjacentFaces(m_top, sides);
  std::sort(sides.begin(), sides.end());
  ASSERT_EQ(sides.size(), 4u);
  EXPECT_EQ(Neighbours(drag), sides);
  // One line per top edge, each tied to its side, and one fixed point per side.
  EXPECT_EQ(data.constructionGeometries.size(), 4u);
  EXPECT_EQ(data.constructionBonds.size(), 4u);
  EXPECT_EQ(data.tippingPointGeometries.size(), 4u);
  EXPECT_EQ(data.tippingPointBonds.size(), 4u);
  EXPECT_TRUE(data.frozenGeometries.empty());
  // The top edges are horizontal, so z is 30 whichever point of a line is reported. The tipping
  // points must lie at the other end of the sides, at z = 0.
  for (const Vec& line : Locations(data.constructionGeometries)) EXPECT_NEAR(line.z, 30, 1e-9);
  for (const Vec& tip : Locations(data.tippingPointGeometries)) EXPECT_NEAR(tip.z, 0, 1e-9);
  EXPECT_EQ(drag.GetAdaptiveLiftPotentialTippingFaces().size(), 4u);
  // The neighbours seed configure after the selection.
  std::vector<RefDefPair> seeds;
  drag.GetSeedData(seeds);
  // The selected top and its four sides.
  ASSERT_EQ(seeds.size(), 5u);
  EXPECT_EQ(seeds.front().first, m_top);
}

// The left side shares the bottom corners at x = 0 with the two sides next to it, so those have to
// tip about their corners at x = 10 instead.
TEST_F(AdaptiveLiftTest, ASelectedNeighbourNeverTipsNorLendsItsVertices) {
  const int32_t left = FaceAt(m_lx, m_body, 0, 0.0);
  SelectTop();
  ASSERT_TRUE(m_session->TestAddSelectedReference(RefOf(left)));
  SolverDragLinear& drag = Built();
  const std::vector<int32_t> neighbours = Neighbours(drag);
  EXPECT_EQ(std::count(neighbours.begin(), neighbours.end(), left), 0);
  EXPECT_EQ(std::count(neighbours.begin(), neighbours.end(), m_top), 0);
  for (const RefDefPair& face : drag.GetAdaptiveLiftPotentialTippingFaces())
    EXPECT_NE(face.first, left);
  // No tipping point lies on the selected face x = 0.
  for (const Vec& tip : Locations(drag.TestGetAdaptiveLiftData().tippingPointGeometries))
    EXPECT_GT(tip.x, 1e-9);
}

TEST_F(AdaptiveLiftTest, ANeighbourBehindAChamferTipsAboutTheChamfersSharpEdge) {
  const int32_t body = fx::ChamferedBlock(1);
  ASSERT_NE(body, 0);
  Part::Create(m_session, {ZEMBody(body)});
  const int32_t top = FaceAt(m_lx, body, 2, 30.0);
  const int32_t front = FaceAt(m_lx, body, 1, 0.0);
  ASSERT_NE(top, 0);
  ASSERT_NE(front, 0);
  int32_t chamfer = 0;
  for (int32_t face : fx::Faces(body)) {
    Dir normal;
    m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    // The chamfer is the one face whose normal leans in both y and z; the block's other faces have
    // normals along an axis.
    if (std::fabs(normal.y) > 1e-6 && std::fabs(normal.z) > 1e-6) chamfer = face;
  }
  ASSERT_NE(chamfer, 0);
  int32_t unders[2] = {top, front};
  // Each set is a list of one face that points into unders, so both arrays must stay alive until
  // the label call returns.
  KWM_face_list_s sets[2] = {{&unders[0], 1}, {&unders[1], 1}};
  double parameters[2] = {1.0, 1.0};
  KWM_chamfer_data_s label{2, sets, nullptr, 50641, 2, parameters, 50580, 0, 0};
  ASSERT_EQ(KWM_FACE_set_chamfer(chamfer, &label, nullptr), 0);
  ASSERT_TRUE(m_session->TestAddSelectedReference(Reference::TestCreate(m_session, top, nullptr)));
  SolverDragLinear& drag = Built();
  const std::vector<int32_t> neighbours = Neighbours(drag);
  // The front meets the top only through the chamfer, whose sharp edge carries its line.
  EXPECT_EQ(std::count(neighbours.begin(), neighbours.end(), front), 1);
  // The sharp edge is where the planes y = 0 and z = 30 would meet. The chamfer's own edges each
  // miss one of the two conditions: the one on the top has y above 0, the one on the front has z
  // below 30.
  bool sharpEdgeLine = false;
  for (const Vec& line : Locations(drag.TestGetAdaptiveLiftData().constructionGeometries))
    sharpEdgeLine = sharpEdgeLine || (std::fabs(line.y) < 1e-9 && std::fabs(line.z - 30) < 1e-9);
  EXPECT_TRUE(sharpEdgeLine);
  EXPECT_TRUE(drag.GetAdaptiveLiftPotentialTippingFaces().count({front, nullptr}) != 0);
  // The drag goes before the solver it was configured into, and both go before the body whose
  // faces they were built on.
  m_drag.reset();
  m_solver.reset();
  m_lx.EntityDelete(body);
}

TEST_F(AdaptiveLiftTest, ASessionWithAProfileBuildsNoConstructions) {
  const int32_t wire = fx::TriangleWire();
  ASSERT_NE(wire, 0);
  ASSERT_NE(Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis()),
            nullptr);
  SelectTop();
  SolverDragLinear& drag = Built();
  // The rigid group shows that the drag itself was configured, so the empty lists below come from
  // the profile and not from a setup that did nothing.
  EXPECT_NE(drag.GetRigidGroup(), nullptr);
  EXPECT_TRUE(drag.TestGetAdaptiveLiftData().neighbours.empty());
  EXPECT_TRUE(drag.TestGetAdaptiveLiftData().constructionGeometries.empty());
  EXPECT_TRUE(drag.GetAdaptiveLiftPotentialTippingFaces().empty());
}

// The sides of a block contain the lines the top carries, so they stay where they are: the lift
// changes nothing a plain drag would not.
TEST_F(AdaptiveLiftTest, TheBlocksTopDraggedUpGivesTheSameBlockWithOrWithoutTheLift) {
  SelectTop();
  // The second edit starts where the first left the top.
  double start = 30;
  for (bool lift : {true, false}) {
    SCOPED_TRACE(lift);
    ASSERT_EQ(m_session->SetAdaptiveLiftMode(lift), ZEM::ResultTypeSuccess);
    double point[3] = {5, 10, start}, direction[3] = {0, 0, 1};
    ASSERT_EQ(m_session->OperationSetDragLinear(point, direction, point), ZEM::ResultTypeSuccess);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    ASSERT_TRUE(m_session->OperationConfigure(result)) << result;
    ASSERT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
    // Targets are absolute heights, and the second lies below the first: the first pass goes to 35
    // and back to 33 (volumes 7000 and 6600), the second to 38 and 36.
    for (double height : {start + 5, start + 3}) {
      double to[3] = {5, 10, height};
      ASSERT_EQ(m_session->OperationStepDragLinear(to), ZEM::ResultTypeSuccess);
      EXPECT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
      EXPECT_EQ(result, ZEM::ResultTypeSuccess);
      EXPECT_TRUE(kwmtest::Valid(m_body));
      EXPECT_NEAR(kwmtest::Volume(m_body), 10.0 * 20.0 * height, 1e-6);
    }
    EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
    // The last step of the pass left the top 3 above its start. The lookups below also show that
    // top and bottom keep their tags through the edit.
    start += 3;
    EXPECT_EQ(FaceAt(m_lx, m_body, 2, start), m_top);
    EXPECT_EQ(FaceAt(m_lx, m_body, 2, 0.0), m_bottom);
  }
}

}  // namespace
}  // namespace modeltest
