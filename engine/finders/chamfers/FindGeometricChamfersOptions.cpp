/*
 * Keeps the limits for geometric chamfer finding as plain fields and copies them, compares them,
 * and reads or writes them as XML. Copying, comparing and serializing each name the fields by
 * hand, so a field added to the class has to be considered in all three. The setters call
 * ObjectModified around their stores, while CopyFields and Serialize assign the fields directly.
 */
#include "finders/chamfers/FindGeometricChamfersOptions.h"

#include <cmath>
#include <string>

#include "foundation/EnumTexts.h"
#include "model/base/JournalledStore.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

FindGeometricChamfersOptions::FindGeometricChamfersOptions(Interaction* session)
    : FindGeometricChamfersOptions(session, true) {}

SerializableObject* FindGeometricChamfersOptions::CreateFromXML(Interaction* session,
                                                               SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void FindGeometricChamfersOptions::CopyTo(FindGeometricChamfersOptions& other) const { CopyFields(other); }

// A field left out here would silently keep the target's old value.
void FindGeometricChamfersOptions::CopyFields(FindGeometricChamfersOptions& other) const {
  other.m_offsetChamferType = m_offsetChamferType;
  other.m_underAngleMin = m_underAngleMin;
  other.m_underAngleMax = m_underAngleMax;
  other.m_offsetMin = m_offsetMin;
  other.m_offsetMax = m_offsetMax;
  other.m_minUnderRatio = m_minUnderRatio;
  other.m_preferOutside = m_preferOutside;
  other.m_findOnSheetMetal = m_findOnSheetMetal;
}

// Gives 0 for a match; the 1 returned for differing options says only that they differ and carries
// no order, so it cannot serve for sorting. The base comparison runs first, and its nonzero result
// is passed on unchanged.
int FindGeometricChamfersOptions::Compare(TaggedEntity* other, CompareMode mode) {
  const int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* o = dynamic_cast<FindGeometricChamfersOptions*>(other);
  if (o == nullptr || other->GetObjectType() != kObjectType) return 1;
  // The test is strict and absolute. Offsets of 2.0 and 2.000000005 differ by 5e-9, within 1e-8,
  // and count as equal; angles that far apart exceed their tolerance of 1e-11 and count as
  // different.
  auto apart = [](double a, double b, double tolerance) { return std::fabs(a - b) > tolerance; };
  // The find-on-sheet-metal flag takes no part.
  if (m_offsetChamferType != o->m_offsetChamferType ||
      apart(m_underAngleMax, o->m_underAngleMax, 1e-11) ||
      apart(m_underAngleMin, o->m_underAngleMin, 1e-11) ||
      apart(m_offsetMax, o->m_offsetMax, 1e-8) || apart(m_offsetMin, o->m_offsetMin, 1e-8) ||
      apart(m_minUnderRatio, o->m_minUnderRatio, 1e-8) || m_preferOutside != o->m_preferOutside)
    return 1;
  return 0;
}

// One sequence serves both reading and writing, so the two cannot drift apart in names or order.
// Each step runs only if the previous ones succeeded; a read that fails midway leaves the fields
// already read in place.
bool FindGeometricChamfersOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("FindGeometricChamfersOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) {
    std::string text;
    if (!io.IsReading()) text = EnumToText(m_offsetChamferType);
    ok = io.DoIO("offsetChamferType", text);
    // The member is set only after the text was read successfully, so a failed read keeps the type
    // held before.
    if (ok && io.IsReading()) m_offsetChamferType = ChamferTypeFromText(text.c_str());
  }
  // The fallback of -1.0 is the same value that marks a bound as unset.
  if (ok) ok = io.DoIO("offsetMin", m_offsetMin, -1.0, 16);
  if (ok) ok = io.DoIO("offsetMax", m_offsetMax, -1.0, 16);
  if (ok) ok = io.DoIO("underAngleMin", m_underAngleMin, -1.0, 16);
  if (ok) ok = io.DoIO("underAngleMax", m_underAngleMax, -1.0, 16);
  if (ok) ok = io.DoIO("minUnderRatio", m_minUnderRatio, -1.0, 16);
  // A missing flag reads as true, the sheet-metal one too although a new object has it false.
  if (ok) ok = io.DoIO("offsetPreferOutside", m_preferOutside, true);
  if (ok) ok = io.DoIO("findChamfersOnSheetMetal", m_findOnSheetMetal, true);
  // Reached after a failed step too, so that an element once begun is also ended.
  io.EndElement(true, true);
  return ok;
}

// An unset bound comes back as -1.0, which the caller must treat as no limit and not as a number
// to compare with.
void FindGeometricChamfersOptions::GetOffsetRange(double& min, double& max) const {
  min = m_offsetMin;
  max = m_offsetMax;
}

void FindGeometricChamfersOptions::GetUnderAngleRange(double& min, double& max) const {
  min = m_underAngleMin;
  max = m_underAngleMax;
}

void FindGeometricChamfersOptions::SetOffsetChamferType(ZEM::ChamferType type) {
  StoreReported(m_offsetChamferType, type, [this] { ObjectModified(); });
}

void FindGeometricChamfersOptions::SetOffsetRange(double min, double max) {
  // One report covers both bounds, and it goes out while the old values are still held.
  ObjectModified();
  m_offsetMin = min;
  m_offsetMax = max;
}

void FindGeometricChamfersOptions::SetUnderAngleRange(double min, double max) {
  ObjectModified();
  m_underAngleMin = min;
  m_underAngleMax = max;
}

void FindGeometricChamfersOptions::SetMinUnderRatio(double ratio) {
  StoreReported(m_minUnderRatio, ratio, [this] { ObjectModified(); });
}

void FindGeometricChamfersOptions::SetOffsetChamfersPreferOutside(bool value) {
  StoreIfChanged(m_preferOutside, value, [this] { ObjectModified(); });
}

void FindGeometricChamfersOptions::SetFindChamfersOnSheetMetal(bool value) {
  StoreIfChanged(m_findOnSheetMetal, value, [this] { ObjectModified(); });
}

ZEM::ChamferType FindGeometricChamfersOptions::ChamferTypeFromText(const char* text) {
  // The table's texts carry the prefix, which TextToEnum puts in front of a text that lacks it.
  return TextToEnum<ZEM::ChamferType>(text);
}

}  // namespace ZEMUNIT015
