// Seed completion: which kinds are still to be found for a seed, which are worth testing
// against each target, the pairwise tests that build the seed's found data, and the fixed
// order in which that data is handed to processing.
#include <lithocore/lx.h>

#include <cassert>

#include "configure/base/ConfigureManagerBase.h"
#include "edits/ModelStageTimer.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "kernel/LXUtils.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindRelationshipType;

// The first two stages run one after the other in CompleteSeed. The third stays open around the
// processing loop and encloses the stages of the single kinds.
constexpr int kDetermineStage = 238;
constexpr int kFindStage = 239;
constexpr int kProcessStage = 240;

// The kind is the bit position, so kind 3 gives 8. It must not be negative and must be smaller
// than the width of the mask, which is why the callers that take kinds from outside check the
// range first.
constexpr FindRelationshipTypes Bit(int kind) { return 1u << kind; }

bool Has(FindRelationshipTypes kinds, int kind) { return (kinds & Bit(kind)) != 0; }

// The processing order of found data, each kind with its own nested stage.
constexpr struct {
  // The row order is the processing order and doesn't depend on the enum values. The six
  // equivalences come before the other kinds, because the members of those are built from
  // equivalence classes. A kind without a row here would be found but not processed by
  // CompleteSeed.
  Kind kind;
  int stage;
} kProcessingSteps[] = {
    {ZEM::GeometricFindRelationshipTypeIdentical, 241},
    {ZEM::GeometricFindRelationshipTypeSameAxis, 242},
    {ZEM::GeometricFindRelationshipTypeSamePlane, 243},
    {ZEM::GeometricFindRelationshipTypeSameCentre, 244},
    {ZEM::GeometricFindRelationshipTypeSameShape, 245},
    {ZEM::GeometricFindRelationshipTypeSameDirection, 246},
    {ZEM::GeometricFindRelationshipTypePerpendicular, 247},
    {ZEM::GeometricFindRelationshipTypeLiesOnPlane, 248},
    {ZEM::GeometricFindRelationshipTypeLiesOnAxis, 249},
    {ZEM::GeometricFindRelationshipTypeCoplaxis, 250},
    {ZEM::GeometricFindRelationshipTypeSymmetric, 251},
    {ZEM::GeometricFindRelationshipTypeLiesOnEdge, 252},
    {ZEM::GeometricFindRelationshipTypeTangent, 253},
    {ZEM::GeometricFindRelationshipTypeTangentAtEdge, 254},
    {ZEM::GeometricFindRelationshipTypeOffset, 255},
};

// The result is used as an index into the find levels, but may lie outside that table for
// unsupported geometry, so a user has to check the range.
int GeometryKindOf(const FoundRelationshipData* data) {
  return static_cast<int>(data->GetGeometry().GetEffectiveGeomType());
}

bool Completed(const FoundRelationshipData* data, Kind kind, GeometrySubtype subtype) {
  return data->IsGeometrySubtypeCompletedForRelationshipType(kind, subtype);
}

}  // namespace

