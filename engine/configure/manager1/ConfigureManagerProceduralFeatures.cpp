// The procedural-feature handler: rigid features reached through their faces, their coordinate
// systems or their unders, complex features handled at once or deferred to the end of the level,
// the relations, rules and equations of a complex feature's construction callback, and the plate
// whose thickness faces may tip.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <map>
#include <set>

#include "configure/base/EquationData.h"
#include "configure/base/TippingData.h"
#include "configure/manager1/ConfigureManager.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// The rigid feature a rigid-to-NCS coordinate system stands for; 0 otherwise.
int32_t ConfigureManager::RigidToNCSFeature(CoordinateSystem* system) {
  // The starting value matters: if the call below leaves it untouched, the comparison fails and
  // the result is 0.
  int kind = ZEM::CoordinateSystemConstrainingTypeAxisLocking;
  system->GetUpdatedConstrainingData(kind);
  if (kind != ZEM::CoordinateSystemConstrainingTypeRigidToNCS) return 0;
  const int32_t entity = system->GetCoordinateSystemEntity();
  // Even a system constrained rigid to NCS gives 0 when its entity is not a rigid feature, so
  // callers can treat a nonzero result as a rigid feature's tag.
  return KWMUtils::FeatAskType(m_interaction->GetVersion(), entity) == KWM_feat_rigid_c ? entity
                                                                                         : 0;
}

// Adds to the list without clearing it, so a caller can pass a list that already holds the
// feature's faces. A feature without a coordinate system leaves the list as it was.
void ConfigureManager::AppendFeatureCoordinateSystemEntities(int32_t feature,
                                                             std::vector<int32_t>& out) {
  CoordinateSystem* system = m_interaction->FindCoordinateSystem(feature, nullptr);
  if (system == nullptr) return;
  system->AppendReferenceEntities(out);
  system->AppendAuxiliaryBodyFaces(out);
}

// Feeds both queues of the propagation: the work list, from which further data is reached, and the
// seeds from which relations are looked up. The definition part of each pair is null because the
// caller has bare entities.
void ConfigureManager::PushFeatureEntities(const std::vector<int32_t>& entities,
                                           std::vector<RefDefPair>& workList,
                                           std::vector<RefDefPair>& relationSeeds) {
  for (int32_t entity : entities) {
    CollectRefDefPairsForEntity(RefDefPair(entity, nullptr), workList, true);
    AddEntityToRelationSeeds(entity, nullptr, relationSeeds);
  }
}

// Chooses when a complex feature runs. Without propagation its callback is run here and its result
// returned. With propagation the feature is only noted in the caller's list, and success means
// noted, not handled.
ZEM::ResultType ConfigureManager::HandleOrDeferComplexFeature(int level, int32_t feature,
                                                              std::vector<RefDefPair>& workList,
                                                              std::vector<RefDefPair>& relationSeeds,
                                                              bool purityFlag,
                                                              std::vector<int>* deferred,
                                                              bool movePlates) {
  // The null last argument means that no tipping data is collected on this immediate path.
  if (!m_propagationEnabled)
    return AddComplexProceduralFeatureData(level, feature, workList, relationSeeds, purityFlag,
                                           nullptr);
  // Without a list to receive it the feature is left to the caller that has one.
  if (deferred == nullptr) return ZEM::ResultTypeSuccess;
  // The list may receive the same feature twice, once as owner and once as dependent.
  // AddComplexProceduralFeatureData ignores the second run, because it records each feature before
  // working on it.
  deferred->push_back(feature);
  if (!movePlates) return ZEM::ResultTypeSuccess;
  FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(feature);
  std::vector<int32_t> topols, values;
  // Lack of parameters or topology is not an error here: the feature is already in the list, and
  // just the plate bookkeeping is left out.
  if (params == nullptr || !KWMUtils::FeatAskTopols(feature, *params, topols, values))
    return ZEM::ResultTypeSuccess;
  for (int32_t topol : topols) {
    if (!m_interaction->GetLXUtils().EntityIsFace(topol) || !m_interaction->FaceIsLayerFace(topol))
      continue;
    const int32_t plate = m_interaction->FaceGetPlate(topol);
    if (plate == 0) continue;
    // A plate whose layer face belongs to a deferred feature stops being a candidate for staying
    // fixed, and is remembered in the second set. Faces that are not layer faces, or have no
    // plate, do not affect this.
    m_potentialFixedPlates.RemovePlate(plate);
    m_deferredFeaturePlates.insert(plate);
  }
  return ZEM::ResultTypeSuccess;
}

