// Kernel calls whose behaviour depends on the front's interface version.
#pragma once

#include <zem/Enums.h>

// The kernel's records, declared here until the kernel header declares the call itself.
struct LX_EDGE_delete_o_s;
struct LX_TOPOL_track_r_s;
struct LX_TOPOL_local_r_s;

namespace ZEM {

class VersionedLX {
 public:
  VersionedLX() = delete;

  // Answered while the kernel offers no edge deletion.
  static constexpr int NotAvailable = ResultTypeEntryPointNotAvailable;

  // Deletes the edges as the kernel's LX_EDGE_delete does for that version; 0 on success.
  static int LX_EDGE_delete(Version version, int edgeCount, const int* edges,
                            const LX_EDGE_delete_o_s* options, LX_TOPOL_track_r_s* tracking,
                            LX_TOPOL_local_r_s* localCheck);
};

}  // namespace ZEM
