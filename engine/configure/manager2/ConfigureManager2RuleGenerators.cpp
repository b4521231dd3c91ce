// Rules of their own for kinds of entities the expansion reached: locked axes, members of
// coplaxis planes, face patterns with rigid occurrences, unders of rigid features, and slots and
// dogs.
#include <lithocore/lx.h>

#include <vector>

#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterRPFRigityRules.h"
#include "configure/base/ConfigureRuleClusterSlotdogParallel.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/patterns/Slotdog.h"
#include "finders/relationships/GeometryData.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/objects/PatternPosition.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

namespace {

// Fills in the arguments that the single-entity rules of these generators have in common; a rule
// type that needs no vector leaves it at the default.
ConfigureRule RuleOn(const RefDefPair& pair, ZEM::RuleType type, const Vec& vector = Vec()) {
  return ConfigureRule(pair, type, vector, -1, RuleData::CSysRuleTypeNone,
                       RuleData::PatternRuleTypeNone);
}

// The first object bound to the reference that is a coplaxis plane.
CoplaxisPlane* CoplaxisPlaneOwning(const Reference* reference) {
  // The cast gives null for objects of other kinds, so the loop passes over them; null is returned
  // if none fits.
  std::vector<Object*> objects;
  reference->GetObjects(objects);
  for (Object* object : objects)
    if (auto* plane = ObjectAs<CoplaxisPlane>(object)) return plane;
  return nullptr;
}

}  // namespace

// Makes a do-not-move rule for each lockable axis, placed on the head of its same-axis class if it
// has one. Sketch entities, pairs with an instance and pairs without a reference are passed over.
// Nothing happens without options or with axis locking off.
void ConfigureManager2::GenerateAxisLockingRules(std::vector<RefDefPair>& expanded) {
  Interaction* session = GetInteraction();
  const ConfigureOptions* options = session->GetConfigureOptions();
  if (options == nullptr || options->GetAxisLockingMode() == ZEM::AxisLockingModeOff) return;
  for (const RefDefPair& pair : expanded) {
    if (session->IsProfileOrSketchEntity(pair.first)) continue;
    Reference* reference = session->FindInReferenceMap(pair.first, pair.second);
    if (reference == nullptr || pair.second != nullptr || !EntityAxisIsLockable(pair.first))
      continue;
    EquivalenceClass* sameAxis = GetSameAxisEquivalenceClass(reference);
    // Asked of the entity itself, before the rule moves to the head of the class; it only selects
    // the behaviour of the cluster.
    const bool rotation = IsAxisOnRotationAxis(pair.first);
    RefDefPair locked = pair;
    if (sameAxis != nullptr) {
      AddEquivalenceClassFoundData(sameAxis);
      // Members of a class all lead to the same head, so their rules name one pair instead of one
      // for each member. Without a head the pair is skipped, although the found data of the class
      // has already been added.
      Reference* head = sameAxis->GetOrMakeHeadReference(true);
      if (head == nullptr) continue;
      locked = head->GetRefDefPair();
    }
    ConfigureRule rule = RuleOn(locked, ZEM::RuleTypeDoNotMove);
    rule.SetIsExternallyVisible(true);
    // The subtype is set when the rule stands on the entity itself, or on the head of a class that
    // is not a same-axis class. The head of a true same-axis class goes without it.
    if (sameAxis == nullptr || !sameAxis->IsSameAxisClass())
      rule.SetRefDefGeometrySubType(locked, GeometrySubtype2);
    // No cluster is made for a rule that was not added, which keeps the two in step.
    if (!AddRule(rule)) continue;
    DefineRuleCluster(new ConfigureRuleCluster(
        rotation ? ConfigureRuleCluster::ClusterBehaviourClassAxisLockingRotationAxis
                 : ConfigureRuleCluster::ClusterBehaviourClassAxisLockingHotdog,
        rule));
  }
}

