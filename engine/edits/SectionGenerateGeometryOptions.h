// The options of generating a section's geometry, or of adding geometry the host made: the faces
// or the part bodies a section is to cut in one cut instance. Held by the session as an option
// object and filed in snapshots by its type code.
#pragma once

#include <zem/Callbacks.h>
#include <zem/Enums.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class SectionGenerateGeometryOptions : public OptionObject<SectionGenerateGeometryOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeSectionGenerateGeometryOptions;

  // Add-geometry options (type 54) when the flag is set, generate-geometry options (47) else;
  // reports its creation when it has a session.
  SectionGenerateGeometryOptions(Interaction* session, bool addGeometry)
      : OptionObject(session, false) {
    if (addGeometry) SetObjectType(ZEM::ObjectTypeSectionAddGeometryOptions);
    if (session != nullptr) ObjectCreated();
  }
  explicit SectionGenerateGeometryOptions(Interaction* session)
      : SectionGenerateGeometryOptions(session, false) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  // The frame's comparison, then the faces (by kernel identifier) and the number of part bodies.
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // The host's alternate bodies replace the part bodies; the live faces' alternates the faces.
  void SwapToAlternate() override;
  // Both lists into the other object.
  void CopyTo(SectionGenerateGeometryOptions& other) const { CopyFields(other); }
  // The alternates of the live faces through the host's callback, every returned list in order.
  static std::vector<int32_t> AlternateFaces(ZEM::AlternateEntitiesCallback callback,
                                             const std::vector<int32_t>& faces);

  // Kept as given, duplicates and order included.
  void SetFaces(const std::vector<int32_t>& faces) {
    ObjectModified();
    m_faces = faces;
  }
  // Kept in ascending tag order without duplicates.
  void SetPartBodies(const std::vector<ZEMBody>& bodies) {
    ObjectModified();
    m_partBodies = bodies;
    const auto byTag = [](const ZEMBody& a, const ZEMBody& b) { return a.GetTag() < b.GetTag(); };
    std::sort(m_partBodies.begin(), m_partBodies.end(), byTag);
    m_partBodies.erase(
        std::unique(m_partBodies.begin(), m_partBodies.end(),
                    [](const ZEMBody& a, const ZEMBody& b) { return a.GetTag() == b.GetTag(); }),
        m_partBodies.end());
  }
  const std::vector<int32_t>& GetFaces() const { return m_faces; }
  const std::vector<ZEMBody>& GetPartBodies() const { return m_partBodies; }

 private:
  friend class OptionObject<SectionGenerateGeometryOptions>;
  // "usage": on reading, exactly "AddGeometry" makes these add-geometry options.
  bool SerializeUsage(SnapshotXMLIO& io);
  // The part bodies as "BodyEntry" children; a body that does not resolve fails the read.
  bool SerializeBodyEntries(SnapshotXMLIO& io, int count);
  void CopyFields(SectionGenerateGeometryOptions& other) const {
    other.m_faces = m_faces;
    other.m_partBodies = m_partBodies;
  }

  std::vector<int32_t> m_faces;
  std::vector<ZEMBody> m_partBodies;
};

}  // namespace ZEMUNIT015
