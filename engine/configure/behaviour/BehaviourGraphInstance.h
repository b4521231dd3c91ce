// The behaviour-graph object that ties an entity seen through an Instance to the entity itself.
#pragma once

#include "configure/behaviour/BehaviourGraphObject.h"
#include "model/base/ZEMPart.h"

namespace ZEMUNIT015 {

class BehaviourGraphInstance : public BehaviourGraphObject {
 public:
  // The transform counts as fixed unless the instanced entity's parent body belongs to a part
  // that is not being modelled.
  BehaviourGraphInstance(BehaviourGraph* graph, BehaviourNode* definition, BehaviourNode* instanced);

  uint64_t CountAllConnectedNodes() const override { return 2; }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeInstance;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  // True for a test instanced node, else whether the transform stays fixed.
  bool IsInstanceXFormFixed() const;
  BehaviourNode* GetDefinitionNode() const { return m_definition; }
  BehaviourNode* GetInstancedNode() const { return m_instanced; }
  const ZEMPart& GetPart() const { return m_part; }

 private:
  BehaviourNode* m_definition = nullptr;
  BehaviourNode* m_instanced = nullptr;
  bool m_transformFixed = true;
  ZEMPart m_part;
};

}  // namespace ZEMUNIT015
