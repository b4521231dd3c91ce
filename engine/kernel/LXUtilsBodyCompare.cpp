// The debug comparison of two bodies: retries with a growing fault limit, the fault report
// judged with tolerances, and a report of the bodies written when they differ.
#include <lithocore/lx.h>

#include <algorithm>
#include <map>
#include <set>

#include "foundation/BodyCompare.h"
#include "foundation/PartTransmit.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/ZEMBody.h"
#include "kernel/CallJournal.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

bool Tolerated(const LX_compare_fault_t& fault, double tolerance) {
  const int32_t kind = fault.kind;
  if (tolerance > 0.0 && (kind == 21950 || kind == 21951 || kind == 21952) &&
      fault.value_1 < tolerance)
    return true;
  if (kind == 21949 || kind == 21959) return true;
  if ((kind == 21951 || kind == 21952 || kind == 21955) && !(fault.value_1 > 1e-6)) return true;
  if (kind == 21956 && (!(fault.value_2 > fault.value_1) || !(fault.value_2 > 1e-6))) return true;
  return false;
}

LX_DEBUG_BODY_compare_o_t CompareOptions(int32_t limit) {
  LX_DEBUG_BODY_compare_o_t options;
  options.o_t_version = 1;
  options.fault_limit = limit;
  for (LX_LOGICAL_t& check : options.check) check = 1;
  return options;
}

}  // namespace

int32_t LXUtils::CheckBodyCompareResult(const LX_DEBUG_BODY_compare_r_s& result,
                                        const LX_DEBUG_BODY_compare_o_t& options,
                                        double tolerance,
                                        std::vector<std::pair<int32_t, int32_t>>* differences) {
  if (result.geometry == 21931) return 1;
  if (result.n_entries <= 0 || !result.entries) return 0;
  bool counted = false;
  for (int32_t e = 0; e < result.n_entries; ++e) {
    const LX_compare_entry_t& entry = result.entries[e];
    for (int32_t f = 0; entry.faults && f < entry.n_faults; ++f) {
      const LX_compare_fault_t& fault = entry.faults[f];
      if (Tolerated(fault, tolerance)) continue;
      if (!differences) return 0;
      counted = true;
      differences->emplace_back(fault.entity_1, fault.entity_2);
    }
    if (differences) differences->emplace_back(entry.entity_a, entry.entity_b);
  }
  if (counted) return 0;
  return result.n_entries == options.fault_limit ? 2 : 1;
}

bool LXUtils::BodiesAreEqual(ZEM::Version version, int32_t a, int32_t b, bool report,
                             const char* reportFile, double tolerance, bool attachedGeometry,
                             bool byIdentifier, bool matching,
                             std::vector<std::pair<int32_t, int32_t>>* differences) {
  if (!BodiesHaveComparableTypes(a, b)) return false;
  int32_t limit = 10;
  bool same = false;
  std::vector<std::pair<int32_t, int32_t>> found;
  for (int32_t attempt = 0; attempt < 3; ++attempt) {
    found.clear();
    const LX_DEBUG_BODY_compare_o_t options = CompareOptions(limit);
    LX_DEBUG_BODY_compare_r_s result{};
    ZEM::ResultType code = ZEM::ResultTypeFailure;
    CompareBodies(version, a, b, options, result, &code);
    bool again = false;
    same = code == ZEM::ResultTypeSuccess && result.topology == 21921 &&
           (!attachedGeometry || CompareAttachedGeometries(version, a, b, byIdentifier));
    if (same && result.geometry != 21931) {
      const int32_t verdict = CheckBodyCompareResult(result, options, tolerance, &found);
      same = verdict != 0;
      again = verdict == 2;
    }
    LX_DEBUG_BODY_compare_r_f(&result);
    if (!same || !again) break;
    limit += 10;
  }
  if (!same) {
    if (differences) differences->insert(differences->end(), found.begin(), found.end());
    if (report && reportFile) {
      std::string bodies;
      // A cut path would name another file: then no part file is written.
      if (TryFormatString(bodies, "%sDebugBodyCompare_bodies.q_t", JournalPrefixText().c_str()))
        TransmitBodiesToFile(version, {a, b}, bodies);
      LX_DEBUG_report_start_o_t reportOptions;
      reportOptions.o_t_version = 4;
      reportOptions.report_calls = 1;
      reportOptions.report_results = 1;
      reportOptions.session_content = 23140;
      reportOptions.report_form = 24490;
      const bool started = LX_DEBUG_report_start(reportFile, &reportOptions) == 0;
      LX_DEBUG_BODY_compare_r_s rerun{};
      CompareBodies(version, a, b, CompareOptions(9999), rerun, nullptr);
      if (attachedGeometry) CompareAttachedGeometries(version, a, b, byIdentifier);
      LX_DEBUG_BODY_compare_r_f(&rerun);
      if (started) LX_DEBUG_report_stop();
    }
    return false;
  }
  const ZEMBody body(a);
  if (body.IsOfType5604() || body.IsOfType5605())
    return CompareBodiesByVerticesAndEdges(version, a, b, matching, differences);
  return true;
}

namespace {

using TagSetMap = std::map<int32_t, std::set<int32_t>>;

// The edges at a vertex; a closed edge listed twice at its one vertex counts once.
std::vector<int32_t> EdgesAt(LXUtils& lx, int32_t vertex) {
  std::vector<int32_t> edges;
  lx.VertexAskEdges(vertex, edges, nullptr);
  if (edges.size() == 2 && edges[0] == edges[1]) edges.pop_back();
  return edges;
}

// An edge with two end vertices; ring edges and open ends without vertices are not.
bool HasEndVertices(LXUtils& lx, int32_t edge) {
  std::vector<int32_t> vertices;
  lx.EdgeAskVertices(edge, vertices);
  return vertices.size() == 2 && vertices[0] != 0;
}

}  // namespace

