/*
 * Implements a pattern whose occurrences form a grid, stored row by row in one vector: occurrence
 * number = y * xCount + x. The counts and that vector must change together, and the counts stay at
 * 1 or more because they divide occurrence numbers. Each direction is a Reference linked both
 * ways: the pattern holds the pointer and the reference lists the pattern, so losing a reference
 * shrinks the grid to its first column or row. Creation, snapshot reading and editing fill the
 * cells; transforms and sample selection then work from the counts, spacings and directions.
 * Changes to the grid must be followed by ClearCaches, since completeness answers are remembered.
 */
#include "model/objects/RectangularPattern.h"

#include <algorithm>
#include <climits>

#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Dir.h"
#include "foundation/EnumTexts.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/objects/PatternPosition.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// Asks the geometry utilities for the direction alone, passing null for the outputs it does not
// want. Without a session a local LXUtils serves the call. A null reference gives false and leaves
// the direction as it was.
bool DirectionOf(Interaction* session, const Reference* reference, Dir& direction) {
  if (reference == nullptr) return false;
  LXUtils local;
  LXUtils& lx = session != nullptr ? session->GetLXUtils() : local;
  return lx.GetAnalyticData(reference->GetEntityTag(), nullptr, nullptr, nullptr, &direction,
                            nullptr, nullptr, nullptr, nullptr, nullptr) != 0;
}

bool IsKnownAction(ZEM::EditFacePatternActionType action) {
  return action == ZEM::EditFacePatternActionTypeKeep ||
         action == ZEM::EditFacePatternActionTypeRemove ||
         action == ZEM::EditFacePatternActionTypeInsert;
}

// The number of old (keep, remove) and new (keep, insert) places a list of actions names; false
// for an unknown action.
bool CountActions(const std::vector<ZEM::EditFacePatternActionType>& actions, int& old,
                  int& fresh) {
  // A kept place counts on both sides: keep, remove, insert, insert gives old = 2 and fresh = 3.
  // After an unknown action the two outputs hold partial counts, so a caller must drop them on
  // false.
  old = fresh = 0;
  for (ZEM::EditFacePatternActionType action : actions) {
    if (!IsKnownAction(action)) return false;
    if (action != ZEM::EditFacePatternActionTypeInsert) ++old;
    if (action != ZEM::EditFacePatternActionTypeRemove) ++fresh;
  }
  return true;
}

// The id may belong to some other kind of entity, or to none. Both the C++ type and the object
// type must match, so an object derived from Reference that carries another type tag is refused
// too.
Reference* KnownReference(Interaction* session, int id) {
  auto* reference = dynamic_cast<Reference*>(SnapshotXMLIO::FindEntityById(session, id));
  return reference != nullptr && reference->GetObjectType() == ZEM::ObjectTypeReference
             ? reference
             : nullptr;
}

}  // namespace

// A count below 1 becomes 1 and loses its spacing: xCount 0 with spacing 5 gives one column with
// spacing 0.
RectangularPattern::RectangularPattern(Interaction* session, int xCount, int yCount,
                                       double xSpacing, double ySpacing)
    : Pattern(session),
      m_xCount(xCount < 1 ? 1 : xCount),
      m_yCount(yCount < 1 ? 1 : yCount),
      m_xSpacing(xCount < 1 ? 0.0 : xSpacing),
      m_ySpacing(yCount < 1 ? 0.0 : ySpacing) {
  SetObjectType(kObjectType);
  // One empty cell per grid place. The product is formed in size_t so that it does not overflow
  // int.
  GetOccurrences().assign(static_cast<size_t>(m_xCount) * m_yCount, {});
  // Rollback states are built with a null session and so are not announced as new objects.
  if (session != nullptr) ObjectCreated();
}

// Builds the grid with the seed in cell (0, 0) and the other cells empty. A null direction is
// allowed: its count and spacing stand, but GetOccurrenceTransform then refuses steps along that
// axis.
RectangularPattern* RectangularPattern::Create(Interaction* session, std::vector<Object*>& seed,
                                               int xCount, int yCount, double xSpacing,
                                               double ySpacing, Reference* xDirection,
                                               Reference* yDirection) {
  auto* pattern = new RectangularPattern(session, xCount, yCount, xSpacing, ySpacing);
  pattern->RegisterWithInteraction();
  if (xDirection != nullptr) {
    pattern->MarkModified();
    pattern->m_xDirection = xDirection;
    // The back-link matters as much as the pointer: Destroy and RemoveReference both undo it with
    // RemoveObject.
    xDirection->AddObject(pattern);
  }
  if (yDirection != nullptr) {
    pattern->MarkModified();
    pattern->m_yDirection = yDirection;
    yDirection->AddObject(pattern);
  }
  pattern->SetOccurrence(seed, 0, 0);
  pattern->SetMemberKindFromSeed(seed);
  return pattern;
}

