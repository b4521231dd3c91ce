/*
 * Turns a position into entity tags, rigid transforms and the position it follows. Occurrence
 * indexes -3 and -4 select a defining reference instead of an occurrence. In a pattern of patterns
 * the structure behaviour decides how the occurrence and face indexes are read, and the lookup,
 * transform and extreme tests must all decode them by the same scheme. Results are read from the
 * pattern at call time, so a position must not outlive its pattern.
 */
#include "model/objects/PatternPosition.h"

#include <zem/Enums.h>

#include "foundation/ProcessUtilities.h"
#include "foundation/Xform.h"
#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/Pattern.h"
#include "model/objects/PatternPositionLessThan.h"
#include "model/objects/RectangularPattern.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kFacesMemberKind = 0;
constexpr int kPatternsMemberKind = 1;

// By class, not by type code: only these two kinds hold defining references.
RectangularPattern* AsRectangular(Pattern* pattern) {
  return dynamic_cast<RectangularPattern*>(pattern);
}
CircularPattern* AsCircular(Pattern* pattern) { return dynamic_cast<CircularPattern*>(pattern); }

Pattern* AsPattern(Object* object) {
  return dynamic_cast<Pattern*>(StructureObject::AsStructureObject(object));
}

// A reference answers with the tag of the entity it points at, another entry with its own. The
// entry must not be null.
int32_t TagOfEntry(Object* entry) {
  if (auto* reference = dynamic_cast<Reference*>(entry)) return reference->GetEntityTag();
  return entry->GetTag();
}

}  // namespace

// Occurrence 2, face 5 of a rigid pattern is stored as (2, -1), so it compares equal to the whole
// occurrence 2.
PatternPosition::PatternPosition(Pattern* pattern, int occurrence, int face)
    : m_pattern(pattern),
      m_occurrenceIndex(occurrence),
      m_faceIndex(pattern != nullptr && pattern->GetRigidOccurrences() ? -1 : face) {}

// A tag that belongs to no defining reference still gives a position, with occurrence -2, for
// which IsAxisPosition is false.
PatternPosition PatternPosition::MakeAxisPosition(int tag, Pattern* pattern) {
  PatternPosition position;
  position.m_pattern = pattern;
  position.m_occurrenceIndex = GetAxisIndexOfEntity(tag, pattern);
  return position;
}

// The child's axis goes into the face index. For its second direction in occurrence 2 the result
// is (parent, 2, -4), which GetEntities resolves under level 1 spacing as axis -4 of that child.
PatternPosition PatternPosition::MakeChildAxisPosition(int tag, Pattern* child, int occurrence,
                                                       Pattern* parent) {
  PatternPosition position;
  position.m_pattern = parent;
  position.m_occurrenceIndex = occurrence;
  position.m_faceIndex =
      parent != nullptr && parent->GetRigidOccurrences() ? -1 : GetAxisIndexOfEntity(tag, child);
  return position;
}

PatternPosition PatternPosition::GetFirstOccurrencePosition() const {
  PatternPosition first(*this);
  first.m_occurrenceIndex = 0;
  return first;
}

// The second direction is tested last and overwrites the first, so a tag used by both gives -4. A
// null pattern fails both casts and gives -2.
int PatternPosition::GetAxisIndexOfEntity(int tag, Pattern* pattern) {
  int index = kNoAxis;
  if (RectangularPattern* rectangular = AsRectangular(pattern)) {
    if (Reference* x = rectangular->GetXDirectionReference(); x && x->GetEntityTag() == tag)
      index = kFirstAxis;
    if (Reference* y = rectangular->GetYDirectionReference(); y && y->GetEntityTag() == tag)
      index = kSecondAxis;
  } else if (CircularPattern* circular = AsCircular(pattern)) {
    Reference* axis = circular->GetAxisReference();
    if (axis != nullptr && axis->GetEntityTag() == tag) index = kFirstAxis;
  }
  return index;
}

// The range check must come first, because indexing the occurrence list does none. Axis indexes
// are negative and so give null too.
Pattern* PatternPosition::GetChildPatternOfOccurrence(Pattern* pattern, int occurrence) {
  if (pattern == nullptr || occurrence < 0 || occurrence >= pattern->GetOccurrenceCount())
    return nullptr;
  const std::vector<Object*>& entries = pattern->GetOccurrences()[occurrence];
  return entries.size() == 1 ? AsPattern(entries.front()) : nullptr;
}

