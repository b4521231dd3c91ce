// A corpus model through import, the body checks and a part file, each against
// what Open CASCADE reads from the same file.
#include <lithocore/lx.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CorpusSupport.h"
#include "fixtures/Fixtures.h"

namespace zem::corpus {

using namespace fixtures;

void ImportCheckAndPartFile(const std::string& name) {
  CorpusModel model;
  TopoDS_Shape source;
  bool sourceValid = false;
  ReadModel(name, model, source, sourceValid);
  if (::testing::Test::HasFatalFailure()) return;
  KernelSession session;
  std::vector<LX_TAG_t> bodies = Import(model);
  ASSERT_FALSE(bodies.empty());
  EXPECT_EQ(Walk(bodies), Expected(source));
  Amounts want = Reference(source), got = Measured(bodies);
  ExpectNear(got.volume, want.volume, "volume");
  ExpectNear(got.area, want.area, "area");
  if (sourceValid) ExpectChecked(name, bodies, "imported");

  // A part file reads back what it wrote, and the bodies read back are whole.
  std::string key = TempPath(model.name + ".q_b");
  ASSERT_EQ(LX_PART_transmit(int(bodies.size()), bodies.data(), key.c_str(), nullptr), 0);
  int n = 0;
  LX_TAG_t* received = nullptr;
  ASSERT_EQ(LX_PART_receive(key.c_str(), nullptr, &n, &received), 0);
  std::vector<LX_TAG_t> back = Take(n, received);
  std::remove(key.c_str());
  ASSERT_EQ(back.size(), bodies.size());
  for (size_t i = 0; i < back.size(); ++i)
    EXPECT_EQ(Describe(back[i], true), Describe(bodies[i], true));
  // The mirror rebuilt from the records bounds each face where the file's
  // parameter curves do, even where they stray from tolerant edges (bottle,
  // MODERN_Sink_1).
  if (sourceValid) ExpectChecked(name, back, "read back");
  Amounts read = Measured(back);
  ExpectNear(read.volume, got.volume, "volume read back");
  ExpectNear(read.area, got.area, "area read back");
}

}  // namespace zem::corpus
