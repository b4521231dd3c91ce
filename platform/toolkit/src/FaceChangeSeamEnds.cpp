// A rolled round's end on the moved face's seam. A foot round about a boss split where the boss's
// seam meets it (Bottom's boss: two rounds 0.47 long either side of the seam, their shared arc
// the section through the seam) ends there, where the seam, both contacts and that arc meet. The
// seam goes with the moved face, and so does the arc's section plane, which holds the seam: a
// section left in its old plane puts the arc off the carried seam by the boss's move along the
// round (0.064 of a move of 0.41 across the axis, refused as a new edge at the arc).
#include "FaceChangeBody.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kwm {

std::optional<gp_Trsf> FaceChangeBody::SeamEndMotion(int moved, const TopoDS_Vertex &end, const gp_Pnt &centre,
                                                     const gp_Vec &spine, double fit) const
{
    const std::optional<gp_Trsf> &motion = St(moved).trsf;
    const int vi = m_ix->vertices.FindIndex(end);
    if (!motion || vi <= 0 || spine.Magnitude() <= gp::Resolution())
        return std::nullopt;
    const TopoDS_Face &face = TopoDS::Face(m_ix->faces(moved));
    const gp_Dir across(spine);
    // A seam there, in the end section's plane along its whole length.
    bool seam = false;
    for (int e : EdgesOfVertex(vi)) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        double f, l;
        const Handle(Geom_Curve) c = BRep_Tool::Degenerated(edge) || !BRep_Tool::IsClosed(edge, face) ? nullptr : BRep_Tool::Curve(edge, f, l);
        if (c.IsNull())
            continue;
        bool inPlane = true;
        for (int k = 0; k <= 4 && inPlane; ++k)
            inPlane = std::abs(gp_Vec(centre, c->Value(f + (l - f) * k / 4)).Dot(gp_Vec(across))) <= fit;
        seam = seam || inPlane;
    }
    if (!seam)
        return std::nullopt;
    // How far the motion carries the section along the round, against the shortest contact with
    // the moved face ending there: carried further, the section would cut a round away, where the
    // arc may still run across the rounds from the carried seam to the old section.
    const double travel = std::abs(gp_Vec(centre, centre.Transformed(*motion)).Dot(gp_Vec(across)));
    for (int e : EdgesOfVertex(vi)) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        const std::vector<int> &fs = FacesOfEdge(e);
        if (BRep_Tool::Degenerated(edge) || BRep_Tool::IsClosed(edge, face) || std::find(fs.begin(), fs.end(), moved) == fs.end())
            continue;
        if (travel >= GCPnts_AbscissaPoint::Length(BRepAdaptor_Curve(edge)))
            return std::nullopt;
    }
    return motion;
}

} // namespace kwm
