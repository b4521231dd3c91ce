// Open CASCADE's validity check of a shape, with faces of many loops checked in parts and the
// orientation of shells of big faces read from their edges' uses.
#pragma once

#include <TopoDS_Shape.hxx>

namespace lxk {

// The analyzer's face check classifies a face's loops pairwise (and looks each loop's
// vertices up in the whole face), so a face of thousands of loops takes minutes. Here such a
// face is checked as faces of its outer loop and a few inner loops each, every loop whose
// parameter box meets another's in the same part. Its shell check looks each edge up among its
// faces' edges, quadratic in a face's edges: here a closed shell whose edges are each used once
// each way (or twice by one face) is found oriented from a map of its edges, and any other
// shell gets the analyzer's own checks. The answer is the analyzer's on the whole shape.
class ShapeCheck {
 public:
  // A face of more loops than this is checked in parts.
  static constexpr int kManyLoops = 24;
  // The inner loops a part holds, at least (whole clusters of touching boxes).
  static constexpr int kPartLoops = 16;
  // A body with a face of more edge uses than this, or a face checked in parts, has its shells'
  // orientation read from their edges' uses.
  static constexpr int kManyEdges = 256;

  static bool IsValid(const TopoDS_Shape& shape);
};

}  // namespace lxk
