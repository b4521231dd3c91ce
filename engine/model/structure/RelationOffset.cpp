// The toolkit's view of an offset between two entities: the alignment of their normals (offset
// type 51120 opposed, 51121 aligned) and a signed distance. It measures, validates and carries
// over Offset relations, in particular between non-analytic faces, which the solver cannot
// measure.
#include <kwm/kwm.h>

#include <cmath>

#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "kernel/ScopedLXEntity.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {
// Agreement of a stored and a measured offset, and of sample points.
constexpr double kValueTolerance = 1e-8;
// The brute-force line runs this far either side of its start.
constexpr double kLineHalfLength = 500.0;

// What the kernel tells of an entity's geometry. Fields the kernel does not fill keep their zeros,
// so a radius means something only together with a class that has one.
struct Description {
  int32_t geometryClass = 0;
  int32_t geometry = 0;
  Vec position;
  Dir direction;
  double radius = 0.0;
  double halfAngle = 0.0;
  double minorRadius = 0.0;
};

Description Describe(LXUtils& lx, int32_t entity) {
  Description d;
  d.geometryClass = lx.GetAnalyticData(entity, &d.geometry, nullptr, &d.position, &d.direction,
                                       &d.radius, &d.halfAngle, &d.minorRadius, nullptr, nullptr);
  // When the full query yields no class, a second one asks just for the class and the geometry
  // tag, which are what the offset surface test and the brute-force measurement go by.
  if (d.geometryClass == 0)
    d.geometryClass = lx.GetAnalyticData(entity, &d.geometry, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr);
  return d;
}

// A face's own sense; the given one for anything else. False when a face cannot say.
bool EntitySense(LXUtils& lx, int32_t entity, bool given, bool& sense) {
  sense = given;
  if (!lx.EntityIsFace(entity)) return true;
  return lx.TopolAskOrientedGeometry(entity, sense) != 0;
}

// The orientation flags of two faces one of which lies beyond the other: the nearer side sees
// the other in front of it.
void OrientBySize(bool secondLarger, bool sense1, bool sense2, bool& orient1, bool& orient2) {
  // An orientation flag is true when the entity has the other one on the side its normal points
  // to. Take cylinders of radius 5 and 8 with both senses true: the inner one looks outwards at
  // the outer, giving true, and the outer one looks away, giving false. Unequal flags are later
  // read as aligned.
  if (secondLarger) {
    orient1 = sense1;
    orient2 = !sense2;
  } else {
    orient1 = !sense1;
    orient2 = sense2;
  }
}

}  // namespace

// Measures the first two references with their stored senses; any others are ignored. When false
// is returned code has not been written, so callers should initialise it.
bool Relation::ComputeKWMAlignmentAndValue(int& code, double& value) {
  if (m_type != ZEM::RelationTypeOffset) return false;
  value = 0.0;
  if (m_references.size() < 2 || m_references[0] == nullptr || m_references[1] == nullptr)
    return false;
  bool orient1 = false, orient2 = false, bruteForce = false;
  return ComputeKWMAlignmentAndValueForGivenEntities(
      GetInteraction(), m_references[0]->GetEntityTag(), m_references[1]->GetEntityTag(),
      GetReferenceSense(m_references[0]), GetReferenceSense(m_references[1]), code, value, orient1,
      orient2, bruteForce);
}

