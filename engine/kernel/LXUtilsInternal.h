// Helpers shared by the sources of LXUtils: conversions to and from the kernel's vectors and
// matrices, kernel lists copied and released, and the lines of the analytic descriptions.
#pragma once

#include <lithocore/lx.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015::lxdetail {

// Radius at or below which a scaled geometry would vanish.
inline constexpr double MinimumScaledRadius = LooseTolerance;

inline constexpr double TwoPi = 6.283185307179586;

inline LX_VECTOR_t ToKernel(const Vec& v) {
  LX_VECTOR_t out;
  out.coord[0] = v.x;
  out.coord[1] = v.y;
  out.coord[2] = v.z;
  return out;
}

inline Vec ToVec(const LX_VECTOR_t& v) { return Vec(v.coord[0], v.coord[1], v.coord[2]); }

// The kernel's direction as it stands, without renormalising.
inline Dir AsStoredDir(const LX_VECTOR_t& v) {
  Dir d;
  d.x = v.coord[0];
  d.y = v.coord[1];
  d.z = v.coord[2];
  return d;
}

inline void FreeKernel(void* block) {
  if (block) LX_MEMORY_free(block);
}

inline void AppendAndFree(int32_t count, LX_TAG_t* tags, std::vector<int32_t>* out) {
  LXUtils::CopyAndFreeArray(count, tags, out);
}

// Appends the kernel's list of the tag to the vector and releases it; the list's length, 0 when
// the call fails.
inline int32_t AppendKernelList(LX_ERROR_t (*ask)(LX_TAG_t, int*, LX_TAG_t**), int32_t tag,
                                std::vector<int32_t>* out) {
  int n = 0;
  LX_TAG_t* tags = nullptr;
  if (ask(tag, &n, &tags) != 0) n = 0;
  AppendAndFree(n, tags, out);
  return n > 0 ? n : 0;
}

// The three lists of a mark answer, appended to the lists given and released.
inline void TakePmarkLists(LX_PMARK_lists_t& lists, std::vector<int32_t>* created,
                           std::vector<int32_t>* modified, std::vector<int32_t>* deleted) {
  if (created && lists.n_new > 0) created->reserve(created->size() + lists.n_new);
  AppendAndFree(lists.n_new, lists.new_entities, created);
  if (modified && lists.n_modified > 0) modified->reserve(modified->size() + lists.n_modified);
  AppendAndFree(lists.n_modified, lists.modified, modified);
  if (deleted && lists.n_deleted > 0) deleted->reserve(deleted->size() + lists.n_deleted);
  AppendAndFree(lists.n_deleted, lists.deleted, deleted);
  lists = LX_PMARK_lists_t{};
}

inline void ReleasePmarkLists(LX_PMARK_lists_t& lists) {
  TakePmarkLists(lists, nullptr, nullptr, nullptr);
}

// The kernel's interval of the curve in engine parameters.
inline void TakeInterval(EllipseDataCache& cache, int32_t curve, const LX_INTERVAL_t& kernel,
                         double interval[2]) {
  interval[0] = kernel.value[0];
  interval[1] = kernel.value[1];
  cache.IntervalToEngine(curve, interval[0], interval[1]);
}

// The edge's two vertices, (0, 0) when they cannot be read.
inline bool AskEdgeVertexPair(int32_t edge, LX_TAG_t pair[2]) {
  pair[0] = pair[1] = 0;
  return LX_EDGE_ask_vertices(edge, pair) == 0;
}

// The point of a vertex; the origin when it cannot be read.
inline bool AskVertexPosition(int32_t vertex, Vec& position) {
  position = Vec();
  LX_TAG_t point = 0;
  LX_POINT_sf_t sf{};
  if (LX_VERTEX_ask_point(vertex, &point) != 0 || LX_POINT_ask(point, &sf) != 0) return false;
  position = ToVec(sf.position);
  return true;
}

// The vertex's edges with the kernel's start flags, both released.
inline bool AskOrientedEdges(int32_t vertex, std::vector<int32_t>& edges,
                             std::vector<bool>& starts) {
  edges.clear();
  starts.clear();
  int n = 0;
  LX_TAG_t* tags = nullptr;
  LX_LOGICAL_t* flags = nullptr;
  if (LX_VERTEX_ask_oriented_edges(vertex, &n, &tags, &flags) != 0) {
    FreeKernel(tags);
    FreeKernel(flags);
    return false;
  }
  for (int i = 0; i < n && tags && flags; ++i) {
    edges.push_back(tags[i]);
    starts.push_back(flags[i] == 1);
  }
  FreeKernel(tags);
  FreeKernel(flags);
  return true;
}

inline LX_LOGICAL_t BoolToLogicalValue(bool value) { return value ? 1 : 0; }

inline LX_TRANSF_sf_t ToMatrixRecord(const Xform& x) {
  LX_TRANSF_sf_t m;
  Xform::ToMatrix4x4(x, &m.matrix[0][0]);
  return m;
}

inline void AppendLine(std::string& text, const char* label, const std::string& values) {
  text += label;
  text += values;
  text += "\n";
}

// "pos" and, with a transform, "POS" lines.
inline void AppendPositionLines(std::string& text, const char* label, const char* movedLabel,
                                const Vec& p, const Xform* transform) {
  std::string values;
  AppendLine(text, label, FormatPositionText(values, p.x, p.y, p.z, nullptr));
  if (!transform) return;
  values.clear();
  AppendLine(text, movedLabel, FormatPositionText(values, p.x, p.y, p.z, transform));
}

inline void AppendDirectionLines(std::string& text, const char* label, const char* movedLabel,
                                 const Vec& d, const Xform* transform) {
  std::string values;
  AppendLine(text, label, FormatDirectionText(values, d.x, d.y, d.z, nullptr));
  if (!transform) return;
  values.clear();
  AppendLine(text, movedLabel, FormatDirectionText(values, d.x, d.y, d.z, transform));
}

inline void AppendValueLine(std::string& text, const char* label, double value) {
  AppendLine(text, label, FormatString("%.16g", value));
}

}  // namespace ZEMUNIT015::lxdetail
