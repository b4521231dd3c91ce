// One geometric relation of a type between an ordered list of references of a session: its
// value, an offset's alignment, a subtype and a sense per reference, end data and help data per
// reference, and the found data that produced it and the members that relax it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "model/base/RelationBindableObject.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/GeometrySubtype.h"
#include "solver/dimsys/HelpData.h"

namespace ZEMUNIT015 {

class EquivalenceClass;
class FoundData;
class Instance;
class FoundDataMember;
class Reference;
class ReferenceBase;
class RelationDefData;
class WrapCut;

class Relation : public RelationBindableObject {
 public:
  // What binds the relation at one reference, and which references support that end.
  struct EndData {
    std::vector<RelationBindableObject*> bindingObjects;
    std::vector<std::pair<Reference*, ZEM::RelationEndBehaviourType>> supportingBehaviours;
  };
  using EndDataMap = std::map<const Reference*, EndData, TaggedEntityPtrLessThan>;
  using HelpDataMap = std::map<const Reference*, HelpData, TaggedEntityPtrLessThan>;
  using SubtypeMap = std::map<Reference*, ZEM::RelationSubtype, TaggedEntityPtrLessThan>;
  using SenseMap = std::map<Reference*, bool, TaggedEntityPtrLessThan>;
  using RelationSet = std::set<Relation*, TaggedEntityPtrLessThan>;

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRelation;

  // Bound with subtype 0 and sense true per reference, reported when the session is given, and
  // measured; not filed.
  Relation(Interaction* session, ZEM::RelationType type, const std::vector<Reference*>& references);
  // No references; the value is kept as given.
  Relation(Interaction* session, ZEM::RelationType type, double value);

  // Null when the references do not fit the type (the reason in result when given).
  static Relation* Create(Interaction* session, ZEM::RelationType type,
                          std::vector<Reference*>& references, ZEM::ResultType* result);
  static Relation* CreateBinary(Interaction* session, ZEM::RelationType type, Reference* a,
                                Reference* b);
  static Relation* CreateUnary(Interaction* session, ZEM::RelationType type, Reference* a);
  // Reading only: the relation read from the next "Relation" element, filed in the session;
  // null (the half-read relation destroyed) on failure.
  static Relation* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // The same for the non-persistent object manager: no session, nothing bound, not filed.
  static Relation* CreateNonPersistentFromXML(Interaction* session, SnapshotXMLIO& io);
  // Member text with or without the enumeration's name, any letter case; the table's end value
  // (Fixed for the type, 0 for the others) for a text that matches no member.
  static ZEM::RelationType GetTypeFromString(const char* text);
  static ZEM::RelationSubtype GetSubtypeFromString(const char* text);
  static ZEM::AlignmentType GetAlignmentFromString(const char* text);
  static ZEM::RelationEndBehaviourType GetEndBehaviourFromString(const char* text);
  static ZEM::ReferenceHelpDataType GetHelpDataTypeFromString(const char* text);

  // Types 0 to 6 and 20 carry a value.
  static bool IsValueType(ZEM::RelationType type);
  static bool IsReferenceCombinationValid(Interaction* session, std::vector<Reference*>& references,
                                          ZEM::RelationType type, ZEM::ResultType* result);
  bool IsReferenceCombinationValid() const;
  // The value the model shows now; false (value 0) for a type without value or when the solver
  // cannot measure. An offset between non-analytic faces is measured through the toolkit.
  bool MeasureRelationValueAndValidate(double& value, bool& valid);
  // A face on a surface that is no plane, cylinder, cone, sphere or torus, or such a bare surface.
  bool ContainsNonAnalyticReferences() const;
  // The class of the geometry a subtype takes of the entity: 500 for the boundary itself, 503
  // when the geometry has no such centre or axis.
  static int32_t GetEffectiveGeomType(int32_t entity, ZEM::RelationSubtype subtype);
  // Solved alone in a temporary solver; false when the check cannot be made.
  bool IsSatisfied(bool& satisfied);

  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  // Leaves the lists and maps in place for rollback.
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  void RemoveReference(Reference* reference) override;
  bool Serialize(SnapshotXMLIO& io) override;
  // References resolved in the given session; nothing is bound; the relations bound to this
  // one are listed and help data is left out.
  bool SerializeNonPersistent(Interaction* session, SnapshotXMLIO& io);
  const std::vector<Reference*>& GetDefiningReferenceArray() const override { return m_references; }

