// The cache's single-entity blend queries, the mutual-dependency test of blend identification,
// and the sheet-metal and coincidence-control questions the identification asks.
#include <lithocore/lx.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "edits/ModelStageTimer.h"
#include "finders/identify/BlendChainDataUnit.h"
#include "finders/identify/BlendDataObject.h"
#include "finders/identify/CoiControlDataObject.h"
#include "finders/identify/DataCacheObject.h"
#include "finders/identify/FeatureDataObject.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/identify/SheetMetalDataObject.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"

namespace ZEMUNIT015 {

namespace {

// Circles and B-curves are admitted next to cylinders and tori because the queries accept edges as
// well as faces. Any other geometry ends the mutual-dependency test early, whether it belongs to
// the entity itself or to one of its unders.
bool CanBeMutuallyDependent(int32_t geometry) {
  return geometry == LX_CLASS_cyl || geometry == LX_CLASS_torus || geometry == LX_CLASS_circle ||
         geometry == LX_CLASS_bcurve;
}

}  // namespace

// ---- Sheet-metal and coincidence-control questions ----

bool ModelDataCache::FaceCanBeOnBodyOfKind(int32_t face,
                                           bool (BodyInformationMap::*kind)(int32_t)) {
  // The null test must come first, since the face test already goes through the session.
  if (m_interaction == nullptr || !m_interaction->GetLXUtils().EntityIsFace(face)) return false;
  // The body map is asked only when the session reports a cache. If it reports none, every face
  // passes and the decision is left to the face's own record.
  return m_interaction->GetModelDataCache(true) == nullptr || (m_bodyInformation.*kind)(face);
}

int32_t ModelDataCache::FaceGetPlate(int32_t face) {
  // Checked before the record is fetched, so that asking about a face on another kind of body does
  // not create a sheet-metal record for it.
  if (!FaceCanBeOnBodyOfKind(face, &BodyInformationMap::IsEntityInSheetMetalBody)) return 0;
  return GetOrMakeDataCacheObject(face)->GetOrMakeSheetMetalDataObject()->GetPlate();
}

bool ModelDataCache::FaceIsLayerFace(int32_t face) {
  if (!FaceCanBeOnBodyOfKind(face, &BodyInformationMap::IsEntityInSheetMetalBody)) return false;
  return GetOrMakeDataCacheObject(face)->GetOrMakeSheetMetalDataObject()->IsLayerFace();
}

bool ModelDataCache::FaceIsThicknessFace(int32_t face) {
  if (!FaceCanBeOnBodyOfKind(face, &BodyInformationMap::IsEntityInSheetMetalBody)) return false;
  return GetOrMakeDataCacheObject(face)->GetOrMakeSheetMetalDataObject()->IsThicknessFace();
}

bool ModelDataCache::FaceGetCoiControlFaces(int32_t face, std::vector<int32_t>& out) {
  if (!FaceCanBeOnBodyOfKind(face, &BodyInformationMap::IsEntityInCoiControlBody)) return false;
  return GetOrMakeDataCacheObject(face)->GetOrMakeCoiControlDataObject()->GetCoiControlFaces(out);
}

// ---- Single-entity blend queries ----

bool ModelDataCache::IsBlendQueryEntity(int32_t entity) {
  // Both tests precede GetLXUtils, which needs a session.
  if (m_identificationSuppressed || m_interaction == nullptr) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  return lx.EntityIsEdge(entity) || lx.EntityIsFace(entity);
}

KWMIdentifyBlendsOptions ModelDataCache::WithMutuallyDependentOptions() {
  // This has to be a value and not a reference, or the next line would switch mutually dependent
  // blends on for every later default query.
  KWMIdentifyBlendsOptions options = GetOrMakeDefaultIdentifyBlendsOptions();
  options.m_includeMutuallyDependentBlends = true;
  return options;
}

uint64_t ModelDataCache::AskBlends(int32_t entity, ZEM::BlendIdentifyType type,
                                   bool withMutuallyDependent, std::vector<int32_t>* blends,
                                   std::vector<double>* radii, BlendChainDataUnit* chains) {
  if (!IsBlendQueryEntity(entity)) return 0;
  // Both branches end in a local copy. FaceIdentifyBlends takes its options by non-const
  // reference, so whatever it might write there stays out of the default record.
  KWMIdentifyBlendsOptions options = withMutuallyDependent
                                         ? WithMutuallyDependentOptions()
                                         : GetOrMakeDefaultIdentifyBlendsOptions();
  return FaceIdentifyBlends(options, {entity}, type, chains, blends, radii, nullptr);
}

bool ModelDataCache::AllEntitiesAreEdgesOrFaces(const std::vector<int32_t>& entities) {
  if (m_identificationSuppressed || m_interaction == nullptr) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  // An empty list passes this test, as all_of is true for no elements, and goes on to
  // FaceIdentifyBlends.
  return std::all_of(entities.begin(), entities.end(), [&lx](int32_t entity) {
    return lx.EntityIsEdge(entity) || lx.EntityIsFace(entity);
  });
}

bool ModelDataCache::AskBlendsOfList(const std::vector<int32_t>& entities,
                                     ZEM::BlendIdentifyType type, bool withMutuallyDependent,
                                     std::vector<int32_t>& out) {
  if (!AllEntitiesAreEdgesOrFaces(entities)) return false;
  KWMIdentifyBlendsOptions options = withMutuallyDependent
                                         ? WithMutuallyDependentOptions()
                                         : GetOrMakeDefaultIdentifyBlendsOptions();
  return FaceIdentifyBlends(options, entities, type, nullptr, &out, nullptr, nullptr) != 0;
}

bool ModelDataCache::EntityIsBlend(const std::vector<int32_t>& entities,
                                   std::vector<int32_t>& out) {
  // The same identify type as the single-entity form, which also serves the radius and unders
  // queries; those differ only in the outputs they request.
  return AskBlendsOfList(entities, ZEM::BlendIdentifyType(5), false, out);
}

bool ModelDataCache::EntityIsBlendWithMutuallyDependent(const std::vector<int32_t>& entities,
                                                        std::vector<int32_t>& out) {
  return AskBlendsOfList(entities, ZEM::BlendIdentifyType(5), true, out);
}

bool ModelDataCache::EntityGetBlendExcChainWithMutuallyDependent(
    const std::vector<int32_t>& entities, std::vector<int32_t>& out) {
  return AskBlendsOfList(entities, ZEM::BlendIdentifyType(1), true, out);
}

bool ModelDataCache::EntityGetDependentBlends(const std::vector<int32_t>& entities,
                                              std::vector<int32_t>& out) {
  return AskBlendsOfList(entities, ZEM::BlendIdentifyType(6), false, out);
}

bool ModelDataCache::EntityGetDependentBlendsWithMutuallyDependent(
    const std::vector<int32_t>& entities, std::vector<int32_t>& out) {
  return AskBlendsOfList(entities, ZEM::BlendIdentifyType(6), true, out);
}

bool ModelDataCache::EntityIsBlend(int32_t entity) {
  return AskBlends(entity, ZEM::BlendIdentifyType(5), false, nullptr, nullptr, nullptr) != 0;
}

bool ModelDataCache::EntityIsBlendWithMutuallyDependent(int32_t entity) {
  return AskBlends(entity, ZEM::BlendIdentifyType(5), true, nullptr, nullptr, nullptr) != 0;
}

bool ModelDataCache::EntityGetBlendExcChain(int32_t entity, std::vector<int32_t>& out) {
  return AskBlends(entity, ZEM::BlendIdentifyType(1), false, &out, nullptr, nullptr) != 0;
}

bool ModelDataCache::EntityGetBlendExcChainWithMutuallyDependent(int32_t entity,
                                                                 std::vector<int32_t>& out) {
  return AskBlends(entity, ZEM::BlendIdentifyType(1), true, &out, nullptr, nullptr) != 0;
}

bool ModelDataCache::EntityGetBlendIncChain(int32_t entity, std::vector<int32_t>& out) {
  return AskBlends(entity, ZEM::BlendIdentifyType(2), false, &out, nullptr, nullptr) != 0;
}

bool ModelDataCache::EntityGetBlendIncChainWithMutuallyDependent(int32_t entity,
                                                                 std::vector<int32_t>& out) {
  return AskBlends(entity, ZEM::BlendIdentifyType(2), true, &out, nullptr, nullptr) != 0;
}

bool ModelDataCache::EntityGetDependentBlends(int32_t entity, std::vector<int32_t>& out) {
  return AskBlends(entity, ZEM::BlendIdentifyType(6), false, &out, nullptr, nullptr) != 0;
}

bool ModelDataCache::EntityGetDependentBlendsWithMutuallyDependent(int32_t entity,
                                                                   std::vector<int32_t>& out) {
  return AskBlends(entity, ZEM::BlendIdentifyType(6), true, &out, nullptr, nullptr) != 0;
}

bool ModelDataCache::EntityGetBlendRadius(int32_t entity, double& radius) {
  std::vector<double> radii;
  const bool found =
      AskBlends(entity, ZEM::BlendIdentifyType(5), false, nullptr, &radii, nullptr) != 0;
  // With no radius or several there is no single value to report, so the caller's variable keeps
  // what it had.
  if (radii.size() == 1) radius = radii.front();
  return found;
}

bool ModelDataCache::EntityGetBlendRadiusWithMutuallyDependent(int32_t entity, double& radius) {
  std::vector<double> radii;
  const bool found =
      AskBlends(entity, ZEM::BlendIdentifyType(5), true, nullptr, &radii, nullptr) != 0;
  if (radii.size() == 1) radius = radii.front();
  return found;
}

bool ModelDataCache::EntityGetBlendUnders(int32_t entity, std::vector<std::vector<int32_t>>& out) {
  // Run for its effect on the cache as much as for its answer: the identification comes before the
  // record is read, so the unders below belong to an entity just confirmed as a blend.
  if (AskBlends(entity, ZEM::BlendIdentifyType(5), false, nullptr, nullptr, nullptr) == 0)
    return false;
  BlendDataObject* data = GetBlendDataObject(entity);
  if (data != nullptr) data->GetUnders(out);
  return true;
}

bool ModelDataCache::EntityGetBlendUnders(int32_t entity, std::vector<int32_t>& out) {
  std::vector<std::vector<int32_t>> sets;
  if (!EntityGetBlendUnders(entity, sets)) return false;
  // Cleared only after success, so a failed query leaves the caller's list intact.
  out.clear();
  for (const std::vector<int32_t>& set : sets) out.insert(out.end(), set.begin(), set.end());
  return true;
}

bool ModelDataCache::EntityGetBlendUndersWithMutuallyDependent(
    int32_t entity, std::vector<std::vector<int32_t>>& out) {
  BlendChainDataUnit chains;
  // A single entity was asked, so anything but one result leaves it unclear whose unders the first
  // chain would hold.
  if (AskBlends(entity, ZEM::BlendIdentifyType(5), true, nullptr, nullptr, &chains) != 1)
    return false;
  const auto& all = chains.GetAllBlendChains();
  // Both levels are checked because front() on an empty chain list or an empty chain is undefined.
  if (all.empty() || all.front().empty()) return false;
  out = all.front().front().GetBlendUnders();
  return true;
}

bool ModelDataCache::EntityGetBlendUndersWithMutuallyDependent(int32_t entity,
                                                               std::vector<int32_t>& out) {
  std::vector<std::vector<int32_t>> sets;
  if (!EntityGetBlendUndersWithMutuallyDependent(entity, sets)) return false;
  out.clear();
  for (const std::vector<int32_t>& set : sets) out.insert(out.end(), set.begin(), set.end());
  return true;
}

bool ModelDataCache::EntityIsBlendUnder(int32_t entity) {
  std::vector<int32_t> dependent;
  if (AskBlends(entity, ZEM::BlendIdentifyType(6), false, &dependent, nullptr, nullptr) == 0)
    return false;
  KWMIdentifyBlendsOptions& options = GetOrMakeDefaultIdentifyBlendsOptions();
  // The dependents are only candidates. Each is checked against its own unders, and the search
  // stops at the first that rests on the entity.
  return std::any_of(dependent.begin(), dependent.end(), [&](int32_t blend) {
    BlendDataObject* data = GetBlendDataObject(blend);
    return data != nullptr && data->IsUnder(options, entity);
  });
}

bool ModelDataCache::IsLabelledBlendQueryFace(int32_t face) {
  // Suppression is tested first, which spares the face and body look-ups while identification is
  // switched off.
  return !m_identificationSuppressed &&
         FaceCanBeOnBodyOfKind(face, &BodyInformationMap::IsEntityInLabelledBlendBody);
}

bool ModelDataCache::EntityIsBlendUnderLabelledOnly(int32_t entity) {
  if (!IsLabelledBlendQueryFace(entity)) return false;
  KWMIdentifyBlendsOptions options = GetOrMakeDefaultIdentifyBlendsOptions();
  // These flags are set on the copy, so only labelled blends are considered in this one call.
  options.m_identifyLabelledBlends = true;
  options.m_identifyUnlabelledBlends = false;
  std::vector<int32_t> dependent;
  if (FaceIdentifyBlends(options, {entity}, ZEM::BlendIdentifyType(6), nullptr, &dependent, nullptr,
                         nullptr) == 0)
    return false;
  // Which blends count was settled by the restricted call above; whether they rest on the entity
  // is then judged under the default options, as in EntityIsBlendUnder.
  KWMIdentifyBlendsOptions& defaults = GetOrMakeDefaultIdentifyBlendsOptions();
  return std::any_of(dependent.begin(), dependent.end(), [&](int32_t blend) {
    BlendDataObject* data = GetBlendDataObject(blend);
    return data != nullptr && data->IsUnder(defaults, entity);
  });
}

bool ModelDataCache::EntityIsBlendLabelledOnly(int32_t entity) {
  if (!IsLabelledBlendQueryFace(entity)) return false;
  BlendDataObject* data = GetBlendDataObject(entity);
  return data != nullptr && data->IsLabelledBlend();
}

// ---- Mutual dependency ----

bool ModelDataCache::EntityIsMutuallyDependentBlend(int32_t face, bool checkLabelled,
                                                    bool useRadiusRatio,
                                                    std::vector<int32_t>* givenUnders,
                                                    std::vector<int32_t>* dependents) {
  // Repeated here because KeepMutuallyDependentBlend and the ribbon code come in directly, without
  // the guard used by the public queries.
  if (m_identificationSuppressed || m_interaction == nullptr) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  // A face is mutually dependent when it rests on a blend that in turn rests on it. If face 10 has
  // unders 20 and 30, and 20 is a blend whose unders include 10, then 10 and 20 depend on each
  // other. The code therefore gathers the unders that could be such blends, identifies them, and
  // looks for the face among their unders.
  const int32_t geometry = lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr);
  if (!CanBeMutuallyDependent(geometry)) return false;
  std::vector<int32_t> candidates;
  // The face and its coincidence-control partners are treated as one. The other blend may rest on
  // any of them, and a label on any of them counts for all.
  std::vector<int32_t> withPartners = {face};
  bool labelled = false;
  {
    // The inner block ends this timer object before the unders are gathered; labelled is declared
    // outside so that it outlives the block.
    ModelStageTimer initial(m_interaction, 226);
    AddCoiControlFaces(withPartners);
    labelled =
        checkLabelled && std::any_of(withPartners.begin(), withPartners.end(),
                                     [this](int32_t f) { return EntityIsBlendLabelledOnly(f); });
  }
  // A labelled blend is not subject to the size comparison. In exchange, the blend found on the
  // other side must be labelled too, which is checked further down.
  const bool radiusCheck = useRadiusRatio && !labelled;
  const double ratio = m_interaction->GetBlendRadiusChangeBehaviourAutomaticRadiusRatio();
  auto radiusOf = [&lx](int32_t tag, int32_t kind) {
    double radius = 0.0, minor = 0.0;
    lx.GetAnalyticData(tag, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, &minor, nullptr,
                       nullptr);
    // For a torus the blend radius is that of the tube, the minor one; the major radius would make
    // the comparison meaningless.
    return kind == LX_CLASS_torus ? minor : radius;
  };
  const double own = radiusCheck ? radiusOf(face, geometry) : 0.0;
  OperationsManager* operations = m_interaction->GetOperationsManager();
  std::set<int32_t> joined;
  for (int32_t member : withPartners) {
    std::vector<int32_t> unders;
    // The caller's unders belong to the face alone, so partners are still asked for theirs.
    // Working on a copy keeps the partners added below out of the caller's list.
    if (member == face && givenUnders != nullptr)
      unders = *givenUnders;
    else
      EntityGetBlendUndersWithMutuallyDependent(member, unders);
    AddCoiControlFaces(unders);
    for (int32_t under : unders) {
      // Zero marks a missing under and has no geometry to ask for. The second test skips unders
      // already accepted through another member.
      if (under == 0 || joined.count(under) != 0) continue;
      const int32_t kind = lx.GetAnalyticData(under, nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr);
      if (!CanBeMutuallyDependent(kind)) continue;
      bool joins = false;
      // A B-curve under pairs only with a B-curve. Otherwise the under joins without measuring
      // when the entity is a B-curve, the radius check is off, the under is labelled or it is
      // being edited as a blend. What remains is compared by size: with a ratio of 2 and an own
      // radius of 3, an under of radius 6 joins and one of 6.5 does not.
      if (kind == LX_CLASS_bcurve)
        joins = geometry == LX_CLASS_bcurve;
      else if (geometry == LX_CLASS_bcurve || !radiusCheck || EntityIsBlendLabelledOnly(under) ||
               (operations != nullptr && operations->IsEntityBeingEditedAsBlend(under)))
        joins = true;
      else
        joins = !(ratio * own < radiusOf(under, kind));
      if (joins) joined.insert(under);
    }
  }
  if (joined.empty()) return false;
  // The set has removed repeats, so each possible partner is identified once and in ascending tag
  // order.
  candidates.assign(joined.begin(), joined.end());
  ModelStageTimer underBlends(m_interaction, 227);
  // The flag breaks a circle. With options that lack it, KeepMutuallyDependentBlend would call
  // this method again for the very blends being examined.
  KWMIdentifyBlendsOptions options = WithMutuallyDependentOptions();
  BlendChainDataUnit chains;
  FaceIdentifyBlends(options, candidates, ZEM::BlendIdentifyType(5), &chains, nullptr, nullptr,
                     nullptr);
  std::set<int32_t> found;
  for (const std::vector<BlendDataUnit>& chain : chains.GetAllBlendChains())
    for (const BlendDataUnit& blend : chain) {
      std::vector<int32_t> unders;
      blend.GetFlatUnders(unders);
      // Only unders that point back matter. A candidate may well be a blend and still rest on
      // other faces, which makes the dependency one-sided.
      const bool restsOnFace = std::any_of(unders.begin(), unders.end(), [&](int32_t under) {
        return std::find(withPartners.begin(), withPartners.end(), under) != withPartners.end();
      });
      if (!restsOnFace) continue;
      if (labelled && !(checkLabelled && EntityIsBlendLabelledOnly(blend.GetBlendFace()))) continue;
      // Without an output list one hit settles the question. With a list the loop has to run on to
      // collect every partner.
      if (dependents == nullptr) return true;
      found.insert(blend.GetBlendFace());
    }
  if (dependents != nullptr) dependents->insert(dependents->end(), found.begin(), found.end());
  return !found.empty();
}