// Works for reading alone and returns null when the io is writing.
SerializableObject* RectangularPattern::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* pattern = new RectangularPattern(session);
  pattern->RegisterWithInteraction();
  if (!pattern->Serialize(io)) {
    // Serialize may fail after it has linked a direction and filled some cells. Destroy removes
    // those links, so the caller gets either a complete pattern or null.
    pattern->Destroy();
    return nullptr;
  }
  return pattern;
}

// Kind 0 puts the bad pointer into an extra occurrence behind the regular cells, kind 1 into the x
// direction and kind 2 into the y direction. Any other kind gives null. Such a pattern must be
// removed with DestroyInvalid.
RectangularPattern* RectangularPattern::CreateInvalid(Interaction* session, int kind) {
  if (kind < 0 || kind > 2) return nullptr;
  auto* pattern = new RectangularPattern(session);
  pattern->RegisterWithInteraction();
  // The session stands where a model object belongs: only the validity checks may look.
  auto* notAnObject = reinterpret_cast<Object*>(session);
  if (kind == 0) {
    pattern->GetOccurrences().push_back({nullptr, notAnObject});
  } else {
    pattern->GetOccurrences().push_back({nullptr});
    (kind == 1 ? pattern->m_xDirection : pattern->m_yDirection) =
        reinterpret_cast<Reference*>(session);
  }
  return pattern;
}

// Skips the class's own Destroy, which would call RemoveObject through a direction pointer that is
// not a Reference.
void RectangularPattern::DestroyInvalid() { TaggedEntity::Destroy(); }

bool RectangularPattern::GetXDir(Dir& direction) {
  return DirectionOf(GetInteraction(), m_xDirection, direction);
}

bool RectangularPattern::GetYDir(Dir& direction) {
  return DirectionOf(GetInteraction(), m_yDirection, direction);
}

// Both coordinates are checked separately, because x = 4 in a grid 4 wide would otherwise silently
// name the first cell of the next row. With 4 columns, (3, 2) gives 11.
int RectangularPattern::GetOccurrenceNum(int x, int y) const {
  if (x < 0 || x >= m_xCount || y < 0 || y >= m_yCount) return -1;
  return y * m_xCount + x;
}

// Inverse of GetOccurrenceNum: with 4 columns, 11 gives y = 2 and x = 11 - 8 = 3. On false, x and
// y are left untouched.
bool RectangularPattern::GetXYFromOccurrenceNum(int number, int& x, int& y) const {
  if (number < 0 || number >= GetOccurrenceCount()) return false;
  y = number / m_xCount;
  x = number - y * m_xCount;
  return true;
}

// Appends to the list and returns its whole size, so entries already there are counted as well. A
// grid of 4 by 3 adds 0, 8, 3 and 11; a single row or column adds its two ends, which are both 0
// for a single cell.
int RectangularPattern::GetCornerOccurrences(std::vector<int>& out) const {
  if (m_yCount == 1) {
    out.insert(out.end(), {0, m_xCount - 1});
  } else if (m_xCount == 1) {
    out.insert(out.end(), {0, m_yCount - 1});
  } else {
    out.insert(out.end(), {0, m_xCount * (m_yCount - 1), m_xCount - 1, m_xCount * m_yCount - 1});
  }
  return static_cast<int>(out.size());
}

bool RectangularPattern::SetOccurrence(std::vector<Object*>& objects, int x, int y) {
  const int number = GetOccurrenceNum(x, y);
  if (number < 0 || number >= GetOccurrenceCount()) return false;
  PlaceOccurrence(objects, number);
  return true;
}

// A spacing has no meaning without a direction to measure it along, so the call is refused and
// nothing is marked modified.
bool RectangularPattern::SetXSpacing(double spacing) {
  if (m_xDirection == nullptr) return false;
  MarkModified();
  m_xSpacing = spacing;
  return true;
}

