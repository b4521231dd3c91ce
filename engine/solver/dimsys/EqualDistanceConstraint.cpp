/*
 * Ties a pair of geometries to the distance held by an equal-distance node and keeps an optional
 * half space for each of them. Adding to the solver first adds the pair, then picks a form of d
 * node from the first geometry's type and from whether the node has construction lines. Those
 * lines also answer half-space queries, although they are not part of the pair.
 */
#include "solver/dimsys/EqualDistanceConstraint.h"

#include <new>

#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/EqualDistanceNode.h"
#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

EqualDistanceConstraint* EqualDistanceConstraint::Create(DimSys* dimSys, EqualDistanceNode* node,
                                                         std::vector<GeometryBase*>& pair,
                                                         GeometryBase* third) {
  // Only the count is checked here; null entries pass, and AddToQSM tests for them.
  if (pair.size() != 2) return nullptr;
  return new (std::nothrow) EqualDistanceConstraint(dimSys, node, pair, third);
}

EqualDistanceConstraint* EqualDistanceConstraint::Create(DimSys* dimSys, EqualDistanceNode* node,
                                                         GeometryBase* a, GeometryBase* b,
                                                         GeometryBase* third) {
  std::vector<GeometryBase*> pair{a, b};
  return Create(dimSys, node, pair, third);
}

// The pair goes in before the d node that refers to it. The equal-distance node is not added here,
// so the caller has to do that beforehand.
bool EqualDistanceConstraint::AddToQSM() {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist()) {
    GeometryBase* first = GetGeom(0);
    GeometryBase* second = GetGeom(1);
    if (first != nullptr) first->AddToQSM();
    if (second != nullptr) second->AddToQSM();
    DimSysGType type = DimSysGTypePoint;
    if (first == nullptr || !first->GetGType(type)) type = DimSysGTypePoint;
    DimSys* dimSys = GetDimSys();
    GeometryBase* lines[2] = {nullptr, nullptr};
    // The first geometry alone decides. A point, or a type that can't be told, needs only the
    // node. A line or circle takes both construction lines if the node has them, and otherwise the
    // third geometry with the node.
    if (type != DimSysGTypeLine && type != DimSysGTypeCircle)
      SetQSMNode(dimSys->AddDNode(Owner(), first, second, m_node));
    else if (m_node != nullptr && m_node->GetConstructionGeometries(&lines[0], &lines[1]))
      SetQSMNode(dimSys->AddDNode(Owner(), first, second, lines[0], lines[1]));
    else
      SetQSMNode(dimSys->AddDNode(Owner(), first, second, m_third, m_node));
  }
  return DoesQSMNodeExist();
}

bool EqualDistanceConstraint::SetHalfSpaceForGeom(int i, DimSysHalfSpace halfSpace) {
  if (i < 0 || i >= GetNumGeoms()) return false;
  // Allocated on the first set, with one entry per geometry, so a null pointer means that no half
  // space was ever given.
  if (!m_halfSpaces)
    m_halfSpaces = std::make_unique<std::vector<DimSysHalfSpace>>(
        static_cast<size_t>(GetNumGeoms()), DimSysHalfSpaceNone);
  (*m_halfSpaces)[static_cast<size_t>(i)] = halfSpace;
  return true;
}

bool EqualDistanceConstraint::GetHalfSpaceForGeom(GeometryBase* geometry,
                                                  DimSysHalfSpace& out) const {
  // Set before any test, so a caller sees none even when the result is false.
  out = DimSysHalfSpaceNone;
  const int i = IndexOf(geometry);
  // A member of the pair gives true even when no half spaces were set; the answer is then none.
  if (i >= 0) {
    if (m_halfSpaces) out = (*m_halfSpaces)[static_cast<size_t>(i)];
    return true;
  }
  GeometryBase* lines[2] = {nullptr, nullptr};
  if (geometry == nullptr || m_node == nullptr ||
      !m_node->GetConstructionGeometries(&lines[0], &lines[1]))
    return false;
  if (geometry == lines[0]) {
    out = static_cast<DimSysHalfSpace>(1);
    return true;
  }
  if (geometry == lines[1]) {
    out = static_cast<DimSysHalfSpace>(2);
    return true;
  }
  return false;
}

// Half spaces 1 and 2 give "EqualDistanceConstraint  HS: + -".
std::string EqualDistanceConstraint::ToString() const {
  std::string text = "EqualDistanceConstraint  HS:";
  if (!m_halfSpaces) return text + " NULL";
  for (DimSysHalfSpace h : *m_halfSpaces) {
    switch (static_cast<int>(h)) {
      case 0:
        text += " ?";
        break;
      case 1:
        text += " +";
        break;
      case 2:
        text += " -";
        break;
      default:
        text += " *";
        break;
    }
  }
  return text;
}

}  // namespace ZEMUNIT015
