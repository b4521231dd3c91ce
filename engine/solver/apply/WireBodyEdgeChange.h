// Wire bodies follow a solution through the kernel directly. Declared ahead of its own
// subsystem: the making of wire bodies from curves that the session calls.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

// One wire body from the curves, appended whole or as its disjoint parts; its new edges go to
// edges. True when the result is 0.
bool MakeWireBodiesFromCurves(ZEM::Version version, const std::vector<int32_t>& curves,
                              const std::vector<std::pair<double, double>>& intervals,
                              bool keepWhole, std::vector<int32_t>& bodies,
                              std::vector<int32_t>& edges, int32_t referenceAttDef,
                              ZEM::ResultType& result);

}  // namespace ZEMUNIT015
