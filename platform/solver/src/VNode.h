// A variable: free, or the value of a d or r node.
#pragma once

#include "Node.h"

namespace TESK150101 {

struct DNode;
struct RNode;

struct VNode : Node {
    DNode* d = nullptr;
    RNode* r = nullptr;
};

} // namespace TESK150101
