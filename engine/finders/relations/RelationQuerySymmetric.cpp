// The symmetric query: the solver's symmetric bond for analytic geometry, the standard forms for
// b-curves, then the topology of faces, edges and profile vertices.
#include <lithocore/lx.h>

#include <vector>

#include "finders/relations/RelationQuery.h"
#include "finders/relationships/GeometricFinder.h"
#include "foundation/Assertions.h"
#include "foundation/BcurveData.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

namespace {

// Either a tag or an instance is enough to count as filled; only a record with neither is empty.
bool IsEmpty(const GeometryData& record) { return record.tag == 0 && record.instance == nullptr; }

// The curve as its record sees it: a curve seen through an instance is compared where the
// instance puts it, as the mirror is.
BcurveData PlacedBcurve(const GeometryData& record) {
  // Only the vertices of this local copy are moved. Degree, knots and weights do not depend on
  // placement, so they can be compared as they are, and the record itself stays unchanged.
  BcurveData curve(record.tag);
  if (record.instance != nullptr)
    for (Vec& vertex : curve.vertices) Xform::TransformPoint(record.instance->GetXform(), vertex);
  return curve;
}

}  // namespace

// The return tells whether the tests could be carried out; the match itself is in the flags. With
// quick set, the geometric match alone gives a full match. Otherwise two faces on mirrored
// surfaces but with different outlines can end with geometricMatch true and fullMatch false. The
// pointer geometricMatch may be null.
bool RelationQuery::DoSymmetricIsSatisfiedQuery(GeometryData& from, GeometryData& to,
                                                GeometryData& plane, GeometricFinder& finder,
                                                bool quick, bool& fullMatch,
                                                bool* geometricMatch) {
  fullMatch = false;
  if (IsEmpty(from) || IsEmpty(to) || IsEmpty(plane)) {
    if (geometricMatch != nullptr) *geometricMatch = false;
    return false;
  }
  bool symmetric = false;
  bool result = DoSymmetricGeometricTests(from, to, plane, symmetric);
  // Topology is looked at only once the geometry mirrors, and its tests rely on that: they do not
  // compare the kinds of the two operands again.
  if (result && symmetric) {
    if (quick)
      fullMatch = true;
    else
      result = DoSymmetricTopologyTests(from, to, plane, finder, fullMatch);
  }
  if (geometricMatch != nullptr) *geometricMatch = symmetric;
  return result;
}

// Loads the three pairs into m_operands and hands those same records on by reference.
// DoSymmetricVertexTests refills m_operands, so its arguments can change while it runs.
bool RelationQuery::DoSymmetricIsSatisfiedQuery(const RefDefPair& from, const RefDefPair& to,
                                                const RefDefPair& plane, GeometricFinder& finder,
                                                bool& fullMatch, bool* geometricMatch) {
  fullMatch = false;
  const RefDefPair* pairs[3] = {&from, &to, &plane};
  for (int k = 0; k < 3; ++k)
    if (!m_operands[k].SetGeometryData(*pairs[k], GeometrySubtypeBoundary)) return false;
  return DoSymmetricIsSatisfiedQuery(m_operands[0], m_operands[1], m_operands[2], finder, false,
                                     fullMatch, geometricMatch);
}

// Unlike kinds, or a mirror that is not a plane, count as a query that cannot be made and return
// false. A pair that was compared and does not mirror returns true with symmetric false.
bool RelationQuery::DoSymmetricGeometricTests(GeometryData& first, GeometryData& second,
                                              GeometryData& mirror, bool& symmetric) {
  symmetric = false;
  const int kind = GetEffectiveGType(first);
  if (kind != GetEffectiveGType(second) || GetEffectiveGType(mirror) != DimSysGTypePlane)
    return false;
  // B-curves do not go to the solver as a whole; their definitions are compared instead, after
  // each has been put in its instance's place.
  if (kind != DimSysGTypeSplineCurve) {
    const GeometryData* operands[3] = {&first, &second, &mirror};
    return DoSolverIsSatisfiedQuery(operands, DimSysDTypeSymmetric, symmetric, nullptr);
  }
  return DoSymmetricGeometricBcurveTests(PlacedBcurve(first), PlacedBcurve(second), mirror,
                                         symmetric);
}

