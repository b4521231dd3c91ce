// The body check on shells it finds oriented from their edges' uses (bodies with a face of
// many loops or many edges): the same answer as the check of the whole shape where a shell is
// sound, has a face turned over, a face left out, a face apart from its neighbours' edges, a
// face twice, or a second shell inside (a void, sound or not) or beside it.
#include <fixtures/Fixtures.h>
#include <fixtures/LoopFixtures.h>
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using zem::fixtures::CircleLoop;

// An 80 x 40 x 10 plate swept up from a face with an 8 x 4 grid of holes of radius 2.
TopoDS_Shape Plate() {
  std::vector<CircleLoop> loops;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 4; ++j) loops.push_back({5 + 10.0 * i, 5 + 10.0 * j, 2});
  TopoDS_Shape plate;
  const LX_TAG_t body = zem::fixtures::SweptLoops(80, 40, 10, loops);
  if (body == 0 || LXT_mirror_of(body, &plate) != 0) return {};
  LX_ENTITY_delete(1, &body);
  return plate;
}

// A prism of a regular polygon of 300 sides about the z axis, radius 10 and height 5: faces of
// one loop of 300 edges.
constexpr int kSides = 300;
TopoDS_Shape Prism() {
  BRepBuilderAPI_MakePolygon polygon;
  for (int i = 0; i < kSides; ++i)
    polygon.Add(
        gp_Pnt(10 * std::cos(2 * M_PI * i / kSides), 10 * std::sin(2 * M_PI * i / kSides), 0));
  polygon.Close();
  return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(polygon.Wire()).Face(), gp_Vec(0, 0, 5))
      .Shape();
}

// The first solid's shell, its faces as the shell holds them.
TopoDS_Shape OuterShell(const TopoDS_Shape& body) {
  TopExp_Explorer s(body, TopAbs_SHELL);
  return s.More() ? s.Current() : TopoDS_Shape();
}

// The shell made again of its faces, each as `face` gives it from the face and its index (none
// where null, two where the second is not null).
using Faces = std::pair<TopoDS_Shape, TopoDS_Shape>;
using Change = std::function<Faces(const TopoDS_Face&, int)>;
TopoDS_Shape Remade(const TopoDS_Shape& old, const Change& face) {
  BRep_Builder builder;
  TopoDS_Shell shell;
  builder.MakeShell(shell);
  int i = 0;
  for (TopoDS_Iterator it(old); it.More(); it.Next(), ++i) {
    const auto [a, b] = face(TopoDS::Face(it.Value()), i);
    if (!a.IsNull()) builder.Add(shell, a);
    if (!b.IsNull()) builder.Add(shell, b);
  }
  shell.Closed(old.Closed());
  return shell;
}

// A solid of the body's shell made again and of the further shells.
TopoDS_Shape Rebuilt(const TopoDS_Shape& body, const Change& face,
                     const std::vector<TopoDS_Shape>& more = {}) {
  BRep_Builder builder;
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, Remade(OuterShell(body), face));
  for (const TopoDS_Shape& s : more) builder.Add(solid, s);
  return solid;
}

// The index of the shell's first face on a surface of the kind (a hole's wall, a side).
template <class Surface>
int FirstOn(const TopoDS_Shape& body) {
  int i = 0;
  for (TopoDS_Iterator it(OuterShell(body)); it.More(); it.Next(), ++i)
    if (BRep_Tool::Surface(TopoDS::Face(it.Value()))->IsKind(STANDARD_TYPE(Surface))) return i;
  return -1;
}

// A box's shell about the point, half side h, turned inside out or not.
TopoDS_Shape BoxShell(double x, double y, double z, double h, bool inward) {
  const TopoDS_Shape box =
      BRepPrimAPI_MakeBox(gp_Pnt(x - h, y - h, z - h), gp_Pnt(x + h, y + h, z + h)).Shape();
  const TopoDS_Shape shell = OuterShell(box);
  return inward ? shell.Reversed() : shell;
}

class ShellOrientationCheck : public ::testing::Test {
 protected:
  zem::fixtures::KernelSession session;
};

