// The procedural-feature stage of the data expansion: every complex procedural feature connected
// to an entity is processed before the entity's relations are. The features are reached directly
// from the entity's topology, as features depending on it, through the bend and plate
// constructions of its reference and through the features that use its references.
#include <lithocore/lx.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Timer.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/KWMUtils.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

using Increment = bool (InfoCollector::*)(double, bool);

// Runs the sub-stage; its time is recorded only when it did not end the call.
template <typename Step>
bool TimedUnlessFailed(InfoCollector& info, Increment increment, bool nested, Step&& step) {
  // The step runs at once on the calling thread, so lambdas that capture the caller's locals by
  // reference are valid for its whole run.
  double timer = 0.0;
  Timer::Start(timer);
  if (!step()) return false;
  (info.*increment)(Timer::ElapsedSeconds(timer), nested);
  return true;
}

}  // namespace

// Tries five routes from the entity to complex features, in a fixed order. The calls are joined
// with &&, so the first route that fails stops the later ones and makes the result false. An
// entity seen before, a vertex, an edge or an entity on a listed body counts as success with
// nothing to do.
bool ConfigureManager2::AddConnectedComplexProceduralFeatureData(int entity) {
  // A feature reached from two faces is looked for twice but processed once.
  if (!m_cpfExpandedEntities.insert(entity).second) return true;
  const int kind = LXUtils().EntityAskClass(entity);
  // The entity is already marked as expanded here, so a later call for the same vertex or edge
  // returns even before its class is asked.
  if (kind == LX_CLASS_vertex || kind == LX_CLASS_edge) return true;
  if (IsEntityOnListedBody(entity, nullptr)) return true;

  Interaction* session = GetInteraction();
  InfoCollector& info = session->GetInfoCollector();
  const bool nested = NestedTiming();
  // The bend lookup takes a pair, so the tag is wrapped with a null second half.
  const RefDefPair pair(entity, nullptr);
  return TimedUnlessFailed(info, &InfoCollector::IncrementExpandAddConnectedDirectCPFDataTime,
                           nested,
                           [&] {
                             // Feature 0 means the entity has no direct feature. That case, an
                             // entity that does not remain variational and a corner thickness face
                             // all give true, so the direct feature is passed over and the other
                             // routes still run.
                             const int feature = session->TopolGetComplexFeature(entity);
                             return feature == 0 || !session->TopolIsRemainVariational(entity) ||
                                    session->IsCornerThicknessFace(entity) ||
                                    ProcessComplexProceduralFeature(feature);
                           }) &&
         TimedUnlessFailed(info, &InfoCollector::IncrementExpandAddConnectedDependentCPFDataTime,
                           nested, [&] { return AddConnectedDependentCPFData(entity); }) &&
         TimedUnlessFailed(
             info, &InfoCollector::IncrementExpandAddConnectedBendConstructionCPFDataTime, nested,
             [&] {
               std::vector<BendConstruction*> constructions;
               GetBendConstructionsOfRefDefPair(pair, constructions);
               for (const BendConstruction* construction : constructions) {
                 // A null construction and one without a feature both become 0 and are skipped
                 // without failing the route.
                 const int feature = construction != nullptr ? construction->DetermineCPF() : 0;
                 if (feature != 0 && !ProcessComplexProceduralFeature(feature)) return false;
               }
               return true;
             }) &&
         TimedUnlessFailed(
             info, &InfoCollector::IncrementExpandAddConnectedPlateConstructionCPFDataTime, nested,
             [&] { return AddConnectedPlateConstructionCPFData(entity); }) &&
         TimedUnlessFailed(info, &InfoCollector::IncrementExpandAddAllCPFsThatShareSeedGeometryTime,
                           nested, [&] { return AddAllCPFsThatShareSeedGeometry(entity); });
}

// Processes the features that depend on the entity in a repeatable order, whatever order the
// session lists them in. No dependents gives true; the first failure leaves the rest unprocessed.
bool ConfigureManager2::AddConnectedDependentCPFData(int entity) {
  std::vector<int32_t> found;
  GetInteraction()->EntityGetDependentComplexFeatures(entity, found);
  // By toolkit identifier, then by tag.
  std::vector<std::pair<int32_t, int32_t>> ordered;
  ordered.reserve(found.size());
  // Example: features 40, 12, 40 with identifiers 7, 9, 7 become (7,40), (9,12), (7,40). Sorting
  // and removing repeats leaves (7,40), (9,12), so 40 runs before 12.
  for (int32_t feature : found) ordered.emplace_back(KWMUtils::FeatAskIdentifier(feature), feature);
  std::sort(ordered.begin(), ordered.end());
  // std::unique removes only neighbouring repeats, so it must follow the sort.
  ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
  for (const auto& [identifier, feature] : ordered)
    if (!ProcessComplexProceduralFeature(feature)) return false;
  return true;
}

// Looks up the plate constructions of the entity and processes those of their features that refer
// to it. A feature reached through two plates is stopped on the second try by
// ProcessComplexProceduralFeature.
bool ConfigureManager2::AddConnectedPlateConstructionCPFData(int entity) {
  const RefDefPair pair(entity, nullptr);
  std::vector<PlateConstruction*> constructions;
  GetPlateConstructions(pair, constructions);
  for (const PlateConstruction* construction : constructions) {
    if (construction == nullptr) continue;
    // Declared inside the loop, so that features of one plate do not carry over to the next. The
    // map also fixes the order to ascending feature tag.
    std::map<int32_t, std::vector<Reference*>> features;
    construction->DetermineCPFs(features);
    for (const auto& [feature, references] : features) {
      // A plate can belong to several features. If feature 20 has a reference to this pair and
      // feature 21 has none, only 20 is processed. The whole pair is compared, so a reference with
      // the same tag but a non-null second half does not count.
      const bool uses = std::any_of(references.begin(), references.end(), [&](const Reference* r) {
        return r != nullptr && r->GetRefDefPair() == pair;
      });
      if (uses && !ProcessComplexProceduralFeature(feature)) return false;
    }
  }
  return true;
}

// Goes from the entity to its references, from these to the identifiers of the features using
// them, and from each identifier to a feature tag. An entity without references, or whose
// references have no using features, gives true.
bool ConfigureManager2::AddAllCPFsThatShareSeedGeometry(int entity) {
  Interaction* session = GetInteraction();
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(session, entity, references, false);
  FeatureMultipleBodyParameters* parameters = session->GetFeatureMultipleBodyParameters(entity);
  const ZEMBody body = ZEMBody::FromEntity(entity);
  bool result = true;
  for (const Reference* reference : references) {
    if (reference == nullptr) {
      // A null reference makes the final result false. The loop goes on, but the test on result
      // below keeps later references from processing features.
      result = false;
      continue;
    }
    for (int32_t identifier : reference->GetUsingFeaturesKWMIdentifiers()) {
      // After a failure the remaining identifiers are left alone, here and for each later
      // reference.
      if (!result) break;
      // The identifier must name exactly one feature of the body's part.
      std::vector<int32_t> features;
      // Null parameters leave the list empty, which the size test below turns into a failure.
      if (parameters != nullptr)
        body.FindFeatures(session->GetVersion(), *parameters, features, identifier);
      // Exactly one match is needed: none or two give false without processing, while a single
      // match passes on the result of its processing. The size is tested first because front() on
      // an empty vector is undefined.
      result = features.size() == 1 && ProcessComplexProceduralFeature(features.front());
    }
  }
  return result;
}

}  // namespace ZEMUNIT015
