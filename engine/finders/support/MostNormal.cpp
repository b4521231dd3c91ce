/*
 * Picks, for each end of a directed-distance relation, the one face or axis reference that best
 * fits the relation's direction. An end with recorded supporting behaviours is decided by them
 * alone. Otherwise the end is classed as virtual vertex, construction point or vertex, and its
 * normals and axes are gathered into maps keyed by reference pair. MostNormalRDPToReferenceDir
 * then compares their angles with the direction, and a tie for the best gives false rather than an
 * arbitrary choice.
 */
#include "finders/support/MostNormal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/Assertions.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The kernel's class codes of a point, a vertex and a face, and of a plane's geometry.
constexpr int32_t PointClass = 2501;
constexpr int32_t VertexClass = 5001;
constexpr int32_t FaceClass = 5004;
constexpr int32_t PlaneGeometry = 4001;

LXUtils& KernelOf(const Reference* reference) {
  return reference->GetInteraction()->GetLXUtils();
}

Vec PositionOf(LXUtils& lx, int32_t entity) {
  Vec position;
  lx.GetAnalyticData(entity, nullptr, nullptr, &position, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
  return position;
}

}  // namespace

// Compares sorted copies, so order does not matter but repeats do: {1, 2, 2} equals {2, 1, 2} and
// differs from {1, 1, 2}.
bool IntegerListsHaveSameElements(const std::vector<int>& a, const std::vector<int>& b) {
  if (a.size() != b.size()) return false;
  std::vector<int> sortedA(a);
  std::vector<int> sortedB(b);
  std::sort(sortedA.begin(), sortedA.end());
  std::sort(sortedB.begin(), sortedB.end());
  return sortedA == sortedB;
}

// Null ends are rejected by GetMostNormalFaceForRelationEnd, so both can be read once it has
// succeeded. face1 and face2 are written only on success, while a mostNormal pair may be set even
// when the result is false.
bool MostNormal::GetMostNormalFaces(const Relation* relation, RefDefPair& face1,
                                    RefDefPair& mostNormal1, RefDefPair& face2,
                                    RefDefPair& mostNormal2) {
  if (relation == nullptr || relation->GetType() != ZEM::RelationTypeDirectedDistance)
    return false;
  const Reference* end0 = relation->GetReference(0);
  const Reference* end1 = relation->GetReference(1);
  const Reference* direction = relation->GetReference(2);
  const bool first = GetMostNormalFaceForRelationEnd(relation, end0, direction, mostNormal1);
  const bool second = GetMostNormalFaceForRelationEnd(relation, end1, direction, mostNormal2);
  if (!first || !second) return false;
  face1 = end0->GetRefDefPair();
  face2 = end1->GetRefDefPair();
  return true;
}

bool MostNormal::GetMostNormalFaceForRelationEnd(const Relation* relation, const Reference* end,
                                                 const Reference* directionReference,
                                                 RefDefPair& out) {
  if (relation == nullptr || end == nullptr || directionReference == nullptr) return false;
  // Recorded end data has the last word: unless it names exactly one moving or fixed reference,
  // the result is false and the geometry is not tried.
  if (RelationEndDataPresentForEndReference(relation, end)) {
    std::vector<Reference*> moving;
    std::vector<Reference*> fixed;
    if (!CanFindMostNormalBehaviourFromRelationEndData(relation, end, moving, fixed)) return false;
    out = (moving.empty() ? fixed.front() : moving.front())->GetRefDefPair();
    return true;
  }
  Dir direction;
  if (!RelationEndGetDefiningDirection(directionReference, direction)) return false;
  DirectionMap normals;
  DirectionMap axes;
  // Each kind returns its own result, so an end whose faces cannot be gathered is not tried as the
  // next kind.
  if (RelationEndIsVirtualVertex(end)) {
    return RelationEndVirtualVertexGetDefiningFaces(end, normals) &&
           MostNormalRDPToReferenceDir(direction, normals, axes, out);
  }
  if (RelationEndIsConstructionPoint(end)) {
    return RelationEndConstructionPointGetDefiningFaces(end, normals, axes) &&
           MostNormalRDPToReferenceDir(direction, normals, axes, out);
  }
  if (RelationEndIsVertex(end)) {
    return RelationEndVertexGetDefiningFaces(end, normals) &&
           MostNormalRDPToReferenceDir(direction, normals, axes, out);
  }
  return false;
}