// Works in two passes over one entity. The first takes features that own the entity or stand for
// its coordinate systems, the second takes features that depend on it. Rigid features are turned
// into found data directly, while complex ones go through HandleOrDeferComplexFeature. Coincident
// faces are added last, and are not reached after an early return.
ZEM::ResultType ConfigureManager::AddProceduralFeatureData(int level, const RefDefPair& pair,
                                                           std::vector<RefDefPair>& workList,
                                                           std::vector<RefDefPair>& relationSeeds,
                                                           bool purityFlag,
                                                           std::vector<int>* deferred) {
  // An operation that offsets plate thickness faces lifts both fixed-reference filters in this
  // method: the one on the entity itself and the one on the unders of dependent features.
  const bool offsetFaces =
      m_operationsManager->HasOperationsOfType(ZEM::OperationTypeOffsetFacesPlateThickness);
  const int32_t entity = pair.first;
  if (!offsetFaces && m_fixedReferences.IsFixed(RefDefPair(entity, nullptr)))
    return ZEM::ResultTypeSuccess;
  std::vector<Reference*> references;
  m_interaction->FindInReferenceMap(pair.first, pair.second, references);
  // With several references the entity has no single one to follow, so nothing is added for it,
  // not even coincident face data. No reference at all is fine and merely skips the coordinate
  // system lookup.
  if (references.size() > 1) return ZEM::ResultTypeSuccess;
  const ZEM::Version version = m_interaction->GetVersion();

  // The features that own the entity or stand for its coordinate systems; repeats kept.
  std::vector<int32_t> candidates;
  if (const int32_t owner = m_interaction->TopolGetFeature(entity); owner != 0)
    candidates.push_back(owner);
  if (references.size() == 1) {
    std::vector<CoordinateSystem*> systems;
    references.front()->GetCoordinateSystems(systems);
    if (systems.size() == 1)
      if (const int32_t feature = RigidToNCSFeature(systems.front()); feature != 0)
        candidates.push_back(feature);
  }
  // A face may also lie on an auxiliary body that represents coordinate systems. All systems
  // mapped to that body are tried, unlike the reference lookup above, which needs exactly one.
  if (m_interaction->GetLXUtils().EntityIsFace(entity)) {
    const auto found = GetAuxiliaryBodyToCSysMap().find(m_interaction->EntityGetParentBody(entity));
    if (found != GetAuxiliaryBodyToCSysMap().end())
      for (CoordinateSystem* system : found->second)
        if (const int32_t feature = RigidToNCSFeature(system); feature != 0)
          candidates.push_back(feature);
  }

  for (int32_t feature : candidates) {
    if (KWMUtils::FeatIsOfType(version, feature, KWM_feat_rigid_c)) {
      // The insertion doubles as the test for repeats. If candidates holds 40 twice, the first 40
      // is handled and the second is skipped, as is a 40 already handled for another entity.
      if (!m_processedProceduralFeatures.insert(feature).second) continue;
      ConfigureFoundData datum(ConfigureFoundDataTypeFeature, feature, false, level);
      datum.SetFoundSolverFlag(m_impliedPatterns.count(feature) != 0);
      m_foundData.AddData(datum);
      std::vector<int32_t> faces;
      if (FeatureMultipleBodyParameters* params =
              m_interaction->GetFeatureMultipleBodyParameters(feature))
        KWMUtils::FeatAskTopolList(feature, *params, faces);
      // Coordinate system entities join the faces before the owner test, so a selected entity
      // among them can also keep the owner from becoming potentially fixed.
      AppendFeatureCoordinateSystemEntities(feature, faces);
      int32_t owner = 0;
      if (m_interaction->HasOwningRigidFeature(feature, &owner, nullptr, nullptr)) {
        // The coordinate system rules are generated whether or not the owner may be fixed; just
        // the fixing candidate depends on the test.
        if (CanOwnerBePotentiallyFixed(feature, faces)) AddPotentialFixedEntity(owner, level);
        GenerateRigidFeatureCSysRules(feature, owner, level);
      }
      PushFeatureEntities(faces, workList, relationSeeds);
    } else if (m_interaction->TopolIsRemainVariational(entity)) {
      // The first failing feature ends the handler: a later success must not hide it.
      const ZEM::ResultType code = HandleOrDeferComplexFeature(
          level, feature, workList, relationSeeds, purityFlag, deferred, true);
      if (code != ZEM::ResultTypeSuccess) return code;
    }
  }

  std::vector<int32_t> dependents;
  m_interaction->EntityGetDependentProceduralFeatures(entity, dependents);
  for (int32_t feature : dependents) {
    const int32_t type = KWMUtils::FeatAskType(version, feature);
    FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(feature);
    std::vector<int32_t> unders;
    if (params != nullptr) KWMUtils::FeatAskUnders(feature, *params, unders, nullptr);
    // For an empty list this is false, so a feature without unders gets past the next check only
    // when thickness faces are being offset.
    const bool anyFree = std::any_of(unders.begin(), unders.end(), [this](int32_t under) {
      return !m_fixedReferences.IsFixed(RefDefPair(under, nullptr));
    });
    if (!offsetFaces && !anyFree) continue;
    if (type == KWM_feat_rigid_c) {
      // This set is separate from the processed features because a feature already handled through
      // its own faces still needs a datum for its unders.
      if (!m_handledRPFUnderFeatures.insert(feature).second) continue;
      int32_t owner = 0;
      if (!m_interaction->HasOwningRigidFeature(feature, &owner, nullptr, nullptr)) continue;
      std::vector<int32_t> faces;
      // The feature's own faces are collected just on its first handling. If the owner pass has
      // already queued them, the insertion fails and the list starts empty, so only unders and
      // coordinate system entities are pushed below.
      if (m_processedProceduralFeatures.insert(feature).second && params != nullptr)
        KWMUtils::FeatAskTopolList(feature, *params, faces);
      faces.insert(faces.end(), unders.begin(), unders.end());
      // A feature without unders has nothing that could define its rigidity.
      bool define = !unders.empty();
      // One under that cannot define the rigidity is enough to clear the flag, so the remaining
      // unders need no test.
      for (int32_t under : unders)
        if (!CanDefineRPFUnderRigidity(under, feature, true, false)) {
          define = false;
          break;
        }
      ConfigureFoundData datum(ConfigureFoundDataTypeRPFUnder, feature, false, level);
      datum.SetFoundSolverFlag(m_impliedPatterns.count(feature) != 0);
      datum.SetDefineRPFUnderRigidity(define);
      m_foundData.AddData(datum);
      GenerateRigidFeatureCSysRules(feature, owner, level);
      AppendFeatureCoordinateSystemEntities(feature, faces);
      PushFeatureEntities(faces, workList, relationSeeds);
    } else if (type == KWM_feat_complex_c) {
      // Plates are left alone here, since the entity is something the complex feature depends on
      // and not part of its own topology.
      const ZEM::ResultType code = HandleOrDeferComplexFeature(
          level, feature, workList, relationSeeds, purityFlag, deferred, false);
      if (code != ZEM::ResultTypeSuccess) return code;
    }
  }
  AddCoincidentFaceData(level, entity, workList, relationSeeds, purityFlag);
  return ZEM::ResultTypeSuccess;
}

