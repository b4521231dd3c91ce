// An EquivalenceClass holds references, classes and equivalence-class references that share one
// geometric property (same geometry, plane, axis, centre, direction or shape). Members know the
// classes that use them, so classes can be walked both down and up.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Orderings.h"
#include "model/base/ObjectComparison.h"
#include "model/base/SerializableObject.h"
#include "model/base/ZEMPart.h"
#include "model/objects/GeometrySubtype.h"
#include "solver/dimsys/DimSysGType.h"

namespace ZEMUNIT015 {

class EquivalenceClassReference;
class FoundData;
class FoundDataMember;
class Instance;
class Interaction;
class Object;
class BcurveData;
class Dir;
class Relation;
class Solver;
class Vec;
class WrapCut;
class Xform;

class EquivalenceClass : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeEquivalenceClass;
  // Keyed in tag order, member by member.
  using TrueMemberMap = ObjectRefDefPairsMap;

  // No members; reports the creation only with a session.
  explicit EquivalenceClass(Interaction* session,
                            ZEM::EquivalenceClassType type = ZEM::EquivalenceClassTypeIdentical);
  // Reported; the members are copied as given and each one of a member kind registered.
  EquivalenceClass(Interaction* session, ZEM::EquivalenceClassType type,
                   const std::vector<Object*>& members);

  static EquivalenceClass* Create(Interaction* session, const std::vector<Reference*>& references,
                                  ZEM::ResultType* result = nullptr);
  static EquivalenceClass* Create(Interaction* session, ZEM::EquivalenceClassType type,
                                  const std::vector<EquivalenceClass*>& classes,
                                  ZEM::ResultType* result = nullptr);
  static EquivalenceClass* Create(Interaction* session, ZEM::EquivalenceClassType type,
                                  const std::vector<Object*>& objects,
                                  ZEM::ResultType* result = nullptr);
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  // The sessionless form: ids resolved through the session given, nothing registered or bound.
  static EquivalenceClass* CreateNonPersistentFromXML(Interaction* session, SnapshotXMLIO& io);
  bool SerializeNonPersistent(Interaction* session, SnapshotXMLIO& io);
  static ZEM::EquivalenceClassType GetTypeFromText(const std::string& text);
  // One entry per item: (object id, instance id) and the kind (3, 41 or 42).
  static bool DoIOObjectIdList(SnapshotXMLIO& io, std::vector<std::pair<int, int>>& ids,
                               std::vector<int>& kinds, const char* listName,
                               const char* itemName);
  static bool DoIOObjectList(Interaction* session, EquivalenceClass* owner,
                             std::vector<Object*>& objects, SnapshotXMLIO& io,
                             const char* listName, const char* itemName,
                             std::vector<std::pair<int, int>>& ids, bool registerObjects);
  // The older form of the groups (each list led by its true member's pair) into the map.
  bool ConvertRedundantGroups(const std::vector<std::vector<RefDefPair>>& groups,
                              TrueMemberMap& map) const;
  static bool DoIOTrueMemberMap(Interaction* session, EquivalenceClass* owner, SnapshotXMLIO& io,
                                const char* mapName, const char* groupName, const char* pairName,
                                TrueMemberMap& map);

  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // The head only loses its link; any other reference leaves as a member does.
  void RemoveReference(Reference* reference) override;

  // Membership. AddMember adds nothing for an object of another kind and always answers true.
  bool AddMember(Object* member);
  bool RegisterMember(Object* member);
  bool UnregisterMember(Object* member);
  bool RemoveMember(Object* member, ZEM::ResultType* result = nullptr);
  bool RemoveAllMembers();
  bool RemoveFromParents();
  // This class absorbs the other: parents of a type become one, the other's parents hold this
  // class, the relations on its head geometry move to this head, its members come over.
  bool Merge(EquivalenceClass* other, ZEM::ResultType* result);
  // A new class of the same type over the objects, taken out of this one; null with 5 when any
  // object is null, no member or given twice (this class then stays as it was).
  EquivalenceClass* Split(const std::vector<Object*>& objects, ZEM::ResultType* result);
  bool SwapReference(Reference* oldReference, Reference* newReference);
  // The distinct classes directly holding the objects, in the order first met; the count.
  static int FindExistingEquivalenceClasses(const std::vector<Object*>& objects,
                                            ZEM::EquivalenceClassType type,
                                            std::vector<EquivalenceClass*>& out);
  static int FindExistingEquivalenceClassesForRefDefPairs(Interaction* session,
                                                          const std::vector<RefDefPair>& pairs,
                                                          std::vector<EquivalenceClass*>& out);
  // The replaced member; null, nothing changed, for a bad index or a null or unchanged member.
  Object* ReplaceMember(int index, Object* member);
  // Fills a place left empty while reading: stored and registered, nothing reported.
  bool UpdateMember(int index, Object* member);
  void AddUsingObject(Object* object);
  void RemoveUsingObject(Object* object);

