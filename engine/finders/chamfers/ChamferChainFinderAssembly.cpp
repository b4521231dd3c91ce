// Chain assembly: offset pairs of profile chamfers, seed groups by chamfer distance, and chains
// grown breadth-first through neighbouring or coincident chamfer faces of one seed group.
#include <lithocore/lx.h>

#include <algorithm>

#include "edits/ModelStageTimer.h"
#include "finders/chamfers/ChamferChainFinder.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

// A session without an operations manager counts as having nothing under edit, so the answer is
// false and not an error.
bool BeingEditedAsChamfer(Interaction& session, int32_t entity) {
  OperationsManager* operations = session.GetOperationsManager();
  return operations != nullptr && operations->IsEntityBeingEditedAsChamfer(entity);
}

// Gives an empty list for a null record, so callers can loop over the result or test its size
// without a null check of their own.
std::vector<int32_t> FlatUnders(const ChamferDataUnit* record) {
  std::vector<int32_t> unders;
  if (record != nullptr) record->GetFlatUnders(unders);
  return unders;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Which fields matter depends on geometryClass: the comparisons further down read the half angle
// for cones, and the radius for cones and cylinders.
struct Analytic {
  int32_t geometryClass = 500;
  Vec position;
  Dir direction;
  double radius = 0.0;
  double halfAngle = 0.0;
};

Analytic AnalyticOf(LXUtils& lx, int32_t entity) {
  Analytic a;
  a.geometryClass = lx.GetAnalyticData(entity, nullptr, nullptr, &a.position, &a.direction,
                                       &a.radius, &a.halfAngle, nullptr, nullptr, nullptr);
  // A class of 0 from the analytic query is replaced by the answer of the plain class query,
  // because the later comparisons branch on the class and require it to match.
  if (a.geometryClass == 0) a.geometryClass = lx.EntityAskGeometryClass(entity);
  // A plane stands by its oriented normal.
  if (a.geometryClass == LX_CLASS_plane) a.direction = lx.PlaneAskOrientedNormal(entity);
  return a;
}

}  // namespace

// Reads the geometry once, so that comparing many pairs of links can work from stored values for
// planes, cylinders and cones. The entity is set before the early return, so a link without two
// filled under sides can still be found by its face, with its geometry fields left at their
// defaults.
ChamferChainFinder::ChamferChainLink::ChamferChainLink(ChamferDataUnit* record) : chamfer(record) {
  if (record == nullptr) return;
  entity = record->GetChamferEntity();
  const std::vector<std::vector<int32_t>>& unders = record->GetUnders();
  if (unders.size() != 2 || unders[0].empty() || unders[1].empty()) return;
  LXUtils lx;
  const Analytic face = AnalyticOf(lx, entity);
  faceClass = face.geometryClass;
  faceDirection = face.direction;
  facePosition = face.position;
  faceHalfAngle = face.halfAngle;
  faceRadius = face.radius;
  // The first face of each side stands for the whole side; further faces on that side are not read
  // here.
  Analytic first = AnalyticOf(lx, unders[0][0]);
  Analytic second = AnalyticOf(lx, unders[1][0]);
  // The planar under fills the second-under fields.
  if (second.geometryClass != LX_CLASS_plane) std::swap(first, second);
  firstUnderClass = first.geometryClass;
  firstUnderDirection = first.direction;
  firstUnderPosition = first.position;
  firstUnderRadius = first.radius;
  firstUnderHalfAngle = first.halfAngle;
  secondUnderClass = second.geometryClass;
  secondUnderNormal = second.direction;
  secondUnderPosition = second.position;
}

// The three steps run in this order: offset marks are written onto the records, the records are
// split into seed groups, and each group is expanded by itself, so a chain never spans two groups.
// The chains in out hold the same pointers as records, not copies, so the records must outlive
// them.
void ChamferChainFinder::BuildChainsFromCandidates(Interaction& session,
                                                   TemporaryGeometricFinder* finder,
                                                   ChamferChain& records, ChamferChains& out) {
  FindOffsetChamferPairs(finder, records);
  ChamferChains seeds;
  GroupCandidatesIntoSeeds(session, records, seeds);
  for (ChamferChain& group : seeds) BuildChainsFromSeedGroup(session, group, out);
}

