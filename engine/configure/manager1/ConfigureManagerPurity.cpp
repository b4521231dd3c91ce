// Purity: whether an entity is tied to the rest of the model only by the connection being
// propagated, so that the data reaching it can be treated as rigid or left out.
#include <kwm/kwm.h>

#include <algorithm>
#include <deque>

#include "configure/manager1/ConfigureManager.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The only options whose answers the purity cache keeps.
bool IsStandardQuestion(bool countFoundObjects, Object* ignoredObject, bool checkDependentBlends,
                        int32_t plate, bool acceptSupportedRelationEnds, bool checkBoundary) {
  // These values must match the arguments IsPureCached passes to IsPureZEMEntity. If one side
  // changes alone, answers to a different question would be read from the cache.
  return !countFoundObjects && ignoredObject == nullptr && checkDependentBlends && plate == 0 &&
         acceptSupportedRelationEnds && checkBoundary;
}

}  // namespace

// Entities the user selected or that may tip in an adaptive lift are being acted on directly, so
// IsPureZEMEntity rejects them. The operations manager may be null, in which case the selection
// alone decides.
bool ConfigureManager::IsSelectedOrTippingFace(int32_t entity) {
  if (m_flattenedSelection.count(entity) != 0) return true;
  return m_operationsManager != nullptr &&
         m_operationsManager->GetAdaptiveLiftPotentialTippingFaces().count(
             RefDefPair(entity, nullptr)) != 0;
}

// Combines the test on referencing objects with tests on features, blends, plates and boundary,
// and fails at the first one that does not hold. Its recursion is bounded: calls for blends turn
// off both the blend and boundary checks, and calls for boundary entities turn off the boundary
// check.
bool ConfigureManager::IsPureZEMEntity(int32_t tag, bool countFoundObjects, Object* ignoredObject,
                                       bool checkDependentBlends, int32_t plate,
                                       bool acceptSupportedRelationEnds, bool checkBoundary) {
  if (IsSelectedOrTippingFace(tag) || IsImpureDueToBlendRadiusChangeControl(tag)) return false;
  if (!IsPureZEMEntityObjectCheck(tag, countFoundObjects, ignoredObject,
                                  acceptSupportedRelationEnds))
    return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  const bool isFace = lx.EntityIsFace(tag);
  if (isFace) {
    // A rigid feature holds the face with its other faces, so neither owning one nor being
    // depended on by one is compatible with purity.
    if (m_interaction->TopolHasRigidFeature(tag)) return false;
    std::vector<int32_t> features;
    m_interaction->EntityGetDependentFeatures(tag, features);
    for (int32_t feature : features) {
      const int32_t type = KWMUtils::FeatAskType(m_interaction->GetVersion(), feature);
      if (type == KWM_feat_rigid_c) return false;
      if (type != KWM_feat_complex_c) continue;
      FeatureMultipleBodyParameters* params =
          m_interaction->GetFeatureMultipleBodyParameters(feature);
      std::vector<int32_t> unders;
      // For a complex feature the unders coincident with this face matter. Each must itself carry
      // a non-variational complex feature. Without parameters the list stays empty and the feature
      // raises no objection.
      if (params != nullptr) KWMUtils::FeatFindCoincidentUnders(feature, tag, *params, unders);
      for (int32_t under : unders)
        if (!m_interaction->TopolHasNonVariationalComplexFeature(under)) return false;
    }
  }
  if (checkDependentBlends && isFace) {
    std::vector<int32_t> blends;
    m_interaction->EntityGetDependentBlends(tag, blends);
    // Blends that are not analytic are not examined. The ignored object is not passed on, so a
    // blend is judged against all its own objects.
    for (int32_t blend : blends)
      if (lx.FaceIsAnalytic(blend) &&
          !IsPureZEMEntity(blend, countFoundObjects, nullptr, false, plate, false, false))
        return false;
  }
  if (isFace) {
    const int32_t ownPlate = m_interaction->FaceGetPlate(tag);
    // The plate argument names the one plate the face may belong to. With plate 0 a face of plate
    // 7 is impure; with plate 7 it goes on to the next tests. A face without a plate passes either
    // way.
    if (ownPlate != 0 && ownPlate != plate) return false;
    if (m_interaction->FaceIsLayerFace(tag)) {
      // A plate healed over its connectors is not held by its layer faces alone.
      if (const PlateConstruction* construction = m_interaction->FindPlateConstruction(ownPlate)) {
        std::vector<Reference*> healPlanes;
        construction->GetHealPlanes(healPlanes);
        if (!healPlanes.empty()) return false;
      }
      std::vector<int32_t> joints;
      KWMUtils::PlateAskJoints(m_interaction->GetVersion(), ownPlate, &joints, nullptr);
      // A bend at any joint of the plate ties the layer face to the neighbouring plate, so it is
      // not pure.
      for (int32_t joint : joints)
        if (m_interaction->FindBendConstruction(joint) != nullptr) return false;
    }
  }
  if (!checkBoundary) return true;
  std::vector<int32_t> boundary;
  // A reblend face matches neither branch and is judged without its boundary. An edge that is a
  // section entity is likewise not followed to its vertices.
  if (isFace && !IsReblend(tag, nullptr, nullptr)) {
    lx.FaceAskEdgesAndVertices(tag, boundary);
  } else if (lx.EntityIsEdge(tag) && !m_interaction->IsASectionEntity(tag)) {
    lx.EdgeAskVertices(tag, boundary);
  }
  for (int32_t entity : boundary) {
    if (entity == 0) continue;
    // Boundary entities are tested with the same options, but not their own boundary, since the
    // face's list already holds both edges and vertices.
    if (!IsPureZEMEntity(entity, countFoundObjects, ignoredObject, checkDependentBlends, plate,
                         acceptSupportedRelationEnds, false))
      return false;
  }
  return true;
}

