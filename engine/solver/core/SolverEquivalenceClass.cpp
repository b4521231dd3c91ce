/*
 * Turns an equivalence class of the model into solver geometry and bonds, then answers questions
 * about its state. A full build runs in a fixed order: gather the member objects, sort them so
 * that the first one represents the class, get geometry for them, and bond each further geometry
 * to the first. The order matters because the sorted member list decides which geometry becomes
 * the hub of the bonds. The representative, the bond list and the geometry list stay in the
 * object, and the configuration and solve status queries read them later without gathering the
 * members again.
 */
#include "solver/core/SolverEquivalenceClass.h"

#include <lithocore/lx.h>

#include <algorithm>

#include "configure/base/ConfigureManagerBase.h"
#include "finders/relationships/GeometryData.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassMemberAnalyser.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"
#include "solver/constructions/SolverWrapCut.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

namespace {

// Gives the bond that expresses a class type, or false with out untouched when the type has none.
// Only the same-shape type looks at cone: a class of cones is tied by equal half angle, and one of
// cylinders by equal radius.
bool BondTypeOfClass(ZEM::EquivalenceClassType type, bool cone, DimSysDType& out) {
  switch (type) {
    case ZEM::EquivalenceClassTypeIdentical:
    case ZEM::EquivalenceClassTypeSamePlane:
      out = DimSysDTypeCoincident;
      return true;
    case ZEM::EquivalenceClassTypeSameAxis:
    case ZEM::EquivalenceClassTypeSameCentre:
      out = DimSysDTypeConcentric;
      return true;
    case ZEM::EquivalenceClassTypeSameDirection:
      out = DimSysDTypeParallel;
      return true;
    case ZEM::EquivalenceClassTypeSameShape:
      out = cone ? DimSysDTypeEqualHalfAngle : DimSysDTypeEqualRadius;
      return true;
    default:
      return false;
  }
}

// Asks for the class's defining geometry with no output wanted, so only the returned LX class code
// is used, for instance to tell a cone, torus or b-curve apart.
int32_t ClassGeometryKind(const EquivalenceClass& equivalenceClass) {
  return equivalenceClass.GetGeometryDefinition(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Keys compare as integer sequences, element by element, a proper prefix first.
struct RepresentativeKeyLess {
  bool operator()(const std::vector<int>& a, const std::vector<int>& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
  }
};

}  // namespace

// Null arguments give null without touching the solver's result, whereas a build that returns
// false also records 4 when no result is pending. An empty class counts as such a failed build,
// because Add refuses it.
SolverEquivalenceClass* SolverEquivalenceClass::Create(Solver* solver,
                                                       EquivalenceClass* equivalenceClass) {
  if (solver == nullptr || equivalenceClass == nullptr) return nullptr;
  auto* made = new SolverEquivalenceClass(solver, equivalenceClass);
  if (made->Add(false)) return made;
  delete made;
  solver->SetSolverResultIfNone(4);
  return nullptr;
}

bool SolverEquivalenceClass::Add(bool headReferenceOnly) {
  // An empty class gives nothing.
  if (m_class->GetMemberCount() == 0) return false;
  std::vector<GeometryBase*> bonded;
  const ZEM::EquivalenceClassType type = m_class->GetType();
  if (!headReferenceOnly) {
    // The members' geometries.
    std::vector<Object*> members;
    // This also sorts the members and sets the representative as a side effect, so it has to come
    // before the early return for b-curves below: such a class has no geometry or bonds here, yet
    // can still name its representative.
    FindMemberObjects(members);
    std::vector<GeometryBase*> geometries;
    if (type == ZEM::EquivalenceClassTypeIdentical && !m_class->IsOwningPartNull()) {
      // An identical b-curve class keeps no geometry of its own.
      if (ClassGeometryKind(*m_class) == LX_CLASS_bcurve) return true;
      int error = 0;
      ConstructIdenticalMemberGeometries(members, geometries, error);
      // Leaving here keeps m_memberGeometries as it was and makes no bond.
      if (error != 0) return false;
    } else {
      // A member for which the solver gives no geometry is left out, so the geometry list can be
      // shorter than the member list and the two must not be matched by index.
      for (Object* member : members)
        if (GeometryBase* g = m_solver->ConstructEquivalenceClassMemberGeometry(type, member))
          geometries.push_back(g);
    }
    if (!geometries.empty()) m_memberGeometries = geometries;
    bonded = m_memberGeometries;
  } else {
    // The head's geometry.
    if (m_memberGeometries.empty()) return true;
    if (GeometryBase* head =
            m_solver->ConstructEquivalenceClassMemberGeometry(type, m_class->GetHeadReference())) {
      m_memberGeometries.push_back(head);
      bonded.push_back(head);
    }
    // The class geometry goes second, so the head is the hub and a single pair is bonded. If the
    // head gave no geometry, this is the only entry and AddBonds has nothing to pair. It is not
    // added to m_memberGeometries.
    bonded.push_back(m_solver->GetOrMakeEquivalenceClassGeom(m_class));
  }
  return AddBonds(bonded);
}

// Bonds in a star around the first geometry rather than in a chain: A, B and C give A-B and A-C. A
// class type with no bond type fails even when the list is empty, because the type is tested
// first.
bool SolverEquivalenceClass::AddBonds(const std::vector<GeometryBase*>& geometries) {
  // The class's bond type.
  const int32_t kind = ClassGeometryKind(*m_class);
  DimSysDType dtype = DimSysDTypeCoincident;
  if (!BondTypeOfClass(m_class->GetType(), kind == LX_CLASS_cone, dtype)) return false;
  const bool torus =
      m_class->GetType() == ZEM::EquivalenceClassTypeSameShape && kind == LX_CLASS_torus;
  if (geometries.empty()) return true;
  GeometryBase* first = geometries.front();
  DimSys* sys = m_solver->GetDimSys();
  for (size_t i = 1; i < geometries.size(); ++i) {
    GeometryBase* g = geometries[i];
    // A geometry that is the hub itself needs no bond, as when two members share one node. A null
    // hub means that no bonds are made at all.
    if (g == first || first == nullptr || g == nullptr) continue;
    std::vector<TypedBond*> made{TypedBond::Create(sys, dtype, {first, g}, 0.0, nullptr, nullptr)};
    // A torus has two radii, so one equal radius bond does not fix its shape. A second bond is
    // switched to the minor radius on both of its geometries, which makes four bonds for three
    // tori.
    if (torus) {
      TypedBond* minor =
          TypedBond::Create(sys, DimSysDTypeEqualRadius, {first, g}, 0.0, nullptr, nullptr);
      if (minor != nullptr) {
        minor->SetEqualRadiusMinorRadiusForGeom(0);
        minor->SetEqualRadiusMinorRadiusForGeom(1);
      }
      made.push_back(minor);
    }
    for (TypedBond* bond : made) {
      if (bond == nullptr) continue;
      // The bond is listed before it is handed on, so one that is refused, and those made before
      // it, remain in m_bonds after the false return.
      m_bonds.push_back(bond);
      if (!m_solver->AddBondToQSM(bond)) return false;
    }
  }
  return true;
}

void SolverEquivalenceClass::FindMemberObjects(std::vector<Object*>& members) {
  // Each member once, with the heads of found parents.
  members.clear();
  // The set rejects repeats while the vector keeps the order of discovery, which later settles
  // ties when the representative is chosen.
  std::set<Object*> taken;
  auto take = [&](Object* object) {
    if (object == nullptr || !taken.insert(object).second) return;
    members.push_back(object);
  };
  auto takeFoundParentHead = [&](Object* object) {
    EquivalenceClass* parent = FindFoundParentClass(object, m_class);
    if (parent != nullptr && parent->GetHeadReference() != nullptr)
      take(parent->GetHeadReference());
  };
  // Relaxed members are left out; nested classes give their members.
  for (Object* member : m_class->GetMembers()) {
    if (member == nullptr || FoundDataMember::IsMembershipRelaxed(member, m_class)) continue;
    take(member);
    takeFoundParentHead(member);
    auto* nested = ObjectAs<EquivalenceClass>(member);
    if (nested == nullptr) continue;
    std::vector<Object*> below;
    nested->GetAllMembers(below);
    for (Object* object : below) {
      if (object == nullptr || taken.count(object) != 0) continue;
      // The nested class is already in the list and stands for the members it still holds. Only a
      // member relaxed in the nested class, but not relaxed in this one, has to be listed by
      // itself.
      if (!FoundDataMember::IsMembershipRelaxed(object, nested) ||
          FoundDataMember::IsMembershipRelaxed(object, m_class))
        continue;
      take(object);
      takeFoundParentHead(object);
    }
  }
  // The head leads.
  Reference* head = m_class->GetHeadReference();
  // A head that was already met as a member keeps its place; otherwise it goes to the front, where
  // it wins over members of equal rank in the sort that follows. A head is not added to an empty
  // list.
  if (!members.empty() && head != nullptr && taken.count(head) == 0)
    members.insert(members.begin(), head);
  SelectRepresentative(members);
}

EquivalenceClass* SolverEquivalenceClass::FindFoundParentClass(Object* object,
                                                               EquivalenceClass* equivalenceClass) {
  std::set<Object*> visited;
  return FindFoundParentClass(object, equivalenceClass, visited);
}

// Climbs depth first from the object's record through its direct parents and returns the first
// class of the same type that is not the starting class. The visited set is shared by all levels
// of one search, so a parent reached by two routes is explored once.
EquivalenceClass* SolverEquivalenceClass::FindFoundParentClass(Object* object,
                                                               EquivalenceClass* equivalenceClass,
                                                               std::set<Object*>& visited) {
  Interaction* session = m_solver->GetInteraction();
  if (object == nullptr || session == nullptr || equivalenceClass == nullptr) return nullptr;
  // Classes read from a file may nest in a cycle: a class met again has no parent to give.
  if (!visited.insert(object).second) return nullptr;
  NonPersistentObjectManager& manager = session->GetNonPersistentObjectManager();
  auto* record = dynamic_cast<Object*>(manager.GetObjectRecord(object));
  if (record == nullptr) return nullptr;
  std::vector<Object*> parents;
  EquivalenceClassMemberAnalyser::GetDirectParents(record, parents);
  for (Object* parent : parents) {
    auto* parentClass = ObjectAs<EquivalenceClass>(parent);
    // Only a parent class without members of its own is followed; its record is then looked up to
    // reach the found class. A parent that has members is neither returned nor climbed through.
    if (parentClass == nullptr || parentClass->GetMemberCount() != 0) continue;
    auto* found = ObjectAs<EquivalenceClass>(dynamic_cast<Object*>(manager.GetObjectRecord(parent)));
    if (found != nullptr && found != equivalenceClass &&
        found->GetType() == equivalenceClass->GetType())
      return found;
    if (EquivalenceClass* deeper = FindFoundParentClass(parent, equivalenceClass, visited))
      return deeper;
  }
  return nullptr;
}

// Rewrites members in place: those that resolve to no entity are dropped, fixed ones move to the
// front, and the first one left sets the representative tag, instance and subtype.
void SolverEquivalenceClass::SelectRepresentative(std::vector<Object*>& members) {
  struct Candidate {
    Object* member;
    RefDefPair pair;
    std::vector<int> key;
  };
  // The candidates with their subtypes.
  std::vector<Candidate> candidates;
  for (Object* member : members) {
    RefDefPair pair(0, nullptr);
    GeometrySubtype subtype = GeometrySubtypeNone;
    if (auto* nested = ObjectAs<EquivalenceClass>(member)) {
      // The nested class is given to the solver before its representative is asked for, so this
      // step can lead to further classes being added. A nested class without a representative is
      // dropped from the list.
      m_solver->AddEquivalenceClass(nested, false);
      if (!m_solver->GetEquivalenceClassRepresentative(nested, pair.first, pair.second, subtype))
        continue;
    } else if (auto* classReference = ObjectAs<EquivalenceClassReference>(member)) {
      EquivalenceClass* referred = classReference->GetEquivalenceClass();
      if (referred == nullptr) continue;
      m_solver->AddEquivalenceClass(referred, false);
      if (!m_solver->GetEquivalenceClassRepresentative(referred, pair.first, pair.second, subtype))
        continue;
      // The entity comes from the referred class but the instance from the reference, so the pair
      // names that entity in the reference's own occurrence.
      pair.second = classReference->GetInstance();
    } else if (auto* reference = ObjectAs<Reference>(member)) {
      pair = reference->GetRefDefPair();
    } else {
      continue;
    }
    candidates.push_back({member, pair, {}});
  }
  // Fixed references come first.
  ConfigureManagerBase* manager = m_solver->GetConfigureManager();
  // The key is 0 for a fixed reference and 1 for the rest. Members A, B, C, D with keys 1, 0, 1, 0
  // come out as B, D, A, C, and B represents the class. Without a configure manager all the keys
  // are 1 and the order is unchanged.
  for (Candidate& candidate : candidates)
    candidate.key.push_back(manager != nullptr && manager->IsFixedReference(candidate.pair) ? 0 : 1);
  // Equal keys keep their order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     return RepresentativeKeyLess()(a.key, b.key);
                   });
  members.clear();
  for (const Candidate& candidate : candidates) members.push_back(candidate.member);
  // The first candidate represents the class.
  if (candidates.empty()) return;
  // With no candidate this is not reached and the tag keeps its earlier value, 0 on a new object,
  // which GetRepresentative reports as no representative.
  m_representativeTag = candidates.front().pair.first;
  m_representativeInstance = candidates.front().pair.second;
  DimSysGType gtype = DimSysGTypePoint;
  const int32_t kind = LXUtils().GetAnalyticData(m_representativeTag, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr);
  // A kind the dimension system does not model takes the geometry itself.
  m_representativeSubtype = Geometry::MapClassToGType(kind, gtype)
                                ? EquivalenceClass::GetGeometrySubtype(m_class->GetType(), gtype)
                                : GeometrySubtypeNone;
}

