/*
 * Builds the star elements for a pattern's occurrences and ties them to pattern nodes, so that the
 * solver can change spacings while the arrangement holds. The constructor picks one layout from
 * the pattern's class, directions and stagger type. Linear, grid and circular layouts choose a
 * centre occurrence, place elements relative to it, then make the direction or axis nodes and the
 * constraints that count steps along them. Staggered grids hold a second element for each
 * occurrence in an odd column, kept in m_offsetElements. AddPatternedEntities and
 * AddPatternedVertices later put geometry into these elements, so the layout must exist before
 * they are called.
 */
#include "solver/constructions/EntityPatternStar.h"

#include "foundation/Dir.h"
#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/PatternNode.h"
#include "solver/dimsys/PatternSpacing.h"
#include "solver/dimsys/Set.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

// An empty list is turned into null because callers read null as "no actions"; passed on as it is,
// it would make IsKept reject every place. A non-null argument must point to at least two lists,
// since SecondList reads index 1.
const EntityPatternStarBase::ActionList* FirstList(const EntityPatternStarBase::ActionList* lists) {
  return lists != nullptr && !lists[0].empty() ? &lists[0] : nullptr;
}
const EntityPatternStarBase::ActionList* SecondList(
    const EntityPatternStarBase::ActionList* lists) {
  return lists != nullptr && !lists[1].empty() ? &lists[1] : nullptr;
}
// Without a list every place is kept. With one, the range test comes before the lookup, so a place
// of -1 or one past the end counts as not kept.
bool IsKept(const EntityPatternStarBase::ActionList* list, int place) {
  return list == nullptr || (place >= 0 && place < static_cast<int>(list->size()) &&
                             (*list)[place] == ZEM::EditFacePatternActionTypeKeep);
}

}  // namespace

// The action lists reach only the unstaggered grid, the linear and the circular layouts; the
// parent matters only to the linear one. A null pattern or one without occurrences leaves the
// constructor before any layout runs.
EntityPatternStar::EntityPatternStar(Solver* solver, Pattern* pattern, const ActionList* lists,
                                     Pattern* parent)
    : EntityPatternStarBase(solver, pattern) {
  if (pattern == nullptr || pattern->GetOccurrenceCount() == 0) return;
  const bool objects = pattern->GetMemberObjectType() == 1;
  const bool leafShape = pattern->GetStructureObjectBehaviour().first ==
                         ZEM::StructureObjectBehaviourTypeChangeLeafShape;
  auto* grid = dynamic_cast<RectangularPattern*>(pattern);
  auto* circle = dynamic_cast<CircularPattern*>(pattern);
  // The number of direction references, not the class alone, decides between grid and line: a
  // rectangular pattern with one direction is laid out as linear, and one with none gets no
  // layout.
  const bool hasX = grid != nullptr && grid->GetXDirectionReference() != nullptr;
  const bool hasY = grid != nullptr && grid->GetYDirectionReference() != nullptr;
  if (objects && leafShape) {
    if (grid != nullptr) {
      if (hasX && hasY) {
        if (grid->GetYStaggerType() == ZEM::StaggerTypeNone)
          CreateNestedRectangularPatternElements(pattern);
      } else if (hasX || hasY) {
        CreateNestedLinearPatternElements(pattern, hasX);
      }
    } else if (circle != nullptr) {
      CreateNestedCircularPatternElements(pattern);
    }
    // Returns even when no nested layout matched, so a pattern of objects that changes leaf shape
    // never falls through to the ordinary layouts below.
    return;
  }
  if (dynamic_cast<UserDefinedPattern*>(pattern) != nullptr) {
    CreateUserDefinedPatternElements(pattern);
  } else if (grid != nullptr && hasX && hasY) {
    switch (grid->GetYStaggerType()) {
      case ZEM::StaggerTypeNone:
        CreateRectangularPattern(pattern, lists, true, false);
        break;
      case ZEM::StaggerTypeHalfOffset:
        CreateHalfOffsetStaggeredPattern(pattern);
        break;
      case ZEM::StaggerTypeDimensionedOffset:
        CreateDimensionedOffsetStaggeredPattern(pattern, grid->GetYStaggerDimensionValue());
        break;
      default:
        break;
    }
  } else if (grid != nullptr && (hasX || hasY)) {
    // hasX doubles as the direction flag: exactly one of the two is set here, so false means the
    // line runs along y.
    CreateLinearPattern(pattern, hasX, lists, parent);
  } else if (circle != nullptr) {
    CreateCircularPattern(pattern, lists);
  }
}

