/*
 * Builds a frame (origin, z, x) from a few faces, edges and a vertex, using the geometry that the
 * current construction method calls for. A setter stores the method and the sample's reference
 * entities; the first frame request then runs them through CalculateCoordinateSystem and caches
 * the result. Candidate entities take the same path under the same method, and the two frames give
 * the transform. The sample frame has to come first, because for cones it also fixes the radius at
 * which candidate origins are placed. Changing the method or the references clears the cache flag.
 */
#include "finders/clones/CloneSampleFeatureCsysManager.h"

#include <lithocore/lx.h>

#include <cmath>

#include "finders/clones/CloneFeatureCandidate.h"
#include "finders/clones/CloneFeatureFinderUtils.h"
#include "finders/clones/CloneSampleFeature.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// pi / 2 as the double the cone heights are computed with.
constexpr double kHalfPi = 1.5707963267948966;

}  // namespace

// Keeps a plain pointer that is not deleted here, so the owner must outlive the manager. A
// default-constructed manager has a null owner and CalculateCoordinateSystem refuses to build a
// frame for it.
CloneSampleFeatureCsysManager::CloneSampleFeatureCsysManager(CloneSampleFeature* owner)
    : m_owner(owner) {}

// Common tail of the setters. It leaves m_vertexIndex and m_sampleConeRadius alone, so a setter
// whose method uses one of them assigns it after this call.
void CloneSampleFeatureCsysManager::SetMethod(CloneCSysConstructionMethod method,
                                              std::vector<EntityReference> entities) {
  m_referenceEntities = std::move(entities);
  m_method = method;
  m_sampleFrameComputed = false;
}

void CloneSampleFeatureCsysManager::SetCSysConstructionMethodEdgeAndVertex(
    const EntityReference& face, const EntityReference& edge, const EntityReference& vertex,
    int vertexIndex) {
  // The list order is a contract: the frame builders and the mapping checks read the face, edge
  // and vertex back as Reference(0), Reference(1) and Reference(2).
  SetMethod(EdgeAndVertex, {face, edge, vertex});
  // Kept so that the corresponding end can be found on a candidate's edge, where the sample's
  // vertex tag means nothing.
  m_vertexIndex = vertexIndex;
}

void CloneSampleFeatureCsysManager::SetCSysConstructionMethodCircularEdgeOnly(
    const EntityReference& face, const EntityReference& edge) {
  SetMethod(CircularEdgeOnly, {face, edge});
}

void CloneSampleFeatureCsysManager::SetCSysConstructionMethodEllipseEdgeOnly(
    const EntityReference& face, const EntityReference& edge) {
  SetMethod(EllipseEdgeOnly, {face, edge});
}

void CloneSampleFeatureCsysManager::SetCsysConstructionMethodSingleConeFaceOnly(
    const EntityReference& face) {
  SetMethod(SingleConeFaceOnly, {face});
  // Clears the radius of an earlier cone; the real one is stored once the sample frame has been
  // computed.
  m_sampleConeRadius = 0.0;
}

void CloneSampleFeatureCsysManager::SetCsysConstructionMethodSingleCylinderFaceOnly(
    const EntityReference& face) {
  SetMethod(SingleCylinderFaceOnly, {face});
}

void CloneSampleFeatureCsysManager::SetCsysConstructionMethodSingleSphereFaceOnly(
    const EntityReference& face) {
  SetMethod(SingleSphereFaceOnly, {face});
}

void CloneSampleFeatureCsysManager::SetCsysConstructionMethodSingleTorusFaceOnly(
    const EntityReference& face) {
  SetMethod(SingleTorusFaceOnly, {face});
}

void CloneSampleFeatureCsysManager::SetCsysConstructionMethodTwoCircles(
    const EntityReference& face, const EntityReference& first, const EntityReference& second) {
  SetMethod(TwoCircles, {face, first, second});
}

