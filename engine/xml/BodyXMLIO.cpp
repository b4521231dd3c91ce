/*
 * Keeps bodies identifiable across a snapshot by tying kernel tags to pairs of numbers in a table
 * held by the snapshot's reader or writer. Part records enter their body under the part id and
 * zero, and wire bodies are then written and read as references through that table, so the parts
 * must be handled first. Construction bodies have no part record; their number travels as a stamp,
 * a kernel cref on regions. A stamp over two regions links a body to its construction, while one
 * over a single region marks the construction alone, and the functions here convert between the
 * two forms.
 */
#include "xml/BodyXMLIO.h"

#include <algorithm>

#include <lithocore/lx.h>
#include <zem/InterfaceManager.h>
#include <zem/StaticData.h>

#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "xml/SnapshotPartRecord.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {
namespace {

constexpr int32_t kStampType = 1;

// The cast is unchecked, so the table pointer must really refer to a BodyTable.
SnapshotXMLIO::BodyTable& Table(SnapshotXMLIO& io) {
  return *static_cast<SnapshotXMLIO::BodyTable*>(io.GetBodyTable());
}

std::vector<int32_t> CrefsOfType(ZEM::Version version, int32_t construction, int32_t type) {
  std::vector<int32_t> crefs;
  KWMUtils::BodyFindCrefsById(version, construction, 0, nullptr, &crefs, nullptr);
  std::vector<int32_t> typed;
  for (int32_t cref : crefs)
    if (KWMUtils::CrefAskType(version, cref, nullptr) == type) typed.push_back(cref);
  return typed;
}

int CrefEntityCount(ZEM::Version version, int32_t cref) {
  std::vector<int32_t> entities;
  KWMUtils::CrefAskEntities(version, cref, &entities, nullptr);
  return static_cast<int>(entities.size());
}

}  // namespace

// The number pair is the key. With (7, 0) mapped to tag 40, adding 40 again succeeds without a
// second entry, while adding 41 returns false and keeps 40.
bool XMLObjectAddMappedBody(SnapshotXMLIO& io, ZEM::Version, int32_t tag, int first, int second,
                            bool isVirtualGeomPart) {
  const int32_t existing = XMLObjectFindMappedTag(io, first, second, nullptr);
  if (existing != 0) return existing == tag;
  Table(io).push_back({tag, isVirtualGeomPart, first, second});
  return true;
}

// Returns the first match in table order, or 0 if there is none, in which case the flag is left
// untouched.
int32_t XMLObjectFindMappedTag(SnapshotXMLIO& io, int first, int second,
                               bool* isVirtualGeomPart) {
  for (const SnapshotXMLIO::BodyRecord& record : Table(io)) {
    if (record.firstNumber != first || record.secondNumber != second) continue;
    if (isVirtualGeomPart != nullptr) *isVirtualGeomPart = record.isVirtualGeomPart;
    return record.tag;
  }
  return 0;
}

// Both numbers are cleared before the search, so they are 0 when the tag is not found.
bool XMLObjectFindMappedIds(SnapshotXMLIO& io, int32_t tag, int& first, int& second) {
  first = 0;
  second = 0;
  for (const SnapshotXMLIO::BodyRecord& record : Table(io)) {
    if (record.tag != tag) continue;
    first = record.firstNumber;
    second = record.secondNumber;
    return true;
  }
  return false;
}

bool ExportBodyTable(SnapshotXMLIO& io, ZEM::SnapshotRepresentation& representation) {
  for (const SnapshotXMLIO::BodyRecord& record : Table(io))
    representation.GetSnapshotEntityDataArray().Add(ZEM::SnapshotEntityData(
        record.tag, record.firstNumber, record.secondNumber, record.isVirtualGeomPart));
  return true;
}

// A body that is itself a construction has nothing to record and counts as success.
bool XMLObjectRecordConstructionIds(SnapshotXMLIO& io, ZEM::Version version, const ZEMBody& body) {
  if (body.IsConstruction(version)) return true;
  for (int32_t construction : body.GetConstructions(version)) {
    const std::vector<int32_t> stamps = CrefsOfType(version, construction, kStampType);
    // A construction without a stamp is recorded under -1. Several can share that number, because
    // the entry bypasses the duplicate check of XMLObjectAddMappedBody; looking up by tag still
    // tells them apart.
    const int32_t number =
        stamps.empty() ? -1 : KWMUtils::CrefAskIdentifier(version, stamps.front(), nullptr);
    Table(io).push_back({construction, false, number, 0});
  }
  return true;
}