  ZEM::EquivalenceClassType GetType() const { return m_type; }
  bool IsIdenticalClass() const { return m_type == ZEM::EquivalenceClassTypeIdentical; }
  bool IsSameAxisClass() const { return m_type == ZEM::EquivalenceClassTypeSameAxis; }
  const std::vector<Object*>& GetMembers() const { return m_members; }
  int GetMembers(std::vector<Object*>& out) const;
  // With records: every pair reachable through a member (redundant ones included for an
  // identical class), appended with the member it belongs to.
  int GetMembers(std::vector<Object*>& out,
                 std::vector<std::pair<RefDefPair, Reference*>>* records) const;
  Object* GetMember(int index) const;
  int GetMemberCount() const { return static_cast<int>(m_members.size()); }
  int FindMember(Object* member) const;
  bool HasMember(Object* member) const;
  bool IsMemberListEmpty() const { return m_members.empty(); }
  int GetUsingObjects(std::vector<Object*>& out) const;
  int GetUsingObjectCount() const { return static_cast<int>(m_usingObjects.size()); }
  int GetParentCount() const { return GetUsingObjectCount(); }
  int FindParent(Object* object) const;
  bool HasParent(Object* object) const;
  // Appends a (class, instance) pair per using class or equivalence-class reference.
  void GetParents(std::vector<EquivalenceClass*>& classes, std::vector<Instance*>& instances) const;
  int GetUsingReferenceCount() const;
  int GetUsingReferences(std::vector<Object*>& out) const;
  Reference* GetHeadReference() const { return m_headReference; }
  // Geometry of the class: the kernel class code of its kind (500 none) and, in the outputs
  // given, the analytic description with the transform applied.
  int32_t GetGeometryDefinition(const Xform* transform, Vec* position, Dir* direction,
                                double* radius, double* halfAngle, double* minorRadius,
                                Dir* referenceDirection, BcurveData* bcurve, ZEMBody* body,
                                int32_t* partition) const;
  DimSysGType GetQSMGType() const;
  static GeometrySubtype GetGeometrySubtype(ZEM::EquivalenceClassType type, DimSysGType gtype);
  Reference* GetOrMakeHeadReference(bool make);
  // A geometry entity and a reference to it for the class as a whole; nothing when there is one.
  void MakeHeadReference();
  // The first live topological reference member not relaxed; identical classes only.
  bool GetRepresentativeMember(RefDefPair& out);
  bool GetRepresentativeRefDef(RefDefPair& out, ZEM::ReferenceBehaviour& behaviour,
                               GeometrySubtype& subtype, bool useHead);
  FoundData* GetFoundData() const { return m_foundData; }
  FoundDataMember* GetFoundDataMember() const { return m_foundDataMember; }
  void SetFoundData(FoundData* foundData);
  void SetFoundDataMember(FoundDataMember* member);
  bool IsRelaxed() const;

  // The bodies the class lives on: by the head, else by the first member; null for a class over
  // equivalence-class references.
  ZEMPart GetOwningPart() const;
  bool IsOwningPartNull() const;
  // The instances of the equivalence-class references below an assembly-level class; the count.
  int GetInstances(std::vector<Instance*>& out) const;
  // Walks below (or above) visit each class once, so a cycle read from a file ends.
  void GetAllMembers(std::vector<Object*>& out) const;
  void GetAllReferences(std::vector<RefDefPair>& out, bool includeHead) const;
  void GetAllReferenceObjects(std::vector<Reference*>& out, bool includeHead) const;
  void GetAncestors(std::vector<EquivalenceClass*>& out) const;
  // Whether the class's references lie in one wrap cut of the session, written to out; never
  // for a same-shape class.
  bool IsWrapCutClass(WrapCut** out) const;
  // Appends the wrap cut of this class, then those of the classes below it.
  void FindAllWrapCuts(std::vector<WrapCut*>& out) const;
  // The wrap cut's plates, connectors and the cut itself; result is the first failing code.
  static void AddWrapCutToSolver(Solver* solver, WrapCut* wrapCut, ZEM::ResultType& result);
  int FindRelations(std::vector<Relation*>& out,
                    std::optional<ZEM::RelationType> type = std::nullopt) const;
  static std::string ToString(Object* object);
  static int SortAndCompareObjects(const std::vector<Object*>& a, const std::vector<Object*>& b,
                                   CompareMode mode, bool shallow);

