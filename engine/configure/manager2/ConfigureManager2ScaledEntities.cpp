// Profile entities a scale edit scales in effect: found from one seed while the geometric find
// walks the scaled entities, recorded as effectively scaled (or as scale alternatives) and handed
// back as further seeds.
#include <lithocore/lx.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "configure/base/ConfigureFoundData.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relationships/RelationshipFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "session/IdenticalEntityCache.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The class that owns the seed pair and the member standing for it there: the class the finder
// holds the pair redundant in, else the seed reference's own identical class.
EquivalenceClass* OwningClassOfSeed(Interaction* session, const RefDefPair& seed,
                                    Object*& member) {
  // Cleared before the lookups, so a null class comes back with a null member. The fallback sets
  // it only once the class has been accepted.
  member = nullptr;
  // The finder's answer comes first: a pair it holds redundant has no use for the reference map,
  // and the class itself names the member that stands for the pair.
  if (EquivalenceClass* owner =
          session->GetRelationshipFinder().RedundantRefDefPairGetOwningEC(seed)) {
    member = owner->GetTrueMemberForRefDefPair(seed);
    return owner;
  }
  Reference* reference = session->FindInReferenceMap(seed.first, seed.second);
  if (reference == nullptr) return nullptr;
  // The fallback accepts an Identical class at index 0. A reference whose class there has another
  // type is treated like a seed without a class.
  EquivalenceClass* own = reference->GetEquivalenceClass(0);
  if (own == nullptr || own->GetType() != ZEM::EquivalenceClassTypeIdentical) return nullptr;
  member = reference;
  return own;
}

}  // namespace

