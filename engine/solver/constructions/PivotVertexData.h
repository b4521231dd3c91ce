// The record the virtual-vertex construction fills for one candidate point: a vertex's own point
// or the virtual vertex where its defining entities meet, with its distance from a reference.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class PivotVertexData {
 public:
  // True when the position is a computed virtual vertex, so a new point is needed for it.
  bool IsNewPointNeeded() const { return m_isVirtual; }
  void SetIsVirtual(bool isVirtual) { m_isVirtual = isVirtual; }
  const Vec& GetPosition() const { return m_position; }
  void SetPosition(const Vec& position) { m_position = position; }
  // The entities whose meeting point is sought.
  const std::vector<int32_t>& GetEntities() const { return m_entities; }
  std::vector<int32_t>& GetEntities() { return m_entities; }
  // From the reference entity or line; -1.0 until measured.
  double GetDistance() const { return m_distance; }
  void SetDistance(double distance) { m_distance = distance; }
  // The vertex tag, 0 for a point with no vertex.
  int32_t GetVertex() const { return m_vertex; }
  void SetVertex(int32_t vertex) { m_vertex = vertex; }
  // The face or edge whose pivot point this is.
  int32_t GetOwnerEntity() const { return m_ownerEntity; }
  void SetOwnerEntity(int32_t entity) { m_ownerEntity = entity; }
  // The blend, chamfer, slot and dog faces replaced by their under faces.
  const std::set<int32_t>& GetLookedThroughFaces() const { return m_lookedThroughFaces; }
  void SetLookedThroughFaces(const std::set<int32_t>& faces) { m_lookedThroughFaces = faces; }
  // The entities that stay fixed at the pivot.
  const std::vector<int32_t>& GetFurtherEntities() const { return m_furtherEntities; }
  std::vector<int32_t>& GetFurtherEntities() { return m_furtherEntities; }

 private:
  bool m_isVirtual = false;
  Vec m_position;
  std::vector<int32_t> m_entities;
  double m_distance = -1.0;
  int32_t m_vertex = 0;
  int32_t m_ownerEntity = 0;
  std::set<int32_t> m_lookedThroughFaces;
  std::vector<int32_t> m_furtherEntities;
};

}  // namespace ZEMUNIT015
