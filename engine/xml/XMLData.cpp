/*
 * Saves an editing session as XML and rebuilds sessions from a snapshot or a journal. SaveToFile
 * wraps SaveToXML, which writes counters, settings, bodies and then the model's objects. Loading
 * starts in LoadSnapshotOrJournal, which tells the two kinds apart; CreateInteractionFromXML
 * builds a session in a newly made partition, and for journals the bodies of the recorded calls
 * are added afterwards. m_snapshotDirectory has to be set before LoadPart resolves a part name
 * against it. m_errors gathers codes by id, and an entry made during CreateInteractionFromXML
 * makes that load fail.
 */
#include "xml/XMLData.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <system_error>

#include <zem/StaticData.h>

#include "foundation/PartTransmit.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/RollbackManager.h"
#include "model/base/SerializableObject.h"
#include "model/base/TagManager.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotPartRecord.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XMLDataFactory.h"
#include "xml/XMLDataSession.h"
#include "xml/XMLLithocoreSessionInfo.h"

namespace ZEMUNIT015 {

namespace fs = std::filesystem;

namespace {

const char kMemoryKeyPrefix[] = "zem_part_data:";
const char kLoadFailure[] = "\nError occurred in XMLData::CreateInteractionFromXML()\n";
// Marks a journalling document may ask for; more is taken for a damaged value.
constexpr int kMostMarks = 10000;

// Entity ids in order, patterns of both kinds as one kind, found data after the equivalence
// classes and their references.
int OrderCode(uint32_t type) {
  if (type == ZEM::ObjectTypeCircularPattern) return ZEM::ObjectTypeRectangularPattern;
  if (type == ZEM::ObjectTypeFoundData) return ZEM::ObjectTypeEquivalenceClassReference;
  return static_cast<int>(type);
}

bool WritesBefore(const SerializableObject* a, const SerializableObject* b) {
  const int ca = OrderCode(a->GetObjectType());
  const int cb = OrderCode(b->GetObjectType());
  if (ca != cb) return ca < cb;
  // Found data and class references share an order code, so their types decide before the ids do:
  // a reference with id 7 still comes before found data with id 3. Patterns have no such step, so
  // a circular one with id 5 precedes a rectangular one with id 8.
  if (a->GetObjectType() != b->GetObjectType() &&
      ca == ZEM::ObjectTypeEquivalenceClassReference) {
    return b->GetObjectType() == ZEM::ObjectTypeFoundData;
  }
  return a->GetEntityId() < b->GetEntityId();
}

// A name from a document, resolved under `directory`; empty when it would leave it or is not a
// plain relative name.
std::string ResolveUnder(const std::string& directory, const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return {};
  const fs::path relative(name);
  // Joining a rooted path with the / operator would discard the base directory, wholly or in part,
  // so such names are refused before the join.
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
    return {};
  }
  for (const fs::path& part : relative) {
    // The comparison is with a whole path component: "a..b" passes, while "parts/../x" is refused
    // although it would end up inside the directory.
    if (part == "..") return {};
  }
  std::error_code error;
  // Both paths are made canonical, so that links in the existing part are followed before the
  // comparison. An empty directory means the working directory.
  const fs::path base = fs::weakly_canonical(directory.empty() ? fs::current_path(error)
                                                               : fs::path(directory),
                                             error);
  if (error) return {};
  const fs::path full = fs::weakly_canonical(base / relative, error);
  if (error) return {};
  // Components are compared, not characters: with base /data/a the path /data/ab/x stops at "ab"
  // and is refused, where a text prefix test would accept it.
  const auto [end, unused] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  if (end != base.end()) return {};
  return full.string();
}

}  // namespace

void XMLData::AddErrors(const SnapshotXMLIO& io) {
  // emplace keeps a code already recorded for an id, so what LoadPart stored is not overwritten by
  // the reader's code.
  for (const auto& [id, code] : io.GetIdMap()) m_errors.emplace(id, code);
}

