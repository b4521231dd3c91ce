// The test interface: memory count.
#include "MemoryRegistry.h"

#include <lithocore/lx_testing.h>

extern "C" {

long LXT_memory_outstanding(void)
{
    return static_cast<long>(lxk::MemoryRegistry::Get().Outstanding());
}

} // extern "C"