EntityPatternStar::~EntityPatternStar() {
  for (auto& entry : m_offsetElements) delete entry.second;
  m_offsetElements.clear();
}

// The half-offset layout gives the y node half the row spacing, so the value is doubled on the way
// out: a node value of 20 is reported as 40. Without a y node the result is false and the value 0.
bool EntityPatternStar::GetYSpacing(double& value) {
  value = 0.0;
  const bool found = m_yNode != nullptr;
  if (found) value = m_yNode->GetValue();
  if (m_halvedY) value *= 2.0;
  return found;
}

// Null for an occurrence with no staggered element, which lets callers fall back on the element at
// the plain grid place.
StarElement* EntityPatternStar::TestGetOffsetElement(int occurrence) const {
  auto found = m_offsetElements.find(occurrence);
  return found != m_offsetElements.end() ? found->second : nullptr;
}

// Null stands for the centre itself, which needs no placement. Otherwise the result points into
// storage, so the caller must keep storage alive while it uses the pointer. m_centreOccurrence
// must be set before the call, which is why the layout loops choose the centre first.
const Xform* EntityPatternStar::PlacementFromCentre(int occurrence, Xform& storage) const {
  if (occurrence == m_centreOccurrence) return nullptr;
  storage = Xform::Identity();
  m_pattern->GetOccurrenceTransform(m_centreOccurrence, occurrence, storage);
  return &storage;
}

// Takes one of three paths: occurrences that are not rigid get no face group, construction places
// get an empty element, and the rest get an element around the rigid group of their faces. The
// caller stores the result.
StarElement* EntityPatternStar::CreateStarElement(int occurrence, const Xform* placement,
                                                  bool construction) {
  // Occurrences that may change shape keep a fixed set of their own lines.
  if (!m_pattern->GetRigidOccurrences()) {
    // Fix(false) is not called on this path, unlike the two below, so the main set keeps the state
    // the element's constructor gave it.
    auto* element =
        new StarElement(this, placement, nullptr, nullptr, nullptr, m_pattern, occurrence);
    element->SetConstructionMark(construction);
    return element;
  }
  // A grid position that carries no faces.
  if (construction) {
    auto* element =
        new StarElement(this, placement, nullptr, nullptr, nullptr, m_pattern, occurrence);
    element->SetConstructionMark(true);
    element->GetMainSet()->Fix(false);
    return element;
  }
  // The occurrence's faces. A circular pattern's axis stays out of them: every occurrence's group
  // holding the one axis geometry would merge all of them into a single rigid set, and no
  // spacing could change; the axis node ties the occurrences to the axis instead.
  std::vector<Reference*> faces;
  m_pattern->GetFilteredFacesFromOccurrence(occurrence, faces);
  Pattern* child = nullptr;
  // When members are objects, the first one may itself be a pattern. It is remembered so that a
  // nested rectangular pattern can have its directions added to the group's set.
  if (m_pattern->GetMemberObjectType() == 1) {
    std::vector<Object*> members;
    m_pattern->GetOccurrence(occurrence, members, true);
    if (!members.empty())
      child = dynamic_cast<Pattern*>(StructureObject::AsStructureObject(members.front()));
  }
  // Their rigid group, whose body-level set becomes the element's.
  Set* set = nullptr;
  if (!faces.empty()) {
    Interaction* session = m_pattern->GetInteraction();
    std::vector<int> sketchTags;
    for (Reference* face : faces) {
      if (face == nullptr || session == nullptr) continue;
      // Profile and sketch entities are grouped by tag, not by reference. The vertices of each
      // edge join the list, so that its end points move with it in the same group. A single such
      // entity switches the whole group to the tag form.
      if (!session->IsProfileOrSketchEntity(face->GetEntityTag())) continue;
      sketchTags.push_back(face->GetEntityTag());
      std::vector<int32_t> vertices;
      session->GetLXUtils().EdgeAskVertices(face->GetEntityTag(), vertices);
      for (int32_t vertex : vertices)
        if (vertex != 0) sketchTags.push_back(vertex);
    }
    RigidGroup* group = sketchTags.empty() ? m_solver->MakeRigidGroup(faces, nullptr)
                                           : m_solver->MakeRigidGroup(session, sketchTags, nullptr);
    if (group != nullptr) {
      // Without a group or a body-level set, set stays null and the element is made without one.
      set = group->GetBodyLevelSet(nullptr);
      if (set != nullptr && dynamic_cast<RectangularPattern*>(child) != nullptr)
        m_solver->AddParallelDirectionCopies(child, set);
    }
  }
  auto* element = new StarElement(this, placement, nullptr, set, nullptr, m_pattern, occurrence);
  element->SetConstructionMark(false);
  element->GetMainSet()->Fix(false);
  return element;
}

