// Plates and joints of sheet-metal bodies: queries, edits, candidate bend faces and the plate
// network test that picks the dominant side of an offset.
#include <lithocore/lx.h>

#include <algorithm>
#include <set>

#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

using kwmdetail::AnalyticData;
using kwmdetail::AnalyticOf;
using kwmdetail::AskOfTag;
using kwmdetail::ChangeOfTag;
using kwmdetail::FreeArray;
using kwmdetail::Options1;
using kwmdetail::ResultOut;
using kwmdetail::ScopedCallJournal;
using kwmdetail::TakeArray;

namespace {

// Stands for an item whose class could not be read. ItemAskClass returns it and
// ItemIsNotClass50543 tests for it, so both must use the same value.
constexpr int32_t kUnknownItem = 500;

// Copies the array into the vector (replacing it) when the toolkit gave one; releases it.
void TakeInto(int count, int* array, std::vector<int32_t>* out) {
  // A null array leaves the vector as it was, so callers that want an empty list must clear it
  // first. An array nobody asked for is still released.
  if (array && out)
    *out = TakeArray(count, array);
  else
    FreeArray(array);
}

// Lookup for the loops in this file that needs no ResultType. Unlike JointAskPlates it leaves the
// outputs untouched on failure, so callers initialise them and test the return value.
bool JointPlates(ZEM::Version version, int32_t joint, int32_t& plate1, int32_t& plate2) {
  KWM_options_s options = Options1(version);
  int p1 = 0;
  int p2 = 0;
  if (KWM_JOINT_ask_plates(joint, &options, &p1, &p2) != 0) return false;
  plate1 = p1;
  plate2 = p2;
  return true;
}

bool ExtentsCompare(ZEM::Version version, int32_t plate, int32_t neighbour, int32_t joint) {
  double extents[2] = {0.0, 0.0};
  int32_t error = 0;
  if (!KWMUtils::PlatePairLayerExtents(version, plate, neighbour, joint, extents, error))
    return false;
  // True when the plate reaches no farther from the bend than its neighbour, with near equality
  // counting as true: 3 against 5 and 4 against 4 pass, 5 against 3 does not. Plates without a
  // common bend cylinder have already given false.
  return DoubleEqual(extents[0], extents[1], 1e-8) || extents[0] < extents[1];
}

}  // namespace

// Returns the number of joints and, if wanted, their tags; pass null to get just the count. A zero
// plate, a failure and a plate without joints all return 0, so the result has to be read to tell
// them apart.
int32_t KWMUtils::PlateAskJoints(ZEM::Version version, int32_t plate, std::vector<int32_t>* joints,
                                 ZEM::ResultType* result) {
  ResultOut r(result);
  if (joints) joints->clear();
  if (plate == 0) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return 0;
  }
  KWM_options_s options = Options1(version);
  int count = 0;
  int* array = nullptr;
  const int32_t code = KWM_PLATE_ask_joints(plate, &options, &count, &array);
  // Taken over before the code is checked, so that an array handed out by a failing call is
  // released too. The list is then cleared again in the failure branch.
  TakeInto(count, array, joints);
  if (code != 0) {
    if (joints) joints->clear();
    return 0;
  }
  r.Set(ZEM::ResultTypeSuccess);
  return count;
}

namespace {

// Both sides of a plate's layer faces, and whether the toolkit gave an array for each side.
struct LayerSides {
  // Kept apart from the face lists because a null array and an empty one are treated differently:
  // PlateAskLayerFaces touches the caller's vector only for a side that has an array.
  bool has[2] = {false, false};
  std::vector<int32_t> faces[2];
};

// Shared by the two layer queries below, which differ only in how they hand the faces out. On
// false the caller must leave its outputs alone.
bool AskLayerSides(ZEM::Version version, int32_t plate, ResultOut& r, LayerSides& sides) {
  if (plate == 0) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return false;
  }
  KWM_options_s options = Options1(version);
  int counts[2] = {0, 0};
  int* arrays[2] = {nullptr, nullptr};
  const int32_t code =
      KWM_PLATE_ask_layer_faces(plate, &options, &counts[0], &arrays[0], &counts[1], &arrays[1]);
  // Both arrays are taken over before the code is tested, so none stays allocated when the call
  // fails.
  for (int32_t i = 0; i < 2; ++i) {
    sides.has[i] = arrays[i] != nullptr;
    sides.faces[i] = TakeArray(counts[i], arrays[i]);
  }
  if (code != 0) return false;
  r.Set(ZEM::ResultTypeSuccess);
  return true;
}

}  // namespace

