// A found clone feature (the sample itself or one of its clones): the feature record with its
// search's signature, which it owns, and per orientation of its own symmetry a z and an x
// direction, a face map and a transform.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "finders/patterns/FeatureDataUnit.h"
#include "foundation/Xform.h"

namespace ZEM {
class AssemblyCloneFeatureData;
class CloneFeatureData;
}  // namespace ZEM

namespace ZEMUNIT015 {

class CloneSignatureUnit;

class CloneFeatureDataUnit : public FeatureDataUnit {
 public:
  // A face as seen in its body instance: (tag, instance index).
  using FacePair = std::pair<int, int>;

  CloneFeatureDataUnit(const std::vector<FacePair>& facePairs, const Vec& origin, const Dir& zAxis,
                       const Dir& xAxis, CloneSignatureUnit* signature,
                       std::vector<Dir>& zDirections, std::vector<Dir>& xDirections,
                       std::vector<std::vector<int>>& faceMappings, std::vector<Xform>& transforms);
  CloneFeatureDataUnit(const std::vector<FacePair>& facePairs, const Vec& origin, const Dir& zAxis,
                       const Dir& xAxis, CloneSignatureUnit* signature,
                       std::vector<Dir>& xDirections, std::vector<std::vector<int>>& faceMappings,
                       std::vector<Xform>& transforms);
  ~CloneFeatureDataUnit() override;
  // The signature is owned: a copy would free it twice.
  CloneFeatureDataUnit(const CloneFeatureDataUnit&) = delete;
  CloneFeatureDataUnit& operator=(const CloneFeatureDataUnit&) = delete;

  bool ConfirmOrientation(const Xform& transform, const FeatureDataUnit* other) const override;
  // The first x direction that coincides with d; the number of x directions for none, and
  // whenever the x directions and the transforms differ in number.
  uint64_t CalculateOrientationIndex(const Dir& d) const;
  // The same object, or equal features holding the same signature object.
  bool operator==(const CloneFeatureDataUnit& other) const;

  void PopulateCloneFeatureData(ZEM::CloneFeatureData& out) const;
  void PopulateCloneFeatureData(ZEM::AssemblyCloneFeatureData& out) const;

  CloneSignatureUnit* GetCloneSignature() const { return m_signature; }
  // Frees nothing.
  void SetCloneSignature(CloneSignatureUnit* signature) { m_signature = signature; }
  std::vector<Dir> GetZDirections() const { return m_zDirections; }
  std::vector<Dir> GetXDirections() const { return m_xDirections; }
  std::vector<std::vector<int>> GetFaceMappings() const { return m_faceMappings; }
  std::vector<Xform> GetTransforms() const { return m_transforms; }
  std::vector<int> GetNeighbourFaces() const { return m_neighbourFaces; }
  void SetZDirections(const std::vector<Dir>& directions) { m_zDirections = directions; }
  void SetXDirections(const std::vector<Dir>& directions) { m_xDirections = directions; }
  void SetFaceMappings(const std::vector<std::vector<int>>& maps) { m_faceMappings = maps; }
  void SetTransforms(const std::vector<Xform>& transforms) { m_transforms = transforms; }
  void SetNeighbourFaces(const std::vector<int>& faces) { m_neighbourFaces = faces; }
  std::vector<FacePair> TestGetFacePairs() const { return m_facePairs; }

 private:
  // The signature, x directions, face maps and transforms both front records carry.
  void PopulateCloneFields(ZEM::CloneFeatureData& out) const;

  CloneSignatureUnit* m_signature = nullptr;
  std::vector<Dir> m_zDirections;
  std::vector<Dir> m_xDirections;
  std::vector<std::vector<int>> m_faceMappings;
  std::vector<Xform> m_transforms;
  std::vector<int> m_neighbourFaces;
  std::vector<FacePair> m_facePairs;
};

}  // namespace ZEMUNIT015
