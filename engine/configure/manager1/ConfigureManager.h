// Configure algorithm 1: the manager that propagates a change through the model's relations and
// connections level by level: the object, its two runs, the handlers' shared steps and the
// topology handler.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/PotentialFixedPlateList.h"
#include "configure/base/SectionClusterData.h"
#include "configure/base/SectionClusterDataLessThan.h"
#include "configure/behaviour/FixedReferenceCache.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "model/base/TaggedEntityPtrLessThan.h"

namespace ZEMUNIT015 {

class CoordinateSystem;
class ReferenceBase;
class Rule;
class RelationFinderInfo;
class TippingData;
class VirtualVertex;

class ConfigureManager : public ConfigureManagerBase {
 public:
  // Which faces of a plate were handed on, and the level and pass the plate was first met at.
  struct FeatureDependencyRecord {
    bool wholePlate = false;
    std::set<int> faces;
    int level = -1;
    int pass = -1;
  };
  // Plate thickness faces awaiting the rigidity decision, each with its first level.
  using ThicknessFaceLevels = std::map<int, int>;
  using TippingPair = std::pair<int, int>;
  // The level at which the propagation first reached each entity.
  class EntityLevels {
   public:
    explicit EntityLevels(ConfigureManager* owner) : m_owner(owner) {}
    // Only an absent tag is entered.
    void Add(int32_t tag, int level) { m_levels.emplace(tag, level); }
    bool Contains(int32_t tag) const { return m_levels.count(tag) != 0; }
    // Ascending tag order; the count.
    int GetEntities(std::vector<int>& out) const;
    // 0 when absent.
    int GetLevel(int32_t tag) const;
    bool IsEmpty() const { return m_levels.empty(); }
    void Remove(int32_t tag) { m_levels.erase(tag); }
    bool AreDependentFeaturesIn(int32_t tag, std::set<int>& features) const;

   private:
    ConfigureManager* m_owner;
    std::map<int32_t, int> m_levels;
  };

  // Without a connection array the manager uses its own; the array in use is emptied.
  ConfigureManager(Interaction* interaction, UpdateManager* updateManager,
                   OperationsManager* operationsManager, ConfigureConnectionArray* connections);
  ~ConfigureManager() override;

  LaminarEdgeControlDataUnitArray& GetLaminarEdgeControlArray() override {
    return m_laminarEdgeControlData;
  }
  OffsetDataArray& GetOffsetDataArray() override { return m_connections->GetOffsetDataArray(); }
  CoincidentControlDataArray& GetCoincidentControlDataArray() override {
    return m_connections->GetCoincidentControlDataArray();
  }
  const ReblendChainArray& GetReblendChainData() override {
    return m_connections->GetReblendChainArray();
  }
  ChamferChainArray& GetChamferChainArray() override {
    return m_connections->GetChamferChainArray();
  }
  void GetConfigureConnectionsArray(ConfigureConnectionArray& out) override { out = *m_connections; }
  bool IsDependentBlendPure(int32_t face, double* radius) override;
  bool IsDependentChamferPure(int32_t face) override;
  bool IsPureChamfer(int32_t face) override { return IsDependentChamferPure(face); }
  bool IsPlateSidePure(int32_t plate, const std::vector<int>& side1,
                       const std::vector<int>& side2) override;
  bool ComparePurity(int32_t entity, const std::vector<int32_t>& first,
                     const std::vector<int32_t>& second) override;
  bool AreEntitiesRigidTogether(const std::pair<int32_t, int32_t>& entities) override;
  bool IsFixedReference(const RefDefPair& pair) override;
  bool IsFixedAxisReference(const RefDefPair& pair) override;
  bool IsFixedForKind(const RefDefPair& pair, int kind) override;
  void GetFixedRefDefPairs(std::vector<RefDefPair>& out) override;
  void GetFixedAxisRefDefPairs(std::vector<RefDefPair>& out) override;
  bool IsFoundDataInSolver(const ConfigureFoundData& datum, bool& inSolver,
                           bool& impure) override;
  // Algorithm 1 counts every rule it made as active.
  bool GetRuleInSolverStatus(const ConfigureRule& /*rule*/, bool& active) override {
    active = true;
    return true;
  }
  bool ShouldGenerateCantedRule(RefDefPair& pair) override;
  using ConfigureManagerBase::AddRule;
  bool AddRule(const ConfigureRule& rule, int& position, bool* addedRedundant) override;
  void InsertPatternRedundantData(const std::vector<Pattern*>& patterns) override;
  void FixEntity(int32_t tag) override;
  void MergeDependentChains() override;
  // Algorithm 1 uses no clusters: the cluster is deleted.
  bool DefineRuleCluster(ConfigureRuleCluster* cluster) override;
  BehaviourGraph* GetBehaviourGraph() override { return nullptr; }
  bool Configure() override;
  void CollectConfiguredEntities(std::set<int32_t>& out) override;
  void CollectNotFixedReferences(RefDefPairSet& out) override;
  void CollectReferences(RefDefPairSet& out) override;
  bool ConfigureWithoutPropagation() override;
  ConfigureConnectionArray* TestGetConfigureConnectionArray() override { return m_connections; }
  FixedReferenceCache& TestGetFixedReferenceCache() { return m_fixedReferences; }
  FixedReferenceCache& TestGetFixedAxisReferenceCache() { return m_fixedAxisReferences; }

