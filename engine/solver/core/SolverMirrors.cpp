// The mirror constructions configure asks for: made in the order given, kept when made.
#include "model/objects/MirrorRecords.h"
#include "solver/constructions/SolverMirrorRigidGroup.h"
#include "solver/constructions/SolverMirrorRigidSymmetryPair.h"
#include "solver/constructions/SolverMirrorSymmetryPair.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

// Each list may be null and is then skipped. A record for which Create returns null leaves no
// entry, so the kept lists can be shorter than the given ones and their positions need not match.
// Calls add to what is already kept, and the solver owns the results until
// DeleteMirrorConstructions.
void Solver::AddMirrorConstructions(const MirrorSymmetryPairList* symmetryPairs,
                                    const MirrorRigidSymmetryPairList* rigidSymmetryPairs,
                                    const MirrorRigidGroupList* rigidGroups) {
  if (symmetryPairs != nullptr)
    for (const MirrorSymmetryPairRecord& record : *symmetryPairs)
      if (SolverMirrorSymmetryPair* pair = SolverMirrorSymmetryPair::Create(this, record))
        m_mirrorSymmetryPairs.push_back(pair);
  if (rigidSymmetryPairs != nullptr)
    for (const MirrorRigidSymmetryPairRecord& record : *rigidSymmetryPairs)
      if (SolverMirrorRigidSymmetryPair* pair = SolverMirrorRigidSymmetryPair::Create(this, record))
        m_mirrorRigidSymmetryPairs.push_back(pair);
  if (rigidGroups != nullptr)
    for (const MirrorRigidGroupRecord& record : *rigidGroups)
      if (SolverMirrorRigidGroup* group = SolverMirrorRigidGroup::Create(this, record))
        m_mirrorRigidGroups.push_back(group);
}

// Clearing each list right after its objects are deleted leaves no dangling entries, so a second
// call does nothing and new constructions can be added afterwards. Pointers to the constructions
// held elsewhere become invalid.
void Solver::DeleteMirrorConstructions() {
  for (SolverMirrorSymmetryPair* pair : m_mirrorSymmetryPairs) delete pair;
  m_mirrorSymmetryPairs.clear();
  for (SolverMirrorRigidSymmetryPair* pair : m_mirrorRigidSymmetryPairs) delete pair;
  m_mirrorRigidSymmetryPairs.clear();
  for (SolverMirrorRigidGroup* group : m_mirrorRigidGroups) delete group;
  m_mirrorRigidGroups.clear();
}

}  // namespace ZEMUNIT015
