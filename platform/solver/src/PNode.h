// A parameter node: where a dimension acts on a curved geometry.
#pragma once

#include "Node.h"

namespace TESK150101 {

struct GNode;
struct DNode;

struct PNode : Node {
    GNode* g = nullptr;
    DNode* d = nullptr;
    bool fixed = false;
};

} // namespace TESK150101
