// One bend of a wrap cut in the solver: frames on the neutral layer of the parent and the child
// plate where they meet the bend, both carried into flattened space, and the equation that
// keeps the developed length of the bend equal to its neutral radius times its angle.
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class Bond;
class Connector;
class GeometryBase;
class LinearEquation;
class Plate;
class Set;
class SinglePlateStar;
class SolverWrapCut;

struct LinkFrame {
  int plateTag = 0;
  Plate* plate = nullptr;
  // Away from the bend axis.
  Dir normal;
  GeometryBase* plateDirectionGeometry = nullptr;
  Vec origin;
  GeometryBase* originPoint = nullptr;
  GeometryBase* xLine = nullptr;
  GeometryBase* zLine = nullptr;
  // Only the parent's flattened frame has one.
  bool hasYLine = false;
  GeometryBase* yLine = nullptr;
  Set* set = nullptr;
  // Across the bend, in the plate.
  Dir yDirection;
  // Along the bend axis.
  Dir xDirection;
};

class PlateStarLink {
 public:
  PlateStarLink(SolverWrapCut* owner, int childPlate, int parentPlate)
      : m_owner(owner), m_childPlate(childPlate), m_parentPlate(parentPlate) {}
  PlateStarLink(const PlateStarLink&) = delete;
  PlateStarLink& operator=(const PlateStarLink&) = delete;
  // The nodes, bonds and the equation belong to the dimension system and the solver.
  ~PlateStarLink() = default;

  // Reads the connector, neutral factor, thickness, bend radius and the cylinder measured from.
  void Initialise(SolverWrapCut* owner, ZEM::ResultType& result);
  // Makes the frames, points, bonds and the equation; reports nothing of its own.
  void Build(ZEM::ResultType& result);

  int GetChildPlate() const { return m_childPlate; }
  int GetParentPlate() const { return m_parentPlate; }
  Connector* GetConnector() const { return m_connector; }
  double GetNeutralFactor() const { return m_neutralFactor; }
  double GetThickness() const { return m_thickness; }
  double GetBendRadius() const { return m_bendRadius; }
  double GetBendAngle() const { return m_bendAngle; }
  // Thickness times neutral factor plus the inner bend radius.
  double GetNeutralRadius() const { return m_thickness * m_neutralFactor + m_bendRadius; }
  double GetDevelopedLength() const { return GetNeutralRadius() * m_bendAngle; }
  bool GetMeasureFromInnerCylinder() const { return m_measureFromInnerCylinder; }
  const Dir& GetBendAxisDirection() const { return m_bendAxisDirection; }
  const LinkFrame& GetParentFrame() const { return m_parentFrame; }
  const LinkFrame& GetParentFlattenedFrame() const { return m_parentFlattenedFrame; }
  const LinkFrame& GetChildFrame() const { return m_childFrame; }
  const LinkFrame& GetChildFlattenedFrame() const { return m_childFlattenedFrame; }

  const std::vector<Bond*>& TestGetBondArray() const { return m_bonds; }
  LinearEquation* TestGetLinearEquation() const { return m_linearEquation; }

 private:
  void MakeNeutralLayerPoint(LinkFrame& frame);
  void MakeFrameGeometry(LinkFrame& frame);
  void MakeFrameParallelBonds(LinkFrame& frame);
  void MakeParentFlattenedFrame(bool parentIsBase, SinglePlateStar* parentStar);
  void TieParentFlattenedFrame(bool parentIsBase, SinglePlateStar* parentStar);
  void MakeChildFlattenedFrame();
  void MakeFlattenedFramesParallel();
  void MakeIntersectionPoint();
  void MakeBendAllowanceEquation();
  bool IsMeasuredFromInnerCylinder(bool bodyBeingOffset) const;

  GeometryBase* MakePoint(const Vec& location);
  GeometryBase* MakeLine(const Vec& location, const Dir& direction);
  // A bond of the type with value 0, added to the dimension system.
  void AddBond(DimSysDType type, GeometryBase* first, GeometryBase* second, const char* info);

  SolverWrapCut* m_owner = nullptr;
  int m_childPlate = 0;
  int m_parentPlate = 0;
  Connector* m_connector = nullptr;
  double m_neutralFactor = 0.0;
  double m_thickness = 0.0;
  double m_bendRadius = 0.0;
  double m_bendAngle = 0.0;
  bool m_measureFromInnerCylinder = true;
  Dir m_bendAxisDirection;
  std::vector<Bond*> m_bonds;
  LinearEquation* m_linearEquation = nullptr;
  LinkFrame m_parentFrame;
  LinkFrame m_parentFlattenedFrame;
  LinkFrame m_childFrame;
  LinkFrame m_childFlattenedFrame;
};

}  // namespace ZEMUNIT015
