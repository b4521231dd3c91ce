#include "FaceChangeTools.h"

#include "EdgeHeldPlace.h"
#include "FaceChangeGeometry.h"
#include "FaceChangeModification.h"
#include "LoopIntegrals.h"
#include "PlaneCurveStore.h"
#include "Toolkit.h"

#include <lithocore/lx_state_occt.h>
#include <BOPAlgo_CheckerSI.hxx>
#include <BOPDS_DS.hxx>
#include <BOPDS_MapOfPair.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <Bnd_Box.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <gp_Vec2d.hxx>
#include <gp_Pnt2d.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_Line.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRepTools.hxx>
#include <BRepTools_Modifier.hxx>
#include <ShapeFix_Edge.hxx>
#include <BRep_Tool.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <ElCLib.hxx>
#include <ElSLib.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_ExtremaCurveSurface.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <GeomProjLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SweptSurface.hxx>
#include <GeomLib.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_Conic.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <ShapeAnalysis_Curve.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <memory>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <TopExp.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <IntAna_QuadQuadGeo.hxx>
#include <gp_Pln.hxx>
#include <algorithm>
#include <functional>
#include <cmath>
#include <set>
#include <lithocore/lx_face_surface.h>
#include <lithocore/lx_type_of.h>

namespace kwm::facechange {


Handle(Geom_Surface) SurfaceOfFace(const TopoDS_Face &f) { return FaceChangeModification::OldSurface(f); }

bool ClosedOn(const TopoDS_Edge &e, const TopoDS_Face &f)
{
    TopLoc_Location l, meshAt;
    const Handle(Geom_Surface) &s = lxs::FaceSurface::Of(f, l);
    // A face without a mesh holds no closed polygon; on a plane no edge is closed, and on a
    // cylinder (no plane) the seam is a pair of parameter curves on its surface in the edge's place.
    const bool plane = !s.IsNull() && s->DynamicType() == lxs::TypeOf<Geom_Plane>();
    if (s.IsNull() || (!plane && s->DynamicType() != lxs::TypeOf<Geom_CylindricalSurface>()) ||
        !BRep_Tool::Triangulations(f, meshAt).IsEmpty())
        return BRep_Tool::IsClosed(e, f);
    if (plane)
        return false;
    const TopLoc_Location at = EdgeHeldPlace(l, e);
    const auto *edge = static_cast<const BRep_TEdge *>(e.TShape().get());
    for (BRep_ListIteratorOfListOfCurveRepresentation it(edge->Curves()); it.More(); it.Next())
        if (it.Value()->IsCurveOnSurface(s, at) && it.Value()->IsCurveOnClosedSurface())
            return true;
    return false;
}

// (neither trimmed kind has a subclass: its type record alone tells it, without the walk up
// the classes a cast makes for every curve and surface asked)
Handle(Geom_Curve) Basis(Handle(Geom_Curve) c)
{
    while (!c.IsNull() && c->DynamicType() == lxs::TypeOf<Geom_TrimmedCurve>())
        c = static_cast<const Geom_TrimmedCurve *>(c.get())->BasisCurve();
    return c;
}

Handle(Geom_Surface) Basis(Handle(Geom_Surface) s)
{
    while (!s.IsNull() && s->DynamicType() == lxs::TypeOf<Geom_RectangularTrimmedSurface>())
        s = static_cast<const Geom_RectangularTrimmedSurface *>(s.get())->BasisSurface();
    return s;
}

namespace {

// A b-spline surface's whole definition, hashed: what its nearest points depend on, so that a
// surface reshaped in place (its poles set, knots put in) reads as another. Zero for other
// kinds, whose answers are not kept.
uint64_t Print(const Handle(Geom_Surface) &s)
{
    const auto *b = dynamic_cast<const Geom_BSplineSurface *>(s.get());
    if (!b)
        return 0;
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t x) { h = (h ^ x) * 1099511628211ull; };
    auto real = [&](double x) { mix(std::bit_cast<uint64_t>(x)); };
    mix(uint64_t(b->UDegree()) << 32 | uint64_t(b->VDegree()));
    mix(uint64_t(b->NbUPoles()) << 32 | uint64_t(b->NbVPoles()));
    mix(uint64_t(b->IsUPeriodic()) << 1 | uint64_t(b->IsVPeriodic()));
    const TColgp_Array2OfPnt &poles = b->Poles();
    const TColStd_Array2OfReal *weights = b->Weights();
    for (int i = poles.LowerRow(); i <= poles.UpperRow(); ++i)
        for (int j = poles.LowerCol(); j <= poles.UpperCol(); ++j) {
            const gp_Pnt &p = poles(i, j);
            real(p.X());
            real(p.Y());
            real(p.Z());
            if (weights)
                real((*weights)(i, j));
        }
    for (double x : b->UKnots())
        real(x);
    for (double x : b->VKnots())
        real(x);
    for (int m : b->UMultiplicities())
        mix(uint64_t(m));
    for (int m : b->VMultiplicities())
        mix(uint64_t(m));
    return h == 0 ? 1 : h;
}

// A point asked about, by its coordinates' bits.
struct Asked {
    uint64_t x, y, z;
    bool operator==(const Asked &) const = default;
};
struct AskedHash {
    size_t operator()(const Asked &a) const
    {
        return size_t((a.x * 0x9E3779B97F4A7C15ull) ^ (a.y * 0xC2B2AE3D27D4EB4Full) ^ (a.z * 0x165667B19E3779F9ull));
    }
};
struct Answer {
    bool found;
    gp_Pnt q;
    double u, v;
};

// The general search of the last few surfaces, kept: it samples its surface
// on a grid once, and a change projects onto the same free-form surface over
// and over (the kept handle keeps the surface alive, so no other can take
// its place). Its answers for a b-spline surface are kept too, while the
// surface reads the same: a change asks about the very same points again and
// again (two in three on the holed top), and the search, its grid laid, gives
// a point the same answer each time.
struct Kept {
    Handle(Geom_Surface) surface;
    std::unique_ptr<GeomAPI_ProjectPointOnSurf> projector;
    uint64_t laid = 0; // the surface's print the search was laid for (and its answers given)
    std::unordered_map<Asked, Answer, AskedHash> answers;
};

// Answers kept per surface at most (a bound on the memory, not on the gain).
constexpr size_t kAnswers = 1 << 14;

// The search laid afresh over the surface as it reads now (its evaluation is taken once, when
// laid: a surface whose poles were set in place since must be laid again).
void Lay(Kept &k, const Handle(Geom_Surface) &s, uint64_t print)
{
    double u0, u1, v0, v1;
    s->Bounds(u0, u1, v0, v1);
    k.projector = std::make_unique<GeomAPI_ProjectPointOnSurf>();
    k.projector->Init(s, u0, u1, v0, v1);
    k.surface = s;
    k.laid = print;
    k.answers.clear();
}

// The kept search of the surface, laid for it as it reads now (its print).
Kept &Projector(const Handle(Geom_Surface) &s, uint64_t print)
{
    static Kept kept[8];
    static int next = 0;
    for (Kept &k : kept)
        if (k.surface == s) {
            if (k.laid != print)
                Lay(k, s, print);
            return k;
        }
    Kept &k = kept[next];
    next = (next + 1) % 8;
    Lay(k, s, print);
    return k;
}

bool ProjectAny(const Handle(Geom_Surface) &s, const gp_Pnt &p, gp_Pnt &q, double *u, double *v)
{
    const uint64_t print = Print(s);
    Kept &k = Projector(s, print);
    if (k.answers.size() >= kAnswers)
        k.answers.clear();
    const Asked asked{std::bit_cast<uint64_t>(p.X()), std::bit_cast<uint64_t>(p.Y()), std::bit_cast<uint64_t>(p.Z())};
    Answer a{false, gp_Pnt(), 0, 0};
    if (auto it = print ? k.answers.find(asked) : k.answers.end(); it != k.answers.end()) {
        a = it->second;
    } else {
        GeomAPI_ProjectPointOnSurf &proj = *k.projector;
        proj.Perform(p);
        a.found = proj.IsDone() && proj.NbPoints() > 0;
        if (a.found) {
            a.q = proj.NearestPoint();
            proj.LowerDistanceParameters(a.u, a.v);
        }
        if (print)
            k.answers.emplace(asked, a);
    }
    if (!a.found)
        return false;
    q = a.q;
    if (u)
        *u = a.u;
    if (v)
        *v = a.v;
    return true;
}

} // namespace