// Elements are placed from occurrence 0. No pattern node or constraint is made here, as the
// occurrences follow no spacing. If no transform is found for an occurrence, it still gets an
// element, with a null placement.
void EntityPatternStar::CreateUserDefinedPatternElements(Pattern* pattern) {
  for (int k = 0; k < pattern->GetOccurrenceCount(); ++k) {
    Xform placement = Xform::Identity();
    const bool placed = k != 0 && pattern->GetOccurrenceTransform(0, k, placement);
    m_elements[k] = CreateStarElement(k, k == 0 ? nullptr : (placed ? &placement : nullptr), false);
  }
}

// ---- Linear patterns: one direction of a rectangular pattern ----

void EntityPatternStar::CreateLinearPattern(Pattern* pattern, bool alongX, const ActionList* lists,
                                            Pattern* parent) {
  auto* grid = static_cast<RectangularPattern*>(pattern);
  const int count = pattern->GetOccurrenceCount();
  // When the spacing behaviour is Change, the first and last occurrences get elements even if
  // missing, so both ends of the row stay represented. With 5 occurrences, 0 and 4 are then always
  // present while a missing 2 is still skipped.
  const bool keepEnds =
      pattern->GetSpacingBehaviour(parent) == ZEM::FacePatternSpacingBehaviourTypeChange;
  // The elements, the first present occurrence the centre.
  m_centreOccurrence = -1;
  for (int k = 0; k < count; ++k) {
    if (pattern->IsOccurrenceMissing(k) && !(keepEnds && (k == 0 || k == count - 1))) {
      m_elements[k] = nullptr;
      continue;
    }
    // Set before PlacementFromCentre is called, so the first element made sees itself as the
    // centre and gets a null placement.
    if (m_centreOccurrence < 0) m_centreOccurrence = k;
    Xform storage;
    m_elements[k] = CreateStarElement(k, PlacementFromCentre(k, storage), false);
  }
  // The direction's node.
  PatternNode*& node = alongX ? m_xNode : m_yNode;
  node = alongX ? MakePatternNode(grid->GetXDirectionReference(), DimSysPatternTypeLinear,
                                  grid->GetXSpacing())
                : MakePatternNode(grid->GetYDirectionReference(), DimSysPatternTypeLinear,
                                  grid->GetYSpacing());
  if (WantsConstraints(false)) CreateLinearPatternConstraints(lists, alongX, count, node);
}

void EntityPatternStar::CreateLinearPatternConstraints(const ActionList* lists, bool alongX,
                                                       int count, PatternNode* node) {
  // A pattern along y reads the second list, since the lists are ordered by direction and not by
  // use.
  const ActionList* list = alongX ? FirstList(lists) : SecondList(lists);
  ActionPositions positions;
  if (list != nullptr) CollectActionPositions(*list, positions);
  if (m_centreOccurrence < 0) return;
  // Each element is tied straight to the centre and not to its neighbour, so a gap breaks no
  // chain. With centre 1 and occurrence 2 missing, occurrence 4 gets a base count of 3 steps,
  // which AdjustedBetween then corrects for the listed actions.
  for (int k = m_centreOccurrence + 1; k < count; ++k) {
    StarElement* element = ElementSlot(k);
    if (element == nullptr) continue;
    CreatePatternConstraints(
        GetStarCentre(), element, node,
        AdjustedBetween(m_centreOccurrence, k, k - m_centreOccurrence, list, positions));
  }
}

// ---- Rectangular grids ----

