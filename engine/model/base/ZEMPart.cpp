#include "model/base/ZEMPart.h"

#include <algorithm>

#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

void ZEMPart::GetPartitions(std::vector<int32_t>& partitions) const {
  LXUtils lx;
  std::vector<int32_t> seen;
  for (const ZEMBody& body : m_bodies) {
    const int32_t partition = lx.EntityAskPartition(body.GetTag());
    if (partition == 0 || std::find(seen.begin(), seen.end(), partition) != seen.end()) continue;
    seen.push_back(partition);
    partitions.push_back(partition);
  }
}

}  // namespace ZEMUNIT015
