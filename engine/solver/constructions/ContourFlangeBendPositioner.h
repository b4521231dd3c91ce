// Brings the bend of one column and row of a contour flange into line with the solved master
// bend: builds plate tool bodies shaped like the solved bend in the target column, matches the
// target bend's faces, edges and vertices with theirs, and hands out the three replacement maps.
#pragma once

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Connector;
class ContourFlange;
class GeometryBase;
class LXUtils;

class ContourFlangeBendPositioner {
 public:
  // The master column's bend before and after the solve, in model coordinates of the master
  // column. Index 0 of the plane pairs is the low plate (row - 1), 1 the high plate; index 0 of
  // the cylinder pairs is the inner cylinder, 1 the outer.
  struct MasterColumnBendData {
    Connector* connector = nullptr;
    Vec healPlanePointsBefore[2];
    Dir healPlaneNormalsBefore[2];
    Vec healPlanePointsAfter[2];
    Dir healPlaneNormalsAfter[2];
    Vec axisPointsBefore[2];
    Dir axisDirectionsBefore[2];
    Vec axisPointsAfter[2];
    Dir axisDirectionsAfter[2];
    double radiiBefore[2] = {0.0, 0.0};
    double radiiAfter[2] = {0.0, 0.0};
    Vec nearSideFacePointsBefore[2];
    Dir nearSideFaceNormalsBefore[2];
    Vec nearSideFacePointsAfter[2];
    Dir nearSideFaceNormalsAfter[2];
  };

  // End caps before (in the target) and after (in the tool bodies): 0 (2, 2), 1 (2, 4),
  // 2 (4, 2), 3 (4, 4).
  enum ContourFlangeBendEndCapReplacementType : int {
    ContourFlangeBendEndCapReplacementTypeWholeToWhole = 0,
    ContourFlangeBendEndCapReplacementTypeWholeToSplit = 1,
    ContourFlangeBendEndCapReplacementTypeSplitToWhole = 2,
    ContourFlangeBendEndCapReplacementTypeSplitToSplit = 3,
  };

  using EdgeMap = std::map<int, std::pair<int, bool>>;

  ContourFlangeBendPositioner(ContourFlange* contourFlange, int column, int row, int bendFeature,
                              const MasterColumnBendData& masterColumnBendData,
                              const double* cornerGaps);
  ~ContourFlangeBendPositioner();
  ContourFlangeBendPositioner(const ContourFlangeBendPositioner&) = delete;
  ContourFlangeBendPositioner& operator=(const ContourFlangeBendPositioner&) = delete;

  // Builds the tool bodies and fills the three maps; false with the maps empty on any failure.
  bool DetermineReplacementTopols();
  const std::map<int, int>& GetReplacementFaces() const { return m_replacementFaces; }
  const EdgeMap& GetReplacementEdgesAndReversals() const { return m_replacementEdges; }
  const std::map<int, int>& GetReplacementVertices() const { return m_replacementVertices; }
  ContourFlangeBendEndCapReplacementType GetReplacementType() const { return m_replacementType; }
  ZEMBody GetLowPlateToolBody() const { return m_lowPlateToolBody; }
  ZEMBody GetHighPlateToolBody() const { return m_highPlateToolBody; }
  // 0 for an index other than 0 or 1.
  int GetTargetBSurfEndCapIntersectionEdge(int index) const;

  static bool SplitContourFlangeBendEndCapUsingCurveProjectMethod(ZEMBody& body, int endCap,
                                                                  int& newEdge);
  static bool SplitContourFlangeBendRuledEndCapUsingParamMethod(int endCap, const double* radii,
                                                                const Vec& axisPoint,
                                                                const Dir& axisDirection,
                                                                int& newEdge);

  void TestForceFailure() { m_forceFailure = true; }
  void TestReverseBendPlaneDirection();

 private:
  friend class ContourFlangeBendPositionerTester;
  ContourFlangeBendPositioner() = default;

  void DetermineBendPlanes();
  void DetermineEndCapReplacementType();
  bool MakeCylinderToolBody(GeometryBase* cylinder, ZEMBody& body, Vec& start, Dir& axis,
                            double& radius);
  bool MakeBendFaceSheetBody(const ZEMBody& cylinderBody, const Vec& start, const Dir& axis,
                             int healPlane, ZEMBody& sheet);
  bool MakePlateToolBody(bool low, ZEMBody& result, Dir& axis);
  // Both caps of a bend feature of the body, across the sheet; the new edges in cap order.
  bool SplitContourFlangeBendEndCaps(ZEMBody& body, int bendFeature, int newEdges[2]);
  bool SplitTargetEndCaps();
  bool ConvertReplacementsToAlternateEntities();
  int GetAlternateEntity(int entity, int kernelClass);

