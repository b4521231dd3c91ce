// Configure algorithm 2: the manager that lets the solver drive the configure through its
// callbacks and the behaviour graph.
#pragma once

#include <functional>
#include <memory>

#include "configure/base/ConfigureCallbackHandler.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ContourFlangeDataCache.h"
#include "configure/base/TippingData.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/behaviour/RigidCollections.h"
#include "configure/manager2/PlateWidthSearch.h"
#include "configure/manager2/TippingRuleDistances.h"
#include "configure/base/SectionClusterData.h"
#include "configure/base/SectionClusterDataLessThan.h"
#include "configure/base/TippingCondition.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PatternBehaviourDeterminer.h"
#include "finders/patterns/Slotdog.h"
#include "finders/support/MirrorManager.h"
#include "model/objects/PatternPosition.h"
#include "model/objects/PatternPositionLessThan.h"
#include "model/structure/Relation.h"
#include "solver/constructions/PivotVertexData.h"
#include "solver/dimsys/DimSysTypes.h"

#include <zem/Enums.h>

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class BendConstruction;
class Corner;
class EquationDataForRelation;
class Mirror;
class Pattern;
class PatternBehaviourDeterminer;
class ReferenceBase;
class Section;
class StructureObject;
class Slotdog;
class PlateConstruction;
class Relation;
class WrapCut;
class PivotVertexData;
class TaggedEntity;
class VirtualVertex;
class InfoCollector;
class LXUtils;
class Connector;
class Plate2;
class RuleNode;

class ConfigureManager2 : public ConfigureManagerBase, public ConfigureCallbackHandler {
 public:
  // Without a connection array the purity manager keeps its own; the array in use is emptied.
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
  // A pair with one reference held by an unrelaxed boundary fixed relation, or whose supporting
  // behaviour is fixed.
  bool IsFixedReference(const RefDefPair& pair) override;
  bool IsFixedForKind(const RefDefPair& pair, int kind) override;
  bool IsFoundDataInSolver(const ConfigureFoundData& datum, bool& inSolver, bool& impure) override;
  bool GetRuleInSolverStatus(const ConfigureRule& rule, bool& active) override;
  using ConfigureManagerBase::AddRule;
  bool AddRule(const ConfigureRule& rule, int& position, bool* addedRedundant) override;
  void InsertPatternRedundantData(const std::vector<Pattern*>& patterns) override;
  void FixEntity(int32_t tag) override;
  void MergeDependentChains() override;
  // Walks the entity's dependent features; a chain of more than one entity is appended to the
  // dependent chains.
  void FindDependentChain(int entity, std::set<int>* out);
  bool DefineRuleCluster(ConfigureRuleCluster* cluster) override;
  BehaviourGraph* GetBehaviourGraph() override;
  bool Configure() override;
  void CollectConfiguredEntities(std::set<int32_t>& out) override;
  void CollectNotFixedReferences(RefDefPairSet& out) override;
  void CollectReferences(RefDefPairSet& out) override;
  bool ConfigureWithoutPropagation() override;
  MirrorManager* GetMirrorManager() override;
  bool GetIgnoreProfileVertexSymmetry() override;
  // Fills the set with the relations the operations added; always false.
  bool GetOperationRelationIds(std::set<int>& out) override;
  ConfigureConnectionArray* TestGetConfigureConnectionArray() override;
  // The vertices of a preview-configure first operation's edge; empty otherwise.
  virtual void GetPreviewConfigureEntities(RefDefPairSet& out);
  // Whether the data expansion generates rules.
  virtual bool ShouldGenerateExpansionRules() { return true; }

  // ---- Bookkeeping checks ----
  // Cached per (feature, entity) for the configure, whatever the checks asked later.
  bool CheckFeatureUnderEntity(int entity, int feature, bool checkPurity,
                               bool checkCoordinateSystem);
  // Appends one list of entity tags per free profile end of the position.
  void AddPatternPositionProfileEnds(Pattern* pattern, std::vector<Reference*>& positionReferences,
                                     int position, std::vector<std::vector<int>>& endsLists);
  // Leaves able true when the procedural feature may move, clears it otherwise.
  void IsCPFAbleToMove(int feature, bool* able);
  // Only adds to the set.
  void CollectDependentFeaturesToRecreate(std::set<int>& features);
  void TestIsCPFAbleToMove(int feature, bool* able) { IsCPFAbleToMove(feature, able); }
  // Without positioned contour-flange bends the list becomes the features; otherwise the
  // features that are no positionable bend are appended.
  void SetRecreateFeatures(const std::set<int>& features);
  void TestSetRecreateFeatures(const std::set<int>& features) { SetRecreateFeatures(features); }
  // A bend of two cylinders and B-spline faces between two plates and two plain corners.
  bool IsBendPositionable(int bend, const std::set<int32_t>& editedCorners);
  using ConfigureManagerBase::IsMultipleBodyFeatureEntity;
  // Whether the toolkit finds a feature of its kind for the face: on a body with plates by the
  // feature's type, else, for a planar face, by the unders of planar faces.
  virtual bool IsMultipleBodyFeatureEntity(ZEM::Version version, int face, int entity);

  // ---- Test access to the per-configure state ----
  const RefDefPairSet& TestGetProcessedRefsForRigidExpansion() const {
    return m_processedRefsForRigidExpansion;
  }
  const RefDefPairSet& TestGetProcessedForExpandData() const { return m_processedForExpandData; }
  const RefDefPairSet& TestGetConfiguredRdps() const { return m_configuredRdps; }
  const RefDefPairSet& TestGetAbleToMoveRdps() const { return m_ableToMoveRdps; }
  RefDefPairSet& TestGetAbleToMoveRdpsForUpdate() { return m_ableToMoveRdps; }
  RefDefPairSet& TestGetConfiguredRdpsForUpdate() { return m_configuredRdps; }
  const std::set<int>& TestGetAllPureFaces() const { return m_allPureFaces; }
  const std::set<int>& TestGetAllConfiguredFaces() const { return m_allConfiguredFaces; }
  // The pure faces and the configured faces outside the solver, as the purity manager reports
  // them after the solver's configure.
  void SetPureAndConfiguredFaces(const std::set<int>& pure, const std::set<int>& configured);
  // Appends each list to the partners already recorded for its key.
  void AddWrapCutBendPartnerData(const std::map<int, std::vector<int>>& partners);
  const std::set<int>& TestGetProcessedCPFs() const { return m_processedCPFs; }
  const std::map<Corner*, std::set<int>, TaggedEntityPtrLessThan>& TestGetProcessedCornerLevels()
      const {
    return m_processedCornerLevels;
  }
  const std::set<Corner*, TaggedEntityPtrLessThan>& TestGetProcessedCornersForThicknessFaces()
      const {
    return m_processedCornersForThicknessFaces;
  }
  using PatternPositionSet = std::set<PatternPosition, PatternPositionLessThan>;
  using FacePatternPositionMap = std::map<Pattern*, PatternPositionSet, TaggedEntityPtrLessThan>;
  const FacePatternPositionMap& TestGetFacePatternPositionsProcessed() const {
    return m_facePatternPositionsProcessed;
  }
  // The distances stored for the visible do-not-move rule on the pair; empty when none.
  std::map<int, double> TestGetDualConditionTippingRuleWeights(const RefDefPair& pair) const;
  // Empty for an edge never set.
  std::vector<int> TestGetDefiningEndsForProfileEdge(int edge) const;
  void TestSetDefiningEndsForProfileEdge(int edge, const std::vector<int>& ends) {
    m_definingEndsForProfileEdge[edge] = ends;
  }
  const std::map<int, bool>& TestGetPlateWidthThicknessFaces() const {
    return m_plateWidthThicknessFaces;
  }
  const std::set<int>& TestGetProcessedCPFsForPlateWidth() const {
    return m_processedCPFsForPlateWidth;
  }
  void TestResetProcessedTippingEntities();
  PatternBehaviourDeterminer* TestGetPatternBehaviourDeterminer() const {
    return m_patternBehaviourDeterminer.get();
  }
  PurityManager& TestGetPurityManager() { return m_purityManager; }
  // Whether the purity manager holds the face rigid to the plate.
  bool TestIsThicknessFacePureEnoughToBeRigidToPlate(int face, int plate);
  // Hooks on the purity manager's stages, with the arguments its own hooks pass.
  bool TestEntityIsImpure(int entity, int plate, bool acceptSupportedEndData,
                          bool checkSubEntities);
  bool TestIsPureZEMEntity(int entity, bool strict, Object* excludedOwner,
                           bool checkDependentBlends, int plate, bool acceptSupportedEndData,
                           bool checkSubEntities, bool acceptConnectable);
  bool TestIsPureZEMEntityObjectCheck(int entity, bool strict);
  void TestProfileVertexGetEquivalentPurityEntities(int vertex, std::vector<int>& out);
  bool TestIsPureDependentFacePatternPosition(const PatternPosition& position);
  PureConnectionSearcher* TestGetPureConnectionSearcher();
  const std::set<int>& TestGetProcessedForDependentBlends() const;
  std::set<int> TestGetProcessedForPureExpansion() const;
  void TestUpdateDependentChamferData(int entity, std::vector<int>& next);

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
  // The geometric find of classes and relations from the entities; false after an abort, a
  // finder error or a refused search.
  bool FindEquivalenceClassesAndRelations(const std::vector<std::pair<int, Instance*>>& entities);
  bool TestFindEquivalenceClassesAndRelations(const std::pair<int, Instance*>& pair) {
    return FindEquivalenceClassesAndRelations({pair});
  }
  // Always true; appends the lift entities it makes for a listed or selected profile edge.
  bool AddAdaptiveLiftData(const std::pair<int, Instance*>& pair,
                           std::vector<std::pair<int, Instance*>>& reached);
  bool FaceIsOperationBlend(int face) const { return IsOperationBlendFace(face); }
  const RefDefPairSet& TestGetGeometricFindSeeds() const { return m_geometricFindSeeds; }
  bool TestIsBcurveTestEnabled() const { return m_bcurveTestEnabled; }
  // The adaptive-lift entities of a profile edge's vertex, from the entities related there.
  void CollectAdaptiveLiftEntitiesAtVertex(int edge, int vertex, const std::vector<int>& related,
                                           std::vector<int>& out);
  // The entity that carries the vertex under adaptive lift; 0 when none.
  int FindAdaptiveLiftEntityAtVertex(int edge, int otherEdge, int vertex,
                                     const std::set<int>& related);
  // The entity standing for one vertex end of a selected profile edge under adaptive lift: 0,
  // the vertex, the neighbouring edge, or the point of a virtual vertex made at a pivot.
  int ProfileEdgeGetAdaptiveLiftEndEntity(int edge, int otherEdge, int vertex,
                                          const std::set<int>& related);
  // Records each end entity as effectively selected (scaled with a scaled seed), appends it to
  // found and hands the ends' rigid groups to the solver.
  void AddEffectivelySelectedEntityGroups(const RefDefPair& seed,
                                          const std::vector<std::vector<int>>& groups,
                                          std::vector<RefDefPair>& found);
  // Processes the virtual vertices on the edge's defining ends whose other side rigid expansion
  // has reached.
  void ProcessVirtualVerticesAtProfileEdgeEnds(int edge, const std::vector<int>& ends);
  // Records the listed entities as effectively scaled (or as scale alternatives), appends them
  // to found and adds their rigid groups.
  void AddScaledProfileEntityGroups(const RefDefPair& seed,
                                    const std::vector<std::vector<int>>& lists,
                                    std::vector<RefDefPair>& found);
  // ---- Seed widening of the geometric find ----
  std::vector<std::pair<int, Instance*>> CollectEquivalenceClassMembers(
      const std::vector<std::pair<int, Instance*>>& pairs);
  std::vector<std::pair<int, Instance*>> CollectInstancedRefDefPairs(
      const std::vector<std::pair<int, Instance*>>& pairs);
  std::vector<std::pair<int, Instance*>> CollectOpenEndProfileEdges(
      const std::vector<std::pair<int, Instance*>>& pairs);