// Picks the cheapest way to two flags and a distance: radii for axial faces, profile geometry for
// wire edges, the stored distance when one surface is an offset of the other, and otherwise a line
// shot along the normal. The alignment and the sign of the value follow from the flags at the end.
// On false neither code nor value has been written, though the flags may have been.
bool Relation::ComputeKWMAlignmentAndValueForGivenEntities(Interaction* session, int32_t entity1,
                                                           int32_t entity2, bool sense1,
                                                           bool sense2, int& code, double& value,
                                                           bool& orient1, bool& orient2,
                                                           bool& usedBruteForce) {
  LXUtils lx;
  const Description g1 = Describe(lx, entity1);
  const Description g2 = Describe(lx, entity2);
  double d = 0.0;
  orient1 = orient2 = usedBruteForce = false;

  bool handled = false;
  if (g1.geometryClass == g2.geometryClass) {
    switch (g1.geometryClass) {
      case LX_CLASS_plane:
        // Planes have no radii to subtract, so they go straight to the line along the normal and
        // skip the search for an offset surface.
        usedBruteForce = true;
        handled = true;
        break;
      case LX_CLASS_cyl:
      case LX_CLASS_cone:
      case LX_CLASS_sphere:
      case LX_CLASS_torus:
        if (!ComputeFaceOrientationAndDistanceForAxialFaces(entity1, sense1, entity2, sense2,
                                                            g1.geometryClass, orient1, orient2, d))
          return false;
        handled = true;
        break;
      case LX_CLASS_line:
      case LX_CLASS_circle:
        if (!ComputeProfileEdgeOrientationAndDistanceForOffset(
                session, entity1, sense1, entity2, sense2, g1.geometryClass, orient1, orient2, d))
          return false;
        handled = true;
        break;
      default:
        break;
    }
  }
  if (!handled) {
    // Both directions are tried because only one of the two surfaces may be the offset. In the
    // second case entities and flags are swapped together, so orient1 still belongs to entity1.
    if (IsOffsetFaceOf(entity1, entity2, d)) {
      if (!ComputeFaceOrientationForOffsetFaces(entity1, entity2, d, orient1, orient2))
        return false;
    } else if (IsOffsetFaceOf(entity2, entity1, d)) {
      if (!ComputeFaceOrientationForOffsetFaces(entity2, entity1, d, orient2, orient1))
        return false;
    } else {
      usedBruteForce = true;
    }
  }

  bool sameDirection = false;
  if (usedBruteForce) {
    d = 0.0;
    // The flags are passed crosswise on purpose. The callee reports whether its second entity lies
    // in front of its first, which is the meaning of orient1, and the other way round for orient2.
    // The retry starts from the other surface, since a line from the middle of one may miss where
    // the reverse hits; its swapped arguments keep the flags' meaning.
    if (!ComputeFaceOrientationAndDistanceByBruteForce(entity1, g1.geometry, entity2, g2.geometry,
                                                       sense1, sense2, d, orient2, orient1,
                                                       &sameDirection) &&
        !ComputeFaceOrientationAndDistanceByBruteForce(entity2, g2.geometry, entity1, g1.geometry,
                                                       sense2, sense1, d, orient1, orient2,
                                                       &sameDirection))
      return false;
  }

  const double magnitude = std::fabs(d);
  // The brute-force path goes by the normals because at distance 0 both flags are false and
  // comparing them would always say opposed. For planes at heights 0 and 10 with both normals up,
  // orient1 is true and the result is aligned, +10. Turn the second normal down and it is opposed,
  // -10. Exchange the two upward planes and it is aligned, -10.
  if ((!usedBruteForce && orient1 == orient2) || (usedBruteForce && !sameDirection)) {
    code = KWM_alignment_opposed_c;
    value = orient1 ? -magnitude : magnitude;
  } else {
    code = KWM_alignment_aligned_c;
    value = orient1 ? magnitude : -magnitude;
  }
  return true;
}