void EntityPatternStar::CreateRectangularPattern(Pattern* pattern, const ActionList* lists,
                                                 bool makeY, bool constructionOnOddColumns) {
  auto* grid = static_cast<RectangularPattern*>(pattern);
  const int nx = grid->GetXCount(), ny = grid->GetYCount();
  const ActionList* first = FirstList(lists);
  const ActionList* second = SecondList(lists);
  // The centre: the first kept column of the first kept row.
  ActionPositions xPositions, yPositions;
  // Without a list the first kept index stays 0, so a plain grid has occurrence 0 as its centre.
  // The staggered layouts pass no lists and rely on this.
  int firstX = 0, firstY = 0;
  if (first != nullptr) {
    CollectActionPositions(*first, xPositions);
    firstX = FindFirstKeptIndex(nx, *first, xPositions);
  }
  if (second != nullptr) {
    CollectActionPositions(*second, yPositions);
    firstY = FindFirstKeptIndex(ny, *second, yPositions);
  }
  // Occurrences are numbered row by row: with nx 4, first kept column 1 and first kept row 2, the
  // centre is 2 * 4 + 1 = 9. A negative index in either direction means nothing is kept there, and
  // the layout stops.
  m_centreOccurrence = firstX >= 0 && firstY >= 0 ? firstY * nx + firstX : -1;
  if (m_centreOccurrence < 0) return;
  // An element at every kept grid place.
  for (int y = 0; y < ny; ++y) {
    if (second != nullptr && !IsKept(second, PlaceOf(yPositions, y))) continue;
    for (int x = 0; x < nx; ++x) {
      if (first != nullptr && !IsKept(first, PlaceOf(xPositions, x))) continue;
      const int occurrence = grid->GetOccurrenceNum(x, y);
      Xform storage;
      m_elements[occurrence] =
          CreateStarElement(occurrence, PlacementFromCentre(occurrence, storage),
                            x % 2 == 1 && constructionOnOddColumns);
    }
  }
  // The nodes of the directions.
  if (grid->GetXDirectionReference() == nullptr && grid->GetYDirectionReference() == nullptr)
    return;
  MakeGridNodes(makeY);
  if (WantsConstraints(true))
    CreateRectangularPatternConstraints(grid, makeY, firstX, firstY, lists, xPositions, yPositions);
}

// Ties the grid as a tree: each row hangs from its element in the first kept column, and those
// elements hang from the centre. A full grid of 3 by 2 gets 4 ties along x and 1 along y, 5 for 6
// elements, so no element is tied twice. With makeY false the rows are left for the caller to tie.
void EntityPatternStar::CreateRectangularPatternConstraints(RectangularPattern* pattern, bool makeY,
                                                            int firstX, int firstY,
                                                            const ActionList* lists,
                                                            ActionPositions& xPositions,
                                                            ActionPositions& yPositions) {
  const int nx = pattern->GetXCount(), ny = pattern->GetYCount();
  const ActionList* first = FirstList(lists);
  const ActionList* second = SecondList(lists);
  for (int y = firstY; y < ny; ++y) {
    // The row along x from its element in the first kept column.
    for (int x = firstX + 1; x < nx && m_xNode != nullptr; ++x) {
      StarElement* to = GetStarElement(pattern->GetOccurrenceNum(x, y));
      if (to == nullptr) continue;
      StarElement* from = GetStarElement(pattern->GetOccurrenceNum(firstX, y));
      CreatePatternConstraints(from, to, m_xNode,
                               AdjustedBetween(firstX, x, x - firstX, first, xPositions));
    }
    // That column's element along y from the centre.
    if (y > firstY && makeY && m_yNode != nullptr) {
      StarElement* to = GetStarElement(pattern->GetOccurrenceNum(firstX, y));
      if (to == nullptr) continue;
      CreatePatternConstraints(GetStarElement(pattern->GetOccurrenceNum(firstX, firstY)), to,
                               m_yNode, AdjustedBetween(firstY, y, y - firstY, second, yPositions));
    }
  }
}

// The placement starts from occurrence 0, which matches the centre of a staggered grid. m_offset
// must be set before the call; it is added to the translation alone, so the occurrence's rotation
// is untouched. The element goes into m_offsetElements, beside the grid element of the same number
// and not in its place.
StarElement* EntityPatternStar::CreateOffsetElement(int occurrence) {
  Xform placement = Xform::Identity();
  m_pattern->GetOccurrenceTransform(0, occurrence, placement);
  placement.t[0] += m_offset.x;
  placement.t[1] += m_offset.y;
  placement.t[2] += m_offset.z;
  StarElement* element = CreateStarElement(occurrence, &placement, false);
  m_offsetElements[occurrence] = element;
  return element;
}

