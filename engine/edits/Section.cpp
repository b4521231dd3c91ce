/*
 * Keeps the record of which instances a plane cuts and what came out of each cut: per cut instance
 * a mapping with parallel source and section entity lists, plus merged lookup tables over entity
 * tags. The setters file what to cut and AddSectionGeometry files the result; the queries then
 * read either the mappings or the merged tables, so a new way of storing results has to fill both.
 * Changes to the cut lists and mappings are preceded by ObjectModified. Rollback copies and
 * restores the plane pointer and all the containers together.
 */
#include "edits/Section.h"

#include <algorithm>

#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

Section::Section(Interaction* session, Reference* plane)
    : SerializableObject(session), m_plane(plane) {
  SetObjectType(kObjectType);
  // Rollback states are built without a session, so they are not reported as created.
  if (session != nullptr) ObjectCreated();
  if (plane != nullptr) plane->AddObject(this);
}

Section* Section::Create(Interaction* session, Reference* plane) {
  auto* section = new Section(session, plane);
  section->RegisterWithInteraction();
  return section;
}

SerializableObject* Section::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  auto* section = new Section(session, nullptr);
  // Filed before it is read, so a failed read has to go through Destroy rather than a plain
  // delete.
  section->RegisterWithInteraction();
  if (section->Serialize(io)) return section;
  section->Destroy();
  return nullptr;
}

// ---- Life cycle and rollback ----

void Section::Destroy() {
  // Undoes the AddObject of the constructor while the plane pointer is still at hand.
  if (m_plane != nullptr) m_plane->RemoveObject(this);
  SerializableObject::Destroy();
}

void Section::RemoveReference(Reference* reference) {
  if (reference == nullptr || reference != m_plane) return;
  // Called ahead of the change, as in the setters below, so a state copied at this point still
  // holds the old plane.
  ObjectModified();
  m_plane->RemoveObject(this);
  m_plane = nullptr;
}

RollableEntity* Section::RollbackCreateState() {
  // With neither session nor plane the constructor announces nothing and binds nothing;
  // CopyToState then sets the plane as a bare pointer, without AddObject.
  auto* state = new Section(nullptr);
  CopyToState(state);
  return state;
}

void Section::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<Section*>(state) != nullptr) RestoreState(state);
}

// The containers are copied by value, but the instances and the plane are shared pointers to the
// same objects. A member added to the class must be added here and in RestoreState, or rollback
// will lose it.
void Section::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  auto* copy = dynamic_cast<Section*>(state);
  if (copy == nullptr) return;
  copy->m_mappings = m_mappings;
  copy->m_plane = m_plane;
  copy->m_sectionEntities = m_sectionEntities;
  copy->m_sourceEntities = m_sourceEntities;
  copy->m_sourceToSection = m_sourceToSection;
  copy->m_facesToCut = m_facesToCut;
  copy->m_bodiesToCut = m_bodiesToCut;
}

void Section::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  auto* copy = dynamic_cast<Section*>(state);
  if (copy == nullptr) return;
  m_mappings = copy->m_mappings;
  m_plane = copy->m_plane;
  m_sectionEntities = copy->m_sectionEntities;
  m_sourceEntities = copy->m_sourceEntities;
  m_sourceToSection = copy->m_sourceToSection;
  m_facesToCut = copy->m_facesToCut;
  m_bodiesToCut = copy->m_bodiesToCut;
}

// ---- Setters ----

bool Section::SetFacesToCutForInstance(Instance* instance, const std::vector<int32_t>& faces) {
  if (instance == nullptr) return false;
  ObjectModified();
  if (faces.empty()) {
    m_facesToCut.erase(instance);
  } else {
    m_facesToCut[instance] = faces;
    m_bodiesToCut.erase(instance);
  }
  return true;
}

bool Section::SetBodiesToCutForInstance(Instance* instance, const std::vector<ZEMBody>& bodies) {
  if (instance == nullptr) return false;
  ObjectModified();
  if (bodies.empty()) {
    m_bodiesToCut.erase(instance);
  } else {
    m_bodiesToCut[instance] = bodies;
    m_facesToCut.erase(instance);
  }
  return true;
}

bool Section::AddSectionGeometry(Instance* cutInstance, Instance* sectionInstance,
                                 const std::vector<int32_t>& sources,
                                 const std::vector<int32_t>& sectionEntities) {
  ObjectModified();
  m_sourceToSection.clear();
  // The lists are parallel; a longer source list stops at the shorter.
  const size_t count = PairCount(sources, sectionEntities);
  for (size_t i = 0; i < count; ++i) {
    // One source may give several section entities: sources {10, 10, 11} with entities {20, 21,
    // 22} give 10 -> {20, 21} and 11 -> {22}.
    m_sourceToSection[sources[i]].insert(sectionEntities[i]);
    m_sourceEntities.insert(sources[i]);
    m_sectionEntities.insert(sectionEntities[i]);
  }
  // Replaces any earlier mapping of this instance. The lists are stored untrimmed, so readers must
  // bound their loops by PairCount.
  m_mappings[cutInstance] = Mapping{sectionInstance, sources, sectionEntities};
  return true;
}

