// The data expansion of configure algorithm 2: from seeds not expanded yet, the rigid reach, the
// geometric find, the pure expansion, the per-entity stages and the rules that need the whole
// working set; and the widening of the seeds before it.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <map>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/PatternBehaviourDeterminer.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Timer.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "solver/core/NestedTiming.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

using Increment = bool (InfoCollector::*)(double, bool);

// Runs the step and adds its time to the stage.
template <typename Step>
void Timed(InfoCollector& info, Increment increment, bool nested, Step&& step) {
  // A return inside a step ends only that step, and its time is still added. The rule steps
  // further down rely on this for their early exits.
  double timer = 0.0;
  Timer::Start(timer);
  step();
  (info.*increment)(Timer::ElapsedSeconds(timer), nested);
}

bool Contains(const ConfigureManagerBase::RefDefPairSet& set, const RefDefPair& pair) {
  return set.count(pair) != 0;
}

// The point and direction of a straight edge; false for any other edge.
bool EdgeLine(LXUtils& lx, int edge, Vec& point, Dir& direction) {
  if (lx.EntityAskGeometryClass(edge) != LX_CLASS_line) return false;
  LX_LINE_sf_t line{};
  // A non-zero code means the line could not be read; point and direction are then left as they
  // were.
  if (LX_LINE_ask(lx.EntityAskGeometry(edge), &line) != 0) return false;
  point = Vec(line.basis_set.location.coord[0], line.basis_set.location.coord[1],
              line.basis_set.location.coord[2]);
  direction = Dir(line.basis_set.axis.coord[0], line.basis_set.axis.coord[1],
                  line.basis_set.axis.coord[2]);
  return true;
}

}  // namespace

bool ConfigureManager2::NestedTiming() const { return GetNestedTimingFlag(m_solver); }

