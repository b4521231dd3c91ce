// The evaluation call and the read-back of node statuses into the solver's solved status.
#include <set>

#include "foundation/NotBuilt.h"
#include "foundation/ScopedTimer.h"
#include "foundation/Timer.h"
#include "foundation/Tolerances.h"
#include "configure/base/ConfigureOptions.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverEquivalenceClass.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/LinearEquation.h"
#include "solver/dimsys/PNode.h"
#include "solver/dimsys/RuleNode.h"
#include "solver/dimsys/VNode.h"
#include "update/SolverTime.h"

namespace ZEMUNIT015 {

namespace {

// The four classes of trouble and the values the library should never answer.
struct TroubleCounts {
  int overDefined = 0;    // A
  int inconsistent = 0;   // B
  int notChanged = 0;     // C
  int dUnderDefined = 0;  // D
  // Belongs to none of the four classes, but keeps the total above zero so that the solve cannot
  // read as free of trouble.
  int unexpected = 0;
};

// Applied to g, v and p nodes. The numbering differs from the one in CountDStatus: 2 is
// over-defined here but inconsistent there, and 9 is counted as nothing here but as under-defined
// there.
void CountGStatus(int32_t status, TroubleCounts& counts) {
  if (status > 9) ++counts.unexpected;
  else if (status == 2) ++counts.overDefined;
  else if (status >= 3 && status <= 6) ++counts.inconsistent;
  else if (status == 7) ++counts.notChanged;
}

// Applied to d, r and e nodes and to rule nodes. Statuses 0, 6, 7, 8 and 10 add to no count; 7 and
// 8 matter later, in CheckBetweenFixedStatus.
void CountDStatus(int32_t status, TroubleCounts& counts) {
  if (status > 10) ++counts.unexpected;
  else if (status == 1) ++counts.overDefined;
  else if (status >= 2 && status <= 5) ++counts.inconsistent;
  else if (status == 9) ++counts.dUnderDefined;
}

// Only an answer of 3 counts as satisfied; any other answer is treated as not holding.
bool IsSatisfied(DimSys* dimSys, Node* node) {
  return dimSys->Satisfied(node, LooseTolerance, LooseTolerance / TightTolerance) == 3;
}

}  // namespace

// Keeps m_tkTimerRunning set for exactly the length of the evaluation and adds the elapsed time to
// the total even when the evaluation fails.
bool Solver::CallReEvaluate(const DimSysTransformData* drag) {
  Timer::Start(m_tkTimer);
  m_tkTimerRunning = true;
  bool result = false;
  {
    ScopedTimer timer(3, IsTemporarySolver() ? "QSM::re_evaluate (tmp solver)" : "QSM::re_evaluate");
    result = m_dimSys->ReEvaluate(drag, false);
  }
  m_tkTimerRunning = false;
  IncrementTKTime(Timer::ElapsedSeconds(m_tkTimer));
  return result;
}

namespace {

// d and r nodes are both bonds and read back alike.
void CacheBondStatuses(DimSys* dimSys, int (DimSys::*list)(std::vector<Node*>*),
                       std::vector<Node*>& nodes, std::vector<int32_t>& statuses) {
  // Nodes and statuses are rebuilt together so that index i means the same bond in both.
  // CheckBetweenFixedStatus relies on this pairing.
  nodes.clear();
  (dimSys->*list)(&nodes);
  statuses.clear();
  for (Node* node : nodes) statuses.push_back(dimSys->GetStatus(static_cast<Bond*>(node)));
}

}  // namespace

void Solver::CacheDNodeStatuses() {
  CacheBondStatuses(m_dimSys, &DimSys::ListDNodes, m_cachedDNodes, m_cachedDNodeStatuses);
}

void Solver::CacheRNodeStatuses() {
  CacheBondStatuses(m_dimSys, &DimSys::ListRNodes, m_cachedRNodes, m_cachedRNodeStatuses);
}

// Reads back every node's status, counts the troubles and reduces them to one number. The caches
// must be filled before CheckBetweenFixedStatus is called, as it works on the cached d and r
// nodes.
void Solver::CacheStatusesAndComputeSolvedStatus() {
  TroubleCounts counts;
  auto fill = [](std::vector<Node*>& nodes, std::vector<int32_t>& statuses, auto list,
                 auto status) {
    nodes.clear();
    statuses.clear();
    list(&nodes);
    for (Node* node : nodes) statuses.push_back(status(node));
  };
  DimSys* sys = m_dimSys;
  fill(m_cachedGNodes, m_cachedGNodeStatuses, [sys](auto* n) { sys->ListGNodes(n); },
       [sys](Node* n) { return int32_t(sys->GetStatus(static_cast<GNode*>(n))); });
  CacheDNodeStatuses();
  CacheRNodeStatuses();
  fill(m_cachedVNodes, m_cachedVNodeStatuses, [sys](auto* n) { sys->ListVNodes(n); },
       [sys](Node* n) { return int32_t(sys->GetStatus(static_cast<VNode*>(n))); });
  fill(m_cachedENodes, m_cachedENodeStatuses, [sys](auto* n) { sys->ListENodes(n); },
       [sys](Node* n) { return int32_t(sys->GetStatus(static_cast<LinearEquation*>(n))); });
  fill(m_cachedPNodes, m_cachedPNodeStatuses, [sys](auto* n) { sys->ListPNodes(n); },
       [sys](Node* n) { return int32_t(sys->GetStatus(static_cast<PNode*>(n))); });
  // Rule nodes report their status themselves, while the other kinds are asked through the
  // dimension system.
  fill(m_cachedRuleNodes, m_cachedRuleNodeStatuses, [sys](auto* n) { sys->ListRuleNodes(n); },
       [](Node* n) { return int32_t(static_cast<RuleNode*>(n)->GetQSMStatus()); });

  // Which counter a list goes through matters, since the same number means different trouble in
  // each.
  for (const auto* statuses : {&m_cachedGNodeStatuses, &m_cachedVNodeStatuses,
                               &m_cachedPNodeStatuses})
    for (int32_t s : *statuses) CountGStatus(s, counts);
  for (const auto* statuses : {&m_cachedDNodeStatuses, &m_cachedRNodeStatuses,
                               &m_cachedENodeStatuses, &m_cachedRuleNodeStatuses})
    for (int32_t s : *statuses) CountDStatus(s, counts);

  m_solvedStatus = 0;
  // The order of the tests ranks the troubles. One g node at 7 and one d node at 9 give notChanged
  // = 1 and dUnderDefined = 1, and the answer is 4; a further d node at 1 would make it 2.
  if (counts.overDefined + counts.inconsistent + counts.notChanged + counts.dUnderDefined +
          counts.unexpected == 0) {
    // True from the check gives 1, which the class test at the end may still turn into 8.
    m_solvedStatus = CheckBetweenFixedStatus() ? 1 : 8;
  } else if (counts.overDefined != 0) {
    m_solvedStatus = 2;
  } else if (counts.inconsistent != 0) {
    m_solvedStatus = 3;
  } else if (counts.notChanged != 0) {
    m_solvedStatus = 4;
  } else {
    // Statuses outside the library's ranges count with class D, so that a read-back never
    // leaves "no solve yet" behind an evaluation the next solve must undo.
    m_solvedStatus = 5;
  }
  // A class tying members that fixed relations all hold reads as solved between fixed geometry.
  if (m_solvedStatus == 1)
    for (const auto& entry : m_solverEquivalenceClasses)
      if (entry.second->HasBonds() && AreAllMembersFixedByRelation(entry.first)) {
        // One such class is enough, so the search stops here.
        m_solvedStatus = 8;
        break;
      }
}

// False means that some watched bond counts as lying between fixed geometry, which turns a
// trouble-free solve into 8. With no bonds to watch the answer is true at once.
bool Solver::CheckBetweenFixedStatus() {
  if (m_bondsForBetweenStatusCheck.empty() && m_ecBondsForBetweenStatusCheck.empty()) return true;
  for (size_t i = 0; i < m_cachedDNodes.size(); ++i) {
    Node* node = m_cachedDNodes[i];
    const int32_t status = m_cachedDNodeStatuses[i];
    const bool configured = node->IsConfigured();
    const bool plain = m_bondsForBetweenStatusCheck.count(node) != 0;
    const bool ofClass = m_ecBondsForBetweenStatusCheck.count(node) != 0;
    // A plain bond fails the check with either status. A class bond is let off only at 8 and when
    // it is satisfied; at 7 it fails even if it holds.
    if (status == 7 || status == 8) {
      if (plain) return false;
      if (ofClass && !(status == 8 && IsSatisfied(m_dimSys, node))) return false;
    } else if (!configured && (plain || (ofClass && !IsSatisfied(m_dimSys, node)))) {
      // The cached status was neither 7 nor 8, so the dimension system is asked again for an
      // unconfigured bond. A plain bond cached at 6 that now answers 8 fails the check.
      const int32_t now = m_dimSys->GetStatus(static_cast<Bond*>(node));
      if (now == 8 || now == 7) return false;
    }
  }
  // Looser than the d node pass: a class bond that is satisfied is let off at 7 as well as at 8,
  // and no status is asked for again.
  for (size_t i = 0; i < m_cachedRNodes.size(); ++i) {
    const int32_t status = m_cachedRNodeStatuses[i];
    if (status != 7 && status != 8) continue;
    Node* node = m_cachedRNodes[i];
    if (m_bondsForBetweenStatusCheck.count(node) != 0) return false;
    if (m_ecBondsForBetweenStatusCheck.count(node) != 0 && !IsSatisfied(m_dimSys, node))
      return false;
  }
  return true;
}

bool Solver::IsEndOfBetweenFixedDNode(GNode* node) const {
  return m_endsOfBetweenFixedDNodesToCheck.count(node) != 0;
}

// Asks the dimension system directly and does not depend on the cached statuses.
bool Solver::CheckAllConstraintsSatisfied() {
  std::set<int32_t> answers;
  for (auto list : {&DimSys::ListDNodes, &DimSys::ListRNodes, &DimSys::ListENodes}) {
    std::vector<Node*> nodes;
    (m_dimSys->*list)(&nodes);
    for (Node* node : nodes)
      answers.insert(m_dimSys->Satisfied(node, LooseTolerance, LooseTolerance / TightTolerance));
  }
  // The set holds distinct answers, so ten nodes that all answer 3 leave one entry and pass, while
  // a single different answer leaves two and fails. No constraints at all also passes.
  return answers.empty() || (answers.size() == 1 && *answers.begin() == 3);
}

}  // namespace ZEMUNIT015
