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

// Models whose mirror rebuilt from our records after a part-file read is whole
// but measures otherwise, and why.
const std::map<std::string, std::string> kReadBackNotYet = {
    // Our records keep no parameter curves: those of the rebuilt mirror are
    // projected from the edges, where the file's stray from them within the
    // edges' tolerance (up to 0.17 here), and the faces bound other amounts.
    {"MODERN_Sink_1", "volume 7e-5 off"},
    // As the sink, the file's parameter curves straying up to 0.0155 (Open
    // CASCADE's own STEP round trip of the file loses as much volume).
    {"bottle", "volume 2.5e-6 off"},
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
  if (sourceValid) ExpectChecked(name, back, "read back");
  if (auto why = kReadBackNotYet.find(model.name); why != kReadBackNotYet.end()) {
    std::cout << "amounts read back not checked: " << why->second << "\n";
    return;
  }
  Amounts read = Measured(back);
  ExpectNear(read.volume, got.volume, "volume read back");
  ExpectNear(read.area, got.area, "area read back");
}

}  // namespace zem::corpus
