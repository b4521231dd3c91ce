// The tolerance an edge on a new curve states, read densely. The agreement of its parameter curves
// with the curve sets the tolerance from its own few points; a parameter curve made by projection
// may stray between them (near an end, where the projection's fit bends away from an unchanged
// cone or cylinder, or along a moved face) by many times that tolerance, and the body would then
// claim a precision it lacks. Each such edge is read at like parameters along it on each of its
// faces: where a curve strays past the tolerance, a closer projection takes its place where there
// is one, and the tolerance grows to what is left, for RefuseCoveredGaps to judge against what the
// body held there.
#include "FaceChangeBody.h"
#include "FaceChangeProjectedPCurve.h"
#include "FaceChangeTools.h"

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Plane.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

// Like parameters read along the edge (the strays sit within the first or last 1/64 of it, or
// between the points a projection was made through). Where that read comes within half the
// tolerance, four times as many, and then about each local peak again, as densely, between its
// neighbours: a stray peaks between the points it is read at.
constexpr int kSamples = 256;
constexpr int kFine = 4 * kSamples;
constexpr int kAboutPeak = 32;

// How far the edge's curve strays from the face's surface at its parameter curve (each way, on a
// seam), read at like parameters, more finely where it comes near `tol`; 0 where it has none there.
double StrayOnFace(const TopoDS_Edge &edge, const TopoDS_Face &face, double tol)
{
    double first = 0, last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (curve.IsNull() || surface.IsNull())
        return 0;
    double widest = 0;
    for (TopAbs_Orientation o : {TopAbs_FORWARD, TopAbs_REVERSED}) {
        double a = 0, b = 0;
        const Handle(Geom2d_Curve) on = BRep_Tool::CurveOnSurface(TopoDS::Edge(edge.Oriented(o)), face, a, b);
        if (on.IsNull())
            continue;
        const auto stray = [&](double t) {
            const gp_Pnt2d uv = on->Value(t);
            return surface->Value(uv.X(), uv.Y()).Distance(curve->Value(t));
        };
        double most = 0;
        for (int k = 0; k <= kSamples; ++k)
            most = std::max(most, stray(first + (last - first) * k / kSamples));
        if (2 * most > tol) {
            const double step = (last - first) / kFine;
            std::vector<double> read(kFine + 1);
            for (int k = 0; k <= kFine; ++k)
                read[size_t(k)] = stray(first + step * k);
            const double widestRead = *std::max_element(read.begin(), read.end());
            most = std::max(most, widestRead);
            for (int k = 1; k < kFine; ++k) {
                const double d = read[size_t(k)];
                if (d <= read[size_t(k - 1)] || d < read[size_t(k + 1)] || 2 * d < widestRead)
                    continue;
                for (int j = 1; j < 2 * kAboutPeak; ++j)
                    most = std::max(most, stray(first + step * (k - 1) + step * j / kAboutPeak));
            }
        }
        widest = std::max(widest, most);
        if (!BRep_Tool::IsClosed(edge, face))
            break;
    }
    return widest;
}

} // namespace

void FaceChangeBody::CoverDenseGaps(const std::vector<TopoDS_Shape> &edges)
{
    BRep_Builder builder;
    for (const TopoDS_Shape &was : edges) {
        const TopoDS_Shape *now = m_images.Seek(was);
        const TopoDS_Edge e = TopoDS::Edge(now ? *now : was);
        // (parameters that do not agree have no like points to read)
        if (BRep_Tool::Degenerated(e) || !BRep_Tool::SameParameter(e))
            continue;
        double widest = 0;
        for (int f : FacesOfEdge(m_ix->edges.FindIndex(was))) {
            const TopoDS_Face &face = TopoDS::Face(NewFace(f));
            double stray = StrayOnFace(e, face, BRep_Tool::Tolerance(e));
            if (stray > BRep_Tool::Tolerance(e) && !BRep_Tool::IsClosed(e, face) &&
                Handle(Geom_Plane)::DownCast(SurfaceOfFace(face)).IsNull()) {
                gp_Pnt2d was;
                const bool had = MidParameters(e, face, was);
                if (ProjectWhereCloser(e, face, BRep_Tool::Tolerance(e))) {
                    if (had)
                        KeepPeriod(e, face, was);
                    m_pcurvesRemade.insert(f);
                    stray = StrayOnFace(e, face, BRep_Tool::Tolerance(e));
                }
            }
            widest = std::max(widest, stray);
        }
        if (widest > BRep_Tool::Tolerance(e))
            builder.UpdateEdge(e, widest);
    }
}

} // namespace kwm
