// Tests on the analytic description of two entities (their geometry's axis, normal or line
// direction): coaxial, parallel and perpendicular. An entity without an analytic description
// answers false.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

// Parallel axes, and a's axis point on b's axis line; the parallel flag (when given) tells
// whether the axes were parallel.
bool IsCoaxial(int32_t a, int32_t b, bool* parallel = nullptr);
bool IsPerpendicularGeometry(int32_t a, int32_t b);
// Straight edges by their lines, planes by their normals.
bool IsEdgesParallel(int32_t a, int32_t b);

}  // namespace ZEMUNIT015
