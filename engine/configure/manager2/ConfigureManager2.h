// Configure algorithm 2: the manager that lets the solver drive the configure through its
// callbacks and the behaviour graph.
#pragma once

#include <functional>
#include <memory>

#include "configure/base/ConfigureCallbackHandler.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/manager2/PlateWidthSearch.h"
#include "configure/manager2/TippingRuleDistances.h"
#include "configure/base/ContourFlangeDataCache.h"
#include "configure/base/ConfigureRule.h"
#include "configure/behaviour/PatternBehaviourDeterminer.h"
#include "configure/behaviour/RigidCollections.h"
#include "model/structure/Relation.h"
#include "solver/constructions/PivotVertexData.h"

#include <zem/Enums.h>

#include <set>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class BendConstruction;
class Corner;
class PlateConstruction;
class PurityManager;
class Relation;
class WrapCut;
class PivotVertexData;
class InfoCollector;
class LXUtils;
class Connector;
class Plate2;
class RuleNode;
class PatternPosition;

class ConfigureManager2 : public ConfigureManagerBase, public ConfigureCallbackHandler {
 public:
  ConfigureManager2(Interaction* interaction, UpdateManager* updateManager,
                    OperationsManager* operationsManager, ConfigureConnectionArray* connections);
  ~ConfigureManager2() override;

  LaminarEdgeControlDataUnitArray& GetLaminarEdgeControlArray() override;
  OffsetDataArray& GetOffsetDataArray() override;
  CoincidentControlDataArray& GetCoincidentControlDataArray() override;
  const ReblendChainArray& GetReblendChainData() override;
  ChamferChainArray& GetChamferChainArray() override;
  void GetConfigureConnectionsArray(ConfigureConnectionArray& out) override;
  bool IsDependentBlendPure(int32_t face, double* radius) override;
  bool IsDependentChamferPure(int32_t face) override;
  bool ComparePurity(int32_t entity, const std::vector<int32_t>& first,
                     const std::vector<int32_t>& second) override;
  bool IsFixedForKind(const RefDefPair& pair, int kind) override;
  bool IsFoundDataInSolver(const ConfigureFoundData& datum, bool& inSolver, bool& impure) override;
  bool GetRuleInSolverStatus(const ConfigureRule& rule, bool& active) override;
  using ConfigureManagerBase::AddRule;
  bool AddRule(const ConfigureRule& rule, int& position, bool* addedRedundant) override;
  void InsertPatternRedundantData(const std::vector<Pattern*>& patterns) override;
  void FixEntity(int32_t tag) override;
  void MergeDependentChains() override;
  bool DefineRuleCluster(ConfigureRuleCluster* cluster) override;
  BehaviourGraph* GetBehaviourGraph() override;
  bool Configure() override;
  void CollectConfiguredEntities(std::set<int32_t>& out) override;
  void CollectNotFixedReferences(RefDefPairSet& out) override;
  void CollectReferences(RefDefPairSet& out) override;
  bool ConfigureWithoutPropagation() override;
  MirrorManager* GetMirrorManager() override;
  ConfigureConnectionArray* TestGetConfigureConnectionArray() override;

  // Tipping distances per rule and key, recorded by the profile-edge tipping step.
  void SetTippingRuleDistance(const ConfigureRule& rule, const int& key, double distance);
  bool GetTippingRuleMinimumDistance(const ConfigureRule& rule, double* distance);
  bool GetCommonTippingDistances(const ConfigureRule& a, const ConfigureRule& b,
                                 std::vector<TippingRuleDistances::CommonDistance>& out);
  bool EntityHasBlendRadiusChangeRuleData(int entity);
  // Drops the faces held in the manager's exclusion set, keeping the others' order.
  void FilterFacesInExclusionSet(std::vector<int>& faces);
  // A point with a reference whose directed-distance relations are copied to relations.
  bool EntityIsPointWithDirectedDistance(const int& entity, std::vector<Relation*>* relations);
  const RefDefPairSet& GetDirectDistanceEntities();
  bool IsEntityOnOffsetSide(int entity, Relation* offset);
  // The geometric find of classes and relations from the entities; false after an abort, a
  // finder error or a refused search.
  bool FindEquivalenceClassesAndRelations(const std::vector<std::pair<int, Instance*>>& entities);
  // The point test without a manager; relations, when given, receive the relations found.
  static bool PointDirectedDistances(Interaction* session, int entity,
                                     std::vector<Relation*>* relations);

