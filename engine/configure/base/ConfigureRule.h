// A rule as configure holds it: the rule's identifying data plus what configure knows of it
// (found level, explicit priority, user-defined, found and visibility flags). A plain value,
// held by value in vectors, maps and clusters.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <string>
#include <vector>

#include "configure/base/RuleData.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class Solver;

class ConfigureRule : public RuleData {
 public:
  // The status the solver keeps for a rule it holds; 0: it holds none.
  using RuleSolverStatus = int32_t;

  ConfigureRule(std::vector<RefDefPair>& refDefs, ZEM::RuleType type, const Vec& dirOrAxis,
                int foundLevel, CSysRuleType csys);
  ConfigureRule(RefDefPair refDef, ZEM::RuleType type, const Vec& dirOrAxis, int foundLevel,
                CSysRuleType csys, PatternRuleType pattern);
  explicit ConfigureRule(const RuleData& data);
  ConfigureRule(const ConfigureRule& other) = default;
  ConfigureRule& operator=(const ConfigureRule& other) = default;

  const RuleData& GetRuleData() const { return *this; }
  using RuleData::GetRefDefPairs;
  // Clears out and appends every pair, without subtypes, in order.
  void GetRefDefPairs(std::vector<RefDefPair>& out) const;
  Instance* GetInstance() const { return GetRefDefPair().second; }

  double GetExplicitRulePriority() const { return m_explicitRulePriority; }
  void SetExplicitRulePriority(double priority) {
    m_explicitRulePriority = priority;
    m_hasExplicitRulePriority = true;
  }
  int GetFoundLevel() const { return m_foundLevel; }
  void SetFoundLevel(int level) { m_foundLevel = level; }
  bool IsUserDefined() const { return m_userDefined; }
  void SetUserDefined(bool userDefined) { m_userDefined = userDefined; }
  bool WasFound() const { return m_found; }
  void SetFound(bool found) { m_found = found; }
  bool IsExternallyVisible() const { return m_isExternallyVisible; }
  void SetIsExternallyVisible(bool visible) { m_isExternallyVisible = visible; }
  bool IsRelationshipFinderRule() const { return m_isRelationshipFinderRule; }
  void SetIsRelationshipFinderRule(bool flag) { m_isRelationshipFinderRule = flag; }
  // Set only on the rules between self-symmetry mirror partners.
  bool IsSelfSymmetryPairRule() const { return m_isSelfSymmetryPairRule; }
  void SetIsSelfSymmetryPairRule(bool flag) { m_isSelfSymmetryPairRule = flag; }

  // Each accepts a null solver.
  RuleSolverStatus GetConfigureRuleStatus(Solver* solver) const;
  void SetConfigureRuleStatus(Solver* solver, RuleSolverStatus status) const;
  DimSysRuleStatus GetRuleImposedStatus(Solver* solver) const;
  // Imposed, or left out as redundant: either way the solver dealt with it.
  bool WasSolved(Solver* solver) const;
  bool ShouldAddToSolver(Solver& solver) const;

  // The system's special rules, one factory for each shape, so that the same intent always
  // builds the same data and duplicates meet in the rule array. A tag stands for the pair
  // (tag, no instance). Only the vertex-tipping rule is reported to callers.
  static ConfigureRule CreateDNMAxisLockingCompositeRule(const std::vector<RefDefPair>& pairs);
  static ConfigureRule CreateDNMEntityForVertexTippingRule(int entity);
  static ConfigureRule CreateDNMRigidFeatureUnderRule(int a, int b);
  static ConfigureRule CreateDNRGeneralCornerRowConnectorPlane(std::pair<int, int> planes);
  static ConfigureRule CreateDoNotMoveConnectorRule(int connector);
  static ConfigureRule CreateDualConditionTippingCompositeRule(
      const std::vector<RefDefPair>& pairs, std::vector<int>& memberPositions);
  static ConfigureRule CreateKeepCurveHeightRule(const RefDefPair& curve, int end1, int end2);
  static ConfigureRule CreateKeepEllipseShapeRule(const RefDefPair& edge);
  static ConfigureRule CreateKeepProfileVertexRigidToEdgeRule(int a, int b);
  static ConfigureRule CreateKeepRigidFeatureUnderRule(int a, int b);
  static ConfigureRule CreateKeepThicknessFaceRigidToConnectorRule(
      const std::vector<RefDefPair>& pairs, int connector, int wrapCut);
  static ConfigureRule CreateKeepThicknessFaceRigidToPlateRule(const std::vector<RefDefPair>& pairs);
  static ConfigureRule CreateKeepWrapCutRigidToConnectorRule(int wrapCut, int connector);
  static ConfigureRule CreatePlateConstructionKeepDistanceRule(int a, int b);

  // One line for diagnostics and tests. A rule without references (other than a wrap-cut or
  // slot-dog rule) raises std::out_of_range.
  std::string GetRuleConfigureRuleString(ZEM::Version version) const;

  bool operator==(const ConfigureRule& other) const;
  bool operator!=(const ConfigureRule& other) const { return !(*this == other); }

 private:
  // A hidden rule of the given shape over pairs.
  static ConfigureRule Special(ZEM::RuleType type, InternalRuleType internal,
                               const std::vector<RefDefPair>& pairs);

  double m_explicitRulePriority = 0.0;
  bool m_hasExplicitRulePriority = false;
  bool m_userDefined = false;
  bool m_found = true;
  int32_t m_foundLevel = -1;
  bool m_isExternallyVisible = true;
  bool m_isRelationshipFinderRule = false;
  bool m_isSelfSymmetryPairRule = false;
};

// The order of every ordered set and map of configure rules.
struct ConfigureRuleLessThan {
  bool operator()(const ConfigureRule& a, const ConfigureRule& b) const { return a.LessThan(b); }
};

}  // namespace ZEMUNIT015
