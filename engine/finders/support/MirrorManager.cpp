/*
 * Works out which references mirrors tie together, once per structure, and serves later questions
 * from maps. Questions about groups and symmetries pass through GetStructureAnalyser, which leads
 * from a reference's tag to the analyser shared by its structure; a null there ends the question
 * with nothing found. The analyser yields the implied rigid groups, and from these come the
 * rigid-group symmetries, plain groups and rigid mirrors. They are stored for the whole structure,
 * and the Select methods pick out what concerns the asked reference. No method drops stored
 * answers when the model changes.
 */
#include "finders/support/MirrorManager.h"

#include <algorithm>

#include "foundation/Assertions.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
#include "model/structure/StructureAnalyser.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

using ReferenceGroup = MirrorManager::ReferenceGroup;

bool Holds(const ReferenceGroup& group, const Reference* reference) {
  return std::find(group.begin(), group.end(), reference) != group.end();
}

// By entity id, absent members first.
void SortById(ReferenceGroup& group) {
  // Two nulls compare as equal, which keeps the strict weak ordering that stable_sort needs.
  // Example: {id 9, null, id 4} becomes {null, id 4, id 9}.
  std::stable_sort(group.begin(), group.end(), [](const Reference* a, const Reference* b) {
    if (a == nullptr || b == nullptr) return a == nullptr && b != nullptr;
    return a->GetEntityId() < b->GetEntityId();
  });
}

StructureAnalyser::Groups AsObjectGroups(const std::vector<ReferenceGroup>& groups) {
  StructureAnalyser::Groups out;
  out.reserve(groups.size());
  for (const ReferenceGroup& group : groups) out.emplace_back(group.begin(), group.end());
  return out;
}

// Key of the maps held by reference, which must not be null here. This is GetTag, not the
// GetEntityTag that GetStructurePartnerTags hands out; the two must not be mixed.
int32_t TagOf(const Reference* reference) { return reference->GetTag(); }

}  // namespace

MirrorManager::MirrorManager(Interaction* session) : m_interaction(session) {}

MirrorManager::~MirrorManager() = default;

bool MirrorManager::RefIsInAStructure(Reference* reference) const {
  if (reference == nullptr) return false;
  std::vector<Object*> owners;
  reference->GetObjects(owners);
  return std::any_of(owners.begin(), owners.end(), [](Object* owner) {
    return dynamic_cast<StructureObject*>(owner) != nullptr;
  });
}

// All members of a structure must lead to one analyser, as other maps are keyed by its address.
// Example: the first question about A builds the analyser and enters A, B and C of its structure;
// a later one about C only reads the map.
StructureAnalyser* MirrorManager::GetStructureAnalyser(Reference* reference) {
  if (reference == nullptr) return nullptr;
  auto known = m_analyserMap.find(TagOf(reference));
  if (known != m_analyserMap.end()) return known->second;
  if (!RefIsInAStructure(reference)) {
    // The negative answer is kept too; it changes only if an analyser built for another reference
    // lists this one as a member.
    m_analyserMap[TagOf(reference)] = nullptr;
    return nullptr;
  }
  // Held through unique_ptr, so the raw pointers in the maps stay valid when the vector grows.
  m_analysers.push_back(std::make_unique<StructureAnalyser>(*reference));
  StructureAnalyser* analyser = m_analysers.back().get();
  for (Reference* member : analyser->GetAllReferencesOfStructure())
    if (member != nullptr) m_analyserMap[TagOf(member)] = analyser;
  // Entered separately in case the analyser's list leaves the reference out; without an entry,
  // each question would build another analyser.
  m_analyserMap[TagOf(reference)] = analyser;
  return analyser;
}

void MirrorManager::GetOperationRigidGroupReferences(std::vector<Reference*>& references) const {
  references.clear();
  if (m_interaction == nullptr) return;
  OperationsManager* operations = m_interaction->GetOperationsManager();
  if (operations == nullptr) return;
  std::vector<RefDefPair> pairs;
  operations->GetRigidGroupRDPArray(pairs);
  for (const RefDefPair& pair : pairs) {
    std::vector<Reference*> found;
    m_interaction->FindInReferenceMap(pair.first, pair.second, found);
    if (!found.empty() && found.front() != nullptr) references.push_back(found.front());
  }
}

