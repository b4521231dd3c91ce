// The propagation of an operation's change: from the operations' seeds, level by level, every
// handler looks at each newly reached ref-def pair and adds the data connected to it, and
// relation finding reaches further pairs from those of the level before.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <algorithm>

#include "configure/base/CoincidentControlData.h"
#include "configure/base/OffsetData.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChainArray.h"
#include "configure/base/TippingData.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/identify/ZEMOffsetData.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderInfo.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Copies the whole of from onto the end of to and drops no duplicates. With to {A, B} and from {B,
// C} the result is {A, B, B, C}, so a caller that needs each pair once has to normalise the list
// afterwards.
void AppendMissing(std::vector<RefDefPair>& to, const std::vector<RefDefPair>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// Level 0 handles the seeds themselves, hands the resulting data to the solver and then runs the
// rule steps. Each later level searches for relations from the pairs of the level before, until a
// level yields no pairs, no features and no pending work. Having nothing to propagate counts as
// success; false means that a step failed or was aborted.
bool ConfigureManager::BuildFoundDataFromOperation() {
  std::vector<RefDefPair> seeds;
  GetSeedData(seeds);
  std::vector<int32_t> seedFeatures;
  m_operationsManager->GetSeedCPFs(seedFeatures);
  if (seeds.empty() && seedFeatures.empty()) return true;
  SetInitialSeedEntities(seeds);
  // When one of these operation types is present, the seeds are not entered in
  // m_relationSeedEntities.
  const bool changesShape =
      m_operationsManager->HasOperationsOfType(ZEM::OperationTypeBlendRadius) ||
      m_operationsManager->HasOperationsOfType(ZEM::OperationTypeOffsetFacesPlateThickness) ||
      m_operationsManager->HasOperationsOfType(ZEM::OperationTypeOffsetFaces) ||
      m_operationsManager->HasOperationsOfType(ZEM::OperationTypeOffsetFacesShellThickness);
  if (!changesShape)
    for (const RefDefPair& seed : seeds) m_relationSeedEntities.insert(seed.first);
  AddOperationFixedReferences();
  RelationFinder& finder = m_interaction->GetRelationFinder();
  // The finder belongs to the interaction and outlives this call, so relations and virtual
  // vertices found earlier are cleared before the first search.
  finder.ClearFoundRelations();
  finder.ClearFoundVirtualVertices();
  m_propagationLevel = 0;
  m_potentialFixedPlates.Clear();
  RelationFinderInfo info(m_interaction, this);
  PrePopulateCacheForInteriorSeedFaces(seeds);
  const ZEM::GeometricFindAlgorithm algorithm = GetGeometricFindAlgorithm();
  bool state = true;
  // Only the relation based algorithm enlarges the seeds up front. The list grows in place, so the
  // level 0 build below also handles the added pairs.
  if (algorithm == ZEM::GeometricFindAlgorithmRelationBased) state = ExpandInitalSeeds(seeds, info);
  std::vector<RefDefPair> relationSeeds;
  std::vector<int> deferred;
  // Features put off by the handlers are gathered in deferred and are first considered for level
  // 1.
  if (state) state = BuildFoundDataFromRefDefPairs(0, seeds, relationSeeds, true, &deferred);
  NormaliseConnectedRefDefPairs(seeds);
  NormaliseConnectedRefDefPairs(relationSeeds);
  // The operations' constructions and the rules follow the data; the bonds wait for both.
  if (state)
    state = AddFoundDataToSolver(true) && m_operationsManager->AddDesiredChanges(m_solver) &&
            m_solver->ProcessListsForAddBonds() && AddFoundRulesToSolver();
  // The rule steps run for both lists even when level 0 has failed; the failure is returned only
  // after them.
  RunRuleSteps(seeds);
  RunRuleSteps(relationSeeds);
  if (!state) return false;

  // These pairs feed only the search within level 1. They are collected before the loop because
  // the seed lists are replaced as levels advance.
  std::vector<RefDefPair> levelOneExtra;
  m_operationsManager->GetEvaluateReferenceSeeds(levelOneExtra);
  AppendMissing(levelOneExtra, relationSeeds);
  NormaliseConnectedRefDefPairs(levelOneExtra);
  // The working lists of the loop: a starts with the seeds, b with the pairs the handlers put in
  // relationSeeds, and c holds the features to handle at the current level.
  std::vector<RefDefPair> a = seeds, b = relationSeeds;
  std::vector<int> c;
  CollectProceduralFeaturesToHandle(deferred, c);
  // Features seeded by the operations join level 1 whether or not any of their entities has been
  // reached, unlike the deferred ones.
  for (int32_t feature : seedFeatures)
    if (std::find(c.begin(), c.end(), feature) == c.end()) c.push_back(feature);
  m_propagationLevel = 1;
  // Potential fixed plates and pending thickness faces keep the loop alive even when no pair or
  // feature is left, since both are dealt with inside a level.
  auto pending = [this] {
    return !m_potentialFixedPlates.IsEmpty() || !m_pendingThicknessFaces.empty();
  };
  if (a.empty() && b.empty() && c.empty() && !pending()) return state;
  while (true) {
    const int level = m_propagationLevel;
    std::vector<RefDefPair> nextA, nextB;
    std::vector<int> nextDeferred;
    std::vector<TippingData> tipping;
    // A copy of the finder's varying input as it stands before this level's searches alter it; the
    // search within the level starts again from it.
    const RelationFinderInputData snapshot = info.GetVaryData();
    // Both lists are searched into the same outputs, a first. An empty list is skipped, and b is
    // not searched once a has failed.
    for (std::vector<RefDefPair>* list : {&a, &b}) {
      if (!state || list->empty()) continue;
      if (algorithm == ZEM::GeometricFindAlgorithmRelationBased) {
        state = FindSolverRelations(level, *list, &info, nextA, nextB, tipping, nextDeferred);
      } else if (algorithm == ZEM::GeometricFindAlgorithmEquivalenceClassBased) {
        const ZEM::ResultType code =
            FindECBasedRelations(level, *list, nextA, nextB, tipping, nextDeferred);
        if (code != ZEM::ResultTypeSuccess) {
          SetConfigureResult(code);
          state = false;
        }
      }
    }
    if (state) ProcessPotentialFixedPlates(level);
    if (state && !c.empty()) {
      std::vector<RefDefPair> work, featureSeeds;
      for (int32_t feature : c) {
        // The flag is raised just for the duration of this call and lowered before the result is
        // examined, so that a failure cannot leave it set.
        m_handlingComplexFeatures = true;
        const ZEM::ResultType code =
            AddComplexProceduralFeatureData(level, feature, work, featureSeeds, true, &tipping);
        m_handlingComplexFeatures = false;
        if (code != ZEM::ResultTypeSuccess) {
          SetConfigureResult(code);
          state = false;
          break;
        }
      }
      if (state) {
        // What the features contributed goes through the ordinary handlers at the same level. The
        // pairs then join nextB, so relations from them are searched at the next level.
        state = BuildFoundDataFromRefDefPairs(level, work, featureSeeds, true, &nextDeferred);
        AppendMissing(nextB, work);
        AppendMissing(nextB, featureSeeds);
      }
    }
    if (state) {
      NormaliseConnectedRefDefPairs(nextA);
      NormaliseConnectedRefDefPairs(nextB);
      if (algorithm == ZEM::GeometricFindAlgorithmRelationBased) {
        // The search covers the pairs new at this level, from both outputs together, plus the
        // extra references at level 1. It works on a copy because the same call also adds to nextA
        // and nextB.
        std::vector<RefDefPair> within = nextA;
        AppendMissing(within, nextB);
        if (level == 1) AppendMissing(within, levelOneExtra);
        if (!within.empty()) {
          // The search within the level runs on the input as it was at the level's start.
          // Afterwards the state left by the main searches is put back, so changes the inner
          // search makes to it do not carry over to the next level.
          RelationFinderInputData own = info.GetVaryData();
          info.GetVaryData() = snapshot;
          state = FindSolverRelationsWithin(level, within, &info, nextA, nextB, nextDeferred);
          info.GetVaryData() = own;
        }
      }
    }
    // Called after a failure too, unlike the steps around it.
    ProcessPendingThicknessFaces(level);
    if (state) {
      RunRuleSteps(nextA);
      RunRuleSteps(nextB);
      // Tipping points are removed only if fixing the tipping entities succeeded.
      state = FixTippingEntities(tipping) && RemoveTippingPoints(tipping);
    }
    std::vector<int> nextC;
    CollectProceduralFeaturesToHandle(nextDeferred, nextC);
    // The level counter moves on only when another level will run, so on leaving the loop
    // m_propagationLevel is the last level worked on.
    if (!state || (nextA.empty() && nextB.empty() && nextC.empty() && !pending())) break;
    ++m_propagationLevel;
    a.swap(nextA);
    b.swap(nextB);
    c.swap(nextC);
  }
  return state;
}

// Applied to both pair lists at level 0 and again at each later level that has succeeded so far.
// The rule for unfixed entities comes before the canted rules.
void ConfigureManager::RunRuleSteps(std::vector<RefDefPair>& pairs) {
  ApplyRuleToUnfixedEntities(pairs);
  // Algorithm 1 has no behaviour graph: no rigid collections are looked for.
  GenerateCantedRules(pairs, nullptr);
}

// Works in waves: handlers put newly reached pairs in workList, which becomes the next queue,
// until a wave adds nothing. Pairs meant for relation finding go to relationSeeds instead and are
// not handled here. False means an abort or a failing handler; only the latter sets a configure
// result.
bool ConfigureManager::BuildFoundDataFromRefDefPairs(int level, std::vector<RefDefPair>& pairs,
                                                     std::vector<RefDefPair>& relationSeeds,
                                                     bool purityFlag, std::vector<int>* deferred) {
  std::vector<RefDefPair> queue;
  for (const RefDefPair& pair : pairs) CollectRefDefPairsForEntity(pair, queue, true);
  bool state = true;
  while (!queue.empty() && state) {
    std::vector<RefDefPair> workList;
    for (const RefDefPair& pair : queue) {
      bool abort = false;
      // The abort request is polled once per queued pair, so a long wave can be interrupted
      // between pairs but not inside a handler.
      ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionConfigureRefDefPair,
                                                       abort);
      if (abort) {
        state = false;
        break;
      }
      // A queue may hold the same pair twice, or one handled in an earlier wave or level. This
      // check makes the repeats harmless and lets the loop end when entities refer to each other
      // in a circle.
      if (m_processedRefDefPairs.count(pair) != 0) continue;
      const ZEM::ResultType code = HandleRefDefPair(level, pair, workList, relationSeeds,
                                                    purityFlag, deferred);
      if (code != ZEM::ResultTypeSuccess) {
        SetConfigureResult(code);
        state = false;
        break;
      }
      // Marked only after success: while its handlers run the pair does not yet count as
      // processed, and a pair that failed never does.
      m_processedRefDefPairs.insert(pair);
    }
    queue.swap(workList);
    ++m_propagationPassCount;
  }
  // Chains are merged after the waves, when the blend handlers have seen every pair they are going
  // to see in this call. It also happens after a failure or abort.
  MergeDependentChains();
  // What is still in the list after the waves becomes fixed. Handling a pair calls
  // RemovePotentialFixedEntity for its entity first, so reaching an entity takes precedence over
  // fixing it.
  for (int tag : m_potentialFixedEntities) {
    if (KWMUtils::ItemIsPlate(m_interaction->GetVersion(), tag)) {
      FixPlate(tag, level);
      continue;
    }
    m_fixedReferences.AddFixedByConfigure(RefDefPair(tag, nullptr));
    std::vector<int32_t> rigidFeatures;
    m_interaction->EntityGetDependentRigidFeatures(tag, rigidFeatures);
    // If a dependent rigid feature has already been processed, the datum is recorded against that
    // feature, the first such in the list, and flagged as a fixed entity. Otherwise the entity
    // gets a fixed datum of its own. For features {3, 8} with only 8 processed, the datum names 8.
    const auto processed =
        std::find_if(rigidFeatures.begin(), rigidFeatures.end(), [this](int32_t feature) {
          return m_processedProceduralFeatures.count(feature) != 0;
        });
    if (processed != rigidFeatures.end()) {
      ConfigureFoundData datum(ConfigureFoundDataTypeRPFUnder, *processed, false, level);
      datum.SetIsFixedEntity(true);
      m_foundData.AddData(datum);
    } else {
      m_foundData.AddData(ConfigureFoundData(ConfigureFoundDataTypeFixedEntity, tag, false, level));
    }
  }
  // Emptied so that the next level does not fix the same entities and add their data again.
  m_potentialFixedEntities.clear();
  return state;
}

