// The behaviour-graph object of a rigid procedural feature's coordinate system: its origin and
// axis nodes, held together only when the system is rigid to the feature.
#pragma once

#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class CoordinateSystem;

class BehaviourGraphRPFCsys : public BehaviourGraphObject {
 public:
  // Any axis may be null; the system may be null.
  BehaviourGraphRPFCsys(BehaviourGraph* graph, int feature, CoordinateSystem* system,
                        BehaviourNode* origin, BehaviourNode* xAxis, BehaviourNode* yAxis,
                        BehaviourNode* zAxis);

  uint64_t CountAllConnectedNodes() const override { return m_axes.size() + 1; }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeRPFCoordinateSystem;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  int GetFeatureTag() const { return m_feature; }
  CoordinateSystem* GetCoordinateSystem() const { return m_system; }
  BehaviourNode* GetOriginNode() const { return m_origin; }
  // Null when the system has no node for the axis.
  BehaviourNode* GetXAxisNode() const { return m_xAxis; }
  BehaviourNode* GetYAxisNode() const { return m_yAxis; }
  BehaviourNode* GetZAxisNode() const { return m_zAxis; }
  const BehaviourNodeSet& GetAxisNodes() const { return m_axes; }
  // The origin first, then the axes present.
  void GetMemberNodes(std::vector<BehaviourNode*>& out) const;

 private:
  int m_feature = 0;
  CoordinateSystem* m_system = nullptr;
  BehaviourNode* m_origin = nullptr;
  BehaviourNode* m_xAxis = nullptr;
  BehaviourNode* m_yAxis = nullptr;
  BehaviourNode* m_zAxis = nullptr;
  BehaviourNodeSet m_axes;
};

}  // namespace ZEMUNIT015
