// The test interface: fixture bodies built with Open CASCADE and imported,
// BREP and STEP files, validation, descriptions, the mirror and the rebuild.
#include <lithocore/lx_testing.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomConvert.hxx>
#include <Geom_Circle.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_EntityIterator.hxx>
#include <Interface_InterfaceModel.hxx>
#include <Interface_ShareTool.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <STEPControl_Controller.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <StepData_StepModel.hxx>
#include <StepGeom_SeamCurve.hxx>
#include <StepShape_EdgeCurve.hxx>
#include <StepShape_OpenShell.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TransferBRep.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <cmath>
#include <cstring>
#include <map>
#include <gp_Pln.hxx>

#include "Arrays.h"
#include "BodyStore.h"
#include "Boundary.h"
#include "Convert.h"
#include "Describer.h"
#include "FlaggedSmoothEdges.h"
#include "Geom.h"
#include "GeomStore.h"
#include "Journal.h"
#include "MemoryRegistry.h"
#include "Navigation.h"
#include "ShapeBridge.h"
#include "ShapeCheck.h"
#include "TopoBuilder.h"
#include "Validator.h"

using namespace lxk;

namespace {

// Shells that belong to one body together (each to the first of its group).
using ShellGroups = std::map<const TopoDS_TShape*, const TopoDS_TShape*>;

// The bodies a file's shape holds: each solid, each shell outside a solid (or
// each group of them together), and whatever lies outside both (free faces,
// edges, vertices) together.
std::vector<TopoDS_Shape> BodyShapes(const TopoDS_Shape& s, const ShellGroups& groups = {}) {
  std::vector<TopoDS_Shape> out;
  for (TopExp_Explorer x(s, TopAbs_SOLID); x.More(); x.Next())
    if (TopExp_Explorer(x.Current(), TopAbs_FACE).More()) out.push_back(x.Current());
  std::map<const TopoDS_TShape*, size_t> grouped;
  BRep_Builder G;
  for (TopExp_Explorer x(s, TopAbs_SHELL, TopAbs_SOLID); x.More(); x.Next()) {
    auto g = groups.find(x.Current().TShape().get());
    if (g == groups.end()) {
      out.push_back(x.Current());
      continue;
    }
    auto [at, first] = grouped.emplace(g->second, out.size());
    if (first) {
      TopoDS_Compound c;
      G.MakeCompound(c);
      out.push_back(c);
    }
    G.Add(out[at->second], x.Current());
  }
  BRep_Builder B;
  TopoDS_Compound rest;
  B.MakeCompound(rest);
  bool any = false;
  auto add = [&](const TopoDS_Shape& piece) {
    B.Add(rest, piece);
    any = true;
  };
  for (TopExp_Explorer x(s, TopAbs_FACE, TopAbs_SHELL); x.More(); x.Next()) add(x.Current());
  for (TopExp_Explorer x(s, TopAbs_EDGE, TopAbs_FACE); x.More(); x.Next()) add(x.Current());
  for (TopExp_Explorer x(s, TopAbs_VERTEX, TopAbs_EDGE); x.More(); x.Next()) add(x.Current());
  if (any) {
    int n = 0;
    for (TopoDS_Iterator it(rest); it.More(); it.Next()) ++n;
    out.push_back(n == 1 ? TopoDS_Iterator(rest).Value() : TopoDS_Shape(rest));
  }
  return out;
}

// Each body of the shape (its edges the file flags smooth but whose faces meet sharply read as
// sharp); on failure none stays.
LX_ERROR_t ImportBodies(const TopoDS_Shape& s, bool recognise, int* n_bodies, LX_TAG_t** bodies,
                        const ShellGroups& groups = {}) {
  std::vector<Tag> made;
  FlaggedSmoothEdges::MarkSharpOnes(s);
  try {
    for (const TopoDS_Shape& p : BodyShapes(s, groups))
      made.push_back(ShapeBridge::FromOcct(p, 0, nullptr, recognise).tag);
  } catch (...) {
    for (Tag t : made)
      if (Body* b = BodyStore::Find<Body>(t)) BodyStore::Delete(*b);
    throw;
  }
  if (made.empty()) return 15;
  HandOut(made, n_bodies, bodies);
  return LX_ERROR_none;
}

// The reader splits an open shell of the file whose faces fall apart into a
// shell each: they are one sheet body, as the file has them.
ShellGroups SplitOpenShells(STEPControl_Reader& reader) {
  ShellGroups groups;
  Handle(Transfer_TransientProcess) process = reader.WS()->TransferReader()->TransientProcess();
  const Handle(Interface_InterfaceModel)& model = reader.WS()->Model();
  for (int i = 1; i <= model->NbEntities(); ++i) {
    if (!model->Value(i)->IsKind(STANDARD_TYPE(StepShape_OpenShell))) continue;
    TopoDS_Shape made = TransferBRep::ShapeResult(process, model->Value(i));
    if (made.IsNull() || made.ShapeType() != TopAbs_COMPOUND) continue;
    std::vector<const TopoDS_TShape*> shells;
    for (TopoDS_Iterator it(made); it.More(); it.Next())
      if (it.Value().ShapeType() == TopAbs_SHELL) shells.push_back(it.Value().TShape().get());
    if (shells.size() > 1)
      for (const TopoDS_TShape* shell : shells) groups[shell] = shells.front();
  }
  return groups;
}

LX_ERROR_t Import(const TopoDS_Shape& shape, int type, LX_TAG_t* body) {
  Require(body != nullptr, LX_ERROR_bad_argument);
  *body = ShapeBridge::FromOcct(shape, type).tag;
  return LX_ERROR_none;
}

// The file translators report to the default messenger; tests want quiet. The STEP
// translator's tables, made once and kept for good, are made here with the leak check looking
// away, so that a test program needs no allocation stacks unwound through Open CASCADE to
// tell them from a leak of ours (many times slower under the sanitizers).
void Quiet() {
  for (const Handle(Message_Printer) & p : Message::DefaultMessenger()->Printers())
    p->SetTraceLevel(Message_Fail);
  static const bool tables = [] {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler away;
#endif
    return STEPControl_Controller::Init();
  }();
  (void)tables;
}

bool Positive(double x) { return std::isfinite(x) && x > 0; }

char* HandOutText(const std::string& s) {
  char* p = static_cast<char*>(MemoryRegistry::Get().Alloc(s.size() + 1));
  std::memcpy(p, s.c_str(), s.size() + 1);
  return p;
}

TopoDS_Shape Box(double dx, double dy, double dz) {
  Require(Positive(dx) && Positive(dy) && Positive(dz), LX_ERROR_bad_argument);
  return BRepPrimAPI_MakeBox(dx, dy, dz).Shape();
}

// The edge of a box along x at y = 0, z = dz.
TopoDS_Edge TopFrontEdge(const TopoDS_Shape& box, double dz) {
  for (TopExp_Explorer x(box, TopAbs_EDGE); x.More(); x.Next()) {
    TopoDS_Edge e = TopoDS::Edge(x.Current());
    gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(e)), b = BRep_Tool::Pnt(TopExp::LastVertex(e));
    if (std::abs(a.Y()) < 1e-9 && std::abs(b.Y()) < 1e-9 && std::abs(a.Z() - dz) < 1e-9 &&
        std::abs(b.Z() - dz) < 1e-9)
      return e;
  }
  Fail(LX_ERROR_general);
}

}  // namespace

