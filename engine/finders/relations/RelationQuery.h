// Whether the present geometry already satisfies a symmetric, tangent or tangent-at-edge
// relation; it changes no body. Analytic geometry is asked of a private temporary solver, whose
// nodes (one per operand position and kind) and bonds (one per kind or pair of kinds) are made
// on first need and reused; b-curves are compared through their standard form. Each query
// answers whether it could be carried out, and writes whether the relation holds.
#pragma once

#include <lithocore/lx.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "foundation/Xform.h"
#include "finders/relationships/GeometryData.h"

namespace ZEMUNIT015 {

class BcurveData;
class GeometricFinder;
class GeometryBase;
class Instance;
class Interaction;
class TemporarySolver;
class TypedBond;

class RelationQuery {
 public:
  static constexpr int kNodeSlots = 9;

  // The verdict of the closed-form tangent-at-edge tests.
  enum TAEGeomResult : int32_t {
    TAEGeomResultTangent = 0,
    TAEGeomResultNotTangent = 1,
    TAEGeomResultUndecided = 2
  };

  explicit RelationQuery(Interaction* session);
  // Deletes the kernel transforms made for instances, then the solver with its nodes.
  ~RelationQuery();
  RelationQuery(const RelationQuery&) = delete;
  RelationQuery& operator=(const RelationQuery&) = delete;

  Interaction* GetInteraction() const { return m_interaction; }
  double GetRatioTolerance() const { return m_ratioTolerance; }
  TemporarySolver* TestGetSolver() const { return m_solver; }
  // A process-wide time that nothing sets.
  static double GetTempTime();

  // Whether the two records are mirror images about the plane, geometry and then topology
  // (skipped when quick); geometricMatch, when given, gets the geometric outcome alone.
  bool DoSymmetricIsSatisfiedQuery(GeometryData& from, GeometryData& to, GeometryData& plane,
                                   GeometricFinder& finder, bool quick, bool& fullMatch,
                                   bool* geometricMatch);
  bool DoSymmetricIsSatisfiedQuery(const RefDefPair& from, const RefDefPair& to,
                                   const RefDefPair& plane, GeometricFinder& finder,
                                   bool& fullMatch, bool* geometricMatch);
  // The vertices of the two compared through the mirror in the plane; askKernelForEdges picks
  // the kernel's edge lists over the finder's.
  bool DoSymmetricVertexTests(GeometryData& first, GeometryData& second, GeometryData& mirror,
                              bool askKernelForEdges, GeometricFinder& finder, bool& satisfied);
  // Faces, edges and vertices that passed the geometric test: whether their bounds match too.
  bool DoSymmetricTopologyTests(GeometryData& first, GeometryData& second, GeometryData& mirror,
                                GeometricFinder& finder, bool& satisfied);

  // Help parameters, when given, are one per ellipse operand, in operand order.
  bool DoTangentIsSatisfiedQuery(const GeometryData& a, const GeometryData& b, bool& satisfied,
                                 std::vector<double>* helpParameters);
  bool DoTangentIsSatisfiedQuery(const RefDefPair& a, const RefDefPair& b, bool& satisfied);
  // Two faces along a common straight or circular edge, or two edges at a common or contact
  // vertex; tangent, when given, gets the plain tangent answer.
  bool DoTangentAtEdgeIsSatisfiedQuery(GeometryData& a, GeometryData& b, bool& satisfied,
                                       bool* tangent);
  bool DoTangentAtEdgeIsSatisfiedQuery(const RefDefPair& a, const RefDefPair& b, bool& satisfied,
                                       bool* tangent);

