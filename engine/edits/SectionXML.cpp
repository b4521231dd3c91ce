// The section's snapshot form: one "Mapping" per cut instance. Faces, sources and bodies travel
// as kernel identifiers with the snapshot's (id, index) of their body, since the bodies come
// back under new tags; a section edge is found again in the section instance's body.
#include <lithocore/lx.h>

#include "edits/Section.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// The failure code recorded under the section's id when a body to cut does not resolve.
constexpr int kUnresolvedBody = 1;

// Null both when the id is unknown and when it belongs to an object of another type, so one null
// test by the caller covers the two cases.
template <class T>
T* FindObjectById(Interaction* session, int id) {
  return dynamic_cast<T*>(SnapshotXMLIO::FindEntityById(session, id));
}

// The body written as (id, index); failing that, the cut instance's single parent body.
ZEMBody ResolveBody(SnapshotXMLIO& io, int id, int index, Instance* cutInstance) {
  const ZEMBody body(XMLObjectFindMappedTag(io, id, index, nullptr));
  if (body.IsValid()) return body;
  const std::vector<ZEMBody>& parents = cutInstance->GetZEMPart().GetParentBodies();
  // With several parents there is no telling which one was meant, so an invalid body is returned
  // instead of a guess. The cut instance must not be null here.
  return parents.size() == 1 ? parents.front() : ZEMBody();
}

ZEMBody FirstParentBody(Instance* instance) {
  if (instance == nullptr) return ZEMBody();
  const std::vector<ZEMBody>& parents = instance->GetZEMPart().GetParentBodies();
  return parents.empty() ? ZEMBody() : parents.front();
}

// The (id, index) of the body owning a live entity; false when the snapshot has none.
bool BodyIdsOf(SnapshotXMLIO& io, int32_t entity, int& id, int& index) {
  return XMLObjectFindMappedIds(io, ZEMBody::FromEntity(entity).GetTag(), id, index);
}

}  // namespace

// One routine writes and reads, with io deciding the direction, so the order of the calls is the
// format: the count, the plane, then the mappings. A failure stops further fields, but the element
// is still closed.
bool Section::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("Section")) return false;
  bool ok = SerializableObject::Serialize(io);
  Interaction* session = GetInteraction();
  std::set<Instance*, TaggedEntityPtrLessThan> cutInstances;
  int count = 0;
  int planeId = 0;
  if (!io.IsReading()) {
    GetCutInstances(cutInstances);
    count = static_cast<int>(cutInstances.size());
    planeId = m_plane != nullptr ? m_plane->GetEntityId() : 0;
  }
  if (ok) ok = io.DoIO("mappingCount", count) && io.DoIOIDReference("planeReference", planeId);
  if (ok && io.IsReading()) {
    auto* plane = FindObjectById<Reference>(session, planeId);
    // A section cannot be read back without its plane: an id that does not resolve to a Reference
    // fails the whole read. The plane is also told of this section, so that the link exists on
    // both sides.
    ok = plane != nullptr;
    if (ok) {
      m_plane = plane;
      plane->AddObject(this);
    }
  }
  if (io.IsReading()) {
    for (int i = 0; ok && i < count; ++i) {
      Instance* cut = nullptr;
      ok = SerializeMapping(io, cut);
    }
  } else {
    for (auto it = cutInstances.begin(); ok && it != cutInstances.end(); ++it) {
      // SerializeMapping takes the pointer by reference because reading fills it in; writing hands
      // it a local copy, as the elements of the set cannot be changed.
      Instance* cut = *it;
      ok = SerializeMapping(io, cut);
    }
  }
  io.EndElement(true, true);
  return ok;
}

// Writing first collects the instance's data from the three maps, where missing faces or bodies
// simply count as 0. Reading fills the same local variables and then hands them to the section.
// Writing fails for an instance without a section mapping.
bool Section::SerializeMapping(SnapshotXMLIO& io, Instance*& cutInstance) {
  if (!io.BeginElement("Mapping")) return false;
  Interaction* session = GetInteraction();
  Instance* sectionInstance = nullptr;
  std::vector<int32_t> sources, sectionEntities, faces;
  std::vector<ZEMBody> bodies;
  int cutId = 0, sectionId = 0, entryCount = 0, faceCount = 0, bodyCount = 0;
  bool ok = true;
  if (!io.IsReading()) {
    ok = GetSectionMapping(cutInstance, sectionInstance, sources, sectionEntities);
    if (auto found = m_facesToCut.find(cutInstance); found != m_facesToCut.end())
      faces = found->second;
    if (auto found = m_bodiesToCut.find(cutInstance); found != m_bodiesToCut.end())
      bodies = found->second;
    cutId = cutInstance->GetEntityId();
    sectionId = sectionInstance != nullptr ? sectionInstance->GetEntityId() : 0;
    // The children stop at the shorter list; the count says how many there are.
    entryCount = static_cast<int>(PairCount(sources, sectionEntities));
    faceCount = static_cast<int>(faces.size());
    bodyCount = static_cast<int>(bodies.size());
  }
  if (ok)
    ok = io.DoIOIDReference("cutInstance", cutId) &&
         io.DoIOIDReference("sectionInstance", sectionId);
  // Both instances must be found before any entry is read, since the entries look for their faces
  // and edges in the bodies of these instances.
  if (ok && io.IsReading()) {
    cutInstance = FindObjectById<Instance>(session, cutId);
    sectionInstance = FindObjectById<Instance>(session, sectionId);
    ok = cutInstance != nullptr && sectionInstance != nullptr;
  }
  if (ok)
    ok = io.DoIO("entryCount", entryCount) && io.DoIO("faceCount", faceCount) &&
         io.DoIO("BodyCount", bodyCount);
  // The counts come from the snapshot and drive the loops below, so a negative one is refused.
  if (ok) ok = entryCount >= 0 && faceCount >= 0 && bodyCount >= 0;
  if (ok) ok = SerializeFaceEntries(io, faces, faceCount, cutInstance);
  // The faces are handed over as soon as they are read, while the bodies and the mapping wait
  // until all entries have succeeded.
  if (ok && io.IsReading()) SetFacesToCutForInstance(cutInstance, faces);
  if (ok)
    ok =
        SerializeMapEntries(io, sources, sectionEntities, entryCount, sectionInstance, cutInstance);
  if (ok && bodyCount > 0) ok = SerializeBodyEntries(io, bodies, bodyCount, cutInstance);
  if (ok && io.IsReading()) {
    // An instance written without bodies gets no entry in m_bodiesToCut, rather than an empty
    // list.
    if (bodyCount > 0) {
      ObjectModified();
      m_bodiesToCut[cutInstance] = bodies;
    }
    AddSectionGeometry(cutInstance, sectionInstance, sources, sectionEntities);
  }
  io.EndElement(true, true);
  return ok;
}

