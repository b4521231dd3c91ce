/*
 * Builds, edits, stores and compares a pattern whose occurrences are turns about one axis
 * reference. The factories file the pattern in the session first, then attach the axis and put the
 * seed in occurrence 0. The axis and the pattern point at each other, so the methods that change
 * the axis keep both sides in step, while journal copies hold the bare pointer. Transforms are not
 * stored: they are worked out from the spacing and the axis line the kernel gives at that moment.
 * Edits to the occurrence list end in ClearCaches.
 */
#include "model/objects/CircularPattern.h"

#include <algorithm>
#include <cmath>

#include "foundation/Dir.h"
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

// Two pi, so spacings are in radians.
constexpr double kFullTurn = 6.283185307179586;

// The kernel's axis line of the reference's entity; false when it has none.
bool AxisLine(Interaction* session, const Reference* axis, Vec& position, Dir& direction) {
  if (axis == nullptr) return false;
  // A pattern without a session, such as a journal copy, still gets a kernel helper of its own.
  LXUtils local;
  LXUtils& lx = session != nullptr ? session->GetLXUtils() : local;
  return lx.GetAnalyticData(axis->GetEntityTag(), nullptr, nullptr, &position, &direction, nullptr,
                            nullptr, nullptr, nullptr, nullptr) != 0;
}

bool IsKnownAction(ZEM::EditFacePatternActionType action) {
  return action == ZEM::EditFacePatternActionTypeKeep ||
         action == ZEM::EditFacePatternActionTypeRemove ||
         action == ZEM::EditFacePatternActionTypeInsert;
}

}  // namespace

// A negative count gives no occurrences. A closed pattern of 4 gets 6.283 / 4, about 1.571,
// whatever spacing was passed; a closed one of 0 or 1 gets 0, which also avoids the division by
// zero.
CircularPattern::CircularPattern(Interaction* session, int count, double spacing, bool closed)
    : Pattern(session), m_spacing(spacing), m_closed(closed) {
  SetObjectType(kObjectType);
  GetOccurrences().assign(std::max(count, 0), {});
  if (closed) m_spacing = count > 1 ? kFullTurn / count : 0.0;
  if (session != nullptr) ObjectCreated();
}

CircularPattern* CircularPattern::CreateClosed(Interaction* session, std::vector<Object*>& seed,
                                               int count, Reference* axis) {
  return CreateOpenOrClosed(session, seed, count, 0.0, true, axis);
}

CircularPattern* CircularPattern::CreateOpen(Interaction* session, std::vector<Object*>& seed,
                                             int count, double spacing, Reference* axis) {
  return CreateOpenOrClosed(session, seed, count, spacing, false, axis);
}

CircularPattern* CircularPattern::CreateOpenOrClosed(Interaction* session,
                                                     std::vector<Object*>& seed, int count,
                                                     double spacing, bool closed,
                                                     Reference* axis) {
  auto* pattern = new CircularPattern(session, count, spacing, closed);
  pattern->RegisterWithInteraction();
  if (axis != nullptr) pattern->SetAxisReference(axis);
  // With a count of 0 there is no occurrence 0, so SetOccurrence refuses and the seed is not
  // placed.
  pattern->SetOccurrence(seed, 0);
  pattern->SetMemberKindFromSeed(seed);
  return pattern;
}

SerializableObject* CircularPattern::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* pattern = new CircularPattern(session, 0, 0.0, false);
  // The pattern is filed before its contents are read, so a failed read has to take it out again
  // through Destroy.
  pattern->RegisterWithInteraction();
  if (!pattern->Serialize(io)) {
    pattern->Destroy();
    return nullptr;
  }
  return pattern;
}

CircularPattern* CircularPattern::CreateInvalid(Interaction* session, int kind) {
  if (kind != 0 && kind != 1) return nullptr;
  auto* pattern = new CircularPattern(session, 0, 0.0, false);
  pattern->RegisterWithInteraction();
  // The session stands where a model object belongs: only the validity checks may look.
  auto* notAnObject = reinterpret_cast<Object*>(session);
  if (kind == 0) {
    pattern->GetOccurrences().push_back({nullptr, notAnObject});
  } else {
    pattern->GetOccurrences().push_back({nullptr});
    pattern->m_axis = reinterpret_cast<Reference*>(session);
  }
  return pattern;
}

// The usual Destroy would call RemoveObject on m_axis, which in a pattern of kind 1 is really the
// session; going straight to the base class avoids that call.
void CircularPattern::DestroyInvalid() { TaggedEntity::Destroy(); }

