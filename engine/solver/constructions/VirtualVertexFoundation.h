// Pivot points of faces and edges, and virtual vertices: where entities meet when extended,
// through the blends, chamfers and slots at a vertex. Small point problems are solved in a
// temporary solver of their own.
#pragma once

#include <set>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class Dir;
class Interaction;
class PivotVertexData;
class PurityManager;
class Reference;
class Vec;

class VirtualVertexFoundation {
 public:
  // The intersection of the curves of two edges (or curves) nearest the near point; with the
  // restriction only beyond the edge ends nearer to it.
  static bool s_computeCurveCurveIntersection(int entityA, int entityB, const Vec& nearPoint,
                                              bool onlyBeyondEdgeEnds, Vec& intersection);
  // The face's own vertices off the entity, farthest first.
  static bool s_findExisitingPivotPoints(int fromEntity, int face,
                                         std::vector<PivotVertexData>& pivots);
  // The pivot points of the entity about fromEntity (an edge of a face, or a vertex of an
  // edge), farthest first.
  static bool s_findPivotPoints(Interaction* session, int fromEntity, int entity,
                                std::vector<PivotVertexData>& pivots);
  static bool s_findPivotPoints(Interaction* session, PurityManager* purity,
                                std::vector<std::pair<int, int>> pairs,
                                std::vector<PivotVertexData>& pivots);
  // The pivots of the vertices about the supporting entity, in the vertices' order, with their
  // own points unless a virtual vertex through blends is needed; true when any was found.
  static bool s_findPivotPointsForVertices(Interaction* session, PurityManager* purity,
                                           const std::vector<int>& vertices, int supporting,
                                           std::vector<PivotVertexData>& pivots);
  // The pivots of the vertices from the faces (entity a face, the edge's own vertices skipped)
  // or the profile edges that meet there, in the vertices' order.
  static bool s_findPivotPointsAtVertices(Interaction* session, PurityManager* purity,
                                          const std::vector<int>& vertices, int entity, int edge,
                                          std::vector<PivotVertexData>& pivots);
  // The pivot points of the faces measured to the line, nearest first.
  static bool s_findPivotPointsClosestToLine(Interaction* session, PurityManager* purity,
                                             const std::vector<int>& faces, const Vec& linePoint,
                                             const Dir& lineDirection,
                                             std::vector<PivotVertexData>& pivots);
  // The virtual vertex of the entities; flag tells the point was left under-defined by a solve.
  static bool s_makeVirtualVertexData(Interaction* session, const std::vector<int>& entities,
                                      const Vec& nearPoint, PivotVertexData* data, bool& flag,
                                      bool onlyBeyondEdgeEnds);
  // False when instanced and plain references are mixed or the entities give no point.
  static bool s_makeVirtualVertexData(Interaction* session,
                                      const std::vector<Reference*>& references,
                                      const Vec& nearPoint, PivotVertexData& data, bool unused);

  // One of the pivot's entities is a blend or chamfer with terminal unders, or a slot or dog
  // face, other than a chamfer with impure connections (with a purity manager given).
  static bool s_isPivotOnBlendOrSlotFace(Interaction* session, PurityManager* purity,
                                         const PivotVertexData& pivot);

 private:
  static bool GetCurveIntervalBeyondNearestEnd(int edge, const Vec& point, double interval[2]);
  static bool FindPivotsOfVertices(Interaction* session, PurityManager* purity,
                                   const std::vector<int>& vertices, int entity, int fromEntity,
                                   std::vector<PivotVertexData>& records);
  static bool VertexTouchesRemovableFace(Interaction* session, PurityManager* purity,
                                         const PivotVertexData& record);
  static bool FindVirtualVertexThroughBlends(Interaction* session, PivotVertexData& record,
                                             bool throughBlends, bool onlyBeyondEdgeEnds);
  static bool ComputeVirtualVertexPosition(Interaction* session, PivotVertexData& record,
                                           bool onlyBeyondEdgeEnds, bool& flag);
  static bool ComputeVirtualVertexPositionBySolving(Interaction* session,
                                                    PivotVertexData& record, bool& flag);
  // The candidate vertices of a face (its outer-like loops) or of an edge.
  static bool CandidateVertices(Interaction* session, int entity, int fromEntity,
                                std::vector<int>& vertices);
};

}  // namespace ZEMUNIT015
