// The description of a relation that may or may not exist: type, value, references with
// subtypes and senses, and alignment, with how strictly another relation must agree with it.
// Made from a relation it is a view of the relation's own containers and copies nothing.
#pragma once

#include <zem/Enums.h>

#include <map>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "model/base/TaggedEntityPtrLessThan.h"

namespace ZEMUNIT015 {

class Interaction;
class Reference;
class Relation;

class RelationDefData {
 public:
  using SubtypeMap = std::map<Reference*, ZEM::RelationSubtype, TaggedEntityPtrLessThan>;
  using SenseMap = std::map<Reference*, bool, TaggedEntityPtrLessThan>;
  using ReferenceSubtypePairs = std::vector<std::pair<Reference*, ZEM::RelationSubtype>>;
  using RefDefSubtypePairs = std::vector<std::pair<RefDefPair, ZEM::RelationSubtype>>;

  explicit RelationDefData(Relation* relation);
  RelationDefData(ZEM::RelationType type, double value);
  // The pointers may name the record's own containers.
  RelationDefData(const RelationDefData&) = delete;
  RelationDefData& operator=(const RelationDefData&) = delete;

  ZEM::RelationType GetType() const { return m_type; }
  void SetType(ZEM::RelationType type) { m_type = type; }
  double GetValue() const { return m_value; }
  void SetValue(double value) { m_value = value; }
  ZEM::AlignmentType GetAlignmentType() const { return m_alignment; }
  void SetAlignment(ZEM::AlignmentType alignment) { m_alignment = alignment; }
  const std::vector<Reference*>& GetReferences() const { return *m_references; }
  void SetCompareAlignment(bool on) { m_compareAlignment = on; }
  void SetCompareValue(bool on) { m_compareValue = on; }

  // The caller's vector is used; subtypes and senses are dropped.
  void SetReferences(const std::vector<Reference*>* references);
  void SetRelationSubtypes(const SubtypeMap* subtypes) { m_subtypes = subtypes; }
  void SetReferenceSenses(const SenseMap* senses) { m_senses = senses; }
  // Into the own containers; a reference given twice is listed twice with the later subtype.
  void SetReferencesAndSubtypes(const ReferenceSubtypePairs& pairs);
  // Each pair becomes the session's one reference for it; false at the first pair without one,
  // keeping what was gathered before it.
  bool SetReferencesAndSubtypes(Interaction* session, const RefDefSubtypePairs& pairs);
  // From the own containers only.
  void GetReferencesAndSubtypes(ReferenceSubtypePairs& out) const;

  void SetRelationPtr(const Relation* relation) { m_relation = relation; }
  bool IsSameRelation(const Relation* relation) const { return relation == m_relation; }
  bool IsEquivalentRelation(Relation* relation) const;

 private:
  ZEM::RelationSubtype SubtypeOf(Reference* reference) const;
  void UseOwnReferencesAndSubtypes();

  ZEM::RelationType m_type;
  double m_value;
  std::vector<Reference*> m_ownReferences;
  const std::vector<Reference*>* m_references = &m_ownReferences;
  SubtypeMap m_ownSubtypes;
  const SubtypeMap* m_subtypes = &m_ownSubtypes;
  SenseMap m_ownSenses;
  const SenseMap* m_senses = &m_ownSenses;
  ZEM::AlignmentType m_alignment = ZEM::AlignmentTypeCurrent;
  const Relation* m_relation = nullptr;
  bool m_compareAlignment = false;
  bool m_compareValue = true;
};

}  // namespace ZEMUNIT015
