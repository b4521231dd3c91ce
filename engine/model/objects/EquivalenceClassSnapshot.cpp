// The class's snapshot element. Members may be read after the class: their places stay null and
// a pending record lets the member fill its place when it is read.
#include <algorithm>

#include <map>

#include "foundation/EnumTexts.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "xml/DoIOObjectReference.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kReferenceKind = 3;
constexpr int kClassKind = 41;
constexpr int kClassReferenceKind = 42;

const char* KindAttribute(int kind) {
  switch (kind) {
    case kReferenceKind:
      return "reference";
    case kClassKind:
      return "equivalenceClass";
    case kClassReferenceKind:
      return "equivalenceClassRef";
    default:
      return nullptr;
  }
}

template <class T>
T* Found(Interaction* session, int id, uint32_t type) {
  TaggedEntity* entity = id != 0 ? SnapshotXMLIO::FindEntityById(session, id) : nullptr;
  auto* object = dynamic_cast<Object*>(entity);
  return object != nullptr && object->GetObjectType() == type ? dynamic_cast<T*>(object) : nullptr;
}

// Whether making `member` a member of `parent` closes a cycle, which would make every walk
// below either class endless.
bool ClosesCycle(const EquivalenceClass* parent, const EquivalenceClass* member) {
  if (parent == member) return true;
  std::vector<Object*> below;
  member->GetAllMembers(below);
  return std::find(below.begin(), below.end(), parent) != below.end();
}

// Objects under their own ids, each under the attribute of its kind; an id that names nothing
// read gives a null place, and a broken list is not a failure of the class.
void DoIOOwnIds(Interaction* session, SnapshotXMLIO& io, std::vector<Object*>& objects,
                const char* listName, const char* itemName) {
  std::vector<std::pair<int, int>> ids;
  std::vector<int> kinds;
  for (Object* object : objects) {
    ids.emplace_back(object != nullptr ? object->GetEntityId() : 0, 0);
    kinds.push_back(object != nullptr ? static_cast<int>(object->GetObjectType()) : 0);
  }
  EquivalenceClass::DoIOObjectIdList(io, ids, kinds, listName, itemName);
  if (!io.IsReading()) return;
  objects.clear();
  for (const auto& id : ids)
    objects.push_back(dynamic_cast<Object*>(SnapshotXMLIO::FindEntityById(session, id.first)));
}

}  // namespace

bool DoIOEquivalenceClassType(SnapshotXMLIO& io, const char* name, ZEM::EquivalenceClassType& type,
                              bool* readEmpty) {
  std::string text;
  if (!io.IsReading()) {
    text = EnumToText(EnumTextTable<ZEM::EquivalenceClassType>::Names(), type);
    return io.DoIO(name, text);
  }
  if (!io.DoIO(name, text)) return false;
  if (readEmpty != nullptr) *readEmpty = text.empty();
  type = EquivalenceClass::GetTypeFromText(text);
  return true;
}

ZEM::EquivalenceClassType EquivalenceClass::GetTypeFromText(const std::string& text) {
  using Table = EnumTextTable<ZEM::EquivalenceClassType>;
  return static_cast<ZEM::EquivalenceClassType>(
      TextToEnum(Table::Names(), Table::EnumName(), text.c_str()));
}

bool EquivalenceClass::DoIOObjectIdList(SnapshotXMLIO& io, std::vector<std::pair<int, int>>& ids,
                                        std::vector<int>& kinds, const char* listName,
                                        const char* itemName) {
  if (!io.BeginElement(listName, -1)) {
    if (!io.IsReading()) return false;
    ids.clear();
    kinds.clear();
    return true;
  }
  if (io.IsReading()) {
    const int count = io.GetChildElementCount(itemName);
    ids.assign(count, {0, 0});
    kinds.assign(count, 0);
  }
  bool ok = ids.size() == kinds.size();
  for (size_t i = 0; ok && i < ids.size(); ++i) {
    if (!io.BeginElement(itemName, static_cast<int>(i))) {
      ok = false;
      break;
    }
    if (!io.IsReading()) {
      const char* attribute = KindAttribute(kinds[i]);
      ok = attribute != nullptr && io.DoIOIDReference(attribute, ids[i].first);
      if (ok && ids[i].second != 0) ok = io.DoIOIDReference("instance", ids[i].second);
    } else {
      kinds[i] = 0;
      for (int kind : {kReferenceKind, kClassKind, kClassReferenceKind}) {
        int id = 0;
        if (io.DoIOIDReference(KindAttribute(kind), id) && id != 0) {
          ids[i].first = id;
          kinds[i] = kind;
          break;
        }
      }
      ok = kinds[i] != 0;
      int instance = 0;
      if (ok && !io.DoIOIDReference("instance", instance)) instance = 0;
      ids[i].second = instance;
    }
    io.EndElement(true, true);
  }
  io.EndElement(true, true);
  return ok;
}