extern "C" {

long LXT_memory_outstanding(void) { return static_cast<long>(MemoryRegistry::Get().Outstanding()); }

long LXT_dead_entities_held(void) {
  const Session* s = Session::Current();
  if (!s) return 0;
  long held = 0;
  for (const auto& e : s->Table()) held += e && !e->alive;
  return held;
}

LX_ERROR_t LXT_block(double dx, double dy, double dz, const LX_VECTOR_t* origin, LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    gp_Pnt o = origin ? ToPnt(*origin) : gp_Pnt(0, 0, 0);
    Require(Positive(dx) && Positive(dy) && Positive(dz), LX_ERROR_bad_argument);
    return Import(BRepPrimAPI_MakeBox(o, dx, dy, dz).Shape(), 0, body);
  });
}

LX_ERROR_t LXT_block_with_through_hole(double dx, double dy, double dz, double radius,
                                       LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    Require(Positive(radius) && 2 * radius < std::min(dx, dy), LX_ERROR_bad_argument);
    TopoDS_Shape box = Box(dx, dy, dz);
    gp_Ax2 ax(gp_Pnt(dx / 2, dy / 2, -1), gp_Dir(0, 0, 1));
    TopoDS_Shape cyl = BRepPrimAPI_MakeCylinder(ax, radius, dz + 2).Shape();
    BRepAlgoAPI_Cut cut(box, cyl);
    Require(cut.IsDone(), LX_ERROR_occt);
    return Import(cut.Shape(), 0, body);
  });
}

