// The new surfaces of blends, chamfers and tapers: rebuilt on the new surfaces
// of their unders or about their hinges, their unders found from the options,
// the labels or the geometry.
#include "FaceChangeBody.h"

#include "BlendFinder.h"
#include "FaceChangeGeometry.h"
#include "FaceChangeTools.h"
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

using namespace facechange;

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
        FailAt(KWM_ERROR_inconsistent, {m_ix->oriented[op.index]});
    m_unders[op.tag] = out;
    return out;
}

std::vector<int> FaceChangeBody::ChamferSupports(int index) const
{
    // The planes across two sharp straight edges of the face, parallel to each
    // other and to the line where the two planes meet, both of one convexity;
    // they must be the only such pair.
    const TopoDS_Face &f = m_ix->oriented[index];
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
        for (int gi : FacesOfEdge(m_ix->edges.FindIndex(e))) {
            const TopoDS_Shape &g = m_ix->faces(gi);
            if (gi == index || Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[gi])).IsNull() ||
                BRep_Tool::Continuity(e, f, TopoDS::Face(g)) != GeomAbs_C0)
                continue;
            // Convex when the support's outward normal points away from the face.
            gp_Dir nf, ng;
            gp_Pnt mid = EdgeMid(e);
            if (!NormalAt(SurfaceOfFace(m_ix->oriented[index]), mid, nf) || !NormalAt(SurfaceOfFace(m_ix->oriented[gi]), mid, ng))
                continue;
            if (m_ix->oriented[index].Orientation() == TopAbs_REVERSED)
                nf.Reverse();
            if (m_ix->oriented[gi].Orientation() == TopAbs_REVERSED)
                ng.Reverse();
            gp_Vec inward = gp_Vec(mid, FacePoint(m_ix->oriented[index]));
            sides.push_back({line->Lin().Direction(), gi, gp_Vec(ng).Dot(inward) < 0});
        }
    }
    std::vector<std::pair<int, int>> pairs;
    for (size_t i = 0; i < sides.size(); ++i)
        for (size_t j = i + 1; j < sides.size(); ++j) {
            const Side &a = sides[i], &b = sides[j];
            if (a.face == b.face || a.convex != b.convex || !a.along.IsParallel(b.along, kParallel))
                continue;
            auto pa = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[a.face]));
            auto pb = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[b.face]));
            gp_Vec meet = gp_Vec(pa->Pln().Axis().Direction()).Crossed(gp_Vec(pb->Pln().Axis().Direction()));
            if (meet.Magnitude() < kParallel || !gp_Dir(meet).IsParallel(a.along, kParallel))
                continue;
            std::pair<int, int> p{std::min(a.face, b.face), std::max(a.face, b.face)};
            if (std::find(pairs.begin(), pairs.end(), p) == pairs.end())
                pairs.push_back(p);
        }
    if (pairs.size() != 1)
        return {};
    return {Tag(m_ix->faces(pairs[0].first)), Tag(m_ix->faces(pairs[0].second))};
}

namespace {

// A blend's radius: a cylinder's, a torus's tube; 0 for other faces.
double BlendRadius(const Handle(Geom_Surface) &s)
{
    if (auto c = Handle(Geom_CylindricalSurface)::DownCast(s))
        return c->Radius();
    if (auto t = Handle(Geom_ToroidalSurface)::DownCast(s))
        return t->MinorRadius();
    return 0;
}

} // namespace