  ZEM::RelationType GetType() const { return m_type; }
  double GetValue() const { return m_value; }
  ZEM::AlignmentType GetAlignment() const { return m_alignment; }
  int32_t GetConfigureId() const { return m_configureId; }
  const std::vector<Reference*>& GetReferences() const { return m_references; }
  int GetNumReferences() const { return static_cast<int>(m_references.size()); }
  // The reference at the index, null when out of range.
  Reference* GetReference(int index) const;
  // 0 when absent.
  ZEM::RelationSubtype GetRelationSubtype(Reference* reference) const;
  // The subtype of the first reference without instance on the entity; 0 when none.
  ZEM::RelationSubtype GetRelationSubtype(int32_t entity) const;
  // True when absent.
  bool GetReferenceSense(Reference* reference) const;
  // Parallel, perpendicular, coincident and concentric relations in a session with wrap cuts:
  // true when the reference-sense lookup finds an entry, written to instance.
  bool KeepsReferenceSense(Instance*& instance) const;
  bool GetIsDangling() const;
  const std::set<FoundDataMember*, TaggedEntityPtrLessThan>& GetFoundDataMembers() const {
    return m_foundDataMembers;
  }
  FoundData* GetFoundData() const { return m_foundData; }
  bool GetIsCreatedByConfigure() const { return m_isCreatedByConfigure; }
  const HelpDataMap& GetReferenceHelpDataMap() const { return m_helpData; }
  // Type 0 and no values when the reference has none.
  void GetReferenceHelpData(const Reference* reference, int& type,
                            std::vector<double>& values) const;
  const EndData* GetEndData(const Reference* reference) const;
  // The iterator is the record, or the map's end when there is none.
  bool GetEndData(const Reference* reference, EndDataMap::const_iterator& found) const;
  bool HasEndData(const Reference* reference) const;
  const EndDataMap& GetEndDataMap() const { return m_endData; }
  // Fills out with the references whose end data are supported by the reference with kind 0;
  // true when there is any.
  bool GetEndDataOwnersOfReference(const Reference* reference, std::vector<Reference*>& out) const;
  const SubtypeMap& GetRelationSubtypeMap() const { return m_subtypes; }
  const SenseMap& GetReferenceSenseMap() const { return m_senses; }

  // False, and nothing changes, when the references with this one do not fit the type.
  bool AddReference(Reference* reference);
  // The new reference takes the old one's place; false, and nothing changes, when the old one
  // is not held, the new one already is, or the swapped list does not fit the type.
  bool SwapReference(Reference* oldReference, Reference* newReference);
  void SetValue(double value);
  void SetAlignment(ZEM::AlignmentType alignment);
  bool SetRelationSubtype(Reference* reference, ZEM::RelationSubtype subtype, bool remeasure);
  // Nothing happens when the sense is already the stored one.
  void SetReferenceSense(Reference* reference, bool sense, bool remeasure);
  // An empty record removes the reference's record.
  void SetEndData(Reference* reference, const EndData& data);
  void SetReferenceHelpData(const Reference* reference, ZEM::ReferenceHelpDataType type,
                            const std::vector<double>* values);
  void SetFoundData(FoundData* foundData);
  void AddFoundDataMember(FoundDataMember* member);
  void RemoveFoundDataMember(FoundDataMember* member);
  // Not reported: configure's own bookkeeping.
  void SetConfigureId(int32_t id) { m_configureId = id; }
  void SetIsCreatedByConfigure(bool created);
  // The procedural feature whose construction made the relation, 0 for none; journalled but
  // not part of the snapshot element.
  int32_t GetCPF() const { return m_cpf; }
  void SetCPF(int32_t feature);
  void SetProceduralFeature(int32_t feature) { SetCPF(feature); }

  // Some record lists the object among its supporting references.
  bool HasEndDataReference(const Reference* object) const;
  // Moving wins over PotentiallyFixed over Fixed; false (and Moving) when never listed.
  bool GetSupportingBehaviour(const Reference* object,
                              ZEM::RelationEndBehaviourType& behaviour) const;
  // The weakest behaviour of the reference over the relation's end entries; false when the
  // reference is no end.
  bool GetEndBehaviour(const Reference* reference, ZEM::RelationEndBehaviourType& out) const {
    return GetSupportingBehaviour(reference, out);
  }
  bool GetMovingSupportingObjects(const Reference* reference, std::vector<Reference*>& out) const;
  bool FindEndDataWithMovingSupport(const Reference* object,
                                    std::vector<const Reference*>& out) const;
  // The counters are added to.
  bool CountSupportingEndData(const Reference* reference, int& fixedCount, int& otherCount) const;
  // Clears `out`, then inserts the objects bound by every record of the relation.
  void GetAllBindingObjects(std::set<RelationBindableObject*>& out) const;
  // Every bound-object entry holding the object goes; true when any did.
  bool RemoveBindingObject(RelationBindableObject* object);

