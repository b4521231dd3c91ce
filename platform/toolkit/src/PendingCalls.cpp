// Calls of later work: each answers "not available" (18555) with a report
// record naming nothing changed, and leaves every output as the caller preset it.
#include "Toolkit.h"

using namespace kwm;

#define KWM_PENDING(NAME, ...)                                                                                         \
    KWM_error_t NAME(__VA_ARGS__) { return Toolkit::NotAvailable(#NAME); }

extern "C" {

KWM_PENDING(KWM_FACE_reorder_blends, int, const int *, int, const int *, const KWM_FACE_reorder_blends_o_s *,
            KWM_ENTITY_track_r_s *)

} // extern "C"
