#include "model/objects/Mirror.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "finders/relationships/GeometryData.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/Tolerances.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/objects/Pattern.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

Reference* AsReference(Object* object) {
  if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeReference) return nullptr;
  return dynamic_cast<Reference*>(object);
}

Mirror* AsMirror(Object* object) {
  if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeMirror) return nullptr;
  return dynamic_cast<Mirror*>(object);
}

bool IsBoundTo(const Reference* reference, const Object* object) {
  std::vector<Object*> bound;
  reference->GetObjects(bound);
  return std::find(bound.begin(), bound.end(), object) != bound.end();
}

}  // namespace

Mirror::Mirror(Interaction* session) : StructureObject(session) {
  SetObjectType(kObjectType);
  SetMemberObjectType(2);
  MutableStructureMembers().assign(2, {});
  if (session != nullptr) ObjectCreated();
}

Mirror* Mirror::Create(Interaction* session, Reference* plane, std::vector<Object*>& side1,
                       std::vector<Object*>& side2, ZEM::ResultType* result) {
  if (plane == nullptr) return nullptr;
  auto* mirror = new Mirror(session);
  mirror->RegisterWithInteraction();
  mirror->m_plane = plane;
  plane->AddObject(mirror);
  mirror->GetSide1Objects() = side1;
  mirror->GetSide2Objects() = side2;
  for (Object* object : side1) mirror->LinkSideObject(object);
  for (Object* object : side2) mirror->LinkSideObject(object);
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  return mirror;
}

RollableEntity* Mirror::RollbackCreateState() {
  auto* state = new Mirror(nullptr);
  CopyToState(state);
  return state;
}

void Mirror::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<Mirror*>(state) != nullptr) RestoreState(state);
}

void Mirror::CopyToState(RollableEntity* state) {
  StructureObject::CopyToState(state);
  if (auto* copy = dynamic_cast<Mirror*>(state)) copy->m_plane = m_plane;
}

void Mirror::RestoreState(RollableEntity* state) {
  StructureObject::RestoreState(state);
  if (auto* copy = dynamic_cast<Mirror*>(state)) m_plane = copy->m_plane;
}

std::vector<Object*>& Mirror::GetSide1Objects() { return MutableStructureMembers()[0]; }

std::vector<Object*>& Mirror::GetSide2Objects() { return MutableStructureMembers()[1]; }

void Mirror::LinkSideObject(Object* object) {
  if (Reference* reference = AsReference(object)) {
    if (!IsBoundTo(reference, this)) reference->AddObject(this);
  } else if (Mirror* nested = AsMirror(object)) {
    const std::vector<StructureObject*>& parents = nested->GetStructureObjectParents();
    if (std::find(parents.begin(), parents.end(), this) == parents.end())
      nested->AddStructureObjectParent(this);
  }
}

void Mirror::UnlinkSideObject(Object* object) {
  if (Reference* reference = AsReference(object))
    reference->RemoveObject(this);
  else if (Mirror* nested = AsMirror(object))
    nested->RemoveStructureObjectParent(this);
}

