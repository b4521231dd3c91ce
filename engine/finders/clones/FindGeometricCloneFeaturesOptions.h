// The options of the clone-feature find, held by the session as an option object and filed in
// snapshots by its type code: how strictly the faces around a sample's cut must correspond.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class FindGeometricCloneFeaturesOptions
    : public OptionObject<FindGeometricCloneFeaturesOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeFindGeometricCloneFeaturesOptions;

  // Registered as created when there is a session.
  explicit FindGeometricCloneFeaturesOptions(Interaction* session);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  int Compare(TaggedEntity* other, CompareMode mode) override;
  bool Serialize(SnapshotXMLIO& io) override;

  // Without reporting.
  void CopyTo(FindGeometricCloneFeaturesOptions& other) const { CopyFields(other); }

  ZEM::BoundaryMatchType GetBoundaryMatchType() const { return m_boundaryMatchType; }
  // Reports the change to rollback, then stores.
  void SetBoundaryMatchType(ZEM::BoundaryMatchType type);

  // The member named by the text, with or without its "BoundaryMatchType" prefix and without
  // regard to case; Auto when none matches.
  static ZEM::BoundaryMatchType BoundaryMatchTypeFromText(const char* text);

 private:
  friend class OptionObject<FindGeometricCloneFeaturesOptions>;
  FindGeometricCloneFeaturesOptions(Interaction* session, bool announce)
      : OptionObject(session, announce) {}
  void CopyFields(FindGeometricCloneFeaturesOptions& other) const {
    other.m_boundaryMatchType = m_boundaryMatchType;
  }

  ZEM::BoundaryMatchType m_boundaryMatchType = ZEM::BoundaryMatchTypeAuto;
};

}  // namespace ZEMUNIT015
