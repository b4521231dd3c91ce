// Mirror structures on a block with a 4 by 2 grid of through holes: the holes mirror each other
// across the planes x = 10, x = 20, x = 30 and y = 10, which stand as free planes beside the
// block. The block must come out of every test valid and with its volume.
#pragma once

#include <algorithm>
#include <cmath>

#include "../base/ModelTestSupport.h"
#include "model/objects/Mirror.h"
#include "model/structure/StructureAnalyser.h"

namespace modeltest {

namespace fx = zem::fixtures;

using Objects = std::vector<Object*>;
using Symmetry = MirrorSymmetryPairRecord;

class StructureTest : public ReferenceSessionTest {
 protected:
  static constexpr double kVolume = 24000 - 960 * M_PI;  // 40 x 20 x 30 less 8 holes of radius 2

  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = fx::BlockWithHoleGrid(4, 2);
    ASSERT_NE(m_block, 0);
    std::vector<std::pair<Vec, LX_TAG_t>> holes;
    for (LX_TAG_t face : fx::Faces(m_block)) {
      Vec p;
      Dir d;
      double r = 0;
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &p, &d, &r, nullptr, nullptr, nullptr,
                               nullptr) == LX_CLASS_cyl)
        holes.emplace_back(p, face);
    }
    ASSERT_EQ(holes.size(), 8u);
    // Row y = 5 first, then y = 15, each by x: entity ids follow that order.
    std::sort(holes.begin(), holes.end(), [](const auto& a, const auto& b) {
      return std::make_pair(a.first.y, a.first.x) < std::make_pair(b.first.y, b.first.x);
    });
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 4; ++i)
        m_h[i][j] = Reference::TestCreate(m_session, holes[j * 4 + i].second, nullptr);
    m_px10 = Plane(fx::Vec(10, 0, 0), fx::Vec(1, 0, 0));
    m_px10b = Plane(fx::Vec(10, 20, 0), fx::Vec(1, 0, 0));
    m_px20 = Plane(fx::Vec(20, 0, 0), fx::Vec(1, 0, 0));
    m_px30 = Plane(fx::Vec(30, 0, 0), fx::Vec(1, 0, 0));
    m_px30b = Plane(fx::Vec(30, 20, 0), fx::Vec(1, 0, 0));
    m_py = Plane(fx::Vec(0, 10, 0), fx::Vec(0, 1, 0));
  }
  void TearDown() override {
    int faults = 0;
    LX_check_fault_t* list = nullptr;
    EXPECT_EQ(LX_BODY_check(m_block, nullptr, &faults, &list), 0);
    EXPECT_EQ(faults, 0);
    LX_MEMORY_free(list);
    double amount = 0;
    LX_TOPOL_eval_mass_props(1, &m_block, 1.0, nullptr, &amount, nullptr, nullptr, nullptr,
                             nullptr);
    EXPECT_NEAR(amount, kVolume, 1e-6);
    for (LX_TAG_t geometry : m_geometries)
      if (m_lx.EntityIs(geometry)) m_lx.EntityDelete(geometry);
    m_lx.EntityDelete(m_block);
    ReferenceSessionTest::TearDown();
  }
  // A free plane through the point with the normal, and its reference.
  Reference* Plane(LX_VECTOR_t point, LX_VECTOR_t normal) {
    const LX_VECTOR_t reference =
        std::fabs(normal.coord[2]) < 0.5 ? fx::Vec(0, 0, 1) : fx::Vec(1, 0, 0);
    LX_PLANE_sf_t sf{fx::Axes(point, normal, reference)};
    LX_TAG_t plane = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &plane), 0);
    m_geometries.push_back(plane);
    return Reference::TestCreate(m_session, plane, nullptr);
  }
  Mirror* Make(Reference* plane, Objects side1, Objects side2) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Mirror* mirror = Mirror::Create(m_session, plane, side1, side2, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return mirror;
  }
  // The standard shape: A (x = 10) and A2 (x = 30) on side 1 of C (y = 10), their images B and
  // B2 on side 2.
  void MakeNested() {
    m_a = Make(m_px10, {H(0, 0)}, {H(1, 0)});
    m_a2 = Make(m_px30, {H(2, 0)}, {H(3, 0)});
    m_b = Make(m_px10b, {H(0, 1)}, {H(1, 1)});
    m_b2 = Make(m_px30b, {H(2, 1)}, {H(3, 1)});
    m_c = Make(m_py, {m_a, m_a2}, {m_b, m_b2});
  }
  Reference* H(int i, int j) const { return m_h[i][j]; }
  static Symmetry Sym(Mirror* mirror, Reference* a, Reference* b) { return {mirror, {a, b}}; }
  // The objects in session-tag order, as merged and shrunk groups hold them.
  static Objects ByTag(Objects objects) {
    std::sort(objects.begin(), objects.end(), TaggedEntityPtrLessThan());
    return objects;
  }
  static Objects ById(Objects objects) {
    StructureAnalyser::SortAndMakeUnique(objects);
    return objects;
  }

  LX_TAG_t m_block = 0;
  std::vector<LX_TAG_t> m_geometries;
  Reference* m_h[4][2] = {};
  Reference *m_px10 = nullptr, *m_px10b = nullptr, *m_px20 = nullptr, *m_px30 = nullptr,
            *m_px30b = nullptr, *m_py = nullptr;
  Mirror *m_a = nullptr, *m_a2 = nullptr, *m_b = nullptr, *m_b2 = nullptr, *m_c = nullptr;
};

}  // namespace modeltest
