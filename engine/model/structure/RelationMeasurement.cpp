// What a relation measures and whether it holds in the current geometry: value relations are
// measured in a temporary solver (offsets between non-analytic faces through the toolkit's
// offset); the direction, distance and radius conditions are tested on the kernel's
// descriptions of the analytic geometry of the first two references; the one-off check puts the
// relation alone into a temporary solver.
#include <cmath>
#include <memory>

#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ValidAndSatisfied.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/objects/WrapCut.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/TemporarySolver.h"

namespace ZEMUNIT015 {

namespace {

// Lengths and radii have to differ by less than this, since the comparisons are strict. Directions
// use the angular tolerance below.
constexpr double kDistanceTolerance = 1e-8;
constexpr double kAngularTolerance = 1e-11;
// What GetEffectiveGeomType answers for the boundary itself and for a subtype the geometry has not.
constexpr int32_t kNoEffectiveGeometry = 500;
constexpr int32_t kSubtypeDoesNotApply = 503;
constexpr auto kCannotCheck = ZEM::InvalidityTypeCannotCheck;
constexpr auto kNotSatisfied = ZEM::InvalidityTypeRelationNotHolding;

// A reference's geometry as the direct tests see it: a plane, a line (an axis) or a point (a
// centre); class 0 when it is none of these.
struct EffectiveGeometry {
  // With 0 GetDistanceBetweenGeometries answers -1 and DirectionsAgree answers false, so the tests
  // that rest on them fail. The equal radius test does not look at the class.
  int32_t effectiveClass = 0;
  Vec position;
  Dir direction;
  double radius = 0.0;
};

// Cylinders and cones are reduced to their axis, circles and spheres to their centre. The radius
// is kept apart in EffectiveGeometry, which is how the tangent test gets the size back. A torus,
// for one, has no reduced form here and becomes 0.
int32_t EffectiveClassOf(int32_t classCode) {
  switch (classCode) {
    case LX_CLASS_plane:
      return LX_CLASS_plane;
    case LX_CLASS_line:
    case LX_CLASS_cyl:
    case LX_CLASS_cone:
      return LX_CLASS_line;
    case LX_CLASS_point:
    case LX_CLASS_circle:
    case LX_CLASS_sphere:
      return LX_CLASS_point;
    default:
      return 0;
  }
}

EffectiveGeometry DescribeReference(LXUtils& lx, const Reference& reference) {
  EffectiveGeometry g;
  // The instance's transform places the geometry, so references in different instances can be
  // compared with each other. Without an instance no transform is passed.
  const Instance* instance = reference.GetInstance();
  const int32_t classCode = lx.GetAnalyticData(
      reference.GetEntityTag(), nullptr, instance != nullptr ? &instance->GetXform() : nullptr,
      &g.position, &g.direction, &g.radius, nullptr, nullptr, nullptr, nullptr);
  g.effectiveClass = EffectiveClassOf(classCode);
  return g;
}

bool IsLineOrPlane(int32_t effectiveClass) {
  return effectiveClass == LX_CLASS_line || effectiveClass == LX_CLASS_plane;
}

// Same class: the directions parallel (or, when `perpendicularWhenSame`, perpendicular); a line
// with a plane the other way round.
bool DirectionsAgree(const EffectiveGeometry& a, const EffectiveGeometry& b,
                     bool perpendicularWhenSame) {
  if (!IsLineOrPlane(a.effectiveClass) || !IsLineOrPlane(b.effectiveClass)) return false;
  // A plane is described by its normal, which turns the question round when a line meets a plane.
  // Two planes are parallel when their normals are parallel, but a line is parallel to a plane
  // when its direction is perpendicular to the normal. For line and plane with
  // perpendicularWhenSame true, false != true gives true, so parallel directions are wanted.
  const bool wantParallel = (a.effectiveClass == b.effectiveClass) != perpendicularWhenSame;
  return wantParallel ? Dir::IsParallel(a.direction, b.direction, kAngularTolerance)
                      : Dir::IsPerpendicular(a.direction, b.direction, kAngularTolerance);
}

}  // namespace

// The result says whether a measurement could be attempted, and valid whether the value can be
// used. Both have to be checked: an offset the toolkit cannot work out returns true with valid
// false and value 0.
bool Relation::MeasureRelationValueAndValidate(double& value, bool& valid) {
  value = 0.0;
  valid = false;
  if (!IsValueType(m_type) || m_references.empty()) return false;
  // The solver cannot measure between non-analytic faces: the toolkit's offset does.
  if (m_type == ZEM::RelationTypeOffset && ContainsNonAnalyticReferences()) {
    int code = 0;
    double measured = 0.0;
    valid = ComputeKWMAlignmentAndValue(code, measured);
    if (!valid) return true;
    // A current alignment fixes no side, so only the size of the offset is reported. A measured -4
    // becomes 4 there and stays -4 for the other alignments.
    value = m_alignment == ZEM::AlignmentTypeCurrent ? std::fabs(measured) : measured;
    return true;
  }
  if (GetInteraction() == nullptr) return false;
  const std::unique_ptr<TemporarySolver> solver =
      TemporarySolver::CreateForSession(GetInteraction());
  return solver->MeasureRelationValueAndValidate(this, value, valid);
}

// Only faces and surfaces can make the answer true; other entities, such as edges, are passed
// over, and so are null references. One non-analytic face is enough.
bool Relation::ContainsNonAnalyticReferences() const {
  LXUtils lx;
  for (const Reference* reference : m_references) {
    if (reference == nullptr) continue;
    const int32_t entity = reference->GetEntityTag();
    if (lx.EntityIsFace(entity)) {
      if (!lx.FaceIsAnalytic(entity)) return true;
    } else if (lx.EntityIsSurf(entity) && !lx.EntityIsAnalyticGeom(entity)) {
      return true;
    }
  }
  return false;
}

// Tells what a subtype turns an entity into: the axis of a circle is a line and the centre of a
// sphere is a point, while the centre of a cylinder gives kSubtypeDoesNotApply because a cylinder
// has no single centre.
int32_t Relation::GetEffectiveGeomType(int32_t entity, ZEM::RelationSubtype subtype) {
  LXUtils lx;
  const int32_t geometryClass = lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
  switch (subtype) {
    case ZEM::RelationSubtypeBoundary:
      return kNoEffectiveGeometry;
    case ZEM::RelationSubtypeCentre:
      switch (geometryClass) {
        case LX_CLASS_circle:
        case LX_CLASS_ellipse:
        case LX_CLASS_cone:
        case LX_CLASS_sphere:
        case LX_CLASS_torus:
          return LX_CLASS_point;
        default:
          return kSubtypeDoesNotApply;
      }
    case ZEM::RelationSubtypeAxis:
      switch (geometryClass) {
        case LX_CLASS_circle:
        case LX_CLASS_ellipse:
        case LX_CLASS_cyl:
        case LX_CLASS_cone:
        case LX_CLASS_sphere:
        case LX_CLASS_torus:
          return LX_CLASS_line;
        default:
          return kSubtypeDoesNotApply;
      }
    default:
      return kSubtypeDoesNotApply;
  }
}

// A false result means the check could not be carried out, and satisfied is then false as well.
// Only after a true result does satisfied say anything about the geometry.
bool Relation::IsSatisfied(bool& satisfied) {
  satisfied = false;
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  const std::unique_ptr<TemporarySolver> solver = TemporarySolver::CreateForSession(session);
  solver->CreateBodyStars(session->GetInstances());
  // These offsets are settled by comparing surfaces and never reach the solver as a relation.
  if (m_type == ZEM::RelationTypeOffset && ContainsNonAnalyticReferences()) {
    satisfied = ValidateNonAnalyticOffsetRelation();
    return true;
  }
  // A wrap cut relation needs the cut itself in the solver, so it goes in before the relation; if
  // that fails the check ends without an answer.
  WrapCut* wrapCut = nullptr;
  if (IsWrapCutRelation(wrapCut)) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EquivalenceClass::AddWrapCutToSolver(solver.get(), wrapCut, result);
    if (result != ZEM::ResultTypeSuccess) return false;
  }
  // The relation is queued, then the lists are processed into bonds, and only then can the
  // constraints be checked. A failure in either of the first two steps counts as not checkable,
  // not as unsatisfied.
  if (!solver->AddRelation(this, false, nullptr, nullptr)) return false;
  if (!solver->ProcessListsForAddBonds()) return false;
  satisfied = solver->CheckAllConstraintsSatisfied();
  return true;
}