  // Test hooks, forwarding unchanged.
  bool TestDoSymmetricGeometricTests(GeometryData& first, GeometryData& second,
                                     GeometryData& mirror, bool& symmetric) {
    return DoSymmetricGeometricTests(first, second, mirror, symmetric);
  }
  bool TestDoSymmetricFaceAlignmentTests(GeometryData& first, GeometryData& second,
                                         GeometryData& mirror, bool& satisfied) {
    return DoSymmetricFaceAlignmentTests(first, second, mirror, satisfied);
  }
  bool TestDoSymmetricFaceBoxTests(GeometryData& first, GeometryData& second,
                                   GeometryData& mirror, bool& satisfied) {
    return DoSymmetricFaceBoxTests(first, second, mirror, satisfied);
  }
  bool TestGetPlaneReferenceDirection(GeometryData& plane, double out[3]) {
    return GetPlaneReferenceDirection(plane, out);
  }
  bool TestBoxesCoincide(const double box1[6], const double box2[6]) {
    return BoxesCoincide(box1, box2);
  }
  void TestMirrorBox(const double box[6], const Vec& point, const Dir& normal, double out[6]) {
    MirrorBox(box, point, normal, out);
  }
  bool TestMirrorVertex(int32_t vertex, Instance* instance, const GeometryData& mirror, Vec& out) {
    return MirrorVertex(vertex, instance, mirror, out);
  }
  int TestMatchVertex(const std::vector<int32_t>& vertices, Instance* instance, const Vec& point,
                      double tolerance, int first, int last) {
    return MatchVertex(vertices, instance, point, tolerance, first, last);
  }
  bool TestDoTangentAtEdgeGeometricTests(GeometryData& a, GeometryData& b, TAEGeomResult& verdict,
                                         double& radius, bool& cone) {
    return DoTangentAtEdgeGeometricTests(a, b, verdict, radius, cone);
  }
  bool TestHasSmoothLinearOrCircularEdge(const GeometryData& a, const GeometryData& b,
                                         const std::vector<int32_t>& edges,
                                         const std::vector<int32_t>& classes, double radius,
                                         bool cone) {
    return HasSmoothLinearOrCircularEdge(a, b, edges, classes, radius, cone);
  }
  double TestComputeSmoothConeEdgeTolerance(const GeometryData& a, const GeometryData& b,
                                            int32_t edge) {
    return ComputeSmoothConeEdgeTolerance(a, b, edge);
  }
  int TestGetNodeCount() const;

 private:
  // Effective kind: a centre, axis or plane subtype overrides the stored kind.
  static int GetEffectiveGType(const GeometryData& record);
  static int GetNodeSlot(int gType);
  GeometryBase* MakeGeometryNode(const GeometryData& record, int purpose);
  // 0 for none; remade when the instance's transform is no longer the one it was made from.
  int32_t GetInstanceTransform(Instance* instance);
  // The one way the query consults the solver; the third operand may be null.
  bool DoSolverIsSatisfiedQuery(const GeometryData* operands[3], int dType, bool& satisfied,
                                const std::vector<double>* helpParameters);

  // Symmetry.
  bool DoSymmetricGeometricTests(GeometryData& first, GeometryData& second, GeometryData& mirror,
                                 bool& symmetric);
  bool DoSymmetricGeometricBcurveTests(const BcurveData& b1, const BcurveData& b2,
                                       GeometryData& mirror, bool& symmetric);
  bool DoSymmetricFaceAlignmentTests(GeometryData& first, GeometryData& second,
                                     GeometryData& mirror, bool& satisfied);
  bool DoSymmetricFaceBoxTests(GeometryData& first, GeometryData& second, GeometryData& mirror,
                               bool& satisfied);
  bool DoSymmetricFaceLoopTests(GeometryData& first, GeometryData& second, GeometryData& mirror,
                                bool& satisfied);
  bool DoSymmetricEdgeTests(GeometryData& first, GeometryData& second, GeometryData& mirror,
                            bool& satisfied);
  bool GetPlaneReferenceDirection(GeometryData& plane, double out[3]);
  static bool BoxesCoincide(const double box1[6], const double box2[6]);
  static void MirrorBox(const double box[6], const Vec& point, const Dir& normal, double out[6]);
  bool MirrorVertex(int32_t vertex, Instance* instance, const GeometryData& mirror, Vec& out);
  int MatchVertex(const std::vector<int32_t>& vertices, Instance* instance, const Vec& point,
                  double tolerance, int first, int last);
  double VertexTolerance(int32_t vertex);