void CloneSampleFeatureCsysManager::SetCsysConstructionMethodMultiRegionOrientableSurface(
    const EntityReference& cone, const EntityReference& edge, const EntityReference& second) {
  SetMethod(MultiRegionOrientableSurface, {cone, edge, second});
}

void CloneSampleFeatureCsysManager::SetCsysConstructionMethodMultiRegionOrientableCurve(
    const EntityReference& face, const EntityReference& edge, const EntityReference& second) {
  SetMethod(MultiRegionOrientableCurve, {face, edge, second});
}

// Does not change the method, so the method must already be set for the right entities to be read
// and for the vertex index to be refreshed.
void CloneSampleFeatureCsysManager::SetReferenceEntitiesFromDebugData(
    const std::vector<EntityReference>& entities) {
  if (m_method == EdgeAndVertex && entities.size() >= 3) {
    std::vector<int32_t> vertices;
    LXUtils().EdgeAskVertices(entities[1].first, vertices);
    // Index 1 is chosen only when the edge's second vertex is the reference vertex. With edge
    // vertices {41, 57}, vertex 57 gives 1 and vertex 41 gives 0; an edge with fewer than two
    // vertices gives 0.
    m_vertexIndex = vertices.size() >= 2 && vertices[1] == entities[2].first ? 1 : 0;
  }
  m_referenceEntities = entities;
  m_sampleFrameComputed = false;
}

// An index past the end yields {0, 0} rather than failing, so methods that store one or two
// entities can share code that asks for a third.
EntityReference CloneSampleFeatureCsysManager::Reference(size_t index) const {
  return index < m_referenceEntities.size() ? m_referenceEntities[index] : EntityReference{0, 0};
}

// Takes a frame from the space of the entity's body to global space. The origin goes through the
// whole transform, the directions only through its rotation, since a translation must not alter
// them.
void CloneSampleFeatureCsysManager::CarryByInstance(const EntityReference& entity, Vec& origin,
                                                    Dir& z, Dir& x) const {
  const Xform* transform = m_owner != nullptr ? m_owner->GetEntityInstanceTransform(entity)
                                              : nullptr;
  // No owner or no transform means that the frame stays as it is.
  if (transform == nullptr) return;
  origin = Xform::TransformedPoint(*transform, origin);
  z = Xform::RotateDir(*transform, z);
  x = Xform::RotateDir(*transform, x);
}

// Despite the name, x does not point at the second position: it is the cross product of z and the
// offset, so it is perpendicular to both. With z = (0, 0, 1) and an offset of (3, 0, 4) the
// product is (0, 3, 0) and x becomes (0, 1, 0).
bool CloneSampleFeatureCsysManager::XAxisTowards(const Dir& z, const Vec& origin,
                                                 const Vec& second, Dir& x) {
  const Vec d = second - origin;
  if (Vec::IsZero(d)) return false;
  const Vec w = Vec::Cross(z, d);
  // The offset runs along z, so it singles out no direction around the axis.
  if (Vec::IsZero(w)) return false;
  x = Dir::FromVec(w);
  return true;
}

// Origin at the vertex, z along the edge as oriented for this face, x along the face normal there.
bool CloneSampleFeatureCsysManager::FrameFromEdgeAndVertex(const EntityReference& face,
                                                           const EntityReference& edge,
                                                           Vec& origin, Dir& z, Dir& x) {
  const EntityReference s0 = Reference(0), s1 = Reference(1), s2 = Reference(2);
  // The sample's own face and edge use the stored vertex directly. Any other pair is searched for
  // the equivalent vertex by way of m_vertexIndex, and 0 means that there is none.
  const int vertex = face == s0 && edge == s1
                         ? s2.first
                         : CloneFeatureFinderUtils::GetCandidateEquivalentVertex(
                               s0.first, s1.first, m_vertexIndex, face.first, edge.first);
  if (vertex == 0) return false;
  LXUtils lx;
  Vec position = lx.VertexAskPosition(vertex);
  Dir direction;
  CloneFeatureFinderUtils::EdgeGetOrientedDirection(face.first, edge.first, vertex, direction);
  Vec onSurface = position;
  // A tolerant vertex may lie slightly off the surface, so the normal is evaluated at the matching
  // surface point. The origin still uses the vertex position itself.
  if (lx.VertexIsTolerant(vertex)) lx.FaceParameteriseVector(face.first, position, &onSurface);
  Dir normal;
  if (lx.FaceEvalNormalAtPoint(face.first, onSurface, &normal, nullptr, nullptr, nullptr,
                               nullptr) == 0)
    return false;
  origin = position;
  z = direction;
  x = normal;
  CarryByInstance(face, origin, z, x);
  return true;
}

