/*
 * Keeps the two chamfer flags and the ready toolkit record together and handles their copying,
 * comparison, storage and change. The setters alter only the flags, and Serialize and Compare deal
 * only with the flags too, so the toolkit record moves from object to object solely through
 * CopyFields.
 */
#include "finders/identify/IdentifyChamfersOptions.h"

#include "model/base/JournalledStore.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

IdentifyChamfersOptions::IdentifyChamfersOptions(Interaction* session)
    : IdentifyChamfersOptions(session, true) {}

SerializableObject* IdentifyChamfersOptions::CreateFromXML(Interaction* session,
                                                          SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void IdentifyChamfersOptions::CopyOptionsTo(IdentifyChamfersOptions& other) const { CopyFields(other); }

void IdentifyChamfersOptions::CopyFields(IdentifyChamfersOptions& other) const {
  other.m_options = m_options;
  other.m_identifyLabelled = m_identifyLabelled;
  other.m_identifyUnlabelled = m_identifyUnlabelled;
}

int IdentifyChamfersOptions::Compare(TaggedEntity* other, CompareMode mode) {
  // The base comparison goes first, and its nonzero verdict is returned as it stands; the flags
  // are looked at only when it finds no difference.
  const int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* options = dynamic_cast<IdentifyChamfersOptions*>(other);
  // The cast alone would accept a derived class, so the type number must match as well.
  if (options == nullptr || other->GetObjectType() != kObjectType) return 1;
  // The flags are compared in every mode; the toolkit record is not.
  if (m_identifyLabelled != options->m_identifyLabelled ||
      m_identifyUnlabelled != options->m_identifyUnlabelled)
    return 1;
  return r;
}

bool IdentifyChamfersOptions::Serialize(SnapshotXMLIO& io) {
  // An element that can't be begun is not ended. Once begun it is ended even when a field fails,
  // while the failure is still returned through ok.
  if (!io.BeginElement("IdentifyChamfersOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  // The last arguments, true here and false below, agree with the initial values of the members.
  if (ok) ok = io.DoIO("identifyLabelledChamfers", m_identifyLabelled, true);
  if (ok) ok = io.DoIO("identifyUnlabelledChamfers", m_identifyUnlabelled, false);
  io.EndElement(true, true);
  return ok;
}

void IdentifyChamfersOptions::SetIdentifyLabelledChamfers(bool value) {
  StoreIfChanged(m_identifyLabelled, value, [this] { ObjectModified(); });
}

void IdentifyChamfersOptions::SetIdentifyUnlabelledChamfers(bool value) {
  StoreIfChanged(m_identifyUnlabelled, value, [this] { ObjectModified(); });
}

}  // namespace ZEMUNIT015
