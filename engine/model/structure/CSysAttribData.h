// The contents of a coordinate-system attribute: the frame a rigid feature keeps on itself so
// that it outlives the session. Filled from a coordinate system or read from the attribute,
// checked against the feature's under face, compared and written back. The field layout is
// stored with the bodies.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class CoordinateSystem;
class Interaction;

class CSysAttribData {
 public:
  // Field indices of the attribute.
  static constexpr int kVersionField = 0;
  static constexpr int kIntegersField = 1;
  static constexpr int kDoublesField = 2;
  static constexpr int kStringsField = 3;

  CSysAttribData() = default;
  // Tied to the attribute only when it is of the coordinate-system definition; nothing read.
  CSysAttribData(int32_t attrib, Interaction* session);
  // The current state of the system when it has an attribute, else empty with attrib 0.
  explicit CSysAttribData(CoordinateSystem* system);
  CSysAttribData(const CSysAttribData&) = default;
  CSysAttribData& operator=(const CSysAttribData&) = default;

  // Everything but attrib back to empty.
  void Reset();

  // Each false when attrib is 0, and false at the first failure.
  bool ReadAttributeData();
  bool ReadWriteAttributeVersion(bool read);
  bool ReadWriteAttributeIntegers(int version, bool read);
  bool ReadWriteAttributeDoubles(int version, bool read);
  bool ReadWriteAttributeString(int version, bool read);
  bool WriteAttributeData(int version);

  // Whether the frame still fits the rigid feature: the origin on the under face, the stored
  // axes unit and pairwise perpendicular, a known constraining type.
  bool ValidateData(int32_t underFace) const;
  // Components closer than the tolerance (strict); unset directions only when asked.
  bool CompareReadWriteData(const CSysAttribData& other, double tolerance, bool compareVersion,
                            bool compareUnsetDirections) const;
  // Points and set directions equal within 1e-8.
  bool CompareReadWriteData(const CSysAttribData& other, bool compareVersion) const;

  int32_t attrib = 0;
  int version = 0;
  Vec origin;
  int xFlag = 0;
  int yFlag = 0;
  int zFlag = 0;
  Vec xDir;
  Vec yDir;
  Vec zDir;
  int constrainingType = 0;
  int32_t objectTag = 0;
  std::string strings;

 private:
  int FlagCount() const { return (xFlag != 0) + (yFlag != 0) + (zFlag != 0); }
};

}  // namespace ZEMUNIT015