// The nearest point of the surface and its parameters; false when none.
bool Project(const Handle(Geom_Surface) &s, const gp_Pnt &p, gp_Pnt &q, double *u, double *v)
{
    // Planes, cylinders and spheres in closed form (the general search sets
    // itself up anew on every call).
    // (by their types alone: none of the three has kinds of its own, and a type is cheaper to ask)
    double uu = 0, vv = 0;
    const Handle(Standard_Type) &type = s.IsNull() ? Handle(Standard_Type)() : s->DynamicType();
    if (type == lxs::TypeOf<Geom_Plane>()) {
        const gp_Pln pl = static_cast<const Geom_Plane &>(*s).Pln();
        ElSLib::Parameters(pl, p, uu, vv);
        q = ElSLib::Value(uu, vv, pl);
    } else if (type == lxs::TypeOf<Geom_CylindricalSurface>()) {
        const gp_Cylinder cy = static_cast<const Geom_CylindricalSurface &>(*s).Cylinder();
        ElSLib::Parameters(cy, p, uu, vv);
        q = ElSLib::Value(uu, vv, cy);
    } else if (type == lxs::TypeOf<Geom_SphericalSurface>()) {
        const gp_Sphere sp = static_cast<const Geom_SphericalSurface &>(*s).Sphere();
        ElSLib::Parameters(sp, p, uu, vv);
        q = ElSLib::Value(uu, vv, sp);
    } else {
        return ProjectAny(s, p, q, u, v);
    }
    if (u)
        *u = uu;
    if (v)
        *v = vv;
    return true;
}

double Distance(const Handle(Geom_Surface) &s, const gp_Pnt &p)
{
    gp_Pnt q;
    return Project(s, p, q) ? p.Distance(q) : 1e100;
}

bool ProjectOnCurve(const Handle(Geom_Curve) &c, const gp_Pnt &p, double &t, double &d)
{
    if (!c.IsNull() && c->DynamicType() == lxs::TypeOf<Geom_Line>()) {
        // An unbounded line: its foot in closed form, computed as the general projection does
        // (the parameter along the direction, the distance to the point there).
        const gp_Lin line = static_cast<const Geom_Line *>(c.get())->Lin();
        const gp_Vec along(line.Direction());
        t = along.Dot(gp_Vec(line.Location(), p));
        d = std::sqrt(p.SquareDistance(line.Location().Translated(t * along)));
        return true;
    }
    GeomAPI_ProjectPointOnCurve proj(p, c);
    if (proj.NbPoints() == 0)
        return false;
    t = proj.LowerDistanceParameter();
    d = proj.LowerDistance();
    return true;
}

bool NearestOnCurve(const Handle(Geom_Curve) &c, const gp_Pnt &p, gp_Pnt &q)
{
    double t = 0, d = 0;
    const bool foot = ProjectOnCurve(c, p, t, d);
    if (Precision::IsInfinite(c->FirstParameter()) || Precision::IsInfinite(c->LastParameter())) {
        if (foot)
            q = c->Value(t);
        return foot;
    }
    const gp_Pnt a = c->Value(c->FirstParameter()), b = c->Value(c->LastParameter());
    q = p.Distance(a) <= p.Distance(b) ? a : b;
    if (foot && d < p.Distance(q))
        q = c->Value(t);
    return true;
}

bool NeverTangent(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b)
{
    // Both ways round (asked of every sharp edge of a moved face: the handles are not copied).
    const Geom_Surface *const ways[2][2] = {{a.get(), b.get()}, {b.get(), a.get()}};
    for (const auto &[p, c] : ways)
        if (p->DynamicType() == lxs::TypeOf<Geom_Plane>() && c->DynamicType() == lxs::TypeOf<Geom_CylindricalSurface>())
            return static_cast<const Geom_Plane *>(p)->Axis().Direction().IsParallel(
                static_cast<const Geom_CylindricalSurface *>(c)->Axis().Direction(), 0.1);
    return false;
}

// The surface normal at the point nearest p (the surface's own sense).
bool NormalAt(const Handle(Geom_Surface) &s, const gp_Pnt &p, gp_Dir &n)
{
    gp_Pnt q;
    double u = 0, v = 0;
    if (!Project(s, p, q, &u, &v))
        return false;
    GeomLProp_SLProps props(s, u, v, 1, 1e-9);
    if (!props.IsNormalDefined())
        return false;
    n = props.Normal();
    return true;
}

// A point of the face's surface in the middle of its parameter box.
gp_Pnt FacePoint(const TopoDS_Face &f)
{
    double u0, u1, v0, v1;
    BRepTools::UVBounds(f, u0, u1, v0, v1);
    return SurfaceOfFace(f)->Value(0.5 * (u0 + u1), 0.5 * (v0 + v1));
}