// Blends of one radius meeting smoothly (a straight blend turning into a corner
// torus) or at a mitre on an under they share are one blend: a new radius for
// one face of it is one for all, or they could no longer meet. Each other face
// is rebuilt on its own unders, the faces it is tangent to outside the chain; a
// chain with a face that cannot be rebuilt so is left alone, and the change
// answers what it did for the face alone.
void FaceChangeBody::BlendChains()
{
    std::set<int> asked;
    for (const FaceOp &op : m_ops)
        asked.insert(op.index);
    auto radius = [&](int f) { return BlendRadius(SurfaceOfFace(m_ix->oriented[f])); };
    auto plane = [&](int f) { return Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[f])); };
    auto cylinder = [&](int f) { return Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(m_ix->oriented[f])); };
    // The pairs of unders the rebuild knows for the face.
    auto rebuildable = [&](int f, const std::vector<int> &u) {
        if (u.size() != 2)
            return false;
        if (auto c = cylinder(f)) {
            if (!plane(u[0]).IsNull() && !plane(u[1]).IsNull())
                return true;
            auto a = cylinder(u[0]), b = cylinder(u[1]);
            return !a.IsNull() && !b.IsNull() && a->Axis().IsParallel(c->Axis(), kParallel) &&
                   b->Axis().IsParallel(c->Axis(), kParallel);
        }
        int k = plane(u[0]).IsNull() ? 1 : 0;
        auto p = plane(u[k]);
        auto c = cylinder(u[1 - k]);
        return !p.IsNull() && !c.IsNull() && c->Axis().IsParallel(p->Pln().Axis(), kParallel);
    };
    const size_t asks = m_ops.size();
    for (size_t i = 0; i < asks; ++i) {
        const FaceOp &op = m_ops[i];
        const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
        if (op.change->kind != KWM_change_blend_c || !o || o->cross_section == KWM_xsection_chamfer_c)
            continue;
        const double r = radius(op.index);
        if (r <= 0 || o->radius <= m_tol || std::abs(o->radius - r) <= m_tol)
            continue;
        std::vector<int> chain{op.index};
        std::set<int> in{op.index};
        for (size_t k = 0; k < chain.size(); ++k) {
            const int f = chain[k];
            const std::vector<int> smooth = TangentNeighbours(f);
            for (TopExp_Explorer x(m_ix->faces(f), TopAbs_EDGE); x.More(); x.Next())
                for (int g : FacesOfEdge(m_ix->edges.FindIndex(x.Current()))) {
                    if (in.count(g) || asked.count(g) || std::abs(radius(g) - r) > m_tol)
                        continue;
                    bool linked = std::find(smooth.begin(), smooth.end(), g) != smooth.end();
                    if (!linked) {
                        const std::vector<int> across = TangentNeighbours(g);
                        for (int h : smooth)
                            linked = linked || (std::abs(radius(h) - r) > m_tol &&
                                                std::find(across.begin(), across.end(), h) != across.end());
                    }
                    if (linked) {
                        in.insert(g);
                        chain.push_back(g);
                    }
                }
        }
        std::vector<std::vector<int>> unders;
        for (size_t k = 1; k < chain.size(); ++k) {
            std::vector<int> u;
            for (int h : TangentNeighbours(chain[k]))
                if (!in.count(h))
                    u.push_back(h);
            if (!rebuildable(chain[k], u))
                break;
            unders.push_back(u);
        }
        if (unders.size() + 1 != chain.size())
            continue;
        for (size_t k = 1; k < chain.size(); ++k) {
            ChainMember &m = m_chain.emplace_back();
            m.options = *o;
            m.options.n_unders = 2;
            m.unders[0] = Tag(m_ix->faces(unders[k - 1][0]));
            m.unders[1] = Tag(m_ix->faces(unders[k - 1][1]));
            m.options.unders = m.unders;
            m.options.orientations = nullptr;
            m.change = *op.change;
            m.change.options = &m.options;
            m.op = {Tag(m_ix->faces(chain[k])), &m.change, chain[k]};
            asked.insert(chain[k]);
        }
    }
}

int FaceChangeBody::IndexOf(int tag) const
{
    TopoDS_Shape s;
    Require(lxs::ShapeOfTag(m_body, tag, &s) == 0, KWM_ERROR_not_live);
    int i = m_ix->faces.FindIndex(s);
    Require(i > 0, KWM_ERROR_other_body);
    return i;
}