  // Redundant groups: entities that are the same geometry again, filed under the member (the true
  // member) they duplicate.
  void AddRedundantGroup(Object* trueMember);
  void AddRedundantGroup(Object* trueMember, const std::vector<RefDefPair>& pairs);
  void ClearRedundantGroups();
  int GetRedundantMembers(std::vector<RefDefPair>& out) const;
  int GetMembersIncludingRedundantForIdenticalECOnly(std::vector<RefDefPair>& out) const;
  const TrueMemberMap& TestGetRedundantGroups() const { return m_trueMembers; }
  static bool IsReferenceInIdenticalClass(Reference* reference);
  // The reference's own pair and its group's live pairs; the size of out afterwards.
  int GetRedundantMembersOfReference(Reference* reference, std::vector<RefDefPair>& out) const;
  // The true member whose redundant group holds the pair; null when none.
  Object* GetTrueMemberForRefDefPair(const RefDefPair& pair) const;
  // The identical-type class using the pair, null when none (or the pair's membership in it is
  // relaxed); whether the pair is its head and its members' pairs go out when asked for.
  static EquivalenceClass* RefDefPairGetUsingIdenticalClass(Interaction* session,
                                                            const RefDefPair& pair, bool* isHead,
                                                            std::vector<RefDefPair>* members);
  // Whether a member reference's kernel geometry class may be in a class of the type.
  static bool IsGeometryClassAllowed(ZEM::EquivalenceClassType type, int geometryClass);
  // Whether a class of the member type and geometry kind may be a member of the parent type.
  static bool IsMemberClassAllowed(ZEM::EquivalenceClassType parent,
                                   ZEM::EquivalenceClassType member, int memberKind);
  // Whether references heading classes of these types (null for an ordinary reference) and
  // geometry kinds may carry a relation of the type; with no head at all, always.
  static bool IsRelationAllowedOnHeadReferences(
      ZEM::RelationType type, std::vector<ZEM::EquivalenceClassType const*> const& heads,
      std::vector<int> const& kinds);
  // The first of the reference's classes whose head it is.
  static bool IsHeadReference(Reference* reference, EquivalenceClass** out);
  // Valid, then satisfied by a one-off solve; findings are counted and appended when asked for.
  bool IsValidAndSatisfied(ZEM::ResultType& result, int* count, std::vector<int32_t>* tags,
                           std::vector<ZEM::InvalidityType>* codes);
  // The class and every class below it put alone into a temporary solver; false when that
  // cannot be set up.
  bool IsSatisfied(bool& satisfied);
  // Whether a found class of the current type over geometry of the kernel class may take the new
  // type: from Identical to a type the geometry carries, or from SamePlane or SameAxis to
  // SameDirection.
  static bool IsTypeChangeAllowed(ZEM::EquivalenceClassType newType,
                                  ZEM::EquivalenceClassType currentType, int32_t geometryClass);

  // Whether the true-member map was readable when the class was read.
  bool GetRedundantGroupsValid() const { return m_redundantGroupsValid; }
  void SetRedundantGroupsValid(bool valid) { m_redundantGroupsValid = valid; }
  const TrueMemberMap& GetTrueMemberMap() const { return m_trueMembers; }

 private:
  ZEMPart OwningPart(std::vector<const EquivalenceClass*>& visited) const;
  int32_t DefaultKind() const;
  int32_t Definition(const Xform* transform, Vec* position, Dir* direction,
                     double* radius, double* halfAngle, double* minorRadius,
                     Dir* referenceDirection, BcurveData* bcurve, ZEMBody* body, int32_t* partition,
                     std::vector<const EquivalenceClass*>& visited,
                     bool* described = nullptr) const;
  bool RepresentativeRefDef(RefDefPair& out, ZEM::ReferenceBehaviour& behaviour, bool useHead,
                            std::vector<const EquivalenceClass*>& visited);
  int Instances(std::vector<Instance*>& out, std::vector<const EquivalenceClass*>& visited) const;

  bool MoveHeadRelations(EquivalenceClass* other, ZEM::ResultType& code);
  bool ServePendingMembers(SnapshotXMLIO& io);
  bool ServePendingTrueMembers(SnapshotXMLIO& io);

  std::vector<Object*> m_members;
  std::vector<Object*> m_usingObjects;
  ZEM::EquivalenceClassType m_type = ZEM::EquivalenceClassTypeIdentical;
  Reference* m_headReference = nullptr;
  FoundData* m_foundData = nullptr;
  FoundDataMember* m_foundDataMember = nullptr;
  TrueMemberMap m_trueMembers;
  bool m_redundantGroupsValid = true;
};

// The type as its enumeration text; readEmpty tells whether the text read was empty.
bool DoIOEquivalenceClassType(SnapshotXMLIO& io, const char* name, ZEM::EquivalenceClassType& type,
                              bool* readEmpty = nullptr);

}  // namespace ZEMUNIT015
