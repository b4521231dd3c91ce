#include <zem/VersionedLX.h>

#include <lithocore/lx.h>

namespace ZEM {

// Our kernel has one behaviour for every interface version, so the call is a plain forward.
int VersionedLX::LX_EDGE_delete(Version, int edgeCount, const int* edges,
                                const LX_EDGE_delete_o_s* options, LX_TOPOL_track_r_s* tracking,
                                LX_TOPOL_local_r_s* localCheck) {
  return ::LX_EDGE_delete(edgeCount, edges, options, tracking, localCheck);
}

}  // namespace ZEM
