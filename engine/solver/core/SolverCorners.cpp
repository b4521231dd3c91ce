// General corners in the solver: the plane through a row's two connector axes with their equal
// radii, and the distances that keep a corner's thickness faces at its gap from the lines where
// its representative and label planes meet.
#include <lithocore/lx.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/ConfigureManagerBase.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/Plate2.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr DimSysHalfSpace kHalfSpace1 = static_cast<DimSysHalfSpace>(1);
constexpr DimSysHalfSpace kHalfSpace2 = static_cast<DimSysHalfSpace>(2);

// The point and normal of a planar face; false for any other face.
bool PlaneOfFace(int32_t face, Vec& point, Dir& normal) {
  return LXUtils().GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr,
                                   nullptr, nullptr, nullptr) == LX_CLASS_plane;
}

}  // namespace

void Solver::AddGeneralCornerRowConnectors(Object*, int side, const std::pair<int, int>& joints) {
  Connector* first = FindConnector(joints.first);
  Connector* second = FindConnector(joints.second);
  if (first == nullptr || second == nullptr) return;
  if (side >= 0) {
    GeometryBase* firstAxis = first->GetDefinedGeometry();
    GeometryBase* secondAxis = second->GetDefinedGeometry();
    Vec location, unused;
    Dir firstDirection, secondDirection;
    // Parallel axes span no plane.
    if (firstAxis != nullptr && secondAxis != nullptr && firstAxis->GetLocation(location, true) &&
        firstAxis->GetDirection(firstDirection, true) &&
        secondAxis->GetDirection(secondDirection, true)) {
      const Vec normal = Vec::Cross(firstDirection, secondDirection);
      GPlane* plane = Vec::IsZero(normal)
                          ? nullptr
                          : GPlane::Create(m_dimSys, location, Dir(normal), nullptr, nullptr);
      if (plane != nullptr) {
        plane->AddToQSM();
        m_generalCornerRowConnectorPlanes[joints] = plane;
        for (GeometryBase* axis : {firstAxis, secondAxis})
          AddBondToQSM(TypedBond::Create(m_dimSys, DimSysDTypeCoincident, axis, plane, 0.0,
                                         nullptr));
      }
    }
  }
  // Connectors of the first configure algorithm have no bend cylinders.
  GeometryBase* firstOuter = first->GetOuterCylinderGeometry();
  GeometryBase* secondOuter = second->GetOuterCylinderGeometry();
  if (firstOuter != nullptr && secondOuter != nullptr)
    AddBondToQSM(TypedBond::Create(m_dimSys, DimSysDTypeEqualRadius, firstOuter, secondOuter, 0.0,
                                   nullptr));
}

bool Solver::HoldsCorner(Corner* corner) const { return m_processedCorners.count(corner) != 0; }

