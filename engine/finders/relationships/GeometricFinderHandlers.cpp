// The per-kind handlers of found data beyond the equivalence kinds: each works out the seed's
// side of every entry of its kind, has the relationships made for the entry's targets, and then
// marks the seed's side complete for the kind so that it is not looked for again. A handler
// that fails on an entry stops there and marks nothing.
#include <algorithm>
#include <set>

#include "finders/relations/RelationQuery.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/support/OffsetEntityGroup.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindRelationshipType;

}  // namespace

// Marks every pair that the found data makes equivalent to the seed under the given equivalence,
// not just the seed. The subtype is passed on to the cache so that one kind can be completed
// separately for axis, plane and centre. With no equivalent pairs nothing is marked.
void GeometricFinder::MarkEquivalentCompleted(const FoundDataMap& found, const RefDefPair& seed,
                                              Kind equivalence, Kind kind,
                                              const GeometrySubtype* subtype) {
  std::vector<RefDefPair> pairs;
  GetFoundEquivalentRefDefPairs(found, seed, equivalence, pairs);
  if (!pairs.empty()) m_cache.SetRefDefPairsCompletedForRelationshipType(pairs, kind, subtype);
}

// Leaves pairs empty when the identical class cannot be completed or none is found, so callers can
// take an empty list as having no class to work on.
void GeometricFinder::GetSeedClassPairs(const RefDefPair& seed, std::vector<RefDefPair>& pairs) {
  pairs.clear();
  std::vector<FoundRelationship*> classes;
  if (CompleteEquivalenceClasses({seed}, ZEM::GeometricFindRelationshipTypeIdentical, nullptr,
                                 &classes) &&
      !classes.empty())
    classes.front()->GetMembers(pairs);
}

bool GeometricFinder::ProcessFoundDataLiesOnPlane(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeLiesOnPlane;
  bool result = true;
  // The map can hold several entries of one kind, one for each relationship to be made. The loops
  // over this range also test result, which is how a failure on one entry ends the work.
  const auto [first, last] = found.equal_range(kind);
  for (auto it = first; it != last && result; ++it) {
    FoundDataEntry& entry = it->second;
    std::vector<RefDefPair> seedSide;
    // The variant tells which feature of the seed lies on the plane, and so which equivalence
    // gives the seed's side: 0 and 1 its plane, 2 its centre, 3 its axis. With variant 2, for
    // example, all pairs sharing the seed's centre take part.
    switch (entry.info.variant) {
      case 0:
      case 1:
        GetFoundEquivalentRefDefPairs(found, seed, ZEM::GeometricFindRelationshipTypeSamePlane,
                                      seedSide);
        break;
      case 2:
        GetFoundEquivalentRefDefPairs(found, seed, ZEM::GeometricFindRelationshipTypeSameCentre,
                                      seedSide);
        break;
      case 3:
        GetFoundEquivalentRefDefPairs(found, seed, ZEM::GeometricFindRelationshipTypeSameAxis,
                                      seedSide);
        break;
      default:
        Assertions::Check(false, "ProcessFoundDataLiesOnPlane: a lies-on-plane variant");
        break;
    }
    result =
        CreateFoundRelationshipsForTargets(seedSide, entry.targets, kind, &entry.info, nullptr);
  }
  if (!result) return false;
  // Named locals because the marking call takes the subtype by address.
  const GeometrySubtype axis = GeometrySubtypeAxis, plane = GeometrySubtypePlane,
                        centre = GeometrySubtypeCentre;
  // Each equivalence is marked with its own subtype: pairs that share only the seed's axis are
  // finished as axes, not as planes or centres. This happens without any entries too, as finding
  // nothing is also a finished answer.
  MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeSameAxis, kind, &axis);
  MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeSamePlane, kind, &plane);
  MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeSameCentre, kind, &centre);
  return true;
}

