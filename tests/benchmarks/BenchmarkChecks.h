// What the benchmark programs check of a result and how they report growth: a body's
// validity and volume through the kernel, the first call kept apart from the median of the
// others, and the exponent of a time over the body's size.
#pragma once

#include <lithocore/lx.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchmarkMedian.h"

namespace benchcheck {

// The body's volume (a solid's), -1 when the kernel cannot tell.
inline double Volume(LX_TAG_t body) {
  double amount = 0;
  return LX_TOPOL_eval_mass_props(1, &body, 1.0, nullptr, &amount, nullptr, nullptr, nullptr,
                                  nullptr) == 0
             ? amount
             : -1;
}

// The area of the faces together, -1 when the kernel cannot tell.
inline double Area(const std::vector<LX_TAG_t>& faces) {
  double amount = 0;
  return !faces.empty() && LX_TOPOL_eval_mass_props(int(faces.size()), faces.data(), 1.0, nullptr,
                                                    &amount, nullptr, nullptr, nullptr,
                                                    nullptr) == 0
             ? amount
             : -1;
}

// Whether the kernel's check of the body finds no fault.
inline bool Valid(LX_TAG_t body) {
  int n = 0;
  LX_check_fault_t* faults = nullptr;
  const bool ok = LX_BODY_check(body, nullptr, &n, &faults) == 0 && n == 0;
  LX_MEMORY_free(faults);
  return ok;
}

// Whether the body is valid and holds the expected volume (relative to it, or absolute
// for a tiny one); a failure is printed with what.
inline bool Result(LX_TAG_t body, double expected, const char* what) {
  const double volume = Volume(body);
  const bool valid = Valid(body);
  const bool volumeOk = volume >= 0 && std::abs(volume - expected) <= 1e-6 * std::max(1.0, expected);
  if (!valid || !volumeOk)
    std::printf("  RESULT WRONG (%s): %s, volume %.6f, expected %.6f\n", what,
                valid ? "valid" : "invalid", volume, expected);
  return valid && volumeOk;
}

// A timed call over runs: the first (caches made on the way) apart from the median of the rest;
// on the wall and, when given, of the processor.
struct Times {
  std::vector<double> all, processor;
  static double MedianAfterFirst(const std::vector<double>& v) {
    return v.empty() ? 0.0 : v.size() < 2 ? v.front() : ::Median(std::vector<double>(v.begin() + 1, v.end()));
  }
  double First() const { return all.empty() ? 0.0 : all.front(); }
  double Median() const { return MedianAfterFirst(all); }
  double ProcessorMedian() const { return MedianAfterFirst(processor); }
  void Add(double ms) { all.push_back(ms); }
  void Add(double ms, double processorMs) {
    all.push_back(ms);
    processor.push_back(processorMs);
  }
};

// The exponent k of t = c n^k through the smallest and largest sizes, 0 without two.
inline double Exponent(const std::vector<double>& sizes, const std::vector<double>& times) {
  if (sizes.size() < 2 || times.size() != sizes.size() || times.front() <= 0 || times.back() <= 0)
    return 0.0;
  return std::log(times.back() / times.front()) / std::log(sizes.back() / sizes.front());
}

// The exponents from each size to the next, as "a, b" (empty with fewer than two sizes): where
// the growth sets in.
inline std::string StepExponents(const std::vector<double>& sizes, const std::vector<double>& times) {
  std::string out;
  for (size_t i = 1; i < sizes.size() && i < times.size(); ++i) {
    char step[32];
    std::snprintf(step, sizeof step, "%s%.2f", i > 1 ? ", " : "",
                  Exponent({sizes[i - 1], sizes[i]}, {times[i - 1], times[i]}));
    out += step;
  }
  return out;
}

}  // namespace benchcheck
