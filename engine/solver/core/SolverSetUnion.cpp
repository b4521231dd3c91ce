// Rigid sets that turn out to hold one rigid body become one, with what the solver keeps per
// set; rigid groups made from references, tags or pairs; the stars found by what they place.
#include <cstdio>
#include <utility>

#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/structure/CoordinateSystem.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/BodyStar.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSysGNodeUser.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/NodeOrderings.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

// Merges rigid sets, keeps the solver's records per set in step, and makes, finds and frees rigid
// groups. UnionSets moves plane copies, members and users from merged to kept, then runs the rules
// parked on merged; it does not delete merged. StoreRuleWaitingOnSet parks those rules and
// ProcessRulesWaitingOnSet rebuilds or creates them. The makers that start from references or tags
// turn them into records of pair and behaviour, which meet in MakeRigidGroupFromRefDefPairs, where
// the group is registered with the solver. DeleteRigidGroups frees the registered groups.
void Solver::UnionSets(Set* kept, Set* merged) {
  if (kept == nullptr || merged == nullptr || kept == merged) return;
  // A fixed set keeps the union fixed.
  if (merged->IsFixed()) kept->Fix(true);
  // One copy of each profile's plane survives, in the kept set.
  auto mergedCopies = m_setProfilePlaneCopies.find(merged);
  if (mergedCopies != m_setProfilePlaneCopies.end()) {
    // The inner map can be empty, because MakeProfilePlaneCopyForSet creates the entry before it
    // knows whether the copy can be made. Testing first avoids giving kept an empty entry too.
    if (!mergedCopies->second.empty()) {
      auto& keptCopies = m_setProfilePlaneCopies[kept];
      for (auto& [profile, plane] : mergedCopies->second) {
        // If merged has copies for profiles P and Q and kept has one for P, the copy for Q moves
        // over and merged's copy for P is dropped, leaving kept with one copy for each profile.
        if (keptCopies.count(profile) == 0) {
          kept->AddGeometry(plane);
          keptCopies[profile] = plane;
        } else {
          // This must happen before the members are read below, or the surplus plane would be
          // moved into kept with the rest.
          merged->RemoveGeometry(plane);
        }
      }
    }
    m_setProfilePlaneCopies.erase(merged);
  }
  // The members move over.
  const std::set<GeometryBase*, NodePtrLessThan> members = merged->GetGeometry();
  // The loop walks a copy of the member set, so it stays valid even if adding a member to kept
  // takes it out of merged.
  for (GeometryBase* member : members) kept->AddGeometry(member);
  // So do the users.
  for (DimSysGNodeUser* user : merged->GetUsers()) {
    // A user of both sets must not be entered twice in kept, hence the search by pointer before
    // adding.
    bool known = false;
    for (DimSysGNodeUser* keptUser : kept->GetUsers()) known = known || keptUser == user;
    if (!known) kept->AddUser(user);
  }
  merged->RemoveUsers();
  // Rules waiting on the merged set.
  ProcessRulesWaitingOnSet(merged);
}

// The old set is read before the geometry is added, since afterwards GetSet could name the new
// one. A geometry that belonged to a set brings that whole set along; one without a set joins
// alone.
void Solver::UnionGeometryWithSet(Set* set, GeometryBase* geometry) {
  if (set == nullptr || geometry == nullptr) return;
  Set* previous = geometry->GetSet();
  if (previous == set) return;
  set->AddGeometry(geometry);
  if (previous != nullptr) UnionSets(set, previous);
}