bool CircularPattern::GetAxis(Vec& position, Dir& direction) {
  return AxisLine(GetInteraction(), m_axis, position, direction);
}

// Null is ignored rather than clearing the axis; RemoveReference is the way to drop it.
void CircularPattern::SetAxisReference(Reference* axis) {
  if (axis == nullptr) return;
  MarkModified();
  // The old axis is let go, so that it keeps no pointer to this pattern.
  if (m_axis != nullptr) m_axis->RemoveObject(this);
  m_axis = axis;
  axis->AddObject(this);
}

bool CircularPattern::SetSpacing(double radians) {
  if (m_axis == nullptr) return false;
  MarkModified();
  m_spacing = radians;
  return true;
}

bool CircularPattern::SetOccurrence(std::vector<Object*>& objects, int occurrence) {
  if (occurrence < 0 || occurrence >= GetOccurrenceCount()) return false;
  PlaceOccurrence(objects, occurrence);
  return true;
}

bool CircularPattern::CheckValidity(std::vector<TaggedEntity*>& objects,
                                    std::vector<ZEM::InvalidityType>& codes) {
  Object::CheckValidity(objects, codes);
  CheckStructureValidity(objects, codes);
  CheckValidityOfObject(m_axis, objects, codes);
  if (GetObjectType() != kObjectType) {
    objects.push_back(this);
    codes.push_back(ZEM::InvalidityTypeInvalidObject);
  }
  // The answer depends on the whole list, so entries the caller left in objects make it false even
  // when this pattern adds none.
  return objects.empty();
}

RollableEntity* CircularPattern::RollbackCreateState() {
  // Without a session the constructor reports no creation, so the copy does not show up as a new
  // object.
  auto* state = new CircularPattern(nullptr, 0, 0.0, false);
  CopyToState(state);
  return state;
}

void CircularPattern::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<CircularPattern*>(state) != nullptr) RestoreState(state);
}

void CircularPattern::CopyToState(RollableEntity* state) {
  Pattern::CopyToState(state);
  if (auto* copy = dynamic_cast<CircularPattern*>(state)) {
    copy->m_spacing = m_spacing;
    copy->m_closed = m_closed;
    // The pointer is copied without AddObject, so the axis does not know of the copy.
    copy->m_axis = m_axis;
  }
}

void CircularPattern::RestoreState(RollableEntity* state) {
  Pattern::RestoreState(state);
  if (auto* copy = dynamic_cast<CircularPattern*>(state)) {
    m_spacing = copy->m_spacing;
    m_closed = copy->m_closed;
    m_axis = copy->m_axis;
  }
}

void CircularPattern::Destroy() {
  // The axis is released while this pattern still exists, so that it keeps no pointer to a
  // destroyed object.
  if (m_axis != nullptr) m_axis->RemoveObject(this);
  StructureObject::Destroy();
}

// The first difference decides, in the order count, spacing, closed, axis, occurrences. Counts of
// 3 and 5 give -2, and a closed pattern sorts after an open one of equal spacing.
int CircularPattern::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* theirs = other != nullptr && other->GetObjectType() == kObjectType
                     ? dynamic_cast<CircularPattern*>(other)
                     : nullptr;
  if (theirs == nullptr) return 1;
  r = GetOccurrenceCount() - theirs->GetOccurrenceCount();
  if (r != 0) return r;
  r = CompareDoublesTight(m_spacing, theirs->m_spacing);
  if (r != 0) return r;
  if (m_closed != theirs->m_closed) return m_closed ? 1 : -1;
  r = CompareObjectPointers(m_axis, theirs->m_axis, mode);
  if (r != 0) return r;
  if ((r = CompareOccurrences(theirs, mode)) != 0) return r;
  return 0;
}

// Losing the axis leaves no line to turn about, so the spacing becomes 0 and the pattern shrinks
// to its seed. Other references are left to the base class.
void CircularPattern::RemoveReference(Reference* reference) {
  Pattern::RemoveReference(reference);
  if (reference == nullptr || reference != m_axis) return;
  MarkModified();
  m_axis->RemoveObject(this);
  m_axis = nullptr;
  std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  m_spacing = 0.0;
  // Without this return, the resize below would create an occurrence in an empty pattern.
  if (occurrences.empty()) return;
  // Without its axis the pattern keeps only its seed.
  for (size_t i = 1; i < occurrences.size(); ++i) ReleaseMembers(occurrences[i]);
  occurrences.resize(1);
  ClearCaches();
}

