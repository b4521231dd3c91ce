// Times of a linear drag of a boss top with the equivalence-class based find on and identical
// planes found at level one, so every coplanar boss top moves with it: on the block 100 x 60 x 40
// with two bosses, on plates with grids of bosses (7 x 7, 22 x 22 and 70 x 70: about 100, 1,000
// and 10,000 faces, all tops in one class), and on the synthetic machined part of about as many
// faces (a pocket's floor, with every pocket floor and the step floor in its plane). Per edit:
// the configure, and each step with its update (two steps); the first edit on a body apart, then
// medians of the others, 20 edits by default (plate edits: as many unless given, at most 5 on
// bodies of over 5,000 faces). Each edit's result is checked: the body valid, its volume grown
// by the moved planes' area times the move (their neighbours are all upright). Medians on the
// wall and of the processor (steadier on a shared machine); the exponent of each processor
// median over the face counts closes each kind.
//
//   class_drag_benchmark [edits] [plate edits] [--max N] [--only KIND]
//
// --max N keeps the plates of up to N bosses a side and the parts of up to 10 N^2 faces; --only
// keeps one kind (block, bosses, pockets; for a profiler).
#include <fixtures/Fixtures.h>
#include <lithocore/lx.h>
#include <zem/Engine.h>
#include <zem/GeometricFindData.h>
#include <zem/Interface.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../BenchmarkChecks.h"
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
  double area;  // of the face and every plane coplanar with it
};

struct Times {
  benchcheck::Times configure, step;
  int failures = 0;
  int wrong = 0;
};

bool Ok(ZEM::ResultType result, Times& times) {
  if (result == ZEM::ResultTypeSuccess) return true;
  ++times.failures;
  return false;
}

void EditFromMark(const Drag& drag, bool check, Times& times) {
  const double volume = check ? benchcheck::Volume(drag.body) : 0;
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
  const dragbench::Since configure;
  const bool configured = session->OperationConfigure(result);
  times.configure.Add(Millis(configure.wall), dragbench::ProcessorMs() - configure.processor);
  if (configured && Ok(result, times)) session->OperationStart(result);
  for (int k = 1; k <= 2 && result == ZEM::ResultTypeSuccess; ++k) {
    const double to[3] = {drag.point[0], drag.point[1], drag.point[2] + k * drag.step};
    const dragbench::Since step;
    session->OperationStepDragLinear(to, result);
    if (result == ZEM::ResultTypeSuccess) session->OperationUpdate(result);
    times.step.Add(Millis(step.wall), dragbench::ProcessorMs() - step.processor);
    Ok(result, times);
  }
  const bool stepped = result == ZEM::ResultTypeSuccess;
  ZEM::ResultType ended = ZEM::ResultTypeSuccess;
  session->OperationEnd(ended);
  if (check && !(stepped && Ok(ended, times) &&
                 benchcheck::Result(drag.body, volume + 2 * drag.step * drag.area, drag.what)))
    ++times.wrong;
  session->DestroyInteraction();
}

void Edit(const Drag& drag, bool check, Times& times) {
  if (!dragbench::FromMark(drag.body, [&] { EditFromMark(drag, check, times); }))
    ++times.failures;
}

// The plane at the height whose box centre is nearest the point (of at most the area, when
// given), with the area of every plane at that height.
Drag PlaneNear(const char* what, LX_TAG_t body, double x, double y, double z, double step,
               double most = 0) {
  Drag drag{what, body, 0, {x, y, z}, step, 0};
  double nearest = 1e300;
  for (LX_TAG_t face : fx::Faces(body)) {
    LX_TAG_t surface = 0;
    int cls = 0;
    LX_BOX_t box{};
    if (LX_FACE_ask_surf(face, &surface) != 0 || LX_ENTITY_ask_class(surface, &cls) != 0 ||
        cls != LX_CLASS_plane || LX_TOPOL_find_box(face, &box) != 0 || box.coord[2] < z - 1e-6 ||
        box.coord[5] > z + 1e-6)
      continue;
    const double area = benchcheck::Area({face});
    drag.area += area;
    if (most > 0 && area > most) continue;
    const double cx = (box.coord[0] + box.coord[3]) / 2 - x;
    const double cy = (box.coord[1] + box.coord[4]) / 2 - y;
    if (cx * cx + cy * cy < nearest) {
      nearest = cx * cx + cy * cy;
      drag.face = face;
    }
  }
  return drag;
}

// Medians of one kind of drag on bodies of each size, for the exponents.
struct Growth {
  std::vector<double> faces, configure, step;
};

