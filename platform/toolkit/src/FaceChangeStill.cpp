// Edges that a change leaves on faces that stay: a face grown past its bounds (so that a moved
// neighbour can meet it) keeps its geometry, so an edge between it and faces that stay keeps its
// curve, its vertices only sliding along it; cutting the grown surface with a tangent free-form
// neighbour again would only lose it.
#include "FaceChangeBody.h"

namespace kwm {

bool FaceChangeBody::Still(int face) const
{
    const FaceState &st = St(face);
    if (!st.changed)
        return true;
    return m_growing.count(face) && st.trsf && st.trsf->Form() == gp_Identity;
}

bool FaceChangeBody::HeldStill(int edge) const
{
    for (int f : FacesOfEdge(edge))
        if (!Still(f))
            return false;
    return true;
}

} // namespace kwm
