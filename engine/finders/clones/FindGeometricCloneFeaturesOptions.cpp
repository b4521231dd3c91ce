/*
 * Holds the boundary match setting of the clone search and lets it be compared, stored in
 * snapshots and changed with a report to rollback. The setting travels as enum text, and a single
 * Serialize handles both directions, with the stream telling which one is active.
 */
#include "finders/clones/FindGeometricCloneFeaturesOptions.h"

#include <string>

#include "foundation/EnumTexts.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

FindGeometricCloneFeaturesOptions::FindGeometricCloneFeaturesOptions(Interaction* session)
    : FindGeometricCloneFeaturesOptions(session, true) {}

SerializableObject* FindGeometricCloneFeaturesOptions::CreateFromXML(Interaction* session,
                                                                    SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

int FindGeometricCloneFeaturesOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  FindGeometricCloneFeaturesOptions* same = CompareFrame(other, mode, r);
  if (same == nullptr) return r;
  // The result says only equal or different; 1 implies no order between the two.
  return m_boundaryMatchType != same->m_boundaryMatchType ? 1 : 0;
}

bool FindGeometricCloneFeaturesOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("FindGeometricCloneFeaturesOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) {
    std::string text;
    // A value missing from the table writes the empty text.
    if (!io.IsReading()) text = EnumToText(m_boundaryMatchType);
    ok = io.DoIO("boundaryMatchType", text);
    // Reading stores the member directly, without the modification report that the setter makes.
    if (ok && io.IsReading()) m_boundaryMatchType = BoundaryMatchTypeFromText(text.c_str());
  }
  // Once begun, the element is closed even when a step inside it failed.
  io.EndElement(true, true);
  return ok;
}

void FindGeometricCloneFeaturesOptions::SetBoundaryMatchType(ZEM::BoundaryMatchType type) {
  // The report is made while the member still has its old value.
  ObjectModified();
  m_boundaryMatchType = type;
}

ZEM::BoundaryMatchType FindGeometricCloneFeaturesOptions::BoundaryMatchTypeFromText(
    const char* text) {
  // The table's texts carry the prefix, which TextToEnum puts in front of a text that lacks it.
  return TextToEnum<ZEM::BoundaryMatchType>(text);
}

}  // namespace ZEMUNIT015
