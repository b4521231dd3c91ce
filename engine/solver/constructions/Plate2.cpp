/*
 * Builds a plate from the toolkit's view of it: layer groups, then thickness faces, then
 * orientation lines for contour flanges. A thickness face can have two representatives, one that
 * moves with the face and a copy in the plate set that moves with the layers; a coincident bond
 * between them makes the face follow the plate. Heal planes and connectors are added by separate
 * calls that lean on the plate direction geometry and the plate set made before. AddSupports works
 * the other way, from a construction node back to the face, connector or flange it was made for.
 */
#include "solver/constructions/Plate2.h"

#include <lithocore/lx.h>

#include <set>
#include <vector>

#include "configure/base/OffsetData.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/identify/ZEMOffsetData.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/constructions/Connector.h"
#include "solver/dimsys/GCircle.h"
#include "solver/dimsys/GCylinder.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {
// The surface classes a thickness face may have besides planes and cylinders.
bool IsGeneralSurfaceClass(int32_t surfaceClass) {
  // The test rests on the numeric order of the class constants: everything from cone up to fsurf
  // counts, with offset taken out. A change to that order would change which faces are accepted.
  return surfaceClass >= LX_CLASS_cone && surfaceClass <= LX_CLASS_fsurf &&
         surfaceClass != LX_CLASS_offset;
}
}  // namespace

Plate2* Plate2::CreatePlate2(int plateTag, Solver* solver) { return new Plate2(plateTag, solver); }

bool Plate2::AddData(Interaction* session) {
  // The order matters, since the face copies and the orientation lines go into the plate set that
  // the layer step provides. A step that answers false stops the ones after it.
  return AddLayerRigidGroups(session) && AddThicknessFaces(session) &&
         AddContourFlangeOrientationLines(session);
}

bool Plate2::AddLayerRigidGroups(Interaction* session) {
  MakeThicknessEditStateKnown();
  // Planar plates in a thickness edit, and plates whose radius is not changing outside one, use
  // the base method. The two cases handled here are a non-planar plate in a thickness edit and a
  // plate that is changing radius.
  if (m_inThicknessEdit && m_layerGeometryClass == LX_CLASS_plane)
    return Plate::AddLayerRigidGroups(session);
  DimSys* dimSys = m_solver->GetDimSys();
  auto geometryOf = [&](int face) {
    Geometry* geometry = m_solver->GetOrMakeGeometry(RefDefPair(face, nullptr), true, false);
    if (geometry != nullptr) geometry->AddToQSM();
    return geometry;
  };
  if (m_inThicknessEdit) {
    GetOrMakePlateDirectionGeometry(session);
    std::vector<int32_t> side1;
    std::vector<int32_t> side2;
    KWMUtils::PlateAskLayerFacesBySide(Version(), m_plateTag, &side1, &side2, nullptr);
    // This is a copy because MakeRigidGroups takes the list by non-const reference. For the same
    // reason its first face and whether it had one are noted before that call.
    std::vector<int> dominant(m_dominantLayerIsLayer1 ? side1 : side2);
    const std::vector<int32_t>& other = m_dominantLayerIsLayer1 ? side2 : side1;
    const bool dominantFaces = !dominant.empty();
    const int firstDominant = dominantFaces ? dominant.front() : 0;
    MakeRigidGroups(session, dominant, nullptr);
    if (other.empty()) return true;
    Geometry* first = geometryOf(other.front());
    // The other side gets no rigid group here; its faces are tied to the first of them instead.
    // With other = {7, 8, 9} the bonds are 7-8 and 7-9, and the concentric bond below then ties
    // face 7 to the first dominant face, so both sides share an axis while their radii stay
    // unbonded.
    for (std::size_t i = 1; i < other.size(); ++i) {
      Geometry* further = geometryOf(other[i]);
      if (first != nullptr && further != nullptr) m_solver->AddSameSideCoincidentBond(first, further);
    }
    if (dominantFaces) {
      Geometry* layer = geometryOf(firstDominant);
      if (layer != nullptr && first != nullptr)
        m_solver->AddBondToQSM(
            TypedBond::Create(dimSys, DimSysDTypeConcentric, layer, first, 0.0, nullptr));
    }
    return true;
  }
  if (!m_solver->IsPlateChangingRadius(m_plateTag)) return Plate::AddLayerRigidGroups(session);
  GeometryBase* axis = GetOrMakePlateDirectionGeometry(session);
  // When the radius changes, the layer faces cannot be rigid with the axis, so the axis alone
  // forms the rigid group. The first layer face is held to it by a concentric bond, which fixes
  // the centre and leaves the radius open.
  m_rigidGroup = m_solver->MakeConstructionGeometryRigidGroup(session, axis);
  std::vector<int32_t> faces;
  KWMUtils::PlateAskLayerFaces(Version(), m_plateTag, faces, nullptr);
  if (faces.empty()) return true;
  std::vector<ZEMOffsetData> records;
  session->FaceGetOpposedOffsetData(faces.front(), records);
  // Only the first record is used; it carries the faces of both sides and the thickness between
  // them into the solver's offset. Without a record the layer is still made concentric with the
  // axis.
  if (!records.empty()) {
    OffsetData offset(records.front().GetSide1Faces(), records.front().GetSide2Faces(),
                      records.front().GetThickness(), 0);
    m_solver->AddOffset(offset, session);
  }
  Geometry* layer = geometryOf(faces.front());
  if (layer != nullptr && axis != nullptr)
    m_solver->AddBondToQSM(
        TypedBond::Create(dimSys, DimSysDTypeConcentric, layer, axis, 0.0, nullptr));
  return true;
}

