// The text a milestone test compares to see a partition back as it was.
#pragma once

#include <cstdint>
#include <string>

#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"

namespace fronttest {

// The partition's description without its next free identifier, which a roll leaves moved.
inline std::string PartitionText(int32_t body) {
  std::string text = zem::fixtures::Describe(ZEMUNIT015::LXUtils().EntityAskPartition(body));
  const size_t at = text.find(" next_id=");
  if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
  return text;
}

}  // namespace fronttest