LX_ERROR_t LXT_block_with_boss(double dx, double dy, double dz, double radius, double height,
                               LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    Require(Positive(radius) && Positive(height) && 2 * radius < std::min(dx, dy),
            LX_ERROR_bad_argument);
    TopoDS_Shape box = Box(dx, dy, dz);
    gp_Ax2 ax(gp_Pnt(dx / 2, dy / 2, dz), gp_Dir(0, 0, 1));
    BRepAlgoAPI_Fuse fuse(box, BRepPrimAPI_MakeCylinder(ax, radius, height).Shape());
    Require(fuse.IsDone(), LX_ERROR_occt);
    fuse.SimplifyResult();
    return Import(fuse.Shape(), 0, body);
  });
}

LX_ERROR_t LXT_cone_solid(double radius, double height, LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    Require(Positive(radius) && Positive(height), LX_ERROR_bad_argument);
    return Import(BRepPrimAPI_MakeCone(radius, 0.0, height).Shape(), 0, body);
  });
}

LX_ERROR_t LXT_sphere_solid(double radius, LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    Require(Positive(radius), LX_ERROR_bad_argument);
    return Import(BRepPrimAPI_MakeSphere(radius).Shape(), 0, body);
  });
}

LX_ERROR_t LXT_torus_solid(double major_radius, double minor_radius, LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    Require(Positive(minor_radius) && major_radius > minor_radius, LX_ERROR_bad_argument);
    return Import(BRepPrimAPI_MakeTorus(major_radius, minor_radius).Shape(), 0, body);
  });
}

LX_ERROR_t LXT_sheet_rectangle(double dx, double dy, LX_LOGICAL_t reversed, LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    Require(Positive(dx) && Positive(dy), LX_ERROR_bad_argument);
    TopoDS_Face f =
        BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0, dx, 0, dy).Face();
    if (reversed) f.Reverse();
    TopoDS_Shell sh;
    BRep_Builder B;
    B.MakeShell(sh);
    B.Add(sh, f);
    return Import(sh, LX_BODY_type_sheet_c, body);
  });
}

LX_ERROR_t LXT_wire_polyline(int n_points, const LX_VECTOR_t* points, LX_LOGICAL_t closed,
                             LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_points >= 2 && points, LX_ERROR_bad_argument);
    BRepBuilderAPI_MakePolygon poly;
    for (int i = 0; i < n_points; ++i) poly.Add(ToPnt(points[i]));
    if (closed) poly.Close();
    Require(poly.IsDone(), LX_ERROR_bad_argument);
    return Import(poly.Wire(), LX_BODY_type_wire_c, body);
  });
}

