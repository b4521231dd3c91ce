// Patterns of patterns in the full star: the leaf elements of a pattern whose leaves may change
// shape, the ties of every child pattern's directions to the centre child's, and the star's
// solve status.
#include <vector>

#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "solver/constructions/EntityPatternStar.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

namespace {

// The child pattern of an occurrence that holds exactly one live member, or null.
Pattern* SoleChildPattern(const Pattern* pattern, int occurrence) {
  std::vector<Object*> members;
  pattern->GetOccurrence(occurrence, members, true);
  Object* only = nullptr;
  int live = 0;
  for (Object* member : members)
    if (member != nullptr) {
      // Null members are passed over, so an occurrence with one live member and some empty slots
      // still qualifies.
      only = member;
      ++live;
    }
  // Two or more live members give null even if one of them is a pattern; a single member that is
  // no pattern fails the cast and gives null as well.
  return live == 1 ? dynamic_cast<Pattern*>(StructureObject::AsStructureObject(only)) : nullptr;
}

// The first filtered member of an occurrence as a pattern, or null.
Pattern* FirstChildPattern(const Pattern* pattern, int occurrence) {
  std::vector<Object*> members;
  pattern->GetOccurrence(occurrence, members, true);
  // Unlike SoleChildPattern, further members do not matter here. The empty case is tested first
  // because front() needs an element.
  return members.empty()
             ? nullptr
             : dynamic_cast<Pattern*>(StructureObject::AsStructureObject(members.front()));
}

int LeafCount(const Pattern* pattern) {
  const Pattern* first = pattern->GetFirstChildPattern();
  // The first child's count serves as the stride of the leaf numbering for all outer occurrences.
  // Without a child pattern the -1 fails the callers' count > 0 test, so no leaf is made and
  // nothing is divided by the count.
  return first != nullptr ? first->GetOccurrenceCount() : -1;
}

}  // namespace

void EntityPatternStar::AddNestedLeafElement(Pattern* pattern, int outer, int leaf, int count) {
  // With a count of 3, leaf 1 of outer occurrence 2 gets number 7. Dividing by the count reverses
  // this: centre 4 is leaf 1 of occurrence 1.
  const int g = outer * count + leaf;
  // Callers set the centre to -1 before their loops, so the first leaf that gets here becomes the
  // centre and the later ones are placed relative to it.
  if (m_centreOccurrence < 0) m_centreOccurrence = g;
  Xform placement = Xform::Identity();
  // The centre test comes first, so no transform is composed for the centre itself; it gets a null
  // placement.
  const bool placed =
      g != m_centreOccurrence &&
      pattern->ComposePositionTransform({m_centreOccurrence / count, m_centreOccurrence % count},
                                        {outer, leaf}, placement);
  m_elements[g] = CreateStarElement(g, placed ? &placement : nullptr, false);
}

void EntityPatternStar::CreateNestedLinearPatternElements(Pattern* pattern, bool alongX) {
  auto* grid = static_cast<RectangularPattern*>(pattern);
  const int count = LeafCount(pattern);
  // Marks that no centre is chosen yet. If no leaf is made it stays -1, and GetStarCentre then
  // finds no element.
  m_centreOccurrence = -1;
  for (int o = 0; o < pattern->GetOccurrenceCount() && count > 0; ++o) {
    Pattern* child = SoleChildPattern(pattern, o);
    if (child == nullptr) continue;
    // Leaf numbers have to stay below the count taken from the first child, or they would run into
    // the numbers of the next outer occurrence.
    for (int j = 0; j < child->GetOccurrenceCount(); ++j) {
      std::vector<Object*> leaves;
      child->GetOccurrence(j, leaves, true);
      if (!leaves.empty()) AddNestedLeafElement(pattern, o, j, count);
    }
  }
  // Only the node of the pattern's one direction is made; the other stays null, so no spacing
  // dimension is made for it.
  if (alongX)
    m_xNode = MakePatternNode(grid->GetXDirectionReference(), DimSysPatternTypeLinear,
                              grid->GetXSpacing());
  else
    m_yNode = MakePatternNode(grid->GetYDirectionReference(), DimSysPatternTypeLinear,
                              grid->GetYSpacing());
}

void EntityPatternStar::CreateNestedRectangularPatternElements(Pattern* pattern) {
  auto* grid = static_cast<RectangularPattern*>(pattern);
  const int count = LeafCount(pattern);
  m_centreOccurrence = -1;
  for (int y = 0; y < grid->GetYCount() && count > 0; ++y)
    for (int x = 0; x < grid->GetXCount(); ++x) {
      const int o = grid->GetOccurrenceNum(x, y);
      if (SoleChildPattern(pattern, o) == nullptr) continue;
      // Every leaf up to the count gets an element here; unlike in the linear case, the child's
      // leaves are not checked for members one by one.
      for (int j = 0; j < count; ++j) AddNestedLeafElement(pattern, o, j, count);
    }
  MakeGridNodes(true);
}

