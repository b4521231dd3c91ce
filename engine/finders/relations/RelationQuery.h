// Whether the present geometry already satisfies a symmetric, tangent or tangent-at-edge
// relation, asked of a private temporary solver; it changes no body. Each geometric finder
// keeps one. Declared ahead of its own work with its construction: the session and the ratio
// of the two tolerances. The temporary solver, its nodes and bonds come with the queries.
#pragma once

namespace ZEMUNIT015 {

class Interaction;

class RelationQuery {
 public:
  explicit RelationQuery(Interaction* session);
  RelationQuery(const RelationQuery&) = delete;
  RelationQuery& operator=(const RelationQuery&) = delete;

  Interaction* GetInteraction() const { return m_interaction; }
  double GetRatioTolerance() const { return m_ratioTolerance; }

 private:
  Interaction* m_interaction;
  double m_ratioTolerance;
};

}  // namespace ZEMUNIT015
