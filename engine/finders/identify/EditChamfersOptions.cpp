#include "finders/identify/EditChamfersOptions.h"

#include "model/base/JournalledStore.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

EditChamfersOptions::EditChamfersOptions(Interaction* session)
    : EditChamfersOptions(session, true) {}

SerializableObject* EditChamfersOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void EditChamfersOptions::CopyOptionsTo(EditChamfersOptions& other) const { CopyFields(other); }

void EditChamfersOptions::CopyFields(EditChamfersOptions& other) const {
  other.m_rechamferFaces = m_rechamferFaces;
  other.m_reblendFaces = m_reblendFaces;
  other.m_maintainShell = m_maintainShell;
}

int EditChamfersOptions::Compare(TaggedEntity* other, CompareMode mode) {
  const int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* options = dynamic_cast<EditChamfersOptions*>(other);
  if (options == nullptr || other->GetObjectType() != kObjectType) return 1;
  if (mode != CompareModeById) return r;
  const bool differ = m_maintainShell != options->m_maintainShell ||
                      m_reblendFaces != options->m_reblendFaces ||
                      m_rechamferFaces != options->m_rechamferFaces;
  return differ ? 1 : 0;
}

bool EditChamfersOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("EditChamfersOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = io.DoIO("maintainShell", m_maintainShell, true);
  // Faces deleted since are left out on writing.
  if (ok) ok = DoIOEntityArray(io, "ReblendFace", m_reblendFaces, false);
  if (ok) ok = DoIOEntityArray(io, "RechamferFace", m_rechamferFaces, false);
  io.EndElement(true, true);
  return ok;
}

void EditChamfersOptions::SetMaintainShell(bool value) {
  StoreIfChanged(m_maintainShell, value, [this] { ObjectModified(); });
}

void EditChamfersOptions::SetRechamferFaces(const std::vector<int32_t>& faces) {
  StoreIfChanged(m_rechamferFaces, faces, [this] { ObjectModified(); });
}

void EditChamfersOptions::SetReblendFaces(const std::vector<int32_t>& faces) {
  StoreIfChanged(m_reblendFaces, faces, [this] { ObjectModified(); });
}

}  // namespace ZEMUNIT015
