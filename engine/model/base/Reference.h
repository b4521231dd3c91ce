// One kernel entity (a face, edge or vertex of a body, or free geometry) as seen through an
// optional Instance, inside one session: at most one per (entity, instance) pair. On a body it is
// anchored by a kernel group holding the entity and an attribute on that group whose pointer
// field holds this reference and the front's interface of the session. The lookups read those
// pointers as keys only: a pointer is used after the session is found to hold it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "model/base/ReferenceBase.h"

namespace ZEMUNIT015 {

class ReferenceChangeRecord;

using RefDefBehaviourPair = std::pair<RefDefPair, ZEM::ReferenceBehaviour>;

class Reference : public ReferenceBase {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeReference;

  // Not reported: journal copies and the snapshot reader start from it.
  explicit Reference(Interaction* session, int32_t entity = 0, Instance* instance = nullptr,
                     ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling);

  // The reference of the pair, found or made; result and existed may be null.
  static Reference* Create(Interaction* session, int32_t entity, Instance* instance,
                           ZEM::ResultType* result, bool* existed);
  static bool CheckEntityReferenceable(Interaction* session, int32_t entity,
                                       ZEM::ResultType* result);
  static bool FindBehaviourForEntity(Interaction* session, int32_t entity,
                                     ZEM::ReferenceBehaviour& behaviour);
  static void DestroyEntityReferences(Interaction* session, int32_t entity);
  static bool EntityHasPatternReference(Interaction* session, int32_t entity);
  static void GetRefDefPairs(const std::vector<Reference*>& references,
                             std::vector<RefDefPair>& pairs);
  static void GetRefDefBehaviourPairs(const std::vector<Reference*>& references,
                                      std::vector<RefDefBehaviourPair>& pairs);
  // No lookup and no check.
  static Reference* TestCreate(Interaction* session, int32_t entity, Instance* instance);

  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  void SwapToAlternate() override;
  void RemoveReference(Reference*) override {}

  RefDefPair GetRefDefPair() const { return RefDefPair(m_entity, GetInstance()); }
  RefDefBehaviourPair GetRefDefBehaviourPair() const { return {GetRefDefPair(), m_behaviour}; }
  int32_t GetEntityTag() const { return m_entity; }
  ZEM::ReferenceBehaviour GetBehaviour() const { return m_behaviour; }
  int32_t GetAttTag() const { return m_attribute; }
  // Every reference of the session on the same entity takes the behaviour.
  void SetBehaviour(ZEM::ReferenceBehaviour behaviour);
  void ReplaceEntityTag(int32_t entity);
  bool GetIsDangling() const;

  Section* DoesReferToSections() const;
  bool IsSectionPlaneReference() const;
  bool IsEquivalenceClassHeadReference(EquivalenceClass** equivalenceClass) const;
  bool IsCoplaxisPlaneReference(CoplaxisPlane** plane) const;
  bool IsVirtualVertexPointReference(std::vector<VirtualVertex*>& vertices) const;
  bool IsPlanarAnglePlaneReference() const;
  bool IsSymmetryPlaneReference() const;
  bool IsMirrorLineReference(Relation** relation, int* index) const;
  bool HasEndData() const;
  void GetEndDataRelations(std::vector<Relation*>& relations) const;
  void GetFilteredFacePatterns(std::vector<Pattern*>& patterns) const;
  void FindSameRefDefReferences(bool alsoWithoutInstance, std::vector<Reference*>& out) const;

  // ---- The anchoring on bodies ----
  // Appends the attribute's pointers; true when there are exactly two.
  bool ReadZEMPointers(std::vector<void*>& pointers) const;
  static Reference* GetReferenceFromAttribute(Interaction* session, int32_t attribute);
  static Reference* GetReferenceFromGroup(Interaction* session, int32_t group);
  static void FindInteractionReferences(Interaction* session, int32_t entity,
                                        std::vector<Reference*>& out, bool firstOnly);
  static void FindInteractionReferencesForBody(Interaction* session, const ZEMBody& body,
                                               std::vector<Reference*>& out);
  static void FindInteractionReferencesForConstructionBodiesOnly(Interaction* session,
                                                                 const ZEMBody& body,
                                                                 std::vector<Reference*>& out);
  // Groups no other live session claims; appended.
  static void FindInteractionReferencesGroupsForBody(Interaction* session, const ZEMBody& body,
                                                     std::vector<int32_t>& groups);
  static void FindInteractionReferencesGroupsForParentBodyOnly(Interaction* session,
                                                               const ZEMBody& body,
                                                               std::vector<int32_t>& groups);
  // The attribute's second pointer is the live interface of a session other than this one.
  static bool IsClaimedByOtherSession(Interaction* session, int32_t attribute);
  static void FindReferenceAttributesOnBody(Reference* reference, const ZEMBody& body,
                                            std::vector<int32_t>& attributes);
  static bool EntityHasReferenceAttribute(Interaction* session, int32_t entity);
  void ResetGroup();
  bool SetAttributePointers(void* iface);
  bool FillTrackingChange(ReferenceChangeRecord& record) const;
  // The address the attribute stores for the reference.
  static void* KeyOf(const Reference* reference);
  static void* InterfaceOf(Interaction* session);
  static std::vector<void*> PointersOf(int32_t attribute);
  // The pointer as a reference once the session's tag index holds that very address.
  static Reference* HeldReference(Interaction* session, void* pointer);

  // ---- Snapshot XML ----
  bool Serialize(SnapshotXMLIO& io) override;
  // Only when reading: a new reference of the session read from the next "Reference"; null,
  // the object destroyed, when it cannot be read.
  static Reference* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // The form kept by the non-persistent object manager: the bound objects instead of the
  // identifiers, nothing anchored or filed; the session is given for every lookup.
  bool SerializeNonPersistent(Interaction* session, SnapshotXMLIO& io);
  static Reference* CreateNonPersistentFromXML(Interaction* session, SnapshotXMLIO& io);

  // ---- Test hooks ----
  static Reference* TestCreateInvalid(int mode, Interaction* session, int32_t entity,
                                      int32_t second, Instance* instance);
  // Drops the anchoring and runs the base destroy only: users keep pointing at it.
  void TestDestroyInvalid(int mode);

 private:
  void WriteLithocoreData();
  bool SerializeEntity(Interaction* session, SnapshotXMLIO& io, bool anchor);
  int32_t ReferenceAttDef() const;
  void* InterfacePointer() const;
  // This reference's group: the owner of its attribute, 0 without one.
  int32_t OwnGroup() const;
  // True when a content category decided; the value out.
  bool CompareByContent(Reference* other, bool sameSession, int& decided);

  int32_t m_entity = 0;
  ZEM::ReferenceBehaviour m_behaviour = ZEM::ReferenceBehaviourModelling;
  int32_t m_attribute = 0;
  int32_t m_oldEntity = 0;
};

std::vector<std::vector<RefDefPair>> RefDefPairGroupsFromReferences(
    const std::vector<Reference*>& references);
std::vector<std::vector<RefDefPair>> RefDefPairGroupsFromReferenceGroups(
    const std::vector<std::vector<Reference*>>& groups, int32_t index);

}  // namespace ZEMUNIT015