bool MostNormal::RelationEndDataPresentForEndReference(const Relation* relation,
                                                       const Reference* end) {
  if (relation == nullptr || end == nullptr) return false;
  const Relation::EndData* data = relation->GetEndData(end);
  return data != nullptr && !data->supportingBehaviours.empty();
}

// One moving and one fixed reference make two and fail; one fixed among others of a different
// behaviour makes one and succeeds. The count includes what the lists held on entry, so they must
// come in empty.
bool MostNormal::CanFindMostNormalBehaviourFromRelationEndData(const Relation* relation,
                                                               const Reference* end,
                                                               std::vector<Reference*>& moving,
                                                               std::vector<Reference*>& fixed) {
  if (relation == nullptr || end == nullptr) return false;
  const Relation::EndData* data = relation->GetEndData(end);
  if (data == nullptr) return false;
  for (const auto& [reference, behaviour] : data->supportingBehaviours) {
    if (behaviour == ZEM::RelationEndBehaviourTypeMoving) moving.push_back(reference);
    if (behaviour == ZEM::RelationEndBehaviourTypeFixed) fixed.push_back(reference);
  }
  return moving.size() + fixed.size() == 1;
}

bool MostNormal::RelationEndGetDefiningDirection(const Reference* reference, Dir& direction) {
  if (reference == nullptr) return false;
  LXUtils& lx = KernelOf(reference);
  if (!lx.EntityIs(reference->GetEntityTag())) return false;
  lx.GetAnalyticData(reference->GetEntityTag(), nullptr, nullptr, nullptr, &direction, nullptr,
                     nullptr, nullptr, nullptr, nullptr);
  return true;
}

bool MostNormal::RelationEndIsVirtualVertex(const Reference* end) {
  std::vector<VirtualVertex*> vertices;
  return end != nullptr && end->IsVirtualVertexPointReference(vertices);
}

bool MostNormal::RelationEndIsConstructionPoint(const Reference* end) {
  std::vector<Relation*> coincident;
  return RelationEndIsConstructionPoint(end, coincident);
}

// Hands the coincident relations back so that the gathering step need not ask again. A point
// without such a relation does not count.
bool MostNormal::RelationEndIsConstructionPoint(const Reference* end,
                                                std::vector<Relation*>& coincident) {
  if (end == nullptr || KernelOf(end).EntityAskClass(end->GetEntityTag()) != PointClass)
    return false;
  return end->GetRelationsOfType(ZEM::RelationTypeCoincident, coincident) > 0;
}

bool MostNormal::RelationEndIsVertex(const Reference* end) {
  return end != nullptr && KernelOf(end).EntityAskClass(end->GetEntityTag()) == VertexClass;
}

// Each face at the vertex must give a normal. With three faces and one failure, normals holds two
// entries but the result is false, as the missing face might have been the most normal one.
bool MostNormal::RelationEndVertexGetDefiningFaces(const Reference* end, DirectionMap& normals) {
  if (end == nullptr) return false;
  if (!Assertions::Check(RelationEndIsVertex(end), "the end of a vertex test is a vertex"))
    return false;
  LXUtils& lx = KernelOf(end);
  const Vec position = PositionOf(lx, end->GetEntityTag());
  std::vector<int32_t> faces;
  lx.VertexAskFaces(end->GetEntityTag(), faces);
  bool failed = false;
  for (int32_t face : faces) {
    Dir normal;
    if (lx.FaceEvalNormalAtPosition(face, position, normal) == 0) {
      failed = true;
      continue;
    }
    // The face is paired with the end's own instance, which the kernel's list of face tags does
    // not carry.
    normals[RefDefPair(face, end->GetInstance())] = normal;
  }
  return !failed && !normals.empty();
}

