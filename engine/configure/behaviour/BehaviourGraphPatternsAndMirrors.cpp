// The behaviour graph's objects of patterns and mirrors, grown as configure meets occurrences,
// positions and symmetric pairs.
#include <vector>

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphMirror.h"
#include "configure/behaviour/BehaviourGraphPattern.h"
#include "configure/behaviour/BehaviourGraphTester.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
#include "model/objects/Pattern.h"
#include "model/objects/PatternPosition.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Goes by way of StructureObject; the dynamic_cast gives null for a structure object that is not a
// pattern, which callers test for.
Pattern* AsPattern(Object* object) {
  return dynamic_cast<Pattern*>(StructureObject::AsStructureObject(object));
}

}  // namespace

// Creates the nodes it does not find, so a call can grow the graph. The set merges references that
// lead to the same node.
BehaviourNodeSet BehaviourGraph::PatternDefiningNodes(Pattern* pattern) {
  std::vector<Reference*> references;
  pattern->AppendDefiningReferences(references);
  BehaviourNodeSet nodes;
  for (Reference* reference : references)
    if (reference != nullptr) nodes.insert(FindOrCreateBehaviourNode(reference->GetRefDefPair()));
  return nodes;
}

// Makes a new object without looking for an existing one. The registration under the pattern's tag
// is what lets FindObject reach it later; without a pattern there is no tag, and the object is
// only in the graph's list.
BehaviourGraphPattern* BehaviourGraph::CreateBehaviourGraphPattern(
    const NodeIntMap& occurrences, const NodeIntMap& memberIndices,
    const BehaviourNodeSet& defining, Pattern* pattern) {
  auto* object = new BehaviourGraphPattern(this, occurrences, memberIndices, defining, pattern);
  AddObject(object);
  if (pattern != nullptr) RegisterObject(pattern->GetTag(), object);
  return object;
}

// The pattern must not be null, since its tag is the key. The cast relies on FindObject being
// asked for the pattern type. On an object that exists, nodes already held keep their first
// occurrence and index, so the order of calls matters.
void BehaviourGraph::AddToPatternObject(Pattern* pattern, const NodeIntMap& occurrences,
                                        const NodeIntMap& memberIndices,
                                        const BehaviourNodeSet& defining) {
  auto* object = static_cast<BehaviourGraphPattern*>(
      FindObject(pattern->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypePattern));
  if (object == nullptr) {
    CreateBehaviourGraphPattern(occurrences, memberIndices, defining, pattern);
    return;
  }
  object->AddOccurrenceNodes(occurrences, memberIndices);
  object->AddDefiningNodes(defining);
}

// Handles three cases: face index -1 off the axis takes in the whole occurrence, an index of 0 or
// more takes in that one face position, and anything else adds only the defining nodes.
void BehaviourGraph::AddFacePatternPosition(const PatternPosition& position) {
  Pattern* pattern = position.GetPattern();
  if (pattern == nullptr) return;
  const BehaviourNodeSet defining = PatternDefiningNodes(pattern);
  const int occurrence = position.GetOccurrenceIndex();
  const int face = position.GetFaceIndex();
  NodeIntMap occurrences;
  NodeIntMap memberIndices;
  if (face == -1 && !position.IsAxisPosition()) {
    std::vector<Object*> objects;
    pattern->GetOccurrence(occurrence, objects, false);
    if (pattern->GetMemberObjectType() != 0) {
      // For members that are not plain references, only the first object is looked at. All the
      // faces of that child pattern share the outer occurrence and get no member index.
      Pattern* child = !objects.empty() ? AsPattern(objects.front()) : nullptr;
      if (child != nullptr) {
        std::vector<Reference*> faces;
        child->GetFilteredFaces(faces);
        for (Reference* reference : faces)
          if (reference != nullptr)
            occurrences.emplace(FindOrCreateBehaviourNode(reference->GetRefDefPair()), occurrence);
      }
    } else {
      // The index counts every object, also those skipped for not being a Reference: with such an
      // object at 1, the faces around it get 0 and 2. This keeps an index meaning the same place
      // in each occurrence.
      for (size_t i = 0; i < objects.size(); ++i) {
        auto* reference = ObjectAs<Reference>(objects[i]);
        if (reference == nullptr) continue;
        BehaviourNode* node = FindOrCreateBehaviourNode(reference->GetRefDefPair());
        occurrences.emplace(node, occurrence);
        memberIndices.emplace(node, static_cast<int>(i));
      }
    }
  } else if (face >= 0) {
    // One position can yield several entities; they all get the same occurrence and face index,
    // and a zero tag is passed over.
    std::vector<int> entities;
    position.GetEntities(entities, false);
    for (int entity : entities) {
      if (entity == 0) continue;
      BehaviourNode* node = FindOrCreateBehaviourNode(RefDefPair(entity, nullptr));
      occurrences.emplace(node, occurrence);
      memberIndices.emplace(node, face);
    }
  }
  // Reached with empty maps too, so the pattern still has its object and its defining nodes.
  AddToPatternObject(pattern, occurrences, memberIndices, defining);
}