bool ModelDataCache::EntityGetMutuallyDependentBlends(int32_t entity, std::vector<int32_t>& out) {
  if (!IsBlendQueryEntity(entity)) return false;
  return EntityIsMutuallyDependentBlend(entity, true, true, nullptr, &out);
}

bool ModelDataCache::EntityGetMutuallyDependentBlendsNoChecks(int32_t entity,
                                                              std::vector<int32_t>& out) {
  if (!IsBlendQueryEntity(entity)) return false;
  return EntityIsMutuallyDependentBlend(entity, false, false, nullptr, &out);
}

bool ModelDataCache::EntityIsMutuallyDependentBlendNoChecks(int32_t entity) {
  if (!IsBlendQueryEntity(entity)) return false;
  return EntityIsMutuallyDependentBlend(entity, false, false, nullptr, nullptr);
}

bool ModelDataCache::KeepMutuallyDependentBlend(KWMIdentifyBlendsOptions& options, int32_t face,
                                                std::vector<int32_t>& unders) {
  if (options.m_includeMutuallyDependentBlends) return true;
  // A zero among the unders means that one is missing, so the blend is kept without testing for
  // mutual dependency.
  if (std::find(unders.begin(), unders.end(), 0) != unders.end()) return true;
  // Passing the unders along means that the test does not have to identify the blend that is being
  // judged right now.
  if (!EntityIsMutuallyDependentBlend(face, true, options.m_useRadiusRatioForMutualDependency,
                                      &unders, nullptr))
    return true;
  if (options.m_keptBlendTest && IsBoundarySheetMetalRPFBlend(face)) return true;
  // From here on the blend is known to be mutually dependent, and only membership of a ribbon can
  // keep it; without breakers there is no ribbon.
  if (m_ribbonBreakers.empty()) return false;
  BlendDataObject* data = GetBlendDataObject(face);
  return data != nullptr && data->IsRibbonBlend(GetOrMakeDefaultIdentifyBlendsOptions(), nullptr);
}

