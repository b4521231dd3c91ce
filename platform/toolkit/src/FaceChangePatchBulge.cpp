#include "FaceChangePatchBulge.h"

#include "FaceChangeBody.h"
#include "FaceChangeGroupReadings.h"
#include "FaceChangeGroupRows.h"
#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>

namespace kwm {

namespace facechange {

namespace {

// The inside read on a grid of this many places a side across the face's parameter box (those
// within the face), and each edge at this many.
constexpr int kInsideGrid = 7;
constexpr int kEdgeSamples = 20;
// How far past what its edges' motions reach along its normal a patch's inside may lie: a share
// of that reach, and a share of the farthest any edge moved (the mean motion taken off is a rigid
// reading of edges that move unevenly, and a field held tangent along them may overshoot it; on
// real parts a patch that follows its edges lies within 5% of that motion past its reach, a
// swollen one 40% and more).
constexpr double kReachShare = 0.1;
constexpr double kMotionShare = 0.15;

// How the edges moved: each edge's point at a share of its curve's range as made less its point
// at that share as read, the new curve taken the way the old one runs (its ends nearer the old
// ones so).
std::vector<gp_Vec> EdgeMotions(const EdgesMade &edges)
{
    std::vector<gp_Vec> out;
    for (const auto &[was, is] : edges) {
        if (BRep_Tool::Degenerated(was))
            continue;
        double f0 = 0, l0 = 0, f1 = 0, l1 = 0;
        const Handle(Geom_Curve) a = BRep_Tool::Curve(was, f0, l0), b = BRep_Tool::Curve(is, f1, l1);
        if (a.IsNull() || b.IsNull())
            continue;
        if (a->Value(f0).Distance(b->Value(f1)) + a->Value(l0).Distance(b->Value(l1)) >
            a->Value(f0).Distance(b->Value(l1)) + a->Value(l0).Distance(b->Value(f1)))
            std::swap(f1, l1);
        for (int k = 0; k <= kEdgeSamples; ++k) {
            const double s = double(k) / kEdgeSamples;
            out.emplace_back(a->Value(f0 + (l0 - f0) * s), b->Value(f1 + (l1 - f1) * s));
        }
    }
    return out;
}

} // namespace

double PastItsEdges(const TopoDS_Face &was, const TopoDS_Face &now, const EdgesMade &edges, double tol)
{
    std::vector<gp_Vec> motions = EdgeMotions(edges);
    if (motions.empty())
        return 0;
    gp_Vec mean;
    double farthest = 0;
    for (const gp_Vec &d : motions) {
        mean += d / double(motions.size());
        farthest = std::max(farthest, d.Magnitude());
    }
    for (gp_Vec &d : motions)
        d -= mean;
    const Handle(Geom_Surface) s = BRep_Tool::Surface(was), is = BRep_Tool::Surface(now);
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(was, u0, u1, v0, v1);
    BRepTopAdaptor_FClass2d within(was, tol);
    bool read = false;
    double worst = 0;
    for (int i = 0; i < kInsideGrid; ++i)
        for (int j = 0; j < kInsideGrid; ++j) {
            const double u = u0 + (u1 - u0) * (i + 0.5) / kInsideGrid, v = v0 + (v1 - v0) * (j + 0.5) / kInsideGrid;
            if (within.Perform(gp_Pnt2d(u, v)) != TopAbs_IN)
                continue;
            gp_Pnt p;
            gp_Vec su, sv;
            s->D1(u, v, p, su, sv);
            if (!WellDefinedNormal(su, sv))
                continue; // no measure where the patch closes to a point
            const gp_Vec n = su.Crossed(sv).Normalized();
            // Where the point goes with the edges' mean motion, and how far off the new surface
            // it lies along the normal there.
            const gp_Pnt at = p.Translated(mean);
            double a = u, b = v;
            gp_Pnt q;
            gp_Dir nq;
            // Within the new surface's bounds: from a point near its end the nearest point may
            // slide onto its continuation, far off the patch.
            if (!NearestWithin(is, at, a, b, q, nq))
                continue;
            double reach = 0;
            for (const gp_Vec &d : motions)
                reach = std::max(reach, std::abs(d.Dot(n)));
            const double past = std::abs(gp_Vec(at, q).Dot(n)) - (1 + kReachShare) * reach - kMotionShare * farthest - tol;
            worst = read ? std::max(worst, past) : past;
            read = true;
        }
    return worst;
}

} // namespace facechange

void FaceChangeBody::NoBulgeInsidePatches() const
{
    std::vector<int> patches;
    for (const auto &[e, curve] : m_reshaped)
        for (int f : FacesOfEdge(e))
            if (St(f).changed && !St(f).trsf && !Asked(f) &&
                facechange::Basis(St(f).surface)->DynamicType() == STANDARD_TYPE(Geom_BSplineSurface))
                patches.push_back(f);
    std::sort(patches.begin(), patches.end());
    patches.erase(std::unique(patches.begin(), patches.end()), patches.end());
    for (int f : patches) {
        // Within the patch's own edges' tolerances as read its inside is not measured.
        facechange::EdgesMade edges;
        double tol = m_tol;
        for (int e : m_ix->faceEdges[f]) {
            const TopoDS_Shape *image = m_images.Seek(m_ix->edges(e));
            edges.emplace_back(TopoDS::Edge(m_ix->edges(e)), TopoDS::Edge(image ? *image : m_ix->edges(e)));
            tol = std::max(tol, BRep_Tool::Tolerance(TopoDS::Edge(m_ix->edges(e))));
        }
        if (facechange::PastItsEdges(TopoDS::Face(m_ix->faces(f)), TopoDS::Face(NewFace(f)), edges, tol) > 0)
            FailReported(KWM_ERROR_invalid_result, {Tag(m_ix->faces(f))}, Changed(), KWM_cause_invalid_face_c);
    }
}

} // namespace kwm
