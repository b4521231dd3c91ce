/*
 * Ties faces to references at one shared distance, so that changing a single value moves them
 * together. A request for a face goes either to the single-face path or to the pair path, and both
 * end in AddOffsetForGeometry, which makes the shared equal-distance node on first use, finds or
 * builds the reference, and adds the constraint with its half-spaces. The half-spaces decide which
 * way a negative distance points. The solver is used without a null check, so it must exist before
 * construction and outlive this object.
 */
#include "solver/constructions/OffsetConstruction.h"

#include "configure/base/ConfigureOptions.h"
#include "configure/base/OffsetData.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/EqualDistanceConstraint.h"
#include "solver/dimsys/EqualDistanceNode.h"
#include "solver/dimsys/EqualDistanceValue.h"
#include "solver/dimsys/GCone.h"
#include "solver/dimsys/GCylinder.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/GSphere.h"
#include "solver/dimsys/GTorus.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {
constexpr DimSysHalfSpace kPositive = static_cast<DimSysHalfSpace>(1);
constexpr DimSysHalfSpace kNegative = static_cast<DimSysHalfSpace>(2);
// Torus bonds act on the spine.
constexpr DimSysDimensionTo kToSpine = static_cast<DimSysDimensionTo>(5);

}  // namespace

OffsetConstruction::OffsetConstruction(Solver* solver, std::vector<int>& faces,
                                       const OffsetDirections* directions)
    : m_facesToOffset(faces), m_offsetType(OffsetFacesOp::OffsetTypeFaces), m_solver(solver) {
  if (directions != nullptr) m_offsetDirections = *directions;
  m_solver->RegisterOffsetConstruction(this, nullptr);
}

// The pairs are copied into m_offsetData, and later lookups by face work on that copy, not on the
// caller's array. The session parameter is not used; the session is asked from the solver when
// needed.
OffsetConstruction::OffsetConstruction(Solver* solver, OffsetDataArray& offsets,
                                       OffsetFacesOp::OffsetType type, Interaction*,
                                       const std::map<int, int>* dominantPlateSides)
    : m_offsetData(offsets), m_offsetType(type), m_solver(solver) {
  if (type == OffsetFacesOp::OffsetTypeSheetMetalThickness) {
    // The operation always hands over a pair; without one the value stays 0.
    std::vector<const OffsetData*> pairs;
    if (Assertions::Check(m_offsetData.GetOffsetDataArray(&pairs) > 0,
                          "thickness change without offset pairs"))
      m_value = pairs.front()->GetThickness();
  }
  // Registration comes last, when the pairs, the type and the starting value are already in place.
  m_solver->RegisterOffsetConstruction(this, dominantPlateSides);
}

void OffsetConstruction::SetValue(double value) {
  m_value = value;
  // Before the first face is added there is no value object yet; m_value alone is kept then, and
  // the node is created with it later.
  if (m_equalDistanceValue != nullptr) m_equalDistanceValue->SetValue(value);
}

void OffsetConstruction::AddOffsetConstructionForFace(int face, ZEM::ResultType& result) {
  if (m_offsetType == OffsetFacesOp::OffsetTypeFaces)
    AddFaceOfType0(face, result);
  else
    AddPairsOfFace(face);
}

// The result is written only when the face has no node and unsupported-geometry checking is on;
// otherwise the caller's value is left as it was.
void OffsetConstruction::AddFaceOfType0(int face, ZEM::ResultType& result) {
  Interaction* session = m_solver->GetInteraction();
  // The face's node, if it has one.
  Geometry* geometry = m_solver->GetOrMakeGeometry(RefDefPair(face, nullptr), false, false);
  if (geometry != nullptr) geometry->AddToQSM();
  // The solver keeps one plane per profile.
  GeometryBase* profilePlane = nullptr;
  Profile* profile = nullptr;
  // The plane matters for profile edges: the half-space computation needs its normal to tell the
  // two sides of a line or arc apart.
  if (session != nullptr && session->IsProfileWireEntity(face, &profile) && profile != nullptr)
    profilePlane = m_solver->FindOrMakeProfilePlane(profile);
  // Its offset, or the unsupported-geometry check.
  if (geometry != nullptr) {
    AddOffsetForGeometry(geometry, nullptr, profilePlane);
  } else {
    ConfigureOptions* options = session != nullptr ? session->GetConfigureOptions() : nullptr;
    if (options != nullptr && options->GetUnsupportedGeometryChecking())
      result = ZEM::ResultTypeUnrepresentedGeometry;
  }
  // Recorded even when no node was found. Nothing in this class looks at m_addedFaces before
  // adding, so a caller has to consult GetAddedFaces to avoid making a second set of constraints
  // for a face.
  m_addedFaces.insert(face);
}

