#include <zem/PatternData.h>

namespace ZEM {

PatternData::PatternData(const PatternData& other) : PatternData(other, BaseFieldsOnly{}) {
  m_record = other.SharedFullRecord();
}

PatternData& PatternData::operator=(const PatternData& other) {
  if (this == &other) return *this;
  AssignBaseFields(other);
  m_record = other.SharedFullRecord();
  return *this;
}

PatternData::PatternData(const PatternData& other, BaseFieldsOnly)
    : m_Type(other.m_Type),
      m_Shape(other.m_Shape),
      m_Indices(other.m_Indices),
      m_OrientationIndices(other.m_OrientationIndices) {}

void PatternData::AssignBaseFields(const PatternData& other) {
  m_Type = other.m_Type;
  m_Shape = other.m_Shape;
  m_Indices = other.m_Indices;
  m_OrientationIndices = other.m_OrientationIndices;
}

const RectangularPatternData* PatternData::GetRectangularPatternData() const {
  return dynamic_cast<const RectangularPatternData*>(FullRecord());
}

const CircularPatternData* PatternData::GetCircularPatternData() const {
  return dynamic_cast<const CircularPatternData*>(FullRecord());
}

}  // namespace ZEM
