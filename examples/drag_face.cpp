// The example: a face of a model dragged through the engine, as a host drives it through the
// front. With no model it builds its own (a block with a through hole, filleted top edges and
// two bosses) and drags one boss top up by 10, the other top following as identical to it;
// given a STEP or BREP file it drags the face asked for (or the largest planar one) along its
// outward normal and writes the edited model as STEP. It prints each step's update status and
// time, the faces, volume and validity before and after, and which faces moved.
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <unistd.h>
#include <zem/Engine.h>
#include <zem/EnumTraits.h>
#include <zem/Interface.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "BuiltInModel.h"
#include "FrontDrag.h"
#include "ModelFaces.h"

namespace fs = std::filesystem;

namespace {

// The exit statuses.
enum Exit { kDone = 0, kFailed = 1, kBadInput = 2, kRefused = 3 };

// How many of the largest planar faces a model's listing shows.
constexpr size_t kListed = 5;
// The range check in Parse runs on the long that WholeNumber returns, so a count above this is
// refused before it is narrowed to int.
constexpr int kMostSteps = 1000;

// Goes to stderr after a bad argument or file and to stdout for --help. The defaults it states
// repeat the initial values in Options, so change the two together.
const char* const kUsage =
    "usage: zem_example [MODEL.step|MODEL.brep] [--face K] [--distance D] [--steps N]\n"
    "                   [--find none|relation|class] [--output OUT.step]\n"
    "  With no model, drags a boss top of the built-in model up by 10.\n"
    "  --face K      the model's face of index K (a planar face; listed when not given,\n"
    "                and the largest is dragged)\n"
    "  --distance D  how far the face moves along its outward normal (default 10)\n"
    "  --steps N     in how many equal steps (default 5)\n"
    "  --find        which relationships the engine finds: none, relation (solver-based) or\n"
    "                class (equivalence classes, the default)\n"
    "  --output OUT  where the edited model is written as STEP (default for a model: its\n"
    "                name with -edited, in the current folder; the built-in model is written\n"
    "                only when asked; the input is never written)\n";

// Parse fills this in and CheckFiles may add the default output; from then on Drag and its helpers
// only read it.
struct Options {
  std::string model;
  // -1 means no face was asked for. Parse refuses negative indices, so a user's value cannot be
  // mistaken for it.
  int face = -1;
  // Signed: Parse accepts a negative distance and refuses zero, infinities and NaN.
  double distance = 10;
  int steps = 5;
  ZEM::GeometricFindAlgorithm find = ZEM::GeometricFindAlgorithmEquivalenceClassBased;
  // Still empty after CheckFiles only for the built-in model without --output; Drag then ends
  // without writing.
  std::string output;
  bool help = false;
};

// The cast matters where char is signed: a byte above 127, as in a UTF-8 name, would be negative,
// and std::tolower is undefined for negative values other than EOF.
std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The whole text must be used up: "12x" stops at the x and is refused, and empty text needs its
// own test because strtol leaves end on the terminator there too. A number too large for long
// comes back as LONG_MAX or LONG_MIN, so callers must still check the range.
bool WholeNumber(const std::string& text, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

// False with the reason when the arguments do not make a drag.
bool Parse(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Help ends the parsing at once, so whatever follows it is not checked. An error in an earlier
    // argument has already returned.
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return true;
    }
    // Looks for the dashes at position 0 only. An argument with a single dash, other than -h, is
    // therefore taken as a model name.
    if (arg.rfind("--", 0) != 0) {
      if (!options.model.empty()) {
        error = "one model at a time: " + options.model + " and " + arg;
        return false;
      }
      options.model = arg;
      continue;
    }
    // An unknown name is reported before a missing value. The chain below ends in a plain else for
    // --output, so a new option needs both a place in this list and its own branch, or its value
    // would land in the output path.
    if (arg != "--face" && arg != "--distance" && arg != "--steps" && arg != "--find" &&
        arg != "--output") {
      error = "unknown option " + arg;
      return false;
    }
    if (i + 1 >= argc) {
      error = arg + " needs a value";
      return false;
    }
    // Taking the value here steps over it, so one that begins with a dash, as in "--distance -5",
    // is not looked at as an option or a model.
    const std::string value = argv[++i];
    long number = 0;
    if (arg == "--face") {
      if (!WholeNumber(value, number) || number < 0 || number > INT32_MAX) {
        error = "--face wants a face index (0, 1, ...), not " + value;
        return false;
      }
      options.face = int(number);
    } else if (arg == "--distance") {
      char* end = nullptr;
      options.distance = std::strtod(value.c_str(), &end);
      // strtod also reads "inf" and "nan" and turns "1e999" into infinity, and all of these use up
      // the whole text; isfinite is what refuses them.
      if (value.empty() || *end != '\0' || !std::isfinite(options.distance) ||
          options.distance == 0) {
        error = "--distance wants a non-zero length, not " + value;
        return false;
      }
    } else if (arg == "--steps") {
      if (!WholeNumber(value, number) || number < 1 || number > kMostSteps) {
        error = "--steps wants a count from 1 to " + std::to_string(kMostSteps) + ", not " + value;
        return false;
      }
      options.steps = int(number);
    } else if (arg == "--find") {
      if (value == "none") {
        options.find = ZEM::GeometricFindAlgorithmNone;
      } else if (value == "relation") {
        options.find = ZEM::GeometricFindAlgorithmRelationBased;
      } else if (value == "class") {
        options.find = ZEM::GeometricFindAlgorithmEquivalenceClassBased;
      } else {
        error = "--find wants none, relation or class, not " + value;
        return false;
      }
    } else {
      // An empty value counts as no --output at all, since CheckFiles tests for emptiness: a model
      // from a file then gets its default name.
      options.output = value;
    }
  }
  return true;
}