// Follows the same course as the lies-on-plane handler with two variants: 0 takes the pairs on the
// seed's axis, 1 those with its centre. The completion marks are likewise kept apart by subtype.
bool GeometricFinder::ProcessFoundDataLiesOnAxis(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeLiesOnAxis;
  bool result = true;
  const auto [first, last] = found.equal_range(kind);
  for (auto it = first; it != last && result; ++it) {
    FoundDataEntry& entry = it->second;
    std::vector<RefDefPair> seedSide;
    if (entry.info.variant == 0)
      GetFoundEquivalentRefDefPairs(found, seed, ZEM::GeometricFindRelationshipTypeSameAxis,
                                    seedSide);
    else if (entry.info.variant == 1)
      GetFoundEquivalentRefDefPairs(found, seed, ZEM::GeometricFindRelationshipTypeSameCentre,
                                    seedSide);
    else
      Assertions::Check(false, "ProcessFoundDataLiesOnAxis: a lies-on-axis variant");
    result =
        CreateFoundRelationshipsForTargets(seedSide, entry.targets, kind, &entry.info, nullptr);
  }
  if (!result) return false;
  const GeometrySubtype axis = GeometrySubtypeAxis, centre = GeometrySubtypeCentre;
  MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeSameAxis, kind, &axis);
  MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeSameCentre, kind, &centre);
  return true;
}

// Works in two passes. Entries with a negative variant only lend their targets to the entries that
// have a plane, so that pass must be finished before any relationship is made, or the borrowed
// targets would be missing from it.
bool GeometricFinder::ProcessFoundDataCoplaxis(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeCoplaxis;
  const auto [first, last] = found.equal_range(kind);
  // Axes parallel to the seed's give no plane of their own; they join an entry's plane when
  // they lie in it and the two entries share a reference.
  for (auto a = first; a != last; ++a) {
    if (a->second.info.variant >= 0) continue;
    for (auto e = first; e != last; ++e) {
      FoundDataEntry& entry = e->second;
      // Only an entry with a plane geometry of its own can take in further axes.
      if (entry.info.variant < 0 || entry.info.geometry == nullptr) continue;
      const bool shared = std::any_of(
          a->second.info.refDefPairs.begin(), a->second.info.refDefPairs.end(),
          [&](const RefDefPair& pair) { return entry.info.refDefPairs.count(pair) != 0; });
      if (!shared) continue;
      // The target lists read and extended here belong to different entries, one with a negative
      // variant and one without, so the append cannot disturb the iteration. If the parallel entry
      // has T1 and T2 and only T1 lies in the plane, T1 alone is added. The same target can join
      // several planes.
      for (const RefDefPair& target : a->second.targets)
        if (GeometryDataAxisInPlane(m_cache.GetFoundRelationshipData(target).GetGeometry(),
                                    *entry.info.geometry))
          entry.targets.push_back(target);
    }
  }
  bool result = true;
  for (auto it = first; it != last && result; ++it) {
    FoundDataEntry& entry = it->second;
    // These entries have already handed over their targets and make no relationship themselves.
    if (entry.info.variant < 0) continue;
    std::vector<RefDefPair> seedSide;
    GetFoundEquivalentRefDefPairs(found, seed, ZEM::GeometricFindRelationshipTypeSameAxis,
                                  seedSide);
    result =
        CreateFoundRelationshipsForTargets(seedSide, entry.targets, kind, &entry.info, nullptr);
    // The plane is stored with the targets only after their relationships were made, together with
    // the references that define it. The set is copied into a vector to suit the call.
    if (result && entry.info.geometry != nullptr)
      m_cache.AddCoplaxisDataToRefDefPairs(
          entry.targets, *entry.info.geometry,
          std::vector<RefDefPair>(entry.info.refDefPairs.begin(), entry.info.refDefPairs.end()));
  }
  if (!result) return false;
  MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeSameAxis, kind, nullptr);
  return true;
}