  // ---- Sheet-metal expansion and contour-flange links ----
  using FlangePosition = ContourFlangeDataCache::Position;
  // The sheet-metal stage of the data expansion; in support mode only plate layer faces are
  // followed, into collected.
  bool AddConnectedSheetMetalData(std::pair<int, Instance*>& entity, bool supportMode,
                                  std::vector<std::pair<int, Instance*>>* collected);
  bool TestAddConnectedSheetMetalData(std::pair<int, Instance*>& entity, bool supportMode,
                                      std::vector<std::pair<int, Instance*>>* collected) {
    return AddConnectedSheetMetalData(entity, supportMode, collected);
  }
  bool AddConnectorData(int connector);
  bool AddConnectedLayerFaceData(int face, std::vector<std::pair<int, Instance*>>* collected);
  void AddPlateConstructionData(const std::pair<int, Instance*>& healPlane,
                                PlateConstruction* construction);
  bool AddConnectedThicknessFaceData(int face);
  void AddCoincidentThicknessFaces(int face, int plate);
  bool AddWrapCutFaceData(int face);
  void AddConnectedCornerData(int face);
  void CollectContourFlangeRigidPlates(int plate, std::vector<int>& plates);
  // Links of a bend construction to the other columns of its flanges; addConnector tells
  // whether the connector itself still has to be added.
  void AddContourFlangeBendConstructionLinks(BendConstruction* construction, bool& addConnector);
  void TestAddContourFlangeBendConstructionLinks(BendConstruction* construction,
                                                 bool& addConnector) {
    AddContourFlangeBendConstructionLinks(construction, addConnector);
  }
  void AddContourFlangeBendConstructionLink(ContourFlange* flange, BendConstruction* construction,
                                            int column, int row, int otherColumn);
  void AddContourFlangeHealPlaneLinks(std::pair<int, Instance*> healPlane, int plate,
                                      int connector, bool& addConnector);
  void TestAddContourFlangeHealPlaneLinks(std::pair<int, Instance*> healPlane, int plate,
                                          int connector, bool& addConnector) {
    AddContourFlangeHealPlaneLinks(healPlane, plate, connector, addConnector);
  }
  void AddContourFlangeHealPlaneLink(ContourFlange* flange, int healPlane, int column, int row,
                                     int value, int otherColumn);
  void AddDNMToFeatureUnderSet(ZEM::Version version, int feature, int under);
  void TestAddDNMToFeatureUnderSet(ZEM::Version version, int feature, int under) {
    AddDNMToFeatureUnderSet(version, feature, under);
  }
  void AddContourFlangePlateDoNotMove(int plate);
  // Each out array holds (inner geometry tag, outer geometry tag); with swap set the
  // construction's own tags go second.
  void DetermineContourFlangeBendConstructionEntitiesToLinkToOtherColumn(
      ContourFlange* flange, BendConstruction* construction, int swap, int row, int column,
      int* const thisSide, int* const otherSide);
  void DetermineRowEditContourFlangePositionsForHealPlanePlateConnectorPair(
      int plate, int connector, std::vector<FlangePosition>& positions, std::vector<int>& levels,
      bool& decided);
  // The (column, other column) pairs a position of the column is linked by: column 0 with
  // each other column in turn, any other column with column 0.
  static std::vector<std::pair<int, int>> ContourFlangeLinkColumns(int column, int numColumns);
  // The first joint of the upper plate whose two plates are the two given, in either order;
  // 0 when none.
  static int FindJointBetweenPlates(ZEM::Version version, int upper, int lower);
  // The faces coincident with the face, the face alone when the toolkit finds none.
  static std::vector<int> CoincidentThicknessFaceGroup(ZEM::Version version, int face);

