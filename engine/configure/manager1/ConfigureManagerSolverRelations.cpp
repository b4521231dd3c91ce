// The relation step of a propagation level under the solver-based find: the pairs the level
// before reached seed the relation finder, and the relations it finds become found data whose
// pairs the dispatcher takes on.
#include <algorithm>

#include "configure/base/TippingData.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderInfo.h"
#include "model/base/Reference.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

void Append(std::vector<RefDefPair>& to, const std::vector<RefDefPair>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// A seed that only an inherited tangent relation ties to the model, and that the operation does
// not reach itself, would carry the find along a tangent chain it has no part in.
bool ConfigureManager::IsTangentOnlyRelationSeed(const RefDefPair& seed) {
  if (IsInitialSeedEntity(seed.first) || IsInitialSeedConnectedEntity(seed.first, true, false))
    return false;
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(m_interaction, seed.first, references, false);
  std::vector<Relation*> relations;
  for (Reference* reference : references) {
    reference->GetRelations(relations);
    if (relations.size() == 1 && relations.front() != nullptr &&
        relations.front()->GetType() == ZEM::RelationTypeTangent &&
        !IsRelationCreated(relations.front()))
      return true;
  }
  return false;
}

bool ConfigureManager::FindSolverRelations(int level, std::vector<RefDefPair>& seeds,
                                           RelationFinderInfo* info,
                                           std::vector<RefDefPair>& workList,
                                           std::vector<RefDefPair>& relationSeeds,
                                           std::vector<TippingData>& tipping,
                                           std::vector<int>& deferred) {
  const bool blendRadius = level == 1 && m_operationsManager != nullptr &&
                           m_operationsManager->HasBlendRadiusOperation();
  if (!blendRadius) {
    const auto kept = std::remove_if(seeds.begin(), seeds.end(), [this](const RefDefPair& seed) {
      return IsTangentOnlyRelationSeed(seed);
    });
    if (kept != seeds.end()) {
      seeds.erase(kept, seeds.end());
      std::sort(seeds.begin(), seeds.end(), RefDefPairLessThan());
    }
  }
  std::vector<Relation*> relations;
  std::vector<int> entities;
  if (!m_interaction->GetRelationFinder().PropagateRelations(level, blendRadius, seeds, *info,
                                                             &relations, &entities))
    return false;
  CreateTippingData(entities, tipping);
  std::vector<RefDefPair> newWork, newSeeds;
  AddFoundRelations(level, seeds, relations, newWork, newSeeds);
  // An abort inside the handler is stored, not returned: the level must not go on as if it
  // had succeeded.
  if (GetConfigureResult() != ZEM::ResultTypeSuccess) return false;
  AddTippingData(level, tipping);
  const bool state = BuildFoundDataFromRefDefPairs(level, newWork, newSeeds, true, &deferred);
  Append(workList, newWork);
  Append(relationSeeds, newSeeds);
  return state;
}

bool ConfigureManager::FindSolverRelationsWithin(int level, std::vector<RefDefPair>& entities,
                                                 RelationFinderInfo* info,
                                                 std::vector<RefDefPair>& workList,
                                                 std::vector<RefDefPair>& relationSeeds,
                                                 std::vector<int>& deferred) {
  std::vector<Relation*> relations;
  if (!m_interaction->GetRelationFinder().PropagateEquivalentRelations(level, entities, *info,
                                                                       &relations))
    return false;
  std::vector<RefDefPair> newWork, newSeeds;
  AddFoundRelations(level, entities, relations, newWork, newSeeds);
  if (GetConfigureResult() != ZEM::ResultTypeSuccess) return false;
  const bool state = BuildFoundDataFromRefDefPairs(level, newWork, newSeeds, true, &deferred);
  Append(workList, newWork);
  Append(relationSeeds, newSeeds);
  return state;
}

}  // namespace ZEMUNIT015
