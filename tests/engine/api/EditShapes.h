// Helpers of the facade's edit tests: front arrays from lists, the partition's text, planes,
// areas, and the straight holes and rounds of real models whose volume change is known in
// closed form.
#pragma once

#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/Array.h>

#include <cmath>
#include <string>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "fixtures/Fixtures.h"

namespace fronttest {

namespace fx = zem::fixtures;

inline constexpr double kPi = 3.14159265358979323846;

inline ZEM::Array<int> Ints(const std::vector<int>& values) {
  ZEM::Array<int> array;
  for (int value : values) array.Add(value);
  return array;
}

// The values of a front array, in order.
inline std::vector<int> Values(const ZEM::Array<int>& array) {
  std::vector<int> values;
  for (int i = 0; i < array.GetSize(); ++i) values.push_back(array[i]);
  return values;
}

inline ZEM::Array<ZEM::Array<int>> Groups(const std::vector<std::vector<int>>& groups) {
  ZEM::Array<ZEM::Array<int>> array;
  for (const std::vector<int>& group : groups) array.Add(Ints(group));
  return array;
}

inline ZEM::Array<double> Doubles(const std::vector<double>& values) {
  ZEM::Array<double> array;
  for (double value : values) array.Add(value);
  return array;
}

// The body's partition described without its next free identifier, which a roll leaves moved.
inline std::string PartitionText(int body) {
  LX_TAG_t partition = 0;
  EXPECT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
  std::string text = fx::Describe(partition);
  const size_t at = text.find(" next_id=");
  if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
  return text;
}

// The plane through the point with the normal.
inline int PlaneThrough(const double point[3], const LX_VECTOR_t& normal) {
  LX_PLANE_sf_t sf{};
  for (int i = 0; i < 3; ++i) {
    sf.basis_set.location.coord[i] = point[i];
    sf.basis_set.axis.coord[i] = normal.coord[i];
  }
  // Any direction square to the normal.
  const bool alongZ = std::fabs(normal.coord[2]) > 0.9;
  const double reference[3] = {alongZ ? 1.0 : 0.0, 0.0, alongZ ? 0.0 : 1.0};
  const double dot = reference[0] * normal.coord[0] + reference[2] * normal.coord[2];
  double length = 0;
  for (int i = 0; i < 3; ++i) {
    sf.basis_set.ref_direction.coord[i] = reference[i] - dot * normal.coord[i];
    length += sf.basis_set.ref_direction.coord[i] * sf.basis_set.ref_direction.coord[i];
  }
  for (int i = 0; i < 3; ++i) sf.basis_set.ref_direction.coord[i] /= std::sqrt(length);
  LX_TAG_t plane = 0;
  EXPECT_EQ(LX_PLANE_create(&sf, &plane), 0);
  return plane;
}

inline double Area(int face) {
  double area = 0;
  LX_TOPOL_eval_mass_props_o_t options;
  EXPECT_EQ(
      LX_TOPOL_eval_mass_props(1, &face, 1.0, &options, &area, nullptr, nullptr, nullptr, nullptr),
      0);
  return area;
}

inline bool IsPlanar(int face) {
  int surface = 0, kind = 0;
  LX_LOGICAL_t orient = 1;
  return LX_FACE_ask_oriented_surf(face, &surface, &orient) == 0 &&
         LX_ENTITY_ask_class(surface, &kind) == 0 && kind == LX_CLASS_plane;
}

inline double Dot(const LX_VECTOR_t& a, const LX_VECTOR_t& b) {
  return a.coord[0] * b.coord[0] + a.coord[1] * b.coord[1] + a.coord[2] * b.coord[2];
}

inline bool Live(int tag) {
  LX_LOGICAL_t is = 0;
  return LX_ENTITY_is(tag, &is) == 0 && is != 0;
}

// The cylinder the face lies on; false for any other surface.
inline bool CylinderOf(int face, LX_CYL_sf_t& cylinder) {
  int surface = 0, kind = 0;
  LX_LOGICAL_t orient = 1;
  return LX_FACE_ask_oriented_surf(face, &surface, &orient) == 0 &&
         LX_ENTITY_ask_class(surface, &kind) == 0 && kind == LX_CLASS_cyl &&
         LX_CYL_ask(surface, &cylinder) == 0;
}

// Where the plane square to the cylinder's axis cuts it, along the axis from its location.
inline double AlongAxis(const LX_CYL_sf_t& cylinder, const LX_VECTOR_t& normal, double offset) {
  return (offset - Dot(normal, cylinder.basis_set.location)) / Dot(normal, cylinder.basis_set.axis);
}

// A cylindrical face of the body between two planes square to its axis, with its radius and
// height and the point of its axis it is scaled about; false when the body has none.
struct StraightCylinder {
  int face = 0;
  double radius = 0, height = 0;
  double centre[3] = {0, 0, 0};
};

inline bool FindStraightCylinder(int body, StraightCylinder& found) {
  for (LX_TAG_t face : fx::Faces(body)) {
    LX_CYL_sf_t cylinder{};
    if (!CylinderOf(face, cylinder)) continue;
    const std::vector<LX_TAG_t> edges = fx::FaceEdges(face);
    if (edges.size() != 2) continue;
    const LX_VECTOR_t& axis = cylinder.basis_set.axis;
    std::vector<double> ends;
    for (LX_TAG_t edge : edges) {
      int n = 0;
      LX_TAG_t* faces = nullptr;
      if (LX_EDGE_ask_faces(edge, &n, &faces) != 0) break;
      for (LX_TAG_t other : fx::Take(n, faces)) {
        if (other == face || !IsPlanar(other)) continue;
        LX_VECTOR_t normal{};
        double offset = 0;
        kwmtest::FacePlane(other, &normal, &offset);
        if (std::fabs(std::fabs(Dot(normal, axis)) - 1) > 1e-12) continue;
        ends.push_back(AlongAxis(cylinder, normal, offset));
      }
    }
    if (ends.size() != 2) continue;
    const double height = std::fabs(ends[1] - ends[0]);
    // A whole turn of the cylinder between the two planes.
    if (height <= 0 ||
        std::fabs(Area(face) - 2 * kPi * cylinder.radius * height) > 1e-9 * Area(face))
      continue;
    found.face = face;
    found.radius = cylinder.radius;
    found.height = height;
    const double middle = (ends[0] + ends[1]) / 2;
    for (int i = 0; i < 3; ++i)
      found.centre[i] = cylinder.basis_set.location.coord[i] + middle * axis.coord[i];
    return true;
  }
  return false;
}

// A quarter round of the body between two square planes along its straight edges and two planes
// square to its axis at its ends, with its radius and length.
struct StraightRound {
  int face = 0;
  double radius = 0, length = 0;
};

inline std::vector<StraightRound> StraightRounds(int body) {
  std::vector<StraightRound> rounds;
  for (LX_TAG_t face : fx::Faces(body)) {
    LX_CYL_sf_t cylinder{};
    if (!CylinderOf(face, cylinder)) continue;
    const std::vector<LX_TAG_t> edges = fx::FaceEdges(face);
    if (edges.size() != 4) continue;
    const LX_VECTOR_t& axis = cylinder.basis_set.axis;
    std::vector<LX_VECTOR_t> sides;
    std::vector<double> ends;
    bool planar = true;
    for (LX_TAG_t edge : edges) {
      int n = 0;
      LX_TAG_t* faces = nullptr;
      if (LX_EDGE_ask_faces(edge, &n, &faces) != 0) planar = false;
      for (LX_TAG_t other : fx::Take(n, faces)) {
        if (other == face) continue;
        if (!IsPlanar(other)) {
          planar = false;
          continue;
        }
        LX_VECTOR_t normal{};
        double offset = 0;
        kwmtest::FacePlane(other, &normal, &offset);
        const double along = Dot(normal, axis);
        if (std::fabs(along) < 1e-12)
          sides.push_back(normal);
        else if (std::fabs(std::fabs(along) - 1) < 1e-12)
          ends.push_back(AlongAxis(cylinder, normal, offset));
        else
          planar = false;
      }
    }
    if (!planar || sides.size() != 2 || ends.size() != 2 ||
        std::fabs(Dot(sides[0], sides[1])) > 1e-12)
      continue;
    const double length = std::fabs(ends[1] - ends[0]);
    // A quarter turn over the whole length.
    if (length <= 0 ||
        std::fabs(Area(face) - kPi / 2 * cylinder.radius * length) > 1e-9 * Area(face))
      continue;
    rounds.push_back({face, cylinder.radius, length});
  }
  return rounds;
}

}  // namespace fronttest
