/*
 * Decides which faces are notch blends and which of them form chains, and remembers the answers by
 * face. Queries go through GetNotchBlend, which tries to build a chain first and falls back to the
 * test for a solitary notch. m_candidates owns the records, while m_notchBlends, m_chains and
 * m_dependents hold bare pointers to them. Withdrawing a face therefore has to clean those maps as
 * well, and callers receive copies of records.
 */
#include "finders/patterns/NotchBlendFinder.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>

#include "edits/ModelStageTimer.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Predicates.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {
constexpr double kLinearTolerance = 1e-8;
// 30 degrees: the smoothness that joins the members of a chain.
constexpr double kChainSmoothness = M_PI / 6;
// One minus the cosine of 30 degrees; times the blend radius it gives the clearance asked for in
// NotchIsSolitary.
constexpr double kOneLessCos30 = 0.13397459621556135;
constexpr int kSameAxis = 2;

constexpr int kInAChainStage = 203;
constexpr int kCompleteChainStage = 212;
constexpr int kFindChainStage = 213;
constexpr int kFindNotchesStage = 214;
constexpr int kEdgeSmoothnessStage = 215;
constexpr int kSolitaryStage = 216;
constexpr int kFindingChecksStage = 217;

std::vector<int> LiveUnders(const BlendDataUnit* record) {
  std::vector<int32_t> faces;
  record->GetNotchBlendLiveUnderFaces(faces);
  return faces;
}

bool Holds(const std::vector<int>& faces, int face) {
  return std::find(faces.begin(), faces.end(), face) != faces.end();
}

}  // namespace

// Leaves both vectors sorted, unless one is empty, when nothing is touched. Each entry of second
// cancels one equal entry of first: {3, 1, 3} less {3} leaves {1, 3}.
void SubtractSortedIntArray(std::vector<int>& first, std::vector<int>& second) {
  if (first.empty() || second.empty()) return;
  std::sort(first.begin(), first.end());
  std::sort(second.begin(), second.end());
  std::vector<int> rest;
  std::set_difference(first.begin(), first.end(), second.begin(), second.end(),
                      std::back_inserter(rest));
  first = std::move(rest);
}

NotchBlendFinder::NotchBlendFinder(Interaction& session) : m_interaction(session) {}

NotchBlendFinder::~NotchBlendFinder() { Clear(); }

void NotchBlendFinder::Clear() {
  m_candidates.clear();
  m_notchBlends.clear();
  m_dependents.clear();
  m_chains.clear();
  m_edgeSmoothness.clear();
  m_seedsByBody.clear();
  m_temporaryOptions.reset();
  m_temporaryFinder.reset();
}

bool NotchBlendFinder::FaceIsNotchBlend(int32_t face, BlendDataUnit* record) {
  const BlendDataUnit* notch = GetNotchBlend(face);
  // A caller that passes a record gets a blank one for a face that is no notch blend, never stale
  // data.
  if (record != nullptr) *record = notch != nullptr ? *notch : BlendDataUnit();
  return notch != nullptr;
}

uint64_t NotchBlendFinder::FaceGetNotchBlendChain(int face, std::vector<BlendDataUnit>& chain) {
  chain.clear();
  // Must come before the look into m_chains, because this call is what fills it.
  BlendDataUnit* notch = GetNotchBlend(face);
  if (notch == nullptr) return 0;
  const auto recorded = m_chains.find(face);
  if (recorded != m_chains.end() && !recorded->second.empty()) {
    for (const BlendDataUnit* member : recorded->second) chain.push_back(*member);
  } else {
    // A solitary notch has no recorded chain and is answered as a chain of one.
    chain.push_back(*notch);
  }
  return chain.size();
}