Handle(Geom_Surface) FaceChangeBody::Blend(const FaceOp &op, FaceState &st)
{
    const TopoDS_Face &f = m_ix->oriented[op.index];
    Handle(Geom_Surface) old = SurfaceOfFace(f);
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    std::vector<int> unders = Unders(op);
    int u[2] = {IndexOf(unders[0]), IndexOf(unders[1])};
    if (auto cone = Handle(Geom_ConicalSurface)::DownCast(old))
        if (o && o->cross_section == KWM_xsection_chamfer_c)
            return ConicalChamfer(op, st, cone, u);
    if (auto torus = Handle(Geom_ToroidalSurface)::DownCast(old))
        return TorusBlend(op, st, torus, u);
    auto c0 = Handle(Geom_CylindricalSurface)::DownCast(St(u[0]).surface);
    auto c1 = Handle(Geom_CylindricalSurface)::DownCast(St(u[1]).surface);
    if (!c0.IsNull() && !c1.IsNull())
        return CylinderBlend(op, st, u);
    if (!Handle(Geom_CylindricalSurface)::DownCast(old).IsNull() &&
        (IsFreeForm(St(u[0]).surface) || IsFreeForm(St(u[1]).surface)))
        return FreeFormBlend(op, st, u);
    if (!Handle(Geom_CylindricalSurface)::DownCast(old).IsNull() &&
        ((c0.IsNull() && !c1.IsNull()) || (!c0.IsNull() && c1.IsNull())))
        return PlaneCylinderBlend(op, st, u);
    auto p0 = Handle(Geom_Plane)::DownCast(St(u[0]).surface);
    auto p1 = Handle(Geom_Plane)::DownCast(St(u[1]).surface);
    auto o0 = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[u[0]]));
    auto o1 = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[u[1]]));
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
    const bool rolls = inter.IsDone() && inter.TypeInter() == IntAna_Line && inter.NbSolutions() >= 1;
    gp_Lin axis = rolls ? inter.Line(1) : gp_Lin();
    gp_Ax3 frame = cyl->Position();
    gp_Pnt loc = rolls ? ElCLib::Value(ElCLib::Parameter(axis, frame.Location()), axis) : gp_Pnt();
    // The radius it has, between walls nearly facing each other: a ball of it rolls on where both
    // walls moved and it stays within their reach; where one wall stays, or no ball of it rolls on
    // between them within their reach, it spans the gap anew.
    if (!(o && o->radius > m_tol))
        if (Handle(Geom_CylindricalSurface) spanning = SpanningRound(op.index, u[0], u[1]))
            if (!rolls || !St(u[0]).changed || !St(u[1]).changed || RollsOffItsWalls(op.index, u[0], u[1], loc)) {
                st.blendParams = {spanning->Radius(), spanning->Radius()};
                return spanning;
            }
    if (!rolls)
        FailAt(KWM_ERROR_no_geometry, {f});
    gp_Dir dir = axis.Direction();
    if (gp_Vec(dir).Dot(gp_Vec(frame.Direction())) < 0)
        dir.Reverse();
    frame.SetLocation(loc);
    frame.SetDirection(dir);
    st.blendParams = {r, r};
    return new Geom_CylindricalSurface(frame, r);
}

Handle(Geom_Surface) FaceChangeBody::PlaneCylinderBlend(const FaceOp &op, FaceState &st, const int *u)
{
    // A round on a plane and a cylinder along it (a wall meeting a boss or a
    // hole lengthwise): in the section across the axis, the centre lies on the
    // plane moved out by the radius and on the circle about the cylinder's axis
    // at its radius plus or minus the round's, each on the side it was; of the
    // two such points, the one nearest the old axis.
    const TopoDS_Face &f = m_ix->oriented[op.index];
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    auto old = Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(f));
    int k = Handle(Geom_Plane)::DownCast(St(u[0]).surface).IsNull() ? 1 : 0;
    auto plane = Handle(Geom_Plane)::DownCast(St(u[k]).surface);
    auto wasPlane = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[u[k]]));
    auto cyl = Handle(Geom_CylindricalSurface)::DownCast(St(u[1 - k]).surface);
    auto wasCyl = Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(m_ix->oriented[u[1 - k]]));
    if (old.IsNull() || plane.IsNull() || wasPlane.IsNull() || cyl.IsNull() || wasCyl.IsNull())
        FailAt(KWM_ERROR_unsupported, {f});
    const gp_Ax1 axis = old->Axis();
    const gp_Dir n = plane->Pln().Axis().Direction();
    if (!cyl->Axis().IsParallel(axis, kParallel) || !wasCyl->Axis().IsParallel(axis, kParallel) ||
        std::abs(gp_Vec(n).Dot(gp_Vec(axis.Direction()))) > kAngle * 1e3)
        FailAt(KWM_ERROR_unsupported, {f});
    double r = o && o->radius > m_tol ? o->radius : old->Radius();
    Require(r > m_tol, KWM_ERROR_non_positive);
    const gp_Pnt c0 = axis.Location();
    gp_Vec nWas(wasPlane->Pln().Axis().Direction());
    double planeSide = gp_Vec(wasPlane->Pln().Location(), c0).Dot(nWas) >= 0 ? 1 : -1;
    double cylSide = gp_Lin(wasCyl->Axis()).Distance(c0) >= wasCyl->Radius() ? 1 : -1;
    double reach = cyl->Radius() + cylSide * r;
    Require(reach > m_tol, KWM_ERROR_non_positive);
    // In the section through c0: the line's foot and direction, the circle's centre.
    gp_Pln shifted = plane->Pln().Translated(gp_Vec(n) * planeSide * r);
    gp_Vec nn(n), z(axis.Direction());
    gp_Pnt foot = c0.Translated(-nn * gp_Vec(shifted.Location(), c0).Dot(nn));
    gp_Vec w = z.Crossed(nn);
    gp_Lin l(cyl->Axis());
    gp_Pnt centre = ElCLib::Value(ElCLib::Parameter(l, foot), l);
    // foot + s w at the distance reach from centre.
    gp_Vec off(centre, foot);
    off -= z * off.Dot(z);
    double b = off.Dot(w), c = off.SquareMagnitude() - reach * reach;
    double disc = b * b - c;
    if (disc < 0)
        FailAt(KWM_ERROR_no_geometry, {f});
    double root = std::sqrt(disc);
    gp_Pnt a = foot.Translated(w * (-b + root)), bb = foot.Translated(w * (-b - root));
    gp_Ax3 frame = old->Position();
    frame.SetLocation(a.Distance(c0) <= bb.Distance(c0) ? a : bb);
    st.blendParams = {r, r};
    return new Geom_CylindricalSurface(frame, r);
}

