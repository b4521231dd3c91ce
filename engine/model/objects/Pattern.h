// The abstract face pattern: a structure object whose member lists are the occurrences of a
// repeated group of faces (or of one child structure each), with one face type per position.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/StructureObject.h"

namespace ZEMUNIT015 {

class PatternPosition;
class Reference;
class Xform;

class Pattern : public StructureObject {
 public:
  // 0 unclassified, 1 ignored (not treated as patterned), 2 patterned.
  using PatternFaceType = int32_t;

  // Rigid feature -> the pattern that implied it first.
  using ImpliedFeatures = std::map<int32_t, Pattern*>;
  // Pattern (in tag order) -> the (rigid feature, occurrence) pairs it implies.
  using PatternFeatures =
      std::map<Pattern*, std::set<std::pair<int32_t, int>>, TaggedEntityPtrLessThan>;

  explicit Pattern(Interaction* session) : StructureObject(session) {}

  // The face types too; the caches are dropped, since the restored entries need not match them.
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void RemoveReference(Reference* reference) override;

  void GetAllLeafReferences(std::vector<Reference*>& out, bool withDefining) const override;
  using StructureObject::GetAllLeafReferencesRecursive;
  void GetAllLeafReferencesRecursive(std::vector<Reference*>& out, bool withDefining,
                                     VisitedSet& visited) const override;
  // The last occurrence's entries first, each occurrence in its own order; nulls kept.
  void GetAllChildObjects(std::vector<Object*>& out, bool withDefining) const override;

  virtual bool SupportsRedundantRuleFaces() { return true; }
  // Every kind answers its member lists.
  virtual std::vector<std::vector<Object*>>& GetOccurrences() { return MutableStructureMembers(); }
  virtual const std::vector<std::vector<Object*>>& GetOccurrences() const {
    return GetStructureMembers();
  }
  virtual bool GetOccurrenceCompleteness(int mode, bool& complete);
  virtual bool ClearOccurrence(int occurrence);
  virtual void AppendDefiningReferences(std::vector<Reference*>&) {}
  virtual void SelectReferenceOccurrences(const std::map<int, std::vector<int>>& groups,
                                          int facesPerOccurrence, std::vector<int>& out) = 0;
  // One action per occurrence (keep, remove, insert an empty one); false when they do not fit.
  // The pattern may destroy itself when no occurrence is left.
  virtual bool ApplyEditPatternActions(std::vector<ZEM::EditFacePatternActionType>&) {
    return false;
  }
  virtual ZEM::FacePatternSpacingBehaviourType GetSpacingBehaviour(
      const StructureObject* asker) const;
  virtual bool ComposePositionTransform(const std::vector<int>& from, const std::vector<int>& to,
                                        Xform& xform) = 0;
  virtual bool GetOccurrenceTransform(int from, int to, Xform& xform) = 0;
  // Replaces the output.
  virtual void GetUsedOccurrenceIndices(std::vector<int>& out) const;
  // One list per occurrence, filled for the used occurrences only.
  virtual void GetFilteredFacesOfOccurrences(std::vector<std::vector<Reference*>>& out) const;
  // The occurrence the others are compared with, -1 when none dominates; tag 0 names no face.
  int GetMostCompleteOccurrence(int32_t tag);
  // Whether the solver may treat the pattern sparsely.
  virtual bool IsSupportedForSparseSolving(bool firstOnly, bool inRigid) = 0;
  virtual bool IsExtremeOccurrencePosition(const PatternPosition&) { return true; }

  // Face types.
  PatternFaceType GetPatternFaceType(int position) const;
  bool SetPatternFaceType(PatternFaceType type, int position);
  bool HasPatternFacesToIgnore() const;

  // True when the pattern's occurrences move rigidly.
  bool GetRigidOccurrences() const;
  static bool IsFullyRigid(const Pattern* pattern);

  // Clears the completeness cache and reports the change; every setter calls it first.
  void MarkModified();
  // The older snapshots' flag: present and value stay false unless the text reads true or false.
  static bool ReadRigidOccurrencesAttribute(SnapshotXMLIO& io, bool& present, bool& value);
  // For snapshot reading: no report, no binding.
  bool AddObjectToOccurrence(int occurrence, Object* object);

