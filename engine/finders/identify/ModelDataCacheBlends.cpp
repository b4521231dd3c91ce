// Blend identification through the cache: what the cache already knows is taken first, the
// toolkit is asked only for the rest, reported blends the engine does not accept are dropped,
// and what was learnt is written back. The single-entity blend queries and the mutual
// dependency test ride on it.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <vector>

#include "configure/base/ConfigureOptions.h"
#include "edits/ModelStageTimer.h"
#include "finders/identify/BlendChainDataUnit.h"
#include "finders/identify/BlendDataObject.h"
#include "finders/identify/CoiControlDataObject.h"
#include "finders/identify/DataCacheObject.h"
#include "finders/identify/FeatureDataObject.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/identify/SheetMetalDataObject.h"
#include "finders/identify/TemporaryNotchBlendLabelManager.h"
#include "finders/patterns/FeatureFinder.h"
#include "finders/patterns/Slotdog.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kClassVertex = LX_CLASS_vertex;
constexpr int kClassEdge = LX_CLASS_edge;
constexpr int kClassFace = LX_CLASS_face;

// Kinds without a case of their own, 5 among them, share the default code. CallIdentifyBlends may
// still replace the code chosen here for kind 6 when the input was expanded.
int32_t ChainCode(ZEM::BlendIdentifyType type) {
  switch (static_cast<int>(type)) {
    case 1:
      return 50601;
    case 2:
      return 50602;
    case 3:
      return 50603;
    case 6:
      return 50604;
    default:
      return 50600;
  }
}

bool Contains(const std::vector<int32_t>& list, int32_t tag) {
  return std::find(list.begin(), list.end(), tag) != list.end();
}

// Removes every listed face from the blends and their radii, keeping the others' order.
void RemoveFromResults(const std::set<int32_t>& faces, std::vector<int32_t>& blends,
                       std::vector<double>& radii) {
  // The survivors are collected in new lists so that both can be filtered in one pass by the same
  // index. With faces {8}, blends {7, 8, 9} and radii {1.0, 2.0, 3.0}, the result is {7, 9} and
  // {1.0, 3.0}.
  std::vector<int32_t> keptBlends;
  std::vector<double> keptRadii;
  for (size_t i = 0; i < blends.size(); ++i) {
    if (faces.count(blends[i]) != 0) continue;
    keptBlends.push_back(blends[i]);
    // Tolerates a radii list shorter than the blends: a blend without a radius is kept and adds
    // none.
    if (i < radii.size()) keptRadii.push_back(radii[i]);
  }
  blends = std::move(keptBlends);
  radii = std::move(keptRadii);
}

}  // namespace

// ---- The identification ----

uint64_t ModelDataCache::FaceIdentifyBlends(KWMIdentifyBlendsOptions& options,
                                            const std::vector<int32_t>& faces,
                                            ZEM::BlendIdentifyType type, BlendChainDataUnit* chains,
                                            std::vector<int32_t>* blendsOut,
                                            std::vector<double>* radiiOut,
                                            ZEM::ResultType* result) {
  ModelStageTimer whole(m_interaction, 195);
  // On this early exit blendsOut, radiiOut and chains are not touched, so the caller still sees
  // whatever it had put in them. Only the result and the zero count are set.
  if (m_identificationSuppressed || faces.empty()) {
    if (result != nullptr) *result = ZEM::ResultTypeSuccess;
    return 0;
  }
  BlendChainDataUnit local;
  // The later steps need somewhere to collect chains even if the caller wants none, so a local
  // unit stands in. Whether chains were really asked for is therefore tested on the pointer, not
  // on work.
  BlendChainDataUnit& work = chains != nullptr ? *chains : local;
  work.Clear();
  std::vector<int32_t> answered, toIdentify, blends;
  std::vector<double> radii;
  const bool cacheable = CanUseBlendDataCache(options);
  {
    ModelStageTimer cached(m_interaction, 196);
    if (cacheable)
      IdentifyBlendsCachedData(options, faces, type, chains != nullptr, answered, toIdentify,
                               blends, radii);
    else
      toIdentify = faces;
    if (chains != nullptr) {
      // The cache cannot give chains: its blends are identified again.
      toIdentify.insert(toIdentify.end(), blends.begin(), blends.end());
      // These faces have just been queued again and the identification appends to the same lists,
      // so leaving them here would report them twice. Faces the cache knows as non-blends stay
      // answered.
      blends.clear();
      radii.clear();
    }
    // With the cache not usable, answered stays empty, so such a call is counted as not used.
    // Exactly one of the three counters grows for each call that gets this far.
    if (!answered.empty() && toIdentify.empty())
      ++m_cacheFullyUsedCount;
    else if (!answered.empty())
      ++m_cacheSemiUsedCount;
    else
      ++m_cacheNotUsedCount;
  }
  bool succeeded = true;
  if (!toIdentify.empty()) {
    std::vector<int32_t> expanded;
    // The expanded list replaces the faces to identify, while the faces parameter keeps the
    // original question. The trimming steps below rely on that difference.
    const bool expandedInput =
        ExpandFacesForIdentification(toIdentify, type, options, chains != nullptr, expanded);
    if (expandedInput) toIdentify = expanded;
    std::map<int32_t, std::vector<int32_t>> dependants;
    {
      ModelStageTimer noCache(m_interaction, 197);
      succeeded = IdentifyBlendsNoCachedData(toIdentify, options, type, expandedInput, work, blends,
                                             radii, dependants);
    }
    if (succeeded) {
      // The write-back must come before the trimming. It records each identified face that is
      // missing from blends as a non-blend. If {3, 7} was expanded to {3, 7, 9} and 9 is a blend,
      // trimming to {3, 7} first would store 9 as no blend.
      PostPopulateBlendCache(options, toIdentify, type, expandedInput, work, blends, radii,
                             dependants);
      RestrictResultsToInputFaces(type, faces, chains != nullptr ? &work : nullptr, blends, radii);
      // Reads its answer from what PostPopulateBlendCache has just stored, so it cannot be moved
      // ahead of it.
      if (expandedInput) RestrictExpandedResults(faces, type, options, blends, radii);
    }
  }
  // Applies to answers taken wholly from the cache as well, which is why it stands outside the
  // block above.
  if (succeeded)
    RemoveInputFacesFromDependents(faces, type, chains != nullptr ? &work : nullptr, blends, radii);
  whole.Close();
  if (blendsOut != nullptr) *blendsOut = blends;
  if (radiiOut != nullptr) *radiiOut = radii;
  // After a failure the lists and the returned count still hold what the cache supplied, since
  // blends and radii are filled only at the end of a successful identification. Callers have to
  // look at the result to tell a partial answer from a full one.
  if (result != nullptr) *result = succeeded ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
  return blends.size();
}