// Whenever the result is false, parent is null; a child shared by two parents fails just as one
// without parents does.
bool PatternPosition::GetSingleParentPatternOfChild(Pattern* child, Pattern*& parent) {
  parent = nullptr;
  if (child == nullptr || child->GetStructureObjectParents().size() != 1) return false;
  parent = dynamic_cast<Pattern*>(child->GetStructureObjectParents().front());
  return parent != nullptr;
}

bool PatternPosition::GetRigidOccurrences() const { return m_pattern->GetRigidOccurrences(); }

// The first non-null entry answers for the whole pattern. Its count becomes the divisor that
// splits flat occurrence indexes, which relies on the children having equal counts. A first entry
// that is no pattern gives -1, so callers test for n <= 0 before dividing.
int PatternPosition::GetChildPatternOccurrenceCount() const {
  for (const std::vector<Object*>& occurrence : m_pattern->GetOccurrences())
    for (Object* entry : occurrence)
      if (entry != nullptr) {
        Pattern* child = AsPattern(entry);
        return child != nullptr ? child->GetOccurrenceCount() : -1;
      }
  return -1;
}

// A null pattern gives 0 as well, so test the result before using it as a divisor.
int PatternPosition::RowLength() const {
  RectangularPattern* rectangular = AsRectangular(m_pattern);
  return rectangular != nullptr ? rectangular->GetXCount() : 0;
}

void PatternPosition::GetEntities(std::vector<int>& out, bool includeIgnored) const {
  if (m_pattern == nullptr) return;
  // Axis positions must be handled before any occurrence lookup, since -3 and -4 are no list
  // indexes. One tag is pushed even when the reference is unset, namely 0.
  if (IsAxisPosition()) {
    int32_t tag = 0;
    Reference* reference = nullptr;
    if (RectangularPattern* rectangular = AsRectangular(m_pattern)) {
      reference = m_occurrenceIndex == kFirstAxis ? rectangular->GetXDirectionReference()
                                                  : rectangular->GetYDirectionReference();
    } else if (CircularPattern* circular = AsCircular(m_pattern)) {
      if (m_occurrenceIndex == kFirstAxis) reference = circular->GetAxisReference();
    }
    if (reference != nullptr) tag = reference->GetEntityTag();
    out.push_back(tag);
    return;
  }
  if (m_pattern->GetMemberObjectType() == kPatternsMemberKind) {
    const auto [behaviour, level] = m_pattern->GetStructureObjectBehaviour();
    if (behaviour == ZEM::StructureObjectBehaviourTypeChangeLeafShape) {
      // Occurrences are numbered through the members of all children: with n = 4, index 9 means
      // child 2 (9 / 4), occurrence 1 (9 % 4).
      const int n = GetChildPatternOccurrenceCount();
      if (n <= 0) return;
      Pattern* child = GetChildPatternOfOccurrence(m_pattern, m_occurrenceIndex / n);
      if (child != nullptr)
        PatternPosition(child, m_occurrenceIndex % n, m_faceIndex).GetEntities(out, includeIgnored);
    } else if (behaviour == ZEM::StructureObjectBehaviourTypeChangeSpacing && level == 1) {
      // At level 1 the face index is an occurrence index of the child: (1, 3) means occurrence 3
      // of child 1, and a face of -3 or -4 becomes an axis position of the child.
      Pattern* child = GetChildPatternOfOccurrence(m_pattern, m_occurrenceIndex);
      if (child != nullptr)
        PatternPosition(child, m_faceIndex, -1).GetEntities(out, includeIgnored);
    } else if (behaviour == ZEM::StructureObjectBehaviourTypeChangeSpacing && level == 2) {
      // Level 2 denotes a whole child: its filtered faces, then the entities of its defining
      // references. The face index and includeIgnored play no part.
      if (Pattern* child = GetChildPatternOfOccurrence(m_pattern, m_occurrenceIndex)) {
        std::vector<int32_t> faces;
        child->GetFilteredFaces(faces);
        out.insert(out.end(), faces.begin(), faces.end());
      }
      std::vector<Reference*> defining;
      m_pattern->AppendChildDefiningReferencesOfOccurrence(m_occurrenceIndex, defining);
      for (Reference* reference : defining)
        if (reference != nullptr) out.push_back(reference->GetEntityTag());
    }
    return;
  }
  std::vector<Object*> entries;
  // Without a face the whole occurrence is appended. Entries that are not references, null ones
  // included, are skipped.
  if (m_faceIndex == -1) {
    m_pattern->GetOccurrence(m_occurrenceIndex, entries, !includeIgnored);
    for (Object* entry : entries)
      if (auto* reference = dynamic_cast<Reference*>(entry))
        out.push_back(reference->GetEntityTag());
    return;
  }
  // The filter stays off whatever includeIgnored says: dropping ignored entries would shift the
  // later ones, and the face index would hit another face.
  m_pattern->GetOccurrence(m_occurrenceIndex, entries, false);
  const bool inside = m_faceIndex >= 0 && m_faceIndex < static_cast<int>(entries.size());
  out.push_back(inside && entries[m_faceIndex] != nullptr ? TagOfEntry(entries[m_faceIndex]) : 0);
}