void Report(const Drag& drag, const Times& t, Growth* growth) {
  const size_t faces = fx::Faces(drag.body).size();
  std::printf("%s: %zu faces, %d failed calls, %d wrong results of %zu edits\n", drag.what, faces,
              t.failures, t.wrong, t.configure.all.size());
  std::printf("  first edit: configure %.3f ms, step and update %.3f ms\n", t.configure.First(),
              t.step.First());
  std::printf("  median:     configure %.3f ms, step and update %.3f ms\n", t.configure.Median(),
              t.step.Median());
  std::printf("  processor:  configure %.3f ms, step and update %.3f ms\n",
              t.configure.ProcessorMedian(), t.step.ProcessorMedian());
  std::fflush(stdout);
  if (growth) {
    growth->faces.push_back(double(faces));
    growth->configure.push_back(t.configure.ProcessorMedian());
    growth->step.push_back(t.step.ProcessorMedian());
  }
}

}  // namespace

int main(int argc, char** argv) {
  int edits = 20, plateEdits = -1, most = 70;
  std::string only;
  for (int i = 1, k = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--max") == 0 && i + 1 < argc)
      most = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
      only = argv[++i];
    else if (k++ == 0)
      edits = std::max(2, std::atoi(argv[i]));
    else
      plateEdits = std::max(2, std::atoi(argv[i]));
  }
  if (plateEdits < 0) plateEdits = edits;
  if (LX_SESSION_start(nullptr) != 0) return 1;
  if (ZEM::Engine::Load() != ZEM::ResultTypeSuccess) {
    std::fprintf(stderr, "the engine did not load (%s)\n", ZEM::Engine::LibraryPath().c_str());
    return 1;
  }
  std::vector<std::pair<std::string, Growth>> growth;
  auto run = [&](const char* kind, const Drag& drag, int runs) {
    Times times;
    if (drag.face == 0) ++times.failures;
    if (fx::Faces(drag.body).size() > 5000) runs = std::min(runs, 5);
    {
      const dragbench::Instrumented instrumented;
      for (int i = 0; i < runs && drag.face != 0; ++i) Edit(drag, i == 0 || i == runs - 1, times);
    }
    Growth* g = nullptr;
    if (kind) {
      auto it = std::find_if(growth.begin(), growth.end(), [&](auto& e) { return e.first == kind; });
      if (it == growth.end()) it = growth.insert(growth.end(), {kind, Growth{}});
      g = &it->second;
    }
    Report(drag, times, g);
  };
  if (only.empty() || only == "block") {
    const LX_TAG_t bosses = fx::BlockWithBossGrid(100, 60, 40, 2, 1, 10, 10);
    run(nullptr, PlaneNear("block with two bosses, one top up by 5", bosses, 25, 30, 50, 5), edits);
  }
  for (int n : {7, 22, 70}) {
    if (n > most || (!only.empty() && only != "bosses")) break;
    const LX_TAG_t plate = fx::BlockWithBossGrid(20.0 * n, 20.0 * n, 10, n, n, 3, 5);
    char what[80];
    std::snprintf(what, sizeof what, "plate with a %d x %d grid of bosses, one top up by 1", n, n);
    run("boss tops", PlaneNear(what, plate, 10.0 * n, 10.0 * n, 15, 1), plateEdits);
  }
  for (int faces : {100, 1000, 10000}) {
    if (faces > 10 * most * most || (!only.empty() && only != "pockets")) break;
    const LX_TAG_t part = fx::MachinedPart(faces);
    LX_BOX_t box{};
    LX_TOPOL_find_box(part, &box);
    char what[80];
    std::snprintf(what, sizeof what, "machined part of %d faces, a pocket floor up by 0.5", faces);
    // A pocket's floor (the step's floor in its plane is far larger).
    run("pocket floors",
        PlaneNear(what, part, (box.coord[0] + box.coord[3]) / 2, (box.coord[1] + box.coord[4]) / 2,
                  12, 0.5, 200),
        plateEdits);
  }
  for (const auto& [kind, g] : growth)
    std::printf("%s, exponent of the processor medians over %.0f to %.0f faces (size to size): "
                "configure %.2f (%s), step and update %.2f (%s)\n",
                kind.c_str(), g.faces.front(), g.faces.back(),
                benchcheck::Exponent(g.faces, g.configure), benchcheck::StepExponents(g.faces, g.configure).c_str(),
                benchcheck::Exponent(g.faces, g.step), benchcheck::StepExponents(g.faces, g.step).c_str());
  ZEM::Interface::ClearInteractions();
  LX_SESSION_stop();
  return 0;
}
