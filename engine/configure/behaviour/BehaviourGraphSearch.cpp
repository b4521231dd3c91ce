// The search of the behaviour graph: a shortest-path expansion from the seed nodes with the
// integer increments the objects give. Only nodes that the solver has configured and that can
// move (themselves or through their rigid group) are expanded; a node found again at a smaller
// depth before its expansion is re-queued.
#include <zem/StaticData.h>

#include "configure/behaviour/BFSQueue.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Timer.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

void BehaviourGraph::BFSRequeue(BFSQueue& queue, BehaviourNode* node, int depth) {
  if (queue.Contains(node)) queue.Erase(node);
  node->SetMinDepthFromSeed(depth);
  queue.Insert(node);
}

bool BehaviourGraph::BFSEnqueue(BFSQueue& queue, BehaviourNode* node, int depth) {
  if (queue.Contains(node) && depth >= node->GetMinDepthFromSeed()) return false;
  BFSRequeue(queue, node, depth);
  return true;
}

void BehaviourGraph::BFSEnqueueAndMarkSeeds(BFSQueue& queue, const BehaviourNodeSet& seeds) {
  for (BehaviourNode* seed : seeds) {
    seed->SetBFSStatus(BehaviourGraphObject::BFSStatusFound);
    if (queue.Contains(seed) && seed->GetMinDepthFromSeed() <= 0) continue;
    BFSRequeue(queue, seed, 0);
  }
}

void BehaviourGraph::BFSResetAllObjects() {
  for (BehaviourGraphObject* object : m_allObjects) object->BFSReset();
}

bool BehaviourGraph::IsConfiguredAndFreeToMove(BehaviourNode* node) const {
  if (node->IsTestNode()) return node->GetTestMayMove() && node->GetTestConfigured();
  Solver* solver = GetSolver();
  if (solver == nullptr) return false;
  const RefDefPair& pair = node->GetOwningRefDefPair();
  bool configured = false;
  if (!solver->IsConfigured(pair, configured)) return false;
  bool able = false;
  if (configured) {
    if (!solver->IsAbleToMove(pair, able, nullptr)) return false;
    if (able) return true;
  }
  bool inGroup = false;
  bool groupAble = false;
  solver->IsRigidGroupAbleToMove(pair, inGroup, groupAble, nullptr);
  if (inGroup) able = groupAble;
  return able && configured;
}

int BehaviourGraph::BreadthFirstSearchFrom(const BehaviourNodeSet& seeds, bool& aborted) {
  BFSResetAllObjects();
  BFSQueue queue;
  BFSEnqueueAndMarkSeeds(queue, seeds);

  std::vector<BehaviourGraphObject*> owners;
  std::vector<BehaviourGraphObject::ConnectionPair> connected;
  int expansion = 0;
  while (!queue.Empty() && !aborted) {
    BehaviourNode* node = queue.Pop();
    node->DebugSetBFSExpansionOrder(expansion++);
    node->GetOwningObjects(owners);

    // A node the solver holds stops the spread through it.
    if (m_seedOverride.empty() && !IsConfiguredAndFreeToMove(node)) {
      node->SetBFSStatus(BehaviourGraphObject::BFSStatusInactive);
      for (BehaviourGraphObject* owner : owners) owner->RecordNodeAsProcessed(node);
      continue;
    }
    node->SetBFSStatus(BehaviourGraphObject::BFSStatusProcessed);
    const int depth = node->GetMinDepthFromSeed();

    for (BehaviourGraphObject* owner : owners) {
      if (aborted) break;
      if (owner->IsObjectBFSComplete()) continue;
      connected.clear();
      owner->GetConnectedNodes(node, connected);
      for (const auto& [reached, increment] : connected) {
        ZEM::StaticData::SetAbortableCodePositionReached(
            ZEM::CodePositionBehaviourGraphConnection, aborted);
        if (aborted) break;
        const int reachedDepth = depth + increment;
        switch (reached->GetBFSStatus()) {
          case BehaviourGraphObject::BFSStatusUnvisited:
            if (!(queue.Contains(reached) && reachedDepth >= reached->GetMinDepthFromSeed()))
              BFSRequeue(queue, reached, reachedDepth);
            reached->SetBFSStatus(BehaviourGraphObject::BFSStatusFound);
            break;
          case BehaviourGraphObject::BFSStatusFound:
            BFSEnqueue(queue, reached, reachedDepth);
            break;
          default:  // processed, inactive or bad: settled
            break;
        }
      }
      owner->RecordNodeAsProcessed(node);
    }
  }
  if (aborted) return -1;

  int greatest = -1;
  for (const auto& entry : m_nodes) greatest = std::max(greatest, entry.second->GetMinDepthFromSeed());
  m_searchDone = true;
  return greatest;
}

void BehaviourGraph::CalculateDepthsFromSeeds(bool& aborted,
                                              const std::vector<RefDefPair>* override) {
  double timer = 0.0;
  Timer::Start(timer);
  m_searchDone = false;
  if (override != nullptr && override != &m_seedOverride) m_seedOverride = *override;
  BehaviourNodeSet seeds;
  CollectSeedNodes(seeds);
  BreadthFirstSearchFrom(seeds, aborted);
  if (Interaction* session = GetInteraction()) {
    session->GetInfoCollector().IncrementNextRuleBFSearchTime(Timer::ElapsedSeconds(timer));
    session->GetInfoCollector().IncrementNextRuleBFSearches();
  }
}

}  // namespace ZEMUNIT015
