// A dimension on one geometry (radius kinds, locks) or on a pattern or equal-distance node.
#pragma once

#include "Node.h"

namespace TESK150101 {

struct GNode;

struct RNode : Node {
    GNode* g = nullptr;
};

} // namespace TESK150101
