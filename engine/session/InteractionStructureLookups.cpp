// Lookups over the session's constructions, coordinate systems, patterns and the rigid object
// groups of structures, and the copy of the find levels to the front's record.
#include <algorithm>
#include <iterator>

#include "finders/relations/RelationFinderInputData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/StructureObject.h"
#include "model/objects/UserDefinedPattern.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/StructureAnalyser.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The pattern's faces of the occurrences that its searches leave out, after those of others.
void AppendFilteredFacesOfUnusedOccurrences(const Pattern* pattern, std::vector<Reference*>& out) {
  std::vector<Reference*> faces;
  pattern->GetFilteredFacesOfUnusedOccurrences(faces);
  out.insert(out.end(), faces.begin(), faces.end());
}

constexpr int kRelationshipTypes = 15;
constexpr int kGeometryTypes = 10;
constexpr int kBodyCoordinateSystem = 3;

// The first coordinate system passing the test whose body is the entity's parent body.
template <class Test>
bool FindSystemOfBody(const std::vector<CoordinateSystem*>& systems, const ZEMBody& body,
                      CoordinateSystem** out, Test test) {
  if (!body.IsValid()) return false;
  for (CoordinateSystem* system : systems) {
    if (system == nullptr || !test(*system, body)) continue;
    if (out != nullptr) *out = system;
    return true;
  }
  return false;
}

}  // namespace

BendConstruction* Interaction::FindBendConstruction(int32_t connector) const {
  for (BendConstruction* construction : m_bendConstructions)
    if (construction != nullptr && construction->GetConnector() == connector) return construction;
  return nullptr;
}

PlateConstruction* Interaction::FindPlateConstruction(int32_t plate) const {
  for (PlateConstruction* construction : m_plateConstructions)
    if (construction != nullptr && construction->GetPlate() == plate) return construction;
  return nullptr;
}

bool Interaction::IsEntityInAuxiliaryBody(int32_t entity, CoordinateSystem** system) {
  if (m_coordinateSystems.empty()) return false;
  return FindSystemOfBody(m_coordinateSystems, EntityGetParentBody(entity, nullptr), system,
                          [](CoordinateSystem& candidate, const ZEMBody& body) {
                            return candidate.GetAuxiliaryBody() == body;
                          });
}

bool Interaction::IsEntityInBodyWithBodyCoordinateSystem(int32_t entity,
                                                         CoordinateSystem** system) {
  if (m_coordinateSystems.empty()) return false;
  return FindSystemOfBody(m_coordinateSystems, EntityGetParentBody(entity, nullptr), system,
                          [](CoordinateSystem& candidate, const ZEMBody& body) {
                            int kind = 0;
                            return candidate.GetConstrainingData(kind) &&
                                   kind == kBodyCoordinateSystem && candidate.GetBody() == body;
                          });
}

template <class T, class List>
T* Interaction::NthOfClass(const List& list, int index) {
  if (index < 0) return nullptr;
  for (auto* entry : list) {
    if (entry == nullptr || entry->GetObjectType() != T::kObjectType) continue;
    if (index-- == 0) return static_cast<T*>(entry);
  }
  return nullptr;
}

CircularPattern* Interaction::GetCircularPattern(int index) const {
  return NthOfClass<CircularPattern>(m_patterns, index);
}

RectangularPattern* Interaction::GetRectangularPattern(int index) const {
  return NthOfClass<RectangularPattern>(m_patterns, index);
}

UserDefinedPattern* Interaction::GetUserDefinedPattern(int index) const {
  return NthOfClass<UserDefinedPattern>(m_patterns, index);
}

void Interaction::GetRigidObjectGroups(StructureObject* structure,
                                       std::vector<std::vector<Object*>>& groups) const {
  groups.clear();
  if (structure == nullptr) return;
  auto entry = m_rigidObjectGroups.find(structure->GetEntityId());
  if (entry != m_rigidObjectGroups.end() && entry->second.first == structure)
    groups = entry->second.second;
}

void Interaction::GetGeometricFindData(ZEM::GeometricFindData& data,
                                       ZEM::ResultType& result) const {
  if (m_geometricFindOptions == nullptr) {
    result = ZEM::ResultTypeFailure;
    return;
  }
  for (int relationship = 0; relationship < kRelationshipTypes; ++relationship)
    for (int geometry = 0; geometry < kGeometryTypes; ++geometry) {
      const auto r = static_cast<ZEM::GeometricFindRelationshipType>(relationship);
      const auto g = static_cast<ZEM::GeometricFindGeometryType>(geometry);
      data.SetFindLevel(r, g, m_geometricFindOptions->GetFindLevel(r, g));
    }
}

