// How the session's model is put together, read once per manager: parts and their instances,
// bodies with coordinate systems, the constructions of procedural features.
#include <lithocore/lx.h>

#include <map>
#include <set>

#include "configure/base/ConfigureManagerBase.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"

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

  for (BendConstruction* bend : m_interaction->GetBendConstructions()) {
    const int32_t feature = bend->DetermineCPF();
    if (feature != 0) m_featureBendConstructions[feature] = bend;
  }
  for (PlateConstruction* plate : m_interaction->GetPlateConstructions()) {
    std::map<int32_t, std::vector<Reference*>> features;
    plate->DetermineCPFs(features);
    for (const auto& [feature, planes] : features)
      m_featurePlateConstructions[feature].push_back(plate);
  }
  for (ContourFlange* flange : m_interaction->GetContourFlanges())
    flange->BuildCachedData(m_contourFlangeCache);
  for (Corner* corner : m_interaction->GetCorners()) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    corner->BuildCachedData(m_contourFlangeCache.platePositions, m_cornerCache, result);
    if (result == 139) {
      m_configureResult = result;
      break;
    }
  }

  // The excluder reads the general corners' plates by plate and by row.
  if (m_configureResult == 0) {
    GeneralCornerPlateRows plateRows;
    for (const auto& [plate, positions] : m_cornerCache.GeneralCornerPlatePositions)
      for (const CornerDataCache::Position& position : positions)
        plateRows[plate].push_back(
            GeneralCornerPlateRow{position.first, position.second.first, position.second.second});
    GeneralCornerRowPlates rowPlates(m_cornerCache.GeneralCornerRowPlates.begin(),
                                     m_cornerCache.GeneralCornerRowPlates.end());
    m_ortholockFaceExcluder.SetGeneralCornerData(plateRows, rowPlates);
  }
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

// No configure of this engine sets up a body map of its own (nothing sets the flag that would
// make one count), so no entity lies on a mapped body; the value is left as it was.
bool ConfigureManagerBase::IsEntityOnMappedBody(int32_t, int*) { return false; }

bool ConfigureManagerBase::IsEntityOnListedAuxiliaryBody(int32_t entity, CoordinateSystem** out) {
  return FindBodySystem(m_interaction, m_constrainedAuxiliaryBodySystems, entity, out);
}

bool ConfigureManagerBase::HasRelationOfTypeToDrag(int32_t entity, ZEM::RelationType type) {
  if (m_operationsManager == nullptr) return false;
  for (Relation* relation : m_operationsManager->GetRelationsToChange()) {
    if (relation == nullptr || relation->GetType() != type) continue;
    for (const Reference* reference : relation->GetReferences())
      if (reference != nullptr && reference->GetEntityTag() == entity) return true;
  }
  return false;
}

bool ConfigureManagerBase::HasRelationOfType(int32_t entity, ZEM::RelationType type,
                                             std::vector<Relation*>* relations) {
  if (relations != nullptr) m_interaction->GetRelationsOfTypeForEntity(entity, type, relations);
  return m_interaction->HasRelations(entity, type, nullptr);
}

int ConfigureManagerBase::GetRelatedRadiusMembers(int32_t entity, std::vector<int32_t>& out) {
  // Only these relations make their entities one surface or one size; a distance or an angle
  // leaves each radius free.
  // Read from the entity's own references, so the session's other relations are not walked.
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(m_interaction, entity, references, false);
  std::set<const Relation*> seen;
  int count = 0;
  for (ZEM::RelationType type : {ZEM::RelationTypeEqualRadius, ZEM::RelationTypeCoincident}) {
    for (const Reference* own : references) {
      std::vector<Relation*> relations;
      own->GetRelationsOfType(type, relations);
      for (const Relation* relation : relations) {
        if (relation == nullptr || relation->IsRelaxed() || !seen.insert(relation).second)
          continue;
        for (const Reference* reference : relation->GetReferences()) {
          if (reference == nullptr || reference->GetEntityTag() == entity) continue;
          out.push_back(reference->GetEntityTag());
          ++count;
        }
      }
    }
  }
  return count;
}

bool ConfigureManagerBase::HasCoincidentSectionCircles(int32_t entity) {
  if (!m_interaction->IsASourceEntityForSection(entity, nullptr)) return false;
  std::vector<int32_t> sectionEntities;
  m_interaction->GetSectionEntities(entity, sectionEntities);
  LXUtils& lx = m_interaction->GetLXUtils();
  for (int32_t sectionEntity : sectionEntities) {
    std::vector<Reference*> references;
    Reference::FindInteractionReferences(m_interaction, sectionEntity, references, false);
    for (const Reference* reference : references) {
      if (reference == nullptr) continue;
      const int32_t circle = reference->GetEntityTag();
      if (lx.EntityAskGeometryClass(circle) != LX_CLASS_circle) continue;
      std::vector<Relation*> relations;
      reference->GetRelationsOfType(ZEM::RelationTypeCoincident, relations);
      for (const Relation* relation : relations) {
        const std::vector<Reference*>& ends = relation->GetReferences();
        const Reference* other = ends.empty() ? nullptr : ends[0];
        if (other != nullptr && other->GetEntityTag() == circle)
          other = ends.size() > 1 ? ends[1] : nullptr;
        if (other != nullptr && lx.EntityAskGeometryClass(other->GetEntityTag()) == LX_CLASS_circle)
          return true;
      }
    }
  }
  return false;
}

void ConfigureManagerBase::NotifyCallbackBendConstructionEntityCreated(int32_t entity,
                                                                      BendConstruction* bend) {
  if (m_solver != nullptr) m_solver->NotifyCallbackBendConstructionEntityCreated(entity, bend);
}

void ConfigureManagerBase::NotifyReferenceEntitySwapped(int32_t oldTag, Reference* reference) {
  if (m_solver != nullptr) m_solver->NotifyReferenceEntitySwapped(oldTag, reference);
}

void ConfigureManagerBase::TestAddPatternRigidFeature(Pattern* pattern, int32_t feature,
                                                      int occurrence) {
  m_patternRedundantData[pattern].emplace(feature, occurrence);
}

}  // namespace ZEMUNIT015
