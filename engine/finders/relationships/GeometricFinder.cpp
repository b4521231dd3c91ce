/*
 * Sets up, reconfigures and wipes the finder's state for a session and a set of options.
 * Initialise stores the options first, because SetupFindLevels reads them to build the table of
 * relationship kinds against geometry kinds, from which the enabled-kind mask and the desired
 * geometry set are derived. The memos of ignored entities and body candidates depend on that table
 * and are dropped when it changes. Clear wipes the memos as well, and raises two flags that make
 * the next build enter the exclusions again. The relation query is created once a session is known
 * and belongs to this object.
 */
#include "finders/relationships/GeometricFinder.h"

#include "finders/relations/RelationQuery.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/RelationshipFinder.h"
#include "model/base/Reference.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Only 1 means "look for this"; 0 and -1 both count as disabled, -1 recording that the combination
// is not supported. Level one is the case that depends on the seed: it gives 1 while an initial
// seed is completed and 0 for later seeds.
int LevelEntry(ZEM::GeometricFindLevel level, bool initialSeed) {
  switch (level) {
    case ZEM::GeometricFindLevelNotSupported:
      return -1;
    case ZEM::GeometricFindLevelOne:
      return initialSeed ? 1 : 0;
    case ZEM::GeometricFindLevelAll:
      return 1;
    default:
      return 0;
  }
}

// Null references are skipped, and the set collapses references that share a pair.
void InsertRefDefPairs(const std::vector<Reference*>& references,
                       std::set<RefDefPair, RefDefPairLessThan>& pairs) {
  for (const Reference* reference : references)
    if (reference != nullptr) pairs.insert(reference->GetRefDefPair());
}

}  // namespace

GeometricFinder::GeometricFinder(Interaction* session, bool excludePatternSpacingFaces,
                                 bool bypassHost)
    : m_interaction(session),
      m_cache(session),
      m_excludePatternSpacingFaces(excludePatternSpacingFaces),
      m_bypassHost(bypassHost) {
  if (session != nullptr) Initialise(true, session->GetGeometricFindOptions());
}

GeometricFinder::~GeometricFinder() {
  // The offset finder's destructor does not delete its chains, so they must be released here while
  // the nested finders still exist. Called from a destructor, the virtual Clear runs this class's
  // version, not a subclass's.
  Clear();
  delete m_relationQuery;
}

void GeometricFinder::SetInteraction(Interaction* session) {
  m_interaction = session;
  m_cache.SetInteraction(session);
}

void GeometricFinder::Initialise(bool clear, GeometricFindOptions* options) {
  if (clear) Clear();
  m_options = options;
  // Lowering the flag gets the call below past its early return, so the table is rebuilt even if
  // the last build was also for an initial seed.
  m_levelFlag = false;
  SetupFindLevels(true);
  InitialiseNestedFinders(options);
  m_cache.ClearFoundObjects();
  if (m_cache.GetFoundRelationships().empty() && !m_bypassHost && m_interaction != nullptr)
    m_interaction->DestroyFoundRelationshipInformation();
  if (m_relationQuery == nullptr && m_interaction != nullptr)
    m_relationQuery = new RelationQuery(m_interaction);
}

void GeometricFinder::InitialiseNestedFinders(GeometricFindOptions* options) {
  m_coplaxisFinder.Initialise(this, options);
  m_symmetryFinder.Initialise(this, options);
  m_tangentAtEdgeFinder.SetOwner(this);
  m_tangentAtEdgeFinder.Clear();
  // Without options the offset finder keeps the size ratio it already has.
  m_offsetFinder.Setup(this, options != nullptr ? options->GetMinimumOffsetSizeRatio()
                                                : m_offsetFinder.GetMinimumOffsetSizeRatio());
  m_offsetFinder.Clear();
}

