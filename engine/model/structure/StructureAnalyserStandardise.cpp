// Standardising a structure: a mirror whose sides lie flat in one side of another mirror becomes
// a nested mirror there, and its image, made with the plane reflected in the holder's plane,
// takes the place of the image references on the holder's other side.
#include <algorithm>
#include <map>
#include <set>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/structure/StructureAnalyser.h"
#include "model/structure/StructureAnalyserSupport.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

using structure_analysis::AsMirror;
using structure_analysis::AsReference;

namespace {

// Passes stop after this many even when each one still creates mirrors.
constexpr int kMaximumPasses = 10;

}  // namespace

// Runs passes until one creates nothing, a step fails or the limit is reached. The containment map
// is rebuilt for each pass because new records can hold, or be held by, others. The modified list
// is appended to without being cleared, and a container changed in several passes appears in it
// several times.
bool StructureAnalyser::StandardiseStructure(Interaction* session,
                                             std::vector<StructureObject*>& modified,
                                             std::vector<StructureObject*>& created) {
  created.clear();
  bool result = true;
  for (int pass = 0; pass < kMaximumPasses; ++pass) {
    ContainmentMap map;
    std::vector<StructureObjectData*> createdInPass;
    result = BuildContainmentMap(map);
    if (result) {
      for (auto& [contained, containers] : map) {
        // The map keeps plain pointers to records. They stay usable while a step adds to
        // m_structureObjectData, because that vector owns the records through unique_ptr and
        // moving an owner does not move its record.
        for (StructureObjectData* container : containers) {
          result = StandardiseStructureObject(*container, session, *contained, true, createdInPass);
          if (!result) break;
          modified.push_back(container->object);
        }
        if (!result) break;
      }
    }
    // Objects made before a failure in the same pass are reported too, so the caller learns of
    // them even when the result is false.
    for (StructureObjectData* data : createdInPass) created.push_back(data->object);
    if (!result || createdInPass.empty()) break;
  }
  return result;
}

// ---- The containment map ----

bool StructureAnalyser::BuildContainmentMap(ContainmentMap& map) const {
  map.clear();
  bool result = true;
  const size_t count = m_structureObjectData.size();
  for (size_t k = 0; k < count; ++k) {
    StructureObjectData* contained = m_structureObjectData[k].get();
    // A record without an object makes the result false, but the scan still covers the remaining
    // records.
    if (contained == nullptr || contained->object == nullptr) {
      result = false;
      continue;
    }
    // The lookup creates the entry, so a record with no container still gets an empty list in the
    // map.
    std::vector<StructureObjectData*>& containers = map[contained];
    if (k + 1 == count || contained->object->HasMissingMember()) continue;
    // Records after k are the sole candidates, so the scan relies on the order of
    // m_structureObjectData: a container that stands before its content is not found.
    for (size_t c = k + 1; c < count; ++c) {
      StructureObjectData* container = m_structureObjectData[c].get();
      if (container != nullptr && container->object != nullptr &&
          container->object->HasOccurrenceContainingAllChildObjectsOf(contained->object))
        containers.push_back(container);
    }
  }
  // Only direct containers: a container of a container goes.
  const ContainmentMap first = map;
  // Lookups go to the unchanged copy, so that trimming one list does not affect the next. With A
  // in B and C, and B in C, the list of A starts as (B, C); B leads to C, so C is dropped and A
  // keeps B.
  for (auto entry = map.begin(); entry != map.end(); ++entry) {
    if (std::next(entry) == map.end()) break;
    std::set<const StructureObjectData*> indirect;
    for (StructureObjectData* container : entry->second) {
      auto found = first.find(container);
      if (found != first.end()) indirect.insert(found->second.begin(), found->second.end());
    }
    std::vector<StructureObjectData*>& list = entry->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&indirect](const StructureObjectData* container) {
                                return indirect.count(container) != 0;
                              }),
               list.end());
  }
  // A container holding two records flat this way serves neither.
  std::map<const StructureObjectData*, int> uses;
  // Counted after the indirect containers are gone. For A in B in C, C is then used once, by B;
  // counted earlier, it would be used by both A and B and be thrown out below.
  for (const auto& [contained, containers] : map)
    for (const StructureObjectData* container : containers) ++uses[container];
  std::vector<StructureObjectData*> shared;
  for (const auto& [contained, containers] : map)
    for (StructureObjectData* container : containers)
      if (uses[container] > 1 && std::find(shared.begin(), shared.end(), container) == shared.end())
        shared.push_back(container);
  if (!shared.empty()) RemoveContainersFromAllLists(map, shared);
  return result;
}

// The keys stay in the map even when their lists become empty.
void StructureAnalyser::RemoveContainersFromAllLists(
    ContainmentMap& map, const std::vector<StructureObjectData*>& containers) {
  const std::set<const StructureObjectData*> gone(containers.begin(), containers.end());
  for (auto& [contained, list] : map)
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&gone](const StructureObjectData* container) {
                                return gone.count(container) != 0;
                              }),
               list.end());
}

// ---- One step ----

