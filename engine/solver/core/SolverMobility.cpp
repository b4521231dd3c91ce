// Whether the things of the model can move in the solved system and whether configure took
// them into it: answered from the solver's registries and the nodes in the dimension system.
#include <kwm/kwm.h>
#include <zem/StaticData.h>

#include "configure/base/OffsetData.h"
#include "finders/identify/ChamferDataUnit.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/Plate.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/constructions/SolverMirrorSymmetryPair.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverEquivalenceClass.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {
// Statuses of a bond the solver's configure left out.
constexpr int32_t kBetweenSetMembers = 7;
// Kept apart from status 7 because the two bond queries at the end of the file each answer for one
// of them.
constexpr int32_t kBetweenFixed = 8;

// The groups' mobility, walked until one can move and, when asked, one is configured. False
// when a group could not answer; the walk goes on past it.
bool GroupsAbleToMove(const std::list<RigidGroup*>& groups, bool& able, bool* configured) {
  // The configured flag is reset here but able is not, so the caller must set able to false before
  // the walk.
  if (configured != nullptr) *configured = false;
  bool answered = true;
  // Walking a copy keeps the loop valid should the registered list change while a group is
  // answering.
  const std::list<RigidGroup*> copy = groups;
  for (RigidGroup* group : copy) {
    if (group == nullptr) continue;
    bool groupAble = false;
    bool groupConfigured = false;
    if (!group->IsAbleToMove(groupAble, configured != nullptr ? &groupConfigured : nullptr))
      answered = false;
    if (groupAble) able = true;
    if (configured != nullptr && groupConfigured) *configured = true;
    // Suppose the first group can move but is not configured, and the second is configured. If
    // configured is asked for, the walk goes on to the second and both flags end up true; if not,
    // it stops after the first.
    if (able && (configured == nullptr || *configured)) break;
  }
  return answered;
}

// Asks each entity, without an instance, until one is configured; false when one cannot be
// answered for.
bool AnyConfigured(Solver& solver, const std::vector<int32_t>& tags, bool& configured) {
  // With no tags the loop leaves the flag as it was, so callers clear it first. A true result
  // means that the question was answered, not that something is configured.
  for (int32_t tag : tags) {
    if (!solver.IsConfigured(RefDefPair(tag, nullptr), configured)) return false;
    if (configured) return true;
  }
  return true;
}

}  // namespace

// The return value tells whether an answer could be had, and able carries the answer itself. The
// first source that knows the entity decides, and later ones are not asked: a node in the
// dimension system goes before the rigid groups, and these before a height-locked curve.
bool Solver::IsAbleToMove(const RefDefPair& pair, bool& able, bool* configured) {
  able = false;
  // A node answers for itself.
  if (Geometry* node = FindGeometry(pair, false)) return node->IsAbleToMove(able, configured);
  // Else its rigid groups.
  auto groups = m_rigidGroups.find(pair);
  if (groups != m_rigidGroups.end()) return GroupsAbleToMove(groups->second, able, configured);
  // Else its height-locked b-curve.
  auto curve = m_solverHeightLockedBcurves.find(pair.first);
  if (curve != m_solverHeightLockedBcurves.end() && curve->second != nullptr)
    return curve->second->IsAbleToMove(able);
  // Else it is free and not configured.
  if (configured != nullptr) *configured = false;
  return true;
}

// A plate moves with its rigid group, so that one group is passed on as a list of its own. A plate
// that is unknown, or has no group, cannot be answered for and gives false.
bool Solver::IsAbleToMove(int32_t plate, bool& able, bool* configured) {
  able = false;
  auto found = m_plates.find(plate);
  if (found == m_plates.end() || found->second == nullptr) return false;
  RigidGroup* group = found->second->GetRigidGroup();
  if (group == nullptr) return false;
  return GroupsAbleToMove({group}, able, configured);
}

// Asks the rigid groups even when the entity has a node of its own, which IsAbleToMove would
// prefer. Belonging to no group is a valid answer: the result is true with inRigidGroup false.
bool Solver::IsRigidGroupAbleToMove(const RefDefPair& pair, bool& inRigidGroup, bool& able,
                                    bool* configured) {
  auto groups = m_rigidGroups.find(pair);
  if (groups == m_rigidGroups.end()) {
    inRigidGroup = false;
    able = false;
    if (configured != nullptr) *configured = false;
    return true;
  }
  inRigidGroup = true;
  able = false;
  return GroupsAbleToMove(groups->second, able, configured);
}

// Unlike the mobility question, having rigid groups does not end the search: if none of them is
// configured, the height-locked curve is still asked. A group or curve that cannot answer ends the
// call with false.
bool Solver::IsConfigured(const RefDefPair& pair, bool& configured) {
  configured = false;
  // A node answers for itself.
  if (Geometry* node = FindGeometry(pair, false)) {
    configured = node->IsConfigured();
    return true;
  }
  // Else its rigid groups.
  auto groups = m_rigidGroups.find(pair);
  if (groups != m_rigidGroups.end())
    for (RigidGroup* group : groups->second) {
      // One configured group is enough, so those after it are not asked and cannot make the call
      // fail.
      if (configured) break;
      if (group != nullptr && !group->IsConfigured(configured)) return false;
    }
  // Else its height-locked b-curve.
  if (!configured) {
    auto curve = m_solverHeightLockedBcurves.find(pair.first);
    if (curve != m_solverHeightLockedBcurves.end() && curve->second != nullptr &&
        !curve->second->IsConfigured(configured))
      return false;
  }
  return true;
}

