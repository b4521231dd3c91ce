#include "finders/patterns/SlotdogFinder.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

uint64_t SlotdogFinder::FindSlotdogs(Interaction&, int32_t, std::vector<Slotdog>&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
