#include "FaceChangeBody.h"

#include "BlendFinder.h"
#include "BodyOp.h"
#include "Clusters.h"
#include "FaceBoxes.h"
#include "FaceChangeGeometry.h"
#include "Toolkit.h"

#include <lithocore/lx_state_occt.h>

#include <BOPAlgo_CheckerSI.hxx>
#include <BOPDS_DS.hxx>
#include <BOPDS_MapOfPair.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRepTools.hxx>
#include <BRepTools_Modifier.hxx>
#include <ShapeFix_Edge.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <GeomProjLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_Conic.hxx>
#include <Geom_Circle.hxx>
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
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <IntAna_QuadQuadGeo.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <functional>
#include <cmath>
#include <set>

namespace kwm {

namespace {

const double kAngle = 1e-9;
// Axes compared by angle: the angle of nearly equal directions is only good to ~1e-8.
const double kParallel = 1e-7;

Handle(Geom_Surface) SurfaceOfFace(const TopoDS_Face &f) { return FaceChangeModification::OldSurface(f); }

Handle(Geom_Curve) Basis(Handle(Geom_Curve) c)
{
    while (auto t = Handle(Geom_TrimmedCurve)::DownCast(c))
        c = t->BasisCurve();
    return c;
}

// The nearest point of the surface and its parameters; false when none.
bool Project(const Handle(Geom_Surface) &s, const gp_Pnt &p, gp_Pnt &q, double *u = nullptr, double *v = nullptr)
{
    GeomAPI_ProjectPointOnSurf proj(p, s);
    if (!proj.IsDone() || proj.NbPoints() == 0)
        return false;
    q = proj.NearestPoint();
    double uu, vv;
    proj.LowerDistanceParameters(uu, vv);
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
    GeomAPI_ProjectPointOnCurve proj(p, c);
    if (proj.NbPoints() == 0)
        return false;
    t = proj.LowerDistanceParameter();
    d = proj.LowerDistance();
    return true;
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

gp_Pnt EdgeMid(const TopoDS_Edge &e, gp_Vec *tangent = nullptr)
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

bool LiesOn(const Handle(Geom_Curve) &c, double first, double last, const Handle(Geom_Surface) &s, double tol)
{
    for (int i = 0; i <= 4; ++i)
        if (Distance(s, c->Value(first + (last - first) * i / 4.0)) > tol)
            return false;
    return true;
}

// The axis and radius of a surface of revolution with one radius (cylinder,
// sphere, torus tube); false for others.
bool IsRadial(const Handle(Geom_Surface) &s) { return !Handle(Geom_CylindricalSurface)::DownCast(s).IsNull() ||
                                                       !Handle(Geom_SphericalSurface)::DownCast(s).IsNull() ||
                                                       !Handle(Geom_ToroidalSurface)::DownCast(s).IsNull() ||
                                                       !Handle(Geom_ConicalSurface)::DownCast(s).IsNull(); }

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
        if (c->IsKind(STANDARD_TYPE(Geom_Conic)) || c->IsKind(STANDARD_TYPE(Geom_Line)))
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

// The line where a plane touches a cylinder whose axis lies parallel to it at
// the radius; null when they do not touch.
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
        if (!FaceChangeGeometry::Coaxial(cy->Axis(), axis, tol) ||
            std::abs(std::abs(cy->Radius() - to->MajorRadius()) - to->MinorRadius()) > tol)
            return nullptr;
        return new Geom_Circle(frame, cy->Radius());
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

Handle(Geom_Curve) TangentContact(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, double tol)
{
    if (Handle(Geom_Curve) c = CylinderContact(a, b, tol))
        return c;
    if (Handle(Geom_Curve) c = TorusContact(a, b, tol))
        return c;
    if (Handle(Geom_Curve) c = TorusContact(b, a, tol))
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

} // namespace

FaceChangeBody::FaceChangeBody(int body, double tolerance, const KWM_FACE_change_o_s *options)
    : m_body(body), m_tol(tolerance > 0 ? tolerance : 1e-6)
{
    if (options) {
        m_options = *options;
        m_hasOptions = true;
    }
}

void FaceChangeBody::Add(int face, const KWM_FACE_change_s &change) { m_ops.push_back({face, &change, 0}); }

int FaceChangeBody::Tag(const TopoDS_Shape &s) const
{
    int tag = 0;
    lxs::TagOfShape(m_body, s, &tag);
    return tag;
}

std::vector<int> FaceChangeBody::Changed() const
{
    std::vector<int> out;
    for (const FaceOp &op : m_ops)
        out.push_back(op.tag);
    return out;
}

void FaceChangeBody::FailAt(int code, const std::vector<TopoDS_Shape> &at) const
{
    std::vector<int> a;
    for (const TopoDS_Shape &s : at) {
        int t = Tag(s);
        if (t == 0 && s.ShapeType() == TopAbs_EDGE) // a seam: name its face
            for (const TopoDS_Shape &f : m_edgeFaces.FindFromKey(s))
                t = Tag(f);
        if (t && std::find(a.begin(), a.end(), t) == a.end())
            a.push_back(t);
    }
    FailReported(code, a, Changed());
}

std::vector<int> FaceChangeBody::FacesOfEdge(int edge) const
{
    std::vector<int> out;
    for (const TopoDS_Shape &f : m_edgeFaces.FindFromIndex(edge)) {
        int i = m_faces.FindIndex(f);
        if (std::find(out.begin(), out.end(), i) == out.end())
            out.push_back(i);
    }
    return out;
}

void FaceChangeBody::Load()
{
    Require(lxs::BodyShape(m_body, &m_shape) == 0, KWM_ERROR_not_live);
    TopExp::MapShapes(m_shape, TopAbs_FACE, m_faces);
    TopExp::MapShapes(m_shape, TopAbs_EDGE, m_edges);
    TopExp::MapShapes(m_shape, TopAbs_VERTEX, m_vertices);
    TopExp::MapShapesAndAncestors(m_shape, TopAbs_EDGE, TopAbs_FACE, m_edgeFaces);
    TopExp::MapShapesAndAncestors(m_shape, TopAbs_VERTEX, TopAbs_EDGE, m_vertexEdges);
    TopExp::MapShapesAndAncestors(m_shape, TopAbs_VERTEX, TopAbs_FACE, m_vertexFaces);
    m_oriented.assign(m_faces.Extent() + 1, TopoDS_Face());
    for (TopExp_Explorer x(m_shape, TopAbs_FACE); x.More(); x.Next()) {
        int i = m_faces.FindIndex(x.Current());
        if (m_oriented[i].IsNull())
            m_oriented[i] = TopoDS::Face(x.Current());
    }
    m_state.assign(m_faces.Extent() + 1, FaceState());
    for (int i = 1; i <= m_faces.Extent(); ++i) {
        m_state[i].trsf = gp_Trsf();
        m_state[i].surface = SurfaceOfFace(m_oriented[i]);
    }
    for (FaceOp &op : m_ops) {
        TopoDS_Shape f;
        Require(lxs::ShapeOfTag(m_body, op.tag, &f) == 0, KWM_ERROR_not_live);
        op.index = m_faces.FindIndex(f);
        Require(op.index > 0, KWM_ERROR_not_live);
    }
}

Handle(Geom_Surface) FaceChangeBody::Offset(int index, double distance, int reference)
{
    const TopoDS_Face &f = m_oriented[index];
    Handle(Geom_Surface) old = SurfaceOfFace(f);
    double sense = f.Orientation() == TopAbs_REVERSED ? -1 : 1;
    if (reference == 0)
        return Grown(old, sense * distance, m_tol);
    // Offset from a reference face: the magnitude from the data, the side from
    // where the face lies now.
    TopoDS_Shape rs;
    Require(lxs::ShapeOfTag(m_body, reference, &rs) == 0, KWM_ERROR_not_live);
    int ri = m_faces.FindIndex(rs);
    Require(ri > 0 && rs.ShapeType() == TopAbs_FACE, KWM_ERROR_wrong_class);
    Handle(Geom_Surface) ref = m_state[ri].surface;
    gp_Pnt pf = FacePoint(f), foot;
    gp_Dir nr;
    Require(Project(ref, pf, foot) && NormalAt(ref, pf, nr), KWM_ERROR_no_geometry);
    double side = gp_Vec(foot, pf).Dot(gp_Vec(nr));
    double along = std::abs(side) > m_tol ? (side > 0 ? 1 : -1) : (distance >= 0 ? 1 : -1);
    Handle(Geom_Surface) target = Grown(ref, along * std::abs(distance), m_tol);
    // Keep the face's own frame and sense: only parallel or concentric pairs.
    if (auto p = Handle(Geom_Plane)::DownCast(old)) {
        auto t = Handle(Geom_Plane)::DownCast(target);
        Require(!t.IsNull() && p->Pln().Axis().IsParallel(t->Pln().Axis(), kAngle * 1e3), KWM_ERROR_unsupported);
        gp_Vec n(p->Pln().Axis().Direction());
        double move = gp_Vec(pf, t->Pln().Location()).Dot(n);
        return new Geom_Plane(p->Pln().Translated(n * move));
    }
    if (auto c = Handle(Geom_CylindricalSurface)::DownCast(old)) {
        auto t = Handle(Geom_CylindricalSurface)::DownCast(target);
        Require(!t.IsNull() && FaceChangeGeometry::Coaxial(c->Axis(), t->Axis(), m_tol), KWM_ERROR_unsupported);
        return new Geom_CylindricalSurface(c->Position(), t->Radius());
    }
    if (auto c = Handle(Geom_ConicalSurface)::DownCast(old)) {
        // A coaxial cone opening the same way: the target in the face's own frame.
        auto t = Handle(Geom_ConicalSurface)::DownCast(target);
        Require(!t.IsNull() && FaceChangeGeometry::Coaxial(c->Axis(), t->Axis(), m_tol), KWM_ERROR_unsupported);
        gp_Vec zt(t->Position().Direction()), zc(c->Position().Direction());
        gp_Vec openT = zt * std::tan(t->SemiAngle()), openC = zc * std::tan(c->SemiAngle());
        Require((openT - openC).Magnitude() < kParallel * 1e3, KWM_ERROR_unsupported);
        double along = gp_Vec(t->Location(), c->Location()).Dot(zt);
        double r = t->RefRadius() + along * std::tan(t->SemiAngle());
        Require(r > m_tol, KWM_ERROR_non_positive);
        return new Geom_ConicalSurface(c->Position(), c->SemiAngle(), r);
    }
    if (auto c = Handle(Geom_SphericalSurface)::DownCast(old)) {
        auto t = Handle(Geom_SphericalSurface)::DownCast(target);
        Require(!t.IsNull() && c->Location().Distance(t->Location()) < m_tol, KWM_ERROR_unsupported);
        return new Geom_SphericalSurface(c->Position(), t->Radius());
    }
    if (auto c = Handle(Geom_ToroidalSurface)::DownCast(old)) {
        auto t = Handle(Geom_ToroidalSurface)::DownCast(target);
        Require(!t.IsNull() && FaceChangeGeometry::Coaxial(c->Axis(), t->Axis(), m_tol) &&
                    std::abs(c->MajorRadius() - t->MajorRadius()) < m_tol,
                KWM_ERROR_unsupported);
        return new Geom_ToroidalSurface(c->Position(), c->MajorRadius(), t->MinorRadius());
    }
    Fail(KWM_ERROR_unsupported);
}

Handle(Geom_Surface) FaceChangeBody::NewSurface(const FaceOp &op, FaceState &st)
{
    const TopoDS_Face &f = m_oriented[op.index];
    Handle(Geom_Surface) old = SurfaceOfFace(f);
    const KWM_FACE_change_s &c = *op.change;
    switch (c.kind) {
    case KWM_change_none_c:
        return nullptr;
    case KWM_change_transform_c: {
        gp_Trsf t = FaceChangeGeometry::Transform(c.data.transform.transform);
        if (t.Form() == gp_Identity)
            return nullptr;
        st.trsf = t;
        return Handle(Geom_Surface)::DownCast(old->Transformed(t));
    }
    case KWM_change_offset_c: {
        const auto *o = static_cast<const KWM_FACE_change_offset_o_s *>(c.options);
        int reference = o ? o->reference_face : 0;
        double d = c.data.offset.distance;
        if (reference == 0 && std::abs(d) <= 0)
            return nullptr;
        st.trsf.reset();
        return Offset(op.index, d, reference);
    }
    case KWM_change_replace_c:
    case KWM_change_patch_c: {
        Handle(Geom_Surface) s;
        bool sense = true;
        if (c.kind == KWM_change_replace_c) {
            s = FaceChangeGeometry::Surface(c.data.replace.surface);
            sense = c.data.replace.sense != 0;
        } else {
            const auto *o = static_cast<const KWM_FACE_change_patch_o_s *>(c.options);
            Require(!o || o->token != KWM_patch_match_c, KWM_ERROR_unsupported);
            int sheet = c.data.patch.sheet_face;
            Require(Toolkit::ClassOf(sheet) == LX_CLASS_face, KWM_ERROR_wrong_class);
            int surf = 0;
            LX_LOGICAL_t orient = 1;
            Require(LX_FACE_ask_oriented_surf(sheet, &surf, &orient) == 0, KWM_ERROR_not_live);
            s = FaceChangeGeometry::Surface(surf);
            sense = orient != 0;
        }
        st.trsf.reset();
        // The face keeps its orientation: the new surface must then run the way
        // the face's normal should.
        bool forward = f.Orientation() != TopAbs_REVERSED;
        if (sense != forward)
            s = Opposite(s);
        gp_Pnt p = FacePoint(f);
        gp_Dir nOld, nNew;
        Require(NormalAt(old, p, nOld) && NormalAt(s, p, nNew), KWM_ERROR_no_geometry);
        if (gp_Vec(nOld).Dot(gp_Vec(nNew)) < 0)
            FailAt(KWM_ERROR_topology, {f});
        // A replacement with a seam keeps it where the old one was.
        for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next())
            if (BRep_Tool::IsClosed(TopoDS::Edge(x.Current()), f) && IsRadial(s)) {
                s = Reframed(s, EdgeMid(TopoDS::Edge(x.Current())));
                break;
            }
        return s;
    }
    case KWM_change_blend_c:
        st.trsf.reset();
        return Blend(op, st);
    case KWM_change_taper_c:
        st.trsf.reset();
        return Taper(op);
    case KWM_change_bend_c:
    case KWM_change_deform_c:
    default:
        FailAt(KWM_ERROR_unsupported, {f});
    }
}

std::vector<int> FaceChangeBody::Unders(const FaceOp &op)
{
    auto cached = m_unders.find(op.tag);
    if (cached != m_unders.end())
        return cached->second;
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    bool chamfer = o && o->cross_section == KWM_xsection_chamfer_c;
    std::vector<int> out;
    if (o && o->n_unders >= 2 && o->unders)
        out = {o->unders[0], o->unders[1]};
    if (out.empty()) {
        auto data = Toolkit::Data(m_body);
        const auto &labels = chamfer ? data->chamfers : data->blends;
        auto it = labels.find(op.tag);
        if (it != labels.end() && it->second.sets.size() >= 2 && !it->second.sets[0].empty() &&
            !it->second.sets[1].empty())
            out = {it->second.sets[0][0], it->second.sets[1][0]};
    }
    if (out.empty() && !chamfer) {
        BlendFinder finder(m_body, FinderOptions{});
        const Label *l = finder.BlendOf(op.tag);
        if (l && l->sets.size() >= 2 && !l->sets[0].empty() && !l->sets[1].empty())
            out = {l->sets[0][0], l->sets[1][0]};
    }
    if (out.empty() && chamfer)
        out = ChamferSupports(op.index);
    if (out.size() != 2)
        FailAt(KWM_ERROR_inconsistent, {m_oriented[op.index]});
    m_unders[op.tag] = out;
    return out;
}

std::vector<int> FaceChangeBody::ChamferSupports(int index) const
{
    // The planes across two sharp straight edges of the face, parallel to each
    // other and to the line where the two planes meet, both of one convexity;
    // they must be the only such pair.
    const TopoDS_Face &f = m_oriented[index];
    struct Side {
        gp_Dir along;
        int face;
        bool convex;
    };
    std::vector<Side> sides;
    for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Edge &e = TopoDS::Edge(x.Current());
        double t0, t1;
        auto line = Handle(Geom_Line)::DownCast(Basis(BRep_Tool::Curve(e, t0, t1)));
        if (line.IsNull())
            continue;
        for (const TopoDS_Shape &g : m_edgeFaces.FindFromKey(e)) {
            int gi = m_faces.FindIndex(g);
            if (gi == index || Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_oriented[gi])).IsNull() ||
                BRep_Tool::Continuity(e, f, TopoDS::Face(g)) != GeomAbs_C0)
                continue;
            // Convex when the support's outward normal points away from the face.
            gp_Dir nf, ng;
            gp_Pnt mid = EdgeMid(e);
            if (!NormalAt(SurfaceOfFace(m_oriented[index]), mid, nf) || !NormalAt(SurfaceOfFace(m_oriented[gi]), mid, ng))
                continue;
            if (m_oriented[index].Orientation() == TopAbs_REVERSED)
                nf.Reverse();
            if (m_oriented[gi].Orientation() == TopAbs_REVERSED)
                ng.Reverse();
            gp_Vec inward = gp_Vec(mid, FacePoint(m_oriented[index]));
            sides.push_back({line->Lin().Direction(), gi, gp_Vec(ng).Dot(inward) < 0});
        }
    }
    std::vector<std::pair<int, int>> pairs;
    for (size_t i = 0; i < sides.size(); ++i)
        for (size_t j = i + 1; j < sides.size(); ++j) {
            const Side &a = sides[i], &b = sides[j];
            if (a.face == b.face || a.convex != b.convex || !a.along.IsParallel(b.along, kParallel))
                continue;
            auto pa = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_oriented[a.face]));
            auto pb = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_oriented[b.face]));
            gp_Vec meet = gp_Vec(pa->Pln().Axis().Direction()).Crossed(gp_Vec(pb->Pln().Axis().Direction()));
            if (meet.Magnitude() < kParallel || !gp_Dir(meet).IsParallel(a.along, kParallel))
                continue;
            std::pair<int, int> p{std::min(a.face, b.face), std::max(a.face, b.face)};
            if (std::find(pairs.begin(), pairs.end(), p) == pairs.end())
                pairs.push_back(p);
        }
    if (pairs.size() != 1)
        return {};
    return {Tag(m_faces(pairs[0].first)), Tag(m_faces(pairs[0].second))};
}