bool Relation::IsValidAndSatisfied(ZEM::ResultType& /*result*/, int* /*count*/,
                                   std::vector<int32_t>* tags,
                                   std::vector<ZEM::InvalidityType>* codes) {
  // The shared helper gets the two codes to report, one for a check that could not run and one for
  // a relation that does not hold. The result and count parameters are not touched.
  return IsValidAndSatisfiedChecked(*this, kCannotCheck, kNotSatisfied, tags, codes);
}

bool Relation::IsGeometricallySatisfied() {
  // This is a range over enumerator order, so a type inserted between Distance and MinorRadius
  // would be treated as a value relation here.
  if (m_type >= ZEM::RelationTypeDistance && m_type <= ZEM::RelationTypeMinorRadius) {
    double measured = 0.0;
    bool valid = false;
    // A relation that cannot be measured is not reported as broken.
    if (!MeasureRelationValueAndValidate(measured, valid)) return true;
    return std::fabs(measured - m_value) < kDistanceTolerance;
  }
  switch (m_type) {
    case ZEM::RelationTypeEqualRadius:
    case ZEM::RelationTypeParallel:
    case ZEM::RelationTypePerpendicular:
    case ZEM::RelationTypeCoincident:
    case ZEM::RelationTypeConcentric:
    case ZEM::RelationTypeTangent:
      return CheckAnalyticGeometry(m_type, m_references);
    default:
      // Types without a direct geometric test count as satisfied.
      return true;
  }
}

