/*
 * Builds the coordinate frames that place a rigid feature on its under face in the solver. One
 * kind of frame comes from a given coordinate system or from an attribute stored on the feature;
 * the other, the NCS, is derived from the shape of the under face. The NCS looks up the first kind
 * through the owner and shares its origin, and possibly its set and origin bond, so that frame has
 * to be in place on the owner beforehand if sharing is wanted. Both factories hand out a frame
 * only when its setup succeeds.
 */
#include "solver/constructions/RigidFeatureCSys.h"

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/InterfaceManager.h>

#include "configure/base/ConfigureOptions.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/CSysAttribData.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/SolverRigidFeature.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/EqualParameterConstraint.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The feature type is asked in the interaction's interface version, or in the current version when
// there is no interaction.
bool IsRigidProceduralFeature(Interaction* interaction, int feature) {
  const ZEM::Version version = interaction != nullptr ? interaction->GetInterfaceVersion()
                                                      : ZEM::InterfaceManager::GetCurrentVersion();
  return KWMUtils::FeatAskType(version, feature) == KWM_feat_rigid_c;
}

// The under's node, added to the solver.
Geometry* UnderNode(Solver* solver, int under) {
  Geometry* node = solver->GetOrMakeGeometry(RefDefPair(under, nullptr), true, true);
  if (node != nullptr) node->AddToQSM();
  return node;
}

// Whether the node stands on the face's own surface, not on a substitute.
bool IsOnOwnSurface(LXUtils& lx, const GeometryBase* node, int face) {
  return node != nullptr && node->GetFrustumGeomTag() == lx.EntityAskGeometry(face);
}

// A bond with the node as its help geometry; null when it cannot be made.
TypedBond* BondWithHelp(Solver* solver, DimSysDType type, GeometryBase* geometry,
                        GeometryBase* node) {
  TypedBond* bond = TypedBond::Create(solver->GetDimSys(), type, geometry, node, 0.0, nullptr);
  if (bond != nullptr) bond->SetAsymmetricGeom(node);
  return bond;
}

// The fallback makes a fresh set on each call. Geometry that has to move together should therefore
// use the result of a single call.
Set* BodyLevelSetOrNew(Solver* solver, const SolverRigidFeature* owner) {
  Set* set = owner->GetRigidGroup() != nullptr ? owner->GetRigidGroup()->GetBodyLevelSet(nullptr)
                                               : nullptr;
  return set != nullptr ? set : Set::Create(solver->GetDimSys(), true);
}

}  // namespace

// The caller receives a raw pointer to a new frame, or null if the feature is not a rigid one or
// the setup fails. A frame that fails is deleted here.
RigidFeatureCSys* RigidFeatureCSys::CreateRigidFeatureCSys(Interaction* interaction,
                                                           Solver* solver,
                                                           SolverRigidFeature* owner,
                                                           CoordinateSystem* system) {
  if (solver == nullptr || owner == nullptr ||
      !IsRigidProceduralFeature(interaction, owner->GetFeatureTag()))
    return nullptr;
  auto* frame = new RigidFeatureCSys(owner);
  if (frame->SetUpCSys(interaction, solver, system)) return frame;
  delete frame;
  return nullptr;
}

RigidFeatureCSys* RigidFeatureCSys::CreateRigidFeatureNCS(Interaction* interaction,
                                                          Solver* solver,
                                                          SolverRigidFeature* owner) {
  if (solver == nullptr || owner == nullptr ||
      !IsRigidProceduralFeature(interaction, owner->GetFeatureTag()))
    return nullptr;
  auto* frame = new RigidFeatureCSys(owner);
  // The order counts: ConstrainNCS refuses to work without the x and z axes, which
  // SetUpNCSGeometry creates. If the first step fails the second is not tried.
  if (frame->SetUpNCSGeometry(interaction, solver) && frame->ConstrainNCS(interaction, solver))
    return frame;
  delete frame;
  return nullptr;
}

