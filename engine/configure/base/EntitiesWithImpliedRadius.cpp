#include "configure/base/EntitiesWithImpliedRadius.h"

#include <lithocore/lx_tokens.h>

#include <algorithm>

#include "configure/base/CoincidentControlData.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/manager2/ConfigureManager2.h"
#include "edits/Section.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/support/MirrorManager.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

bool EntitiesWithImpliedRadius::IsRadiusConstrained(const int& entity, bool* radiusFixed) {
  if (radiusFixed != nullptr) *radiusFixed = false;
  auto known = m_results.find(entity);
  if (known != m_results.end()) {
    auto flag = m_fixedFlags.find(entity);
    if (radiusFixed != nullptr && flag != m_fixedFlags.end()) *radiusFixed = flag->second;
    return known->second;
  }
  std::vector<int32_t> group;
  CollectRadiusGroup(entity, group);
  bool answer = false;
  bool fixed = false;
  bool settled = false;
  for (int32_t member : group) {
    auto stored = m_results.find(member);
    if (stored == m_results.end()) continue;
    answer = stored->second;
    auto flag = m_fixedFlags.find(member);
    fixed = flag != m_fixedFlags.end() && flag->second;
    settled = true;
    break;
  }
  for (size_t i = 0; !settled && i < group.size(); ++i) {
    bool memberFixed = false;
    if (!IsEntityRadiusConstrained(group[i], memberFixed)) continue;
    answer = true;
    fixed = memberFixed;
    settled = true;
  }
  for (int32_t member : group) {
    m_results[member] = answer;
    m_fixedFlags[member] = fixed;
  }
  if (radiusFixed != nullptr) *radiusFixed = fixed;
  return answer;
}

void EntitiesWithImpliedRadius::CollectRadiusGroup(int32_t entity, std::vector<int32_t>& group) {
  group.assign(1, entity);
  std::set<int32_t> members{entity};
  std::set<int32_t> expanded;
  std::vector<int32_t> frontier{entity};
  while (!frontier.empty()) {
    std::vector<int32_t> next;
    for (int32_t current : frontier) {
      if (!expanded.insert(current).second) continue;
      std::vector<int32_t> neighbours;
      GetRadiusNeighbours(current, neighbours);
      // A member found twice stays at its first place, so the walk ends.
      for (int32_t neighbour : neighbours)
        if (members.insert(neighbour).second) next.push_back(neighbour);
    }
    group.insert(group.end(), next.begin(), next.end());
    frontier = std::move(next);
  }
}

