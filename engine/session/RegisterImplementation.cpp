#include "session/RegisterImplementation.h"

#include <zem/Slots.h>

// The rows of the shared slot list name the entry points and their function types
// (ZEM::slots::<name>::Function). An entry point is stored in its slot, with a check that its
// type is the row's, once it exists; none does yet, so every slot keeps what the front put
// there.
#define ZEM_SLOT(T, S, ENTRY, PUBLIC, R, PARAMS)
#include <zem/Slots.inc>

extern "C" void RegisterImplementation(void** tableD) { (void)tableD; }
