// The construction that holds a B-curve edge at its height while its end vertices move.
#pragma once

namespace ZEMUNIT015 {

class GeometryBase;

class SolverHeightLockedBcurve {
 public:
  // The control point of the curve at an end vertex, made when missing.
  GeometryBase* GetOrMakeVertexControlPointGeom(int vertex);
  // The tangent construction of the curve at the vertex, made when missing.
  GeometryBase* GetOrMakeTangentGeomAtVertexPosition(int vertex);
  // Whether the curve's construction can move, and whether configure took it in.
  bool IsAbleToMove(bool& able);
  bool IsConfigured(bool& configured);
};

}  // namespace ZEMUNIT015