// Case does not matter and only the last extension counts, so "part.v2.STP" is STEP. CheckFiles
// applies this to both input and output, and ReadModel uses it to pick the importer.
bool IsStep(const fs::path& path) {
  const std::string extension = Lower(path.extension().string());
  return extension == ".step" || extension == ".stp";
}

// Used for input only. ReadModel does not ask this again: whatever is not STEP goes to the BREP
// importer, which relies on CheckFiles having run first.
bool IsBrep(const fs::path& path) {
  const std::string extension = Lower(path.extension().string());
  return extension == ".brep" || extension == ".brp";
}

// Whether the two paths name one file, also through links or before the second exists.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // Compares the files themselves, so a hard or symbolic link to the model is recognised under
  // another name.
  if (fs::exists(b, error) && fs::equivalent(a, b, error)) return true;
  // Resolves the part of each path that exists and tidies the rest as text, which covers an output
  // not yet there. If both calls fail, both paths come back empty and count as the same, so the
  // output is refused.
  return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

// False with the reason when the model or the output path cannot be used; fills in the default
// output of a model: in the current folder, so that a model read from a shared folder is not
// written beside.
bool CheckFiles(Options& options, std::string& error) {
  // Passing a code keeps the filesystem calls from throwing. Its value is not read: a test that
  // fails simply answers false.
  std::error_code code;
  if (!options.model.empty()) {
    const fs::path model = options.model;
    if (!fs::exists(model, code)) {
      error = "cannot open " + options.model + ": no such file";
      return false;
    }
    if (!fs::is_regular_file(model, code)) {
      error = "cannot open " + options.model + ": not a file";
      return false;
    }
    if (!IsStep(model) && !IsBrep(model)) {
      error = "cannot read " + options.model + ": give a STEP (.step, .stp) or BREP (.brep) file";
      return false;
    }
    // stem drops the folder and the last extension: "/data/part.v2.brep" gives
    // "part.v2-edited.step", relative to the current folder. It is set before the checks below so
    // that they cover the default name too.
    if (options.output.empty()) options.output = model.stem().string() + "-edited.step";
  }
  if (options.output.empty()) return true;
  const fs::path output = options.output;
  if (!IsStep(output)) {
    error = "the edited model is written as STEP: give --output a .step or .stp name, not " +
            options.output;
    return false;
  }
  if (!options.model.empty() && SameFile(options.model, output)) {
    error = "the output " + options.output + " is the model itself: it is never overwritten";
    return false;
  }
  // A bare file name has an empty parent path, which would fail the folder test, so "." stands in
  // for it.
  const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, code) || fs::is_directory(output, code)) {
    error = "cannot write " + options.output + ": no such folder, or a folder of that name";
    return false;
  }
  // The folder's permission is what counts, because WriteModel creates a new file there and
  // renames it over the output.
  if (access(folder.c_str(), W_OK) != 0) {
    error = "cannot write " + options.output + ": its folder is not writable (give --output)";
    return false;
  }
  return true;
}

