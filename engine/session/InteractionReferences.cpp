// Lookups of references, and through them of relations, sections and equivalence classes. They
// change nothing, except that attaching the front's interface rewrites the references' kernel
// attributes.
#include <zem/InterfaceManager.h>

#include <algorithm>

#include "edits/Section.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/RollbackManager.h"
#include "model/base/TagManager.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/ReferenceAnalyser.h"
#include "model/structure/ReferenceGeometry.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// The map can hold several references under one entity and instance, so this answers only when
// exactly one is stored. Null means either none or more than one; a caller that has to tell these
// apart needs the overload that fills a vector.
Reference* Interaction::FindInReferenceMap(int32_t entity, Instance* instance) const {
  auto range = m_referenceMap.equal_range(RefDefPair(entity, instance));
  if (range.first == range.second || std::next(range.first) != range.second) return nullptr;
  return range.first->second;
}

// Adds every match behind what the vector already holds, in map order, and leaves it unchanged
// when the pair has no entry.
void Interaction::FindInReferenceMap(int32_t entity, Instance* instance,
                                     std::vector<Reference*>& references) const {
  auto range = m_referenceMap.equal_range(RefDefPair(entity, instance));
  for (auto it = range.first; it != range.second; ++it) references.push_back(it->second);
}

Reference* Interaction::FindInReferenceMap(const RefDefPair& pair, bool alsoWithoutInstance) const {
  // The fallback to the entry without an instance depends on the pair being absent, not on the
  // lookup failing. A pair with two references has a count of 2, so the fallback is skipped and
  // the result is null because the match is ambiguous.
  if (alsoWithoutInstance && m_referenceMap.count(pair) == 0)
    return FindInReferenceMap(pair.first, nullptr);
  return FindInReferenceMap(pair.first, pair.second);
}

void Interaction::FindInEquivalenceClassReferenceMap(
    EquivalenceClass* equivalenceClass, Instance* instance,
    std::vector<EquivalenceClassReference*>& references) const {
  // Matches on the instance and class that the reference itself reports, not on the map key, so
  // the whole map is walked. Null entries are skipped and matches are appended.
  for (const auto& [pair, reference] : m_equivalenceClassReferenceMap)
    if (reference != nullptr && reference->GetInstance() == instance &&
        reference->GetEquivalenceClass() == equivalenceClass)
      references.push_back(reference);
}

// Follows the same rule as the single lookup in the reference map: two matches give null, just as
// no match does.
EquivalenceClassReference* Interaction::FindInEquivalenceClassReferenceMap(
    EquivalenceClass* equivalenceClass, Instance* instance) const {
  std::vector<EquivalenceClassReference*> found;
  FindInEquivalenceClassReferenceMap(equivalenceClass, instance, found);
  return found.size() == 1 ? found.front() : nullptr;
}

// A reference stored under several keys comes out once, and the order is that of the set's
// comparator rather than that of the map keys. Other methods here use this to visit each reference
// a single time.
void Interaction::GetAllReferences(
    std::set<Reference*, TaggedEntityPtrLessThan>& references) const {
  for (const auto& entry : m_referenceMap) references.insert(entry.second);
}

// Copies the map entry by entry, so unlike the set filled by GetAllReferences the result can hold
// repeats, and null entries are passed on as well.
void Interaction::GetAllEquivalenceClassReferences(
    std::vector<EquivalenceClassReference*>& references) const {
  for (const auto& entry : m_equivalenceClassReferenceMap) references.push_back(entry.second);
}

// Without a tag manager no id can be resolved, and the result is null.
TaggedEntity* Interaction::FindTaggedEntityById(int32_t id) const {
  return m_tagManager != nullptr ? m_tagManager->FindTaggedEntityById(id) : nullptr;
}

void Interaction::GetTaggedEntities(TagManager* tags, std::vector<TaggedEntity*>* entities) {
  if (tags == nullptr || entities == nullptr) return;
  tags->GetTaggedEntities(*entities);
}

bool Interaction::IsEntityReferenceEquivalenceClassHead(int32_t entity,
                                                        EquivalenceClass** equivalenceClass) {
  // Reset before the lookup, so the caller reads null rather than an old value when the entity has
  // no reference, or more than one, without an instance.
  if (equivalenceClass != nullptr) *equivalenceClass = nullptr;
  Reference* reference = FindInReferenceMap(entity, nullptr);
  return reference != nullptr && reference->IsEquivalenceClassHeadReference(equivalenceClass);
}

