// Finding relations by the references they bind, and finding or creating one in one step.
#include <algorithm>
#include <iterator>

#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/structure/Relation.h"
#include "model/structure/RelationDefData.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// A null type admits relations of every type. The set keeps a relation once even when several
// references lead to it.
void AddBoundRelations(Reference* reference, const ZEM::RelationType* type,
                       Relation::RelationSet& out) {
  if (reference == nullptr) return;
  std::vector<Relation*> bound;
  reference->GetRelations(bound);
  for (Relation* relation : bound)
    if (relation != nullptr && (type == nullptr || relation->GetType() == *type))
      out.insert(relation);
}

// Both sets have to be sorted by TaggedEntityPtrLessThan, the order handed to the algorithm;
// another order in RelationSet would lose common members.
Relation::RelationSet Intersection(const Relation::RelationSet& a, const Relation::RelationSet& b) {
  Relation::RelationSet both;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(both, both.end()),
                        TaggedEntityPtrLessThan());
  return both;
}

}  // namespace

// One pair may resolve to several references: their relations are united, and the sets of
// successive pairs are then intersected. With R1, R2, R3 bound to the first pair and R2, R3, R4 to
// the second, R2 and R3 remain. A null type accepts any relation.
bool Relation::FindBetweenReferences(Interaction* session, const std::vector<RefDefPair>& pairs,
                                     const ZEM::RelationType* type, RelationSet* out) {
  if (out != nullptr) out->clear();
  if (session == nullptr) return false;
  RelationSet candidates;
  bool complete = true;
  for (size_t i = 0; i < pairs.size(); ++i) {
    std::vector<Reference*> references;
    session->FindInReferenceMap(pairs[i].first, pairs[i].second, references);
    if (references.empty()) {
      complete = false;
      break;
    }
    RelationSet found;
    for (Reference* reference : references) AddBoundRelations(reference, type, found);
    candidates = i == 0 || found.empty() ? found : Intersection(candidates, found);
    // Once nothing is left no later pair can add a candidate, so the search ends.
    if (candidates.empty()) {
      complete = false;
      break;
    }
  }
  if (out != nullptr) *out = candidates;
  // An empty list of pairs counts as success, with an empty result set.
  return complete && (pairs.empty() || !candidates.empty());
}

// Matches are appended to what out already holds, and the returned count includes those earlier
// entries; a caller who wants only the new matches clears out first, as FindOrCreate does. A null
// record or one without references adds nothing.
int Relation::FindExisting(Interaction*, RelationDefData* record, std::vector<Relation*>* out) {
  std::vector<Relation*> ignored;
  std::vector<Relation*>& found = out != nullptr ? *out : ignored;
  if (record == nullptr) return static_cast<int>(found.size());
  const std::vector<Reference*>& references = record->GetReferences();
  if (references.empty()) return static_cast<int>(found.size());
  RelationSet candidates;
  AddBoundRelations(references[0], nullptr, candidates);
  // Intersecting the relations of each reference leaves those that bind them all, which
  // IsEquivalentRelation relies on for unordered types.
  for (size_t i = 1; i < references.size() && !candidates.empty(); ++i) {
    RelationSet bound;
    AddBoundRelations(references[i], nullptr, bound);
    candidates = Intersection(candidates, bound);
  }
  for (Relation* candidate : candidates)
    if (!record->IsSameRelation(candidate) && record->IsEquivalentRelation(candidate))
      found.push_back(candidate);
  return static_cast<int>(found.size());
}

// The record remembers this relation as its own, so the search passes over it and reports only the
// others.
int Relation::FindDuplicates(std::vector<Relation*>& out) {
  RelationDefData record(this);
  return FindExisting(GetInteraction(), &record, &out);
}

bool Relation::FindOrCreate(Interaction* session,
                            std::vector<std::pair<Reference*, ZEM::RelationSubtype>>& pairs,
                            ZEM::RelationType type, double value, std::vector<Relation*>& out,
                            bool& created) {
  RelationDefData record(type, value);
  record.SetReferencesAndSubtypes(pairs);
  return FindOrCreate(session, &record, out, created);
}

bool Relation::FindOrCreate(Interaction* session, RelationDefData* record,
                            std::vector<Relation*>& out, bool& created) {
  out.clear();
  if (session == nullptr || record == nullptr) return false;
  // An existing match wins over creation, and out then lists every match, not just the first.
  if (FindExisting(session, record, &out) > 0) {
    created = false;
    return true;
  }
  // These pairs come from the record's own containers, whereas the search above went through the
  // references the record currently points at. The two agree after SetReferencesAndSubtypes.
  std::vector<std::pair<Reference*, ZEM::RelationSubtype>> pairs;
  record->GetReferencesAndSubtypes(pairs);
  std::vector<Reference*> references;
  for (const auto& pair : pairs) references.push_back(pair.first);
  // A combination that is not valid gives true with an empty out, so the caller has to look at out
  // before using a relation.
  if (!IsReferenceCombinationValid(session, references, record->GetType(), nullptr)) return true;
  auto* relation = new Relation(session, record->GetType(), references);
  relation->RegisterWithInteraction();
  for (const auto& [reference, subtype] : pairs)
    relation->SetRelationSubtype(reference, subtype, false);
  created = true;
  out.push_back(relation);
  return true;
}

Relation* Relation::FindRigidRelationForGeometricMirror(Interaction* session,
                                                        const std::vector<RefDefPair>& pairs) {
  const ZEM::RelationType rigid = ZEM::RelationTypeRigid;
  RelationSet found;
  FindBetweenReferences(session, pairs, &rigid, &found);
  // The first mirror relation in the set's order is returned, and null when there is none.
  for (Relation* relation : found)
    if (relation->IsMirrorRigid()) return relation;
  return nullptr;
}

}  // namespace ZEMUNIT015