gp_Pnt EdgeMid(const TopoDS_Edge &e, gp_Vec *tangent)
{
    double f, l;
    Handle(Geom_Curve) c = BRep_Tool::Curve(e, f, l);
    gp_Pnt p;
    gp_Vec t;
    c->D1(0.5 * (f + l), p, t);
    if (tangent)
        *tangent = e.Orientation() == TopAbs_REVERSED ? -t : t;
    return p;
}

namespace {

// How far at most any point of the circle lies from the plane or cylinder, in closed form; a
// negative value when the pair is of other kinds. With rounding left to the caller.
double CircleOffBy(const gp_Circ &circle, const Handle(Geom_Surface) &s)
{
    const gp_XYZ o = circle.Location().XYZ(), x = circle.XAxis().Direction().XYZ(),
                 y = circle.YAxis().Direction().XYZ();
    const double r = circle.Radius();
    if (s->DynamicType() == lxs::TypeOf<Geom_Plane>()) {
        // The height over the plane is the centre's, plus r (cos t x + sin t y).n.
        const gp_Ax3 &a = static_cast<const Geom_Plane &>(*s).Position();
        const gp_XYZ n = a.Direction().XYZ();
        return std::abs((o - a.Location().XYZ()).Dot(n)) + r * std::hypot(x.Dot(n), y.Dot(n));
    }
    if (s->DynamicType() == lxs::TypeOf<Geom_CylindricalSurface>()) {
        // A point's distance from the axis lies within the centre's distance from it of r times
        // the length of its radius' part across the axis, which lies between cos a and 1 for a
        // circle turned by a off the axis.
        const gp_Cylinder cy = static_cast<const Geom_CylindricalSurface &>(*s).Cylinder();
        const gp_XYZ d = cy.Axis().Direction().XYZ();
        const gp_XYZ off = o - cy.Location().XYZ();
        const double centre = (off - off.Dot(d) * d).Modulus();
        const double cosA = circle.Axis().Direction().XYZ().Dot(d);
        return std::abs(r - cy.Radius()) + centre + r * (1 - std::abs(cosA));
    }
    return -1;
}

// How near at least any point of the circle comes to the plane, in closed form (a lower bound: its
// centre's height less the most its turn adds); a negative value for other surfaces. With
// rounding left to the caller.
double CircleNearestTo(const gp_Circ &circle, const Handle(Geom_Surface) &s)
{
    if (s->DynamicType() != lxs::TypeOf<Geom_Plane>())
        return -1;
    const gp_XYZ o = circle.Location().XYZ(), x = circle.XAxis().Direction().XYZ(),
                 y = circle.YAxis().Direction().XYZ();
    const gp_Ax3 &a = static_cast<const Geom_Plane &>(*s).Position();
    const gp_XYZ n = a.Direction().XYZ();
    return std::abs((o - a.Location().XYZ()).Dot(n)) - circle.Radius() * std::hypot(x.Dot(n), y.Dot(n));
}

} // namespace

bool LiesOn(const Handle(Geom_Curve) &c, double first, double last, const Handle(Geom_Surface) &s, double tol)
{
    // A circle well within the tolerance of a plane or cylinder everywhere lies on it, wherever
    // the samples below would fall; one well beyond it from a plane everywhere lies off it,
    // whichever sample is asked first (a rim as it was, asked of its face moved off it).
    if (!c.IsNull() && !s.IsNull() && c->DynamicType() == lxs::TypeOf<Geom_Circle>()) {
        const gp_Circ circle = static_cast<const Geom_Circle &>(*c).Circ();
        const double off = CircleOffBy(circle, s);
        const double rounding = 1e-12 * (1 + circle.Location().XYZ().Modulus() + circle.Radius());
        if (off >= 0 && off + rounding <= 0.5 * tol && circle.Radius() > 10 * tol)
            return true;
        if (CircleNearestTo(circle, s) - rounding > 2 * tol)
            return false;
    }
    for (int i = 0; i <= 4; ++i)
        if (Distance(s, c->Value(first + (last - first) * i / 4.0)) > tol)
            return false;
    return true;
}

bool CrossesNowhere(const Handle(Geom_Curve) &c, const Handle(Geom_Surface) &s)
{
    try {
        GeomAPI_IntCS cross(c, s);
        return cross.IsDone() && cross.NbPoints() == 0 && cross.NbSegments() == 0;
    } catch (const Standard_Failure &) {
        return false;
    }
}

bool ClearOf(const Handle(Geom_Curve) &c, const Handle(Geom_Surface) &s, double gap)
{
    try {
        GeomAPI_ExtremaCurveSurface extrema(c, s);
        return !extrema.IsParallel() && extrema.NbExtrema() > 0 && extrema.LowerDistance() > gap;
    } catch (const Standard_Failure &) {
        return false;
    }
}

// The axis and radius of a surface of revolution with one radius (cylinder,
// sphere, torus tube); false for others.
bool IsRadial(const Handle(Geom_Surface) &s) { return !As<Geom_CylindricalSurface>(s).IsNull() ||
                                                       !As<Geom_SphericalSurface>(s).IsNull() ||
                                                       !As<Geom_ToroidalSurface>(s).IsNull() ||
                                                       !As<Geom_ConicalSurface>(s).IsNull(); }

bool IsFreeForm(Handle(Geom_Surface) s)
{
    // Asked of every face beside a changed one: the usual elementary ones told by their own type.
    const Handle(Standard_Type) &type = s->DynamicType();
    if (type == lxs::TypeOf<Geom_Plane>() || type == lxs::TypeOf<Geom_CylindricalSurface>() ||
        type == lxs::TypeOf<Geom_ConicalSurface>() || type == lxs::TypeOf<Geom_SphericalSurface>() ||
        type == lxs::TypeOf<Geom_ToroidalSurface>())
        return false;
    while (auto t = As<Geom_RectangularTrimmedSurface>(s))
        s = t->BasisSurface();
    return s->IsKind(lxs::TypeOf<Geom_BSplineSurface>()) || s->IsKind(lxs::TypeOf<Geom_BezierSurface>()) ||
           s->IsKind(lxs::TypeOf<Geom_SweptSurface>()) || s->IsKind(lxs::TypeOf<Geom_OffsetSurface>());
}

