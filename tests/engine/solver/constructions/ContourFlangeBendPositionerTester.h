// Reaches the private steps of a contour-flange bend positioner for the tests of its matching
// and of its tool bodies.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "solver/constructions/ContourFlangeBendPositioner.h"

namespace ZEMUNIT015 {

// Reaches the matching steps of a positioner whose heal planes are set directly.
class ContourFlangeBendPositionerTester {
 public:
  using Positioner = ContourFlangeBendPositioner;
  // Sets only the flange, the replacement type and the heal planes. Body, bend feature, row,
  // column transform and bend record stay as the positioner's default constructor leaves them
  // until Place fills them in.
  ContourFlangeBendPositionerTester(ContourFlange* flange,
                                    Positioner::ContourFlangeBendEndCapReplacementType type)
      : m_positioner(new Positioner()) {
    m_positioner->m_contourFlange = flange;
    m_positioner->m_replacementType = type;
    // Heal plane 0 is z = 0, heal plane 1 is y = 0, before and after alike.
    const Dir normals[2] = {Dir(0, 0, 1), Dir(0, 1, 0)};
    for (int i = 0; i < 2; ++i) {
      // Both planes pass through the same point, so z = 0 and y = 0 meet in the x axis. That is
      // the direction the matching wrappers below pass as Dir(1, 0, 0).
      m_positioner->m_healPlanePointsBefore[i] = m_positioner->m_healPlanePointsAfter[i] = Vec();
      m_positioner->m_healPlaneNormalsBefore[i] = m_positioner->m_healPlaneNormalsAfter[i] =
          normals[i];
    }
  }
  // The reference points into the object this tester owns, so it must not be used after the tester
  // is gone.
  Positioner& Get() { return *m_positioner; }

  // ---- Reading the planes a constructor worked out ----
  static Vec SymmetryPoint(const Positioner& p, int i) { return p.m_symmetryPlanePoints[i]; }
  // These static readers take any positioner, not just the tester's own. The index is 0 or 1 and
  // is not checked here.
  static Dir SymmetryNormal(const Positioner& p, int i) { return p.m_symmetryPlaneNormals[i]; }
  static Vec EndPoint(const Positioner& p, int i) { return p.m_endPlanePoints[i]; }
  static Dir BendPlaneDirection(const Positioner& p, bool after) {
    return after ? p.m_bendPlaneDirectionAfter : p.m_bendPlaneDirectionBefore;
  }
  static Vec BendPlanePoint(const Positioner& p, bool after) {
    return after ? p.m_bendPlanePointAfter : p.m_bendPlanePointBefore;
  }
  static Xform ColumnTransform(const Positioner& p) { return p.m_columnTransform; }
  static size_t ToolBodyCount(const Positioner& p) { return p.m_toolBodies.size(); }

  // ---- A positioner placed on a bend directly ----
  // The column is the master column itself between the two planes (no corner gaps); the heal
  // planes after are the record's. The type follows from the record.
  void Place(const ZEMBody& body, int bendFeature, int row,
             const Positioner::MasterColumnBendData& data, const Vec planePoints[2],
             const Dir planeNormals[2], const Dir& bendPlaneDirection) {
    Positioner& p = *m_positioner;
    p.m_body = body;
    p.m_bendFeature = bendFeature;
    p.m_row = row;
    p.m_masterColumnBendData = data;
    // With the identity, column coordinates equal master column coordinates, so the record's
    // points can be used below without being carried over.
    p.m_columnTransform = Xform::Identity();
    // The bend plane takes the second axis point of each state and one shared direction, so from
    // before to after it can shift but not tilt.
    p.m_bendPlanePointBefore = data.axisPointsBefore[1];
    p.m_bendPlanePointAfter = data.axisPointsAfter[1];
    p.m_bendPlaneDirectionBefore = p.m_bendPlaneDirectionAfter = bendPlaneDirection;
    for (int i = 0; i < 2; ++i) {
      // Giving both planes of an end the same point is what makes its corner gap zero.
      p.m_symmetryPlanePoints[i] = p.m_endPlanePoints[i] = planePoints[i];
      p.m_symmetryPlaneNormals[i] = planeNormals[i];
      // From here on the constructor's z = 0 and y = 0 planes are gone, and HealPlane tests
      // against the record's planes instead.
      p.m_healPlanePointsBefore[i] = data.healPlanePointsBefore[i];
      p.m_healPlaneNormalsBefore[i] = data.healPlaneNormalsBefore[i];
      p.m_healPlanePointsAfter[i] = data.healPlanePointsAfter[i];
      p.m_healPlaneNormalsAfter[i] = data.healPlaneNormalsAfter[i];
    }
    // Comes last, after the record and planes are stored, and takes the place of the type given to
    // the constructor.
    p.DetermineEndCapReplacementType();
  }
  bool PlateTool(bool low, ZEMBody& result, Dir& axis) {
    return m_positioner->MakePlateToolBody(low, result, axis);
  }

  bool Classify(const std::vector<int>& faces, std::set<int>& caps, int bend[2]) {
    return m_positioner->ClassifyBendFaces(faces, caps, bend);
  }
  // The set starts empty on each call, so edges of different face pairs never accumulate.
  std::set<int> EdgesAt(int a, int b) {
    std::set<int> edges;
    m_positioner->GetEdgesAtFaceVertices(a, b, edges);
    return edges;
  }
  // Picks one of four stored planes: plane 1 with after true reads entry 1 of the after arrays,
  // which is y = 0 unless Place has run. The direction stays +x whatever Place was given.
  bool HealPlane(const std::set<int>& edges, int bendFace, int plane, bool after, int axial[2],
                 int cross[2], int caps[2]) {
    Positioner& p = *m_positioner;
    return p.FindHealPlaneTopology(
        edges, bendFace, after ? p.m_healPlanePointsAfter[plane] : p.m_healPlanePointsBefore[plane],
        after ? p.m_healPlaneNormalsAfter[plane] : p.m_healPlaneNormalsBefore[plane], Dir(1, 0, 0),
        axial, cross, caps);
  }
  bool Ordered(int face, int edges[2]) {
    return m_positioner->GetOrderedEllipticEdges(face, Dir(1, 0, 0), edges);
  }
  bool MapWhole(const int target[2], const int tool[2], Positioner::EdgeMap& map) {
    return m_positioner->MapWholeEndCapEllipticEdges(target, tool, Dir(1, 0, 0), map);
  }
  bool MapMerged(const int target[2], const int tool[2], const int caps0[2], const int caps1[2],
                 Positioner::EdgeMap& map) {
    return m_positioner->MapMergedEndCapEllipticEdges(target, tool, Dir(1, 0, 0), caps0, caps1,
                                                      map);
  }
  // Unlike the other two mappings, this one is passed no direction.
  bool MapSplit(const int targetEdges[2], const int low[2], const int high[2],
                const int lowCross[2], int toolEdges[2], std::map<int, int>& vertices,
                Positioner::EdgeMap& edges) {
    return m_positioner->MapSplitEndCapTopology(targetEdges, low, high, lowCross, toolEdges,
                                                vertices, edges);
  }

 private:
  // Sole ownership makes the tester movable but not copyable, so two testers cannot share one
  // positioner.
  std::unique_ptr<Positioner> m_positioner;
};

}  // namespace ZEMUNIT015