// Sorts each face into answered or toIdentify, and appends the blends and radii of the answered
// ones. A face counts as answered only when the cache holds everything its kind needs; an answered
// face that is no blend adds nothing to blends.
void ModelDataCache::IdentifyBlendsCachedData(
    KWMIdentifyBlendsOptions& options, const std::vector<int32_t>& faces,
    ZEM::BlendIdentifyType type, bool chainsRequested, std::vector<int32_t>& answered,
    std::vector<int32_t>& toIdentify, std::vector<int32_t>& blends, std::vector<double>& radii) {
  const int kind = static_cast<int>(type);
  for (int32_t face : faces) {
    BlendDataObject* data = GetBlendDataObject(face);
    // Kind 6 with chains skips the cache altogether, since the stored dependents say nothing about
    // how they are grouped into chains.
    if (data == nullptr || (kind == 6 && chainsRequested)) {
      toIdentify.push_back(face);
      continue;
    }
    double radius = 0.0;
    const bool populated = data->HasBlendDataPopulated();
    if (kind == 1 || kind == 2) {
      // Kind 1 works with the exc chain and kind 2 with the inc chain. The two are stored
      // separately, so knowing one does not answer a question about the other.
      const bool chainKnown =
          kind == 1 ? data->HasExcChainDataPopulated() : data->HasIncChainDataPopulated();
      if (!populated || !chainKnown) {
        toIdentify.push_back(face);
        continue;
      }
      answered.push_back(face);
      if (data->IsBlend(options, radius, nullptr)) {
        std::vector<int32_t> chain;
        if (kind == 1)
          data->GetExcChain(chain);
        else
          data->GetIncChain(chain);
        // Each chain member is given the radius of the face that was asked about, not one looked
        // up for the member itself.
        for (int32_t member : chain) {
          blends.push_back(member);
          radii.push_back(radius);
        }
      }
    } else if (kind == 5) {
      if (!populated) {
        toIdentify.push_back(face);
        continue;
      }
      answered.push_back(face);
      if (data->IsBlend(options, radius, nullptr)) {
        blends.push_back(face);
        radii.push_back(radius);
      }
    } else if (kind == 6) {
      // Dependents have their own populated flag: a face whose blend data is known may still have
      // to be identified for kind 6.
      if (!data->HasDependentBlendsDataPopulated()) {
        toIdentify.push_back(face);
        continue;
      }
      answered.push_back(face);
      std::vector<int32_t> dependent;
      data->GetDependentBlends(options, dependent, nullptr);
      for (int32_t blend : dependent) {
        // Unlike a chain, dependents each get their own radius. It stays 0.0 for a blend that has
        // no data object.
        double own = 0.0;
        BlendDataObject* of = GetBlendDataObject(blend);
        if (of != nullptr) of->IsBlend(options, own, nullptr);
        blends.push_back(blend);
        radii.push_back(own);
      }
    } else if (populated && !data->IsBlend(options, radius, nullptr)) {
      // For the remaining kinds the cache can only settle a face as no blend. A known blend goes
      // on to identification, because nothing stored here gives the chain those kinds ask for.
      answered.push_back(face);
    } else {
      toIdentify.push_back(face);
    }
  }
}

