// Chamfer identification through the cache: cached answers first, then the toolkit's labelled
// chamfers (its blend identification in chamfer mode) and the engine's geometric recognition,
// with what was learnt written back for requests whose options the cache accepted.
#include <kwm/kwm.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <vector>

#include "edits/ModelStageTimer.h"
#include "finders/chamfers/ChamferFinder.h"
#include "finders/identify/ChamferDataObject.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/patterns/FeatureFinder.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

using Chains = std::vector<std::vector<ChamferDataUnit>>;

// Translates the request type into the toolkit's chain code. A type other than 1, 2 or 3,
// including the plain within request (0), falls to 50600, so a new enumerator would be treated as
// within until it gets its own case.
int32_t ChamferChainCode(ZEM::ChamferIdentifyType type) {
  switch (static_cast<int>(type)) {
    case 1:
      return 50604;
    case 2:
      return 50602;
    case 3:
      return 50601;
    default:
      return 50600;
  }
}

// Either option alone is enough to bring in the engine's geometric recognition. The cache lookup
// tests it too, because a known chamfer is only rebuilt through the finder when this holds.
bool Geometric(const EntityIdentifyChamfersOptions& options) {
  return options.m_findGeometricChamfers || options.m_identifyUnlabelledChamfers;
}

// Appends in order and skips tags already present, including repeats inside the source: {7, 9, 9}
// added to {4, 7} gives {4, 7, 9}. The scan is linear for each tag.
void AppendNew(const std::vector<int32_t>& from, std::vector<int32_t>& to) {
  for (int32_t tag : from)
    if (std::find(to.begin(), to.end(), tag) == to.end()) to.push_back(tag);
}

}  // namespace

// Public entry for both request families. Results are gathered in locals and copied out at the
// end, and either output pointer may be null. The return value is the number of chamfers even
// then, which EntityIsChamferUnder relies on. Partial finds can accompany a failure, so the count
// means little without the result.
uint64_t ModelDataCache::EntityIdentifyChamfers(const std::vector<int32_t>& entities,
                                                ZEM::ChamferIdentifyType type,
                                                EntityIdentifyChamfersOptions& options,
                                                std::vector<int32_t>* chamfersOut,
                                                Chains* chainsOut, ZEM::ResultType* result) {
  ModelStageTimer stage(m_interaction, 228);
  if (chamfersOut != nullptr) chamfersOut->clear();
  if (chainsOut != nullptr) chainsOut->clear();
  std::vector<int32_t> chamfers;
  Chains chains;
  // The first failure is the one reported, even when a later search finds something.
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  auto keep = [&code](ZEM::ResultType found) {
    if (code == ZEM::ResultTypeSuccess) code = found;
  };
  bool answer = true;
  const bool dependent = static_cast<int>(type) == 1;
  // A dependent request runs as two separate searches. The labelled one passes false for
  // geometricAllowed, because geometric recognition has to look at the neighbours of the entities
  // rather than at the entities themselves, and IdentifyDependentGeometricChamfers does that. With
  // neither option set, nothing is searched and the answer is an empty success.
  if (dependent) {
    std::vector<int32_t> foundOne, foundTwo;
    Chains chainsOne, chainsTwo;
    if (options.m_identifyLabelledChamfers) {
      ZEM::ResultType one = ZEM::ResultTypeSuccess;
      answer = IdentifyChamfers(entities, options, type, foundOne,
                                chainsOut != nullptr ? &chainsOne : nullptr, one, false);
      keep(one);
    }
    if (Geometric(options)) {
      ZEM::ResultType two = ZEM::ResultTypeSuccess;
      answer = IdentifyDependentGeometricChamfers(entities, options, foundTwo,
                                                  chainsOut != nullptr ? &chainsTwo : nullptr, two);
      keep(two);
    }
    // The geometric search identifies the neighbours with the same options, labelled search
    // included, so both halves can report the same chamfer. Tags and chains are therefore merged
    // rather than concatenated.
    chamfers = foundOne;
    AppendNew(foundTwo, chamfers);
    if (chainsOut != nullptr)
      ChamferDataUnit::MergeChamferChainArrays(chainsOne, chainsTwo, &chains);
  } else {
    ZEM::ResultType found = ZEM::ResultTypeSuccess;
    answer = IdentifyChamfers(entities, options, type, chamfers,
                              chainsOut != nullptr ? &chains : nullptr, found, true);
    keep(found);
  }
  // A requested entity may itself come back as a chamfer, but it does not count as its own
  // dependant, so it is taken out of both the tags and the chains.
  if (answer && dependent) {
    for (int32_t entity : entities) {
      auto at = std::find(chamfers.begin(), chamfers.end(), entity);
      if (at != chamfers.end()) chamfers.erase(at);
      if (chainsOut != nullptr) ChamferDataUnit::RemoveChamferFromWithinChainArray(entity, chains);
    }
  }
  // A recorded code wins. A search that returned false without setting one, such as a neighbour
  // lookup that gave no seeds, is still reported as ResultTypeFailure.
  if (result != nullptr)
    *result = code != ZEM::ResultTypeSuccess ? code
              : answer                       ? ZEM::ResultTypeSuccess
                                             : ZEM::ResultTypeFailure;
  if (chamfersOut != nullptr) *chamfersOut = chamfers;
  if (chainsOut != nullptr) *chainsOut = chains;
  return chamfers.size();
}