int FaceChangeBody::IndexOf(int tag) const
{
    TopoDS_Shape s;
    Require(lxs::ShapeOfTag(m_body, tag, &s) == 0, KWM_ERROR_not_live);
    int i = m_faces.FindIndex(s);
    Require(i > 0, KWM_ERROR_other_body);
    return i;
}

Handle(Geom_Surface) FaceChangeBody::Blend(const FaceOp &op, FaceState &st)
{
    const TopoDS_Face &f = m_oriented[op.index];
    Handle(Geom_Surface) old = SurfaceOfFace(f);
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    std::vector<int> unders = Unders(op);
    int u[2] = {IndexOf(unders[0]), IndexOf(unders[1])};
    if (auto cone = Handle(Geom_ConicalSurface)::DownCast(old))
        if (o && o->cross_section == KWM_xsection_chamfer_c)
            return ConicalChamfer(op, st, cone, u);
    if (auto torus = Handle(Geom_ToroidalSurface)::DownCast(old))
        return TorusBlend(op, st, torus, u);
    auto c0 = Handle(Geom_CylindricalSurface)::DownCast(m_state[u[0]].surface);
    auto c1 = Handle(Geom_CylindricalSurface)::DownCast(m_state[u[1]].surface);
    if (!c0.IsNull() && !c1.IsNull())
        return CylinderBlend(op, st, u);
    auto p0 = Handle(Geom_Plane)::DownCast(m_state[u[0]].surface);
    auto p1 = Handle(Geom_Plane)::DownCast(m_state[u[1]].surface);
    auto o0 = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_oriented[u[0]]));
    auto o1 = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_oriented[u[1]]));
    if (p0.IsNull() || p1.IsNull() || o0.IsNull() || o1.IsNull())
        FailAt(KWM_ERROR_unsupported, {f});
    gp_Pln n[2] = {p0->Pln(), p1->Pln()};
    gp_Pln w[2] = {o0->Pln(), o1->Pln()};
    if (o && o->cross_section == KWM_xsection_chamfer_c)
        return Chamfer(op, st, n, w);
    auto cyl = Handle(Geom_CylindricalSurface)::DownCast(old);
    if (cyl.IsNull())
        FailAt(KWM_ERROR_unsupported, {f});
    double r = o && o->radius > m_tol ? o->radius : cyl->Radius();
    Require(r > m_tol, KWM_ERROR_non_positive);
    // The ball stays on the side of each under where it is now.
    gp_Pln shifted[2];
    for (int k = 0; k < 2; ++k) {
        gp_Vec nOld(w[k].Axis().Direction());
        double side = gp_Vec(w[k].Location(), cyl->Location()).Dot(nOld) >= 0 ? 1 : -1;
        gp_Vec nNew(n[k].Axis().Direction());
        shifted[k] = n[k].Translated(nNew * side * r);
    }
    IntAna_QuadQuadGeo inter(shifted[0], shifted[1], kAngle * 1e3, m_tol);
    if (!inter.IsDone() || inter.TypeInter() != IntAna_Line || inter.NbSolutions() < 1)
        FailAt(KWM_ERROR_no_geometry, {f});
    gp_Lin axis = inter.Line(1);
    gp_Ax3 frame = cyl->Position();
    gp_Dir dir = axis.Direction();
    if (gp_Vec(dir).Dot(gp_Vec(frame.Direction())) < 0)
        dir.Reverse();
    gp_Pnt loc = ElCLib::Value(ElCLib::Parameter(axis, frame.Location()), axis);
    frame.SetLocation(loc);
    frame.SetDirection(dir);
    st.blendParams = {r, r};
    return new Geom_CylindricalSurface(frame, r);
}

