/*
 * Matches relations by criteria held behind three pointers, for references, subtypes and senses,
 * which name either the record's own containers or ones owned elsewhere. The constructors and
 * setters choose the target, and IsEquivalentRelation reads through the pointers without caring
 * which it is, so whatever they name has to outlive the record. FindExisting narrows the
 * candidates by shared references before it asks IsEquivalentRelation. FindOrCreate builds a new
 * relation from the own containers, so a record meant for creation has to be filled through
 * SetReferencesAndSubtypes.
 */
#include "model/structure/RelationDefData.h"

#include "foundation/Tolerances.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// Type, value and alignment are copied now, but the containers stay the relation's, so later
// changes to them show through. The relation must not be null.
RelationDefData::RelationDefData(Relation* relation)
    : m_type(relation->GetType()),
      m_value(relation->GetValue()),
      m_references(&relation->GetReferences()),
      m_subtypes(&relation->GetRelationSubtypeMap()),
      m_senses(&relation->GetReferenceSenseMap()),
      m_alignment(relation->GetAlignment()),
      m_relation(relation) {}

RelationDefData::RelationDefData(ZEM::RelationType type, double value)
    : m_type(type), m_value(value) {}

void RelationDefData::SetReferences(const std::vector<Reference*>* references) {
  m_references = references;
  m_subtypes = nullptr;
  m_senses = nullptr;
}

void RelationDefData::UseOwnReferencesAndSubtypes() {
  m_references = &m_ownReferences;
  m_subtypes = &m_ownSubtypes;
  // Without senses IsEquivalentRelation leaves out the sense comparison.
  m_senses = nullptr;
}

void RelationDefData::SetReferencesAndSubtypes(const ReferenceSubtypePairs& pairs) {
  m_ownReferences.clear();
  m_ownSubtypes.clear();
  for (const auto& [reference, subtype] : pairs) {
    m_ownReferences.push_back(reference);
    m_ownSubtypes[reference] = subtype;
  }
  UseOwnReferencesAndSubtypes();
}

bool RelationDefData::SetReferencesAndSubtypes(Interaction* session,
                                               const RefDefSubtypePairs& pairs) {
  m_ownReferences.clear();
  m_ownSubtypes.clear();
  bool all = true;
  // A null session finds nothing, so the answer is then true only for an empty list of pairs.
  for (const auto& [pair, subtype] : pairs) {
    Reference* reference =
        session != nullptr ? session->FindInReferenceMap(pair.first, pair.second) : nullptr;
    if (reference == nullptr) {
      all = false;
      break;
    }
    m_ownReferences.push_back(reference);
    m_ownSubtypes[reference] = subtype;
  }
  UseOwnReferencesAndSubtypes();
  return all;
}

void RelationDefData::GetReferencesAndSubtypes(ReferenceSubtypePairs& out) const {
  out.clear();
  // Walking the vector and not the map keeps the order in which the references were given, and the
  // repeated ones.
  for (Reference* reference : m_ownReferences) {
    auto found = m_ownSubtypes.find(reference);
    out.emplace_back(reference,
                     found != m_ownSubtypes.end() ? found->second : ZEM::RelationSubtypeBoundary);
  }
}

ZEM::RelationSubtype RelationDefData::SubtypeOf(Reference* reference) const {
  if (m_subtypes == nullptr) return ZEM::RelationSubtypeBoundary;
  auto found = m_subtypes->find(reference);
  return found != m_subtypes->end() ? found->second : ZEM::RelationSubtypeBoundary;
}

// For unordered types this compares the number of references and their subtypes, not membership:
// FindExisting passes only relations already bound to each reference of the record.
bool RelationDefData::IsEquivalentRelation(Relation* relation) const {
  if (relation == nullptr) return false;
  const std::vector<Reference*>& mine = *m_references;
  const std::vector<Reference*>& theirs = relation->GetReferences();
  if (mine.size() != theirs.size() || relation->GetType() != m_type) return false;
  if (m_compareValue) {
    switch (m_type) {
      case ZEM::RelationTypeDistance:
      case ZEM::RelationTypeDirectedDistance:
      case ZEM::RelationTypeRadius:
      case ZEM::RelationTypeMinorRadius:
      case ZEM::RelationTypeOffset:
        if (!DoubleEqual(relation->GetValue(), m_value)) return false;
        break;
      case ZEM::RelationTypeAngle:
      case ZEM::RelationTypePlanarAngle:
      case ZEM::RelationTypeHalfAngle:
        if (!DoubleEqualTight(relation->GetValue(), m_value)) return false;
        break;
      default:
        break;
    }
  }
  if (m_compareAlignment && !mine.empty()) {
    // For these the first and second reference play different parts, so A to B does not match B to
    // A.
    const bool ordered =
        m_type == ZEM::RelationTypeDirectedDistance ||
        (m_type == ZEM::RelationTypeOffset && m_alignment == ZEM::AlignmentTypeAligned);
    if (ordered && mine != theirs) return false;
    if (m_type == ZEM::RelationTypeOffset) {
      if (relation->GetAlignment() != m_alignment) return false;
      if (m_alignment != ZEM::AlignmentTypeCurrent && m_senses != nullptr) {
        for (Reference* reference : mine) {
          auto found = m_senses->find(reference);
          // A reference without an entry counts as sense true.
          const bool sense = found != m_senses->end() ? found->second : true;
          if (sense != relation->GetReferenceSense(reference)) return false;
        }
      }
    }
  }
  for (Reference* reference : mine)
    if (relation->GetRelationSubtype(reference) != SubtypeOf(reference)) return false;
  return true;
}

}  // namespace ZEMUNIT015
