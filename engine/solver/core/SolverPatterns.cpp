// Patterns in the solver: the star of each pattern whose occurrences may move relative to each
// other, one rigid group for a rigid pattern of fixed spacing, and the spacing dimensions that
// the pattern edits drive.
#include <set>

#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/PatternPosition.h"
#include "model/objects/RectangularPattern.h"
#include "session/Interaction.h"
#include "solver/constructions/EntityPatternStar.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/SparseEntityPatternStar.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/PatternSpacing.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

// Both are kept as int so that nestedType in ProcessAndAddPattern can hold either of them, or 0
// for no nested pattern found yet.
constexpr int kRectangularPattern = ZEM::ObjectTypeRectangularPattern;
constexpr int kCircularPattern = ZEM::ObjectTypeCircularPattern;

// Without a session or an operations manager the spacing counts as not edited, so a rigid pattern
// of fixed spacing then becomes a rigid group.
bool IsSpacingEdited(Pattern* pattern) {
  Interaction* session = pattern->GetInteraction();
  OperationsManager* operations = session != nullptr ? session->GetOperationsManager() : nullptr;
  return operations != nullptr && operations->IsFacePatternSpacingBeingEdited(pattern);
}

// The first filtered member of the occurrence when it is a pattern.
Pattern* FirstMemberPattern(const Pattern* pattern, int occurrence) {
  // Only the front member is looked at. An empty occurrence and one whose front member is no
  // pattern both give null, and the callers skip them alike.
  std::vector<Object*> members;
  pattern->GetOccurrence(occurrence, members, true);
  return members.empty()
             ? nullptr
             : dynamic_cast<Pattern*>(StructureObject::AsStructureObject(members.front()));
}

}  // namespace

// Makes a star and enters it in the map. The sparse kind is chosen only while the session reports
// configure or propagate in progress and supports the pattern for it; it takes no parent. Callers
// must first check that the pattern has no star, because the map entry is overwritten without
// deleting the old one.
EntityPatternStarBase* Solver::AddNewEntityPatternStar(
    Pattern* pattern, const std::vector<ZEM::EditFacePatternActionType>* actions, Pattern* parent) {
  EntityPatternStarBase* star = nullptr;
  if (m_interaction != nullptr && m_interaction->IsC2ConfigureOrPropagateInProgress() &&
      m_interaction->IsStructureSupportedForSparseSolving(pattern))
    star = new SparseEntityPatternStar(this, pattern, actions);
  else
    star = new EntityPatternStar(this, pattern, actions, parent);
  m_entityPatternStars[pattern] = star;
  return star;
}

// Differs from GetOrMakeEntityPatternStar when a star exists: it returns null instead of that
// star, and the actions are not applied. The actions reach a star only through its constructor.
EntityPatternStarBase* Solver::AddEditFacePatternConstruction(
    Pattern* pattern, const std::vector<ZEM::EditFacePatternActionType>* actions) {
  if (pattern == nullptr || GetEntityPatternStar(pattern) != nullptr) return nullptr;
  return AddNewEntityPatternStar(pattern, actions, nullptr);
}

EntityPatternStarBase* Solver::GetOrMakeEntityPatternStar(Pattern* pattern, Pattern* parent) {
  if (pattern == nullptr) return nullptr;
  if (EntityPatternStarBase* star = GetEntityPatternStar(pattern)) return star;
  return AddNewEntityPatternStar(pattern, nullptr, parent);
}

// The map owns the stars. It is cleared after the deletes so that no later lookup returns a
// deleted star.
void Solver::DeleteEntityPatternStars() {
  for (auto& entry : m_entityPatternStars) delete entry.second;
  m_entityPatternStars.clear();
}

// Hands the pattern on once for each structure parent, or once with no parent. A parent that is
// not a pattern becomes null in the cast, so the pattern is then treated as a top-level one. With
// one pattern parent and one other parent, only the call for the other does any work.
void Solver::AddPattern(Pattern* pattern, int patternIndex,
                        const std::vector<Reference*>* references) {
  if (pattern == nullptr) return;
  const std::vector<StructureObject*> parents = pattern->GetStructureObjectParents();
  if (parents.empty()) {
    ProcessAndAddPattern(pattern, patternIndex, references, nullptr);
    return;
  }
  for (StructureObject* parent : parents)
    ProcessAndAddPattern(pattern, patternIndex, references, dynamic_cast<Pattern*>(parent));
}

