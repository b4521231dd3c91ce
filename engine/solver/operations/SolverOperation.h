// The base of every solver-driven edit: the session, the reconfigure-required flag that a reset
// sets when the operation's inputs no longer hold, the rigid group that carries the selection,
// and the virtual operations in their fixed order. A setter or getter a class does not offer
// answers 5 and changes nothing.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/operations/AdaptiveLiftConstructionData.h"

namespace ZEMUNIT015 {

class FaceChangeOptions;
class GeometryBase;
class Set;
class Interaction;
class RigidGroup;
class Solver;

class SolverOperation {
 public:
  explicit SolverOperation(Interaction* session) : m_interaction(session) {}
  virtual ~SolverOperation() = 0;
  SolverOperation(const SolverOperation&) = delete;
  SolverOperation& operator=(const SolverOperation&) = delete;

  virtual void AddSolverData(Solver* solver, bool relationGroups);
  virtual bool AddDesiredChanges(Solver* solver);
  virtual void GetBlendData(std::set<int32_t>& blends, std::set<int32_t>& unders) {
    (void)blends;
    (void)unders;
  }
  virtual bool IsEntityBeingEditedAsBlend(int32_t entity) {
    (void)entity;
    return false;
  }
  virtual void GetRefDefPairsToFix(std::vector<RefDefPair>& pairs) { (void)pairs; }
  // The rigid group's pairs, when there is a group.
  virtual void GetRDPsWithOperationRigidity(std::set<RefDefPair, RefDefPairLessThan>& pairs);
  virtual void SetupForSolve(Solver* solver) = 0;
  virtual bool SolveSystem(Solver* solver) = 0;
  // SetupForSolve, then SolveSystem: 0 when it answered true, else 5.
  virtual ZEM::ResultType DoOperation(Solver* solver);
  virtual ZEM::ResultType SetNewDragPosition(const double* point);
  virtual ZEM::ResultType GetNewDragPosition(double* point);
  virtual ZEM::ResultType SetNewDragTransform(const double (*matrix)[4]);
  virtual ZEM::ResultType GetNewDragTransform(double (*matrix)[4]);
  virtual ZEM::ResultType SetNewValue(double value);
  virtual ZEM::ResultType GetNewValue(double& value);
  virtual ZEM::ResultType GetDirection(double* direction);
  virtual ZEM::ResultType GetStartPosition(double* point);
  virtual ZEM::ResultType GetPosition(double* point);
  virtual void GetSeedData(std::vector<RefDefPair>& seeds) = 0;
  // Back to the operation start.
  virtual void ResetConfigure();
  // ResetConfigure; true.
  virtual bool Reset();
  virtual void FinishOperation() {}
  virtual bool HasDesiredChangeBonds() { return false; }
  virtual bool IsSuitableForMultipleRigidGroups() { return false; }
  virtual bool GetOperationFaces(std::vector<int32_t>& faces) = 0;
  virtual void SetNodesForBetweenStatusCheck(Solver* solver) { (void)solver; }
  // The parent body of every seed.
  virtual void GetBodies(std::set<ZEMBody>& bodies);
  virtual bool GetReplacementData(std::vector<int32_t>& features, std::vector<int32_t>& faces,
                                  std::vector<std::pair<int32_t, ZEMBody>>& replacements) {
    (void)features;
    (void)faces;
    (void)replacements;
    return true;
  }
  virtual int32_t GenerateReplacementSurfaceForFace(int32_t face) {
    (void)face;
    return 0;
  }
  virtual void GetSeedCPFs(std::vector<int32_t>& cpfs) { (void)cpfs; }
  virtual void SetUpKWMFaceChangeOptions(FaceChangeOptions& options) { (void)options; }
  virtual bool GetRelationReferenceGroups(std::vector<std::vector<RefDefPair>>& groups) {
    (void)groups;
    return false;
  }
  virtual ZEM::OperationType GetType() const = 0;
  // From the rigid group, else from the further rigid groups in order.
  virtual bool ComputeSolveStatus(ZEM::SolveStatus& status);
  virtual bool CanConfigure() { return true; }
  virtual void GetBlendsForRadiusChangeBehaviourControl(std::vector<int32_t>& blends) {
    (void)blends;
  }
  virtual void GetPlatesChangingRadius(std::set<int32_t>& plates) { (void)plates; }
  // The faces the operation treats as non-blends; none unless a kind says otherwise.
  virtual void GetNonBlendFaces(std::vector<int32_t>& faces) { (void)faces; }
  virtual ZEM::StepFaceType GetStepFaceTypeForDragging() { return ZEM::StepFaceOff; }

