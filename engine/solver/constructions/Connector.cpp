/*
 * Builds the solver geometry of one sheet-metal joint and the bonds that hold it to its plates.
 * CreateConnector picks a build by the configure algorithm; the build fills the point, axis and
 * cylinder members, and the Make...Constraints methods later read them, so they do nothing useful
 * before it has run. Nodes and bonds go into the solver's dimension system, and nodes made for the
 * joint take the connector as their user, which m_isUser records. After the solve,
 * GetSolvedBendRadius reads the bend radius back from whichever cylinder was kept.
 */
#include "solver/constructions/Connector.h"

#include <lithocore/lx.h>

#include <cstdio>
#include <string>

#include "configure/base/ConfigureOptions.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/LateGeometry.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

// Absolute difference, in the units of the model, below which two radii count as the same.
constexpr double kRadiusTolerance = 1e-8;
constexpr int32_t kInsidePlusOffsetCode = KWM_axis_inside_plus_offset_c;
// A bond on a cylinder taken through its axis.
constexpr DimSysDimensionTo kToAxis = static_cast<DimSysDimensionTo>(3);

// Passes null through, so callers need only test the result. A node that is found or made is also
// added to the QSM here, because a bond would otherwise refer to geometry the solve does not hold.
Geometry* ReferenceNode(Solver* solver, Reference* reference) {
  if (reference == nullptr) return nullptr;
  Geometry* node = solver->GetOrMakeGeometry(reference);
  if (node != nullptr) node->AddToQSM();
  return node;
}

// Location, direction and radius of the face's surface; its class code.
int32_t Describe(LXUtils& lx, int face, Vec& location, Dir& direction, double* radius) {
  return lx.GetAnalyticData(face, nullptr, nullptr, &location, &direction, radius, nullptr,
                            nullptr, nullptr, nullptr);
}

// The format must hold exactly one integer conversion. Tag 42 with "Axis for connector %i" gives
// "Axis for connector 42"; anything beyond 63 characters is cut off.
std::string Numbered(const char* format, int tag) {
  char text[64];
  std::snprintf(text, sizeof text, format, tag);
  return text;
}

}  // namespace

// Null comes back for a missing solver or session, or when the chosen build fails. The plates'
// order matters to the build: plate A is the one whose thickness is taken when only an outer
// cylinder is known.
Connector* Connector::CreateConnector(int connectorTag, Solver* solver, Interaction* session,
                                      int plateA, int plateB) {
  if (solver == nullptr || session == nullptr) return nullptr;
  auto* connector = new Connector(solver, connectorTag);
  ConfigureOptions* options = session->GetConfigureOptions();
  const int algorithm = options != nullptr ? options->GetConfigureAlgorithm() : 0;
  // With an algorithm other than the two below, nothing is built and built stays true: the caller
  // gets a connector whose geometry getters all return null.
  bool built = true;
  if (algorithm == ZEM::ConfigureAlgorithm1)
    built = connector->MakeGeometryForAlgorithm1(session, solver, plateA, plateB);
  else if (algorithm == ZEM::ConfigureAlgorithm2)
    built = connector->MakeGeometryForAlgorithm2(session, solver, plateA, plateB);
  if (!built) {
    // Nodes that took the connector as their user still ask it for supports.
    if (connector->m_isUser)
      solver->RetireConnector(connector);
    else
      delete connector;
    return nullptr;
  }
  return connector;
}

bool Connector::IsNeutralFactorValid(double value) {
  return (value <= 1.0 || DoubleEqual(value, 1.0, 1e-8)) &&
         (value >= 0.0 || DoubleEqual(value, 0.0, 1e-8));
}

// The node asking is ignored; the solver adds the supports for the connector as a whole.
bool Connector::AddSupports(GNode*) { return m_solver->AddSupportsFromConnector(this, false); }

// The order matters where both exist: a joint of planar plates may have an axis and cylinders, and
// then the axis speaks for it. An outer cylinder alone is not reported.
GeometryBase* Connector::GetDefinedGeometry() const {
  if (m_axis != nullptr) return m_axis;
  if (m_innerCylinder != nullptr) return m_innerCylinder;
  return m_bendlessConnectorPlane;
}