Handle(Geom_Surface) FaceChangeBody::CylinderBlend(const FaceOp &op, FaceState &st, const int *u)
{
    const TopoDS_Face &f = m_oriented[op.index];
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    auto old = Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(f));
    if (old.IsNull())
        FailAt(KWM_ERROR_unsupported, {f});
    double r = o && o->radius > m_tol ? o->radius : old->Radius();
    Require(r > m_tol, KWM_ERROR_non_positive);
    // In the section through the old axis: the point at R_k +- r from both
    // under axes, the ball keeping its side of each, nearest the old axis.
    gp_Ax1 axis = old->Axis();
    gp_Pnt centre[2];
    double dist[2];
    for (int k = 0; k < 2; ++k) {
        auto now = Handle(Geom_CylindricalSurface)::DownCast(m_state[u[k]].surface);
        auto was = Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(m_oriented[u[k]]));
        if (was.IsNull() || !now->Axis().IsParallel(axis, kParallel))
            FailAt(KWM_ERROR_unsupported, {f});
        double side = gp_Lin(was->Axis()).Distance(axis.Location()) >= was->Radius() ? 1 : -1;
        dist[k] = now->Radius() + side * r;
        Require(dist[k] > m_tol, KWM_ERROR_non_positive);
        gp_Lin l(now->Axis());
        centre[k] = ElCLib::Value(ElCLib::Parameter(l, axis.Location()), l);
    }
    gp_Vec between(centre[0], centre[1]);
    double d = between.Magnitude();
    if (d < m_tol || d > dist[0] + dist[1] || d < std::abs(dist[0] - dist[1]))
        FailAt(KWM_ERROR_no_geometry, {f});
    double along = (dist[0] * dist[0] - dist[1] * dist[1] + d * d) / (2 * d);
    double across = std::sqrt(std::max(0.0, dist[0] * dist[0] - along * along));
    gp_Vec e = between / d;
    gp_Vec n = gp_Vec(axis.Direction()).Crossed(e);
    gp_Pnt foot = centre[0].Translated(e * along);
    gp_Pnt a = foot.Translated(n * across), b = foot.Translated(-n * across);
    gp_Ax3 frame = old->Position();
    frame.SetLocation(a.Distance(axis.Location()) <= b.Distance(axis.Location()) ? a : b);
    st.blendParams = {r, r};
    return new Geom_CylindricalSurface(frame, r);
}

