// The options of an edit of chamfers: the faces chamfered again, the faces blended again, and
// whether the body's shell is maintained.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class EditChamfersOptions : public OptionObject<EditChamfersOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeEditChamfersOptions;

  // Announced to the session's rollback when there is a session.
  explicit EditChamfersOptions(Interaction* session);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  int Compare(TaggedEntity* other, CompareMode mode) override;
  bool Serialize(SnapshotXMLIO& io) override;
  // Slot 13: the two lists and the flag.
  virtual void CopyOptionsTo(EditChamfersOptions& other) const;

  bool GetMaintainShell() const { return m_maintainShell; }
  void SetMaintainShell(bool value);
  const std::vector<int32_t>& GetRechamferFaces() const { return m_rechamferFaces; }
  // Reported when the list differs in length or in any element (order counts).
  void SetRechamferFaces(const std::vector<int32_t>& faces);
  const std::vector<int32_t>& GetReblendFaces() const { return m_reblendFaces; }
  // Reported when the list differs in length or in any element (order counts).
  void SetReblendFaces(const std::vector<int32_t>& faces);

 private:
  friend class OptionObject<EditChamfersOptions>;
  EditChamfersOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(EditChamfersOptions& other) const;

  std::vector<int32_t> m_rechamferFaces;
  std::vector<int32_t> m_reblendFaces;
  bool m_maintainShell = true;
};

}  // namespace ZEMUNIT015