Set* Connector::GetSet() const { return m_point != nullptr ? m_point->GetSet() : nullptr; }

// False also when the toolkit cannot name the two plates, so a false result does not prove that a
// plate is curved.
bool Connector::HasPlanarPlates(ZEM::Version version) const {
  int32_t plateA = 0, plateB = 0;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::JointAskPlates(version, m_connectorTag, plateA, &plateB, &result);
  if (result != ZEM::ResultTypeSuccess) return false;
  return KWMUtils::PlateAskLayerGeometryClass(version, plateA) == LX_CLASS_plane &&
         KWMUtils::PlateAskLayerGeometryClass(version, plateB) == LX_CLASS_plane;
}

// Accepts null, so the result of TypedBond::Create can be handed over without a test.
void Connector::AddBond(TypedBond* bond) {
  if (bond != nullptr) m_solver->AddBondToQSM(bond);
}

Geometry* Connector::FaceNode(int face) {
  Geometry* node = m_solver->GetOrMakeGeometry(RefDefPair(face, nullptr), true, false);
  if (node != nullptr) node->AddToQSM();
  return node;
}

// Point and axis share one location, the one from JointAskAxis; the geometry query supplies the
// direction and the joint faces. The cylinders play no part here, so both algorithms can use it.
bool Connector::MakeOriginAndAxis(Interaction* session, Solver* solver, bool named) {
  FeatureMultipleBodyParameters* parameters =
      session->GetFeatureMultipleBodyParameters(m_connectorTag);
  if (parameters == nullptr) return false;
  const ZEM::ConnectorAxisType axisType = session->GetConnectorAxisType();
  Vec position;
  Dir direction;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::JointAskGeometry(*parameters, m_connectorTag, axisType, position, direction, &result,
                             true, &m_jointFaces);
  if (result != ZEM::ResultTypeSuccess) return false;
  const Vec point = KWMUtils::JointAskAxis(*parameters, m_connectorTag, axisType, &result);
  if (result != ZEM::ResultTypeSuccess) return false;
  DimSys* dimSys = solver->GetDimSys();
  m_point = GPoint::Create(dimSys, point, nullptr, nullptr);
  m_axis = GLine::Create(dimSys, point, direction, nullptr, nullptr);
  if (m_point == nullptr || m_axis == nullptr) return false;
  if (named) {
    m_point->SetInfoString(Numbered("Origin for connector %i", m_connectorTag));
    m_axis->SetInfoString(Numbered("Axis for connector %i", m_connectorTag));
  }
  // Set before the nodes learn of the connector. If the set below cannot be made, CreateConnector
  // then sees the flag and retires the connector instead of deleting an object the nodes still
  // point to.
  m_isUser = true;
  for (GeometryBase* geometry : {m_point, m_axis}) {
    geometry->AddUser(this);
    geometry->AddToQSM();
  }
  // Point and axis go into the same set, which is why GetSet can answer for the joint by asking
  // the point alone.
  Set* set = Set::Create(dimSys, true);
  if (set == nullptr) return false;
  set->AddGeometry(m_point);
  set->AddGeometry(m_axis);
  return true;
}

// Handles two planar plates only, and makes no bend cylinders. A connector that already has
// geometry is refused, so its nodes are not replaced while bonds may refer to them.
bool Connector::MakeGeometryForAlgorithm1(Interaction* session, Solver* solver, int plateA,
                                          int plateB) {
  if (m_point != nullptr || m_axis != nullptr || m_innerCylinder != nullptr) return false;
  const ZEM::Version version = session->GetVersion();
  if (KWMUtils::PlateAskLayerGeometryClass(version, plateA) != LX_CLASS_plane ||
      KWMUtils::PlateAskLayerGeometryClass(version, plateB) != LX_CLASS_plane)
    return false;
  return MakeOriginAndAxis(session, solver, false);
}