VirtualVertex* Interaction::FindExistingVirtualVertex(
    const std::vector<ReferenceBase*>& references, const Vec* position) const {
  if (references.empty()) return nullptr;
  std::vector<int32_t> candidates;
  for (size_t i = 0; i < references.size(); ++i) {
    if (references[i] == nullptr) return nullptr;
    std::vector<VirtualVertex*> vertices;
    references[i]->GetVirtualVertices(vertices);
    if (vertices.empty()) return nullptr;
    std::vector<int32_t> tags;
    for (VirtualVertex* vertex : vertices)
      if (vertex != nullptr) tags.push_back(vertex->GetTag());
    std::sort(tags.begin(), tags.end());
    if (i == 0) {
      candidates = tags;
    } else {
      std::vector<int32_t> common;
      std::set_intersection(candidates.begin(), candidates.end(), tags.begin(), tags.end(),
                            std::back_inserter(common));
      candidates.swap(common);
    }
    if (candidates.empty()) return nullptr;
  }
  for (int32_t tag : candidates) {
    VirtualVertex* vertex = m_tagManager->FindVirtualVertexFromTag(tag);
    if (position == nullptr) return vertex;
    if (vertex != nullptr && vertex->GetVirtualPointPosition() == *position) return vertex;
  }
  return nullptr;
}

int Interaction::FindPatternsByFace(int32_t face, std::vector<Pattern*>& patterns) {
  patterns.clear();
  if (m_referenceMap.empty()) return 0;
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(this, face, references, false);
  for (Reference* reference : references)
    if (reference != nullptr && reference->GetInstance() == nullptr)
      reference->GetFilteredFacePatterns(patterns);
  return static_cast<int>(patterns.size());
}

void Interaction::GetRectangularPatternMissingOccurrenceFaces(
    std::vector<Reference*>& faces) const {
  faces.clear();
  for (Pattern* pattern : m_patterns)
    if (pattern != nullptr && pattern->GetObjectType() == RectangularPattern::kObjectType)
      AppendFilteredFacesOfUnusedOccurrences(pattern, faces);
}

void Interaction::GetRectangularPatternExcludedOccurrenceReferences(
    std::vector<Reference*>& out) const {
  for (Pattern* pattern : m_patterns)
    if (pattern != nullptr && pattern->GetObjectType() == RectangularPattern::kObjectType)
      AppendFilteredFacesOfUnusedOccurrences(pattern, out);
}

int Interaction::SplitVirtualGeometryReferences(std::vector<Reference*>& global,
                                                std::vector<Reference*>& local) {
  std::set<Reference*, TaggedEntityPtrLessThan> references;
  GetAllReferences(references);
  int count = 0;
  for (Reference* reference : references) {
    if (reference == nullptr) continue;
    const int32_t entity = reference->GetEntityTag();
    if (!m_lxUtils.EntityIsSimpleGeom(entity, true)) continue;
    const bool isLocal = m_lxUtils.EntityIs(entity) && reference->GetInstance() == nullptr &&
                         EntityGetParentBody(entity).GetTag() == 0;
    (isLocal ? local : global).push_back(reference);
    ++count;
  }
  return count;
}

int Interaction::GetVirtualGeometryReferencesOfBody(const ZEMBody& body,
                                                    std::vector<Reference*>& out) {
  const size_t before = out.size();
  if (body.IsValid()) {
    std::vector<int32_t> geometries;
    body.GetGeoms(m_version, geometries);
    for (int32_t geometry : geometries) {
      std::vector<Reference*> references;
      Reference::FindInteractionReferences(this, geometry, references, false);
      out.insert(out.end(), references.begin(), references.end());
    }
  } else {
    std::set<Reference*, TaggedEntityPtrLessThan> references;
    GetAllReferences(references);
    for (Reference* reference : references) {
      if (reference == nullptr) continue;
      const int32_t entity = reference->GetEntityTag();
      if (m_lxUtils.EntityIsSimpleGeom(entity, true) && !EntityGetParentBody(entity).IsValid())
        out.push_back(reference);
    }
  }
  return static_cast<int>(out.size() - before);
}

void Interaction::GetRigidObjectGroups(Object* object,
                                       std::vector<std::vector<Object*>>& groups) const {
  groups.clear();
  // Without stored groups no structure can have any.
  if (object == nullptr || m_rigidObjectGroups.empty()) return;
  const StructureAnalyser analyser(object);
  GetRigidObjectGroups(analyser.GetTopLevelParentOfStructureWithLowestID(), groups);
}

ZEM::ResultType Interaction::FindGeometricRelations(RelationFinderInputData& environment,
                                                    RelationFinderInputData& vary) {
  // The find resets and clears the update manager, which would wipe a set operation's state.
  if (IsOperationSet()) return ZEM::ResultTypeOperationSet;
  if (m_updateManager == nullptr) CreateUpdateManager();
  const ZEM::ResultType result = m_relationFinder.FindGeometricRelations(vary, environment);
  if (m_updateManager != nullptr) m_updateManager->Clear();
  return result;
}

}  // namespace ZEMUNIT015
