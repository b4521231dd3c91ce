// The options of expanding a body's construction bodies, held by the session as an option object
// and filed in snapshots by its type code: whether disconnected pieces remain.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class BodyExpandConstructionBodiesOptions
    : public OptionObject<BodyExpandConstructionBodiesOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeBodyExpandConstructionBodiesOptions;

  explicit BodyExpandConstructionBodiesOptions(Interaction* session)
      : BodyExpandConstructionBodiesOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  // The flags count only under mode 0.
  int Compare(TaggedEntity* other, CompareMode mode) override;

  bool GetKeepDisconnected() const { return m_keepDisconnected; }
  // The change is reported first.
  void SetKeepDisconnected(bool keep);

 private:
  friend class OptionObject<BodyExpandConstructionBodiesOptions>;
  BodyExpandConstructionBodiesOptions(Interaction* session, bool announce)
      : OptionObject(session, announce) {}
  void CopyFields(BodyExpandConstructionBodiesOptions& other) const {
    other.m_keepDisconnected = m_keepDisconnected;
  }

  bool m_keepDisconnected = false;
};

}  // namespace ZEMUNIT015
