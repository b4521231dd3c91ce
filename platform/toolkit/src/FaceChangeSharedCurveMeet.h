// Where two neighbours tangent along a shared edge are found meeting along its curve carried past
// one of its ends: the meeting runs on past the shared vertex, and where it leaves one of the
// faces there (the face's corner at the vertex turns away from the curve), that part is on no
// more than one face and no contact of the two.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt.hxx>

#include <vector>

namespace kwm::facechange {

class FaceChangeSharedCurveMeet {
public:
    // Whether each point lies on one of the edges a and b share (within the edge's tolerance and
    // tol, as OnEdges has it), at one of their ends (within its tolerance and tol) or, near one,
    // outside a or b there. False for no points.
    static bool OnSharedEdges(const std::vector<gp_Pnt> &points, const TopoDS_Face &a, const TopoDS_Face &b,
                              const std::vector<TopoDS_Edge> &shared, double tol);

    // Whether p, near the vertex v of the face (farther than v's tolerance and tol), lies outside
    // the face's corner there: off the angle its two edges at v bound, in the tangent plane there
    // and by a margin, and near enough v that the edges and the surface keep to their tangents
    // and no other edge of the face comes between. False when not shown so.
    static bool OutsideCorner(const TopoDS_Face &face, const TopoDS_Vertex &v, const gp_Pnt &p, double tol);
};

} // namespace kwm::facechange
