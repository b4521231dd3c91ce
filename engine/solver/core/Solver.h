// The constraint system of one editing problem: one dimension system and everything built for
// it. Model references become geometry nodes, found data bonds and constructions; the solver
// owns the constructions, the dimension system the nodes.
#pragma once

#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "configure/base/RuleData.h"
#include "configure/base/TippingPointData.h"
#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/GeometrySubtype.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/constructions/HardOrthoLockingConstruction.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/DimSysTypes.h"
#include "solver/dimsys/NodeOrderings.h"
#include "solver/operations/BendRadiusChangeDataLessThan.h"

namespace ZEMUNIT015 {

class BlendRadiusOp;
class OverdefinedGroupData;
class BodyStar;
class Bond;
class ContourFlangeStar;
class GeometrySubtypeConstruction;
class Profile;
class RTNode;
class Section;
class Set;
class StarElement;
class Xform;
class ZEMBody;
class ZEMPart;
class ChamferDataUnit;
class ConfigureCallbackHandler;
class BendConstruction;
class ConfigureFoundData;
class ConfigureFoundDataArray;
class ConfigureManagerBase;
class ConfigureRule;
class ConfigureRuleArray;
class ContourFlange;
class CoordinateSystem;
class Corner;
class DimSys;
class EntityPatternStarBase;
class EquationData;
class EquivalenceClass;
class GNode;
class GPoint;
class EntityPatternStar;
class DimSysEquationCoefficient;
class EquationCoefficientBase;
class TypedBond;
class Geometry;
class GeometryBase;
class Instance;
class Interaction;
class KSVEmulator;
class LateGeometry;
class LinearEquation;
class MirrorRigidGroupList;
class MirrorSymmetryPairList;
class MirrorRigidSymmetryPairList;
class FoundData;
class Node;
class Object;
class OffsetConstruction;
class OffsetData;
class Pattern;
class PatternPosition;
class PatternSpacing;
class ReblendData;
class Reference;
class Relation;
class ReplacementLookup;
class RigidGroup;
class RuleData;
class RuleNode;
class SectionClusterData;
class Slotdog;
class SolverDimSysExtension;
class SolverEquivalenceClass;
class SolverHeightLockedBcurve;
class SolverRelation;
class SolverWrapCut;
class SolverRigidFeature;
class SolverSlotdog;
class SolverScaledEntity;
class TippingPointData;
class VNode;
class VirtualVertex;
class WrapCut;
// Read-back, hand-over, mobility and tipping points.
class ChangedGeomData;
class Connector;
class EqualDistanceNode;
struct BendRadiusChangeData;
class EqualDistanceValue;
class Mirror;
class OperationsManager;
class Plate;
class Plate2;
class Rule;
class SolverMirrorSymmetryPair;
class SolverRigidFeature;
class SolverMirrorRigidSymmetryPair;
class SolverMirrorRigidGroup;
class SolverTester;

class Solver {
 public:
  // The journal is used when given; otherwise a temporary solver goes without one and any other
  // takes the process-wide solver journal when the front asks for solver journals.
  Solver(Interaction* interaction, FILE* journal, bool temporary, int behaviourVersion);
  // Virtual, so a temporary solver deleted through a solver pointer is destroyed soundly.
  virtual ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;
  virtual bool IsTemporarySolver() const { return false; }

  Interaction* GetInteraction() const { return m_interaction; }
  DimSys* GetDimSys() const;
  int32_t GetSolvedStatus() const { return m_solvedStatus; }
  KSVEmulator* GetKSVEmulator() const { return m_ksvEmulator; }
  const std::vector<LinearEquation*>& GetLinearEquations() const { return m_linearEquations; }
  ConfigureCallbackHandler* GetConfigureCallbackHandler() const { return m_configureCallbackHandler; }
  void TestSetConfigureCallbackHandler(ConfigureCallbackHandler* handler) {
    m_configureCallbackHandler = handler;
  }
  void TestResetSolverResult() { m_solverResult = 0; }
  // Each configure starts from no stored solve result.
  void ResetSolverResult() { m_solverResult = 0; }
  // False when a configured rule node holds a node of kind 8.
  bool CheckConfiguredRuleNodes() const;
  void TestSetKSVConfigureResult(DimSysConfigureResult result) { m_ksvConfigureResult = result; }
  DimSysConfigureResult TestGetKSVConfigureResult() const { return m_ksvConfigureResult; }
  HardOrthoLockingConstruction& TestGetHardOrthoLockingConstruction() { return m_hardOrthoLocking; }
  // Whether this solver writes to the process-wide solver journal, which only it then closes.
  bool TestUsesStaticJournal() const { return m_usesStaticJournal; }

  // ---- One solve and the solver's own configure ----
  // A null drag asks for a plain re-evaluation. Answers the solved status.
  int32_t SolveSystem(const DimSysTransformData* drag);
  DimSysConfigureResult KSVConfigure(ConfigureCallbackHandler& handler);
  DimSysConfigureResult GetKSVConfigureResult() const { return m_ksvConfigureResult; }
  void SetKSVConfigureStatusIsAvailable(bool available) {
    m_ksvConfigureStatusIsAvailable = available;
  }
  bool GetKSVConfigureStatusIsAvailable() const { return m_ksvConfigureStatusIsAvailable; }
  static bool KSVConfigureResultHasStatus(DimSysConfigureResult result);
  static bool KSVConfigureResultIsSuccess(DimSysConfigureResult result);
  // Forwarded to the handler of the running configure; nothing without one.
  RuleNode* NextRule();
  void RuleAssessmentBegin();
  void RuleAssessmentEnd();
  bool IsDoingSteppedUpdate() const;
  bool IsNextReEvaluateIncremental() const;
  bool IsOverdefinedRegionsUsingAPI() const;
  // The overdefined regions of the current solve, each a list of groups of found data with an
  // iteration number; a failure's code in the result.
  void GetOverdefinedRegions(std::vector<std::vector<OverdefinedGroupData>>& regions,
                             ZEM::ResultType& result);
  // The number of regions of the last evaluation; the code, when asked, starts at 5.
  int CountOverdefinedRegions(ZEM::ResultType* result);
  // One region of the dimension system, left empty unless filled.
  bool GetOverdefinedRegion(int index, std::vector<OverdefinedGroupData>& region);
  // Adds the found data behind the piece and its sub-pieces, each found data once.
  bool AddOverdefinedPieceObjects(const DimSysPieceData* piece,
                                  std::vector<OverdefinedGroupData>& region);
  // One group of every usable found data whose solve status is over-defined.
  bool GetOverdefinedRegionFromFoundData(std::vector<OverdefinedGroupData>& region);
  void MapBondsToFoundData(std::map<Node*, FoundData*, NodePtrLessThan>& map);
  void MapFixedGeometriesToFoundData(std::map<GNode*, FoundData*, NodePtrLessThan>& map);
  void MapRigidSetsToFoundData(std::map<Set*, FoundData*, NodePtrLessThan>& map);
  void UpdateDimSysNodes();
  void StartSolveTimer();
  double StopSolveTimer();
  void SetAddedDrivingDimensions(const std::vector<Bond*>& bonds);
  const std::vector<Bond*>& GetAddedDrivingDimensions() const { return m_drivingDimensions; }
  // The list stays as it was.
  bool RemoveDrivingDimensionsFromQSM();
  bool AddDrivingDimensionsToQSM();
  void SetJournalLabels();
  int32_t TestDragByTransform(GNode* node, const double (*transform)[4],
                              DimSysDragTransformation type, GNode* second);
  int32_t TestDragByTranslation(GNode* node, const Vec& translation);
  void TestSetCurrentAddSupportsGNode(GNode* node);
  void TestSetKSVConfigureActive(bool active);
  // Owned; the map's relations are not.
  std::map<Relation*, SolverRelation*, TaggedEntityPtrLessThan>& TestGetSolverRelations() {
    return m_solverRelations;
  }