// Runs the construction callback of a complex feature and turns the returned relations, rules and
// equations into found data. Pairs reached on the way are gathered apart and handed to the work
// list at the end.
ZEM::ResultType ConfigureManager::AddComplexProceduralFeatureData(
    int level, int32_t feature, std::vector<RefDefPair>& workList,
    std::vector<RefDefPair>& relationSeeds, bool purityFlag, std::vector<TippingData>* tipping) {
  // Recording the feature before the callback makes a repeated request return success at once, so
  // its objects are not registered twice.
  if (!m_processedProceduralFeatures.insert(feature).second) return ZEM::ResultTypeSuccess;
  m_handledComplexFeatures.push_back(feature);
  m_foundData.AddData(ConfigureFoundData(ConfigureFoundDataTypeFeature, feature, false, level));
  ZEM::Array<int> objects;
  ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>> equations;
  ZEM::ResultType result = CPFConstructionCallback(feature, objects, equations);
  if (result != ZEM::ResultTypeSuccess) return result;

  // Kept apart from the work list so that the tipping step sees just what this feature reached,
  // not pairs queued by others.
  std::vector<RefDefPair> reached;
  std::vector<Rule*> rules;
  // The callback returns tags, not pointers, so each is looked up. The first object that is
  // neither relation nor rule sets the error code and ends the loop.
  for (int i = 0; i < objects.GetSize() && result == ZEM::ResultTypeSuccess; ++i) {
    TaggedEntity* object = m_interaction->GetTagManager()->FindTaggedEntityFromTag(objects[i]);
    const uint32_t objectType = object != nullptr ? object->GetObjectType() : 0;
    if (objectType == ZEM::ObjectTypeRelation) {
      auto* relation = static_cast<Relation*>(object);
      m_interaction->RegisterFeatureObject(relation);
      // The relation is tied to its feature before its data is added, so code run by
      // AddRelationData can already see the link.
      relation->SetProceduralFeature(feature);
      AddRelationData(level, relation, feature, reached, relationSeeds, purityFlag);
    } else if (objectType == ZEM::ObjectTypeRule) {
      auto* rule = static_cast<Rule*>(object);
      rules.push_back(rule);
      m_interaction->RegisterFeatureObject(rule);
      AddRuleData(level, rule, reached, relationSeeds);
    } else {
      result = ZEM::ResultTypeCallbackObjectNotRelationOrRule;
    }
  }
  if (result == ZEM::ResultTypeSuccess) {
    // Rules are passed on together once the loop has accepted the whole object list. The level is
    // given only while propagating; otherwise -1 takes its place.
    AddProceduralFeatureRules(rules, m_propagationEnabled, m_propagationEnabled ? level : -1);
    result = AddEquationData(level, equations, feature, reached, relationSeeds, purityFlag);
  }
  if (tipping != nullptr) AddThicknessFaceTippingData(feature, reached, *tipping);
  workList.insert(workList.end(), reached.begin(), reached.end());
  return result;
}

