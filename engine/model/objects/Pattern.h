// Declared ahead of its own subsystem: the base chain and abstract, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/objects/StructureObject.h"

namespace ZEMUNIT015 {

class Reference;

class Pattern : public StructureObject {
 public:
  explicit Pattern(Interaction* session) : StructureObject(session) {}
  bool HasPatternFacesToIgnore() const;
  int32_t GetPatternFaceType(int faceIndex) const;

  // True when the pattern's occurrences move rigidly.
  bool GetRigidOccurrences() const;
  // The filtered faces of the occurrences missing from the occurrence list.
  void GetMissingOccurrenceFaces(std::vector<Reference*>& faces) const;
  // The occurrence holding the entity, negative when none.
  int FindOccurrenceFromTag(int32_t entity, int* faceIndex, bool flag) const;
  // The occurrence index of the face, negative when none.
  int GetOccurrenceIndex(int32_t face) const;
  void GetFilteredFacesFromOccurrence(int occurrence, std::vector<Reference*>& out) const;
  void GetPatternedFaces(int32_t face, std::vector<Reference*>& out) const;
  // The pattern's faces after its filters.
  void GetFilteredFaces(std::vector<int32_t>& out) const;
  // The face's image in the occurrence, 0 when it has none.
  int32_t GetOccurrenceFace(int occurrence, int32_t face) const;
  // How the spacing may change, as seen from the asker (a parent, or null for the pattern).
  virtual ZEM::FacePatternSpacingBehaviourType GetSpacingBehaviour(StructureObject* asker);
  // Whether the solver may treat the pattern sparsely.
  virtual bool IsSupportedForSparseSolving(bool firstOnly, bool inRigid);
};

}  // namespace ZEMUNIT015
