/*
 * Enters the step of a pattern into the solver as an r node, adding the pattern node first because
 * AddRNode is given that node to act on.
 */
#include "solver/dimsys/PatternSpacing.h"

#include <new>

#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/PatternNode.h"

namespace ZEMUNIT015 {

PatternSpacing* PatternSpacing::Create(DimSys* dimSys, PatternNode* pattern, double value) {
  return new (std::nothrow) PatternSpacing(dimSys, pattern, value);
}

bool PatternSpacing::AddToQSM() {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist()) {
    if (m_pattern != nullptr) m_pattern->AddToQSM();
    SetQSMNode(GetDimSys()->AddRNode(Owner(), m_pattern));
  }
  return DoesQSMNodeExist();
}

}  // namespace ZEMUNIT015
