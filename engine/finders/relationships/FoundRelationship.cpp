/*
 * Holds a found relationship: its members, which are entity pairs or nested relationships, and the
 * data that goes with its kind. Construction links a live relationship to the nested ones it uses,
 * and destruction undoes those links in both directions, so no member or owner entry names a dead
 * object. Redundancy follows from those links and from the count of effective members, and
 * regrouping members changes both. The static checks on member count and degenerate cases stand
 * apart and are not run by the creating functions.
 */
#include "finders/relationships/FoundRelationship.h"

#include <algorithm>

#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/RedundantGroup.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindRelationshipType;

// Relies on the equivalence kinds having the enumeration values 0 to 5; moving an enumerator would
// change how such relationships are built and judged redundant.
bool IsEquivalenceKind(int kind) { return kind >= 0 && kind <= 5; }

}  // namespace

FoundRelationship::FoundRelationship(Kind kind, const std::vector<FoundRelationshipMember>& members,
                                     const FoundRelationshipAuxInfo* aux, bool rejected)
    : m_type(kind), m_rejected(rejected) {
  m_members.reserve(members.size());
  for (const FoundRelationshipMember& member : members) {
    // Nested relationships learn of this owner only for effective members. A rejected relationship
    // never registers, so it cannot keep a nested one alive.
    if (!m_rejected && member.GetMemberRelationship() != nullptr && member.IsEffective())
      member.AttachToNestedRelationship(this);
    m_members.push_back(member);
  }
  bool buildTable = false;
  if (aux != nullptr) {
    switch (kind) {
      case ZEM::GeometricFindRelationshipTypeSymmetric:
        m_auxiliaryRefDefPairs.push_back(aux->refDefPair);
        m_selfSymmetry = aux->selfSymmetry;
        // Self-symmetry arrives with its pair table ready made; symmetry between two sides has its
        // table built from the satisfying pairs.
        if (m_selfSymmetry)
          m_pairTable = aux->selfSymmetryPairTable;
        else
          buildTable = true;
        break;
      case ZEM::GeometricFindRelationshipTypeCoplaxis:
        m_auxiliaryRefDefPairs.assign(aux->refDefPairs.begin(), aux->refDefPairs.end());
        if (aux->geometry) m_auxiliaryGeometry = *aux->geometry;
        break;
      case ZEM::GeometricFindRelationshipTypeOffset:
        m_value = aux->value;
        buildTable = true;
        break;
      case ZEM::GeometricFindRelationshipTypeTangent:
      case ZEM::GeometricFindRelationshipTypeTangentAtEdge:
      case ZEM::GeometricFindRelationshipTypeLiesOnEdge:
        buildTable = true;
        break;
      default:
        break;
    }
    // Without satisfying pairs the table stays empty, and GetPairsThatSatisfyRelationship then
    // returns 0.
    if (buildTable && !aux->satisfyingPairs.empty()) BuildPairTable(*aux);
  }
  // Runs after the members are stored, because it reads the first of them.
  if (IsEquivalenceKind(kind) && !m_members.empty()) SetAuxiliaryGeometryFromFirstMember();
}