  // The relations bound to every pair (of the type when given); false when a pair has no
  // reference or nothing is bound to all. out holds the candidates when the search ended.
  static bool FindBetweenReferences(Interaction* session, const std::vector<RefDefPair>& pairs,
                                    const ZEM::RelationType* type, RelationSet* out);
  // Appends, in tag order, the relations equivalent to the record other than its own; answers
  // the size of out.
  static int FindExisting(Interaction* session, RelationDefData* record,
                          std::vector<Relation*>* out);
  // The other relations equivalent to this one.
  int FindDuplicates(std::vector<Relation*>& out);
  // The equivalent relations, or a new one made and filed when the references fit the type
  // (created tells which); out stays empty when they do not.
  static bool FindOrCreate(Interaction* session,
                           std::vector<std::pair<Reference*, ZEM::RelationSubtype>>& pairs,
                           ZEM::RelationType type, double value, std::vector<Relation*>& out,
                           bool& created);
  static bool FindOrCreate(Interaction* session, RelationDefData* record,
                           std::vector<Relation*>& out, bool& created);
  static Relation* FindRigidRelationForGeometricMirror(Interaction* session,
                                                       const std::vector<RefDefPair>& pairs);

  // The type's text, " tag=", the tag, " id=", the entity id.
  std::string GetDebugText() const;

  // The found data is in the relaxed state.
  bool IsRelaxed() const;
  bool IsRigidRelationForGeometricMirror(std::vector<Relation*>* symmetricRelations) const;
  // Value types measured again; the direction, distance and radius types tested on the analytic
  // geometry of the first two references; every other type holds.
  bool IsGeometricallySatisfied();
  bool CheckAnalyticGeometry(ZEM::RelationType type,
                             const std::vector<Reference*>& references) const;
  // ---- Offsets as the toolkit sees them: an offset type (51120 opposed, 51121 aligned) and a
  // signed distance ----
  // Of the first two references with their senses; Offset relations only.
  bool ComputeKWMAlignmentAndValue(int& code, double& value);
  // orient1: entity 2 lies on the side entity 1's normal points to; orient2 the other way round.
  // The senses stand in for a face's own for entities that are not faces.
  static bool ComputeKWMAlignmentAndValueForGivenEntities(Interaction* session, int32_t entity1,
                                                          int32_t entity2, bool sense1,
                                                          bool sense2, int& code, double& value,
                                                          bool& orient1, bool& orient2,
                                                          bool& usedBruteForce);
  static bool ComputeFaceOrientationAndDistanceForAxialFaces(int32_t entity1, bool sense1,
                                                             int32_t entity2, bool sense2,
                                                             int32_t geometryClass, bool& orient1,
                                                             bool& orient2, double& distance);
  // Entity 2's surface is entity 1's offset by the given distance.
  static bool ComputeFaceOrientationForOffsetFaces(int32_t entity1, int32_t entity2,
                                                   double offset, bool& orient1, bool& orient2);
  // Lines and circles of profiles; anything else answers true with nothing set.
  static bool ComputeProfileEdgeOrientationAndDistanceForOffset(Interaction* session,
                                                                int32_t entity1, bool sense1,
                                                                int32_t entity2, bool sense2,
                                                                int32_t geometryClass,
                                                                bool& orient1, bool& orient2,
                                                                double& distance);
  // Along entity 1's normal from the middle of its surface's uv box to the other surface.
  static bool ComputeFaceOrientationAndDistanceByBruteForce(int32_t entity1, int32_t surface1,
                                                            int32_t entity2, int32_t surface2,
                                                            bool sense1, bool sense2,
                                                            double& distance,
                                                            bool& entity1InFront,
                                                            bool& entity2InFront,
                                                            bool* sameDirection);
  // Entity 2's surface is an offset surface of entity 1's.
  static bool IsOffsetFaceOf(int32_t entity1, int32_t entity2, double& offset);
  // The toolkit's offset type and the two signed values (the second negated when aligned);
  // measured between the entities given, or the references when both are 0.
  bool GetOrCalculateKWMAlignmentAndOffsetValues(int& code, double& value1, double& value2,
                                                 int32_t entity1, int32_t entity2);
  // An Offset relation between non-analytic faces holds in the model.
  bool ValidateNonAnalyticOffsetRelation();
  // An offset surface of entity 1 at the distance lies where entity 2's surface is.
  bool BuildTheoreticalOffsetAndCompareToCurrentOffset(int32_t entity1, int32_t entity2,
                                                       double offset);
  // An offset between a1 and a2 carried over to the coincident pair (b1, b2); false when an
  // alignment cannot be computed.
  static bool ConvertOffsetToOtherPairOfCoiFaces(Interaction* session, int32_t a1, bool senseA1,
                                                 int32_t a2, bool senseA2, int32_t b1,
                                                 bool senseB1, int32_t b2, bool senseB2,
                                                 ZEM::AlignmentType alignment, double value,
                                                 ZEM::AlignmentType& newAlignment,
                                                 double& newValue);
  // Between points, lines and planes (the normal for a plane); -1 when not comparable.
  static double GetDistanceBetweenGeometries(int32_t class1, const Vec& p1, const Dir& d1,
                                             int32_t class2, const Vec& p2, const Dir& d2);
  // Valid, then satisfied by the model; findings are counted and appended when asked for.
  bool IsValidAndSatisfied(ZEM::ResultType& result, int* count, std::vector<int32_t>* tags,
                           std::vector<ZEM::InvalidityType>* codes);
  // A Coincident relation putting profile or sketch points on profile or sketch edges; the pairs
  // in reference order, entry k of one list with entry k of the other.
  bool IsLiesOnEdgeRelation(std::vector<RefDefPair>& first, std::vector<RefDefPair>& second) const;
  // Every reference but a Symmetric or CoPlaxis relation's plane heads a class; classes gets one
  // entry (null for no head) per such reference.
  bool IsBetweenEquivalenceClasses(std::vector<EquivalenceClass*>* classes) const;
  bool IsBoundToEmptyEquivalenceClass() const;
  // A Symmetric relation whose two construction lines belong to mirror rigid relations; the list,
  // when given, is replaced by the two.
  bool IsSymmetricRelationBetweenRigidRelations(std::vector<Relation*>* rigidRelations) const;
  // A Tangent relation whose two sides touch at an edge or a vertex, directly or through members
  // of the identical classes they head. The lists given are cleared and get the touching pairs;
  // found maps each reference's pair to its member's.
  bool IsTangentAtEdgeRelation(std::vector<std::pair<RefDefPair, Reference*>>* firsts,
                               std::vector<std::pair<RefDefPair, Reference*>>* seconds,
                               bool firstOnly, std::map<RefDefPair, RefDefPair>* found) const;
  // The first touching pair's references with the relation's subtypes.
  bool IsTangentAtEdgeRelation(std::vector<std::pair<Reference*, GeometrySubtype>>& out) const;
  bool ContainsProfileEntities() const;
  // Parallel to Concentric only: the references lie on one wrap cut of the session.
  bool IsWrapCutRelation(WrapCut*& wrapCut) const;
  // The entity pairs that satisfy a Symmetric, Tangent or Offset relation, by the session's
  // geometric finder; true when the two lists are of one length.
  bool GetPairsThatSatisfyRelation(int& count, std::vector<RefDefPair>& firsts,
                                   std::vector<RefDefPair>& seconds) const;

