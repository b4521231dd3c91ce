// A section: the bodies of one or more cut instances cut by the plane of one reference. For
// each cut instance it keeps the instance holding the section body and which source faces the
// section body's edges came from. Made and remade by section generation; the object, its
// setters and its entity queries live here.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "model/base/SerializableObject.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/Instance.h"

namespace ZEMUNIT015 {

class Section : public SerializableObject {
 public:
  // One cut instance's section geometry: parallel lists, source i gave section entity i.
  struct Mapping {
    Instance* sectionInstance = nullptr;
    std::vector<int32_t> sources;
    std::vector<int32_t> sectionEntities;
  };

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeSection;

  // Reports its creation when it has a session, and binds itself to the plane when given.
  explicit Section(Interaction* session, Reference* plane = nullptr);

  // A section of the plane, filed in the session.
  static Section* Create(Interaction* session, Reference* plane);
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  void RemoveReference(Reference* reference) override;

  bool SetFacesToCutForInstance(Instance* instance, const std::vector<int32_t>& faces);
  bool SetBodiesToCutForInstance(Instance* instance, const std::vector<ZEMBody>& bodies);
  bool AddSectionGeometry(Instance* cutInstance, Instance* sectionInstance,
                          const std::vector<int32_t>& sources,
                          const std::vector<int32_t>& sectionEntities);
  void RemoveSectionMapping(Instance* cutInstance);

  Reference* GetSectionPlane() const;
  bool IsInstanceCut(Instance* instance) const;
  // Emptied first.
  void GetCutInstances(std::set<Instance*, TaggedEntityPtrLessThan>& out) const;
  // Cuts the instance's bodies with the plane; true in every case.
  bool GenerateSectionGeometry(Instance* cutInstance);
  bool IsASectionInstance(Instance* instance) const;
  Instance* GetSectionInstance(Instance* cutInstance) const;
  bool GetSectionMapping(Instance* cutInstance, Instance*& sectionInstance,
                         std::vector<int32_t>& sources,
                         std::vector<int32_t>& sectionEntities) const;
  bool DoesReferToSections(const RefDefPair& pair) const;

  // A vertex stands for the first edge at it.
  bool IsASectionEntity(int32_t entity) const;
  bool IsASourceEntityForSection(int32_t entity) const;
  void GetSectionEntities(int32_t entity, std::vector<int32_t>& out) const;
  void GetSectionEntitiesIncludingVertices(int32_t entity, std::vector<int32_t>& out) const;
  // A vertex stands for every edge at it; a source can be appended more than once.
  void GetSourceEntities(int32_t entity, std::vector<int32_t>& out) const;
  // The cut instance whose section instance this is; null when none.
  Instance* GetCutInstance(Instance* sectionInstance) const;
  // Only the tag is compared with the plane's.
  bool IsASectionPlane(const RefDefPair& pair) const;
  // From the cut instance's mapping: an edge's source (two when the edge is listed twice in a
  // row), a vertex's through each of its edges; nothing for other entities.
  void GetSourceEntities(Instance* cutInstance, int32_t entity, std::vector<int32_t>& out) const;

  // Where the entity's analytic position and direction, placed by the transform, stand against
  // the section plane; false when either the entity or the plane gives none.
  bool IsCentreOnSectionPlane(int32_t entity, Xform transform) const;
  bool IsTheAxisOnSectionPlane(int32_t entity, Xform transform) const;
  bool IsTheAxisParallelToSectionPlane(int32_t entity, Xform transform) const;
  bool IsTorusSpinePlaneCoincidentToSectionPlane(int32_t entity, Xform transform) const;

 private:
  // The plane's point and unit normal, and the entity's position and direction.
  bool PlaneAndEntityData(int32_t entity, const Xform& transform, Vec& planePoint,
                          Dir& planeNormal, Vec& position, Dir& direction) const;
  // The first edge at a vertex, the entity itself otherwise; 0 for a vertex with no edges.
  int32_t StandInEdge(int32_t entity) const;

  Reference* m_plane = nullptr;
  std::map<Instance*, Mapping, TaggedEntityPtrLessThan> m_mappings;
  std::set<int32_t> m_sourceEntities;
  std::set<int32_t> m_sectionEntities;
  std::map<int32_t, std::set<int32_t>> m_sourceToSection;
  std::map<Instance*, std::vector<int32_t>> m_facesToCut;
  std::map<Instance*, std::vector<ZEMBody>> m_bodiesToCut;
};

}  // namespace ZEMUNIT015