// A pair already completed for symmetry is turned down first. The geometry type is then checked
// against its range before it is used to ask for the find level, and a level of -1 rules the pair
// out.
bool GeometricFinder::IsSymmetricCandidate(const RefDefPair& pair) {
  if (m_cache.IsRefDefPairCompletedForRelationshipType(pair,
                                                       ZEM::GeometricFindRelationshipTypeSymmetric))
    return false;
  const int geometry = m_cache.GetFoundRelationshipData(pair).GetGeometry().GetEffectiveGeomType();
  return geometry >= 0 && geometry < kGeometryKindCount &&
         GetFindLevel(ZEM::GeometricFindRelationshipTypeSymmetric, geometry) != -1;
}

// Without an interaction the answer is false, and the null test has to stay first because the
// other two tests go through that pointer.
bool GeometricFinder::IsProfileOrSketchVertex(int32_t tag) {
  return m_interaction != nullptr && m_interaction->IsProfileOrSketchEntity(tag) &&
         m_interaction->GetLXUtils().EntityIsVertex(tag);
}

// Tests every pair of the seed's class against every target of the entry and adds the matches to
// entry.info. Targets that fail stay in entry.targets; they just gain no satisfying pair. It has
// to run before the relationships are created, since the creation is handed this info.
void GeometricFinder::RecheckSymmetricTargets(const std::vector<RefDefPair>& classPairs,
                                              FoundDataEntry& entry, GeometryData& plane) {
  RelationQuery* query = GetOrCreateRelationQuery();
  if (query == nullptr) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  for (size_t mi = 0; mi < classPairs.size(); ++mi) {
    const RefDefPair& m = classPairs[mi];
    if (!IsSymmetricCandidate(m)) continue;
    // A vertex, edge or face is compared only with another such entity, and anything else only
    // with its like.
    const bool mKind = lx.EntityIsVertexEdgeOrFace(m.first);
    const bool mVertex = IsProfileOrSketchVertex(m.first);
    for (size_t ti = 0; ti < entry.targets.size(); ++ti) {
      const RefDefPair t = entry.targets[ti];
      if (!IsSymmetricCandidate(t) || lx.EntityIsVertexEdgeOrFace(t.first) != mKind) continue;
      GeometryData from = m_cache.GetFoundRelationshipData(m).GetGeometry();
      GeometryData to = m_cache.GetFoundRelationshipData(t).GetGeometry();
      bool passes = false;
      // The full symmetry query is used unless both sides are profile or sketch vertices, and it
      // has to report a full match as well as succeed.
      if (!mVertex || !IsProfileOrSketchVertex(t.first)) {
        bool fullMatch = false;
        passes =
            query->DoSymmetricIsSatisfiedQuery(from, to, plane, *this, false, fullMatch, nullptr) &&
            fullMatch;
      } else {
        // For vertices the full query is made only on the very first pairing and speaks for the
        // whole entry. Later pairings rely on the vertex tests alone.
        if (mi == 0 && ti == 0) {
          bool fullMatch = false;
          // Vertices that are not mirror images at all end the re-check of the entry.
          if (!query->DoSymmetricIsSatisfiedQuery(from, to, plane, *this, false, fullMatch,
                                                  nullptr) ||
              !fullMatch)
            return;
        }
        bool symmetric = false;
        passes =
            query->DoSymmetricVertexTests(from, to, plane, false, *this, symmetric) && symmetric;
      }
      if (!passes) continue;
      // The reference set takes a target once however many class pairs match it, while
      // satisfyingPairs records every match, with the class's pair first and the target second.
      entry.info.refDefPairs.insert(t);
      entry.info.satisfyingPairs.emplace_back(m, t);
    }
  }
}

