#include "BlendFinder.h"

#include "FaceBoxes.h"
#include "Toolkit.h"

#include <lithocore/lx_state_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopAbs.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kwm {

namespace {

// Smallest length the finder resolves, whatever the caller asks.
constexpr double kMinDistance = 1e-7;
// Angle below which two directions or two parameters count as one (radians).
constexpr double kAngle = 1e-6;
// Angle within which two faces meeting along an edge count as tangent; looser
// than kAngle because edge curves of made blends are approximations.
constexpr double kTangent = 1e-4;

double Wrap(double value, double centre)
{
    const double period = 2 * M_PI;
    return value + period * std::round((centre - value) / period);
}

} // namespace

struct BlendFinder::Geometry {
    int body = 0;
    TopoDS_Shape shape;

    // Who holds whom, kept with the body's shape (the face change's too); found when first
    // asked, so a request answered from labels alone never looks for it.
    const FaceBoxes::Topology &Topo()
    {
        if (!topo)
            topo = &FaceBoxes::Of(body, shape).Topo();
        return *topo;
    }

    // The body's face of the tag, looked up when first asked (a finder asks
    // about a few faces of a large body); null for a tag of no face of it.
    const TopoDS_Face *Face(int tag)
    {
        auto it = faces.find(tag);
        if (it == faces.end()) {
            std::optional<TopoDS_Face> found;
            TopoDS_Shape s;
            if (lxs::ShapeOfTag(body, tag, &s) == 0 && !s.IsNull() && s.ShapeType() == TopAbs_FACE)
                if (const int i = Topo().faces.FindIndex(s))
                    found = TopoDS::Face(topo->faces(i));
            it = faces.emplace(tag, found).first;
        }
        return it->second ? &*it->second : nullptr;
    }

    int TagOf(const TopoDS_Shape &s, int body) const
    {
        int tag = 0;
        lxs::TagOfShape(body, s, &tag);
        return tag;
    }

    // The faces other than this one across an edge.
    std::vector<TopoDS_Face> Across(const TopoDS_Edge &edge, const TopoDS_Face &face)
    {
        std::vector<TopoDS_Face> out;
        const int e = Topo().edges.FindIndex(edge);
        if (e == 0)
            return out;
        for (int i : topo->edgeFaces[e])
            if (const TopoDS_Face &f = topo->oriented[i];
                !f.IsSame(face) && std::none_of(out.begin(), out.end(), [&](const TopoDS_Face &x) { return x.IsSame(f); }))
                out.push_back(TopoDS::Face(f));
        return out;
    }

private:
    const FaceBoxes::Topology *topo = nullptr;
    std::map<int, std::optional<TopoDS_Face>> faces;
};

