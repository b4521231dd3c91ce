// The rigid stage of algorithm 2's data expansion: from a seed, pass by pass, every pair that
// must move rigidly with it, each run once through the stages that add its configure data; and
// the one-shot merge of rigid collections that share pairs.
#include <algorithm>
#include <map>
#include <set>

#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Timer.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "solver/core/NestedTiming.h"
#include "solver/operations/OperationsManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

double Since(double start) { return Timer::ElapsedSeconds(start); }

// Returns the start value that Since later measures from, so each stage can keep its own start and
// the measured spans may overlap.
double Started() {
  double start = 0.0;
  Timer::Start(start);
  return start;
}

}  // namespace

// Binds every stage to this manager's own methods. The lambdas capture this, so the returned
// stages must not be used after the manager is gone. Stages that take next append the pairs they
// reach, and the walk visits those in its following pass.
ConfigureManager2::RigidExpansionStages ConfigureManager2::GetRigidExpansionStages() {
  RigidExpansionStages stages;
  // This stage has no next list: it finds classes and relations for the pair and runs just ahead
  // of the relation stage.
  stages.geometricFind = [this](const RefDefPair& pair) {
    return FindEquivalenceClassesAndRelations({pair});
  };
  stages.relations = [this](const RefDefPair& pair, std::vector<RefDefPair>& next) {
    return AddConnectedRelationData(pair, true, &next);
  };
  stages.mirrors = [this](const RefDefPair& pair, std::vector<RefDefPair>& next) {
    return AddConnectedMirrorData(pair, true, &next);
  };
  stages.layerFaces = [this](int face, std::vector<RefDefPair>& next) {
    return AddConnectedLayerFaceData(face, &next);
  };
  // This stage, the connected system one, the coincident unders and the patterns return nothing,
  // so they cannot fail the walk.
  stages.rpfFromTopology = [this](int entity, std::vector<RefDefPair>& next) {
    AddConnectedRPFDataFromTopology(entity, &next);
  };
  stages.rpfFromConnectedCSys = [this](const RefDefPair& pair, std::vector<RefDefPair>& next) {
    AddConnectedRPFDataFromConnectedCSys(pair, &next);
  };
  stages.coincidentUnders = [this](int entity, std::vector<RefDefPair>& next) {
    AddConnectedCoiUnderData(entity, true, &next);
  };
  stages.patterns = [this](int entity, std::vector<RefDefPair>& next) {
    AddConnectedPatternData(entity, true, &next);
  };
  stages.sectionClusters = [this](const RefDefPair& pair, std::vector<RefDefPair>& next) {
    return AddConnectedSectionData(pair, true, &next);
  };
  stages.bodyCoordinateSystem = [this](const RefDefPair& pair, std::vector<RefDefPair>& next) {
    return AddConnectedBodyCoordinateSystem(pair, &next);
  };
  return stages;
}

bool ConfigureManager2::FindRigidlyConnectedEntities(const RefDefPair& seed,
                                                     std::vector<RefDefPair>& collected,
                                                     RefDefPairSet& processed,
                                                     InstanceSet& instances, bool& inRigidGroup) {
  return WalkRigidlyConnectedEntities(GetRigidExpansionStages(), seed, collected, processed,
                                      instances, inRigidGroup);
}

