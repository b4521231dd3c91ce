// The example program run as a user runs it, in a folder of its own: on the built-in model and
// on a real model, what it prints (the steps, the volume change, validity, the faces that moved)
// and writes (the edited model, read back), and on bad input a message, a non-zero exit, the
// model file untouched and nothing written.
#include <gtest/gtest.h>
#include <lithocore/lx_testing.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/Corpus.h"
#include "fixtures/Fixtures.h"

namespace {

namespace fs = std::filesystem;
namespace fx = zem::fixtures;

constexpr double kPi = 3.14159265358979323846;
// The example prints volumes to six decimals.
constexpr double kPrinted = 2e-6;

// The exits the example gives.
constexpr int kDone = 0, kBadInput = 2, kRefused = 3;

struct Output {
  int status = -1;
  std::string out, err;
};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The number after the label on the first line starting with the line's opening words.
double NumberAfter(const std::string& out, const std::string& opening, const std::string& label) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(opening, 0) != 0) continue;
    const size_t at = line.find(label);
    if (at != std::string::npos) return std::stod(line.substr(at + label.size()));
  }
  ADD_FAILURE() << "no line \"" << opening << "...\" with \"" << label << "\" in\n" << out;
  return NAN;
}

// The faces listed under "moved faces:" or "resized faces:": each one's text after its index
// and tag, with ", dragged" kept in front of it for the dragged face.
std::vector<std::string> Listed(const std::string& out, const std::string& what) {
  std::vector<std::string> faces;
  std::istringstream lines(out);
  bool in = false;
  const std::regex row(R"(  index \d+ \(face \d+\)(, dragged)?: (.*))");
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(what + " faces: ", 0) == 0) {
      in = true;
      continue;
    }
    std::smatch m;
    if (!in || !std::regex_match(line, m, row)) {
      in = false;
      continue;
    }
    faces.push_back((m[1].matched ? "dragged " : "") + m[2].str());
  }
  return faces;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class DragExample : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zem-example-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_base = pattern;
    m_work = m_base / "work";
    fs::create_directory(m_work);
  }
  void TearDown() override { fs::remove_all(m_base); }

  // The example in the work folder with the arguments; its output and errors kept apart.
  Output Example(const std::vector<std::string>& args) const {
    std::string command = "cd " + Quoted(m_work.string()) + " && " + Quoted(ZEM_EXAMPLE_PROGRAM);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted((m_base / "out").string()) + " 2>" + Quoted((m_base / "err").string());
    Output run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Read(m_base / "out");
    run.err = Read(m_base / "err");
    return run;
  }
  // A corpus model copied into the work folder, under its own name unless given another.
  fs::path Copy(const std::string& name, const std::string& as = "") const {
    const fx::CorpusModel model = fx::CorpusModelNamed(name);
    EXPECT_TRUE(fx::CorpusModelPresent(model))
        << model.path << " is missing: install occt-misc (scripts/deps.txt)";
    const fs::path to = m_work / (as.empty() ? fs::path(model.path).filename().string() : as);
    fs::copy_file(model.path, to);
    return to;
  }
  // The files in the work folder, by name.
  std::vector<std::string> WorkFiles() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_work))
      names.push_back(fs::relative(entry.path(), m_work).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path m_base, m_work;
};

// ---- The built-in model ----

struct BuiltInCase {
  const char* name;
  std::vector<std::string> args;
  int steps;
  double change;  // the volume gained
  std::vector<std::string> moved, resized;
};

void PrintTo(const BuiltInCase& c, std::ostream* os) { *os << c.name; }

class DragExampleBuiltIn : public DragExample, public ::testing::WithParamInterface<BuiltInCase> {};

