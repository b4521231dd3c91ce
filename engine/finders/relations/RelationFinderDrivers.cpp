// The relation finder's drivers: the stand-alone find over levels, one level, and the three
// entries configure calls (seed expansion and the two propagation steps).
#include <set>

#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationClassFinder.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderInfo.h"
#include "finders/relations/RelationFinderInputData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// With nextVary false the next vary array is left to the caller; PropagateRelations empties it
// later, once its own inputs are generated.
void ResetArrays(RelationFinderInfo& run, bool nextVary) {
  run.GetVaryData().ClearData();
  run.GetEnvironmentData().ClearData();
  if (nextVary) run.GetNextVaryData().ClearData();
}

// Hands the searched vary entities to the processed data together with the fixed pairs. The
// drivers call it after a successful FindWithVary and before the found records are processed.
void TakeUnfixedVary(RelationFinderInfo& run) {
  RelationFinderInfo::RefDefPairSet fixed;
  run.GetFixedRefDefPairs(fixed);
  run.GetProcessedData().AddEntitiesExceptFixed(run.GetVaryData(), fixed);
}

}  // namespace

// Works outward level by level: what one level leaves in the next vary array becomes the vary
// array of the following level. The loop ends at the first level that leaves it empty, and only
// then are relations created, once for all levels.
ZEM::ResultType RelationFinder::FindGeometricRelations(RelationFinderInputData& vary,
                                                       RelationFinderInputData& environment) {
  // Results of an earlier find go first, so none of them remain when this one returns early.
  ClearFoundRelations();
  ClearFoundVirtualVertices();
  if (m_interaction->GetUpdateManager() == nullptr) m_interaction->CreateUpdateManager();
  // Fetched again after the creation above, and still checked, because the find cannot start
  // without it.
  UpdateManager* update = m_interaction->GetUpdateManager();
  if (update == nullptr) return ZEM::ResultTypeFailure;
  ZEM::ResultType result = update->InitialiseForFind();
  if (result != ZEM::ResultTypeSuccess) return result;

  // The null configure manager marks a stand-alone run: FindRelationsAtLevel then adds its search
  // within the next vary array, and fixed tests use the run's own pairs.
  RelationFinderInfo run(m_interaction, nullptr);
  run.GetVaryData() = vary;
  run.GetEnvironmentData() = environment;
  result = run.GetVaryData().GenerateInitialBRLVaryArray();
  if (result != ZEM::ResultTypeSuccess) return result;
  if (run.GetVaryData().IsEmpty()) return ZEM::ResultTypeSuccess;
  result = run.GetEnvironmentData().GenerateInitialBRLEnvironmentArray(nullptr);
  if (result != ZEM::ResultTypeSuccess) return result;

  GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  run.SetLevel(1);
  while (true) {
    // Has to be emptied for each level, since the end test below reads it; entities left from the
    // level before would keep the loop going.
    run.GetNextVaryData().ClearData();
    result = FindRelationsAtLevel(false, run);
    if (result != ZEM::ResultTypeSuccess) return result;
    run.GetVaryData() = run.GetNextVaryData();
    if (run.GetNextVaryData().IsEmpty()) {
      // With creation switched off the find still counts as a success and creates nothing.
      if (options == nullptr || !options->GetCreateRelations()) return ZEM::ResultTypeSuccess;
      return run.CreateRelations();
    }
    run.IncrementLevel();
  }
}

ZEM::ResultType RelationFinder::FindRelationsAtLevel(bool excludeTangentAtEdge,
                                                     RelationFinderInfo& run) {
  const int level = run.GetLevel();
  const bool searched = excludeTangentAtEdge ? SetFindOptionsForLevelWithoutTangentAtEdge(level)
                                             : SetFindOptionsForLevel(level);
  // A level without a search is a success with nothing found. As FindGeometricRelations has
  // emptied the next vary array, this also ends its loop.
  if (!searched) return ZEM::ResultTypeSuccess;
  FoundRelationDataArray found(m_interaction);
  ZEM::ResultType result = FindWithVary(run, found);
  if (result == ZEM::ResultTypeSuccess) {
    TakeUnfixedVary(run);
    result = ProcessFoundRelations(run, found, true);
    if (result == ZEM::ResultTypeSuccess) result = ProcessAdjacentTangents(run, found);
  }
  if (run.GetConfigureManager() == nullptr) {
    // Marks where the records of the second search begin, so those already processed are not
    // processed again: with 5 records before and 8 after, processing starts at index 5.
    const int before = found.GetSize();
    // A search within the array needs at least two entries to form a pair.
    if (result == ZEM::ResultTypeSuccess && run.GetNextVaryData().GetData().size() > 1 &&
        SetTangentFindOptionsForLevel(level)) {
      result = FindWithinNextVary(run, found);
      if (result == ZEM::ResultTypeSuccess && found.GetSize() > before)
        result = ProcessFoundRelationsFrom(run, found, before);
    }
  }
  // Also runs after a failed step, so what was found until then still reaches the run's list.
  run.GetFoundRelations().AppendUnmarkedWanted(found);
  return result;
}