// Follows each pair through its coincident relations to members bound to a coplaxis plane, then
// makes a relative-angle rule for each direction of that plane that is parallel or perpendicular
// to the pair's own. When the stage ends early, the rules made so far stay.
void ConfigureManager2::GenerateCoplaxisMemberRules(std::vector<RefDefPair>& expanded) {
  Interaction* session = GetInteraction();
  for (const RefDefPair& pair : expanded) {
    if (session->IsProfileOrSketchEntity(pair.first)) continue;
    std::vector<Reference*> references;
    session->FindInReferenceMap(pair.first, pair.second, references);
    // A pair without exactly one reference ends the stage.
    if (references.size() != 1 || references[0] == nullptr) return;
    Reference* own = references[0];
    std::vector<Relation*> relations;
    own->GetRelations(relations);
    for (Relation* relation : relations) {
      if (relation == nullptr || relation->GetType() != ZEM::RelationTypeCoincident) continue;
      for (Reference* member : relation->GetReferences()) {
        // The pair's own reference is also in the relation, and only the other side can lead to
        // the plane.
        if (member == nullptr || member == own) continue;
        CoplaxisPlane* plane = CoplaxisPlaneOwning(member);
        if (plane == nullptr) continue;
        const Dir d0 = GeometryData(own->GetRefDefPair()).direction;
        for (Reference* direction : plane->GetDirectionReferences()) {
          if (direction == nullptr) continue;
          const Dir d1 = GeometryData(direction->GetRefDefPair()).direction;
          // With the pair's direction along z, plane directions along z or x each give a rule, and
          // one at 45 degrees gives none.
          if (!Dir::IsParallel(d1, d0) && !Dir::IsPerpendicular(d1, d0)) continue;
          ConfigureRule rule = RuleOn(own->GetRefDefPair(), ZEM::RuleTypeRelativeAngle, d1);
          // The cluster is defined whatever AddRule answers, unlike in the axis-locking stage.
          auto* cluster = new ConfigureRuleCluster(
              ConfigureRuleCluster::RuleBehaviourClassCoplaxisMember, rule);
          AddRule(rule);
          DefineRuleCluster(cluster);
        }
      }
    }
  }
}

// Makes the clusters of a pattern when the first occurrence of one with rigid occurrences is
// reached. Entities on listed bodies, or without exactly one reference, are skipped, and the loop
// goes on with the next pair.
void ConfigureManager2::GenerateFacePatternSpacingRules(std::vector<RefDefPair>& expanded) {
  Interaction* session = GetInteraction();
  if (session->GetPatterns().empty()) return;
  for (const RefDefPair& pair : expanded) {
    if (IsEntityOnListedBody(pair.first, nullptr)) continue;
    std::vector<Reference*> references;
    session->FindInReferenceMap(pair.first, pair.second, references);
    if (references.size() != 1) continue;
    PatternPositionSet positions;
    std::vector<Pattern*> elsewhere;
    GetPatternPositionsOfEntity(pair.first, positions, elsewhere, true);
    for (const PatternPosition& position : positions) {
      Pattern* pattern = position.GetPattern();
      if (pattern == nullptr || !pattern->GetRigidOccurrences() ||
          position.GetOccurrenceIndex() != 0)
        continue;
      // Several faces can lead to the same pattern, so its tag is recorded and the clusters are
      // made only for the first of them.
      if (m_processedFacePatterns.insert(pattern->GetTag()).second)
        CreatePatternRuleClusters(pattern, nullptr);
    }
  }
}

// Makes the rule that keeps a rigid feature and one of its unders together, with a cluster that
// holds the rule, the under, the topology and the behaviour graph. The cluster is handed on and
// not deleted here.
void ConfigureManager2::GenerateRigidFeatureUnderRule(int topology, int under) {
  ConfigureRule rule = ConfigureRule::CreateKeepRigidFeatureUnderRule(topology, under);
  std::vector<ConfigureRule> rules{rule};
  auto* cluster = new ConfigureRuleClusterRPFRigityRules(
      ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_RPFCsys, rules, under, {topology},
      GetInteraction()->TopolHasRigidFeature(topology), GetBehaviourGraph());
  AddRule(rule);
  DefineRuleCluster(cluster);
}

bool ConfigureManager2::GenerateSlotdogParallelRule(const Slotdog& slotdog) {
  // Without a solver the construction stays null and the rule is still made.
  SolverSlotdog* construction = m_solver != nullptr ? m_solver->GetSolverSlotdog(slotdog) : nullptr;
  // The rule names no entity: the pair of tag 0 fills the place, and the solver's construction
  // says which slotdog is meant. The internal type must be set before the rule is built from this
  // data.
  RuleData data(ZEM::RuleTypeDoNotRotate, {RefDefPair(0, nullptr)}, Vec(),
                RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone, construction);
  data.SetInternalRuleType(RuleData::InternalRuleTypeSlotdogConnectorsParallel);
  ConfigureRule rule(data);
  rule.SetIsExternallyVisible(false);
  AddRule(rule);
  DefineRuleCluster(new ConfigureRuleClusterSlotdogParallel(
      ConfigureRuleCluster::KeepPlaneConnectorsOfSlotdogParallel, rule, slotdog.GetIndex()));
  return true;
}