// Takes the faces from the given references and asks the pattern where each belongs, instead of
// walking the occurrences. For a pattern of patterns the two levels are folded into one occurrence
// number.
void BehaviourGraph::AddFixedOccurencePattern(Pattern* pattern,
                                              const std::vector<Reference*>& references) {
  if (pattern == nullptr) return;
  int childCount = -1;
  if (pattern->GetMemberObjectType() == 1) {
    // Looks for the first occurrence with a usable first object and stops there, so one child's
    // occurrence count stands for all of them.
    for (int i = 0; i < pattern->GetOccurrenceCount(); ++i) {
      std::vector<Object*> objects;
      pattern->GetOccurrence(i, objects, true);
      if (objects.empty() || objects.front() == nullptr) continue;
      if (Pattern* child = AsPattern(objects.front())) childCount = child->GetOccurrenceCount();
      break;
    }
  }
  NodeIntMap occurrences;
  NodeIntMap memberIndices;
  for (Reference* reference : references) {
    if (reference == nullptr) continue;
    int occurrence = -1;
    int member = -1;
    int parent = -1;
    pattern->GetOccurrenceIndex(reference->GetEntityTag(), occurrence, &member, &parent);
    // Still negative means the pattern gave no occurrence for this entity, so no node is made for
    // it.
    if (occurrence < 0) continue;
    BehaviourNode* node = FindOrCreateBehaviourNode(reference->GetRefDefPair());
    // Numbers the child occurrences through all parents: with 4 per child, occurrence 1 of parent
    // 2 becomes 2 * 4 + 1 = 9. Without a parent the occurrence is used as it is.
    occurrences.emplace(node, parent < 0 ? occurrence : parent * childCount + occurrence);
    memberIndices.emplace(node, member);
  }
  AddToPatternObject(pattern, occurrences, memberIndices, PatternDefiningNodes(pattern));
}

