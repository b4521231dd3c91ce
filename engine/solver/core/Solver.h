// The constraint system of one configured edit, or of one private measurement when temporary:
// it maps model references onto one dimension system and owns what it builds for it. Built so
// far: construction and destruction of what the dimension system needs; the members the Add*
// steps fill come with them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "solver/constructions/HardOrthoLockingConstruction.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class Bond;
class ChamferDataUnit;
class ConfigureCallbackHandler;
class ConfigureRule;
class DimSys;
class EquivalenceClass;
class Geometry;
class Interaction;
class KSVEmulator;
class OffsetData;
class Relation;
class ReplacementLookup;
class SolverDimSysExtension;
class VirtualVertex;

class Solver {
 public:
  // The temporary flag only keeps a solver without a journal of its own from writing to the
  // process's solver journal.
  Solver(Interaction* interaction, FILE* journal, bool temporary, int behaviourVersion);
  // Not virtual: a temporary solver adds nothing to destroy.
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  virtual bool IsTemporarySolver() const { return false; }

  Interaction* GetInteraction() const { return m_interaction; }
  DimSys* GetDimSys() const { return m_dimSys; }
  int32_t GetSolvedStatus() const { return m_solvedStatus; }
  KSVEmulator* GetKSVEmulator() const { return m_ksvEmulator; }
  HardOrthoLockingConstruction& GetHardOrthoLockingConstruction() {
    return m_hardOrthoLockingConstruction;
  }
  void TestResetSolverResult() { m_solverResult = 0; }
  void TestSetKSVConfigureResult(DimSysConfigureResult result) { m_ksvConfigureResult = result; }
  void TestSetConfigureCallbackHandler(ConfigureCallbackHandler* handler) {
    m_configureCallbackHandler = handler;
  }
  DimSysConfigureResult TestGetKSVConfigureResult() const { return m_ksvConfigureResult; }

  // True when the solver holds the pair, directly or through what stands for it.
  bool IsEffectivelyInSolver(const RefDefPair& pair) const;
  // Sorts the solver's entities into those it moves and those it holds still.
  void GetActiveAndInactiveEntities(std::set<RefDefPair, RefDefPairLessThan>& active,
                                    std::set<RefDefPair, RefDefPairLessThan>& inactive) const;
  // Null when the edit replaces nothing.
  ReplacementLookup* GetReplacementLookup() const;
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

 private:
  Interaction* m_interaction = nullptr;
  bool m_tkTimerRunning = false;
  DimSys* m_dimSys = nullptr;
  SolverDimSysExtension* m_dimSysExtension = nullptr;
  int32_t m_solverResult = 0;
  int32_t m_solvedStatus = 0;
  KSVEmulator* m_ksvEmulator = nullptr;
  ReplacementLookup* m_replacementLookup = nullptr;
  bool m_journalLabelsWritten = false;
  bool m_ksvConfigureStatusIsAvailable = false;
  HardOrthoLockingConstruction m_hardOrthoLockingConstruction;
  ConfigureCallbackHandler* m_configureCallbackHandler = nullptr;
  DimSysConfigureResult m_ksvConfigureResult = DimSysConfigureResultAborted;
};

}  // namespace ZEMUNIT015