void KWMUtils::PlateAskLayerFaces(ZEM::Version version, int32_t plate, std::vector<int32_t>& faces,
                                  ZEM::ResultType* result) {
  ResultOut r(result);
  LayerSides sides;
  if (!AskLayerSides(version, plate, r, sides)) return;
  // Side 1 replaces the caller's list and side 2 is added to it. When side 1 has no array the old
  // contents remain, so pass an empty vector, as the callers in this file do.
  if (sides.has[0]) faces = sides.faces[0];
  if (sides.has[1]) faces.insert(faces.end(), sides.faces[1].begin(), sides.faces[1].end());
}

// Either side may be null when it is not needed. On success a requested vector is replaced, and
// emptied if its side has no array; on failure neither vector is touched.
void KWMUtils::PlateAskLayerFacesBySide(ZEM::Version version, int32_t plate,
                                        std::vector<int32_t>* side1, std::vector<int32_t>* side2,
                                        ZEM::ResultType* result) {
  ResultOut r(result);
  LayerSides sides;
  if (!AskLayerSides(version, plate, r, sides)) return;
  std::vector<int32_t>* outs[2] = {side1, side2};
  for (int32_t i = 0; i < 2; ++i) {
    if (!outs[i]) continue;
    outs[i]->clear();
    // The lists belong to the local sides and are not read again, so they can be moved out.
    if (sides.has[i]) *outs[i] = std::move(sides.faces[i]);
  }
}

// True means side 1. False does not prove side 2: it is also the answer for a face that is not on
// the plate and for a failed query.
bool KWMUtils::PlateAskLayerFaceSide(ZEM::Version version, int32_t face, int32_t plate) {
  std::vector<int32_t> side1;
  PlateAskLayerFacesBySide(version, plate, &side1, nullptr, nullptr);
  return std::find(side1.begin(), side1.end(), face) != side1.end();
}

void KWMUtils::PlateAskBorderFaces(ZEM::Version version, int32_t plate, std::vector<int32_t>* faces,
                                   ZEM::ResultType* result) {
  ResultOut r(result);
  if (plate == 0) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return;
  }
  KWM_options_s options = Options1(version);
  int count = 0;
  int* array = nullptr;
  const int32_t code = KWM_PLATE_ask_border_faces(plate, &options, &count, &array);
  if (code != 0) {
    // TakeInto is not reached on this path, so the array has to be released here. The caller's
    // list keeps its contents.
    FreeArray(array);
    return;
  }
  // TakeInto skips a null array, so without this a plate that has no border faces would leave the
  // caller's old faces in place.
  if (faces) faces->clear();
  TakeInto(count, array, faces);
  r.Set(ZEM::ResultTypeSuccess);
}

// Lists side 1, then side 2, then the border faces. If the layer query fails the list stays empty.
bool KWMUtils::PlateAskAllFaces(ZEM::Version version, int32_t plate, std::vector<int32_t>& faces) {
  faces.clear();
  std::vector<int32_t> side1;
  std::vector<int32_t> side2;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  PlateAskLayerFacesBySide(version, plate, &side1, &side2, &result);
  if (result != ZEM::ResultTypeSuccess) return false;
  faces = side1;
  faces.insert(faces.end(), side2.begin(), side2.end());
  std::vector<int32_t> border;
  PlateAskBorderFaces(version, plate, &border, &result);
  // The layer faces stay in the list whatever the border query reports, so callers should check
  // the return value before relying on it as complete.
  faces.insert(faces.end(), border.begin(), border.end());
  return result == ZEM::ResultTypeSuccess;
}

double KWMUtils::PlateAskThickness(ZEM::Version version, int32_t plate, ZEM::ResultType* result) {
  return AskOfTag(version, plate, result, 0.0, KWM_PLATE_ask_thickness);
}

