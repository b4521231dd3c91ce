#include "solver/dimsys/GNode.h"

#include "solver/dimsys/DimSys.h"

namespace ZEMUNIT015 {

void GNode::Fix(bool fix) {
  if (!DoesQSMNodeExist()) return;
  const bool fixed = GetDimSys()->GetStatus(this) == DimSysGNodeStatusFixed;
  if (fix == fixed) return;
  // The one call toggles the solver's fixed state.
  GetDimSys()->Fix(this);
}

bool GNode::IsFixed() {
  return DoesQSMNodeExist() && GetDimSys()->GetStatus(this) == DimSysGNodeStatusFixed;
}

bool GNode::GetGStatus(DimSysGNodeStatus& status) {
  status = DimSysGNodeStatusUnknown;
  if (!DoesQSMNodeExist()) return false;
  status = GetDimSys()->GetStatus(this);
  return true;
}

DimSysFreedomExcitationStatus GNode::GetExcitationStatus() {
  if (!DoesQSMNodeExist()) return DimSysFreedomExcitationStatusNotReached;
  return GetDimSys()->GetFreedomExcitationStatus(this);
}

bool GNode::IsAbleToMove(bool& able, bool* configured) {
  able = true;
  if (!DoesQSMNodeExist()) {
    able = false;
  } else {
    const int excitation = GetDimSys()->GetFreedomExcitationStatus(this);
    if (excitation == 0 || excitation == 3) able = false;
  }
  if (configured != nullptr) *configured = IsConfigured();
  return true;
}

bool GNode::IsConfigured() {
  if (!DoesQSMNodeExist()) return false;
  if (GetDimSys()->GetFreedomExcitationStatus(this) != 0) return true;
  return GetDimSys()->GetStatus(this) != 0;
}

bool GNode::GetQSMChange(bool& changed, double (*transform)[4], double* value1, double* value2) {
  if (!DoesQSMNodeExist()) return false;
  double matrix[4][4] = {};
  double first = 0.0;
  double second = 0.0;
  changed = GetDimSys()->GetTransform(this, matrix, first, second) != 0;
  if (transform != nullptr)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) transform[i][j] = matrix[i][j];
  if (value1 != nullptr) *value1 = first;
  if (value2 != nullptr) *value2 = second;
  return true;
}

bool GNode::UpdateInputStatus(ZEM::SolveStatus& status) {
  if (!DoesQSMNodeExist()) return false;
  const int gStatus = GetDimSys()->GetStatus(this);
  if (gStatus == 0) return false;
  if (gStatus != 1 && gStatus != 8 && gStatus != 9) status = ZEM::SolveStatusChanged;
  return true;
}

}  // namespace ZEMUNIT015
