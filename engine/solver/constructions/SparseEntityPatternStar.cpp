/*
 * Ties the occurrences of a rectangular or circular pattern to a centre occurrence, creating star
 * elements only for those that are asked for. The constructor picks the centre, makes the pattern
 * nodes and, if constraints are wanted, fills a map from occurrence to master. AddPatternPosition
 * then does the work for one position: it fetches the centre's and the occurrence's elements, adds
 * geometry or nested orientation lines, and constrains the occurrence to its master by a multiple
 * of a pattern node. Centre geometry and centre lines are stored by face index, so later positions
 * share them.
 */
#include "solver/constructions/SparseEntityPatternStar.h"

#include <vector>

#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/PatternPosition.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/PatternNode.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

namespace {

// The first member of an occurrence, unfiltered, as a pattern.
Pattern* ChildOfOccurrence(Pattern* pattern, int occurrence) {
  // An index out of range, an empty occurrence and a first member that is not a pattern all give
  // null.
  if (occurrence < 0 || occurrence >= pattern->GetOccurrenceCount()) return nullptr;
  const std::vector<Object*>& members = pattern->GetOccurrences()[occurrence];
  return members.empty()
             ? nullptr
             : dynamic_cast<Pattern*>(StructureObject::AsStructureObject(members.front()));
}

// The body-level set of the rigid group of a child pattern's occurrence faces, or null.
Set* RigidSetOfChildOccurrence(Solver* solver, Pattern* child, int occurrence) {
  // Accepts a null child, so the answer of ChildOfOccurrence can be passed in directly. The index
  // counts occurrences of the child, not of the outer pattern.
  if (child == nullptr) return nullptr;
  std::vector<Reference*> faces;
  child->GetFilteredFacesFromOccurrence(occurrence, faces);
  if (faces.empty()) return nullptr;
  RigidGroup* group = solver->MakeRigidGroup(faces, nullptr);
  return group != nullptr ? group->GetBodyLevelSet(nullptr) : nullptr;
}

// Puts the node into the system as well as finding or making it; null is handed on to the caller.
Geometry* GeometryOfTag(Solver* solver, int tag) {
  Geometry* geometry = solver->GetOrMakeGeometry(RefDefPair(tag, nullptr), true, false);
  if (geometry != nullptr) geometry->AddToQSM();
  return geometry;
}

}  // namespace

// Only the pointer to the action lists is kept, and it is read again when positions are added, so
// the lists must outlive this object. If not null it must point to two lists: index 0 for x and
// index 1 for y.
SparseEntityPatternStar::SparseEntityPatternStar(Solver* solver, Pattern* pattern,
                                                 const ActionList* lists)
    : EntityPatternStarBase(solver, pattern), m_lists(lists) {
  if (pattern == nullptr || pattern->GetOccurrenceCount() < 1 ||
      dynamic_cast<UserDefinedPattern*>(pattern) != nullptr)
    return;
  if (dynamic_cast<RectangularPattern*>(pattern) != nullptr)
    SetUpRectangularPattern();
  else if (dynamic_cast<CircularPattern*>(pattern) != nullptr)
    SetUpCircularPattern();
}

void SparseEntityPatternStar::Gate(bool fixAllDefining) {
  m_constrained = WantsConstraints(fixAllDefining);
}

void SparseEntityPatternStar::SetUpCircularPattern() {
  auto* circle = static_cast<CircularPattern*>(m_pattern);
  const int count = m_pattern->GetOccurrenceCount();
  m_centreOccurrence = -1;
  // The centre is the first occurrence that is not missing: with 0 and 1 missing it is 2. If all
  // are missing it stays -1, and AddPatternPosition then ignores the positions it gets.
  for (int k = 0; k < count && m_centreOccurrence < 0; ++k)
    if (!m_pattern->IsOccurrenceMissing(k)) m_centreOccurrence = k;
  // The centre is chosen before this return, so without an axis geometry can still be added, but
  // nothing is constrained.
  if (circle->GetAxisReference() == nullptr) return;
  m_axisNode = MakePatternNode(circle->GetAxisReference(), DimSysPatternTypeRotational,
                               circle->GetSpacing());
  Gate(false);
  if (!m_constrained) return;
  // Each occurrence hangs directly on the centre. The centre maps to itself, for which MasterStep
  // finds no difference and no constraint is made.
  for (int k = 0; k < count; ++k) m_occToMaster[k] = m_centreOccurrence;
}

