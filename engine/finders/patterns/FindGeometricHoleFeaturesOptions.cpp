/*
 * Holds the settings of a hole search and takes them through copying, comparison and XML. The
 * setters share one reporting path, whereas CopyTo assigns the fields directly. The copy, the
 * comparison and the serialization each name all five fields, so a new field must be added to all
 * three.
 */
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"

#include <cmath>

#include "model/base/JournalledStore.h"
#include "model/base/ObjectComparison.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

FindGeometricHoleFeaturesOptions::FindGeometricHoleFeaturesOptions(Interaction* session)
    : FindGeometricHoleFeaturesOptions(session, true) {}

SerializableObject* FindGeometricHoleFeaturesOptions::CreateFromXML(Interaction* session,
                                                                    SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void FindGeometricHoleFeaturesOptions::CopyTo(FindGeometricHoleFeaturesOptions& other) const {
  other.m_tolerance = m_tolerance;
  other.m_angularTolerance = m_angularTolerance;
  other.m_seedFaces = m_seedFaces;
  other.m_seedUnders = m_seedUnders;
  other.m_createProfile = m_createProfile;
}

int FindGeometricHoleFeaturesOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  FindGeometricHoleFeaturesOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  // Tolerances are compared by absolute difference: 1e-8 and 1.5e-8 count as equal, 1e-8 and 3e-8
  // do not.
  if (m_createProfile != o->m_createProfile || std::fabs(m_tolerance - o->m_tolerance) > 1e-8 ||
      std::fabs(m_angularTolerance - o->m_angularTolerance) > 1e-11)
    return 1;
  r = CompareTagLists(m_seedFaces, o->m_seedFaces, true);
  // The second list is compared only when the first matches, so the result of the first difference
  // is kept.
  if (r == 0) r = CompareTagLists(m_seedUnders, o->m_seedUnders, true);
  return r;
}

bool FindGeometricHoleFeaturesOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("FindGeometricHoleFeaturesOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  // The fallback values repeat the initial values of the two tolerance fields; keep them in step.
  if (ok) ok = io.DoIO("tolerance", m_tolerance, 1e-8, 16);
  if (ok) ok = io.DoIO("angularTolerance", m_angularTolerance, 1e-11, 16);
  // A missing flag reads as false, although a new object has it true.
  if (ok) ok = io.DoIO("createProfile", m_createProfile, false);
  // After a failed item the later ones are skipped, but the element is still closed below.
  if (ok) ok = DoIOEntityArray(io, "seedFaces", m_seedFaces, false);
  if (ok) ok = DoIOEntityArray(io, "seedUnders", m_seedUnders, false);
  io.EndElement(true, true);
  return ok;
}

void FindGeometricHoleFeaturesOptions::SetTolerance(double tolerance) {
  StoreReported(m_tolerance, tolerance, [this] { ObjectModified(); });
}

void FindGeometricHoleFeaturesOptions::SetAngularTolerance(double tolerance) {
  StoreReported(m_angularTolerance, tolerance, [this] { ObjectModified(); });
}

void FindGeometricHoleFeaturesOptions::SetCreateProfile(bool create) {
  StoreReported(m_createProfile, create, [this] { ObjectModified(); });
}

void FindGeometricHoleFeaturesOptions::SetSeedFaces(const std::vector<int>& faces) {
  StoreReported(m_seedFaces, faces, [this] { ObjectModified(); });
}

void FindGeometricHoleFeaturesOptions::SetSeedUnders(const std::vector<int>& faces) {
  StoreReported(m_seedUnders, faces, [this] { ObjectModified(); });
}

}  // namespace ZEMUNIT015