// Both sources lead to the same end: m_origin is set and then bonded to the under face. A given
// system takes precedence, and the stored attribute is looked up only without one.
bool RigidFeatureCSys::SetUpCSys(Interaction* interaction, Solver* solver,
                                 CoordinateSystem* system) {
  LXUtils lx;
  const int under = m_owner->GetUnder();
  // With a given system this stays 0, so the branch for a missing under deletes nothing in that
  // case.
  const int32_t attribute =
      system == nullptr ? CoordinateSystem::FindTagFromAttribute(interaction, GetFeatureTag()) : 0;
  if (under == 0) {
    // A frame of a feature without a single under cannot be kept.
    if (attribute != 0) lx.EntityDelete(attribute);
    return false;
  }
  if (system != nullptr) {
    if (system->GetOrigin() == nullptr) return false;
    m_origin = solver->GetOrMakeGeometry(system->GetOrigin());
    if (m_origin != nullptr) m_origin->AddToQSM();
    // Under axis locking the solver needs nodes for the z and x axes as well. For other
    // constraining types just the origin is added here.
    if (system->GetConstrainingType() == ZEM::CoordinateSystemConstrainingTypeAxisLocking)
      for (Reference* axis : {system->GetZAxis(), system->GetXAxis()})
        if (axis != nullptr)
          if (Geometry* node = solver->GetOrMakeGeometry(axis)) node->AddToQSM();
    // The axes are the model's own geometry, which the feature's rigid group holds.
    m_coordinateSystem = system;
    m_attributeTag = system->GetAttrib();
    m_constrainingType = static_cast<int>(system->GetConstrainingType());
  } else if (attribute == 0 || !SetUpCSysFromAttribute(interaction, solver, attribute)) {
    return false;
  }
  // This comes last because either path above may have set m_origin. A given system whose origin
  // yields no node still succeeds, but without the bond.
  if (m_origin != nullptr) MakeOriginOnUnderBond(solver, m_origin, under);
  return true;
}

// Makes at most one origin bond per frame, since a set m_originBond ends the call. On a general
// surface the bond also receives u and v as a starting place, which have to be parameters of the
// node's surface and not merely of the face.
void RigidFeatureCSys::MakeOriginOnUnderBond(Solver* solver, GeometryBase* origin, int under) {
  if (m_originBond != nullptr || origin == nullptr) return;
  Geometry* node = UnderNode(solver, under);
  if (node == nullptr) return;
  TypedBond* bond = BondWithHelp(solver, DimSysDTypeCoincident, origin, node);
  if (bond == nullptr) return;
  m_originBond = bond;
  LXUtils lx;
  const int32_t surface = node->GetFrustumGeomTag();
  const int32_t surfaceClass = lx.EntityAskClass(surface);
  // Surfaces outside the general range get the plain coincident bond without help parameters.
  if (!IsGeneralSurfaceUnderType(surfaceClass)) {
    solver->AddBondToQSM(bond);
    return;
  }
  // Help parameters: where the origin sits on the node's surface.
  Vec location;
  origin->GetLocation(location, true);
  double u = 0.0;
  double v = 0.0;
  // These are the face's parameters. They serve directly when the node stands on the face's own
  // surface or on an analytic one; (0, 0) stands in when the point cannot be parameterised.
  if (!lx.EntityParameteriseVector(under, location, &u, &v, false)) u = v = 0.0;
  const bool analytic = surfaceClass >= LX_CLASS_plane && surfaceClass <= LX_CLASS_torus;
  // A node on a substitute surface may be parameterised differently from the face, so u and v are
  // found again on that surface.
  if (!IsOnOwnSurface(lx, node, under) && !analytic) {
    Dir normal(0, 0, 1);
    // A return of 0 is treated as no normal, and the z direction is used in its place.
    if (lx.FaceEvalNormalAtPoint(under, location, &normal, nullptr, nullptr, nullptr, nullptr) ==
        0)
      normal = Dir(0, 0, 1);
    // A kernel line along the normal, met with the node's surface; taken out again.
    const int32_t line = lx.CreateLine(&location, &normal, nullptr);
    int32_t count = 0;
    std::vector<Vec> points;
    std::vector<std::pair<double, double>> uvs;
    const bool met = line != 0 && lx.SurfIntersectCurve(line, surface, -500.0, 500.0, count,
                                                        points, uvs) &&
                     !uvs.empty();
    if (met) {
      // If the line meets the surface more than once, the first hit in the list is taken.
      u = uvs.front().first;
      v = uvs.front().second;
    }
    // The line is a temporary kernel entity and is deleted whether or not it met the surface;
    // otherwise it would stay behind in the session.
    if (line != 0) lx.EntityDelete(line);
    double distance = 0.0;
    double parameters[2] = {u, v};
    // The second attempt, used when the line gave no hit, ranges the location against the surface.
    // Should this fail too, u and v keep the values found on the face.
    if (!met && lx.GeomRangeVector(surface, location, distance, nullptr, false, nullptr,
                                   parameters)) {
      u = parameters[0];
      v = parameters[1];
    }
  }
  // The help parameters go on before the bond is added, so the solver receives the bond complete.
  bond->SetHelpParams(1, u, v, false);
  solver->AddBondToQSM(bond);
}

