#include "session/RegisterImplementation.h"

#include <zem/Slots.h>

// Each row of the shared slot list is stored as
//   ZEM::slots::Store<ZEM::slots::PUBLIC>(tableD, &Implementation::ENTRY);
// which refuses to compile an entry point whose type differs from its row. No entry point
// exists yet, so the rows expand to nothing and every slot keeps what the front put there.
#define ZEM_SLOT(T, S, ENTRY, PUBLIC, R, PARAMS)

extern "C" void RegisterImplementation(void** tableD) {
#include <zem/Slots.inc>
  (void)tableD;
}