// Here the entry's refDefPair is the symmetry plane. Each entry may be re-checked, then has its
// relationships made and its plane stored with their members; at the end the planes that no entry
// accounted for are stored with the pairs identical to the seed.
bool GeometricFinder::ProcessFoundDataSymmetric(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeSymmetric;
  std::vector<RefDefPair> classPairs;
  GetSeedClassPairs(seed, classPairs);
  std::set<RefDefPair, RefDefPairLessThan> processedPlanes;
  const bool seedIsPoint =
      m_interaction != nullptr &&
      m_interaction->GetLXUtils().TopolAskGeometryClass(seed.first) == LX_CLASS_point;
  bool result = true;
  const auto [first, last] = found.equal_range(kind);
  for (auto it = first; it != last && result; ++it) {
    FoundDataEntry& entry = it->second;
    GeometryData plane(entry.info.refDefPair);
    // The enabled kinds are a bit mask indexed by the number of the kind, so a kind numbered 3
    // would be tested with the value 8.
    if ((m_enabledTypes & (1u << kind)) != 0) RecheckSymmetricTargets(classPairs, entry, plane);
    std::vector<FoundRelationship*> made;
    result =
        CreateFoundRelationshipsForTargets(classPairs, entry.targets, kind, &entry.info, &made);
    // For a point seed no plane is stored per relationship or noted as processed, so all of the
    // finder's planes reach the last loop. After a failure this only leads to the end of the loop.
    if (!result || seedIsPoint) continue;
    std::vector<RefDefPair> members;
    for (FoundRelationship* relationship : made) {
      // Self-symmetric relationships are passed over, so their members are not given the plane in
      // this loop.
      if (relationship->GetType() == kind && relationship->IsSelfSymmetry()) continue;
      relationship->GetMembers(members);
      m_cache.SetRefDefPairsSymmetryPlane(members, relationship->GetAuxiliarRefDefPair(0));
    }
    // The plane counts as processed even when no relationship came of the entry, which keeps it
    // out of the last loop.
    processedPlanes.insert(entry.info.refDefPair);
  }
  if (!result) return false;
  m_cache.SetRefDefPairsCompletedForRelationshipType(classPairs, kind, nullptr);
  // The planes no entry used were looked at for the identical pairs too.
  std::vector<RefDefPair> identical;
  GetFoundEquivalentRefDefPairs(found, seed, ZEM::GeometricFindRelationshipTypeIdentical,
                                identical);
  for (const auto& [plane, data] : m_symmetryFinder.TestGetPlanes()) {
    (void)data;
    if (processedPlanes.count(plane) == 0) m_cache.SetRefDefPairsSymmetryPlane(identical, plane);
  }
  return true;
}

// Uses a single entry of the kind, unlike the handlers that walk a range. The satisfying pairs are
// worked out first, and a relationship is asked for only if there are some.
bool GeometricFinder::ProcessFoundDataTangent(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeTangent;
  std::vector<RefDefPair> classPairs;
  GetSeedClassPairs(seed, classPairs);
  const auto it = found.find(kind);
  if (!classPairs.empty() && it != found.end()) {
    FoundDataEntry& entry = it->second;
    // Any profile or sketch in the session selects the curve search; otherwise the targets are
    // treated as surfaces.
    const bool curves = m_interaction != nullptr &&
                        (m_interaction->HasProfiles() || !m_interaction->GetSketches().empty());
    if (curves)
      FindTangentSatisfyingPairsForCurves(seed, classPairs, entry.targets, entry.info);
    else
      FindTangentSatisfyingPairsForSurfaces(seed, classPairs, entry.targets, entry.info);
    if (!entry.info.satisfyingPairs.empty())
      CreateFoundRelationshipsForTargets({seed}, entry.targets, kind, &entry.info, nullptr);
  }
  // Reached without an entry as well, so that a class with no tangent found is not searched again.
  m_cache.SetRefDefPairsCompletedForRelationshipType(classPairs, kind, nullptr);
  return true;
}

bool GeometricFinder::ProcessFoundDataTangentAtEdge(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeTangentAtEdge;
  std::vector<RefDefPair> classPairs;
  GetSeedClassPairs(seed, classPairs);
  // Without an identical class there is nothing to pair up or to mark.
  if (classPairs.empty()) return true;
  const auto [first, last] = found.equal_range(kind);
  std::vector<RefDefPair> partners;
  for (auto it = first; it != last; ++it) {
    FoundDataEntry& entry = it->second;
    // The partners come from the tangent-at-edge finder for each member of the class, not from the
    // entry's targets. Each is recorded as a reference and paired with the class member it was
    // found for, so that the relationship made below knows which two entities meet.
    for (const RefDefPair& q : classPairs) {
      m_tangentAtEdgeFinder.FindTangentAtEdgeRefDefPairs(q, partners);
      for (const RefDefPair& partner : partners) {
        entry.info.refDefPairs.insert(partner);
        entry.info.satisfyingPairs.emplace_back(q, partner);
      }
    }
    (void)CreateFoundRelationshipsForTargets({seed}, entry.targets, kind, &entry.info, nullptr);
  }
  m_cache.SetRefDefPairsCompletedForRelationshipType(classPairs, kind, nullptr);
  return true;
}

