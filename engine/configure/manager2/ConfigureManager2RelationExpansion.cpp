// The relation, relation-end and rule stages of the data expansion, and the equations and
// symmetric plates that the relation processing calls back for.
#include <utility>
#include <vector>

#include "configure/base/ConfigureRuleCluster.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/objects/WrapCut.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

using Collected = std::vector<std::pair<int, Instance*>>;

namespace {

// The one reference filed under the pair; null when none or several are.
Reference* SingleReference(Interaction* session, const std::pair<int, Instance*>& pair) {
  std::vector<Reference*> references;
  session->FindInReferenceMap(pair.first, pair.second, references);
  return references.size() == 1 ? references.front() : nullptr;
}

}  // namespace

// Works in two modes. Normally it processes each relation of the entity's reference; in support
// mode it collects the entities that supportable relations tie to it. Procedural feature data
// comes first in both, and the first failure ends the work and is returned.
bool ConfigureManager2::AddConnectedRelationData(const std::pair<int, Instance*>& entity,
                                                 bool forSupports, Collected* collected) {
  Interaction* session = GetInteraction();
  InfoCollector& info = session->GetInfoCollector();
  double timer = 0.0;
  Timer::Start(timer);
  const bool features = AddConnectedComplexProceduralFeatureData(entity.first);
  info.IncrementExpandAddConnectedRelationDataCPFTime(Timer::ElapsedSeconds(timer),
                                                      NestedTiming());
  if (!features) return false;

  // The edge of a wire's open end carries the relations of the end.
  LXUtils lx;
  int32_t edge = 0;
  // The recursive calls use normal mode and their results are not taken over, so trouble with the
  // edge's relations does not fail the vertex. The first call passes an edge, which is not a
  // vertex, and so does not enter this block again.
  if (!forSupports && lx.EntityIsVertex(entity.first) && lx.VertexIsOpenEnd(entity.first, &edge) &&
      edge != 0) {
    const RefDefPair edgePair(edge, nullptr);
    AddConnectedRelationData(edgePair, false, nullptr);
    EquivalenceClass* identical = RefDefPairGetUsingIdenticalClass(edgePair, nullptr, nullptr);
    if (identical != nullptr && identical->GetHeadReference() != nullptr)
      AddConnectedRelationData(identical->GetHeadReference()->GetRefDefPair(), false, nullptr);
  }

  Reference* reference = SingleReference(session, entity);
  // An entity with no reference, or with several, has no relations to follow here, which is not a
  // failure.
  if (reference == nullptr) return true;

  bool result = true;
  // Support mode: the entities the supportable relations tie to the reference.
  auto support = [&](Relation* relation) {
    if (!IsRelationSupportable(relation)) return;
    std::vector<RefDefPair> found;
    // The outcome goes into the shared result, which both loops test before their next step.
    // Entities found are handed on even when the call reports failure.
    result = AddRelationConnectedEntities(relation, reference, found);
    if (collected != nullptr) collected->insert(collected->end(), found.begin(), found.end());
  };
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  for (size_t i = 0; i < relations.size() && result; ++i) {
    Relation* relation = relations[i];
    if (relation == nullptr) continue;
    if (forSupports) {
      support(relation);
      continue;
    }
    Instance* kept = nullptr;
    WrapCut* wrapCut = nullptr;
    // The wrap cut is processed before the relation that belongs to it, and if it fails the
    // relation is not processed.
    if (relation->KeepsReferenceSense(kept) && relation->IsWrapCutRelation(wrapCut))
      result = ProcessWrapCut(wrapCut);
    if (result) result = ProcessRelation(relation, &entity);
  }
  if (!forSupports || !result || !session->IsProfileOrSketchEntity(entity.first)) return result;

  // A profile entity is supported through the relations of its class's head as well.
  EquivalenceClass* cls = reference->GetEquivalenceClass(0);
  Reference* head = cls != nullptr ? cls->GetHeadReference() : nullptr;
  // When the reference is itself the head, its relations have just been handled and must not be
  // collected a second time.
  if (head == nullptr || head == reference) return result;
  std::vector<Relation*> headRelations;
  head->GetRelations(headRelations);
  for (size_t i = 0; i < headRelations.size() && result; ++i)
    if (headRelations[i] != nullptr) support(headRelations[i]);
  return result;
}

// Turns the supporting behaviour of the entity's reference into solver data: fixed data, a
// do-not-move rule, or moving-end data. An entity without a single reference, or whose relations
// each stay within one listed body, gets nothing.
void ConfigureManager2::AddConnectedRelationEndData(const std::pair<int, Instance*>& entity) {
  Reference* reference = SingleReference(GetInteraction(), entity);
  if (reference == nullptr || AreRelationsWithinOneCoordinateSystemBody(reference)) return;
  bool fromItself = false;
  switch (DetermineSupportingReferenceBehaviour(reference, &fromItself)) {
    case ZEM::RelationEndBehaviourTypeFixed:
      AddFixedReferenceData(reference);
      break;
    case ZEM::RelationEndBehaviourTypePotentiallyFixed: {
      OperationsManager* operations = GetOperationsManager();
      // A face that adaptive lift may tip must stay free to move, so it gets neither the rule nor
      // its cluster.
      if (operations != nullptr &&
          operations->GetAdaptiveLiftPotentialTippingFaces().count(entity) != 0)
        break;
      ConfigureRule rule(entity, ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), -1,
                         RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
      AddRule(rule);
      // The cluster is defined even when the rule was there already.
      DefineRuleCluster(
          new ConfigureRuleCluster(ConfigureRuleCluster::RuleBehaviourClassRelationEndData, rule));
      break;
    }
    case ZEM::RelationEndBehaviourTypeMoving:
      // Moving-end data is added only if the behaviour comes from the reference itself.
      if (fromItself) AddMovingRelationEndData(reference);
      break;
    default:
      break;
  }
}

