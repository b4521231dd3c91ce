#include "finders/patterns/Slotdog.h"

#include "finders/patterns/CoplanarConnectorGroups.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kPlaneClass = 4001;

bool PlaneOf(LXUtils& lx, int32_t face, Vec& point, Dir& normal) {
  return lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == kPlaneClass;
}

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

}  // namespace ZEMUNIT015