// Grows the seeds into the set of connected pairs and gathers the solver data and rules for it.
// The stages depend on their order: the rigid reach decides which pairs exist, the find and the
// pure expansion work on that list, and the entity stages then walk it. Returns true when there is
// nothing new to expand, and false after a failed stage, an abort or a configure result other than
// success.
bool ConfigureManager2::ExpandData(const std::vector<std::pair<int, Instance*>>& seeds) {
  InfoCollector& info = GetInteraction()->GetInfoCollector();
  const bool nested = NestedTiming();
  double callTimer = 0.0;
  Timer::Start(callTimer);

  // 1. Seeds not expanded yet, in order; a seed given twice stays twice.
  std::vector<RefDefPair> newSeeds;
  for (const RefDefPair& seed : seeds)
    if (!Contains(m_processedForExpandData, seed)) newSeeds.push_back(seed);
  if (newSeeds.empty()) {
    info.IncrementExpandDataTime(Timer::ElapsedSeconds(callTimer), nested);
    return true;
  }

  // 2. Faces mirrored across a user symmetry plane through a seed edge.
  std::vector<RefDefPair> symmetric;
  // The faces go into a separate list because appending to newSeeds while walking it would
  // invalidate the loop.
  for (const RefDefPair& seed : newSeeds) AddSeedSymmetricFaces(seed, symmetric);
  newSeeds.insert(newSeeds.end(), symmetric.begin(), symmetric.end());

  // 3. Pattern behaviour (timed inside).
  DeterminePatternBehaviour(newSeeds);

  // 4. Rigid propagation.
  bool success = true;
  std::vector<RefDefPair> reached;
  Timed(info, &InfoCollector::IncrementExpandRigidTime, nested, [&] {
    for (const RefDefPair& seed : newSeeds) {
      // The first failure stops the remaining seeds, but pairs reached so far stay in the list and
      // are still marked as processed at the end.
      if (!success) break;
      if (!ExhaustiveRigidAndInstancePropagation(seed, reached)) success = false;
    }
  });
  std::vector<RefDefPair> expanded;
  for (const RefDefPair& pair : reached)
    if (!Contains(m_processedForExpandData, pair)) expanded.push_back(pair);

  // 5. Geometric find.
  if (success)
    Timed(info, &InfoCollector::IncrementExpandFindECsTime, nested,
          [&] { success = FindEquivalenceClassesAndRelations(expanded); });

  // 6. Pure expansion; from here on only the stage flag counts.
  bool ok = false;
  // After an earlier failure the pure expansion is not called and ok stays false, so the entity
  // loop below does not run at all.
  Timed(info, &InfoCollector::IncrementExpandPureTime, nested,
        [&] { ok = success && GetPurityManager()->ExpandPureRefDefPairs(expanded); });

  // 7. The per-entity stages; a stage not guarded by the flag still runs for the entity whose
  // pass cleared it.
  LXUtils lx;
  for (size_t i = 0; i < expanded.size() && ok; ++i) {
    std::pair<int, Instance*> e = expanded[i];
    bool abort = false;
    // The abort request is polled once per entity. It clears the flag, so the guarded stages are
    // skipped, the others finish this entity, and then the loop ends.
    ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionExpandedEntity, abort);
    if (abort) {
      SetConfigureResult(ZEM::ResultTypeAborted);
      ok = false;
    }
    if (ok)
      Timed(info, &InfoCollector::IncrementExpandAddCPFTime, nested,
            [&] { ok = AddConnectedComplexProceduralFeatureData(e.first); });
    if (ok)
      Timed(info, &InfoCollector::IncrementExpandAddRelationTime, nested,
            [&] { ok = AddConnectedRelationData(e, false, nullptr); });
    Timed(info, &InfoCollector::IncrementExpandRelationEndDataTime, nested,
          [&] { AddConnectedRelationEndData(e); });
    Timed(info, &InfoCollector::IncrementExpandAddMirrorDataTime, nested,
          [&] { AddConnectedMirrorData(e, false, nullptr); });
    Timed(info, &InfoCollector::IncrementExpandAddRuleTime, nested,
          [&] { AddConnectedRuleData(e); });
    Timed(info, &InfoCollector::IncrementExpandAddOffsetTime, nested,
          [&] { AddConnectedOffsetData(e.first); });
    Timed(info, &InfoCollector::IncrementExpandAddBlendTime, nested,
          [&] { AddConnectedBlendData(e.first); });
    if (ok)
      Timed(info, &InfoCollector::IncrementExpandAddChamferTime, nested,
            [&] { ok = AddConnectedChamferData(e.first); });
    Timed(info, &InfoCollector::IncrementExpandAddTopologicalTime, nested,
          [&] { AddConnectedTopologicalData(e.first); });
    Timed(info, &InfoCollector::IncrementExpandAddVirtualVertexTime, nested,
          [&] { AddConnectedVirtualVertexData(e); });
    // The outer time covers the two inner ones and also the dependent data, which has no time of
    // its own.
    Timed(info, &InfoCollector::IncrementExpandAddRPFTime, nested, [&] {
      Timed(info, &InfoCollector::IncrementExpandRigidRPFDataFromTopologyTime, nested,
            [&] { AddConnectedRPFDataFromTopology(e.first, nullptr); });
      Timed(info, &InfoCollector::IncrementExpandRigidRPFDataFromConnectedCSysTime, nested,
            [&] { AddConnectedRPFDataFromConnectedCSys(e, nullptr); });
      AddConnectedDependentRPFData(e.first);
    });
    Timed(info, &InfoCollector::IncrementExpandAddCoiUndersTime, nested,
          [&] { AddConnectedCoiUnderData(e.first, false, nullptr); });
    if (ok)
      Timed(info, &InfoCollector::IncrementExpandAddECTime, nested,
            [&] { ok = AddConnectedEquivalenceClassData(e); });
    Timed(info, &InfoCollector::IncrementExpandAddPatternTime, nested,
          [&] { AddConnectedPatternData(e.first, false, nullptr); });
    Timed(info, &InfoCollector::IncrementExpandAddProfileEdgeHeightConstructionTime, nested,
          [&] { AddConnectedProfileEdgeHeightConstruction(e.first); });
    if (ok)
      Timed(info, &InfoCollector::IncrementExpandAddSectionTime, nested,
            [&] { ok = AddConnectedSectionData(e, false, nullptr); });
    // Here the flag is tested inside the step, so the stage time is updated even when the work is
    // skipped.
    Timed(info, &InfoCollector::IncrementExpandAddSheetMetalTime, nested, [&] {
      if (ok) ok = AddConnectedSheetMetalData(e, false, nullptr);
    });
    AddScaledEdgeData(lx, e.first);
    Timed(info, &InfoCollector::IncrementExpandAddSlotdogTime, nested,
          [&] { AddConnectedSlotdogData(e, nullptr); });
    // Some stages return nothing and report trouble only through the configure result, as
    // AddScaledEdgeData does for an unsupported curve. This turns such a result into a stop before
    // the next entity.
    if (GetConfigureResult() != ZEM::ResultTypeSuccess) ok = false;
  }

  // 8. Rules that need the whole working set, whatever the flag.
  Timed(info, &InfoCollector::IncrementExpandGenerateRulesTime, nested, [&] {
    if (ShouldGenerateExpansionRules()) GenerateExpansionRules(expanded, info, nested);
  });

  // 9. Everything seen stays processed, also after a failure.
  m_processedForExpandData.insert(expanded.begin(), expanded.end());
  // After a failed rigid walk some seeds may never have been reached, so they are missing from
  // expanded and are inserted here as well.
  m_processedForExpandData.insert(newSeeds.begin(), newSeeds.end());
  info.IncrementExpandDataTime(Timer::ElapsedSeconds(callTimer), nested);
  return ok;
}