void Section::RemoveSectionMapping(Instance* cutInstance) {
  auto found = m_mappings.find(cutInstance);
  if (found == m_mappings.end()) return;
  ObjectModified();
  found->second = Mapping{};
  m_mappings.erase(found);
}

void Section::TestSetBodiesForInstance(Instance* cutInstance, const std::vector<ZEMBody>& bodies) {
  ObjectModified();
  // An empty list is stored as an entry here, where SetBodiesToCutForInstance would erase it.
  m_bodiesToCut[cutInstance] = bodies;
}

// ---- Queries on instances and the plane ----

Reference* Section::GetSectionPlane() const { return m_plane; }

// Cut means that a mapping exists; having faces or bodies to cut is not enough.
bool Section::IsInstanceCut(Instance* instance) const { return m_mappings.count(instance) != 0; }

void Section::GetCutInstances(std::set<Instance*, TaggedEntityPtrLessThan>& out) const {
  out.clear();
  for (const auto& entry : m_mappings) out.insert(entry.first);
}

bool Section::IsASectionInstance(Instance* instance) const {
  return std::any_of(m_mappings.begin(), m_mappings.end(), [instance](const auto& entry) {
    return entry.second.sectionInstance == instance;
  });
}

Instance* Section::GetSectionInstance(Instance* cutInstance) const {
  auto found = m_mappings.find(cutInstance);
  // Null can also mean a mapping that was filed with a null section instance.
  return found != m_mappings.end() ? found->second.sectionInstance : nullptr;
}

bool Section::GetSectionMapping(Instance* cutInstance, Instance*& sectionInstance,
                                std::vector<int32_t>& sources,
                                std::vector<int32_t>& sectionEntities) const {
  auto found = m_mappings.find(cutInstance);
  // The output arguments keep their old values on this path.
  if (found == m_mappings.end()) return false;
  sectionInstance = found->second.sectionInstance;
  sources = found->second.sources;
  sectionEntities = found->second.sectionEntities;
  return true;
}

bool Section::DoesReferToSections(const RefDefPair& pair) const {
  // A given instance settles the answer alone; the entity is looked at only when the instance is
  // null.
  if (pair.second != nullptr) return IsASectionInstance(pair.second);
  const int32_t entity = StandInEdge(pair.first);
  if (entity == 0) return false;
  return std::any_of(m_mappings.begin(), m_mappings.end(), [entity](const auto& entry) {
    const std::vector<int32_t>& made = entry.second.sectionEntities;
    return std::find(made.begin(), made.end(), entity) != made.end();
  });
}

// ---- Queries on entities ----

int32_t Section::StandInEdge(int32_t entity) const {
  LXUtils lx;
  if (!lx.EntityIsVertex(entity)) return entity;
  std::vector<int32_t> edges;
  lx.VertexAskEdges(entity, edges, nullptr);
  // Zero marks a vertex without edges, and callers test for it before searching.
  return edges.empty() ? 0 : edges.front();
}

bool Section::IsASectionEntity(int32_t entity) const {
  const int32_t standIn = StandInEdge(entity);
  return standIn != 0 && m_sectionEntities.count(standIn) != 0;
}

bool Section::IsASourceEntityForSection(int32_t entity) const {
  // The tag is looked up as it is, so a vertex is not traded for an edge here.
  return m_sourceEntities.count(entity) != 0;
}

// Appends in ascending tag order without emptying the list; an unknown source adds nothing.
void Section::GetSectionEntities(int32_t entity, std::vector<int32_t>& out) const {
  auto found = m_sourceToSection.find(entity);
  if (found != m_sourceToSection.end())
    out.insert(out.end(), found->second.begin(), found->second.end());
}

void Section::GetSourceEntities(int32_t entity, std::vector<int32_t>& out) const {
  LXUtils lx;
  std::vector<int32_t> tags;
  if (lx.EntityIsVertex(entity))
    lx.VertexAskEdges(entity, tags, nullptr);
  else
    tags.push_back(entity);
  // The map runs from source to section, so each tag scans all of it. A vertex between edges 20
  // and 21, both made from source 10, appends 10 twice.
  for (int32_t tag : tags)
    for (const auto& [source, made] : m_sourceToSection)
      if (made.count(tag) != 0) out.push_back(source);
}

}  // namespace ZEMUNIT015
