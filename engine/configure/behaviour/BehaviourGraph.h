// The behaviour graph of configure algorithm 2: nodes for the entities, objects over them, and
// the breadth-first depths from the seeds that order the rule clusters.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "configure/behaviour/BehaviourGraphObject.h"
#include "foundation/Orderings.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class ConfigureManager2;
class CoordinateSystem;
class Corner;
class Reference;
class ConfigureRule;
class ConfigureRuleCluster;
class Interaction;

class BehaviourGraph {
 public:
  explicit BehaviourGraph(ConfigureManager2* manager);
  ~BehaviourGraph();
  BehaviourGraph(const BehaviourGraph&) = delete;
  BehaviourGraph& operator=(const BehaviourGraph&) = delete;

  Interaction* GetInteraction() const;
  ZEM::Version GetVersion() const;
  // Null when the pair has no node.
  BehaviourNode* FindBehaviourNode(const RefDefPair& pair) const;
  // Null unless the object filed under the key is of the type asked.
  BehaviourGraphObject* FindObject(int key, BehaviourGraphObject::BehaviourGraphObjectType type) const;
  BehaviourGraphObject* FindSlotdogObject(int slotdog) const;
  // A complete timed search from the seeds (the override, when given, replaces them for the
  // graph's life); the depths hold until the next search.
  void CalculateDepthsFromSeeds(bool& aborted, const std::vector<RefDefPair>* override = nullptr);
  // -1 when the manager's rule array does not hold the rule.
  int GetRulePosition(const ConfigureRule& rule) const;
  DimSysRuleStatus GetRuleImposedStatus(const ConfigureRule& rule) const;
  // Always true; ready says whether the rule can be assessed now.
  bool IsRuleReadyToAssess(const ConfigureRule& rule, bool& ready) const;
  // Each answers whether the solver answered; the flag holds the answer.
  bool IsAbleToMove(int tag, bool& able) const;
  bool IsRefDefPairAbleToMove(const RefDefPair& pair, bool& able) const;
  bool IsRigidGroupAbleToMove(const RefDefPair& pair, bool& able) const;
  bool IsLayerFaceChangingRadius(int face, int& plate) const;
  // The dual-condition clusters filed under the rule position, copied when asked.
  bool IsRulePositionInConflictMap(int position,
                                   std::vector<ConfigureRuleCluster*>* clusters) const;
  bool IsRulePositionMarked(int position) const;
  bool IsVertexHeldByTippingPointData(int point) const;

  // Graph objects of the sheet-metal expansion.
  void AddConnector(int connector, bool updateAxisOffset, CoordinateSystem* system, bool flag);
  // The (corner, row) key with two entity tags: the plates at the corner or the row pair.
  void AddGeneralCornerRow(const std::pair<Corner*, int>& key, const std::pair<int, int>& entities);
  void AddGeneralCornerRowFaces(const std::pair<Corner*, int>& key, const std::vector<int>& faces);
  void AddHealPlaneToPlate(int plate, Reference* healPlane);
  // A rule object over the behaviour nodes of the rule's entities.
  void AddRule(const ConfigureRule& rule);
};

}  // namespace ZEMUNIT015
