// Times of a linear face drag through the front, the host's calls in their order: on a block
// 100 x 60 x 40 its top dragged up; on plates with a grid of through holes (about 100, 1,000
// and 10,000 faces) one hole's face dragged sideways, and the plate's top (which every hole
// runs up to) dragged up; on the synthetic machined part of about as many faces, a counterbored
// hole's bore dragged across and the step's floor up. Per edit: the configure, each step with its update (two steps), the
// end, and the whole edit (configure, start, steps, updates, end); the first edit on a body
// apart (caches made on the way), then medians of the others, 20 edits by default (5 on
// bodies of over 5,000 faces). Each edit's result is checked: the body valid, its volume the
// one expected (a hole moved across keeps it; a top moved up adds its area times the move).
// Medians on the wall and of the processor (steadier on a shared machine); the exponent of each
// processor median over the face counts closes each kind.
//
//   drag_benchmark [edits] [--no-update] [--max N] [--only KIND] [--relations] [--cut]
//
// --no-update times configure, start and the steps without updating the model (nothing is
// then checked); --max N keeps the plates of up to N holes a side and the machined parts of up
// to 100 N faces (100 by default); --only keeps one kind of drag (block, hole, top,
// machined-hole, machined-step; for a profiler); --relations finds relationships with the
// relation-based find (the find is off by default); --cut makes the plates with the boolean, as
// the tests do, instead of sweeping them (the same faces; most of an hour at 10,000 faces).
#include <fixtures/Fixtures.h>
#include <lithocore/lx.h>
#include <zem/Engine.h>
#include <zem/Interface.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <functional>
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
  double direction[3];
  double step;          // distance of each of the two steps
  double volumeGrowth;  // of the body per unit of the move
};

struct Times {
  benchcheck::Times configure, firstStep, step, end, whole;
  int failures = 0;
  int wrong = 0;  // edits whose result was not the expected body
};

void EditFromMark(const Drag& drag, bool update, bool check, Times& times);

// The find algorithm of every edit (none unless asked).
ZEM::GeometricFindAlgorithm g_find = ZEM::GeometricFindAlgorithmNone;

bool Ok(ZEM::ResultType result, Times& times) {
  if (result == ZEM::ResultTypeSuccess) return true;
  ++times.failures;
  return false;
}

// One edit in a fresh session; every call's code is tested, and a failed edit is counted.
void Edit(const Drag& drag, bool update, bool check, Times& times) {
  if (!dragbench::FromMark(drag.body, [&] { EditFromMark(drag, update, check, times); }))
    ++times.failures;
}

void EditFromMark(const Drag& drag, bool update, bool check, Times& times) {
  const double volume = check ? benchcheck::Volume(drag.body) : 0;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Interface* session = ZEM::Interface::CreateInteraction(ZEM::Version_15_03, result);
  if (session == nullptr || !Ok(result, times)) return;
  session->OptionSetGeometricFindAlgorithm(g_find, result);
  const int reference = session->CreateReference(drag.face, 0, result);
  if (Ok(result, times)) session->AddSelectedReference(reference, result);
  if (Ok(result, times))
    session->OperationSetDragLinear(drag.point, drag.direction, drag.point, result);
  if (result != ZEM::ResultTypeSuccess) {
    session->DestroyInteraction();
    return;
  }
  const dragbench::Since edit;
  const bool configured = session->OperationConfigure(result);
  times.configure.Add(Millis(edit.wall), dragbench::ProcessorMs() - edit.processor);
  if (configured && Ok(result, times)) session->OperationStart(result);
  for (int k = 1; k <= 2 && result == ZEM::ResultTypeSuccess; ++k) {
    double to[3];
    for (int i = 0; i < 3; ++i) to[i] = drag.point[i] + k * drag.step * drag.direction[i];
    const dragbench::Since step;
    session->OperationStepDragLinear(to, result);
    if (update && result == ZEM::ResultTypeSuccess) session->OperationUpdate(result);
    (k == 1 ? times.firstStep : times.step).Add(Millis(step.wall), dragbench::ProcessorMs() - step.processor);
    Ok(result, times);
  }
  const bool stepped = result == ZEM::ResultTypeSuccess;
  const Clock::time_point end = Clock::now();
  ZEM::ResultType ended = ZEM::ResultTypeSuccess;
  session->OperationEnd(ended);
  times.end.Add(Millis(end));
  times.whole.Add(Millis(edit.wall), dragbench::ProcessorMs() - edit.processor);
  if (check && update &&
      !(stepped && Ok(ended, times) &&
        benchcheck::Result(drag.body, volume + 2 * drag.step * drag.volumeGrowth, drag.what)))
    ++times.wrong;
  session->DestroyInteraction();
}

