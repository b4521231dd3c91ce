/*
 * Manages the state that one find leaves behind and answers questions about its seeds. Setting the
 * session passes it on to both owned helpers; Initialise then resets the per-find memos, settles
 * the options and restarts the helpers, so the session has to be in place by then. Seed and
 * chamfer queries ask the configure manager first and fall back to the session only when there is
 * none. Visited seeds are held twice, as a set for lookup and as a list for order, and every
 * change here keeps the two in step.
 */
#include "finders/relationships/RelationshipFinder.h"

#include "configure/base/ConfigureManagerBase.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/support/RedundantDataManager.h"
#include "foundation/NotBuilt.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

RelationshipFinder::RelationshipFinder()
    : m_geometricFinder(new GeometricFinder(nullptr, true, false)),
      m_redundantDataManager(new RedundantDataManager(nullptr, nullptr)) {
  // The geometric finder keeps a pointer back to this object, so the two stay paired for life.
  m_geometricFinder->SetRelationshipFinder(this);
}

RelationshipFinder::~RelationshipFinder() {
  // The session owns this finder and is going away (or is a rollback copy that shares what
  // the live session holds): nothing of it may be touched from here.
  m_geometricFinder->SetInteraction(nullptr);
  m_redundantDataManager->SetInteraction(nullptr);
  // Both helpers have lost their session by now, so clearing them runs without one.
  m_geometricFinder->Clear();
  delete m_geometricFinder;
  m_redundantDataManager->Clear();
  delete m_redundantDataManager;
}

RelationshipFinder& RelationshipFinder::operator=(const RelationshipFinder& other) {
  if (this == &other) return *this;
  // The helper pointers are left out because each finder deletes its own; copying them would
  // delete the same object twice.
  m_relatedEntities = other.m_relatedEntities;
  m_pureBlendMemo = other.m_pureBlendMemo;
  m_ignoredRelationshipTypes = other.m_ignoredRelationshipTypes;
  return *this;
}

// Each helper holds its own session pointer, so all three change together. Null detaches them.
void RelationshipFinder::SetInteraction(Interaction* session) {
  m_interaction = session;
  m_geometricFinder->SetInteraction(session);
  m_redundantDataManager->SetInteraction(session);
}

// Compares addresses: a second finder working on the same session gets false here, as does one
// without a session.
bool RelationshipFinder::IsSessionFinder() const {
  return m_interaction != nullptr && &m_interaction->GetRelationshipFinder() == this;
}

void RelationshipFinder::Initialise(GeometricFindOptions* options) {
  // The seeds visited so far and the options.
  m_visitedSeedList.clear();
  // Cleared together with the list; a seed left in only one of them would be skipped or recorded
  // wrongly later.
  m_visitedSeeds.clear();
  m_options = options;

  // The objects found by the last find are forgotten; the others' state is kept to undo.
  if (IsSessionFinder()) {
    // This manager belongs to the session, so a second finder must not reset it in the middle of
    // the session's own find.
    NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
    objects.ClearFoundLevels();
    objects.SavePreFindState();
  }

  // Per-find memos.
  m_relatedEntities.clear();
  m_pureBlendMemo.clear();
  m_ignoredRelationshipTypes = 0;
  // These are plain pointers to equivalence classes recorded earlier, so none may carry over into
  // the new find.
  m_redundantPairOwners.clear();

  // One request clears the cache once.
  bool clear = false;
  if (m_interaction != nullptr) {
    // Creates the update manager on demand, since the clear request is stored there;
    // GetConfigureManager below only looks one up.
    if (m_interaction->GetUpdateManager() == nullptr) m_interaction->CreateUpdateManager();
    if (UpdateManager* manager = m_interaction->GetUpdateManager()) {
      clear = manager->GetClearGeometricFinderCacheBeforeConfigure();
      // Reading the request also consumes it: the first Initialise after a request passes true to
      // the helpers, the next one false.
      if (clear) manager->SetClearGeometricFinderCacheBeforeConfigure(false);
    }
  }

  // Profile-vertex symmetry from the configure manager, else from the session's options.
  if (ConfigureManagerBase* manager = GetConfigureManager()) {
    m_ignoreProfileVertexSymmetry = manager->GetIgnoreProfileVertexSymmetry();
  } else if (IsSessionFinder()) {
    // Null options leave the flag at its previous value.
    if (options != nullptr)
      m_ignoreProfileVertexSymmetry = options->GetIgnoreProfileVertexSymmetry();
  } else if (m_interaction != nullptr) {
    // A second finder takes over the flag of the session's finder, which must therefore have been
    // initialised first.
    m_ignoreProfileVertexSymmetry =
        m_interaction->GetRelationshipFinder().GetIgnoreProfileVertexSymmetry();
  }

  // The geometric finder and the redundant data manager start afresh.
  m_geometricFinder->Initialise(clear, options);
  // Runs after the geometric finder's own restart because it receives that finder, and with the
  // same clear flag so that both keep or drop their data together.
  m_redundantDataManager->Initialise(m_geometricFinder, clear);
}

