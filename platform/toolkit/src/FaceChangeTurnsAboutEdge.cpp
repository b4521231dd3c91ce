// Where the fold check by keep refuses an edge only on its turns about the edge, its gap and every
// sample's whole angle kept (what the solves by keep hold), the turns aimed inside are tried with
// each sample's turn about its edge read by the solves by keep as well (see FaceChangeBody.h).
#include "FaceChangeTurnsAboutEdge.h"

#include "FaceChangeBody.h"

#include <cmath>

namespace kwm {

namespace facechange {

double AboutEdge(const gp_Vec &a, const gp_Vec &b, const gp_Vec &along)
{
    if (a.Magnitude() <= 0 || b.Magnitude() <= 0 || along.Magnitude() <= 0)
        return 0;
    return std::abs(a.Normalized().Crossed(b.Normalized()).Dot(along.Normalized()));
}

} // namespace facechange

void FaceChangeBody::ComputeTurnsAboutEdge()
{
    // Read about the edge only on the turns' retry, and only where the check asked for it.
    m_turnsAboutEdge = m_turnsAimedInside && m_turnPastAboutEdge;
    ComputeLoneLifted();
}

} // namespace kwm
