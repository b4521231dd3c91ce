// What both configure algorithms share for one configure of one edit: the links to the session,
// solver, update manager and operations manager; the found data and rules collected for the
// solver; the persistent found data and rules of earlier configures; the model maps the
// decisions read; the seed sets; and the configure result. A manager lives for one configure and
// does not own the session, solver, update manager or operations manager.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/IntegerDoublePair.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/BlendRadiusChangeRuleData.h"
#include "configure/base/ConfigureFoundDataArray.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleArray.h"
#include "configure/base/ContourFlangeDataCache.h"
#include "configure/base/CornerDataCache.h"
#include "configure/base/EntitiesWithImpliedRadius.h"
#include "finders/support/OrtholockFaceExcluder.h"
#include "foundation/Dir.h"
#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/ZEMPart.h"
#include "model/base/ZEMPartLessThan.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

enum RedundantConditionType : int32_t;

class BehaviourGraph;
class BendConstruction;
class ChamferChainArray;
class CoincidentControlDataArray;
class ConfigureConnectionArray;
class ConfigureRuleCluster;
class ContourFlange;
class CoordinateSystem;
class EquivalenceClass;
class FoundData;
class FoundDataMember;
class Instance;
class Interaction;
class LaminarEdgeControlDataUnitArray;
class MirrorManager;
class OffsetDataArray;
class OperationsManager;
class Pattern;
class PlateConstruction;
class Object;
class ReblendChainArray;
class RigidCollections;
class VirtualVertex;
class Reference;
class Relation;
class Rule;
class Solver;
class TaggedEntity;
class UpdateManager;

class ConfigureManagerBase {
 public:
  using RefDefPairSet = std::set<RefDefPair, RefDefPairLessThan>;
  // Sets of persistent records are walked in tag order, never in address order.
  using FoundDataSet = std::set<FoundData*, TaggedEntityPtrLessThan>;
  using ExistingFoundDataMap = std::map<int32_t, FoundDataSet>;
  using ExistingRuleMap = std::map<ConfigureRule, Rule*, ConfigureRuleLessThan>;
  using ExistingMemberMap = std::map<int32_t, FoundDataMember*>;
  using PartInstancesMap =
      std::map<ZEMPart, std::pair<bool, std::vector<Instance*>>, ZEMPartLessThan>;
  using BodyCoordinateSystemsMap = std::map<ZEMBody, std::vector<CoordinateSystem*>>;
  using BodyCoordinateSystemMap = std::map<ZEMBody, CoordinateSystem*>;

  ConfigureManagerBase(Interaction* interaction, UpdateManager* updateManager,
                       OperationsManager* operationsManager);
  virtual ~ConfigureManagerBase();
  ConfigureManagerBase(const ConfigureManagerBase&) = delete;
  ConfigureManagerBase& operator=(const ConfigureManagerBase&) = delete;