void ChamferChainFinder::FindOffsetChamferPairs(TemporaryGeometricFinder* finder,
                                                ChamferChain& records) {
  // Lookup from edge to record for finding the partner; if two records name the same edge, the
  // later one wins.
  std::map<int32_t, ChamferDataUnit*> edges;
  for (ChamferDataUnit* record : records)
    if (record != nullptr && record->GetChamferEntityType() == ChamferDataUnit::ChamferEntityTypeEdge)
      edges[record->GetChamferEntity()] = record;
  std::set<int32_t> handled;
  LXUtils lx;
  for (ChamferDataUnit* c : records) {
    // The insert both tests and marks the edge. It comes after the type test, so faces never enter
    // the set, and an edge already dealt with as a partner or as a repeated entry is skipped.
    if (c == nullptr || c->GetChamferEntityType() != ChamferDataUnit::ChamferEntityTypeEdge ||
        !handled.insert(c->GetChamferEntity()).second)
      continue;
    std::set<int32_t> offsets;
    double distance = 0.0;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    FindGeometricOffsets(finder, c->GetChamferEntity(), ChamferDataUnit::ChamferEntityTypeEdge,
                         offsets, distance, result);
    // Exactly one offset edge is needed. With none there is no partner, and with several the
    // choice would be ambiguous.
    if (offsets.size() != 1) continue;
    auto partner = edges.find(*offsets.begin());
    if (partner == edges.end() || !ChamfersAreOffsetPair(finder, c, partner->second, distance))
      continue;
    handled.insert(partner->first);
    // The roles come from the lengths, so a pair with an unreadable length or with equal lengths
    // stays unmarked. With lc = 4 and lp = 6, c becomes First and refers to the partner's edge,
    // while the partner becomes Second and also receives c's record.
    double lc = 0.0, lp = 0.0;
    if (lx.EdgeAskLineLength(c->GetChamferEntity(), lc) == 0 ||
        lx.EdgeAskLineLength(partner->first, lp) == 0 || DoubleEqual(lc, lp))
      continue;
    ChamferDataUnit* shorter = lc < lp ? c : partner->second;
    ChamferDataUnit* longer = lc < lp ? partner->second : c;
    shorter->SetOffsetChamferConfiguration(ChamferDataUnit::OffsetChamferConfigurationFirst,
                                           longer->GetChamferEntity(), nullptr);
    longer->SetOffsetChamferConfiguration(ChamferDataUnit::OffsetChamferConfigurationSecond,
                                          shorter->GetChamferEntity(), shorter);
  }
}

// Confirms a pair by its unders: both records need exactly two, and each under of a must have a
// single offset that is one of b's unders, at the same distance as the chamfers. For distance 1.5,
// unders 11 and 12 offset to 21 and 22 match a record on {21, 22}; if 12 were offset by 1.0 the
// pair would fail.
bool ChamferChainFinder::ChamfersAreOffsetPair(TemporaryGeometricFinder* finder,
                                               ChamferDataUnit* a, ChamferDataUnit* b,
                                               double distance) {
  const std::vector<int32_t> ua = FlatUnders(a);
  const std::vector<int32_t> ub = FlatUnders(b);
  if (ua.size() != 2 || ub.size() != 2) return false;
  for (int32_t under : ua) {
    std::set<int32_t> offsets;
    double d = 0.0;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    FindGeometricOffsets(finder, under, ChamferDataUnit::ChamferEntityTypeEdge, offsets, d, result);
    if (offsets.size() != 1 || !DoubleEqual(d, distance) || !Contains(ub, *offsets.begin()))
      return false;
  }
  return true;
}

