// Tells notch blends: small cylindrical, toroidal or spherical faces filling a corner between
// planes, which the toolkit's blend identification does not report, alone or in chains. Every
// answer is kept for the finder's life; a withdrawn face answers as no notch blend.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "foundation/Orderings.h"
#include "finders/relationships/GeometricFinder.h"

namespace ZEMUNIT015 {

class BlendDataUnit;
class GeometricFindOptions;
class Interaction;

// The multiset difference of the two lists, both sorted first; nothing when either is empty.
void SubtractSortedIntArray(std::vector<int>& first, std::vector<int>& second);

class NotchBlendFinder {
 public:
  // A same-axis finder for the last test of a solitary notch: it excludes nothing and seeds
  // from blend faces too.
  class TemporaryGeometricFinder : public GeometricFinder {
   public:
    using GeometricFinder::GeometricFinder;
    bool IgnoreEntityAsChamfer(int) override { return false; }
    bool IgnoreBlendFaces() override { return false; }
  };

  explicit NotchBlendFinder(Interaction& session);
  ~NotchBlendFinder();
  NotchBlendFinder(const NotchBlendFinder&) = delete;
  NotchBlendFinder& operator=(const NotchBlendFinder&) = delete;

  // With a record, it gets the notch record, or is reset when the face is none.
  bool FaceIsNotchBlend(int32_t face, BlendDataUnit* record);
  uint64_t FaceGetNotchBlendChain(int face, std::vector<BlendDataUnit>& chain);
  // Face to its notch-blend record, for tests.
  const std::map<int, BlendDataUnit*>& TestGetNotchCache() const { return m_notchBlends; }
  uint64_t FaceGetDependentNotchBlends(int face, std::vector<BlendDataUnit>& dependents);
  // The chains of the notch blends among the faces; their number.
  uint64_t IdentifyNotchBlendsAndTheirChains(const std::vector<int>& faces,
                                             std::vector<std::vector<BlendDataUnit>>& chains);
  // The chains of the notch blends that depend on the faces; their number.
  uint64_t IdentifyDependentNotchBlends(const std::vector<int>& faces,
                                        std::vector<std::vector<BlendDataUnit>>& chains);
  // Withdraws the faces: they answer as no notch blends from now on.
  void RemoveNotchBlends(const std::set<int>& faces);
  void Clear();

  // The face's candidate record (null when it has the shape of no notch).
  BlendDataUnit* GetNotchCandidate(int face);
  static bool SurfaceRangeCheck(int face, const std::vector<int>& unders);

 private:
  using Chain = std::vector<BlendDataUnit*>;

  BlendDataUnit* GetNotchBlend(int face);
  int CompleteChain(BlendDataUnit* candidate, Chain& chain);
  bool FindChain(BlendDataUnit* candidate, Chain& chain, bool& closed);
  Chain FindNotches(BlendDataUnit* candidate);
  bool GrowChain(Chain& chain, bool& closed);
  void CollectLiveUnders(const BlendDataUnit* member, std::set<int>& unders,
                         std::set<int>& underEdges);
  bool ExtendChain(Chain& chain, bool& closed);
  bool CheckChainLink(const Chain& chain, std::set<int>& unders, std::set<int>& underEdges);
  bool CheckChainEnds(const Chain& chain, bool closed, std::set<int>& unders,
                      std::set<int>& underEdges);
  // Every edge of the member that is not skipped is sharp.
  bool EdgesSkippedOrSharp(const BlendDataUnit* member, const std::vector<const BlendDataUnit*>& by,
                           const std::set<int>& underEdges);
  bool EdgeIsSmooth(int edge);
  void OrderChain(bool closed, Chain& chain);
  bool NotchIsSolitary(int face, BlendDataUnit* record);
  bool FindingChecks(int face);
  TemporaryGeometricFinder* GetTemporaryGeometricFinder();
  const std::vector<RefDefPair>& GetBodySeeds(int face);
  void RemoveOwnChainFaces(int face, std::vector<int>& faces);
  void RemoveNotchBlend(int face);
  void RecordNotNotch(int face);
  void RecordChain(int face, const Chain& chain);
  BlendDataUnit* RecordSolitaryResult(int face, bool isNotch);

  // The candidate test.
  bool InitialChecks(int face, int& surfaceClass);
  bool CheckTorusOrCylinder(int face, BlendDataUnit& record);
  std::vector<int> FindValidUnders(int face, int surfaceClass, const Dir& axis);
  bool TangencyCheck(int face, int other);
  bool CheckSphere(int face, BlendDataUnit& record);
  std::vector<int> FindTangentPlanes(int face, const Vec& centre, double radius);
  void SetConvexityAndOrientation(int face, BlendDataUnit& record);

  Interaction& m_interaction;
  std::map<int, BlendDataUnit*> m_notchBlends;
  std::map<int, std::unique_ptr<BlendDataUnit>> m_candidates;
  std::map<int, Chain> m_dependents;
  std::map<int, Chain> m_chains;
  std::map<int, bool> m_edgeSmoothness;
  std::map<int32_t, std::vector<RefDefPair>> m_seedsByBody;
  std::unique_ptr<TemporaryGeometricFinder> m_temporaryFinder;
  std::unique_ptr<GeometricFindOptions> m_temporaryOptions;
  // Faces whose candidate test is running: a sphere asks its neighbours, which may ask back.
  std::set<int> m_testing;
};

}  // namespace ZEMUNIT015
