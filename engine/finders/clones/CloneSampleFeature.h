// The sample (template) of one clone search: the caller's faces, cleaned of blends and chamfers
// that only half belong to them, split into connected regions, described (single face, axial,
// swept), turned into a chain of face-edge graphs with a coordinate-system method, analysed for
// rotational symmetry, and able to make the clone records of itself and of every match. All is
// decided in the constructor, which leaves its verdict in the result; the model is not changed.
#pragma once

#include <zem/Enums.h>

#include <map>
#include <set>
#include <vector>

#include "finders/clones/CloneFeatureCandidate.h"
#include "finders/clones/EntityReference.h"
#include "finders/clones/FaceEdgeGraphChain.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

class BodyInstanceManager;
class CloneFeatureDataUnit;
class CloneFeatureFinderDebugData;
class CloneFeatureFindingEnvironment;
class CloneInternalSymmetryManager;
class CloneSampleFeatureCsysManager;
class FaceEdgeGraph;
class FindGeometricCloneFeaturesOptions;
class Interaction;
struct CloneInternalSymmetryFeatureData;
struct CloneNormalisationData;
struct CloneNormalisationFrame;
struct EntityComparison;
enum CloneInternalSymmetryType : int;

// The connected regions of a sample and the edges met while growing them.
struct CloneSampleRegions {
  std::vector<std::set<EntityReference>> regionFaces;
  std::vector<std::set<EntityReference>> regionEdges;
  std::set<EntityReference> interiorEdges;
  // Each edge between a sample face and a face outside: that sample face.
  std::map<EntityReference, EntityReference> boundaryEdgeFaces;
  // In the order of discovery, once per outside face found on the edge.
  std::vector<EntityReference> boundaryEdges;

  void Clear();
};

// A vertex of a coordinate-system edge: (vertex tag, edge tag, instance index).
struct CloneVertexRecord {
  int vertex = 0;
  int edge = 0;
  int instance = 0;
};

class CloneSampleFeature {
 public:
  using EntityMap = std::map<EntityReference, EntityReference>;

  CloneSampleFeature(Interaction& interaction, CloneFeatureFinderDebugData* debugData,
                     BodyInstanceManager* bodyInstances,
                     std::vector<EntityReference>& sampleEntities, int groupIdentifier,
                     FindGeometricCloneFeaturesOptions* options,
                     CloneInternalSymmetryType symmetryType, ZEM::ResultType& result);
  CloneSampleFeature();
  ~CloneSampleFeature();
  CloneSampleFeature(const CloneSampleFeature&) = delete;
  CloneSampleFeature& operator=(const CloneSampleFeature&) = delete;

  // ---- Queries ----
  CloneInternalSymmetryFeatureData* GetFeatureData() const { return m_featureData; }
  const std::vector<EntityReference>& GetFlattenedFilteredSampleEntities() const;
  const std::map<int, std::vector<int>>& GetFilteredSampleEntities() const {
    return m_filteredSampleEntities;
  }
  bool GetIsCloneAxial() const { return m_isCloneAxial; }
  bool GetIsSwept() const { return m_isSwept; }
  bool GetIsCloneSingleFace() const { return m_isCloneSingleFace; }
  Dir GetSweepDir() const { return m_sweepDir; }
  bool IsBoundaryMatchTypeExact() const { return m_boundaryMatchType == ZEM::BoundaryMatchTypeExact; }
  int GetBoundaryMatchType() const { return m_boundaryMatchType; }
  bool GetTooFewFaces() const { return m_tooFewFaces; }
  int GetGroupIdentifier() const { return m_groupIdentifier; }
  bool GetIsReversible() const;
  bool GetOriginCouldBeNormalised() const;
  bool GetCloneCouldBeNormalised() const;
  CloneSampleFeatureCsysManager* GetOrCreateCsysManager();
  FaceEdgeGraphChain& GetGraphChain() { return m_graphChain; }
  const CloneSampleRegions& GetRegions() const { return m_regions; }
  BodyInstanceManager* GetBodyInstances() const { return m_bodyInstances; }
  const std::vector<CloneFeatureCandidate>& GetSymmetricSeeds() const { return m_symmetricSeeds; }
  int GetSymmetryCount() const { return m_symmetryCount; }
  CloneNormalisationData* GetNormalisationData() const { return m_normalisationData; }

