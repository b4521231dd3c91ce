// The configure emulation of exhaustive propagation: every free geometry node is asked for its
// supports, then every node those supports made, pass by pass, until a pass makes none.
#pragma once

#include <set>

#include "solver/core/KSVConfigureEmulator.h"
#include "solver/dimsys/NodeOrderings.h"

namespace ZEMUNIT015 {

class Node;

class KSVConfigureEmulatorExhaustivePropagation : public KSVConfigureEmulator {
 public:
  explicit KSVConfigureEmulatorExhaustivePropagation(KSVEmulator* holder)
      : KSVConfigureEmulator(holder) {}
  ~KSVConfigureEmulatorExhaustivePropagation() override = default;

  // A node given for the first time is also listed by the holder.
  void AddNode(GNode* node) override;
  // Fails with FailedAddSupports at the first node whose supports fail; what was added stays.
  DimSysConfigureResult Configure() override;

 private:
  std::set<Node*, NodePtrLessThan> m_nodes;
};

}  // namespace ZEMUNIT015
