// A configure rule as the solver holds it: a copy of its rule data, the rule node or hard-rule
// bond built for it, and the configure-rule status. The solver owns it; the dimension system
// owns the node and the bond, which stay registered there when the rule forgets them.
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "configure/base/RuleData.h"
#include "foundation/Vec.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class Bond;
class GNode;
class RuleNode;
class Solver;
class TippingPointData;

class SolverRule {
 public:
  // The three parallel vectors a rule node is made of: one entry per geometry group.
  struct Entries {
    std::vector<std::vector<GNode*>> geometries;
    std::vector<DimSysRuleType> types;
    std::vector<Vec> directions;
    void Add(const std::vector<GNode*>& nodes, DimSysRuleType type, const Vec& direction) {
      geometries.push_back(nodes);
      types.push_back(type);
      directions.push_back(direction);
    }
  };

  // Null when the build fails; a rule node made before the failure leaves the dimension system.
  static SolverRule* Create(Solver* solver, const RuleData& data, double order);

  SolverRule(Solver* solver, const RuleData& data) : m_solver(solver), m_ruleData(data) {}
  SolverRule(const SolverRule&) = delete;
  SolverRule& operator=(const SolverRule&) = delete;

  bool CreateRuleNode(double order);
  bool CreateHardRule();
  // Behaviour is the solver's RuleUpdateBehaviour; the hard-rule bond is never touched.
  void Update(int32_t behaviour, double order);
  bool ComputeSolveStatus(ZEM::SolveStatus& status) const;
  const RuleData& GetRuleData() const { return m_ruleData; }
  RuleNode* GetRuleNode() const { return m_ruleNode; }
  Bond* GetHardRuleBond() const { return m_hardRuleBond; }
  int32_t GetConfigureRuleStatus() const { return m_configureRuleStatus; }
  void SetConfigureRuleStatus(int32_t status) { m_configureRuleStatus = status; }
  // The node leaves the dimension system and is forgotten; nothing without one.
  void RemoveRuleNode();
  const std::vector<SolverRule*>& TestGetUsingCompositeRules() const {
    return m_usingCompositeRules;
  }
  void TestSetRuleNode(RuleNode* node) { m_ruleNode = node; }

  // Rule geometry. The direction is the caller's copy of the rule's; a feature's origin
  // overwrites it with the feature's Z axis.
  GNode* CreateGeometry(const RuleData& data, const RuleData::RefDefGeometryPair& reference,
                        Vec& direction);
  bool CreateGeometries(const RuleData& data, Vec& direction, std::vector<GNode*>& out);
  static bool ConvertRuleType(ZEM::RuleType type, DimSysRuleType& out);
  bool PrepareRuleGeometry(const RuleData& data, const DimSysRuleType& type,
                           std::vector<GNode*>& geometries);
  // May turn a standard keep-coincident or keep-rigid rule into a special geometry pair or a
  // plate-connector rule; false when the geometry of the references cannot be made.
  bool UpdateInternalRuleType(RuleData& data);
  // The mid-point and chord line of the arc edge (in this order) and the chord height.
  bool MakeHeightLockingConstruction(const RuleData& data, std::vector<GNode*>& geometries,
                                     double& height);

 private:
  // Builds the entries of the rule's internal type; each builder may append either way.
  bool BuildEntries(bool typeUpdated, Entries& entries);
  bool AddStandardRule(Entries& entries);
  bool AddKeepCoincidentLineOrAxisRule(Entries& entries);
  bool AddKeepCoincidentPlateConnectorRule(Entries& entries);
  bool MakeKeepRigidCopy(const RuleData& data, std::vector<GNode*>& geometries);
  bool MakeKeepPerpendicularConstruction(const RuleData& data, std::vector<GNode*>& geometries);
  bool MakeDoNotSlideConstruction(const RuleData& data, std::vector<GNode*>& geometries);
  // Convert, make the geometries and, for a keep-rigid rule, its copy.
  bool MakeSpecialPairGeometry(DimSysRuleType& type, std::vector<GNode*>& geometries);

  // Tipping rules.
  bool AddTippingPointRules(const std::vector<TippingPointData>& tippingPoints,
                            const Vec& direction, Entries& entries);
  bool AddVertexTippingRule(Entries& entries);
  bool AddDualConditionTippingCompositeRule(Entries& entries);
  // Feature, plate, wrap-cut and connector rules.
  bool AddKeepRigidFeatureUnderRules(Entries& entries);
  bool AddDoNotMoveRigidFeatureUnderRule(Entries& entries);
  bool AddAxisLockingCompositeRules(Entries& entries);
  bool AddKeepProfileVertexRigidToEdgeRule(Entries& entries);
  bool AddKeepThicknessFaceRigidToPlateRules(Entries& entries);
  bool AddGeneralCornerRowConnectorPlaneRule(Entries& entries);
  bool AddSlotdogParallelRule(Entries& entries);
  bool AddKeepThicknessFaceRigidToConnectorRule(Entries& entries);
  bool AddKeepWrapCutRigidToConnectorRule(Entries& entries);
  bool AddBendEndCapDistanceRule(Entries& entries);
  bool AddDoNotMoveConnectorRule(Entries& entries);
  // Ellipse-shape and planar-angle rules.
  bool MakeKeepEllipseShapeConstruction(const RuleData& data, std::vector<GNode*>& geometries);
  bool AddKeepEllipseShapeRule(Entries& entries);
  bool AddPlanarAngleRelationRule(Entries& entries);

  Solver* m_solver = nullptr;
  RuleData m_ruleData;
  RuleNode* m_ruleNode = nullptr;
  int32_t m_configureRuleStatus = 0;
  Bond* m_hardRuleBond = nullptr;
  std::vector<SolverRule*> m_usingCompositeRules;
};

// The order of the solver's rule map.
struct RuleDataLessThan {
  bool operator()(const RuleData& a, const RuleData& b) const { return a.LessThan(b); }
};

}  // namespace ZEMUNIT015