// The boss top at x = 25 rises; with the class find the other top, identical to it, rises with
// it, and nothing else moves: each boss's side grows, the volume by the tops' area times the
// rise. Every step changes the model, the body stays valid, and nothing is written unless asked.
TEST_P(DragExampleBuiltIn, TheBossTopsRise) {
  const BuiltInCase& c = GetParam();
  const Output run = Example(c.args);
  ASSERT_EQ(run.status, kDone) << run.out << run.err;
  EXPECT_EQ(Count(run.out, "UpdateStatusModelChanged"), c.steps) << run.out;
  EXPECT_EQ(Count(run.out, "\nstep "), c.steps);
  EXPECT_NE(run.out.find("before: 15 faces, volume"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("after:  15 faces, volume"), std::string::npos) << run.out;
  EXPECT_EQ(Count(run.out, ", valid\n"), 2) << run.out;
  const double before = NumberAfter(run.out, "before:", "volume ");
  const double after = NumberAfter(run.out, "after:", "volume ");
  EXPECT_NEAR(after - before, c.change, kPrinted);
  EXPECT_NEAR(NumberAfter(run.out, "volume change:", ": "), c.change, kPrinted);
  EXPECT_EQ(Listed(run.out, "moved"), c.moved) << run.out;
  EXPECT_EQ(Listed(run.out, "resized"), c.resized) << run.out;
  EXPECT_TRUE(WorkFiles().empty()) << "nothing written";
}

const char* const kTop25 = "plane at (25, 30, 60) normal (0, 0, 1)";
const char* const kSide25 = "cylinder radius 10 axis (0, 0, 1) through (25, 30, 0)";
const char* const kSide75 = "cylinder radius 10 axis (0, 0, 1) through (75, 30, 0)";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Finds, DragExampleBuiltIn,
    ::testing::Values(
        BuiltInCase{"ClassFindByDefault", {}, 5, 2 * kPi * 100 * 10,
                    {std::string("dragged ") + kTop25, "plane at (75, 30, 60) normal (0, 0, 1)"},
                    {kSide25, kSide75}},
        BuiltInCase{"ClassFindInOneStepOf4",
                    {"--find", "class", "--steps", "1", "--distance", "4"}, 1,
                    2 * kPi * 100 * 4,
                    {"dragged plane at (25, 30, 54) normal (0, 0, 1)",
                     "plane at (75, 30, 54) normal (0, 0, 1)"},
                    {kSide25, kSide75}},
        BuiltInCase{"WithoutAFindOnlyTheDraggedTopRises", {"--find", "none", "--steps", "2"}, 2,
                    kPi * 100 * 10, {std::string("dragged ") + kTop25}, {kSide25}}),
    [](const ::testing::TestParamInfo<BuiltInCase>& i) { return std::string(i.param.name); });
// clang-format on

// ---- The edited model written ----

// The edited model read back from the STEP file the example wrote: one valid solid of the
// volume the example printed.
void ExpectReadsBack(const fs::path& file, double volume) {
  fx::KernelSession kernel;
  int n = 0;
  LX_TAG_t* bodies = nullptr;
  ASSERT_EQ(LXT_import_step(file.c_str(), &n, &bodies), LX_ERROR_none) << file;
  const std::vector<LX_TAG_t> read = fx::Take(n, bodies);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(LXT_validate(read[0], nullptr), LX_ERROR_none);
  const LX_TOPOL_eval_mass_props_o_t options;
  double amount = 0, mass = 0;
  ASSERT_EQ(LX_TOPOL_eval_mass_props(1, read.data(), 1.0, &options, &amount, &mass, nullptr,
                                     nullptr, nullptr),
            LX_ERROR_none);
  EXPECT_NEAR(amount, volume, 1e-6 * volume);
}

// Asked for, the edited built-in model is written as STEP and reads back valid, of the volume
// printed; given to the example, that file's largest planar face, the bottom, moves down by 10,
// the block's walls and hole meeting it square.
TEST_F(DragExample, TheBuiltInModelIsWrittenWhereAsked) {
  const Output run = Example({"--steps", "1", "--output", "missing/built-in.step"});
  EXPECT_EQ(run.status, kBadInput) << "no folder missing: " << run.err;
  EXPECT_TRUE(WorkFiles().empty());
  const Output written = Example({"--steps", "1", "--output", "built-in.step"});
  ASSERT_EQ(written.status, kDone) << written.out << written.err;
  EXPECT_NE(written.out.find("written: built-in.step"), std::string::npos);
  EXPECT_EQ(WorkFiles(), std::vector<std::string>{"built-in.step"});
  ExpectReadsBack(m_work / "built-in.step", NumberAfter(written.out, "after:", "volume "));

  const Output again = Example({"built-in.step", "--steps", "1"});
  ASSERT_EQ(again.status, kDone) << again.out << again.err;
  const double bottom = 100 * 60 - kPi * 8 * 8;
  EXPECT_NEAR(NumberAfter(again.out, "drag:", "area "), bottom, 1e-6 * bottom);
  EXPECT_NEAR(NumberAfter(again.out, "volume change:", ": "), bottom * 10, 1e-6 * bottom);
  const std::vector<std::string> moved = Listed(again.out, "moved");
  ASSERT_EQ(moved.size(), 1u) << again.out;
  EXPECT_TRUE(std::regex_match(moved[0], std::regex(R"(dragged plane at \([\d.]+, [\d.]+, -10\) )"
                                                    R"(normal \(0, 0, -1\))")))
      << moved[0];
  EXPECT_EQ(Count(again.out, ", valid\n"), 2) << again.out;
  EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"built-in-edited.step", "built-in.step"}));
}