// Works out two masks for the seed: m_fromTypes for the seed tested against itself, and the
// narrower m_toRequested for other targets. The return value speaks of the first and anyToKinds of
// the second, so a true result can come with no kinds for other targets.
bool GeometricFinder::PairRelationshipTypes::SetFrom(const RefDefPair& from, bool* anyToKinds) {
  // The masks are kept while the seed stays the same, so a repeated call costs one comparison. It
  // also means that kinds completed in the meantime are not noticed until another seed is set.
  if (m_fromData == nullptr || from != m_from) {
    m_from = from;
    m_fromData = &m_finder->GetFoundData().GetFoundRelationshipData(from);
    // The pair mask was worked out for the previous seed. Without this reset SetTo would return it
    // again if the same target came next.
    m_toData = nullptr;
    m_finder->FilterRelationshipTypes(m_requested, m_fromTypes, from, m_fromData);
    if (RelationshipFinder* relationships = m_finder->GetRelationshipFinder()) {
      ConfigureManagerBase* manager = relationships->GetConfigureManager();
      Interaction* session = m_finder->GetInteraction();
      // The configure manager decides if there is one; the session is asked only in its absence.
      // With neither, the entity counts as not being on such a body.
      const bool onBodyWithSystem =
          manager != nullptr ? manager->IsEntityOnListedBody(from.first, nullptr)
                             : session != nullptr &&
                                   session->IsEntityInBodyWithBodyCoordinateSystem(from.first,
                                                                                   nullptr);
      if (onBodyWithSystem) m_fromTypes &= ~Bit(ZEM::GeometricFindRelationshipTypeTangentAtEdge);
    }
    // Derived from m_fromTypes, so it has to follow the removal above; otherwise tangent-at-edge
    // would still be tested against other targets.
    m_finder->FilterTargetRelationshipTypes(m_fromTypes, m_toRequested);
    if (m_toRequested != 0) {
      // The level check for these two kinds narrows the target mask only. The seed against itself
      // keeps them, so its own class can still be made.
      const int g = GeometryKindOf(m_fromData);
      if (!m_finder->IsFindEnabledForGeometryType(g, ZEM::GeometricFindRelationshipTypeIdentical))
        m_toRequested &= ~Bit(ZEM::GeometricFindRelationshipTypeIdentical);
      if (!m_finder->IsFindEnabledForGeometryType(g, ZEM::GeometricFindRelationshipTypeSameShape))
        m_toRequested &= ~Bit(ZEM::GeometricFindRelationshipTypeSameShape);
    }
    if (m_fromData->TestGetOffsetEntityGroup() != nullptr)
      m_toRequested &= ~Bit(ZEM::GeometricFindRelationshipTypeOffset);
  }
  if (anyToKinds != nullptr) *anyToKinds = m_toRequested != 0;
  return m_fromTypes != 0;
}

// Needs a seed set by SetFrom. Narrows the seed's target mask by the state of the target first,
// then by its geometry, then by rules on the two together; returns whether a kind is left to test.
bool GeometricFinder::PairRelationshipTypes::SetTo(const RefDefPair& to) {
  assert(m_fromData != nullptr);
  if (m_fromData == nullptr) return false;
  if (m_toData != nullptr && to == m_to) return m_pairTypes != 0;
  m_to = to;
  // The seed against itself takes the wider m_fromTypes and skips the pairwise rules below, which
  // concern two different entities.
  if (to == m_from) {
    m_toData = m_fromData;
    m_pairTypes = m_fromTypes;
    return m_pairTypes != 0;
  }
  m_toData = &m_finder->GetFoundData().GetFoundRelationshipData(to);
  const int gFrom = GeometryKindOf(m_fromData);
  const int gTo = GeometryKindOf(m_toData);
  FindRelationshipTypes targetKinds = 0;
  // Goes through a local mask because both filters zero their output before reading their input,
  // so input and output must not be the same variable.
  m_finder->FilterRelationshipTypes(m_toRequested, targetKinds, to, m_toData);
  m_finder->FilterTargetRelationshipTypesByGeometry(targetKinds, gTo, m_pairTypes);

  const auto remove = [this](Kind kind) { m_pairTypes &= ~Bit(kind); };
  // True for two planes or two lines. A plane with a line keeps both tangent kinds, as the
  // geometry kinds differ.
  const bool sameFlatKind = gFrom == gTo && (gTo == ZEM::GeometricFindGeometryTypePlane ||
                                             gTo == ZEM::GeometricFindGeometryTypeLine);
  if (sameFlatKind) {
    remove(ZEM::GeometricFindRelationshipTypeTangentAtEdge);
    remove(ZEM::GeometricFindRelationshipTypeTangent);
  }
  if (gFrom != gTo) remove(ZEM::GeometricFindRelationshipTypeSymmetric);
  if (m_toData->TestGetOffsetEntityGroup() != nullptr)
    remove(ZEM::GeometricFindRelationshipTypeOffset);
  // Exactly one side has to be a point. Point and line give true and false, so the kind stays;
  // line and circle give false twice and point and point give true twice, so it goes.
  if ((gFrom == ZEM::GeometricFindGeometryTypePoint) == (gTo == ZEM::GeometricFindGeometryTypePoint))
    remove(ZEM::GeometricFindRelationshipTypeLiesOnEdge);

  // Subtypes complete apart: a pair whose centre and axis stand differently is left alone
  // when both sides have the same axis state.
  const Kind onAxis = ZEM::GeometricFindRelationshipTypeLiesOnAxis;
  const bool fromCentre = Completed(m_fromData, onAxis, GeometrySubtypeCentre);
  const bool fromAxis = Completed(m_fromData, onAxis, GeometrySubtypeAxis);
  const bool toCentre = Completed(m_toData, onAxis, GeometrySubtypeCentre);
  const bool toAxis = Completed(m_toData, onAxis, GeometrySubtypeAxis);
  // With centre done and axis open on both sides, all three tests hold and the kind is removed. If
  // the target instead has its axis done and its centre open, fromAxis and toAxis differ and the
  // kind stays.
  if (fromCentre != fromAxis && toCentre != toAxis && fromAxis == toAxis) remove(onAxis);

  const Kind onPlane = ZEM::GeometricFindRelationshipTypeLiesOnPlane;
  // For planes, centre and axis count as one state, which is done only when both are. With plane
  // done and axis open on both sides the kind is removed; if the target has plane open but centre
  // and axis done, it stays.
  const auto centreAndAxis = [&](const FoundRelationshipData* data) {
    return Completed(data, onPlane, GeometrySubtypeCentre) &&
           Completed(data, onPlane, GeometrySubtypeAxis);
  };
  const bool fromPlane = Completed(m_fromData, onPlane, GeometrySubtypePlane);
  const bool toPlane = Completed(m_toData, onPlane, GeometrySubtypePlane);
  if (fromPlane != centreAndAxis(m_fromData) && toPlane != centreAndAxis(m_toData) &&
      fromPlane == toPlane)
    remove(onPlane);
  return m_pairTypes != 0;
}

