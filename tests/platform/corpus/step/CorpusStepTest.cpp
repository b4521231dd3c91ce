// The real models of the corpus written to STEP and read again: the same bodies
// come back, with the same counts, surface classes and volume, and whole. The
// STEP models' import and part-file rows run here too: reading STEP leaks as
// writing it does.
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CorpusSupport.h"
#include "fixtures/Fixtures.h"

using namespace zem::corpus;
using namespace zem::fixtures;

namespace {

// What the STEP translator keeps for good (its tables, made once, and the bytes
// its writer keeps of each direction it writes) is made with the leak check
// looking away, as no allocation stack is unwound through Open CASCADE to tell
// it from a leak of ours. Our export is leak-checked in the kernel's own tests.
template <class F>
auto LeaksIgnored(F f) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler quiet;
#endif
  return f();
}

struct StepTables : ::testing::Environment {
  void SetUp() override {
    LeaksIgnored([] {
      STEPControl_Reader reader;
      STEPControl_Writer writer;
      return 0;
    });
  }
};
const auto* const kStepTables = ::testing::AddGlobalTestEnvironment(new StepTables);

class KernelCorpusStep : public ::testing::TestWithParam<std::string> {};

// The surface classes of the faces again, except that a b-surface may come back
// as the analytic surface it is (the STEP import recognises them).
void ExpectSameClasses(std::map<int, int> got, std::map<int, int> want) {
  int recognised = want[LX_CLASS_bsurf] - got[LX_CLASS_bsurf];
  EXPECT_GE(recognised, 0) << "b-surfaces gained";
  for (const auto& [cls, n] : got)
    if (cls != LX_CLASS_bsurf) {
      EXPECT_GE(n, want[cls]) << "faces of class " << cls << " lost";
      recognised -= n - want[cls];
    }
  EXPECT_EQ(recognised, 0) << "faces changed class other than by recognition";
}

TEST_P(KernelCorpusStep, RoundTrip) {
  CorpusModel model;
  TopoDS_Shape source;
  bool sourceValid = false;
  ReadModel(GetParam(), model, source, sourceValid);
  if (::testing::Test::HasFatalFailure()) return;
  KernelSession session;
  std::vector<LX_TAG_t> bodies = Import(model);
  ASSERT_FALSE(bodies.empty());

  std::string step = TempPath(model.name + ".step");
  ASSERT_EQ(LeaksIgnored([&] { return LXT_export_step(int(bodies.size()), bodies.data(), step.c_str()); }),
            0);
  std::vector<LX_TAG_t> again = ImportStep(step);
  std::remove(step.c_str());
  EXPECT_EQ(Walk(again), Walk(bodies));
  ExpectSameClasses(SurfaceClasses(again), SurfaceClasses(bodies));
  Amounts got = Measured(bodies), back = Measured(again);
  ExpectNear(back.volume, got.volume, "volume after STEP");
  ExpectNear(back.area, got.area, "area after STEP");
  if (sourceValid) ExpectChecked(GetParam(), again, "after STEP");
}

INSTANTIATE_TEST_SUITE_P(Models, KernelCorpusStep, ::testing::ValuesIn(ModelNames()), TestName);

class KernelCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(KernelCorpus, ImportCheckAndPartFile) { ImportCheckAndPartFile(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Step, KernelCorpus, ::testing::ValuesIn(ModelNames(true)), TestName);

}  // namespace
