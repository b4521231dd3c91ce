// Mirror images about the symmetry planes the host gave. The first entity of a test is
// mirrored once in every plane of its space, so that the cheap filter is a record comparison
// and the relation query runs only for planes that pass it; senses about a plane tell on which
// side the box centre of a group of entities lies.
#include <algorithm>
#include <cmath>

#include "finders/relations/RelationQuery.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindGeometryType;
// Serves both as an argument to GetFindLevel and as a bit position, 1u << kSymmetric, in the type
// masks, so its value must stay below 32.
constexpr int kSymmetric = ZEM::GeometricFindRelationshipTypeSymmetric;

// Torus, circle and ellipse are also in IsAxisBearing. IsSymmetryPossible asks this test first, so
// a torus against a circle is judged by centres, while a torus against a cylinder falls through to
// the axis test because a cylinder has no centre here.
bool IsCentreBearing(Kind kind) {
  return kind == ZEM::GeometricFindGeometryTypeTorus ||
         kind == ZEM::GeometricFindGeometryTypeSphere ||
         kind == ZEM::GeometricFindGeometryTypeCircle ||
         kind == ZEM::GeometricFindGeometryTypePoint ||
         kind == ZEM::GeometricFindGeometryTypeEllipse;
}

bool IsAxisBearing(Kind kind) {
  return kind == ZEM::GeometricFindGeometryTypeCylinder ||
         kind == ZEM::GeometricFindGeometryTypeCone ||
         kind == ZEM::GeometricFindGeometryTypeTorus ||
         kind == ZEM::GeometricFindGeometryTypeLine ||
         kind == ZEM::GeometricFindGeometryTypeCircle ||
         kind == ZEM::GeometricFindGeometryTypeEllipse;
}

// The tag and instance together are the identity used for cache checks and plane lookups; the same
// tag under two instances makes two different pairs.
RefDefPair PairOf(const GeometryData& data) { return RefDefPair(data.tag, data.instance); }

// The middle of a box along the model axes is the middle of its extent along a normal only if that
// normal follows one of those axes. Other normals need a box measured in the plane's own frame.
bool IsAxisAligned(const Dir& normal) {
  return Dir::IsParallel(normal, Dir(1, 0, 0)) || Dir::IsParallel(normal, Dir(0, 1, 0)) ||
         Dir::IsParallel(normal, Dir(0, 0, 1));
}

// The tolerance test comes first so that a tiny offset of either sign counts as on the plane and
// gives 0, not an unstable 1 or -1.
int SenseOf(double value) {
  if (DoubleIsZero(value)) return 0;
  return value > 0 ? 1 : -1;
}

// A running union of boxes, corner by corner.
struct Bounds {
  // Stays false until the first Add. Callers check it before they use the centre or the extent,
  // since low and high hold no box before then.
  bool any = false;
  Vec low, high;
  // Expects a as the low corner and b as the high one. Adding (0,0,0)-(2,2,2) and then
  // (4,0,0)-(6,2,2) leaves (0,0,0)-(6,2,2), whose centre is (3,1,1). A point is added by passing
  // it as both corners.
  void Add(const Vec& a, const Vec& b) {
    if (!any) {
      low = a;
      high = b;
      any = true;
      return;
    }
    low = Vec(std::min(low.x, a.x), std::min(low.y, a.y), std::min(low.z, a.z));
    high = Vec(std::max(high.x, b.x), std::max(high.y, b.y), std::max(high.z, b.z));
  }
  Vec Centre() const { return (low + high) * 0.5; }
};

Vec FromKernel(const LX_VECTOR_t& v) { return Vec(v.coord[0], v.coord[1], v.coord[2]); }

}  // namespace

// ---- Symmetry planes ----

