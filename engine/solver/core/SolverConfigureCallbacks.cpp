// The solver's answers to the constraint solver's configure callbacks, forwarded to the handler
// of the running configure; without a handler there is no configure to answer.
#include <zem/StaticData.h>

#include <vector>

#include "configure/base/ConfigureCallbackHandler.h"
#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

namespace {

void LabelNodesWhenJournalling(Solver& solver) {
  if (ZEM::StaticData::GetOrbantJournalling()) solver.SetJournalLabels();
}

}  // namespace

bool Solver::AddSupports(const RefDefPair& pair) {
  if (m_configureCallbackHandler == nullptr) return false;
  bool answer = m_configureCallbackHandler->AddSupportsFromRefDefPair(pair);
  if (answer) {
    // A geometry may stand for several entities; each of the others is asked for too.
    Geometry* geometry = pair.second != nullptr ? FindGeometry(RefDefPair(pair.first, nullptr), false)
                                                : FindGeometry(pair, false);
    if (geometry != nullptr) {
      std::vector<int> tags;
      geometry->GetEntityTags(tags);
      for (int tag : tags) {
        if (tag == geometry->GetEntityTag()) continue;
        if (!(answer = m_configureCallbackHandler->AddSupportsFromRefDefPair({tag, pair.second})))
          break;
      }
    }
  }
  LabelNodesWhenJournalling(*this);
  return answer;
}

bool Solver::AddDirectConditions(const RefDefPair& pair) {
  return m_configureCallbackHandler != nullptr &&
         m_configureCallbackHandler->AddDirectConditionsFromRefDefPair(pair);
}

bool Solver::AddSupportsFromInstance(Instance* instance) {
  if (m_configureCallbackHandler == nullptr) return false;
  const bool answer = m_configureCallbackHandler->AddSupportsFromInstance(instance);
  LabelNodesWhenJournalling(*this);
  return answer;
}

// The handler's operations for connectors and plates are not declared yet.
bool Solver::AddSupportsFromConnector(Connector*, bool) {
  if (m_configureCallbackHandler == nullptr) return false;
  ZEM_NOT_BUILT();
}

bool Solver::AddSupportsFromPlateDirectionGeometry(Plate2*, bool) {
  if (m_configureCallbackHandler == nullptr) return false;
  ZEM_NOT_BUILT();
}

bool Solver::AddSupportsFromCFConstructionGeometry(Plate2*, int, bool) {
  if (m_configureCallbackHandler == nullptr) return false;
  ZEM_NOT_BUILT();
}

bool Solver::AddSupportsFromPlate(Plate2*, int, bool) {
  if (m_configureCallbackHandler == nullptr) return false;
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
