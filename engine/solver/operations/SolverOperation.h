// The base of every solver-driven edit: the session, the reconfigure-required flag that a reset
// sets when the operation's inputs no longer hold, the rigid group that carries the selection,
// and the virtual operations in their fixed order. A setter or getter a class does not offer
// answers 5 and changes nothing.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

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
  virtual bool GetOperationFaces(std::vector<int32_t>& faces) = 0;
  virtual ZEM::OperationType GetType() const = 0;
  virtual bool CanConfigure() { return true; }
  // The faces the operation treats as non-blends; none unless a kind says otherwise.
  virtual void GetNonBlendFaces(std::vector<int32_t>& faces) { (void)faces; }

  Interaction* GetInteraction() const { return m_interaction; }
  RigidGroup* GetRigidGroup() const { return m_rigidGroup; }
  bool GetReconfigureRequired() const { return m_reconfigureRequired; }
  bool GetBlendRadiusChange() const { return m_blendRadiusChange; }
  bool GetAdaptiveLiftAllowed() const { return m_adaptiveLiftAllowed; }
  void SetAdaptiveLiftAllowed(bool allowed) { m_adaptiveLiftAllowed = allowed; }
  // The flag a reset sets when the operation can no longer be configured as it was.
  void TestSetReconfigureRequired(bool required) { m_reconfigureRequired = required; }

 protected:
  void SetReconfigureRequired(bool required) { m_reconfigureRequired = required; }
  void SetRigidGroup(RigidGroup* group) { m_rigidGroup = group; }
  void ClearRigidGroups();

  Interaction* m_interaction;
  bool m_reconfigureRequired = false;
  RigidGroup* m_rigidGroup = nullptr;
  std::vector<RigidGroup*> m_furtherRigidGroups;
  std::set<int32_t> m_excludedEntities;
  bool m_blendRadiusChange = false;
  bool m_adaptiveLiftAllowed = false;
  std::set<RefDefPair, RefDefPairLessThan> m_potentialTippingFaces;
};

}  // namespace ZEMUNIT015
