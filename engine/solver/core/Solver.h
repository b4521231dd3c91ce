// The constraint system of one configured edit. Declared ahead of its own subsystem: the entity
// lists the session's configured-entity report reads.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class Bond;
class ConfigureManagerBase;
class ChamferDataUnit;
class ConfigureRule;
class DimSys;
class EquivalenceClass;
class Geometry;
class OffsetData;
class Relation;
class ReplacementLookup;
class VirtualVertex;

class Solver {
 public:
  // True when the solver holds the pair, directly or through what stands for it.
  bool IsEffectivelyInSolver(const RefDefPair& pair) const;
  // Sorts the solver's entities into those it moves and those it holds still.
  void GetActiveAndInactiveEntities(std::set<RefDefPair, RefDefPairLessThan>& active,
                                    std::set<RefDefPair, RefDefPairLessThan>& inactive) const;
  // Null when the edit replaces nothing.
  ReplacementLookup* GetReplacementLookup() const;
  DimSys* GetDimSys() const;
  // The configure manager of the running configure; not owned.
  void SetConfigureManager(ConfigureManagerBase* manager);
  ConfigureManagerBase* GetConfigureManager() const;
  void ProcessListsForAddBonds();
  // 0 when the solver holds no status for the rule.
  int32_t GetConfigureRuleStatus(const ConfigureRule& rule) const;
  void SetConfigureRuleStatus(const ConfigureRule& rule, int32_t status);
  DimSysRuleStatus GetRuleImposedStatus(const ConfigureRule& rule) const;
  // The geometry node of the pair; a node kept for another entity counts only when accepted.
  Geometry* FindGeometry(const RefDefPair& pair, bool acceptOtherTag);
  // Membership of the solver's set of reference-definition pairs.
  bool HoldsRefDefPair(const RefDefPair& pair) const;
  // Null when the solver made no bonds for the relation.
  const std::vector<Bond*>* GetRelationBonds(Relation* relation);
  // Each writes whether the solver configured the object; false when it cannot tell.
  bool IsConfigured(int32_t feature, const std::set<RefDefPair, RefDefPairLessThan>& entities,
                    bool& configured);
  bool IsConfigured(Relation* relation, bool& configured);
  bool IsConfigured(VirtualVertex* vertex, bool& configured);
  bool IsConfigured(EquivalenceClass* equivalenceClass, bool& configured);
  bool IsConfigured(const std::vector<ChamferDataUnit>& chain, bool& configured);
  // Configured when a face of either side, without an instance, is.
  bool IsOffsetDataConfigured(const OffsetData& offset, bool& configured);
  // Both maps are emptied first.
  void DebugGenerateHeightLockedProfileEdges(std::map<int32_t, std::pair<int, int>>& edges,
                                             std::map<int32_t, double>& values);
};

}  // namespace ZEMUNIT015