// A lone 0 for an unset reference or a missing entry counts as one entity, so true does not
// promise a nonzero tag.
bool PatternPosition::GetSingleEntity(int& tag) const {
  if (m_pattern == nullptr) return false;
  std::vector<int> entities;
  GetEntities(entities, true);
  if (entities.size() != 1) return false;
  tag = entities.front();
  return true;
}

// Each reference is mapped back to its axis index through its tag, and the set merges references
// that resolve to the same index.
void PatternPosition::GetDefiningReferencePositions(
    std::set<PatternPosition, PatternPositionLessThan>& out) const {
  std::vector<Reference*> defining;
  m_pattern->AppendDefiningReferences(defining);
  for (Reference* reference : defining) {
    if (reference == nullptr) continue;
    PatternPosition position;
    position.m_pattern = m_pattern;
    position.m_occurrenceIndex = GetAxisIndexOfEntity(reference->GetEntityTag(), m_pattern);
    out.insert(position);
  }
}

bool PatternPosition::GetTransformFromOccurrence(int from, Xform& xform) const {
  const int kind = m_pattern->GetMemberObjectType();
  if (kind == kFacesMemberKind)
    return m_pattern->GetOccurrenceTransform(from, m_occurrenceIndex, xform);
  if (kind != kPatternsMemberKind) return false;
  const auto [behaviour, level] = m_pattern->GetStructureObjectBehaviour();
  if (behaviour == ZEM::StructureObjectBehaviourTypeChangeLeafShape) {
    // The index splits as in GetEntities: with n = 4, index 9 combines the outer move to child 2
    // with the move from occurrence 0 to 1 inside that child. The from argument reaches the outer
    // pattern undivided, so it counts children. xform is written only after both moves succeed.
    const int n = GetChildPatternOccurrenceCount();
    if (n <= 0) return false;
    Pattern* child = GetChildPatternOfOccurrence(m_pattern, m_occurrenceIndex / n);
    Xform a = Xform::Identity(), b = Xform::Identity();
    if (child == nullptr || !m_pattern->GetOccurrenceTransform(from, m_occurrenceIndex / n, a) ||
        !child->GetOccurrenceTransform(0, m_occurrenceIndex % n, b))
      return false;
    Xform::Compose(xform, b, a);
    return true;
  }
  if (behaviour == ZEM::StructureObjectBehaviourTypeChangeSpacing && (level == 1 || level == 2))
    return m_pattern->GetOccurrenceTransform(from, m_occurrenceIndex, xform);
  return false;
}

// With rigid rows of 4, occurrence 6 is driven by 4, while 4 and 2 are driven by 0. Without rigid
// rows every occurrence but 0 is driven by 0.
bool PatternPosition::GetDrivingPosition(PatternPosition& out) const {
  const int n = RowLength();
  if (n > 0 && m_pattern->GetRigidOccurrences()) {
    const int rowStart = m_occurrenceIndex - m_occurrenceIndex % n;
    if (m_occurrenceIndex != rowStart && rowStart > 0) {
      out = PatternPosition(m_pattern, rowStart, m_faceIndex);
      return true;
    }
  }
  if (m_occurrenceIndex == 0) return false;
  out = PatternPosition(m_pattern, 0, m_faceIndex);
  return true;
}

// With rows of 4, occurrence 6 gives 5, 6 and 7: the row start is left out, the position's own
// index is not.
std::vector<int> PatternPosition::GetRowOccurrencesAfterRowStart() const {
  std::vector<int> after;
  const int n = RowLength();
  if (n < 2) return after;
  const int rowStart = m_occurrenceIndex - m_occurrenceIndex % n;
  for (int i = rowStart + 1; i < rowStart + n; ++i) after.push_back(i);
  return after;
}