// Works on the first two references only; further ones have no influence on the answer. A type
// without a case below gives false, which is why IsGeometricallySatisfied selects the types before
// calling.
bool Relation::CheckAnalyticGeometry(ZEM::RelationType type,
                                     const std::vector<Reference*>& references) const {
  if (references.size() < 2 || references[0] == nullptr || references[1] == nullptr) return false;
  LXUtils lx;
  EffectiveGeometry first = DescribeReference(lx, *references[0]);
  const EffectiveGeometry second = DescribeReference(lx, *references[1]);

  // Faces of one wrap cut are compared in the unfolded space of the second face's plate.
  Interaction* session = GetInteraction();
  const bool plateSpaceType =
      type == ZEM::RelationTypeParallel || type == ZEM::RelationTypePerpendicular ||
      type == ZEM::RelationTypeCoincident || type == ZEM::RelationTypeConcentric;
  WrapCut* wrapCut = nullptr;
  // The cheap tests come first, so a session without wrap cuts pays nothing for this. Equal radius
  // does not depend on placement and is left out by the type filter, as is tangent.
  if (plateSpaceType && session != nullptr && !session->GetWrapCuts().empty() &&
      WrapCut::AreReferencesInSingleWrapCut(references, &wrapCut) &&
      lx.EntityIsOfClass(references[0]->GetEntityTag(), LX_CLASS_face) &&
      lx.EntityIsOfClass(references[1]->GetEntityTag(), LX_CLASS_face) &&
      WrapCut::CheckNeutralFactorSetOnAllConnectors(references) == ZEM::ResultTypeSuccess) {
    Xform transform;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    // Only the first description is moved, since the second already lies in the target plate's
    // space. The point takes the whole transform and the direction only its rotation. When no
    // transform is found both are compared where they are.
    if (WrapCut::FacesGetTransformBetweenPlateSpace(session, references[0]->GetEntityTag(),
                                                    references[1]->GetEntityTag(), transform,
                                                    result)) {
      first.position = Xform::TransformedPoint(transform, first.position);
      first.direction = Xform::RotateDir(transform, first.direction);
    }
  }

  switch (type) {
    case ZEM::RelationTypeEqualRadius:
      return std::fabs(first.radius - second.radius) < kDistanceTolerance;
    case ZEM::RelationTypeParallel:
      return DirectionsAgree(first, second, false);
    case ZEM::RelationTypePerpendicular:
      return DirectionsAgree(first, second, true);
    case ZEM::RelationTypeCoincident:
    case ZEM::RelationTypeConcentric: {
      const double d =
          GetDistanceBetweenGeometries(first.effectiveClass, first.position, first.direction,
                                       second.effectiveClass, second.position, second.direction);
      // The -1 for pairs without a distance fails here because its absolute value is 1. Writing
      // the test as a negated less-than also rejects a NaN.
      if (!(std::fabs(d) < kDistanceTolerance)) return false;
      // A point has no direction to compare, so zero distance is enough. For other pairs touching
      // is not: two crossing lines have distance 0 but still need parallel directions.
      if (first.effectiveClass == LX_CLASS_point || second.effectiveClass == LX_CLASS_point)
        return true;
      return DirectionsAgree(first, second, false);
    }
    case ZEM::RelationTypeTangent: {
      const double d =
          GetDistanceBetweenGeometries(first.effectiveClass, first.position, first.direction,
                                       second.effectiveClass, second.position, second.direction);
      // Drops the -1 that stands for no distance before it can be compared with the radii.
      if (d < -kDistanceTolerance) return false;
      if (first.effectiveClass != LX_CLASS_point && second.effectiveClass != LX_CLASS_point) {
        const bool lines =
            first.effectiveClass == LX_CLASS_line && second.effectiveClass == LX_CLASS_line;
        const bool lineAndPlane = IsLineOrPlane(first.effectiveClass) &&
                                  IsLineOrPlane(second.effectiveClass) &&
                                  first.effectiveClass != second.effectiveClass;
        // Axes have to be parallel, and an axis has to lie parallel to the plane, which means
        // perpendicular to its normal. Two planes end in the last branch and are never tangent.
        if (lines) {
          if (!Dir::IsParallel(first.direction, second.direction, kAngularTolerance)) return false;
        } else if (lineAndPlane) {
          if (!Dir::IsPerpendicular(first.direction, second.direction, kAngularTolerance))
            return false;
        } else {
          return false;
        }
      }
      // Tangency from outside puts the centres or axes at the sum of the radii, from inside at
      // their difference. Radii 5 and 3 are tangent at distance 8 or 2, and not at 6.
      const double r1 = first.radius;
      const double r2 = second.radius;
      return std::fabs(r1 + r2 - d) < kDistanceTolerance ||
             std::fabs(std::fabs(r1 - r2) - d) < kDistanceTolerance;
    }
    default:
      return false;
  }
}

