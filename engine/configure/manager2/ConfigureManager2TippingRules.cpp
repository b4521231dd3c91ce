// The tipping stage of rule generation: the conditions of each expanded entity become single-,
// dual-condition and tangent-vertex rule clusters; composite tipping rules; excitation queries.
#include <lithocore/lx.h>

#include <algorithm>
#include <numbers>

#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterDualConditionTippingRule.h"
#include "configure/base/ConfigureRuleClusterSingleConditionTippingRule.h"
#include "configure/base/ConfigureRuleClusterVertexTippingRule.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Dir.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "model/base/VirtualVertex.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/Instance.h"
#include "model/objects/UserDefinedPattern.h"
#include "model/objects/FoundDataMember.h"
#include "solver/operations/OperationsManager.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/RuleNode.h"

namespace ZEMUNIT015 {

namespace {

using Pairs = std::vector<RefDefPair>;
using Conditions = std::vector<TippingCondition>;
// Each cluster built in this file is constructed with this behaviour class.
constexpr auto kTipping = ConfigureRuleCluster::RuleBehaviourClassTipping;

// The user-defined patterns among the reference's direct owners.
std::vector<UserDefinedPattern*> OwningUserDefinedPatterns(Reference* reference) {
  std::vector<Object*> parents;
  EquivalenceClassMemberAnalyser::GetDirectParents(reference, parents);
  std::vector<UserDefinedPattern*> out;
  for (Object* parent : parents)
    if (auto* pattern = dynamic_cast<UserDefinedPattern*>(parent)) out.push_back(pattern);
  return out;
}

// The entity at the same position of occurrence 0, 0 when there is none.
int32_t CounterpartInFirstOccurrence(const Pattern* pattern, int position) {
  std::vector<Object*> first;
  // The position is checked before it is used as an index: with three entities in occurrence 0,
  // position 3 gives 0 and so does position -1. An object there that is not a Reference also ends
  // as 0, so callers need to test for one value only.
  if (position < 0 || !pattern->GetOccurrence(0, first, false) ||
      static_cast<size_t>(position) >= first.size())
    return 0;
  auto* reference = dynamic_cast<Reference*>(first[static_cast<size_t>(position)]);
  return reference != nullptr ? reference->GetEntityTag() : 0;
}

}  // namespace

// Works as a chain of refusals, and an entity that passes them all gets tipping rules. The flag is
// true when GenerateTippingRules found the entity to be the head of an identical class; it skips
// the directed-distance and profile rigidity tests and swaps the seed test for one over the class
// members. Pairs that carry an instance are refused at once. The processed set is only read here,
// the caller does the marking.
bool ConfigureManager2::ShouldGenerateTippingRule(const RefDefPair& pair, bool flag) {
  const int32_t entity = pair.first;
  if (m_processedTippingEntities.count(entity) != 0 || pair.second != nullptr) return false;
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  const bool profile = session->IsProfileOrSketchEntity(entity);
  if (!flag) {
    // A face that is no profile or sketch entity passes this block untested. Other non-profile
    // entities need the session option and must be a point with a directed distance.
    if (!lx.EntityIsFace(entity) && !profile) {
      if (!session->GetGenerateTippingRulesOnDirectedDistanceEnds() ||
          !EntityIsPointWithDirectedDistance(entity, nullptr))
        return false;
    } else if (profile) {
      std::vector<RefDefPair> list;
      if (lx.EntityIsEdge(entity)) {
        Pairs identical;
        RefDefPairGetIdenticalRefDefPairs(pair, identical);
        for (const RefDefPair& other : identical)
          if (IsEntityPairInList(other)) return false;
        // Looks at the start vertex only and gathers the other edges there plus this edge. Three
        // edges 7, 8 and 9 asked for 7 give the list 8, 9, 7, which is tested for rigidity; with 7
        // and 8 alone the size is 2, the list is cleared and the rigidity test is skipped.
        std::vector<int32_t> vertices;
        std::vector<int32_t> atStart;
        if (lx.EdgeAskVertices(entity, vertices) > 0 && vertices.front() != 0)
          lx.VertexAskEdges(vertices.front(), atStart, nullptr);
        for (int32_t edge : atStart)
          if (edge != entity) list.emplace_back(edge, nullptr);
        list.emplace_back(entity, nullptr);
        if (list.size() != 3) list.clear();
      } else if (lx.EntityIsVertex(entity)) {
        std::vector<int32_t> edges;
        lx.VertexAskEdges(entity, edges, nullptr);
        for (int32_t edge : edges) list.emplace_back(edge, nullptr);
      }
      if (!list.empty() && AreReferencesRigid(list, true)) return false;
    }
  }
  // In a pattern whose occurrences are not rigid, a later occurrence leaves the rules to
  // occurrence 0. An entity at occurrence 2, position 1 is refused when occurrence 0 has an entity
  // at position 1, and goes on when it has none. The test applies just when one reference and one
  // owning pattern are found, since otherwise the counterpart would be ambiguous.
  if (profile && !session->GetPatterns().empty()) {
    std::vector<Reference*> references;
    Reference::FindInteractionReferences(session, entity, references, false);
    if (references.size() == 1) {
      const std::vector<UserDefinedPattern*> owners = OwningUserDefinedPatterns(references.front());
      int occurrence = -1;
      int position = -1;
      if (owners.size() == 1 && !owners.front()->GetRigidOccurrences() &&
          owners.front()->GetOccurrenceIndex(entity, occurrence, &position, nullptr) &&
          occurrence > 0 && CounterpartInFirstOccurrence(owners.front(), position) != 0)
        return false;
    }
  }
  OperationsManager* operations = GetOperationsManager();
  if (!flag) {
    if (operations != nullptr && (operations->IsEntityASeedOfTypeTen(entity) ||
                                  operations->IsEntityASeedOfTypeEleven(entity)))
      return false;
  } else if (operations != nullptr) {
    Reference* reference = session->FindInReferenceMap(pair, false);
    EquivalenceClass* cls = nullptr;
    if (reference != nullptr && reference->IsEquivalenceClassHeadReference(&cls) &&
        cls != nullptr && cls->IsIdenticalClass()) {
      // A head answers for its class: one member that is a type-ten seed is enough to refuse it.
      // Members whose membership is relaxed are left out, as are members that are not references.
      for (Object* member : cls->GetMembers()) {
        auto* memberReference = dynamic_cast<Reference*>(member);
        if (memberReference != nullptr && !FoundDataMember::IsMembershipRelaxed(member, cls) &&
            operations->IsEntityASeedOfTypeTen(memberReference->GetEntityTag()))
          return false;
      }
    }
  }
  std::vector<Slotdog> slotdogs;
  return session->FaceFindSlotdogs(entity, slotdogs) == 0;
}

void ConfigureManager2::GenerateTippingRules(Pairs& expanded) {
  Interaction* session = GetInteraction();
  // The walk is a copy because class heads are appended to it below, and the caller's list must
  // not grow with them.
  Pairs walk = expanded;
  // A head whose own class is its parent would be appended again and again.
  RefDefPairSet walked(walk.begin(), walk.end());
  for (size_t i = 0; i < walk.size(); ++i) {
    // Taken by value: the push_back below can reallocate the vector, which would leave a reference
    // into it dangling.
    const RefDefPair pair = walk[i];
    std::vector<Reference*> references;
    session->FindInReferenceMap(pair.first, pair.second, references);
    EquivalenceClass* headOf = nullptr;
    const bool isHead = references.size() == 1 &&
                        references.front()->IsEquivalenceClassHeadReference(&headOf) &&
                        headOf != nullptr && headOf->IsIdenticalClass();
    // An entity whose single direct parent is an equivalence class brings in the head of that
    // class. The loop reads the size anew on each pass, so an appended head is handled later in
    // this same walk. If the walk starts as A, B and A's class has head H, it becomes A, B, H, and
    // B leading to H again adds nothing.
    if (!isHead) {
      if (Reference* reference = session->FindInReferenceMap(pair, false)) {
        std::vector<Object*> parents;
        EquivalenceClassMemberAnalyser::GetDirectParents(reference, parents);
        if (parents.size() == 1)
          if (auto* cls = dynamic_cast<EquivalenceClass*>(parents.front()))
            if (Reference* head = cls->GetHeadReference();
                head != nullptr && walked.insert(head->GetRefDefPair()).second)
              walk.push_back(head->GetRefDefPair());
      }
    }
    if (!ShouldGenerateTippingRule(pair, isHead)) continue;
    // Marked before the conditions are collected, so an entity that turns out to have none is not
    // examined again.
    m_processedTippingEntities.insert(pair.first);

    Conditions conditions;
    CollectTippingConditions(pair, conditions);
    if (conditions.empty()) continue;
    // Stays true while no non-preventing condition has met an unequal one. Unequal A and B,
    // neither preventing, are visited as (A, B) and (B, A) and make it false. Two equal conditions
    // call no dual rule and end in one single-condition rule from the front condition.
    bool allEqual = true;
    for (TippingCondition& c : conditions) {
      if (c.IntentIsToPreventTipping()) {
        ProcessSingleConditionTippingRule(pair, c);
        continue;
      }
      for (TippingCondition& d : conditions) {
        if (d == c) continue;
        allEqual = false;
        // A preventing partner is not paired, because the outer loop gives it a single-condition
        // rule of its own. It has still cleared allEqual by then.
        if (!d.IntentIsToPreventTipping()) ProcessDualConditionTippingRules(pair, c, d);
      }
    }
    if (allEqual) ProcessSingleConditionTippingRule(pair, conditions.front());
  }
}

// Turns one condition into a rule and a cluster. For a seed outside profiles and sketches, tangent
// topology takes precedence and the work goes to the tangent-vertex method instead.
void ConfigureManager2::ProcessSingleConditionTippingRule(const RefDefPair& seed,
                                                          TippingCondition& condition) {
  Interaction* session = GetInteraction();
  if (!session->IsProfileOrSketchEntity(seed.first) && !condition.GetTangentTopols().empty()) {
    ProcessOneTangentVertexTippingRule(seed, condition);
    return;
  }
  std::vector<ConfigureRule> rules;
  CreateTippingConditionRules(condition, rules);
  // Only the first created rule is used from here on, so the empty test must come before front().
  // A relaxed rule is dropped before it is added or gets a cluster.
  if (rules.empty() || IsRuleRelaxed(rules.front())) return;
  int added = -1;
  // The rule is added before its position is looked up, so that a newly listed rule can be found.
  // The cluster gets -1 when the lookup fails.
  AddRule(rules.front(), added, nullptr);
  int position = -1;
  if (!GetRulePosition(rules.front(), position)) position = -1;

  auto* cluster = new ConfigureRuleClusterSingleConditionTippingRule(kTipping, rules.front(),
                                                                     position);
  cluster->SetDebugName("single condition tipping");
  if (condition.IntentIsToPreventTipping()) cluster->SetClusterIntentAsPreventRules();

  LXUtils& lx = session->GetLXUtils();
  const int connected = condition.GetConnectedTopol();
  Dir normal;
  if (condition.GetType() == TippingCondition::TippingConditionTypeConnectedTopology &&
      lx.EntityIsFace(connected) && !condition.GetReferenceEntities().empty() &&
      lx.FaceAskPlaneNormal(connected, normal, nullptr)) {
    // Pi lies above any acute angle, so the first usable direction replaces it. References at 0.4
    // and 0.9 radians from the plane normal give a weight of 0.4; if no reference yields analytic
    // data, the weight stays pi.
    double weight = std::numbers::pi;
    for (const RefDefPair& reference : condition.GetReferenceEntities()) {
      Dir direction;
      const Xform* transform = reference.second != nullptr ? &reference.second->GetXform() : nullptr;
      if (lx.GetAnalyticData(reference.first, nullptr, transform, nullptr, &direction, nullptr,
                             nullptr, nullptr, nullptr, nullptr) == 0)
        continue;
      weight = std::min(weight, AcuteAngleBetweenDirs(normal, direction));
    }
    cluster->SetRuleWeight(weight);
  }
  DefineRuleCluster(cluster);
}

// Builds two clusters from one pair of conditions, one for each side, with the other side's entity
// named as partner. Nothing is defined unless both conditions have rules.
void ConfigureManager2::ProcessDualConditionTippingRules(const RefDefPair& seed,
                                                         TippingCondition& first,
                                                         TippingCondition& second) {
  // Rules already created for a condition are reused, and new ones are made only if there are
  // none. The result is a copy, so the distances set below land on the local vectors.
  auto rulesOf = [&](TippingCondition& c) {
    std::vector<ConfigureRule> rules = c.GetCreatedRules();
    if (rules.empty()) CreateTippingConditionRules(c, rules);
    return rules;
  };
  std::vector<ConfigureRule> r1 = rulesOf(first);
  std::vector<ConfigureRule> r2 = rulesOf(second);
  if (r1.empty() || r2.empty()) return;
  const int e1 = r1.front().GetRefDefPair().first;
  const int e2 = r2.front().GetRefDefPair().first;
  // No AddRule call comes first in this method, unlike in the single-condition path; -1 stands for
  // a rule whose position is not found.
  int p1 = -1;
  int p2 = -1;
  if (!GetRulePosition(r1.front(), p1)) p1 = -1;
  if (!GetRulePosition(r2.front(), p2)) p2 = -1;
  double w1 = 0.0;
  double w2 = 0.0;
  const bool weighted = ComputeDualConditionTippingWeights(first, second, w1, w2);
  // The distances have to be on the front rules before define runs, because the clusters are
  // constructed from these same vectors. Without computed weights neither the rules nor the
  // clusters get a distance.
  if (weighted) {
    SetTippingRuleDistance(r1.front(), seed.first, w1);
    SetTippingRuleDistance(r2.front(), seed.first, w2);
  }
  auto define = [&](std::vector<ConfigureRule>& rules, TippingCondition& c, int own, int partner,
                    int ownPosition, int partnerPosition, double ownWeight, double partnerWeight) {
    auto* cluster = new ConfigureRuleClusterDualConditionTippingRule(
        GetInteraction(), kTipping, rules, own, partner, seed.first, ownPosition, partnerPosition);
    if (weighted) cluster->SetConditionDistances(ownWeight, partnerWeight);
    const RefDefPair& pair = rules.front().GetRefDefPair();
    // A side also counts as preventing when its rule's entity is already held by a rigid group, a
    // selection or a scaling, even if the condition itself does not ask for it.
    if (c.IntentIsToPreventTipping() || IsEntityInRigidGroupOrSelectedEffectively(pair) ||
        IsEntitySelectedOrScaledEffectively(pair))
      cluster->SetClusterIntentAsPreventRules();
    cluster->SetDebugName("dual-condition");
    DefineRuleCluster(cluster);
  };
  define(r1, first, e1, e2, p1, p2, w1, w2);
  // The same call with own and partner exchanged throughout. Entities, positions and weights must
  // be swapped together, or a cluster would pair one side's entity with the other side's weight.
  define(r2, second, e2, e1, p2, p1, w2, w1);
}

void ConfigureManager2::ProcessOneTangentVertexTippingRule(const RefDefPair& seed,
                                                           TippingCondition& condition) {
  Pairs moving;
  RefDefPairGetIdenticalRefDefPairs(seed, moving);
  const Pairs tangents = condition.GetTangentTopols();
  if (moving.empty() || tangents.empty()) return;
  // The pivot setup takes bare entity tags, so the instances of the pairs are not passed on.
  std::vector<int> a;
  std::vector<int> b;
  for (const RefDefPair& pair : moving) a.push_back(pair.first);
  for (const RefDefPair& pair : tangents) b.push_back(pair.first);
  int vertex = 0;
  Pairs tipping;
  VirtualVertex* virtualVertex = nullptr;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  SetUpTippingPivot(a, b, vertex, tipping, virtualVertex, &result);
  // Both tests are needed to go on: the setup must report success and must also have named a
  // vertex.
  if (result != ZEM::ResultTypeSuccess || vertex == 0) return;
  std::vector<ConfigureRule> rules;
  CreateVertexTippingRule(seed, vertex, virtualVertex, tipping, rules);
  if (rules.empty()) return;
  auto* cluster = new ConfigureRuleClusterVertexTippingRule(kTipping, rules, vertex, true);
  cluster->SetDebugName("1Tangent Vertex");
  DefineRuleCluster(cluster);
}

// Compares the blend circles of two condition lists and marks concentric pairs. The two flags are
// only ever set to true here, so the caller has to initialise them.
void ConfigureManager2::SetOffsetBlendTypesOfTippingConditions(Conditions& first,
                                                               Conditions& second,
                                                               bool& firstFlag, bool& secondFlag) {
  LXUtils& lx = GetInteraction()->GetLXUtils();
  auto circleOf = [&](int32_t blend, Vec& centre, double& radius) {
    Vec axis;
    Vec reference;
    double position[3] = {0, 0, 0};
    radius = 0.0;
    lx.CircleAsk(lx.EntityAskGeometry(blend), axis, reference, position, radius);
    centre = Vec(position[0], position[1], position[2]);
  };
  for (TippingCondition& a : first) {
    if (a.GetBlendEntity() == 0) continue;
    Vec centreA;
    double radiusA = 0.0;
    circleOf(a.GetBlendEntity(), centreA, radiusA);
    for (TippingCondition& b : second) {
      // A condition in the second list keeps the first type it gets. The outer condition has no
      // such test, so a later concentric partner can set its type again.
      if (b.GetBlendEntity() == 0 ||
          b.GetOffsetBlendType() != TippingCondition::OffsetBlendConfigurationTypeUnset)
        continue;
      Vec centreB;
      double radiusB = 0.0;
      circleOf(b.GetBlendEntity(), centreB, radiusB);
      if (!Vec::IsEqual(centreA, centreB)) continue;
      // The smaller circle gets type 1 and the flag of its list. Radii 5 and 3 give a type 2, b
      // type 1 and set secondFlag; equal radii fall into the else branch and count as if the first
      // were smaller.
      if (DoubleIsPositive(radiusA - radiusB)) {
        a.SetOffsetBlendType(TippingCondition::OffsetBlendConfigurationType2);
        b.SetOffsetBlendType(TippingCondition::OffsetBlendConfigurationType1);
        secondFlag = true;
      } else {
        a.SetOffsetBlendType(TippingCondition::OffsetBlendConfigurationType1);
        b.SetOffsetBlendType(TippingCondition::OffsetBlendConfigurationType2);
        firstFlag = true;
      }
    }
  }
}

bool ConfigureManager2::IsTippingConditionSeedConnected(TippingCondition& condition) {
  Interaction* session = GetInteraction();
  const RefDefPair& support = condition.GetSupportingRefDef();
  auto touches = [&](int32_t entity) {
    return IsInitialSeedEntity(entity) ||
           IsEntityInRigidGroupOrSelectedEffectively(RefDefPair(entity, nullptr));
  };
  // A support that is not in the reference map ends the question with false, even if the connected
  // topology would touch a seed.
  if (session->FindInReferenceMap(support, false) == nullptr) return false;
  Pairs identical;
  RefDefPairGetIdenticalRefDefPairs(support, identical);
  // Without identical pairs the support stands in for itself, so it is tested in either case.
  if (identical.empty()) identical.push_back(support);
  for (const RefDefPair& pair : identical) {
    if (touches(pair.first)) return true;
    if (Reference* reference = session->FindInReferenceMap(pair, false)) {
      std::vector<VirtualVertex*> vertices;
      reference->GetVirtualVertices(vertices);
      for (VirtualVertex* vertex : vertices)
        if (vertex != nullptr && touches(vertex->GetVirtualPointEntityTag())) return true;
    }
  }
  return touches(condition.GetConnectedTopol());
}

ConfigureRuleCluster* ConfigureManager2::GenerateCompositeTippingRule(
    const std::vector<int>& positions, bool* added) {
  // Repeats are removed for the count comparison below. Positions 4, 4, 7 need two configured
  // rules, not three, while the composite rule still receives the list as it was passed.
  std::vector<int> distinct;
  for (int position : positions)
    if (std::find(distinct.begin(), distinct.end(), position) == distinct.end())
      distinct.push_back(position);
  const std::vector<ConfigureRule>& rules = GetRules().GetRuleVector();
  Pairs configured;
  Solver* solver = GetSolver();
  for (int position : distinct) {
    if (position < 0 || static_cast<size_t>(position) >= rules.size() || solver == nullptr)
      continue;
    const ConfigureRule& rule = rules[static_cast<size_t>(position)];
    const RefDefPair pair = rule.GetRefDefPair();
    bool isConfigured = false;
    if (solver->IsConfigured(pair, isConfigured) && isConfigured &&
        solver->FindSolverRule(rule) != nullptr)
      configured.push_back(pair);
  }
  // One position that is out of range, not configured or unknown to the solver rejects the whole
  // composite. The added output is left untouched on this path.
  if (configured.size() < distinct.size()) return nullptr;
  std::vector<int> members = positions;
  ConfigureRule composite =
      ConfigureRule::CreateDualConditionTippingCompositeRule(configured, members);
  const bool wasAdded = AddRule(composite);
  if (added != nullptr) *added = wasAdded;
  auto* cluster = new ConfigureRuleCluster(kTipping, composite);
  cluster->SetDebugName("composite tipping rule");
  return DefineRuleCluster(cluster) ? cluster : nullptr;
}

// A rule must be listed, have solver status 2 or 4 and own a node with an excited array; the first
// test that fails answers false.
bool ConfigureManager2::IsRuleExcited(const ConfigureRule& rule) {
  int position = -1;
  Solver* solver = GetSolver();
  if (solver == nullptr || !GetRulePosition(rule, position) || position < 0) return false;
  const int32_t status = solver->GetConfigureRuleStatus(rule);
  if (status != 2 && status != 4) return false;
  RuleNode* node = solver->FindRuleNode(rule);
  return node != nullptr && node->AnyGNodeArrayExcited();
}

}  // namespace ZEMUNIT015
