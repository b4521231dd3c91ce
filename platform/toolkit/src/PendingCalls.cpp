// Calls of later work: each answers "not available" (18555) with a report
// record naming nothing changed, and leaves every output as the caller preset it.
#include "Toolkit.h"

using namespace kwm;

#define KWM_PENDING(NAME, ...)                                                                                         \
    KWM_error_t NAME(__VA_ARGS__) { return Toolkit::NotAvailable(#NAME); }

extern "C" {

KWM_PENDING(KWM_BODY_make_offset, int, int, const KWM_offset_record_s *, const KWM_BODY_make_offset_o_s *)
KWM_PENDING(KWM_FACE_make_blend_unders, int, const int *, const KWM_blend_data_s *, const KWM_FACE_make_blend_unders_o_s *,
            int *, int **, KWM_ENTITY_track_r_s *)
KWM_PENDING(KWM_FACE_reorder_blends, int, const int *, int, const int *, const KWM_FACE_reorder_blends_o_s *,
            KWM_ENTITY_track_r_s *)

KWM_PENDING(KWM_BODY_disjoin, int, const KWM_options_s *, int *, int **)
KWM_PENDING(KWM_BODY_rejoin, int, const int *, int *)

KWM_PENDING(KWM_FACE_copy, int, const int *, const KWM_FACE_copy_o_s *, int *, KWM_ENTITY_track_r_s *)
KWM_PENDING(KWM_FACE_cut, int, const int *, const KWM_FACE_cut_o_s *, int *, KWM_ENTITY_track_r_s *)
KWM_PENDING(KWM_FACE_delete, int, const int *, const KWM_FACE_delete_o_s *, KWM_ENTITY_track_r_s *)
KWM_PENDING(KWM_BODY_hollow, int, double *, double, double, const KWM_BODY_hollow_o_s *, KWM_ENTITY_track_r_s *)
KWM_PENDING(KWM_BODY_paste, int, int, int, const KWM_BODY_paste_o_s *, KWM_ENTITY_track_r_s *)
KWM_PENDING(KWM_FACE_change, int, const int *, const int *, int, const KWM_FACE_change_s *, double,
            const KWM_FACE_change_o_s *, KWM_ENTITY_track_r_s *)

} // extern "C"
