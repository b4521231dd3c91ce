// A group's solve gives up at once where its first aimed step still misses by a good share of the
// motion (a tenth of its reach): its neighbours then ask what no reshape gives. By keep, a first
// step may miss by a hair past that share and the solve still settle: Top's rib side plane, moved
// out 0.855 with its three rounds made again, leaves the corner group at the rib's end by the
// outer wall 0.0934 off the side's round after its first step from the patches as read, against
// 0.0916 allowed; gone on from there, it meets every distance and turns a hair past its tangency
// at a few samples, which the try on more samples an edge meets. Where every try by keep fails
// and the one from the patches as read stopped at its first step, every try is made once more
// going on past the first step; every check after the solve is as before. Only groups no other
// try fits pay for it.
#include "FaceChangeBody.h"

namespace kwm {

bool FaceChangeBody::StoppedAtFirstStep(const GroupStall &byKeep)
{
    return byKeep.stage == GroupStall::kFirstStep;
}

} // namespace kwm
