/*
 * Makes value nodes, adds them to the solver and reads their values back, which works only while
 * the solver holds the node.
 */
#include "solver/dimsys/VNode.h"

#include <new>

#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"

namespace ZEMUNIT015 {

VNode* VNode::Create(DimSys* dimSys) { return new (std::nothrow) VNode(dimSys, nullptr); }

VNode* VNode::Create(DimSys* dimSys, Bond* bond) {
  if (bond == nullptr) return nullptr;
  return new (std::nothrow) VNode(dimSys, bond);
}

bool VNode::AddToQSM() {
  // Skips a node the solver already has; the result says whether it is there now.
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist())
    SetQSMNode(m_bond != nullptr ? GetDimSys()->AddVNode(Owner(), m_bond)
                                 : GetDimSys()->AddVNode(Owner()));
  return DoesQSMNodeExist();
}

bool VNode::GetValue(double& value) {
  if (!DoesQSMNodeExist()) return false;
  value = GetDimSys()->GetValue(this);
  return true;
}

}  // namespace ZEMUNIT015