  int GetOccurrenceCount() const { return static_cast<int>(GetOccurrences().size()); }
  // Empties out; false outside the occurrences; filtered nulls the ignored positions.
  bool GetOccurrence(int occurrence, std::vector<Object*>& out, bool filtered) const;
  void GetFilteredOccurrence(int occurrence, std::vector<Object*>& out) const;
  bool IsOccurrenceMissing(int occurrence) const;
  // For a pattern of patterns, occurrence and position are the child's, parentOccurrence the
  // holder's.
  bool GetOccurrenceIndex(int32_t tag, int& occurrence, int* position,
                          int* parentOccurrence) const;
  // The occurrence holding the entity, negative when none.
  int FindOccurrenceFromTag(int32_t entity, int* faceIndex, bool includeIgnored) const;
  // The face at the tag's position in the occurrence, 0 when there is none.
  int32_t GetCorrespondingFaceInOccurrence(int32_t tag, int occurrence) const;
  void BuildReferencePositionMap() const;
  Pattern* GetFirstChildPattern() const;
  void AppendChildDefiningReferences(std::vector<Reference*>& out) const;
  void AppendChildDefiningReferencesOfOccurrence(int occurrence,
                                                 std::vector<Reference*>& out) const;
  ZEMBody GetBody(ZEM::Version version) const;
  virtual bool CheckStructureValidity(std::vector<TaggedEntity*>& objects,
                                      std::vector<ZEM::InvalidityType>& codes);

  bool TestGetOccurrence(int occurrence, std::vector<Object*>& out, bool filtered) const {
    return GetOccurrence(occurrence, out, filtered);
  }
  bool TestIsOccurrenceMissing(int occurrence) const { return IsOccurrenceMissing(occurrence); }
  bool TestGetFilteredOccurrences(std::vector<std::vector<Object*>>& out) const {
    return GetFilteredOccurrences(out);
  }
  bool TestIdentifyPatternFaceTypes(std::vector<Object*> occurrence, int position) {
    return IdentifyPatternFaceTypes(occurrence, position);
  }
  bool TestGetPatternedFacesFromParent(int32_t tag, int& position, std::vector<Reference*>& out,
                                       bool keepEmpty) const {
    return GetPatternedFacesFromParent(tag, position, out, keepEmpty);
  }
  bool TestFindCommonRPFUnders(const std::vector<int>& occurrences, int facesPerOccurrence,
                               std::vector<int32_t>& unders) {
    return FindCommonRPFUnders(occurrences, facesPerOccurrence, unders);
  }
  void TestInsertRPFsInOccurrence(int occurrence, const std::vector<Object*>& entries,
                                  const std::vector<int32_t>& commonUnders,
                                  ImpliedFeatures& implied, PatternFeatures& patternFeatures) {
    InsertRPFsInOccurrence(occurrence, entries, commonUnders, implied, patternFeatures);
  }
  void TestInsertRedundantRuleFaces(bool firstIsMaster, std::set<int32_t>& faces) {
    InsertRedundantRuleFaces(firstIsMaster, faces);
  }

  // ---- Redundant data that configure collects ----
  // The faces whose rules the repetition makes redundant, and the rigid features that the
  // pattern implies in its other occurrences; the containers are added to, never cleared.
  void InsertRedundantData(bool firstIsMaster, std::set<int32_t>& faces, ImpliedFeatures& implied,
                           PatternFeatures& patternFeatures);
  void InsertRedundantRuleFaces(bool firstIsMaster, std::set<int32_t>& faces);
  void InsertRedundantRuleFacesFromMostCompleteOccurrence(std::set<int32_t>& faces);
  void InsertRedundantRuleFacesFromFirstOccurrence(std::set<int32_t>& faces);
  // groups: live non-ignored face count -> the occurrences with that many, ascending.
  void GroupOccurrencesByLiveFaceCount(std::vector<std::vector<Object*>>& filtered,
                                       std::map<int, std::vector<int>>& groups,
                                       int& facesPerOccurrence, int& maxLive);
  // Per position one under that the rigid features there share in all the occurrences, 0 when
  // none; true when some position has one.
  bool FindCommonRPFUnders(const std::vector<int>& occurrences, int facesPerOccurrence,
                           std::vector<int32_t>& unders);
  void InsertRPFsInOtherOccurrences(const std::vector<int>& referenceOccurrences,
                                    int facesPerOccurrence, ImpliedFeatures& implied,
                                    PatternFeatures& patternFeatures);
  void InsertRPFsInOccurrence(int occurrence, const std::vector<Object*>& entries,
                              const std::vector<int32_t>& commonUnders, ImpliedFeatures& implied,
                              PatternFeatures& patternFeatures);

