// A found clone of a sample feature: the feature fields, the search's signature, and per
// orientation of the clone's own symmetry an x direction, a face map and a transform. The
// assembly form also carries its faces as (tag, instance index) pairs and the z directions.
#pragma once

#include <zem/Array.h>
#include <zem/CloneSignature.h>
#include <zem/Direction.h>
#include <zem/Double4x4.h>
#include <zem/FeatureData.h>
#include <zem/TagIndexPair.h>
#include <zem/detail/Field.h>

#include <memory>

namespace ZEM {

class CloneFeatureData : public FeatureData {
 public:
  CloneFeatureData() { SetType(FindGeometricFeatureTypeCloneFeature); }
  CloneFeatureData(const CloneFeatureData& other)
      : FeatureData(other, BaseFieldsOnly{}),
        m_CloneSignature(other.m_CloneSignature),
        m_XDirections(other.m_XDirections),
        m_FaceMaps(other.m_FaceMaps),
        m_Transforms(other.m_Transforms) {}
  CloneFeatureData& operator=(const CloneFeatureData& other) {
    AssignBaseFields(other);
    m_CloneSignature = other.m_CloneSignature;
    m_XDirections = other.m_XDirections;
    m_FaceMaps = other.m_FaceMaps;
    m_Transforms = other.m_Transforms;
    return *this;
  }

  ZEM_FIELD(CloneSignature, CloneSignature);
  ZEM_FIELD(Array<Direction>, XDirections);
  ZEM_FIELD(Array<Array<int>>, FaceMaps);
  ZEM_FIELD(Array<Double4x4>, Transforms);

 protected:
  std::shared_ptr<const FeatureData> SharedFullRecord() const override {
    return std::make_shared<const CloneFeatureData>(*this);
  }
};

class AssemblyCloneFeatureData : public CloneFeatureData {
 public:
  // These hide the base's int faces, which the feature fields' filler sets through the base.
  const Array<TagIndexPair>& GetFaces() const { return m_FacePairs; }
  void SetFaces(const Array<TagIndexPair>& faces) { m_FacePairs = faces; }

  ZEM_FIELD(Array<Direction>, ZDirections);

 protected:
  std::shared_ptr<const FeatureData> SharedFullRecord() const override {
    return std::make_shared<const AssemblyCloneFeatureData>(*this);
  }

 private:
  Array<TagIndexPair> m_FacePairs;
};

}  // namespace ZEM
