/*
 * Stores a maximum deviation, a list of dominances and a list of alignments, and moves them
 * through snapshots, copies and comparisons. No toolkit record is kept: dominances are held as
 * enum values and turned into tokens on demand by DominanceToken, while alignments are held as
 * plain integers. A setter first checks for a real change, then notifies, then stores, so the
 * notice goes out while the old value is still held.
 */
#include "edits/MakeOffsetOptions.h"

#include <kwm/kwm.h>

#include <string>

#include "finders/identify/RepeatedElementsXML.h"
#include "foundation/EnumTexts.h"
#include "model/base/ObjectComparison.h"

namespace ZEMUNIT015 {

SerializableObject* MakeOffsetOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void MakeOffsetOptions::CopyFields(MakeOffsetOptions& other) const {
  // CopyTo brings over the two lists only; a full copy needs the deviation added here. A new
  // member has to be added to one of the two methods or copies will lack it.
  CopyTo(other);
  other.m_maxDeviation = m_maxDeviation;
}

void MakeOffsetOptions::CopyTo(MakeOffsetOptions& target) const {
  target.m_dominances = m_dominances;
  target.m_alignments = m_alignments;
}

void MakeOffsetOptions::SetMaxDeviation(double deviation) {
  // The comparison is exact, so even the smallest difference counts as a change.
  if (deviation == m_maxDeviation) return;
  ObjectModified();
  m_maxDeviation = deviation;
}

int MakeOffsetOptions::GetAlignments(std::vector<int32_t>* alignments) const {
  // A null pointer asks for the count alone; otherwise the target's old content is replaced.
  if (alignments != nullptr) *alignments = m_alignments;
  return static_cast<int>(m_alignments.size());
}

void MakeOffsetOptions::SetAlignments(const std::vector<int32_t>& alignments) {
  if (alignments == m_alignments) return;
  ObjectModified();
  m_alignments = alignments;
}

int MakeOffsetOptions::GetOffsetDominances(ZEM::Array<ZEM::OffsetDominanceType>* dominances) const {
  if (dominances != nullptr) dominances->Assign(m_dominances);
  return m_dominances.GetSize();
}

void MakeOffsetOptions::SetOffsetDominances(const ZEM::Array<ZEM::OffsetDominanceType>& dominances) {
  if (dominances == m_dominances) return;
  ObjectModified();
  m_dominances.Assign(dominances);
}

int32_t MakeOffsetOptions::DominanceToken(ZEM::OffsetDominanceType type) {
  switch (type) {
    case ZEM::OffsetDominanceTypeFirst:
      return KWM_offset_first_c;
    case ZEM::OffsetDominanceTypeSecond:
      return KWM_offset_second_c;
    case ZEM::OffsetDominanceTypeSymmetric:
      return KWM_offset_symmetric_c;
    default:
      return KWM_offset_none_c;
  }
}

bool MakeOffsetOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("MakeOffsetOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = io.DoIO("maxDeviation", m_maxDeviation, 16);
  if (ok) {
    // The element helper works on a std::vector, so the array is copied into one first and, when
    // reading, assigned back from it.
    std::vector<ZEM::OffsetDominanceType> dominances(m_dominances.GetData(),
                                                     m_dominances.GetData() + m_dominances.GetSize());
    ok = DoIOEnumElements(io, "offsetDominances", dominances);
    if (io.IsReading()) m_dominances.Assign(static_cast<int>(dominances.size()), dominances.data());
  }
  if (ok) ok = DoIOIntElements(io, "Alignment", m_alignments);
  io.EndElement(true, true);
  return ok;
}

int MakeOffsetOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  MakeOffsetOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  r = CompareDoubles(m_maxDeviation, o->m_maxDeviation);
  // Lengths are compared first, so the loop runs only when both arrays have the same size and the
  // index is valid in each. Two entries against one give 1 at once, whatever the entries are.
  if (r == 0) r = m_dominances.GetSize() - o->m_dominances.GetSize();
  for (int i = 0; r == 0 && i < m_dominances.GetSize(); ++i)
    r = static_cast<int>(m_dominances[i]) - static_cast<int>(o->m_dominances[i]);
  if (r == 0) r = CompareIntArray(m_alignments, o->m_alignments, true);
  return r;
}

}  // namespace ZEMUNIT015