// The fallback 0 also serves as the value for no identifier, which is why PlateSetIdentifier flags
// 0 as missing input.
int32_t KWMUtils::PlateAskIdentifier(ZEM::Version version, int32_t plate, ZEM::ResultType* result) {
  return AskOfTag<int>(version, plate, result, 0, KWM_PLATE_ask_identifier);
}

// Judges the layer by its first face. A plate without layer faces, or one that cannot be queried,
// gives 0.
int32_t KWMUtils::PlateAskLayerGeometryClass(ZEM::Version version, int32_t plate) {
  std::vector<int32_t> faces;
  PlateAskLayerFaces(version, plate, faces, nullptr);
  if (faces.empty()) return 0;
  LXUtils lx;
  // None of the analytic values is needed, so every output is null and only the returned class is
  // used.
  return lx.GetAnalyticData(faces.front(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr);
}

// Gives a point and direction for one side of the plate: location and oriented normal for a plane,
// axis position and axis direction for a cylinder. Callers have to know the class to read the
// direction correctly.
Dir KWMUtils::PlateAskLayerGeometry(ZEM::Version version, int32_t plate, Vec* point,
                                    ZEM::ResultType* result, bool side1) {
  ResultOut r(result);
  Dir zero;
  zero.z = 0.0;  // the zero direction: no layer geometry
  if (plate == 0) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return zero;
  }
  std::vector<int32_t> first;
  std::vector<int32_t> second;
  PlateAskLayerFacesBySide(version, plate, &first, &second, r.out);
  if (r.Get() != ZEM::ResultTypeSuccess) return zero;
  LXUtils lx;
  int32_t kind = -1;
  // Both sides are checked even though only one is asked for. A plate with a plane on one side and
  // a cylinder on the other is refused, as is one that mixes classes within a side.
  for (const std::vector<int32_t>* side : {&first, &second})
    for (int32_t face : *side) {
      const int32_t faceKind = lx.TopolAskGeometryClass(face);
      if (kind != -1 && faceKind != kind) {
        r.Set(ZEM::ResultTypeObjectNotFound);
        return zero;
      }
      kind = faceKind;
    }
  const std::vector<int32_t>& chosen = side1 ? first : second;
  // A kind still at -1 means neither side had a face, and it fails here too. The chosen side can
  // be empty while the other is not, hence the separate test before front().
  if ((kind != LX_CLASS_plane && kind != LX_CLASS_cyl) || chosen.empty()) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return zero;
  }
  const int32_t face = chosen.front();
  if (kind == LX_CLASS_plane) {
    if (point) *point = lx.PlaneAskLocationOfFace(face);
    return lx.PlaneAskOrientedNormal(face);
  }
  const AnalyticData a = AnalyticOf(face);
  if (point) *point = a.position;
  return a.direction;
}

// Adds the plate at the far end of each joint to the list without clearing it. A neighbour joined
// twice is added twice, so the returned number counts joints, not distinct plates.
int32_t KWMUtils::PlateAskNeighbourPlates(ZEM::Version version, int32_t plate,
                                          std::vector<int32_t>* plates, ZEM::ResultType* result) {
  ResultOut r(result);
  std::vector<int32_t> joints;
  const int32_t count = PlateAskJoints(version, plate, &joints, r.out);
  if (r.Get() != ZEM::ResultTypeSuccess) return 0;
  for (int32_t joint : joints) {
    if (joint == 0) {
      r.Set(ZEM::ResultTypeObjectNotFound);
      return 0;
    }
    int32_t p1 = 0, p2 = 0;
    // A joint that cannot be read ends the query with 0, but plates added before it stay in the
    // caller's list.
    if (!JointPlates(version, joint, p1, p2)) {
      r.Set(ZEM::ResultTypeFailure);
      return 0;
    }
    if (plates) plates->push_back(p1 == plate ? p2 : p1);
  }
  return count;
}

