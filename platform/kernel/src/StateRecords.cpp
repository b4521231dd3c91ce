// Releases of the result records the state side hands out: topology and entity
// tracking, local check results and byte-block chains. Every release accepts a
// null record and leaves the record it frees cleared, so a second release is
// harmless.
#include <lithocore/lx_state.h>

#include "StateCall.h"

using lxstate::CallAlways;

extern "C" {

LX_ERROR_t LX_TOPOL_track_r_f(LX_TOPOL_track_r_s *tracking)
{
    return CallAlways([&] {
        if (!tracking)
            return 0;
        LX_MEMORY_free(tracking->pool_1);
        LX_MEMORY_free(tracking->pool_2);
        LX_MEMORY_free(tracking->pool_3);
        LX_MEMORY_free(tracking->track_records);
        *tracking = LX_TOPOL_track_r_s{};
        return 0;
    });
}

LX_ERROR_t LX_ENTITY_track_r_f(LX_ENTITY_track_r_s *tracking)
{
    return CallAlways([&] {
        if (!tracking)
            return 0;
        for (int i = 0; i < tracking->n_records && tracking->records; ++i) {
            LX_MEMORY_free(tracking->records[i].sources);
            LX_MEMORY_free(tracking->records[i].products);
        }
        LX_MEMORY_free(tracking->records);
        *tracking = LX_ENTITY_track_r_s{};
        return 0;
    });
}

LX_ERROR_t LX_TOPOL_local_r_f(LX_TOPOL_local_r_s *local)
{
    return CallAlways([&] {
        if (!local)
            return 0;
        LX_MEMORY_free(local->faults);
        *local = LX_TOPOL_local_r_s{};
        return 0;
    });
}

LX_ERROR_t LX_MEMORY_block_f(LX_MEMORY_block_s *block)
{
    return CallAlways([&] {
        if (!block)
            return 0;
        LX_MEMORY_block_s *piece = block->next;
        LX_MEMORY_free(block->bytes);
        while (piece) {
            LX_MEMORY_block_s *next = piece->next;
            LX_MEMORY_free(piece->bytes);
            LX_MEMORY_free(piece);
            piece = next;
        }
        *block = LX_MEMORY_block_s{};
        return 0;
    });
}

} // extern "C"
