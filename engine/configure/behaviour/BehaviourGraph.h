// The behaviour graph of configure algorithm 2: a node for every ref-def pair that configure
// meets, objects over the nodes for every behaviour that ties entities together, the search of
// depths from the seeds, and the rule clusters ordered by those depths for the solver's next-rule
// callback. The graph owns its nodes, its objects and every rule cluster handed to it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "configure/behaviour/BehaviourGraphContourFlange.h"
#include "configure/behaviour/BehaviourGraphObject.h"
#include "configure/behaviour/BehaviourGraphPlate.h"
#include "configure/behaviour/BehaviourNode.h"
#include "foundation/Orderings.h"
#include "model/objects/MirrorRecords.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class BFSQueue;
class BehaviourGraphConnector;
class BehaviourGraphGeneralCorner;
class BehaviourGraphInstance;
class BehaviourGraphMirror;
class BehaviourGraphPattern;
class BehaviourGraphRelation;
class BehaviourGraphSectionCluster;
class BehaviourGraphTester;
class BehaviourGraphTopological;
class ConfigureManager2;
class EquivalenceClass;
class ConfigureRule;
class ConfigureRuleCluster;
class ConfigureRuleClusterDualConditionTippingRule;
class ContourFlange;
class CoordinateSystem;
class Corner;
class Interaction;
class Mirror;
class Pattern;
class PatternPosition;
class Reference;
class Relation;
class RuleNode;
class SectionClusterData;
class Mirror;
class Solver;
class Slotdog;
class VirtualVertex;
class ZEMPart;
struct IntTriple_s;

class BehaviourGraph {
 public:
  using ClusterList = std::vector<ConfigureRuleCluster*>;
  using AxisLockingPairsMap = std::map<RefDefPair, std::vector<RefDefPair>, RefDefPairLessThan>;

  // Without a manager (test use) the solver and session queries answer as having no answer.
  BehaviourGraph();
  explicit BehaviourGraph(ConfigureManager2* manager);
  ~BehaviourGraph();
  BehaviourGraph(const BehaviourGraph&) = delete;
  BehaviourGraph& operator=(const BehaviourGraph&) = delete;

  // ---- Nodes and objects ----
  int GetNextNodeId() { return m_nextNodeId++; }
  // Null when the pair has no node.
  BehaviourNode* FindBehaviourNode(const RefDefPair& pair) const;
  // Never null; an instanced pair is tied to its definition pair by an instance object.
  BehaviourNode* FindOrCreateBehaviourNode(const RefDefPair& pair);
  // Appends every node in ref-def pair order.
  void GetAllNodes(std::vector<BehaviourNode*>& out) const;
  // Appends every node and object in creation order.
  void GetAllObjects(std::vector<BehaviourGraphObject*>& out) const;
  void GetAllObjectsOfType(std::vector<BehaviourGraphObject*>& out,
                           BehaviourGraphObject::BehaviourGraphObjectType type) const;
  // Null unless the object filed under the key is of the type asked.
  BehaviourGraphObject* FindObject(int key, BehaviourGraphObject::BehaviourGraphObjectType type) const;
  BehaviourGraphObject* FindSlotdogObject(int slotdog) const;
  ConfigureManager2* GetManager() const { return m_manager; }

  // Finds or creates the node of every pair; the instance form skips the pairs without an
  // instance.
  void AddEntityNodes(const std::vector<RefDefPair>& pairs);
  void AddInstanceNodes(const std::vector<RefDefPair>& pairs);
  // The equivalence-class object over the nodes of the class's references; with add head, the
  // head's node also joins the objects of the parent classes.
  void AddECObject(EquivalenceClass* ec, bool addHead);
  // The blend's node with the nodes of the faces it joins (the blend itself left out).
  void AddBlend(int blend, const std::vector<int>& faces);
  void AddBodyCoordinate(const std::vector<RefDefPair>& pairs);
  // Side 1 then side 2 in one cluster.
  void AddOffsetCluster(const std::vector<int>& side1, const std::vector<int>& side2,
                        int alignment);
  // The relation object over the references' nodes, and its most-normal object when the
  // relation has most-normal faces.
  void AddRelation(Relation* relation);
  void AddRelationMostNormal(Relation* relation, const RefDefPair& face1,
                             const RefDefPair& mostNormal1, const RefDefPair& face2,
                             const RefDefPair& mostNormal2);
  // The neighbours in the filter, when one is given, move with the entity.
  void AddTopological(int entity, const std::vector<int>& tags,
                      const std::set<int>* filter = nullptr);
  void AddVirtualVertex(VirtualVertex* vertex);
  // Once per (entity, section instance).
  void AddSectionCluster(const SectionClusterData& data);
  void AddRigidProceduralFeature(int feature);
  // The tags of the pair's identical class other than the pair itself.
  void FindIdenticalRDPs(const RefDefPair& pair, std::set<int>& out);
  // The pairs of the pair's identical class (the pair itself included): for a pair without an
  // instance the first identical class bound to its reference; for an instanced pair the
  // identical classes above the class references of each such class.
  void CollectIdenticalRefDefPairs(const RefDefPair& pair, std::vector<RefDefPair>& out) const;
  void AddSlotdog(Slotdog* slotdog);