// ---- Thickness faces ----

bool Plate2::AddThicknessFaces(Interaction* session) {
  std::vector<int32_t> faces;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskBorderFaces(Version(), m_plateTag, &faces, &result);
  if (result != ZEM::ResultTypeSuccess) return false;
  // The filter applies only under a ConfigureManager2. A null or different manager makes the cast
  // null and leaves the list whole; faces that are filtered out get neither constraints nor a
  // copy.
  if (auto* manager = dynamic_cast<ConfigureManager2*>(m_solver->GetConfigureManager()))
    manager->FilterFacesInExclusionSet(faces);
  for (int32_t face : faces) {
    // Constraints come before the copy: for a plane or cylinder the copy is made from solver
    // geometry that is only looked up, and this call is what creates it. Neither result is
    // checked, so one face that cannot be handled does not stop the rest.
    MakeNonRigidThicknessFaceConstraints(session, face);
    AddThicknessFaceCopy(session, face);
    m_nonRigidThicknessFaces.insert(face);
  }
  GetOrMakePlateDirectionGeometry(session);
  return true;
}

bool Plate2::AddThicknessFaceCopy(Interaction*, int face) {
  LXUtils lx;
  const int32_t surfaceClass = lx.EntityAskClass(lx.EntityAskGeometry(face));
  GeometryBase* copy = nullptr;
  if (surfaceClass == LX_CLASS_plane || surfaceClass == LX_CLASS_cyl) {
    GeometryBase* node = m_solver->FindGeometry(RefDefPair(face, nullptr), false);
    if (node != nullptr) m_solver->ConstructGeometryCopy(node, copy, nullptr);
  } else if (surfaceClass == LX_CLASS_cone || surfaceClass == LX_CLASS_sphere ||
             surfaceClass == LX_CLASS_torus) {
    m_solver->MakeConstructionPointForFace(face, copy);
  } else if (IsGeneralSurfaceClass(surfaceClass)) {
    copy = MakeCopyOfGeneralThicknessFace(face);
  } else {
    return false;
  }
  // A face with nothing to copy is left out of the plate set.
  Set* set = GetSet();
  if (copy == nullptr || set == nullptr) return false;
  // Being in the plate set, the copy moves with the layers and not with the face. The two maps
  // must stay in step: one leads AddSupports from the copy to its face, the other leads
  // MakeRigidThicknessFaceConstraints from the face to its copy.
  set->AddGeometry(copy);
  copy->AddUser(this);
  m_thicknessFaceOfCopy[copy] = face;
  m_thicknessFaceCopies[face] = copy;
  return true;
}

GeometryBase* Plate2::MakeCopyOfGeneralThicknessFace(int face) {
  LXUtils lx;
  const int32_t surfaceClass = lx.EntityAskClass(lx.EntityAskGeometry(face));
  // Only the free-form kinds; cones, spheres and tori have a point of their own.
  if (!IsGeneralSurfaceClass(surfaceClass) || surfaceClass < LX_CLASS_bsurf) return nullptr;
  std::vector<int32_t> layers;
  KWMUtils::PlateAskLayerFaces(Version(), m_plateTag, layers, nullptr);
  const double thickness = KWMUtils::PlateAskThickness(Version(), m_plateTag, nullptr);
  if (layers.empty()) return nullptr;
  Vec location;
  Dir referenceDirection;
  // The circle is built from the first layer face and the plate thickness, so this works only when
  // that layer is a plane; for other layers there is no copy and the caller gets null.
  if (lx.GetAnalyticData(layers.front(), nullptr, nullptr, &location, nullptr, nullptr, nullptr,
                         nullptr, &referenceDirection, nullptr) != LX_CLASS_plane)
    return nullptr;
  GCircle* circle = GCircle::Create(m_solver->GetDimSys(), location, thickness,
                                    referenceDirection, nullptr, nullptr);
  if (circle == nullptr) return nullptr;
  circle->AddToQSM();
  m_constructionGeometries.push_back(circle);
  return circle;
}