void GeometricFinder::SetupFindLevels(bool initialSeed) {
  // Only a change of the flag rebuilds.
  if (initialSeed == m_levelFlag) return;
  m_levelFlag = initialSeed;
  // The flag has already been switched here, so without options the old table stays in place under
  // the new flag.
  if (m_options == nullptr) return;

  // The table, the enabled kinds and the desired geometry kinds, and whether any moved.
  LevelTable old;
  std::copy(&m_findLevels[0][0], &m_findLevels[0][0] + kRelationshipKindCount * kGeometryKindCount,
            &old[0][0]);
  const FindRelationshipTypes oldEnabled = m_enabledTypes;
  const std::set<ZEM::GeometricFindGeometryType> oldDesired = m_desiredGeometryTypes;
  m_enabledTypes = 0;
  m_desiredGeometryTypes.clear();
  bool changed = false;
  for (int r = 0; r < kRelationshipKindCount; ++r) {
    for (int g = 0; g < kGeometryKindCount; ++g) {
      const int entry =
          LevelEntry(m_options->GetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(r),
                                             static_cast<ZEM::GeometricFindGeometryType>(g)),
                     initialSeed);
      m_findLevels[r][g] = entry;
      // If a combination is at level one, switching from initial to later seeds turns its entry
      // from 1 to 0 and counts as a change. If every supported combination is at level all, the
      // entries stay 1 and the memos survive the switch.
      changed = changed || entry != old[r][g];
      if (entry == 1) {
        m_desiredGeometryTypes.insert(static_cast<ZEM::GeometricFindGeometryType>(g));
        // Kinds 0 and 3 enabled give 1 + 8 = 9. A kind needs just one geometry kind at entry 1 to
        // have its bit set.
        m_enabledTypes |= 1u << r;
      }
    }
  }
  // The mask and the geometry set are also handed out by non-const reference, so they can differ
  // from what the old table implied and are compared separately.
  changed = changed || m_enabledTypes != oldEnabled || m_desiredGeometryTypes != oldDesired;

  // The self-symmetry and mirror modes from the options.
  m_selfSymmetricBehaviour = m_options->GetSelfSymmetricBehaviour();
  m_mirrorsMode = m_options->GetFindGeometricMirrorsMode();

  // A rebuilt table starts the memo afresh. The faces under pattern-spacing edit are then
  // entered again, or they would take part in the find after the first rebuild.
  if (changed || m_exclusionsStale) {
    m_ignoredEntities.clear();
    m_bodyCandidates.clear();
    if (m_interaction != nullptr) {
      std::vector<Reference*> excluded;
      m_interaction->GetRectangularPatternExcludedOccurrenceReferences(excluded);
      for (const Reference* reference : excluded)
        if (reference != nullptr) m_ignoredEntities.emplace(reference->GetEntityTag(), true);
    }
    m_exclusionsStale = false;
    m_patternSpacingFacesPending = true;
  }

  // Faces of an edited pattern spacing are ignored when the options say so.
  if (m_patternSpacingFacesPending && m_excludePatternSpacingFaces && m_interaction != nullptr) {
    std::set<int32_t> faces;
    m_interaction->GetFacePatternSpacingEditedFaces(faces);
    for (int32_t face : faces) m_ignoredEntities.emplace(face, true);
    m_patternSpacingFacesPending = false;
  }

  // Virtual geometries, entered once.
  if (m_globalVirtualGeometries.empty() && m_localVirtualGeometries.empty())
    EnterVirtualGeometries();

  // Entities the options exclude are ignored.
  std::set<int> excluded;
  m_options->GetGeometricEntitiesToExclude(excluded);
  for (int tag : excluded) m_ignoredEntities.emplace(tag, true);
}

// Needs non-null options, which SetupFindLevels checks before calling. It runs only while both
// sets are empty, so new virtual geometries in the options are not picked up until Clear has
// emptied the sets.
void GeometricFinder::EnterVirtualGeometries() {
  std::vector<Reference*> global;
  std::vector<Reference*> local;
  if (m_options->GetUseAllVirtualGeoms()) {
    if (m_interaction != nullptr) m_interaction->SplitVirtualGeometryReferences(global, local);
  } else {
    global = m_options->GetGlobalVirtualGeoms();
    local = m_options->GetLocalVirtualGeoms();
  }
  InsertRefDefPairs(global, m_globalVirtualGeometries);
  InsertRefDefPairs(local, m_localVirtualGeometries);
}

