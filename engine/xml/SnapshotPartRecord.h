// One "Part" element of a snapshot: a part file by name or one inline body.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class SnapshotPartRecord {
 public:
  explicit SnapshotPartRecord(bool isVirtualGeomPart = false)
      : m_isVirtualGeomPart(isVirtualGeomPart) {}
  // Everything but the id.
  void Clear() {
    m_name.clear();
    m_bodies.clear();
    m_newPartition = false;
    m_isVirtualGeomPart = false;
    m_createdPartition = 0;
  }

  int m_id = 0;
  std::string m_name;
  bool m_newPartition = false;
  std::vector<ZEMBody> m_bodies;
  bool m_isVirtualGeomPart = false;
  // Not stored: the partition a read made for the bodies, so that a failed load can remove it.
  int32_t m_createdPartition = 0;
};

}  // namespace ZEMUNIT015
