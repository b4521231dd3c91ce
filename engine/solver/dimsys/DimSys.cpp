/*
 * Keeps the register behind the dimension system: nodes are listed in creation order for deletion
 * and also hashed by address, so that a pointer handed back by the solver can be recognised before
 * it is used.
 */
#include "solver/dimsys/DimSys.h"

#include <new>

#include "solver/dimsys/DimSys3D.h"
#include "solver/dimsys/Node.h"

namespace ZEMUNIT015 {

DimSys::~DimSys() {
  // From here until the node lists are empty FindLiveNode answers null, so a node being deleted is
  // not handed out.
  m_destroying = true;
  for (Node* node : m_nodes) delete node;
  m_nodes.clear();
  m_liveNodes.clear();
  m_destroying = false;
  for (DimSysOp* op : m_ops) delete op;
  m_ops.clear();
}

DimSys* DimSys::CreateDimSys3D(int behaviourVersion, FILE* journal) {
  return new (std::nothrow) DimSys3D(behaviourVersion, journal);
}

int DimSys::RegisterNode(Node* node) {
  m_nodes.push_back(node);
  m_liveNodes.insert(node);
  return static_cast<int>(m_nodes.size());
}

Node* DimSys::FindLiveNode(const void* owner) const {
  if (owner == nullptr || m_destroying) return nullptr;
  // The address is compared, never followed, until it is known to be a live node.
  auto found = m_liveNodes.find(static_cast<const Node*>(owner));
  return found != m_liveNodes.end() ? const_cast<Node*>(*found) : nullptr;
}

int64_t DimSys::TestGetLiveNodeCount() { return Node::LiveNodeCount(); }

}  // namespace ZEMUNIT015
