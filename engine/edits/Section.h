// A section: the bodies of one or more cut instances cut by the plane of one reference. For
// each cut instance it keeps the instance holding the section body and which source faces the
// section body's edges came from. The object, its setters and entity queries (Section*.cpp),
// its snapshot form (SectionXML.cpp), the making of its geometry (SectionGeneration.cpp,
// SectionReferences.cpp) and its move onto the host's alternate bodies (SectionAlternates.cpp).
#pragma once

#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <algorithm>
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
    // Positions that pair a source with a section entity: a longer list stops at the shorter.
    size_t PairCount() const { return std::min(sources.size(), sectionEntities.size()); }
  };
  // The same bound for any two parallel lists.
  static size_t PairCount(const std::vector<int32_t>& sources,
                          const std::vector<int32_t>& sectionEntities) {
    return std::min(sources.size(), sectionEntities.size());
  }

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeSection;

  // Reports its creation when it has a session, and binds itself to the plane when given.
  explicit Section(Interaction* session, Reference* plane = nullptr);

  // A section of the plane, filed in the session.
  static Section* Create(Interaction* session, Reference* plane);
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  void Destroy() override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // Moves the cut instances onto the host's alternate bodies and remakes their sections.
  void SwapToAlternate() override;
  void RemoveReference(Reference* reference) override;
  bool Serialize(SnapshotXMLIO& io) override;

  bool SetFacesToCutForInstance(Instance* instance, const std::vector<int32_t>& faces);
  bool SetBodiesToCutForInstance(Instance* instance, const std::vector<ZEMBody>& bodies);
  bool AddSectionGeometry(Instance* cutInstance, Instance* sectionInstance,
                          const std::vector<int32_t>& sources,
                          const std::vector<int32_t>& sectionEntities);
  void RemoveSectionMapping(Instance* cutInstance);
  // Test hook: sets the bodies to cut, removing nothing.
  void TestSetBodiesForInstance(Instance* cutInstance, const std::vector<ZEMBody>& bodies);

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
  // Emptied first; nulls included.
  void GetSectionInstances(std::vector<Instance*>& out) const;
  // Untouched when the instance has no mapping.
  void GetSrcSectionEntityMap(Instance* cutInstance,
                              std::pair<std::vector<int32_t>, std::vector<int32_t>>& out) const;
  // The number of faces to cut copied out; 0 for none.
  int GetFaceSetFromInstanceToFacesTagMap(Instance* instance, std::vector<int32_t>& out) const;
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
  // The cut instance whose section entities hold the entity (a vertex: its first edge).
  Instance* GetCutInstance(int32_t entity) const;
  // Each section entity made from the source, followed by its vertices; the pair's instance,
  // when it has a mapping, limits the search to it, else the first mapping that matched.
  void GetSectionEntitiesForSourceEntity(const RefDefPair& pair, Instance*& cutInstance,
                                         Instance*& sectionInstance,
                                         std::vector<int32_t>& out) const;
  void GetCutInstanceSectionEntities(Instance* cutInstance, Instance*& sectionInstance,
                                     std::vector<int32_t>& out) const;
  // An edge's vertices, then the point entities of the virtual vertices on its one reference.
  void AppendVerticesOfEntity(std::vector<int32_t>& out, int32_t entity) const;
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

  // ---- Section geometry ----
  bool GetEntitiesToSection(Instance* cutInstance, std::vector<int32_t>& faces,
                            std::vector<ZEMBody>& bodies) const;
  bool MakeSectionOfBodies(const std::vector<ZEMBody>& bodies, Instance* cutInstance,
                           int32_t surface, LX_TOPOL_track_r_s& tracking, ZEMBody& sectionBody);
  bool MakeSectionOfFaces(const std::vector<int32_t>& faces, Instance* cutInstance, int32_t surface,
                          LX_TOPOL_track_r_s& tracking, ZEMBody& sectionBody);
  // Refills the source and section entity sets and the source-to-section map.
  void BuildSectionEntityLists(const LX_TOPOL_track_r_s& tracking, int32_t surface,
                               std::vector<int32_t>& sources,
                               std::vector<int32_t>& sectionEntities);
  void TransferSectionEntityAttributes(const std::vector<int32_t>& oldSources,
                                       const std::vector<int32_t>& oldSectionEntities,
                                       const std::vector<int32_t>& newSources,
                                       const std::vector<int32_t>& newSectionEntities) const;
  bool GetSectionBodyAcornVertex(const std::vector<int32_t>& oldEdges, Instance* sectionInstance,
                                 const ZEMBody& newSectionBody, int32_t& vertex) const;
  bool FixUpSectionReferences(Instance* cutInstance, Instance* sectionInstance,
                              const std::vector<int32_t>& oldSources,
                              const std::vector<int32_t>& oldSectionEntities,
                              const std::vector<int32_t>& newSources,
                              const std::vector<int32_t>& newSectionEntities,
                              const ZEMBody& sectionBody);
  void FixUpSectionVertexReferences(Instance* cutInstance, Instance* sectionInstance,
                                    const std::vector<int32_t>& oldSources,
                                    const std::vector<int32_t>& oldSectionEntities,
                                    const std::vector<int32_t>& newSources,
                                    const std::vector<int32_t>& newSectionEntities);
  // The new section entity made from the old source that is not yet used; 0 for none.
  int32_t FindReplacementSectionEntity(int32_t oldSource,
                                       const std::vector<int32_t>& newSectionEntities,
                                       const std::vector<int32_t>& newSources,
                                       std::set<int32_t>& used,
                                       std::set<int32_t>& alternatives) const;
  // Whether a merge (split) record of the current call lists the face among its old tags.
  bool IsTheFaceInTrackingType2(int32_t face, std::vector<int32_t>* oldTags,
                                int32_t* firstNewTag) const;
  bool IsTheFaceInTrackingType4(int32_t face, std::vector<int32_t>* newTags) const;

 private:
  bool SerializeMapping(SnapshotXMLIO& io, Instance*& cutInstance);
  bool SerializeFaceEntries(SnapshotXMLIO& io, std::vector<int32_t>& faces, int count,
                            Instance* cutInstance);
  bool SerializeMapEntries(SnapshotXMLIO& io, std::vector<int32_t>& sources,
                           std::vector<int32_t>& sectionEntities, int count,
                           Instance* sectionInstance, Instance* cutInstance);
  bool SerializeBodyEntries(SnapshotXMLIO& io, std::vector<ZEMBody>& bodies, int count,
                            Instance* cutInstance);
  // The references filed under (entity, section instance), then under (entity, none).
  void CollectReferences(int32_t entity, Instance* sectionInstance,
                         std::vector<Reference*>& out) const;
  // Cuts, lists and records one cut instance's section; the steps after the surface is made.
  void RegenerateWithSurface(Instance* cutInstance, int32_t surface);

  // The plane's point and unit normal, and the entity's position and direction.
  bool PlaneAndEntityData(int32_t entity, const Xform& transform, Vec& planePoint, Dir& planeNormal,
                          Vec& position, Dir& direction) const;
  // The first edge at a vertex, the entity itself otherwise; 0 for a vertex with no edges.
  int32_t StandInEdge(int32_t entity) const;

  Reference* m_plane = nullptr;
  std::map<Instance*, Mapping, TaggedEntityPtrLessThan> m_mappings;
  std::set<int32_t> m_sourceEntities;
  std::set<int32_t> m_sectionEntities;
  std::map<int32_t, std::set<int32_t>> m_sourceToSection;
  // In tag order too, so that runs never follow addresses.
  std::map<Instance*, std::vector<int32_t>, TaggedEntityPtrLessThan> m_facesToCut;
  std::map<Instance*, std::vector<ZEMBody>, TaggedEntityPtrLessThan> m_bodiesToCut;
};

}  // namespace ZEMUNIT015