Handle(Geom_Surface) FaceChangeBody::FreeFormBlend(const FaceOp &op, FaceState &st, const int *u)
{
    // A round on a plane or a cylinder along it and on a free-form wall that
    // runs straight along the round's axis: in the section across the axis, the
    // ball's centre slides along the plane moved out by the radius (or round the
    // circle about the cylinder's axis at its radius plus or minus the round's)
    // until it is the radius from the wall, on the side of each it was.
    const TopoDS_Face &f = m_ix->oriented[op.index];
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    auto old = Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(f));
    int k = IsFreeForm(St(u[0]).surface) ? 1 : 0;
    auto plane = Handle(Geom_Plane)::DownCast(St(u[k]).surface);
    auto wasPlane = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[u[k]]));
    auto cyl = Handle(Geom_CylindricalSurface)::DownCast(St(u[k]).surface);
    auto wasCyl = Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(m_ix->oriented[u[k]]));
    Handle(Geom_Surface) wall = St(u[1 - k]).surface;
    const Handle(Geom_Surface) wasWall = SurfaceOfFace(m_ix->oriented[u[1 - k]]);
    const bool onPlane = !plane.IsNull() && !wasPlane.IsNull();
    const bool onCylinder = !cyl.IsNull() && !wasCyl.IsNull();
    if (old.IsNull() || (!onPlane && !onCylinder) || !IsFreeForm(wall) || !IsFreeForm(wasWall))
        FailAt(KWM_ERROR_unsupported, {f});
    const gp_Dir d = old->Axis().Direction();
    if (onPlane ? std::abs(gp_Vec(d).Dot(gp_Vec(plane->Pln().Axis().Direction()))) > kAngle * 1e3
                : !cyl->Axis().IsParallel(old->Axis(), kParallel) || !wasCyl->Axis().IsParallel(old->Axis(), kParallel))
        FailAt(KWM_ERROR_unsupported, {f});
    double r = o && o->radius > m_tol ? o->radius : old->Radius();
    Require(r > m_tol, KWM_ERROR_non_positive);
    // The round's span along its axis, from its surface's origin; the section across the axis is
    // taken at its middle, where the wall runs beside it.
    double lo = 1e300, hi = -1e300;
    for (TopExp_Explorer x(f, TopAbs_VERTEX); x.More(); x.Next()) {
        double z = gp_Vec(old->Location(), BRep_Tool::Pnt(TopoDS::Vertex(x.Current()))).Dot(gp_Vec(d));
        lo = std::min(lo, z), hi = std::max(hi, z);
    }
    if (lo > hi)
        FailAt(KWM_ERROR_no_geometry, {f});
    const double middle = (lo + hi) / 2;
    const gp_Pnt c0 = old->Location().Translated(gp_Vec(d) * middle);
    // The side of the wall at its foot.
    gp_Pnt foot;
    gp_Dir wn;
    if (!Project(wasWall, c0, foot) || !NormalAt(wasWall, foot, wn))
        FailAt(KWM_ERROR_no_geometry, {f});
    const double wallSide = gp_Vec(foot, c0).Dot(gp_Vec(wn)) >= 0 ? 1 : -1;
    // The wall's signed distance less the radius, at a point.
    auto gap = [&](const gp_Pnt &p, bool &ok) {
        gp_Pnt q;
        gp_Dir m;
        ok = Project(wall, p, q) && NormalAt(wall, q, m);
        return ok ? wallSide * gp_Vec(q, p).Dot(gp_Vec(m)) - r : 0.0;
    };
    // The centres the other under allows, by the length along them from the one
    // nearest the old axis.
    std::function<gp_Pnt(double)> at;
    if (onPlane) {
        const gp_Dir n = plane->Pln().Axis().Direction();
        gp_Vec nWas(wasPlane->Pln().Axis().Direction());
        double planeSide = gp_Vec(wasPlane->Pln().Location(), c0).Dot(nWas) >= 0 ? 1 : -1;
        gp_Pln shifted = plane->Pln().Translated(gp_Vec(n) * planeSide * r);
        gp_Vec nn(n);
        gp_Pnt start = c0.Translated(-nn * gp_Vec(shifted.Location(), c0).Dot(nn));
        gp_Vec w = gp_Vec(d).Crossed(nn);
        at = [start, w](double t) { return start.Translated(w * t); };
    } else {
        double cylSide = gp_Lin(wasCyl->Axis()).Distance(c0) >= wasCyl->Radius() ? 1 : -1;
        double reach = cyl->Radius() + cylSide * r;
        Require(reach > m_tol, KWM_ERROR_non_positive);
        gp_Lin l(cyl->Axis());
        gp_Pnt centre = ElCLib::Value(ElCLib::Parameter(l, c0), l);
        gp_Vec e1(centre, c0);
        e1 -= gp_Vec(d) * e1.Dot(gp_Vec(d));
        if (e1.Magnitude() < m_tol)
            FailAt(KWM_ERROR_no_geometry, {f});
        e1.Normalize();
        gp_Vec e2 = gp_Vec(d).Crossed(e1);
        at = [centre, e1, e2, reach](double t) {
            return centre.Translated(e1 * (reach * std::cos(t / reach)) + e2 * (reach * std::sin(t / reach)));
        };
    }
    // The secant's steps along them, across the axis.
    auto roll = [&]() {
        double t0 = 0, t1 = std::max(10 * m_tol, 1e-3 * r);
        bool ok0 = false, ok1 = false;
        double g0 = gap(at(t0), ok0), g1 = gap(at(t1), ok1);
        for (int i = 0; i < 40 && ok0 && ok1 && std::abs(g1) > 1e-3 * m_tol; ++i) {
            if (std::abs(g1 - g0) < 1e-300)
                break;
            double t2 = t1 - g1 * (t1 - t0) / (g1 - g0);
            t0 = t1, g0 = g1;
            t1 = t2;
            g1 = gap(at(t1), ok1);
        }
        if (!ok0 || !ok1 || std::abs(g1) > 1e-3 * m_tol || std::abs(t1) > 10 * r + 1e3 * m_tol)
            FailAt(KWM_ERROR_no_geometry, {f});
        return t1;
    };
    double t1 = roll();
    gp_Pnt centre = at(t1);
    // A wall that ends where the round touched it, the ball rolled on past its end (its foot
    // there lies on the wall's bound, not square to it): the wall grows, keeping its surface
    // where it was, and the ball rolls along the grown wall.
    auto square = [&](const gp_Pnt &p) {
        gp_Pnt q;
        gp_Dir m;
        return Project(wall, p, q) && NormalAt(wall, q, m) &&
               std::abs(p.Distance(q) - std::abs(gp_Vec(q, p).Dot(gp_Vec(m)))) <= m_tol;
    };
    if (!square(centre)) {
        const int w = u[1 - k];
        Handle(Geom_Surface) grown = Extended(wall, 4 * (std::abs(t1) + r));
        if (grown == wall || St(w).changed)
            FailAt(KWM_ERROR_no_geometry, {f});
        FaceState &ws = St(w);
        ws.changed = true;
        ws.trsf = gp_Trsf(); // the same geometry, only more of it
        ws.surface = grown;
        m_mod->surfaces.Bind(m_ix->faces(w), grown);
        m_growing.insert(w);
        wall = grown;
        t1 = roll();
        centre = at(t1);
        if (!square(centre))
            FailAt(KWM_ERROR_no_geometry, {f});
    }
    // The wall runs straight along the axis: the same gap all along the round.
    for (double z : {lo - middle, 0.0, hi - middle}) {
        bool ok = false;
        if (std::abs(gap(centre.Translated(gp_Vec(d) * z), ok)) > m_tol || !ok)
            FailAt(KWM_ERROR_topology, {f}, KWM_cause_tangency_lost_c);
    }
    gp_Ax3 frame = old->Position();
    frame.SetLocation(centre.Translated(gp_Vec(d) * -middle));
    st.blendParams = {r, r};
    return new Geom_CylindricalSurface(frame, r);
}

