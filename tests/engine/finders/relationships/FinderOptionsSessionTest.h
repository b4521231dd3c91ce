// A session whose find options the test sets level by level, with bodies made into parts and
// deleted at the end, for the finder's tests on real bodies.
#pragma once

#include <zem/Enums.h>

#include <cmath>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/ZEMBody.h"
#include "model/base/Part.h"

namespace modeltest {

inline void SetAllLevels(GeometricFindOptions& options, ZEM::GeometricFindLevel level) {
  for (int r = 0; r < ZEM::GeometricFindRelationshipTypeMax; ++r)
    for (int g = 0; g < ZEM::GeometricFindGeometryTypeMax; ++g)
      options.SetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(r),
                           static_cast<ZEM::GeometricFindGeometryType>(g), level);
}

class FinderOptionsSessionTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_options = m_session->GetGeometricFindOptions();
    ASSERT_NE(m_options, nullptr);
    m_options->SetUseAllVirtualGeoms(false);
  }
  void TearDown() override {
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
    ReferenceSessionTest::TearDown();
  }
  ZEMBody Body(int32_t tag) {
    m_bodies.push_back(tag);
    Part::Create(m_session, {ZEMBody(tag)});
    return ZEMBody(tag);
  }

  // The planar faces of the body at height z facing up (the boss tops of a boss row at 34).
  std::vector<int32_t> UpFacesAt(const ZEMBody& body, double z) {
    std::vector<int32_t> faces;
    for (int32_t face : zem::fixtures::Faces(body.GetTag())) {
      if (m_lx.TopolAskGeometryClass(face) != LX_CLASS_plane) continue;
      Vec point;
      Dir normal;
      m_lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      if (std::abs(point.z - z) < 1e-9 && normal.z > 0.5) faces.push_back(face);
    }
    return faces;
  }

  // The planar faces of the body in the plane where the coordinate along the axis (0 x, 1 y,
  // 2 z) is at, with their normal along that axis.
  std::vector<int32_t> PlanarFacesAt(int32_t body, int axis, double at) {
    std::vector<int32_t> faces;
    for (int32_t face : zem::fixtures::Faces(body)) {
      if (m_lx.TopolAskGeometryClass(face) != LX_CLASS_plane) continue;
      Vec point;
      Dir normal;
      m_lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      const double n[3] = {normal.x, normal.y, normal.z}, p[3] = {point.x, point.y, point.z};
      if (std::abs(std::abs(n[axis]) - 1.0) < 1e-9 && std::abs(p[axis] - at) < 1e-9)
        faces.push_back(face);
    }
    return faces;
  }
  // The first of them; 0 without one.
  int32_t PlanarFaceAt(int32_t body, int axis, double at) {
    const std::vector<int32_t> faces = PlanarFacesAt(body, axis, at);
    return faces.empty() ? 0 : faces.front();
  }

  GeometricFindOptions* m_options = nullptr;
  std::vector<int32_t> m_bodies;
};

}  // namespace modeltest
