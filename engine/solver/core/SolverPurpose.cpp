// Purposes of geometry nodes in models with profiles, and the bond type of a profile entity.
#include <lithocore/lx.h>

#include <set>
#include <vector>

#include "configure/base/ConfigureManagerBase.h"
#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/EquivalenceClass.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

namespace {

// Labels geometry nodes with a purpose and chooses the bond that holds a profile entity to its
// plane. The purpose comes first from the role of the node's reference, and from its position
// against the profile plane when no role settles it. The bond type is decided separately:
// AddProfileEntityConstraints asks for it before creating a bond, and a false answer means that no
// bond is wanted. Class heads are passed on to DetermineProfileClassConstraintType, which judges
// the equivalence class as a whole. Both parts depend on m_interaction and its reference map.
bool IsAlongZ(Geometry* geometry, bool line) {
  Dir direction;
  const bool got = line ? geometry->GetDirection(direction, true)
                        : geometry->GetNormal(direction, true);
  return got && Dir::IsParallel(direction, Dir::ZAxis());
}

// 0 when the entity lies in its profile's plane, 7 otherwise or without a profile.
GeometryPurpose ProfilePurpose(Interaction* interaction, int32_t tag) {
  Profile* profile = ZEMPart(interaction, tag).GetProfile();
  if (profile == nullptr) return GeometryPurpose7;
  LXUtils lx;
  Vec location;
  Dir direction;
  const int32_t kind = lx.GetAnalyticData(tag, nullptr, nullptr, &location, &direction, nullptr,
                                          nullptr, nullptr, nullptr, nullptr);
  const Vec& position = profile->GetPlanePosition();
  const Dir& normal = profile->GetPlaneNormal();
  bool inPlane = false;
  switch (kind) {
    case LX_CLASS_point:
      inPlane = IsPointOnPlane(location, position, normal);
      break;
    case LX_CLASS_line:
      inPlane = IsLineInPlane(location, direction, position, normal);
      break;
    case LX_CLASS_circle:
    case LX_CLASS_ellipse:
      // For a circle or ellipse the direction is the normal of its own plane, so the curve lies in
      // the profile plane exactly when the two planes coincide.
      inPlane = ArePlanesCoincident(location, direction, position, normal);
      break;
    // Other geometry classes are not measured and end as purpose 7.
    default:
      break;
  }
  return inPlane ? GeometryPurpose0 : GeometryPurpose7;
}

}  // namespace

void Solver::DetermineGeometryPurpose(Geometry* geometry) {
  // Only models with profiles label their nodes; a temporary solver labels nothing.
  if (geometry == nullptr || IsTemporarySolver() || m_interaction == nullptr ||
      !m_interaction->HasProfiles())
    return;
  const int32_t tag = geometry->GetEntityTag();
  LXUtils lx;
  const int32_t kind = lx.EntityAskClass(tag);
  // Topology is never labelled here.
  if (!LXUtils::ClassIsSimpleGeometry(kind)) return;
  Reference* reference = m_interaction->FindInReferenceMap(tag, nullptr);
  if (reference != nullptr && kind == LX_CLASS_plane) {
    // The first matching role wins, so a symmetry plane that also serves as a coplaxis plane gets
    // purpose 3. A referenced plane without any of these roles keeps 7 and never reaches the
    // profile test.
    GeometryPurpose purpose = GeometryPurpose7;
    if (m_interaction->IsReferenceASymmetryPlane(reference))
      purpose = GeometryPurpose3;
    else if (m_interaction->IsReferenceACoplaxisPlane(reference))
      purpose = GeometryPurpose4;
    else if (reference->IsCoplaxisPlaneReference(nullptr))
      purpose = GeometryPurpose5;
    else if (reference->IsPlanarAnglePlaneReference() && IsAlongZ(geometry, false))
      purpose = GeometryPurpose6;
    geometry->SetGeometryPurpose(purpose);
    return;
  }
  if (reference != nullptr) {
    EquivalenceClass* equivalenceClass = reference->GetEquivalenceClass(0);
    const bool heads =
        equivalenceClass != nullptr && equivalenceClass->GetHeadReference() == reference;
    // Tested before the planar angle and general head cases: a line heading a same-axis class gets
    // purpose 2 even if a planar angle also refers to it.
    if (kind == LX_CLASS_line && heads &&
        equivalenceClass->GetType() == ZEM::EquivalenceClassTypeSameAxis) {
      geometry->SetGeometryPurpose(GeometryPurpose2);
      return;
    }
    if (kind == LX_CLASS_line && reference->IsPlanarAnglePlaneReference()) {
      geometry->SetGeometryPurpose(IsAlongZ(geometry, true) ? GeometryPurpose6 : GeometryPurpose7);
      return;
    }
    // Remaining heads get purpose 0 without being compared with the profile plane.
    if (heads) {
      geometry->SetGeometryPurpose(GeometryPurpose0);
      return;
    }
  }
  // Reached by geometry without a reference and by references that had no role above, such as
  // class members that are not the head.
  geometry->SetGeometryPurpose(ProfilePurpose(m_interaction, tag));
}

