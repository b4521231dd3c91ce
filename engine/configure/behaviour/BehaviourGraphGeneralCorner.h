// The behaviour-graph object of a general corner: each corner row joins the faces of its two
// plates; faces of one plate move together, the other plate's follow one step later.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class Corner;

class BehaviourGraphGeneralCorner : public BehaviourGraphObject {
 public:
  enum FaceType : int { FaceTypeFirstPlate = 0, FaceTypeSecondPlate = 1 };

  BehaviourGraphGeneralCorner(BehaviourGraph* graph, const std::pair<Corner*, int>& cornerRow,
                              const std::vector<BehaviourNode*>& firstPlateFaces,
                              const std::vector<BehaviourNode*>& secondPlateFaces);

  uint64_t CountAllConnectedNodes() const override { return m_rows.size(); }
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeGeneralCorner;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  // Sets each node's row (overwriting) and enters it in the set of the face type.
  void AddGeneralCornerFaceNodes(int row, const std::vector<BehaviourNode*>& nodes, int faceType);
  int GetFaceType(BehaviourNode* node) const;

  Corner* GetCorner() const { return m_corner; }
  const std::map<BehaviourNode*, int, BehaviourNodeIdLessThan>& GetRows() const { return m_rows; }
  const BehaviourNodeSet& GetFirstPlateFaces() const { return m_firstPlateFaces; }
  const BehaviourNodeSet& GetSecondPlateFaces() const { return m_secondPlateFaces; }

 private:
  Corner* m_corner = nullptr;
  std::map<BehaviourNode*, int, BehaviourNodeIdLessThan> m_rows;
  BehaviourNodeSet m_firstPlateFaces;
  BehaviourNodeSet m_secondPlateFaces;
};

}  // namespace ZEMUNIT015
