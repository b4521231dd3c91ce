// A patch the change leaves, left behind by a group. On Top, a rib's round dragged across its
// axis rolls again on the rib's top, which moves 0.3025, and the round patch beside it is carried
// with the top; the group of that patch and the three it meets smoothly at the rib's corner misses
// its plain first step along its edge to the rib side's patch by 0.305, the whole of that motion:
// the group goes with its carried member and the edge with it, the side patch staying where it
// was. No reshape of the group alone keeps that edge, and every try by keep missed it so; with the
// side patch drawn in, the group stalls past its first step and by keep meets its neighbours. A
// first step that misses such an edge by less or by more than the motion (the group pulled apart,
// not taken along) draws nothing in.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

// The share of the motion the edge's miss may be off it: what a group's first step may still miss.
constexpr double kWhole = 0.1;

} // namespace

int FaceChangeBody::PatchLeftBehind(const std::vector<int> &group, const GroupStall &first,
                                    const std::vector<gp_Trsf> &carried) const
{
    if (first.stage != GroupStall::kFirstStep || carried.empty())
        return -1;
    const int g = PatchMissedAcross(first, group);
    if (g < 0)
        return -1;
    // The edge's middle as each carried member's motion takes it.
    const gp_Pnt mid = EdgeMid(TopoDS::Edge(m_ix->edges(first.edge)));
    const double edgeTol = std::max(m_tol, 1e-7);
    for (const gp_Trsf &t : carried) {
        const double motion = mid.Distance(mid.Transformed(t));
        if (motion > edgeTol && std::abs(first.edgeOff - motion) <= kWhole * motion)
            return g;
    }
    return -1;
}

} // namespace kwm