// Both callers print the number beside this name, so a code that falls to the default can still be
// told apart.
const char* KernelCodeName(LX_ERROR_t code) {
  switch (code) {
    case LX_ERROR_file:
      return "LX_ERROR_file";
    case LX_ERROR_corrupt:
      return "LX_ERROR_corrupt";
    case LX_ERROR_occt:
      return "LX_ERROR_occt";
    case LX_ERROR_general:
      return "LX_ERROR_general";
    default:
      return "a kernel error";
  }
}

// Every body of the file, or none with the reason.
std::vector<LX_TAG_t> ReadModel(const std::string& path, std::string& error) {
  int n = 0;
  LX_TAG_t* bodies = nullptr;
  const bool step = IsStep(path);
  const LX_ERROR_t code = step ? LXT_import_step(path.c_str(), &n, &bodies)
                               : LXT_import_brep(path.c_str(), &n, &bodies);
  if (code != LX_ERROR_none) {
    error = "cannot read " + path +
            (code == LX_ERROR_corrupt ? ": it holds no shape"
             : step                   ? ": not a readable STEP file"
                                      : ": not a readable BREP file") +
            " (kernel code " + std::to_string(code) + " " + KernelCodeName(code) + ")";
    return {};
  }
  // The tags are copied out so that the kernel's array can be freed on the next line; the bodies
  // themselves stay in the session.
  std::vector<LX_TAG_t> out(bodies, bodies + n);
  if (bodies) LX_MEMORY_free(bodies);
  // An import can succeed and still give no bodies. LoadModel tests only for an empty result, so
  // the reason has to be set here as well.
  if (out.empty()) error = "cannot read " + path + ": it holds no shape";
  return out;
}

// Keeps the order of the bodies and drops one whose type cannot be read. Drag measures and edits
// through this list but writes the full one, so sheets and wires still reach the output.
std::vector<LX_TAG_t> Solids(const std::vector<LX_TAG_t>& bodies) {
  std::vector<LX_TAG_t> solids;
  for (LX_TAG_t body : bodies) {
    int type = 0;
    if (LX_BODY_ask_type(body, &type) == LX_ERROR_none && type == LX_BODY_type_solid_c)
      solids.push_back(body);
  }
  return solids;
}

// Gives the number and then the name, or for example "7 (unnamed)" when EnumText returns empty
// text. The text is dereferenced, so it must not be null.
template <typename E>
std::string Named(E value) {
  const char* text = ZEM::EnumText(value);
  return std::to_string(int(value)) + " " + (*text ? text : "(unnamed)");
}

// The reverse of the --find words in Parse; a new algorithm needs a case here, or it is printed as
// "class".
const char* FindName(ZEM::GeometricFindAlgorithm find) {
  switch (find) {
    case ZEM::GeometricFindAlgorithmNone:
      return "none";
    case ZEM::GeometricFindAlgorithmRelationBased:
      return "relation";
    default:
      return "class";
  }
}

// Volume and fault are passed in rather than asked for here, because Drag needs both again for the
// volume change and for the decision to write.
void PrintState(const char* when, const example::ModelFaces& model, double volume,
                const std::string& fault) {
  std::printf("%s %zu faces, volume %.6f, %s\n", when, model.Faces().size(), volume,
              fault.empty() ? "valid" : ("INVALID: " + fault).c_str());
}

void PrintFaces(const char* what, const std::vector<example::FaceState>& faces, LX_TAG_t dragged) {
  std::printf("%s faces: %zu\n", what, faces.size());
  for (const example::FaceState& state : faces)
    std::printf("  index %d (face %d)%s: %s\n", state.index, state.face,
                state.face == dragged ? ", dragged" : "",
                example::ModelFaces::Describe(state).c_str());
}

// The bodies written as STEP through a file beside the output, renamed over it once whole.
bool WriteModel(const std::vector<LX_TAG_t>& bodies, const std::string& output,
                std::string& error) {
  // Being in the same folder keeps the rename within one filesystem. Until the rename succeeds, an
  // earlier file under the output name is left as it was.
  const std::string partial = output + ".partial";
  const LX_ERROR_t code = LXT_export_step(int(bodies.size()), bodies.data(), partial.c_str());
  std::error_code moved;
  if (code == LX_ERROR_none) fs::rename(partial, output, moved);
  if (code == LX_ERROR_none && !moved) return true;
  std::error_code ignored;
  // Reached when either the export or the rename failed. The result of the removal is dropped so
  // that the message below gives the first failure.
  fs::remove(partial, ignored);
  error = "cannot write " + output +
          (code != LX_ERROR_none
               ? " (kernel code " + std::to_string(code) + " " + KernelCodeName(code) + ")"
               : ": " + moved.message());
  return false;
}