bool PatternPosition::IsExtremePosition() const {
  if (IsAxisPosition()) return false;
  if (m_pattern->GetMemberObjectType() == kPatternsMemberKind) {
    const auto [behaviour, level] = m_pattern->GetStructureObjectBehaviour();
    if (behaviour == ZEM::StructureObjectBehaviourTypeChangeLeafShape) {
      // Only the child in occurrence 0 can hold extreme positions: with n = 4, index 3 is put to
      // that child and index 5 is refused.
      const int n = GetChildPatternOccurrenceCount();
      if (n <= 0 || m_occurrenceIndex / n != 0) return false;
      Pattern* child = GetChildPatternOfOccurrence(m_pattern, 0);
      return child != nullptr &&
             child->IsExtremeOccurrencePosition(PatternPosition(child, m_occurrenceIndex % n, -1));
    }
    if (behaviour == ZEM::StructureObjectBehaviourTypeChangeSpacing && level == 1) {
      if (m_occurrenceIndex != 0) return false;
      if (m_faceIndex == kNoAxis) return true;
      Pattern* child = GetChildPatternOfOccurrence(m_pattern, 0);
      return child != nullptr &&
             child->IsExtremeOccurrencePosition(PatternPosition(child, m_faceIndex, -1));
    }
  }
  return m_pattern->IsExtremeOccurrencePosition(*this);
}

// The test of n guards the modulo, as RowLength is 0 for patterns that are not rectangular.
bool PatternPosition::IsRowStart() const {
  const int n = RowLength();
  return n > 0 && m_occurrenceIndex % n == 0;
}

// Having a parent outranks having pattern members, so a pattern with both is shown as Child. A
// first-axis position of a plain pattern with tag 12 and id 7 reads [Pattern=12[id=7], -3, -1
// (x-axis)].
std::string PatternPosition::ToString() const {
  const char* kind = "Pattern";
  int32_t tag = 0, id = 0;
  if (m_pattern != nullptr) {
    if (m_pattern->GetMemberObjectType() == kPatternsMemberKind) kind = "Parent";
    if (!m_pattern->GetStructureObjectParents().empty()) kind = "Child";
    tag = m_pattern->GetTag();
    id = m_pattern->GetEntityId();
  }
  return FormatString("[%s=%i[id=%i], %i, %i%s%s]", kind, tag, id, m_occurrenceIndex, m_faceIndex,
                      m_occurrenceIndex == kFirstAxis ? " (x-axis)" : "",
                      m_occurrenceIndex == kSecondAxis ? " (y-axis)" : "");
}

std::string PatternPosition::PatternBehaviourToString() const {
  const auto [behaviour, level] = m_pattern->GetStructureObjectBehaviour();
  std::string name, suffix;
  switch (behaviour) {
    case ZEM::StructureObjectBehaviourTypeAllRigid:
      name = "AllRigid";
      break;
    case ZEM::StructureObjectBehaviourTypeChangeLeafShape:
      name = "ChangeLeafShape";
      break;
    case ZEM::StructureObjectBehaviourTypeChangeSpacing:
      name = "ChangeSpacing";
      suffix = FormatString(",%i", level);
      break;
    default:
      name = "Unknown";
  }
  return FormatString("%s%s", name.c_str(), suffix.c_str());
}

bool PatternPosition::GetStringOfOccurrenceAndFaceIndexOfEntityInPattern(Pattern* pattern, int tag,
                                                                         std::string& text) {
  if (pattern == nullptr) return false;
  int face = -1;
  const int occurrence = pattern->FindOccurrenceFromTag(tag, &face, false);
  if (occurrence < 0) return false;
  text = PatternPosition(pattern, occurrence, face).ToString();
  return true;
}

bool PatternPosition::TestGetFaceIndexOfEntityInPattern(Pattern* pattern, int tag, int& face) {
  if (pattern == nullptr) return false;
  face = -1;
  return pattern->FindOccurrenceFromTag(tag, &face, false) >= 0;
}

bool PatternPosition::TestGetOccurrenceIndexOfEntityInPattern(Pattern* pattern, int tag,
                                                              int& occurrence) {
  if (pattern == nullptr) return false;
  int face = -1;
  occurrence = pattern->FindOccurrenceFromTag(tag, &face, false);
  return occurrence != -1;
}

// An ambiguous entity is refused, not resolved to the first match: it needs exactly one reference,
// and that reference exactly one pattern. On false, pattern is left untouched.
bool PatternPosition::TestGetPatternOfEntity(Interaction* session, int tag, Pattern*& pattern) {
  if (session == nullptr) return false;
  std::vector<Reference*> references;
  session->FindInReferenceMap(tag, nullptr, references);
  if (references.size() != 1) return false;
  std::vector<Pattern*> patterns;
  references.front()->GetFilteredFacePatterns(patterns);
  if (patterns.size() != 1) return false;
  pattern = patterns.front();
  return true;
}

}  // namespace ZEMUNIT015
