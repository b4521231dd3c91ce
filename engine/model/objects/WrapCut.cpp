/*
 * Carries the life cycle, persistence, derived queries and basic checks of a wrap cut. The list of
 * cut face references is the state this class adds, and the queries work outward from it:
 * references to faces, faces to plates, plates to joints. Create and CreateFromXML fill the list,
 * register the object and then bind it to its references; Destroy unbinds before the base class
 * tears the object down. Several queries and checks are static and take a plain reference list, so
 * a set of faces can be judged without a wrap cut holding it, as RemoveReference does with the
 * faces that would remain.
 */
#include "model/objects/WrapCut.h"

#include <zem/StaticData.h>

#include <algorithm>
#include <set>

#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kAxisInsidePlusOffset = KWM_axis_inside_plus_offset_c;

// Only the first entry is looked at: an empty list or a null first entry gives no session,
// whatever follows it.
Interaction* SessionOf(const std::vector<Reference*>& references) {
  return references.empty() || references.front() == nullptr
             ? nullptr
             : references.front()->GetInteraction();
}

// The wrap cuts bound to the reference, by tag.
std::map<int32_t, WrapCut*> BoundWrapCuts(const Reference* reference) {
  // Keyed by tag, so a wrap cut that is bound several times to one reference counts once, and the
  // maps of two references can be intersected by key.
  std::map<int32_t, WrapCut*> out;
  std::vector<Object*> bound;
  reference->GetObjects(bound);
  for (Object* object : bound)
    if (auto* wrapCut = dynamic_cast<WrapCut*>(object)) out.emplace(wrapCut->GetTag(), wrapCut);
  return out;
}

}  // namespace

// Each output is optional and tested by itself. When both lists are given they grow in step, one
// entry each per issue.
void WrapCut::ValidityIssueTracker::Report(ZEM::InvalidityType type) const {
  if (m_count != nullptr) ++*m_count;
  if (m_badTags != nullptr) m_badTags->push_back(m_tag);
  if (m_types != nullptr) m_types->push_back(type);
}

// Creation is announced only with a session, so the session-less copies made by
// RollbackCreateState stay silent.
WrapCut::WrapCut(Interaction* session) : SerializableObject(session) {
  SetObjectType(kObjectType);
  if (session != nullptr) ObjectCreated();
}

WrapCut* WrapCut::Create(Interaction* session, const std::vector<Reference*>& references,
                         ZEM::ResultType* result) {
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  auto* wrapCut = new WrapCut(session);
  // The list must be in place before BindAll, which walks it. A reference listed twice is bound
  // twice, and RemoveReference counts on that.
  wrapCut->m_cutFaceRefs = references;
  wrapCut->RegisterWithInteraction();
  wrapCut->BindAll();
  return wrapCut;
}

SerializableObject* WrapCut::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* wrapCut = new WrapCut(session);
  if (!wrapCut->Serialize(io)) {
    // A failed Serialize leaves m_cutFaceRefs empty, so the unbinding inside Destroy touches no
    // reference that was never bound.
    wrapCut->Destroy();
    return nullptr;
  }
  wrapCut->RegisterWithInteraction();
  wrapCut->BindAll();
  return wrapCut;
}

void WrapCut::BindAll() {
  for (Reference* reference : m_cutFaceRefs)
    if (reference != nullptr) reference->AddObject(this);
}

// With a session, the pointer is first looked up as a bare address and used only if the session
// still knows it, so a reference that is already gone is skipped rather than dereferenced.
void WrapCut::UnbindAll() {
  Interaction* session = GetInteraction();
  for (Reference* reference : m_cutFaceRefs)
    if (reference != nullptr &&
        (session == nullptr || session->CheckIsKnownObject(static_cast<const void*>(reference))))
      reference->RemoveObject(this);
}

// The state is a WrapCut without a session, neither registered nor bound; it only holds the copied
// pointers.
RollableEntity* WrapCut::RollbackCreateState() {
  auto* state = new WrapCut(nullptr);
  CopyToState(state);
  return state;
}

void WrapCut::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void WrapCut::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<WrapCut*>(state)) copy->m_cutFaceRefs = m_cutFaceRefs;
}

// Puts back the pointer list only; no binding is added to or removed from the references here.
void WrapCut::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<WrapCut*>(state)) m_cutFaceRefs = copy->m_cutFaceRefs;
}

