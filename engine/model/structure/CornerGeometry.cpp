// A corner's thickness faces read back from its feature, the faces next to them, the symmetry
// plane between its base plates and the gap test of a simple corner.
#include <lithocore/lx.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "session/FilterCornerCPFs.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Angles in this code are in radians. The two constants are 90 and 45 degrees.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr int32_t kNotSimpleCorner = ZEM::ResultTypeNotApplicable;
constexpr int32_t kSideNotCoplanar = ZEM::ResultTypeCornerNotFitting;

void Store(ZEM::ResultType& result, int32_t code) { result = static_cast<ZEM::ResultType>(code); }

Dir Unit(const Vec& v) {
  Vec out;
  Vec::Normalise(v, out);
  Dir d;
  d.x = out.x;
  d.y = out.y;
  d.z = out.z;
  return d;
}

// A face's plane with the normal oriented by the face's sense.
bool OrientedPlane(int32_t face, const ZEMBody& body, Vec& point, Dir& normal) {
  // With an empty change set no solved movement enters, so the plane describes the face as the
  // body has it now.
  const EntityChanges none;
  return UpdateManager::TransformPlanarFace(face, none, &body, point, normal);
}

}  // namespace

// Fills two parallel lists in which labels[i] belongs to faces[i]. Without a CPF or a session it
// returns false and leaves both lists untouched.
bool Corner::ReadFacesAndLabels(std::vector<int32_t>& faces, std::vector<int32_t>& labels) const {
  const int32_t cpf = GetCPF();
  Interaction* session = GetInteraction();
  if (cpf == 0 || session == nullptr) return false;
  FeatureMultipleBodyParameters& params =
      *session->GetFeatureMultipleBodyParameters(ZEMBody::FromEntity(cpf));
  KWMUtils::FeatAskAllTopols(session->GetVersion(), cpf, params, &faces, &labels, nullptr);
  // A missing label becomes 0, so labels[i] exists for each face. With three faces and labels {1,
  // -1} the third gets 0, which GetThicknessFaces skips and IsSingleLevel2BendCorner refuses.
  labels.resize(faces.size(), 0);
  return true;
}

// Adds the same number of entries to both lists, so that entries added together are the faces
// labelled +n and -n of one level. The map runs from the lowest label up, so negative labels come
// first and claim their positive partner. Labels {-1, 1, 2} add the faces of 1 and of 2 to side1,
// and the faces of -1 and an empty entry to side2.
bool Corner::GetThicknessFaces(std::vector<std::vector<int32_t>>& side1,
                               std::vector<std::vector<int32_t>>& side2) const {
  std::vector<int32_t> faces, labels;
  if (!ReadFacesAndLabels(faces, labels)) return false;
  std::map<int, std::vector<int32_t>> byLabel;
  for (size_t i = 0; i < faces.size(); ++i) byLabel[labels[i]].push_back(faces[i]);
  std::set<int> done;
  for (const auto& [label, group] : byLabel) {
    if (label == 0) continue;
    if (label < 0) {
      side2.push_back(group);
      const auto positive = byLabel.find(-label);
      // A level with no faces on side 1 still gets an empty entry, otherwise the indices of the
      // two lists would drift apart.
      side1.push_back(positive != byLabel.end() ? positive->second : std::vector<int32_t>());
      done.insert(-label);
    } else if (done.count(label) == 0) {
      side1.push_back(group);
      side2.emplace_back();
    }
  }
  return true;
}

// Appends to faces without clearing it first, and adds nothing when there is no session or the
// feature cannot be read.
void Corner::GetVariationalThicknessFaces(std::vector<int>& faces) {
  Interaction* session = GetInteraction();
  std::vector<std::vector<int32_t>> side1, side2;
  if (session == nullptr || !GetThicknessFaces(side1, side2)) return;
  for (const auto* side : {&side1, &side2})
    for (const std::vector<int32_t>& level : *side)
      for (int32_t face : level) {
        // Lives for the query of one face and ends before the next face is taken.
        FilterCornerCPFs unfiltered(session, false);
        if (session->TopolIsRemainVariational(face)) faces.push_back(face);
      }
}

void Corner::InsertPlates(std::set<int32_t>& plates) const {
  Interaction* session = GetInteraction();
  std::vector<std::vector<int32_t>> side1, side2;
  if (session == nullptr || !GetThicknessFaces(side1, side2)) return;
  // Several thickness faces can lie on one plate; the set keeps that plate once.
  for (const auto* side : {&side1, &side2})
    for (const std::vector<int32_t>& level : *side)
      for (int32_t face : level) plates.insert(session->FaceGetPlate(face));
}