void XMLObjectStampConstructionIds(SnapshotXMLIO& io, ZEM::Version version, const ZEMBody& body) {
  for (int32_t construction : body.GetConstructions(version)) {
    int number = 0;
    int second = 0;
    // A number already in the table is kept, so a construction retains its identity; only an
    // unknown one uses up a new body id.
    if (!XMLObjectFindMappedIds(io, construction, number, second))
      number = ZEM::StaticData::UseNextBodyId();
    // Listing the owning body's region beside the construction's gives the stamp two entities, the
    // form XMLObjectRestoreConstructionStamps looks for.
    const std::vector<int32_t> regions{body.GetFirstRegion(),
                                       ZEMBody(construction).GetFirstRegion()};
    KWMUtils::EntityMakeCref(version, regions, kStampType, number, nullptr);
  }
}

// Only stamps on a single entity go; those linking a body and its construction stay.
void XMLObjectRemoveSingleStamps(SnapshotXMLIO&, ZEM::Version version, const ZEMBody& body) {
  for (int32_t construction : body.GetConstructions(version))
    for (int32_t cref : CrefsOfType(version, construction, kStampType))
      if (CrefEntityCount(version, cref) == 1) KWMUtils::EntityDelete(version, cref, nullptr);
}

void XMLObjectRestoreConstructionStamps(SnapshotXMLIO&, ZEM::Version version,
                                        const ZEMBody& body) {
  for (int32_t construction : body.GetConstructions(version)) {
    for (int32_t cref : CrefsOfType(version, construction, kStampType)) {
      // Two entities mean the linking form. It is replaced by a stamp with the same number on the
      // construction's region alone, and stamps with no positive number are left as they are.
      if (CrefEntityCount(version, cref) != 2) continue;
      const int32_t number = KWMUtils::CrefAskIdentifier(version, cref, nullptr);
      if (number <= 0) continue;
      const std::vector<int32_t> region{ZEMBody(construction).GetFirstRegion()};
      KWMUtils::EntityMakeCref(version, region, kStampType, number, nullptr);
      KWMUtils::EntityDelete(version, cref, nullptr);
    }
  }
}

// Deletes the entities that carry the marker attributes, not just the attributes. Each definition
// is queried after the previous one's owners are gone, so no tag of a deleted entity is reused.
bool RemoveMarkedEntities(ZEM::Version version, const ZEMBody& body) {
  static const char* const kDefinitions[] = {"OBN/ZEM_REF_DEV", "OBN/ZEM_INST_DEV",
                                             "OBN/ZEM_REL_DEV"};
  LXUtils lx;
  for (const char* name : kDefinitions) {
    const int32_t attDef = lx.AttdefFind(name);
    // A definition the kernel does not know cannot mark anything.
    if (attDef == 0) continue;
    std::vector<int32_t> attributes;
    body.GetAttribsOfDefIncludingConstructions(version, attDef, attributes);
    std::vector<int32_t> owners;
    for (int32_t attribute : attributes) {
      const int32_t owner = lx.AttribAskOwner(attribute);
      // An owner with several attributes is listed once, since the list is deleted in a single
      // call.
      if (owner != 0 && std::find(owners.begin(), owners.end(), owner) == owners.end())
        owners.push_back(owner);
    }
    if (!owners.empty()) lx.EntityDeleteAll(owners);
  }
  return true;
}