  // For validity tests only: bound without checks or reports; mode 1 spoils the type code,
  // mode 2 adds the session pointer and a null as references.
  static Relation* TestCreateInvalid(int mode, Interaction* session, ZEM::RelationType type,
                                     double value, Reference* a, Reference* b, Reference* c);
  // The counterpart of TestCreateInvalid with the same mode.
  void TestDestroyInvalid(int mode);

 private:
  int CompareReferences(Relation* other, CompareMode mode);
  int CompareAtPosition(Relation* other, Reference* mine, Reference* theirs, CompareMode mode);
  int CompareMirrorLines(Relation* other);
  bool IsMirrorRigid() const;
  void Remeasure();
  void AppendBound(Reference* reference);
  bool IsListedAsSupport(const Reference* reference) const;
  bool IsListedAsBinder(const RelationBindableObject* object) const;
  // Brings the reference's bindings of this relation to one per entry in the list, plus one
  // when it only supports end data.
  void SyncBinding(Reference* reference);
  void SyncBinding(RelationBindableObject* object);
  void SyncEndDataBindings(const EndData& data);
  void UnbindAll(Reference* reference);
  bool SerializeAs(Interaction* session, SnapshotXMLIO& io, bool persistent);
  bool DoIOReferences(Interaction* session, SnapshotXMLIO& io, bool persistent);
  bool DoIOEndData(Interaction* session, SnapshotXMLIO& io, bool persistent);
  bool DoIOBoundRelations(Interaction* session, SnapshotXMLIO& io);
  bool DoIOHelpData(Interaction* session, SnapshotXMLIO& io);
  // Reads a reference id and resolves it; an id that names no reference is recorded with the
  // relation's own id and code 4.
  bool DoIOReferenceRef(Interaction* session, SnapshotXMLIO& io, const Reference*& reference);

  ZEM::RelationType m_type;
  double m_value = 0.0;
  int32_t m_configureId = 0;
  std::vector<Reference*> m_references;
  EndDataMap m_endData;
  HelpDataMap m_helpData;
  SubtypeMap m_subtypes;
  SenseMap m_senses;
  FoundData* m_foundData = nullptr;
  std::set<FoundDataMember*, TaggedEntityPtrLessThan> m_foundDataMembers;
  ZEM::AlignmentType m_alignment = ZEM::AlignmentTypeCurrent;
  bool m_isCreatedByConfigure = false;
  int32_t m_cpf = 0;
};

}  // namespace ZEMUNIT015