// Does both steps in the order they need and ignores their results, since an empty mask already
// says that nothing is to be tested.
FindRelationshipTypes& GeometricFinder::PairRelationshipTypes::GetRelationshipTypes(
    FindRelationshipTypes& out, const RefDefPair& from, const RefDefPair& to) {
  SetFrom(from);
  SetTo(to);
  out = m_pairTypes;
  return out;
}

// Tests each requested kind in turn and keeps it only if no rule rejects it. The order of the
// rules matters for cost: the range check guards the table lookup, and session or kernel queries
// come last.
void GeometricFinder::FilterRelationshipTypes(const FindRelationshipTypes& requested,
                                              FindRelationshipTypes& out, const RefDefPair& pair,
                                              FoundRelationshipData* data) {
  // Zeroed before the loop reads requested, which is a reference; passing one variable as both
  // would leave no kinds.
  out = 0;
  if (data == nullptr) data = &m_cache.GetFoundRelationshipData(pair);
  const int g = GeometryKindOf(data);
  const FindRelationshipTypes completed = data->GetCompletedRelationshipTypes();
  LXUtils lx;
  // The session queries below are asked once each, and only when a kind needs them.
  int profileWire = -1;
  // Holds -1 for not asked yet, then 0 or 1. The answer depends only on the entity, so it is valid
  // for all kinds of the loop.
  int sketch = -1;
  const auto onProfileWire = [&] {
    if (profileWire < 0)
      profileWire = m_interaction != nullptr && m_interaction->IsProfileWireEntity(pair.first, nullptr);
    return profileWire == 1;
  };
  const auto onSketch = [&] {
    if (sketch < 0) sketch = m_interaction != nullptr && m_interaction->IsSketchEntity(pair.first, nullptr);
    return sketch == 1;
  };
  const bool hasProfiles = m_interaction != nullptr && m_interaction->HasProfiles();
  const bool hasSketches = m_interaction != nullptr && !m_interaction->GetSketches().empty();
  const bool curve = g == ZEM::GeometricFindGeometryTypeCircle ||
                     g == ZEM::GeometricFindGeometryTypeEllipse;
  const bool lineOrPoint = g == ZEM::GeometricFindGeometryTypeLine ||
                           g == ZEM::GeometricFindGeometryTypePoint;

  for (int k = 0; k < kRelationshipKindCount; ++k) {
    if (!Has(requested, k)) continue;
    // Equivalences and coplaxis pass even when they are not enabled. They then remain for the seed
    // against itself, while FilterTargetRelationshipTypes removes them for other targets.
    if (!Has(m_enabledTypes, k) && !FoundRelationship::IsEquivalenceClassType(static_cast<Kind>(k)) &&
        k != ZEM::GeometricFindRelationshipTypeCoplaxis)
      continue;
    if (Has(completed, k)) continue;
    // An entity of no supported geometry has no level entry at all.
    if (g < 0 || g >= kGeometryKindCount || m_findLevels[k][g] == -1) continue;
    // A pair with a second part is also taken as done when the same entity without one has been
    // completed for this kind.
    if (k == ZEM::GeometricFindRelationshipTypeTangentAtEdge && pair.second != nullptr &&
        m_cache.IsRefDefPairCompletedForRelationshipType({pair.first, nullptr},
                                                         ZEM::GeometricFindRelationshipTypeTangentAtEdge))
      continue;
    const bool perpendicularOrOnPlane = k == ZEM::GeometricFindRelationshipTypePerpendicular ||
                                        k == ZEM::GeometricFindRelationshipTypeLiesOnPlane;
    // On a profile wire, circles and ellipses lose perpendicular and lies-on-plane, while lines
    // and points lose only lies-on-plane. The query stands last so that it runs only when the
    // cheap tests leave it to decide.
    if (((curve && perpendicularOrOnPlane) ||
         (lineOrPoint && k == ZEM::GeometricFindRelationshipTypeLiesOnPlane)) &&
        onProfileWire())
      continue;
    if (lineOrPoint &&
        (k == ZEM::GeometricFindRelationshipTypeTangent ||
         k == ZEM::GeometricFindRelationshipTypeTangentAtEdge) &&
        onSketch())
      continue;
    // Without profiles, edges, lines and circles take no part in offsets; other kernel classes do.
    // The class is asked only for this kind.
    if (k == ZEM::GeometricFindRelationshipTypeOffset && !hasProfiles) {
      const int32_t kernelClass = lx.EntityAskClass(pair.first);
      if (kernelClass == LX_CLASS_edge || kernelClass == LX_CLASS_line ||
          kernelClass == LX_CLASS_circle)
        continue;
    }
    // With no session both flags are false, so this kind is dropped as well.
    if (k == ZEM::GeometricFindRelationshipTypeLiesOnEdge && !hasProfiles && !hasSketches)
      continue;
    out |= Bit(k);
  }
}