Handle(Geom_Surface) Extended(const Handle(Geom_Surface) &s, double length)
{
    Handle(Geom_Surface) basis = s;
    while (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(basis))
        basis = t->BasisSurface();
    if (auto o = Handle(Geom_OffsetSurface)::DownCast(basis)) {
        // Grow what it is offset from, then offset that again.
        Handle(Geom_Surface) grown = Extended(o->BasisSurface(), length);
        if (grown == o->BasisSurface())
            return s;
        return new Geom_OffsetSurface(grown, o->Offset());
    }
    if (auto x = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(basis)) {
        // Unbounded along the sweep: only its profile's open ends grow.
        Handle(Geom_Curve) c = x->BasisCurve();
        while (auto t = Handle(Geom_TrimmedCurve)::DownCast(c))
            c = t->BasisCurve();
        Handle(Geom_BoundedCurve) b = Handle(Geom_BoundedCurve)::DownCast(c);
        if (b.IsNull() || c->IsClosed() || c->IsPeriodic())
            return s;
        Handle(Geom_BSplineCurve) bs = GeomConvert::CurveToBSplineCurve(b);
        for (bool after : {true, false}) {
            gp_Pnt end;
            gp_Vec d;
            bs->D1(after ? bs->LastParameter() : bs->FirstParameter(), end, d);
            if (d.Magnitude() <= gp::Resolution())
                return s;
            Handle(Geom_BoundedCurve) grown = bs;
            GeomLib::ExtendCurveToPoint(grown, end.Translated(d.Normalized() * (after ? length : -length)), 1, after);
            bs = Handle(Geom_BSplineCurve)::DownCast(grown);
            if (bs.IsNull())
                return s;
        }
        return new Geom_SurfaceOfLinearExtrusion(bs, x->Direction());
    }
    Handle(Geom_BSplineSurface) bs = Handle(Geom_BSplineSurface)::DownCast(basis);
    if (bs.IsNull())
        if (auto bz = Handle(Geom_BezierSurface)::DownCast(basis))
            bs = GeomConvert::SurfaceToBSplineSurface(bz);
    if (bs.IsNull())
        return s;
    Handle(Geom_BoundedSurface) grown = Handle(Geom_BSplineSurface)::DownCast(bs->Copy());
    bool any = false;
    for (bool inU : {true, false})
        for (bool after : {true, false}) {
            if (inU ? (bs->IsUClosed() || bs->IsUPeriodic()) : (bs->IsVClosed() || bs->IsVPeriodic()))
                continue;
            try {
                GeomLib::ExtendSurfByLength(grown, length, 1, inU, after);
                any = true;
            } catch (const Standard_Failure &) {
                return s;
            }
        }
    if (!any)
        return s;
    // The old domain keeps its points at its parameters (its faces' parameter
    // curves stay good).
    double u0, u1, v0, v1;
    bs->Bounds(u0, u1, v0, v1);
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j) {
            double u = u0 + (u1 - u0) * i / 2, v = v0 + (v1 - v0) * j / 2;
            if (bs->Value(u, v).Distance(grown->Value(u, v)) > Precision::Confusion())
                return s;
        }
    return grown;
}

// The surface with its radial size changed by delta along its own normal
// (planes move, cylinders, spheres and tori change radius, cones shift).
Handle(Geom_Surface) Grown(const Handle(Geom_Surface) &s, double delta, double tol)
{
    if (auto p = Handle(Geom_Plane)::DownCast(s)) {
        gp_Pln pl = p->Pln();
        gp_Vec n(pl.Axis().Direction());
        if (!pl.Position().Direct())
            n = -n; // the normal of a left-handed frame
        return new Geom_Plane(pl.Translated(n * delta));
    }
    if (auto c = Handle(Geom_CylindricalSurface)::DownCast(s)) {
        double r = c->Radius() + (c->Position().Direct() ? delta : -delta);
        Require(r > tol, KWM_ERROR_non_positive);
        return new Geom_CylindricalSurface(c->Position(), r);
    }
    if (auto c = Handle(Geom_SphericalSurface)::DownCast(s)) {
        double r = c->Radius() + (c->Position().Direct() ? delta : -delta);
        Require(r > tol, KWM_ERROR_non_positive);
        return new Geom_SphericalSurface(c->Position(), r);
    }
    if (auto c = Handle(Geom_ToroidalSurface)::DownCast(s)) {
        double r = c->MinorRadius() + (c->Position().Direct() ? delta : -delta);
        Require(r > tol && r < c->MajorRadius(), KWM_ERROR_non_positive);
        return new Geom_ToroidalSurface(c->Position(), c->MajorRadius(), r);
    }
    if (auto c = Handle(Geom_ConicalSurface)::DownCast(s)) {
        double d = c->Position().Direct() ? delta : -delta;
        double r = c->RefRadius() + d / std::cos(c->SemiAngle());
        Require(r > tol, KWM_ERROR_non_positive);
        return new Geom_ConicalSurface(c->Position(), c->SemiAngle(), r);
    }
    Fail(KWM_ERROR_unsupported);
}

// A periodic surface turned about its axis so that its seam runs through the
// point's side: the seam edge then moves as little as the change allows.
Handle(Geom_Surface) Reframed(const Handle(Geom_Surface) &s, const gp_Pnt &seam)
{
    auto turn = [&](const gp_Ax3 &a) {
        gp_Vec r(a.Location(), seam);
        gp_Vec z(a.Direction());
        gp_Vec x = r - z * r.Dot(z);
        gp_Ax3 out = a;
        if (x.Magnitude() > 1e-9)
            out.SetXDirection(gp_Dir(x));
        return out;
    };
    if (auto c = Handle(Geom_CylindricalSurface)::DownCast(s))
        return new Geom_CylindricalSurface(turn(c->Position()), c->Radius());
    if (auto c = Handle(Geom_ConicalSurface)::DownCast(s))
        return new Geom_ConicalSurface(turn(c->Position()), c->SemiAngle(), c->RefRadius());
    if (auto c = Handle(Geom_SphericalSurface)::DownCast(s))
        return new Geom_SphericalSurface(turn(c->Position()), c->Radius());
    if (auto c = Handle(Geom_ToroidalSurface)::DownCast(s))
        return new Geom_ToroidalSurface(turn(c->Position()), c->MajorRadius(), c->MinorRadius());
    return s;
}

// The same plane, cylinder or sphere, in the same sense.
bool SameSurface(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol)
{
    if (auto p = Handle(Geom_Plane)::DownCast(a))
        if (auto q = Handle(Geom_Plane)::DownCast(b)) {
            gp_Vec np(p->Pln().Axis().Direction()), nq(q->Pln().Axis().Direction());
            if (!p->Pln().Position().Direct())
                np = -np;
            if (!q->Pln().Position().Direct())
                nq = -nq;
            return np.Dot(nq) > 1 - 1e-12 && q->Pln().Distance(p->Pln().Location()) < tol;
        }
    if (auto p = Handle(Geom_CylindricalSurface)::DownCast(a))
        if (auto q = Handle(Geom_CylindricalSurface)::DownCast(b))
            return FaceChangeGeometry::Coaxial(p->Axis(), q->Axis(), tol) && std::abs(p->Radius() - q->Radius()) < tol &&
                   p->Position().Direct() == q->Position().Direct();
    if (auto p = Handle(Geom_SphericalSurface)::DownCast(a))
        if (auto q = Handle(Geom_SphericalSurface)::DownCast(b))
            return p->Location().Distance(q->Location()) < tol && std::abs(p->Radius() - q->Radius()) < tol &&
                   p->Position().Direct() == q->Position().Direct();
    return false;
}

