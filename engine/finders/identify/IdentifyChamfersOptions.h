// The options of the front's chamfer identification: whether faces with the toolkit's chamfer
// label, faces without it, or both are reported, with a ready toolkit record of options.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class IdentifyChamfersOptions : public OptionObject<IdentifyChamfersOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeIdentifyChamfersOptions;

  // Announced to the session's rollback when there is a session.
  explicit IdentifyChamfersOptions(Interaction* session);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  int Compare(TaggedEntity* other, CompareMode mode) override;
  bool Serialize(SnapshotXMLIO& io) override;
  // Slot 13: the toolkit record and both flags.
  virtual void CopyOptionsTo(IdentifyChamfersOptions& other) const;

  bool GetIdentifyLabelledChamfers() const { return m_identifyLabelled; }
  void SetIdentifyLabelledChamfers(bool value);
  bool GetIdentifyUnlabelledChamfers() const { return m_identifyUnlabelled; }
  void SetIdentifyUnlabelledChamfers(bool value);
  const KWM_FACE_identify_chamfers_o_s& GetOptions() const { return m_options; }

 private:
  friend class OptionObject<IdentifyChamfersOptions>;
  IdentifyChamfersOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(IdentifyChamfersOptions& other) const;

  KWM_FACE_identify_chamfers_o_s m_options{1, 0, 50463, 1e-6, 0, 0, 0.0};
  bool m_identifyLabelled = true;
  bool m_identifyUnlabelled = false;
};

}  // namespace ZEMUNIT015
