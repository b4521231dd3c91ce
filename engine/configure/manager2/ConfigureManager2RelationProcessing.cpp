// Relations met by the second configure: each is taken once per configure, or left out when it
// cannot be used and no operation edits or evaluates it; an offset whose faces are replaced, or an
// impure offset an operation added, fails the configure. A taken relation becomes relation found
// data and a relation object of the behaviour graph. Directed distances an operation edits at a
// plate layer face keep their end data in place.
#include <utility>
#include <vector>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Dir.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// Without a solver, or without its replacement lookup, the answer is false, so the caller goes on
// as if nothing were being replaced.
bool IsBeingReplaced(Solver* solver, int32_t entity) {
  ReplacementLookup* lookup = solver != nullptr ? solver->GetReplacementLookup() : nullptr;
  return lookup != nullptr && lookup->IsBeingReplaced(entity, nullptr, nullptr);
}

bool IsPoint(LXUtils& lx, int32_t entity) { return lx.EntityAskGeometryClass(entity) == LX_CLASS_point; }

}  // namespace

// A true return means the configure may go on, not that the relation was taken: null, repeated and
// left-out relations return true as well. False comes from the two offset cases, each after
// SetConfigureResult has recorded the reason. The seed may be null, which skips the listed-body
// test further down.
bool ConfigureManager2::ProcessRelation(Relation* relation, const std::pair<int, Instance*>* seed) {
  // The insertion is both the test and the mark. It runs ahead of every filter, so a relation left
  // out below is not looked at again while m_processedObjects still holds it.
  if (relation == nullptr || !m_processedObjects.insert(relation).second) return true;
  bool result = true;
  Reference* firstReference = relation->GetReference(0);
  bool usable = !relation->GetIsDangling() && relation->IsReferenceCombinationValid() &&
                !relation->IsRelaxed() &&
                !(firstReference != nullptr &&
                  FoundDataMember::IsMembershipRelaxed(firstReference, relation));
  OperationsManager* operations = GetOperationsManager();
  // A relation bound to an empty equivalence class enters here even when usable is true, and
  // usable is then overwritten. An operation that edits or evaluates the relation is what keeps
  // it; without an operations manager it is left out.
  if (!usable || relation->IsBoundToEmptyEquivalenceClass()) {
    usable = operations != nullptr && (operations->IsRelationBeingEdited(relation) ||
                                       operations->IsObjectBeingEvaluated(relation));
    if (!usable) return true;
  }

  const ZEM::RelationType type = relation->GetType();
  // The loop runs over all the references, so one replaced entity is enough to fail the offset.
  // Other alignments and other relation types pass through with usable unchanged.
  if (type == ZEM::RelationTypeOffset && relation->GetAlignment() == ZEM::AlignmentTypeCurrent &&
      m_solver != nullptr)
    for (Reference* reference : relation->GetReferences())
      if (reference != nullptr && IsBeingReplaced(m_solver, reference->GetEntityTag())) {
        SetConfigureResult(ZEM::ResultTypeNotApplicable);
        usable = false;
        result = false;
      }
  if (!usable) return result;

  // An impure offset fails the configure when it is among the relations the operations added. One
  // that was there before goes on and is treated as impure again at the found data step.
  if (type == ZEM::RelationTypeOffset && relation->ContainsNonAnalyticReferences() &&
      m_purityManager.IsImpureOffsetRelation(relation, seed) && operations != nullptr &&
      operations->GetRelationsAdded().count(relation) != 0) {
    SetConfigureResult(ZEM::ResultTypeImpureOperationOffsetRelation);
    return false;
  }

  // The relation's entities and the seed are tested together: when they all lie on one listed
  // body, the relation is skipped and the call still succeeds. Fixed relations bypass this test.
  if (seed != nullptr && type != ZEM::RelationTypeFixed) {
    std::vector<int> entities;
    bool headMet = false;
    const bool byClasses = GetGeometricFindAlgorithm() == static_cast<ZEM::GeometricFindAlgorithm>(3);
    for (Reference* reference : relation->GetReferences()) {
      if (reference == nullptr) continue;
      // Meeting a class head leaves the entity list incomplete, which does no harm because headMet
      // then keeps the list from being tested.
      if (byClasses && reference->IsEquivalenceClassHeadReference(nullptr)) {
        headMet = true;
        break;
      }
      entities.push_back(reference->GetEntityTag());
    }
    entities.push_back(seed->first);
    if (!headMet && AreEntitiesOnOneListedBody(entities)) return true;
  }

  bool toGraph = true;
  // The lookup by tag is made for offsets alone, so for any other type existing stays null and a
  // new datum is built.
  ConfigureFoundData* existing =
      type == ZEM::RelationTypeOffset ? m_foundData.FindByObjectTag(relation->GetTag()) : nullptr;
  if (existing != nullptr) {
    // An impure offset that already has found data is handed to the solver again and still reaches
    // the graph. A pure one is kept out of the graph. The result of this repeated hand-over does
    // not affect what the function returns.
    if (m_purityManager.IsImpureOffsetRelation(relation, seed)) {
      ZEM::ResultType ignored = ZEM::ResultTypeSuccess;
      if (m_solver != nullptr) m_solver->AddFoundData(*existing, &ignored);
    } else {
      toGraph = false;
    }
  } else {
    ConfigureFoundData datum(relation, false, 0, IsRelationHeldFixed(relation), relation->GetCPF());
    // The symmetric pairs have to be in the datum before AddFoundDataThenAddToSolver receives it.
    // If that call returns false, the graph, plate and equation steps are all skipped.
    if (type == ZEM::RelationTypeSymmetric && relation->IsBetweenEquivalenceClasses(nullptr))
      AddSymmetricEntityPairs(relation, datum);
    if (!AddFoundDataThenAddToSolver(datum)) return result;
  }

  if (toGraph) GetBehaviourGraph()->AddRelation(relation);
  if (type == ZEM::RelationTypeSymmetric) AddSymmetricPlatesData(relation);
  if (relation->GetCPF() != 0 && Relation::IsValueType(type)) AddRelationEquationData(relation);
  return result;
}