Handle(Geom_Surface) FaceChangeBody::ConicalChamfer(const FaceOp &op, FaceState &st,
                                                    const Handle(Geom_ConicalSurface) &old, const int *u)
{
    // In the half-plane through the axis, a plane normal to the axis and a
    // coaxial cylinder are two lines, and the chamfer is the planar case.
    const TopoDS_Face &f = m_oriented[op.index];
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    int type = o ? o->parameter_type : KWM_param_edge_offset_c;
    if (type != KWM_param_face_offset_c && type != KWM_param_edge_offset_c)
        FailAt(KWM_ERROR_unsupported, {f});
    int k = Handle(Geom_Plane)::DownCast(m_state[u[0]].surface).IsNull() ? 1 : 0;
    auto plane = Handle(Geom_Plane)::DownCast(m_state[u[k]].surface);
    auto cyl = Handle(Geom_CylindricalSurface)::DownCast(m_state[u[1 - k]].surface);
    auto wasPlane = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_oriented[u[k]]));
    auto wasCyl = Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(m_oriented[u[1 - k]]));
    if (plane.IsNull() || cyl.IsNull() || wasPlane.IsNull() || wasCyl.IsNull() ||
        !FaceChangeGeometry::Coaxial(cyl->Axis(), old->Axis(), m_tol) ||
        !FaceChangeGeometry::Coaxial(wasCyl->Axis(), old->Axis(), m_tol) ||
        !plane->Pln().Axis().IsParallel(old->Axis(), kParallel))
        FailAt(KWM_ERROR_unsupported, {f});
    gp_Ax1 axis = old->Axis();
    gp_Vec z(axis.Direction());
    auto height = [&](const gp_Pln &p) { return gp_Vec(axis.Location(), p.Location()).Dot(z); };
    // The cone's circles on its unders now: on the plane at radius rho, on the
    // cylinder at height zc (along the cone's axis).
    double hWas = height(wasPlane->Pln()), RWas = wasCyl->Radius();
    double rho = std::abs(old->RefRadius() + (hWas - 0) * std::tan(old->SemiAngle()));
    double zc = (RWas - old->RefRadius()) / std::tan(old->SemiAngle());
    double dRho = rho - RWas, dZ = zc - hWas; // from the corner, along each under
    if (std::abs(dRho) < m_tol || std::abs(dZ) < m_tol)
        FailAt(KWM_ERROR_unsupported, {f});
    // Under k's parameter is along the plane (radial), the other's along the axis;
    // face offsets name the under that is offset, so they swap.
    double p[2];
    p[k] = std::abs(type == KWM_param_edge_offset_c ? dRho : dZ);
    p[1 - k] = std::abs(type == KWM_param_edge_offset_c ? dZ : dRho);
    if (o && o->n_parameters >= 2 && o->parameters) {
        p[0] = o->parameters[0];
        p[1] = o->parameters[1];
    }
    Require(p[0] > m_tol && p[1] > m_tol, KWM_ERROR_non_positive);
    double alongPlane = type == KWM_param_edge_offset_c ? p[k] : p[1 - k];
    double alongAxis = type == KWM_param_edge_offset_c ? p[1 - k] : p[k];
    double h = height(plane->Pln()), R = cyl->Radius();
    double rho1 = R + (dRho > 0 ? alongPlane : -alongPlane);
    double z2 = h + (dZ > 0 ? alongAxis : -alongAxis);
    Require(rho1 > m_tol, KWM_ERROR_non_positive);
    // The cone through (rho1, h) and (R, z2), its radius growing along its axis.
    double slope = (rho1 - R) / (h - z2);
    gp_Dir dir = axis.Direction();
    if (slope < 0) {
        dir.Reverse();
        slope = -slope;
    }
    gp_Ax3 frame(axis.Location().Translated(z * h), dir, old->Position().XDirection());
    if (!old->Position().Direct())
        frame.YReverse();
    st.blendParams = {p[0], p[1]};
    return new Geom_ConicalSurface(frame, std::atan(slope), rho1);
}

Handle(Geom_Surface) FaceChangeBody::TorusBlend(const FaceOp &op, FaceState &st,
                                                const Handle(Geom_ToroidalSurface) &old, const int *u)
{
    const TopoDS_Face &f = m_oriented[op.index];
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    // A plane and a cylinder standing on it, the old tube's centre circle on one
    // side of each.
    int k = Handle(Geom_Plane)::DownCast(m_state[u[0]].surface).IsNull() ? 1 : 0;
    auto plane = Handle(Geom_Plane)::DownCast(m_state[u[k]].surface);
    auto cyl = Handle(Geom_CylindricalSurface)::DownCast(m_state[u[1 - k]].surface);
    auto oldPlane = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_oriented[u[k]]));
    auto oldCyl = Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(m_oriented[u[1 - k]]));
    if (plane.IsNull() || cyl.IsNull() || oldPlane.IsNull() || oldCyl.IsNull() ||
        !cyl->Axis().IsParallel(plane->Pln().Axis(), kParallel))
        FailAt(KWM_ERROR_unsupported, {f});
    double r = o && o->radius > m_tol ? o->radius : old->MinorRadius();
    Require(r > m_tol, KWM_ERROR_non_positive);
    gp_Pnt tube = old->Location().Translated(gp_Vec(old->Position().XDirection()) * old->MajorRadius());
    gp_Vec n(oldPlane->Pln().Axis().Direction());
    double planeSide = gp_Vec(oldPlane->Pln().Location(), tube).Dot(n) >= 0 ? 1 : -1;
    double cylSide = gp_Lin(oldCyl->Axis()).Distance(tube) >= oldCyl->Radius() ? 1 : -1;
    double major = cyl->Radius() + cylSide * r;
    Require(major > r + m_tol, KWM_ERROR_non_positive);
    gp_Pln shifted = plane->Pln().Translated(gp_Vec(plane->Pln().Axis().Direction()) * planeSide * r);
    gp_Lin axis(cyl->Axis());
    // The centre: the axis met by the shifted plane.
    gp_Vec d(axis.Direction());
    double t = gp_Vec(axis.Location(), shifted.Location()).Dot(gp_Vec(shifted.Axis().Direction())) /
               d.Dot(gp_Vec(shifted.Axis().Direction()));
    gp_Pnt c = axis.Location().Translated(d * t);
    gp_Ax3 frame = old->Position();
    gp_Dir dir = axis.Direction();
    if (gp_Vec(dir).Dot(gp_Vec(frame.Direction())) < 0)
        dir.Reverse();
    frame.SetLocation(c);
    frame.SetDirection(dir);
    st.blendParams = {r, r};
    return new Geom_ToroidalSurface(frame, major, r);
}

Handle(Geom_Surface) FaceChangeBody::Chamfer(const FaceOp &op, FaceState &st, const gp_Pln *now, const gp_Pln *was)
{
    const TopoDS_Face &f = m_oriented[op.index];
    auto old = Handle(Geom_Plane)::DownCast(SurfaceOfFace(f));
    if (old.IsNull())
        FailAt(KWM_ERROR_unsupported, {f});
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    int type = o ? o->parameter_type : KWM_param_edge_offset_c;
    // The chamfer's lines on its unders now: where its edges to them lie.
    gp_Lin onUnder[2];
    for (int k = 0; k < 2; ++k) {
        IntAna_QuadQuadGeo i(old->Pln(), was[k], kAngle * 1e3, m_tol);
        if (!i.IsDone() || i.TypeInter() != IntAna_Line)
            FailAt(KWM_ERROR_unsupported, {f});
        onUnder[k] = i.Line(1);
    }
    IntAna_QuadQuadGeo corner(was[0], was[1], kAngle * 1e3, m_tol);
    if (!corner.IsDone() || corner.TypeInter() != IntAna_Line)
        FailAt(KWM_ERROR_unsupported, {f});
    gp_Lin c = corner.Line(1);
    // Measures of the current chamfer, by type: face offsets are the distances
    // of the chamfer's line on the other under from each under; edge offsets
    // the distances from the corner along each under.
    double measured[2];
    for (int k = 0; k < 2; ++k)
        measured[k] = type == KWM_param_face_offset_c ? was[k].Distance(onUnder[1 - k].Location())
                                                     : c.Distance(onUnder[k].Location());
    double p[2] = {measured[0], measured[1]};
    if (type != KWM_param_face_offset_c && type != KWM_param_edge_offset_c)
        FailAt(KWM_ERROR_unsupported, {f});
    if (o && o->n_parameters >= 2 && o->parameters) {
        p[0] = o->parameters[0];
        p[1] = o->parameters[1];
    }
    Require(p[0] > m_tol && p[1] > m_tol, KWM_ERROR_non_positive);
    IntAna_QuadQuadGeo nc(now[0], now[1], kAngle * 1e3, m_tol);
    if (!nc.IsDone() || nc.TypeInter() != IntAna_Line)
        FailAt(KWM_ERROR_no_geometry, {f});
    gp_Lin cn = nc.Line(1);
    gp_Pnt at[2];
    for (int k = 0; k < 2; ++k) {
        if (type == KWM_param_edge_offset_c) {
            // Along under k, away from the corner, the way the chamfer lies now.
            gp_Vec away(c.Location(), onUnder[k].Location());
            gp_Vec along(c.Direction());
            away -= along * away.Dot(along);
            gp_Vec nk(now[k].Axis().Direction());
            away -= nk * away.Dot(nk);
            Require(away.Magnitude() > m_tol, KWM_ERROR_no_geometry);
            at[k] = cn.Location().Translated(away.Normalized() * p[k]);
        } else {
            // Under 1 - k offset by p[1-k] towards the material, cut with under k.
            int j = 1 - k;
            gp_Vec nj(was[j].Axis().Direction());
            double side = gp_Vec(was[j].Location(), onUnder[k].Location()).Dot(nj) >= 0 ? 1 : -1;
            gp_Pln off = now[j].Translated(gp_Vec(now[j].Axis().Direction()) * side * p[j]);
            IntAna_QuadQuadGeo ik(now[k], off, kAngle * 1e3, m_tol);
            if (!ik.IsDone() || ik.TypeInter() != IntAna_Line)
                FailAt(KWM_ERROR_no_geometry, {f});
            at[k] = ElCLib::Value(ElCLib::Parameter(ik.Line(1), cn.Location()), ik.Line(1));
        }
    }
    gp_Vec span(at[0], at[1]);
    gp_Vec normal = gp_Vec(cn.Direction()).Crossed(span);
    Require(normal.Magnitude() > m_tol, KWM_ERROR_no_geometry);
    gp_Ax3 frame = old->Position();
    gp_Vec oldN(frame.Direction());
    if (normal.Dot(oldN) < 0)
        normal.Reverse();
    frame.SetLocation(at[0]);
    frame.SetDirection(gp_Dir(normal));
    st.blendParams = {p[0], p[1]};
    return new Geom_Plane(frame);
}