// Edges and vertices take different routes. An edge seed fills found with new seeds and builds
// rigid groups, while a vertex seed marks entities without extending found. The result is true on
// every path, so a seed that is not a profile wire entity simply adds nothing.
bool ConfigureManager2::AddEffectivelyScaledProfileEntities(const RefDefPair& seed,
                                                             std::vector<RefDefPair>& found) {
  Interaction* session = GetInteraction();
  if (!session->IsProfileWireEntity(seed.first, nullptr)) return true;
  LXUtils& lx = session->GetLXUtils();
  // Tags gathered here are marked together at the end. Entities that go through
  // AddScaledProfileEntityGroups are marked there instead and do not enter this list.
  std::vector<int> record;

  if (lx.EntityIsEdge(seed.first)) {
    const int edge = seed.first;
    std::vector<int> related;
    std::map<int, std::vector<int>> atVertex;
    ProfileEntityGetGeometricallyRelatedEntities(edge, true, related, &atVertex);
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(edge, vertices);
    // An edge whose two vertices are one, such as {12, 12}, is closed and has no open end to
    // scale. Clearing the list stops that vertex from becoming a key by itself; a key from the map
    // remains.
    if (vertices.size() == 2 && vertices[0] == vertices[1]) vertices.clear();

    // The map's vertices in ascending order, then the edge's others in the edge's order.
    std::vector<int> keys;
    // With map vertices 3 and 7 and edge vertices 9 and 3, the keys become 3, 7, 9. The count test
    // keeps 3 from being added twice.
    for (const auto& [vertex, entities] : atVertex) keys.push_back(vertex);
    for (int32_t vertex : vertices)
      if (atVertex.count(vertex) == 0) keys.push_back(vertex);
    std::vector<std::vector<int>> lists;
    static const std::vector<int> kNone;
    for (int key : keys) {
      auto entry = atVertex.find(key);
      std::vector<int> out;
      // A key that comes from the edge alone has no related entities and passes the empty list,
      // which makes the callee test for an open end and return the vertex itself.
      CollectProfileEntitiesScaledAtVertex(edge, key, entry != atVertex.end() ? entry->second : kNone,
                                           out);
      // One list is kept per vertex rather than a merged one, since a selected seed gets a
      // separate rigid group for each list.
      if (!out.empty()) lists.push_back(std::move(out));
    }
    if (!lists.empty()) AddScaledProfileEntityGroups(seed, lists, found);

    std::vector<std::vector<int>> groups;
    // Passing related leaves out the entities already dealt with at the vertices. What remains
    // becomes seeds and is marked, but no rigid group is added for it here.
    CollectIdenticalScaledEntityGroups(edge, related, groups);
    for (const std::vector<int>& group : groups)
      for (int tag : group) {
        record.push_back(tag);
        found.emplace_back(tag, nullptr);
      }

    if (lx.EntityAskGeometryClass(edge) == LX_CLASS_circle &&
        IsEntityPairListedOrScaleAlternative(seed) && !EntityIsRotationAxisCoincident(edge)) {
      Object* member = nullptr;
      EquivalenceClass* owner = OwningClassOfSeed(session, seed, member);
      // The class is followed upwards when the seed's member is its head or is not relaxed in it.
      // A relaxed member other than the head does not carry the scale to concentric or coaxial
      // siblings.
      if (owner != nullptr && (member == owner->GetHeadReference() ||
                               !FoundDataMember::IsMembershipRelaxed(member, owner))) {
        std::vector<EquivalenceClass*> parents;
        std::vector<Instance*> instances;
        owner->GetParents(parents, instances);
        // Shared across the parents, so a class found under both a SameAxis and a SameCentre
        // parent is expanded once.
        std::set<Object*> met;
        std::vector<int> circles;
        for (EquivalenceClass* parent : parents) {
          if (parent->GetType() != ZEM::EquivalenceClassTypeSameAxis &&
              parent->GetType() != ZEM::EquivalenceClassTypeSameCentre)
            continue;
          for (Object* sibling : parent->GetMembers()) {
            // The relaxed test comes before the insert. A sibling relaxed in one parent is
            // therefore not noted as met and can still be taken through another parent that holds
            // it firmly.
            if (sibling == owner || FoundDataMember::IsMembershipRelaxed(sibling, parent) ||
                !met.insert(sibling).second)
              continue;
            auto* siblingClass = ObjectAs<EquivalenceClass>(sibling);
            if (siblingClass == nullptr) continue;
            for (Object* inner : siblingClass->GetMembers()) {
              auto* reference = ObjectAs<Reference>(inner);
              if (reference == nullptr ||
                  FoundDataMember::IsMembershipRelaxed(inner, siblingClass))
                continue;
              const int tag = reference->GetEntityTag();
              if (!lx.EntityIsEdge(tag)) continue;
              std::vector<int> near;
              // An edge qualifies through its surroundings: at least one geometrically related
              // entity must be a circle or a B-curve.
              ProfileEntityGetGeometricallyRelatedEntities(tag, false, near);
              const bool curved = std::any_of(near.begin(), near.end(), [&](int entity) {
                const int kind = lx.EntityAskGeometryClass(entity);
                return kind == LX_CLASS_circle || kind == LX_CLASS_bcurve;
              });
              if (curved) circles.push_back(tag);
            }
          }
        }
        // All qualifying edges go in as one list, so for a selected seed they form one rigid group
        // together.
        if (!circles.empty()) AddScaledProfileEntityGroups(seed, {circles}, found);
      }
    }
  } else if (lx.EntityIsVertex(seed.first)) {
    std::vector<int32_t> edges;
    if (session->GetIdenticalEntityCache().CountIdenticalVertexEdges(seed.first, nullptr, &edges))
      for (int32_t edge : edges) {
        // Edges already listed or effectively selected are left as they are, so a vertex seed does
        // not mark them again as scaled.
        const RefDefPair pair(edge, nullptr);
        if (!IsEntityPairInList(pair) && !IsEntitySelectedEffectively(pair)) record.push_back(edge);
      }
  }

  for (int tag : record) {
    const RefDefPair pair(tag, nullptr);
    if (m_scaleValueEdit)
      AddEffectivelyScaledEntity(pair);
    else
      AddScaleAlternativeEntity(pair);
  }
  return true;
}

// Marks each listed entity, hands it back in found as a seed, and ties the lists together with
// rigid groups whose shape depends on whether the seed itself is selected.
void ConfigureManager2::AddScaledProfileEntityGroups(const RefDefPair& seed,
                                                     const std::vector<std::vector<int>>& lists,
                                                     std::vector<RefDefPair>& found) {
  // Read once before the loop, so that every entity of the call is marked the same way even though
  // the loop changes the scaled set.
  const bool scaled = IsEntitySelectedOrScaledEffectively(seed);
  for (const std::vector<int>& list : lists)
    for (int tag : list) {
      const RefDefPair pair(tag, nullptr);
      found.push_back(pair);
      if (scaled)
        AddEffectivelyScaledEntity(pair);
      else
        AddScaleAlternativeEntity(pair);
    }
  // For seed 2 with lists {4, 5} and {6}, a selected seed gives the single group {4, 5}: the seed
  // stays out, and a list of one needs no group. Any other seed gives {2, 4, 5, 6}.
  if (IsEntitySelectedEffectively(seed)) {
    for (const std::vector<int>& list : lists)
      if (list.size() > 1)
        AddFoundDataAndToSolver(ConfigureFoundData(ConfigureFoundDataTypeRigidGroup, list, false, 0));
    return;
  }
  std::vector<int> group{seed.first};
  for (const std::vector<int>& list : lists) group.insert(group.end(), list.begin(), list.end());
  AddFoundDataAndToSolver(ConfigureFoundData(ConfigureFoundDataTypeRigidGroup, group, false, 0));
}

}  // namespace ZEMUNIT015
