// The behaviour-graph object of a joint between two plates: the layer faces of both plates, the
// joint's coordinate system, its bend construction and the plates' heal planes for it.
#pragma once

#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"

namespace ZEMUNIT015 {

class CoordinateSystem;

// Holds plain pointers and declares no destructor, so destroying a connector frees neither the
// nodes nor the coordinate system.
class BehaviourGraphConnector : public BehaviourGraphObject {
 public:
  BehaviourGraphConnector(BehaviourGraph* graph, int connectorTag,
                          const std::vector<BehaviourNode*>& plateFaces,
                          const std::vector<BehaviourNode*>& csysGeoms,
                          const std::vector<BehaviourNode*>& bendGeoms,
                          const std::vector<BehaviourNode*>& healPlanes,
                          bool bendRadiusLinkedToAxisOffset, CoordinateSystem* system);

  uint64_t CountAllConnectedNodes() const override;
  // Empties out first, then returns the number of pairs written. A from node that is in none of
  // the four lists gives 0.
  int GetConnectedNodes(BehaviourNode* from, std::vector<ConnectionPair>& out) override;
  BehaviourGraphObjectType GetObjectType() const override {
    return BehaviourGraphObjectTypeConnector;
  }
  int DebugGetAllConnectedNodes(std::vector<BehaviourNode*>& out) override;
  void DebugGetString(std::string& out) override;

  // Replaces the lists, flag and system; registers nothing.
  void UpdateConnector(const std::vector<BehaviourNode*>& plateFaces,
                       const std::vector<BehaviourNode*>& csysGeoms,
                       const std::vector<BehaviourNode*>& bendGeoms,
                       const std::vector<BehaviourNode*>& healPlanes,
                       bool bendRadiusLinkedToAxisOffset, CoordinateSystem* system);

  int GetConnectorTag() const { return m_connectorTag; }
  CoordinateSystem* GetCoordinateSystem() const { return m_system; }
  // These getters return references to the members themselves. UpdateConnector assigns new
  // contents to the same vectors, so iterators and element references must not be kept across it.
  const std::vector<BehaviourNode*>& GetPlateFaces() const { return m_plateFaces; }
  const std::vector<BehaviourNode*>& GetCSysGeoms() const { return m_csysGeoms; }
  const std::vector<BehaviourNode*>& GetBendConstructionGeoms() const { return m_bendGeoms; }
  const std::vector<BehaviourNode*>& GetHealPlaneGeoms() const { return m_healPlanes; }
  bool GetBendRadiusLinkedToAxisOffset() const { return m_bendRadiusLinkedToAxisOffset; }

 private:
  // Set at construction and left alone by UpdateConnector, so it stays the same while the lists
  // change.
  int m_connectorTag = 0;
  // The constructor, UpdateConnector and GetConnectedNodes do not dereference it, so null passes
  // through them.
  CoordinateSystem* m_system = nullptr;
  std::vector<BehaviourNode*> m_plateFaces;
  std::vector<BehaviourNode*> m_csysGeoms;
  std::vector<BehaviourNode*> m_bendGeoms;
  std::vector<BehaviourNode*> m_healPlanes;
  // When true, coordinate-system geometries are one step from bend geometries and heal planes, in
  // both directions; when false, those direct links are left out.
  bool m_bendRadiusLinkedToAxisOffset = false;
};

}  // namespace ZEMUNIT015