  // ---- Virtual interface ----
  virtual LaminarEdgeControlDataUnitArray& GetLaminarEdgeControlArray() = 0;
  virtual OffsetDataArray& GetOffsetDataArray() = 0;
  virtual CoincidentControlDataArray& GetCoincidentControlDataArray() = 0;
  virtual const ReblendChainArray& GetReblendChainData() = 0;
  const ReblendChainArray& TestGetReblendChainData() { return GetReblendChainData(); }
  virtual ChamferChainArray& GetChamferChainArray() = 0;
  virtual const std::map<int, std::vector<int>>& GetWrapCutBendPartnerData() const {
    return m_wrapCutBendPartners;
  }
  virtual void GetConfigureConnectionsArray(ConfigureConnectionArray& out) = 0;
  // Whether the reblend face and the faces coincident with it are pure; the radius when asked.
  virtual bool IsDependentBlendPure(int32_t face, double* radius) = 0;
  virtual bool IsDependentChamferPure(int32_t face) = 0;
  // The first set pure and the second not; the entity is not consulted.
  virtual bool ComparePurity(int32_t entity, const std::vector<int32_t>& first,
                             const std::vector<int32_t>& second) = 0;
  virtual bool AreEntitiesRigidTogether(const std::pair<int32_t, int32_t>& entities);
  virtual bool IsFixedReference(const RefDefPair& /*pair*/) { return false; }
  virtual bool IsFixedAxisReference(const RefDefPair& /*pair*/) { return false; }
  virtual bool IsFixedForKind(const RefDefPair& pair, int kind) = 0;
  // Only the exhaustive-propagation manager suppresses kinds of redundant condition.
  virtual bool IsRedundantConditionTypeSuppressed(RedundantConditionType /*type*/) { return false; }
  virtual void GetFixedRefDefPairs(std::vector<RefDefPair>& /*out*/) {}
  virtual void GetFixedAxisRefDefPairs(std::vector<RefDefPair>& /*out*/) {}
  virtual bool GetIgnoreProfileVertexSymmetry() { return false; }
  virtual bool IsFoundDataInSolver(const ConfigureFoundData& datum, bool& inSolver,
                                   bool& impure) = 0;
  virtual bool WasRuleApplied(const ConfigureRule& rule, bool ask, bool& applied);
  virtual bool GetRuleInSolverStatus(const ConfigureRule& rule, bool& active) = 0;
  virtual bool WasRuleSolved(const ConfigureRule& rule, bool ask, bool& solved);
  virtual bool ShouldGenerateInternalFreedomRule(RefDefPair& pair);
  virtual bool CheckReblend(int32_t /*entity*/) { return false; }
  virtual bool ShouldGenerateCantedRule(RefDefPair& pair);
  virtual bool IsRadiusConstrained(int32_t /*entity*/) { return false; }
  virtual bool AddRule(const ConfigureRule& rule);
  virtual bool AddRule(const ConfigureRule& rule, int& position, bool* addedRedundant);
  virtual void InsertPatternRedundantData(const std::vector<Pattern*>& patterns) = 0;
  virtual void FixEntity(int32_t /*tag*/) {}
  virtual void MergeDependentChains() = 0;
  const std::vector<std::vector<int>>& GetDependentChains() const { return m_dependentChains; }
  virtual void GetSeedData(std::vector<RefDefPair>& out);
  virtual bool DefineRuleCluster(ConfigureRuleCluster* cluster) = 0;
  virtual BehaviourGraph* GetBehaviourGraph() = 0;
  virtual bool Configure() = 0;
  virtual void CollectConfiguredEntities(std::set<int32_t>& out) = 0;
  virtual void CollectNotFixedReferences(RefDefPairSet& out) = 0;
  virtual void CollectReferences(RefDefPairSet& out) = 0;
  virtual bool ConfigureWithoutPropagation() = 0;
  virtual bool IsExhaustivePropagationEntity(int32_t /*tag*/) { return false; }
  virtual MirrorManager* GetMirrorManager() { return nullptr; }
  virtual bool IsMultipleBodyFeatureEntity(void* toolkitSession, void* pointer, int32_t entity);
  virtual bool GetOperationRelationIds(std::set<int>& /*out*/) { return true; }
  virtual ConfigureConnectionArray* TestGetConfigureConnectionArray() = 0;

  // ---- Links and collections ----
  Interaction* GetInteraction() const { return m_interaction; }
  Solver* GetSolver() const { return m_solver; }
  UpdateManager* GetUpdateManager() const { return m_updateManager; }
  OperationsManager* GetOperationsManager() const { return m_operationsManager; }
  const std::vector<int>& GetRecreateFeatures() const { return m_recreateFeatures; }
  // Per pattern, the (rigid feature, occurrence index) pairs it implies.
  using PatternRigidFeatureMap =
      std::map<Pattern*, std::set<std::pair<int32_t, int>>, TaggedEntityPtrLessThan>;
  const PatternRigidFeatureMap& GetPatternRigidFeatureMap() const {
    return m_patternRedundantData;
  }
  void TestAddPatternRigidFeature(Pattern* pattern, int32_t feature, int occurrence);
  // Groups of entity tags of which the first live one stands for the others; the update
  // manager takes them over after the configure.
  std::vector<std::vector<int32_t>>& GetAlternateTopologyGroups() {
    return m_alternateTopologyGroups;
  }
  ConfigureFoundDataArray& GetFoundData() { return m_foundData; }
  int GetFoundDataCount() const { return static_cast<int>(m_foundData.GetDataVector().size()); }
  ConfigureRuleArray& GetRules() { return m_rules; }
  const ExistingFoundDataMap& TestGetExistingFoundData() const { return m_existingFoundData; }
  const ExistingRuleMap& TestGetExistingRules() const { return m_existingRules; }
  const ExistingMemberMap& TestGetExistingMembers() const { return m_existingMembers; }
  OrtholockFaceExcluder& TestGetOrtholockFaceExcluder() { return m_ortholockFaceExcluder; }
  const std::map<int, Pattern*>& TestGetImpliedNCSRPFs() const { return m_impliedPatterns; }
  const std::set<int>& TestGetRedundantRuleFaces() const { return m_redundantRuleFaces; }
  const std::set<EquivalenceClass*, TaggedEntityPtrLessThan>& TestGetFixedEquivalenceClasses()
      const {
    return m_fixedEquivalenceClasses;
  }
  const std::set<EquivalenceClass*, TaggedEntityPtrLessThan>&
  TestGetFixedAxisEquivalenceClasses() const {
    return m_fixedAxisEquivalenceClasses;
  }
  const std::map<int, BendConstruction*>& TestGetCPFToBendConstructionMap() const {
    return m_featureBendConstructions;
  }
  const std::map<int, std::vector<PlateConstruction*>>& TestGetCPFToPlateConstructionsMap() const {
    return m_featurePlateConstructions;
  }
  const BodyCoordinateSystemMap& TestGetBodyToBodyCoordinateSystem() const {
    return m_constrainedBodySystems;
  }
  std::vector<ConfigureRule>& TestGetConfigureRulesInCacheForEntity(int32_t entity) {
    return m_cachedRulesByEntity[entity];
  }