// Runs every handler on one pair in a set order. Four of them can fail, those for procedural
// features, coincident control, dependent blends and plates; the first failure returns at once and
// leaves the later handlers unrun for this pair.
ZEM::ResultType ConfigureManager::HandleRefDefPair(int level, const RefDefPair& pair,
                                                   std::vector<RefDefPair>& workList,
                                                   std::vector<RefDefPair>& relationSeeds,
                                                   bool purityFlag, std::vector<int>* deferred) {
  RemovePotentialFixedEntity(pair.first);
  AddReferenceRelations(level, pair, workList, relationSeeds, purityFlag);
  AddReferenceRules(level, pair, workList, relationSeeds, purityFlag);
  AddVirtualVertexData(level, pair, workList, relationSeeds, purityFlag);
  AddTopologicalData(level, pair, workList, relationSeeds, purityFlag);
  AddSectionData(level, pair, workList, relationSeeds, purityFlag);
  AddReferenceEquivalenceClasses(level, pair, workList, relationSeeds, purityFlag);
  AddPatternData(level, pair, workList, relationSeeds, purityFlag);
  ZEM::ResultType code =
      AddProceduralFeatureData(level, pair, workList, relationSeeds, purityFlag, deferred);
  if (code != ZEM::ResultTypeSuccess) return code;
  AddOffsetData(level, pair, workList, relationSeeds, purityFlag);
  code = AddCoincidentControlData(level, pair, workList, relationSeeds, purityFlag);
  if (code != ZEM::ResultTypeSuccess) return code;
  AddBlendChainData(level, pair, workList, relationSeeds, purityFlag, false);
  code = AddDependentBlendData(pair, workList, purityFlag);
  if (code != ZEM::ResultTypeSuccess) return code;
  AddDependentChamferData(pair, workList, purityFlag);
  AddLaminarEdgeControlData(pair, workList, purityFlag);
  code = AddPlateData(level, pair, workList, relationSeeds, purityFlag);
  if (code != ZEM::ResultTypeSuccess) return code;
  AddCoordinateSystemData(level, pair, workList, relationSeeds, purityFlag);
  AddFixedVertexTippingPoints(level, pair, purityFlag);
  // A user defined rule counts as found as soon as one pair it names is reached, provided that
  // pair is not fixed. The level stored is the member counter, not the level argument.
  if (!m_fixedReferences.IsFixed(pair)) {
    for (ConfigureRule& rule : m_rules.GetRuleVector()) {
      if (!rule.IsUserDefined()) continue;
      std::vector<RefDefPair> named;
      rule.GetRefDefPairs(named);
      if (std::find(named.begin(), named.end(), pair) == named.end()) continue;
      rule.SetFound(true);
      rule.SetFoundLevel(m_propagationLevel);
    }
  }
  return ZEM::ResultTypeSuccess;
}

