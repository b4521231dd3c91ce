/*
 * Holds one distance either as a solver node or as two construction lines. AddToQSM tries the
 * solver node; when that does not exist, a caller can ask for the lines, which are made from the
 * stored value. From then on, the configured state and the distance are read from whichever form
 * exists, with the solver node taking precedence.
 */
#include "solver/dimsys/EqualDistanceNode.h"

#include <new>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GLine.h"

namespace ZEMUNIT015 {

EqualDistanceNode* EqualDistanceNode::Create(DimSys* dimSys, double value) {
  return new (std::nothrow) EqualDistanceNode(dimSys, value);
}

bool EqualDistanceNode::AddToQSM() {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist())
    SetQSMNode(GetDimSys()->AddEqualDistanceNode(Owner()));
  return DoesQSMNodeExist();
}

bool EqualDistanceNode::IsConfigured() {
  if (DoesQSMNodeExist()) return GNode::IsConfigured();
  return m_firstLine != nullptr && m_secondLine != nullptr && m_firstLine->IsConfigured() &&
         m_secondLine->IsConfigured();
}

// The stored value is the answer only while a line is missing or can't give its position or
// direction.
double EqualDistanceNode::EnquireValueFromQSM() {
  if (DoesQSMNodeExist()) return GetDimSys()->GetEqualDistanceValue(this);
  if (m_firstLine == nullptr || m_secondLine == nullptr) return m_value;
  // Fallen back, the solver knows no such node: the distance is that of the two lines.
  Vec origin;
  Vec through;
  Dir direction;
  if (!m_firstLine->GetLocation(origin, true) || !m_firstLine->GetDirection(direction, true) ||
      !m_secondLine->GetLocation(through, true))
    return m_value;
  // The cross product with a unit direction has the length of the perpendicular distance. With the
  // first line through the origin along +y and the second through (5, 0, 0), it is (0, 0, 5), so
  // 5.
  return Vec::Length(Vec::Cross(through - origin, Vec(direction)));
}

bool EqualDistanceNode::GetConstructionGeometries(GeometryBase** first,
                                                  GeometryBase** second) const {
  if (m_firstLine == nullptr || m_secondLine == nullptr) return false;
  if (first != nullptr) *first = m_firstLine;
  if (second != nullptr) *second = m_secondLine;
  return true;
}

// Only a missing line is made, so a repeated call returns the same pair.
bool EqualDistanceNode::MakeConstructionGeometries(GeometryBase** first, GeometryBase** second) {
  if (m_firstLine == nullptr || m_secondLine == nullptr) {
    DimSys* dimSys = GetDimSys();
    if (m_firstLine == nullptr) {
      m_firstLine = GLine::Create(dimSys, Vec(0, 0, 0), Dir(0, 1, 0), nullptr, nullptr);
      if (m_firstLine != nullptr) {
        m_firstLine->AddToQSM();
        // Fixed so that a change of distance moves the second line, which is left free.
        m_firstLine->Fix(true);
      }
    }
    if (m_secondLine == nullptr) {
      m_secondLine = GLine::Create(dimSys, Vec(m_value, 0, 0), Dir(0, 1, 0), nullptr, nullptr);
      if (m_secondLine != nullptr) m_secondLine->AddToQSM();
    }
  }
  if (first != nullptr) *first = m_firstLine;
  if (second != nullptr) *second = m_secondLine;
  return m_firstLine != nullptr && m_secondLine != nullptr;
}

}  // namespace ZEMUNIT015