// Compares sizes only and takes for granted that the faces share an axis or centre. The distance
// carries the sign of r1 - r2, but the caller uses just its magnitude and derives the sign from
// the flags.
bool Relation::ComputeFaceOrientationAndDistanceForAxialFaces(int32_t entity1, bool sense1,
                                                              int32_t entity2, bool sense2,
                                                              int32_t geometryClass, bool& orient1,
                                                              bool& orient2, double& distance) {
  LXUtils lx;
  bool s1 = sense1, s2 = sense2;
  if (!EntitySense(lx, entity1, sense1, s1) || !EntitySense(lx, entity2, sense2, s2)) return false;
  const Description g1 = Describe(lx, entity1);
  const Description g2 = Describe(lx, entity2);
  double r1 = 0.0, r2 = 0.0;
  switch (geometryClass) {
    case LX_CLASS_cyl:
    case LX_CLASS_sphere:
      r1 = g1.radius;
      r2 = g2.radius;
      distance = r1 - r2;
      break;
    case LX_CLASS_torus:
      r1 = g1.minorRadius;
      r2 = g2.minorRadius;
      distance = r1 - r2;
      break;
    case LX_CLASS_cone:
      // Both radii where cone 1's reference position is.
      r1 = g1.radius;
      if (!lx.ConeRadiusAtPoint(entity2, g1.position, r2)) return false;
      // The difference in radius is taken square to the axis, and the cosine of the half angle
      // turns it into the distance square to the surface. Radii 10 and 6 with a cosine of 0.5 give
      // 2. Only the first cone's angle is used, so the result fits cones of equal half angle.
      distance = std::cos(g1.halfAngle) * (r1 - r2);
      break;
    default:
      break;
  }
  // Equal radii count as the second not being larger. With equal senses the flags still differ, so
  // coincident faces come out aligned at distance 0.
  OrientBySize(r2 > r1, s1, s2, orient1, orient2);
  return true;
}

// Here entity1 carries the underlying surface and entity2 the offset one. A positive offset places
// the second face beyond the first, as a larger radius does for cylinders. Both senses have to be
// readable; there is no given sense to fall back on.
bool Relation::ComputeFaceOrientationForOffsetFaces(int32_t entity1, int32_t entity2, double offset,
                                                    bool& orient1, bool& orient2) {
  LXUtils lx;
  bool s1 = true, s2 = true;
  if (lx.TopolAskOrientedGeometry(entity1, s1) == 0 ||
      lx.TopolAskOrientedGeometry(entity2, s2) == 0)
    return false;
  OrientBySize(DoubleIsPositive(offset), s1, s2, orient1, orient2);
  return true;
}

// Both edges have to belong to profiles of the session, because a line's normal is only defined
// together with the plane its profile lies in.
bool Relation::ComputeProfileEdgeOrientationAndDistanceForOffset(
    Interaction* session, int32_t entity1, bool sense1, int32_t entity2, bool sense2,
    int32_t geometryClass, bool& orient1, bool& orient2, double& distance) {
  Profile* profile1 = nullptr;
  Profile* profile2 = nullptr;
  if (session == nullptr || !session->IsProfileWireEntity(entity1, &profile1) ||
      !session->IsProfileWireEntity(entity2, &profile2) || profile1 == nullptr ||
      profile2 == nullptr)
    return false;
  LXUtils lx;
  const Description g1 = Describe(lx, entity1);
  const Description g2 = Describe(lx, entity2);
  if (geometryClass == LX_CLASS_circle) {
    distance = g1.radius - g2.radius;
    OrientBySize(g2.radius > g1.radius, sense1, sense2, orient1, orient2);
  } else if (geometryClass == LX_CLASS_line) {
    distance = DistanceBetweenLines(g1.position, g1.direction, g2.position, g2.direction);
    // Each normal lies in its profile's plane, square to the line. In a common plane two parallel
    // lines running the same way have equal normals, so just one sees the other in front and the
    // pair is aligned; running opposite ways, both or neither do, and it is opposed.
    const Dir normal1 = Dir::UnitNormal(g1.direction, profile1->GetPlaneNormal());
    const Dir normal2 = Dir::UnitNormal(g2.direction, profile2->GetPlaneNormal());
    orient1 = Vec::Dot(g2.position - g1.position, normal1) > 0.0;
    orient2 = Vec::Dot(g1.position - g2.position, normal2) > 0.0;
  }
  return true;
}

