// The solver's registry of geometry nodes: one node per model entity seen through an instance
// (or directly), made on first use, re-keyed when the model swaps or replaces entities; and free
// construction geometry made from a definition.
#include <lithocore/lx.h>

#include <vector>

#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GCircle.h"
#include "solver/dimsys/GCone.h"
#include "solver/dimsys/GCylinder.h"
#include "solver/dimsys/GEllipse.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/GSphere.h"
#include "solver/dimsys/GTorus.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/LateGeometry.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

namespace {

// Both ends count, so the test rests on the class codes from plane to fsurf being numbered as one
// unbroken run of surfaces. MakeGeometry uses it to tell a bare surface from a replacement it has
// no slot for.
bool IsSurfaceClass(int32_t classCode) {
  return classCode >= LX_CLASS_plane && classCode <= LX_CLASS_fsurf;
}

}  // namespace

// A null reference gives a null node. Otherwise constraints are added to a new node and no frustum
// is allowed.
Geometry* Solver::GetOrMakeGeometry(Reference* reference) {
  if (reference == nullptr) return nullptr;
  return GetOrMakeGeometry(reference->GetRefDefPair(), true, false);
}

Geometry* Solver::GetOrMakeGeometry(const RefDefPair& pair, bool addConstraints,
                                    bool allowFrustum) {
  auto found = m_refDefPairToGeometry.find(pair);
  if (found == m_refDefPairToGeometry.end())
    return MakeGeometry(pair, addConstraints, allowFrustum);
  // Vertices may go on sharing a node, since MakeGeometry registers identical profile or sketch
  // vertices under one. Any other entity takes the result of DetachEquivalentEntity, which may
  // differ from the stored node.
  if (LXUtils().EntityIsVertex(pair.first)) return found->second;
  // An entity that shared another entity's node gets one of its own.
  return DetachEquivalentEntity(pair.first, found->second);
}

// Creates the node, registers it, then applies replacement tags, fixing, rigid groups and
// constraints, in that order. A height-locked curve or a failed Create gives null, and in both
// cases nothing is registered.
Geometry* Solver::MakeGeometry(const RefDefPair& pair, bool addConstraints, bool allowFrustum) {
  const int32_t tag = pair.first;
  Instance* instance = pair.second;
  // Height-locked curves are reached through their control points.
  if (m_heightLockedBcurveEdges.count(tag) != 0) return nullptr;

  // Stays null unless the interaction reports the entity as a cylindrical blend. Create then
  // receives the axis, location and radius of that cylinder along with the tag.
  SubstituteGeomProperties* substitute = nullptr;
  Vec location;
  Dir axis;
  double radius = 0.0;
  if (m_interaction != nullptr &&
      m_interaction->IsBsplineBlendCylindrical(tag, &location, &axis, &radius)) {
    substitute = new SubstituteGeomProperties;
    substitute->SetCylinder(axis, location, radius);
  }

  // The requested pair stands in its own list, so the fixing and rigid group loops below also
  // serve an entity that has no equivalents.
  std::vector<RefDefPair> equivalents{pair};
  if (m_interaction != nullptr && m_interaction->EntityIsProfileOrSketchVertex(tag)) {
    std::vector<int32_t> identical;
    // A class of one member changes nothing. With more, every member is paired with the instance
    // of the request, so equivalents are never mixed across instances.
    if (m_interaction->GetIdenticalEntityCache().GetIdenticalClassMembers(tag, identical) > 1) {
      equivalents.clear();
      for (int32_t entity : identical) equivalents.emplace_back(entity, instance);
    }
  }

  Geometry* node = Geometry::Create(m_dimSys, tag, instance,
                                    instance != nullptr ? &instance->GetXform() : nullptr,
                                    UseFaceNormalForPlanarFace(tag), allowFrustum, substitute);
  if (node == nullptr) return nullptr;
  // Registration comes before the early return below, so a node that fails to enter the dimension
  // system is still found by the next lookup instead of being made again.
  m_refDefPairToGeometry[pair] = node;
  for (const RefDefPair& equivalent : equivalents)
    if (equivalent != pair) AttachEquivalentEntity(equivalent.first, node);

  DetermineGeometryPurpose(node);
  // This purpose needs its dimension system node at once. If none exists after the attempt, the
  // failure is recorded in m_solverResult and the node is still returned, but without replacement
  // tags, fixing, rigid groups or constraints.
  if (node->GetGeometryPurpose() == GeometryPurpose7) {
    node->AddToQSM();
    if (!node->DoesQSMNodeExist()) {
      m_solverResult = 94;
      return node;
    }
  }

  // The replacement counts only if it is non-zero and has a valid frustum class. A face goes in as
  // the alternative topology and a bare surface as the frustum geometry; anything else leaves the
  // node as it was.
  int32_t replacement = 0;
  if (m_replacementLookup != nullptr &&
      m_replacementLookup->IsBeingReplaced(tag, &replacement, nullptr) && replacement != 0 &&
      Geometry::GetValidFrustrumGeomClassFromEntity(replacement, nullptr, nullptr)) {
    LXUtils lx;
    if (lx.EntityIsFace(replacement))
      node->SetAltFEVTag(replacement);
    else if (IsSurfaceClass(lx.EntityAskClass(replacement)))
      node->SetFrustumGeomTag(replacement);
  }

  if (m_operationRelationEntities.count(tag) != 0) node->SetFaceCentreAsLocation();

  // Only entities seen directly, without an instance, can be fixed here. One match is enough
  // because all equivalents share this node, hence the break.
  for (const RefDefPair& equivalent : equivalents) {
    if (equivalent.second != nullptr || m_entitiesToFix.count(equivalent.first) == 0) continue;
    node->AddToQSM();
    node->Fix(true);
    break;
  }

  for (const RefDefPair& equivalent : equivalents) {
    auto groups = m_rigidGroups.find(equivalent);
    if (groups == m_rigidGroups.end() || groups->second.empty()) continue;
    // The node joins its rigid group's body-level or global set, merged with the set it had.
    node->AddToQSM();
    // Only the first group listed for a pair is used. A valid body seen without an instance goes
    // to that group's body-level set, everything else to its global set.
    RigidGroup* group = groups->second.front();
    Set* chosen = equivalent.second == nullptr && ZEMBody::FromEntity(equivalent.first).IsValid()
                      ? group->GetBodyLevelSetForEnt(equivalent.first)
                      : group->GetGlobalSet();
    if (chosen == nullptr) continue;
    // The earlier set must be read before AddGeometry moves the node. If the node was in set A and
    // the group gives set B, the node joins B and then A is united with B, so geometry already
    // held together with the node stays with it.
    Set* previous = node->GetSet();
    if (previous == chosen) continue;
    chosen->AddGeometry(node);
    if (previous != nullptr) UnionSets(chosen, previous);
  }

  // A node seen through an instance is finished here: it gets neither an offset construction nor
  // profile constraints.
  if (addConstraints) {
    if (instance != nullptr) return node;
    AddOffsetConstruction(tag, nullptr);
  }
  if (instance == nullptr) AddProfileEntityConstraints(tag, node);
  return node;
}

