/*
 * Reads the faces of a set of solids into plain numbers, so that a model can be compared with
 * itself before and after an edit. The constructor gathers the faces once, and a face's position
 * in that list is the index used by States and Planar. States reduces each face to its surface
 * numbers, box and a point; Compare matches two such lists by face tag and sorts the differences,
 * and Describe turns one state into text. The order of the surface numbers is shared between
 * SurfaceNumbers and Describe, so the two must change together.
 */
#include "ModelFaces.h"

#include <lithocore/lx_testing.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>

namespace example {

namespace {

// Two states of a face are the same when their numbers agree to this fraction of the model's
// size (directions, of unit length, to the same fraction).
constexpr double kSameFraction = 1e-9;
// Numbers nearer zero than this print as 0.
constexpr double kPrintsAsZero = 5e-10;

// Takes over an array the kernel allocated: the tags are copied first and the array freed after. A
// count of zero or less gives an empty list, and a null array is not freed.
std::vector<LX_TAG_t> Take(int n, LX_TAG_t* tags) {
  std::vector<LX_TAG_t> out(tags, tags + (n > 0 ? n : 0));
  if (tags) LX_MEMORY_free(tags);
  return out;
}

double Dot(const LX_VECTOR_t& a, const LX_VECTOR_t& b) {
  return a.coord[0] * b.coord[0] + a.coord[1] * b.coord[1] + a.coord[2] * b.coord[2];
}

// The point at p + t * d. With a zero p it serves to scale or flip a vector, which is how normals
// are turned round below.
LX_VECTOR_t Along(const LX_VECTOR_t& p, const LX_VECTOR_t& d, double t) {
  return {{p.coord[0] + t * d.coord[0], p.coord[1] + t * d.coord[1], p.coord[2] + t * d.coord[2]}};
}

void Append(std::vector<double>& out, const LX_VECTOR_t& v) {
  out.insert(out.end(), v.coord, v.coord + 3);
}

// A line's direction with its sign fixed (the first clear coordinate positive), so that a surface
// about a line reads the same whichever way its record runs.
LX_VECTOR_t Unsigned(const LX_VECTOR_t& d) {
  // Coordinates within 5e-10 of zero are passed over, so that rounding noise does not choose the
  // sign: (1e-12, -1, 0) is flipped because of its second coordinate. A vector with no clear
  // coordinate comes back unchanged.
  for (double c : d.coord)
    if (std::fabs(c) > kPrintsAsZero) return Along({{0, 0, 0}}, d, c < 0 ? -1 : 1);
  return d;
}

// The numbers that fix the face's surface whatever point its record starts from and whichever
// way the surface faces: for a plane its normal out of the solid and its offset along it, for a
// cylinder its axis, the axis's point nearest the origin and its radius, for a cone its axis,
// apex and angle. Empty for a free-form surface.
std::vector<double> SurfaceNumbers(LX_TAG_t surface, int surfaceClass, bool outward) {
  // The layouts are: plane, normal then offset; cylinder, axis, point, radius; cone, axis, apex,
  // angle; sphere, centre, radius; torus, centre, axis, major and minor radius. A failed query
  // leaves the list empty, just as for a free-form surface.
  std::vector<double> out;
  switch (surfaceClass) {
    case LX_CLASS_plane: {
      LX_PLANE_sf_t sf{};
      if (LX_PLANE_ask(surface, &sf) != LX_ERROR_none) break;
      // A plane at z = 40 facing up reads (0, 0, 1) and 40, whether its axis points up and agrees
      // with the face or points down and is reversed here.
      const LX_VECTOR_t normal = Along({{0, 0, 0}}, sf.basis_set.axis, outward ? 1 : -1);
      Append(out, normal);
      out.push_back(Dot(normal, sf.basis_set.location));
      break;
    }
    case LX_CLASS_cyl: {
      LX_CYL_sf_t sf{};
      if (LX_CYL_ask(surface, &sf) != LX_ERROR_none) break;
      const LX_VECTOR_t a = Unsigned(sf.basis_set.axis);
      Append(out, a);
      // Slides the location along the axis to the foot of the perpendicular from the origin: (50,
      // 30, -1) on a vertical axis becomes (50, 30, 0).
      Append(out, Along(sf.basis_set.location, a, -Dot(a, sf.basis_set.location)));
      out.push_back(sf.radius);
      break;
    }
    case LX_CLASS_cone: {
      LX_CONE_sf_t sf{};
      if (LX_CONE_ask(surface, &sf) != LX_ERROR_none) break;
      // The axis keeps its sign, unlike that of a cylinder, because the apex alone does not tell
      // to which side the cone opens.
      Append(out, sf.basis_set.axis);
      // The radius shrinks to nothing at radius / tan(angle) back along the axis: 10 units back
      // for radius 10 at 45 degrees.
      Append(out,
             Along(sf.basis_set.location, sf.basis_set.axis, -sf.radius / std::tan(sf.semi_angle)));
      out.push_back(sf.semi_angle);
      break;
    }
    case LX_CLASS_sphere: {
      LX_SPHERE_sf_t sf{};
      if (LX_SPHERE_ask(surface, &sf) != LX_ERROR_none) break;
      Append(out, sf.basis_set.location);
      out.push_back(sf.radius);
      break;
    }
    case LX_CLASS_torus: {
      LX_TORUS_sf_t sf{};
      if (LX_TORUS_ask(surface, &sf) != LX_ERROR_none) break;
      Append(out, sf.basis_set.location);
      Append(out, Unsigned(sf.basis_set.axis));
      out.push_back(sf.major_radius);
      out.push_back(sf.minor_radius);
      break;
    }
    default:
      break;
  }
  return out;
}

// Values close to zero are replaced before printing, which also keeps "-0" out of the text. Six
// significant digits with sign and exponent fit well within the buffer.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", std::fabs(v) < kPrintsAsZero ? 0.0 : v);
  return text;
}

// Reads three numbers starting at `at`; the caller must know that the list is long enough.
LX_VECTOR_t Vector(const std::vector<double>& numbers, size_t at) {
  return {{numbers[at], numbers[at + 1], numbers[at + 2]}};
}

// Names the classes that have no surface numbers. An analytic surface whose query failed ends up
// here as well and is called just "surface".
const char* ClassName(int surfaceClass) {
  switch (surfaceClass) {
    case LX_CLASS_bsurf:
      return "b-surface";
    case LX_CLASS_blendsf:
      return "blend surface";
    case LX_CLASS_offset:
      return "offset surface";
    case LX_CLASS_swept:
      return "swept surface";
    case LX_CLASS_spun:
      return "spun surface";
    default:
      return "surface";
  }
}

// The longest side of the box, whose low corner is in coordinates 0 to 2 and high corner in 3 to
// 5.
double Size(const LX_BOX_t& box) {
  double size = 0;
  for (int i = 0; i < 3; ++i) size = std::max(size, box.coord[i + 3] - box.coord[i]);
  return size;
}

// Zero numbers count as the same, so two free-form surfaces of one class agree here and Compare
// has to turn to their boxes.
bool Same(const double* a, const double* b, size_t n, double tolerance) {
  for (size_t i = 0; i < n; ++i)
    if (std::fabs(a[i] - b[i]) > tolerance) return false;
  return true;
}

}  // namespace