// Judges an entity by the objects that own references to it. One owner that ties it to something
// else makes it impure; relaxed objects, and those created by the current work, are mostly let
// through.
bool ConfigureManager::IsPureZEMEntityObjectCheck(int32_t tag, bool countFoundObjects,
                                                  Object* ignoredObject,
                                                  bool acceptSupportedRelationEnds) {
  if (IsEntityOnListedBody(tag, nullptr) || IsEntityAssociatedWithUnRelaxedRule(tag, true))
    return false;
  std::vector<Reference*> references;
  // An entity that is the source of a section is also held by whatever refers to the section
  // entities, so their references are gathered with its own.
  if (m_interaction->IsASourceEntityForSection(tag, nullptr)) {
    std::vector<int32_t> sectionEntities;
    m_interaction->GetSectionEntitiesIncludingVertices(tag, sectionEntities);
    for (int32_t entity : sectionEntities)
      Reference::FindInteractionReferences(m_interaction, entity, references, false);
  }
  Reference::FindInteractionReferences(m_interaction, tag, references, false);
  for (Reference* reference : references) {
    std::vector<Object*> owners;
    reference->GetObjects(owners);
    for (Object* owner : owners) {
      // The ignored object lets a caller ask whether anything besides itself holds the entity, as
      // IsPureCoordinateSystemObjectCheck does.
      if (owner == nullptr || owner == ignoredObject) continue;
      bool pure = true;
      switch (owner->GetObjectType()) {
        case ZEM::ObjectTypeRelation: {
          auto* relation = static_cast<Relation*>(owner);
          if (IsRelationRelaxed(relation)) break;
          // A created relation does not count against purity unless it was also found and the
          // caller counts found objects. Created and found gives pure with countFoundObjects
          // false, but goes on to the end test with it true.
          if (IsRelationCreated(relation) && (!IsRelationFound(relation) || !countFoundObjects))
            break;
          // A remaining relation is tolerated only if the caller accepts supported ends, the
          // relation has end data and this reference is such an end.
          pure = acceptSupportedRelationEnds && !relation->GetEndDataMap().empty() &&
                 IsSupportedRelationEnd(relation, reference);
          break;
        }
        case ZEM::ObjectTypeVirtualVertex:
          pure = IsVirtualVertexUsable(static_cast<VirtualVertex*>(owner), countFoundObjects);
          break;
        case ZEM::ObjectTypeRule: {
          auto* rule = static_cast<Rule*>(owner);
          // Only an application-defined rule that is not relaxed makes the entity impure.
          pure = rule->GetState() == ZEM::RuleStateRelax || !rule->IsApplicationDefined();
          break;
        }
        case ZEM::ObjectTypeEquivalenceClass: {
          auto* cls = static_cast<EquivalenceClass*>(owner);
          // Being the head of a class that is not relaxed rules out the member relaxation
          // exemption below. Such a head can still pass through the test for created classes.
          const bool headOfUnrelaxed =
              cls->GetHeadReference() == reference && !IsEquivalenceClassRelaxed(cls);
          if (!headOfUnrelaxed &&
              ((cls->GetHeadReference() == reference && IsEquivalenceClassMemberRelaxed(cls)) ||
               IsEquivalenceClassMemberRelaxed(reference)))
            break;
          // The same rule as for created relations: a class made by the current work counts only
          // when it was also found and found objects are counted.
          if (IsEquivalenceClassCreated(cls) &&
              (!IsEquivalenceClassFound(cls) || !countFoundObjects))
            break;
          pure = false;
          break;
        }
        case ZEM::ObjectTypeUserDefinedPattern:
        case ZEM::ObjectTypeRectangularPattern:
        case ZEM::ObjectTypeCircularPattern:
          pure = IsPureZEMEntityPatternCheck(static_cast<Pattern*>(owner), tag);
          break;
        // These two object types put no restriction on the entity.
        case ZEM::ObjectTypeContourFlange:
        case ZEM::ObjectTypeCorner:
          break;
        // Object types without a case of their own count as a tie, so a newly added type makes its
        // entities impure until it gets a case.
        default:
          pure = false;
      }
      if (!pure) return false;
    }
    // A reference to sections may have no owner at all, in which case the loop above had nothing
    // to judge. It then counts against purity if its entity is an initial seed.
    if (owners.empty() && reference->DoesReferToSections() != nullptr &&
        IsInitialSeedEntity(reference->GetEntityTag()))
      return false;
  }
  return true;
}