// Visited seeds, memos and options stay as they are; Initialise resets those.
void RelationshipFinder::ClearFoundRelationships() {
  m_geometricFinder->Clear();
  m_redundantDataManager->Clear();
  m_redundantPairOwners.clear();
}

bool RelationshipFinder::Compare(RelationshipFinder&, TaggedEntity::CompareMode) { return true; }

bool RelationshipFinder::Serialize(SnapshotXMLIO& io, bool& present) {
  present = false;
  // Writing, or reading a snapshot without the element, counts as success; the caller tells this
  // apart by present being false.
  if (!io.IsReading() || !io.BeginElement("RelationshipFinder", -1)) return true;
  present = true;
  const bool ok = m_interaction != nullptr &&
                  m_interaction->GetNonPersistentObjectManager().SerializeObjects(io);
  // The element is closed even when reading its objects failed or there is no session, so the
  // reader does not stay inside it.
  io.EndElement(true, true);
  return ok;
}

EquivalenceClass* RelationshipFinder::RedundantRefDefPairGetOwningEC(const RefDefPair& pair) const {
  const auto it = m_redundantPairOwners.find(pair);
  return it != m_redundantPairOwners.end() ? it->second : nullptr;
}

void RelationshipFinder::RemoveVisitedRefDefPairs(
    const std::set<RefDefPair, RefDefPairLessThan>& keepA,
    const std::set<RefDefPair, RefDefPairLessThan>& keepB) {
  // With the list A, B, C, keepA holding A and keepB holding C, the list becomes A, C and B also
  // leaves the set.
  std::vector<RefDefPair> kept;
  for (const RefDefPair& seed : m_visitedSeedList) {
    if (keepA.count(seed) != 0 || keepB.count(seed) != 0)
      kept.push_back(seed);
    else
      m_visitedSeeds.erase(seed);
  }
  m_visitedSeedList = std::move(kept);
}

bool RelationshipFinder::IgnoreEntityAsChamfer(const std::vector<int32_t>& tags) {
  // While a configure runs only its pure chamfers are left out.
  ConfigureManagerBase* manager = GetConfigureManager();
  for (int32_t tag : tags) {
    // With a configure manager its answer is final: a tag it does not call a pure chamfer is not
    // tried against the session. One hit is enough, and an empty list gives false.
    if (manager != nullptr ? manager->IsPureChamfer(tag)
                           : m_interaction != nullptr && m_interaction->EntityIsChamfer(tag, nullptr))
      return true;
  }
  return false;
}

bool RelationshipFinder::IsSeedCompletedAndPreFiltered(const RefDefPair& seed) const {
  return m_geometricFinder != nullptr && m_geometricFinder->GetFoundData().IsRefDefPairCompleted(seed) &&
         m_redundantDataManager != nullptr && m_redundantDataManager->IsRefDefPairPreFiltered(seed);
}

