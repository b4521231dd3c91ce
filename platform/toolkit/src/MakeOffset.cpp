// KWM_BODY_make_offset: the moving side of each record becomes the offset of
// the other side (each face from its nearest parallel or concentric partner),
// through the face change; then the relation is stored.
#include "FaceChangeBody.h"
#include "FaceChangeGeometry.h"
#include "FaceChangeModification.h"
#include "Toolkit.h"

#include <lithocore/lx_state_occt.h>

#include <BRepTools.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <TopoDS.hxx>

#include <deque>
#include <set>

using namespace kwm;

namespace {

Handle(Geom_Surface) SurfaceOf(int body, int face)
{
    TopoDS_Shape s;
    // The type is tested because a live tag may name an edge or a vertex, for which the cast to a
    // face below would not hold.
    Require(lxs::ShapeOfTag(body, face, &s) == 0 && s.ShapeType() == TopAbs_FACE, KWM_ERROR_not_live);
    return FaceChangeModification::OldSurface(TopoDS::Face(s));
}

// Gives a sample point for measuring: the middle of the face's parameter box, so u from 0 to 4 and
// v from 0 to 2 give the surface point at (2, 1). It is on the surface but may fall in a hole or
// outside the face's boundary.
gp_Pnt PointOf(int body, int face)
{
    TopoDS_Shape s;
    Require(lxs::ShapeOfTag(body, face, &s) == 0, KWM_ERROR_not_live);
    double u0, u1, v0, v1;
    BRepTools::UVBounds(TopoDS::Face(s), u0, u1, v0, v1);
    return SurfaceOf(body, face)->Value(0.5 * (u0 + u1), 0.5 * (v0 + v1));
}

// Parallel planes, coaxial cylinders and cones, concentric spheres, coaxial tori.
bool Partners(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol)
{
    const double angle = 1e-9;
    // Parallel includes opposite axes, so planes facing each other match. Their distance is not
    // looked at here; the caller picks the nearest.
    if (auto p = Handle(Geom_Plane)::DownCast(a))
        if (auto q = Handle(Geom_Plane)::DownCast(b))
            return p->Pln().Axis().IsParallel(q->Pln().Axis(), angle);
    // Radii are not compared, since an offset of a cylinder keeps the axis and changes the radius.
    if (auto p = Handle(Geom_CylindricalSurface)::DownCast(a))
        if (auto q = Handle(Geom_CylindricalSurface)::DownCast(b))
            return FaceChangeGeometry::Coaxial(p->Axis(), q->Axis(), tol);
    if (auto p = Handle(Geom_SphericalSurface)::DownCast(a))
        if (auto q = Handle(Geom_SphericalSurface)::DownCast(b))
            return p->Location().Distance(q->Location()) < tol;
    // An offset of a torus changes only the minor radius, so the major radii have to agree as well
    // as the axes.
    if (auto p = Handle(Geom_ToroidalSurface)::DownCast(a))
        if (auto q = Handle(Geom_ToroidalSurface)::DownCast(b))
            return FaceChangeGeometry::Coaxial(p->Axis(), q->Axis(), tol) && std::abs(p->MajorRadius() - q->MajorRadius()) < tol;
    return false;
}

// Measures to the whole surface, beyond the face's edges. When the projection finds no point, the
// answer equals the caller's starting best, and its strict comparison then never picks that face.
double DistanceTo(const Handle(Geom_Surface) &s, const gp_Pnt &p)
{
    GeomAPI_ProjectPointOnSurf proj(p, s);
    return proj.NbPoints() > 0 ? proj.LowerDistance() : 1e100;
}

} // namespace