bool Plate2::MakeNonRigidThicknessFaceConstraints(Interaction* session, int face) {
  // The methods for each kind of plate read m_plateDirectionGeometry directly, so it has to be
  // requested first. Layers that are neither planar nor cylindrical get no constraints.
  GetOrMakePlateDirectionGeometry(session);
  if (m_layerGeometryClass == LX_CLASS_plane)
    return MakeNonRigidThicknessFaceConstraintsForPlanarPlate(session, face);
  if (m_layerGeometryClass == LX_CLASS_cyl)
    return MakeNonRigidThicknessFaceConstraintsForCylindricalPlate(session, face);
  return false;
}

bool Plate2::MakeNonRigidThicknessFaceConstraintsForCylindricalPlate(Interaction*, int face) {
  Vec point;
  Dir normal;
  if (LXUtils().GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr,
                                nullptr, nullptr, nullptr) != LX_CLASS_plane)
    return false;
  Vec axisPoint;
  Dir axis;
  if (m_plateDirectionGeometry == nullptr || !m_plateDirectionGeometry->GetLocation(axisPoint, true) ||
      !m_plateDirectionGeometry->GetDirection(axis, true))
    return false;
  // In the dimension system a line parallel to a plane lies along it: an end face, across the
  // axis, is held by the perpendicular bond.
  DimSysDType type;
  // Take an axis along z through the origin. A face with normal (0,0,1) is an end face; a face
  // through (5,0,3) with normal (0,1,0) contains the axis and is a side face; the same face moved
  // to y=2 is parallel to the axis but misses it and is refused. Solver geometry is made only
  // after this choice, so a refused face leaves none behind.
  if (Dir::IsParallel(normal, axis))
    type = DimSysDTypePerpendicular;  // an end face of the plate
  else if (IsLineInPlane(axisPoint, axis, point, normal))
    type = DimSysDTypeCoincident;  // a side face through the axis
  else
    return false;
  Geometry* geometry = m_solver->GetOrMakeGeometry(RefDefPair(face, nullptr), true, true);
  if (geometry == nullptr) return false;
  geometry->AddToQSM();
  MakeBondWithPlateDirectionGeometry(geometry, type);
  return true;
}