void GeometricFinder::FilterTargetRelationshipTypes(const FindRelationshipTypes& in,
                                                    FindRelationshipTypes& out) const {
  // This is where kinds that are not enabled, but were let through for the seed, are cut off for
  // other targets.
  out = in & m_enabledTypes;
}

void GeometricFinder::FilterTargetRelationshipTypesByGeometry(const FindRelationshipTypes& in,
                                                              int geometryKind,
                                                              FindRelationshipTypes& out) const {
  // As above, the output is zeroed first, so in and out must be different variables.
  out = 0;
  for (int k = 0; k < kRelationshipKindCount; ++k)
    if (Has(in, k) && Has(m_enabledTypes, k) && IsFindEnabledForGeometryType(geometryKind, k))
      out |= Bit(k);
}

void GeometricFinder::DetermineFindRelationshipTypesFromSeed(const RefDefPair& seed,
                                                             FindRelationshipTypes& kinds) {
  // A seed that is complete as a whole starts with an empty mask, and the steps below then have
  // nothing to remove.
  kinds = m_cache.IsRefDefPairCompleted(seed) ? 0 : kAllRelationshipTypes;
  if (kinds != 0 && m_relationshipFinder != nullptr) {
    uint32_t ignored = 0;
    m_relationshipFinder->GetRelationshipTypesToIgnore(ignored, seed);
    kinds &= ~ignored;
  }
  // One coplaxis relationship that is not redundant is enough for a seed.
  if (Has(kinds, ZEM::GeometricFindRelationshipTypeCoplaxis) && m_options != nullptr &&
      !m_options->GetFindConnectedCoplaxis()) {
    std::vector<FoundRelationship*> coplaxis;
    m_cache.GetFoundRelationships(seed, ZEM::GeometricFindRelationshipTypeCoplaxis, coplaxis);
    // Redundant relationships don't count: with one redundant and one that is not, the second
    // clears the bit; with redundant ones only, the search goes on. Without options the kind is
    // kept too.
    for (const FoundRelationship* relationship : coplaxis)
      if (relationship != nullptr && !relationship->IsRedundant()) {
        kinds &= ~Bit(ZEM::GeometricFindRelationshipTypeCoplaxis);
        break;
      }
  }
}

