// The pure expansion: from one entity, the builders of each connection kind run over worklists
// until nothing new is reached; then the searcher decides whether an impure connection is found.
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/behaviour/PureConnectionSearcher.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/core/NestedTiming.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

using StageTime = bool (InfoCollector::*)(double, bool);

// Runs the stage and adds its time.
template <typename Work>
void TimedStage(InfoCollector& info, StageTime stage, bool nested, Work&& work) {
  double timer = 0.0;
  Timer::Start(timer);
  // The time is added only once the work has returned, so a stage that reports failure through a
  // captured variable is still counted.
  work();
  (info.*stage)(Timer::ElapsedSeconds(timer), nested);
}

}  // namespace

// The return value says whether the expansion ran, not what it found. The verdict goes to
// m_expandPureResults, where true means an impure connection was found, so callers must read the
// map after a true return.
bool PurityManager::ExpandPure(const int& entity) {
  // The test is for the key, not the stored value: an entity recorded as false is just as finished
  // as one recorded as true and is not expanded again.
  if (m_expandPureResults.count(entity) != 0) return true;
  if (m_manager->IsEntityOnListedBody(entity, nullptr)) {
    m_expandPureResults[entity] = false;
    return true;
  }
  // Only faces, profile or sketch edges, entities with a pattern reference and equivalence class
  // heads have builders below. Anything else is recorded as not impure, so the next call stops at
  // the lookup above.
  if (!m_interaction->GetLXUtils().EntityIsFace(entity) &&
      !m_interaction->EntityIsProfileOrSketchEdge(entity) &&
      !Reference::EntityHasPatternReference(m_interaction, entity) &&
      !m_interaction->IsEntityReferenceEquivalenceClassHead(entity, nullptr)) {
    m_expandPureResults[entity] = false;
    return true;
  }
  InfoCollector& info = m_interaction->GetInfoCollector();
  const bool nested = GetNestedTimingFlag(m_solver);

  bool mirrorPairsCreated = false;
  double timer = 0.0;
  Timer::Start(timer);
  // A failed propagation leaves without recording a verdict or adding its time, and neither the
  // redundancy step nor the search runs on the partly built connections.
  if (!ExpandPurePropagation(entity, mirrorPairsCreated)) return false;
  info.IncrementExpandPurePropagationTime(Timer::ElapsedSeconds(timer), nested);

  // The redundancies are set before the search starts, and only when the propagation reported new
  // mirror pairs, because without them this step has nothing new to work on.
  if (mirrorPairsCreated)
    TimedStage(info, &InfoCollector::IncrementExpandSetConnectionRedundanciesTime, nested,
               [&] { m_pureConnectionSearcher->SetConnectionRedundancies(entity); });

  bool impure = false;
  bool result = false;
  TimedStage(info, &InfoCollector::IncrementExpandPureConnectionSearchTime, nested,
             [&] { result = m_pureConnectionSearcher->Search(entity, impure); });
  m_expandPureResults[entity] = impure;
  return result;
}

