// Mass properties of faces, edges and bodies on the mirror (density 1).
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Compound.hxx>

#include <lithocore/lx_ops.h>

#include <cmath>

#include "BodyStore.h"
#include "Convert.h"
#include "OpSupport.h"
#include "ShapeBridge.h"
#include "StateCall.h"

using namespace lxk;

namespace {

// The dimension a topology is measured in: 3 solids, 2 faces and sheets, 1 edges
// and wires.
int Dimension(const Entity& e) {
  // Bodies are told apart by their type before the class is looked at; a body that is not solid,
  // sheet or wire is refused.
  if (auto* b = dynamic_cast<const Body*>(&e)) {
    switch (b->bodyType) {
      case LX_BODY_type_solid_c: return 3;
      case LX_BODY_type_sheet_c: return 2;
      case LX_BODY_type_wire_c: return 1;
      default: Fail(LX_ERROR_bad_argument);
    }
  }
  if (e.cls == LX_CLASS_face) return 2;
  if (e.cls == LX_CLASS_edge) return 1;
  Fail(LX_ERROR_wrong_class);
}

}  // namespace

extern "C" {

LX_ERROR_t LX_TOPOL_eval_mass_props(int n_topols, const LX_TAG_t* topols, double accuracy,
                                    const LX_TOPOL_eval_mass_props_o_t* options, double* amount,
                                    double* mass, LX_VECTOR_t* centre, double* inertia,
                                    double* periphery) {
  return lxstate::Call("LX_TOPOL_eval_mass_props", [&] {
    LX_TOPOL_eval_mass_props_o_t o = options ? *options : LX_TOPOL_eval_mass_props_o_t{};
    OpSupport::Accept(o.o_t_version, {4});
    OpSupport::Accept(o.amount, {LX_mass_amount_c});
    OpSupport::Accept(o.mass, {LX_mass_mass_c});
    OpSupport::Accept(o.periphery, {LX_mass_periphery_c});
    OpSupport::Accept(o.option_1, {LX_mass_option_c});
    OpSupport::Accept(o.option_2, {LX_mass_option_c});
    Require(n_topols > 0 && topols && std::isfinite(accuracy) && accuracy > 0,
            LX_ERROR_bad_argument);
    // Accuracy 1 (or more) is the default relative accuracy.
    double eps = accuracy >= 1.0 ? 1e-6 : accuracy;
    int dim = 0;
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (int i = 0; i < n_topols; ++i) {
      Entity* e = Session::Get().Find(topols[i]);
      Require(e != nullptr, LX_ERROR_not_entity);
      int d = Dimension(*e);
      // Zero means that nothing has been measured yet. After the first entity all others must have
      // its dimension, since one kind of integral is taken over the whole compound: a face and a
      // sheet go together, a face and an edge do not.
      Require(dim == 0 || d == dim, LX_ERROR_bad_argument);
      dim = d;
      Body& b = BodyStore::BodyOf(*e);
      auto mirror = ShapeBridge::ToOcct(b);
      // A body stands for its whole mirror; a face or edge is looked up in its owner's mirror by
      // tag.
      const TopoDS_Shape* s = e == &b ? &mirror->shape : mirror->ShapeOf(e->tag);
      Require(s != nullptr, LX_ERROR_general);
      builder.Add(all, *s);
    }
    GProp_GProps props, boundary;
    // The boundary is measured one dimension lower: area for solids, edge length for faces and
    // sheets. Wires and edges get none, and their periphery is given as 0 below.
    if (dim == 3) {
      BRepGProp::VolumeProperties(all, props, eps);
      BRepGProp::SurfaceProperties(all, boundary, eps);
    } else if (dim == 2) {
      BRepGProp::SurfaceProperties(all, props, eps);
      BRepGProp::LinearProperties(all, boundary);
    } else {
      BRepGProp::LinearProperties(all, props);
    }
    double m = props.Mass();
    if (amount) *amount = m;
    if (mass) *mass = m;
    // Without a positive amount there is no meaningful centre, so the origin is given.
    if (centre) *centre = m > 0 ? FromPnt(props.CentreOfMass()) : FromXYZ(0, 0, 0);
    if (inertia) {
      // The matrix is taken about the centre of mass. It is written row by row, from indices
      // starting at 1 to an array starting at 0: r = 1, c = 2 puts in(2, 3) into inertia[5].
      gp_Mat in = props.MatrixOfInertia();
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) inertia[3 * r + c] = in(r + 1, c + 1);
    }
    if (periphery) *periphery = dim == 1 ? 0.0 : boundary.Mass();
    return 0;
  });
}

}  // extern "C"
