// Which offset and symmetric relations bind an entity or two: the offset relations of an
// identical class, the side of an offset that holds a selected seed (cached per entity for the
// configure), the symmetric relations between two entities directly or through their classes'
// head references, and the edges and open-end vertices a symmetric relation pairs across its
// plane.
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/OffsetChain.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using Side = std::set<int32_t>;

void AppendUnrelaxed(const Relation::RelationSet& found, std::vector<Relation*>& out) {
  for (Relation* relation : found)
    if (relation != nullptr && !relation->IsRelaxed()) out.push_back(relation);
}

// Adds the members and head of the first class of each tag's reference, walking tags added
// behind the current one too.
void WidenSide(Interaction* session, Side& side) {
  std::set<EquivalenceClass*> seen;
  for (auto it = side.begin(); it != side.end(); ++it) {
    Reference* reference = session->FindInReferenceMap(*it, nullptr);
    EquivalenceClass* cls = reference != nullptr ? reference->GetEquivalenceClass(0) : nullptr;
    if (cls == nullptr || !seen.insert(cls).second) continue;
    std::vector<RefDefPair> members;
    cls->GetMembersIncludingRedundantForIdenticalECOnly(members);
    for (const RefDefPair& member : members) side.insert(member.first);
    if (Reference* head = cls->GetHeadReference()) side.insert(head->GetEntityTag());
  }
}

bool IsMirrorImage(const Vec& a, const Vec& b, const Vec& planePoint, const Vec& normal) {
  const Vec image = a - normal * (2.0 * Vec::Dot(a - planePoint, normal));
  return Vec::IsEqual(b, image);
}

}  // namespace

void ConfigureManager2::RefDefPairGetOffsetRelations(const RefDefPair& pair, EquivalenceClass* cls,
                                                     std::vector<Relation*>& out) {
  out.clear();
  Interaction* session = GetInteraction();
  if (pair.first != 0 && session->FindInReferenceMap(pair.first, pair.second) == nullptr) return;
  if (cls == nullptr) cls = RefDefPairGetUsingIdenticalClass(pair, nullptr, nullptr);
  Reference* head = cls != nullptr ? cls->GetHeadReference() : nullptr;
  if (head == nullptr) return;
  std::vector<Relation*> offsets;
  head->GetRelationsOfType(ZEM::RelationTypeOffset, offsets);
  for (Relation* relation : offsets) {
    if (relation == nullptr || relation->IsRelaxed()) continue;
    const std::vector<Reference*>& references = relation->GetReferences();
    if (references.size() == 2 &&
        (FoundDataMember::IsMembershipRelaxed(references[0], relation) ||
         FoundDataMember::IsMembershipRelaxed(references[1], relation)))
      continue;
    out.push_back(relation);
  }
}

bool ConfigureManager2::IsEntityOnSeedSideOfOffset(int entity, Relation* offset) {
  auto cached = m_seedSideOfOffsetEntities.find(entity);
  if (cached != m_seedSideOfOffsetEntities.end()) return cached->second;

  Interaction* session = GetInteraction();
  GeometricFinder* finder = session->GetRelationshipFinder().GetGeometricFinder();
  if (offset == nullptr) {
    EquivalenceClass* cls =
        RefDefPairGetUsingIdenticalClass(RefDefPair(entity, nullptr), nullptr, nullptr);
    Reference* head = cls != nullptr ? cls->GetHeadReference() : nullptr;
    std::vector<Relation*> offsets;
    if (head != nullptr) head->GetRelationsOfType(ZEM::RelationTypeOffset, offsets);
    if (finder != nullptr && !offsets.empty()) offset = offsets.front();
  }
  if (offset == nullptr) return m_seedSideOfOffsetEntities[entity] = false;

  Side sides[2];
  int count = 0;
  std::vector<RefDefPair> firsts;
  std::vector<RefDefPair> seconds;
  offset->GetPairsThatSatisfyRelation(count, firsts, seconds);
  for (const RefDefPair& pair : firsts) sides[0].insert(pair.first);
  for (const RefDefPair& pair : seconds) sides[1].insert(pair.first);
  if (finder != nullptr && !firsts.empty() && !seconds.empty()) {
    const std::pair<int, int> key(firsts.front().first, seconds.front().first);
    if (OffsetChain* chain = finder->GetFoundOffsetChain(key)) {
      std::vector<int32_t> chainFirsts;
      std::vector<int32_t> chainSeconds;
      bool reversed = false;
      for (const OffsetEntityPair& entry : chain->GetOffsetEntityPairs()) {
        chainFirsts.push_back(entry.GetFirstEntity());
        chainSeconds.push_back(entry.GetSecondEntity());
        if (entry.GetFirstEntity() == key.second && entry.GetSecondEntity() == key.first)
          reversed = true;
      }
      if (reversed) std::swap(chainFirsts, chainSeconds);
      sides[0].insert(chainFirsts.begin(), chainFirsts.end());
      sides[1].insert(chainSeconds.begin(), chainSeconds.end());
    }
  }

  bool holdsSeed[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    WidenSide(session, sides[i]);
    for (int32_t tag : sides[i])
      if (IsInitialSeedEntity(tag)) {
        holdsSeed[i] = true;
        break;
      }
  }
  for (int i = 0; i < 2; ++i)
    for (int32_t tag : sides[i]) m_seedSideOfOffsetEntities[tag] = holdsSeed[i];
  return m_seedSideOfOffsetEntities[entity];
}

