// Equivalence classes in the solver: their solver forms, the geometry of their members, and
// equivalent entities (an entity tag attached to the geometry node of another entity instead of
// getting a node of its own, and its detaching when it needs a node after all).
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverEquivalenceClass.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

// Two records make the attachment: the tag on the node and the map entry under {tag, nullptr},
// which replaces an earlier entry for the same tag. DetachEquivalentEntity undoes both, so they
// must stay in step. The node must not be null.
bool Solver::AttachEquivalentEntity(int32_t tag, Geometry* node) {
  node->AddEntityTag(tag);
  m_refDefPairToGeometry[{tag, nullptr}] = node;
  return true;
}

// Gives back the node the entity ends up with: the one passed in if nothing was detached, a new
// one after a detachment, or null if the entity can have none.
Geometry* Solver::DetachEquivalentEntity(int32_t tag, Geometry* node, Bond** bond) {
  // The order of the tests matters, as the last one already removes the tag. A node's own tag is
  // caught before that, so a node never loses it here.
  if (node == nullptr || node->GetEntityTag() == tag || !node->RemoveEntityTag(tag)) return node;
  // The detached entity needs its own node, tied to the one it leaves by a coincidence.
  m_refDefPairToGeometry.erase(RefDefPair(tag, nullptr));
  Geometry* fresh = GetOrMakeGeometry(RefDefPair(tag, nullptr), true, false);
  // An entity without modellable geometry has no node to tie.
  if (fresh == nullptr) return nullptr;
  TypedBond* coincidence =
      TypedBond::Create(m_dimSys, DimSysDTypeCoincident, {node, fresh}, 0.0, nullptr, nullptr);
  // The new node is returned even without its coincidence, so a non-null result does not prove the
  // tie exists. The failure shows in m_solverResult, where an earlier non-zero code is kept, and
  // *bond stays unwritten.
  if (coincidence == nullptr || !coincidence->AddToQSM()) {
    if (m_solverResult == 0) m_solverResult = 4;
    return fresh;
  }
  if (bond != nullptr) *bond = coincidence;
  Reference* reference =
      m_interaction != nullptr ? m_interaction->FindInReferenceMap(tag, nullptr) : nullptr;
  if (reference != nullptr) {
    std::vector<EquivalenceClass*> classes;
    reference->GetEquivalenceClasses(classes);
    // The bond is recorded only if the class is unambiguous. With two classes, say, neither gets
    // it, and only a caller that passed bond learns of it.
    if (classes.size() == 1)
      if (SolverEquivalenceClass* solverClass = FindSolverEquivalenceClass(classes.front()))
        solverClass->AddMemberBond(coincidence, fresh);
  }
  return fresh;
}

// With headReferenceOnly nothing is ever made: the head reference is added if the class is already
// in the solver, and the answer is true either way.
bool Solver::AddEquivalenceClass(EquivalenceClass* equivalenceClass, bool headReferenceOnly) {
  if (equivalenceClass == nullptr || equivalenceClass->GetMemberCount() == 0) return false;
  SolverEquivalenceClass* existing = FindSolverEquivalenceClass(equivalenceClass);
  if (headReferenceOnly) {
    if (existing != nullptr) existing->AddHeadReference();
    return true;
  }
  // A class not yet in the solver is made once.
  if (existing != nullptr) return true;
  // A class met again while its own members are added nests in itself: it gives nothing.
  if (!m_equivalenceClassesBeingBuilt.insert(equivalenceClass).second) return false;
  // The map entry is written only after Create returns, so a lookup cannot reveal a class still
  // being built; the set does that. If A holds B and B holds A, the inner call for A finds no
  // entry, fails to insert and returns false. The mark is taken off after a failure too, so the
  // class can be tried again.
  SolverEquivalenceClass* made = SolverEquivalenceClass::Create(this, equivalenceClass);
  m_equivalenceClassesBeingBuilt.erase(equivalenceClass);
  if (made == nullptr) return false;
  m_solverEquivalenceClasses[equivalenceClass] = made;
  return true;
}

// Null for a class not in the solver. The pointer serves only as a key, so a null class is simply
// not found.
SolverEquivalenceClass* Solver::FindSolverEquivalenceClass(EquivalenceClass* equivalenceClass) const {
  auto found = m_solverEquivalenceClasses.find(equivalenceClass);
  return found != m_solverEquivalenceClasses.end() ? found->second : nullptr;
}

bool Solver::GetEquivalenceClassRepresentative(EquivalenceClass* equivalenceClass, int32_t& tag,
                                               Instance*& instance,
                                               GeometrySubtype& subtype) const {
  SolverEquivalenceClass* solverClass = FindSolverEquivalenceClass(equivalenceClass);
  return solverClass != nullptr && solverClass->GetRepresentative(tag, instance, subtype);
}

// Null means the class is not in the solver, which differs from an empty list. The list belongs to
// the solver form and must not be used after that is gone.
const std::list<Bond*>* Solver::GetEquivalenceClassBonds(EquivalenceClass* equivalenceClass) const {
  SolverEquivalenceClass* solverClass = FindSolverEquivalenceClass(equivalenceClass);
  return solverClass != nullptr ? &solverClass->GetBonds() : nullptr;
}

const std::vector<GeometryBase*>* Solver::GetEquivalenceClassMemberGeoms(
    EquivalenceClass* equivalenceClass) const {
  SolverEquivalenceClass* solverClass = FindSolverEquivalenceClass(equivalenceClass);
  return solverClass != nullptr ? &solverClass->GetMemberGeometries() : nullptr;
}

