// Entry points that answer questions about one kernel entity, an entity handle or a plate face.
// Most forward to the kernel or toolkit layer and convert the answer; the analytic records are
// written only when the entity's geometry is of the record's class.
#include <lithocore/lx.h>

#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/EntityHandle.h"
#include "finders/identify/LaminarEdgeControlDataUnit.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

ZEM::Position ToPosition(const Vec& v) { return ZEM::Position(v.x, v.y, v.z); }
ZEM::Direction ToDirection(const Dir& d) { return ZEM::Direction(d.x, d.y, d.z); }

// The analytic values of the entity's geometry.
struct Analytic {
  Vec position;
  Dir direction, reference;
  double radius = 0.0, minorRadius = 0.0;
};

// The frame's session asked for the entity's analytic data; true when its class is the one
// wanted, false with 80 stored otherwise (and false without a session).
template <class Record, class Build>
bool AnalyticRecord(ZEM::SessionHandle* handle, int entity, ZEM::ResultType* result,
                    int32_t wanted, Record* data, Build build) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
  frame.Inputs().ProcessInputLithocoreTags(entity);
  Analytic values;
  double halfAngle = 0.0;
  const int32_t found = frame.GetSession()->GetLXUtils().GetAnalyticData(
      entity, nullptr, nullptr, &values.position, &values.direction, &values.radius, &halfAngle,
      &values.minorRadius, &values.reference, nullptr);
  if (found != wanted) {
    frame.Result() = ZEM::ResultTypeGeometryNotComputed;
    return false;
  }
  if (data != nullptr) *data = build(values);
  return true;
}

// Whether entity handles may hang on the item: a plate, joint or feature, or a kernel vertex,
// edge, loop, face, shell, fin or region.
bool MayCarryHandles(Interaction& session, int32_t entity) {
  switch (KWMUtils::ItemAskClass(session.GetVersion(), entity)) {
    case KWM_CLASS_plate:
    case KWM_CLASS_joint:
    case KWM_CLASS_feat:
      return true;
    case KWM_CLASS_entity:
      switch (session.GetLXUtils().EntityAskClass(entity)) {
        case LX_CLASS_vertex:
        case LX_CLASS_edge:
        case LX_CLASS_loop:
        case LX_CLASS_face:
        case LX_CLASS_shell:
        case LX_CLASS_fin:
        case LX_CLASS_region:
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

// A toolkit query of one face with the session's version; the neutral value without a session.
template <class R, class Ask>
R FaceQuery(ZEM::SessionHandle* handle, int face, ZEM::ResultType* result, R neutral, Ask ask) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession(ZEM::ResultTypeFailure)) return neutral;
  frame.Inputs().ProcessInputLithocoreTags(face);
  return ask(frame.GetSession()->GetVersion(), &frame.Result());
}

}  // namespace

int ImplementationEntityQueries::EntityFindCoincidentFaces(ZEM::SessionHandle* handle,
                                                           const int& face, const void*,
                                                           ZEM::Array<int>* faces,
                                                           ZEM::ResultType* result) {
  return Guarded("EntityFindCoincidentFaces", result, 0, [&] {
    return FaceQuery(handle, face, result, 0, [&](ZEM::Version version, ZEM::ResultType* code) {
      std::vector<int32_t> found;
      KWMUtils::FaceAskCoincident(version, face, &found, code);
      if (faces != nullptr) FrontArrays::Refill(found, *faces);
      return static_cast<int>(found.size());
    });
  });
}

ZEM::ReferenceBehaviour ImplementationEntityQueries::EntityFindReferenceBehaviour(
    ZEM::SessionHandle* handle, int entity, ZEM::ResultType* result) {
  return Guarded("EntityFindReferenceBehaviour", result, ZEM::ReferenceBehaviourModelling, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::ReferenceBehaviourModelling;
    frame.Inputs().ProcessInputLithocoreTags(entity);
    ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
    if (!Reference::FindBehaviourForEntity(frame.GetSession(), entity, behaviour))
      return ZEM::ReferenceBehaviourModelling;
    return behaviour;
  });
}