uint64_t NotchBlendFinder::FaceGetDependentNotchBlends(int face,
                                                       std::vector<BlendDataUnit>& dependents) {
  dependents.clear();
  // Filters while copying, so the answer may be shorter than the cached list.
  auto copyOut = [&dependents](const Chain& list) {
    for (const BlendDataUnit* record : list)
      if (record != nullptr && record->IsNotchBlend()) dependents.push_back(*record);
    return dependents.size();
  };
  const auto cached = m_dependents.find(face);
  if (cached != m_dependents.end()) return copyOut(cached->second);
  LXUtils& lx = m_interaction.GetLXUtils();
  std::vector<int32_t> adjacent;
  lx.FaceAskFacesAdjacent(face, adjacent, true);
  // The question about the face itself also records its chain, which RemoveOwnChainFaces then
  // reads, so that members of a chain are not reported as depending on each other.
  if (GetNotchBlend(face) != nullptr) RemoveOwnChainFaces(face, adjacent);
  std::vector<int> notches;
  for (int other : adjacent)
    if (GetNotchBlend(other) != nullptr) notches.push_back(other);
  // Read back at the end: a later query may have withdrawn an earlier answer.
  Chain list;
  for (int other : notches) {
    const auto found = m_notchBlends.find(other);
    if (found != m_notchBlends.end() && found->second != nullptr) list.push_back(found->second);
  }
  // RemoveNotchBlend later takes withdrawn records out of these lists, which keeps the cached
  // pointers valid.
  m_dependents[face] = list;
  return copyOut(list);
}

uint64_t NotchBlendFinder::IdentifyNotchBlendsAndTheirChains(
    const std::vector<int>& faces, std::vector<std::vector<BlendDataUnit>>& chains) {
  chains.clear();
  std::set<int> covered;
  for (int face : faces) {
    if (!covered.insert(face).second) continue;
    std::vector<BlendDataUnit> chain;
    if (FaceGetNotchBlendChain(face, chain) == 0) continue;
    // Marks the whole chain, so it is reported once even if several of its faces are in the input.
    for (const BlendDataUnit& member : chain) covered.insert(member.GetBlendFace());
    chains.push_back(std::move(chain));
  }
  return chains.size();
}

uint64_t NotchBlendFinder::IdentifyDependentNotchBlends(
    const std::vector<int>& faces, std::vector<std::vector<BlendDataUnit>>& chains) {
  chains.clear();
  std::set<int> covered;
  std::vector<int> dependentFaces;
  for (int face : faces) {
    if (!covered.insert(face).second) continue;
    std::vector<BlendDataUnit> dependents;
    FaceGetDependentNotchBlends(face, dependents);
    for (const BlendDataUnit& dependent : dependents) {
      // A dependent that turns up later in the input is then skipped and not asked for dependents
      // of its own.
      covered.insert(dependent.GetBlendFace());
      dependentFaces.push_back(dependent.GetBlendFace());
    }
  }
  if (dependentFaces.empty()) return 0;
  return IdentifyNotchBlendsAndTheirChains(dependentFaces, chains);
}

void NotchBlendFinder::RemoveNotchBlends(const std::set<int>& faces) {
  for (int face : faces) RemoveNotchBlend(face);
}

// A null entry in m_notchBlends is an answer too: the face was examined and is no notch blend, so
// it is not examined again.
BlendDataUnit* NotchBlendFinder::GetNotchBlend(int face) {
  const auto known = m_notchBlends.find(face);
  if (known != m_notchBlends.end()) return known->second;
  bool settled = false;
  {
    ModelStageTimer timer(&m_interaction, kInAChainStage);
    BlendDataUnit* candidate = GetNotchCandidate(face);
    Chain chain;
    // A failed chain destroys its members' records, perhaps this candidate among them, so from
    // here on the work goes by face number.
    if (candidate != nullptr) settled = CompleteChain(candidate, chain) >= 2;
  }
  // Leaves its verdict in m_notchBlends, where it is read back below.
  if (!settled) NotchIsSolitary(face, nullptr);
  const auto now = m_notchBlends.find(face);
  return now != m_notchBlends.end() ? now->second : nullptr;
}

// Answers the chain's length: 0 for a failure or a face already ruled out, 1 for a candidate
// without neighbours, otherwise the number of members. A chain of one is not recorded here, since
// the solitary test still has to judge it.
int NotchBlendFinder::CompleteChain(BlendDataUnit* candidate, Chain& chain) {
  ModelStageTimer timer(&m_interaction, kCompleteChainStage);
  const int face = candidate->GetBlendFace();
  const auto recorded = m_chains.find(face);
  if (recorded != m_chains.end()) {
    chain = recorded->second;
    return static_cast<int>(chain.size());
  }
  bool closed = false;
  bool found = false;
  {
    ModelStageTimer find(&m_interaction, kFindChainStage);
    found = FindChain(candidate, chain, closed);
  }
  if (chain.size() >= 2) {
    if (found) {
      OrderChain(closed, chain);
      for (const BlendDataUnit* member : chain) {
        RecordSolitaryResult(member->GetBlendFace(), true);
        // Every member stores the full chain, so a later query from any of them finds it without a
        // search.
        RecordChain(member->GetBlendFace(), chain);
      }
    } else {
      // The face numbers are copied first, because RemoveNotchBlend destroys the records that the
      // chain points to.
      std::vector<int> members;
      for (const BlendDataUnit* member : chain) members.push_back(member->GetBlendFace());
      chain.clear();
      for (int member : members) RemoveNotchBlend(member);
    }
  }
  if (!found) chain.clear();
  return static_cast<int>(chain.size());
}

