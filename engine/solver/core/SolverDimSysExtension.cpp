#include "solver/core/SolverDimSysExtension.h"

#include <zem/StaticData.h>

#include "foundation/Assertions.h"
#include "foundation/Timer.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSysGNodeUser.h"
#include "solver/dimsys/DimSysUtils.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/RTNode.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

namespace {

// Adds the time from its making to one of the interaction's totals, whenever there is one.
class TotalTimer {
 public:
  TotalTimer(Solver* solver, bool (InfoCollector::*increment)(double))
      : m_solver(solver), m_increment(increment) {
    Timer::Start(m_start);
  }
  ~TotalTimer() {
    Interaction* interaction = m_solver != nullptr ? m_solver->GetInteraction() : nullptr;
    if (interaction != nullptr)
      (interaction->GetInfoCollector().*m_increment)(Timer::ElapsedSeconds(m_start));
  }
  TotalTimer(const TotalTimer&) = delete;
  TotalTimer& operator=(const TotalTimer&) = delete;

 private:
  Solver* m_solver;
  bool (InfoCollector::*m_increment)(double);
  double m_start = 0.0;
};

bool Aborted(ZEM::CodePosition position) {
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(position, abort);
  return abort;
}

}  // namespace

bool SolverDimSysExtension::Check(ZEM::CodePosition position) {
  if (Aborted(position)) return false;
  return Assertions::Check(m_solver != nullptr, "a solver extension without its solver");
}

bool SolverDimSysExtension::AddSupports(RTNode* node) {
  TotalTimer timer(m_solver, &InfoCollector::IncrementAddSupportsTime);
  if (!Check(ZEM::CodePositionAddSupports)) return false;
  if (node == nullptr) return true;
  // The users of a relative transform are star elements, each adding its instance's supports;
  // any other kind of user is passed over.
  for (DimSysGNodeUser* user : node->GetUsers()) {
    auto* element = dynamic_cast<StarElement*>(user);
    if (element != nullptr && !element->AddSupportsForRTNode()) return false;
  }
  return true;
}

bool SolverDimSysExtension::AddSupports(Geometry* geometry) {
  TotalTimer timer(m_solver, &InfoCollector::IncrementAddSupportsTime);
  if (!Check(ZEM::CodePositionAddSupports)) return false;
  return m_solver->AddSupports(RefDefPair(geometry->GetEntityTag(), geometry->GetInstance()));
}

bool SolverDimSysExtension::AddSupports(GeometryBase* geometry) {
  TotalTimer timer(m_solver, &InfoCollector::IncrementAddSupportsTime);
  if (!Check(ZEM::CodePositionAddSupports)) return false;
  bool answer = true;
  for (DimSysGNodeUser* user : geometry->GetUsers()) answer = user->AddSupports(geometry);
  // The rigid groups among the set's users add theirs once.
  if (Set* set = geometry->GetSet()) {
    // A group's answer can merge sets and so change the list: walk a copy.
    const std::vector<DimSysGNodeUser*> users = set->GetUsers();
    for (DimSysGNodeUser* user : users) {
      auto* group = dynamic_cast<RigidGroup*>(user);
      if (group != nullptr && !group->HasCalledAddSupports()) answer = group->AddSupports(set);
    }
  }
  return answer;
}

bool SolverDimSysExtension::AddDirectConditions(Geometry* geometry) {
  TotalTimer timer(m_solver, &InfoCollector::IncrementAddDirectConditionsTime);
  if (!Check(ZEM::CodePositionDirectConditionsCheck)) return false;
  return m_solver->AddDirectConditions(
      RefDefPair(geometry->GetEntityTag(), geometry->GetInstance()));
}

bool SolverDimSysExtension::AddDirectConditions(GeometryBase* geometry) {
  TotalTimer timer(m_solver, &InfoCollector::IncrementAddDirectConditionsTime);
  if (!Check(ZEM::CodePositionDirectConditionsCheck)) return false;
  bool answer = true;
  for (DimSysGNodeUser* user : geometry->GetUsers()) {
    answer = user->AddDirectConditions(geometry);
    if (!answer) break;
  }
  return answer;
}

bool SolverDimSysExtension::GNodeAdded(GNode* node) {
  return m_solver != nullptr && m_solver->AddToKSVEmulator(node);
}

RuleNode* SolverDimSysExtension::NextRule() {
  Interaction* interaction = m_solver != nullptr ? m_solver->GetInteraction() : nullptr;
  // Counted before the abort test, so an aborted request still counts.
  if (interaction != nullptr) interaction->GetInfoCollector().IncrementNextRules();
  if (Aborted(ZEM::CodePositionSolverNextRule) || m_solver == nullptr) return nullptr;
  return m_solver->NextRule();
}

void SolverDimSysExtension::RuleAssessmentBegin() {
  if (Aborted(ZEM::CodePositionRuleAssessmentBegin) || m_solver == nullptr) return;
  m_solver->RuleAssessmentBegin();
}

void SolverDimSysExtension::RuleAssessmentEnd() {
  if (Aborted(ZEM::CodePositionRuleAssessmentEnd) || m_solver == nullptr) return;
  m_solver->RuleAssessmentEnd();
}

DimSysAbortResponse SolverDimSysExtension::AbortCheck(DimSysAbortCode code) {
  return Aborted(DimSysUtils::DimSysAbortCodeToCodePosition(code)) ? DimSysAbortResponseAbort
                                                                   : DimSysAbortResponseContinue;
}

Geometry* SolverDimSysExtension::FindGeometry(int typeCode, void* pointer) {
  // A pointer that is no instance of the solver's references is never looked up: the ordering
  // of the lookup would read it.
  if (m_solver == nullptr || !m_solver->IsKnownLibraryPair(typeCode, pointer)) return nullptr;
  return m_solver->FindGeometry(RefDefPair(typeCode, static_cast<Instance*>(pointer)), false);
}

}  // namespace ZEMUNIT015