const GeometryData& GeometricFinder::SymmetryPlaneData::GetTransformedPlane(Instance* placing) {
  // No instance means the plane is wanted in the space it was given in, so nothing is computed or
  // cached.
  if (placing == nullptr) return m_plane;
  const auto cached = m_transformedPlanes.find(placing);
  if (cached != m_transformedPlanes.end()) return cached->second;
  // A global plane is carried from model space into the instance's own space; a local one from
  // its body's space to where the instance places it.
  const Xform transform =
      m_isGlobal ? Xform::GeneralInverse(placing->GetXform()) : placing->GetXform();
  // The result is kept under the instance pointer and handed out by reference. With an instance
  // that shifts by 10 along x, a global plane at x = 12 is returned at x = 2, and a local plane at
  // x = 2 is returned at x = 12.
  return m_transformedPlanes.emplace(placing, m_plane.Transform(transform)).first->second;
}

// ---- Senses ----

int32_t GeometricFinder::SymmetryFinder::GetInstanceTransform(Instance* instance) {
  // Zero stands for no transform; the caller then passes a null pointer to the box call instead of
  // a tag.
  if (instance == nullptr) return 0;
  const auto cached = m_instanceTransforms.find(instance);
  if (cached != m_instanceTransforms.end()) return cached->second;
  double cells[16];
  Xform::ToMatrix4x4(instance->GetXform(), cells);
  LX_TRANSF_sf_t matrix;
  // Unpacks the flat array four cells to a row: cell 5 lands in [1][1] and cell 7 in [1][3].
  for (int i = 0; i < 16; ++i) matrix.matrix[i / 4][i % 4] = cells[i];
  LXUtils lx;
  const int32_t transform = lx.TransfCreate(matrix);
  // Stored so that one kernel transform serves all later boxes of entities under this instance,
  // instead of a new one being created for each member and plane.
  m_instanceTransforms.emplace(instance, transform);
  return transform;
}