// Stores the satisfying pairs as positions within the two members' entity lists instead of as the
// pairs themselves. With sides [A, B, C] and [X, Y], the pair (C, X) adds 2 to the first column
// and 0 to the second.
void FoundRelationship::BuildPairTable(const FoundRelationshipAuxInfo& aux) {
  // These kinds have two members; anything else has no sides to index.
  if (m_members.size() < 2) return;
  std::vector<RefDefPair> first, second;
  m_members[0].GetMembers(first);
  m_members[1].GetMembers(second);
  // Ordered by tag and instance; a pair met twice keeps its last position.
  std::map<RefDefPair, int32_t> firstAt, secondAt;
  for (size_t i = 0; i < first.size(); ++i) firstAt[first[i]] = static_cast<int32_t>(i);
  for (size_t i = 0; i < second.size(); ++i) secondAt[second[i]] = static_cast<int32_t>(i);
  m_pairTable.assign(2, {});
  const bool atEdge = m_type == ZEM::GeometricFindRelationshipTypeTangentAtEdge;
  LXUtils lx;
  for (const auto& [a, b] : aux.satisfyingPairs) {
    const auto ia = firstAt.find(a);
    const auto ib = secondAt.find(b);
    // A pair must have its first entity on the first side and its second on the second; a reversed
    // or foreign pair is dropped. Both columns grow together, so entry i of one always belongs
    // with entry i of the other.
    if (ia == firstAt.end() || ib == secondAt.end()) continue;
    m_pairTable[0].push_back(ia->second);
    m_pairTable[1].push_back(ib->second);
    // Edges that touch without sharing a vertex have no topology to name the place of tangency, so
    // their contact points are kept as auxiliary pairs without an instance.
    if (atEdge && lx.EntityIsEdge(a.first) && lx.EdgeFindCommonVertex(a.first, b.first) == 0) {
      std::vector<int32_t> vertices;
      lx.EdgeFindContactPoints(a.first, b.first, vertices);
      for (int32_t vertex : vertices) m_auxiliaryRefDefPairs.emplace_back(vertex, nullptr);
    }
  }
}

// Lets the first member's geometry stand for the whole set, narrowed to the part the kind
// compares: a circle stands for its plane under SamePlane, its axis under SameAxis and its centre
// under SameCentre. Types not listed for a kind keep the subtype they came with. There must be at
// least one member.
void FoundRelationship::SetAuxiliaryGeometryFromFirstMember() {
  m_members.front().GetGeometryData(m_auxiliaryGeometry);
  const ZEM::GeometricFindGeometryType effective = m_auxiliaryGeometry.GetEffectiveGeomType();
  auto isOneOf = [effective](std::initializer_list<ZEM::GeometricFindGeometryType> kinds) {
    return std::find(kinds.begin(), kinds.end(), effective) != kinds.end();
  };
  switch (m_type) {
    case ZEM::GeometricFindRelationshipTypeSamePlane:
      if (isOneOf({ZEM::GeometricFindGeometryTypeTorus, ZEM::GeometricFindGeometryTypeCircle,
                   ZEM::GeometricFindGeometryTypeEllipse}))
        m_auxiliaryGeometry.SetSubType(GeometrySubtypePlane);
      break;
    case ZEM::GeometricFindRelationshipTypeSameAxis:
    case ZEM::GeometricFindRelationshipTypeSameDirection:
      if (isOneOf({ZEM::GeometricFindGeometryTypeCylinder, ZEM::GeometricFindGeometryTypeCone,
                   ZEM::GeometricFindGeometryTypeTorus, ZEM::GeometricFindGeometryTypeCircle,
                   ZEM::GeometricFindGeometryTypeEllipse}))
        m_auxiliaryGeometry.SetSubType(GeometrySubtypeAxis);
      break;
    case ZEM::GeometricFindRelationshipTypeSameCentre:
      if (isOneOf({ZEM::GeometricFindGeometryTypeTorus, ZEM::GeometricFindGeometryTypeSphere,
                   ZEM::GeometricFindGeometryTypeCircle, ZEM::GeometricFindGeometryTypeEllipse}))
        m_auxiliaryGeometry.SetSubType(GeometrySubtypeCentre);
      break;
    default:
      break;
  }
}

FoundRelationship::~FoundRelationship() {
  // A rejected relationship registered with nobody when it was built, so it has no links to undo.
  if (!m_rejected) {
    for (const FoundRelationshipMember& member : m_members) member.DetachFromNestedRelationship(this);
    // Owners drop their members naming this relationship, repeats too: one left behind would
    // name a dead relationship that the owner's own destruction then reaches.
    const std::set<OwnerEntry> owners = std::move(m_owningRelationships);
    // A moved-from set is valid but its content is unspecified, so it is emptied explicitly. The
    // loop below works on the local copy, apart from any change to this object's own set.
    m_owningRelationships.clear();
    for (const auto& [owner, instance] : owners) {
      std::vector<FoundRelationshipMember>& list = owner->m_members;
      // The comparison member carries the instance too, so an owner that uses this relationship
      // under several instances has each one removed by its own entry.
      list.erase(std::remove(list.begin(), list.end(), FoundRelationshipMember(this, instance)),
                 list.end());
    }
  }
  m_redundantGroups.clear();
  m_frameworkObjects.clear();
  m_ruleClusters.clear();
}

