/*
 * Represents one sheet-metal plate in the solver: its layer faces become rigid groups, and planes
 * or a line stand for its direction and its connectors. In a thickness edit the dominant and the
 * other layer get separate groups linked by an offset-only constraint; otherwise both layers share
 * one group. Direction geometry and groups can be made in either order, since whichever comes
 * second joins the geometry to the set. Connector geometry needs the rigid group first, because
 * its nodes are added to that group's set.
 */
#include "solver/constructions/Plate.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <set>

#include "kernel/LXUtils.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

Plate::Plate(int plateTag, Solver* solver) : SolverConstruction(solver), m_plateTag(plateTag) {
  std::vector<int32_t> faces;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskLayerFaces(Version(), m_plateTag, faces, &result);
  // The first layer face decides the class for the whole plate. With no faces the member keeps its
  // default, and no direction geometry is made unless that default is a plane or cylinder class.
  if (!faces.empty())
    m_layerGeometryClass = LXUtils().GetAnalyticData(faces.front(), nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr);
}

ZEM::Version Plate::Version() const { return m_solver->GetInteractionVersionOrCurrent(); }

Set* Plate::GetSet() const {
  return m_rigidGroup != nullptr ? m_rigidGroup->GetBodyLevelSet(nullptr) : nullptr;
}

namespace {
// A missing key gives null and adds no entry. That matters because
// MakeConnectorConstructionGeometry takes the presence of a key to mean the connector is done.
GeometryBase* EntryOf(const std::map<int, GeometryBase*>& map, int key) {
  auto found = map.find(key);
  return found != map.end() ? found->second : nullptr;
}
}  // namespace

GeometryBase* Plate::GetAxisPlane(int connector) const { return EntryOf(m_axisPlanes, connector); }

GeometryBase* Plate::GetPointPlane(int connector) const {
  return EntryOf(m_pointPlanes, connector);
}

GeometryBase* Plate::GetConnectorConstructionGeometry(int connector) const {
  return EntryOf(m_connectorConstructionGeometries, connector);
}

void Plate::MakeThicknessEditStateKnown() {
  // The solver is asked once and the answer kept, so a later change in the edit state is not seen
  // by this plate.
  if (m_thicknessEditStateKnown) return;
  bool layer1 = true;
  bool code1 = true;
  m_inThicknessEdit = m_solver->plateHasDominantLayer1(m_plateTag, layer1, code1);
  m_dominantLayerIsLayer1 = layer1;
  m_thicknessEditStateKnown = true;
}

GeometryBase* Plate::GetOrMakePlateDirectionGeometry(Interaction* session) {
  // The result can still be null afterwards, when the layer query fails or the layer is neither
  // planar nor cylindrical.
  if (m_plateDirectionGeometry == nullptr) MakePlateDirectionGeometry(session, false);
  return m_plateDirectionGeometry;
}

void Plate::MakePlateDirectionGeometry(Interaction*, bool otherLayer) {
  MakeThicknessEditStateKnown();
  // Outside a thickness edit layer 1 is used. In an edit where layer 2 is dominant, side1 is false
  // for the dominant layer and the flip below makes it true for the other one.
  bool side1 = !m_inThicknessEdit || m_dominantLayerIsLayer1;
  if (otherLayer) side1 = !side1;
  Vec location;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const Dir direction =
      KWMUtils::PlateAskLayerGeometry(Version(), m_plateTag, &location, &result, side1);
  if (result != ZEM::ResultTypeSuccess) return;
  DimSys* dimSys = m_solver->GetDimSys();
  GeometryBase* node = nullptr;
  if (m_layerGeometryClass == LX_CLASS_plane) {
    node = GPlane::Create(dimSys, location, direction, nullptr, nullptr);
    if (node == nullptr) return;
    // The other layer's plane is kept out of the dominant set, because it belongs with the
    // non-dominant group, which MakeRigidGroups joins it to.
    if (otherLayer) {
      m_otherLayerPlane = node;
      node->AddToQSM();
      m_constructionGeometries.push_back(node);
      return;
    }
  } else if (m_layerGeometryClass == LX_CLASS_cyl && !otherLayer) {
    // A cylindrical layer is represented by a line from the returned location and direction. It
    // has no counterpart for the other layer, so m_otherLayerPlane stays null for such a plate.
    node = GLine::Create(dimSys, location, direction, nullptr, nullptr);
    if (node == nullptr) return;
  } else {
    return;
  }
  m_plateDirectionGeometry = node;
  node->AddToQSM();
  // If the group does not exist yet, MakeRigidGroups does this union when it creates one.
  if (m_rigidGroup != nullptr) m_solver->UnionGeometryWithSet(GetSet(), node);
  node->AddUser(this);
  m_constructionGeometries.push_back(node);
}

