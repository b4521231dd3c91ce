// One recognised geometric feature (a hole, a clone of a sample, a found pattern): its kind,
// placement, unders and faces. Finders make the subclasses with new; whoever holds a record
// last deletes it through the base.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"

struct LX_FACE_array_s;

namespace ZEM {
class FeatureData;
}

namespace ZEMUNIT015 {

class Xform;

class FeatureDataUnit {
 public:
  FeatureDataUnit() : m_zAxis(0.0, 0.0, 1.0), m_xAxis(1.0, 0.0, 0.0) {}
  virtual ~FeatureDataUnit() = default;

  // Whether this feature, carried by the transform, is oriented as the other is.
  virtual bool ConfirmOrientation(const Xform& transform, const FeatureDataUnit* other) const = 0;

  ZEM::FindGeometricFeatureType GetType() const { return m_type; }
  const Vec& GetOrigin() const { return m_origin; }
  const Dir& GetZAxis() const { return m_zAxis; }
  const Dir& GetXAxis() const { return m_xAxis; }
  const std::vector<int>& GetFaces() const { return m_faces; }
  const std::vector<int>& GetUnders() const { return m_unders; }
  void GetFaces(std::vector<int>& out) const { out = m_faces; }
  void GetUnders(std::vector<int>& out) const { out = m_unders; }
  ZEM::PatternDataType GetPatternDataType() const { return m_patternDataType; }

  void SetFaces(const std::vector<int>& faces) { m_faces = faces; }
  // Appends the kernel array's faces.
  void SetFaces(const LX_FACE_array_s& faces);
  void SetUnders(const std::vector<int>& unders) { m_unders = unders; }
  void SetOrigin(const Vec& origin) { m_origin = origin; }
  void SetXAxis(const Dir& axis) { m_xAxis = axis; }
  void SetZAxis(const Dir& axis) { m_zAxis = axis; }
  void SetPatternDataType(ZEM::PatternDataType type) { m_patternDataType = type; }

  // Same kind, axes within the angular tolerance, origins within the linear one, and the same
  // unders and faces in the same order; the pattern data type takes no part.
  bool operator==(const FeatureDataUnit& other) const;
  // Faces, unders and placement; the kind and the rest are the owner's to fill.
  void PopulateFeatureData(ZEM::FeatureData& out) const;

 protected:
  FeatureDataUnit(ZEM::FindGeometricFeatureType type, const Vec& origin, const Dir& zAxis,
                  const Dir& xAxis, std::vector<int> unders, std::vector<int> faces)
      : m_type(type),
        m_origin(origin),
        m_zAxis(zAxis),
        m_xAxis(xAxis),
        m_unders(std::move(unders)),
        m_faces(std::move(faces)) {}
  FeatureDataUnit(const FeatureDataUnit&) = default;
  FeatureDataUnit& operator=(const FeatureDataUnit&) = default;

 private:
  ZEM::FindGeometricFeatureType m_type = ZEM::FindGeometricFeatureTypeHole;
  Vec m_origin;
  Dir m_zAxis;
  Dir m_xAxis;
  std::vector<int> m_unders;
  std::vector<int> m_faces;
  ZEM::PatternDataType m_patternDataType = static_cast<ZEM::PatternDataType>(0);
};

}  // namespace ZEMUNIT015
