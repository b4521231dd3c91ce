// Whether the radius of a cylindrical, toroidal or circular entity is held by something else in
// the edit. Entities that must keep one radius with each other (pattern copies, mirror partners,
// coincident and offset faces, class members, section circles) are settled as a group: one
// constrained member constrains all. Answers are kept for the manager's life.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class ConfigureManagerBase;

class EntitiesWithImpliedRadius {
 public:
  explicit EntitiesWithImpliedRadius(ConfigureManagerBase* manager) : m_manager(manager) {}

  // radiusFixed, when given, tells whether a rigid or fixed condition, or a radius relation the
  // edit does not drag, holds the radius.
  bool IsRadiusConstrained(const int& entity, bool* radiusFixed);
  // The entity first, then every entity found to share its radius, in order of discovery.
  void CollectRadiusGroup(int32_t entity, std::vector<int32_t>& group);
  // Appends the direct neighbours of every kind not yet expanded for the entity.
  int GetRadiusNeighbours(int32_t entity, std::vector<int32_t>& out);
  bool IsEntityRadiusConstrained(int32_t entity, bool& radiusFixed);
  bool HasRadiusRelation(int32_t entity, bool& radiusFixed);

  const std::map<int32_t, bool>& TestGetResults() const { return m_results; }

 private:
  enum Kind { kPattern, kStructurePartner, kRelatedMember, kCoincidentControl, kOffset,
              kShapeClass, kSectionCircle, kKindCount };

  void GetShapeClassPartners(int32_t entity, std::vector<int32_t>& out);
  void GetSectionCirclePartners(int32_t entity, std::vector<int32_t>& out);
  void FindNeighboursOfKind(Kind kind, int32_t entity, std::vector<int32_t>& out);

  ConfigureManagerBase* m_manager;
  std::map<int32_t, bool> m_results;
  std::map<int32_t, bool> m_fixedFlags;
  std::set<int32_t> m_visited[kKindCount];
};

}  // namespace ZEMUNIT015
