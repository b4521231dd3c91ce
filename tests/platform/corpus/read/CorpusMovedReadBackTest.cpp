// A real model read back from a part file, then edited: the faces a file's
// parameter curves bound (they stray from the bottle's tolerant edges) keep
// those curves while they still lie on the edges (moved, split), and give them
// up once the body is scaled.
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

// The bottle imported and read back from a part file: its volume as imported.
std::vector<LX_TAG_t> ReadBackBottle(double& imported) {
  CorpusModel model;
  TopoDS_Shape source;
  bool sourceValid = false;
  ReadModel("bottle", model, source, sourceValid);
  if (::testing::Test::HasFatalFailure()) return {};
  EXPECT_TRUE(sourceValid);
  std::vector<LX_TAG_t> bodies = Import(model);
  if (bodies.size() != 1) return {};
  imported = Measured(bodies).volume;
  std::string key = TempPath("bottle_moved.q_t");
  int n = 0;
  LX_TAG_t* received = nullptr;
  if (LX_PART_transmit(1, bodies.data(), key.c_str(), nullptr) != 0 ||
      LX_PART_receive(key.c_str(), nullptr, &n, &received) != 0) {
    ADD_FAILURE() << "part file round trip";
    return {};
  }
  std::vector<LX_TAG_t> back = Take(n, received);
  std::remove(key.c_str());
  EXPECT_EQ(back.size(), 1u);
  return back;
}

TEST(KernelCorpusMoved, ReadBackBottleMovedAndScaled) {
  KernelSession session;
  double imported = 0;
  std::vector<LX_TAG_t> back = ReadBackBottle(imported);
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
    double want = imported * c.volumeFactor;
    EXPECT_NEAR(Measured(back).volume, want, c.within * want);
    imported = want;
    ASSERT_EQ(LX_ENTITY_delete(1, &transf), 0);
  }
}

// Each tolerant edge split in two: both halves keep their part of the file's curves.
TEST(KernelCorpusMoved, ReadBackBottleSplit) {
  KernelSession session;
  double imported = 0;
  std::vector<LX_TAG_t> back = ReadBackBottle(imported);
  ASSERT_EQ(back.size(), 1u);
  int split = 0;
  for (LX_TAG_t e : Edges(back[0])) {
    double precision = 0;
    ASSERT_EQ(LX_EDGE_ask_precision(e, &precision), 0);
    LX_TAG_t v = 0, piece = 0;
    if (precision > 1e-5 && LX_EDGE_euler_split(e, 1, &v, &piece) == 0) ++split;
  }
  ASSERT_GT(split, 0);
  ExpectValid(back, "split");
  EXPECT_NEAR(Measured(back).volume, imported, 1e-6 * imported);
}

}  // namespace