// Origin at the curve's centre and z along its axis. An ellipse supplies its own reference
// direction for x; a circle looks the same from every angle about its axis, so any perpendicular
// will do.
bool CloneSampleFeatureCsysManager::FrameFromEdgeCurve(const EntityReference& face,
                                                       const EntityReference& edge, bool ellipse,
                                                       Vec& origin, Dir& z, Dir& x) {
  LXUtils lx;
  const int expected = ellipse ? LX_CLASS_ellipse : LX_CLASS_circle;
  if (lx.TopolAskGeometryClass(edge.first) != expected) return false;
  Vec centre;
  Dir axis, reference;
  if (ellipse) {
    if (lx.EntityAskGeometryClass(edge.first) != LX_CLASS_ellipse) return false;
    double minor = 0.0, major = 0.0;
    lx.EllipseAsk(lx.EntityAskGeometry(edge.first), axis, reference, centre, minor, major);
    // The ellipse was read directly from its geometry and still needs the instance transform. The
    // circle branch gets global data from the owner and must not be carried again.
    CarryByInstance(edge, centre, axis, reference);
  } else {
    if (m_owner->EntityGetGlobalAnalyticData(edge, nullptr, &centre, &axis) == 0) return false;
    reference = Dir::AnyPerpendicular(axis);
  }
  // Gives z a sense that depends on how the face uses the edge, not on how the curve happens to be
  // stored. Without it, two equal features with opposite curve senses would get opposed frames.
  if (!lx.FinIsPositiveInOrientedFace(face.first, edge.first)) {
    axis = -axis;
    // Derived again so that a circle's x depends on the final axis alone. The ellipse keeps its
    // reference, which is still perpendicular to the negated axis.
    if (!ellipse) reference = Dir::AnyPerpendicular(axis);
  }
  origin = centre;
  z = axis;
  x = reference;
  return true;
}

