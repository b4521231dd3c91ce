// Making a rigid group: the checks that the references form one group, then its sets.
#include "solver/constructions/RigidGroup.h"

#include <cinttypes>
#include <cstdio>

#include "kernel/LXUtils.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "solver/constructions/BodyStar.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/NodeOrderings.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

namespace {

// No instance, and a live kernel entity of no body.
bool IsFreeEntityRefDef(const RefDefPair& pair) {
  return pair.second == nullptr && LXUtils().EntityIs(pair.first) &&
         !ZEMBody::FromEntity(pair.first).IsValid();
}

// The part the group's references live in: none as soon as an instance is met.
ZEMPart GetReferencesPart(Interaction* interaction, const RigidGroup::Records& records) {
  // Entities without a part are passed over. A part found before the first instance is returned,
  // and CheckReferences then refuses that instance.
  for (const RefDefBehaviourPair& record : records) {
    if (record.first.second != nullptr) return ZEMPart();
    ZEMPart part = ZEMPart::EntityGetZEMPart(interaction, record.first.first);
    if (part.IsNotNull()) return part;
  }
  return ZEMPart();
}

ZEMPart PartOfRecord(Interaction* interaction, const RefDefPair& pair) {
  return pair.second != nullptr ? pair.second->GetZEMPart()
                                : ZEMPart::EntityGetZEMPart(interaction, pair.first);
}

// A body takes one behaviour in a group: the first gives it to all bodies of its part.
bool AgreeBehaviour(Interaction* interaction, const ZEMBody& body,
                    ZEM::ReferenceBehaviour behaviour,
                    std::map<ZEMBody, ZEM::ReferenceBehaviour>& behaviours) {
  // Once a body is recorded, later calls can only confirm its behaviour: a body entered as
  // positioning fails when it comes again as modelling.
  auto found = behaviours.find(body);
  if (found != behaviours.end()) return found->second == behaviour;
  // An entity without a body agrees with anything and leaves no record.
  if (!body.IsValid()) return true;
  const ZEMPart part(interaction, body, true);
  // Entering all parent bodies lets BehaviourOfPart look at just the first body of a part.
  for (const ZEMBody& parent : part.GetParentBodies()) behaviours[parent] = behaviour;
  behaviours.emplace(body, behaviour);
  return true;
}

}  // namespace

// Reduces the references to records; the overload below does the checks and the building.
RigidGroup* RigidGroup::CreateRigidGroup(Interaction* interaction, Solver* solver,
                                         const std::vector<Reference*>& references,
                                         ZEM::ResultType* result) {
  Records records;
  Reference::GetRefDefBehaviourPairs(references, records);
  return CreateRigidGroup(interaction, solver, records, result);
}