TEST_F(ShellOrientationCheck, AnswersAsTheWholeShapesCheck) {
  const TopoDS_Shape plate = Plate(), prism = Prism();
  ASSERT_FALSE(plate.IsNull());
  const int wall = FirstOn<Geom_CylindricalSurface>(plate), side = FirstOn<Geom_Plane>(prism);
  ASSERT_GE(wall, 0);
  ASSERT_GE(side, 0);
  const auto as = [](const TopoDS_Face& f, int) { return Faces(f, {}); };
  const auto at = [](int which, std::function<Faces(const TopoDS_Face&)> change) {
    return [which, change](const TopoDS_Face& f, int i) {
      return i == which ? change(f) : Faces(f, {});
    };
  };
  const auto turned = [](const TopoDS_Face& f) { return Faces(f.Reversed(), {}); };
  const auto apart = [](const TopoDS_Face& f) { return Faces(BRepBuilderAPI_Copy(f).Shape(), {}); };
  const auto out = [](const TopoDS_Face&) { return Faces(); };
  const auto twice = [](const TopoDS_Face& f) { return Faces(f, f); };
  const double hole = M_PI * 4 * 10, sound = 32000 - 32 * hole;
  const double polygon = kSides / 2.0 * 100 * std::sin(2 * M_PI / kSides) * 5;
  struct Case {
    const char* name;
    TopoDS_Shape shape;
    bool valid;
    double volume;
  } cases[] = {
      {"the plate", Rebuilt(plate, as), true, sound},
      {"a hole's wall turned over", Rebuilt(plate, at(wall, turned)), false, 0},
      {"a hole's wall left out", Rebuilt(plate, at(wall, out)), false, 0},
      {"a hole's wall apart from its neighbours' edges", Rebuilt(plate, at(wall, apart)), false, 0},
      {"a hole's wall twice", Rebuilt(plate, at(wall, twice)), false, 0},
      {"a void between four holes", Rebuilt(plate, as, {BoxShell(10, 10, 5, 0.5, true)}), true,
       sound - 1},
      {"a void turned outward", Rebuilt(plate, as, {BoxShell(10, 10, 5, 0.5, false)}), false, 0},
      {"a void with a face turned over",
       Rebuilt(plate, as, {Remade(BoxShell(10, 10, 5, 0.5, true), at(0, turned))}), false, 0},
      {"a void with a face left out",
       Rebuilt(plate, as, {Remade(BoxShell(10, 10, 5, 0.5, true), at(0, out))}), false, 0},
      {"a second shell beside the plate", Rebuilt(plate, as, {BoxShell(100, 10, 5, 0.5, false)}),
       false, 0},
      {"the prism", Rebuilt(prism, as), true, polygon},
      {"a side of the prism turned over", Rebuilt(prism, at(side, turned)), false, 0},
      {"a side of the prism apart from its neighbours' edges", Rebuilt(prism, at(side, apart)),
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BRepCheck_Analyzer(c.shape).IsValid(), c.valid);
    LX_LOGICAL_t valid = !c.valid;
    ASSERT_EQ(LXT_shape_is_valid(c.shape, &valid), 0);
    EXPECT_EQ(bool(valid), c.valid);
    // The body check (the model's own invariants first: a face turned over or held twice breaks
    // its edges' fins or its sides).
    LX_TAG_t body = 0;
    ASSERT_EQ(LXT_body_from_shape(c.shape, 0, &body), 0);
    int n = -1;
    LX_check_fault_t* faults = nullptr;
    ASSERT_EQ(LX_BODY_check(body, nullptr, &n, &faults), 0);
    if (c.valid) {
      EXPECT_EQ(n, 0);
      double volume = 0;
      ASSERT_EQ(LX_TOPOL_eval_mass_props(1, &body, 1.0, nullptr, &volume, nullptr, nullptr, nullptr,
                                         nullptr),
                0);
      EXPECT_NEAR(volume, c.volume, 1e-6 * c.volume);
    } else {
      ASSERT_GE(n, 1);
      EXPECT_TRUE(faults[0].state == LX_state_invalid_shape_c ||
                  faults[0].state == LX_state_invalid_model_c);
      EXPECT_EQ(faults[0].entity_1, body);
    }
    LX_MEMORY_free(faults);
  }
}

}  // namespace
