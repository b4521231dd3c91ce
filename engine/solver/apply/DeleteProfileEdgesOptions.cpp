#include "solver/apply/DeleteProfileEdgesOptions.h"

#include "finders/identify/RepeatedElementsXML.h"
#include "model/base/JournalledStore.h"
#include "model/base/ObjectComparison.h"

namespace ZEMUNIT015 {

SerializableObject* DeleteProfileEdgesOptions::CreateFromXML(Interaction* session,
                                                             SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void DeleteProfileEdgesOptions::CopyFields(DeleteProfileEdgesOptions& other) const {
  other.m_healAction = m_healAction;
  other.m_includeDependentBlends = m_includeDependentBlends;
}

void DeleteProfileEdgesOptions::SetHealAction(ZEM::DeleteProfileEdgesOptionsHealAction action) {
  StoreIfChanged(m_healAction, action, [this] { ObjectModified(); });
}

void DeleteProfileEdgesOptions::SetIncludeDependentBlends(bool include) {
  StoreIfChanged(m_includeDependentBlends, include, [this] { ObjectModified(); });
}

bool DeleteProfileEdgesOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("DeleteProfileEdgesOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = DoIOEnumAttribute(io, "healAction", m_healAction);
  // An empty text reads as true; a missing attribute fails.
  if (ok && io.IsReading()) ok = io.HasAttribute("includeDependentBlends");
  if (ok) ok = io.DoIO("includeDependentBlends", m_includeDependentBlends, true);
  io.EndElement(true, true);
  return ok;
}

int DeleteProfileEdgesOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  DeleteProfileEdgesOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  r = static_cast<int>(o->m_healAction) - static_cast<int>(m_healAction);
  if (r == 0) r = CompareBools(o->m_includeDependentBlends, m_includeDependentBlends);
  return r;
}

}  // namespace ZEMUNIT015
