#include "FaceChangeSlide.h"

#include "EdgeHeldPlace.h"
#include "FaceChangeBody.h"
#include "FaceChangeTools.h"
#include "PlaneCurveStore.h"

#include <BRep_CurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopExp_Explorer.hxx>

#include <algorithm>
#include <unordered_map>

#include <cmath>
#include <lithocore/lx_face_surface.h>
#include <lithocore/lx_edge_curve.h>
#include <lithocore/lx_type_of.h>

namespace kwm {

bool FaceChangeSlide::InParameters(const Handle(Geom_Surface) &surface, const gp_Trsf &motion, gp_Vec2d &shift)
{
    if (surface.IsNull() || std::abs(motion.ScaleFactor() - 1) > 1e-15)
        return false;
    // A translation, whichever form the transform was made in (one made as a translation holds
    // the identity matrix).
    if (motion.Form() != gp_Translation && motion.Form() != gp_Identity) {
        const gp_Mat &m = motion.HVectorialPart();
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                if (std::abs(m(i, j) - (i == j ? 1.0 : 0.0)) > 1e-15)
                    return false;
    }
    const gp_XYZ t = motion.TranslationPart();
    // The motion may leave the surface by far less than any tolerance only.
    const double off = 1e-9;
    // (none of the three kinds has a subclass: each is told by its type record, without the walk
    // up the classes a cast makes; asked of every rim a translation carries along its wall)
    const Handle(Standard_Type) &type = surface->DynamicType();
    if (type == lxs::TypeOf<Geom_Plane>()) {
        const gp_Ax3 &a = static_cast<const Geom_Plane &>(*surface).Position();
        if (std::abs(t.Dot(a.Direction().XYZ())) > off)
            return false;
        shift = gp_Vec2d(t.Dot(a.XDirection().XYZ()), t.Dot(a.YDirection().XYZ()));
        return true;
    }
    if (type == lxs::TypeOf<Geom_CylindricalSurface>()) {
        const gp_XYZ z = static_cast<const Geom_CylindricalSurface &>(*surface).Position().Direction().XYZ();
        if (t.Crossed(z).Modulus() > off)
            return false;
        shift = gp_Vec2d(0.0, t.Dot(z));
        return true;
    }
    if (type == lxs::TypeOf<Geom_SurfaceOfLinearExtrusion>()) {
        const gp_XYZ d = static_cast<const Geom_SurfaceOfLinearExtrusion &>(*surface).Direction().XYZ();
        if (t.Crossed(d).Modulus() > off)
            return false;
        shift = gp_Vec2d(0.0, t.Dot(d));
        return true;
    }
    return false;
}

} // namespace kwm

