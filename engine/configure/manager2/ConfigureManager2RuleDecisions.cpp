// Whether the second configure makes an internal-freedom, a canted or a slide-prevention rule
// for an entity, and whether the axis of a reblend or of a same-axis class may be locked.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>

#include "configure/manager2/ConfigureManager2.h"
#include "finders/patterns/Slotdog.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Two planes at most this far from parallel leave a reblend's axis lockable: cos 20 degrees.
constexpr double kReblendPlanesCosine = 0.9396926207859084;

}  // namespace

// The base class can only refuse here: its yes is narrowed further by excluding defined circle
// edges of profiles and entities whose radius is already constrained by implication.
bool ConfigureManager2::ShouldGenerateInternalFreedomRule(RefDefPair& pair) {
  if (!ConfigureManagerBase::ShouldGenerateInternalFreedomRule(pair)) return false;
  if (IsDefinedProfileCircleEdge(pair.first)) return false;
  return !GetEntitiesWithImpliedRadius().IsRadiusConstrained(pair.first, nullptr);
}

// Passing null makes the method below look up the faces under the blend itself.
bool ConfigureManager2::CheckReblend(int32_t entity) { return IsReblendAxisLockable(entity, nullptr); }

// A blend's axis may be locked if the blend is a cylinder, the two faces it rests on are planes
// close enough to parallel, and the general axis test agrees. Only the first entity of each of the
// first two lists is looked at.
bool ConfigureManager2::IsReblendAxisLockable(int blend,
                                              const std::vector<std::vector<int>>* unders) {
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  if (lx.EntityAskGeometryClass(blend) != LX_CLASS_cyl) return false;
  std::vector<std::vector<int32_t>> asked;
  // The pointer is turned to the local list, which outlives every use of it below, so both kinds
  // of caller share the rest of the code.
  if (unders == nullptr) {
    session->EntityGetBlendUnders(blend, asked);
    unders = &asked;
  }
  if (unders->size() < 2 || (*unders)[0].empty() || (*unders)[1].empty()) return false;
  const int first = (*unders)[0][0];
  const int second = (*unders)[1][0];
  bool planesQualify = false;
  if (lx.EntityAskGeometryClass(first) == LX_CLASS_plane &&
      lx.EntityAskGeometryClass(second) == LX_CLASS_plane) {
    const Dir a = lx.PlaneAskNormal(lx.EntityAskGeometry(first));
    const Dir b = lx.PlaneAskNormal(lx.EntityAskGeometry(second));
    // The absolute value makes normals that point in opposite directions count as parallel. Planes
    // 15 degrees apart give about 0.966 and qualify; at 30 degrees the value is about 0.866 and
    // they do not.
    const double cosine = std::abs(Vec::Dot(a, b));
    // The equality test lets planes at exactly the limit through even when rounding puts the
    // cosine slightly below it.
    planesQualify = DoubleEqual(cosine, kReblendPlanesCosine, 1e-8) || cosine > kReblendPlanesCosine;
  }
  return planesQualify && EntityAxisIsLockable(blend);
}

// Decides in stages: the role of the body, the kind of entity, its geometry, then the exclusions
// by seed, wrap cut, chamfer and contour flange. Most refusals return at once, so a later stage
// can assume that the earlier ones passed.
bool ConfigureManager2::ShouldGenerateCantedRule(RefDefPair& pair) {
  const int32_t entity = pair.first;
  const bool instance = pair.second != nullptr;
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  const bool mapped = IsBodyOfEntityInBodyMap(entity, nullptr);
  bool positioning = false;
  if (mapped) {
    ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
    // A failed lookup leaves the entity as not positioning, whatever value the behaviour variable
    // holds.
    positioning = Reference::FindBehaviourForEntity(session, entity, behaviour) &&
                  behaviour == ZEM::ReferenceBehaviourPositioning;
  }
  bool answer = false;
  // An entity without an instance qualifies if it is not on a listed body and, where its body is
  // mapped, is not positioning. An entity with an instance needs the opposite: a mapped body and
  // positioning behaviour.
  if (!instance && mapped) {
    answer = !positioning;
    if (answer) answer = !IsEntityOnListedBody(entity, nullptr);
  } else if (instance) {
    answer = mapped && positioning;
  } else {
    answer = !IsEntityOnListedBody(entity, nullptr);
  }
  const bool face = lx.EntityIsFace(entity);
  if (answer && !face && !(instance && !mapped))
    answer = session->EntityIsProfileOrSketchEdge(entity);
  if (answer) {
    const int32_t geometryClass = lx.EntityAskGeometryClass(entity);
    // An ellipse with two different end vertices is an open arc and is refused; a closed one may
    // still get the rule.
    if (geometryClass == LX_CLASS_ellipse) {
      std::vector<int32_t> vertices;
      lx.EdgeAskVertices(entity, vertices);
      if (vertices.size() == 2 && vertices[0] != vertices[1]) answer = false;
    } else if (geometryClass != LX_CLASS_plane && geometryClass != LX_CLASS_cyl &&
               geometryClass != LX_CLASS_cone && geometryClass != LX_CLASS_line) {
      return false;
    }
  }
  if (!answer) return false;

  if (m_cantedReferences.count(pair) != 0 || IsInitialSeedEntity(entity) ||
      IsInitialSeedConnectedEntity(entity, true, false))
    return false;
  std::vector<WrapCut*> wrapCuts;
  if (face && session->FaceGetWrapCuts(entity, wrapCuts) && !wrapCuts.empty()) return false;
  // A chamfer, or a face with a chamfer offset, gets the rule only when it has impure connections.
  if ((IsChamfer(entity, nullptr) || HasChamferOffsetFace(entity)) &&
      !m_purityManager.EntityHasImpureConnections(entity))
    return false;

  if (session->GetContourFlanges().empty()) return true;
  const int32_t plate = face ? session->FaceGetPlate(entity) : 0;
  ContourFlangePositions* positions = nullptr;
  // The flange conditions below apply only to a face on a plate with recorded flange positions;
  // anything else has already qualified.
  if (plate == 0 || !GetContourFlangePlatePosition(plate, &positions) || positions == nullptr ||
      positions->empty())
    return true;
  // Every position has to pass, and the loop ends at the first that does not.
  for (const ContourFlangeDataCache::Position& position : *positions) {
    if (!answer) break;
    ContourFlange* flange = position.first;
    const int column = position.second.first;
    CornerEntry* corner = nullptr;
    // The position must be in the first or last column of an open flange whose edit type is 0.
    // With five columns, 0 and 4 pass while 1 to 3 do not. The entity must also be a thickness
    // face without a corner entry.
    answer = flange != nullptr && GetContourFlangeEditType(flange) == 0 && flange->GetIsOpen() &&
             !(column > 0 && column < flange->GetNumColumns() - 1) &&
             session->FaceIsThicknessFace(entity) && !GetCornerEntryForEntity(entity, &corner);
  }
  return answer;
}

