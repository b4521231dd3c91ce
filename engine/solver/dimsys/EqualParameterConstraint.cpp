#include "solver/dimsys/EqualParameterConstraint.h"

#include <new>

#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/PNode.h"

namespace ZEMUNIT015 {

EqualParameterConstraint* EqualParameterConstraint::Create(DimSys* dimSys, GeometryBase* geometry,
                                                           Bond* first, Bond* second) {
  PNode* p1 = PNode::Create(dimSys, geometry, first);
  PNode* p2 = PNode::Create(dimSys, geometry, second);
  // A parameter node made alone stays where it is: the dimension system owns and deletes it.
  if (p1 == nullptr || p2 == nullptr) return nullptr;
  return new (std::nothrow) EqualParameterConstraint(dimSys, p1->GetPNodeGeom(), p1, p2);
}

bool EqualParameterConstraint::AddToQSM() {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist()) {
    m_first->AddToQSM();
    m_second->AddToQSM();
    SetQSMNode(GetDimSys()->AddDNode(Owner(), m_first, m_second));
  }
  return DoesQSMNodeExist();
}

}  // namespace ZEMUNIT015
