// What is built from a reshape (see the header).
#include "FaceChangeReshapedEdges.h"

#include "FaceChangeTools.h"

#include <algorithm>

namespace kwm::facechange {

bool FootOrEnd(const Handle(Geom_Curve) &c, double first, double last, const gp_Pnt &p, double &t, double &d)
{
    if (c.IsNull())
        return false;
    if (ProjectOnCurve(c, p, t, d))
        return true;
    if (!(first < last))
        return false;
    const double df = c->Value(first).Distance(p), dl = c->Value(last).Distance(p);
    t = df <= dl ? first : last;
    d = std::min(df, dl);
    return true;
}

} // namespace kwm::facechange