// Answers yes at most once for an entity: the call records it as processed, and the next call
// finds it excluded. Only a cone face without an instance can qualify, and not if it is on a
// listed body or being replaced.
bool ConfigureManager2::ShouldGenerateSlidePreventionRule(const RefDefPair& pair) {
  const int32_t entity = pair.first;
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  bool answer = false;
  const bool excluded =
      m_processedSlidePreventionEntities.count(entity) != 0 ||
      IsEntityOnListedBody(entity, nullptr) || pair.second != nullptr ||
      m_slidePreventionEntities.count(entity) != 0 || !lx.EntityIsFace(entity) ||
      lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_cone ||
      UpdateManager::IsBeingReplaced(m_solver, entity);
  if (!excluded) {
    bool candidate = m_redundantRuleFaces.count(entity) == 0 &&
                     !HasRelationOfTypeToDrag(entity, ZEM::RelationTypeHalfAngle);
    if (candidate) {
      // A cone made by a rigid feature is passed over when that feature reports unders of its own.
      const int32_t feature = session->TopolGetRigidFeature(entity);
      FeatureMultipleBodyParameters* parameters =
          feature != 0 ? session->GetFeatureMultipleBodyParameters(entity) : nullptr;
      std::vector<int32_t> featureUnders;
      if (parameters != nullptr && KWMUtils::FeatAskUnders(feature, *parameters, featureUnders, nullptr) &&
          !featureUnders.empty())
        candidate = false;
    }
    if (candidate) {
      std::vector<Slotdog> slotdogs;
      session->FaceFindSlotdogs(entity, slotdogs);
      answer = slotdogs.empty();
    }
  }
  // Recorded after the decision, since recording it earlier would make the entity exclude itself.
  // A refusal is recorded too; a pair with an instance is not, as it says nothing about the plain
  // entity.
  if (pair.second == nullptr) m_processedSlidePreventionEntities.insert(entity);
  return answer;
}

// Shares the record of the method above, so asking here uses up the entity's single yes.
bool ConfigureManager2::ShouldPreventConeSlide(const RefDefPair& pair) {
  return ShouldGenerateSlidePreventionRule(pair);
}

bool ConfigureManager2::IsAxisClassLockable(EquivalenceClass* cls) {
  if (cls == nullptr) return false;
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  std::vector<RefDefPair> references;
  // The head stands for a member: taking it too would count that member twice.
  cls->GetAllReferences(references, false);
  auto isCylinderFace = [&](int entity) {
    return !session->IsProfileOrSketchEntity(entity) && lx.EntityIsFace(entity) &&
           lx.EntityAskGeometryClass(entity) == LX_CLASS_cyl;
  };
  // Only the leading references on the rotation axis are searched, and one cylinder face among
  // them is enough. The first reference off the axis ends the search but not the method, which
  // goes on to the general test.
  for (const RefDefPair& reference : references) {
    if (!IsAxisOnRotationAxis(reference.first)) break;
    if (isCylinderFace(reference.first)) return true;
  }
  const bool periodic = std::any_of(references.begin(), references.end(), [&](const RefDefPair& r) {
    return isCylinderFace(r.first) && lx.FaceIsPeriodic(r.first).first;
  });
  // Away from the rotation axis the class needs two cylinder faces, at least one of them periodic.
  // A lone full cylinder is therefore refused, while a full one together with a partial one is
  // accepted.
  if (!periodic) return false;
  int cylinders = 0;
  for (const RefDefPair& reference : references)
    if (isCylinderFace(reference.first) && ++cylinders >= 2) return true;
  return false;
}

}  // namespace ZEMUNIT015
