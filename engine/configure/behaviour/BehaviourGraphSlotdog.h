// The behaviour-graph object of a recognised slot or dog: its two axial ends and the plane
// connectors of its two sides.
#pragma once

#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class Slotdog;

class BehaviourGraphSlotdog : public BehaviourGraphObject {
 public:
  // Always built with the record's two axial ends.
  BehaviourGraphSlotdog(BehaviourGraph* graph, const std::vector<BehaviourNode*>& axialEnds,
                        const std::vector<BehaviourNode*>& firstSide,
                        const std::vector<BehaviourNode*>& secondSide, const Slotdog* slotdog);

  uint64_t CountAllConnectedNodes() const override;
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override { return BehaviourGraphObjectTypeSlotdog; }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  const std::vector<BehaviourNode*>& GetAxialEnds() const { return m_axialEnds; }
  const std::vector<BehaviourNode*>& GetFirstSide() const { return m_firstSide; }
  const std::vector<BehaviourNode*>& GetSecondSide() const { return m_secondSide; }
  int GetSlotdogId() const { return m_slotdogId; }

 private:
  std::vector<BehaviourNode*> m_axialEnds;
  std::vector<BehaviourNode*> m_firstSide;
  std::vector<BehaviourNode*> m_secondSide;
  int m_slotdogId = -1;
};

}  // namespace ZEMUNIT015
