// What the rest of the state side uses of the part files.
#pragma once

#include "Entity.h"

#include <string>

namespace lxstate {

// The entity's whole value as part-file items (references as tags); false for a
// class the part files do not hold.
bool EntityValue(const lxk::Entity &e, std::string &value);

// Whether two values of entities write the same items (EntityValue of both
// equal): the topology records, whose lists grow with the body, are compared
// field by field, the others through their written values.
bool SameValue(const lxk::Entity &a, const lxk::Entity &b);

} // namespace lxstate