// Follows fully defining relations outwards from the seeds. If face 1 is symmetric with face 2,
// pass 1 finds the relation and puts 2 on the frontier; pass 2 appends 2 to seeds, meets the same
// relation with both ends visited, and the frontier stays empty.
bool ConfigureManager::ExpandInitalSeeds(std::vector<RefDefPair>& seeds, RelationFinderInfo& info) {
  m_fullyDefiningRelations.clear();
  // Starts with the original seeds, so those are never appended to the list a second time.
  RefDefPairSet visited(seeds.begin(), seeds.end());
  std::vector<RefDefPair> frontier = seeds;
  std::vector<Relation*> remembered;
  int pass = 0;
  bool state = true;
  while (!frontier.empty() && state) {
    std::vector<RefDefPair> found;
    for (const RefDefPair& pair : frontier) CollectRefDefPairsForEntity(pair, found, true);
    NormaliseSeedRefDefPairs(found);
    std::vector<Relation*> relations;
    for (const RefDefPair& pair : found) FindFullyDefiningPersistentRelations(pair, relations);
    ++pass;
    // The relations already collected are passed by address, so the finder can extend the list
    // that the code below walks.
    state = m_interaction->GetRelationFinder().FindRelationsFromSeeds(pass, found, info, &relations);
    for (const RefDefPair& pair : found)
      if (visited.insert(pair).second) seeds.push_back(pair);
    frontier.clear();
    for (Relation* relation : relations) {
      // Only the first two references of a relation are followed; any further one is left alone
      // here.
      const std::vector<Reference*>& references = relation->GetReferences();
      for (size_t i = 0; i < references.size() && i < 2; ++i)
        if (visited.count(references[i]->GetRefDefPair()) == 0)
          frontier.push_back(references[i]->GetRefDefPair());
      remembered.push_back(relation);
    }
  }
  m_fullyDefiningRelations.insert(remembered.begin(), remembered.end());
  // The expansion passes used the same info object. Its varying data and level are reset so that
  // level based searching starts from a clean state rather than from the last pass.
  info.GetVaryData() = RelationFinderInputData();
  info.SetLevel(0);
  return state;
}