// Gives members that share the same geometry one node instead of several nodes with bonds between
// them. For each member it chooses whose node to use, preferring one that exists, attaches the
// other matching entities to that node, and lists it only on the chosen member's own turn.
void SolverEquivalenceClass::ConstructIdenticalMemberGeometries(
    const std::vector<Object*>& members, std::vector<GeometryBase*>& geometries, int& error) {
  error = 0;
  LXUtils lx;
  Solver& solver = *m_solver;
  const ZEM::EquivalenceClassType type = m_class->GetType();
  std::vector<int32_t> tags;  // the entity of each geometry listed
  // Each member's geometry.
  for (size_t i = 0; i < members.size(); ++i) {
    auto* reference = ObjectAs<Reference>(members[i]);
    if (reference == nullptr) {
      if (GeometryBase* g = solver.ConstructEquivalenceClassMemberGeometry(type, members[i])) {
        geometries.push_back(g);
        // Tag 0 keeps tags in step with geometries and marks an entry that has no entity to
        // flatten at the end.
        tags.push_back(0);
      }
      continue;
    }
    const RefDefPair pair = reference->GetRefDefPair();
    Geometry* existing = nullptr;
    const bool fresh = solver.CanMakeGeometry(pair, &existing);
    // a.
    if (existing != nullptr && existing->GetEntityTag() != pair.first) continue;
    // b.
    GeometryBase* g = existing;
    Reference* chosen = nullptr;
    std::vector<int32_t> attach{pair.first};
    // c.
    if (lx.EntityIsVertexEdgeOrFace(pair.first)) {
      if (solver.GetReplacementEntity(pair.first) != 0) {
        chosen = reference;
      } else {
        // A member that cannot take a new node keeps its own place as the chosen one. The scan
        // below then only collects matching later members to attach to it.
        if (!fresh) chosen = reference;
        const GeometryData data(pair);
        for (size_t j = i + 1; j < members.size(); ++j) {
          auto* later = ObjectAs<Reference>(members[j]);
          if (later == nullptr) continue;
          const RefDefPair laterPair = later->GetRefDefPair();
          if (!lx.EntityIsVertexEdgeOrFace(laterPair.first) ||
              solver.GetReplacementEntity(laterPair.first) != 0)
            continue;
          Geometry* laterNode = nullptr;
          const bool laterFresh = solver.CanMakeGeometry(laterPair, &laterNode);
          if (laterNode != nullptr && laterNode->GetEntityTag() != laterPair.first) continue;
          if (!CompareGeometryData(data, GeometryData(laterPair), nullptr, nullptr, nullptr,
                                   nullptr, nullptr))
            continue;
          // Say 10, 20 and 30 match and only 20 already has a node. On the turn of 10, 20 becomes
          // the chosen one, 10 and 30 are attached to its node, and nothing is listed until the
          // loop reaches 20. If all three were fresh, 10 would be chosen and the others attached
          // to it.
          if (laterFresh) {
            attach.push_back(laterPair.first);
          } else if (chosen == nullptr) {
            chosen = later;
            attach.push_back(laterPair.first);
            if (laterNode != nullptr) g = laterNode;
          }
        }
        if (chosen == nullptr) chosen = reference;
      }
    } else {
      // d.
      chosen = reference;
    }
    // e.
    if (g == nullptr) g = solver.ConstructEquivalenceClassMemberGeometry(type, chosen);
    // f.
    const int32_t chosenTag = chosen->GetEntityTag();
    for (int32_t tag : attach) {
      if (tag == chosenTag) continue;
      if (Geometry* node = solver.FindGeometry(RefDefPair(chosenTag, nullptr), false))
        solver.AttachEquivalentEntity(tag, node);
    }
    // g.
    if (chosenTag == pair.first && g != nullptr) {
      geometries.push_back(g);
      tags.push_back(pair.first);
    }
  }
  // Geometry in a wrap cut is solved in the cut's flattened space.
  WrapCut* wrapCut = nullptr;
  if (!m_class->IsWrapCutClass(&wrapCut) || wrapCut == nullptr) return;
  SolverWrapCut* flattened = solver.FindSolverWrapCut(wrapCut);
  if (flattened == nullptr) {
    // The caller takes any nonzero error as a failed build and discards the geometries gathered so
    // far.
    error = 5;
    return;
  }
  for (size_t k = 0; k < geometries.size() && error == 0; ++k)
    if (tags[k] != 0)
      geometries[k] =
          flattened->GetOrMakeGeometryForLXEntityInFlattenedSpace(tags[k], geometries[k]);
}