// Works in a fixed order: detach merged entities, check, then build sets. Null means failure, with
// code 1 for a missing interaction and 21 for refused references, stored only if result is given.
RigidGroup* RigidGroup::CreateRigidGroup(Interaction* interaction, Solver* solver,
                                         const Records& records, ZEM::ResultType* result) {
  auto fail = [result](int code) -> RigidGroup* {
    if (result != nullptr) *result = static_cast<ZEM::ResultType>(code);
    return nullptr;
  };
  if (interaction == nullptr) return fail(1);
  // An entity merged into another's node gets its own first.
  LXUtils lx;
  // Done before the check, so that CheckReferences and the later unions work with each entity's
  // own node. Detachments made here are not undone when the check fails.
  for (const RefDefBehaviourPair& record : records) {
    const int32_t tag = record.first.first;
    if (!lx.EntityIsVertexEdgeOrFace(tag) || interaction->EntityIsProfileOrSketchVertex(tag))
      continue;
    if (solver->FindGeometry(record.first, true) != nullptr)
      solver->DetachEquivalentEntityOfRefDefPair(record.first);
  }
  // References checked: one part and their behaviours.
  ZEMPart part;
  BodyBehaviours behaviours;
  if (!CheckReferences(interaction, solver, records, part, behaviours)) return fail(21);
  auto* group = new RigidGroup(solver, records);
  // Must be set before the record loop, since GetOrMakeBodyLevelSet and the positioning test below
  // read it through BehaviourOfPart.
  group->m_bodyBehaviours = behaviours;
  // A global set when the group belongs to no part.
  Set* global = part.IsNull() ? group->MakeGlobalSet(interaction) : nullptr;
  // Each record joins its set.
  std::set<Profile*> profilesMet;
  // Stays true only if no record reaches the body-level branch; then the global set may have
  // received nothing.
  bool allFree = true;
  for (const RefDefBehaviourPair& record : records) {
    const RefDefPair& pair = record.first;
    Instance* instance = pair.second;
    // a, b.
    const ZEMPart recordPart = PartOfRecord(interaction, pair);
    // A free entity has no body to be rigid with, so it skips the body-level set and can only join
    // the global one.
    if (!IsFreeEntityRefDef(pair)) {
      allFree = false;
      // c.
      Set* bodySet = group->GetBodyLevelSet(instance);
      // Kept because GetOrMakeBodyLevelSet hides whether the set was there before, and the
      // representative is stored only for a new one.
      const bool isNew = bodySet == nullptr;
      if (isNew) bodySet = group->GetOrMakeBodyLevelSet(interaction, instance);
      if (global == nullptr) {
        // d.
        if (bodySet->GetGeometry().empty()) group->AddDummyPoint(bodySet);
      } else {
        // e.
        BodyStar* star = solver->GetBodyStar(recordPart);
        StarElement* element = star != nullptr ? star->GetStarElement(instance) : nullptr;
        if (element != nullptr) {
          // A positioned part moves as a whole: its element's main set is united with the global
          // set, and the star centre's own lines serve as orientation lines. Any other behaviour
          // gets lines between the body set and the global set, and the centre-side pair is
          // remembered.
          if (group->BehaviourOfPart(recordPart) == ZEM::ReferenceBehaviourPositioning) {
            solver->UnionSets(global, element->GetMainSet());
            group->m_orientationLines[instance] = star->GetStarCentre()->GetOrientationLines();
          } else {
            StarElement::LinePair centreSide(nullptr, nullptr);
            element->GetOrMakeOrientationLinesInSets(bodySet, global, &centreSide, nullptr);
            group->m_orientationLines[instance] = centreSide;
          }
        }
      }
      // f.
      if (isNew) {
        const auto& members = bodySet->GetGeometry();
        // Null is stored when the set is still empty, so readers of the map must expect it.
        group->m_bodyLevelRepresentatives[instance] = members.empty() ? nullptr : *members.begin();
      }
      Profile* profile = recordPart.GetProfile();
      // A profile is copied once per group, into the set of the first record that meets it.
      if (profile != nullptr && profilesMet.insert(profile).second)
        solver->MakeProfilePlaneCopyForSet(bodySet, profile);
    }
    // g.
    if (global != nullptr) {
      if (Geometry* node = solver->FindGeometry(pair, false))
        solver->UnionGeometryWithSet(global, node);
      // Listed under the full pair, instance included. Groups made later look here to find the
      // sets they must merge with.
      solver->GetRigidGroups()[pair].push_back(group);
    }
  }
  // A global set with nothing in it gets a dummy point; its first geometry represents it.
  if (global != nullptr) {
    // Only a group made entirely of free entities gets the dummy; otherwise an empty global set
    // leaves the representative unset.
    if (allFree && global->GetGeometry().empty()) group->AddDummyPoint(global);
    if (!global->GetGeometry().empty()) group->m_globalRepresentative = *global->GetGeometry().begin();
  }
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  return group;
}

// The part and behaviours are filled while checking, so after a false result they are incomplete
// and must not be used.
bool RigidGroup::CheckReferences(Interaction* interaction, Solver* solver, const Records& records,
                                 ZEMPart& part, BodyBehaviours& behaviours) {
  // 1, 2.
  if (records.empty()) return false;
  part = GetReferencesPart(interaction, records);
  LXUtils lx;
  for (const RefDefBehaviourPair& record : records) {
    const RefDefPair& pair = record.first;
    // a.
    if (!lx.EntityIs(pair.first)) return false;
    // b.
    if (!AgreeBehaviour(interaction, interaction->EntityGetParentBody(pair.first), record.second,
                        behaviours))
      return false;
    // c. The other members of the set the node is in already bring their bodies' behaviours.
    Geometry* node = solver->FindGeometry(pair, false);
    // Members of one set are already rigid together, so joining the node brings their bodies in
    // too. If another member's body is recorded as positioning but that member's own behaviour is
    // modelling, the group is refused.
    if (node != nullptr && node->GetSet() != nullptr) {
      for (GeometryBase* member : node->GetSet()->GetGeometry()) {
        auto* other = dynamic_cast<Geometry*>(member);
        // The node itself and others of the same entity are skipped, as the record has already
        // entered their body.
        if (other == nullptr || other == node || other->GetEntityTag() == pair.first) continue;
        const ZEMBody body = interaction->EntityGetParentBody(other->GetEntityTag());
        if (!body.IsValid() || !interaction->IsSeenBody(body)) continue;
        // Modelling is the fallback when no behaviour is found for the member's entity.
        ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
        if (!Reference::FindBehaviourForEntity(interaction, other->GetEntityTag(), behaviour))
          behaviour = ZEM::ReferenceBehaviourModelling;
        if (!AgreeBehaviour(interaction, body, behaviour, behaviours)) return false;
      }
    }
    // d. Instanced references need the null part, and their instance's element in its part's
    // body star; part-space ones the references' part.
    if (pair.second != nullptr) {
      // A non-null part means that an earlier record lives in part space, and the two kinds cannot
      // share a group.
      if (part.IsNotNull()) return false;
      BodyStar* star = solver->GetBodyStar(pair.second->GetZEMPart());
      // Checked here so that the later steps can look up the star and its element for each
      // instance.
      if (star == nullptr || star->GetStarElement(pair.second) == nullptr) return false;
    } else if (ZEMPart::EntityGetZEMPart(interaction, pair.first) != part) {
      // With a null part, only an entity that itself has no part passes, so free entities may
      // stand beside instances.
      return false;
    }
  }
  return true;
}