void Solver::MakeProfilePlaneCopyForSet(Set* set, Profile* profile) {
  // 1, 2.
  auto known = m_profilePlanes.find(profile);
  // A copy makes sense only for a plane that already has its node in the QSM, as the copy is
  // bonded to it.
  if (known == m_profilePlanes.end() || known->second == nullptr ||
      !known->second->DoesQSMNodeExist())
    return;
  GeometryBase* plane = known->second;
  auto& copies = m_setProfilePlaneCopies[set];
  // One copy for each set and profile: a second call for the same two does nothing.
  if (copies.count(profile) != 0) return;
  // 3-4.
  GPlane* copy = GPlane::Create(m_dimSys, profile->GetPlanePosition(), profile->GetPlaneNormal(),
                                nullptr, nullptr);
  if (copy == nullptr) return;
  copy->AddToQSM();
  char text[96];
  // snprintf cuts the text to the buffer, so a long label is shortened and never overruns.
  std::snprintf(text, sizeof text, "Copy of Profile plane (%d)[%d] for Set %x",
                static_cast<int>(profile->GetTag()), static_cast<int>(profile->GetEntityId()),
                static_cast<unsigned>(set->GetCreationId()));
  copy->SetInfoString(text);
  set->AddGeometry(copy);
  // The copy is bonded to the plane.
  if (TypedBond* bond = TypedBond::Create(m_dimSys, DimSysDTypeCoincident, plane, copy, 0, nullptr)) {
    bond->AddToQSM();
    // The bond is filed under the profile, not the set, so it can be found from the profile
    // whichever set holds the copy.
    m_profileBonds[profile].push_back(bond);
  }
  // Recorded even if no bond could be made, so a later call will not try again for this set.
  copies[profile] = copy;
}

void Solver::StoreRuleWaitingOnSet(RuleData& rule, Set* set) {
  m_rulesWaitingOnSets[set].push_back(rule);
}

void Solver::ProcessRulesWaitingOnSet(Set* set) {
  auto waiting = m_rulesWaitingOnSets.find(set);
  if (waiting == m_rulesWaitingOnSets.end()) return;
  // Out of the map first: a rebuild may wait on a set again.
  const std::vector<RuleData> rules = std::move(waiting->second);
  m_rulesWaitingOnSets.erase(waiting);
  for (const RuleData& rule : rules) {
    // A rule the solver already holds is rebuilt in place, which keeps its object. Otherwise a new
    // one is made, and it enters the map only if creation succeeded.
    if (SolverRule* held = FindSolverRule(rule)) {
      held->Update(RuleUpdateBehaviourRebuild, 0.0);
    } else if (SolverRule* made = SolverRule::Create(this, rule, 0.0)) {
      m_solverRules[rule] = made;
    }
  }
}

RigidGroup* Solver::MakeRigidGroup(const std::vector<Reference*>& references,
                                   ZEM::ResultType* result) {
  if (references.empty()) return nullptr;
  std::vector<RefDefBehaviourPair> records;
  Reference::GetRefDefBehaviourPairs(references, records);
  // A null first entry has no session to give: the group is then refused for want of one.
  Interaction* session = references.front() != nullptr ? references.front()->GetInteraction()
                                                       : nullptr;
  return MakeRigidGroupFromRefDefPairs(session, records, result);
}

RigidGroup* Solver::MakeRigidGroup(Interaction* interaction, const std::vector<int>& entities,
                                   ZEM::ResultType* result) {
  // Every tag must be a live entity of a body.
  LXUtils lx;
  std::vector<RefDefBehaviourPair> records;
  for (int tag : entities) {
    // One bad tag refuses the whole group. result is not written on this path, so a caller must
    // look at the returned pointer first.
    if (!lx.EntityIs(tag) || !ZEMBody::FromEntity(tag).IsValid()) return nullptr;
    ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
    if (!Reference::FindBehaviourForEntity(interaction, tag, behaviour))
      behaviour = ZEM::ReferenceBehaviourModelling;
    records.push_back({RefDefPair(tag, nullptr), behaviour});
  }
  return MakeRigidGroupFromRefDefPairs(interaction, records, result);
}

RigidGroup* Solver::MakeRigidGroupFromRefDefPairs(
    Interaction* interaction,
    const std::vector<std::pair<RefDefPair, ZEM::ReferenceBehaviour>>& records,
    ZEM::ResultType* result) {
  // The group, kept by the solver.
  ZEM::ResultType local = ZEM::ResultTypeSuccess;
  // The group is registered and returned even when local reports a failure, so a non-null return
  // does not mean success; result carries that answer.
  RigidGroup* group = RigidGroup::CreateRigidGroup(interaction, this, records, &local);
  if (group != nullptr) m_rigidGroupSet.insert(group);
  // Faces and profile-wire edges bring their offset constructions along.
  LXUtils lx;
  std::set<int32_t> seen;
  for (const auto& record : records) {
    // A failure of the group or of an earlier offset construction ends the loop, so the first
    // failure is the one reported.
    if (local != 0) break;
    const int32_t tag = record.first.first;
    // Only the tag is compared, not the instance: a face listed under two instances gets its
    // offset construction once.
    if (!seen.insert(tag).second) continue;
    Profile* profile = nullptr;
    if (lx.EntityIsFace(tag) || (lx.EntityIsEdge(tag) && interaction != nullptr &&
                                 interaction->IsProfileWireEntity(tag, &profile)))
      AddOffsetConstruction(tag, &local);
  }
  if (result != nullptr) *result = local;
  return group;
}