  // ---- Geometry nodes of model entities ----
  Geometry* GetOrMakeGeometry(Reference* reference);
  Geometry* GetOrMakeGeometry(const RefDefPair& pair, bool addConstraints, bool allowFrustum);
  Geometry* MakeGeometry(const RefDefPair& pair, bool addConstraints, bool allowFrustum);
  Geometry* GetOrMakeGeometryToDrag(Reference* reference);
  GeometryBase* GetOrMakeEquivalenceClassGeom(Object* object);
  void RegisterLateGeometry(LateGeometry* geometry);
  bool SetGeometryAltTopol(int32_t tag, int32_t alternative);
  void NotifyReferenceEntitySwapped(int32_t oldTag, Reference* reference);
  void NotifyCallbackBendConstructionEntityCreated(int32_t entity, BendConstruction* bend);
  void ReplaceGeometryEntityTag(int32_t oldTag, int32_t newTag);
  bool UseFaceNormalForPlanarFace(int32_t face) const {
    return m_planarFacesUsingFaceNormal.count(face) != 0;
  }
  bool RefDefPairIsOnlyInRigidGroup(const RefDefPair& pair) const;
  void RemoveProfileEntity(int32_t tag, std::vector<Bond*>& removed);
  // The nodes of vanished entities and of their construction geometry, and every bond on them,
  // leave the dimension system (each once); replaced pairs take their new nodes. A pair whose
  // node never reached the dimension system keeps its entry.
  void RemoveGeometries(
      const std::vector<RefDefPair>& removed,
      const std::vector<std::pair<RefDefPair, GeometrySubtype>>& removedConstructions,
      const std::map<RefDefPair, Geometry*, RefDefPairLessThan>* replacements);
  // Null for a class code without a free kind, and for an ellipse without its major axis.
  GeometryBase* MakeConstructionGeometryFromDefinition(Instance* instance, int32_t kernelClass,
                                                       const Vec& point, const Dir& direction,
                                                       double radius, double second, double third,
                                                       bool addToQSM, Dir* majorDirection);
  std::set<int32_t>& TestGetPlanarFacesUsingFaceNormal() { return m_planarFacesUsingFaceNormal; }
  std::set<int32_t>& TestGetOperationRelationEntities() { return m_operationRelationEntities; }
  const std::set<GeometryBase*, NodePtrLessThan>& TestGetLateGeometries() const {
    return m_lateGeometries;
  }
  std::map<int32_t, Bond*>& TestGetProfileEntityBonds() { return m_profileEntityBonds; }
  const std::set<GeometryBase*, NodePtrLessThan>& TestGetProfileAuxiliaryGeometries() const {
    return m_profileAuxiliaryGeometries;
  }
  std::map<Object*, std::set<int32_t>, TaggedEntityPtrLessThan>& TestGetProcessedProfileEntities() {
    return m_processedProfileEntities;
  }
  int32_t TestGetSolverResult() const { return m_solverResult; }
  using RigidGroupMap = std::map<RefDefPair, std::list<RigidGroup*>, RefDefPairLessThan>;
  RigidGroupMap& GetRigidGroups() { return m_rigidGroups; }

  // ---- Statuses of groups of bonds and geometries ----
  bool FilterStatusNodes(const std::vector<Bond*>& bonds, const std::vector<GNode*>& geometries,
                         std::vector<Bond*>& configuredBonds,
                         std::vector<GNode*>& configuredGeometries, ZEM::SolveStatus& status,
                         bool checkSatisfied);
  bool FinaliseSolveStatus(const std::vector<Bond*>& bonds, const std::vector<GNode*>& geometries,
                           ZEM::SolveStatus& status, bool checkSatisfied);
  // A null list answers true; an empty one false.
  bool AreBondsConfigured(const std::vector<Bond*>* bonds, bool& configured, bool emptyExpected);

  // Asked while the solver library configures.
  bool AddBondToQSM(Bond* bond);
  bool AddSupports(const RefDefPair& pair);
  bool AddDirectConditions(const RefDefPair& pair);
  bool AddSupportsFromInstance(Instance* instance);
  // True when the configure emulator exists and recorded the node.
  bool AddToKSVEmulator(GNode* node);
  // From now on every geometry node added is listed for the emulation; a previous holder goes.
  void CreateKSVEmulator();
  // The exhaustive-propagation configure, through the handler; fails without an emulator.
  DimSysConfigureResult EmulateKSVConfigure(ConfigureCallbackHandler& handler);

  // Lookups.
  bool FindGeometry(Interaction* interaction, int32_t tag, std::vector<Geometry*>& out);
  Geometry* FindGeometry(Reference* reference, bool acceptOtherTag);
  // Whether the pair handed back by the solver library names one of this solver's references;
  // its instance pointer is compared, never followed.
  bool IsKnownLibraryPair(int32_t tag, const void* instance) const;
  // The class and tag of the geometry that makes the entity constrainable; false when none.
  static bool FindConstrainableGeomClassFromEntity(Interaction* interaction, int32_t entity,
                                                   int32_t* geometryClass, int32_t* geometry);
  GeometryBase* FindConstructionLineForBendEndCapIntersectionEdge(int32_t edge);
  GeometryBase* FindPlaneForGeneralCornerRowConnectors(const std::pair<int, int>& joints);
  // Plain registry lookups; null when the tag has no construction.
  Plate* FindPlate(int plate);
  Connector* FindConnector(int joint);
  // A connector that failed after registering as a node's user; deleted with the solver.
  void RetireConnector(Connector* connector) { m_retiredConnectors.push_back(connector); }
  // A wrap cut whose build failed after its links or stars registered as nodes' users; deleted
  // with the solver.
  void RetireSolverWrapCut(SolverWrapCut* wrapCut) { m_retiredSolverWrapCuts.push_back(wrapCut); }
  SolverRigidFeature* FindSolverRigidFeature(int feature);
  // The face is a layer face of the plate it names and either the plate changes radius or the
  // face is a cylinder on the plate's non-dominant side; the plate is 0 for no layer face.
  bool IsPlateLayerFaceChangingRadius(int face, int& plate);
  std::map<int32_t, GeometryBase*>& TestGetBendEndCapIntersectionEdgeConstructionLines() {
    return m_bendEndCapIntersectionEdgeConstructionLines;
  }
  std::map<std::pair<int, int>, GeometryBase*>& TestGetGeneralCornerRowConnectorPlanes() {
    return m_generalCornerRowConnectorPlanes;
  }
  // Whether the corner was handed to the solver for constraining.
  bool HoldsCorner(Corner* corner) const;
  const std::set<Corner*, TaggedEntityPtrLessThan>& TestGetProcessedCorners() const {
    return m_processedCorners;
  }
  bool IsOffsetFace(int32_t face) const { return m_offsetFaces.count(face) != 0; }
  VNode* FindOrMakeVnodeForBond(Bond* bond, int* counter, bool alwaysNew);
  bool AlreadyHasBondBetween(GNode* a, GNode* b, DimSysDType type);
  bool BendRadiusIsPartOfOperation(int32_t bend, Relation*& relation, bool& first, bool& second);
  // Files each record under its connector (first flag: inner geometry, second: primary); a
  // connector already filed keeps its record.
  void AddBendRadiusChanges(
      const std::set<BendRadiusChangeData, BendRadiusChangeDataLessThan>& records);
  int CountProfileGeometries(const std::vector<GeometryBase*>& geometries,
                             std::vector<int>* indices);
  // The geometry node made for each model reference.
  std::map<RefDefPair, Geometry*, RefDefPairLessThan>& TestGetRefDefPairToGeometryMap() {
    return m_refDefPairToGeometry;
  }
  std::map<int32_t, std::tuple<Relation*, bool, bool>>& TestGetBendRadiusOperationData() {
    return m_bendRadiusOperationData;
  }
  // True when the solver holds the pair, directly or through what stands for it.
  bool IsEffectivelyInSolver(const RefDefPair& pair) const;
  // The entities listed with a geometry node of their own, in pair order.
  void GetListedEntities(std::vector<int32_t>& out) const;
  // Null when the edit replaces nothing.
  ReplacementLookup* GetReplacementLookup() const;
  // The configure manager of the running configure; not owned.
  void SetConfigureManager(ConfigureManagerBase* manager) { m_configureManager = manager; }
  ConfigureManagerBase* GetConfigureManager() const { return m_configureManager; }
  // Hands the queued relationships to the solver library; true for an empty queue.
  bool ProcessListsForAddBonds();
  const std::vector<BRLRelationship>& TestGetRelationshipsToAdd() const {
    return m_relationshipsToAdd;
  }
  // 0 when the solver holds no status for the rule.
  int32_t GetConfigureRuleStatus(const ConfigureRule& rule) const;
  void SetConfigureRuleStatus(const ConfigureRule& rule, int32_t status);
  DimSysRuleStatus GetRuleImposedStatus(const ConfigureRule& rule) const;
  // The geometry node of the pair; a node kept for another entity counts only when accepted.
  Geometry* FindGeometry(const RefDefPair& pair, bool acceptOtherTag);
  // Null when the solver made no bonds for the relation.
  const std::list<Bond*>* GetRelationBonds(Relation* relation);
  const std::list<Bond*>* TestGetRelationBonds(Relation* relation) {
    return GetRelationBonds(relation);
  }
  // Each writes whether the solver configured the object; false when it cannot tell.
  bool IsConfigured(Relation* relation, bool& configured);
  bool IsConfigured(VirtualVertex* vertex, bool& configured);
  bool IsConfigured(EquivalenceClass* equivalenceClass, bool& configured);
  bool IsConfigured(const std::vector<ChamferDataUnit>& chain, bool& configured);
  // The dimension system's nodes for tests and debugging, in its own order: bonds are the d
  // nodes then the r nodes.
  std::vector<Bond*> GetBondsFromQSM();
  std::vector<GNode*> GetGNodesFromQSM();
  std::vector<GNode*> GetPassiveGNodesFromQSM();
  std::vector<Node*> GetRulesFromQSM();
  // A bond of the d-type between a and b, either way round; with out, every such bond.
  bool DebugFindAddedQSMBondBetweenGeoms(GeometryBase* a, GeometryBase* b, DimSysDType type,
                                         std::vector<Bond*>* out);
  // Both maps are emptied first.
  void DebugGenerateHeightLockedProfileEdges(std::map<int32_t, std::pair<int, int>>& edges,
                                             std::map<int32_t, double>& values);
  // The scaled edges and vertices, by entity tag.
  const std::map<int32_t, SolverScaledEntity*>& TestGetScaledEntitiesConstructionMap() const {
    return m_scaledEntities;
  }