void CircularPattern::AppendDefiningReferences(std::vector<Reference*>& out) {
  if (m_axis != nullptr) out.push_back(m_axis);
}

// The groups are keyed by a number of faces, and positions of face type 1 do not count towards it.
// With 5 faces per occurrence, one of them of type 1, the key is 4; if that group holds 0, 2, 3,
// then 0 and 2 are appended. Fewer than two candidates leave out unchanged.
void CircularPattern::SelectReferenceOccurrences(const std::map<int, std::vector<int>>& groups,
                                                 int facesPerOccurrence, std::vector<int>& out) {
  int ignored = 0;
  for (int position = 0; position < facesPerOccurrence; ++position)
    if (GetPatternFaceType(position) == 1) ++ignored;
  auto group = groups.find(facesPerOccurrence - ignored);
  if (group == groups.end() || group->second.size() < 2) return;
  out.push_back(group->second[0]);
  out.push_back(group->second[1]);
}

// The actions are read along the old occurrences: Keep and Remove each use up one, Keep and Insert
// each fill one new place. With 3 occurrences, Keep, Remove, Insert, Keep gives old 0, an empty
// one, old 2.
bool CircularPattern::ApplyEditPatternActions(
    std::vector<ZEM::EditFacePatternActionType>& actions) {
  int old = 0, fresh = 0;
  for (ZEM::EditFacePatternActionType action : actions) {
    if (!IsKnownAction(action)) return false;
    if (action != ZEM::EditFacePatternActionTypeInsert) ++old;
    if (action != ZEM::EditFacePatternActionTypeRemove) ++fresh;
  }
  // Everything is checked before the first change, so a refused list of actions leaves the pattern
  // as it was.
  if (old != GetOccurrenceCount()) return false;
  MarkModified();
  std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  std::vector<std::vector<Object*>> previous = std::move(occurrences);
  occurrences.assign(fresh, {});
  size_t from = 0, to = 0;
  for (ZEM::EditFacePatternActionType action : actions) {
    if (action == ZEM::EditFacePatternActionTypeKeep) {
      occurrences[to++] = std::move(previous[from++]);
    } else if (action == ZEM::EditFacePatternActionTypeRemove) {
      ReleaseMembers(previous[from++]);
    } else {
      ++to;
    }
  }
  ClearCaches();
  // When no occurrence is left the pattern destroys itself and the answer is still true, so the
  // caller must not count on the pattern afterwards.
  if (occurrences.empty()) Destroy();
  return true;
}

bool CircularPattern::GetOccurrenceTransform(int from, int to, Xform& xform) {
  const int count = GetOccurrenceCount();
  if (from < 0 || from >= count || to < 0 || to >= count) return false;
  Vec p;
  Dir d;
  // Without an axis a turn has no line to turn about: only the identity can be answered.
  const bool hasAxis = AxisLine(GetInteraction(), m_axis, p, d);
  if (!hasAxis && from != to) return false;
  if (!hasAxis) {
    xform = Xform::Identity();
    return true;
  }
  // The angle is signed: with a spacing of 0.5, going from 3 to 1 turns by -1.0.
  const double angle = (to - from) * m_spacing;
  Xform::SetRotationSinCos(xform, d, std::sin(angle), std::cos(angle));
  const Vec turned = Xform::RotateVec(xform, p);
  // The rotation alone turns about the origin; the translation p - R p keeps the axis point p in
  // place. For a quarter turn about z through (1, 0, 0), the turned point is (0, 1, 0) and the
  // translation (1, -1, 0), which brings it back.
  xform.t[0] = p.x - turned.x;
  xform.t[1] = p.y - turned.y;
  xform.t[2] = p.z - turned.z;
  return true;
}

// Index 0 of the two paths is a step in this pattern and index 1 a step in the child pattern held
// by the target occurrence; deeper levels are not looked at. Empty paths give false, and so does a
// to path that is shorter within these two levels.
bool CircularPattern::ComposePositionTransform(const std::vector<int>& from,
                                               const std::vector<int>& to, Xform& xform) {
  Xform a = Xform::Identity(), b = Xform::Identity();
  bool result = false;
  for (size_t k = 0; k < from.size() && k < 2; ++k) {
    if (k >= to.size()) {
      result = false;
      break;
    }
    if (k == 0) {
      result = GetOccurrenceTransform(from[0], to[0], a);
    } else {
      std::vector<Object*> entries;
      GetOccurrence(to[0], entries, true);
      auto* child = entries.empty() ? nullptr
                                    : dynamic_cast<Pattern*>(AsStructureObject(entries.front()));
      result = child != nullptr && child->GetOccurrenceTransform(0, to[1], b);
    }
    if (!result) break;
  }
  if (result) Xform::Compose(a, b, a);
  // The result is combined with what xform already holds, so the caller must pass an initialised
  // transform.
  Xform::Compose(xform, a, xform);
  return result;
}

