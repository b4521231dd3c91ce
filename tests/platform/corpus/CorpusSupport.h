// What the corpus tables measure on a model: Open CASCADE's reading of the file
// (the reference) against the kernel's bodies. One test per model, so that CTest
// runs the models side by side.
#pragma once

#include <lithocore/lx.h>

#include <TopoDS_Shape.hxx>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fixtures/Corpus.h"

namespace zem::corpus {

// Open CASCADE's own reading of the file.
TopoDS_Shape ReadSource(const fixtures::CorpusModel& model);
// The model of that name, its file as Open CASCADE reads it and whether Open
// CASCADE's checker accepts it; a fatal failure when the file is missing.
void ReadModel(const std::string& name, fixtures::CorpusModel& model, TopoDS_Shape& source,
               bool& sourceValid);

struct Counts {
  int bodies = 0, faces = 0, edges = 0, vertices = 0;
  bool operator==(const Counts&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Counts& c);

// What the file holds in our terms (seams, degenerate edges and the lone vertices
// of closed periodic edges left out; a cone's apex stays a vertex).
Counts Expected(const TopoDS_Shape& source);
Counts Walk(const std::vector<LX_TAG_t>& bodies);

// Volume of the solids, area of the faces outside solids.
struct Amounts {
  double volume = 0, area = 0;
};
Amounts Reference(const TopoDS_Shape& source);
Amounts Measured(const std::vector<LX_TAG_t>& bodies);

// How many faces of the bodies lie on each surface class.
std::map<int, int> SurfaceClasses(const std::vector<LX_TAG_t>& bodies);

// Within 1e-6 relative.
void ExpectNear(double got, double want, const char* what);
// Every check of ours passes on each body: the model's invariants, the body
// check and Open CASCADE's check of the mirror.
void ExpectValid(const std::vector<LX_TAG_t>& bodies, const char* when);
// ExpectValid, except on a model whose file holds what is no valid body of ours
// though Open CASCADE's checker takes it: there the body check finds the fault.
void ExpectChecked(const std::string& name, const std::vector<LX_TAG_t>& bodies, const char* when);

std::string TempPath(const std::string& name);
std::vector<LX_TAG_t> Import(const fixtures::CorpusModel& model);
std::vector<LX_TAG_t> ImportStep(const std::string& path);

// The names of every corpus model, or of its STEP or BREP ones, for a test per model.
std::vector<std::string> ModelNames();
std::vector<std::string> ModelNames(bool step);

// The import row of the model: counts and amounts against Open CASCADE's, the
// checks, and a part file read back whole.
void ImportCheckAndPartFile(const std::string& name);
// A test name for the model ("Motor-c" -> "Motor_c").
std::string TestName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace zem::corpus