void OffsetConstruction::AddPairsOfFace(int face) {
  std::vector<OffsetData*> pairs;
  m_offsetData.GetOffsetDataPointers(face, &pairs);
  // One node stands for a whole side: the search stops at the first face that has one, puts it in
  // the solver and skips the remaining faces of that side.
  const auto firstNode = [this](const std::vector<int32_t>& faces) -> Geometry* {
    for (int32_t side : faces)
      if (Geometry* node = m_solver->GetOrMakeGeometry(RefDefPair(side, nullptr), false, false)) {
        node->AddToQSM();
        return node;
      }
    return nullptr;
  };
  for (OffsetData* pair : pairs) {
    if (pair == nullptr) continue;
    // The first node of each side.
    Geometry* side1 = firstNode(pair->GetSide1Faces());
    Geometry* side2 = firstNode(pair->GetSide2Faces());
    if (side1 != nullptr || side2 != nullptr) {
      // In a thickness change side 2 is held at the distance from side 1 directly, with no fixed
      // copy. Without a node on side 1 nothing is added, and side 1 itself is fixed only when the
      // pair asks for it.
      if (m_offsetType == OffsetFacesOp::OffsetTypeSheetMetalThickness) {
        if (side1 != nullptr) {
          if (side2 != nullptr) AddOffsetForGeometry(side2, side1, nullptr);
          if (pair->FixDominantSide()) side1->Fix(true);
        }
      } else {
        // For the other pair types side 1 moves against a fixed reference of its own. Side 2 does
        // the same when both sides are shelled, and is otherwise fixed where it is.
        if (side1 != nullptr) AddOffsetForGeometry(side1, nullptr, nullptr);
        if (side2 != nullptr) {
          if (m_offsetType == OffsetFacesOp::OffsetTypeShellBothSides)
            AddOffsetForGeometry(side2, nullptr, nullptr);
          else
            side2->Fix(true);
        }
      }
    }
    // A pair adds its constraints once, through the first of its faces asked.
    std::vector<int32_t> faces;
    pair->GetAllFaces(faces);
    m_addedFaces.insert(faces.begin(), faces.end());
  }
}

