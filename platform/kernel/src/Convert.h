// Conversions between the interface's vectors and Open CASCADE's, with the
// argument checks every creator shares.
#pragma once

#include <lithocore/lx_base.h>

#include <cmath>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "KernelError.h"

namespace lxk {

inline bool Finite(const LX_VECTOR_t& v) {
  return std::isfinite(v.coord[0]) && std::isfinite(v.coord[1]) && std::isfinite(v.coord[2]);
}

inline gp_Pnt ToPnt(const LX_VECTOR_t& v) {
  Require(Finite(v), LX_ERROR_bad_argument);
  return gp_Pnt(v.coord[0], v.coord[1], v.coord[2]);
}

inline gp_Vec ToVec(const LX_VECTOR_t& v) {
  Require(Finite(v), LX_ERROR_bad_argument);
  return gp_Vec(v.coord[0], v.coord[1], v.coord[2]);
}

// A unit direction; a zero or non-finite vector is a bad argument.
inline gp_Dir ToDir(const LX_VECTOR_t& v) {
  gp_Vec w = ToVec(v);
  Require(w.Magnitude() > 1e-300, LX_ERROR_bad_argument);
  return gp_Dir(w);
}

inline LX_VECTOR_t FromXYZ(double x, double y, double z) {
  LX_VECTOR_t v;
  v.coord[0] = x;
  v.coord[1] = y;
  v.coord[2] = z;
  return v;
}
inline LX_VECTOR_t FromPnt(const gp_Pnt& p) { return FromXYZ(p.X(), p.Y(), p.Z()); }
inline LX_VECTOR_t FromVec(const gp_Vec& p) { return FromXYZ(p.X(), p.Y(), p.Z()); }
inline LX_VECTOR_t FromDir(const gp_Dir& p) { return FromXYZ(p.X(), p.Y(), p.Z()); }

// A reference direction made normal to the axis; parallel ones are bad arguments.
inline gp_Dir NormalTo(const gp_Dir& axis, const LX_VECTOR_t& ref) {
  gp_Vec r = ToVec(ref);
  gp_Vec a(axis);
  gp_Vec n = r - a * r.Dot(a);
  Require(r.Magnitude() > 1e-300 && n.Magnitude() > 1e-9 * r.Magnitude(), LX_ERROR_bad_argument);
  return gp_Dir(n);
}

}  // namespace lxk