void Solver::AddCornerConstraints(Corner* corner, const std::vector<std::pair<int, int>>& faces) {
  if (corner == nullptr || !m_processedCorners.insert(corner).second) return;
  ConfigureManagerBase* manager = GetConfigureManager();
  if (manager == nullptr || m_interaction == nullptr) return;
  auto& representatives = manager->GetGeneralCornerRowRepresentatives();
  auto row = representatives.find({corner, 0});
  if (row == representatives.end()) return;
  const int32_t r1 = row->second.first;
  const int32_t r2 = row->second.second;
  Vec r1Point, r2Point;
  Dir r1Normal, r2Normal;
  if (!PlaneOfFace(r1, r1Point, r1Normal) || !PlaneOfFace(r2, r2Point, r2Normal)) return;

  const double gap = corner->GetGapSize();
  const ZEM::CornerType type = corner->GetCornerType();
  // The overlap of a face beyond the line: the corner's ratio of the sheet's thickness, which an
  // offset of the body replaces while it runs. The representatives lie on the row plate.
  auto overlap = [&]() {
    double thickness = KWMUtils::PlateAskThickness(GetInteractionVersionOrCurrent(),
                                                   m_interaction->FaceGetPlate(r1), nullptr);
    double offset = 0.0;
    OperationsManager* operations = m_interaction->GetOperationsManager();
    if (operations != nullptr && operations->IsBodyBeingOffset(corner->GetBody(), offset))
      thickness = offset;
    return -(corner->GetOverlapRatio() * thickness);
  };
  auto faceGeometry = [this](int32_t face) -> GeometryBase* {
    Geometry* geometry = GetOrMakeGeometry(RefDefPair(face, nullptr), true, false);
    if (geometry != nullptr) geometry->AddToQSM();
    return geometry;
  };

  std::vector<std::pair<GeometryBase*, double>> repList, labelList;
  std::set<int32_t> positive;
  bool rightAngle = false, rightAngleKnown = false;
  for (const auto& [face, count] : faces) {
    GeometryBase* geometry = faceGeometry(face);
    // A face whose plate the solver does not hold as a second-kind plate is left out.
    auto* plate = dynamic_cast<Plate2*>(FindPlate(m_interaction->FaceGetPlate(face)));
    if (geometry == nullptr || plate == nullptr) continue;
    plate->MakeBondWithPlateDirectionGeometry(geometry, DimSysDTypePerpendicular);
    if (count > 0) positive.insert(face);
    if (type == ZEM::CornerTypeFixedGapSize) {
      repList.emplace_back(geometry, gap);
    } else if (type == ZEM::CornerTypeFixedGapSizeWithOverlap && count < 1) {
      if (!rightAngleKnown) {
        rightAngle = Corner::IsRightAngleBetweenEntities(m_interaction, r1, r2, nullptr);
        rightAngleKnown = true;
      }
      (rightAngle ? labelList : repList).emplace_back(geometry, gap);
    } else if (type == ZEM::CornerTypeFixedGapSizeWithOverlap) {
      repList.emplace_back(geometry, overlap());
    }
  }

  // A line where a face's plane meets R1's, R1 and the face coincident with it; null when the
  // planes are parallel.
  auto lineOnR1 = [&](int32_t face, GeometryBase* faceNode, const Vec& point, const Dir& normal,
                      bool r1First) -> GLine* {
    Vec linePoint;
    Dir lineDirection;
    const bool crossing =
        r1First ? IntersectPlanes(r1Point, r1Normal, point, normal, &linePoint, &lineDirection)
                : IntersectPlanes(point, normal, r1Point, r1Normal, &linePoint, &lineDirection);
    if (!crossing) return nullptr;
    GLine* line = GLine::Create(m_dimSys, linePoint, lineDirection, nullptr, nullptr);
    if (line == nullptr) return nullptr;
    line->AddToQSM();
    AddBondToQSM(TypedBond::Create(m_dimSys, DimSysDTypeCoincident, faceGeometry(r1), line, 0.0,
                                   nullptr));
    if (face != r1)
      AddBondToQSM(TypedBond::Create(m_dimSys, DimSysDTypeCoincident, faceNode, line, 0.0,
                                     nullptr));
    return line;
  };
  auto distance = [this](GLine* line, GeometryBase* geometry, double value,
                         DimSysHalfSpace halfSpace) {
    TypedBond* bond = TypedBond::Create(m_dimSys, DimSysDTypeDistance, line, geometry, value,
                                        nullptr);
    if (bond == nullptr) return;
    bond->SetHalfSpaceForGeom(1, halfSpace);
    AddBondToQSM(bond);
  };

  if (!labelList.empty()) {
    int32_t lineFace = 0;
    GeometryBase* lineNode = nullptr;
    if (!positive.empty()) {
      lineFace = *positive.begin();
      lineNode = faceGeometry(lineFace);
    } else {
      auto labels = manager->GetCornerLabelFaces().find({corner, 1});
      if (labels != manager->GetCornerLabelFaces().end() && !labels->second.empty()) {
        lineFace = labels->second.front();
        lineNode = faceGeometry(lineFace);
        if (lineNode != nullptr) repList.emplace_back(lineNode, overlap());
      }
    }
    Vec point;
    Dir normal;
    // Without a planar line face there is no line to measure the labels from.
    GLine* line = lineNode != nullptr && PlaneOfFace(lineFace, point, normal)
                      ? lineOnR1(lineFace, lineNode, point, normal, false)
                      : nullptr;
    if (line != nullptr)
      for (const auto& [geometry, value] : labelList) distance(line, geometry, value, kHalfSpace1);
  }
  if (!repList.empty()) {
    GLine* line = lineOnR1(r2, faceGeometry(r2), r2Point, r2Normal, true);
    if (line != nullptr)
      for (const auto& [geometry, value] : repList)
        distance(line, geometry, std::fabs(value), value <= 0.0 ? kHalfSpace2 : kHalfSpace1);
  }
}

}  // namespace ZEMUNIT015