int ImplementationEntityQueries::EntityGetCoordinateSystem(ZEM::SessionHandle* handle, int entity,
                                                           ZEM::ResultType* result) {
  return Guarded("EntityGetCoordinateSystem", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(entity);
    const CoordinateSystem* system = frame.GetSession()->FindCoordinateSystem(entity, nullptr);
    if (system == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    return static_cast<int>(system->GetTag());
  });
}

int ImplementationEntityQueries::EntityGetCoordinateSystemFromAttribute(ZEM::SessionHandle* handle,
                                                                        int entity,
                                                                        ZEM::ResultType* result) {
  return Guarded("EntityGetCoordinateSystemFromAttribute", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(entity);
    return static_cast<int>(CoordinateSystem::FindTagFromAttribute(frame.GetSession(), entity));
  });
}

void ImplementationEntityQueries::EntityGetDependentFeatures(ZEM::SessionHandle* handle,
                                                             int entity,
                                                             ZEM::Array<int>& features,
                                                             ZEM::ResultType* result) {
  Guarded<int>("EntityGetDependentFeatures", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(entity);
    Interaction* session = frame.GetSession();
    std::vector<int32_t> found;
    FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(entity);
    if (params == nullptr ||
        !KWMUtils::EntityAskDependentFeats(session->GetVersion(), entity, *params, found)) {
      found.clear();
      frame.Result() = ZEM::ResultTypeFailure;
    }
    FrontArrays::Refill(found, features);
    return 0;
  });
}

int ImplementationEntityQueries::EntityGetEntityHandles(ZEM::SessionHandle* handle, int entity,
                                                        int identifier, ZEM::Array<int>* handles,
                                                        ZEM::ResultType* result) {
  return Guarded("EntityGetEntityHandles", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(entity);
    Interaction* session = frame.GetSession();
    if (!MayCarryHandles(*session, entity)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    std::vector<int32_t> found;
    const int count = EntityHandle::DoEntityGetEntityHandles(session->GetVersion(), entity,
                                                             identifier, &found, &frame.Result());
    if (handles != nullptr) FrontArrays::Refill(found, *handles);
    return count;
  });
}

int ImplementationEntityQueries::EntityGetGeometryType(ZEM::SessionHandle* handle, int entity,
                                                       ZEM::ResultType* result) {
  return Guarded("EntityGetGeometryType", result, 1, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 1;
    switch (frame.GetSession()->GetLXUtils().EntityAskGeometryClass(entity)) {
      case LX_CLASS_point:
        return 0;
      case LX_CLASS_line:
        return 1;
      case LX_CLASS_circle:
        return 2;
      case LX_CLASS_ellipse:
        return 3;
      case LX_CLASS_bcurve:
        return 4;
      case LX_CLASS_plane:
        return 5;
      case LX_CLASS_null:
        frame.Result() = ZEM::ResultTypeFailure;
        return 1;
      default:
        frame.Result() = ZEM::ResultTypeNotApplicable;
        return 1;
    }
  });
}

int ImplementationEntityQueries::EntityGetLaminarEdgeControls(
    ZEM::SessionHandle* handle, int entity, const void*,
    ZEM::Array<ZEM::LaminarEdgeControlData>* controls, ZEM::ResultType* result) {
  return Guarded("EntityGetLaminarEdgeControls", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(entity);
    std::vector<LaminarEdgeControlDataUnit> units;
    frame.GetSession()->EntityGetLaminarEdgeControls(entity, units);
    if (controls != nullptr) {
      controls->RemoveAll();
      for (const LaminarEdgeControlDataUnit& unit : units) {
        ZEM::Array<int> faces;
        FrontArrays::Refill(unit.GetFaces(), faces);
        controls->Add(ZEM::LaminarEdgeControlData(unit.GetEdge(), faces, unit.GetOffset(),
                                                  unit.GetSense()));
        frame.Result() = ZEM::ResultTypeSuccess;
      }
    }
    return static_cast<int>(units.size());
  });
}