// The walk is breadth first: work holds the current pass and next gathers the following one. The
// caller owns processed, collected, instances and inRigidGroup, so several calls can share them; a
// seed that an earlier call has processed collects nothing and returns true. On failure, collected
// keeps the pairs reached so far.
bool ConfigureManager2::WalkRigidlyConnectedEntities(const RigidExpansionStages& stages,
                                                     const RefDefPair& seed,
                                                     std::vector<RefDefPair>& collected,
                                                     RefDefPairSet& processed,
                                                     InstanceSet& instances, bool& inRigidGroup) {
  InfoCollector& info = GetInteraction()->GetInfoCollector();
  const bool nested = GetNestedTimingFlag(m_solver);
  LXUtils lx;
  std::vector<RefDefPair> work{seed};
  std::vector<RefDefPair> next;
  bool ok = true;
  while (!work.empty()) {
    next.clear();
    for (const RefDefPair& pair : work) {
      // After a failure the rest of the pass is skipped. The next pass clears next and breaks at
      // its first pair, so work becomes empty and the loop ends.
      if (!ok) break;
      // Stages and groups may return pairs already visited, the current one included. This
      // insertion is what makes the walk terminate.
      if (!processed.insert(pair).second) continue;
      collected.push_back(pair);
      if (pair.second != nullptr) instances.insert(pair.second);

      const double relationStart = Started();
      if (GetInteraction()->IsProfileOrSketchEntity(pair.first) && !stages.geometricFind(pair))
        ok = false;
      // Both relation times count from relationStart, so the relation time includes the geometric
      // find: a find of 2 seconds and a relation stage of 3 are recorded as 2 and 5.
      info.IncrementExpandRigidRelationGeometricFindTime(Since(relationStart), nested);
      // The relation and mirror stages run even if the find has just failed; ok is tested again
      // before the body stages.
      if (!stages.relations(pair, next)) ok = false;
      info.IncrementExpandRigidRelationTime(Since(relationStart), nested);

      const double mirrorStart = Started();
      if (!stages.mirrors(pair, next)) ok = false;
      info.IncrementExpandRigidMirrorTime(Since(mirrorStart), nested);

      // The remaining stages take pairs without an instance whose entity has a valid body. A pair
      // inside an instance gets the relation and mirror stages and the group check below.
      if (ok && pair.second == nullptr && ZEMBody::FromEntity(pair.first).IsValid()) {
        const double sheetMetalStart = Started();
        // The layer face stage is reserved for layer faces that are not on a listed body. The time
        // is recorded whether or not it ran.
        if (!IsEntityOnListedBody(pair.first, nullptr) && lx.EntityIsFace(pair.first) &&
            GetInteraction()->FaceIsLayerFace(pair.first) && !stages.layerFaces(pair.first, next))
          ok = false;
        info.IncrementExpandRigidSheetMetalTime(Since(sheetMetalStart), nested);
        if (ok) {
          const double rpfStart = Started();
          stages.rpfFromTopology(pair.first, next);
          info.IncrementExpandRigidRPFDataFromTopologyTime(Since(rpfStart), nested);
          const double systemStart = Started();
          stages.rpfFromConnectedCSys(pair, next);
          info.IncrementExpandRigidRPFDataFromConnectedCSysTime(Since(systemStart), nested);
          // This total counts from rpfStart and so covers the topology and the connected system
          // stages together.
          info.IncrementExpandRigidRPFTime(Since(rpfStart), nested);

          const double underStart = Started();
          stages.coincidentUnders(pair.first, next);
          info.IncrementExpandRigidCoiUnderTime(Since(underStart), nested);
          const double patternStart = Started();
          stages.patterns(pair.first, next);
          info.IncrementExpandRigidPatternTime(Since(patternStart), nested);

          const double sectionStart = Started();
          if (!stages.sectionClusters(pair, next)) ok = false;
          info.IncrementExpandRigidSectionClusterTime(Since(sectionStart), nested);
          if (ok) {
            const double bodyStart = Started();
            if (!stages.bodyCoordinateSystem(pair, next)) ok = false;
            info.IncrementExpandRigidBodyCSysTime(Since(bodyStart), nested);
          }
        }
      }

      // The operations' rigid groups, until one has been met.
      if (!inRigidGroup && m_operationsManager != nullptr) {
        std::vector<RefDefPair> group;
        m_operationsManager->GetRigidGroupRDPArray(group);
        if (std::find(group.begin(), group.end(), pair) != group.end()) {
          next.insert(next.end(), group.begin(), group.end());
          // Meeting one member of the group brings in the effectively selected pairs along with
          // the whole group. The multiple groups below bring in just their own members.
          next.insert(next.end(), m_effectivelySelected.begin(), m_effectivelySelected.end());
          inRigidGroup = true;
        }
        std::vector<std::vector<RefDefPair>> groups;
        m_operationsManager->GetSolverEvaluateMultipleRigidGroupRDPArray(groups);
        // The loop does not stop at the first match, so a pair that belongs to two groups brings
        // in the members of both. Groups met by later pairs are no longer looked at, since
        // inRigidGroup is then true.
        for (const std::vector<RefDefPair>& members : groups) {
          if (std::find(members.begin(), members.end(), pair) == members.end()) continue;
          next.insert(next.end(), members.begin(), members.end());
          inRigidGroup = true;
        }
      }
    }
    work.swap(next);
  }
  return ok;
}

// Works in two steps: it first records which collections hold each pair, then joins the
// collections of every shared pair into one. Pairs are not made unique, so a shared pair appears
// more than once in the joined collection. Collections left empty are removed, which shifts the
// indices of those behind them.
void ConfigureManager2::MergeRigidCollections(std::vector<std::vector<RefDefPair>>& collections) {
  std::map<RefDefPair, std::set<int32_t>, RefDefPairLessThan> membership;
  std::set<RefDefPair, RefDefPairLessThan> shared;
  for (size_t i = 0; i < collections.size(); ++i) {
    for (const RefDefPair& pair : collections[i]) {
      std::set<int32_t>& indices = membership[pair];
      // The indices form a set, so a pair repeated inside one collection does not count as shared.
      indices.insert(static_cast<int32_t>(i));
      if (indices.size() > 1) shared.insert(pair);
    }
  }
  if (shared.empty()) return;

  std::map<int32_t, int32_t> mergedInto;
  // Follows an emptied collection to the one that now holds its pairs, over several steps if
  // needed. If 2 went into 1 and 1 later went into 0, index 2 resolves to 0.
  auto resolve = [&](int32_t index) {
    for (auto found = mergedInto.find(index);
         collections[index].empty() && found != mergedInto.end(); found = mergedInto.find(index))
      index = found->second;
    return index;
  };
  for (const RefDefPair& pair : shared) {
    const std::set<int32_t>& indices = membership[pair];
    // Take {A,B}, {B,C} and {C,D}, with B handled before C. B moves collection 1 into 0. For C,
    // index 1 resolves to 0 and collection 2 follows, leaving the single collection A, B, B, C, C,
    // D.
    const int32_t target = resolve(*indices.begin());
    for (auto it = std::next(indices.begin()); it != indices.end(); ++it) {
      const int32_t source = resolve(*it);
      // Two indices may already lead to the same collection. Without this test it would be
      // appended to itself and then cleared, losing its pairs.
      if (source == target) continue;
      std::vector<RefDefPair>& into = collections[target];
      into.insert(into.end(), collections[source].begin(), collections[source].end());
      collections[source].clear();
      mergedInto[source] = target;
    }
  }
  // The erasure waits until all merging is done, because the indices in membership and mergedInto
  // refer to the original positions.
  collections.erase(std::remove_if(collections.begin(), collections.end(),
                                   [](const std::vector<RefDefPair>& c) { return c.empty(); }),
                    collections.end());
}

}  // namespace ZEMUNIT015