  static bool IsSupportedAnalyticGeometryType(int code);
  // The position of the vertex in the edge's vertex list; -1 when absent.
  static int EdgeGetVertexIndex(int edge, int vertex);
  // The kernel's analytic description of the entity carried into global space by its instance.
  int EntityGetGlobalAnalyticData(const EntityReference& entity, int* geometry = nullptr,
                                  Vec* position = nullptr, Dir* direction = nullptr,
                                  double* radius = nullptr, double* halfAngle = nullptr,
                                  double* minorRadius = nullptr,
                                  Dir* referenceDirection = nullptr) const;
  // Null without body instances.
  const Xform* GetEntityInstanceTransform(const EntityReference& entity) const;

  // ---- Clone data ----
  void CreateFeatureDataUnitForSampleFeature(CloneFeatureDataUnit** unit,
                                             ZEM::ResultType& result);
  void CreateFeatureDataUnitForClone(const EntityMap& faceMap, const Xform& transform,
                                     CloneNormalisationFrame* frame, CloneFeatureDataUnit** unit);
  void FillFeatureDataForClone(CloneNormalisationFrame* frame, const EntityMap& faceMap,
                               const Xform& transform, CloneInternalSymmetryFeatureData& out);
  void ReverseFoundClone(const std::vector<EntityReference>& entities, const EntityMap& faceMap,
                         Xform& transform, std::vector<EntityReference>& out) const;
  void GetSampleOriginInCandidateSpace(const Xform& transform, Vec& out) const;
  void GetSampleZAxisInCandidateSpace(const Xform& transform, Dir& out) const;
  // The faces the sample, or a clone, sits on; the number of references appended.
  int GetSampleBoundaryNeighbourFaces(Interaction& interaction, std::vector<EntityReference>& out);
  int GetCloneBoundaryNeighbourFaces(Interaction& interaction, const EntityMap& faceMap,
                                     std::vector<EntityReference>& out);
  // Three or more planar faces in at most two perpendicular directions, not two planes or more
  // in both.
  bool SampleFacesSatisfyTooFewFacesCriteria(const std::map<int, std::vector<int>>& facesByInstance);

  // ---- Matching and symmetry ----
  int MatchCandidate(Interaction& interaction, CloneFeatureFinderDebugData* debugData,
                     FaceEdgeGraph* candidateGraph, CloneFeatureFindingEnvironment* environment,
                     const CloneFeatureCandidate& candidate, std::vector<EntityMap>& faceMaps,
                     std::vector<EntityMap>& edgeMaps, std::vector<Xform>& transforms,
                     ZEM::ResultType* result);
  bool PerformExactMatchTestComparisons(std::vector<EntityComparison>& comparisons,
                                        Xform& transform);
  void CalculateComparisonTransform(const Xform& transform, EntityReference candidate,
                                    EntityReference sample, Xform& out);
  void IdentifyRotationalSymmetry(Interaction& interaction, CloneInternalSymmetryManager& manager,
                                  ZEM::ResultType& result);
  void FindSelfMatches(Interaction& interaction, std::vector<EntityMap>& faceMaps,
                       std::vector<EntityMap>& edgeMaps, std::vector<Xform>& transforms,
                       int& symmetryCount, ZEM::ResultType& result);
  void RemoveIdentitySelfMatches(int& count, std::vector<Xform>& transforms,
                                 std::vector<EntityMap>& faceMaps, std::vector<EntityMap>& edgeMaps);
  void CollectSymmetricSeeds(const std::vector<EntityMap>& faceMaps,
                             const std::vector<EntityMap>& edgeMaps,
                             std::vector<CloneFeatureCandidate>& seeds);
  void SetFeatureDataFromSymmetry(const std::vector<EntityReference>& entities,
                                  CloneInternalSymmetryManager& manager, ZEM::ResultType& result);