// The short form has no way to report a failure. A group that cannot answer counts as not
// configured and the next one is tried, and height-locked curves are not consulted.
bool Solver::IsConfigured(const RefDefPair& pair) {
  if (Geometry* node = FindGeometry(pair, false)) return node->IsConfigured();
  auto groups = m_rigidGroups.find(pair);
  if (groups == m_rigidGroups.end()) return false;
  for (RigidGroup* group : groups->second) {
    bool configured = false;
    if (group != nullptr && group->IsConfigured(configured) && configured) return true;
  }
  return false;
}

// Scans the entities under each chamfer in turn and stops at the first configured one. The result
// is true in every case, so the caller learns the outcome from configured alone.
bool Solver::IsConfigured(const std::vector<ChamferDataUnit>& chain, bool& configured) {
  configured = false;
  std::vector<int32_t> unders;
  for (const ChamferDataUnit& chamfer : chain) {
    unders.clear();
    chamfer.GetFlatUnders(unders);
    for (int32_t under : unders) {
      // A chamfer whose under cannot be answered for ends only its own scan.
      if (!IsConfigured(RefDefPair(under, nullptr), configured)) break;
      if (configured) return true;
    }
  }
  return true;
}

// An offset counts as configured once one of its faces is. A face that cannot be answered for
// makes the whole call fail.
bool Solver::IsConfigured(const OffsetData& offset, bool& configured) {
  configured = false;
  std::vector<int32_t> faces;
  offset.GetAllFaces(faces);
  return AnyConfigured(*this, faces, configured);
}

// A relation the solver did not take in is answered, not failed: the result is true and configured
// stays false.
bool Solver::IsConfigured(Relation* relation, bool& configured) {
  configured = false;
  SolverRelation* solverRelation = GetSolverRelation(relation);
  return solverRelation == nullptr || solverRelation->IsConfigured(configured);
}

bool Solver::IsConfigured(EquivalenceClass* equivalenceClass, bool& configured) {
  configured = false;
  SolverEquivalenceClass* solverClass = FindSolverEquivalenceClass(equivalenceClass);
  return solverClass == nullptr || solverClass->IsConfigured(configured);
}

// The vertex is represented by the node of its point reference, and that node must exist in the
// dimension system. On failure configured is not written.
bool Solver::IsConfigured(VirtualVertex* vertex, bool& configured) {
  if (vertex == nullptr || vertex->GetPointReference() == nullptr) return false;
  Geometry* node = FindGeometry(vertex->GetPointReference()->GetRefDefPair(), false);
  if (node == nullptr || !node->DoesQSMNodeExist()) return false;
  configured = node->IsConfigured();
  return true;
}

// The mirror and its reference pair form the record to search for, and the first construction that
// matches decides. A match without a bond gives false, whereas no match at all is a valid answer
// of not configured.
bool Solver::IsConfigured(Mirror* mirror, const std::pair<Reference*, Reference*>& references,
                          bool& configured) {
  configured = false;
  const MirrorSymmetryPairRecord record(mirror, references);
  for (SolverMirrorSymmetryPair* pair : m_mirrorSymmetryPairs) {
    if (pair == nullptr || !pair->Matches(record)) continue;
    if (pair->GetBond() == nullptr) return false;
    configured = pair->GetBond()->IsConfigured();
    return true;
  }
  return true;
}

// Asks three groups in turn: the entities under the feature, the extra pairs, and the feature's
// topology of one role. The first configured entity ends the search, so the later lookup is made
// only when needed, and an entity that cannot be answered for ends it with false.
bool Solver::IsAnyFeatureEntityConfigured(int32_t feature, bool& configured,
                                          const std::set<RefDefPair, RefDefPairLessThan>& extra) {
  configured = false;
  if (m_interaction == nullptr) return false;
  FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(feature);
  if (params == nullptr) return false;
  std::vector<int32_t> tags;
  KWMUtils::FeatAskUnders(feature, *params, tags, nullptr);
  if (!AnyConfigured(*this, tags, configured)) return false;
  // Needed besides the test above it, since AnyConfigured returns true for a plain answer of not
  // configured as well.
  if (configured) return true;
  for (const RefDefPair& pair : extra) {
    if (!IsConfigured(pair, configured)) return false;
    if (configured) return true;
  }
  // The buffer still holds the entities under the feature, which have already been asked.
  tags.clear();
  KWMUtils::FeatAskTopolsOfRole50681(m_interaction->GetVersion(), feature, *params, tags);
  return AnyConfigured(*this, tags, configured);
}