bool NotchBlendFinder::FindChain(BlendDataUnit* candidate, Chain& chain, bool& closed) {
  chain.clear();
  closed = false;
  const Chain neighbours = FindNotches(candidate);
  if (neighbours.empty()) {
    chain = {candidate};
    return true;
  }
  // More than two neighbours is a branching, which is no chain. The list is still empty then, so
  // CompleteChain withdraws no face.
  if (neighbours.size() > 2) return false;
  // One neighbour is enough to start; a second one is found again when GrowChain turns the chain
  // round.
  chain = {candidate, neighbours.front()};
  return GrowChain(chain, closed);
}

// Finds the candidates next to this one in a chain. A face that is neither cylindrical nor
// toroidal looks among its own live unders, while a cylindrical or toroidal one looks among
// adjacent faces that share an essential vertex with one of its unders.
NotchBlendFinder::Chain NotchBlendFinder::FindNotches(BlendDataUnit* candidate) {
  Chain neighbours;
  const std::vector<int> unders = LiveUnders(candidate);
  const int face = candidate->GetBlendFace();
  if (!candidate->IsCylindricalOrToroidalNotch()) {
    for (int under : unders) {
      BlendDataUnit* other = GetNotchCandidate(under);
      if (other != nullptr) neighbours.push_back(other);
    }
    return neighbours;
  }
  LXUtils& lx = m_interaction.GetLXUtils();
  std::vector<int32_t> adjacent;
  lx.FaceAskAdjacentFaces(face, adjacent);
  for (int other : adjacent) {
    bool sharesVertex = false;
    for (int under : unders) sharesVertex = sharesVertex || lx.FacesShareEssentialVertex(other, under);
    if (!sharesVertex) continue;
    BlendDataUnit* record = nullptr;
    {
      ModelStageTimer timer(&m_interaction, kFindNotchesStage);
      record = GetNotchCandidate(other);
    }
    if (record == nullptr) continue;
    const std::vector<int> theirs = LiveUnders(record);
    bool neighbour = false;
    if (record->IsCylindricalOrToroidalNotch()) {
      if (!unders.empty() && !theirs.empty()) {
        bool shared = false;
        for (int under : unders) shared = shared || Holds(theirs, under);
        // Two such notches belong together when they rest on a common face, or when their first
        // unders lie on coincident geometry, as with one plane split into separate faces.
        neighbour = shared || lx.EntityGeometryIsCoincident(unders.front(), theirs.front());
      }
    } else {
      // The reverse of the first case: the other record must name this face as one of its unders.
      neighbour = record->IsNotchBlend() && Holds(theirs, face);
    }
    if (neighbour) neighbours.push_back(record);
  }
  return neighbours;
}

void NotchBlendFinder::CollectLiveUnders(const BlendDataUnit* member, std::set<int>& unders,
                                         std::set<int>& underEdges) {
  if (!member->IsCylindricalOrToroidalNotch()) return;
  LXUtils& lx = m_interaction.GetLXUtils();
  for (int under : LiveUnders(member)) {
    // An under met before is skipped, so repeated calls for the same member do not fetch its edges
    // again.
    if (!unders.insert(under).second) continue;
    std::vector<int32_t> edges;
    lx.FaceAskEdges(under, edges);
    underEdges.insert(edges.begin(), edges.end());
  }
}

// Grows the chain at its back until it stops, reverses it once and grows the other end. Starting
// at B in a row A-B-C-D with C as first neighbour, it runs B C, B C D, then D C B and D C B A.
// Each added member triggers a check of the one before it, and the two ends are checked last.
bool NotchBlendFinder::GrowChain(Chain& chain, bool& closed) {
  if (chain.size() != 2) return true;
  std::set<int> unders, underEdges;
  CollectLiveUnders(chain.front(), unders, underEdges);
  CollectLiveUnders(chain.back(), unders, underEdges);
  bool reversed = false;
  while (true) {
    if (ExtendChain(chain, closed)) {
      if (!CheckChainLink(chain, unders, underEdges)) return false;
      continue;
    }
    // A closed chain has no second end to grow, so it goes straight to the final check.
    if (!reversed && !closed) {
      std::reverse(chain.begin(), chain.end());
      reversed = true;
      continue;
    }
    return CheckChainEnds(chain, closed, unders, underEdges);
  }
}