// Adds the relations that tie this pair to another one strongly enough to be followed during seed
// expansion. Relations already in out are kept, and the same relation can be added again from its
// other end.
void ConfigureManager::FindFullyDefiningPersistentRelations(const RefDefPair& pair,
                                                            std::vector<Relation*>& out) {
  std::vector<Reference*> references;
  m_interaction->FindInReferenceMap(pair.first, pair.second, references);
  // The pair must have exactly one reference. With none there is nothing to follow, and with
  // several no single one is chosen.
  if (references.size() != 1) return;
  Reference* reference = references.front();
  if (m_fixedReferences.IsFixed(reference->GetRefDefPair())) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  for (Relation* relation : relations) {
    if (relation == nullptr || IsRelationRelaxed(relation)) continue;
    if (relation->GetType() == ZEM::RelationTypeSymmetric) {
      out.push_back(relation);
    } else if (relation->GetType() == ZEM::RelationTypeCoPlanar) {
      // Symmetry is accepted whatever the geometry, but a coplanar relation counts only when both
      // of its first two ends lie on planes.
      const std::vector<Reference*>& ends = relation->GetReferences();
      if (ends.size() >= 2 && lx.TopolAskGeometryClass(ends[0]->GetEntityTag()) == LX_CLASS_plane &&
          lx.TopolAskGeometryClass(ends[1]->GetEntityTag()) == LX_CLASS_plane)
        out.push_back(relation);
    }
  }
}