void Interaction::AttachInterfaceToReferences() {
  // The interface is looked up by this object's own tag. When none is registered under it, the
  // references keep the attributes they have.
  ZEM::Interface* iface = ZEM::InterfaceManager::FindInterface(GetTag());
  if (iface == nullptr) return;
  for (const auto& entry : m_referenceMap)
    if (entry.second != nullptr) entry.second->SetAttributePointers(iface);
}

// Counts matching references, not relations. A relation whose references lie on entities 7, 7 and
// 9 gives 2 for entity 7 and is pushed twice, so the count equals the number of entries added. The
// vector may be null when only the count is wanted, and it is not cleared.
uint64_t Interaction::GetRelationsForEntity(int32_t entity,
                                            std::vector<Relation*>* relations) const {
  uint64_t count = 0;
  for (Relation* relation : m_relations) {
    if (relation == nullptr) continue;
    for (Reference* reference : relation->GetReferences()) {
      if (reference == nullptr || reference->GetEntityTag() != entity) continue;
      ++count;
      if (relations != nullptr) relations->push_back(relation);
    }
  }
  return count;
}

uint64_t Interaction::GetRelationsOfTypeForEntity(int32_t entity, ZEM::RelationType type,
                                                  std::vector<Relation*>* relations) const {
  uint64_t count = 0;
  for (Relation* relation : m_relations) {
    // Relations of another type are dropped before their references are walked. After that the
    // counting is as in GetRelationsForEntity, with one hit for each matching reference.
    if (relation == nullptr || relation->GetType() != type) continue;
    for (Reference* reference : relation->GetReferences()) {
      if (reference == nullptr || reference->GetEntityTag() != entity) continue;
      ++count;
      if (relations != nullptr) relations->push_back(relation);
    }
  }
  return count;
}

bool Interaction::HasRelations(int32_t entity, ZEM::RelationType type,
                               ZEM::RelationSubtype* subtype) {
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(this, entity, references, false);
  // A relation may be attached to what a section made of the entity rather than to the entity
  // itself, so the references of its section entities join the search. The null argument lets the
  // test stop at the first section that matches.
  if (IsASourceEntityForSection(entity, nullptr)) {
    std::vector<int32_t> sectionEntities;
    GetSectionEntities(entity, sectionEntities);
    for (int32_t sectionEntity : sectionEntities) {
      std::vector<Reference*> more;
      Reference::FindInteractionReferences(this, sectionEntity, more, false);
      references.insert(references.end(), more.begin(), more.end());
    }
  }
  for (Reference* reference : references) {
    std::vector<Relation*> relations;
    reference->GetRelations(relations);
    for (Relation* relation : relations) {
      if (relation->GetType() != type || relation->IsRelaxed()) continue;
      // For these two types a single member can be relaxed while the relation as a whole is not.
      // Such a reference does not count, but the search goes on, since another reference of the
      // entity may still be held by a relation of this type.
      if ((type == ZEM::RelationTypeFixed || type == ZEM::RelationTypeRigid) &&
          FoundDataMember::IsMembershipRelaxed(reference, relation))
        continue;
      // A null subtype accepts any subtype; otherwise the relation has to report exactly the one
      // given.
      if (subtype == nullptr || relation->GetRelationSubtype(entity) == *subtype) return true;
    }
  }
  return false;
}

// Looks in two places: first the symmetry planes and coplaxis references of the find options, if
// there are any, then the objects that use the entity's references. The first hit ends the search.
bool Interaction::IsEntityUsedAsRelationshipReferenceGeometry(int32_t entity) {
  if (m_geometricFindOptions != nullptr) {
    for (auto* list : {&m_geometricFindOptions->GetSymmetryPlanes(),
                       &m_geometricFindOptions->GetCoplaxisReferences()})
      for (Reference* reference : *list)
        if (reference != nullptr && reference->GetEntityTag() == entity) return true;
  }
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(this, entity, references, false);
  for (Reference* reference : references) {
    std::vector<Object*> users;
    reference->GetObjects(users);
    for (Object* user : users) {
      switch (user->GetObjectType()) {
        case ZEM::ObjectTypeCoplaxisPlane: return true;
        case ZEM::ObjectTypeRelation: {
          auto* relation = dynamic_cast<Relation*>(user);
          // Only the third of exactly three references counts as the reference geometry. In a
          // planar angle over A, B and C, C gives true here while A and B do not; a relation with
          // two references never qualifies.
          if (relation == nullptr || relation->GetNumReferences() != 3 ||
              relation->GetReference(2) != reference)
            break;
          // A third reference has this role only in these four types. For other types the inner
          // break leaves just this switch, and the search moves on to the next user.
          switch (relation->GetType()) {
            case ZEM::RelationTypeDirectedDistance:
            case ZEM::RelationTypePlanarAngle:
            case ZEM::RelationTypeSymmetric:
            case ZEM::RelationTypeCoPlaxis: return true;
            default: break;
          }
          break;
        }
        case ZEM::ObjectTypeRule: {
          auto* rule = dynamic_cast<Rule*>(user);
          // For rules the position alone decides: the third of three references qualifies whatever
          // the rule's type.
          if (rule != nullptr && rule->GetReferences().size() == 3 &&
              rule->GetReferences()[2] == reference)
            return true;
          break;
        }
        default: break;
      }
    }
  }
  return false;
}