// Needs at least two members, since it drops the one it came from before looking for the next. For
// the same reason a chain of two cannot close on itself; a closed chain has at least three
// members.
bool NotchBlendFinder::ExtendChain(Chain& chain, bool& closed) {
  const BlendDataUnit* before = chain[chain.size() - 2];
  Chain rest = FindNotches(chain.back());
  rest.erase(std::remove(rest.begin(), rest.end(), before), rest.end());
  if (!rest.empty() && rest.front() == chain.front()) {
    closed = true;
    return false;
  }
  // No continuation or more than one stops the growth at this end without failing the chain.
  if (rest.size() != 1 || closed) return false;
  // A member met again would make the chain run round for ever.
  if (std::find(chain.begin(), chain.end(), rest.front()) != chain.end()) return false;
  chain.push_back(rest.front());
  return true;
}

// Edges shared with the given neighbours or with the collected unders may be smooth. Any other
// edge of the member must be sharp, or the blend would run on into a face outside the chain.
bool NotchBlendFinder::EdgesSkippedOrSharp(const BlendDataUnit* member,
                                           const std::vector<const BlendDataUnit*>& by,
                                           const std::set<int>& underEdges) {
  LXUtils& lx = m_interaction.GetLXUtils();
  std::set<int32_t> skipped(underEdges.begin(), underEdges.end());
  for (const BlendDataUnit* other : by) lx.FaceAddEdgesToSet(other->GetBlendFace(), skipped);
  std::vector<int32_t> edges;
  lx.FaceAskEdges(member->GetBlendFace(), edges);
  for (int edge : edges)
    if (skipped.count(edge) == 0 && EdgeIsSmooth(edge)) return false;
  return true;
}

bool NotchBlendFinder::CheckChainLink(const Chain& chain, std::set<int>& unders,
                                      std::set<int>& underEdges) {
  const size_t n = chain.size();
  CollectLiveUnders(chain.back(), unders, underEdges);
  std::vector<const BlendDataUnit*> by{chain.back()};
  // The last member but one now has both of its neighbours, so this is the moment to check it: in
  // A B C, B is tested with the edges of C and A skipped.
  if (n >= 3) by.push_back(chain[n - 3]);
  return EdgesSkippedOrSharp(chain[n - 2], by, underEdges);
}

bool NotchBlendFinder::CheckChainEnds(const Chain& chain, bool closed, std::set<int>& unders,
                                      std::set<int>& underEdges) {
  const size_t n = chain.size();
  CollectLiveUnders(chain.back(), unders, underEdges);
  CollectLiveUnders(chain.front(), unders, underEdges);
  std::vector<const BlendDataUnit*> byLast{chain[n - 2]};
  // In a closed chain an end has two neighbours, the other one being the member at the opposite
  // end of the list. Leaving it out would make their smooth common edge count against the chain.
  if (closed) byLast.push_back(chain.front());
  if (!EdgesSkippedOrSharp(chain.back(), byLast, underEdges)) return false;
  std::vector<const BlendDataUnit*> byFirst{chain[1]};
  if (closed) byFirst.push_back(chain.back());
  return EdgesSkippedOrSharp(chain.front(), byFirst, underEdges);
}

bool NotchBlendFinder::EdgeIsSmooth(int edge) {
  const auto known = m_edgeSmoothness.find(edge);
  if (known != m_edgeSmoothness.end()) return known->second;
  ModelStageTimer timer(&m_interaction, kEdgeSmoothnessStage);
  // Stores the answer as it returns it, so the kernel is asked once for each edge until Clear.
  return m_edgeSmoothness[edge] = m_interaction.GetLXUtils().EdgeIsSmooth(edge, kChainSmoothness);
}

