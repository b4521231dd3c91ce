/*
 * Stores, saves and compares the single flag of these options, on top of what the option base
 * class does.
 */
#include "edits/BodyExpandConstructionBodiesOptions.h"

namespace ZEMUNIT015 {

SerializableObject* BodyExpandConstructionBodiesOptions::CreateFromXML(Interaction* session,
                                                                       SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void BodyExpandConstructionBodiesOptions::SetKeepDisconnected(bool keep) {
  ObjectModified();
  m_keepDisconnected = keep;
}

bool BodyExpandConstructionBodiesOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("BodyExpandConstructionBodiesOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = io.DoIO("KeepDisconnected", m_keepDisconnected, false);
  // Runs after a failed read or write too, so the element opened above is closed on both paths.
  io.EndElement(true, true);
  return ok;
}

int BodyExpandConstructionBodiesOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  const BodyExpandConstructionBodiesOptions* same = CompareFrame(other, mode, r);
  // A null here means CompareFrame has already settled the answer in r.
  if (same == nullptr || mode != CompareModeById) return r;
  return m_keepDisconnected != same->m_keepDisconnected ? 1 : 0;
}

}  // namespace ZEMUNIT015
