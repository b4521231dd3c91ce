// Mesh calls: the stand-in has no mesh geometry (every entity is classic), so
// neither call has anything to answer.
#include <lithocore/lx_ops.h>

#include "StateCall.h"

extern "C" {

LX_ERROR_t LX_MESH_do_for_all_mvertices(LX_TAG_t, LX_MESH_mvertex_cb_f_t, void*) {
  return lxstate::Call("LX_MESH_do_for_all_mvertices", [] { return LX_ERROR_not_implemented; });
}

LX_ERROR_t LX_MVERTEX_ask_position(LX_TAG_t, LX_VECTOR_t*) {
  return lxstate::Call("LX_MVERTEX_ask_position", [] { return LX_ERROR_not_implemented; });
}

}  // extern "C"
