#include "solver/constructions/Connector.h"

#include "foundation/NotBuilt.h"
#include "session/Interaction.h"
#include "solver/dimsys/Geometry.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

Connector* Connector::CreateConnector(int, Solver*, Interaction*, int, int) { ZEM_NOT_BUILT(); }

bool Connector::AddSupports(GNode*) { ZEM_NOT_BUILT(); }

bool Connector::GetSolvedBendRadius(Interaction* session, double& radius) {
  radius = 0.0;
  if (!m_updateAxisOffsetRequired) return false;
  GeometryBase* cylinder = m_innerCylinder != nullptr ? m_innerCylinder : m_outerCylinder;
  if (cylinder == nullptr || session == nullptr) return false;
  double r = 0.0;
  cylinder->GetRadius(r);
  bool answer = true;
  auto* geometry = dynamic_cast<Geometry*>(cylinder);
  if (geometry == nullptr || geometry->GetFrustumGeomTag() == 0) {
    // The node holds the radius of the start; the solver reports its change.
    bool changed = false;
    double transform[4][4] = {};
    double change = 0.0, minorChange = 0.0;
    if (cylinder->GetQSMChange(changed, transform, &change, &minorChange) && changed)
      r += change;
    else
      answer = false;
  }
  if (cylinder == m_outerCylinder && cylinder != m_innerCylinder) {
    int32_t plateA = 0, plateB = 0;
    KWMUtils::JointAskPlates(session->GetVersion(), m_connectorTag, plateA, &plateB, nullptr);
    const int32_t plate = plateA != 0 ? plateA : plateB;
    if (plate == 0) return false;
    radius = r - KWMUtils::PlateAskThickness(session->GetVersion(), plate, nullptr);
  } else {
    radius = r;
  }
  return answer;
}

}  // namespace ZEMUNIT015
