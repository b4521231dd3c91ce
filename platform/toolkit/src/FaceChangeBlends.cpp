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

Handle(Geom_Surface) FaceChangeBody::TorusBlend(const FaceOp &op, FaceState &st,
                                                const Handle(Geom_ToroidalSurface) &old, const int *u)
{
    const TopoDS_Face &f = m_ix->oriented[op.index];
    const auto *o = static_cast<const KWM_FACE_change_blend_o_s *>(op.change->options);
    // A plane and a cylinder standing on it, the old tube's centre circle on one
    // side of each.
    int k = Handle(Geom_Plane)::DownCast(St(u[0]).surface).IsNull() ? 1 : 0;
    auto plane = Handle(Geom_Plane)::DownCast(St(u[k]).surface);
    auto cyl = Handle(Geom_CylindricalSurface)::DownCast(St(u[1 - k]).surface);
    auto oldPlane = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[u[k]]));
    auto oldCyl = Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(m_ix->oriented[u[1 - k]]));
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
    // Inside a cylinder the tube may be wider than its centre circle (a vertical round of 5 under
    // a top round of 3): the quarter used stays clear of the axis while the centre circle is real.
    Require(major > m_tol, KWM_ERROR_non_positive);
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