// The same surface with its normal the other way.
Handle(Geom_Surface) Opposite(const Handle(Geom_Surface) &s)
{
    if (auto p = Handle(Geom_Plane)::DownCast(s)) {
        gp_Ax3 a = p->Position();
        return new Geom_Plane(gp_Ax3(a.Location(), a.Direct() ? -a.Direction() : a.Direction(), a.XDirection()));
    }
    return s->UReversed();
}

// The curves where two surfaces meet. Pieces the intersector answers one after
// another are joined, and a joined curve that closes becomes periodic, so that
// a ring edge gets one curve round its whole loop.
std::vector<Handle(Geom_Curve)> Intersect(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol)
{
    std::vector<Handle(Geom_Curve)> raw;
    try {
        GeomAPI_IntSS inter(a, b, tol);
        if (inter.IsDone())
            for (int i = 1; i <= inter.NbLines(); ++i)
                raw.push_back(Basis(inter.Line(i)));
    } catch (const Standard_Failure &) {
    }
    std::vector<Handle(Geom_Curve)> out;
    std::vector<Handle(Geom_BSplineCurve)> pieces;
    for (const Handle(Geom_Curve) &c : raw) {
        if (c->IsKind(lxs::TypeOf<Geom_Conic>()) || c->IsKind(lxs::TypeOf<Geom_Line>()))
            out.push_back(c);
        else if (auto bs = Handle(Geom_BSplineCurve)::DownCast(c))
            pieces.push_back(bs);
        else {
            try {
                pieces.push_back(GeomConvert::CurveToBSplineCurve(c));
            } catch (const Standard_Failure &) {
            }
        }
    }
    double join = std::max(10 * tol, 1e-6);
    std::vector<bool> used(pieces.size(), false);
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (used[i])
            continue;
        used[i] = true;
        GeomConvert_CompCurveToBSplineCurve chain(pieces[i]);
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t j = 0; j < pieces.size(); ++j)
                if (!used[j] && chain.Add(pieces[j], join, Standard_True)) {
                    used[j] = true;
                    grew = true;
                }
        }
        Handle(Geom_BSplineCurve) c = chain.BSplineCurve();
        if (!c->IsPeriodic() && c->StartPoint().Distance(c->EndPoint()) < join) {
            try {
                Handle(Geom_BSplineCurve) p = Handle(Geom_BSplineCurve)::DownCast(c->Copy());
                p->SetPeriodic();
                c = p;
            } catch (const Standard_Failure &) {
            }
        }
        out.push_back(c);
    }
    return out;
}

Handle(Geom_Curve) TorusContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol)
{
    auto to = Handle(Geom_ToroidalSurface)::DownCast(a);
    if (to.IsNull())
        return nullptr;
    gp_Ax1 axis = to->Axis();
    gp_Ax2 frame(to->Location(), axis.Direction(), to->Position().XDirection());
    if (auto pl = Handle(Geom_Plane)::DownCast(b)) {
        // The plane normal to the axis at the minor radius: the circle above the tube's centre.
        gp_Pln p = pl->Pln();
        if (!p.Axis().IsParallel(axis, kParallel) || std::abs(p.Distance(to->Location()) - to->MinorRadius()) > tol)
            return nullptr;
        gp_Vec n(p.Axis().Direction());
        double h = gp_Vec(to->Location(), p.Location()).Dot(n);
        frame.SetLocation(to->Location().Translated(n * h));
        return new Geom_Circle(frame, to->MajorRadius());
    }
    if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(b)) {
        // A coaxial cylinder at the major radius plus or minus the minor one.
        if (FaceChangeGeometry::Coaxial(cy->Axis(), axis, tol)) {
            if (std::abs(std::abs(cy->Radius() - to->MajorRadius()) - to->MinorRadius()) > tol)
                return nullptr;
            return new Geom_Circle(frame, cy->Radius());
        }
        // A cylinder of the tube's radius whose axis touches the tube's centre
        // circle (a straight blend running into a corner torus): a meridian.
        gp_Dir d = cy->Axis().Direction();
        if (std::abs(d.Dot(axis.Direction())) > kParallel || std::abs(cy->Radius() - to->MinorRadius()) > tol)
            return nullptr;
        gp_Lin l(cy->Axis());
        gp_Pnt foot = ElCLib::Value(ElCLib::Parameter(l, to->Location()), l);
        gp_Vec out(to->Location(), foot);
        if (std::abs(out.Dot(gp_Vec(axis.Direction()))) > tol || std::abs(out.Magnitude() - to->MajorRadius()) > tol)
            return nullptr;
        return new Geom_Circle(gp_Ax2(foot, d, gp_Dir(out)), to->MinorRadius());
    }
    if (auto co = Handle(Geom_ConicalSurface)::DownCast(b)) {
        // A coaxial cone: in the half-plane through the axis, its meridian touches the tube's
        // circle at the foot of the tube's centre.
        if (!FaceChangeGeometry::Coaxial(co->Axis(), axis, tol))
            return nullptr;
        gp_Vec z(axis.Direction());
        double along = co->Axis().Direction().Dot(axis.Direction()) > 0 ? 1 : -1;
        gp_XY p(co->RefRadius(), gp_Vec(to->Location(), co->Location()).Dot(z));
        gp_XY t(std::sin(co->SemiAngle()), along * std::cos(co->SemiAngle()));
        gp_XY centre(to->MajorRadius(), 0);
        gp_XY foot = p + t * (centre - p).Dot(t);
        if (std::abs((centre - foot).Modulus() - to->MinorRadius()) > tol || foot.X() <= tol)
            return nullptr;
        frame.SetLocation(to->Location().Translated(z * foot.Y()));
        return new Geom_Circle(frame, foot.X());
    }
    return nullptr;
}

