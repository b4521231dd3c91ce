/*
 * Puts a pattern into the solver as one node and reads its current step back from there.
 */
#include "solver/dimsys/PatternNode.h"

#include <new>

#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

PatternNode* PatternNode::Create(DimSys* dimSys, DimSysPatternType type, GeometryBase* base,
                                 double value) {
  return new (std::nothrow) PatternNode(dimSys, type, base, value);
}

bool PatternNode::AddToQSM() {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist()) {
    // The base goes in first because AddPattern refers to it; a pattern without a base passes null
    // on.
    if (m_base != nullptr) m_base->AddToQSM();
    SetQSMNode(GetDimSys()->AddPattern(Owner(), m_base, m_type));
  }
  return DoesQSMNodeExist();
}

double PatternNode::GetValue() {
  if (!DoesQSMNodeExist()) return 0.0;
  return GetDimSys()->GetPatternValue(this);
}

}  // namespace ZEMUNIT015