// Builds the relationship without checking the members; a caller that needs the rules of
// ValidateMembers or CheckDegenerateCoplaxis has to apply them first.
FoundRelationship* FoundRelationship::Create(Kind kind,
                                             const std::vector<FoundRelationshipMember>& members,
                                             const FoundRelationshipAuxInfo* aux) {
  return new FoundRelationship(kind, members, aux, false);
}

// The result keeps its members and auxiliary data but is always redundant, and its nested
// relationships do not know of it.
FoundRelationship* FoundRelationship::CreateRejected(
    Kind kind, const std::vector<FoundRelationshipMember>& members,
    const FoundRelationshipAuxInfo* aux) {
  return new FoundRelationship(kind, members, aux, true);
}

bool FoundRelationship::IsSymmetryBetweenRigidGroups() const {
  return m_type == ZEM::GeometricFindRelationshipTypeSymmetric && m_symmetryBetweenRigidGroups;
}

// Has no effect on other kinds. Once set, this relationship no longer counts as a live owner when
// IsRedundant judges the ones nested in it.
void FoundRelationship::SetSymmetryBetweenRigidGroups() {
  if (m_type == ZEM::GeometricFindRelationshipTypeSymmetric) m_symmetryBetweenRigidGroups = true;
}

// An index outside the list gives the empty pair (0, null) rather than failing.
RefDefPair FoundRelationship::GetAuxiliarRefDefPair(int i) const {
  if (i < 0 || i >= static_cast<int>(m_auxiliaryRefDefPairs.size())) return RefDefPair(0, nullptr);
  return m_auxiliaryRefDefPairs[i];
}

void FoundRelationship::ClearFrameworkObjects() {
  m_frameworkObjects.clear();
  m_ruleClusters.clear();
}

void FoundRelationship::SetAsRedundant() {
  // IsRedundant tests this mark before it looks at owners or members, so neither can outweigh it.
  m_markedRedundant = true;
  m_owningRelationships.clear();
}

void FoundRelationship::AddOwningRelationship(FoundRelationship* owner, Instance* instance) {
  // The entries form a set of owner and instance: one owner may appear under several instances,
  // while adding the same entry twice keeps one.
  m_owningRelationships.emplace(owner, instance);
}

int FoundRelationship::RemoveOwningRelationship(FoundRelationship* owner, Instance* instance) {
  // Gives 1 if the entry was present and 0 if not, so removing an unknown owner is harmless.
  return static_cast<int>(m_owningRelationships.erase(OwnerEntry(owner, instance)));
}

// Entities reached through more than one member are listed each time, so the count is not one of
// distinct entities.
int FoundRelationship::GetMembers(std::vector<RefDefPair>& out) const {
  out.clear();
  std::vector<RefDefPair> pairs;
  for (const FoundRelationshipMember& member : m_members) {
    member.GetMembers(pairs);
    out.insert(out.end(), pairs.begin(), pairs.end());
  }
  return static_cast<int>(out.size());
}

// Skips members that have lost their effect through grouping and asks the rest for their effective
// pairs alone.
int FoundRelationship::GetEffectiveMembers(std::vector<RefDefPair>& out) const {
  out.clear();
  std::vector<RefDefPair> pairs;
  for (const FoundRelationshipMember& member : m_members) {
    if (!member.IsEffective()) continue;
    member.GetEffectiveMembers(pairs);
    out.insert(out.end(), pairs.begin(), pairs.end());
  }
  return static_cast<int>(out.size());
}