// Relates whole identical classes and not single faces: each offset pair of the seed's class leads
// to the two classes at its ends, and all offset pairs between those classes are settled together.
// The entries in found serve to obtain the group; the relationships are made from the group's
// pairs.
bool GeometricFinder::ProcessFoundDataOffset(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeOffset;
  OffsetEntityGroup* group = GetOffsetEntityGroup(seed, &found);
  // No group or no offset pairs means there is nothing to relate, so the seed's identical pairs
  // are marked complete straight away.
  if (group == nullptr || group->GetOffsetPairCount() == 0) {
    MarkEquivalentCompleted(found, seed, ZEM::GeometricFindRelationshipTypeIdentical, kind,
                            nullptr);
    return true;
  }
  bool result = true;
  std::vector<RefDefPair> classPairs;
  GetSeedClassPairs(seed, classPairs);
  std::vector<RefDefPair> members = group->GetAllMemberEntities();
  // Identifier pairs of the two classes already related, in both orders.
  std::set<std::pair<int32_t, int32_t>> seen;
  // Looks for the identical class among the entities of the offset group only, and gives null when
  // the class cannot be completed or none is found.
  const auto identicalClass = [&](int tag) -> FoundRelationship* {
    std::vector<FoundRelationship*> classes;
    if (!CompleteSeedForRelationshipType({tag, nullptr}, &members,
                                         ZEM::GeometricFindRelationshipTypeIdentical, &classes) ||
        classes.empty())
      return nullptr;
    return classes.front();
  };
  for (const RefDefPair& q : classPairs) {
    std::vector<std::vector<OffsetEntityPair>> pairsByValue;
    if (group->GetOffsetPairsOfEntity(q.first, pairsByValue) != 0) {
      for (const std::vector<OffsetEntityPair>& pairs : pairsByValue) {
        for (const OffsetEntityPair& pair : pairs) {
          // The pair may have been settled earlier, together with the others between its two
          // classes.
          if (group->IsOffsetPairProcessed(pair)) continue;
          FoundRelationship* a = identicalClass(pair.GetFirstEntity());
          FoundRelationship* b = identicalClass(pair.GetSecondEntity());
          if (a == nullptr || b == nullptr) continue;
          // Two classes are related at most once in a call. After classes 4 and 9 are met, both
          // (4, 9) and (9, 4) are in the set, so a pair that names them the other way round is
          // skipped too.
          if (!seen.emplace(a->GetIdentifier(), b->GetIdentifier()).second) continue;
          seen.emplace(b->GetIdentifier(), a->GetIdentifier());
          std::vector<OffsetEntityPair> between;
          group->GetOffsetPairsBetweenIdenticalClasses(a, b, between);
          FoundRelationshipAuxInfo info(kind, -1);
          // Only pairs backed by a strong chain become evidence for the relationship, but every
          // pair is marked as processed, including the rejected ones, so that none is taken up
          // again.
          for (OffsetEntityPair& candidate : between) {
            const OffsetChain* chain = m_offsetFinder.FindOffsetChain(candidate);
            if (chain != nullptr && chain->IsStrong())
              info.satisfyingPairs.emplace_back(RefDefPair(candidate.GetFirstEntity(), nullptr),
                                                RefDefPair(candidate.GetSecondEntity(), nullptr));
            group->SetOffsetPairAsProcessed(candidate);
          }
          // If no chain was strong the classes stay unrelated, and they also stay in seen, so they
          // are not tried again in this call.
          if (info.satisfyingPairs.empty()) continue;
          info.value = pair.GetOffsetValue();
          result = MakeFoundRelationships(
              {FoundRelationshipMember(a, nullptr), FoundRelationshipMember(b, nullptr)}, kind,
              &info, nullptr);
        }
      }
    }
    m_cache.SetRefDefPairCompletedForRelationshipType(q, kind, nullptr);
  }
  return result;
}

