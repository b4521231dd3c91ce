// The snapshot form of the configure options.
#include <string>

#include "configure/base/ConfigureOptions.h"
#include "model/base/DoIOEnum.h"
#include "model/base/Reference.h"
#include "xml/DoIOObjectReference.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// Reads an enumeration where an empty text keeps the field as it was.
template <typename E>
bool DoIOEnumKeepingOnEmpty(SnapshotXMLIO& io, const char* name, E& field) {
  E value = field;
  bool empty = false;
  const bool ok = DoIOEnum(io, name, value, &empty);
  if (!io.IsReading() || !empty) field = value;
  return ok;
}

}  // namespace

bool ConfigureOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("ConfigureOptions", -1)) return false;
  const bool ok =
      SerializeLockFlags(io) && SerializeOrthoLocking(io) &&
      DoIOEnumKeepingOnEmpty(io, "configureAlgorithm", m_algorithm) &&
      io.DoIO("unsupportedGeometryChecking", m_unsupportedGeometryChecking, true) &&
      SerializeRuleBehaviours(io) && DoIOEnum(io, "AxisLockingMode", m_axisLockingMode) &&
      DoIOEnum(io, "blendTippingPositionType", m_blendTipping) &&
      DoIOEnum(io, "patternBehaviour", m_patternBehaviour) &&
      DoIOEnumKeepingOnEmpty(io, "autoIgnoreSelectedBoundaryBlendsType", m_autoIgnore) &&
      io.DoIO("m_identifyLabeledChamfers", m_identifyLabelledChamfers, true);
  io.EndElement(true, true);
  return ok;
}

bool ConfigureOptions::SerializeLockFlags(SnapshotXMLIO& io) {
  return io.DoIO("configureLockCylinderRadius", m_lockCylinderRadius, false) &&
         io.DoIO("configureLockSphereRadius", m_lockSphereRadius, false) &&
         io.DoIO("configureLockTorusRadius", m_lockTorusRadius, false) &&
         io.DoIO("configureLockTorusMinorRadius", m_lockTorusMinorRadius, false) &&
         io.DoIO("configureLockConeHalfAngle", m_lockConeHalfAngle, false) &&
         io.DoIO("configureLockCircleRadius", m_lockCircleRadius, false) &&
         io.DoIO("configureLockEllipseRadius", m_lockEllipseRadius, false) &&
         io.DoIO("configureLockEllipseMinorRadius", m_lockEllipseMinorRadius, false);
}

bool ConfigureOptions::SerializeOrthoLocking(SnapshotXMLIO& io) {
  return DoIOEnum(io, "orthoLockingMode", m_orthoLockingMode) &&
         DoIOObjectReferenceVector(m_session, io, "PrincipleRef", "referenceRef",
                                   m_principlePlanes);
}

bool ConfigureOptions::SerializeRuleBehaviours(SnapshotXMLIO& io) {
  const std::string prefix = EnumTextTable<ZEM::ConfigureRuleBehaviourType>::EnumName();
  for (size_t bit = 0; bit < m_ruleBehaviours.size(); ++bit) {
    std::string name = EnumToText(static_cast<ZEM::ConfigureRuleBehaviourType>(bit));
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    bool value = m_ruleBehaviours[bit];
    if (!io.DoIO(("behaviour" + name).c_str(), value, value)) return false;
    m_ruleBehaviours[bit] = value;
  }
  return true;
}

}  // namespace ZEMUNIT015
