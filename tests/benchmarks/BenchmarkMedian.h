// The median the benchmark programs report: the middle of the sorted runs (the upper one of an
// even count), 0 for no runs.
#pragma once

#include <algorithm>
#include <vector>

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}
