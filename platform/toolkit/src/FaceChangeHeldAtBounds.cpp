// A group by keep holds each sample beside a face outside it along that face's normal only, past
// the aimed step: the sample's foot slides over the neighbour's surface as the solve closes in.
// Where the neighbour stays and its surface ends along the edge (a patch trimmed at its own
// bound), the foot may slide past that bound onto the surface's continuation: the samples meet
// it there, and the points between them, read on the surface within its bounds, miss by the
// slide. Top's cone corner patches, beside the other half's patches across a seam that runs at
// their bound, so slide 5e-3 and 1.3e-2 past it (keep 7.8e-5) when the rib's side plane is
// dragged, in every try by keep. Where every try fails and the closest missed between samples
// along such an edge, every try is made once more with each sample at such a bound held there
// across the neighbour's tangent plane too, at its nearest point within the bounds; every check
// after the solve is as before. Only groups no other try fits pay for it. Held so in every solve
// by keep, a corner group beside the same rib stalls (by keep it met its samples unheld).
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

// Within this share of the surface's span of its bound.
constexpr double kAtBound = 1e-7;

bool AtEnd(double x, double lo, double hi)
{
    const double span = std::max(1.0, hi - lo);
    return std::abs(x - lo) < kAtBound * span || std::abs(x - hi) < kAtBound * span;
}

} // namespace

bool FaceChangeBody::AtSurfaceBound(const Handle(Geom_Surface) &s, double u, double v)
{
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    s->Bounds(u0, u1, v0, v1);
    return (!s->IsUPeriodic() && AtEnd(u, u0, u1)) || (!s->IsVPeriodic() && AtEnd(v, v0, v1));
}

bool FaceChangeBody::AlongSurfaceBound(int edge, int face) const
{
    const TopoDS_Edge &e = TopoDS::Edge(m_ix->edges(edge));
    double first = 0, last = 0;
    const Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, TopoDS::Face(m_ix->faces(face)), first, last);
    if (pc.IsNull())
        return false;
    const Handle(Geom_Surface) s = SurfaceOfFace(m_ix->oriented[face]);
    for (int k = 1; k <= 3; ++k) {
        const gp_Pnt2d q = pc->Value(first + (last - first) * k / 4);
        if (!AtSurfaceBound(s, q.X(), q.Y()))
            return false;
    }
    return true;
}

bool FaceChangeBody::SlidPastBound(const std::vector<int> &group) const
{
    if (m_closest.stage != GroupStall::kBetweenSamples || m_closest.edge < 0)
        return false;
    const std::vector<int> &fs = FacesOfEdge(m_closest.edge);
    if (fs.size() != 2 || fs[0] == fs[1])
        return false;
    const bool in0 = std::find(group.begin(), group.end(), fs[0]) != group.end();
    const bool in1 = std::find(group.begin(), group.end(), fs[1]) != group.end();
    const int beside = in0 ? fs[1] : fs[0];
    return in0 != in1 && !St(beside).changed && AlongSurfaceBound(m_closest.edge, beside);
}

} // namespace kwm
