// The seed pre-filter: the pairs that rigid structures tie to a seed are pre-filtered together,
// and the geometric finder completes those that cannot relate to anything else ahead.
#include "configure/base/ConfigureManagerBase.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/support/RedundantDataManager.h"
#include "kernel/LXUtils.h"
#include "model/objects/Pattern.h"
#include "model/objects/StructureObject.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// Marks the seed, collects what rigid structures tie to it, and hands the set to the geometric
// finder. The result is true on every path, so it does not tell whether anything was done.
bool RedundantDataManager::PreFilterSeed(const RefDefPair& seed) {
  // Pairs with a second part are not pre-filtered at all and are not even marked.
  if (seed.second != nullptr) return true;
  // The insertion doubles as the "already handled" test. A pair marked as a partner of an earlier
  // seed stops here too.
  if (!m_preFilteredPairs.insert(seed).second) return true;
  PairSet redundant;
  PairSet external;
  PreFilterCollectRefDefPairsFromRedundantConditions(seed, redundant, external);
  // One pair or none means that nothing is tied together, so the finder is not called. The seed
  // stays marked, and the search is not repeated for it.
  if (redundant.size() > 1) {
    // Marking the partners makes later calls for them return early, so a tied set is worked
    // through once.
    m_preFilteredPairs.insert(redundant.begin(), redundant.end());
    if (m_geometricFinder != nullptr) m_geometricFinder->PreFilterCompleteSeeds(redundant, external);
  }
  return true;
}

// Fills redundant from three sources: faces of rigid patterns, contour flange columns, and the
// pairs of rigid and mirror conditions. Only the conditions contribute to external. Both sets are
// added to and not cleared.
void RedundantDataManager::PreFilterCollectRefDefPairsFromRedundantConditions(
    const RefDefPair& seed, PairSet& redundant, PairSet& external) {
  // Rigid patterns reached from the seed face, through parents that keep the leaf shapes.
  std::vector<Pattern*> patterns;
  if (m_interaction != nullptr) m_interaction->FindPatternsByFace(seed.first, patterns);
  std::vector<StructureObject*> list(patterns.begin(), patterns.end());
  std::set<Object*> visited;
  // The list grows while it is walked, so the loop must use an index and re-read the size;
  // push_back could invalidate iterators.
  for (size_t i = 0; i < list.size(); ++i) {
    StructureObject* structure = list[i];
    visited.insert(structure);
    for (StructureObject* parent : structure->GetStructureObjectParents()) {
      // Parents that change the leaf shape are not followed, since their members need not keep the
      // shape that the tie relies on.
      if (parent == nullptr || parent->GetStructureObjectBehaviour().first ==
                                   ZEM::StructureObjectBehaviourTypeChangeLeafShape)
        continue;
      for (const std::vector<Object*>& group : parent->GetStructureMembers()) {
        if (group.size() != 1 || group.front() == nullptr) continue;
        // Recording the object before the cast keeps a shared parent from adding it twice and ends
        // the walk when structures refer back to each other.
        if (!visited.insert(group.front()).second) continue;
        if (auto* member = dynamic_cast<StructureObject*>(group.front())) list.push_back(member);
      }
    }
    auto* pattern = dynamic_cast<Pattern*>(structure);
    // Patterns without rigid occurrences add no faces, but their parents have been followed all
    // the same, so rigid patterns beyond them are still reached.
    if (pattern != nullptr && pattern->GetRigidOccurrences()) {
      std::vector<RefDefPair> faces;
      pattern->AppendFilteredFaces(faces);
      redundant.insert(faces.begin(), faces.end());
    }
  }

  // A set keeps a condition that is found under several lookups from being expanded more than
  // once.
  std::set<RedundantCondition*> conditions;
  for (RedundantConditionType type :
       {RedundantConditionTypeRigidFeature, RedundantConditionTypeRigidSelection,
        RedundantConditionTypeBodyCoordinateSystem}) {
    std::vector<RedundantCondition*> found;
    FindRedundantConditionsOfType(seed, type, &found);
    conditions.insert(found.begin(), found.end());
  }
  CollectContourFlangeColumnRefDefPairs(seed, redundant);
  // Mirror sides are only read here; their conditions come from the mirror's own set-up.
  std::vector<RedundantCondition*> mirrors;
  GetRedundantConditionsOfTypeForRefDefPair(seed, RedundantConditionTypeMirrorSides, mirrors);
  conditions.insert(mirrors.begin(), mirrors.end());
  for (RedundantCondition* condition : conditions) {
    if (condition == nullptr) continue;
    std::vector<RefDefPair> pairs;
    condition->GetAllRefDefPairs(pairs);
    redundant.insert(pairs.begin(), pairs.end());
    external.insert(condition->GetExternalRefDefPairs().begin(),
                    condition->GetExternalRefDefPairs().end());
  }
}

