// A node of the constraint model. Declared ahead of its own subsystem with the creation id the
// node orders read.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Node {
 public:
  virtual ~Node() = default;
  // The node's 1-based position in its dimension system's list of nodes.
  uint32_t GetCreationId() const;
};

}  // namespace ZEMUNIT015