Handle(Geom_Surface) FaceChangeBody::CylinderBlend(const FaceOp &op, FaceState &st, const int *u)
{
    const TopoDS_Face &f = m_ix->oriented[op.index];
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
        auto now = Handle(Geom_CylindricalSurface)::DownCast(St(u[k]).surface);
        auto was = Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(m_ix->oriented[u[k]]));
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
    const TopoDS_Face &f = m_ix->oriented[op.index];
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    int type = o ? o->parameter_type : KWM_param_edge_offset_c;
    if (type != KWM_param_face_offset_c && type != KWM_param_edge_offset_c)
        FailAt(KWM_ERROR_unsupported, {f});
    int k = Handle(Geom_Plane)::DownCast(St(u[0]).surface).IsNull() ? 1 : 0;
    auto plane = Handle(Geom_Plane)::DownCast(St(u[k]).surface);
    auto cyl = Handle(Geom_CylindricalSurface)::DownCast(St(u[1 - k]).surface);
    auto wasPlane = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[u[k]]));
    auto wasCyl = Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(m_ix->oriented[u[1 - k]]));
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

namespace {

// A surface's meridian in the half-plane through an axis (O, d): a point (rho, z) and a unit
// direction; a plane across the axis, a cylinder or cone about it. False for any other.
bool Meridian(const Handle(Geom_Surface) &s, const gp_Pnt &o, const gp_Dir &d, gp_XY &p, gp_XY &t)
{
    if (auto pl = Handle(Geom_Plane)::DownCast(s)) {
        if (!pl->Pln().Axis().Direction().IsParallel(d, kParallel))
            return false;
        p = gp_XY(0, gp_Vec(o, pl->Pln().Location()).Dot(gp_Vec(d)));
        t = gp_XY(1, 0);
        return true;
    }
    if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(s)) {
        if (!cy->Axis().Direction().IsParallel(d, kParallel))
            return false;
        p = gp_XY(cy->Radius(), gp_Vec(o, cy->Location()).Dot(gp_Vec(d)));
        t = gp_XY(0, 1);
        return true;
    }
    if (auto co = Handle(Geom_ConicalSurface)::DownCast(s)) {
        if (!co->Axis().Direction().IsParallel(d, kParallel))
            return false;
        double along = co->Axis().Direction().Dot(d) > 0 ? 1 : -1;
        p = gp_XY(co->RefRadius(), gp_Vec(o, co->Location()).Dot(gp_Vec(d)));
        t = gp_XY(std::sin(co->SemiAngle()), along * std::cos(co->SemiAngle()));
        return true;
    }
    return false;
}

} // namespace