bool ModelDataCache::IsBoundarySheetMetalRPFBlend(int32_t face) {
  if (m_identificationSuppressed || !EntityCanHaveFeature(face)) return false;
  FeatureDataObject* feature = GetOrMakeDataCacheObject(face)->GetOrMakeFeatureDataObject();
  // The checks on the stored feature data come before the unders are identified, which is the
  // costlier question.
  if (feature->GetRPFFaceType() != RPFFaceTypeBoundary) return false;
  std::vector<int32_t> unders;
  EntityGetBlendUndersWithMutuallyDependent(face, unders);
  if (std::none_of(unders.begin(), unders.end(), [this](int32_t u) { return FaceIsLayerFace(u); }))
    return false;
  if (feature->GetFeatureType() != ZEM::FeatureTypeRigid || feature->GetFeature() == 0)
    return false;
  // The session pointer needs no test of its own here: an under was accepted as a layer face just
  // above, and FaceIsLayerFace is false without a session.
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<int32_t> attribs;
  lx.EntityAskAttribs(feature->GetFeature(), m_interaction->GetFeaturePropertiesAttDefTag(),
                      attribs);
  // Exactly one attribute of this definition must sit on the feature. None or several leave no
  // single value to read, and the blend is then not taken as a boundary one.
  if (attribs.size() != 1) return false;
  std::vector<int32_t> values;
  return lx.AttribAskNamedInts(attribs.front(), "integer", values) && !values.empty() &&
         values.front() == 1;
}

