/*
 * Holds one found clone feature: its faces, frame, signature, possible x directions, face maps and
 * transforms, and writes them into the public result objects. The base class keeps the frame and
 * the bare face tags, while the pairs with their instance index are kept here for the assembly
 * result. Both PopulateCloneFeatureData forms fill the base data first and share
 * PopulateCloneFields for the clone part. The unit owns its signature.
 */
#include "finders/clones/CloneFeatureDataUnit.h"

#include <zem/CloneFeatureData.h>

#include "finders/clones/CloneSignatureUnit.h"
#include "finders/identify/IntArrayArrayBinder.h"

namespace ZEMUNIT015 {

namespace {

std::vector<int> FaceTags(const std::vector<CloneFeatureDataUnit::FacePair>& pairs) {
  std::vector<int> tags;
  tags.reserve(pairs.size());
  for (const CloneFeatureDataUnit::FacePair& pair : pairs) tags.push_back(pair.first);
  return tags;
}

ZEM::Array<ZEM::Direction> ToDirections(const std::vector<Dir>& directions) {
  ZEM::Array<ZEM::Direction> out;
  for (const Dir& d : directions) out.Add(ZEM::Direction(d.x, d.y, d.z));
  return out;
}

}  // namespace

// A delegating constructor cannot also initialise members, so the z directions are assigned in the
// body. Units built through the shorter constructor have none.
CloneFeatureDataUnit::CloneFeatureDataUnit(
    const std::vector<FacePair>& facePairs, const Vec& origin, const Dir& zAxis, const Dir& xAxis,
    CloneSignatureUnit* signature, std::vector<Dir>& zDirections, std::vector<Dir>& xDirections,
    std::vector<std::vector<int>>& faceMappings, std::vector<Xform>& transforms)
    : CloneFeatureDataUnit(facePairs, origin, zAxis, xAxis, signature, xDirections, faceMappings,
                           transforms) {
  m_zDirections = zDirections;
}

CloneFeatureDataUnit::CloneFeatureDataUnit(const std::vector<FacePair>& facePairs,
                                           const Vec& origin, const Dir& zAxis, const Dir& xAxis,
                                           CloneSignatureUnit* signature,
                                           std::vector<Dir>& xDirections,
                                           std::vector<std::vector<int>>& faceMappings,
                                           std::vector<Xform>& transforms)
    : FeatureDataUnit(ZEM::FindGeometricFeatureTypeCloneFeature, origin, zAxis, xAxis, {}, {}),
      m_signature(signature),
      m_xDirections(xDirections),
      m_faceMappings(faceMappings),
      m_transforms(transforms),
      m_facePairs(facePairs) {
  SetFaces(FaceTags(facePairs));
}

// The signature given to the constructor must come from new and must not be deleted by the caller.
CloneFeatureDataUnit::~CloneFeatureDataUnit() { delete m_signature; }

// Signatures are compared by address, so two separate signature objects with the same content make
// the units unequal.
bool CloneFeatureDataUnit::operator==(const CloneFeatureDataUnit& other) const {
  if (this == &other) return true;
  return FeatureDataUnit::operator==(other) && m_signature == other.m_signature;
}

// The number of x directions stands for not found, also when the transforms do not match them one
// to one. With three directions, a match on the second gives 1 and no match gives 3. An empty list
// gives 0, so compare the result with the count and not with 0. The first of several coinciding
// directions wins.
uint64_t CloneFeatureDataUnit::CalculateOrientationIndex(const Dir& d) const {
  const uint64_t count = m_xDirections.size();
  if (m_transforms.size() != m_xDirections.size() || m_xDirections.empty()) return count;
  for (uint64_t i = 0; i < count; ++i)
    if (Vec::IsCoincident(m_xDirections[i], d)) return i;
  return count;
}

// Tests whether the transform carries this unit onto the other: the z axes must coincide, the
// origins must agree, and one pair of x directions must match. Units that both lack x directions
// pass on axis and origin alone; if just one lacks them there is no pair to match and the answer
// is false.
bool CloneFeatureDataUnit::ConfirmOrientation(const Xform& transform,
                                              const FeatureDataUnit* other) const {
  if (other == nullptr || other->GetType() != ZEM::FindGeometricFeatureTypeCloneFeature)
    return false;
  // The type check above is what makes this unchecked cast valid.
  const auto* clone = static_cast<const CloneFeatureDataUnit*>(other);
  if (!Vec::IsCoincident(Xform::RotateDir(transform, GetZAxis()), clone->GetZAxis())) return false;
  if (!Vec::IsEqual(Xform::TransformedPoint(transform, GetOrigin()), clone->GetOrigin()))
    return false;
  if (m_xDirections.empty() && clone->m_xDirections.empty()) return true;
  for (const Dir& own : m_xDirections) {
    const Dir moved = Xform::RotateDir(transform, own);
    for (const Dir& theirs : clone->m_xDirections)
      if (Vec::IsCoincident(moved, theirs)) return true;
  }
  return false;
}

// The signature is dereferenced here, so it must not be null by the time results are written.
void CloneFeatureDataUnit::PopulateCloneFields(ZEM::CloneFeatureData& out) const {
  out.SetCloneSignature(ZEM::CloneSignature(m_signature->GetGroupIdentifier()));
  out.SetXDirections(ToDirections(m_xDirections));
  ZEM::Array<ZEM::Array<int>> maps;
  {
    // The inner block destroys the binder before maps is passed on, so anything its destructor
    // does to the array is finished by then.
    IntArrayArrayBinder binder(maps);
    binder.GetVector() = m_faceMappings;
  }
  out.SetFaceMaps(maps);
  ZEM::Array<ZEM::Double4x4> transforms;
  for (const Xform& transform : m_transforms) {
    double cells[16];
    Xform::ToMatrix4x4(transform, cells);
    ZEM::Double4x4 matrix;
    // The sixteen cells are read row by row: cell 7 goes to row 1, column 3.
    for (int i = 0; i < 16; ++i) matrix.Set(i / 4, i % 4, cells[i]);
    transforms.Add(matrix);
  }
  out.SetTransforms(transforms);
}

void CloneFeatureDataUnit::PopulateCloneFeatureData(ZEM::CloneFeatureData& out) const {
  PopulateFeatureData(out);
  PopulateCloneFields(out);
}

// Here faces are written as tag and instance index, because a tag alone does not say which placed
// body is meant.
void CloneFeatureDataUnit::PopulateCloneFeatureData(ZEM::AssemblyCloneFeatureData& out) const {
  PopulateFeatureData(out);
  ZEM::Array<ZEM::TagIndexPair> faces;
  for (const FacePair& pair : m_facePairs) faces.Add(ZEM::TagIndexPair(pair.first, pair.second));
  out.SetFaces(faces);
  PopulateCloneFields(out);
  out.SetZDirections(ToDirections(m_zDirections));
}

}  // namespace ZEMUNIT015