bool XMLData::SaveToFile(Interaction* session, const char* fileName) {
  if (session == nullptr || fileName == nullptr || *fileName == '\0') return false;
  SnapshotXMLIO io("ZEMXML", false, true);
  // The path is made absolute here; the working directory is never changed.
  std::error_code error;
  const fs::path path = fs::absolute(fileName, error);
  if (error) return false;
  m_snapshotDirectory = path.parent_path().string() + "/";
  // The file is written after SaveToXML has succeeded; a failure there skips the write.
  return SaveToXML(session, io) && io.SaveToFile(path.string().c_str(), false);
}

bool XMLData::SaveToXML(Interaction* session, SnapshotXMLIO& io) {
  if (session == nullptr) return false;
  Interaction& s = *session;
  // While journalling, nothing is opened here: the values go into whatever element the caller has
  // open. began records whether there is an element for this method to close at the end.
  const bool began = !io.IsJournalling() && io.BeginElement("Interaction", -1);
  if (!io.IsJournalling() && !began) return false;
  int lastEntityId = s.m_entityIdCounter;
  int partition = s.GetSessionPartition();
  bool ok = io.DoIO("lastEntityId", lastEntityId) && io.DoIO("ZEMPartitionTag", partition);
  if (ok && io.IsJournalling() && s.GetMarkCount() > 0) {
    int marks = s.GetMarkCount();
    ok = io.DoIO("markCount", marks);
  }
  if (ok) {
    XMLLithocoreSessionInfo settings;
    ok = settings.Serialize(io);
  }
  if (ok) ok = SerializeSessionOptions(*this, session, io, true);

  // Free geometry of references, then free created geometry, then the seen bodies.
  std::vector<int32_t> freeGeometry;
  for (const auto& [key, reference] : s.m_referenceMap) {
    const int32_t entity = key.first;
    // A reference without a definition counts as free geometry, provided the entity still exists
    // and is not a body. The search drops repeats while keeping the order of first sight:
    // references to 12 and 15 and created geometry 15 and 20 give 12, 15, 20.
    if (key.second == nullptr && s.m_lxUtils.EntityIs(entity) &&
        !ZEMBody::FromEntity(entity).IsBody() &&
        std::find(freeGeometry.begin(), freeGeometry.end(), entity) == freeGeometry.end()) {
      freeGeometry.push_back(entity);
    }
  }
  const std::set<int32_t> created = s.m_createdGeometries;
  for (int32_t geometry : created) {
    if (!ZEMBody::FromEntity(geometry).IsBody() &&
        std::find(freeGeometry.begin(), freeGeometry.end(), geometry) == freeGeometry.end()) {
      freeGeometry.push_back(geometry);
    }
  }
  const ZEM::Version version = s.GetVersion();
  for (size_t i = 0; ok && i < freeGeometry.size(); ++i) {
    SnapshotPartRecord record(true);
    record.m_id = ZEM::StaticData::UseNextBodyId();
    record.m_bodies.emplace_back(freeGeometry[i]);
    ok = DoIOPartRecord(record, version, io, nullptr);
  }
  for (auto it = s.m_seenBodies.begin(); ok && it != s.m_seenBodies.end(); ++it) {
    SnapshotPartRecord record(false);
    int first = 0;
    int second = 0;
    // A body whose tag is already mapped in io keeps that id; any other gets a new one.
    record.m_id = XMLObjectFindMappedIds(io, it->GetTag(), first, second)
                    ? first
                    : ZEM::StaticData::UseNextBodyId();
    record.m_bodies.push_back(*it);
    ok = DoIOPartRecord(record, version, io, nullptr);
  }

  if (ok) ok = SerializeSessionData(*this, session, io);

  if (ok && s.m_tagManager != nullptr) {
    std::vector<SerializableObject*> objects;
    for (const auto& [tag, entity] : s.m_tagManager->GetTags()) {
      if (auto* object = dynamic_cast<SerializableObject*>(entity)) objects.push_back(object);
    }
    std::stable_sort(objects.begin(), objects.end(), WritesBefore);
    std::set<const SerializableObject*> written;
    std::vector<SerializableObject*> mirrors;
    auto write = [&](SerializableObject* object) {
      // An object that relations can bind may be reached through several relations and again from
      // the list itself; the set lets it be written once, and a repeat counts as success.
      if (dynamic_cast<RelationBindableObject*>(object) != nullptr &&
          !written.insert(object).second) {
        return true;
      }
      return object->Serialize(io);
    };
    for (SerializableObject* object : objects) {
      if (auto* relation = dynamic_cast<Relation*>(object)) {
        std::set<RelationBindableObject*> bound;
        relation->GetAllBindingObjects(bound);
        std::vector<RelationBindableObject*> ordered(bound.begin(), bound.end());
        // The set is ordered by address, which can differ from run to run; sorting by entity id
        // makes the order repeatable.
        std::sort(ordered.begin(), ordered.end(),
                  [](const RelationBindableObject* a, const RelationBindableObject* b) {
                    return a->GetEntityId() < b->GetEntityId();
                  });
        // Bound objects go out ahead of their relation, even when their place in the sorted list
        // comes later.
        for (RelationBindableObject* member : ordered) {
          if (ok && member != nullptr) ok = write(member);
        }
      }
      if (!ok) break;
      if (object->GetObjectType() == ZEM::ObjectTypeMirror) {
        mirrors.push_back(object);
        continue;
      }
      ok = write(object);
      if (!ok) break;
    }
    // Mirrors last, in entity-id order: grouping them by structure comes with the structure
    // analysis.
    for (size_t i = 0; ok && i < mirrors.size(); ++i) ok = mirrors[i]->Serialize(io);
  }

  // This and the closing of the element also happen after a failed step, so the errors are kept
  // and the element is not left open.
  AddErrors(io);
  if (began) io.EndElement(true, true);
  return ok;
}