// The y node carries half the row spacing, so that grid rows and staggered places both lie a whole
// number of steps from the anchor. With a row spacing of 40 the node is 20: rows of column 1 sit
// at 0, 2, 4 steps and staggered places at 1, 3, 5, so the first staggered place is at 20 and the
// next at 60.
void EntityPatternStar::CreateHalfOffsetStaggeredPattern(Pattern* pattern) {
  auto* grid = static_cast<RectangularPattern*>(pattern);
  // The x chains, odd columns as construction elements.
  CreateRectangularPattern(pattern, nullptr, false, true);
  if (grid->GetYDirectionReference() != nullptr)
    m_yNode = MakePatternNode(grid->GetYDirectionReference(), DimSysPatternTypeLinear,
                              0.5 * grid->GetYSpacing());
  Dir yDir;
  if (grid->GetYDir(yDir)) m_offset = Vec(yDir.x, yDir.y, yDir.z) * (0.5 * grid->GetYSpacing());
  // Each odd column's occurrence at its staggered place, tied along x by two columns and to the
  // anchor along y by its row.
  StarElement* anchor = nullptr;
  int multiplier = 0;
  for (int y = 0; y < grid->GetYCount(); ++y) {
    StarElement* columnOne = GetStarElement(grid->GetOccurrenceNum(1, y));
    // The anchor is column 1's grid element in the first row; later rows are measured from it, and
    // it is never tied to itself.
    if (anchor == nullptr) anchor = columnOne;
    if (anchor != columnOne) CreatePatternConstraints(anchor, columnOne, m_yNode, multiplier);
    StarElement* previous = nullptr;
    for (int x = 1; x < grid->GetXCount(); x += 2) {
      const int occurrence = grid->GetOccurrenceNum(x, y);
      StarElement* offset = CreateOffsetElement(occurrence);
      // Neighbouring odd columns are two x steps apart, hence the fixed count of 2. Only column 1
      // is tied along y below, and the other staggered elements of the row follow through this
      // chain.
      if (previous != nullptr) CreatePatternConstraints(previous, offset, m_xNode, 2);
      previous = offset;
      if (x == 1) CreatePatternConstraints(anchor, offset, m_yNode, multiplier + 1);
    }
    multiplier += 2;
  }
  // Tells GetYSpacing to double the node's value, so it must stay in step with the 0.5 used for
  // the y node above.
  m_halvedY = true;
}

// Here the grid is tied in both directions at full spacing, and the stagger has a node of its own.
// Row spacing and offset can therefore change independently, unlike in the half-offset layout.
void EntityPatternStar::CreateDimensionedOffsetStaggeredPattern(Pattern* pattern, double offset) {
  auto* grid = static_cast<RectangularPattern*>(pattern);
  CreateRectangularPattern(pattern, nullptr, true, true);
  if (grid->GetYDirectionReference() == nullptr) return;
  m_offsetNode = MakePatternNode(grid->GetYDirectionReference(), DimSysPatternTypeLinear, offset);
  if (m_offsetNode != nullptr) {
    m_offsetSpacing = PatternSpacing::Create(m_solver->GetDimSys(), m_offsetNode, offset);
    if (m_offsetSpacing != nullptr) m_offsetSpacing->AddToQSM();
  }
  Dir yDir;
  if (grid->GetYDir(yDir)) m_offset = Vec(yDir.x, yDir.y, yDir.z) * offset;
  for (int y = 0; y < grid->GetYCount(); ++y)
    for (int x = 1; x < grid->GetXCount(); x += 2) {
      const int occurrence = grid->GetOccurrenceNum(x, y);
      StarElement* onGrid = ElementSlot(occurrence);
      StarElement* staggered = CreateOffsetElement(occurrence);
      // One step of the offset node separates each staggered element from the construction element
      // at its own grid place, so no tie between staggered elements is needed.
      CreatePatternConstraints(onGrid, staggered, m_offsetNode, 1);
    }
}

// ---- Circular patterns ----