void GeometricFinder::Clear() {
  m_cache.Clear();
  m_ignoredEntities.clear();
  m_bodyCandidates.clear();
  m_bodyFaces.clear();
  m_parentBodies.clear();
  m_globalVirtualGeometries.clear();
  m_localVirtualGeometries.clear();
  m_bodyEdges.clear();
  m_bodyVertices.clear();
  m_coplaxisFinder.Clear();
  m_symmetryFinder.Clear();
  m_tangentAtEdgeFinder.Clear();
  m_offsetFinder.Clear();
  // The find-level table outlives a clear, so a rebuild with equal levels would see no change.
  // This flag makes it enter the excluded references again anyway.
  m_exclusionsStale = true;
  m_patternSpacingFacesPending = true;
  // Other finders can work on the same session, so only the one registered with the session's
  // relationship finder discards the session's found information.
  if (m_interaction != nullptr &&
      m_interaction->GetRelationshipFinder().GetGeometricFinder() == this)
    m_interaction->DestroyFoundRelationshipInformation();
}

// The geometry kind comes first here, while the table is indexed by relationship kind first. Kinds
// out of range answer false.
bool GeometricFinder::IsFindEnabledForGeometryType(int geometryKind, int relationshipKind) const {
  if (relationshipKind < 0 || relationshipKind >= kRelationshipKindCount || geometryKind < 0 ||
      geometryKind >= kGeometryKindCount)
    return false;
  return m_findLevels[relationshipKind][geometryKind] == 1;
}

// Serves a finder that was given its session after construction. The result is null while there is
// no session, and the finder keeps ownership of it.
RelationQuery* GeometricFinder::GetOrCreateRelationQuery() {
  if (m_relationQuery == nullptr && m_interaction != nullptr)
    m_relationQuery = new RelationQuery(m_interaction);
  return m_relationQuery;
}

bool GeometricFinder::CheckSymmetricRelation(GeometryData& a, GeometryData& b,
                                             GeometryData& plane, bool* geometricMatch) {
  bool fullMatch = false;
  // Without a session there is no query to run the tests.
  if (m_relationQuery == nullptr) {
    if (geometricMatch != nullptr) *geometricMatch = false;
    return false;
  }
  m_relationQuery->DoSymmetricIsSatisfiedQuery(a, b, plane, *this, false, fullMatch,
                                               geometricMatch);
  return fullMatch;
}

std::set<ZEM::GeometricFindRelationshipType> GeometricFinder::TestGetDesiredRelationshipTypes()
    const {
  std::set<ZEM::GeometricFindRelationshipType> kinds;
  for (int r = 0; r < kRelationshipKindCount; ++r)
    if ((m_enabledTypes & (1u << r)) != 0)
      kinds.insert(static_cast<ZEM::GeometricFindRelationshipType>(r));
  return kinds;
}

// Checks one direction only: each excluded tag must be memoised as ignored, while further ignored
// entities do not matter. An empty exclusion set passes; null options fail.
bool GeometricFinder::TestIsSetOfEntitiesToExcludeInSyncWithOriginalData() const {
  if (m_options == nullptr) return false;
  std::set<int> excluded;
  m_options->GetGeometricEntitiesToExclude(excluded);
  for (int tag : excluded) {
    const auto it = m_ignoredEntities.find(tag);
    if (it == m_ignoredEntities.end() || !it->second) return false;
  }
  return true;
}

void GeometricFinder::TestSetupFindOptions(bool initialSeed, GeometricFindOptions* options) {
  m_options = options;
  // Asking for the opposite flag first ensures that the second call sees a change. For initialSeed
  // true with the flag already true, the first call builds for false and the second for true; with
  // the flag false, the first returns at once and the second builds.
  SetupFindLevels(!initialSeed);
  SetupFindLevels(initialSeed);
  InitialiseNestedFinders(options);
}

}  // namespace ZEMUNIT015