bool LXUtils::CompareBodiesByVerticesAndEdges(
    ZEM::Version version, int32_t a, int32_t b, bool matching,
    std::vector<std::pair<int32_t, int32_t>>* differences) {
  const ZEMBody bodyA(a);
  const ZEMBody bodyB(b);
  // Different kinds or vertex counts: different, with nothing listed.
  std::vector<int32_t> verticesA;
  std::vector<int32_t> verticesB;
  bodyA.GetVertices(version, &verticesA);
  bodyB.GetVertices(version, &verticesB);
  if (bodyA.GetType() != bodyB.GetType() || verticesA.size() != verticesB.size()) return false;
  std::sort(verticesA.begin(), verticesA.end());
  std::sort(verticesB.begin(), verticesB.end());

  // Vertices at the same position, both ways.
  std::vector<std::pair<int32_t, int32_t>> found;
  TagSetMap aToBVertices;
  TagSetMap bToAVertices;
  std::vector<Vec> positionsB;
  for (int32_t vb : verticesB) positionsB.push_back(VertexAskPosition(vb));
  for (int32_t va : verticesA) {
    const Vec pa = VertexAskPosition(va);
    for (size_t j = 0; j < verticesB.size(); ++j) {
      if (!Vec::IsEqual(pa, positionsB[j])) continue;
      aToBVertices[va].insert(verticesB[j]);
      bToAVertices[verticesB[j]].insert(va);
    }
  }
  for (int32_t va : verticesA)
    if (!aToBVertices.count(va)) found.emplace_back(va, 0);
  for (int32_t vb : verticesB)
    if (!bToAVertices.count(vb)) found.emplace_back(0, vb);

  // Groups of vertices of a sharing their first candidate, resolved by their edges.
  std::map<int32_t, int32_t> edgesAToB;
  std::map<int32_t, int32_t> edgesBToA;
  std::set<int32_t> grouped;
  for (const auto& [first, partners] : aToBVertices) {
    if (grouped.count(first)) continue;
    std::set<int32_t> candidates = partners;
    const int32_t key = *partners.begin();
    std::vector<int32_t> group;
    for (const auto& [va, its] : aToBVertices)
      if (its.count(key) && !grouped.count(va)) group.push_back(va);
    std::vector<int32_t> unresolvedA;
    for (int32_t va : group) {
      grouped.insert(va);
      const std::vector<int32_t> edgesA = EdgesAt(*this, va);
      bool matched = false;
      for (auto it = candidates.begin(); it != candidates.end(); ++it) {
        const std::vector<int32_t> edgesB = EdgesAt(*this, *it);
        if (MatchEdgesAtVertexPair(va, edgesA, *it, edgesB, matching, aToBVertices, edgesAToB,
                                   edgesBToA)) {
          candidates.erase(it);
          matched = true;
          break;
        }
      }
      if (!matched) unresolvedA.push_back(va);
    }
    // What stays unresolved is listed; one left on each side pairs its unmatched edges.
    for (int32_t va : unresolvedA) found.emplace_back(va, 0);
    for (int32_t vb : candidates) found.emplace_back(0, vb);
    if (unresolvedA.size() == 1 && candidates.size() == 1) {
      const int32_t va = unresolvedA.front();
      const int32_t vb = *candidates.begin();
      const std::vector<int32_t> edgesA = EdgesAt(*this, va);
      const std::vector<int32_t> edgesB = EdgesAt(*this, vb);
      if (edgesA.size() == edgesB.size()) {
        std::vector<int32_t> loneA;
        std::vector<int32_t> loneB;
        for (int32_t e : edgesA)
          if (!edgesAToB.count(e)) loneA.push_back(e);
        for (int32_t e : edgesB)
          if (!edgesBToA.count(e)) loneB.push_back(e);
        if (loneA.size() == loneB.size()) {
          for (size_t i = 0; i < loneA.size(); ++i) found.emplace_back(loneA[i], loneB[i]);
          found.emplace_back(va, vb);
        }
      }
    }
  }

  // Edges without end vertices, matched by their geometry.
  std::vector<int32_t> allEdgesA;
  std::vector<int32_t> allEdgesB;
  bodyA.GetEdges(version, &allEdgesA);
  bodyB.GetEdges(version, &allEdgesB);
  auto allMapped = [&] {
    for (int32_t e : allEdgesA)
      if (!edgesAToB.count(e)) return false;
    for (int32_t e : allEdgesB)
      if (!edgesBToA.count(e)) return false;
    return true;
  };
  if (!allMapped()) {
    for (int32_t ea : allEdgesA) {
      if (edgesAToB.count(ea) || HasEndVertices(*this, ea)) continue;
      for (int32_t eb : allEdgesB) {
        if (edgesBToA.count(eb) || HasEndVertices(*this, eb)) continue;
        if (EdgesMatch(ea, eb, matching)) {
          edgesAToB[ea] = eb;
          edgesBToA[eb] = ea;
          break;
        }
      }
    }
  }
  // Edges still without a partner.
  if (!allMapped()) {
    for (int32_t ea : allEdgesA)
      if (!edgesAToB.count(ea)) found.emplace_back(ea, 0);
    for (int32_t eb : allEdgesB)
      if (!edgesBToA.count(eb)) found.emplace_back(0, eb);
  }
  if (differences != nullptr) differences->insert(differences->end(), found.begin(), found.end());
  return found.empty();
}

}  // namespace ZEMUNIT015