// Searches in up to three passes that share the run: the seeds against their environment, the
// seeds against what the first pass reached, and the reached entities among themselves. Relations
// are created once at the end from all the records gathered. Seeds that give no vary array return
// true with nothing made; false means a step failed.
bool RelationFinder::FindRelationsFromSeeds(int level, std::vector<RefDefPair>& seeds,
                                            RelationFinderInfo& run,
                                            std::vector<Relation*>* made) {
  ResetArrays(run, true);
  RelationFinderInputData& vary = run.GetVaryData();
  if (vary.GenerateInitialBRLVaryArray(seeds) != ZEM::ResultTypeSuccess || vary.IsEmpty())
    return true;
  ZEM::ResultType result = run.GetEnvironmentData().GenerateInitialBRLEnvironmentArray(&vary);
  run.SetLevel(level);
  const bool searched = SetSeedFindOptionsForLevel(level);

  FoundRelationDataArray first(m_interaction);
  if (searched) {
    result = FindWithVary(run, first);
    if (result == ZEM::ResultTypeSuccess) {
      TakeUnfixedVary(run);
      if (first.GetSize() > 0) {
        result = ProcessFoundRelations(run, first, true);
        if (result == ZEM::ResultTypeSuccess) run.GetFoundRelations().AppendUnmarkedWanted(first);
      }
    }
  }
  if (result != ZEM::ResultTypeSuccess) return false;

  if (!run.GetNextVaryData().IsEmpty()) {
    // The vary array still holds the seeds; only the other side changes to the entities the first
    // pass reached.
    run.GetEnvironmentData() = run.GetNextVaryData();
    FoundRelationDataArray second(m_interaction);
    if (SetFindOptionsForLevel(level)) {
      result = FindWithVary(run, second);
      if (result == ZEM::ResultTypeSuccess && second.GetSize() > 0)
        result = ProcessFoundRelations(run, second, false);
    }
    run.GetFoundRelations().AppendUnmarkedWanted(second);
    if (result != ZEM::ResultTypeSuccess) return false;
  }
  if (!run.GetNextVaryData().IsEmpty()) {
    run.GetVaryData().ClearData();
    run.GetEnvironmentData().ClearData();
    // From here the reached entities take the place of the seeds.
    run.GetVaryData() = run.GetNextVaryData();
    FoundRelationDataArray third(m_interaction);
    if (SetTangentFindOptionsForLevel(level)) {
      result = FindWithinNextVary(run, third);
      // Starts at 0 because the array is new for this pass, unlike the shared one in
      // FindRelationsAtLevel.
      if (result == ZEM::ResultTypeSuccess && third.GetSize() > 0)
        result = ProcessFoundRelationsFrom(run, third, 0);
    }
    run.GetFoundRelations().AppendUnmarkedWanted(third);
    if (result != ZEM::ResultTypeSuccess) return false;
  }
  return run.CreateRelations(made) == ZEM::ResultTypeSuccess;
}

// Runs one level only and leaves the next vary array in the run, so the caller decides whether to
// go on. An empty vary array is a success with nothing made.
bool RelationFinder::PropagateRelations(int level, bool excludeTangentAtEdge,
                                        std::vector<RefDefPair>& seeds, RelationFinderInfo& run,
                                        std::vector<Relation*>* made,
                                        std::vector<int>* entitiesToFix) {
  ResetArrays(run, false);
  RelationFinderInputData& vary = run.GetVaryData();
  ZEM::ResultType result = vary.GenerateInitialBRLVaryArray(seeds);
  if (result == ZEM::ResultTypeSuccess && !vary.IsEmpty())
    result = run.GetEnvironmentData().GenerateInitialBRLEnvironmentArray(&vary);
  run.SetLevel(level);
  // Cleared ahead of the early returns, so neither the next vary array nor the entities to fix
  // carry over from a previous step.
  run.GetNextVaryData().ClearData();
  run.GetEntitiesToFix().clear();
  if (result != ZEM::ResultTypeSuccess) return false;
  if (vary.IsEmpty()) return true;
  if (FindRelationsAtLevel(excludeTangentAtEdge, run) != ZEM::ResultTypeSuccess) return false;
  if (run.CreateRelations(made) != ZEM::ResultTypeSuccess) return false;
  std::set<int32_t> seen;
  for (int32_t tag : run.GetEntitiesToFix()) {
    // Drops repeats but keeps the order of first appearance: 7, 9, 7 is passed on as 7, 9.
    if (!seen.insert(tag).second) continue;
    if (entitiesToFix != nullptr) entitiesToFix->push_back(tag);
    // Entered in the run even when the caller asked for no list.
    run.AddPropagatedEntity(tag);
  }
  return true;
}

bool RelationFinder::PropagateEquivalentRelations(int level, std::vector<RefDefPair>& seeds,
                                                  RelationFinderInfo& run,
                                                  std::vector<Relation*>* made) {
  ResetArrays(run, true);
  ZEM::ResultType result = run.GetVaryData().GenerateInitialBRLVaryArray(seeds);
  run.SetLevel(level);
  const bool searched = SetTangentFindOptionsForLevel(level);
  FoundRelationDataArray found(m_interaction);
  if (searched) {
    result = FindWithinNextVary(run, found);
    if (result == ZEM::ResultTypeSuccess && found.GetSize() > 0)
      result = ProcessFoundRelationsFrom(run, found, 0);
  }
  // Does not depend on the tangent search having run; it is skipped only after a failure. Its
  // records join the same array and are appended with the others.
  if (result == ZEM::ResultTypeSuccess)
    result = RelationClassFinder(m_interaction).FindEquivalentRelationsWithin(level, seeds, run,
                                                                              found);
  // Must come before the creation, which works from the run's list and not from this local array.
  run.GetFoundRelations().AppendUnmarkedWanted(found);
  if (result == ZEM::ResultTypeSuccess) result = run.CreateRelations(made);
  return result == ZEM::ResultTypeSuccess;
}

// Runs the find on two empty inputs and drops its result code, so a count of 0 does not tell a
// failure from an empty result.
int RelationFinder::TestFindGeometricRelations() {
  RelationFinderInputData vary(m_interaction);
  RelationFinderInputData environment(m_interaction);
  FindGeometricRelations(vary, environment);
  return static_cast<int>(GetFoundRelations().size());
}

}  // namespace ZEMUNIT015
