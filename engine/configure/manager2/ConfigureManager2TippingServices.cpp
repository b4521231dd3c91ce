// The small questions the tipping-condition collection and the vertex tipping rule ask, and the
// hand-over of a profile edge's defining ends to the tipping steps.
#include <algorithm>

#include "configure/base/TippingCondition.h"
#include "configure/manager2/ConfigureManager2.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// Answers small queries about vertices, offset relations and supports, and routes profile edges to
// the tipping steps. Results travel through return values and output arguments. The related set is
// added to and not cleared, so one set can gather the entities of several vertices, while the
// returned bool speaks for the current vertex alone. The last two methods add no rules themselves
// but forward to the virtual-vertex and tipping-rule methods.
bool ConfigureManager2::IsProfileVertexGeometricallyRelated(int vertex, std::set<int>& related) {
  std::vector<int> entities;
  ProfileEntityGetGeometricallyRelatedEntities(vertex, false, entities, nullptr);
  related.insert(entities.begin(), entities.end());
  return !entities.empty();
}

std::vector<Relation*> ConfigureManager2::CollectOffsetRelationsForTipping(EquivalenceClass* ec,
                                                                           bool& flag) {
  std::vector<Relation*> out;
  // Cleared before the null test, so a missing class gives an empty list and a false flag.
  flag = false;
  if (ec == nullptr) return out;
  std::vector<Reference*> references;
  ec->GetAllReferenceObjects(references, true);
  for (Reference* reference : references) {
    if (reference == nullptr) continue;
    std::vector<Relation*> offsets;
    reference->GetRelationsOfType(ZEM::RelationTypeOffset, offsets);
    // An offset relation can be reached from both references it ties together, so it is listed
    // once, in the order first met.
    for (Relation* relation : offsets)
      if (relation != nullptr && std::find(out.begin(), out.end(), relation) == out.end())
        out.push_back(relation);
  }
  flag = !out.empty();
  return out;
}

bool ConfigureManager2::ShouldAddSupportingConstraintsAtVertex(const RefDefPair& support, int,
                                                               VirtualVertex*) {
  return !IsRadiusConstrained(support.first);
}

void ConfigureManager2::ProcessProfileEdgeDefiningEnds(int edge, const std::vector<int>& ends) {
  ProcessVirtualVerticesAtProfileEdgeEnds(edge, ends);
}

void ConfigureManager2::ProcessProfileEdgeTippingConditions(const RefDefPair& edge,
                                                            TippingCondition& first,
                                                            TippingCondition& second) {
  // Equal conditions would make a dual rule with the same condition on both sides, so they become
  // one single-condition rule.
  if (first == second) {
    ProcessSingleConditionTippingRule(edge, first);
    return;
  }
  ProcessDualConditionTippingRules(edge, first, second);
}

}  // namespace ZEMUNIT015