void EntityPatternStar::CreateCircularPattern(Pattern* pattern, const ActionList* lists) {
  auto* circle = static_cast<CircularPattern*>(pattern);
  const int count = pattern->GetOccurrenceCount();
  m_centreOccurrence = -1;
  for (int k = 0; k < count; ++k) {
    if (pattern->IsOccurrenceMissing(k)) {
      m_elements[k] = nullptr;
      continue;
    }
    if (m_centreOccurrence < 0) m_centreOccurrence = k;
    Xform storage;
    m_elements[k] = CreateStarElement(k, PlacementFromCentre(k, storage), false);
  }
  // Without an axis the elements remain, but there is no node to measure angles along, so no
  // constraints are made.
  if (circle->GetAxisReference() == nullptr) return;
  m_axisNode = MakePatternNode(circle->GetAxisReference(), DimSysPatternTypeRotational,
                               circle->GetSpacing());
  if (WantsConstraints(false)) CreateCircularPatternConstraints(lists, count, pattern);
}

// Steps round the axis are counted negatively, centre minus occurrence: with centre 0, occurrence
// 3 gets -3 before the list's corrections. The closing tie has to keep the same sign.
void EntityPatternStar::CreateCircularPatternConstraints(const ActionList* lists, int count,
                                                         Pattern* pattern) {
  const ActionList* list = FirstList(lists);
  ActionPositions positions;
  if (list != nullptr) CollectActionPositions(*list, positions);
  StarElement* centre = GetStarCentre();
  if (centre == nullptr) return;
  // Tracks the last occurrence that really has an element, since the closing step must start there
  // and not at count - 1.
  int last = m_centreOccurrence;
  for (int k = m_centreOccurrence + 1; k < count; ++k) {
    StarElement* element = GetStarElement(k);
    if (element == nullptr) continue;
    CreatePatternConstraints(
        centre, element, m_axisNode,
        AdjustedBetween(m_centreOccurrence, k, m_centreOccurrence - k, list, positions));
    last = k;
  }
  // The closing step from the last occurrence forward round to the centre.
  if (!static_cast<CircularPattern*>(pattern)->IsClosed() || last == m_centreOccurrence) return;
  // The remaining way round, still negative: with 6 occurrences and centre 0, a last of 5 gives 5
  // - 0 - 6 = -1. If occurrence 5 is missing, last is 4 and the count is -2.
  int multiplier = last - m_centreOccurrence - count;
  // The closing step runs over the end of the list, so its actions lie in two stretches: from
  // after the last occurrence to the end, and from the start to just before the centre. Both
  // correct the same multiplier.
  if (list != nullptr) {
    AdjustPatternMultiplierForAddRemoveActions(
        PlaceOf(positions, last) + 1, static_cast<int>(list->size()) - 1, multiplier, *list);
    AdjustPatternMultiplierForAddRemoveActions(0, PlaceOf(positions, m_centreOccurrence) - 1,
                                               multiplier, *list);
  }
  CreatePatternConstraints(GetStarElement(last), centre, m_axisNode, multiplier);
}

// ---- Patterned entities and vertices that configure hands over ----

