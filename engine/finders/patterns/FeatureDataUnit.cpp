#include "finders/patterns/FeatureDataUnit.h"

#include <lithocore/lx_ops.h>
#include <zem/FeatureData.h>

#include <utility>

namespace ZEMUNIT015 {

namespace {

constexpr double kAxisTolerance = 1e-11;
constexpr double kOriginTolerance = 1e-8;

void ToArray(const Vec& v, double out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

}  // namespace

void FeatureDataUnit::SetFaces(const LX_FACE_array_s& faces) {
  if (faces.n < 1 || faces.faces == nullptr) return;
  m_faces.insert(m_faces.end(), faces.faces, faces.faces + faces.n);
}

bool FeatureDataUnit::operator==(const FeatureDataUnit& other) const {
  if (this == &other) return true;
  return m_type == other.m_type &&
         Vec::DistanceTo(m_zAxis, other.m_zAxis) < kAxisTolerance &&
         Vec::DistanceTo(m_xAxis, other.m_xAxis) < kAxisTolerance &&
         Vec::LengthSquared(m_origin - other.m_origin) <= kOriginTolerance * kOriginTolerance &&
         m_unders == other.m_unders && m_faces == other.m_faces;
}

void FeatureDataUnit::PopulateFeatureData(ZEM::FeatureData& out) const {
  ZEM::Array<int> faces, unders;
  faces.Add(static_cast<int>(m_faces.size()), m_faces.data());
  unders.Add(static_cast<int>(m_unders.size()), m_unders.data());
  double origin[3], xAxis[3], zAxis[3];
  ToArray(m_origin, origin);
  ToArray(m_xAxis, xAxis);
  ToArray(m_zAxis, zAxis);
  out.SetFaces(faces);
  out.SetUnders(unders);
  out.SetOrigin(origin);
  out.SetXAxis(xAxis);
  out.SetZAxis(zAxis);
}

}  // namespace ZEMUNIT015