// Makes no node itself. The pair is put in the body star map with the reference's behaviour, and
// the answer is whatever FindGeometry then finds, so callers must expect null.
Geometry* Solver::GetOrMakeGeometryToDrag(Reference* reference) {
  if (reference == nullptr) return nullptr;
  const RefDefPair pair = reference->GetRefDefPair();
  AddToBodyStarMap(m_interaction, pair, reference->GetBehaviour(), GeometrySubtypeNone);
  return FindGeometry(pair, false);
}

// Turns a reference, an equivalence class or a class reference into the key under which its
// geometry is stored. The outputs are reset first, so a null object leaves tag 0, no instance,
// modelling behaviour and no subtype.
bool Solver::FindEquivalenceClassGeomKey(Object* object, RefDefPair& pair,
                                         ZEM::ReferenceBehaviour& behaviour,
                                         GeometrySubtype& subtype) {
  pair = RefDefPair(0, nullptr);
  behaviour = ZEM::ReferenceBehaviourModelling;
  subtype = GeometrySubtypeNone;
  if (object == nullptr) return false;
  // A plain reference carries its own pair and behaviour, so no class is consulted and the subtype
  // stays none.
  if (auto* reference = ObjectAs<Reference>(object)) {
    const RefDefBehaviourPair record = reference->GetRefDefBehaviourPair();
    pair = record.first;
    behaviour = record.second;
    return true;
  }
  EquivalenceClass* equivalenceClass = ObjectAs<EquivalenceClass>(object);
  auto* classReference = ObjectAs<EquivalenceClassReference>(object);
  if (classReference != nullptr) equivalenceClass = classReference->GetEquivalenceClass();
  if (equivalenceClass == nullptr) return false;
  // The class is added to the solver before its representative is asked for, so even a lookup
  // through this method can change the solver's state.
  AddEquivalenceClass(equivalenceClass, false);
  if (!GetEquivalenceClassRepresentative(equivalenceClass, pair.first, pair.second, subtype))
    return false;
  // A class reference places the class through its own instance, which overrides the one that came
  // with the representative.
  if (classReference != nullptr) pair.second = classReference->GetInstance();
  if (!Reference::FindBehaviourForEntity(m_interaction, pair.first, behaviour))
    behaviour = ZEM::ReferenceBehaviourModelling;
  return true;
}

