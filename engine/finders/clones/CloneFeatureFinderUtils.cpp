/*
 * Answers small geometric and topological questions for clone matching, keeping no state between
 * calls. CalculateTransform squares up two frames and composes one with the inverse of the other.
 * The edge helpers turn an edge's own direction into its direction in a face's loop, which lets a
 * sample edge be compared with a candidate edge that runs the other way. The rest sorts edges,
 * filters arrays and formats text.
 */
#include "finders/clones/CloneFeatureFinderUtils.h"

#include <algorithm>
#include <cstdio>

#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

bool CloneFeatureFinderUtils::CalculateTransform(Xform& T, const Vec& o1, const Vec& o2,
                                                 const Dir& z1, const Dir& z2, const Dir& x1,
                                                 const Dir& x2) {
  // Parallel axes have a zero cross product and so define no frame.
  if (Dir::IsParallel(z1, x1)) return false;
  const Dir y1 = Dir::FromVec(Vec::Cross(z1, x1));
  // Only the part of x1 perpendicular to z1 is kept, so the frame is orthogonal even if the given
  // axes are not.
  const Dir x1n = Dir::FromVec(Vec::Cross(y1, z1));
  const Dir y2 = Dir::FromVec(Vec::Cross(z2, x2));
  const Dir x2n = Dir::FromVec(Vec::Cross(y2, z2));
  // Frames whose rotations have the columns z, x, y.
  const Xform f1 = Xform::FromFrame(o1, z1, x1n, y1);
  const Xform f2 = Xform::FromFrame(o2, z2, x2n, y2);
  Xform inverse;
  InvertTransform(f1, inverse);
  // The inverse of f1 takes the first frame to the origin, then f2 takes it to the second.
  Xform::Compose(T, f2, inverse);
  // Tests the original x axes, not the squared-up ones. If x1 is at 90 degrees to z1 but x2 at 60
  // degrees to z2, no rigid transform fits and the result is false, with T already written.
  return Vec::IsEqual(Xform::TransformedPoint(T, o1), o2) &&
         Vec::IsEqual(Xform::RotateDir(T, z1), z2) && Vec::IsEqual(Xform::RotateDir(T, x1), x2);
}

void CloneFeatureFinderUtils::InvertTransform(const Xform& in, Xform& out) {
  out = Xform::GeneralInverse(in);
}

void CloneFeatureFinderUtils::CycleEdgeArrayToBeginWithEdge(int edge, std::vector<int>& edges,
                                                            bool include) {
  // From {4, 7, 9, 2} with edge 9 comes {9, 2, 4, 7}, or {2, 4, 7} without include. An edge not in
  // the list leaves it unchanged.
  const auto found = std::find(edges.begin(), edges.end(), edge);
  if (found == edges.end()) return;
  std::vector<int> cycled;
  if (include) cycled.push_back(edge);
  cycled.insert(cycled.end(), found + 1, edges.end());
  cycled.insert(cycled.end(), edges.begin(), found);
  edges = cycled;
}

void CloneFeatureFinderUtils::EdgeGetOrientedDirection(int face, int edge, int vertex, Dir& out) {
  LXUtils lx;
  Dir start, end;
  if (!lx.EdgeFindEndTangents(edge, start, end, nullptr, nullptr)) return;
  std::vector<int32_t> vertices;
  lx.EdgeAskVertices(edge, vertices);
  out = !vertices.empty() && vertices[0] == vertex ? start : end;
  // When the face's loop runs against the edge, the tangent is reversed to follow the loop.
  if (!lx.FinIsPositiveInFace(face, edge)) out = -out;
}

bool CloneFeatureFinderUtils::EdgeFinSenseInFace(int face, int edge) {
  LXUtils lx;
  std::vector<int32_t> fins;
  lx.EdgeAskFins(edge, fins);
  // The first fin found in the face decides. False also stands for no fin there, so the edge
  // should belong to the face.
  for (int32_t fin : fins)
    if (lx.FinAskFace(fin) == face) return lx.FinIsPositive(fin);
  return false;
}

void CloneFeatureFinderUtils::EdgeGetStartingVertexPosition(int face, int edge, Vec& out) {
  const bool positive = EdgeFinSenseInFace(face, edge);
  std::vector<Vec> positions;
  LXUtils().EdgeAskVertexPositions(edge, positions);
  // With fewer than two vertex positions there is no start to choose, and out keeps its value.
  if (positions.size() < 2) return;
  out = positive ? positions[0] : positions[1];
}

int CloneFeatureFinderUtils::GetCandidateEquivalentVertex(int sampleFace, int sampleEdge,
                                                          int index, int candidateFace,
                                                          int candidateEdge) {
  std::vector<int32_t> vertices;
  LXUtils().EdgeAskVertices(candidateEdge, vertices);
  if (vertices.size() != 2 || vertices[0] == 0 || vertices[1] == 0) return 0;
  if (index < 0 || index > 1) return 0;
  const bool s1 = EdgeFinSenseInFace(sampleFace, sampleEdge);
  const bool s2 = EdgeFinSenseInFace(candidateFace, candidateEdge);
  // Equal senses keep the index, opposite senses swap it: index 0 with a positive sample fin and a
  // negative candidate fin gives vertices[1].
  return vertices[s1 == s2 ? index : 1 - index];
}

void CloneFeatureFinderUtils::IdentifyInternalAndBoundaryEdges(
    const std::pair<int, std::vector<int>>& faces, std::set<EntityReference>& internalEdges,
    std::set<EntityReference>& boundaryEdges) {
  LXUtils lx;
  const std::set<int> set(faces.second.begin(), faces.second.end());
  for (int face : faces.second) {
    std::vector<int32_t> edges;
    lx.FaceAskEdges(face, edges);
    for (int32_t edge : edges) {
      // An internal edge is reached from both of its faces, but the set holds it once. faces.first
      // is the instance index stored with each edge.
      const int other = lx.EdgeAskOtherFace(face, edge);
      if (set.count(other) != 0)
        internalEdges.insert({edge, faces.first});
      else
        boundaryEdges.insert({edge, faces.first});
    }
  }
}

// Keeps the order of the rest: {3, -1, 0, 5} gives {3, 0, 5}.
std::vector<int> CloneFeatureFinderUtils::RemoveMinusOnesFromArray(const std::vector<int>& values) {
  std::vector<int> out;
  for (int value : values)
    if (value != -1) out.push_back(value);
  return out;
}

std::vector<int> CloneFeatureFinderUtils::RemoveZerosFromArray(const std::vector<int>& values) {
  std::vector<int> out;
  for (int value : values)
    if (value != 0) out.push_back(value);
  return out;
}

std::string CloneFeatureFinderUtils::GetDebugStringForPair(const EntityReference& entity) {
  // The longest text, with an 11-character int, takes 29 characters and the terminator, so it
  // fits.
  char index[48];
  std::snprintf(index, sizeof index, "(instance index: %d)", entity.second);
  return DescribeEntity(entity.first) + index;
}

}  // namespace ZEMUNIT015