  // The evaluation and the read-back of its node statuses into one solved status.
  bool CallReEvaluate(const DimSysTransformData* drag = nullptr);
  void CacheStatusesAndComputeSolvedStatus();
  void CacheDNodeStatuses();
  void CacheRNodeStatuses();
  bool CheckBetweenFixedStatus();
  bool IsEndOfBetweenFixedDNode(GNode* node) const;
  bool CheckAllConstraintsSatisfied();
  // Node lists and statuses of the last read-back, one pair per kind.
  const std::vector<Node*>& TestGetCachedGNodes() const { return m_cachedGNodes; }
  const std::vector<int32_t>& TestGetCachedGNodeStatuses() const { return m_cachedGNodeStatuses; }
  const std::vector<Node*>& TestGetCachedDNodes() const { return m_cachedDNodes; }
  const std::vector<int32_t>& TestGetCachedDNodeStatuses() const { return m_cachedDNodeStatuses; }
  std::set<Node*, NodePtrLessThan>& TestGetBondsForBetweenStatusCheck() {
    return m_bondsForBetweenStatusCheck;
  }
  std::set<Node*, NodePtrLessThan>& TestGetECBondsForBetweenStatusCheck() {
    return m_ecBondsForBetweenStatusCheck;
  }
  bool TestIsTKTimerRunning() const { return m_tkTimerRunning; }

  // Equivalent entities: extra tags that lead to another entity's geometry node.
  bool AttachEquivalentEntity(int32_t tag, Geometry* node);
  Geometry* DetachEquivalentEntity(int32_t tag, Geometry* node, Bond** bond = nullptr);
  void DetachEquivalentEntityOfRefDefPair(const RefDefPair& pair);

  // ---- Equivalence classes: one solver form per model class, built once ----
  SolverEquivalenceClass* FindSolverEquivalenceClass(EquivalenceClass* equivalenceClass) const;
  // Null when the class has no solver form.
  const std::list<Bond*>* GetEquivalenceClassBonds(EquivalenceClass* equivalenceClass) const;
  const std::vector<GeometryBase*>* GetEquivalenceClassMemberGeoms(
      EquivalenceClass* equivalenceClass) const;
  // False when the class has no solver form or no member stands for it.
  bool GetEquivalenceClassRepresentative(EquivalenceClass* equivalenceClass, int32_t& tag,
                                         Instance*& instance, GeometrySubtype& subtype) const;
  // The member's geometry, or the construction its class type asks of it; null when none.
  GeometryBase* ConstructEquivalenceClassMemberGeometry(ZEM::EquivalenceClassType type,
                                                        Object* member);
  // Whether a node may be made for the pair; the node it already has goes out when asked for.
  bool CanMakeGeometry(const RefDefPair& pair, Geometry** existing = nullptr);
  // How well the class solved in the last solve; false when the solver cannot tell.
  bool ComputeSolveStatus(EquivalenceClass* equivalenceClass, ZEM::SolveStatus& status);
  // Every member is an unrelaxed reference whose entity carries a fixed relation.
  bool AreAllMembersFixedByRelation(EquivalenceClass* equivalenceClass);
  // A result recorded for the caller, unless one is pending.
  void SetSolverResultIfNone(int32_t result) {
    if (m_solverResult == 0) m_solverResult = result;
  }
  std::map<EquivalenceClass*, SolverEquivalenceClass*, TaggedEntityPtrLessThan>&
  TestGetSolverEquivalenceClasses() {
    return m_solverEquivalenceClasses;
  }

  // Profiles: the purpose of a new geometry node and the bond that keeps an entity in its plane.
  void DetermineGeometryPurpose(Geometry* geometry);
  bool DetermineProfileEntityConstraintType(int32_t entity, DimSysDType& type);
  // The same answer for an entity whose reference heads the class; type may stay as preset.
  bool DetermineProfileClassConstraintType(EquivalenceClass* equivalenceClass, DimSysDType& type);
  bool AddProfileEntityConstraints(int32_t entity, Geometry* geometry);
  // Construction geometry made for a profile edge that counts as profile geometry.
  void AddProfileAuxiliaryGeometry(GeometryBase* geometry);
  // The entities an operation modifies, fixed unless something moves them.
  void AddEntitiesBeingModified(const std::vector<int32_t>& entities);
  const std::set<int32_t>& GetEntitiesToFix() const { return m_entitiesToFix; }

  // Rules: what to do with a rule the solver holds already.
  enum RuleUpdateBehaviour : int32_t {
    RuleUpdateBehaviourNone = 0,
    RuleUpdateBehaviourRebuild = 1,
    RuleUpdateBehaviourUpdateOrder = 2,
  };
  RuleNode* AddOrUpdateRule(const RuleData& data, double order, RuleUpdateBehaviour behaviour);
  RuleNode* AddOrUpdateRule(ConfigureRule& rule, RuleUpdateBehaviour behaviour, double order,
                            ConfigureRule* proxyRule);
  bool AddRules(ConfigureRuleArray& rules, RuleUpdateBehaviour behaviour);
  // The solve status of a persistent rule; false, status 1, when the solver does not hold it.
  bool ComputeSolveStatus(Rule* rule, ZEM::SolveStatus& status);

  // Body stars: one per part, holding the placements of its instances.
  void CreateBodyStars(const std::vector<Instance*>& instances);
  void FixReferences(const std::vector<Reference*>& references, Relation* relation);
  // Holds a face where it is by tying its geometry to a fixed copy of its plane or cylinder
  // (made once per face); a face of another surface class needs nothing. False when the
  // geometry or its copy cannot be made.
  bool EffectivelyFixEntity(int32_t entity);
  const std::map<int32_t, BodyStar*>& GetBodyStars() const { return m_bodyStars; }

  // Offsets: each face's construction adds its constraints when the face's geometry is needed.
  void AddOffsetConstruction(int32_t face, ZEM::ResultType* result);
  OffsetConstruction* GetOffsetConstruction(int32_t face) const;
  void TestAddOffsetConstruction(int32_t face) { AddOffsetConstruction(face, nullptr); }

  // Found data: each record reaches the operation of its kind; a record already added or pure
  // is skipped.
  bool AddFoundData(ConfigureFoundData* data, Interaction* interaction, ZEM::ResultType* result);
  bool AddFoundData(ConfigureFoundData& data, ZEM::ResultType* result);
  // Stops at the first record that fails; the bond lists wait for the caller when deferred.
  bool AddFoundData(ConfigureFoundDataArray& array, bool deferBondLists, ZEM::ResultType* result);