// Widens the input with the pattern and relation faces tied to it, so that one identification
// fills the cache for the whole group. Returns false and leaves expanded untouched when widening
// is not allowed or no face has any ties.
bool ModelDataCache::ExpandFacesForIdentification(const std::vector<int32_t>& faces,
                                                  ZEM::BlendIdentifyType type,
                                                  KWMIdentifyBlendsOptions& options,
                                                  bool chainsRequested,
                                                  std::vector<int32_t>& expanded) {
  const int kind = static_cast<int>(type);
  // Widening pays off only if the extra results can be cached and trimmed away again. So it
  // requires a usable cache that is the one the interaction holds, and no chains requested. Kind 6
  // is widened for a single face only.
  if (!m_allowAdditionalExpansion || (kind != 5 && kind != 6) || m_interaction == nullptr ||
      m_interaction->GetModelDataCache(false) != this || chainsRequested ||
      !CanUseBlendDataCache(options) || (kind == 6 && faces.size() > 1))
    return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  std::set<int32_t> all;
  bool any = false;
  for (int32_t face : faces) {
    // A face already in the set, either a duplicate or one tied to an earlier face, is not asked
    // for its ties again. An entity that is not a face has been inserted by now, so it stays in
    // the expanded list.
    if (!all.insert(face).second || !lx.EntityIsFace(face)) continue;
    std::vector<int32_t> tied;
    m_interaction->FaceGetPatternAndRelationFaces(face, tied);
    if (!tied.empty()) any = true;
    all.insert(tied.begin(), tied.end());
  }
  if (!any) return false;
  // Coming from a set, the list is ascending and free of duplicates: faces {7, 3} with 9 tied to 7
  // give {3, 7, 9}.
  expanded.assign(all.begin(), all.end());
  return true;
}

// Runs the toolkit over the candidates, lets the feature finder look for notch blends among the
// rest, then filters everything through IdentifyBlendsProcessResults. The results are appended to
// blends, which may already hold cached answers. A false return means blends and radii were not
// changed.
bool ModelDataCache::IdentifyBlendsNoCachedData(
    const std::vector<int32_t>& faces, KWMIdentifyBlendsOptions& options,
    ZEM::BlendIdentifyType type, bool expanded, BlendChainDataUnit& chains,
    std::vector<int32_t>& blends, std::vector<double>& radii,
    std::map<int32_t, std::vector<int32_t>>& dependants) {
  std::vector<int32_t> candidates, edges;
  GetBlendCandidates(faces, type, options.m_toolkitFlag, expanded, candidates, edges);
  if (CallIdentifyBlends(candidates, edges, type, expanded, options, chains, dependants) != 0)
    return false;
  BlendChainDataUnit notchChains;
  if (m_notchBlendLabelManager != nullptr) {
    ModelStageTimer notches(m_interaction, 202);
    FeatureFinder* finder = GetOrMakeFeatureFinder();
    if (finder == nullptr) return false;
    // The finder is given only candidates the toolkit did not report, with the reported faces
    // passed alongside as already known. Both lists must be complete before the notch chains are
    // added to chains.
    const std::set<int32_t>& known = chains.GetAllBlendFaces();
    std::vector<int32_t> others;
    for (int32_t face : candidates)
      if (known.count(face) == 0) others.push_back(face);
    std::vector<std::vector<BlendDataUnit>> found;
    if (static_cast<int>(type) == 6)
      finder->IdentifyDependentNotchBlends(others, known, found);
    else
      finder->IdentifyNotchBlendsAndTheirChains(others, known, found);
    // Notch chains are stored twice: in chains to be filtered like any other, and on their own so
    // that the filter can later recognise which chains need labelling.
    notchChains.AddChains(found);
    chains.AddChains(found);
  }
  ModelStageTimer process(m_interaction, 218);
  IdentifyBlendsProcessResults(options, chains, notchChains, blends, radii);
  return true;
}

// Splits the entities into candidate faces and edges and drops any other class. Kind 6 uses a
// looser face test than the other kinds.
void ModelDataCache::GetBlendCandidates(const std::vector<int32_t>& entities,
                                        ZEM::BlendIdentifyType type, bool identifyChamfers,
                                        bool expanded, std::vector<int32_t>& candidates,
                                        std::vector<int32_t>& edges) {
  LXUtils& lx = m_interaction->GetLXUtils();
  const bool dependent = static_cast<int>(type) == 6;
  std::vector<int32_t> inputFaces;
  for (int32_t entity : entities) {
    const int32_t entityClass = lx.EntityAskClass(entity);
    if (entityClass == kClassFace) {
      inputFaces.push_back(entity);
      if (dependent ? FaceIsDependentBlendCandidate(entity, identifyChamfers)
                    : FaceIsBlendCandidate(entity, identifyChamfers))
        candidates.push_back(entity);
    } else if (entityClass == kClassEdge) {
      edges.push_back(entity);
    }
  }
  // For dependents the filter works as all or nothing: with three input faces and two that pass,
  // all three are sent, but if none passes the list stays empty and no face is asked about. An
  // expanded list keeps its individual filtering.
  if (dependent && !expanded && !candidates.empty() && candidates.size() != inputFaces.size())
    candidates = inputFaces;
}

// Screens a face before the toolkit is asked, by its body, its surface class and its features. A
// face refused here is not sent for kinds other than 6, and the write-back then records it as no
// blend.
bool ModelDataCache::FaceIsBlendCandidate(int32_t face, bool identifyChamfers) {
  LXUtils& lx = m_interaction->GetLXUtils();
  if (m_bodyInformation.IsEntityInRigidBody(face) || FaceIsLayerFace(face)) return false;
  const int32_t surface = lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr);
  // The chamfer setting decides which surface classes can qualify. In particular, a plane is
  // accepted only when chamfers are to be identified.
  const bool allowed = identifyChamfers ? surface >= LX_CLASS_plane && surface <= 4007
                                        : surface == LX_CLASS_cyl || surface == LX_CLASS_sphere ||
                                              surface == LX_CLASS_torus || surface == 4006 ||
                                              surface == 4007 || surface == 4010;
  if (!allowed) return false;
  if (TopolHasNonVariationalComplexFeature(face)) return false;
  return FaceGetRPFFaceType(face) != RPFFaceTypeInterior;
}

