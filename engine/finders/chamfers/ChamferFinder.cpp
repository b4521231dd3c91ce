/*
 * Decides which seed faces or edges are chamfers and keeps the accepted ones as heap units.
 * IdentifyChamfers resets the state of the previous run and hands the seeds to a direct or a
 * dependent search; both test one entity at a time through EntityIsChamfer. A face goes through
 * validation, then the vertex, corner cone and two-under recognisers until one accepts it and
 * fills the unit. The identified list is rebuilt on each run, while the two-under cache lives as
 * long as the finder. ChamferIsValid stands apart from the search and measures a stored unit
 * again.
 */
#include "finders/chamfers/ChamferFinder.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "edits/ModelStageTimer.h"
#include "finders/chamfers/AnalyticGeometryTests.h"
#include "finders/chamfers/DebugCheckForLeakingGeometries.h"
#include "foundation/Tolerances.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// These are the surface classes FindUnderFaces accepts for an under; a neighbour of another class,
// such as a torus, is passed over.
bool IsPlaneCylinderOrCone(int32_t classCode) {
  return classCode == LX_CLASS_plane || classCode == LX_CLASS_cyl || classCode == LX_CLASS_cone;
}

// The class shared by every seed; 500 for no seeds, a dead seed or mixed classes.
int32_t SeedClass(LXUtils& lx, const std::vector<int32_t>& seeds) {
  int32_t shared = LX_CLASS_null;
  for (size_t i = 0; i < seeds.size(); ++i) {
    // Liveness is tested before the class is asked, and one dead seed spoils the whole list.
    if (!lx.EntityIs(seeds[i])) return LX_CLASS_null;
    const int32_t c = lx.EntityAskClass(seeds[i]);
    if (i == 0)
      shared = c;
    else if (c != shared)
      return LX_CLASS_null;
  }
  return shared;
}

}  // namespace

ChamferFinder::ChamferFinder(Interaction* session) : m_session(session) {}

// The finder owns the raw pointers in both containers. Cache entries are separate copies made with
// new, so they do not alias units in the identified list; null entries mark rejected faces, and
// deleting them does nothing.
ChamferFinder::~ChamferFinder() {
  ClearIdentifiedChamfers();
  for (auto& entry : m_twoUnderCache) delete entry.second;
}

// Frees the units as well as the list, so pointers taken from an earlier identification dangle
// once IdentifyChamfers runs again.
void ChamferFinder::ClearIdentifiedChamfers() {
  for (std::vector<ChamferDataUnit*>& entry : m_identified)
    for (ChamferDataUnit* unit : entry) delete unit;
  m_identified.clear();
}