// Splits the entities into those the cache settles and those still to identify, then runs the
// labelled search followed by the geometric one on the rest. chamfersOut is cleared but chainsOut
// is appended to. When the cache settles everything, result is never written, so callers must set
// it to success beforehand.
bool ModelDataCache::IdentifyChamfers(const std::vector<int32_t>& entities,
                                      EntityIdentifyChamfersOptions& options,
                                      ZEM::ChamferIdentifyType type,
                                      std::vector<int32_t>& chamfersOut, Chains* chainsOut,
                                      ZEM::ResultType& result, bool geometricAllowed) {
  chamfersOut.clear();
  std::vector<int32_t> answered, toIdentify, found;
  Chains chains;
  const int kind = static_cast<int>(type);
  // Only the within and dependent requests can be answered from the cache; inclusive and
  // exclusive chains are always identified.
  const bool cacheable = CanUseChamferDataCache(options) && (kind == 0 || kind == 1);
  bool succeeded = true;
  {
    // The block ends the lookup timer before identification starts, so stage 229 covers the cache
    // alone.
    ModelStageTimer cached(m_interaction, 229);
    if (cacheable)
      IdentifyChamfersCachedData(options, entities, type, answered, toIdentify, found,
                                 chainsOut != nullptr ? &chains : nullptr);
    else
      toIdentify = entities;
    // Exactly one counter moves per request. Three entities with two answered count as semi used;
    // an empty entity list or a request the cache refuses counts as not used.
    if (!answered.empty() && toIdentify.empty())
      ++m_cacheFullyUsedCount;
    else if (!answered.empty())
      ++m_cacheSemiUsedCount;
    else
      ++m_cacheNotUsedCount;
  }
  if (!toIdentify.empty()) {
    Chains outside;
    std::set<int32_t> rejected;
    // The labelled search runs over everything the cache left open. Its finds are kept only on
    // success, and a failure also blocks the geometric search and the write-back below.
    if (options.m_identifyLabelledChamfers) {
      ModelStageTimer noCache(m_interaction, 230);
      result = ZEM::ResultTypeSuccess;
      std::vector<int32_t> labelled;
      Chains labelledChains;
      IdentifyChamfersKWMCall(toIdentify, options, type, labelled, labelledChains, result);
      if (result == ZEM::ResultTypeSuccess) {
        found.insert(found.end(), labelled.begin(), labelled.end());
        chains.insert(chains.end(), labelledChains.begin(), labelledChains.end());
      } else {
        succeeded = false;
      }
    }
    // Entities the labelled search or the cache already settled as chamfers are held back, so the
    // slower-to-decide geometric recognition sees only the ones still in question.
    if (geometricAllowed && succeeded && Geometric(options)) {
      std::vector<int32_t> remaining;
      for (int32_t entity : toIdentify)
        if (std::find(found.begin(), found.end(), entity) == found.end())
          remaining.push_back(entity);
      ModelStageTimer noCache(m_interaction, 230);
      result = ZEM::ResultTypeSuccess;
      std::vector<int32_t> geometric;
      Chains within;
      // Chains found beyond the requested entities and the rejected entities never reach the
      // caller; they are collected only to feed the cache.
      CallFeatureFindGeometricChamfers(m_interaction, remaining, options, geometric, within,
                                       outside, rejected, result);
      if (!options.m_keepChamferChains) SplitChamferChains(within);
      // Tags come from the units of each chain and can repeat, so they are merged rather than
      // inserted.
      AppendNew(geometric, found);
      chains.insert(chains.end(), within.begin(), within.end());
      if (result != ZEM::ResultTypeSuccess) succeeded = false;
    }
    // The write-back gets the full entity list and a found list that already holds the cached
    // hits. An empty found list therefore really means that none of the entities is a chamfer, and
    // a cached positive cannot be overwritten by that rule.
    if (succeeded)
      PostPopulateChamferCache(entities, options, type, found, chains, outside, rejected,
                               cacheable);
  }
  // Finds are handed over on failure too, for example cached hits when the toolkit call failed, so
  // callers must check the return value or result.
  chamfersOut.insert(chamfersOut.end(), found.begin(), found.end());
  if (chainsOut != nullptr) chainsOut->insert(chainsOut->end(), chains.begin(), chains.end());
  return succeeded;
}