  // The operations found data is dispatched to.
  bool AddProceduralFeature(ConfigureFoundData* data, Interaction* interaction);
  bool AddRelation(Relation* relation, bool addAsRigidGroups,
                   const std::vector<std::pair<RefDefPair, RefDefPair>>* symmetricPairs,
                   ZEM::ResultType* result);
  // Relations into bonds: the bond kind of a relation type (false for types without one), the
  // relation's help data on its bonds, and the status of a solved relation.
  static bool GetDimSysDTypeForRelationType(ZEM::RelationType relationType, DimSysDType& type,
                                            const std::vector<GeometryBase*>& geometries);
  void ApplyRelationHelpDataToBond(Relation* relation, Bond* bond,
                                   const std::vector<GeometryBase*>& geometries);
  void ApplyTangentHelpDataToBond(Relation* relation, Bond* bond,
                                  const std::map<RefDefPair, RefDefPair>* map);
  bool ComputeSolveStatus(Relation* relation, ZEM::SolveStatus& status);
  Bond* CreateOffsetBonds(DimSysDType type, std::vector<GeometryBase*>& geometries, double value,
                          Relation* relation, std::list<Bond*>& bonds);
  SolverWrapCut* FindSolverWrapCut(WrapCut* wrapCut) const;
  void SetSolverResult(int32_t result) { m_solverResult = result; }
  // Whether a bond or relationship added now reaches geometry whose supports were collected;
  // the out list, when given, is replaced by that geometry.
  bool AddingBondBreaksAddSupports(Bond* bond, std::vector<GeometryBase*>* out) const;
  bool AddingRelationshipBreaksAddSupports(const BRLRelationship& relationship,
                                           std::vector<GeometryBase*>* out);
  bool AddingRelationshipBreaksAddSupports(const std::vector<BRLRelationship>& relationships,
                                           std::vector<GeometryBase*>* out);
  // The value a value relation has in the current geometry, from its bond solved with the value
  // free; a null relation answers true with nothing written.
  bool MeasureRelationValueAndValidate(Relation* relation, double& value, bool& valid);
  // Whether the relation's value means something for its bond's geometries (given in reference
  // order) without looking at the solve.
  bool IsRelationMeasurementValid(Relation* relation, const std::vector<GeometryBase*>& geometries);
  void AddOffset(OffsetData& offset, Interaction* interaction);
  void AddPattern(Pattern* pattern, int patternIndex, const std::vector<Reference*>* references);
  EntityPatternStarBase* GetOrMakeEntityPatternStar(Pattern* pattern, Pattern* parent);
  // Patterns: a star made for a pattern that has none (sparse while a second-algorithm configure
  // or propagation runs and the structure suits it, full otherwise), a rigid group for a rigid
  // pattern of fixed spacing, and the spacing dimensions the pattern edits drive.
  EntityPatternStarBase* AddNewEntityPatternStar(
      Pattern* pattern, const std::vector<ZEM::EditFacePatternActionType>* actions,
      Pattern* parent);
  // Null, nothing made, when the pattern has a star already.
  EntityPatternStarBase* AddEditFacePatternConstruction(
      Pattern* pattern, const std::vector<ZEM::EditFacePatternActionType>* actions);
  void ProcessAndAddPattern(Pattern* pattern, int patternIndex,
                            const std::vector<Reference*>* references, Pattern* parent);
  // Copies of the pattern's direction geometries in the set, each kept parallel to its source.
  void AddParallelDirectionCopies(Pattern* pattern, Set* set);
  // The star's spacing dimension with the value and rigidity set; null without one.
  PatternSpacing* AddPatternXSpacing(Pattern* pattern, double value, bool rigid);
  PatternSpacing* AddPatternYSpacing(Pattern* pattern, double value, bool rigid);
  PatternSpacing* AddPatternAxisSpacing(Pattern* pattern, double value, bool rigid);
  Bond* DefineXSpacingValue(Pattern* pattern, double value, bool rigid);
  Bond* DefineYSpacingValue(Pattern* pattern, double value, bool rigid);
  Bond* DefineAxisSpacingValue(Pattern* pattern, double value, bool rigid);
  // Ties the stars of a pattern of patterns' child patterns to the parent's elements.
  void ConnectNestedPatternStars(EntityPatternStarBase* parentStar);
  // A section entity held on its plane and its sources; false, with 93 in the result, only when
  // geometry cannot be represented and the options ask for the code.
  bool AddSectionCluster(Interaction* interaction, const SectionClusterData& data,
                         ZEM::ResultType* result);
  // The entities of the section data the solver holds for the cluster; null when none.
  const std::vector<RefDefPair>* GetSectionClusterData(const SectionClusterData& cluster) const;
  bool AddRigidSectionCluster(Interaction* interaction, const SectionClusterData& data,
                              ZEM::ResultType* result);
  bool AddSectionConstraints(Interaction* interaction, const SectionClusterData& data,
                             ZEM::ResultType* result);
  // The sources' centres, axes and torus spine planes that lie on the plane held to it.
  void AddAnalyticSectionConstraints(const SectionClusterData& data);
  // The section entity's curve, or one of its sources, is of a general class.
  bool IsGeneralSectionCluster(int32_t entity, Section* section);
  bool GetRigidClusterReferences(
      Interaction* interaction, int32_t entity, Instance* cutInstance, Section* section,
      std::vector<std::pair<RefDefPair, ZEM::ReferenceBehaviour>>& references,
      std::vector<RefDefPair>* list);
  void AddVirtualVertex(VirtualVertex* vertex);
  // A blend re-added by configure: its radius held when the data asks, and tangent to each of
  // its unders; false, with the result set, when an under's geometry is not supported.
  bool AddReblend(ReblendData& data, Interaction* interaction, ZEM::ResultType* result);
  // The first face is the blend, the others its unders. The first blend of an operation makes
  // the radius dimension; later ones are tied to it by an equal radius.
  void AddBlendRadiusOpData(BlendRadiusOp* operation, Interaction* interaction,
                            std::vector<int>& faces, double radius, Bond*& radiusBond);
  // A tangency between a blend's geometry and an entity it rests on, the entity held when asked.
  bool AddTopologicalTangency(Interaction* interaction, GeometryBase* blend, int adjacent,
                              bool fixUnder, ZEM::ResultType* result);
  bool AddTopological(const std::vector<int>& entities, Interaction* interaction,
                      ZEM::ResultType* result, std::string label);
  // The entity's geometry bound to the first by a bond of the type; false, with the result set,
  // only when the entity's geometry cannot be represented and the options ask for the code.
  bool AddTopologicalCoincidence(Interaction* interaction, GeometryBase* first, int entity,
                                 DimSysDType type, ZEM::ResultType* result, std::string label);
  void AddTippingPoint(TippingPointData& data, Interaction* interaction);
  void AddRPFUnder(int feature, Interaction* interaction, bool defineRigidity, bool isFixed,
                   bool requireKind2CoordinateSystem);
  void AddPlate(int plateTag, Interaction* interaction, ConfigureFoundData* data);
  void AddPlate2(int plateTag, Interaction* interaction, ConfigureFoundData* data);
  void AddPlate1(int plateTag, Interaction* interaction, ConfigureFoundData* data);
  // The plate's construction geometry for every joint the connector map holds.
  void AddConnectorConstructionsForPlate(Plate* plate, Interaction* interaction);
  // Leaves the two rigid bodies free to move apart along the layer normal and nothing else.
  void ConstrainPlanarSetsOffsetOnly(RigidGroup& first, RigidGroup& second,
                                     GeometryBase* firstPlane, GeometryBase* secondPlane,
                                     int face, std::vector<GeometryBase*>& constructionGeometries);
  void AddRigidThicknessFace(int faceTag, Interaction* interaction);
  // The sheet-metal thickness faces of the session: top-row faces of contour flanges and the
  // variational thickness faces of corners.
  void CollectSheetMetalThicknessFaces(Interaction* session);
  const std::set<int32_t>& GetSheetMetalThicknessFaces() const { return m_sheetMetalThicknessFaces; }
  // Empties both; the pairs whose nodes the configure configured or left able to move, and those
  // able to move.
  void GetConfiguredAndAbleToMoveRefDefPairs(std::set<RefDefPair, RefDefPairLessThan>& configured,
                                             std::set<RefDefPair, RefDefPairLessThan>& able);
  void AddConnector(int jointTag, Interaction* interaction, Object* foundObject);
  // Keeps the face's node tangent to the adjacent face across their common edge (coincident
  // between two lines); whether a bond was made.
  bool AddTangencyToAdjacentFace(Interaction* interaction, GeometryBase* node, int adjacentFace,
                                 bool flag, ZEM::ResultType* result);
  LinearEquation* AddEquation(EquationData* data);
  void AddCoincidentFaces(const std::vector<int>& faces, Interaction* interaction,
                          std::string label);
  void AddFixedEntity(int entity, Interaction* interaction);
  void AddSymmetricPlates(std::vector<int> plates, Relation* relation, Interaction* interaction);
  bool AddEquivalenceClass(EquivalenceClass* equivalenceClass, bool headReferenceOnly);
  bool AddToBodyStarMap(Interaction* interaction, const std::pair<int, Instance*>& reference,
                        ZEM::ReferenceBehaviour behaviour, GeometrySubtype subtype);
  bool AddBodyCoordinateSystem(CoordinateSystem* system, const std::vector<int>& entities,
                               Interaction* interaction, ZEM::ResultType* result);
  void AddContourFlangePosition(ContourFlange* flange, int first, int second);
  void AddContourFlangeRigidPlates(ContourFlange* flange, const std::vector<int>& plates,
                                   int column);
  void AddPatternPosition(const PatternPosition& position);
  // Made once per edge; a construction that could not be made keeps its null entry.
  SolverHeightLockedBcurve* GetOrMakeSolverHeightLockedBcurve(int edge);
  // Null when none is registered.
  SolverHeightLockedBcurve* FindSolverHeightLockedBcurve(int edge) const;
  // Emptied first; in edge order.
  void GetConfiguredSolverHeightLockedBcurves(std::vector<SolverHeightLockedBcurve*>& out);
  // Appends in key order, skipping null entries; answers the size of out.
  unsigned GetSolverWrapCuts(std::vector<SolverWrapCut*>& out) const;
  bool IsPlateInSolver(int plate) const { return m_plates.count(plate) != 0; }
  // Some joint face of the connector is a thin-wall face.
  bool IsConnectorOnThinWall(Connector* connector) const;
  // The offset construction of the connector's first tangent layer face holds its cylinders.
  void MakeCylinderOffsetForConnector(Connector* connector);
  void AddContourFlangeMasterDependency(ContourFlange* flange, const std::vector<int>& entities,
                                        int column);
  // Made once per entity about the scale centre of the first scale-value drag seen; an entity
  // that gets no construction keeps its null entry.
  SolverScaledEntity* GetOrMakeSolverScaledEdgeOrVertex(int entity);
  void AddMirrorConstructions(const MirrorSymmetryPairList* symmetryPairs,
                              const MirrorRigidSymmetryPairList* rigidSymmetryPairs,
                              const MirrorRigidGroupList* rigidGroups);
  RigidGroup* MakeRigidGroup(Interaction* interaction, const std::vector<int>& entities,
                             ZEM::ResultType* result);
  void AddGeneralCornerRowConnectors(Object* corner, int side, const std::pair<int, int>& joints);
  SolverSlotdog* GetOrMakeSolverSlotdog(const Slotdog& slotdog);
  SolverSlotdog* GetSolverSlotdog(const Slotdog& slotdog) const;
  bool AddSlotdog(const Slotdog& slotdog) { return GetOrMakeSolverSlotdog(slotdog) != nullptr; }
  void AddWrapCut(WrapCut* wrapCut, const std::vector<int>& entities, Interaction* interaction,
                  ZEM::ResultType& result);
  // The faces meeting at a bend end-cap edge: the record's heal planes.
  void AddIntersectionEdgeConstructionLine(const std::vector<Reference*>& faces, int edge);
  void AddCornerConstraints(Corner* corner, const std::vector<std::pair<int, int>>& faces);

