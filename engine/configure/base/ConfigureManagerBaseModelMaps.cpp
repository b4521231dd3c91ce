// How the session's model is put together, read once per manager: parts and their instances,
// bodies with coordinate systems, the constructions of procedural features.
#include "configure/base/ConfigureManagerBase.h"
#include "foundation/NotBuilt.h"
#include "model/base/Reference.h"
#include "model/structure/CoordinateSystem.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void ConfigureManagerBase::BuildModelMaps() {
  const std::vector<CoordinateSystem*>& systems = m_interaction->GetCoordinateSystems();
  for (CoordinateSystem* system : systems) {
    const ZEMBody auxiliary = system->GetAuxiliaryBody();
    if (auxiliary.IsValid()) m_auxiliaryBodySystems[auxiliary].push_back(system);
  }

  for (Instance* instance : m_interaction->GetInstances()) {
    auto [entry, inserted] = m_partInstances.try_emplace(
        instance->GetZEMPart(), std::make_pair(true, std::vector<Instance*>{instance}));
    if (!inserted) entry->second.second.push_back(instance);
    for (const Reference* reference : instance->GetReferences()) {
      if (!entry->second.first) break;
      if (reference != nullptr &&
          reference->GetBehaviour() == ZEM::ReferenceBehaviourPositioning)
        entry->second.first = false;
    }
  }

  InsertPatternRedundantData(m_interaction->GetPatterns());

  for (CoordinateSystem* system : systems) {
    int type = 1;
    system->GetConstrainingData(type);
    if (type == 3)
      m_constrainedBodySystems.try_emplace(system->GetBody(), system);
    else if (type == 2)
      m_constrainedAuxiliaryBodySystems.try_emplace(system->GetAuxiliaryBody(), system);
  }

  // Bend and plate constructions, contour flanges and corners come with sheet metal.
  if (!m_interaction->GetBendConstructions().empty() ||
      !m_interaction->GetPlateConstructions().empty() ||
      !m_interaction->GetContourFlanges().empty() || !m_interaction->GetCorners().empty())
    ZEM_NOT_BUILT();

  if (m_configureResult == 0)
    m_ortholockFaceExcluder.SetGeneralCornerData(GeneralCornerPlateRows(),
                                                 GeneralCornerRowPlates());
  m_ortholockFaceExcluder.SetMirrorManager(GetMirrorManager());
}

bool ConfigureManagerBase::IsModellingZEMPart(const ZEMPart& part) const {
  if (m_partInstances.empty()) return true;
  if (part.IsNull()) return false;
  auto entry = m_partInstances.find(part);
  return entry == m_partInstances.end() || entry->second.first;
}

void ConfigureManagerBase::GetInstancesOfPart(const ZEMPart& part, std::vector<Instance*>& out,
                                              bool* modelling) const {
  out.clear();
  if (modelling != nullptr) *modelling = true;
  if (part.IsNull()) return;
  auto entry = m_partInstances.find(part);
  if (entry == m_partInstances.end()) return;
  out = entry->second.second;
  if (modelling != nullptr) *modelling = entry->second.first;
}

bool ConfigureManagerBase::IsEntityOnListedPart(const RefDefPair& pair) {
  if (!m_interaction->GetLXUtils().EntityIsTopol(pair.first)) return false;
  if (m_partInstances.empty()) return true;
  const ZEMPart part = ZEMPart::EntityGetZEMPart(m_interaction, pair.first);
  if (part.IsNull()) return false;
  auto entry = m_partInstances.find(part);
  return entry == m_partInstances.end() || entry->second.first;
}

void ConfigureManagerBase::ExpandPairToPartInstances(const RefDefPair& pair,
                                                     std::vector<RefDefPair>& out) {
  out.push_back(pair);
  if (!IsEntityOnListedPart(pair)) return;
  const ZEMPart part = ZEMPart::EntityGetZEMPart(m_interaction, pair.first);
  auto entry = m_partInstances.find(part);
  if (entry == m_partInstances.end()) return;
  for (Instance* instance : entry->second.second)
    if (instance != pair.second) out.emplace_back(pair.first, instance);
  if (pair.second != nullptr) out.emplace_back(pair.first, nullptr);
}

bool ConfigureManagerBase::IsChamfer(int32_t entity, std::vector<int32_t>* unders) {
  if (!m_interaction->EntityIsChamfer(entity, nullptr)) return false;
  if (unders != nullptr) m_interaction->EntityGetChamferUnders(entity, *unders, nullptr, nullptr);
  return true;
}

bool ConfigureManagerBase::TestIsChamfer(int32_t entity) {
  return m_interaction->EntityIsChamfer(entity, nullptr);
}

bool ConfigureManagerBase::IsBodyOfEntityInBodyMap(int32_t entity,
                                                   std::vector<CoordinateSystem*>* out) {
  const ZEMBody body = m_interaction->EntityGetParentBody(entity);
  if (!body.IsValid()) return false;
  auto entry = m_auxiliaryBodySystems.find(body);
  if (out != nullptr) {
    if (entry != m_auxiliaryBodySystems.end())
      *out = entry->second;
    else
      out->clear();
  }
  return entry != m_auxiliaryBodySystems.end();
}

namespace {

bool FindBodySystem(Interaction* session, const ConfigureManagerBase::BodyCoordinateSystemMap& map,
                    int32_t entity, CoordinateSystem** out) {
  if (map.empty()) return false;
  const ZEMBody body = session->EntityGetParentBody(entity);
  if (!body.IsValid()) return false;
  auto entry = map.find(body);
  if (entry == map.end()) return false;
  if (out != nullptr) *out = entry->second;
  return true;
}

}  // namespace

bool ConfigureManagerBase::IsEntityOnListedBody(int32_t entity, CoordinateSystem** out) {
  return FindBodySystem(m_interaction, m_constrainedBodySystems, entity, out);
}

bool ConfigureManagerBase::IsEntityOnListedAuxiliaryBody(int32_t entity, CoordinateSystem** out) {
  return FindBodySystem(m_interaction, m_constrainedAuxiliaryBodySystems, entity, out);
}

}  // namespace ZEMUNIT015