// ---- A real model ----

// With no face given, the example lists the model's largest planar faces, the largest first,
// and drags that one out by 10: its neighbours meet it square, so the volume grows by its area
// times 10; only it moves; the edited model goes into the current folder, not the model's,
// under the model's name with -edited, and the model file is untouched.
TEST_F(DragExample, ARealModelsLargestPlanarFaceMovesOut) {
  fs::create_directory(m_work / "models");
  const fs::path model = Copy("MODERN_MVCooker_1", "models/MODERN_MVCooker_1.brep");
  const std::string original = Read(model);
  const Output run = Example({"models/MODERN_MVCooker_1.brep", "--steps", "2"});
  ASSERT_EQ(run.status, kDone) << run.out << run.err;
  EXPECT_NE(run.out.find("largest planar faces (give one with --face K):\n"
                         "  index 8 (face "),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("no --face given: dragging the largest, index 8\n"), std::string::npos);
  EXPECT_EQ(Count(run.out, "UpdateStatusModelChanged"), 2) << run.out;
  const double area = NumberAfter(run.out, "drag:", "area ");
  EXPECT_NEAR(area, 45 * 30, 1e-9);
  EXPECT_NEAR(NumberAfter(run.out, "volume change:", ": "), area * 10, kPrinted);
  EXPECT_EQ(Listed(run.out, "moved"),
            std::vector<std::string>{"dragged plane at (-8, 22.5, 165) normal (-1, 0, 0)"})
      << run.out;
  EXPECT_EQ(Listed(run.out, "resized").size(), 4u) << "its four neighbours";
  EXPECT_EQ(Count(run.out, ", valid\n"), 2) << run.out;
  EXPECT_EQ(WorkFiles(), (std::vector<std::string>{"MODERN_MVCooker_1-edited.step", "models",
                                                   "models/MODERN_MVCooker_1.brep"}));
  EXPECT_EQ(Read(model), original);
  ExpectReadsBack(m_work / "MODERN_MVCooker_1-edited.step",
                  NumberAfter(run.out, "after:", "volume "));
}

// A face given by its index moves by the distance given, here without a find; the edited model
// goes where --output says.
TEST_F(DragExample, AGivenFaceMovesToTheOutputAsked) {
  const fs::path model = Copy("MODERN_MVCooker_1");
  fs::create_directory(m_work / "edited");
  const Output run = Example({model.string(), "--face", "10", "--distance", "4", "--steps", "2",
                              "--find", "none", "--output", "edited/cooker.step"});
  ASSERT_EQ(run.status, kDone) << run.out << run.err;
  const double area = NumberAfter(run.out, "drag:", "area ");
  EXPECT_NEAR(NumberAfter(run.out, "volume change:", ": "), area * 4, kPrinted);
  EXPECT_EQ(Listed(run.out, "moved"),
            std::vector<std::string>{"dragged plane at (17, 17.5, 174) normal (0, 0, -1)"})
      << run.out;
  EXPECT_EQ(WorkFiles(),
            (std::vector<std::string>{"MODERN_MVCooker_1.brep", "edited", "edited/cooker.step"}));
  ExpectReadsBack(m_work / "edited/cooker.step", NumberAfter(run.out, "after:", "volume "));
}

// ---- Bad input ----