GeometryBase* Solver::ConstructEquivalenceClassMemberGeometry(ZEM::EquivalenceClassType type,
                                                              Object* member) {
  // The member's geometry.
  GeometryBase* g = GetOrMakeEquivalenceClassGeom(member);
  if (g == nullptr) return nullptr;
  DimSysGType gtype = DimSysGTypePoint;
  if (!g->GetGType(gtype)) return nullptr;
  // A profile's own wire entity keeps its centre.
  auto* node = dynamic_cast<Geometry*>(g);
  Profile* profile = nullptr;
  // Geometry that is not a Geometry node leaves node null and skips this exception.
  if (m_interaction != nullptr && m_interaction->HasProfiles() && node != nullptr &&
      m_interaction->IsProfileWireEntity(node->GetEntityTag(), &profile) &&
      type == ZEM::EquivalenceClassTypeSameCentre)
    return g;
  // The class's geometry subtype, if any.
  const GeometrySubtype subtype = EquivalenceClass::GetGeometrySubtype(type, gtype);
  if (subtype == GeometrySubtypeNone) return g;
  // Its construction geometry.
  GeometryBase* main = nullptr;
  std::vector<GeometryBase*> further;
  if (!MakeConstructionGeometryBasedonGeometrySubtype(g, subtype, main, further)) return nullptr;
  // Success without a main geometry falls back on the member's own. The further geometries are not
  // passed on to the caller.
  return main != nullptr ? main : g;
}

bool Solver::ComputeSolveStatus(EquivalenceClass* equivalenceClass, ZEM::SolveStatus& status) {
  bool ok = false;
  // The class's own status first.
  if (SolverEquivalenceClass* solverClass = FindSolverEquivalenceClass(equivalenceClass)) {
    ok = solverClass->ComputeSolveStatus(status);
    // A status of None does not settle the matter, but ok is kept and returned if the head adds
    // nothing.
    if (ok && status != ZEM::SolveStatusNone) return ok;
  }
  // A class whose own fixed head geometry is held by relations solves as they do.
  Reference* head = equivalenceClass != nullptr ? equivalenceClass->GetHeadReference() : nullptr;
  if (head == nullptr) return ok;
  const RefDefPair pair = head->GetRefDefPair();
  auto found = m_refDefPairToGeometry.find(pair);
  if (found == m_refDefPairToGeometry.end() || found->second == nullptr) return ok;
  Geometry* node = found->second;
  // The tags differ when the head is attached to another entity's node, whose fixing says nothing
  // of the head itself; vertices are exempt.
  if (node->GetEntityTag() != pair.first && !LXUtils().EntityIsVertex(pair.first)) return ok;
  if (!node->IsFixed()) return ok;
  // Then the head's relations.
  std::vector<Relation*> relations;
  head->GetRelations(relations);
  for (Relation* relation : relations) {
    SolverRelation* solverRelation = GetSolverRelation(relation);
    // The initial value cannot count by itself, because ComputeSolveStatus must succeed before
    // local is compared.
    ZEM::SolveStatus local = ZEM::SolveStatusChanged;
    if (solverRelation != nullptr && solverRelation->ComputeSolveStatus(local) &&
        local == ZEM::SolveStatusChanged) {
      status = ZEM::SolveStatusChanged;
      return true;
    }
  }
  return ok;
}

// The count is compared with all members, so one that is skipped makes the answer false: two fixed
// and one relaxed give 2 against 3. An empty class gives true.
bool Solver::AreAllMembersFixedByRelation(EquivalenceClass* equivalenceClass) {
  if (equivalenceClass == nullptr || m_interaction == nullptr) return false;
  const std::vector<Object*>& members = equivalenceClass->GetMembers();
  size_t fixed = 0;
  for (Object* member : members) {
    auto* reference = ObjectAs<Reference>(member);
    if (reference == nullptr || FoundDataMember::IsMembershipRelaxed(member, equivalenceClass))
      continue;
    if (m_interaction->HasRelations(reference->GetEntityTag(), ZEM::RelationTypeFixed, nullptr))
      ++fixed;
  }
  return fixed == members.size();
}

bool Solver::CanMakeGeometry(const RefDefPair& pair, Geometry** existing) {
  if (IsTemporarySolver()) return false;
  auto found = m_refDefPairToGeometry.find(pair);
  Geometry* node = found != m_refDefPairToGeometry.end() ? found->second : nullptr;
  // Written before the remaining tests, so that a false result with a null *existing means the
  // pair is barred, not already made. A temporary solver returns earlier and leaves it untouched.
  if (existing != nullptr) *existing = node;
  if (node != nullptr) return false;
  // Rigid groups bar the exact pair, while an offset construction bars its tag whatever the pair's
  // second part is.
  if (m_rigidGroups.count(pair) != 0 || m_offsetConstructions.count(pair.first) != 0) return false;
  int32_t replacement = 0;
  return m_replacementLookup == nullptr ||
         !m_replacementLookup->IsBeingReplaced(pair.first, &replacement, nullptr);
}

// A pair without a node is ignored. The new node and its bond are not reported to the caller, and
// found must not be used after the call, which can erase its entry.
void Solver::DetachEquivalentEntityOfRefDefPair(const RefDefPair& pair) {
  auto found = m_refDefPairToGeometry.find(pair);
  if (found != m_refDefPairToGeometry.end() && found->second != nullptr)
    DetachEquivalentEntity(pair.first, found->second);
}

}  // namespace ZEMUNIT015
