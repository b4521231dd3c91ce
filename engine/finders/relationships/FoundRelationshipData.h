// What a finder cache keeps per reference-definition pair: the entity's geometry, its
// relationships by kind, the kinds completed for it (per subtype for tori and circles), the
// coplaxis directions and symmetry planes processed, its offset group and symmetry chain, and
// the relationships rejected for it. The relationships, group and chain belong to the cache.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "finders/relationships/GeometryData.h"
#include "foundation/Dir.h"
#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class FoundRelationship;
class Interaction;
class OffsetEntityGroup;
class SymmetryChain;

class FoundRelationshipData {
 public:
  using FindRelationshipTypes = uint32_t;
  // A plane as its normal turned to the side of its point, and its distance from the origin.
  using PlaneRecord = AlignedDir;
  using CoplaxisEntry = std::pair<std::vector<PlaneRecord>, bool>;

  // The plane's normal turned to the side of its point, with its distance from the origin.
  static PlaneRecord PlaneRecordOf(const GeometryData& plane);

  // The session is not kept; the pair's entity gives the geometry.
  FoundRelationshipData(Interaction* session, const RefDefPair& pair);

  void AddFoundRelationship(FoundRelationship* relationship);
  // Every kind's list, kinds in increasing order.
  int GetFoundRelationships(std::vector<FoundRelationship*>& out) const;
  int GetFoundRelationships(int kind, std::vector<FoundRelationship*>& out) const;
  void AddRejectedRelationship(FoundRelationship* relationship) {
    m_rejectedRelationships.push_back(relationship);
  }
  int GetRejectedRelationships(std::vector<FoundRelationship*>& out) const;

  // Tori and circles complete lies on plane, lies on axis and same direction per subtype.
  void SetRelationshipTypeCompleted(int kind, const GeometrySubtype* subtype);
  void AddCompletedRelationshipTypes(FindRelationshipTypes types) { m_completedTypes |= types; }
  FindRelationshipTypes GetCompletedRelationshipTypes() const { return m_completedTypes; }
  FindRelationshipTypes& TestGetCompletedRelationshipTypes() { return m_completedTypes; }
  bool IsGeometrySubtypeCompletedForRelationshipType(int kind, GeometrySubtype subtype) const;

  void AddCoplaxisDirections(const GeometryData& plane, const std::vector<RefDefPair>& references);
  bool IsRefDefPairCompletedForCoplaxisDir(const RefDefPair& reference,
                                           const std::vector<PlaneRecord>** planes) const;
  void AddCompletedSymmetryPlane(const RefDefPair& plane) {
    m_completedSymmetryPlanes.insert(plane);
  }
  bool IsSymmetryPlaneCompleted(const RefDefPair& plane) const;

  void SetOffsetEntityGroup(OffsetEntityGroup* group) { m_offsetEntityGroup = group; }
  OffsetEntityGroup* TestGetOffsetEntityGroup() const { return m_offsetEntityGroup; }
  void SetSymmetryChain(SymmetryChain* chain) { m_symmetryChain = chain; }
  SymmetryChain* GetSymmetryChain() const { return m_symmetryChain; }
  const GeometryData& GetGeometry() const { return m_geometry; }

 private:
  bool HasType(int kind) const { return kind >= 0 && kind < 32 && (m_completedTypes >> kind) & 1u; }
  bool CompletesPerSubtype(int kind) const;
  const std::set<int>* SubtypeSet(int kind) const;
  std::set<int>* SubtypeSet(int kind);

  std::map<int, std::vector<FoundRelationship*>> m_relationshipsByType;
  FindRelationshipTypes m_completedTypes = 0;
  GeometryData m_geometry;
  std::set<int> m_sameDirectionSubtypes;
  std::set<int> m_liesOnPlaneSubtypes;
  std::set<int> m_liesOnAxisSubtypes;
  std::map<RefDefPair, CoplaxisEntry, RefDefPairLessThan> m_coplaxisDirections;
  std::set<RefDefPair, RefDefPairLessThan> m_completedSymmetryPlanes;
  OffsetEntityGroup* m_offsetEntityGroup = nullptr;
  std::vector<FoundRelationship*> m_rejectedRelationships;
  SymmetryChain* m_symmetryChain = nullptr;
};

}  // namespace ZEMUNIT015
