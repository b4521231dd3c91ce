// One place in a pattern: a whole occurrence, one face of it, one of the pattern's defining
// references (occurrence -3 or -4), or, in a pattern of patterns, a place in a child. A plain
// value ordered by PatternPositionLessThan; it does not own the pattern.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "model/objects/PatternPositionLessThan.h"

namespace ZEMUNIT015 {

class Interaction;
class Pattern;
class Xform;

class PatternPosition {
 public:
  static constexpr int kFirstAxis = -3;
  static constexpr int kSecondAxis = -4;
  static constexpr int kNoAxis = -2;

  PatternPosition() = default;
  // The face index is dropped when the pattern's occurrences move rigidly; pattern not null.
  PatternPosition(Pattern* pattern, int occurrence, int face);
  PatternPosition(const PatternPosition& other) = default;
  PatternPosition& operator=(const PatternPosition& other) = default;

  static PatternPosition MakeAxisPosition(int tag, Pattern* pattern);
  static PatternPosition MakeChildAxisPosition(int tag, Pattern* child, int occurrence,
                                               Pattern* parent);
  PatternPosition GetFirstOccurrencePosition() const;

  Pattern* GetPattern() const { return m_pattern; }
  int GetOccurrenceIndex() const { return m_occurrenceIndex; }
  int GetFaceIndex() const { return m_faceIndex; }

  // Appends the tags of what the position denotes; 0 stands for a missing entry.
  void GetEntities(std::vector<int>& out, bool includeIgnored) const;
  // True with the tag when the position denotes exactly one entity.
  bool GetSingleEntity(int& tag) const;
  bool GetUniqueEntity(int& tag) const { return GetSingleEntity(tag); }
  bool GetRigidOccurrences() const;
  // -1 when every occurrence entry is null.
  int GetChildPatternOccurrenceCount() const;
  void GetDefiningReferencePositions(std::set<PatternPosition, PatternPositionLessThan>& out) const;
  // The rigid transform carrying occurrence from onto the position.
  bool GetTransformFromOccurrence(int from, Xform& xform) const;
  bool GetDrivingPosition(PatternPosition& out) const;
  // The position whose change this one follows: in a rectangular pattern with rigid occurrences
  // the first occurrence of its row (when that is not the first row), else occurrence 0; false
  // when the position is occurrence 0 itself.
  bool GetMasterPosition(PatternPosition& master) const;
  std::vector<int> GetRowOccurrencesAfterRowStart() const;
  bool IsExtremePosition() const;
  bool IsAxisPosition() const {
    return m_occurrenceIndex == kFirstAxis || m_occurrenceIndex == kSecondAxis;
  }
  bool IsChildAxisPosition() const {
    return m_faceIndex == kFirstAxis || m_faceIndex == kSecondAxis;
  }
  bool IsFirstOccurrence() const { return m_occurrenceIndex == 0; }
  bool IsRowStart() const;
  std::string ToString() const;
  std::string PatternBehaviourToString() const;

  // -3 or -4 for the entity of a defining reference, -2 for any other.
  static int GetAxisIndexOfEntity(int tag, Pattern* pattern);
  // The single child of the occurrence; null for another number of entries.
  static Pattern* GetChildPatternOfOccurrence(Pattern* pattern, int occurrence);
  static bool GetSingleParentPatternOfChild(Pattern* child, Pattern*& parent);
  static bool GetStringOfOccurrenceAndFaceIndexOfEntityInPattern(Pattern* pattern, int tag,
                                                                 std::string& text);
  static bool TestGetFaceIndexOfEntityInPattern(Pattern* pattern, int tag, int& face);
  static bool TestGetOccurrenceIndexOfEntityInPattern(Pattern* pattern, int tag, int& occurrence);
  static bool TestGetPatternOfEntity(Interaction* session, int tag, Pattern*& pattern);

 private:
  // The first direction's count of a rectangular pattern; 0 for other kinds.
  int RowLength() const;

  Pattern* m_pattern = nullptr;
  int m_occurrenceIndex = -1;
  int m_faceIndex = -1;
};

}  // namespace ZEMUNIT015