// Sorts each entity into answered or toIdentify, and adds it to found when the cache says it is a
// chamfer. An entity that is answered but not in found is a cached no. Passing null for chains
// means the caller wants tags only, which lets a stored yes be used directly.
void ModelDataCache::IdentifyChamfersCachedData(EntityIdentifyChamfersOptions& options,
                                                const std::vector<int32_t>& entities,
                                                ZEM::ChamferIdentifyType type,
                                                std::vector<int32_t>& answered,
                                                std::vector<int32_t>& toIdentify,
                                                std::vector<int32_t>& found, Chains* chains) {
  for (int32_t entity : entities) {
    ChamferDataObject* data = GetChamferDataObject(entity);
    if (data == nullptr) {
      toIdentify.push_back(entity);
      continue;
    }
    // The cache holds only whether an entity has dependent chamfers, not which ones. A stored no
    // settles the question, while a stored yes still has to be identified to name them.
    if (static_cast<int>(type) == 1) {
      if (data->HasDependentChamfersDataPopulated() &&
          !data->HasDependentChamfers(options, nullptr))
        answered.push_back(entity);
      else
        toIdentify.push_back(entity);
      continue;
    }
    if (!data->HasChamferDataPopulated()) {
      toIdentify.push_back(entity);
      continue;
    }
    // A stored yes carries no chain. If chains are wanted, the finder rebuilds the unit for this
    // one entity; without geometric options, or if the rebuild fails, the entity goes through full
    // identification instead.
    if (!data->IsChamfer(options, nullptr)) {
      answered.push_back(entity);
    } else if (chains == nullptr) {
      answered.push_back(entity);
      found.push_back(entity);
    } else if (!Geometric(options)) {
      toIdentify.push_back(entity);
    } else {
      std::vector<ChamferDataUnit> chain;
      if (CallIdentifyKnownChamfer(m_interaction, options, entity, chain)) {
        chains->push_back(chain);
        answered.push_back(entity);
        found.push_back(entity);
      } else {
        toIdentify.push_back(entity);
      }
    }
  }
}

// Adds the session's interface version and the chain splitting around the toolkit call. Without a
// session a default version is passed. The outcome is in result as well as in the return value, so
// result must come in as success.
bool ModelDataCache::IdentifyChamfersKWMCall(const std::vector<int32_t>& entities,
                                             EntityIdentifyChamfersOptions& options,
                                             ZEM::ChamferIdentifyType type,
                                             std::vector<int32_t>& chamfers, Chains& chains,
                                             ZEM::ResultType& result) {
  ModelStageTimer stage(m_interaction, 231);
  const ZEM::Version version =
      m_interaction != nullptr ? m_interaction->GetInterfaceVersion() : ZEM::Version{};
  CallIdentifyChamfers(version, entities, type, chamfers, options, chains, result);
  if (!options.m_keepChamferChains) SplitChamferChains(chains);
  return result == ZEM::ResultTypeSuccess;
}