  // Classifies one position from the occurrence being placed: a blend or chamfer with some of
  // its unders outside the occurrence is ignored, anything else patterned.
  bool IdentifyPatternFaceTypes(const std::vector<Object*>& occurrence, int position);
  // True with the ignored positions nulled; false with an exact copy when none is ignored.
  bool GetFilteredOccurrences(std::vector<std::vector<Object*>>& out) const;
  // One list per occurrence, the used ones filtered, the others empty.
  void GetUsedFilteredOccurrences(std::vector<std::vector<Object*>>& out) const;
  // The filtered faces of the occurrences that GetUsedOccurrenceIndices leaves out; replaces.
  void GetFilteredFacesOfUnusedOccurrences(std::vector<Reference*>& out) const;
  // Replaces the output; false outside the occurrences or for an empty one.
  bool GetFilteredFacesFromOccurrence(int occurrence, std::vector<Reference*>& out) const;
  // The images of one face in every occurrence; position is the face's position (in the child
  // for a pattern of patterns), -1 when none. keepEmpty keeps a null for a missing image.
  bool GetPatternedFaces(int32_t tag, int& position, std::vector<Reference*>& out,
                         bool keepEmpty) const;
  bool GetPatternedFacesFromIndex(int& position, std::vector<Reference*>& out,
                                  bool keepEmpty) const;
  bool GetPatternedFacesFromParent(int32_t tag, int& position, std::vector<Reference*>& out,
                                   bool keepEmpty) const;
  // A pattern of patterns: the face at the position of every occurrence of every child.
  bool ExpandPatternedFacesFromChildren(int position, std::vector<Reference*>& out,
                                        bool keepEmpty) const;
  // The pattern's faces after its filters: the tags appended, the references and the pairs
  // with their behaviour replacing the output.
  void GetFilteredFaces(std::vector<int32_t>& out) const;
  void GetFilteredFaces(std::vector<Reference*>& out) const;
  void GetFilteredFaces(std::vector<RefDefBehaviourPair>& out) const;
  // Appends each filtered face's reference-definition pair.
  void AppendFilteredFaces(std::vector<RefDefPair>& out) const;

 protected:
  std::vector<PatternFaceType>& MutablePatternFaceTypes() { return m_faceTypes; }
  // Makes the objects the members of an occurrence (an index of the occurrences): the old
  // members are let go, the new ones classified and bound (a child structure takes this pattern
  // as a parent); an occurrence that binds nothing is left empty.
  void PlaceOccurrence(const std::vector<Object*>& objects, int occurrence);
  // Lets go of every member of a list taken out of the pattern.
  void ReleaseMembers(const std::vector<Object*>& members);
  // The member kind from a seed, the last entry deciding: 0 for a reference, else 1.
  void SetMemberKindFromSeed(const std::vector<Object*>& seed);
  // Occurrence by occurrence, the members compared as sets; the counts must agree.
  int CompareOccurrences(const Pattern* other, CompareMode mode) const;

  // ---- Snapshot pieces shared by the kinds ----
  // "structureObjectBehaviourType" and "changeSpacingLevel"; present tells whether the text
  // was there (an unknown text reads as AllRigid and counts as present).
  bool SerializeBehaviour(SnapshotXMLIO& io, bool& present);
  // After a read, a face pattern without parents takes its behaviour from the older
  // "rigidOccurrences" flag and the behaviour text; false (nothing set) for a pattern the rule
  // does not touch and for a rigid flag with a behaviour text, which each kind settles.
  bool FixReadBehaviour(bool rigidPresent, bool rigid, bool behaviourPresent);
  // The members of one "Occurrence" element: "OccRef" children for a pattern of faces,
  // "OccObject" for one of structures. A child not read yet leaves a null and a pending record
  // naming pendingIndex; isStructure tells which form was read.
  bool SerializeOccurrenceMembers(SnapshotXMLIO& io, std::vector<Object*>& members,
                                  int pendingIndex, bool& isStructure);
 public:
  // Puts an awaited structure into the occurrences of the patterns that wait for it.
  static bool ServePendingOccurrenceMembers(SnapshotXMLIO& io, StructureObject* awaited);

 protected:
  void ClearCaches() const;
  // The completeness answers by mode, for a kind that adds a mode of its own.
  std::map<int, bool>& CompletenessCache() const { return m_completeness; }
  void MembersChanged() override { ClearCaches(); }

 private:
  bool GetOccurrenceIndex(int32_t tag, int& occurrence, int* position, int* parentOccurrence,
                          VisitedSet& path) const;
  // Whether an entry is a reference to a live kernel entity.
  bool IsLiveFace(Object* entry) const;
  // The filtered-face walk: every reference contributing, children in place.
  void VisitFilteredFaces(const std::function<void(Reference*)>& visit, int occurrence,
                          VisitedSet& visited) const;

  std::vector<PatternFaceType> m_faceTypes;
  mutable std::map<Reference*, std::pair<int, int>, TaggedEntityPtrLessThan> m_positionMap;
  mutable std::map<int, bool> m_completeness;
};

}  // namespace ZEMUNIT015
