// A group of patches solved by keep may slide a corner along an edge past the end of a face's
// surface: the surface runs on there, and is no part of the face. Where the face is free-form and
// may grow, it is short of where the change takes its edge, as a face found short of a new curve
// is: it grows, and the change is worked out again, once, every check read again on the grown
// faces and on the edges they and the moved corners bring in. Where that fails, the edge is
// refused as the fold check refused it.
#include "FaceChangeBody.h"

#include "FaceChangeEndGaps.h"
#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <BRep_Tool.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

void FaceChangeBody::GrowShortAtEnds(int edge, const TopoDS_Shape &is, const TopoDS_Shape &isA, const TopoDS_Shape &isB) const
{
    // Once: a change worked out again with faces so grown is refused where it runs short again.
    if (m_grownAtEnds)
        return;
    const std::vector<int> &fs = FacesOfEdge(edge);
    const TopoDS_Edge &was = TopoDS::Edge(m_ix->edges(edge));
    std::vector<int> faces;
    for (size_t k = 0; k < 2; ++k) {
        const int f = fs[k];
        if (m_growing.count(f) || !IsFreeForm(SurfaceOfFace(m_ix->oriented[f])) || !MayGrow(f))
            continue;
        const TopoDS_Face &wasFace = TopoDS::Face(m_ix->oriented[f]);
        const TopoDS_Face &isFace = TopoDS::Face(k == 0 ? isA : isB);
        for (bool last : {false, true}) {
            const double endWas = EndPastBounds(wasFace, was, last);
            const double endNow = EndPastBounds(isFace, TopoDS::Edge(is), last);
            if (endNow > std::max({2 * endWas, BRep_Tool::Tolerance(was), m_tol}) &&
                std::find(faces.begin(), faces.end(), f) == faces.end())
                faces.push_back(f);
        }
    }
    if (faces.empty())
        return;
    m_shortAtEnds = faces;
    m_shortAt = {was, m_ix->faces(fs[0]), m_ix->faces(fs[1])};
    throw ShortAtEnds{};
}

void FaceChangeBody::ComputeGrownAtEnds()
{
    const std::vector<int> grown = m_shortAtEnds;
    const std::vector<TopoDS_Shape> at = m_shortAt;
    const bool byAHair = m_gapByAHair, turnByAHair = m_turnByAHair, pastAboutEdge = m_turnPastAboutEdge;
    const bool pastGroups = m_pastGroups, requestClash = m_requestClash;
    const auto state = m_state;
    m_shortAtEnds.clear();
    for (int f : grown)
        m_growing.insert(f);
    bool failed = false;
    m_grownAtEnds = true;
    m_grownShort = grown;
    try {
        ComputeReading();
    } catch (const Failure &) {
        failed = true;
    } catch (const Standard_Failure &) {
        failed = true;
    }
    m_grownAtEnds = false;
    m_grownShort.clear();
    if (!failed)
        return;
    // Refused at the edge, as before the faces grew, with the reading's state as it stood then.
    for (int f : grown)
        m_growing.erase(f);
    m_gapByAHair = byAHair;
    m_turnByAHair = turnByAHair;
    m_turnPastAboutEdge = pastAboutEdge;
    m_pastGroups = pastGroups;
    m_requestClash = requestClash;
    m_state = state;
    FailAt(KWM_ERROR_topology, at, KWM_cause_tangency_lost_c);
}

std::vector<int> FaceChangeBody::EdgesGrownAtEnds() const
{
    std::vector<int> out;
    if (m_grownShort.empty())
        return out;
    auto add = [&](int e) {
        if (!m_reshaped.count(e) && TangentAsRead(e) && std::find(out.begin(), out.end(), e) == out.end())
            out.push_back(e);
    };
    for (int f : m_grownShort)
        for (int e : m_ix->faceEdges[f])
            add(e);
    // The corners the groups moved run on along the edges that meet them there too.
    for (const auto &[e, curve] : m_reshaped) {
        TopoDS_Vertex ends[2];
        TopExp::Vertices(TopoDS::Edge(m_ix->edges(e)), ends[0], ends[1]);
        for (const TopoDS_Vertex &v : ends)
            if (const int vi = m_ix->vertices.FindIndex(v); vi > 0)
                for (int g : EdgesOfVertex(vi))
                    add(g);
    }
    return out;
}

} // namespace kwm