// Keyed by chamfer entity, because a vertex chamfer is later judged by the distances of the
// chamfers it rests on. For a repeated entity the last record's distance is kept.
std::map<int32_t, double> ChamferChainFinder::MakeEqualDistanceMap(const ChamferChain& records) {
  std::map<int32_t, double> distances;
  for (const ChamferDataUnit* record : records)
    if (record != nullptr && record->IsEqualDistance())
      distances[record->GetChamferEntity()] = record->GetParams()[0];
  return distances;
}

// Writes distance on success alone; on false the caller's value is untouched. Other than for
// vertex chamfers, the record must have exactly two parameters that agree within tolerance.
bool ChamferChainFinder::IsEqualDistanceChamfer(const std::map<int32_t, double>& distances,
                                                ChamferDataUnit* record, double& distance) {
  if (record == nullptr) return false;
  if (record->GetChamferType() != ZEM::ChamferTypeVertex) {
    const std::vector<double>& params = record->GetParams();
    if (params.size() != 2 || !DoubleEqual(params[0], params[1])) return false;
    distance = params[0];
    return true;
  }
  // A vertex chamfer takes its distance from its three unders, each of which must itself be in the
  // map. Distances 2, 2, 2 give 2; 2, 2, 3 or an under that is not in the map gives false.
  const std::vector<int32_t> unders = FlatUnders(record);
  if (unders.size() != 3) return false;
  bool first = true;
  double value = 0.0;
  for (int32_t under : unders) {
    auto found = distances.find(under);
    if (found == distances.end()) return false;
    if (first)
      value = found->second;
    else if (!DoubleEqual(found->second, value))
      return false;
    first = false;
  }
  distance = value;
  return true;
}

