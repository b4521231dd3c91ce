// A profile circle of constrained radius, or a b-curve a scale-value drag supports, holds its
// height relative to its two defining ends: a keep-curve-height rule or a height-locked b-curve.
#include <map>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/TippingCondition.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// The edge is recorded before any work, so a repeated or nested call for it returns at once. An
// edge that fits neither branch is recorded as well. The radius test comes first, so an edge
// passing both tests gets the rule and not the b-curve construction.
void ConfigureManager2::AddProfileEdgeHeightConstruction(int edge) {
  if (!m_profileEdgeHeightEntities.insert(edge).second) return;
  if (IsRadiusConstrained(edge))
    AddKeepCurveHeightRule(edge);
  else if (IsSupportedScaledBcurve(edge))
    AddHeightLockedBcurve(edge);
}

void ConfigureManager2::AddKeepCurveHeightRule(int edge) {
  if (!Assertions::Check(GetInteraction()->GetLXUtils().EntityIsEdge(edge),
                         "ConfigureManager2::AddKeepCurveHeightRule", "not an edge"))
    return;
  std::vector<int> ends;
  // A false return leaves the edge without a rule. Beyond this point ends[0] and ends[1] are read
  // directly, so a true return has to come with two ends.
  if (!FindDefiningEndsForProfileEdge(edge, ends)) return;
  ProcessProfileEdgeDefiningEnds(edge, ends);
  ConfigureRule rule = ConfigureRule::CreateKeepCurveHeightRule(RefDefPair(edge, nullptr),
                                                                ends[0], ends[1]);
  AddRule(rule);
}

bool ConfigureManager2::AddHeightLockedBcurve(int edge) {
  LXUtils& lx = GetInteraction()->GetLXUtils();
  if (!lx.EntityIsEdge(edge)) return true;
  std::vector<int> list{edge};
  std::vector<int> ends;
  FindDefiningEndsForProfileEdge(edge, ends);
  // Arcs and virtual points among the ends are left out of the list. With one open-end vertex and
  // one arc as ends, it holds just the edge and that vertex.
  for (int end : ends) {
    if (!lx.EntityIsVertex(end)) continue;
    if (lx.VertexIsOpenEnd(end, nullptr) || m_purityManager.EntityHasImpureConnections(end))
      list.push_back(end);
  }
  GetBehaviourGraph()->AddTopological(edge, list);
  AddFoundDataAndToSolver(
      ConfigureFoundData(ConfigureFoundDataTypeHeightLockedBcurve, list, false, 0));
  ProcessProfileEdgeDefiningEnds(edge, ends);
  std::vector<int> related;
  std::map<int, std::vector<int>> vertexMap;
  ProfileEntityGetGeometricallyRelatedEntities(edge, false, related, &vertexMap);
  // Tipping conditions need both ends, and a tangent partner touching the edge at one of them or
  // more.
  bool endRelated = false;
  for (int end : ends) endRelated = endRelated || vertexMap.count(end) != 0;
  if (endRelated && ends.size() == 2) {
    const RefDefPair pair(edge, nullptr);
    TippingCondition first(pair, ends[0]);
    TippingCondition second(pair, ends[1]);
    ProcessProfileEdgeTippingConditions(pair, first, second);
  }
  return true;
}

}  // namespace ZEMUNIT015
