/*
 * Compares the angle two faces make at both ends of their shared edge before and after a reshape,
 * and finds an edge as a face holds it.
 */
#include "FaceChangeEndTurns.h"

#include "FaceChangeCurvesMeeting.h"
#include "FaceChangeTools.h"

#include <TopoDS_Edge.hxx>

#include <algorithm>
#include <optional>

namespace kwm::facechange {

TopoDS_Edge EdgeInFace(const TopoDS_Shape &face, const TopoDS_Shape &edge)
{
    TopoDS_Edge out;
    ForEachEdge(face, [&](const TopoDS_Edge &e) {
        // IsSame ignores orientation, so where a face holds the edge twice, the first one visited
        // is returned.
        if (out.IsNull() && e.IsSame(edge))
            out = e;
    });
    return out;
}

bool EndsMeetAsRead(const TopoDS_Shape &wasA, const TopoDS_Shape &wasB, const TopoDS_Shape &was, const TopoDS_Shape &isA,
                    const TopoDS_Shape &isB, const TopoDS_Shape &is, double widest, double turn)
{
    const CurvesMeeting meetingWas(wasA, wasB, was), meetingNow(isA, isB, is);
    for (bool last : {false, true}) {
        const std::optional<double> after = meetingNow.AngleAt(last ? 1.0 : 0.0);
        // With widest 3e-4, 1e-4 at this end as read and turn 1e-4, an angle up to 4e-4 passes.
        if (after && *after > std::max(widest, meetingWas.AngleAt(last ? 1.0 : 0.0).value_or(0.0)) + turn)
            return false;
    }
    return true;
}

} // namespace kwm::facechange