Handle(Geom_Surface) FaceChangeBody::TorusBlend(const FaceOp &op, FaceState &st,
                                                const Handle(Geom_ToroidalSurface) &old, const int *u)
{
    const TopoDS_Face &f = m_ix->oriented[op.index];
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    // A plane and a cylinder or cone about an axis normal to it; the old tube's
    // centre circle on one side of each. In the half-plane through the axis the
    // unders are lines and the tube's centre is where the two, moved out by the
    // radius towards it, meet.
    int k = Handle(Geom_Plane)::DownCast(St(u[0]).surface).IsNull() ? 1 : 0;
    auto plane = Handle(Geom_Plane)::DownCast(St(u[k]).surface);
    Handle(Geom_Surface) round = St(u[1 - k]).surface, wasRound = SurfaceOfFace(m_ix->oriented[u[1 - k]]);
    Handle(Geom_Surface) wasPlane = SurfaceOfFace(m_ix->oriented[u[k]]);
    auto revolved = [](const Handle(Geom_Surface) &s, gp_Ax1 &axis) {
        if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(s))
            return axis = cy->Axis(), true;
        if (auto co = Handle(Geom_ConicalSurface)::DownCast(s))
            return axis = co->Axis(), true;
        return false;
    };
    gp_Ax1 axisNow, axisWas;
    if (plane.IsNull() || Handle(Geom_Plane)::DownCast(wasPlane).IsNull() || !revolved(round, axisNow) ||
        !revolved(wasRound, axisWas) || !axisNow.IsParallel(plane->Pln().Axis(), kParallel))
        FailAt(KWM_ERROR_unsupported, {f});
    double r = o && o->radius > m_tol ? o->radius : old->MinorRadius();
    Require(r > m_tol, KWM_ERROR_non_positive);
    const gp_Dir d = axisWas.Direction();
    // The old tube's centre in the old half-plane.
    gp_Pnt tube = old->Location().Translated(gp_Vec(old->Position().XDirection()) * old->MajorRadius());
    gp_XY centreWas(gp_Lin(axisWas).Distance(tube), gp_Vec(axisWas.Location(), tube).Dot(gp_Vec(d)));
    gp_XY pw[2], tw[2], pn[2], tn[2];
    const Handle(Geom_Surface) was[2] = {wasPlane, wasRound}, now[2] = {plane, round};
    for (int i = 0; i < 2; ++i)
        if (!Meridian(was[i], axisWas.Location(), d, pw[i], tw[i]) ||
            !Meridian(now[i], axisNow.Location(), d, pn[i], tn[i]))
            FailAt(KWM_ERROR_unsupported, {f});
    // Each line moved out by r on the side the tube was.
    for (int i = 0; i < 2; ++i) {
        gp_XY n(tw[i].Y(), -tw[i].X());
        double side = (centreWas - pw[i]).Dot(n) >= 0 ? 1 : -1;
        pn[i] += gp_XY(tn[i].Y(), -tn[i].X()) * (side * r);
    }
    double det = tn[0].X() * -tn[1].Y() + tn[1].X() * tn[0].Y();
    if (std::abs(det) < kParallel)
        FailAt(KWM_ERROR_no_geometry, {f});
    gp_XY delta = pn[1] - pn[0];
    double a = (delta.X() * -tn[1].Y() + tn[1].X() * delta.Y()) / det;
    gp_XY centre = pn[0] + tn[0] * a;
    double major = centre.X();
    // Inside a cylinder the tube may be wider than its centre circle (a vertical round of 5 under
    // a top round of 3): the quarter used stays clear of the axis while the centre circle is real.
    Require(major > m_tol, KWM_ERROR_non_positive);
    gp_Pnt c = axisNow.Location().Translated(gp_Vec(d) * centre.Y());
    gp_Ax3 frame = old->Position();
    gp_Dir dir = axisNow.Direction();
    if (gp_Vec(dir).Dot(gp_Vec(frame.Direction())) < 0)
        dir.Reverse();
    frame.SetLocation(c);
    frame.SetDirection(dir);
    st.blendParams = {r, r};
    return new Geom_ToroidalSurface(frame, major, r);
}