bool Plate::AddLayerRigidGroups(Interaction* session) {
  std::vector<int32_t> side1;
  std::vector<int32_t> side2;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskLayerFacesBySide(Version(), m_plateTag, &side1, &side2, &result);
  if (result != ZEM::ResultTypeSuccess) return false;
  MakeThicknessEditStateKnown();
  // The thickness is not being changed, so the faces of both layers can move as one rigid body.
  if (!m_inThicknessEdit) {
    std::vector<int> faces(side1.begin(), side1.end());
    faces.insert(faces.end(), side2.begin(), side2.end());
    MakeRigidGroups(session, faces, nullptr);
    return true;
  }
  std::vector<int> dominant(m_dominantLayerIsLayer1 ? side1 : side2);
  std::vector<int> other(m_dominantLayerIsLayer1 ? side2 : side1);
  // Both planes are made before the groups, because MakeRigidGroups joins them to the sets and
  // passes them to the offset constraint.
  if (m_plateDirectionGeometry == nullptr) MakePlateDirectionGeometry(session, false);
  if (m_otherLayerPlane == nullptr) MakePlateDirectionGeometry(session, true);
  MakeRigidGroups(session, dominant, &other);
  return true;
}

void Plate::MakeRigidGroups(Interaction* session, std::vector<int>& faces,
                            std::vector<int>* otherFaces) {
  if (m_rigidGroup != nullptr) {
    const auto& pairs = m_rigidGroup->GetRefDefPairs();
    // One face of the existing group goes into the new request, so that the two overlap. It is
    // appended to the caller's vector, which leaves faces.front() unchanged unless the vector was
    // empty.
    if (!pairs.empty()) faces.push_back(pairs.begin()->first);
    m_rigidGroup = m_solver->MakeRigidGroup(session, faces, nullptr);
    if (m_rigidGroup != nullptr && m_plateDirectionGeometry != nullptr)
      m_solver->UnionGeometryWithSet(GetSet(), m_plateDirectionGeometry);
  } else {
    m_rigidGroup = m_solver->MakeRigidGroup(session, faces, nullptr);
    if (m_rigidGroup != nullptr && m_plateDirectionGeometry != nullptr)
      m_solver->UnionGeometryWithSet(GetSet(), m_plateDirectionGeometry);
  }
  // The non-dominant group is made once; later calls refresh the main group and stop here.
  if (otherFaces == nullptr || m_nonDominantRigidGroup != nullptr) return;
  m_nonDominantRigidGroup = m_solver->MakeRigidGroup(session, *otherFaces, nullptr);
  if (m_nonDominantRigidGroup != nullptr && m_otherLayerPlane != nullptr)
    m_solver->UnionGeometryWithSet(m_nonDominantRigidGroup->GetBodyLevelSet(nullptr),
                                   m_otherLayerPlane);
  if (m_rigidGroup != nullptr && m_nonDominantRigidGroup != nullptr && !faces.empty() &&
      !otherFaces->empty())
    m_solver->ConstrainPlanarSetsOffsetOnly(*m_rigidGroup, *m_nonDominantRigidGroup,
                                            m_plateDirectionGeometry, m_otherLayerPlane,
                                            faces.front(), m_constructionGeometries);
}

// A connector with at least two joint faces, one of them in the non-dominant group, is placed in
// that group's set. Every other case falls back to the main set, which is null without a rigid
// group.
Set* Plate::GetPlateSetForConnector(Connector* connector) const {
  const std::vector<int>& jointFaces = connector->GetJointFaces();
  if (jointFaces.size() >= 2 && m_nonDominantRigidGroup != nullptr) {
    for (const RefDefPair& pair : m_nonDominantRigidGroup->GetRefDefPairs())
      if (std::find(jointFaces.begin(), jointFaces.end(), pair.first) !=
          jointFaces.end())
        return m_nonDominantRigidGroup->GetBodyLevelSet(nullptr);
  }
  return GetSet();
}

