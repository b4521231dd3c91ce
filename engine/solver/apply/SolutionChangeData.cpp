#include "solver/apply/SolutionChangeData.h"

#include <cstring>

#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Object.h"

namespace ZEMUNIT015 {

void SolutionChangeData::AddEntityChange(int32_t entity, const EntityChangeData& change) {
  if (!accumulate)
    entityChanges[entity] = change;
  else
    EntityChangeData::Accumulate(entityChanges[entity], change);

  // Changes are recorded before they are applied, so the kernel still holds the old values.
  const bool major = change.majorRadiusChanged && initialMajorRadius.count(entity) == 0;
  const bool minor = change.minorRadiusChanged && initialMinorRadius.count(entity) == 0;
  const bool half = change.halfAngleChanged && initialHalfAngle.count(entity) == 0;
  if (major || minor || half) {
    LXUtils lx;
    double radius = 0.0;
    double minorRadius = 0.0;
    double halfAngle = 0.0;
    lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr, major ? &radius : nullptr,
                       half ? &halfAngle : nullptr, minor ? &minorRadius : nullptr, nullptr,
                       nullptr);
    if (major) initialMajorRadius[entity] = radius;
    if (minor) initialMinorRadius[entity] = minorRadius;
    if (half) initialHalfAngle[entity] = halfAngle;
  }
  if (change.reblended && !DoubleIsZero(change.reblendRadiusChange) &&
      initialReblendRadius.count(entity) == 0)
    initialReblendRadius[entity] = change.reblendInitialRadius;
}

void SolutionChangeData::AddTransformChange(int32_t entity, const double matrix[4][4]) {
  EntityChangeData change;
  change.SetTransform(matrix);
  AddEntityChange(entity, change);
}

void SolutionChangeData::AddMajorRadiusChange(int32_t entity, double value) {
  EntityChangeData change;
  change.SetMajorRadiusChange(value);
  AddEntityChange(entity, change);
}

void SolutionChangeData::AddMinorRadiusChange(int32_t entity, double value) {
  EntityChangeData change;
  change.SetMinorRadiusChange(value);
  AddEntityChange(entity, change);
}

void SolutionChangeData::AddHalfAngleChange(int32_t entity, double value) {
  EntityChangeData change;
  change.SetHalfAngleChange(value);
  AddEntityChange(entity, change);
}

void SolutionChangeData::AddObjectTransformChange(Object* object, const double matrix[4][4]) {
  EntityChangeData& record = objectChanges[object];
  if (!accumulate) {
    record.SetTransform(matrix);
    return;
  }
  EntityChangeData change;
  change.SetTransform(matrix);
  EntityChangeData::Accumulate(record, change);
}

void SolutionChangeData::RemoveObjectChange(Object* object) { objectChanges.erase(object); }

void SolutionChangeData::RenumberEntities(const std::map<int32_t, int32_t>& renumbering) {
  std::map<int32_t, EntityChangeData> moved;
  for (const auto& [from, to] : renumbering) {
    const auto found = entityChanges.find(from);
    if (found == entityChanges.end()) continue;
    moved[to] = found->second;
    entityChanges.erase(found);
  }
  // insert keeps a record already under the tag.
  for (const auto& [tag, record] : moved) entityChanges.insert({tag, record});
}

void SolutionChangeData::GetChangedEntities(std::vector<int32_t>& entities) const {
  entities.clear();
  for (const auto& entry : entityChanges) entities.push_back(entry.first);
}

void SolutionChangeData::GetChangedObjects(std::vector<Object*>& objects) const {
  objects.clear();
  for (const auto& entry : objectChanges) objects.push_back(entry.first);
}

bool SolutionChangeData::IsEntityTransformed(int32_t entity, double (*matrix)[4]) const {
  const auto found = entityChanges.find(entity);
  if (found == entityChanges.end() || !found->second.transformed) return false;
  if (matrix != nullptr) found->second.GetTransform(matrix);
  return true;
}

bool SolutionChangeData::IsObjectTransformed(Object* object, double (*matrix)[4]) const {
  const auto found = objectChanges.find(object);
  if (found == objectChanges.end() || !found->second.transformed) return false;
  if (matrix != nullptr) found->second.GetTransform(matrix);
  return true;
}

double SolutionChangeData::NewValue(const std::map<int32_t, double>& initial, int32_t entity,
                                    double change) {
  const auto found = initial.find(entity);
  return (found != initial.end() ? found->second : 0.0) + change;
}

bool SolutionChangeData::IsEntityMajorRadiusChanged(int32_t entity, double* value) const {
  const auto found = entityChanges.find(entity);
  if (found == entityChanges.end() || !found->second.majorRadiusChanged) return false;
  if (value != nullptr)
    *value = NewValue(initialMajorRadius, entity, found->second.majorRadiusChange);
  return true;
}

bool SolutionChangeData::IsEntityMinorRadiusChanged(int32_t entity, double* value) const {
  const auto found = entityChanges.find(entity);
  if (found == entityChanges.end() || !found->second.minorRadiusChanged) return false;
  if (value != nullptr)
    *value = NewValue(initialMinorRadius, entity, found->second.minorRadiusChange);
  return true;
}

bool SolutionChangeData::IsEntityHalfAngleChanged(int32_t entity, double* value) const {
  const auto found = entityChanges.find(entity);
  if (found == entityChanges.end() || !found->second.halfAngleChanged) return false;
  if (value != nullptr) *value = NewValue(initialHalfAngle, entity, found->second.halfAngleChange);
  return true;
}

bool SolutionChangeData::IsEntityReblended(int32_t entity, double* value) const {
  const auto found = entityChanges.find(entity);
  if (found == entityChanges.end() || !found->second.reblended) return false;
  if (value != nullptr) {
    const double change = found->second.reblendRadiusChange;
    *value = DoubleIsZero(change) ? change : NewValue(initialReblendRadius, entity, change);
  }
  return true;
}

}  // namespace ZEMUNIT015
