// The solver's answers to the constraint solver's configure callbacks, forwarded to the handler
// of the running configure; without a handler there is no configure to answer.
#include <zem/StaticData.h>

#include <vector>

#include "configure/base/ConfigureCallbackHandler.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/StarElement.h"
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

// The construction flags are the solver's own; the handler needs only the object asked about.
bool Solver::AddSupportsFromConnector(Connector* connector, bool) {
  if (m_configureCallbackHandler == nullptr || connector == nullptr) return false;
  const bool answer = m_configureCallbackHandler->AddSupportsFromConnector(connector);
  LabelNodesWhenJournalling(*this);
  return answer;
}

bool Solver::AddSupportsFromPlateDirectionGeometry(Plate2* plate, bool) {
  if (m_configureCallbackHandler == nullptr || plate == nullptr) return false;
  const bool answer = m_configureCallbackHandler->AddSupportsFromPlateDirectionGeometry(plate);
  LabelNodesWhenJournalling(*this);
  return answer;
}

// The index is the contour flange's tag; the plate is null for the flange's own construction.
bool Solver::AddSupportsFromCFConstructionGeometry(Plate2* plate, int index, bool) {
  if (m_configureCallbackHandler == nullptr || m_interaction == nullptr) return false;
  ContourFlange* flange = nullptr;
  for (ContourFlange* candidate : m_interaction->GetContourFlanges())
    if (candidate != nullptr && candidate->GetTag() == index) flange = candidate;
  if (flange == nullptr) return false;
  const bool answer = m_configureCallbackHandler->AddSupportsFromCFConstructionGeometry(plate, flange);
  LabelNodesWhenJournalling(*this);
  return answer;
}

// The index is the connector's tag.
bool Solver::AddSupportsFromPlate(Plate2* plate, int index, bool) {
  return AddSupportsFromPlateAxisPlane(plate, index);
}

bool Solver::AddSupportsFromPlateAxisPlane(Plate2* plate, int connector) {
  if (m_configureCallbackHandler == nullptr || plate == nullptr) return false;
  const bool answer = m_configureCallbackHandler->AddSupportsFromPlateConnector(plate, connector);
  LabelNodesWhenJournalling(*this);
  return answer;
}

// The index is the pattern occurrence the element stands for.
bool Solver::AddSupportsFromStarElement(StarElement* element, int index, bool) {
  if (m_configureCallbackHandler == nullptr || element == nullptr || element->GetPattern() == nullptr)
    return false;
  const bool answer =
      m_configureCallbackHandler->AddSupportsFromFacePatternPosition(element->GetPattern(), index);
  LabelNodesWhenJournalling(*this);
  return answer;
}

}  // namespace ZEMUNIT015
