// Contour flanges in the solver: each column's plates made one rigid group and held to the
// flange's plane or to its base face, the links from master columns to the others, and the
// construction lines where two bend end-cap faces meet.
#include <lithocore/lx.h>

#include <utility>
#include <vector>

#include "configure/base/ConfigureManagerBase.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/ContourFlangeStar.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The point and normal of a planar face; false for any other face.
bool PlaneOfFace(int32_t face, Vec& point, Dir& normal) {
  return LXUtils().GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr,
                                   nullptr, nullptr, nullptr) == LX_CLASS_plane;
}

// Whether the solver applied the flange in the last configure. A contour flange keeps no such
// flag, so every flange reads as not applied and keeps to its profile plane.
bool AppliedInLastConfigure(const ContourFlange*) { return false; }

}  // namespace

ContourFlangeStar* Solver::GetOrMakeContourFlangeStar(ContourFlange* flange) {
  if (flange == nullptr) return nullptr;
  ContourFlangeStar*& star = m_contourFlangeStars[flange];
  if (star == nullptr) star = new ContourFlangeStar(this, flange);
  return star;
}

void Solver::AddContourFlangePosition(ContourFlange* flange, int first, int second) {
  if (ContourFlangeStar* star = GetOrMakeContourFlangeStar(flange)) star->AddPosition(first, second);
}

void Solver::AddContourFlangeRigidPlates(ContourFlange* flange, const std::vector<int>& plates,
                                         int column) {
  std::vector<int> faces;
  for (int plate : plates) {
    std::vector<int32_t> layers;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    KWMUtils::PlateAskLayerFaces(GetInteractionVersionOrCurrent(), plate, layers, &result);
    if (result == ZEM::ResultTypeSuccess) faces.insert(faces.end(), layers.begin(), layers.end());
  }
  RigidGroup* group = MakeRigidGroup(m_interaction, faces, nullptr);
  if (column < 0 || group == nullptr || flange == nullptr) return;
  Set* set = group->GetBodyLevelSet(nullptr);
  if (set == nullptr) return;
  auto toFix = m_contourFlangeColumnsToFix.find(flange);
  if (toFix != m_contourFlangeColumnsToFix.end() && toFix->second.count(column) != 0) {
    set->Fix(true);
    return;
  }
  Vec point;
  Dir normal;
  if (!AppliedInLastConfigure(flange)) {
    // Never applied: the column keeps to the flange's plane.
    if (!flange->CalculateContourFlangePlane(point, normal)) return;
    GPlane* plane = GPlane::Create(m_dimSys, point, normal, nullptr, nullptr);
    if (plane == nullptr) return;
    plane->AddToQSM();
    plane->Fix(true);
    UnionGeometryWithSet(set, plane);
    return;
  }
  // Applied before: the column keeps to a copy of its base face, which stays where it is.
  const int32_t baseFace = flange->GetBaseFaceForColumn(column);
  Geometry* base = baseFace != 0 ? GetOrMakeGeometry(RefDefPair(baseFace, nullptr), true, false)
                                 : nullptr;
  if (base == nullptr) return;
  base->AddToQSM();
  base->Fix(true);
  if (!PlaneOfFace(baseFace, point, normal)) return;
  GPlane* plane = GPlane::Create(m_dimSys, point, normal, nullptr, nullptr);
  if (plane == nullptr) return;
  plane->AddToQSM();
  UnionGeometryWithSet(set, plane);
  AddBondToQSM(TypedBond::Create(m_dimSys, DimSysDTypeCoincident, plane, base, 0.0, nullptr));
}

void Solver::AddContourFlangeMasterDependency(ContourFlange* flange,
                                              const std::vector<int>& entities, int column) {
  ConfigureManagerBase* manager = GetConfigureManager();
  if (flange == nullptr || entities.size() < 2 || manager == nullptr) return;
  const ZEM::ContourFlangeEditType editType = manager->GetContourFlangeEditType(flange);
  const int master = entities[0];
  const int nonMaster = entities[1];
  if (!m_contourFlangeMasterToNonMasterLinkedEntities[flange].insert({master, nonMaster}).second)
    return;
  if (editType == ZEM::ContourFlangeEditTypeNone) {
    if (ContourFlangeStar* star = GetOrMakeContourFlangeStar(flange))
      star->AddMasterDependency(RefDefPair(master, nullptr), RefDefPair(nonMaster, nullptr), column);
    return;
  }
  if (editType != ZEM::ContourFlangeEditType3) return;
  LXUtils lx;
  if (lx.TopolAskGeometryClass(master) != LX_CLASS_cyl ||
      lx.TopolAskGeometryClass(nonMaster) != LX_CLASS_cyl)
    return;
  Geometry* first = GetOrMakeGeometry(RefDefPair(master, nullptr), true, false);
  Geometry* second = GetOrMakeGeometry(RefDefPair(nonMaster, nullptr), true, false);
  if (first == nullptr || second == nullptr) return;
  // The d-type of the edit type: 3 + 7, equal radius.
  AddBondToQSM(TypedBond::Create(m_dimSys, DimSysDTypeEqualRadius, first, second, 0.0, nullptr));
}

void Solver::AddIntersectionEdgeConstructionLine(const std::vector<Reference*>& faces, int edge) {
  if (m_bendEndCapIntersectionEdgeConstructionLines.count(edge) != 0 || faces.size() < 2 ||
      faces[0] == nullptr || faces[1] == nullptr)
    return;
  Vec firstPoint, secondPoint, linePoint;
  Dir firstNormal, secondNormal, lineDirection;
  // Parallel faces meet in no line; none is made.
  if (!PlaneOfFace(faces[0]->GetEntityTag(), firstPoint, firstNormal) ||
      !PlaneOfFace(faces[1]->GetEntityTag(), secondPoint, secondNormal) ||
      !IntersectPlanes(firstPoint, firstNormal, secondPoint, secondNormal, &linePoint,
                       &lineDirection))
    return;
  GLine* line = GLine::Create(m_dimSys, linePoint, lineDirection, nullptr, nullptr);
  if (line == nullptr) return;
  line->AddToQSM();
  m_bendEndCapIntersectionEdgeConstructionLines[edge] = line;
  for (Reference* face : faces) {
    Geometry* geometry = face != nullptr ? GetOrMakeGeometry(face) : nullptr;
    if (geometry == nullptr) continue;
    geometry->AddToQSM();
    AddBondToQSM(TypedBond::Create(m_dimSys, DimSysDTypeCoincident, geometry, line, 0.0, nullptr));
  }
}

}  // namespace ZEMUNIT015
