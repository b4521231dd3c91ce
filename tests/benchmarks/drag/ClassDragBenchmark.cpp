// Times of a linear drag of a boss top with the equivalence-class based find on and identical
// planes found at level one, so every coplanar boss top moves with it: on the block 100 x 60 x 40
// with two bosses, and on a plate with a grid of bosses (about 1,000 faces, all tops in one
// class). Per edit: the configure, and each step with its update (two steps); medians of 20
// edits by default (plate edits: as many unless given).
//
//   class_drag_benchmark [edits] [plate edits]
#include <fixtures/Fixtures.h>
#include <lithocore/lx.h>
#include <zem/Engine.h>
#include <zem/GeometricFindData.h>
#include <zem/Interface.h>

#include <cstdio>
#include <cstdlib>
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
  double step;
};

struct Times {
  std::vector<double> configure, step;
  int failures = 0;
};

bool Ok(ZEM::ResultType result, Times& times) {
  if (result == ZEM::ResultTypeSuccess) return true;
  ++times.failures;
  return false;
}

void EditFromMark(const Drag& drag, Times& times) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Interface* session = ZEM::Interface::CreateInteraction(ZEM::Version_15_03, result);
  if (session == nullptr || !Ok(result, times)) return;
  session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased,
                                           result);
  ZEM::GeometricFindData levels;
  if (Ok(result, times)) session->OptionGetGeometricFindData(levels, result);
  levels.SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                      ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelOne);
  if (Ok(result, times)) session->OptionSetGeometricFindData(levels, result);
  int reference = 0;
  if (Ok(result, times)) reference = session->CreateReference(drag.face, 0, result);
  if (Ok(result, times)) session->AddSelectedReference(reference, result);
  const double up[3] = {0, 0, 1};
  if (Ok(result, times)) session->OperationSetDragLinear(drag.point, up, drag.point, result);
  if (result != ZEM::ResultTypeSuccess) {
    session->DestroyInteraction();
    return;
  }
  const Clock::time_point configure = Clock::now();
  const bool configured = session->OperationConfigure(result);
  times.configure.push_back(Millis(configure));
  if (configured && Ok(result, times)) session->OperationStart(result);
  for (int k = 1; k <= 2 && result == ZEM::ResultTypeSuccess; ++k) {
    const double to[3] = {drag.point[0], drag.point[1], drag.point[2] + k * drag.step};
    const Clock::time_point step = Clock::now();
    session->OperationStepDragLinear(to, result);
    if (result == ZEM::ResultTypeSuccess) session->OperationUpdate(result);
    times.step.push_back(Millis(step));
    Ok(result, times);
  }
  ZEM::ResultType ended = ZEM::ResultTypeSuccess;
  session->OperationEnd(ended);
  session->DestroyInteraction();
}

void Edit(const Drag& drag, Times& times) {
  if (!dragbench::FromMark(drag.body, [&] { EditFromMark(drag, times); })) ++times.failures;
}

// The top of the boss whose centre is nearest the point.
LX_TAG_t TopNear(LX_TAG_t body, double x, double y, double z) {
  LX_TAG_t best = 0;
  double nearest = 1e300;
  for (LX_TAG_t face : fx::Faces(body)) {
    LX_TAG_t surface = 0;
    int cls = 0;
    LX_BOX_t box{};
    if (LX_FACE_ask_surf(face, &surface) != 0 || LX_ENTITY_ask_class(surface, &cls) != 0 ||
        cls != LX_CLASS_plane || LX_TOPOL_find_box(face, &box) != 0 || box.coord[2] < z - 1e-6 ||
        box.coord[5] > z + 1e-6)
      continue;
    const double cx = (box.coord[0] + box.coord[3]) / 2 - x;
    const double cy = (box.coord[1] + box.coord[4]) / 2 - y;
    if (cx * cx + cy * cy < nearest) {
      nearest = cx * cx + cy * cy;
      best = face;
    }
  }
  return best;
}

void Report(const Drag& drag, const Times& t) {
  std::printf("%s: %zu faces, %d failed calls\n", drag.what, fx::Faces(drag.body).size(),
              t.failures);
  std::printf("  configure %.3f ms, step and update %.3f ms (medians of %zu and %zu)\n",
              Median(t.configure), Median(t.step), t.configure.size(), t.step.size());
}

}  // namespace

int main(int argc, char** argv) {
  const int edits = argc > 1 ? std::atoi(argv[1]) : 20;
  const int plateEdits = argc > 2 ? std::atoi(argv[2]) : edits;
  if (LX_SESSION_start(nullptr) != 0) return 1;
  if (ZEM::Engine::Load() != ZEM::ResultTypeSuccess) {
    std::fprintf(stderr, "the engine did not load (%s)\n", ZEM::Engine::LibraryPath().c_str());
    return 1;
  }
  const LX_TAG_t bosses = fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10);
  const LX_TAG_t plate = fx::BlockWithBossGrid(440, 440, 10, 22, 22, 3, 5);
  const Drag drags[] = {
      {"block with two bosses, one top up by 5", bosses, TopNear(bosses, 25, 30, 50),
       {25, 30, 50}, 5},
      {"plate with a 22 x 22 grid of bosses, one top up by 1", plate,
       TopNear(plate, 210, 210, 15), {210, 210, 15}, 1}};
  for (const Drag& drag : drags) {
    Times times;
    if (drag.face == 0) ++times.failures;
    const int runs = drag.body == plate ? plateEdits : edits;
    for (int i = 0; i < runs && drag.face != 0; ++i) Edit(drag, times);
    Report(drag, times);
  }
  ZEM::Interface::ClearInteractions();
  LX_SESSION_stop();
  return 0;
}
