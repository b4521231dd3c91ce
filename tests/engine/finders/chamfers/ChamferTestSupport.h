// Chamfer recogniser tests on real chamfered bodies: a session per test, the kernel's geometry
// count of the current partition to show that no intersection curve is left behind, and faces
// picked by their surface's normal or class.
#pragma once

#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "finders/chamfers/TestUtilChamferFinder.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"

namespace modeltest {

namespace fx = zem::fixtures;

class ChamferTest : public SessionTest {
 protected:
  void TearDown() override {
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
    SessionTest::TearDown();
  }
  int32_t Keep(int32_t body) {
    if (body != 0) m_bodies.push_back(body);
    return body;
  }
  size_t GeometryCount() {
    std::vector<int32_t> geometries;
    m_lx.PartitionAskGeoms(m_lx.GetCurrentPartition(), geometries);
    return geometries.size();
  }
  Dir Normal(int32_t face) {
    Vec position;
    Dir normal;
    m_lx.FaceEvalMidPointAndNormal(face, position, normal);
    return normal;
  }
  // The planar face of the body whose normal is parallel to the direction (0 when none).
  int32_t PlaneAlong(int32_t body, const Dir& direction, double offsetAlong) {
    for (int32_t face : fx::Faces(body)) {
      Vec position;
      Dir normal;
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &position, &normal, nullptr, nullptr,
                               nullptr, nullptr, nullptr) != LX_CLASS_plane ||
          !Dir::IsParallel(normal, direction))
        continue;
      if (std::fabs(Vec::Dot(position, direction) - offsetAlong) < 1e-7) return face;
    }
    return 0;
  }
  // The planar faces whose normals lie on no axis and in no axis plane or, with two axes, off
  // exactly one axis plane.
  std::vector<int32_t> CantedPlanes(int32_t body, int offAxes) {
    std::vector<int32_t> out;
    for (int32_t face : fx::Faces(body)) {
      if (m_lx.EntityAskGeometryClass(face) != LX_CLASS_plane) continue;
      const Dir n = Normal(face);
      const int nonZero =
          (std::fabs(n.x) > 1e-9) + (std::fabs(n.y) > 1e-9) + (std::fabs(n.z) > 1e-9);
      if (nonZero == offAxes) out.push_back(face);
    }
    return out;
  }

  LXUtils m_lx;
  std::vector<int32_t> m_bodies;
};

}  // namespace modeltest
