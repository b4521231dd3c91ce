/*
 * Holds a table of occurrences by positions, where the same position in different occurrences
 * names corresponding members: references when the member kind is 0, child structures when it is
 * 1. Each position also has a face type, and type 1 makes the filtered views and most lookups pass
 * over it. PlaceOccurrence fills a row, binds its members and types its positions; removal leaves
 * nulls or an empty row, so indices never shift. Lookups by tag and the completeness answers are
 * cached on demand, so code that changes entries must drop both caches. Nested patterns are walked
 * with a visited set that stops cycles.
 */
#include "model/objects/Pattern.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>

#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

using Behaviour = std::pair<ZEM::StructureObjectBehaviourType, int>;

// The object type is tested before the cast, so null and other kinds of object both come back as
// null.
Reference* AsReference(Object* object) {
  if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeReference) return nullptr;
  return dynamic_cast<Reference*>(object);
}

// Whether the occurrences are rigid under a source's behaviour (a parent, or the pattern).
bool RigidByBehaviour(const Behaviour& source, bool sourceIsParent) {
  // The second value of the behaviour matters only for ChangeSpacing. There (ChangeSpacing, 1)
  // means rigid when it comes from a parent but not when it is the pattern's own, while the value
  // 2 means rigid from either source.
  switch (source.first) {
    case ZEM::StructureObjectBehaviourTypeAllRigid:
      return true;
    case ZEM::StructureObjectBehaviourTypeChangeLeafShape:
      return false;
    case ZEM::StructureObjectBehaviourTypeChangeSpacing:
      return source.second == 2 || sourceIsParent;
    default:
      return true;
  }
}

ZEM::FacePatternSpacingBehaviourType SpacingByBehaviour(const Behaviour& source,
                                                        bool sourceIsParent) {
  if (source.first != ZEM::StructureObjectBehaviourTypeChangeSpacing)
    return ZEM::FacePatternSpacingBehaviourTypeFixed;
  // The value that frees the spacing depends on the source: 2 in the pattern's own behaviour, 1 in
  // that of a parent. A parent with 2 therefore leaves the spacing of this pattern fixed.
  const bool changes = (source.second == 2 && !sourceIsParent) ||
                       (source.second == 1 && sourceIsParent);
  return changes ? ZEM::FacePatternSpacingBehaviourTypeChange
                 : ZEM::FacePatternSpacingBehaviourTypeFixed;
}