bool RectangularPattern::SetYSpacing(double spacing) {
  if (m_yDirection == nullptr) return false;
  MarkModified();
  m_ySpacing = spacing;
  return true;
}

void RectangularPattern::SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourType behaviour) {
  // Setting the same value again returns before MarkModified, so it does not count as a change.
  if (behaviour == m_spacingBehaviour) return;
  MarkModified();
  m_spacingBehaviour = behaviour;
}

void RectangularPattern::SetYStaggerType(ZEM::StaggerType type) {
  MarkModified();
  m_yStaggerType = type;
}

void RectangularPattern::SetYStaggerDimensionValue(double value) {
  MarkModified();
  m_yStaggerValue = value;
}

// Gathers the problems of the bases, both directions and the type tag instead of stopping at the
// first. Objects and codes are pushed in pairs. The result looks at the whole list, so entries
// present before the call also make it false.
bool RectangularPattern::CheckValidity(std::vector<TaggedEntity*>& objects,
                                       std::vector<ZEM::InvalidityType>& codes) {
  Object::CheckValidity(objects, codes);
  CheckStructureValidity(objects, codes);
  CheckValidityOfObject(m_xDirection, objects, codes);
  CheckValidityOfObject(m_yDirection, objects, codes);
  if (GetObjectType() != kObjectType) {
    objects.push_back(this);
    codes.push_back(ZEM::InvalidityTypeInvalidObject);
  }
  return objects.empty();
}

// The smallest legal grid without a session serves as the container; CopyToState then overwrites
// its fields.
RollableEntity* RectangularPattern::RollbackCreateState() {
  auto* state = new RectangularPattern(nullptr, 1, 1, 0.0, 0.0);
  CopyToState(state);
  return state;
}

void RectangularPattern::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<RectangularPattern*>(state) != nullptr) RestoreState(state);
}

// A field added to the class has to be copied here and in RestoreState, or a rollback will lose
// it. Direction pointers are copied without AddObject, so the references do not list the state
// object.
void RectangularPattern::CopyToState(RollableEntity* state) {
  Pattern::CopyToState(state);
  if (auto* copy = dynamic_cast<RectangularPattern*>(state)) {
    copy->m_xCount = m_xCount;
    copy->m_yCount = m_yCount;
    copy->m_xSpacing = m_xSpacing;
    copy->m_ySpacing = m_ySpacing;
    copy->m_xDirection = m_xDirection;
    copy->m_yDirection = m_yDirection;
    copy->m_yStaggerType = m_yStaggerType;
    copy->m_yStaggerValue = m_yStaggerValue;
    copy->m_spacingBehaviour = m_spacingBehaviour;
  }
}

void RectangularPattern::RestoreState(RollableEntity* state) {
  Pattern::RestoreState(state);
  if (auto* copy = dynamic_cast<RectangularPattern*>(state)) {
    // The counts divide occurrence numbers: never below 1.
    m_xCount = std::max(copy->m_xCount, 1);
    m_yCount = std::max(copy->m_yCount, 1);
    m_xSpacing = copy->m_xSpacing;
    m_ySpacing = copy->m_ySpacing;
    m_xDirection = copy->m_xDirection;
    m_yDirection = copy->m_yDirection;
    m_yStaggerType = copy->m_yStaggerType;
    m_yStaggerValue = copy->m_yStaggerValue;
    m_spacingBehaviour = copy->m_spacingBehaviour;
  }
}

// Both references drop their back-link before the base destroys the pattern, so neither goes on
// listing it.
void RectangularPattern::Destroy() {
  if (m_xDirection != nullptr) m_xDirection->RemoveObject(this);
  if (m_yDirection != nullptr) m_yDirection->RemoveObject(this);
  StructureObject::Destroy();
}