// Here the face is the one blends may rest on, not a blend itself, so its own surface class is not
// tested.
bool ModelDataCache::FaceIsDependentBlendCandidate(int32_t face, bool identifyChamfers) {
  if (m_bodyInformation.IsEntityInRigidBody(face)) return false;
  if (EntityCanHaveFeature(face) && TopolHasNonVariationalComplexFeature(face)) return false;
  if (!FaceIsLayerFace(face)) return true;
  std::vector<int32_t> adjacent;
  m_interaction->GetLXUtils().FaceAskAdjacentFacesSorted(face, adjacent);
  // A layer face qualifies through its neighbours: at least one must be a blend candidate itself
  // and not a thickness face. A layer face without neighbours is refused.
  return std::any_of(adjacent.begin(), adjacent.end(), [&](int32_t other) {
    return !FaceIsThicknessFace(other) && FaceIsBlendCandidate(other, identifyChamfers);
  });
}

// Makes at most one identification call and adds its chains to the given unit. Returns the
// toolkit's code, or 0 when there was nothing to ask, which the caller treats as success with no
// blends.
int32_t ModelDataCache::CallIdentifyBlends(const std::vector<int32_t>& faces,
                                           const std::vector<int32_t>& edges,
                                           ZEM::BlendIdentifyType type, bool expanded,
                                           KWMIdentifyBlendsOptions& options,
                                           BlendChainDataUnit& chains,
                                           std::map<int32_t, std::vector<int32_t>>& dependants) {
  ModelStageTimer call(m_interaction, 198);
  int32_t chainCode = ChainCode(type);
  KWM_FACE_identify_blends_o_s request{};
  request.format = 4;
  request.version = 0;
  request.convexity = options.m_optionCode;
  request.details = 1;
  request.identify_chamfers = options.m_toolkitFlag ? 1 : 0;
  request.labelled = options.m_identifyLabelledBlends ? 1 : 0;
  request.unlabelled = options.m_identifyUnlabelledBlends ? 1 : 0;
  request.distance = options.m_distance;
  request.chain_code = options.m_optimiseChainCode;
  const auto start = std::chrono::steady_clock::now();
  KWM_FACE_identify_blends_r_s found{};
  int32_t code = 0;
  bool called = false;
  // Edges are considered only if there is no candidate face; in a mixed input the faces win and
  // the edges are left out.
  if (faces.empty()) {
    if (!edges.empty()) {
      ModelStageTimer wire(m_interaction, 201);
      code = KWMUtils::IdentifyWireEdgeBlends(static_cast<int32_t>(edges.size()), edges.data(),
                                              chainCode, &request, &found);
      if (code == 0) chains.AddKWMBlendChains(found);
      called = true;
    }
  } else {
    {
      ModelStageTimer toolkit(m_interaction, 199);
      // The face count is checked as well as the expansion, since the candidate filter may have
      // cut an expanded list down to a single face. In that case the ordinary code for kind 6
      // stays.
      if (static_cast<int>(type) == 6 && expanded && faces.size() >= 2) chainCode = 50605;
      code = KWMUtils::FaceIdentifyBlendsRaw(options.m_version, static_cast<int32_t>(faces.size()),
                                             faces.data(), chainCode, &request, &found);
      if (code == 0) chains.AddKWMBlendChains(found);
    }
    called = true;
    if (static_cast<int>(type) == 6 && code == 0 && options.m_identifyLabelledBlends) {
      ModelStageTimer extra(m_interaction, 200);
      AddAdditionalDependentBlends(faces, chains, dependants);
    }
  }
  // Reached on every path, after the chains have been read from found. The zero initialisation
  // gives it a defined value here even when no call was made.
  KWM_FACE_identify_blends_r_f(&found);
  if (called) {
    ++m_kwmCalls;
    // The time covers more than the call: reading the chains and the search for additional
    // labelled blends fall between start and this point. Failed calls are counted and timed too.
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    m_totalKWMTime += spent.count();
  }
  return code;
}

// Adds labelled blends near each face that the toolkit did not report as dependents. Each becomes
// a chain of one blend, and the list found for a face is also kept in dependants, so that the
// write-back can extend that face's cached dependents.
void ModelDataCache::AddAdditionalDependentBlends(
    const std::vector<int32_t>& faces, BlendChainDataUnit& chains,
    std::map<int32_t, std::vector<int32_t>>& dependants) {
  // A copy taken once, so that blends added for one face in the loop do not count as known for the
  // next. Two faces can then both list the same neighbour.
  const std::set<int32_t> known = chains.GetAllBlendFaces();
  for (int32_t face : faces) {
    if (!m_bodyInformation.IsEntityInLabelledBlendBody(face)) continue;
    std::vector<int32_t> ringOne = FaceGetAdjacentLabelledBlends(face, known);
    std::vector<int32_t> extras = ringOne;
    const std::vector<int32_t> ringTwo = FaceGetFurtherLabelledBlends(face, ringOne);
    extras.insert(extras.end(), ringTwo.begin(), ringTwo.end());
    for (int32_t extra : extras) {
      BlendDataUnit unit;
      unit.SetBlendFace(extra);
      std::vector<std::vector<int32_t>> unders;
      EntityGetBlendUnders(extra, unders);
      unit.SetBlendUnders(unders);
      unit.SetBlendParameterType(ZEM::BlendParameterTypeFaceOffset);
      double radius = 0.0;
      EntityGetBlendRadius(extra, radius);
      unit.SetBlendParameters(radius);
      unit.SetBlendConvexityType(static_cast<ZEM::BlendConvexityType>(0));
      chains.AddChain(unit);
    }
    dependants[face] = extras;
  }
}