void WrapCut::Destroy() {
  // Unbinding needs the session and the list, so it runs before the base class call, after which
  // nothing of this object is touched.
  UnbindAll();
  TaggedEntity::Destroy();
}

// The remaining faces are checked before anything changes. With two faces on each plate, dropping
// one still leaves both plates, so the other three can stay. With one face on each plate, dropping
// either leaves a single plate, the check returns 1 and the list ends up empty while the object
// itself lives on. A reference that is not in the list changes nothing.
void WrapCut::RemoveReference(Reference* reference) {
  std::vector<Reference*> remaining;
  for (Reference* entry : m_cutFaceRefs)
    if (entry != reference) remaining.push_back(entry);
  const size_t removed = m_cutFaceRefs.size() - remaining.size();
  if (removed == 0) return;
  if (EvaluateCutFaceReferences(GetInteraction(), remaining, nullptr) == 0) {
    ObjectModified();
    // One binding per stored entry.
    for (size_t k = 0; k < removed; ++k) reference->RemoveObject(this);
    m_cutFaceRefs = remaining;
    return;
  }
  ObjectModified();
  // Walks the full list, the given reference included, so it has to come before the clear.
  UnbindAll();
  m_cutFaceRefs.clear();
}

// The base comparison decides first, then the number of references, then the face identifiers in
// ascending order, so the order in which references are stored has no effect. Identifiers {4, 9}
// against {4, 7} give 2.
int WrapCut::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (other == nullptr || other->GetObjectType() != kObjectType) return r;
  auto* theirs = dynamic_cast<WrapCut*>(other);
  if (theirs == nullptr) return r;
  if (r == 0)
    r = static_cast<int>(m_cutFaceRefs.size()) - static_cast<int>(theirs->m_cutFaceRefs.size());
  if (r != 0) return r;
  LXUtils lx;
  auto identifiers = [&lx](const std::vector<Reference*>& references) {
    std::set<int32_t> out;
    for (const Reference* reference : references)
      if (reference != nullptr) out.insert(lx.EntityAskIdentifier(reference->GetEntityTag()));
    return out;
  };
  // Duplicates collapse here. Faces 4, 4, 9 against 4, 9, 12 have equal list sizes but become {4,
  // 9} and {4, 9, 12}; the shared run is equal and the result is -1.
  const std::set<int32_t> mine = identifiers(m_cutFaceRefs);
  const std::set<int32_t> others = identifiers(theirs->m_cutFaceRefs);
  for (auto a = mine.begin(), b = others.begin(); a != mine.end() && b != others.end(); ++a, ++b)
    if (*a != *b) return *a - *b;
  // Sets of unequal size (an entity held twice): the larger orders after.
  return static_cast<int>(mine.size()) - static_cast<int>(others.size());
}

bool WrapCut::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("WrapCut", -1)) return false;
  const bool reading = io.IsReading();
  bool ok = SerializableObject::Serialize(io);
  std::vector<int> ids;
  // When writing, a null entry is stored as id 0 and so keeps its place in the list.
  if (!reading)
    for (const Reference* reference : m_cutFaceRefs)
      ids.push_back(reference != nullptr ? reference->GetEntityId() : 0);
  ok = ok && io.DoIOObjectReferences("CutFaceReference", "referenceRef", ids);
  // Reading is all or nothing: the ids are resolved into a local list, and the first one that is
  // not a reference is marked bad and ends the loop, leaving m_cutFaceRefs as it was.
  if (ok && reading) {
    std::vector<Reference*> read;
    for (int id : ids) {
      auto* reference =
          dynamic_cast<Reference*>(SnapshotXMLIO::FindEntityById(GetInteraction(), id));
      if (reference == nullptr || reference->GetObjectType() != ZEM::ObjectTypeReference) {
        io.SetIdMapEntry(id, SnapshotXMLErrorBadId);
        ok = false;
        break;
      }
      read.push_back(reference);
    }
    if (ok) m_cutFaceRefs = read;
  }
  // Reached on failure too, so an element that was begun is also ended.
  io.EndElement();
  return ok;
}

// ---- Queries ----

size_t WrapCut::GetCutFaceRefs(std::vector<Reference*>& out) const {
  out = m_cutFaceRefs;
  return out.size();
}

// Null references are skipped, so positions in the output need not match positions in the input.
// The size returned includes what the caller already had in the list.
size_t WrapCut::GetEntityTagsOfReferences(const std::vector<Reference*>& references,
                                          std::vector<int32_t>& out) {
  for (const Reference* reference : references)
    if (reference != nullptr) out.push_back(reference->GetEntityTag());
  return out.size();
}