bool StructureAnalyser::StandardiseStructureObject(StructureObjectData& container,
                                                   Interaction* session,
                                                   StructureObjectData& contained, bool topLevel,
                                                   std::vector<StructureObjectData*>& created) {
  // Nested structure objects first; a failure there ends only that pass.
  const std::vector<Object*> members = contained.allMembers;
  // The nested objects must be done first: each such step appends the nested mirror and its image
  // at equal positions to the container's lists, and the position lookup for this object below
  // needs to find its direct members there. The loop runs on a copy, so record changes made on the
  // way cannot disturb it.
  for (Object* member : members) {
    StructureObject* nested = StructureObject::AsStructureObject(member);
    StructureObjectData* data = MutableData(nested);
    if (nested == nullptr) continue;
    if (data == nullptr || !StandardiseStructureObject(container, session, *data, false, created))
      break;
  }
  Reference* first = contained.object->GetFirstReference();
  // The first reference decides which list of the container the object lies in; without a match
  // there is no side to carry it from.
  int list = -1;
  for (size_t i = 0; i < container.expandedMembers.size() && list < 0; ++i)
    if (first != nullptr && container.ListHolds(i, first)) list = static_cast<int>(i);
  if (list < 0) return false;
  std::vector<std::vector<int>> positions;
  if (!GetMemberPositionsInList(contained.object, container.expandedMembers[list], positions))
    return false;
  std::vector<std::unique_ptr<StructureObjectData>> made;
  std::vector<StructureObject*> newObjects;
  if (!CreateMirroredStructureObjects(container, list, contained, positions, session, made,
                                      newObjects))
    return false;
  if (!AppendStructureObjectsToData(container, newObjects)) return false;
  // The plain pointers are taken now because AddStructureObjectData moves the owners into the
  // analyser and clears the vector.
  std::vector<StructureObjectData*> madeHere;
  for (const std::unique_ptr<StructureObjectData>& data : made) madeHere.push_back(data.get());
  if (!AddStructureObjectData(made)) return false;
  created.insert(created.end(), madeHere.begin(), madeHere.end());
  // Nested objects stop here: they reach the container through the top-level object that holds
  // them, so the container's own members change for that object alone.
  if (!topLevel) return true;
  // The holder's own list: the contained object's leaf references give way to the new objects.
  std::vector<Reference*> leaves;
  contained.object->GetAllLeafReferences(leaves, false);
  const std::vector<std::vector<Object*>>& own = container.object->GetStructureMembers();
  // The index comes from the expanded lists and is now used on the object's own lists, so it has
  // to be in range there as well.
  if (list >= static_cast<int>(own.size())) return false;
  std::vector<int> replaced;
  // All positions are gathered before the replacement, so a leaf that is not a direct member of
  // the container's list ends the step with no member replaced.
  for (Reference* leaf : leaves) {
    auto found = std::find(own[list].begin(), own[list].end(), leaf);
    if (found == own[list].end()) return false;
    replaced.push_back(static_cast<int>(found - own[list].begin()));
  }
  return container.object->ReplaceMembersWithStructureObjects(replaced, newObjects);
}

// Translates each side into indices of the list, keeping the order within the side. With the list
// (r, s, t, u) and the sides (r, s) and (u, t), the result is (0, 1) and (3, 2). A null or absent
// member makes it fail, possibly with positions partly filled.
bool StructureAnalyser::GetMemberPositionsInList(StructureObject* object,
                                                 const std::vector<Object*>& list,
                                                 std::vector<std::vector<int>>& positions) {
  positions.clear();
  for (const std::vector<Object*>& members : object->GetStructureMembers()) {
    std::vector<int>& out = positions.emplace_back();
    for (Object* member : members) {
      auto found = member != nullptr ? std::find(list.begin(), list.end(), member) : list.end();
      if (found == list.end()) return false;
      out.push_back(static_cast<int>(found - list.begin()));
    }
  }
  return true;
}

// The reverse step on a different list of the same container: (0, 1) and (3, 2) over (v, w, x, y)
// give (v, w) and (y, x), the counterparts of the original sides. A position out of range is left
// out.
void StructureAnalyser::MapPositionsToObjects(const std::vector<std::vector<int>>& positions,
                                              const std::vector<Object*>& list,
                                              std::vector<std::vector<Object*>>& out) {
  out.clear();
  for (const std::vector<int>& side : positions) {
    std::vector<Object*>& objects = out.emplace_back();
    for (int position : side)
      if (position >= 0 && position < static_cast<int>(list.size()))
        objects.push_back(list[position]);
  }
}