// Fills the three output lists with one entry per plane, in the order of planes. A sense of 0
// means that the centre lies on the plane, but also that the plane is unknown or that no member
// gave a box; distance and size are then 0 in the last two cases.
void GeometricFinder::SymmetryFinder::ComputeSensesAboutSymmetryPlanes(
    const std::vector<RefDefPair>& members, const std::vector<PlaneKey>& planes,
    std::vector<int>& senses, std::vector<double>& distances, std::vector<double>& sizes) {
  // Holds addresses of planes that live inside m_planes and their per-instance caches. They must
  // stay valid while further planes are carried, so those containers may not move their elements
  // when they grow. Unknown keys keep a null slot, which preserves the match between positions
  // here and in planes.
  std::vector<const GeometryData*> carried;
  carried.reserve(planes.size());
  for (const PlaneKey& key : planes) {
    const auto it = m_planes.find(key.first);
    carried.push_back(it != m_planes.end() ? &it->second.GetTransformedPlane(key.second) : nullptr);
  }
  bool axisAligned = members.empty();
  if (!axisAligned && m_finder != nullptr) {
    ZEMPart part;
    // The first member alone decides whether the group counts as local, so members are expected to
    // share one space. Global members go to the framed branch below, where instance transforms are
    // applied.
    axisAligned = !m_finder->IsRefDefPairGlobal(members.front(), &part);
  }
  // A single unknown or skewed plane sends the whole call to the framed branch, because the cheap
  // branch computes one union box for all planes.
  for (const GeometryData* plane : carried) {
    if (!axisAligned) break;
    axisAligned = plane != nullptr && IsAxisAligned(plane->direction);
  }

  senses.clear();
  distances.clear();
  sizes.clear();
  std::vector<double> values;
  LXUtils lx;
  if (axisAligned) {
    Bounds bounds;
    for (const RefDefPair& member : members) {
      const int32_t kernelClass = lx.EntityAskClass(member.first);
      if (kernelClass == LX_CLASS_edge || kernelClass == LX_CLASS_face) {
        LX_BOX_t box;
        // A member whose box cannot be found adds nothing to the union; the others still count.
        if (lx.TopolFindBox(member.first, box))
          bounds.Add(Vec(box.coord[0], box.coord[1], box.coord[2]),
                     Vec(box.coord[3], box.coord[4], box.coord[5]));
        continue;
      }
      const GeometryData record(member);
      // Members other than edges and faces contribute one point, and only if they are a centre or
      // a point on a boundary. Anything else is left out of the box.
      if (record.subtype == GeometrySubtypeCentre ||
          (record.subtype == GeometrySubtypeBoundary &&
           record.geometryType == ZEM::GeometricFindGeometryTypePoint))
        bounds.Add(record.point, record.point);
    }
    const Vec centre = bounds.Centre();
    const double size = bounds.any ? Vec::Length(bounds.high - bounds.low) : 0.0;
    for (const GeometryData* plane : carried) {
      if (!bounds.any || plane == nullptr) {
        values.push_back(0.0);
        distances.push_back(0.0);
        sizes.push_back(0.0);
        continue;
      }
      // Signed distance along the normal. For a centre of (3,1,1) and a plane through the origin
      // with normal (1,0,0) the value is 3, which becomes sense 1; the distance pushed next is the
      // full length to the plane's point, about 3.32, not the 3 along the normal.
      values.push_back(Vec::Dot(centre - plane->point, plane->direction));
      distances.push_back(Vec::Length(centre - plane->point));
      sizes.push_back(size);
    }
  } else {
    for (const GeometryData* plane : carried) {
      Bounds bounds;
      double size = 0.0;
      // The frame needs a direction within the plane as well as the normal. Without one no box is
      // made, and the plane gets zeros in all three lists.
      if (plane != nullptr && plane->hasReferenceDirection) {
        for (const RefDefPair& member : members) {
          if (!lx.EntityIsVertexEdgeOrFace(member.first)) continue;
          // Needs a named variable because the kernel call takes its address.
          const LX_TAG_t transform = GetInstanceTransform(member.second);
          LX_nabox_t box;
          if (!lx.TopolsFindNaboxInFrame({member.first}, transform != 0 ? &transform : nullptr,
                                         plane->point, plane->direction, plane->referenceDirection,
                                         box))
            continue;
          const Vec low = FromKernel(box.low), high = FromKernel(box.high);
          bounds.Add(low, high);
          // Size here is the largest diagonal among the single members' boxes, whereas the
          // axis-aligned branch reports the diagonal of the union.
          size = std::max(size, Vec::Length(high - low));
        }
      }
      if (!bounds.any) {
        values.push_back(0.0);
        distances.push_back(0.0);
        sizes.push_back(0.0);
        continue;
      }
      const Vec centre = bounds.Centre();
      // The boxes are measured in a frame with its origin at the plane's point and z along the
      // normal, so z of the centre is already the signed offset and the centre's length is the
      // distance to that point.
      values.push_back(centre.z);
      distances.push_back(Vec::Length(centre));
      sizes.push_back(size);
    }
  }
  for (double value : values) senses.push_back(SenseOf(value));
}

void GeometricFinder::SymmetryFinder::ComputeSenseAboutSymmetryPlane(
    const std::vector<RefDefPair>& members, const RefDefPair& plane, std::vector<int>& senses) {
  std::vector<double> distances, sizes;
  // The null instance asks for the plane in its own space; distances and sizes are computed but
  // dropped.
  ComputeSensesAboutSymmetryPlanes(members, {PlaneKey(plane, nullptr)}, senses, distances, sizes);
}

// Many planes against one member, the reverse of ComputeSenseAboutSymmetryPlane, which takes many
// members against one plane. The senses come back in the order of planes.
void GeometricFinder::ComputeEntitySenses(const RefDefPair& member,
                                          const std::vector<RefDefPair>& planes,
                                          std::vector<int>& senses) {
  std::vector<SymmetryFinder::PlaneKey> keys;
  keys.reserve(planes.size());
  for (const RefDefPair& plane : planes) keys.emplace_back(plane, nullptr);
  std::vector<double> distances, sizes;
  m_symmetryFinder.ComputeSensesAboutSymmetryPlanes({member}, keys, senses, distances, sizes);
}

// ---- Same-space tests ----