bool Solver::DetermineProfileEntityConstraintType(int32_t entity, DimSysDType& type) {
  if (m_interaction == nullptr) return false;
  // The update manager is created on demand and then read again, because a successful create call
  // alone is not taken as proof that one is there.
  if (m_interaction->GetUpdateManager() == nullptr && (!m_interaction->CreateUpdateManager() ||
                                                       m_interaction->GetUpdateManager() == nullptr))
    return false;
  if (IsTemporarySolver()) return false;
  // A fixed entity gets no profile bond.
  if (m_configureManager != nullptr && m_configureManager->IsFixedReference({entity, nullptr}))
    return false;
  LXUtils lx;
  if (lx.EntityIsVertexEdgeOrFace(entity)) {
    // Topology is judged by its underlying geometry: a vertex counts as a point and a straight
    // edge as a line, while a planar face falls to the default and gets no bond.
    switch (lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr)) {
      case LX_CLASS_point:
      case LX_CLASS_line:
      case LX_CLASS_circle:
      case LX_CLASS_ellipse:
      case LX_CLASS_bcurve:
        type = DimSysDTypeCoincident;
        return true;
      default:
        return false;
    }
  }
  EquivalenceClass* equivalenceClass = nullptr;
  Reference* reference = m_interaction->FindInReferenceMap(entity, nullptr);
  if (reference != nullptr && reference->IsEquivalenceClassHeadReference(&equivalenceClass))
    return DetermineProfileClassConstraintType(equivalenceClass, type);
  // Comes after the head test, so a class head used by a relationship is still judged by its
  // class; other entities in that role get no profile bond.
  if (m_interaction->IsEntityUsedAsRelationshipReferenceGeometry(entity)) return false;
  type = DimSysDTypeCoincident;
  return true;
}

bool Solver::DetermineProfileClassConstraintType(EquivalenceClass* equivalenceClass,
                                                 DimSysDType& type) {
  if (equivalenceClass == nullptr) return false;
  switch (equivalenceClass->GetType()) {
    case ZEM::EquivalenceClassTypeIdentical: {
      const int32_t kind = equivalenceClass->GetGeometryDefinition(
          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      const bool simple = kind == LX_CLASS_line || kind == LX_CLASS_circle ||
                          kind == LX_CLASS_ellipse || kind == LX_CLASS_point;
      if (!Assertions::Check(simple, "identical class of a geometry without a profile bond"))
        return false;
      type = DimSysDTypeCoincident;
      return true;
    }
    case ZEM::EquivalenceClassTypeSamePlane:
    case ZEM::EquivalenceClassTypeSameCentre:
      type = DimSysDTypeCoincident;
      return true;
    case ZEM::EquivalenceClassTypeSameAxis:
    case ZEM::EquivalenceClassTypeSameDirection:
      break;
    default:
      return false;
  }
  // Axis and direction classes need uniform members. An edge and a bare line in one class give two
  // entity classes and are refused, and so is a class without references, whose sets stay empty.
  std::vector<RefDefPair> references;
  equivalenceClass->GetAllReferences(references, false);
  LXUtils lx;
  std::set<int32_t> entityClasses, geometryClasses;
  for (const RefDefPair& pair : references) {
    entityClasses.insert(lx.EntityAskClass(pair.first));
    geometryClasses.insert(lx.GetAnalyticData(pair.first, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr, nullptr));
  }
  if (entityClasses.size() != 1 || geometryClasses.size() != 1) return false;
  switch (*geometryClasses.begin()) {
    // Lines sharing an axis are held in the plane itself; lines sharing just a direction get a
    // perpendicular bond, which restricts direction and leaves position free.
    case LX_CLASS_line:
      type = equivalenceClass->GetType() == ZEM::EquivalenceClassTypeSameAxis
                 ? DimSysDTypeCoincident
                 : DimSysDTypePerpendicular;
      break;
    case LX_CLASS_circle:
      type = DimSysDTypeParallel;
      break;
    default:
      break;
  }
  return true;
}

}  // namespace ZEMUNIT015
