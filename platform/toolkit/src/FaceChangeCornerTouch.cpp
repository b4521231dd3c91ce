// Where three faces tangent to each other meet at a group's corner, the point where they all
// touch, judged against how near the file itself has them there. A file's faces may lie apart at
// such a corner by their own gap (1.4e-6 mm at Bottom's rib foot, within the vertex's tolerance)
// and their normals part there by their own angle (3.2e-5 where a strip meets two rounds): the
// point where they touch is then that near each and that far from agreeing, and judged against a
// tenth of the tolerance and of the angle as read alone it was not found, and the corner slid
// along the faces instead (2.1e-3 mm off where they touch, or 2.5e-3 mm off an edge the change
// keeps there). A point whose normals part past a tenth of the angle as read is taken only where
// it lies on every curve the change keeps at the corner.
#include "FaceChangeBody.h"

#include "FaceChangeGroupCorners.h"
#include "FaceChangeGroupReadings.h"
#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

void FaceChangeBody::TouchAllowances(int vertex, const std::set<int> &group, CornerFaces &faces) const
{
    const std::vector<int> outside = FacesOutsideAt(vertex, group);
    const TopoDS_Vertex &v = TopoDS::Vertex(m_ix->vertices(vertex));
    const gp_Pnt at = BRep_Tool::Pnt(v);
    std::vector<gp_Dir> normals(outside.size());
    std::vector<bool> known(outside.size(), false);
    for (size_t k = 0; k < outside.size(); ++k) {
        const Handle(Geom_Surface) asRead = SurfaceOfFace(m_ix->oriented[outside[k]]);
        known[k] = NormalAtVertex(TopoDS::Face(m_ix->faces(outside[k])), asRead, v, normals[k]);
        faces.gap = std::max(faces.gap, std::min(Distance(asRead, at), BRep_Tool::Tolerance(v)));
    }
    for (const auto &[a, b] : faces.touching)
        if (known[a] && known[b])
            faces.angle = std::max(faces.angle, gp_Vec(normals[a]).Crossed(gp_Vec(normals[b])).Magnitude());
    faces.kept = KeptCurvesAt(vertex, group);
}

namespace facechange {

bool TouchOf(const CornerFaces &faces, const gp_Pnt &from, double tolerance, gp_Pnt &at)
{
    if (PointOfTouch(faces.surfaces, faces.touching, from, tolerance, at, faces.gap))
        return true;
    gp_Pnt p;
    if (faces.angle <= 0 || faces.kept.empty() ||
        !PointOfTouch(faces.surfaces, faces.touching, from, tolerance, p, faces.gap, faces.angle))
        return KeptCrossing(faces, from, at);
    for (const KeptCurve &k : faces.kept) {
        double t = 0, d = 0;
        if (!ProjectOnCurve(k.curve, p, t, d) || d > k.tolerance)
            return KeptCrossing(faces, from, at);
    }
    at = p;
    return true;
}

} // namespace facechange

} // namespace kwm