// Converts each row of terms into one equation datum. An unusable relation returns an error at
// once, leaving data from earlier rows in place.
ZEM::ResultType ConfigureManager::AddEquationData(
    int level, ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>>& equations, int32_t feature,
    std::vector<RefDefPair>& workList, std::vector<RefDefPair>& relationSeeds, bool purityFlag) {
  for (int i = 0; i < equations.GetSize(); ++i) {
    EquationDataForRelation equation;
    const ZEM::Array<ZEM::IntegerDoublePair>& terms = equations[i];
    for (int j = 0; j < terms.GetSize(); ++j) {
      Relation* relation = nullptr;
      // Tag 0 marks a term without a relation. A row of (12, 2.0) and (0, -5.0) becomes relation
      // 12 with 2.0 and a null relation with -5.0.
      if (const int32_t tag = terms[j].GetInteger(); tag != 0) {
        relation = m_interaction->GetTagManager()->FindRelationFromTag(tag);
        // A relation takes part only if it exists, is not being edited and has a type that carries
        // a value.
        if (relation == nullptr || m_operationsManager->IsRelationBeingEdited(relation) ||
            !Relation::IsValueType(relation->GetType()))
          return ZEM::ResultTypeEquationRelationUnusable;
        AddRelationData(level, relation, feature, workList, relationSeeds, purityFlag);
        m_operationsManager->AddEquationRelation(relation);
      }
      equation.AddTerm(relation, terms[j].GetDouble());
    }
    TestAddFoundData(
        ConfigureFoundData(ConfigureFoundDataTypeEquation, equation, false, level, feature));
  }
  return ZEM::ResultTypeSuccess;
}