extern "C" KWM_error_t KWM_BODY_make_offset(int body, int n_records, const KWM_offset_record_s *records,
                                            const KWM_BODY_make_offset_o_s *options)
{
    return Toolkit::Run("KWM_BODY_make_offset", [&] {
        Toolkit::RequireBody(body);
        Require(n_records >= 0 && (n_records == 0 || records), KWM_ERROR_bad_input);
        int alignment = options ? options->alignment : KWM_alignment_opposed_c;
        Require(alignment == KWM_alignment_opposed_c || alignment == KWM_alignment_aligned_c, KWM_ERROR_inconsistent);
        double tol = options && options->tolerance > 0 ? options->tolerance : 1e-6;
        FaceChangeBody change(body, tol, nullptr);
        // Deques, because the changes hold pointers to the offsets, and the face change is handed
        // references to the changes. Adding at the end of a deque leaves earlier elements where
        // they are, while a growing vector would move them.
        std::deque<KWM_FACE_change_s> changes;
        std::deque<KWM_FACE_change_offset_o_s> offsets;
        // Spans all records, so a face can be moved by one record only. Serving as the fixed side
        // of several records is allowed.
        std::set<int> moving;
        for (int i = 0; i < n_records; ++i) {
            const KWM_offset_record_s &r = records[i];
            Require(r.n_first > 0 && r.first && r.n_second > 0 && r.second, KWM_ERROR_inconsistent);
            // One index runs through both sides: with 2 first faces and 3 second ones, k = 3 reads
            // the second side at 1.
            for (int k = 0; k < r.n_first + r.n_second; ++k) {
                int f = k < r.n_first ? r.first[k] : r.second[k - r.n_first];
                if (Toolkit::RequireFace(f) != body)
                    FailReported(KWM_ERROR_other_body, {f});
            }
            // Only the size of the offset counts; its sign is dropped here, in the change and in
            // the stored relation. One within the tolerance is refused even when no face is to
            // move.
            if (std::abs(r.offset) <= tol)
                FailReported(KWM_ERROR_non_positive, Toolkit::List(r.n_first, r.first));
            // Which side moves; none and symmetric only record the relation.
            const int *move = nullptr, *fixed = nullptr;
            // Both counts stay 0 unless one side dominates, so the loop below is passed over and
            // the record adds no change.
            int nMove = 0, nFixed = 0;
            if (r.dominance == KWM_offset_first_c) {
                move = r.second, nMove = r.n_second, fixed = r.first, nFixed = r.n_first;
            } else if (r.dominance == KWM_offset_second_c) {
                move = r.first, nMove = r.n_first, fixed = r.second, nFixed = r.n_second;
            }
            for (int k = 0; k < nMove; ++k) {
                int f = move[k];
                if (!moving.insert(f).second)
                    FailReported(KWM_ERROR_repeated, {f});
                Handle(Geom_Surface) s = SurfaceOf(body, f);
                gp_Pnt p = PointOf(body, f);
                int ref = 0;
                double best = 1e100;
                // Looks for the nearest partner by the distance from the sample point. For a plane
                // at height 0 and fixed planes at 5 and 2, the first sets best to 5 and the second
                // replaces it with 2. At equal distances the one listed earlier stays.
                for (int j = 0; j < nFixed; ++j) {
                    Handle(Geom_Surface) g = SurfaceOf(body, fixed[j]);
                    double d = DistanceTo(g, p);
                    if (Partners(s, g, tol) && d < best) {
                        best = d;
                        ref = fixed[j];
                    }
                }
                // 0 is no face's tag, so it marks that no fixed face has a matching surface; the
                // call then fails before anything is computed.
                if (ref == 0)
                    FailReported(KWM_ERROR_topology, {f});
                offsets.push_back({3, ref, KWM_offset_step_c, alignment});
                KWM_FACE_change_s c{};
                c.kind = KWM_change_offset_c;
                c.data.offset.distance = std::abs(r.offset);
                // Points into the deque, so offsets must live until the change has been computed.
                c.options = &offsets.back();
                changes.push_back(c);
                change.Add(f, changes.back());
            }
        }
        // All records are collected first and computed as one change, so moving faces that meet
        // are solved together. Relations are stored only after the commit, so a change that fails
        // leaves none behind.
        change.Compute();
        change.Commit();
        // The relations, replacing one held between the same sides.
        auto data = Toolkit::Edit(body);
        // A second pass over all records, including those that moved nothing.
        for (int i = 0; i < n_records; ++i) {
            const KWM_offset_record_s &r = records[i];
            OffsetRelation rel{KWM_relation_offset_c, Toolkit::List(r.n_first, r.first),
                               Toolkit::List(r.n_second, r.second), std::abs(r.offset), r.dominance, alignment};
            // Sides match only as equal lists in the same order: {1,2} against {3} does not
            // replace {2,1} against {3}, nor {3} against {1,2}. When two records of one call name
            // the same sides, the later one remains.
            std::erase_if(data->offsets, [&](const OffsetRelation &o) {
                return o.type == rel.type && o.first == rel.first && o.second == rel.second;
            });
            data->offsets.push_back(rel);
        }
        Toolkit::Publish(body, data);
        return 0;
    });
}
