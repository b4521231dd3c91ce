// A group solved by keep stops where each sample lies within what its edge keeps, and the fold
// check by keep reads the same limit at its own points along the edge: between the solve's
// samples the gap may land a hair outside it (a plane of Bottom's moved out 0.54, its rounds made
// again: two patches 1.16884e-6 apart against the 1.16627e-6 their edge kept as read, their
// angles kept, where 0.95 and 1.05 of that drag complete). Where the change fails so, it is worked
// out once more from the start with the samples by keep aimed a tenth inside their keep; every
// check is as before. Where that fails too, the first failure stands.
#include "FaceChangeBody.h"

namespace kwm {

void FaceChangeBody::ComputeAimedInside()
{
    m_gapByAHair = false;
    m_aimInside = false;
    OnceMore(m_gapByAHair, m_aimInside, &FaceChangeBody::ComputeTurnsAimedInside, false);
}

} // namespace kwm