LX_ERROR_t LXT_filleted_block(double dx, double dy, double dz, double radius, LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    TopoDS_Shape box = Box(dx, dy, dz);
    Require(Positive(radius) && radius < std::min(dy, dz), LX_ERROR_bad_argument);
    BRepFilletAPI_MakeFillet mk(box);
    mk.Add(radius, TopFrontEdge(box, dz));
    mk.Build();
    Require(mk.IsDone(), LX_ERROR_occt);
    return Import(mk.Shape(), 0, body);
  });
}

LX_ERROR_t LXT_chamfered_block(double dx, double dy, double dz, double distance, LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    TopoDS_Shape box = Box(dx, dy, dz);
    Require(Positive(distance) && distance < std::min(dy, dz), LX_ERROR_bad_argument);
    BRepFilletAPI_MakeChamfer mk(box);
    mk.Add(distance, TopFrontEdge(box, dz));
    mk.Build();
    Require(mk.IsDone(), LX_ERROR_occt);
    return Import(mk.Shape(), 0, body);
  });
}

LX_ERROR_t LXT_face_set_blend(LX_TAG_t face, int kind, double radius1, double radius2) {
  return Call([&]() -> LX_ERROR_t {
    Require(std::isfinite(radius1) && std::isfinite(radius2), LX_ERROR_bad_argument);
    Face& f = BodyStore::Get<Face>(face);
    Body& b = BodyStore::BodyOf(f);
    Geom& old = BodyStore::Get<Geom>(f.surface);
    Handle(Geom_Surface) s = old.Surface();
    Require(!s.IsNull(), LX_ERROR_general);
    // The face's own extent on its surface (the surface may be unbounded).
    const TopoDS_Shape* mf = ShapeBridge::ToOcct(b)->ShapeOf(f.tag);
    Require(mf != nullptr, LX_ERROR_general);
    double u0, u1, v0, v1;
    BRepTools::UVBounds(TopoDS::Face(*mf), u0, u1, v0, v1);
    Handle(Geom_BSplineSurface) shape =
        GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(s, u0, u1, v0, v1));
    Require(!shape.IsNull(), LX_ERROR_occt);
    std::vector<Tag> supports;
    for (bool smoothOnly : {true, false})
      for (Tag et : Navigation::FaceEdges(f)) {
        Edge* e = BodyStore::Find<Edge>(et);
        if (!e || (smoothOnly && !e->smooth)) continue;
        for (Tag g : Navigation::EdgeFaces(*e))
          if (Face* other = BodyStore::Find<Face>(g))
            if (g != f.tag && supports.size() < 2 &&
                std::find(supports.begin(), supports.end(), other->surface) == supports.end())
              supports.push_back(other->surface);
      }
    TopoBuilder tb(b);
    Geom& blend = tb.AddGeom(LX_CLASS_blendsf);
    blend.handle = shape;
    blend.blendKind = kind;
    blend.blendRadius[0] = radius1;
    blend.blendRadius[1] = radius2;
    blend.blendSupport[0] = supports.size() > 0 ? supports[0] : 0;
    blend.blendSupport[1] = supports.size() > 1 ? supports[1] : 0;
    Journal::SetField(f, f.surface, blend.tag);
    if (!GeomStore::InUse(old)) Journal::Kill(old);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LXT_import_brep(const char* path, int* n_bodies, LX_TAG_t** bodies) {
  return Call([&]() -> LX_ERROR_t {
    Require(path && n_bodies && bodies, LX_ERROR_bad_argument);
    TopoDS_Shape s;
    BRep_Builder B;
    if (!BRepTools::Read(s, path, B) || s.IsNull()) return 14;
    return ImportBodies(s, false, n_bodies, bodies);
  });
}

LX_ERROR_t LXT_export_brep(LX_TAG_t body, const char* path) {
  return Call([&]() -> LX_ERROR_t {
    Require(path != nullptr, LX_ERROR_bad_argument);
    Body& b = BodyStore::Get<Body>(body);
    return BRepTools::Write(ShapeBridge::ToOcct(b)->shape, path) ? LX_ERROR_none : 14;
  });
}

LX_ERROR_t LXT_import_step(const char* path, int* n_bodies, LX_TAG_t** bodies) {
  return Call([&]() -> LX_ERROR_t {
    Require(path && n_bodies && bodies, LX_ERROR_bad_argument);
    Quiet();
    STEPControl_Reader reader;
    if (reader.ReadFile(path) != IFSelect_RetDone) return 14;
    reader.TransferRoots();
    TopoDS_Shape s = reader.OneShape();
    if (s.IsNull()) return 15;
    return ImportBodies(s, true, n_bodies, bodies, SplitOpenShells(reader));
  });
}

}  // extern "C"

namespace {

// Faces outside any shell are written each on its own, their shared edges
// apart: in one shell they read back as the one sheet they are.
TopoDS_Shape WithLooseFacesShelled(const TopoDS_Shape& shape) {
  if (!TopExp_Explorer(shape, TopAbs_FACE, TopAbs_SHELL).More()) return shape;
  BRep_Builder B;
  TopoDS_Shell loose;
  B.MakeShell(loose);
  TopoDS_Compound all;
  B.MakeCompound(all);
  for (TopExp_Explorer x(shape, TopAbs_FACE, TopAbs_SHELL); x.More(); x.Next()) B.Add(loose, x.Current());
  B.Add(all, loose);
  for (TopAbs_ShapeEnum k : {TopAbs_SOLID, TopAbs_SHELL})
    for (TopExp_Explorer x(shape, k, k == TopAbs_SHELL ? TopAbs_SOLID : TopAbs_SHAPE); x.More(); x.Next())
      B.Add(all, x.Current());
  for (TopExp_Explorer x(shape, TopAbs_EDGE, TopAbs_FACE); x.More(); x.Next()) B.Add(all, x.Current());
  for (TopExp_Explorer x(shape, TopAbs_VERTEX, TopAbs_EDGE); x.More(); x.Next()) B.Add(all, x.Current());
  return all;
}

// The writer approximates a torus whose minor radius passes its major one by a
// spun b-curve: a copy of the shape has such faces on the spun circle itself,
// the same surface with the same parameters, so that they come back exact.
TopoDS_Shape WithSpindleToriSpun(const TopoDS_Shape& shape) {
  auto spindle = [](const TopoDS_Shape& f) {
    auto t = Handle(Geom_ToroidalSurface)::DownCast(BRep_Tool::Surface(TopoDS::Face(f)));
    return !t.IsNull() && t->MinorRadius() > t->MajorRadius();
  };
  bool any = false;
  for (TopExp_Explorer fx(shape, TopAbs_FACE); fx.More() && !any; fx.Next()) any = spindle(fx.Current());
  if (!any) return shape;
  TopoDS_Shape copy = BRepBuilderAPI_Copy(shape).Shape();
  BRep_Builder B;
  for (TopExp_Explorer fx(copy, TopAbs_FACE); fx.More(); fx.Next()) {
    if (!spindle(fx.Current())) continue;
    TopoDS_Face F = TopoDS::Face(fx.Current().Oriented(TopAbs_FORWARD));
    TopLoc_Location loc;
    auto torus = Handle(Geom_ToroidalSurface)::DownCast(BRep_Tool::Surface(F, loc));
    const gp_Ax3& a = torus->Position();
    gp_Dir x = a.XDirection(), z = a.Direction(), spin = x.Crossed(a.YDirection());
    gp_Pnt at = a.Location().Translated(gp_Vec(x) * torus->MajorRadius());
    Handle(Geom_Circle) circle = new Geom_Circle(gp_Ax2(at, x.Crossed(z), x), torus->MinorRadius());
    Handle(Geom_Surface) spun = new Geom_SurfaceOfRevolution(circle, gp_Ax1(a.Location(), spin));
    for (TopExp_Explorer ex(F, TopAbs_EDGE); ex.More(); ex.Next()) {
      TopoDS_Edge E = TopoDS::Edge(ex.Current());
      double f, l, tol = BRep_Tool::Tolerance(E);
      Handle(Geom2d_Curve) c1 = BRep_Tool::CurveOnSurface(E, F, f, l);
      if (c1.IsNull()) continue;
      if (BRep_Tool::IsClosed(E, F))
        B.UpdateEdge(E, c1, BRep_Tool::CurveOnSurface(TopoDS::Edge(E.Reversed()), F, f, l), spun, loc, tol);
      else
        B.UpdateEdge(E, c1, spun, loc, tol);
      B.Range(E, spun, loc, f, l);
    }
    B.UpdateFace(F, spun, loc, BRep_Tool::Tolerance(F));
  }
  return copy;
}

// A seam is written by its curve alone, the reader making it the seam again:
// given the seam's two parameter curves, it turns over the loop of a sphere
// face that crosses its seam and keeps the small piece inside it instead.
void SeamsByTheirCurves(const Handle(StepData_StepModel) & model) {
  bool any = false;
  for (int i = 1; i <= model->NbEntities(); ++i)
    if (auto edge = Handle(StepShape_EdgeCurve)::DownCast(model->Value(i)); !edge.IsNull())
      if (auto seam = Handle(StepGeom_SeamCurve)::DownCast(edge->EdgeGeometry()); !seam.IsNull()) {
        edge->SetEdgeGeometry(seam->Curve3d());
        any = true;
      }
  if (!any) return;
  // The seam curves and their parameter curves, no longer used, are left out.
  std::vector<Handle(Standard_Transient)> roots;
  for (Interface_EntityIterator it = Interface_ShareTool(model).RootEntities(); it.More(); it.Next())
    if (!it.Value()->IsKind(STANDARD_TYPE(StepGeom_SeamCurve))) roots.push_back(it.Value());
  model->ClearEntities();
  for (const Handle(Standard_Transient)& root : roots) model->AddWithRefs(root);
}

}  // namespace

extern "C" {

LX_ERROR_t LXT_export_step(int n_bodies, const LX_TAG_t* bodies, const char* path) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_bodies > 0 && bodies && path, LX_ERROR_bad_argument);
    Quiet();
    STEPControl_Writer writer;
    // The file's uncertainty is the largest tolerance of what it holds, as the
    // reader takes it for the precision of every edge: a tighter one has it
    // bring parameter curves that tolerant edges keep apart from their curves
    // onto them, and faces come back bounded otherwise.
    struct LargestTolerance {
      int was = Interface_Static::IVal("write.precision.mode");
      LargestTolerance() { Interface_Static::SetIVal("write.precision.mode", 1); }
      ~LargestTolerance() { Interface_Static::SetIVal("write.precision.mode", was); }
    } uncertainty;
    for (int i = 0; i < n_bodies; ++i) {
      Body& b = BodyStore::Get<Body>(bodies[i]);
      const TopoDS_Shape& shape = ShapeBridge::ToOcct(b)->shape;
      // The writer crashes on a face edge without its parameter curve: such a
      // shape answers a code instead.
      for (TopExp_Explorer fx(shape, TopAbs_FACE); fx.More(); fx.Next())
        for (TopExp_Explorer ex(fx.Current(), TopAbs_EDGE); ex.More(); ex.Next()) {
          double a, z;
          if (BRep_Tool::CurveOnSurface(TopoDS::Edge(ex.Current()), TopoDS::Face(fx.Current()), a,
                                        z)
                  .IsNull())
            return LX_ERROR_occt;
        }
      if (writer.Transfer(WithLooseFacesShelled(WithSpindleToriSpun(shape)), STEPControl_AsIs) !=
          IFSelect_RetDone)
        return LX_ERROR_occt;
    }
    SeamsByTheirCurves(writer.Model());
    return writer.Write(path) == IFSelect_RetDone ? LX_ERROR_none : 14;
  });
}

