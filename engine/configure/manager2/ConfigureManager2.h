// Configure algorithm 2: the manager that lets the solver drive the configure through its
// callbacks and the behaviour graph.
#pragma once

#include "configure/base/ConfigureManagerBase.h"
#include "configure/manager2/PlateWidthSearch.h"
#include "configure/manager2/TippingRuleDistances.h"
#include "model/structure/Relation.h"
#include "solver/constructions/PivotVertexData.h"

namespace ZEMUNIT015 {

class PurityManager;

class ConfigureManager2 : public ConfigureManagerBase {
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
  bool IsFoundDataInSolver(const ConfigureFoundData& datum, bool& inSolver,
                           bool& impure) override;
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
  bool EquivalentECRelationExists(Relation* relation);
  PurityManager* GetPurityManager();

 private:
  TippingRuleDistances m_tippingRuleDistances;
  PlateWidthSearch m_plateWidth;
};

}  // namespace ZEMUNIT015