  // ---- Effectively scaled profile entities ----
  // Always true; the pairs appended to found are further seeds of the geometric find.
  bool AddEffectivelyScaledProfileEntities(const RefDefPair& seed, std::vector<RefDefPair>& found);
  void AddEffectivelyScaledEntity(const RefDefPair& pair) { m_effectivelyScaled.insert(pair); }
  void TestAddEffectivelyScaledEntity(const RefDefPair& pair) { AddEffectivelyScaledEntity(pair); }
  const RefDefPairSet& TestGetEffectivelyScaledEntities() const { return m_effectivelyScaled; }
  const RefDefPairSet& TestGetScaleAlternativeEntities() const { return m_scaleAlternatives; }
  // The set that takes the scaled entities in place of the effectively scaled one.
  const RefDefPairSet& TestGetScaledEntities() const { return m_scaleAlternatives; }
  void CollectProfileEntitiesScaledAtVertex(int edge, int vertex, const std::vector<int>& entities,
                                            std::vector<int>& out);
  void CollectIdenticalScaledEntityGroups(int edge, const std::vector<int>& related,
                                          std::vector<std::vector<int>>& groups);

  // ---- Axis locking ----
  bool EntityAxisIsLockable(int entity);
  bool TestEntityAxisIsLockable(int entity) { return EntityAxisIsLockable(entity); }
  bool EntityIsRotationAxisCoincident(int entity);
  bool EntityAlignedWithOperation(int entity);
  bool IsAxisClassLockable(EquivalenceClass* cls);
  // ---- Rule-generation decisions ----
  bool ShouldGenerateInternalFreedomRule(RefDefPair& pair) override;
  // The reblend test of the base's internal-freedom decision: the blend's axis is lockable.
  bool CheckReblend(int32_t entity) override;
  // A cylinder blend between two near-parallel planes whose axis may be locked; the unders are
  // asked of the blend when none are given.
  virtual bool IsReblendAxisLockable(int blend, const std::vector<std::vector<int>>* unders);
  bool ShouldGenerateCantedRule(RefDefPair& pair) override;
  // Records the entity as judged: a later question about it answers false.
  bool ShouldGenerateSlidePreventionRule(const RefDefPair& pair);