// Returns the first difference found, with the occurrence contents compared last. An object of
// another type compares as 1.
int RectangularPattern::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* theirs = other != nullptr && other->GetObjectType() == kObjectType
                     ? dynamic_cast<RectangularPattern*>(other)
                     : nullptr;
  if (theirs == nullptr) return 1;
  // Both counts are at least 1, so the subtraction cannot overflow.
  if ((r = m_xCount - theirs->m_xCount) != 0) return r;
  if ((r = m_yCount - theirs->m_yCount) != 0) return r;
  if ((r = CompareDoubles(m_xSpacing, theirs->m_xSpacing)) != 0) return r;
  if ((r = CompareDoubles(m_ySpacing, theirs->m_ySpacing)) != 0) return r;
  if ((r = CompareObjectPointers(m_xDirection, theirs->m_xDirection, mode)) != 0) return r;
  if ((r = CompareObjectPointers(m_yDirection, theirs->m_yDirection, mode)) != 0) return r;
  if ((r = GetOccurrenceCount() - theirs->GetOccurrenceCount()) != 0) return r;
  if ((r = static_cast<int>(m_spacingBehaviour) - static_cast<int>(theirs->m_spacingBehaviour)) !=
      0)
    return r;
  if ((r = CompareOccurrences(theirs, mode)) != 0) return r;
  return 0;
}

// Column 0 holds the numbers divisible by the column count: a grid of 3 by 2 keeps 0 and 3 and
// releases 1, 2, 4 and 5. The count may be set to 1 only after the loop, which still divides by
// the old width.
void RectangularPattern::KeepFirstColumn() {
  std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  std::vector<std::vector<Object*>> kept;
  for (int i = 0; i < static_cast<int>(occurrences.size()); ++i) {
    if (i % m_xCount == 0)
      kept.push_back(std::move(occurrences[i]));
    else
      ReleaseMembers(occurrences[i]);
  }
  occurrences = std::move(kept);
  m_xCount = 1;
  m_xSpacing = 0.0;
}

// Row 0 is the first m_xCount numbers, so this relies on the current width, including one that
// KeepFirstColumn has just reduced to 1.
void RectangularPattern::KeepFirstRow() {
  std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  std::vector<std::vector<Object*>> kept;
  for (int i = 0; i < static_cast<int>(occurrences.size()); ++i) {
    if (i < m_xCount)
      kept.push_back(std::move(occurrences[i]));
    else
      ReleaseMembers(occurrences[i]);
  }
  occurrences = std::move(kept);
  m_yCount = 1;
  m_ySpacing = 0.0;
}

// The base handles the reference first; the rest applies when it is one of the directions.
void RectangularPattern::RemoveReference(Reference* reference) {
  Pattern::RemoveReference(reference);
  if (reference == nullptr || (reference != m_xDirection && reference != m_yDirection)) return;
  MarkModified();
  if (reference == m_xDirection) {
    m_xDirection->RemoveObject(this);
    m_xDirection = nullptr;
    KeepFirstColumn();
  }
  // Not an else branch, since one reference may serve both axes. A 3 by 2 grid then shrinks to
  // cells 0 and 3, and next, with the width now 1, to cell 0 alone.
  if (reference == m_yDirection) {
    m_yDirection->RemoveObject(this);
    m_yDirection = nullptr;
    KeepFirstRow();
  }
  ClearCaches();
}

// Mode 4 is answered here and the other modes by Pattern. It asks whether the first cell of every
// row has at least one non-null entry; the other columns are not looked at.
bool RectangularPattern::GetOccurrenceCompleteness(int mode, bool& complete) {
  if (mode != 4) return Pattern::GetOccurrenceCompleteness(mode, complete);
  complete = true;
  std::map<int, bool>& cache = CompletenessCache();
  if (auto cached = cache.find(mode); cached != cache.end()) {
    complete = cached->second;
    return true;
  }
  const std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  bool value = true;
  // Stepping by the width visits column 0 alone, and the loop ends at the first row that fails. A
  // width of 0 would never advance, which is one more reason for the lower limit on the counts.
  for (size_t i = 0; i < occurrences.size() && value; i += m_xCount)
    value = std::any_of(occurrences[i].begin(), occurrences[i].end(),
                        [](Object* entry) { return entry != nullptr; });
  cache[mode] = value;
  complete = value;
  return true;
}

void RectangularPattern::AppendDefiningReferences(std::vector<Reference*>& out) {
  if (m_xDirection != nullptr) out.push_back(m_xDirection);
  if (m_yDirection != nullptr) out.push_back(m_yDirection);
}