  // ---- Adding found data and rules ----
  bool TestAddFoundData(const ConfigureFoundData& datum);
  FoundData* FindExistingFoundData(const ConfigureFoundData& datum) const;
  Rule* FindExistingRule(const ConfigureRule& rule) const;
  Rule* TestFindExistingRule(const ConfigureRule& rule) const { return FindExistingRule(rule); }
  bool TestAddRule(const ConfigureRule& rule, int& position, bool* addedRedundant) {
    return ConfigureManagerBase::AddRule(rule, position, addedRedundant);
  }
  bool FindEquivalentRule(const ConfigureRule& rule, ConfigureRule& equivalent);
  bool AreRulesInterchangeable(const ConfigureRule& a, const ConfigureRule& b);
  // Lets the solver process its lists for adding bonds.
  void TestAddAndGetBonds();

  // ---- Persistent data of earlier configures ----
  void MapExistingFoundDataAndRules();
  void TestMapExistingFoundDataAndRules() { MapExistingFoundDataAndRules(); }
  void MapExistingRules(const std::vector<Rule*>& rules, bool found, int foundLevel);
  bool CreateOrUpdateAxisLockingCompositeRules(const ConfigureRule& composite);
  bool CreateOrUpdateTippingCompositeRules(const ConfigureRule& composite);

  // ---- Persistent data after the configure ----
  bool CreateOrUpdateFoundDataAndRules();
  bool CreateOrUpdateFoundData(const ConfigureFoundData& datum, std::set<int32_t>& reblendFaces,
                               std::vector<ConfigureFoundData>& deferred);

  // ---- Result and report ----
  void SetConfigureResult(ZEM::ResultType code) { m_configureResult = code; }
  ZEM::ResultType GetConfigureResult() const { return m_configureResult; }
  // What the configure saw and did, to the test-attribute collector and the front's handler.
  void ReportConfigureInTest();
  bool IsRelationCreated(Relation* relation);
  bool IsAddedEquivalentRule(const ConfigureRule& rule, int* position);

  // ---- Sheet-metal maps and base getters ----
  using ContourFlangePositions = std::vector<ContourFlangeDataCache::Position>;
  using EditTypeMap = std::map<ContourFlange*, ZEM::ContourFlangeEditType, TaggedEntityPtrLessThan>;
  ContourFlangeDataCache::PositionMap& GetContourFlangePlatePositions() {
    return m_contourFlangeCache.platePositions;
  }
  ContourFlangeDataCache::PositionMap& GetContourFlangeBendPositionMap() {
    return m_contourFlangeCache.bendPositions;
  }
  auto& GetContourFlangeRowBends() { return m_contourFlangeCache.rowBends; }
  auto& GetBasePlateForColumnsMap() { return m_contourFlangeCache.basePlatesForColumns; }
  auto& GetContourFlangeColumnSideDirections() { return m_contourFlangeCache.columnSideDirections; }
  auto& GetFaceCornerLabels() { return m_cornerCache.FaceCornerLabels; }
  auto& GetCornerLabelFaces() { return m_cornerCache.CornerFacesByLabel; }
  auto& GetJointFeatureCorners() { return m_cornerCache.CornersByBaseBend; }
  auto& GetGeneralCornerInitialAlignmentDirections() {
    return m_cornerCache.GeneralCornerInitialAlignmentDirections;
  }
  auto& GetGeneralCornerPlateEntries() { return m_cornerCache.GeneralCornerPlatePositions; }
  auto& GetGeneralCornerRowPairs() { return m_cornerCache.GeneralCornerRowPlates; }
  auto& GetGeneralCornerMap() { return m_cornerCache.GeneralCornerRowCounts; }
  auto& GetGeneralCornerTopLevelThicknessFaceDependentBends() {
    return m_cornerCache.GeneralCornerTopRowThicknessFaces;
  }
  auto& GetGeneralCornerRowRepresentatives() {
    return m_cornerCache.GeneralCornerRowRepresentatives;
  }
  EditTypeMap& GetContourFlangeEditTypes() { return m_contourFlangeEditTypes; }
  std::map<int32_t, std::vector<int32_t>>& GetConnectorLinks() { return m_connectorLinks; }
  // Each answers true and the entry when the key is recorded; the out pointer is left otherwise.
  bool GetContourFlangeBendPositions(int32_t bend, ContourFlangePositions** out);
  bool GetContourFlangePlatePosition(int32_t plate, ContourFlangePositions** out);
  using CornerEntry = std::vector<std::pair<ContourFlange*, int>>;
  bool GetCornerEntryForEntity(int32_t entity, CornerEntry** out);
  auto& GetCornerEntries() { return m_contourFlangeCache.cornerEntries; }
  bool GetContourFlangeThicknessFacePosition(int32_t face, ContourFlangePositions** out);
  // An unrecorded flange is entered with 0.
  ZEM::ContourFlangeEditType GetContourFlangeEditType(ContourFlange* flange);
  // The plate-side purity test of the dominant-side decision: the side-1 faces pass this
  // manager's purity test and the side-2 faces do not. The base holds no purity: false.
  virtual bool IsPlateSidePure(int32_t plate, const std::vector<int>& side1,
                               const std::vector<int>& side2);
  // The plates whose layer faces unrelaxed symmetric relations join to the plate's side-2 layer
  // faces, each with those faces in the order met.
  void CollectSymmetricPlateNeighbours(int32_t plate, std::map<int, std::vector<int>>& neighbours);
  // Whether the entity is a pure chamfer in this configure.
  virtual bool IsPureChamfer(int32_t tag);
  // Whether the entity is a pure reblendable blend in this configure, with its radius.
  virtual bool IsPureReblend(int32_t tag, double* radius) {
    return IsDependentBlendPure(tag, radius);
  }
  // Whether the configure holds the entity as one it changes itself: an initial seed or a blend
  // face of its operations. The entities of a pure-blend relationship must agree on it.
  bool IsMarkedEntity(int32_t tag) const {
    return m_initialSeeds.count(tag) != 0 || m_operationBlendFaces.count(tag) != 0;
  }
  bool GetBendConstructionsOfRefDefPair(const RefDefPair& pair,
                                        std::vector<BendConstruction*>& out);
  bool GetCoordinateSystemsOfRefDefPair(const RefDefPair& pair,
                                        std::vector<CoordinateSystem*>& out);
  bool DoesCPFConnectorHaveWrapCut(int32_t feature);
  bool DoesContourFlangeRowBendHaveExceptionalUnder(int32_t bend);
  ZEM::GeometricFindAlgorithm GetGeometricFindAlgorithm() const;

