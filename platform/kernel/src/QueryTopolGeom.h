// Geometry of the master topology as the queries need it: face normals
// following the face's sense, edge tangents following the edge's direction,
// sample parameters along edges, and where a point lies on an edge.
#pragma once

#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>
#include <vector>

#include "Body.h"
#include "Geom.h"

namespace lxk {

class QueryTopolGeom {
 public:
  static const Geom& SurfaceOf(const Face& f);
  static const Geom& CurveOf(const Edge& e);
  // The unit normal of the face at the surface point nearest p (with its sense).
  static gp_Vec FaceNormal(const Face& f, const gp_Pnt& p);
  // The unit tangent of the edge at curve parameter t, in the edge's direction.
  static gp_Vec EdgeTangent(const Edge& e, double t);
  // n parameters spread over the inside of the edge's interval.
  static std::vector<double> EdgeSamples(const Edge& e, int n);
  // The vertex within tol of p, else the edge when p lies on it within tol, else 0.
  static Tag EdgeContains(const Edge& e, const gp_Pnt& p, double tol);
  // The curve parameter of p brought into the edge's interval (periodic curves).
  static double IntoInterval(const Edge& e, double t);
  static gp_Pnt VertexPoint(Tag vertex);
  // The face's box in its surface's kernel parameters, continuous across the
  // period; a face without loops answers its surface's box.
  static void FaceUVBox(const Face& f, double box[4]);
  // The session precision, raised to an entity's own.
  static double Tolerance(double own = 0.0);
};

}  // namespace lxk
