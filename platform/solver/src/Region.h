// One over-defined region: a group of conflicting constraints and the pieces that take part.
#pragma once

#include <vector>

#include <tesk/tesk.h>

namespace TESK150101 {

struct Region {
    int kind = TESK_region_general;
    std::vector<TESK_piece_record> pieces;
};

} // namespace TESK150101