// Chooses a position and the x and z directions from the under face, then creates the geometry
// without bonding it. The position is the other frame's origin if there is one, then a computed
// one, then a point taken from the surface itself.
bool RigidFeatureCSys::SetUpNCSGeometry(Interaction* interaction, Solver* solver) {
  const int under = m_owner->GetUnder();
  if (under == 0) return false;
  Vec position(0, 0, 0);
  bool found = false;
  const RigidFeatureCSys* csys = m_owner->GetRigidFeatureFCS();
  if (csys != nullptr && csys->GetOrigin() != nullptr) {
    m_origin = csys->GetOrigin();
    found = m_origin->GetLocation(position, true);
  }
  LXUtils lx;
  Vec surfacePosition;
  Dir direction;
  Dir reference;
  double radius = 0.0;
  const int32_t surfaceClass = lx.GetAnalyticData(under, nullptr, nullptr, &surfacePosition,
                                                  &direction, &radius, nullptr, nullptr,
                                                  &reference, nullptr);
  Dir x(1, 0, 0);
  Dir z(0, 0, 1);
  const bool plane = surfaceClass == LX_CLASS_plane;
  const bool cylinder = surfaceClass == LX_CLASS_cyl;
  // On a plane, z is the normal and x the plane's reference direction.
  if (plane) {
    z = direction;
    x = reference;
    if (!found && !ComputePosition(interaction, under, GetFeatureTag(), position))
      position = surfacePosition;
  } else if (cylinder) {
    // On a cylinder, x runs along the axis and z points outward through the position.
    x = direction;
    z = reference;
    if (found || ComputePosition(interaction, under, GetFeatureTag(), position)) {
      Vec foot;
      // The foot is the position's projection on the axis. For an axis through (0, 0, 0) along (0,
      // 0, 1) and a position of (3, 4, 7), the foot is (0, 0, 7) and z points along (3, 4, 0).
      ProjectPointOntoLine(foot, position, surfacePosition, direction);
      z = Dir(position - foot);
    } else {
      // With no position to go by, one is made on the surface: radius 5 and reference (1, 0, 0)
      // give a point 5 from the axis, and z stays at the reference, which is already radial there.
      position = surfacePosition + radius * reference;
    }
  } else if (IsGeneralSurfaceUnderType(lx.EntityAskGeometryClass(under))) {
    Vec computed;
    if (!found && ComputePosition(interaction, under, GetFeatureTag(), computed))
      position = computed;
    Dir normal;
    Dir along;
    // When the evaluation fails, x and z keep their starting values of (1, 0, 0) and (0, 0, 1).
    if (lx.FaceEvalNormalAtPoint(under, position, &normal, &along, nullptr, nullptr, nullptr) !=
        0) {
      z = normal;
      x = along;
    }
  } else {
    // A face of another surface class gives no frame, and the factory then returns null.
    return false;
  }
  Geometry* node = UnderNode(solver, under);
  DimSys* dimSys = solver->GetDimSys();
  m_xAxis = GLine::Create(dimSys, position, x, nullptr, nullptr);
  m_zAxis = GLine::Create(dimSys, position, z, nullptr, nullptr);
  // A plane or cylinder on its own surface can be bonded to directly. Other cases need a plane
  // through the position, perpendicular to z, to touch the surface, and a point to stand on it if
  // no origin is shared.
  if ((plane || cylinder) && IsOnOwnSurface(lx, node, under)) return true;
  m_tangentPlane = GPlane::Create(dimSys, position, z, nullptr, nullptr);
  if (m_origin == nullptr && m_ownPoint == nullptr) {
    m_ownPoint = GPoint::Create(dimSys, position, nullptr, nullptr);
    m_origin = m_ownPoint;
  }
  return true;
}