// Does nothing unless the occurrences are rigid. With spacingEdited a sample is enough: for plain
// members the walk ends at the first Reference found, for child patterns it ends after the first
// outer occurrence.
void BehaviourGraph::AddRigidOccurencePattern(Pattern* pattern, bool spacingEdited) {
  if (pattern == nullptr || !pattern->GetRigidOccurrences()) return;
  Interaction* session = pattern->GetInteraction();
  NodeIntMap occurrences;
  NodeIntMap memberIndices;
  NodeIntMap vertexOccurrences;
  bool stop = false;
  for (int i = 0; i < pattern->GetOccurrenceCount() && !stop; ++i) {
    std::vector<Object*> objects;
    pattern->GetFilteredOccurrence(i, objects);
    if (pattern->GetMemberObjectType() == 0) {
      for (size_t j = 0; j < objects.size() && !stop; ++j) {
        auto* reference = ObjectAs<Reference>(objects[j]);
        if (reference == nullptr) continue;
        BehaviourNode* node = FindOrCreateBehaviourNode(reference->GetRefDefPair());
        occurrences.emplace(node, i);
        memberIndices.emplace(node, static_cast<int>(j));
        const int32_t entity = reference->GetEntityTag();
        if (session != nullptr && session->EntityIsProfileOrSketchEdge(entity)) {
          std::vector<int32_t> vertices;
          session->GetLXUtils().EdgeAskVertices(entity, vertices);
          // Assignment lets the last occurrence win for a vertex shared by edges, while emplace
          // keeps the first one for the edges and faces themselves.
          for (int32_t vertex : vertices)
            if (vertex != 0)
              vertexOccurrences[FindOrCreateBehaviourNode(RefDefPair(vertex, nullptr))] = i;
          if (spacingEdited) stop = true;
        }
      }
    } else if (pattern->GetMemberObjectType() == 1) {
      for (Object* member : objects) {
        Pattern* child = AsPattern(member);
        if (child == nullptr) continue;
        for (int k = 0; k < child->GetOccurrenceCount(); ++k) {
          std::vector<Object*> childObjects;
          child->GetFilteredOccurrence(k, childObjects);
          for (Object* object : childObjects) {
            // The outer index i is stored, not k, so all child occurrences within one outer
            // occurrence count as one rigid group.
            if (auto* reference = ObjectAs<Reference>(object))
              occurrences.emplace(FindOrCreateBehaviourNode(reference->GetRefDefPair()), i);
            // Leaves the innermost loop only: one object is looked at in each child occurrence,
            // and the remaining child occurrences are still visited.
            if (spacingEdited) break;
          }
        }
      }
      if (spacingEdited) stop = true;
    }
  }
  CreateBehaviourGraphPattern(occurrences, memberIndices, PatternDefiningNodes(pattern), pattern);
  // The vertices go in last because the constructor takes none; they need the object that was
  // registered just above.
  if (vertexOccurrences.empty()) return;
  if (auto* object = static_cast<BehaviourGraphPattern*>(
          FindObject(pattern->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypePattern)))
    object->AddVertexOccurrenceNodes(vertexOccurrences);
}

// An object made here starts with no faces and no defining nodes; AddToPatternObject finds it by
// the same tag and can add them later.
BehaviourGraphPattern* BehaviourGraph::FindOrCreatePatternObject(
    const std::vector<BehaviourNode*>& nodes, Pattern* pattern) {
  auto* object = static_cast<BehaviourGraphPattern*>(
      FindObject(pattern->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypePattern));
  if (object == nullptr) object = CreateBehaviourGraphPattern({}, {}, {}, pattern);
  object->AddPatternNodes(nodes);
  return object;
}

void BehaviourGraph::AddPatternNodes(Pattern* pattern, const std::vector<int>& tags) {
  if (pattern == nullptr) return;
  std::vector<BehaviourNode*> nodes;
  for (int tag : tags)
    if (tag != 0) nodes.push_back(FindOrCreateBehaviourNode(RefDefPair(tag, nullptr)));
  // An empty list is held back, as the object would otherwise use up a group number for a group
  // without nodes.
  if (!nodes.empty()) FindOrCreatePatternObject(nodes, pattern);
}

// The plane is used only when the object is created; a later call for the same mirror adds its
// pairs and leaves the plane as it was. The two sides are matched by position, so they must have
// equal length.
BehaviourGraphMirror* BehaviourGraph::FindOrCreateMirrorObject(
    Mirror* mirror, const std::vector<BehaviourNode*>& side1,
    const std::vector<BehaviourNode*>& side2, BehaviourNode* plane) {
  auto* object = static_cast<BehaviourGraphMirror*>(
      FindObject(mirror->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypeMirror));
  if (object == nullptr) {
    object = new BehaviourGraphMirror(this, plane, mirror);
    AddObject(object);
    RegisterObject(mirror->GetTag(), object);
  }
  object->AddSymmetricNodePairs(side1, side2);
  return object;
}