  // Creating operations: each object is appended to all objects; the relation object is filed
  // under the relation's tag, the topological one under the entity's tag when it has two or more
  // neighbours.
  BehaviourGraphInstance* CreateBehaviourGraphInstance(BehaviourNode* definition,
                                                       BehaviourNode* instanced);
  BehaviourGraphRelation* CreateBehaviourGraphRelation(const std::vector<BehaviourNode*>& nodes,
                                                       Relation* relation);
  BehaviourGraphTopological* CreateBehaviourGraphTopological(
      BehaviourNode* entity, const std::vector<BehaviourNode*>& neighbours,
      const BehaviourNodeSet& attached);
  BehaviourGraphSectionCluster* CreateBehaviourGraphSectionCluster(
      BehaviourNode* entity, const std::vector<BehaviourNode*>& sources, BehaviourNode* plane);

  // ---- Queries through the manager and its solver ----
  Interaction* GetInteraction() const;
  // The session's API version, else the front's current one.
  ZEM::Version GetVersion() const;
  // -1 when the manager's rule array does not hold the rule.
  int GetRulePosition(const ConfigureRule& rule) const;
  DimSysRuleStatus GetRuleImposedStatus(const ConfigureRule& rule) const;
  // Unknown for a position outside the rule array.
  DimSysRuleStatus GetRuleImposedStatus(int position) const;
  // False for a position outside the rule array; else the array's rule.
  bool FindRuleInArrayFromCreationOrderID(int position, ConfigureRule*& rule) const;
  // Always true; the flag holds whether the rule is excited.
  bool IsRuleExcited(const ConfigureRule& rule, bool& excited) const;
  // Each answers whether the solver answered; the flag holds the answer.
  bool IsAbleToMove(const RefDefPair& pair, bool& able) const;
  bool IsAbleToMove(int tag, bool& able) const;
  bool IsConfigured(const RefDefPair& pair, bool& configured) const;
  // The flag is written only when the pair belongs to a rigid group.
  bool IsRigidGroupAbleToMove(const RefDefPair& pair, bool& able) const;
  // A point held by the tipping point data of itself or of a pair of its identical class.
  bool IsUnableToMoveDueToTippingPointData(int tag) const;
  bool IsModellingZEMPart(const ZEMPart& part) const;
  // Non-zero when the face is a layer face of a plate changing radius; plate receives the plate.
  int GetLayerFacePlateStatus(int face, int& plate) const;
  // False without a manager or a relation.
  bool IsRelationInEquation(Relation* relation) const;

  // ---- Search of depths from the seeds ----
  // A complete timed search from the seeds; the override, when given, replaces the seeds for the
  // graph's life. The depths hold until the next search.
  void CalculateDepthsFromSeeds(bool& aborted, const std::vector<RefDefPair>* override = nullptr);
  // (entity, instance tag or 0, depth) of every node in ref-def pair order.
  bool GetEntitiesDepth(std::vector<IntTriple_s>& out) const;
  bool IsSearchDone() const { return m_searchDone; }
  const std::vector<RefDefPair>& GetSeedOverride() const { return m_seedOverride; }

  // ---- Rule clusters and the next rule ----
  // Takes the cluster unless an equivalent one is defined; a refused cluster is deleted.
  bool DefineRuleCluster(ConfigureRuleCluster* cluster);
  const ClusterList& GetDefinedRuleClusters() const { return m_definedRuleClusters; }
  // Enters the rule as a rule object over the nodes of its entities.
  void AddRule(const ConfigureRule& rule);
  bool IsRulePositionPrevented(int position) const;
  // Whether the ambiguous tipping map has the id; clusters, when given, receive its entry.
  bool IsTippingClusterKnownToBeAmbiguous(int tippingId, ClusterList* clusters = nullptr) const;
  void AddKnownAmbiguousTippingCluster(int tippingId, ConfigureRuleCluster* cluster);
  // The solver's node of the next rule to try, or null.
  RuleNode* NextRule();
  void RuleAssessmentBegin();
  void RuleAssessmentEnd();
  // "Rule %u\n%s\n(%s)" for a position of the rule array, else empty.
  std::string DebugGetRuleString(int position) const;
  int GetSortCount() const { return m_sortCount; }
  int GetKeptOrderCount() const { return m_keptOrderCount; }

