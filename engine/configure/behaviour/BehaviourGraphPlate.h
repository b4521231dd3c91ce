// The behaviour-graph object of a sheet-metal plate: its layer faces and rigid thickness faces
// move as one; non-rigid and unknown thickness faces and heal planes follow one step later.
#pragma once

#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class BehaviourGraphPlate : public BehaviourGraphObject {
 public:
  enum BehaviourGraphThicknessFaceRigidity : int {
    BehaviourGraphThicknessFaceRigid = 0,
    BehaviourGraphThicknessFaceNonRigid = 1,
    BehaviourGraphThicknessFaceUnknown = 2
  };

  // The thickness faces start non-rigid.
  BehaviourGraphPlate(BehaviourGraph* graph, int plateTag,
                      const std::vector<BehaviourNode*>& layerFaces,
                      const std::vector<BehaviourNode*>& thicknessFaces,
                      const std::vector<BehaviourNode*>& healPlanes);

  uint64_t CountAllConnectedNodes() const override;
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override { return BehaviourGraphObjectTypePlate; }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;
  // Only layer faces and rigid thickness faces carry the plate's depth.
  int GetMinDepthFromSeed() const override;

  // Moves the node into the set of the rigidity; another value leaves it in none.
  void UpdateThicknessFaceRigidity(BehaviourNode* node, int rigidity);
  void AddHealPlaneNode(BehaviourNode* node);

  int GetPlateTag() const { return m_plateTag; }
  const std::vector<BehaviourNode*>& GetLayerFaces() const { return m_layerFaces; }
  const BehaviourNodeSet& GetRigidThicknessFaces() const { return m_rigidThicknessFaces; }
  const BehaviourNodeSet& GetNonRigidThicknessFaces() const { return m_nonRigidThicknessFaces; }
  const BehaviourNodeSet& GetUnknownThicknessFaces() const { return m_unknownThicknessFaces; }
  const std::vector<BehaviourNode*>& GetHealPlaneGeoms() const { return m_healPlanes; }

 private:
  bool IsLayerFace(BehaviourNode* node) const;
  bool IsHealPlane(BehaviourNode* node) const;

  int m_plateTag = 0;
  std::vector<BehaviourNode*> m_layerFaces;
  BehaviourNodeSet m_rigidThicknessFaces;
  BehaviourNodeSet m_nonRigidThicknessFaces;
  BehaviourNodeSet m_unknownThicknessFaces;
  std::vector<BehaviourNode*> m_healPlanes;
};

}  // namespace ZEMUNIT015