// Makes a cylinder from the face's surface data rather than a node of the face itself. Null when
// the face is not cylindrical, so the caller may pass a face it has not checked. The caller stores
// the result; the connector is already registered as its user.
GeometryBase* Connector::MakeLateCylinder(int face) {
  LXUtils lx;
  Vec location;
  Dir axis;
  double radius = 0.0;
  if (Describe(lx, face, location, axis, &radius) != LX_CLASS_cyl) return nullptr;
  LateGeometry* late = LateGeometry::CreateLateCylinder(m_solver->GetDimSys(), location, axis, radius);
  if (late == nullptr) return nullptr;
  m_solver->RegisterLateGeometry(late);
  late->AddToQSM();
  late->AddUser(this);
  m_isUser = true;
  return late;
}

// Works in three stages: cylinders first, then the layer faces next to the bend, then the point
// and axis or the bendless plane, depending on the layers' classes. The later stages read the
// cylinder members, so the order must stay.
bool Connector::MakeGeometryForAlgorithm2(Interaction* session, Solver* solver, int plateA,
                                          int plateB) {
  if (m_point != nullptr || m_axis != nullptr || m_innerCylinder != nullptr) return false;
  const ZEM::Version version = session->GetVersion();
  std::vector<int32_t> layersA, layersB;
  KWMUtils::PlateAskLayerFaces(version, plateA, layersA, nullptr);
  KWMUtils::PlateAskLayerFaces(version, plateB, layersB, nullptr);
  // Layer faces of both plates together, used below to tell them from the other neighbours of the
  // bend face.
  std::set<int32_t> layers(layersA.begin(), layersA.end());
  layers.insert(layersB.begin(), layersB.end());

  int32_t inner = 0, outer = 0;
  std::vector<int32_t> between;
  KWMUtils::JointAskInnerAndOuterFaces(version, m_connectorTag, inner, outer, between);
  const bool innerAndOuter = inner != 0 && outer != 0;
  const int32_t classA = KWMUtils::PlateAskLayerGeometryClass(version, plateA);
  const int32_t classB = KWMUtils::PlateAskLayerGeometryClass(version, plateB);
  const int32_t axisTypeCode = KWMUtils::JointAskAxisType(version, m_connectorTag, nullptr);
  const double jointRadius = KWMUtils::JointAskRadius(version, m_connectorTag, nullptr);

  LXUtils lx;
  bool lateWanted = false;
  // Late cylinders for both bend faces are wanted only if the joint's radius is the inner face's
  // own: with an inner face of radius 3, a joint radius of 3 qualifies and 3.5 does not.
  if (session->GetAllowCallbackBendConstructions() && innerAndOuter &&
      axisTypeCode == kInsidePlusOffsetCode) {
    double innerRadius = 0.0;
    Vec location;
    Dir axis;
    Describe(lx, inner, location, axis, &innerRadius);
    lateWanted = std::abs(jointRadius - innerRadius) < kRadiusTolerance;
  }
  // A cylindrical layer on either plate asks for the inner cylinder too, even when the radii
  // differ; the outer one is then not made late.
  const bool innerWanted =
      lateWanted || ((classA == LX_CLASS_cyl || classB == LX_CLASS_cyl) && inner != 0);

  // Geometry held by a bend construction wins over a late cylinder, so the joint shares that
  // reference's node instead of adding a second cylinder. Inner and outer are decided separately
  // and may come from different sources.
  BendConstruction* bend = session->FindBendConstruction(m_connectorTag);
  if (bend != nullptr && bend->GetInnerGeometry() != nullptr)
    m_innerCylinder = ReferenceNode(solver, bend->GetInnerGeometry());
  else if (innerWanted)
    m_innerCylinder = MakeLateCylinder(inner);
  if (bend != nullptr && bend->GetOuterGeometry() != nullptr)
    m_outerCylinder = ReferenceNode(solver, bend->GetOuterGeometry());
  else if (lateWanted)
    m_outerCylinder = MakeLateCylinder(outer);

  if (m_innerCylinder != nullptr || m_outerCylinder != nullptr) {
    int32_t innerAgain = 0, outerAgain = 0;
    std::vector<int32_t> edges;
    KWMUtils::JointAskInnerAndOuterFaces(version, m_connectorTag, innerAgain, outerAgain, edges);
    // The outer face is preferred, matching the cylinder MakeCylinderTangencyConstraintsForPlate
    // bonds to. Taking neighbours of one face and bonding them to the other cylinder would tie
    // layers the bend does not touch there.
    const int32_t bendFace = m_outerCylinder != nullptr ? outerAgain : innerAgain;
    if (bendFace != 0) {
      std::vector<int32_t> adjacent;
      lx.FaceAskAdjacentFaces(bendFace, adjacent);
      // The bend face may also border faces that are no layer of either plate; these are left out,
      // since a tangency bond on them would be wrong.
      for (int32_t face : adjacent)
        if (layers.count(face) != 0) m_tangentLayerFaces.push_back(face);
    }
  }

  // Planar plates get point and axis even if cylinders were made above; a failure here fails the
  // whole build.
  if (classA == LX_CLASS_plane && classB == LX_CLASS_plane) {
    if (!MakeOriginAndAxis(session, solver, true)) return false;
    // The axis must follow the bend when the joint's radius equals the inner radius. With only an
    // outer cylinder of radius 5 and a plate thickness of 2, the inner radius is 5 - 2 = 3, so a
    // joint radius of 3 sets the flag.
    if ((m_innerCylinder != nullptr || m_outerCylinder != nullptr) &&
        axisTypeCode == kInsidePlusOffsetCode) {
      double r = 0.0;
      if (m_innerCylinder != nullptr) {
        m_innerCylinder->GetRadius(r);
      } else {
        m_outerCylinder->GetRadius(r);
        r -= KWMUtils::PlateAskThickness(version, plateA, nullptr);
      }
      if (std::abs(jointRadius - r) < kRadiusTolerance) m_updateAxisOffsetRequired = true;
    }
    return true;
  }
  const bool planeOrCylinderA = classA == LX_CLASS_plane || classA == LX_CLASS_cyl;
  const bool planeOrCylinderB = classB == LX_CLASS_plane || classB == LX_CLASS_cyl;
  // At least one layer is cylindrical here, so no point or axis is made and GetSet returns null.
  // With both bend faces present the cylinders carry the joint; without them a plane through the
  // junction is tried. The build succeeds even if that plane cannot be made.
  if (planeOrCylinderA && planeOrCylinderB) {
    if (innerAndOuter)
      m_updateAxisOffsetRequired = true;
    else if (!between.empty())
      MakeBendlessConnectorPlane(layersA, layersB);
    return true;
  }
  // Layers of other classes are not supported. A cylinder may already exist by now, in which case
  // CreateConnector retires the connector.
  return false;
}

