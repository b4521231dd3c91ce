#include "solver/dimsys/Node.h"

#include <atomic>

#include "foundation/Assertions.h"
#include "solver/dimsys/DimSys.h"

namespace ZEMUNIT015 {

namespace {
std::atomic<int64_t> g_liveNodes{0};
}  // namespace

Node::Node(DimSys* dimSys) : m_dimSys(dimSys) {
  ++g_liveNodes;
  m_creationId = static_cast<uint32_t>(m_dimSys->RegisterNode(this));
}

Node::~Node() {
  --g_liveNodes;
  Assertions::Check(m_dimSys->IsDestroying(), "a node deleted outside its dimension system");
}

int64_t Node::LiveNodeCount() { return g_liveNodes.load(); }

void Node::RemoveFromQSM() {
  if (m_qsmNode != nullptr) {
    m_dimSys->Erase(this);
    m_qsmNode = nullptr;
  }
  m_addToQSMCalled = false;
}

bool Node::IsConfigured() { return false; }

bool Node::CheckAndSetAddToQSMFlag() {
  if (m_addToQSMCalled) return false;
  m_addToQSMCalled = true;
  return true;
}

}  // namespace ZEMUNIT015
