// The solver's holder of configure emulation: it lists every geometry node added to the
// dimension system since it was made, and owns the emulator of the latest run.
#pragma once

#include <memory>
#include <vector>

#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class GNode;
class KSVConfigureEmulator;

class KSVEmulator {
 public:
  KSVEmulator();
  KSVEmulator(const KSVEmulator&) = delete;
  KSVEmulator& operator=(const KSVEmulator&) = delete;
  ~KSVEmulator();

  void AddNode(GNode* node) { m_nodes.push_back(node); }
  // Kind 1, exhaustive propagation, makes a fresh emulator (the previous one goes) and runs it;
  // no other kind exists, and any other fails with nothing made.
  DimSysConfigureResult Configure(int kind);

  // In the order added; not owned.
  const std::vector<GNode*>& GetNodes() const { return m_nodes; }
  KSVConfigureEmulator* GetEmulator() const { return m_emulator.get(); }

 private:
  std::vector<GNode*> m_nodes;
  std::unique_ptr<KSVConfigureEmulator> m_emulator;
};

}  // namespace ZEMUNIT015