  // ---- The two runs ----
  bool BuildFoundDataForUpdate();
  bool BuildFoundDataFromExistingRelations(int level, std::vector<RefDefPair>& seeds);
  bool BuildFoundDataFromOperation();
  bool BuildFoundDataFromRefDefPairs(int level, std::vector<RefDefPair>& pairs,
                                     std::vector<RefDefPair>& relationSeeds, bool purityFlag,
                                     std::vector<int>* deferred);
  bool ExpandInitalSeeds(std::vector<RefDefPair>& seeds, RelationFinderInfo& info);
  void FindFullyDefiningPersistentRelations(const RefDefPair& pair, std::vector<Relation*>& out);
  void NormaliseConnectedRefDefPairs(std::vector<RefDefPair>& pairs);
  void NormaliseSeedRefDefPairs(std::vector<RefDefPair>& pairs);
  // Candidates no reached, unfixed entity touches are set aside for the rest of the configure.
  void CollectProceduralFeaturesToHandle(const std::vector<int>& candidates,
                                         std::vector<int>& out);

  // ---- Relation propagation, complex features and thickness faces of a level ----
  bool FindSolverRelations(int level, std::vector<RefDefPair>& seeds, RelationFinderInfo* info,
                           std::vector<RefDefPair>& workList,
                           std::vector<RefDefPair>& relationSeeds,
                           std::vector<TippingData>& tipping, std::vector<int>& deferred);
  ZEM::ResultType FindECBasedRelations(int level, std::vector<RefDefPair>& seeds,
                                       std::vector<RefDefPair>& workList,
                                       std::vector<RefDefPair>& relationSeeds,
                                       std::vector<TippingData>& tipping,
                                       std::vector<int>& deferred);
  bool FindSolverRelationsWithin(int level, std::vector<RefDefPair>& entities,
                                 RelationFinderInfo* info, std::vector<RefDefPair>& workList,
                                 std::vector<RefDefPair>& relationSeeds,
                                 std::vector<int>& deferred);
  // Drops a seed tied to the model by one inherited tangent relation only (the solver find).
  bool IsTangentOnlyRelationSeed(const RefDefPair& seed);
  // The tangent chains from a seed's one class through the given tangent relations.
  void DoSeedTangentPropagation(int level, RefDefPair seed, std::vector<int>& entities,
                                std::vector<Relation*>& relations, ZEM::ResultType& result);
  void DoTangentFromTangentPropagation(int level, EquivalenceClass* equivalenceClass,
                                       Relation* tangent, std::vector<int>& entities,
                                       std::vector<Relation*>& relations,
                                       ZEM::ResultType& result);
  // The tangent relations of ec's head that go on from the references, away from `from`.
  void FindContinuingTangentRelations(EquivalenceClass* from, EquivalenceClass* equivalenceClass,
                                      std::set<Reference*, TaggedEntityPtrLessThan>& references,
                                      bool skipCreatedNotFound, std::vector<Relation*>& out);
  // The point where the two classes' faces pivot on their common edges; 0 for none.
  int SetupPivotVirtualVertex(EquivalenceClass* first, EquivalenceClass* second,
                              ZEM::ResultType& result);
  void TestDoTangentFromTangentPropagation(int level, EquivalenceClass* equivalenceClass,
                                           Relation* tangent, std::vector<int>& entities,
                                           std::vector<Relation*>& relations,
                                           ZEM::ResultType& result) {
    DoTangentFromTangentPropagation(level, equivalenceClass, tangent, entities, relations,
                                    result);
  }
  // One tipping record per entity, appended.
  void CreateTippingData(std::vector<int>& entities, std::vector<TippingData>& tipping);
  bool CanTippingEntityMove(TippingData& record);
  bool EntityHasRule(int tag);
  // Every movable vertex and virtual vertex of the list not yet handled.
  void AddTippingData(int level, std::vector<TippingData>& tipping);
  // The relations a level's relation finding found into found data, and the pairs they reach.
  void AddFoundRelations(int level, std::vector<RefDefPair>& seeds,
                         std::vector<Relation*>& relations, std::vector<RefDefPair>& workList,
                         std::vector<RefDefPair>& relationSeeds);
  const std::set<int>& TestGetPropagatedEntities() const { return m_propagatedEntities; }
  const std::set<int>& TestGetNewPropagatedEntities() const { return m_newPropagatedEntities; }
  // ---- Procedural features ----
  ZEM::ResultType AddComplexProceduralFeatureData(int level, int32_t feature,
                                                  std::vector<RefDefPair>& workList,
                                                  std::vector<RefDefPair>& relationSeeds,
                                                  bool purityFlag,
                                                  std::vector<TippingData>* tipping);
  // Each equation is a list of (relation tag, coefficient); tag 0 is a term without relation.
  ZEM::ResultType AddEquationData(int level,
                                  ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>>& equations,
                                  int32_t feature, std::vector<RefDefPair>& workList,
                                  std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  void AddThicknessFaceTippingData(int32_t feature, const std::vector<RefDefPair>& pairs,
                                   std::vector<TippingData>& tipping);
  ZEM::ResultType TestAddProceduralFeatureData(int level, const RefDefPair& pair,
                                               std::vector<RefDefPair>& workList,
                                               std::vector<RefDefPair>& relationSeeds,
                                               bool purityFlag) {
    return AddProceduralFeatureData(level, pair, workList, relationSeeds, purityFlag, nullptr);
  }
  void TestSetPropagationEnabled(bool enabled) { m_propagationEnabled = enabled; }
  const std::set<int>& TestGetProcessedProceduralFeatures() const {
    return m_processedProceduralFeatures;
  }
  const std::vector<int>& GetHandledComplexFeatures() const { return m_handledComplexFeatures; }
  const std::set<int>& TestGetDeferredFeaturePlates() const { return m_deferredFeaturePlates; }
  void ProcessPendingThicknessFaces(int level);

  // ---- Plate steps and plate dependency records ----
  void RecordWholePlateDependency(int32_t plate, int level);
  void RecordPlateFaceDependency(int32_t plate, int32_t face, int level);
  void RecordPlateFacesDependency(int32_t plate, const std::vector<int>& faces, int level);
  bool IsPlateWhollyDependent(int32_t plate) const;
  bool IsPlateFaceDependent(int32_t plate, int32_t face) const;
  bool HasFixedLayerFace(int32_t plate);
  ZEM::ResultType AddPlateFoundDataFromLayerFace(int32_t plate, bool purityFlag, int level,
                                                 std::vector<RefDefPair>& workList,
                                                 std::vector<RefDefPair>& relationSeeds,
                                                 const RefDefPair& pair);
  ZEM::ResultType TakePotentialFixedPlate(int index, bool purityFlag, int level,
                                          std::vector<RefDefPair>& workList,
                                          std::vector<RefDefPair>& relationSeeds,
                                          const RefDefPair& pair, int32_t plate);
  void RemoveFromPotentialFixedPlates(int32_t plate);
  // Drops the face from the list, and every face that a rigid procedural feature of the face
  // owns or that depends on one of them; other entries keep their order.
  void RemoveRPFDependenciesToFace(int32_t face, std::vector<int>& faces);
  // Always 0.
  ZEM::ResultType AddPlateFoundDataFromThicknessFace(int32_t plate,
                                                     std::vector<RefDefPair>& workList,
                                                     std::vector<RefDefPair>& relationSeeds,
                                                     const RefDefPair& pair, int level);
  const std::set<int>& TestGetFixedPlates() const { return m_fixedPlates; }
  const ThicknessFaceLevels& TestGetPendingThicknessFaces() const {
    return m_pendingThicknessFaces;
  }
  const std::map<int, FeatureDependencyRecord>& TestGetFeatureDependencyRecords() const {
    return m_featureDependencyRecords;
  }
  void TestAddFixedPlate(int32_t plate) { m_fixedPlates.insert(plate); }
  void TestAddPendingThicknessFace(int32_t face, int level) {
    m_pendingThicknessFaces.emplace(face, level);
  }
  void TestAddProcessedProceduralFeature(int32_t feature) {
    m_processedProceduralFeatures.insert(feature);
  }
  const std::set<int>& TestGetFeatureDependenciesDone() const { return m_featureDependenciesDone; }
  void TestAddDeferredFeaturePlate(int32_t plate) { m_deferredFeaturePlates.insert(plate); }

  // ---- Hand-over to the solver ----
  void AddOperationFixedReferences();
  bool AddFoundDataToSolver(bool deferBonds);
  bool AddFoundRulesToSolver();
  void FixPlate(int32_t plate, int level);
  void FixPlateLayerFaces(int32_t plate);
  void ProcessPotentialFixedPlates(int level);
  bool FixTippingEntities(std::vector<TippingData>& records);
  bool RemoveTippingPoints(std::vector<TippingData>& records);
  void AddFixedReference(const RefDefPair& pair);

  // ---- Accessors and test hooks ----
  std::set<int>& GetPotentialFixedEntities() { return m_potentialFixedEntities; }
  PotentialFixedPlateList& GetPotentialFixedPlateList() { return m_potentialFixedPlates; }
  int GetProcessedReferenceCount() const { return static_cast<int>(m_processedRefDefPairs.size()); }
  int TestGetPropLevel() const { return m_propagationLevel; }
  void TestResetPurityCache() { m_purityCache.clear(); }
  bool TestCreatedTaggedEntityDuringPropagation(const TaggedEntity* entity) const;
  bool TestBuildFoundDataFromOperation() { return BuildFoundDataFromOperation(); }
  bool IsPropagationEnabled() const { return m_propagationEnabled; }
  const std::set<int>& TestGetRelationSeedEntities() const { return m_relationSeedEntities; }
  const std::set<int>& TestGetTopologicalEdgesDone() const { return m_topologicalEdgesDone; }
  const std::set<TippingPair>& TestGetTippingPairsDone() const { return m_tippingPairsDone; }
  ConfigureFoundDataArray& TestGetFoundDataArray() { return m_foundData; }
  // The ordering of entity tags by (level, order); a missing tag counts as (level + 1, 0).
  struct CompareByDependencyLevel {
    const std::map<int, std::pair<int, int>>* levels;
    int level;
    bool operator()(int a, int b) const;
  };

  // ---- Shared handler steps ----
  void AddEntityToRelationSeeds(int32_t entity, Instance* instance,
                                std::vector<RefDefPair>& seeds);
  void AddPotentialFixedEntity(int entity, int level);
  void RemovePotentialFixedEntity(int tag);
  bool IsPotentialFixedEntity(int32_t entity);
  void AddEndDataRelations(const RefDefPair& pair, int level, std::vector<RefDefPair>& workList,
                           std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  // True when the relation's found datum was added by this call.
  bool AddRelationData(int level, Relation* relation, int owningFeature,
                       std::vector<RefDefPair>& workList, std::vector<RefDefPair>& relationSeeds,
                       bool purityFlag);
  void AddRuleData(int level, Rule* rule, std::vector<RefDefPair>& workList,
                   std::vector<RefDefPair>& relationSeeds);
  void AddSymmetricPlateData(int level, Relation* relation, std::vector<RefDefPair>& workList,
                             std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  int GetSkippedOffsetRelationCount() const { return m_skippedOffsetRelationCount; }

  // ---- Purity ----
  bool IsPureZEMEntity(int32_t entity, bool countFoundObjects, Object* ignoredObject,
                       bool checkDependentBlends, int32_t plate, bool acceptSupportedRelationEnds,
                       bool checkBoundary);
  bool IsPureZEMEntityObjectCheck(int32_t entity, bool countFoundObjects, Object* ignoredObject,
                                  bool acceptSupportedRelationEnds);
  bool IsPureZEMEntityPatternCheck(Pattern* pattern, int32_t tag);
  bool IsPureCoordinateSystemObjectCheck(CoordinateSystem* cs);
  bool IsPureRPFObjectCheck(int32_t feature, bool checkBoundary);
  // The fourth argument is not consulted.
  bool IsRequiredInSolver(int32_t tag, std::set<int>& impure, bool countFoundObjects, bool unused,
                          int32_t plate);
  bool TestIsRequiredInSolver(int32_t tag, std::set<int>& impure, bool countFoundObjects,
                              bool unused, int32_t plate) {
    return IsRequiredInSolver(tag, impure, countFoundObjects, unused, plate);
  }
  bool IsCoincidentWithOperationNonBlendFace(int32_t tag);
  bool IsThicknessFacePureEnoughToBeRigidToPlate(int32_t face, int32_t plate,
                                                 bool countFoundObjects, bool allowComplexFeatures,
                                                 bool noRecursion);
  bool CanOwnerBePotentiallyFixed(int32_t feature, const std::vector<int32_t>& entities);
  // Uncached with countFoundObjects; the cached reblend question otherwise.
  virtual bool IsPureReblendChecked(int32_t face, double* radius, bool countFoundObjects);
  // The int is not consulted.
  virtual bool AreEntitiesObjectPure(int32_t unused, const std::vector<int32_t>& entities);
  virtual bool IsSelectedOrTippingFace(int32_t entity);

  // ---- Topology, virtual vertices and tipping points ----
  void AddTopologicalData(int level, const RefDefPair& pair, std::vector<RefDefPair>& workList,
                          std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  void AddVirtualVertexData(int level, const RefDefPair& pair, std::vector<RefDefPair>& workList,
                            std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  void AddFixedVertexTippingPoints(int level, const RefDefPair& pair, bool purityFlag);
  void AddTippingPointData(int level, int32_t point, VirtualVertex* vertex, bool flag,
                           std::vector<int>* indices = nullptr);
  void AddReferenceToPropagation(Reference* reference, std::vector<RefDefPair>& workList);

  // ---- The other handlers, in the dispatcher's order ----
  void AddReferenceRelations(int level, const RefDefPair& pair, std::vector<RefDefPair>& workList,
                             std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  void AddReferenceRules(int level, const RefDefPair& pair, std::vector<RefDefPair>& workList,
                         std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  void AddSectionData(int level, const RefDefPair& pair, std::vector<RefDefPair>& workList,
                      std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  void AddSectionDataForPlane(int level, Reference* plane, const std::vector<Section*>& sections,
                              std::vector<RefDefPair>& workList,
                              std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  void AddSectionDataForSectionEntity(int level, Reference* reference, Section* section,
                                      std::vector<RefDefPair>& workList,
                                      std::vector<RefDefPair>& relationSeeds);
  void AddSectionDataForSourceFace(int level, const RefDefPair& face, Section* section,
                                   Instance* cutInstance, Instance* sectionInstance,
                                   const std::vector<int32_t>& sectionEntities,
                                   std::vector<RefDefPair>& workList,
                                   std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  void AddReferenceEquivalenceClasses(int level, const RefDefPair& pair,
                                      std::vector<RefDefPair>& workList,
                                      std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  void AddPatternData(int level, const RefDefPair& pair, std::vector<RefDefPair>& workList,
                      std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  // True when the class's found datum was added, or the class's head-only datum is pending.
  bool AddEquivalenceClassData(int level, EquivalenceClass* equivalenceClass,
                               std::vector<RefDefPair>& workList,
                               std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  ZEM::ResultType AddProceduralFeatureData(int level, const RefDefPair& pair,
                                           std::vector<RefDefPair>& workList,
                                           std::vector<RefDefPair>& relationSeeds,
                                           bool purityFlag, std::vector<int>* deferred);
  void AddCoincidentFaceData(int level, int32_t entity, std::vector<RefDefPair>& workList,
                             std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  void AddOffsetData(int level, const RefDefPair& pair, std::vector<RefDefPair>& workList,
                     std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  ZEM::ResultType AddCoincidentControlData(int level, const RefDefPair& pair,
                                           std::vector<RefDefPair>& workList,
                                           std::vector<RefDefPair>& relationSeeds,
                                           bool purityFlag);
  void AddBlendChainData(int level, const RefDefPair& pair, std::vector<RefDefPair>& workList,
                         std::vector<RefDefPair>& relationSeeds, bool purityFlag, bool force);
  // Face by face along the chain: follow (unders reached, reblend data), hold, or nothing.
  void AddReblendData(int level, int32_t reached, const std::vector<int32_t>& chain, double radius,
                      std::vector<RefDefPair>& workList, std::vector<RefDefPair>& relationSeeds,
                      bool purityFlag);
  // Drops the unders that must not be reached and lists those not to push.
  void FilterReblendUnders(int32_t blend, bool seed, std::vector<int32_t>& unders,
                           std::set<int32_t>& notPushed);
  ZEM::ResultType AddDependentBlendData(const RefDefPair& pair, std::vector<RefDefPair>& workList,
                                        bool purityFlag);
  void AddDependentChamferData(const RefDefPair& pair, std::vector<RefDefPair>& workList,
                               bool purityFlag);
  void AddLaminarEdgeControlData(const RefDefPair& pair, std::vector<RefDefPair>& workList,
                                 bool purityFlag);
  void GetCoincidentFaces(int32_t face, std::set<int>& out);
  ZEM::ResultType AddPlateData(int level, const RefDefPair& pair, std::vector<RefDefPair>& workList,
                               std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  void AddCoordinateSystemData(int level, const RefDefPair& pair,
                               std::vector<RefDefPair>& workList,
                               std::vector<RefDefPair>& relationSeeds, bool purityFlag);
  // False when the connector was handled already.
  bool AddConnectorData(int level, int32_t connector, std::vector<RefDefPair>& workList,
                        std::vector<RefDefPair>& relationSeeds, bool purityFlag,
                        int32_t leftOutPlate, CoordinateSystem* system);
  // The label names the calling step only.
  void AddToPotentialFixList(int32_t plate, int level, const char* label);
  void AddToPotentialFixList(std::set<int>::const_iterator first,
                             std::set<int>::const_iterator last, int level, const char* label);
  void AddUnprocessedPlateNeighboursOntoPotentialFixList(int32_t plate, int level, int32_t face);
  void GetJointNeighbourPlates(int32_t plate, std::set<int>& out, bool skipIdentifiedJoints);
  const std::set<int>& TestGetProcessedConnectors() const { return m_processedConnectors; }
  bool IsPureWithCoincidentFaces(int32_t tag, std::set<int>& impure, bool stopAtFirst,
                                 bool countFoundObjects, bool checkDependentBlends,
                                 bool acceptSupportedRelationEnds, bool checkBoundary,
                                 Object* ignoredObject, int32_t plate);
  const std::set<int>& TestGetProcessedLaminarEdgeFaces() const {
    return m_processedLaminarEdgeFaces;
  }
  const std::set<int>& TestGetProcessedDependentBlendFaces() const {
    return m_processedDependentBlendFaces;
  }
  const std::set<int>& TestGetProcessedDependentChamferFaces() const {
    return m_processedDependentChamferFaces;
  }
  const std::set<int>& TestGetProcessedOffsetFaces() const { return m_processedOffsetFaces; }
  const std::set<int>& TestGetProcessedReblendFaces() const { return m_processedReblendFaces; }
  const std::set<int>& TestGetHandledReblendChainFaces() const {
    return m_handledReblendChainFaces;
  }
  const RefDefPairSet& TestGetProcessedSectionPairs() const { return m_processedSectionPairs; }

  // ---- Fixed references and rigid ties ----
  using ClassSet = std::set<EquivalenceClass*, TaggedEntityPtrLessThan>;
  // The pairs rigidly tied to the pair, the class references to test as well, and the parent
  // heads fixed along with them.
  void GetRigidlyTiedRefDefPairs(const RefDefPair& pair, std::vector<RefDefPair>& tied,
                                 std::vector<RefDefPair>& classReferences,
                                 std::vector<RefDefPair>& parentHeads,
                                 ZEM::RelationSubtype subtype, bool followClasses);
  void GetCoiControlRefDefPairs(const RefDefPair& pair, std::vector<RefDefPair>& out);
  void GetOffsetRefDefPairs(const RefDefPair& pair, std::vector<RefDefPair>& out);
  void GetEquivalenceClassRefDefPairs(const RefDefPair& pair, std::vector<RefDefPair>& tied,
                                      std::vector<RefDefPair>& references,
                                      std::vector<RefDefPair>& heads,
                                      ZEM::RelationSubtype subtype, ClassSet& visited);
  void CollectEquivalenceClassReferences(const RefDefPair& pair, EquivalenceClass* cls,
                                         std::vector<RefDefPair>& tied,
                                         std::vector<RefDefPair>& references,
                                         std::vector<RefDefPair>& heads,
                                         ZEM::RelationSubtype subtype, ClassSet& visited);
  bool IsEvaluatedObject(Object* object);
  bool CanDefineRPFUnderRigidity(int32_t entity, int32_t feature, bool purityCheck,
                                 bool coordinateSystemCheck);
  virtual bool CanEntityBeFixed(int32_t entity);
  virtual bool IsVirtualVertexUsable(VirtualVertex* vertex, bool foundCheck);
  void GetPatternedFaces(int32_t face, std::vector<int32_t>& out);

 private:
  // A section entity is bound when impure, a seed or connected to one.
  bool IsSectionEntityToBind(int32_t entity, bool purityFlag);
  // The cluster's found data, once per configure.
  void AddSectionCluster(int level, Section* section, Instance* cutInstance, Reference* reference);
  // A section entity examined once: its cluster, seeds and sources when bound (the reached
  // source not pushed again), its own pair handed on always; true when bound.
  bool BindSectionEntity(int level, Section* section, Instance* cutInstance,
                         Instance* sectionInstance, int32_t entity, const RefDefPair* reached,
                         std::vector<RefDefPair>& workList, std::vector<RefDefPair>& relationSeeds,
                         bool purityFlag);
  void AddSectionPlaneToPropagation(Section* section, std::vector<RefDefPair>& workList,
                                    std::vector<RefDefPair>& relationSeeds);
  // Under the equivalence-class find: the relation's classes searched first; false when the
  // relation waits for classes configure made but has not found.
  bool WidenRelationThroughEquivalenceClasses(int level, Relation* relation,
                                              std::vector<RefDefPair>& workList,
                                              std::vector<RefDefPair>& relationSeeds);
  // The rigid feature a rigid-to-NCS coordinate system stands for; 0 otherwise.
  int32_t RigidToNCSFeature(CoordinateSystem* system);
  // The reference entities and auxiliary body faces of the feature's coordinate system.
  void AppendFeatureCoordinateSystemEntities(int32_t feature, std::vector<int32_t>& out);
  // Each entity, without instance, pushed and passed to relation seeding.
  void PushFeatureEntities(const std::vector<int32_t>& entities, std::vector<RefDefPair>& workList,
                           std::vector<RefDefPair>& relationSeeds);
  // Without propagation at once; otherwise onto the deferred list, when there is one, the
  // plates of its layer faces moved off the potential list when asked.
  ZEM::ResultType HandleOrDeferComplexFeature(int level, int32_t feature,
                                              std::vector<RefDefPair>& workList,
                                              std::vector<RefDefPair>& relationSeeds,
                                              bool purityFlag, std::vector<int>* deferred,
                                              bool movePlates);
  // The plate's record, made when missing with its first level and pass.
  FeatureDependencyRecord& DependencyRecordOf(int32_t plate, int level);
  // The layer faces, side 1 then side 2, pushed and seeded with the instance.
  void PushPlateLayerFaces(int32_t plate, Instance* instance, std::vector<RefDefPair>& workList,
                           std::vector<RefDefPair>& relationSeeds);
  // The one reference filed under the pair without its instance; null when none or several.
  Reference* SingleReference(int32_t entity);
  // The one reference filed under the pair; null when none or several.
  Reference* SingleReference(const RefDefPair& pair);
  void RemovePotentialFixedKey(int tag);
  // Pure, with no coincident face, and not itself an under of the other kind.
  bool IsPureAndIsolated(int32_t face, bool purityFlag, bool chamfer);
  // The handlers on one pair, in the dispatcher's order; the first failing code.
  ZEM::ResultType HandleRefDefPair(int level, const RefDefPair& pair,
                                   std::vector<RefDefPair>& workList,
                                   std::vector<RefDefPair>& relationSeeds, bool purityFlag,
                                   std::vector<int>* deferred);
  // The base's rule steps on a list of pairs: do-not-move rules, then canted rules.
  void RunRuleSteps(std::vector<RefDefPair>& pairs);
  // A face of no plane, cylinder, cone or sphere that the reblend chains hold as a blend.
  bool IsDroppedBlendFace(int32_t tag);
  // Each tag once, the face of a blend chain dropped; the expansion takes tags of its own.
  using TagExpansion =
      std::function<void(int32_t tag, const std::function<void(int32_t)>& take)>;
  void NormaliseRefDefPairs(std::vector<RefDefPair>& pairs, const TagExpansion& expand);
  // Each tag without its instance, then with every instance of its part.
  void ExpandTagsToInstances(const std::vector<int32_t>& tags, std::vector<RefDefPair>& out);
  // A reached, unfixed under or role topol.
  bool IsFeatureTouched(int32_t feature);
  // The standard purity question, through the purity cache.
  bool IsPureCached(int32_t entity);
  // The tag and the faces coincident with it, breadth first, each once.
  bool WalkCoincidentFaces(int32_t tag, std::set<int>& impure, bool stopAtFirst,
                           const std::function<bool(int32_t)>& isPure);

  std::set<int> m_handledReblendChainFaces;
  std::set<int> m_topologicalEdgesDone;
  RefDefPairSet m_processedRefDefPairs;
  FixedReferenceCache m_fixedReferences;
  FixedReferenceCache m_fixedAxisReferences;
  std::set<int> m_relationSeedEntities;
  std::set<TippingPair> m_tippingPairsDone;
  bool m_propagationEnabled = true;
  std::set<int> m_processedProceduralFeatures;
  bool m_handlingComplexFeatures = false;
  int m_propagationPassCount = 0;
  std::map<int, FeatureDependencyRecord> m_featureDependencyRecords;
  std::map<int, std::pair<int, int>> m_featureDependencyOrigins;
  std::set<int> m_fixedPlates;
  std::set<int> m_potentialFixedEntities;
  PotentialFixedPlateList m_potentialFixedPlates;
  std::set<int> m_deferredFeaturePlates;
  std::set<int> m_processedConnectors;
  // Complex procedural features in the order handled.
  std::vector<int> m_handledComplexFeatures;
  std::set<ReferenceBase*, TaggedEntityPtrLessThan> m_referencesToDelete;
  std::set<int> m_featureDependenciesDone;
  int m_skippedOffsetRelationCount = 0;
  std::set<int> m_processedOffsetFaces;
  std::set<int> m_processedDependentBlendFaces;
  std::set<int> m_processedReblendFaces;
  std::set<int> m_processedLaminarEdgeFaces;
  std::set<int> m_processedDependentChamferFaces;
  ConfigureConnectionArray m_ownConnections;
  ConfigureConnectionArray* m_connections;
  LaminarEdgeControlDataUnitArray m_laminarEdgeControlData;
  ThicknessFaceLevels m_pendingThicknessFaces;
  RefDefPairSet m_processedSectionPairs;
  std::set<SectionClusterData, SectionClusterDataLessThan> m_processedSectionClusters;
  std::set<Relation*, TaggedEntityPtrLessThan> m_fullyDefiningRelations;
  std::set<int> m_propagatedEntities;
  std::set<int> m_newPropagatedEntities;
  std::map<int, bool> m_purityCache;
  int m_entityIdAtPropagationStart = 0;
  int m_entityIdAtPropagationEnd = 0;
  int m_propagationLevel = -1;
  // Relations, rules, patterns and virtual vertices already made into found data.
  std::set<TaggedEntity*, TaggedEntityPtrLessThan> m_processedObjects;
  // The configure's selection by entity tag.
  std::set<int> m_flattenedSelection;
  // Every class handled in this configure: whether it had a head reference then.
  std::map<EquivalenceClass*, bool, TaggedEntityPtrLessThan> m_handledClasses;
  // The entities already handled for each pattern whose occurrences are not rigid.
  std::map<Pattern*, std::set<int>, TaggedEntityPtrLessThan> m_patternEntities;
};

}  // namespace ZEMUNIT015
