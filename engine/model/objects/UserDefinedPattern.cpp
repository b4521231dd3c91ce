/*
 * Keeps a pattern as two parallel lists, the occurrences' faces and one rigid transform for each,
 * with occurrence 0 as the seed the others are measured from. Creating and reading both end in
 * AddOccurrence, which checks the list, binds the references to the pattern and drops the caches.
 * Deleting reverses this and measures the transforms again if the seed goes. Rollback, comparison
 * and the snapshot carry the transforms along with the occurrences, because an index must mean the
 * same in both lists.
 */
#include "model/objects/UserDefinedPattern.h"

#include <algorithm>
#include <cstring>

#include "finders/clones/CloneFeatureFinderUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "xml/DoIOObjectReference.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

UserDefinedPattern::UserDefinedPattern(Interaction* session) : Pattern(session) {
  SetObjectType(kObjectType);
  GetOccurrences().reserve(10);
  m_transforms.reserve(10);
  // Rollback states are built with a null session, so making one is not reported as a creation.
  if (session != nullptr) ObjectCreated();
}

UserDefinedPattern* UserDefinedPattern::Create(Interaction* session, std::vector<Object*>& seed) {
  auto* pattern = new UserDefinedPattern(session);
  pattern->RegisterWithInteraction();
  // The seed fixes the length that every later occurrence must have.
  pattern->AddOccurrence(seed, Xform::Identity());
  return pattern;
}

SerializableObject* UserDefinedPattern::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* pattern = new UserDefinedPattern(session);
  pattern->RegisterWithInteraction();
  if (!pattern->Serialize(io)) {
    // The pattern is already registered at this point, so a failed read has to go through Destroy.
    pattern->Destroy();
    return nullptr;
  }
  return pattern;
}

UserDefinedPattern* UserDefinedPattern::CreateInvalid(Interaction* session) {
  auto* pattern = new UserDefinedPattern(session);
  pattern->RegisterWithInteraction();
  // The session stands where a model object belongs: only the validity checks may look.
  pattern->GetOccurrences().push_back({nullptr, reinterpret_cast<Object*>(session)});
  return pattern;
}

// Calls the root teardown directly, because StructureObject::Destroy would walk the members and
// meet the session pointer among them.
void UserDefinedPattern::DestroyInvalid() { TaggedEntity::Destroy(); }

// All checks come before MarkModified, so a refusal changes nothing. After a seed of three faces a
// list of two is refused; null entries are allowed and hold a face's place.
bool UserDefinedPattern::AddOccurrence(std::vector<Object*>& objects, const Xform& transform) {
  std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  if (occurrences.size() != m_transforms.size()) return false;
  if (!occurrences.empty() && objects.size() != occurrences.front().size()) return false;
  // Only references are members here; anything else would be bound as one.
  for (Object* entry : objects)
    if (entry != nullptr && entry->GetObjectType() != ZEM::ObjectTypeReference) return false;
  MarkModified();
  occurrences.push_back(objects);
  m_transforms.push_back(transform);
  std::vector<PatternFaceType>& types = MutablePatternFaceTypes();
  // Sized by the first non-empty occurrence, with new entries at 0.
  if (!objects.empty() && types.size() != objects.size()) types.resize(objects.size(), 0);
  for (size_t k = 0; k < objects.size(); ++k) {
    if (objects[k] == nullptr) {
      // A missing face sets the type only while it is still 0; a value found from another
      // occurrence stays.
      if (types[k] == 0) types[k] = 2;
      continue;
    }
    IdentifyPatternFaceTypes(objects, static_cast<int>(k));
    // The cast relies on the type check above, which let only references and nulls through.
    static_cast<Reference*>(objects[k])->AddObject(this);
  }
  ClearCaches();
  return true;
}

// The pointer leads into m_transforms, so it must not be kept across adding or deleting an
// occurrence. Both lengths are tested because the lists can differ.
const Xform* UserDefinedPattern::GetOccurrenceXform(int occurrence) const {
  if (occurrence < 0 || occurrence >= GetOccurrenceCount() ||
      occurrence >= static_cast<int>(m_transforms.size()))
    return nullptr;
  return &m_transforms[occurrence];
}

