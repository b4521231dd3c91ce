// The positioner's lifetime and accessors.
#include "solver/constructions/ContourFlangeBendPositioner.h"

#include "kernel/LXUtils.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

ContourFlangeBendPositioner::~ContourFlangeBendPositioner() {
  Interaction* session = m_contourFlange != nullptr ? m_contourFlange->GetInteraction() : nullptr;
  if (session == nullptr) return;
  LXUtils& lx = session->GetLXUtils();
  for (int body : m_toolBodies) {
    if (!lx.EntityIs(body)) continue;
    ZEMBody tool(body);
    tool.Delete(session->GetVersion());
  }
}

int ContourFlangeBendPositioner::GetTargetBSurfEndCapIntersectionEdge(int index) const {
  return index == 0 || index == 1 ? m_targetEndCapIntersectionEdges[index] : 0;
}

void ContourFlangeBendPositioner::TestReverseBendPlaneDirection() {
  m_bendPlaneDirectionBefore = -m_bendPlaneDirectionBefore;
  m_bendPlaneDirectionAfter = -m_bendPlaneDirectionAfter;
}

}  // namespace ZEMUNIT015
