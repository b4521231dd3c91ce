// The missing unders of blends (notch blends, whose data names the under of
// one side as the single face 0): for each, a face tangent to the blend along
// its spring on that side and running away from it, as wide as the blend's
// diameter: a plane beside a cylinder, and beside a torus the plane, cylinder
// or cone its spring circle touches. The faces of one body's blends make one
// construction body of that body.
#pragma once

#include "BodyOp.h"

#include <kwm/kwm.h>

#include <TopoDS_Face.hxx>

#include <map>
#include <vector>

namespace kwm {

class BlendUnders {
public:
    // Checks every blend and computes its faces; nothing is made yet.
    BlendUnders(const std::vector<int> &faces, const KWM_blend_data_s *data);
    // Makes the construction bodies (answered); the built faces in blend
    // order and a record {blend face, built face} for each.
    std::vector<int> Make(std::vector<int> *built, std::vector<Track> *tracks);

private:
    struct Built {
        int blend;
        TopoDS_Face face;
    };
    // The face tangent to the blend along the spring of the side that has none
    // of the present unders beside it.
    TopoDS_Face Under(int body, int blend, const std::vector<std::vector<int>> &present, int missing);

    std::map<int, std::vector<Built>> m_byBody; // real body -> its faces
    std::vector<int> m_order;                   // bodies in first-blend order
};

} // namespace kwm
