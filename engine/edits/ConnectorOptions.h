// The options of a connector between plates: the toolkit's joint record, the joint's axis type
// and the axis offset; and the driver that makes the joint.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class ConnectorOptions : public OptionObject<ConnectorOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeConnectorOptions;
  // The joint axis types run from 0 to this.
  static constexpr int kLastAxisType = 4;

  // Announced to the session's rollback when there is a session.
  explicit ConnectorOptions(Interaction* session) : ConnectorOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // Slot 13: the axis offset, the axis type and the whole record.
  virtual void CopyTo(ConnectorOptions& target) const;

  // The joint between the entities (the two plates, and for cylindrical plates the faces the
  // session chose), its axis type set from the options; its tag, 0 when the axis type could not
  // be set (the joint is removed then).
  static int32_t DoConnector(Interaction* session, int32_t firstPlate, int32_t secondPlate,
                             int32_t entity, ConnectorOptions& options, ZEM::ResultType& result);

  double GetAxisOffset() const { return m_axisOffset; }
  // Journalled and stored only when it differs.
  void SetAxisOffset(double offset);
  int GetAxisType() const { return m_axisType; }
  // 0 when stored or already stored; 1, and nothing changed, outside 0 to kLastAxisType.
  int SetAxisType(int type);
  const KWM_PLATE_make_joint_o_s& GetRecord() const { return m_record; }

 private:
  friend class OptionObject<ConnectorOptions>;
  ConnectorOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(ConnectorOptions& other) const { CopyTo(other); }

  KWM_PLATE_make_joint_o_s m_record{2, 0, 0, 0.0, 50480, KWM_axis_default_c};
  double m_axisOffset = 0.0;
  int m_axisType = 0;
};

}  // namespace ZEMUNIT015
