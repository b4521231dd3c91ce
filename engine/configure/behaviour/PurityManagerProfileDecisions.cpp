// Decisions on profile entities: whether a user-defined pattern repeats a profile vertex so that
// a pattern of vertices is added for it, and whether a profile b-curve edge keeps its height.
#include <set>
#include <vector>

#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/structure/ProfileModelUtils.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

RefDefPair Plain(int entity) { return RefDefPair(entity, nullptr); }

// Which condition let a vertex with several identical entities through: the edges between them,
// or a single entity found by the uncached collection.
enum class IdenticalCondition { None, Single, VertexEdges, Collected };

// The order matters: one identical entity gives Single, none gives None, and only with two or more
// are the edge test and then the collection tried. Three identical entities that fail the edge
// test but collect to 1 give Collected.
IdenticalCondition TestIdenticalCondition(ProfileModelUtils& profiles, int vertex,
                                          std::vector<int32_t>& identical) {
  identical.clear();
  profiles.GetIdenticalEntities(vertex, identical);
  if (identical.size() == 1) return IdenticalCondition::Single;
  if (identical.size() < 2) return IdenticalCondition::None;
  if (profiles.CountIdenticalVertexEdges(vertex, nullptr, nullptr))
    return IdenticalCondition::VertexEdges;
  std::vector<int32_t> collected;
  if (profiles.CollectIdenticalEntities(vertex, collected, nullptr) == 1)
    return IdenticalCondition::Collected;
  return IdenticalCondition::None;
}

// Repeats on an image vertex the condition that admitted the original. Single needs no query
// because the caller has already compared the number of identical entities, which is then known to
// be one.
bool HoldsCondition(ProfileModelUtils& profiles, int vertex, IdenticalCondition condition) {
  switch (condition) {
    case IdenticalCondition::Single:
      return true;
    case IdenticalCondition::VertexEdges:
      return profiles.CountIdenticalVertexEdges(vertex, nullptr, nullptr);
    case IdenticalCondition::Collected: {
      std::vector<int32_t> collected;
      return profiles.CollectIdenticalEntities(vertex, collected, nullptr) == 1;
    }
    case IdenticalCondition::None:
      break;
  }
  return false;
}

}  // namespace