// Splits the records into groups that may form chains together. A record that is neither of equal
// distance nor being edited as a chamfer is left out of the seeds, and so out of the chains.
void ChamferChainFinder::GroupCandidatesIntoSeeds(Interaction& session, ChamferChain& records,
                                                  ChamferChains& seeds) {
  const std::map<int32_t, double> distances = MakeEqualDistanceMap(records);
  std::vector<std::pair<double, ChamferDataUnit*>> equal;
  // Edited chamfers without an equal distance have no value to sort by, so each becomes a group of
  // one, placed after the sorted groups.
  ChamferChains edited;
  for (ChamferDataUnit* record : records) {
    double distance = 0.0;
    if (IsEqualDistanceChamfer(distances, record, distance))
      equal.emplace_back(distance, record);
    else if (record != nullptr && BeingEditedAsChamfer(session, record->GetChamferEntity()))
      edited.push_back({record});
  }
  // Equal distances keep the order of the list.
  std::stable_sort(equal.begin(), equal.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Sorting has put equal distances side by side, so comparing with the previous entry is enough.
  // Distances 1, 1, 2 give the groups {1, 1} and {2}.
  for (size_t i = 0; i < equal.size(); ++i) {
    // Equality chains from neighbour to neighbour.
    if (i == 0 || !DoubleEqual(equal[i].first, equal[i - 1].first)) seeds.emplace_back();
    seeds.back().push_back(equal[i].second);
  }
  seeds.insert(seeds.end(), edited.begin(), edited.end());
}

// Owns the links: they are allocated here and deleted at the end, after the last chain is grown.
// The chains keep record pointers and not link pointers, so nothing in out refers to a deleted
// link.
void ChamferChainFinder::BuildChainsFromSeedGroup(Interaction& session, ChamferChain& group,
                                                  ChamferChains& out) {
  std::map<int32_t, ChamferChainLink*> links;
  for (ChamferDataUnit* record : group) {
    if (record == nullptr) continue;
    if (record->GetChamferEntityType() == ChamferDataUnit::ChamferEntityTypeFace) {
      // The first record for a face is kept. Without this test a second one would overwrite the
      // pointer and the earlier link would leak.
      if (links.count(record->GetChamferEntity()) == 0)
        links[record->GetChamferEntity()] = new ChamferChainLink(record);
    } else if (record->GetChamferEntityType() == ChamferDataUnit::ChamferEntityTypeEdge) {
      // An edge chamfer is not grown; it becomes a chain of one at once, ahead of the group's face
      // chains.
      out.push_back({record});
    }
  }
  // The queue and its read position are shared by all seeds of the group. Each call below drains
  // the queue, so the seed pushed next sits exactly at queue[next].
  std::vector<ChamferChainLink*> queue;
  size_t next = 0;
  for (auto& entry : links) {
    if (entry.second->visited) continue;
    queue.push_back(entry.second);
    ModelStageTimer stage(&session, 308);
    ProcessChamferChainFromInitialSeed(session, links, queue, next, out);
  }
  for (auto& entry : links) delete entry.second;
}

// Grows one chain from the link at queue[next] and returns when the queue is used up. Every link
// reached is marked visited, which is how the caller knows not to start another chain from it.
void ChamferChainFinder::ProcessChamferChainFromInitialSeed(
    Interaction& session, std::map<int32_t, ChamferChainLink*>& links,
    std::vector<ChamferChainLink*>& queue, size_t& next, ChamferChains& out) {
  if (next >= queue.size()) return;
  ChamferChainLink* seed = queue[next];
  std::map<int32_t, std::vector<int32_t>> coincidence;
  for (auto& entry : links)
    if (!entry.second->visited) coincidence[entry.first];
  // Taken before the push, so it is the index the new chain will have in out.
  const int32_t chainIndex = static_cast<int32_t>(out.size());
  seed->chainIndex = chainIndex;
  out.push_back({seed->chamfer});
  // This reference stays valid because out gets no further chains during the loop.
  ChamferChain& chain = out.back();
  while (next < queue.size()) {
    ChamferChainLink* link = queue[next++];
    if (link->visited) continue;
    link->visited = true;
    link->chainIndex = chainIndex;
    // An empty entry means not searched yet, since a search result contains at least the link's
    // own face. The result is stored for each face found: if 5, 8 and 9 coincide, searching for 5
    // also fills the entries of 8 and 9. The map may grow meanwhile, as std::map does not move its
    // elements.
    std::vector<int32_t>& cached = coincidence[link->entity];
    if (cached.empty()) {
      std::vector<int32_t> found;
      FindCoincidentChamferFaces(session, links, *link, found);
      for (int32_t face : found) {
        std::vector<int32_t>& entry = coincidence[face];
        entry.insert(entry.end(), found.begin(), found.end());
      }
    }
    std::vector<ChamferChainLink*> neighbours;
    GetNeighbourLinks(links, link, coincidence[link->entity], neighbours);
    for (ChamferChainLink* neighbour : neighbours) {
      // Queued is set on entering the queue and visited on leaving it. Both are tested because a
      // link waiting in the queue can be met again from another neighbour and would otherwise be
      // added to the chain twice.
      if (neighbour->visited || neighbour->queued) continue;
      if (neighbour->chamfer != nullptr) {
        chain.push_back(neighbour->chamfer);
        neighbour->queued = true;
      }
      queue.push_back(neighbour);
    }
  }
}

// Collects links from two sources, faces across the outer edges and coincident faces, and returns
// each link once. The link itself can be among them through the coincident list; the caller drops
// it because it is already visited.
void ChamferChainFinder::GetNeighbourLinks(const std::map<int32_t, ChamferChainLink*>& links,
                                           ChamferChainLink* link,
                                           const std::vector<int32_t>& coincident,
                                           std::vector<ChamferChainLink*>& out) {
  LXUtils lx;
  const int32_t face = link->entity;
  const std::vector<int32_t> unders = FlatUnders(link->chamfer);
  const bool twoDistances = link->chamfer != nullptr && link->chamfer->GetParams().size() == 2;
  std::set<int32_t> candidates;
  std::vector<int32_t> loops;
  lx.FaceAskLoops(face, &loops);
  for (int32_t loop : loops) {
    const int32_t type = lx.LoopAskType(loop);
    // Neighbours are looked for across outer loops alone, so a face that meets this one just at an
    // inner loop is not a candidate.
    if (type != LX_LOOP_type_outer_c && type != LX_LOOP_type_likely_outer_c) continue;
    std::vector<int32_t> edges;
    lx.LoopAskEdges(loop, &edges);
    for (int32_t edge : edges) {
      std::vector<int32_t> faces;
      lx.EdgeAskFaces(edge, faces);
      // With two parameters the chamfer's own unders are dropped. Otherwise they stay as
      // candidates, so that a chamfer resting on other chamfer faces can be joined to them by the
      // test below.
      for (int32_t f : faces)
        if (f != face && !(twoDistances && Contains(unders, f))) candidates.insert(f);
    }
  }
  std::set<ChamferChainLink*> added;
  for (int32_t candidate : candidates) {
    auto found = links.find(candidate);
    if (found == links.end()) continue;
    const std::vector<int32_t> other = FlatUnders(found->second->chamfer);
    // Touching is not enough: the two chamfers must also share an under, or one must be an under
    // of the other.
    const bool shareUnder =
        std::any_of(unders.begin(), unders.end(), [&](int32_t u) { return Contains(other, u); });
    const bool restOnEachOther = Contains(other, face) || Contains(unders, candidate);
    if ((shareUnder || restOnEachOther) && added.insert(found->second).second)
      out.push_back(found->second);
  }
  for (int32_t f : coincident) {
    auto found = links.find(f);
    if (found != links.end() && added.insert(found->second).second) out.push_back(found->second);
  }
}

// Puts the link's own face first, so the result is never empty. Visited links are skipped because
// they already belong to a chain.
void ChamferChainFinder::FindCoincidentChamferFaces(Interaction& session,
                                                    const std::map<int32_t, ChamferChainLink*>& links,
                                                    const ChamferChainLink& link,
                                                    std::vector<int32_t>& out) {
  out.push_back(link.entity);
  for (const auto& entry : links) {
    const ChamferChainLink& other = *entry.second;
    if (&other == &link || other.visited) continue;
    ModelStageTimer stage(&session, 309);
    if (ChamfersAreCoincident(session, link, other)) out.push_back(other.entity);
  }
}

// Compares the faces first and the unders just when the faces coincide. Both records need two
// under sides, and the face classes must match before any geometry is compared.
bool ChamferChainFinder::ChamfersAreCoincident(Interaction& session, const ChamferChainLink& a,
                                               const ChamferChainLink& b) {
  if (a.faceClass != b.faceClass || a.chamfer == nullptr || b.chamfer == nullptr ||
      a.chamfer->GetUnders().size() != 2 || b.chamfer->GetUnders().size() != 2)
    return false;
  bool coincide = false;
  // Planes must agree in direction too, in addition to the plane test; the direction stored for a
  // plane is its oriented normal.
  if (a.faceClass == LX_CLASS_plane) {
    coincide = ArePlanesCoincident(a.facePosition, Dir::FromVec(a.faceDirection), b.facePosition,
                                   Dir::FromVec(b.faceDirection)) &&
               Vec::IsCoincident(a.faceDirection, b.faceDirection);
  } else if (a.faceClass == LX_CLASS_cone) {
    coincide = AreConesCoincident(a.facePosition, Dir::FromVec(a.faceDirection), a.faceHalfAngle,
                                  a.faceRadius, b.facePosition, Dir::FromVec(b.faceDirection),
                                  b.faceHalfAngle, b.faceRadius);
  } else {
    // Other surface classes have no stored values to compare here, so the kernel compares the two
    // faces themselves.
    LXUtils lx;
    coincide = lx.EntityGeometryIsCoincident(a.entity, b.entity);
  }
  return coincide && UndersComparison(session, a, b);
}

bool ChamferChainFinder::UndersComparison(Interaction& session, const ChamferChainLink& a,
                                          const ChamferChainLink& b) {
  ModelStageTimer stage(&session, 310);
  auto planes = [](const Vec& p1, const Vec& n1, const Vec& p2, const Vec& n2) {
    return ArePlanesCoincident(p1, Dir::FromVec(n1), p2, Dir::FromVec(n2));
  };
  // With two planar unders on each chamfer, which one is first has no meaning, so both pairings
  // are tried. A chamfer on planes P and Q matches one on Q and P through the crossed test.
  if (a.firstUnderClass == LX_CLASS_plane && b.firstUnderClass == LX_CLASS_plane) {
    const bool same = planes(a.firstUnderPosition, a.firstUnderDirection, b.firstUnderPosition,
                             b.firstUnderDirection) &&
                      planes(a.secondUnderPosition, a.secondUnderNormal, b.secondUnderPosition,
                             b.secondUnderNormal);
    const bool crossed = planes(a.firstUnderPosition, a.firstUnderDirection,
                                b.secondUnderPosition, b.secondUnderNormal) &&
                         planes(a.secondUnderPosition, a.secondUnderNormal, b.firstUnderPosition,
                                b.firstUnderDirection);
    return same || crossed;
  }
  // From here on the first unders must be of one class, and for cylinders and cones first is
  // compared with first and second with second, as the constructor has put the planar under
  // second.
  if (a.firstUnderClass != b.firstUnderClass) return false;
  const bool secondSame = planes(a.secondUnderPosition, a.secondUnderNormal, b.secondUnderPosition,
                                 b.secondUnderNormal) &&
                          Vec::IsCoincident(a.secondUnderNormal, b.secondUnderNormal);
  if (a.firstUnderClass == LX_CLASS_cyl)
    return secondSame &&
           AreCylindersCoincident(a.firstUnderPosition, Dir::FromVec(a.firstUnderDirection),
                                  a.firstUnderRadius, b.firstUnderPosition,
                                  Dir::FromVec(b.firstUnderDirection), b.firstUnderRadius);
  if (a.firstUnderClass == LX_CLASS_cone)
    return secondSame &&
           AreConesCoincident(a.firstUnderPosition, Dir::FromVec(a.firstUnderDirection),
                              a.firstUnderHalfAngle, a.firstUnderRadius, b.firstUnderPosition,
                              Dir::FromVec(b.firstUnderDirection), b.firstUnderHalfAngle,
                              b.firstUnderRadius);
  // For remaining classes the kernel compares the first face of each side, again in both pairings,
  // since the order in the records is not the order used in the links.
  LXUtils lx;
  const int32_t a0 = a.chamfer->GetUnders()[0].front(), a1 = a.chamfer->GetUnders()[1].front();
  const int32_t b0 = b.chamfer->GetUnders()[0].front(), b1 = b.chamfer->GetUnders()[1].front();
  return (lx.EntityGeometryIsCoincident(a0, b0) && lx.EntityGeometryIsCoincident(a1, b1)) ||
         (lx.EntityGeometryIsCoincident(a0, b1) && lx.EntityGeometryIsCoincident(a1, b0));
}

// Deep copy: the target gets newly allocated records, independent of the source, which keeps its
// own. Null records are dropped, and records already in the target stay.
void ChamferChainFinder::CopyChainDataFromLocal(ChamferChain& from, ChamferChain& to) {
  for (ChamferDataUnit* record : from)
    if (record != nullptr) to.push_back(new ChamferDataUnit(*record));
}

// Adds one target chain per source chain, even when the source chain is empty or holds just null
// records, so the order and number of the added chains match the source.
void ChamferChainFinder::CopyChainsFromLocal(ChamferChains& from, ChamferChains& to) {
  for (ChamferChain& chain : from) {
    to.emplace_back();
    CopyChainDataFromLocal(chain, to.back());
  }
}

}  // namespace ZEMUNIT015