// An entity that is not selected only contributes vertex data, and only if it is a point. A
// selected one matters if it is an impure scaled edge, and its curve must then be a line, a circle
// or a supported B-curve.
void ConfigureManager2::AddScaledEdgeData(LXUtils& lx, int entity) {
  const int geometryClass = lx.EntityAskGeometryClass(entity);
  if (!IsEntitySelectedEffectively(RefDefPair(entity, nullptr))) {
    if (geometryClass == LX_CLASS_point) AddConnectedVertexData(entity);
    return;
  }
  if (!GetPurityManager()->IsImpureScaledEdge(entity)) return;
  const bool supported = geometryClass == LX_CLASS_line || geometryClass == LX_CLASS_circle ||
                         (geometryClass == LX_CLASS_bcurve && IsSupportedScaledBcurve(entity));
  if (!supported) {
    // There is no return value, so the result carries the refusal, and ExpandData stops after this
    // entity.
    SetConfigureResult(ZEM::ResultTypeNotApplicable);
    return;
  }
  ConfigureFoundData datum(ConfigureFoundDataTypeScaledEdgeOrVertex, entity, false, 0);
  datum.SetIsPure(false);
  AddFoundDataAndToSolver(datum);
}

// Runs the rule generators over the whole expanded set, each with its own time. ExpandData calls
// this after the entity loop, so the set can hold pairs whose entity stages did not run because of
// a failure.
void ConfigureManager2::GenerateExpansionRules(std::vector<RefDefPair>& expanded,
                                               InfoCollector& info, bool nested) {
  Timed(info, &InfoCollector::IncrementExpandInternalFreedomRulesTime, nested,
        [&] { GenerateInternalFreedomRules(expanded); });
  Timed(info, &InfoCollector::IncrementExpandCantedRulesTime, nested,
        [&] { GenerateCantedRules(expanded, &m_rigidCollections); });
  Timed(info, &InfoCollector::IncrementExpandTippingRulesTime, nested,
        [&] { GenerateTippingRules(expanded); });
  Timed(info, &InfoCollector::IncrementExpandBlendRadiusChangeRulesTime, nested,
        [&] { ApplyRuleToUnfixedEntities(expanded); });
  Timed(info, &InfoCollector::IncrementExpandSlidePreventionRulesTime, nested, [&] {
    const ConfigureOptions* options = GetInteraction()->GetConfigureOptions();
    // Missing options count as locking not being off, so the cone rules are still generated.
    const bool orthoLockingOff =
        options != nullptr && options->GetOrthoLockingMode() == ZEM::OrthoLockingModeOff;
    if (orthoLockingOff || expanded.empty()) return;
    for (const RefDefPair& e : expanded) {
      if (!ShouldPreventConeSlide(e)) continue;
      // The entity is recorded before the rule is added, so it stays in the set even when AddRule
      // refuses the rule. A cluster is defined only for a rule that was added.
      m_slidePreventionEntities.insert(e.first);
      ConfigureRule rule(e, ZEM::RuleTypeDoNotSlide, Vec(), -1, RuleData::CSysRuleTypeNone,
                         RuleData::PatternRuleTypeNone);
      rule.SetIsExternallyVisible(false);
      if (AddRule(rule))
        DefineRuleCluster(new ConfigureRuleCluster(ConfigureRuleCluster::ConeSlidePrevention, rule));
    }
  });
  Timed(info, &InfoCollector::IncrementExpandCoplaxisMemberRulesTime, nested,
        [&] { GenerateCoplaxisMemberRules(expanded); });
  Timed(info, &InfoCollector::IncrementExpandAxisLockingRulesTime, nested,
        [&] { GenerateAxisLockingRules(expanded); });
  Timed(info, &InfoCollector::IncrementExpandFacePatternSpacingRulesTime, nested,
        [&] { GenerateFacePatternSpacingRules(expanded); });
  Timed(info, &InfoCollector::IncrementExpandLatentRulesTime, nested, [&] {
    if (m_latentRules.empty()) return;
    for (const RefDefPair& e : expanded)
      // By index: generating a latent rule may record further latent rules.
      for (size_t i = 0; i < m_latentRules.size(); ++i)
        if (m_latentRules[i].first == e) {
          // Copied because a latent rule recorded during generation can make the vector
          // reallocate, which would leave a reference into it dangling.
          const ConfigureRule rule = m_latentRules[i].second;
          GenerateLatentRule(rule);
        }
  });
}

