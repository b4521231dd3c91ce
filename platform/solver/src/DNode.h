// A dimension between geometries (or between two parameter nodes).
#pragma once

#include "Node.h"

#include <vector>

namespace TESK150101 {

struct GNode;
struct PNode;

struct DNode : Node {
    std::vector<GNode*> g;                 // in add_d order
    PNode* p[2] = {nullptr, nullptr};
};

} // namespace TESK150101