// Takes the normals at the end's position from the defining references of each virtual vertex
// behind it. Several vertices may name the same reference; the map keeps one entry for it, so it
// cannot tie with itself.
bool MostNormal::RelationEndVirtualVertexGetDefiningFaces(const Reference* end,
                                                          DirectionMap& normals) {
  if (end == nullptr) return false;
  std::vector<VirtualVertex*> vertices;
  if (!Assertions::Check(end->IsVirtualVertexPointReference(vertices),
                         "a virtual-vertex end is the point reference of virtual vertices"))
    return false;
  LXUtils& lx = KernelOf(end);
  const Vec position = PositionOf(lx, end->GetEntityTag());
  bool failed = false;
  for (VirtualVertex* vertex : vertices) {
    for (const Reference* defining : vertex->GetDefiningReferenceArray()) {
      Dir normal;
      // Only a surface gives a normal; anything else makes the end undecidable.
      if (defining == nullptr ||
          lx.FaceEvalNormalAtPosition(defining->GetEntityTag(), position, normal) == 0) {
        failed = true;
        continue;
      }
      normals[defining->GetRefDefPair()] = normal;
    }
  }
  return !failed && !normals.empty();
}

// There are two ways to gather. If a coincident relation leads to bend geometry, only the layer
// faces next to the bend count, and a face without a usable normal is passed over. Otherwise each
// coincident reference gives an axis or a normal by its subtype, and one failed normal makes the
// whole result false.
bool MostNormal::RelationEndConstructionPointGetDefiningFaces(const Reference* end,
                                                              DirectionMap& normals,
                                                              DirectionMap& axes) {
  std::vector<Relation*> coincident;
  if (!RelationEndIsConstructionPoint(end, coincident)) return false;
  LXUtils& lx = KernelOf(end);
  const Vec position = PositionOf(lx, end->GetEntityTag());
  std::vector<RefDefPair> bendFaces;
  // Once bend geometry is matched, the relation subtypes are not tried, even if no bend face gives
  // a normal.
  if (RelationEndConstructionPointIsCoiToBendGeom(end, coincident, bendFaces)) {
    for (const RefDefPair& face : bendFaces) {
      if (lx.EntityAskClass(face.first) != FaceClass) continue;
      Dir normal;
      if (lx.FaceEvalNormalAtPosition(face.first, position, normal) == 0) {
        int32_t geometry = 0;
        // A plane has the same normal everywhere, so its middle can stand in when the position
        // gives none. On a curved face the normal elsewhere could differ, so the face is skipped.
        if (lx.GetAnalyticData(face.first, &geometry, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr) != PlaneGeometry)
          continue;
        Vec middle;
        lx.FaceEvalMidPointAndNormal(face.first, middle, normal);
      }
      normals[RefDefPair(face.first, nullptr)] = normal;
    }
    return !normals.empty() || !axes.empty();
  }
  bool failed = false;
  for (Relation* relation : coincident) {
    for (Reference* r : relation->GetReferences()) {
      if (r == nullptr || r == end) continue;
      switch (relation->GetRelationSubtype(r)) {
        case ZEM::RelationSubtypeAxis: {
          Dir axis;
          lx.GetAnalyticData(r->GetEntityTag(), nullptr, nullptr, nullptr, &axis, nullptr,
                             nullptr, nullptr, nullptr, nullptr);
          axes[r->GetRefDefPair()] = axis;
          break;
        }
        case ZEM::RelationSubtypeBoundary: {
          Dir normal;
          if (lx.FaceEvalNormalAtPosition(r->GetEntityTag(), position, normal) == 0)
            failed = true;
          else
            normals[r->GetRefDefPair()] = normal;
          break;
        }
        default:
          break;
      }
    }
  }
  return !failed && (!normals.empty() || !axes.empty());
}

