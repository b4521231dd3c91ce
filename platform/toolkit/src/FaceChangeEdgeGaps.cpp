// The gaps the candidate's re-made edges cover. A tolerance raised to cover a gap makes any
// candidate pass the body check, so the change bounds what the gap may be, not the number: a
// tolerance may grow for what it does not cover (a face's tolerance handed to its edges).
#include "FaceChangeBody.h"
#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

namespace {

// Points along the edge at which the gap is read.
constexpr int kSamples = 32;
// What the change's own checks allow its new geometry past the faces (a curve run on past its old
// ends, the faces' check), in its tolerances.
constexpr double kWorkingReach = 10;

} // namespace

double FaceChangeBody::GapAlong(const TopoDS_Edge &edge, int index, double &atEnds, bool offSurfaces) const
{
    atEnds = 0;
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    if (curve.IsNull())
        return 0;
    const bool sameParameter = BRep_Tool::SameParameter(edge);
    double widest = 0;
    for (int f : FacesOfEdge(index)) {
        const TopoDS_Face &face = TopoDS::Face(NewFace(f));
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        // A seam has a parameter curve each way.
        for (TopAbs_Orientation o : {TopAbs_FORWARD, TopAbs_REVERSED}) {
            double a = 0, b = 0;
            const Handle(Geom2d_Curve) on = BRep_Tool::CurveOnSurface(TopoDS::Edge(edge.Oriented(o)), face, a, b);
            if (on.IsNull())
                continue;
            for (int k = 0; k <= kSamples; ++k) {
                const double t = first + (last - first) * k / kSamples;
                const gp_Pnt p = curve->Value(t);
                double gap = 0;
                if (offSurfaces) {
                    gap = Distance(surface, p);
                } else if (sameParameter) {
                    const gp_Pnt2d uv = on->Value(t);
                    gap = surface->Value(uv.X(), uv.Y()).Distance(p);
                } else {
                    // Parameters not agreeing: how far the parameter curve's points lie off the curve.
                    const gp_Pnt2d uv = on->Value(a + (b - a) * k / kSamples);
                    const gp_Pnt q = surface->Value(uv.X(), uv.Y());
                    double at = 0;
                    if (!ProjectOnCurve(curve, q, at, gap))
                        gap = q.Distance(p);
                }
                double &into = k == 0 || k == kSamples ? atEnds : widest;
                into = std::max(into, gap);
            }
            if (!BRep_Tool::IsClosed(edge, face))
                break;
        }
    }
    return widest;
}

void FaceChangeBody::RefuseCoveredGaps() const
{
    for (const auto &[was, now] : m_images) {
        if (was.ShapeType() != TopAbs_EDGE)
            continue;
        const TopoDS_Edge &edge = TopoDS::Edge(now);
        if (BRep_Tool::Degenerated(edge))
            continue;
        // What the body held there, and what the change may add to it in making the edge again.
        const double held = BRep_Tool::Tolerance(TopoDS::Edge(was)) + kWorkingReach * m_tol;
        if (BRep_Tool::Tolerance(edge) <= held)
            continue; // nothing wider than that is covered
        // At its ends, what the body held there is its vertices' tolerances as read, where more.
        TopoDS_Vertex v0, v1;
        TopExp::Vertices(TopoDS::Edge(was), v0, v1);
        const double heldAtEnds = std::max({held, v0.IsNull() ? 0.0 : BRep_Tool::Tolerance(v0) + kWorkingReach * m_tol,
                                            v1.IsNull() ? 0.0 : BRep_Tool::Tolerance(v1) + kWorkingReach * m_tol});
        const int index = m_ix->edges.FindIndex(was);
        double atEnds = 0;
        if (GapAlong(edge, index, atEnds) <= held && atEnds <= heldAtEnds)
            continue;
        // The curve on both faces still: its parameter curve is at fault, not the faces.
        if (GapAlong(edge, index, atEnds, true) <= held && atEnds <= heldAtEnds)
            FailAt(KWM_ERROR_no_geometry, {was}, KWM_cause_no_geometry_c);
        const std::vector<int> &faces = FacesOfEdge(index);
        if (faces.size() == 2 && TangentAsRead(index))
            FailAt(KWM_ERROR_topology, {was, m_ix->faces(faces[0]), m_ix->faces(faces[1])}, KWM_cause_tangency_lost_c);
        FailAt(KWM_ERROR_topology, {was}, KWM_cause_edge_lost_c);
    }
}

} // namespace kwm