// Counts a redundant group as one member. With A alone and B and C in a group, the result is A and
// the group's representative, so 2. Unlike the overload for pairs it appends to out and returns
// the total size, so the vector must be empty on entry for the result to be a count.
int FoundRelationship::GetEffectiveMembers(std::vector<FoundRelationshipMember>& out) const {
  std::set<const RedundantGroup*> met;
  for (const FoundRelationshipMember& member : m_members) {
    const RedundantGroup* group = member.GetRedundantGroup();
    if (group == nullptr) {
      out.push_back(member);
    } else if (met.insert(group).second) {
      FoundRelationshipMember representative;
      if (group->GetGroupRepresentative(representative)) out.push_back(representative);
    }
  }
  return static_cast<int>(out.size());
}

int FoundRelationship::GetPairsThatSatisfyRelationship(std::vector<RefDefPair>& first,
                                                       std::vector<RefDefPair>& second) const {
  first.clear();
  second.clear();
  if (m_pairTable.empty()) return 0;
  std::vector<RefDefPair> a, b;
  if (!m_members.empty()) m_members[0].GetMembers(a);
  if (m_members.size() > 1) m_members[1].GetMembers(b);
  // A self-symmetric table indexes one member's pairs; positions past a side are left out.
  const size_t n = m_pairTable.size() < 2 ? 0 : std::min(m_pairTable[0].size(), m_pairTable[1].size());
  for (size_t i = 0; i < n; ++i) {
    const int32_t ia = m_pairTable[0][i], ib = m_pairTable[1][i];
    if (ia < 0 || ib < 0 || ia >= static_cast<int32_t>(a.size()) ||
        ib >= static_cast<int32_t>(b.size()))
      continue;
    // Both lists grow together, so first[i] and second[i] form one satisfying pair.
    first.push_back(a[ia]);
    second.push_back(b[ib]);
  }
  return static_cast<int>(m_pairTable.size());
}

// Walks down through nested relationships. The seen set makes sure that one reached by several
// paths is visited once.
void FoundRelationship::CollectGeometryTypes(std::set<int>& out,
                                             std::set<const FoundRelationship*>& seen) const {
  for (const FoundRelationshipMember& member : m_members) {
    if (member.IsRefDefPairMember()) {
      // A direct entity member contributes the type of this relationship's own auxiliary geometry,
      // not a type read from the entity.
      out.insert(m_auxiliaryGeometry.GetEffectiveGeomType());
    } else if (const FoundRelationship* nested = member.GetMemberRelationship()) {
      if (seen.insert(nested).second) nested->CollectGeometryTypes(out, seen);
    }
    // For Identical the first member speaks for all of them, so the walk stops there.
    if (m_type == ZEM::GeometricFindRelationshipTypeIdentical) break;
  }
}

int FoundRelationship::GetMemberGeometryTypes(std::set<int>& out) const {
  out.clear();
  std::set<const FoundRelationship*> seen;
  CollectGeometryTypes(out, seen);
  return static_cast<int>(out.size());
}

// Equivalence kinds and coplaxis survive with too few members as long as a live owner uses them;
// for the other kinds owners make no difference. A SamePlane relationship with one effective
// member is redundant alone, but not when nested in a relationship that is itself not redundant.
bool FoundRelationship::IsRedundant() const {
  if (m_rejected || m_markedRedundant) return true;
  bool liveOwner = false;
  for (const auto& [owner, instance] : m_owningRelationships) {
    (void)instance;
    // Asks each owner the same question in turn and keeps no list of visited ones, so it relies on
    // ownership having no cycles.
    if (!owner->IsRedundant() && !owner->IsSymmetryBetweenRigidGroups()) {
      liveOwner = true;
      break;
    }
  }
  const bool equivalence = IsEquivalenceKind(m_type);
  int effective = 0;
  for (const FoundRelationshipMember& member : m_members) {
    if (member.IsEffective()) ++effective;
    // The equivalence test only asks whether there are two, so counting can stop there; the
    // self-symmetry test below needs the full count.
    if (equivalence && effective >= 2) break;
  }
  if (equivalence) return !liveOwner && effective <= 1;
  // Coplaxis also needs at least one auxiliary pair, and UpdateCoplaxisRedundancy may take the
  // last one away.
  if (m_type == ZEM::GeometricFindRelationshipTypeCoplaxis)
    return !liveOwner && (effective <= 1 || m_auxiliaryRefDefPairs.empty());
  // Self-symmetry needs more than two effective members, and its first member must not belong to a
  // redundant group.
  if (m_type == ZEM::GeometricFindRelationshipTypeSymmetric && m_selfSymmetry)
    return !(effective > 2 && m_members.front().GetRedundantGroup() == nullptr);
  return effective <= 1;
}