void EntityPatternStar::CreateNestedCircularPatternElements(Pattern* pattern) {
  auto* circle = static_cast<CircularPattern*>(pattern);
  const int count = LeafCount(pattern);
  const int n = pattern->GetOccurrenceCount();
  // When the spacing may change, the first and last occurrences get elements even if they are
  // missing.
  const bool keepEnds =
      pattern->GetSpacingBehaviour(nullptr) == ZEM::FacePatternSpacingBehaviourTypeChange;
  m_centreOccurrence = -1;
  for (int o = 0; o < n && count > 0; ++o) {
    if (pattern->IsOccurrenceMissing(o) && !(keepEnds && (o == 0 || o == n - 1))) {
      // Null entries keep the numbers of a missing occurrence in the map, so CountStarElements
      // includes them while ComputeStatusOf passes over them. With two leaves each, missing
      // occurrence 2 leaves entries 4 and 5 null.
      for (int j = 0; j < count; ++j) m_elements[o * count + j] = nullptr;
      continue;
    }
    // A missing end kept by keepEnds has no child to ask for, so only present occurrences are
    // tested. One without a sole child pattern gets no entry at all, not even a null one.
    if (!pattern->IsOccurrenceMissing(o) && SoleChildPattern(pattern, o) == nullptr) continue;
    for (int j = 0; j < count; ++j) AddNestedLeafElement(pattern, o, j, count);
  }
  if (circle->GetAxisReference() != nullptr)
    m_axisNode = MakePatternNode(circle->GetAxisReference(), DimSysPatternTypeRotational,
                                 circle->GetSpacing());
}

void EntityPatternStar::CreateRTConstraintsToCentreChildDirections(Pattern* centreChild,
                                                                   int occurrence) {
  // Under the leaf shape behaviour the elements are keyed by leaf number, so an outer occurrence
  // number would not pick the element of that occurrence.
  if (m_pattern->GetMemberObjectType() != 1 || m_pattern->GetStructureObjectBehaviour().first ==
                                                   ZEM::StructureObjectBehaviourTypeChangeLeafShape)
    return;
  StarElement* element = GetStarElement(occurrence);
  Pattern* child = FirstChildPattern(m_pattern, occurrence);
  if (element == nullptr || child == nullptr || centreChild == nullptr) return;
  // The centre child's geometry is only looked up: if the solver does not have it yet, there is
  // nothing to tie to and that direction gets no constraint.
  auto found = [this](Reference* reference) {
    return reference != nullptr ? m_solver->FindGeometry(reference, false) : nullptr;
  };
  // The occurrence's own geometry is made on demand and put into the system, so that a constraint
  // can refer to it.
  auto made = [this](Reference* reference) -> Geometry* {
    Geometry* geometry = reference != nullptr ? m_solver->GetOrMakeGeometry(reference) : nullptr;
    if (geometry != nullptr) geometry->AddToQSM();
    return geometry;
  };
  auto* centreGrid = dynamic_cast<RectangularPattern*>(centreChild);
  // Anything but a rectangular centre child is handled by its axis. If either child is not
  // circular, its axis stays null and no constraint is added.
  if (centreGrid == nullptr) {
    auto* centreCircle = dynamic_cast<CircularPattern*>(centreChild);
    auto* circle = dynamic_cast<CircularPattern*>(child);
    Geometry* centreAxis =
        found(centreCircle != nullptr ? centreCircle->GetAxisReference() : nullptr);
    Geometry* axis = made(circle != nullptr ? circle->GetAxisReference() : nullptr);
    if (centreAxis != nullptr && axis != nullptr) element->AddRTConstraint(centreAxis, axis, false);
    return;
  }
  auto* grid = dynamic_cast<RectangularPattern*>(child);
  Geometry* centreX = found(centreGrid->GetXDirectionReference());
  Geometry* centreY = found(centreGrid->GetYDirectionReference());
  Geometry* x = made(grid != nullptr ? grid->GetXDirectionReference() : nullptr);
  Geometry* y = made(grid != nullptr ? grid->GetYDirectionReference() : nullptr);
  // Each direction is tied on its own, so children with only one direction get one constraint. A
  // child that is not rectangular has neither and gets none.
  if (centreY != nullptr && y != nullptr) element->AddRTConstraint(centreY, y, false);
  if (centreX != nullptr && x != nullptr) element->AddRTConstraint(centreX, x, false);
}

bool EntityPatternStar::ComputeSolveStatus(ZEM::SolveStatus& status) {
  // An occurrence keeps its grid element; the offset elements fill only occurrences without one.
  std::map<int, StarElement*> elements = m_elements;
  // emplace leaves an existing key alone, even one whose element is null. Merging into a copy
  // keeps the offset elements out of m_elements, whose entries the base destructor deletes.
  for (const auto& entry : m_offsetElements) elements.emplace(entry.first, entry.second);
  return ComputeStatusOf(elements, m_offsetSpacing, status);
}

}  // namespace ZEMUNIT015