// Mirroring a b-curve mirrors its control vertices and leaves its knots and weights alone. So two
// curves match when their definitions agree and their vertices mirror one by one. Vertices are
// paired by index, which means both curves must run the same way.
bool RelationQuery::DoSymmetricGeometricBcurveTests(const BcurveData& b1, const BcurveData& b2,
                                                    GeometryData& mirror, bool& symmetric) {
  symmetric = false;
  if (!Assertions::Check(b1.IsValid() && b2.IsValid(), "RelationQuery: invalid b-curve data"))
    return false;
  // A difference in definition is an answer and not a failure, hence true with symmetric still
  // false.
  if (b1.degree != b2.degree || b1.form != b2.form || b1.knotType != b2.knotType ||
      b1.periodic != b2.periodic || b1.closed != b2.closed || b1.rational != b2.rational)
    return true;
  const auto sameValues = [](const std::vector<double>& a, const std::vector<double>& b) {
    // The sizes are compared first because the loop indexes both vectors by the length of a.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!DoubleEqualTight(a[i], b[i])) return false;
    return true;
  };
  if (!sameValues(b1.knots, b2.knots) || !sameValues(b1.weights, b2.weights)) return true;
  // Starts as the comparison of counts and is then rewritten by each vertex pair. With 4 and 5
  // vertices it is false and the loop never starts, which also keeps the index into b2 in range.
  // If the third of 4 pairs fails, the loop ends there and the fourth is not tried.
  symmetric = b1.vertices.size() == b2.vertices.size();
  if (b1.vertices.empty()) return true;
  bool tested = true;
  for (size_t i = 0; i < b1.vertices.size() && symmetric && tested; ++i) {
    GeometryData point1 = GeometryData::CreatePoint(b1.vertices[i]);
    GeometryData point2 = GeometryData::CreatePoint(b2.vertices[i]);
    // The operands are points now, so this call takes the solver branch and cannot lead back here.
    tested = DoSymmetricGeometricTests(point1, point2, mirror, symmetric);
  }
  return true;
}

// The face and edge branches only ever raise satisfied and never lower it, so the caller must pass
// it in as false.
bool RelationQuery::DoSymmetricTopologyTests(GeometryData& first, GeometryData& second,
                                             GeometryData& mirror, GeometricFinder& finder,
                                             bool& satisfied) {
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t class1 = lx.EntityAskClass(first.tag);
  const int32_t class2 = lx.EntityAskClass(second.tag);
  if (class1 == LX_CLASS_face && class2 == LX_CLASS_face) {
    // The first test that fails or finds no match ends it, satisfied unchanged.
    bool flag = false;
    // The tests run from cheap to costly: orientation, then extent, then the walk round the loops.
    // In each, a false result is passed on as a failure, while a false flag ends the query with
    // true and no match.
    bool result = DoSymmetricFaceAlignmentTests(first, second, mirror, flag);
    if (!result || !flag) return result;
    flag = false;
    result = DoSymmetricFaceBoxTests(first, second, mirror, flag);
    if (!result || !flag) return result;
    // Only planar faces at right angles to the mirror plane have their loops walked. With a mirror
    // normal along x, faces with normals along z qualify; faces with normals along x are settled
    // by alignment and box.
    if (GetEffectiveGType(first) == DimSysGTypePlane &&
        GetEffectiveGType(second) == DimSysGTypePlane &&
        Dir::IsPerpendicular(first.direction, mirror.direction) &&
        Dir::IsPerpendicular(second.direction, mirror.direction)) {
      flag = false;
      result = DoSymmetricFaceLoopTests(first, second, mirror, flag);
      if (!result || !flag) return result;
    }
    satisfied = true;
    return true;
  }
  if (class1 == LX_CLASS_edge && class2 == LX_CLASS_edge) {
    bool flag = false;
    const bool result = DoSymmetricEdgeTests(first, second, mirror, flag);
    if (result && flag) satisfied = true;
    return result;
  }
  if (class1 == LX_CLASS_vertex && class2 == LX_CLASS_vertex && m_interaction != nullptr &&
      m_interaction->IsProfileWireEntity(first.tag, nullptr) &&
      m_interaction->IsProfileWireEntity(second.tag, nullptr))
    return DoSymmetricVertexTests(first, second, mirror, false, finder, satisfied);
  // Two vertices that are not both of a profile stand on the geometric test alone.
  if (!(class1 == LX_CLASS_face || class2 == LX_CLASS_edge || class2 == LX_CLASS_face))
    satisfied = true;
  return true;
}