bool Plate2::MakeNonRigidThicknessFaceConstraintsForPlanarPlate(Interaction* session, int face) {
  const int32_t surfaceClass = LXUtils().EntityAskGeometryClass(face);
  auto faceGeometry = [&]() {
    Geometry* geometry = m_solver->GetOrMakeGeometry(RefDefPair(face, nullptr), true, true);
    if (geometry != nullptr) geometry->AddToQSM();
    return geometry;
  };
  if (surfaceClass == LX_CLASS_plane) {
    Geometry* geometry = faceGeometry();
    bool wanted = true;
    ConfigureManagerBase* manager = m_solver->GetConfigureManager();
    ConfigureManagerBase::CornerEntry* corner = nullptr;
    if (manager != nullptr && manager->GetCornerEntryForEntity(face, &corner) && corner != nullptr) {
      const bool algorithm2 = dynamic_cast<ConfigureManager2*>(manager) != nullptr;
      // Under algorithm 2, one flange in the corner entry with edit type 0 and a nonzero value is
      // enough to drop the perpendicular bond. With values {A: 0, B: 2}, both of edit type 0, B
      // drops it; with {A: 0} alone it stays. The face geometry is made in either case, and the
      // result is true.
      for (const auto& [flange, value] : *corner) {
        if (!wanted) break;
        if (algorithm2 && manager->GetContourFlangeEditType(flange) == 0 && value != 0)
          wanted = false;
      }
    }
    if (wanted && geometry != nullptr)
      MakeBondWithPlateDirectionGeometry(geometry, DimSysDTypePerpendicular);
    return true;
  }
  if (surfaceClass == LX_CLASS_cyl) {
    Geometry* geometry = faceGeometry();
    // Its axis along the plate's normal (a line parallel to a plane would lie along it).
    if (geometry != nullptr) MakeBondWithPlateDirectionGeometry(geometry, DimSysDTypePerpendicular);
    return true;
  }
  if (!IsGeneralSurfaceClass(surfaceClass)) return false;
  // The general surface is not bonded itself. It gets a rigid group so that helper geometry can
  // share its set and carry the bonds to the plate for it.
  RigidGroup* group = m_solver->MakeRigidGroup(session, std::vector<int>{face}, nullptr);
  Set* set = group != nullptr ? group->GetBodyLevelSet(nullptr) : nullptr;
  Vec origin;
  Dir normal;
  if (set == nullptr || m_plateDirectionGeometry == nullptr ||
      !m_plateDirectionGeometry->GetLocation(origin, true) ||
      !m_plateDirectionGeometry->GetNormal(normal, true))
    return true;
  DimSys* dimSys = m_solver->GetDimSys();
  auto keep = [&](GeometryBase* node, DimSysDType type) {
    if (node == nullptr) return;
    m_constructionGeometries.push_back(node);
    node->AddToQSM();
    set->AddGeometry(node);
    MakeBondWithPlateDirectionGeometry(node, type);
  };
  // The point, placed at the plate's origin, keeps the face's set from leaving the plate plane. A
  // sphere gets only this; other surfaces also get a line along the normal, which keeps their set
  // from tilting.
  keep(GPoint::Create(dimSys, origin, nullptr, nullptr), DimSysDTypeCoincident);
  GeometryBase* copy = nullptr;
  if (surfaceClass == LX_CLASS_sphere) {
    m_solver->MakeConstructionPointForFace(face, copy);
  } else {
    keep(GLine::Create(dimSys, origin, normal, nullptr, nullptr), DimSysDTypePerpendicular);
    if (surfaceClass == LX_CLASS_cone || surfaceClass == LX_CLASS_torus)
      m_solver->MakeConstructionPointForFace(face, copy);
    else
      copy = MakeCopyOfGeneralThicknessFace(face);
  }
  if (copy != nullptr) {
    // This copy goes into the face's own set and moves with the face, unlike the one from
    // AddThicknessFaceCopy. GetFaceGeometry returns it as the geometry of a general face.
    set->AddGeometry(copy);
    m_generalFaceGeometries[face] = copy;
  }
  return true;
}

void Plate2::MakeRigidThicknessFaceConstraints(Interaction*, int face) {
  GeometryBase* geometry = nullptr;
  GeometryBase* copy = nullptr;
  // The result is true even when nothing was found, so the two pointers are what has to be tested.
  // The face is recorded as rigid below whether or not a bond was made.
  GetThicknessFaceAndCopy(face, geometry, copy);
  // A face without a copy has nothing to follow.
  if (geometry != nullptr && copy != nullptr)
    m_solver->AddBondToQSM(TypedBond::Create(m_solver->GetDimSys(), DimSysDTypeCoincident,
                                             geometry, copy, 0.0, nullptr));
  m_rigidThicknessFaces.insert(face);
}

bool Plate2::GetFaceGeometry(int face, GeometryBase*& geometry) {
  geometry = nullptr;
  LXUtils lx;
  const int32_t surfaceClass = lx.EntityAskClass(lx.EntityAskGeometry(face));
  if (surfaceClass == LX_CLASS_plane || surfaceClass == LX_CLASS_cyl) {
    geometry = m_solver->FindGeometry(RefDefPair(face, nullptr), false);
  } else if (IsGeneralSurfaceClass(surfaceClass)) {
    // General faces are answered from the map filled while their constraints were made for a
    // planar plate. Before that, or when no copy could be made, the answer is false.
    auto found = m_generalFaceGeometries.find(face);
    if (found != m_generalFaceGeometries.end()) geometry = found->second;
  }
  return geometry != nullptr;
}

bool Plate2::GetThicknessFaceAndCopy(int face, GeometryBase*& faceGeometry, GeometryBase*& copy) {
  copy = GetThicknessFaceCopy(face);
  GetFaceGeometry(face, faceGeometry);
  return true;
}

GeometryBase* Plate2::GetThicknessFaceCopy(int face) const {
  auto found = m_thicknessFaceCopies.find(face);
  return found != m_thicknessFaceCopies.end() ? found->second : nullptr;
}

// ---- Heal planes, contour flanges and supports ----

