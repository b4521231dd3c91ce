// A group solved by keep stops where each sample's turn from its tangency as read lies within
// what a smooth edge keeps, and the fold check by keep reads the same limit over the whole edge,
// sought about its widest between the solve's samples: there the turn may land a hair past it
// (Top's cone seam group, a rib's side plane dragged twice the step: 1.15e-4 rad along an edge
// between two members against the 1.106e-4 it allows, its gap kept). Where the change fails so,
// it is worked out once more from the start with the turns of the samples by keep (and between
// them) aimed a tenth inside their keep; every check is as before. Where that fails too, the
// first failure stands. So too where the check refuses an edge on its turns about the edge alone,
// every sample's whole angle kept: then the retry's solves read those turns too (see
// FaceChangeTurnsAboutEdge.cpp).
#include "FaceChangeBody.h"

namespace kwm {

void FaceChangeBody::ComputeTurnsAimedInside()
{
    m_turnByAHair = false;
    m_turnsAimedInside = false;
    m_turnPastAboutEdge = false;
    OnceMore(m_turnByAHair, m_turnsAimedInside, &FaceChangeBody::ComputeTurnsAboutEdge, false);
}

} // namespace kwm
