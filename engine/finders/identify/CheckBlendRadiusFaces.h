// Whether blend faces may change their radius together: 1 when a face is no blend; 23 when a
// blend offset from a listed one is listed too, or a blend on the same side of an offset is not.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class Interaction;

ZEM::ResultType CheckBlendRadiusFaces(Interaction& session, const std::vector<int32_t>& faces);

}  // namespace ZEMUNIT015