// Joints that cannot be read are skipped and no error is reported. If several joints link the two
// plates, the last one listed is returned, while PlatesFindJoint stops at the first.
int32_t KWMUtils::PlatesAskJoint(ZEM::Version version, int32_t plate1, int32_t plate2) {
  std::vector<int32_t> joints;
  PlateAskJoints(version, plate1, &joints, nullptr);
  int32_t found = 0;
  for (int32_t joint : joints) {
    int32_t p1 = 0, p2 = 0;
    if (JointPlates(version, joint, p1, p2) && (p1 == plate2 || p2 == plate2)) found = joint;
  }
  return found;
}

// Goes from the vertex to its edges, to their faces, to the plate. The first face that belongs to
// a plate decides, so for a vertex shared by several plates the answer depends on the order of the
// edges.
int32_t KWMUtils::VertexAskPlate(ZEM::Version version, int32_t vertex) {
  LXUtils lx;
  std::vector<int32_t> edges;
  lx.VertexAskEdges(vertex, edges, nullptr);
  KWM_options_s options = Options1(version);
  for (int32_t edge : edges) {
    std::vector<int32_t> faces;
    lx.EdgeAskFaces(edge, faces);
    for (int32_t face : faces) {
      if (face == 0) continue;
      int plate = 0;
      if (KWM_FACE_ask_plate(face, &options, &plate) == 0 && plate != 0) return plate;
    }
  }
  return 0;
}

int32_t KWMUtils::ItemAskClass(ZEM::Version version, int32_t item) {
  KWM_options_s options = Options1(version);
  int itemClass = kUnknownItem;
  // The constant is returned explicitly, so it does not matter what a failing call left in
  // itemClass.
  if (KWM_ITEM_ask_class(item, &options, &itemClass) != 0) return kUnknownItem;
  return itemClass;
}

bool KWMUtils::ItemIsNotClass50543(ZEM::Version version, int32_t item) {
  const int32_t itemClass = ItemAskClass(version, item);
  // An item whose class cannot be read is not reported as different: 50543 and 500 both give
  // false, other classes give true.
  return itemClass != 50543 && itemClass != kUnknownItem;
}

// Both sides need at least one face. The new plate's tag is returned, and 0 stands for missing
// input as well as for a refusal by the toolkit.
int32_t KWMUtils::FaceMakePlate(ZEM::Version version, const std::vector<int32_t>& side1,
                                const std::vector<int32_t>& side2, int32_t passThrough,
                                KWM_options_s* options, ZEM::ResultType* result) {
  ResultOut r(result);
  if (side1.empty() || side2.empty()) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return 0;
  }
  // Writes the version into the caller's own options, so they are changed by this call; the other
  // fields are up to the caller.
  kwmdetail::WriteVersion(version, options);
  int plate = 0;
  int32_t code = 0;
  {
    // The inner block ends the journal entry right after the toolkit call, before its code is
    // evaluated.
    ScopedCallJournal journal("KWM_FACE_make_plate");
    code = KWM_FACE_make_plate(static_cast<int>(side1.size()), side1.data(),
                               static_cast<int>(side2.size()), side2.data(), passThrough, options,
                               &plate);
  }
  if (code != 0) return 0;
  r.Set(ZEM::ResultTypeSuccess);
  return plate;
}

// Same order of steps as FaceMakePlate, but with the joint's own options type. The caller's
// options are changed here too, as the version is written into them.
int32_t KWMUtils::PlateMakeJoint(ZEM::Version version, int32_t plate1, int32_t plate2,
                                 int32_t passThrough, KWM_PLATE_make_joint_o_s& options,
                                 ZEM::ResultType* result) {
  ResultOut r(result);
  if (plate1 == 0 || plate2 == 0) {
    r.Set(ZEM::ResultTypeObjectNotFound);
    return 0;
  }
  kwmdetail::WriteVersion(version, &options);
  int joint = 0;
  int32_t code = 0;
  {
    ScopedCallJournal journal("KWM_PLATE_make_joint");
    code = KWM_PLATE_make_joint(plate1, plate2, passThrough, &options, &joint);
  }
  if (code != 0) return 0;
  r.Set(ZEM::ResultTypeSuccess);
  return joint;
}

