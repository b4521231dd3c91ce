#include "finders/patterns/Slotdog.h"

#include <lithocore/lx.h>

#include <set>
#include <utility>

#include "finders/patterns/CoplanarConnectorGroups.h"
#include "finders/relations/RelationQuery.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

bool PlaneOf(LXUtils& lx, int32_t face, Vec& point, Dir& normal) {
  return lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == LX_CLASS_plane;
}

// The connector and the end meet tangentially where they share an edge.
bool TangentAtEdge(Interaction& session, int32_t connector, int32_t end) {
  GeometricFinder* finder = session.GetRelationshipFinder().GetGeometricFinder();
  RelationQuery* query = finder != nullptr ? finder->GetOrCreateRelationQuery() : nullptr;
  if (query == nullptr) return false;
  const std::pair<int, Instance*> a(connector, nullptr), b(end, nullptr);
  bool satisfied = false;
  return query->DoTangentAtEdgeIsSatisfiedQuery(a, b, satisfied, nullptr) && satisfied;
}

// The direction of the end's axis that agrees with u.
Dir AlongAxis(const Dir& axis, const Dir& u) { return Vec::Dot(axis, u) >= 0 ? axis : -axis; }

}  // namespace

Slotdog::Slotdog(int index, int end0, int end1, int connector0, int connector1,
                 std::vector<int>& tangentEdges, std::vector<Vec>& points,
                 std::vector<Dir>& directions)
    : m_index(index),
      m_tangentEdges(tangentEdges.begin(), tangentEdges.end()),
      m_tangentEdgeSet(tangentEdges.begin(), tangentEdges.end()),
      m_points(points),
      m_directions(directions) {
  AddAxialEnd(end0);
  AddAxialEnd(end1);
  m_connectorSides[connector0] = 0;
  m_connectorSides[connector1] = 1;
  m_connectors = {connector0, connector1};
}

int Slotdog::GetAllFaces(std::vector<int32_t>& faces) const {
  faces = m_axialEnds;
  faces.insert(faces.end(), m_connectors.begin(), m_connectors.end());
  return static_cast<int>(faces.size());
}

void Slotdog::GetPlaneConnectors(std::vector<int32_t>& side0, std::vector<int32_t>& side1) const {
  for (const auto& [face, side] : m_connectorSides) (side == 0 ? side0 : side1).push_back(face);
}

void Slotdog::GetTangentEdges(std::vector<int32_t>& edges) const { edges = m_tangentEdges; }

void Slotdog::GetTangentEdgeLines(std::vector<int32_t>& edges, std::vector<Vec>& points,
                                  std::vector<Dir>& directions) const {
  edges = m_tangentEdges;
  points = m_points;
  directions = m_directions;
}

bool Slotdog::HasParallelConnectors() const {
  // The first and third lines are those of connectors 0 and 1 at end 0.
  return m_directions.size() >= 3 && Dir::IsParallel(m_directions[0], m_directions[2]);
}

void Slotdog::AddAxialEnd(int32_t face) {
  if (m_axialEndSet.insert(face).second) m_axialEnds.push_back(face);
}

void Slotdog::AddTangentEdge(int32_t edge) {
  if (m_tangentEdgeSet.insert(edge).second) m_tangentEdges.push_back(edge);
}

void Slotdog::AddConnector(int32_t face, int side) {
  const bool known = m_connectorSides.count(face) != 0;
  m_connectorSides[face] = side;
  if (!known) m_connectors.push_back(face);
}

bool Slotdog::MergeRing(int32_t end0, int32_t end1, int32_t connector0, int32_t connector1,
                        const std::vector<int32_t>& edges) {
  const int ends = static_cast<int>(TestIsFaceAxialEnd(end0)) + TestIsFaceAxialEnd(end1);
  const int connectors =
      static_cast<int>(TestIsFaceConnector(connector0)) + TestIsFaceConnector(connector1);
  if (ends < 2) return false;
  if (connectors == ends) return true;
  AddConnectorPair(connector0, connector1);
  for (int32_t edge : edges) AddTangentEdge(edge);
  return true;
}

bool Slotdog::AddConnectorPair(int32_t connector0, int32_t connector1) {
  const int side0 = ConnectorSide(connector0);
  const int side1 = ConnectorSide(connector1);
  if (side0 == -1 || side1 == -1 || side0 == side1) return false;
  AddConnector(connector0, side0);
  AddConnector(connector1, side1);
  return true;
}

