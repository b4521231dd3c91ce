// A dimension system over the real solver library for each test, and the library's own view
// of its model.
#pragma once

#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <tesk/tesk_testing.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSys3D.h"
#include "solver/dimsys/GEllipse.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Node.h"
#include "solver/dimsys/TypedBond.h"

namespace dimsystest {

using namespace ZEMUNIT015;

class DimSysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_liveBefore = DimSys::TestGetLiveNodeCount();
    m_dimSys.reset(DimSys::CreateDimSys3D(510301, nullptr));
    ASSERT_NE(m_dimSys, nullptr);
  }
  void TearDown() override {
    m_dimSys.reset();
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), m_liveBefore) << "nodes outlived their system";
  }
  DimSys3D* Sys() { return static_cast<DimSys3D*>(m_dimSys.get()); }
  std::string Dump() { return TESK150101::TESK_testing::dump(*Sys()->TestGetManager()); }
  std::string Refusals() { return TESK150101::TESK_testing::refusals(*Sys()->TestGetManager()); }
  // The dump's lines that start with the prefix ("g" for geometry nodes).
  int DumpLines(const std::string& prefix) {
    std::istringstream in(Dump());
    int count = 0;
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) ++count;
    return count;
  }

  std::unique_ptr<DimSys> m_dimSys;
  int64_t m_liveBefore = 0;
};

// Construction geometry and bonds over it.
class BondTest : public DimSysTest {
 protected:
  GPlane* Plane(double z, const Dir& normal = Dir(0, 0, 1)) {
    return GPlane::Create(m_dimSys.get(), Vec(0, 0, z), normal, nullptr, nullptr);
  }
  GEllipse* Ellipse() {
    return GEllipse::Create(m_dimSys.get(), Vec(), 4, 1.5, Dir(0, 0, 1), Dir(1, 0, 0), nullptr,
                            nullptr);
  }
  TypedBond* Bond(DimSysDType type, std::vector<GeometryBase*> geoms, double value = 0) {
    TypedBond* bond = TypedBond::Create(m_dimSys.get(), type, geoms, value, nullptr, nullptr);
    EXPECT_NE(bond, nullptr);
    return bond;
  }
};

// A cubic b-curve in the xy plane from (0, 0, 0) to (4, 0, 0) through (1, 2, 0) and (3, 2, 0)'s
// hull; the caller deletes it.
inline LX_TAG_t Bcurve() {
  double v[] = {0, 0, 0, 1, 2, 0, 3, 2, 0, 4, 0, 0};
  int m[] = {4, 4};
  double k[] = {0, 1};
  LX_BCURVE_sf_t sf{3, 4, 3, 0, v, 0, 2, m, k, 0, 0};
  LX_TAG_t c = 0;
  EXPECT_EQ(LX_BCURVE_create(&sf, &c), 0);
  return c;
}

// A bicubic b-surface patch over [0, 3] x [0, 3] in x and y, rippled in z; the caller deletes it.
inline LX_TAG_t Patch() {
  std::vector<double> v;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) v.insert(v.end(), {double(i), double(j), 0.3 * std::sin(i + 2.0 * j)});
  int m[] = {4, 4};
  double k[] = {0, 1};
  LX_BSURF_sf_t sf{3, 3, 4, 4, 3, 0, v.data(), 0, 2, 2, m, m, k, k, 0, 0, 0, 0, 0};
  LX_TAG_t s = 0;
  EXPECT_EQ(LX_BSURF_create(&sf, &s), 0);
  return s;
}

// Geometry nodes of the body's faces whose outward normal lies within 60 degrees of the
// direction, in the body's face order.
inline std::vector<Geometry*> FacesFacing(DimSys* dimSys, LX_TAG_t body, const Vec& direction) {
  LXUtils lx;
  std::vector<Geometry*> faces;
  for (LX_TAG_t face : zem::fixtures::Faces(body)) {
    Vec p;
    Dir n;
    lx.FaceEvalMidPointAndNormal(face, p, n);
    if (Vec::Dot(n, direction) > 0.5)
      faces.push_back(Geometry::Create(dimSys, face, nullptr, nullptr, true, false, nullptr));
  }
  return faces;
}

// The fixture with a kernel session around it, for nodes of real bodies; every kernel block
// made in the test must be released by its end.
template <typename Base>
class WithKernelSession : public Base {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    m_memory = LXT_memory_outstanding();
    Base::SetUp();
  }
  void TearDown() override {
    Base::TearDown();
    EXPECT_EQ(LXT_memory_outstanding(), m_memory) << "kernel blocks left unreleased";
    LX_SESSION_stop();
  }
  long m_memory = 0;
};

}  // namespace dimsystest