// Appends two sample occurrences, or nothing. In a true grid they should differ in both column and
// row, so that together they cover both directions; in a single row or column the first two of the
// group will do.
void RectangularPattern::SelectReferenceOccurrences(const std::map<int, std::vector<int>>& groups,
                                                    int facesPerOccurrence,
                                                    std::vector<int>& out) {
  int ignored = 0;
  for (int position = 0; position < facesPerOccurrence; ++position)
    if (GetPatternFaceType(position) == 1) ++ignored;
  // Positions of face type 1 do not count: with 5 faces per occurrence and 2 of that type, the
  // group under key 3 is used.
  auto found = groups.find(facesPerOccurrence - ignored);
  if (found == groups.end() || found->second.size() < 2) return;
  const std::vector<int>& g = found->second;
  const size_t first = out.size();
  out.push_back(g[0]);
  out.push_back(g[1]);
  if (m_xCount < 2 || m_yCount < 2) return;
  auto in = [&g](int number) { return std::find(g.begin(), g.end(), number) != g.end(); };
  const int x = m_xCount, y = m_yCount;
  if (GetRigidOccurrences()) {
    // Two samples in different columns and rows, from the first corner pair that is present.
    std::vector<std::pair<int, int>> pairs = {{1, x}};
    // With 4 columns and 3 rows the candidates are (1, 4), (4, 9), (0, 5) and (5, 8), tried in
    // that order. For two rows the added pairs would merely repeat the others, hence the test. If
    // no pair is fully present, the first two of the group stay.
    if (y > 2) pairs.push_back({(y - 2) * x, (y - 1) * x + 1});
    pairs.push_back({0, x + 1});
    if (y > 2) pairs.push_back({(y - 2) * x + 1, (y - 1) * x});
    for (const auto& [a, b] : pairs)
      if (in(a) && in(b)) {
        out[first] = a;
        out[first + 1] = b;
        break;
      }
    return;
  }
  // Splits both samples into column and row; if they already differ in both, they are final.
  const int x0 = out[first] % x, y0 = out[first] / x;
  const int x1 = out[first + 1] % x, y1 = out[first + 1] / x;
  if (x0 != x1 && y0 != y1) return;
  bool remembered = false;
  // Goes from the back of the group down to index 2, since 0 and 1 are the samples themselves.
  // With 4 columns and group 0, 1, 2, 5, entry 5 at (1, 1) differs from 0 in both coordinates and
  // replaces 1, giving 0 and 5. With 4 in place of 5, it shares column 0 with the first sample and
  // so replaces that one, giving 4 and 1.
  for (size_t k = g.size(); k-- > 2;) {
    const int e = g[k], xe = e % x, ye = e / x;
    // Entries on the samples' common row or column cannot help. If the group holds nothing else,
    // both samples are withdrawn at the end.
    if ((y0 == y1 && ye == y0) || (x0 == x1 && xe == x0)) continue;
    if (xe != x0 && ye != y0) {
      out[first + 1] = e;
      return;
    }
    if (xe != x1 && ye != y1) {
      out[first] = e;
      return;
    }
    remembered = true;
  }
  // An entry off the samples' line that can replace neither keeps the two samples.
  if (!remembered) out.resize(first);
}

// One list is enough when the pattern is a single row or column. A single cell is treated as a
// row, and a true grid is refused because the axis would be unclear.
bool RectangularPattern::ApplyEditPatternActions(
    std::vector<ZEM::EditFacePatternActionType>& actions) {
  std::vector<ZEM::EditFacePatternActionType> none;
  if (m_yCount == 1) return ApplyEditPatternActions(actions, none);
  if (m_xCount == 1) return ApplyEditPatternActions(none, actions);
  return false;
}

