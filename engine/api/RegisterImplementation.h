// The engine's one unmangled export: the front hands over its table D, whose entries lead to
// tables A to C, and the engine stores the addresses of its facade functions there.
#pragma once

extern "C" __attribute__((visibility("default"))) void RegisterImplementation(void** tableD);

// The table-A rows, stored by RegisterImplementation.
void RegisterTableAChecks(void** tableD);