void Mirror::Destroy() {
  Interaction* session = GetInteraction();
  // Objects already gone from the session are not followed.
  auto known = [session](const Object* object) {
    return object != nullptr &&
           (session == nullptr || session->CheckIsKnownObject(static_cast<const void*>(object)));
  };
  ObjectModified();
  if (GetStructureMembers().size() == 2) {
    std::set<Object*> unlinked;
    for (const std::vector<Object*>& side :
         std::vector<std::vector<Object*>>(GetStructureMembers()))
      for (Object* object : side)
        if (known(object) && unlinked.insert(object).second) UnlinkSideObject(object);
  }
  if (known(m_plane)) m_plane->RemoveObject(this);
  m_plane = nullptr;
  const std::vector<StructureObject*> parents = GetStructureObjectParents();
  for (StructureObject* parent : parents) {
    if (!known(parent)) continue;
    Mirror* mirror = AsMirror(parent);
    if (mirror != nullptr && mirror->GetStructureMembers().size() == 2) {
      for (std::vector<Object*>& side : mirror->MutableStructureMembers()) {
        if (std::find(side.begin(), side.end(), static_cast<Object*>(this)) == side.end())
          continue;
        mirror->ObjectModified();
        std::replace(side.begin(), side.end(), static_cast<Object*>(this),
                     static_cast<Object*>(nullptr));
      }
    } else if (auto* pattern = dynamic_cast<Pattern*>(parent)) {
      // A pattern that holds this mirror keeps the slot, empty, as for a destroyed child.
      pattern->MarkModified();
      for (std::vector<Object*>& occurrence : pattern->GetOccurrences())
        std::replace(occurrence.begin(), occurrence.end(), static_cast<Object*>(this),
                     static_cast<Object*>(nullptr));
      pattern->BuildReferencePositionMap();
    }
  }
  for (StructureObject* parent : parents) RemoveStructureObjectParent(parent);
  TaggedEntity::Destroy();
}

void Mirror::RemoveReference(Reference* reference) {
  if (reference == nullptr) return;
  if (reference == m_plane) {
    reference->RemoveObject(this);
    ObjectModified();
    m_plane = nullptr;
    return;
  }
  if (GetStructureMembers().size() != 2) return;
  for (std::vector<Object*>& side : MutableStructureMembers()) {
    if (std::find(side.begin(), side.end(), static_cast<Object*>(reference)) == side.end())
      continue;
    reference->RemoveObject(this);
    ObjectModified();
    std::replace(side.begin(), side.end(), static_cast<Object*>(reference),
                 static_cast<Object*>(nullptr));
  }
}

void Mirror::AddMirrorObjects(std::vector<Object*>& side1, std::vector<Object*>& side2) {
  if (GetStructureMembers().size() != 2) return;
  GetSide1Objects().insert(GetSide1Objects().end(), side1.begin(), side1.end());
  GetSide2Objects().insert(GetSide2Objects().end(), side2.begin(), side2.end());
  for (Object* object : side1) LinkSideObject(object);
  for (Object* object : side2) LinkSideObject(object);
}

// ---- Walks ----

void Mirror::GetAllLeafReferences(std::vector<Reference*>& out, bool withDefining) const {
  out.clear();
  GetAllLeafReferencesRecursive(out, withDefining);
}

void Mirror::GetAllLeafReferencesRecursive(std::vector<Reference*>& out, bool withDefining,
                                           VisitedSet& visited) const {
  if (!visited.insert(this).second) return;
  for (const std::vector<Object*>& side : GetStructureMembers())
    for (Object* entry : side) {
      if (Reference* reference = AsReference(entry))
        out.push_back(reference);
      else if (StructureObject* child = AsStructureObject(entry))
        child->GetAllLeafReferencesRecursive(out, withDefining, visited);
    }
  if (withDefining && m_plane != nullptr) out.push_back(m_plane);
  visited.erase(this);
}

void Mirror::GetAllChildObjects(std::vector<Object*>& out, bool withDefining) const {
  out.clear();
  for (const std::vector<Object*>& side : GetStructureMembers())
    out.insert(out.end(), side.begin(), side.end());
  if (withDefining) out.push_back(m_plane);
  out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
}

int Mirror::GetNestedLeafReferences(std::vector<Reference*>& out) const {
  out.clear();
  int deepest = 1;
  VisitedSet path;
  CollectNestedLeaves(out, 1, deepest, path);
  return deepest;
}

void Mirror::CollectNestedLeaves(std::vector<Reference*>& out, int depth, int& deepest,
                                 VisitedSet& path) const {
  if (!path.insert(this).second) return;
  for (const std::vector<Object*>& side : GetStructureMembers())
    for (Object* entry : side) {
      if (entry == nullptr) {
        out.push_back(nullptr);
      } else if (Reference* reference = AsReference(entry)) {
        out.push_back(reference);
      } else if (Mirror* nested = AsMirror(entry)) {
        deepest = std::max(deepest, depth + 1);
        nested->CollectNestedLeaves(out, depth + 1, deepest, path);
      }
    }
  path.erase(this);
}

