/*
 * All the work happens in the constructor. It reads each blend's radius and unders through one
 * finder, stops early when no blend of one set touches one of the other, and otherwise defeatures
 * the body and runs two fillet passes, the second on what the first made. Two records run
 * alongside: the history of each step, and a map from face tag to what that face is by now, which
 * lets the second pass find unders that the first has trimmed or rebuilt. Both are folded into one
 * history at the end. The shape and the history are filled only when Changes() is true.
 */
#include "BlendReorder.h"

#include "BlendFinder.h"

#include <lithocore/lx_state_occt.h>

#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <map>
#include <set>

namespace kwm {

namespace {

// What one step made of shapes: nothing of a removed one, the modifications
// of a modified one, the others themselves.
std::vector<TopoDS_Shape> Images(const Handle(BRepTools_History) & h, const std::vector<TopoDS_Shape> &shapes)
{
    // A shape can fall away here but never comes back, so a chain of steps stays consistent. With
    // a removed, b split into b1 and b2, and c untouched, {a, b, c} gives {b1, b2, c}.
    std::vector<TopoDS_Shape> out;
    for (const TopoDS_Shape &s : shapes) {
        if (h->IsRemoved(s))
            continue;
        const TopTools_ListOfShape &m = h->Modified(s);
        if (m.IsEmpty())
            out.push_back(s);
        for (const TopoDS_Shape &x : m)
            out.push_back(x);
    }
    return out;
}

} // namespace

BlendReorder::BlendReorder(const std::vector<int> &first, const std::vector<int> &second, double tolerance)
{
    Require(!first.empty() && !second.empty(), KWM_ERROR_bad_input);
    std::vector<int> all = first;
    all.insert(all.end(), second.begin(), second.end());
    m_body = BodyOp::RequireFaces(all);
    FinderOptions fo;
    // The finder gets at least its own default distance: a tolerance of 0 becomes 1e-7.
    fo.distance = std::max(tolerance, 1e-7);
    BlendFinder finder(m_body, fo);
    std::vector<Blend> sets[2];
    for (int k = 0; k < 2; ++k)
        for (int f : k == 0 ? first : second) {
            // The first parameter becomes the radius of the rebuilt fillet and the two sets locate
            // its edge, so a face lacking either is refused before any modelling.
            const Label *l = finder.BlendOf(f);
            if (!l || l->params.empty() || l->params[0] <= 0 || l->sets.size() != 2)
                FailReported(KWM_ERROR_unsupported, {f});
            sets[k].push_back({f, l->params[0], l->sets});
        }
    TopoDS_Shape shape = BodyOp::Shape(m_body);
    for (const Blend &a : sets[0])
        for (const Blend &b : sets[1])
            m_meet = m_meet || BodyOp::ShareVertex(BodyOp::SubShape(m_body, a.face), BodyOp::SubShape(m_body, b.face));
    // Shape and history stay null from here on.
    if (!m_meet)
        return;
    std::set<int> inSecond(second.begin(), second.end());
    for (const Blend &a : sets[0])
        for (const auto &set : a.unders)
            for (int u : set)
                if (inSecond.count(u))
                    FailReported(KWM_ERROR_topology, {a.face}, {u});

    // Off with every blend of both sets.
    BRepAlgoAPI_Defeaturing off;
    off.SetShape(shape);
    for (int f : all)
        off.AddFaceToRemove(BodyOp::SubShape(m_body, f));
    off.SetRunParallel(false);
    // The first entry of steps is read from this history.
    off.SetToFillHistory(true);
    off.Build();
    if (!off.IsDone() || off.HasErrors())
        FailReported(KWM_ERROR_no_geometry, all);
    TopoDS_Shape now = off.Shape();
    std::vector<Handle(BRepTools_History)> steps{off.History()};
    // What each face of the body is by now: the blends, the faces built for them.
    std::map<int, std::vector<TopoDS_Shape>> where;
    // Only the faces that stay are entered now. A blend enters after its own pass, so a second-set
    // blend resting on a first-set one finds the rebuilt face under the old tag.
    for (int tag : BodyOp::FacesOf(m_body))
        if (std::find(all.begin(), all.end(), tag) == all.end())
            where[tag] = Images(steps[0], {BodyOp::SubShape(m_body, tag)});
    for (int k = 0; k < 2; ++k) {
        // Built anew in each pass, as the first pass replaces edges and faces.
        TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
        TopExp::MapShapesAndUniqueAncestors(now, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
        BRepFilletAPI_MakeFillet round(now);
        std::vector<std::pair<int, TopoDS_Edge>> edges;
        for (const Blend &b : sets[k]) {
            TopTools_IndexedMapOfShape side[2];
            for (int s = 0; s < 2; ++s)
                for (int u : b.unders[s])
                    if (where.count(u))
                        for (const TopoDS_Shape &f : where[u])
                            side[s].Add(f);
            // The sharp edge between the two unders is where the blend goes.
            TopoDS_Edge at;
            // Edges without exactly two distinct faces, such as seams and open borders, cannot
            // separate two unders. The two faces come in no useful order, so both pairings are
            // tried, and the first edge that fits is taken.
            for (int i = 1; i <= edgeFaces.Extent() && at.IsNull(); ++i) {
                const TopTools_ListOfShape &fs = edgeFaces(i);
                if (fs.Extent() != 2)
                    continue;
                const TopoDS_Shape &f1 = fs.First(), &f2 = fs.Last();
                if ((side[0].Contains(f1) && side[1].Contains(f2)) || (side[0].Contains(f2) && side[1].Contains(f1)))
                    at = TopoDS::Edge(edgeFaces.FindKey(i));
            }
            if (at.IsNull())
                FailReported(KWM_ERROR_topology, {b.face});
            round.Add(b.radius, at);
            edges.push_back({b.face, at});
        }
        round.Build();
        if (!round.IsDone())
            FailReported(KWM_ERROR_no_geometry, k == 0 ? first : second);
        TopTools_ListOfShape args;
        args.Append(now);
        // The fillet's changes are recorded before the map is moved on, and the map before this
        // pass's new faces are added: those already belong to the new shape and must not go
        // through the step that made them.
        steps.push_back(new BRepTools_History(args, round));
        for (auto &[tag, at] : where)
            at = Images(steps.back(), at);
        for (const auto &[face, edge] : edges) {
            std::vector<TopoDS_Shape> made;
            // The rebuilt blend is made of faces only; other shapes generated from the edge are
            // passed over.
            for (const TopoDS_Shape &g : round.Generated(edge))
                if (g.ShapeType() == TopAbs_FACE)
                    made.push_back(g);
            if (made.empty())
                FailReported(KWM_ERROR_no_geometry, {face});
            where[face] = made;
        }
        now = round.Shape();
    }
    BodyOp::Check(now, TopExp_Explorer(shape, TopAbs_SOLID).More());

    // One history from the body to the result: survivors through every step,
    // each blend to the faces built for it.
    m_shape = now;
    m_history = new BRepTools_History;
    TopTools_IndexedMapOfShape result;
    for (TopAbs_ShapeEnum t : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX})
        TopExp::MapShapes(now, t, result);
    for (TopAbs_ShapeEnum t : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
        TopTools_IndexedMapOfShape was;
        TopExp::MapShapes(shape, t, was);
        for (int i = 1; i <= was.Extent(); ++i) {
            const TopoDS_Shape &s = was(i);
            int tag = 0;
            lxs::TagOfShape(m_body, s, &tag);
            std::vector<TopoDS_Shape> at;
            // Following a blend through the steps would end at its removal in the first one, so
            // faces take their answer from the map. Edges and vertices are walked through all
            // three steps.
            if (t == TopAbs_FACE && where.count(tag)) {
                at = where[tag];
            } else {
                at = {s};
                for (const auto &h : steps)
                    at = Images(h, at);
            }
            // An image counts only if it is in the result, and an unchanged shape needs no entry.
            // A face with images x1 in the result and x2 outside it gets one modification, to x1,
            // and is not removed.
            bool kept = false;
            for (const TopoDS_Shape &x : at) {
                if (!result.Contains(x))
                    continue;
                kept = true;
                if (!x.IsSame(s))
                    m_history->AddModified(s, x);
            }
            if (!kept)
                m_history->Remove(s);
        }
    }
}

} // namespace kwm