// Gives a chain the same order whichever face the search started from. An open chain with
// identifiers 9, 4, 7 becomes 7, 4, 9. A closed one with 8, 2, 9, 5 is rotated to 2, 9, 5, 8 and,
// as 9 > 8, its tail is reversed to give 2, 8, 5, 9.
void NotchBlendFinder::OrderChain(bool closed, Chain& chain) {
  LXUtils& lx = m_interaction.GetLXUtils();
  auto id = [&lx](const BlendDataUnit* member) {
    return lx.EntityAskIdentifier(member->GetBlendFace());
  };
  if (chain.size() < 2) return;
  if (!closed) {
    if (id(chain.front()) > id(chain.back())) std::reverse(chain.begin(), chain.end());
    return;
  }
  size_t smallest = 0;
  for (size_t i = 1; i < chain.size(); ++i)
    if (id(chain[i]) < id(chain[smallest])) smallest = i;
  std::rotate(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(smallest), chain.end());
  if (chain.size() >= 3 && id(chain[1]) > id(chain.back())) std::reverse(chain.begin() + 1, chain.end());
}

// Judges a notch that stands alone and records the verdict either way. The face must be a cylinder
// or torus with at most four edges and a live under, and the faces around it must pass the tests
// below. On failure the candidate's record is destroyed, so the caller's copy is taken before
// recording.
bool NotchBlendFinder::NotchIsSolitary(int face, BlendDataUnit* record) {
  ModelStageTimer timer(&m_interaction, kSolitaryStage);
  BlendDataUnit* candidate = GetNotchCandidate(face);
  if (candidate == nullptr) {
    RecordNotNotch(face);
    return false;
  }
  LXUtils& lx = m_interaction.GetLXUtils();
  const int surface = lx.TopolAskGeometryClass(face);
  if (surface != LX_CLASS_cyl && surface != LX_CLASS_torus) {
    RecordNotNotch(face);
    return false;
  }
  std::vector<int32_t> edges;
  lx.FaceAskEdges(face, edges);
  const std::vector<int> unders = LiveUnders(candidate);
  bool passed = edges.size() <= 4 && !unders.empty();
  const double clearance = candidate->GetBlendRadius() * kOneLessCos30;
  for (int under : unders) {
    for (int edge : edges) {
      if (!passed) break;
      const int across = lx.FaceAskFaceAcrossEdge(face, edge);
      if (across == under) continue;
      // Apart from the under being tested, a face across an edge has to be a plane.
      if (lx.TopolAskGeometryClass(across) != LX_CLASS_plane) {
        passed = false;
        break;
      }
      if (!lx.FacesShareEssentialVertex(across, under)) {
        Dir n1, n2;
        Vec p1, p2;
        lx.PlaneAskBasisOfFace(across, &n1, nullptr, &p1);
        lx.PlaneAskBasisOfFace(under, &n2, nullptr, &p2);
        // A plane that is not parallel to the under counts as distance 0. With radius 10 the
        // clearance is about 1.34, so a distance of 2 passes while 1 or 0 fails.
        const double d = Dir::IsParallel(n1, n2) ? DistancePointToPlane(p2, p1, n1) : 0.0;
        if (d - clearance - kLinearTolerance < 0) passed = false;
      }
      if (passed && EdgeIsSmooth(edge)) passed = false;
    }
  }
  // The relationship search runs last, and just for a face that has passed the geometric tests.
  if (passed) passed = FindingChecks(face);
  if (passed && record != nullptr) *record = *candidate;
  RecordSolitaryResult(face, passed);
  return passed;
}

// Passes when the first same-axis relationship found for the face has a single member, or when
// there is none; a seed that cannot be completed fails.
bool NotchBlendFinder::FindingChecks(int face) {
  ModelStageTimer timer(&m_interaction, kFindingChecksStage);
  TemporaryGeometricFinder* finder = GetTemporaryGeometricFinder();
  // A copy, because CompleteSeed takes a pointer it could write through and the list cached for
  // the body must stay as it is.
  std::vector<RefDefPair> seeds = GetBodySeeds(face);
  const RefDefPair seed(face, nullptr);
  if (!finder->CompleteSeed(seed, true, &seeds)) return false;
  std::vector<FoundRelationship*> found;
  finder->GetFoundData().GetFoundRelationships(seed, found);
  for (const FoundRelationship* relationship : found)
    if (relationship->GetType() == kSameAxis) return relationship->GetMembers().size() == 1;
  return true;
}