// Returns the neighbours that are labelled blends, are not yet known and do not belong to the
// face's own exc chain. The result is sorted and free of duplicates.
std::vector<int32_t> ModelDataCache::FaceGetAdjacentLabelledBlends(int32_t face,
                                                                   const std::set<int32_t>& known) {
  std::vector<int32_t> adjacent, ring;
  m_interaction->GetLXUtils().FaceAskAdjacentFaces(face, adjacent);
  for (int32_t other : adjacent)
    if (known.count(other) == 0 && EntityIsBlendLabelledOnly(other)) ring.push_back(other);
  // Without a labelled neighbour there is nothing to take out, so the chain query is spared.
  if (ring.empty()) return ring;
  std::vector<int32_t> chain;
  EntityGetBlendExcChain(face, chain);
  std::set<int32_t> kept(ring.begin(), ring.end());
  for (int32_t member : chain) kept.erase(member);
  return std::vector<int32_t>(kept.begin(), kept.end());
}

// Goes outward from the first ring: labelled blends next to a ring member are added, and beyond
// each of those only labelled blends on a sphere. The search ends there and does not follow
// further neighbours.
std::vector<int32_t> ModelDataCache::FaceGetFurtherLabelledBlends(
    int32_t face, const std::vector<int32_t>& ringOne) {
  LXUtils& lx = m_interaction->GetLXUtils();
  // Walking a sorted ring with sorted neighbours makes the order of the result depend on the tags
  // and not on the order of the caller's list.
  std::vector<int32_t> sortedRing = ringOne;
  std::sort(sortedRing.begin(), sortedRing.end());
  std::vector<int32_t> out;
  for (int32_t r : sortedRing) {
    std::vector<int32_t> next;
    lx.FaceAskAdjacentFacesSorted(r, next);
    for (int32_t a : next) {
      if (a == face || Contains(ringOne, a) || !EntityIsBlendLabelledOnly(a)) continue;
      out.push_back(a);
      std::vector<int32_t> beyond;
      lx.FaceAskAdjacentFacesSorted(a, beyond);
      for (int32_t b : beyond)
        if (!Contains(ringOne, b) && EntityIsBlendLabelledOnly(b) &&
            lx.GetAnalyticData(b, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr) == LX_CLASS_sphere)
          out.push_back(b);
    }
  }
  return out;
}

// Appends the coi control partners of each face to the same list, leaving the original entries in
// front.
void ModelDataCache::AddCoiControlFaces(std::vector<int32_t>& faces) {
  LXUtils& lx = m_interaction->GetLXUtils();
  const bool installed = m_interaction->GetModelDataCache(true) != nullptr;
  // The count is fixed before the loop because the list grows inside it. Partners added here are
  // not asked for partners of their own.
  const size_t count = faces.size();
  for (size_t i = 0; i < count; ++i) {
    // Copied by value, since push_back below may move the vector's storage and would leave a
    // reference dangling.
    const int32_t face = faces[i];
    if (!lx.EntityIsFace(face)) continue;
    if (installed && !m_bodyInformation.IsEntityInCoiControlBody(face)) continue;
    std::vector<int32_t> partners;
    GetOrMakeDataCacheObject(face)->GetOrMakeCoiControlDataObject()->GetCoiControlFaces(partners);
    for (int32_t partner : partners)
      if (partner != face) faces.push_back(partner);
  }
}

// Filters each chain blend by blend and rebuilds chains, blends and radii from what is left. A
// chain {4, 5, 6} in which 5 is refused goes on as {4, 6} with two radii.
void ModelDataCache::IdentifyBlendsProcessResults(KWMIdentifyBlendsOptions& options,
                                                  BlendChainDataUnit& chains,
                                                  const BlendChainDataUnit& notchChains,
                                                  std::vector<int32_t>& blends,
                                                  std::vector<double>& radii) {
  const bool cacheable = CanUseBlendDataCache(options);
  const bool installed = m_interaction->GetModelDataCache(true) != nullptr;
  std::vector<std::vector<BlendDataUnit>> added;
  for (const std::vector<BlendDataUnit>& chain : chains.GetAllBlendChains()) {
    std::vector<BlendDataUnit> kept;
    std::vector<int32_t> keptFaces;
    std::vector<double> keptRadii;
    for (const BlendDataUnit& unit : chain) {
      const int32_t f = unit.GetBlendFace();
      std::vector<int32_t> withPartners = {f};
      AddCoiControlFaces(withPartners);
      // A label on the blend or on one of its coi control partners is enough to keep it. The
      // simple checks and the mutual dependency test are then skipped.
      bool keep = std::any_of(withPartners.begin(), withPartners.end(),
                              [this](int32_t face) { return EntityIsBlendLabelledOnly(face); });
      std::vector<int32_t> unders;
      unit.GetFlatUnders(unders);
      if (!keep) {
        ModelStageTimer simple(m_interaction, 222);
        keep =
            PassesSimpleBlendChecks(f, unders, cacheable, options.m_blendCacheAllowed, installed);
        simple.Close();
        if (keep) {
          ModelStageTimer mutual(m_interaction, 223);
          // Runs only for blends that passed the simple checks, and has the last word on them.
          keep = KeepMutuallyDependentBlend(options, f, unders);
        }
      }
      if (!keep) continue;
      kept.push_back(unit);
      keptFaces.push_back(f);
      keptRadii.push_back(unit.GetBlendRadius());
    }
    if (kept.empty()) continue;
    // A notch chain that cannot be labelled is dropped whole, before any of its faces reach blends
    // or radii.
    if (m_notchBlendLabelManager != nullptr && !LabelNotchChainOf(notchChains, kept)) continue;
    added.push_back(kept);
    blends.insert(blends.end(), keptFaces.begin(), keptFaces.end());
    radii.insert(radii.end(), keptRadii.begin(), keptRadii.end());
  }
  // The loop above reads from chains, so the accepted ones are gathered in added and put back only
  // after it has ended. From here on chains holds just the accepted blends, which is what the
  // write-back stores.
  chains.Clear();
  chains.AddChains(added);
}

