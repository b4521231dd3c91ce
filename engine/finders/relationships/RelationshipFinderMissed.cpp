// The missed-relationships query: a second finder, briefly beside the session's, finds again
// from the last configure's seeds with wider options and reports what it found beyond the
// session finder's cache.
#include "edits/ModelStageTimer.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometricFinderCache.h"
#include "finders/relationships/MissedRelationshipsOptions.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/RedundantCondition.h"
#include "finders/support/RedundantDataManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kFindStage = 232;

bool IsCopiedToMissedFind(RedundantConditionType type) {
  return type == RedundantConditionTypeRigidSelection ||
         type == RedundantConditionTypeMirrorSidesAndPatternOccurrences ||
         type == RedundantConditionTypeImpliedRigidGroups;
}

}  // namespace

bool RelationshipFinder::FindMissedRelationships(const MissedRelationshipsOptions* options,
                                                 std::vector<MissedRelationshipRecord>& missed,
                                                 ZEM::ResultType& result) {
  ModelStageTimer stage(m_interaction, kFindStage);
  // A finder of its own, on widened copies of the session's options.
  RelationshipFinder finder;
  GeometricFindOptions* sessionOptions =
      m_interaction != nullptr ? m_interaction->GetGeometricFindOptions() : nullptr;
  if (sessionOptions == nullptr || options == nullptr) {
    result = ZEM::ResultTypeFailure;
    return false;
  }
  // The copy stays out of the session's journal: it lives for this call only.
  GeometricFindOptions widened(nullptr);
  sessionOptions->CopyTo(&widened);
  options->ApplyToGeometricFindOptions(&widened, &result);
  if (result != ZEM::ResultTypeSuccess) return true;
  // Set it up on the widened options.
  finder.SetInteraction(m_interaction);
  finder.Initialise(&widened);
  if (m_geometricFinder == nullptr || finder.m_geometricFinder == nullptr) {
    result = ZEM::ResultTypeFailure;
    return false;
  }
  // Redundant conditions carried over to the missed find.
  std::vector<RedundantCondition*> conditions;
  m_redundantDataManager->GetAllRedundantConditions(conditions);
  for (const RedundantCondition* condition : conditions)
    if (condition != nullptr && IsCopiedToMissedFind(condition->GetType()))
      finder.m_redundantDataManager->AddRedundantCondition(new RedundantCondition(*condition));
  // Run it from the seeds this find visited.
  std::vector<RefDefPair> seeds = m_visitedSeedList;
  bool ok = true;
  std::vector<Object*> objects;
  for (const RefDefPair& seed : seeds) {
    if (!ok) break;
    ok = finder.FindRelationshipBasedGeometricMirrors(seed, false, objects, result);
  }
  finder.FindGeometricRelationships(seeds, nullptr, false, false, result);
  // What it found beyond this find's cache is the missed relationships.
  finder.m_geometricFinder->GetGeometricFinderCache().GetAdditionalRelationships(
      m_geometricFinder->GetGeometricFinderCache(), seeds, missed);
  // The session's information must not keep the finder of this call once it goes.
  if (FoundRelationshipInformation* information = m_interaction->GetFoundRelationshipInformation();
      information != nullptr && information->GetGeometricFinder() == finder.m_geometricFinder)
    information->SetGeometricFinder(nullptr);
  return true;
}

}  // namespace ZEMUNIT015