void Solver::ProcessAndAddPattern(Pattern* pattern, int patternIndex,
                                  const std::vector<Reference*>* references, Pattern* parent) {
  // A pattern inside another pattern is not set up here; its occurrences are dealt with when the
  // outer pattern is processed.
  if (pattern == nullptr || parent != nullptr) return;
  const bool rigid = pattern->GetRigidOccurrences();
  const auto behaviour = pattern->GetStructureObjectBehaviour();
  // Occurrences that may move relative to each other: the pattern's star.
  if (!rigid ||
      pattern->GetSpacingBehaviour(nullptr) != ZEM::FacePatternSpacingBehaviourTypeFixed ||
      IsSpacingEdited(pattern)) {
    // From here on the occurrences hang on a star and no rigid group is made for the whole
    // pattern. An existing star is reused, so the pattern can be added again for further
    // references.
    EntityPatternStarBase* star = GetOrMakeEntityPatternStar(pattern, nullptr);
    if (star == nullptr) return;
    if (pattern->GetMemberObjectType() == 1 &&
        behaviour.first == ZEM::StructureObjectBehaviourTypeChangeSpacing &&
        behaviour.second == 1) {
      ConnectNestedPatternStars(star);
    } else if (!rigid && patternIndex >= 0 && references != nullptr) {
      // Only a full star takes the references here. A sparse star fails the cast and gets its
      // occurrences through AddPatternPosition.
      if (auto* full = dynamic_cast<EntityPatternStar*>(star))
        full->AddPatternedEntities(patternIndex, *references, nullptr);
    }
    return;
  }
  // A rigid pattern of fixed spacing: one rigid group. The kind of nested patterns first.
  int nestedType = 0;
  // The first occurrence that holds a rectangular or circular pattern settles the kind for all of
  // them, and the search stops there.
  if (pattern->GetMemberObjectType() == 1)
    for (int k = 0; k < pattern->GetOccurrenceCount() && nestedType == 0; ++k)
      if (Pattern* nested = FirstMemberPattern(pattern, k)) {
        const int type = static_cast<int>(nested->GetObjectType());
        if (type == kRectangularPattern || type == kCircularPattern) nestedType = type;
      }
  std::vector<RefDefBehaviourPair> records;
  pattern->GetFilteredFaces(records);
  // The axis joins the same group as the faces, so it keeps its place relative to the occurrences.
  if (auto* circle = dynamic_cast<CircularPattern*>(pattern))
    if (Reference* axis = circle->GetAxisReference())
      records.push_back(axis->GetRefDefBehaviourPair());
  // For nested circular patterns, all leaf references of each nested pattern join the one group,
  // so that they move with the faces.
  if (nestedType == kCircularPattern)
    for (int k = 0; k < pattern->GetOccurrenceCount(); ++k)
      if (Pattern* nested = FirstMemberPattern(pattern, k)) {
        std::vector<Reference*> leaves;
        nested->GetAllLeafReferences(leaves, true);
        for (Reference* leaf : leaves)
          if (leaf != nullptr) records.push_back(leaf->GetRefDefBehaviourPair());
      }
  RigidGroup* group = MakeRigidGroupFromRefDefPairs(pattern->GetInteraction(), records, nullptr);
  if (group == nullptr) return;
  Set* set = group->GetBodyLevelSet(nullptr);
  // The directions of a rectangular pattern are not put in the group themselves. Each is tied to
  // the group's set by a parallel copy, so the set and the direction turn together.
  if (dynamic_cast<RectangularPattern*>(pattern) != nullptr)
    AddParallelDirectionCopies(pattern, set);
  // Nested rectangular patterns need the same tie for their own directions. Only occurrences with
  // exactly one member are considered.
  if (nestedType == kRectangularPattern)
    for (const std::vector<Object*>& members : pattern->GetOccurrences())
      if (members.size() == 1)
        if (auto* nested =
                dynamic_cast<Pattern*>(StructureObject::AsStructureObject(members.front())))
          AddParallelDirectionCopies(nested, set);
}

// Adds one occurrence at a time. If the pattern has no star yet, a sparse one is made directly,
// without the session checks of AddNewEntityPatternStar.
void Solver::AddPatternPosition(const PatternPosition& position) {
  Pattern* pattern = position.GetPattern();
  if (pattern == nullptr) return;
  EntityPatternStarBase* star = GetEntityPatternStar(pattern);
  if (star == nullptr) {
    star = new SparseEntityPatternStar(this, pattern, nullptr);
    m_entityPatternStars[pattern] = star;
  }
  // A full star already holds every occurrence.
  if (auto* sparse = dynamic_cast<SparseEntityPatternStar*>(star))
    sparse->AddPatternPosition(position);
}