NotchBlendFinder::TemporaryGeometricFinder* NotchBlendFinder::GetTemporaryGeometricFinder() {
  if (m_temporaryFinder != nullptr) return m_temporaryFinder.get();
  m_temporaryOptions = std::make_unique<GeometricFindOptions>(nullptr);
  // Switches off every pair in these ranges first, so that the same-axis search on cylinders, tori
  // and cones enabled below is what remains.
  for (int relationship = 0; relationship <= 14; ++relationship)
    for (int geometry = 0; geometry <= 9; ++geometry)
      m_temporaryOptions->SetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(relationship),
                                       static_cast<ZEM::GeometricFindGeometryType>(geometry),
                                       ZEM::GeometricFindLevelNone);
  for (ZEM::GeometricFindGeometryType geometry :
       {ZEM::GeometricFindGeometryTypeCylinder, ZEM::GeometricFindGeometryTypeTorus,
        ZEM::GeometricFindGeometryTypeCone})
    m_temporaryOptions->SetFindLevel(ZEM::GeometricFindRelationshipTypeSameAxis, geometry,
                                     ZEM::GeometricFindLevelAll);
  m_temporaryFinder = std::make_unique<TemporaryGeometricFinder>(&m_interaction, false, true);
  m_temporaryFinder->SetInteraction(&m_interaction);
  m_temporaryFinder->Initialise(true, m_temporaryOptions.get());
  return m_temporaryFinder.get();
}

// The body's faces are listed once and then shared by queries on its other faces.
const std::vector<RefDefPair>& NotchBlendFinder::GetBodySeeds(int face) {
  const int32_t body = GetOwningBodyTag(face);
  const auto known = m_seedsByBody.find(body);
  if (known != m_seedsByBody.end()) return known->second;
  std::vector<RefDefPair>& seeds = m_seedsByBody[body];
  std::vector<int32_t> faces;
  ZEMBody(body).GetFaces(m_interaction.GetVersion(), &faces);
  for (int32_t f : faces) seeds.emplace_back(f, nullptr);
  return seeds;
}

void NotchBlendFinder::RemoveOwnChainFaces(int face, std::vector<int>& faces) {
  std::vector<int> own;
  const auto recorded = m_chains.find(face);
  if (recorded != m_chains.end() && !recorded->second.empty()) {
    for (const BlendDataUnit* member : recorded->second) own.push_back(member->GetBlendFace());
  } else {
    own.push_back(face);
  }
  SubtractSortedIntArray(faces, own);
}

// Withdraws the face together with its whole recorded chain, since the remaining members would no
// longer form the chain that was checked.
void NotchBlendFinder::RemoveNotchBlend(int face) {
  if (m_candidates.count(face) == 0) {
    RecordNotNotch(face);
    return;
  }
  // Copied out before the loop below, which erases the chain entry that is being read.
  std::vector<int> faces;
  const auto recorded = m_chains.find(face);
  if (recorded != m_chains.end() && !recorded->second.empty()) {
    for (const BlendDataUnit* member : recorded->second) faces.push_back(member->GetBlendFace());
  } else {
    faces.push_back(face);
  }
  std::set<const BlendDataUnit*> records;
  for (int f : faces) {
    m_chains.erase(f);
    const auto candidate = m_candidates.find(f);
    if (candidate != m_candidates.end()) records.insert(candidate->second.get());
  }
  // Pointers leave the dependents lists while the records still exist; erasing m_candidates below
  // destroys the records.
  for (auto& [owner, list] : m_dependents)
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&records](const BlendDataUnit* r) { return records.count(r) != 0; }),
               list.end());
  for (int f : faces) {
    m_candidates.erase(f);
    m_notchBlends.erase(f);
    RecordNotNotch(f);
  }
}

// Writes an answer into both maps, so later queries stop at the lookup instead of searching again.
void NotchBlendFinder::RecordNotNotch(int face) {
  m_notchBlends[face] = nullptr;
  m_chains[face] = {};
}

void NotchBlendFinder::RecordChain(int face, const Chain& chain) { m_chains[face] = chain; }

// A negative verdict withdraws the face and its chain; a positive one points m_notchBlends at the
// record that m_candidates goes on owning.
BlendDataUnit* NotchBlendFinder::RecordSolitaryResult(int face, bool isNotch) {
  if (!isNotch) {
    RemoveNotchBlend(face);
    return nullptr;
  }
  const auto candidate = m_candidates.find(face);
  BlendDataUnit* record = candidate != m_candidates.end() ? candidate->second.get() : nullptr;
  m_notchBlends[face] = record;
  return record;
}

}  // namespace ZEMUNIT015