// Two passes run one after the other. The first spreads from the entity and notes everything it
// meets; the second starts from that whole list and adds the dependent blend and chamfer stages.
// The processed sets are members, so entities handled by an earlier expansion are not built again.
bool PurityManager::ExpandPurePropagation(int entity, bool& mirrorPairsCreated) {
  InfoCollector& info = m_interaction->GetInfoCollector();
  const bool nested = GetNestedTimingFlag(m_solver);
  LXUtils& lx = m_interaction->GetLXUtils();
  // Taken once from the starting entity. The contour flange stage tests this flag and not the
  // entity at hand, so it runs for everything reached from a face and for nothing reached from an
  // edge.
  const bool seedFace = lx.EntityIsFace(entity);
  bool result = true;

  auto timed = [&](StageTime stage, auto&& work) { TimedStage(info, stage, nested, work); };

  // The stages both passes share, before and after the pass-2 dependent stages.
  auto leadingStages = [&](int e, bool face, bool profileEdge, bool head, std::vector<int>& next) {
    // Runs ahead of the builders so that the equivalence classes and relations of the entity are
    // found before the later stages look for connections.
    timed(&InfoCollector::IncrementExpandPurePropagationGeometricFindTime,
          [&] { m_manager->FindEquivalenceClassesAndRelations({{e, nullptr}}); });
    if (profileEdge)
      timed(&InfoCollector::IncrementExpandPureOperationScaledEdgeTime,
            [&] { ExpandPureOperationScaledEdge(e, next); });
    if (face)
      timed(&InfoCollector::IncrementExpandPureOffsetTime, [&] { ExpandPureOffset(e, next); });
    // This is the only stage that can fail the propagation. It overwrites result for each entity,
    // but runPass tests result before taking the next one, so a false is not lost. The remaining
    // stages of the same entity still run.
    if (face || profileEdge || head)
      timed(&InfoCollector::IncrementExpandPureOffsetRelationTime,
            [&] { result = ExpandPureOffsetRelation(e, next); });
  };
  auto trailingStages = [&](int e, bool face, bool profileEdge, bool head, bool pattern,
                            std::vector<int>& next) {
    if (face)
      timed(&InfoCollector::IncrementExpandPureDependentLaminarEdgeTime,
            [&] { ExpandPureDependentLaminarEdge(e, next); });
    if (seedFace)
      timed(&InfoCollector::IncrementExpandPureContourFlangeTime,
            [&] { ExpandPureContourFlange(e, next); });
    if (face || profileEdge || head)
      timed(&InfoCollector::IncrementExpandPureIdenticalECTime,
            [&] { ExpandPureIdenticalEC(e, next); });
    if (face || head)
      timed(&InfoCollector::IncrementExpandPureMirrorTime,
            [&] { ExpandPureMirror(e, next, mirrorPairsCreated); });
    if (face || pattern)
      timed(&InfoCollector::IncrementExpandPurePatternTime, [&] { ExpandPurePattern(e, next); });
    if (face)
      timed(&InfoCollector::IncrementExpandPureCornerTime, [&] { ExpandPureCorner(e, next); });
  };

  auto passOne = [&](int e, std::vector<int>& next) {
    const bool face = lx.EntityIsFace(e);
    const bool profileEdge = m_interaction->EntityIsProfileOrSketchEdge(e);
    // A face or profile edge is not counted as a head in this pass, so a profile edge does not
    // reach the mirror stage here even if it heads an equivalence class.
    const bool head =
        !face && !profileEdge && m_interaction->IsEntityReferenceEquivalenceClassHead(e, nullptr);
    const bool pattern = Reference::EntityHasPatternReference(m_interaction, e);
    leadingStages(e, face, profileEdge, head, next);
    if (face || profileEdge)
      timed(&InfoCollector::IncrementExpandPureBlendTime, [&] { ExpandPureBlend(e, next); });
    trailingStages(e, face, profileEdge, head, pattern, next);
  };

  auto passTwo = [&](int e, std::vector<int>& next) {
    const bool face = lx.EntityIsFace(e);
    const bool profileEdge = m_interaction->EntityIsProfileOrSketchEdge(e);
    std::vector<Reference*> references;
    m_interaction->FindInReferenceMap(e, nullptr, references);
    // The size test comes first because the list may be empty and front() needs an element. An
    // entity with two or more references is not treated as a head in this pass.
    const bool head = references.size() == 1 &&
                      references.front()->IsEquivalenceClassHeadReference(nullptr);
    leadingStages(e, face, profileEdge, head, next);
    if (face || profileEdge) {
      timed(&InfoCollector::IncrementExpandPureDependentBlendTime, [&] {
        // This return leaves only the blend stage; the chamfer stage below still runs. The entity
        // is marked even if it turns out to have no blends, so they are collected once.
        if (!m_processedForDependentBlends.insert(e).second) return;
        std::vector<int> blends;
        CollectDependentBlends(e, blends);
        if (blends.empty()) return;
        m_connections->AddDependentReblendChain(e, blends);
        // The blends join the next round of the second pass, so those first reached here do not go
        // through the first pass in this call.
        next.insert(next.end(), blends.begin(), blends.end());
      });
      timed(&InfoCollector::IncrementExpandPureDependentChamferTime,
            [&] { UpdateDependentChamferData(e, next); });
    }
    // Pass 2 expands patterns from faces only.
    trailingStages(e, face, profileEdge, head, false, next);
  };

  // Works in rounds: everything the stages append to next becomes the following worklist, until a
  // round adds nothing or a stage fails. The worklist is taken by value because it is replaced
  // after each round. If 5 reaches 7 twice, next is {7, 7} and the second 7 is skipped.
  auto runPass = [&](std::vector<int> worklist, std::set<int>& processed, auto& stages,
                     std::vector<int>* seen) {
    while (!worklist.empty() && result) {
      // Noted before the processed test, so entities an earlier expansion already took through the
      // first pass still reach the second, which decides by its own set.
      if (seen != nullptr) seen->insert(seen->end(), worklist.begin(), worklist.end());
      std::vector<int> next;
      for (int e : worklist) {
        if (!result) break;
        // Marked before the stages run, so an entity that its own builders or its neighbours hand
        // back does not start another cycle.
        if (!processed.insert(e).second) continue;
        stages(e, next);
      }
      worklist = std::move(next);
    }
  };

  std::vector<int> seen;
  runPass({entity}, m_processedForPropagationPass, passOne, &seen);
  // After a failure in the first pass this call does nothing, since the loop tests result before
  // its first round.
  runPass(seen, m_processedForDependentPass, passTwo, nullptr);
  return result;
}

}  // namespace ZEMUNIT015
