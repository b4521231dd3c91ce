// A U-shaped wire in z = 0: a line up x = 2 from y = -5, the half circle of radius 2 over the
// origin, a line down x = -2, each tangent to the next. 0 when the kernel refuses it.
#pragma once

#include <lithocore/lx.h>

#include <cmath>

#include "fixtures/Fixtures.h"

namespace modeltest {

inline LX_TAG_t UWire() {
  LX_LINE_sf_t up{{zem::fixtures::Vec(2, -5, 0), zem::fixtures::Vec(0, 1, 0)}};
  LX_CIRCLE_sf_t arc{zem::fixtures::Axes(zem::fixtures::Vec(0, 0, 0)), 2.0};
  LX_LINE_sf_t down{{zem::fixtures::Vec(-2, 0, 0), zem::fixtures::Vec(0, -1, 0)}};
  LX_TAG_t curves[3];
  if (LX_LINE_create(&up, &curves[0]) != 0 || LX_CIRCLE_create(&arc, &curves[1]) != 0 ||
      LX_LINE_create(&down, &curves[2]) != 0)
    return 0;
  LX_INTERVAL_t intervals[3] = {LX_INTERVAL_t{{0.0, 5.0}}, LX_INTERVAL_t{{0.0, M_PI}},
                                LX_INTERVAL_t{{0.0, 5.0}}};
  LX_CURVE_make_wire_body_o_t options;
  LX_TAG_t body = 0;
  if (LX_CURVE_make_wire_body_2(3, curves, intervals, &options, &body, nullptr, nullptr, nullptr) !=
      0)
    return 0;
  LX_ENTITY_delete(3, curves);
  return body;
}

}  // namespace modeltest
