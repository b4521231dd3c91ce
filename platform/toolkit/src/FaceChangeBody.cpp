#include "FaceChangeBody.h"

#include "FaceBoxes.h"
#include "FaceChangeDirect.h"
#include "FaceChangeExtrudedSection.h"
#include "FaceChangeExtrusionEdges.h"
#include "FaceChangeGeometry.h"
#include "FaceChangeNearCuts.h"
#include "FaceChangeProjectedPCurve.h"
#include "FaceChangeReshapedEdges.h"
#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <lithocore/lx_state_occt.h>

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TVertex.hxx>
#include <ShapeFix_Edge.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Extrema_LocateExtCC.hxx>
#include <Extrema_POnCurv.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomProjLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BoundedCurve.hxx>
#include <Geom_Conic.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <NCollection_Map.hxx>
#include <NCollection_IncAllocator.hxx>

#include <memory>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <functional>
#include <cmath>
#include <set>
#include <lithocore/lx_edge_curve.h>
#include <lithocore/lx_type_of.h>

namespace kwm {

using namespace facechange;

namespace {

// The face of a patch's sheet that stands for the model face at p: the sheet face itself, or,
// for a sheet body or one of its shells, its face nearest to p; 0 when there is none.
int SheetFaceNear(int sheet, const gp_Pnt &p)
{
    const int cls = Toolkit::ClassOf(sheet);
    if (cls == LX_CLASS_face)
        return sheet;
    int body = sheet;
    int n = 0;
    LX_TAG_t *faces = nullptr;
    if (cls == LX_CLASS_body) {
        if (LX_BODY_ask_faces(sheet, &n, &faces) != 0)
            return 0;
    } else if (cls == LX_CLASS_shell) {
        LX_LOGICAL_t *fronts = nullptr;
        if (LX_SHELL_ask_body(sheet, &body) != 0 || LX_SHELL_ask_oriented_faces(sheet, &n, &faces, &fronts) != 0)
            return 0;
        LX_MEMORY_free(fronts);
    } else {
        return 0;
    }
    const std::vector<int> list = Toolkit::List(n, faces);
    LX_MEMORY_free(faces);
    const TopoDS_Vertex at = BRepBuilderAPI_MakeVertex(p).Vertex();
    int best = 0;
    double nearest = 0;
    for (int face : list) {
        TopoDS_Shape shape;
        if (lxs::ShapeOfTag(body, face, &shape) != 0)
            continue;
        BRepExtrema_DistShapeShape distance(at, shape);
        if (!distance.IsDone())
            continue;
        if (best == 0 || distance.Value() < nearest) {
            best = face;
            nearest = distance.Value();
        }
    }
    return best;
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

void FaceChangeBody::EndsOfEdge(int edge, TopoDS_Vertex &first, TopoDS_Vertex &last) const
{
    const std::array<int, 2> *ends = m_ix->EdgeEnds(edge);
    if (!ends) {
        TopExp::Vertices(TopoDS::Edge(m_ix->edges(edge).Oriented(TopAbs_FORWARD)), first, last);
        return;
    }
    first = (*ends)[0] ? TopoDS::Vertex(m_ix->vertices((*ends)[0])) : TopoDS_Vertex();
    last = (*ends)[1] ? TopoDS::Vertex(m_ix->vertices((*ends)[1])) : TopoDS_Vertex();
}

void FaceChangeBody::EndsOfEdge(int edge, const TopoDS_Vertex *ends[2], TopoDS_Vertex held[2]) const
{
    const std::array<int, 2> *at = m_ix->EdgeEnds(edge);
    if (!at) {
        TopExp::Vertices(TopoDS::Edge(m_ix->edges(edge).Oriented(TopAbs_FORWARD)), held[0], held[1]);
        ends[0] = &held[0];
        ends[1] = &held[1];
        return;
    }
    for (int k = 0; k < 2; ++k)
        ends[k] = (*at)[k] ? &TopoDS::Vertex(m_ix->vertices((*at)[k])) : &held[k];
}

int FaceChangeBody::Tag(const TopoDS_Shape &s) const
{
    int tag = 0;
    lxs::TagOfShape(m_body, s, &tag);
    return tag;
}

bool FaceChangeBody::Tagged(int vertex) const
{
    signed char &tagged = m_ix->vertexTagged[size_t(vertex)];
    if (tagged < 0)
        tagged = Tag(m_ix->vertices(vertex)) != 0;
    return tagged != 0;
}

std::vector<int> FaceChangeBody::Changed() const
{
    std::vector<int> out;
    for (const FaceOp &op : m_ops)
        out.push_back(op.tag);
    return out;
}

bool FaceChangeBody::Asked(int face) const
{
    return std::any_of(m_ops.begin(), m_ops.end(), [&](const FaceOp &op) { return op.index == face; });
}

void FaceChangeBody::FailAt(int code, const std::vector<TopoDS_Shape> &at, int cause) const
{
    m_failedAt = at;
    std::vector<int> a;
    for (const TopoDS_Shape &s : at) {
        int t = Tag(s);
        if (t == 0 && s.ShapeType() == TopAbs_EDGE) // a seam: name its face
            if (int e = m_ix->edges.FindIndex(s))
                for (int f : m_ix->edgeFaces[e])
                    t = Tag(m_ix->faces(f));
        if (t && std::find(a.begin(), a.end(), t) == a.end())
            a.push_back(t);
    }
    FailReported(code, a, Changed(), cause);
}

FaceChangeBody::FaceState &FaceChangeBody::FirstState(int face) const
{
    const bool indexed = face > 0 && size_t(face) < m_stateAt.size();
    auto it = m_state.find(face);
    if (it == m_state.end()) {
        it = m_state.emplace(face, FaceState()).first;
        it->second.trsf = gp_Trsf();
        it->second.surface = WasSurface(face);
    }
    if (indexed)
        m_stateAt[size_t(face)] = &it->second; // (a map's entries stay where they are)
    return it->second;
}

void FaceChangeBody::Load()
{
    Require(lxs::BodyShape(m_body, &m_shape) == 0, KWM_ERROR_not_live);
    m_ix = &FaceBoxes::Of(m_body, m_shape).Topo();
    m_tangentNeighbours.clear();
    m_state.clear();
    m_stateAt.assign(size_t(m_ix->faces.Extent()) + 1, nullptr);
    m_wasSurface.assign(size_t(m_ix->faces.Extent()) + 1, Handle(Geom_Surface)());
    m_newBoxes.Fit(m_stateAt.size());
    m_carriedWhole.Fit(m_stateAt.size());
    m_bandSense.Fit(m_stateAt.size());
    m_bandShare.Fit(m_stateAt.size());
    m_transformRead = {0, gp_Trsf()};
    m_chain.clear();
    m_rolled.clear();
    for (FaceOp &op : m_ops) {
        TopoDS_Shape f;
        Require(lxs::ShapeOfTag(m_body, op.tag, &f) == 0, KWM_ERROR_not_live);
        op.index = m_ix->faces.FindIndex(f);
        Require(op.index > 0, KWM_ERROR_not_live);
    }
}

Handle(Geom_Surface) FaceChangeBody::Offset(int index, double distance, int reference)
{
    const TopoDS_Face &f = m_ix->oriented[index];
    Handle(Geom_Surface) old = SurfaceOfFace(f);
    double sense = f.Orientation() == TopAbs_REVERSED ? -1 : 1;
    if (reference == 0)
        return Grown(old, sense * distance, m_tol);
    // Offset from a reference face: the magnitude from the data, the side from
    // where the face lies now.
    TopoDS_Shape rs;
    Require(lxs::ShapeOfTag(m_body, reference, &rs) == 0, KWM_ERROR_not_live);
    int ri = m_ix->faces.FindIndex(rs);
    Require(ri > 0 && rs.ShapeType() == TopAbs_FACE, KWM_ERROR_wrong_class);
    Handle(Geom_Surface) ref = St(ri).surface;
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
    const TopoDS_Face &f = m_ix->oriented[op.index];
    Handle(Geom_Surface) old = SurfaceOfFace(f);
    const KWM_FACE_change_s &c = *op.change;
    switch (c.kind) {
    case KWM_change_none_c:
        return nullptr;
    case KWM_change_transform_c: {
        // Many faces of a change go by one transform: it is read from the kernel once.
        if (m_transformRead.first != c.data.transform.transform || c.data.transform.transform == 0)
            m_transformRead = {c.data.transform.transform, FaceChangeGeometry::Transform(c.data.transform.transform)};
        const gp_Trsf t = m_transformRead.second;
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
        Handle(Geom_Surface) s = Offset(op.index, d, reference);
        // A plane offset is the plane moved along its normal, its frame kept:
        // made as that translation, its edges and their parameter curves are
        // carried with it exactly.
        auto was = Handle(Geom_Plane)::DownCast(old);
        auto now = Handle(Geom_Plane)::DownCast(s);
        if (!was.IsNull() && !now.IsNull()) {
            const gp_Ax3 &a = was->Position(), &b = now->Position();
            gp_Vec v(a.Location(), b.Location());
            if (v.Magnitude() > m_tol && a.Direction().IsEqual(b.Direction(), 1e-15) &&
                a.XDirection().IsEqual(b.XDirection(), 1e-15) && a.Direct() == b.Direct()) {
                gp_Trsf t;
                t.SetTranslation(v);
                st.trsf = t;
                return Handle(Geom_Surface)::DownCast(old->Transformed(t));
            }
        }
        return s;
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
            int sheet = c.data.patch.sheet_face;
            if (o && o->token == KWM_patch_match_c) {
                // The matched sheet entity stands for the face.
                Require(o->n_matches >= 1 && o->sheet_entities != nullptr, KWM_ERROR_bad_input);
                sheet = o->sheet_entities[0];
            }
            sheet = SheetFaceNear(sheet, FacePoint(f));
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
            FailAt(KWM_ERROR_topology, {f}, KWM_cause_face_turned_c);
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

void FaceChangeBody::NewSurfaces()
{
    // Faces whose reference face changes too come after it.
    std::vector<const FaceOp *> order;
    order.reserve(m_ops.size() + m_chain.size());
    auto needsOthers = [](const FaceOp &op) {
        return (op.change->kind == KWM_change_offset_c && op.change->options) || op.change->kind == KWM_change_blend_c;
    };
    std::set<int> placed;
    std::map<int, const FaceOp *> byTag;
    if (std::none_of(m_ops.begin(), m_ops.end(), needsOthers)) {
        // None waits for another (faces moved by transforms): each face once, as asked.
        std::unordered_set<int> once(2 * m_ops.size() + 1);
        for (const FaceOp &op : m_ops)
            if (once.insert(op.tag).second)
                order.push_back(&op);
    } else {
        for (const FaceOp &op : m_ops)
            byTag[op.tag] = &op;
    }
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
    if (!byTag.empty())
        for (const FaceOp &op : m_ops)
            visit(op);
    BlendChains();
    for (const ChainMember &m : m_chain)
        order.push_back(&m.op);
    for (const FaceOp *op : order) {
        FaceState &st = St(op->index);
        Handle(Geom_Surface) s = NewSurface(*op, st);
        if (!s.IsNull() && !st.trsf && op->change->kind == KWM_change_blend_c)
            st.trsf = Slid(SurfaceOfFace(m_ix->oriented[op->index]), s);
        if (!s.IsNull() && !st.trsf && SameSurface(s, st.surface, m_tol))
            s.Nullify(); // already where it should be: the edges keep their geometry
        if (s.IsNull()) {
            st.trsf = gp_Trsf();
            continue;
        }
        st.changed = true;
        st.surface = s;
        m_mod->surfaces.Bind(m_ix->faces(op->index), s);
        if (st.trsf)
            m_mod->faceTransforms.Bind(m_ix->faces(op->index), *st.trsf);
    }
}

std::optional<gp_Trsf> FaceChangeBody::Slid(const Handle(Geom_Surface) &was, const Handle(Geom_Surface) &now) const
{
    // The same frame but for its place, the same sizes: a translation.
    auto moved = [&](const gp_Ax3 &a, const gp_Ax3 &b) -> std::optional<gp_Trsf> {
        if (!a.Direction().IsEqual(b.Direction(), 1e-15) || !a.XDirection().IsEqual(b.XDirection(), 1e-15) ||
            a.Direct() != b.Direct())
            return std::nullopt;
        gp_Trsf t;
        t.SetTranslation(gp_Vec(a.Location(), b.Location()));
        return t;
    };
    auto c0 = Handle(Geom_CylindricalSurface)::DownCast(was), c1 = Handle(Geom_CylindricalSurface)::DownCast(now);
    if (!c0.IsNull() && !c1.IsNull() && std::abs(c0->Radius() - c1->Radius()) <= 1e-12 * c0->Radius())
        return moved(c0->Position(), c1->Position());
    auto t0 = Handle(Geom_ToroidalSurface)::DownCast(was), t1 = Handle(Geom_ToroidalSurface)::DownCast(now);
    if (!t0.IsNull() && !t1.IsNull() && std::abs(t0->MajorRadius() - t1->MajorRadius()) <= 1e-12 * t0->MajorRadius() &&
        std::abs(t0->MinorRadius() - t1->MinorRadius()) <= 1e-12 * t0->MinorRadius())
        return moved(t0->Position(), t1->Position());
    return std::nullopt;
}

std::vector<int> FaceChangeBody::TangentNeighbours(int f) const
{
    // Of the body as loaded: asked of a face by several steps of a change (the followers, the
    // corner balls), walked once.
    auto known = m_tangentNeighbours.find(f);
    if (known != m_tangentNeighbours.end())
        return known->second;
    std::vector<int> out;
    Handle(Geom_Surface) own; // the face's, once asked (it has many edges)
    auto surface = [&](int g) {
        if (g != f)
            return WasSurface(g);
        if (own.IsNull())
            own = WasSurface(f);
        return own;
    };
    // The index's edges of the face, in the order the face holds them (a plane of many loops is
    // not walked loop by loop; a seam, met twice on the walk, answers as it did the first time).
    for (const int index : m_ix->faceEdges[f]) {
        const TopoDS_Edge &e = TopoDS::Edge(m_ix->edges(index));
        const std::vector<int> &fs = FacesOfEdge(index);
        if (fs.size() != 2 || BRep_Tool::Degenerated(e))
            continue;
        // (an edge with no continuity record is C0 on any faces: their places are not looked up)
        bool tangent = BRep_Tool::HasContinuity(e) &&
                       BRep_Tool::Continuity(e, TopoDS::Face(m_ix->faces(fs[0])), TopoDS::Face(m_ix->faces(fs[1]))) !=
                           GeomAbs_C0;
        if (!tangent) {
            const Handle(Geom_Surface) a = surface(fs[0]), b = surface(fs[1]);
            if (!NeverTangent(a, b)) {
                gp_Pnt mid = EdgeMid(e);
                gp_Dir na, nb;
                // (or tangent along the whole edge as read, the files' C0 flag aside: a free-form
                // round on a cone, its normals apart by 1e-6 where the fit left them)
                tangent = (NormalAt(a, mid, na) && NormalAt(b, mid, nb) && na.IsParallel(nb, 1e-7)) ||
                          TangentAsRead(index);
            }
        }
        if (!tangent)
            continue;
        int g = fs[0] == f ? fs[1] : fs[0];
        if (g != f && std::find(out.begin(), out.end(), g) == out.end())
            out.push_back(g);
    }
    return m_tangentNeighbours[f] = out;
}

void FaceChangeBody::NewCurves()
{
    // (gathered, then each once in ascending order)
    std::vector<int> edges;
    std::map<int, Handle(Geom_Curve)> given = GivenCurves();
    for (const auto &[e, c] : given)
        edges.push_back(e);
    // (the index's edges of each: a plane of many loops is not walked loop by loop)
    for (const auto &[i, st] : m_state)
        if (st.changed)
            edges.insert(edges.end(), m_ix->faceEdges[i].begin(), m_ix->faceEdges[i].end());
    AscendingOnce(edges, m_ix->edges.Extent());
    // Seams of neighbours whose curves are bounded free-form copies of a ruling
    // cannot reach a moved vertex: they take their surface's ruling.
    std::set<int> seams;
    for (size_t k = 0, asked = edges.size(); k < asked; ++k)
        m_ix->EachVertex(edges[k], [&](int vi, const TopoDS_Shape &) {
            for (int gi : EdgesOfVertex(vi)) {
                const TopoDS_Shape &g = m_ix->edges(gi);
                const std::vector<int> &gf = FacesOfEdge(gi);
                if (gf.size() != 1 || std::binary_search(edges.begin(), edges.begin() + asked, gi) || seams.count(gi))
                    continue;
                double f0, f1;
                Handle(Geom_Curve) c = lxs::EdgeCurve::Of(TopoDS::Edge(g), f0, f1);
                if (!c.IsNull() && Basis(c)->DynamicType() == lxs::TypeOf<Geom_BSplineCurve>() &&
                    BRep_Tool::IsClosed(TopoDS::Edge(g), TopoDS::Face(m_ix->faces(gf[0]))) && IsRadial(St(gf[0]).surface))
                    seams.insert(gi);
            }
        });
    if (!seams.empty()) {
        edges.insert(edges.end(), seams.begin(), seams.end());
        AscendingOnce(edges, m_ix->edges.Extent());
    }
    double onTol = std::max(m_tol, 1e-7);
    for (int e : edges) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        const double edgeTol = Carried(onTol, edge);
        if (BRep_Tool::Degenerated(edge))
            continue;
        const std::vector<int> &faces = FacesOfEdge(e);
        double first, last;
        Handle(Geom_Curve) old = lxs::EdgeCurve::Of(edge, first, last);
        if (old.IsNull())
            FailAt(KWM_ERROR_unsupported, {edge});
        Handle(Geom_Curve) found;
        if (auto g = given.find(e); g != given.end())
            found = g->second;
        // Between a rolled round and a patch reshaped to meet its new surface, the patch's curve:
        // the reshape put that on both faces, while the round's end arc lies on the patch only
        // where the reshape happened to end the patch there (a corner patch beside a boss ended
        // 0.04 to 0.05 mm from it along the round, and no vertex of their edge lay on both).
        if (auto g = m_reshaped.find(e); found.IsNull() && g != m_reshaped.end() && m_rolled.count(e)) {
            found = g->second;
            if (faces.size() == 2 && !m_regrown.count(e))
                m_mod->continuities.Bind(edge, GeomAbs_G1);
        }
        if (auto g = m_rolled.find(e); found.IsNull() && g != m_rolled.end()) {
            found = g->second;
            if (faces.size() == 2 && !m_regrown.count(e))
                m_mod->continuities.Bind(edge, GeomAbs_G1);
        }
        if (auto g = m_reshaped.find(e); found.IsNull() && g != m_reshaped.end()) {
            found = g->second;
            if (faces.size() == 2 && TangentAsRead(e))
                m_mod->continuities.Bind(edge, GeomAbs_G1);
        }
        if (found.IsNull() && seams.count(e)) {
            gp_Pnt q;
            double u = 0, v = 0;
            if (!Project(St(faces[0]).surface, EdgeMid(edge), q, &u, &v))
                FailAt(KWM_ERROR_no_geometry, {edge});
            Handle(Geom_Curve) ruling = Basis(St(faces[0]).surface->UIso(u));
            gp_Vec t0, t1;
            EdgeMid(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), &t0);
            gp_Pnt p;
            double t, d;
            ProjectOnCurve(ruling, q, t, d);
            ruling->D1(t, p, t1);
            m_mod->curves.Bind(edge, t0.Dot(t1) < 0 ? ruling->Reversed() : ruling);
            continue;
        }
        // An edge of a grown extruded wall with a plane across it: the grown wall's exact section.
        for (size_t k = 0; found.IsNull() && faces.size() == 2 && k < 2; ++k)
            if (m_growing.count(faces[k]))
                found = ExtrudedSection(St(faces[k]).surface, St(faces[1 - k]).surface, edgeTol);
        // A seam held as a bounded free-form copy of its ruling cannot reach
        // vertices that the change moves along the ruling: it takes the new ruling.
        bool boundedSeam = faces.size() == 1 && BRep_Tool::IsClosed(edge, TopoDS::Face(m_ix->faces(faces[0]))) &&
                           IsRadial(St(faces[0]).surface) && Basis(old)->DynamicType() == lxs::TypeOf<Geom_BSplineCurve>();
        // A bounded free-form curve on a face that grew cannot reach vertices
        // that slide past its ends: the grown surfaces are cut again (but between
        // faces that stay, it stays).
        // (But an edge one translation carries whole, its other faces kept by it or slid along
        // themselves, goes with it.)
        // (the grown faces asked first: mostly there are none, and the kind is a walk up the classes)
        bool boundedOnGrown = std::any_of(faces.begin(), faces.end(), [&](int f) { return m_growing.count(f) > 0; }) &&
                              Basis(old)->IsKind(lxs::TypeOf<Geom_BoundedCurve>()) &&
                              !HeldStill(e) && !EdgeCarriedAlong(e) && !EdgeCarriedWithSlides(e);
        // Exact first: the old curve moved with one of its faces, when it lies
        // on every new surface (a face and its blends sliding along a neighbour).
        // Untrimmed: a line a boolean left bounded must still reach vertices
        // that slide along it past its old ends.
        if (found.IsNull() && !boundedSeam && !boundedOnGrown) {
            const gp_Trsf *by = nullptr;
            found = CarriedOnAll(edge, faces, edgeTol, &by);
            if (!found.IsNull() && by->Form() != gp_Identity)
                m_mod->edgeTransforms.Bind(edge, *by);
        }
        // The old middle and its tangent, and where the faces' motions take the middle: asked only
        // while a curve is to be found or its direction told (a curve carried whole needs none).
        std::optional<std::pair<gp_Pnt, gp_Vec>> midAt;
        auto mid = [&]() -> const std::pair<gp_Pnt, gp_Vec> & {
            if (!midAt) {
                gp_Vec t;
                const gp_Pnt p = EdgeMid(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), &t);
                midAt.emplace(p, t);
            }
            return *midAt;
        };
        std::optional<gp_Pnt> predictedAt;
        auto predicted = [&]() -> const gp_Pnt & {
            if (!predictedAt)
                predictedAt = Predict(faces, mid().first);
            return *predictedAt;
        };
        if (found.IsNull() && faces.size() == 1 && !BRep_Tool::IsClosed(edge, TopoDS::Face(m_ix->faces(faces[0])))) {
            // A laminar edge: the old curve carried onto the new surface.
            const Handle(Geom_Surface) &s = St(faces[0]).surface;
            gp_Pnt q;
            auto wasPlane = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[faces[0]]));
            auto isPlane = Handle(Geom_Plane)::DownCast(s);
            if (!wasPlane.IsNull() && !isPlane.IsNull()) {
                // A tilted plane (a taper of a sheet): its free edges turn with it about the
                // line the old and new planes share, so that they still meet at their ends.
                gp_XYZ n0 = wasPlane->Pln().Axis().Direction().XYZ();
                gp_XYZ n1 = isPlane->Pln().Axis().Direction().XYZ();
                if (n0.Dot(n1) < 0)
                    n1.Reverse();
                gp_XYZ d = n0.Crossed(n1);
                double dd = d.SquareModulus();
                if (dd > 1e-20) {
                    double h0 = n0.Dot(wasPlane->Location().XYZ()), h1 = n1.Dot(isPlane->Location().XYZ());
                    gp_Pnt on((h0 * n1.Crossed(d) + h1 * d.Crossed(n0)) / dd);
                    gp_Trsf turn;
                    turn.SetRotation(gp_Ax1(on, gp_Dir(d)), gp_Dir(n0).AngleWithRef(gp_Dir(n1), gp_Dir(d)));
                    Handle(Geom_Curve) c = Handle(Geom_Curve)::DownCast(old->Transformed(turn));
                    if (LiesOn(c, first, last, s, edgeTol))
                        found = c;
                }
            }
            if (found.IsNull() && !isPlane.IsNull() && Project(s, mid().first, q)) {
                Handle(Geom_Curve) c = Handle(Geom_Curve)::DownCast(old->Translated(gp_Vec(mid().first, q)));
                if (LiesOn(c, first, last, s, edgeTol))
                    found = c;
            }
            if (found.IsNull())
                found = ExtrusionSection(SurfaceOfFace(m_ix->oriented[faces[0]]), s, edge, edgeTol);
            if (found.IsNull()) {
                Handle(Geom_Curve) c = GeomProjLib::Project(old, s);
                if (!c.IsNull())
                    found = Basis(c);
            }
        }
        if (found.IsNull() && faces.size() == 1) {
            // A seam: the ruling of the new surface at the seam's side.
            const Handle(Geom_Surface) &s = St(faces[0]).surface;
            gp_Pnt q;
            double u = 0, v = 0;
            if (Project(s, predicted(), q, &u, &v)) {
                if (s->IsUPeriodic())
                    u = std::abs(u - s->UPeriod()) < 1e-6 ? 0 : u;
                found = Basis(s->UIso(u));
            }
        }
        if (found.IsNull() && faces.size() == 2) {
            const Handle(Geom_Surface) &a = St(faces[0]).surface;
            const Handle(Geom_Surface) &b = St(faces[1]).surface;
            gp_Dir na, nb;
            bool wasTangent = BRep_Tool::Continuity(edge, TopoDS::Face(m_ix->faces(faces[0])), TopoDS::Face(m_ix->faces(faces[1]))) != GeomAbs_C0;
            if (!wasTangent) {
                gp_Dir oa, ob;
                Handle(Geom_Surface) sa = SurfaceOfFace(m_ix->oriented[faces[0]]);
                Handle(Geom_Surface) sb = SurfaceOfFace(m_ix->oriented[faces[1]]);
                wasTangent = NormalAt(sa, mid().first, oa) && NormalAt(sb, mid().first, ob) && oa.IsParallel(ob, 1e-7);
            }
            if (wasTangent) {
                found = TangentContact(a, b, edgeTol);
                if (found.IsNull())
                    found = EdgeOnOneSurface(e, edgeTol);
                if (found.IsNull())
                    FailTangencyLost(e, onTol);
                m_mod->continuities.Bind(edge, GeomAbs_G1);
            } else {
                double best = 1e100;
                const std::vector<Handle(Geom_Curve)> crossings = Intersect(a, b, m_tol);
                for (const Handle(Geom_Curve) &c : crossings) {
                    double t, d;
                    if (ProjectOnCurve(c, predicted(), t, d) && d < best) {
                        best = d;
                        found = c;
                    }
                }
                double motion = mid().first.Distance(predicted());
                bool far = found.IsNull() || best > 10 * edgeTol + EdgeReach(faces[0], faces[1], mid().first, motion);
                if (far && !found.IsNull())
                    if (Handle(Geom_Curve) c = FollowedCrossing(faces[0], faces[1], mid().first, crossings, 10 * edgeTol); !c.IsNull())
                        found = c, far = false;
                if (far && !found.IsNull())
                    far = !CrossingBeside(e, found, 10 * edgeTol);
                if (far)
                    FailAt(found.IsNull() ? KWM_ERROR_no_geometry : KWM_ERROR_topology, {edge},
                           found.IsNull() ? KWM_cause_no_geometry_c : KWM_cause_edge_lost_c);
            }
        }
        if (found.IsNull())
            FailAt(KWM_ERROR_no_geometry, {edge});
        // Keep the edge's direction (the old curve moved by the motion of every changed face
        // along it runs as it ran).
        const gp_Trsf *carried = m_mod->edgeTransforms.Seek(edge);
        for (int f : faces)
            if (carried && St(f).changed && St(f).trsf && !FaceChangeGeometry::SameTransform(*St(f).trsf, *carried))
                carried = nullptr;
        double t, d;
        if (!carried && ProjectOnCurve(found, predicted(), t, d)) {
            gp_Pnt p;
            gp_Vec tan;
            found->D1(t, p, tan);
            gp_Vec expect = mid().second;
            for (int f : faces)
                if (St(f).changed && St(f).trsf) {
                    expect = mid().second.Transformed(*St(f).trsf);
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
    std::vector<int> verts; // (gathered, then each once in ascending order)
    for (FaceChangeModification::ShapeMap<Handle(Geom_Curve)>::Iterator it(m_mod->curves); it.More(); it.Next()) {
        if (const int e = m_ix->edges.FindIndex(it.Key())) {
            m_ix->EachVertex(e, [&](int vi, const TopoDS_Shape &) { verts.push_back(vi); });
            continue;
        }
        for (TopoDS_Iterator x(it.Key()); x.More(); x.Next())
            verts.push_back(m_ix->vertices.FindIndex(x.Value()));
    }
    std::map<int, gp_Pnt> fixed;
    if (m_hasOptions)
        for (int i = 0; i < m_options.n_vertex_entries && m_options.vertices && m_options.vertex_positions; ++i) {
            TopoDS_Shape v;
            if (lxs::ShapeOfTag(m_body, m_options.vertices[i], &v) == 0 && m_ix->vertices.Contains(v)) {
                const double *p = m_options.vertex_positions[i];
                fixed[m_ix->vertices.FindIndex(v)] = gp_Pnt(p[0], p[1], p[2]);
                verts.push_back(m_ix->vertices.FindIndex(v));
            }
        }
    AscendingOnce(verts, m_ix->vertices.Extent());
    double onTol = std::max(10 * m_tol, 1e-7);
    m_vertexReach.clear();
    for (int vi : verts) {
        const TopoDS_Vertex &v = TopoDS::Vertex(m_ix->vertices(vi));
        const double vertexTol = Carried(onTol, v);
        gp_Pnt old = BRep_Tool::Pnt(v);
        const std::vector<int> &faces = FacesOfVertex(vi);
        const std::vector<int> &edges = EdgesOfVertex(vi);
        const bool amongReshaped = std::any_of(edges.begin(), edges.end(), [&](int e) { return m_reshaped.count(e) > 0; });
        gp_Pnt p = old;
        if (fixed.count(vi))
            p = fixed[vi];
        else {
            // One transform for every face around it: exact.
            std::optional<gp_Trsf> common = St(faces[0]).trsf;
            bool same = bool(common);
            for (int f : faces)
                same = same && St(f).trsf && FaceChangeGeometry::SameTransform(*St(f).trsf, *common);
            if (same)
                p = old.Transformed(*common);
            else if (const gp_Trsf *along = CarriedAlong(vi))
                p = old.Transformed(*along);
            else if (const gp_Trsf *slid = VertexCarriedWithSlides(vi, vertexTol))
                p = old.Transformed(*slid);
            else {
                gp_Pnt predicted = Predict(faces, old);
                // An incident edge's curve cut by a face it does not lie on;
                // the solution nearest the prediction that lies on all faces.
                double best = 1e100;
                bool any = false;
                double crossing = 0; // of the chosen cut: the sine of the curve's angle to the face
                // Among edges taken from reshaped surfaces, a cut on every incident curve goes
                // before one on the faces only (faces tangent there: a cut a hair off one along
                // their contact still lies on both), and a curve's nearest point may be its end.
                bool onCurves = false;
                auto onEvery = [&](const gp_Pnt &q) { return amongReshaped && ReachOfCurves(edges, q) <= vertexTol; };
                // Each curve's cuts looked for first near the prediction; the whole curve is cut
                // where a cut beyond that stretch could still be taken (the one taken is on every
                // curve, or none is asked to be, and lies nearer than the rest of the curve).
                struct Cutting {
                    Handle(Geom_Curve) curve;
                    int face = 0;
                    bool whole = true;
                    double rest = 0, a = 0, b = 0; // (the stretch cut)
                    std::vector<FaceChangeNearCuts::Cut> cuts;
                    std::vector<char> on, curves;
                };
                std::vector<Cutting> cuttings;
                auto weigh = [&](Cutting &k) {
                    k.on.assign(k.cuts.size(), 0);
                    k.curves.assign(k.cuts.size(), 0);
                    for (size_t i = 0; i < k.cuts.size(); ++i) {
                        bool on = true;
                        for (int g : faces)
                            on = on && Distance(St(g).surface, k.cuts[i].point) < vertexTol;
                        k.on[i] = on;
                        k.curves[i] = on && onEvery(k.cuts[i].point);
                    }
                };
                for (int e : edges) {
                    double f0, f1;
                    Handle(Geom_Curve) c = m_mod->CurveOf(TopoDS::Edge(m_ix->edges(e)), f0, f1);
                    if (c.IsNull())
                        continue;
                    const std::vector<int> &ef = FacesOfEdge(e);
                    for (int f : faces) {
                        if (std::find(ef.begin(), ef.end(), f) != ef.end())
                            continue;
                        Cutting k;
                        k.curve = c;
                        k.face = f;
                        k.whole = !FaceChangeNearCuts::Near(c, St(f).surface, predicted, k.cuts, k.rest, k.a, k.b);
                        if (k.whole)
                            FaceChangeNearCuts::Whole(c, St(f).surface, k.cuts);
                        weigh(k);
                        cuttings.push_back(std::move(k));
                    }
                }
                const Cutting *taken = nullptr;
                size_t takenAt = 0;
                // Whether a curve beyond its stretch keeps apart from another, by their places
                // among the cuttings: asked again on each round that cuts more curves whole.
                std::map<std::pair<size_t, size_t>, bool> apartFound;
                for (;;) {
                    best = 1e100;
                    any = false;
                    onCurves = false;
                    taken = nullptr;
                    for (const Cutting &k : cuttings)
                        for (size_t i = 0; i < k.cuts.size(); ++i) {
                            double dist = k.cuts[i].point.Distance(predicted);
                            const bool curves = k.curves[i];
                            if (k.on[i] && (curves > onCurves || (curves == onCurves && dist < best))) {
                                onCurves = curves;
                                best = dist;
                                taken = &k;
                                takenAt = i;
                                any = true;
                            }
                        }
                    // A cut beyond the stretch lies on every curve only where the curve there
                    // comes within the tolerance of each other one.
                    auto apart = [&](const Cutting &k) {
                        const size_t at = size_t(&k - cuttings.data());
                        for (size_t i = 0; i < cuttings.size(); ++i) {
                            const Cutting &o = cuttings[i];
                            if (o.curve == k.curve)
                                continue;
                            auto [found, asked] = apartFound.try_emplace({at, i}, false);
                            if (asked)
                                found->second = FaceChangeNearCuts::Apart(k.curve, k.a, k.b, o.curve, vertexTol);
                            if (found->second)
                                return true;
                        }
                        return false;
                    };
                    bool again = false;
                    for (Cutting &k : cuttings)
                        if (!k.whole && (!any || !(k.rest > best) || (amongReshaped && !onCurves && !apart(k)))) {
                            k.whole = true;
                            FaceChangeNearCuts::Whole(k.curve, St(k.face).surface, k.cuts);
                            weigh(k);
                            again = true;
                        }
                    if (!again)
                        break;
                }
                if (taken) {
                    const FaceChangeNearCuts::Cut &cut = taken->cuts[takenAt];
                    p = cut.point;
                    gp_Pnt at;
                    gp_Vec tan;
                    taken->curve->D1(cut.t, at, tan);
                    gp_Dir n;
                    crossing = tan.Magnitude() > 0 && NormalAt(St(taken->face).surface, cut.point, n)
                                   ? std::abs(tan.Normalized().Dot(gp_Vec(n)))
                                   : 0;
                }
                if (any && crossing < 0.1) {
                    // The curve grazes the face (faces tangent at the vertex: a
                    // blend's end at a corner), so the cut is only good to the
                    // square root of the tolerance: two incident curves crossing
                    // there place it better.
                    double nearest = 1e100;
                    gp_Pnt refined = p;
                    ForEachCrossing(edges, faces, p, vertexTol, amongReshaped, [&](double sine, const gp_Pnt &q) {
                        if (sine >= 0.3 && q.Distance(p) < nearest) {
                            nearest = q.Distance(p);
                            refined = q;
                        }
                    });
                    if (nearest < 1e100)
                        p = refined;
                    else
                        OntoShallowCrossing(edges, faces, vertexTol, crossing, amongReshaped, p);
                }
                if (!any && edges.size() >= 2) {
                    // A corner of a sheet: two curves meet.
                    for (size_t i = 0; i < edges.size() && !any; ++i)
                        for (size_t j = i + 1; j < edges.size() && !any; ++j) {
                            double a0, a1, b0, b1;
                            Handle(Geom_Curve) ca = m_mod->CurveOf(TopoDS::Edge(m_ix->edges(edges[i])), a0, a1);
                            Handle(Geom_Curve) cb = m_mod->CurveOf(TopoDS::Edge(m_ix->edges(edges[j])), b0, b1);
                            if (ca.IsNull() || cb.IsNull())
                                continue; // a degenerate edge has no curve
                            // Over the edges' spans and as far again each way: an
                            // unbounded curve (a hyperbola) overflows the search.
                            auto widen = [](double &t0, double &t1) {
                                double w = std::max(t1 - t0, 1e-3);
                                t0 -= w;
                                t1 += w;
                            };
                            widen(a0, a1);
                            widen(b0, b1);
                            try {
                                GeomAPI_ExtremaCurveCurve ext(ca, cb, a0, a1, b0, b1);
                                if (ext.NbExtrema() > 0 && ext.LowerDistance() < vertexTol) {
                                    gp_Pnt qa, qb;
                                    ext.NearestPoints(qa, qb);
                                    p = gp_Pnt((qa.XYZ() + qb.XYZ()) / 2);
                                    any = true;
                                }
                            } catch (const Standard_Failure &) {
                            }
                        }
                }
                if (!any) {
                    // A vertex on one curve only (a pole, a ring): its foot on it.
                    for (int e : edges) {
                        double f0, f1, t, d;
                        Handle(Geom_Curve) c = m_mod->CurveOf(TopoDS::Edge(m_ix->edges(e)), f0, f1);
                        if (c.IsNull() || !ProjectOnCurve(c, predicted, t, d))
                            continue;
                        p = c->Value(t);
                        any = true;
                        break;
                    }
                }
                if (!any)
                    FailAt(KWM_ERROR_topology, {v}, KWM_cause_new_edge_c);
            }
        }
        for (int f : faces)
            if (Distance(St(f).surface, p) > vertexTol) {
                m_vertexMiss = {vi, f, p, vertexTol};
                FailAt(KWM_ERROR_topology, {v}, KWM_cause_new_edge_c);
            }
        // Cut on its faces near tangent ones, it may lie a hair further off the reshaped curves
        // than they part: taken to where they come nearest, on its faces still.
        if (amongReshaped && ReachOfCurves(edges, p) > kVertexReach)
            OntoReshapedCurves(edges, faces, vertexTol, p);
        if (amongReshaped)
            if (const double reach = ReachOfCurves(edges, p); reach > vertexTol && reach <= kVertexReach)
                m_vertexReach[vi] = reach;
        if (p.Distance(old) > 0)
            m_mod->points.Bind(v, p);
    }
}

void FaceChangeBody::Ranges()
{
    std::vector<int> edges; // (gathered, then each once in ascending order)
    for (FaceChangeModification::ShapeMap<Handle(Geom_Curve)>::Iterator it(m_mod->curves); it.More(); it.Next())
        edges.push_back(m_ix->edges.FindIndex(it.Key()));
    for (FaceChangeModification::ShapeMap<gp_Pnt>::Iterator it(m_mod->points); it.More(); it.Next())
        for (int e : EdgesOfVertex(m_ix->vertices.FindIndex(it.Key())))
            edges.push_back(e);
    AscendingOnce(edges, m_ix->edges.Extent());
    double onTol = std::max(10 * m_tol, 1e-7);
    for (int e : edges) {
        TopoDS_Edge edge = TopoDS::Edge(m_ix->edges(e).Oriented(TopAbs_FORWARD));
        if (BRep_Tool::Degenerated(edge))
            continue;
        double of, ol;
        BRep_Tool::Range(edge, of, ol);
        double f0, f1;
        Handle(Geom_Curve) c = m_mod->CurveOf(edge, f0, f1);
        const TopoDS_Vertex *ends[2];
        TopoDS_Vertex held[2];
        EndsOfEdge(e, ends, held);
        const TopoDS_Vertex &vf = *ends[0], &vl = *ends[1];
        if (vf.IsNull() || vl.IsNull())
            continue;
        double endTol = Carried(Carried(onTol, vf), vl);
        // (vertices off reshaped curves only: their indices are not looked up where there are none)
        if (!m_vertexReach.empty())
            for (const TopoDS_Vertex &x : {vf, vl})
                if (const auto r = m_vertexReach.find(m_ix->vertices.FindIndex(x)); r != m_vertexReach.end())
                    endTol = std::max(endTol, r->second);
        auto pointOf = [&](const TopoDS_Vertex &v) {
            const gp_Pnt *p = m_mod->points.Seek(v);
            return p ? *p : BRep_Tool::Pnt(v);
        };
        // An edge carried whole by a rigid motion, its ends where the motion
        // takes them, keeps its range: its kept parameter curves are bounded
        // by it, and a projection a hair outside would leave them short.
        if (const gp_Trsf *carried = m_mod->edgeTransforms.Seek(edge)) {
            if (std::abs(carried->ScaleFactor() - 1) <= 1e-12 &&
                pointOf(vf).Distance(BRep_Tool::Pnt(vf).Transformed(*carried)) <= endTol &&
                pointOf(vl).Distance(BRep_Tool::Pnt(vl).Transformed(*carried)) <= endTol) {
                m_mod->ranges.Bind(edge, {c->TransformedParameter(of, *carried), c->TransformedParameter(ol, *carried)});
                continue;
            }
        }
        double tf, tl, df, dl;
        // Projected again only once the curve has changed.
        Handle(Geom_Curve) projected;
        bool passes = false;
        // A curve taken from a reshaped surface ends where the patch's corner is: a vertex placed
        // a hair past it (within its tolerance) bounds the edge there. On any other curve a vertex
        // a hair past its end has no foot at all (none of the curve's extrema lies inside it): the
        // end bounds the edge there too, where it lies within reach.
        const bool reshaped = m_reshaped.count(e) > 0;
        auto foot = [&](const gp_Pnt &p, double &t, double &d) {
            return reshaped ? FootOrEnd(c, p, t, d) : ProjectOnCurve(c, p, t, d) || FootOrEnd(c, p, t, d);
        };
        auto through = [&] {
            if (projected != c) {
                projected = c;
                passes = foot(pointOf(vf), tf, df) && foot(pointOf(vl), tl, dl) && df <= endTol && dl <= endTol;
            }
            return passes;
        };
        if (!through() && !m_mod->curves.IsBound(edge)) {
            // Vertices sliding past the ends of a kept curve, along the circle or line it is.
            if (Handle(Geom_Curve) reach = AnalyticReach(e, pointOf(vf), pointOf(vl), endTol)) {
                c = reach;
                m_mod->curves.Bind(edge, c);
            } else if (Handle(Geom_Curve) other = CrossingThrough(e, pointOf(vf), pointOf(vl), endTol)) {
                c = other; // no circle nor line: where its faces cross
                m_mod->curves.Bind(edge, c);
            }
        }
        if (!through() && m_mod->curves.IsBound(edge)) {
            // Another curve where the faces cross may run through both vertices.
            if (Handle(Geom_Curve) other = CrossingThrough(e, pointOf(vf), pointOf(vl), endTol)) {
                c = other;
                m_mod->curves.ChangeFind(edge) = c;
                m_mod->edgeTransforms.UnBind(edge);
            }
        }
        if (!through())
            FailAt(KWM_ERROR_topology, {edge}, KWM_cause_new_edge_c);
        auto bs = AsLeaf<Geom_BSplineCurve>(c);
        if (vf.IsSame(vl) && !bs.IsNull() && bs->IsPeriodic() && m_mod->curves.IsBound(edge) &&
            !Basis(lxs::EdgeCurve::Of(edge, of, ol))->IsPeriodic()) {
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
                tl = tf + (oldSpan > OldPeriod(edge, T) / 2 ? T : 0);
            else
                tl = ElCLib::InPeriod(tl, tf, tf + T);
            // Near half a turn both arcs span about what the old one did: the
            // one through the old arc's middle is the one. So too where the
            // spans cannot be compared: a new free-form curve (a periodic one
            // joined from an intersection's pieces) is not parameterised as
            // the old curve was.
            double a = 0, b = 0;
            Handle(Geom_Curve) was = lxs::EdgeCurve::Of(edge, a, b);
            const bool comparable = !was.IsNull() && Basis(was)->DynamicType() == Basis(c)->DynamicType() &&
                                    !Basis(c)->IsKind(lxs::TypeOf<Geom_BSplineCurve>());
            bool otherWay = std::abs((T - (tl - tf)) - oldSpan) < std::abs((tl - tf) - oldSpan);
            if (!vf.IsSame(vl) && !was.IsNull() && (std::abs(oldSpan - T / 2) < T / 8 || !comparable)) {
                gp_Pnt mid = was->Value(0.5 * (of + ol));
                if (!comparable)
                    mid = Predict(FacesOfEdge(e), mid);
                otherWay = c->Value(0.5 * (tl + tf + T)).Distance(mid) < c->Value(0.5 * (tf + tl)).Distance(mid);
            }
            if (!vf.IsSame(vl) && otherWay && m_mod->curves.IsBound(edge)) {
                // A new arc runs between its vertices the short way the old one did.
                c = c->Reversed();
                m_mod->curves.ChangeFind(edge) = c;
                m_mod->edgeTransforms.UnBind(edge);
                ProjectOnCurve(c, pointOf(vf), tf, df);
                ProjectOnCurve(c, pointOf(vl), tl, dl);
                tl = ElCLib::InPeriod(tl, tf, tf + T);
            }
            if (comparable && std::abs((tl - tf) - oldSpan) > M_PI / 2 + 1e-9 && !vf.IsSame(vl) &&
                !ArcGoesOn(edge, c, of, ol, tf, tl))
                FailAt(KWM_ERROR_topology, {edge}, KWM_cause_edge_vanishes_c); // the arc turned over
            if (m_mod->curves.IsBound(edge) && Basis(c)->IsKind(lxs::TypeOf<Geom_BSplineCurve>())) {
                // A new free-form curve's range starts in its first period, whatever the old
                // curve's was (its parameter curves are made on that range and checked on it).
                const double k = std::floor((tf - c->FirstParameter()) / T + 1e-12);
                tf -= k * T;
                tl -= k * T;
            }
        } else if (vf.IsSame(vl) && c->IsClosed()) {
            // A closed edge on a closed curve that is not periodic runs the whole curve: its one
            // vertex is at both ends, which a foot cannot tell apart (both fall on one end).
            m_mod->ranges.Bind(edge, {c->FirstParameter(), c->LastParameter()});
            continue;
        } else if (tl - tf < 10 * m_tol && !RunAsBefore(edge, c, pointOf(vf), pointOf(vl), tf, tl)) {
            FailAt(KWM_ERROR_topology, {edge}, KWM_cause_edge_vanishes_c); // the edge would vanish or turn over
        }
        m_mod->ranges.Bind(edge, {tf, tl});
    }
}

std::vector<int> FaceChangeBody::Touched() const
{
    // Gathered, then each once in ascending order.
    std::vector<int> out;
    out.reserve(m_state.size() + 2 * size_t(m_mod->curves.Extent() + m_mod->ranges.Extent()) +
                3 * size_t(m_mod->points.Extent()));
    for (const auto &[i, st] : m_state)
        if (st.changed)
            out.push_back(i);
    auto edge = [&](const TopoDS_Shape &e) {
        for (int f : FacesOfEdge(m_ix->edges.FindIndex(e)))
            out.push_back(f);
    };
    for (FaceChangeModification::ShapeMap<Handle(Geom_Curve)>::Iterator it(m_mod->curves); it.More(); it.Next())
        edge(it.Key());
    for (FaceChangeModification::ShapeMap<std::pair<double, double>>::Iterator it(m_mod->ranges); it.More(); it.Next())
        edge(it.Key());
    for (FaceChangeModification::ShapeMap<gp_Pnt>::Iterator it(m_mod->points); it.More(); it.Next())
        for (int f : FacesOfVertex(m_ix->vertices.FindIndex(it.Key())))
            out.push_back(f);
    AscendingOnce(out, m_ix->faces.Extent());
    return out;
}

void FaceChangeBody::ComputeReading()
{
    // A free-form face found short of where the change takes its edges grows,
    // and the change is worked out again (each round grows at least one more).
    std::optional<BeforeGrowing> beforeGrowing; // the failure the faces grown last were to mend
    BeginReading();
    for (;;) {
        m_mod = new FaceChangeModification(m_tol);
        Load();
        NewSurfaces();
        TangentFollowers();
        CarryBlendsWithUnders();
        PlaceCornerBalls();
        TranslatedBetweenMovedPlanes();
        RegrowBendWalls();
        RefuseLinesTurnedOver();
        RefuseCornersOffStayingFaces();
        m_pastGroups = false;
        ReshapePatches();
        m_pastGroups = true;
        if (!beforeGrowing)
            LoneReshaped();
        GrowFaces();
        bool any = !GivenCurves().empty();
        for (const auto &[i, st] : m_state)
            any = any || st.changed;
        if (!any)
            return;
        int stage = 0; // how far the pass got: its curves, its points, their ranges
        try {
            m_failedAt.clear();
            m_vertexMiss = {};
            stage = 1;
            NewCurves();
            stage = 2;
            NewPoints();
            TurnSeams();
            BendSeams();
            stage = 3;
            Ranges();
            break;
        } catch (const Failure &f) {
            // Growing mends faces found short, not a tangency the new surfaces
            // cannot keep nor a surface that faces the wrong way.
            const bool mendable = f.cause != KWM_cause_tangency_lost_c && f.cause != KWM_cause_face_turned_c;
            if ((f.code != KWM_ERROR_topology && f.code != KWM_ERROR_no_geometry) || !mendable) {
                RefuseWhereGroupFolded(f);
                throw;
            }
            RefuseSwallowedEdges(f);
            if (!MarkGrowing()) {
                RefuseTangentApart(f);
                RefuseFacesApart(f);
                RefuseCornersMet(f);
                RefuseCornerRunOff(f);
                RefuseAsBeforeGrowing(f, stage, beforeGrowing);
                throw;
            }
            beforeGrowing = BeforeGrowing{f, m_failedAt, stage, m_vertexMiss};
        }
    }
    Modify();
    // The body's own edges and vertices that the candidate keeps in its re-trimmed loops may have
    // their tolerances raised in place below; a candidate refused from then on gives them back
    // as read (left raised, they carried into the body's later changes and turned them). They are
    // read just before the first such raise (a change that raises none reads none).
    struct GivenBack {
        std::vector<std::pair<TopoDS_Shape, double>> asRead;
        bool read = false;
        bool kept = false;
        ~GivenBack()
        {
            if (!kept)
                RestoreTolerances(asRead);
        }
    } given;
    m_raised.clear();
    auto beforeRaising = [&] {
        if (!given.read)
            given.asRead = SharedTolerances();
        given.read = true;
    };
    auto image = [&](const TopoDS_Shape &s) -> const TopoDS_Shape & { // (of a key of the modification's maps)
        const TopoDS_Shape *n = m_images.Seek(s);
        return n ? *n : s;
    };
    // Parameter curves made again agree with their edges: those of the changed
    // faces and of every edge with a new curve or range.
    // (sized for what it may hold, its entries in one arena: a plate's top re-trims thousands)
    int mayHold = m_mod->ranges.Extent() + m_mod->curves.Extent();
    for (int i : m_touched)
        if (St(i).changed && size_t(i) < m_ix->faceEdges.size())
            mayHold += int(m_ix->faceEdges[size_t(i)].size());
    // (walked in the order filled: the cheaper hasher leaves that order as it is)
    NCollection_IndexedMap<TopoDS_Shape, lxs::ShapeHasher> redone(std::max(mayHold, 1), new NCollection_IncAllocator());
    for (int i : m_touched) {
        if (!St(i).changed)
            continue;
        // as an explorer of its edges meets them, without the explorer's heap
        if (const std::vector<TopoDS_Edge> *edges = NewEdges(i)) {
            for (const TopoDS_Edge &e : *edges)
                redone.Add(e);
        } else {
            ForEachEdge(NewFace(i), [&](const TopoDS_Edge &e) { redone.Add(e); });
        }
    }
    for (FaceChangeModification::ShapeMap<std::pair<double, double>>::Iterator it(m_mod->ranges); it.More(); it.Next())
        redone.Add(image(it.Key()));
    for (FaceChangeModification::ShapeMap<Handle(Geom_Curve)>::Iterator it(m_mod->curves); it.More(); it.Next())
        redone.Add(image(it.Key()));
    BRep_Builder builder;
    m_pcurvesRemade.clear();
    SingleParameterCurves();
    // Edges that still agree with their parameter curves as the old ones did need no new agreement.
    // (only looked up; its entries in the same arena as those redone: a plate's top re-trims thousands)
    NCollection_Map<TopoDS_Shape, lxs::ShapeHasher> agreed(int(m_images.size()) + 16, redone.Allocator());
    for (const auto &[was, now] : m_images)
        if (was.ShapeType() == TopAbs_EDGE && KeepsSameParameter(was, TopoDS::Edge(now)))
            agreed.Add(now);
    for (int k = 1; k <= redone.Extent(); ++k) {
        const TopoDS_Edge &e = TopoDS::Edge(redone(k));
        if (agreed.Contains(e)) {
            builder.SameRange(e, Standard_True);
            builder.SameParameter(e, Standard_True);
            continue;
        }
        beforeRaising();
        builder.SameParameter(e, Standard_False);
        builder.SameRange(e, Standard_False);
        BRepLib::SameParameter(e, m_tol * 1e-2);
    }
    bool tolerancesKept = agreed.Extent() == redone.Extent();
    // Where the parameter curves could not be made to agree exactly, the
    // edge's tolerance grows to what they reach.
    std::vector<TopoDS_Shape> agreedAfresh; // (of the input)
    for (FaceChangeModification::ShapeMap<Handle(Geom_Curve)>::Iterator it(m_mod->curves); it.More(); it.Next()) {
        TopoDS_Edge e = TopoDS::Edge(image(it.Key()));
        bool exact = m_mod->edgeTransforms.IsBound(it.Key());
        if (exact && BRep_Tool::SameParameter(e))
            continue;
        tolerancesKept = false;
        agreedAfresh.push_back(it.Key());
        beforeRaising();
        // A new curve's parameter curve on a curved face that does not fit it
        // is made again from the curve, and the two are then made to agree.
        for (int f : FacesOfEdge(m_ix->edges.FindIndex(it.Key()))) {
            const TopoDS_Face &face = TopoDS::Face(NewFace(f));
            if (BRep_Tool::IsClosed(e, face) || !Handle(Geom_Plane)::DownCast(SurfaceOfFace(face)).IsNull())
                continue;
            ShapeFix_Edge fix;
            gp_Pnt2d was;
            const bool had = MidParameters(e, face, was);
            if (fix.FixRemovePCurve(e, face)) {
                fix.FixAddPCurve(e, face, Standard_False, m_tol);
                // (the projection may lag its curve between its points: see FaceChangeProjectedPCurve.h)
                ProjectWhereCloser(e, face, m_tol);
                if (had)
                    KeepPeriod(e, face, was);
                m_pcurvesRemade.insert(f);
            }
        }
        builder.SameParameter(e, Standard_False);
        builder.SameRange(e, Standard_False);
        BRepLib::SameParameter(e, m_tol * 1e-2);
        if (!BRep_Tool::SameParameter(e))
            ShapeFix_Edge().FixSameParameter(e, m_tol);
    }
    CoverDenseGaps(agreedAfresh);
    CloseBallLoops();
    // A face read with a tolerance its boundary never needed (a file's artefact: its edges and
    // vertices far tighter) keeps what its edges need, so that the rule that vertices and edges
    // cover their faces' tolerance does not spread it over the re-trimmed loops.
    for (TopExp_Explorer x(m_modified, TopAbs_FACE); x.More(); x.Next()) {
        const TopoDS_Face &face = TopoDS::Face(x.Current());
        // (a face no looser than the least any edge holds needs no walk of its edges)
        if (m_ix->faces.Contains(face) || BRep_Tool::Tolerance(face) <= Precision::Confusion())
            continue;
        double needed = Precision::Confusion();
        ForEachEdge(face, [&](const TopoDS_Edge &e) { needed = std::max(needed, BRep_Tool::Tolerance(e)); });
        if (BRep_Tool::Tolerance(face) > needed)
            builder.UpdateFace(face, needed);
    }
    // Vertex tolerances follow their edges (all of a moved vertex's edges are
    // among the re-trimmed loops); edges all still agreeing as before, only
    // where they do not already.
    if (!tolerancesKept || !TolerancesFollow(agreed)) {
        beforeRaising();
        BRepLib::UpdateTolerances(m_modified, Standard_False);
    }
    try {
        Check();
    } catch (const ShortAtEnds &) {
        RestoreTolerances(given.asRead);
        given.kept = true;
        ComputeGrownAtEnds();
        return;
    }
    RefuseCoveredGaps();
    given.kept = true;
    // Kept: the commit names those it raised with what they were, for the kernel to give back
    // on a roll back (the body's kept states share these shapes).
    for (const auto &[shape, tolerance] : given.asRead)
        if ((shape.ShapeType() == TopAbs_EDGE ? BRep_Tool::Tolerance(TopoDS::Edge(shape))
                                              : BRep_Tool::Tolerance(TopoDS::Vertex(shape))) != tolerance)
            m_raised.emplace_back(shape, tolerance);
}

std::vector<std::pair<TopoDS_Shape, double>> FaceChangeBody::SharedTolerances() const
{
    std::vector<std::pair<TopoDS_Shape, double>> out;
    for (TopExp_Explorer x(m_modified, TopAbs_EDGE); x.More(); x.Next())
        if (m_ix->edges.Contains(x.Current()))
            out.emplace_back(x.Current(), BRep_Tool::Tolerance(TopoDS::Edge(x.Current())));
    for (TopExp_Explorer x(m_modified, TopAbs_VERTEX); x.More(); x.Next())
        if (m_ix->vertices.Contains(x.Current()))
            out.emplace_back(x.Current(), BRep_Tool::Tolerance(TopoDS::Vertex(x.Current())));
    return out;
}

void FaceChangeBody::RestoreTolerances(const std::vector<std::pair<TopoDS_Shape, double>> &asRead)
{
    for (const auto &[shape, tolerance] : asRead)
        if (shape.ShapeType() == TopAbs_EDGE)
            Handle(BRep_TEdge)::DownCast(shape.TShape())->Tolerance(tolerance);
        else
            Handle(BRep_TVertex)::DownCast(shape.TShape())->Tolerance(tolerance);
}

} // namespace kwm
