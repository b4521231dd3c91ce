// A level's relation step with the equivalence-class based finder: the relationships of each
// seed, the tangent chains they start, the rules they propose, and the found data and pairs
// they bring to the next level.
#include <zem/StaticData.h>

#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/TippingData.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relationships/RelationshipFinder.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

ZEM::ResultType ConfigureManager::FindECBasedRelations(int level, std::vector<RefDefPair>& seeds,
                                                       std::vector<RefDefPair>& workList,
                                                       std::vector<RefDefPair>& relationSeeds,
                                                       std::vector<TippingData>& tipping,
                                                       std::vector<int>& deferred) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<int> entities;
  std::vector<Relation*> relations;
  std::vector<ConfigureRule> rules;
  RelationshipFinder& finder = m_interaction->GetRelationshipFinder();
  bool failed = false;
  for (const RefDefPair& seed : seeds) {
    bool abort = false;
    ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionEquivalenceClassSeed,
                                                     abort);
    if (abort) {
      result = ZEM::ResultTypeAborted;
      failed = true;
      break;
    }
    std::vector<EquivalenceClass*> classes;
    std::vector<Relation*> found;
    std::vector<CoplaxisPlane*> planes;
    std::vector<ConfigureRuleCluster> clusters;
    const bool answered =
        finder.FindRelationships(level, seed, nullptr, true, classes, found, planes, clusters,
                                 result);
    // A refusal without a code still fails the level.
    if (!answered && result == ZEM::ResultTypeSuccess) result = ZEM::ResultTypeFailure;
    if (result != ZEM::ResultTypeSuccess) {
      failed = true;
      break;
    }
    std::vector<int> seedEntities;
    DoSeedTangentPropagation(level, seed, seedEntities, found, result);
    entities.insert(entities.end(), seedEntities.begin(), seedEntities.end());
    relations.insert(relations.end(), found.begin(), found.end());
    for (const ConfigureRuleCluster& cluster : clusters)
      rules.insert(rules.end(), cluster.GetRules().begin(), cluster.GetRules().end());
  }

  // What the seeds gathered is kept even after a failure.
  std::vector<int> fresh;
  for (int tag : entities)
    if (m_propagatedEntities.insert(tag).second) {
      m_newPropagatedEntities.insert(tag);
      fresh.push_back(tag);
    }
  CreateTippingData(fresh, tipping);
  std::vector<RefDefPair> nextWork, nextSeeds;
  for (const ConfigureRule& rule : rules) {
    std::vector<RefDefPair> pairs;
    rule.GetRefDefPairs(pairs);
    for (const RefDefPair& pair : pairs)
      AddReferenceEquivalenceClasses(level, pair, nextWork, nextSeeds, true);
    AddRule(rule);
  }
  // A failure the handlers stored ends the step with its code rather than a success.
  ZEM::ResultType stored = ZEM::ResultTypeSuccess;
  if (!failed) {
    AddFoundRelations(level, seeds, relations, nextWork, nextSeeds);
    stored = GetConfigureResult();
  }
  AddTippingData(level, tipping);
  if (failed) return result;
  if (stored != ZEM::ResultTypeSuccess) return stored;
  if (!BuildFoundDataFromRefDefPairs(level, nextWork, nextSeeds, true, &deferred)) {
    stored = GetConfigureResult();
    // The dispatcher stores no code only when the front asked it to abort.
    return stored != ZEM::ResultTypeSuccess ? stored : ZEM::ResultTypeAborted;
  }
  workList.insert(workList.end(), nextWork.begin(), nextWork.end());
  relationSeeds.insert(relationSeeds.end(), nextSeeds.begin(), nextSeeds.end());
  return result;
}

void ConfigureManager::DoSeedTangentPropagation(int level, RefDefPair seed,
                                                std::vector<int>& entities,
                                                std::vector<Relation*>& relations,
                                                ZEM::ResultType& result) {
  std::vector<Reference*> references;
  m_interaction->FindInReferenceMap(seed.first, seed.second, references);
  if (references.size() != 1) return;
  std::vector<EquivalenceClass*> classes;
  references.front()->GetEquivalenceClasses(classes);
  if (classes.size() != 1 || classes.front() == nullptr) return;
  // Relations the chains append are not taken up by this walk.
  std::vector<Relation*> tangents;
  for (Relation* relation : relations)
    if (relation != nullptr && relation->GetType() == ZEM::RelationTypeTangent)
      tangents.push_back(relation);
  for (Relation* tangent : tangents)
    DoTangentFromTangentPropagation(level, classes.front(), tangent, entities, relations, result);
}

}  // namespace ZEMUNIT015