// The result argument is written here only to report a refusal, so the caller must set it to
// success beforehand; the dependent face search reads it back and gives up on any other value.
int32_t ChamferFinder::IdentifyChamfers(Interaction& session, const std::vector<int32_t>& seeds,
                                        ZEM::ChamferType type,
                                        ZEM::ChamferIdentifyType identifyType,
                                        const std::set<int32_t>& excluded,
                                        bool findChamfersOnSheetMetal, ZEM::ResultType& result) {
  ClearIdentifiedChamfers();
  m_session = &session;
  m_type = type;
  // A private copy, because the search adds to it; the caller's set stays as it was.
  m_excluded = excluded;
  m_findOnSheetMetal = findChamfersOnSheetMetal;
  const ZEM::Version version = session.GetInterfaceVersion();

  LXUtils lx;
  const int32_t seedClass = SeedClass(lx, seeds);
  // Also guards the read of seeds[0] below: an empty list yields the null class and leaves here.
  if (seedClass != LX_CLASS_face && seedClass != LX_CLASS_edge) return 0;

  const ZEMBody firstBody = ZEMBody::FromEntityResolvingConstructions(version, seeds[0], nullptr,
                                                                      nullptr);
  // Seeds may lie on different bodies as long as those bodies share one profile. With seeds on
  // bodies A, A and B, only B's profile is compared, and a mismatch refuses the whole request
  // instead of skipping that seed. If the first body has no profile, the comparison is switched
  // off.
  Profile* firstProfile = session.GetProfile(firstBody, true);
  for (size_t i = 1; i < seeds.size(); ++i) {
    const ZEMBody body =
        ZEMBody::FromEntityResolvingConstructions(version, seeds[i], nullptr, nullptr);
    if (body != firstBody && firstProfile != nullptr &&
        session.GetProfile(body, true) != firstProfile) {
      result = ZEM::ResultTypeNotApplicable;
      return 0;
    }
  }
  ChamferEntityType kind = ChamferDataUnit::ChamferEntityTypeFace;
  if (seedClass == LX_CLASS_edge) {
    // Edge seeds need a body with a profile, while face seeds go on without one.
    if (firstProfile == nullptr) return 0;
    kind = ChamferDataUnit::ChamferEntityTypeEdge;
  }
  switch (identifyType) {
    case ZEM::ChamferIdentifyTypeWithinEntities:
      return IdentifyChamfersWithin(version, seeds, kind, type, result);
    case ZEM::ChamferIdentifyTypeDependants:
      return IdentifyChamfersDependent(version, seeds, kind, type, result);
    default:
      result = ZEM::ResultTypeNotApplicable;
      return 0;
  }
}

int32_t ChamferFinder::IdentifyChamfersWithin(ZEM::Version version,
                                              const std::vector<int32_t>& seeds,
                                              ChamferEntityType kind, ZEM::ChamferType type,
                                              ZEM::ResultType& result) {
  int32_t count = 0;
  for (int32_t seed : seeds) {
    if (m_excluded.count(seed) != 0) continue;
    // The unique_ptr frees the unit of a rejected seed; release below hands an accepted one to the
    // identified list.
    auto unit = std::make_unique<ChamferDataUnit>();
    if (!EntityIsChamfer(version, seed, kind, type, *unit, &result)) continue;
    // Excluding an accepted seed makes a repeated one count once: seeds 5, 5, 8 that are all
    // chamfers give two units, not three.
    m_excluded.insert(seed);
    m_identified.push_back({unit.release()});
    ++count;
  }
  return count;
}

// Finds chamfers that rest on the seeds, not the seeds themselves. It widens the seeds to their
// neighbourhood, identifies every chamfer there, and for faces keeps only the units that have an
// under among the seeds.
int32_t ChamferFinder::IdentifyChamfersDependent(ZEM::Version version,
                                                 const std::vector<int32_t>& seeds,
                                                 ChamferEntityType kind, ZEM::ChamferType type,
                                                 ZEM::ResultType& result) {
  if (kind != ChamferDataUnit::ChamferEntityTypeFace &&
      kind != ChamferDataUnit::ChamferEntityTypeEdge) {
    result = ZEM::ResultTypeNotApplicable;
    return 0;
  }
  std::set<int32_t> seedSet;
  std::vector<int32_t> within;
  GetWithinSeedsForDependentSeeds(seeds, seedSet, within);
  // For edges the whole neighbourhood result stands; the filter by unders further down applies to
  // faces only.
  if (kind == ChamferDataUnit::ChamferEntityTypeEdge)
    return IdentifyChamfersWithin(version, within, kind, type, result);

  IdentifyChamfersWithin(version, within, kind, type, result);
  if (result != ZEM::ResultTypeSuccess) return 0;
  std::vector<std::vector<ChamferDataUnit*>> kept;
  std::vector<ChamferDataUnit*> dropped;
  for (std::vector<ChamferDataUnit*>& entry : m_identified) {
    std::vector<int32_t> unders;
    if (!entry.empty()) entry.front()->GetFlatUnders(unders);
    if (!entry.empty() && entry.front()->GetChamferType() == ZEM::ChamferTypeVertex) {
      // A vertex chamfer also depends on the seeds through the chamfers it rests on.
      ChamferFinder inner(m_session);
      // Say vertex chamfer V rests on chamfers A, B and C, and A rests on seed F. F is not an
      // under of V, but the inner search finds A and adds A's unders, so V is kept. The inner
      // finder has its own list, so m_identified is not disturbed, and the lookup goes one level
      // deep.
      inner.IdentifyChamfersWithin(version, unders, ChamferDataUnit::ChamferEntityTypeFace, type,
                                   result);
      // Leaving here keeps ownership intact: kept and dropped hold only copies of the pointers,
      // and m_identified still lists every unit.
      if (result != ZEM::ResultTypeSuccess) return 0;
      std::vector<int32_t> innerUnders;
      // The ids must be copied out now, since the inner finder frees its units at the end of this
      // block.
      inner.GetUndersOfAllIdentifiedChamfers(innerUnders);
      unders.insert(unders.end(), innerUnders.begin(), innerUnders.end());
    }
    const bool rests = std::any_of(unders.begin(), unders.end(),
                                   [&](int32_t under) { return seedSet.count(under) != 0; });
    if (rests)
      kept.push_back(entry);
    else
      dropped.insert(dropped.end(), entry.begin(), entry.end());
  }
  // The list is replaced before the dropped units are freed, so m_identified at no point holds a
  // freed pointer.
  m_identified = std::move(kept);
  for (ChamferDataUnit* unit : dropped) delete unit;
  return static_cast<int32_t>(m_identified.size());
}