  // Algorithm-2 steps that the sheet-metal expansion calls; each once per configure.
  bool ProcessPlateData(int plate);
  bool ProcessConnectorData(int connector);
  bool ProcessWrapCut(WrapCut* wrapCut);
  bool ProcessRelation(Relation* relation, const std::pair<int, Instance*>* pair);
  bool ProcessComplexProceduralFeature(int feature);
  bool ProcessContourFlangePosition(const FlangePosition& position);
  void ProcessCPFForPlateWidth(int feature);
  bool IsContourFlangeColumnBendFeature(ContourFlange* flange, int column, int feature);
  bool ShouldLinkContourFlangeBendHealPlaneToOtherColumn(ContourFlange* flange, int healPlane,
                                                         int column, int row, int otherColumn,
                                                         int& first, int& second);
  bool ShouldAddDNMToContourFlangePlatePosition(const FlangePosition& position);
  void GetRigidContourFlangePlatesFromColumnPlate(int plate, const FlangePosition& position,
                                                  std::vector<int>& plates, int& value);
  void GetRigidContourFlangePlatesFromColumnBasePlate(
      int plate, const std::pair<ContourFlange*, int>& column, std::vector<int>& plates,
      int& value);
  void AddContourFlangeRigidPlates(ContourFlange* flange, const std::vector<int>& plates,
                                   int value);
  bool IsPlateWidthThicknessFace(int face);
  void AddCoincidentThicknessFaceConnections(const std::vector<int>& faces, int plate);
  // ---- Rotation points and tipping queries ----
  using RotationPointMap = std::map<Reference*, std::vector<PivotVertexData>>;
  // The pivots of each end of a planar-angle relation about the axis; on failure the map is
  // left as it was.
  bool FindRotationPointsForAngleRelationEnds(Relation* relation, RotationPointMap& rotationPoints,
                                              const Vec& axisPoint, const Dir& axisDirection);
  bool TestFindRotationPointsForAngleRelationEnds(Relation* relation,
                                                  RotationPointMap& rotationPoints);
  bool FindClosestRotationPoint(std::vector<int> entities, Vec linePoint, Dir lineDirection,
                                Reference* end, std::vector<PivotVertexData>& pivots);
  bool TestFindClosestRotationPoint(std::vector<int> entities, Vec linePoint, Dir lineDirection,
                                    Reference* end, std::vector<PivotVertexData>& pivots);
  // Keeps the usable pivots; true when at least one remains.
  bool FilterVirtualRotationPoints(std::vector<PivotVertexData>& pivots, const Dir& axisDirection);
  // Removes the pivots on faces the operations replace; answers what the operations answered.
  static bool FilterPivotVerticesOnReplacedFaces(OperationsManager* operations,
                                                 std::vector<PivotVertexData>& pivots);
  void FilterTangentRelations(std::vector<Relation*>& relations,
                              bool keepSimpleGeometryReferences);
  std::pair<int, Instance*> GetRepresentativeTippingPair(const std::pair<int, Instance*>& pair);
  // The closest-point choice on candidates already found: those on the end's plane, ties kept
  // only along the line. Pivots on blend or slot faces are not dropped here.
  static bool ChooseRotationPointsOnPlane(const std::vector<PivotVertexData>& candidates,
                                          const Vec& planePoint, const Dir& planeNormal,
                                          const Dir& lineDirection,
                                          std::vector<PivotVertexData>& chosen);

  // ---- Plate widths ----
  void FindPlateWidthConfigurationForAdjacentEndCaps(int endCapA, int endCapB,
                                                     PlateWidthConfiguration& configuration);
  void TestFindPlateWidthConfigurationForAdjacentEndCaps(int endCapA, int endCapB,
                                                         PlateWidthConfiguration& configuration);
  // Appends.
  void FindPlateWidthConfigurationsForEndCap(int feature, int endCap,
                                             std::vector<PlateWidthConfiguration>& configurations);
  // A face tag or 0.
  int FindPlateWidthThicknessFaceCandidate(int endCap, int feature);
  bool GetBendEndCapsForCPF(int feature, std::set<int>& endCaps, Dir& axis);
  bool TestGetBendEndCapsForCPF(int feature, std::set<int>& endCaps, Dir& axis);
  const PlateWidthSearch::ConfigurationMap& TestGetPlateWidthConfigurations() const;
  const PlateWidthSearch::BendEndCapsMap& TestGetBendEndCapsMap() const;
  void TestClearPlateWidthCaches();
  PlateWidthSearch& GetPlateWidthSearch() { return m_plateWidth; }

