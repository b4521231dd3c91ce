// Gathering a mirror structure and flattening the member lists of its structure objects.
#include "model/structure/StructureAnalyser.h"

#include <algorithm>
#include <deque>

#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/StructureAnalyserSupport.h"

namespace ZEMUNIT015 {

using structure_analysis::AsMirror;
using structure_analysis::AsReference;
using structure_analysis::EntityIdLess;

StructureAnalyser::StructureAnalyser(Object& object) { BuildStructure(object); }

StructureAnalyser::StructureAnalyser(Object* object) {
  if (object != nullptr) BuildStructure(*object);
}

StructureAnalyser::StructureAnalyser(const StructureAnalyser& other) { CopyFrom(other); }

// The self check matters because Reset empties this object before the copy; without it, assigning
// an analyser to itself would wipe the source and then copy nothing.
StructureAnalyser& StructureAnalyser::operator=(const StructureAnalyser& other) {
  if (this != &other) {
    Reset();
    CopyFrom(other);
  }
  return *this;
}

StructureAnalyser::~StructureAnalyser() = default;

void StructureAnalyser::Reset() {
  m_membersOfStructure.clear();
  m_structureObjects.clear();
  m_structureObjectData.clear();
  m_referencesOfStructure.clear();
  // The map holds raw pointers to the records released above, so both are cleared together and no
  // lookup can reach a freed record.
  m_structureObjectDataMap.clear();
  m_topLevelParentsOfStructure.clear();
  m_topLevelParentWithLowestID = nullptr;
  // The symmetry lookups hold positions in m_mirrorSymmetries, so all of them are emptied with it;
  // a position that survived would point past the end or at another symmetry.
  m_mirrorSymmetries.clear();
  m_visitedMirrorPaths.clear();
  m_knownSymmetries.clear();
  m_symmetriesOfReference.clear();
}

// Appends to the record list and adds to the map, so both must be empty on entry: the copy
// constructor starts with none and the assignment calls Reset first.
void StructureAnalyser::CopyFrom(const StructureAnalyser& other) {
  m_membersOfStructure = other.m_membersOfStructure;
  m_structureObjects = other.m_structureObjects;
  m_referencesOfStructure = other.m_referencesOfStructure;
  m_topLevelParentsOfStructure = other.m_topLevelParentsOfStructure;
  m_topLevelParentWithLowestID = other.m_topLevelParentWithLowestID;
  for (const std::unique_ptr<StructureObjectData>& data : other.m_structureObjectData) {
    auto copy = std::make_unique<StructureObjectData>(*data);
    // The map is rebuilt rather than assigned, because the other analyser's map points at records
    // that it owns and will free.
    m_structureObjectDataMap[copy->object] = copy.get();
    m_structureObjectData.push_back(std::move(copy));
  }
}

// ---- Construction ----

void StructureAnalyser::BuildStructure(Object& object) {
  Reset();
  // Only references and structure objects belong to a structure.
  if (AsReference(&object) == nullptr && StructureObject::AsStructureObject(&object) == nullptr)
    return;
  // The members come back in entity id order, so the structure objects and top-level parents
  // picked out below are in that order too.
  GatherStructureMembers(object, m_membersOfStructure);
  for (Object* member : m_membersOfStructure) {
    if (member == nullptr) continue;
    if (Reference* reference = AsReference(member)) {
      m_referencesOfStructure.push_back(reference);
    } else if (StructureObject* structure = StructureObject::AsStructureObject(member)) {
      m_structureObjects.push_back(structure);
      if (structure->GetStructureObjectParents().empty())
        m_topLevelParentsOfStructure.push_back(structure);
    }
  }
  std::stable_sort(m_referencesOfStructure.begin(), m_referencesOfStructure.end(), EntityIdLess);
  m_referencesOfStructure.erase(
      std::unique(m_referencesOfStructure.begin(), m_referencesOfStructure.end()),
      m_referencesOfStructure.end());
  // The pointer stays null when there is no top-level parent, as for a reference that lies in no
  // mirror.
  for (StructureObject* top : m_topLevelParentsOfStructure)
    if (m_topLevelParentWithLowestID == nullptr ||
        top->GetEntityId() < m_topLevelParentWithLowestID->GetEntityId())
      m_topLevelParentWithLowestID = top;
  BuildStructureObjectData();
}

// Walks the connected structure from one reference. Each reference leads to its outermost parents,
// and each new parent is asked to add its leaf references to the work list and its structures to
// the seen set. A mirror sharing a reference with another thus brings in the whole of the other. A
// structure object starts from its first reference.
void StructureAnalyser::GatherStructureMembers(Object& object, std::vector<Object*>& members) {
  members.clear();
  Reference* start = AsReference(&object);
  if (start == nullptr)
    if (StructureObject* structure = StructureObject::AsStructureObject(&object))
      start = structure->GetFirstReference();
  // With no reference to start from, such as for a structure object that holds none, the object is
  // its own whole structure.
  if (start == nullptr) {
    members.push_back(&object);
    return;
  }
  std::deque<Reference*> work{start};
  std::set<Object*, TaggedEntityPtrLessThan> seenReferences;
  StructureObject::VisitedSet seenStructures;
  std::vector<StructureObject*> parents;
  while (!work.empty()) {
    Reference* reference = work.back();
    work.pop_back();
    // A reference reached through several mirrors is expanded once, which is what ends the walk.
    // The order of the work list does not show in the result, since the members are sorted at the
    // end.
    if (reference == nullptr || !seenReferences.insert(reference).second) continue;
    GetTopLevelParentsOfReference(reference, parents);
    for (StructureObject* parent : parents) {
      if (seenStructures.insert(parent).second)
        parent->CollectLeafReferencesAndStructures(work, seenStructures);
    }
  }
  members.assign(seenReferences.begin(), seenReferences.end());
  for (const StructureObject* structure : seenStructures) {
    auto* mutableStructure = const_cast<StructureObject*>(structure);
    members.push_back(mutableStructure);
    // Planes are added after the walk, so adding one does not pull in further structures through
    // it. A plane shared by two mirrors is added twice here and reduced to one by the sort below.
    if (Mirror* mirror = AsMirror(mutableStructure))
      if (mirror->GetMirrorPlaneReference() != nullptr)
        members.push_back(mirror->GetMirrorPlaneReference());
  }
  SortAndMakeUnique(members);
}

void StructureAnalyser::GetTopLevelParentsOfReference(Reference* reference,
                                                      std::vector<StructureObject*>& out) {
  out.clear();
  if (reference == nullptr) return;
  std::vector<Mirror*> mirrors;
  reference->GetMirrors(mirrors);
  for (Mirror* mirror : mirrors) {
    if (mirror == nullptr) continue;
    // A mirror without parents is itself the outermost one, so a reference lying directly in it
    // gets that mirror as its top-level parent.
    if (mirror->GetStructureObjectParents().empty())
      out.push_back(mirror);
    else
      mirror->GetTopLevelMirrorParents(out);
  }
  // Several mirrors of the reference can lead to the same outermost parent; sorting brings the
  // repeats together so that unique can drop them.
  std::stable_sort(out.begin(), out.end(), EntityIdLess);
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void StructureAnalyser::GetTopLevelParentsOfObject(Object& object,
                                                   std::vector<StructureObject*>& out) {
  out.clear();
  if (Reference* reference = AsReference(&object))
    GetTopLevelParentsOfReference(reference, out);
  else if (StructureObject* structure = StructureObject::AsStructureObject(&object))
    structure->GetTopLevelMirrorParents(out);
}

// ---- Records ----

bool StructureAnalyser::BuildStructureObjectData() {
  m_structureObjectData.clear();
  m_structureObjectDataMap.clear();
  for (StructureObject* structure : m_structureObjects) {
    auto data = std::make_unique<StructureObjectData>();
    data->object = structure;
    // The count is set before the records are sorted and filled: a record with no leaf references
    // is left without lists.
    data->leafReferenceCount = static_cast<uint64_t>(structure->CountReferences());
    m_structureObjectData.push_back(std::move(data));
  }
  SortRecords();
  if (m_structureObjectData.size() != m_structureObjects.size()) return false;
  // The map must be complete before the first fill, which finds nested records through it.
  for (const std::unique_ptr<StructureObjectData>& data : m_structureObjectData)
    m_structureObjectDataMap[data->object] = data.get();
  // Inner objects come first, so every nested record is complete before its holder is filled.
  bool filled = true;
  // The call stands before the && so that every record is filled even after one has failed.
  for (const std::unique_ptr<StructureObjectData>& data : m_structureObjectData)
    filled = FillStructureObjectData(*data) && filled;
  return filled;
}

namespace {

// What a nested structure object occupies in a list of its holder: itself, its plane when it is
// a mirror, then its flattened lists one after the other.
size_t ExpansionWidth(const StructureObject* nested, const StructureObjectData* data) {
  size_t width = 1;
  // A mirror whose record has two lists of 3 entries takes 1 + 1 + 6 = 8 places. The count must
  // match what FillStructureObjectData writes, because its resize would cut off the excess.
  if (nested->GetObjectType() == ZEM::ObjectTypeMirror) ++width;
  if (data != nullptr)
    for (const std::vector<Object*>& list : data->expandedMembers) width += list.size();
  return width;
}

}  // namespace

// Turns the member lists of one structure object into flat lists of equal length, in which the
// same position on each list holds matching entries. The records of nested objects must already be
// filled, since their lists are copied in.
bool StructureAnalyser::FillStructureObjectData(StructureObjectData& data) const {
  data.expandedMembers.clear();
  data.expandedReferences.clear();
  data.allMembers.clear();
  if (data.object == nullptr) {
    data.Reindex();
    return false;
  }
  if (data.leafReferenceCount == 0) {
    data.Reindex();
    return true;
  }
  const std::vector<std::vector<Object*>> lists = data.object->GetStructureMembers();
  data.expandedMembers.assign(lists.size(), {});
  const size_t columns = lists.empty() ? 0 : lists[0].size();
  auto entryAt = [&lists](size_t list, size_t column) -> Object* {
    // A list shorter than the first reads as nulls.
    return column < lists[list].size() ? lists[list][column] : nullptr;
  };
  for (size_t column = 0; column < columns; ++column) {
    // Every list of the column takes the same width, so that later positions stay aligned.
    size_t width = 1;
    // The widest nested object sets the width. For lists {a, m} and {b, n}, where m and n are
    // mirrors with one reference on each of two sides, the second column takes 1 + 1 + 2 = 4
    // places and both lists end with 5 entries.
    for (size_t i = 0; i < lists.size(); ++i)
      if (StructureObject* nested = StructureObject::AsStructureObject(entryAt(i, column)))
        width = std::max(width, ExpansionWidth(nested, MutableData(nested)));
    for (size_t i = 0; i < lists.size(); ++i) {
      std::vector<Object*>& out = data.expandedMembers[i];
      const size_t start = out.size();
      Object* entry = entryAt(i, column);
      if (StructureObject* nested = StructureObject::AsStructureObject(entry)) {
        out.push_back(nested);
        // The plane takes its place even when it is null, as ExpansionWidth counts one for each
        // mirror.
        if (Mirror* mirror = AsMirror(nested)) out.push_back(mirror->GetMirrorPlaneReference());
        if (const StructureObjectData* inner = MutableData(nested))
          for (const std::vector<Object*>& list : inner->expandedMembers)
            out.insert(out.end(), list.begin(), list.end());
      } else if (entry != nullptr) {
        out.push_back(entry);
      }
      // Pads with nulls up to the column's width; a plain reference beside a nested object of
      // width 4 is followed by three nulls.
      out.resize(start + width, nullptr);
    }
  }
  // Runs parallel to expandedMembers, position by position: a structure object leaves a null,
  // while the plane of a nested mirror appears as a reference.
  data.expandedReferences.assign(data.expandedMembers.size(), {});
  for (size_t i = 0; i < data.expandedMembers.size(); ++i)
    for (Object* entry : data.expandedMembers[i])
      data.expandedReferences[i].push_back(AsReference(entry));
  for (const std::vector<Object*>& list : data.expandedMembers)
    for (Object* entry : list)
      if (entry != nullptr) data.allMembers.push_back(entry);
  // The object's own plane belongs to no side, so it is found in allMembers but is not added to
  // the flat lists.
  if (Mirror* mirror = AsMirror(data.object))
    if (mirror->GetMirrorPlaneReference() != nullptr)
      data.allMembers.push_back(mirror->GetMirrorPlaneReference());
  data.Reindex();
  return true;
}

void StructureAnalyser::SortRecords() {
  // Sorting moves the owning pointers and not the records, so addresses held in the map stay
  // valid.
  std::stable_sort(m_structureObjectData.begin(), m_structureObjectData.end(),
                   [](const std::unique_ptr<StructureObjectData>& a,
                      const std::unique_ptr<StructureObjectData>& b) {
                     return StructureObjectDataLessThan()(a.get(), b.get());
                   });
}

StructureObjectData* StructureAnalyser::MutableData(const StructureObject* object) const {
  if (object == nullptr) return nullptr;
  auto found = m_structureObjectDataMap.find(object);
  return found != m_structureObjectDataMap.end() ? found->second : nullptr;
}

const StructureObjectData* StructureAnalyser::GetStructureObjectData(
    const StructureObject* object) const {
  return MutableData(object);
}

// ---- Queries ----

void StructureAnalyser::AnalyseStructuresOfObjects(const std::vector<Object*>& objects,
                                                   std::vector<StructureAnalyser>& out) {
  out.clear();
  // Nulls are removed first because each remaining object is dereferenced below. For objects 5, 2
  // and 9, with 2 and 9 in one structure, the analyser built from 2 marks 9 as seen, and the
  // output holds two analysers: from 2 and from 5.
  std::vector<Object*> ordered = objects;
  ordered.erase(std::remove(ordered.begin(), ordered.end(), nullptr), ordered.end());
  std::stable_sort(ordered.begin(), ordered.end(), EntityIdLess);
  std::set<const Object*> seen;
  for (Object* object : ordered) {
    if (!seen.insert(object).second) continue;
    StructureAnalyser analyser(*object);
    seen.insert(analyser.m_membersOfStructure.begin(), analyser.m_membersOfStructure.end());
    out.push_back(analyser);
  }
}

bool StructureAnalyser::GetStructureObjectsInnermostFirst(std::vector<Object*>& out) const {
  out.clear();
  uint64_t previous = 0;
  for (const std::unique_ptr<StructureObjectData>& data : m_structureObjectData) {
    // Equal counts are accepted; a falling count gives an empty list, not a partial one.
    if (data->leafReferenceCount < previous) {
      out.clear();
      return true;
    }
    previous = data->leafReferenceCount;
    out.push_back(data->object);
  }
  return true;
}

void StructureAnalyser::SortAndMakeUnique(std::vector<Object*>& objects) {
  std::stable_sort(objects.begin(), objects.end(), EntityIdLess);
  // Compares pointers, not ids, so two distinct objects with the same id are both kept.
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
}

void StructureAnalyser::SortByLeafReferenceCount(std::vector<StructureObject*>& objects) {
  std::stable_sort(objects.begin(), objects.end(), StructureObjectLessThan());
}

}  // namespace ZEMUNIT015
