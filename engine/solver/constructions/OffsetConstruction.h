// One offset edit in the solver: every face it moves is tied to a fixed reference copy of itself
// (or to the face across its plate) under one shared equal-distance node, whose value is the
// offset distance. Faces are added one at a time, when the solver first needs their geometry.
// Owned by the solver; the nodes and bonds it makes belong to the dimension system.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/OffsetDataArray.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "solver/dimsys/DimSysTypes.h"
#include "solver/operations/OffsetFacesOp.h"

namespace ZEMUNIT015 {

class EqualDistanceNode;
class EqualDistanceValue;
class Geometry;
class GeometryBase;
class Interaction;
class Solver;

class OffsetConstruction {
 public:
  // For a profile edge: a point on the offset side and the offset direction.
  using OffsetDirections = std::map<int, std::pair<Vec, Dir>>;

  // Faces by a distance (type 0). Registers itself with the solver.
  OffsetConstruction(Solver* solver, std::vector<int>& faces, const OffsetDirections* directions);
  // Offset pairs (types 1 to 3); a sheet-metal thickness change starts at its first pair's
  // thickness. Registers itself with the solver, handing the plate sides on.
  OffsetConstruction(Solver* solver, OffsetDataArray& offsets, OffsetFacesOp::OffsetType type,
                     Interaction* session, const std::map<int, int>* dominantPlateSides);
  ~OffsetConstruction() = default;
  OffsetConstruction(const OffsetConstruction&) = delete;
  OffsetConstruction& operator=(const OffsetConstruction&) = delete;

  void AddOffsetConstructionForFace(int face, ZEM::ResultType& result);
  double GetValue() const { return m_value; }
  // Reaches the equal-distance value once it exists, so the next evaluation uses it.
  void SetValue(double value);
  // The side a negative offset distance points to; 0 when it cannot be told.
  DimSysHalfSpace ComputeQSMHalfSpaceForNegativeOffsetDistance(Geometry* geometry,
                                                               GeometryBase* profilePlane);
  bool TestComputeQSMHalfSpaceForNegativeOffsetDistance(Geometry* geometry,
                                                        GeometryBase* profilePlane,
                                                        DimSysHalfSpace expected) {
    return ComputeQSMHalfSpaceForNegativeOffsetDistance(geometry, profilePlane) == expected;
  }

  const std::vector<int>& GetFacesToOffset() const { return m_facesToOffset; }
  OffsetDataArray& GetOffsetDataArray() { return m_offsetData; }
  const std::set<int>& GetAddedFaces() const { return m_addedFaces; }
  OffsetFacesOp::OffsetType GetOffsetType() const { return m_offsetType; }
  EqualDistanceNode* TestGetEqualDistanceNode() const { return m_equalDistanceNode; }
  EqualDistanceValue* TestGetEqualDistanceValue() const { return m_equalDistanceValue; }
  const std::vector<GeometryBase*>& TestGetConstructionGeometries() const {
    return m_constructionGeometries;
  }

  // The face held at the construction's offset from the base, or from a fixed reference of its
  // own when there is no base.
  void AddOffsetForGeometry(Geometry* face, Geometry* base, GeometryBase* profilePlane);

 private:
  // The reference a face is held parallel (or concentric, coincident) to, with that bond's kind;
  // null for a geometry kind without one.
  GeometryBase* MakeReference(Geometry* face, DimSysDType& bondType, bool& constructed);
  void AddFaceOfType0(int face, ZEM::ResultType& result);
  void AddPairsOfFace(int face);

  std::vector<int> m_facesToOffset;
  OffsetDataArray m_offsetData;
  std::set<int> m_addedFaces;
  OffsetDirections m_offsetDirections;
  EqualDistanceNode* m_equalDistanceNode = nullptr;
  EqualDistanceValue* m_equalDistanceValue = nullptr;
  std::vector<GeometryBase*> m_constructionGeometries;
  OffsetFacesOp::OffsetType m_offsetType = OffsetFacesOp::OffsetTypeFaces;
  double m_value = 0.0;
  Solver* m_solver = nullptr;
};

}  // namespace ZEMUNIT015