// Labels the notch that the kept chain belongs to. Returns true for a chain that is no notch, so
// only a failed labelling makes the caller drop the chain.
bool ModelDataCache::LabelNotchChainOf(const BlendChainDataUnit& notchChains,
                                       std::vector<BlendDataUnit>& kept) {
  const int32_t first = kept.front().GetBlendFace();
  const std::vector<std::vector<BlendDataUnit>>& all = notchChains.GetAllBlendChains();
  const auto holds = std::find_if(all.begin(), all.end(), [first](const auto& notch) {
    return std::any_of(notch.begin(), notch.end(),
                       [first](const BlendDataUnit& unit) { return unit.GetBlendFace() == first; });
  });
  // The first kept face decides for the whole chain; the others are not looked up among the notch
  // chains.
  if (holds == all.end()) return true;
  ModelStageTimer timer(m_interaction, 219);
  std::vector<BlendDataUnit> notch = *holds;
  if (!m_notchBlendLabelManager->LabelNotches(notch)) return false;
  // The flags are set only after the labelling has succeeded, so a refused notch leaves no label
  // mark in the body information or in the blend data.
  m_bodyInformation.SetLabelledBlendBody(first, true);
  for (const BlendDataUnit& unit : kept) {
    BlendDataObject* data = GetBlendDataObject(unit.GetBlendFace());
    if (data != nullptr) data->SetIsLabelledBlend(true);
  }
  // The two lists may differ in length and order, because kept has been filtered, so the blends
  // are matched by face. The unders taken over here are the ones the cache later receives.
  for (const BlendDataUnit& labelled : notch)
    for (BlendDataUnit& unit : kept)
      if (unit.GetBlendFace() == labelled.GetBlendFace()) {
        unit.SetBlendUnders(labelled.GetBlendUnders());
        break;
      }
  return true;
}

// Runs through reasons to refuse a blend and returns at the first that applies. The unders are
// looked at too: a blend is refused if any face it rests on has a non-variational complex feature.
bool ModelDataCache::PassesSimpleBlendChecks(int32_t f, const std::vector<int32_t>& unders,
                                             bool cacheable, bool closing, bool installed) {
  LXUtils& lx = m_interaction->GetLXUtils();
  if (cacheable) {
    BlendDataObject* data = GetBlendDataObject(f);
    double radius = 0.0;
    // An earlier negative answer in the cache, judged with the default options and not with those
    // of the current call, overrules the toolkit. Missing or unpopulated data decides nothing.
    if (data != nullptr && data->HasBlendDataPopulated() &&
        !data->IsBlend(GetOrMakeDefaultIdentifyBlendsOptions(), radius, nullptr))
      return false;
  }
  if (!lx.EntityIsFace(f) && !lx.EntityIsEdge(f)) return false;
  if (closing && m_nonBlendFaces.count(f) != 0) return false;
  // With a cache installed, the body information is asked first, so that a sheet metal object is
  // made only for faces in a sheet metal body. Without one the object is made for any cylinder
  // that gets here.
  if (lx.EntityIsFace(f) &&
      lx.GetAnalyticData(f, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr) == LX_CLASS_cyl &&
      (!installed || m_bodyInformation.IsEntityInSheetMetalBody(f)) &&
      GetOrMakeDataCacheObject(f)->GetOrMakeSheetMetalDataObject()->IsLayerFace())
    return false;
  const int32_t entityClass = lx.EntityAskClass(f);
  const bool featureGate =
      (entityClass == kClassVertex || entityClass == kClassEdge || entityClass == kClassFace) &&
      (!installed || m_bodyInformation.IsEntityInFeatureBody(f));
  // When the gate is closed, feature stays null and both feature tests below are passed over. The
  // test on the unders does not depend on it.
  FeatureDataObject* feature =
      featureGate ? GetOrMakeDataCacheObject(f)->GetOrMakeFeatureDataObject() : nullptr;
  if (feature != nullptr && feature->GetRPFFaceType() == RPFFaceTypeInterior) return false;
  GeometricFindOptions* find = m_interaction->GetGeometricFindOptions();
  ConfigureOptions* configure = m_interaction->GetConfigureOptions();
  if (find != nullptr && find->GetFindGeometricSlotdogsMode() == 1 && configure != nullptr &&
      configure->GetConfigureAlgorithm() == 2) {
    std::vector<Slotdog> slotdogs;
    if (FaceFindSlotdogs(m_interaction, f, slotdogs) != 0) return false;
  }
  if (feature != nullptr && feature->HasNonVariationalComplexFeature()) return false;
  return std::none_of(unders.begin(), unders.end(), [this](int32_t under) {
    return TopolHasNonVariationalComplexFeature(under);
  });
}

