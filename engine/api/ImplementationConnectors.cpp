// Entry points about connectors, the toolkit's joints between two plates: their plates, axis,
// offset, type and identifier, their neutral factor, their bend construction, and their
// deletion with the engine objects made for them.
#include <lithocore/lx.h>

#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

// The framed session of a connector row, the connector's tag processed as an input tag; null,
// with the row's code stored, without one.
Interaction* ConnectorSession(ImplementationFrame& frame, int connector,
                              ZEM::ResultType missing = ZEM::ResultTypeFailure) {
  frame.Inputs().ProcessInputLithocoreTags(connector);
  return frame.NoSession(missing) ? nullptr : frame.GetSession();
}

bool IsPlanarPlate(ZEM::Version version, int32_t plate) {
  return KWMUtils::PlateAskLayerGeometryClass(version, plate) == LX_CLASS_plane;
}

// A connector whose axis may be moved: one without a coordinate system of its own, between two
// planar plates.
bool AxisMayChange(Interaction& session, int32_t connector) {
  if (session.FindCoordinateSystem(connector, nullptr) != nullptr) return false;
  const ZEM::Version version = session.GetVersion();
  ZEM::ResultType asked = ZEM::ResultTypeSuccess;
  int32_t plate1 = 0, plate2 = 0;
  KWMUtils::JointAskPlates(version, connector, plate1, &plate2, &asked);
  return asked == ZEM::ResultTypeSuccess && IsPlanarPlate(version, plate1) &&
         IsPlanarPlate(version, plate2);
}

}  // namespace

void ImplementationObjectCreation::ConnectorCalculateAxis(ZEM::SessionHandle* handle, int connector,
                                                          double* point, double* direction,
                                                          ZEM::ResultType* result) {
  Guarded("ConnectorCalculateAxis", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ConnectorSession(frame, connector, ZEM::ResultTypeObjectNotFound);
    if (session == nullptr || frame.MissingPoints({point, direction})) return 0;
    const ZEM::Version version = session->GetVersion();
    int32_t plate1 = 0, plate2 = 0;
    KWMUtils::JointAskPlates(version, connector, plate1, &plate2, &frame.Result());
    if (frame.Result() == ZEM::ResultTypeSuccess && !IsPlanarPlate(version, plate1))
      frame.Result() = ZEM::ResultTypeNotApplicable;
    if (frame.Result() == ZEM::ResultTypeSuccess && !IsPlanarPlate(version, plate2))
      frame.Result() = ZEM::ResultTypeNotApplicable;
    Vec position(0, 0, 0);
    Dir axis = Dir::FromVec(Vec(0, 0, 1));
    bool found = false;
    if (frame.Result() == ZEM::ResultTypeSuccess) {
      int32_t error = 0;
      const ZEM::ConnectorAxisType type = KWMUtils::JointAxisTypeFromKWM(
          KWMUtils::JointAskAxisType(version, connector, &frame.Result()), &error);
      if (frame.Result() == ZEM::ResultTypeSuccess && error != 0)
        frame.Result() = ZEM::ResultTypeFailure;
      const double radius = frame.Result() == ZEM::ResultTypeSuccess
                                ? KWMUtils::JointAskRadius(version, connector, &frame.Result())
                                : 0.0;
      if (frame.Result() == ZEM::ResultTypeSuccess) {
        KWMUtils::JointFrameFromLayers(version, plate1, plate2, type, radius, position, axis,
                                       &frame.Result());
        found = frame.Result() == ZEM::ResultTypeSuccess;
      }
    }
    const double values[6] = {found ? position.x : 0, found ? position.y : 0,
                              found ? position.z : 0, found ? axis.x : 0,
                              found ? axis.y : 0,     found ? axis.z : 0};
    for (int i = 0; i < 3; ++i) {
      point[i] = values[i];
      direction[i] = values[3 + i];
    }
    return 0;
  });
}

void ImplementationObjectCreation::ConnectorDelete(ZEM::SessionHandle* handle, int connector,
                                                   ZEM::ResultType* result) {
  Guarded("ConnectorDelete", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ConnectorSession(frame, connector);
    if (session == nullptr) return 0;
    const ZEM::Version version = session->GetVersion();
    CoordinateSystem* system = session->FindCoordinateSystem(connector, nullptr);
    BendConstruction* bend = session->FindBendConstruction(connector);
    int32_t plates[2] = {0, 0};
    ZEM::ResultType asked = ZEM::ResultTypeSuccess;
    KWMUtils::JointAskPlates(version, connector, plates[0], &plates[1], &asked);
    KWMUtils::JointDelete(version, connector, &frame.Result());
    // The engine's objects of the connector go only with the connector itself.
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    if (system != nullptr) system->Destroy();
    if (bend != nullptr) bend->Destroy();
    for (int32_t plate : plates)
      if (plate != 0)
        if (PlateConstruction* construction = session->FindPlateConstruction(plate))
          construction->DestroyHealPlanesForStaleConnectors();
    return 0;
  });
}

