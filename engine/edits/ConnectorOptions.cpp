/*
 * Keeps a connector's axis settings and makes the joint from them. The setters report a change
 * before they store it, and DoConnector moves the stored offset into the toolkit record just
 * before the call. Serialize and Compare cover the axis offset and type, not the record.
 */
#include "edits/ConnectorOptions.h"

#include "model/base/DoIOEnum.h"
#include "model/base/ObjectComparison.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

SerializableObject* ConnectorOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

void ConnectorOptions::CopyTo(ConnectorOptions& target) const {
  target.m_axisOffset = m_axisOffset;
  target.m_axisType = m_axisType;
  target.m_record = m_record;
}

void ConnectorOptions::SetAxisOffset(double offset) {
  if (offset == m_axisOffset) return;
  ObjectModified();
  m_axisOffset = offset;
}

// The equality test comes first, so storing the held type again reports no change. With 0 held, 4
// is stored and 5 answers 1.
int ConnectorOptions::SetAxisType(int type) {
  if (type == m_axisType) return 0;
  if (type < 0 || type > kLastAxisType) return 1;
  ObjectModified();
  m_axisType = type;
  return 0;
}

int32_t ConnectorOptions::DoConnector(Interaction* session, int32_t firstPlate,
                                      int32_t secondPlate, int32_t entity,
                                      ConnectorOptions& options, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  // These writes land in the caller's options and stay there after the call, without a
  // modification report.
  options.m_record.flag = 1;
  options.m_record.axis_offset = options.m_axisOffset;
  options.m_record.token = 50481;
  // The toolkit call gets a copy, so anything it writes to the record does not reach the options.
  KWM_PLATE_make_joint_o_s record = options.m_record;
  const ZEM::Version version = session->GetVersion();
  const int32_t joint =
      KWMUtils::PlateMakeJoint(version, firstPlate, secondPlate, entity, record, &result);
  if (result != ZEM::ResultTypeSuccess) return joint;
  const int32_t token =
      KWMUtils::JointAxisTypeToKWM(static_cast<ZEM::ConnectorAxisType>(options.m_axisType));
  KWMUtils::JointSetAxisType(version, joint, token, &result);
  if (result == ZEM::ResultTypeSuccess) return joint;
  // The removal has its own result, so the caller still sees why the axis type could not be set.
  ZEM::ResultType removed = ZEM::ResultTypeSuccess;
  KWMUtils::JointDelete(version, joint, &removed);
  return 0;
}

bool ConnectorOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("ConnectorOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  if (ok) ok = io.DoIO("axisOffset", m_axisOffset, 16);
  if (ok) {
    auto type = static_cast<ZEM::ConnectorAxisType>(m_axisType);
    ok = DoIOEnum(io, "axisType", type);
    // The type travels through a local enum, and the member is written back only when reading.
    if (io.IsReading()) m_axisType = static_cast<int>(type);
  }
  io.EndElement(true, true);
  return ok;
}

int ConnectorOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  ConnectorOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  r = CompareDoubles(m_axisOffset, o->m_axisOffset);
  // Reached only with equal offsets; types 1 and 4 give -3.
  if (r == 0) r = m_axisType - o->m_axisType;
  return r;
}

}  // namespace ZEMUNIT015
