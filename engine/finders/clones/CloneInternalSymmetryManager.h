// Turns the self-matches of a sample feature into its preferred frame, its symmetry transforms
// with the directions and face orders each produces, and its normalisation data. For a sample
// without usable symmetry the frame comes from the faces around it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <zem/Enums.h>

#include "finders/clones/CloneInternalSymmetryFeatureData.h"
#include "finders/clones/CloneNormalisationData.h"
#include "finders/clones/EntityReference.h"

namespace ZEMUNIT015 {

class CloneSampleFeature;
class CloneSampleFeatureCsysManager;

class CloneInternalSymmetryManager : public CloneInternalSymmetryFeatureData {
 public:
  using FaceMap = std::map<EntityReference, EntityReference>;

  // One row per distinct rotation axis of the self-transforms.
  struct AxisRow {
    Dir direction;
    Vec point;
    int count = 0;
    std::vector<uint64_t> transformIndices;
  };

  explicit CloneInternalSymmetryManager(CloneInternalSymmetryType type) : m_type(type) {}

  // Result 1 when the sample has no coordinate system, 4 when the analysis does not complete.
  void Initialise(CloneSampleFeature& sample, CloneSampleFeatureCsysManager& csysManager,
                  const std::vector<FaceMap>& selfFaceMaps,
                  const std::vector<Xform>& selfTransforms, ZEM::ResultType& result);

  bool InitCompleted() const { return m_initCompleted; }
  CloneInternalSymmetryType GetInternalSymmetryType() const { return m_type; }
  const CloneNormalisationData& GetNormalisationData() const { return m_normalisation; }
  Vec GetPreferredOrigin() const { return preferredOrigin; }
  Dir GetPreferredZAxis() const { return preferredZAxis; }
  Dir GetPreferredXAxis() const { return preferredXAxis; }
  std::vector<Dir> GetPreferredXDirections() const { return preferredXDirections; }
  std::vector<Dir> GetPreferredZDirections() const { return preferredZDirections; }
  std::vector<Xform> GetPreferredTransforms() const { return preferredTransforms; }
  std::vector<std::vector<int>> GetPreferredFaceMappings() const { return preferredFaceMappings; }

  // Groups the self-transforms by rotation axis; transforms without an axis are skipped.
  static std::vector<AxisRow> AnalyseSelfSymmetries(const std::vector<Xform>& selfTransforms);
  // The common point of the rows' axes other than the excluded one (-1 for none).
  static bool FindCommonAxisPoint(const std::vector<AxisRow>& rows, int excluded,
                                  const std::vector<Xform>& selfTransforms, Vec& point);
  // The face order one self face map gives over the entity positions.
  static std::vector<int> GetSymmetryFaceMapping(const std::map<EntityReference, int>& index,
                                                 const FaceMap& faceMap);
  // From the planes, else the cylinders, around the sample; false leaves the axes unchanged.
  static bool CalculateCoordSystemForNonRotationalSample(const std::vector<EntityReference>& entities,
                                                         Dir& xAxis, Dir& zAxis);

 private:
  void InitialiseForMultiFaceSample(CloneSampleFeature& sample, const Vec& origin, const Dir& z,
                                    const Dir& x);
  void InitialiseForSingleFaceSample(CloneSampleFeature& sample, const Vec& origin, const Dir& z,
                                     const Dir& x);
  bool FindReversalSymmetry(const std::map<EntityReference, int>& index,
                            const std::vector<AxisRow>& rows, const Dir& preferredZ);
  bool SelectSymmetryTransforms(const std::vector<AxisRow>& rows, const Dir& preferredZ,
                                Vec& origin, std::vector<uint64_t>& indices);

  CloneInternalSymmetryType m_type;
  CloneNormalisationData m_normalisation;
  bool m_initCompleted = false;
  std::vector<FaceMap> m_selfFaceMaps;
  std::vector<Xform> m_selfTransforms;
};

}  // namespace ZEMUNIT015
