// One solve of the dimension system, the solver's own configure step, and what brackets them:
// abort checks, journal labels, timers, the driving dimensions of a drag and the test drags.
#include <zem/StaticData.h>

#include <map>
#include <string>

#include "configure/base/ConfigureCallbackHandler.h"
#include "foundation/ScopedTimer.h"
#include "foundation/Timer.h"
#include "foundation/Xform.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/NodeOrderings.h"
#include "update/SolverTime.h"

namespace ZEMUNIT015 {

namespace {

// The flag starts out false, so the answer stays false unless the call sets it for this position.
bool Aborted(ZEM::CodePosition position) {
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(position, abort);
  return abort;
}

std::string WithSuffix(const char* text, bool temporary) {
  return std::string(text) + (temporary ? " (tmp solver)" : "");
}

// Configure's own timer of nested solves.
constexpr int kSolveTimerId = 185;

}  // namespace

// Ends with its answer both returned and left in m_solvedStatus, which the next call reads to
// decide whether there is an evaluation to undo. The drag is passed on to ReEvaluate without being
// looked at here.
int32_t Solver::SolveSystem(const DimSysTransformData* drag) {
  // Shared by the abort checks before and after the evaluation. Status 9 is not zero, so the next
  // solve outside a stepped update undoes once more before it evaluates.
  auto abortEnding = [this] {
    m_solvedStatus = 9;
    m_dimSys->Reset();
    m_dimSys->UndoEvaluation(DimSysUndoModeDefault);
    return m_solvedStatus;
  };
  if (Aborted(ZEM::CodePositionBeforeDimensionSystemSolve)) return abortEnding();
  // The flag limits this to the first journalled solve. KSVConfigure neither reads nor sets it.
  if (ZEM::StaticData::GetOrbantJournalling() && !m_journalLabelsWritten) {
    SetJournalLabels();
    m_journalLabelsWritten = true;
  }
  const bool temporary = IsTemporarySolver();
  // Zero means there is no earlier result to undo. After a result of 5, for example, an ordinary
  // solve undoes first, while a stepped update goes on from the evaluated state.
  if (m_solvedStatus != 0 && !IsDoingSteppedUpdate()) {
    ScopedTimer timer(3, WithSuffix("QSM::undo_evaluation", temporary).c_str());
    m_dimSys->UndoEvaluation(DimSysUndoModeDefault);
  }
  {
    // The dimension system's debug dump ("re_evaluate") writes nothing in this system.
    ScopedTimer timer(3, WithSuffix("DebugDumpQSM", temporary).c_str());
  }
  bool evaluated = false;
  // The collector belongs to the interaction, so without one the same evaluation runs and only
  // this timing is left out.
  if (m_interaction != nullptr) {
    InfoCollector& collector = m_interaction->GetInfoCollector();
    collector.IncrementNestedCallCount(kSolveTimerId);
    double start = 0.0;
    Timer::Start(start);
    evaluated = CallReEvaluate(drag);
    collector.AddOrUpdateGenericTimer(kSolveTimerId, Timer::ElapsedSeconds(start), 1);
  } else {
    evaluated = CallReEvaluate(drag);
  }
  // Comes before the test of evaluated, so an abort is answered with 9 even when the evaluation
  // failed too.
  if (Aborted(ZEM::CodePositionAfterDimensionSystemSolve)) return abortEnding();
  // A failed evaluation skips the read-back, so the cached node lists and statuses are not
  // refreshed and must not be taken as describing this solve.
  if (!evaluated) {
    m_solvedStatus = 6;
    return m_solvedStatus;
  }
  CacheStatusesAndComputeSolvedStatus();
  return m_solvedStatus;
}

// Brackets ConfigureModel with abort checks and lends it the handler. An abort found before the
// model is configured returns without touching the handler or the stored result.
DimSysConfigureResult Solver::KSVConfigure(ConfigureCallbackHandler& handler) {
  if (Aborted(ZEM::CodePositionBeforeConfigureSolve)) return DimSysConfigureResultAborted;
  // Labelled on every configure, unlike the solve.
  if (ZEM::StaticData::GetOrbantJournalling()) SetJournalLabels();
  // Set before ConfigureModel because NextRule and the two assessment calls below reach the
  // handler only through this pointer.
  m_configureCallbackHandler = &handler;
  // Until ConfigureModel returns, anything that reads the member sees Aborted and not the result
  // of an earlier configure.
  m_ksvConfigureResult = DimSysConfigureResultAborted;
  double start = 0.0;
  Timer::Start(start);
  const DimSysConfigureResult result = m_dimSys->ConfigureModel();
  const double seconds = Timer::ElapsedSeconds(start);
  if (m_interaction != nullptr) m_interaction->GetInfoCollector().SetConfigureModelTime(seconds);
  m_ksvConfigureResult = result;
  // The handler belongs to the caller, so the pointer must not outlast this call. From here
  // NextRule answers null again and the assessment calls do nothing.
  m_configureCallbackHandler = nullptr;
  // An abort found here changes only the return value; m_ksvConfigureResult already holds what
  // ConfigureModel answered.
  if (Aborted(ZEM::CodePositionAfterConfigureSolve)) return DimSysConfigureResultAborted;
  return result;
}

// Wider than KSVConfigureResultIsSuccess by one value: an over-defined failure has a status but is
// no success.
bool Solver::KSVConfigureResultHasStatus(DimSysConfigureResult result) {
  return result == DimSysConfigureResultSucceeded ||
         result == DimSysConfigureResultFailedOverDefined ||
         result == DimSysConfigureResultNoDrivingDimension;
}

bool Solver::KSVConfigureResultIsSuccess(DimSysConfigureResult result) {
  return result == DimSysConfigureResultSucceeded ||
         result == DimSysConfigureResultNoDrivingDimension;
}

// Null outside a running KSVConfigure, when no handler is set.
RuleNode* Solver::NextRule() {
  return m_configureCallbackHandler != nullptr ? m_configureCallbackHandler->NextRule() : nullptr;
}

void Solver::RuleAssessmentBegin() {
  if (m_configureCallbackHandler != nullptr) m_configureCallbackHandler->RuleAssessmentBegin();
}

void Solver::RuleAssessmentEnd() {
  if (m_configureCallbackHandler != nullptr) m_configureCallbackHandler->RuleAssessmentEnd();
}

// Needs an interaction in incremental stepping mode and a dimension system that does not suppress
// it. SolveSystem skips its undo when this holds.
bool Solver::IsDoingSteppedUpdate() const {
  return m_interaction != nullptr &&
         m_interaction->GetUpdateSteppingMode() == ZEM::UpdateSteppingModeIncremental &&
         !m_dimSys->SuppressesSteppedUpdate();
}

bool Solver::IsNextReEvaluateIncremental() const {
  return m_dimSys->NextReEvaluateType(nullptr, DimSysEvaluateModeSolver) ==
         DimSysSolveTypeIncremental;
}

// Without an interaction the answer is true, the opposite default to IsDoingSteppedUpdate.
bool Solver::IsOverdefinedRegionsUsingAPI() const {
  return m_interaction == nullptr || m_interaction->IsSolverOverdefinedRegionsUsingAPI();
}

// Both lists are gathered before the first node is updated, and g nodes are updated before d
// nodes.
void Solver::UpdateDimSysNodes() {
  std::vector<Node*> gNodes;
  std::vector<Node*> dNodes;
  m_dimSys->ListGNodes(&gNodes);
  m_dimSys->ListDNodes(&dNodes);
  for (Node* node : gNodes) node->UpdateFromQSM();
  for (Node* node : dNodes) node->UpdateFromQSM();
}

// Uses the same m_tkTimer as CallReEvaluate, so an evaluation run before StopSolveTimer starts the
// clock again.
void Solver::StartSolveTimer() {
  m_tkTimerRunning = true;
  Timer::Start(m_tkTimer);
}

double Solver::StopSolveTimer() {
  m_tkTimerRunning = false;
  return Timer::ElapsedSeconds(m_tkTimer);
}

// Only stores the list. Bonds of the previous list that are still in the dimension system should
// be removed first, since RemoveDrivingDimensionsFromQSM goes through the current list alone.
void Solver::SetAddedDrivingDimensions(const std::vector<Bond*>& bonds) {
  m_drivingDimensions = bonds;
}

bool Solver::AddDrivingDimensionsToQSM() {
  for (Bond* bond : m_drivingDimensions) bond->AddToQSM();
  return true;
}

// The list itself is kept, so the same bonds can be added again later.
bool Solver::RemoveDrivingDimensionsFromQSM() {
  for (Bond* bond : m_drivingDimensions) bond->RemoveFromQSM();
  return true;
}

// Labels g nodes first, then v, e and p nodes, and last the d and r nodes, whose text also draws
// on the relations they come from.
void Solver::SetJournalLabels() {
  auto label = [this](Node* node, const std::string& text) {
    // Nodes with no text are skipped, so a label set earlier is not overwritten with an empty one.
    if (!text.empty()) m_dimSys->SetLabel(node, text.c_str());
  };
  auto infoOf = [](Node* node) {
    std::string info;
    node->GetInfoString(info);
    return info;
  };
  std::vector<Node*> nodes;
  m_dimSys->ListGNodes(&nodes);
  for (Node* node : nodes) label(node, node->ToString() + " " + infoOf(node));
  for (auto list : {&DimSys::ListVNodes, &DimSys::ListENodes, &DimSys::ListPNodes}) {
    nodes.clear();
    (m_dimSys->*list)(&nodes);
    for (Node* node : nodes) label(node, infoOf(node));
  }
  // With a null list the call serves only for its count. If there are neither d nor r nodes, the
  // relations need not be asked for their texts.
  const int dCount = m_dimSys->ListDNodes(nullptr);
  const int rCount = m_dimSys->ListRNodes(nullptr);
  if (dCount <= 0 && rCount <= 0) return;
  std::map<Node*, std::string, NodePtrLessThan> relationTexts;
  for (const auto& entry : m_solverRelations)
    if (entry.second != nullptr) entry.second->AddBondLabels(relationTexts);
  // A bond's label is its relation text followed by a space and its own info. With one of the two
  // missing the other still makes a label; with both missing the bond gets none.
  auto labelBonds = [&](int (DimSys::*list)(std::vector<Node*>*)) {
    nodes.clear();
    (m_dimSys->*list)(&nodes);
    for (Node* node : nodes) {
      auto found = relationTexts.find(node);
      std::string text = found != relationTexts.end() ? found->second : std::string();
      const std::string info = infoOf(node);
      if (!info.empty()) text += " " + info;
      label(node, text);
    }
  };
  if (dCount > 0) labelBonds(&DimSys::ListDNodes);
  if (rCount > 0) labelBonds(&DimSys::ListRNodes);
}

namespace {

DimSysDragOption ExactDraggingOption(Interaction* interaction) {
  return interaction != nullptr && interaction->GetExactDragging() ? DimSysDragOptionSpecific
                                                                   : DimSysDragOptionPossible;
}

}  // namespace

// Runs a real solve with the drag, so m_solvedStatus and the cached statuses change as in any
// other SolveSystem call.
int32_t Solver::TestDragByTransform(GNode* node, const double (*transform)[4],
                                    DimSysDragTransformation type, GNode*) {
  double flat[16];
  // Flattens row by row: i = 6 reads transform[1][2].
  for (int i = 0; i < 16; ++i) flat[i] = transform[i / 4][i % 4];
  // Every type but axial rotation is passed on as general, a translation included.
  const DimSysDragTransformation kind = type == DimSysDragTransformationAxialRotation
                                            ? DimSysDragTransformationAxialRotation
                                            : DimSysDragTransformationGeneral;
  DimSysTransformData drag(node, flat, kind, ExactDraggingOption(m_interaction));
  return SolveSystem(&drag);
}

int32_t Solver::TestDragByTranslation(GNode* node, const Vec& translation) {
  // The same row order as above, with the translation in the last column: (5, 6, 7) lands at
  // indexes 3, 7 and 11.
  double flat[16] = {1, 0, 0, translation.x, 0, 1, 0, translation.y,
                     0, 0, 1, translation.z, 0, 0, 0, 1};
  DimSysTransformData drag(node, flat, DimSysDragTransformationTranslation,
                           ExactDraggingOption(m_interaction));
  return SolveSystem(&drag);
}

void Solver::TestSetCurrentAddSupportsGNode(GNode* node) {
  m_dimSys->SetCurrentAddSupportsGNode(node);
}

void Solver::TestSetKSVConfigureActive(bool active) { m_dimSys->TestSetConfigureActive(active); }

}  // namespace ZEMUNIT015
