// The entities at which the identification of mutually dependent blends stops following a
// ribbon, decided before the solver's configure, and the pattern faces an edited spacing keeps
// out of blend and chamfer identification.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <memory>
#include <set>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Pattern.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Asks for the existing cache first and makes one when there is none, so callers can use the
// result directly.
ModelDataCache* CacheMadeWhenNeeded(Interaction* session) {
  ModelDataCache* cache = session->GetModelDataCache(true);
  return cache != nullptr ? cache : session->MakeModelDataCache(true, true);
}

void RemakeModelDataCache(Interaction* session) {
  session->DeleteModelDataCache();
  session->MakeModelDataCache(true, true);
}

// Inserts into the set every face coincident with the face, following coincidence onward.
void InsertCoincidentFaces(Interaction* session, int face, std::set<int>& into) {
  // The work list carries the search onward, and seen stops it from circling between faces that
  // report each other. The starting face is not inserted at the outset: if A reports B and B
  // reports A, both end up in the set, but a face with no coincident partner adds nothing.
  std::vector<int> work{face};
  std::set<int> seen{face};
  while (!work.empty()) {
    const int current = work.back();
    work.pop_back();
    std::vector<int32_t> coincident;
    KWMUtils::FaceFindCoincidentFaces(session->GetVersion(), current, coincident, false, true);
    for (int32_t other : coincident) {
      into.insert(other);
      if (seen.insert(other).second) work.push_back(other);
    }
  }
}

// The finder set up with every relationship but identical switched off and the cache's
// mutually-dependent answers suppressed, for one scope; on every exit the session's options and
// the finder's pre-configure flag come back and the cache is remade.
class RibbonFindScope {
 public:
  // The options are saved before the loops overwrite them, and the finder is initialised after the
  // loops so that it starts from the reduced options. Without session options nothing is saved,
  // and the destructor then restores nothing.
  explicit RibbonFindScope(Interaction* session) : m_session(session) {
    GeometricFindOptions* options = session->GetGeometricFindOptions();
    if (options != nullptr) {
      m_saved.reset(dynamic_cast<GeometricFindOptions*>(options->RollbackCreateState()));
      for (int relationship = ZEM::GeometricFindRelationshipTypeIdentical + 1;
           relationship <= 14; ++relationship)
        for (int geometry = 0; geometry <= 9; ++geometry)
          options->SetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(relationship),
                                static_cast<ZEM::GeometricFindGeometryType>(geometry),
                                ZEM::GeometricFindLevelNone);
    }
    RelationshipFinder& finder = session->GetRelationshipFinder();
    finder.Initialise(options);
    CacheMadeWhenNeeded(session)->SetIdentificationSuppressed(true);
    if (GeometricFinder* geometric = finder.GetGeometricFinder())
      geometric->SetIsPreConfigureFind(true);
  }
  // Suppression was set on the cache object and is not switched off here; remaking the cache
  // replaces that object. Anything written to the cache inside the scope is therefore gone
  // afterwards, and results meant to last must be stored once the scope has ended.
  ~RibbonFindScope() {
    if (GeometricFinder* geometric = m_session->GetRelationshipFinder().GetGeometricFinder())
      geometric->SetIsPreConfigureFind(false);
    if (m_session->GetUpdateManager() == nullptr) m_session->CreateUpdateManager();
    if (UpdateManager* update = m_session->GetUpdateManager())
      update->SetClearGeometricFinderCacheBeforeConfigure(true);
    if (m_saved != nullptr) m_session->GetGeometricFindOptions()->RestoreState(m_saved.get());
    RemakeModelDataCache(m_session);
  }
  // A copy would run the destructor's restoring steps a second time, so copying is ruled out.
  RibbonFindScope(const RibbonFindScope&) = delete;
  RibbonFindScope& operator=(const RibbonFindScope&) = delete;

 private:
  Interaction* m_session;
  std::unique_ptr<GeometricFindOptions> m_saved;
};

// The session's adaptive-lift mode switched off for one scope.
class AdaptiveLiftOff {
 public:
  explicit AdaptiveLiftOff(Interaction* session) : m_session(session) {
    m_session->SetAdaptiveLiftMode(false);
  }
  // The mode is set to true without looking at what it was before, so this class suits a caller
  // that has found the mode on, as GenerateRibbonBreakers checks.
  ~AdaptiveLiftOff() { m_session->SetAdaptiveLiftMode(true); }
  AdaptiveLiftOff(const AdaptiveLiftOff&) = delete;
  AdaptiveLiftOff& operator=(const AdaptiveLiftOff&) = delete;

 private:
  Interaction* m_session;
};

}  // namespace

