// Recognises chamfers from the geometry of a body alone: planar and conical faces between two
// unders, corner cone faces, vertex chamfers where three equal chamfers meet, and the short
// straight edges of a profile that replace a corner. Each chamfer found is one record in a
// list of single-record entries that the finder owns until its next search.
//
// The two-under analysis of a face is cached for the finder's life (a null entry: no such
// chamfer), because the vertex recogniser runs it on every neighbour of every face it tests.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "finders/identify/ChamferDataUnit.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class Interaction;

class ChamferFinder {
 public:
  // The stage at which the last edge test stopped; 0 after a success.
  enum EdgeIsChamferFailCondition : int32_t {
    EdgeChamferSucceeded = 0,
    EdgeChamferNotStraight = 1,
    EdgeChamferNotTwoVertices = 2,
    EdgeChamferVertexNotTwoEdges = 3,
    EdgeChamferNeighbourNotStraight = 4,
    EdgeChamferNotCoplanar = 5,
    EdgeChamferNotMeetingBeyond = 6,
    EdgeChamferNoMidPoint = 7,
    EdgeChamferHalfTurn = 8,
    EdgeChamferOppositeTurns = 9,
    EdgeChamferNoOffsets = 10
  };
  using TwoUnderChamferDataUnitPtrMap = std::map<int32_t, ChamferDataUnit*>;
  using ChamferEntityType = ChamferDataUnit::ChamferEntityType;

  explicit ChamferFinder(Interaction* session);
  ~ChamferFinder();
  ChamferFinder(const ChamferFinder&) = delete;
  ChamferFinder& operator=(const ChamferFinder&) = delete;

  // The number of chamfers identified; their records are in GetIdentifiedChamfers.
  int32_t IdentifyChamfers(Interaction& session, const std::vector<int32_t>& seeds,
                           ZEM::ChamferType type, ZEM::ChamferIdentifyType identifyType,
                           const std::set<int32_t>& excluded, bool findChamfersOnSheetMetal,
                           ZEM::ResultType& result);
  int32_t IdentifyChamfersWithin(ZEM::Version version, const std::vector<int32_t>& seeds,
                                 ChamferEntityType kind, ZEM::ChamferType type,
                                 ZEM::ResultType& result);
  int32_t IdentifyChamfersDependent(ZEM::Version version, const std::vector<int32_t>& seeds,
                                    ChamferEntityType kind, ZEM::ChamferType type,
                                    ZEM::ResultType& result);
  // The seeds as a set and, appended, their neighbourhood (faces sharing a vertex or an edge,
  // edges meeting at a vertex) in ascending order. False for no seeds or other classes.
  static bool GetWithinSeedsForDependentSeeds(const std::vector<int32_t>& seeds,
                                              std::set<int32_t>& seedSet,
                                              std::vector<int32_t>& withinSeeds);
  int32_t GetUndersOfAllIdentifiedChamfers(std::vector<int32_t>& out) const;
  // The records stay owned by the finder and die at its next search: copy them out.
  std::vector<std::vector<ChamferDataUnit*>>& GetIdentifiedChamfers() { return m_identified; }
  void ClearIdentifiedChamfers();

  // The result pointer may be null.
  bool EntityIsChamfer(ZEM::Version version, int32_t entity, ChamferEntityType kind,
                       ZEM::ChamferType type, ChamferDataUnit& unit, ZEM::ResultType* result);
  // Whether a record found earlier still describes a chamfer; may rewrite its unders.
  bool ChamferIsValid(ZEM::Version version, ChamferDataUnit& unit);

  // ---- Chamfer measurement (static but for the offsets) ----
  bool ChamferGetOffsets(ChamferDataUnit& unit);
  static bool ChamferGetOrientation(int32_t face, const std::vector<int32_t>& unders,
                                    ZEM::ChamferOrientationType& orientation);
  static int32_t CheckUnderSurfaceTypes(int32_t face, const std::vector<int32_t>& unders);
  // The curve (the caller deletes it) where the unders' surfaces meet nearest the face; 0 when
  // none, status -1 when the surfaces do not meet.
  static int32_t ChamferGetUnderIntersectionCurve(int32_t face, const std::vector<int32_t>& unders,
                                                  std::pair<double, double>& bounds,
                                                  int32_t& status);
  static int32_t ChamferGetCornerPointAndDirections(int32_t face,
                                                    const std::vector<int32_t>& unders,
                                                    Vec& point, Dir& dir0, Dir& dir1);
  static void GetCommonPointOfStraightEdges(int32_t face, Vec& point);
  static void FindFaceConvexity(int32_t face, const std::vector<int32_t>& unders, int32_t& code);
  static bool GetConvexityBetweenChamferFaceAndUnder(int32_t face, int32_t under, int32_t& code);
  static void ChamferGetAngleBetweenFaces(int32_t face, int32_t f1, int32_t f2, double& angle,
                                          double& normalAngle, bool& perpendicular);

