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

KWM_PENDING(KWM_FACE_make_plate, int, const int *, int, const int *, int, const KWM_options_s *, int *)
KWM_PENDING(KWM_PLATE_add_border_faces, int, int, const int *, const KWM_options_s *)
KWM_PENDING(KWM_PLATE_ask_layer_faces, int, const KWM_options_s *, int *, int **, int *, int **)
KWM_PENDING(KWM_PLATE_ask_border_faces, int, const KWM_options_s *, int *, int **)
KWM_PENDING(KWM_PLATE_ask_thickness, int, const KWM_options_s *, double *)
KWM_PENDING(KWM_PLATE_ask_identifier, int, const KWM_options_s *, int *)
KWM_PENDING(KWM_PLATE_set_identifier, int, int, const KWM_options_s *)
KWM_PENDING(KWM_PLATE_ask_joints, int, const KWM_options_s *, int *, int **)
KWM_PENDING(KWM_PLATE_make_joint, int, int, int, const KWM_PLATE_make_joint_o_s *, int *)
KWM_PENDING(KWM_JOINT_ask_plates, int, const KWM_options_s *, int *, int *)
KWM_PENDING(KWM_JOINT_ask_radius, int, const KWM_options_s *, double *)
KWM_PENDING(KWM_JOINT_set_radius, int, double, const KWM_options_s *)
KWM_PENDING(KWM_JOINT_ask_axis_type, int, const KWM_options_s *, int *)
KWM_PENDING(KWM_JOINT_set_axis_type, int, int, const KWM_options_s *)
KWM_PENDING(KWM_JOINT_ask_identifier, int, const KWM_options_s *, int *)
KWM_PENDING(KWM_JOINT_set_identifier, int, int, const KWM_options_s *)
KWM_PENDING(KWM_JOINT_delete, int, const KWM_options_s *)
KWM_PENDING(KWM_FACE_ask_plate, int, const KWM_options_s *, int *)
KWM_PENDING(KWM_FACE_is_layer_face, int, const KWM_options_s *, KWM_logical_t *)
KWM_PENDING(KWM_FACE_is_border_face, int, const KWM_options_s *, KWM_logical_t *)
KWM_PENDING(KWM_FACE_remove_from_plate, int, const int *, const KWM_options_s *)
KWM_PENDING(KWM_BODY_find_plates_by_id, int, int, const KWM_options_s *, int *, int **)
KWM_PENDING(KWM_BODY_find_joints_by_id, int, int, const KWM_options_s *, int *, int **)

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