// Finds the first candidate pattern that repeats the vertex together with its identical entities.
// The vertex is located by its index on one owning edge, that index is carried to the images of
// the edge, and each image vertex is then checked. The outputs are written only on success, and a
// non-null pattern limits the search to itself.
bool PurityManager::ShouldAddVertexPattern(int vertex, Pattern* pattern, int* occurrenceOut,
                                           std::vector<int>* verticesOut) {
  if (m_interaction->CountUserDefinedPatterns() == 0) return false;
  ProfileModelUtils& profiles = m_interaction->GetProfileModelUtils();
  std::vector<int32_t> identical;
  const IdenticalCondition condition = TestIdenticalCondition(profiles, vertex, identical);
  if (condition == IdenticalCondition::None) return false;

  std::vector<Pattern*> candidates;
  std::vector<int> occurrences;
  std::vector<std::vector<int>> faceIndices;
  const std::vector<int> tags(identical.begin(), identical.end());
  if (m_manager->IdentifyUserDefinedPatternOccurrences(tags, candidates, occurrences,
                                                       faceIndices) == 0)
    return false;

  // The vertex's place among the vertices of its identical entities.
  LXUtils& lx = m_interaction->GetLXUtils();
  // A value of 0 doubles as "not found yet" and ends the loop once set, so the first edge that
  // holds the vertex wins. If the vertex is the second one of that edge, index is 1 and the second
  // vertex of each image edge is taken later, which relies on the images listing their vertices in
  // the same order.
  int32_t owner = 0;
  int index = -1;
  for (size_t i = 0; i < identical.size() && owner == 0; ++i) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(identical[i], vertices);
    for (size_t k = 0; k < vertices.size(); ++k)
      if (vertices[k] == vertex) {
        owner = identical[i];
        index = static_cast<int>(k);
        break;
      }
  }
  if (owner == 0) return false;

  for (size_t c = 0; c < candidates.size(); ++c) {
    Pattern* candidate = candidates[c];
    if (candidate == nullptr || (pattern != nullptr && candidate != pattern)) continue;
    // With -1 no index in the matching loop equals found, so no occurrence is exempt there, and
    // occurrenceOut receives -1 on success.
    const int found = c < occurrences.size() ? occurrences[c] : -1;
    int position = -1;
    std::vector<Reference*> images;
    if (!candidate->GetPatternedFaces(owner, position, images, true)) continue;
    std::vector<int> vertices;
    bool complete = !images.empty();
    for (Reference* image : images) {
      std::vector<int32_t> imageVertices;
      if (image != nullptr) lx.EdgeAskVertices(image->GetEntityTag(), imageVertices);
      // One image without a vertex at this index discards the whole candidate. A surviving list
      // therefore has one vertex per image in image order, and its positions serve as occurrence
      // indices below.
      if (index >= static_cast<int>(imageVertices.size()) || imageVertices[index] == 0) {
        complete = false;
        break;
      }
      vertices.push_back(imageVertices[index]);
    }
    if (!complete) continue;

    // A single identical entity has to meet two more conditions: the image vertices must lie where
    // the pattern's transforms put them, and at least one of them must be impure.
    if (condition == IdenticalCondition::Single) {
      Vec first;
      lx.GetAnalyticData(vertices.front(), nullptr, nullptr, &first, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr);
      bool placed = true;
      for (size_t i = 1; i < vertices.size() && placed; ++i) {
        Xform transform;
        Vec point;
        lx.GetAnalyticData(vertices[i], nullptr, nullptr, &point, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr);
        // The vertex of occurrence 0 is moved by the transform to occurrence i and compared with
        // the vertex found there. If the first is at (1, 2, 0) and the transform shifts by (10, 0,
        // 0), the other must be at (11, 2, 0) up to the near-zero tolerance.
        placed = candidate->GetOccurrenceTransform(0, static_cast<int>(i), transform) &&
                 Vec::IsNearZero(Xform::TransformedPoint(transform, first) - point);
      }
      if (!placed) continue;
      // The search stops at the first impure vertex. If none is found, the candidate is passed
      // over.
      bool someImpure = false;
      for (size_t i = 0; i < vertices.size() && !someImpure; ++i)
        EntityIsImpure(vertices[i], someImpure, 0, false, true, true, true);
      if (!someImpure) continue;
    }

    bool matches = true;
    for (size_t i = 0; i < vertices.size() && matches; ++i) {
      // The occurrence the vertex came from is exempt, as identical was read from it.
      if (static_cast<int>(i) == found) continue;
      std::vector<int32_t> theirs;
      profiles.GetIdenticalEntities(vertices[i], theirs);
      if (theirs.size() != identical.size() || !HoldsCondition(profiles, vertices[i], condition)) {
        matches = false;
        break;
      }
      std::vector<Object*> members;
      candidate->GetOccurrence(static_cast<int>(i), members, false);
      std::set<int32_t> held;
      for (Object* member : members)
        if (Reference* reference = ObjectAs<Reference>(member))
          held.insert(reference->GetEntityTag());
      // The occurrence must hold exactly the identical entities of its vertex: {5, 8} against {5,
      // 8, 9} fails. Comparing sets makes order and duplicates irrelevant, and members that are
      // not references are ignored.
      matches = held == std::set<int32_t>(theirs.begin(), theirs.end());
    }
    if (!matches) continue;
    if (occurrenceOut != nullptr) *occurrenceOut = found;
    if (verticesOut != nullptr) *verticesOut = vertices;
    return true;
  }
  return false;
}

// The edge, the head of its identical class and its non-defining vertices must all pass the strict
// purity test. Virtual vertices at the defining ends, or the tangent relations there when an end
// has none, are left out of the judgement.
bool PurityManager::ShouldHeightLockProfileBcurve(int edge) {
  OwnerSet skip;
  std::vector<int> ends;
  m_manager->FindDefiningEndsForProfileEdge(edge, ends);
  for (int end : ends) {
    std::vector<VirtualVertex*> virtualVertices;
    if (VirtualVertex::IsPointReferenceEntity(m_interaction, end, &virtualVertices)) {
      skip.insert(virtualVertices.begin(), virtualVertices.end());
    } else {
      std::vector<Relation*> relations;
      m_manager->ProfileEdgeGetTangentRelationsAtVertex(edge, end, relations);
      skip.insert(relations.begin(), relations.end());
    }
  }
  skip.erase(nullptr);
  // The set is captured by reference, so an owner added to it after this point is also skipped by
  // the calls that follow.
  const auto pure = [this, &skip](int entity) {
    return IsPureZEMEntityObjectCheck(entity, true, &skip, false, true, 0);
  };
  if (EquivalenceClass* identical =
          m_manager->RefDefPairGetUsingIdenticalClass(Plain(edge), nullptr, nullptr)) {
    // This must precede the first call of pure, or the class would itself be judged as an owner of
    // the head and the edge.
    skip.insert(identical);
    Reference* head = identical->GetHeadReference();
    if (head != nullptr && !pure(head->GetEntityTag())) return false;
  }
  if (!pure(edge)) return false;
  std::vector<int32_t> vertices;
  m_interaction->GetLXUtils().EdgeAskVertices(edge, vertices);
  const std::set<int> defining(ends.begin(), ends.end());
  // Defining ends are exempt because their owners were dealt with above. With ends {4} and
  // vertices {4, 9} only 9 is tested.
  for (int32_t vertex : vertices)
    if (vertex != 0 && defining.count(vertex) == 0 && !pure(vertex)) return false;
  return true;
}

}  // namespace ZEMUNIT015