bool Solver::AddBodyCoordinateSystem(CoordinateSystem* system, const std::vector<int>& entities,
                                     Interaction* interaction, ZEM::ResultType* result) {
  // Only a coordinate system that constrains its body rigidly makes a group.
  int kind = 0;
  if (system == nullptr || entities.empty()) return false;
  // kind starts at 0, so a call that leaves it unset is turned down by the test below.
  system->GetConstrainingData(kind);
  if (kind != 3) return false;
  std::vector<RefDefBehaviourPair> records;
  for (int tag : entities) {
    ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
    if (!Reference::FindBehaviourForEntity(interaction, tag, behaviour))
      behaviour = ZEM::ReferenceBehaviourModelling;
    records.push_back({RefDefPair(tag, nullptr), behaviour});
  }
  RigidGroup* group = MakeRigidGroupFromRefDefPairs(interaction, records, result);
  if (group == nullptr) return false;
  m_bodyCSysRigidGroups.emplace(system->GetBody(), group);
  return true;
}

// These groups are kept in a list of their own rather than in m_rigidGroupSet, and
// DeleteRigidGroups gathers them from there.
RigidGroup* Solver::MakeConstructionGeometryRigidGroup(Interaction* interaction,
                                                       GeometryBase* geometry) {
  RigidGroup* group = RigidGroup::CreateConstructionGeometryRigidGroup(interaction, this, geometry);
  if (group != nullptr) m_constructionRigidGroups.push_back(group);
  return group;
}

// Only the first parent body of the instance's part is consulted. Null can mean no instance, no
// parent body, no star for that body, or no node in the star.
RTNode* Solver::GetRTNode(Instance* instance) {
  if (instance == nullptr) return nullptr;
  const std::vector<ZEMBody>& bodies = instance->GetZEMPart().GetParentBodies();
  if (bodies.empty()) return nullptr;
  BodyStar* star = GetBodyStar(bodies.front());
  return star != nullptr ? star->GetRTNode(instance) : nullptr;
}

// Looks up by the body's tag with find, so asking for an unknown body adds no entry. The two
// getters below work the same way with pointers as keys.
BodyStar* Solver::GetBodyStar(const ZEMBody& body) const {
  auto found = m_bodyStars.find(body.GetTag());
  return found != m_bodyStars.end() ? found->second : nullptr;
}

ContourFlangeStar* Solver::GetContourFlangeStar(ContourFlange* flange) const {
  auto found = m_contourFlangeStars.find(flange);
  return found != m_contourFlangeStars.end() ? found->second : nullptr;
}

EntityPatternStarBase* Solver::GetEntityPatternStar(Pattern* pattern) const {
  auto found = m_entityPatternStars.find(pattern);
  return found != m_entityPatternStars.end() ? found->second : nullptr;
}

// Appends to the caller's vector without clearing it.
void Solver::GetSolverPatterns(std::vector<Pattern*>& patterns) const {
  for (const auto& entry : m_entityPatternStars) patterns.push_back(entry.first);
}

void Solver::DeleteRigidGroups() {
  // A group can be listed in more than one container, so the pointers are first gathered in a set.
  // A group found in both m_rigidGroupSet and m_rigidGroups is then deleted once, not twice.
  std::set<RigidGroup*> all = m_rigidGroupSet;
  for (const auto& entry : m_rigidGroups) all.insert(entry.second.begin(), entry.second.end());
  all.insert(m_constructionRigidGroups.begin(), m_constructionRigidGroups.end());
  for (RigidGroup* group : all) delete group;
  m_rigidGroupSet.clear();
  m_rigidGroups.clear();
  m_constructionRigidGroups.clear();
}

}  // namespace ZEMUNIT015
