// One entity of a relationship find: the pair the application gave, its placed geometry and
// its find type; ok is false when it could not be read (it then takes part in nothing).
#pragma once

#include "Geometry.h"

#include <tesk/tesk.h>

namespace TESK150101 {

struct FindEntity {
    TESK_entity_pointer e;
    Geometry<double> g;
    int type = 13;
    bool ok = false;
    uint32_t id = 0;   // the same for every entity given as the same pair
};

} // namespace TESK150101
