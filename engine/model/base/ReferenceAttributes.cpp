// The anchoring of references on bodies: lookups from entities and bodies, and what an edit did
// to a reference's group. Attribute pointers are keys: a reference is used only once a live
// session's tag index is found to hold that address.
#include <zem/Interface.h>
#include <zem/InterfaceManager.h>

#include <algorithm>
#include <map>
#include <set>

#include "edits/ReferenceChangeRecord.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

constexpr const char* kPointerField = "ZEMObject";

// The tag of the attribute definition this session uses, or 0 without a session.
// GetReferenceFromAttribute stops on 0 itself, while other callers hand the tag straight to the
// kernel query.
int32_t AttDefOf(Interaction* session) {
  return session != nullptr ? session->GetReferenceAttDefTag() : 0;
}

// The reference a pointer pair names, of this session or of another live one whose interface is
// the second pointer; null otherwise.
Reference* NamedReference(Interaction* session, const std::vector<void*>& pointers) {
  // Fields that do not hold exactly two pointers name nothing, which also keeps the two index
  // reads below in range.
  if (pointers.size() != 2) return nullptr;
  // The caller's own session is tried first, so a reference it holds is found whatever the second
  // pointer says.
  if (Reference* own = Reference::HeldReference(session, pointers[0])) return own;
  // The stored address may belong to a session that has ended, so the manager must recognise it
  // before it is cast and dereferenced.
  if (pointers[1] == nullptr || !ZEM::InterfaceManager::IsInterfacePointer(pointers[1]))
    return nullptr;
  // The owning session is reached through the interface's tag, and its index then decides whether
  // the first pointer is a reference it holds.
  const int tag = static_cast<ZEM::Interface*>(pointers[1])->GetTag();
  return Reference::HeldReference(TagManager::FindInteractionFromTag(tag), pointers[0]);
}

// The first pointer of every pair whose second is the session's interface, kept when it is a
// reference of this session.
void AppendOwnReferences(Interaction* session, const std::vector<int32_t>& attributes,
                         std::vector<Reference*>& out) {
  // Without an interface no pair can be matched to this session, and comparing with null would let
  // through pairs whose second pointer is null.
  void* iface = Reference::InterfaceOf(session);
  if (iface == nullptr) return;
  LXUtils lx;
  for (int32_t attribute : attributes) {
    const std::vector<void*> pointers = Reference::PointersOf(attribute);
    // The interface comparison comes first, so pairs of other sessions are dropped before their
    // first pointer is looked up here.
    if (pointers.size() != 2 || pointers[1] != iface) continue;
    if (Reference* reference = Reference::HeldReference(session, pointers[0])) out.push_back(reference);
  }
}

// Appends the owner of each attribute that no other live session claims. Pairs with a null second
// pointer, or with one the manager does not recognise, therefore count as claimable along with the
// session's own.
void AppendClaimableGroups(Interaction* session, const std::vector<int32_t>& attributes,
                           std::vector<int32_t>& groups) {
  LXUtils lx;
  for (int32_t attribute : attributes) {
    if (Reference::IsClaimedByOtherSession(session, attribute)) continue;
    // An owner of 0 is dropped. Groups are not checked for repeats, so one that owns two of the
    // attributes is listed twice.
    if (const int32_t group = lx.AttribAskOwner(attribute)) groups.push_back(group);
  }
}

}  // namespace

// Takes liveness from the interface pointer alone and never looks at the first pointer. With our
// interface I1, the pair {R, I2} is claimed while the manager knows I2; {R, null}, {R, I1} and a
// single stored pointer are not.
bool Reference::IsClaimedByOtherSession(Interaction* session, int32_t attribute) {
  const std::vector<void*> pointers = PointersOf(attribute);
  return pointers.size() >= 2 && pointers[1] != nullptr && pointers[1] != InterfaceOf(session) &&
         ZEM::InterfaceManager::IsInterfacePointer(pointers[1]);
}

