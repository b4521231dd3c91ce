// Gives blend faces a new radius through the solver's blend-radius operation, once the faces are
// known to change together; answers the update status, the result code out (5 when the update
// did not change the model).
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class Interaction;

ZEM::UpdateStatus DoChangeBlendRadius(Interaction& session, const std::vector<int32_t>& blends,
                                      double radius, ZEM::ResultType& result);

}  // namespace ZEMUNIT015