bool GeometricFinder::ProcessFoundDataLiesOnEdge(const RefDefPair& seed, FoundDataMap& found) {
  const Kind kind = ZEM::GeometricFindRelationshipTypeLiesOnEdge;
  std::vector<FoundRelationship*> classes;
  // Without an identical class the seed alone is marked, as there are no other pairs to speak for.
  if (!CompleteEquivalenceClasses({seed}, ZEM::GeometricFindRelationshipTypeIdentical, nullptr,
                                  &classes) ||
      classes.empty()) {
    m_cache.SetRefDefPairCompletedForRelationshipType(seed, kind, nullptr);
    return true;
  }
  std::vector<RefDefPair> classPairs;
  classes.front()->GetMembers(classPairs);
  // The type is taken from the class as a whole. Only points, lines, circles and ellipses go on to
  // make relationships; other geometry falls through to the completion mark.
  const ZEM::GeometricFindGeometryType geometry =
      classes.front()->GetAuxiliaryGeomery().GetEffectiveGeomType();
  const bool point = geometry == ZEM::GeometricFindGeometryTypePoint;
  const bool curve = geometry == ZEM::GeometricFindGeometryTypeLine ||
                     geometry == ZEM::GeometricFindGeometryTypeCircle ||
                     geometry == ZEM::GeometricFindGeometryTypeEllipse;
  const auto it = found.find(kind);
  if ((point || curve) && it != found.end()) {
    FoundDataEntry& entry = it->second;
    FoundRelationshipAuxInfo& info = entry.info;
    if (point) {
      // Every identical point lies on the same edges, so each is paired with each confirmed
      // target. Two points and three targets, two of them in refDefPairs, give four pairs.
      for (const RefDefPair& q : classPairs)
        for (const RefDefPair& target : entry.targets)
          if (info.refDefPairs.count(target) != 0) info.satisfyingPairs.emplace_back(q, target);
    } else {
      // For a curve the confirmed targets are paired with the seed alone, because another curve of
      // the class has edges of its own and needs its own test.
      for (const RefDefPair& target : entry.targets)
        if (info.refDefPairs.count(target) != 0) info.satisfyingPairs.emplace_back(seed, target);
      // Identical curves of the seed meet the targets' points on edges of their own.
      std::vector<RefDefPair> outsideTargets;
      // Collected before the loop below, which adds to refDefPairs. A target matched by one curve
      // therefore stays available to the next one.
      for (const RefDefPair& target : entry.targets)
        if (info.refDefPairs.count(target) == 0) outsideTargets.push_back(target);
      for (const RefDefPair& q : classPairs) {
        if (info.refDefPairs.count(q) != 0) continue;
        for (const RefDefPair& target : outsideTargets) {
          bool onEdge = false;
          CheckLiesOnEdge(m_cache.GetFoundRelationshipData(q).GetGeometry(),
                          m_cache.GetFoundRelationshipData(target).GetGeometry(), onEdge);
          if (!onEdge) continue;
          // Both the curve and the target are added, so that each counts as confirmed along with
          // the pair. A curve that was already in the set before its turn is skipped above.
          info.refDefPairs.insert(q);
          info.refDefPairs.insert(target);
          info.satisfyingPairs.emplace_back(q, target);
        }
      }
    }
    // A failure returns before the mark below, which leaves the class open for this kind.
    if (!CreateFoundRelationshipsForTargets(classPairs, entry.targets, kind, &info, nullptr))
      return false;
  }
  m_cache.SetRefDefPairsCompletedForRelationshipType(classPairs, kind, nullptr);
  return true;
}

}  // namespace ZEMUNIT015