// Makes up to three clusters: parallel connectors, radius or cone rules, and general rules on
// position and distance. The answer is 1 whether or not the connectors are parallel, so it is not
// a count of the rules made.
int ConfigureManager2::GenerateSlotdogRules(const Slotdog& slotdog) {
  const int result =
      slotdog.HasParallelConnectors() ? (GenerateSlotdogParallelRule(slotdog) ? 1 : 0) : 1;
  std::vector<int32_t> all;
  slotdog.GetAllFaces(all);
  // A record of fewer than two faces gives no rules of its own.
  if (all.size() < 2) return result;
  LXUtils& lx = GetInteraction()->GetLXUtils();
  std::vector<int32_t> faces = all;
  // Puts the face with the lower identifier first, so the rules come in the same order whichever
  // way round the record lists the two.
  if (lx.EntityAskIdentifier(all[0]) > lx.EntityAskIdentifier(all[1])) faces = {all[1], all[0]};

  std::vector<ConfigureRule> sizes;
  // Every rule goes to the manager and to the list of its cluster, whatever AddRule answers, so
  // the cluster is complete.
  auto add = [&](std::vector<ConfigureRule>& into, ConfigureRule rule) {
    AddRule(rule);
    into.push_back(rule);
  };
  // The class of the first face decides for all of them; a class other than cylinder or cone adds
  // no size rules.
  switch (lx.EntityAskGeometryClass(faces[0])) {
    case LX_CLASS_cyl: {
      auto radius = [&](int32_t face) {
        double r = 0.0;
        lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, &r, nullptr, nullptr, nullptr,
                           nullptr);
        return r;
      };
      // The face with the smaller radius gets its rule first: radii 6 and 4 are swapped, while
      // equal radii keep the identifier order.
      const bool secondSmaller = radius(faces[1]) < radius(faces[0]);
      const int32_t first = secondSmaller ? faces[1] : faces[0];
      const int32_t second = secondSmaller ? faces[0] : faces[1];
      add(sizes, RuleOn(RefDefPair(first, nullptr), ZEM::RuleTypeKeepRadius));
      add(sizes, RuleOn(RefDefPair(second, nullptr), ZEM::RuleTypeKeepRadius));
      break;
    }
    case LX_CLASS_cone:
      // Two loops keep the rules grouped by type: the half angles of all the faces come before the
      // first slide rule.
      for (int32_t face : faces)
        add(sizes, RuleOn(RefDefPair(face, nullptr), ZEM::RuleTypeKeepHalfAngle));
      for (int32_t face : faces)
        add(sizes, RuleOn(RefDefPair(face, nullptr), ZEM::RuleTypeDoNotSlide));
      break;
    default:
      break;
  }
  // This cluster is defined even when the list is empty, as it is for planar faces.
  DefineRuleCluster(
      new ConfigureRuleCluster(ConfigureRuleCluster::SlotdogRadiusConeSlideHalfAngle, sizes));

  std::vector<ConfigureRule> general;
  std::vector<RefDefPair> pairs;
  // Each face gets a hidden do-not-move rule of its own, and its pair is kept for the distance
  // rule that follows.
  for (int32_t face : faces) {
    const RefDefPair pair(face, nullptr);
    ConfigureRule rule = RuleOn(pair, ZEM::RuleTypeDoNotMove);
    rule.SetIsExternallyVisible(false);
    rule.SetRefDefGeometrySubType(pair, GeometrySubtype2);
    add(general, rule);
    pairs.push_back(pair);
  }
  // One rule covers all the faces, so it can only be built once every pair is known. It uses the
  // same geometry subtype as the do-not-move rules, so both speak of the same geometry of a face.
  ConfigureRule distance(pairs, ZEM::RuleTypeKeepDistance, Vec(), -1, RuleData::CSysRuleTypeNone);
  for (const RefDefPair& pair : pairs) distance.SetRefDefGeometrySubType(pair, GeometrySubtype2);
  add(general, distance);
  DefineRuleCluster(
      new ConfigureRuleCluster(ConfigureRuleCluster::SlotdogGeneralBehaviour, general));
  return result;
}

// The expansion's name for the slot and dog rules.
void ConfigureManager2::AddSlotdogRules(Slotdog* slotdog) {
  // A null slotdog is ignored, and the number returned by the generator is not used.
  if (slotdog != nullptr) GenerateSlotdogRules(*slotdog);
}

}  // namespace ZEMUNIT015
