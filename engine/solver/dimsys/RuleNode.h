// A rule node: one soft behaviour of the solver core (do not move, keep a radius, translate
// along a direction...) that the solver imposes when it can and drops when it would
// over-define the model. Several rule types make a composite rule, imposed or dropped whole.
#pragma once

#include <zem/Enums.h>

#include <string>
#include <vector>

#include "foundation/Vec.h"
#include "solver/dimsys/Node.h"

namespace ZEMUNIT015 {

class GNode;
class TypedBond;
struct DimSysRuleData;

class RuleNode : public Node {
 public:
  // One geometry node array, rule type and direction per rule, in the same order.
  static RuleNode* Create(DimSys* dimSys, const std::vector<std::vector<GNode*>>& gnodeArrays,
                          std::vector<DimSysRuleType> types, std::vector<Vec> dirs, double order);
  ~RuleNode() override = default;

  DimSysNodeType GetDimSysNodeType() const override { return DimSysNodeTypeRuleNode; }
  // Adds its geometry nodes on the way; its bonds are the solver core's to add.
  bool AddToQSM() override;
  // One geometry node array whose nodes are all configured (an empty one counts).
  bool IsConfigured() override;
  std::string ToString() const override;

  // Only a simple rule takes hard bonds.
  void AddBond(TypedBond* bond);
  bool IsCompositeRuleNode() const { return m_types.size() > 1; }
  void SetOrder(double order);
  DimSysRuleStatus GetImposedStatus();
  DimSysDNodeStatus GetQSMStatus();
  std::string GetAbbreviatedStatusString();
  // Adds the geometry nodes and fills one solver rule record; gnodes must not be empty.
  void GetDimSysRuleData(std::vector<GNode*>& gnodes, DimSysRuleType type, Vec& dir,
                         DimSysRuleData& out);
  // Folds the rule into a solve status; false, with status 1, when it has no solved status.
  bool UpdateInputStatus(ZEM::SolveStatus& status);
  // One geometry node array whose nodes all have a freedom excitation (an empty one counts).
  bool AnyGNodeArrayExcited();

  const std::vector<std::vector<GNode*>>& GetGNodeArrays() const { return m_gnodeArrays; }
  const std::vector<DimSysRuleType>& GetTypeArray() const { return m_types; }
  const std::vector<Vec>& GetTranslateDirOrAxisArray() const { return m_dirs; }
  const std::vector<TypedBond*>& GetBondArray() const { return m_bonds; }
  double GetOrder() const { return m_order; }

 private:
  RuleNode(DimSys* dimSys, const std::vector<std::vector<GNode*>>& gnodeArrays,
           std::vector<DimSysRuleType> types, std::vector<Vec> dirs, double order);

  std::vector<std::vector<GNode*>> m_gnodeArrays;
  std::vector<DimSysRuleType> m_types;
  std::vector<Vec> m_dirs;
  std::vector<TypedBond*> m_bonds;
  double m_order;
};

}  // namespace ZEMUNIT015
