// One slot or dog found on a body: two axial ends joined by planar connectors on two sides, and
// the tangent straight edges where they meet, with a point and a direction on the first four.
// A plain value: copies are independent and hold only tags.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

struct CoplanarConnectorGroups;

class Interaction;

class Slotdog {
 public:
  Slotdog() = default;
  // The ring that found the record: connector0 lies on side 0, connector1 on side 1.
  Slotdog(int index, int end0, int end1, int connector0, int connector1,
          std::vector<int>& tangentEdges, std::vector<Vec>& points, std::vector<Dir>& directions);

  int GetIndex() const { return m_index; }
  const std::vector<int32_t>& GetAxialEnds() const { return m_axialEnds; }
  // Replaces faces by the axial ends, then the connectors; answers their number.
  int GetAllFaces(std::vector<int32_t>& faces) const;
  // Appends every connector, in ascending tag order, to its side's list.
  void GetPlaneConnectors(std::vector<int32_t>& side0, std::vector<int32_t>& side1) const;
  void GetTangentEdges(std::vector<int32_t>& edges) const;
  void GetTangentEdgeLines(std::vector<int32_t>& edges, std::vector<Vec>& points,
                           std::vector<Dir>& directions) const;
  // Whether the tangent lines of the two sides at end 0 run in parallel planes; needs at least
  // three directions, as a record the finder made has.
  bool HasParallelConnectors() const;
  bool TestIsFaceAxialEnd(int32_t face) const { return m_axialEndSet.count(face) != 0; }
  bool TestIsFaceConnector(int32_t face) const { return m_connectorSides.count(face) != 0; }

  void AddAxialEnd(int32_t face);
  // False when the ring belongs to another slot or dog (it does not share both ends).
  bool MergeRing(int32_t end0, int32_t end1, int32_t connector0, int32_t connector1,
                 const std::vector<int32_t>& edges);
  // False unless the two faces lie on different sides.
  bool AddConnectorPair(int32_t connector0, int32_t connector1);
  // 0 or 1 for a face in the plane of that side's first connector, -1 otherwise.
  int ConnectorSide(int32_t face) const;
  // The faces grouped with each side's first connector join that side.
  void AddCoplanarConnectors(const CoplanarConnectorGroups& groups);

  // The four tangent edges of a ring (c0 with e0 and e1, then c1), a point on each line and the
  // direction into the connector from it; false when a joint is not tangent or is tolerant.
  static bool CalculateTangentLines(Interaction& session, int32_t c0, int32_t c1, int32_t e0,
                                    int32_t e1, std::vector<int>& edges, std::vector<Vec>& points,
                                    std::vector<Dir>& directions);
  // The connector's edges shared with each end, 0 when none; the last match wins.
  static void FindConnectorEndEdges(int32_t connector, int32_t e0, int32_t e1, int32_t& toE0,
                                    int32_t& toE1);
  static void FindCoplanarConnectorEdges(int32_t c0, int32_t c1, int32_t e0, int32_t e1,
                                         std::vector<int32_t>& edges0,
                                         std::vector<int32_t>& edges1);
  static Dir FaceOutwardNormal(int32_t face);
  static void EdgeLineInFace(int32_t face, int32_t edge, Vec& point, Dir& direction);

 private:
  void AddTangentEdge(int32_t edge);
  void AddConnector(int32_t face, int side);
  void AddCoplanarConnectorsOfSide(const CoplanarConnectorGroups& groups, int side);

  std::vector<int32_t> m_axialEnds;
  std::vector<int32_t> m_connectors;
  std::set<int32_t> m_axialEndSet;
  std::map<int32_t, int> m_connectorSides;
  int m_index = -1;
  std::vector<int32_t> m_tangentEdges;
  std::set<int32_t> m_tangentEdgeSet;
  std::vector<Vec> m_points;
  std::vector<Dir> m_directions;
};

}  // namespace ZEMUNIT015