  // ---- Services of the algorithm-2 expansion ----
  bool GetIntersectionAxisForPlanarAngleRelation(Relation* relation, Vec& point, Dir& direction);
  // Appends the end-data references of kind 0; false when one is not planar or lies on a plate.
  bool CollectAngleRelationEndReferences(const Relation::EndData& endData,
                                         std::vector<Reference*>& references);
  // True with the pivots moved onto a parallel blend or slot axis.
  bool AdjustPivotPointsToBlendAxes(const std::vector<PivotVertexData>& pivots,
                                    const Vec& axisPoint, const Dir& axisDirection,
                                    std::vector<PivotVertexData>& adjusted);
  PurityManager* GetPurityManager();
  // ---- Classes and relations reached by the expansion ----
  // False after an abort, a refused wrap cut, an unfound class or a found datum refused.
  bool AddEquivalenceClass(EquivalenceClass* ec);
  // Appends the entities the relation ties to the seed; always true.
  bool AddRelationConnectedEntities(Relation* relation, Reference* seed,
                                    std::vector<RefDefPair>& out);
  // The impure line edges (and their impure vertices) the two planes share along their
  // intersection line, each mapped to itself.
  void AddEdgesOnPlaneIntersection(int face1, int face2,
                                   std::map<RefDefPair, RefDefPair, RefDefPairLessThan>& out);
  bool EquivalentECRelationExists(Relation* relation);
  EquivalenceClass* EmptyEquivalenceClassGetReplacement(EquivalenceClass* ec);
  int32_t DoesRelationHaveSmoothContinuation(Relation* relation);
  // The tests above that need no manager.
  static bool TangentBetweenIdenticalClassHeads(Relation* relation);
  static EquivalenceClass* EmptyClassReplacement(Interaction* session, EquivalenceClass* ec);
  static int32_t SmoothContinuationOfRelation(Interaction* session, Relation* relation);
  // The plane-intersection step with the purity test given.
  static void EdgesOnPlaneIntersection(int face1, int face2,
                                       const std::function<bool(int32_t)>& hasImpureConnections,
                                       std::map<RefDefPair, RefDefPair, RefDefPairLessThan>& out);

  // ---- Planar-angle relations and connectors ----
  // True when connector rules were made (no rotation rules are needed then).
  bool CreatePlanarAngleConnectorRules(Relation* relation);
  void CreatePlanarAngleRelationRules(Relation* relation);
  void CreatePlanarAngleCoincidentEndRules(Relation* relation);
  bool CreatePlanarAngleAxisRule(Relation* relation, const Vec& point, const Dir& direction);
  bool CreatePlanarAngleRotationPointRule(Relation* relation, Reference* end,
                                          std::vector<PivotVertexData>& pivots);
  // Both arrays hold two entries, one per end: the connector to hold (0 when none) and its
  // distance from the end planes' intersection line (-1 when unset).
  void DetermineConnectorsToFixForPlanarAngleRelation(Relation* relation, int* const connectors,
                                                      double* const distances);
  void AddPlateConnectorAxisRigidityRule(int plate, int connector);
  bool IsCylindricalJointFace(int joint, int face);
  static void ConnectorsToFixForPlanarAngle(Interaction* session, Relation* relation,
                                            int* const connectors, double* const distances);
  // An inside-plus-offset joint whose face has the joint's radius.
  static bool CylindricalJointFace(ZEM::Version version, int joint, int face);
  // The rotation point of an end's keep-rigid rule of a planar angle.
  struct PlanarAngleRotationPoint {
    Vec point;
    Instance* instance = nullptr;
    int32_t instanceTag = 0;  // 0 without instance
    int rulePosition = -1;    // the keep-rigid rule's position in the rule array
  };
  const std::vector<std::unique_ptr<PlanarAngleRotationPoint>>& GetPlanarAngleRotationPoints()
      const {
    return m_rotationPoints;
  }
  // Services of the algorithm-2 expansion the planar-angle rules call.
  bool IsIntersectionSignificantForGlobalAxis(Relation* relation, const Vec& point,
                                              const Dir& direction);
  // The pairs of entities an offset relation ties, as two lists matched by index.
  void GetOffsetRelationEntityPairs(Relation* relation, std::vector<RefDefPair>& first,
                                    std::vector<RefDefPair>& second);

