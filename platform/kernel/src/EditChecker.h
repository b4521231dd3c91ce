// The faults of bodies and edges that the check calls answer.
#pragma once

#include <lithocore/lx_state.h>

#include <vector>

#include "Body.h"

namespace lxk {

class EditChecker {
 public:
  static std::vector<LX_check_fault_t> Edge(const lxk::Edge& e);
  static std::vector<LX_check_fault_t> Body(lxk::Body& b, int maxFaults);
};

}  // namespace lxk