// Tells whether a face is left out of normalised lists as a mere blend. Faces on the four surface
// classes below stay even when they belong to a reblend chain; a toroidal face in a chain is
// dropped.
bool ConfigureManager::IsDroppedBlendFace(int32_t tag) {
  LXUtils& lx = m_interaction->GetLXUtils();
  if (!lx.EntityIsFace(tag)) return false;
  const int32_t surface = lx.TopolAskGeometryClass(tag);
  if (surface == LX_CLASS_plane || surface == LX_CLASS_cyl || surface == LX_CLASS_cone ||
      surface == LX_CLASS_fsurf)
    return false;
  return m_connections->GetReblendChainArray().ContainsTagAsBlend(tag, nullptr);
}

// Replaces out with each tag on its own, followed by that tag in every instance of its part. Tag 7
// in a part with instances A and B gives (7, null), (7, A), (7, B).
void ConfigureManager::ExpandTagsToInstances(const std::vector<int32_t>& tags,
                                             std::vector<RefDefPair>& out) {
  out.clear();
  for (int32_t tag : tags) {
    out.emplace_back(tag, nullptr);
    const ZEMPart part = ZEMPart::EntityGetZEMPart(m_interaction, tag);
    for (Instance* instance : m_interaction->GetInstances())
      if (instance != nullptr && instance->GetZEMPart() == part) out.emplace_back(tag, instance);
  }
}

// Rewrites the list in place. Instances in the input are ignored and rebuilt from the tags, so (7,
// A) alone comes back as 7 in all its instances. Each input tag is expanded once, and output tags
// keep the order in which they were first taken.
void ConfigureManager::NormaliseRefDefPairs(std::vector<RefDefPair>& pairs,
                                            const TagExpansion& expand) {
  std::vector<int32_t> taken;
  std::set<int32_t> seen, walked;
  const std::function<void(int32_t)> take = [&](int32_t tag) {
    if (seen.insert(tag).second) taken.push_back(tag);
  };
  // The blend test applies to the input tags only; a face that expand takes on behalf of another
  // tag is not tested.
  for (const RefDefPair& pair : pairs)
    if (walked.insert(pair.first).second && !IsDroppedBlendFace(pair.first))
      expand(pair.first, take);
  // The tags were gathered in a separate list because this call clears pairs before filling it.
  ExpandTagsToInstances(taken, pairs);
}

// Brings in faces linked by the coincident control and offset data held in m_connections. The
// coincident faces go ahead of the tag and the offsets after it: tag 5 with coincident face 8 and
// offset face 9 gives 8, 5, 9.
void ConfigureManager::NormaliseConnectedRefDefPairs(std::vector<RefDefPair>& pairs) {
  NormaliseRefDefPairs(pairs, [this](int32_t tag, const std::function<void(int32_t)>& take) {
    const CoincidentControlData* control = nullptr;
    if (m_connections->GetCoincidentControlDataArray().ContainsFace(tag, &control) &&
        control != nullptr)
      for (int32_t face : control->GetCoincidentFaces())
        if (face != tag) take(face);
    take(tag);
    std::vector<int32_t> offsets;
    if (m_connections->GetOffsetDataArray().GetOffsetsFaces(tag, offsets))
      for (int32_t face : offsets) take(face);
  });
}

