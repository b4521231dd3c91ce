// Pairs of face sets moved to given distances of each other on one body by the toolkit's body
// make-offset, under a kernel partition mark: the opposed sets first, then the aligned ones.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

// alignments hold 51120 (opposed) or 51121 (aligned) per set, other tokens skip the set; the
// dominances are toolkit tokens. A failed group rolls the body back to its mark. True, with
// result 0, when every group went through; else the mapped toolkit code, 1 or 5.
bool RunPartitionMarkedPair(const ZEMBody& body, ZEM::Version version,
                            const std::vector<std::vector<int32_t>>& faceSets,
                            const std::vector<std::vector<int32_t>>& secondFaceSets,
                            const std::vector<double>& offsets,
                            const std::vector<int32_t>& dominances, double tolerance,
                            double maximumDeviation, const std::vector<int32_t>& alignments,
                            ZEM::ResultType& result);

}  // namespace ZEMUNIT015