  // ---- Contour-flange edit types ----
  using FlangeColumns = std::map<ContourFlange*, std::set<int>, TaggedEntityPtrLessThan>;
  using FlangeDirections = std::map<ContourFlange*, Dir, TaggedEntityPtrLessThan>;
  using ObjectDirections = std::map<Object*, Dir, TaggedEntityPtrLessThan>;
  using ObjectPlates = std::map<Object*, std::set<int>, TaggedEntityPtrLessThan>;
  using FlangeObjects =
      std::map<ContourFlange*, std::set<Object*, TaggedEntityPtrLessThan>, TaggedEntityPtrLessThan>;
  void DetermineContourFlangeEditTypesForEvaluate();
  void ApplyEditTypeToIntersectingContourFlanges(FlangeColumns& selectedColumns, int dragKind,
                                                 Dir& dragDirection);
  // The final type (0 or 1) of a flange the evaluate decision left undecided.
  ZEM::ContourFlangeEditType DetermineEvaluatedContourFlangeEditType(
      ContourFlange* flange, FlangeDirections& planeNormals, ObjectDirections& objectDirections,
      ObjectPlates& objectPlates, FlangeObjects& directedObjects, FlangeColumns& selectedColumns);
  void SetContourFlangeEditColumns(const FlangeColumns& columns) {
    m_contourFlangeEditColumns = columns;
  }
  const FlangeColumns& TestGetContourFlangeEditColumns() const {
    return m_contourFlangeEditColumns;
  }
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
    m_processedForExpandData.insert(entity);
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
  // The position of the rule added when the stage added exactly one, else -1.
  int TestAddDNMToFeatureUnderSet(ZEM::Version version, int feature, int under);
  void AddContourFlangePlateDoNotMove(int plate);
  // Each out array holds (inner geometry tag, outer geometry tag); with swap set the
  // construction's own tags go second.
  void DetermineContourFlangeBendConstructionEntitiesToLinkToOtherColumn(
      ContourFlange* flange, BendConstruction* construction, int swap, int row, int column,
      int* const thisSide, int* const otherSide);
  void DetermineRowEditContourFlangePositionsForHealPlanePlateConnectorPair(
      int plate, int connector, std::vector<FlangePosition>& positions, std::vector<int>& levels,
      bool& decided);
  void TestDetermineContourFlangeBendConstructionEntitiesToLinkToOtherColumn(
      ContourFlange* flange, BendConstruction* construction, int swap, int row, int column,
      int* const thisSide, int* const otherSide) {
    DetermineContourFlangeBendConstructionEntitiesToLinkToOtherColumn(flange, construction, swap,
                                                                      row, column, thisSide,
                                                                      otherSide);
  }
  void TestDetermineRowEditContourFlangePositionsForHealPlanePlateConnectorPair(
      int plate, int connector, std::vector<FlangePosition>& positions, std::vector<int>& levels,
      bool& decided) {
    DetermineRowEditContourFlangePositionsForHealPlanePlateConnectorPair(plate, connector,
                                                                         positions, levels, decided);
  }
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
  // False when no rigidity could be decided for the plate's thickness faces.
  bool ProcessThicknessFacesRigidity(const std::vector<int>& faces, int plate);
  // Adds the contour flanges whose top-row thickness faces the faces reach; may decide the
  // rigidity from the one recorded for the first of them.
  void DetermineContourFlangesForTopRowThicknessRigidityDecision(
      std::vector<int>& faces, std::set<ContourFlange*, TaggedEntityPtrLessThan>& flanges,
      ThicknessFacesRigidity& rigidity);
  // The rigidity of the column's top-row thickness faces; true on success.
  bool DetermineContourFlangeColumnThicknessFacesRigidity(ContourFlange* flange, int column,
                                                          int tag, ThicknessFacesRigidity* rigidity);
  // The rules and clusters that keep thickness faces rigid to their plate, and to their wrap
  // cut's connector (with the wrap cut's own rule once per connector).
  void CreateThicknessFaceRigidityClusters(const std::vector<int>& faces, int plate);
  void CreateWrapCutRigidityClusters(const std::vector<int>& faces);
  const std::set<int>& TestGetRigidThicknessFaces() const { return m_rigidThicknessFaces; }
  std::map<ContourFlange*, ThicknessFacesRigidity, TaggedEntityPtrLessThan>&
  TestGetCFTopRowThicnessFacesRigidToPlatesMap() {
    return m_contourFlangeThicknessFacesRigidity;
  }
  bool ProcessRelation(Relation* relation, const std::pair<int, Instance*>* pair);
  bool ProcessComplexProceduralFeature(int feature);
  void ProcessRigidProceduralFeature(int feature);
  const std::set<int>& TestGetProcessedRPFs() const { return m_processedRPFs; }
  using CPFConstructionEntityMap = std::map<int, RefDefPairSet>;
  CPFConstructionEntityMap& TestGetCPFConstructionEntities() { return m_cpfConstructionEntities; }
  // Each element one equation of (relation tag, coefficient) pairs; false with result 45 when
  // one cannot be used.
  bool StoreRelationEquations(ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>>& equations);
  void SetUpCPFConstructionFace(int face, int feature, bool skip);
  // The keep-rigid-feature-under rule of the topology and the under, with its cluster.
  void GenerateRigidFeatureUnderRule(int topology, int under);
  bool ProcessContourFlangePosition(const FlangePosition& position);
  // False when a found datum of the position was not added.
  bool ProcessContourFlangePlatePosition(const FlangePosition& position);
  // A negative column stands for the whole flange.
  void ProcessRigidContourFlangePlates(ContourFlange* flange, std::vector<int>& plates, int column);
  bool DoesContourFlangePlateHaveNonCFThicknessFaces(
      int plate, std::vector<std::pair<ContourFlange*, std::pair<int, int>>>& positions);
  void TestProcessPlateData(int plate) { ProcessPlateData(plate); }
  void TestProcessConnectorData(int connector) { ProcessConnectorData(connector); }
  const std::set<int>& TestGetProcessedPlates() const { return m_processedPlates; }
  const std::set<int>& TestGetProcessedConnectors() const { return m_processedConnectors; }
  void ProcessCPFForPlateWidth(int feature);
  void ProcessEndCapForPlateWidth(int feature, int endCap);
  void CreateFullWidthPlateRules(const PlateWidthConfiguration& configuration);
  void TestProcessCPFForPlateWidth(int feature) { ProcessCPFForPlateWidth(feature); }
  const std::set<int>& TestGetProcessedEndCapsForPlateWidth() const {
    return m_plateWidthEndCaps;
  }
  bool IsContourFlangeColumnBendFeature(ContourFlange* flange, int column, int feature);
  // The columns next to the moving ones that the solver keeps fixed, per flange of edit type 1;
  // columns reached from moving ones through shared base plates move too.
  void SetContourFlangeColumnsToFix(const FlangeColumns& columns);
  void SetSingleContourFlangeColumnsToFix(ContourFlange* flange, const std::set<int>& columns);
  // bend 0 stands for none.
  bool ShouldAddContourFlangeBendLink(ContourFlange* flange, int column, int bend);
  // A negative row stands for the column's base plate. With order set the heal plane goes
  // first, else the entity.
  bool ShouldLinkContourFlangeBendHealPlaneToOtherColumn(ContourFlange* flange, int entity,
                                                         bool order, int row, int bendRow,
                                                         int column, int& first, int& second);
  bool TestShouldLinkContourFlangeBendHealPlaneToOtherColumn(ContourFlange* flange, int entity,
                                                             bool order, int row, int bendRow,
                                                             int column, int& first,
                                                             int& second) {
    return ShouldLinkContourFlangeBendHealPlaneToOtherColumn(flange, entity, order, row, bendRow,
                                                             column, first, second);
  }
  bool ShouldAddDNMToContourFlangePlatePosition(const FlangePosition& position);
  bool TestShouldAddDNMToContourFlangePlatePosition(const FlangePosition& position) {
    return ShouldAddDNMToContourFlangePlatePosition(position);
  }
  // Both append; value is set to the column when only that column is rigid.
  void GetRigidContourFlangePlatesFromColumnPlate(int plate, const FlangePosition& position,
                                                  std::vector<int>& plates, int& value);
  void GetRigidContourFlangePlatesFromColumnBasePlate(
      int plate, const std::pair<ContourFlange*, int>& column, std::vector<int>& plates,
      int& value);
  void TestGetRigidContourFlangePlatesFromColumnPlate(int plate, const FlangePosition& position,
                                                      std::vector<int>& plates, int& value) {
    GetRigidContourFlangePlatesFromColumnPlate(plate, position, plates, value);
  }
  void TestGetRigidContourFlangePlatesFromColumnBasePlate(
      int plate, const std::pair<ContourFlange*, int>& column, std::vector<int>& plates,
      int& value) {
    GetRigidContourFlangePlatesFromColumnBasePlate(plate, column, plates, value);
  }
  // Hands a rule the solver holds back to it with its priority and its added equivalent.
  void ReAddRuleToSolver(ConfigureRule& rule);
  // Drops the face and the listed faces of its rigid feature, a layer face also through the
  // other layer faces of its plate.
  void RemoveFacesOfSameRigidFeature(int face, std::vector<int>& faces);
  // Cached per feature and face.
  bool IsConstructionCallbackAllowed(int face, int feature, bool checkObject,
                                     bool checkCoordinateSystem);
  void AddContourFlangeRigidPlates(ContourFlange* flange, const std::vector<int>& plates,
                                   int value);
  bool IsPlateWidthThicknessFace(int face);
  // With the thickness-face rigidity rule behaviour on: one of the faces has a dependent
  // complex feature.
  bool ExcludeThicknessFacesBecauseCPFUnder(const std::vector<int>& faces);
  bool TestExcludeThicknessFacesBecauseCPFUnder(std::vector<int>& faces) {
    return ExcludeThicknessFacesBecauseCPFUnder(faces);
  }
  // The contour flanges sharing top-row thickness faces with the faces, and the rigidity
  // recorded for the first of them.
  void DetermineContourFlangesForTopRowThicknessRigidityDecision(
      std::vector<int>& faces, std::set<ContourFlange*>& flanges, ThicknessFacesRigidity& rigidity);
  void TestDetermineContourFlangesForTopRowThicknessRigidityDecision(
      std::vector<int>& faces, std::set<ContourFlange*>& flanges, ThicknessFacesRigidity& rigidity) {
    DetermineContourFlangesForTopRowThicknessRigidityDecision(faces, flanges, rigidity);
  }
  // Keeps the first answer given for the face.
  void RecordPlateWidthThicknessFace(int face, bool isPlateWidth);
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
  // Whether the solver has the rule's node with a group of geometry nodes all excited.
  bool IsRuleExcited(const ConfigureRule& rule);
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
  // The plate-side purity test through the purity bookkeeping: every side-1 face pure for the
  // plate and not every side-2 face.
  bool IsPlateSidePure(int32_t plate, const std::vector<int>& side1,
                       const std::vector<int>& side2) override;