// Tests the seed against each target and groups the matches by kind and record. The return value
// is 0 on every path, so the outcome is read from out alone. With null targets the method collects
// its own.
int GeometricFinder::FindRelationshipsFromSeed(const RefDefPair& seed,
                                               std::vector<RefDefPair>* targets,
                                               const FindRelationshipTypes& requested,
                                               FoundDataMap& out) {
  assert((requested & kAllRelationshipTypes) != 0);
  // Returns before out is cleared, so a request without a known kind leaves the caller's map as it
  // was.
  if ((requested & kAllRelationshipTypes) == 0) return 0;
  out.clear();
  PairRelationshipTypes selector(this, requested);
  bool anyToKinds = false;
  if (!selector.SetFrom(seed, &anyToKinds)) return 0;

  std::vector<RefDefPair> collected;
  if (targets == nullptr) {
    // With no kinds left for other targets, collecting them would be wasted work; the seed alone
    // is then the only target.
    if (anyToKinds)
      CollectTargetRefDefPairs(seed, collected);
    else
      collected.push_back(seed);
    targets = &collected;
  }
  if (targets->empty()) return 0;

  // A copy: the cache may grow while the targets are tested.
  const GeometryData fromGeometry = selector.GetFromData()->GetGeometry();
  std::vector<FoundRelationshipAuxInfo> records;
  for (const RefDefPair& target : *targets) {
    records.clear();
    // Cheap for an unchanged seed, as the selector keeps its masks.
    selector.SetFrom(seed);
    // The result of SetTo needs no check here: it takes over the seed's own mask, which was found
    // not to be empty before the loop.
    if (target == seed) {
      selector.SetTo(seed);
      const FindRelationshipTypes kinds = selector.GetPairTypes();
      FindBestMatchingRelationshipsBetween(fromGeometry, fromGeometry, kinds, records);
    } else {
      if (!selector.SetTo(target)) continue;
      const FindRelationshipTypes kinds = selector.GetPairTypes();
      // The two helper finders must be set up before the test below, because that call is given
      // only geometries and not the pairs they belong to.
      if (Has(kinds, ZEM::GeometricFindRelationshipTypeCoplaxis)) {
        m_coplaxisFinder.SetupFromGeometry(seed, selector.GetFromData());
        m_coplaxisFinder.SetupToGeometry(target, selector.GetToData());
      }
      if (Has(kinds, ZEM::GeometricFindRelationshipTypeSymmetric))
        m_symmetryFinder.SetupFromAndToGeometries(seed, selector.GetFromData(), target,
                                                  selector.GetToData());
      FindBestMatchingRelationshipsBetween(fromGeometry, selector.GetToData()->GetGeometry(),
                                           kinds, records);
    }
    for (const FoundRelationshipAuxInfo& record : records) {
      const int kind = static_cast<int>(record.type);
      // One kind can have several entries, one for each different record. If targets A and B give
      // equal records and C another, the kind ends with two entries, with targets A, B and C. The
      // pair sets of equal records are merged.
      auto [it, end] = out.equal_range(kind);
      while (it != end && !(it->second.info == record)) ++it;
      if (it != end) {
        it->second.targets.push_back(target);
        it->second.info.refDefPairs.insert(record.refDefPairs.begin(), record.refDefPairs.end());
      } else {
        // A multimap places a new key at the end of its equal range.
        out.emplace(kind, FoundDataEntry{record, {target}});
      }
    }
  }
  return 0;
}