// A face that cannot be found again comes back as 0 in its place and does not fail the read, so
// the list keeps its length and order.
bool Section::SerializeFaceEntries(SnapshotXMLIO& io, std::vector<int32_t>& faces, int count,
                                   Instance* cutInstance) {
  LXUtils lx;
  if (io.IsReading()) faces.clear();
  for (int i = 0; i < count; ++i) {
    if (!io.BeginElement("FaceEntry")) return false;
    int identifier = 0, bodyId = 0, bodyIndex = 0;
    bool ok = true;
    // A face that is no longer alive has no identifier or body to ask for; it is written with
    // zeros, which keeps the number of entries equal to faceCount.
    if (!io.IsReading() && lx.EntityIs(faces[i])) {
      identifier = lx.EntityAskIdentifier(faces[i]);
      ok = BodyIdsOf(io, faces[i], bodyId, bodyIndex);
    }
    if (ok)
      ok = io.DoIO("faceEntity", identifier) && io.DoIOIDReference("faceBodyId", bodyId) &&
           io.DoIO("faceBodyIndex", bodyIndex);
    if (ok && io.IsReading()) {
      const ZEMBody body = ResolveBody(io, bodyId, bodyIndex, cutInstance);
      faces.push_back(body.IsValid() ? body.FindFaceByIdent(identifier) : 0);
    }
    // Closed before the failure is returned, so that the elements stay balanced for the caller,
    // which closes its own.
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

// Each pair is written as the source's identifier with the ids of its body, and the section edge's
// identifier alone. The edge needs no body ids because it is sought in the first parent body of
// the section instance, which must therefore have its body when this runs.
bool Section::SerializeMapEntries(SnapshotXMLIO& io, std::vector<int32_t>& sources,
                                  std::vector<int32_t>& sectionEntities, int count,
                                  Instance* sectionInstance, Instance* cutInstance) {
  LXUtils lx;
  if (io.IsReading()) {
    sources.clear();
    sectionEntities.clear();
  }
  const ZEMBody sectionBody = io.IsReading() ? FirstParentBody(sectionInstance) : ZEMBody();
  for (int i = 0; i < count; ++i) {
    if (!io.BeginElement("MapEntry")) return false;
    int source = 0, bodyId = 0, bodyIndex = 0, made = 0;
    bool ok = true;
    if (!io.IsReading()) {
      source = lx.EntityAskIdentifier(sources[i]);
      made = lx.EntityAskIdentifier(sectionEntities[i]);
      ok = BodyIdsOf(io, sources[i], bodyId, bodyIndex);
    }
    if (ok)
      ok = io.DoIO("sourceEntity", source) && io.DoIOIDReference("sourceBodyId", bodyId) &&
           io.DoIO("sourceBodyIndex", bodyIndex) && io.DoIO("sectionEntity", made);
    if (ok && io.IsReading()) {
      const ZEMBody body = ResolveBody(io, bodyId, bodyIndex, cutInstance);
      const int32_t face = body.IsValid() ? FindEntityByIdent(body, LX_CLASS_face, source) : 0;
      const int32_t edge =
          sectionBody.IsValid() ? FindEntityByIdent(sectionBody, LX_CLASS_edge, made) : 0;
      // Unlike in the face list, a 0 is not accepted: a pair without its face or its edge would
      // answer lookups wrongly. The failure keeps SerializeMapping from passing the lists on.
      ok = face != 0 && edge != 0;
      sources.push_back(face);
      sectionEntities.push_back(edge);
    }
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

// Here the body itself is the data, so there is no falling back to the instance's parent body as
// there is for faces and sources.
bool Section::SerializeBodyEntries(SnapshotXMLIO& io, std::vector<ZEMBody>& bodies, int count,
                                   Instance*) {
  if (io.IsReading()) bodies.clear();
  for (int i = 0; i < count; ++i) {
    if (!io.BeginElement("BodyEntry")) return false;
    int bodyId = 0, bodyIndex = 0;
    bool ok = true;
    if (!io.IsReading()) ok = XMLObjectFindMappedIds(io, bodies[i].GetTag(), bodyId, bodyIndex);
    if (ok) ok = io.DoIOIDReference("bodyId", bodyId) && io.DoIO("bodyIndex", bodyIndex);
    if (ok && io.IsReading()) {
      const ZEMBody body(XMLObjectFindMappedTag(io, bodyId, bodyIndex, nullptr));
      if (!body.IsValid()) {
        // Leaves the reason under this section's id, so the failed read can be traced to a body
        // that did not resolve.
        io.SetIdMapEntry(GetEntityId(), kUnresolvedBody);
        ok = false;
      } else {
        bodies.push_back(body);
      }
    }
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