// Constructions win over nodes on both paths, and are looked up last so that one made along the
// way is found.
GeometryBase* Solver::GetOrMakeEquivalenceClassGeom(Object* object) {
  RefDefPair pair(0, nullptr);
  ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
  GeometrySubtype subtype = GeometrySubtypeNone;
  if (!FindEquivalenceClassGeomKey(object, pair, behaviour, subtype)) return nullptr;
  // A whole body in modelling behaviour.
  if (behaviour == ZEM::ReferenceBehaviourModelling && pair.second == nullptr &&
      ZEMBody::FromEntity(pair.first).IsValid()) {
    auto found = m_refDefPairToGeometry.find(pair);
    Geometry* node = found != m_refDefPairToGeometry.end() ? found->second
                                                           : GetOrMakeGeometry(pair, true, false);
    // For a whole body the node is a precondition: without it the result is null and no
    // construction is looked for.
    if (node == nullptr) return nullptr;
    GeometryBase* construction = GetConstructionGeometry(pair, subtype);
    return construction != nullptr ? construction : node;
  }
  // Any other entity: through its body star.
  if (m_refDefPairToGeometry.count(pair) == 0)
    AddToBodyStarMap(m_interaction, pair, behaviour, subtype);
  Geometry* node = nullptr;
  auto found = m_refDefPairToGeometry.find(pair);
  // An entry made for another entity is not accepted, except for a vertex. If entity 12 shares the
  // node of entity 10, a request for 12 gets a construction or null, not the node of 10.
  if (found != m_refDefPairToGeometry.end() && found->second != nullptr &&
      (found->second->GetEntityTag() == pair.first || LXUtils().EntityIsVertex(pair.first)))
    node = found->second;
  GeometryBase* construction = GetConstructionGeometry(pair, subtype);
  return construction != nullptr ? construction : node;
}

// Looks up without making a node or touching the body star map. Unlike
// GetOrMakeEquivalenceClassGeom, it returns a stored node whichever entity the node was made for.
GeometryBase* Solver::TestGetEquivalenceClassGeom(Object* object) {
  RefDefPair pair(0, nullptr);
  ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
  GeometrySubtype subtype = GeometrySubtypeNone;
  if (!FindEquivalenceClassGeomKey(object, pair, behaviour, subtype)) return nullptr;
  auto found = m_refDefPairToGeometry.find(pair);
  GeometryBase* node = found != m_refDefPairToGeometry.end() ? found->second : nullptr;
  GeometryBase* construction = GetConstructionGeometry(pair, subtype);
  return construction != nullptr ? construction : node;
}

void Solver::RegisterLateGeometry(LateGeometry* geometry) { m_lateGeometries.insert(geometry); }

bool Solver::SetGeometryAltTopol(int32_t tag, int32_t alternative) {
  // Relies on the map being ordered by tag first, with the null instance lowest, so the loop meets
  // the tag's entries for every instance in one run.
  auto it = m_refDefPairToGeometry.lower_bound(RefDefPair(tag, nullptr));
  if (it == m_refDefPairToGeometry.end() || it->first.first != tag) return false;
  for (; it != m_refDefPairToGeometry.end() && it->first.first == tag; ++it) {
    if (it->second == nullptr) continue;
    // The first node that already has an alternative geometry ends the walk with false. Nodes
    // visited before it keep the alternative they were just given.
    if (it->second->GetAltGeomTag() != 0) return false;
    it->second->SetAltFEVTag(alternative);
  }
  return true;
}

// Call it after the reference has taken its new entity, since the new tag is read from the
// reference while the old one is passed in.
void Solver::NotifyReferenceEntitySwapped(int32_t oldTag, Reference* reference) {
  if (reference == nullptr) return;
  Instance* instance = reference->GetInstance();
  const int32_t newTag = reference->GetEntityTag();
  auto old = m_refDefPairToGeometry.find(RefDefPair(oldTag, instance));
  if (old == m_refDefPairToGeometry.end() || old->second == nullptr) return;
  Geometry* node = old->second;
  LXUtils lx;
  if (node->GetEntityTag() != oldTag && !lx.EntityIsVertex(oldTag)) return;
  // The new key is taken if its node was made for that very entity, or if the entity is a vertex.
  // A mere shared entry does not block the swap and is overwritten below.
  auto taken = m_refDefPairToGeometry.find(RefDefPair(newTag, instance));
  if (taken != m_refDefPairToGeometry.end() &&
      ((taken->second != nullptr && taken->second->GetEntityTag() == newTag) ||
       lx.EntityIsVertex(newTag)))
    return;
  auto* late = dynamic_cast<LateGeometry*>(node);
  // SwapEntityTag stands last because it changes the node, so it runs only once every other test
  // has passed. The registry is re-keyed only if it succeeds.
  if (late == nullptr || late->GetEntityTag() != oldTag || !late->SwapEntityTag(newTag)) return;
  m_refDefPairToGeometry.erase(old);
  m_refDefPairToGeometry[RefDefPair(newTag, instance)] = node;
}