std::string ModelFaces::Text(const LX_VECTOR_t& v) {
  return "(" + Number(v.coord[0]) + ", " + Number(v.coord[1]) + ", " + Number(v.coord[2]) + ")";
}

// Faces are listed solid by solid in the kernel's order. A solid whose faces cannot be read adds
// none but stays in m_solids, so Volume and Fault still cover it.
ModelFaces::ModelFaces(std::vector<LX_TAG_t> solids) : m_solids(std::move(solids)) {
  for (LX_TAG_t solid : m_solids) {
    int n = 0;
    LX_TAG_t* faces = nullptr;
    if (LX_BODY_ask_faces(solid, &n, &faces) != LX_ERROR_none) continue;
    for (LX_TAG_t face : Take(n, faces)) m_faces.push_back(face);
  }
}

// Minus one marks both an empty set of solids and a failed evaluation, so callers must test for it
// before using the value.
double ModelFaces::Volume() const {
  if (m_solids.empty()) return -1;
  const LX_TOPOL_eval_mass_props_o_t options;
  double amount = 0, mass = 0;
  if (LX_TOPOL_eval_mass_props(int(m_solids.size()), m_solids.data(), 1.0, &options, &amount, &mass,
                               nullptr, nullptr, nullptr) != LX_ERROR_none)
    return -1;
  return amount;
}

