// Blends built anew: the missing unders of notch blends on construction
// bodies, and two sets of blends in a given order.
#include "BlendReorder.h"
#include "BlendUnders.h"

using namespace kwm;

extern "C" {

// Builds through BlendUnders, then hands the made ints out as an array. n_built and built are
// written only after every step that may throw, so a failed call leaves them untouched.
KWM_error_t KWM_FACE_make_blend_unders(int n_faces, const int *faces, const KWM_blend_data_s *data,
                                       const KWM_FACE_make_blend_unders_o_s *, int *n_built, int **built,
                                       KWM_ENTITY_track_r_s *tracking)
{
    return Toolkit::Run("KWM_FACE_make_blend_unders", [&] {
        Require(n_built && built && n_faces > 0, KWM_ERROR_bad_input);
        BlendUnders unders(Toolkit::List(n_faces, faces), data);
        std::vector<int> made;
        std::vector<Track> tracks;
        std::vector<int> bodies = unders.Make(&made, &tracks);
        int *out = nullptr;
        try {
            out = Toolkit::HandOut(made);
            BodyOp::Answer(tracks, tracking);
        } catch (...) {
            // Still null if HandOut itself threw; holds the array if Answer did.
            Toolkit::Free(out);
            // Make has already created these, so a failure after it must delete them before the
            // rethrow, or they would outlive a failed call.
            for (int c : bodies)
                LX_ENTITY_delete(1, &c);
            throw;
        }
        *built = out;
        *n_built = int(made.size());
        return 0;
    });
}

KWM_error_t KWM_FACE_reorder_blends(int n_faces_1, const int *faces_1, int n_faces_2, const int *faces_2,
                                    const KWM_FACE_reorder_blends_o_s *options, KWM_ENTITY_track_r_s *tracking)
{
    return Toolkit::Run("KWM_FACE_reorder_blends", [&] {
        // Null options, zero, a negative value or NaN all give 1e-6; 0.01 is used as given.
        double tolerance = options && options->tolerance > 0 ? options->tolerance : 1e-6;
        BlendReorder order(Toolkit::List(n_faces_1, faces_1), Toolkit::List(n_faces_2, faces_2), tolerance);
        std::vector<Track> tracks;
        // With no change nothing is committed, and Answer below still runs, on an empty list.
        if (order.Changes())
            BodyOp::Commit(order.Body(), order.Shape(), order.History(), &tracks);
        BodyOp::Answer(tracks, tracking);
        return 0;
    });
}

} // extern "C"
