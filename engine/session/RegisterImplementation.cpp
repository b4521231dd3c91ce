#include "session/RegisterImplementation.h"

// No facade function exists yet, so every slot keeps what the front put there.
extern "C" void RegisterImplementation(void** tableD) { (void)tableD; }