void EntityPatternStar::AddPatternedEntities(int index, const std::vector<Reference*>& references,
                                             Pattern*) {
  // An index is taken once. It is marked before the checks below, so a call that finds nothing
  // usable still uses it up, and a repeat does nothing.
  if (m_elements.empty() || !m_entitiesAdded.insert(index).second) return;
  // The first occurrence that has the entity, of a kind the solver can constrain.
  int first = -1;
  for (int k = 0; k < static_cast<int>(references.size()) && first < 0; ++k)
    if (references[k] != nullptr) first = k;
  if (first < 0) return;
  const int32_t firstTag = references[first]->GetEntityTag();
  int geomClass = 0, geomTag = 0;
  if (!Geometry::FindConstrainableGeomClassFromEntity(firstTag, &geomClass, &geomTag)) return;
  auto* grid = m_offsetElements.empty() ? nullptr : dynamic_cast<RectangularPattern*>(m_pattern);
  const int xCount = grid != nullptr && grid->GetXCount() > 0 ? grid->GetXCount() : 1;
  // True only when staggered elements exist. The column is the occurrence number modulo the x
  // count: with 4 columns, occurrence 5 is in column 1 and so is staggered.
  auto inOddColumn = [&](int occurrence) {
    return grid != nullptr && occurrence % xCount % 2 == 1;
  };
  const bool rigid = m_pattern->GetRigidOccurrences();
  Geometry* master = nullptr;
  for (int k = 0; k < static_cast<int>(references.size()); ++k) {
    Geometry* geometry = nullptr;
    if (Reference* reference = references[k]) {
      const RefDefPair pair(reference->GetEntityTag(), nullptr);
      // A positioning reference uses geometry the solver already has. If none is found, the entity
      // is entered in the body star map and looked up once more; if that fails too, the occurrence
      // is skipped.
      if (reference->GetBehaviour() == ZEM::ReferenceBehaviourPositioning) {
        geometry = m_solver->FindGeometry(pair, false);
        if (geometry == nullptr &&
            m_solver->AddToBodyStarMap(m_pattern->GetInteraction(), {pair.first, nullptr},
                                       ZEM::ReferenceBehaviourPositioning, GeometrySubtypeNone))
          geometry = m_solver->FindGeometry(pair, false);
      } else {
        geometry = m_solver->GetOrMakeGeometry(pair, true, false);
        if (geometry != nullptr) geometry->AddToQSM();
      }
    } else if (k == m_centreOccurrence) {
      // The centre lacks the entity: a proxy carried over from the first occurrence that has it.
      Xform placement = Xform::Identity();
      m_pattern->GetOccurrenceTransform(first, m_centreOccurrence, placement);
      // A first occurrence in an odd column really sits at its staggered place, which the
      // pattern's transform does not include. The offset is turned by the placement's rotation and
      // taken off the translation, which equals removing it before the transform. Without
      // rotation, an offset of 10 along y lowers t[1] by 10.
      if (inOddColumn(first)) {
        const Vec back = Xform::RotateVec(placement, m_offset);
        placement.t[0] -= back.x;
        placement.t[1] -= back.y;
        placement.t[2] -= back.z;
      }
      geometry = Geometry::Create(m_solver->GetDimSys(), firstTag, placement,
                                  m_solver->UseFaceNormalForPlanarFace(firstTag), nullptr);
      if (geometry != nullptr) {
        geometry->AddToQSM();
        // Remembered separately, because a proxy stands for no entity of the centre occurrence.
        m_proxyGeometries.push_back(geometry);
      }
    }
    if (geometry == nullptr) continue;
    // The first geometry obtained becomes the master that later ones are tied to. With centre 0
    // and the entity first found in occurrence 2, the proxy made at 0 is the master and occurrence
    // 2 follows it.
    if (master == nullptr) {
      master = geometry;
      AddCentreGeometry(index, master);
      continue;
    }
    // An occurrence the star has no element for has nowhere to put its geometry.
    StarElement* element = GetStarElement(k);
    // The real geometry of an odd column belongs to the staggered element; the element at the grid
    // place is only construction.
    if (inOddColumn(k))
      if (StarElement* offset = TestGetOffsetElement(k)) element = offset;
    if (element == nullptr) continue;
    element->AddGeometry(
        geometry, rigid ? ZEM::ReferenceBehaviourPositioning : ZEM::ReferenceBehaviourModelling,
        master);
  }
}

// The position in the vector is the occurrence number, and entry 0 is the master. Work is done
// once per master vertex tag, so repeated calls with the same front add nothing. A 0 entry means
// that occurrence has no such vertex, and it is skipped without shifting the numbers of the
// others.
void EntityPatternStar::AddPatternedVertices(const std::vector<int>& vertices) {
  if (vertices.empty() || !m_masterVerticesAdded.insert(vertices.front()).second) return;
  Geometry* master =
      m_solver->GetOrMakeGeometry(RefDefPair(vertices.front(), nullptr), true, false);
  if (master == nullptr) return;
  master->AddToQSM();
  for (int k = 1; k < static_cast<int>(vertices.size()); ++k) {
    if (vertices[k] == 0) continue;
    Geometry* geometry = m_solver->GetOrMakeGeometry(RefDefPair(vertices[k], nullptr), true, false);
    if (geometry == nullptr) continue;
    geometry->AddToQSM();
    // An occurrence the star has no element for has nowhere to put its vertex.
    if (StarElement* element = GetStarElement(k))
      element->AddGeometry(geometry, ZEM::ReferenceBehaviourModelling, master);
  }
}

}  // namespace ZEMUNIT015
