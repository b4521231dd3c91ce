/*
 * Removes faces from a copy of a body and closes the holes this leaves. The constructor collects
 * the edges that a removed face shared with exactly one remaining face, and Loops chains them head
 * to tail into runs. For each closed run it picks a surface that passes Fits, or a plane if the
 * mode allows one, and CapFace turns that into a face built on the copy's own edges. The remaining
 * faces and the caps are then assembled and checked, and a history ties the original body's faces,
 * edges and vertices to the result. Failures leave as exceptions, so a constructed object holds a
 * finished shape.
 */
#include "WoundCap.h"

#include "FaceChangeGeometry.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepLib_FindSurface.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <ShapeFix_Edge.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>

#include <map>

namespace kwm {

namespace {

// Largest distance, in model units, between a wound edge and the surface that caps it; given
// surfaces and found planes are held to the same limit.
constexpr double kFit = 1e-5;

// Points along the edge in the direction it runs in its wire.
std::vector<gp_Pnt> Samples(const TopoDS_Edge &e, int n = 8)
{
    // The far end is left out because the next edge of the loop starts there. A parameter range of
    // 0 to 10 with n = 8 gives 0, 1.25 and so on up to 8.75.
    BRepAdaptor_Curve c(e);
    std::vector<gp_Pnt> out;
    for (int i = 0; i < n; ++i) {
        double t = c.FirstParameter() + (c.LastParameter() - c.FirstParameter()) * i / n;
        out.push_back(c.Value(t));
    }
    // A reversed edge starts at its last parameter, so that point is added, the order flipped and
    // the old start dropped: 10, 8.75, down to 1.25, still n points.
    if (e.Orientation() == TopAbs_REVERSED) {
        out.push_back(c.Value(c.LastParameter()));
        std::reverse(out.begin(), out.end());
        out.pop_back();
    }
    return out;
}

// Tests sampled points only, eight to an edge; a point that cannot be projected counts as not
// fitting.
bool Fits(const Handle(Geom_Surface) & s, const std::vector<TopoDS_Edge> &loop)
{
    for (const TopoDS_Edge &e : loop)
        for (const gp_Pnt &p : Samples(e)) {
            GeomAPI_ProjectPointOnSurf proj(p, s);
            if (!proj.IsDone() || proj.NbPoints() == 0 || proj.LowerDistance() > kFit)
                return false;
        }
    return true;
}

// A face on the surface bounded by the loop, its normal turned to the side
// about which the loop runs counter-clockwise.
TopoDS_Face CapFace(Handle(Geom_Surface) s, const std::vector<TopoDS_Edge> &loop)
{
    std::vector<gp_Pnt> pts;
    for (const TopoDS_Edge &e : loop)
        for (const gp_Pnt &p : Samples(e))
            pts.push_back(p);
    gp_XYZ centre(0, 0, 0), area(0, 0, 0);
    for (const gp_Pnt &p : pts)
        centre += p.XYZ();
    centre /= double(pts.size());
    // The cross products about the centre add up to twice the loop's vector area, which points to
    // the side where the loop runs counter-clockwise. A unit square gives length 2. A loop that
    // encloses next to nothing has no such side and is refused below.
    for (size_t i = 0; i < pts.size(); ++i)
        area += (pts[i].XYZ() - centre).Crossed(pts[(i + 1) % pts.size()].XYZ() - centre);
    GeomAPI_ProjectPointOnSurf proj(gp_Pnt(centre), s);
    Require(proj.IsDone() && proj.NbPoints() > 0 && area.Modulus() > 1e-12, KWM_ERROR_no_geometry);
    double u = 0, v = 0;
    proj.LowerDistanceParameters(u, v);
    GeomLProp_SLProps props(s, u, v, 1, 1e-9);
    Require(props.IsNormalDefined(), KWM_ERROR_no_geometry);
    // The normal is compared where the surface comes nearest to the loop's centre. UReversed
    // returns a new surface, so the caller's stays as it was.
    if (props.Normal().XYZ().Dot(area) < 0)
        s = s->UReversed(); // the normal turned

    BRep_Builder b;
    TopoDS_Wire wire;
    b.MakeWire(wire);
    for (const TopoDS_Edge &e : loop)
        b.Add(wire, e);
    wire.Closed(true);
    TopoDS_Face face;
    b.MakeFace(face, s, 1e-7);
    b.Add(face, wire);
    // The edges come from the neighbouring faces and may have no parameter curve on the new
    // surface, so one is added where missing and then brought in line with the 3D curve.
    ShapeFix_Edge fix;
    for (const TopoDS_Edge &e : loop) {
        fix.FixAddPCurve(e, face, false, 1e-7);
        fix.FixSameParameter(e);
    }
    return face;
}

// The free edges of the wound in runs, each edge turned against the one
// face left beside it, in order head to tail; a run that does not close
// (the wound reaches the body's own open boundary) is marked open.
struct Run {
    std::vector<TopoDS_Edge> edges;
    bool closed = true;
};

// A closed edge such as a full circle is a run by itself, as its first and last vertices are the
// same. Where several unused edges start at the tail vertex, the one earliest in the list is
// taken. Runs grow only forwards, so an open run entered midway comes out as more than one open
// run.
std::vector<Run> Loops(const std::vector<TopoDS_Edge> &edges)
{
    std::vector<Run> out;
    std::vector<bool> used(edges.size(), false);
    for (size_t s = 0; s < edges.size(); ++s) {
        if (used[s])
            continue;
        Run run{{edges[s]}};
        used[s] = true;
        TopoDS_Vertex first = TopExp::FirstVertex(edges[s], true);
        TopoDS_Vertex last = TopExp::LastVertex(edges[s], true);
        while (!last.IsSame(first)) {
            size_t next = edges.size();
            for (size_t k = 0; k < edges.size() && next == edges.size(); ++k)
                if (!used[k] && TopExp::FirstVertex(edges[k], true).IsSame(last))
                    next = k;
            if (next == edges.size()) {
                run.closed = false;
                break;
            }
            used[next] = true;
            run.edges.push_back(edges[next]);
            last = TopExp::LastVertex(edges[next], true);
        }
        out.push_back(run);
    }
    return out;
}

} // namespace

Handle(Geom_Surface) WoundCap::SurfaceOf(int entity)
{
    // The face's orientation is not passed on; CapFace sets the side from the loop.
    if (Toolkit::ClassOf(entity) == LX_CLASS_face) {
        int body = Toolkit::RequireFace(entity);
        Handle(Geom_Surface) s = BRep_Tool::Surface(TopoDS::Face(BodyOp::SubShape(body, entity)));
        Require(!s.IsNull(), KWM_ERROR_no_geometry);
        return s;
    }
    return FaceChangeGeometry::Surface(entity);
}

WoundCap::WoundCap(int body, const std::vector<int> &faces, Mode mode, const std::vector<Surface> &surfaces)
{
    TopoDS_Shape shape = BodyOp::Shape(body);
    // The geometry is copied too, because CapFace adds curves to the edges and may adjust them,
    // which must not reach the body itself.
    BRepBuilderAPI_Copy copier(shape, true, false);
    TopoDS_Shape copy = copier.Shape();
    std::map<int, TopoDS_Shape> goneOf; // the copy of each deleted face
    TopTools_IndexedMapOfShape gone;
    for (int f : faces) {
        TopoDS_Shape c = copier.ModifiedShape(BodyOp::SubShape(body, f));
        gone.Add(c);
        goneOf[f] = c;
    }
    std::vector<TopoDS_Shape> left;
    TopTools_IndexedMapOfShape all;
    TopExp::MapShapes(copy, TopAbs_FACE, all);
    for (int i = 1; i <= all.Extent(); ++i)
        if (!gone.Contains(all(i)))
            left.push_back(all(i));
    if (left.empty())
        FailReported(KWM_ERROR_no_geometry, faces);

    // The wound: edges of a deleted face that one face left still uses.
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    // Unique ancestors list a face once even if it uses the edge twice, as at a seam, so the count
    // below is of faces and not of uses.
    TopExp::MapShapesAndUniqueAncestors(copy, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    std::vector<TopoDS_Edge> wound;
    for (int i = 1; i <= edgeFaces.Extent(); ++i) {
        const TopoDS_Edge &e = TopoDS::Edge(edgeFaces.FindKey(i));
        if (BRep_Tool::Degenerated(e))
            continue;
        std::vector<TopoDS_Shape> kept;
        bool cut = false;
        for (const TopoDS_Shape &f : edgeFaces(i)) {
            if (gone.Contains(f))
                cut = true;
            else
                kept.push_back(f);
        }
        // With no face left the edge vanishes along with the deleted ones; with two or more it
        // still joins faces. Deleting two adjacent faces of a box drops their shared edge and
        // leaves six wound edges in one loop.
        if (!cut || kept.size() != 1)
            continue;
        // The one face beside it runs along it one way; the cap runs the other.
        for (TopExp_Explorer x(kept[0], TopAbs_EDGE); x.More(); x.Next())
            if (x.Current().IsSame(e)) {
                wound.push_back(TopoDS::Edge(x.Current().Reversed()));
                break;
            }
    }

    std::vector<TopoDS_Shape> caps;
    std::vector<int> capSource;
    for (const Run &run : Loops(wound)) {
        const std::vector<TopoDS_Edge> &loop = run.edges;
        // A run open at the body's own boundary stays open, or cannot be capped.
        if (!run.closed) {
            if (mode == kOpen)
                continue;
            FailReported(KWM_ERROR_topology, faces);
        }
        std::vector<int> at; // the deleted faces along the loop
        for (const TopoDS_Edge &e : loop)
            for (const auto &[tag, f] : goneOf)
                for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next())
                    if (x.Current().IsSame(e) && std::find(at.begin(), at.end(), tag) == at.end())
                        at.push_back(tag);
        Handle(Geom_Surface) s;
        // The first listed surface that may serve this loop and fits it wins, so the caller's
        // order matters.
        for (const Surface &c : surfaces) {
            bool mine = c.capped.empty();
            for (int t : at)
                mine = mine || c.capped.count(t);
            if (mine && Fits(c.surface, loop)) {
                s = c.surface;
                break;
            }
        }
        if (s.IsNull() && mode == kPlanar) {
            BRep_Builder b;
            TopoDS_Wire w;
            b.MakeWire(w);
            for (const TopoDS_Edge &e : loop)
                b.Add(w, e);
            BRepLib_FindSurface plane(w, 1e-7, true, true);
            if (plane.Found() && plane.ToleranceReached() <= kFit)
                s = plane.Surface();
        }
        // Without a surface, kOpen leaves the loop uncapped, while the other modes fail and report
        // the deleted faces along it.
        if (s.IsNull()) {
            if (mode == kOpen)
                continue;
            FailReported(KWM_ERROR_no_geometry, at);
        }
        caps.push_back(CapFace(s, loop));
        capSource.push_back(at.empty() ? 0 : at.front());
    }

    std::vector<TopoDS_Shape> faces2 = left;
    faces2.insert(faces2.end(), caps.begin(), caps.end());
    m_shape = BodyOp::Assemble(faces2, false);
    m_open = !TopExp_Explorer(m_shape, TopAbs_SOLID).More();
    BodyOp::Check(m_shape, !m_open);

    m_history = new BRepTools_History;
    TopTools_IndexedMapOfShape now;
    for (TopAbs_ShapeEnum k : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX})
        TopExp::MapShapes(m_shape, k, now);
    TopTools_IndexedMapOfShape was;
    for (TopAbs_ShapeEnum k : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX})
        TopExp::MapShapes(shape, k, was);
    // A sub-shape counts as kept when its copy is found in the result by identity, so assembly has
    // to carry the copy's own faces, edges and vertices through.
    for (int i = 1; i <= was.Extent(); ++i) {
        const TopoDS_Shape &c = copier.ModifiedShape(was(i));
        if (now.Contains(c))
            m_history->AddModified(was(i), c);
        else
            m_history->Remove(was(i));
    }
    // Each cap is attributed to the first deleted face found along its loop. Deleting the wall of
    // a through hole gives two loops, and both caps are generated from that one wall.
    for (size_t i = 0; i < caps.size(); ++i)
        if (capSource[i])
            m_history->AddGenerated(BodyOp::SubShape(body, capSource[i]), caps[i]);
}

} // namespace kwm