// Appends whatever is stored, even when the count is wrong, and returns true for exactly two. A
// caller that reads front() as the key must pass an empty vector and check the result first, as
// CheckValidity does.
bool Reference::ReadZEMPointers(std::vector<void*>& pointers) const {
  LXUtils lx;
  const std::vector<void*> found = Reference::PointersOf(m_attribute);
  pointers.insert(pointers.end(), found.begin(), found.end());
  return found.size() == 2;
}

Reference* Reference::GetReferenceFromAttribute(Interaction* session, int32_t attribute) {
  LXUtils lx;
  const int32_t attDef = AttDefOf(session);
  // The definition is compared only after the tag proves to be a live entity. A definition of 0 is
  // refused at once, so a session without one matches nothing.
  if (attDef == 0 || !lx.EntityIs(attribute) || lx.AttribAskAttdef(attribute) != attDef)
    return nullptr;
  const std::vector<void*> pointers = Reference::PointersOf(attribute);
  // The second pointer is not compared with the session's interface here; the lookup in the
  // session's index alone decides whose reference it is.
  return pointers.size() == 2 ? Reference::HeldReference(session, pointers[0]) : nullptr;
}

Reference* Reference::GetReferenceFromGroup(Interaction* session, int32_t group) {
  LXUtils lx;
  std::vector<int32_t> attributes;
  if (session == nullptr || !lx.EntityIs(group)) return nullptr;
  lx.EntityAskAttribs(group, AttDefOf(session), attributes);
  // Only the first attribute of the definition counts, which fits the rule in CheckValidity that a
  // group carries exactly one.
  return attributes.empty() ? nullptr : GetReferenceFromAttribute(session, attributes.front());
}

void Reference::FindInteractionReferences(Interaction* session, int32_t entity,
                                          std::vector<Reference*>& out, bool firstOnly) {
  // Cleared before the checks, so a null session or dead entity leaves an empty result and not the
  // caller's old entries.
  out.clear();
  LXUtils lx;
  if (session == nullptr || !lx.EntityIs(entity)) return;
  std::vector<int32_t> groups;
  lx.EntityAskOwningGroups(entity, groups);
  // An entity in no group has no anchoring to follow. Geometry is then looked up in the session's
  // map under a null instance, and anything else yields nothing; firstOnly bounds only the walk
  // over groups below.
  if (groups.empty()) {
    if (lx.EntityIsGeom(entity)) session->FindInReferenceMap(entity, nullptr, out);
    return;
  }
  void* iface = Reference::InterfaceOf(session);
  if (iface == nullptr) return;
  const int32_t attDef = AttDefOf(session);
  for (int32_t group : groups) {
    std::vector<int32_t> attributes;
    lx.EntityAskAttribs(group, attDef, attributes);
    if (attributes.empty()) continue;
    const std::vector<void*> pointers = Reference::PointersOf(attributes.front());
    if (pointers.size() != 2 || pointers[1] != iface) continue;
    Reference* reference = Reference::HeldReference(session, pointers[0]);
    if (reference == nullptr) continue;
    out.push_back(reference);
    // The first match follows the order in which the kernel lists the owning groups.
    if (firstOnly) return;
  }
}

// Replaces the output with this session's references on the body and its constructions. One whose
// key is stored on several attributes appears once for each of them.
void Reference::FindInteractionReferencesForBody(Interaction* session, const ZEMBody& body,
                                                 std::vector<Reference*>& out) {
  out.clear();
  if (session == nullptr) return;
  std::vector<int32_t> attributes;
  body.GetAttribsOfDefIncludingConstructions(session->GetInterfaceVersion(), AttDefOf(session),
                                             attributes);
  AppendOwnReferences(session, attributes, out);
}

void Reference::FindInteractionReferencesForConstructionBodiesOnly(Interaction* session,
                                                                   const ZEMBody& body,
                                                                   std::vector<Reference*>& out) {
  out.clear();
  if (session == nullptr) return;
  for (int32_t construction : body.GetConstructions(session->GetInterfaceVersion())) {
    std::vector<int32_t> attributes;
    // Each construction is wrapped as a body of its own and queried separately, so attributes on
    // the parent body are not asked for.
    ZEMBody(construction)
        .GetAttribsOfDefIncludingConstructions(session->GetInterfaceVersion(), AttDefOf(session),
                                               attributes);
    AppendOwnReferences(session, attributes, out);
  }
}