Handle(Geom_Surface) FaceChangeBody::Chamfer(const FaceOp &op, FaceState &st, const gp_Pln *now, const gp_Pln *was)
{
    const TopoDS_Face &f = m_ix->oriented[op.index];
    auto old = Handle(Geom_Plane)::DownCast(SurfaceOfFace(f));
    if (old.IsNull())
        FailAt(KWM_ERROR_unsupported, {f});
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    int type = o ? o->parameter_type : KWM_param_edge_offset_c;
    bool given = o && o->n_parameters >= 2 && o->parameters;
    // A change that names no chamfer type (a dependent chamfer at the default options) keeps the
    // chamfer as its label describes it.
    std::vector<double> labelled;
    if (type == KWM_param_none_c && !given) {
        auto data = Toolkit::Data(m_body);
        auto it = data->chamfers.find(op.tag);
        if (it != data->chamfers.end()) {
            type = it->second.paramType;
            if (it->second.params.size() >= 2)
                labelled = it->second.params;
        }
    }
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
    if (given) {
        p[0] = o->parameters[0];
        p[1] = o->parameters[1];
    } else if (labelled.size() >= 2) {
        p[0] = labelled[0];
        p[1] = labelled[1];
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
    const TopoDS_Face &f = m_ix->oriented[op.index];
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

} // namespace kwm
