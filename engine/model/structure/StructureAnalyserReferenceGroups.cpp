// Rigid groups of a structure as groups of references, from every source of rigidity the session
// knows, and the per-mirror data that keeps the relationship finder from relating references on
// different sides of a mirror.
#include <algorithm>
#include <map>
#include <set>

#include "configure/base/ConfigureManagerBase.h"
#include "foundation/ZEMBody.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/StructureAnalyser.h"
#include "model/structure/StructureAnalyserSupport.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

using structure_analysis::AsMirror;
using structure_analysis::AsReference;

namespace {

// The constraining kind that makes a coordinate system rigid to the body it names.
constexpr int kRigidToOtherBody = 2;

// Null references are skipped, so the result can be shorter than the input and its positions need
// not match.
std::vector<RefDefPair> PairsOf(const std::vector<Reference*>& references) {
  std::vector<RefDefPair> pairs;
  for (Reference* reference : references)
    if (reference != nullptr) pairs.push_back(reference->GetRefDefPair());
  return pairs;
}

// With index -1 one list per group; otherwise the group at the index as one list and every
// reference of the other groups as a list of its own.
StructureObject::RCDataForStructureObject MakeRCData(
    const StructureAnalyser::ReferenceGroups& groups, int index) {
  // For groups {a, b}, {c} and {d, e}, index 1 gives {c}, {a}, {b}, {d}, {e}, while -1 gives the
  // three groups unchanged. An index past the end is treated like -1.
  StructureObject::RCDataForStructureObject data;
  if (index < 0 || index >= static_cast<int>(groups.size())) {
    for (const std::vector<Reference*>& group : groups) data.push_back(PairsOf(group));
    return data;
  }
  data.push_back(PairsOf(groups[index]));
  for (size_t i = 0; i < groups.size(); ++i) {
    if (static_cast<int>(i) == index) continue;
    for (Reference* reference : groups[i])
      if (reference != nullptr) data.push_back({reference->GetRefDefPair()});
  }
  return data;
}

}  // namespace

void StructureAnalyser::GetImpliedRigidReferenceGroups(const Groups& groups, ReferenceGroups& out,
                                                       bool keepMirrorPlanes) const {
  out.clear();
  Groups implied;
  GetImpliedRigidObjectGroups(groups, implied, true);
  // Each implied group gives one output group at the same position, even when the removals leave
  // it empty. Structure objects go first because AsReference would turn them into nulls.
  for (Group& group : implied) {
    RemoveStructureObjects(group);
    if (!keepMirrorPlanes) RemoveMirrorPlaneReferences(group);
    std::vector<Reference*>& references = out.emplace_back();
    for (Object* entry : group) references.push_back(AsReference(entry));
  }
}

// Collects groups from three sources in turn: those the session stores for the lowest top-level
// parent, the references given, and the bodies the configure manager lists. The last two steps
// merge as they add, and the result is completed once at the end. The session gains an update
// manager if it had none.
void StructureAnalyser::GetAllImpliedRigidReferenceGroups(Interaction* session,
                                                          const std::vector<Reference*>& references,
                                                          ReferenceGroups& out) const {
  out.clear();
  if (session == nullptr) return;
  Groups groups;
  session->GetRigidObjectGroups(m_topLevelParentWithLowestID, groups);
  if (!references.empty()) AddRigidGroupOfReferences(references, groups);
  if (session->GetUpdateManager() == nullptr) session->CreateUpdateManager();
  UpdateManager* update = session->GetUpdateManager();
  AddRigidGroupsOfReferencesOnBodies(update != nullptr ? update->GetConfigureManager() : nullptr,
                                     groups);
  if (groups.empty()) return;
  // Filtering waits until the sources are merged, so a plane that shares a group with other
  // members stays; only a plane standing alone is dropped.
  groups.erase(std::remove_if(groups.begin(), groups.end(), IsSingleMirrorPlaneGroup),
               groups.end());
  if (!groups.empty()) GetImpliedRigidReferenceGroups(groups, out, true);
}

void StructureAnalyser::AddRigidGroupOfReferences(const std::vector<Reference*>& references,
                                                  Groups& groups) const {
  const std::set<const Reference*> wanted(references.begin(), references.end());
  Group group;
  // Walking the structure's references instead of the argument drops references from outside the
  // structure, nulls and repeats, and puts the group in entity id order.
  for (Reference* reference : m_referencesOfStructure)
    if (wanted.count(reference) != 0) group.push_back(reference);
  if (group.empty()) return;
  groups.push_back(group);
  MergeRigidGroups(groups);
}