// Appends to groups without clearing, unlike the finders that return references, so results for
// several bodies can be gathered in one vector.
void Reference::FindInteractionReferencesGroupsForBody(Interaction* session, const ZEMBody& body,
                                                       std::vector<int32_t>& groups) {
  if (session == nullptr) return;
  std::vector<int32_t> attributes;
  body.GetAttribsOfDefIncludingConstructions(session->GetInterfaceVersion(), AttDefOf(session),
                                             attributes);
  AppendClaimableGroups(session, attributes, groups);
}

void Reference::FindInteractionReferencesGroupsForParentBodyOnly(Interaction* session,
                                                                 const ZEMBody& body,
                                                                 std::vector<int32_t>& groups) {
  if (session == nullptr) return;
  std::vector<int32_t> attributes;
  // This query leaves constructions out, which is the only difference from
  // FindInteractionReferencesGroupsForBody.
  body.GetAttribsOfDef(AttDefOf(session), attributes);
  AppendClaimableGroups(session, attributes, groups);
}

void Reference::FindReferenceAttributesOnBody(Reference* reference, const ZEMBody& body,
                                              std::vector<int32_t>& attributes) {
  if (reference == nullptr || reference->GetInteraction() == nullptr) return;
  Interaction* session = reference->GetInteraction();
  std::vector<int32_t> found;
  body.GetAttribsOfDefIncludingConstructions(session->GetInterfaceVersion(), AttDefOf(session),
                                             found);
  LXUtils lx;
  for (int32_t attribute : found) {
    const std::vector<void*> pointers = Reference::PointersOf(attribute);
    // KeyOf gives the same address that SetAttributePointers stores, so both sides must keep using
    // it. The second pointer is not examined, and an attribute holding only the key matches too.
    if (!pointers.empty() && pointers.front() == Reference::KeyOf(reference)) attributes.push_back(attribute);
  }
}

// Tests only that an attribute of the definition is present on the entity itself; its pointers are
// not read, so another session's attribute also gives true.
bool Reference::EntityHasReferenceAttribute(Interaction* session, int32_t entity) {
  LXUtils lx;
  if (session == nullptr || !lx.EntityIs(entity)) return false;
  std::vector<int32_t> attributes;
  lx.EntityAskAttribs(entity, AttDefOf(session), attributes);
  return !attributes.empty();
}

// Brings the group back to the single member that CheckValidity expects. For entity 12, a group
// {12, 15} left by an edit is emptied and then refilled as {12}; without the emptying, 15 would
// stay.
void Reference::ResetGroup() {
  const int32_t group = OwnGroup();
  if (group == 0) return;
  LXUtils lx;
  lx.GroupEmpty(group);
  lx.GroupAddEntities(group, {m_entity});
}

bool Reference::SetAttributePointers(void* iface) {
  // A reference without an attribute has nothing to write and counts as success; only an attribute
  // tag that is no longer alive, or a failed write, gives false.
  if (m_attribute == 0) return true;
  LXUtils lx;
  if (!lx.EntityIs(m_attribute)) return false;
  return lx.AttribSetNamedPointers(m_attribute, kPointerField, {Reference::KeyOf(this), iface});
}