  // ---- Seeds, selection and scaling ----
  void SetInitialSeedEntities(const std::vector<RefDefPair>& seeds);
  void TestSetInitialSeedEntities(const std::vector<RefDefPair>& seeds);
  bool IsInitialSeedEntity(int32_t entity) const { return m_initialSeeds.count(entity) != 0; }
  bool IsInitialSeedConnectedEntity(int32_t entity, bool viaOffsetRecords, bool viaSession);
  bool IsEntitySelectedEffectively(const RefDefPair& pair) const;
  bool IsEntityEffectivelyScaled(const RefDefPair& pair) const;
  bool IsEntitySelectedOrScaledEffectively(const RefDefPair& pair) const;
  bool IsEntityInScaleAlternativeSet(const RefDefPair& pair) const;
  bool IsEntityPairInList(const RefDefPair& pair) const;
  bool IsEntityInRigidGroupOrSelectedEffectively(const RefDefPair& pair) const {
    return IsEntityPairInList(pair) || IsEntitySelectedEffectively(pair);
  }
  bool IsEntityPairListedOrScaleAlternative(const RefDefPair& pair) const;
  void AddEffectivelySelectedEntities(const std::vector<RefDefPair>& pairs);
  void AppendListedEntityPairs(const std::vector<RefDefPair>& pairs);
  void AddScaleAlternativeEntity(const RefDefPair& pair);
  // Without an operations manager the selection is left as it was and nothing is in it.
  void GetSelection(RefDefPairSet& out);
  bool IsInSelection(const RefDefPair& pair, RefDefPairSet* out);
  bool IsRefDefPairSelected(const RefDefPair& pair, RefDefPairSet* out) {
    return IsInSelection(pair, out);
  }
  void IdentifyEntitiesNotOnBoundary(const std::vector<RefDefPair>& in,
                                     std::vector<RefDefPair>& out);
  bool TestIdentifyEntitiesNotOnBoundary(const std::vector<RefDefPair>& in,
                                         const std::vector<RefDefPair>& interior,
                                         const std::vector<RefDefPair>& boundary);
  void RemoveRPFFaces(int32_t face, std::vector<int32_t>& faces,
                      std::vector<std::pair<int32_t, int32_t>>& dependentPairs,
                      std::vector<int32_t>& rigidFeatures);
  // The seeds without their instances, seen again through every instance of their bodies.
  void SetOrtholockExcluderSeeds(const std::vector<RefDefPair>& seeds);
  void MarkOffsetAndCoincidentFoundDataImpure(const std::vector<int32_t>& faces);
  bool IsDependentOffsetOfReplacedEntity(int32_t entity);