  // ---- What the solver operations ask for: the selection's rigid group, the solve with or
  // without a drag, and the nodes a drag needs ----
  // Takes ownership; the previous lookup is deleted.
  void SetReplacementLookup(ReplacementLookup* lookup);

  // The configure handler's supports for the pattern position a star element stands for.
  bool AddSupportsFromStarElement(StarElement* element, int index, bool flag);
  // The configure handler's supports for a connector, a plate's direction, contour-flange
  // construction and connector geometry; false without a handler.
  bool AddSupportsFromConnector(Connector* connector, bool flag);
  bool AddSupportsFromPlateDirectionGeometry(Plate2* plate, bool flag);
  bool AddSupportsFromCFConstructionGeometry(Plate2* plate, int index, bool flag);
  bool AddSupportsFromPlate(Plate2* plate, int index, bool flag);
  bool AddSupportsFromPlateAxisPlane(Plate2* plate, int connector);

  // Construction geometry of a reference by subtype: its centre, axis or plane, made once.
  bool GetOrMakeConstructionGeometry(GeometrySubtype subtype, const RefDefPair& pair,
                                     std::vector<GeometryBase*>& out);
  GeometryBase* GetConstructionGeometry(const RefDefPair& pair, GeometrySubtype subtype) const;
  bool MakeConstructionGeometryBasedonGeometrySubtype(GeometryBase* source, GeometrySubtype subtype,
                                                      GeometryBase*& main,
                                                      std::vector<GeometryBase*>& further);
  bool GetOrMakeConstructionGeometryForRefDef(GeometrySubtype subtype, const RefDefPair& pair,
                                              Geometry*& node, GeometryBase*& main,
                                              std::vector<GeometryBase*>& further);
  GeometryBase* TestFindConstructionGeometry(GeometryBase* source, GeometrySubtype subtype) const;
  // Copies of construction and section geometry.
  bool ConstructGeometryCopy(GeometryBase* source, GeometryBase*& out, const Xform* xform);
  // Not added to the dimension system.
  GeometryBase* CreateSectionPlaneConstructionGeometry(const RefDefPair& plane, Instance* target);
  GeometryBase* FindOrMakeProfilePlane(Profile* profile);
  void AddProfileBond(Object* profile, Bond* bond);
  // The tangent lines of height-locked B-curves.
  void AddBcurveTangentNode(GeometryBase* node);
  const std::set<GeometryBase*, NodePtrLessThan>& GetBcurveTangentNodes() const {
    return m_bcurveTangentNodes;
  }
  // A point at the analytic surface's location; false for other geometry.
  bool ConstructConstructionPoint(int32_t entity, GeometryBase*& out);
  // A point at the analytic position of a plane, cylinder, cone, sphere or torus face (a cone's
  // apex, a sphere's or torus's centre); false and null for other surfaces.
  bool MakeConstructionPointForFace(int face, GeometryBase*& point);
  // The fixed point at the scale centre, made once; null unless the first operation is a
  // scale-value drag.
  GPoint* FindOrMakeScaleCentrePoint();

  // Sections: which instance a section cuts and which entities its constraints involve. The
  // collected map and the plane list are added to, never cleared.
  using SectionEntityMap = std::map<RefDefPair, ZEM::ReferenceBehaviour, RefDefPairLessThan>;
  bool IsASectionInstance(Interaction* interaction, Instance* instance);
  bool IsASectionPlane(Interaction* interaction, const RefDefPair& pair);
  Instance* GetCutInstance(Instance* instance);
  Reference* GetSectionPlaneForInstance(Instance* instance);
  bool IsEntityRequiringSectionConstraints(int32_t edge, Section* section);
  bool IsSectionBlendWithUnders(Interaction* interaction, int32_t entity, Instance* instance,
                                Section* section, SectionEntityMap* collected, int& resultCode);
  bool GetRefDefPairsForSectionEdge(Interaction* interaction, int32_t edge, Instance* cutInstance,
                                    Section* section, SectionEntityMap* collected,
                                    std::vector<RefDefPair>* planes);
  bool IsRequiredSectionSourceBlend(Interaction* interaction, int32_t edge, int32_t source,
                                    Instance* cutInstance, Section* section,
                                    SectionEntityMap* collected, std::vector<RefDefPair>* planes,
                                    int* resultCode);
  bool IsRequiredSectionEdgeItself(int32_t edge, Instance* cutInstance, Section* section,
                                   SectionEntityMap* collected, std::vector<RefDefPair>* planes);
  bool IsRequiredSectionEdgeWithSources(int32_t edge, const std::vector<int32_t>& sources,
                                        Instance* cutInstance, Section* section,
                                        SectionEntityMap* collected,
                                        std::vector<RefDefPair>* planes);
  bool IsRequiredSectionEdge(int32_t edge, Instance* cutInstance, Section* section,
                             SectionEntityMap* collected, std::vector<RefDefPair>* planes);
  bool IsRequiredSectionEdgeForDependentBlends(int32_t edge, int32_t entity,
                                               Instance* cutInstance, Section* section,
                                               SectionEntityMap* collected,
                                               std::vector<RefDefPair>* planes);

  // Rigid sets: merging, the rules and profile planes kept per set, and rigid groups.
  void UnionSets(Set* kept, Set* merged);
  void UnionGeometryWithSet(Set* set, GeometryBase* geometry);
  void MakeProfilePlaneCopyForSet(Set* set, Profile* profile);
  void StoreRuleWaitingOnSet(RuleData& rule, Set* set);
  void ProcessRulesWaitingOnSet(Set* set);
  RigidGroup* MakeRigidGroup(const std::vector<Reference*>& references, ZEM::ResultType* result);
  RigidGroup* MakeRigidGroupFromRefDefPairs(Interaction* interaction,
                                            const std::vector<std::pair<RefDefPair, ZEM::ReferenceBehaviour>>& records,
                                            ZEM::ResultType* result);
  RigidGroup* MakeConstructionGeometryRigidGroup(Interaction* interaction, GeometryBase* geometry);
  RTNode* GetRTNode(Instance* instance);
  BodyStar* GetBodyStar(const ZEMBody& body) const;
  BodyStar* GetBodyStar(const ZEMPart& part) const;
  ContourFlangeStar* GetContourFlangeStar(ContourFlange* flange) const;
  // Made for the flange on first use.
  ContourFlangeStar* GetOrMakeContourFlangeStar(ContourFlange* flange);
  EntityPatternStarBase* GetEntityPatternStar(Pattern* pattern) const;
  void GetSolverPatterns(std::vector<Pattern*>& patterns) const;
  std::map<Set*, std::map<Object*, GeometryBase*, TaggedEntityPtrLessThan>, NodePtrLessThan>&
  TestGetSetProfilePlaneCopies() {
    return m_setProfilePlaneCopies;
  }
  std::map<Object*, std::list<Bond*>, TaggedEntityPtrLessThan>& TestGetProfileBonds() {
    return m_profileBonds;
  }
  std::map<Object*, GeometryBase*, TaggedEntityPtrLessThan>& TestGetProfilePlanes() {
    return m_profilePlanes;
  }

