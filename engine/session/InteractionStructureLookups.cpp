// Lookups over the session's constructions, coordinate systems, patterns and the rigid object
// groups of structures, and the copy of the find levels to the front's record.
#include "finders/relationships/GeometricFindOptions.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/StructureObject.h"
#include "model/objects/UserDefinedPattern.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"

namespace ZEMUNIT015 {

namespace {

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

}  // namespace ZEMUNIT015