// ---- Seed preparation ----

void ConfigureManager2::AddSeedSymmetricFaces(const RefDefPair& seed,
                                              std::vector<RefDefPair>& seeds) {
  // Adds the two faces beside a seed edge when they mirror each other across a user symmetry
  // plane. This needs a seed without an instance and the symmetric find for planes at level one.
  GeometricFindOptions* options = GetInteraction()->GetGeometricFindOptions();
  if (seed.second != nullptr || options == nullptr ||
      options->GetFindLevel(ZEM::GeometricFindRelationshipTypeSymmetric,
                            ZEM::GeometricFindGeometryTypePlane) != ZEM::GeometricFindLevelOne)
    return;
  LXUtils lx;
  std::vector<int32_t> edges;
  // An edge seed stands for itself, and a vertex seed for the edges that meet at it. A tolerant
  // edge or vertex contributes nothing.
  if (lx.EntityIsEdge(seed.first)) {
    if (!lx.EdgeIsTolerant(seed.first)) edges.push_back(seed.first);
  } else if (lx.EntityIsVertex(seed.first) && !lx.VertexIsTolerant(seed.first)) {
    lx.VertexAskEdges(seed.first, edges, nullptr);
  }
  if (edges.empty()) return;
  const ZEMPart seedPart(GetInteraction(), seed.first);
  for (int32_t edge : edges) {
    Vec linePoint;
    Dir lineDirection;
    if (!EdgeLine(lx, edge, linePoint, lineDirection)) continue;
    for (Reference* plane : options->GetSymmetryPlanes()) {
      // The comparison uses coordinates directly, so only planes without an instance and in the
      // same part as the seed can be used.
      if (plane == nullptr || plane->GetInstance() != nullptr) continue;
      const int planeTag = plane->GetEntityTag();
      if (!(ZEMPart(GetInteraction(), planeTag) == seedPart)) continue;
      if (lx.EntityAskGeometryClass(planeTag) != LX_CLASS_plane) continue;
      const int planeGeometry = lx.EntityAskGeometry(planeTag);
      const Dir normal = lx.PlaneAskNormal(planeGeometry);
      const Vec planePoint = lx.PlaneAskLocation(planeGeometry);
      // The edge must lie in the symmetry plane. Both faces pass through the edge, so if their
      // normals mirror each other, the face planes do too, and no positions need comparing.
      if (!IsLineInPlane(linePoint, lineDirection, planePoint, normal)) continue;
      std::vector<int32_t> faces;
      lx.EdgeAskFaces(edge, faces);
      if (faces.size() != 2 || lx.EntityAskGeometryClass(faces[0]) != LX_CLASS_plane ||
          lx.EntityAskGeometryClass(faces[1]) != LX_CLASS_plane)
        continue;
      // With a symmetry normal of (1, 0, 0), a face normal of (0.6, 0.8, 0) mirrors to (-0.6, 0.8,
      // 0), which the second face must have. The oriented normals are used, so two faces pointing
      // opposite ways do not match.
      const Dir mirrored = Dir::Mirror(lx.PlaneAskOrientedNormal(faces[0]), normal);
      if (!Vec::IsCoincident(mirrored, lx.PlaneAskOrientedNormal(faces[1]))) continue;
      // The same face can be added again through another edge or plane; the rigid walk drops such
      // repeats.
      seeds.emplace_back(faces[0], nullptr);
      seeds.emplace_back(faces[1], nullptr);
    }
  }
}