// The reference serves only to reach the analyser. The groups are sorted before they are stored,
// so first and later callers get the same order.
void MirrorManager::GetImpliedRigidGroups(Reference* reference,
                                          std::vector<ReferenceGroup>& groups) {
  groups.clear();
  StructureAnalyser* analyser = GetStructureAnalyser(reference);
  if (analyser == nullptr) return;
  auto cached = m_impliedGroupCache.find(analyser);
  if (cached != m_impliedGroupCache.end()) {
    groups = cached->second;
    return;
  }
  std::vector<Reference*> rigid;
  GetOperationRigidGroupReferences(rigid);
  analyser->GetAllImpliedRigidReferenceGroups(m_interaction, rigid, groups);
  for (ReferenceGroup& group : groups) SortById(group);
  CacheImpliedRigidGroups(analyser, groups);
}

// Group members are entered as true first; emplace then adds the rest as false and leaves existing
// entries alone. Example: structure {1, 2, 3} with the one group {1, 2} gives 1 and 2 true, 3
// false.
void MirrorManager::CacheImpliedRigidGroups(StructureAnalyser* analyser,
                                            const std::vector<ReferenceGroup>& groups) {
  m_impliedGroupCache[analyser] = groups;
  for (const ReferenceGroup& group : groups)
    for (const Reference* member : group)
      if (member != nullptr) m_impliedGroupMembership[TagOf(member)] = true;
  for (const Reference* member : analyser->GetAllReferencesOfStructure())
    if (member != nullptr) m_impliedGroupMembership.emplace(TagOf(member), false);
}

// The return value says whether the answer is known, inGroup what it is. A reference outside any
// structure is a known no.
bool MirrorManager::LookupImpliedRigidGroupMembership(Reference* reference, bool& inGroup) {
  inGroup = false;
  if (GetStructureAnalyser(reference) == nullptr) return true;
  auto known = m_impliedGroupMembership.find(TagOf(reference));
  if (known == m_impliedGroupMembership.end()) return false;
  inGroup = known->second;
  return true;
}

// Looks up, computes if needed and looks up again; GetImpliedRigidGroups fills the membership map
// on the way, through CacheImpliedRigidGroups. If the second lookup finds nothing, the answer is
// no.
bool MirrorManager::ReferenceIsInRigidGroupImpliedByStructures(Reference* reference) {
  bool inGroup = false;
  if (LookupImpliedRigidGroupMembership(reference, inGroup)) return inGroup;
  std::vector<ReferenceGroup> groups;
  GetImpliedRigidGroups(reference, groups);
  const bool found = LookupImpliedRigidGroupMembership(reference, inGroup);
  Assertions::Check(found, "implied rigid group membership unknown after computing the groups");
  return found && inGroup;
}

void MirrorManager::AddMirrorRigidity(Reference* reference, std::vector<RefDefPair>& pairs) {
  std::vector<ReferenceGroup> groups;
  GetImpliedRigidGroups(reference, groups);
  for (const ReferenceGroup& group : groups) {
    if (!Holds(group, reference)) continue;
    for (const Reference* member : group)
      if (member != nullptr && member != reference) pairs.push_back(member->GetRefDefPair());
  }
}

void MirrorManager::FindMirrorSymmetries(Reference* reference, std::vector<MirrorSymmetry>& out) {
  out.clear();
  if (StructureAnalyser* analyser = GetStructureAnalyser(reference))
    analyser->FindMirrorSymmetriesOfReference(reference, out);
}

void MirrorManager::FindMirrorSymmetriesForBehaviourGraph(Reference* reference,
                                                          std::vector<MirrorSymmetry>& out) {
  out.clear();
  if (StructureAnalyser* analyser = GetStructureAnalyser(reference))
    analyser->FindAllMirrorSymmetriesFromSeed(*reference, out);
}

