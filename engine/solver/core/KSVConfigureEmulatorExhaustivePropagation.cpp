#include "solver/core/KSVConfigureEmulatorExhaustivePropagation.h"

#include <cstddef>
#include <vector>

#include "solver/core/KSVEmulator.h"
#include "solver/dimsys/GNode.h"

namespace ZEMUNIT015 {

void KSVConfigureEmulatorExhaustivePropagation::AddNode(GNode* node) {
  if (m_nodes.insert(node).second) m_holder->AddNode(node);
}

DimSysConfigureResult KSVConfigureEmulatorExhaustivePropagation::Configure() {
  // Each pass works on its own copy: supports that make geometry grow the holder's list.
  std::vector<GNode*> pending = m_holder->GetNodes();
  std::size_t start = 0;
  while (!pending.empty()) {
    bool ok = true;
    for (GNode* node : pending) {
      if (!ok) break;
      if (!node->IsFixed()) ok = node->AddSupports();
    }
    if (!ok) return DimSysConfigureResultFailedAddSupports;
    // The next pass asks only the nodes this pass made.
    const std::vector<GNode*>& all = m_holder->GetNodes();
    start += pending.size();
    pending.assign(all.begin() + static_cast<std::ptrdiff_t>(start), all.end());
  }
  return DimSysConfigureResultSucceeded;
}

}  // namespace ZEMUNIT015