// Holds the bend's thickness as a distance between the cylinders, except on a thin wall, where the
// solver makes the offset itself. Concentricity is added in both cases.
void Connector::MakeCylinderConstraints() {
  if (m_innerCylinder == nullptr || m_outerCylinder == nullptr) return;
  DimSys* dimSys = m_solver->GetDimSys();
  if (!m_solver->IsConnectorOnThinWall(this)) {
    double innerRadius = 0.0, outerRadius = 0.0;
    m_innerCylinder->GetRadius(innerRadius);
    m_outerCylinder->GetRadius(outerRadius);
    // The distance is taken from the current radii: 3 inside and 5 outside give 2, and a change of
    // one radius then carries the other along.
    AddBond(TypedBond::Create(dimSys, DimSysDTypeDistance, m_innerCylinder, m_outerCylinder,
                              outerRadius - innerRadius, nullptr));
  } else {
    m_solver->MakeCylinderOffsetForConnector(this);
  }
  AddBond(TypedBond::Create(dimSys, DimSysDTypeConcentric, m_innerCylinder, m_outerCylinder, 0.0,
                            nullptr));
}

// To be called per plate, with that plate's own layer faces and their class: m_tangentLayerFaces
// mixes both plates, and layerFaces picks out this one's. Layers that are neither plane nor
// cylinder get no bonds, but the heal plane is still tied to the axis.
void Connector::MakeCylinderTangencyConstraintsForPlate(Interaction* session, int plate,
                                                        int layerClass,
                                                        const std::set<int>& layerFaces) {
  GeometryBase* cylinder = m_outerCylinder != nullptr ? m_outerCylinder : m_innerCylinder;
  if (cylinder == nullptr) return;
  DimSys* dimSys = m_solver->GetDimSys();
  for (int face : m_tangentLayerFaces) {
    if (layerFaces.count(face) == 0) continue;
    Geometry* node = FaceNode(face);
    if (node == nullptr) continue;
    if (layerClass == LX_CLASS_plane) {
      // The layer's normal across the bend axis: in the dimension system an axis parallel to a
      // plane lies along it, which is what the parallel bond holds.
      AddBond(TypedBond::Create(dimSys, DimSysDTypeTangent, node, cylinder, 0.0, nullptr));
      AddBond(TypedBond::Create(dimSys, DimSysDTypeParallel, node, cylinder, 0.0, nullptr));
    } else if (layerClass == LX_CLASS_cyl) {
      AddBond(TypedBond::Create(dimSys, DimSysDTypeTangent, node, cylinder, 0.0, nullptr));
      AddBond(TypedBond::Create(dimSys, DimSysDTypeParallel, node, cylinder, 0.0, nullptr));
    }
  }
  PlateConstruction* construction =
      session != nullptr ? session->FindPlateConstruction(plate) : nullptr;
  Reference* healPlane =
      construction != nullptr ? construction->GetHealPlane(m_connectorTag) : nullptr;
  if (healPlane != nullptr) MakeHealPlaneAxisCoincidentConstraint(plate, healPlane);
}