// ---- Faces next to the corner's faces ----

bool Corner::CanFindMultipleCornerThicknessFacesByAdjacencySearch(
    const FaceCornerLabelMap& labels, int32_t startFace, std::set<int32_t>& found) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  LXUtils& lx = session->GetLXUtils();
  // Breadth-first search over thickness faces. Faces without a label carry the search on, while
  // labelled faces end it: those of this corner are collected, those of another corner act as
  // walls. Running from one border face, it thus sees just the corner faces reachable without
  // crossing a labelled face.
  std::vector<int32_t> frontier{startFace};
  std::set<int32_t> visited;
  while (!frontier.empty()) {
    std::vector<int32_t> next;
    for (int32_t face : frontier) {
      // Neighbours list each other, so without this check the search would go back and forth and
      // never end.
      if (!visited.insert(face).second) continue;
      std::set<int32_t> adjacent;
      lx.FaceAskAdjacentFaceSet(face, adjacent);
      for (int32_t neighbour : adjacent) {
        if (!session->FaceIsThicknessFace(neighbour)) continue;
        const auto label = labels.find(neighbour);
        if (label == labels.end()) {
          next.push_back(neighbour);
          continue;
        }
        if (label->second.first != this) continue;
        found.insert(neighbour);
        // Two faces settle the question, so the search stops here and found need not be complete.
        // After a false return it holds the one face reached, or none.
        if (found.size() >= 2) return true;
      }
    }
    frontier.swap(next);
  }
  return false;
}

// Returns the first planar, unlabelled border face of the plate that touches a face of this corner
// and whose run of thickness faces leads to no second one. Returns 0 when no border qualifies.
int32_t Corner::FindTopRowThicknessFaceForGeneralCornerPlate(
    int32_t plate, const FaceCornerLabelMap& labels) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return 0;
  LXUtils& lx = session->GetLXUtils();
  std::vector<int32_t> borders;
  KWMUtils::PlateAskBorderFaces(session->GetVersion(), plate, &borders, nullptr);
  for (int32_t border : borders) {
    if (labels.count(border) != 0) continue;
    Vec point;
    Dir normal;
    if (lx.GetAnalyticData(border, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                           nullptr, nullptr) != LX_CLASS_plane)
      continue;
    // A true result means two or more corner faces were reached; the size test also drops borders
    // that reach none.
    std::set<int32_t> found;
    if (CanFindMultipleCornerThicknessFacesByAdjacencySearch(labels, border, found) ||
        found.size() != 1)
      continue;
    // The search may have arrived at the corner face through other thickness faces, so direct
    // contact with the border is tested separately.
    std::set<int32_t> adjacent;
    lx.FaceAskAdjacentFaceSet(border, adjacent);
    if (adjacent.count(*found.begin()) != 0) return border;
  }
  return 0;
}

// For each of the two faces, looks among its neighbours for a layer face on either of the given
// plates and for one on some other plate. The result is true only when all four are found; after
// false the arrays may be partly filled, with 0 marking a gap.
bool Corner::FindAdjacentLayerFaces(const int32_t plates[2], const int32_t faces[2],
                                    int32_t onPlates[2], int32_t offPlates[2]) const {
  onPlates[0] = onPlates[1] = offPlates[0] = offPlates[1] = 0;
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  const ZEM::Version version = session->GetVersion();
  for (int k = 0; k < 2; ++k) {
    std::set<int32_t> adjacent;
    session->GetLXUtils().FaceAskAdjacentFaceSet(faces[k], adjacent);
    // The set is walked in ascending tag order, so among several candidates the lowest tag is
    // kept.
    for (int32_t face : adjacent) {
      if (onPlates[k] != 0 && offPlates[k] != 0) break;
      if (!KWMUtils::FaceIsLayerFace(version, face, nullptr)) continue;
      const int32_t plate = session->FaceGetPlate(face);
      if (plate == 0) continue;
      if (plate == plates[0] || plate == plates[1]) {
        if (onPlates[k] == 0) onPlates[k] = face;
      } else if (offPlates[k] == 0) {
        offPlates[k] = face;
      }
    }
  }
  return onPlates[0] != 0 && onPlates[1] != 0 && offPlates[0] != 0 && offPlates[1] != 0;
}