// Appends to both outputs without clearing them. The first seed's class decides for all, so the
// list must not mix faces and edges. Collecting in a set first means an entity next to two seeds
// is tested once, and gives ascending id order.
bool ChamferFinder::GetWithinSeedsForDependentSeeds(const std::vector<int32_t>& seeds,
                                                    std::set<int32_t>& seedSet,
                                                    std::vector<int32_t>& withinSeeds) {
  if (seeds.empty()) return false;
  LXUtils lx;
  const int32_t seedClass = lx.EntityAskClass(seeds[0]);
  std::set<int32_t> within;
  if (seedClass == LX_CLASS_face) {
    for (int32_t seed : seeds) {
      // Faces that touch the seed only at a vertex are gathered too, because a corner cone can
      // rest on a face it shares no edge with.
      lx.FaceAskVertexNeighbourFaces(seed, within);
      lx.FaceAddNeighbourFacesToSet(seed, within);
    }
  } else if (seedClass == LX_CLASS_edge) {
    for (int32_t seed : seeds) {
      std::vector<int32_t> edges;
      lx.EdgeAskEdgesAtVertices(seed, edges, nullptr);
      within.insert(edges.begin(), edges.end());
    }
  } else {
    return false;
  }
  seedSet.insert(seeds.begin(), seeds.end());
  withinSeeds.insert(withinSeeds.end(), within.begin(), within.end());
  return true;
}

// Keeps the order of first appearance: units with unders {4, 7} and {7, 9} give 4, 7, 9.
int32_t ChamferFinder::GetUndersOfAllIdentifiedChamfers(std::vector<int32_t>& out) const {
  out.clear();
  std::set<int32_t> seen;
  for (const std::vector<ChamferDataUnit*>& entry : m_identified)
    for (const ChamferDataUnit* unit : entry) {
      std::vector<int32_t> unders;
      unit->GetFlatUnders(unders);
      for (int32_t under : unders)
        if (seen.insert(under).second) out.push_back(under);
    }
  return static_cast<int32_t>(out.size());
}

bool ChamferFinder::EntityIsChamfer(ZEM::Version version, int32_t entity, ChamferEntityType kind,
                                    ZEM::ChamferType type, ChamferDataUnit& unit,
                                    ZEM::ResultType* result) {
  // Set again here so that a direct call works without IdentifyChamfers; FaceIsChamfer takes the
  // type from this member, not from a parameter.
  m_type = type;
  // Cleared for each entity, so that a reason left by the previous one is not read as belonging to
  // this one.
  m_edgeFailCondition = EdgeChamferSucceeded;
  if (kind == ChamferDataUnit::ChamferEntityTypeEdge)
    return EdgeIsChamfer(version, entity, type, unit, result);
  if (kind == ChamferDataUnit::ChamferEntityTypeFace)
    return FaceIsChamfer(version, entity, unit, result);
  if (result != nullptr) *result = ZEM::ResultTypeNotApplicable;
  return false;
}