TypedBond* Connector::GetHealPlaneAxisCoincidentConstraintForPlate(int plate) const {
  auto found = m_healPlaneAxisCoincidentConstraints.find(plate);
  return found != m_healPlaneAxisCoincidentConstraints.end() ? found->second : nullptr;
}

// Only a bond that was made is recorded. A call that stopped early, for lack of a cylinder or
// plane node, can therefore be repeated later, while a second call after success adds nothing.
void Connector::MakeHealPlaneAxisCoincidentConstraint(int plate, Reference* healPlane) {
  if (m_healPlaneAxisCoincidentConstraints.count(plate) != 0) return;
  GeometryBase* cylinder = m_innerCylinder != nullptr ? m_innerCylinder : m_outerCylinder;
  if (cylinder == nullptr) return;
  Geometry* plane = ReferenceNode(m_solver, healPlane);
  if (plane == nullptr) return;
  TypedBond* bond = TypedBond::Create(m_solver->GetDimSys(), DimSysDTypeCoincident, cylinder,
                                      plane, 0.0, nullptr);
  if (bond == nullptr) return;
  // Geometry 0 is the cylinder, the first one given to Create. Without this the bond would concern
  // the cylinder's surface, not its axis; it must be set before the bond is added.
  bond->SetDimToComponentForGeom(0, kToAxis);
  AddBond(bond);
  m_healPlaneAxisCoincidentConstraints[plate] = bond;
}