void Plate::MakeConnectorConstructionGeometry(Interaction* session, Connector* connector) {
  const int tag = connector->GetConnectorTag();
  // A connector already present in either map is skipped, so its planes and bond are not made
  // twice.
  if (m_rigidGroup == nullptr || m_axisPlanes.count(tag) != 0 || m_pointPlanes.count(tag) != 0)
    return;
  Set* set = GetPlateSetForConnector(connector);
  if (set == nullptr) return;
  GeometryBase* point = connector->GetPoint();
  GeometryBase* axis = connector->GetAxis();
  Vec origin;
  Dir direction;
  Vec axisLocation;
  // Position and direction are read before the first node is created, so a failed query leaves
  // nothing half made in the solver.
  if (point == nullptr || axis == nullptr || !point->GetLocation(origin, true) ||
      !axis->GetDirection(direction, true) || !axis->GetLocation(axisLocation, true))
    return;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const Dir layerNormal =
      KWMUtils::PlateAskLayerGeometry(Version(), m_plateTag, nullptr, &result, true);
  if (result != ZEM::ResultTypeSuccess) return;
  DimSys* dimSys = m_solver->GetDimSys();
  auto place = [&](GeometryBase* node) {
    node->AddToQSM();
    set->AddGeometry(node);
    return node;
  };
  // The connector's axis direction is the normal here, so this plane cuts square across the axis
  // at the connector point.
  GeometryBase* axisPlane = GPlane::Create(dimSys, origin, direction, nullptr, nullptr);
  if (axisPlane == nullptr) return;
  place(axisPlane)->AddUser(this);
  m_axisPlanes[tag] = axisPlane;
  Dir across;
  // The normal of the second plane is square to both the layer normal and the axis. With a layer
  // normal along z and an axis along x it lies along y, so the plane contains the axis direction
  // and the layer normal.
  Dir::UnitCrossAndSine(layerNormal, direction, across);
  GeometryBase* pointPlane = GPlane::Create(dimSys, origin, across, nullptr, nullptr);
  if (pointPlane != nullptr) m_pointPlanes[tag] = place(pointPlane);
  GeometryBase* line = GLine::Create(dimSys, axisLocation, direction, nullptr, nullptr);
  if (line != nullptr) m_connectorConstructionGeometries[tag] = place(line);

  // The axis in a plane through the origin parallel to the layer, or concentric with the bend
  // cylinder when its offset must follow a changing radius.
  DimSysDType type = DimSysDTypeCoincident;
  GeometryBase* other = nullptr;
  GeometryBase* cylinder = connector->GetOuterCylinderGeometry() != nullptr
                               ? connector->GetOuterCylinderGeometry()
                               : connector->GetInnerCylinderGeometry();
  if (cylinder != nullptr) {
    std::vector<int32_t> layers;
    KWMUtils::PlateAskLayerFaces(Version(), m_plateTag, layers, nullptr);
    connector->MakeCylinderTangencyConstraintsForPlate(
        session, m_plateTag, m_layerGeometryClass, std::set<int>(layers.begin(), layers.end()));
    // Concentricity lets the axis follow the cylinder when its radius changes, whereas a fixed
    // plane through the origin point would hold its offset from the layer.
    if (connector->GetUpdateAxisOffsetRequired()) {
      type = DimSysDTypeConcentric;
      other = cylinder;
    }
  }
  if (other == nullptr) {
    other = GPlane::Create(dimSys, origin, layerNormal, nullptr, nullptr);
    if (other == nullptr) return;
    place(other);
    m_constructionGeometries.push_back(other);
  }
  m_solver->AddBondToQSM(TypedBond::Create(dimSys, type, axis, other, 0.0, nullptr));
  // Reached only when the axis has been given its bond; the earlier returns leave the plate
  // unmarked for this connector.
  connector->MarkPlateProcessed(m_plateTag);
}

void Plate::MakeBondWithPlateDirectionGeometry(GeometryBase* node, DimSysDType type) {
  // A plate without layer faces has no direction geometry to bond with.
  if (m_plateDirectionGeometry == nullptr || node == nullptr) return;
  TypedBond* bond = TypedBond::Create(m_solver->GetDimSys(), type, m_plateDirectionGeometry, node,
                                      0.0, nullptr);
  if (bond == nullptr) return;
  // Marks the plate's direction geometry as the asymmetric side before the bond enters the solver.
  bond->SetAsymmetricGeom(m_plateDirectionGeometry);
  m_solver->AddBondToQSM(bond);
}

}  // namespace ZEMUNIT015
