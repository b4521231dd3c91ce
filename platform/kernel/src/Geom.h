// A geometry entity: point, curve or surface. It holds its own record (the
// values its ask call answers) and an Open CASCADE handle built from it. Free-form
// classes (b-curves, b-surfaces, blends, spun surfaces) keep the handle as their
// record. Handles are never changed in place: a change makes a new handle.
#pragma once

#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "Entity.h"

namespace lxk {

class Geom final : public EntityOf<Geom> {
 public:
  // ---- Record ---------------------------------------------------------------
  gp_Pnt location;               // point position; analytic location or centre
  gp_Dir axis{0, 0, 1};          // line direction; axis or normal
  gp_Dir refDirection{1, 0, 0};  // reference direction (X)
  double radius = 0.0;           // circle, cyl, cone, sphere radius; ellipse R1; torus major
  double radius2 = 0.0;          // ellipse R2; torus minor
  double angle = 0.0;            // cone half-angle
  Tag base = 0;                  // offset: underlying surface; swept, spun: profile curve
  double distance = 0.0;         // offset distance
  int blendKind = 0;             // blend surfaces (test interface)
  double blendRadius[2] = {0, 0};
  Tag blendSupport[2] = {0, 0};

  // The free-form record, or the cached handle of an analytic class.
  mutable Handle(Geom_Geometry) handle;

  bool IsPoint() const;
  bool IsCurve() const;
  bool IsSurface() const;

  // Handle built from the record on first use (the cache is shared by copies).
  Handle(Geom_Curve) Curve() const;
  Handle(Geom_Surface) Surface() const;
  // The OCCT frame of an analytic record.
  gp_Ax2 Frame() const { return gp_Ax2(location, axis, refDirection); }
  gp_Ax3 Frame3() const { return gp_Ax3(location, axis, refDirection); }
  // Drops the cached handle of an analytic record after its fields changed.
  void RecordChanged();
  // Sets a free-form record.
  void SetHandle(const Handle(Geom_Geometry) & h) { handle = h; }

  // The reported parameter range (unbounded directions +-kUnbounded).
  void Interval(double& t0, double& t1) const;
  bool PeriodicCurve() const;
  void UVBox(double box[4]) const;
  bool PeriodicU() const;
  bool PeriodicV() const;

  // ---- Evaluation in kernel parameters --------------------------------------
  gp_Pnt CurvePoint(double t) const;
  // Point and derivatives 1..n (n <= 3).
  void CurveDerivs(double t, int n, gp_Vec* out) const;
  gp_Pnt SurfPoint(double u, double v) const;
  // Partial derivative d^(i+j)/du^i dv^j, i + j <= 3 for analytic classes.
  gp_Vec SurfDeriv(double u, double v, int i, int j) const;
  // Kernel parameters of the nearest point; the distance to it through dist.
  double CurveParam(const gp_Pnt& p, double& dist) const;
  void SurfParams(const gp_Pnt& p, double& u, double& v, double& dist) const;

  static constexpr double kUnbounded = 2000.0;
};

}  // namespace lxk