// Rebuilds the grid from one action per old column and row, with inserts added between them. An
// empty list keeps its axis unchanged. True can also mean that the edit emptied the grid and
// destroyed the pattern, so a caller must not assume it still exists.
bool RectangularPattern::ApplyEditPatternActions(
    std::vector<ZEM::EditFacePatternActionType>& columnActions,
    std::vector<ZEM::EditFacePatternActionType>& rowActions) {
  if (columnActions.empty() && rowActions.empty()) return true;
  int oldX = 0, newX = 0, oldY = 0, newY = 0;
  if (!CountActions(columnActions, oldX, newX) || !CountActions(rowActions, oldY, newY))
    return false;
  if (columnActions.empty()) oldX = newX = m_xCount;
  if (rowActions.empty()) oldY = newY = m_yCount;
  // Keeps and removes together must name each old column and row exactly once. Checking before
  // MarkModified leaves the pattern untouched on refusal, and it keeps the indices into the old
  // cells within range.
  if (oldX != m_xCount || oldY != m_yCount) return false;
  std::vector<ZEM::EditFacePatternActionType> keepRows(m_yCount, ZEM::EditFacePatternActionTypeKeep);
  const std::vector<ZEM::EditFacePatternActionType>& rows = rowActions.empty() ? keepRows : rowActions;
  std::vector<ZEM::EditFacePatternActionType> keepColumns(m_xCount,
                                                          ZEM::EditFacePatternActionTypeKeep);
  const std::vector<ZEM::EditFacePatternActionType>& columns =
      columnActions.empty() ? keepColumns : columnActions;
  MarkModified();
  std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  std::vector<std::vector<Object*>> previous = std::move(occurrences);
  occurrences.assign(static_cast<size_t>(newX) * newY, {});
  int oc = 0, nc = 0;
  // oc is the current old column and nc the new one. Removing the middle column of a 3 by 2 grid
  // moves 0 to 0, 3 to 2, 2 to 1 and 5 to 3, and releases 1 and 4.
  for (ZEM::EditFacePatternActionType column : columns) {
    if (column == ZEM::EditFacePatternActionTypeKeep) {
      // o and n walk down the column, each by the width of its own grid. An inserted row advances
      // n alone and leaves an empty cell; a removed row advances o alone.
      int o = oc, n = nc;
      for (ZEM::EditFacePatternActionType row : rows) {
        if (row == ZEM::EditFacePatternActionTypeKeep) {
          occurrences[n] = std::move(previous[o]);
          o += m_xCount;
          n += newX;
        } else if (row == ZEM::EditFacePatternActionTypeRemove) {
          ReleaseMembers(previous[o]);
          o += m_xCount;
        } else {
          n += newX;
        }
      }
      ++oc;
      ++nc;
    } else if (column == ZEM::EditFacePatternActionTypeRemove) {
      // The whole old column goes, whatever the row actions say, so no cell is released twice.
      for (int row = 0; row < m_yCount; ++row) ReleaseMembers(previous[row * m_xCount + oc]);
      ++oc;
    } else {
      ++nc;
    }
  }
  // The loops above step through the old cells with the old width, so the counts change only now.
  m_xCount = newX;
  m_yCount = newY;
  ClearCaches();
  if (occurrences.empty()) {
    // The counts divide occurrence numbers: an emptied grid is destroyed, never left at 0.
    m_xCount = m_yCount = 1;
    Destroy();
  }
  return true;
}

// The pattern's own setting counts when its member type is 0 and it has no structure parents;
// otherwise Pattern decides.
ZEM::FacePatternSpacingBehaviourType RectangularPattern::GetSpacingBehaviour(
    const StructureObject* asker) const {
  const std::vector<StructureObject*>& parents = GetStructureObjectParents();
  const bool askedByParent =
      asker != nullptr && std::find(parents.begin(), parents.end(), asker) != parents.end();
  if (!askedByParent && GetMemberObjectType() == 0 && parents.empty()) return m_spacingBehaviour;
  return Pattern::GetSpacingBehaviour(asker);
}

// Gives the pure translation between two occurrences. With 4 columns and spacings 10 and 5, going
// from 1 to 11 means 2 columns and 2 rows, so 20 along x and 10 along y; the way back has negative
// steps. On false the transform is not written.
bool RectangularPattern::GetOccurrenceTransform(int from, int to, Xform& xform) {
  const int count = GetOccurrenceCount();
  if (from < 0 || from >= count || to < 0 || to >= count) return false;
  const int dx = to % m_xCount - from % m_xCount;
  const int dy = to / m_xCount - from / m_xCount;
  Dir xdir, ydir;
  const bool hasX = GetXDir(xdir), hasY = GetYDir(ydir);
  // A step along a direction that is not known would make the two occurrences coincide.
  if ((dx != 0 && !hasX) || (dy != 0 && !hasY)) return false;
  xform = Xform::Identity();
  // An unknown direction gets a step of 0, which the check above has already shown to be all that
  // is needed on that axis.
  const double sx = hasX ? dx * m_xSpacing : 0.0, sy = hasY ? dy * m_ySpacing : 0.0;
  xform.t[0] = sx * xdir.x + sy * ydir.x;
  xform.t[1] = sx * xdir.y + sy * ydir.y;
  xform.t[2] = sx * xdir.z + sy * ydir.z;
  return true;
}