// Records a bond made elsewhere. The two lists are not matched by index: a build with three
// distinct geometries has two bonds, or four for tori.
void SolverEquivalenceClass::AddMemberBond(Bond* bond, GeometryBase* geometry) {
  m_bonds.push_back(bond);
  m_memberGeometries.push_back(geometry);
}

// The outputs are written even when the answer is false.
bool SolverEquivalenceClass::GetRepresentative(int32_t& tag, Instance*& instance,
                                               GeometrySubtype& subtype) const {
  tag = m_representativeTag;
  instance = m_representativeInstance;
  subtype = m_representativeSubtype;
  return tag != 0;
}

// The return value says whether there is an answer, and configured holds it. Several geometries
// without a bond give no answer, while no geometry at all gives a plain no.
bool SolverEquivalenceClass::IsConfigured(bool& configured) {
  configured = false;
  if (!m_bonds.empty()) {
    const std::vector<Bond*> bonds(m_bonds.begin(), m_bonds.end());
    if (!m_solver->AreBondsConfigured(&bonds, configured, true)) return false;
    if (configured) return true;
    // Bonds that are not configured do not settle it: one member geometry whose input status has
    // changed is enough.
    for (GeometryBase* geometry : m_memberGeometries) {
      ZEM::SolveStatus status = ZEM::SolveStatusNone;
      if (geometry != nullptr && geometry->UpdateInputStatus(status) &&
          status == ZEM::SolveStatusChanged) {
        configured = true;
        break;
      }
    }
    return true;
  }
  if (m_memberGeometries.empty()) return true;
  if (m_memberGeometries.size() > 1) return false;
  configured = m_memberGeometries.front() != nullptr && m_memberGeometries.front()->IsConfigured();
  return true;
}