void UserDefinedPattern::SetOccurrenceXform(int occurrence, const Xform& transform) {
  if (GetOccurrenceXform(occurrence) == nullptr) return;
  MarkModified();
  m_transforms[occurrence] = transform;
}

int UserDefinedPattern::DeleteOccurrence(int occurrence) {
  std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  if (occurrence < 0 || occurrence >= static_cast<int>(occurrences.size())) return 1;
  MarkModified();
  // With a single occurrence there is no successor to become the seed, so nothing is measured
  // again.
  if (occurrence == 0 && occurrences.size() >= 2 && m_transforms.size() >= 2) {
    // Occurrence 1 becomes the seed: every later transform is taken relative to it.
    Xform v;
    // The inverse has to be taken before entry 1 is overwritten with the identity. For plain
    // shifts of 0, 10, 20 and 30 it is -10, the later entries become 10 and 20, and after the
    // erase the list reads 0, 10, 20.
    CloneFeatureFinderUtils::InvertTransform(m_transforms[1], v);
    m_transforms[1] = Xform::Identity();
    for (size_t k = 2; k < m_transforms.size(); ++k) Xform::Compose(m_transforms[k], m_transforms[k], v);
  }
  // Released before the erase, after which this index would name the next occurrence.
  ReleaseMembers(occurrences[occurrence]);
  occurrences.erase(occurrences.begin() + occurrence);
  if (occurrence < static_cast<int>(m_transforms.size()))
    m_transforms.erase(m_transforms.begin() + occurrence);
  ClearCaches();
  return 0;
}

// Later occurrences move down by one, so a caller clearing several should start with the highest
// number.
bool UserDefinedPattern::ClearOccurrence(int occurrence) {
  const bool cleared = Pattern::ClearOccurrence(occurrence);
  if (cleared) DeleteOccurrence(occurrence);
  return cleared;
}

bool UserDefinedPattern::GetOccurrenceTransform(int from, int to, Xform& xform) {
  const Xform* a = GetOccurrenceXform(from);
  const Xform* b = GetOccurrenceXform(to);
  if (a == nullptr || b == nullptr) return false;
  Xform inverse;
  CloneFeatureFinderUtils::InvertTransform(*a, inverse);
  // Undoes the transform of from, then applies that of to: for shifts of 10 and 30 the result is
  // 20.
  Xform::Compose(xform, *b, inverse);
  return true;
}

bool UserDefinedPattern::CheckValidity(std::vector<TaggedEntity*>& objects,
                                       std::vector<ZEM::InvalidityType>& codes) {
  Object::CheckValidity(objects, codes);
  CheckStructureValidity(objects, codes);
  if (GetObjectType() != kObjectType) {
    objects.push_back(this);
    codes.push_back(ZEM::InvalidityTypeInvalidObject);
  }
  // Tests the whole list, so entries the caller had already put there also give false.
  return objects.empty();
}

RollableEntity* UserDefinedPattern::RollbackCreateState() {
  auto* state = new UserDefinedPattern(nullptr);
  CopyToState(state);
  return state;
}

void UserDefinedPattern::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<UserDefinedPattern*>(state) != nullptr) RestoreState(state);
}

void UserDefinedPattern::CopyToState(RollableEntity* state) {
  Pattern::CopyToState(state);
  if (auto* copy = dynamic_cast<UserDefinedPattern*>(state)) copy->m_transforms = m_transforms;
}

void UserDefinedPattern::RestoreState(RollableEntity* state) {
  Pattern::RestoreState(state);
  if (auto* copy = dynamic_cast<UserDefinedPattern*>(state)) m_transforms = copy->m_transforms;
}