LX_ERROR_t LXT_validate(LX_TAG_t body, char** message) {
  return Call([&]() -> LX_ERROR_t {
    Body& b = BodyStore::Get<Body>(body);
    std::string fault = Validator::Check(b);
    if (fault.empty()) return LX_ERROR_none;
    if (message) *message = HandOutText(fault);
    return LX_ERROR_general;
  });
}

LX_ERROR_t LXT_mirror_is_valid(LX_TAG_t body, LX_LOGICAL_t* valid) {
  return Call([&]() -> LX_ERROR_t {
    Require(valid != nullptr, LX_ERROR_bad_argument);
    Body& b = BodyStore::Get<Body>(body);
    *valid = BRepCheck_Analyzer(ShapeBridge::ToOcct(b)->shape).IsValid();
    return LX_ERROR_none;
  });
}

LX_ERROR_t LXT_describe(LX_TAG_t tag, LX_LOGICAL_t by_identifier, char** text) {
  return Call([&]() -> LX_ERROR_t {
    Require(text != nullptr, LX_ERROR_bad_argument);
    *text = HandOutText(Describer::Describe(tag, by_identifier != 0));
    return LX_ERROR_none;
  });
}

}  // extern "C"

LX_ERROR_t LXT_body_from_shape(const TopoDS_Shape& shape, int body_type, LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t { return Import(shape, body_type, body); });
}

