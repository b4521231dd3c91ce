// One offset relation of a face: the faces on its side and on the other, the thickness between
// them, which side dominates and how the two sides are aligned.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/detail/Field.h>

namespace ZEM {

class OffsetClusterData {
 public:
  OffsetClusterData() = default;
  OffsetClusterData(const Array<int>& faceSide, const Array<int>& otherSide, double thickness,
                    OffsetDominanceType dominance, AlignmentType alignment)
      : m_FaceSide(faceSide),
        m_OtherSide(otherSide),
        m_Thickness(thickness),
        m_Dominance(dominance),
        m_Alignment(alignment) {}

  ZEM_FIELD(Array<int>, FaceSide);
  ZEM_FIELD(Array<int>, OtherSide);
  ZEM_FIELD(double, Thickness);
  ZEM_FIELD(OffsetDominanceType, Dominance);
  ZEM_FIELD(AlignmentType, Alignment);
};

}  // namespace ZEM