// HasBonds repeats what this call last found, so it is false until the bonds have been listed
// once.
void SolverEquivalenceClass::ListBonds(std::vector<Bond*>& out) {
  out.clear();
  for (Bond* bond : m_bonds)
    if (bond != nullptr) out.push_back(bond);
  m_hasBonds = !out.empty();
}

// Starts from a changed status and no success, which is what remains for several geometries
// without bonds. The test for fixed members comes last because it overrides the other outcomes, a
// failure included.
bool SolverEquivalenceClass::ComputeSolveStatus(ZEM::SolveStatus& status) {
  status = ZEM::SolveStatusChanged;
  bool ok = false;
  if (!m_bonds.empty()) {
    status = ZEM::SolveStatusNone;
    const std::vector<Bond*> bonds(m_bonds.begin(), m_bonds.end());
    std::vector<Bond*> configuredBonds;
    std::vector<GNode*> configuredGeometries;
    ok = m_solver->FilterStatusNodes(bonds, {}, configuredBonds, configuredGeometries, status,
                                     true) &&
         m_solver->FinaliseSolveStatus(configuredBonds, configuredGeometries, status, true);
  } else if (m_memberGeometries.size() == 1 &&
             (m_class->GetMemberCount() == 1 ||
              (m_memberGeometries.front() != nullptr &&
               m_memberGeometries.front()->DoesQSMNodeExist()))) {
    // One geometry with nothing to be bonded to is a valid state when the class has a single
    // member or the geometry already has its QSM node.
    status = ZEM::SolveStatusNone;
    ok = true;
  }
  // Members all held by fixed relations cannot have moved.
  if (m_solver->AreAllMembersFixedByRelation(m_class)) {
    status = ZEM::SolveStatusNotChanged;
    return true;
  }
  return ok;
}

}  // namespace ZEMUNIT015
