// Patterns met by the second configure become pattern found data and pattern objects of the
// behaviour graph, walking nested patterns up to their parents and down to their children, each
// structure once per configure; and face-pattern positions with the impure positions that move
// with them.
#include <set>
#include <vector>

#include "configure/base/ConfigureFoundData.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Pattern.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

// Registers a pattern met through an entity as found data for the solver and as an object of the
// behaviour graph, then spreads to the patterns above and below it. ProcessPattern drives the walk
// and hands each pattern to the rigid or the plain occurrence routine. Both routines share
// m_processedObjects, so a pattern's bare found data goes in once, while sets kept per pattern let
// later entities or occurrences add what is new. Rigid patterns also append entities to the
// caller's moving list. Face-pattern positions take a separate path that recurses through their
// related positions.
bool SpacingChangedWithOne(const StructureObject* object) {
  if (object == nullptr) return false;
  const auto behaviour = object->GetStructureObjectBehaviour();
  return behaviour.first == ZEM::StructureObjectBehaviourTypeChangeSpacing && behaviour.second == 1;
}

bool IsAllRigid(const StructureObject* object) {
  return object != nullptr &&
         object->GetStructureObjectBehaviour().first == ZEM::StructureObjectBehaviourTypeAllRigid;
}

}  // namespace

// The index is a copy here, but ProcessOccurrencePattern takes it by reference, so a value set
// there is the one handed on to parents and children. With rigidOnly, a pattern without rigid
// occurrences registers nothing itself but is still walked through.
void ConfigureManager2::ProcessPattern(Pattern* pattern, int entity, int index, bool rigidOnly,
                                       std::vector<std::pair<int, Instance*>>* moving,
                                       Pattern* parent) {
  // A structure already on the walk's path is not entered again: an all-rigid parent and its
  // child would otherwise reach each other without end.
  if (pattern == nullptr || !m_patternWalkPath.insert(pattern).second) return;

  if (pattern->GetRigidOccurrences())
    ProcessRigidOccurrencePattern(pattern, entity, moving, parent);
  else if (!rigidOnly)
    ProcessOccurrencePattern(pattern, entity, index, parent);

  const std::vector<StructureObject*> parents = pattern->GetStructureObjectParents();
  for (StructureObject* structure : parents) {
    auto* above = dynamic_cast<Pattern*>(structure);
    if (above == nullptr) continue;
    const bool processed = m_processedObjects.count(above) != 0;
    bool walk = false;
    // A processed leaf-shape parent is entered again for an entity not yet in m_leafShapeEntities.
    // The insert runs only when the parent is already processed: the first visit leaves entity 7
    // unrecorded, the second records it and walks, the third stops.
    if (rigidOnly)
      walk = IsAllRigid(above) && !processed;
    else if (above->GetStructureObjectBehaviour().first ==
             ZEM::StructureObjectBehaviourTypeChangeLeafShape)
      walk = !processed || m_leafShapeEntities.insert(entity).second;
    else
      walk = !processed;
    // Going up passes no parent, so the pattern above is treated as a top-level one. Going down
    // passes this pattern, which keeps a plain child from adding its own graph objects.
    if (walk) ProcessPattern(above, entity, index, rigidOnly, moving, nullptr);
  }

  if (pattern->GetMemberObjectType() == 1) {
    const std::vector<std::vector<Object*>> members = pattern->GetStructureMembers();
    for (const std::vector<Object*>& occurrence : members) {
      if (occurrence.empty()) continue;
      auto* child = dynamic_cast<Pattern*>(occurrence.front());
      if (child != nullptr && m_processedObjects.count(child) == 0)
        ProcessPattern(child, entity, index, rigidOnly, moving, pattern);
    }
  }
  // Only the current chain stays on the path, so another route may still reach this pattern later.
  m_patternWalkPath.erase(pattern);
}