  void AddConnector(int connector, bool updateAxisOffset, CoordinateSystem* system, bool flag);
  // The (corner, row) key with two entity tags: the plates at the corner or the row pair.
  void AddGeneralCornerRow(const std::pair<Corner*, int>& key, const std::pair<int, int>& entities);
  void AddGeneralCornerRowFaces(const std::pair<Corner*, int>& key, const std::vector<int>& faces);
  void AddHealPlaneToPlate(int plate, Reference* healPlane);
  // Layer, border (thickness) and heal-plane faces of the plate; filed under the plate's tag.
  void AddPlate(int plate);
  BehaviourGraphPlate* CreateBehaviourGraphPlate(int plate, const std::vector<BehaviourNode*>& layer,
                                                 const std::vector<BehaviourNode*>& thickness,
                                                 const std::vector<BehaviourNode*>& healPlanes);
  // Only a face that has a node already, on the first plate object of the tag.
  void AddThicknessFace(int plate, int face,
                        BehaviourGraphPlate::BehaviourGraphThicknessFaceRigidity rigidity);
  // With update the first connector object of the tag is refreshed instead of a new one made.
  BehaviourGraphConnector* CreateBehaviourGraphConnector(
      int connector, const std::vector<BehaviourNode*>& plateFaces,
      const std::vector<BehaviourNode*>& csysGeoms, const std::vector<BehaviourNode*>& bendGeoms,
      const std::vector<BehaviourNode*>& healPlanes, bool bendRadiusLinkedToAxisOffset,
      CoordinateSystem* system, bool update);
  using ContourFlangeFaceMap = BehaviourGraphContourFlange::FacePositions;
  // Whole flange (edit type 2), one column (1) or one row (0); row GetNumRows() is the top-row
  // thickness faces.
  void AddContourFlange(ContourFlange* flange);
  void AddContourFlangeColumn(ContourFlange* flange, int column);
  void AddContourFlangeRow(ContourFlange* flange, int row);
  // Extends the flange's first object (keeping its edit type), or makes one.
  BehaviourGraphContourFlange* FindOrCreateContourFlangeObject(ContourFlange* flange,
                                                               const ContourFlangeFaceMap& faces,
                                                               int editType);
  BehaviourGraphContourFlange* CreateBehaviourGraphContourFlange(ContourFlange* flange,
                                                                 const ContourFlangeFaceMap& faces,
                                                                 int editType);
  BehaviourGraphGeneralCorner* FindOrCreateGeneralCornerObject(
      const std::pair<Corner*, int>& key, const std::vector<BehaviourNode*>& plateFaces,
      const std::vector<BehaviourNode*>& otherFaces);
  BehaviourGraphGeneralCorner* CreateBehaviourGraphGeneralCorner(
      const std::pair<Corner*, int>& key, const std::vector<BehaviourNode*>& plateFaces,
      const std::vector<BehaviourNode*>& otherFaces);

  // ---- Graph objects of patterns and mirrors, one per model object, filed under its tag ----
  using NodeIntMap = std::map<BehaviourNode*, int, BehaviourNodeIdLessThan>;
  // In every map a node keeps the first value it was given.
  void AddFacePatternPosition(const PatternPosition& position);
  void AddFixedOccurencePattern(Pattern* pattern, const std::vector<Reference*>& references);
  // Only for a pattern with rigid occurrences; with spacing edited one representative entity.
  void AddRigidOccurencePattern(Pattern* pattern, bool spacingEdited);
  // One vertex group of the pattern from the non-zero tags.
  void AddPatternNodes(Pattern* pattern, const std::vector<int>& tags);
  BehaviourGraphPattern* FindOrCreatePatternObject(const std::vector<BehaviourNode*>& nodes,
                                                   Pattern* pattern);
  // Filed under the pattern's tag unless the tag is taken.
  BehaviourGraphPattern* CreateBehaviourGraphPattern(const NodeIntMap& occurrences,
                                                     const NodeIntMap& memberIndices,
                                                     const BehaviourNodeSet& defining,
                                                     Pattern* pattern);
  void AddMirrorSymmetries(const std::vector<MirrorSymmetryPairRecord>& symmetries);
  // Stops at the first malformed group; the mirrors then get no group objects.
  void AddMirrorGroupSymmetries(const std::vector<MirrorRigidSymmetryPairRecord>& groups,
                                const std::vector<Mirror*>& mirrors);
  BehaviourGraphMirror* FindOrCreateMirrorObject(Mirror* mirror,
                                                 const std::vector<BehaviourNode*>& side1,
                                                 const std::vector<BehaviourNode*>& side2,
                                                 BehaviourNode* plane);

