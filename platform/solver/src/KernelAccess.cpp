/*
 * Resolves a fixed set of kernel functions by name once, at construction, and then uses them to
 * turn entity tags into plain geometry. A face or edge is first followed to the surface or curve
 * under it; the class of that geometry picks the query, whose result is copied into a Geometry and
 * paired with a find type. Kernel calls count as successful only when they return 0, and a failure
 * comes back as false. The function pointers are set only in the constructor, so the const methods
 * share no changing state.
 */
#include "KernelAccess.h"

#include <tesk/tesk.h>

namespace TESK150101 {

namespace {
template <class F> void bind(F& f, void* (*load)(const char*, const char*), const char* symbol)
{
    f = reinterpret_cast<F>(load(TESK_kernel_library, symbol));
}
Vec3<double> vec(const double* c) { return Vec3<double>(c[0], c[1], c[2]); }
constexpr int kPeriodicYes = 18021;
}

KernelAccess::KernelAccess(void* (*load)(const char*, const char*))
{
    if (!load) return;
    bind(askClass_, load, "LX_ENTITY_ask_class");
    bind(faceSurf_, load, "LX_FACE_ask_surf");
    bind(facePeriodic_, load, "LX_FACE_is_periodic");
    bind(edgeCurve_, load, "LX_EDGE_ask_curve");
    bind(plane_, load, "LX_PLANE_ask");
    bind(cyl_, load, "LX_CYL_ask");
    bind(cone_, load, "LX_CONE_ask");
    bind(sphere_, load, "LX_SPHERE_ask");
    bind(torus_, load, "LX_TORUS_ask");
    bind(line_, load, "LX_LINE_ask");
    bind(circle_, load, "LX_CIRCLE_ask");
    bind(bodyFaces_, load, "LX_BODY_ask_faces");
    bind(free_, load, "LX_MEMORY_free");
    // bodyFaces_ and free_ are left out: read works without them, and bodyFaces tests them itself.
    ok_ = askClass_ && faceSurf_ && facePeriodic_ && edgeCurve_ && plane_ && cyl_ && cone_ && sphere_ && torus_ && line_ &&
          circle_;
}

bool KernelAccess::bodyFaces(int tag, std::vector<int>& out) const
{
    int cls = 0;
    if (!ok_ || !bodyFaces_ || !free_ || askClass_(tag, &cls) != 0 || cls != TESK_kernel_class_body) return false;
    int n = 0;
    int* faces = nullptr;
    if (bodyFaces_(tag, &n, &faces) != 0) return false;
    // Appends to what out already holds; the kernel's array is released once copied.
    for (int i = 0; faces && i < n; ++i) out.push_back(faces[i]);
    if (faces) free_(faces);
    return true;
}

bool KernelAccess::read(int tag, Geometry<double>& out, int& type) const
{
    if (!ok_) return false;
    int cls = 0;
    if (askClass_(tag, &cls) != 0) return false;
    int geom = 0, geomClass = 0;
    bool full = false;
    if (cls == TESK_kernel_class_face) {
        int u = 0, v = 0;
        if (faceSurf_(tag, &geom) != 0 || askClass_(geom, &geomClass) != 0) return false;
        // Only the first of the two answers counts, and a failed query means partial: a cylinder
        // face with u == 18021 gives CylinderFull, otherwise CylinderPartial.
        full = facePeriodic_(tag, &u, &v) == 0 && u == kPeriodicYes;
    } else if (cls == TESK_kernel_class_edge) {
        // A zero curve tag counts as unreadable even when the call succeeds.
        if (edgeCurve_(tag, &geom) != 0 || !geom || askClass_(geom, &geomClass) != 0) return false;
    } else {
        // Free geometry, as symmetry planes are given: the surface or curve itself.
        geom = tag;
        // full stays false here, so a cylinder passed as a bare surface is reported as
        // CylinderPartial.
        geomClass = cls;
    }
    // Failures above leave out and type untouched; later ones leave them reset or partly filled.
    out = Geometry<double>{};
    type = Other;
    const auto set = [&](int kind, const Axis2& b, double r, int t) {
        out.kind = kind;
        out.p = vec(b.location.c);
        out.d = vec(b.axis.c);
        out.r = r;
        type = t;
        return true;
    };
    Axis2 a;
    Round r;
    Cone c;
    Torus t;
    Line l;
    switch (geomClass) {
    case TESK_kernel_class_plane: return plane_(geom, &a) == 0 && set(TESK_g_plane, a, 0, Plane);
    case TESK_kernel_class_cyl:
        return cyl_(geom, &r) == 0 && set(TESK_g_cylinder, r.basis, r.radius, full ? CylinderFull : CylinderPartial);
    case TESK_kernel_class_cone:
        if (cone_(geom, &c) != 0) return false;
        // Set after the reset above and kept, since set never writes a or rm.
        out.a = c.semi;
        return set(TESK_g_cone, c.basis, c.radius, full ? ConeFull : ConePartial);
    case TESK_kernel_class_sphere:
        return sphere_(geom, &r) == 0 && set(TESK_g_sphere, r.basis, r.radius, full ? SphereFull : SpherePartial);
    case TESK_kernel_class_torus:
        if (torus_(geom, &t) != 0) return false;
        out.rm = t.minor;
        return set(TESK_g_torus, t.basis, t.major, full ? TorusMajorFull : TorusMajorPartial);
    case TESK_kernel_class_line:
        if (line_(geom, &l) != 0) return false;
        a.location = l.location;
        a.axis = l.axis;
        return set(TESK_g_line, a, 0, LinearEdge);
    case TESK_kernel_class_circle: return circle_(geom, &r) == 0 && set(TESK_g_circle, r.basis, r.radius, CircularEdge);
    default:
        return false;
    }
}

} // namespace TESK150101
