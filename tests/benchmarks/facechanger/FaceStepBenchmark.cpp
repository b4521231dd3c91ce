// Times of the post-solve face step on one block of about 1,000 faces (a grid of 31 by 32
// through holes): the top face solved up by 5 and then back down, each through the step's set-up,
// the group's toolkit face change and the bookkeeping after it. The first step apart, then the
// median of the others (42 steps by default). The result is checked after the first step and
// after the last: the body valid, its volume moved by the top's area times the move.
#include <fixtures/Fixtures.h>
#include <lithocore/lx.h>
#include <zem/InterfaceManager.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <vector>

#include <valgrind/callgrind.h>

#include "../BenchmarkChecks.h"
#include "../BenchmarkMedian.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/apply/PostSolveApplication.h"
#include "solver/apply/SolutionChangeData.h"
#include "update/SolverTime.h"

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

namespace {

ChangedGeomData Up(double z) {
  LX_TRANSF_sf_t matrix{};
  for (int i = 0; i < 4; ++i) matrix.matrix[i][i] = 1.0;
  matrix.matrix[2][3] = z;
  ChangedGeomData change;
  change.SetChange(ChangedGeomData::kTransform);
  change.SetTransform(matrix);
  return change;
}

}  // namespace

// An argument gives the number of steps (42 by default; a few for a profiler: under
// valgrind --tool=callgrind --instr-atstart=no only the steps after the first are counted).
int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(2, std::atoi(argv[1])) : 42;
  if (LX_SESSION_start(nullptr) != 0) return 1;
  auto* session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  if (!session->CreateUpdateManager()) return 1;
  LXUtils& lx = session->GetLXUtils();
  const LX_TAG_t body = fx::BlockWithHoleGrid(31, 32);
  const std::vector<LX_TAG_t> faces = fx::Faces(body);
  int32_t top = 0;
  for (LX_TAG_t face : faces)
    if (lx.TopolAskGeometryClass(face) == 4001 && lx.PlaneAskLocationOfFace(face).z > 29.0)
      top = face;
  const double volume = benchcheck::Volume(body);
  const double area = benchcheck::Area({top});
  benchcheck::Times step;  // on the wall and of the thread's processor (steadier on a shared machine)
  benchcheck::Times toolkit;
  int wrong = 0;
  auto cpuMs = [] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
  };
  int failures = 0;
  for (int run = 0; run < runs; ++run) {
    // Under callgrind started with --instr-atstart=no, only the steps after the first count.
    if (run == 1) CALLGRIND_START_INSTRUMENTATION;
    EntityChanges changes;
    changes.AddOrUpdateEntityChange(ZEMBody(body), top, Up(run % 2 == 0 ? 5 : -5));
    SolutionChangeData solution;
    ZEM::ResultType result = ZEM::ResultType(0);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuMs();
    if (!ApplyFaceTransforms(session->GetUpdateManager(), session, session->GetOperationsManager(),
                             changes, solution, result, nullptr))
      ++failures;
    const double cpuEnd = cpuMs();
    step.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                 .count(),
             cpuEnd - cpuStart);
    toolkit.Add(GetFaceChangeTime() * 1000.0);
    if (run == runs - 1) CALLGRIND_STOP_INSTRUMENTATION;
    // Up by 5 after an even step, back where it was after an odd one.
    if ((run == 0 || run == runs - 1) &&
        !benchcheck::Result(body, volume + (run % 2 == 0 ? 5 * area : 0), "the holed block's top"))
      ++wrong;
  }
  std::printf("faces %zu, failed steps %d, wrong results %d\n", faces.size(), failures, wrong);
  std::printf("face step, top moved by 5: first %.3f ms; median %.3f ms (processor %.3f ms)\n",
              step.First(), step.Median(), step.ProcessorMedian());
  std::printf("of which the toolkit face change: first %.3f ms, median %.3f ms\n", toolkit.First(),
              toolkit.Median());
  session->Destroy();
  return 0;
}