void KWMUtils::PlateAddBorderFaces(ZEM::Version version, int32_t plate,
                                   const std::vector<int32_t>& faces, ZEM::ResultType* result) {
  // An empty face list is flagged as missing input just like a zero plate; it does not count as a
  // successful call that adds nothing.
  ChangeOfTag(version, plate == 0 || faces.empty(), "KWM_PLATE_add_border_faces", result,
              [&](const KWM_options_s* options) {
                return KWM_PLATE_add_border_faces(plate, static_cast<int>(faces.size()),
                                                  faces.data(), options);
              });
}

void KWMUtils::PlateSetIdentifier(ZEM::Version version, int32_t plate, int32_t identifier,
                                  ZEM::ResultType* result) {
  ChangeOfTag(version, plate == 0 || identifier == 0, "KWM_PLATE_set_identifier", result,
              [&](const KWM_options_s* options) {
                return KWM_PLATE_set_identifier(plate, identifier, options);
              });
}

// Looks at each edge of plate 1's layers. If a layer face of plate 2 lies across it, the plates
// meet directly and the edge is reported; any other face there becomes a candidate if it also
// shares an edge with plate 2's layers. Both lists are appended to.
void KWMUtils::JointCandidateFaces(ZEM::Version version, int32_t plate1, int32_t plate2,
                                   std::vector<int32_t>& faces, std::vector<int32_t>& edges) {
  std::vector<int32_t> layer1;
  std::vector<int32_t> layer2;
  PlateAskLayerFaces(version, plate1, layer1, nullptr);
  PlateAskLayerFaces(version, plate2, layer2, nullptr);
  const std::set<int32_t> l1(layer1.begin(), layer1.end());
  const std::set<int32_t> l2(layer2.begin(), layer2.end());
  LXUtils lx;
  std::set<int32_t> e1;
  std::set<int32_t> e2;
  for (int32_t face : l1) lx.FaceAddEdgesToSet(face, e1);
  for (int32_t face : l2) lx.FaceAddEdgesToSet(face, e2);
  // Seeded with the caller's faces, so a face already listed is not added again. A bend face that
  // touches plate 1 along two edges is likewise added once.
  std::set<int32_t> appended(faces.begin(), faces.end());
  for (int32_t edge : e1) {
    std::vector<int32_t> edgeFaces;
    lx.EdgeAskFaces(edge, edgeFaces);
    bool marked = false;
    for (int32_t face : edgeFaces) {
      if (l2.count(face)) {
        marked = true;
        continue;
      }
      // The other layer faces of plate 1 are neighbours within the plate and cannot be the link to
      // plate 2.
      if (l1.count(face)) continue;
      std::vector<int32_t> around;
      lx.FaceAskEdges(face, around);
      // One edge shared with plate 2's layers is enough, so the search stops at the first.
      for (int32_t other : around)
        if (e2.count(other)) {
          if (appended.insert(face).second) faces.push_back(face);
          break;
        }
    }
    // Done after the loop over the faces, so an edge is listed once even if more than one of its
    // faces lies on plate 2.
    if (marked) edges.push_back(edge);
  }
}