// The line where two parallel cylinders touch, outside or inside each other.
Handle(Geom_Curve) CylinderContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol)
{
    auto p = Handle(Geom_CylindricalSurface)::DownCast(a);
    auto q = Handle(Geom_CylindricalSurface)::DownCast(b);
    if (p.IsNull() || q.IsNull() || !p->Axis().IsParallel(q->Axis(), kParallel))
        return nullptr;
    gp_Lin lp(p->Axis());
    gp_Pnt cp = p->Location();
    gp_Pnt cq = ElCLib::Value(ElCLib::Parameter(gp_Lin(q->Axis()), cp), gp_Lin(q->Axis()));
    double d = cp.Distance(cq);
    if (d < tol)
        return nullptr;
    gp_Vec towards = gp_Vec(cp, cq) / d;
    gp_Pnt at;
    if (std::abs(d - (p->Radius() + q->Radius())) < tol)
        at = cp.Translated(towards * p->Radius());
    else if (std::abs(d - std::abs(p->Radius() - q->Radius())) < tol)
        at = p->Radius() > q->Radius() ? cp.Translated(towards * p->Radius()) : cp.Translated(-towards * p->Radius());
    else
        return nullptr;
    return new Geom_Line(at, lp.Direction());
}

Handle(Geom_Curve) SphereContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol)
{
    auto sp = Handle(Geom_SphericalSurface)::DownCast(a);
    if (sp.IsNull())
        return nullptr;
    gp_Pnt centre = sp->Location();
    double R = sp->Radius();
    gp_Ax1 axis;
    double z = 0, rho = 0; // where the contact circle lies: along the axis from its foot, and its radius
    if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(b)) {
        axis = cy->Axis();
        if (gp_Lin(axis).Distance(centre) > tol || std::abs(cy->Radius() - R) > tol)
            return nullptr;
        rho = cy->Radius();
    } else if (auto co = Handle(Geom_ConicalSurface)::DownCast(b)) {
        // In a half-plane through the axis the cone is the line rho = r0 + z tan(a)
        // and the sphere a circle about its centre: they touch at the foot of the centre.
        axis = co->Axis();
        if (gp_Lin(axis).Distance(centre) > tol)
            return nullptr;
        double a = co->SemiAngle(), r0 = co->RefRadius();
        double zc = gp_Vec(co->Location(), centre).Dot(gp_Vec(axis.Direction()));
        if (std::abs(std::abs(zc * std::sin(a) - r0 * std::cos(a)) - R) > tol)
            return nullptr;
        double s = zc * std::cos(a) - r0 * std::sin(a);
        z = s * std::cos(a) - zc;
        rho = r0 + s * std::sin(a);
        if (rho <= tol)
            return nullptr;
    } else {
        return nullptr;
    }
    gp_Pnt foot = ElCLib::Value(ElCLib::Parameter(gp_Lin(axis), centre), gp_Lin(axis));
    gp_Ax2 frame(foot.Translated(gp_Vec(axis.Direction()) * z), axis.Direction());
    return new Geom_Circle(frame, rho);
}

Handle(Geom_Curve) CylinderFreeFormContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b,
                                           double tol)
{
    auto cy = Handle(Geom_CylindricalSurface)::DownCast(a);
    if (cy.IsNull() || !IsFreeForm(b))
        return nullptr;
    // The feet of the axis at three places along it lie on one line along the
    // axis, each the radius away: about the axis's origin, or on either side of
    // it where that lies at or past an end of the wall (a round's origin at the
    // end of its face, or beyond it).
    gp_Lin axis(cy->Axis());
    const double reach = cy->Radius();
    for (int from : {-1, 0, -2, 1, -3, 2, -4, 3, -5}) {
        gp_Pnt feet[3];
        bool on = true;
        for (int k = 0; k < 3 && on; ++k) {
            gp_Pnt at = axis.Location().Translated(gp_Vec(axis.Direction()) * (from + k) * reach);
            on = Project(b, at, feet[k]) && std::abs(at.Distance(feet[k]) - cy->Radius()) <= tol;
        }
        if (!on)
            continue;
        gp_Lin line(feet[1], axis.Direction());
        if (line.Distance(feet[0]) > tol || line.Distance(feet[2]) > tol)
            return nullptr;
        return new Geom_Line(feet[std::clamp(-from, 0, 2)], axis.Direction());
    }
    return nullptr;
}

Handle(Geom_Curve) TangentContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol)
{
    if (Handle(Geom_Curve) c = CylinderContact(a, b, tol))
        return c;
    if (Handle(Geom_Curve) c = CylinderFreeFormContact(a, b, tol))
        return c;
    if (Handle(Geom_Curve) c = CylinderFreeFormContact(b, a, tol))
        return c;
    if (Handle(Geom_Curve) c = SphereContact(a, b, tol))
        return c;
    if (Handle(Geom_Curve) c = SphereContact(b, a, tol))
        return c;
    if (Handle(Geom_Curve) c = TorusContact(a, b, tol))
        return c;
    if (Handle(Geom_Curve) c = TorusContact(b, a, tol))
        return c;
    if (Handle(Geom_Curve) c = TorusTorusContact(a, b, tol))
        return c;
    if (Handle(Geom_Curve) c = BallInTubeContact(a, b, tol))
        return c;
    auto pl = Handle(Geom_Plane)::DownCast(a);
    auto cy = Handle(Geom_CylindricalSurface)::DownCast(b);
    if (pl.IsNull() || cy.IsNull()) {
        pl = Handle(Geom_Plane)::DownCast(b);
        cy = Handle(Geom_CylindricalSurface)::DownCast(a);
    }
    if (pl.IsNull() || cy.IsNull())
        return nullptr;
    gp_Pln p = pl->Pln();
    gp_Ax1 axis = cy->Axis();
    if (std::abs(gp_Vec(axis.Direction()).Dot(gp_Vec(p.Axis().Direction()))) > kAngle)
        return nullptr;
    gp_Vec n(p.Axis().Direction());
    double d = gp_Vec(p.Location(), axis.Location()).Dot(n);
    if (std::abs(std::abs(d) - cy->Radius()) > tol)
        return nullptr;
    return new Geom_Line(axis.Location().Translated(-n * d), axis.Direction());
}