// Picks the bonds by surface class, then adds the geometry, the bonds and finally the set. Planes
// and cylinders take their own branches only if the node stands on the face's own surface; a
// substitute surface goes through the tangent plane.
bool RigidFeatureCSys::ConstrainNCS(Interaction* interaction, Solver* solver) {
  const int under = m_owner->GetUnder();
  if (m_xAxis == nullptr || m_zAxis == nullptr || under == 0) return false;
  Geometry* node = UnderNode(solver, under);
  if (node == nullptr) return false;
  LXUtils lx;
  const bool same = IsOnOwnSurface(lx, node, under);
  const int32_t surfaceClass = lx.EntityAskGeometryClass(under);
  std::vector<Bond*> bonds;
  // Bonds are gathered here and added further down, after the axes and tangent plane they refer to
  // have their nodes. Null bonds are dropped, so a bond that cannot be made does not fail the
  // frame.
  auto keep = [&bonds](Bond* bond) {
    if (bond != nullptr) bonds.push_back(bond);
  };
  RigidFeatureCSys* csys = m_owner->GetRigidFeatureFCS();
  int geometryClass = 0;
  if (same && surfaceClass == LX_CLASS_plane) {
    keep(BondWithHelp(solver, DimSysDTypeCoincident, m_xAxis, node));
    keep(BondWithHelp(solver, DimSysDTypeParallel, m_zAxis, node));
  } else if (same && surfaceClass == LX_CLASS_cyl) {
    GeometryBase* axisLine = nullptr;
    ConfigureOptions* options = interaction != nullptr ? interaction->GetConfigureOptions() : nullptr;
    // The axis line comes from the solver's construction geometry under this algorithm, and
    // exactly one line is accepted. Otherwise MakeAxisLine builds one from the node.
    if (options != nullptr && options->GetConfigureAlgorithm() == ZEM::ConfigureAlgorithm1) {
      std::vector<GeometryBase*> lines;
      solver->GetOrMakeConstructionGeometry(GeometrySubtypeAxis, RefDefPair(under, nullptr),
                                            lines);
      DimSysGType type = DimSysGTypeSet;
      if (lines.size() != 1 || lines.front() == nullptr || !lines.front()->GetGType(type) ||
          type != DimSysGTypeLine)
        return false;
      axisLine = lines.front();
    } else if (!MakeAxisLine(solver, node, axisLine)) {
      return false;
    }
    keep(BondWithHelp(solver, DimSysDTypeCoincident, m_xAxis, node));
    // A distance of 0 between two lines makes them meet, so the z axis crosses the cylinder's axis
    // while the x axis lies on its surface.
    keep(TypedBond::Create(solver->GetDimSys(), DimSysDTypeDistance, m_zAxis, axisLine, 0.0,
                           nullptr));
    m_constructionZAxis = axisLine;
  } else if (Geometry::GetValidFrustrumGeomClassFromEntity(under, &geometryClass, nullptr)) {
    // The other frame's origin bond is borrowed if it has one, so a shared origin is not bonded to
    // the under a second time.
    if (csys != nullptr) m_originBond = csys->m_originBond;
    if (m_originBond == nullptr) MakeOriginOnUnderBond(solver, m_origin, under);
    if (m_tangentPlane != nullptr) {
      DimSysGType type = DimSysGTypeSet;
      // A substitute surface may itself be a plane, and then the tangent plane simply coincides
      // with it.
      if (node->GetGType(type) && type == DimSysGTypePlane) {
        keep(BondWithHelp(solver, DimSysDTypeCoincident, m_tangentPlane, node));
      } else if (TypedBond* tangent =
                     BondWithHelp(solver, DimSysDTypeTangent, m_tangentPlane, node)) {
        double u = 0.0;
        double v = 0.0;
        // The tangent bond starts from the origin bond's u and v, and the equal parameter
        // constraint keeps the two together. The plane thus touches the surface where the origin
        // sits and not at some other point.
        if (m_originBond != nullptr && m_originBond->GetHelpParams(node, &u, &v))
          tangent->SetHelpParams(1, u, v, false);
        bonds.push_back(tangent);
        if (m_originBond != nullptr)
          keep(EqualParameterConstraint::Create(solver->GetDimSys(), node, m_originBond, tangent));
      }
    }
  }
  // A borrowed origin is tied to both axes by bonds, as it may belong to a different set. The
  // frame's own point needs none, because it joins the axes' set below.
  const bool sharedOrigin = csys != nullptr && m_origin != nullptr && m_origin == csys->GetOrigin();
  if (sharedOrigin) {
    keep(TypedBond::Create(solver->GetDimSys(), DimSysDTypeCoincident, m_xAxis, m_origin, 0.0,
                           nullptr));
    keep(TypedBond::Create(solver->GetDimSys(), DimSysDTypeCoincident, m_zAxis, m_origin, 0.0,
                           nullptr));
  }
  m_xAxis->AddToQSM();
  m_zAxis->AddToQSM();
  if (m_tangentPlane != nullptr) m_tangentPlane->AddToQSM();
  for (Bond* bond : bonds) solver->AddBondToQSM(bond);
  // The set the frame moves with.
  Set* set = nullptr;
  // Using the other frame's set makes both frames move as one, which is what its rigid-to-NCS type
  // asks for. With other types a new set lets them move apart. Without another frame, the rigid
  // group's body level set is preferred.
  if (csys != nullptr)
    set = csys->GetConstrainingType() == ZEM::CoordinateSystemConstrainingTypeRigidToNCS
              ? csys->GetCSysSet()
              : Set::Create(solver->GetDimSys(), true);
  else
    set = BodyLevelSetOrNew(solver, m_owner);
  // GetCSysSet can return null, in which case the frame still gets a set of its own.
  if (set == nullptr) set = Set::Create(solver->GetDimSys(), true);
  for (GeometryBase* geometry : {m_xAxis, m_zAxis})
    if (geometry->DoesQSMNodeExist()) solver->UnionGeometryWithSet(set, geometry);
  if (m_ownPoint != nullptr && m_origin == m_ownPoint) solver->UnionGeometryWithSet(set, m_ownPoint);
  if (m_tangentPlane != nullptr && m_tangentPlane->DoesQSMNodeExist())
    solver->UnionGeometryWithSet(set, m_tangentPlane);
  return true;
}

