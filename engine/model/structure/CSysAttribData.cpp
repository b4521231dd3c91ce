/*
 * Moves a coordinate system's frame between the session object, this record and a kernel attribute
 * with four fields: version, integers, doubles and string. The record is bound to an attribute tag
 * on construction, and a tag of 0 makes every read and write fail. Reading and writing go through
 * the same four steps in a fixed order, because the version selects the layout and the axis flags
 * among the integers decide how many doubles follow. ValidateData tests the frame against a face,
 * and both comparisons share SameRecords and differ in their measure of closeness.
 */
#include "model/structure/CSysAttribData.h"

#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidFeatureCSys.h"

namespace ZEMUNIT015 {

namespace {

bool KnownVersion(int version) { return version == 1 || version == 2; }

bool Within(const Vec& a, const Vec& b, double tolerance) {
  // Each component is tested on its own, so the region is a box and not a sphere. With a tolerance
  // of 0.01, differences of 0.009 in all three pass, although the points are about 0.0156 apart.
  // The test is strict, so a tolerance of 0 matches nothing.
  return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance &&
         std::fabs(a.z - b.z) < tolerance;
}

// The steps both comparisons share; close decides for the origin and the compared directions.
template <class Close>
bool SameRecords(const CSysAttribData& a, const CSysAttribData& b, bool compareVersion,
                 bool compareUnsetDirections, Close close) {
  if (compareVersion && a.version != b.version) return false;
  if (!close(a.origin, b.origin)) return false;
  const int flagsA[3] = {a.xFlag, a.yFlag, a.zFlag};
  const int flagsB[3] = {b.xFlag, b.yFlag, b.zFlag};
  const Vec* directionsA[3] = {&a.xDir, &a.yDir, &a.zDir};
  const Vec* directionsB[3] = {&b.xDir, &b.yDir, &b.zDir};
  for (int i = 0; i < 3; ++i) {
    if (flagsA[i] != flagsB[i]) return false;
    // The flags already agree here, so testing those of a is enough. Directions without a flag
    // count only on request, since they carry no axis.
    if ((flagsA[i] != 0 || compareUnsetDirections) && !close(*directionsA[i], *directionsB[i]))
      return false;
  }
  // Two records match only if both strings are empty, the same condition a read sets. The
  // attribute tag is not compared, so records from different attributes can be equal.
  return a.constrainingType == b.constrainingType && a.objectTag == b.objectTag &&
         a.strings == b.strings && a.strings.empty();
}

bool IsAttribOfSession(Interaction* session, int32_t attrib) {
  return session != nullptr && attrib != 0 &&
         LXUtils().AttribAskAttdef(attrib) == session->GetCoordinateSystemAttDefTag();
}

}  // namespace

CSysAttribData::CSysAttribData(int32_t attribute, Interaction* session) {
  // Reset leaves attrib alone, so it has to be set separately in both constructors.
  Reset();
  attrib = IsAttribOfSession(session, attribute) ? attribute : 0;
}

CSysAttribData::CSysAttribData(CoordinateSystem* system) {
  Reset();
  if (system == nullptr || !IsAttribOfSession(system->GetInteraction(), system->GetAttrib()))
    return;
  attrib = system->GetAttrib();
  version = CoordinateSystem::GetCurrentAttribVersion();
  if (!system->GetOriginVec(origin)) origin = Vec();
  struct Axis {
    bool (CoordinateSystem::*get)(Dir&) const;
    int& flag;
    Vec& direction;
  };
  // The references in Axis bind to this record's members, so the loop fills flag and direction in
  // place even though each Axis is a copy. An axis the system does not supply keeps flag 0 and a
  // zero direction from Reset.
  for (Axis axis : {Axis{&CoordinateSystem::GetXAxisDir, xFlag, xDir},
                    Axis{&CoordinateSystem::GetYAxisDir, yFlag, yDir},
                    Axis{&CoordinateSystem::GetZAxisDir, zFlag, zDir}}) {
    Dir direction;
    if (!(system->*axis.get)(direction)) continue;
    axis.flag = 1;
    axis.direction = direction;
  }
  constrainingType = static_cast<int>(system->GetConstrainingType());
  objectTag = system->GetTag();
}

void CSysAttribData::Reset() {
  version = 0;
  origin = Vec();
  xFlag = yFlag = zFlag = 0;
  xDir = yDir = zDir = Vec();
  constrainingType = 0;
  objectTag = 0;
  strings.clear();
}

// ---- Reading and writing ----

bool CSysAttribData::ReadAttributeData() {
  // Clears old values first, so nothing from an earlier read survives. The chain stops at the
  // first failure, and the fields read up to then stay filled.
  Reset();
  return ReadWriteAttributeVersion(true) && ReadWriteAttributeIntegers(version, true) &&
         ReadWriteAttributeDoubles(version, true) && ReadWriteAttributeString(version, true);
}

bool CSysAttribData::ReadWriteAttributeVersion(bool read) {
  if (attrib == 0) return false;
  LXUtils lx;
  if (read) {
    std::vector<int32_t> values;
    // Any single value from 1 up is accepted here. Whether the layout is known is decided by the
    // steps that follow, so a stored version 3 passes this step and fails in the integers.
    if (!lx.AttribAskNamedInts(attrib, "version", values) || values.size() != 1 || values[0] < 1)
      return false;
    version = values[0];
    return true;
  }
  if (version <= 0) return false;
  const int32_t value = version;
  return lx.AttribSetInts(attrib, kVersionField, 1, &value);
}

bool CSysAttribData::ReadWriteAttributeIntegers(int fieldVersion, bool read) {
  if (attrib == 0) return false;
  if (!KnownVersion(fieldVersion))
    return Assertions::Check(false, "CSysAttribData::ReadWriteAttributeIntegers",
                             "unknown attribute version");
  LXUtils lx;
  if (read) {
    std::vector<int32_t> values;
    const bool ok = lx.AttribAskNamedInts(attrib, "integers", values);
    if (ok && values.size() == 5) {
      xFlag = values[0];
      yFlag = values[1];
      zFlag = values[2];
      constrainingType = values[3];
      objectTag = values[4];
    }
    return ok;
  }
  // The order must match the indices used in the read above, as the values carry no names of their
  // own.
  return lx.AttribSetInts(attrib, kIntegersField, {xFlag, yFlag, zFlag, constrainingType, objectTag});
}

bool CSysAttribData::ReadWriteAttributeDoubles(int fieldVersion, bool read) {
  if (attrib == 0 || !KnownVersion(fieldVersion)) return false;
  LXUtils lx;
  // The flags must be current before this runs, since they select which directions take part. With
  // x and z set there are 3 * (1 + 2) = 9 values: the origin at 0 to 2, xDir at 3 to 5 and zDir at
  // 6 to 8. Any other count is refused before a member is changed.
  Vec* parts[4] = {&origin, xFlag != 0 ? &xDir : nullptr, yFlag != 0 ? &yDir : nullptr,
                   zFlag != 0 ? &zDir : nullptr};
  if (read) {
    std::vector<double> values;
    if (!lx.AttribAskNamedDoubles(attrib, "doubles", values) ||
        values.size() != static_cast<size_t>(3 * (1 + FlagCount())))
      return false;
    size_t at = 0;
    for (Vec* part : parts) {
      if (part == nullptr) continue;
      *part = Vec(values[at], values[at + 1], values[at + 2]);
      at += 3;
    }
    return true;
  }
  std::vector<double> values;
  for (const Vec* part : parts) {
    if (part == nullptr) continue;
    values.insert(values.end(), {part->x, part->y, part->z});
  }
  return lx.AttribSetDoubles(attrib, kDoublesField, static_cast<int32_t>(values.size()),
                             values.data());
}

bool CSysAttribData::ReadWriteAttributeString(int fieldVersion, bool read) {
  if (attrib == 0 || !KnownVersion(fieldVersion)) return false;
  LXUtils lx;
  if (read) {
    strings = lx.AttribAskNamedString(attrib, "strings");
    // A read succeeds only if the string is empty; any text makes ReadAttributeData fail as a
    // whole.
    return strings.empty();
  }
  return lx.AttribSetNamedString(attrib, "strings", strings.c_str());
}

bool CSysAttribData::WriteAttributeData(int writeVersion) {
  if (writeVersion < 1) return false;
  // The version step writes this member, so it has to be set first. The record keeps the new
  // version even if there is no attribute to write to.
  version = writeVersion;
  if (attrib == 0) return false;
  return ReadWriteAttributeVersion(false) && ReadWriteAttributeIntegers(version, false) &&
         ReadWriteAttributeDoubles(version, false) && ReadWriteAttributeString(version, false);
}

// ---- Checks ----

bool CSysAttribData::ValidateData(int32_t underFace) const {
  LXUtils lx;
  if (!lx.EntityIs(underFace)) return false;
  const int32_t surfaceClass = lx.EntityAskGeometryClass(underFace);
  Vec point;
  Dir direction;
  double radius = 0;
  if (surfaceClass == LX_CLASS_plane) {
    if (lx.GetAnalyticData(underFace, nullptr, nullptr, &point, &direction, nullptr, nullptr,
                           nullptr, nullptr, nullptr) == 0 ||
        !IsPointOnPlane(origin, point, direction))
      return false;
  } else if (surfaceClass == LX_CLASS_cyl) {
    if (lx.GetAnalyticData(underFace, nullptr, nullptr, &point, &direction, &radius, nullptr,
                           nullptr, nullptr, nullptr) == 0 ||
        !DoubleEqual(DistancePointToLine(origin, point, direction), radius))
      return false;
  } else if (RigidFeatureCSys::IsGeneralSurfaceUnderType(surfaceClass)) {
    int32_t surface = 0;
    lx.GetAnalyticData(underFace, &surface, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
    if (surface == 0 || !lx.SurfParameteriseVector(surface, origin, nullptr, nullptr))
      return false;
  } else {
    return false;
  }
  const int flags[3] = {xFlag, yFlag, zFlag};
  const Vec* directions[3] = {&xDir, &yDir, &zDir};
  // Lengths are measured on the stored vectors, before they are turned into Dirs for the angle
  // test. The negated form also rejects a length that is not a number, which a plain "greater
  // than" would let through.
  for (int i = 0; i < 3; ++i)
    if (flags[i] != 0 && !(std::fabs(Vec::Length(*directions[i]) - 1.0) < TightTolerance))
      return false;
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (flags[i] != 0 && flags[j] != 0 &&
          !Dir::IsPerpendicular(Dir::FromVec(*directions[i]), Dir::FromVec(*directions[j])))
        return false;
  return constrainingType < 3;
}

bool CSysAttribData::CompareReadWriteData(const CSysAttribData& other, double tolerance,
                                          bool compareVersion, bool compareUnsetDirections) const {
  return SameRecords(*this, other, compareVersion, compareUnsetDirections,
                     [tolerance](const Vec& a, const Vec& b) { return Within(a, b, tolerance); });
}

bool CSysAttribData::CompareReadWriteData(const CSysAttribData& other, bool compareVersion) const {
  // Unset directions are left out here, so leftover values in them cannot make two frames differ.
  return SameRecords(*this, other, compareVersion, false,
                     [](const Vec& a, const Vec& b) { return Vec::IsZero(a - b); });
}

}  // namespace ZEMUNIT015
