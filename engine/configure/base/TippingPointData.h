// Where a face tips: the entity held fixed, its supporting face and neighbours, and what the
// solver made for the point while building it (neither owned).
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class Geometry;
class TypedBond;

class TippingPointData {
 public:
  TippingPointData() = default;
  TippingPointData(int fixedEntity, int supportingFace, const std::vector<int>& adjacent,
                   bool flag, bool useConstructionPoint, bool addSupportingConstraints);
  TippingPointData(int fixedEntity, int supportingFace, bool flag, bool useConstructionPoint,
                   bool addSupportingConstraints);

  int32_t GetFixedEntity() const { return m_fixedEntity; }
  int32_t GetSupportingFace() const { return m_supportingFace; }
  std::vector<int32_t>& GetAdjacentEntities() { return m_adjacentEntities; }
  const std::vector<int32_t>& GetAdjacentEntities() const { return m_adjacentEntities; }
  TypedBond* GetCreatedBond() const { return m_createdBond; }
  void SetCreatedBond(TypedBond* bond) { m_createdBond = bond; }
  Geometry* GetCreatedGeometry() const { return m_createdGeometry; }
  void SetCreatedGeometry(Geometry* geometry) { m_createdGeometry = geometry; }
  // Asks the solver to record what it makes for the point.
  bool GetConstructionFlag() const { return m_constructionFlag; }
  bool GetUseConstructionPoint() const { return m_useConstructionPoint; }
  bool GetAddSupportingConstraints() const { return m_addSupportingConstraints; }

 private:
  int32_t m_fixedEntity = 0;
  int32_t m_supportingFace = 0;
  std::vector<int32_t> m_adjacentEntities;
  bool m_constructionFlag = false;
  TypedBond* m_createdBond = nullptr;
  Geometry* m_createdGeometry = nullptr;
  bool m_useConstructionPoint = false;
  bool m_addSupportingConstraints = true;
};

}  // namespace ZEMUNIT015