// Marks a coplaxis as redundant when it says nothing beyond its members' own axes. It is left
// alone while another relationship owns it or when it has fewer than two members.
void FoundRelationship::UpdateCoplaxisRedundancy() {
  if (m_type != ZEM::GeometricFindRelationshipTypeCoplaxis || !m_owningRelationships.empty() ||
      m_members.size() < 2)
    return;
  GeometryData first, other;
  m_members.front().GetGeometryData(first);
  bool allCoaxial = true;
  for (size_t i = 1; i < m_members.size() && allCoaxial; ++i) {
    m_members[i].GetGeometryData(other);
    // Every member is compared with the first, which is enough because sharing an axis with it
    // means sharing it with the rest.
    allCoaxial = GeometryDataAxesCoincident(first, other, nullptr);
  }
  if (!allCoaxial) {
    std::vector<RefDefPair> kept;
    for (const RefDefPair& pair : m_auxiliaryRefDefPairs) {
      GeometryData geometry;
      geometry.SetGeometryData(pair, GeometrySubtypeBoundary);
      // A reference parallel to the members' direction is dropped. With one parallel and one not,
      // the second is kept and the relationship stays; with only parallel ones nothing is left and
      // it becomes redundant.
      if (!GeometryDataDirectionsParallel(geometry, first)) kept.push_back(pair);
    }
    m_auxiliaryRefDefPairs.swap(kept);
    if (!m_auxiliaryRefDefPairs.empty()) return;
  }
  SetAsRedundant();
}

// Replaces the grouping in a fixed order: release the old groups, restore links to nested
// relationships, build the new groups, then cut the links of members that lost their effect. The
// positions index m_members directly and must be within range.
void FoundRelationship::SetRedundantGroups(const std::map<int, std::vector<int>>& groups) {
  if (!m_redundantGroups.empty()) {
    // Members let go of their groups before the list of groups is cleared, so none is left
    // pointing at a group that has been dropped.
    for (FoundRelationshipMember& member : m_members) {
      const bool wasEffective = member.IsEffective();
      member.SetRedundantGroup(nullptr);
      // Only members that regain their effect are attached again, as the others never lost their
      // link. This matches the rule in the constructor.
      if (!wasEffective && member.IsEffective() && !m_rejected)
        member.AttachToNestedRelationship(this);
    }
    m_redundantGroups.clear();
  }
  for (const auto& [key, positions] : groups) {
    // Key -1 stands for members outside any group, and a group of one has nothing to be redundant
    // with. From {-1: [0], 3: [1, 2], 4: [5]} one group is made, holding members 1 and 2.
    if (key == -1 || positions.size() < 2) continue;
    RedundantGroup* group = new RedundantGroup;
    std::vector<FoundRelationshipMember> copies;
    for (int position : positions) {
      // The group is set before the copy is taken, so the copies held by the group name it too.
      m_members[position].SetRedundantGroup(group);
      copies.push_back(m_members[position]);
    }
    group->SetMembers(copies);
    m_redundantGroups.push_back(group);
  }
  // Waits until all groups have their members. A nested relationship that loses its last live
  // owner here may become redundant in turn.
  for (const FoundRelationshipMember& member : m_members)
    if (!member.IsEffective()) member.DetachFromNestedRelationship(this);
}

bool FoundRelationship::IsEquivalenceClassType(Kind kind) { return IsEquivalenceKind(kind); }