namespace {

// The outward normal of the face at (the projection of) a point, and the foot.
bool Normal(const TopoDS_Face &face, const gp_Pnt &p, gp_Dir *normal, gp_Pnt *foot, double *distance)
{
    Handle(Geom_Surface) s = BRep_Tool::Surface(face);
    if (s.IsNull())
        return false;
    GeomAPI_ProjectPointOnSurf proj(p, s);
    if (!proj.IsDone() || proj.NbPoints() == 0)
        return false;
    double u = 0, v = 0;
    proj.LowerDistanceParameters(u, v);
    GeomLProp_SLProps props(s, u, v, 1, 1e-9);
    if (!props.IsNormalDefined())
        return false;
    gp_Dir n = props.Normal();
    if (face.Orientation() == TopAbs_REVERSED)
        n.Reverse();
    if (normal)
        *normal = n;
    if (foot)
        *foot = proj.NearestPoint();
    if (distance)
        *distance = proj.LowerDistance();
    return true;
}

gp_Pnt EdgePoint(const TopoDS_Edge &edge, double fraction)
{
    BRepAdaptor_Curve c(edge);
    return c.Value(c.FirstParameter() + fraction * (c.LastParameter() - c.FirstParameter()));
}

bool Tangent(const TopoDS_Face &a, const TopoDS_Face &b, const TopoDS_Edge &edge)
{
    for (double t : {0.25, 0.5, 0.75}) {
        gp_Pnt p = EdgePoint(edge, t);
        gp_Dir na, nb;
        if (!Normal(a, p, &na, nullptr, nullptr) || !Normal(b, p, &nb, nullptr, nullptr))
            return false;
        if (na.Angle(nb) > kTangent)
            return false;
    }
    return true;
}

// The kind of the face's surface. The adaptor is made without the face's bounds, which would
// walk every edge's parameter curve.
GeomAbs_SurfaceType Kind(const TopoDS_Face &face)
{
    return BRepAdaptor_Surface(face, false).GetType();
}

// Whether an edge that the face runs along both ways (a seam) has its two parameter curves at
// least half a turn apart in u: the face's bounds then span that much in u whatever its other
// edges (they hold the curve of each way), found without the bounds, which walk every edge's
// parameter curve. An edge closed on the surface that the face runs along once (a cylinder split
// along its seam, both parts on one surface) holds one curve of its two in the bounds, and is
// not looked at; an edge run both ways that is not closed has one curve, no distance apart.
bool SeamHalfATurnApart(const TopoDS_Face &face)
{
    std::vector<TopoDS_Shape> met;
    for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge &edge = TopoDS::Edge(ex.Current());
        const bool twice = std::any_of(met.begin(), met.end(), [&](const TopoDS_Shape &e) {
            return e.IsSame(edge) && e.Orientation() == TopAbs::Reverse(edge.Orientation());
        });
        met.push_back(edge);
        if (!twice)
            continue;
        double f1 = 0, l1 = 0, f2 = 0, l2 = 0;
        const Handle(Geom2d_Curve) a = BRep_Tool::CurveOnSurface(TopoDS::Edge(edge.Oriented(TopAbs_FORWARD)), face, f1, l1);
        const Handle(Geom2d_Curve) b = BRep_Tool::CurveOnSurface(TopoDS::Edge(edge.Oriented(TopAbs_REVERSED)), face, f2, l2);
        if (!a.IsNull() && !b.IsNull() &&
            std::abs(a->Value(0.5 * (f1 + l1)).X() - b->Value(0.5 * (f2 + l2)).X()) >= M_PI)
            return true;
    }
    return false;
}

std::vector<TopoDS_Edge> EdgesOf(const TopoDS_Face &face)
{
    std::vector<TopoDS_Edge> out;
    TopTools_IndexedMapOfShape map;
    TopExp::MapShapes(face, TopAbs_EDGE, map);
    for (int i = 1; i <= map.Extent(); ++i)
        out.push_back(TopoDS::Edge(map(i)));
    return out;
}

} // namespace

BlendFinder::BlendFinder(int body, const FinderOptions &options)
    : m_body(body), m_options(options), m_geometry(std::make_unique<Geometry>())
{
    m_options.distance = std::max(m_options.distance, kMinDistance);
    m_data = Toolkit::Data(body);
    for (const auto &[tag, p] : m_data->plates) {
        m_plateLayers.insert(p.side1.begin(), p.side1.end());
        m_plateLayers.insert(p.side2.begin(), p.side2.end());
    }
    Require(lxs::BodyShape(body, &m_geometry->shape) == 0, KWM_ERROR_not_live);
    m_geometry->body = body;
}

BlendFinder::~BlendFinder() = default;

const Label *BlendFinder::BlendOf(int face)
{
    auto it = m_cache.find(face);
    if (it == m_cache.end()) {
        Shape shape = Shape::None;
        std::optional<Label> found;
        auto blend = m_data->blends.find(face);
        auto chamfer = m_data->chamfers.find(face);
        if (m_options.labelled && blend != m_data->blends.end()) {
            found = blend->second;
            shape = Shape::Edge;
        } else if (m_options.chamfers && chamfer != m_data->chamfers.end()) {
            found = chamfer->second;
            shape = Shape::Edge;
        } else if (m_options.unlabelled && blend == m_data->blends.end() && chamfer == m_data->chamfers.end() &&
                   !m_plateLayers.count(face)) {
            found = Recognise(face, &shape);
        }
        const TopoDS_Face *f = found ? m_geometry->Face(face) : nullptr;
        if (f && Kind(*f) == GeomAbs_Sphere)
            shape = Shape::Vertex;
        m_shapes[face] = found ? shape : Shape::None;
        it = m_cache.emplace(face, found).first;
    }
    return it->second ? &*it->second : nullptr;
}

