// Entry points that step the operation of an edit to its next value; the model changes at the
// next update. A value that is not finite is refused with 1, and one whose sign must stay the same
// with 156, before the engine sees it.
#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

// Zero, or the other sign than the current value; a current value of 0 never refuses by sign.
bool RefusedRadius(double current, double value) { return value == 0.0 || current * value < 0.0; }

// The entry points that hand one value on and store the engine's code; a value that is not
// finite answers 1 and is not stored.
template <class Step>
void StepValue(ZEM::SessionHandle* handle, ZEM::ResultType* result, double value, Step step) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession() || frame.UnusableValues({value})) return;
  frame.Result() = step(*frame.GetSession());
}

// The spacing steps of a pattern: a tag naming no pattern of the kind answers 5.
template <class P>
void StepSpacing(ZEM::SessionHandle* handle, ZEM::ResultType* result, int pattern, double spacing,
                 ZEM::ResultType (Interaction::*step)(P&, double)) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession() || frame.UnusableValues({spacing})) return;
  P* found = frame.LookupAs<P>(pattern, ZEM::ResultTypeFailure);
  if (found != nullptr) frame.Result() = (frame.GetSession()->*step)(*found, spacing);
}

}  // namespace

void ImplementationOperation::OperationStepDragBlendRadius(ZEM::SessionHandle* handle,
                                                           double radius, ZEM::ResultType* result) {
  Guarded("OperationStepDragBlendRadius", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.UnusableValues({radius})) return 0;
    Interaction* session = frame.GetSession();
    double current = 0.0;
    frame.Result() = session->OperationGetDragBlendRadius(current);
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    frame.Result() = RefusedRadius(current, radius) ? ZEM::ResultTypeSignChange
                                                    : session->OperationStepDragBlendRadius(radius);
    return 0;
  });
}

void ImplementationOperation::OperationStepDragByTransform(ZEM::SessionHandle* handle,
                                                           const double (*transform)[4],
                                                           ZEM::ResultType* result) {
  Guarded("OperationStepDragByTransform", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    if (transform == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    double copied[4][4];
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) copied[r][c] = transform[r][c];
    for (int r = 0; r < 4; ++r)
      if (frame.UnusableValues({copied[r][0], copied[r][1], copied[r][2], copied[r][3]})) return 0;
    frame.Result() = frame.GetSession()->OperationStepDragByTransform(copied);
    return 0;
  });
}

void ImplementationOperation::OperationStepDragCircularFacePatternSpacing(
    ZEM::SessionHandle* handle, int pattern, double spacing, ZEM::ResultType* result) {
  Guarded("OperationStepDragCircularFacePatternSpacing", result, 0, [&] {
    StepSpacing(handle, result, pattern, spacing,
                &Interaction::OperationStepDragCircularFacePatternSpacing);
    return 0;
  });
}

void ImplementationOperation::OperationStepDragLinear(ZEM::SessionHandle* handle,
                                                      const double* position,
                                                      ZEM::ResultType* result) {
  Guarded("OperationStepDragLinear", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.UnusableInputs({position})) return 0;
    double copied[3] = {position[0], position[1], position[2]};
    frame.Result() = frame.GetSession()->OperationStepDragLinear(copied);
    return 0;
  });
}

void ImplementationOperation::OperationStepDragOffsetValues(ZEM::SessionHandle* handle,
                                                            const ZEM::Array<double>& offsets,
                                                            ZEM::ResultType* result) {
  Guarded("OperationStepDragOffsetValues", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const std::vector<double> values = FrontArrays::ToVector<double>(offsets);
    for (double value : values)
      if (frame.UnusableValues({value})) return 0;
    frame.Result() = frame.GetSession()->OperationStepDragOffsetValues(values);
    return 0;
  });
}

void ImplementationOperation::OperationStepDragPlanar(ZEM::SessionHandle* handle,
                                                      const double* position,
                                                      ZEM::ResultType* result) {
  Guarded("OperationStepDragPlanar", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.UnusableInputs({position})) return 0;
    double copied[3] = {position[0], position[1], position[2]};
    frame.Result() = frame.GetSession()->OperationStepDragPlanar(copied);
    return 0;
  });
}

void ImplementationOperation::OperationStepDragRectangularFacePatternXSpacing(
    ZEM::SessionHandle* handle, int pattern, double spacing, ZEM::ResultType* result) {
  Guarded("OperationStepDragRectangularFacePatternXSpacing", result, 0, [&] {
    StepSpacing(handle, result, pattern, spacing,
                &Interaction::OperationStepDragRectangularFacePatternXSpacing);
    return 0;
  });
}

void ImplementationOperation::OperationStepDragRectangularFacePatternYSpacing(
    ZEM::SessionHandle* handle, int pattern, double spacing, ZEM::ResultType* result) {
  Guarded("OperationStepDragRectangularFacePatternYSpacing", result, 0, [&] {
    StepSpacing(handle, result, pattern, spacing,
                &Interaction::OperationStepDragRectangularFacePatternYSpacing);
    return 0;
  });
}

void ImplementationOperation::OperationStepDragRelationValue(ZEM::SessionHandle* handle,
                                                             int relation, double value,
                                                             ZEM::ResultType* result) {
  Guarded("OperationStepDragRelationValue", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.UnusableValues({value})) return 0;
    Relation* found = frame.Lookup(&TagManager::FindRelationFromTag, relation);
    if (found == nullptr) return 0;
    if (found->GetType() == ZEM::RelationTypeRadius && RefusedRadius(found->GetValue(), value))
      frame.Result() = ZEM::ResultTypeSignChange;
    if (frame.Result() == ZEM::ResultTypeSuccess)
      frame.Result() = frame.GetSession()->OperationStepDragRelationValue(found, value);
    return 0;
  });
}

void ImplementationOperation::OperationStepDragRotate(ZEM::SessionHandle* handle, double angle,
                                                      ZEM::ResultType* result) {
  Guarded("OperationStepDragRotate", result, 0, [&] {
    StepValue(handle, result, angle,
              [&](Interaction& session) { return session.OperationStepDragRotate(angle); });
    return 0;
  });
}

void ImplementationOperation::OperationStepDragScaleValue(ZEM::SessionHandle* handle, double scale,
                                                          ZEM::ResultType* result) {
  Guarded("OperationStepDragScaleValue", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Result() = ZEM::ResultTypeSuccess;
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound) || frame.UnusableValues({scale})) return 0;
    frame.Result() = frame.GetSession()->OperationStepDragScaleValue(scale);
    return 0;
  });
}

void ImplementationOperation::OperationStepDragShellThickness(ZEM::SessionHandle* handle,
                                                              double thickness,
                                                              ZEM::ResultType* result) {
  Guarded("OperationStepDragShellThickness", result, 0, [&] {
    StepValue(handle, result, thickness, [&](Interaction& session) {
      return session.OperationStepDragShellThickness(thickness);
    });
    return 0;
  });
}

}  // namespace ZEMUNIT015