size_t WrapCut::GetCutFaces(std::vector<int32_t>& faces) const {
  return GetEntityTagsOfReferences(m_cutFaceRefs, faces);
}

size_t WrapCut::GetPlates(std::vector<int32_t>& plates) const {
  return GetPlates(GetInteraction(), m_cutFaceRefs, plates);
}

size_t WrapCut::GetConnectors(std::vector<int32_t>& connectors) const {
  return GetConnectors(GetInteraction(), m_cutFaceRefs, connectors);
}

size_t WrapCut::GetPlates(Interaction* session, const std::vector<Reference*>& references,
                          std::vector<int32_t>& plates) {
  if (session == nullptr) return plates.size();
  std::vector<int32_t> faces;
  GetEntityTagsOfReferences(references, faces);
  // The set drops repeated plates and sorts them by tag. A face without a plate gives 0 and is
  // left out, which lets later code use 0 for "no plate".
  std::set<int32_t> found;
  for (int32_t face : faces)
    if (const int32_t plate = session->FaceGetPlate(face); plate != 0) found.insert(plate);
  plates.insert(plates.end(), found.begin(), found.end());
  return plates.size();
}

// Takes the joints that have both sides among the plates of the references. With plates 10 and 20,
// a joint between 10 and 20 is taken, while one between 20 and 30 is not. The first joint is met
// from both plates, and the set keeps it once.
size_t WrapCut::GetConnectors(Interaction* session, const std::vector<Reference*>& references,
                              std::vector<int32_t>& connectors) {
  std::vector<int32_t> plates;
  GetPlates(session, references, plates);
  // Also covers a null session, for which GetPlates adds nothing, so the session can be used
  // below.
  if (plates.empty()) return connectors.size();
  const std::set<int32_t> ours(plates.begin(), plates.end());
  const ZEM::Version version = session->GetVersion();
  std::set<int32_t> taken;
  for (int32_t plate : ours) {
    std::vector<int32_t> joints;
    KWMUtils::PlateAskJoints(version, plate, &joints, nullptr);
    for (int32_t joint : joints) {
      // A side left at 0 cannot match, because 0 is never among the plates.
      int32_t a = 0, b = 0;
      KWMUtils::JointAskPlates(version, joint, a, &b, nullptr);
      if ((b == plate && ours.count(a) != 0) || (a == plate && ours.count(b) != 0))
        taken.insert(joint);
    }
  }
  connectors.insert(connectors.end(), taken.begin(), taken.end());
  return connectors.size();
}

// For plates 10, 20 and 30 with identifiers 7, 3 and 3 the result is 30. The test for 0 takes the
// first plate whatever its identifier.
int32_t WrapCut::GetBasePlateTag() const {
  std::vector<int32_t> plates;
  GetPlates(plates);
  Interaction* session = GetInteraction();
  int32_t base = 0;
  int32_t smallest = 0;
  for (int32_t plate : plates) {
    const int32_t identifier = KWMUtils::PlateAskIdentifier(session->GetVersion(), plate, nullptr);
    // Of equal identifiers the later plate in tag order wins.
    if (base == 0 || identifier <= smallest) {
      base = plate;
      smallest = identifier;
    }
  }
  return base;
}

void WrapCut::GetPlatePlateConnectorTree(std::vector<std::vector<int32_t>>& rows) const {
  std::vector<int32_t> plates;
  GetPlates(plates);
  if (plates.empty()) return;
  const ZEM::Version version = GetInteraction()->GetVersion();
  std::map<int32_t, int> depth;
  // -1 marks a plate not yet reached. Plates outside the wrap cut have no entry at all, which
  // keeps the walk from leaving its plates.
  for (int32_t plate : plates) depth[plate] = -1;
  const int32_t base = GetBasePlateTag();
  depth[base] = 0;
  std::vector<int32_t> queue{base};
  // The queue grows while it is walked, so this loops by index. A plate gets its depth when it is
  // queued and therefore appears only once as the second entry of a row. A plate that cannot be
  // reached from the base gets no row.
  for (size_t next = 0; next < queue.size(); ++next) {
    const int32_t p = queue[next];
    std::vector<int32_t> neighbours;
    KWMUtils::PlateAskNeighbourPlates(version, p, &neighbours, nullptr);
    for (int32_t q : neighbours) {
      auto it = depth.find(q);
      if (it == depth.end() || it->second != -1) continue;
      int32_t joint = 0;
      KWMUtils::PlatesFindJoint(version, p, q, joint, nullptr);
      it->second = depth[p] + 1;
      rows.push_back({p, q, joint});
      queue.push_back(q);
    }
  }
}