double ImplementationObjectCreation::ConnectorGetAxisOffset(ZEM::SessionHandle* handle,
                                                            int connector,
                                                            ZEM::ResultType* result) {
  return Guarded("ConnectorGetAxisOffset", result, 0.0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ConnectorSession(frame, connector);
    return session != nullptr
               ? KWMUtils::JointAskRadius(session->GetVersion(), connector, &frame.Result())
               : 0.0;
  });
}

int ImplementationObjectCreation::ConnectorGetAxisType(ZEM::SessionHandle* handle, int connector,
                                                       ZEM::ResultType* result) {
  return Guarded("ConnectorGetAxisType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ConnectorSession(frame, connector);
    if (session == nullptr) return 0;
    const int32_t code =
        KWMUtils::JointAskAxisType(session->GetVersion(), connector, &frame.Result());
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    int32_t error = 0;
    const ZEM::ConnectorAxisType type = KWMUtils::JointAxisTypeFromKWM(code, &error);
    if (error != 0) {
      frame.Result() = static_cast<ZEM::ResultType>(error);
      return 0;
    }
    return static_cast<int>(type);
  });
}

int ImplementationObjectCreation::ConnectorGetBendConstruction(ZEM::SessionHandle* handle,
                                                               int connector,
                                                               ZEM::ResultType* result) {
  return Guarded("ConnectorGetBendConstruction", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ConnectorSession(frame, connector, ZEM::ResultTypeObjectNotFound);
    const BendConstruction* bend =
        session != nullptr ? session->FindBendConstruction(connector) : nullptr;
    return bend != nullptr ? static_cast<int>(bend->GetTag()) : 0;
  });
}

int ImplementationObjectCreation::ConnectorGetIdentifier(ZEM::SessionHandle* handle, int connector,
                                                         ZEM::ResultType* result) {
  return Guarded("ConnectorGetIdentifier", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ConnectorSession(frame, connector);
    return session != nullptr
               ? KWMUtils::JointAskIdentifier(session->GetVersion(), connector, &frame.Result())
               : 0;
  });
}

double ImplementationObjectCreation::ConnectorGetNeutralFactor(ZEM::SessionHandle* handle,
                                                               int connector,
                                                               ZEM::ResultType* result) {
  return Guarded("ConnectorGetNeutralFactor", result, 0.0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ConnectorSession(frame, connector);
    return session != nullptr ? session->ConnectorGetNeutralFactor(connector, frame.Result()) : 0.0;
  });
}

void ImplementationObjectCreation::ConnectorGetPlates(ZEM::SessionHandle* handle, int connector,
                                                      int& plate1, int& plate2,
                                                      ZEM::ResultType* result) {
  Guarded("ConnectorGetPlates", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ConnectorSession(frame, connector);
    if (session == nullptr) return 0;
    int32_t first = 0, second = 0;
    KWMUtils::JointAskPlates(session->GetVersion(), connector, first, &second, &frame.Result());
    plate1 = first;
    plate2 = second;
    return 0;
  });
}

void ImplementationObjectCreation::ConnectorSetAxisOffset(ZEM::SessionHandle* handle, int connector,
                                                          double value, ZEM::ResultType* result) {
  Guarded("ConnectorSetAxisOffset", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ConnectorSession(frame, connector);
    if (session == nullptr || frame.UnusableValues({value})) return 0;
    if (!AxisMayChange(*session, connector)) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    KWMUtils::JointSetRadius(session->GetVersion(), connector, value, &frame.Result());
    return 0;
  });
}

void ImplementationObjectCreation::ConnectorSetAxisType(ZEM::SessionHandle* handle, int connector,
                                                        int type, ZEM::ResultType* result) {
  Guarded("ConnectorSetAxisType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ConnectorSession(frame, connector);
    if (session == nullptr) return 0;
    const ZEM::Version version = session->GetVersion();
    int32_t error = 0;
    const int32_t code =
        KWMUtils::JointAxisTypeToKWM(static_cast<ZEM::ConnectorAxisType>(type), &error);
    ZEM::ResultType asked = ZEM::ResultTypeSuccess;
    const int32_t current = error == 0 ? KWMUtils::JointAskAxisType(version, connector, &asked) : 0;
    if (error != 0 || asked != ZEM::ResultTypeSuccess) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    if (code == current) return 0;
    if (!AxisMayChange(*session, connector)) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    KWMUtils::JointSetAxisType(version, connector, code, &frame.Result());
    return 0;
  });
}

void ImplementationObjectCreation::ConnectorSetIdentifier(ZEM::SessionHandle* handle, int connector,
                                                          int identifier, ZEM::ResultType* result) {
  Guarded("ConnectorSetIdentifier", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ConnectorSession(frame, connector);
    if (session != nullptr)
      KWMUtils::JointSetIdentifier(session->GetVersion(), connector, identifier, &frame.Result());
    return 0;
  });
}

void ImplementationObjectCreation::ConnectorSetNeutralFactor(ZEM::SessionHandle* handle,
                                                             int connector, double factor,
                                                             ZEM::ResultType* result) {
  Guarded("ConnectorSetNeutralFactor", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ConnectorSession(frame, connector);
    if (session == nullptr || frame.UnusableValues({factor})) return 0;
    session->ConnectorSetNeutralFactor(connector, factor, frame.Result());
    return 0;
  });
}

}  // namespace ZEMUNIT015