bool XMLData::LoadPart(ZEM::Version version, SnapshotPartRecord& record) {
  if (record.m_name.empty()) return true;
  std::string name;
  if (record.m_name.rfind(kMemoryKeyPrefix, 0) == 0) {
    name = record.m_name;
  } else {
    name = ResolveUnder(m_snapshotDirectory, record.m_name);
    if (name.empty()) {
      std::cerr << "\nXMLData::LoadPart() Refused part file name: " << record.m_name << "\n";
      m_errors[record.m_id] = SnapshotXMLErrorBodyNotRead;
      return false;
    }
  }
  LXUtils lx;
  const int32_t previous = lx.GetCurrentPartition();
  bool changed = false;
  int32_t created = 0;
  if (record.m_newPartition) {
    created = lx.PartitionCreateEmpty();
    if (created != 0) {
      lx.PartitionSetCurrent(created);
      changed = true;
    }
  }
  // Takes the extension off, but a dot in a directory name does not count: "/a.b/part.x" gives
  // "/a.b/part", and "/a.b/part" stays whole.
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of('/');
  const std::string key =
      (dot == std::string::npos || (slash != std::string::npos && dot < slash))
          ? name
          : name.substr(0, dot);
  std::vector<int32_t> parts;
  ReceivePartsFromFile(key, parts, nullptr, 1);
  if (changed) {
    lx.PartitionSetCurrent(previous);
    if (parts.empty()) {
      lx.PartitionDelete(created);
    } else {
      // From here the caller has to delete the partition if the load fails later.
      record.m_createdPartition = created;
    }
  }
  if (parts.empty()) {
    std::cerr << "\nXMLData::LoadPart() Unable to open file: " << key << "\n";
    m_errors[record.m_id] = SnapshotXMLErrorBodyNotRead;
    return false;
  }
  for (int32_t part : parts) {
    RemoveMarkedEntities(version, ZEMBody(part));
    // Appended after bodies the record already holds; the position in this list becomes the index
    // under which the caller maps the body.
    record.m_bodies.emplace_back(part);
  }
  return true;
}

