// Orderings of solver nodes by creation id, so that sets of nodes iterate in the order the
// nodes were made, the same from run to run.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class Node;

// Creation ids as unsigned numbers, null first.
struct NodePtrLessThan {
  bool operator()(const Node* a, const Node* b) const;
};

// The first differing pointer of the three decides by creation id.
struct NodeTripleLessThan {
  bool operator()(const Node* const (&a)[3], const Node* const (&b)[3]) const;
};

// Different nodes by creation id; then list A, then list B, lexicographically unsigned.
struct NodeListsLessThan {
  struct Key {
    const Node* node;
    std::vector<uint64_t> a;
    std::vector<uint64_t> b;
  };
  bool operator()(Key a, Key b) const;
};

}  // namespace ZEMUNIT015