// The X axis is tied to the best geometry the joint has: its axis, else the inner cylinder, else
// the layer faces it lies on. Missing system, axis or origin leaves the done flag unset, so a
// later call can still do the work.
void Connector::MakeCSysConstraints(CoordinateSystem* system, int plateA, int plateB) {
  if (m_isCSysConstructionDone || system == nullptr) return;
  Reference* xAxis = system->GetXAxis();
  Reference* origin = system->GetOrigin();
  if (xAxis == nullptr || origin == nullptr) return;
  // Origin and X axis are grouped first, so that the bonds below, which name the X axis only, also
  // carry the origin.
  m_solver->MakeRigidGroup(std::vector<Reference*>{xAxis, origin}, nullptr);
  Geometry* xNode = ReferenceNode(m_solver, xAxis);
  DimSys* dimSys = m_solver->GetDimSys();
  if (xNode != nullptr && m_axis != nullptr) {
    AddBond(TypedBond::Create(dimSys, DimSysDTypeCoincident, xNode, m_axis, 0.0, nullptr));
  } else if (xNode != nullptr && m_innerCylinder != nullptr) {
    AddBond(TypedBond::Create(dimSys, DimSysDTypeConcentric, xNode, m_innerCylinder, 0.0,
                              nullptr));
  } else if (xNode != nullptr) {
    // No axis and no inner cylinder: position decides. The system's current origin and X direction
    // are tested against each layer face of both plates.
    Vec o;
    Dir x;
    if (system->GetOriginVec(o) && system->GetXAxisDir(x)) {
      const ZEM::Version version = system->GetVersion();
      LXUtils lx;
      for (int plate : {plateA, plateB}) {
        const int32_t layerClass = KWMUtils::PlateAskLayerGeometryClass(version, plate);
        std::vector<int32_t> faces;
        KWMUtils::PlateAskLayerFaces(version, plate, faces, nullptr);
        for (int32_t face : faces) {
          Vec p;
          Dir n;
          double r = 0.0;
          Describe(lx, face, p, n, &r);
          // Only faces that already contain the X axis are bonded, so the bond does not move
          // anything at the start. An X axis in the plane z = 0 is tied to a layer at z = 0, not
          // to the one at z = 2.
          const bool on = (layerClass == LX_CLASS_plane && IsLineInPlane(o, x, p, n)) ||
                          (layerClass == LX_CLASS_cyl && IsLineOnCylinder(o, x, p, n, r));
          if (!on) continue;
          Geometry* faceNode = FaceNode(face);
          if (faceNode != nullptr)
            AddBond(TypedBond::Create(dimSys, DimSysDTypeCoincident, xNode, faceNode, 0.0,
                                      nullptr));
        }
      }
    }
  }
  // Set even when no bond resulted, so the rigid group is not made twice.
  m_isCSysConstructionDone = true;
}

// The returned radius is the inner one, whichever cylinder it is read from. Early exits leave it
// at 0; when the solver reports no change it holds the starting value but the result is false, so
// callers must test the result before using it.
bool Connector::GetSolvedBendRadius(Interaction* session, double& radius) {
  radius = 0.0;
  if (!m_updateAxisOffsetRequired) return false;
  GeometryBase* cylinder = m_innerCylinder != nullptr ? m_innerCylinder : m_outerCylinder;
  if (cylinder == nullptr || session == nullptr) return false;
  double r = 0.0;
  cylinder->GetRadius(r);
  bool answer = true;
  auto* geometry = dynamic_cast<Geometry*>(cylinder);
  // A node with a nonzero geometry tag has its radius used as read; the others need the solver's
  // change added.
  if (geometry == nullptr || geometry->GetFrustumGeomTag() == 0) {
    // The node holds the radius of the start; the solver reports its change.
    bool changed = false;
    double transform[4][4] = {};
    double change = 0.0, minorChange = 0.0;
    if (cylinder->GetQSMChange(changed, transform, &change, &minorChange) && changed)
      r += change;
    else
      answer = false;
  }
  // True only when there is no inner cylinder. An outer radius of 5 that grew by 1, on a plate 2
  // thick, gives 6 - 2 = 4.
  if (cylinder == m_outerCylinder && cylinder != m_innerCylinder) {
    int32_t plateA = 0, plateB = 0;
    KWMUtils::JointAskPlates(session->GetVersion(), m_connectorTag, plateA, &plateB, nullptr);
    const int32_t plate = plateA != 0 ? plateA : plateB;
    if (plate == 0) return false;
    radius = r - KWMUtils::PlateAskThickness(session->GetVersion(), plate, nullptr);
  } else {
    radius = r;
  }
  return answer;
}

}  // namespace ZEMUNIT015
