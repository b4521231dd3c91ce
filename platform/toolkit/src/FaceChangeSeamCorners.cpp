// The seam of a face outside a group of reshaped patches, where a corner of the group ends it:
// the corner is a vertex of the seam, so it stays on the seam's curve. Held only by its samples
// on that face, it slides round the face within their tangent plane (0.38 mm round a cylinder
// carried across its axis, 0.45 mm round a cone that stays), and the seam can no longer reach it.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS.hxx>

namespace kwm {

using namespace facechange;

Handle(Geom_Curve) FaceChangeBody::SeamCurveOf(int edge) const
{
    const std::vector<int> &faces = FacesOfEdge(edge);
    const TopoDS_Edge &e = TopoDS::Edge(m_ix->edges(edge));
    if (faces.size() != 1 || BRep_Tool::Degenerated(e) || !BRep_Tool::IsClosed(e, TopoDS::Face(m_ix->faces(faces[0]))))
        return nullptr;
    const FaceState &st = St(faces[0]);
    double first = 0, last = 0;
    if (!st.changed)
        return BRep_Tool::Curve(e, first, last);
    // Carried rigidly, as the seam's new curve is found; a face made again otherwise is left to
    // its samples.
    return CarriedOnAll(e, faces, Carried(std::max(m_tol, 1e-7), e));
}

} // namespace kwm
