// The part every node record of the model store shares. A handle given to the application is
// the address of one of these; the store owns them until the manager dies, so a stale handle is
// always recognised.
#pragma once

#include <string>

namespace TESK150101 {

struct Node {
    int kind = 0;            // TESK_node_kind
    void* owner = nullptr;
    std::string label;
    int index = 0;           // creation order, unique in the store
    bool erased = false;
    virtual ~Node() = default;
};

} // namespace TESK150101
