// One relationship a find made or missed, as the host reads it: its kind, its members as
// (entity, instance) pairs, 0 for no instance, and the tags of its auxiliary references (the
// symmetry plane, the coplaxis references).
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>

namespace ZEM {

class GeometricRelationshipData {
 public:
  GeometricFindRelationshipType GetRelationshipType() const { return m_type; }
  void SetRelationshipType(GeometricFindRelationshipType type) { m_type = type; }
  // Each member is two elements: the entity tag and the instance's tag.
  const Array<Array<int>>& GetMembers() const { return m_members; }
  void AddMember(const Array<int>& member) { m_members.Add(member); }
  const Array<int>& GetAuxReferenceTags() const { return m_auxReferenceTags; }
  void AddAuxReferenceTag(int reference) { m_auxReferenceTags.Add(reference); }

 private:
  GeometricFindRelationshipType m_type = GeometricFindRelationshipTypeMax;
  Array<Array<int>> m_members;
  Array<int> m_auxReferenceTags;
};

// A relationship a second find made beyond the last configure's: the same fields.
class MissedRelationshipData : public GeometricRelationshipData {};

}  // namespace ZEM
