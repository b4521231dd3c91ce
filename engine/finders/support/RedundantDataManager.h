// The redundant conditions and groups of one relationship finder, with per pair and kind the
// conditions that exist and whether the kind was examined, the two shared fixed-entity
// conditions, the builders' caches and the seeds the pre-filter handled. It owns every
// condition and group it lists until Clear.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "finders/support/RedundantCondition.h"
#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class CoordinateSystem;
class GeometricFinder;
class Interaction;
class Pattern;
class RedundantGroup;
class StructureObject;

class RedundantDataManager {
 public:
  using ConditionsByType = std::map<RedundantConditionType, std::vector<RedundantCondition*>>;

  RedundantDataManager() : RedundantDataManager(nullptr, nullptr) {}
  RedundantDataManager(Interaction* session, GeometricFinder* finder)
      : m_interaction(session), m_geometricFinder(finder) {}
  ~RedundantDataManager();
  RedundantDataManager(const RedundantDataManager&) = delete;
  RedundantDataManager& operator=(const RedundantDataManager&) = delete;

  void SetInteraction(Interaction* session) { m_interaction = session; }
  // Binds the finder; clears when asked to.
  void Initialise(GeometricFinder* finder, bool clear);
  // Deletes every condition and group and forgets all bookkeeping.
  void Clear();

  Interaction* GetInteraction() const { return m_interaction; }
  GeometricFinder* GetGeometricFinder() const { return m_geometricFinder; }
  void GetAllRedundantConditions(std::vector<RedundantCondition*>& out) const {
    out = m_conditions;
  }
  void GetAllRedundantGroups(std::vector<RedundantGroup*>& out) const { out = m_groups; }
  bool TestIsCleared() const;

  // The seed steps of a find.
  bool PreFilterSeed(const RefDefPair& seed);
  void UpdateRedundantData();

 private:
  Interaction* m_interaction;
  GeometricFinder* m_geometricFinder;
  std::vector<RedundantCondition*> m_conditions;
  std::map<RefDefPair, ConditionsByType, RefDefPairLessThan> m_conditionsByPair;
  RedundantCondition* m_fixedCondition = nullptr;
  RedundantCondition* m_fixedAxisCondition = nullptr;
  std::vector<RedundantGroup*> m_groups;
  std::map<ZEMBody, std::vector<Pattern*>> m_bodyPatterns;
  std::map<CoordinateSystem*, bool, TaggedEntityPtrLessThan> m_coordinateSystems;
  std::map<ZEMBody, std::vector<int32_t>> m_bodyProfileEdges;
  std::set<StructureObject*, TaggedEntityPtrLessThan> m_mirrorDataDelivered;
  bool m_offsetRelationsDone = false;
  std::set<RefDefPair, RefDefPairLessThan> m_preFilteredPairs;
};

}  // namespace ZEMUNIT015
