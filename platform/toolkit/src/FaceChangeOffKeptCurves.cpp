// A group's corner that ends an edge the change keeps, between two faces outside tangent to each
// other, may slide off that edge's curve within their tangent plane; the solve holds it across
// the curve once it has met its aims (see FaceChangeReshape.cpp). Where that hold fails in a plain
// solve, the field as it was stands, its corner still off the curve past what the edge's end
// keeps: no vertex there lies on both the patch's edge and the kept curve (Bottom's floor lowered
// 1.08, a patch's corner beside the floor cone 1.6e-3 off the cone's edge with the wall it meets,
// its edge's end 1.16e-4 off the vertex against 3.85e-5). Worked out again by keep, such a group
// is solved once more by keep, where the hold may hold; where that fails, the plain reshape stands
// as found.
#include "FaceChangeBody.h"

#include <Standard_Failure.hxx>

namespace kwm {

bool FaceChangeBody::RetakenByKeep(const std::vector<int> &group, GroupReshape &found)
{
    if (!m_byKeep || found.offKeptCurve.empty() || found.offKeptTried)
        return false;
    found.offKeptTried = true;
    const std::vector<int> faces = found.offKeptCurve;
    m_gathered = true;
    bool done = false;
    try {
        done = ReshapeGroup(faces, false, true);
    } catch (const Standard_Failure &) {
    }
    m_gathered = false;
    if (!done)
        return false;
    found.surfaces.clear();
    found.curves.clear();
    FoundReshape(group, found);
    return true;
}

} // namespace kwm