// Example: take groups {1, 2}, {3, 4} and {5, 6} and a mirror M that takes 1 to 3 and 2 to 4.
// Member 1 leads to the record of M with the first two groups; when members 2, 3 and 4 lead to an
// equal record, it is dropped. {5, 6} has no symmetry and ends in plain.
template <typename Symmetries>
void MirrorManager::CollectRigidGroupSymmetries(StructureAnalyser* analyser,
                                                const std::vector<ReferenceGroup>& implied,
                                                bool skipMirrorPlanes, Symmetries symmetriesOf,
                                                std::vector<RigidGroupSymmetry>& symmetries,
                                                std::vector<ReferenceGroup>& plain) {
  const StructureAnalyser::Groups objectGroups = AsObjectGroups(implied);
  std::set<ReferenceGroup> symmetric;
  for (const ReferenceGroup& group : implied) {
    for (Reference* member : group) {
      if (!Assertions::Check(member != nullptr, "an implied rigid group holds an absent member"))
        continue;
      if (skipMirrorPlanes &&
          !Assertions::Check(!StructureAnalyser::IsMirrorPlaneReference(member),
                             "an implied rigid group holds the plane of its own mirror"))
        continue;
      std::vector<MirrorSymmetry> found;
      symmetriesOf(member, found);
      for (const MirrorSymmetry& symmetry : found) {
        Reference* a = symmetry.second.first;
        Reference* b = symmetry.second.second;
        // When one group holds both ends, the symmetry maps within that group and says nothing
        // about a pair of groups.
        const bool together =
            std::any_of(implied.begin(), implied.end(),
                        [&](const ReferenceGroup& g) { return Holds(g, a) && Holds(g, b); });
        if (together) continue;
        // A fresh record each time: a mirror still null after the call means that no group
        // symmetry came of this pair.
        MirrorRigidSymmetryPairRecord built{nullptr, {}};
        analyser->GetRigidGroupSymmetry(symmetry, objectGroups, built);
        if (built.first == nullptr) continue;
        const bool known = std::any_of(symmetries.begin(), symmetries.end(),
                                       [&](const RigidGroupSymmetry& s) { return s == built; });
        if (known) continue;
        symmetries.push_back(built);
        symmetric.insert(built.second.first);
        symmetric.insert(built.second.second);
      }
    }
  }
  // Taken by copy so that the sort leaves implied as it is. The set compares vectors element by
  // element, so only a side that lists the same members in id order matches.
  for (ReferenceGroup group : implied) {
    SortById(group);
    if (symmetric.count(group) == 0) plain.push_back(group);
  }
}

MirrorManager::SymmetriesAndGroups MirrorManager::ComputeRigidGroupsAndSymmetriesForSolver(
    StructureAnalyser* analyser, const std::vector<ReferenceGroup>& implied) {
  SymmetriesAndGroups out;
  // A symmetry here needs two different groups, so a single one is passed on as plain without
  // asking the analyser.
  if (implied.size() < 2) {
    out.second = implied;
    return out;
  }
  CollectRigidGroupSymmetries(
      analyser, implied, false,
      [this](Reference* member, std::vector<MirrorSymmetry>& found) {
        FindMirrorSymmetries(member, found);
      },
      out.first, out.second);
  return out;
}

// The reference must belong to the analyser's structure: the groups are fetched through the one
// and stored under the other.
const MirrorManager::SymmetriesAndGroups& MirrorManager::GetRigidGroupsAndSymmetriesForSolver(
    StructureAnalyser* analyser, Reference* reference) {
  auto cached = m_solverCache.find(analyser);
  if (cached != m_solverCache.end()) return cached->second;
  std::vector<ReferenceGroup> implied;
  GetImpliedRigidGroups(reference, implied);
  return m_solverCache[analyser] = ComputeRigidGroupsAndSymmetriesForSolver(analyser, implied);
}

void MirrorManager::SelectSymmetriesAndGroupsOfReference(
    const SymmetriesAndGroups& all, Reference* reference,
    std::vector<RigidGroupSymmetry>& symmetries, std::vector<ReferenceGroup>& groups) {
  for (const RigidGroupSymmetry& symmetry : all.first)
    if (Holds(symmetry.second.first, reference) || Holds(symmetry.second.second, reference))
      symmetries.push_back(symmetry);
  for (const ReferenceGroup& group : all.second)
    if (Holds(group, reference)) groups.push_back(group);
}

void MirrorManager::FindRigidGroupsAndSymmetriesForSolver(
    Reference* reference, std::vector<RigidGroupSymmetry>& symmetries,
    std::vector<ReferenceGroup>& groups) {
  symmetries.clear();
  groups.clear();
  StructureAnalyser* analyser = GetStructureAnalyser(reference);
  if (analyser == nullptr) return;
  SelectSymmetriesAndGroupsOfReference(GetRigidGroupsAndSymmetriesForSolver(analyser, reference),
                                       reference, symmetries, groups);
}