void BehaviourGraph::AddMirrorSymmetries(const std::vector<MirrorSymmetryPairRecord>& symmetries) {
  for (const auto& [mirror, pair] : symmetries) {
    // A record without its mirror, plane or references names nothing to tie.
    if (mirror == nullptr || mirror->GetMirrorPlaneReference() == nullptr ||
        pair.first == nullptr || pair.second == nullptr)
      continue;
    BehaviourNode* plane =
        FindOrCreateBehaviourNode(mirror->GetMirrorPlaneReference()->GetRefDefPair());
    BehaviourNode* a = FindOrCreateBehaviourNode(pair.first->GetRefDefPair());
    BehaviourNode* b = FindOrCreateBehaviourNode(pair.second->GetRefDefPair());
    // Each record brings one pair, so three records of one mirror end up as three additions to a
    // single object.
    FindOrCreateMirrorObject(mirror, {a}, {b}, plane);
  }
}

void BehaviourGraph::AddMirrorGroupSymmetries(
    const std::vector<MirrorRigidSymmetryPairRecord>& groups, const std::vector<Mirror*>& mirrors) {
  for (const auto& [mirror, sides] : groups) {
    if (mirror == nullptr || mirror->GetMirrorPlaneReference() == nullptr ||
        sides.first.size() != sides.second.size())
      return;
    std::vector<BehaviourNode*> side1;
    std::vector<BehaviourNode*> side2;
    for (size_t i = 0; i < sides.first.size(); ++i) {
      // A null member has no node; its partner goes with it so the sides stay paired.
      if (sides.first[i] == nullptr || sides.second[i] == nullptr) continue;
      side1.push_back(FindOrCreateBehaviourNode(sides.first[i]->GetRefDefPair()));
      side2.push_back(FindOrCreateBehaviourNode(sides.second[i]->GetRefDefPair()));
    }
    BehaviourNode* plane =
        FindOrCreateBehaviourNode(mirror->GetMirrorPlaneReference()->GetRefDefPair());
    FindOrCreateMirrorObject(mirror, side1, side2, plane);
  }
  // Mirrors given as a whole get an object built from all their leaf references, with no pairing
  // of sides.
  for (Mirror* mirror : mirrors) {
    if (mirror == nullptr) continue;
    std::vector<Reference*> leaves;
    mirror->GetAllLeafReferences(leaves, false);
    std::vector<BehaviourNode*> nodes;
    for (Reference* reference : leaves)
      if (reference != nullptr) nodes.push_back(FindOrCreateBehaviourNode(reference->GetRefDefPair()));
    // A mirror that already has an object, for example from a group above, keeps it and its pairs.
    // The leaf nodes have been created by then in either case.
    if (FindObject(mirror->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypeMirror) != nullptr)
      continue;
    auto* object = new BehaviourGraphMirror(this, nodes, mirror);
    AddObject(object);
    RegisterObject(mirror->GetTag(), object);
  }
}

// Searches the full list by mirror pointer, not by tag. The type is tested first because the cast
// is valid only for mirror objects. Gives null when none matches.
BehaviourGraphObject* BehaviourGraphTester::TestFindMirror(BehaviourGraph* graph, Mirror* mirror) {
  for (BehaviourGraphObject* object : graph->m_allObjects)
    if (object->GetObjectType() == BehaviourGraphObject::BehaviourGraphObjectTypeMirror &&
        static_cast<BehaviourGraphMirror*>(object)->GetMirror() == mirror)
      return object;
  return nullptr;
}

}  // namespace ZEMUNIT015