bool EquivalenceClass::DoIOObjectList(Interaction* session, EquivalenceClass* owner,
                                      std::vector<Object*>& objects, SnapshotXMLIO& io,
                                      const char* listName, const char* itemName,
                                      std::vector<std::pair<int, int>>& ids,
                                      bool registerObjects) {
  std::vector<int> kinds;
  if (!io.IsReading()) {
    ids.clear();
    for (Object* object : objects) {
      if (object != nullptr && object->GetObjectType() == EquivalenceClassReference::kObjectType) {
        auto* reference = dynamic_cast<EquivalenceClassReference*>(object);
        EquivalenceClass* target = reference->GetEquivalenceClass();
        Instance* instance = reference->GetInstance();
        ids.emplace_back(target != nullptr ? target->GetEntityId() : 0,
                         instance != nullptr ? instance->GetEntityId() : 0);
        kinds.push_back(kClassReferenceKind);
      } else {
        ids.emplace_back(object != nullptr ? object->GetEntityId() : 0, 0);
        kinds.push_back(object != nullptr ? static_cast<int>(object->GetObjectType()) : 0);
      }
    }
  }
  const bool ok = DoIOObjectIdList(io, ids, kinds, listName, itemName);
  if (!io.IsReading() || !ok) return ok;
  objects.clear();
  for (const auto& [id, instance] : ids) {
    if (auto* reference = Found<Reference>(session, id, Reference::kObjectType)) {
      if (!owner->IsIdenticalClass()) return false;
      objects.push_back(reference);
      if (registerObjects) static_cast<ReferenceBase*>(reference)->AddObject(owner);
    } else if (auto* c = Found<EquivalenceClass>(session, id, kObjectType); c && instance == 0) {
      if (ClosesCycle(owner, c)) return false;
      objects.push_back(c);
      if (registerObjects) c->AddUsingObject(owner);
    } else {
      objects.push_back(nullptr);
      if (registerObjects)
        io.AddPendingClassMember(owner->GetEntityId(), SnapshotXMLIO::Target(id, instance),
                                 static_cast<int>(objects.size() - 1));
    }
  }
  return true;
}

bool EquivalenceClass::DoIOTrueMemberMap(Interaction* session, EquivalenceClass* owner,
                                         SnapshotXMLIO& io, const char* mapName,
                                         const char* groupName, const char* pairName,
                                         TrueMemberMap& map) {
  if (!io.BeginElement(mapName, -1)) return false;
  std::vector<std::pair<Object*, std::vector<RefDefPair>>> entries;
  if (io.IsReading()) {
    entries.resize(io.GetChildElementCount("mapElement"));
    map.clear();
  } else {
    for (const auto& [member, group] : map) entries.emplace_back(dynamic_cast<Object*>(member), group);
  }
  // Every entry counts: one bad entry makes the whole map unreadable.
  bool ok = true;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!io.BeginElement("mapElement", static_cast<int>(i))) {
      ok = false;
      continue;
    }
    std::vector<Object*> key{entries[i].first};
    std::vector<std::pair<int, int>> ids;
    bool entry = DoIOObjectList(session, owner, key, io, "SingletonList", "TrueMember", ids, false);
    if (entry) entry = DoIORefDefPairArray(session, io, groupName, pairName, entries[i].second);
    if (entry && io.IsReading()) {
      if (key.size() == 1 && key[0] != nullptr)
        map[key[0]] = entries[i].second;
      else if (ids.size() == 1)
        // The true member is read later and takes its group then.
        io.AddPendingTrueMember(owner->GetEntityId(), SnapshotXMLIO::Target(ids[0]),
                                entries[i].second);
      else
        entry = false;
    }
    ok = ok && entry;
    io.EndElement(true, true);
  }
  io.EndElement(true, true);
  return ok;
}

bool EquivalenceClass::ConvertRedundantGroups(const std::vector<std::vector<RefDefPair>>& groups,
                                              TrueMemberMap& map) const {
  if (!IsIdenticalClass()) return false;
  std::vector<RefDefPair> firsts;
  for (const auto& group : groups)
    if (!group.empty()) firsts.push_back(group.front());
  std::map<int32_t, Reference*> byTag;
  for (Object* member : m_members)
    if (member != nullptr && member->GetObjectType() == Reference::kObjectType) {
      auto* reference = dynamic_cast<Reference*>(member);
      byTag[reference->GetEntityTag()] = reference;
    }
  LXUtils lx;
  for (const auto& group : groups) {
    if (group.empty() || !lx.EntityIs(group.front().first)) continue;
    auto member = byTag.find(group.front().first);
    if (member == byTag.end()) continue;
    std::vector<RefDefPair>& entry = map[member->second];
    for (size_t i = 1; i < group.size(); ++i)
      if (std::find(firsts.begin(), firsts.end(), group[i]) == firsts.end())
        entry.push_back(group[i]);
  }
  return true;
}

