// Whether a combination of references can carry a relation or a rule at all: how many there
// are, none twice, geometry the solver can constrain, references that belong together (one part,
// one profile or 3D sketch, or no body at all) and equivalence classes that allow the relation.
// A short-lived value built on the stack for one question: the constructor analyses the list
// once and the checks read the analysis. It owns nothing it points to.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Instance;
class Interaction;
class Reference;

class ReferenceAnalyser {
 public:
  // One reference as the analysis sees it.
  struct ReferenceInfo {
    ReferenceInfo() = default;
    explicit ReferenceInfo(Reference* reference);
    ReferenceInfo(int32_t entityTag, Instance* instance, ZEM::ReferenceBehaviour behaviour);

    // Tag, then instance, then behaviour; the reference takes no part.
    bool operator<(const ReferenceInfo& other) const;
    bool operator==(const ReferenceInfo& other) const;

    int32_t entityTag = 0;
    Instance* instance = nullptr;
    ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
    // Null for a record made from raw values.
    Reference* reference = nullptr;
  };

  ReferenceAnalyser(Interaction* session, std::vector<Reference*>& references);
  // As above, with the extra reference last.
  ReferenceAnalyser(Interaction* session, std::vector<Reference*>& references, Reference* extra);
  ReferenceAnalyser(Interaction* session, std::vector<ReferenceInfo> const& infos);

  // Every refusal gives 62, refusal by the equivalence classes 105; result is 5 otherwise. The
  // flag asks that references not on one part lie off bodies altogether.
  bool WouldReferenceCombinationBeValid(ZEM::RelationType type, bool flag,
                                        ZEM::ResultType* result) const;
  bool WouldReferenceCombinationBeValid(ZEM::RuleType type, int subtype) const;

  // In the caller's order; an index below is a position here.
  std::vector<ReferenceInfo> references;
  // Every reference directly on a body, those bodies of one part, none positioning.
  bool allInOnePart = false;
  // No body seen directly, at least one instance.
  bool onlyInstanceReferences = false;
  // Every reference lies on no body and is not seen through an instance.
  bool allWithoutBody = false;
  // No body seen directly, at least one reference through an instance or on no body.
  bool noDirectBodyReference = false;
  // Distinct parent bodies of the references seen directly.
  int32_t bodyCount = 0;
  int32_t instanceCount = 0;
  int32_t positioningCount = 0;
  // References with neither an instance nor a parent body.
  int32_t bodilessCount = 0;
  Interaction* interaction = nullptr;
  // Indices of references on a part with a profile, with a 3D sketch, and of the plane
  // references of coplaxis planes.
  std::set<int> profileReferences;
  std::set<int> sketchReferences;
  std::set<int> coplaxisPlaneReferences;

 private:
  void Analyse();
  bool HasEqualRecords() const;
  bool HasConstrainableGeometry(ZEM::RelationType type) const;
  bool PassesBodilessCount(ZEM::RelationType type) const;
  bool IsPartConsistent(ZEM::RelationType type) const;
  bool EquivalenceClassesAllow(ZEM::RelationType type) const;
  bool RuleGeometryFits(ZEM::RuleType type, int subtype) const;
};

// A live entity on a body, seen directly.
bool IsRefDefPairBodyEntityWithoutInstance(std::pair<int, Instance*> const& pair);
// Live entity, no instance, and owned by the body (the null body for free geometry).
bool ReferenceIsOnBody(Reference* reference, ZEMBody body);
// Simple geometry that no vertex, edge or face uses.
bool ReferenceIsFreeSimpleGeometry(Reference* reference);

}  // namespace ZEMUNIT015
