// Static helpers of the clone-feature recognition: the transform between two frames, edge
// orientation within faces, vertex correspondence between a sample and a candidate edge, the
// internal and boundary edges of a face set, small filters and texts. InvertTransform serves
// other subsystems too.
#pragma once

#include <zem/Enums.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "finders/clones/EntityReference.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

class CloneFeatureFinderUtils {
 public:
  // T carries the frame (o1, z1, x1) onto (o2, z2, x2). False, T untouched, when z1 is parallel
  // to x1; false too when the result does not carry origin and both axes onto the others.
  static bool CalculateTransform(Xform& T, const Vec& o1, const Vec& o2, const Dir& z1,
                                 const Dir& z2, const Dir& x1, const Dir& x2);
  // The inverse rigid transform: the rotation inverted (a general 3x3 inverse) and the
  // translation -(R^-1 t).
  static void InvertTransform(const Xform& in, Xform& out);
  // Rotates the edges to begin at the edge (kept only with include); the edge must be listed.
  static void CycleEdgeArrayToBeginWithEdge(int edge, std::vector<int>& edges, bool include);
  // The edge's tangent at the vertex, following the face's loop; out untouched when the kernel
  // gives no tangents.
  static void EdgeGetOrientedDirection(int face, int edge, int vertex, Dir& out);
  // The vertex at which the edge starts in the face's loop.
  static void EdgeGetStartingVertexPosition(int face, int edge, Vec& out);
  // The candidate edge's vertex that corresponds to the sample edge's vertex of the index (0 or
  // 1); 0 unless the candidate edge has two vertices.
  static int GetCandidateEquivalentVertex(int sampleFace, int sampleEdge, int index,
                                          int candidateFace, int candidateEdge);
  // An edge between two faces of the set is internal, any other edge of a face of the set
  // boundary.
  static void IdentifyInternalAndBoundaryEdges(const std::pair<int, std::vector<int>>& faces,
                                               std::set<EntityReference>& internalEdges,
                                               std::set<EntityReference>& boundaryEdges);
  static std::vector<int> RemoveMinusOnesFromArray(const std::vector<int>& values);
  static std::vector<int> RemoveZerosFromArray(const std::vector<int>& values);
  // The kernel description of the tag, then "(instance index: N)".
  static std::string GetDebugStringForPair(const EntityReference& entity);
  static bool ResultOk(const ZEM::ResultType& result) { return result == 0; }

 private:
  // The sense of the edge's fin in the face; false when no fin of the edge lies in it.
  static bool EdgeFinSenseInFace(int face, int edge);
};

}  // namespace ZEMUNIT015