bool FoundRelationship::ValidateMembers(Kind kind, int memberCount, bool selfSymmetry) {
  switch (kind) {
    case ZEM::GeometricFindRelationshipTypeIdentical:
    case ZEM::GeometricFindRelationshipTypeSamePlane:
    case ZEM::GeometricFindRelationshipTypeSameAxis:
    case ZEM::GeometricFindRelationshipTypeSameCentre:
    case ZEM::GeometricFindRelationshipTypeSameDirection:
    case ZEM::GeometricFindRelationshipTypeSameShape:
    case ZEM::GeometricFindRelationshipTypeCoplaxis:
      return memberCount >= 1;
    case ZEM::GeometricFindRelationshipTypePerpendicular:
    case ZEM::GeometricFindRelationshipTypeLiesOnPlane:
    case ZEM::GeometricFindRelationshipTypeLiesOnAxis:
    case ZEM::GeometricFindRelationshipTypeTangent:
    case ZEM::GeometricFindRelationshipTypeTangentAtEdge:
    case ZEM::GeometricFindRelationshipTypeOffset:
    case ZEM::GeometricFindRelationshipTypeLiesOnEdge:
      return memberCount == 2;
    case ZEM::GeometricFindRelationshipTypeSymmetric:
      // Self-symmetry lists its members in one set and needs three or more; ordinary symmetry has
      // exactly two sides.
      return selfSymmetry ? memberCount >= 3 : memberCount == 2;
    default:
      return false;
  }
}

bool FoundRelationship::ValidateMembers(Kind kind,
                                        const std::vector<FoundRelationshipMember>& members,
                                        const FoundRelationshipAuxInfo* aux) {
  // The count is checked first, which guarantees that members[0] and members[1] exist for the two
  // kinds examined below.
  if (!ValidateMembers(kind, static_cast<int>(members.size()),
                       aux != nullptr && aux->selfSymmetry))
    return false;
  if (kind != ZEM::GeometricFindRelationshipTypeLiesOnPlane &&
      kind != ZEM::GeometricFindRelationshipTypeLiesOnAxis)
    return true;
  const FoundRelationship* a = members[0].GetMemberRelationship();
  const FoundRelationship* b = members[1].GetMemberRelationship();
  // The overlap test needs nested relationships on both sides; with a plain entity on either one
  // the pair is accepted.
  if (a == nullptr || b == nullptr) return true;
  // A relationship nested in both sides would relate a set to itself.
  std::set<FoundRelationshipMember::NestedPair> inFirst;
  for (const FoundRelationshipMember& member : a->GetMembers()) {
    FoundRelationshipMember::NestedPair nested;
    if (member.GetMemberData(nested)) inFirst.insert(nested);
  }
  for (const FoundRelationshipMember& member : b->GetMembers()) {
    FoundRelationshipMember::NestedPair nested;
    // If one side nests R1 and R2 and the other nests R2, the pair is refused. Members that are
    // plain entities do not take part in this comparison.
    if (member.GetMemberData(nested) && inFirst.count(nested) != 0) return false;
  }
  return true;
}

