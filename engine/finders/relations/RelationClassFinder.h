// Sorts references into coplanar, concentric and coplaxis classes and hands each class's
// minimal relation records to a find run. It holds only the session.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Dir;
class FoundRelationDataArray;
class GeometricFindOptions;
class Interaction;
class RelationClass;
class RelationFinderInfo;
class Vec;

class RelationClassFinder {
 public:
  explicit RelationClassFinder(Interaction* session) : m_interaction(session) {}

  ZEM::ResultType FindEquivalentRelationsWithin(int level, std::vector<RefDefPair>& references,
                                                RelationFinderInfo& run,
                                                FoundRelationDataArray& out);
  // The classes of more than one reference, coplanar, concentric and coplaxis in turn, go to the
  // caller; 91 after an abort (the classes built so far are still handed over).
  ZEM::ResultType FindRelationClassesWithin(int level, std::vector<RefDefPair>& references,
                                            std::vector<RelationClass*>& out);

 private:
  // What a class is told of a reference it is asked to take.
  struct Admission {
    bool detached = false;
    ZEMBody body;
    int behaviour = 1;
  };

  static bool IsDetachedReference(Interaction* session, const RefDefPair& reference, ZEMBody& body);
  int32_t AskReferenceGeometry(const RefDefPair& reference, Vec* position, Dir* direction);
  Admission AdmissionOf(const RefDefPair& reference);
  bool Offer(RelationClass& relationClass, const RefDefPair& reference);
  bool AddToExistingClass(const RefDefPair& reference, std::vector<RelationClass*>& classes);
  void CollectCoplaxisReferences(GeometricFindOptions& options, std::vector<RefDefPair>& out);
  void SortReferencesByGeometry(const std::vector<RefDefPair>& references,
                                GeometricFindOptions* options, std::vector<RefDefPair>& planar,
                                std::vector<RefDefPair>& concentric,
                                std::vector<RefDefPair>& coplaxis);
  void FindCoplaxisClasses(int level, const std::vector<RefDefPair>& coplaxisReferences,
                           const std::vector<RefDefPair>& axial,
                           std::vector<RelationClass*>& classes);
  void AddToCoplaxisClass(int level, const RefDefPair& reference, const RefDefPair& defining,
                          const Dir& definingDirection, std::vector<RelationClass*>& classes,
                          std::vector<RefDefPair>& parallel);

  Interaction* m_interaction;
};

}  // namespace ZEMUNIT015