 protected:
  // Appends the object to all objects (the graph owns it from then on).
  void AddObject(BehaviourGraphObject* object) { m_allObjects.push_back(object); }
  // Files the object under the key unless the key is taken; answers whether it was filed.
  bool RegisterObject(int key, BehaviourGraphObject* object);
  bool RegisterSlotdogObject(int slotdog, BehaviourGraphObject* object);

 private:
  friend class BehaviourGraphTester;

  Solver* GetSolver() const;
  // The nodes of the pattern's defining references.
  BehaviourNodeSet PatternDefiningNodes(Pattern* pattern);
  // Extends the pattern's object, or makes it.
  void AddToPatternObject(Pattern* pattern, const NodeIntMap& occurrences,
                          const NodeIntMap& memberIndices, const BehaviourNodeSet& defining);

  // Search steps.
  // False (nothing changed) when the node is queued at a depth not above the new one; else the
  // node is re-keyed at the depth.
  bool BFSEnqueue(BFSQueue& queue, BehaviourNode* node, int depth);
  // Re-keys a node at a depth: erased while queued, depth set, inserted again.
  static void BFSRequeue(BFSQueue& queue, BehaviourNode* node, int depth);
  void BFSEnqueueAndMarkSeeds(BFSQueue& queue, const BehaviourNodeSet& seeds);
  void BFSResetAllObjects();
  bool IsConfiguredAndFreeToMove(BehaviourNode* node) const;
  // The greatest depth of all nodes, or -1 (also after an abort).
  int BreadthFirstSearchFrom(const BehaviourNodeSet& seeds, bool& aborted);
  void CollectSeedNodes(BehaviourNodeSet& out) const;

  // Next-rule steps.
  void PurgeRuleClusters();
  void RePopulateClustersToNotBeAttempted(const ClusterList& clusters, ClusterList& list);
  void OrderRuleClusters(ClusterList& out);
  void GetSTLSortedClusterArray(ClusterList& out);
  void UpdateClusterAttemptStates(const ClusterList& list);
  void ResolveDualConditionTippingCluster(ConfigureRuleClusterDualConditionTippingRule* cluster);
  bool FindAmbiguousDualConditionClusters(ConfigureRuleClusterDualConditionTippingRule* cluster,
                                          ClusterList& clusters, std::vector<int>& ids);
  void CollectRigidGroupRefDefPairs(const RefDefPair& pair, std::vector<RefDefPair>& out);
  void PopulateAmbiguousAxisLockingRulesMap(const ClusterList& list, AxisLockingPairsMap& map);
  bool SelectNextRule(const ClusterList& list, ConfigureRule& rule);
  bool ReplaceAxisLockingRuleWithComposite(const ConfigureRule& rule, ConfigureRuleCluster* cluster,
                                           const AxisLockingPairsMap& map);
  bool CreateAxisLockingCompositeRule(const std::vector<RefDefPair>& pairs, ConfigureRule& rule);
  void UpdateRuleClustersToNotBeAttemptedMap(ConfigureRuleCluster* cluster,
                                             const ClusterList& clusters, ClusterList& list);

  int m_nextNodeId = 0;
  ConfigureManager2* m_manager = nullptr;
  std::vector<BehaviourGraphObject*> m_allObjects;
  std::map<RefDefPair, BehaviourNode*, RefDefPairLessThan> m_nodes;
  std::map<int, BehaviourGraphObject*> m_slotdogs;
  std::map<int, BehaviourGraphObject*> m_registry;
  bool m_searchDone = false;
  std::set<RefDefPair, RefDefPairLessThan> m_sectionClustersSeen;
  std::set<int> m_preventedRulePositions;
  std::map<int, ClusterList> m_ambiguousTippingClusters;
  std::map<int, ClusterList> m_dualConditionGroups;
  AxisLockingPairsMap m_ambiguousAxisLockingPairs;
  ClusterList m_clustersNotToBeAttempted;
  ClusterList m_definedRuleClusters;
  int m_sortCount = 0;
  int m_keptOrderCount = 0;
  RuleNode* m_lastRuleNode = nullptr;
  std::vector<RefDefPair> m_seedOverride;
};

}  // namespace ZEMUNIT015