// Gathers the faces that link both layers, keeps the cylinders whose axis suits both plates, and
// takes the smallest radius as inner and the largest as outer. Either both are found or both are
// 0.
void KWMUtils::JointFindInnerAndOuterFaces(ZEM::Version version, int32_t plate1, int32_t plate2,
                                           int32_t& inner, int32_t& outer,
                                           std::vector<int32_t>& edges) {
  inner = 0;
  outer = 0;
  std::vector<int32_t> layer1;
  std::vector<int32_t> layer2;
  PlateAskLayerFaces(version, plate1, layer1, nullptr);
  PlateAskLayerFaces(version, plate2, layer2, nullptr);
  if (layer1.empty() || layer2.empty()) return;
  const AnalyticData a1 = AnalyticOf(layer1.front());
  const AnalyticData a2 = AnalyticOf(layer2.front());
  // The axis of a bend lies in the plane of a flat plate, so it is perpendicular to that plate's
  // normal: a normal along z accepts an axis along x. For a curved plate the bend axis must run
  // parallel to the plate's own.
  auto fits = [](const AnalyticData& plate, const Dir& axis) {
    return plate.kind == LX_CLASS_plane ? Dir::IsPerpendicular(axis, plate.direction)
                                        : Dir::IsParallel(axis, plate.direction);
  };
  double innerRadius = 0.0;
  double outerRadius = 0.0;
  if ((a1.kind == LX_CLASS_plane || a1.kind == LX_CLASS_cyl) &&
      (a2.kind == LX_CLASS_plane || a2.kind == LX_CLASS_cyl)) {
    std::vector<int32_t> candidates;
    JointCandidateFaces(version, plate1, plate2, candidates, edges);
    for (int32_t face : candidates) {
      const AnalyticData c = AnalyticOf(face);
      if (c.kind != LX_CLASS_cyl || !fits(a1, c.direction) || !fits(a2, c.direction) ||
          c.radius <= 0.0)
        continue;
      // The test for 0 lets the first fitting cylinder seed both ends of the range; a single
      // candidate therefore becomes inner and outer at once and is sorted out after the loop.
      if (inner == 0 || c.radius < innerRadius) {
        inner = face;
        innerRadius = c.radius;
      }
      if (outer == 0 || c.radius > outerRadius) {
        outer = face;
        outerRadius = c.radius;
      }
    }
  }
  // Two different radii are required. Radii 2 and 3 give a pair, while a lone cylinder of radius 2
  // gives 2 < 2 and is refused; the edges are then dropped as well.
  if (inner != 0 && outer != 0 && innerRadius < outerRadius) return;
  inner = 0;
  outer = 0;
  edges.clear();
}

// Measures how far the first layer face of each plate reaches from the bend the plates share;
// extents[0] belongs to plate1 and extents[1] to plate2. The joint argument is not used, and error
// is always 0, so only the return value tells whether the extents were set.
bool KWMUtils::PlatePairLayerExtents(ZEM::Version version, int32_t plate1, int32_t plate2, int32_t,
                                     double extents[2], int32_t& error) {
  error = 0;
  std::vector<int32_t> a;
  std::vector<int32_t> b;
  PlateAskLayerFaces(version, plate1, a, nullptr);
  PlateAskLayerFaces(version, plate2, b, nullptr);
  std::vector<int32_t> aroundA;
  std::vector<int32_t> aroundB;
  FacesCollectAdjacentFaces(a, aroundA);
  FacesCollectAdjacentFaces(b, aroundB);
  std::vector<int32_t> bends;
  SortedIntersection(aroundA, aroundB, bends);
  AnalyticData kept;
  bool cylinder = false;
  for (int32_t face : bends) {
    kept = AnalyticOf(face);
    cylinder = cylinder || kept.kind == LX_CLASS_cyl;
  }
  // Without a cylinder among the common faces there is nothing to measure from, and the extents
  // keep the caller's values.
  if (!cylinder) return false;
  LXUtils lx;
  const std::vector<int32_t>* sides[2] = {&a, &b};
  for (int32_t i = 0; i < 2; ++i) {
    extents[i] = 0.0;
    if (sides[i]->empty()) continue;
    const int32_t first = sides[i]->front();
    const AnalyticData layer = AnalyticOf(first);
    // This direction is perpendicular to the bend axis and to the layer normal, so it points
    // across the plate, away from the bend. With the axis along y and the layer normal along z it
    // runs along x, and a vertex 40 away from the axis in x counts as 40.
    const Dir normal = Dir::UnitNormal(kept.direction, layer.direction);
    std::vector<int32_t> vertices;
    lx.FaceAskVertices(first, vertices);
    for (int32_t vertex : vertices) {
      const double distance =
          DistancePointToPlane(lx.VertexAskPosition(vertex), kept.position, normal);
      // The farthest vertex decides; starting from 0.0 means the extent is never negative.
      if (distance > extents[i]) extents[i] = distance;
    }
  }
  return true;
}