// Collects the sets that must be one with this body's set, merges them, then adds the nodes of all
// records of the instance. One call therefore serves every record that shares the instance.
Set* RigidGroup::GetOrMakeBodyLevelSet(Interaction* interaction, Instance* instance) {
  // 1, 2.
  std::vector<int32_t> tags;
  for (const RefDefBehaviourPair& record : m_references)
    if (record.first.second == instance) tags.push_back(record.first.first);
  // An instance names its part directly; without one, the first tag decides, and no tag gives the
  // null part.
  const ZEMPart part = instance != nullptr ? instance->GetZEMPart()
                       : tags.empty()      ? ZEMPart()
                                           : ZEMPart::EntityGetZEMPart(interaction, tags[0]);
  // The body-level sets other groups hold for the same geometry.
  std::set<Set*, NodePtrLessThan> collected;
  auto& rigidGroups = m_solver->GetRigidGroups();
  for (const RefDefBehaviourPair& record : m_references) {
    const RefDefPair& pair = record.first;
    auto listed = rigidGroups.find(pair);
    // find is used so that looking up a pair leaves no empty entry in the solver's map.
    if (listed == rigidGroups.end()) continue;
    // Same space means the same instance and the same part. Otherwise the entity itself says
    // nothing about this body, and the other group is asked for its set of this instance instead.
    const bool sameSpace =
        pair.second == instance && ZEMPart::EntityGetZEMPart(interaction, pair.first) == part;
    for (RigidGroup* other : listed->second) {
      Set* set = nullptr;
      if (!sameSpace) {
        // Null when the other group has no set for this instance; it is then left out below.
        set = other->GetBodyLevelSet(instance);
      } else if (other == this) {
        // This group may already be listed while it is still being built, because earlier records
        // list it. Its own sets for the same entity, under any instance, then count.
        for (const RefDefBehaviourPair& own : m_references)
          if (own.first.first == pair.first && (set = GetBodyLevelSet(own.first.second)) != nullptr)
            break;
      } else {
        set = other->GetBodyLevelSetForEnt(pair.first);
      }
      // The container drops repeats, so MergeCollected does not unite a set with itself.
      if (set != nullptr) collected.insert(set);
    }
  }
  // A positioned body's centre set.
  BodyStar* star = part.IsNotNull() ? m_solver->GetBodyStar(part) : nullptr;
  // Positioning ties the body to the star's centre, so the centre's set has to be part of the
  // merge.
  if (star != nullptr && BehaviourOfPart(part) == ZEM::ReferenceBehaviourPositioning)
    if (Set* centre = star->GetMainSet(nullptr)) collected.insert(centre);
  // The collected sets merged into one, or a new set.
  Set* result = MergeCollected(collected);
  if (result == nullptr) result = Set::Create(m_solver->GetDimSys(), true);
  UseSet(result);
  // Each tag's part-space node joins it.
  for (int32_t tag : tags) {
    const RefDefPair partSpace(tag, nullptr);
    // The node without an instance is used even for an instanced group, since the body-level set
    // is held in the part's own space.
    if (Geometry* node = m_solver->FindGeometry(partSpace, false))
      m_solver->UnionGeometryWithSet(result, node);
    // Listed even when no node exists. A group on tag 40 in one instance is thus found under (40,
    // null) by a later part-space group on tag 40, and their body-level sets are merged.
    m_solver->GetRigidGroups()[partSpace].push_back(this);
  }
  return result;
}