// Groups the structure's references by the body that holds them rigid. A reference on a listed
// body joins that body's group directly; otherwise it can join through a coordinate system fixed
// to a listed body. One reference may reach several bodies this way, and the overlapping groups
// are left to MergeRigidGroups.
void StructureAnalyser::AddRigidGroupsOfReferencesOnBodies(ConfigureManagerBase* configure,
                                                           Groups& groups) const {
  if (configure == nullptr) return;
  std::map<ZEMBody, Group> onBody;
  for (Reference* reference : m_referencesOfStructure) {
    Interaction* session = reference->GetInteraction();
    if (session == nullptr) continue;
    const int32_t entity = reference->GetEntityTag();
    if (configure->IsEntityOnListedBody(entity, nullptr)) {
      const ZEMBody body = session->EntityGetParentBody(entity);
      // An invalid body does not end the search: the reference falls through to the coordinate
      // systems below.
      if (body.IsValid()) {
        onBody[body].push_back(reference);
        continue;
      }
    }
    std::vector<CoordinateSystem*> systems;
    if (!configure->IsBodyOfEntityInBodyMap(entity, &systems)) continue;
    for (CoordinateSystem* system : systems) {
      // The kind is written by GetUpdatedConstrainingData, so the comparison has to come after
      // that call in the condition.
      int kind = 0;
      if (system == nullptr || !system->GetUpdatedConstrainingData(kind) ||
          kind != kRigidToOtherBody)
        continue;
      const int32_t target = system->GetCoordinateSystemEntity();
      if (!configure->IsEntityOnListedBody(target, nullptr)) continue;
      const ZEMBody body = session->EntityGetParentBody(target);
      if (body.IsValid()) onBody[body].push_back(reference);
    }
  }
  if (onBody.empty()) return;
  for (const auto& [body, group] : onBody) groups.push_back(group);
  MergeRigidGroups(groups);
}

bool StructureAnalyser::IsSingleMirrorPlaneGroup(Group group) {
  // The size test comes first, so an empty group is never indexed and is not counted as a plane
  // group.
  return group.size() == 1 && IsMirrorPlane(AsReference(group[0]));
}

void StructureAnalyser::GetRigidMirrorsOfGroup(const Group& group,
                                               std::vector<Mirror*>& mirrors) const {
  // Works on a copy, since shrinking changes the group it is given. The mirrors found are appended
  // to the output, which is not cleared.
  Group shrunk = group;
  ShrinkRigidGroupMembersToContainingStructureObjects(shrunk);
  for (Object* entry : shrunk)
    if (Mirror* mirror = AsMirror(entry)) mirrors.push_back(mirror);
}

// Gives one data set for each unhandled record that holds the reference. With sides {a, b} and {c,
// d} that imply no further members, asking for a gives {a, b}, {c}, {d}. The handled set is shared
// with the caller, so passing it on to the next call keeps a structure object from being treated
// twice.
void StructureAnalyser::GetMirrorSideDataOfReference(
    Reference* reference, std::vector<StructureObject::RCDataForStructureObject>& out,
    StructureObject::StructureSet& handled) const {
  out.clear();
  if (reference == nullptr) return;
  for (const std::unique_ptr<StructureObjectData>& data : m_structureObjectData) {
    // The order of the tests matters: a record that does not hold the reference must not be marked
    // as handled.
    if (!data->HoldsMember(reference) || !handled.insert(data->object).second) continue;
    ReferenceGroups groups;
    GetImpliedRigidReferenceGroups(data->expandedMembers, groups, false);
    const int index = GetIndexOfGroupMeetingReferenceList(data->expandedMembers, reference, groups);
    out.push_back(MakeRCData(groups, index));
    MarkStructureObjectsCoveredByGroups(groups, handled);
  }
}

int StructureAnalyser::GetIndexOfGroupMeetingReferenceList(
    const std::vector<std::vector<Object*>>& lists, Reference* reference,
    const ReferenceGroups& groups) {
  // A list with a null, such as the padding beside a nested object, is not whole and is passed
  // over.
  const auto whole = [](const std::vector<Object*>& list) {
    return std::find(list.begin(), list.end(), nullptr) == list.end();
  };
  const std::vector<Object*>* chosen = nullptr;
  for (const std::vector<Object*>& list : lists)
    if (whole(list) && std::find(list.begin(), list.end(), reference) != list.end()) {
      chosen = &list;
      break;
    }
  // Reached when no whole list holds the reference, for example when it is the mirror's own plane;
  // the first whole list then stands in.
  if (chosen == nullptr)
    for (const std::vector<Object*>& list : lists)
      if (whole(list)) {
        chosen = &list;
        break;
      }
  if (chosen == nullptr) return -1;
  std::set<const Reference*> references;
  for (Object* entry : *chosen)
    if (Reference* listed = AsReference(entry)) references.insert(listed);
  // The first group sharing a reference with the chosen list wins. With none the result is -1, and
  // MakeRCData keeps one list per group.
  for (size_t i = 0; i < groups.size(); ++i)
    for (const Reference* member : groups[i])
      if (member != nullptr && references.count(member) != 0) return static_cast<int>(i);
  return -1;
}

// Marks each record whose references all occur in the groups, even when they are spread over
// several of them. A record without references counts as covered.
void StructureAnalyser::MarkStructureObjectsCoveredByGroups(
    const ReferenceGroups& groups, StructureObject::StructureSet& handled) const {
  std::set<const Reference*> covered;
  for (const std::vector<Reference*>& group : groups)
    for (const Reference* member : group)
      if (member != nullptr) covered.insert(member);
  for (const std::unique_ptr<StructureObjectData>& data : m_structureObjectData) {
    if (handled.count(data->object) != 0) continue;
    bool all = true;
    for (const std::vector<Reference*>& list : data->expandedReferences)
      for (const Reference* entry : list)
        if (entry != nullptr && covered.count(entry) == 0) all = false;
    if (all) handled.insert(data->object);
  }
}

}  // namespace ZEMUNIT015
