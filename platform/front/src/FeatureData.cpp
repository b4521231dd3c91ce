#include <zem/CloneFeatureData.h>
#include <zem/FeatureData.h>
#include <zem/HoleFeatureData.h>

namespace ZEM {

FeatureData::FeatureData(const FeatureData& other)
    : FeatureData(other, BaseFieldsOnly{}) {
  m_record = other.SharedFullRecord();
}

FeatureData& FeatureData::operator=(const FeatureData& other) {
  if (this == &other) return *this;
  AssignBaseFields(other);
  m_record = other.SharedFullRecord();
  return *this;
}

FeatureData::FeatureData(const FeatureData& other, BaseFieldsOnly)
    : m_Type(other.m_Type),
      m_Faces(other.m_Faces),
      m_Unders(other.m_Unders),
      m_Origin(other.m_Origin),
      m_XAxis(other.m_XAxis),
      m_ZAxis(other.m_ZAxis) {}

void FeatureData::AssignBaseFields(const FeatureData& other) {
  m_Type = other.m_Type;
  m_Faces = other.m_Faces;
  m_Unders = other.m_Unders;
  m_Origin = other.m_Origin;
  m_XAxis = other.m_XAxis;
  m_ZAxis = other.m_ZAxis;
}

const HoleFeatureData* FeatureData::GetHoleFeatureData() const {
  return dynamic_cast<const HoleFeatureData*>(FullRecord());
}

const CloneFeatureData* FeatureData::GetCloneFeatureData() const {
  return dynamic_cast<const CloneFeatureData*>(FullRecord());
}

}  // namespace ZEM