Handle(Geom_Surface) FaceChangeBody::Taper(const FaceOp &op)
{
    const TopoDS_Face &f = m_oriented[op.index];
    Handle(Geom_Surface) old = SurfaceOfFace(f);
    const KWM_FACE_change_data_taper_s &t = op.change->data.taper;
    double a = t.angle;
    if (std::abs(a) <= 0)
        return nullptr;
    gp_Vec D(t.direction[0], t.direction[1], t.direction[2]);
    Require(D.Magnitude() > 1e-12 && std::abs(a) < M_PI / 2, KWM_ERROR_inconsistent);
    D.Normalize();
    // The hinge: the reference edges (collinear lines, or one circle).
    std::vector<TopoDS_Edge> hinge;
    for (int i = 0; i < t.n_references && t.references; ++i) {
        TopoDS_Shape s;
        Require(lxs::ShapeOfTag(m_body, t.references[i], &s) == 0, KWM_ERROR_not_live);
        if (s.ShapeType() != TopAbs_EDGE)
            FailAt(KWM_ERROR_unsupported, {f});
        hinge.push_back(TopoDS::Edge(s));
    }
    if (hinge.empty())
        FailAt(KWM_ERROR_unsupported, {f});
    double first, last;
    Handle(Geom_Curve) hc = Basis(BRep_Tool::Curve(hinge[0], first, last));
    double sense = f.Orientation() == TopAbs_REVERSED ? -1 : 1;
    if (auto pl = Handle(Geom_Plane)::DownCast(old)) {
        auto line = Handle(Geom_Line)::DownCast(hc);
        if (line.IsNull())
            FailAt(KWM_ERROR_unsupported, {f});
        gp_Lin L = line->Lin();
        for (const TopoDS_Edge &e : hinge) {
            auto l = Handle(Geom_Line)::DownCast(Basis(BRep_Tool::Curve(e, first, last)));
            if (l.IsNull() || !l->Lin().Direction().IsParallel(L.Direction(), kParallel) ||
                L.Distance(l->Lin().Location()) > m_tol)
                FailAt(KWM_ERROR_unsupported, {f});
        }
        gp_Vec e(L.Direction());
        gp_Vec u = gp_Vec(pl->Pln().Axis().Direction()) * sense * (pl->Pln().Position().Direct() ? 1 : -1);
        if (std::abs(u.Dot(e)) > 1e-9)
            FailAt(KWM_ERROR_unsupported, {f});
        gp_Vec w = e.Crossed(u);
        // n' = cos s u + sin s w with n'.D = sin a: the root nearest the old normal.
        double A = u.Dot(D), B = w.Dot(D), R = std::hypot(A, B);
        if (R < std::abs(std::sin(a)))
            FailAt(KWM_ERROR_no_geometry, {f});
        double phi = std::atan2(B, A), delta = std::acos(std::sin(a) / R);
        double s1 = phi + delta, s2 = phi - delta;
        auto wrap = [](double x) { return std::remainder(x, 2 * M_PI); };
        double s = std::abs(wrap(s1)) < std::abs(wrap(s2)) ? s1 : s2;
        gp_Vec n = u * std::cos(s) + w * std::sin(s);
        // The plane keeps the old surface's sense.
        gp_Vec surfaceN = n * sense;
        if (pl->Pln().Position().Direct())
            return new Geom_Plane(gp_Ax3(L.Location(), gp_Dir(surfaceN), gp_Dir(e)));
        // A left-handed frame: its normal runs against its axis.
        gp_Ax3 frame(L.Location(), gp_Dir(-surfaceN), gp_Dir(e));
        frame.YReverse();
        return new Geom_Plane(frame);
    }
    if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(old)) {
        auto circle = Handle(Geom_Circle)::DownCast(hc);
        if (circle.IsNull() || hinge.size() != 1 || !cy->Axis().IsParallel(gp_Ax1(gp::Origin(), gp_Dir(D)), kParallel) ||
            circle->Location().Distance(ElCLib::Value(ElCLib::Parameter(cy->Axis(), circle->Location()), gp_Lin(cy->Axis()))) > m_tol)
            FailAt(KWM_ERROR_unsupported, {f});
        // The outward normal tilts towards +D by a: a face whose normal runs out
        // from the axis narrows along D, a hole widens.
        bool outward = sense * (cy->Position().Direct() ? 1 : -1) > 0;
        double grow = outward ? -1 : 1; // radius change along +D for a positive angle
        gp_Dir axis(D);
        double half = a * grow;
        if (half < 0) {
            axis.Reverse();
            half = -half;
        }
        gp_Ax3 frame(circle->Location(), axis, cy->Position().XDirection());
        if (!cy->Position().Direct())
            frame.YReverse();
        return new Geom_ConicalSurface(frame, half, circle->Radius());
    }
    FailAt(KWM_ERROR_unsupported, {f});
}

void FaceChangeBody::NewSurfaces()
{
    // Faces whose reference face changes too come after it.
    std::vector<const FaceOp *> order;
    std::set<int> placed;
    std::map<int, const FaceOp *> byTag;
    for (const FaceOp &op : m_ops)
        byTag[op.tag] = &op;
    std::set<int> visiting;
    std::function<void(const FaceOp &)> visit = [&](const FaceOp &op) {
        if (placed.count(op.tag))
            return;
        Require(!visiting.count(op.tag), KWM_ERROR_no_geometry);
        visiting.insert(op.tag);
        std::vector<int> needs;
        if (op.change->kind == KWM_change_offset_c && op.change->options)
            needs.push_back(static_cast<const KWM_FACE_change_offset_o_s *>(op.change->options)->reference_face);
        if (op.change->kind == KWM_change_blend_c)
            needs = Unders(op);
        for (int ref : needs) {
            auto it = byTag.find(ref);
            if (it != byTag.end())
                visit(*it->second);
        }
        visiting.erase(op.tag);
        placed.insert(op.tag);
        order.push_back(&op);
    };
    for (const FaceOp &op : m_ops)
        visit(op);
    for (const FaceOp *op : order) {
        FaceState &st = m_state[op->index];
        Handle(Geom_Surface) s = NewSurface(*op, st);
        if (!s.IsNull() && !st.trsf && SameSurface(s, st.surface, m_tol))
            s.Nullify(); // already where it should be: the edges keep their geometry
        if (s.IsNull()) {
            st.trsf = gp_Trsf();
            continue;
        }
        st.changed = true;
        st.surface = s;
        m_mod->surfaces.Bind(m_faces(op->index), s);
        if (st.trsf)
            m_mod->faceTransforms.Bind(m_faces(op->index), *st.trsf);
    }
}