// The counterpart used during seed expansion. It asks the interaction for offsets and coincident
// control instead of reading m_connections, and leaves out relaxed offsets.
void ConfigureManager::NormaliseSeedRefDefPairs(std::vector<RefDefPair>& pairs) {
  NormaliseRefDefPairs(pairs, [this](int32_t tag, const std::function<void(int32_t)>& take) {
    take(tag);
    // Anything that is not a face, and any face belonging to a plate, stands for itself only.
    if (!m_interaction->GetLXUtils().EntityIsFace(tag) || m_interaction->FaceGetPlate(tag) != 0)
      return;
    std::vector<ZEMOffsetData> records;
    m_interaction->FaceGetOffsetData(tag, records);
    for (const ZEMOffsetData& record : records) {
      const int32_t alignment =
          record.GetAllignmentType() == 1 ? KWM_alignment_aligned_c : KWM_alignment_opposed_c;
      // A temporary datum built just to ask whether such an offset is relaxed; it is not added to
      // the found data.
      const ConfigureFoundData datum(
          ConfigureFoundDataTypeOffset,
          OffsetData(record.GetSide1Faces(), record.GetSide2Faces(), record.GetThickness(),
                     alignment),
          false, 0, false);
      if (IsFoundDataRelaxed(datum)) continue;
      // Both sides are taken whole. The tag itself may be among them, which does no harm because
      // take ignores repeats.
      for (int32_t face : record.GetSide1Faces()) take(face);
      for (int32_t face : record.GetSide2Faces()) take(face);
    }
    std::vector<int32_t> controls;
    m_interaction->FaceGetCoiControlFaces(tag, controls);
    for (int32_t face : controls) take(face);
  });
}

// A feature is touched when one of its unders or topols has been processed and is not fixed.
// Entities are looked up without an instance, and a feature without parameters counts as
// untouched.
bool ConfigureManager::IsFeatureTouched(int32_t feature) {
  auto reached = [this](int32_t entity) {
    const RefDefPair alone(entity, nullptr);
    return m_processedRefDefPairs.count(alone) != 0 && !m_fixedReferences.IsFixed(alone);
  };
  FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(feature);
  if (params == nullptr) return false;
  std::vector<int32_t> unders, topols;
  KWMUtils::FeatAskUnders(feature, *params, unders, nullptr);
  if (std::any_of(unders.begin(), unders.end(), reached)) return true;
  // The topols are asked for only when no under has settled the answer.
  KWMUtils::FeatAskTopolsOfRole50681(m_interaction->GetVersion(), feature, *params, topols);
  return std::any_of(topols.begin(), topols.end(), reached);
}

// Splits the candidates in two. With candidates {4, 7, 9}, where only 4 is touched and 7 depends
// on 4, out receives 4 and 7 while 9 is marked as processed.
void ConfigureManager::CollectProceduralFeaturesToHandle(const std::vector<int>& candidates,
                                                         std::vector<int>& out) {
  std::vector<int> touched;
  for (int feature : candidates)
    if (std::find(touched.begin(), touched.end(), feature) == touched.end() &&
        IsFeatureTouched(feature))
      touched.push_back(feature);
  auto append = [&out](int feature) {
    if (std::find(out.begin(), out.end(), feature) == out.end()) out.push_back(feature);
  };
  // Dependents directly follow the feature they depend on, unless they are already in the list.
  // They need not be touched themselves, but they must be among the candidates.
  for (int feature : touched) {
    append(feature);
    FeatureMultipleBodyParameters* params =
        m_interaction->GetFeatureMultipleBodyParameters(feature);
    std::vector<int32_t> dependents;
    if (params == nullptr ||
        !KWMUtils::FeatAskDependentFeats(m_interaction->GetVersion(), feature, *params,
                                         dependents))
      continue;
    for (int32_t dependent : dependents)
      if (std::find(candidates.begin(), candidates.end(), dependent) != candidates.end())
        append(dependent);
  }
  // Candidates not chosen are entered as processed. That also affects the fixing of entities in
  // BuildFoundDataFromRefDefPairs, which looks for processed rigid features in the same set.
  for (int feature : candidates)
    if (std::find(out.begin(), out.end(), feature) == out.end())
      m_processedProceduralFeatures.insert(feature);
}

}  // namespace ZEMUNIT015