// Cone, cylinder and sphere frames are built from the face's own analytic data and carried to
// global space at the end. Only the cone case writes value.
bool CloneSampleFeatureCsysManager::FrameFromSingleFace(const EntityReference& face, Vec& origin,
                                                        Dir& z, Dir& x, double& value) {
  LXUtils lx;
  Vec point, middle;
  Dir axis, normal;
  double radius = 0.0, halfAngle = 0.0;
  switch (m_method) {
    case SingleConeFaceOnly: {
      if (lx.GetAnalyticData(face.first, nullptr, nullptr, &point, &axis, &radius, &halfAngle,
                             nullptr, nullptr, nullptr) != LX_CLASS_cone)
        return false;
      if (face != Reference(0)) {
        // Slides the candidate's origin along the axis to where its radius equals the sample's.
        // With a half angle of 45 degrees, a radius of 2 at the point and a sample radius of 5,
        // the shift is (5 - 2) * tan(45) = 3.
        origin = point + axis * ((m_sampleConeRadius - radius) * std::tan(kHalfPi - halfAngle));
        value = m_sampleConeRadius;
      } else {
        lx.FaceEvalMidPointAndNormal(face.first, middle, normal);
        // The sample's origin is the middle of the face dropped onto the axis, which ties it to
        // the extent of the face.
        ProjectPointOntoLine(origin, middle, point, axis);
        // Radius of the cone at that origin. If it lies 3 along the axis from a point of radius 2
        // and the half angle is 45 degrees, the result is 1 * 3 + 2 = 5, the radius candidates are
        // then matched to.
        value = std::tan(halfAngle) * Vec::Dot(origin - point, axis) + radius;
      }
      z = axis;
      x = Dir::AnyPerpendicular(axis);
      break;
    }
    case SingleCylinderFaceOnly:
      lx.FaceEvalMidPointAndNormal(face.first, middle, normal);
      if (lx.GetAnalyticData(face.first, nullptr, nullptr, &point, &axis, nullptr, nullptr,
                             nullptr, nullptr, nullptr) != LX_CLASS_cyl)
        return false;
      // A cylinder looks the same all along its axis, so the middle of the face decides how far
      // along the origin lies.
      ProjectPointOntoLine(origin, middle, point, axis);
      z = axis;
      x = Dir::AnyPerpendicular(axis);
      break;
    case SingleSphereFaceOnly:
      if (lx.GetAnalyticData(face.first, nullptr, nullptr, &point, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr) != LX_CLASS_sphere)
        return false;
      lx.FaceEvalMidPointAndNormal(face.first, middle, normal);
      origin = point;
      // A sphere has no axis of its own, so z runs from the middle of the face to the centre and
      // records which way the patch lies.
      z = Dir::FromVec(point - middle);
      x = Dir::AnyPerpendicular(z);
      break;
    case SingleTorusFaceOnly:
      // Asked in global space already.
      if (m_owner->EntityGetGlobalAnalyticData(face, nullptr, &point, &axis) != LX_CLASS_torus)
        return false;
      origin = point;
      z = axis;
      x = Dir::AnyPerpendicular(axis);
      // Returns before CarryByInstance, which would apply the placement a second time.
      return true;
    default:
      return false;
  }
  CarryByInstance(face, origin, z, x);
  return true;
}

// The first entity gives origin and z, the second only a position that fixes the rotation about z.
// Origin and z may already be written when a later step fails, which is why the callers pass
// locals and copy them out on success.
bool CloneSampleFeatureCsysManager::FrameFromTwoPositions(const EntityReference& face,
                                                          const std::vector<EntityReference>& e,
                                                          Vec& origin, Dir& z, Dir& x) {
  const EntityReference e1 = e.size() > 1 ? e[1] : EntityReference{0, 0};
  const EntityReference e2 = e.size() > 2 ? e[2] : EntityReference{0, 0};
  Vec second;
  switch (m_method) {
    case TwoCircles: {
      if (m_owner->EntityGetGlobalAnalyticData(e1, nullptr, &origin, &z) == 0) return false;
      if (!LXUtils().FinIsPositiveInOrientedFace(face.first, e1.first)) z = -z;
      if (m_owner->EntityGetGlobalAnalyticData(e2, nullptr, &second) == 0) return false;
      break;
    }
    case MultiRegionOrientableSurface:
      // Reference(0) makes a candidate cone take its origin where its radius equals that of the
      // sample's cone. For the sample itself both arguments are the same face, and its own point
      // is used.
      if (!EntityGetGlobalPosition(face, Reference(0), origin)) return false;
      if (!EntityGetGlobalOrientation(face, Reference(0), z)) return false;
      if (!EntityGetGlobalPosition(e2, Reference(2), second)) return false;
      break;
    case MultiRegionOrientableCurve: {
      if (!EntityGetGlobalPosition(e1, {0, 0}, origin)) return false;
      if (!EntityGetGlobalOrientation(e1, face, z)) return false;
      // The second entity may be a face or an edge. A face might be a cone, which needs the
      // sample's face as its radius reference; an edge needs none.
      const bool isFace = LXUtils().EntityIsFace(e2.first);
      if (!EntityGetGlobalPosition(e2, isFace ? Reference(2) : EntityReference{0, 0}, second))
        return false;
      break;
    }
    default:
      return false;
  }
  return XAxisTowards(z, origin, second, x);
}

