// The record of what the last solution changed, per entity and per engine object, with the
// values before the first change so that the queries answer the new values. With accumulate
// set, the records of the steps of a stepped update add up.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "model/base/TaggedEntityPtrLessThan.h"
#include "solver/apply/EntityChangeData.h"

namespace ZEMUNIT015 {

class Object;

class SolutionChangeData {
 public:
  using ObjectChangeMap = std::map<Object*, EntityChangeData, TaggedEntityPtrLessThan>;

  void AddEntityChange(int32_t entity, const EntityChangeData& change);
  void AddTransformChange(int32_t entity, const double matrix[4][4]);
  void AddMajorRadiusChange(int32_t entity, double change);
  void AddMinorRadiusChange(int32_t entity, double change);
  void AddHalfAngleChange(int32_t entity, double change);
  void AddObjectTransformChange(Object* object, const double matrix[4][4]);
  void RemoveObjectChange(Object* object);
  // Moves the records of old tags to their new tags; a record already under a new tag stays.
  void RenumberEntities(const std::map<int32_t, int32_t>& renumbering);

  void GetChangedEntities(std::vector<int32_t>& entities) const;
  // In tag order.
  void GetChangedObjects(std::vector<Object*>& objects) const;
  bool IsEmpty() const { return entityChanges.empty() && objectChanges.empty(); }
  // Each copies its value out when the pointer is given; the radii and the half angle are
  // the new values.
  bool IsEntityTransformed(int32_t entity, double (*matrix)[4]) const;
  bool IsObjectTransformed(Object* object, double (*matrix)[4]) const;
  bool IsEntityMajorRadiusChanged(int32_t entity, double* value) const;
  bool IsEntityMinorRadiusChanged(int32_t entity, double* value) const;
  bool IsEntityHalfAngleChanged(int32_t entity, double* value) const;
  bool IsEntityReblended(int32_t entity, double* value) const;

  bool GetAccumulate() const { return accumulate; }
  void SetAccumulate(bool value) { accumulate = value; }

  const std::map<int32_t, EntityChangeData>& TestGetEntityChangeMap() const {
    return entityChanges;
  }
  const ObjectChangeMap& TestGetObjectChangeMap() const { return objectChanges; }

 private:
  // The record's value plus the initial value kept for the entity.
  static double NewValue(const std::map<int32_t, double>& initial, int32_t entity, double change);

  std::map<int32_t, EntityChangeData> entityChanges;
  // Keyed in tag order, so that every walk repeats from run to run.
  ObjectChangeMap objectChanges;
  std::map<int32_t, double> initialMajorRadius;
  std::map<int32_t, double> initialMinorRadius;
  std::map<int32_t, double> initialHalfAngle;
  std::map<int32_t, double> initialReblendRadius;
  bool accumulate = false;
};

}  // namespace ZEMUNIT015
