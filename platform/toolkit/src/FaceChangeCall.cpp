// KWM_FACE_change: checks the request, groups the faces by body, computes every
// body's candidate and commits them only when all succeeded.
#include "FaceChangeBody.h"
#include "PlaneCurveStore.h"
#include "Toolkit.h"

#include <Standard_Failure.hxx>
#include <map>
#include <memory>
#include <set>

using namespace kwm;

extern "C" KWM_error_t KWM_FACE_change(int n_faces, const int *faces, const int *change_index, int n_changes,
                                       const KWM_FACE_change_s *changes, double tolerance,
                                       const KWM_FACE_change_o_s *options, KWM_ENTITY_track_r_s *tracking)
{
    return Toolkit::Run("KWM_FACE_change", [&] {
        (void)tracking; // a change that keeps every tag tracks nothing
        PlaneCurveStore projections; // for this call's readers
        Require(n_faces >= 0 && n_changes >= 0, KWM_ERROR_bad_input);
        if (n_faces == 0)
            return 0;
        Require(faces && change_index && changes && n_changes > 0, KWM_ERROR_bad_input);
        std::map<int, std::unique_ptr<FaceChangeBody>> bodies;
        std::map<int, int> kindOf; // face -> kind of its first entry
        for (int i = 0; i < n_faces; ++i) {
            int face = faces[i];
            if (!Toolkit::IsLive(face))
                FailReported(KWM_ERROR_not_live, {face});
            if (Toolkit::ClassOf(face) != LX_CLASS_face)
                FailReported(KWM_ERROR_wrong_class, {face});
            int index = change_index[i];
            if (index < 0 || index >= n_changes)
                FailReported(KWM_ERROR_inconsistent, {face});
            int kind = changes[index].kind;
            if (kind < KWM_change_none_c || kind > KWM_change_deform_c || kind == KWM_change_bend_c ||
                kind == KWM_change_deform_c)
                FailReported(KWM_ERROR_unsupported, {face});
            auto seen = kindOf.find(face);
            if (seen != kindOf.end()) {
                // Only a patch may stand before another entry of its face; the
                // patch gives the surface, so the other entry is not applied.
                if (seen->second != KWM_change_patch_c || kind == KWM_change_patch_c)
                    FailReported(KWM_ERROR_repeated, {face});
                continue;
            }
            kindOf[face] = kind;
            int body = Toolkit::RequireFace(face);
            auto &b = bodies[body];
            if (!b) {
                b = std::make_unique<FaceChangeBody>(body, tolerance, options);
                b->FollowTangentBlends();
            }
            b->Add(face, changes[index]);
        }
        // All bodies or none.
        for (auto &[body, b] : bodies) {
            try {
                b->Compute();
            } catch (const Standard_Failure &) {
                FailReported(KWM_ERROR_no_geometry, b->Faces(), b->Faces(), KWM_cause_no_geometry_c);
            } catch (const Failure &f) {
                // Every failure of the change names the changed faces.
                if (!f.report)
                    FailReported(f.code, b->Faces(), b->Faces(), f.cause);
                throw;
            }
        }
        for (auto &[body, b] : bodies)
            b->Commit();
        return 0;
    });
}