void Plate2::AddHealPlaneConstraints(Interaction* session) {
  PlateConstruction* construction = session->FindPlateConstruction(m_plateTag);
  if (construction == nullptr) return;
  std::vector<Reference*> healPlanes;
  construction->GetHealPlanes(healPlanes);
  for (Reference* healPlane : healPlanes)
    if (healPlane != nullptr) AddHealPlaneConstraint(healPlane);
}

void Plate2::AddHealPlaneConstraint(Reference* healPlane) {
  // The insert lets each heal plane through once, so repeated calls add no second bond. The mark
  // is set before the later checks, so the plate direction geometry must exist by then: a heal
  // plane that arrives without it is not tried again.
  if (!m_healPlanesDone.insert(healPlane).second) return;
  Geometry* geometry = m_solver->GetOrMakeGeometry(healPlane->GetRefDefPair(), true, false);
  if (geometry == nullptr) return;
  geometry->AddToQSM();
  DimSysDType type;
  // For a planar plate the heal plane stands at right angles to the layer plane.
  if (m_layerGeometryClass == LX_CLASS_plane)
    type = DimSysDTypePerpendicular;
  else if (m_layerGeometryClass == LX_CLASS_cyl)
    type = DimSysDTypeCoincident;  // the axis lies in the heal plane
  else
    return;
  if (m_plateDirectionGeometry == nullptr) return;
  m_solver->AddBondToQSM(TypedBond::Create(m_solver->GetDimSys(), type, m_plateDirectionGeometry,
                                           geometry, 0.0, nullptr));
}