gp_Pnt FaceChangeBody::Predict(const std::vector<int> &faces, const gp_Pnt &p) const
{
    gp_XYZ sum(0, 0, 0);
    int n = 0;
    for (int f : faces)
        if (m_state[f].changed && m_state[f].trsf) {
            sum += p.Transformed(*m_state[f].trsf).XYZ();
            ++n;
        }
    gp_Pnt q = n ? gp_Pnt(sum / n) : p;
    // Alternate projections settle on the faces' common curve or point near q.
    for (int k = 0; k < 8; ++k)
        for (int f : faces) {
            gp_Pnt r;
            if (Project(m_state[f].surface, q, r))
                q = r;
        }
    return q;
}

std::map<int, Handle(Geom_Curve)> FaceChangeBody::GivenCurves() const
{
    std::map<int, Handle(Geom_Curve)> out;
    if (!m_hasOptions || m_options.n_edge_entries <= 0 || !m_options.edge_entries || !m_options.edge_curves)
        return out;
    for (int i = 0; i < m_options.n_edge_entries; ++i) {
        const KWM_edge_entry_s &entry = m_options.edge_entries[i];
        if (m_options.edge_methods && m_options.edge_methods[i] != KWM_edge_method_curve_c)
            Fail(KWM_ERROR_unsupported);
        int tag = m_options.edge_curves[i];
        // A face in the curve slot moves the edge within it: not built.
        if (Toolkit::ClassOf(tag) == LX_CLASS_face)
            Fail(KWM_ERROR_unsupported);
        Handle(Geom_Curve) c = FaceChangeGeometry::Curve(tag);
        if (m_options.edge_transforms && m_options.edge_transforms[i])
            c = Handle(Geom_Curve)::DownCast(c->Transformed(FaceChangeGeometry::Transform(m_options.edge_transforms[i])));
        if (m_options.edge_reversals && m_options.edge_reversals[i])
            c = c->Reversed();
        for (int k = 0; k < entry.n_edges && entry.edges; ++k) {
            TopoDS_Shape e;
            Require(lxs::ShapeOfTag(m_body, entry.edges[k], &e) == 0, KWM_ERROR_not_live);
            int index = m_edges.FindIndex(e);
            Require(index > 0, KWM_ERROR_other_body);
            out[index] = c;
        }
    }
    return out;
}

void FaceChangeBody::NewCurves()
{
    std::set<int> edges;
    std::map<int, Handle(Geom_Curve)> given = GivenCurves();
    for (const auto &[e, c] : given)
        edges.insert(e);
    for (int i = 1; i <= m_faces.Extent(); ++i)
        if (m_state[i].changed)
            for (TopExp_Explorer x(m_faces(i), TopAbs_EDGE); x.More(); x.Next())
                edges.insert(m_edges.FindIndex(x.Current()));
    // Seams of neighbours whose curves are bounded free-form copies of a ruling
    // cannot reach a moved vertex: they take their surface's ruling.
    std::set<int> seams;
    for (int e : std::set<int>(edges))
        for (TopExp_Explorer x(m_edges(e), TopAbs_VERTEX); x.More(); x.Next())
            for (const TopoDS_Shape &g : m_vertexEdges.FindFromKey(x.Current())) {
                int gi = m_edges.FindIndex(g);
                std::vector<int> gf = FacesOfEdge(gi);
                double f0, f1;
                Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(g), f0, f1);
                if (!edges.count(gi) && gf.size() == 1 && !c.IsNull() && Basis(c)->IsKind(STANDARD_TYPE(Geom_BSplineCurve)) &&
                    BRep_Tool::IsClosed(TopoDS::Edge(g), TopoDS::Face(m_faces(gf[0]))) && IsRadial(m_state[gf[0]].surface)) {
                    edges.insert(gi);
                    seams.insert(gi);
                }
            }
    double onTol = std::max(m_tol, 1e-7);
    for (int e : edges) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_edges(e));
        if (BRep_Tool::Degenerated(edge))
            continue;
        std::vector<int> faces = FacesOfEdge(e);
        double first, last;
        Handle(Geom_Curve) old = BRep_Tool::Curve(edge, first, last);
        if (old.IsNull())
            FailAt(KWM_ERROR_unsupported, {edge});
        Handle(Geom_Curve) found;
        if (auto g = given.find(e); g != given.end())
            found = g->second;
        if (found.IsNull() && seams.count(e)) {
            gp_Pnt q;
            double u = 0, v = 0;
            if (!Project(m_state[faces[0]].surface, EdgeMid(edge), q, &u, &v))
                FailAt(KWM_ERROR_no_geometry, {edge});
            Handle(Geom_Curve) ruling = Basis(m_state[faces[0]].surface->UIso(u));
            gp_Vec t0, t1;
            EdgeMid(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), &t0);
            gp_Pnt p;
            double t, d;
            ProjectOnCurve(ruling, q, t, d);
            ruling->D1(t, p, t1);
            m_mod->curves.Bind(edge, t0.Dot(t1) < 0 ? ruling->Reversed() : ruling);
            continue;
        }
        auto onAll = [&](const Handle(Geom_Curve) &c, double f0, double f1) {
            for (int f : faces)
                if (!LiesOn(c, f0, f1, m_state[f].surface, onTol))
                    return false;
            return true;
        };
        // A seam held as a bounded free-form copy of its ruling cannot reach
        // vertices that the change moves along the ruling: it takes the new ruling.
        bool boundedSeam = faces.size() == 1 && BRep_Tool::IsClosed(edge, TopoDS::Face(m_faces(faces[0]))) &&
                           IsRadial(m_state[faces[0]].surface) && Basis(old)->IsKind(STANDARD_TYPE(Geom_BSplineCurve));
        // Exact first: the old curve moved with one of its faces, when it lies
        // on every new surface (a face and its blends sliding along a neighbour).
        for (int f : faces) {
            if (!found.IsNull() || boundedSeam)
                break;
            if (!m_state[f].trsf)
                continue;
            Handle(Geom_Curve) c = Handle(Geom_Curve)::DownCast(old->Transformed(*m_state[f].trsf));
            double f0 = first, f1 = last;
            if (m_state[f].trsf->Form() != gp_Identity) {
                f0 = c->TransformedParameter(first, *m_state[f].trsf);
                f1 = c->TransformedParameter(last, *m_state[f].trsf);
            }
            if (onAll(c, f0, f1)) {
                found = c;
                if (m_state[f].trsf->Form() != gp_Identity)
                    m_mod->edgeTransforms.Bind(edge, *m_state[f].trsf);
                break;
            }
        }
        gp_Vec oldTangent;
        gp_Pnt oldMid = EdgeMid(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), &oldTangent);
        gp_Pnt predicted = Predict(faces, oldMid);
        if (found.IsNull() && faces.size() == 1 && !BRep_Tool::IsClosed(edge, TopoDS::Face(m_faces(faces[0])))) {
            // A laminar edge: the old curve carried onto the new surface.
            const Handle(Geom_Surface) &s = m_state[faces[0]].surface;
            gp_Pnt q;
            if (Handle(Geom_Plane)::DownCast(s) && Project(s, oldMid, q)) {
                Handle(Geom_Curve) c = Handle(Geom_Curve)::DownCast(old->Translated(gp_Vec(oldMid, q)));
                if (LiesOn(c, first, last, s, onTol))
                    found = c;
            }
            if (found.IsNull()) {
                Handle(Geom_Curve) c = GeomProjLib::Project(old, s);
                if (!c.IsNull())
                    found = Basis(c);
            }
        }
        if (found.IsNull() && faces.size() == 1) {
            // A seam: the ruling of the new surface at the seam's side.
            const Handle(Geom_Surface) &s = m_state[faces[0]].surface;
            gp_Pnt q;
            double u = 0, v = 0;
            if (Project(s, predicted, q, &u, &v)) {
                if (s->IsUPeriodic())
                    u = std::abs(u - s->UPeriod()) < 1e-6 ? 0 : u;
                found = Basis(s->UIso(u));
            }
        }
        if (found.IsNull() && faces.size() == 2) {
            const Handle(Geom_Surface) &a = m_state[faces[0]].surface;
            const Handle(Geom_Surface) &b = m_state[faces[1]].surface;
            gp_Dir na, nb;
            bool wasTangent = BRep_Tool::Continuity(edge, TopoDS::Face(m_faces(faces[0])), TopoDS::Face(m_faces(faces[1]))) != GeomAbs_C0;
            if (!wasTangent) {
                gp_Dir oa, ob;
                Handle(Geom_Surface) sa = SurfaceOfFace(m_oriented[faces[0]]);
                Handle(Geom_Surface) sb = SurfaceOfFace(m_oriented[faces[1]]);
                wasTangent = NormalAt(sa, oldMid, oa) && NormalAt(sb, oldMid, ob) && oa.IsParallel(ob, 1e-7);
            }
            if (wasTangent) {
                found = TangentContact(a, b, onTol);
                if (found.IsNull())
                    FailAt(KWM_ERROR_topology, {edge, m_faces(faces[0]), m_faces(faces[1])});
                m_mod->continuities.Bind(edge, GeomAbs_G1);
            } else {
                double best = 1e100;
                for (const Handle(Geom_Curve) &c : Intersect(a, b, m_tol)) {
                    double t, d;
                    if (ProjectOnCurve(c, predicted, t, d) && d < best) {
                        best = d;
                        found = c;
                    }
                }
                double motion = oldMid.Distance(predicted);
                if (found.IsNull() || best > 10 * onTol + motion)
                    FailAt(found.IsNull() ? KWM_ERROR_no_geometry : KWM_ERROR_topology, {edge});
            }
        }
        if (found.IsNull())
            FailAt(KWM_ERROR_no_geometry, {edge});
        // Keep the edge's direction.
        double t, d;
        if (ProjectOnCurve(found, predicted, t, d)) {
            gp_Pnt p;
            gp_Vec tan;
            found->D1(t, p, tan);
            gp_Vec expect = oldTangent;
            for (int f : faces)
                if (m_state[f].changed && m_state[f].trsf) {
                    expect = oldTangent.Transformed(*m_state[f].trsf);
                    break;
                }
            if (tan.Dot(expect) < 0) {
                found = found->Reversed();
                m_mod->edgeTransforms.UnBind(edge);
            }
        }
        m_mod->curves.Bind(edge, found);
    }
}