  // ---- Model maps and lookups ----
  void BuildModelMaps();
  const PartInstancesMap& GetZEMPartInstancesMap() const { return m_partInstances; }
  const BodyCoordinateSystemsMap& GetAuxiliaryBodyToCSysMap() const {
    return m_auxiliaryBodySystems;
  }
  bool IsModellingZEMPart(const ZEMPart& part) const;
  void GetInstancesOfPart(const ZEMPart& part, std::vector<Instance*>& out,
                          bool* modelling) const;
  bool IsEntityOnListedPart(const RefDefPair& pair);
  void ExpandPairToPartInstances(const RefDefPair& pair, std::vector<RefDefPair>& out);
  bool IsBodyOfEntityInBodyMap(int32_t entity, std::vector<CoordinateSystem*>* out);
  bool IsEntityOnListedBody(int32_t entity, CoordinateSystem** out);
  bool IsEntityOnMappedBody(int32_t entity, int* value);
  bool IsEntityOnListedAuxiliaryBody(int32_t entity, CoordinateSystem** out);
  bool GetRulePosition(const ConfigureRule& rule, int& position) const {
    return m_rules.GetRulePosition(rule, position);
  }
  bool IsCPFConstructionCallbackInProgress() const { return m_constructionCallbackInProgress; }
  // A contour flange and one of its columns.
  using FlangeColumn = std::pair<ContourFlange*, int>;
  // False, after an assertion, unless the session holds exactly one reference for the pair.
  bool GetPlateConstructions(const RefDefPair& pair, std::vector<PlateConstruction*>& out);
  // The other flange sharing the plate of the first and of the last column of the flange.
  void GetIntersectingContourFlanges(ContourFlange* flange, FlangeColumn& first,
                                     FlangeColumn& last);
  bool IsCPFConstructionCallbackAllowed(int32_t feature);
  bool IsContourFlangeFaceUndergoingEditOfType(int32_t face, ZEM::ContourFlangeEditType type);
  bool HasRelationOfTypeToDrag(int32_t entity, ZEM::RelationType type);
  // Unrelaxed relations of the type on the entity or its section entities; relations, when
  // given, receive the session's relations of the type that name the entity.
  bool HasRelationOfType(int32_t entity, ZEM::RelationType type, std::vector<Relation*>* relations);
  // Appends the other entities of the relations that make the entity share its radius.
  int GetRelatedRadiusMembers(int32_t entity, std::vector<int32_t>& out);
  bool IsSectionRadiusHeld(int32_t entity) { return HasCoincidentSectionCircles(entity); }
  EntitiesWithImpliedRadius& GetEntitiesWithImpliedRadius() { return m_entitiesWithImpliedRadius; }
  EntitiesWithImpliedRadius& TestGetEntitiesWithImpliedRadiusCache() {
    return m_entitiesWithImpliedRadius;
  }
  // Whether a circle of a section of the entity is coincident with another circle.
  bool HasCoincidentSectionCircles(int32_t entity);
  void NotifyCallbackBendConstructionEntityCreated(int32_t entity, BendConstruction* bend);
  void NotifyReferenceEntitySwapped(int32_t oldTag, Reference* reference);
  // The chamfer's unders too when asked for.
  bool IsChamfer(int32_t entity, std::vector<int32_t>* unders);
  bool TestIsChamfer(int32_t entity);

  // ---- Relaxation, found and created ----
  bool IsRelationRelaxed(Relation* relation);
  bool IsVirtualVertexRelaxed(VirtualVertex* vertex);
  bool IsEquivalenceClassRelaxed(EquivalenceClass* cls) const;
  static bool IsEquivalenceClassMemberRelaxed(Object* member);
  bool IsFoundDataRelaxed(const ConfigureFoundData& datum);
  bool IsEntityAssociatedWithUnRelaxedRule(int entity, bool includeFinderRules);
  // Appends; partners may repeat. True when an unrelaxed symmetric or offset relation was met.
  bool CollectUnrelaxedSymmetryAndOffsetPartners(int entity, std::vector<int>& partners);
  bool IsRelationFound(Relation* relation);
  bool IsVirtualVertexCreated(VirtualVertex* vertex);
  bool IsVirtualVertexValid(VirtualVertex* vertex);
  bool IsEquivalenceClassCreated(EquivalenceClass* cls);
  bool IsEquivalenceClassFound(EquivalenceClass* cls);

  // ---- Rigidity and supporting behaviour ----
  int GetFlattenedSelection(std::set<int>& out);
  bool AreReferencesInSelectionRigidGroup(std::vector<RefDefPair>& references);
  bool AreReferencesInRigidRelation(std::vector<RefDefPair>& references);
  bool AreReferencesRigid(std::vector<RefDefPair>& references, bool allowPairTest);
  // Cached per reference for the manager's life.
  ZEM::RelationEndBehaviourType DetermineSupportingReferenceBehaviour(Reference* reference,
                                                                     bool* fromItself);
  // The relation's end at the reference is supporting: its own entry, or supporting or layer
  // faces that make up the reference's entity.
  bool IsSupportedRelationEnd(Relation* relation, Reference* reference);

