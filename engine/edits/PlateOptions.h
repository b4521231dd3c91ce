// The options of making a plate, held by the session as an option object and filed in snapshots
// by its type code: the toolkit's plate record; and the driver that makes the plate.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class PlateOptions : public OptionObject<PlateOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypePlateOptions;

  // Announced to the session's rollback when there is a session.
  explicit PlateOptions(Interaction* session) : PlateOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // Slot 13: the record.
  virtual void CopyTo(PlateOptions& target) const { target.m_record = m_record; }

  // A plate of the two sides of faces, the second side first moved to the thickness from the
  // first, with the border faces added; its tag, 0 on failure. The integer is passed on to the
  // toolkit's plate call. Codes: 1 for sides that cannot make a plate, 47 for a face variational
  // in corner features, 5 when the second side cannot be moved, the toolkit's code otherwise.
  static int32_t DoPlate(Interaction* session, int32_t passThrough,
                         std::vector<int32_t>& sideOne, std::vector<int32_t>& sideTwo,
                         double thickness, std::vector<int32_t>& borders, PlateOptions* options,
                         ZEM::ResultType& result);

  const KWM_options_s& GetRecord() const { return m_record; }

 private:
  friend class OptionObject<PlateOptions>;
  PlateOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(PlateOptions& other) const { CopyTo(other); }

  KWM_options_s m_record{1, 0};
};

}  // namespace ZEMUNIT015