void FaceChangeBody::NewPoints()
{
    std::set<int> verts;
    for (FaceChangeModification::ShapeMap<Handle(Geom_Curve)>::Iterator it(m_mod->curves); it.More(); it.Next())
        for (TopExp_Explorer x(it.Key(), TopAbs_VERTEX); x.More(); x.Next())
            verts.insert(m_vertices.FindIndex(x.Current()));
    std::map<int, gp_Pnt> fixed;
    if (m_hasOptions)
        for (int i = 0; i < m_options.n_vertex_entries && m_options.vertices && m_options.vertex_positions; ++i) {
            TopoDS_Shape v;
            if (lxs::ShapeOfTag(m_body, m_options.vertices[i], &v) == 0 && m_vertices.Contains(v)) {
                const double *p = m_options.vertex_positions[i];
                fixed[m_vertices.FindIndex(v)] = gp_Pnt(p[0], p[1], p[2]);
                verts.insert(m_vertices.FindIndex(v));
            }
        }
    double onTol = std::max(10 * m_tol, 1e-7);
    for (int vi : verts) {
        const TopoDS_Vertex &v = TopoDS::Vertex(m_vertices(vi));
        gp_Pnt old = BRep_Tool::Pnt(v);
        std::vector<int> faces;
        for (const TopoDS_Shape &f : m_vertexFaces.FindFromKey(v)) {
            int i = m_faces.FindIndex(f);
            if (std::find(faces.begin(), faces.end(), i) == faces.end())
                faces.push_back(i);
        }
        std::vector<int> edges;
        for (const TopoDS_Shape &e : m_vertexEdges.FindFromKey(v)) {
            int i = m_edges.FindIndex(e);
            if (std::find(edges.begin(), edges.end(), i) == edges.end())
                edges.push_back(i);
        }
        gp_Pnt p = old;
        if (fixed.count(vi))
            p = fixed[vi];
        else {
            // One transform for every face around it: exact.
            std::optional<gp_Trsf> common = m_state[faces[0]].trsf;
            bool same = bool(common);
            for (int f : faces)
                same = same && m_state[f].trsf && FaceChangeGeometry::SameTransform(*m_state[f].trsf, *common);
            if (same)
                p = old.Transformed(*common);
            else {
                gp_Pnt predicted = Predict(faces, old);
                // An incident edge's curve cut by a face it does not lie on;
                // the solution nearest the prediction that lies on all faces.
                double best = 1e100;
                bool any = false;
                for (int e : edges) {
                    double f0, f1;
                    Handle(Geom_Curve) c = m_mod->CurveOf(TopoDS::Edge(m_edges(e)), f0, f1);
                    if (c.IsNull())
                        continue;
                    std::vector<int> ef = FacesOfEdge(e);
                    for (int f : faces) {
                        if (std::find(ef.begin(), ef.end(), f) != ef.end())
                            continue;
                        try {
                            GeomAPI_IntCS inter(c, m_state[f].surface);
                            if (!inter.IsDone())
                                continue;
                            for (int k = 1; k <= inter.NbPoints(); ++k) {
                                gp_Pnt q = inter.Point(k);
                                bool on = true;
                                for (int g : faces)
                                    on = on && Distance(m_state[g].surface, q) < onTol;
                                double dist = q.Distance(predicted);
                                if (on && dist < best) {
                                    best = dist;
                                    p = q;
                                    any = true;
                                }
                            }
                        } catch (const Standard_Failure &) {
                        }
                    }
                }
                if (!any && edges.size() >= 2) {
                    // A corner of a sheet: two curves meet.
                    for (size_t i = 0; i < edges.size() && !any; ++i)
                        for (size_t j = i + 1; j < edges.size() && !any; ++j) {
                            double a0, a1, b0, b1;
                            Handle(Geom_Curve) ca = m_mod->CurveOf(TopoDS::Edge(m_edges(edges[i])), a0, a1);
                            Handle(Geom_Curve) cb = m_mod->CurveOf(TopoDS::Edge(m_edges(edges[j])), b0, b1);
                            if (ca.IsNull() || cb.IsNull())
                                continue; // a degenerate edge has no curve
                            GeomAPI_ExtremaCurveCurve ext(ca, cb);
                            if (ext.NbExtrema() > 0 && ext.LowerDistance() < onTol) {
                                gp_Pnt qa, qb;
                                ext.NearestPoints(qa, qb);
                                p = gp_Pnt((qa.XYZ() + qb.XYZ()) / 2);
                                any = true;
                            }
                        }
                }
                if (!any) {
                    // A vertex on one curve only (a pole, a ring): its foot on it.
                    for (int e : edges) {
                        double f0, f1, t, d;
                        Handle(Geom_Curve) c = m_mod->CurveOf(TopoDS::Edge(m_edges(e)), f0, f1);
                        if (c.IsNull() || !ProjectOnCurve(c, predicted, t, d))
                            continue;
                        p = c->Value(t);
                        any = true;
                        break;
                    }
                }
                if (!any)
                    FailAt(KWM_ERROR_topology, {v});
            }
        }
        for (int f : faces)
            if (Distance(m_state[f].surface, p) > onTol)
                FailAt(KWM_ERROR_topology, {v});
        if (p.Distance(old) > 0)
            m_mod->points.Bind(v, p);
    }
}