// Only the entry without an instance moves. Replacing 10 by 12 takes the node from (10, null) to
// (12, null), overwriting what was there, while entries of 10 under an instance stay.
void Solver::ReplaceGeometryEntityTag(int32_t oldTag, int32_t newTag) {
  if (oldTag == newTag) return;
  auto old = m_refDefPairToGeometry.find(RefDefPair(oldTag, nullptr));
  if (old == m_refDefPairToGeometry.end() || old->second == nullptr) return;
  Geometry* node = old->second;
  node->ReplaceEntityTag(newTag);
  m_refDefPairToGeometry.erase(old);
  m_refDefPairToGeometry[RefDefPair(newTag, nullptr)] = node;
}

// True when the pair is in a rigid group but has no node of its own: no entry, a null entry, or an
// entry shared from another entity. A vertex counts a shared node as its own.
bool Solver::RefDefPairIsOnlyInRigidGroup(const RefDefPair& pair) const {
  if (m_rigidGroups.count(pair) == 0) return false;
  auto found = m_refDefPairToGeometry.find(pair);
  if (found == m_refDefPairToGeometry.end() || found->second == nullptr) return true;
  return found->second->GetEntityTag() != pair.first && !LXUtils().EntityIsVertex(pair.first);
}

// Takes the bond out of the solver's records and hands it to the caller without deleting it.
// RemoveGeometries later removes such bonds from the dimension system.
void Solver::RemoveProfileEntity(int32_t tag, std::vector<Bond*>& removed) {
  auto found = m_profileEntityBonds.find(tag);
  if (found == m_profileEntityBonds.end()) return;
  Bond* bond = found->second;
  m_profileEntityBonds.erase(found);
  Profile* profile = nullptr;
  // The per-profile records can be cleared only while the interaction still knows the entity's
  // profile. The bond is reported through the output list either way.
  if (m_interaction != nullptr && m_interaction->IsProfileWireEntity(tag, &profile) &&
      profile != nullptr) {
    auto bonds = m_profileBonds.find(profile);
    if (bonds != m_profileBonds.end()) bonds->second.remove(bond);
    auto tags = m_processedProfileEntities.find(profile);
    if (tags != m_processedProfileEntities.end()) tags->second.erase(tag);
  }
  removed.push_back(bond);
}

// The node is returned without being entered in the registry, so lookups by entity will not find
// it. An unlisted class code gives null.
GeometryBase* Solver::MakeConstructionGeometryFromDefinition(Instance* instance,
                                                             int32_t kernelClass, const Vec& point,
                                                             const Dir& direction, double radius,
                                                             double second, double third,
                                                             bool addToQSM, Dir* majorDirection) {
  const Xform* placement = instance != nullptr ? &instance->GetXform() : nullptr;
  GeometryBase* node = nullptr;
  // Not every value is read for each class: only the cone uses the second, and only the ellipse
  // and the torus use the third.
  switch (kernelClass) {
    case 2501:
      node = GPoint::Create(m_dimSys, point, placement, nullptr);
      break;
    case 3001:
      node = GLine::Create(m_dimSys, point, direction, placement, nullptr);
      break;
    case 3002:
      node = GCircle::Create(m_dimSys, point, radius, direction, placement, nullptr);
      break;
    case 3003:
      // An ellipse needs its major axis; none given makes no node rather than a guessed one.
      if (majorDirection != nullptr)
        node = GEllipse::Create(m_dimSys, point, radius, third, direction, *majorDirection,
                                placement, nullptr);
      break;
    case 4001:
      node = GPlane::Create(m_dimSys, point, direction, placement, nullptr);
      break;
    case 4002:
      node = GCylinder::Create(m_dimSys, point, direction, radius, placement, nullptr);
      break;
    case 4003:
      node = GCone::Create(m_dimSys, point, direction, radius, second, placement, nullptr);
      break;
    case 4004:
      node = GSphere::Create(m_dimSys, point, radius, placement, nullptr);
      break;
    case 4005:
      node = GTorus::Create(m_dimSys, point, direction, radius, third, placement, nullptr);
      break;
    default:
      break;
  }
  if (node != nullptr && addToQSM) node->AddToQSM();
  return node;
}

}  // namespace ZEMUNIT015