// Only groups without a symmetry are asked for their rigid mirrors. There is no shortcut for a
// single group, which can still have mirrors.
MirrorManager::SymmetriesAndMirrors MirrorManager::ComputeRigidMirrorsAndRigidGroupSymmetries(
    StructureAnalyser* analyser, const std::vector<ReferenceGroup>& implied) {
  SymmetriesAndMirrors out;
  std::vector<ReferenceGroup> plain;
  CollectRigidGroupSymmetries(
      analyser, implied, true,
      [this](Reference* member, std::vector<MirrorSymmetry>& found) {
        FindMirrorSymmetriesForBehaviourGraph(member, found);
      },
      out.first, plain);
  for (const ReferenceGroup& group : plain)
    analyser->GetRigidMirrorsOfGroup(StructureAnalyser::Group(group.begin(), group.end()),
                                     out.second);
  return out;
}

void MirrorManager::SelectSymmetriesAndMirrorsOfReference(
    const SymmetriesAndMirrors& all, Reference* reference,
    std::vector<RigidGroupSymmetry>& symmetries, std::vector<Mirror*>& mirrors) {
  for (const RigidGroupSymmetry& symmetry : all.first)
    if (Holds(symmetry.second.first, reference) || Holds(symmetry.second.second, reference))
      symmetries.push_back(symmetry);
  for (Mirror* mirror : all.second) {
    std::vector<Reference*> leaves;
    mirror->GetAllLeafReferences(leaves, false);
    if (Holds(leaves, reference)) mirrors.push_back(mirror);
  }
}

void MirrorManager::FindRigidMirrorsAndRigidGroupSymmetriesForBehaviourGraph(
    Reference* reference, std::vector<RigidGroupSymmetry>& symmetries,
    std::vector<Mirror*>& mirrors) {
  symmetries.clear();
  mirrors.clear();
  // Asked anew on each call, before the stored analyser: a reference that has left its structure
  // gets empty lists even though m_analyserMap still knows it.
  if (!RefIsInAStructure(reference)) return;
  StructureAnalyser* analyser = GetStructureAnalyser(reference);
  if (analyser == nullptr) return;
  auto cached = m_behaviourGraphCache.find(analyser);
  if (cached == m_behaviourGraphCache.end()) {
    std::vector<ReferenceGroup> implied;
    GetImpliedRigidGroups(reference, implied);
    cached = m_behaviourGraphCache
                 .emplace(analyser, ComputeRigidMirrorsAndRigidGroupSymmetries(analyser, implied))
                 .first;
  }
  SelectSymmetriesAndMirrorsOfReference(cached->second, reference, symmetries, mirrors);
}

// Two matches count as none. The callers pass the null on to GetStructureAnalyser, which answers
// null in turn, so an ambiguous pair yields no data.
Reference* MirrorManager::GetSingleReference(const RefDefPair& pair) const {
  if (!Assertions::Check(m_interaction != nullptr, "the mirror manager has no session"))
    return nullptr;
  std::vector<Reference*> found;
  m_interaction->FindInReferenceMap(pair.first, pair.second, found);
  return found.size() == 1 ? found.front() : nullptr;
}

// The caller must pass the same delivered set from call to call, or structure objects already
// handled would be given again.
void MirrorManager::GetNewRCDataPreventingFindingAcrossMirrorSidesAndPatternOccurrences(
    const RefDefPair& pair, std::vector<StructureObject::RCDataForStructureObject>& data,
    StructureSet& delivered) {
  data.clear();
  Reference* reference = GetSingleReference(pair);
  if (StructureAnalyser* analyser = GetStructureAnalyser(reference))
    analyser->GetMirrorSideDataOfReference(reference, data, delivered);
}

// Example: for the group {1, 2, 3}, the call for 1 fills data with one subset of three pairs and
// marks all three tags, so a later call for 2 returns at the first test. The marks last as long as
// the manager.
void MirrorManager::GetNewRCDataToPreventFindingBetweenImpliedRigidGroups(
    const RefDefPair& pair, StructureObject::RCDataForStructureObject& data) {
  Reference* reference = GetSingleReference(pair);
  if (GetStructureAnalyser(reference) == nullptr ||
      !ReferenceIsInRigidGroupImpliedByStructures(reference) ||
      m_impliedGroupConditionReferences.count(TagOf(reference)) != 0)
    return;
  std::vector<ReferenceGroup> groups;
  GetImpliedRigidGroups(reference, groups);
  auto group = std::find_if(groups.begin(), groups.end(),
                            [&](const ReferenceGroup& g) { return Holds(g, reference); });
  if (group == groups.end()) return;
  if (group->size() > 1) {
    std::vector<RefDefPair> pairs;
    for (const Reference* member : *group)
      if (member != nullptr) pairs.push_back(member->GetRefDefPair());
    data.assign(1, pairs);
  }
  for (const Reference* member : *group)
    if (member != nullptr) m_impliedGroupConditionReferences.insert(TagOf(member));
}