void FaceChangeBody::Ranges()
{
    std::set<int> edges;
    for (FaceChangeModification::ShapeMap<Handle(Geom_Curve)>::Iterator it(m_mod->curves); it.More(); it.Next())
        edges.insert(m_edges.FindIndex(it.Key()));
    for (FaceChangeModification::ShapeMap<gp_Pnt>::Iterator it(m_mod->points); it.More(); it.Next())
        for (const TopoDS_Shape &e : m_vertexEdges.FindFromKey(it.Key()))
            edges.insert(m_edges.FindIndex(e));
    double onTol = std::max(10 * m_tol, 1e-7);
    for (int e : edges) {
        TopoDS_Edge edge = TopoDS::Edge(m_edges(e).Oriented(TopAbs_FORWARD));
        if (BRep_Tool::Degenerated(edge))
            continue;
        double of, ol;
        BRep_Tool::Range(edge, of, ol);
        double f0, f1;
        Handle(Geom_Curve) c = m_mod->CurveOf(edge, f0, f1);
        TopoDS_Vertex vf, vl;
        TopExp::Vertices(edge, vf, vl);
        if (vf.IsNull() || vl.IsNull())
            continue;
        auto pointOf = [&](const TopoDS_Vertex &v) {
            const gp_Pnt *p = m_mod->points.Seek(v);
            return p ? *p : BRep_Tool::Pnt(v);
        };
        double tf, tl, df, dl;
        if (!ProjectOnCurve(c, pointOf(vf), tf, df) || !ProjectOnCurve(c, pointOf(vl), tl, dl) || df > onTol ||
            dl > onTol)
            FailAt(KWM_ERROR_topology, {edge});
        auto bs = Handle(Geom_BSplineCurve)::DownCast(c);
        if (vf.IsSame(vl) && !bs.IsNull() && bs->IsPeriodic() && m_mod->curves.IsBound(edge) &&
            !Basis(BRep_Tool::Curve(edge, of, ol))->IsPeriodic()) {
            // A closed edge whose curve was not periodic keeps a curve that
            // starts and ends at its vertex (its vertex would go otherwise).
            Handle(Geom_BSplineCurve) open = Handle(Geom_BSplineCurve)::DownCast(bs->Copy());
            open->SetOrigin(tf, Precision::PConfusion());
            open->SetNotPeriodic();
            m_mod->curves.ChangeFind(edge) = open;
            m_mod->edgeTransforms.UnBind(edge);
            m_mod->ranges.Bind(edge, {open->FirstParameter(), open->LastParameter()});
            continue;
        }
        if (c->IsPeriodic()) {
            double T = c->Period();
            double oldSpan = ol - of;
            tf = ElCLib::InPeriod(tf, of - T / 2, of + T / 2);
            if (vf.IsSame(vl))
                tl = tf + (oldSpan > T / 2 ? T : 0);
            else
                tl = ElCLib::InPeriod(tl, tf, tf + T);
            if (!vf.IsSame(vl) && std::abs((T - (tl - tf)) - oldSpan) < std::abs((tl - tf) - oldSpan) &&
                m_mod->curves.IsBound(edge)) {
                // A new arc runs between its vertices the short way the old one did.
                c = c->Reversed();
                m_mod->curves.ChangeFind(edge) = c;
                m_mod->edgeTransforms.UnBind(edge);
                ProjectOnCurve(c, pointOf(vf), tf, df);
                ProjectOnCurve(c, pointOf(vl), tl, dl);
                tl = ElCLib::InPeriod(tl, tf, tf + T);
            }
            if (std::abs((tl - tf) - oldSpan) > M_PI / 2 + 1e-9 && !vf.IsSame(vl))
                FailAt(KWM_ERROR_topology, {edge}); // the arc turned over
        } else if (tl - tf < 10 * m_tol) {
            FailAt(KWM_ERROR_topology, {edge}); // the edge would vanish or turn over
        }
        if (!c->IsPeriodic() && c->IsClosed() && vf.IsSame(vl))
            continue;
        m_mod->ranges.Bind(edge, {tf, tl});
    }
}

void FaceChangeBody::Compute()
{
    m_mod = new FaceChangeModification(m_tol);
    Load();
    NewSurfaces();
    bool any = !GivenCurves().empty();
    for (int i = 1; i <= m_faces.Extent(); ++i)
        any = any || m_state[i].changed;
    if (!any)
        return;
    NewCurves();
    NewPoints();
    Ranges();
    BRepTools_Modifier modifier(m_shape, m_mod);
    if (!modifier.IsDone())
        FailReported(KWM_ERROR_no_geometry, Changed(), Changed());
    m_result = modifier.ModifiedShape(m_shape);
    m_newFaces.assign(m_faces.Extent() + 1, TopoDS_Shape());
    for (int i = 1; i <= m_faces.Extent(); ++i)
        m_newFaces[i] = modifier.ModifiedShape(m_faces(i));
    // Only the faces the change touched have new shapes: the changed ones and
    // their neighbours, re-trimmed.
    m_touched.clear();
    for (int i = 1; i <= m_faces.Extent(); ++i)
        if (!m_newFaces[i].IsSame(m_faces(i)))
            m_touched.push_back(i);
    // Parameter curves made again agree with their edges: those of the changed
    // faces and of every edge with a new curve or range.
    TopTools_IndexedMapOfShape redone;
    for (int i : m_touched)
        if (m_state[i].changed)
            TopExp::MapShapes(m_newFaces[i], TopAbs_EDGE, redone);
    for (FaceChangeModification::ShapeMap<std::pair<double, double>>::Iterator it(m_mod->ranges); it.More(); it.Next())
        redone.Add(modifier.ModifiedShape(it.Key()));
    for (FaceChangeModification::ShapeMap<Handle(Geom_Curve)>::Iterator it(m_mod->curves); it.More(); it.Next())
        redone.Add(modifier.ModifiedShape(it.Key()));
    BRep_Builder builder;
    for (int k = 1; k <= redone.Extent(); ++k) {
        const TopoDS_Edge &e = TopoDS::Edge(redone(k));
        builder.SameParameter(e, Standard_False);
        builder.SameRange(e, Standard_False);
        BRepLib::SameParameter(e, m_tol * 1e-2);
    }
    // Where the parameter curves could not be made to agree exactly, the
    // edge's tolerance grows to what they reach.
    for (FaceChangeModification::ShapeMap<Handle(Geom_Curve)>::Iterator it(m_mod->curves); it.More(); it.Next()) {
        TopoDS_Edge e = TopoDS::Edge(modifier.ModifiedShape(it.Key()));
        bool exact = m_mod->edgeTransforms.IsBound(it.Key());
        if (exact && BRep_Tool::SameParameter(e))
            continue;
        // A new curve on a curved face is projected again the careful way: a
        // loose parameter curve spoils what is measured on the face.
        for (const TopoDS_Shape &f : m_edgeFaces.FindFromKey(it.Key())) {
            const TopoDS_Face &face = TopoDS::Face(m_newFaces[m_faces.FindIndex(f)]);
            if (BRep_Tool::IsClosed(e, face) || !Handle(Geom_Plane)::DownCast(SurfaceOfFace(face)).IsNull())
                continue;
            ShapeFix_Edge fix;
            if (fix.FixRemovePCurve(e, face))
                fix.FixAddPCurve(e, face, Standard_False, m_tol);
        }
        builder.SameParameter(e, Standard_False);
        builder.SameRange(e, Standard_False);
        BRepLib::SameParameter(e, m_tol * 1e-2);
        if (!BRep_Tool::SameParameter(e))
            ShapeFix_Edge().FixSameParameter(e, m_tol);
    }
    // Vertex tolerances follow their edges.
    TopoDS_Compound touched;
    builder.MakeCompound(touched);
    for (int i : m_touched)
        builder.Add(touched, m_newFaces[i]);
    BRepLib::UpdateTolerances(touched, Standard_False);
    m_history = new BRepTools_History();
    TopTools_IndexedMapOfShape old;
    for (int i : m_touched) {
        old.Add(m_faces(i));
        TopExp::MapShapes(m_faces(i), TopAbs_EDGE, old);
        TopExp::MapShapes(m_faces(i), TopAbs_VERTEX, old);
    }
    for (int k = 1; k <= old.Extent(); ++k) {
        TopoDS_Shape img = modifier.ModifiedShape(old(k));
        if (!img.IsSame(old(k)))
            m_history->AddModified(old(k), img);
    }
    Check();
}

void FaceChangeBody::Commit()
{
    if (m_result.IsNull())
        return;
    Require(lxs::ReplaceBodyShape(m_body, m_result, m_history, nullptr) == 0, KWM_ERROR_invalid_result);
    // The kept boxes follow the body to its new shape.
    std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> moved;
    for (int i : m_touched)
        moved.emplace_back(m_faces(i), m_newFaces[i]);
    FaceBoxes::Of(m_body, m_shape).Moved(m_result, moved, m_volume);
    // Rebuilt blends and chamfers carry their new parameters in their labels.
    std::shared_ptr<BodyData> data;
    for (const FaceOp &op : m_ops) {
        const FaceState &st = m_state[op.index];
        if (st.blendParams.empty())
            continue;
        if (!data)
            data = Toolkit::Edit(m_body);
        for (auto *labels : {&data->blends, &data->chamfers}) {
            auto it = labels->find(op.tag);
            if (it != labels->end())
                it->second.params = st.blendParams;
        }
    }
    if (data)
        Toolkit::Publish(m_body, data);
}

} // namespace kwm