// Runs the toolkit on the faces among the entities; other entities are dropped silently. result is
// only ever changed to failure, so the caller has to initialise it.
void ModelDataCache::CallIdentifyChamfers(ZEM::Version version,
                                          const std::vector<int32_t>& entities,
                                          ZEM::ChamferIdentifyType type,
                                          std::vector<int32_t>& chamfers,
                                          EntityIdentifyChamfersOptions& options, Chains& chains,
                                          ZEM::ResultType& result) {
  LXUtils lx;
  std::vector<int32_t> faces;
  for (int32_t entity : entities)
    if (lx.EntityIsFace(entity)) faces.push_back(entity);
  // With no faces the toolkit is not called, the call counter and time stay as they are, and
  // result keeps the caller's value, so a list of edges alone gives an empty success.
  if (faces.empty()) return;
  KWM_FACE_identify_blends_o_s request{4, 0, 50880, 1, 1, 0, 0, options.m_tolerance, 51130};
  KWM_FACE_identify_blends_r_s found{};
  // The clock brackets the toolkit call alone, so m_totalKWMTime excludes the conversion.
  const auto start = std::chrono::steady_clock::now();
  const int32_t code =
      KWMUtils::FaceIdentifyBlendsRaw(version, static_cast<int32_t>(faces.size()), faces.data(),
                                      ChamferChainCode(type), &request, &found);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  m_totalKWMTime += spent.count();
  ++m_kwmCalls;
  if (code == 0)
    ConvertChamferIdentifyResult(found, chamfers, chains);
  else
    result = ZEM::ResultTypeFailure;
  // This must come after the conversion, which reads the arrays held by the record. It also runs
  // on the failure path, where found began zero-initialised.
  KWM_FACE_identify_blends_r_f(&found);
}

// Copies the toolkit's record into tags and units. A face without details still yields a tag but
// no unit: three faces with two details give three tags and a chain of two. Tags can therefore
// outnumber units, and code that needs a unit must check for one.
void ModelDataCache::ConvertChamferIdentifyResult(const KWM_FACE_identify_blends_r_s& found,
                                                  std::vector<int32_t>& chamfers, Chains& chains) {
  // Counts and pointers of the toolkit's record are read only within each other.
  if (found.n_chains <= 0 || found.chains == nullptr) return;
  for (int k = 0; k < found.n_chains; ++k) {
    const KWM_face_list_s& chain = found.chains[k];
    const int count = chain.faces != nullptr ? std::max(chain.n_faces, 0) : 0;
    const KWM_blend_details_s* details = found.details != nullptr ? &found.details[k] : nullptr;
    std::vector<ChamferDataUnit> units;
    for (int b = 0; b < count; ++b) {
      chamfers.push_back(chain.faces[b]);
      if (details == nullptr || details->details == nullptr || b >= details->n_details) continue;
      units.emplace_back(chain.faces[b], true, details->details[b]);
    }
    // A chain without units is skipped, so the output never holds an empty chain and its indexes
    // need not match the toolkit's.
    if (!units.empty()) chains.push_back(std::move(units));
  }
}

// Turns every unit into a chain of its own, in order: {a, b}, {c} becomes {a}, {b}, {c}. Used when
// the options do not ask for chains to be kept.
void ModelDataCache::SplitChamferChains(Chains& chains) {
  Chains split;
  for (const std::vector<ChamferDataUnit>& chain : chains)
    for (const ChamferDataUnit& unit : chain) split.push_back({unit});
  chains = std::move(split);
}

