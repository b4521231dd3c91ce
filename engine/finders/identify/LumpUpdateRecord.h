// One lump (body) that an update changed, as the host is told of it: its faces before and after
// the change and the update methods applied to it with their results. The update manager keeps
// one list of them for the current operation.
#pragma once

#include <zem/Enums.h>

#include <utility>
#include <vector>

namespace ZEM {
class UpdateInformation;
}

namespace ZEMUNIT015 {

struct LumpUpdateRecord {
  std::vector<int> originalFaces;
  std::vector<int> newFaces;
  std::vector<std::pair<ZEM::AppliedUpdateMethod, ZEM::AppliedUpdateMethodResult>> methods;
};

using LumpUpdateRecords = std::vector<LumpUpdateRecord>;

// Appends a copy of each source record, in order; the list is not emptied first.
void AppendLumpUpdateRecords(LumpUpdateRecords& records, const LumpUpdateRecords& source);
void ClearLumpUpdateRecords(LumpUpdateRecords& records);
// One lump entry per record, in order, the method pairs split into two arrays of equal length.
void PopulateUpdateInformation(const LumpUpdateRecords& records,
                               ZEM::UpdateInformation& information);

}  // namespace ZEMUNIT015
