// The auto-relax of an over-defined configure: in each over-defined group the found data that
// matter least are relaxed and the operation is configured afresh, at most twice.
#include <algorithm>
#include <set>
#include <vector>

#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureManagerFactory.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/OverdefinedGroupData.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/FoundData.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Bounds the loop in AutoRelaxOverdefined: attempts 0 and 1 each relax and configure, and attempt
// 2 leaves the loop before doing any work, even if groups remain.
constexpr int kMaximumRelaxAttempts = 2;

using Group = std::vector<OverdefinedGroupData>;

// Filter shared by the choosing pass and the relaxing pass, so both see the same found data. Only
// data still in the apply state qualify, which keeps out whatever an earlier attempt has already
// relaxed. Feature and coplaxis plane data are rejected here, although FoundDataRelaxPriority has
// a rank for them.
bool IsCandidate(const FoundData* found, const std::vector<Object*>& edited) {
  if (found == nullptr || found->GetStoredState() != ZEM::FoundDataStateApply) return false;
  switch (found->GetType()) {
    case ZEM::FoundDataTypeRelation:
      if (!found->HasUsableObject()) return false;
      break;
    case ZEM::FoundDataTypeShell:
    case ZEM::FoundDataTypeEquivalenceClass:
    case ZEM::FoundDataTypeOffset:
    case ZEM::FoundDataTypeChamferChain:
    case ZEM::FoundDataTypeVirtualVertex:
      break;
    default:
      return false;
  }
  // Objects the operation itself works on are never relaxed; they are matched by pointer identity.
  return std::find(edited.begin(), edited.end(), found->GetZEMObject()) == edited.end();
}

// The classes above the class, as the graph and the found data know them.
std::vector<EquivalenceClass*> ParentClasses(EquivalenceClass* equivalenceClass) {
  // The set removes duplicates, but it orders by address, so callers must not depend on the order
  // of the parents.
  std::set<Object*> parents;
  EquivalenceClassMemberAnalyser::CollectParentClasses(equivalenceClass, parents);
  std::vector<EquivalenceClass*> out;
  for (Object* parent : parents)
    if (auto* parentClass = dynamic_cast<EquivalenceClass*>(parent)) out.push_back(parentClass);
  return out;
}

}  // namespace

// Ranks found data for relaxing: the lowest non-negative value goes first and -1 means never
// relax. In a group holding a distance relation (0) and a fixed relation (3), the distance is
// given up and the fixed relation stays.
int UpdateManager::FoundDataRelaxPriority(FoundData* found) {
  if (found == nullptr) return -1;
  LXUtils& lx = m_session->GetLXUtils();
  switch (found->GetType()) {
    case ZEM::FoundDataTypeRelation: {
      auto* relation = dynamic_cast<Relation*>(found->GetZEMObject());
      if (relation == nullptr) return -1;
      switch (relation->GetType()) {
        case ZEM::RelationTypeDistance:
        case ZEM::RelationTypeDirectedDistance:
          return 0;
        case ZEM::RelationTypeCoincident: {
          const std::vector<Reference*>& references = relation->GetReferences();
          // This pass must finish before the planar test: one reference with a coplaxis plane
          // ranks the relation 2, even if another reference is null or not planar. Null references
          // are skipped here but rule the relation out below.
          for (Reference* reference : references)
            if (reference != nullptr && reference->GetCoplaxisPlaneCount() > 0) return 2;
          for (Reference* reference : references)
            if (reference == nullptr || !lx.EntityIsPlanarFace(reference->GetEntityTag()))
              return -1;
          return 1;
        }
        case ZEM::RelationTypeConcentric:
        case ZEM::RelationTypeCoPlaxis:
          return 2;
        case ZEM::RelationTypeFixed:
          return 3;
        default:
          return -1;
      }
    }
    case ZEM::FoundDataTypeShell:
    case ZEM::FoundDataTypeOffset:
      return 21;
    case ZEM::FoundDataTypeFeature:
      return 22;
    case ZEM::FoundDataTypeEquivalenceClass: {
      auto* equivalenceClass = dynamic_cast<EquivalenceClass*>(found->GetZEMObject());
      if (equivalenceClass == nullptr) return -1;
      // An identical class ranks like a planar coincident relation, and a single non-planar
      // reference excludes it. A class without references passes the loop and also gets 1.
      if (equivalenceClass->GetType() == ZEM::EquivalenceClassTypeIdentical) {
        std::vector<RefDefPair> references;
        equivalenceClass->GetAllReferences(references, true);
        for (const RefDefPair& reference : references)
          if (!lx.EntityIsPlanarFace(reference.first)) return -1;
        return 1;
      }
      return equivalenceClass->GetType() == ZEM::EquivalenceClassTypeSameAxis ? 2 : -1;
    }
    case ZEM::FoundDataTypeCoplaxisPlane:
      return 24;
    default:
      return -1;
  }
}

