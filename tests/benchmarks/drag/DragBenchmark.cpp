// Times of a linear face drag through the front, the host's calls in their order: on a block
// 100 x 60 x 40 its top dragged up, and on plates with a grid of through holes (about 500 and
// 1,000 faces) one hole's face dragged sideways. Per edit: the configure, each step with its update (two steps), the end, and
// the whole edit (configure, start, steps, updates, end); medians of 20 edits by default.
//
//   drag_benchmark [edits] [--no-update]
//
// --no-update times configure, start and the steps without updating the model.
#include <fixtures/Fixtures.h>
#include <lithocore/lx.h>
#include <zem/Engine.h>
#include <zem/Interface.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "../BenchmarkMedian.h"
#include "DragTiming.h"

namespace fx = zem::fixtures;

namespace {

using dragbench::Clock;
using dragbench::Millis;

struct Drag {
  const char* what;
  LX_TAG_t body;
  LX_TAG_t face;
  double point[3];
  double direction[3];
  double step;  // distance of each of the two steps
};

struct Times {
  std::vector<double> configure, step, end, whole;
  int failures = 0;
};

void EditFromMark(const Drag& drag, bool update, Times& times);

bool Ok(ZEM::ResultType result, Times& times) {
  if (result == ZEM::ResultTypeSuccess) return true;
  ++times.failures;
  return false;
}

// One edit in a fresh session; every call's code is tested, and a failed edit is counted.
void Edit(const Drag& drag, bool update, Times& times) {
  if (!dragbench::FromMark(drag.body, [&] { EditFromMark(drag, update, times); }))
    ++times.failures;
}

void EditFromMark(const Drag& drag, bool update, Times& times) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Interface* session = ZEM::Interface::CreateInteraction(ZEM::Version_15_03, result);
  if (session == nullptr || !Ok(result, times)) return;
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
  const int reference = session->CreateReference(drag.face, 0, result);
  if (Ok(result, times)) session->AddSelectedReference(reference, result);
  if (Ok(result, times))
    session->OperationSetDragLinear(drag.point, drag.direction, drag.point, result);
  if (result != ZEM::ResultTypeSuccess) {
    session->DestroyInteraction();
    return;
  }
  const Clock::time_point edit = Clock::now();
  const bool configured = session->OperationConfigure(result);
  times.configure.push_back(Millis(edit));
  if (configured && Ok(result, times)) session->OperationStart(result);
  for (int k = 1; k <= 2 && result == ZEM::ResultTypeSuccess; ++k) {
    double to[3];
    for (int i = 0; i < 3; ++i) to[i] = drag.point[i] + k * drag.step * drag.direction[i];
    const Clock::time_point step = Clock::now();
    session->OperationStepDragLinear(to, result);
    if (update && result == ZEM::ResultTypeSuccess) session->OperationUpdate(result);
    times.step.push_back(Millis(step));
    Ok(result, times);
  }
  const Clock::time_point end = Clock::now();
  ZEM::ResultType ended = ZEM::ResultTypeSuccess;
  session->OperationEnd(ended);
  times.end.push_back(Millis(end));
  times.whole.push_back(Millis(edit));
  session->DestroyInteraction();
}

Drag OnBlock() {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  Drag drag{"block 100 x 60 x 40, top up by 5", block, 0, {50, 30, 40}, {0, 0, 1}, 5};
  for (LX_TAG_t face : fx::Faces(block)) {
    LX_BOX_t box{};
    if (LX_TOPOL_find_box(face, &box) == 0 && box.coord[2] > 39.0 && box.coord[5] < 41.0)
      drag.face = face;
  }
  return drag;
}

// A hole near the middle of the grid, dragged across its axis.
Drag OnPlate(int nx, int ny) {
  const LX_TAG_t plate = fx::BlockWithHoleGrid(nx, ny, 10, 2, 10);
  Drag drag{
      "plate with a grid of holes, one hole across by 0.5", plate, 0, {0, 0, 0}, {1, 0, 0}, 0.5};
  double best = 1e300;
  LX_BOX_t whole{};
  LX_TOPOL_find_box(plate, &whole);
  const double mx = (whole.coord[0] + whole.coord[3]) / 2,
               my = (whole.coord[1] + whole.coord[4]) / 2;
  for (LX_TAG_t face : fx::Faces(plate)) {
    LX_TAG_t surface = 0;
    int cls = 0;
    if (LX_FACE_ask_surf(face, &surface) != 0 || LX_ENTITY_ask_class(surface, &cls) != 0 ||
        cls != LX_CLASS_cyl)
      continue;
    LX_BOX_t box{};
    if (LX_TOPOL_find_box(face, &box) != 0) continue;
    const double x = (box.coord[0] + box.coord[3]) / 2, y = (box.coord[1] + box.coord[4]) / 2;
    const double d = (x - mx) * (x - mx) + (y - my) * (y - my);
    if (d < best) {
      best = d;
      drag.face = face;
      drag.point[0] = x, drag.point[1] = y, drag.point[2] = (box.coord[2] + box.coord[5]) / 2;
    }
  }
  return drag;
}

void Report(const Drag& drag, const Times& t) {
  std::printf("%s: %zu faces, %d failed calls\n", drag.what, fx::Faces(drag.body).size(),
              t.failures);
  std::printf("  configure %.3f ms, step and update %.3f ms, end %.3f ms, whole edit %.3f ms\n",
              Median(t.configure), Median(t.step), Median(t.end), Median(t.whole));
}

}  // namespace

int main(int argc, char** argv) {
  int edits = 20;
  bool update = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-update") == 0)
      update = false;
    else
      edits = std::max(1, std::atoi(argv[i]));
  }
  if (LX_SESSION_start(nullptr) != 0) return 1;
  if (ZEM::Engine::Load() != ZEM::ResultTypeSuccess) {
    std::fprintf(stderr, "the engine did not load (%s)\n", ZEM::Engine::LibraryPath().c_str());
    return 1;
  }
  for (const Drag& drag : {OnBlock(), OnPlate(22, 23), OnPlate(31, 32)}) {
    if (drag.face == 0) return 1;
    Times times;
    for (int run = 0; run < edits; ++run) Edit(drag, update, times);
    Report(drag, times);
  }
  ZEM::Interface::ClearInteractions();
  LX_SESSION_stop();
  return 0;
}