// True means the coplaxis would carry no information and should not be built. That holds for a
// single member, for coaxial members, for members made up of blends, and for parallel members
// whose references all run along the same direction.
bool FoundRelationship::CheckDegenerateCoplaxis(Kind kind,
                                                const std::vector<FoundRelationshipMember>& members,
                                                const FoundRelationshipAuxInfo* aux,
                                                Interaction* session) {
  if (kind != ZEM::GeometricFindRelationshipTypeCoplaxis || aux == nullptr) return false;
  if (members.size() <= 1) return true;
  GeometryData first, geometry;
  members.front().GetGeometryData(first);
  bool allParallel = true, allCoaxial = true, allBlends = true;
  std::vector<RefDefPair> pairs;
  for (size_t i = 0; i < members.size() && allParallel; ++i) {
    members[i].GetGeometryData(geometry);
    bool parallel = false;
    if (!GeometryDataAxesCoincident(first, geometry, &parallel)) allCoaxial = false;
    if (!parallel) allParallel = false;
    if (allBlends) {
      members[i].GetMembers(pairs);
      for (const RefDefPair& pair : pairs) {
        // Without a session blends cannot be recognised, so the members are treated as not all
        // being blends.
        if (session == nullptr || !session->EntityIsBlend(pair.first)) {
          allBlends = false;
          break;
        }
      }
    }
  }
  if (allCoaxial || allBlends) return true;
  // Axes in different directions do define something together, so the set is not degenerate.
  if (!allParallel) return false;
  for (const RefDefPair& pair : aux->refDefPairs) {
    GeometryData reference;
    reference.SetGeometryData(pair, GeometrySubtypeBoundary);
    // One reference that is not parallel to the axes is enough to give the set a meaning. With no
    // references at all the loop finds none, and the parallel set is degenerate.
    if (!GeometryDataDirectionsParallel(reference, first)) return false;
  }
  return true;
}

void FoundRelationship::ConstructFoundRelationshipRefDefPairSetVec(
    RefDefPairSetVec& out, const std::vector<FoundRelationship*>& relationships) {
  std::vector<RefDefPair> pairs;
  for (FoundRelationship* relationship : relationships) {
    std::vector<FoundRelationshipMember> effective;
    // A relationship with fewer than two effective members relates nothing and gets no entry. The
    // count treats each redundant group as one.
    if (relationship->GetEffectiveMembers(effective) <= 1) continue;
    RefDefPairSet set;
    for (const FoundRelationshipMember& member : effective) {
      member.GetEffectiveMembers(pairs);
      // Collecting into a set merges entities that several members share.
      set.insert(pairs.begin(), pairs.end());
    }
    out.emplace_back(relationship, std::move(set));
  }
}

FoundRelationship* FoundRelationship::TestCreate(const std::vector<RefDefPair>& pairs) {
  std::vector<FoundRelationshipMember> members;
  for (const RefDefPair& pair : pairs) members.emplace_back(pair);
  return Create(ZEM::GeometricFindRelationshipTypeIdentical, members, nullptr);
}

// Builds from nested relationships with their instances, and like the other test creators applies
// no member checks.
FoundRelationship* FoundRelationship::TestCreate(Kind kind, const std::vector<OwnerEntry>& nested,
                                                 const FoundRelationshipAuxInfo* aux,
                                                 bool rejected) {
  std::vector<FoundRelationshipMember> members;
  for (const OwnerEntry& entry : nested) members.emplace_back(entry);
  return new FoundRelationship(kind, members, aux, rejected);
}

FoundRelationship* FoundRelationship::TestCreate(
    Kind kind, const std::vector<FoundRelationshipMember>& members,
    const FoundRelationshipAuxInfo* aux, bool rejected) {
  return new FoundRelationship(kind, members, aux, rejected);
}

// Marks the members the group already lists and reports whether there were any. The group is not
// entered in m_redundantGroups, and links to nested relationships stay as they are, unlike in
// SetRedundantGroups.
bool FoundRelationship::TestAddRedundantGroup(RedundantGroup* group) {
  if (group == nullptr) return false;
  bool any = false;
  for (FoundRelationshipMember& member : m_members) {
    if (std::find(group->members.begin(), group->members.end(), member) != group->members.end()) {
      member.SetRedundantGroup(group);
      any = true;
    }
  }
  return any;
}

bool FoundRelationship::TestGetOrCreateFrameworkObjects(
    Interaction* session, std::vector<Object*>& created, std::vector<Object*>& objects,
    ZEM::ResultType& result, std::vector<ConfigureRuleCluster>* clusters) {
  // The finder needs a vector to fill, so clusters the caller did not ask for go into a local one
  // and are discarded.
  std::vector<ConfigureRuleCluster> local;
  return session->GetRelationshipFinder().TestCreateOrGetFrameworkObjects(
      *this, created, objects, clusters != nullptr ? *clusters : local, result);
}

}  // namespace ZEMUNIT015