// Runs three steps: decide the kinds, test the targets, and process the found data in table order.
// True also covers a seed with nothing left to find; false means that processing a kind failed.
bool GeometricFinder::CompleteSeed(const RefDefPair& seed, bool initialSeed,
                                   std::vector<RefDefPair>* targets) {
  m_result = ZEM::ResultTypeSuccess;
  // Has to come before the search, since the filters read the find levels to decide which kinds
  // suit a geometry.
  SetupFindLevels(initialSeed);
  FindRelationshipTypes kinds = 0;
  {
    ModelStageTimer stage(m_interaction, kDetermineStage);
    DetermineFindRelationshipTypesFromSeed(seed, kinds);
  }
  if (kinds == 0) return true;

  FoundDataMap found;
  {
    ModelStageTimer stage(m_interaction, kFindStage);
    FindRelationshipsFromSeed(seed, targets, kinds, found);
  }

  // Not in a block of its own like the two timers above, so it runs until the method returns, also
  // on a failure.
  ModelStageTimer processing(m_interaction, kProcessStage);
  for (const auto& step : kProcessingSteps) {
    if (!Has(kinds, step.kind)) continue;
    ModelStageTimer stage(m_interaction, step.stage);
    bool ok = true;
    switch (step.kind) {
      case ZEM::GeometricFindRelationshipTypeIdentical:
      case ZEM::GeometricFindRelationshipTypeSameShape: {
        const auto entry = found.find(step.kind);
        if (entry != found.end()) {
          ok = CompleteEquivalenceClasses(entry->second.targets, step.kind, nullptr, nullptr);
        } else if (step.kind == ZEM::GeometricFindRelationshipTypeIdentical) {
          // Nothing matched, so the seed is marked as done for this kind; otherwise a later pass
          // would test it again.
          m_cache.SetRefDefPairCompletedForRelationshipType(seed, step.kind, nullptr);
        } else {
          // Entities identical to the seed share its shape without a test of their own.
          std::vector<RefDefPair> identical;
          // Reads the identical pairs from this search's found data, so the shape kind can be
          // closed for the whole group at once.
          GetFoundEquivalentRefDefPairs(found, seed, ZEM::GeometricFindRelationshipTypeIdentical,
                                        identical);
          if (!identical.empty())
            m_cache.SetRefDefPairsCompletedForRelationshipType(identical, step.kind, nullptr);
        }
        break;
      }
      case ZEM::GeometricFindRelationshipTypeSameAxis:
      case ZEM::GeometricFindRelationshipTypeSamePlane:
      case ZEM::GeometricFindRelationshipTypeSameCentre:
      case ZEM::GeometricFindRelationshipTypeSameDirection:
        ok = ProcessEquivalenceFoundData(seed, found, step.kind);
        break;
      default:
        ok = ProcessFoundData(seed, found, step.kind);
        break;
    }
    // The first failure ends the loop. Kinds later in the table are not processed, while what
    // earlier steps stored in the cache remains.
    if (!ok) return false;
  }
  return true;
}

