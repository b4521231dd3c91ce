// Free construction geometry made in the caller's partition, wire bodies made from curves,
// positions on a curve, and the direct face edits that need no solve: blends rebuilt, laminar
// edges changed, offset faces made, faces cut and copied.
#pragma once

#include <zem/BlendData.h>
#include <zem/CircleData.h>
#include <zem/DoubleDoublePair.h>
#include <zem/EllipseData.h>
#include <zem/LaminarEdgeControlData.h>
#include <zem/LineData.h>
#include <zem/PlaneData.h>
#include <zem/PointData.h>
#include <zem/Position.h>
#include <zem/SplineCurveData.h>

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationConstruction : public ImplementationBase {
 public:
  // ---- Free geometry: the new kernel tag, 0 with a code otherwise ----
  static int CreatePoint(ZEM::SessionHandle* handle, const ZEM::PointData& data,
                         ZEM::ResultType* result);
  static int CreateLine(ZEM::SessionHandle* handle, const ZEM::LineData& data,
                        ZEM::ResultType* result);
  static int CreatePlane(ZEM::SessionHandle* handle, const ZEM::PlaneData& data,
                         ZEM::ResultType* result);
  static int CreateCircle(ZEM::SessionHandle* handle, const ZEM::CircleData& data,
                          ZEM::ResultType* result);
  static int CreateEllipse(ZEM::SessionHandle* handle, const ZEM::EllipseData& data,
                           ZEM::ResultType* result);
  static int CreateSplineCurve(ZEM::SessionHandle* handle, const ZEM::SplineCurveData& data,
                               ZEM::ResultType* result);
  // ---- Wire bodies and curve parameters ----
  static void CreateWireBodies(ZEM::SessionHandle* handle, const ZEM::Array<int>& curves,
                               const ZEM::Array<ZEM::DoubleDoublePair>& intervals,
                               const void* unused, ZEM::Array<int>& bodies,
                               ZEM::Array<int>& edges, ZEM::ResultType* result);
  static double CurveParameteriseVector(ZEM::SessionHandle* handle, int curve,
                                        const ZEM::Position& position, ZEM::ResultType* result);
  // ---- Direct face edits ----
  static void CreateBlends(ZEM::SessionHandle* handle, const ZEM::Array<ZEM::BlendData>& blends,
                           ZEM::ResultType* result);
  static void CreateLaminarEdgeChanges(ZEM::SessionHandle* handle,
                                       const ZEM::Array<ZEM::LaminarEdgeControlData>& controls,
                                       const void* unused, ZEM::ResultType* result);
  static void CreateOffsetFaces(ZEM::SessionHandle* handle,
                                ZEM::Array<ZEM::Array<int>>& faceSets,
                                ZEM::Array<ZEM::Array<int>>& secondFaceSets,
                                ZEM::Array<double>& offsets, int options,
                                ZEM::ResultType* result);
  // The tag of the instance of the cut-out or copied body; 0 with a code otherwise.
  static int Cut(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces, int entity,
                 int options, ZEM::ResultType* result);
  static int Copy(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces, int setting,
                  int options, ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