uint64_t ModelDataCache::CallFeatureFindGeometricChamfers(
    Interaction* session, const std::vector<int32_t>& entities,
    EntityIdentifyChamfersOptions& options, std::vector<int32_t>& chamfers, Chains& within,
    Chains& outside, std::set<int32_t>& rejected, ZEM::ResultType& result) {
  ++m_callFeatureFindGeometricChamfersCount;
  FeatureFinder* finder = GetOrMakeFeatureFinder();
  if (finder == nullptr || session == nullptr) return 0;
  std::vector<std::vector<ChamferDataUnit*>> withinRecords, outsideRecords;
  const uint64_t count = finder->FindGeometricChamfersWithin(
      *session, &options, entities, withinRecords, outsideRecords, rejected, result);
  // The finder keeps its records: they are copied out at once.
  ChamferDataUnit::ChamferDataUnitPtrArrayArrayToChamferDataUnitArrayArray(withinRecords, within);
  ChamferDataUnit::ChamferDataUnitPtrArrayArrayToChamferDataUnitArrayArray(outsideRecords, outside);
  // Only units within the request become chamfers; those in outside are left for the cache.
  for (const std::vector<ChamferDataUnit>& chain : within)
    for (const ChamferDataUnit& unit : chain) chamfers.push_back(unit.GetChamferEntity());
  return count;
}

// Rebuilds the unit of an entity the cache already holds as a chamfer. It accepts only one chain
// with one non-null unit and a success code; anything else returns false with chain untouched, and
// the caller falls back to full identification.
bool ModelDataCache::CallIdentifyKnownChamfer(Interaction* session, EntityIdentifyChamfersOptions&,
                                              int32_t entity, std::vector<ChamferDataUnit>& chain) {
  ++m_callIdentifyKnownChamferCount;
  FeatureFinder* finder = GetOrMakeFeatureFinder();
  if (finder == nullptr || session == nullptr) return false;
  std::vector<std::vector<ChamferDataUnit*>> found;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const uint64_t count =
      finder->IdentifyChamfers(*session, {entity}, ZEM::ChamferIdentifyType(0), {}, found, result);
  // The sizes are tested before front() is used, since front() on an empty vector is undefined.
  if (count != 1 || found.size() != 1 || found.front().size() != 1 ||
      result != ZEM::ResultTypeSuccess || found.front().front() == nullptr)
    return false;
  chain.push_back(ChamferDataUnit(*found.front().front()));
  return true;
}

// Finds dependants indirectly: it collects the neighbourhood of the entities, identifies the
// chamfers there, and keeps those that rest on a seed.
bool ModelDataCache::IdentifyDependentGeometricChamfers(const std::vector<int32_t>& entities,
                                                        EntityIdentifyChamfersOptions& options,
                                                        std::vector<int32_t>& found, Chains* chains,
                                                        ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  std::set<int32_t> seeds;
  std::vector<int32_t> around;
  if (!ChamferFinder::GetWithinSeedsForDependentSeeds(entities, seeds, around)) return false;
  // The chamfers among the seeds' neighbours; those resting on a seed depend on it.
  std::vector<int32_t> chamfers;
  Chains within;
  // This goes back through the public entry with the within type, which takes the other branch and
  // so does not recurse further. The chains are requested even if the caller wants none, because
  // the units in them carry the unders tested next.
  EntityIdentifyChamfers(around, ZEM::ChamferIdentifyTypeWithinEntities, options, &chamfers,
                         &within, &result);
  if (result != ZEM::ResultTypeSuccess) return false;
  FindDependentChamfersInChains(seeds, within, found, chains);
  return true;
}

// Works in two passes, because a type 3 unit is judged by the dependants found first and may
// precede them in the chains. With seed 10, a unit 21 resting on {10, 11} is recorded, then a type
// 3 unit resting on {21, 22}. One resting on {12, 13} is left out. Each recorded unit becomes its
// own chain.
void ModelDataCache::FindDependentChamfersInChains(const std::set<int32_t>& seeds,
                                                   const Chains& chains,
                                                   std::vector<int32_t>& found, Chains* chainsOut) {
  std::set<int32_t> firstDependants;
  auto record = [&](const ChamferDataUnit& unit) {
    found.push_back(unit.GetChamferEntity());
    if (chainsOut != nullptr) chainsOut->push_back({unit});
  };
  for (const std::vector<ChamferDataUnit>& chain : chains)
    for (const ChamferDataUnit& unit : chain) {
      if (static_cast<int>(unit.GetChamferType()) == 3) continue;
      std::vector<int32_t> unders;
      unit.GetFlatUnders(unders);
      if (std::none_of(unders.begin(), unders.end(),
                       [&seeds](int32_t under) { return seeds.count(under) != 0; }))
        continue;
      record(unit);
      firstDependants.insert(unit.GetChamferEntity());
    }
  // The set is not extended here, so a type 3 unit resting only on another type 3 unit is not
  // recorded.
  for (const std::vector<ChamferDataUnit>& chain : chains)
    for (const ChamferDataUnit& unit : chain) {
      if (static_cast<int>(unit.GetChamferType()) != 3) continue;
      std::vector<int32_t> unders;
      unit.GetFlatUnders(unders);
      if (std::any_of(unders.begin(), unders.end(), [&firstDependants](int32_t under) {
            return firstDependants.count(under) != 0;
          }))
        record(unit);
    }
}

