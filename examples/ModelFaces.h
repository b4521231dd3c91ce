// What the example reads of a model through the kernel: the faces of its solids in a fixed
// order (a face's index is its place there), their surfaces and bounds, the volume and
// validity of the solids, and which faces an edit moved.
#pragma once

#include <lithocore/lx.h>

#include <string>
#include <vector>

namespace example {

// One face as the example compares it: its surface's class and defining numbers (a plane's with
// the normal out of the solid; none for a free-form surface, which is compared by its bounds),
// its box, and a point on it.
struct FaceState {
  int index = -1;
  LX_TAG_t face = 0;
  int surfaceClass = 0;
  std::vector<double> surface;
  LX_BOX_t box{};
  LX_VECTOR_t point{};
};

// A planar face with the normal of its outside, a point inside it (else its plane's point) and
// its area.
struct PlanarFace {
  int index = -1;
  LX_TAG_t face = 0;
  double area = 0;
  LX_VECTOR_t point{};
  LX_VECTOR_t normal{};
};

// The faces of one state that differ from the other's: the surface moved (or a free-form face
// changed its bounds), or the surface stayed and the bounds changed.
struct FaceChanges {
  std::vector<FaceState> moved;
  std::vector<FaceState> resized;
  std::vector<LX_TAG_t> gone;
  std::vector<LX_TAG_t> added;
};

class ModelFaces {
 public:
  explicit ModelFaces(std::vector<LX_TAG_t> solids);

  const std::vector<LX_TAG_t>& Faces() const { return m_faces; }
  // The total volume of the solids; negative when the kernel cannot give it.
  double Volume() const;
  // Empty when every solid is valid, else the first fault the kernel finds.
  std::string Fault() const;
  std::vector<FaceState> States() const;
  // The face's plane, facing out of the solid; false for a face on another surface.
  bool Planar(int index, PlanarFace& planar) const;
  // The planar faces, the largest first, at most count of them.
  std::vector<PlanarFace> LargestPlanar(size_t count) const;

  // The faces of after that differ from before, compared within the model's size.
  static FaceChanges Compare(const std::vector<FaceState>& before,
                             const std::vector<FaceState>& after);
  // A short text of the face's surface: its class with its place ("plane at (0, 0, 40) normal
  // (0, 0, 1)", "cylinder radius 10 axis (0, 0, 1) through (25, 30, 0)").
  static std::string Describe(const FaceState& state);
  // A point or direction as "(x, y, z)", six digits, rounding noise shown as 0.
  static std::string Text(const LX_VECTOR_t& v);

 private:
  std::vector<LX_TAG_t> m_solids;
  std::vector<LX_TAG_t> m_faces;
};

}  // namespace example