bool EquivalenceClass::ServePendingMembers(SnapshotXMLIO& io) {
  const SnapshotXMLIO::Target target(GetEntityId(), 0);
  std::vector<int> referrers;
  std::vector<int> slots;
  io.GetPendingClassMembers(target, referrers, slots);
  for (size_t i = 0; i < referrers.size(); ++i) {
    io.RemovePendingClassMember(referrers[i], target);
    auto* parent = Found<EquivalenceClass>(GetInteraction(), referrers[i], kObjectType);
    if (parent == nullptr || ClosesCycle(parent, this) || slots[i] < 0 ||
        slots[i] >= parent->GetMemberCount() || parent->GetMember(slots[i]) != nullptr)
      return false;
    if (!parent->UpdateMember(slots[i], this)) return false;
  }
  return true;
}

bool EquivalenceClass::ServePendingTrueMembers(SnapshotXMLIO& io) {
  const SnapshotXMLIO::Target target(GetEntityId(), 0);
  std::vector<int> referrers;
  std::vector<SnapshotXMLIO::PendingGroup> groups;
  io.GetPendingTrueMembers(target, referrers, groups);
  bool ok = true;
  for (size_t i = 0; i < referrers.size(); ++i) {
    io.RemovePendingTrueMember(referrers[i], target);
    auto* parent = Found<EquivalenceClass>(GetInteraction(), referrers[i], kObjectType);
    if (parent == nullptr || parent->m_trueMembers.count(this) != 0) {
      ok = false;
      continue;
    }
    parent->m_trueMembers[this] = groups[i];
  }
  return ok;
}

bool EquivalenceClass::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("EquivalenceClass", -1)) return false;
  Interaction* session = GetInteraction();
  bool ok = SerializableObject::Serialize(io) && DoIOEquivalenceClassType(io, "type", m_type);
  Reference* head = m_headReference;
  ok = ok && DoIOObjectReferenceById(session, io, "headReference", head);
  if (ok && io.IsReading() && head != nullptr) {
    m_headReference = head;
    static_cast<ReferenceBase*>(head)->AddObject(this);
  }
  std::vector<std::pair<int, int>> ids;
  ok = ok && DoIOObjectList(session, this, m_members, io, "MemberArray", "Member", ids, true);
  if (ok && io.IsReading() && io.GetChildElementCount("RefDefPairArrayArray") > 0) {
    // The older form of the groups: each list starts with its true member's pair.
    std::vector<std::vector<RefDefPair>> groups;
    if (DoIORefDefPairArrayArray(session, io, "RefDefPairArrayArray", "RefDefPairArray",
                                 "RefDefPair", groups) &&
        !groups.empty())
      ok = ConvertRedundantGroups(groups, m_trueMembers);
  }
  if (ok && (io.IsReading() || !m_trueMembers.empty())) {
    const bool map = DoIOTrueMemberMap(session, this, io, "trueMemberToRedundantGroupsMap",
                                       "RedundantGroup", "RedundantRDP", m_trueMembers);
    if (!io.IsReading())
      ok = map;
    else
      m_redundantGroupsValid = map;
  }
  if (ok && io.IsReading()) ok = ServePendingMembers(io);
  if (ok && io.IsReading()) ok = ServePendingTrueMembers(io);
  io.EndElement(true, true);
  return ok;
}

bool EquivalenceClass::SerializeNonPersistent(Interaction* session, SnapshotXMLIO& io) {
  if (!io.BeginElement("EquivalenceClass", -1)) return false;
  bool ok = SerializableObject::Serialize(io) && DoIOEquivalenceClassType(io, "type", m_type) &&
            DoIOObjectReferenceById(session, io, "headReference", m_headReference);
  if (ok) {
    DoIOOwnIds(session, io, m_members, "MemberArray", "Member");
    DoIOOwnIds(session, io, m_usingObjects, "UsingObjectArray", "Object");
    ok = DoIOObjectReferenceById(session, io, "foundData", m_foundData) &&
         DoIOObjectReferenceById(session, io, "foundDataMember", m_foundDataMember);
  }
  io.EndElement(true, true);
  return ok;
}

EquivalenceClass* EquivalenceClass::CreateNonPersistentFromXML(Interaction* session,
                                                               SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* c = new EquivalenceClass(nullptr);
  if (!c->SerializeNonPersistent(session, io)) {
    // Nothing was bound, so nothing is to be unbound: the session's objects stay as they are.
    c->m_members.clear();
    c->m_usingObjects.clear();
    c->m_headReference = nullptr;
    c->m_foundData = nullptr;
    c->m_foundDataMember = nullptr;
    c->Destroy();
    return nullptr;
  }
  return c;
}

SerializableObject* EquivalenceClass::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (session == nullptr || !io.IsReading()) return nullptr;
  auto* c = new EquivalenceClass(session, ZEM::EquivalenceClassTypeIdentical);
  if (!c->Serialize(io)) {
    c->Destroy();
    return nullptr;
  }
  c->RegisterWithInteraction();
  return c;
}

}  // namespace ZEMUNIT015