// The model's bodies, the built-in one's made or the file's read, with the face the built-in
// model drags unless one is asked for; kDone or the exit.
int LoadModel(const Options& options, std::vector<LX_TAG_t>& bodies, int& faceIndex) {
  if (!options.model.empty()) {
    std::string error;
    bodies = ReadModel(options.model, error);
    if (bodies.empty()) {
      std::fprintf(stderr, "error: %s\n", error.c_str());
      return kBadInput;
    }
    std::printf("model: %s\n", options.model.c_str());
    return kDone;
  }
  using M = example::BuiltInModel;
  const LX_TAG_t body = M::Build();
  if (body == 0) {
    std::fprintf(stderr, "error: the built-in model could not be made\n");
    return kFailed;
  }
  bodies.push_back(body);
  std::printf(
      "model: built-in block %g x %g x %g, a through hole of radius %g, its top edges "
      "filleted at radius %g, two bosses of radius %g and height %g\n",
      M::Length, M::Width, M::Height, M::HoleRadius, M::FilletRadius, M::BossRadius, M::BossHeight);
  // An index given with --face is kept. Otherwise the tag of the boss top is turned into its place
  // in the face list, which matches the list Drag builds later because both come from this one
  // body.
  if (faceIndex < 0) {
    const example::ModelFaces model({body});
    const std::vector<LX_TAG_t>& faces = model.Faces();
    const auto top = std::find(faces.begin(), faces.end(), M::BossTop(body, 0));
    // If the top is not found, faceIndex stays negative and ChooseFace falls back to the largest
    // planar face.
    if (top != faces.end()) faceIndex = int(top - faces.begin());
  }
  return kDone;
}

// The planar face to drag: the one of the index asked for, else the largest (the largest ones
// listed); kDone or the exit.
int ChooseFace(const example::ModelFaces& model, const Options& options, int faceIndex,
               example::PlanarFace& face) {
  // A negative index means that neither the user nor LoadModel settled on a face.
  if (faceIndex < 0) {
    const std::vector<example::PlanarFace> largest = model.LargestPlanar(kListed);
    if (largest.empty()) {
      std::fprintf(stderr, "error: %s has no planar face to drag\n", options.model.c_str());
      return kBadInput;
    }
    std::printf("largest planar faces (give one with --face K):\n");
    for (const example::PlanarFace& planar : largest)
      std::printf("  index %d (face %d): area %.6g at %s normal %s\n", planar.index, planar.face,
                  planar.area, example::ModelFaces::Text(planar.point).c_str(),
                  example::ModelFaces::Text(planar.normal).c_str());
    faceIndex = largest.front().index;
    std::printf("no --face given: dragging the largest, index %d\n", faceIndex);
  }
  const size_t count = model.Faces().size();
  // The index cannot be negative here, so the cast keeps its value. With no faces, every index is
  // refused, and the range is left out of the message because count - 1 would wrap around.
  if (size_t(faceIndex) >= count) {
    std::fprintf(stderr, "error: face index %d is out of range: the model's solids have %zu faces",
                 faceIndex, count);
    if (count > 0) std::fprintf(stderr, " (0 to %zu)", count - 1);
    std::fprintf(stderr, "\n");
    return kBadInput;
  }
  if (!model.Planar(faceIndex, face)) {
    std::fprintf(stderr,
                 "error: face index %d is not planar: the example drags a planar face "
                 "along its normal\n",
                 faceIndex);
    return kBadInput;
  }
  return kDone;
}

void PrintSteps(const example::DragOutcome& outcome) {
  // The configure time is left out only when the refused call was the configure itself.
  if (outcome.call != "OperationConfigure" || !outcome.Refused())
    std::printf("configure: %.1f ms\n", outcome.configureMilliseconds);
  for (size_t i = 0; i < outcome.steps.size(); ++i) {
    const example::DragStep& step = outcome.steps[i];
    std::printf("step %zu: to %g: %s", i + 1, step.position, Named(step.status).c_str());
    if (step.result != ZEM::ResultTypeSuccess)
      std::printf(", result %s", Named(step.result).c_str());
    std::printf(" in %.1f ms\n", step.milliseconds);
  }
}

