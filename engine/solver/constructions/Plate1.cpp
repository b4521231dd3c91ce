/*
 * Turns configure's found data about a plate into rigid groups, bonds and, on request, fixed
 * planes in the dimension system. AddData picks the route: the layer faces first, then fixing,
 * then the thickness faces through ProcessThicknessFaces. Faces found rigid join the plate's rigid
 * group, while the others are bonded to the plate direction geometry. Fixing comes after the layer
 * groups because it works on the plate set, which does not exist without a rigid group.
 */
#include "solver/constructions/Plate1.h"

#include <utility>
#include <vector>

#include "configure/base/ConfigureFoundData.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

Plate1* Plate1::CreatePlate1(int plateTag, Solver* solver) { return new Plate1(plateTag, solver); }

bool Plate1::AddData(Interaction* session, ConfigureFoundData* data) {
  if (data == nullptr) return false;
  const PlateFoundData& found = data->GetPlateData();
  // A plate not found through a layer face skips the layer groups and FixPlate outside a thickness
  // edit. In a thickness edit it takes the full route, so the edit state has to be settled before
  // m_inThicknessEdit is read.
  if (!found.GetWasFoundViaLayerFace()) {
    MakeThicknessEditStateKnown();
    if (!m_inThicknessEdit) return ProcessThicknessFaces(session, data);
  }
  if (!AddLayerRigidGroups(session)) return false;
  if (data->IsFixedEntity()) FixPlate(session);
  // With null, the two calls serve only for their counts. When both are zero, the result says
  // whether a rigid group exists; otherwise it comes from ProcessThicknessFaces, which answers
  // true.
  if (found.GetRigidPlateThicknessFaces(nullptr) == 0 &&
      found.GetNonRigidPlateThicknessFaces(nullptr) == 0)
    return m_rigidGroup != nullptr;
  return ProcessThicknessFaces(session, data);
}

bool Plate1::ProcessThicknessFaces(Interaction* session, ConfigureFoundData* data) {
  const PlateFoundData& found = data->GetPlateData();
  std::vector<int> rigid;
  found.GetRigidPlateThicknessFaces(&rigid);
  if (!rigid.empty()) {
    // MakeRigidGroups takes its list by non-const reference, so it gets a copy and the untouched
    // list fills m_rigidThicknessFaces.
    std::vector<int> faces = rigid;
    MakeRigidGroups(session, faces, nullptr);
    m_rigidThicknessFaces.insert(rigid.begin(), rigid.end());
  }
  std::vector<int> nonRigid;
  found.GetNonRigidPlateThicknessFaces(&nonRigid);
  for (int face : nonRigid) {
    MakeNonRigidThicknessFaceConstraints(session, face);
    m_nonRigidThicknessFaces.insert(face);
  }
  return true;
}

void Plate1::FixPlate(Interaction* session) {
  Set* set = GetSet();
  if (set == nullptr) return;
  GeometryBase* direction = GetOrMakePlateDirectionGeometry(session);
  Vec origin;
  Dir normal;
  if (direction == nullptr || !direction->GetLocation(origin, true) ||
      !direction->GetNormal(normal, true))
    return;
  Dir a;
  Dir b;
  Dir::AnyPerpendicularPair(normal, a, b);
  // The direction geometry is the first of the fixed nodes. With normal (0,0,1) it stops movement
  // along z and tilting; the planes for a and b, for example with normals (1,0,0) and (0,1,0),
  // stop sliding in x and y and turning about z.
  std::vector<GeometryBase*> fixed{direction};
  for (const Dir& planeNormal : {a, b}) {
    GPlane* plane = GPlane::Create(m_solver->GetDimSys(), origin, planeNormal, nullptr, nullptr);
    if (plane == nullptr) continue;
    plane->AddToQSM();
    set->AddGeometry(plane);
    m_constructionGeometries.push_back(plane);
    fixed.push_back(plane);
  }
  for (GeometryBase* node : fixed) node->Fix(true);
  m_fixed = true;
}

bool Plate1::MakeNonRigidThicknessFaceConstraints(Interaction* session, int face) {
  GeometryBase* direction = GetOrMakePlateDirectionGeometry(session);
  Geometry* geometry = m_solver->GetOrMakeGeometry(RefDefPair(face, nullptr), true, true);
  if (geometry == nullptr) return false;
  geometry->AddToQSM();
  // A plate without layer faces has no direction geometry to bond with.
  if (direction == nullptr) return false;
  DimSysGType type = DimSysGTypePoint;
  if (!geometry->GetGType(type)) type = DimSysGTypePoint;
  DimSysDType bondType = DimSysDTypePerpendicular;
  GeometryBase* first = geometry;
  switch (type) {
    // An axis, or a line, along the plate's normal: in the dimension system a line parallel to a
    // plane lies along it, so the bond that holds it on the normal is the perpendicular one.
    case DimSysGTypeCylinder:
      bondType = DimSysDTypePerpendicular;
      break;
    case DimSysGTypeSphere:
    case DimSysGTypeSweepSurface:
    case DimSysGTypeParametricSurface:
    case DimSysGTypeTorus:
    case DimSysGTypeCone:
    case DimSysGTypeSplineSurface: {
      // A curved face is held through a point and a line that move with it, so it needs a set; a
      // face without one gets a rigid group of its own. For a plate plane z=0 the point stays in
      // that plane and the line stays along z, which leaves the face free to slide in x and y but
      // not to tilt.
      Set* set = geometry->GetSet();
      if (set == nullptr) {
        const std::vector<std::pair<RefDefPair, ZEM::ReferenceBehaviour>> records{
            {RefDefPair(face, nullptr), ZEM::ReferenceBehaviourModelling}};
        RigidGroup* group = m_solver->MakeRigidGroupFromRefDefPairs(session, records, nullptr);
        if (group != nullptr) set = group->GetBodyLevelSet(nullptr);
      }
      Vec origin;
      Dir normal;
      if (set == nullptr || direction == nullptr || !direction->GetLocation(origin, true) ||
          !direction->GetNormal(normal, true))
        break;
      DimSys* dimSys = m_solver->GetDimSys();
      GPoint* point = GPoint::Create(dimSys, origin, nullptr, nullptr);
      GLine* line = GLine::Create(dimSys, origin, normal, nullptr, nullptr);
      for (GeometryBase* node : {static_cast<GeometryBase*>(point), static_cast<GeometryBase*>(line)}) {
        m_constructionGeometries.push_back(node);
        node->AddToQSM();
        set->AddGeometry(node);
      }
      m_solver->AddBondToQSM(TypedBond::Create(dimSys, DimSysDTypeCoincident, point, direction,
                                               0.0, nullptr));
      bondType = DimSysDTypePerpendicular;
      // The common bond below then holds this line, not the curved face itself, perpendicular to
      // the plate.
      first = line;
      break;
    }
    default:
      break;
  }
  m_solver->AddBondToQSM(
      TypedBond::Create(m_solver->GetDimSys(), bondType, first, direction, 0.0, nullptr));
  return true;
}

void Plate1::MakeRigidThicknessFaceConstraints(Interaction* session, int face) {
  std::vector<int> faces{face};
  MakeRigidGroups(session, faces, nullptr);
}

bool Plate1::GetFaceGeometry(int face, GeometryBase*& geometry) {
  // This is a lookup that creates nothing, so the face has to be given its solver geometry
  // beforehand.
  geometry = m_solver->FindGeometry(RefDefPair(face, nullptr), false);
  return geometry != nullptr;
}

}  // namespace ZEMUNIT015