void GeometricFinder::SymmetryFinder::SetupFromGeometry(const RefDefPair& from,
                                                        const FoundRelationshipData* fromData) {
  // Repeated tests from one entity reuse its mirror images. The tag check keeps a default m_from,
  // which has no entity, from passing as a match.
  if (PairOf(m_from) == from && m_from.tag != 0) return;
  // m_toPlanes is derived from m_fromPlanes, so a new first entity must also invalidate the
  // second. Without this reset SetupFromAndToGeometries would keep the old plane set for an
  // unchanged second entity.
  m_to = GeometryData();
  if (m_finder == nullptr) return;
  GeometricFinderCache& cache = m_finder->GetFoundData();
  if (fromData == nullptr) fromData = &cache.GetFoundRelationshipData(from);
  m_from = fromData->GetGeometry();
  m_fromPlanes.clear();
  m_mirroredFrom.clear();
  // The sets were emptied above, so leaving here, or at the next check, makes
  // FindSymmetryInSameSpace see no planes and return false.
  if ((m_finder->GetFindRelationshipTypeMask() & (1u << kSymmetric)) == 0) return;
  const FoundRelationshipData& data = cache.GetFoundRelationshipData(from);
  const int kind = m_from.GetEffectiveGeomType();
  // The range check on kind must stand before GetFindLevel, as the kind can be negative or past
  // the last one with a level. A level of -1 excludes the kind from symmetry.
  if ((data.GetCompletedRelationshipTypes() & (1u << kSymmetric)) != 0 || kind < 0 ||
      kind >= kGeometryKindCount || m_finder->GetFindLevel(kSymmetric, kind) == -1)
    return;
  ZEMPart part;
  const bool global = m_finder->IsRefDefPairGlobal(from, &part);
  for (auto& [plane, planeData] : m_planes) {
    if (data.IsSymmetryPlaneCompleted(plane)) continue;
    ZEMPart planePart;
    // Mirroring makes sense only when entity and plane share coordinates: both global, or both
    // local to the same part. Mixed pairs are left to FindSymmetryInAnySpace.
    if (planeData.IsGlobal(&planePart) != global) continue;
    if (!global && !(planePart == part)) continue;
    m_fromPlanes.insert(plane);
    m_mirroredFrom[plane] = m_from.Mirror(planeData.GetTransformedPlane(nullptr));
  }
}

void GeometricFinder::SymmetryFinder::SetupFromAndToGeometries(
    const RefDefPair& from, const FoundRelationshipData* fromData, const RefDefPair& to,
    const FoundRelationshipData* toData) {
  SetupFromGeometry(from, fromData);
  // Must follow SetupFromGeometry, which clears m_to when the first entity changes; only then does
  // an equal pair here mean that m_toPlanes still fits.
  if ((PairOf(m_to) == to && m_to.tag != 0) || m_finder == nullptr) return;
  if (toData == nullptr) toData = &m_finder->GetFoundData().GetFoundRelationshipData(to);
  m_to = toData->GetGeometry();
  m_toPlanes.clear();
  // Keeps the planes still open for both entities. If the first has planes A, B and C open and the
  // second has completed B, then A and C remain.
  for (const RefDefPair& plane : m_fromPlanes)
    if (!toData->IsSymmetryPlaneCompleted(plane)) m_toPlanes.insert(plane);
}

