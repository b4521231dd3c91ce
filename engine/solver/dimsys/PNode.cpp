/*
 * Ties the parameter of one curved geometry within a bond to a solver node, and reads or changes
 * whether it is fixed. Create admits only suitable geometry of the bond, AddToQSM makes the solver
 * node, and the status methods and Fix then work through the dimension system. Until that node
 * exists the status is unknown and Fix does nothing, so callers add first and fix second.
 */
#include "solver/dimsys/PNode.h"

#include <algorithm>
#include <new>
#include <vector>

#include "foundation/Assertions.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

PNode* PNode::Create(DimSys* dimSys, GeometryBase* geometry, Bond* bond) {
  if (geometry == nullptr || bond == nullptr) return nullptr;
  DimSysGType type = DimSysGTypePoint;
  // A geometry that cannot tell its type counts as a point, which the switch turns away.
  if (!geometry->GetGType(type)) type = DimSysGTypePoint;
  switch (type) {
    case DimSysGTypeSweepSurface:
    case DimSysGTypeParametricSurface:
    case DimSysGTypeParametricCurve:
    case DimSysGTypeSplineCurve:
    case DimSysGTypeEllipse:
    case DimSysGTypeSplineSurface:
      break;
    default:
      return nullptr;
  }
  std::vector<GeometryBase*> geoms;
  bond->GetGeoms(&geoms);
  if (std::find(geoms.begin(), geoms.end(), geometry) == geoms.end()) return nullptr;
  return new (std::nothrow) PNode(dimSys, geometry, bond);
}

bool PNode::AddToQSM() {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist()) {
    m_bond->AddToQSM();
    SetQSMNode(GetDimSys()->AddPNode(Owner(), m_geometry, m_bond));
  }
  return DoesQSMNodeExist();
}

bool PNode::GetGStatus(DimSysGNodeStatus& status) {
  status = DimSysGNodeStatusUnknown;
  if (!DoesQSMNodeExist()) return false;
  status = GetDimSys()->GetStatus(this);
  return true;
}

void PNode::Fix(bool fix) {
  DimSysGNodeStatus status = DimSysGNodeStatusUnknown;
  if (!GetGStatus(status)) return;
  const bool fixed = status == DimSysGNodeStatusFixed;
  // Fix(true) on a node already fixed makes no call, since a second toggle would free it.
  if (fix != fixed) GetDimSys()->Fix(this);
}

bool PNode::IsFixed() {
  DimSysGNodeStatus status = DimSysGNodeStatusUnknown;
  return GetGStatus(status) && status == DimSysGNodeStatusFixed;
}

std::string PNode::GetAbbreviatedStatusString() {
  DimSysGNodeStatus status = DimSysGNodeStatusUnknown;
  // The result can be ignored: on failure the status has already been set to unknown.
  GetGStatus(status);
  switch (static_cast<int>(status)) {
    case 0:
      return "UNK  ";
    case 1:
      return "FIXED";
    case 2:
      return "OVER ";
    case 3:
    case 4:
    case 5:
    case 6:
      return "N_CON";
    case 7:
      return "N_CHA";
    case 8:
      return "WELL ";
    case 9:
      return "UNDER";
    case 10:
      return "W_B  ";
    default:
      Assertions::Check(false, "a parameter node status outside the table");
      return "UNK  ";
  }
}

}  // namespace ZEMUNIT015
