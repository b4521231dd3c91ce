// The options of deleting profile edges, held by the session as an option object and filed in
// snapshots by its type code: how the gap is healed and whether dependent blends go too.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class DeleteProfileEdgesOptions : public OptionObject<DeleteProfileEdgesOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeDeleteProfileEdgesOptions;

  // With a session, the creation is reported to it.
  explicit DeleteProfileEdgesOptions(Interaction* session) : OptionObject(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  // The base comparison, then the heal actions and the flags (other minus this).
  int Compare(TaggedEntity* other, CompareMode mode) override;

  // Setting the value a field already has reports no change.
  ZEM::DeleteProfileEdgesOptionsHealAction GetHealAction() const { return m_healAction; }
  void SetHealAction(ZEM::DeleteProfileEdgesOptionsHealAction action);
  bool GetIncludeDependentBlends() const { return m_includeDependentBlends; }
  void SetIncludeDependentBlends(bool include);

 private:
  friend class OptionObject<DeleteProfileEdgesOptions>;
  DeleteProfileEdgesOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(DeleteProfileEdgesOptions& other) const;

  ZEM::DeleteProfileEdgesOptionsHealAction m_healAction =
      ZEM::DeleteProfileEdgesOptionsHealActionAuto;
  bool m_includeDependentBlends = true;
};

}  // namespace ZEMUNIT015