// Gives the smallest distance from the graph's seeds, or -1 when it is unknown. It reads depths
// already stored in the graph, so CalculateDepthsFromSeeds has to run first.
int UpdateManager::FindBehaviourGraphDepth(FoundData* found, BehaviourGraph* graph) {
  if (found == nullptr || graph == nullptr || found->GetZEMObject() == nullptr) return -1;
  if (found->GetType() == ZEM::FoundDataTypeRelation) {
    BehaviourGraphObject* object = graph->FindObject(
        found->GetZEMObject()->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypeRelation);
    return object != nullptr ? object->GetMinDepthFromSeed() : -1;
  }
  if (found->GetType() != ZEM::FoundDataTypeEquivalenceClass) return -1;
  auto* equivalenceClass = dynamic_cast<EquivalenceClass*>(found->GetZEMObject());
  if (equivalenceClass == nullptr) return -1;
  int depth = -1;
  // A class is measured through its parent classes, taking the nearest one that has a depth.
  // Parents at 4, -1 and 2 give 2.
  for (EquivalenceClass* parent : ParentClasses(equivalenceClass)) {
    BehaviourGraphObject* object = graph->FindObject(
        parent->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypeEquivalenceClass);
    const int level = object != nullptr ? object->GetMinDepthFromSeed() : -1;
    if (level >= 0 && (depth < 0 || level < depth)) depth = level;
  }
  return depth;
}

// Works out which priority and depth AutoRelaxGroup should match, looking across all chains of the
// group. With candidates of priority 2 at depth 1, priority 0 at depth 5 and priority 0 at depth
// 3, the answer is priority 0 and depth 3: priority decides first and depth only breaks ties.
void UpdateManager::GetRelaxPriorityAndDepth(const std::vector<OverdefinedGroupData>& group,
                                             BehaviourGraph* graph,
                                             const std::vector<Object*>& edited, int* priority,
                                             int* depth) {
  int least = -1;
  for (const OverdefinedGroupData& chain : group)
    for (FoundData* found : chain.GetFoundData()) {
      if (!IsCandidate(found, edited)) continue;
      const int candidate = FoundDataRelaxPriority(found);
      if (candidate >= 0 && (least < 0 || candidate < least)) least = candidate;
    }
  int shallowest = -1;
  // Needs a second pass because the least priority is known only once every chain has been read.
  // Unknown depths are ignored, so the result stays -1 only if no candidate of that priority has a
  // depth.
  if (least >= 0)
    for (const OverdefinedGroupData& chain : group)
      for (FoundData* found : chain.GetFoundData()) {
        if (!IsCandidate(found, edited) || FoundDataRelaxPriority(found) != least) continue;
        const int level = FindBehaviourGraphDepth(found, graph);
        if (level >= 0 && (shallowest < 0 || level < shallowest)) shallowest = level;
      }
  if (priority != nullptr) *priority = least;
  if (depth != nullptr) *depth = shallowest;
}

// Relaxes every candidate that matches both values, so ties are all relaxed together. A wanted
// depth of -1 matches data of unknown depth; once any depth is known, such data are passed over.
void UpdateManager::AutoRelaxGroup(const std::vector<OverdefinedGroupData>& group,
                                   BehaviourGraph* graph, const std::vector<Object*>& edited,
                                   const int* priority, const int* depth,
                                   std::vector<std::vector<OverdefinedGroupData>>& relaxed,
                                   int attempt) {
  const int wantedPriority = priority != nullptr ? *priority : -1;
  const int wantedDepth = depth != nullptr ? *depth : -1;
  Group entry;
  for (const OverdefinedGroupData& chain : group) {
    std::vector<FoundData*> done;
    for (FoundData* found : chain.GetFoundData()) {
      if (!IsCandidate(found, edited)) continue;
      const int candidatePriority = FoundDataRelaxPriority(found);
      // A negative priority is never chosen, even when the group has no other.
      if (candidatePriority < 0 || candidatePriority != wantedPriority ||
          FindBehaviourGraphDepth(found, graph) != wantedDepth)
        continue;
      // Starts as failure so that data which no branch below changes, such as a shell or a class
      // without members, are not recorded as relaxed.
      ZEM::ResultType code = ZEM::ResultTypeFailure;
      if (found->GetType() == ZEM::FoundDataTypeRelation) {
        found->SetState(ZEM::FoundDataStateRelax, &code);
      } else if (found->GetType() == ZEM::FoundDataTypeEquivalenceClass) {
        auto* equivalenceClass = dynamic_cast<EquivalenceClass*>(found->GetZEMObject());
        std::vector<Object*> members;
        found->GetMembers(members);
        if (equivalenceClass != nullptr && !members.empty())
          for (EquivalenceClass* parent : ParentClasses(equivalenceClass)) {
            FoundData* parentData = parent->GetFoundData();
            if (parentData == nullptr) continue;
            for (Object* member : members)
              parentData->SetMemberState(member, ZEM::FoundDataStateRelax, &code);
          }
      }
      if (code == ZEM::ResultTypeSuccess) done.push_back(found);
    }
    // Chains and groups in which nothing was relaxed add no entry; the caller relies on this when
    // it tests for an empty list.
    if (!done.empty()) entry.emplace_back(done, attempt);
  }
  if (!entry.empty()) relaxed.push_back(entry);
}

