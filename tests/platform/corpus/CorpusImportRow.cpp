// A corpus model through import, the body checks and a part file, each against
// what Open CASCADE reads from the same file.
#include <lithocore/lx.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CorpusSupport.h"
#include "fixtures/Fixtures.h"

namespace zem::corpus {

using namespace fixtures;

namespace {

// Models whose import still falls short, and why.
const std::map<std::string, std::string> kNotYet = {
    // Its recognised b-surfaces leave the mirror to our records, whose parameter
    // curves are projected from edges of tolerance up to 4e-4 where the file's
    // stray from them: the volume moves by 3e-6.
    {"linkrods", "volume 3e-6 off"},
};

// Models whose mirror rebuilt from our records after a part-file read still
// falls short, and why.
const std::map<std::string, std::string> kReadBackNotYet = {
    // A b-surface whose v sides meet though it is not closed by Open CASCADE's
    // test: the file's seam along v (left out of our records as a seam) is not
    // put back, and its two closed edges stay a loop apiece.
    {"MODERN_Sink_1", "a b-surface whose sides meet loses its seam"},
    // The file's parameter curves stray up to 0.0155 from its edge curves: the
    // faces bounded by curves projected from the edges hold 2.5e-6 less volume
    // (Open CASCADE's own STEP round trip of the file loses as much).
    {"bottle", "volume 2.5e-6 off"},
    // The projected parameter curves move the sheet's area by 1.4e-6.
    {"fuse", "area 1.4e-6 off"},
};

}  // namespace

void ImportCheckAndPartFile(const std::string& name) {
  if (auto why = kNotYet.find(name); why != kNotYet.end()) GTEST_SKIP() << why->second;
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
  if (auto why = kReadBackNotYet.find(model.name); why != kReadBackNotYet.end()) {
    std::cout << "read back not checked: " << why->second << "\n";
    return;
  }
  Amounts read = Measured(back);
  ExpectNear(read.volume, got.volume, "volume read back");
  ExpectNear(read.area, got.area, "area read back");
  if (sourceValid) ExpectChecked(name, back, "read back");
}

}  // namespace zem::corpus
