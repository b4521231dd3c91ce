/*
 * Turns one or more rule types, with their geometry nodes and directions, into a single solver
 * rule and reads back what the solver made of it. AddToQSM fills one record per type through
 * GetDimSysRuleData, which also adds the geometry nodes, then registers a simple or a composite
 * rule. The three arrays run in parallel, so an index means the same rule in each. Status queries
 * answer unknown until the solver node exists.
 */
#include "solver/dimsys/RuleNode.h"

#include <new>
#include <utility>

#include "foundation/Assertions.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/DimSysUtils.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

RuleNode::RuleNode(DimSys* dimSys, const std::vector<std::vector<GNode*>>& gnodeArrays,
                   std::vector<DimSysRuleType> types, std::vector<Vec> dirs, double order)
    : Node(dimSys),
      m_gnodeArrays(gnodeArrays),
      m_types(std::move(types)),
      m_dirs(std::move(dirs)),
      m_order(order) {}

RuleNode* RuleNode::Create(DimSys* dimSys, const std::vector<std::vector<GNode*>>& gnodeArrays,
                           std::vector<DimSysRuleType> types, std::vector<Vec> dirs, double order) {
  return new (std::nothrow) RuleNode(dimSys, gnodeArrays, std::move(types), std::move(dirs), order);
}

std::string RuleNode::ToString() const {
  if (m_types.empty()) return "?";
  return DimSysUtils::DimSysTypeToString(m_types.front(), false);
}

void RuleNode::AddBond(TypedBond* bond) {
  // With several types there would be no telling which of them a hard bond stands for, so
  // composite rules are turned away before the bond is touched.
  if (!Assertions::Check(!IsCompositeRuleNode(), "a hard bond for a composite rule")) return;
  if (bond == nullptr) return;
  m_bonds.push_back(bond);
  // The link goes both ways: the bond also learns its rule, which TypedBond::ToString shows as a
  // "(Rule)" mark.
  bond->SetOwningRuleNode(this);
}

void RuleNode::SetOrder(double order) {
  // A rule already in the solver has its order changed there at once. Otherwise the stored order
  // is what AddToQSM hands over later.
  if (DoesQSMNodeExist()) GetDimSys()->UpdateRuleOrder(this, order);
  m_order = order;
}

DimSysRuleStatus RuleNode::GetImposedStatus() {
  if (!DoesQSMNodeExist()) return DimSysRuleStatusUnknown;
  return GetDimSys()->GetRuleStatus(this);
}

DimSysDNodeStatus RuleNode::GetQSMStatus() {
  if (!DoesQSMNodeExist()) return DimSysDNodeStatusUnknown;
  return GetDimSys()->GetRuleQSMStatus(this);
}

std::string RuleNode::GetAbbreviatedStatusString() {
  switch (static_cast<int>(GetImposedStatus())) {
    case 0:
      return "UNK  ";
    case 1:
      return "IMP ";
    case 2:
      return "NI_OV";
    case 3:
      return "NI_RD";
    default:
      Assertions::Check(false, "a rule status outside the table");
      return "ERROR";
  }
}

void RuleNode::GetDimSysRuleData(std::vector<GNode*>& gnodes, DimSysRuleType type, Vec& dir,
                                 DimSysRuleData& out) {
  // The nodes must be in the solver before the rule record that refers to them is handed over.
  for (GNode* g : gnodes)
    if (g != nullptr) g->AddToQSM();
  Assertions::Check(!gnodes.empty(), "a rule entry without geometry");
  out.type = type;
  // The record has three places: nodes {a, b} become {a, b, null}, and nodes past the third are
  // not passed on.
  for (size_t i = 0; i < 3; ++i) out.gnodes[i] = i < gnodes.size() ? gnodes[i] : nullptr;
  // The node's first rule type decides, also for the other entries of a composite rule.
  const DimSysRuleType decides = m_types.empty() ? type : m_types.front();
  out.axis = decides == DimSysRuleTypeRelativeAngle ? dir : Vec();
  out.translationDirection = decides == DimSysRuleTypeTranslate ? dir : Vec();
}

bool RuleNode::AddToQSM() {
  if (!CheckAndSetAddToQSMFlag() || DoesQSMNodeExist()) return DoesQSMNodeExist();
  const size_t count = m_types.size();
  // The loops below index all three arrays by rule number, so each needs at least one entry per
  // type. Surplus geometry arrays or directions are not read.
  if (!Assertions::Check(count > 0 && m_gnodeArrays.size() >= count && m_dirs.size() >= count,
                         "a rule without one geometry array and direction per type"))
    return false;
  if (count == 1) {
    DimSysRuleData data;
    GetDimSysRuleData(m_gnodeArrays[0], m_types[0], m_dirs[0], data);
    SetQSMNode(GetDimSys()->AddRule(Owner(), data, m_order));
  } else {
    std::vector<DimSysRuleData> records(count);
    for (size_t i = 0; i < count; ++i)
      GetDimSysRuleData(m_gnodeArrays[i], m_types[i], m_dirs[i], records[i]);
    SetQSMNode(GetDimSys()->AddCompositeRule(Owner(), &records, m_order));
  }
  return DoesQSMNodeExist();
}

bool RuleNode::IsConfigured() {
  for (const std::vector<GNode*>& nodes : m_gnodeArrays) {
    // Starts true and is cleared by the first null or unconfigured node, which is why an empty
    // array counts as configured.
    bool all = true;
    for (GNode* g : nodes)
      if (g == nullptr || !g->IsConfigured()) {
        all = false;
        break;
      }
    if (all) return true;
  }
  return false;
}

bool RuleNode::AnyGNodeArrayExcited() {
  for (const std::vector<GNode*>& nodes : m_gnodeArrays) {
    bool all = true;
    // Same scheme as IsConfigured: every node of one array must pass, but one such array is
    // enough.
    for (GNode* g : nodes)
      if (g == nullptr || g->GetExcitationStatus() == 0) {
        all = false;
        break;
      }
    if (all) return true;
  }
  return false;
}

bool RuleNode::UpdateInputStatus(ZEM::SolveStatus& status) {
  const int solved = GetQSMStatus();
  if (solved == 0) {
    status = ZEM::SolveStatusChanged;
    return false;
  }
  // A solved status of 10 leaves the caller's status as it was, yet still returns true.
  if (solved != 10) DimSysUtils::FoldSolvedStatus(solved, status);
  return true;
}

}  // namespace ZEMUNIT015
