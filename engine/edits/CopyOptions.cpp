/*
 * Stamps the copy record with its version when the options are built, and saves only the base
 * object's part.
 */
#include "edits/CopyOptions.h"

namespace ZEMUNIT015 {

CopyOptions::CopyOptions(Interaction* session, bool announce) : OptionObject(session, announce) {
  // The member initialiser has already zeroed the other fields.
  m_record.format = kRecordVersion;
}

SerializableObject* CopyOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

bool CopyOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("CopyOptions", -1)) return false;
  const bool ok = SerializableObject::Serialize(io);
  io.EndElement(true, true);
  return ok;
}

}  // namespace ZEMUNIT015