  Interaction* GetInteraction() const { return m_interaction; }
  RigidGroup* GetRigidGroup() const { return m_rigidGroup; }
  std::vector<RigidGroup*> GetMultipleRigidGroups() const { return m_furtherRigidGroups; }
  const std::set<RefDefPair, RefDefPairLessThan>& GetAdaptiveLiftPotentialTippingFaces() const {
    return m_potentialTippingFaces;
  }
  const AdaptiveLiftConstructionData& TestGetAdaptiveLiftData() const { return m_adaptiveLift; }
  bool UseAdaptiveLiftMode();
  // The common body of the drags' and evaluations' AddSolverData: true when the rigid group of
  // the selection was made.
  bool AddRigidGroupAndAdaptiveLift(Solver* solver);
  // Selected, or one of the operation's excluded entities.
  bool IsExcludedFromAdaptiveLift(int32_t entity);
  bool GetReconfigureRequired() const { return m_reconfigureRequired; }
  bool GetBlendRadiusChange() const { return m_blendRadiusChange; }
  bool GetAdaptiveLiftAllowed() const { return m_adaptiveLiftAllowed; }
  void SetAdaptiveLiftAllowed(bool allowed) { m_adaptiveLiftAllowed = allowed; }
  // The flag a reset sets when the operation can no longer be configured as it was.
  void TestSetReconfigureRequired(bool required) { m_reconfigureRequired = required; }

 protected:
  void SetReconfigureRequired(bool required) { m_reconfigureRequired = required; }
  void SetRigidGroup(RigidGroup* group) { m_rigidGroup = group; }
  // Forgets every node of the solver the operation recorded: that solver is deleted with the
  // update manager, and a later query must not reach its groups.
  void ClearRigidGroups();
  // The step-face type of the drags and evaluations: the session's dragging type while exact
  // dragging is on, else off.
  ZEM::StepFaceType CommonStepFaceTypeForDragging() const;
  // The seeds every drag shares: the filtered selection, then the adaptive-lift neighbours.
  void AppendSelectionSeeds(std::vector<RefDefPair>& seeds);
  bool BuildAdaptiveLiftConstructions(Solver* solver, RigidGroup* group);

  // ---- The adaptive lift's steps ----
  // A point the neighbour may tip about, or the cylinder that then holds it.
  struct TippingCandidate {
    Vec position;
    int32_t cylindricalFace = 0;
  };
  using TippingCandidates = std::vector<TippingCandidate>;
  // Per neighbour, the construction lines made against it.
  using ConstructionMap = std::map<int32_t, std::vector<GeometryBase*>>;
  // Per blend or chamfer, the neighbour's vertices that touch it; and its terminal unders.
  using BlendVertexMap = std::map<int32_t, std::set<int32_t>>;
  using BlendUndersMap = std::map<int32_t, std::vector<std::vector<int32_t>>>;
  void AddAdaptiveLiftEdgeConstructions(ConstructionMap& constructions, Solver* solver,
                                        RigidGroup* group);
  void AddAdaptiveLiftConstruction(GeometryBase* line, int32_t neighbour, Set* bodyLevelSet,
                                   ConstructionMap& constructions, Solver* solver);
  GeometryBase* MakeSharpEdgeConstructionLine(int32_t face, int32_t under1, int32_t under2,
                                              Solver* solver);
  bool CollectCandidateTippingPoints(int32_t neighbour, TippingCandidates& candidates,
                                     BlendVertexMap& blends, BlendUndersMap& unders);
  bool IsCandidateTippingVertex(int32_t vertex, int32_t neighbour, BlendVertexMap& blends,
                                BlendUndersMap& unders, int32_t& cylindricalFace);
  void AddSharpEdgeTippingPoints(BlendVertexMap& blends, BlendUndersMap& unders,
                                 int32_t neighbour, GeometryBase* neighbourGeometry,
                                 TippingCandidates& candidates);
  void AddAdaptiveLiftTippingPoint(TippingCandidates& candidates, std::size_t index,
                                   int32_t neighbour, GeometryBase* neighbourGeometry,
                                   Solver* solver);
  // The neighbour's solver geometry, made through its body's star when it has none yet.
  GeometryBase* FindOrMakeNeighbourGeometry(int32_t face, Solver* solver);

  Interaction* m_interaction;
  bool m_reconfigureRequired = false;
  RigidGroup* m_rigidGroup = nullptr;
  std::vector<RigidGroup*> m_furtherRigidGroups;
  std::set<int32_t> m_excludedEntities;
  bool m_blendRadiusChange = false;
  bool m_adaptiveLiftAllowed = false;
  AdaptiveLiftConstructionData m_adaptiveLift;
  std::set<RefDefPair, RefDefPairLessThan> m_potentialTippingFaces;
};

}  // namespace ZEMUNIT015
