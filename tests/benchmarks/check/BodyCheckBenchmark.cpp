// Times of the kernel's body check on plates swept up from a face with a grid of holes (about
// 100, 1,000 and 10,000 faces: every hole's wall meets the top and the bottom, two faces of as
// many loops as holes and one more) and on the synthetic machined part of about as many faces.
// The first check apart, then the median of the others, on the wall and of the processor; each
// check must find no fault and the body its volume. The exponent of the processor medians over
// the face counts closes the table of each kind.
//
//   body_check_benchmark [checks] [--max N]
//
// checks: the checks on each body (5 by default, 2 on bodies of over 5,000 faces); --max N
// keeps the plates of up to N holes a side and the machined parts of up to 100 N faces (100 by
// default).
#include <fixtures/Fixtures.h>
#include <lithocore/lx.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../BenchmarkChecks.h"
#include "../drag/DragTiming.h"

namespace fx = zem::fixtures;

namespace {

// The checks' times on bodies of one kind, over their face counts.
struct Growth {
  std::vector<double> faces, processor;
  int wrong = 0;
};

// Times the checks of the body, which must find no fault and leave the volume expected.
void Row(const char* what, LX_TAG_t body, double volume, int checks, Growth& g) {
  const size_t count = fx::Faces(body).size();
  benchcheck::Times times;
  bool right = body != 0;
  for (int k = 0; right && k < (count > 5000 ? 2 : checks); ++k) {
    const dragbench::Since since;
    const bool valid = benchcheck::Valid(body);
    times.Add(dragbench::Millis(since.wall), dragbench::ProcessorMs() - since.processor);
    right = valid;
  }
  right = right && benchcheck::Result(body, volume, what);
  g.wrong += right ? 0 : 1;
  std::printf("%s, %zu faces: first check %.2f ms, median %.2f ms (processor %.2f ms), %s\n", what,
              count, times.First(), times.Median(), times.ProcessorMedian(),
              right ? "valid, volume right" : "WRONG");
  g.faces.push_back(double(count));
  g.processor.push_back(times.ProcessorMedian());
}

void Report(const char* what, const Growth& g) {
  std::printf(
      "%s, exponent of the processor medians over %.0f to %.0f faces: %.2f (size to size: %s)\n",
      what, g.faces.empty() ? 0.0 : g.faces.front(), g.faces.empty() ? 0.0 : g.faces.back(),
      benchcheck::Exponent(g.faces, g.processor),
      benchcheck::StepExponents(g.faces, g.processor).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int checks = 5, most = 100;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--max") == 0 && i + 1 < argc)
      most = std::atoi(argv[++i]);
    else
      checks = std::max(2, std::atoi(argv[i]));
  }
  if (LX_SESSION_start(nullptr) != 0) return 1;
  Growth plates, parts;
  for (int n : {10, 31, 100}) {
    if (n > most) break;
    const int ny = n + (n == 31 ? 1 : 0);
    const double pitch = 10, radius = 2, dz = 10;
    char what[64];
    std::snprintf(what, sizeof what, "plate of %d x %d holes", n, ny);
    Row(what, fx::SweptHoleGrid(n, ny, pitch, radius, dz),
        (n * pitch) * (ny * pitch) * dz - n * ny * M_PI * radius * radius * dz, checks, plates);
  }
  for (int faces : {100, 1000, 10000}) {
    if (faces > 100 * most) break;
    Row("machined part", fx::MachinedPart(faces), fx::MachinedPartVolume(faces), checks, parts);
  }
  Report("plates", plates);
  Report("machined parts", parts);
  LX_SESSION_stop();
  return plates.wrong + parts.wrong == 0 ? 0 : 1;
}
