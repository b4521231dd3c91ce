/*
 * Answers whether a reference is fixed, for one relation subtype, and remembers the answer for
 * everything rigidly tied to it. Pairs fixed by the configure are kept apart from answers computed
 * from relations, and they win over them. A miss in both goes to ComputeIsFixed, which asks the
 * owner for the tied pairs and tests them one by one.
 */
#include "configure/behaviour/FixedReferenceCache.h"

#include "configure/manager1/ConfigureManager.h"
#include "model/base/Reference.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

FixedReferenceCache::FixedReferenceCache(Interaction* interaction, ZEM::RelationSubtype subtype)
    : m_interaction(interaction), m_subtype(subtype) {}

FixedReferenceCache::~FixedReferenceCache() = default;

bool FixedReferenceCache::IsFixed(const Reference* reference) {
  return IsFixed(reference->GetRefDefPair());
}

bool FixedReferenceCache::IsFixed(const RefDefPair& refDef) {
  // Asked before the stored answers, so a false remembered earlier does not hide a pair that the
  // configure has fixed since.
  if (IsFixedByConfigure(refDef)) return true;
  auto answer = m_answers.find(refDef);
  if (answer != m_answers.end()) return answer->second;
  return ComputeIsFixed(refDef);
}

bool FixedReferenceCache::ComputeIsFixed(const RefDefPair& refDef) {
  std::vector<RefDefPair> tied, classReferences, parentHeads;
  if (m_owner != nullptr) {
    // Algorithm 3 is the one case in which classes are not followed.
    const bool followClasses = m_owner->GetGeometricFindAlgorithm() != 3;
    m_owner->GetRigidlyTiedRefDefPairs(refDef, tied, classReferences, parentHeads, m_subtype,
                                       followClasses);
  }
  bool fixed = false;
  // One fixed member fixes the whole tied group, so the loop stops at the first. Without an owner
  // the lists are empty and the answer is false.
  for (const RefDefPair& pair : tied) {
    if ((fixed = IsFixedDirectly(pair))) break;
  }
  if (!fixed) {
    for (const RefDefPair& pair : classReferences) {
      if ((fixed = IsFixedDirectly(pair))) break;
    }
  }
  const auto record = [this, fixed](const std::vector<RefDefPair>& pairs) {
    for (const RefDefPair& pair : pairs) {
      m_answers[pair] = fixed;
      if (fixed) m_fixed.insert(pair);
    }
  };
  // Tied pairs share the answer either way: if A, B and C are tied and only C is fixed, all three
  // are stored as true. Class references are tested but not stored.
  record(tied);
  // Parent heads were not tested themselves, so they take over a true answer but never a false
  // one.
  if (fixed) record(parentHeads);
  return fixed;
}

bool FixedReferenceCache::IsFixedDirectly(const RefDefPair& refDef) const {
  if (m_owner != nullptr && UpdateManager::IsBeingReplaced(m_owner->GetSolver(), refDef.first))
    return false;
  std::vector<Reference*> references;
  m_interaction->FindInReferenceMap(refDef.first, refDef.second, references);
  if (references.empty()) return false;
  Reference* reference = references.front();
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  for (Relation* relation : relations) {
    // A relation counts only if it is of the fixed type, the reference's membership in it is not
    // relaxed and its subtype is the cache's own. The first to pass decides.
    if (relation->GetType() != ZEM::RelationTypeFixed) continue;
    if (FoundDataMember::IsMembershipRelaxed(reference, relation)) continue;
    if (relation->GetRelationSubtype(reference) != m_subtype) continue;
    return !m_owner->IsRelationRelaxed(relation);
  }
  return false;
}

void FixedReferenceCache::AddFixedByConfigure(const RefDefPair& refDef) {
  // A pair already present, even one added as tied to another, is not expanded again.
  if (!m_fixedByConfigure.insert(refDef).second) return;
  std::vector<RefDefPair> tied, classReferences, parentHeads;
  if (m_owner != nullptr)
    m_owner->GetRigidlyTiedRefDefPairs(refDef, tied, classReferences, parentHeads, m_subtype,
                                       true);
  m_fixedByConfigure.insert(tied.begin(), tied.end());
  m_fixedByConfigure.insert(parentHeads.begin(), parentHeads.end());
}

// Adds to the set without clearing it. Pairs whose stored answer is false are left out, as m_fixed
// receives only the true ones.
void FixedReferenceCache::GetFixedRefDefPairs(RefDefPairSet& out) const {
  out.insert(m_fixedByConfigure.begin(), m_fixedByConfigure.end());
  out.insert(m_fixed.begin(), m_fixed.end());
}

// Pairs that share an entity collapse into one tag.
void FixedReferenceCache::GetEntitiesInFixedCache(std::set<int>& out) const {
  for (const RefDefPair& pair : m_fixedByConfigure) out.insert(pair.first);
  for (const RefDefPair& pair : m_fixed) out.insert(pair.first);
}

}  // namespace ZEMUNIT015