// Stores what a successful search proved, in the form the cached lookup reads back. Entities
// without a data object are skipped, and units with an offset configuration are not stored from
// either request type.
void ModelDataCache::PostPopulateChamferCache(const std::vector<int32_t>& entities,
                                              EntityIdentifyChamfersOptions&,
                                              ZEM::ChamferIdentifyType type,
                                              const std::vector<int32_t>& found,
                                              const Chains& chains, const Chains& outside,
                                              const std::set<int32_t>& rejected, bool cacheable) {
  if (!cacheable) return;
  const int kind = static_cast<int>(type);
  auto setIsChamfer = [this](int32_t entity, bool value) {
    ChamferDataObject* data = GetChamferDataObject(entity);
    if (data != nullptr) data->SetIsChamfer(value);
  };
  // When some chamfers were found, the remaining entities are not marked here as non-chamfers;
  // only an empty answer or the rejected set does that. Rejections are written last, so they
  // override a yes from the chains.
  if (kind == 0) {
    if (found.empty())
      for (int32_t entity : entities) setIsChamfer(entity, false);
    for (const Chains* list : {&chains, &outside})
      for (const std::vector<ChamferDataUnit>& chain : *list)
        for (const ChamferDataUnit& unit : chain)
          if (unit.GetOffsetChamferConfiguration() ==
              ChamferDataUnit::OffsetChamferConfigurationNone)
            AddChamferToCache(unit);
    for (int32_t entity : rejected) setIsChamfer(entity, false);
  } else if (kind == 1) {
    // For a single entity the whole answer is about that entity, so both yes and no can be stored.
    // For several, an empty or partial answer does not say which entity lacks dependants, so only
    // the unders of the chamfers found are marked, and only with yes.
    if (entities.size() == 1) {
      ChamferDataObject* data = GetChamferDataObject(entities.front());
      if (data != nullptr) data->SetHasDependentChamfers(!found.empty());
      return;
    }
    for (const std::vector<ChamferDataUnit>& chain : chains)
      for (const ChamferDataUnit& unit : chain) {
        if (unit.GetOffsetChamferConfiguration() != ChamferDataUnit::OffsetChamferConfigurationNone)
          continue;
        std::vector<int32_t> unders;
        unit.GetFlatUnders(unders);
        for (int32_t under : unders) {
          ChamferDataObject* data = GetChamferDataObject(under);
          if (data != nullptr) data->SetHasDependentChamfers(true);
        }
      }
  }
}

// One unit settles several entities: its own is a chamfer, and each under has a dependent chamfer.
// An edge unit tells more: the edge has no dependants, and its unders are not chamfers themselves.
// For other units those two flags stay as they were, since a chamfer may rest on another.
void ModelDataCache::AddChamferToCache(const ChamferDataUnit& unit) {
  const bool edge = unit.GetChamferEntityType() == ChamferDataUnit::ChamferEntityTypeEdge;
  ChamferDataObject* own = GetChamferDataObject(unit.GetChamferEntity());
  if (own != nullptr) {
    own->SetIsChamfer(true);
    if (edge) own->SetHasDependentChamfers(false);
  }
  std::vector<int32_t> unders;
  unit.GetFlatUnders(unders);
  for (int32_t under : unders) {
    ChamferDataObject* data = GetChamferDataObject(under);
    if (data == nullptr) continue;
    data->SetHasDependentChamfers(true);
    if (edge) data->SetIsChamfer(false);
  }
}

// ---- Single-entity chamfer questions ----

