/* The host and test interface of the kernel (LXT_ calls), kept apart from the
   LX_ calls the engine uses: fixture bodies, BREP and STEP files, validation of
   the model's invariants, text descriptions and the memory count.
   <lithocore/lx_testing_occt.h> adds the calls that take Open CASCADE shapes. */
#ifndef LITHOCORE_LX_TESTING_H
#define LITHOCORE_LX_TESTING_H

#include <lithocore/lx.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Blocks handed out by the kernel and not yet released. */
long LXT_memory_outstanding(void);

#ifdef __cplusplus
}
#endif

#endif