  // ---- Services of the algorithm-2 expansion ----
  bool GetIntersectionAxisForPlanarAngleRelation(Relation* relation, Vec& point, Dir& direction);
  // True when every pivot, a virtual one, gave exactly one copy on the axis of an impure blend
  // or slot face about a line parallel to the direction.
  bool MovePivotPointsOntoBlendAxes(const std::vector<PivotVertexData>& pivots,
                                    const Dir& direction, std::vector<PivotVertexData>& out);
  PurityManager* GetPurityManager();
  // ---- Classes and relations reached by the expansion ----
  // False after an abort, a refused wrap cut, an unfound class or a found datum refused.
  bool AddEquivalenceClass(EquivalenceClass* ec);
  // The class's found data, nested classes with it, in the manager and the solver.
  bool AddEquivalenceClassFoundData(EquivalenceClass* ec) { return AddEquivalenceClass(ec); }
  // Appends the entities the relation ties to the seed; always true.
  bool AddRelationConnectedEntities(Relation* relation, Reference* seed,
                                    std::vector<RefDefPair>& out);
  // The impure line edges (and their impure vertices) the two planes share along their
  // intersection line, each mapped to itself.
  void AddEdgesOnPlaneIntersection(int face1, int face2,
                                   std::map<RefDefPair, RefDefPair, RefDefPairLessThan>& out);
  bool EquivalentECRelationExists(Relation* relation);
  bool TestEquivalentECRelationExists(Relation* relation) {
    return EquivalentECRelationExists(relation);
  }
  EquivalenceClass* EmptyEquivalenceClassGetReplacement(EquivalenceClass* ec);
  int32_t DoesRelationHaveSmoothContinuation(Relation* relation);
  // The tests above that need no manager.
  static bool TangentBetweenIdenticalClassHeads(Relation* relation);
  static EquivalenceClass* EmptyClassReplacement(Interaction* session, EquivalenceClass* ec);
  static int32_t SmoothContinuationOfRelation(Interaction* session, Relation* relation);
  // The found datum filed under the object's creation id; null when none.
  ConfigureFoundData* FindObjectFoundData(const TaggedEntity* object);
  const std::map<EquivalenceClass*, bool, TaggedEntityPtrLessThan>& TestGetAddedEquivalenceClasses()
      const {
    return m_addedEquivalenceClasses;
  }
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
  void TestDetermineConnectorsToFixForPlanarAngleRelation(Relation* relation,
                                                          int* const connectors,
                                                          double* const distances) {
    DetermineConnectorsToFixForPlanarAngleRelation(relation, connectors, distances);
  }
  void AddPlateConnectorAxisRigidityRule(int plate, int connector);
  static bool JointMatchesFaceRadius(Interaction* session, int joint, int face);
  // Perpendicular directions for a directed distance or symmetry, parallel for a planar angle.
  static bool AreDirectionsValidForRelation(const Dir& first, Object* object, const Dir& second);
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
  bool TestGetIntersectionAxisForPlanarAngleRelation(Relation* relation, Vec& point,
                                                     Dir& direction) {
    return GetIntersectionAxisForPlanarAngleRelation(relation, point, direction);
  }
  bool TestIsIntersectionSignificantForGlobalAxis(Relation* relation, const Vec& point,
                                                  const Dir& direction) {
    return IsIntersectionSignificantForGlobalAxis(relation, point, direction);
  }
  // How far a revolved face turns about the line, in radians; false when it does not turn
  // about it or is a blend.
  bool GetFaceAngularExtentAboutAxis(int32_t face, int32_t geometryClass, const Vec& point,
                                     const Dir& direction, double& extent);
  // The pairs of entities an offset relation ties, as two lists matched by index.
  void GetOffsetRelationEntityPairs(Relation* relation, std::vector<RefDefPair>& first,
                                    std::vector<RefDefPair>& second);

  // ---- Pre- and post-configure ----
  // The steps before the solver's own configure: true when it may go on; nothingToConfigure
  // is set (and the answer true) when there are no seeds at all.
  bool ConfigurePreKSV(bool& nothingToConfigure);
  // Turns the solver's configure result into the configured records of manager and session.
  bool ConfigurePostKSV(DimSysConfigureResult result);
  // Pre-fills the model data cache with the faces that are known not to be blends or chamfers.
  void DetermineBlendIdentificationExclusions();
  // Hands the solver the B-curve edges that the edit may scale.
  void CollectBcurveEntitiesForScaling(std::vector<RefDefPair>& seeds);
  // Services the two stages call.
  bool FindGeometricMirrors();
  bool FindEffectivelySelectedEntities();
  void DetermineContourFlangeEditTypes();
  void PrePopulateCacheForEditedFacePatterns();
  // Keeps the finder's visited pairs that the run configured or that are faces of connections
  // depending on them.
  void RetainConfiguredVisitedRDPs();
  void GenerateRibbonBreakers(const std::set<int>& entities);
  // False when the front aborted; the solver's set is then left as it was.
  bool SetPlatesChangingRadius();
  bool TestSetPlatesChangingRadius() { return SetPlatesChangingRadius(); }
  // The plates of the face's coincidence-control faces, the face itself excepted.
  void AddRadiusChangingPlatesFromModelData(int face, std::set<int>& plates);
  void TestAddRadiusChangingPlatesFromModelData(int face, std::set<int>& plates) {
    AddRadiusChangingPlatesFromModelData(face, plates);
  }
  void TestAddRadiusChangingPlatesFromGeometricFind(int face, std::set<int>& plates) {
    AddRadiusChangingPlatesFromGeometricFind(face, plates);
  }
  // The framework step of the radius-changing plates, as the stage runs it inline.
  void TestAddRadiusChangingPlatesFromFramework(int face, std::set<int>& plates);
  bool IsSupportedScaledBcurve(int tag);
  void ProfileEntityGetGeometricallyRelatedEntities(
      int entity, bool findRelationships, std::vector<int>& related,
      std::map<int, std::vector<int>>* vertexEntities = nullptr);
  // By the entity and the relationship: identical, lies-on-edge or tangent-at-edge partners.
  std::vector<int> TestProfileEntityGetGeometricallyRelatedEntities(
      int entity, ZEM::GeometricFindRelationshipType type);
  bool AreReferencesInOperationRigidGroups(std::vector<Reference*>& references);
  void CalculateConfiguredAndAbleToMoveRdps();
  void CalculateFeaturesToRecreate();
  void ReportConfiguredRdpsToRelationshipFinder();
  void UpdateFoundRelationRuleStates();
  void RecordThicknessFaceRigidity();
  // What the solve decided for the thickness faces of the keep-rigid rules, per face.
  void StoreThicknessFaceRigidityResults();
  bool TestIsScaleValueEdit() const { return m_scaleValueEdit; }
  const std::set<int>& TestGetFlattenedSelection() const { return m_flattenedSelection; }

  // ---- Rigid expansion and rigid collections ----
  using InstanceSet = std::set<Instance*, TaggedEntityPtrLessThan>;
  // One call of each stage of the rigid expansion for a pair: each adds the configure data it
  // finds and appends the pairs rigidly connected to the pair to the next list.
  struct RigidExpansionStages {
    std::function<bool(const RefDefPair&)> geometricFind;
    std::function<bool(const RefDefPair&, std::vector<RefDefPair>&)> relations;
    std::function<bool(const RefDefPair&, std::vector<RefDefPair>&)> mirrors;
    std::function<bool(int, std::vector<RefDefPair>&)> layerFaces;
    std::function<void(int, std::vector<RefDefPair>&)> rpfFromTopology;
    std::function<void(const RefDefPair&, std::vector<RefDefPair>&)> rpfFromConnectedCSys;
    std::function<void(int, std::vector<RefDefPair>&)> coincidentUnders;
    std::function<void(int, std::vector<RefDefPair>&)> patterns;
    std::function<bool(const RefDefPair&, std::vector<RefDefPair>&)> sectionClusters;
    std::function<bool(const RefDefPair&, std::vector<RefDefPair>&)> bodyCoordinateSystem;
  };
  // Walks from the seed over the pairs that move rigidly with it, pass by pass; every pair
  // reached for the first time is appended to collected. processed is shared by the seeds of one
  // expansion; inRigidGroup, once set, stops the operations' rigid groups being followed.
  // False at the first stage that fails.
  bool FindRigidlyConnectedEntities(const RefDefPair& seed, std::vector<RefDefPair>& collected,
                                    RefDefPairSet& processed, InstanceSet& instances,
                                    bool& inRigidGroup);
  // The walk with the stages given, for tests.
  bool TestFindRigidlyConnectedEntities(const RigidExpansionStages& stages, const RefDefPair& seed,
                                        std::vector<RefDefPair>& collected,
                                        RefDefPairSet& processed, InstanceSet& instances,
                                        bool& inRigidGroup) {
    return WalkRigidlyConnectedEntities(stages, seed, collected, processed, instances,
                                        inRigidGroup);
  }
  RigidExpansionStages GetRigidExpansionStages();
  // The rigid group of the pair, by the walk above; false when the walk fails.
  bool ExpandRigid(const RefDefPair& pair, std::vector<RefDefPair>& group,
                   RefDefPairSet& processed, InstanceSet& instances);
  // Joins the collections that share a pair, directly or through others, into the first of
  // them, and removes the emptied ones; repeats are kept.
  static void MergeRigidCollections(std::vector<std::vector<RefDefPair>>& collections);
  // Joins the dual-condition tipping rules at the positions into one composite rule and defines
  // its cluster; null when fewer than two rules qualify.
  ConfigureRuleCluster* GenerateCompositeTippingRule(const std::vector<int>& positions,
                                                     bool* added);
  // The rigid walk calls the data-expansion stages declared below, and this one.
  bool AddConnectedBodyCoordinateSystem(const RefDefPair& entity,
                                        std::vector<RefDefPair>* collected);
  bool TestAddConnectedBodyCoordinateSystem(const RefDefPair& entity) {
    return AddConnectedBodyCoordinateSystem(entity, nullptr);
  }

  // ---- Identical classes ----
  // The identical class the pair stands in, as a reference or as a redundant pair; null when
  // none or when its membership is relaxed. members, when given, is appended to.
  EquivalenceClass* RefDefPairGetUsingIdenticalClass(const RefDefPair& pair, bool* isHead,
                                                     std::vector<RefDefPair>* members);
  // After a geometric find around the pair: the pairs its identical class stands for, the pair
  // itself when none.
  void RefDefPairGetIdenticalRefDefPairs(const RefDefPair& pair, std::vector<RefDefPair>& out);

