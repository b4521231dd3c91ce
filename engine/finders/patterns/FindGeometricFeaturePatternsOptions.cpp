/*
 * Carries one search flag through copying, comparison and XML. Base class helpers create, register
 * and match the object, while the methods here add the flag to each of those paths. A further
 * option therefore has to be added to the copy, the comparison and the serialization alike.
 */
#include "finders/patterns/FindGeometricFeaturePatternsOptions.h"

#include "model/base/JournalledStore.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

FindGeometricFeaturePatternsOptions::FindGeometricFeaturePatternsOptions(Interaction* session)
    : FindGeometricFeaturePatternsOptions(session, true) {}

SerializableObject* FindGeometricFeaturePatternsOptions::CreateFromXML(Interaction* session,
                                                                       SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void FindGeometricFeaturePatternsOptions::CopyTo(FindGeometricFeaturePatternsOptions& other) const {
  other.m_findPatternsOfPatterns = m_findPatternsOfPatterns;
}

int FindGeometricFeaturePatternsOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  // On null the comparison is already settled and r holds its outcome.
  FindGeometricFeaturePatternsOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  return m_findPatternsOfPatterns != o->m_findPatternsOfPatterns ? 1 : 0;
}

bool FindGeometricFeaturePatternsOptions::Serialize(SnapshotXMLIO& io) {
  // Without an opened element nothing is read or written, and no end call is due.
  if (!io.BeginElement("FindGeometricFeaturePatternsOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = io.DoIO("findPatternsOfPatterns", m_findPatternsOfPatterns, false);
  io.EndElement(true, true);
  return ok;
}

void FindGeometricFeaturePatternsOptions::SetFindPatternsOfPatterns(bool find) {
  StoreReported(m_findPatternsOfPatterns, find, [this] { ObjectModified(); });
}

}  // namespace ZEMUNIT015