struct BadCase {
  const char* name;
  std::vector<std::string> args;  // "MODEL" stands for the copied model's file name
  const char* model;              // the corpus model copied in (null: none)
  int status;
  const char* message;  // on the error stream
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class DragExampleBadInput : public DragExample, public ::testing::WithParamInterface<BadCase> {};

// Each bad input gets its message and exit, never a crash; the model file is untouched and
// nothing new is in the work folder. A refused drag names the engine's code and is undone.
TEST_P(DragExampleBadInput, ExitsWithItsMessage) {
  const BadCase& c = GetParam();
  std::vector<std::string> args = c.args;
  std::string original;
  fs::path model;
  if (c.model) {
    model = Copy(c.model);
    original = Read(model);
    for (std::string& arg : args)
      if (const size_t at = arg.find("MODEL"); at != std::string::npos)
        arg.replace(at, 5, model.filename().string());
  }
  std::ofstream(m_work / "junk.step") << "not a model\n";
  std::ofstream(m_work / "notes.txt") << "not a model\n";
  const std::vector<std::string> files = WorkFiles();
  const Output run = Example(args);
  EXPECT_EQ(run.status, c.status) << run.out << run.err;
  EXPECT_NE(run.err.find(std::string("error: ") + c.message), std::string::npos) << run.err;
  EXPECT_EQ(WorkFiles(), files) << "nothing written";
  if (c.model) {
    EXPECT_EQ(Read(model), original) << "the model file untouched";
  }
  if (c.status == kRefused) {
    EXPECT_NE(run.out.find(", valid\nthe drag is undone; nothing written"), std::string::npos)
        << run.out;
    EXPECT_EQ(NumberAfter(run.out, "after the refusal:", "volume "),
              NumberAfter(run.out, "before:", "volume "));
    EXPECT_EQ(NumberAfter(run.out, "after the refusal:", "refusal: "),
              NumberAfter(run.out, "before:", "before: "));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DragExampleBadInput,
    ::testing::Values(
        BadCase{"MissingFile", {"nothere.step"}, nullptr, kBadInput,
                "cannot open nothere.step: no such file"},
        BadCase{"UnreadableFile", {"junk.step"}, nullptr, kBadInput,
                "cannot read junk.step: not a readable STEP file (kernel code 14"},
        BadCase{"NotAModelKind", {"notes.txt"}, nullptr, kBadInput,
                "cannot read notes.txt: give a STEP"},
        BadCase{"NoSolid", {"MODEL"}, "face1", kBadInput, "face1.brep holds no solid"},
        BadCase{"FaceOutOfRange", {"MODEL", "--face", "15"}, "MODERN_MVCooker_1", kBadInput,
                "face index 15 is out of range: the model's solids have 15 faces (0 to 14)"},
        BadCase{"FaceNotPlanar", {"MODEL", "--face", "2"}, "MODERN_MVCooker_1", kBadInput,
                "face index 2 is not planar"},
        BadCase{"OutputIsTheInput", {"MODEL", "--output", "./MODEL"}, "screw", kBadInput,
                "the output ./screw.step is the model itself: it is never overwritten"},
        BadCase{"OutputNotStep", {"MODEL", "--output", "edited.brep"}, "MODERN_MVCooker_1",
                kBadInput, "the edited model is written as STEP"},
        BadCase{"NoSuchOption", {"--faces", "1"}, nullptr, kBadInput, "unknown option --faces"},
        BadCase{"NoStep", {"--steps", "0"}, nullptr, kBadInput, "--steps wants a count"},
        BadCase{"NoSuchFind", {"--find", "all"}, nullptr, kBadInput, "--find wants none"},
        BadCase{"NoDistance", {"--distance", "0"}, nullptr, kBadInput,
                "--distance wants a non-zero length"},
        // The boss top would go down through the block's top.
        BadCase{"RefusedTopologyChange", {"--distance", "-15"}, nullptr, kRefused,
                "the engine refused the drag: OperationUpdate answered 67 "
                "ResultTypeTopologyChangeNeeded"},
        // The narrow face at y = 35, moved 2 towards the face at y = 33, meets it.
        BadCase{"RefusedClash", {"MODEL", "--face", "5"}, "MODERN_MVCooker_1", kRefused,
                "the engine refused the drag: OperationUpdate answered 73 ResultTypeClash"}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });
// clang-format on

}  // namespace
