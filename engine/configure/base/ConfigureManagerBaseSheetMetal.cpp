// Lookups over the sheet-metal maps of the manager and the small sheet-metal queries.
#include "configure/base/ConfigureManagerBase.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Assertions.h"
#include "foundation/NotBuilt.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

bool FindPositions(ContourFlangeDataCache::PositionMap& map, int32_t key,
                   ConfigureManagerBase::ContourFlangePositions** out) {
  auto entry = map.find(key);
  if (entry == map.end()) return false;
  if (out != nullptr) *out = &entry->second;
  return true;
}

// The one reference the session holds for the pair; null, after an assertion, otherwise.
Reference* OnlyReference(Interaction* session, const RefDefPair& pair) {
  std::vector<Reference*> references;
  session->FindInReferenceMap(pair.first, pair.second, references);
  if (!Assertions::Check(references.size() == 1, "pair without exactly one reference"))
    return nullptr;
  return references.front();
}

}  // namespace

bool ConfigureManagerBase::GetContourFlangeBendPositions(int32_t bend,
                                                         ContourFlangePositions** out) {
  return FindPositions(m_contourFlangeCache.bendPositions, bend, out);
}

bool ConfigureManagerBase::GetContourFlangePlatePosition(int32_t plate,
                                                         ContourFlangePositions** out) {
  return FindPositions(m_contourFlangeCache.platePositions, plate, out);
}

bool ConfigureManagerBase::GetContourFlangeThicknessFacePosition(int32_t face,
                                                                 ContourFlangePositions** out) {
  return FindPositions(m_contourFlangeCache.thicknessFacePositions, face, out);
}

ZEM::ContourFlangeEditType ConfigureManagerBase::GetContourFlangeEditType(ContourFlange* flange) {
  return m_contourFlangeEditTypes[flange];
}

bool ConfigureManagerBase::GetBendConstructionsOfRefDefPair(const RefDefPair& pair,
                                                            std::vector<BendConstruction*>& out) {
  Reference* reference = OnlyReference(m_interaction, pair);
  if (reference != nullptr) reference->GetBendConstructions(out);
  return reference != nullptr;
}

bool ConfigureManagerBase::GetCoordinateSystemsOfRefDefPair(const RefDefPair& pair,
                                                            std::vector<CoordinateSystem*>& out) {
  Reference* reference = OnlyReference(m_interaction, pair);
  if (reference != nullptr) reference->GetCoordinateSystems(out);
  return reference != nullptr;
}

bool ConfigureManagerBase::DoesCPFConnectorHaveWrapCut(int32_t feature) {
  const int32_t connector = m_interaction->DetermineConnectorForCPF(feature);
  if (connector == 0) return false;
  std::vector<WrapCut*> wrapCuts;
  m_interaction->ConnectorGetWrapCuts(connector, wrapCuts);
  return !wrapCuts.empty();
}

bool ConfigureManagerBase::DoesContourFlangeRowBendHaveExceptionalUnder(int32_t) {
  if (m_interaction->GetContourFlanges().empty()) return false;
  ZEM_NOT_BUILT();
}

ZEM::GeometricFindAlgorithm ConfigureManagerBase::GetGeometricFindAlgorithm() const {
  const GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  return options != nullptr ? options->GetGeometricFindAlgorithm()
                            : static_cast<ZEM::GeometricFindAlgorithm>(1);
}

}  // namespace ZEMUNIT015
