// The short form of an interactive drag, outside the operation life cycle: a start creates the
// session's one drag operation, each step moves it and updates the model at once, the end throws
// it away. Each entry point finds the session, opens the tracking bracket and hands on to the
// session's drag call, whose code it stores; a missing session answers 5 (a step returns 0).
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationDrags : public ImplementationBase {
 public:
  // ---- By transform ----
  static void DragByTransformBegin(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  // An unknown tag starts the drag about no reference; a tag of an object that is not a
  // reference answers 1 and starts nothing.
  static void DragByTransformBeginWithReference(ZEM::SessionHandle* handle, int reference,
                                                ZEM::ResultType* result);
  // A null transform answers 1 and returns 0.
  static ZEM::UpdateStatus DragByTransformStep(ZEM::SessionHandle* handle,
                                               const double (*transform)[4],
                                               ZEM::ResultType* result);
  static void DragByTransformEnd(ZEM::SessionHandle* handle, ZEM::ResultType* result);

  // ---- Linear and planar: three points or vectors of three doubles; a null one answers 1 ----
  static void DragLinearStart(ZEM::SessionHandle* handle, const double* point,
                              const double* direction, const double* dragPoint,
                              ZEM::ResultType* result);
  // The step of the linear and of the planar drag.
  static ZEM::UpdateStatus DragLinearStep(ZEM::SessionHandle* handle, const double* position,
                                          ZEM::ResultType* result);
  static void DragLinearEnd(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void DragPlanarStart(ZEM::SessionHandle* handle, const double* point,
                              const double* normal, const double* dragPoint,
                              ZEM::ResultType* result);
  static void DragPlanarEnd(ZEM::SessionHandle* handle, ZEM::ResultType* result);

  // ---- Relation value; a tag naming no relation answers 1 and starts nothing ----
  static void DragRelationValueStart(ZEM::SessionHandle* handle, int relation,
                                     ZEM::ResultType* result);
  static ZEM::UpdateStatus DragRelationValue(ZEM::SessionHandle* handle, double value,
                                             ZEM::ResultType* result);
  static void DragRelationValueEnd(ZEM::SessionHandle* handle, ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