// Handles a pattern of patterns: index 0 of each list is an occurrence of this grid, index 1 one
// of the child pattern. Unlike GetOccurrenceTransform, a failure resets the output to identity.
bool RectangularPattern::ComposePositionTransform(const std::vector<int>& from,
                                                  const std::vector<int>& to, Xform& xform) {
  Xform a = Xform::Identity(), b = Xform::Identity();
  auto fail = [&xform]() {
    xform = Xform::Identity();
    return false;
  };
  if (from.size() < 2 || to.size() < 2) return fail();
  if (!GetOccurrenceTransform(from[0], to[0], a)) return fail();
  std::vector<Object*> entries;
  GetOccurrence(from[0], entries, true);
  // The child is the first entry of the source occurrence, from[0]; an empty cell or an entry that
  // is not a Pattern fails.
  auto* child =
      entries.empty() ? nullptr : dynamic_cast<Pattern*>(AsStructureObject(entries.front()));
  if (child == nullptr || !child->GetOccurrenceTransform(from[1], to[1], b)) return fail();
  Xform::Compose(xform, a, b);
  return true;
}

void RectangularPattern::GetUsedOccurrenceIndices(std::vector<int>& out) const {
  out.clear();
  if (m_xCount < 1 || m_yCount < 1) return;
  Interaction* session = GetInteraction();
  // Without a session or options every occurrence is used.
  GeometricFindOptions* options = session != nullptr ? session->GetGeometricFindOptions() : nullptr;
  const ZEM::FindRectangularPatternOccurrencesType type =
      options != nullptr ? options->GetFindRectangularPatternOccurrencesType()
                         : ZEM::FindRectangularPatternOccurrencesTypeAll;
  switch (type) {
    case ZEM::FindRectangularPatternOccurrencesTypeAll:
      for (int i = 0; i < GetOccurrenceCount(); ++i) out.push_back(i);
      break;
    case ZEM::FindRectangularPatternOccurrencesTypeCorners:
      GetCornerOccurrences(out);
      break;
    case ZEM::FindRectangularPatternOccurrencesTypeCornersAndCentre:
      GetCornerOccurrences(out);
      // A centre cell exists only when both counts are odd: 5 by 3 gives 1 * 5 + 2 = 7.
      if (m_xCount % 2 == 1 && m_yCount % 2 == 1)
        out.push_back((m_yCount / 2) * m_xCount + m_xCount / 2);
      break;
    default:
      break;
  }
}

// Staggered and fully rigid patterns are refused first. The completeness mode then follows from
// rigidity and firstOnly: 4 or 3 for rigid occurrences, 1 or 0 otherwise. Both the query and its
// answer must be true.
bool RectangularPattern::IsSupportedForSparseSolving(bool firstOnly, bool) {
  if (m_yStaggerType != ZEM::StaggerTypeNone) return false;
  if (Pattern::IsFullyRigid(this)) return false;
  const int mode = GetRigidOccurrences() ? (firstOnly ? 4 : 3) : (firstOnly ? 1 : 0);
  bool complete = true;
  return GetOccurrenceCompleteness(mode, complete) && complete;
}

// The corners of a 4 by 3 grid are 0, 3, 8 and 11; for a single row the four tests come down to
// its two ends.
bool RectangularPattern::IsExtremeOccurrencePosition(const PatternPosition& position) {
  const int n = position.GetOccurrenceIndex();
  return n == 0 || n == m_xCount - 1 || n == (m_yCount - 1) * m_xCount ||
         n == m_xCount * m_yCount - 1;
}

// ---- Snapshot element "RectangularFacePattern" ----

