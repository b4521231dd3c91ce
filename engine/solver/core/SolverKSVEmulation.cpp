// The solver's configure done by the program itself: the emulator lists the geometry nodes
// added from its creation on, and a run asks them for their supports through the handler.
#include <zem/StaticData.h>

#include "solver/core/KSVEmulator.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kExhaustivePropagation = 1;

}  // namespace

void Solver::CreateKSVEmulator() {
  delete m_ksvEmulator;
  m_ksvEmulator = new KSVEmulator();
}

bool Solver::AddToKSVEmulator(GNode* node) {
  if (m_ksvEmulator == nullptr) return false;
  m_ksvEmulator->AddNode(node);
  return true;
}

DimSysConfigureResult Solver::EmulateKSVConfigure(ConfigureCallbackHandler& handler) {
  // Labelled as the library's own configure labels them.
  if (ZEM::StaticData::GetOrbantJournalling()) SetJournalLabels();
  if (m_ksvEmulator == nullptr) return DimSysConfigureResultFailed;
  m_configureCallbackHandler = &handler;
  const DimSysConfigureResult result = m_ksvEmulator->Configure(kExhaustivePropagation);
  m_configureCallbackHandler = nullptr;
  return result;
}

}  // namespace ZEMUNIT015