// Checks that both joints are round bends whose inner and outer cylinders share an axis, that the
// two inner axes lie in one plane, and that the inner radii agree. IsSatisfied uses the inner
// faces written here even further on, to find the layer faces beside the bends.
bool Corner::CheckBendPair(const int32_t platesA[2], const int32_t platesB[2], int32_t inner[2],
                           int32_t outer[2]) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  for (int k = 0; k < 2; ++k) {
    std::vector<int32_t> edges;
    inner[k] = outer[k] = 0;
    KWMUtils::JointFindInnerAndOuterFaces(session->GetVersion(), platesA[k], platesB[k],
                                          inner[k], outer[k], edges);
  }
  if (inner[0] == 0 || inner[1] == 0 || outer[0] == 0 || outer[1] == 0) return false;
  LXUtils& lx = session->GetLXUtils();
  Vec innerPoint[2], outerPoint[2];
  Dir innerAxis[2], outerAxis[2];
  double innerRadius[2] = {0, 0}, outerRadius[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    if (lx.GetAnalyticData(inner[k], nullptr, nullptr, &innerPoint[k], &innerAxis[k],
                           &innerRadius[k], nullptr, nullptr, nullptr, nullptr) !=
            LX_CLASS_cyl ||
        lx.GetAnalyticData(outer[k], nullptr, nullptr, &outerPoint[k], &outerAxis[k],
                           &outerRadius[k], nullptr, nullptr, nullptr, nullptr) != LX_CLASS_cyl)
      return false;
    if (!AreLinesCoincident(innerPoint[k], innerAxis[k], outerPoint[k], outerAxis[k]))
      return false;
  }
  // Coplanar axes are either parallel or meet in a point; skew bends are refused.
  return AreLinesCoplanar(innerPoint[0], innerAxis[0], innerPoint[1], innerAxis[1]) &&
         DoubleIsZero(innerRadius[0] - innerRadius[1]);
}

// ---- Angles ----

bool Corner::IsRightAngleBetweenEntities(Interaction* session, int32_t face1, int32_t face2,
                                         double* halfAngle) {
  Vec normals[2];
  LXUtils& lx = session->GetLXUtils();
  const int32_t faces[2] = {face1, face2};
  for (int k = 0; k < 2; ++k) {
    Dir normal;
    if (lx.FaceAskPlaneNormal(faces[k], normal, nullptr)) normals[k] = normal;
  }
  // For unit normals t apart, their difference stands 90 degrees minus t/2 from the first one, so
  // h is t/2. Normals 60 degrees apart give h = 30 degrees and true; 120 degrees apart give 60 and
  // false. Exactly 90 degrees apart gives 45 and false.
  const Dir d = Unit(normals[0] - normals[1]);
  const double h = kHalfPi - AngleBetweenDirs(d, Unit(normals[0]));
  if (halfAngle != nullptr) *halfAngle = h;
  return IsAngleBelowQuarterPi(h);
}

// The result is signed: directions 60 degrees apart give +30 degrees, 120 degrees apart give -30,
// both in radians.
double Corner::ComputeDeviationFromRightAngle(const Dir& a, const Dir& b) {
  return kHalfPi - AngleBetweenDirs(b, a);
}

// The small margin makes a value that is 45 degrees up to rounding count as not below. Negative
// values pass, since no absolute value is taken.
bool Corner::IsAngleBelowQuarterPi(double value) { return value < kQuarterPi - 1e-11; }

// ---- Symmetry plane ----

bool Corner::ComputeBasePlateSymmetryPlane(EntityChanges& changes, Vec& point,
                                           Dir& normal) const {
  // Two different base plates are needed, each with its layer face reference, because the plane is
  // built from the line where those two faces' planes meet.
  if (AreBasePlatesTheSame() || m_side1BasePlateLayerFace == nullptr ||
      m_side2BasePlateLayerFace == nullptr)
    return false;
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  const int32_t face1 = m_side1BasePlateLayerFace->GetEntityTag();
  const int32_t face2 = m_side2BasePlateLayerFace->GetEntityTag();
  const ZEMBody body = GetBody();
  Vec q1, q2, p0, c, r1, r2, solvedPoint;
  Dir n1, n2, m1, m2;
  if (!OrientedPlane(face1, body, q1, n1) || !OrientedPlane(face2, body, q2, n2) ||
      !IntersectPlanes(q1, n1, q2, n2, &p0, nullptr) ||
      !session->GetLXUtils().FaceFindInteriorVec(face1, c))
    return false;
  // The difference of the two normals is perpendicular to the line of intersection, so the sign
  // test below does not depend on which point of that line p0 is.
  const Dir n0 = Unit(n1 - n2);
  if (!UpdateManager::TransformPlanarFace(face1, changes, &body, r1, m1) ||
      !UpdateManager::TransformPlanarFace(face2, changes, &body, r2, m2) ||
      !IntersectPlanes(r1, m1, r2, m2, &solvedPoint, nullptr))
    return false;
  // The outputs are written only from here on, so a false return leaves them unchanged.
  point = solvedPoint;
  // The interior point belongs to the unsolved face, so the direction is decided there and then
  // applied to the solved normals, making the result point away from side 1. With n1 = (0,0,1), n2
  // = (1,0,0), the line through the origin and c = (-5,0,0), the dot product is negative and m2 -
  // m1 is taken.
  normal = Vec::Dot(p0 - c, n0) > 0 ? Unit(m1 - m2) : Unit(m2 - m1);
  return true;
}