LX_ERROR_t LXT_shape_is_valid(const TopoDS_Shape& shape, LX_LOGICAL_t* valid) {
  return Call([&]() -> LX_ERROR_t {
    Require(valid != nullptr && !shape.IsNull(), LX_ERROR_bad_argument);
    *valid = ShapeCheck::IsValid(shape);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LXT_mirror_of(LX_TAG_t body, TopoDS_Shape* shape) {
  return Call([&]() -> LX_ERROR_t {
    Require(shape != nullptr, LX_ERROR_bad_argument);
    *shape = ShapeBridge::ToOcct(BodyStore::Get<Body>(body))->shape;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LXT_mirror_subshape(LX_TAG_t body, LX_TAG_t entity, TopoDS_Shape* shape) {
  return Call([&]() -> LX_ERROR_t {
    Require(shape != nullptr, LX_ERROR_bad_argument);
    auto m = ShapeBridge::ToOcct(BodyStore::Get<Body>(body));
    const TopoDS_Shape* s = m->ShapeOf(entity);
    if (!s) return LX_ERROR_not_found;
    *shape = *s;
    return LX_ERROR_none;
  });
}

namespace {

struct EventRecorder : TrackingSink {
  LXT_rebuild_events_t* out;
  void Created(Tag t, Tag o) override { out->created.emplace_back(t, o); }
  void Modified(Tag t) override { out->modified.push_back(t); }
  void Split(Tag o, const std::vector<Tag>& p) override { out->split.emplace_back(o, p); }
  void Merged(const std::vector<Tag>& l, Tag s) override { out->merged.emplace_back(l, s); }
  void Deleted(Tag t) override { out->deleted.push_back(t); }
};

}  // namespace

LX_ERROR_t LXT_rebuild(LX_TAG_t body, const TopoDS_Shape& result,
                       const Handle(BRepTools_History) & history, LXT_rebuild_events_t* events) {
  return Call([&]() -> LX_ERROR_t {
    Body& b = BodyStore::Get<Body>(body);
    auto old = ShapeBridge::ToOcct(b);
    EventRecorder rec;
    LXT_rebuild_events_t sink;
    rec.out = events ? events : &sink;
    ShapeBridge::Rebuild(b, *old, result, history, &rec);
    return LX_ERROR_none;
  });
}
