/*
 * Implements what bonds share: access to their geometries, insertion into the dimension system and
 * reading the solver's verdict back. The geometry list may hold null slots, so the methods that
 * follow its pointers test them first. Status queries need the solver node to exist, which for a
 * pair bond comes from AddPairOverNode.
 */
#include "solver/dimsys/Bond.h"

#include <algorithm>

#include "foundation/Assertions.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSysUtils.h"
#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

namespace {
// The solver's statuses of a bond between members of one set or between fixed geometry.
bool WithinSetOrFixed(int status) { return status == 7 || status == 8; }
}  // namespace

DimSysDNodeStatus Bond::GetQSMStatus() {
  if (!DoesQSMNodeExist()) return DimSysDNodeStatusUnknown;
  return GetDimSys()->GetStatus(this);
}

bool Bond::GetAsymmetricGeom(GeometryBase*& geometry) const {
  geometry = nullptr;
  return false;
}

std::string Bond::ToStringWithGeoms() const {
  std::string text = ToString() + " (between ";
  for (size_t i = 0; i < m_geometries.size(); ++i) {
    if (i != 0) text += " and ";
    text += m_geometries[i] != nullptr ? m_geometries[i]->ToString() : "null";
  }
  return text + ")";
}

// With two geometries, 0 and 1 are valid; -1 and 2 are reported and give null.
GeometryBase* Bond::GetGeom(int i) const {
  if (i < 0 || i >= GetNumGeoms()) {
    Assertions::Check(false, "a bond geometry out of range");
    return nullptr;
  }
  return m_geometries[static_cast<size_t>(i)];
}

int Bond::GetGeoms(std::vector<GeometryBase*>* out) const {
  if (out != nullptr) *out = m_geometries;
  return GetNumGeoms();
}

int Bond::IndexOf(const GeometryBase* geometry) const {
  auto found = std::find(m_geometries.begin(), m_geometries.end(), geometry);
  return found == m_geometries.end() ? -1 : static_cast<int>(found - m_geometries.begin());
}

// Both geometries go into the system before the bond node that refers to them. A repeated call
// builds nothing more and just answers whether the node exists.
bool Bond::AddPairOverNode(GNode* node) {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist()) {
    GeometryBase* first = GetGeom(0);
    GeometryBase* second = GetGeom(1);
    if (first != nullptr) first->AddToQSM();
    if (second != nullptr) second->AddToQSM();
    SetQSMNode(GetDimSys()->AddDNode(Owner(), first, second, node));
  }
  return DoesQSMNodeExist();
}

// Appends to out without clearing it; the answer tells only whether this call added something.
bool Bond::GeomsHaveBeenProcessedForAddSupports(std::vector<GeometryBase*>& out) const {
  bool any = false;
  for (GeometryBase* g : m_geometries)
    if (g != nullptr && g->GetSupportsAdded()) {
      out.push_back(g);
      any = true;
    }
  return any;
}

// Two conditions must hold: the nodes the bond acts on are configured, and the solver gives a
// status other than 0, 7 or 8. A d node needs all its owners configured, an r node its single one.
bool Bond::IsConfigured() {
  bool configured = true;
  switch (GetDimSysNodeType()) {
    case DimSysNodeTypeDNode: {
      std::vector<Node*> owners;
      GetDimSys()->GetGNodesOfDNode(this, &owners);
      for (Node* owner : owners)
        if (owner == nullptr || !owner->IsConfigured()) {
          configured = false;
          break;
        }
      break;
    }
    case DimSysNodeTypeRNode: {
      Node* owner = nullptr;
      GetDimSys()->GetGNodeOfRNode(this, &owner);
      configured = owner != nullptr && owner->IsConfigured();
      break;
    }
    default:
      Assertions::Check(false, "a bond neither d nor r node");
      return false;
  }
  if (!configured) return false;
  const int status = GetQSMStatus();
  return status != 0 && !WithinSetOrFixed(status);
}

bool Bond::UpdateInputStatus(ZEM::SolveStatus& status) {
  if (!DoesQSMNodeExist()) return false;
  const int bondStatus = GetQSMStatus();
  if (bondStatus == 0) return false;
  // Status 10 still answers true but leaves the caller's status as it was. Status 0 answers false,
  // and a status such as 7 is folded in.
  if (bondStatus != 10) DimSysUtils::FoldSolvedStatus(bondStatus, status);
  return true;
}

}  // namespace ZEMUNIT015