int EntitiesWithImpliedRadius::GetRadiusNeighbours(int32_t entity, std::vector<int32_t>& out) {
  if (m_manager == nullptr) return static_cast<int>(out.size());
  Interaction* session = m_manager->GetInteraction();
  const ConfigureOptions* options = session != nullptr ? session->GetConfigureOptions() : nullptr;
  const GeometricFindOptions* find = session != nullptr ? session->GetGeometricFindOptions() : nullptr;
  if (options != nullptr && find != nullptr &&
      options->GetConfigureAlgorithm() == ZEM::ConfigureAlgorithm2 &&
      find->GetGeometricFindAlgorithm() == ZEM::GeometricFindAlgorithmEquivalenceClassBased) {
    if (auto* second = dynamic_cast<ConfigureManager2*>(m_manager))
      second->FindEquivalenceClassesAndRelations({RefDefPair(entity, nullptr)});
  }
  for (int kind = 0; kind < kKindCount; ++kind) {
    if (!m_visited[kind].insert(entity).second) continue;
    std::vector<int32_t> found;
    FindNeighboursOfKind(static_cast<Kind>(kind), entity, found);
    m_visited[kind].insert(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
  }
  return static_cast<int>(out.size());
}

void EntitiesWithImpliedRadius::FindNeighboursOfKind(Kind kind, int32_t entity,
                                                     std::vector<int32_t>& out) {
  Interaction* session = m_manager->GetInteraction();
  if (session == nullptr) return;
  switch (kind) {
    case kPattern: {
      std::vector<Pattern*> patterns;
      session->FindPatternsByFace(entity, patterns);
      for (const Pattern* pattern : patterns) {
        if (pattern == nullptr) continue;
        int position = -1;
        std::vector<Reference*> faces;
        pattern->GetPatternedFaces(entity, position, faces, false);
        pattern->ExpandPatternedFacesFromChildren(position, faces, false);
        for (const Reference* face : faces)
          if (face != nullptr) out.push_back(face->GetEntityTag());
      }
      break;
    }
    case kStructurePartner:
      if (MirrorManager* mirrors = m_manager->GetMirrorManager())
        mirrors->GetStructurePartnerTags(entity, out);
      break;
    case kRelatedMember:
      m_manager->GetRelatedRadiusMembers(entity, out);
      break;
    case kCoincidentControl: {
      const CoincidentControlData* data = nullptr;
      if (m_manager->GetCoincidentControlDataArray().ContainsFace(entity, &data) && data != nullptr) {
        const std::vector<int32_t>& faces = data->GetCoincidentFaces();
        out.insert(out.end(), faces.begin(), faces.end());
      } else {
        session->FaceGetCoiControlFaces(entity, out);
      }
      break;
    }
    case kOffset:
      m_manager->GetOffsetDataArray().GetOffsetsFaces(entity, out);
      if (out.empty() && session->GetLXUtils().EntityIsFace(entity))
        KWMUtils::FaceFindCoincidentFaces(session->GetVersion(), entity, out, true, false);
      break;
    case kShapeClass:
      GetShapeClassPartners(entity, out);
      break;
    case kSectionCircle:
      GetSectionCirclePartners(entity, out);
      break;
    case kKindCount:
      break;
  }
  // The entity is its own group's first member, never its own neighbour.
  out.erase(std::remove(out.begin(), out.end(), entity), out.end());
}

void EntitiesWithImpliedRadius::GetShapeClassPartners(int32_t entity, std::vector<int32_t>& out) {
  Reference* reference = m_manager->GetInteraction()->FindInReferenceMap(entity, nullptr);
  if (reference == nullptr) return;
  std::vector<EquivalenceClass*> classes;
  reference->GetEquivalenceClasses(classes);
  if (classes.size() != 1 || classes[0] == nullptr) return;
  std::vector<EquivalenceClass*> parents;
  std::vector<Instance*> instances;
  classes[0]->GetParents(parents, instances);
  std::vector<RefDefPair> members;
  for (const EquivalenceClass* parent : parents)
    if (parent != nullptr && (parent->GetType() == ZEM::EquivalenceClassTypeIdentical ||
                              parent->GetType() == ZEM::EquivalenceClassTypeSameShape))
      parent->GetAllReferences(members, false);
  if (members.empty()) classes[0]->GetAllReferences(members, false);
  std::set<int32_t> seen{entity};
  for (const RefDefPair& member : members)
    if (seen.insert(member.first).second) out.push_back(member.first);
}

void EntitiesWithImpliedRadius::GetSectionCirclePartners(int32_t entity,
                                                         std::vector<int32_t>& out) {
  Interaction* session = m_manager->GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  Vec centre;
  Dir axis;
  double major = 0;
  const int32_t surface =
      lx.GetAnalyticData(entity, nullptr, nullptr, &centre, &axis, &major, nullptr, nullptr,
                         nullptr, nullptr);
  if (surface != LX_CLASS_cyl && surface != LX_CLASS_torus) return;
  std::vector<Section*> sections;
  if (!session->IsASourceEntityForSection(entity, &sections)) return;
  for (const Section* section : sections) {
    if (section == nullptr) continue;
    std::vector<int32_t> cut;
    section->GetSectionEntities(entity, cut);
    for (int32_t circle : cut) {
      Vec at;
      if (lx.GetAnalyticData(circle, nullptr, nullptr, &at, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr) != LX_CLASS_circle)
        continue;
      if (surface == LX_CLASS_torus && !IsPointOnCircle(at, centre, axis, major)) continue;
      bool fixed = false;
      if (HasRadiusRelation(circle, fixed) && !fixed) out.push_back(circle);
    }
  }
}

bool EntitiesWithImpliedRadius::HasRadiusRelation(int32_t entity, bool& radiusFixed) {
  radiusFixed = false;
  ConfigureManagerBase& manager = *m_manager;
  if (manager.HasRelationOfType(entity, ZEM::RelationTypeRigid, nullptr) ||
      manager.HasRelationOfType(entity, ZEM::RelationTypeFixed, nullptr)) {
    radiusFixed = true;
    return true;
  }
  const int32_t geometryClass = manager.GetInteraction()->GetLXUtils().TopolAskGeometryClass(entity);
  const bool dragged = manager.HasRelationOfTypeToDrag(entity, ZEM::RelationTypeRadius);
  if (geometryClass == LX_CLASS_torus &&
      manager.HasRelationOfType(entity, ZEM::RelationTypeMinorRadius, nullptr)) {
    radiusFixed = !dragged;
    return true;
  }
  if (geometryClass == LX_CLASS_ellipse) return false;
  if (manager.HasRelationOfType(entity, ZEM::RelationTypeRadius, nullptr)) {
    radiusFixed = !dragged;
    return true;
  }
  return manager.HasRelationOfType(entity, ZEM::RelationTypeEqualRadius, nullptr);
}

bool EntitiesWithImpliedRadius::IsEntityRadiusConstrained(int32_t entity, bool& radiusFixed) {
  radiusFixed = false;
  ConfigureManagerBase& manager = *m_manager;
  Interaction* session = manager.GetInteraction();
  OperationsManager* operations = manager.GetOperationsManager();
  if (operations != nullptr && operations->IsEntityInOperationRigidGroup(entity)) {
    radiusFixed = true;
    return true;
  }
  bool relationFixed = false;
  const bool relation = HasRadiusRelation(entity, relationFixed);
  if (relation && relationFixed) {
    radiusFixed = true;
    return true;
  }
  if (session->TopolHasRigidFeature(entity)) {
    radiusFixed = true;
    return true;
  }
  if (relation) return true;
  if (session->IsASourceEntityForSection(entity, nullptr) && manager.IsSectionRadiusHeld(entity))
    return true;
  if (manager.IsInBlendRadiusChangeData(entity) ||
      manager.IsPartOfBlendRadiusChangeControl(entity, nullptr, nullptr))
    return true;
  if (operations != nullptr && operations->IsEntityASeedOfTypeTen(entity)) return true;
  if (manager.IsEntitySelectedOrScaledEffectively(RefDefPair(entity, nullptr))) return true;
  if (manager.IsDependentOffsetOfReplacedEntity(entity)) return true;
  const ConfigureFoundDataArray& found = manager.GetFoundData();
  auto reblend = found.GetReblendIndex().find(entity);
  if (reblend != found.GetReblendIndex().end() &&
      !found.GetDataVector()[reblend->second].GetReblendData().AddRadiusConstraint())
    return true;
  return manager.IsRadiusConstrained(entity);
}

}  // namespace ZEMUNIT015
