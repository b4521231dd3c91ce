// The options of a connector between plates: the joint's axis type and the axis offset.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class ConnectorOptions : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeConnectorOptions;
  // The joint axis types run from 0 to this.
  static constexpr int kLastAxisType = 4;

  // Announced to the session's rollback when there is a session.
  explicit ConnectorOptions(Interaction* session) : SerializableObject(session) {
    SetObjectType(kObjectType);
    ObjectCreated();
  }

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;

  // The joint between the plates (the entity passed on unchanged), its axis type set from the
  // options; its tag.
  static int32_t DoMakeConnector(Interaction* session, int32_t firstPlate, int32_t secondPlate,
                                 int32_t entity, ConnectorOptions& options,
                                 ZEM::ResultType& result);

  double GetAxisOffset() const { return m_axisOffset; }
  // Journalled and stored only when it differs.
  void SetAxisOffset(double offset);
  int GetAxisType() const { return m_axisType; }
  // 0 when stored or already stored; 1, and nothing changed, outside 0 to kLastAxisType.
  int SetAxisType(int type);

 private:
  void CopyFieldsTo(ConnectorOptions& target) const;

  double m_axisOffset = 0.0;
  int m_axisType = 0;
};

}  // namespace ZEMUNIT015