  // Convexity codes of the edge between a chamfer face and an under.
  static constexpr int32_t kConvexityNone = 8600;
  static constexpr int32_t kConvexityConvex = 8602;
  static constexpr int32_t kConvexityConcave = 8603;

 private:
  friend class TestUtilChamferFinder;

  // ---- Faces ----
  bool FaceIsChamfer(ZEM::Version version, int32_t face, ChamferDataUnit& unit,
                     ZEM::ResultType* result);
  bool ChamferValidateFaceData(ZEM::Version version, bool checkFeatures, int32_t face);
  bool ChamferRecognizePlaneChamferFace(ZEM::Version version, ChamferDataUnit& unit);
  bool RecognisePlanarTwoUnderChamfer(ZEM::Version version, ChamferDataUnit& unit);
  static void FilterPlaneChamferEdges(int32_t face, std::set<int32_t>& edges);
  static bool FindParallelEdges(ZEM::Version version, int32_t face, const std::set<int32_t>& edges,
                                std::set<int32_t>& parallel, int32_t pair[2]);
  static bool FindFarestCircularEdgePair(int32_t face, const std::set<int32_t>& edges,
                                         int32_t pair[2]);
  static bool FindUnderFaces(int32_t face, const int32_t pair[2], std::vector<int32_t>& unders);

  // ---- Cones and corner cones ----
  bool ChamferRecognizeConeChamferFace(ZEM::Version version, ChamferDataUnit& unit);
  bool IsCornerConeChamfer(ChamferDataUnit& unit);
  static bool FindUndersForCornerConeChamfer(int32_t face, std::vector<int32_t>& unders);
  static void FindChamferNeighborFaces(int32_t face, std::set<int32_t>& faces);
  static bool FindCircularlEdges(const std::set<int32_t>& edges, std::set<int32_t>& circular);
  static bool CheckConeChamferConditions(int32_t a, int32_t b);
  static bool CheckConeChamferPlaneCondition(int32_t plane, int32_t curved);
  static bool CheckConeChamferCondition_C3(int32_t f1, int32_t f2);

  // ---- Vertex chamfers ----
  bool IsVertexChamfer(ZEM::Version version, ChamferDataUnit& unit);
  static void FindEqualOffsetChamferGroup(const std::map<int32_t, double>& offsets,
                                          const std::map<int32_t, std::vector<int32_t>>& undersOf,
                                          std::vector<int32_t>& group);

  // ---- Profile chamfer edges ----
  bool EdgeIsChamfer(ZEM::Version version, int32_t edge, ZEM::ChamferType type,
                     ChamferDataUnit& unit, ZEM::ResultType* result);
  static bool AdjacentEdgesMeetBeyondChamferEdge(int32_t v0, int32_t v1, int32_t a, int32_t b,
                                                 bool& meet);
  static bool ChamferEdgeGetOffsets(const Vec& p0, const Vec& p1, int32_t a, int32_t b,
                                    ZEM::ChamferType type,
                                    ZEM::ChamferOrientationType& orientation, double& d0,
                                    double& d1);

  Interaction* m_session;
  std::set<int32_t> m_excluded;
  bool m_findOnSheetMetal = false;
  ZEM::ChamferType m_type = ZEM::ChamferTypeFaceOffset;
  std::vector<std::vector<ChamferDataUnit*>> m_identified;
  EdgeIsChamferFailCondition m_edgeFailCondition = EdgeChamferSucceeded;
  TwoUnderChamferDataUnitPtrMap m_twoUnderCache;
};

}  // namespace ZEMUNIT015
