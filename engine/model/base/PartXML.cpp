// A part in snapshot XML: its bodies by the part record and index the snapshot wrote them under,
// its profiles and sketches by entity id.
#include "foundation/ZEMBody.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/ThreeDSketch.h"
#include "session/Interaction.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kBadBody = 1;

// The holders listed as elements `name` with an "id"; reading resolves each non-zero id to an
// object of the class, which this part then owns.
template <class T>
bool DoIOHolders(Interaction* session, SnapshotXMLIO& io, const char* name, std::vector<T*>& list,
                 Part* owner) {
  if (!io.IsReading()) {
    for (T* holder : list) {
      io.BeginElement(name, -1);
      int id = holder != nullptr ? holder->GetEntityId() : 0;
      io.DoIOIDReference("id", id);
      io.EndElement(true, true);
    }
    return true;
  }
  const int count = io.GetChildElementCount(name);
  for (int i = 0; i < count; ++i) {
    if (!io.BeginElement(name, -1)) return false;
    int id = 0;
    io.DoIOIDReference("id", id);
    io.EndElement(true, true);
    if (id == 0) continue;
    TaggedEntity* found = session != nullptr ? session->FindTaggedEntityById(id) : nullptr;
    T* holder = found != nullptr && found->GetObjectType() == T::kObjectType
                    ? dynamic_cast<T*>(found)
                    : nullptr;
    if (holder == nullptr) return false;
    holder->SetPart(owner);
    list.push_back(holder);
  }
  return true;
}

}  // namespace

bool Part::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("InteractionPart", -1)) return false;
  Interaction* session = GetInteraction();
  bool ok = SerializableObject::Serialize(io);
  // Writing answers the status of the last body examined, and still writes the holders.
  bool lastBody = true;
  if (ok && !io.IsReading()) {
    for (const ZEMBody& body : m_bodies) {
      int partRef = 0;
      int bodyIndex = 0;
      lastBody = XMLObjectFindMappedIds(io, body.GetTag(), partRef, bodyIndex);
      if (!lastBody) continue;  // a body the snapshot did not write is left out
      io.BeginElement("InteractionPartBody", -1);
      io.DoIOIDReference("partRef", partRef);
      io.DoIO("bodyIndex", bodyIndex);
      io.EndElement(true, true);
    }
  } else if (ok) {
    const int count = io.GetChildElementCount("InteractionPartBody");
    for (int i = 0; i < count && ok; ++i) {
      ok = io.BeginElement("InteractionPartBody", -1);
      if (!ok) break;
      int partRef = 0;
      int bodyIndex = 0;
      io.DoIOIDReference("partRef", partRef);
      io.DoIO("bodyIndex", bodyIndex);
      io.EndElement(true, true);
      const ZEMBody body(XMLObjectFindMappedTag(io, partRef, bodyIndex, nullptr));
      if (!body.IsValid() || session == nullptr || body.IsConstruction(session->GetVersion())) {
        io.SetIdMapEntry(GetEntityId(), kBadBody);
        ok = false;
        break;
      }
      m_bodies.push_back(body);
      session->BodySeen(body);
    }
  }
  if (ok) ok = DoIOHolders(session, io, "Profile", m_profiles, this);
  if (ok) ok = DoIOHolders(session, io, "ThreeDSketch", m_sketches, this);
  io.EndElement(true, true);
  return ok && lastBody;
}

Part* Part::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (session == nullptr || !io.IsReading()) return nullptr;
  auto* part = new Part(session);
  // Reported first, so that a failed read leaves no trace in the journal.
  part->ObjectCreated();
  if (!part->Serialize(io)) {
    part->Destroy();
    return nullptr;
  }
  part->RegisterWithInteraction();
  return part;
}

}  // namespace ZEMUNIT015