bool CircularPattern::IsSupportedForSparseSolving(bool firstOnly, bool) {
  if (Pattern::IsFullyRigid(this)) return false;
  const int mode = GetRigidOccurrences() ? (firstOnly ? 2 : 3) : (firstOnly ? 1 : 0);
  bool complete = true;
  return GetOccurrenceCompleteness(mode, complete) && complete;
}

bool CircularPattern::IsExtremeOccurrencePosition(const PatternPosition& position) {
  const int occurrence = position.GetOccurrenceIndex();
  return occurrence == 0 || occurrence == GetOccurrenceCount() - 1;
}

bool CircularPattern::AreAllOccurrencesComplete() {
  for (const std::vector<Object*>& occurrence : GetOccurrences())
    if (occurrence.empty() || std::find(occurrence.begin(), occurrence.end(), nullptr) !=
                                  occurrence.end())
      return false;
  return true;
}

// ---- Snapshot element "CircularFacePattern" ----

bool CircularPattern::Serialize(SnapshotXMLIO& io) {
  // One code path both writes and reads, so the order of the calls is the order of the format. The
  // attributes come first because the loop below needs the count, and a read also needs the list
  // sized before its occurrences are filled.
  if (!io.BeginElement("CircularFacePattern", -1)) return false;
  const bool reading = io.IsReading();
  bool ok = SerializableObject::Serialize(io);
  int count = GetOccurrenceCount();
  ok = ok && io.DoIO("occurrenceCount", count) && io.DoIO("spacing", m_spacing, 16) &&
       io.DoIO("isClosed", m_closed, false);
  int axisId = m_axis != nullptr ? m_axis->GetEntityId() : 0;
  ok = ok && io.DoIOIDReference("axisRef", axisId);
  bool rigidPresent = false, rigid = false, behaviourPresent = false;
  ok = ok && ReadRigidOccurrencesAttribute(io, rigidPresent, rigid) &&
       SerializeBehaviour(io, behaviourPresent);
  if (ok && reading) {
    // The count comes from the file: it must be one the elements below can fill.
    ok = count >= 0 && count <= io.GetChildElementCount("Occurrence");
    if (ok) {
      GetOccurrences().assign(count, {});
      // An id that finds no entity, or one of another type, leaves the pattern without an axis but
      // does not fail the read.
      m_axis = axisId != 0 ? dynamic_cast<Reference*>(
                                 SnapshotXMLIO::FindEntityById(GetInteraction(), axisId))
                           : nullptr;
      if (m_axis != nullptr && m_axis->GetObjectType() != ZEM::ObjectTypeReference)
        m_axis = nullptr;
      if (m_axis != nullptr) m_axis->AddObject(this);
    }
  }
  for (int i = 0; ok && i < count; ++i) {
    if (!io.BeginElement("Occurrence", -1)) {
      ok = false;
      break;
    }
    int index = i;
    std::vector<Object*> members;
    if (!reading) members = GetOccurrences()[i];
    bool isStructure = false;
    // The index is read but not used for placing: the order of the elements decides which
    // occurrence is filled.
    ok = io.DoIO("index", index) && SerializeOccurrenceMembers(io, members, i, isStructure);
    if (ok && reading) SetOccurrence(members, i);
    io.EndElement();
    if (ok && reading) ok = ServePendingOccurrenceMembers(io, this);
  }
  // Changing the spacing becomes the default only if FixReadBehaviour answers false, the members
  // have no object type, no structure is the parent and the behaviour is still all rigid.
  if (ok && reading && !FixReadBehaviour(rigidPresent, rigid, behaviourPresent) &&
      GetMemberObjectType() == 0 && GetStructureObjectParents().empty() &&
      GetStructureObjectBehaviour().first == ZEM::StructureObjectBehaviourTypeAllRigid)
    SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
  io.EndElement();
  return ok;
}

}  // namespace ZEMUNIT015