void ConfigureManager::AddThicknessFaceTippingData(int32_t feature,
                                                   const std::vector<RefDefPair>& pairs,
                                                   std::vector<TippingData>& tipping) {
  LXUtils& lx = m_interaction->GetLXUtils();
  // A set, because one thickness face can be reached through itself, its edges and its vertices,
  // yet must count once.
  std::set<int32_t> thickness;
  for (const RefDefPair& pair : pairs) {
    std::vector<int32_t> faces;
    const int32_t kind = lx.EntityAskClass(pair.first);
    if (kind == LX_CLASS_face)
      faces.push_back(pair.first);
    else if (kind == LX_CLASS_edge)
      lx.EdgeAskFaces(pair.first, faces);
    else if (kind == LX_CLASS_vertex)
      lx.VertexAskFaces(pair.first, faces);
    for (int32_t face : faces)
      if (m_interaction->FaceIsThicknessFace(face)) thickness.insert(face);
  }
  if (thickness.empty()) return;
  std::vector<int32_t> underList;
  if (FeatureMultipleBodyParameters* params =
          m_interaction->GetFeatureMultipleBodyParameters(feature))
    KWMUtils::FeatAskUnders(feature, *params, underList, nullptr);
  const std::set<int32_t> unders(underList.begin(), underList.end());
  std::map<int32_t, std::vector<int>> byPlate;
  for (int32_t face : thickness) {
    // Only faces the feature is built on remain, and those carrying a complex feature themselves
    // drop out.
    if (m_interaction->TopolHasComplexFeature(face) || unders.count(face) == 0) continue;
    byPlate[m_interaction->FaceGetPlate(face)].push_back(face);
  }
  // Choosing a side makes sense only between two plates. The map is ordered by plate tag, so its
  // first and last entries are the two.
  if (byPlate.size() != 2) return;
  const int32_t first = byPlate.begin()->first;
  const int32_t second = byPlate.rbegin()->first;
  int32_t joint = 0;
  if (!KWMUtils::PlatesFindJoint(m_interaction->GetVersion(), first, second, joint, nullptr))
    return;
  int32_t chosen = 0;
  const bool firstFixed = HasFixedLayerFace(first);
  // If just one plate has a fixed layer face, that plate is chosen. If both or neither have one,
  // the propagation order decides.
  if (firstFixed != HasFixedLayerFace(second)) {
    chosen = firstFixed ? first : second;
  } else {
    // The plate met later in the propagation tips; a plate without record counts as next level.
    const auto key = [this](int32_t plate) {
      const auto record = m_featureDependencyRecords.find(plate);
      return record == m_featureDependencyRecords.end()
                 ? std::make_pair(m_propagationLevel + 1, 0)
                 : std::make_pair(record->second.level, record->second.pass);
    };
    // Pairs compare by level, then by pass: (2, 3) beats (2, 1), and (3, 0) beats both. Equal
    // keys, as for two plates without records, choose neither, and no tipping data is made.
    if (key(first) > key(second))
      chosen = first;
    else if (key(second) > key(first))
      chosen = second;
  }
  if (chosen != 0) CreateTippingData(byPlate[chosen], tipping);
}

// Drops from the list the given face and the other faces that share a rigid feature with it,
// through ownership or dependence. If face 10 and face 11 both belong to feature 40, both go. A
// tag that is not a face leaves the list untouched.
void ConfigureManager::RemoveRPFDependenciesToFace(int32_t face, std::vector<int>& faces) {
  LXUtils& lx = m_interaction->GetLXUtils();
  if (!lx.EntityIsFace(face)) return;
  const auto first = std::find(faces.begin(), faces.end(), face);
  if (first != faces.end()) faces.erase(first);
  // The rigid feature owning a face and, for a planar face, the rigid features depending on it.
  auto featuresOf = [&](int32_t tag) {
    std::vector<int32_t> features;
    if (const int32_t owner = m_interaction->TopolGetRigidFeature(tag); owner != 0)
      features.push_back(owner);
    if (lx.TopolAskGeometryClass(tag) == LX_CLASS_plane)
      m_interaction->EntityGetDependentRigidFeatures(tag, features);
    return features;
  };
  const std::vector<int32_t> own = featuresOf(face);
  // The face itself has already been taken out at this point; without rigid features there is
  // nothing to share.
  if (own.empty()) return;
  const std::set<int32_t> features(own.begin(), own.end());
  std::erase_if(faces, [&](int other) {
    // Edges, vertices and other tags that are not faces stay in the list.
    if (!lx.EntityIsFace(other)) return false;
    for (int32_t feature : featuresOf(other))
      if (features.count(feature) != 0) return true;
    return false;
  });
}

}  // namespace ZEMUNIT015