// Membership in a pattern is accepted just for blends and chamfers that follow their unders. Other
// entities are impure here.
bool ConfigureManager::IsPureZEMEntityPatternCheck(Pattern* pattern, int32_t tag) {
  std::vector<int> unders;
  if (!IsReblend(tag, nullptr, &unders)) {
    std::vector<int32_t> chamferUnders;
    if (!IsChamfer(tag, &chamferUnders)) return false;
    unders.assign(chamferUnders.begin(), chamferUnders.end());
  }
  if (m_operationBlendFaces.count(tag) != 0) return false;
  const int occurrence = pattern->FindOccurrenceFromTag(tag, nullptr, false);
  // A face that is in no occurrence is not held by the pattern.
  if (occurrence < 1) return true;
  // The unders must sit in the same occurrence as the blend. With the blend in occurrence 3,
  // unders in 3 and 3 pass, while 3 and 2 fail.
  for (int under : unders)
    if (pattern->FindOccurrenceFromTag(under, nullptr, false) != occurrence) return false;
  return true;
}

// Passes the system itself as the ignored object; otherwise its own references could count as a
// tie. Initial seeds fail outright, and supported relation ends are not accepted.
bool ConfigureManager::IsPureCoordinateSystemObjectCheck(CoordinateSystem* cs) {
  std::vector<int32_t> entities;
  cs->AppendReferenceEntities(entities);
  for (int32_t entity : entities)
    if (IsInitialSeedEntity(entity) || !IsPureZEMEntityObjectCheck(entity, false, cs, false))
      return false;
  return true;
}