// Compares the cheap things first: base result, type, occurrence count, members, then transforms.
// An object of another type gives 1 from either side.
int UserDefinedPattern::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* theirs = other != nullptr && other->GetObjectType() == kObjectType
                     ? dynamic_cast<UserDefinedPattern*>(other)
                     : nullptr;
  if (theirs == nullptr) return 1;
  if ((r = GetOccurrenceCount() - theirs->GetOccurrenceCount()) != 0) return r;
  if ((r = CompareOccurrences(theirs, mode)) != 0) return r;
  r = static_cast<int>(m_transforms.size()) - static_cast<int>(theirs->m_transforms.size());
  if (r != 0) return r;
  for (size_t k = 0; k < m_transforms.size(); ++k) {
    if (Xform::IsEqual(m_transforms[k], theirs->m_transforms[k])) continue;
    // Byte-wise over the twelve stored numbers, rotation rows first.
    double mine[12], others[12];
    std::copy(m_transforms[k].r, m_transforms[k].r + 9, mine);
    std::copy(m_transforms[k].t, m_transforms[k].t + 3, mine + 9);
    std::copy(theirs->m_transforms[k].r, theirs->m_transforms[k].r + 9, others);
    std::copy(theirs->m_transforms[k].t, theirs->m_transforms[k].t + 3, others + 9);
    // Reached only for transforms that IsEqual tells apart. The byte order gives a repeatable
    // sign, not a numeric ranking of the values.
    const int bytes = std::memcmp(mine, others, sizeof(mine));
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
  }
  return 0;
}

// ---- Snapshot element "UserDefinedFacePattern" ----

bool UserDefinedPattern::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("UserDefinedFacePattern", -1)) return false;
  const bool reading = io.IsReading();
  Interaction* session = GetInteraction();
  // Writing walks the transforms only as far as they go with the occurrences.
  std::vector<std::vector<Object*>> occurrences;
  std::vector<Xform> transforms;
  if (!reading) {
    const size_t count = std::min(GetOccurrences().size(), m_transforms.size());
    occurrences.assign(GetOccurrences().begin(), GetOccurrences().begin() + count);
    transforms.assign(m_transforms.begin(), m_transforms.begin() + count);
  }
  int count = static_cast<int>(occurrences.size());
  // Reading and writing share this attribute name, so its spelling is part of the format.
  bool ok = SerializableObject::Serialize(io) && io.DoIO("occcurrenceCount", count);
  bool rigidPresent = false, rigid = false;
  ok = ok && ReadRigidOccurrencesAttribute(io, rigidPresent, rigid);
  if (ok && reading) {
    // The count comes from the file: no more than the elements below can fill.
    ok = count >= 0 && count <= io.GetChildElementCount("Occurrence");
    if (ok) {
      occurrences.assign(count, {});
      transforms.assign(count, Xform::Identity());
    }
  }
  for (int i = 0; ok && i < count; ++i) {
    if (!io.BeginElement("Occurrence", -1)) {
      ok = false;
      break;
    }
    std::vector<Reference*> members;
    if (!reading)
      for (Object* entry : occurrences[i]) members.push_back(dynamic_cast<Reference*>(entry));
    ok = DoIOObjectReferenceVector(session, io, "OccRef", "referenceRef", members) &&
         io.DoIO(transforms[i], true);
    if (reading) {
      occurrences[i].assign(members.begin(), members.end());
      // Every occurrence must be as long as the first, the same rule AddOccurrence applies.
      ok = ok && occurrences[i].size() == occurrences[0].size();
    }
    io.EndElement();
  }
  if (ok && reading) {
    // Without the attribute the behaviour set at construction stays.
    if (rigidPresent)
      SetStructureObjectBehaviourType(rigid ? ZEM::StructureObjectBehaviourTypeChangeSpacing
                                            : ZEM::StructureObjectBehaviourTypeChangeLeafShape,
                                      rigid ? 1 : -1);
    for (int i = 0; ok && i < count; ++i) ok = AddOccurrence(occurrences[i], transforms[i]);
  }
  // Also reached after a failure, to close the element opened at the top.
  io.EndElement();
  return ok;
}

}  // namespace ZEMUNIT015