// Fills newObjects with one object per container list, in list order, which
// AppendStructureObjectsToData relies on. The images get their members from the same positions in
// the other list, and their plane by reflection.
bool StructureAnalyser::CreateMirroredStructureObjects(
    StructureObjectData& container, int list, StructureObjectData& contained,
    const std::vector<std::vector<int>>& positions, Interaction* session,
    std::vector<std::unique_ptr<StructureObjectData>>& created,
    std::vector<StructureObject*>& newObjects) const {
  const size_t lists = container.expandedMembers.size();
  for (size_t j = 0; j < lists; ++j) {
    // The list that already holds the contained mirror gets that mirror itself, so nothing is
    // created for it.
    if (static_cast<int>(j) == list) {
      newObjects.push_back(contained.object);
      continue;
    }
    std::vector<std::vector<Object*>> sides;
    MapPositionsToObjects(positions, container.expandedMembers[j], sides);
    Mirror* holder = AsMirror(container.object);
    Mirror* mirror = AsMirror(contained.object);
    if (holder == nullptr || mirror == nullptr || session == nullptr || sides.size() != 2 ||
        holder->GetMirrorPlaneReference() == nullptr || mirror->GetMirrorPlaneReference() == nullptr)
      return false;
    LXUtils& lx = session->GetLXUtils();
    const int32_t holderPlane = lx.EntityAskGeometry(holder->GetMirrorPlaneReference()->GetEntityTag());
    const int32_t plane = lx.EntityAskGeometry(mirror->GetMirrorPlaneReference()->GetEntityTag());
    if (!lx.EntityIsGeom(holderPlane) || !lx.EntityIsGeom(plane)) return false;
    Dir normal, direction;
    Vec location;
    // The reflection needs the normal and a point of the holder's plane; the direction is just a
    // further output of the call.
    lx.PlaneAskBasis(holderPlane, normal, direction, location);
    // With the holder's plane at x = 0 and the nested mirror's plane at x = 3, the image plane
    // lies at x = -3.
    Xform reflection;
    int32_t image = 0;
    if (!Xform::MakeReflection(reflection, location, normal) ||
        !lx.GeomTransform(plane, reflection, image) || image == 0)
      return false;
    // When the original plane belongs to a body, the image is added to the same one; without a
    // body this step is skipped.
    const ZEMBody body = session->EntityGetParentBody(plane);
    if (body.IsValid() && !AddGeomsToPart(body, image)) return false;
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Reference* imagePlane = Reference::Create(
        session, image, mirror->GetMirrorPlaneReference()->GetInstance(), &result, nullptr);
    if (imagePlane == nullptr) return false;
    Mirror* made = Mirror::Create(session, imagePlane, sides[0], sides[1], &result);
    if (made == nullptr) return false;
    // The record starts with its object and leaf count; AddStructureObjectData has it filled after
    // registering it.
    auto data = std::make_unique<StructureObjectData>();
    data->object = made;
    data->leafReferenceCount = static_cast<uint64_t>(made->CountReferences());
    created.push_back(std::move(data));
    newObjects.push_back(made);
  }
  return true;
}

// Adds two entries to each list, the mirror and then its plane, so that equal positions keep
// matching across lists. Lists of four entries get the mirror at 4 and the plane at 5 on every
// side.
bool StructureAnalyser::AppendStructureObjectsToData(
    StructureObjectData& container, const std::vector<StructureObject*>& newObjects) {
  if (newObjects.size() != container.expandedMembers.size()) return false;
  if (newObjects.empty()) return true;
  if (container.expandedReferences.size() != container.expandedMembers.size()) return false;
  for (size_t j = 0; j < newObjects.size(); ++j) {
    Mirror* mirror = AsMirror(newObjects[j]);
    if (mirror == nullptr) return false;
    Reference* plane = mirror->GetMirrorPlaneReference();
    container.expandedMembers[j].push_back(mirror);
    container.allMembers.push_back(mirror);
    container.expandedMembers[j].push_back(plane);
    // The references list keeps the positions of the members list: null for the mirror.
    container.expandedReferences[j].push_back(nullptr);
    container.expandedReferences[j].push_back(plane);
    // A missing plane still takes its place in both lists, to keep the positions, but is not
    // counted as a member.
    if (plane != nullptr) container.allMembers.push_back(plane);
  }
  container.Reindex();
  return true;
}

// Takes over the records: ownership moves to m_structureObjectData, and the plain pointers for the
// map and for the filling below are read before the move empties the owner.
bool StructureAnalyser::AddStructureObjectData(
    std::vector<std::unique_ptr<StructureObjectData>>& created) {
  std::vector<StructureObjectData*> added;
  for (std::unique_ptr<StructureObjectData>& data : created) {
    m_membersOfStructure.push_back(data->object);
    m_structureObjects.push_back(data->object);
    if (Mirror* mirror = AsMirror(data->object))
      if (Reference* plane = mirror->GetMirrorPlaneReference()) {
        m_membersOfStructure.push_back(plane);
        m_referencesOfStructure.push_back(plane);
      }
    m_structureObjectDataMap[data->object] = data.get();
    added.push_back(data.get());
    m_structureObjectData.push_back(std::move(data));
  }
  created.clear();
  // Filling starts after all new records are registered and sorted, so a lookup during it can find
  // any of them.
  SortRecords();
  bool result = true;
  // The call stands before the test of result, so that a failed record does not keep the later
  // ones from being filled.
  for (StructureObjectData* data : added) result = FillStructureObjectData(*data) && result;
  return result;
}

}  // namespace ZEMUNIT015