// Dispatches on m_method, so sample and candidate frames are comparable only while the method
// stays unchanged between the two calls.
bool CloneSampleFeatureCsysManager::CalculateCoordinateSystem(
    const std::vector<EntityReference>& entities, Vec& origin, Dir& z, Dir& x, double& value) {
  // Rejecting a null owner here lets the frame builders below use m_owner without testing it.
  if (entities.empty() || m_owner == nullptr) return false;
  const EntityReference e0 = entities[0];
  const EntityReference e1 = entities.size() > 1 ? entities[1] : EntityReference{0, 0};
  switch (m_method) {
    case EdgeAndVertex:
      return FrameFromEdgeAndVertex(e0, e1, origin, z, x);
    case CircularEdgeOnly:
      return FrameFromEdgeCurve(e0, e1, false, origin, z, x);
    case EllipseEdgeOnly:
      return FrameFromEdgeCurve(e0, e1, true, origin, z, x);
    case SingleConeFaceOnly:
    case SingleCylinderFaceOnly:
    case SingleSphereFaceOnly:
    case SingleTorusFaceOnly:
      return FrameFromSingleFace(e0, origin, z, x, value);
    case TwoCircles:
    case MultiRegionOrientableSurface:
    case MultiRegionOrientableCurve:
      return FrameFromTwoPositions(e0, entities, origin, z, x);
    default:
      return false;
  }
}

bool CloneSampleFeatureCsysManager::GetOrCalculateSampleCoordinateSystem(Vec& origin, Dir& zAxis,
                                                                         Dir& xAxis) {
  if (!m_sampleFrameComputed) {
    Vec o;
    Dir z, x;
    // Starts from the stored radius so that methods which never write value leave
    // m_sampleConeRadius as it was.
    double value = m_sampleConeRadius;
    m_sampleFrameComputed = CalculateCoordinateSystem(m_referenceEntities, o, z, x, value);
    if (!m_sampleFrameComputed) return false;
    m_sampleOrigin = o;
    m_sampleZAxis = z;
    m_sampleXAxis = x;
    m_sampleConeRadius = value;
  }
  origin = m_sampleOrigin;
  zAxis = m_sampleZAxis;
  xAxis = m_sampleXAxis;
  return true;
}

bool CloneSampleFeatureCsysManager::GetSampleCoordinateSystem(Vec& origin, Dir& zAxis,
                                                              Dir& xAxis) {
  return GetOrCalculateSampleCoordinateSystem(origin, zAxis, xAxis);
}

// The directions come out as x, y, z here, while the overload with two directions returns z before
// x. They share one type, so the compiler does not catch a swapped argument.
bool CloneSampleFeatureCsysManager::GetSampleCoordinateSystem(Vec& origin, Dir& xAxis,
                                                              Dir& yAxis, Dir& zAxis) {
  Vec o;
  Dir z, x;
  if (!GetOrCalculateSampleCoordinateSystem(o, z, x)) return false;
  origin = o;
  xAxis = x;
  zAxis = z;
  yAxis = Dir::UnitNormal(x, z);
  return true;
}

bool CloneSampleFeatureCsysManager::GenerateCandidateCoordinateSystem(
    const std::vector<EntityReference>& candidateEntities, Vec& origin, Dir& zAxis, Dir& xAxis) {
  Vec o;
  Dir z, x;
  // Called for its side effect: it sets m_sampleConeRadius, which the cone method reads for the
  // candidate. With the radius still at 0.0, a candidate's origin would slide to the apex of its
  // cone.
  GetOrCalculateSampleCoordinateSystem(o, z, x);
  double value = 0.0;
  Vec candidateOrigin;
  Dir candidateZ, candidateX;
  if (!CalculateCoordinateSystem(candidateEntities, candidateOrigin, candidateZ, candidateX,
                                 value))
    return false;
  origin = candidateOrigin;
  zAxis = candidateZ;
  xAxis = candidateX;
  return true;
}