void SparseEntityPatternStar::SetUpRectangularPattern() {
  auto* grid = static_cast<RectangularPattern*>(m_pattern);
  const int nx = grid->GetXCount(), ny = grid->GetYCount();
  int firstX = 0, firstY = 0;
  if (m_lists != nullptr && !m_lists[0].empty()) {
    ActionPositions positions;
    CollectActionPositions(m_lists[0], positions);
    firstX = FindFirstKeptIndex(nx, m_lists[0], positions);
  }
  if (m_lists != nullptr && !m_lists[1].empty()) {
    ActionPositions positions;
    CollectActionPositions(m_lists[1], positions);
    firstY = FindFirstKeptIndex(ny, m_lists[1], positions);
  }
  // Occurrences are numbered row by row: with nx 4, firstX 1 and firstY 2 the centre is 2 * 4 + 1
  // = 9. A negative first index in either direction leaves no centre.
  m_centreOccurrence = firstX >= 0 && firstY >= 0 ? firstY * nx + firstX : -1;
  if (grid->GetXDirectionReference() == nullptr && grid->GetYDirectionReference() == nullptr)
    return;
  // The nodes are made before the gate, so this step runs even if constraints turn out not to be
  // wanted.
  MakeGridNodes(true);
  Gate(true);
  if (!m_constrained) return;
  // Each occurrence from the start of its row, each row start from occurrence 0: the multipliers
  // count from index 0 along both directions, so the steps hold also when actions move the
  // centre off occurrence 0. Without actions occurrence 0 is the centre.
  const int row = nx > 0 ? nx : 1;
  // With a row of 4, occurrence 6 gets master 4, occurrences 3 and 4 get 0, and 0 gets itself. An
  // nx of 0 counts as a row of 1, which keeps the remainder from dividing by zero.
  for (int o = 0; o < m_pattern->GetOccurrenceCount(); ++o)
    m_occToMaster[o] = o % row != 0 ? o - o % row : 0;
}

// Finds the one direction in which an occurrence differs from its master. If 6 counts as x 2, y 1
// and its master 4 as x 0, y 1, the answer is the x node with multiplier 2. Equal positions answer
// false and leave the outputs alone.
bool SparseEntityPatternStar::MasterStep(int occurrence, int master, PatternNode*& node,
                                         int& multiplier) {
  int x = 0, y = 0, masterX = 0, masterY = 0;
  bool removed = false;
  CalculatePatternMultipliersForOccurrence(occurrence, x, y, removed, m_lists);
  CalculatePatternMultipliersForOccurrence(master, masterX, masterY, removed, m_lists);
  // The x difference is tested first and would hide one in y; the grid's map avoids that by giving
  // row starts, which differ from occurrence 0 in y, a step of their own. A circular pattern has
  // its step in x as well and falls back to the axis node.
  if (x != masterX) {
    node = m_xNode != nullptr ? m_xNode : m_axisNode;
    multiplier = x - masterX;
    return true;
  }
  if (y != masterY) {
    node = m_yNode;
    multiplier = y - masterY;
    return true;
  }
  return false;
}