// Treats partnership as mutual and fills the entry of each member from one answer. Example:
// reference 1 with partners {2, 3, 2} gives members {2, 3, 1}; then 1 has {2, 3}, 2 has {3, 1} and
// 3 has {2, 1}.
void MirrorManager::CacheStructurePartners(Reference* reference,
                                           const std::vector<Reference*>& partners) {
  std::vector<Reference*> members;
  for (Reference* partner : partners)
    if (partner != nullptr && partner != reference && !Holds(members, partner))
      members.push_back(partner);
  members.push_back(reference);
  for (Reference* member : members) {
    std::vector<Reference*>& others = m_partnerCache[TagOf(member)];
    others.clear();
    for (Reference* other : members)
      if (other != member) others.push_back(other);
  }
}

void MirrorManager::GetStructurePartnerReferences(Reference* reference,
                                                  std::vector<Reference*>& partners) {
  partners.clear();
  if (reference == nullptr) return;
  auto cached = m_partnerCache.find(TagOf(reference));
  if (cached == m_partnerCache.end()) {
    StructureAnalyser* analyser = GetStructureAnalyser(reference);
    if (analyser == nullptr) return;
    std::vector<Reference*> found;
    analyser->GetStructurePartners(reference, found);
    CacheStructurePartners(reference, found);
    // Always found: CacheStructurePartners enters the reference itself, with an empty list when it
    // has no partners.
    cached = m_partnerCache.find(TagOf(reference));
  }
  partners = cached->second;
}

void MirrorManager::GetStructurePartnerTags(int32_t tag, std::vector<int32_t>& out) {
  if (m_interaction == nullptr) return;
  std::vector<Reference*> found;
  m_interaction->FindInReferenceMap(tag, nullptr, found);
  if (found.size() != 1) return;
  std::vector<Reference*> partners;
  GetStructurePartnerReferences(found.front(), partners);
  for (const Reference* partner : partners) out.push_back(partner->GetEntityTag());
}

// Pairs by the analyser's images, not by position. Example: for {1, 2} and {3, 4} with 1 imaged on
// 4 and 2 on 3, remaining shrinks from {3, 4} to {3} and then to nothing. If 2 were imaged on 4 as
// well, it would not be found and the result would be false.
bool MirrorManager::ConvertRigidGroupSymmetryToMirrorSymmetries(const RigidGroupSymmetry& symmetry,
                                                                std::vector<MirrorSymmetry>& out) {
  const ReferenceGroup& first = symmetry.second.first;
  const ReferenceGroup& second = symmetry.second.second;
  if (first.size() != second.size() || first.empty()) return false;
  StructureAnalyser* analyser = GetStructureAnalyser(first.front());
  if (analyser == nullptr) return false;
  ReferenceGroup remaining = second;
  for (Reference* member : first) {
    MirrorSymmetry image{nullptr, {nullptr, nullptr}};
    Reference* partner = analyser->GetMirrorPartner(member, symmetry.first, image);
    auto at = std::find(remaining.begin(), remaining.end(), partner);
    // The null test matters even after a successful find, since a null partner would match an
    // absent member of the group.
    if (partner == nullptr || at == remaining.end()) return false;
    out.push_back(image);
    remaining.erase(at);
  }
  return true;
}

// The whole climb is stored, an empty result included. Example: own mirror A with parents B and C,
// where B also has parent C, gives {A, B, C}.
void MirrorManager::GetMirrorsOfReference(Reference* reference, std::vector<Mirror*>& mirrors) {
  mirrors.clear();
  if (reference == nullptr) return;
  auto cached = m_mirrorsOfReference.find(TagOf(reference));
  if (cached == m_mirrorsOfReference.end()) {
    std::vector<Mirror*> found;
    reference->GetMirrors(found);
    // Breadth first up the parents; each mirror once.
    for (size_t i = 0; i < found.size(); ++i) {
      // found grows inside this loop, so it is walked by index; push_back may invalidate
      // iterators.
      std::vector<Mirror*> parents;
      found[i]->GetParentMirrors(parents);
      for (Mirror* parent : parents)
        if (parent != nullptr && std::find(found.begin(), found.end(), parent) == found.end())
          found.push_back(parent);
    }
    cached = m_mirrorsOfReference.emplace(TagOf(reference), found).first;
  }
  mirrors = cached->second;
}

}  // namespace ZEMUNIT015