// Builds the reference from the face's current position and size, so it marks where the face was
// before the offset. A failed query leaves it null, though bondType may already be set, so the
// caller has to test the pointer first.
GeometryBase* OffsetConstruction::MakeReference(Geometry* face, DimSysDType& bondType,
                                                bool& constructed) {
  DimSys* dimSys = m_solver->GetDimSys();
  constructed = true;
  DimSysGType type = DimSysGTypePoint;
  if (!face->GetGType(type)) return nullptr;
  Vec location;
  Dir axis;
  double radius = 0.0;
  double other = 0.0;
  GeometryBase* reference = nullptr;
  switch (type) {
    case DimSysGTypeLine:
    case DimSysGTypeCircle:
      // A line or circle is copied by the solver instead of being created here; the false flag
      // keeps the copy out of m_constructionGeometries.
      constructed = false;
      bondType = type == DimSysGTypeLine ? DimSysDTypeParallel : DimSysDTypeConcentric;
      m_solver->ConstructGeometryCopy(face, reference, nullptr);
      break;
    case DimSysGTypePlane:
      bondType = DimSysDTypeParallel;
      if (face->GetLocation(location, true) && face->GetNormal(axis, true))
        reference = GPlane::Create(dimSys, location, axis, nullptr, nullptr);
      break;
    case DimSysGTypeCylinder:
      bondType = DimSysDTypeConcentric;
      if (face->GetLocation(location, true) && face->GetAxis(axis, true) &&
          face->GetRadius(radius))
        reference = GCylinder::Create(dimSys, location, axis, radius, nullptr, nullptr);
      break;
    case DimSysGTypeSphere:
      bondType = DimSysDTypeConcentric;
      if (face->GetLocation(location, true) && face->GetRadius(radius))
        reference = GSphere::Create(dimSys, location, radius, nullptr, nullptr);
      break;
    case DimSysGTypeTorus:
      // The torus is the one kind bonded as coincident. The caller points both ends of that bond
      // at the spine, so the spines coincide while the tube radius stays free to change.
      bondType = DimSysDTypeCoincident;
      if (face->GetTorusData(location, axis, radius, other, true))
        reference = GTorus::Create(dimSys, location, axis, radius, other, nullptr, nullptr);
      break;
    case DimSysGTypeCone:
      bondType = DimSysDTypeConcentric;
      if (face->GetConeData(location, axis, radius, other, true))
        reference = GCone::Create(dimSys, location, axis, radius, other, nullptr, nullptr);
      break;
    default:
      break;
  }
  return reference;
}

void OffsetConstruction::AddOffsetForGeometry(Geometry* face, Geometry* base,
                                              GeometryBase* profilePlane) {
  DimSys* dimSys = m_solver->GetDimSys();
  // One node for the whole construction, at its value.
  if (m_equalDistanceNode == nullptr) {
    // Made on first use and shared by later faces. This happens before the geometry kind is
    // checked, so an unsupported face can still leave the node behind.
    m_equalDistanceNode = EqualDistanceNode::Create(dimSys, m_value);
    if (m_equalDistanceNode == nullptr) return;
    m_equalDistanceNode->AddToQSM();
    m_equalDistanceValue = EqualDistanceValue::Create(dimSys, m_equalDistanceNode);
    m_solver->AddBondToQSM(m_equalDistanceValue);
  }
  // Without a base, a fixed reference the face stays parallel (concentric, coincident) to.
  GeometryBase* reference = base;
  DimSysGType type = DimSysGTypePoint;
  const bool known = face->GetGType(type);
  const bool supported =
      known && (type == DimSysGTypeLine || type == DimSysGTypeCircle || type == DimSysGTypePlane ||
                type == DimSysGTypeCylinder || type == DimSysGTypeSphere ||
                type == DimSysGTypeTorus || type == DimSysGTypeCone);
  // An unsupported kind is reported through the solver's result, and no reference, bond or
  // constraint is made for the face.
  if (!supported) {
    m_solver->SetSolverResult(ZEM::ResultTypeUnrepresentedGeometry);
    return;
  }
  if (base == nullptr) {
    DimSysDType bondType = DimSysDTypeParallel;
    bool constructed = false;
    reference = MakeReference(face, bondType, constructed);
    if (reference == nullptr) return;
    if (constructed) m_constructionGeometries.push_back(reference);
    reference->AddToQSM();
    // Fixing the reference makes the face the one that moves when the distance changes.
    reference->Fix(true);
    TypedBond* bond = TypedBond::Create(dimSys, bondType, reference, face, 0.0, nullptr);
    if (bond != nullptr && type == DimSysGTypeTorus) {
      bond->SetDimToComponentForGeom(0, kToSpine);
      bond->SetDimToComponentForGeom(1, kToSpine);
    }
    m_solver->AddBondToQSM(bond);
  }
  // The equal-distance constraint to the reference.
  EqualDistanceConstraint* constraint =
      EqualDistanceConstraint::Create(dimSys, m_equalDistanceNode, reference, face, profilePlane);
  if (constraint == nullptr) return;
  m_solver->AddBondToQSM(constraint);
  // Its half-spaces for a negative offset distance.
  const DimSysHalfSpace faceSide = ComputeQSMHalfSpaceForNegativeOffsetDistance(face, profilePlane);
  // Index 0 is the reference and index 1 the face, matching the order in which they were passed to
  // Create.
  constraint->SetHalfSpaceForGeom(1, faceSide);
  // The two sides of a plate each get a half-space from their own geometry. A reference copy has
  // the face's orientation, so it takes the opposite side: kNegative on the face gives kPositive
  // on the reference. A face whose side is DimSysHalfSpaceNone also gives kPositive.
  if (m_offsetType == OffsetFacesOp::OffsetTypeSheetMetalThickness)
    constraint->SetHalfSpaceForGeom(0, ComputeQSMHalfSpaceForNegativeOffsetDistance(base, nullptr));
  else
    constraint->SetHalfSpaceForGeom(0, faceSide == kPositive ? kNegative : kPositive);
}