  // ---- Blend radius change control and reblends ----
  using BlendRadiusChangeControl = std::pair<ZEM::BlendRadiusChangeBehaviourType, bool>;
  bool IsPartOfBlendRadiusChangeControl(int face, ZEM::BlendRadiusChangeBehaviourType* behaviour,
                                        bool* inMultiFaceChain) const;
  bool IsImpureDueToBlendRadiusChangeControl(int face);
  // The blend radius change controls of the operations' blends; false when one cannot be made.
  bool BuildBlendRadiusChangeData();
  bool IsReblend(int entity, double* radius, std::vector<int>* unders) const;
  bool IsOperationBlendFace(int face) const { return m_operationBlendFaces.count(face) != 0; }
  bool IsRadiusFreeOfImpliedRadius(int entity) {
    return !m_entitiesWithImpliedRadius.IsRadiusConstrained(entity, nullptr);
  }
  bool IsInBlendRadiusChangeData(int face) const {
    return m_blendRadiusChangeRuleFaces.count(face) != 0;
  }
  void MarkBlendsOnChains(const std::vector<std::set<int>>& groups, std::map<int, bool>& marks);
  const std::map<int, BlendRadiusChangeRuleData>& TestGetBlendRadiusChangeRuleData() const {
    return m_blendRadiusChangeRuleFaces;
  }
  void TestSetBlendRadiusChangeRuleData(int tag, const BlendRadiusChangeRuleData& data) {
    m_blendRadiusChangeRuleFaces[tag] = data;
  }
  bool TestFaceIsLabelledBlend(int face) { return FaceIsLabelledBlend(face); }

  // ---- Blend radius change behaviour groups ----
  using WalkedClasses = std::set<EquivalenceClass*, TaggedEntityPtrLessThan>;
  bool ComputeBehaviourGroupForBlend(int32_t blend, std::set<int>& group, bool& chainLinked,
                                     std::set<int>& expanded);
  void AddModelFoundCandidatesForBehaviourGroup(int32_t face, std::vector<int>& candidates,
                                                size_t& lastChainIndex);
  void AddFrameworkFoundCandidatesForBehaviourGroup(int32_t face, bool addBlends, bool addPlates,
                                                    std::vector<int>& candidates,
                                                    WalkedClasses& walked);
  bool AddGeometricallyFoundCandidatesForBehaviourGroup(int32_t face, bool addBlends,
                                                        bool addPlates, bool addFaces,
                                                        std::vector<int>& candidates,
                                                        std::set<int>& exclude);
  ZEM::BlendRadiusChangeBehaviourType DetermineBlendRadiusChangeBehaviourUsingHeuristic(
      std::set<int>& group, bool chainLinked);
  bool IsBlendGroupCoaxialWithOtherFace(std::set<int>& group);
  ZEM::BlendRadiusChangeBehaviourType TestDetermineBlendRadiusChangeBehaviourUsingHeuristic(
      std::set<int>& group, bool chainLinked) {
    return DetermineBlendRadiusChangeBehaviourUsingHeuristic(group, chainLinked);
  }
  bool TestComputeBehaviourGroupForBlend(int32_t blend, std::set<int>& group, bool& chainLinked,
                                         std::set<int>& expanded) {
    return ComputeBehaviourGroupForBlend(blend, group, chainLinked, expanded);
  }
  void TestAddModelFoundCandidatesForBehaviourGroup(int32_t face, std::vector<int>& candidates,
                                                    size_t& lastChainIndex) {
    AddModelFoundCandidatesForBehaviourGroup(face, candidates, lastChainIndex);
  }
  void TestAddFrameworkFoundCandidatesForBehaviourGroup(int32_t face,
                                                        std::vector<int>& candidates) {
    WalkedClasses walked;
    AddFrameworkFoundCandidatesForBehaviourGroup(face, true, false, candidates, walked);
  }
  bool TestAddGeometricallyFoundCandidatesForBehaviourGroup(int32_t face,
                                                            std::vector<int>& candidates,
                                                            std::set<int>& exclude) {
    return AddGeometricallyFoundCandidatesForBehaviourGroup(face, true, false, false, candidates,
                                                            exclude);
  }
  bool TestAddGeometricallyFoundCandidatesForBehaviourGroup(int32_t face, bool addBlends,
                                                            bool addPlates, bool addFaces,
                                                            std::vector<int>& candidates) {
    std::set<int> exclude;
    return AddGeometricallyFoundCandidatesForBehaviourGroup(face, addBlends, addPlates, addFaces,
                                                            candidates, exclude);
  }