  // ---- Data expansion and solver callbacks ----
  // One pass of the expansion around the seeds not expanded yet in this configure; false when a
  // stage failed, the user aborted or a stage stored a configure result.
  bool ExpandData(const std::vector<std::pair<int, Instance*>>& seeds);
  bool TestExpandData(const std::pair<int, Instance*>& seed) { return ExpandData({seed}); }
  // Appends the two planar faces at a seed edge in a user symmetry plane that mirror each other.
  void AddSeedSymmetricFaces(const RefDefPair& seed, std::vector<RefDefPair>& seeds);
  void DeterminePatternBehaviour(const std::vector<RefDefPair>& seeds);
  // Appends what the seed reaches rigidly, each pair once per configure.
  bool ExhaustiveRigidAndInstancePropagation(const RefDefPair& seed,
                                             std::vector<RefDefPair>& reached);
  // The exhaustive-propagation manager answers false: it makes no expansion rules.
  virtual bool ShouldGenerateExpansionRules() { return true; }
  const RefDefPairSet& TestGetProcessedForExpandData() const { return m_processedForExpandData; }
  const RefDefPairSet& TestGetProcessedRefsForRigidExpansion() const {
    return m_processedRefsForRigidExpansion;
  }
  const std::set<int>& TestGetSlidePreventionEntities() const { return m_slidePreventionEntities; }
  using LatentRuleRecord = std::pair<RefDefPair, ConfigureRule>;
  std::vector<LatentRuleRecord>& GetLatentRuleRecords() { return m_latentRules; }
  RigidCollections& GetRigidCollections() { return m_rigidCollections; }

  // The solver's configure callbacks.
  bool AddSupportsFromRefDefPair(const RefDefPair& pair) override;
  bool AddSupportsFromInstance(Instance* instance) override;
  bool AddDirectConditionsFromRefDefPair(const RefDefPair& pair) override;
  void RuleAssessmentBegin() override;
  void RuleAssessmentEnd() override;
  RuleNode* NextRule() override;
  bool AddSupportsFromConnector(Connector* connector) override;
  bool AddSupportsFromPlateDirectionGeometry(Plate2* plate) override;
  bool AddSupportsFromCFConstructionGeometry(Plate2* plate, ContourFlange* flange) override;
  bool AddSupportsFromPlateConnector(Plate2* plate, int32_t connector) override;
  bool AddSupportsFromFacePatternPosition(Pattern* pattern, int32_t position) override;
  bool CheckSeedProcessedByAddSupports(const RefDefPair& pair) override;
  bool TestAddSupportsFromConnector(Connector* connector) {
    return AddSupportsFromConnector(connector);
  }
  bool TestAddSupportsFromPlateDirectionGeometry(Plate2* plate) {
    return AddSupportsFromPlateDirectionGeometry(plate);
  }
  // Whether an equivalence class of the type, fixed by Fixed relations of the subtype, is fixed
  // as a whole.
  static bool IsClassFixedAsWhole(ZEM::EquivalenceClassType type, ZEM::RelationSubtype subtype);
  // Puts the rule into the behaviour graph and the solver, unless the solver holds it already.
  void AddRuleToSolver(ConfigureRule& rule);
  void TestAddRuleToSolver(ConfigureRule& rule) { AddRuleToSolver(rule); }
  const std::set<int>& TestGetProcessedCPFs() const { return m_processedCPFs; }
  const std::set<TaggedEntity*, TaggedEntityPtrLessThan>& TestGetProcessedObjects() const {
    return m_processedObjects;
  }
  const std::vector<Relation*>& TestGetFixedEquivalenceClassRelations() const {
    return m_fixedEquivalenceClassRelations;
  }

  // Stages of the data expansion, one entity at a time.
  bool AddConnectedComplexProceduralFeatureData(int entity);
  bool AddAllCPFsThatShareSeedGeometry(int entity);
  bool AddConnectedRelationData(const std::pair<int, Instance*>& entity, bool forSupports,
                                std::vector<std::pair<int, Instance*>>* collected);
  void AddConnectedRelationEndData(const std::pair<int, Instance*>& entity);
  bool AddConnectedMirrorData(const std::pair<int, Instance*>& entity, bool collectOnly,
                              std::vector<std::pair<int, Instance*>>* collected);
  void AddConnectedRuleData(const std::pair<int, Instance*>& entity);
  void AddConnectedOffsetData(int face);
  void AddConnectedBlendData(int face);
  bool AddConnectedChamferData(int entity);
  void AddConnectedTopologicalData(int entity);
  void AddConnectedVirtualVertexData(const std::pair<int, Instance*>& entity);
  void AddConnectedRPFDataFromTopology(int entity,
                                       std::vector<std::pair<int, Instance*>>* collected);
  void AddConnectedRPFDataFromConnectedCSys(const std::pair<int, Instance*>& entity,
                                            std::vector<std::pair<int, Instance*>>* collected);
  void AddConnectedDependentRPFData(int entity);
  void AddConnectedCoiUnderData(int face, bool supportMode,
                                std::vector<std::pair<int, Instance*>>* collected);
  bool AddConnectedEquivalenceClassData(const std::pair<int, Instance*>& entity);
  void AddConnectedPatternData(int entity, bool supportMode,
                               std::vector<std::pair<int, Instance*>>* collected);
  void AddConnectedProfileEdgeHeightConstruction(int entity);
  bool AddConnectedSectionData(const std::pair<int, Instance*>& entity, bool supportMode,
                               std::vector<std::pair<int, Instance*>>* collected);
  void AddConnectedVertexData(int vertex);
  void AddConnectedSlotdogData(const std::pair<int, Instance*>& entity,
                               std::vector<std::pair<int, Instance*>>* collected);
  // Services the expansion and the callbacks call.
  bool ExpandRigid(const RefDefPair& pair, std::vector<RefDefPair>& group);
  bool IsSupportedScaledBcurve(int entity);
  void GenerateTippingRules(std::vector<RefDefPair>& expanded);
  void GenerateCoplaxisMemberRules(std::vector<RefDefPair>& expanded);
  void GenerateAxisLockingRules(std::vector<RefDefPair>& expanded);
  void GenerateFacePatternSpacingRules(std::vector<RefDefPair>& expanded);
  void GenerateLatentRule(const ConfigureRule& rule);
  bool ShouldPreventConeSlide(const RefDefPair& pair);
  bool IsLockedByFixedRelations(EquivalenceClass* ec, ZEM::RelationSubtype& subtype,
                                std::vector<Relation*>* relations);
  bool ProcessFacePatternPosition(const PatternPosition& position);