int Slotdog::ConnectorSide(int32_t face) const {
  auto known = m_connectorSides.find(face);
  if (known != m_connectorSides.end()) return known->second;
  LXUtils lx;
  Vec point;
  Dir normal;
  if (!PlaneOf(lx, face, point, normal)) return -1;
  for (int side = 0; side < 2 && side < static_cast<int>(m_connectors.size()); ++side) {
    Vec sidePoint;
    Dir sideNormal;
    if (PlaneOf(lx, m_connectors[side], sidePoint, sideNormal) &&
        ArePlanesCoincident(point, normal, sidePoint, sideNormal))
      return side;
  }
  return -1;
}

void Slotdog::AddCoplanarConnectorsOfSide(const CoplanarConnectorGroups& groups, int side) {
  if (static_cast<int>(m_connectors.size()) <= side) return;
  auto group = groups.faceToGroup.find(m_connectors[side]);
  if (group == groups.faceToGroup.end() || group->second < 0 ||
      group->second >= static_cast<int>(groups.groups.size()))
    return;
  for (int32_t face : groups.groups[group->second]) {
    if (TestIsFaceConnector(face)) continue;
    AddConnector(face, side);
    auto edges = groups.faceTangentEdges.find(face);
    if (edges == groups.faceTangentEdges.end()) continue;
    for (int32_t edge : edges->second) AddTangentEdge(edge);
  }
}

void Slotdog::AddCoplanarConnectors(const CoplanarConnectorGroups& groups) {
  AddCoplanarConnectorsOfSide(groups, 0);
  AddCoplanarConnectorsOfSide(groups, 1);
}

void Slotdog::FindConnectorEndEdges(int32_t connector, int32_t e0, int32_t e1, int32_t& toE0,
                                    int32_t& toE1) {
  toE0 = 0;
  toE1 = 0;
  LXUtils lx;
  std::set<int32_t> edges;
  lx.FaceAddEdgesToSet(connector, edges);
  for (int32_t edge : edges) {
    std::vector<int32_t> fins;
    lx.EdgeAskFins(edge, fins);
    for (int32_t fin : fins) {
      const int32_t face = lx.FinAskFace(fin);
      if (face == e0) toE0 = edge;
      if (face == e1) toE1 = edge;
    }
  }
}

void Slotdog::FindCoplanarConnectorEdges(int32_t c0, int32_t c1, int32_t e0, int32_t e1,
                                         std::vector<int32_t>& edges0,
                                         std::vector<int32_t>& edges1) {
  int32_t a = 0, b = 0;
  FindConnectorEndEdges(c0, e0, e1, a, b);
  edges0 = {a, b};
  FindConnectorEndEdges(c1, e0, e1, a, b);
  edges1 = {a, b};
}

Dir Slotdog::FaceOutwardNormal(int32_t face) {
  LXUtils lx;
  Dir normal;
  lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &normal, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  return lx.TopolIsPositive(face) ? normal : -normal;
}

void Slotdog::EdgeLineInFace(int32_t face, int32_t edge, Vec& point, Dir& direction) {
  LXUtils lx;
  lx.GetAnalyticData(edge, nullptr, nullptr, &point, &direction, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
  if (!lx.EdgeCurveIsPositiveInFace(face, edge)) direction = -direction;
}

bool Slotdog::CalculateTangentLines(Interaction& session, int32_t c0, int32_t c1, int32_t e0,
                                    int32_t e1, std::vector<int>& edges, std::vector<Vec>& points,
                                    std::vector<Dir>& directions) {
  int32_t t00 = 0, t01 = 0, t10 = 0, t11 = 0;
  FindConnectorEndEdges(c0, e0, e1, t00, t01);
  if (!TangentAtEdge(session, c0, e0) || !TangentAtEdge(session, c0, e1)) return false;
  FindConnectorEndEdges(c1, e0, e1, t10, t11);
  if (!TangentAtEdge(session, c1, e0) || !TangentAtEdge(session, c1, e1)) return false;
  LXUtils lx;
  const int32_t found[4] = {t00, t01, t10, t11};
  for (int32_t edge : found) {
    edges.push_back(edge);
    if (lx.EdgeIsTolerant(edge)) return false;
  }
  const Dir m0 = FaceOutwardNormal(c0), m1 = FaceOutwardNormal(c1);
  const int32_t connectors[4] = {c0, c0, c1, c1};
  Dir axes[2];
  lx.GetAnalyticData(e0, nullptr, nullptr, nullptr, &axes[0], nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  lx.GetAnalyticData(e1, nullptr, nullptr, nullptr, &axes[1], nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  for (int i = 0; i < 4; ++i) {
    Vec point;
    Dir u;
    EdgeLineInFace(connectors[i], found[i], point, u);
    // The edges alternate between end 0 and end 1.
    u = AlongAxis(axes[i % 2], u);
    points.push_back(point);
    directions.push_back(Dir::FromVec(Vec::Cross(u, i < 2 ? m0 : m1)));
  }
  return true;
}

}  // namespace ZEMUNIT015
