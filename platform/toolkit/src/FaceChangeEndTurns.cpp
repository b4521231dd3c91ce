#include "FaceChangeEndTurns.h"

#include "FaceChangeNearEnds.h"
#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kwm::facechange {

TopoDS_Edge EdgeInFace(const TopoDS_Shape &face, const TopoDS_Shape &edge)
{
    TopoDS_Edge out;
    ForEachEdge(face, [&](const TopoDS_Edge &e) {
        if (out.IsNull() && e.IsSame(edge))
            out = e;
    });
    return out;
}

bool EndsMeetAsRead(const TopoDS_Shape &wasA, const TopoDS_Shape &wasB, const TopoDS_Shape &was, const TopoDS_Shape &isA,
                    const TopoDS_Shape &isB, const TopoDS_Shape &is, double widest, double turn)
{
    for (bool last : {false, true}) {
        const std::optional<double> after = AngleAlongCurves(isA, isB, is, last ? 1.0 : 0.0);
        if (after && *after > std::max(widest, AngleAlongCurves(wasA, wasB, was, last ? 1.0 : 0.0).value_or(0.0)) + turn)
            return false;
    }
    return true;
}

} // namespace kwm::facechange