// Reports the first solid that does not pass and looks no further; an empty text means that none
// was found at fault.
std::string ModelFaces::Fault() const {
  for (LX_TAG_t solid : m_solids) {
    char* message = nullptr;
    if (LXT_validate(solid, &message) == LX_ERROR_none) continue;
    // The message is copied before the kernel's memory is freed, and a fixed text stands in when
    // there is none, so that a fault never reads as an empty string.
    std::string fault = message ? message : "the kernel's check failed";
    if (message) LX_MEMORY_free(message);
    return fault;
  }
  return "";
}

std::vector<FaceState> ModelFaces::States() const {
  std::vector<FaceState> out;
  out.reserve(m_faces.size());
  const LX_FACE_find_interior_vec_o_t pointOptions;
  for (size_t i = 0; i < m_faces.size(); ++i) {
    const LX_TAG_t face = m_faces[i];
    FaceState state;
    state.index = int(i);
    state.face = face;
    LX_TAG_t surface = 0;
    LX_LOGICAL_t outward = 1;
    // When either query fails, the surface numbers stay empty and Compare judges the face by its
    // box.
    if (LX_FACE_ask_oriented_surf(face, &surface, &outward) == LX_ERROR_none &&
        LX_ENTITY_ask_class(surface, &state.surfaceClass) == LX_ERROR_none)
      state.surface = SurfaceNumbers(surface, state.surfaceClass, outward != 0);
    // A face the kernel cannot bound reads as empty, before and after alike.
    if (LX_TOPOL_find_box(face, &state.box) != LX_ERROR_none) state.box = LX_BOX_t{};
    // The fallback is the middle of the box, so the box must be filled in first. A side from 0 to
    // 100 gives 50, and an empty box gives the origin.
    if (LX_FACE_find_interior_vec(face, &pointOptions, &state.point) != LX_ERROR_none)
      for (int i = 0; i < 3; ++i)
        state.point.coord[i] = (state.box.coord[i] + state.box.coord[i + 3]) / 2;
    out.push_back(std::move(state));
  }
  return out;
}

// Every test comes before the first write, so `planar` is untouched when the answer is false.
bool ModelFaces::Planar(int index, PlanarFace& planar) const {
  if (index < 0 || size_t(index) >= m_faces.size()) return false;
  const LX_TAG_t face = m_faces[size_t(index)];
  LX_TAG_t surface = 0;
  LX_LOGICAL_t orientation = 1;
  int surfaceClass = 0;
  LX_PLANE_sf_t plane{};
  // The order matters: the class is asked of the surface just obtained, and LX_PLANE_ask is
  // reached only for a plane.
  if (LX_FACE_ask_oriented_surf(face, &surface, &orientation) != LX_ERROR_none ||
      LX_ENTITY_ask_class(surface, &surfaceClass) != LX_ERROR_none ||
      surfaceClass != LX_CLASS_plane || LX_PLANE_ask(surface, &plane) != LX_ERROR_none)
    return false;
  const LX_FACE_find_interior_vec_o_t pointOptions;
  const LX_TOPOL_eval_mass_props_o_t massOptions;
  double mass = 0;
  planar.index = index;
  planar.face = face;
  // Flipped where the face runs against its surface, as in SurfaceNumbers, so that the normal
  // points out of the solid.
  planar.normal = Along({{0, 0, 0}}, plane.basis_set.axis, orientation ? 1 : -1);
  // Without a point inside, the drag starts at the plane's own point; unmeasured, the face
  // counts as of no area.
  if (LX_FACE_find_interior_vec(face, &pointOptions, &planar.point) != LX_ERROR_none)
    planar.point = plane.basis_set.location;
  if (LX_TOPOL_eval_mass_props(1, &face, 1.0, &massOptions, &planar.area, &mass, nullptr, nullptr,
                               nullptr) != LX_ERROR_none)
    planar.area = 0;
  return true;
}