// Rigid features are judged by their own topology list, and all other types go to
// IsAnyFeatureEntityConfigured. The extra pairs therefore matter for the other types only.
bool Solver::IsFeatureConfigured(int32_t feature, bool& configured,
                                 const std::set<RefDefPair, RefDefPairLessThan>& extra) {
  configured = false;
  if (m_interaction == nullptr) return false;
  if (KWMUtils::FeatAskType(m_interaction->GetVersion(), feature) != KWM_feat_rigid_c)
    return IsAnyFeatureEntityConfigured(feature, configured, extra);
  FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(feature);
  if (params == nullptr) return false;
  std::vector<int32_t> tags;
  KWMUtils::FeatAskTopolList(feature, *params, tags);
  // A coordinate system adds its reference entities and auxiliary body faces to the same list, so
  // the feature also counts as configured through them.
  if (CoordinateSystem* system = m_interaction->FindCoordinateSystem(feature, nullptr)) {
    system->AppendReferenceEntities(tags);
    system->AppendAuxiliaryBodyFaces(tags);
  }
  return AnyConfigured(*this, tags, configured);
}

// The presence of the key is enough. The node behind it is not looked at, so the tag comparison of
// FindGeometry plays no part.
bool Solver::IsEffectivelyInSolver(const RefDefPair& pair) const {
  return m_refDefPairToGeometry.count(pair) != 0 || m_rigidGroups.count(pair) != 0;
}

// Appends without clearing. The tag comes once per key, so an entity listed under (12, null) and
// (12, A) appears twice as 12.
void Solver::GetListedEntities(std::vector<int32_t>& out) const {
  for (const auto& entry : m_refDefPairToGeometry) out.push_back(entry.first.first);
}

// Adds to both sets without clearing them. A pair can land in both, for example when its own node
// is not configured but a set of its rigid group is.
void Solver::GetConfiguredEntities(std::set<RefDefPair, RefDefPairLessThan>& configured,
                                   std::set<RefDefPair, RefDefPairLessThan>& notConfigured) const {
  // Nodes, configured or not.
  for (const auto& [pair, node] : m_refDefPairToGeometry)
    (node != nullptr && node->IsConfigured() ? configured : notConfigured).insert(pair);
  // Then the sets of the rigid groups.
  std::list<Set*> sets;
  // A group registered under several pairs is visited once for each; as the results are sets, the
  // repeated inserts change nothing.
  for (const auto& entry : m_rigidGroups)
    for (RigidGroup* group : entry.second) {
      if (group == nullptr) continue;
      group->GetSets(sets);
      bool any = false;
      for (Set* set : sets)
        if (set->IsConfigured()) {
          any = true;
          break;
        }
      // All pairs of the group are sorted by the group's one answer, not just the pair it was
      // found under.
      const auto& pairs = group->GetRefDefPairs();
      (any ? configured : notConfigured).insert(pairs.begin(), pairs.end());
    }
}

// The node must exist before the dimension system is asked for its status. That the bond is not
// configured is not tested separately; it follows from the status alone.
bool Solver::NonconfiguredBondIsBetweenFixed(Bond* bond) {
  return bond != nullptr && bond->DoesQSMNodeExist() && m_dimSys->GetStatus(bond) == kBetweenFixed;
}

bool Solver::NonconfiguredBondIsBetweenSetMembers(Bond* bond) {
  return bond != nullptr && bond->DoesQSMNodeExist() &&
         m_dimSys->GetStatus(bond) == kBetweenSetMembers;
}

// True when exactly one of the two is being replaced. If a is replaced by entity 40 and b is not,
// which becomes 0 and geometryClass describes entity 40. With both or neither replaced the result
// is false and the outputs stay untouched.
bool Solver::IsOneOfGeometriesBeingReplaced(GNode* a, GNode* b, int& which, int& geometryClass) {
  if (m_replacementLookup == nullptr) return false;
  auto entityOf = [](GNode* node) {
    auto* geometry = dynamic_cast<Geometry*>(node);
    return geometry != nullptr ? geometry->GetEntityTag() : 0;
  };
  // Zero means not replaced, which also covers a null node or one that is not a Geometry, because
  // no lookup is made for it.
  int32_t first = 0;
  int32_t second = 0;
  const int32_t entityA = entityOf(a);
  const int32_t entityB = entityOf(b);
  if (entityA != 0) m_replacementLookup->IsBeingReplaced(entityA, &first, nullptr);
  if (entityB != 0) m_replacementLookup->IsBeingReplaced(entityB, &second, nullptr);
  if ((first == 0) == (second == 0)) return false;
  ZEM::StaticData::ReportInfoTrueInTest(
      static_cast<ZEM::TestDataCallbackHandler::TestInfoType>(18));
  which = first != 0 ? 0 : 1;
  LXUtils local;
  LXUtils& lx = m_interaction != nullptr ? m_interaction->GetLXUtils() : local;
  // The class is that of the replacement, not of the entity it replaces, so the caller sees the
  // kind of geometry that will be there afterwards.
  geometryClass = lx.GetAnalyticData(first != 0 ? first : second, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  return true;
}

}  // namespace ZEMUNIT015