bool ImplementationEntityQueries::EntityGetCircleData(ZEM::SessionHandle* handle, int entity,
                                                      ZEM::CircleData* data,
                                                      ZEM::ResultType* result) {
  return Guarded("EntityGetCircleData", result, false, [&] {
    return AnalyticRecord(handle, entity, result, LX_CLASS_circle, data, [](const Analytic& a) {
      return ZEM::CircleData(ToPosition(a.position), ToDirection(a.direction),
                             ToDirection(a.reference), a.radius);
    });
  });
}

bool ImplementationEntityQueries::EntityGetEllipseData(ZEM::SessionHandle* handle, int entity,
                                                       ZEM::EllipseData* data,
                                                       ZEM::ResultType* result) {
  return Guarded("EntityGetEllipseData", result, false, [&] {
    return AnalyticRecord(handle, entity, result, LX_CLASS_ellipse, data, [](const Analytic& a) {
      return ZEM::EllipseData(ToPosition(a.position), ToDirection(a.direction),
                              ToDirection(a.reference), a.radius, a.minorRadius);
    });
  });
}

bool ImplementationEntityQueries::EntityGetLineData(ZEM::SessionHandle* handle, int entity,
                                                    ZEM::LineData* data, ZEM::ResultType* result) {
  return Guarded("EntityGetLineData", result, false, [&] {
    return AnalyticRecord(handle, entity, result, LX_CLASS_line, data, [](const Analytic& a) {
      return ZEM::LineData(ToPosition(a.position), ToDirection(a.direction));
    });
  });
}

bool ImplementationEntityQueries::EntityGetPlaneData(ZEM::SessionHandle* handle, int entity,
                                                     ZEM::PlaneData* data,
                                                     ZEM::ResultType* result) {
  return Guarded("EntityGetPlaneData", result, false, [&] {
    return AnalyticRecord(handle, entity, result, LX_CLASS_plane, data, [](const Analytic& a) {
      return ZEM::PlaneData(ToPosition(a.position), ToDirection(a.direction));
    });
  });
}

bool ImplementationEntityQueries::EntityGetPointData(ZEM::SessionHandle* handle, int entity,
                                                     ZEM::PointData* data,
                                                     ZEM::ResultType* result) {
  return Guarded("EntityGetPointData", result, false, [&] {
    return AnalyticRecord(handle, entity, result, LX_CLASS_point, data, [](const Analytic& a) {
      return ZEM::PointData(ToPosition(a.position));
    });
  });
}

bool ImplementationEntityQueries::EntityGetSplineCurveData(ZEM::SessionHandle* handle, int entity,
                                                           ZEM::SplineCurveData* data,
                                                           ZEM::ResultType* result) {
  return Guarded("EntityGetSplineCurveData", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    frame.Inputs().ProcessInputLithocoreTags(entity);
    uint32_t degree = 0;
    std::vector<Vec> vertices;
    std::vector<double> weights, knots;
    bool rational = false, periodic = false, closed = false;
    if (!frame.GetSession()->GetLXUtils().BcurveDescribe(entity, nullptr, &degree, &vertices,
                                                         &weights, &knots, &rational, &periodic,
                                                         &closed, nullptr)) {
      frame.Result() = ZEM::ResultTypeGeometryNotComputed;
      return false;
    }
    if (data != nullptr) {
      ZEM::Array<double> knotArray, weightArray;
      FrontArrays::Refill(knots, knotArray);
      if (rational) FrontArrays::Refill(weights, weightArray);
      ZEM::Array<ZEM::Position> points;
      for (const Vec& v : vertices) points.Add(ToPosition(v));
      *data = ZEM::SplineCurveData(static_cast<int>(degree), periodic, knotArray, points,
                                   weightArray);
    }
    return true;
  });
}

