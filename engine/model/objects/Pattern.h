// The abstract face pattern: a structure object whose member lists are the occurrences of a
// repeated group of faces (or of one child structure each), with one face type per position.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/TaggedEntityPtrLessThan.h"
#include "foundation/ZEMBody.h"
#include "model/objects/StructureObject.h"

namespace ZEMUNIT015 {

class PatternPosition;
class Reference;
class Xform;

class Pattern : public StructureObject {
 public:
  // 0 unclassified, 1 ignored (not treated as patterned), 2 patterned.
  using PatternFaceType = int32_t;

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
  // One list per direction: columns (x) first, rows (y) second; a circular kind uses the first.
  virtual bool ApplyEditPatternActions(const std::vector<ZEM::EditFacePatternActionType>&,
                                       const std::vector<ZEM::EditFacePatternActionType>&) {
    return false;
  }
  virtual ZEM::FacePatternSpacingBehaviourType GetSpacingBehaviour(
      const StructureObject* asker) const;
  virtual bool ComposePositionTransform(const std::vector<int>& from, const std::vector<int>& to,
                                        Xform& xform) = 0;
  virtual bool GetOccurrenceTransform(int from, int to, Xform& xform) = 0;
  // Replaces the output.
  virtual void GetUsedOccurrenceIndices(std::vector<int>& out);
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

  // The filtered faces of the occurrences missing from the occurrence list.
  void GetMissingOccurrenceFaces(std::vector<Reference*>& faces) const;
  // Replaces the output; false outside the occurrences or for an empty one.
  bool GetFilteredFacesFromOccurrence(int occurrence, std::vector<Reference*>& out) const;
  // The images of one face in every occurrence; position is the face's position (in the child
  // for a pattern of patterns), -1 when none. keepEmpty keeps a null for a missing image.
  bool GetPatternedFaces(int32_t tag, int& position, std::vector<Reference*>& out,
                         bool keepEmpty) const;
  void GetPatternedFaces(int32_t face, std::vector<Reference*>& out) const {
    int position = -1;
    GetPatternedFaces(face, position, out, false);
  }
  bool GetPatternedFacesFromIndex(int& position, std::vector<Reference*>& out,
                                  bool keepEmpty) const;
  bool GetPatternedFacesFromParent(int32_t tag, int& position, std::vector<Reference*>& out,
                                   bool keepEmpty) const;
  // A pattern of patterns: the face at the position of every occurrence of every child.
  bool ExpandPatternedFacesFromChildren(int position, std::vector<Reference*>& out,
                                        bool keepEmpty) const;
  // The pattern's faces after its filters, appended.
  void GetFilteredFaces(std::vector<int32_t>& out) const;
  // Appends each filtered face's reference-definition pair.
  void AppendFilteredFaces(std::vector<RefDefPair>& out) const;

 protected:
  std::vector<PatternFaceType>& MutablePatternFaceTypes() { return m_faceTypes; }
  void ClearCaches() const;
  void MembersChanged() override { ClearCaches(); }

 private:
  bool GetOccurrenceIndex(int32_t tag, int& occurrence, int* position, int* parentOccurrence,
                          VisitedSet& path) const;
  // The filtered-face walk: every reference contributing, children in place.
  void VisitFilteredFaces(const std::function<void(Reference*)>& visit, int occurrence,
                          VisitedSet& visited) const;

  std::vector<PatternFaceType> m_faceTypes;
  mutable std::map<Reference*, std::pair<int, int>, TaggedEntityPtrLessThan> m_positionMap;
  mutable std::map<int, bool> m_completeness;
};

}  // namespace ZEMUNIT015
