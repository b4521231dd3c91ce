#include "edits/ReplaceFacesWithSheetOptions.h"

#include "session/Interaction.h"

namespace ZEMUNIT015 {

ReplaceFacesWithSheetOptions::ReplaceFacesWithSheetOptions(Interaction* session)
    : ReplaceFacesWithSheetOptions(session, true) {}

ReplaceFacesWithSheetOptions::ReplaceFacesWithSheetOptions(Interaction* session, bool announce)
    : OptionObject(session, announce) {
  if (session != nullptr) m_record.tolerance = session->GetModellingTolerance();
}

SerializableObject* ReplaceFacesWithSheetOptions::CreateFromXML(Interaction* session,
                                                                SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

bool ReplaceFacesWithSheetOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("ReplaceFacesWithSheetOptions", -1)) return false;
  const bool ok = SerializableObject::Serialize(io);
  io.EndElement(true, true);
  return ok;
}

}  // namespace ZEMUNIT015