int ConfigureManager2::GetSymmetricRelationsBetweenEntities(int first, int second,
                                                            const RefDefPair* third,
                                                            std::vector<Relation*>* out) {
  Interaction* session = GetInteraction();
  std::vector<RefDefPair> pairs{RefDefPair(first, nullptr), RefDefPair(second, nullptr)};
  if (third != nullptr) pairs.push_back(*third);
  const ZEM::RelationType type = ZEM::RelationTypeSymmetric;
  std::vector<Relation*> collected;
  Relation::RelationSet found;
  if (Relation::FindBetweenReferences(session, pairs, &type, &found))
    AppendUnrelaxed(found, collected);

  EquivalenceClass* firstClass = RefDefPairGetUsingIdenticalClass(pairs[0], nullptr, nullptr);
  EquivalenceClass* secondClass = RefDefPairGetUsingIdenticalClass(pairs[1], nullptr, nullptr);
  Reference* firstHead = firstClass != nullptr ? firstClass->GetHeadReference() : nullptr;
  Reference* secondHead = secondClass != nullptr ? secondClass->GetHeadReference() : nullptr;
  if (firstHead != nullptr && secondHead != nullptr) {
    pairs[0] = firstHead->GetRefDefPair();
    pairs[1] = secondHead->GetRefDefPair();
    found.clear();
    if (Relation::FindBetweenReferences(session, pairs, &type, &found))
      AppendUnrelaxed(found, collected);
  }
  if (out != nullptr) *out = collected;
  return static_cast<int>(collected.size());
}

int ConfigureManager2::SymmetricRelationGetEdgePairs(Relation* relation,
                                                     std::vector<std::pair<int, int>>& out,
                                                     bool openEnds) {
  out.clear();
  Interaction* session = GetInteraction();
  if (!session->HasProfiles() && session->GetSketches().empty()) return 0;
  if (relation == nullptr || relation->GetIsDangling() || !relation->IsReferenceCombinationValid() ||
      relation->IsRelaxed() || relation->IsBoundToEmptyEquivalenceClass())
    return 1;
  Reference* planeReference = relation->GetReference(2);
  if (planeReference == nullptr) return 1;
  const GeometryData plane(planeReference->GetRefDefPair());

  LXUtils lx;
  // Whether every entity identical to the vertex lies where it does.
  const auto coincidesWithIdentical = [&](int32_t vertex, const Vec& position) {
    std::vector<RefDefPair> identical;
    RefDefPairGetUsingIdenticalClass(RefDefPair(vertex, nullptr), nullptr, &identical);
    for (const RefDefPair& member : identical) {
      Vec other;
      if (member.first != vertex &&
          (!lx.VertexAskPositionChecked(member.first, other) || !Vec::IsEqual(other, position)))
        return false;
    }
    return true;
  };

  for (const auto& [a, b] : RelationGetPairsThatSatisfyRelation(relation)) {
    if (!lx.EntityIsEdge(a.first) || !lx.EntityIsEdge(b.first)) continue;
    Reference* referenceA = session->FindInReferenceMap(a, false);
    Reference* referenceB = session->FindInReferenceMap(b, false);
    if (referenceA == nullptr || referenceB == nullptr ||
        FoundDataMember::IsMembershipRelaxed(referenceA, relation) ||
        FoundDataMember::IsMembershipRelaxed(referenceB, relation))
      continue;
    out.emplace_back(a.first, b.first);
    if (!openEnds) continue;
    std::vector<int32_t> endsA;
    std::vector<int32_t> endsB;
    lx.EdgeAskOpenEndVertices(a.first, endsA);
    lx.EdgeAskOpenEndVertices(b.first, endsB);
    if (endsA.empty() || endsB.empty()) continue;
    for (int32_t va : endsA) {
      const Vec pa = lx.VertexAskPosition(va);
      if (!coincidesWithIdentical(va, pa)) continue;
      for (int32_t vb : endsB) {
        const Vec pb = lx.VertexAskPosition(vb);
        if (!coincidesWithIdentical(vb, pb)) continue;
        if (IsMirrorImage(pa, pb, plane.point, plane.direction)) out.emplace_back(va, vb);
      }
    }
  }
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