// True means that a coincident reference is the inner or outer geometry of a bend; bendFaces may
// still be empty. Only the neighbours of the face on the matched side are looked at.
bool MostNormal::RelationEndConstructionPointIsCoiToBendGeom(
    const Reference* end, const std::vector<Relation*>& coincident,
    std::vector<RefDefPair>& bendFaces) {
  if (end == nullptr || coincident.empty()) return false;
  Interaction* session = end->GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  bool matched = false;
  for (Relation* relation : coincident) {
    for (Reference* r : relation->GetReferences()) {
      if (r == nullptr || r == end || r->GetBendConstructionCount() == 0) continue;
      std::vector<BendConstruction*> bends;
      r->GetBendConstructions(bends);
      BendConstruction* match = nullptr;
      bool inner = false;
      for (BendConstruction* bend : bends) {
        if (bend->GetInnerGeometry() == r) {
          match = bend;
          inner = true;
        } else if (bend->GetOuterGeometry() == r) {
          match = bend;
          inner = false;
        }
      }
      if (match == nullptr) continue;
      matched = true;
      int32_t innerFace = 0;
      int32_t outerFace = 0;
      std::vector<int32_t> edges;
      KWMUtils::JointAskInnerAndOuterFaces(session->GetInterfaceVersion(), match->GetConnector(),
                                           innerFace, outerFace, edges);
      std::vector<int32_t> adjacent;
      lx.FaceAskAdjacentFaces(inner ? innerFace : outerFace, adjacent);
      for (int32_t face : adjacent)
        if (session->FaceIsLayerFace(face)) bendFaces.emplace_back(face, nullptr);
    }
  }
  return matched;
}

// The smallest value wins, and only if no other ties with it. Example: 0.5, 0.5, 0.2 gives the
// third, because a clearly better value restores unique; 0.2, 0.2, 0.5 gives false. No candidates
// also give false, and out is written only on success.
bool MostNormal::MostNormalRDPToReferenceDir(const Dir& direction, const DirectionMap& normals,
                                             const DirectionMap& axes, RefDefPair& out) {
  bool chosen = false;
  bool unique = false;
  double best = 0.0;
  RefDefPair bestPair;
  const auto consider = [&](const RefDefPair& pair, double value, double tieTolerance) {
    if (!chosen) {
      chosen = unique = true;
      best = value;
      bestPair = pair;
    } else if (DoubleEqual(value, best, tieTolerance)) {
      unique = false;
    } else if (value < best) {
      best = value;
      bestPair = pair;
      unique = true;
    }
  };
  // Normals and axes compare on one scale. Example: an axis at a right angle to the direction
  // gives pi/2 - pi/2 = 0, the best value, and an axis along it gives pi/2, the worst.
  for (const auto& [pair, normal] : normals)
    consider(pair, AbsoluteMinRadAngleBetweenDirs(normal, direction), TightTolerance);
  // An axis across the direction stands for a face whose normal lies along it.
  for (const auto& [pair, axis] : axes)
    consider(pair, std::numbers::pi / 2 - AbsoluteMinRadAngleBetweenDirs(axis, direction),
             LooseTolerance);
  if (!unique) return false;
  out = bestPair;
  return true;
}

// A direction and its opposite count the same, so the result lies between 0 and pi/2. Example: a
// dot product of -0.5 gives acos 2pi/3, which folds to pi/3. Both directions must have unit
// length.
double MostNormal::AbsoluteMinRadAngleBetweenDirs(const Dir& u, const Dir& v) {
  const double c = Vec::Dot(u, v);
  // Outside this range acos gives NaN, which would spoil the comparisons in
  // MostNormalRDPToReferenceDir.
  if (!Assertions::Check(c >= -1.0 && c <= 1.0, "the dot product of two unit directions"))
    return 0.0;
  const double t = std::acos(c);
  return t > std::numbers::pi / 2 ? std::numbers::pi - t : t;
}

}  // namespace ZEMUNIT015
