// Test access to a chamfer finder made for a session: its private recognisers and measures one
// to one, each on a fresh record of the entity where it takes one.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "finders/chamfers/ChamferFinder.h"

namespace ZEMUNIT015 {

class Interaction;

class TestUtilChamferFinder {
 public:
  explicit TestUtilChamferFinder(Interaction* session);
  ~TestUtilChamferFinder();

  ChamferFinder* GetFinder() { return m_finder.get(); }
  const ChamferFinder::TwoUnderChamferDataUnitPtrMap& GetTwoUnderChamferDataUnitPtrMap() const;
  void SetOffsetChamferType(ZEM::ChamferType type);

  // ---- Faces and seeds ----
  bool TestEntityIsChamfer(int32_t entity, ChamferDataUnit::ChamferEntityType kind,
                           std::vector<int32_t>& unders, ZEM::ChamferType& type,
                           std::vector<double>& params);
  bool TestChamferRecognizePlaneChamferFace(int32_t face, std::vector<int32_t>& unders,
                                            int32_t& count, int32_t& first, int32_t& second,
                                            std::vector<double>& params);
  bool TestChamferValidateFaceData(int32_t face, bool checkFeatures);
  bool TestFindParallelEdges(int32_t face, const std::set<int32_t>& edges,
                             std::set<int32_t>& parallel, int32_t pair[2]);
  bool TestFindFarestCircularEdgePair(int32_t face, const std::set<int32_t>& edges,
                                      int32_t pair[2]);
  bool TestFindUnderFaces(int32_t face, const int32_t pair[2], std::vector<int32_t>& unders);
  static bool TestGetWithinSeedsForDependentSeeds(const std::vector<int32_t>& seeds,
                                                  std::set<int32_t>& seedSet,
                                                  std::vector<int32_t>& within);
  int32_t TestGetEdgeIsChamferFailCondition() const;
  static void TestAskFacesByVertex(int32_t edge, std::vector<int32_t>& faces);
  static void TestFaceAskOuterLoopEdges(int32_t face, std::set<int32_t>& edges);
  // The distance between the centres of two circular edges; false unless both are circles.
  static bool TestGetCenterDistance(int32_t a, int32_t b, double& distance);
  static bool TestIsEdgesParallel(int32_t a, int32_t b);

  // ---- Measurement ----
  // A FaceOffset record of the face on the two unders; the parameters on success.
  bool TestChamferGetOffsets(int32_t face, int32_t under0, int32_t under1,
                             std::vector<double>& params);
  // The same, the parameters written only when there are exactly two.
  bool TestChamferGetCornerConeOffsets(int32_t face, int32_t under0, int32_t under1,
                                       std::vector<double>& params);
  static void TestChamferGetAngleBetweenFaces(int32_t face, int32_t f1, int32_t f2, double& angle,
                                              double& normalAngle, bool& perpendicular);
  // The direction is not used.
  static void TestFindFaceConvexity(int32_t face, const std::vector<int32_t>& unders,
                                    const Dir& direction, int32_t& code);
  static bool TestGetConvexityBetweenChamferFaceAndUnder(int32_t face, int32_t under,
                                                         int32_t& code);

  // ---- Cones, corner cones and vertex chamfers ----
  bool TestChamferRecognizeConeChamferFace(int32_t face, int32_t& count, int32_t& first,
                                           int32_t& second, std::vector<double>* params);
  bool TestIsCornerConeChamfer(int32_t face, std::vector<double>& params);
  static bool TestFindUndersForCornerConeChamfer(int32_t face, std::vector<int32_t>& unders);
  static void TestFindChamferNeighborFaces(int32_t face, std::set<int32_t>& faces);
  static bool TestFindCircularlEdges(const std::set<int32_t>& edges, std::set<int32_t>& circular);
  static bool TestCheckConeChamferConditions(int32_t a, int32_t b);
  static bool TestCheckConeChamferPlaneCondition(int32_t plane, int32_t curved);
  static bool TestCheckConeChamferCondition_C3(int32_t f1, int32_t f2);
  // A fresh record of the face carrying the finder's chamfer type; the record out.
  bool TestIsVertexChamfer(int32_t face, ChamferDataUnit& unit);

 private:
  ZEM::Version Version() const;
  ChamferDataUnit FreshUnit(int32_t entity) const;
  // A FaceOffset record of the face on the two unders, measured.
  bool FaceOffsetsOf(int32_t face, int32_t under0, int32_t under1, ChamferDataUnit& unit);

  Interaction* m_session;
  std::unique_ptr<ChamferFinder> m_finder;
};

}  // namespace ZEMUNIT015