  // ---- Choice of the coordinate-system method ----
  void ChooseCoordSystemConstructionMethod(ZEM::ResultType& result);
  bool SetCoordSystemForSingleFace(ZEM::ResultType& result);
  bool SetCoordSystemForAxialSample(ZEM::ResultType& result);
  bool SetCoordSystemFromEdgeAndVertex(bool interiorEdges, bool interiorVerticesOnly);
  bool SetCoordSystemFromInteriorEllipse();
  bool SetCoordSystemFromTwoCircles(bool boundaryEdges);
  bool SetCoordSystemFromOrientableEntities();
  std::set<EntityReference> GetCoordSystemEdges() const;
  std::vector<EntityReference> OrderCoordSystemEdges(const std::set<EntityReference>& edges) const;
  static bool EdgeHasTwoDistinctFaces(const EntityReference& edge);
  bool IsEdgeInRegion(const EntityReference& edge, size_t region) const;
  std::vector<int> EdgeGetSampleFaces(const EntityReference& edge) const;
  std::vector<CloneVertexRecord> CollectEdgeVertexRecords(const std::vector<EntityReference>& edges,
                                                          bool interiorVerticesOnly) const;
  bool IsVertexInteriorToSample(int vertex, int instance) const;
  static void OrderVertexRecordsByTolerance(std::vector<CloneVertexRecord>& records);
  bool FindEdgeAndVertexReference(const std::vector<CloneVertexRecord>& records,
                                  EntityReference& face, EntityReference& edge,
                                  EntityReference& vertex, int& vertexIndex) const;
  static int SelectReferenceFace(const std::vector<int>& faces, int vertex);

  // ---- Test hooks ----
  static void TestCheckSampleEntitiesAreSupported(std::vector<int>& faces, ZEM::ResultType& result);
  static bool TestSampleFacesSatisfyTooFewCasesCriteria(const std::vector<int>& faces);
  // The feature data's axes, directions, face mappings and transforms; nothing without it.
  void TestGetFeatureData(Dir& xAxis, Dir& zAxis, std::vector<Dir>& xDirections,
                          std::vector<Dir>& zDirections,
                          std::vector<std::vector<int>>& faceMappings,
                          std::vector<Xform>& transforms) const;
  // The frame of a sample without rotational symmetry from the faces around it: z into axis,
  // the x axis appended to out; false when neither planes nor cylinders give one.
  bool TestCalculateAndSetCoordSystemForNonRotationalSample(ZEM::ResultType& result,
                                                            std::vector<Dir>& out, Dir& axis);
  FaceEdgeGraph* TestGetGraph() { return m_graphChain.GetFirstGraph(); }
  CloneSampleFeatureCsysManager* TestGetOrCreateCsysManager() { return GetOrCreateCsysManager(); }

 private:
  // Construction steps.
  void FilterSampleEntities(Interaction& interaction,
                            const std::map<int, std::vector<int>>& entities,
                            std::map<int, std::vector<int>>& filtered, ZEM::ResultType& result);
  void FilterInstanceSampleEntities(Interaction& interaction, const std::vector<int>& faces,
                                    std::vector<int>& out, ZEM::ResultType& result);
  bool InitialiseSampleProperties(ZEM::ResultType& result);
  void CheckSampleEntitiesAreSupported(const std::vector<EntityReference>& entities,
                                       ZEM::ResultType& result);
  void MakeSampleRegions();
  void SplitInstanceFacesIntoRegions(int instance, const std::vector<int>& faces);
  void MoveStartRegionFirst(const EntityReference& rootFace);
  bool CalculateIsCloneAxial();
  bool CalculateIsSwept(const std::map<int, std::vector<int>>& facesByInstance, Dir& sweepDir);
  void AddBlendAndChamferUnders(Interaction& interaction, std::set<EntityReference>& sample,
                                std::vector<EntityReference>& out);
  // A sample face that its graph marks as lying on the cut.
  bool IsBoundarySampleFace(const EntityReference& face) const;

  CloneInternalSymmetryFeatureData* m_featureData = nullptr;
  CloneNormalisationData* m_normalisationData = nullptr;
  int m_groupIdentifier = 0;
  std::map<int, std::vector<int>> m_filteredSampleEntities;
  mutable std::vector<EntityReference> m_flattenedFilteredSampleEntities;
  bool m_isCloneAxial = false;
  bool m_isSwept = false;
  Dir m_sweepDir;
  bool m_isCloneSingleFace = false;
  CloneSampleFeatureCsysManager* m_csysManager = nullptr;
  FaceEdgeGraphChain m_graphChain;
  CloneSampleRegions m_regions;
  BodyInstanceManager* m_bodyInstances = nullptr;
  int m_boundaryMatchType = ZEM::BoundaryMatchTypeAuto;
  std::vector<CloneFeatureCandidate> m_symmetricSeeds;
  int m_symmetryCount = 1;
  bool m_tooFewFaces = false;
};

}  // namespace ZEMUNIT015