  // Body stars and fixing.
  void CreateStarForSectionInstance(Instance* instance);
  void FixReference(Reference* reference, Relation* relation);
  bool AddToBodyStarMap(Interaction* interaction, int32_t entity);
  bool AddToBodyStarMap(Reference* reference, GeometrySubtype subtype);

  // ---- Read-back of a solve, hand-over from configure and the operations, mobility and
  // configured-state queries, tipping points, relation help data ----
  // The node's change code, 0 when unchanged or never in the dimension system (the record is
  // then untouched); 16 for a free spline curve's new shape.
  int32_t GetDimSysTransform(GNode* node, ChangedGeomData* out);
  // The identity and not found unless the feature's rigid set moved.
  void GetFeatureTransform(int32_t feature, Xform& xform, bool* found);
  // Adds each body that moves by one transform; a body already in the map keeps its transform.
  void GetSingleTransformBodies(std::map<ZEMBody, LX_TRANSF_sf_t>& bodies);
  // Appended to: the model geometry the solve drives, by entity kind, and the tipping points'
  // construction points with their vertices.
  void GetQSMDrivenGeometries(std::vector<Geometry*>& faces, std::vector<Geometry*>& edges,
                              std::vector<Geometry*>& vertices, std::vector<Geometry*>& others,
                              std::map<GeometryBase*, int32_t, NodePtrLessThan>& pointToVertex,
                              bool configuredOnly);

  void SetBcurvesToHeightLock(const std::set<int32_t>& edges) { m_heightLockedBcurveEdges = edges; }
  bool IsHeightLockedBcurve(int32_t edge) const {
    return m_heightLockedBcurveEdges.count(edge) != 0;
  }
  // Only the edges of height-locked b-curve constructions.
  void GetHeightLockedBcurveEdges(std::vector<int32_t>& edges) const;
  void SetPlatesChangingRadius(const std::set<int32_t>& plates) { m_platesChangingRadius = plates; }
  bool IsPlateChangingRadius(int32_t plate) const {
    return m_platesChangingRadius.count(plate) != 0;
  }
  // Whoever edits bend radii fills it through the reference.
  std::set<int32_t>& GetPlatesChangingRadius() { return m_platesChangingRadius; }
  const std::set<int32_t>& GetPlatesChangingRadius() const { return m_platesChangingRadius; }
  void SetContourFlangeColumnsToFix(ContourFlange* flange, const std::set<int32_t>& columns);
  const std::map<ContourFlange*, std::set<int32_t>, TaggedEntityPtrLessThan>&
  GetContourFlangeColumnsToFix() const {
    return m_contourFlangeColumnsToFix;
  }
  void SetOperationAddedFaces(OperationsManager* operations);
  bool IsOperationAddedFace(int32_t face) const { return m_operationAddedFaces.count(face) != 0; }
  bool MoveWrapCutConnectorAxisToDragSet(WrapCut* wrapCut);
  void CollectEndsOfBetweenFixedDNodes();
  // An existing key keeps its radius.
  void SetBendRadiiOfOperation(const std::map<RefDefPair, double, RefDefPairLessThan>& radii);
  const std::map<RefDefPair, double, RefDefPairLessThan>& GetBendRadiiOfOperation() const {
    return m_bendRadiiOfOperation;
  }
  void SetRelationEvaluated(Relation* relation, const double* value);
  // False when the relation has no solver relation.
  bool SetRelationValue(Relation* relation, double value);
  bool SetRelationNonRigid(Relation* relation);
  // A relation's value node, made on request from its first value bond, which becomes variable.
  VNode* GetVNodeForRelation(Relation* relation, bool create);
  bool GetVariableRelationValue(Relation* relation, double& value);
  // The relation's per-reference help data on the bond; geometries in reference order, or
  // looked up in the geometry map through the optional substitutes.
  void SetBondHelpDataFromRelation(Relation* relation, TypedBond* bond,
                                   const std::vector<GNode*>& geometries);
  void SetBondHelpDataFromRelationReferences(Relation* relation, TypedBond* bond,
                                             const std::map<RefDefPair, RefDefPair>* substitutes);
  // Owned by the solver.
  EquationCoefficientBase* MakeSimpleEquationCoefficient(double value);
  void MakeTermsForEquation(EquationData* data,
                            std::vector<std::pair<VNode*, DimSysEquationCoefficient*>>& terms);
  void AddEquation(LinearEquation* equation);
  void AddEquationCoefficient(EquationCoefficientBase* coefficient);
  // The one variable scale operations drive, held at 1 until a scaling value is set.
  VNode* GetOrMakeSolverScaleValueVariable();
  void SetScalingValue(double value);
  LinearEquation* TestGetScalingValueVariableEquation() const { return m_scaleValueEquation; }
  // The value is the last one given for the relation.
  bool RelationIsEvaluated(Relation* relation, bool* hasValue, double* value) const;
  // Only a node with a solver node is recorded.
  void SetNodeForBetweenStatusCheck(Node* node);
  void SetRelationNodesForBetweenStatusCheck(Relation* relation);
  void SetECNodesForBetweenStatusCheck(EquivalenceClass* equivalenceClass);
  void SetScaledEntityNodesForBetweenStatusCheck();
  // Makes the pair only when both are null.
  void SetupEqualDistanceNode(Object* object, EqualDistanceNode*& node, EqualDistanceValue*& value);
  // 0 without a lookup or a replacement.
  int32_t GetReplacementEntity(int32_t entity);
  ZEM::Version GetInteractionVersionOrCurrent() const;
  std::set<Node*, NodePtrLessThan>& TestGetEndsOfBetweenFixedDNodesToCheck() {
    return m_endsOfBetweenFixedDNodesToCheck;
  }

  // True when the question could be answered; the answers go into the out-parameters. A pair
  // the solver does not hold cannot move and is not configured.
  bool IsAbleToMove(const RefDefPair& pair, bool& able, bool* configured);
  // False when the solver holds no plate construction for the plate.
  bool IsAbleToMove(int32_t plate, bool& able, bool* configured);
  bool IsRigidGroupAbleToMove(const RefDefPair& pair, bool& inRigidGroup, bool& able,
                              bool* configured);
  bool IsConfigured(const RefDefPair& pair, bool& configured);
  bool IsConfigured(const RefDefPair& pair);
  bool IsConfigured(const OffsetData& offset, bool& configured);
  bool IsConfigured(Mirror* mirror, const std::pair<Reference*, Reference*>& references,
                    bool& configured);
  bool IsAnyFeatureEntityConfigured(int32_t feature, bool& configured,
                                    const std::set<RefDefPair, RefDefPairLessThan>& extra);
  bool IsFeatureConfigured(int32_t feature, bool& configured,
                           const std::set<RefDefPair, RefDefPairLessThan>& extra);
  // Added to, not cleared; a pair can land in both sets.
  void GetConfiguredEntities(std::set<RefDefPair, RefDefPairLessThan>& configured,
                             std::set<RefDefPair, RefDefPairLessThan>& notConfigured) const;
  bool NonconfiguredBondIsBetweenFixed(Bond* bond);
  bool NonconfiguredBondIsBetweenSetMembers(Bond* bond);
  bool IsOneOfGeometriesBeingReplaced(GNode* a, GNode* b, int& which, int& geometryClass);
  RuleData GetRuleData(Rule& rule) const;
  SolverRule* FindSolverRule(const RuleData& data) const;
  RuleNode* FindRuleNode(const RuleData& data) const;
  // The rule node leaves the dimension system; the solver rule stays.
  void RemoveRule(const RuleData& data);
  // The owner is kept typed; the relation among owners takes the bonds made.
  void ListRelationshipForAddBonds(const std::vector<GeometryBase*>& geometries,
                                   BRLRelationshipType type, Object* owner);
  SolverRelation* GetSolverRelation(Relation* relation) const;
  bool TestCheckGeometryDeleted(const std::pair<RefDefPair, int32_t>& key) const;
  Bond* TestCreateHardRule(const RuleData& data, double value);
  RuleNode* TestCreateRuleNode(const RuleData& data, double value);
  void TestGetRuleNodes(std::vector<RuleNode*>& nodes) const;
  // Owned.
  std::map<RuleData, SolverRule*, RuleDataLessThan>& TestGetSolverRules() { return m_solverRules; }
  std::map<ZEMBody, RigidGroup*>& TestGetBodyCSysRigidGroups() { return m_bodyCSysRigidGroups; }
  std::map<int32_t, SolverHeightLockedBcurve*>& TestGetSolverHeightLockedBcurveMap() {
    return m_solverHeightLockedBcurves;
  }
  std::map<int, SolverSlotdog*>& TestGetSolverSlotdogMap() { return m_solverSlotdogs; }
  const std::map<ContourFlange*, std::set<int32_t>, TaggedEntityPtrLessThan>&
  TestGetContourFlangeColumnsToFix() const {
    return m_contourFlangeColumnsToFix;
  }
  // The pattern's star when it is a full entity pattern star, else null.
  EntityPatternStar* TestGetEntityPatternStarDerived(Pattern* pattern) const;
  // The geometry (or construction geometry) that stands for the reference or equivalence class
  // now; nothing is made but the class's solver form.
  GeometryBase* TestGetEquivalenceClassGeom(Object* object);
  std::map<ContourFlange*, std::set<std::pair<int, int>>, TaggedEntityPtrLessThan>&
  GetContourFlangeMasterToNonMasterLinkedEntitiesMap() {
    return m_contourFlangeMasterToNonMasterLinkedEntities;
  }

