// How a rectangular face pattern may change in an edit: whether its occurrences move rigidly, and
// whether its spacing is fixed, fixed if possible, or free to change.
#pragma once

#include <zem/Enums.h>

namespace ZEM {

class RectangularFacePatternBehaviourData {
 public:
  bool GetRigidOccurrences() const { return m_rigidOccurrences; }
  void SetRigidOccurrences(bool rigid) { m_rigidOccurrences = rigid; }
  FacePatternSpacingBehaviourType GetSpacingBehaviour() const { return m_spacingBehaviour; }
  void SetSpacingBehaviour(FacePatternSpacingBehaviourType behaviour) {
    m_spacingBehaviour = behaviour;
  }

 private:
  bool m_rigidOccurrences = false;
  FacePatternSpacingBehaviourType m_spacingBehaviour = FacePatternSpacingBehaviourTypeFixed;
};

}  // namespace ZEM
