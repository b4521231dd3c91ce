// A real model read back from a part file, then moved or scaled: the faces a
// file's parameter curves bound (they stray from the bottle's tolerant edges)
// keep those curves while they still lie on the moved edges, and give them up
// once the body is scaled.
#include <lithocore/lx.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CorpusSupport.h"
#include "fixtures/Fixtures.h"

using namespace zem::corpus;
using namespace zem::fixtures;

namespace {

TEST(KernelCorpusMoved, ReadBackBottleMovedAndScaled) {
  CorpusModel model;
  TopoDS_Shape source;
  bool sourceValid = false;
  ReadModel("bottle", model, source, sourceValid);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(sourceValid);
  KernelSession session;
  std::vector<LX_TAG_t> bodies = Import(model);
  ASSERT_EQ(bodies.size(), 1u);
  double imported = Measured(bodies).volume;
  std::string key = TempPath("bottle_moved.q_t");
  ASSERT_EQ(LX_PART_transmit(1, bodies.data(), key.c_str(), nullptr), 0);
  int n = 0;
  LX_TAG_t* received = nullptr;
  ASSERT_EQ(LX_PART_receive(key.c_str(), nullptr, &n, &received), 0);
  std::vector<LX_TAG_t> back = Take(n, received);
  std::remove(key.c_str());
  ASSERT_EQ(back.size(), 1u);

  struct Case {
    const char* what;
    bool scale;
    double volumeFactor, within;  // relative
  };
  // Scaled, the kept curves no longer lie on their edges: the faces are bounded
  // by projections, which the file's curves stray from by up to 2.5e-6 of the volume.
  const Case cases[] = {{"moved", false, 1.0, 1e-6}, {"scaled by 2", true, 8.0, 1e-5}};
  LX_VECTOR_t shift = Vec(3, -2, 5), centre = Vec(1, 2, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LX_TAG_t transf = 0;
    ASSERT_EQ(c.scale ? LX_TRANSF_create_equal_scale(2.0, &centre, &transf)
                      : LX_TRANSF_create_translation(&shift, &transf),
              0);
    LX_BODY_transform_o_s o;
    ASSERT_EQ(LX_BODY_transform_2(back[0], transf, 1e-6, &o, nullptr, nullptr), 0);
    ExpectValid(back, c.what);
    double want = imported * (c.scale ? 8.0 : 1.0);
    EXPECT_NEAR(Measured(back).volume, want, c.within * want);
    imported = want;
    ASSERT_EQ(LX_ENTITY_delete(1, &transf), 0);
  }
}

}  // namespace