  // ---- Equivalence-class and reference queries ----
  EquivalenceClass* GetSameAxisEquivalenceClass(ReferenceBase* reference);
  // Whether a member of the class is fixed, and how: boundary before axis before centre.
  // relations, when given, is appended with the members' fixed relations.
  bool GetEquivalenceClassFixedSubtype(EquivalenceClass* cls, int& subtype,
                                       std::vector<Relation*>* relations);
  bool IsRefDefPairHeadReference(const RefDefPair& pair, EquivalenceClass** cls = nullptr);
  bool IsRefDefPairHeadReferenceOfIdenticalClass(const RefDefPair& pair,
                                                 EquivalenceClass** cls = nullptr);
  // Appends the end data's references of kind 0; false when a reference is not planar or lies
  // on a plate, or when their identical classes reach faces outside them.
  bool GetPlanarEndDataReferences(const Relation::EndData* endData,
                                  std::vector<Reference*>& references, Reference* owner);
  bool AreRelationsWithinOneCoordinateSystemBody(ReferenceBase* reference);
  // Whether the entities lie on listed bodies whose coordinate systems share one body.
  bool AreEntitiesOnOneListedBody(const std::vector<int>& entities);
  bool IsRelationInEquation(Relation* relation) const;

  // ---- Entity, section and rule queries ----
  // The effectively selected pairs, then the effectively scaled ones.
  void GetEffectivelySelectedAndScaledEntities(std::vector<RefDefPair>& out) const;
  DimSysRuleStatus GetRuleImposedStatus(const ConfigureRule& rule);
  bool IsCreatedPivotVirtualVertex(VirtualVertex* vertex) const;

  // ---- Queries the entity purity tests ask ----
  bool IsSingleTippingConditionVertex(int vertex);
  bool IsProfileVertexDefiningEndOfCurveEdge(int vertex);
  bool IsVirtualVertexDefiningEndOfCurveEdge(VirtualVertex* vertex);
  // Cleared and filled; with openEnds the mirrored open-end vertex pairs too.
  int SymmetricRelationGetEdgePairs(Relation* relation, std::vector<std::pair<int, int>>& pairs,
                                    bool openEnds);
  int GetSymmetricRelationsBetweenEntities(int a, int b, const RefDefPair* third = nullptr,
                                           std::vector<Relation*>* out = nullptr);
  // The direction references of the directed distances the operations evaluate; built once.
  const RefDefPairSet& GetOperationDirectedDistanceDirections();
  int GetFaceOffsetChamferConfiguration(int face);
  void GetCutInstanceSectionClusterData(const RefDefPair& pair,
                                        const std::vector<Section*>& sections,
                                        std::vector<SectionClusterData>& out);
  // The vertices where an edge of the first list meets an edge of the second.
  static void FindCommonVerticesOfEdges(Interaction* interaction,
                                        const std::vector<RefDefPair>& first,
                                        const std::vector<RefDefPair>& second,
                                        std::set<int>& out);
  RigidCollections& GetRigidCollections() { return m_rigidCollections; }

  // ---- Procedural-feature expansion ----
  // The sub-stages of AddConnectedComplexProceduralFeatureData; false at the first feature whose
  // processing fails.
  bool TestAddConnectedComplexProceduralFeatureData(int entity) {
    return AddConnectedComplexProceduralFeatureData(entity);
  }
  bool AddConnectedDependentCPFData(int entity);
  bool AddConnectedPlateConstructionCPFData(int entity);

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
  // The stage, then the pairs processed for the rigid expansion copied to processed when given.
  void TestExhaustiveRigidAndInstancePropagation(const RefDefPair& seed,
                                                 std::vector<RefDefPair>& reached,
                                                 std::vector<RefDefPair>* processed);
  const std::set<int>& TestGetSlidePreventionEntities() const { return m_slidePreventionEntities; }
  using LatentRuleRecord = std::pair<RefDefPair, ConfigureRule>;
  std::vector<LatentRuleRecord>& GetLatentRuleRecords() { return m_latentRules; }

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
  using ConfigureManagerBase::TestAddRule;
  bool TestAddRule(const ConfigureRule& rule, int& position) {
    return ConfigureManagerBase::AddRule(rule, position, nullptr);
  }
  // Defines the cluster and hands its first rule to the rules and the solver.
  void TestDefineRuleClusterAndAddRules(ConfigureRuleCluster* cluster);
  // With profiles or sketches in the session: the keep-shape rule and cluster of an ellipse edge.
  void TestAddConnectedEllipseKeepShapeConstruction(int entity);
  bool TestAddFoundDataThenAddToSolver(const ConfigureFoundData& datum) {
    return AddFoundDataThenAddToSolver(datum);
  }
  void TestAddOffsetData(const OffsetData& offset);
  void TestAddDependentChain(int entity, std::vector<int> faces);
  OffsetDataArray& TestGetOffsetDataArray() { return GetOffsetDataArray(); }
  // The faces of the impure offset connections of the configure connections' faces.
  std::set<int> TestGetConnectingShellFaces();
  // Each impure dependent blend of a configure connections' face, under the face and the face
  // under the blend.
  void TestGetConnectingUnderBlendMap(std::map<int, std::set<int>>& out);
  const BehaviourGraph::ClusterList& TestGetDefinedRuleClusters() {
    return GetBehaviourGraph()->GetDefinedRuleClusters();
  }
  std::set<int> TestGetEffectivelySelectedEntities() const;
  const auto& TestGetContourFlangeConfigureConnections() {
    return TestGetConfigureConnectionArray()->TestGetContourFlangeConfigureConnections();
  }
  DimSysConfigureResult TestKSVConfigure(ConfigureCallbackHandler* handler);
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
  bool TestAddConnectedRelationData(const std::pair<int, Instance*>& entity) {
    m_processedForExpandData.insert(entity);
    return AddConnectedRelationData(entity, false, nullptr);
  }
  // Called back by the relation processing: the equations of a value relation, and the found
  // datum of two plates held symmetric.
  void AddRelationEquationData(Relation* relation);
  void AddSymmetricPlateData(Relation* relation);
  // A rigid relation, an offset relation of non-analytic references, or as its own test says.
  bool IsRelationSupportable(Relation* relation);
  // The rules and cluster of a moving relation end, and the sheet metal around it.
  void AddMovingRelationEndData(Reference* reference);
  void AddConnectedRelationEndData(const std::pair<int, Instance*>& entity);
  bool AddConnectedMirrorData(const std::pair<int, Instance*>& entity, bool collectOnly,
                              std::vector<std::pair<int, Instance*>>* collected);
  bool TestAddConnectedMirrorData(const std::pair<int, Instance*>& entity, bool collectOnly,
                                  std::vector<std::pair<int, Instance*>>* collected) {
    return AddConnectedMirrorData(entity, collectOnly, collected);
  }
  void AddMirrorSymmetryData(Reference* reference);
  void AddMirrorRigidGroupData(Reference* reference);
  // Each keeps, in order, what was not handed on yet, and records it as handed on.
  void FilterNewRigidGroupsForSolver(std::vector<MirrorManager::ReferenceGroup>& groups,
                                     std::vector<MirrorManager::RigidGroupSymmetry>& symmetries);
  void FilterNewRigidGroupsForBehaviourGraph(
      std::vector<Mirror*>& mirrors, std::vector<MirrorManager::RigidGroupSymmetry>& symmetries);
  void AddConnectedRuleData(const std::pair<int, Instance*>& entity);
  void AddConnectedOffsetData(int face);
  void AddConnectedBlendData(int face);
  // Drops the unders that move rigidly with the blend; the others keep their order.
  void FilterBlendUnders(int blend, std::vector<int>& unders);
  // Drops the unders of the blend's own rigid feature.
  void AdjustBlendUndersForRigidFeatures(int blend, std::vector<int>& unders);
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
  // Two or more faces found become a new coincident-under group of the manager.
  void FindCoiUnderFaces(int face, std::set<int>* faces);
  const std::vector<std::vector<int>>& TestGetCoiUnderGroups() const { return m_coiUnderGroups; }
  // Appends the rigid feature's entities.
  void CollectRPFs(int feature, std::vector<std::pair<int, Instance*>>& out);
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
  void GenerateTippingRules(std::vector<RefDefPair>& expanded);
  void GenerateCoplaxisMemberRules(std::vector<RefDefPair>& expanded);
  void GenerateAxisLockingRules(std::vector<RefDefPair>& expanded);
  void GenerateFacePatternSpacingRules(std::vector<RefDefPair>& expanded);
  // 1 unless the parallel rule failed.
  int GenerateSlotdogRules(const Slotdog& slotdog);
  bool GenerateSlotdogParallelRule(const Slotdog& slotdog);
  const std::set<int>& TestGetProcessedFacePatterns() const { return m_processedFacePatterns; }
  void GenerateLatentRule(const ConfigureRule& rule);
  bool ShouldPreventConeSlide(const RefDefPair& pair);
  bool IsLockedByFixedRelations(EquivalenceClass* ec, ZEM::RelationSubtype& subtype,
                                std::vector<Relation*>* relations);
  bool ProcessFacePatternPosition(const PatternPosition& position);
  // The pattern, its parents and its children; moving, when given, receives the pairs that move
  // with the entity.
  void ProcessPattern(Pattern* pattern, int entity, int index, bool rigidOnly,
                      std::vector<std::pair<int, Instance*>>* moving, Pattern* parent);
  void ProcessOccurrencePattern(Pattern* pattern, int entity, int& index, Pattern* parent);
  void ProcessRigidOccurrencePattern(Pattern* pattern, int entity,
                                     std::vector<std::pair<int, Instance*>>* moving,
                                     Pattern* parent);
  // One entity list per vertex pattern made for the references of the occurrence.
  void AddVertexPatterns(Pattern* pattern, const std::vector<Reference*>& references, int index,
                         std::vector<std::vector<int>>& vertexPatterns);
  // The direction, occurrence or spacing rules of the pattern, each set in its cluster.
  void CreatePatternRuleClusters(Pattern* pattern, StructureObject* parent);
  // The positions that move with the position, inserted; the size of the set afterwards.
  int GetRelatedPatternPositions(const PatternPosition& position, PatternPositionSet& related);
  const std::set<int>& TestGetLeafShapeEntities() const { return m_leafShapeEntities; }
  // ---- Offset and symmetric relation queries ----
  // The unrelaxed offset relations of the pair's identical class (cls when given).
  void RefDefPairGetOffsetRelations(const RefDefPair& pair, EquivalenceClass* cls,
                                    std::vector<Relation*>& out);
  // Cached per entity for the configure.
  bool IsEntityOnSeedSideOfOffset(int entity, Relation* offset = nullptr);
  using SatisfyingPairs = std::vector<std::pair<RefDefPair, RefDefPair>>;
  const SatisfyingPairs& RelationGetPairsThatSatisfyRelation(Relation* relation);
  const std::map<int, bool>& TestGetSeedSideOfOffsetEntities() const {
    return m_seedSideOfOffsetEntities;
  }
  // ---- Relation processing ----
  // Directed distances edited at a plate layer face keep their end data in place.
  void ProcessRelationEndDataForLayerFace(Reference* reference);
  bool IsRelationHeldFixed(Relation* relation);
  void AddSymmetricPlanarFacePair(int first, int second, int plane, ConfigureFoundData& datum);
  void AddSymmetricPlatesData(Relation* relation);