// ---- Checks ----

int WrapCut::EvaluateCutFaceReferences(Interaction* session,
                                       const std::vector<Reference*>& references,
                                       ValidityIssueTracker* tracker) {
  auto fail = [tracker](ZEM::InvalidityType type) {
    if (tracker != nullptr) tracker->Report(type);
    return 1;
  };
  if (session == nullptr) return fail(ZEM::InvalidityTypeWrapCut2);
  std::set<int32_t> plates;
  for (const Reference* reference : references) {
    if (reference == nullptr) return 1;
    const int32_t entity = reference->GetEntityTag();
    if (!session->GetLXUtils().EntityIsFace(entity) || !session->FaceIsThicknessFace(entity))
      return fail(ZEM::InvalidityTypeWrapCut1);
    plates.insert(session->FaceGetPlate(entity));
  }
  // An empty list ends here with zero plates. Past this line the first and last elements of the
  // set are the two different plates.
  if (plates.size() != 2) return fail(ZEM::InvalidityTypeWrapCut2);
  const ZEM::Version version = session->GetVersion();
  int32_t joint = 0;
  if (!KWMUtils::PlatesFindJoint(version, *plates.begin(), *plates.rbegin(), joint, nullptr))
    return fail(ZEM::InvalidityTypeWrapCut3);
  if (KWMUtils::JointAskAxisType(version, joint, nullptr) != kAxisInsidePlusOffset)
    return fail(ZEM::InvalidityTypeWrapCut4);
  return 0;
}

// Stops at the first connector whose lookup fails and passes that result on; the factor itself is
// not used. Without a session or connectors the answer is success.
ZEM::ResultType WrapCut::CheckNeutralFactorSetOnAllConnectors(
    const std::vector<Reference*>& references) {
  Interaction* session = SessionOf(references);
  if (session == nullptr) return ZEM::ResultTypeSuccess;
  std::vector<int32_t> connectors;
  GetConnectors(session, references, connectors);
  for (int32_t connector : connectors) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->ConnectorGetNeutralFactor(connector, result);
    if (result != ZEM::ResultTypeSuccess) return result;
  }
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType WrapCut::CheckConnectorAxisTypes() const {
  std::vector<int32_t> connectors;
  GetConnectors(connectors);
  for (int32_t connector : connectors) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int32_t type = KWMUtils::JointAskAxisType(GetInteraction()->GetVersion(), connector,
                                                    &result);
    // A failed lookup and a different axis type give the same result.
    if (result != ZEM::ResultTypeSuccess || type != kAxisInsidePlusOffset)
      return ZEM::ResultTypeObjectNotFound;
  }
  return ZEM::ResultTypeSuccess;
}

// Intersects the bound wrap cuts, reference by reference. If the first has tags {3, 5} and the
// second {5, 8}, {5} remains and that wrap cut is the answer. Two or more left over count as
// failure, and `out` is written only on success.
bool WrapCut::AreReferencesInSingleWrapCut(const std::vector<Reference*>& references,
                                           WrapCut** out) {
  if (references.empty() || references.front() == nullptr) return false;
  std::map<int32_t, WrapCut*> common = BoundWrapCuts(references.front());
  if (common.empty()) return false;
  for (size_t k = 1; k < references.size(); ++k) {
    if (references[k] == nullptr) return false;
    const std::map<int32_t, WrapCut*> bound = BoundWrapCuts(references[k]);
    if (bound.empty()) return false;
    for (auto it = common.begin(); it != common.end();)
      it = bound.count(it->first) != 0 ? std::next(it) : common.erase(it);
    if (common.empty()) return false;
  }
  if (common.size() != 1) return false;
  if (out != nullptr) *out = common.begin()->second;
  return true;
}

void WrapCut::CheckForAlternateBodyEntity(int32_t& tag) {
  if (ZEM::StaticData::GetGetAlternateEntitiesCallback() == nullptr) return;
  LXUtils lx;
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(tag, lx.EntityAskClass(tag), alternates);
  // None or several alternates leave the tag as it was, since there is no single one to choose.
  if (alternates.size() == 1) tag = alternates.front();
}

}  // namespace ZEMUNIT015