// ---- Satisfaction of a simple corner ----

bool Corner::IsSingleLevel2BendCorner(int*, std::vector<int32_t>*,
                                      std::vector<ZEM::InvalidityType>*,
                                      std::vector<int32_t>* facesPerSide,
                                      int32_t* platesPerSide) const {
  if (m_cornerType != ZEM::CornerTypeFixedGapSize &&
      m_cornerType != ZEM::CornerTypeFixedGapSizeWithOverlap)
    return false;
  Interaction* session = GetInteraction();
  std::vector<int32_t> faces, labels;
  if (session == nullptr || !ReadFacesAndLabels(faces, labels)) return false;
  std::vector<int32_t> sides[2];
  // Labels 1 and -1 are the only ones accepted, which limits the corner to one level. Labels {1,
  // 1, -1} pass; {1, -1, 2} or a padded 0 end the test.
  for (size_t i = 0; i < faces.size(); ++i) {
    if (labels[i] == 1)
      sides[0].push_back(faces[i]);
    else if (labels[i] == -1)
      sides[1].push_back(faces[i]);
    else
      return false;
  }
  if (sides[0].empty() || sides[1].empty()) return false;
  int32_t plates[2] = {0, 0};
  ContourFlange* flanges[2] = {nullptr, nullptr};
  for (int s = 0; s < 2; ++s) {
    plates[s] = session->FaceGetPlate(sides[s].front());
    // A side must lie on a single plate, because the later tests use one plate per side.
    for (int32_t face : sides[s])
      if (session->FaceGetPlate(face) != plates[s]) return false;
    std::vector<int32_t> layers;
    KWMUtils::PlateAskLayerFaces(session->GetVersion(), plates[s], layers, nullptr);
    for (int32_t layer : layers) {
      std::vector<Reference*> references;
      Reference::FindInteractionReferences(session, layer, references, false);
      for (Reference* reference : references) {
        if (reference == nullptr) continue;
        std::vector<Object*> bound;
        reference->GetObjects(bound);
        for (Object* object : bound) {
          if (object == nullptr || object->GetObjectType() != ContourFlange::kObjectType) continue;
          auto* flange = static_cast<ContourFlange*>(object);
          // A binding through the flange's own base face does not make it the flange of this side.
          if (flange->IsBaseFaceReference(reference)) continue;
          // One side may lead to one contour flange at most, though that flange may turn up
          // through several references.
          if (flanges[s] != nullptr && flanges[s] != flange) return false;
          flanges[s] = flange;
        }
      }
    }
  }
  // Sides with no flange at all are accepted; only the same flange on both sides is refused.
  const bool oneFlange = flanges[0] != nullptr && flanges[0] == flanges[1];
  if (oneFlange || !AreBasePlatesTheSame()) return false;
  if (facesPerSide != nullptr) {
    facesPerSide[0] = sides[0];
    facesPerSide[1] = sides[1];
  }
  if (platesPerSide != nullptr) {
    platesPerSide[0] = plates[0];
    platesPerSide[1] = plates[1];
  }
  return true;
}