bool ModelDataCache::EntityIsRibbonBlend(int32_t face, KWMIdentifyBlendsOptions* options) {
  if (m_ribbonBreakers.empty()) return false;
  BlendDataObject* data = GetBlendDataObject(face);
  return data != nullptr &&
         data->IsRibbonBlend(
             options != nullptr ? *options : GetOrMakeDefaultIdentifyBlendsOptions(), nullptr);
}

bool ModelDataCache::GenerateRibbonForMutuallyDependentBlend(
    KWMIdentifyBlendsOptions&, int32_t face, std::set<int32_t>& mutuallyDependent,
    std::set<int32_t>& breakersMet, std::set<int32_t>& ribbon,
    std::map<int32_t, std::vector<std::vector<int32_t>>>& undersByFace) {
  if (m_ribbonBreakers.empty()) return false;
  ModelStageTimer timer(m_interaction, 182);
  RibbonLinks undersMap, facesOn;
  std::set<int32_t> visited;
  std::vector<int32_t> level = {face};
  // Explores outwards one level of unders at a time. A face enters the run only next to members
  // already in it, so the order in which levels are handled decides what can join.
  while (!level.empty()) {
    std::vector<int32_t> next;
    for (int32_t f : level) {
      // Marked before any test, so each face gets one look even when several members rest on it;
      // this also ends the search on a closed run.
      if (!visited.insert(f).second) continue;
      // A breaker is noted but neither joins the run nor passes the search on to its unders. Its
      // neighbours remain available through facesOn.
      if (m_ribbonBreakers.count(f) != 0) {
        breakersMet.insert(f);
        continue;
      }
      // The starting face is in the run by definition. Others must be mutually dependent with a
      // blend already accepted, and sizes are not compared here.
      bool inRun = f == face;
      if (!inRun) {
        std::vector<int32_t> deps;
        inRun = EntityIsMutuallyDependentBlend(f, true, false, nullptr, &deps) &&
                std::any_of(deps.begin(), deps.end(),
                            [&](int32_t d) { return mutuallyDependent.count(d) != 0; });
      }
      if (!inRun) continue;
      std::vector<std::vector<int32_t>> sets;
      std::vector<int32_t> flat;
      // A labelled blend joins with empty unders, so nothing beyond it is explored and it gets no
      // entry in undersMap.
      if (!EntityIsBlendLabelledOnly(f)) {
        EntityGetBlendUndersWithMutuallyDependent(f, sets);
        for (const std::vector<int32_t>& set : sets) flat.insert(flat.end(), set.begin(), set.end());
        // A run does not pass through a blend resting on a labelled blend.
        if (std::any_of(flat.begin(), flat.end(),
                        [this](int32_t u) { return EntityIsBlendLabelledOnly(u); }))
          continue;
      }
      mutuallyDependent.insert(f);
      for (int32_t under : flat) {
        next.push_back(under);
        undersMap[f].insert(under);
        // The reverse link is what later gives the ends of the run: the members resting on a
        // breaker are the ones next to it.
        facesOn[under].insert(f);
      }
      undersByFace[f] = sets;
    }
    level = std::move(next);
  }
  const std::size_t met = breakersMet.size();
  if (met == 0) return CollectRibbonWithoutBreakers(mutuallyDependent, undersMap, ribbon);
  // A simple run has at most two ends, so three breakers or more mean that it branches and no
  // alternating choice is tried.
  if (met > 2) return false;
  // A lone blend between breakers has no neighbour to alternate with, so it is the ribbon.
  if (mutuallyDependent.size() == 1) {
    ribbon.insert(face);
    return true;
  }
  auto on = [&facesOn](int32_t breaker) -> const std::set<int32_t>& { return facesOn[breaker]; };
  bool walked = true;
  if (met == 1) {
    const std::set<int32_t>& ends = on(*breakersMet.begin());
    // Two members on the same breaker mean that the run leaves it on one side and comes back on
    // the other, so both are treated as ends.
    if (ends.size() >= 2)
      walked = WalkRibbonFromBothEnds(*ends.begin(), *std::next(ends.begin()), mutuallyDependent,
                                      undersMap, ribbon);
    else if (ends.size() == 1)
      walked = WalkRibbonFromEnd(*ends.begin(), mutuallyDependent, undersMap, ribbon);
  } else {
    // The reference stays valid although the next look-up may insert into facesOn, because a
    // std::map does not move its elements.
    const std::set<int32_t>& first = on(*breakersMet.begin());
    const std::set<int32_t>& second = on(*std::next(breakersMet.begin()));
    // A breaker met is always reached as an under, so some face sits on it.
    walked = !first.empty() && !second.empty() &&
             WalkRibbonFromBothEnds(*first.begin(), *second.begin(), mutuallyDependent, undersMap,
                                    ribbon);
  }
  // A failed walk has missed members of the run. Its partial choice is dropped, yet the result
  // stays true because the run has been judged.
  if (!walked) ribbon.clear();
  return true;
}