bool Relation::ComputeFaceOrientationAndDistanceByBruteForce(
    int32_t entity1, int32_t surface1, int32_t entity2, int32_t surface2, bool sense1, bool sense2,
    double& distance, bool& entity1InFront, bool& entity2InFront, bool* sameDirection) {
  if (sameDirection == nullptr) return false;
  LXUtils lx;
  LX_UVBOX_t box{};
  if (!lx.SurfAskUVBox(surface1, box)) return false;
  // Takes the middle of the parameter box, whose first two entries are the lower bounds and last
  // two the upper: a box of 0, 0, 2, 4 gives u 1 and v 2. This point lies on the surface but need
  // not lie within the face.
  const double uv[2] = {box.param[0] + (box.param[2] - box.param[0]) * 0.5,
                        box.param[1] + (box.param[3] - box.param[1]) * 0.5};
  Vec position;
  if (!lx.SurfEvalWithNormal(surface1, uv, position, nullptr)) return false;
  Dir normal1;
  lx.FaceEvalCurvatureAtPoint(normal1, entity1, position, Xform::Identity());

  // A line through the point along the normal, hit with the other surface; the line goes on
  // every path.
  const ScopedLXEntity line(LX_CLASS_line, &position, &normal1);
  if (line.GetTag() == 0) return false;
  int32_t count = 0;
  std::vector<Vec> points;
  std::vector<std::pair<double, double>> uvs;
  const bool intersected = lx.SurfIntersectCurve(line.GetTag(), surface2, -kLineHalfLength,
                                                 kLineHalfLength, count, points, uvs);
  double range = 0.0;
  if (!lx.GeomRangeVector(surface2, position, range, nullptr, false, nullptr, nullptr))
    return false;
  if (!intersected || points.empty()) return false;

  // A curved surface can be hit more than once, for example on both sides of a cylinder; the
  // nearest hit counts as the offset.
  const Vec* hit = &points.front();
  for (const Vec& point : points)
    if (Vec::DistanceTo(point, position) < Vec::DistanceTo(*hit, position)) hit = &point;
  distance = Vec::DistanceTo(*hit, position);

  Dir normal2;
  lx.FaceEvalCurvatureAtPoint(normal2, entity2, *hit, Xform::Identity());
  // A face's normal is used as it was evaluated, while for a bare surface the caller's sense
  // decides. Turning normal1 only now does no harm, because the line already reached to both sides
  // of the point.
  if (!lx.EntityIsFace(entity1) && !sense1) normal1 = -normal1;
  if (!lx.EntityIsFace(entity2) && !sense2) normal2 = -normal2;
  entity2InFront = Vec::Dot(*hit - position, normal1) > 0.0;
  entity1InFront = Vec::Dot(position - *hit, normal2) > 0.0;
  *sameDirection = Vec::Dot(normal1, normal2) > 0.0;
  return true;
}

// The test is one-sided: it asks whether entity2 is an offset of entity1, so callers try both
// orders. Two offset surfaces share a class and are refused even if one was built on the other.
// The offset is written only on success.
bool Relation::IsOffsetFaceOf(int32_t entity1, int32_t entity2, double& offset) {
  LXUtils lx;
  const Description g1 = Describe(lx, entity1);
  const Description g2 = Describe(lx, entity2);
  if (g1.geometryClass == g2.geometryClass || g2.geometryClass != LX_CLASS_offset) return false;
  int32_t underlying = 0;
  double distance = 0.0;
  if (!lx.OffsetAsk(g2.geometry, underlying, &distance)) return false;
  // Equal tags settle the matter at once; otherwise a separate but coincident surface is accepted
  // as the underlying one.
  if (underlying != g1.geometry && !lx.GeomIsCoincident(underlying, g1.geometry)) return false;
  offset = distance;
  return true;
}