// Adds the faces of the contour flange columns that move with the seed's plate. The edit type
// decides the extent: type 1 takes just the column at hand, while types 0 and 2 take all columns
// of the flange. It adds nothing if the seed is no face or has no plate.
void RedundantDataManager::CollectContourFlangeColumnRefDefPairs(const RefDefPair& seed,
                                                                 PairSet& out) {
  if (m_interaction == nullptr) return;
  UpdateManager* update = m_interaction->GetUpdateManager();
  ConfigureManagerBase* configure = update != nullptr ? update->GetConfigureManager() : nullptr;
  if (configure == nullptr || m_interaction->GetContourFlanges().empty() ||
      !m_interaction->GetLXUtils().EntityIsFace(seed.first))
    return;
  const int32_t plate = m_interaction->FaceGetPlate(seed.first);
  const bool layer = m_interaction->FaceIsLayerFace(seed.first);
  if (plate == 0) return;

  std::vector<RefDefPair> columns;
  ConfigureManagerBase::ContourFlangePositions* positions = nullptr;
  // Both the return value and the pointer are checked, as the loop dereferences the map.
  if (configure->GetContourFlangePlatePosition(plate, &positions) && positions != nullptr) {
    for (const auto& [flange, place] : *positions) {
      const int column = place.first;
      const int type = static_cast<int>(configure->GetContourFlangeEditType(flange));
      const bool single = flange->IsSingleBasePlateContourFlange();
      if (!layer) {
        // A thickness face counts only for the flanges its corner entry names.
        if (!m_interaction->FaceIsThicknessFace(seed.first)) continue;
        ConfigureManagerBase::CornerEntry* corner = nullptr;
        if (!configure->GetCornerEntryForEntity(seed.first, &corner) || corner == nullptr)
          continue;
        bool named = false;
        for (const auto& entry : *corner) named = named || entry.first == flange;
        if (!named) continue;
      }
      if (type == 1) {
        flange->InsertColumnRDPs(column, columns, true, !single);
      } else if (type == 0 || type == 2) {
        // Types 0 and 2 cover the same columns and differ only in the last argument, which is true
        // for type 2.
        for (int k = 0; k < flange->GetNumColumns(); ++k)
          flange->InsertColumnRDPs(k, columns, true, type == 2);
      }
    }
  }
  // Layer faces get a second lookup by plate number. Here type 0 adds nothing, and type 1 skips
  // flanges with a single base plate.
  if (layer) {
    const auto& basePlates = configure->GetBasePlateForColumnsMap();
    const auto entry = basePlates.find(plate);
    if (entry != basePlates.end()) {
      for (const auto& [flange, column] : entry->second) {
        const int type = static_cast<int>(configure->GetContourFlangeEditType(flange));
        if (type == 1) {
          if (!flange->IsSingleBasePlateContourFlange())
            flange->InsertColumnRDPs(column, columns, true, true);
        } else if (type == 2) {
          for (int k = 0; k < flange->GetNumColumns(); ++k)
            flange->InsertColumnRDPs(k, columns, true, true);
        }
      }
    }
  }
  // Columns may have been gathered by both lookups; inserting into the set drops the repeats.
  out.insert(columns.begin(), columns.end());
}

void RedundantDataManager::TestPreFilterCollectRefDefPairsFromRedundantConditions(
    const RefDefPair& seed, PairSet& out) {
  PairSet external;
  PreFilterCollectRefDefPairsFromRedundantConditions(seed, out, external);
}

// Both sets must match exactly, so a surplus pair fails as well as a missing one. Without a
// geometric finder partners stays empty, and the test passes only if the expected external set is
// empty too.
bool RedundantDataManager::TestPreFilterRedundantDataAndExternalData(const RefDefPair& seed,
                                                                     const PairSet& redundant,
                                                                     const PairSet& external) {
  PairSet collected;
  PairSet collectedExternal;
  PreFilterCollectRefDefPairsFromRedundantConditions(seed, collected, collectedExternal);
  if (collected != redundant) return false;
  std::vector<RefDefPair> partners;
  if (m_geometricFinder != nullptr)
    m_geometricFinder->CollectExternalRefDefPairs(collected, collectedExternal, partners);
  return PairSet(partners.begin(), partners.end()) == external;
}

bool RedundantDataManager::TestPreFilterSeed(const RefDefPair& seed, const PairSet& preFiltered,
                                             const PairSet& completed) {
  PreFilterSeed(seed);
  // The comparison is with the manager's whole record, so pairs marked for earlier seeds have to
  // be part of the expected set.
  if (m_preFilteredPairs != preFiltered) return false;
  for (const RefDefPair& pair : preFiltered) {
    const bool isCompleted =
        m_geometricFinder != nullptr && m_geometricFinder->IsRefDefPairCompleted(pair);
    // Checked in both directions: a pair completed unexpectedly fails just like one left
    // incomplete. Without a finder nothing counts as completed.
    if (isCompleted != (completed.count(pair) != 0)) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