std::vector<PlanarFace> ModelFaces::LargestPlanar(size_t count) const {
  std::vector<PlanarFace> planar;
  for (size_t i = 0; i < m_faces.size(); ++i) {
    PlanarFace face;
    if (Planar(int(i), face)) planar.push_back(face);
  }
  // Equal areas keep the faces' order, so the list reads the same in every run.
  std::stable_sort(planar.begin(), planar.end(),
                   [](const PlanarFace& a, const PlanarFace& b) { return a.area > b.area; });
  // A count larger than the number of planar faces returns them all; the list is never padded.
  if (planar.size() > count) planar.resize(count);
  return planar;
}

// Faces are paired by tag alone, so both lists must come from states of the same model whose tags
// still mean the same faces. A face with equal surface and box appears in no list.
FaceChanges ModelFaces::Compare(const std::vector<FaceState>& before,
                                const std::vector<FaceState>& after) {
  // Starting at 1 keeps the tolerance from falling below 1e-9 for tiny or empty boxes. The size is
  // the longest side of any one face's box before the edit: 100 gives a tolerance of 1e-7.
  double size = 1;
  std::unordered_map<LX_TAG_t, const FaceState*> earlier;
  for (const FaceState& state : before) {
    size = std::max(size, Size(state.box));
    earlier.emplace(state.face, &state);
  }
  const double tolerance = kSameFraction * size;
  FaceChanges changes;
  for (const FaceState& now : after) {
    const auto found = earlier.find(now.face);
    if (found == earlier.end()) {
      changes.added.push_back(now.face);
      continue;
    }
    const FaceState& then = *found->second;
    // Matched faces leave the map, so that what remains at the end is gone. `then` stays valid,
    // because it refers to the element of `before` and not to the map entry.
    earlier.erase(found);
    const bool sameBox = Same(then.box.coord, now.box.coord, 6, tolerance);
    const bool analytic = !then.surface.empty() || !now.surface.empty();
    // The lengths are compared before the numbers, since Same reads as many from the second list
    // as from the first.
    const bool sameSurface =
        then.surfaceClass == now.surfaceClass && then.surface.size() == now.surface.size() &&
        Same(then.surface.data(), now.surface.data(), then.surface.size(), tolerance);
    // A plane pushed from offset 40 to 45 has moved. A side wall that only grew taller keeps its
    // normal and offset and is resized. A free-form face has no numbers to compare, so a changed
    // box counts as moved.
    if (!sameSurface || (!analytic && !sameBox))
      changes.moved.push_back(now);
    else if (!sameBox)
      changes.resized.push_back(now);
  }
  // Walks `before` rather than the map, whose order is not defined, so the faces gone are listed
  // in their original order.
  for (const FaceState& state : before)
    if (earlier.count(state.face)) changes.gone.push_back(state.face);
  return changes;
}

std::string ModelFaces::Describe(const FaceState& state) {
  const std::vector<double>& s = state.surface;
  // Without numbers the switch is given 0 and takes the default, so that no case reads from an
  // empty list.
  switch (s.empty() ? 0 : state.surfaceClass) {
    case LX_CLASS_plane:
      return "plane at " + Text(state.point) + " normal " + Text(Vector(s, 0));
    case LX_CLASS_cyl:
      return "cylinder radius " + Number(s[6]) + " axis " + Text(Vector(s, 0)) + " through " +
             Text(Vector(s, 3));
    case LX_CLASS_cone:
      // The angle is held in radians and printed in degrees: pi / 4 reads 45.
      return "cone half-angle " + Number(s[6] * 180 / M_PI) + " deg axis " + Text(Vector(s, 0)) +
             " apex " + Text(Vector(s, 3));
    case LX_CLASS_sphere:
      return "sphere radius " + Number(s[3]) + " centre " + Text(Vector(s, 0));
    case LX_CLASS_torus:
      return "torus radii " + Number(s[6]) + ", " + Number(s[7]) + " axis " + Text(Vector(s, 3)) +
             " centre " + Text(Vector(s, 0));
    default:
      return std::string(ClassName(state.surfaceClass)) + " at " + Text(state.point);
  }
}

}  // namespace example