// Gives the offset as seen from each of the two entities. A stored opposed or aligned relation is
// answered without measuring, but one between equivalence classes or with current alignment takes
// its code, and usually its sign, from the geometry.
bool Relation::GetOrCalculateKWMAlignmentAndOffsetValues(int& code, double& value1, double& value2,
                                                         int32_t entity1, int32_t entity2) {
  if (m_type != ZEM::RelationTypeOffset) return false;
  double v = m_value;
  const bool betweenClasses = IsBetweenEquivalenceClasses(nullptr);
  if (!betweenClasses) {
    if (m_alignment == ZEM::AlignmentTypeOpposed) code = KWM_alignment_opposed_c;
    if (m_alignment == ZEM::AlignmentTypeAligned) code = KWM_alignment_aligned_c;
  }
  if (betweenClasses || m_alignment == ZEM::AlignmentTypeCurrent) {
    double measured = 0.0;
    bool measuredOk = false;
    // One non-zero tag is enough to choose the given entities, so they have to be passed as a
    // pair. They are measured with both senses true instead of the references' stored senses.
    if (entity1 != 0 || entity2 != 0) {
      bool orient1 = false, orient2 = false, bruteForce = false;
      measuredOk = ComputeKWMAlignmentAndValueForGivenEntities(GetInteraction(), entity1, entity2,
                                                               true, true, code, measured, orient1,
                                                               orient2, bruteForce);
    } else {
      measuredOk = ComputeKWMAlignmentAndValue(code, measured);
    }
    if (!measuredOk) return false;
    Interaction* session = GetInteraction();
    OperationsManager* operations = session != nullptr ? session->GetOperationsManager() : nullptr;
    // The stored value keeps its size and takes the measured side, so 5 with a measured -5.2
    // becomes -5. While the relation is being edited the stored sign is kept, so an edit that
    // changes the side is not undone by the old geometry.
    if (operations == nullptr || !operations->IsRelationBeingEdited(this)) {
      v = std::fabs(v);
      if (measured < 0.0) v = -v;
    }
  }
  value1 = v;
  // With aligned normals the second entity sees the first on its other side, so the sign turns;
  // with opposed normals both see the same. For v -5 this gives -5 and 5 when aligned, -5 and -5
  // when opposed.
  value2 = code == KWM_alignment_aligned_c ? -v : v;
  return true;
}

// Only the alignment codes of the two pairs are used, not the distances measured along the way. If
// either pair cannot be measured the result is false and nothing is written.
bool Relation::ConvertOffsetToOtherPairOfCoiFaces(Interaction* session, int32_t a1, bool senseA1,
                                                  int32_t a2, bool senseA2, int32_t b1,
                                                  bool senseB1, int32_t b2, bool senseB2,
                                                  ZEM::AlignmentType alignment, double value,
                                                  ZEM::AlignmentType& newAlignment,
                                                  double& newValue) {
  int codeA = 0, codeB = 0;
  double measured = 0.0;
  bool orient1 = false, orient2 = false, bruteForce = false;
  if (!ComputeKWMAlignmentAndValueForGivenEntities(session, a1, a2, senseA1, senseA2, codeA,
                                                   measured, orient1, orient2, bruteForce) ||
      !ComputeKWMAlignmentAndValueForGivenEntities(session, b1, b2, senseB1, senseB2, codeB,
                                                   measured, orient1, orient2, bruteForce))
    return false;
  const bool alignedA = codeA == KWM_alignment_aligned_c;
  const bool alignedB = codeB == KWM_alignment_aligned_c;
  if (alignedA == alignedB) {
    newAlignment = alignment;
    // A value of 5 stays 5 when both pairs are aligned and becomes -5 when both are opposed.
    newValue = alignedA ? value : -value;
    return true;
  }
  // One pair aligned and the other opposed: the alignment flips; a current one stays unwritten.
  if (alignment == ZEM::AlignmentTypeCurrent) return true;
  newAlignment = alignment == ZEM::AlignmentTypeOpposed ? ZEM::AlignmentTypeAligned
                                                        : ZEM::AlignmentTypeOpposed;
  // A value of 5 becomes -5 when the first pair is the aligned one and stays 5 when it is the
  // opposed one.
  newValue = alignedA ? -value : value;
  return true;
}

