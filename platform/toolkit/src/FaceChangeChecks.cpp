// The checks of a face change's candidate before anything is committed: the
// clash check and the body check, both on what the change touched only.
#include "FaceChangeBody.h"

#include "BodyOp.h"
#include "Clusters.h"
#include "FaceBoxes.h"
#include "FaceChangeGeometry.h"
#include "FaceChangeSharedCurveMeet.h"
#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <lithocore/lx_state_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Edge.hxx>
#include <BRepCheck_Face.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRepCheck_Vertex.hxx>
#include <BRepCheck_Wire.hxx>
#include <NCollection_IncAllocator.hxx>
#include <NCollection_Map.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Plane.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <BRepTools.hxx>
#include <Geom2d_Curve.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <ElSLib.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <functional>
#include <cmath>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>

#include <map>
#include <memory>
#include <set>
#include <lithocore/lx_face_surface.h>
#include <lithocore/lx_edge_curve.h>
#include <lithocore/lx_type_of.h>

namespace kwm {

using namespace facechange;

namespace {

// Whether the loop (of the face) lies inside the region the classifier
// holds, by the first point of its first edge.
bool LoopWithin(const BRepTopAdaptor_FClass2d &within, const TopoDS_Shape &loop, const TopoDS_Face &face)
{
    TopExp_Explorer x(loop, TopAbs_EDGE);
    if (!x.More())
        return true;
    double a = 0, b = 0;
    Handle(Geom2d_Curve) c = BRep_Tool::CurveOnSurface(TopoDS::Edge(x.Current()), face, a, b);
    return !c.IsNull() && within.Perform(c->Value(a)) == TopAbs_IN;
}

// A plane with many loops checked as a whole classifies every loop against
// every other; loops whose boxes are apart can neither cross nor nest, so the
// face is checked as its outer loop with each cluster of inner loops whose
// boxes meet. A lone inner loop apart from every edge of the outer loop
// cannot cross it either: it is checked on its own, turned round as an
// island, and inside the outer loop by one of its points. False when one is
// outside.
bool AddForCheck(BRep_Builder &builder, TopoDS_Compound &into, const TopoDS_Shape &face, double tol)
{
    // The loops as the face holds them (not turned with the face).
    const TopoDS_Face f = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    std::vector<TopoDS_Shape> inner;
    TopoDS_Wire outer = BRepTools::OuterWire(f);
    for (TopoDS_Iterator it(f); it.More(); it.Next())
        if (!it.Value().IsSame(outer))
            inner.push_back(it.Value());
    TopLoc_Location loc;
    Handle(Geom_Surface) surface = lxs::FaceSurface::Of(f, loc);
    if (inner.size() < 4 || outer.IsNull() || Handle(Geom_Plane)::DownCast(surface).IsNull()) {
        builder.Add(into, face);
        return true;
    }
    // The loops' boxes and the outer loop's edges' boxes in trees, so that
    // each loop meets only the boxes near it.
    std::vector<Bnd_Box> box(inner.size());
    for (size_t k = 0; k < inner.size(); ++k) {
        BRepBndLib::Add(inner[k], box[k], false);
        box[k].Enlarge(tol);
    }
    Clusters joined;
    const std::vector<std::vector<int>> meeting = FaceBoxes::Meetings(box, box);
    for (size_t a = 0; a < inner.size(); ++a) {
        joined.Join(int(a), int(a));
        for (int b : meeting[a])
            joined.Join(int(a), b);
    }
    std::vector<Bnd_Box> rim;
    for (TopExp_Explorer x(outer, TopAbs_EDGE); x.More(); x.Next()) {
        rim.emplace_back();
        BRepBndLib::Add(x.Current(), rim.back(), false);
        rim.back().Enlarge(tol);
    }
    const std::vector<std::vector<int>> onRim = FaceBoxes::Meetings(rim, box);
    auto onSurface = [&] {
        TopoDS_Face part;
        builder.MakeFace(part, surface, loc, BRep_Tool::Tolerance(f));
        return part;
    };
    TopoDS_Face alone;
    std::unique_ptr<BRepTopAdaptor_FClass2d> within;
    for (const auto &[r, members] : joined.Groups()) {
        (void)r;
        const bool apart = members.size() == 1 && onRim[members[0]].empty();
        if (!apart) {
            TopoDS_Face part = onSurface();
            builder.Add(part, outer);
            for (int k : members)
                builder.Add(part, inner[k]);
            part.Orientation(face.Orientation());
            builder.Add(into, part);
            continue;
        }
        if (alone.IsNull()) {
            alone = onSurface();
            builder.Add(alone, outer);
            builder.Add(into, alone.Oriented(face.Orientation()));
            within = std::make_unique<BRepTopAdaptor_FClass2d>(alone, tol);
        }
        const TopoDS_Shape &loop = inner[members[0]];
        TopoDS_Face island = onSurface();
        builder.Add(island, loop.Reversed());
        island.Orientation(face.Orientation());
        builder.Add(into, island);
        if (!LoopWithin(*within, loop, f))
            return false;
    }
    return true;
}

// A face's surface as its adaptor reads it (a plane or a cylinder, or another kind): straight from
// the surface when it is a bare plane or cylinder held in place, else through the adaptor.
GeomAbs_SurfaceType PlaneOrCylinder(const TopoDS_Face &f, bool byAdaptor, gp_Pln &plane, gp_Cylinder &cylinder)
{
    if (!byAdaptor) {
        TopLoc_Location placed;
        const Handle(Geom_Surface) &s = lxs::FaceSurface::Of(f, placed);
        if (!s.IsNull() && placed.IsIdentity()) {
            // As the adaptor hands them out: moved by the (identity) placement.
            if (s->DynamicType() == lxs::TypeOf<Geom_Plane>()) {
                plane = static_cast<const Geom_Plane *>(s.get())->Pln().Transformed(gp_Trsf());
                return GeomAbs_Plane;
            }
            if (s->DynamicType() == lxs::TypeOf<Geom_CylindricalSurface>()) {
                cylinder = static_cast<const Geom_CylindricalSurface *>(s.get())->Cylinder().Transformed(gp_Trsf());
                return GeomAbs_Cylinder;
            }
        }
    }
    BRepAdaptor_Surface sa(f, Standard_False);
    if (sa.GetType() == GeomAbs_Plane)
        plane = sa.Plane();
    else if (sa.GetType() == GeomAbs_Cylinder)
        cylinder = sa.Cylinder();
    return sa.GetType();
}

// An edge's circle as its adaptor reads it, with its range and its point at the parameter
// asked (at the range's start when at is null): straight from the edge's curve when it is a
// circle (or a trim of one) held in place, else through the adaptor. False for an edge whose
// curve is no circle.
struct EdgeCircle {
    gp_Circ circle;
    double first = 0, last = 0;
};
bool CircleOf(const TopoDS_Edge &e, bool byAdaptor, EdgeCircle &out, bool atLast, gp_Pnt &point)
{
    if (!byAdaptor) {
        TopLoc_Location placed;
        double f = 0, l = 0;
        Handle(Geom_Curve) c = lxs::EdgeCurve::Of(e, placed, f, l);
        if (!c.IsNull() && placed.IsIdentity()) {
            while (c->DynamicType() == lxs::TypeOf<Geom_TrimmedCurve>())
                c = static_cast<const Geom_TrimmedCurve *>(c.get())->BasisCurve();
            if (c->DynamicType() == lxs::TypeOf<Geom_Line>())
                return false;
            if (c->DynamicType() == lxs::TypeOf<Geom_Circle>()) {
                const Geom_Circle *circle = static_cast<const Geom_Circle *>(c.get());
                out.circle = circle->Circ();
                out.circle.Transform(gp_Trsf());
                out.first = f;
                out.last = l;
                point = circle->Value(atLast ? l : f);
                return true;
            }
        }
    }
    BRepAdaptor_Curve c(e);
    if (c.GetType() != GeomAbs_Circle)
        return false;
    out.circle = c.Circle();
    out.first = c.FirstParameter();
    out.last = c.LastParameter();
    point = c.Value(atLast ? out.last : out.first);
    return true;
}

} // namespace

namespace facechange {

bool ArcsCoverCylinder(const TopoDS_Face &a, const TopoDS_Face &b, const std::vector<TopoDS_Edge> &shared, double tol,
                       bool byAdaptors)
{
    gp_Pln pa, pb;
    gp_Cylinder ca, cb;
    const GeomAbs_SurfaceType ta = PlaneOrCylinder(a, byAdaptors, pa, ca);
    const GeomAbs_SurfaceType tb = PlaneOrCylinder(b, byAdaptors, pb, cb);
    const bool planeFirst = ta == GeomAbs_Plane && tb == GeomAbs_Cylinder;
    if (!planeFirst && !(tb == GeomAbs_Plane && ta == GeomAbs_Cylinder))
        return false;
    const gp_Pln plane = planeFirst ? pa : pb;
    const gp_Cylinder cylinder = planeFirst ? cb : ca;
    const TopoDS_Face &round = planeFirst ? b : a;
    const gp_Dir axis = cylinder.Axis().Direction();
    if (std::abs(axis.Dot(plane.Axis().Direction())) < 1 - 1e-12)
        return false;
    const double r = cylinder.Radius();
    // The circle's centre: the axis through the plane.
    const gp_Pnt origin = cylinder.Location();
    const double along = gp_Vec(origin, plane.Location()).Dot(gp_Vec(plane.Axis().Direction())) /
                         axis.Dot(plane.Axis().Direction());
    const gp_Pnt centre = origin.Translated(gp_Vec(axis) * along);
    std::vector<std::pair<double, double>> spans; // round the axis, as the cylinder's u runs
    double slack = tol / r;
    for (const TopoDS_Edge &e : shared) {
        if (BRep_Tool::Degenerated(e))
            continue;
        // The point where the arc starts round the axis: its first end, or its last when it
        // runs round the axis against the cylinder's sense.
        EdgeCircle ec;
        gp_Pnt start;
        if (!CircleOf(e, byAdaptors, ec, false, start))
            continue;
        const gp_Circ &circle = ec.circle;
        const double reach = BRep_Tool::Tolerance(e) + tol;
        if (std::abs(circle.Radius() - r) > reach || circle.Location().Distance(centre) > reach ||
            std::abs(circle.Axis().Direction().Dot(axis)) < 1 - 1e-12)
            continue;
        slack = std::max(slack, 2 * reach / r);
        const double f = ec.first, l = ec.last;
        const bool sameSense = circle.Axis().Direction().Dot(axis) > 0;
        if (!sameSense)
            CircleOf(e, byAdaptors, ec, true, start);
        double u = 0, v = 0;
        ElSLib::Parameters(cylinder, start, u, v);
        spans.emplace_back(u, u + (l - f));
    }
    if (spans.empty())
        return false;
    // A shared whole circle covers any reach a face has round the axis (under two turns):
    // the face's bounds are not needed.
    for (const auto &[s0, s1] : spans)
        if (s1 - s0 >= 2 * M_PI - slack)
            return true;
    double u0, u1, v0, v1;
    BRepTools::UVBounds(round, u0, u1, v0, v1);
    // Each span where it runs near the face's reach, once round either way.
    std::vector<std::pair<double, double>> near;
    for (const auto &[s0, s1] : spans) {
        const double shift = 2 * M_PI * std::floor((u0 - s0) / (2 * M_PI));
        for (int k = 0; k <= 2; ++k)
            near.emplace_back(s0 + shift + 2 * M_PI * k, s1 + shift + 2 * M_PI * k);
    }
    std::sort(near.begin(), near.end());
    std::vector<std::pair<double, double>> joined{near.front()};
    for (const auto &s : near)
        if (s.first <= joined.back().second + slack)
            joined.back().second = std::max(joined.back().second, s.second);
        else
            joined.push_back(s);
    for (const auto &[s0, s1] : joined)
        if (u0 >= s0 - slack && u1 <= s1 + slack)
            return true;
    return false;
}

} // namespace facechange

namespace {

// Whether the two faces' surfaces lie apart by more than the gap and the
// tolerances of what bounds the faces: parallel planes, coaxial or parallel
// cylinders one inside the other or side by side, a cylinder along a plane
// and off it. Faces whose surfaces never meet cannot cross (a bore and the
// counterbore round it).
bool SurfacesApart(const TopoDS_Face &a, const TopoDS_Face &b, double gap)
{
    BRepAdaptor_Surface sa(a, Standard_False), sb(b, Standard_False);
    if (sa.GetType() == GeomAbs_Cylinder && sb.GetType() == GeomAbs_Plane)
        std::swap(sa, sb);
    gap += std::max({BRep_Tool::MaxTolerance(a, TopAbs_VERTEX), BRep_Tool::MaxTolerance(a, TopAbs_EDGE),
                     BRep_Tool::MaxTolerance(b, TopAbs_VERTEX), BRep_Tool::MaxTolerance(b, TopAbs_EDGE),
                     BRep_Tool::Tolerance(a), BRep_Tool::Tolerance(b)});
    auto parallel = [](const gp_Dir &x, const gp_Dir &y) { return std::abs(x.Dot(y)) >= 1 - 1e-12; };
    if (sa.GetType() == GeomAbs_Plane && sb.GetType() == GeomAbs_Plane) {
        const gp_Pln p = sa.Plane(), q = sb.Plane();
        return parallel(p.Axis().Direction(), q.Axis().Direction()) && p.Distance(q.Location()) > gap;
    }
    if (sa.GetType() == GeomAbs_Plane && sb.GetType() == GeomAbs_Cylinder) {
        const gp_Pln p = sa.Plane();
        const gp_Cylinder c = sb.Cylinder();
        return std::abs(c.Axis().Direction().Dot(p.Axis().Direction())) <= 1e-12 &&
               p.Distance(c.Location()) > c.Radius() + gap;
    }
    if (sa.GetType() == GeomAbs_Cylinder && sb.GetType() == GeomAbs_Cylinder) {
        const gp_Cylinder c = sa.Cylinder(), d = sb.Cylinder();
        if (!parallel(c.Axis().Direction(), d.Axis().Direction()))
            return false;
        const double apart = gp_Lin(c.Axis()).Distance(d.Location());
        const double big = std::max(c.Radius(), d.Radius()), small = std::min(c.Radius(), d.Radius());
        return apart + small < big - gap || apart > big + small + gap;
    }
    return false;
}

using ShapeSet = NCollection_Map<TopoDS_Shape, TopTools_ShapeMapHasher>;

// Whether the result holds no fault, in any context.
bool Clean(const Handle(BRepCheck_Result) & r)
{
    for (r->InitContextIterator(); r->MoreShapeInContext(); r->NextShapeInContext())
        if (r->StatusOnShape().First() != BRepCheck_NoError)
            return false;
    return true;
}

// Whether a check found nothing but a loop crossing itself.
bool OnlyCrossing(const Handle(BRepCheck_Result) & r)
{
    bool crossing = false;
    for (r->InitContextIterator(); r->MoreShapeInContext(); r->NextShapeInContext())
        for (BRepCheck_Status s : r->StatusOnShape())
            if (s == BRepCheck_SelfIntersectingWire)
                crossing = true;
            else if (s != BRepCheck_NoError)
                return false;
    return crossing;
}

// The shape check of one face of the candidate (or of a part of one: some of
// its loops on its surface), made as the whole-shape check makes it but only
// on what the change made anew: each new edge (every edge, on a new surface)
// in the face, the vertices of those edges and every new vertex, each loop
// holding a new edge, then the face's loops together. What the change left as
// it was, on the surface it was on, checks as it did in the body before; so
// does a loop failing only by crossing itself where asRead finds the crossing
// the file's own, carried along.
bool FaceValid(const TopoDS_Shape &part, bool surfaceNew, const ShapeSet &fresh,
               const std::function<bool(const TopoDS_Wire &)> &asRead)
{
    bool any = surfaceNew;
    ShapeSet edges; // a seam's check on the face takes both its curves
    ShapeSet vertices;
    for (TopExp_Explorer x(part, TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Shape &e = x.Current();
        const bool edgeNew = surfaceNew || fresh.Contains(e);
        for (TopoDS_Iterator v(e); v.More(); v.Next())
            if (edgeNew || fresh.Contains(v.Value()))
                vertices.Add(v.Value());
        if (!edgeNew || !edges.Add(e))
            continue;
        any = true;
        Handle(BRepCheck_Edge) r = new BRepCheck_Edge(TopoDS::Edge(e));
        r->GeometricControls(Standard_True);
        if (!Clean(r))
            return false;
        r->InContext(part);
        if (!Clean(r))
            return false;
    }
    if (!any && vertices.IsEmpty())
        return true;
    TopTools_IndexedDataMapOfShapeListOfShape edgesAt;
    TopExp::MapShapesAndAncestors(part, TopAbs_VERTEX, TopAbs_EDGE, edgesAt);
    for (ShapeSet::Iterator it(vertices); it.More(); it.Next()) {
        Handle(BRepCheck_Vertex) r = new BRepCheck_Vertex(TopoDS::Vertex(it.Key()));
        if (const TopTools_ListOfShape *at = edgesAt.Seek(it.Key()))
            for (const TopoDS_Shape &e : *at)
                r->InContext(e);
        r->InContext(part);
        if (!Clean(r))
            return false;
    }
    for (TopoDS_Iterator w(part); w.More(); w.Next()) {
        if (w.Value().ShapeType() != TopAbs_WIRE)
            continue;
        bool wireNew = surfaceNew;
        for (TopoDS_Iterator e(w.Value()); e.More() && !wireNew; e.Next())
            wireNew = fresh.Contains(e.Value());
        if (!wireNew)
            continue;
        Handle(BRepCheck_Wire) r = new BRepCheck_Wire(TopoDS::Wire(w.Value()));
        r->GeometricControls(Standard_True);
        r->InContext(part);
        if (!Clean(r) && !(OnlyCrossing(r) && asRead(TopoDS::Wire(w.Value()))))
            return false;
    }
    Handle(BRepCheck_Face) f = new BRepCheck_Face(TopoDS::Face(part));
    if (!Clean(f))
        return false;
    f->GeometricControls(Standard_True);
    // The loops' crossings and nesting come back as the answer, not all kept.
    return f->OrientationOfWires(Standard_True) == BRepCheck_NoError && Clean(f);
}

// The box grown on every side by a hair more than rounding can move its bounds (its gap kept): a
// box got in closed form or by moving the old one then holds all the general box holds.
Bnd_Box WidenedByRounding(const Bnd_Box &b)
{
    if (b.IsVoid())
        return b;
    double x0, y0, z0, x1, y1, z1;
    b.Get(x0, y0, z0, x1, y1, z1);
    const double gap = b.GetGap();
    const double hair = 1e-12 * (1 + std::max({std::abs(x0), std::abs(y0), std::abs(z0), std::abs(x1), std::abs(y1),
                                               std::abs(z1)}));
    Bnd_Box out;
    out.Update(x0 + gap - hair, y0 + gap - hair, z0 + gap - hair, x1 - gap + hair, y1 - gap + hair, z1 - gap + hair);
    out.SetGap(gap);
    return out;
}

} // namespace

bool FaceChangeBody::CarriedExactly(int face) const
{
    if (!CarriedWhole(face) || std::abs(St(face).trsf->ScaleFactor() - 1) > 1e-12)
        return false;
    const TopoDS_Face &now = TopoDS::Face(NewFace(face));
    bool kept = true;
    auto at = [&](const TopoDS_Edge &e) {
        if (!kept || BRep_Tool::Degenerated(e))
            return; // a pole keeps its parameter curve on a moved surface
        double a = 0, b = 0;
        kept = m_mod->Kept(BRep_Tool::CurveOnSurface(e, now, a, b));
    };
    if (const std::vector<TopoDS_Edge> *edges = NewEdges(face))
        for (const TopoDS_Edge &e : *edges)
            at(e);
    else
        ForEachEdge(now, at);
    return kept;
}

std::vector<int> FaceChangeBody::Near(FaceBoxes &boxes) const
{
    // By face index, each once in the order met: the touched faces, then those their boxes reach.
    std::vector<int> near;
    std::vector<char> seen(m_ix->faces.Extent() + 1, 0);
    auto add = [&](int f) {
        if (!seen[f]) {
            seen[f] = 1;
            near.push_back(f);
        }
    };
    near.reserve(m_touched.size());
    for (int i : m_touched)
        add(i);
    std::vector<Bnd_Box> asked;
    for (int i : m_touched) {
        if (!St(i).changed)
            continue;
        asked.push_back(NewBox(i));
        asked.back().Enlarge(10 * m_tol);
    }
    for (const std::vector<TopoDS_Shape> &reached : boxes.Reaching(asked))
        for (const TopoDS_Shape &f : reached)
            add(m_ix->faces.FindIndex(f));
    return near;
}

void FaceChangeBody::Clash(const std::vector<int> &near)
{
    if (!m_hasOptions || m_options.clash_check == KWM_clash_check_off_c ||
        m_options.profile_token == KWM_profile_self_intersect_c)
        return;
    // The changed faces against the faces their boxes reach (and every face the
    // change re-trimmed), as they are after the change. A plane crossed inside
    // one of its loops is crossed within the box of the faces round that loop,
    // so of a reached plane only the loops beside reached faces are needed.
    BRep_Builder builder;
    std::vector<std::pair<TopoDS_Shape, int>> added; // (face as after the change, old index)
    added.reserve(near.size());
    for (int i : near) {
        bool plane = !AsLeaf<Geom_Plane>(WasSurface(i)).IsNull();
        added.emplace_back(St(i).changed || !plane ? NewFace(i) : Retrimmed(i), i);
    }
    // The faces holding each edge of a changed face (once per run, in the order added): only
    // those edges are asked which faces they join. Made when a pair first asks (pairs that one
    // reading answers, a plane sliding along its holes, never do).
    Handle(NCollection_BaseAllocator) arena = new NCollection_IncAllocator(); // of the maps' entries
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces(1, arena);
    bool edgeFacesMade = false;
    auto makeEdgeFaces = [&] {
        edgeFacesMade = true;
        size_t changedEdges = 0;
        for (const auto &[f, i] : added)
            if (St(i).changed)
                changedEdges += m_ix->faceEdges[i].size();
        edgeFaces.ReSize(int(changedEdges) + 16);
        for (const auto &[f, i] : added)
            if (St(i).changed)
                ForEachEdge(f, [&](const TopoDS_Edge &e) {
                    if (!edgeFaces.Contains(e))
                        edgeFaces.Add(e, TopTools_ListOfShape(arena));
                });
        for (const auto &fi : added) {
            const TopoDS_Shape &f = fi.first; // named, not bound: the lambda below reads it
            ForEachEdge(f, [&](const TopoDS_Edge &e) {
                if (TopTools_ListOfShape *holders = edgeFaces.ChangeSeek(e))
                    holders->Append(f);
            });
        }
    };
    // Only a changed face and one its box meets can cross; neighbours whose
    // surfaces meet only along the edges they share cannot, nor can two faces
    // that the change carried whole by one motion (they stand to each other as
    // they stood in the body before).
    std::vector<std::pair<size_t, size_t>> left; // into added
    {
        std::vector<Bnd_Box> raw, box; // as made, and enlarged for the search
        for (const auto &[f, i] : added) {
            raw.push_back(f.IsSame(NewFace(i)) ? NewBox(i) : FaceBoxes::BoxOf(f));
            box.push_back(raw.back());
            box.back().Enlarge(10 * m_tol);
        }
        std::map<int, bool> carried;
        auto isCarried = [&](int i) {
            auto it = carried.find(i);
            return it != carried.end() ? it->second : (carried[i] = CarriedWhole(i));
        };
        // The changed faces' boxes against a tree of all the boxes: the pairs
        // looked at are those whose boxes meet, never every two.
        std::vector<char> changed(added.size(), 0);
        std::vector<size_t> movers;
        std::vector<Bnd_Box> moverBoxes;
        for (size_t a = 0; a < added.size(); ++a)
            if (St(added[a].second).changed) {
                changed[a] = 1;
                movers.push_back(a);
                moverBoxes.push_back(box[a]);
            }
        std::vector<std::vector<int>> meets = FaceBoxes::Meetings(box, moverBoxes);
        for (size_t m = 0; m < movers.size(); ++m) {
            const size_t a = movers[m];
            const int ia = added[a].second;
            const TopoDS_Face &fa = TopoDS::Face(added[a].first);
            // The edges fa shares, by the face across them, found in one walk
            // round fa (a plane holding many loops shares one with each face
            // round them), when a pair first asks.
            NCollection_DataMap<TopoDS_Shape, std::vector<TopoDS_Edge>, TopTools_ShapeMapHasher> sharedWith(1, arena);
            bool sharedMade = false;
            auto makeShared = [&] {
                sharedMade = true;
                if (!edgeFacesMade)
                    makeEdgeFaces();
                ForEachEdge(fa, [&](const TopoDS_Edge &e) {
                    if (const TopTools_ListOfShape *holders = edgeFaces.Seek(e))
                        for (const TopoDS_Shape &h : *holders) {
                            std::vector<TopoDS_Edge> *edges = sharedWith.ChangeSeek(h);
                            if (!edges)
                                edges = sharedWith.Bound(h, {});
                            edges->push_back(e);
                        }
                });
            };
            for (int meet : meets[m]) {
                const size_t b = size_t(meet);
                const int ib = added[b].second;
                if (b == a || (b < a && changed[b]))
                    continue;
                if (changed[b] && St(ia).trsf && St(ib).trsf &&
                    FaceChangeGeometry::SameTransform(*St(ia).trsf, *St(ib).trsf) && isCarried(ia) && isCarried(ib))
                    continue;
                if (SlidAlongStill(ia, ib))
                    continue;
                if (!sharedMade)
                    makeShared();
                const std::vector<TopoDS_Edge> *shared = sharedWith.Seek(added[b].first);
                const TopoDS_Face &fb = TopoDS::Face(added[b].first);
                if (shared ? !(ArcsCoverCylinder(fa, fb, *shared, 10 * m_tol) ||
                               MeetOnlyAlongSharedEdges(fa, fb, *shared, 10 * m_tol, &raw[a], &raw[b]) ||
                               TangentNeighboursApart(fa, fb, *shared, 10 * m_tol) ||
                               SplineNeighboursApart(fa, fb, *shared, 10 * m_tol))
                           : !(SurfacesApart(fa, fb, 10 * m_tol) || PiecesApart(fa, fb, 10 * m_tol)))
                    left.emplace_back(a, b);
            }
        }
    }
    if (left.empty())
        return;
    auto neighbours = [&](int a, int b) {
        for (TopExp_Explorer x(m_ix->faces(a), TopAbs_VERTEX); x.More(); x.Next())
            for (int f : FacesOfVertex(m_ix->vertices.FindIndex(x.Current())))
                if (f == b)
                    return true;
        return false;
    };
    // Each pair left on its own: the self-intersection check of a set of faces
    // looks at every two of them, and only these can cross.
    std::set<std::pair<int, int>> pairs; // (changed, other)
    std::set<std::pair<int, int>> crossing; // of those, the pairs apart as read that cross as faces
    bool neighbourClash = false;
    std::vector<int> unchecked; // the faces of pairs whose check ended in an error
    for (const auto &[a, b] : left) {
        const TopoDS_Shape &fa = added[a].first, &fb = added[b].first;
        TopoDS_Compound two;
        builder.MakeCompound(two);
        builder.Add(two, fa);
        builder.Add(two, fb);
        TopTools_IndexedDataMapOfShapeListOfShape holders;
        TopExp::MapShapesAndAncestors(two, TopAbs_EDGE, TopAbs_FACE, holders);
        TopExp::MapShapesAndAncestors(two, TopAbs_VERTEX, TopAbs_FACE, holders);
        auto holds = [&](const TopoDS_Shape &s, const TopoDS_Shape &f) {
            if (s.ShapeType() == TopAbs_FACE)
                return s.IsSame(f);
            if (const TopTools_ListOfShape *l = holders.Seek(s))
                for (const TopoDS_Shape &h : *l)
                    if (h.IsSame(f))
                        return true;
            return false;
        };
        const int ia = added[a].second, ib = added[b].second;
        const bool near = neighbours(ia, ib);
        std::vector<std::vector<gp_Pnt>> meetings;
        bool failed = false;
        const auto found = BodyOp::SelfInterferences(two, near ? &meetings : nullptr, false, &failed);
        if (failed && unchecked.empty())
            unchecked = {Tag(m_ix->faces(ia)), Tag(m_ix->faces(ib))};
        std::vector<TopoDS_Edge> shared;
        if (near)
            for (int k = 1; k <= holders.Extent(); ++k)
                if (holders.FindKey(k).ShapeType() == TopAbs_EDGE && holds(holders.FindKey(k), fa) &&
                    holds(holders.FindKey(k), fb))
                    shared.push_back(TopoDS::Edge(holders.FindKey(k)));
        for (size_t k = 0; k < found.size(); ++k) {
            const auto &[s1, s2] = found[k];
            if (!(holds(s1, fa) && holds(s2, fb)) && !(holds(s1, fb) && holds(s2, fa)))
                continue;
            // Neighbours touch along their common edges; only faces that
            // meet both as faces cross elsewhere, and faces found to meet
            // only along their common edges (two equal cylinders at a mitre,
            // whose surfaces share a second ellipse through its ends) do not.
            if (near && !(s1.ShapeType() == TopAbs_FACE && s2.ShapeType() == TopAbs_FACE))
                continue;
            if (near && FaceChangeSharedCurveMeet::OnSharedEdges(meetings[k], TopoDS::Face(fa), TopoDS::Face(fb), shared,
                                                                 10 * m_tol))
                continue;
            neighbourClash = neighbourClash || near;
            if (!near && s1.ShapeType() == TopAbs_FACE && s2.ShapeType() == TopAbs_FACE)
                crossing.insert({ia, ib});
            pairs.insert({ia, ib});
        }
    }
    // A check that failed rules no clash out: the change is refused as one that may clash,
    // the faces named, without the callback (no clash was found to tell of).
    if (pairs.empty() && !unchecked.empty())
        FailReported(KWM_ERROR_clash, unchecked, Changed(), KWM_cause_no_geometry_c);
    if (pairs.empty())
        return;
    // One callback per connected cluster of clashing faces.
    Clusters joined;
    for (const auto &[a, b] : pairs)
        joined.Join(a, b);
    std::map<int, std::pair<std::vector<int>, std::vector<int>>> clusters;
    std::vector<int> culprits;
    for (const auto &[r, members] : joined.Groups())
        for (int x : members) {
            auto &cl = clusters[r];
            int t = Tag(m_ix->faces(x));
            (St(x).changed ? cl.first : cl.second).push_back(t);
            culprits.push_back(t);
        }
    // (A change worked out again by keep tells nothing: where its clash stands, the refusal names
    // the faces.)
    if (m_options.clash_callback && !m_byKeep)
        for (auto &[r, cl] : clusters) {
            (void)r;
            int answer = KWM_clash_answer_default_c;
            m_options.clash_callback(neighbourClash ? KWM_clash_neighbour_c : KWM_clash_distant_c, int(cl.first.size()),
                                     cl.first.data(), int(cl.second.size()), cl.second.data(), 0, nullptr,
                                     m_options.clash_data, &answer);
        }
    // No clash is repaired, whatever the answer.
    m_requestClash = !neighbourClash && RequestCrosses(crossing);
    FailReported(KWM_ERROR_clash, culprits, Changed(),
                 neighbourClash ? KWM_cause_clash_neighbour_c : KWM_cause_clash_distant_c);
}

bool FaceChangeBody::CarriedWhole(int face) const
{
    // Asked of one face several times a check (a plane of many loops walks them all): once.
    if (const char *known = m_carriedWhole.Seek(face))
        return *known != 0;
    const FaceState &st = St(face);
    if (!st.changed || !st.trsf || st.trsf->Form() == gp_Identity)
        return m_carriedWhole.Set(face, 0) != 0;
    const gp_Trsf &t = *st.trsf;
    for (int e : m_ix->faceEdges[face]) {
        if (BRep_Tool::Degenerated(TopoDS::Edge(m_ix->edges(e))))
            continue; // a pole: its vertex tells
        const gp_Trsf *moved = m_mod->edgeTransforms.Seek(m_ix->edges(e));
        if (!moved || !FaceChangeGeometry::SameTransform(*moved, t))
            return m_carriedWhole.Set(face, 0) != 0;
    }
    // Its vertices: those of the index's edges (a plane of many loops walked loop by loop down to
    // each vertex costs more than the answer), and any the face holds outside its edges.
    bool carried = true;
    auto at = [&](const TopoDS_Vertex &v) {
        const gp_Pnt *p = m_mod->points.Seek(v);
        carried = p && !(p->Distance(BRep_Tool::Pnt(v).Transformed(t)) > Carried(10 * m_tol, v));
    };
    for (size_t k = 0; k < m_ix->faceEdges[face].size() && carried; ++k) {
        m_ix->EachVertex(m_ix->faceEdges[face][k], [&](int, const TopoDS_Shape &v) {
            if (carried)
                at(TopoDS::Vertex(v)); // (a closed edge's vertex asked once)
        });
    }
    for (TopoDS_Iterator x(m_ix->faces(face)); x.More() && carried; x.Next())
        if (x.Value().ShapeType() == TopAbs_VERTEX)
            at(TopoDS::Vertex(x.Value()));
    return m_carriedWhole.Set(face, carried) != 0;
}

void FaceChangeBody::ClearFaceSlots() const
{
    const size_t faces = size_t(m_ix->faces.Extent()) + 1;
    m_newBoxes.Clear(faces);
    m_carriedWhole.Clear(faces);
    m_bandSense.Clear(faces);
    m_bandShare.Clear(faces);
}

const Bnd_Box &FaceChangeBody::NewBox(int i) const
{
    if (const Bnd_Box *made = m_newBoxes.Seek(i))
        return *made;
    return m_newBoxes.Set(i, KnownBox(i));
}

TopoDS_Shape FaceChangeBody::Retrimmed(int i) const
{
    auto made = m_parts.find(i);
    if (made != m_parts.end())
        return made->second;
    return m_parts[i] = RetrimmedPart(i);
}

TopoDS_Shape FaceChangeBody::RetrimmedPart(int i) const
{
    // A neighbour keeps its surface and most of its loops: only the loops the
    // change re-trimmed, the outer one and those running beside faces that the
    // changed faces' boxes reach can have begun to cross (a loop that crosses a
    // changed one comes within the changed face's box, and so does the face
    // across it). The places of the loops come from the kept index.
    const TopoDS_Face &now = TopoDS::Face(NewFace(i));
    auto retrimmed = m_retrimmed.find(i);
    if (retrimmed == m_retrimmed.end())
        return now; // a face of a placed body, made whole
    const std::vector<TopoDS_Shape> &was = m_ix->loops[i];
    std::vector<char> take(was.size(), 0);
    for (int k : retrimmed->second)
        take[k] = 1;
    // The outer loop, the one the kernel lists first (finding it from the
    // loops' extents would look at every loop); kept once found.
    int &outer = m_ix->outerLoop[i];
    if (outer < 0) {
        outer = int(was.size());
        TopoDS_Shape edge = OuterEdge(Tag(m_ix->faces(i)));
        if (int e = edge.IsNull() ? 0 : m_ix->edges.FindIndex(edge))
            for (const auto &[f, k] : m_ix->edgeLoops[e])
                if (f == i)
                    outer = k;
    }
    if (outer < int(was.size()))
        take[outer] = 1;
    // On a closed surface the loops tell what they bound only together (a
    // part holding the first loop alone can read as inside out): such a face
    // is checked whole.
    const Handle(Geom_Surface) &basis = lxs::FaceSurface::Of(now);
    if (std::find(take.begin(), take.end(), 0) == take.end() ||
        (!basis.IsNull() && (basis->IsUPeriodic() || basis->IsVPeriodic())))
        return now;
    auto beside = [&](int e) {
        for (const auto &[g, k] : m_ix->edgeLoops[e])
            if (g == i)
                take[k] = 1;
    };
    // The edges the face shares with reached faces, from whichever side has
    // fewer edges to walk (a plane of many loops beside a few reached faces).
    if (m_ix->faceEdges[i].size() <= m_reachedEdges) {
        for (int e : m_ix->faceEdges[i])
            for (int f : FacesOfEdge(e))
                if (f != i && m_reached[f])
                    beside(e);
    } else {
        for (int f : m_reachedList)
            if (f != i)
                for (int e : m_ix->faceEdges[f]) {
                    const std::vector<int> &holders = FacesOfEdge(e);
                    if (std::find(holders.begin(), holders.end(), i) != holders.end())
                        beside(e);
                }
    }
    if (std::find(take.begin(), take.end(), 0) == take.end())
        return now;
    // The loops as the face holds them now (not turned with the face), in place.
    TopLoc_Location loc;
    Handle(Geom_Surface) surface = lxs::FaceSurface::Of(now, loc);
    BRep_Builder builder;
    TopoDS_Face part;
    builder.MakeFace(part, surface, loc, BRep_Tool::Tolerance(now));
    int k = 0;
    for (TopoDS_Iterator it(now.Oriented(TopAbs_FORWARD)); it.More(); it.Next(), ++k)
        if (k >= int(take.size()) || take[k])
            builder.Add(part, it.Value());
    part.Orientation(now.Orientation());
    return part;
}

namespace {

// The two rims of a band on the cylinder, by their place along the axis: each a whole circle of
// the cylinder, the rest of the face's one loop its seam. The sense tells which rim bounds the
// band from below (the rim's direction round the axis as the face holds it). False for any
// other face.
struct Rim {
    double along = 0;
    bool sense = false;
};
bool BandRims(const TopoDS_Face &face, const gp_Cylinder &cylinder, double tol, Rim rims[2])
{
    TopoDS_Iterator wires(face);
    if (!wires.More())
        return false;
    const TopoDS_Shape wire = wires.Value();
    wires.Next();
    if (wires.More())
        return false;
    const gp_Ax1 axis = cylinder.Axis();
    int n = 0, seams = 0;
    TopoDS_Shape seam; // the last edge found a seam (the loop runs it twice, once each way)
    for (TopoDS_Iterator e(wire); e.More(); e.Next()) {
        const TopoDS_Edge &edge = TopoDS::Edge(e.Value());
        // The seam met again (its curve read the first time).
        if (!seam.IsNull() && edge.IsSame(seam)) {
            ++seams;
            continue;
        }
        double f, l;
        // (neither kind has a subclass: its type record alone tells it, without the walk up)
        Handle(Geom_Curve) c = lxs::EdgeCurve::Of(edge, f, l);
        while (!c.IsNull() && c->DynamicType() == lxs::TypeOf<Geom_TrimmedCurve>())
            c = static_cast<const Geom_TrimmedCurve *>(c.get())->BasisCurve();
        Handle(Geom_Circle) circle;
        if (!c.IsNull() && c->DynamicType() == lxs::TypeOf<Geom_Circle>())
            circle = static_cast<Geom_Circle *>(c.get());
        // A circle round the cylinder is never its seam (only a line along it can be): the
        // costlier seam question is asked of the other edges alone, once for each edge.
        if (circle.IsNull() && ClosedOn(edge, face)) {
            seam = edge;
            ++seams;
            continue;
        }
        if (circle.IsNull() || n == 2 || std::abs(l - f - 2 * M_PI) > 1e-9 ||
            std::abs(circle->Radius() - cylinder.Radius()) > tol || !circle->Axis().IsParallel(axis, 1e-12) ||
            gp_Lin(axis).Distance(circle->Location()) > tol)
            return false;
        const bool forward = (edge.Orientation() == TopAbs_FORWARD) == (face.Orientation() == TopAbs_FORWARD);
        rims[n].along = gp_Vec(axis.Location(), circle->Location()).Dot(gp_Vec(axis.Direction()));
        rims[n].sense = forward == (circle->Axis().Direction().Dot(axis.Direction()) > 0);
        ++n;
    }
    if (n != 2 || seams != 2)
        return false;
    if (rims[1].along < rims[0].along)
        std::swap(rims[0], rims[1]);
    return rims[1].along - rims[0].along > tol && rims[0].sense != rims[1].sense;
}

} // namespace

namespace facechange {

bool BandBox(const TopoDS_Face &face, double tol, Bnd_Box &box, bool *lowerSense, double *share)
{
    if (!face.Location().IsIdentity())
        return false;
    TopLoc_Location placed;
    const Handle(Geom_Surface) &surface = lxs::FaceSurface::Of(face, placed);
    if (surface.IsNull() || !placed.IsIdentity() || surface->DynamicType() != lxs::TypeOf<Geom_CylindricalSurface>())
        return false;
    const gp_Cylinder cylinder = static_cast<const Geom_CylindricalSurface *>(surface.get())->Cylinder();
    Rim rims[2];
    if (!BandRims(face, cylinder, tol, rims))
        return false;
    // The general box of a face on a cylinder is the cylinder's over the face's parameter range,
    // grown by the face's tolerance; over a whole turn, the box of the two rims. A whole circle of
    // radius r about the direction n reaches r sqrt(1 - n_k^2) from its centre along each axis k.
    const gp_Ax1 &axis = cylinder.Axis();
    const gp_XYZ n = axis.Direction().XYZ();
    const double r = cylinder.Radius();
    const gp_XYZ reach(r * std::sqrt(std::max(0.0, 1 - n.X() * n.X())), r * std::sqrt(std::max(0.0, 1 - n.Y() * n.Y())),
                       r * std::sqrt(std::max(0.0, 1 - n.Z() * n.Z())));
    Bnd_Box made;
    for (const Rim &rim : rims) {
        const gp_XYZ centre = axis.Location().XYZ() + rim.along * n;
        made.Update(centre.X() - reach.X(), centre.Y() - reach.Y(), centre.Z() - reach.Z(), centre.X() + reach.X(),
                    centre.Y() + reach.Y(), centre.Z() + reach.Z());
    }
    box = WidenedByRounding(made);
    box.Enlarge(BRep_Tool::Tolerance(face));
    if (lowerSense)
        *lowerSense = rims[0].sense;
    // P . n is the radius all round (the axis's place adds nothing over a whole turn).
    if (share)
        *share = (cylinder.Direct() ? 1 : -1) * 2 * M_PI * cylinder.Radius() * cylinder.Radius() *
                 (rims[1].along - rims[0].along) / 3;
    return true;
}

Bnd_Box MovedBox(const Bnd_Box &was, const gp_Trsf &motion, const TopoDS_Face &now,
                 const std::vector<TopoDS_Edge> *edges)
{
    Bnd_Box box = WidenedByRounding(was.Transformed(motion));
    double tolerance = BRep_Tool::Tolerance(now);
    auto at = [&](const TopoDS_Edge &e) { tolerance = std::max(tolerance, BRep_Tool::Tolerance(e)); };
    if (edges)
        for (const TopoDS_Edge &e : *edges)
            at(e);
    else
        ForEachEdge(now, at);
    box.Enlarge(tolerance);
    return box;
}

} // namespace facechange

Bnd_Box FaceChangeBody::KnownBox(int i) const
{
    const TopoDS_Face &now = TopoDS::Face(NewFace(i));
    const FaceState &st = St(i);
    // Every edge the old one moved, every vertex where the motion takes it: the old box moved.
    if (st.changed && st.trsf && OnlyTranslates(*st.trsf) && CarriedWhole(i))
        if (const Bnd_Box *kept = Boxes().Kept(m_ix->faces(i)); kept && !kept->IsVoid())
            return MovedBox(*kept, *st.trsf, now, NewEdges(i));
    Bnd_Box box;
    bool lowerSense = false;
    double share = 0;
    if (!st.changed && BandBox(now, 10 * m_tol, box, &lowerSense, &share)) {
        m_bandSense.Set(i, lowerSense ? 1 : 0);
        m_bandShare.Set(i, share);
        Boxes().KeepBand(now, 10 * m_tol, lowerSense); // for the next change
        return box;
    }
    return FaceBoxes::BoxOf(now);
}

bool FaceChangeBody::MovedShare(int i, double was, double &is) const
{
    // A plane's share is a third of its distance from the point the shares are taken about (the
    // origin) times its area: a translation carrying it whole changes only the distance.
    const FaceState &st = St(i);
    if (!st.changed || !st.trsf || !OnlyTranslates(*st.trsf) || !CarriedWhole(i))
        return false;
    const Handle(Geom_Surface) surface = SurfaceOfFace(m_ix->oriented[i]);
    if (surface.IsNull() || surface->DynamicType() != lxs::TypeOf<Geom_Plane>())
        return false;
    const gp_Ax1 normal = static_cast<const Geom_Plane *>(surface.get())->Axis();
    const gp_Vec n(normal.Direction());
    const gp_Vec t = st.trsf->TranslationPart();
    const double h = n.Dot(gp_Vec(normal.Location().XYZ()));
    // Near the origin the share is too small to scale.
    if (std::abs(h) < 1e-3 * (1 + t.Magnitude()))
        return false;
    is = was * ((h + n.Dot(t)) / h);
    return true;
}

bool FaceChangeBody::BandShare(int i, const TopoDS_Face &is, double &share) const
{
    const double *known = m_bandShare.Seek(i);
    if (!known)
        return false;
    // The part asked holds the band's one loop on its surface, and nothing else.
    const TopoDS_Face &now = TopoDS::Face(NewFace(i));
    // The new face itself, nowhere placed (a wall whose every loop was re-trimmed): it holds its
    // own loop on its own surface, so only its loops are counted.
    if (is.IsSame(now) && now.Location().IsIdentity()) {
        if (now.NbChildren() != 1)
            return false;
        share = is.Orientation() == TopAbs_REVERSED ? -*known : *known;
        return true;
    }
    TopoDS_Iterator mine(now.Oriented(TopAbs_FORWARD)), asked(is.Oriented(TopAbs_FORWARD));
    if (!mine.More() || !asked.More() || !asked.Value().IsEqual(mine.Value()) ||
        lxs::FaceSurface::Of(is) != lxs::FaceSurface::Of(now))
        return false;
    asked.Next();
    if (asked.More())
        return false;
    share = is.Orientation() == TopAbs_REVERSED ? -*known : *known;
    return true;
}

bool FaceChangeBody::SlidBand(int i) const
{
    const TopoDS_Face &was = TopoDS::Face(m_ix->faces(i));
    auto cylinder = AsLeaf<Geom_CylindricalSurface>(WasSurface(i));
    if (cylinder.IsNull())
        return false;
    // On a closed surface the re-trimmed part is the new face whole (RetrimmedPart): not made here.
    const TopoDS_Shape &whole = NewFace(i);
    const Handle(Geom_Surface) &basis = lxs::FaceSurface::Of(TopoDS::Face(whole));
    const bool closed = !basis.IsNull() && (basis->IsUPeriodic() || basis->IsVPeriodic());
    const TopoDS_Face now = TopoDS::Face(closed ? whole : Retrimmed(i));
    auto kept = AsLeaf<Geom_CylindricalSurface>(SurfaceOfFace(now));
    if (kept.IsNull() || std::abs(kept->Radius() - cylinder->Radius()) > m_tol ||
        !kept->Axis().IsCoaxial(cylinder->Axis(), 1e-12, m_tol))
        return false;
    // The face found a band before (made so by the last change, or asked by a step of a drag that
    // starts from it again): its rims as found then; else found now, and kept when it is a bare
    // cylinder held in place.
    Rim before[2], after[2];
    FaceBoxes &boxes = Boxes();
    if (const bool *sense = boxes.Band(was, cylinder, 10 * m_tol))
        before[0].sense = *sense;
    else if (!BandRims(was, cylinder->Cylinder(), 10 * m_tol, before))
        return false;
    else if (was.Location().IsIdentity() && lxs::FaceSurface::Of(was) == cylinder)
        boxes.KeepBand(was, 10 * m_tol, before[0].sense);
    // The new face on the same surface, found a band when its box was made: its rims as found then.
    // Its box is made now where the clash check made none (the commit keeps it, and the volume
    // takes the band's share from it).
    if (kept == cylinder && now.IsSame(whole)) {
        NewBox(i);
        if (const char *known = m_bandSense.Seek(i))
            return before[0].sense == (*known != 0);
    }
    return BandRims(now, cylinder->Cylinder(), 10 * m_tol, after) && before[0].sense == after[0].sense;
}

bool FaceChangeBody::LoopsInside(int i) const
{
    auto retrimmed = m_retrimmed.find(i);
    const int outer = m_ix->outerLoop[i];
    if (retrimmed == m_retrimmed.end() || outer < 0 ||
        std::find(retrimmed->second.begin(), retrimmed->second.end(), outer) == retrimmed->second.end())
        return true;
    const TopoDS_Face now = TopoDS::Face(NewFace(i).Oriented(TopAbs_FORWARD));
    std::vector<TopoDS_Shape> loops;
    for (TopoDS_Iterator it(now); it.More(); it.Next())
        loops.push_back(it.Value());
    if (outer >= int(loops.size()) || loops.size() < 2)
        return true;
    BRep_Builder builder;
    TopLoc_Location loc;
    Handle(Geom_Surface) surface = lxs::FaceSurface::Of(now, loc);
    TopoDS_Face alone;
    builder.MakeFace(alone, surface, loc, BRep_Tool::Tolerance(now));
    builder.Add(alone, loops[outer]);
    BRepTopAdaptor_FClass2d within(alone, 10 * m_tol);
    for (int k = 0; k < int(loops.size()); ++k)
        if (k != outer && !LoopWithin(within, loops[k], now))
            return false;
    return true;
}

TopoDS_Shape FaceChangeBody::OuterEdge(int face) const
{
    TopoDS_Shape out;
    int n = 0, m = 0;
    int *loops = nullptr, *fins = nullptr;
    if (LX_FACE_ask_loops(face, &n, &loops) == 0 && n > 0 && LX_LOOP_ask_fins(loops[0], &m, &fins) == 0)
        for (int k = 0; k < m && out.IsNull(); ++k) {
            int edge = 0;
            if (LX_FIN_ask_edge(fins[k], &edge) == 0 && edge)
                lxs::ShapeOfTag(m_body, edge, &out);
        }
    LX_MEMORY_free(loops);
    LX_MEMORY_free(fins);
    return out;
}

TopoDS_Shape FaceChangeBody::Loops(const TopoDS_Face &face, const TopoDS_Face &other)
{
    TopTools_IndexedMapOfShape theirs;
    TopExp::MapShapes(other, TopAbs_WIRE, theirs);
    TopLoc_Location loc;
    Handle(Geom_Surface) surface = lxs::FaceSurface::Of(face, loc);
    BRep_Builder builder;
    TopoDS_Face part;
    builder.MakeFace(part, surface, loc, BRep_Tool::Tolerance(face));
    for (TopoDS_Iterator it(face.Oriented(TopAbs_FORWARD)); it.More(); it.Next())
        if (!theirs.Contains(it.Value()))
            builder.Add(part, it.Value());
    return part;
}

void FaceChangeBody::Check()
{
    FaceBoxes &boxes = FaceBoxes::Of(m_body, m_shape);
    struct Checking {
        FaceBoxes *&at, *was;
        ~Checking() { at = was; }
    } checking{m_checking, m_checking};
    m_checking = &boxes;
    m_newBoxes.Clear(size_t(m_ix->faces.Extent()) + 1);
    const std::vector<int> near = Near(boxes);
    // The faces reached, by index, for every re-trimmed neighbour to look up.
    m_reached.assign(m_ix->faces.Extent() + 1, 0);
    m_reachedList = near;
    m_reachedEdges = 0;
    for (int f : near) {
        m_reached[f] = 1;
        m_reachedEdges += m_ix->faceEdges[f].size();
    }
    m_parts.clear();
    NoFoldAlongPatches();
    NoBulgeInsidePatches();
    Clash(near);
    // The topology stays, so only what the change touched can have gone wrong:
    // the re-trimmed faces with their loops, edges and vertices.
    // A face carried whole by one rigid motion, its parameter curves kept, is
    // the face it was: its neighbours check the edges it shares with them.
    // (made when a face is first checked: most steps check none)
    ShapeSet fresh(1, new NCollection_IncAllocator());
    bool freshMade = false;
    BRep_Builder builder;
    bool valid = true;
    for (int i : m_touched) {
        if (St(i).changed && CarriedExactly(i) && !m_pcurvesRemade.count(i))
            continue;
        if (!St(i).changed && (SlidBand(i) || StraightLoopHolds(i)))
            continue;
        if (!freshMade) {
            freshMade = true;
            fresh.ReSize(int(m_images.size()) + 16);
            for (const auto &[was, now] : m_images)
                fresh.Add(now);
        }
        TopoDS_Compound parts;
        builder.MakeCompound(parts);
        valid = AddForCheck(builder, parts, St(i).changed ? NewFace(i) : Retrimmed(i), 10 * m_tol) &&
                (St(i).changed || LoopsInside(i));
        for (TopoDS_Iterator p(parts); p.More() && valid; p.Next())
            valid = FaceValid(p.Value(), St(i).changed, fresh, [&](const TopoDS_Wire &w) {
                return CrossedItselfAsRead(i, TopoDS::Face(p.Value()), w);
            });
        if (!valid)
            FailReported(KWM_ERROR_invalid_result, {Tag(m_ix->faces(i))}, Changed(), KWM_cause_invalid_face_c);
    }
    // Each changed face keeps a positive area and its outward sense: its loops
    // still run round its normal the way they did, so the area they bound has
    // the sign it had (a face turned inside out bounds a negative one). A face
    // carried whole by one motion bounds what it bounded.
    for (int i : m_touched) {
        if (!St(i).changed || CarriedWhole(i))
            continue;
        TopoDS_Shape now = NewFace(i).Oriented(m_ix->oriented[i].Orientation());
        GProp_GProps was, is;
        BRepGProp::SurfaceProperties(m_ix->oriented[i], was);
        BRepGProp::SurfaceProperties(now, is);
        double floor = 100 * m_tol * m_tol;
        if (is.Mass() * (was.Mass() < 0 ? -1 : 1) <= floor)
            FailAt(KWM_ERROR_topology, {m_ix->oriented[i]}, KWM_cause_face_vanishes_c);
    }
    bool solid = false;
    for (TopExp_Explorer x(m_shape, TopAbs_SOLID); x.More() && !solid; x.Next())
        solid = true;
    // The volume moves by what the touched faces bound differently; a face's
    // share is a sum over its loops, so a neighbour's moves by its re-trimmed
    // loops alone. The shares are taken about one point for every face (the
    // kernel's own integration of a shape takes them about its vertices'
    // mean, which moves with the change, and so does not add up). A body
    // that grows stays a solid: only one that shrinks needs its volume.
    m_volumeChange = 0;
    for (int i : m_touched) {
        TopoDS_Shape was = m_ix->oriented[i], is = NewFace(i).Oriented(m_ix->oriented[i].Orientation());
        if (const TopoDS_Shape &loops = SlotOf(m_oldLoops, i); !loops.IsNull()) {
            was = loops.Oriented(m_ix->oriented[i].Orientation());
            is = SlotOf(m_newLoops, i).Oriented(m_ix->oriented[i].Orientation());
        } else if (!St(i).changed) {
            was = Loops(TopoDS::Face(m_ix->faces(i)), TopoDS::Face(NewFace(i))).Oriented(m_ix->oriented[i].Orientation());
            is = Loops(TopoDS::Face(NewFace(i)), TopoDS::Face(m_ix->faces(i))).Oriented(m_ix->oriented[i].Orientation());
        }
        const double shareWas = boxes.Share(TopoDS::Face(was));
        double shareIs = 0;
        if (MovedShare(i, shareWas, shareIs))
            boxes.KeepShare(TopoDS::Face(is), shareIs);
        else if (BandShare(i, TopoDS::Face(is), shareIs)) {
            // For the next change, which starts from it: the new face itself, nowhere placed, is
            // asked as it is held now; a part holding the band's loop is asked by that loop.
            if (is.IsSame(NewFace(i)) && is.Location().IsIdentity())
                boxes.KeepShare(TopoDS::Face(is), shareIs);
            else
                boxes.KeepLoopShare(TopoDS::Face(is), shareIs);
        } else
            shareIs = boxes.Share(TopoDS::Face(is));
        m_volumeChange += shareIs - shareWas;
    }
    if (solid && m_volumeChange < 0 && boxes.Volume() + m_volumeChange <= 0)
        FailReported(KWM_ERROR_topology, Changed(), Changed(), KWM_cause_body_empties_c);
}

} // namespace kwm