  // An empty entry is made for a vertex without records.
  std::vector<TippingPointData>& GetTippingPointDataForVertex(int32_t vertex) {
    return m_tippingPoints[vertex];
  }
  bool IsVertexUnableToMoveDueToTippingPointData(int32_t vertex);
  // All records must share one construction point; false, and nothing changes, otherwise.
  bool RemoveTippingPoints(const std::vector<TippingPointData*>& records);
  std::vector<Geometry*> TestGetConstructionPointFromTippingVertex(int32_t vertex) const;
  std::vector<Geometry*> TestGetConstructionPointsForTipping() const;
  const std::vector<Bond*>* TestGetVirtualVertexBonds(VirtualVertex* vertex) const {
    auto found = m_virtualVertexBonds.find(vertex);
    return found != m_virtualVertexBonds.end() ? &found->second : nullptr;
  }

  // Each relation's help data from where its first bond acts after the solve.
  void UpdateRelationEndData();
  bool RemoveRelation(Relation* relation);
  void PopulateRelationsOfRigidGroups(
      std::map<RigidGroup*, Relation*>& relations) const;
  void ToggleHalfSpaceForReplacement(int32_t first, int32_t second, int32_t classCode, int which,
                                     bool* firstFlag, bool* secondFlag);
  static ZEM::RelationSubtype NormaliseRelationSubtype(ZEM::RelationSubtype subtype);

 private:
  // The pair, behaviour and subtype a reference or an equivalence class (added to the solver
  // for the purpose) stands for; false for other objects and classes without a solver form.
  bool FindEquivalenceClassGeomKey(Object* object, RefDefPair& pair,
                                   ZEM::ReferenceBehaviour& behaviour, GeometrySubtype& subtype);
  // The geometry of a blend entity that can carry radius data, made through its body star when
  // missing; null for other entities.
  Geometry* FindOrMakeBlendGeometry(Interaction* interaction, int32_t blend);

  Interaction* m_interaction = nullptr;
  ConfigureManagerBase* m_configureManager = nullptr;
  bool m_tkTimerRunning = false;
  double m_tkTimer = 0.0;
  DimSys* m_dimSys = nullptr;
  SolverDimSysExtension* m_dimSysExtension = nullptr;
  int32_t m_solverResult = 0;
  int32_t m_solvedStatus = 0;
  KSVEmulator* m_ksvEmulator = nullptr;
  std::map<RefDefPair, Geometry*, RefDefPairLessThan> m_refDefPairToGeometry;
  ReplacementLookup* m_replacementLookup = nullptr;
  std::map<int32_t, std::tuple<Relation*, bool, bool>> m_bendRadiusOperationData;
  std::map<Bond*, VNode*> m_bondVNodes;
  std::vector<LinearEquation*> m_linearEquations;
  std::vector<VNode*> m_vNodes;
  std::map<Relation*, VNode*> m_relationVNodes;
  std::vector<EquationCoefficientBase*> m_equationCoefficients;
  VNode* m_scaleValueVariable = nullptr;
  LinearEquation* m_scaleValueEquation = nullptr;
  std::set<int32_t> m_offsetFaces;
  std::map<std::pair<int, int>, GeometryBase*> m_generalCornerRowConnectorPlanes;
  // Each general corner is constrained once.
  std::set<Corner*, TaggedEntityPtrLessThan> m_processedCorners;
  std::set<GeometryBase*, NodePtrLessThan> m_profileAuxiliaryGeometries;
  std::map<int32_t, GeometryBase*> m_bendEndCapIntersectionEdgeConstructionLines;
  HardOrthoLockingConstruction m_hardOrthoLocking;
  ConfigureCallbackHandler* m_configureCallbackHandler = nullptr;
  DimSysConfigureResult m_ksvConfigureResult = DimSysConfigureResultAborted;
  bool m_usesStaticJournal = false;
  bool m_journalLabelsWritten = false;
  bool m_ksvConfigureStatusIsAvailable = false;
  std::vector<Bond*> m_drivingDimensions;
  std::map<Relation*, SolverRelation*, TaggedEntityPtrLessThan> m_solverRelations;
  // Owned. The classes under construction answer no while nested classes are added, so classes
  // nesting in a cycle end.
  std::map<EquivalenceClass*, SolverEquivalenceClass*, TaggedEntityPtrLessThan>
      m_solverEquivalenceClasses;
  std::set<EquivalenceClass*> m_equivalenceClassesBeingBuilt;
  std::set<int32_t> m_planarFacesUsingFaceNormal;
  std::set<int32_t> m_sheetMetalThicknessFaces;
  std::set<int32_t> m_operationRelationEntities;
  std::set<int32_t> m_heightLockedBcurveEdges;
  std::set<GeometryBase*, NodePtrLessThan> m_lateGeometries;
  std::map<int32_t, Bond*> m_profileEntityBonds;
  std::map<Object*, std::list<Bond*>, TaggedEntityPtrLessThan> m_profileBonds;
  std::map<Object*, std::set<int32_t>, TaggedEntityPtrLessThan> m_processedProfileEntities;
  RigidGroupMap m_rigidGroups;
  // Per section cluster the solver took, the pairs it stands for: (section, cut instance, entity).
  std::map<std::tuple<Section*, Instance*, int32_t>, std::vector<RefDefPair>> m_sectionClusterData;
  std::vector<Node*> m_cachedGNodes, m_cachedDNodes, m_cachedRNodes, m_cachedVNodes,
      m_cachedENodes, m_cachedPNodes, m_cachedRuleNodes;
  std::vector<int32_t> m_cachedGNodeStatuses, m_cachedDNodeStatuses, m_cachedRNodeStatuses,
      m_cachedVNodeStatuses, m_cachedENodeStatuses, m_cachedPNodeStatuses,
      m_cachedRuleNodeStatuses;
  std::set<Node*, NodePtrLessThan> m_bondsForBetweenStatusCheck;
  std::set<Node*, NodePtrLessThan> m_ecBondsForBetweenStatusCheck;
  std::set<Node*, NodePtrLessThan> m_endsOfBetweenFixedDNodesToCheck;
  std::vector<BRLRelationship> m_relationshipsToAdd;
  std::set<int32_t> m_entitiesToFix;
  // Keyed by parent body; several bodies of one part share a star.
  std::map<int32_t, BodyStar*> m_bodyStars;
  std::map<int32_t, OffsetConstruction*> m_offsetConstructions;
  // Each owned once: a star under several bodies, a group under several references.
  void DeleteBodyStars();
  void DeleteEntityPatternStars();
  void DeleteRigidGroups();
  // The rigid features, plates and wrap cuts registered, each once.
  void DeleteRegisteredConstructions();
  // The replacement lookup, subtype constructions, height-locked curves, scaled entities and
  // offset constructions; their containers are emptied.
  void DeleteConstructions();
  void DeleteSolverRelations();
  void DeleteSolverSlotdogs();
  std::set<RigidGroup*> m_rigidGroupSet;
  // In the order made.
  std::vector<RigidGroup*> m_constructionRigidGroups;
  std::vector<GeometrySubtypeConstruction*> m_geometrySubtypeConstructions;
  std::map<std::pair<RefDefPair, int32_t>, std::vector<GeometryBase*>, RefDefGeomSubtypePairLessThan>
      m_subtypeGeometry;
  std::map<Set*, std::map<Object*, GeometryBase*, TaggedEntityPtrLessThan>, NodePtrLessThan>
      m_setProfilePlaneCopies;
  std::map<Set*, std::vector<RuleData>, NodePtrLessThan> m_rulesWaitingOnSets;
  std::map<Object*, GeometryBase*, TaggedEntityPtrLessThan> m_profilePlanes;
  std::map<ContourFlange*, ContourFlangeStar*, TaggedEntityPtrLessThan> m_contourFlangeStars;
  std::map<Pattern*, EntityPatternStarBase*, TaggedEntityPtrLessThan> m_entityPatternStars;
  // Read-back, hand-over, mobility and tipping points.
  std::map<int32_t, SolverRigidFeature*> m_rigidFeatures;
  // The fixed copies made to hold entities in place; the nodes belong to the dimension system.
  std::map<int32_t, GeometryBase*> m_effectivelyFixedEntities;
  std::map<ZEMBody, RigidGroup*> m_bodyCSysRigidGroups;
  std::map<RuleData, SolverRule*, RuleDataLessThan> m_solverRules;
  std::vector<SolverRule*> m_retiredSolverRules;
  std::map<int32_t, std::vector<TippingPointData>> m_tippingPoints;
  // The coincidences tying each virtual vertex's point to its defining references.
  std::map<VirtualVertex*, std::vector<Bond*>> m_virtualVertexBonds;
  std::map<int32_t, SolverHeightLockedBcurve*> m_solverHeightLockedBcurves;
  std::set<GeometryBase*, NodePtrLessThan> m_bcurveTangentNodes;
  std::map<int32_t, SolverScaledEntity*> m_scaledEntities;
  GPoint* m_scaleCentreGeometry = nullptr;
  Vec m_scaleCentre;
  bool m_scaleCentreIsSet = false;
  std::map<ContourFlange*, std::set<std::pair<int, int>>, TaggedEntityPtrLessThan>
      m_contourFlangeMasterToNonMasterLinkedEntities;
  std::map<int32_t, Plate*> m_plates;
  std::map<int32_t, Connector*> m_connectors;
  // In tag order, so the wrap cuts are walked the same way every run.
  std::map<WrapCut*, SolverWrapCut*, TaggedEntityPtrLessThan> m_solverWrapCuts;
  // Wrap-cut forms replaced by a later add, kept until the solver goes.
  std::vector<SolverWrapCut*> m_retiredSolverWrapCuts;
  std::vector<Connector*> m_retiredConnectors;
  // By the slot-dog's index; null for one that could not be made.
  std::map<int, SolverSlotdog*> m_solverSlotdogs;
  std::vector<SolverMirrorSymmetryPair*> m_mirrorSymmetryPairs;
  std::vector<SolverMirrorRigidSymmetryPair*> m_mirrorRigidSymmetryPairs;
  std::vector<SolverMirrorRigidGroup*> m_mirrorRigidGroups;
  // Owned, in the order made; emptied.
  void DeleteMirrorConstructions();
  friend class SolverTester;
  std::set<int32_t> m_platesChangingRadius;
  std::map<ContourFlange*, std::set<int32_t>, TaggedEntityPtrLessThan> m_contourFlangeColumnsToFix;
  std::set<int32_t> m_operationAddedFaces;
  std::map<RefDefPair, double, RefDefPairLessThan> m_bendRadiiOfOperation;
  std::set<Relation*, TaggedEntityPtrLessThan> m_evaluatedRelations;
  std::vector<std::pair<Relation*, double>> m_evaluatedRelationValues;
  void DeleteSolverRules();

