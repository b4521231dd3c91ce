/*
 * Presents an equal-distance node's distance as a bond with its own value and rigid flag. The
 * value starts as a copy of the node's stored one, and setting it later does not write back to the
 * node.
 */
#include "solver/dimsys/EqualDistanceValue.h"

#include <cstdio>
#include <new>

#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/EqualDistanceNode.h"
#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

EqualDistanceValue* EqualDistanceValue::Create(DimSys* dimSys, EqualDistanceNode* node) {
  if (node == nullptr) return nullptr;
  return new (std::nothrow) EqualDistanceValue(dimSys, node, node->GetStoredValue());
}

DimSysNodeType EqualDistanceValue::GetDimSysNodeType() const {
  // Asking for the type has a side effect: the node is added, because the answer depends on
  // whether the solver took it.
  m_node->AddToQSM();
  return m_node->DoesQSMNodeExist() ? DimSysNodeTypeRNode : DimSysNodeTypeDNode;
}

bool EqualDistanceValue::AddToQSM() {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist()) {
    m_node->AddToQSM();
    if (m_node->DoesQSMNodeExist()) {
      SetQSMNode(GetDimSys()->AddRNode(Owner(), m_node));
    } else {
      GeometryBase* first = nullptr;
      GeometryBase* second = nullptr;
      // Makes the lines and adds them to the solver before the d node refers to them.
      m_node->MakeConstructionGeometries(&first, &second);
      SetQSMNode(GetDimSys()->AddDNode(Owner(), first, second));
    }
  }
  return DoesQSMNodeExist();
}

bool EqualDistanceValue::IsConfigured() { return DoesQSMNodeExist() && m_node->IsConfigured(); }

std::string EqualDistanceValue::ToString() const {
  char text[64];
  std::snprintf(text, sizeof text, "EqualDistanceValue %g", m_value);
  return text;
}

}  // namespace ZEMUNIT015