// Compares the plate with its neighbours across their bends. True is also returned when a query
// fails, so callers must check the result before trusting it. A joint that is not face to face
// settles the answer as false at once.
bool KWMUtils::PlateNetwork(ZEM::Version version, int32_t plate, ZEM::ResultType* result) {
  ResultOut r(result);
  std::vector<int32_t> joints;
  PlateAskJoints(version, plate, &joints, r.out);
  if (r.Get() != ZEM::ResultTypeSuccess) return true;
  std::vector<std::pair<int32_t, int32_t>> neighbours;  // (plate, joint)
  for (int32_t joint : joints) {
    if (joint == 0) {
      r.Set(ZEM::ResultTypeObjectNotFound);
      return true;
    }
    int32_t p1 = 0, p2 = 0;
    if (!JointPlates(version, joint, p1, p2)) {
      r.Set(ZEM::ResultTypeFailure);
      return true;
    }
    const bool faceToFace = JointPlatesFaceToFace(version, joint, r.out);
    if (r.Get() != ZEM::ResultTypeSuccess) return true;
    if (!faceToFace) return false;
    neighbours.emplace_back(p1 == plate ? p2 : p1, joint);
  }
  // Between two neighbours one favourable comparison is enough. Extents of 4 against 6 and 4
  // against 3 give true; 5 against 3 and 5 against 4 give false.
  if (neighbours.size() == 2) {
    for (const auto& [neighbour, joint] : neighbours)
      if (ExtentsCompare(version, plate, neighbour, joint)) return true;
    return false;
  }
  // No neighbours, or more than two, give false. What follows deals with a plate at the end of a
  // chain.
  if (neighbours.size() != 1) return false;
  const auto [neighbour, joint] = neighbours.front();
  std::vector<int32_t> theirs;
  PlateAskJoints(version, neighbour, &theirs, nullptr);
  // The neighbour has no other joint, so the two plates are the whole chain and a direct
  // comparison decides.
  if (theirs.size() == 1) return ExtentsCompare(version, plate, neighbour, joint);
  // A neighbour with three or more joints is a branching point and gives true without measuring. A
  // failed query leaves the list empty and takes the same way out.
  if (theirs.size() != 2) return true;
  const int32_t other = theirs[0] == joint ? theirs[1] : theirs[0];
  // If the neighbour's second joint is not face to face, the plate behind it is left out of the
  // comparison and the answer is true.
  if (!JointPlatesFaceToFace(version, other, nullptr)) return true;
  int32_t p1 = 0, p2 = 0;
  if (!JointPlates(version, other, p1, p2)) return false;
  // The plate at the other end of the neighbour's second joint, which makes a chain of three:
  // plate, neighbour, far.
  const int32_t far = p1 == neighbour ? p2 : p1;
  double first[2] = {0.0, 0.0};
  double second[2] = {0.0, 0.0};
  int32_t error = 0;
  if (!PlatePairLayerExtents(version, plate, neighbour, joint, first, error) ||
      !PlatePairLayerExtents(version, neighbour, far, other, second, error))
    return false;
  // True when the plate reaches no farther than the neighbour or than the far plate. With first
  // {5, 3} and second {3, 6}, 5 is above 3 but below 6, so the answer is true; with second {3, 4}
  // it is false.
  return DoubleEqual(first[0], first[1], 1e-8) || first[0] < first[1] ||
         DoubleEqual(first[0], second[1], 1e-8) || first[0] < second[1];
}

// Gives the ends of a straight edge as signed distances from point along direction. An edge that
// is not a line, or not parallel to direction, is refused and leaves a and b unchanged.
bool KWMUtils::LineEdgeEndsAlongDirection(int32_t edge, const Vec& point, const Dir& direction,
                                          double& a, double& b) {
  const AnalyticData line = AnalyticOf(edge);
  if (line.kind != LX_CLASS_line || !Dir::IsParallel(line.direction, direction)) return false;
  LXUtils lx;
  std::vector<Vec> positions;
  lx.EdgeAskVertexPositions(edge, positions);
  // Both ends are needed; an edge with any other number of vertex positions has no pair of values
  // to return.
  if (positions.size() != 2) return false;
  // The values follow the order of the edge's vertices, not the direction, so a can be larger than
  // b. Measured from the origin along x, ends at x = 7 and x = 2 give a = 7 and b = 2.
  a = Vec::Dot(positions[0] - point, direction);
  b = Vec::Dot(positions[1] - point, direction);
  return true;
}

}  // namespace ZEMUNIT015