// Two profile vertices match when the edges at them pair off one to one, each pair being mirrored.
// Satisfied starts true and is withdrawn at the first obstacle.
bool RelationQuery::DoSymmetricVertexTests(GeometryData& first, GeometryData& second,
                                           GeometryData& mirror, bool askKernelForEdges,
                                           GeometricFinder& finder, bool& satisfied) {
  satisfied = true;
  bool result = true;
  // The finder can exclude a pair of vertices. That is reported as no match, without a failure and
  // before any edge is fetched.
  if (finder.IgnoreSymmetryBetweenProfileVertices(first.tag, second.tag)) {
    satisfied = false;
    return true;
  }
  std::vector<int32_t> edges1, edges2;
  if (askKernelForEdges) {
    LXUtils& lx = m_interaction->GetLXUtils();
    lx.VertexAskEdges(first.tag, edges1, nullptr);
    lx.VertexAskEdges(second.tag, edges2, nullptr);
  } else {
    finder.GetLiesOnEdgeEdges(first.tag, edges1);
    finder.GetLiesOnEdgeEdges(second.tag, edges2);
  }
  if (edges1.size() != edges2.size()) {
    satisfied = false;
    return true;
  }
  // Without edges on either side there is nothing to contradict the geometric match, so it stands.
  if (edges1.empty()) return true;
  // The mirror's tag and instance are copied before the loop, because mirror may itself be
  // m_operands[2], which is refilled below. For the same reason the tags of first and second are
  // read only before the loop; their instances stay the same, as the pairs carry them over.
  const RefDefPair mirrorPair(mirror.tag, mirror.instance);
  for (int32_t e1 : edges1) {
    bool found = false;
    // Taken by reference so that a matched edge can be struck out with 0. With edges {e, f} and
    // {g, h}, once e has taken g, f is compared with h alone; otherwise both could claim g.
    for (int32_t& e2 : edges2) {
      if (e2 == 0) continue;
      const RefDefPair pair1(e1, first.instance), pair2(e2, second.instance);
      const GeometryData record1(pair1), record2(pair2);
      const auto isCurve = [](const GeometryData& r) {
        const ZEM::GeometricFindGeometryType kind = r.GetEffectiveGeomType();
        return kind == ZEM::GeometricFindGeometryTypeLine ||
               kind == ZEM::GeometricFindGeometryTypeCircle;
      };
      if (!isCurve(record1) || !isCurve(record2)) break;
      bool pairResult = m_operands[0].SetGeometryData(pair1, GeometrySubtypeBoundary) &&
                        m_operands[1].SetGeometryData(pair2, GeometrySubtypeBoundary) &&
                        m_operands[2].SetGeometryData(mirrorPair, GeometrySubtypeBoundary) &&
                        !IsEmpty(m_operands[0]) && !IsEmpty(m_operands[1]) &&
                        !IsEmpty(m_operands[2]);
      if (pairResult) {
        bool symmetric = false;
        pairResult = DoSymmetricGeometricTests(m_operands[0], m_operands[1], m_operands[2],
                                               symmetric);
        // For two edges this reaches the edge test, which does not call back into the vertex test,
        // so the recursion ends there. It raises found, which was set to false for this e1.
        if (pairResult && symmetric)
          pairResult = DoSymmetricTopologyTests(m_operands[0], m_operands[1], m_operands[2],
                                                finder, found);
      }
      result = result && pairResult;
      if (found) {
        e2 = 0;
        break;
      }
    }
    if (!found) {
      // One edge without a partner settles it, so the remaining edges are not tried.
      satisfied = false;
      break;
    }
  }
  return result;
}

}  // namespace ZEMUNIT015
