// The behaviour-graph object of a most-normal relation: a relation object of its own type.
#pragma once

#include "configure/behaviour/BehaviourGraphRelation.h"

namespace ZEMUNIT015 {

class BehaviourGraphRelationMostNormal : public BehaviourGraphRelation {
 public:
  BehaviourGraphRelationMostNormal(BehaviourGraph* graph, const std::vector<BehaviourNode*>& nodes,
                                   Relation* relation)
      : BehaviourGraphRelation(graph, nodes, relation) {}

  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeRelationMostNormal;
  }
  void DebugGetString(std::string& out) override;
  Relation* TestGetRelation() const { return GetRelation(); }
};

}  // namespace ZEMUNIT015
