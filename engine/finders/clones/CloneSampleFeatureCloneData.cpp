// The clone records a sample makes of itself and of each match: the sample's preferred frame,
// directions and transforms carried onto the clone by the inverse of the match's transform,
// after the clone's normalisation (reversal, origin along the sweep) when its group asks.
#include <map>

#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/clones/CloneInternalSymmetryFeatureData.h"
#include "finders/clones/CloneInternalSymmetryManager.h"
#include "finders/clones/CloneNormalisation.h"
#include "finders/clones/CloneNormalisationData.h"
#include "finders/clones/CloneNormalisationFrame.h"
#include "finders/clones/CloneSampleFeature.h"
#include "finders/clones/CloneSignatureUnit.h"

namespace ZEMUNIT015 {

namespace {

// The inverse rigid transform: the rotation inverted, the translation its negated image.
Xform InverseOf(const Xform& x) {
  // The input maps p to R p + t, so the inverse must map p to R⁻¹ p - R⁻¹ t. With a quarter turn
  // taking x to y and t = (1, 0, 0), the inverse turn carries t to (0, -1, 0), and the stored
  // translation is (0, 1, 0), the point that the input sends to the origin.
  Xform inverse;
  Xform::InverseRotation(x, inverse);
  const Vec t = Xform::RotateVec(inverse, Vec(x.t[0], x.t[1], x.t[2]));
  inverse.t[0] = -t.x;
  inverse.t[1] = -t.y;
  inverse.t[2] = -t.z;
  return inverse;
}

// The unit and its signature are both allocated here and neither is deleted here; the caller
// receives the unit as a raw pointer.
CloneFeatureDataUnit* MakeUnit(CloneInternalSymmetryFeatureData& data, int groupIdentifier) {
  return new CloneFeatureDataUnit(data.sampleEntities, data.preferredOrigin, data.preferredZAxis,
                                  data.preferredXAxis, new CloneSignatureUnit(groupIdentifier),
                                  data.preferredZDirections, data.preferredXDirections,
                                  data.preferredFaceMappings, data.preferredTransforms);
}

}  // namespace

bool CloneSampleFeature::GetIsReversible() const {
  return m_normalisationData != nullptr && m_normalisationData->reversible;
}

// The flag alone is not enough: a sample that is not swept answers false even when its
// normalisation data allows the origin to move.
bool CloneSampleFeature::GetOriginCouldBeNormalised() const {
  return m_isSwept && m_normalisationData != nullptr && m_normalisationData->originNormalisable;
}

bool CloneSampleFeature::GetCloneCouldBeNormalised() const {
  return GetOriginCouldBeNormalised() || GetIsReversible();
}

void CloneSampleFeature::CreateFeatureDataUnitForSampleFeature(CloneFeatureDataUnit** unit,
                                                               ZEM::ResultType& /*result*/) {
  *unit = nullptr;
  // Without feature data the unit stays null and the result is left untouched, so a caller has to
  // test the pointer.
  if (m_featureData != nullptr) *unit = MakeUnit(*m_featureData, m_groupIdentifier);
}

void CloneSampleFeature::CreateFeatureDataUnitForClone(const EntityMap& faceMap,
                                                       const Xform& transform,
                                                       CloneNormalisationFrame* frame,
                                                       CloneFeatureDataUnit** unit) {
  // The record starts empty because FillFeatureDataForClone appends directions and transforms to
  // it, and fills the entities from the face map only when it finds none. Unlike the sample's own
  // unit, this path needs m_featureData to exist.
  CloneInternalSymmetryFeatureData data;
  FillFeatureDataForClone(frame, faceMap, transform, data);
  *unit = MakeUnit(data, m_groupIdentifier);
}

void CloneSampleFeature::FillFeatureDataForClone(CloneNormalisationFrame* frame,
                                                 const EntityMap& faceMap, const Xform& transform,
                                                 CloneInternalSymmetryFeatureData& out) {
  const CloneInternalSymmetryFeatureData& sample = *m_featureData;
  if (&out != &sample) out.preferredFaceMappings = sample.preferredFaceMappings;
  // The transform is worked on as a copy. Reversal comes first, so the origin is normalised on the
  // already reversed transform; swapping the two steps would normalise the direction that is then
  // given up.
  Xform x = transform;
  if (frame != nullptr) {
    if (frame->reverse) ReverseFoundClone(sample.sampleEntities, faceMap, x, out.sampleEntities);
    if (frame->originNormalisable) NormaliseCloneTransform(*frame, *this, x);
  }
  // Entities already present, for instance from a reversal, are kept. Otherwise each sample entity
  // contributes one entry, and one missing from the map gives {0, 0}, so position k still answers
  // to sample entity k.
  if (out.sampleEntities.empty())
    for (const EntityReference& entity : sample.sampleEntities) {
      const auto image = faceMap.find(entity);
      out.sampleEntities.push_back(image != faceMap.end() ? image->second : EntityReference{0, 0});
    }
  // Must be taken after reversal and normalisation, since both may change x. The origin takes the
  // full inverse, while the axes take only its rotation.
  const Xform y = InverseOf(x);
  out.preferredOrigin = Xform::TransformedPoint(y, sample.preferredOrigin);
  out.preferredZAxis = Xform::RotateDir(y, sample.preferredZAxis);
  out.preferredXAxis = Xform::RotateDir(y, sample.preferredXAxis);
  // Copies first: out may be the sample's own data.
  const std::vector<Xform> transforms = sample.preferredTransforms;
  const std::vector<Dir> xDirections = sample.preferredXDirections;
  const std::vector<Dir> zDirections = sample.preferredZDirections;
  // The loop below appends, so when out is the sample itself the old entries have to go first;
  // otherwise four transforms would become eight. Any other out is expected to arrive with these
  // lists empty.
  if (&out == &sample) {
    out.preferredXDirections.clear();
    out.preferredZDirections.clear();
    out.preferredTransforms.clear();
  }
  // The number of transforms rules the loop. With four transforms and two x directions, four
  // transforms and two directions come out; directions beyond the fourth would be dropped.
  for (size_t k = 0; k < transforms.size(); ++k) {
    if (k < xDirections.size()) out.preferredXDirections.push_back(Xform::RotateDir(y, xDirections[k]));
    if (k < zDirections.size()) out.preferredZDirections.push_back(Xform::RotateDir(y, zDirections[k]));
    Xform composed;
    // The symmetry transform is composed with x itself and not with its inverse y, which serves
    // the points and directions.
    Xform::Compose(composed, transforms[k], x);
    out.preferredTransforms.push_back(composed);
  }
}

void CloneSampleFeature::ReverseFoundClone(const std::vector<EntityReference>& entities,
                                           const EntityMap& faceMap, Xform& transform,
                                           std::vector<EntityReference>& out) const {
  out.clear();
  // The mapping holds positions in entities, listed in reversed order. If A, B, C match a, b, c
  // and the mapping is 2, 1, 0, out becomes c, b, a. A position out of range or an entity without
  // an image adds nothing. Normalisation data must exist, as it is read untested.
  for (int index : m_normalisationData->reversalMapping) {
    if (index < 0 || index >= static_cast<int>(entities.size())) continue;
    const auto image = faceMap.find(entities[index]);
    if (image != faceMap.end()) out.push_back(image->second);
  }
  Xform reversed;
  Xform::Compose(reversed, m_normalisationData->reversalTransform, transform);
  transform = reversed;
}

void CloneSampleFeature::GetSampleOriginInCandidateSpace(const Xform& transform, Vec& out) const {
  out = Xform::TransformedPoint(InverseOf(transform), m_featureData->preferredOrigin);
}

// A direction takes only the rotation of the inverse, whereas the origin above also takes its
// translation. Both need feature data to exist.
void CloneSampleFeature::GetSampleZAxisInCandidateSpace(const Xform& transform, Dir& out) const {
  out = Xform::RotateDir(InverseOf(transform), m_featureData->preferredZAxis);
}

void CloneSampleFeature::TestGetFeatureData(Dir& xAxis, Dir& zAxis, std::vector<Dir>& xDirections,
                                            std::vector<Dir>& zDirections,
                                            std::vector<std::vector<int>>& faceMappings,
                                            std::vector<Xform>& transforms) const {
  // Without feature data the caller's arguments keep the values they came with.
  if (m_featureData == nullptr) return;
  xAxis = m_featureData->preferredXAxis;
  zAxis = m_featureData->preferredZAxis;
  xDirections = m_featureData->preferredXDirections;
  zDirections = m_featureData->preferredZDirections;
  faceMappings = m_featureData->preferredFaceMappings;
  transforms = m_featureData->preferredTransforms;
}

bool CloneSampleFeature::TestCalculateAndSetCoordSystemForNonRotationalSample(
    ZEM::ResultType& /*result*/, std::vector<Dir>& out, Dir& axis) {
  Dir xAxis;
  // Failure is told by the return value alone: the result is not written, and out gains an axis
  // only on success.
  if (!CloneInternalSymmetryManager::CalculateCoordSystemForNonRotationalSample(
          GetFlattenedFilteredSampleEntities(), xAxis, axis))
    return false;
  out.push_back(xAxis);
  return true;
}

}  // namespace ZEMUNIT015