// Compares pointers, so another reference to the same entity does not match. Without find options
// nothing is a coplaxis plane.
bool Interaction::IsReferenceACoplaxisPlane(Reference* reference) const {
  if (m_geometricFindOptions == nullptr) return false;
  const std::vector<Reference*>& planes = m_geometricFindOptions->GetCoplaxisReferences();
  return std::find(planes.begin(), planes.end(), reference) != planes.end();
}

// The find options are asked first, but they are not the only source: a reference missing from
// their list, or a session without options, still leaves the decision to the reference itself.
bool Interaction::IsReferenceASymmetryPlane(Reference* reference) const {
  if (reference == nullptr) return false;
  if (m_geometricFindOptions != nullptr) {
    const std::vector<Reference*>& planes = m_geometricFindOptions->GetSymmetryPlanes();
    if (std::find(planes.begin(), planes.end(), reference) != planes.end()) return true;
  }
  return reference->IsSymmetryPlaneReference();
}

// Lists the exclusions, so a relation type added later counts as supported until it is named here.
bool Interaction::IsRelationTypeSupportedForProfiles(ZEM::RelationType type) {
  switch (type) {
    case ZEM::RelationTypePlanarAngle:
    case ZEM::RelationTypeHalfAngle:
    case ZEM::RelationTypeMinorRadius:
    case ZEM::RelationTypeCoPlaxis:
    case ZEM::RelationTypeFixed:
    case ZEM::RelationTypeRigid: return false;
    default: return true;
  }
}

int Interaction::GetGeometryReferenceEntities(std::vector<int32_t>& carried,
                                              std::vector<int32_t>& free) {
  std::set<Reference*, TaggedEntityPtrLessThan> references;
  GetAllReferences(references);
  for (Reference* reference : references) {
    const int32_t entity = reference->GetEntityTag();
    // The order of the two tests matters: a reference that passes this one is never tried for the
    // other list, so it lands in one list at most. A reference that fails both is left out.
    if (m_lxUtils.EntityIs(entity) && ReferenceIsOnBody(reference, ZEMBody()))
      free.push_back(entity);
    else if (ReferenceGetTopologyFromGeometry(reference) != 0)
      carried.push_back(entity);
  }
  // The sum is taken over the vectors as they stand. They are not cleared on entry, so it equals
  // the number found only if both came in empty.
  return static_cast<int>(carried.size() + free.size());
}

int Interaction::GetGeometryReferences(std::vector<Reference*>& onBodies,
                                       std::vector<Reference*>& free) {
  std::set<Reference*, TaggedEntityPtrLessThan> references;
  GetAllReferences(references);
  for (Reference* reference : references) {
    // References without topology are dropped first; each remaining one goes into exactly one of
    // the two lists, depending on whether a valid body is found from its entity.
    if (ReferenceGetTopologyFromGeometry(reference) == 0) continue;
    if (ZEMBody::FromEntity(reference->GetEntityTag()).IsValid())
      onBodies.push_back(reference);
    else
      free.push_back(reference);
  }
  return static_cast<int>(onBodies.size() + free.size());
}

void Interaction::GetGeometryReferencesOfBody(const ZEMBody* body,
                                              std::vector<Reference*>& references) {
  if (body != nullptr) {
    // Only the branch with a body empties the vector. With a null body the results are added
    // behind what is already there.
    references.clear();
    std::vector<int32_t> geometries;
    body->GetGeoms(m_version, geometries);
    for (int32_t geometry : geometries) {
      std::vector<Reference*> found;
      Reference::FindInteractionReferences(this, geometry, found, false);
      references.insert(references.end(), found.begin(), found.end());
    }
    return;
  }
  std::vector<int32_t> partitions;
  if (m_rollbackManager != nullptr) m_rollbackManager->GetRollingPartitions(partitions);
  // The session partition is created on first use and its tag kept, with 0 meaning that there is
  // none yet. This is why a lookup with a null body can change the session.
  if (m_sessionPartition == 0) m_sessionPartition = m_lxUtils.PartitionCreateEmpty();
  partitions.push_back(m_sessionPartition);
  for (int32_t partition : partitions) {
    std::vector<int32_t> geometries;
    m_lxUtils.PartitionAskGeoms(partition, geometries);
    for (int32_t geometry : geometries)
      if (Reference* reference = FindInReferenceMap(geometry, nullptr))
        references.push_back(reference);
  }
}