  // ---- Where entities sit in face patterns ----
  // Inserts the entity's positions in the supported patterns of its reference; patterns that
  // other stages handle are appended to handledElsewhere. The set's size afterwards.
  int GetPatternPositionsOfEntity(int tag, PatternPositionSet& positions,
                                  std::vector<Pattern*>& handledElsewhere, bool find);
  bool GetPatternPositionOfEntity(Pattern* pattern, int tag, PatternPosition& out);
  // False, outputs untouched, for a null pattern.
  bool GetPatternOccurrenceOfEntity(Pattern* pattern, int tag, int& occurrence, int& face,
                                    bool find);
  // The member group of the parent that holds the child alone; -1 when none.
  static int GetPatternChildOccurrenceIndex(const StructureObject* parent, const Object* child);
  static bool IsAxisReferenceOfPattern(int tag, Pattern* pattern);
  // The centre occurrence of the solver's star of the position's pattern; 0 without a star.
  int GetPatternCentreOccurrence(const PatternPosition& position);
  Pattern* GetPatternOfRigidFeature(int feature);
  // The user-defined patterns holding all the tags in one occurrence, with that occurrence and
  // the tags' face indices appended; the number of patterns in the output.
  int IdentifyUserDefinedPatternOccurrences(const std::vector<int>& tags,
                                            std::vector<Pattern*>& patterns,
                                            std::vector<int>& occurrences,
                                            std::vector<std::vector<int>>& faceIndices);

  // ---- Tangency of profile edges and vertices ----
  // Appends the edge's tangent partners from its tangent relations and, when asked, from a
  // geometric find; byVertex, when given, is refilled with the partners by touching vertex.
  void ProfileEdgeGetGeometricallyRelatedEntities(int edge, bool find, std::vector<int>& out,
                                                  std::map<int, std::vector<int>>* byVertex,
                                                  int* relationCount);
  // Whether an edge at the vertex (or at a vertex identical to it) has a tangent partner there;
  // edges, when given, is refilled with those edges and their partners.
  bool ProfileVertexGetGeometricallyRelatedEntities(int vertex, bool unused,
                                                    std::set<int>* edges);
  void ProfileEdgeGetTangentRelationsAtVertex(int edge, int vertex, std::vector<Relation*>& out);
  // The vertices where the relation's pairs touch; 0 for a relaxed relation.
  int ProfileRelationGetTangentVertices(Relation* relation, std::vector<int>& vertices,
                                        std::vector<std::pair<int, int>>* pairs);

  // ---- Decisions about profile entities and relations ----
  // Set by the rigid expansion once the profile data is ready; until then the two edge tests
  // answer false without caching.
  void EnableProfileEdgeQueries() { m_profileEdgeQueriesEnabled = true; }
  // A circular profile edge fully defined by its one defining end; cached per run.
  virtual bool IsDefinedProfileCircleEdge(int entity);
  bool IsDefinedProfileBcurveEdge(int entity);
  bool IsProfileOpenEndRigidCandidate(int vertex, int edge, bool enabled);
  bool ProfileEdgeFarEndHasTangentPartners(int vertex, int edge, bool skip);
  bool CheckProfileEntityForRule(const RefDefPair& pair, int vertex, bool flag);
  bool IsProfileRelationHeldFixed(Relation* relation);
  // During a rotating drag: the entity's axis lies on the rotation axis.
  bool IsAxisOnRotationAxis(int entity);
  // True for a straight edge that moves along the operation's direction.
  bool IsStraightEdgeAlongOperationDirection(int entity);
  // May put the vertex at the front of out, and append arcs at its end, when the vertex is to
  // be held so the profile's open end keeps its place.
  void ProfileVertexCollectOpenEndRigidityEntities(int entity, int vertex,
                                                   const std::vector<int>& edges,
                                                   std::vector<int>& out);
  // Appends one group of entity tags per class of the edges the entity lies on that must move
  // as one.
  void ProfileEntityCollectCoincidentClassGroups(int entity, const std::vector<int>& partners,
                                                 std::vector<std::vector<int>>& groups);
  // Clears and fills the edge's defining end entities; their number, 0 to 2.
  int ProfileEdgeGetDefiningEndEntities(int edge, std::vector<int>& out);
  // With one end slot set: whether that end alone defines the edge.
  bool IsProfileEdgeDefinedByOneEnd(int edge, const std::vector<int>& vertices,
                                    const std::vector<int>& slots);
  // Fills the result with the vertex and the partners when unselected tangent arcs of one
  // identical class pin the edge there; leaves it untouched otherwise.
  void ProcessTangentArcsAtProfileVertex(int edge, int vertex, const std::vector<int>& partners,
                                         std::vector<int>& result);
  bool IsProfileVertexDefiningEndOfCircleEdge(int vertex);
  bool IsProfileVertexDefiningEndOfBcurveEdge(int vertex);
  // A check over the references of an offset relation and their classes' members.
  bool CheckOffsetRelationReferences(Relation* relation);
  // ---- Pattern, section, slotdog, topology, virtual-vertex and profile-edge stages ----
  using Collected = std::vector<std::pair<int, Instance*>>;
  // The two halves of the pattern stage.
  void AddFacePatternPositions(const FacePatternPositionMap& positions, bool supportMode,
                               Collected* collected);
  void AddConnectedPatterns(int entity, const std::vector<Pattern*>& patterns, bool supportMode,
                            Collected* collected);
  // Each answers false when a section cluster could not be added.
  bool AddSectionClustersOfPlane(const std::pair<int, Instance*>& entity,
                                 const std::vector<Section*>& sections, bool supportMode,
                                 Collected* collected);
  bool AddSectionClustersOfCut(const std::pair<int, Instance*>& entity, Section* section,
                               bool supportMode, Collected* collected);
  bool AddSectionClustersOfSource(const std::pair<int, Instance*>& entity,
                                  const std::vector<Section*>& sections, bool supportMode,
                                  Collected* collected);
  void AddTopologicalEntityData(int entity);
  // Once per configure; added tells whether the solver took the cluster (the answer of its
  // first time for a cluster handled before).
  bool AddSectionClusterData(SectionClusterData* cluster, bool* added);
  void AddRadiusChangingPlatesFromGeometricFind(int face, std::set<int>& plates);
  const std::set<int>& TestGetProcessedSlotdogs() const { return m_processedSlotdogs; }
  const std::set<int>& TestGetProcessedTopologyEntities() const {
    return m_topologicalDataEntities;
  }