// The drag on the model; the kernel is running and the engine loaded.
int Drag(const Options& options) {
  std::vector<LX_TAG_t> bodies;
  int faceIndex = options.face;
  // A helper that fails has already printed its error, so its status is passed straight up.
  if (const int status = LoadModel(options, bodies, faceIndex); status != kDone) return status;
  const std::vector<LX_TAG_t> solids = Solids(bodies);
  if (solids.empty()) {
    std::fprintf(stderr,
                 "error: %s holds no solid, only %zu sheet, wire or other bodies: the "
                 "example drags a face of a solid\n",
                 options.model.c_str(), bodies.size());
    return kBadInput;
  }
  const example::ModelFaces model(solids);
  std::printf("solids: %zu, faces: %zu\n", solids.size(), model.Faces().size());
  example::PlanarFace face;
  if (const int status = ChooseFace(model, options, faceIndex, face); status != kDone)
    return status;

  // The states and the volume must be taken before the run: the drag edits these same bodies, and
  // the same model object is asked again afterwards for the comparison.
  const std::vector<example::FaceState> before = model.States();
  const double volumeBefore = model.Volume();
  std::printf(
      "drag: index %d (face %d), area %.6g, at %s normal %s, by %g in %d steps, "
      "find %s\n",
      face.index, face.face, face.area, example::ModelFaces::Text(face.point).c_str(),
      example::ModelFaces::Text(face.normal).c_str(), options.distance, options.steps,
      FindName(options.find));
  PrintState("before:", model, volumeBefore, model.Fault());

  const example::DragOutcome outcome =
      example::FrontDrag(face.face, face.point, face.normal, options.distance, options.steps,
                         options.find)
          .Run();
  PrintSteps(outcome);
  // Measured before the refusal is looked at, so that both outcomes report the state the bodies
  // were left in.
  const double volumeAfter = model.Volume();
  const std::string fault = model.Fault();
  if (outcome.Refused()) {
    std::fprintf(stderr, "error: the engine refused the drag: %s answered %s\n",
                 outcome.call.c_str(), Named(outcome.result).c_str());
    PrintState("after the refusal:", model, volumeAfter, fault);
    std::printf("the drag is undone; nothing written\n");
    return kRefused;
  }
  PrintState("after: ", model, volumeAfter, fault);
  std::printf("volume change: %+.6f\n", volumeAfter - volumeBefore);
  const example::FaceChanges changes = example::ModelFaces::Compare(before, model.States());
  PrintFaces("moved", changes.moved, face.face);
  PrintFaces("resized", changes.resized, face.face);
  if (!changes.gone.empty() || !changes.added.empty())
    std::printf("faces gone: %zu, new faces: %zu\n", changes.gone.size(), changes.added.size());
  // Tested only after the changes are printed, so an invalid result can still be studied on
  // screen, but it stops ahead of WriteModel.
  if (!fault.empty()) {
    std::fprintf(stderr, "error: the edited model is not valid: %s; nothing written\n",
                 fault.c_str());
    return kFailed;
  }
  if (options.output.empty()) return kDone;
  std::string error;
  if (!WriteModel(bodies, options.output, error)) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    return kFailed;
  }
  std::printf("written: %s\n", options.output.c_str());
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  // Each line out at once, so that what was printed stays in order with the engine's messages.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Options options;
  std::string error;
  // CheckFiles runs only when Parse succeeded and help was not asked for. Bad arguments and
  // unusable paths thus end the program before the kernel starts.
  if (!Parse(argc, argv, options, error) || (!options.help && !CheckFiles(options, error))) {
    std::fprintf(stderr, "error: %s\n%s", error.c_str(), kUsage);
    return kBadInput;
  }
  if (options.help) {
    std::printf("%s", kUsage);
    return kDone;
  }
  if (LX_SESSION_start(nullptr) != LX_ERROR_none) {
    std::fprintf(stderr, "error: the kernel session did not start\n");
    return kFailed;
  }
  // Stays at this value when the engine does not load; otherwise the result of Drag replaces it.
  int status = kFailed;
  // The engine is loaded inside the kernel session and unloaded before the session stops. Drag
  // reports failure by returning, not by exiting, so both closing calls still run.
  const ZEM::ResultType loaded = ZEM::Engine::Load();
  if (loaded == ZEM::ResultTypeSuccess) {
    status = Drag(options);
    ZEM::Engine::Unload();
  } else {
    std::fprintf(stderr, "error: the engine did not load from %s: %s\n",
                 ZEM::Engine::DefaultLibraryPath().c_str(), Named(loaded).c_str());
  }
  LX_SESSION_stop();
  return status;
}
