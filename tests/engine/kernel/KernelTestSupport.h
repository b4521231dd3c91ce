// A kernel session per test, whose outstanding kernel memory must come back to where it started:
// every array a wrapper receives is released on every path.
#pragma once

#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <vector>

#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"

namespace kerneltest {

class KernelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    m_memory = LXT_memory_outstanding();
  }
  void TearDown() override {
    EXPECT_EQ(LXT_memory_outstanding(), m_memory) << "kernel blocks left unreleased";
    LX_SESSION_stop();
  }

 private:
  long m_memory = 0;
};

inline LX_TAG_t MakeCircle(double radius, LX_VECTOR_t centre = zem::fixtures::Vec(0, 0, 0),
                           LX_VECTOR_t axis = zem::fixtures::Vec(0, 0, 1),
                           LX_VECTOR_t ref = zem::fixtures::Vec(1, 0, 0)) {
  LX_CIRCLE_sf_t sf{zem::fixtures::Axes(centre, axis, ref), radius};
  LX_TAG_t circle = 0;
  EXPECT_EQ(LX_CIRCLE_create(&sf, &circle), 0);
  return circle;
}

inline LX_TAG_t MakeEllipse(double r1, double r2, LX_VECTOR_t ref = zem::fixtures::Vec(1, 0, 0)) {
  LX_ELLIPSE_sf_t sf{
      zem::fixtures::Axes(zem::fixtures::Vec(0, 0, 0), zem::fixtures::Vec(0, 0, 1), ref), r1, r2};
  LX_TAG_t ellipse = 0;
  EXPECT_EQ(LX_ELLIPSE_create(&sf, &ellipse), 0);
  return ellipse;
}

inline LX_TAG_t MakePlane(LX_VECTOR_t location = zem::fixtures::Vec(0, 0, 0),
                          LX_VECTOR_t normal = zem::fixtures::Vec(0, 0, 1)) {
  LX_PLANE_sf_t sf{zem::fixtures::Axes(location, normal, zem::fixtures::Vec(1, 0, 0))};
  LX_TAG_t plane = 0;
  EXPECT_EQ(LX_PLANE_create(&sf, &plane), 0);
  return plane;
}

inline LX_TAG_t MakeLine(LX_VECTOR_t location, LX_VECTOR_t direction) {
  LX_LINE_sf_t sf{LX_AXIS1_sf_t{location, direction}};
  LX_TAG_t line = 0;
  EXPECT_EQ(LX_LINE_create(&sf, &line), 0);
  return line;
}

inline void ExpectVecNear(const ZEMUNIT015::Vec& actual, const ZEMUNIT015::Vec& expected,
                          double tolerance = 1e-12) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A tag that was live once and is dead now.
inline LX_TAG_t DeadTag() {
  LX_TAG_t line = MakeLine(zem::fixtures::Vec(0, 0, 0), zem::fixtures::Vec(1, 0, 0));
  EXPECT_EQ(LX_ENTITY_delete(1, &line), 0);
  return line;
}

// The body's planar face whose oriented normal is the given direction; 0 when none.
inline LX_TAG_t FaceFacing(LX_TAG_t body, const ZEMUNIT015::Dir& normal) {
  ZEMUNIT015::LXUtils lx;
  for (LX_TAG_t face : zem::fixtures::Faces(body)) {
    ZEMUNIT015::Dir n;
    if (lx.EntityIsPlanarFace(face) && lx.FaceAskPlaneNormal(face, n, nullptr) &&
        ZEMUNIT015::Vec::IsEqual(n, normal))
      return face;
  }
  return 0;
}

// The body's edge between the two positions, either way round; 0 when none.
inline LX_TAG_t EdgeBetween(LX_TAG_t body, const ZEMUNIT015::Vec& a, const ZEMUNIT015::Vec& b) {
  ZEMUNIT015::LXUtils lx;
  using ZEMUNIT015::Vec;
  for (LX_TAG_t edge : zem::fixtures::Edges(body)) {
    std::vector<Vec> ends;
    lx.EdgeAskEndPositions(edge, ends);
    if ((Vec::IsEqual(ends[0], a) && Vec::IsEqual(ends[1], b)) ||
        (Vec::IsEqual(ends[0], b) && Vec::IsEqual(ends[1], a)))
      return edge;
  }
  return 0;
}

inline LX_TAG_t VertexAt(LX_TAG_t body, const ZEMUNIT015::Vec& p) {
  ZEMUNIT015::LXUtils lx;
  for (LX_TAG_t vertex : zem::fixtures::Vertices(body))
    if (ZEMUNIT015::Vec::IsEqual(lx.VertexAskPosition(vertex), p)) return vertex;
  return 0;
}

// A wire body of straight edges through the points.
inline LX_TAG_t Polyline(std::vector<LX_VECTOR_t> points, bool closed = false) {
  LX_TAG_t body = 0;
  EXPECT_EQ(LXT_wire_polyline(static_cast<int>(points.size()), points.data(), closed, &body), 0);
  return body;
}

// The one edge of a wire made from the curve over the interval.
inline LX_TAG_t WireEdge(LX_TAG_t curve, double t0, double t1) {
  LX_CURVE_make_wire_body_o_t options;
  LX_CURVE_make_wire_body_o_m(&options);
  LX_INTERVAL_t interval{{t0, t1}};
  LX_TAG_t body = 0;
  int n = 0;
  LX_TAG_t* edges = nullptr;
  int* indices = nullptr;
  EXPECT_EQ(LX_CURVE_make_wire_body_2(1, &curve, &interval, &options, &body, &n, &edges, &indices),
            0);
  zem::fixtures::Take(n, edges);
  if (indices) LX_MEMORY_free(indices);
  std::vector<LX_TAG_t> all = zem::fixtures::Edges(body);
  return all.empty() ? 0 : all[0];
}

}  // namespace kerneltest