  // ---- Seed widening and profile-edge ends ----
  // True when the edge has exactly two defining ends; the ends found are cached either way.
  bool FindDefiningEndsForProfileEdge(int edge, std::vector<int>& ends);

  // ---- Profile-edge height ----
  void AddProfileEdgeHeightConstruction(int edge);
  void AddKeepCurveHeightRule(int edge);
  bool AddHeightLockedBcurve(int edge);

  // ---- Tipping conditions and rules ----
  void CollectTippingConditions(const std::pair<int, Instance*>& seed,
                                std::vector<TippingCondition>& out);
  void TestCollectTippingConditions(const std::pair<int, Instance*>& seed,
                                    std::vector<TippingCondition>& out) {
    CollectTippingConditions(seed, out);
  }
  void CreateTippingConditionRules(TippingCondition& condition, std::vector<ConfigureRule>& rules);
  void CreateVertexTippingRule(const std::pair<int, Instance*>& support, int vertex,
                               VirtualVertex* virtualVertex,
                               const std::vector<std::pair<int, Instance*>>& adjacent,
                               std::vector<ConfigureRule>& rules);
  bool ComputeDualConditionTippingWeights(TippingCondition& first, TippingCondition& second,
                                          double& firstWeight, double& secondWeight);
  void CollectAdditionalPivotEntities(PivotVertexData& pivot, const std::set<int>& excluded);
  const std::map<int, std::vector<TippingData>>& TestGetTippingData() const {
    return m_tippingData;
  }
  // A tipping-vertex record as the vertex tipping rule makes one.
  void TestAddTippingVertex(int key, VirtualVertex* vertex, int rulePosition) {
    TippingData data;
    data.SetSecondEntity(key);
    data.SetValue(static_cast<int64_t>(reinterpret_cast<intptr_t>(vertex)));
    data.SetIndex(rulePosition);
    m_tippingData[key].push_back(data);
  }
  const std::set<int>& TestGetProcessedTippingEntities() const {
    return m_processedTippingEntities;
  }

  // ---- Services of the stages above, specified with the manager's other half ----
  void CollectPatternsOfEntity(int entity, FacePatternPositionMap& positions,
                               std::vector<Pattern*>& patterns, bool flag);
  void AddSlotdogRules(Slotdog* slotdog);
  bool AreReferenceRelationsOnOneListedBody(Reference* reference);
  bool ShouldKeepProfileVertexRigidToEdge(int vertex, int edge, bool flag);
  void ProcessVirtualVertex(VirtualVertex* vertex, bool addToSolver);
  void ProcessProfileEdgeDefiningEnds(int edge, const std::vector<int>& ends);
  void ProcessProfileEdgeTippingConditions(const std::pair<int, Instance*>& edge,
                                           TippingCondition& first, TippingCondition& second);
  bool ShouldGenerateTippingRule(const std::pair<int, Instance*>& pair, bool flag);
  bool TestShouldGenerateTippingRule(const std::pair<int, Instance*>& pair, bool flag) {
    return ShouldGenerateTippingRule(pair, flag);
  }
  // The clusters of the tipping stage: one condition, a pair of unequal attempting
  // conditions (both orders), and a condition tipping about a tangent vertex.
  void ProcessSingleConditionTippingRule(const std::pair<int, Instance*>& seed,
                                         TippingCondition& condition);
  void ProcessDualConditionTippingRules(const std::pair<int, Instance*>& seed,
                                        TippingCondition& first, TippingCondition& second);
  void ProcessOneTangentVertexTippingRule(const std::pair<int, Instance*>& seed,
                                          TippingCondition& condition);
  // Concentric blends of two lists of conditions: the larger radius becomes type 2, the other 1.
  void SetOffsetBlendTypesOfTippingConditions(std::vector<TippingCondition>& first,
                                              std::vector<TippingCondition>& second,
                                              bool& firstFlag, bool& secondFlag);
  bool IsTippingConditionSeedConnected(TippingCondition& condition);
  // Finds where the entities of a touch those of b and sets up the pivot vertex there;
  // 0 when no pair touches.
  int SetUpTippingPivot(const std::vector<int>& a, const std::vector<int>& b, int& vertex,
                        std::vector<std::pair<int, Instance*>>& tipping,
                        VirtualVertex*& virtualVertex, ZEM::ResultType* result);
  bool ShouldEdgeTipAtVertex(int vertex, int edge, const std::set<int>& related);
  bool IsProfileVertexGeometricallyRelated(int vertex, std::set<int>& related);
  void CollectSharedVertices(const std::vector<std::pair<int, Instance*>>& list,
                             const std::pair<int, Instance*>& seed, std::set<int>& out);
  void MergeTippingConditions(std::vector<TippingCondition>& conditions,
                              const std::vector<TippingCondition>& into);
  bool IsTippingConditionActive(const TippingCondition& condition);
  std::vector<Relation*> CollectOffsetRelationsForTipping(EquivalenceClass* ec, bool& flag);
  bool ShouldAddSupportingConstraintsAtVertex(const std::pair<int, Instance*>& support, int vertex,
                                              VirtualVertex* virtualVertex);
  ChamferDataUnit::OffsetChamferConfigurationType GetOffsetChamferType(int edge);
  // Writes the vertex, the virtual vertex made (null when none is needed) and the pivot's
  // adjacent entities that are not excluded; error is 0 on success.
  void CreatePivotVirtualVertex(PivotVertexData& pivot, const std::set<int>& excluded, bool flag,
                                int& vertex, VirtualVertex*& virtualVertex,
                                std::vector<std::pair<int, Instance*>>& adjacent, int& error);
  // The pivot as a vertex: its own vertex, or a virtual vertex when a defining entity is a seed;
  // the defining entities off the seeds are appended to tipping. Unless keep, a virtual vertex
  // made here is listed as a created pivot vertex.
  void SetUpTippingPivotVertex(PivotVertexData& pivot, const std::set<int>& seeds, bool keep,
                               int& vertex, VirtualVertex*& virtualVertex,
                               std::vector<std::pair<int, Instance*>>& tipping,
                               ZEM::ResultType* result);
  // After the solver's configure: destroys the pure finder-made pivot vertices of unsolved rules.
  void RemoveUnsolvedTippingVertices();
  // False only for a rule not in the rule array.
  bool IsRuleConfigured(const ConfigureRule& rule, bool& configured);

 private:
  // Adds the datum and hands the record to the solver; a refusal becomes the configure result.
  void AddFoundDataAndToSolver(const ConfigureFoundData& datum);
  // The steps of the tipping-condition collection.
  void CollectTippingConditionsForModelEntity(const RefDefPair& seed,
                                              std::vector<TippingCondition>& out);
  void CollectTippingConditionsForDirectedDistance(const RefDefPair& seed,
                                                   const std::vector<Relation*>& relations,
                                                   std::vector<TippingCondition>& out);
  // a gets the persistent tangent supports, b the geometrically found ones.
  void CollectSupportsForTipping(const RefDefPair& seed, bool allowSimpleGeometryReferences,
                                 std::vector<std::vector<RefDefPair>>& a,
                                 std::vector<std::vector<RefDefPair>>& b);
  void CollectTangentRelationsForTipping(const RefDefPair& seed, std::vector<Relation*>& out,
                                         bool allowSimpleGeometryReferences);
  void CollectTippingConditionsForProfileSeed(const RefDefPair& seed,
                                              std::vector<TippingCondition>& out);
  void CollectTippingConditionsForProfileVertex(const RefDefPair& seed,
                                                std::vector<TippingCondition>& out);
  void CollectTippingConditionsForProfileEdge(const RefDefPair& seed,
                                              std::vector<TippingCondition>& out);
  void CollectTippingConditionsForVirtualVertex(const RefDefPair& seed,
                                                std::vector<TippingCondition>& out);
  void CollectTippingConditionsForProfileVertexClass(const RefDefPair& seed, EquivalenceClass* cls,
                                                     std::vector<TippingCondition>& out);
  void CollectTippingConditionsOfEquivalenceClass(const RefDefPair& seed, EquivalenceClass* cls,
                                                  std::vector<TippingCondition>& out,
                                                  bool& chamferTypeOne);
  void CollectTippingConditionsForProfileEquivalenceClass(const RefDefPair& seed,
                                                          EquivalenceClass* cls,
                                                          std::vector<TippingCondition>& out);
  // The shared loop of the three section companions; false once a cluster fails.
  bool AddSectionClusters(std::vector<SectionClusterData>& clusters, bool supportMode,
                          Collected* collected);
  // The same, true only when the datum was added and the solver took it.
  bool AddFoundDataThenAddToSolver(const ConfigureFoundData& datum);
  // The symmetric pairs a symmetric relation between classes adds to its found datum.
  void AddSymmetricEntityPairs(Relation* relation, ConfigureFoundData& datum);
  // The two halves of a wave of the recreation walk.
  void CollectCornerDependants(int feature, std::set<int32_t>& seen, std::set<int>& features);
  void CollectContourFlangeRowDependants(int feature,
                                         std::set<std::pair<ContourFlange*, int>>& rowsDone,
                                         std::set<int>& features, std::vector<int>& next);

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