  // ---- What the configure step of the update asks ----
 public:
  // Appends the rigid procedural features of the solve, in tag order.
  void GetRigidFeatures(std::vector<int32_t>& out) const;
  const std::map<int32_t, SolverRigidFeature*>& GetRigidFeatureMap() const {
    return m_rigidFeatures;
  }
  // Joint tag to its connector construction, in tag order.
  const std::map<int32_t, Connector*>& GetConnectorMap() const { return m_connectors; }
  // Moves the help points of the solver's relations to the solved positions.
  void UpdateRelationHelpPoints();

  // ---- Snapping: relations tried one at a time on a solved system ----
  // What one snapping attempt, or a whole snap, added: the relations, their bonds, the geometry
  // nodes made or fixed for their references, and the nodes those replaced.
  struct SnappingState {
    std::vector<Relation*> relations;
    std::vector<Bond*> dimensions;
    std::vector<std::pair<RefDefPair, Geometry*>> geometries;
    std::vector<std::pair<RefDefPair, Geometry*>> replacedGeometries;
    // Nodes that were free before the attempt fixed them.
    std::vector<Geometry*> fixedGeometries;
    void Append(const SnappingState& other);
    void Clear();
  };
  // The first reference must be held by the solver; the others are held where they stand.
  // False, the result set when the relation itself is refused, when it cannot be added.
  bool AddSnappingRelation(Relation* relation, SnappingState& attempt, ZEM::ResultType* result);
  // A snap update's relation with its references held where they stand; what the references
  // lacked (own geometry, construction geometry) and the nodes replaced are reported.
  bool AddSnapRelation(Relation* relation, std::vector<RefDefPair>& missingReferences,
                       std::vector<std::pair<RefDefPair, GeometrySubtype>>& missingConstructions,
                       std::map<RefDefPair, GeometryBase*, RefDefPairLessThan>& replacedGeometries,
                       ZEM::ResultType* result);
  // The relation's bonds leave the dimension system and the solver forgets it.
  void RemoveSnappingRelation(Relation* relation);
  // The nodes the state made are forgotten, the ones it replaced come back, the ones it fixed
  // are freed; the state is emptied.
  void RestoreSnappingState(SnappingState& state);
  // Ends a snap: the solution and statuses stay those of the last solve, which held the
  // satisfied conditions.
  void FinishSnapping() {}

  // ---- Offsets in the dimension system: offset bonds, their half spaces, offset constructions ----
  // Always true; a bond the dimension system refuses is simply not made.
  bool AddSameSideCoincidentBond(GeometryBase* first, GeometryBase* other);
  // The thickness bond, or null; orientation bonds go to the extra list. The caller adds them all.
  Bond* SetupOffsetBond(Geometry* first, Geometry* second, double thickness, int alignment,
                        bool setSides, bool forRelation, std::list<Bond*>* extraBonds,
                        Relation* relation);
  Bond* CreateEqualDistanceConstraint(Geometry* first, Geometry* second, int kernelClass,
                                      int alignment, EqualDistanceNode* node, bool withHalfSpaces,
                                      Relation* relation);
  // A set flag is half space 1, a clear one 2; false when the sides cannot be decided.
  bool ComputeHalfSpaces(Geometry* first, Geometry* second, int kernelClass, int alignment,
                         bool& flip1, bool& flip2, Relation* relation);
  bool ComputeHalfSpacesForOffset(Geometry* first, Geometry* second, int kernelClass,
                                  int alignment, double value, bool& flip1, bool& flip2);
  bool DetermineReferenceSense(Geometry* geometry, Relation* relation, bool& sense);
  // Adds to the set; never empties it.
  void BuildPlanarFacesUsingFaceNormal(Interaction* interaction);
  bool HasPendingRelationValue(Relation* relation) const;
  void AddEqualDistanceValue(Relation* relation, EqualDistanceValue* value);
  const std::map<Relation*, EqualDistanceValue*>& GetRelationToEDVMap() const {
    return m_relationToEDVMap;
  }
  // Faces of thin walls, whose offsets without a relation keep only their orientation.
  bool IsThinWallFace(int32_t face) const { return m_thinWallFaces.count(face) != 0; }
  std::set<int32_t>& TestGetThinWallFaces() { return m_thinWallFaces; }
  // Takes ownership; each face of the construction is then looked up to it.
  void RegisterOffsetConstruction(OffsetConstruction* construction,
                                  const std::map<int, int>* dominantPlateSides);
  bool plateHasDominantLayer1(int plate, bool& notSecond, bool& first);
  const std::vector<OffsetConstruction*>& TestGetOwnedOffsetConstructions() const {
    return m_ownedOffsetConstructions;
  }

 private:
  std::map<Relation*, EqualDistanceValue*> m_relationToEDVMap;
  std::set<int32_t> m_thinWallFaces;
  std::vector<OffsetConstruction*> m_ownedOffsetConstructions;
  std::map<int, int> m_plateDominantLayers;
};

// The elements common to a and b, ascending, each as often as it occurs in both; with
// alreadySorted the inputs must be ascending, else sorted copies are intersected.
void IntersectSortedIntVectors(const std::vector<int>& a, const std::vector<int>& b,
                               std::vector<int>& out, bool alreadySorted);

}  // namespace ZEMUNIT015