// Fills the datum in one of two ways. With profile entities it adds single vertex pairs; otherwise
// it passes each pair of faces that satisfies the relation to AddSymmetricPlanarFacePair.
// Reference 2 is read as the symmetry plane in both.
void ConfigureManager2::AddSymmetricEntityPairs(Relation* relation, ConfigureFoundData& datum) {
  Interaction* session = GetInteraction();
  LXUtils lx;
  Reference* plane = relation->GetReference(2);
  if (relation->ContainsProfileEntities()) {
    Reference* first = relation->GetReference(0);
    if (first == nullptr ||
        lx.GetAnalyticData(first->GetEntityTag(), nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr) == LX_CLASS_point)
      return;
    std::vector<std::pair<int, int>> pairs;
    SymmetricRelationGetEdgePairs(relation, pairs, true);
    const RefDefPair planePair = plane != nullptr ? plane->GetRefDefPair() : RefDefPair(0, nullptr);
    // A pair is added when its first entity is a vertex with impure connections and no symmetric
    // relation already ties the two about this plane. The cheap class test comes first.
    for (const auto& [a, b] : pairs)
      if (lx.EntityAskClass(a) == LX_CLASS_vertex && m_purityManager.EntityHasImpureConnections(a) &&
          GetSymmetricRelationsBetweenEntities(a, b, plane != nullptr ? &planePair : nullptr,
                                               nullptr) <= 0)
        datum.AddAdditionalSymmetricEntityPair(RefDefPair(a, nullptr), RefDefPair(b, nullptr));
    return;
  }
  if (plane == nullptr || plane->GetInstance() != nullptr) return;
  int count = 0;
  std::vector<RefDefPair> firsts;
  std::vector<RefDefPair> seconds;
  relation->GetPairsThatSatisfyRelation(count, firsts, seconds);
  // The two lists are read by the same index below, so lists of different length are refused.
  if (firsts.empty() || seconds.size() != firsts.size()) return;
  // The part is compared for the first entity of the first pair and stands for the whole list.
  if (!(ZEMPart::EntityGetZEMPart(session, firsts.front().first) ==
        ZEMPart::EntityGetZEMPart(session, plane->GetEntityTag())))
    return;
  for (size_t i = 0; i < firsts.size(); ++i)
    AddSymmetricPlanarFacePair(firsts[i].first, seconds[i].first, plane->GetEntityTag(), datum);
}