StarElement* SparseEntityPatternStar::GetOrCreateStarElement(int occurrence) {
  if (StarElement* element = GetStarElement(occurrence)) return element;
  Xform storage = Xform::Identity();
  // Stays null for the centre, and also for an occurrence whose transform from the centre cannot
  // be had.
  const Xform* placement = nullptr;
  if (occurrence != m_centreOccurrence &&
      PatternPosition(m_pattern, occurrence, -1)
          .GetTransformFromOccurrence(m_centreOccurrence, storage))
    placement = &storage;
  StarElement* element = nullptr;
  // A rigid occurrence is held through the body-level set of one rigid group of its faces. With no
  // faces or no group the set stays null, and the element is still made.
  if (m_pattern->GetRigidOccurrences()) {
    std::vector<Reference*> faces;
    m_pattern->GetFilteredFacesFromOccurrence(occurrence, faces);
    if (m_pattern->GetMemberObjectType() == 1)
      m_pattern->AppendChildDefiningReferencesOfOccurrence(occurrence, faces);
    Set* set = nullptr;
    if (!faces.empty())
      if (RigidGroup* group = m_solver->MakeRigidGroup(faces, nullptr))
        set = group->GetBodyLevelSet(nullptr);
    element = new StarElement(this, placement, nullptr, set, nullptr, m_pattern, occurrence);
    element->GetMainSet()->Fix(false);
  } else {
    element = new StarElement(this, placement, nullptr, nullptr, nullptr, m_pattern, occurrence);
  }
  element->SetConstructionMark(false);
  // Stored by occurrence, so later requests get this same element and its geometry gathers in one
  // place.
  m_elements[occurrence] = element;
  return element;
}

void SparseEntityPatternStar::AddPatternPosition(const PatternPosition& position) {
  // Axis positions, positions of another pattern and a star without a centre are ignored before
  // any element is made.
  if (position.IsAxisPosition() || position.GetPattern() != m_pattern || m_centreOccurrence < 0)
    return;
  const int occurrence = position.GetOccurrenceIndex();
  if (occurrence < 0 || occurrence >= m_pattern->GetOccurrenceCount()) return;
  StarElement* centre = GetOrCreateStarElement(m_centreOccurrence);
  StarElement* element = GetOrCreateStarElement(occurrence);
  const int face = position.GetFaceIndex();
  // A face index of -1 adds no geometry, yet the occurrence still gets its element and the
  // constraints below.
  if (face != -1) {
    const auto [behaviour, level] = m_pattern->GetStructureObjectBehaviour();
    // Single entities are added for plain members and where the leaf shape changes. Where the
    // spacing changes at level 1, a child axis is added as an entity and a face index from 0 up as
    // a nested occurrence; other cases add no geometry.
    if (m_pattern->GetMemberObjectType() != 1 ||
        behaviour == ZEM::StructureObjectBehaviourTypeChangeLeafShape) {
      AddEntityAtPatternPosition(position, centre, element);
    } else if (behaviour == ZEM::StructureObjectBehaviourTypeChangeSpacing && level == 1) {
      if (position.IsChildAxisPosition())
        AddEntityAtPatternPosition(position, centre, element);
      else if (face >= 0)
        AddNestedOccurrenceAtPatternPosition(position, centre, element);
    }
  }
  if (!m_constrained) return;
  const int master = m_occToMaster[occurrence];
  PatternNode* node = nullptr;
  int multiplier = 0;
  // The master's element is made here if needed, but its own tie to its master waits until one of
  // its positions is added.
  if (MasterStep(occurrence, master, node, multiplier))
    CreatePatternConstraints(GetOrCreateStarElement(master), element, node, multiplier);
  auto* circle = dynamic_cast<CircularPattern*>(m_pattern);
  const int last = m_pattern->GetOccurrenceCount() - 1;
  // Closes the ring: with 6 occurrences and centre 0, occurrence 5 is tied to the centre a second
  // time, now with itself as the starting element. The last test keeps a lone occurrence from
  // being tied to itself.
  if (circle != nullptr && circle->IsClosed() && occurrence == last && last != m_centreOccurrence)
    CreatePatternConstraints(element, centre, m_axisNode,
                             CalculatePatternMultipliersForClosingCircularPattern(m_lists));
}

