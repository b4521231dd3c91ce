// Small steps the configure stages take at fixed points: keeping the finder's visited pairs to
// those the run configured, moving pivots onto the axes of blends and slots, and two predicates
// on joints and relation directions.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/PivotVertexData.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

void ConfigureManager2::RetainConfiguredVisitedRDPs() {
  Interaction* session = GetInteraction();
  if (session == nullptr) return;
  // The faces of connections that depend on a configured pair, seen through its instance.
  RefDefPairSet dependent;
  for (const RefDefPair& pair : m_configuredRdps) {
    std::vector<int> faces;
    m_purityManager.GetDependentConnectionFaces(pair.first, faces);
    for (int face : faces) dependent.emplace(face, pair.second);
  }
  session->GetRelationshipFinder().RemoveVisitedRefDefPairs(m_configuredRdps, dependent);
}

bool ConfigureManager2::MovePivotPointsOntoBlendAxes(const std::vector<PivotVertexData>& pivots,
                                                     const Dir& direction,
                                                     std::vector<PivotVertexData>& out) {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  for (const PivotVertexData& pivot : pivots) {
    if (!pivot.IsNewPointNeeded() || pivot.GetLookedThroughFaces().empty()) return false;
    bool copied = false;
    for (int32_t face : pivot.GetLookedThroughFaces()) {
      std::vector<int32_t> slotdogFaces;
      const bool slotdog = session->IsSlotdogFace(face, nullptr, &slotdogFaces);
      if (!slotdog && !IsReblend(face, nullptr, nullptr)) continue;
      if (!m_purityManager.EntityHasImpureConnections(face)) continue;
      Vec axisPoint;
      Dir axis;
      if (lx.GetAnalyticData(face, nullptr, nullptr, &axisPoint, &axis, nullptr, nullptr, nullptr,
                             nullptr, nullptr) != LX_CLASS_cyl ||
          !Dir::IsParallel(axis, direction))
        continue;
      PivotVertexData moved = pivot;
      Vec onAxis;
      ProjectPointOntoLine(onAxis, pivot.GetPosition(), axisPoint, axis);
      moved.SetPosition(onAxis);
      if (slotdog) moved.GetFurtherEntities() = slotdogFaces;
      out.push_back(std::move(moved));
      copied = true;
    }
    if (!copied) return false;
  }
  // A pivot that gained two copies leaves the counts apart.
  return out.size() == pivots.size();
}

bool ConfigureManager2::JointMatchesFaceRadius(Interaction* session, int joint, int face) {
  return session != nullptr && CylindricalJointFace(session->GetVersion(), joint, face);
}

bool ConfigureManager2::AreDirectionsValidForRelation(const Dir& first, Object* object,
                                                      const Dir& second) {
  const Relation* relation = ObjectAs<Relation>(object);
  if (relation == nullptr) return false;
  switch (relation->GetType()) {
    case ZEM::RelationTypeDirectedDistance:
    case ZEM::RelationTypeSymmetric:
      return Dir::IsPerpendicular(first, second);
    case ZEM::RelationTypePlanarAngle:
      return Dir::IsParallel(first, second);
    default:
      return false;
  }
}

}  // namespace ZEMUNIT015
