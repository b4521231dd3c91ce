// Whether a construction (a bend construction of a joint, a heal plane of a plate) may be made
// for a connector that a contour flange may hold as a row connector.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Interaction;

// Without inConfigure: true unless the connector is held only in columns after the first. With
// it: the answer of the configure manager for the connector's contour-flange feature.
bool connectorConstructionAllowed(Interaction& session, int32_t connector, bool inConfigure);

}  // namespace ZEMUNIT015