// ---- Sides and pairs ----

int Mirror::GetMirrorSideArrayIndexFromObject(const Object* object) const {
  if (object == nullptr || GetStructureMembers().size() != 2) return -1;
  for (const std::vector<Object*>& side : GetStructureMembers()) {
    auto found = std::find(side.begin(), side.end(), object);
    if (found != side.end()) return static_cast<int>(found - side.begin());
  }
  return -1;
}

Reference* Mirror::GetSideXReferenceAt(size_t side, int index) const {
  if (side > 1 || GetStructureMembers().size() != 2) return nullptr;
  const std::vector<Object*>& entries = GetStructureMembers()[side];
  if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
  return AsReference(entries[index]);
}

Mirror* Mirror::GetSideXMirrorAt(size_t side, int index) const {
  if (side > 1 || GetStructureMembers().size() != 2) return nullptr;
  const std::vector<Object*>& entries = GetStructureMembers()[side];
  if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
  return AsMirror(entries[index]);
}

void Mirror::GetParentMirrors(std::vector<Mirror*>& out) const {
  out.clear();
  for (StructureObject* parent : GetStructureObjectParents())
    if (Mirror* mirror = AsMirror(parent)) out.push_back(mirror);
}

int Mirror::GetPairCount() const {
  if (GetStructureMembers().size() != 2) return 0;
  const size_t a = GetStructureMembers()[0].size(), b = GetStructureMembers()[1].size();
  return a == b ? static_cast<int>(a) : 0;
}

namespace {

bool SideHolds(const std::vector<Object*>& side, int32_t tag) {
  return std::any_of(side.begin(), side.end(), [tag](Object* entry) {
    Reference* reference = AsReference(entry);
    return reference != nullptr && reference->GetEntityTag() == tag;
  });
}

}  // namespace

bool Mirror::ContainsEntity(int32_t tag) const {
  for (const std::vector<Object*>& side : GetStructureMembers())
    if (SideHolds(side, tag)) return true;
  return false;
}

bool Mirror::EntitiesOnSameSide(int32_t tagA, int32_t tagB) const {
  for (const std::vector<Object*>& side : GetStructureMembers())
    if (SideHolds(side, tagA)) return SideHolds(side, tagB);
  return false;
}

bool Mirror::MakeSymmetry(Mirror* mirror, Reference* a, Reference* b,
                          MirrorSymmetryPairRecord& record) {
  if (a == nullptr || b == nullptr) return false;
  record = a->GetEntityId() <= b->GetEntityId() ? MirrorSymmetryPairRecord(mirror, {a, b})
                                                : MirrorSymmetryPairRecord(mirror, {b, a});
  return true;
}

bool Mirror::FindSymmetryOfObject(const Object* object, MirrorSymmetryPairRecord& record,
                                  Reference** partner) {
  const int i = GetMirrorSideArrayIndexFromObject(object);
  if (i < 0) return false;
  Reference* a = GetSide1ReferenceAt(i);
  Reference* b = GetSide2ReferenceAt(i);
  if (!MakeSymmetry(this, a, b, record)) return false;
  if (partner != nullptr) *partner = GetSide1Objects()[i] == object ? b : a;
  return true;
}

void Mirror::GetDebugString(std::string& text) const {
  text = FormatString("Mirror: tag = %d, id = %d", GetTag(), GetEntityId());
}

// ---- Comparison ----

