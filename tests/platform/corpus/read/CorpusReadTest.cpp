// The BREP models of the corpus through import, the body checks and part files
// (the STEP ones run with the STEP round trips, under the leak settings STEP needs).
#include <gtest/gtest.h>

#include <string>

#include "CorpusSupport.h"

using namespace zem::corpus;

namespace {

class KernelCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(KernelCorpus, ImportCheckAndPartFile) { ImportCheckAndPartFile(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Brep, KernelCorpus, ::testing::ValuesIn(ModelNames(false)), TestName);

}  // namespace
