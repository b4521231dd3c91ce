// Wire bodies follow a solution through the kernel directly. It also makes wire bodies from
// curves for the session.
#pragma once

#include <zem/Enums.h>

#include <kwm/kwm.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

// One wire body from the curves, appended whole or as its disjoint parts; its new edges go to
// edges. True when the result is 0.
bool MakeWireBodiesFromCurves(ZEM::Version version, const std::vector<int32_t>& curves,
                              const std::vector<std::pair<double, double>>& intervals,
                              bool keepWhole, std::vector<int32_t>& bodies,
                              std::vector<int32_t>& edges, int32_t referenceAttDef,
                              ZEM::ResultType& result);

// The wire body's vertices with more than one edge, where more than two edge ends meet at one
// position, each give up the smaller of their first two edges; 0 or 5.
ZEM::ResultType SplitWireBodyAtBranchPoints(ZEM::Version version, const ZEMBody& body,
                                            int32_t referenceAttDef);

// Changes the edges of wire bodies by their change records (tokens 50040 and 50043): each
// edge's curve follows its transform, each vertex the caller's transform, the meeting of its
// line with a neighbour's, or its edge's transform; edges the kernel's check then finds
// reversed or collapsed are repaired. The bodies are not read. False at the first failing
// step, with what was changed left for the caller to roll back; false before any change when
// the record indices do not fit the edges or the records.
bool ChangeWireEdges(ZEM::Version version, const std::vector<int>& edges,
                     const std::vector<int>& recordIndices, const std::set<ZEMBody>& bodies,
                     const std::vector<KWM_FACE_change_s>& records,
                     const std::map<int, Xform>& vertexTransforms);

// Each live edge in tag order, with its kernel transform (0: the curve stays), and its vertices
// not yet processed; a vertex is moved by the first edge that reaches it.
bool TransformWireEdgesAndVertices(ZEM::Version version, const std::map<int, int>& edgeTransforms,
                                   const std::map<int, Xform>& vertexTransforms,
                                   std::set<int>& processedVertices);

// The translation that takes the vertex to the meeting of the two edges' lines, each moved by
// its transform when not 0; 0 when the vertex is there already. False unless both edges are
// straight and their moved lines meet.
bool ComputeSharedVertexTransform(int vertex, int edge, int edgeTransform, int otherEdge,
                                  int otherTransform, int& translation);

// The edge's curve moved by its transform (when not 0), then each vertex by its own.
bool TransformWireEdge(ZEM::Version version, int edge, int transform,
                       const std::map<int, int>& vertexTransforms);

// Repairs each edge at the vertices once; stops at the first that cannot be repaired.
bool RepairWireEdgesAtVertices(ZEM::Version version, const std::set<int>& processedVertices);

// A fault-free edge stands; a reversed straight edge gets its curve reversed; a collapsed edge
// goes unless it is its body's only edge; anything else fails.
bool RepairWireEdge(ZEM::Version version, int edge);

}  // namespace ZEMUNIT015