Interaction* XMLData::CreateInteractionFromXML(ZEM::Version version, SnapshotXMLIO& io,
                                               bool enterInteraction,
                                               ZEM::ReplayPartitionPairArray* partitionPairs,
                                               int* storedTag) {
  m_errors.clear();
  LXUtils lx;
  const int32_t previousPartition = lx.GetCurrentPartition();
  const int32_t partition = lx.PartitionCreateEmpty();
  if (partition == 0) return nullptr;
  // Made current before the session is constructed, so that what the load creates lands here,
  // unless a record asks for another partition, and can be dropped with it. A load that succeeds
  // does not switch back.
  lx.PartitionSetCurrent(partition);

  const bool entered =
      (!io.IsJournalling() || enterInteraction) && io.BeginElement("Interaction", -1);
  XMLLithocoreSessionInfo settings;
  settings.Serialize(io);
  if (storedTag != nullptr) io.DoIO("tag", *storedTag);

  auto* session = new Interaction(version, CreateTypeNew);
  bool ok = true;
  if (entered && partitionPairs != nullptr) {
    int stored = 0;
    ok = io.DoIO("ZEMPartitionTag", stored);
    if (ok && stored != 0) partitionPairs->Add(stored, session->GetSessionPartition());
  }

  std::vector<int32_t> carriers;
  std::vector<int32_t> recordPartitions;
  const int records = io.GetChildElementCount("Part");
  for (int r = 0; ok && r < records; ++r) {
    SnapshotPartRecord record;
    ok = DoIOPartRecord(record, version, io, partitionPairs);
    if (record.m_createdPartition != 0) recordPartitions.push_back(record.m_createdPartition);
    // The field is looked at after DoIOPartRecord and again after LoadPart. Zeroing it in between
    // keeps the first partition from being listed twice, and listing does not depend on ok, so a
    // failed record's partition is deleted as well.
    record.m_createdPartition = 0;
    ok = ok && LoadPart(version, record);
    if (record.m_createdPartition != 0) recordPartitions.push_back(record.m_createdPartition);
    for (size_t i = 0; ok && i < record.m_bodies.size(); ++i) {
      const ZEMBody body = record.m_bodies[i];
      // The record's id and the position in it identify the body for the objects read later, so
      // the mapping is also made for entities that IsBody turns down below.
      XMLObjectAddMappedBody(io, version, body.GetTag(), record.m_id, static_cast<int>(i),
                             record.m_isVirtualGeomPart);
      session->RegisterRollingPartition(GetEntityPartition(body.GetTag()));
      if (!body.IsBody()) continue;
      if (record.m_isVirtualGeomPart) {
        // Bodies of a virtual geometry part are not added to the seen bodies; they are deleted
        // once the objects and the session data have been read.
        carriers.push_back(body.GetTag());
      } else {
        session->AddSeenBody(body);
      }
    }
  }

  if (ok) SerializeSessionOptions(*this, session, io, false);
  ok = ok && CreateObjectsFromXML(session, io);
  ok = ok && SerializeSessionData(*this, session, io);
  if (!carriers.empty()) lx.EntityDeleteAll(carriers);
  AddErrors(io);
  // A document that lacks what a session needs fails without any reader's code: it says so.
  if (!ok && m_errors.empty()) m_errors[0] = SnapshotXMLErrorFileNotRead;

  if (!ok || !m_errors.empty()) {
    std::cerr << kLoadFailure;
    // Copied because the session, and its set with it, is gone after Destroy.
    const std::set<ZEMBody> bodies = session->m_seenBodies;
    session->Destroy();
    for (ZEMBody body : bodies) body.Delete(version);
    lx.PartitionSetCurrent(previousPartition);
    // Partitions the records asked for go too, with whatever the load put in them.
    for (int32_t made : recordPartitions) lx.PartitionDelete(made);
    lx.PartitionDelete(partition);
    settings.RestoreKernel();
    if (entered) io.EndElement(true, true);
    return nullptr;
  }

  // A stored counter out of range keeps the one the objects give.
  int lastEntityId = 0;
  io.DoIO("lastEntityId", lastEntityId);
  const int highest = session->m_tagManager != nullptr
                          ? session->m_tagManager->MakeEntityIdsUnique()
                          : session->m_entityIdCounter;
  // The upper limit leaves room for new ids to be counted on without overflow.
  if (lastEntityId < 0 || lastEntityId > INT_MAX / 2) lastEntityId = session->m_entityIdCounter;
  // The largest of the three wins, so a stored value that is too low has no effect: stored 40,
  // highest 57 and counter 55 give 57.
  session->m_entityIdCounter = std::max({lastEntityId, highest, session->m_entityIdCounter});
  if (io.IsJournalling()) {
    int marks = 0;
    io.DoIO("markCount", marks);
    // A count outside 1 to 10000 makes no marks, and the load still succeeds.
    if (marks > 0 && marks <= kMostMarks) {
      for (int i = 0; i < marks; ++i) session->CreateMark();
    }
  }
  if (entered) io.EndElement(true, true);
  return session;
}

