// Whether the present geometry already satisfies a symmetric, tangent or tangent-at-edge
// relation, asked of a private temporary solver; it changes no body. Each geometric finder
// keeps one. Built so far: its construction and destruction; the queries, which make the nodes
// and bonds they need, come with their own work.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "finders/relationships/GeometryData.h"

namespace ZEMUNIT015 {

class GeometricFinder;
class GeometryBase;
class Instance;
class Interaction;
class TemporarySolver;
class TypedBond;

class RelationQuery {
 public:
  static constexpr int kNodeSlots = 9;

  explicit RelationQuery(Interaction* session);
  // Deletes the kernel transforms made for instances, then the solver with its nodes.
  ~RelationQuery();
  RelationQuery(const RelationQuery&) = delete;
  RelationQuery& operator=(const RelationQuery&) = delete;

  Interaction* GetInteraction() const { return m_interaction; }
  double GetRatioTolerance() const { return m_ratioTolerance; }
  TemporarySolver* TestGetSolver() const { return m_solver; }
  // Whether the two records are mirror images about the plane, geometry and then topology;
  // geometricMatch, when given, gets the geometric outcome alone.
  bool DoSymmetricIsSatisfiedQuery(GeometryData& from, GeometryData& to, GeometryData& plane,
                                   GeometricFinder& finder, bool quick, bool& fullMatch,
                                   bool* geometricMatch);
  // The topological tests that follow a geometric match; whether they ran.
  bool DoSymmetricTopologyTests(GeometryData& first, GeometryData& second, GeometryData& mirror,
                                GeometricFinder& finder, bool& satisfied);
  // Help parameters, when given, are one per ellipse operand.
  bool DoTangentIsSatisfiedQuery(const GeometryData& a, const GeometryData& b, bool& satisfied,
                                 std::vector<double>* helpParameters);
  // tangent, when given, gets the plain tangent answer.
  bool DoTangentAtEdgeIsSatisfiedQuery(GeometryData& a, GeometryData& b, bool& satisfied,
                                       bool* tangent);
  // The same for two entities (faces or edges) with their instances.
  bool DoTangentAtEdgeIsSatisfiedQuery(const std::pair<int, Instance*>& a,
                                       const std::pair<int, Instance*>& b, bool& satisfied,
                                       bool* tangent);
  // The vertices of the two compared through the mirror in the plane; askKernelForEdges picks
  // the kernel's edge lists over the finder's.
  bool DoSymmetricVertexTests(GeometryData& first, GeometryData& second, GeometryData& mirror,
                              bool askKernelForEdges, GeometricFinder& finder, bool& satisfied);

 private:
  Interaction* m_interaction;
  GeometryData m_operands[3];
  TemporarySolver* m_solver = nullptr;
  GeometryBase* m_firstNodes[kNodeSlots] = {};
  GeometryBase* m_secondNodes[kNodeSlots] = {};
  GeometryBase* m_mirrorNode = nullptr;
  TypedBond* m_symmetricBonds[kNodeSlots] = {};
  TypedBond* m_tangentBonds[kNodeSlots][kNodeSlots] = {};
  double m_ratioTolerance;
  std::map<Instance*, int32_t> m_instanceTransforms;
};

}  // namespace ZEMUNIT015