std::optional<Label> BlendFinder::Recognise(int face, Shape *shape)
{
    const TopoDS_Face *f = m_geometry->Face(face);
    if (!f)
        return std::nullopt;
    GeomAbs_SurfaceType type = Kind(*f);
    if (type == GeomAbs_Cylinder || type == GeomAbs_Torus) {
        *shape = Shape::Edge;
        return RecogniseEdgeBlend(face);
    }
    if (type == GeomAbs_Sphere) {
        *shape = Shape::Vertex;
        return RecogniseSphere(face);
    }
    return std::nullopt;
}

// A cylinder or torus is an edge blend when its cross-section is an arc below
// a half turn whose two extreme rulings (cylinder) or circles (torus) are
// tangent edges to faces that a ball of its radius touches.
std::optional<Label> BlendFinder::RecogniseEdgeBlend(int tag)
{
    const TopoDS_Face &face = *m_geometry->Face(tag); // a face: Recognise asked
    const BRepAdaptor_Surface s(face, false);
    const bool cylinder = s.GetType() == GeomAbs_Cylinder;
    const double t = m_options.distance;
    // A cylinder round a whole turn (a hole's wall) spans more than the half turn below.
    if (cylinder && SeamHalfATurnApart(face))
        return std::nullopt;
    double u1, u2, v1, v2;
    BRepTools::UVBounds(face, u1, u2, v1, v2);
    // The section's angle: u for the cylinder, v for the torus tube.
    double lo = cylinder ? u1 : v1, hi = cylinder ? u2 : v2;
    double span = hi - lo;
    if (span <= kAngle || span >= M_PI - kAngle)
        return std::nullopt;
    double r = cylinder ? s.Cylinder().Radius() : s.Torus().MinorRadius();
    double angleTol = kAngle + 10 * t / r;

    // The section angle of a point, and the ball centre behind it.
    auto section = [&](const gp_Pnt &p, gp_Pnt *centre) {
        double u = 0, v = 0;
        if (cylinder) {
            gp_Cylinder c = s.Cylinder();
            ElSLib::Parameters(c, p, u, v);
            if (centre)
                *centre = ElSLib::Value(u, v, gp_Cylinder(c.Position(), 0.0));
            return Wrap(u, 0.5 * (lo + hi));
        }
        gp_Torus tor = s.Torus();
        ElSLib::Parameters(tor, p, u, v);
        if (centre) {
            const gp_Ax3 &ax = tor.Position();
            gp_Vec radial = gp_Vec(ax.XDirection()) * std::cos(u) + gp_Vec(ax.YDirection()) * std::sin(u);
            *centre = ax.Location().Translated(radial * tor.MajorRadius());
        }
        return Wrap(v, 0.5 * (lo + hi));
    };

    std::vector<int> sides[2];
    gp_Pnt springPoint[2], centreAt[2];
    bool found[2] = {false, false};
    for (const TopoDS_Edge &edge : EdgesOf(face)) {
        if (BRep_Tool::Degenerated(edge))
            continue;
        int side = -1;
        for (double f : {0.0, 0.5, 1.0}) {
            double a = section(EdgePoint(edge, f), nullptr);
            int here = std::abs(a - lo) < angleTol ? 0 : std::abs(a - hi) < angleTol ? 1 : -1;
            if (here < 0 || (side >= 0 && here != side)) {
                side = -1;
                break;
            }
            side = here;
        }
        if (side < 0)
            continue; // a cross edge
        for (const TopoDS_Face &other : m_geometry->Across(edge, face)) {
            if (!Tangent(face, other, edge))
                return std::nullopt;
            int otherTag = m_geometry->TagOf(other, m_body);
            if (std::find(sides[side].begin(), sides[side].end(), otherTag) == sides[side].end())
                sides[side].push_back(otherTag);
        }
        if (!found[side]) {
            springPoint[side] = EdgePoint(edge, 0.5);
            section(springPoint[side], &centreAt[side]);
            found[side] = true;
        }
    }
    if (!found[0] || !found[1] || sides[0].empty() || sides[1].empty())
        return std::nullopt;

    Label l;
    for (int k = 0; k < 2; ++k) {
        // Rolling ball: the centre behind the spring lies at the radius from every under.
        int orientation = 0;
        for (int under : sides[k]) {
            gp_Dir n;
            gp_Pnt foot;
            double d = 0;
            const TopoDS_Face *u = m_geometry->Face(under);
            if (!u || !Normal(*u, centreAt[k], &n, &foot, &d))
                return std::nullopt;
            if (std::abs(d - r) > t)
                return std::nullopt;
            int o = gp_Vec(foot, centreAt[k]).Dot(gp_Vec(n)) > 0 ? KWM_orientation_in_front_c
                                                                 : KWM_orientation_behind_c;
            if (orientation && o != orientation)
                return std::nullopt;
            orientation = o;
        }
        std::sort(sides[k].begin(), sides[k].end());
        l.sets.push_back(sides[k]);
        l.orientations.push_back(orientation);
    }
    l.hasOrientations = true;
    // Convex when the face's outward normal points away from the ball centre.
    gp_Pnt mid = s.Value(0.5 * (u1 + u2), 0.5 * (v1 + v2));
    gp_Pnt centre;
    section(mid, &centre);
    gp_Dir n;
    if (!Normal(face, mid, &n, nullptr, nullptr))
        return std::nullopt;
    l.convexity = gp_Vec(centre, mid).Dot(gp_Vec(n)) > 0 ? KWM_convexity_convex_c : KWM_convexity_concave_c;
    l.paramType = KWM_param_face_offset_c;
    l.params = {r, r};
    l.crossSection = KWM_xsection_rolling_ball_c;
    return l;
}