// One vector is handed to every section in turn, so the result covers them all only as long as
// Section adds to it instead of resetting it. The two methods below rely on the same.
void Interaction::GetSectionEntities(int32_t entity, std::vector<int32_t>& out) const {
  for (Section* section : m_sections)
    if (section != nullptr) section->GetSectionEntities(entity, out);
}

void Interaction::GetSectionEntitiesIncludingVertices(int32_t entity,
                                                      std::vector<int32_t>& out) const {
  for (Section* section : m_sections)
    if (section != nullptr) section->GetSectionEntitiesIncludingVertices(entity, out);
}

void Interaction::GetSourceEntities(int32_t entity, std::vector<int32_t>& out) const {
  for (Section* section : m_sections)
    if (section != nullptr) section->GetSourceEntities(entity, out);
}

bool Interaction::IsASectionEntity(int32_t entity) const {
  return std::any_of(m_sections.begin(), m_sections.end(), [entity](Section* section) {
    return section != nullptr && section->IsASectionEntity(entity);
  });
}

bool Interaction::IsASourceEntityForSection(int32_t entity, std::vector<Section*>* sections) const {
  bool any = false;
  for (Section* section : m_sections) {
    if (section == nullptr || !section->IsASourceEntityForSection(entity)) continue;
    any = true;
    // With no vector to fill, one match settles the answer; otherwise the walk goes on so that
    // every matching section is collected.
    if (sections == nullptr) return true;
    sections->push_back(section);
  }
  return any;
}

// Reports the first match in the order of m_sections. The output is written only on success, so
// the caller's value survives a false result.
bool Interaction::IsAResultEntityForSection(int32_t entity, Section** section) const {
  for (Section* candidate : m_sections) {
    if (candidate == nullptr || !candidate->IsASectionEntity(entity)) continue;
    if (section != nullptr) *section = candidate;
    return true;
  }
  return false;
}

bool Interaction::IsACuttingPlaneForSection(int32_t entity, std::vector<Section*>* sections) const {
  bool any = false;
  for (Section* section : m_sections) {
    Reference* plane = section != nullptr ? section->GetSectionPlane() : nullptr;
    // The plane is compared by entity tag, not by reference, so sections whose planes are
    // different references to one entity all match.
    if (plane == nullptr || plane->GetEntityTag() != entity) continue;
    any = true;
    if (sections == nullptr) return true;
    sections->push_back(section);
  }
  return any;
}

bool Interaction::IsTheInstanceSectioned(Instance* instance) const {
  return std::any_of(m_sections.begin(), m_sections.end(), [instance](Section* section) {
    return section != nullptr && section->IsInstanceCut(instance);
  });
}

// Goes through the reference rather than through m_sections, so a pair with no reference, or with
// several, gives false. The vector is cleared first, which makes its final state the answer.
bool Interaction::IsASectionReference(const RefDefPair& pair, std::vector<Section*>& sections) const {
  sections.clear();
  if (Reference* reference = FindInReferenceMap(pair.first, pair.second))
    reference->GetSections(sections);
  return !sections.empty();
}

// Gives the first section that refers to the pair and leaves the output untouched when none does
// or the pair is null.
bool Interaction::FindSectionReferringTo(const RefDefPair* pair, Section** section) const {
  if (pair == nullptr) return false;
  for (Section* candidate : m_sections) {
    if (candidate == nullptr || !candidate->DoesReferToSections(*pair)) continue;
    if (section != nullptr) *section = candidate;
    return true;
  }
  return false;
}

bool Interaction::TestAddSelectedReference(Reference* reference) {
  return m_selectionManager.AddSelectedReference(reference, nullptr);
}

// The index goes to the selection manager as it is, the same object that TestAddSelectedReference
// adds to and that supplies the count below.
Reference* Interaction::TestGetSelectedReference(int index) const {
  return m_selectionManager.GetSelectedReference(index);
}

int Interaction::TestGetSelectedReferenceCount() const {
  return m_selectionManager.GetSelectedReferenceCount();
}

}  // namespace ZEMUNIT015