// Consults the determiner for each new seed, but only in automatic mode and when one is present.
// The time is added in either case.
void ConfigureManager2::DeterminePatternBehaviour(const std::vector<RefDefPair>& seeds) {
  double timer = 0.0;
  Timer::Start(timer);
  const ConfigureOptions* options = GetInteraction()->GetConfigureOptions();
  if (options != nullptr &&
      options->GetPatternBehaviourType() == ZEM::PatternBehaviourTypeAutomatic &&
      m_patternBehaviourDeterminer != nullptr)
    for (const RefDefPair& seed : seeds) m_patternBehaviourDeterminer->DeterminePatternBehaviour(seed);
  GetInteraction()->GetInfoCollector().IncrementExpandDeterminePatternbehaviourTime(
      Timer::ElapsedSeconds(timer), NestedTiming());
}

// Walks outwards from the seed in waves: the pairs found from one wave form the next, until a wave
// is empty. A failure returns at once, leaving the pairs visited so far in reached.
bool ConfigureManager2::ExhaustiveRigidAndInstancePropagation(const RefDefPair& seed,
                                                               std::vector<RefDefPair>& reached) {
  std::vector<RefDefPair> work{seed};
  RefDefPairSet walked;
  InstanceSet instances;
  while (!work.empty()) {
    std::vector<RefDefPair> next;
    for (const RefDefPair& pair : work) {
      // This set outlives the call, so a pair is walked once across seeds and expansions. This
      // also ends the walk when rigid groups refer back to each other.
      if (!m_processedRefsForRigidExpansion.insert(pair).second) continue;
      reached.push_back(pair);
      std::vector<RefDefPair> group;
      if (!ExpandRigid(pair, group, walked, instances)) return false;
      next.insert(next.end(), group.begin(), group.end());
      // A group of one ties nothing together, so a collection needs at least two members.
      if (group.size() >= 2) {
        m_rigidCollections.AddCollection(group);
        // The group is also split by instance when the pair has one, or when its entity does not
        // belong to a valid body.
        if (pair.second != nullptr || !ZEMBody::FromEntity(pair.first).IsValid())
          AddPerInstanceRigidCollections(group);
      }
      // The other pairs of the same entity join the next wave, so the walk also passes between its
      // occurrences and not only along rigid groups.
      CollectRefDefPairsForEntity(pair, next, false);
    }
    work.swap(next);
  }
  return true;
}

// The rigid group of one pair; the work sets are shared by the pairs of one propagation.
bool ConfigureManager2::ExpandRigid(const RefDefPair& pair, std::vector<RefDefPair>& group,
                                    RefDefPairSet& processed, InstanceSet& instances) {
  // The search requires this output, but its value is not used here; callers judge by the size of
  // the group.
  bool inRigidGroup = false;
  return FindRigidlyConnectedEntities(pair, group, processed, instances, inRigidGroup);
}

// Splits a group into one collection per instance and leaves out pairs without an instance. If a
// and b are in one instance, c is alone in another and d has none, only a and b form a collection.
void ConfigureManager2::AddPerInstanceRigidCollections(const std::vector<RefDefPair>& group) {
  std::map<Instance*, std::vector<RefDefPair>, TaggedEntityPtrLessThan> byInstance;
  for (const RefDefPair& pair : group)
    if (pair.second != nullptr) byInstance[pair.second].push_back(pair);
  for (const auto& [instance, pairs] : byInstance)
    if (pairs.size() >= 2) m_rigidCollections.AddCollection(pairs);
}

}  // namespace ZEMUNIT015
