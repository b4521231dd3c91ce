// The parts of the pattern kinds' snapshot elements that they share: the behaviour pair, the
// members of one "Occurrence" element, and the children that patterns read earlier wait for.
#include <algorithm>

#include "foundation/EnumTexts.h"
#include "model/base/Reference.h"
#include "model/objects/Pattern.h"
#include "session/Interaction.h"
#include "xml/DoIOObjectReference.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

// Handles both directions. On reading, present tells whether the type text was there; without it
// the type becomes AllRigid. The pattern is changed only after both values were read, so a failed
// read leaves its behaviour as it was.
bool Pattern::SerializeBehaviour(SnapshotXMLIO& io, bool& present) {
  present = false;
  auto [type, level] = GetStructureObjectBehaviour();
  std::string text;
  if (!io.IsReading()) text = EnumToText(type);
  if (!io.DoIO("structureObjectBehaviourType", text)) return false;
  if (io.IsReading()) {
    present = !text.empty();
    type = present ? TextToEnum<ZEM::StructureObjectBehaviourType>(text)
                   : ZEM::StructureObjectBehaviourTypeAllRigid;
  }
  if (!io.DoIO("changeSpacingLevel", level)) return false;
  if (io.IsReading()) SetStructureObjectBehaviourType(type, level);
  return true;
}

// Applies only to a pattern of faces without parents. A behaviour read without a rigid flag is
// kept. A rigid flag alone gives ChangeSpacing at level 1; a flag of false, or neither value,
// gives ChangeLeafShape.
bool Pattern::FixReadBehaviour(bool rigidPresent, bool rigid, bool behaviourPresent) {
  if (!GetStructureObjectParents().empty() || GetMemberObjectType() != 0) return false;
  if (rigidPresent && rigid && behaviourPresent) return false;
  if (!rigidPresent && behaviourPresent) return true;
  if (rigidPresent && rigid)
    SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
  else
    SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1);
  return true;
}

bool Pattern::SerializeOccurrenceMembers(SnapshotXMLIO& io, std::vector<Object*>& members,
                                         int pendingIndex, bool& isStructure) {
  Interaction* session = GetInteraction();
  if (!io.IsReading()) {
    isStructure = GetMemberObjectType() != 0;
    std::vector<int> ids;
    // A null member is written as id 0, which keeps its place in the list.
    for (const Object* member : members) ids.push_back(member != nullptr ? member->GetEntityId() : 0);
    return isStructure ? io.DoIOObjectReferences("OccObject", "memberObject", ids)
                       : io.DoIOObjectReferences("OccRef", "referenceRef", ids);
  }
  isStructure = false;
  std::vector<Reference*> references;
  const bool resolved =
      DoIOObjectReferenceVector(session, io, "OccRef", "referenceRef", references);
  members.assign(references.begin(), references.end());
  // No usable references means that the occurrence may hold a structure object, so the other
  // element is tried.
  if (resolved && !members.empty()) return true;
  std::vector<int> ids;
  if (!io.DoIOObjectReferences("OccObject", "memberObject", ids)) return false;
  if (ids.size() != 1 || ids.front() == 0) return true;
  const int id = ids.front();
  isStructure = true;
  // Only a structure object may stand in an occurrence of structures.
  TaggedEntity* entity = SnapshotXMLIO::FindEntityById(session, id);
  auto* object = dynamic_cast<Object*>(entity);
  if (object != nullptr && AsStructureObject(object) != nullptr) {
    members.assign(1, object);
  } else if (entity != nullptr) {
    // The id belongs to an entity that is no structure object: it is marked bad and the members
    // are emptied, yet reading goes on.
    io.SetIdMapEntry(id, SnapshotXMLErrorBadId);
    members.clear();
  } else {
    // The child has not been read yet. A null holds its slot, and the pending entry records this
    // pattern and slot until ServePendingOccurrenceMembers fills it.
    members.assign(1, nullptr);
    io.AddPendingClassMember(GetEntityId(), SnapshotXMLIO::Target(id, 0), pendingIndex);
  }
  SetMemberObjectType(1);
  return true;
}

bool Pattern::ServePendingOccurrenceMembers(SnapshotXMLIO& io, StructureObject* awaited) {
  const SnapshotXMLIO::Target target(awaited->GetEntityId(), 0);
  std::vector<int> referrers, slots;
  io.GetPendingClassMembers(target, referrers, slots);
  bool ok = true;
  for (size_t i = 0; i < referrers.size(); ++i) {
    // Entries are removed even after a failure, so none stays behind for this target.
    io.RemovePendingClassMember(referrers[i], target);
    if (!ok) continue;
    auto* object = dynamic_cast<Object*>(
        SnapshotXMLIO::FindEntityById(awaited->GetInteraction(), referrers[i]));
    auto* waiting = dynamic_cast<Pattern*>(AsStructureObject(object));
    // A referrer must be another pattern, and its slot must lie within its occurrences.
    if (waiting == nullptr || waiting == awaited || slots[i] < 0 ||
        slots[i] >= waiting->GetOccurrenceCount()) {
      ok = false;
      continue;
    }
    // The parent link is added only if the occurrence accepted the child, so both directions
    // agree.
    if (waiting->AddObjectToOccurrence(slots[i], awaited)) awaited->AddStructureObjectParent(waiting);
  }
  return ok;
}

}  // namespace ZEMUNIT015