int ImplementationEntityQueries::EntityHandleGetEntities(ZEM::SessionHandle* handle,
                                                         int entityHandle, const void*,
                                                         ZEM::Array<int>& entities,
                                                         ZEM::ResultType* result) {
  return Guarded("EntityHandleGetEntities", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(entityHandle);
    std::vector<int32_t> found;
    const int count = EntityHandle::DoEntityHandleGetEntities(
        frame.GetSession()->GetVersion(), entityHandle, &found, &frame.Result());
    for (int32_t tag : found) entities.Add(static_cast<int>(tag));
    return count;
  });
}

int ImplementationEntityQueries::EntityHandleGetIdentifier(ZEM::SessionHandle* handle,
                                                           int entityHandle, const void*,
                                                           ZEM::ResultType* result) {
  return Guarded("EntityHandleGetIdentifier", result, 0, [&] {
    return FaceQuery(handle, entityHandle, result, 0,
                     [&](ZEM::Version version, ZEM::ResultType* code) {
                       return EntityHandle::DoEntityHandleGetIdentifier(version, entityHandle,
                                                                        code);
                     });
  });
}

int ImplementationEntityQueries::EntityHandleGetType(ZEM::SessionHandle* handle, int entityHandle,
                                                     const void*, ZEM::ResultType* result) {
  return Guarded("EntityHandleGetType", result, 0, [&] {
    return FaceQuery(handle, entityHandle, result, 0,
                     [&](ZEM::Version version, ZEM::ResultType* code) {
                       return EntityHandle::DoEntityHandleGetType(version, entityHandle, code);
                     });
  });
}

int ImplementationEntityQueries::EvaluateEntityId(ZEM::Interface* iface, int tag,
                                                  ZEM::ResultType* result) {
  return Guarded("EvaluateEntityId", result, 0, [&] {
    Interaction* session = InterfaceSession(iface, result);
    if (session == nullptr) return 0;
    const TagManager* manager = session->GetTagManager();
    const TaggedEntity* object = manager != nullptr ? manager->FindTaggedEntityFromTag(tag) : nullptr;
    if (object == nullptr) {
      if (result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    return static_cast<int>(object->GetEntityId());
  });
}

int ImplementationEntityQueries::FaceGetPlate(ZEM::SessionHandle* handle, int face,
                                              ZEM::ResultType* result) {
  return Guarded("FaceGetPlate", result, 0, [&] {
    return FaceQuery(handle, face, result, 0, [&](ZEM::Version version, ZEM::ResultType* code) {
      return static_cast<int>(KWMUtils::FaceAskPlate(version, face, code));
    });
  });
}

bool ImplementationEntityQueries::FaceIsLayerFace(ZEM::SessionHandle* handle, int face,
                                                  ZEM::ResultType* result) {
  return Guarded("FaceIsLayerFace", result, false, [&] {
    return FaceQuery(handle, face, result, false, [&](ZEM::Version version, ZEM::ResultType* code) {
      return KWMUtils::FaceIsLayerFace(version, face, code);
    });
  });
}

bool ImplementationEntityQueries::FaceIsPlateBorderFace(ZEM::SessionHandle* handle, int face,
                                                        ZEM::ResultType* result) {
  return Guarded("FaceIsPlateBorderFace", result, false, [&] {
    return FaceQuery(handle, face, result, false, [&](ZEM::Version version, ZEM::ResultType* code) {
      return KWMUtils::FaceIsBorderFace(version, face, code);
    });
  });
}

void ImplementationEntityQueries::FaceRemoveFromPlate(ZEM::SessionHandle* handle,
                                                      const ZEM::Array<int>& faces,
                                                      ZEM::ResultType* result) {
  Guarded<int>("FaceRemoveFromPlate", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(faces);
    Interaction* session = frame.GetSession();
    KWMUtils::FaceRemoveFromPlate(session->GetVersion(), FrontArrays::ToVector<int32_t>(faces),
                                  &frame.Result());
    session->DestroyStaleObjects(nullptr);
    return 0;
  });
}

}  // namespace ZEMUNIT015