  // ---- Procedural-feature expansion ----
  // The sub-stages of AddConnectedComplexProceduralFeatureData; false at the first feature whose
  // processing fails.
  bool TestAddConnectedComplexProceduralFeatureData(int entity) {
    return AddConnectedComplexProceduralFeatureData(entity);
  }
  bool AddConnectedDependentCPFData(int entity);
  bool AddConnectedPlateConstructionCPFData(int entity);

 private:
  // Adds the datum and hands the record to the solver; a refusal becomes the configure result.
  void AddFoundDataAndToSolver(const ConfigureFoundData& datum);

  TippingRuleDistances m_tippingRuleDistances;
  // Per general corner, the connectors already handled for it.
  std::map<Corner*, std::set<int>, TaggedEntityPtrLessThan> m_processedCornerLevels;
  std::set<Corner*, TaggedEntityPtrLessThan> m_processedCornersForThicknessFaces;
  std::set<std::pair<ContourFlange*, int>, TaggedFirstLessThan> m_handledContourFlangePlates;
  std::set<int> m_processedCoincidentThicknessFaces;
  PlateWidthSearch m_plateWidth;
  std::set<std::pair<int, int>> m_plateConnectorAxisPairs;
  std::set<Relation*, TaggedEntityPtrLessThan> m_handledRigidRelations;
  std::vector<std::unique_ptr<PlanarAngleRotationPoint>> m_rotationPoints;
  // ---- Data expansion and solver callbacks ----
  bool NestedTiming() const;
  // The untimed scaled-edge stage of one entity.
  void AddScaledEdgeData(LXUtils& lx, int entity);
  void GenerateExpansionRules(std::vector<RefDefPair>& expanded, InfoCollector& info, bool nested);
  // One further collection per instance holding two or more pairs of the group.
  void AddPerInstanceRigidCollections(const std::vector<RefDefPair>& group);
  // Adds a fixed-entity datum of the reference to the manager and the solver.
  void AddFixedReferenceData(Reference* reference);
  bool SupportsFromConnector(Connector& connector);
  // The connector's data, then its wrap cuts; false at the first failure.
  bool AddConnectorDataAndWrapCuts(int connector);
  RefDefPairSet m_processedRefsForRigidExpansion;
  RigidCollections m_rigidCollections;
  RefDefPairSet m_processedForExpandData;
  std::set<int> m_processedCPFs;
  std::set<TaggedEntity*, TaggedEntityPtrLessThan> m_processedObjects;
  std::vector<Relation*> m_fixedEquivalenceClassRelations;
  std::set<int> m_slidePreventionEntities;
  std::vector<LatentRuleRecord> m_latentRules;
  // Made only when patterns behave automatically.
  std::unique_ptr<PatternBehaviourDeterminer> m_patternBehaviourDeterminer;
  // procedural-feature expansion: the entities whose features were looked for in this configure
  std::set<int> m_cpfExpandedEntities;
};

}  // namespace ZEMUNIT015