// Hands the solver the rules that name the entity. A rule is passed over if all it touches lies on
// one listed body together with the entity, if it was handled before, or if its status shows it
// needs no handling.
void ConfigureManager2::AddConnectedRuleData(const std::pair<int, Instance*>& entity) {
  Interaction* session = GetInteraction();
  const bool headsNeverConfined =
      GetGeometricFindAlgorithm() == ZEM::GeometricFindAlgorithmEquivalenceClassBased;
  // By index, the size read afresh: handing a rule to the solver may add rules.
  for (size_t i = 0; i < GetRules().GetRuleVector().size(); ++i) {
    const ConfigureRule& rule = GetRules().GetRuleVector()[i];
    std::vector<RefDefPair> pairs;
    rule.GetRefDefPairs(pairs);
    // Rules with fewer than two pairs skip this body test and go straight to the name check.
    if (pairs.size() >= 2) {
      std::vector<int> tags;
      bool ranToEnd = true;
      for (const RefDefPair& pair : pairs) {
        std::vector<Reference*> references;
        session->FindInReferenceMap(pair.first, pair.second, references);
        // A pair without exactly one reference is left out of the body test; it does not keep the
        // rule from being judged confined.
        if (references.size() != 1) continue;
        // With the class-based algorithm a head reference stands for its whole class, so a rule
        // that contains one is not treated as confined to a body, whatever its other pairs are.
        if (headsNeverConfined && references.front()->IsEquivalenceClassHeadReference(nullptr)) {
          ranToEnd = false;
          break;
        }
        tags.push_back(pair.first);
      }
      tags.push_back(entity.first);
      if (ranToEnd && AreEntitiesOnOneListedBody(tags)) continue;
    }
    bool named = false;
    for (const RefDefPair& pair : pairs)
      if (pair == entity) named = true;
    if (!named) continue;
    // Rules the user did not define go on only while their status is 0. User-defined ones are
    // tracked by their persistent rule, so each is handed over once in a run of the processed set.
    if (!rule.IsUserDefined()) {
      if (rule.GetConfigureRuleStatus(GetSolver()) != 0) continue;
    } else {
      // No persistent rule is no rule handled: it does not mark the set.
      Rule* existing = FindExistingRule(rule);
      if (existing == nullptr || !m_processedObjects.insert(existing).second) continue;
    }
    ConfigureRule& found = GetRules().GetRuleVector()[i];
    found.SetFound(true);
    found.SetFoundLevel(0);
    // A copy is passed because the call may add rules and so move the vector's storage, which
    // would leave a reference into it dangling.
    ConfigureRule passed = found;
    AddRuleToSolver(passed);
  }
}

// Adds found data for every equation that mentions the relation, and the first time an equation is
// met also processes all its relations. If A and B share an equation, the call for A processes
// both, and a later call for B adds only the found data, with B's own reference count.
void ConfigureManager2::AddRelationEquationData(Relation* relation) {
  const auto equations = m_relationEquationsByRelation.find(relation);
  if (equations == m_relationEquationsByRelation.end()) return;
  // A copy: processing the equation's relations may file further equations.
  const std::vector<EquationDataForRelation*> list = equations->second;
  OperationsManager* operations = GetOperationsManager();
  for (EquationDataForRelation* equation : list) {
    if (equation == nullptr) continue;
    // The equation is marked before its relations are processed, so if that processing leads back
    // here the walk over its terms does not start again.
    if (m_processedEquations.insert(equation).second) {
      for (const EquationDataForRelation::Term& term : equation->GetTerms()) {
        if (term.first == nullptr) continue;
        ProcessRelation(term.first, nullptr);
        if (operations != nullptr) operations->AddEquationRelation(term.first);
      }
    }
    AddFoundDataAndToSolver(ConfigureFoundData(ConfigureFoundDataTypeEquation, *equation, false, 0,
                                               relation->GetNumReferences()));
  }
}

// Reads the plates from the relation's references and, if there are exactly two different ones,
// processes both and then adds them as one symmetric pair.
void ConfigureManager2::AddSymmetricPlateData(Relation* relation) {
  if (relation == nullptr) return;
  Interaction* session = GetInteraction();
  LXUtils lx;
  std::vector<int> plates;
  // The walk ends at the first reference that does not fit, but plates found before it still
  // count. Layer faces on plates 4 and 9 followed by simple geometry give 4 and 9; simple geometry
  // is allowed and adds no plate.
  for (Reference* reference : relation->GetReferences()) {
    if (reference == nullptr || reference->IsSectionPlaneReference()) break;
    const int32_t entity = reference->GetEntityTag();
    if (lx.EntityIsFace(entity)) {
      if (!session->FaceIsLayerFace(entity)) break;
      plates.push_back(session->FaceGetPlate(entity));
    } else if (!lx.EntityIsSimpleGeom(entity, true)) {
      break;
    }
  }
  if (plates.size() != 2 || plates[0] == plates[1]) return;
  // The pair is recorded before any processing, so a second relation that gives the same pair adds
  // nothing.
  if (!m_processedSymmetricPlatePairs.insert({plates[0], plates[1]}).second) return;
  // Both plates are processed before the found data that refers to them is added to the solver.
  ProcessPlateData(plates[0]);
  ProcessPlateData(plates[1]);
  AddFoundDataAndToSolver(
      ConfigureFoundData(ConfigureFoundDataTypeSymmetricPlates, relation, plates, false, 0));
}

// The relation stage's symmetric plates, as the relation processing asks for them.
void ConfigureManager2::AddSymmetricPlatesData(Relation* relation) { AddSymmetricPlateData(relation); }

}  // namespace ZEMUNIT015