bool CloneSampleFeatureCsysManager::CalculateCandidateToSampleTransform(
    Vec& sampleOrigin, Dir& sampleZ, Dir& sampleX, Vec& candidateOrigin, Dir& candidateZ,
    Dir& candidateX, std::vector<Xform>& transforms) {
  Xform first;
  // The arguments go in pairs, candidate before sample, which makes the result run from candidate
  // to sample.
  const bool firstOk = CloneFeatureFinderUtils::CalculateTransform(
      first, candidateOrigin, sampleOrigin, candidateZ, sampleZ, candidateX, sampleX);
  if (firstOk) transforms.push_back(first);
  // An ellipse maps onto itself under a half turn about its axis, so a single frame cannot tell
  // the two ends of the major axis apart and both have to be tried.
  if (m_method != EllipseEdgeOnly) return firstOk;
  // The other sense of the ellipse's major axis.
  candidateX = -candidateX;
  Xform second;
  const bool secondOk = CloneFeatureFinderUtils::CalculateTransform(
      second, candidateOrigin, sampleOrigin, candidateZ, sampleZ, candidateX, sampleX);
  if (secondOk) transforms.push_back(second);
  return secondOk;
}

// For callers that already hold the candidate's frame. With the ellipse method, xAxis comes back
// negated.
bool CloneSampleFeatureCsysManager::GetCandidateTransformUsingCandidateCsys(
    Vec& origin, Dir& zAxis, Dir& xAxis, std::vector<Xform>& transforms) {
  Vec o;
  Dir z, x;
  if (!GetOrCalculateSampleCoordinateSystem(o, z, x)) return false;
  return CalculateCandidateToSampleTransform(o, z, x, origin, zAxis, xAxis, transforms);
}

bool CloneSampleFeatureCsysManager::GetCandidateTransformUsingCandidate(
    CloneFeatureCandidate& candidate, std::vector<Xform>& transforms) {
  Vec o;
  Dir z, x;
  if (!GetOrCalculateSampleCoordinateSystem(o, z, x)) return false;
  Vec origin;
  Dir zAxis, xAxis;
  double value = 0.0;
  // Face and edge are enough for the edge-and-vertex method, since the candidate's vertex is
  // looked up from them by index. The single-face methods read only the face.
  if (!CalculateCoordinateSystem({candidate.face, candidate.edge}, origin, zAxis, xAxis, value))
    return false;
  return CalculateCandidateToSampleTransform(o, z, x, origin, zAxis, xAxis, transforms);
}

bool CloneSampleFeatureCsysManager::EntityGetGlobalPosition(const EntityReference& entity,
                                                            const EntityReference& reference,
                                                            Vec& out) {
  if (m_owner == nullptr) return false;
  LXUtils lx;
  if (lx.EntityAskGeometryClass(entity.first) != LX_CLASS_cone) {
    Vec position;
    if (m_owner->EntityGetGlobalAnalyticData(entity, nullptr, &position) == 0) return false;
    out = position;
    return true;
  }
  Vec point;
  Dir axis;
  double radius = 0.0, halfAngle = 0.0;
  m_owner->EntityGetGlobalAnalyticData(entity, nullptr, &point, &axis, &radius, &halfAngle);
  // The reference cone itself needs no shift.
  if (entity.first == reference.first) {
    out = point;
    return true;
  }
  double otherRadius = 0.0, otherHalfAngle = 0.0;
  // Only the radius and half angle of the reference are used, so nothing of it has to be brought
  // into global space.
  if (lx.GetAnalyticData(reference.first, nullptr, nullptr, nullptr, nullptr, &otherRadius,
                         &otherHalfAngle, nullptr, nullptr, nullptr) != LX_CLASS_cone)
    return false;
  // Cones that open at different angles cannot coincide, so no position is given.
  if (!DoubleEqual(halfAngle, otherHalfAngle)) return false;
  // With a half angle of 30 degrees, a radius of 2 and a reference radius of 5, the shift along
  // the axis is 3 * tan(60), about 5.2.
  out = point + axis * ((otherRadius - radius) * std::tan(kHalfPi - halfAngle));
  return true;
}

