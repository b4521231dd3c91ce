// The coordinate system of a clone sample, built by one construction method from the sample's
// reference entities and in the same way from a candidate's, so that the transform taking a
// candidate's frame onto the sample's is a candidate transform. Frames are in global space.
#pragma once

#include <map>
#include <vector>

#include "finders/clones/EntityReference.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

class CloneSampleFeature;
struct CloneFeatureCandidate;

enum CloneCSysConstructionMethod {
  CSysConstructionMethodNone = 0,
  EdgeAndVertex = 1,
  CircularEdgeOnly = 2,
  EllipseEdgeOnly = 3,
  SingleConeFaceOnly = 4,
  SingleCylinderFaceOnly = 5,
  SingleSphereFaceOnly = 6,
  SingleTorusFaceOnly = 7,
  TwoCircles = 8,
  MultiRegionOrientableSurface = 9,
  MultiRegionOrientableCurve = 10,
};

class CloneSampleFeatureCsysManager {
 public:
  using EntityMap = std::map<EntityReference, EntityReference>;

  explicit CloneSampleFeatureCsysManager(CloneSampleFeature* owner);
  CloneSampleFeatureCsysManager() = default;

  CloneCSysConstructionMethod GetCSysConstructionMethod() const { return m_method; }

  // Each setter replaces the reference entities, sets the method and drops the sample frame.
  void SetCSysConstructionMethodEdgeAndVertex(const EntityReference& face,
                                              const EntityReference& edge,
                                              const EntityReference& vertex, int vertexIndex);
  void SetCSysConstructionMethodCircularEdgeOnly(const EntityReference& face,
                                                 const EntityReference& edge);
  void SetCSysConstructionMethodEllipseEdgeOnly(const EntityReference& face,
                                                const EntityReference& edge);
  void SetCsysConstructionMethodSingleConeFaceOnly(const EntityReference& face);
  void SetCsysConstructionMethodSingleCylinderFaceOnly(const EntityReference& face);
  void SetCsysConstructionMethodSingleSphereFaceOnly(const EntityReference& face);
  void SetCsysConstructionMethodSingleTorusFaceOnly(const EntityReference& face);
  void SetCsysConstructionMethodTwoCircles(const EntityReference& face,
                                           const EntityReference& first,
                                           const EntityReference& second);
  void SetCsysConstructionMethodMultiRegionOrientableSurface(const EntityReference& cone,
                                                            const EntityReference& edge,
                                                            const EntityReference& second);
  void SetCsysConstructionMethodMultiRegionOrientableCurve(const EntityReference& face,
                                                          const EntityReference& edge,
                                                          const EntityReference& second);
  // The debug entities replace the reference entities; for the edge-and-vertex method the vertex
  // index is taken again from the edge.
  void SetReferenceEntitiesFromDebugData(const std::vector<EntityReference>& entities);

  // The sample frame, computed on the first request and kept; false, outputs untouched, when it
  // cannot be built (tried again at the next request).
  bool GetSampleCoordinateSystem(Vec& origin, Dir& zAxis, Dir& xAxis);
  bool GetSampleCoordinateSystem(Vec& origin, Dir& xAxis, Dir& yAxis, Dir& zAxis);
  bool GenerateCandidateCoordinateSystem(const std::vector<EntityReference>& candidateEntities,
                                         Vec& origin, Dir& zAxis, Dir& xAxis);
  bool GetCandidateTransformUsingCandidateCsys(Vec& origin, Dir& zAxis, Dir& xAxis,
                                               std::vector<Xform>& transforms);
  bool GetCandidateTransformUsingCandidate(CloneFeatureCandidate& candidate,
                                           std::vector<Xform>& transforms);
  // Appends the transforms carrying the candidate frame onto the sample frame: one, or for the
  // ellipse method one per sense of the major axis (candidateX is left negated).
  bool CalculateCandidateToSampleTransform(Vec& sampleOrigin, Dir& sampleZ, Dir& sampleX,
                                           Vec& candidateOrigin, Dir& candidateZ,
                                           Dir& candidateX, std::vector<Xform>& transforms);
  bool TestCalculateCandidateToSampleTransform(Vec& sampleOrigin, Dir& sampleZ, Dir& sampleX,
                                               Vec& candidateOrigin, Dir& candidateZ,
                                               Dir& candidateX, std::vector<Xform>& transforms) {
    return CalculateCandidateToSampleTransform(sampleOrigin, sampleZ, sampleX, candidateOrigin,
                                               candidateZ, candidateX, transforms);
  }

  // A circle's, ellipse's, sphere's or torus's centre; for a cone the point of its axis where
  // its radius is the reference cone's.
  bool EntityGetGlobalPosition(const EntityReference& entity, const EntityReference& reference,
                               Vec& out);
  // A cone face's axis, or an edge's direction oriented by the other entity, a face.
  bool EntityGetGlobalOrientation(const EntityReference& entity, const EntityReference& other,
                                  Dir& out);
  bool AreReferenceEntitiesMapped(const EntityMap& faceMap, const EntityMap& edgeMap) const;
  bool MapReferenceEntitiesToCandidate(const EntityMap& faceMap, const EntityMap& edgeMap,
                                       std::vector<EntityReference>& out) const;
  // Circles, ellipses and cones are positioned and oriented; spheres and tori positioned only.
  static void EntityGetPositionAndOrientationKind(int tag, bool& positioned, bool& oriented);

  const std::vector<EntityReference>& TestGetSampleReferenceEntities() const {
    return m_referenceEntities;
  }
  int GetVertexIndex() const { return m_vertexIndex; }

 private:
  void SetMethod(CloneCSysConstructionMethod method, std::vector<EntityReference> entities);
  bool GetOrCalculateSampleCoordinateSystem(Vec& origin, Dir& zAxis, Dir& xAxis);
  // The frame of the entities by the method; value receives the cone radius at the origin.
  bool CalculateCoordinateSystem(const std::vector<EntityReference>& entities, Vec& origin,
                                 Dir& z, Dir& x, double& value);
  // One frame per method family.
  bool FrameFromEdgeAndVertex(const EntityReference& face, const EntityReference& edge,
                              Vec& origin, Dir& z, Dir& x);
  bool FrameFromEdgeCurve(const EntityReference& face, const EntityReference& edge, bool ellipse,
                          Vec& origin, Dir& z, Dir& x);
  bool FrameFromSingleFace(const EntityReference& face, Vec& origin, Dir& z, Dir& x,
                           double& value);
  bool FrameFromTwoPositions(const EntityReference& face, const std::vector<EntityReference>& e,
                             Vec& origin, Dir& z, Dir& x);
  // x from z and the offset to the second position; false when either is degenerate.
  static bool XAxisTowards(const Dir& z, const Vec& origin, const Vec& second, Dir& x);
  // The frame moved by the instance transform of the entity.
  void CarryByInstance(const EntityReference& entity, Vec& origin, Dir& z, Dir& x) const;
  EntityReference Reference(size_t index) const;

  CloneCSysConstructionMethod m_method = CSysConstructionMethodNone;
  bool m_sampleFrameComputed = false;
  Vec m_sampleOrigin;
  Dir m_sampleZAxis;
  Dir m_sampleXAxis;
  double m_sampleConeRadius = 0.0;
  std::vector<EntityReference> m_referenceEntities;
  int m_vertexIndex = -1;
  CloneSampleFeature* m_owner = nullptr;
};

}  // namespace ZEMUNIT015
