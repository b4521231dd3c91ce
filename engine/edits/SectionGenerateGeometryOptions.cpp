// The snapshot form of the section geometry options: its use, the faces as entity entries and
// the part bodies as the snapshot's (id, index) of each body.
#include "edits/SectionGenerateGeometryOptions.h"

#include <lithocore/lx.h>
#include <zem/Array.h>
#include <zem/StaticData.h>

#include <string>

#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "xml/BodyXMLIO.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// The failure code recorded under the options' id when a part body does not resolve.
constexpr int kUnresolvedBody = 1;

}  // namespace

// Accepts either of the two option types on the other side and returns 1 for anything else. Part
// bodies count only by number: lists {10, 11} and {12, 13} compare equal here, while the faces are
// compared entry by entry once their counts agree.
int SectionGenerateGeometryOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  const uint32_t type = other->GetObjectType();
  auto* same = type == ZEM::ObjectTypeSectionGenerateGeometryOptions ||
                       type == ZEM::ObjectTypeSectionAddGeometryOptions
                   ? dynamic_cast<SectionGenerateGeometryOptions*>(other)
                   : nullptr;
  if (same == nullptr) return 1;
  r = static_cast<int>(m_faces.size()) - static_cast<int>(same->m_faces.size());
  if (r == 0) r = CompareTagLists(m_faces, same->m_faces, true);
  if (r == 0)
    r = static_cast<int>(m_partBodies.size()) - static_cast<int>(same->m_partBodies.size());
  return r;
}

// The two callbacks are independent, and a missing one leaves its list alone. A body without an
// alternate keeps its place, whereas the face list is replaced as a whole and can change length.
void SectionGenerateGeometryOptions::SwapToAlternate() {
  if (const ZEM::AlternateBodyCallback bodies = ZEM::StaticData::GetGetAlternateBodyCallback())
    for (ZEMBody& body : m_partBodies) {
      int alternate = 0;
      bodies(body.GetTag(), alternate);
      if (alternate != 0) body = ZEMBody(alternate);
    }
  if (const ZEM::AlternateEntitiesCallback entities =
          ZEM::StaticData::GetGetAlternateEntitiesCallback())
    m_faces = AlternateFaces(entities, m_faces);
}

// Flattens the host's answer. With faces {4, 5, 6} and 5 no longer live, the callback gets {4, 6};
// an answer of {40} and {60, 61} becomes {40, 60, 61}. An empty answer gives an empty list.
std::vector<int32_t> SectionGenerateGeometryOptions::AlternateFaces(
    ZEM::AlternateEntitiesCallback callback, const std::vector<int32_t>& faces) {
  LXUtils lx;
  ZEM::Array<int> live;
  for (int32_t face : faces)
    if (lx.EntityIs(face)) live.Add(face);
  ZEM::Array<ZEM::Array<int>> answer;
  callback(live, LX_CLASS_face, answer);
  std::vector<int32_t> replaced;
  for (int i = 0; i < answer.GetSize(); ++i) {
    const ZEM::Array<int>& list = answer.GetAt(i);
    replaced.insert(replaced.end(), list.GetData(), list.GetData() + list.GetSize());
  }
  return replaced;
}

// The object starts as generate-geometry options, and Serialize may switch its type code while
// reading. It is registered only after a complete read, so the session does not file a partly read
// object.
SerializableObject* SectionGenerateGeometryOptions::CreateFromXML(Interaction* session,
                                                                  SnapshotXMLIO& io) {
  if (!io.IsReading() || session == nullptr) return nullptr;
  // Reported as created first; one that cannot be read goes without a deletion notice.
  auto* made = new SectionGenerateGeometryOptions(session, false);
  if (!made->Serialize(io)) {
    made->ReleaseTag();
    made->Release();
    return nullptr;
  }
  made->RegisterWithInteraction();
  return made;
}

// Each step runs only while the earlier ones succeeded, but the element is closed in either case
// once it was opened, which keeps the nesting of the snapshot intact.
bool SectionGenerateGeometryOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("SectionGenerateGeometryOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = SerializeUsage(io);
  int faceCount = static_cast<int>(m_faces.size());
  int bodyCount = static_cast<int>(m_partBodies.size());
  // The face count is written but not read back; the body count is needed on reading because it
  // drives the loop over the entries. A negative one fails the read before that loop.
  if (ok && !io.IsReading()) ok = io.DoIO("faceCount", faceCount);
  if (ok) ok = io.DoIO("bodyCount", bodyCount) && bodyCount >= 0;
  if (ok) ok = DoIOEntityArray(io, "FaceEntry", m_faces, true);
  if (ok) ok = SerializeBodyEntries(io, bodyCount);
  io.EndElement(true, true);
  return ok;
}

// Writing derives the text from the type code, so the two cannot disagree in a snapshot.
bool SectionGenerateGeometryOptions::SerializeUsage(SnapshotXMLIO& io) {
  const bool add = GetObjectType() == ZEM::ObjectTypeSectionAddGeometryOptions;
  if (!io.IsReading()) return io.DoIO("usage", add ? "AddGeometry" : "GenerateGeometry");
  // Any other text, or none, leaves the type code; the read goes on.
  std::string usage;
  if (io.HasAttribute("usage") && io.DoIO("usage", usage) && usage == "AddGeometry")
    SetObjectType(ZEM::ObjectTypeSectionAddGeometryOptions);
  return true;
}

// When writing, count must not exceed the size of m_partBodies, since it indexes that list.
// Reading clears the list first, so a second read replaces the bodies instead of adding to them. A
// count of 0 succeeds without any entry.
bool SectionGenerateGeometryOptions::SerializeBodyEntries(SnapshotXMLIO& io, int count) {
  if (io.IsReading()) m_partBodies.clear();
  for (int i = 0; i < count; ++i) {
    if (!io.BeginElement("BodyEntry")) return false;
    int bodyId = 0, bodyIndex = 0;
    bool ok = true;
    if (!io.IsReading())
      ok = XMLObjectFindMappedIds(io, m_partBodies[i].GetTag(), bodyId, bodyIndex);
    if (ok) ok = io.DoIOIDReference("bodyId", bodyId) && io.DoIO("bodyIndex", bodyIndex);
    if (ok && io.IsReading()) {
      // The reverse of the lookup used for writing: the stored id and index lead back to a body
      // tag in this session.
      const ZEMBody body(XMLObjectFindMappedTag(io, bodyId, bodyIndex, nullptr));
      if (body.IsValid()) {
        m_partBodies.push_back(body);
      } else {
        // The failure is recorded under the id of these options, not of the body. The loop still
        // closes the entry before it gives up, and bodies read so far stay in the list.
        io.SetIdMapEntry(GetEntityId(), kUnresolvedBody);
        ok = false;
      }
    }
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