void ConfigureManager2::ProcessOccurrencePattern(Pattern* pattern, int entity, int& index,
                                                 Pattern* parent) {
  Interaction* session = GetInteraction();
  const bool seen = !m_patternEntities[pattern].insert(entity).second;
  // A repeated entity, or one that is neither a face nor a profile or sketch edge, yields no
  // references. The pattern is then registered bare, and only if nothing has registered it before.
  if (seen || !(LXUtils().EntityIsFace(entity) || session->EntityIsProfileOrSketchEdge(entity))) {
    if (!m_processedObjects.insert(pattern).second) return;
    AddFoundDataThenAddToSolver(
        ConfigureFoundData(ConfigureFoundDataTypePattern, pattern, false, 0, 0));
    GetBehaviourGraph()->AddFixedOccurencePattern(pattern, {});
    return;
  }

  std::vector<Reference*> references;
  // A negative index means the occurrence is still unknown and is looked up from the entity. With
  // an index, a face pattern is read directly and a leaf-shape pattern through its children; other
  // nested patterns keep an empty reference list.
  if (index < 0) {
    pattern->GetPatternedFaces(entity, index, references, true);
  } else if (pattern->GetMemberObjectType() == 0) {
    pattern->GetPatternedFacesFromIndex(index, references, true);
  } else if (pattern->GetStructureObjectBehaviour().first ==
             ZEM::StructureObjectBehaviourTypeChangeLeafShape) {
    pattern->ExpandPatternedFacesFromChildren(index, references, true);
    for (const Reference* reference : references)
      if (reference != nullptr) m_leafShapeEntities.insert(reference->GetEntityTag());
  }

  // The insert result is not tested, because a pattern already processed for one entity may still
  // gain references from another.
  m_processedObjects.insert(pattern);
  AddFoundDataThenAddToSolver(
      ConfigureFoundData(ConfigureFoundDataTypePattern, pattern, index, references, false, 0));
  std::vector<std::vector<int>> vertexPatterns;
  AddVertexPatterns(pattern, references, index, vertexPatterns);
  if (parent == nullptr) {
    BehaviourGraph* graph = GetBehaviourGraph();
    graph->AddFixedOccurencePattern(pattern, references);
    for (const std::vector<int>& entities : vertexPatterns) graph->AddPatternNodes(pattern, entities);
    if (SpacingChangedWithOne(pattern)) CreatePatternRuleClusters(pattern, nullptr);
  }
  // Every patterned face counts as seen from now on. If entity 12 gives faces 12, 15 and 18, a
  // later call for 15 takes the early branch and adds nothing.
  for (const Reference* reference : references)
    if (reference != nullptr) m_patternEntities[pattern].insert(reference->GetEntityTag());
}

void ConfigureManager2::ProcessRigidOccurrencePattern(
    Pattern* pattern, int entity, std::vector<std::pair<int, Instance*>>* moving, Pattern* parent) {
  OperationsManager* operations = GetOperationsManager();
  const bool spacingEdited =
      operations != nullptr && operations->IsFacePatternSpacingBeingEdited(pattern);
  // The faces of all occurrences move together only when the spacing is fixed and is not itself
  // being edited.
  const bool addFaces =
      !spacingEdited &&
      pattern->GetSpacingBehaviour(parent) == ZEM::FacePatternSpacingBehaviourTypeFixed;

  if (m_processedObjects.insert(pattern).second) {
    AddFoundDataThenAddToSolver(
        ConfigureFoundData(ConfigureFoundDataTypePattern, pattern, false, 0, 0));
    if (parent == nullptr || SpacingChangedWithOne(parent)) {
      GetBehaviourGraph()->AddRigidOccurencePattern(pattern, spacingEdited);
      CreatePatternRuleClusters(pattern, parent);
    }
    if (moving != nullptr && addFaces && !IsAllRigid(parent)) pattern->AppendFilteredFaces(*moving);
  }

  Interaction* session = GetInteraction();
  const bool profileEdge = session->EntityIsProfileOrSketchEdge(entity);
  // What follows concerns single faces or profile edges of a face pattern, and needs a list to
  // append to.
  if (pattern->GetMemberObjectType() != 0 || moving == nullptr ||
      !(LXUtils().EntityIsFace(entity) || profileEdge))
    return;
  if (addFaces) {
    if (parent != nullptr) pattern->AppendFilteredFaces(*moving);
    return;
  }

  int occurrence = -1;
  pattern->GetOccurrenceIndex(entity, occurrence, nullptr, nullptr);
  // The index stays at -1 when the entity is in no occurrence. Each occurrence is added once per
  // pattern, whichever of its entities leads here.
  if (occurrence < 0 || !m_patternOccurrences[pattern].insert(occurrence).second) return;
  std::vector<Object*> objects;
  pattern->GetOccurrence(occurrence, objects, true);
  LXUtils lx;
  for (Object* object : objects) {
    // The type is checked first because the static_cast below does no check of its own.
    if (object == nullptr || object->GetObjectType() != Reference::kObjectType) continue;
    auto* reference = static_cast<Reference*>(object);
    moving->push_back(reference->GetRefDefPair());
    if (!profileEdge) continue;
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(reference->GetEntityTag(), vertices);
    for (int32_t vertex : vertices)
      if (vertex != 0) moving->emplace_back(vertex, nullptr);
  }
}

bool ConfigureManager2::ProcessFacePatternPosition(const PatternPosition& position) {
  PatternPositionSet& processed = m_facePatternPositionsProcessed[position.GetPattern()];
  // The position is recorded before its relations are followed, so two positions related to each
  // other end the recursion instead of repeating it.
  if (!processed.insert(position).second) return false;
  AddFoundDataThenAddToSolver(ConfigureFoundData(ConfigureFoundDataTypePatternPosition, position));
  GetBehaviourGraph()->AddFacePatternPosition(position);

  PatternPositionSet related;
  GetRelatedPatternPositions(position, related);
  for (const PatternPosition& other : related) {
    // The set is consulted on each pass because the recursive call may already have handled later
    // entries of the list.
    const PatternPositionSet& now = m_facePatternPositionsProcessed[position.GetPattern()];
    if (now.count(other) == 0 && m_purityManager.IsImpureDependentFacePatternPosition(other))
      ProcessFacePatternPosition(other);
  }
  return true;
}

}  // namespace ZEMUNIT015