// Reads or writes one part through the same sequence of calls, so both directions keep the same
// element order. A record with a name carries no body here; an unnamed one must.
bool DoIOPartRecord(SnapshotPartRecord& record, ZEM::Version version, SnapshotXMLIO& io,
                    ZEM::ReplayPartitionPairArray* partitionPairs) {
  const bool reading = io.IsReading();
  if (reading) record.Clear();
  if (!io.BeginElement("Part")) return false;
  bool ok = io.DoIOID(record.m_id, false);
  // The flag is written only when true, so when reading, a missing value means false. The virtual
  // geometry flag below follows the same rule.
  if (ok && (reading || record.m_newPartition)) {
    if (!io.DoIO("newPartition", record.m_newPartition, false)) record.m_newPartition = false;
  }
  if (ok) ok = io.DoIOName(record.m_name);
  if (ok && (reading || record.m_isVirtualGeomPart)) {
    if (!io.DoIO("isVirtualGeomPart", record.m_isVirtualGeomPart, false))
      record.m_isVirtualGeomPart = false;
  }
  if (ok && record.m_name.empty()) {
    if (!reading) {
      // An unnamed part is written with exactly one body; none or two make the record fail.
      ok = record.m_bodies.size() == 1;
      int id = 0;
      if (ok) ok = io.DoIOBody(version, &record.m_bodies.front(), id, false, partitionPairs, nullptr);
    } else {
      LXUtils lx;
      const int32_t previous = lx.GetCurrentPartition();
      int32_t created = 0;
      // The new partition is made current so that the body is read into it. If creating it gives
      // 0, the body goes into the current partition.
      if (record.m_newPartition) {
        created = lx.PartitionCreateEmpty();
        if (created != 0) lx.PartitionSetCurrent(created);
      }
      ZEMBody body;
      int id = 0;
      ok = io.DoIOBody(version, &body, id, record.m_isVirtualGeomPart, partitionPairs, nullptr);
      if (ok)
        record.m_bodies.push_back(body);
      else
        io.SetIdMapEntry(record.m_id, SnapshotXMLErrorBodyNotRead);
      // The previous partition becomes current again before a failed read deletes the new one. On
      // success the record keeps the new partition's tag.
      if (created != 0) {
        lx.PartitionSetCurrent(previous);
        if (ok) {
          record.m_createdPartition = created;
        } else {
          lx.PartitionDelete(created);
        }
      }
    }
    // Entered under the part id and index 0: part 12 is found later by a wire body with partRef 12
    // and bodyIndex 0.
    if (ok && !record.m_bodies.empty())
      ok = XMLObjectAddMappedBody(io, version, record.m_bodies.front().GetTag(), record.m_id, 0,
                                  record.m_isVirtualGeomPart);
  }
  // Reached on failure too, so that the element opened above is closed.
  io.EndElement();
  return ok;
}

bool DoIOWireBodies(Interaction* session, SnapshotXMLIO& io, int objectId,
                    std::vector<ZEMBody>& bodies) {
  if (!io.IsReading()) {
    bool ok = true;
    for (const ZEMBody& body : bodies) {
      int partRef = 0;
      int bodyIndex = 0;
      // A body missing from the table has no part to refer to and is left out without failing the
      // write.
      if (!XMLObjectFindMappedIds(io, body.GetTag(), partRef, bodyIndex)) continue;
      if (!io.BeginElement("WireBody")) return false;
      ok = io.DoIOIDReference("partRef", partRef) && io.DoIO("bodyIndex", bodyIndex);
      io.EndElement();
      if (!ok) return false;
    }
    return ok;
  }
  bodies.clear();
  const int count = io.GetChildElementCount("WireBody");
  for (int i = 0; i < count; ++i) {
    if (!io.BeginElement("WireBody")) return false;
    int partRef = 0;
    int bodyIndex = 0;
    io.DoIOIDReference("partRef", partRef);
    // A missing index means 0, the index under which part records enter their bodies.
    if (!io.DoIO("bodyIndex", bodyIndex)) bodyIndex = 0;
    io.EndElement();
    const ZEMBody body(XMLObjectFindMappedTag(io, partRef, bodyIndex, nullptr));
    const ZEM::Version version =
        session != nullptr ? session->GetVersion() : ZEM::InterfaceManager::GetCurrentVersion();
    // The first unusable or construction body ends the read and marks the object's id; bodies
    // accepted before it stay in the vector.
    if (!body.IsValid() || body.IsConstruction(version)) {
      io.SetIdMapEntry(objectId, 1);
      return false;
    }
    bodies.push_back(body);
    if (session != nullptr) session->BodySeen(body);
  }
  return true;
}

}  // namespace ZEMUNIT015
