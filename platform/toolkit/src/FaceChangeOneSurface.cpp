// A round a file keeps as two faces on one surface (a torus cut along a meridian) meets itself
// at a smooth edge. Made again, each half on its own unders (a plane and the two halves of a
// cone), the halves may lie on one surface again: two coincident surfaces touch everywhere, so
// no contact curve of the two is to be found, yet the edge is still where it was on that
// surface, the iso-curve through the old edge's place.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>

#include <cmath>

namespace kwm {

using namespace facechange;

namespace {

// The difference of two parameters of the surface in one direction, a period taken off where
// the surface closes that way.
double Apart(double a, double b, bool periodic, double period)
{
    double d = std::abs(a - b);
    if (periodic) {
        d = std::fmod(d, period);
        d = std::min(d, period - d);
    }
    return d;
}

} // namespace

Handle(Geom_Curve) FaceChangeBody::EdgeOnOneSurface(int e, double tol) const
{
    const std::vector<int> &faces = FacesOfEdge(e);
    if (faces.size() != 2 || faces[0] == faces[1] || !St(faces[0]).changed || !St(faces[1]).changed)
        return nullptr;
    const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
    double first = 0, last = 0;
    const Handle(Geom_Curve) old = BRep_Tool::Curve(edge, first, last);
    if (old.IsNull())
        return nullptr;
    // As read: the two faces on one surface, the edge an iso-curve of it.
    const Handle(Geom_Surface) was = Basis(SurfaceOfFace(m_ix->oriented[faces[0]]));
    const Handle(Geom_Surface) wasOther = Basis(SurfaceOfFace(m_ix->oriented[faces[1]]));
    if (was->DynamicType() != wasOther->DynamicType())
        return nullptr;
    constexpr int kSamples = 8;
    double u0 = 0, v0 = 0;
    bool alongU = true, alongV = true; // it runs along u (v constant), along v (u constant)
    for (int i = 0; i <= kSamples; ++i) {
        const gp_Pnt p = old->Value(first + (last - first) * i / kSamples);
        gp_Pnt q;
        double u = 0, v = 0;
        if (!Project(was, p, q, &u, &v) || q.Distance(p) > tol || Distance(wasOther, p) > tol)
            return nullptr;
        if (i == 0) {
            u0 = u, v0 = v;
            continue;
        }
        alongU = alongU && Apart(v, v0, was->IsVPeriodic(), was->IsVPeriodic() ? was->VPeriod() : 0) < 1e-9;
        alongV = alongV && Apart(u, u0, was->IsUPeriodic(), was->IsUPeriodic() ? was->UPeriod() : 0) < 1e-9;
    }
    if (alongU == alongV)
        return nullptr;
    // Now: the same iso-curve of the first face's new surface, through where the faces' motions
    // take the old edge's middle. It is taken only where it lies on the other's new surface between
    // where the motions take the edge's ends, the two normals agreeing along it as they did as read
    // (a tangent contact, whatever the two surfaces are).
    const Handle(Geom_Surface) &a = St(faces[0]).surface;
    const Handle(Geom_Surface) &b = St(faces[1]).surface;
    const gp_Pnt mid = old->Value(0.5 * (first + last));
    gp_Pnt q;
    double u = 0, v = 0;
    if (!Project(a, Predict(faces, mid), q, &u, &v))
        return nullptr;
    const Handle(Geom_Curve) iso = Basis(alongU ? a->VIso(v) : a->UIso(u));
    if (iso.IsNull())
        return nullptr;
    gp_Dir na, nb, wasA, wasB;
    if (!NormalAt(was, mid, wasA) || !NormalAt(wasOther, mid, wasB))
        return nullptr;
    const bool sameSense = gp_Vec(wasA).Dot(gp_Vec(wasB)) > 0;
    double t0 = 0, t1 = 0, d = 0;
    if (!ProjectOnCurve(iso, Predict(faces, old->Value(first)), t0, d) ||
        !ProjectOnCurve(iso, Predict(faces, old->Value(last)), t1, d))
        return nullptr;
    if (t1 < t0)
        std::swap(t0, t1);
    for (int i = 0; i <= kSamples; ++i) {
        const gp_Pnt p = iso->Value(t0 + (t1 - t0) * i / kSamples);
        if (Distance(b, p) > tol || !NormalAt(a, p, na) || !NormalAt(b, p, nb))
            return nullptr;
        const gp_Vec x = gp_Vec(na).Crossed(gp_Vec(nb));
        if (x.Magnitude() > kAngle || (gp_Vec(na).Dot(gp_Vec(nb)) > 0) != sameSense)
            return nullptr;
    }
    return iso;
}

} // namespace kwm
