/*
 * Keeps the settings of a hollow as plain lists of face tags and values, and turns them into the
 * toolkit's hollow record on request. Setters store what they are given, Serialize moves the same
 * fields to or from a snapshot, and RefreshKWMHollowOptions points the record at the lists. The
 * record borrows the memory of those lists, so it has to be refreshed after a change to them and
 * must not be shared between two objects.
 */
#include "edits/ShellOptions.h"

#include <kwm/kwm.h>

#include "finders/identify/RepeatedElementsXML.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "xml/EntityReferenceXML.h"

namespace ZEMUNIT015 {

namespace {

// Converts both sizes to int before subtracting, since an unsigned 3 - 5 would wrap to a huge
// number; here it gives -2, a usable sign for Compare.
template <class T>
int SizeDifference(const std::vector<T>& a, const std::vector<T>& b) {
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// Gives null for an empty list, because data() on an empty vector may return a non-null pointer
// that must not be read.
template <class T>
const T* DataOrNull(const std::vector<T>& list) {
  return list.empty() ? nullptr : list.data();
}

// Faces with a value each, one child per face named after the list. Writing skips faces that
// are gone and leaves out values of exactly 0; reading sizes both lists to the children.
bool DoIOFaceValues(SnapshotXMLIO& io, const char* name, std::vector<int32_t>& faces,
                    std::vector<double>& values) {
  if (io.IsReading()) {
    // Both lists are sized before the loop, so on reading the loop runs once for each child, and
    // faces[i] and values[i] exist.
    const size_t count = static_cast<size_t>(io.GetChildElementCount(name));
    faces.assign(count, 0);
    values.assign(count, 0.0);
  }
  LXUtils lx;
  for (size_t i = 0; i < faces.size(); ++i) {
    // A value list shorter than the faces counts as 0.0 for the rest: live faces {11, 12} with
    // values {0.5} write 0.5 for 11 and no value for 12, and read back as {0.5, 0.0}.
    double value = i < values.size() ? values[i] : 0.0;
    if (!io.IsReading() && !lx.EntityIs(faces[i])) continue;
    if (!io.BeginElement(name)) return false;
    bool ok = DoIOEntity(io, faces[i], nullptr, "id", "class", "bodyId", false);
    if (ok && (io.IsReading() || value != 0.0)) ok = io.DoIO("offsetValue", value, 0.0, 16);
    if (io.IsReading() && ok) values[i] = value;
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

ShellOptions::ShellOptions(Interaction* session) : ShellOptions(session, true) {}

// The format and grow words are set only here; local_token is worked out again at each refresh.
ShellOptions::ShellOptions(Interaction* session, bool announce) : OptionObject(session, announce) {
  m_record.format = kRecordVersion;
  m_record.local_token = KWM_local_none_c;
  m_record.grow_token = KWM_grow_auto_c;
}

SerializableObject* ShellOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void ShellOptions::CopyFields(ShellOptions& other) const {
  other.m_shellType = m_shellType;
  other.m_localFaceType = m_localFaceType;
  other.m_pierceFaces = m_pierceFaces;
  other.m_localFaces = m_localFaces;
  other.m_offsetInFaces = m_offsetInFaces;
  other.m_offsetInValues = m_offsetInValues;
  other.m_offsetOutFaces = m_offsetOutFaces;
  other.m_offsetOutValues = m_offsetOutValues;
  // The whole record is copied first and its pointers are cleared afterwards, because they point
  // into this object's lists and would dangle once those change or die. The counts come along as
  // they are, so the copy needs RefreshKWMHollowOptions before its record is used.
  other.m_record = m_record;
  other.m_record.pierce_faces = nullptr;
  other.m_record.offset_out_faces = nullptr;
  other.m_record.offset_out_values = nullptr;
  other.m_record.offset_in_faces = nullptr;
  other.m_record.offset_in_values = nullptr;
  other.m_record.local_faces = nullptr;
}

void ShellOptions::ReportSeen(const std::vector<int32_t>& faces) {
  if (Interaction* session = GetInteraction()) session->EntitySeen(faces);
}

void ShellOptions::SetShellType(int type) {
  ObjectModified();
  m_shellType = type;
}

void ShellOptions::SetPierceFaces(const std::vector<int32_t>& faces) {
  ObjectModified();
  m_pierceFaces = faces;
  ReportSeen(faces);
}

void ShellOptions::SetLocalFaces(const std::vector<int32_t>& faces, int localFaceType) {
  ObjectModified();
  m_localFaces = faces;
  m_localFaceType = localFaceType;
  ReportSeen(faces);
}

void ShellOptions::SetOffsetInFaces(const std::vector<int32_t>& faces,
                                    const std::vector<double>& values) {
  ObjectModified();
  m_offsetInFaces = faces;
  m_offsetInValues = values;
  ReportSeen(faces);
}

void ShellOptions::SetOffsetOutFaces(const std::vector<int32_t>& faces,
                                     const std::vector<double>& values) {
  ObjectModified();
  m_offsetOutFaces = faces;
  m_offsetOutValues = values;
  ReportSeen(faces);
}

int ShellOptions::LocalFaceToken(int localFaceType) {
  if (localFaceType == ZEM::ShellLocalFaceTypeAdd) return KWM_local_add_c;
  if (localFaceType == ZEM::ShellLocalFaceTypeExclude) return KWM_local_exclude_c;
  return KWM_local_none_c;
}

const KWM_BODY_hollow_o_s& ShellOptions::RefreshKWMHollowOptions() {
  m_record.n_pierce = static_cast<int>(m_pierceFaces.size());
  m_record.pierce_faces = DataOrNull(m_pierceFaces);
  // The count comes from the face list alone and no separate count is set for the values, so there
  // must be at least as many values as faces. The same holds for the inward offsets below.
  m_record.n_offset_out = static_cast<int>(m_offsetOutFaces.size());
  m_record.offset_out_faces = DataOrNull(m_offsetOutFaces);
  m_record.offset_out_values = DataOrNull(m_offsetOutValues);
  m_record.n_offset_in = static_cast<int>(m_offsetInFaces.size());
  m_record.offset_in_faces = DataOrNull(m_offsetInFaces);
  m_record.offset_in_values = DataOrNull(m_offsetInValues);
  m_record.local_token = LocalFaceToken(m_localFaceType);
  m_record.n_local = static_cast<int>(m_localFaces.size());
  m_record.local_faces = DataOrNull(m_localFaces);
  return m_record;
}

bool ShellOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("ShellOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  // The fields are ints, so enum copies carry them through the call. They are stored back only
  // after both attributes succeeded, so a failure here leaves both types as they were.
  auto shellType = static_cast<ZEM::ShellType>(m_shellType);
  if (ok) ok = DoIOEnumAttribute(io, "shellType", shellType);
  auto localType = static_cast<ZEM::ShellLocalFaceType>(m_localFaceType);
  if (ok) ok = DoIOEnumAttribute(io, "localFaceType", localType);
  if (ok && io.IsReading()) {
    m_shellType = static_cast<int>(shellType);
    m_localFaceType = static_cast<int>(localType);
  }
  if (ok) ok = DoIOEntityArray(io, "PierceFace", m_pierceFaces, false);
  if (ok) ok = DoIOEntityArray(io, "LocalFace", m_localFaces, false);
  if (ok) ok = DoIOFaceValues(io, "OffsetInFace", m_offsetInFaces, m_offsetInValues);
  if (ok) ok = DoIOFaceValues(io, "OffsetOutFace", m_offsetOutFaces, m_offsetOutValues);
  io.EndElement(true, true);
  return ok;
}

// The first difference that is not zero decides, so the order of the lines is the order of
// precedence. A null from CompareFrame means that r already holds the answer.
int ShellOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  ShellOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  r = m_shellType - o->m_shellType;
  if (r == 0) r = m_localFaceType - o->m_localFaceType;
  if (r == 0) r = SizeDifference(m_pierceFaces, o->m_pierceFaces);
  if (r == 0) r = SizeDifference(m_localFaces, o->m_localFaces);
  if (r == 0) r = SizeDifference(m_offsetInFaces, o->m_offsetInFaces);
  if (r == 0) r = SizeDifference(m_offsetInValues, o->m_offsetInValues);
  if (r == 0) r = SizeDifference(m_offsetOutFaces, o->m_offsetOutFaces);
  if (r == 0) r = SizeDifference(m_offsetOutValues, o->m_offsetOutValues);
  return r;
}

}  // namespace ZEMUNIT015