// Cheap filter before the relation query. False rules the plane out; true only means that the
// query is worth running. With anySpace the mirror images come from m_mirroredAnyFrom, otherwise
// from m_mirroredFrom.
bool GeometricFinder::SymmetryFinder::IsSymmetryPossible(const GeometryData& from,
                                                         const GeometryData& to,
                                                         const GeometryData& plane, bool anySpace) {
  const Kind fromKind = from.GetEffectiveGeomType(), toKind = to.GetEffectiveGeomType();
  const int identical = ZEM::GeometricFindRelationshipTypeIdentical;
  const auto levelOne = [&](Kind kind) {
    return kind >= 0 && kind < kGeometryKindCount && m_finder->GetFindLevel(identical, kind) == 1;
  };
  // These rejections apply only where both kinds have level 1 for identical relationships. At
  // other levels, or without a finder, the mirror comparison alone decides.
  if (m_finder != nullptr && levelOne(fromKind) && levelOne(toKind)) {
    LXUtils lx;
    if (from.tag == to.tag && from.instance == to.instance) {
      // An entity paired with itself under the same instance is dropped unless it is a vertex,
      // edge or face; those go on to the mirror comparison.
      if (!lx.EntityIsVertexEdgeOrFace(from.tag)) return false;
    } else if (IsCentreBearing(fromKind) && IsCentreBearing(toKind)) {
      Interaction* session = m_finder->GetInteraction();
      const bool profiles = session != nullptr && session->IsProfileWireEntity(from.tag, nullptr) &&
                            session->IsProfileWireEntity(to.tag, nullptr);
      // Two circles about one centre in the plane are each their own mirror image.
      if (!profiles && Vec::IsEqual(from.point, to.point) &&
          IsPointOnPlane(from.point, plane.point, plane.direction))
        return false;
    } else if (IsAxisBearing(fromKind) && IsAxisBearing(toKind)) {
      // An axis lying in the plane is mapped onto itself by the mirror, so it gives no symmetry
      // with a different entity.
      if (DoLinesIntersect(from.point, from.direction, to.point, to.direction) &&
          IsLineInPlane(from.point, from.direction, plane.point, plane.direction))
        return false;
    }
  }
  const auto& mirrors = anySpace ? m_mirroredAnyFrom : m_mirroredFrom;
  const auto mirror = mirrors.find(PairOf(plane));
  // With no mirror image prepared for this plane there is nothing to compare, so the plane is let
  // through and the query decides.
  if (mirror == mirrors.end()) return true;
  return CompareGeometryData(mirror->second, to, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool GeometricFinder::SymmetryFinder::FindSymmetryInSameSpace(
    const GeometryData& from, const GeometryData& to,
    std::vector<std::pair<RefDefPair, bool>>& found) {
  found.clear();
  RelationQuery* query = m_finder != nullptr ? m_finder->GetOrCreateRelationQuery() : nullptr;
  if (query == nullptr) return false;
  // Only the identity of the arguments is used. The geometry tested below is m_from and m_to, read
  // from the finder's relationship data.
  SetupFromAndToGeometries(PairOf(from), nullptr, PairOf(to), nullptr);
  if (m_toPlanes.empty() || m_from.tag == 0 || m_to.tag == 0 ||
      m_from.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypeMax ||
      m_to.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypeMax)
    return false;
  // m_toPlanes holds only keys of m_planes, so equal sizes mean that all planes are wanted and the
  // lookup per plane can be skipped.
  const bool allPlanes = m_toPlanes.size() == m_planes.size();
  for (auto& [pair, planeData] : m_planes) {
    if (!allPlanes && m_toPlanes.count(pair) == 0) continue;
    GeometryData plane = planeData.GetTransformedPlane(nullptr);
    if (!IsSymmetryPossible(m_from, m_to, plane, false)) continue;
    bool fullMatch = false, geometricMatch = false;
    query->DoSymmetricIsSatisfiedQuery(m_from, m_to, plane, *m_finder, false, fullMatch,
                                       &geometricMatch);
    // A geometric match is enough to be reported; the flag beside it tells whether the match was
    // also full. The any-space search, in contrast, reports full matches only.
    if (geometricMatch) found.emplace_back(pair, fullMatch);
  }
  return !found.empty();
}

// ---- Any-space tests ----

void GeometricFinder::SymmetryFinder::SetupFromGeometryForAnySpace(const GeometryData& from,
                                                                   bool& allPlanesInFromSpace) {
  ZEMPart part;
  const bool global = m_finder != nullptr && m_finder->IsRefDefPairGlobal(PairOf(from), &part);
  // Three cases: all planes global, so the entity must be global too; none global, so it must be
  // local and every plane must belong to its part; a mixture, which can never share one space.
  if (m_globalPlanes.size() == m_planes.size()) {
    allPlanesInFromSpace = global;
  } else if (m_globalPlanes.empty()) {
    allPlanesInFromSpace =
        !global && std::all_of(m_planes.begin(), m_planes.end(), [&](auto& entry) {
          ZEMPart planePart;
          entry.second.IsGlobal(&planePart);
          return planePart == part;
        });
  } else {
    allPlanesInFromSpace = false;
  }
  if (!allPlanesInFromSpace) {
    // Mirror images are valid only in a shared space. Emptying the map makes IsSymmetryPossible
    // pass planes on to the query instead of comparing with an image from other coordinates.
    m_mirroredAnyFrom.clear();
    return;
  }
  bool sameAxis = false, samePlane = false, sameCentre = false, parallel = false, sameShape = false;
  if ((PairOf(m_anyFrom) == PairOf(from) &&
       m_anyFrom.GetEffectiveGeomType() == from.GetEffectiveGeomType()) ||
      CompareGeometryData(from, m_anyFrom, &sameAxis, &samePlane, &sameCentre, &parallel,
                          &sameShape))
    return;
  m_anyFrom = from;
  m_mirroredAnyFrom.clear();
  for (auto& [pair, planeData] : m_planes)
    m_mirroredAnyFrom[pair] = from.Mirror(planeData.GetTransformedPlane(nullptr));
}

// Collects plane and instance pairs under which from and to are symmetric, skipping those in
// excluded. The instance in a key names the placement used to carry the plane, and is null if the
// plane was used as given.
bool GeometricFinder::SymmetryFinder::FindSymmetryInAnySpace(GeometryData& from, GeometryData& to,
                                                             bool quick,
                                                             const PlaneKeySet& excluded,
                                                             std::vector<PlaneKey>& found) {
  found.clear();
  RelationQuery* query = m_finder != nullptr ? m_finder->GetOrCreateRelationQuery() : nullptr;
  // A non-null query also proves that m_finder is set, which the code below relies on. Entities of
  // different kinds cannot mirror each other and are turned away before any setup.
  if (query == nullptr || from.GetEffectiveGeomType() != to.GetEffectiveGeomType()) return false;
  bool allPlanesInFromSpace = false;
  SetupFromGeometryForAnySpace(from, allPlanesInFromSpace);
  if (allPlanesInFromSpace) {
    for (auto& [pair, planeData] : m_planes) {
      const PlaneKey key(pair, nullptr);
      if (excluded.count(key) != 0) continue;
      GeometryData plane = planeData.GetTransformedPlane(nullptr);
      if (!IsSymmetryPossible(from, to, plane, true)) continue;
      // In quick mode passing the filter is accepted as a match; otherwise the topology tests must
      // confirm it.
      bool fullMatch = quick;
      if (!quick)
        fullMatch =
            query->DoSymmetricTopologyTests(from, to, plane, *m_finder, fullMatch) && fullMatch;
      if (fullMatch) found.push_back(key);
    }
    return !found.empty();
  }

  ZEMPart part;
  const bool global = m_finder->IsRefDefPairGlobal(PairOf(from), &part);
  // Excluded keys are checked with their instance, so ruling a plane out for one placement leaves
  // its other placements open.
  const auto test = [&](const PlaneKey& key, GeometryData plane) {
    if (excluded.count(key) != 0 || !IsSymmetryPossible(from, to, plane, true)) return;
    bool fullMatch = false, geometricMatch = false;
    query->DoSymmetricIsSatisfiedQuery(from, to, plane, *m_finder, quick, fullMatch,
                                       &geometricMatch);
    if (fullMatch) found.push_back(key);
  };
  for (auto& [pair, planeData] : m_planes) {
    ZEMPart planePart;
    const bool planeGlobal = planeData.IsGlobal(&planePart);
    if (!global && !planeGlobal) {
      // Both local: the plane applies as given, but only within the same part.
      if (planePart == part) test(PlaneKey(pair, nullptr), planeData.GetTransformedPlane(nullptr));
    } else if (!global && planeGlobal) {
      const std::vector<ZEMBody>& bodies = part.GetParentBodies();
      if (bodies.empty()) continue;
      const auto instances = m_instancesByBody.find(bodies.front());
      if (instances == m_instancesByBody.end()) continue;
      // A local entity appears wherever its body is placed, so a global plane is tried once per
      // instance, each time carried back into the body's space. Three instances can therefore
      // yield up to three keys for one plane.
      for (Instance* instance : instances->second)
        test(PlaneKey(pair, instance), planeData.GetTransformedPlane(instance));
    } else if (global && !planeGlobal) {
      // A local plane can relate two global entities only if both sit under the same instance of
      // the plane's part; it is then moved to where that instance places it.
      if (from.instance == to.instance && planePart == part)
        test(PlaneKey(pair, from.instance), planeData.GetTransformedPlane(from.instance));
    } else {
      test(PlaneKey(pair, nullptr), planeData.GetTransformedPlane(nullptr));
    }
  }
  return !found.empty();
}

// ---- Profile vertices and test hooks ----

bool GeometricFinder::IgnoreSymmetryBetweenProfileVertices(int vertexA, int vertexB) {
  // Without the relationship finder, or with its option off, no vertex pair is ignored.
  if (m_relationshipFinder == nullptr || !m_relationshipFinder->GetIgnoreProfileVertexSymmetry())
    return false;
  LXUtils lx;
  std::vector<int32_t> edgesA, edgesB;
  lx.VertexAskEdges(vertexA, edgesA, nullptr);
  lx.VertexAskEdges(vertexB, edgesB, nullptr);
  std::vector<int32_t> edges = edgesA;
  edges.insert(edges.end(), edgesB.begin(), edgesB.end());
  // With two edges at each vertex, the pair is ignored if all four edges are of kinds with
  // symmetric level 1 and the vertices share none. Opposite corners of a rectangle qualify on the
  // second count; neighbouring corners share an edge and do not.
  if (edgesA.size() == 2 && edgesB.size() == 2) {
    const bool allSymmetric = std::all_of(edges.begin(), edges.end(), [&](int32_t edge) {
      const int kind =
          m_cache.GetFoundRelationshipData({edge, nullptr}).GetGeometry().GetEffectiveGeomType();
      return kind >= 0 && kind < kGeometryKindCount && GetFindLevel(kSymmetric, kind) == 1;
    });
    const bool shareEdge = std::any_of(edgesA.begin(), edgesA.end(), [&](int32_t edge) {
      return std::find(edgesB.begin(), edgesB.end(), edge) != edgesB.end();
    });
    return allSymmetric && !shareEdge;
  }
  if (m_interaction == nullptr) return false;
  // For other edge counts a single chamfer or blend edge at either vertex is enough to ignore the
  // pair.
  return std::any_of(edges.begin(), edges.end(), [&](int32_t edge) {
    return m_interaction->EntityIsChamfer(edge, nullptr) || m_interaction->EntityIsBlend(edge);
  });
}

// Returns the number of planes found, including those with a geometric match only, whose flag is
// false.
int GeometricFinder::TestFindSymmetryInSameSpace(const RefDefPair& from, const RefDefPair& to,
                                                 std::vector<std::pair<RefDefPair, bool>>& found,
                                                 GeometricFindOptions* options) {
  Initialise(true, options);
  m_symmetryFinder.SetupFromAndToGeometries(from, nullptr, to, nullptr);
  m_symmetryFinder.FindSymmetryInSameSpace(GeometryData(from), GeometryData(to), found);
  return static_cast<int>(found.size());
}

int GeometricFinder::TestFindSymmetryInAnySpace(RefDefPair& from, RefDefPair& to, bool quick,
                                                const SymmetryFinder::PlaneKeySet& excluded,
                                                std::vector<SymmetryFinder::PlaneKey>& found,
                                                GeometricFindOptions* options) {
  Initialise(true, options);
  // Named copies are needed because the search takes both geometries by non-const reference; from
  // and to themselves are not changed by it.
  GeometryData a(from), b(to);
  m_symmetryFinder.FindSymmetryInAnySpace(a, b, quick, excluded, found);
  return static_cast<int>(found.size());
}

}  // namespace ZEMUNIT015
