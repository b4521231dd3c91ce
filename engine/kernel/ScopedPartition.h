// ScopedPartition: makes a partition current for a scope and brings back the one that was current
// before. With partition 0, or with the partition already current, it changes nothing.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class ScopedPartition {
 public:
  explicit ScopedPartition(int32_t partition);
  ~ScopedPartition();
  ScopedPartition(const ScopedPartition&) = delete;
  ScopedPartition& operator=(const ScopedPartition&) = delete;

 private:
  int32_t m_previous = 0;
  bool m_changed = false;
};

}  // namespace ZEMUNIT015