// Answers -1 where no single distance exists, as for a line that is not parallel to a plane,
// planes that are not parallel, or a class that is neither point, line nor plane. Callers have to
// treat this as failure and not as a length.
double Relation::GetDistanceBetweenGeometries(int32_t class1, const Vec& p1, const Dir& d1,
                                              int32_t class2, const Vec& p2, const Dir& d2) {
  const bool point1 = class1 == LX_CLASS_point, line1 = class1 == LX_CLASS_line,
             plane1 = class1 == LX_CLASS_plane;
  const bool point2 = class2 == LX_CLASS_point, line2 = class2 == LX_CLASS_line,
             plane2 = class2 == LX_CLASS_plane;
  if (point1 && point2) return Vec::DistanceTo(p1, p2);
  if (point1 && line2) return DistancePointToLine(p1, p2, d2);
  if (point1 && plane2) return DistancePointToPlane(p1, p2, d2);
  if (line1 && point2) return DistancePointToLine(p2, p1, d1);
  if (line1 && line2) return DistanceBetweenLines(p1, d1, p2, d2);
  // Only a line parallel to the plane keeps a constant distance from it, and then any point of the
  // line, here its position, gives that distance.
  if (line1 && plane2)
    return Dir::IsPerpendicular(d1, d2, kAngularTolerance) ? DistancePointToPlane(p1, p2, d2)
                                                           : -1.0;
  if (plane1 && point2) return DistancePointToPlane(p2, p1, d1);
  if (plane1 && line2)
    return Dir::IsPerpendicular(d2, d1, kAngularTolerance) ? DistancePointToPlane(p2, p1, d1)
                                                           : -1.0;
  if (plane1 && plane2)
    return Dir::IsParallel(d1, d2, kAngularTolerance) ? DistancePointToPlane(p1, p2, d2) : -1.0;
  return -1.0;
}

}  // namespace ZEMUNIT015