// Requires the feature's coordinate system, its faces and the faces of the auxiliary body to be
// free of outside objects. Only the object check is used, not IsPureZEMEntity, which would reject
// a face just for having a rigid feature.
bool ConfigureManager::IsPureRPFObjectCheck(int32_t feature, bool checkBoundary) {
  CoordinateSystem* cs = m_interaction->FindCoordinateSystem(feature, nullptr);
  if (cs != nullptr && !IsPureCoordinateSystemObjectCheck(cs)) return false;
  std::vector<int32_t> faces, values;
  FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(feature);
  if (params != nullptr) KWMUtils::FeatAskTopols(feature, *params, faces, values);
  if (cs != nullptr) cs->AppendAuxiliaryBodyFaces(faces);
  auto passes = [this](int32_t entity) {
    return !IsInitialSeedEntity(entity) && IsPureZEMEntityObjectCheck(entity, false, nullptr, false);
  };
  // Neighbouring faces share edges and vertices, so each boundary entity is checked once.
  std::set<int32_t> examined;
  LXUtils& lx = m_interaction->GetLXUtils();
  for (int32_t face : faces) {
    if (!passes(face)) return false;
    if (!checkBoundary) continue;
    std::vector<int32_t> boundary;
    lx.FaceAskEdges(face, boundary);
    lx.FaceAskVertices(face, boundary);
    for (int32_t entity : boundary)
      if (examined.insert(entity).second && !passes(entity)) return false;
  }
  return true;
}

// Extends the purity question to faces coincident with the given one and collects the impure ones.
// The caller's set is added to, not cleared.
bool ConfigureManager::IsPureWithCoincidentFaces(int32_t tag, std::set<int>& impure,
                                                 bool stopAtFirst, bool countFoundObjects,
                                                 bool checkDependentBlends,
                                                 bool acceptSupportedRelationEnds,
                                                 bool checkBoundary, Object* ignoredObject,
                                                 int32_t plate) {
  // Only the standard combination of options may use the cache, since it is keyed by entity alone
  // and cannot tell other options apart.
  const bool standard = IsStandardQuestion(countFoundObjects, ignoredObject, checkDependentBlends,
                                           plate, acceptSupportedRelationEnds, checkBoundary);
  return WalkCoincidentFaces(tag, impure, stopAtFirst, [&](int32_t entity) {
    return standard ? IsPureCached(entity)
                    : IsPureZEMEntity(entity, countFoundObjects, ignoredObject,
                                      checkDependentBlends, plate, acceptSupportedRelationEnds,
                                      checkBoundary);
  });
}

// Keeps one answer per entity. A stored answer is returned without another look at the model, so
// it reflects the state at the time of the first question.
bool ConfigureManager::IsPureCached(int32_t entity) {
  const auto cached = m_purityCache.find(entity);
  if (cached != m_purityCache.end()) return cached->second;
  const bool pure = IsPureZEMEntity(entity, false, nullptr, true, 0, true, true);
  m_purityCache.emplace(entity, pure);
  return pure;
}

// Walks outwards level by level through coincident faces, applying the given predicate to each
// entity. The result is false as soon as one fails and cannot turn true again.
bool ConfigureManager::WalkCoincidentFaces(int32_t tag, std::set<int>& impure, bool stopAtFirst,
                                           const std::function<bool(int32_t)>& isPure) {
  LXUtils& lx = m_interaction->GetLXUtils();
  bool answer = true;
  std::set<int32_t> visited;
  std::vector<int32_t> frontier{tag};
  while (!frontier.empty()) {
    std::vector<int32_t> next;
    for (int32_t entity : frontier) {
      // Coincidence leads back to faces already met. Without this test two coincident faces would
      // put each other in the frontier forever.
      if (!visited.insert(entity).second) continue;
      if (!isPure(entity)) {
        impure.insert(entity);
        answer = false;
        if (stopAtFirst) break;
      }
      // An entity that is not a face is still tested, but the walk goes no further from it. An
      // impure face is followed too when all impure ones are wanted.
      if (!lx.EntityIsFace(entity)) continue;
      std::vector<int32_t> coincident;
      KWMUtils::FaceFindCoincidentFaces(m_interaction->GetVersion(), entity, coincident, true,
                                        true);
      next.insert(next.end(), coincident.begin(), coincident.end());
    }
    frontier.swap(next);
  }
  return answer;
}

// The impure set is both input and output: entries the caller already put there count towards the
// decision, and for a tag that is not a face they are the only ones.
bool ConfigureManager::IsRequiredInSolver(int32_t tag, std::set<int>& impure,
                                          bool countFoundObjects, bool /*unused*/,
                                          int32_t plate) {
  if (m_interaction->GetLXUtils().EntityIsFace(tag))
    IsPureWithCoincidentFaces(tag, impure, false, countFoundObjects, true, true, true, nullptr,
                              plate);
  if (impure.empty()) return false;
  // None impure means not required, two or more means required. With exactly one, the answer
  // depends on whether a coincident face is among the excluded blend faces of the operation.
  if (impure.size() > 1) return true;
  return IsCoincidentWithOperationNonBlendFace(tag);
}

