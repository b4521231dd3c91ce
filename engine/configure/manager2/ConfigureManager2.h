// Configure algorithm 2: the manager that lets the solver drive the configure through its
// callbacks and the behaviour graph.
#pragma once

#include <functional>
#include <memory>

#include "configure/base/ConfigureManagerBase.h"
#include "configure/manager2/TippingRuleDistances.h"

namespace ZEMUNIT015 {

class PivotVertexData;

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
  // Built with the sheet-metal expansion, the rotation points and the algorithm's services.
  bool AddConnectorData(int connector);
  void AddContourFlangePlateDoNotMove(int plate);
  bool FindRotationPointsForAngleRelationEnds(
      Relation* relation, std::map<Reference*, std::vector<PivotVertexData>>& rotationPoints,
      const Vec& axisPoint, const Dir& axisDirection);
  bool GetIntersectionAxisForPlanarAngleRelation(Relation* relation, Vec& point, Dir& direction);
  bool IsIntersectionSignificantForGlobalAxis(Relation* relation, const Vec& point,
                                              const Dir& direction);
  // The pairs of entities an offset relation ties, as two lists matched by index.
  void GetOffsetRelationEntityPairs(Relation* relation, std::vector<RefDefPair>& first,
                                    std::vector<RefDefPair>& second);

 private:
  TippingRuleDistances m_tippingRuleDistances;
  std::set<std::pair<int, int>> m_plateConnectorAxisPairs;
  std::set<Relation*, TaggedEntityPtrLessThan> m_handledRigidRelations;
  std::vector<std::unique_ptr<PlanarAngleRotationPoint>> m_rotationPoints;
};

}  // namespace ZEMUNIT015