bool RectangularPattern::Serialize(SnapshotXMLIO& io) {
  // The same calls write and read, so their names must serve both ways. Once this element is open,
  // a failure clears ok instead of returning, so that EndElement is still reached.
  if (!io.BeginElement("RectangularFacePattern", -1)) return false;
  const bool reading = io.IsReading();
  Interaction* session = GetInteraction();
  // The counts pass through locals, so unchecked values from a file do not reach the members that
  // divide occurrence numbers.
  int xCount = m_xCount, yCount = m_yCount;
  bool ok = SerializableObject::Serialize(io) && io.DoIO("xCount", xCount) &&
            io.DoIO("yCount", yCount) && io.DoIO("xSpacing", m_xSpacing, 16) &&
            io.DoIO("ySpacing", m_ySpacing, 16);
  // Id 0 stands for a direction that is not set.
  int xId = m_xDirection != nullptr ? m_xDirection->GetEntityId() : 0;
  int yId = m_yDirection != nullptr ? m_yDirection->GetEntityId() : 0;
  ok = ok && io.DoIOIDReference("xDirRef", xId) && io.DoIOIDReference("yDirRef", yId);
  bool rigidPresent = false, rigid = false, behaviourPresent = false;
  ok = ok && ReadRigidOccurrencesAttribute(io, rigidPresent, rigid);
  // Starts empty when reading, so that a text still empty afterwards shows that no spacing
  // behaviour was given; the rigid attribute, if present, then decides.
  std::string spacing = reading ? std::string() : EnumToText(m_spacingBehaviour);
  ok = ok && io.DoIO("spacingBehaviour", spacing);
  ok = ok && SerializeBehaviour(io, behaviourPresent);
  std::string stagger = reading ? std::string() : EnumToText(m_yStaggerType);
  ok = ok && io.DoIO("yStaggerType", stagger) &&
       io.DoIO("yStaggerDimensionValue", m_yStaggerValue, 16);
  if (ok && reading) {
    m_spacingBehaviour = TextToEnum<ZEM::FacePatternSpacingBehaviourType>(spacing);
    if (spacing.empty() && rigidPresent)
      m_spacingBehaviour = rigid ? ZEM::FacePatternSpacingBehaviourTypeFixedIfPossible
                                 : ZEM::FacePatternSpacingBehaviourTypeFixed;
    m_yStaggerType = TextToEnum<ZEM::StaggerType>(stagger);
    // The counts come from the file: a grid of at least one cell that the elements below fill.
    const long long cells = static_cast<long long>(xCount) * yCount;
    // Each count is tested as well as the product, since -2 times -3 would pass as 6. Limiting the
    // cells to the Occurrence elements present keeps a short file from demanding a huge
    // allocation.
    ok = xCount >= 1 && yCount >= 1 && cells <= INT_MAX &&
         cells <= io.GetChildElementCount("Occurrence");
    if (ok) {
      m_xCount = xCount;
      m_yCount = yCount;
      GetOccurrences().assign(static_cast<size_t>(cells), {});
      m_xDirection = xId != 0 ? KnownReference(session, xId) : nullptr;
      m_yDirection = yId != 0 ? KnownReference(session, yId) : nullptr;
      // An id that finds no Reference fails the read. A direction that was found is still linked
      // below, and CreateFromXML's Destroy unlinks it.
      ok = (xId == 0 || m_xDirection != nullptr) && (yId == 0 || m_yDirection != nullptr);
      if (m_xDirection != nullptr) m_xDirection->AddObject(this);
      if (m_yDirection != nullptr) m_yDirection->AddObject(this);
    }
  }
  for (int y = 0; ok && y < m_yCount; ++y)
    for (int x = 0; ok && x < m_xCount; ++x) {
      if (!io.BeginElement("Occurrence", -1)) {
        ok = false;
        break;
      }
      // When reading, the indices in the element replace the loop's own, so the elements need not
      // come in row order; SetOccurrence refuses a place outside the grid.
      int xIndex = x, yIndex = y;
      std::vector<Object*> members;
      if (!reading) members = GetOccurrences()[y * m_xCount + x];
      bool isStructure = false;
      ok = io.DoIO("xIndex", xIndex) && io.DoIO("yIndex", yIndex) &&
           SerializeOccurrenceMembers(io, members, xIndex + yIndex * m_xCount, isStructure);
      if (ok && reading) ok = SetOccurrence(members, xIndex, yIndex);
      io.EndElement();
      // Pending members are served after their cell is set and its element is closed.
      if (ok && reading) ok = ServePendingOccurrenceMembers(io, this);
    }
  // FixReadBehaviour stands before the member and parent tests so that it runs on each successful
  // read. If it returns false, a pattern with member type 0 and no parents takes its structure
  // behaviour from the spacing: fixed means all rigid, anything else means changing spacing.
  if (ok && reading && !FixReadBehaviour(rigidPresent, rigid, behaviourPresent) &&
      GetMemberObjectType() == 0 && GetStructureObjectParents().empty()) {
    if (m_spacingBehaviour != ZEM::FacePatternSpacingBehaviourTypeFixed)
      SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
    else
      SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, -1);
  }
  io.EndElement();
  return ok;
}

}  // namespace ZEMUNIT015
