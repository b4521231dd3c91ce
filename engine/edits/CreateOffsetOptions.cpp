/*
 * Holds three lists for an offset edit and copies, saves and compares them in one place. The
 * getters share CopyOut, and the setters share StoreReported, which receives ObjectModified as a
 * callback. A new list would have to be added to CopyFields, Serialize and Compare alike, or
 * copies, snapshots and comparisons would miss it.
 */
#include "edits/CreateOffsetOptions.h"

#include "finders/identify/RepeatedElementsXML.h"
#include "model/base/JournalledStore.h"
#include "model/base/ObjectComparison.h"
#include "xml/EntityReferenceXML.h"

namespace ZEMUNIT015 {

namespace {

// The count comes back with or without a list, so a null pointer asks for the size alone. A given
// list is overwritten, not appended to.
int CopyOut(const std::vector<int32_t>& list, std::vector<int32_t>* out) {
  if (out != nullptr) *out = list;
  return static_cast<int>(list.size());
}

}  // namespace

SerializableObject* CreateOffsetOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void CreateOffsetOptions::CopyFields(CreateOffsetOptions& other) const {
  other.m_reblendFaces = m_reblendFaces;
  other.m_rechamferFaces = m_rechamferFaces;
  other.m_alignments = m_alignments;
}

int CreateOffsetOptions::GetAlignments(std::vector<int32_t>* alignments) const {
  return CopyOut(m_alignments, alignments);
}
int CreateOffsetOptions::GetReblendFaces(std::vector<int32_t>* faces) const {
  return CopyOut(m_reblendFaces, faces);
}
int CreateOffsetOptions::GetRechamferFaces(std::vector<int32_t>* faces) const {
  return CopyOut(m_rechamferFaces, faces);
}
void CreateOffsetOptions::SetAlignments(const std::vector<int32_t>& alignments) {
  StoreReported(m_alignments, alignments, [this] { ObjectModified(); });
}
void CreateOffsetOptions::SetReblendFaces(const std::vector<int32_t>& faces) {
  StoreReported(m_reblendFaces, faces, [this] { ObjectModified(); });
}
void CreateOffsetOptions::SetRechamferFaces(const std::vector<int32_t>& faces) {
  StoreReported(m_rechamferFaces, faces, [this] { ObjectModified(); });
}

// The first list that fails stops the ones after it, yet the element is still closed. Faces go
// through the entity array helper, alignments as plain integers.
bool CreateOffsetOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("CreateOffsetOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = DoIOEntityArray(io, "ReblendFace", m_reblendFaces, false);
  if (ok) ok = DoIOEntityArray(io, "RechamferFace", m_rechamferFaces, false);
  if (ok) ok = DoIOIntElements(io, "Alignment", m_alignments);
  io.EndElement(true, true);
  return ok;
}

int CreateOffsetOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  CreateOffsetOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  r = CompareTagLists(m_reblendFaces, o->m_reblendFaces, false);
  if (r == 0) r = CompareTagLists(m_rechamferFaces, o->m_rechamferFaces, false);
  // Position matters here, since each token belongs to a face set: {51120, 51121} differs from
  // {51121, 51120}.
  if (r == 0) r = CompareIntArray(m_alignments, o->m_alignments, true);
  return r;
}

}  // namespace ZEMUNIT015