// Compares what the group holds now with the entity this reference was made for, and with groups
// of other references holding the same entities. The cases below run from specific to general and
// the first that fits returns, so their order matters.
bool Reference::FillTrackingChange(ReferenceChangeRecord& record) const {
  if (m_attribute == 0) return true;
  LXUtils lx;
  Interaction* session = GetInteraction();
  const int32_t attDef = AttDefOf(session);
  const int32_t own = OwnGroup();
  std::vector<int32_t> entities;
  // Without a group the list stays empty, which leads to the same case as a group that the edit
  // has emptied.
  if (own != 0) lx.GroupAskEntities(own, entities);

  // The groups each entity shares with references of other entities; G itself first.
  std::map<int32_t, std::vector<int32_t>> sharing;
  std::set<int32_t> met{m_entity};
  for (int32_t entity : entities) {
    std::vector<int32_t>& groups = sharing[entity];
    groups.push_back(own);
    // Seeded with this entity, so groups of references on the same entity are not counted, and
    // another entity counts once per member however many groups its references have.
    std::set<int32_t> metHere{m_entity};
    std::vector<int32_t> owning;
    lx.EntityAskOwningGroups(entity, owning);
    for (int32_t group : owning) {
      if (group == own) continue;
      std::vector<int32_t> attributes;
      lx.EntityAskAttribs(group, attDef, attributes);
      if (attributes.empty()) continue;
      // The lookup reaches other live sessions too, so entities shared with their references are
      // also seen.
      const Reference* other = NamedReference(session, Reference::PointersOf(attributes.front()));
      if (other == nullptr || !metHere.insert(other->m_entity).second) continue;
      groups.push_back(group);
      met.insert(other->m_entity);
    }
  }
  auto groupSize = [&lx](int32_t group) {
    std::vector<int32_t> members;
    lx.GroupAskEntities(group, members);
    return members.size();
  };
  auto onlyOwn = [&](int32_t entity) { return sharing[entity] == std::vector<int32_t>{own}; };
  const bool justOwn = entities.size() == 1 && entities.front() == m_entity;

  // Group {12} for entity 12, shared with no other reference: the record gets no tags.
  if (justOwn && onlyOwn(m_entity)) {
    record.SetKind(0);
    return true;
  }
  if (entities.empty()) {
    record.SetKind(1);
    record.AppendOld(m_entity);
    return true;
  }
  const bool holdsOwn = std::find(entities.begin(), entities.end(), m_entity) != entities.end();
  // Group {12, 15, 18} for entity 12, none shared: old is {12} and new is {15, 18}. If 12 were
  // missing or any member were shared, this case would not apply.
  if (entities.size() >= 2 && holdsOwn && std::all_of(entities.begin(), entities.end(), onlyOwn)) {
    record.SetKind(4);
    record.AppendOld(m_entity);
    for (int32_t entity : entities)
      if (entity != m_entity) record.AppendNew(entity);
    return true;
  }
  auto singleMembers = [&](int32_t entity) {
    const std::vector<int32_t>& groups = sharing[entity];
    return std::all_of(groups.begin(), groups.end(),
                       [&](int32_t group) { return groupSize(group) == 1; });
  };
  // Group {15} for entity 12, where each group listed for 15 has one member: old is {15, 12} and
  // new is {15}.
  if (entities.size() == 1 && !justOwn && singleMembers(entities.front())) {
    record.SetKind(2);
    record.AppendOld(entities.front());
    record.AppendOld(m_entity);
    record.AppendNew(entities.front());
    return true;
  }
  // Entity 12 alone in its group and also alone in the group of a reference on 20: old is {12, 20}
  // and new is {12}. The loop includes the own group, so 12 comes in by the same lookup, and the
  // set removes repeats.
  if (justOwn && sharing[m_entity].size() >= 2 && singleMembers(m_entity)) {
    std::set<int32_t> merged;
    for (int32_t group : sharing[m_entity]) {
      std::vector<int32_t> attributes;
      lx.EntityAskAttribs(group, attDef, attributes);
      if (attributes.empty()) continue;
      if (const Reference* other = NamedReference(session, Reference::PointersOf(attributes.front())))
        merged.insert(other->m_entity);
    }
    record.SetKind(2);
    for (int32_t tag : merged) record.AppendOld(tag);
    record.AppendNew(m_entity);
    return true;
  }
  // Everything else. If entity 12 has group {12, 15} and 15 is also held by the group of a
  // reference on 20, old starts as {12, 20} and new as {12, 15}.
  record.SetKind(5);
  for (int32_t tag : met) record.AppendOld(tag);
  for (int32_t entity : entities) record.AppendNew(entity);
  record.RemoveSharedTags();
  // Added after RemoveSharedTags, so this entity is recorded as old even when it is also among the
  // new tags.
  record.AppendOld(m_entity);
  record.Tidy();
  return true;
}

}  // namespace ZEMUNIT015