// Sorts the seeds into candidates and entities already done, then either walks outward with the
// geometric finder or takes the candidates as they are. The given set overrides the blend tests:
// an entity in it becomes a candidate even when it is a blend.
void ConfigureManager2::GenerateRibbonBreakers(const std::set<int>& given) {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();

  // The entities whose radius the operations change.
  std::set<int> radiusChanged;
  for (Relation* relation : m_operationsManager->GetRelationsToChange())
    if (relation->GetType() == ZEM::RelationTypeRadius && relation->GetNumReferences() > 0)
      if (Reference* first = relation->GetReference(0))
        radiusChanged.insert(first->GetEntityTag());

  std::set<int> seeds = m_initialSeeds;
  if (session->GetAdaptiveLiftMode()) {
    std::vector<RefDefPair> data;
    {
      // The inner block ends the scope object straight after the seed data is read, so the rest of
      // the function runs with the mode on again.
      AdaptiveLiftOff off(session);
      GetSeedData(data);
    }
    seeds.clear();
    for (const RefDefPair& pair : data) seeds.insert(pair.first);
  }

  std::set<int> candidates;
  std::set<int> done;
  std::set<int> breakers;
  bool find = false;
  for (int seed : seeds) {
    // A blend face of the operations is not a candidate itself; the entities under it are examined
    // in its place. An under qualifies when it is given, when it is no blend, or when it is a
    // mutually dependent blend that is neither an operation's face nor merely labelled.
    if (m_operationBlendFaces.count(seed) != 0) {
      std::vector<int32_t> unders;
      session->EntityGetBlendUndersWithMutuallyDependent(seed, unders);
      for (int32_t under : unders) {
        const bool inGiven = given.count(under) != 0;
        if (inGiven || !session->EntityIsBlend(under) ||
            (m_operationBlendFaces.count(under) == 0 &&
             !session->EntityIsBlendLabelledOnly(under) &&
             session->EntityIsMutuallyDependentBlendNoChecks(under))) {
          candidates.insert(under);
          find = true;
        }
      }
      // Marking the seed as done keeps the walk below from following it if the finder returns it.
      done.insert(seed);
      continue;
    }
    const int kind = lx.EntityAskClass(seed);
    if (kind != LX_CLASS_face && kind != LX_CLASS_edge) continue;
    if (given.count(seed) == 0 && session->EntityIsBlend(seed)) {
      done.insert(seed);
      continue;
    }
    candidates.insert(seed);
    // An ordinary candidate does not call for the finder. A changed radius does, and so does a
    // qualifying under.
    if (radiusChanged.count(seed) != 0) find = true;
  }

  if (find) {
    RibbonFindScope scope(session);
    std::vector<int> wave(candidates.begin(), candidates.end());
    while (!wave.empty()) {
      std::vector<int> next;
      for (int tag : wave) {
        // Tags can turn up in several waves, and this insertion handles each one once. With
        // candidates 5 and 9, if 5 yields 9 and 12, the first wave handles 5 and 9, and the second
        // skips 9 and handles 12.
        if (!done.insert(tag).second) continue;
        const int kind = lx.EntityAskClass(tag);
        if (kind == LX_CLASS_edge || kind == LX_CLASS_face) breakers.insert(tag);
        // Coincident faces go into the breakers directly. They are not added to the next wave, so
        // the finder is not run from them unless it returns them itself.
        if (kind == LX_CLASS_face) InsertCoincidentFaces(session, tag, breakers);
        std::set<int> exclude;
        AddGeometricallyFoundCandidatesForBehaviourGroup(tag, false, false, true, next, exclude);
      }
      wave.swap(next);
    }
  } else {
    // Inserting into a std::set leaves its iterators valid, which lets the loop add to the set it
    // is walking.
    breakers = candidates;
    // Faces inserted behind the walk are reached by it in turn.
    for (auto it = breakers.begin(); it != breakers.end(); ++it)
      if (lx.EntityAskClass(*it) == LX_CLASS_face) InsertCoincidentFaces(session, *it, breakers);
    RemakeModelDataCache(session);
  }

  // By now either the scope's destructor or the branch above has remade the cache, so the breakers
  // land in the one that stays. Stored any earlier, they would be lost with the old cache.
  CacheMadeWhenNeeded(session)->SetMutuallyDependentRibbonBreakers(breakers);
  if (ZEM::PreConfigureFindingEndCallback callback =
          ZEM::StaticData::GetPreConfigureFindingEndCallback())
    callback();
}

void ConfigureManager2::PrePopulateCacheForEditedFacePatterns() {
  Interaction* session = GetInteraction();
  const std::vector<Pattern*> patterns = session->GetPatterns();
  for (Pattern* pattern : patterns) {
    // Patterns whose spacing is not being edited leave the cache untouched. For the others both
    // calls receive the same filtered faces.
    if (!m_operationsManager->IsFacePatternSpacingBeingEdited(pattern)) continue;
    std::vector<int32_t> faces;
    pattern->GetFilteredFaces(faces);
    ModelDataCache* cache = CacheMadeWhenNeeded(session);
    cache->PrePopulateCacheWithKnownNonChamfers(faces);
    cache->PrePopulateCacheWithFalse(faces, true, false);
  }
}

}  // namespace ZEMUNIT015
