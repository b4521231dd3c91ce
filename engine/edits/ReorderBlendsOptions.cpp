/*
 * Carries the reorder options through a snapshot element holding the base part alone, so version
 * and tolerance are neither stored nor compared here; Compare returns what CompareFrame leaves in
 * r, starting from 0.
 */
#include "edits/ReorderBlendsOptions.h"

namespace ZEMUNIT015 {

SerializableObject* ReorderBlendsOptions::CreateFromXML(Interaction* session,
                                                        SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

bool ReorderBlendsOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("ReorderBlendsOptions", -1)) return false;
  const bool ok = SerializableObject::Serialize(io);
  io.EndElement(true, true);
  return ok;
}

int ReorderBlendsOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  CompareFrame(other, mode, r);
  return r;
}

}  // namespace ZEMUNIT015