bool ModelDataCache::CollectRibbonWithoutBreakers(const std::set<int32_t>& mutuallyDependent,
                                                  RibbonLinks& undersMap,
                                                  std::set<int32_t>& ribbon) {
  std::vector<int32_t> ends;
  // With no breaker to mark the ends, an end is a member that fails the stricter test, which
  // includes the radius comparison. The recorded unders are passed in so that they are not
  // identified again.
  for (const auto& [f, unders] : undersMap) {
    std::vector<int32_t> given(unders.begin(), unders.end());
    if (!EntityIsMutuallyDependentBlend(f, true, true, &given, nullptr)) ends.push_back(f);
  }
  // No ends, as in a run that closes on itself, gives no place to start; the ribbon stays as the
  // caller passed it.
  if (ends.empty()) return true;
  ribbon.clear();
  for (int32_t end : ends) {
    std::set<int32_t> fresh;
    if (!WalkRibbonFromEnd(end, mutuallyDependent, undersMap, fresh)) {
      ribbon.clear();
      break;
    }
    // Each walk takes its own start, so an empty ribbon here can only mean the first end. Later
    // walks must agree with it: a run 1-2-3-4 gives {1, 3} from one end and {2, 4} from the other,
    // so no ribbon remains, whereas 1-2-3 gives {1, 3} from both.
    if (ribbon.empty()) {
      ribbon = std::move(fresh);
    } else if (fresh != ribbon) {
      ribbon.clear();
      break;
    }
  }
  return true;
}