// Decides in stages. A partner found in the vertex's same-centre class or on an edge it lies on
// gives true at once. Failing that, a shared centre, an edge, a symmetry or an identical entity
// gives false. With points not among the desired geometry, the answer is true without a search.
bool GeometricFinder::IsVertexFreeOfOtherRelationships(
    const RefDefPair& vertex, int32_t skipTag,
    const std::set<RefDefPair, RefDefPairLessThan>& partners) {
  const int point = ZEM::GeometricFindGeometryTypePoint;
  if (m_desiredGeometryTypes.count(ZEM::GeometricFindGeometryTypePoint) == 0) return true;
  std::vector<RefDefPair> targets;
  CollectTargetRefDefPairs(vertex, targets);
  std::vector<RefDefPair> members;
  // Refills the shared members buffer on each call, so its content is valid only for the
  // relationship asked last.
  auto anyMemberIn = [&](const FoundRelationship* relationship) {
    relationship->GetMembers(members);
    for (const RefDefPair& member : members)
      if (partners.count(member) != 0) return true;
    return false;
  };

  std::vector<FoundRelationship*> sameCentre;
  if (GetFindLevel(ZEM::GeometricFindRelationshipTypeSameCentre, point) == 1) {
    bool goOn = true;
    // Searches only if this kind is still open for the vertex. Identical is requested as well, but
    // only same-centre data is processed here; if that fails, the class list stays empty.
    if (!m_cache.IsRefDefPairCompletedForRelationshipType(
            vertex, ZEM::GeometricFindRelationshipTypeSameCentre)) {
      FoundDataMap found;
      FindRelationshipsFromSeed(vertex, &targets,
                                Bit(ZEM::GeometricFindRelationshipTypeIdentical) |
                                    Bit(ZEM::GeometricFindRelationshipTypeSameCentre),
                                found);
      goOn = ProcessEquivalenceFoundData(vertex, found,
                                         ZEM::GeometricFindRelationshipTypeSameCentre);
    }
    if (goOn)
      m_cache.GetFoundRelationships(vertex, ZEM::GeometricFindRelationshipTypeSameCentre,
                                    sameCentre);
    // A class with one member holds just the vertex itself and says nothing about partners.
    if (!sameCentre.empty() && sameCentre.front()->GetMemberCount() > 1 &&
        anyMemberIn(sameCentre.front()))
      return true;
  }

  std::vector<FoundRelationship*> liesOnEdge;
  if (GetFindLevel(ZEM::GeometricFindRelationshipTypeLiesOnEdge, point) == 1) {
    // The same target list is passed to each search, so it is collected once for the whole method.
    CompleteSeedForRelationshipType(vertex, &targets, ZEM::GeometricFindRelationshipTypeLiesOnEdge,
                                    &liesOnEdge);
    std::vector<RefDefPair> first, second;
    for (const FoundRelationship* relationship : liesOnEdge) {
      relationship->GetPairsThatSatisfyRelationship(first, second);
      // The second list holds the curves, as the preparer for this kind puts the point first. An
      // entity with skipTag is passed over even if it is a partner.
      for (const RefDefPair& pair : second)
        if (pair.first != skipTag && partners.count(pair) != 0) return true;
    }
  }

  bool sharedCentre = false;
  for (const FoundRelationship* relationship : sameCentre)
    sharedCentre = sharedCentre || relationship->GetMemberCount() > 1;
  // Reached only if no partner was found above, so a shared centre or an edge here ties the vertex
  // to something else. Returning now also saves the two searches below.
  if (sharedCentre || !liesOnEdge.empty()) return false;
  std::vector<FoundRelationship*> symmetric;
  if (GetFindLevel(ZEM::GeometricFindRelationshipTypeSymmetric, point) == 1)
    CompleteSeedForRelationshipType(vertex, &targets, ZEM::GeometricFindRelationshipTypeSymmetric,
                                    &symmetric);
  if (!symmetric.empty()) return false;
  std::vector<FoundRelationship*> identical;
  if (GetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical, point) == 1)
    CompleteSeedForRelationshipType(vertex, &targets, ZEM::GeometricFindRelationshipTypeIdentical,
                                    &identical);
  // An identical class with one member contains only the vertex, so it counts as free; two or more
  // members mean that another entity coincides with it.
  return identical.empty() || identical.front()->GetMemberCount() == 1;
}

void GeometricFinder::TestCompleteSeed(const RefDefPair& seed, bool initialSeed,
                                       GeometricFindOptions* options) {
  // Null options keep the current setup. An ignored entity is passed over without any sign to the
  // caller.
  if (options != nullptr) TestSetupFindOptions(initialSeed, options);
  if (!IgnoreEntity(seed.first)) CompleteSeed(seed, initialSeed, nullptr);
}

int GeometricFinder::TestFindRelationshipsFromSeed(
    const RefDefPair& seed, std::vector<RefDefPair>* targets,
    const std::vector<ZEM::GeometricFindRelationshipType>& kinds, FoundDataMap& out) {
  // Kinds outside the table are left out, which also keeps the shift in Bit within range. If none
  // remains, the mask is 0, which the search asserts against.
  FindRelationshipTypes mask = 0;
  for (Kind kind : kinds)
    if (kind >= 0 && kind < kRelationshipKindCount) mask |= Bit(kind);
  return FindRelationshipsFromSeed(seed, targets, mask, out);
}

bool GeometricFinder::TestIsRefDefPairCompletedForRelationshipTypes(
    const RefDefPair& pair, const std::set<ZEM::GeometricFindRelationshipType>& kinds) const {
  const FoundRelationshipData* data = m_cache.GetFoundRelationshipData(pair);
  if (data == nullptr) return false;
  FindRelationshipTypes mask = 0;
  for (Kind kind : kinds)
    if (kind >= 0 && kind < kRelationshipKindCount) mask |= Bit(kind);
  // The sets must be equal, not merely contain one another. Kinds 2 and 4 give the mask 20; a pair
  // completed for 2, 3 and 4 has 28 and yields false. A pair without data yields false even for an
  // empty set.
  return data->GetCompletedRelationshipTypes() == mask;
}

}  // namespace ZEMUNIT015
