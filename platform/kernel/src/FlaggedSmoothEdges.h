// Continuity flags a file gives its edges, checked against the faces. Some files mark smooth
// an edge whose faces meet at an angle all along it (a corner patch carrying a sharp edge of
// the body, marked tangent to the face it meets there); the import reads such an edge as sharp,
// in the edge's record and in the shape kept as the body's mirror alike.
#pragma once

#include <TopoDS_Shape.hxx>

namespace lxk {

class FlaggedSmoothEdges {
 public:
  // Marks sharp (C0) each edge of the shape flagged smooth between two faces whose normals
  // stand apart by more than a sharp angle at every sample inside it; an edge tangent anywhere
  // inside, or meeting at a smaller angle, keeps its flag. Answers how many were marked sharp.
  static int MarkSharpOnes(const TopoDS_Shape& shape);
};

}  // namespace lxk