// Builds a line on the node's axis and ties it to the node with a concentric bond. It reports
// false only if the line cannot be made; the bond is optional. The line is recorded in
// m_constructionGeometry.
bool RigidFeatureCSys::MakeAxisLine(Solver* solver, GeometryBase* node, GeometryBase*& line) {
  line = nullptr;
  Vec location;
  Dir axis;
  if (node == nullptr || !node->GetLocation(location, false) || !node->GetAxis(axis, false))
    return false;
  line = GLine::Create(solver->GetDimSys(), location, axis, node->GetXform(), nullptr);
  if (line == nullptr) return false;
  line->AddToQSM();
  m_constructionGeometry.push_back(line);
  TypedBond* bond =
      TypedBond::Create(solver->GetDimSys(), DimSysDTypeConcentric, node, line, 0.0, nullptr);
  if (bond != nullptr) {
    bond->SetAsymmetricGeom(node);
    solver->AddBondToQSM(bond);
  }
  return true;
}

// Recreates the frame from stored data as geometry of its own, in contrast to a given coordinate
// system, whose axes are looked up by reference. The data must be readable and valid for the
// present under; if it is not, the attribute is deleted and no frame results.
bool RigidFeatureCSys::SetUpCSysFromAttribute(Interaction* interaction, Solver* solver,
                                              int32_t attribute) {
  LXUtils lx;
  CSysAttribData data(attribute, interaction);
  if (!data.ReadAttributeData() || !data.ValidateData(GetUnder())) {
    // A stored frame that no longer fits its feature is dropped.
    lx.EntityDelete(attribute);
    return false;
  }
  // One set is fetched up front and used for the point and the axes, so the restored frame moves
  // as a unit.
  Set* set = BodyLevelSetOrNew(solver, m_owner);
  DimSys* dimSys = solver->GetDimSys();
  auto place = [&](GeometryBase* geometry) {
    if (geometry == nullptr) return;
    geometry->AddToQSM();
    solver->UnionGeometryWithSet(set, geometry);
  };
  m_ownPoint = GPoint::Create(dimSys, data.origin, nullptr, nullptr);
  m_origin = m_ownPoint;
  place(m_ownPoint);
  // Each entry pairs a stored flag and direction with the member to fill. An axis whose flag is 0
  // is skipped and its member stays null.
  const struct {
    int flag;
    Vec direction;
    GeometryBase** axis;
  } axes[] = {{data.xFlag, data.xDir, &m_xAxis},
              {data.yFlag, data.yDir, &m_yAxis},
              {data.zFlag, data.zDir, &m_zAxis}};
  for (const auto& axis : axes) {
    if (axis.flag == 0) continue;
    // A zero direction gives (0, 0, 1).
    *axis.axis = GLine::Create(dimSys, data.origin, Dir(axis.direction), nullptr, nullptr);
    place(*axis.axis);
  }
  m_attributeTag = attribute;
  m_constrainingType = data.constrainingType;
  return true;
}

