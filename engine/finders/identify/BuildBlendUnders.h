// The facade's building of the missing unders of blend data the front passes in: the built
// faces take the place of each blend's missing under, and the construction bodies stay.
#pragma once

#include <zem/Enums.h>

#include <vector>

namespace ZEMUNIT015 {

class BlendDataUnit;
class Interaction;

// The blends are updated in place; 5 when a built face finds no place in its blend.
ZEM::ResultType DoBuildBlendUnders(Interaction& session, std::vector<BlendDataUnit>& blends);

}  // namespace ZEMUNIT015