// Checks in two stages: first the distance at one measured spot against the stored value, then
// whether the whole surface follows the offset, since freeform faces may agree at one point and
// part elsewhere.
bool Relation::ValidateNonAnalyticOffsetRelation() {
  int expected = 0;
  if (m_alignment == ZEM::AlignmentTypeOpposed) expected = KWM_alignment_opposed_c;
  if (m_alignment == ZEM::AlignmentTypeAligned) expected = KWM_alignment_aligned_c;
  if (m_type != ZEM::RelationTypeOffset || m_references.size() < 2 || m_references[0] == nullptr ||
      m_references[1] == nullptr)
    return false;
  const int32_t entity1 = m_references[0]->GetEntityTag();
  const int32_t entity2 = m_references[1]->GetEntityTag();

  int code = 0;
  double measured = 0.0;
  bool orient1 = false, orient2 = false, bruteForce = false;
  if (!ComputeKWMAlignmentAndValueForGivenEntities(
          GetInteraction(), entity1, entity2, GetReferenceSense(m_references[0]),
          GetReferenceSense(m_references[1]), code, measured, orient1, orient2, bruteForce))
    return false;
  if (m_alignment == ZEM::AlignmentTypeCurrent) {
    // With current alignment the side is free, so only the sizes have to agree; otherwise code and
    // signed value both count. The negated comparisons make a NaN fail.
    if (!(std::fabs(std::fabs(m_value) - std::fabs(measured)) <= kValueTolerance)) return false;
  } else if (code != expected || !(std::fabs(m_value - measured) <= kValueTolerance)) {
    return false;
  }

  double unused = 0.0;
  // A surface the kernel already defines as an offset of the other keeps its distance everywhere,
  // so the measured value settles it and nothing has to be built.
  if (IsOffsetFaceOf(entity1, entity2, unused) || IsOffsetFaceOf(entity2, entity1, unused))
    return true;
  // The side is not known for a current alignment, so the offset surface is tried on both.
  if (m_alignment == ZEM::AlignmentTypeCurrent)
    return BuildTheoreticalOffsetAndCompareToCurrentOffset(entity1, entity2, m_value) ||
           BuildTheoreticalOffsetAndCompareToCurrentOffset(entity1, entity2, -m_value);
  LXUtils lx;
  // A bare surface, or a face whose sense cannot be read, is handled as sense true.
  bool faceSense = true;
  if (lx.EntityIsFace(entity1) && lx.TopolAskOrientedGeometry(entity1, faceSense) == 0)
    faceSense = true;
  const double offset = faceSense ? -std::fabs(m_value) : std::fabs(m_value);
  return BuildTheoreticalOffsetAndCompareToCurrentOffset(entity1, entity2, offset);
}

// Offsets the first entity's surface and demands that the second one's surface coincides with it,
// both by the kernel's own test and by sampled points. A failure to build or to sample counts as
// no match.
bool Relation::BuildTheoreticalOffsetAndCompareToCurrentOffset(int32_t entity1, int32_t entity2,
                                                               double offset) {
  LXUtils lx;
  // The comparison is all the theoretical surface is for: it goes on every path.
  const ScopedLXEntity theoretical(lx.OffsetCreateAndCompare(entity1, offset));
  if (theoretical.GetTag() == 0) return false;
  const Description current = Describe(lx, entity2);
  if (current.geometry == 0 || !lx.GeomIsCoincident(current.geometry, theoretical.GetTag()))
    return false;
  std::vector<Vec> theoreticalPoints, currentPoints;
  if (lx.SurfEvalUVBoxGrid(theoretical.GetTag(), theoreticalPoints) == 0 ||
      lx.SurfEvalUVBoxGrid(current.geometry, currentPoints) == 0)
    return false;
  // Each theoretical point may match any current point, so the two grids need not run in the same
  // order. The first point without a partner ends the comparison.
  for (const Vec& point : theoreticalPoints) {
    bool matched = false;
    for (const Vec& other : currentPoints) {
      if (DoubleEqual(point.x, other.x) && DoubleEqual(point.y, other.y) &&
          DoubleEqual(point.z, other.z)) {
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
