#include "solver/dimsys/NodeOrderings.h"

#include "solver/dimsys/Node.h"

namespace ZEMUNIT015 {

bool NodePtrLessThan::operator()(const Node* a, const Node* b) const {
  if (b == nullptr) return false;
  if (a == nullptr) return true;
  return a->GetCreationId() < b->GetCreationId();
}

bool NodeTripleLessThan::operator()(const Node* const (&a)[3], const Node* const (&b)[3]) const {
  for (int i = 0; i < 3; ++i)
    if (a[i] != b[i]) return NodePtrLessThan()(a[i], b[i]);
  return false;
}

bool NodeListsLessThan::operator()(Key a, Key b) const {
  if (a.node != b.node) return NodePtrLessThan()(a.node, b.node);
  if (a.a != b.a) return a.a < b.a;
  return a.b < b.b;
}

}  // namespace ZEMUNIT015