  // Tangency.
  bool DoTangentAtEdgeGeometricTests(GeometryData& a, GeometryData& b, TAEGeomResult& verdict,
                                     double& radius, bool& cone);
  bool HasSmoothLinearOrCircularEdge(const GeometryData& a, const GeometryData& b,
                                     const std::vector<int32_t>& edges,
                                     const std::vector<int32_t>& classes, double radius,
                                     bool cone);
  double ComputeSmoothConeEdgeTolerance(const GeometryData& a, const GeometryData& b,
                                        int32_t edge);
  static double ComputeAverageDistanceToLine(const Vec& point, const Dir& direction,
                                             const std::vector<Vec>& points);
  bool DoTangentCircleCircleTests(const GeometryData& c1, const GeometryData& c2,
                                  TAEGeomResult& verdict, double& radius);
  static bool IsLineAtCircleRadius(const Vec& linePoint, const Dir& lineDirection,
                                   const Vec& centre, const Dir& normal, double radius);
  static bool IsSurfaceType(int gType);
  // T on the two records: tangent gives the verdict 0 and the radius, not tangent 1.
  bool TangentDecides(const GeometryData& a, const GeometryData& b, double tangentRadius,
                      TAEGeomResult& verdict, double& radius,
                      const std::vector<double>* helpParameters = nullptr);

  // Curves with an ellipse or a b-curve; lineFirst (or circleFirst, splineFirst) tells which
  // record is the line (circle, b-curve) when the kinds differ.
  bool DoTangentLineSplineTests(const GeometryData& a, const GeometryData& b, bool lineFirst,
                                TAEGeomResult& verdict, double& radius);
  bool DoTangentLineEllipseTests(const GeometryData& a, const GeometryData& b, bool lineFirst,
                                 TAEGeomResult& verdict, double& radius);
  bool DoTangentCircleSplineTests(const GeometryData& a, const GeometryData& b, bool circleFirst,
                                  TAEGeomResult& verdict, double& radius);
  bool DoTangentCircleEllipseTests(const GeometryData& a, const GeometryData& b,
                                   bool circleFirst, TAEGeomResult& verdict, double& radius);
  bool DoTangentEllipseEllipseTests(const GeometryData& a, const GeometryData& b,
                                    TAEGeomResult& verdict, double& radius);
  bool DoTangentSplineEllipseTests(const GeometryData& a, const GeometryData& b,
                                   bool splineFirst, TAEGeomResult& verdict, double& radius);
  bool DoTangentSplineSplineTests(const GeometryData& a, const GeometryData& b,
                                  TAEGeomResult& verdict, double& radius);
  bool FindVertexIntersections(const GeometryData& a, const GeometryData& b,
                               std::vector<Vec>& positions, std::vector<double>& onA,
                               std::vector<double>& onB);
  bool GetVertexPositions(const GeometryData& a, const GeometryData& b,
                          std::vector<Vec>& positions);
  bool BothProfileOrSketchEntities(const GeometryData& a, const GeometryData& b);

  struct KernelTransform {
    int32_t tag = 0;
    Xform made;
  };

  Interaction* m_interaction;
  GeometryData m_operands[3];
  TemporarySolver* m_solver = nullptr;
  GeometryBase* m_firstNodes[kNodeSlots] = {};
  GeometryBase* m_secondNodes[kNodeSlots] = {};
  GeometryBase* m_mirrorNode = nullptr;
  TypedBond* m_symmetricBonds[kNodeSlots] = {};
  TypedBond* m_tangentBonds[kNodeSlots][kNodeSlots] = {};
  double m_ratioTolerance;
  std::map<Instance*, KernelTransform> m_instanceTransforms;
};

}  // namespace ZEMUNIT015
