// A relation the solver's auto-constrain find reported, and the records of one find. Declared
// ahead of their own work: the relation finder's run state holds an array by value and reads
// its records; the records' contents and relation making come with them.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class Interaction;
class Relation;
class RelationFinderClusterData;

class FoundRelationData {
 public:
  bool IsWanted() const;
  int32_t GetFromEntity() const;
  int32_t GetToEntity() const;
  int32_t GetOtherEntity() const;
  // The session relations equivalent to the record.
  void FindExistingRelations(RelationFinderClusterData& clusters,
                             std::vector<Relation*>& out) const;
};

class FoundRelationDataArray {
 public:
  explicit FoundRelationDataArray(Interaction* session) : m_interaction(session) {}

  Interaction* GetInteraction() const { return m_interaction; }
  // Makes the relations of the wanted records; 5 when one cannot be made.
  ZEM::ResultType CreateRelations(RelationFinderClusterData& clusters,
                                  std::vector<Relation*>* made);

 private:
  Interaction* m_interaction;
};

}  // namespace ZEMUNIT015
