// Kernel access: bodies (edge chains and deletion, edge removal, body builders, edge matching
// and body details).
#include <zem/VersionedLX.h>

#include <algorithm>

#include "foundation/ZEMBody.h"
#include "kernel/CallJournal.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"
#include "kernel/LXUtilsInternal.h"
#include "kernel/ScopedPartition.h"

namespace ZEMUNIT015 {

using lxdetail::AppendAndFree;
using lxdetail::AppendKernelList;
using lxdetail::AskEdgeVertexPair;
using lxdetail::AskOrientedEdges;
using lxdetail::AskVertexPosition;
using lxdetail::FreeKernel;
using lxdetail::ToKernel;
using lxdetail::ToVec;

// ---------------------------------------------------------------------------------------------
// Edge chains and edge deletion

namespace {

// The functions below return this themselves, among the kernel's own codes, when a deletion leaves
// a body that does not pass, or when a chain cannot be replaced by a straight line.
constexpr int32_t UnmergeableOrInvalid = 525;

// The kernel type of the body owning the edge.
int32_t BodyTypeOfEdge(int32_t edge, LX_TAG_t* bodyOut = nullptr) {
  // Callers run this before they delete, because the edge may be gone afterwards and could no
  // longer lead to its body.
  const ZEMBody body = ZEMBody::FromEntity(edge);
  if (bodyOut) *bodyOut = body.GetTag();
  return body.GetType();
}

// Sets the remembered type again when the deletion changed it; the code of that call.
int32_t RestoreBodyType(LX_TAG_t body, int32_t type) {
  // Starting from type makes a body without a tag, a failed query and an unchanged type all end in
  // 0 with no further call. Only a type that has really changed is set again.
  int now = type;
  if (body == 0 || LX_BODY_ask_type(body, &now) != 0 || now == type) return 0;
  LX_BODY_set_type_o_t options;
  LX_BODY_set_type_o_m(&options);
  return LX_BODY_set_type(body, type, &options);
}

// Whether the kernel's check finds no fault in the body.
bool BodyPassesCheck(LX_TAG_t body) {
  LX_BODY_check_o_t options;
  LX_BODY_check_o_m(&options);
  int n = 0;
  LX_check_fault_t* faults = nullptr;
  // A check that could not run counts as not passed, so the count of faults is trusted only
  // together with a zero code.
  const bool checked = LX_BODY_check(body, &options, &n, &faults) == 0;
  FreeKernel(faults);
  return checked && n == 0;
}

// Shared by the single and the versioned deletion, so both merge faces in the same way.
LX_EDGE_delete_o_s DeleteOptions() {
  LX_EDGE_delete_o_s options;
  LX_EDGE_delete_o_m(&options);
  options.o_t_version = 2;
  options.merge = LX_EDGE_delete_merge_faces_c;
  return options;
}

// Both curve attachments use these settings and differ only in kind: merged for the edge built
// from a chain, single for a plain replacement.
LX_EDGE_attach_curves_o_t AttachOptions(int32_t kind) {
  LX_EDGE_attach_curves_o_t options;
  LX_EDGE_attach_curves_o_m(&options);
  options.o_t_version = 2;
  options.reserved_1 = 0;
  options.reserved_2 = 0;
  options.sense = 0;
  options.reserved_3 = 0;
  options.exactness = LX_EDGE_attach_exact_c;
  options.kind = kind;
  options.check = LX_check_geometry_c;
  options.check_2 = LX_EDGE_attach_check_c;
  return options;
}

int32_t DeleteRedundantVertex(int32_t vertex) {
  return LX_TOPOL_delete_redundant(1, &vertex, nullptr);
}

}  // namespace

// Splits the edges into connected groups by flooding outwards from each edge not yet placed. With
// ends given, it also lists for each chain, at the same index, the vertices met an odd number of
// times. Edges v1-v2 and v2-v3 give v1 and v3; a closed triangle gives none. A branched chain can
// give more than two.
void LXUtils::EdgesGroupIntoChains(const std::vector<int32_t>& edges,
                                   std::vector<std::vector<int32_t>>& chains,
                                   std::vector<std::vector<int32_t>>* ends) {
  chains.clear();
  if (ends) ends->clear();
  // The kernel also reports neighbours that the caller did not list. This set keeps the flood
  // inside the given edges.
  const std::set<int32_t> input(edges.begin(), edges.end());
  std::set<int32_t> placed;
  for (size_t start = 0; start < edges.size(); ++start) {
    if (placed.count(edges[start])) continue;
    std::set<int32_t> group{edges[start]};
    std::vector<int32_t> frontier{edges[start]};
    // Each round asks for the neighbours of the edges found in the round before. The insert admits
    // an edge only once, so the frontier runs dry even on a closed loop.
    while (!frontier.empty()) {
      std::vector<int32_t> next;
      for (int32_t edge : frontier) {
        std::vector<int32_t> met;
        EdgeAskEdgesAtVertices(edge, met, nullptr);
        for (int32_t other : met)
          if (input.count(other) && group.insert(other).second) next.push_back(other);
      }
      frontier.swap(next);
    }
    std::vector<int32_t> chain;
    std::set<int32_t> odd;
    // Walking the input again, instead of the set, keeps the caller's order within a chain.
    // Everything before start has been placed already, so the walk can begin there.
    for (size_t i = start; i < edges.size(); ++i) {
      // The test on placed also drops a repeated edge; counting it twice would cancel its vertices
      // in the parity below.
      if (!group.count(edges[i]) || placed.count(edges[i])) continue;
      chain.push_back(edges[i]);
      placed.insert(edges[i]);
      LX_TAG_t pair[2];
      if (!ends || !AskEdgeVertexPair(edges[i], pair)) continue;
      // A second meeting erases what the first one inserted, so only odd vertices stay. An edge
      // that starts and ends at one vertex cancels itself, and a missing vertex is passed over.
      for (LX_TAG_t vertex : pair)
        if (vertex != 0 && !odd.erase(vertex)) odd.insert(vertex);
    }
    chains.push_back(chain);
    if (ends) ends->emplace_back(odd.begin(), odd.end());
  }
}

// The first edge's body decides between the face-merging and the wireframe deletion for the whole
// list, so the edges should belong to bodies of the same kind.
bool LXUtils::EdgeDelete(const std::vector<int32_t>& edges) {
  if (edges.empty()) return false;
  if (ZEMBody::FromEntity(edges[0]).IsOfType5604()) {
    const LX_EDGE_delete_o_s options = DeleteOptions();
    // The kernel fills both records and the holders release them at the end of the block. The
    // caller gets just the yes or no.
    ScopedKernelRecord<LX_TOPOL_track_r_s> tracking(LX_TOPOL_track_r_f);
    ScopedKernelRecord<LX_TOPOL_local_r_s> local(LX_TOPOL_local_r_f);
    return LX_EDGE_delete(static_cast<int>(edges.size()), edges.data(), &options, &tracking.Get(),
                          &local.Get()) == 0;
  }
  return LX_EDGE_delete_wireframe(static_cast<int>(edges.size()), edges.data()) == 0;
}

// Returns a kernel code, unlike EdgeDelete, and puts the body's type back if the deletion changed
// it. An empty list is refused because the body is found through the first edge.
int32_t LXUtils::EdgeDeleteWireframe(const std::vector<int32_t>& edges) {
  if (edges.empty()) return LX_ERROR_bad_argument;
  LX_TAG_t body = 0;
  const int32_t type = BodyTypeOfEdge(edges[0], &body);
  const int32_t code = LX_EDGE_delete_wireframe(static_cast<int>(edges.size()), edges.data());
  if (code != 0) return code;
  return RestoreBodyType(body, type);
}

// Deletes chain by chain and stops at the first nonzero code. Chains that do not have exactly two
// ends go first; two-ended ones follow, since they may leave a vertex to tidy up. The caller's
// tracking gathers the results of all chains that were tried.
int32_t LXUtils::EdgeDeleteVersioned(ZEM::Version version, const std::vector<int32_t>& edges,
                                     ScopedKernelRecord<LX_TOPOL_track_r_s>& tracking) {
  if (edges.empty()) return LX_ERROR_bad_argument;
  LX_TAG_t body = 0;
  const int32_t type = BodyTypeOfEdge(edges[0], &body);
  std::vector<std::vector<int32_t>> chains;
  std::vector<std::vector<int32_t>> ends;
  EdgesGroupIntoChains(edges, chains, &ends);
  const LX_EDGE_delete_o_s options = DeleteOptions();

  // One versioned deletion of the chain, its tracking added to the caller's.
  auto deleteChain = [&](const std::vector<int32_t>& chain) -> int32_t {
    LX_TOPOL_track_r_s found{};
    LX_TOPOL_local_r_s local{};
    int32_t code = ZEM::VersionedLX::LX_EDGE_delete(version, static_cast<int>(chain.size()),
                                                    chain.data(), &options, &found, &local);
    // Tracking is combined whatever the code is, and before found is released below.
    CombineTrackResults(tracking, found);
    // A zero code from the kernel is not enough: the local status must be valid or unchecked and
    // the whole body must pass its check. Otherwise the caller receives UnmergeableOrInvalid.
    if (code == 0 &&
        ((local.status != LX_TOPOL_local_valid_c && local.status != LX_TOPOL_local_unchecked_c) ||
         !BodyPassesCheck(body)))
      code = UnmergeableOrInvalid;
    LX_TOPOL_track_r_f(&found);
    LX_TOPOL_local_r_f(&local);
    return code;
  };

  int32_t code = 0;
  for (size_t i = 0; i < chains.size() && code == 0; ++i)
    if (ends[i].size() != 2) code = deleteChain(chains[i]);
  for (size_t i = 0; i < chains.size() && code == 0; ++i) {
    if (ends[i].size() != 2) continue;
    // The edges at both ends are noted before the deletion, because the end vertices may not exist
    // afterwards. The chain's own edges are among them and drop out later as no longer existing.
    std::vector<int32_t> around;
    for (int32_t vertex : ends[i]) {
      std::vector<int32_t> atVertex;
      std::vector<bool> starts;
      AskOrientedEdges(vertex, atVertex, starts);
      around.insert(around.end(), atVertex.begin(), atVertex.end());
    }
    // The journal is open around this one deletion only. It is stopped before the code is
    // examined, so a failure does not leave it running.
    StartCallJournal("LX_EDGE_delete", true);
    code = deleteChain(chains[i]);
    StopCallJournal();
    if (code != 0) break;
    // If one end had edges e and f and the other e and g, deleting e leaves f and g. Should they
    // share a vertex, it is offered for removal. Any other number of survivors means there is no
    // single pair to join.
    std::vector<int32_t> survivors;
    for (int32_t edge : around)
      if (EntityIs(edge)) survivors.push_back(edge);
    if (survivors.size() != 2) continue;
    const int32_t common = EdgeFindCommonVertex(survivors[0], survivors[1]);
    if (common != 0) code = DeleteRedundantVertex(common);
  }
  if (code == 0) code = RestoreBodyType(body, type);
  return code;
}

// Replaces each open chain by one straight edge between its ends and then removes those ends as
// redundant; chains with fewer than two ends are simply deleted. An empty list gives no chains and
// returns 0. Here tracking comes from the curve attachment alone.
int32_t LXUtils::EdgeDeleteMerging(const std::vector<int32_t>& edges,
                                   LX_ENTITY_track_r_s* tracking) {
  std::vector<std::vector<int32_t>> chains;
  std::vector<std::vector<int32_t>> ends;
  EdgesGroupIntoChains(edges, chains, &ends);
  int32_t code = 0;
  for (size_t c = 0; c < chains.size() && code == 0; ++c) {
    const std::vector<int32_t>& chain = chains[c];
    LX_TAG_t body = 0;
    // Type and body are read for each chain, so the chains may lie in different bodies.
    const int32_t type = BodyTypeOfEdge(chain[0], &body);
    if (ends[c].size() < 2) {
      code = LX_EDGE_delete_wireframe(static_cast<int>(chain.size()), chain.data());
      if (code == 0) code = RestoreBodyType(body, type);
      continue;
    }
    std::vector<int32_t> atFirst;
    std::vector<int32_t> atSecond;
    std::vector<bool> starts;
    AskOrientedEdges(ends[c][0], atFirst, starts);
    AskOrientedEdges(ends[c][1], atSecond, starts);
    // A single edge at an end is the chain's own, so there is no neighbour for the straight edge
    // to merge with. This is settled before the chain is changed.
    if (atFirst.size() == 1 || atSecond.size() == 1) return UnmergeableOrInvalid;
    // A lone edge that already lies on a line would only be laid on a line again.
    if (chain.size() == 1 && GetAnalyticData(chain[0], nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr) == LX_CLASS_line)
      return UnmergeableOrInvalid;
    // Ends at one point give no line: refused before anything is changed.
    Vec first;
    Vec second;
    AskVertexPosition(ends[c][0], first);
    AskVertexPosition(ends[c][1], second);
    // Written as a negated comparison so that a length that is not a number is refused as well as
    // zero.
    if (!(Vec::Length(second - first) > 0.0)) return UnmergeableOrInvalid;

    LX_TAG_t newVertex = 0;
    LX_TAG_t newEdge = 0;
    // The split yields an edge whose tag is not in the chain. It acts as the collector: the merges
    // below let it take in the chain's edges one after another while its own tag stays in use.
    code = LX_EDGE_euler_split(chain[0], 1, &newVertex, &newEdge);
    if (code != 0) break;
    const std::set<int32_t> inChain(chain.begin(), chain.end());
    // Each merge moves an end of the collector, so its neighbours are asked for again until a pass
    // merges nothing. If one pass takes in e1 and e2, then e3 is first met in the next.
    for (bool merged = true; merged && code == 0;) {
      merged = false;
      std::vector<int32_t> met;
      EdgeAskEdgesAtVertices(newEdge, met, nullptr);
      for (int32_t other : met) {
        // The list was read before this pass merged anything, so an edge in it may have been
        // consumed meanwhile.
        if (!inChain.count(other) || !EntityIs(other)) continue;
        const int32_t shared = EdgeFindCommonVertex(other, newEdge);
        if (shared == 0) continue;
        code = LX_VERTEX_euler_merge_edges(shared, newEdge);
        if (code != 0) break;
        merged = true;
      }
    }
    if (code != 0) break;

    // The merged edge is taken out of its groups and loses its attributes before it gets new
    // geometry. These calls do not affect the returned code.
    std::vector<int32_t> groups;
    AppendKernelList(LX_ENTITY_ask_owning_groups, newEdge, &groups);
    for (int32_t group : groups) {
      int removed = 0;
      LX_GROUP_remove_entities(group, 1, &newEdge, &removed);
    }
    LX_ENTITY_delete_attribs(newEdge, 0);

    LX_TAG_t pair[2];
    // Without two end vertices there is nothing to draw a line between. The merged edge stays as
    // it is, the body's type is put back and the next chain follows.
    if (!AskEdgeVertexPair(newEdge, pair) || pair[0] == 0 || pair[1] == 0) {
      code = RestoreBodyType(body, type);
      continue;
    }
    Vec p0;
    Vec p1;
    AskVertexPosition(pair[0], p0);
    AskVertexPosition(pair[1], p1);
    Vec direction;
    // Normalise gives the length as its result and the unit vector through direction. From (0,0,0)
    // to (3,0,4) the length is 5 and the direction (0.6,0,0.8). The ends are read anew here
    // because the merging has changed the topology.
    if (!(Vec::Normalise(p1 - p0, direction) > 0.0)) return UnmergeableOrInvalid;
    LX_TAG_t line = 0;
    {
      // The line must be created in the same partition as the edge that will carry it. The inner
      // block limits the switch to this one creation.
      const ScopedPartition partition(EntityAskPartition(newEdge));
      LX_LINE_sf_t sf{LX_AXIS1_sf_t{ToKernel(p0), ToKernel(direction)}};
      code = LX_LINE_create(&sf, &line);
    }
    if (code != 0) break;
    const LX_EDGE_attach_curves_o_t options = AttachOptions(LX_EDGE_attach_merged_c);
    code = LX_EDGE_attach_curves_2(1, &newEdge, &line, &options, tracking);
    if (code != 0) break;
    // The ends can become redundant only once the edge lies on its new line, so this follows the
    // attachment. The pair was read earlier and is still needed here.
    code = DeleteRedundantVertex(pair[0]);
    if (code == 0) code = DeleteRedundantVertex(pair[1]);
    if (code == 0) code = RestoreBodyType(body, type);
  }
  return code;
}

// Attaches one curve to one edge. The kernel's tracking is released at the end of the scope and
// not reported.
bool LXUtils::EdgeAttachCurve(int32_t edge, int32_t curve) {
  const LX_EDGE_attach_curves_o_t options = AttachOptions(LX_EDGE_attach_single_c);
  ScopedKernelRecord<LX_ENTITY_track_r_s> tracking(LX_ENTITY_track_r_f);
  return LX_EDGE_attach_curves_2(1, &edge, &curve, &options, &tracking.Get()) == 0;
}

// True requires that the check ran and found nothing. The faults list is cleared even if the check
// fails, so false with an empty list can mean that the edge could not be checked at all.
bool LXUtils::EdgeCheck(int32_t edge, std::vector<int32_t>* faults) {
  LX_EDGE_check_o_t options;
  LX_EDGE_check_o_m(&options);
  options.o_t_version = 3;
  options.max_faults = 5;
  options.geometry = LX_check_geometry_c;
  options.bounds = LX_check_bounds_c;
  options.edge_vertices = LX_check_edge_vertices_c;
  options.size = LX_check_size_c;
  options.nmnl = LX_check_nmnl_c;
  options.tolerances = LX_check_tolerances_c;
  options.fast = LX_check_fast_c;
  int n = 0;
  LX_check_fault_t* found = nullptr;
  const bool checked = LX_EDGE_check(edge, &options, &n, &found) == 0;
  if (faults) {
    faults->clear();
    for (int i = 0; checked && found && i < n; ++i) faults->push_back(found[i].state);
  }
  FreeKernel(found);
  return checked && n == 0;
}

// ---------------------------------------------------------------------------------------------
// Edge removal, body builders and edge matching

namespace {

// From this version on, splitting operations also remove the owners of freshly copied attributes.
// Older versions skip that step, so their results stay as they were.
constexpr ZEM::Version CleanUpVersion = ZEM::Version_15_03;

// Taken before an operation, this marks the border between old and new entities: a tag above it is
// regarded as created later.
int32_t HighestTag() {
  LX_TAG_t tag = 0;
  return LX_SESSION_ask_tag_highest(&tag) == 0 ? tag : 0;
}

}  // namespace

// Works on the body of entity after a split and deletes the owners of attributes that the split
// brought in. With a highest tag of 500, attributes 480 and 512 are treated differently: 480 is
// left alone and the owner of 512 is deleted.
void LXUtils::DeleteNewlyAttributedOwners(const SplitCleanUp& record, int32_t entity) {
  if (record.version < CleanUpVersion) return;
  const ZEMBody body = ZEMBody::FromEntity(entity);
  // Entities still in the body that was operated on are left untouched; only a body that is new to
  // the record is searched.
  if (!body.IsValid() || body.GetTag() == record.body) return;
  std::vector<int32_t> attribs;
  body.GetAttribsOfDefIncludingConstructions(record.version, record.attdef, attribs);
  for (int32_t attrib : attribs) {
    if (attrib <= record.highestTag) continue;
    LX_TAG_t owner = 0;
    // The whole owner goes, not just the attribute. An attribute whose owner cannot be read is
    // passed over.
    if (LX_ATTRIB_ask_owner(attrib, &owner) == 0) EntityDelete(owner);
  }
}

bool LXUtils::VertexRemoveEdge(ZEM::Version version, int32_t vertex, int32_t edge, int32_t attdef,
                               int32_t* newEntity) {
  SplitCleanUp record{version, attdef, 0, 0};
  // Both values must be taken before the edge is removed: afterwards the highest tag would already
  // include the new entities, and the vertex may have changed body.
  if (version >= CleanUpVersion) {
    record.body = ZEMBody::FromEntity(vertex).GetTag();
    record.highestTag = HighestTag();
  }
  if (newEntity) *newEntity = 0;
  // The tag goes through a local so that the clean-up runs even when the caller passes no
  // newEntity. A zero tag means that there is nothing to clean up.
  LX_TAG_t made = 0;
  if (LX_VERTEX_remove_edge(vertex, edge, &made) != 0) return false;
  if (newEntity) *newEntity = made;
  if (made != 0) DeleteNewlyAttributedOwners(record, made);
  return true;
}

// Removes edges and sorts the outcome into remaining bodies, removed bodies and pairs of original
// and product from the splits. All three lists are cleared first, so they are empty when the call
// fails.
bool LXUtils::EdgeRemoveToBodies(ZEM::Version version, const std::vector<int32_t>& edges, bool flag,
                                 std::vector<ZEMBody>& remaining, std::vector<ZEMBody>& removed,
                                 std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t attdef) {
  remaining.clear();
  removed.clear();
  pairs.clear();
  LX_EDGE_remove_to_bodies_o_t options;
  LX_EDGE_remove_to_bodies_o_m(&options);
  options.o_t_version = 1;
  options.flag = BoolToLogical(flag);
  options.option = LX_EDGE_remove_to_bodies_c;
  SplitCleanUp record{version, attdef, 0, 0};
  // Recorded ahead of the kernel call for the same reason as in VertexRemoveEdge. The first edge
  // stands for the body of all edges.
  if (version >= CleanUpVersion) {
    record.highestTag = HighestTag();
    if (!edges.empty()) record.body = ZEMBody::FromEntity(edges[0]).GetTag();
  }
  int nRemaining = 0;
  LX_TAG_t* remainingTags = nullptr;
  int nRemoved = 0;
  LX_TAG_t* removedTags = nullptr;
  ScopedKernelRecord<LX_TOPOL_track_r_s> tracking(LX_TOPOL_track_r_f);
  StartCallJournal("LX_EDGE_remove_to_bodies", true);
  const bool done =
      LX_EDGE_remove_to_bodies(static_cast<int>(edges.size()), edges.data(), &options, &nRemaining,
                               &remainingTags, &nRemoved, &removedTags, &tracking.Get()) == 0;
  StopCallJournal();
  if (done) {
    const LX_TOPOL_track_r_s& t = tracking.Get();
    // The split vertices are cleaned up before any result is collected, so the bodies are handed
    // over with the copied owners already gone. Other kinds of tracking record play no part.
    for (int i = 0; t.track_records && i < t.n_track_records; ++i) {
      const LX_TOPOL_track_record_r_s& r = t.track_records[i];
      if (r.track != LX_TOPOL_track_split_c) continue;
      for (int k = 0; version >= CleanUpVersion && r.products && k < r.n_products; ++k)
        if (EntityAskClass(r.products[k]) == LX_CLASS_vertex)
          DeleteNewlyAttributedOwners(record, r.products[k]);
    }
    for (int i = 0; remainingTags && i < nRemaining; ++i) remaining.emplace_back(remainingTags[i]);
    for (int i = 0; removedTags && i < nRemoved; ++i) removed.emplace_back(removedTags[i]);
    for (int i = 0; t.track_records && i < t.n_track_records; ++i) {
      const LX_TOPOL_track_record_r_s& r = t.track_records[i];
      if (r.track != LX_TOPOL_track_split_c || !r.originals || !r.products) continue;
      // The two lists pair by index: never past the shorter one.
      const int n = std::min(r.n_originals, r.n_products);
      for (int k = 0; k < n; ++k) pairs.emplace_back(r.originals[k], r.products[k]);
    }
  }
  // Freed on both paths, because the calls above only read these arrays.
  FreeKernel(remainingTags);
  FreeKernel(removedTags);
  return done;
}

// The kernel wants two parallel arrays, so each pair is taken apart at the same index: (7,9) puts
// 7 in first and 9 in second. The order within a pair decides which side an entity is on.
bool LXUtils::BodyKnit(int32_t body, const std::vector<std::pair<int32_t, int32_t>>& pairs) {
  std::vector<LX_TAG_t> first;
  std::vector<LX_TAG_t> second;
  for (const auto& [a, b] : pairs) {
    first.push_back(a);
    second.push_back(b);
  }
  LX_BODY_knit_o_t options;
  LX_BODY_knit_o_m(&options);
  ScopedKernelRecord<LX_TOPOL_track_r_s> tracking(LX_TOPOL_track_r_f);
  return LX_BODY_knit(body, static_cast<int>(pairs.size()), first.empty() ? nullptr : first.data(),
                      second.empty() ? nullptr : second.data(), &options, &tracking.Get()) == 0;
}

bool LXUtils::BodyDisjoin(int32_t body, std::vector<ZEMBody>& bodies) {
  bodies.clear();
  int n = 0;
  LX_TAG_t* tags = nullptr;
  if (LX_BODY_disjoin(body, &n, &tags) != 0) {
    // The array is released on failure too, in case the kernel filled it before giving up.
    FreeKernel(tags);
    return false;
  }
  for (int i = 0; tags && i < n; ++i) bodies.emplace_back(tags[i]);
  FreeKernel(tags);
  return true;
}

// Builds one wire body from curves, each cut to the interval at the same index, and returns its
// tag or 0. Extra intervals are ignored, but too few are refused before anything is touched.
int32_t LXUtils::CurvesMakeWireBody(const std::vector<int32_t>& curves,
                                    const std::vector<std::pair<double, double>>& intervals,
                                    std::vector<int32_t>* edges) {
  if (intervals.size() < curves.size()) return 0;
  LX_CURVE_make_wire_body_o_t options;
  LX_CURVE_make_wire_body_o_m(&options);
  options.o_t_version = 3;
  options.tolerance = 1e-6;
  options.allow_disjoint = 1;
  options.check = 0;
  options.reserved = 0;
  // Edges and indices are requested together or not at all, since an edge without its index could
  // not be assigned to a curve.
  options.want_edges = BoolToLogical(edges != nullptr);
  options.want_indices = BoolToLogical(edges != nullptr);
  options.option = LX_CURVE_wire_body_option_c;
  EllipseDataCache& cache = *GetEllipseDataCache();
  const int32_t current = GetCurrentPartition();
  std::vector<LX_INTERVAL_t> ranges;
  std::map<size_t, EllipseData> labels;
  for (size_t i = 0; i < curves.size(); ++i) {
    LX_INTERVAL_t range{{intervals[i].first, intervals[i].second}};
    EllipseData data;
    // A curve known to the cache has its interval converted to the kernel's parameters, and its
    // data is kept under the curve's index for the new edge. A curve without cached data uses the
    // interval as given.
    if (cache.Read(curves[i], data)) {
      cache.IntervalToKernel(curves[i], range.value[0], range.value[1]);
      labels[i] = data;
      LX_TAG_t part = 0;
      // The curve is taken off its part only if that part lies in the current partition; curves of
      // other partitions stay attached.
      if (LX_CURVE_ask_part(curves[i], &part) == 0 && part != 0 &&
          EntityAskPartition(part) == current)
        PartRemoveGeom(part, curves[i]);
    }
    ranges.push_back(range);
  }
  LX_TAG_t body = 0;
  int n = 0;
  LX_TAG_t* made = nullptr;
  int* indices = nullptr;
  const bool done =
      LX_CURVE_make_wire_body_2(static_cast<int>(curves.size()), curves.data(), ranges.data(),
                                &options, &body, &n, &made, &indices) == 0;
  if (done && edges) {
    // An edge goes at its curve's index; an index outside the curves is dropped.
    edges->assign(curves.size(), 0);
    for (int k = 0; made && indices && k < n; ++k) {
      const int index = indices[k];
      if (index < 0 || static_cast<size_t>(index) >= curves.size()) continue;
      (*edges)[index] = made[k];
      const auto label = labels.find(static_cast<size_t>(index));
      // The new edge has geometry of its own, so the data kept for the source curve is written to
      // the cache again under that geometry.
      if (label != labels.end()) cache.Write(EdgeAskGeometry(made[k]), label->second);
    }
  }
  FreeKernel(made);
  FreeKernel(indices);
  return done ? body : 0;
}

// Answers 1 or 0 and not a shell's tag. An edge with no shell or with several gives 0, even if one
// of them is common to both.
int32_t LXUtils::EdgeAskCommonShell(int32_t a, int32_t b) {
  std::vector<int32_t> first;
  std::vector<int32_t> second;
  AppendKernelList(LX_EDGE_ask_shells, a, &first);
  AppendKernelList(LX_EDGE_ask_shells, b, &second);
  return first.size() == 1 && second.size() == 1 && first[0] == second[0] ? 1 : 0;
}

// Filters the body's vertices down to open ends and returns the size of that list, so 0 means that
// there are none.
int32_t LXUtils::BodyAskOpenEndVertices(ZEM::Version version, int32_t body,
                                        std::vector<int32_t>& vertices) {
  vertices.clear();
  std::vector<int32_t> all;
  ZEMBody(body).GetVertices(version, &all);
  for (int32_t vertex : all)
    if (VertexIsOpenEnd(vertex, nullptr)) vertices.push_back(vertex);
  return static_cast<int32_t>(vertices.size());
}

// Every edge must pass, and the first that does not ends the search. A body for which no edges are
// reported passes.
bool LXUtils::BodyLiesInPlane(ZEM::Version version, int32_t body, int32_t geometry) {
  std::vector<int32_t> edges;
  ZEMBody(body).GetEdges(version, &edges);
  Vec position;
  Dir direction;
  GetAnalyticData(geometry, nullptr, nullptr, &position, &direction, nullptr, nullptr, nullptr,
                  nullptr, nullptr);
  for (int32_t edge : edges) {
    // B-curves have a test of their own, and its answer is final for the edge.
    if (TopolAskGeometryClass(edge) == LX_CLASS_bcurve) {
      if (!BcurveIsInPlane(edge, geometry)) return false;
      continue;
    }
    LX_LOGICAL_t coincident = 0;
    // Coincidence is the quick way to accept an edge. If it is denied, or the call fails, the
    // edge's largest distance from the plane decides, and only a distance of zero within tolerance
    // is accepted.
    if (LX_GEOM_is_coincident(EdgeAskGeometry(edge), geometry, &coincident) == 0 && coincident == 1)
      continue;
    if (!DoubleIsZero(EdgeMaxDistanceToPlane(edge, position, direction))) return false;
  }
  return true;
}

// Without strict, coincident geometry is enough. With strict, the curves must also agree in how
// they are described, which depends on the class of a's geometry.
bool LXUtils::EdgesMatch(int32_t a, int32_t b, bool strict) {
  const bool coincident = EntityGeometryIsCoincident(a, b);
  if (!coincident || !strict) return coincident;
  switch (EntityAskGeometryClass(a)) {
    case LX_CLASS_bcurve:
      return BcurvesAreEqual(a, b);
    case LX_CLASS_ellipse: {
      Vec pa;
      Vec pb;
      Dir da;
      Dir db;
      Dir xa;
      Dir xb;
      double ra = 0.0;
      double rb = 0.0;
      double ma = 0.0;
      double mb = 0.0;
      EllipseDataCache& cache = *GetEllipseDataCache();
      // Both ellipses must be describable by the cache; otherwise they do not match. Then both
      // pairs of numbers, the positions and both directions have to agree.
      if (!cache.Describe(EntityAskGeometry(a), nullptr, &pa, &da, &xa, &ra, &ma, nullptr) ||
          !cache.Describe(EntityAskGeometry(b), nullptr, &pb, &db, &xb, &rb, &mb, nullptr))
        return false;
      return DoubleEqual(ra, rb) && DoubleEqual(ma, mb) && Vec::IsEqual(pa, pb) &&
             Vec::IsCoincident(da, db) && Vec::IsCoincident(xa, xb);
    }
    case LX_CLASS_circle: {
      // Edges that run against each other do not match even on one circle. Only the axis and
      // reference direction are compared afterwards, since coincidence has already been
      // established above.
      if (EntityAskGeometryClass(b) != LX_CLASS_circle ||
          TopolHasSameSense(a) != TopolHasSameSense(b))
        return false;
      LX_CIRCLE_sf_t ca{};
      LX_CIRCLE_sf_t cb{};
      if (LX_CIRCLE_ask(EntityAskGeometry(a), &ca) != 0 ||
          LX_CIRCLE_ask(EntityAskGeometry(b), &cb) != 0)
        return false;
      return Vec::IsCoincident(ToVec(ca.basis_set.axis), ToVec(cb.basis_set.axis)) &&
             Vec::IsCoincident(ToVec(ca.basis_set.ref_direction),
                               ToVec(cb.basis_set.ref_direction));
    }
    default:
      return coincident;
  }
}

namespace {

// The edge's vertex that is not the given one (its first unless that is the given one).
int32_t FarVertex(int32_t edge, int32_t vertex) {
  LX_TAG_t pair[2];
  if (!AskEdgeVertexPair(edge, pair)) return 0;
  // An edge that closes on the given vertex returns that same vertex, and an edge whose vertices
  // cannot be read returns 0.
  return pair[0] != vertex ? pair[0] : pair[1];
}

}  // namespace

// Pairs the edges at vertexA with those at vertexB, one to one, and records the pairs in both
// shared maps, so that later calls for other vertices build on them. Pairs found before a mismatch
// stay in the maps when the answer is false.
bool LXUtils::MatchEdgesAtVertexPair(int32_t vertexA, const std::vector<int32_t>& edgesA,
                                     int32_t vertexB, const std::vector<int32_t>& edgesB,
                                     bool strict,
                                     const std::map<int32_t, std::set<int32_t>>& candidates,
                                     std::map<int32_t, int32_t>& aToB,
                                     std::map<int32_t, int32_t>& bToA) {
  if (edgesA.size() != edgesB.size()) return false;
  std::map<int32_t, int32_t> localA;
  std::map<int32_t, int32_t> localB;
  for (int32_t a : edgesA) {
    int32_t partner = 0;
    const auto known = aToB.find(a);
    // A partner from an earlier call is taken over without comparing geometry again.
    if (known != aToB.end()) {
      partner = known->second;
    } else {
      const int32_t farA = FarVertex(a, vertexA);
      const auto candidate = candidates.find(farA);
      for (int32_t b : edgesB) {
        if (localB.count(b)) continue;
        // The far ends must be allowed to correspond before the dearer geometry test is made. If
        // candidates maps 11 to {21, 22}, an edge a ending at 11 can pair with a b ending at 22
        // but not at 23. A far vertex without an entry rules out every b.
        if (candidate == candidates.end() || !candidate->second.count(FarVertex(b, vertexB)))
          continue;
        if (EdgesMatch(a, b, strict)) {
          partner = b;
          break;
        }
      }
    }
    if (partner == 0) continue;
    localB[partner] = a;
    localA[a] = partner;
    aToB[a] = partner;
    bToA[partner] = a;
  }
  // Both sizes are needed: if two of three edges had the same known partner, localA would hold 3
  // entries and localB only 2.
  return localA.size() == edgesA.size() && localB.size() == edgesB.size();
}

bool LXUtils::VertexDeleteAcorn(int32_t vertex) { return LX_VERTEX_delete_acorn(vertex) == 0; }

bool LXUtils::LoopDeleteFromSheetBody(std::vector<int32_t> loops) {
  // Having nothing to delete counts as success here, whereas EdgeDelete answers false for an empty
  // list.
  if (loops.empty()) return true;
  return LX_LOOP_delete_from_sheet_body(static_cast<int>(loops.size()), loops.data()) == 0;
}

bool LXUtils::FaceDeleteFromSheet(const std::vector<int32_t>& faces, bool keepEdges,
                                  std::vector<int32_t>* bodies) {
  int n = 0;
  LX_TAG_t* tags = nullptr;
  if (LX_FACE_delete_from_sheet(static_cast<int>(faces.size()), faces.data(),
                                BoolToLogical(keepEdges), &n, &tags) != 0) {
    FreeKernel(tags);
    return false;
  }
  // The caller's list is cleared only after the deletion has succeeded, so on failure it keeps its
  // earlier content.
  if (bodies) bodies->clear();
  AppendAndFree(n, tags, bodies);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Body details

bool LXUtils::BodyIdentifyDetails(int32_t body, const std::vector<int32_t>& kinds,
                                  const LX_BODY_identify_details_o_t& options,
                                  std::vector<std::vector<int32_t>>& faces,
                                  std::vector<int32_t>& found) {
  // The holder owns the kernel's result, so the faces must be copied out before this function
  // returns. On failure both output lists stay as they were.
  ScopedKernelRecord<LX_identify_details_r_s> result(LX_identify_details_r_f);
  if (LX_BODY_identify_details(body, static_cast<int>(kinds.size()), kinds.data(), &options,
                               &result.Get()) != 0)
    return false;
  const LX_identify_details_r_s& r = result.Get();
  // A missing array or a count that is not positive becomes 0, which empties both lists and still
  // returns true. Afterwards faces[i] and found[i] describe the same detail.
  const size_t n = r.details && r.n_details > 0 ? static_cast<size_t>(r.n_details) : 0;
  faces.resize(n);
  found.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const LX_detail_t& detail = r.details[i];
    // A detail without faces yields an empty range, so its entry is an empty list and the indices
    // stay aligned with found.
    faces[i].assign(detail.faces,
                    detail.faces + (detail.faces && detail.n_faces > 0 ? detail.n_faces : 0));
    found[i] = detail.kind;
  }
  return true;
}

}  // namespace ZEMUNIT015
