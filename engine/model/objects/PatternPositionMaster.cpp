/*
 * Steps a position back to the one it follows: with rigid rows of 4, occurrence 6 leads to 4, and
 * 4 leads to 0, where the chain ends.
 */
#include "model/objects/PatternPosition.h"

namespace ZEMUNIT015 {

bool PatternPosition::GetMasterPosition(PatternPosition& master) const {
  if (m_occurrenceIndex == 0) return false;
  // The copy keeps pattern and face; only the occurrence changes below.
  master = *this;
  const int rowLength = RowLength();
  if (rowLength > 0 && m_occurrenceIndex > 0 && GetRigidOccurrences()) {
    const int rowStart = m_occurrenceIndex - m_occurrenceIndex % rowLength;
    if (rowStart >= 1 && rowStart != m_occurrenceIndex) {
      master.m_occurrenceIndex = rowStart;
      return true;
    }
  }
  master.m_occurrenceIndex = 0;
  return true;
}

}  // namespace ZEMUNIT015
