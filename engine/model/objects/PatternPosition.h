// One place in a pattern: a whole occurrence, one face of it, or a defining reference. Declared
// ahead of its own subsystem with its three fields; it does not own the pattern.
#pragma once

namespace ZEMUNIT015 {

class Pattern;

class PatternPosition {
 public:
  PatternPosition() = default;

  Pattern* GetPattern() const { return m_pattern; }
  int GetOccurrenceIndex() const { return m_occurrenceIndex; }
  int GetFaceIndex() const { return m_faceIndex; }

 private:
  Pattern* m_pattern = nullptr;
  int m_occurrenceIndex = -1;
  int m_faceIndex = -1;
};

}  // namespace ZEMUNIT015
