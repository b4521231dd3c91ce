/*
 * Finds the pairs of faces whose walls would cross when a body is hollowed, and reports them. One
 * constructor predicts crossings from the wall thicknesses and the gaps between the original
 * faces; the other reads them off a made result and maps its faces back to the original tags. Both
 * fill the same list of pairs, so the geometry is finished before Answer is called. Answer joins
 * the pairs into connected clusters, offers each to the callback and then fails.
 */
#include "HollowClash.h"

#include "BodyOp.h"
#include "Clusters.h"

#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <optional>
#include <set>

namespace kwm {

namespace {

// The face's outward normal at the point of it nearest to p.
std::optional<gp_Dir> NormalAt(const TopoDS_Face &face, const gp_Pnt &p)
{
    Handle(Geom_Surface) s = BRep_Tool::Surface(face);
    if (s.IsNull())
        return std::nullopt;
    // The projection runs on the whole surface, not the trimmed face, so it finds a foot even
    // where p lies on an edge of the face.
    GeomAPI_ProjectPointOnSurf proj(p, s);
    if (!proj.IsDone() || proj.NbPoints() == 0)
        return std::nullopt;
    double u = 0, v = 0;
    proj.LowerDistanceParameters(u, v);
    BRepAdaptor_Surface a(face, false);
    BRepLProp_SLProps props(a, u, v, 1, 1e-9);
    if (!props.IsNormalDefined())
        return std::nullopt;
    gp_Dir n = props.Normal();
    // The adaptor gives the surface's own normal and ignores the face's orientation; without this
    // flip a reversed face would seem to look into the material.
    if (face.Orientation() == TopAbs_REVERSED)
        n.Reverse();
    return n;
}

} // namespace

HollowClash::HollowClash(int body, std::map<int, Wall> walls, double tolerance)
{
    std::vector<std::pair<int, TopoDS_Face>> faces;
    for (const auto &[tag, wall] : walls)
        faces.push_back({tag, TopoDS::Face(BodyOp::SubShape(body, tag))});
    double tol = std::max(tolerance, 1e-7);
    // The faces come in map order and j starts after i, so each pair is tried once and stored with
    // the lower tag first.
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j) {
            const Wall &wa = walls[faces[i].first], &wb = walls[faces[j].first];
            // The widest the two walls can be together on either side. With inward walls of 2 and
            // 3 and no outward ones it is 5, so a gap of 6 is dropped before any normal is
            // computed.
            double reach = std::max(wa.inward + wb.inward, wa.outward + wb.outward);
            // Faces that meet at a vertex have no gap between them, so the distance test says
            // nothing about their walls.
            if (reach <= tol || BodyOp::ShareVertex(faces[i].second, faces[j].second))
                continue;
            BRepExtrema_DistShapeShape dist(faces[i].second, faces[j].second);
            if (!dist.IsDone() || dist.NbSolution() == 0 || dist.Value() >= reach - tol)
                continue;
            // The gap must run straight across: the faces' normals along it.
            gp_Pnt pa = dist.PointOnShape1(1), pb = dist.PointOnShape2(1);
            double d = pa.Distance(pb);
            if (d <= tol)
                continue;
            gp_Dir u(gp_Vec(pa, pb));
            auto na = NormalAt(faces[i].second, pa), nb = NormalAt(faces[j].second, pb);
            if (!na || !nb)
                continue;
            double ca = na->Dot(u), cb = nb->Dot(u);
            // 0.99 lets each normal lean about 8 degrees from the gap's direction. A positive
            // product means both normals point the same way along it, so the faces neither face
            // each other nor turn their backs.
            if (std::abs(ca) < 0.99 || std::abs(cb) < 0.99 || ca * cb > 0)
                continue;
            // Behind each other: material between them, crossed by the inward walls.
            double sum = ca < 0 ? wa.inward + wb.inward : wa.outward + wb.outward;
            // Across a slab 4 thick, ca is -1 and cb is 1, so the inward walls count: 2 + 3 = 5 is
            // more than 4 and the pair is kept, while 2 + 2 just touches and is not.
            if (sum > d + tol)
                m_pairs.push_back({faces[i].first, faces[j].first});
        }
}

HollowClash::HollowClash(int body, const TopoDS_Shape &result, const TopTools_DataMapOfShapeInteger &madeFrom)
{
    // Several result faces can come from one original face, so the same pair may turn up
    // repeatedly; the set keeps it once and in order.
    std::set<std::pair<int, int>> pairs;
    bool failed = false;
    for (const auto &[s1, s2] : BodyOp::SelfInterferences(result, nullptr, true, &failed)) {
        if (s1.ShapeType() != TopAbs_FACE || s2.ShapeType() != TopAbs_FACE || !madeFrom.IsBound(s1) ||
            !madeFrom.IsBound(s2))
            continue;
        int a = madeFrom.Find(s1), b = madeFrom.Find(s2);
        // The neighbour test uses the original faces, since the result faces made from them need
        // not share a vertex any more.
        if (a == b || BodyOp::ShareVertex(BodyOp::SubShape(body, a), BodyOp::SubShape(body, b)))
            continue;
        pairs.insert({std::min(a, b), std::max(a, b)});
    }
    m_pairs.assign(pairs.begin(), pairs.end());
    m_unchecked = failed;
}

void HollowClash::Answer(KWM_clash_cb_f_t callback, void *data) const
{
    // A check that failed rules no crossing out: the hollow is refused as one that may clash,
    // its cause that the check could not be computed (the callback hears of found clashes only).
    if (m_pairs.empty() && m_unchecked)
        FailReported(KWM_ERROR_clash, {}, {}, KWM_cause_no_geometry_c);
    if (m_pairs.empty())
        return;
    // Pairs (1,2), (2,5) and (7,8) make two clusters, {1,2,5} and {7,8}, so the callback is called
    // twice.
    Clusters joined;
    for (const auto &[a, b] : m_pairs)
        joined.Join(a, b);
    std::map<int, int> rootOf;
    for (const auto &[r, members] : joined.Groups())
        for (int x : members)
            rootOf[x] = r;
    // Per cluster: the first face of each pair, and the faces it crosses.
    std::map<int, std::pair<std::set<int>, std::set<int>>> clusters;
    for (const auto &[a, b] : m_pairs) {
        auto &cl = clusters[rootOf[a]];
        cl.first.insert(a);
        cl.second.insert(b);
    }
    std::vector<int> culprits;
    for (auto &[r, cl] : clusters) {
        (void)r;
        std::vector<int> g1(cl.first.begin(), cl.first.end()), g2;
        // A face that comes first in one pair and second in another stays in the first group only.
        // For (1,2) and (2,5) the groups are {1,2} and {5}. The second group is not empty, because
        // the highest tag of a cluster is never first in a pair.
        for (int f : cl.second)
            if (!cl.first.count(f))
                g2.push_back(f);
        culprits.insert(culprits.end(), g1.begin(), g1.end());
        culprits.insert(culprits.end(), g2.begin(), g2.end());
        if (callback) {
            int answer = 50726;
            callback(50740, int(g1.size()), g1.data(), int(g2.size()), g2.data(), 0, nullptr, data, &answer);
        }
    }
    // No clash is repaired, whatever the answer.
    FailReported(KWM_ERROR_clash, culprits);
}

} // namespace kwm
