// Offset pairs connected pair by pair at one offset value, and the pair they are made of.
// Declared ahead of their own work: the offset finder owns chains and keys them by pair.
#pragma once

#include "finders/support/OffsetEntityPair.h"

namespace ZEMUNIT015 {

// Orders offset pairs as unordered pairs of tags; the values take no part.
struct OffsetEntityPairLessThan {
  bool operator()(const OffsetEntityPair& a, const OffsetEntityPair& b) const;
};

class OffsetChain {};

}  // namespace ZEMUNIT015