// Only the text is lowered, so the word must be given in lower case. Texts of another length never
// match, and the cast to unsigned char keeps tolower defined for negative characters.
bool EqualsIgnoringCase(const std::string& text, const char* word) {
  return std::equal(text.begin(), text.end(), word, word + std::char_traits<char>::length(word),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

// Both caches are rebuilt on the next query, so clearing too often costs time only, while a missed
// clear leaves answers about entries that are gone.
void Pattern::ClearCaches() const {
  m_positionMap.clear();
  m_completeness.clear();
}

void Pattern::CopyToState(RollableEntity* state) {
  StructureObject::CopyToState(state);
  if (auto* copy = dynamic_cast<Pattern*>(state)) copy->m_faceTypes = m_faceTypes;
}

void Pattern::RestoreState(RollableEntity* state) {
  StructureObject::RestoreState(state);
  if (auto* copy = dynamic_cast<Pattern*>(state)) m_faceTypes = copy->m_faceTypes;
  // The caches describe the members held before the restore, and the position map is keyed by
  // their pointers, so neither may outlive it.
  ClearCaches();
}

// Leaves the position map alone, because a change of face type moves no entry. A caller that also
// changes entries has to clear the map itself, as PlaceOccurrence does through ClearCaches.
void Pattern::MarkModified() {
  m_completeness.clear();
  ObjectModified();
}

// Takes the reference out of the first slot that holds it and stops there. The slot becomes null
// instead of being erased, because erasing would shift the later positions and break their match
// with the other occurrences.
void Pattern::RemoveReference(Reference* reference) {
  if (reference == nullptr) return;
  std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  for (size_t i = 0; i < occurrences.size(); ++i) {
    std::vector<Object*>& occurrence = occurrences[i];
    auto slot = std::find(occurrence.begin(), occurrence.end(), static_cast<Object*>(reference));
    if (slot == occurrence.end()) continue;
    m_completeness.clear();
    ObjectModified();
    reference->RemoveObject(this);
    *slot = nullptr;
    // An occurrence without live entries is kept as an empty list, not as a row of nulls: removing
    // A from {A, null} gives {null, null} and then {}.
    if (std::all_of(occurrence.begin(), occurrence.end(), [](Object* o) { return o == nullptr; }))
      ClearOccurrence(static_cast<int>(i));
    m_positionMap.clear();
    return;
  }
}

// Empties the occurrence but keeps its place in the outer list, so the indices of later
// occurrences stay valid. The entries are moved out before they are released, so the pattern no
// longer lists them while ReleaseMember runs.
bool Pattern::ClearOccurrence(int occurrence) {
  std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  if (occurrence < 0 || occurrence >= static_cast<int>(occurrences.size())) return false;
  // A child structure taken out loses this pattern as a parent, as a reference is unbound.
  const std::vector<Object*> taken = std::move(occurrences[occurrence]);
  occurrences[occurrence].clear();
  for (Object* entry : taken)
    if (entry != nullptr) ReleaseMember(entry);
  ClearCaches();
  return true;
}

// The return value tells only whether the mode is known; the answer is in complete, which stays
// true for an unknown mode. Each mode is computed once and kept until the cache is cleared.
bool Pattern::GetOccurrenceCompleteness(int mode, bool& complete) {
  complete = true;
  if (mode < 0 || mode > 3) return false;
  auto cached = m_completeness.find(mode);
  if (cached != m_completeness.end()) {
    complete = cached->second;
    return true;
  }
  const std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  // An empty occurrence is neither whole nor alive, so one cleared occurrence is enough to make
  // modes 0 and 3 false.
  auto whole = [](const std::vector<Object*>& o) {
    return !o.empty() && std::find(o.begin(), o.end(), nullptr) == o.end();
  };
  auto alive = [](const std::vector<Object*>& o) {
    return std::any_of(o.begin(), o.end(), [](Object* e) { return e != nullptr; });
  };
  bool value = false;
  // Modes 0 and 1 ask for whole occurrences, all of them or just the first; modes 3 and 2 ask the
  // same for live ones. For {A, B}, {C, null} and {} the answers are 0 false, 1 true, 2 true, 3
  // false. Without occurrences, 0 and 3 are true and 1 and 2 false.
  switch (mode) {
    case 0:
      value = std::all_of(occurrences.begin(), occurrences.end(), whole);
      break;
    case 1:
      value = !occurrences.empty() && whole(occurrences.front());
      break;
    case 2:
      value = !occurrences.empty() && alive(occurrences.front());
      break;
    default:
      value = std::all_of(occurrences.begin(), occurrences.end(), alive);
      break;
  }
  m_completeness[mode] = value;
  complete = value;
  return true;
}

void Pattern::GetAllLeafReferences(std::vector<Reference*>& out, bool withDefining) const {
  out.clear();
  GetAllLeafReferencesRecursive(out, withDefining);
}

void Pattern::GetAllLeafReferencesRecursive(std::vector<Reference*>& out, bool withDefining,
                                            VisitedSet& visited) const {
  // The set holds the patterns on the current path, since each one is erased again at the end. A
  // cycle therefore stops here, while a child held in two places still contributes its leaves
  // twice.
  if (!visited.insert(this).second) return;
  for (const std::vector<Object*>& occurrence : GetOccurrences())
    for (Object* entry : occurrence) {
      if (Reference* reference = AsReference(entry))
        out.push_back(reference);
      else if (StructureObject* child = AsStructureObject(entry))
        child->GetAllLeafReferencesRecursive(out, withDefining, visited);
    }
  visited.erase(this);
}

// Each occurrence is inserted at the front, so occurrences come out last to first with their inner
// order kept: {A, B}, {C, D} gives C, D, A, B. Null entries are included, so callers must test for
// them.
void Pattern::GetAllChildObjects(std::vector<Object*>& out, bool) const {
  out.clear();
  for (const std::vector<Object*>& occurrence : GetOccurrences())
    out.insert(out.begin(), occurrence.begin(), occurrence.end());
}

// Here each occurrence counts as used. Callers still treat the list as possibly partial and check
// its indices against the occurrence count.
void Pattern::GetUsedOccurrenceIndices(std::vector<int>& out) const {
  out.clear();
  for (int i = 0; i < GetOccurrenceCount(); ++i) out.push_back(i);
}

// Type 0 stands for a position without a type and is also the answer for patterns of structures
// and positions out of range, so callers can pass a position unchecked.
Pattern::PatternFaceType Pattern::GetPatternFaceType(int position) const {
  if (GetMemberObjectType() != 0) return 0;
  if (position < 0 || position >= static_cast<int>(m_faceTypes.size())) return 0;
  return m_faceTypes[position];
}

// Writes only to positions that already exist and never grows the list; PlaceOccurrence sizes it
// before types are set. Unlike the getter, it does not look at the member kind.
bool Pattern::SetPatternFaceType(PatternFaceType type, int position) {
  if (position < 0 || position >= static_cast<int>(m_faceTypes.size())) return false;
  MarkModified();
  m_faceTypes[position] = type;
  return true;
}

bool Pattern::HasPatternFacesToIgnore() const {
  return std::find(m_faceTypes.begin(), m_faceTypes.end(), 1) != m_faceTypes.end();
}

// A pattern of structures answers from its own behaviour. For a face pattern the parents decide as
// soon as there are some, and one parent that asks for rigid occurrences outweighs the others;
// without parents only ChangeLeafShape makes the occurrences non-rigid.
bool Pattern::GetRigidOccurrences() const {
  if (GetMemberObjectType() != 0) return RigidByBehaviour(GetStructureObjectBehaviour(), false);
  const std::vector<StructureObject*>& parents = GetStructureObjectParents();
  if (parents.empty())
    return GetStructureObjectBehaviour().first != ZEM::StructureObjectBehaviourTypeChangeLeafShape;
  for (const StructureObject* parent : parents)
    if (parent != nullptr && RigidByBehaviour(parent->GetStructureObjectBehaviour(), true))
      return true;
  return false;
}

// An asker that is a parent is answered from its own behaviour alone, so two parents of the same
// pattern can get different answers. Any other asker, null included, gets the combined answer
// below.
ZEM::FacePatternSpacingBehaviourType Pattern::GetSpacingBehaviour(
    const StructureObject* asker) const {
  const std::vector<StructureObject*>& parents = GetStructureObjectParents();
  if (asker != nullptr && std::find(parents.begin(), parents.end(), asker) != parents.end())
    return SpacingByBehaviour(asker->GetStructureObjectBehaviour(), true);
  if (GetMemberObjectType() != 0) return SpacingByBehaviour(GetStructureObjectBehaviour(), false);
  // Without parents nothing demands a spacing, so the answer is the softer FixedIfPossible, except
  // under ChangeLeafShape.
  if (parents.empty())
    return GetStructureObjectBehaviour().first != ZEM::StructureObjectBehaviourTypeChangeLeafShape
               ? ZEM::FacePatternSpacingBehaviourTypeFixedIfPossible
               : ZEM::FacePatternSpacingBehaviourTypeFixed;
  // One parent that needs fixed spacing settles it; Change is answered only when no parent
  // objects.
  for (const StructureObject* parent : parents)
    if (parent != nullptr && SpacingByBehaviour(parent->GetStructureObjectBehaviour(), true) ==
                                 ZEM::FacePatternSpacingBehaviourTypeFixed)
      return ZEM::FacePatternSpacingBehaviourTypeFixed;
  return ZEM::FacePatternSpacingBehaviourTypeChange;
}

// The first parent decides, else a pattern of structures decides for itself, and then only
// AllRigid counts. When there is no decider, the occurrences must be rigid and the spacing exactly
// Fixed; FixedIfPossible is not enough.
bool Pattern::IsFullyRigid(const Pattern* pattern) {
  if (pattern == nullptr) return false;
  const std::vector<StructureObject*>& parents = pattern->GetStructureObjectParents();
  const StructureObject* decider = nullptr;
  if (!parents.empty())
    decider = parents.front();
  else if (pattern->GetMemberObjectType() == 1)
    decider = pattern;
  if (decider != nullptr)
    return decider->GetStructureObjectBehaviour().first ==
           ZEM::StructureObjectBehaviourTypeAllRigid;
  return pattern->GetRigidOccurrences() &&
         pattern->GetSpacingBehaviour(nullptr) == ZEM::FacePatternSpacingBehaviourTypeFixed;
}

// The flag present separates an explicit false from a text that is neither word, both of which
// leave value false. The return value is that of the read alone, so unrecognised text is no
// failure by itself. Outside reading nothing is touched but the two flags.
bool Pattern::ReadRigidOccurrencesAttribute(SnapshotXMLIO& io, bool& present, bool& value) {
  present = false;
  value = false;
  if (!io.IsReading()) return true;
  std::string text;
  const bool read = io.DoIO("rigidOccurrences", text);
  if (EqualsIgnoringCase(text, "true")) {
    present = true;
    value = true;
  } else if (EqualsIgnoringCase(text, "false")) {
    present = true;
  }
  return read;
}

// Only appends and drops the caches. Unlike PlaceOccurrence it binds nothing, sets no member kind,
// leaves the face types at their size and does not call ObjectModified.
bool Pattern::AddObjectToOccurrence(int occurrence, Object* object) {
  std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  if (occurrence < 0 || occurrence >= static_cast<int>(occurrences.size())) return false;
  occurrences[occurrence].push_back(object);
  ClearCaches();
  return true;
}

// An ignored face does not keep an occurrence present: with face types {2, 1}, the entries {null,
// F} count as missing. An index out of range is missing too, so callers may index the occurrence
// after a false answer.
bool Pattern::IsOccurrenceMissing(int occurrence) const {
  const std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  if (occurrence < 0 || occurrence >= static_cast<int>(occurrences.size())) return true;
  const std::vector<Object*>& entries = occurrences[occurrence];
  const bool faces = GetMemberObjectType() == 0;
  for (size_t position = 0; position < entries.size(); ++position)
    if (entries[position] != nullptr && !(faces && GetPatternFaceType(int(position)) == 1))
      return false;
  return true;
}

// Only direct references are entered, not the leaves of child structures. A reference held in two
// slots keeps the last one, since later slots overwrite earlier ones.
void Pattern::BuildReferencePositionMap() const {
  m_positionMap.clear();
  const std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  for (size_t i = 0; i < occurrences.size(); ++i)
    for (size_t position = 0; position < occurrences[i].size(); ++position)
      if (Reference* reference = AsReference(occurrences[i][position]))
        m_positionMap[reference] = {static_cast<int>(i), static_cast<int>(position)};
}

// The session turns the tag into a reference, and the cached map turns that into its place. The
// answer is -1 for a tag the session does not know, one not held directly here, or an ignored face
// unless includeIgnored is set; faceIndex is written only on success.
int Pattern::FindOccurrenceFromTag(int32_t entity, int* faceIndex, bool includeIgnored) const {
  Interaction* session = GetInteraction();
  Reference* reference = session != nullptr ? session->FindInReferenceMap(entity, nullptr) : nullptr;
  if (reference == nullptr) return -1;
  // An empty map doubles as the mark for not yet built, which is why clearing it is all an edit
  // has to do.
  if (m_positionMap.empty()) BuildReferencePositionMap();
  auto place = m_positionMap.find(reference);
  if (place == m_positionMap.end()) return -1;
  if (!includeIgnored && GetPatternFaceType(place->second.second) == 1) return -1;
  if (faceIndex != nullptr) *faceIndex = place->second.second;
  return place->second.first;
}

bool Pattern::GetOccurrence(int occurrence, std::vector<Object*>& out, bool filtered) const {
  out.clear();
  if (occurrence < 0 || occurrence >= GetOccurrenceCount()) return false;
  if (filtered)
    GetFilteredOccurrence(occurrence, out);
  else
    out = GetOccurrences()[occurrence];
  return true;
}

// Ignored positions become null instead of being dropped, so positions still line up: {A, B, C}
// with face types {2, 1, 2} gives {A, null, C}.
void Pattern::GetFilteredOccurrence(int occurrence, std::vector<Object*>& out) const {
  out.clear();
  if (occurrence < 0 || occurrence >= GetOccurrenceCount()) return;
  out = GetOccurrences()[occurrence];
  // The two lists may differ in length; entries past the last face type pass unfiltered.
  const size_t shared = std::min(out.size(), m_faceTypes.size());
  for (size_t position = 0; position < shared; ++position)
    if (m_faceTypes[position] == 1) out[position] = nullptr;
}

// A negative occurrence visits all of them. Any other index must be in range, as it is not checked
// here; GetFilteredFacesFromOccurrence does so before calling.
void Pattern::VisitFilteredFaces(const std::function<void(Reference*)>& visit, int occurrence,
                                 VisitedSet& visited) const {
  if (!visited.insert(this).second) return;
  const std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  const int first = occurrence < 0 ? 0 : occurrence;
  const int last = occurrence < 0 ? static_cast<int>(occurrences.size()) : occurrence + 1;
  for (int i = first; i < last; ++i) {
    const std::vector<Object*>& entries = occurrences[i];
    for (size_t position = 0; position < entries.size(); ++position) {
      Object* entry = entries[position];
      if (entry == nullptr) continue;
      if (GetMemberObjectType() == 0) {
        if (GetPatternFaceType(static_cast<int>(position)) == 1) continue;
        if (Reference* reference = AsReference(entry)) visit(reference);
      } else if (GetMemberObjectType() == 1) {
        // A child is walked in full, whichever single occurrence was asked for at the top level,
        // and it applies its own face types.
        if (auto* child = dynamic_cast<Pattern*>(AsStructureObject(entry)))
          child->VisitFilteredFaces(visit, -1, visited);
      }
    }
  }
  visited.erase(this);
}

// Appends to the list as it stands, whereas the overloads for references and for
// RefDefBehaviourPair clear it first.
void Pattern::GetFilteredFaces(std::vector<int32_t>& out) const {
  VisitedSet visited;
  VisitFilteredFaces([&out](Reference* face) { out.push_back(face->GetEntityTag()); }, -1, visited);
}

void Pattern::AppendFilteredFaces(std::vector<RefDefPair>& out) const {
  VisitedSet visited;
  VisitFilteredFaces([&out](Reference* face) { out.push_back(face->GetRefDefPair()); }, -1,
                     visited);
}

// True does not promise a face: an occurrence whose faces are all ignored gives true and an empty
// list. A face occurrence without any entries gives false.
bool Pattern::GetFilteredFacesFromOccurrence(int occurrence, std::vector<Reference*>& out) const {
  out.clear();
  if (occurrence < 0 || occurrence >= GetOccurrenceCount()) return false;
  const int kind = GetMemberObjectType();
  if (kind != 0 && kind != 1) return false;
  if (kind == 0 && GetOccurrences()[occurrence].empty()) return false;
  VisitedSet visited;
  VisitFilteredFaces([&out](Reference* face) { out.push_back(face); }, occurrence, visited);
  return true;
}

// Picks the occurrence best suited to stand for the rest, preferring the one that holds the tag.
// If that one is complete it wins; otherwise the first complete one does. Failing both, an
// occurrence is taken whose gaps are shared by all other non-empty ones, or -1. With {A, null,
// null} and {B, null, C} and the tag of A, occurrence 0 fails because position 2 is filled in 1,
// so the answer is 1.
int Pattern::GetMostCompleteOccurrence(int32_t tag) {
  std::vector<std::vector<Object*>> lists;
  GetUsedFilteredOccurrences(lists);
  if (lists.empty()) return -1;

  // The null positions of each non-empty list; each list is measured by its own length, and a
  // position past a shorter list's end counts as missing there.
  const int count = static_cast<int>(lists.size());
  std::vector<std::vector<int>> nulls(count);
  std::vector<bool> hasMask(count, false);
  int found = -1, firstComplete = -1;
  for (int i = 0; i < count; ++i) {
    const std::vector<Object*>& list = lists[i];
    bool complete = false;
    if (!list.empty()) {
      hasMask[i] = true;
      for (size_t position = 0; position < list.size(); ++position)
        if (list[position] == nullptr) nulls[i].push_back(static_cast<int>(position));
      complete = nulls[i].empty();
    }
    // A tag of 0 means no preference and skips the search.
    if (tag != 0 && found < 0)
      for (Object* entry : list)
        if (Reference* reference = AsReference(entry);
            reference != nullptr && reference->GetEntityTag() == tag)
          found = i;
    if (complete && firstComplete < 0) firstComplete = i;
    // The order of these tests matters: the complete holder of the tag must win over a complete
    // occurrence with a lower index.
    if (found >= 0) {
      if (complete) return found;
      if (firstComplete >= 0) return firstComplete;
    }
  }
  auto missingIn = [&lists](int list, int position) {
    return position >= static_cast<int>(lists[list].size()) || lists[list][position] == nullptr;
  };
  // The first candidate whose missing positions are missing in every other list too.
  std::vector<int> candidates;
  // The occurrence with the tag is tried first, so it wins when several candidates qualify.
  if (found >= 0) candidates.push_back(found);
  for (int i = 0; i < count; ++i)
    if (i != found) candidates.push_back(i);
  for (int candidate : candidates) {
    // An empty list can neither be chosen nor rule out another candidate; without this its lack of
    // nulls would pass for completeness.
    if (!hasMask[candidate]) continue;
    bool dominates = true;
    for (int other = 0; other < count && dominates; ++other) {
      if (other == candidate || !hasMask[other]) continue;
      for (int position : nulls[candidate])
        if (!missingIn(other, position)) {
          dominates = false;
          break;
        }
    }
    if (dominates) return candidate;
  }
  return -1;
}

bool Pattern::GetOccurrenceIndex(int32_t tag, int& occurrence, int* position,
                                 int* parentOccurrence) const {
  VisitedSet path;
  return GetOccurrenceIndex(tag, occurrence, position, parentOccurrence, path);
}

// Finds the tag among the direct references and, if parentOccurrence is given, also one level down
// in child patterns. For a hit in a child, occurrence and position refer to the child, and
// parentOccurrence is the index here: a face in occurrence 2 of a child held by occurrence 1 gives
// 2 and 1. A direct hit leaves parentOccurrence untouched, so callers should preset it.
bool Pattern::GetOccurrenceIndex(int32_t tag, int& occurrence, int* position,
                                 int* parentOccurrence, VisitedSet& path) const {
  occurrence = -1;
  if (!path.insert(this).second) return false;
  const std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  const bool faces = GetMemberObjectType() == 0;
  bool found = false;
  for (size_t i = 0; i < occurrences.size() && !found; ++i)
    for (size_t p = 0; p < occurrences[i].size() && !found; ++p) {
      Object* entry = occurrences[i][p];
      if (entry == nullptr || (faces && GetPatternFaceType(static_cast<int>(p)) == 1)) continue;
      if (Reference* reference = AsReference(entry)) {
        if (reference->GetEntityTag() != tag) continue;
        occurrence = static_cast<int>(i);
        if (position != nullptr) *position = static_cast<int>(p);
        found = true;
      } else if (parentOccurrence != nullptr) {
        StructureObject* child = AsStructureObject(entry);
        // The static_cast below relies on this test, as the entry may be another kind of
        // structure.
        if (child == nullptr || !child->IsRectangularOrCircularPattern()) continue;
        // The null passed for parentOccurrence keeps the child from searching its own children.
        if (static_cast<Pattern*>(child)->GetOccurrenceIndex(tag, occurrence, position, nullptr,
                                                             path)) {
          *parentOccurrence = static_cast<int>(i);
          found = true;
        }
      }
    }
  path.erase(this);
  return found;
}

// Finds the position of the tag and reads the same position in the wanted occurrence. The answer
// is 0 when the face is ignored or unknown, the occurrence is out of range or shorter, or the slot
// there is empty.
int32_t Pattern::GetCorrespondingFaceInOccurrence(int32_t tag, int occurrence) const {
  int position = -1;
  if (FindOccurrenceFromTag(tag, &position, false) < 0) return 0;
  if (occurrence < 0 || occurrence >= GetOccurrenceCount()) return 0;
  const std::vector<Object*>& entries = GetOccurrences()[occurrence];
  if (position < 0 || position >= static_cast<int>(entries.size())) return 0;
  Reference* reference = AsReference(entries[position]);
  return reference != nullptr ? reference->GetEntityTag() : 0;
}

// Takes the first occurrence with exactly one live entry after filtering. Occurrences with none or
// several are passed over, but the first match ends the search even if its entry is not a pattern,
// which gives null.
Pattern* Pattern::GetFirstChildPattern() const {
  if (GetMemberObjectType() != 1) return nullptr;
  std::vector<Object*> entries;
  for (int i = 0; i < GetOccurrenceCount(); ++i) {
    GetFilteredOccurrence(i, entries);
    Object* only = nullptr;
    int live = 0;
    for (Object* entry : entries)
      if (entry != nullptr) {
        only = entry;
        ++live;
      }
    if (live == 1) return dynamic_cast<Pattern*>(AsStructureObject(only));
  }
  return nullptr;
}

void Pattern::AppendChildDefiningReferences(std::vector<Reference*>& out) const {
  if (GetMemberObjectType() != 1) return;
  for (int i = 0; i < GetOccurrenceCount(); ++i) AppendChildDefiningReferencesOfOccurrence(i, out);
}

// Adds to the list without clearing it, so the method above can gather all occurrences by repeated
// calls. Entries that are not patterns are skipped.
void Pattern::AppendChildDefiningReferencesOfOccurrence(int occurrence,
                                                        std::vector<Reference*>& out) const {
  if (GetMemberObjectType() != 1 || occurrence < 0 || occurrence >= GetOccurrenceCount()) return;
  const std::vector<Object*>& entries = GetOccurrences()[occurrence];
  for (Object* entry : entries)
    if (auto* child = dynamic_cast<Pattern*>(AsStructureObject(entry)))
      child->AppendDefiningReferences(out);
}

// The first direct reference with a non-zero tag decides for the whole pattern. Child structures
// are not searched, so a pattern of patterns gets the default body.
ZEMBody Pattern::GetBody(ZEM::Version) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return ZEMBody();
  for (const std::vector<Object*>& occurrence : GetOccurrences())
    for (Object* entry : occurrence) {
      Reference* reference = AsReference(entry);
      if (reference == nullptr || reference->GetEntityTag() == 0) continue;
      return session->EntityGetParentBody(reference->GetEntityTag());
    }
  return ZEMBody();
}

bool Pattern::CheckStructureValidity(std::vector<TaggedEntity*>& objects,
                                     std::vector<ZEM::InvalidityType>& codes) {
  Interaction* session = GetInteraction();
  // Membership by address first: nothing is read from an entry the session does not hold.
  auto known = [session](Object* entry) {
    return session != nullptr &&
           session->CheckIsKnownObject(static_cast<const void*>(static_cast<TaggedEntity*>(entry)));
  };
  auto report = [&](ZEM::InvalidityType code) {
    objects.push_back(this);
    codes.push_back(code);
  };
  const bool faces = GetMemberObjectType() == 0;
  // The first valid child sets the measure: later children must match its object type and
  // occurrence count.
  const Pattern* first = nullptr;
  for (const std::vector<Object*>& occurrence : GetOccurrences())
    for (Object* entry : occurrence) {
      if (entry == nullptr) continue;
      if (faces) {
        if (!known(entry) || entry->GetObjectType() != ZEM::ObjectTypeReference)
          report(ZEM::InvalidityTypeUnknownReference);
        continue;
      }
      const auto* child = known(entry) ? dynamic_cast<Pattern*>(AsStructureObject(entry)) : nullptr;
      if (child == nullptr) {
        report(ZEM::InvalidityTypeUnknownReference);
      } else if (first == nullptr) {
        first = child;
      } else if (child->GetObjectType() != first->GetObjectType() ||
                 child->GetOccurrenceCount() != first->GetOccurrenceCount()) {
        report(ZEM::InvalidityTypeInvalidObject);
      }
    }
  // Looks at the whole list, so objects must come in empty for the answer to speak of this pattern
  // alone.
  return objects.empty();
}

namespace {

// The child patterns of a pattern of patterns are its non-null entries.
Pattern* AsChildPattern(Object* entry) {
  return entry != nullptr ? dynamic_cast<Pattern*>(StructureObject::AsStructureObject(entry))
                          : nullptr;
}

// The reference at a position of an occurrence; null outside it or for another object.
Reference* EntryAt(const std::vector<Object*>& occurrence, int position) {
  if (position < 0 || position >= static_cast<int>(occurrence.size())) return nullptr;
  return AsReference(occurrence[position]);
}

}  // namespace

// Collects the images of one face over all occurrences, with position set to its place in the
// occurrence. A face in a child pattern is looked up through the child instead. The search also
// finds ignored faces; the call by index then rejects them and resets position to -1.
bool Pattern::GetPatternedFaces(int32_t tag, int& position, std::vector<Reference*>& out,
                                bool keepEmpty) const {
  if (GetMemberObjectType() != 0)
    return GetPatternedFacesFromParent(tag, position, out, keepEmpty) && !out.empty();
  position = -1;
  out.clear();
  const std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  for (size_t i = 0; i < occurrences.size() && position < 0; ++i)
    for (size_t p = 0; p < occurrences[i].size(); ++p) {
      const Reference* reference = AsReference(occurrences[i][p]);
      if (reference != nullptr && reference->GetEntityTag() == tag) {
        position = static_cast<int>(p);
        break;
      }
    }
  if (position < 0) return false;
  return GetPatternedFacesFromIndex(position, out, keepEmpty) && !out.empty();
}

// With keepEmpty a missing occurrence or an empty slot adds a null. For position 1 and the
// occurrences {A, B}, {} and {C, null} the result is B, null, null, and just B without keepEmpty.
// An occurrence that is present but too short adds nothing in either case. A negative position
// returns before the list is cleared.
bool Pattern::GetPatternedFacesFromIndex(int& position, std::vector<Reference*>& out,
                                         bool keepEmpty) const {
  if (position < 0) return false;
  const PatternFaceType type = GetPatternFaceType(position);
  out.clear();
  if (type == 1) {
    position = -1;
    return false;
  }
  const std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  for (size_t i = 0; i < occurrences.size(); ++i) {
    if (IsOccurrenceMissing(static_cast<int>(i))) {
      if (keepEmpty) out.push_back(nullptr);
      continue;
    }
    if (position >= static_cast<int>(occurrences[i].size())) continue;
    Reference* entry = EntryAt(occurrences[i], position);
    if (entry != nullptr || keepEmpty) out.push_back(entry);
  }
  return !out.empty();
}

// Locates the face by two indices, the occurrence within its child and the position within that,
// then reads the same two indices in each child pattern. A face at occurrence 2, position 1 of one
// child is thus matched with occurrence 2, position 1 of the others.
bool Pattern::GetPatternedFacesFromParent(int32_t tag, int& position,
                                          std::vector<Reference*>& out, bool keepEmpty) const {
  position = -1;
  out.clear();
  const std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  const Pattern* found = nullptr;
  int childOccurrence = -1;
  for (size_t i = 0; i < occurrences.size() && found == nullptr; ++i)
    for (Object* entry : occurrences[i]) {
      const Pattern* child = AsChildPattern(entry);
      if (child == nullptr) continue;
      const std::vector<std::vector<Object*>>& inner = child->GetOccurrences();
      for (size_t c = 0; c < inner.size() && found == nullptr; ++c)
        for (size_t p = 0; p < inner[c].size(); ++p) {
          if (child->GetMemberObjectType() == 0 &&
              child->GetPatternFaceType(static_cast<int>(p)) == 1)
            continue;
          const Reference* reference = AsReference(inner[c][p]);
          if (reference == nullptr || reference->GetEntityTag() != tag) continue;
          found = child;
          childOccurrence = static_cast<int>(c);
          position = static_cast<int>(p);
          break;
        }
      // The inner break leaves only the loop over positions; this one and the loop conditions on
      // found end the rest, so position keeps the first hit.
      if (found != nullptr) break;
    }
  if (found == nullptr) return false;
  if (found->GetPatternFaceType(position) == 1) {
    position = -1;
    return false;
  }
  for (const std::vector<Object*>& occurrence : occurrences) {
    const bool empty = std::none_of(occurrence.begin(), occurrence.end(),
                                    [](Object* entry) { return entry != nullptr; });
    if (empty) {
      if (keepEmpty) out.push_back(nullptr);
      continue;
    }
    for (Object* entry : occurrence) {
      const Pattern* child = AsChildPattern(entry);
      if (child == nullptr) continue;
      // This also covers a child with fewer occurrences than the seed, since an index out of range
      // counts as missing; the access below depends on it.
      if (child->IsOccurrenceMissing(childOccurrence)) {
        if (keepEmpty) out.push_back(nullptr);
        continue;
      }
      // Every child has the seed's length; a shorter one gives no image.
      Reference* image = EntryAt(child->GetOccurrences()[childOccurrence], position);
      if (image != nullptr || keepEmpty) out.push_back(image);
    }
  }
  return !out.empty();
}

// Reads one position in each occurrence of each child and returns the faces in a flat list. The
// result is built aside and moved into out at the end, so a false answer leaves out unchanged.
bool Pattern::ExpandPatternedFacesFromChildren(int position, std::vector<Reference*>& out,
                                               bool keepEmpty) const {
  if (GetMemberObjectType() != 1 || position < 0) return false;
  const Pattern* first = GetFirstChildPattern();
  const int leafCount = first != nullptr ? first->GetOccurrenceCount() : -1;
  std::vector<Reference*> collected;
  std::vector<Object*> entries;
  for (int i = 0; i < GetOccurrenceCount(); ++i) {
    GetFilteredOccurrence(i, entries);
    const Pattern* child = entries.size() == 1 ? AsChildPattern(entries[0]) : nullptr;
    if (child == nullptr) {
      // A lost occurrence is padded with as many nulls as the first child has occurrences, which
      // keeps the blocks aligned. With three children of four occurrences and the second one
      // removed, entries 4 to 7 are null and the third child still starts at 8.
      if (keepEmpty && leafCount > 0) collected.insert(collected.end(), leafCount, nullptr);
      continue;
    }
    for (const std::vector<Object*>& inner : child->GetOccurrences()) {
      Reference* value = inner.empty() ? nullptr : EntryAt(inner, position);
      if (value != nullptr || keepEmpty) collected.push_back(value);
    }
  }
  out = std::move(collected);
  return true;
}

// ---- Face types and filtered views ----

bool Pattern::IdentifyPatternFaceTypes(const std::vector<Object*>& occurrence, int position) {
  if (position < 0 || position >= static_cast<int>(occurrence.size())) return false;
  // Type 1 is sticky: a position ignored because of one occurrence stays ignored when later
  // occurrences are placed.
  if (GetMemberObjectType() == 0 && GetPatternFaceType(position) == 1) return true;
  Reference* reference = AsReference(occurrence[position]);
  if (reference == nullptr) return false;
  const int32_t tag = reference->GetEntityTag();
  Interaction* session = GetInteraction();
  std::vector<int32_t> unders;
  if (tag != 0 && session != nullptr && !session->TopolHasRigidFeature(tag)) {
    // Chamfers are asked for only when the face has no blend unders; the list is emptied first so
    // that the count below sees the unders of one kind.
    if (!session->EntityGetBlendUnders(tag, unders) || unders.empty()) {
      unders.clear();
      EntityIdentifyChamfersOptions options = session->GetDefaultEntityIdentifyChamfersOptions();
      session->EntityGetChamferUnders(tag, unders, &options, nullptr);
    }
  }
  // A blend or chamfer that rests partly on faces outside its occurrence does not repeat with
  // it: some of its unders are in the occurrence and some are not.
  const int n = static_cast<int>(unders.size());
  // Starts from all unders and takes one off for each found in the occurrence. With unders 10 and
  // 11 and only 10 present, outside is 1 of 2 and the type becomes 1. Both present gives 0, none
  // present gives 2 of 2, and both of these give type 2, as does a face without unders.
  int outside = n;
  for (int32_t under : unders)
    for (Object* entry : occurrence)
      if (Reference* other = AsReference(entry); other != nullptr && other->GetEntityTag() == under)
        --outside;
  return SetPatternFaceType(outside > 0 && outside < n ? 1 : 2, position);
}

// The return value says whether filtering was applied, not whether the call succeeded; out is
// filled either way.
bool Pattern::GetFilteredOccurrences(std::vector<std::vector<Object*>>& out) const {
  if (!HasPatternFacesToIgnore()) {
    out = GetOccurrences();
    return false;
  }
  out.assign(GetOccurrences().size(), {});
  for (size_t i = 0; i < out.size(); ++i) GetFilteredOccurrence(static_cast<int>(i), out[i]);
  return true;
}

void Pattern::GetFilteredFaces(std::vector<Reference*>& out) const {
  out.clear();
  VisitedSet visited;
  VisitFilteredFaces([&out](Reference* face) { out.push_back(face); }, -1, visited);
}

void Pattern::GetFilteredFaces(std::vector<RefDefBehaviourPair>& out) const {
  out.clear();
  const std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  if (!occurrences.empty()) out.reserve(occurrences.size() * occurrences.front().size());
  VisitedSet visited;
  VisitFilteredFaces([&out](Reference* face) { out.push_back(face->GetRefDefBehaviourPair()); },
                     -1, visited);
}

// The result has one list per occurrence, and unused ones stay empty, so an index into it is still
// an occurrence index.
void Pattern::GetFilteredFacesOfOccurrences(std::vector<std::vector<Reference*>>& out) const {
  out.assign(GetOccurrences().size(), {});
  std::vector<int> used;
  GetUsedOccurrenceIndices(used);
  for (int k : used)
    if (k >= 0 && k < static_cast<int>(out.size())) GetFilteredFacesFromOccurrence(k, out[k]);
}

// Keeps occurrence indices like the method above, which lets GetMostCompleteOccurrence return a
// list index as its answer.
void Pattern::GetUsedFilteredOccurrences(std::vector<std::vector<Object*>>& out) const {
  out.assign(GetOccurrences().size(), {});
  std::vector<int> used;
  GetUsedOccurrenceIndices(used);
  for (int k : used)
    if (k >= 0 && k < static_cast<int>(out.size())) GetFilteredOccurrence(k, out[k]);
}

void Pattern::GetFilteredFacesOfUnusedOccurrences(std::vector<Reference*>& out) const {
  out.clear();
  std::vector<int> used;
  GetUsedOccurrenceIndices(used);
  const int count = GetOccurrenceCount();
  // This shortcut compares lengths only, so it counts on an index list without repeats.
  if (static_cast<int>(used.size()) >= count) return;
  const std::set<int> listed(used.begin(), used.end());
  std::vector<Reference*> faces;
  for (int i = 0; i < count; ++i) {
    if (listed.count(i) != 0) continue;
    // The call clears faces first, even when it fails, so nothing from the previous occurrence is
    // added again.
    GetFilteredFacesFromOccurrence(i, faces);
    out.insert(out.end(), faces.begin(), faces.end());
  }
}

// ---- Placing members, as the kinds do ----

void Pattern::PlaceOccurrence(const std::vector<Object*>& objects, int occurrence) {
  MarkModified();
  std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  const std::vector<Object*> old = std::move(occurrences[occurrence]);
  // The old members are released before the new ones are bound; in the other order a member
  // present in both lists would lose its new binding.
  ReleaseMembers(old);
  occurrences[occurrence] = objects;
  // The types must cover the new positions before they are identified, as SetPatternFaceType
  // refuses a position past the end. Types already set are kept, new positions start at 0.
  if (!objects.empty() && m_faceTypes.size() != objects.size())
    m_faceTypes.resize(objects.size(), 0);
  bool bound = false;
  for (size_t k = 0; k < objects.size(); ++k) {
    Object* entry = objects[k];
    if (entry == nullptr) {
      // A gap cannot be examined, so an untyped position gets type 2 and stays visible in the
      // filtered views; a type set earlier is kept.
      if (k < m_faceTypes.size() && m_faceTypes[k] == 0) m_faceTypes[k] = 2;
      continue;
    }
    IdentifyPatternFaceTypes(objects, static_cast<int>(k));
    if (entry->GetObjectType() == ZEM::ObjectTypeReference) {
      if (auto* reference = dynamic_cast<Reference*>(entry)) {
        SetMemberObjectType(0);
        reference->AddObject(this);
        bound = true;
      }
      continue;
    }
    SetMemberObjectType(1);
    // Every child structure knows its holder, so that its destruction empties the slot here.
    if (StructureObject* child = AsStructureObject(entry)) {
      child->AddStructureObjectParent(this);
      bound = true;
    }
  }
  // If nothing could be bound, for instance when the entries are all null, the occurrence is
  // stored as empty, the same form RemoveReference leaves behind.
  if (!objects.empty() && !bound) occurrences[occurrence].clear();
  // Needed besides MarkModified at the top, which ran before the entries changed and does not
  // touch the position map.
  ClearCaches();
}

void Pattern::ReleaseMembers(const std::vector<Object*>& members) {
  for (Object* member : members)
    if (member != nullptr) ReleaseMember(member);
}

// Each entry overwrites the kind, so the last one decides and a null counts as a structure. An
// empty seed leaves the kind as it was.
void Pattern::SetMemberKindFromSeed(const std::vector<Object*>& seed) {
  for (Object* entry : seed)
    SetMemberObjectType(
        entry != nullptr && entry->GetObjectType() == ZEM::ObjectTypeReference ? 0 : 1);
}

// Compares only the occurrences both patterns have and returns the first difference. Zero
// therefore does not mean equal counts; a caller that cares must compare those itself.
int Pattern::CompareOccurrences(const Pattern* other, CompareMode mode) const {
  for (int i = 0; i < GetOccurrenceCount() && i < other->GetOccurrenceCount(); ++i) {
    const std::vector<Object*>& a = GetOccurrences()[i];
    const std::vector<Object*>& b = other->GetOccurrences()[i];
    // The entries are copied because a vector of Object pointers does not convert to one of
    // TaggedEntity pointers.
    std::vector<TaggedEntity*> mine(a.begin(), a.end()), others(b.begin(), b.end());
    if (const int r = CompareObjectVectors(mine, others, mode); r != 0) return r;
  }
  return 0;
}

}  // namespace ZEMUNIT015