// Checks run from shape to size. If the corner is not of the simple kind, result says so and no
// invalidity is added. If a side's faces are not coplanar, result and an invalidity both report
// it. Later misses return false with result still at success, so callers must look at the return
// value too.
bool Corner::IsSatisfied(ZEM::ResultType& result, int* count, std::vector<int32_t>* tags,
                         std::vector<ZEM::InvalidityType>* kinds) const {
  result = ZEM::ResultTypeSuccess;
  std::vector<int32_t> sides[2];
  int32_t plates[2] = {0, 0};
  if (!IsSingleLevel2BendCorner(count, tags, kinds, sides, plates)) {
    Store(result, kNotSimpleCorner);
    return false;
  }
  Interaction* session = GetInteraction();
  // One base plate serves both joints, since IsSingleLevel2BendCorner has just required the sides
  // to share it.
  const int32_t base = GetBasePlate(1);
  const int32_t bases[2] = {base, base};
  int32_t inner[2], outer[2], on[2], off[2];
  // The order matters: CheckBendPair fills inner, which FindAdjacentLayerFaces then reads.
  if (!CheckBendPair(bases, plates, inner, outer) ||
      !FindAdjacentLayerFaces(plates, inner, on, off)) {
    Store(result, kNotSimpleCorner);
    return false;
  }
  const ZEMBody body = GetBody();
  const EntityChanges none;
  Vec sidePoint[2];
  Dir sideNormal[2];
  for (int s = 0; s < 2; ++s) {
    if (sides[s].empty() ||
        !UpdateManager::TransformPlanarFace(sides[s].front(), none, &body, sidePoint[s],
                                            sideNormal[s])) {
      Store(result, kNotSimpleCorner);
      return false;
    }
    // The first face gives the side's plane and the others must coincide with it, so that the
    // distances below can be measured to that one plane.
    for (size_t i = 1; i < sides[s].size(); ++i) {
      Vec point;
      Dir normal;
      if (!OrientedPlane(sides[s][i], body, point, normal) ||
          !ArePlanesCoincident(sidePoint[s], sideNormal[s], point, normal)) {
        Store(result, kSideNotCoplanar);
        CountAndAppendPair(count, tags, kinds, GetTag(), ZEM::InvalidityTypeCornerNotSatisfied);
        return false;
      }
    }
  }
  Vec q[2];
  Dir g[2];
  Vec linePoint;
  Dir lineDir;
  // The planes of the two layer faces beside the bends meet in a line. Being perpendicular to both
  // side normals, it runs parallel to both side planes, so any of its points gives the same
  // distance to them.
  if (!OrientedPlane(on[0], body, q[0], g[0]) || !OrientedPlane(on[1], body, q[1], g[1]) ||
      !IntersectPlanes(q[0], g[0], q[1], g[1], &linePoint, &lineDir) ||
      !Dir::IsPerpendicular(lineDir, sideNormal[0]) ||
      !Dir::IsPerpendicular(lineDir, sideNormal[1])) {
    CountAndAppendPair(count, tags, kinds, GetTag(), ZEM::InvalidityTypeCorner1);
    return false;
  }
  const double d0 = DistancePointToPlane(linePoint, sidePoint[0], sideNormal[0]);
  if (m_cornerType == ZEM::CornerTypeFixedGapSize) {
    const double d1 = DistancePointToPlane(linePoint, sidePoint[1], sideNormal[1]);
    // Both sides must keep the gap from the line: with a gap size of 2, distances 2 and 2 pass, 2
    // and 2.5 fail.
    if (DoubleIsZero(d0 - m_gapSize) && DoubleIsZero(d1 - m_gapSize)) return true;
    CountAndAppendPair(count, tags, kinds, GetTag(), ZEM::InvalidityTypeCorner2);
    return false;
  }
  auto fail = [&] {
    CountAndAppendPair(count, tags, kinds, GetTag(), ZEM::InvalidityTypeCorner3);
    return false;
  };
  const double thickness = KWMUtils::PlateAskThickness(session->GetVersion(), plates[0], nullptr);
  // In the overlap type side 1 is placed by the overlap instead of the gap: thickness 3 and ratio
  // 0.5 require a distance of 1.5.
  if (!DoubleIsZero(d0 - thickness * m_overlapRatio)) return fail();
  Vec reference = linePoint;
  const Dir v = Unit(g[0] - g[1]);
  // The angle tested is half the angle between the two layer face normals. Below 45 degrees, as
  // with normals 60 degrees apart, the gap is measured from where side 1's plane cuts its layer
  // face; otherwise, as at 90 degrees, it is measured from the line itself.
  if (IsAngleBelowQuarterPi(kHalfPi - AngleBetweenDirs(v, g[0])) &&
      !IntersectPlanes(q[0], g[0], sidePoint[0], sideNormal[0], &reference, nullptr))
    return fail();
  if (!DoubleIsZero(DistancePointToPlane(reference, sidePoint[1], sideNormal[1]) - m_gapSize))
    return fail();
  return true;
}

}  // namespace ZEMUNIT015