  // ---- Rule-generation decisions ----
  bool HasChamferOffsetFace(int entity);
  bool TestShouldGenerateInternalFreedomRule(RefDefPair& pair) {
    return ShouldGenerateInternalFreedomRule(pair);
  }
  bool TestShouldGenerateCantedRule(RefDefPair& pair) { return ShouldGenerateCantedRule(pair); }

  // ---- Rule drivers ----
  // At most one rule of each kind per reference direction within one rigid collection.
  struct CantedRuleContext {
    bool angleUsed[3] = {false, false, false};
    bool orientationUsed[3] = {false, false, false};
  };
  void ApplyRuleToUnfixedEntities(std::vector<RefDefPair>& pairs);
  void GenerateCantedRules(std::vector<RefDefPair>& pairs, RigidCollections* collections);
  void GenerateInternalFreedomRules(std::vector<RefDefPair>& pairs);
  void InitialiseOrtholockDirections();
  void RecordReferenceWithoutCantedRule(const RefDefPair& pair, ZEM::Version version);
  // False only when the relationship-based pass declines the pair.
  bool GenerateCantedRule(RefDefPair& pair, std::map<ZEMBody, std::vector<Dir>>& bodyDirections,
                          std::vector<Dir>& directions, bool relationshipBasedPass,
                          CantedRuleContext* context);
  const std::vector<Dir>& TestGetOrtholockDirections() const { return m_ortholockDirections; }
  const std::map<ZEMBody, std::vector<Dir>>& TestGetOrtholockBodyDirections() const {
    return m_ortholockBodyDirections;
  }
  const RefDefPairSet& TestGetCantedReferences() const { return m_cantedReferences; }
  const std::set<int>& TestGetInternalFreedomEntities() const { return m_internalFreedomEntities; }

  // ---- Reference pairs, construction callbacks and other base operations ----
  void CollectRefDefPairsForEntity(const RefDefPair& pair, std::vector<RefDefPair>& out,
                                   bool followSections);
  void CollectBodyReferencePairs(int32_t tag, Instance* instance, std::vector<RefDefPair>& out);
  void AddSectionPlanePairs(Reference* reference, Instance* instance,
                            std::vector<RefDefPair>& out);
  ZEM::ResultType CPFConstructionCallback(int32_t feature, ZEM::Array<int>& entities,
                                          ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>>& equations);
  ZEM::ResultType TestCPFConstructionCallback(
      int32_t feature, ZEM::Array<int>& entities,
      ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>>& equations) {
    return CPFConstructionCallback(feature, entities, equations);
  }
  void GenerateCoordinateSystemRules(int32_t tag, int32_t replacedEntity, int position);
  // The configure rules of the coordinate-system attribute of a rigid feature.
  void GenerateRigidFeatureCSysRules(int32_t feature, int32_t owner, int level);
  // The rules a procedural feature's callback made, as configure rules at the level.
  void AddProceduralFeatureRules(const std::vector<Rule*>& rules, bool propagationEnabled,
                                 int level);
  void CacheRuleForEntities(const ConfigureRule& rule);
  bool FaceIsLabelledBlend(int32_t face);
  bool IsRibbonBlendFace(int32_t face);
  void FindSymmetricPlateFaces(int32_t plate, std::map<int32_t, std::vector<int32_t>>& out);
  int AddEntitiesBeingModifiedToSolver();
  void CollectFacesWithCoincidentUnders(int32_t face, std::set<int>& out);
  void WalkDependentFeatureCoincidentUnders(int32_t face, std::set<int>& visited,
                                            std::set<int>& out);

 protected:
  // The key under which a found datum's persistent record is filed; 0 for none.
  int32_t ExistingFoundDataKey(const ConfigureFoundData& datum) const;
  // A persistent rule stands for the rule and the user relaxed it.
  bool IsRelaxedExistingRule(const ConfigureRule& rule) const;
  bool IsRuleRelaxed(const ConfigureRule& rule) { return IsRelaxedExistingRule(rule); }
  // Whether this configure's geometric find made (or found) the object: algorithm 2 answers
  // from the relation finder, algorithm 3 from the non-persistent object manager.
  bool IsKnownToFind(TaggedEntity* object, bool created,
                     const std::function<bool()>& relationFinderAnswer);
  // The configure's selection, read from the operations once per manager.
  const RefDefPairSet& GetCachedSelection();
  // The seeds' interior faces into the model data cache as not blends.
  void PrePopulateCacheForInteriorSeedFaces(const std::vector<RefDefPair>& seeds);

