// The snapshot form of the section geometry options: its use, the faces as entity entries and
// the part bodies as the snapshot's (id, index) of each body.
#include "edits/SectionGenerateGeometryOptions.h"

#include <string>

#include "xml/BodyXMLIO.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// The failure code recorded under the options' id when a part body does not resolve.
constexpr int kUnresolvedBody = 1;

}  // namespace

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

bool SectionGenerateGeometryOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("SectionGenerateGeometryOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = SerializeUsage(io);
  int faceCount = static_cast<int>(m_faces.size());
  int bodyCount = static_cast<int>(m_partBodies.size());
  if (ok && !io.IsReading()) ok = io.DoIO("faceCount", faceCount);
  if (ok) ok = io.DoIO("bodyCount", bodyCount) && bodyCount >= 0;
  if (ok) ok = DoIOEntityArray(io, "FaceEntry", m_faces, true);
  if (ok) ok = SerializeBodyEntries(io, bodyCount);
  io.EndElement(true, true);
  return ok;
}

bool SectionGenerateGeometryOptions::SerializeUsage(SnapshotXMLIO& io) {
  const bool add = GetObjectType() == ZEM::ObjectTypeSectionAddGeometryOptions;
  if (!io.IsReading()) return io.DoIO("usage", add ? "AddGeometry" : "GenerateGeometry");
  // Any other text, or none, leaves the type code; the read goes on.
  std::string usage;
  if (io.HasAttribute("usage") && io.DoIO("usage", usage) && usage == "AddGeometry")
    SetObjectType(ZEM::ObjectTypeSectionAddGeometryOptions);
  return true;
}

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
      const ZEMBody body(XMLObjectFindMappedTag(io, bodyId, bodyIndex, nullptr));
      if (body.IsValid()) {
        m_partBodies.push_back(body);
      } else {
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