bool ModelDataCache::WalkRibbonFromEnd(int32_t start, const std::set<int32_t>& mutuallyDependent,
                                       RibbonLinks& undersMap, std::set<int32_t>& ribbon) {
  // The flag travels with each face and says whether it is taken. In a run 1-2-3-4-5 starting at
  // 1, faces 1, 3 and 5 are taken and 2 and 4 are passed over.
  std::deque<std::pair<int32_t, bool>> queue = {{start, true}};
  std::set<int32_t> visited;
  while (!queue.empty()) {
    const auto [f, take] = queue.front();
    queue.pop_front();
    if (!visited.insert(f).second) continue;
    if (take) ribbon.insert(f);
    // Unders outside the run, such as breakers and ordinary faces, are not followed, so the walk
    // cannot leave the run.
    for (int32_t g : undersMap[f])
      if (mutuallyDependent.count(g) != 0 && visited.count(g) == 0) queue.emplace_back(g, !take);
  }
  return visited == mutuallyDependent;
}

bool ModelDataCache::WalkRibbonFromBothEnds(int32_t a, int32_t b,
                                            const std::set<int32_t>& mutuallyDependent,
                                            RibbonLinks& undersMap, std::set<int32_t>& ribbon) {
  if (mutuallyDependent.size() % 2 != 0)
    return WalkRibbonFromEnd(a, mutuallyDependent, undersMap, ribbon);
  std::set<int32_t> visited;
  // Returns the face itself when no unvisited neighbour is left. The main loop relies on this: the
  // repeated face fails the next insert and ends the walk.
  auto advance = [&](int32_t from) {
    for (int32_t g : undersMap[from])
      if (mutuallyDependent.count(g) != 0 && visited.count(g) == 0) return g;
    return from;
  };
  // In a run 1-2-3-4 the first step takes 1 and 4, the second passes over 2 and 3, and the ribbon
  // is {1, 4}. In a run 1-2-3-4-5-6 the third step takes 3 and 4, finds them to be neighbours and
  // removes them, which leaves {1, 6}.
  for (int step = 0;; ++step) {
    if (!visited.insert(a).second || !visited.insert(b).second) break;
    const bool adds = step % 2 == 0;
    if (adds) {
      ribbon.insert(a);
      ribbon.insert(b);
    }
    const int32_t nextA = advance(a), nextB = advance(b);
    if ((nextA == a || nextB == b) && adds) {
      // Two ends that meet at once leave neither blend.
      ribbon.erase(a);
      ribbon.erase(b);
    }
    a = nextA;
    b = nextB;
  }
  // Reaching every member is the condition for success, because a choice made on part of a
  // branched run says nothing about the rest.
  return visited == mutuallyDependent;
}

void ModelDataCache::PrePopulateCacheForMutuallyDependentBlend(
    int32_t face, const std::vector<std::vector<int32_t>>& unders, bool isBlend) {
  BlendDataObject* data = GetBlendDataObject(face);
  if (data == nullptr) return;
  double radius = 0.0;
  if (isBlend) {
    double minor = 0.0;
    const int32_t geometry = m_interaction->GetLXUtils().GetAnalyticData(
        face, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, &minor, nullptr, nullptr);
    // A torus reports its major radius first, so the tube radius has to replace it before it is
    // stored as the blend radius.
    if (geometry == LX_CLASS_torus) radius = minor;
  }
  data->SetBlendAndRadius(isBlend, radius, unders, isBlend);
}

void ModelDataCache::SetAsNonRibbonBlend(int32_t face) {
  // Looks in the map directly so that a face without an entry is left without one.
  auto found = m_entities.find(face);
  if (found == m_entities.end()) return;
  BlendDataObject* data = found->second->GetBlendDataObject();
  if (data != nullptr) data->SetAsNonRibbonBlend();
}

}  // namespace ZEMUNIT015