bool XMLData::LoadSnapshotOrJournal(const char* fileName, SnapshotXMLIO& io, bool& isJournal) {
  isJournal = false;
  std::error_code error;
  const fs::path path = fs::absolute(fileName != nullptr ? fileName : "", error);
  // Set before the document is read, since part names in it are resolved against its own
  // directory. On an error the empty text makes ResolveUnder use the working directory.
  m_snapshotDirectory = error ? std::string() : path.parent_path().string() + "/";
  if (io.Load(fileName, "ZEMXML")) return true;
  const std::map<int, int>& results = io.GetIdMap();
  // The second root is tried just when the first recorded failure was a missing root element; a
  // file that fails for another reason is not loaded twice.
  if (!results.empty() && results.begin()->second == SnapshotXMLErrorNoRootElement &&
      io.Load(fileName, "ZEMJournal")) {
    isJournal = true;
    return true;
  }
  AddErrors(io);
  if (m_errors.empty()) m_errors[0] = SnapshotXMLErrorFileNotRead;
  return false;
}

Interaction* XMLData::CreateInteractionFromFile(ZEM::Version version, const char* fileName) {
  m_errors.clear();
  SnapshotXMLIO io("ZEMXML", false, false);
  bool isJournal = false;
  if (!LoadSnapshotOrJournal(fileName, io, isJournal)) return nullptr;
  if (!isJournal) return CreateInteractionFromXML(version, io, false, nullptr, nullptr);

  ZEM::ReplayPartitionPairArray pairs;
  Interaction* session = nullptr;
  if (io.GetChildElementCount("Interaction") > 0) {
    session = CreateInteractionFromXML(version, io, true, nullptr, nullptr);
    if (session == nullptr) return nullptr;
  }
  const int calls = io.GetChildElementCount("Function");
  bool bodiesRead = true;
  for (int c = 0; c < calls; ++c) {
    if (!io.BeginElement("Function", c)) break;
    std::vector<ZEMBody> bodies;
    // The call stands left of &&, so bodies of later calls are read even after one has failed.
    bodiesRead = ReadCallBodies(version, io, bodies, &pairs, nullptr) && bodiesRead;
    io.EndElement(true, true);
    if (bodies.empty()) continue;
    if (session == nullptr) session = new Interaction(version, CreateTypeNew);
    for (const ZEMBody& body : bodies) session->BodySeen(body);
  }
  if (session == nullptr) NoSessionFromJournal(bodiesRead);
  return session;
}

void XMLData::NoSessionFromJournal(bool bodiesRead) {
  if (m_errors.empty())
    m_errors[0] = bodiesRead ? SnapshotXMLErrorFileNotRead : SnapshotXMLErrorBodyNotRead;
}

