// The solver's rule callbacks during its configure, answered by the behaviour graph and timed
// under the graph's stage.
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Timer.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// Adds the time since start to the behaviour-graph stage of the solver's session, when there is
// one.
void AddBehaviourGraphTime(Solver* solver, double start) {
  Interaction* session = solver == nullptr ? nullptr : solver->GetInteraction();
  if (session != nullptr)
    session->GetInfoCollector().IncrementBehaviourGraphTime(Timer::ElapsedSeconds(start));
}

}  // namespace

void ConfigureManager2::RuleAssessmentBegin() {
  double start = 0.0;
  Timer::Start(start);
  if (m_behaviourGraph != nullptr) m_behaviourGraph->RuleAssessmentBegin();
  AddBehaviourGraphTime(m_solver, start);
}

void ConfigureManager2::RuleAssessmentEnd() {
  double start = 0.0;
  Timer::Start(start);
  if (m_behaviourGraph != nullptr) m_behaviourGraph->RuleAssessmentEnd();
  AddBehaviourGraphTime(m_solver, start);
}

RuleNode* ConfigureManager2::NextRule() {
  double start = 0.0;
  Timer::Start(start);
  RuleNode* next = m_behaviourGraph != nullptr ? m_behaviourGraph->NextRule() : nullptr;
  AddBehaviourGraphTime(m_solver, start);
  return next;
}

}  // namespace ZEMUNIT015