// The second test relies on the numeric order of the class tokens from cone to spun.
// SetUpNCSGeometry deals with planes and cylinders before it asks this.
bool RigidFeatureCSys::IsGeneralSurfaceUnderType(int surfaceClass) {
  return surfaceClass == LX_CLASS_surf ||
         (surfaceClass >= LX_CLASS_cone && surfaceClass <= LX_CLASS_spun);
}

GeometryBase* RigidFeatureCSys::GetXAxis() const {
  return AxisOf(m_coordinateSystem != nullptr ? m_coordinateSystem->GetXAxis() : nullptr, m_xAxis);
}

GeometryBase* RigidFeatureCSys::GetYAxis() const {
  return AxisOf(m_coordinateSystem != nullptr ? m_coordinateSystem->GetYAxis() : nullptr, m_yAxis);
}

GeometryBase* RigidFeatureCSys::GetZAxis() const {
  return AxisOf(m_coordinateSystem != nullptr ? m_coordinateSystem->GetZAxis() : nullptr, m_zAxis);
}

// With a coordinate system the frame's own lines are ignored, even if the system lacks the axis.
// The reference is looked up rather than created, so null comes back when the solver has no
// geometry for it.
GeometryBase* RigidFeatureCSys::AxisOf(Reference* reference, GeometryBase* own) const {
  if (m_coordinateSystem == nullptr) return own;
  Solver* solver = m_owner != nullptr ? m_owner->GetSolver() : nullptr;
  return reference != nullptr && solver != nullptr ? solver->FindGeometry(reference, false)
                                                   : nullptr;
}

// Relies on the axes and origin sharing one set and returns that of the first one present. The
// origin answers for a frame without axes.
Set* RigidFeatureCSys::GetCSysSet() const {
  for (GeometryBase* geometry : {GetXAxis(), GetYAxis(), GetZAxis(), m_origin})
    if (geometry != nullptr) return geometry->GetSet();
  return nullptr;
}

int RigidFeatureCSys::GetFeatureTag() const {
  return m_owner != nullptr ? m_owner->GetFeatureTag() : 0;
}

int RigidFeatureCSys::GetUnder() const { return m_owner != nullptr ? m_owner->GetUnder() : 0; }

// A live coordinate system is asked for its current attribute, ahead of the tag noted during
// setup.
int RigidFeatureCSys::GetCSysAttribute() const {
  return m_coordinateSystem != nullptr ? m_coordinateSystem->GetAttrib() : m_attributeTag;
}

}  // namespace ZEMUNIT015