bool CloneSampleFeatureCsysManager::EntityGetGlobalOrientation(const EntityReference& entity,
                                                               const EntityReference& other,
                                                               Dir& out) {
  if (m_owner == nullptr) return false;
  LXUtils lx;
  const int kind = lx.EntityAskClass(entity.first);
  if (kind == LX_CLASS_face) {
    Dir axis;
    if (m_owner->EntityGetGlobalAnalyticData(entity, nullptr, nullptr, &axis) != LX_CLASS_cone)
      return false;
    out = axis;
    return true;
  }
  // An edge direction has no definite sense without a face that uses the edge, so any other
  // pairing is refused.
  if (kind != LX_CLASS_edge || !lx.EntityIsFace(other.first)) return false;
  Dir direction;
  if (m_owner->EntityGetGlobalAnalyticData(entity, nullptr, nullptr, &direction) == 0)
    return false;
  out = lx.FinIsPositiveInOrientedFace(other.first, entity.first) ? direction : -direction;
  return true;
}

// Tells whether a match has mapped the entities that the method reads. The vertex of the
// edge-and-vertex method is not tested because there is no map for vertices. For the multi-region
// methods, true says nothing about the maps.
bool CloneSampleFeatureCsysManager::AreReferenceEntitiesMapped(const EntityMap& faceMap,
                                                               const EntityMap& edgeMap) const {
  const auto mappedFace = [&](size_t i) { return faceMap.count(Reference(i)) != 0; };
  const auto mappedEdge = [&](size_t i) { return edgeMap.count(Reference(i)) != 0; };
  switch (m_method) {
    case EdgeAndVertex:
    case CircularEdgeOnly:
    case EllipseEdgeOnly:
      return mappedFace(0) && mappedEdge(1);
    case SingleConeFaceOnly:
    case SingleCylinderFaceOnly:
    case SingleSphereFaceOnly:
    case SingleTorusFaceOnly:
      return mappedFace(0);
    case TwoCircles:
      return mappedFace(0) && mappedEdge(1) && mappedEdge(2);
    default:
      return true;
  }
}

// Translates the references in stored order, so the result can serve as candidate entities. On
// false, out may hold the entities mapped before the missing one.
bool CloneSampleFeatureCsysManager::MapReferenceEntitiesToCandidate(
    const EntityMap& faceMap, const EntityMap& edgeMap, std::vector<EntityReference>& out) const {
  out.clear();
  LXUtils lx;
  for (const EntityReference& entity : m_referenceEntities) {
    const EntityMap* map =
        lx.EntityIsFace(entity.first) ? &faceMap : lx.EntityIsEdge(entity.first) ? &edgeMap
                                                                                 : nullptr;
    // Entities that are neither face nor edge are skipped. The edge-and-vertex method therefore
    // yields {face, edge}, and as the vertex is last, the other positions do not move.
    if (map == nullptr) continue;
    const auto it = map->find(entity);
    if (it == map->end()) return false;
    out.push_back(it->second);
  }
  return true;
}

// Any other geometry class, planes and cylinders included, sets both flags to false.
void CloneSampleFeatureCsysManager::EntityGetPositionAndOrientationKind(int tag, bool& positioned,
                                                                        bool& oriented) {
  const int type = LXUtils().EntityAskGeometryClass(tag);
  positioned = type == LX_CLASS_circle || type == LX_CLASS_ellipse || type == LX_CLASS_cone ||
               type == LX_CLASS_sphere || type == LX_CLASS_torus;
  oriented = type == LX_CLASS_circle || type == LX_CLASS_ellipse || type == LX_CLASS_cone;
}

}  // namespace ZEMUNIT015
