// Test builders of blocks with one hole of each kind the hole recogniser knows.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>

#include <lithocore/lx_testing_holes.h>

#include <algorithm>
#include <cmath>

#include "Boundary.h"
#include "ShapeBridge.h"

using namespace lxk;

namespace {

// Rejects NaN and infinity as well as zero and negative sizes.
bool Positive(double x) { return std::isfinite(x) && x > 0; }

// SimplifyResult merges neighbouring faces that lie on the same surface, so the tool does not
// carry the joins between its parts into the block.
TopoDS_Shape Fuse(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  BRepAlgoAPI_Fuse fuse(a, b);
  Require(fuse.IsDone(), LX_ERROR_occt);
  fuse.SimplifyResult();
  return fuse.Shape();
}

// The tool cut from the block: everything the hole removes, reaching past the top.
TopoDS_Shape Tool(double dx, double dy, double dz, const LXT_hole_t& h) {
  // The block stands on z = 0 with a corner at the origin, so the hole runs down its middle and
  // depths are measured from z = dz.
  gp_Pnt c(dx / 2, dy / 2, 0);
  auto cylinder = [&](double r, double from, double to) {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(c.X(), c.Y(), from), gp_Dir(0, 0, 1)), r, to - from)
        .Shape();
  };
  // Overshooting the top by 1, and the bottom by 1 for through holes, keeps the tool's end faces
  // from coinciding with the block's faces in the cut.
  double top = dz + 1;
  switch (h.kind) {
    case LXT_hole_through:
    case LXT_hole_through_blended: return cylinder(h.radius, -1, top);
    case LXT_hole_blind_flat:
      Require(Positive(h.depth) && h.depth < dz, LX_ERROR_bad_argument);
      return cylinder(h.radius, dz - h.depth, top);
    case LXT_hole_blind_drilled: {
      // Height of a drill tip with a 59 degree half angle. The depth covers the cylindrical part
      // alone: radius 3 and depth 5 in a block 10 high put the cone's base at z = 5 and its tip
      // near z = 3.2, and the tip too must stay above the bottom.
      double point = h.radius / std::tan(59.0 * M_PI / 180.0);
      Require(Positive(h.depth) && h.depth + point < dz, LX_ERROR_bad_argument);
      double z = dz - h.depth;
      TopoDS_Shape cone =
          BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(c.X(), c.Y(), z - point), gp_Dir(0, 0, 1)), 0, h.radius, point)
              .Shape();
      return Fuse(cylinder(h.radius, z, top), cone);
    }
    case LXT_hole_counterbored:
      Require(h.outer_radius > h.radius && Positive(h.outer_depth) && h.outer_depth < dz,
              LX_ERROR_bad_argument);
      return Fuse(cylinder(h.radius, -1, top), cylinder(h.outer_radius, dz - h.outer_depth, top));
    case LXT_hole_countersunk: {
      Require(h.outer_radius > h.radius && h.outer_radius - h.radius < dz, LX_ERROR_bad_argument);
      // The sink is as deep as it is wider than the hole, a 45 degree slope. With radii 3 and 5
      // and dz = 10 the cone starts at z = 8 with radius 3 and ends at z = 11 with radius 6, so it
      // passes the top face at exactly 5.
      double z = dz - (h.outer_radius - h.radius);
      TopoDS_Shape cone = BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(c.X(), c.Y(), z), gp_Dir(0, 0, 1)), h.radius,
                                               h.outer_radius + 1, top - z)
                              .Shape();
      return Fuse(cylinder(h.radius, -1, top), cone);
    }
    default: Fail(LX_ERROR_bad_argument);
  }
}

}  // namespace

extern "C" {

// The tag is written last, so a failed check or modelling step leaves *body untouched.
LX_ERROR_t LXT_block_with_hole(double dx, double dy, double dz, const LXT_hole_t* hole,
                               LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    Require(hole && body && Positive(dx) && Positive(dy) && Positive(dz), LX_ERROR_bad_argument);
    // Outer radius and blends count for every kind of hole, even one that does not use them.
    // Radius 3 with a blend of 1 needs both dx and dy above 8.
    double widest = std::max(hole->radius, hole->outer_radius) +
                    std::max({hole->blend, hole->exit_blend, 0.0});
    Require(Positive(hole->radius) && 2 * widest < std::min(dx, dy), LX_ERROR_bad_argument);
    BRepAlgoAPI_Cut cut(BRepPrimAPI_MakeBox(dx, dy, dz).Shape(), Tool(dx, dy, dz, *hole));
    Require(cut.IsDone(), LX_ERROR_occt);
    TopoDS_Shape shape = cut.Shape();
    if (hole->kind == LXT_hole_through_blended) {
      Require(Positive(hole->blend), LX_ERROR_bad_argument);
      BRepFilletAPI_MakeFillet fillet(shape);
      // The entry edge: the circle of the hole's radius on the top face.
      for (TopExp_Explorer x(shape, TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Edge& e = TopoDS::Edge(x.Current());
        double f, l;
        Handle(Geom_Curve) c = BRep_Tool::Curve(e, f, l);
        // The seam line of the hole's wall also has an end on the top or bottom face, so height
        // alone would not single out the rims.
        if (c.IsNull() || GeomAdaptor_Curve(c).GetType() != GeomAbs_Circle) continue;
        // One point settles the height, because both rims are horizontal circles.
        if (std::abs(c->Value(f).Z() - dz) < 1e-9) fillet.Add(hole->blend, e);
        // Unlike the entry blend, the exit blend is optional: zero or less leaves the bottom rim
        // sharp.
        if (std::abs(c->Value(f).Z()) < 1e-9 && hole->exit_blend > 0) fillet.Add(hole->exit_blend, e);
      }
      fillet.Build();
      Require(fillet.IsDone(), LX_ERROR_occt);
      shape = fillet.Shape();
    }
    *body = ShapeBridge::FromOcct(shape, 0).tag;
    return 0;
  });
}

}  // extern "C"