// A sphere is a corner blend when every edge joins it tangentially to an edge
// blend of its radius, all of one convexity.
std::optional<Label> BlendFinder::RecogniseSphere(int tag)
{
    const TopoDS_Face &face = *m_geometry->Face(tag); // a face: Recognise asked
    const BRepAdaptor_Surface s(face, false);
    gp_Sphere sphere = s.Sphere();
    double r = sphere.Radius();
    gp_Pnt centre = sphere.Location();
    const double t = m_options.distance;
    int convexity = 0;
    std::vector<int> unders;
    bool any = false;
    for (const TopoDS_Edge &edge : EdgesOf(face)) {
        if (BRep_Tool::Degenerated(edge))
            continue;
        for (const TopoDS_Face &other : m_geometry->Across(edge, face)) {
            const GeomAbs_SurfaceType kind = Kind(other);
            if (kind != GeomAbs_Cylinder && kind != GeomAbs_Torus)
                return std::nullopt;
            int otherTag = m_geometry->TagOf(other, m_body);
            const Label *blend = BlendOf(otherTag);
            if (!blend || blend->params.empty() || std::abs(blend->params[0] - r) > t || !Tangent(face, other, edge))
                return std::nullopt;
            if (convexity && blend->convexity != convexity)
                return std::nullopt;
            convexity = blend->convexity;
            for (const auto &set : blend->sets)
                unders.insert(unders.end(), set.begin(), set.end());
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    std::sort(unders.begin(), unders.end());
    unders.erase(std::unique(unders.begin(), unders.end()), unders.end());
    Label l;
    for (int under : unders) {
        gp_Dir n;
        gp_Pnt foot;
        double d = 0;
        const TopoDS_Face *u = m_geometry->Face(under);
        if (!u || !Normal(*u, centre, &n, &foot, &d) ||
            std::abs(d - r) > t)
            continue;
        l.sets.push_back({under});
        l.orientations.push_back(gp_Vec(foot, centre).Dot(gp_Vec(n)) > 0 ? KWM_orientation_in_front_c
                                                                          : KWM_orientation_behind_c);
    }
    if (l.sets.empty())
        return std::nullopt;
    l.hasOrientations = true;
    l.convexity = convexity;
    l.paramType = KWM_param_face_offset_c;
    l.params = {r, r};
    l.crossSection = KWM_xsection_rolling_ball_c;
    return l;
}

bool BlendFinder::Passes(const Label &l) const
{
    return m_options.convexity == KWM_convexity_any_c || l.convexity == m_options.convexity ||
           l.convexity == KWM_convexity_any_c;
}

std::vector<int> BlendFinder::Neighbours(int tag)
{
    std::vector<int> out;
    const TopoDS_Face *f = m_geometry->Face(tag);
    if (!f)
        return out;
    const TopoDS_Face &face = *f;
    for (const TopoDS_Edge &edge : EdgesOf(face))
        for (const TopoDS_Face &other : m_geometry->Across(edge, face)) {
            int otherTag = m_geometry->TagOf(other, m_body);
            const Label *l = BlendOf(otherTag);
            if (!l || !Passes(*l) || std::find(out.begin(), out.end(), otherTag) != out.end())
                continue;
            if (Tangent(face, other, edge))
                out.push_back(otherTag);
        }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<int> BlendFinder::ChainOf(int start, bool exclusive)
{
    const Label *first = BlendOf(start);
    if (!first)
        return {};
    if (exclusive && m_shapes[start] == Shape::Vertex)
        return {start};
    auto linked = [&](int a, int b) {
        if (!exclusive)
            return true;
        const Label *la = BlendOf(a), *lb = BlendOf(b);
        if (m_shapes[b] != Shape::Edge || la->convexity != lb->convexity)
            return false;
        double ra = la->params.empty() ? 0 : la->params[0], rb = lb->params.empty() ? 0 : lb->params[0];
        return std::abs(ra - rb) <= m_options.distance;
    };
    // The component, then a walk from one end.
    std::set<int> component{start};
    std::vector<int> todo{start};
    std::map<int, std::vector<int>> links;
    while (!todo.empty()) {
        int f = todo.back();
        todo.pop_back();
        for (int n : Neighbours(f))
            if (linked(f, n)) {
                links[f].push_back(n);
                if (component.insert(n).second)
                    todo.push_back(n);
            }
    }
    int begin = *component.begin();
    for (int f : component)
        if (links[f].size() <= 1) {
            begin = f;
            break;
        }
    std::vector<int> order;
    std::set<int> visited;
    std::function<void(int)> walk = [&](int f) {
        if (!visited.insert(f).second)
            return;
        order.push_back(f);
        for (int n : links[f])
            walk(n);
    };
    walk(begin);
    for (int f : component)
        walk(f);
    return order;
}

Chain BlendFinder::Make(const std::vector<int> &faces)
{
    Chain c;
    for (int f : faces) {
        c.faces.push_back(f);
        c.details.push_back(*BlendOf(f));
    }
    return c;
}

std::vector<Chain> BlendFinder::Identify(const std::vector<int> &faces, int kind)
{
    std::vector<Chain> out;
    auto blend = [&](int f) {
        const Label *l = BlendOf(f);
        return l && Passes(*l);
    };
    switch (kind) {
    case KWM_identify_is_blend_c:
    case KWM_identify_is_blend_3_c:
        for (int f : faces)
            if (blend(f))
                out.push_back(Make({f}));
        break;
    case KWM_identify_exclusive_c:
    case KWM_identify_inclusive_c: {
        std::set<int> reported;
        for (int f : faces) {
            if (!blend(f) || reported.count(f))
                continue;
            std::vector<int> chain = ChainOf(f, kind == KWM_identify_exclusive_c);
            reported.insert(chain.begin(), chain.end());
            out.push_back(Make(chain));
        }
        break;
    }
    case KWM_identify_dependent_c:
    case KWM_identify_dependent_set_c: {
        std::set<int> given(faces.begin(), faces.end());
        std::set<int> dependants;
        // A recognised edge blend rests on the faces across its edges: only the
        // given faces' neighbours, and labelled faces, can rest on them.
        std::set<int> candidates;
        for (const auto *labels : {&m_data->blends, &m_data->chamfers})
            for (const auto &[f, label] : *labels)
                candidates.insert(f);
        for (int g : given) {
            const TopoDS_Face *face = m_geometry->Face(g);
            if (!face)
                continue;
            for (const TopoDS_Edge &edge : EdgesOf(*face))
                for (const TopoDS_Face &other : m_geometry->Across(edge, *face))
                    candidates.insert(m_geometry->TagOf(other, m_body));
        }
        // Vertex blends are answered only as themselves and in inclusive chains.
        for (int f : candidates) {
            if (!m_geometry->Face(f) || given.count(f) || !blend(f) || m_shapes[f] == Shape::Vertex)
                continue;
            for (const auto &set : BlendOf(f)->sets)
                if (std::any_of(set.begin(), set.end(), [&](int u) { return given.count(u) > 0; }))
                    dependants.insert(f);
        }
        std::set<int> placed;
        for (int f : dependants) {
            if (placed.count(f))
                continue;
            std::vector<int> chain;
            for (int c : ChainOf(f, true))
                if (dependants.count(c) && placed.insert(c).second)
                    chain.push_back(c);
            out.push_back(Make(chain));
        }
        break;
    }
    default:
        Fail(KWM_ERROR_inconsistent);
    }
    return out;
}

} // namespace kwm
