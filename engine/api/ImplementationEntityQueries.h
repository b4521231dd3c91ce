// Questions about single kernel entities: their analytic geometry as the front's records, the
// geometry kind, coincident faces, the recorded reference behaviour and coordinate system, the
// toolkit features, entity handles and laminar-edge controls attached to them; entity handles
// read; the entity id of any session object; the plate of a face and its role there.
#pragma once

#include <zem/CircleData.h>
#include <zem/EllipseData.h>
#include <zem/LaminarEdgeControlData.h>
#include <zem/LineData.h>
#include <zem/PlaneData.h>
#include <zem/PointData.h>
#include <zem/SplineCurveData.h>

#include "api/ImplementationBase.h"

namespace ZEM {
class Interface;
}

namespace ZEMUNIT015 {

class ImplementationEntityQueries : public ImplementationBase {
 public:
  static int EntityFindCoincidentFaces(ZEM::SessionHandle* handle, const int& face,
                                       const void* unused, ZEM::Array<int>* faces,
                                       ZEM::ResultType* result);
  static ZEM::ReferenceBehaviour EntityFindReferenceBehaviour(ZEM::SessionHandle* handle,
                                                              int entity,
                                                              ZEM::ResultType* result);
  static int EntityGetCoordinateSystem(ZEM::SessionHandle* handle, int entity,
                                       ZEM::ResultType* result);
  static int EntityGetCoordinateSystemFromAttribute(ZEM::SessionHandle* handle, int entity,
                                                    ZEM::ResultType* result);
  static void EntityGetDependentFeatures(ZEM::SessionHandle* handle, int entity,
                                         ZEM::Array<int>& features, ZEM::ResultType* result);
  static int EntityGetEntityHandles(ZEM::SessionHandle* handle, int entity, int identifier,
                                    ZEM::Array<int>* handles, ZEM::ResultType* result);
  // 0 point, 1 line, 2 circle, 3 ellipse, 4 b-curve, 5 plane; 1 on every failure.
  static int EntityGetGeometryType(ZEM::SessionHandle* handle, int entity,
                                   ZEM::ResultType* result);
  static int EntityGetLaminarEdgeControls(ZEM::SessionHandle* handle, int entity,
                                          const void* unused,
                                          ZEM::Array<ZEM::LaminarEdgeControlData>* controls,
                                          ZEM::ResultType* result);

  // ---- Analytic records: true when the entity's geometry is of the record's class, the
  // record (when given) filled; false with 80, the record untouched, otherwise ----
  static bool EntityGetCircleData(ZEM::SessionHandle* handle, int entity, ZEM::CircleData* data,
                                  ZEM::ResultType* result);
  static bool EntityGetEllipseData(ZEM::SessionHandle* handle, int entity,
                                   ZEM::EllipseData* data, ZEM::ResultType* result);
  static bool EntityGetLineData(ZEM::SessionHandle* handle, int entity, ZEM::LineData* data,
                                ZEM::ResultType* result);
  static bool EntityGetPlaneData(ZEM::SessionHandle* handle, int entity, ZEM::PlaneData* data,
                                 ZEM::ResultType* result);
  static bool EntityGetPointData(ZEM::SessionHandle* handle, int entity, ZEM::PointData* data,
                                 ZEM::ResultType* result);
  static bool EntityGetSplineCurveData(ZEM::SessionHandle* handle, int entity,
                                       ZEM::SplineCurveData* data, ZEM::ResultType* result);

  // ---- Entity handles ----
  static int EntityHandleGetEntities(ZEM::SessionHandle* handle, int entityHandle,
                                     const void* unused, ZEM::Array<int>& entities,
                                     ZEM::ResultType* result);
  static int EntityHandleGetIdentifier(ZEM::SessionHandle* handle, int entityHandle,
                                       const void* unused, ZEM::ResultType* result);
  static int EntityHandleGetType(ZEM::SessionHandle* handle, int entityHandle,
                                 const void* unused, ZEM::ResultType* result);

  // The "ID" of the session object of the tag; 1 without a session or object, the result
  // untouched on success.
  static int EvaluateEntityId(ZEM::Interface* iface, int tag, ZEM::ResultType* result);

  // ---- Plate faces ----
  static int FaceGetPlate(ZEM::SessionHandle* handle, int face, ZEM::ResultType* result);
  static bool FaceIsLayerFace(ZEM::SessionHandle* handle, int face, ZEM::ResultType* result);
  static bool FaceIsPlateBorderFace(ZEM::SessionHandle* handle, int face,
                                    ZEM::ResultType* result);
  static void FaceRemoveFromPlate(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                  ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
