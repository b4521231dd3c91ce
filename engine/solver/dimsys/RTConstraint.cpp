#include "solver/dimsys/RTConstraint.h"

#include <new>

#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/RTNode.h"

namespace ZEMUNIT015 {

RTConstraint* RTConstraint::Create(DimSys* dimSys, RTNode* transform,
                                   std::vector<GeometryBase*>& geoms, bool flag) {
  if (geoms.size() != 2) return nullptr;
  return new (std::nothrow) RTConstraint(dimSys, transform, geoms, flag);
}

bool RTConstraint::AddToQSM() {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist()) {
    GeometryBase* first = GetGeom(0);
    GeometryBase* second = GetGeom(1);
    if (first != nullptr) first->AddToQSM();
    if (second != nullptr) second->AddToQSM();
    SetQSMNode(GetDimSys()->AddDNode(Owner(), first, second, m_transform));
  }
  return DoesQSMNodeExist();
}

}  // namespace ZEMUNIT015