// A moving relation end: the rules of the directed distances an operation edits at a layer
// face, with the sheet metal around it.
void ConfigureManager2::AddMovingRelationEndData(Reference* reference) {
  ProcessRelationEndDataForLayerFace(reference);
}

// Nothing happens unless the directed distance rule behaviour is on and the reference lies on a
// layer face. The sheet metal data is added before the distances are examined, so it stays even
// when no rule follows.
void ConfigureManager2::ProcessRelationEndDataForLayerFace(Reference* reference) {
  Interaction* session = GetInteraction();
  if (reference == nullptr ||
      !session->GetConfigureOptions()->GetRuleBehaviour(
          ZEM::ConfigureRuleBehaviourTypeDirectedDistance) ||
      !session->FaceIsLayerFace(reference->GetEntityTag()))
    return;

  std::pair<int, Instance*> pair = reference->GetRefDefPair();
  double timer = 0.0;
  Timer::Start(timer);
  AddConnectedSheetMetalData(pair, false, nullptr);
  session->GetInfoCollector().IncrementExpandAddSheetMetalTime(Timer::ElapsedSeconds(timer),
                                                               NestedTiming());

  std::vector<Relation*> distances;
  reference->GetRelationsOfType(ZEM::RelationTypeDirectedDistance, distances);
  OperationsManager* operations = GetOperationsManager();
  LXUtils lx;
  std::vector<Relation*> kept;
  Dir common;
  for (Relation* relation : distances) {
    // A distance counts when it has exactly three references and an operation edits it; the third
    // reference supplies the direction.
    if (relation == nullptr || relation->GetReferences().size() != 3 || operations == nullptr ||
        !operations->IsRelationBeingEdited(relation))
      continue;
    Reference* direction = relation->GetReference(2);
    Vec point;
    Dir axis;
    if (direction == nullptr) continue;
    lx.GetAnalyticData(direction->GetEntityTag(), nullptr, nullptr, &point, &axis, nullptr,
                       nullptr, nullptr, nullptr, nullptr);
    // The first kept distance sets the common direction. A later one that is not parallel ends the
    // whole function: with axes Z, Z and X, the X returns before any rule is made, so the two Z
    // distances get none either.
    if (kept.empty())
      common = axis;
    else if (!Dir::IsParallel(common, axis))
      return;
    kept.push_back(relation);
  }

  const int32_t plate = session->FaceGetPlate(reference->GetEntityTag());
  for (Relation* relation : kept) {
    std::vector<Reference*> owners;
    relation->GetEndDataOwnersOfReference(reference, owners);
    // With no owner, or with several, there is no single end to move, and the distance is passed
    // over.
    if (owners.size() != 1) continue;
    Reference* other = owners.front();
    std::vector<ConfigureRule> rules;
    // The end is whichever of references 0 and 1 is not the owner: if the owner is reference 0 the
    // end is reference 1, otherwise it is reference 0.
    Reference* end = relation->GetReference(0) != other ? relation->GetReference(0)
                                                         : relation->GetReference(1);
    if (end != nullptr && IsPoint(lx, end->GetEntityTag())) {
      const Relation::EndData* data = relation->GetEndData(end);
      bool heldByKindTwo = false;
      if (data != nullptr)
        for (const auto& supporting : data->supportingBehaviours)
          if (static_cast<int>(supporting.second) == 2) heldByKindTwo = true;
      if (heldByKindTwo)
        rules.emplace_back(end->GetRefDefPair(), ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), -1,
                           RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
    }
    if (IsPoint(lx, other->GetEntityTag())) {
      // The plate and the owner point share one rule, so both translate along the common
      // direction.
      std::vector<RefDefPair> pairs{RefDefPair(plate, nullptr), other->GetRefDefPair()};
      ConfigureRule translate(pairs, ZEM::RuleTypeTranslateInDir, common, -1,
                              RuleData::CSysRuleTypeNone);
      translate.SetIsExternallyVisible(false);
      rules.push_back(translate);
    }
    if (rules.empty()) continue;
    // Each rule is added on its own as well as through the cluster, which receives the same list.
    for (const ConfigureRule& rule : rules) AddRule(rule);
    DefineRuleCluster(
        new ConfigureRuleCluster(ConfigureRuleCluster::RuleBehaviourClassRelationEndDataMoving, rules));
  }
}

}  // namespace ZEMUNIT015
