// The text that roll-back tests compare: a body's partition described without its next free
// identifier, which a roll leaves moved.
#pragma once

#include <cstdint>
#include <string>

#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"

namespace partitiontest {

inline std::string Text(int32_t body) {
  std::string text = zem::fixtures::Describe(ZEMUNIT015::LXUtils().EntityAskPartition(body));
  const size_t at = text.find(" next_id=");
  if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
  return text;
}

}  // namespace partitiontest
