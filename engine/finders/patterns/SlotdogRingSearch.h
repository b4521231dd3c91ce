// The state of one search for a ring of slot or dog faces, copied at every branch: the faces so
// far (seed first), the kind and axis of the curved faces, and the fin the last face was
// entered through.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/Dir.h"

namespace ZEMUNIT015 {

class SlotdogFinder;

struct SlotdogRingSearch {
  std::vector<int32_t> path;
  std::set<int32_t> pathSet;
  int curvedClass = 0;
  Dir axis;
  bool axisKnown = false;
  SlotdogFinder* finder = nullptr;
  int32_t firstCurvedFace = 0;
  int32_t entryFin = 0;
  bool complete = false;

  // Depth first: every ring that closes, in the order found.
  static void CompleteRings(const SlotdogRingSearch& state, std::vector<SlotdogRingSearch>& rings);
  std::vector<int32_t> GetNextFins() const;
  std::vector<int32_t> GetFirstFins() const;
  // The fin on the other side of a tangent straight edge with two fins; 0 otherwise.
  int32_t FinAcross(int32_t fin) const;
  // Whether the face of the fin may come next; when it may, it is added.
  static bool AddFin(SlotdogRingSearch& state, int32_t fin);
};

}  // namespace ZEMUNIT015