  Interaction* m_interaction;
  Solver* m_solver = nullptr;
  UpdateManager* m_updateManager;
  OperationsManager* m_operationsManager;
  std::vector<int> m_recreateFeatures;
  std::vector<std::vector<int32_t>> m_alternateTopologyGroups;
  std::vector<std::vector<int>> m_dependentChains;
  ConfigureFoundDataArray m_foundData;
  ConfigureRuleArray m_rules;
  ExistingFoundDataMap m_existingFoundData;
  ExistingRuleMap m_existingRules;
  ExistingMemberMap m_existingMembers;
  PartInstancesMap m_partInstances;
  BodyCoordinateSystemsMap m_auxiliaryBodySystems;
  // Per class tag, the first rule of each type met on a single-reference member.
  std::map<int32_t, std::map<ZEM::RuleType, ConfigureRule>> m_classRules;
  std::vector<EquivalenceClass*> m_madeEquivalenceClasses;
  std::vector<Relation*> m_madeRelations;
  std::set<int> m_internalFreedomEntities;
  std::set<int> m_initialSeeds;
  std::map<int, Pattern*> m_impliedPatterns;
  // Per pattern, the entities processed and the occurrences expanded in this configure.
  std::map<Pattern*, std::set<int>, TaggedEntityPtrLessThan> m_patternEntities;
  std::map<Pattern*, std::set<int>, TaggedEntityPtrLessThan> m_patternOccurrences;
  std::set<int> m_redundantRuleFaces;
  // Per pattern, the (rigid feature, occurrence) pairs it implies.
  std::map<Pattern*, std::set<std::pair<int32_t, int>>, TaggedEntityPtrLessThan>
      m_patternRedundantData;
  RefDefPairSet m_cantedReferences;
  std::set<EquivalenceClass*, TaggedEntityPtrLessThan> m_fixedEquivalenceClasses;
  std::set<EquivalenceClass*, TaggedEntityPtrLessThan> m_fixedAxisEquivalenceClasses;
  OrtholockFaceExcluder m_ortholockFaceExcluder;
  std::map<int, std::vector<int>> m_wrapCutBendPartners;
  BodyCoordinateSystemMap m_constrainedBodySystems;
  BodyCoordinateSystemMap m_constrainedAuxiliaryBodySystems;
  std::map<int, BendConstruction*> m_featureBendConstructions;
  std::map<int, std::vector<PlateConstruction*>> m_featurePlateConstructions;
  bool m_constructionCallbackInProgress = false;
  std::map<int32_t, bool> m_labelledBlendFaces;
  std::vector<Dir> m_ortholockDirections;
  std::map<ZEMBody, std::vector<Dir>> m_ortholockBodyDirections;
  std::map<int32_t, BlendRadiusChangeControl> m_blendRadiusChangeControl;
  ContourFlangeDataCache m_contourFlangeCache;
  CornerDataCache m_cornerCache;
  EditTypeMap m_contourFlangeEditTypes;
  std::map<int32_t, std::vector<int32_t>> m_connectorLinks;
  std::map<int32_t, std::vector<ConfigureRule>> m_cachedRulesByEntity;
  RefDefPairSet m_cachedSelection;
  bool m_cachedSelectionFilled = false;
  std::set<int> m_coincidentThicknessFaces;
  ZEM::ResultType m_configureResult = ZEM::ResultTypeSuccess;
  std::set<int> m_coincidentUnderWalkFaces;
  RefDefPairSet m_effectivelySelected;
  RefDefPairSet m_effectivelyScaled;
  RefDefPairSet m_scaleAlternatives;
  std::vector<RefDefPair> m_listedPairs;
  // Set only by algorithm 1, read only by the report.
  bool m_tangentPivotPropagationDone = false;
  bool m_planarTangentPropagationDone = false;
  bool m_axialTangentPropagationDone = false;
  // The tangent relations tangent propagation took up in this configure.
  std::set<Relation*, TaggedEntityPtrLessThan> m_processedTangentRelations;
  bool m_endDataFlag = false;
  // Ordered pairs of plates that already have their symmetric-plate datum.
  std::set<std::pair<int, int>> m_symmetricPlatePairs;
  // Every face of every coincident control made into found data.
  std::set<int> m_handledCoincidentControlFaces;
  // Each algorithm's configure fills the two from its operations before any blend query.
  std::set<int> m_operationBlendFaces;
  std::set<int> m_operationExcludedBlendFaces;
  // Rule data of the blend radius change build, per entity.
  std::map<int, BlendRadiusChangeRuleData> m_blendRadiusChangeRuleFaces;
  std::map<Reference*, std::pair<ZEM::RelationEndBehaviourType, bool>, TaggedEntityPtrLessThan>
      m_supportingBehaviours;
  std::map<int, std::vector<Dir>> m_plateCantedDirections;
  // Rigid procedural features whose unders the propagation has handled.
  std::set<int> m_handledRPFUnderFeatures;
  // Whether a rigid feature's under may define its rigidity, by (feature, entity).
  std::map<std::pair<int32_t, int32_t>, bool> m_rpfUnderRigidity;
  EntitiesWithImpliedRadius m_entitiesWithImpliedRadius{this};
};

}  // namespace ZEMUNIT015
