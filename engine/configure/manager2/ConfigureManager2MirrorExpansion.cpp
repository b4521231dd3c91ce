// The mirror stage of the data expansion: the symmetries, rigid groups and group symmetries of
// the mirror structures an entity's reference belongs to, each handed to the solver and to the
// behaviour graph at most once per configure.
#include <memory>
#include <utility>
#include <vector>

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "model/base/Reference.h"
#include "model/objects/MirrorRecords.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

using Collected = std::vector<std::pair<int, Instance*>>;

namespace {

// Keeps, in order, the entries that enter the set now.
template <typename Entry, typename Set>
void KeepNew(std::vector<Entry>& entries, Set& handed) {
  std::vector<Entry> kept;
  for (const Entry& entry : entries)
    if (handed.insert(entry).second) kept.push_back(entry);
  entries.swap(kept);
}

}  // namespace

bool ConfigureManager2::AddConnectedMirrorData(const std::pair<int, Instance*>& entity,
                                               bool collectOnly, Collected* collected) {
  std::vector<Reference*> references;
  GetInteraction()->FindInReferenceMap(entity.first, entity.second, references);
  if (references.size() != 1) return true;
  Reference* reference = references.front();
  if (!m_mirrorManager.RefIsInAStructure(reference)) return true;
  if (collectOnly && collected != nullptr) {
    m_mirrorManager.AddMirrorRigidity(reference, *collected);
    return true;
  }
  if (m_mirrorManager.ReferenceIsInRigidGroupImpliedByStructures(reference))
    AddMirrorRigidGroupData(reference);
  else
    AddMirrorSymmetryData(reference);
  return true;
}

void ConfigureManager2::AddMirrorSymmetryData(Reference* reference) {
  // The found datum points at its lists: the manager keeps them for the configure.
  struct Lists : OwnedObject {
    MirrorSymmetryPairList symmetries;
  };
  std::vector<MirrorSymmetry> symmetries;
  m_mirrorManager.FindMirrorSymmetries(reference, symmetries);
  KeepNew(symmetries, m_solverMirrorSymmetries);
  auto lists = std::make_unique<Lists>();
  for (const MirrorSymmetry& symmetry : symmetries)
    if (m_purityManager.IsSymmetryPairImpure(symmetry)) lists->symmetries.push_back(symmetry);
  if (!lists->symmetries.empty()) {
    const ConfigureFoundData datum(false, 0, &lists->symmetries, nullptr, nullptr);
    m_ownedObjects.push_back(std::move(lists));
    AddFoundDataAndToSolver(datum);
  }

  std::vector<MirrorSymmetry> forGraph;
  m_mirrorManager.FindMirrorSymmetriesForBehaviourGraph(reference, forGraph);
  KeepNew(forGraph, m_graphMirrorSymmetries);
  GetBehaviourGraph()->AddMirrorSymmetries(forGraph);
}

void ConfigureManager2::AddMirrorRigidGroupData(Reference* reference) {
  struct Lists : OwnedObject {
    MirrorRigidGroupList groups;
    MirrorRigidSymmetryPairList groupSymmetries;
  };
  std::vector<MirrorGroupSymmetry> groupSymmetries;
  std::vector<MirrorRigidGroup> groups;
  m_mirrorManager.FindRigidGroupsAndSymmetriesForSolver(reference, groupSymmetries, groups);
  FilterNewRigidGroupsForSolver(groups, groupSymmetries);
  auto lists = std::make_unique<Lists>();
  for (const MirrorRigidGroup& group : groups)
    if (m_purityManager.IsRigidGroupImpure(group)) lists->groups.push_back(group);
  lists->groupSymmetries.assign(groupSymmetries.begin(), groupSymmetries.end());
  if (!lists->groups.empty() || !lists->groupSymmetries.empty()) {
    const ConfigureFoundData datum(false, 0, nullptr, &lists->groups, &lists->groupSymmetries);
    m_ownedObjects.push_back(std::move(lists));
    AddFoundDataAndToSolver(datum);
  }

  std::vector<MirrorGroupSymmetry> graphSymmetries;
  std::vector<Mirror*> mirrors;
  m_mirrorManager.FindRigidMirrorsAndRigidGroupSymmetriesForBehaviourGraph(
      reference, graphSymmetries, mirrors);
  FilterNewRigidGroupsForBehaviourGraph(mirrors, graphSymmetries);
  GetBehaviourGraph()->AddMirrorGroupSymmetries(graphSymmetries, mirrors);
}

void ConfigureManager2::FilterNewRigidGroupsForSolver(
    std::vector<MirrorRigidGroup>& groups, std::vector<MirrorGroupSymmetry>& groupSymmetries) {
  KeepNew(groups, m_solverMirrorRigidGroups);
  KeepNew(groupSymmetries, m_solverMirrorGroupSymmetries);
}

void ConfigureManager2::FilterNewRigidGroupsForBehaviourGraph(
    std::vector<Mirror*>& mirrors, std::vector<MirrorGroupSymmetry>& groupSymmetries) {
  KeepNew(mirrors, m_graphRigidMirrors);
  KeepNew(groupSymmetries, m_graphMirrorGroupSymmetries);
}

}  // namespace ZEMUNIT015
