#include <zem/VersionedLX.h>

#include <cstdio>

namespace ZEM {

// Our kernel has a single behaviour for every version, so this is a plain forward once the
// kernel offers LX_EDGE_delete; until then the call is refused without touching the outputs.
int VersionedLX::LX_EDGE_delete(Version, int, const int*, const LX_EDGE_delete_o_s*,
                                LX_TOPOL_track_r_s*, LX_TOPOL_local_r_s*) {
  std::fprintf(stderr, "ZEM::VersionedLX::LX_EDGE_delete: the kernel offers no LX_EDGE_delete\n");
  return NotAvailable;
}

}  // namespace ZEM