bool Plate2::AddContourFlangeOrientationLines(Interaction*) {
  ConfigureManagerBase* manager = m_solver->GetConfigureManager();
  ConfigureManagerBase::ContourFlangePositions* positions = nullptr;
  // Having no flange position to work on is not a failure: every path answers true, so this step
  // cannot make AddData fail. A plate with a non-dominant rigid group gets no orientation lines.
  if (m_nonDominantRigidGroup != nullptr || manager == nullptr ||
      !manager->GetContourFlangePlatePosition(m_plateTag, &positions) || positions == nullptr)
    return true;
  if (dynamic_cast<ConfigureManager2*>(manager) == nullptr) return true;
  LXUtils lx;
  DimSys* dimSys = m_solver->GetDimSys();
  for (const auto& [flange, place] : *positions) {
    const int column = place.first;
    if (flange == nullptr || manager->GetContourFlangeEditType(flange) != 0) continue;
    Vec point;
    Dir edge;
    if (!flange->CalculateBaseEdge(0, point, edge)) continue;
    Reference* base = flange->GetBaseFaceReferenceForColumn(0);
    if (base == nullptr) continue;
    bool sense = true;
    const int32_t surface = lx.TopolAskOrientedGeometry(base->GetEntityTag(), sense);
    Dir normal;
    lx.GetAnalyticData(surface, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
    // The surface normal is turned to agree with the face: when the sense is false, (0,0,1)
    // becomes (0,0,-1).
    if (!sense) normal = Dir(-normal.x, -normal.y, -normal.z);
    // The base edge and normal were read for column 0, so another column needs them moved. If its
    // placement shifts by (50,0,0), the point (1,0,0) becomes (51,0,0), while the two directions
    // are only rotated.
    if (column != 0) {
      Xform placement = Xform::Identity();
      flange->CalculateColumnXform(column, placement);
      point = Xform::TransformedPoint(placement, point);
      edge = Xform::RotateDir(placement, edge);
      normal = Xform::RotateDir(placement, normal);
    }
    GLine* along = GLine::Create(dimSys, point, edge, nullptr, nullptr);
    GLine* across = GLine::Create(dimSys, point, normal, nullptr, nullptr);
    // Both lines are checked before either is registered, so a flange has a full pair or none.
    if (along == nullptr || across == nullptr) continue;
    for (GLine* line : {along, across}) {
      line->AddToQSM();
      m_constructionGeometries.push_back(line);
    }
    m_contourFlangeOrientationLines[flange] = {along, across};
    for (GLine* line : {along, across}) {
      // Joining the plate set makes the lines move with the plate, so they carry the flange's
      // orientation along with it.
      m_solver->UnionGeometryWithSet(GetSet(), line);
      line->AddUser(this);
    }
  }
  return true;
}

void Plate2::GetContourFlangeOrientationLines(ContourFlange* flange,
                                              std::pair<GLine*, GLine*>& lines) const {
  // An unknown flange leaves lines as the caller passed it, so the caller should set it to nulls
  // first to tell the cases apart.
  auto found = m_contourFlangeOrientationLines.find(flange);
  if (found != m_contourFlangeOrientationLines.end()) lines = found->second;
}

bool Plate2::AddSupports(GNode* node) {
  bool answer = true;
  auto* geometry = dynamic_cast<GeometryBase*>(node);
  // A copy has no supports of its own; the ones sought are those of the thickness face it was made
  // from. The later tests still run, and their match takes over the result, except for flange
  // lines, which keep this answer. A node that matches nothing gives true.
  auto copy = m_thicknessFaceOfCopy.find(geometry);
  if (geometry != nullptr && copy != m_thicknessFaceOfCopy.end())
    answer = m_solver->AddSupports(RefDefPair(copy->second, nullptr));
  if (geometry != nullptr && geometry == m_plateDirectionGeometry)
    return m_solver->AddSupportsFromPlateDirectionGeometry(this, false);
  for (const auto& [connector, plane] : m_axisPlanes)
    if (plane == geometry) return m_solver->AddSupportsFromPlateAxisPlane(this, connector);
  for (const auto& [flange, lines] : m_contourFlangeOrientationLines) {
    if (geometry == nullptr || (lines.first != geometry && lines.second != geometry)) continue;
    if (flange != nullptr)
      m_solver->AddSupportsFromCFConstructionGeometry(this, flange->GetTag(), false);
    return answer;
  }
  return answer;
}

void Plate2::MakeConnectorConstructionGeometry(Interaction* session, Connector* connector) {
  // A connector is handled once for each plate. The mark set at the end of this method is what
  // prevents a second copy and second constraints.
  if (connector->IsPlateProcessed(m_plateTag)) return;
  if (connector->HasPlanarPlates(Version())) {
    Plate::MakeConnectorConstructionGeometry(session, connector);
    return;
  }
  Set* set = GetPlateSetForConnector(connector);
  DimSys* dimSys = m_solver->GetDimSys();
  GeometryBase* copy = nullptr;
  // An inner cylinder means the connector has a bend: the plate's layers are tied to it by
  // tangency and the copy is a cylinder. Without one the connector is bendless and the copy is a
  // plane.
  if (GeometryBase* inner = connector->GetInnerCylinderGeometry()) {
    std::vector<int32_t> layers;
    KWMUtils::PlateAskLayerFaces(Version(), m_plateTag, layers, nullptr);
    connector->MakeCylinderTangencyConstraintsForPlate(
        session, m_plateTag, m_layerGeometryClass, std::set<int>(layers.begin(), layers.end()));
    Vec location;
    Dir axis;
    double radius = 0.0;
    if (inner->GetLocation(location, false) && inner->GetAxis(axis, false) &&
        inner->GetRadius(radius))
      copy = GCylinder::Create(dimSys, location, axis, radius, nullptr, nullptr);
  } else {
    int32_t plateA = 0;
    int32_t plateB = 0;
    KWMUtils::JointAskPlates(Version(), connector->GetConnectorTag(), plateA, &plateB, nullptr);
    // The constraints cover both plates, so only the first plate to arrive makes them. With plates
    // 10 and 20, the call for 10 finds neither marked and makes them; the call for 20 finds 10
    // marked and adds only its own plane copy. Marking this plate before the test would suppress
    // them for both.
    if (!connector->IsPlateProcessed(plateA) && !connector->IsPlateProcessed(plateB))
      connector->MakeBendlessConnectorConstraintsForPlates(session, plateA, plateB);
    GeometryBase* plane = connector->GetBendlessConnectorPlane();
    Vec location;
    Dir normal;
    if (plane == nullptr || !plane->GetLocation(location, false) ||
        !plane->GetNormal(normal, false)) {
      // A connector without a usable plane is marked as well, so it is not tried again for this
      // plate.
      connector->MarkPlateProcessed(m_plateTag);
      return;
    }
    copy = GPlane::Create(dimSys, location, normal, nullptr, nullptr);
  }
  if (copy != nullptr) {
    copy->AddToQSM();
    // The copy lies in the set of the side that carries the connector's joint faces, so it moves
    // with that side. The map gets an entry only when a copy was made.
    if (set != nullptr) set->AddGeometry(copy);
    m_connectorConstructionGeometries[connector->GetConnectorTag()] = copy;
  }
  connector->MarkPlateProcessed(m_plateTag);
}

}  // namespace ZEMUNIT015