// ---- Writing the results back ----

void ModelDataCache::PostPopulateBlendCache(KWMIdentifyBlendsOptions& options,
                                            const std::vector<int32_t>& identified,
                                            ZEM::BlendIdentifyType type, bool expanded,
                                            const BlendChainDataUnit& chains,
                                            const std::vector<int32_t>& blends,
                                            const std::vector<double>&,
                                            std::map<int32_t, std::vector<int32_t>>& dependants) {
  // Results obtained with options the cache cannot serve are not stored, as a later lookup could
  // not tell them apart.
  if (!CanUseBlendDataCache(options)) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  const int kind = static_cast<int>(type);
  auto count = [this](bool accepted) {
    if (accepted) ++m_cachePostPopulateCount;
  };
  if (kind == 6) {
    if (identified.size() == 1) {
      BlendDataObject* data = GetBlendDataObject(identified.front());
      if (data != nullptr) count(data->SetDependentBlends(blends));
      PopulateBlendDataFromChains(chains);
    } else if (expanded) {
      // The order matters: this call sets the dependents of every identified face, and the
      // labelled extras are then added to those lists.
      PostPopulateDependentBlends(identified, chains);
      for (const auto& [face, extra] : dependants) {
        BlendDataObject* data = GetBlendDataObject(face);
        if (data != nullptr) count(data->AddDependentBlends(extra));
      }
    } else {
      // With several faces and no expansion only the blends' own data is stored. The asked faces'
      // dependents are left as they were, so a face without them is identified again next time.
      PopulateBlendDataFromChains(chains);
    }
    return;
  }
  if (kind == 1 || kind == 2) {
    for (const std::vector<BlendDataUnit>& chain : chains.GetAllBlendChains()) {
      std::vector<int32_t> list;
      for (const BlendDataUnit& unit : chain) list.push_back(unit.GetBlendFace());
      for (const BlendDataUnit& unit : chain) {
        BlendDataObject* data = GetBlendDataObject(unit.GetBlendFace());
        if (data == nullptr) continue;
        // Data already populated is kept and not overwritten; a face may get its chain here even
        // though its radius and unders were known before.
        if (!data->HasBlendDataPopulated())
          count(data->SetBlendAndRadius(true, unit.GetBlendRadius(), unit.GetBlendUnders(), false));
        if (kind == 1 && !data->HasExcChainDataPopulated()) {
          data->SetExcChain(list);
          count(true);
        }
        // A sphere that was only reached through the chain does not get the inc chain. With 20
        // asked and the chain {20, 21}, where 21 is a sphere, 20 stores {20, 21} while 21 gets its
        // blend data alone.
        if (kind == 2 && !data->HasIncChainDataPopulated() &&
            !(lx.GetAnalyticData(unit.GetBlendFace(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr) == LX_CLASS_sphere &&
              !Contains(identified, unit.GetBlendFace()))) {
          data->SetIncChain(list);
          count(true);
        }
      }
    }
  } else {
    PopulateBlendDataFromChains(chains);
  }
  // Storing the negative answers is what lets the cache settle a non-blend without the toolkit.
  // Kind 6 has returned before this point: there the asked faces are not the blends, so their
  // absence from the list proves nothing.
  for (int32_t face : identified) {
    if (Contains(blends, face)) continue;
    BlendDataObject* data = GetBlendDataObject(face);
    if (data != nullptr) count(data->SetBlendAndRadius(false, 0.0, {}, false));
  }
}

// Stores radius and unders for each blend in the chains and counts only the writes the data object
// accepted. Neither chain lists nor dependents are touched.
void ModelDataCache::PopulateBlendDataFromChains(const BlendChainDataUnit& chains) {
  for (const std::vector<BlendDataUnit>& chain : chains.GetAllBlendChains())
    for (const BlendDataUnit& unit : chain) {
      BlendDataObject* data = GetBlendDataObject(unit.GetBlendFace());
      if (data != nullptr &&
          data->SetBlendAndRadius(true, unit.GetBlendRadius(), unit.GetBlendUnders(), false))
        ++m_cachePostPopulateCount;
    }
}

// Works out the dependents of each identified face by turning the unders around: a blend resting
// on face 1 is entered in the list of face 1. The lists are then extended through blends that rest
// on other blends.
void ModelDataCache::PostPopulateDependentBlends(const std::vector<int32_t>& identified,
                                                 const BlendChainDataUnit& chains) {
  std::map<int32_t, std::vector<int32_t>> dependent;
  for (const std::vector<BlendDataUnit>& chain : chains.GetAllBlendChains())
    for (const BlendDataUnit& unit : chain) {
      BlendDataObject* data = GetBlendDataObject(unit.GetBlendFace());
      if (data != nullptr)
        data->SetBlendAndRadius(true, unit.GetBlendRadius(), unit.GetBlendUnders(), false);
      std::vector<int32_t> unders;
      unit.GetFlatUnders(unders);
      for (int32_t under : unders) {
        std::vector<int32_t>& list = dependent[under];
        if (!Contains(list, unit.GetBlendFace())) list.push_back(unit.GetBlendFace());
      }
    }
  // The dependants of a dependant are dependants too.
  bool grew = true;
  // Repeats until a full pass adds nothing. If blend 2 rests on 1 and blend 3 rests on 2, the
  // lists start as 1: {2} and 2: {3}; the first pass makes 1: {2, 3} and the second ends the loop.
  // It does end, because the lists only grow and can hold no more than the blends reported.
  while (grew) {
    grew = false;
    for (auto& [face, list] : dependent) {
      // The list is extended inside the loop below, which would invalidate iterators into it, so a
      // copy is walked.
      const std::vector<int32_t> snapshot = list;
      for (int32_t member : snapshot) {
        auto further = dependent.find(member);
        if (further == dependent.end()) continue;
        // Skipping the face itself keeps it from being added to its own list here when two blends
        // rest on each other. Skipping known entries is what lets such a cycle come to rest.
        for (int32_t more : further->second)
          if (more != face && !Contains(list, more)) {
            list.push_back(more);
            grew = true;
          }
      }
    }
  }
  for (int32_t face : identified) {
    BlendDataObject* data = GetBlendDataObject(face);
    if (data == nullptr) continue;
    auto found = dependent.find(face);
    // A face without an entry is given an empty list, so that having no dependents is stored as an
    // answer too.
    data->SetDependentBlends(found != dependent.end() ? found->second : std::vector<int32_t>{});
  }
}

// ---- Trimming the results ----

void ModelDataCache::RestrictResultsToInputFaces(ZEM::BlendIdentifyType type,
                                                 const std::vector<int32_t>& faces,
                                                 BlendChainDataUnit* chains,
                                                 std::vector<int32_t>& blends,
                                                 std::vector<double>& radii) {
  // Kind 5 asks only which of the given faces are blends, so anything else is cut. With faces {3,
  // 7}, blends {3, 9} and radii {2.0, 1.5}, what remains is {3} and {2.0}. For the other kinds,
  // blends outside the input are part of the answer.
  if (static_cast<int>(type) != 5) return;
  std::set<int32_t> extra;
  for (int32_t blend : blends)
    if (!Contains(faces, blend)) extra.insert(blend);
  if (chains != nullptr)
    for (int32_t face : chains->GetAllBlendFaces())
      if (!Contains(faces, face)) extra.insert(face);
  if (extra.empty()) return;
  RemoveFromResults(extra, blends, radii);
  if (chains != nullptr) chains->RemoveBlends(extra);
}

// Throws away the lists from the widened identification and builds them anew from the cache, for
// the faces originally asked about and in their order. Faces answered from the cache earlier are
// covered as well, so nothing is lost by replacing the lists.
void ModelDataCache::RestrictExpandedResults(const std::vector<int32_t>& faces,
                                             ZEM::BlendIdentifyType type,
                                             KWMIdentifyBlendsOptions& options,
                                             std::vector<int32_t>& blends,
                                             std::vector<double>& radii) {
  if (m_interaction->GetModelDataCache(false) != this) return;
  const int kind = static_cast<int>(type);
  if (kind != 5 && kind != 6) return;
  std::vector<int32_t> newBlends;
  std::vector<double> newRadii;
  for (int32_t face : faces) {
    BlendDataObject* data = GetBlendDataObject(face);
    if (data == nullptr) continue;
    if (kind == 5) {
      double radius = 0.0;
      if (data->HasBlendDataPopulated() && data->IsBlend(options, radius, nullptr)) {
        newBlends.push_back(face);
        newRadii.push_back(radius);
      }
      continue;
    }
    std::vector<int32_t> dependent;
    // A face whose dependents were not stored contributes nothing, instead of passing an unknown
    // state off as an empty list.
    if (!data->HasDependentBlendsDataPopulated()) continue;
    data->GetDependentBlends(options, dependent, nullptr);
    for (int32_t blend : dependent) {
      double radius = 0.0;
      BlendDataObject* of = GetBlendDataObject(blend);
      if (of != nullptr && of->HasBlendDataPopulated()) of->IsBlend(options, radius, nullptr);
      newBlends.push_back(blend);
      newRadii.push_back(radius);
    }
  }
  blends = std::move(newBlends);
  radii = std::move(newRadii);
}

// For kind 6, a face that was asked about is not reported as a dependent, even if it rests on
// another of the input faces: faces {1, 2} with blends {2, 5} leave {5}. Only the returned results
// are trimmed; the lists in the cache keep such faces.
void ModelDataCache::RemoveInputFacesFromDependents(const std::vector<int32_t>& faces,
                                                    ZEM::BlendIdentifyType type,
                                                    BlendChainDataUnit* chains,
                                                    std::vector<int32_t>& blends,
                                                    std::vector<double>& radii) {
  if (static_cast<int>(type) != 6 || faces.empty()) return;
  const std::set<int32_t> asked(faces.begin(), faces.end());
  RemoveFromResults(asked, blends, radii);
  if (chains != nullptr) chains->RemoveBlends(asked);
}

}  // namespace ZEMUNIT015