// On return *manager may be a different object or null, so callers must not keep a copy of the old
// pointer. A null manager returns false and leaves result unwritten; with no over-defined group
// the answer is true and the manager is untouched.
bool UpdateManager::AutoRelaxOverdefined(OperationsManager* operations,
                                         ConfigureManagerBase** manager,
                                         ZEM::ResultType* result) {
  m_relaxedRules.clear();
  if (manager == nullptr || *manager == nullptr) return false;
  // Reads m_solver through this at each call, so it also serves later passes, after CreateSolver
  // has run.
  auto solve = [this] {
    if (m_solver != nullptr && !m_solver->IsNextReEvaluateIncremental())
      m_solver->SolveSystem(nullptr);
  };
  solve();

  ZEM::ResultType code = ZEM::ResultTypeFailure;
  int groups = m_solver != nullptr ? m_solver->CountOverdefinedRegions(&code) : 0;
  std::vector<Object*> edited;
  if (operations != nullptr) operations->GetOperationEntities(edited);
  bool answer = true;
  for (int attempt = 0; groups > 0; ++attempt) {
    if (attempt >= kMaximumRelaxAttempts) break;
    // The first pass relies on the solve made before the groups were counted.
    if (attempt > 0) solve();
    // Fetched again in each pass, because the graph comes from the manager and the manager is
    // replaced below.
    BehaviourGraph* graph = *manager != nullptr ? (*manager)->GetBehaviourGraph() : nullptr;
    if (graph != nullptr) {
      bool aborted = false;
      graph->CalculateDepthsFromSeeds(aborted);
    }
    // Work goes on in a copy that starts with the entries of earlier attempts, so m_relaxedRules
    // changes only if the pass reaches the new configure.
    std::vector<std::vector<OverdefinedGroupData>> working = m_relaxedRules;
    std::vector<std::vector<OverdefinedGroupData>> overdefined;
    ZEM::ResultType readCode = ZEM::ResultTypeFailure;
    if (m_solver != nullptr) m_solver->GetOverdefinedRegions(overdefined, readCode);
    if (graph == nullptr) {
      answer = false;
      break;
    }
    bool nothingRelaxed = false;
    for (const Group& group : overdefined) {
      int priority = -1, depth = -1;
      GetRelaxPriorityAndDepth(group, graph, edited, &priority, &depth);
      AutoRelaxGroup(group, graph, edited, &priority, &depth, working, attempt);
      if (working.empty()) {
        nothingRelaxed = true;
        break;
      }
    }
    // Leaving here, as with the missing graph above, happens before the delete, so the caller
    // keeps the current manager.
    if (nothingRelaxed) {
      answer = false;
      break;
    }

    // Everything of this configure goes; the found data keep their new states.
    delete *manager;
    *manager = nullptr;
    Clear();
    if (operations != nullptr) operations->ResetToStart();
    CreateSolver();
    // Assigned after Clear, so the list holds these entries whatever Clear does to it.
    m_relaxedRules = working;

    // A mark that is already set is kept; a new one is made only when there is none.
    if (m_configureMark == 0) m_configureMark = m_session->CreateMark();
    // Profile data are initialised only if the lookup succeeded. If either step fails the manager
    // is still created, but Configure is skipped and the state becomes failed.
    const bool prepared = ConstructReplacementLookup(operations) && InitialiseProfileData(code);
    ZEM::ConfigureAlgorithm algorithm = ZEM::ConfigureAlgorithm1;
    if (m_session->GetConfigureOptions() != nullptr)
      algorithm = m_session->GetConfigureOptions()->GetConfigureAlgorithm();
    *manager = ConfigureManagerFactory::CreateConfigureManager(m_session, this, operations,
                                                               algorithm, &m_configureConnections);
    m_state = UpdateManagerStateConfiguring;
    answer = prepared && *manager != nullptr && (*manager)->Configure();
    m_state = answer ? UpdateManagerStateConfigured : UpdateManagerStateConfigureFailed;
    // The recount decides whether another attempt runs, even after a failed configure. It also
    // overwrites code, so with a solver present result reports the last count, while the return
    // value reports the configure.
    groups = m_solver != nullptr ? m_solver->CountOverdefinedRegions(&code) : 0;
  }
  if (result != nullptr) *result = code;
  return answer;
}

}  // namespace ZEMUNIT015