// Ties the children of a pattern of patterns to the child at the centre. Each occurrence of
// another child becomes a rigid group, which is related to the same occurrence of the centre child
// through the parent's star element. With three parent occurrences, centre 1 and four
// faces-bearing occurrences per child, parent occurrences 0 and 2 give eight groups.
void Solver::ConnectNestedPatternStars(EntityPatternStarBase* parentStar) {
  Pattern* pattern = parentStar != nullptr ? parentStar->GetPattern() : nullptr;
  if (pattern == nullptr) return;
  auto* full = dynamic_cast<EntityPatternStar*>(parentStar);
  // The centre occurrence first, so that every other occurrence has the centre child's star.
  const int centre = parentStar->GetCentreOccurrenceNum();
  Pattern* centreChild = FirstMemberPattern(pattern, centre);
  // Everything below is defined relative to the centre, so without a centre child or its star
  // element there is nothing to connect to.
  if (centreChild == nullptr || parentStar->GetStarElement(centre) == nullptr) return;
  EntityPatternStarBase* centreStar = GetOrMakeEntityPatternStar(centreChild, pattern);
  if (centreStar == nullptr) return;
  for (int i = 0; i < pattern->GetOccurrenceCount(); ++i) {
    if (i == centre) continue;
    Pattern* child = FirstMemberPattern(pattern, i);
    StarElement* element = parentStar->GetStarElement(i);
    if (child == nullptr || element == nullptr) continue;
    // Only a full star has this step for the directions; the rigid groups below are made for both
    // kinds.
    if (full != nullptr) full->CreateRTConstraintsToCentreChildDirections(centreChild, i);
    for (int j = 0; j < child->GetOccurrenceCount(); ++j) {
      std::vector<Reference*> faces;
      child->GetFilteredFacesFromOccurrence(j, faces);
      if (faces.empty()) continue;
      RigidGroup* group = MakeRigidGroup(faces, nullptr);
      Set* set = group != nullptr ? group->GetBodyLevelSet(nullptr) : nullptr;
      if (set == nullptr) continue;
      // The index j is shared by both children, so occurrence j of this child must correspond to
      // occurrence j of the centre child.
      StarElement::DefineRTConstraintsFromCentreChildPatternStarToRigidSetOnParentPatternStar(
          centreStar->GetStarElement(j), element, set);
    }
  }
}

// Puts a copy of each grid direction into the set and bonds it parallel to the original. The
// original stays outside the set, so only its orientation is linked and not its position. Does
// nothing for a pattern that is not rectangular.
void Solver::AddParallelDirectionCopies(Pattern* pattern, Set* set) {
  auto* grid = dynamic_cast<RectangularPattern*>(pattern);
  if (grid == nullptr || set == nullptr) return;
  // A grid may have just one direction; the missing one is skipped and the other is still handled.
  for (Reference* direction : {grid->GetXDirectionReference(), grid->GetYDirectionReference()}) {
    if (direction == nullptr) continue;
    Geometry* geometry = GetOrMakeGeometry(direction);
    if (geometry == nullptr) continue;
    GeometryBase* copy = nullptr;
    if (!ConstructGeometryCopy(geometry, copy, nullptr) || copy == nullptr) continue;
    // The copy has to belong to the set, since the parallel bond reaches the set only through it.
    UnionGeometryWithSet(set, copy);
    if (TypedBond* bond =
            TypedBond::Create(GetDimSys(), DimSysDTypeParallel, geometry, copy, 0.0, nullptr))
      bond->AddToQSM();
  }
}

namespace {

using SpacingMaker = PatternSpacing* (EntityPatternStarBase::*)();

// Shared body of the three spacing methods, which differ only in the star method passed as make.
// The star is created if the pattern has none, so a spacing can be defined before the pattern is
// added. Null comes back if there is no pattern or the star gives no dimension.
PatternSpacing* DefineSpacing(Solver& solver, Pattern* pattern, SpacingMaker make, double value,
                              bool rigid) {
  EntityPatternStarBase* star = solver.GetOrMakeEntityPatternStar(pattern, nullptr);
  PatternSpacing* spacing = star != nullptr ? (star->*make)() : nullptr;
  if (spacing == nullptr) return nullptr;
  spacing->SetValue(value);
  spacing->SetRigid(rigid);
  return spacing;
}

}  // namespace

// A repeated call goes to the same star and sets the value and rigid flag again on the dimension
// it gives.
PatternSpacing* Solver::AddPatternXSpacing(Pattern* pattern, double value, bool rigid) {
  return DefineSpacing(*this, pattern, &EntityPatternStarBase::GetOrMakeXSpacingDim, value, rigid);
}
PatternSpacing* Solver::AddPatternYSpacing(Pattern* pattern, double value, bool rigid) {
  return DefineSpacing(*this, pattern, &EntityPatternStarBase::GetOrMakeYSpacingDim, value, rigid);
}
PatternSpacing* Solver::AddPatternAxisSpacing(Pattern* pattern, double value, bool rigid) {
  return DefineSpacing(*this, pattern, &EntityPatternStarBase::GetOrMakeAxisSpacingDim, value,
                       rigid);
}
// The three Define methods return the same spacing dimension as a plain Bond, for callers that
// need no more than that; null is passed through.
Bond* Solver::DefineXSpacingValue(Pattern* pattern, double value, bool rigid) {
  return AddPatternXSpacing(pattern, value, rigid);
}
Bond* Solver::DefineYSpacingValue(Pattern* pattern, double value, bool rigid) {
  return AddPatternYSpacing(pattern, value, rigid);
}
Bond* Solver::DefineAxisSpacingValue(Pattern* pattern, double value, bool rigid) {
  return AddPatternAxisSpacing(pattern, value, rigid);
}

}  // namespace ZEMUNIT015