namespace {

// Applies the same rule as EntityIdentifyChamfers: a specific code first, then a plain failure
// when the search returned false without one.
ZEM::ResultType Reported(ZEM::ResultType code, bool answer) {
  if (code != ZEM::ResultTypeSuccess) return code;
  return answer ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
}

}  // namespace

// Passes null for chains, so a cached yes or no settles the question without asking the finder to
// rebuild the unit.
bool ModelDataCache::EntityIsChamfer(int32_t entity, EntityIdentifyChamfersOptions& options,
                                     ZEM::ResultType* result) {
  ModelStageTimer stage(m_interaction, 228);
  std::vector<int32_t> found;
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  const bool answer =
      IdentifyChamfers({entity}, options, ZEM::ChamferIdentifyType(0), found, nullptr, code, true);
  const ZEM::ResultType reported = Reported(code, answer);
  if (result != nullptr) *result = reported;
  return reported == ZEM::ResultTypeSuccess && found.size() == 1;
}

// Asks whether anything rests on the entity, using only the returned count. The entity itself has
// been removed from that count, so being a chamfer does not make it an under.
bool ModelDataCache::EntityIsChamferUnder(int32_t entity, EntityIdentifyChamfersOptions& options,
                                          ZEM::ResultType* result) {
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  const uint64_t count = EntityIdentifyChamfers({entity}, ZEM::ChamferIdentifyType(1), options,
                                                nullptr, nullptr, &code);
  if (result != nullptr) *result = code;
  return code == ZEM::ResultTypeSuccess && count > 0;
}

// Fetches the unit of one entity, so chains are requested and a cached yes alone is not enough.
// first is written only when true is returned. A false return with a success result means that the
// entity is not a chamfer or that no unit came back for it.
bool ModelDataCache::IdentifyOneChamfer(int32_t entity, EntityIdentifyChamfersOptions& options,
                                        ChamferDataUnit& first, ZEM::ResultType* result) {
  ModelStageTimer stage(m_interaction, 228);
  std::vector<int32_t> found;
  Chains chains;
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  const bool answer =
      IdentifyChamfers({entity}, options, ZEM::ChamferIdentifyType(0), found, &chains, code, true);
  if (result != nullptr) *result = Reported(code, answer);
  if (found.size() != 1 || chains.empty() || chains.front().empty()) return false;
  first = chains.front().front();
  return true;
}

// Keeps the unders in their separate sets but returns the total over all of them: {{3, 4}, {8}}
// returns 3. If no chamfer is identified, unders is left empty and the count is 0.
int ModelDataCache::EntityGetChamferUnders(int32_t entity, EntityIdentifyChamfersOptions& options,
                                           std::vector<std::vector<int32_t>>& unders,
                                           ZEM::ResultType* result) {
  ChamferDataUnit first;
  unders.clear();
  if (IdentifyOneChamfer(entity, options, first, result)) unders = first.GetUnders();
  int count = 0;
  for (const std::vector<int32_t>& set : unders) count += static_cast<int>(set.size());
  return count;
}

// Same question with the sets flattened into one list, whose length is returned.
int ModelDataCache::EntityGetChamferUnders(int32_t entity, EntityIdentifyChamfersOptions& options,
                                           std::vector<int32_t>& unders, ZEM::ResultType* result) {
  ChamferDataUnit first;
  unders.clear();
  if (IdentifyOneChamfer(entity, options, first, result)) first.GetFlatUnders(unders);
  return static_cast<int>(unders.size());
}

// Exposes the bare toolkit call: no cache, no stage timer and no chain splitting, so chains arrive
// whole whatever m_keepChamferChains says. The call still adds to the toolkit time and call
// counters, and result must come in as success.
void ModelDataCache::TestCallIdentifyChamfers(ZEM::Version version,
                                              const std::vector<int32_t>& entities,
                                              ZEM::ChamferIdentifyType type,
                                              std::vector<int32_t>& chamfers,
                                              EntityIdentifyChamfersOptions& options,
                                              Chains& chains, ZEM::ResultType& result) {
  CallIdentifyChamfers(version, entities, type, chamfers, options, chains, result);
}

}  // namespace ZEMUNIT015