// Looks only at the coincident faces found by one query, without walking on from them as
// WalkCoincidentFaces does.
bool ConfigureManager::IsCoincidentWithOperationNonBlendFace(int32_t tag) {
  std::vector<int32_t> coincident;
  KWMUtils::FaceFindCoincidentFaces(m_interaction->GetVersion(), tag, coincident, true, true);
  for (int32_t face : coincident)
    if (m_operationExcludedBlendFaces.count(face) != 0) return true;
  return false;
}

// Decides whether a thickness face may simply move with its plate. The face and its dependent
// blends are tested first, then the other entities of a found datum that mentions the face.
bool ConfigureManager::IsThicknessFacePureEnoughToBeRigidToPlate(int32_t face, int32_t plate,
                                                                 bool countFoundObjects,
                                                                 bool allowComplexFeatures,
                                                                 bool noRecursion) {
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(m_interaction, face, references, false);
  // Only the behaviour of the first reference is looked at; a face without references is a
  // candidate.
  bool candidate = references.empty() ||
                   references.front()->GetBehaviour() != ZEM::ReferenceBehaviourPositioning;
  // Passing the plate lets the face belong to it without being impure for that reason.
  candidate = candidate && IsPureZEMEntity(face, countFoundObjects, nullptr, true, plate, true,
                                           true) &&
              !IsInitialSeedEntity(face);
  if (candidate && !allowComplexFeatures && m_interaction->EntityHasDependentComplexFeature(face))
    candidate = false;
  // A face of a complex feature is ruled out only while it remains variational, and this holds
  // even when dependent complex features are allowed.
  if (candidate && m_interaction->TopolHasComplexFeature(face) &&
      m_interaction->TopolIsRemainVariational(face))
    candidate = false;
  bool answer = candidate && !m_interaction->EntityIsBlend(face);
  std::vector<int32_t> blends;
  if (answer && m_interaction->EntityGetDependentBlends(face, blends)) {
    // Assigns as it tests, so the first impure blend leaves the answer false and ends the loop.
    for (int32_t blend : blends)
      if (!(answer = IsPureZEMEntity(blend, countFoundObjects, nullptr, true, plate, true, false)))
        break;
  }
  // The nested call below sets noRecursion. Otherwise two thickness faces in one datum would ask
  // about each other without end.
  if (!answer || noRecursion) return answer;
  for (const ConfigureFoundData& datum : m_foundData.GetDataVector()) {
    const std::vector<int32_t>& entities = datum.GetEntityData();
    if (std::find(entities.begin(), entities.end(), face) == entities.end()) continue;
    for (int32_t entity : entities) {
      if (entity == face) continue;
      // The partner is judged against its own plate, not the one passed in, because the two
      // thickness faces can lie on different plates.
      answer = m_interaction->FaceIsThicknessFace(entity)
                   ? IsThicknessFacePureEnoughToBeRigidToPlate(
                         entity, m_interaction->FaceGetPlate(entity), countFoundObjects,
                         allowComplexFeatures, true)
                   : IsPureZEMEntity(entity, countFoundObjects, nullptr, true, 0, false, false);
      if (!answer) break;
    }
    // Only the first datum that contains the face is considered.
    break;
  }
  return answer;
}

// Matters only while dragging by transform. The owner then loses its candidacy if a selected
// entity in the feature's own body has modelling behaviour; in other cases the answer is true.
bool ConfigureManager::CanOwnerBePotentiallyFixed(int32_t feature,
                                                  const std::vector<int32_t>& entities) {
  if (m_operationsManager == nullptr ||
      !m_operationsManager->HasOperationsOfType(ZEM::OperationTypeDragByTransform))
    return true;
  const ZEMBody body = m_interaction->EntityGetParentBody(feature);
  for (int32_t entity : entities) {
    if (m_flattenedSelection.count(entity) == 0) continue;
    if (!(m_interaction->EntityGetParentBody(entity) == body)) continue;
    ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourPositioning;
    // The behaviour is used only when the lookup succeeds, so an entity without one does not block
    // the owner.
    if (Reference::FindBehaviourForEntity(m_interaction, entity, behaviour) &&
        behaviour == ZEM::ReferenceBehaviourModelling)
      return false;
  }
  return true;
}