bool RelationshipFinder::IsInitialSeed(const RefDefPair& seed) const {
  // The configure manager is asked about the first tag alone, while the session's set is searched
  // for the whole pair.
  if (ConfigureManagerBase* configure = GetConfigureManager())
    return configure->IsInitialSeedEntity(seed.first);
  return m_interaction != nullptr && m_interaction->GetInitialSeedRefDefPairs().count(seed) != 0;
}

void RelationshipFinder::GetInitialSeeds(std::vector<RefDefPair>& out) const {
  // Cleared up front, so the result is empty when there is neither a configure manager nor a
  // session.
  out.clear();
  if (ConfigureManagerBase* configure = GetConfigureManager()) {
    configure->GetSeedData(out);
    return;
  }
  if (m_interaction != nullptr)
    out.assign(m_interaction->GetInitialSeedRefDefPairs().begin(),
               m_interaction->GetInitialSeedRefDefPairs().end());
}

ConfigureManagerBase* RelationshipFinder::GetConfigureManager() const {
  // Null means that no configure manager is available, which callers take as the signal to use the
  // session's data.
  if (m_interaction == nullptr || m_interaction->GetUpdateManager() == nullptr) return nullptr;
  return m_interaction->GetUpdateManager()->GetConfigureManager();
}

void RelationshipFinder::GetOperationSeedData(std::vector<RefDefPair>& seeds) const {
  seeds.clear();
  if (ConfigureManagerBase* configure = GetConfigureManager()) {
    configure->GetSeedData(seeds);
    return;
  }
  // Differs from GetInitialSeeds only here: the fallback is the session's seed pairs rather than
  // its initial ones.
  if (m_interaction != nullptr) seeds = m_interaction->GetSeedRefDefPairs();
}

void RelationshipFinder::TestSetFindState(const std::set<int32_t>& related,
                                          const std::map<int32_t, bool>& memo,
                                          uint32_t ignoredTypes) {
  // Sets exactly the three members that assignment copies.
  m_relatedEntities = related;
  m_pureBlendMemo = memo;
  m_ignoredRelationshipTypes = ignoredTypes;
}

const GeometricFinderCache& RelationshipFinder::TestGetGeometricFinderCache() const {
  return m_geometricFinder->TestGetGeometricFinderCache();
}

void RelationshipFinder::TestSetGeometricFinderCache(const GeometricFinderCache& cache) {
  m_geometricFinder->TestSetGeometricFinderCache(cache);
}

// Leaves the redundant data and the pair owners alone, unlike ClearFoundRelationships.
void RelationshipFinder::TestClearGeometricFinder() { m_geometricFinder->Clear(); }

NonPersistentObjectManager* RelationshipFinder::TestGetNonPersistentObjectManager() const {
  return m_interaction != nullptr ? &m_interaction->GetNonPersistentObjectManager() : nullptr;
}

const std::set<TaggedEntity*, TaggedEntityPtrLessThan>* RelationshipFinder::TestGetCreatedObjects()
    const {
  // The pointer handed out refers to the manager's own container, not a copy.
  NonPersistentObjectManager* objects = TestGetNonPersistentObjectManager();
  return objects != nullptr ? &objects->GetCreatedObjects() : nullptr;
}

const std::map<TaggedEntity*, int, TaggedEntityPtrLessThan>*
RelationshipFinder::TestGetFoundObjects() const {
  NonPersistentObjectManager* objects = TestGetNonPersistentObjectManager();
  return objects != nullptr ? &objects->GetFoundObjects() : nullptr;
}

void RelationshipFinder::TestConstructFoundRelationshipRefDefPairSetVec(
    FoundRelationship::RefDefPairSetVec& out,
    const std::vector<FoundRelationship*>& relationships) {
  FoundRelationship::ConstructFoundRelationshipRefDefPairSetVec(out, relationships);
}

void RelationshipFinder::TestVisitSeed(const RefDefPair& seed) {
  // Only a seed new to the set joins the list, so visiting A, B, A leaves the list at A, B.
  if (m_visitedSeeds.insert(seed).second) m_visitedSeedList.push_back(seed);
}

}  // namespace ZEMUNIT015