int Mirror::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* theirs = other != nullptr && other->GetObjectType() == kObjectType
                     ? dynamic_cast<Mirror*>(other)
                     : nullptr;
  if (theirs == nullptr) return 1;
  if (GetStructureMembers().size() != 2 || theirs->GetStructureMembers().size() != 2)
    return static_cast<int>(GetStructureMembers().size()) -
           static_cast<int>(theirs->GetStructureMembers().size());
  const std::vector<Object*>& mine1 = GetStructureMembers()[0];
  const std::vector<Object*>& theirs1 = theirs->GetStructureMembers()[0];
  if ((r = static_cast<int>(mine1.size()) - static_cast<int>(theirs1.size())) != 0) return r;
  // A side shorter than side 1 reads as null past its end.
  auto at = [](const std::vector<Object*>& side, size_t k) {
    return k < side.size() ? side[k] : nullptr;
  };
  for (size_t k = 0; k < mine1.size(); ++k)
    for (size_t side = 0; side < 2; ++side) {
      Object* a = at(GetStructureMembers()[side], k);
      Object* b = at(theirs->GetStructureMembers()[side], k);
      if (a == nullptr && b == nullptr) continue;
      if (a == nullptr) return -1;
      if (b == nullptr) return 1;
      if ((r = a->Compare(b, mode)) != 0) return r;
    }
  // The planes by their distance from the origin; a missing plane orders as a null pointer.
  if (m_plane == nullptr || theirs->m_plane == nullptr)
    return CompareObjectPointers(m_plane, theirs->m_plane, mode);
  auto distance = [](const Reference* plane) {
    const GeometryData geometry(plane->GetRefDefPair());
    const Vec& p = geometry.point;
    const Dir& n = geometry.direction;
    const double d = std::fabs(p.x * n.x + p.y * n.y + p.z * n.z);
    return d <= 1e-8 ? 0.0 : d;
  };
  const double a = distance(m_plane), b = distance(theirs->m_plane);
  if (DoubleEqual(a, b)) return 0;
  return a < b ? -1 : 1;
}

// ---- Snapshot element "Mirror" ----

bool Mirror::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("Mirror", -1)) return false;
  const bool reading = io.IsReading();
  Interaction* session = GetInteraction();
  bool ok = SerializableObject::Serialize(io);
  int planeId = m_plane != nullptr ? m_plane->GetEntityId() : 0;
  ok = ok && io.DoIOIDReference("mirrorPlaneRef", planeId);
  if (ok && reading) {
    auto* plane = dynamic_cast<Reference*>(SnapshotXMLIO::FindEntityById(session, planeId));
    if (plane != nullptr && plane->GetObjectType() != ZEM::ObjectTypeReference) plane = nullptr;
    ok = plane != nullptr;
    if (ok) {
      m_plane = plane;
      plane->AddObject(this);
    }
  }
  if (ok && GetStructureMembers().size() != 2) ok = false;
  const char* names[2] = {"side1References", "side2References"};
  for (size_t side = 0; ok && side < 2; ++side) {
    std::vector<int> ids;
    if (!reading)
      for (const Object* entry : GetStructureMembers()[side])
        ids.push_back(entry != nullptr ? entry->GetEntityId() : 0);
    ok = io.DoIOObjectReferences(names[side], "referenceRef", ids);
    if (!ok || !reading) continue;
    std::vector<Object*>& entries = MutableStructureMembers()[side];
    entries.clear();
    for (int id : ids) {
      if (id == 0) {
        entries.push_back(nullptr);
        continue;
      }
      // A side holds references and mirrors only; anything else reads as an unknown id.
      auto* object = dynamic_cast<Object*>(SnapshotXMLIO::FindEntityById(session, id));
      if (AsReference(object) == nullptr && AsMirror(object) == nullptr) {
        io.SetIdMapEntry(id, SnapshotXMLErrorBadId);
        break;
      }
      entries.push_back(object);
    }
    for (Object* object : std::vector<Object*>(entries)) LinkSideObject(object);
  }
  io.EndElement();
  if (ok && reading) ok = Pattern::ServePendingOccurrenceMembers(io, this);
  return ok;
}

SerializableObject* Mirror::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* mirror = new Mirror(session);
  if (!mirror->Serialize(io)) {
    mirror->Destroy();
    return nullptr;
  }
  mirror->RegisterWithInteraction();
  return mirror;
}

}  // namespace ZEMUNIT015