  using MirrorSymmetry = std::pair<Mirror*, std::pair<Reference*, Reference*>>;
  using MirrorRigidGroup = MirrorManager::ReferenceGroup;
  using MirrorGroupSymmetry = MirrorManager::RigidGroupSymmetry;
  // An object the manager keeps alive for the configure.
  class OwnedObject {
   public:
    virtual ~OwnedObject() = default;
  };

  RefDefPairSet m_processedRefsForRigidExpansion;
  RigidCollections m_rigidCollections;
  int64_t m_rigidCollectionCursor = 0;
  RefDefPairSet m_rigidCollectionPairs;
  RefDefPairSet m_processedForExpandData;
  RefDefPairSet m_geometricFindSeeds;
  std::set<std::pair<int, int>> m_relationConnectedEntities;
  // Direct conditions: entities asked for, entities held fixed, entities held on an axis.
  std::set<int> m_directConditionEntities;
  std::set<int> m_directConditionFixedEntities;
  std::set<int> m_directConditionAxisEntities;
  std::set<std::pair<int, int>> m_relationEnds;
  std::vector<std::unique_ptr<PlanarAngleRotationPoint>> m_rotationPoints;
  std::set<int> m_processedTippingEntities;
  std::set<Relation*, TaggedEntityPtrLessThan> m_processedTippingRelations;
  std::set<int> m_processedBlendFaces;
  std::vector<std::vector<int>> m_coiUnderGroups;
  std::set<EquationDataForRelation*> m_processedEquations;
  std::set<std::pair<int, int>> m_processedSymmetricPlatePairs;
  std::set<int> m_processedVertices;
  std::set<EquivalenceClass*, TaggedEntityPtrLessThan> m_processedVertexClasses;
  // Instances and wrap cuts already expanded on the solver's request.
  std::set<TaggedEntity*, TaggedEntityPtrLessThan> m_processedObjects;
  std::set<VirtualVertex*, TaggedEntityPtrLessThan> m_createdTippingVirtualVertices;
  std::map<Relation*, std::vector<EquationDataForRelation*>, TaggedEntityPtrLessThan>
      m_relationEquationsByRelation;
  // The equations the construction callbacks handed over, in storing order.
  std::vector<std::unique_ptr<EquationDataForRelation>> m_relationEquations;
  MirrorManager m_mirrorManager;
  // What has been handed over of the mirrors: first to the solver, then to the behaviour graph.
  std::set<MirrorSymmetry> m_solverMirrorSymmetries;
  std::set<MirrorRigidGroup> m_solverMirrorRigidGroups;
  std::set<MirrorGroupSymmetry> m_solverMirrorGroupSymmetries;
  std::set<MirrorSymmetry> m_graphMirrorSymmetries;
  std::set<Mirror*> m_graphRigidMirrors;
  std::set<MirrorGroupSymmetry> m_graphMirrorGroupSymmetries;
  std::set<int> m_processedPlates;
  std::set<int> m_processedConnectors;
  // Entities whose procedural features were looked for in this configure.
  std::set<int> m_cpfExpandedEntities;
  std::set<int> m_processedCPFs;
  std::vector<int> m_collectedRPFs;
  std::set<int> m_processedRPFs;
  CPFConstructionEntityMap m_cpfConstructionEntities;
  std::set<int> m_leafShapeEntities;
  // The patterns on the current path of the pattern walk.
  std::set<const Pattern*> m_patternWalkPath;
  std::map<int, bool> m_seedSideOfOffsetEntities;
  std::set<int> m_processedCoincidentThicknessFaces;
  std::set<int> m_topologicalDataEntities;
  std::set<std::pair<int, int>> m_plateConnectorAxisPairs;
  std::set<int> m_processedExpansionEntities;
  RefDefPairSet m_processedExpansionPairs;
  std::unique_ptr<BehaviourGraph> m_behaviourGraph;
  RefDefPairSet m_configuredRdps;
  RefDefPairSet m_ableToMoveRdps;
  std::set<int> m_allPureFaces;
  std::set<int> m_allConfiguredFaces;
  std::set<int> m_dependentChainFaces;
  std::vector<std::unique_ptr<OwnedObject>> m_ownedObjects;
  std::set<std::pair<int, int>> m_relationPairs;
  std::set<Relation*, TaggedEntityPtrLessThan> m_handledRigidRelations;
  // Classes added to the expansion; the flag tells whether the head reference was handled.
  std::map<EquivalenceClass*, bool, TaggedEntityPtrLessThan> m_addedEquivalenceClasses;
  // Each section cluster handled, with whether the solver took it.
  std::map<SectionClusterData, bool, SectionClusterDataLessThan> m_sectionClusters;
  std::set<int> m_processedSlotdogs;
  std::set<int> m_processedFacePatterns;
  // The slotdogs handed to the behaviour graph, kept for the configure.
  std::deque<Slotdog> m_slotdogs;
  // The profile vertices whose identical entities the pattern stage is walking.
  std::set<int> m_patternVertexPath;
  // Features whose topology CollectRPFs gathered.
  std::set<int> m_rpfTopologyFeatures;
  std::map<int, std::vector<TippingData>> m_tippingData;
  std::map<int, bool> m_cpfAbleToMove;
  std::vector<Relation*> m_fixedEquivalenceClassRelations;
  std::set<int> m_slidePreventionEntities;
  // The entities already judged for a slide-prevention rule in this run.
  std::set<int> m_processedSlidePreventionEntities;
  // The thickness faces decided rigid to their plate, and the rigidity decided per contour flange.
  std::set<int> m_rigidThicknessFaces;
  std::map<ContourFlange*, ThicknessFacesRigidity, TaggedEntityPtrLessThan>
      m_contourFlangeThicknessFacesRigidity;
  std::set<std::pair<int, int>> m_wrapCutConnectors;
  std::vector<std::pair<RefDefPair, ConfigureRule>> m_latentRules;
  std::map<int, std::vector<int>> m_contourFlangeRigidPlates;
  std::set<FlangePosition, TaggedFirstLessThan> m_processedContourFlangePositions;
  std::map<ContourFlange*, std::set<int>, TaggedEntityPtrLessThan> m_contourFlangeRowsInGraph;
  std::set<std::pair<ContourFlange*, int>, TaggedFirstLessThan> m_handledContourFlangePlates;
  // Per general corner, the connectors already handled for it.
  std::map<Corner*, std::set<int>, TaggedEntityPtrLessThan> m_processedCornerLevels;
  std::set<Corner*, TaggedEntityPtrLessThan> m_processedCornersForThicknessFaces;
  FacePatternPositionMap m_facePatternPositionsProcessed;
  std::map<Relation*, SatisfyingPairs, TaggedEntityPtrLessThan> m_relationSatisfyingPairs;
  bool m_profileEdgeQueriesEnabled = false;
  std::map<int, bool> m_definedProfileCircleEdges;
  std::map<int, bool> m_definedProfileBcurveEdges;
  std::unique_ptr<PatternBehaviourDeterminer> m_patternBehaviourDeterminer;
  std::map<Pattern*, std::set<int>, TaggedEntityPtrLessThan> m_handledPatternProfileEnds;
  TippingRuleDistances m_tippingRuleDistances;
  bool m_bcurveTestEnabled = false;
  bool m_scaleValueEdit = false;
  std::set<int> m_profileEdgeHeightEntities;
  std::map<int, bool> m_radiusConstrainedCache;
  std::map<int, bool> m_bcurveProfileCache;
  std::map<int, std::vector<int>> m_definingEndsForProfileEdge;
  // Per (feature, entity): the answer of the feature-under check.
  std::map<std::pair<int, int>, bool> m_featureUnderEntityChecks;
  std::map<int, bool> m_multipleBodyFeatureEntities;
  std::map<int, bool> m_plateWidthThicknessFaces;
  std::set<int> m_processedCPFsForPlateWidth;
  std::set<int> m_plateWidthEndCaps;
  PlateWidthSearch m_plateWidth;
  std::set<int> m_flattenedSelection;
  FlangeColumns m_contourFlangeEditColumns;
  // The pattern behaviour of automatic patterns is decided afresh in each configure.
  void ResetPatternBehaviourDeterminer();
  bool WalkRigidlyConnectedEntities(const RigidExpansionStages& stages, const RefDefPair& seed,
                                    std::vector<RefDefPair>& collected, RefDefPairSet& processed,
                                    InstanceSet& instances, bool& inRigidGroup);
  RefDefPairSet m_operationDirectedDistanceDirections;
  bool m_operationDirectedDistanceDirectionsBuilt = false;
  PurityManager m_purityManager;
};

}  // namespace ZEMUNIT015
