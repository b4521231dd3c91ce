// Declared ahead of its own subsystem: the slot and dog finder as the session's test interface
// runs it on one face. The class's own operations come with it.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class Interaction;
class Slotdog;

class SlotdogFinder {
 public:
  SlotdogFinder() = default;
  // The slots and dogs found through the face; the finder's result code.
  uint64_t FindSlotdogs(Interaction& session, int32_t face, std::vector<Slotdog>& out);
};

}  // namespace ZEMUNIT015