Drag OnBlock() {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  Drag drag{"block 100 x 60 x 40, top up by 5", block, 0, {50, 30, 40}, {0, 0, 1}, 5, 6000};
  for (LX_TAG_t face : fx::Faces(block)) {
    LX_BOX_t box{};
    if (LX_TOPOL_find_box(face, &box) == 0 && box.coord[2] > 39.0 && box.coord[5] < 41.0)
      drag.face = face;
  }
  return drag;
}

// The cylinder nearest the middle of the body (of the box width across, when given),
// dragged across its axis by 0.5 a step: the volume stays.
Drag HoleAcross(const char* what, LX_TAG_t body, double width = 0) {
  Drag drag{what, body, 0, {0, 0, 0}, {1, 0, 0}, 0.5, 0};
  double best = 1e300;
  LX_BOX_t whole{};
  LX_TOPOL_find_box(body, &whole);
  const double mx = (whole.coord[0] + whole.coord[3]) / 2,
               my = (whole.coord[1] + whole.coord[4]) / 2;
  for (LX_TAG_t face : fx::Faces(body)) {
    LX_TAG_t surface = 0;
    int cls = 0;
    if (LX_FACE_ask_surf(face, &surface) != 0 || LX_ENTITY_ask_class(surface, &cls) != 0 ||
        cls != LX_CLASS_cyl)
      continue;
    LX_BOX_t box{};
    if (LX_TOPOL_find_box(face, &box) != 0 ||
        (width > 0 && std::abs(box.coord[3] - box.coord[0] - width) > 1e-3))
      continue;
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

// The largest plane at the height, dragged up by 0.5 a step; its neighbours are all upright,
// so the volume grows by its area times the move.
Drag PlaneUp(const char* what, LX_TAG_t body, double z) {
  Drag drag{what, body, 0, {0, 0, z}, {0, 0, 1}, 0.5, 0};
  for (LX_TAG_t face : fx::Faces(body)) {
    LX_TAG_t surface = 0;
    int cls = 0;
    LX_BOX_t box{};
    if (LX_FACE_ask_surf(face, &surface) != 0 || LX_ENTITY_ask_class(surface, &cls) != 0 ||
        cls != LX_CLASS_plane || LX_TOPOL_find_box(face, &box) != 0 || box.coord[2] < z - 1e-6 ||
        box.coord[5] > z + 1e-6)
      continue;
    const double area = benchcheck::Area({face});
    if (area > drag.volumeGrowth) {
      drag.face = face;
      drag.point[0] = (box.coord[0] + box.coord[3]) / 2;
      drag.point[1] = (box.coord[1] + box.coord[4]) / 2;
      drag.volumeGrowth = area;
    }
  }
  return drag;
}

// Medians of one kind of drag on bodies of each size, for the exponents.
struct Growth {
  std::vector<double> faces, configure, step, whole;
};

void Report(const Drag& drag, const Times& t, Growth* growth) {
  const size_t faces = fx::Faces(drag.body).size();
  // A step's median over both steps of every edit but the first.
  auto steps = [&](bool processor) {
    std::vector<double> all;
    for (const benchcheck::Times* k : {&t.firstStep, &t.step}) {
      const std::vector<double>& v = processor ? k->processor : k->all;
      if (v.size() > 1) all.insert(all.end(), v.begin() + 1, v.end());
    }
    return Median(all);
  };
  std::printf("%s: %zu faces, %d failed calls, %d wrong results of %zu edits\n", drag.what, faces,
              t.failures, t.wrong, t.whole.all.size());
  std::printf("  first edit: configure %.3f ms, step and update %.3f ms, whole edit %.3f ms\n",
              t.configure.First(), t.firstStep.First(), t.whole.First());
  std::printf("  median:     configure %.3f ms, step and update %.3f ms, end %.3f ms, whole edit %.3f ms\n",
              t.configure.Median(), steps(false), t.end.Median(), t.whole.Median());
  std::printf("  processor:  configure %.3f ms, step and update %.3f ms, whole edit %.3f ms\n",
              t.configure.ProcessorMedian(), steps(true), t.whole.ProcessorMedian());
  if (growth) {
    growth->faces.push_back(double(faces));
    growth->configure.push_back(t.configure.ProcessorMedian());
    growth->step.push_back(steps(true));
    growth->whole.push_back(t.whole.ProcessorMedian());
  }
  std::fflush(stdout);
}

void ReportGrowth(const char* what, const Growth& g) {
  std::printf("%s, exponent of the processor medians over %.0f to %.0f faces (size to size): "
              "configure %.2f (%s), step and update %.2f (%s), whole edit %.2f (%s)\n",
              what, g.faces.empty() ? 0.0 : g.faces.front(), g.faces.empty() ? 0.0 : g.faces.back(),
              benchcheck::Exponent(g.faces, g.configure), benchcheck::StepExponents(g.faces, g.configure).c_str(),
              benchcheck::Exponent(g.faces, g.step), benchcheck::StepExponents(g.faces, g.step).c_str(),
              benchcheck::Exponent(g.faces, g.whole), benchcheck::StepExponents(g.faces, g.whole).c_str());
}

void Run(const Drag& drag, int edits, bool update, Times& times) {
  const int runs = fx::Faces(drag.body).size() > 5000 ? std::min(edits, 5) : edits;
  const dragbench::Instrumented instrumented;
  for (int run = 0; run < runs; ++run) Edit(drag, update, run == 0 || run == runs - 1, times);
}

}  // namespace

int main(int argc, char** argv) {
  int edits = 20;
  int most = 100;
  bool update = true;
  bool cut = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-update") == 0)
      update = false;
    else if (std::strcmp(argv[i], "--cut") == 0)
      cut = true;
    else if (std::strcmp(argv[i], "--relations") == 0)
      g_find = ZEM::GeometricFindAlgorithmRelationBased;
    else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
      only = argv[++i];
    else if (std::strcmp(argv[i], "--max") == 0 && i + 1 < argc)  // holes a side
      most = std::atoi(argv[++i]);
    else
      edits = std::max(2, std::atoi(argv[i]));
  }
  if (LX_SESSION_start(nullptr) != 0) return 1;
  if (ZEM::Engine::Load() != ZEM::ResultTypeSuccess) {
    std::fprintf(stderr, "the engine did not load (%s)\n", ZEM::Engine::LibraryPath().c_str());
    return 1;
  }
  if (only.empty() || only == "block") {
    const Drag drag = OnBlock();
    if (drag.face == 0) return 1;
    Times times;
    Run(drag, edits, update, times);
    Report(drag, times, nullptr);
  }
  // Each kind of drag on bodies of about 100, 1,000 and 10,000 faces, in its order.
  std::vector<std::pair<std::string, Growth>> growth;
  auto run = [&](const std::string& kind, const Drag& drag) {
    if (drag.face == 0) {
      std::printf("%s: no face to drag\n", drag.what);
      return;
    }
    if (!only.empty() && only != kind) return;
    Times times;
    Run(drag, edits, update, times);
    auto it = std::find_if(growth.begin(), growth.end(), [&](auto& g) { return g.first == kind; });
    if (it == growth.end()) it = growth.insert(growth.end(), {kind, Growth{}});
    Report(drag, times, &it->second);
  };
  auto wanted = [&](const char* a, const char* b) { return only.empty() || only == a || only == b; };
  for (int n : {10, 31, 100}) {
    if (n > most || !wanted("hole", "top")) break;
    const int ny = n + (n == 31 ? 1 : 0);
    const LX_TAG_t plate =
        cut ? fx::BlockWithHoleGrid(n, ny, 10, 2, 10) : fx::SweptHoleGrid(n, ny, 10, 2, 10);
    run("hole", HoleAcross("plate with a grid of holes, one hole across by 0.5", plate));
    run("top", PlaneUp("plate with a grid of holes, its top up by 0.5", plate, 10));
  }
  // The synthetic machined part: a counterbored hole's bore across, the step's floor up.
  for (int faces : {100, 1000, 10000}) {
    if (faces > 100 * most || !wanted("machined-hole", "machined-step")) break;
    const LX_TAG_t part = fx::MachinedPart(faces);
    run("machined-hole", HoleAcross("machined part, a counterbored bore across by 0.5", part, 6));
    run("machined-step", PlaneUp("machined part, the step floor up by 0.5", part, 12));
  }
  for (const auto& [kind, g] : growth) ReportGrowth(kind.c_str(), g);
  ZEM::Interface::ClearInteractions();
  LX_SESSION_stop();
  return 0;
}