  // ---- Matching the target bend with the tool bodies ----
  bool DetermineReplacementTopolsWithWholeEndCaps();
  bool DetermineReplacementTopolsWithSplitEndCaps();
  bool ClassifyBendFaces(const std::vector<int>& faces, std::set<int>& endCaps,
                         int bendFaces[2]);
  bool ClassifyTargetAndToolBendFaces(const ZEMBody& toolBody, std::set<int>& targetEndCaps,
                                      std::set<int>& toolEndCaps, int targetBendFaces[2],
                                      int toolBendFaces[2]);
  void GetEdgesAtFaceVertices(int faceA, int faceB, std::set<int>& edges);
  bool FindHealPlaneTopology(const std::set<int>& edges, int bendFace, const Vec& planePoint,
                             const Dir& planeNormal, const Dir& axis, int axialEdges[2],
                             int crossEdges[2], int endCapsAtEnds[2]);
  bool GetOrderedEllipticEdges(int face, const Dir& axis, int edges[2]);
  bool GetEllipticEdgesAtVertex(int vertex, int edges[2]);
  bool MapWholeEndCapEllipticEdges(const int targetBendFaces[2], const int toolBendFaces[2],
                                   const Dir& axis, EdgeMap& edgeMap);
  bool MapMergedEndCapEllipticEdges(const int targetBendFaces[2], const int toolBendFaces[2],
                                    const Dir& axis, const int targetEndCaps0[2],
                                    const int targetEndCaps1[2], EdgeMap& edgeMap);
  bool MapSplitEndCapTopology(const int targetIntersectionEdges[2], const int lowToolEndCaps[2],
                              const int highToolEndCaps[2], const int lowToolCrossEdges[2],
                              int toolIntersectionEdges[2], std::map<int, int>& vertexMap,
                              EdgeMap& edgeMap);
  bool MatchEndCapIntersectionEdgeVertices(int targetEdge, int toolEdge, int targetVertices[2],
                                           int toolVertices[2]);
  bool MapEllipticEdgesAtVertex(int targetVertex, int toolVertex, int lowToolEndCap,
                                int highToolEndCap, EdgeMap& edgeMap);
  void AddReplacementEdge(int targetEdge, int toolEdge);
  LXUtils& Lx() const;
  // The radius of the first cylindrical face at the vertex, 0 when there is none.
  double RadiusOfFirstCylinderAt(int vertex);

  ContourFlange* m_contourFlange = nullptr;
  int m_column = 0;
  int m_row = 0;
  int m_bendFeature = 0;
  ZEMBody m_body;
  MasterColumnBendData m_masterColumnBendData;
  Vec m_bendPlanePointBefore;
  Vec m_bendPlanePointAfter;
  Dir m_bendPlaneDirectionBefore;
  Dir m_bendPlaneDirectionAfter;
  ContourFlangeBendEndCapReplacementType m_replacementType =
      ContourFlangeBendEndCapReplacementTypeWholeToWhole;
  // The cylinder each near-side face touches: low before, high before, low after, high after.
  std::array<GeometryBase*, 4> m_faceCylinders{};
  std::map<int, int> m_replacementFaces;
  EdgeMap m_replacementEdges;
  std::map<int, int> m_replacementVertices;
  std::vector<int> m_toolBodies;
  ZEMBody m_lowPlateToolBody;
  ZEMBody m_highPlateToolBody;
  Vec m_symmetryPlanePoints[2];
  Dir m_symmetryPlaneNormals[2];
  Vec m_endPlanePoints[2];
  Vec m_healPlanePointsBefore[2];
  Vec m_healPlanePointsAfter[2];
  Dir m_healPlaneNormalsBefore[2];
  Dir m_healPlaneNormalsAfter[2];
  Xform m_columnTransform;
  int m_targetEndCapIntersectionEdges[2] = {0, 0};
  std::map<int, int> m_alternateEntityCache;
  bool m_forceFailure = false;
};

}  // namespace ZEMUNIT015