Set* RigidGroup::MakeGlobalSet(Interaction* interaction) {
  (void)interaction;
  // A bodied entity in its own space before any instance: no global set.
  for (const RefDefBehaviourPair& record : m_references) {
    // The first instance settles that a global set is needed, whatever follows it.
    if (record.first.second != nullptr) break;
    // Null tells CreateRigidGroup to work with body-level sets alone.
    if (ZEMBody::FromEntity(record.first.first).IsValid()) return nullptr;
  }
  // The sets of the rigid groups that already hold these references.
  std::set<Set*, NodePtrLessThan> collected;
  auto& rigidGroups = m_solver->GetRigidGroups();
  for (const RefDefBehaviourPair& record : m_references) {
    auto listed = rigidGroups.find(record.first);
    // Only the first group listed for the pair is asked, and it may have no global set.
    if (listed != rigidGroups.end() && !listed->second.empty())
      if (Set* set = listed->second.front()->GetGlobalSet()) collected.insert(set);
    Instance* instance = record.first.second;
    if (record.second != ZEM::ReferenceBehaviourPositioning || instance == nullptr) continue;
    BodyStar* star = m_solver->GetBodyStar(instance->GetZEMPart());
    if (star == nullptr) continue;
    // The element is made positioning before its main set is fetched, and that set then goes into
    // the merge. Records with another behaviour or without an instance were skipped above.
    star->MakePositioning(instance);
    if (Set* main = star->GetMainSet(instance)) collected.insert(main);
  }
  // Merged into one, or a new set.
  Set* result = MergeCollected(collected);
  if (result == nullptr) result = Set::Create(m_solver->GetDimSys(), true);
  UseSet(result);
  return result;
}

// The first parent body stands for the part, because AgreeBehaviour gives all of them one
// behaviour. The value 0 is returned for a part without bodies or a body not recorded.
ZEM::ReferenceBehaviour RigidGroup::BehaviourOfPart(const ZEMPart& part) const {
  const std::vector<ZEMBody>& bodies = part.GetParentBodies();
  if (bodies.empty()) return static_cast<ZEM::ReferenceBehaviour>(0);
  auto found = m_bodyBehaviours.find(bodies.front());
  return found != m_bodyBehaviours.end() ? found->second : static_cast<ZEM::ReferenceBehaviour>(0);
}

// Adds the group as a user once, even when merging leads it to the same set again.
void RigidGroup::UseSet(Set* set) {
  for (DimSysGNodeUser* user : set->GetUsers())
    if (user == this) return;
  set->AddUser(this);
}

Set* RigidGroup::MergeCollected(const std::set<Set*, NodePtrLessThan>& collected) {
  if (collected.empty()) return nullptr;
  // The first set in the container's order is kept and the others are united into it: A, B and C
  // give the unions A-B and A-C, and A is returned. Null for an empty collection tells the caller
  // to create a set.
  Set* kept = *collected.begin();
  for (auto it = std::next(collected.begin()); it != collected.end(); ++it)
    m_solver->UnionSets(kept, *it);
  return kept;
}

void RigidGroup::AddDummyPoint(Set* set) {
  GPoint* point = GPoint::Create(m_solver->GetDimSys(), Vec(0, 0, 0), nullptr, nullptr);
  // The set is left as it was when no point can be made.
  if (point == nullptr) return;
  // The set is named by its creation id: a pointer's value has no place in a text.
  char text[64];
  // The id is written in hexadecimal, left-aligned and padded to 8 characters. The fixed text has
  // 33, so 41 and the terminator fit the buffer.
  std::snprintf(text, sizeof text, "Dummy construction point for Set %-8" PRIx32,
                set->GetCreationId());
  point->SetInfoString(text);
  point->AddToQSM();
  // Recorded as the group's own construction geometry as well as joining the set.
  m_constructionGeometries.push_back(point);
  set->AddGeometry(point);
}

RigidGroup* RigidGroup::CreateConstructionGeometryRigidGroup(Interaction*, Solver* solver,
                                                             GeometryBase* geometry) {
  // Takes only construction geometry that is in no set yet; a Geometry node is refused, as is
  // null.
  if (geometry == nullptr || dynamic_cast<Geometry*>(geometry) != nullptr ||
      geometry->GetSet() != nullptr)
    return nullptr;
  auto* group = new RigidGroup(solver, {});
  Set* set = Set::Create(solver->GetDimSys(), true);
  set->AddGeometry(geometry);
  // Without records there is no instance to key by, so the null instance holds the representative.
  group->m_bodyLevelRepresentatives[nullptr] = geometry;
  // The set is new and has no such user yet, so the check in UseSet is not needed.
  set->AddUser(group);
  return group;
}

// Builds a group from the records alone: no check is run, no set is made and the solver's list is
// not touched.
RigidGroup* RigidGroup::TestCreateRigidGroup(Solver* solver, const Records& records) {
  return new RigidGroup(solver, records);
}

}  // namespace ZEMUNIT015