namespace {

// The circles, ellipses and lines where two quadrics or tori meet, when known
// exactly.
bool Meeting(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol,
                   std::vector<Handle(Geom_Curve)> &out)
{
    GeomAdaptor_Surface sa(a), sb(b);
    auto rank = [](GeomAbs_SurfaceType t) {
        switch (t) {
        case GeomAbs_Plane: return 0;
        case GeomAbs_Cylinder: return 1;
        case GeomAbs_Sphere: return 2;
        case GeomAbs_Cone: return 3;
        case GeomAbs_Torus: return 4;
        default: return -1;
        }
    };
    const GeomAdaptor_Surface *p = &sa, *q = &sb;
    if (rank(p->GetType()) > rank(q->GetType()))
        std::swap(p, q);
    int rp = rank(p->GetType()), rq = rank(q->GetType());
    if (rp < 0 || rq < 0)
        return false;
    IntAna_QuadQuadGeo i;
    const double angle = kAngle * 1e3;
    try {
        switch (rp * 5 + rq) {
        case 0: i.Perform(p->Plane(), q->Plane(), angle, tol); break;
        case 1: i.Perform(p->Plane(), q->Cylinder(), angle, tol); break;
        case 2: i.Perform(p->Plane(), q->Sphere()); break;
        case 3: i.Perform(p->Plane(), q->Cone(), angle, tol); break;
        case 4: i.Perform(p->Plane(), q->Torus(), tol); break;
        case 6: i.Perform(p->Cylinder(), q->Cylinder(), tol); break;
        case 7: i.Perform(p->Cylinder(), q->Sphere(), tol); break;
        case 8: i.Perform(p->Cylinder(), q->Cone(), tol); break;
        case 9: i.Perform(p->Cylinder(), q->Torus(), tol); break;
        case 12: i.Perform(p->Sphere(), q->Sphere(), tol); break;
        case 13: i.Perform(p->Sphere(), q->Cone(), tol); break;
        case 14: i.Perform(p->Sphere(), q->Torus(), tol); break;
        case 18: i.Perform(p->Cone(), q->Cone(), tol); break;
        case 19: i.Perform(p->Cone(), q->Torus(), tol); break;
        case 24: i.Perform(p->Torus(), q->Torus(), tol); break;
        default: return false;
        }
    } catch (const Standard_Failure &) {
        return false;
    }
    if (!i.IsDone() || i.NbSolutions() < 1)
        return false;
    for (int k = 1; k <= i.NbSolutions(); ++k) {
        if (i.TypeInter() == IntAna_Circle)
            out.push_back(new Geom_Circle(i.Circle(k)));
        else if (i.TypeInter() == IntAna_Ellipse)
            out.push_back(new Geom_Ellipse(i.Ellipse(k)));
        else if (i.TypeInter() == IntAna_Line)
            out.push_back(new Geom_Line(i.Line(k)));
        else
            return false;
    }
    return true;
}

} // namespace

// Whether the shared straight edges on a line cover all of one face's reach
// along it: the part of that face on the line, and so all the two faces have
// in common there, is then on the shared edges.
bool LineCovered(const gp_Lin &line, const TopoDS_Face &a, const TopoDS_Face &b,
                 const std::vector<TopoDS_Edge> &shared, double tol, const Bnd_Box *boxA, const Bnd_Box *boxB)
{
    auto at = [&](const gp_Pnt &p) { return gp_Vec(line.Location(), p).Dot(gp_Vec(line.Direction())); };
    std::vector<std::pair<double, double>> spans;
    double slack = tol;
    for (const TopoDS_Edge &e : shared) {
        double f, l;
        Handle(Geom_Curve) ec = BRep_Tool::Curve(e, f, l);
        if (ec.IsNull() || BRep_Tool::Degenerated(e) || !Basis(ec)->IsKind(lxs::TypeOf<Geom_Line>()))
            continue;
        gp_Pnt p = ec->Value(f), q = ec->Value(l);
        double reach = BRep_Tool::Tolerance(e) + tol;
        if (line.Distance(p) > reach || line.Distance(q) > reach)
            continue;
        slack = std::max(slack, 2 * reach);
        spans.emplace_back(std::min(at(p), at(q)), std::max(at(p), at(q)));
    }
    if (spans.empty())
        return false;
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<double, double>> joined{spans.front()};
    for (const auto &s : spans)
        if (s.first <= joined.back().second + slack)
            joined.back().second = std::max(joined.back().second, s.second);
        else
            joined.push_back(s);
    for (int side = 0; side < 2; ++side) {
        const Bnd_Box *given = side == 0 ? boxA : boxB;
        Bnd_Box box;
        if (given)
            box = *given;
        else
            BRepBndLib::Add(side == 0 ? a : b, box, false);
        if (box.IsVoid())
            continue;
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        double lo = 1e300, hi = -1e300;
        for (int k = 0; k < 8; ++k) {
            double s = at(gp_Pnt(k & 1 ? x1 : x0, k & 2 ? y1 : y0, k & 4 ? z1 : z0));
            lo = std::min(lo, s);
            hi = std::max(hi, s);
        }
        for (const auto &[s0, s1] : joined)
            if (lo >= s0 - slack && hi <= s1 + slack)
                return true;
    }
    return false;
}

bool MeetOnlyAlongSharedEdges(const TopoDS_Face &a, const TopoDS_Face &b, const std::vector<TopoDS_Edge> &shared,
                              double tol, const Bnd_Box *boxA, const Bnd_Box *boxB)
{
    std::vector<Handle(Geom_Curve)> meeting;
    if (!Meeting(SurfaceOfFace(a), SurfaceOfFace(b), tol, meeting))
        return false;
    for (const Handle(Geom_Curve) &c : meeting) {
        if (Handle(Geom_Line) line = Handle(Geom_Line)::DownCast(c)) {
            if (!LineCovered(line->Lin(), a, b, shared, tol, boxA, boxB))
                return false;
            continue;
        }
        bool covered = false;
        for (const TopoDS_Edge &e : shared) {
            if (covered || BRep_Tool::Degenerated(e) || !TopExp::FirstVertex(e).IsSame(TopExp::LastVertex(e)))
                continue;
            double f, l;
            Handle(Geom_Curve) ec = BRep_Tool::Curve(e, f, l);
            // A closed edge on a whole circle or ellipse runs round all of it.
            if (ec.IsNull() || !Basis(ec)->IsKind(lxs::TypeOf<Geom_Conic>()) || std::abs(l - f - 2 * M_PI) > 1e-9)
                continue;
            double reach = BRep_Tool::Tolerance(e) + tol;
            covered = true;
            for (int k = 0; k < 4 && covered; ++k) {
                double t, d;
                covered = ProjectOnCurve(ec, c->Value(c->FirstParameter() + k * (c->LastParameter() - c->FirstParameter()) / 4), t, d) &&
                          d < reach;
            }
        }
        if (!covered)
            return false;
    }
    return true;
}