DimSysHalfSpace OffsetConstruction::ComputeQSMHalfSpaceForNegativeOffsetDistance(
    Geometry* geometry, GeometryBase* profilePlane) {
  if (geometry == nullptr) return DimSysHalfSpaceNone;
  const int32_t entity = geometry->GetEntityTag();
  Interaction* session = m_solver->GetInteraction();
  // Ordinary model faces take this branch. The side follows from the entity's orientation sense,
  // true giving kNegative and false kPositive, unless the solver says to use the face normal,
  // which gives kNegative at once.
  if (session == nullptr || !session->EntityIsProfileEdge(entity)) {
    if (m_solver->UseFaceNormalForPlanarFace(entity)) return kNegative;
    LXUtils local;
    LXUtils& lx = session != nullptr ? session->GetLXUtils() : local;
    bool sense = true;
    if (lx.TopolAskOrientedGeometry(entity, sense) == 0) return DimSysHalfSpaceNone;
    return sense ? kNegative : kPositive;
  }
  // A profile edge: the offset direction recorded for it, against the edge's outward direction
  // in the profile plane.
  auto found = m_offsetDirections.find(entity);
  if (!Assertions::Check(found != m_offsetDirections.end(), "profile edge without direction"))
    return DimSysHalfSpaceNone;
  const Vec& point = found->second.first;
  const Dir& direction = found->second.second;
  DimSysGType type = DimSysGTypePoint;
  if (!geometry->GetGType(type)) return DimSysHalfSpaceNone;
  Vec across;
  if (type == DimSysGTypeLine) {
    Dir lineDirection;
    Dir normal;
    if (!Assertions::Check(profilePlane != nullptr && geometry->GetDirection(lineDirection, true) &&
                               profilePlane->GetNormal(normal, true),
                           "profile line without direction or plane"))
      return DimSysHalfSpaceNone;
    // With a line along (1, 0, 0) and a plane normal of (0, 0, 1), across is (0, -1, 0). A
    // recorded direction of (0, -1, 0) gives a dot product of 1 and so kNegative; (0, 1, 0) gives
    // -1 and kPositive.
    across = Dir::FromVec(Vec::Cross(lineDirection, normal));
  } else if (type == DimSysGTypeCircle) {
    Vec centre;
    Dir axis;
    Dir normal;
    geometry->GetLocation(centre, true);
    geometry->GetAxis(axis, true);
    if (profilePlane != nullptr) profilePlane->GetNormal(normal, true);
    // Points from the centre towards the recorded point. It is reversed when the circle's axis
    // does not coincide with the plane normal, or when there is no plane to compare with, so that
    // the side follows the circle's own sense.
    across = Dir::FromVec(point - centre);
    if (profilePlane == nullptr || !Vec::IsCoincident(axis, normal)) across = -across;
  } else {
    Assertions::Check(false, "profile edge of an unexpected kind");
    return DimSysHalfSpaceNone;
  }
  // A dot product of exactly 0 falls to kPositive.
  return Vec::Dot(across, direction) > 0 ? kNegative : kPositive;
}

}  // namespace ZEMUNIT015