namespace kwm {

namespace {

// Whether the edge's parameter curves on the face are those the change handed out
// as the old ones kept or shifted (both ways round a seam).
// Read from the edge's own curves in one walk: the first held on the face's surface is the one
// the shape tool hands out either way round, its second curve too when it is a seam's (a face
// holding none hands out a curve made afresh, never a kept one).
bool KeptOn(const FaceChangeModification &mod, const TopoDS_Edge &e, const TopoDS_Face &face)
{
    TopLoc_Location l;
    const Handle(Geom_Surface) &s = lxs::FaceSurface::Of(face, l);
    const TopLoc_Location at = EdgeHeldPlace(l, e);
    auto kept = [&](const Handle(Geom2d_Curve) &c) { return mod.Kept(c) || mod.Slid(c); };
    const auto *edge = static_cast<const BRep_TEdge *>(e.TShape().get());
    for (BRep_ListIteratorOfListOfCurveRepresentation it(edge->Curves()); it.More(); it.Next()) {
        const Handle(BRep_CurveRepresentation) &c = it.Value();
        if (c->IsCurveOnSurface(s, at))
            return kept(c->PCurve()) && (!c->IsCurveOnClosedSurface() || kept(c->PCurve2()));
    }
    return false;
}

// Whether the first of the edge's parameter curves on the face's surface (the one read) holds two
// curves, one for each sense of the edge.
bool SeamOn(const TopoDS_Edge &e, const TopoDS_Face &face)
{
    TopLoc_Location l;
    const Handle(Geom_Surface) &s = lxs::FaceSurface::Of(face, l);
    const TopLoc_Location at = EdgeHeldPlace(l, e);
    const auto *edge = static_cast<const BRep_TEdge *>(e.TShape().get());
    for (BRep_ListIteratorOfListOfCurveRepresentation it(edge->Curves()); it.More(); it.Next())
        if (it.Value()->IsCurveOnSurface(s, at))
            return it.Value()->IsCurveOnClosedSurface();
    return false;
}

// A straight edge whose faces keep their surfaces and its parameter curves, and only its
// ends move along it: where each parameter curve maps straight onto the surface (a line on a
// plane, a ruling of a cylinder or an extrusion), the gap between the two curves is affine in
// the parameter, so it stays within the edge's tolerance over the new range when it does at
// both new ends.
bool StraightStaysOn(const TopoDS_Edge &e, const TopoDS_Face &face, double first, double last)
{
    // (none of the kinds asked has a subclass: their type records alone tell them, without the
    // walk up the classes a cast makes; asked of every straight edge a change moves the ends of)
    auto is = [](const auto &h, const Handle(Standard_Type) &type) { return !h.IsNull() && h->DynamicType() == type; };
    double a = 0, b = 0;
    Handle(Geom_Curve) c = facechange::Basis(lxs::EdgeCurve::Of(e, a, b)); // both placed
    if (!is(c, lxs::TypeOf<Geom_Line>()))
        return false;
    const Handle(Geom_Surface) s = facechange::Basis(lxs::FaceSurface::Of(face));
    const bool plane = is(s, lxs::TypeOf<Geom_Plane>());
    const bool ruled = is(s, lxs::TypeOf<Geom_CylindricalSurface>()) || is(s, lxs::TypeOf<Geom_SurfaceOfLinearExtrusion>());
    if (!plane && !ruled)
        return false;
    const double tol = BRep_Tool::Tolerance(e);
    // The edge's parameter curve on the face is read by its sense only where the edge holds two
    // there (a seam): else both senses read the same curve (stored, or the one projected onto a
    // plane), and one look answers for both.
    const bool seam = SeamOn(e, face);
    for (TopAbs_Orientation o : {TopAbs_FORWARD, TopAbs_REVERSED}) {
        if (o == TopAbs_REVERSED && !seam)
            break;
        Handle(Geom2d_Curve) p = PlaneCurveStore::CurveOnSurface(TopoDS::Edge(e.Oriented(o)), face, a, b);
        while (is(p, lxs::TypeOf<Geom2d_TrimmedCurve>()))
            p = static_cast<const Geom2d_TrimmedCurve *>(p.get())->BasisCurve();
        if (!is(p, lxs::TypeOf<Geom2d_Line>()))
            return false;
        const auto *line = static_cast<const Geom2d_Line *>(p.get());
        if (ruled && std::abs(line->Direction().X()) > 1e-12)
            return false;
        for (double t : {first, last}) {
            gp_Pnt2d uv = line->Value(t);
            if (s->Value(uv.X(), uv.Y()).Distance(c->Value(t)) > tol)
                return false;
        }
    }
    return true;
}

} // namespace

bool FaceChangeBody::KeepsSameParameter(const TopoDS_Shape &was, const TopoDS_Edge &now) const
{
    const TopoDS_Edge &old = TopoDS::Edge(was);
    if (BRep_Tool::Degenerated(old) || !BRep_Tool::SameParameter(old) || !BRep_Tool::SameRange(old))
        return false;
    const int index = m_ix->edges.FindIndex(old);
    if (index == 0)
        return false;
    double of, ol;
    BRep_Tool::Range(old, of, ol); // (the same in either sense)
    const std::pair<double, double> *range = m_mod->ranges.Seek(old);
    const bool sameRange = !range || (std::abs(range->first - of) <= 1e-12 * (1 + std::abs(of)) &&
                                      std::abs(range->second - ol) <= 1e-12 * (1 + std::abs(ol)));
    if (const gp_Trsf *moved = m_mod->edgeTransforms.Seek(old)) {
        // Moved rigidly, its range as it was: its parameter curves kept or shifted.
        if (std::abs(moved->ScaleFactor() - 1) > 1e-12 || !sameRange)
            return false;
        for (int f : FacesOfEdge(index))
            if (!KeptOn(*m_mod, now, TopoDS::Face(NewFace(f))))
                return false;
        return true;
    }
    if (m_mod->curves.IsBound(old) || !range)
        return false;
    // Its curve kept, only its ends moved along it.
    for (int f : FacesOfEdge(index)) {
        if (St(f).changed)
            return false;
        if (!StraightStaysOn(TopoDS::Edge(now.Oriented(TopAbs_FORWARD)), TopoDS::Face(NewFace(f)), range->first,
                             range->second))
            return false;
    }
    return true;
}

bool FaceChangeBody::TolerancesFollow(const NCollection_Map<TopoDS_Shape, lxs::ShapeHasher> &edges) const
{
    // The faces holding each edge, as the change leaves them: the touched ones of those that held
    // the edge it is the image of (the topology stays), not every edge of a face of many loops.
    // Each re-made edge is listed once among the images.
    for (const auto &[was, now] : m_images) {
        if (was.ShapeType() != TopAbs_EDGE || !edges.Contains(now))
            continue;
        const TopoDS_Edge &e = TopoDS::Edge(now);
        const double tol = BRep_Tool::Tolerance(e);
        for (int i : FacesOfEdge(m_ix->edges.FindIndex(was)))
            if (std::binary_search(m_touched.begin(), m_touched.end(), i) && // listed ascending
                BRep_Tool::Tolerance(TopoDS::Face(NewFace(i))) > tol)
                return false;
        for (TopoDS_Iterator v(e); v.More(); v.Next())
            if (BRep_Tool::Tolerance(TopoDS::Vertex(v.Value())) < tol)
                return false;
    }
    return true;
}

} // namespace kwm