void SparseEntityPatternStar::AddEntityAtPatternPosition(const PatternPosition& position,
                                                         StarElement*, StarElement* element) {
  int tag = 0, geomClass = 0, geomTag = 0;
  if (!position.GetSingleEntity(tag) ||
      !Geometry::FindConstrainableGeomClassFromEntity(tag, &geomClass, &geomTag))
    return;
  const int face = position.GetFaceIndex();
  Geometry* centreGeometry = nullptr;
  // The first position with this face index supplies the centre geometry, whichever occurrence it
  // belongs to; later ones reuse it. If the centre has no entity there, nothing is added for the
  // occurrence.
  if (!GetStarCentreGeometry(face, centreGeometry)) {
    int centreTag = 0;
    if (PatternPosition(m_pattern, m_centreOccurrence, face).GetSingleEntity(centreTag))
      centreGeometry = GeometryOfTag(m_solver, centreTag);
    if (centreGeometry == nullptr) return;
    AddCentreGeometry(face, centreGeometry);
  }
  // The centre's entity is already recorded as centre geometry, so it is not paired with itself.
  if (position.GetOccurrenceIndex() == m_centreOccurrence) return;
  if (Geometry* geometry = GeometryOfTag(m_solver, tag))
    element->AddGeometry(geometry, ZEM::ReferenceBehaviourModelling, centreGeometry);
}

void SparseEntityPatternStar::AddNestedOccurrenceAtPatternPosition(const PatternPosition& position,
                                                                   StarElement* centre,
                                                                   StarElement* element) {
  const int face = position.GetFaceIndex();
  std::pair<GLine*, GLine*> lines(nullptr, nullptr);
  auto stored = m_centreOrientationLines.find(face);
  if (stored != m_centreOrientationLines.end())
    lines = stored->second;
  else if (!CreateCentreOrientationLines(PatternPosition(m_pattern, m_centreOccurrence, face),
                                         centre, lines))
    return;
  // For the centre itself the work ends here, since its lines were found or made above.
  if (element->GetPatternOccurence() == centre->GetPatternOccurence()) return;
  const int occurrence = position.GetOccurrenceIndex();
  // The position's face index serves as the occurrence index within the child pattern.
  Set* set = RigidSetOfChildOccurrence(m_solver, ChildOfOccurrence(m_pattern, occurrence), face);
  if (set == nullptr) return;
  Xform transform = Xform::Identity();
  if (!m_pattern->GetOccurrenceTransform(0, occurrence, transform)) return;
  std::pair<GLine*, GLine*> pair(nullptr, nullptr);
  set->MakeOrientationLinesFromGeoms(lines.first, lines.second, transform, pair);
  if (pair.first == nullptr || pair.second == nullptr) return;
  // Reached only with both lines made; they join the element and are then constrained against the
  // centre's pair for the same face index.
  element->AddAdditionalOrientationLines(pair);
  element->AddRTConstraints(lines, pair);
}

bool SparseEntityPatternStar::CreateCentreOrientationLines(const PatternPosition& centrePosition,
                                                           StarElement* centre,
                                                           std::pair<GLine*, GLine*>& out) {
  const int face = centrePosition.GetFaceIndex();
  Pattern* child = ChildOfOccurrence(m_pattern, centre->GetPatternOccurence());
  Set* set = RigidSetOfChildOccurrence(m_solver, child, face);
  // A null child also ends here, because its set is null, so the child can be used below without a
  // test of its own.
  if (set == nullptr) return false;
  Xform transform = Xform::Identity();
  if (!child->GetOccurrenceTransform(0, face, transform)) return false;
  // The centre's own lines are carried along by the child's transform from its occurrence 0 to
  // this one: face index 2 uses the step from 0 to 2.
  const StarElement::LinePair own = centre->GetOrientationLines();
  set->MakeOrientationLinesFromGeoms(own.first, own.second, transform, out);
  if (out.first == nullptr || out.second == nullptr) return false;
  centre->AddAdditionalOrientationLines(out);
  // Only a complete pair is stored, so after a failure the next position with this face index
  // tries again.
  m_centreOrientationLines.emplace(face, out);
  return true;
}

bool SparseEntityPatternStar::ComputeSolveStatus(ZEM::SolveStatus& status) {
  return ComputeStatusOf(m_elements, nullptr, status);
}

bool SparseEntityPatternStar::GetYSpacing(double& value) {
  // Set first, so the caller reads 0 when there is no y node and the answer is false.
  value = 0.0;
  if (m_yNode == nullptr) return false;
  value = m_yNode->GetValue();
  return true;
}

}  // namespace ZEMUNIT015
