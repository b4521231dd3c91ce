// How far an edge between two faces may move when one of them moves: a face carried by d moves
// their crossing by d / sin(angle between them), farther the shallower they meet (two cylinders
// crossing at a few degrees, a pin into a steep free-form patch).
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <gp_Vec.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

namespace {

// Faces meeting shallower than this (about 3 degrees) count as meeting at it: nearer tangent,
// another crossing of theirs lies as near as the one sought.
constexpr double kShallowest = 0.05;

} // namespace

double FaceChangeBody::EdgeReach(int face0, int face1, const gp_Pnt &at, double motion, bool onNew) const
{
    gp_Dir a, b;
    if (!NormalAt(onNew ? St(face0).surface : SurfaceOfFace(m_ix->oriented[face0]), at, a) ||
        !NormalAt(onNew ? St(face1).surface : SurfaceOfFace(m_ix->oriented[face1]), at, b))
        return motion;
    return motion / std::max(gp_Vec(a).Crossed(gp_Vec(b)).Magnitude(), kShallowest);
}

} // namespace kwm
