/*
 * Reduces a model to counts of its topology and to a volume and an area, twice: from the shape
 * Open CASCADE reads and from the bodies the kernel imports. Expected and Reference work on the
 * shape, Walk and Measured on the bodies, and each pair has to keep the same rules for what is
 * counted, or a comparison of the two means nothing. Failures go to GoogleTest from inside the
 * helpers. A failed ASSERT ends only the helper it stands in, so a caller that needs the result
 * must ask for a fatal failure itself.
 */
#include "CorpusSupport.h"

#include <lithocore/lx_testing.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_Curve.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

namespace zem::corpus {

using namespace fixtures;

// A STEP file that can't be read gives a null shape, which ReadModel turns into a fatal failure.
TopoDS_Shape ReadSource(const fixtures::CorpusModel& m) {
  TopoDS_Shape s;
  if (m.step) {
    STEPControl_Reader r;
    if (r.ReadFile(m.path.c_str()) != IFSelect_RetDone) return s;
    r.TransferRoots();
    // Several roots come back as one compound, so the counting below has to look inside compounds.
    return r.OneShape();
  }
  BRep_Builder B;
  BRepTools::Read(s, m.path.c_str(), B);
  return s;
}

// The outputs are complete only without a fatal failure: sourceValid is set last, after both
// assertions have passed.
void ReadModel(const std::string& name, CorpusModel& model, TopoDS_Shape& source,
               bool& sourceValid) {
  model = CorpusModelNamed(name);
  ASSERT_TRUE(CorpusModelPresent(model))
      << model.path << " is missing: install occt-misc (scripts/deps.txt)";
  source = ReadSource(model);
  ASSERT_FALSE(source.IsNull());
  sourceValid = BRepCheck_Analyzer(source).IsValid();
}

std::ostream& operator<<(std::ostream& o, const Counts& c) {
  return o << c.bodies << " bodies, " << c.faces << " faces, " << c.edges << " edges, "
           << c.vertices << " vertices";
}

Counts Expected(const TopoDS_Shape& s) {
  Counts c;
  // A solid counts only if it holds a face, and each shell outside solids is a body of its own.
  // Whatever is looser than that adds one body together, however much there is: two solids, a free
  // shell and three loose lines give 2 + 1 + 1 = 4.
  for (TopExp_Explorer x(s, TopAbs_SOLID); x.More(); x.Next())
    c.bodies += TopExp_Explorer(x.Current(), TopAbs_FACE).More();
  for (TopExp_Explorer x(s, TopAbs_SHELL, TopAbs_SOLID); x.More(); x.Next()) ++c.bodies;
  c.bodies += TopExp_Explorer(s, TopAbs_FACE, TopAbs_SHELL).More() ||
              TopExp_Explorer(s, TopAbs_EDGE, TopAbs_FACE).More() ||
              TopExp_Explorer(s, TopAbs_VERTEX, TopAbs_EDGE).More();
  // The maps take a shape met again in another orientation as the same one, so an edge between two
  // faces counts once.
  TopTools_IndexedMapOfShape faces, edges, vertices;
  TopExp::MapShapes(s, TopAbs_FACE, faces);
  TopExp::MapShapes(s, TopAbs_EDGE, edges);
  TopExp::MapShapes(s, TopAbs_VERTEX, vertices);
  c.faces = faces.Extent();
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndAncestors(s, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  // The maps count from 1, so slot 0 of these vectors stays unused.
  std::vector<int> uses(vertices.Extent() + 1, 0), rings(vertices.Extent() + 1, 0);
  std::vector<bool> keep(vertices.Extent() + 1, false);
  for (int i = 1; i <= edges.Extent(); ++i) {
    TopoDS_Edge e = TopoDS::Edge(edges(i));
    if (BRep_Tool::Degenerated(e)) continue;
    const TopTools_ListOfShape& fl = edgeFaces.FindFromKey(e);
    // A seam may be listed twice under its one face, so the test is that all the faces listed are
    // the same, not that there is one.
    bool oneFace = !fl.IsEmpty();
    for (const TopoDS_Shape& f : fl) oneFace = oneFace && f.IsSame(fl.First());
    if (oneFace && BRep_Tool::IsClosed(e, TopoDS::Face(fl.First()))) continue;  // a seam
    ++c.edges;
    TopoDS_Vertex a = TopExp::FirstVertex(e), z = TopExp::LastVertex(e);
    double t0, t1;
    Handle(Geom_Curve) curve = BRep_Tool::Curve(e, t0, t1);
    // Trimming hides the kind of the curve, so the questions below go to the basis curve.
    while (!curve.IsNull() && curve->IsKind(STANDARD_TYPE(Geom_TrimmedCurve)))
      curve = Handle(Geom_TrimmedCurve)::DownCast(curve)->BasisCurve();
    // (A closed b-curve comes in periodic.)
    bool ring = a.IsSame(z) && !curve.IsNull() &&
                (curve->IsPeriodic() || (curve->IsKind(STANDARD_TYPE(Geom_BSplineCurve)) && curve->IsClosed()));
    // A ring has the same vertex at both ends and adds 2 to uses and 2 to rings. A vertex on a
    // lone circle has 2 against 2 and is dropped; with a line ending there it has 3 against 2 and
    // is kept.
    for (const TopoDS_Vertex& v : {a, z}) {
      int vi = vertices.FindIndex(v);
      ++uses[vi];
      rings[vi] += ring;
    }
  }
  for (int vi = 1; vi <= vertices.Extent(); ++vi) keep[vi] = uses[vi] > rings[vi];
  for (TopExp_Explorer fx(s, TopAbs_FACE); fx.More(); fx.Next()) {
    Handle(Geom_Surface) g = BRep_Tool::Surface(TopoDS::Face(fx.Current()));
    while (g->IsKind(STANDARD_TYPE(Geom_RectangularTrimmedSurface)))
      g = Handle(Geom_RectangularTrimmedSurface)::DownCast(g)->BasisSurface();
    // The apex of a cone is a degenerate edge here. A full cone's apex meets just that edge and
    // the seam, both skipped above, so it has no uses and must be kept by hand. The poles of a
    // sphere are not kept this way.
    if (g->IsKind(STANDARD_TYPE(Geom_ConicalSurface)))
      for (TopExp_Explorer ex(fx.Current(), TopAbs_EDGE); ex.More(); ex.Next())
        if (BRep_Tool::Degenerated(TopoDS::Edge(ex.Current())))
          keep[vertices.FindIndex(TopExp::FirstVertex(TopoDS::Edge(ex.Current())))] = true;
  }
  // Vertices outside edges have no uses either and would be lost.
  for (TopExp_Explorer x(s, TopAbs_VERTEX, TopAbs_EDGE); x.More(); x.Next())
    keep[vertices.FindIndex(x.Current())] = true;
  c.vertices = int(std::count(keep.begin() + 1, keep.end(), true));
  return c;
}

Amounts Reference(const TopoDS_Shape& s) {
  Amounts a;
  for (TopExp_Explorer x(s, TopAbs_SOLID); x.More(); x.Next()) {
    GProp_GProps p;
    BRepGProp::VolumeProperties(x.Current(), p, 1e-6);
    a.volume += p.Mass();
  }
  // Faces of a solid are left out, as Measured takes no area from solid bodies.
  for (TopExp_Explorer x(s, TopAbs_FACE, TopAbs_SOLID); x.More(); x.Next()) {
    GProp_GProps p;
    BRepGProp::SurfaceProperties(x.Current(), p, 1e-6);
    a.area += p.Mass();
  }
  return a;
}

namespace {

int BodyType(LX_TAG_t body) {
  int type = 0;
  LX_BODY_ask_type(body, &type);
  return type;
}

// What the amount means depends on the body: Measured takes it as volume for a solid and as area
// for a sheet.
double Amount(LX_TAG_t body) {
  double amount = 0;
  EXPECT_EQ(LX_TOPOL_eval_mass_props(1, &body, 1.0, nullptr, &amount, nullptr, nullptr, nullptr,
                                     nullptr),
            0);
  return amount;
}

}  // namespace

// Bodies of other types, such as wires, add nothing.
Amounts Measured(const std::vector<LX_TAG_t>& bodies) {
  Amounts a;
  for (LX_TAG_t b : bodies) {
    int type = BodyType(b);
    if (type == LX_BODY_type_solid_c) a.volume += Amount(b);
    if (type == LX_BODY_type_sheet_c) a.area += Amount(b);
  }
  return a;
}

Counts Walk(const std::vector<LX_TAG_t>& bodies) {
  Counts c;
  c.bodies = int(bodies.size());
  for (LX_TAG_t b : bodies) {
    c.faces += int(Faces(b).size());
    c.edges += int(Edges(b).size());
    c.vertices += int(Vertices(b).size());
  }
  return c;
}

// The bound is relative above 1 and absolute below: 8e-6 for a wanted 8, but 1e-6 for 0.01 or 0. A
// NaN fails, since no comparison with it holds.
void ExpectNear(double got, double want, const char* what) {
  EXPECT_LE(std::abs(got - want), 1e-6 * std::max(1.0, std::abs(want)))
      << what << ": " << got << " against " << want;
}

void ExpectValid(const std::vector<LX_TAG_t>& bodies, const char* when) {
  for (LX_TAG_t b : bodies) {
    char* message = nullptr;
    EXPECT_EQ(LXT_validate(b, &message), 0) << when << ": " << (message ? message : "");
    // Freed only now, because the failure text above still reads it.
    if (message) LX_MEMORY_free(message);
    int n = 0;
    LX_check_fault_t* faults = nullptr;
    ASSERT_EQ(LX_BODY_check(b, nullptr, &n, &faults), 0);
    EXPECT_EQ(n, 0) << when << ": body check, first fault state "
                    << (n > 0 ? faults[0].state : 0);
    if (faults) LX_MEMORY_free(faults);
    LX_LOGICAL_t valid = 0;
    ASSERT_EQ(LXT_mirror_is_valid(b, &valid), 0);
    EXPECT_TRUE(valid) << when << ": mirror";
  }
}

namespace {

// Open CASCADE's checker does not look at how loose edges meet.
const std::map<std::string, int> kFaultySources = {
    // A piping network of 2,828 lines whose ends meet at vertices of their own
    // (about 3,000 times), on other lines (about 600) and across them (69).
    {"asahi", LX_state_edges_cross_c},
};

}  // namespace

// For a listed model a clean body check is a failure, and so is a fault of another state. The
// other two checks of ExpectValid are not run on it.
void ExpectChecked(const std::string& name, const std::vector<LX_TAG_t>& bodies, const char* when) {
  auto faulty = kFaultySources.find(name);
  if (faulty == kFaultySources.end()) return ExpectValid(bodies, when);
  for (LX_TAG_t b : bodies) {
    int n = 0;
    LX_check_fault_t* faults = nullptr;
    ASSERT_EQ(LX_BODY_check(b, nullptr, &n, &faults), 0);
    ASSERT_GT(n, 0) << when << ": the check finds nothing";
    for (int i = 0; i < n; ++i) EXPECT_EQ(faults[i].state, faulty->second) << when;
    LX_MEMORY_free(faults);
  }
}

// The process id keeps apart the files of tests running side by side.
std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "corpus_" + std::to_string(::getpid()) + "_" + name;
}

namespace {

std::vector<LX_TAG_t> Imported(bool step, const std::string& path) {
  int n = 0;
  LX_TAG_t* bodies = nullptr;
  LX_ERROR_t code = step ? LXT_import_step(path.c_str(), &n, &bodies)
                         : LXT_import_brep(path.c_str(), &n, &bodies);
  EXPECT_EQ(code, 0) << path;
  // The array is taken over only after success; a failed import gives an empty list, which callers
  // must expect.
  return code == 0 ? Take(n, bodies) : std::vector<LX_TAG_t>{};
}

}  // namespace

std::vector<LX_TAG_t> Import(const fixtures::CorpusModel& m) { return Imported(m.step, m.path); }
std::vector<LX_TAG_t> ImportStep(const std::string& path) { return Imported(true, path); }

// Counts faces, not surfaces: two faces on one surface add 2 to its class.
std::map<int, int> SurfaceClasses(const std::vector<LX_TAG_t>& bodies) {
  std::map<int, int> out;
  for (LX_TAG_t b : bodies)
    for (LX_TAG_t f : Faces(b)) {
      LX_TAG_t surf = 0;
      int cls = 0;
      EXPECT_EQ(LX_FACE_ask_surf(f, &surf), 0);
      EXPECT_EQ(LX_ENTITY_ask_class(surf, &cls), 0);
      ++out[int(cls)];
    }
  return out;
}

std::vector<std::string> ModelNames() {
  std::vector<std::string> out;
  for (const CorpusModel& m : CorpusModels()) out.push_back(m.name);
  return out;
}

std::vector<std::string> ModelNames(bool step) {
  std::vector<std::string> out;
  for (const CorpusModel& m : CorpusModels())
    if (m.step == step) out.push_back(m.name);
  return out;
}

// GoogleTest accepts only letters, digits and underscores. Names that differ just in other
// characters, such as "a-b" and "a.b", would both become "a_b" and clash.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum((unsigned char)c); }, '_');
  return name;
}

}  // namespace zem::corpus
