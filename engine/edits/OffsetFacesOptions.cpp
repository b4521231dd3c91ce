#include "edits/OffsetFacesOptions.h"

#include <kwm/kwm.h>

#include <algorithm>
#include <cstring>

#include "kernel/LXUtils.h"
#include "model/base/JournalledStore.h"
#include "model/base/ObjectComparison.h"
#include "session/Interaction.h"
#include "xml/EntityReferenceXML.h"

namespace ZEMUNIT015 {

namespace {

int CompareBytes(const void* a, const void* b, size_t size) {
  const int r = std::memcmp(a, b, size);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The units in kernel-identifier order of their entities, with the identifiers.
std::vector<std::pair<int32_t, const OffsetDirectionDataUnit*>> ByIdentifier(
    LXUtils& lx, const std::vector<OffsetDirectionDataUnit>& units) {
  std::vector<std::pair<int32_t, const OffsetDirectionDataUnit*>> sorted;
  sorted.reserve(units.size());
  for (const OffsetDirectionDataUnit& unit : units)
    sorted.emplace_back(lx.EntityAskIdentifier(unit.GetEntityTag()), &unit);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return sorted;
}

}  // namespace

OffsetFacesOptions::OffsetFacesOptions(Interaction* session, bool announce)
    : OptionObject(session, announce),
      m_record{kRecordVersion, 0, KWM_offset_step_c, KWM_alignment_opposed_c} {}

OffsetFacesOptions::OffsetFacesOptions(Interaction* session) : OffsetFacesOptions(session, true) {
  if (session != nullptr) session->RegisterEntityHoldingOptions(this);
}

SerializableObject* OffsetFacesOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  auto* read = static_cast<OffsetFacesOptions*>(ReadNew(session, io));
  if (read != nullptr) session->RegisterEntityHoldingOptions(read);
  return read;
}

void OffsetFacesOptions::CopyFields(OffsetFacesOptions& other) const {
  other.m_record = m_record;
  other.m_units = m_units;
}

void OffsetFacesOptions::SetOffsetDirectionData(const std::vector<OffsetDirectionDataUnit>& units) {
  ObjectModified();
  m_units = units;
}

void OffsetFacesOptions::RemoveInvalidEntities() {
  LXUtils lx;
  std::vector<OffsetDirectionDataUnit> kept;
  kept.reserve(m_units.size());
  for (const OffsetDirectionDataUnit& unit : m_units)
    if (lx.EntityIs(unit.GetEntityTag())) kept.push_back(unit);
  if (kept.size() == m_units.size()) return;
  ObjectModified();
  m_units = std::move(kept);
}

bool OffsetFacesOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("OffsetFacesOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok && io.BeginElement("OffsetDirectionDataArray", -1)) {
    const int count = io.IsReading() ? io.GetChildElementCount("OffsetDirectionData")
                                     : static_cast<int>(m_units.size());
    if (io.IsReading()) m_units.clear();
    for (int i = 0; ok && i < count; ++i) {
      if (!io.BeginElement("OffsetDirectionData", -1)) {
        ok = false;
        break;
      }
      OffsetDirectionDataUnit unit = io.IsReading() ? OffsetDirectionDataUnit() : m_units[i];
      int32_t entity = unit.GetEntityTag();
      Vec position = unit.GetPosition();
      Dir direction = unit.GetDirection();
      // A unit whose face is gone is written with empty attributes and reads back as 0.
      const bool gone = !io.IsReading() && !LXUtils().EntityIs(entity);
      ok = DoIOEntity(io, entity, "Entity", "id", "class", "bodyId", gone) &&
           io.DoIO(position, "position", false) && io.DoIO(direction, "direction", false);
      if (ok && io.IsReading()) m_units.emplace_back(entity, position, direction);
      io.EndElement(true, true);
    }
    io.EndElement(true, true);
  }
  io.EndElement(true, true);
  return ok;
}

int OffsetFacesOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  OffsetFacesOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  r = CompareBytes(m_record.data(), o->m_record.data(), sizeof(m_record));
  if (r == 0) r = static_cast<int>(m_units.size()) - static_cast<int>(o->m_units.size());
  if (r != 0) return r;
  LXUtils lx;
  const auto mine = ByIdentifier(lx, m_units);
  const auto theirs = ByIdentifier(lx, o->m_units);
  for (size_t i = 0; i < mine.size() && r == 0; ++i) {
    r = mine[i].first - theirs[i].first;
    if (r != 0) break;
    const OffsetDirectionDataUnit& a = *mine[i].second;
    const OffsetDirectionDataUnit& b = *theirs[i].second;
    if (Vec::IsEqual(a.GetDirection(), b.GetDirection()) &&
        Vec::IsEqual(a.GetPosition(), b.GetPosition()))
      continue;
    r = CompareBytes(&a.GetDirection(), &b.GetDirection(), sizeof(Vec));
    if (r == 0) r = CompareBytes(&a.GetPosition(), &b.GetPosition(), sizeof(Vec));
  }
  return r;
}

}  // namespace ZEMUNIT015
