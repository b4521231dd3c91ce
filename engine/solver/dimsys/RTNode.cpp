/*
 * Represents an unknown rigid transform in the solver and hands out the matrix it starts from.
 */
#include "solver/dimsys/RTNode.h"

#include <new>

#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSysUserExtension.h"

namespace ZEMUNIT015 {

RTNode* RTNode::Create(DimSys* dimSys, const Xform& initial) {
  return new (std::nothrow) RTNode(dimSys, initial);
}

bool RTNode::AddToQSM() {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist())
    SetQSMNode(GetDimSys()->AddRelativeTransform(Owner()));
  return DoesQSMNodeExist();
}

bool RTNode::AddSupports() {
  DimSysUserExtension* extension = GetDimSys()->GetUserExtension();
  // Without a user extension there is nothing to ask, and that counts as success.
  return extension == nullptr || extension->AddSupports(this);
}

void RTNode::GetInitialXform(double matrix[4][4]) const {
  double flat[16];
  Xform::ToMatrix4x4(m_initial, flat);
  // Splits the flat array into rows of four: flat[7] lands in matrix[1][3].
  for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = flat[i];
}

}  // namespace ZEMUNIT015