bool OnEdges(const std::vector<gp_Pnt> &points, const std::vector<TopoDS_Edge> &edges, double tol)
{
    if (points.empty())
        return false;
    std::vector<BRepAdaptor_Curve> curves;
    std::vector<double> reach;
    for (const TopoDS_Edge &e : edges)
        if (!BRep_Tool::Degenerated(e)) {
            curves.emplace_back(e);
            reach.push_back(BRep_Tool::Tolerance(e) + tol);
        }
    // The distance to the edge itself, between its ends, not to its curve's extension.
    auto near = [&](size_t k, const gp_Pnt &p) {
        const BRepAdaptor_Curve &c = curves[k];
        const double r2 = reach[k] * reach[k];
        if (c.Value(c.FirstParameter()).SquareDistance(p) <= r2 || c.Value(c.LastParameter()).SquareDistance(p) <= r2)
            return true;
        gp_Pnt foot;
        double t = 0;
        const double d = ShapeAnalysis_Curve().Project(c, p, Precision::Confusion(), foot, t, false);
        const double f = c.FirstParameter(), l = c.LastParameter(), slack = 1e-9 * std::max(1.0, l - f);
        if (c.IsPeriodic())
            t = ElCLib::InPeriod(t, f - slack, f - slack + c.Period());
        return d <= reach[k] && t >= f - slack && t <= l + slack;
    };
    for (const gp_Pnt &p : points) {
        bool on = false;
        for (size_t k = 0; k < curves.size() && !on; ++k)
            on = near(k, p);
        if (!on)
            return false;
    }
    return true;
}

namespace {

// The surface of a face whose share is a sum over its loops (planes and
// cylinders, placed without a scale), and its placing; null for others.
Handle(Geom_Surface) LoopwiseSurface(const TopoDS_Face &face, gp_Trsf &tr)
{
    TopLoc_Location loc;
    Handle(Geom_Surface) s = lxs::FaceSurface::Of(face, loc);
    // (asked by type: none of these has kinds of its own)
    while (!s.IsNull() && s->DynamicType() == lxs::TypeOf<Geom_RectangularTrimmedSurface>())
        s = static_cast<const Geom_RectangularTrimmedSurface &>(*s).BasisSurface();
    tr = loc.Transformation();
    if (s.IsNull() || std::abs(tr.ScaleFactor() - 1) > 1e-12 ||
        (s->DynamicType() != lxs::TypeOf<Geom_Plane>() && s->DynamicType() != lxs::TypeOf<Geom_CylindricalSurface>()))
        return nullptr;
    return s;
}

// The loop's part of the share of the face (held forward) on the surface.
double LoopSum(const Handle(Geom_Surface) &s, const gp_Trsf &tr, const TopoDS_Face &f, const TopoDS_Shape &loop)
{
    // P . (dP/du x dP/dv) is g(u) alone: the share over a region is the sum
    // of -v g(u) du round its boundary (Green), in the face's own sense.
    auto g = [&](double u) {
        gp_Pnt p;
        gp_Vec du, dv;
        s->D1(u, 0, p, du, dv);
        p.Transform(tr);
        return gp_Vec(p.XYZ()).Dot(du.Crossed(dv).Transformed(tr));
    };
    // On a plane it is one number (the plane's distance from the origin times its normal's length).
    const bool flat = s->DynamicType() == lxs::TypeOf<Geom_Plane>();
    const double onPlane = flat ? g(0) : 0;
    // On a cylinder g is A + B cos u + C sin u, its three terms read from three points.
    double A = onPlane, B = 0, C = 0;
    if (!flat) {
        const double g0 = g(0), g1 = g(M_PI / 2), g2 = g(M_PI);
        A = (g0 + g2) / 2;
        B = (g0 - g2) / 2;
        C = g1 - A;
    }
    // Gauss-Legendre of 8 points on each quarter of each smooth span.
    static const double node[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
    static const double weight[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
    double sum = 0;
    ForEachEdge(loop, [&](const TopoDS_Edge &e) {
        if (e.Orientation() != TopAbs_FORWARD && e.Orientation() != TopAbs_REVERSED)
            return;
        double a, b;
        Handle(Geom2d_Curve) c = PlaneCurveStore::CurveOnSurface(e, f, a, b);
        if (c.IsNull())
            return;
        // A line along v (a cylinder's seam or side line) adds nothing: du is 0 along it.
        if (c->DynamicType() == lxs::TypeOf<Geom2d_Line>() && static_cast<const Geom2d_Line &>(*c).Direction().X() == 0)
            return;
        if (double exact = 0; ClosedLoopIntegral(c, a, b, A, B, C, exact)) {
            sum += e.Orientation() == TopAbs_REVERSED ? exact : -exact;
            return;
        }
        Geom2dAdaptor_Curve ad(c, a, b);
        const int n = ad.NbIntervals(GeomAbs_C2);
        TColStd_Array1OfReal ends(1, n + 1);
        ad.Intervals(ends, GeomAbs_C2);
        double part = 0;
        for (int k = 1; k <= n; ++k)
            for (int j = 0; j < 4; ++j) {
                const double span = (ends(k + 1) - ends(k)) / 4;
                const double mid = ends(k) + span * (j + 0.5), half = span / 2;
                for (int q = 0; q < 8; ++q) {
                    gp_Pnt2d p;
                    gp_Vec2d d;
                    c->D1(mid + half * (q < 4 ? -node[q] : node[q - 4]), p, d);
                    part -= weight[q % 4] * half * p.Y() * (flat ? onPlane : g(p.X())) * d.X();
                }
            }
        sum += e.Orientation() == TopAbs_REVERSED ? -part : part;
    });
    return sum / 3;
}

} // namespace

bool LoopwiseShare(const TopoDS_Face &face)
{
    gp_Trsf tr;
    return !LoopwiseSurface(face, tr).IsNull();
}

double LoopShare(const TopoDS_Face &face, const TopoDS_Shape &loop)
{
    gp_Trsf tr;
    Handle(Geom_Surface) s = LoopwiseSurface(face, tr);
    return s.IsNull() ? 0 : LoopSum(s, tr, TopoDS::Face(face.Oriented(TopAbs_FORWARD)), loop);
}

double VolumeShare(const TopoDS_Face &face)
{
    gp_Trsf tr;
    Handle(Geom_Surface) s = LoopwiseSurface(face, tr);
    if (s.IsNull()) {
        const gp_Pnt origin(0, 0, 0);
        BRepGProp_Face bf(face);
        if (BRep_Tool::NaturalRestriction(face))
            return BRepGProp_Vinert(bf, origin).Mass();
        BRepGProp_Domain bd(face);
        return BRepGProp_Vinert(bf, bd, origin).Mass();
    }
    const TopoDS_Face f = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    double sum = 0;
    for (TopoDS_Iterator w(f); w.More(); w.Next())
        sum += LoopSum(s, tr, f, w.Value());
    return face.Orientation() == TopAbs_REVERSED ? -sum : sum;
}

double Carried(double base, const TopoDS_Shape &s)
{
    if (s.ShapeType() == TopAbs_EDGE)
        return std::max(base, BRep_Tool::Tolerance(TopoDS::Edge(s)));
    if (s.ShapeType() == TopAbs_VERTEX)
        return std::max(base, BRep_Tool::Tolerance(TopoDS::Vertex(s)));
    return base;
}

} // namespace kwm::facechange