// A face that is not a reblend gives false, so false does not by itself mean impure. The cached
// answers can be used because found objects are not counted here.
bool ConfigureManager::IsDependentBlendPure(int32_t face, double* radius) {
  if (!IsReblend(face, radius, nullptr)) return false;
  std::set<int> impure;
  return WalkCoincidentFaces(face, impure, true,
                             [this](int32_t entity) { return IsPureCached(entity); });
}

// Counting found objects is not the standard question, so that path evaluates each face anew
// instead of reading the cache.
bool ConfigureManager::IsPureReblendChecked(int32_t face, double* radius,
                                            bool countFoundObjects) {
  if (!countFoundObjects) return IsDependentBlendPure(face, radius);
  if (!IsReblend(face, radius, nullptr)) return false;
  std::set<int> impure;
  return WalkCoincidentFaces(face, impure, true, [this](int32_t entity) {
    return IsPureZEMEntity(entity, true, nullptr, true, 0, true, true);
  });
}

// Found objects are counted for chamfers, which is why the cache is not used.
bool ConfigureManager::IsDependentChamferPure(int32_t face) {
  if (!m_interaction->EntityIsChamfer(face, nullptr)) return false;
  std::set<int> impure;
  return WalkCoincidentFaces(face, impure, true, [this](int32_t entity) {
    return IsPureZEMEntity(entity, true, nullptr, true, 0, true, true);
  });
}

// Applies the object check to each entity and, for faces, to their edges and vertices. An empty
// list is pure.
bool ConfigureManager::AreEntitiesObjectPure(int32_t /*unused*/,
                                             const std::vector<int32_t>& entities) {
  LXUtils& lx = m_interaction->GetLXUtils();
  std::set<int32_t> examined;
  auto passes = [&](int32_t entity) {
    // An entity seen before passes at once; had it failed, the method would already have returned.
    return !examined.insert(entity).second ||
           IsPureZEMEntityObjectCheck(entity, false, nullptr, false);
  };
  for (int32_t entity : entities) {
    if (!passes(entity)) return false;
    std::vector<int32_t> boundary;
    if (lx.EntityIsFace(entity)) lx.FaceAskEdgesAndVertices(entity, boundary);
    for (int32_t topol : boundary)
      if (!passes(topol)) return false;
  }
  return true;
}

// True only when the first group is pure and the second is not. Two pure or two impure groups give
// false, so neither is preferred. An empty second group counts as pure and also gives false.
bool ConfigureManager::ComparePurity(int32_t entity, const std::vector<int32_t>& first,
                                     const std::vector<int32_t>& second) {
  return !AreEntitiesObjectPure(entity, second) && AreEntitiesObjectPure(entity, first);
}

// An axis relation is satisfied by a fixed axis or by a fully fixed reference, a boundary relation
// only by the latter. Other kinds are never reported as fixed.
bool ConfigureManager::IsFixedForKind(const RefDefPair& pair, int kind) {
  if (kind == ZEM::RelationSubtypeBoundary) return IsFixedReference(pair);
  if (kind == ZEM::RelationSubtypeAxis) return IsFixedAxisReference(pair) || IsFixedReference(pair);
  return false;
}

// Tells whether the first side is pure while the second is not. An empty side counts as pure, so
// an empty second side gives false.
bool ConfigureManager::IsPlateSidePure(int32_t, const std::vector<int>& side1,
                                       const std::vector<int>& side2) {
  auto pure = [this](const std::vector<int>& faces) {
    return std::all_of(faces.begin(), faces.end(), [this](int face) {
      return IsPureZEMEntity(face, false, nullptr, true, 0, true, true);
    });
  };
  return pure(side1) && !pure(side2);
}

}  // namespace ZEMUNIT015
