// A drag aborted gives back the body's tolerances as read. The face change's re-trimmed loops
// share the body's own edges and vertices and raise their tolerances in place, in the shapes that
// every kept state of the body shares; the abort rolls the partition back to before configure, and
// the shapes must then hold the tolerances of that state (left raised, they carried into the
// body's next drag). Every call goes through the front; the body is read through the kernel.
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <lithocore/lx_testing_occt.h>

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <string>
#include <utility>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fx = zem::fixtures;

class DragAbortTolerances : public fronttest::KernelFront {};

// Each edge's and vertex's tolerance as the body's shape holds it, by tag.
std::vector<std::pair<LX_TAG_t, double>> Tolerances(LX_TAG_t body) {
  std::vector<std::pair<LX_TAG_t, double>> out;
  for (const bool edges : {true, false})
    for (LX_TAG_t t : edges ? fx::Edges(body) : fx::Vertices(body)) {
      TopoDS_Shape s;
      EXPECT_EQ(LXT_mirror_subshape(body, t, &s), 0);
      out.emplace_back(t, edges ? BRep_Tool::Tolerance(TopoDS::Edge(s))
                                : BRep_Tool::Tolerance(TopoDS::Vertex(s)));
    }
  return out;
}

int Raised(const std::vector<std::pair<LX_TAG_t, double>>& now,
           const std::vector<std::pair<LX_TAG_t, double>>& before) {
  int raised = 0;
  for (size_t i = 0; i < now.size() && i < before.size(); ++i) raised += now[i] != before[i];
  return raised;
}

}  // namespace

// Top's upper plane at z 52.5 dragged down by 0.855 in two steps, its three rounds made again:
// each step raises tolerances of the edges and vertices its loops keep (32 of their 42). Aborted,
// every tolerance is as read.
TEST_F(DragAbortTolerances, AnAbortedDragGivesBackTheTolerancesAsRead) {
  const std::vector<LX_TAG_t> bodies = fronttest::ImportCorpusModel("Top");
  ASSERT_EQ(bodies.size(), 1u);
  const LX_TAG_t body = bodies[0];
  const int32_t plane = kwmtest::FaceNear(body, -63.039914894, -95.921297588, 52.5, LX_CLASS_plane);
  ASSERT_NE(plane, 0);
  LX_VECTOR_t inside{}, normal{};
  double offset = 0;
  ASSERT_EQ(LX_FACE_find_interior_vec(plane, nullptr, &inside), 0);
  kwmtest::FacePlane(plane, &normal, &offset);
  constexpr double kDrag = -0.855497;
  const auto asRead = Tolerances(body);
  StartDragLinear(plane, inside.coord, normal.coord);
  if (HasFatalFailure()) return;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  for (double step : {0.5, 1.0}) {
    double to[3];
    for (int i = 0; i < 3; ++i) to[i] = inside.coord[i] + step * kDrag * normal.coord[i];
    session->OperationStepDragLinear(to, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    ASSERT_EQ(result, 0) << "step " << step;
    EXPECT_GT(Raised(Tolerances(body), asRead), 0)
        << "step " << step << " raises what its loops keep";
  }
  session->OperationAbort(result);
  EXPECT_EQ(result, 0);
  session->OperationEnd(result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Raised(Tolerances(body), asRead), 0) << "of " << asRead.size();
}
