// The behaviour-graph object of a contour flange: faces at (column, row) positions, linked by
// row, by column or all together according to the edit type.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class ContourFlange;

class BehaviourGraphContourFlange : public BehaviourGraphObject {
 public:
  // (column, row) of each face; a row of -1 is a column's base plate.
  using FacePositions = std::map<BehaviourNode*, std::pair<int, int>, BehaviourNodeIdLessThan>;

  BehaviourGraphContourFlange(BehaviourGraph* graph, ContourFlange* flange,
                              const FacePositions& positions, int editType);

  uint64_t CountAllConnectedNodes() const override { return m_faceNodes.size(); }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeContourFlange;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  // A face already placed keeps its old position.
  void AddContourFlangeFaceNodes(const FacePositions& positions);

  ContourFlange* GetContourFlange() const { return m_flange; }
  // 0 the object links one row, 1 one column, 2 the whole flange.
  int GetEditType() const { return m_editType; }
  const BehaviourNodeSet& GetFaceNodes() const { return m_faceNodes; }
  const FacePositions& GetPositions() const { return m_positions; }

 private:
  BehaviourNodeSet m_faceNodes;
  ContourFlange* m_flange = nullptr;
  FacePositions m_positions;
  int m_editType = 0;
};

}  // namespace ZEMUNIT015