void XMLData::CreateInteractionsFromFile(ZEM::Version version, const char* fileName,
                                         std::vector<Interaction*>& sessions) {
  m_errors.clear();
  SnapshotXMLIO io("ZEMXML", false, false);
  bool isJournal = false;
  if (!LoadSnapshotOrJournal(fileName, io, isJournal)) return;
  if (!isJournal) {
    if (Interaction* session = CreateInteractionFromXML(version, io, false, nullptr, nullptr)) {
      sessions.push_back(session);
    }
    return;
  }

  ZEM::ReplayPartitionPairArray pairs;
  std::map<int, Interaction*> byTag;
  const int snapshots = io.GetChildElementCount("Interaction");
  for (int i = 0; i < snapshots; ++i) {
    io.PrepareForLoadOrSave();
    int tag = 0;
    Interaction* session = CreateInteractionFromXML(version, io, true, nullptr, &tag);
    if (session == nullptr) return;  // the calls are not read
    byTag[tag] = session;
    sessions.push_back(session);
  }
  // A call that names no session goes to the session of the last call that named one, or to a
  // session of its own before any has.
  int lastTag = 0;
  bool named = false;
  bool bodiesRead = true;
  // The caller's vector may hold sessions already, so the test at the end compares sizes rather
  // than asking whether it is empty.
  const size_t before = sessions.size();
  const int calls = io.GetChildElementCount("Function");
  for (int c = 0; c < calls; ++c) {
    if (!io.BeginElement("Function", c)) break;
    std::vector<ZEMBody> bodies;
    int tag = 0;
    const bool found = FindInteractionTagArgument(io, tag);
    bodiesRead = ReadCallBodies(version, io, bodies, &pairs, nullptr) && bodiesRead;
    io.EndElement(true, true);
    if (found) {
      // Remembered even when the call has no bodies, since this comes before the test for that.
      lastTag = tag;
      named = true;
    }
    if (bodies.empty()) continue;
    // Three calls that name no session, then 7, then none use the keys 0, 7 and 7.
    const int key = found ? tag : (named ? lastTag : 0);
    // A reference to the map's slot: an unknown tag adds a null entry, and the assignment below
    // fills that same entry.
    Interaction*& session = byTag[key];
    if (session == nullptr) {
      session = new Interaction(version, CreateTypeNew);
      sessions.push_back(session);
    }
    for (const ZEMBody& body : bodies) session->BodySeen(body);
  }
  if (sessions.size() == before) NoSessionFromJournal(bodiesRead);
}

bool XMLData::ReadJournalBodies(ZEM::Version version, SnapshotXMLIO& io,
                                std::vector<ZEMBody>& bodies,
                                ZEM::ReplayPartitionPairArray* partitionPairs) {
  bodies.clear();
  // Each read takes the next "Body" child; there are no more reads than children.
  const int count = io.GetChildElementCount("Body");
  for (int i = 0; i < count; ++i) {
    ZEMBody body;
    int id = 0;
    // A failed read ends the loop, but the bodies read up to then stay in the vector.
    if (!io.DoIOBody(version, &body, id, false, partitionPairs, nullptr)) return false;
    if (body.IsBody()) bodies.push_back(body);
  }
  return true;
}

bool XMLData::ReadCallBodies(ZEM::Version version, SnapshotXMLIO& io,
                             std::vector<ZEMBody>& bodies,
                             ZEM::ReplayPartitionPairArray* partitionPairs, int*) {
  bool read = ReadJournalBodies(version, io, bodies, partitionPairs);
  const int arguments = io.GetChildElementCount("Argument");
  for (int a = 0; a < arguments; ++a) {
    if (!io.BeginElement("Argument", a)) break;
    std::vector<ZEMBody> more;
    read = ReadJournalBodies(version, io, more, partitionPairs) && read;
    bodies.insert(bodies.end(), more.begin(), more.end());
    io.EndElement(true, true);
  }
  return read;
}

bool XMLData::FindInteractionTagArgument(SnapshotXMLIO& io, int& tag) {
  // Arguments are entered by index, so that they can be read again from the first.
  const int arguments = io.GetChildElementCount("Argument");
  bool found = false;
  for (int a = 0; a < arguments && !found; ++a) {
    if (!io.BeginElement("Argument", a)) break;
    std::string kind;
    io.DoIO("argType", kind);
    // Output arguments are passed over, so a tag that a call hands back is not taken for the
    // session it works on.
    if (kind != "output") {
      std::string type;
      io.DoIO("type", type);
      if (type == "InteractionTag") {
        io.DoIO("tag", tag);
        found = true;
      }
    }
    // Closed before found is tested, so the reader is back in the calling element however the loop
    // ends.
    io.EndElement(true, true);
  }
  return found;
}

}  // namespace ZEMUNIT015