// Runs the checks in order and stops at the first refusal. A false return can leave the unit
// partly filled, so callers should use it only after true.
bool ChamferFinder::FaceIsChamfer(ZEM::Version version, int32_t face, ChamferDataUnit& unit,
                                  ZEM::ResultType* result) {
  ModelStageTimer stage(m_session, 300);
  LXUtils lx;
  if (!lx.EntityIsFace(face)) {
    if (result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
    return false;
  }
  DebugCheckForLeakingGeometries guard(m_session);
  // The recognisers read the face and the type from the unit, so both must be in place before any
  // of them runs.
  unit.SetChamferEntity(face);
  unit.SetChamferType(m_type);
  unit.SetChamferEntityType(ChamferDataUnit::ChamferEntityTypeFace);
  // Layer and thickness faces are refused unless the run asked for sheet metal; without a session
  // the question cannot be put and the test is skipped.
  if (!m_findOnSheetMetal && m_session != nullptr &&
      (m_session->FaceIsLayerFace(face) || m_session->FaceIsThicknessFace(face)))
    return false;
  if (!ChamferValidateFaceData(version, true, face)) return false;
  // The first recogniser to accept ends the chain, so a vertex chamfer or a corner cone does not
  // reach the two-under cache.
  if (!IsVertexChamfer(version, unit) && !IsCornerConeChamfer(unit) &&
      !ChamferRecognizePlaneChamferFace(version, unit))
    return false;
  std::vector<int32_t> unders;
  unit.GetFlatUnders(unders);
  // A recognised face is still refused if even one of its unders is variational in corner
  // features.
  for (int32_t under : unders)
    if (KWMUtils::TopolIsVariationalInCornerFeatures(version, under)) return false;
  unit.OrderUndersByArea();
  return true;
}

bool ChamferFinder::ChamferValidateFaceData(ZEM::Version version, bool checkFeatures,
                                            int32_t face) {
  if (KWMUtils::TopolIsVariationalInCornerFeatures(version, face)) return false;
  if (!checkFeatures) return true;
  // With no session there are no parameters to query with, so the feature check refuses the face.
  FeatureMultipleBodyParameters* params =
      m_session != nullptr ? m_session->GetFeatureMultipleBodyParameters(face) : nullptr;
  if (params == nullptr) return false;
  std::vector<int32_t> features;
  // The query must succeed and also find nothing; a failed query counts as a refusal, not as an
  // absence of features.
  return KWMUtils::TopolAskFeatsOfType(version, face, KWM_feat_rigid_c, *params, features) &&
         features.empty();
}

// Tries the planar recogniser and then the conical one, behind a cache keyed by face.
bool ChamferFinder::ChamferRecognizePlaneChamferFace(ZEM::Version version, ChamferDataUnit& unit) {
  const int32_t face = unit.GetChamferEntity();
  {
    // The inner scope destroys this timer before the analysis timer is created, so the two stages
    // do not overlap.
    ModelStageTimer lookup(m_session, 307);
    auto cached = m_twoUnderCache.find(face);
    if (cached != m_twoUnderCache.end()) {
      // A null entry records a face already analysed and rejected, which differs from a face not
      // yet in the map.
      if (cached->second == nullptr) return false;
      unit = *cached->second;
      return true;
    }
  }
  ModelStageTimer analysis(m_session, 306);
  const bool recognised =
      RecognisePlanarTwoUnderChamfer(version, unit) || ChamferRecognizeConeChamferFace(version, unit);
  // Rejections are stored as well, so a failing face is analysed only once. An accepted unit is
  // stored as a heap copy of its own, independent of the one the caller owns.
  if (face != 0) {
    if (!recognised)
      m_twoUnderCache[face] = nullptr;
    else if (unit.GetChamferType() != ZEM::ChamferTypeVertex)
      m_twoUnderCache[face] = new ChamferDataUnit(unit);
  }
  return recognised;
}

// Tries each group of mutually parallel or coaxial edges as the two long sides of the chamfer. On
// a rectangular face with edges e1 to e4, one pass measures e1 with e3 and the next e2 with e4.
// The unit is written only when a pair succeeds.
bool ChamferFinder::RecognisePlanarTwoUnderChamfer(ZEM::Version version, ChamferDataUnit& unit) {
  const int32_t face = unit.GetChamferEntity();
  LXUtils lx;
  if (lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_plane)
    return false;
  std::set<int32_t> edges;
  lx.FaceAskLoopEdges(face, edges);
  FilterPlaneChamferEdges(face, edges);
  ChamferDataUnit best(unit);
  ChamferDataUnit trial(unit);
  bool found = false;
  double bestSum = 0.0;
  while (edges.size() >= 2) {
    std::set<int32_t> parallel;
    int32_t pair[2] = {0, 0};
    if (!FindParallelEdges(version, face, edges, parallel, pair)) {
      // FindParallelEdges leaves its first edge in pair[0] even when it finds no partner; erasing
      // that edge is what moves the loop on.
      edges.erase(pair[0]);
      continue;
    }
    std::vector<int32_t> unders;
    if (FindUnderFaces(face, pair, unders)) {
      trial.SetUnders(unders[0], unders[1]);
      ZEM::ChamferOrientationType orientation = ZEM::ChamferOrientationTypeSide0;
      const bool accepted = ChamferGetOrientation(face, unders, orientation);
      trial.SetOrientation(orientation);
      if (accepted && ChamferGetOffsets(trial)) {
        // The smallest sum wins: pairs measured at 5.0, 3.0 and 4.0 leave the second one in best.
        const double sum = trial.GetParamsSum();
        // A later pair with an equal sum replaces the earlier one.
        if (!found || !(sum > bestSum)) {
          best = trial;
          bestSum = sum;
        }
        found = true;
      }
    }
    // The whole group goes, not just the pair, so the next pass starts from an edge of another
    // direction. Every pass removes at least one edge, which ends the loop.
    for (int32_t edge : parallel) edges.erase(edge);
  }
  if (found) unit = best;
  return found;
}

// Drops edges that cannot be a long side of the chamfer. Edges are sorted into lists first and
// erased afterwards, because erasing inside the loop would invalidate the iterator it runs on.
void ChamferFinder::FilterPlaneChamferEdges(int32_t face, std::set<int32_t>& edges) {
  LXUtils lx;
  std::vector<int32_t> perpendicular, smooth;
  int other = 0;
  const bool facePlanar = lx.EntityAskGeometryClass(face) == LX_CLASS_plane;
  for (int32_t edge : edges) {
    const int32_t across = lx.FaceAskFaceAcrossEdge(face, edge);
    if (across == 0) continue;
    if (facePlanar && lx.EntityAskGeometryClass(across) == LX_CLASS_plane &&
        IsPerpendicularGeometry(face, across))
      perpendicular.push_back(edge);
    else if (lx.FacesMeetSmoothly(face, across))
      smooth.push_back(edge);
    else
      ++other;
  }
  // A neighbour that continues the face smoothly forms no corner with it, so that edge cannot
  // border an under.
  if (!smooth.empty())
    for (int32_t edge : smooth) edges.erase(edge);
  // A chamfer strip between two slanted unders and two square end caps has other == 2, so the cap
  // edges go and the long sides remain. With fewer than two other edges the perpendicular ones
  // stay, since they may be needed to form a pair.
  if (other > 1)
    for (int32_t edge : perpendicular) edges.erase(edge);
}

// Collects the edges that match the lowest edge id. Straight edges are compared only with straight
// ones, by direction, and circular only with circular ones, by axis. On failure pair[0] still
// names the first edge, which the caller relies on.
bool ChamferFinder::FindParallelEdges(ZEM::Version, int32_t face, const std::set<int32_t>& edges,
                                      std::set<int32_t>& parallel, int32_t pair[2]) {
  parallel.clear();
  if (edges.empty()) return false;
  LXUtils lx;
  const int32_t first = *edges.begin();
  pair[0] = first;
  const bool firstStraight = lx.TopolIsStraight(first);
  const bool firstCircular = lx.TopolIsCircular(first);
  bool matched = false;
  for (auto it = std::next(edges.begin()); it != edges.end(); ++it) {
    const int32_t edge = *it;
    bool match = false;
    if (firstStraight && lx.TopolIsStraight(edge))
      match = IsEdgesParallel(first, edge);
    else if (firstCircular && lx.TopolIsCircular(edge))
      match = IsCoaxial(first, edge);
    if (!match) continue;
    parallel.insert(edge);
    pair[1] = edge;
    matched = true;
  }
  if (!matched) return false;
  parallel.insert(first);
  // Three or more matching edges leave the choice open, so the farthest pair is taken. If none
  // qualifies, the pair comes back as zeros, FindUnderFaces refuses it and the caller drops the
  // group.
  if (parallel.size() > 2) FindFarestCircularEdgePair(face, parallel, pair);
  return true;
}

// Compares every pair of edges and keeps the widest one whose two sides both have a usable under.
// Despite the name it also serves straight edges, through FindParallelEdges.
bool ChamferFinder::FindFarestCircularEdgePair(int32_t face, const std::set<int32_t>& edges,
                                               int32_t pair[2]) {
  pair[0] = 0;
  pair[1] = 0;
  double best = 0.0;
  std::vector<int32_t> takenUnders;
  LXUtils lx;
  for (auto a = edges.begin(); a != edges.end(); ++a) {
    for (auto b = std::next(a); b != edges.end(); ++b) {
      const int32_t candidate[2] = {*a, *b};
      std::vector<int32_t> unders;
      if (!FindUnderFaces(face, candidate, unders)) continue;
      const double d =
          std::fabs(lx.SurfRangeInUVBox(lx.EdgeAskGeometry(*a), lx.EdgeAskGeometry(*b), true));
      bool take = false;
      // Since best starts at zero, a pair with no distance between its edges is not taken.
      if (!DoubleEqual(d, best)) {
        take = d > best;
      } else if (!DoubleEqual(d, 0.0) && takenUnders.size() == 2) {
        double takenAngle = 0.0, angle = 0.0, normalAngle = 0.0;
        bool perpendicular = false;
        ChamferGetAngleBetweenFaces(face, takenUnders[0], takenUnders[1], takenAngle, normalAngle,
                                    perpendicular);
        ChamferGetAngleBetweenFaces(face, unders[0], unders[1], angle, normalAngle, perpendicular);
        // Equal distances are settled by the larger angle between the unders: two pairs at
        // distance 5 with angles of 90 and 120 degrees leave the second. The distance is the same
        // within tolerance, so best need not change.
        if (angle > takenAngle) {
          pair[0] = *a;
          pair[1] = *b;
          takenUnders = unders;
        }
        continue;
      }
      if (take) {
        pair[0] = *a;
        pair[1] = *b;
        best = d;
        takenUnders = unders;
      }
    }
  }
  return pair[0] != 0;
}

// Fills unders so that unders[k] lies across pair[k]. The output has two entries even on failure,
// with zero where nothing was found.
bool ChamferFinder::FindUnderFaces(int32_t face, const int32_t pair[2],
                                   std::vector<int32_t>& unders) {
  unders.assign(2, 0);
  if (pair[0] == 0 || pair[1] == 0) return false;
  LXUtils lx;
  for (int k = 0; k < 2; ++k) {
    std::vector<int32_t> faces;
    lx.EdgeAskFaces(pair[k], faces);
    for (int32_t f : faces)
      if (f != face && IsPlaneCylinderOrCone(lx.EntityAskGeometryClass(f))) unders[k] = f;
  }
  if (unders[0] == 0 || unders[1] == 0) return false;
  // Parallel planes do not meet, so there would be no corner to measure offsets from.
  if (lx.EntityAskGeometryClass(unders[0]) == LX_CLASS_plane &&
      lx.EntityAskGeometryClass(unders[1]) == LX_CLASS_plane &&
      IsEdgesParallel(unders[0], unders[1]))
    return false;
  return true;
}

// Recognises or measures the stored chamfer afresh and compares the outcome with what the unit
// holds. For offset chamfers it also narrows the unit's unders to those that still agree.
bool ChamferFinder::ChamferIsValid(ZEM::Version version, ChamferDataUnit& unit) {
  ChamferDataUnit scratch;
  scratch.SetChamferEntity(unit.GetChamferEntity());
  const ZEM::ChamferType type = unit.GetChamferType();
  if (type == ZEM::ChamferTypeVertex) {
    if (!IsVertexChamfer(version, scratch)) return false;
    std::vector<int32_t> found, held;
    // The three unders may come in any order: held 7, 3, 5 matches found 3, 5, 7.
    if (scratch.GetFlatUnders(found) != 3 || unit.GetFlatUnders(held) < 3) return false;
    for (size_t i = 0; i < 3; ++i)
      if (std::find(found.begin(), found.end(), held[i]) == found.end()) return false;
    return true;
  }
  if (type != ZEM::ChamferTypeFaceOffset && type != ZEM::ChamferTypeEdgeOffset) return false;
  LXUtils lx;
  const int32_t face = unit.GetChamferEntity();
  if (!lx.EntityIs(face)) return false;
  const std::vector<std::vector<int32_t>>& unders = unit.GetUnders();
  const std::vector<double>& params = unit.GetParams();
  std::set<int32_t> s0, s1;
  // Each side can hold several faces, so every combination is measured; one that no longer borders
  // the chamfer or gives other offsets is skipped, not treated as a failure.
  if (unders.size() >= 2 && params.size() >= 2) {
    for (int32_t a : unders[0]) {
      if (!lx.EntityIs(a)) continue;
      for (int32_t b : unders[1]) {
        if (!lx.EntityIs(b)) continue;
        ChamferDataUnit trial;
        trial.SetChamferEntity(face);
        trial.SetUnders(a, b);
        trial.SetChamferType(type);
        std::vector<int32_t> common;
        if (lx.FaceFindEdgesCommon(face, a, common) == 0) continue;
        common.clear();
        if (lx.FaceFindEdgesCommon(face, b, common) == 0) continue;
        if (!ChamferGetOffsets(trial)) continue;
        const std::vector<double>& got = trial.GetParams();
        // Offsets are compared side by side, so stored values 2 and 3 do not match a measured 3
        // and 2.
        if (got.size() < 2 || !DoubleEqual(got[0], params[0]) || !DoubleEqual(got[1], params[1]))
          continue;
        s0.insert(a);
        s1.insert(b);
      }
    }
  }
  if (s0.empty()) return false;
  const std::vector<int32_t> first(s0.begin(), s0.end());
  const std::vector<int32_t> second(s1.begin(), s1.end());
  // Must follow the loops, which read unders and params by reference from this same unit. The
  // narrowed lists are written before the last test, so they stay in the unit even when that test
  // returns false.
  unit.SetUnders(std::vector<std::vector<int32_t>>{first, second});
  // Faces on one side must lie on one common surface; otherwise they are not pieces of a single
  // under.
  return lx.TopolsShareGeometry(first) && lx.TopolsShareGeometry(second);
}

}  // namespace ZEMUNIT015
