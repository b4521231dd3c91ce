// One "Part" element of a snapshot: a kernel part file, or one inline body, and the id by which
// entity references in the document name its bodies.
#pragma once

#include <zem/Enums.h>
#include <zem/ReplayPartitionPairArray.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class SnapshotXMLIO;

struct SnapshotPartRecord {
  explicit SnapshotPartRecord(bool virtualGeometry = false)
      : isVirtualGeomPart(virtualGeometry) {}
  // The id stays.
  void Clear() {
    fileName.clear();
    bodies.clear();
    newPartition = false;
    isVirtualGeomPart = false;
  }

  int32_t id = 0;
  std::string fileName;
  bool newPartition = false;
  // In the order the kernel delivered them; the index is the "bodyIndex" of references.
  std::vector<ZEMBody> bodies;
  bool isVirtualGeomPart = false;
};

// Reads or writes one "Part" element.
bool DoIOPartRecord(SnapshotPartRecord& record, ZEM::Version version, SnapshotXMLIO& io,
                    ZEM::ReplayPartitionPairArray* partitionPairs);

}  // namespace ZEMUNIT015
