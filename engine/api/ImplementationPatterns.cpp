// Entry points that read and change the session's circular and rectangular patterns, and the
// one-shot spacing edits that run through the solver outside any operation the host set.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

int TagOf(const Reference* reference) {
  return reference != nullptr ? static_cast<int>(reference->GetTag()) : 0;
}

// The status of a one-shot edit as the host sees it: 5 stored when the update failed.
ZEM::UpdateStatus Outcome(ImplementationFrame& frame, ZEM::ResultType code,
                          ZEM::UpdateStatus status) {
  if (status == ZEM::UpdateStatusFailed || code != ZEM::ResultTypeSuccess) {
    frame.Result() = ZEM::ResultTypeFailure;
    return ZEM::UpdateStatusFailed;
  }
  return status;
}

// The rectangular pattern of a row that takes its tag on trust elsewhere: another kind of
// object is refused like a tag that names nothing.
RectangularPattern* Grid(ImplementationFrame& frame, int tag) {
  return frame.LookupAs<RectangularPattern>(tag, ZEM::ResultTypeFailure);
}

// The same for the rows without a result argument, which answer nothing on refusal.
RectangularPattern* QuietGrid(const Interaction* session, int tag) {
  const TagManager* tags = session != nullptr ? session->GetTagManager() : nullptr;
  return tags != nullptr ? dynamic_cast<RectangularPattern*>(tags->FindTaggedEntityFromTag(tag))
                         : nullptr;
}

}  // namespace

// ---- Circular patterns ----

ZEM::UpdateStatus ImplementationObjectCreation::CircularPatternEditSpacing(
    ZEM::SessionHandle* handle, int pattern, double spacing, ZEM::ResultType* result) {
  return Guarded("CircularPatternEditSpacing", result, ZEM::UpdateStatusFailed, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.RefusedWhileOperationSet()) return ZEM::UpdateStatusFailed;
    auto* found = frame.LookupAs<CircularPattern>(pattern, ZEM::ResultTypeFailure);
    if (found == nullptr) return ZEM::UpdateStatusFailed;
    if (found->GetAxisReference() == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return ZEM::UpdateStatusFailed;
    }
    if (frame.UnusableValues({spacing})) return ZEM::UpdateStatusFailed;
    ZEM::UpdateStatus status = ZEM::UpdateStatusFailed;
    const ZEM::ResultType code =
        frame.GetSession()->EditCircularPatternSpacing(found, spacing, &status);
    return Outcome(frame, code, status);
  });
}

int ImplementationObjectCreation::CircularPatternGetAxis(ZEM::SessionHandle* handle, int pattern,
                                                         ZEM::ResultType* result) {
  return Guarded("CircularPatternGetAxis", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* found = frame.LookupAs<CircularPattern>(pattern, ZEM::ResultTypeFailure);
    return found != nullptr ? TagOf(found->GetAxisReference()) : 0;
  });
}

bool ImplementationObjectCreation::CircularPatternGetIsClosed(ZEM::SessionHandle* handle,
                                                              int pattern,
                                                              ZEM::ResultType* result) {
  return Guarded("CircularPatternGetIsClosed", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    auto* found = frame.LookupAs<CircularPattern>(pattern, ZEM::ResultTypeFailure);
    return found != nullptr && found->IsClosed();
  });
}

double ImplementationObjectCreation::CircularPatternGetSpacing(ZEM::SessionHandle* handle,
                                                               int pattern,
                                                               ZEM::ResultType* result) {
  return Guarded("CircularPatternGetSpacing", result, 0.0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0.0;
    auto* found = frame.LookupAs<CircularPattern>(pattern, ZEM::ResultTypeFailure);
    return found != nullptr ? found->GetSpacing() : 0.0;
  });
}

void ImplementationObjectCreation::CircularPatternGetValues(ZEM::SessionHandle* handle, int pattern,
                                                            int& count, bool& closed,
                                                            double& spacing, int& axis,
                                                            ZEM::ResultType* result) {
  Guarded("CircularPatternGetValues", result, 0, [&] {
    count = 0;
    spacing = 0.0;
    axis = 0;
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* found = frame.LookupAs<CircularPattern>(pattern, ZEM::ResultTypeFailure);
    if (found == nullptr) return 0;
    count = found->GetOccurrenceCount();
    spacing = found->GetSpacing();
    closed = found->IsClosed();
    axis = TagOf(found->GetAxisReference());
    return 0;
  });
}

// ---- Rectangular patterns ----

namespace {

template <class Edit>
ZEM::UpdateStatus EditSpacing(ZEM::SessionHandle* handle, int pattern, double spacing,
                              ZEM::ResultType* result,
                              Reference* (RectangularPattern::*along)() const, Edit edit) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession() || frame.RefusedWhileOperationSet()) return ZEM::UpdateStatusFailed;
  RectangularPattern* found = Grid(frame, pattern);
  if (found == nullptr) return ZEM::UpdateStatusFailed;
  if ((found->*along)() == nullptr) {
    frame.Result() = ZEM::ResultTypeFailure;
    return ZEM::UpdateStatusFailed;
  }
  if (frame.UnusableValues({spacing})) return ZEM::UpdateStatusFailed;
  ZEM::UpdateStatus status = ZEM::UpdateStatusFailed;
  const ZEM::ResultType code = (frame.GetSession()->*edit)(found, spacing, &status);
  return Outcome(frame, code, status);
}

}  // namespace

ZEM::UpdateStatus ImplementationObjectCreation::RectangularPatternEditXSpacing(
    ZEM::SessionHandle* handle, int pattern, double spacing, ZEM::ResultType* result) {
  return Guarded("RectangularPatternEditXSpacing", result, ZEM::UpdateStatusFailed, [&] {
    return EditSpacing(handle, pattern, spacing, result,
                       &RectangularPattern::GetXDirectionReference,
                       &Interaction::EditRectangularPatternXSpacing);
  });
}

ZEM::UpdateStatus ImplementationObjectCreation::RectangularPatternEditYSpacing(
    ZEM::SessionHandle* handle, int pattern, double spacing, ZEM::ResultType* result) {
  return Guarded("RectangularPatternEditYSpacing", result, ZEM::UpdateStatusFailed, [&] {
    return EditSpacing(handle, pattern, spacing, result,
                       &RectangularPattern::GetYDirectionReference,
                       &Interaction::EditRectangularPatternYSpacing);
  });
}

void ImplementationObjectCreation::RectangularPatternGetBehaviour(
    ZEM::SessionHandle* handle, int pattern, ZEM::RectangularFacePatternBehaviourData& data) {
  Guarded("RectangularPatternGetBehaviour", nullptr, 0, [&] {
    ImplementationFrame frame(handle);
    RectangularPattern* found = QuietGrid(frame.GetSession(), pattern);
    if (found == nullptr) return 0;
    data.SetRigidOccurrences(found->GetRigidOccurrences());
    data.SetSpacingBehaviour(found->GetSpacingBehaviour(nullptr));
    return 0;
  });
}

namespace {

// A value of the grid: 0 and 5 when the tag names no rectangular pattern.
template <class T, class Read>
T GridValue(ZEM::SessionHandle* handle, int pattern, ZEM::ResultType* result, Read read) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return T();
  RectangularPattern* found = Grid(frame, pattern);
  return found != nullptr ? read(*found) : T();
}

}  // namespace

int ImplementationObjectCreation::RectangularPatternGetXCount(ZEM::SessionHandle* handle,
                                                              int pattern,
                                                              ZEM::ResultType* result) {
  return Guarded("RectangularPatternGetXCount", result, 0, [&] {
    return GridValue<int>(handle, pattern, result,
                          [](const RectangularPattern& grid) { return grid.GetXCount(); });
  });
}

int ImplementationObjectCreation::RectangularPatternGetYCount(ZEM::SessionHandle* handle,
                                                              int pattern,
                                                              ZEM::ResultType* result) {
  return Guarded("RectangularPatternGetYCount", result, 0, [&] {
    return GridValue<int>(handle, pattern, result,
                          [](const RectangularPattern& grid) { return grid.GetYCount(); });
  });
}

int ImplementationObjectCreation::RectangularPatternGetXDirection(ZEM::SessionHandle* handle,
                                                                  int pattern,
                                                                  ZEM::ResultType* result) {
  return Guarded("RectangularPatternGetXDirection", result, 0, [&] {
    return GridValue<int>(handle, pattern, result, [](const RectangularPattern& grid) {
      return TagOf(grid.GetXDirectionReference());
    });
  });
}

int ImplementationObjectCreation::RectangularPatternGetYDirection(ZEM::SessionHandle* handle,
                                                                  int pattern,
                                                                  ZEM::ResultType* result) {
  return Guarded("RectangularPatternGetYDirection", result, 0, [&] {
    return GridValue<int>(handle, pattern, result, [](const RectangularPattern& grid) {
      return TagOf(grid.GetYDirectionReference());
    });
  });
}

double ImplementationObjectCreation::RectangularPatternGetXSpacing(ZEM::SessionHandle* handle,
                                                                   int pattern,
                                                                   ZEM::ResultType* result) {
  return Guarded("RectangularPatternGetXSpacing", result, 0.0, [&] {
    return GridValue<double>(handle, pattern, result,
                             [](const RectangularPattern& grid) { return grid.GetXSpacing(); });
  });
}

double ImplementationObjectCreation::RectangularPatternGetYSpacing(ZEM::SessionHandle* handle,
                                                                   int pattern,
                                                                   ZEM::ResultType* result) {
  return Guarded("RectangularPatternGetYSpacing", result, 0.0, [&] {
    return GridValue<double>(handle, pattern, result,
                             [](const RectangularPattern& grid) { return grid.GetYSpacing(); });
  });
}

double ImplementationObjectCreation::RectangularPatternGetYStaggerDimensionValue(
    ZEM::SessionHandle* handle, int pattern, ZEM::ResultType* result) {
  return Guarded("RectangularPatternGetYStaggerDimensionValue", result, 0.0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0.0;
    RectangularPattern* found = Grid(frame, pattern);
    if (found == nullptr) return 0.0;
    if (found->GetYStaggerType() != ZEM::StaggerTypeDimensionedOffset) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0.0;
    }
    return found->GetYStaggerDimensionValue();
  });
}

ZEM::StaggerType ImplementationObjectCreation::RectangularPatternGetYStaggerType(
    ZEM::SessionHandle* handle, int pattern) {
  return Guarded("RectangularPatternGetYStaggerType", nullptr, ZEM::StaggerType(), [&] {
    ImplementationFrame frame(handle);
    RectangularPattern* found = QuietGrid(frame.GetSession(), pattern);
    return found != nullptr ? found->GetYStaggerType() : ZEM::StaggerType();
  });
}

void ImplementationObjectCreation::RectangularPatternSetBehaviour(
    ZEM::SessionHandle* handle, int pattern, const ZEM::RectangularFacePatternBehaviourData& data) {
  Guarded("RectangularPatternSetBehaviour", nullptr, 0, [&] {
    ImplementationFrame frame(handle);
    RectangularPattern* found = QuietGrid(frame.GetSession(), pattern);
    if (found == nullptr) return 0;
    const ZEM::FacePatternSpacingBehaviourType spacing = data.GetSpacingBehaviour();
    found->SetSpacingBehaviour(spacing);
    if (!data.GetRigidOccurrences())
      found->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1);
    else if (spacing == ZEM::FacePatternSpacingBehaviourTypeFixed)
      found->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, -1);
    else
      found->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
    return 0;
  });
}

void ImplementationObjectCreation::RectangularPatternSetYStaggerDimensionValue(
    ZEM::SessionHandle* handle, int pattern, double value, ZEM::ResultType* result) {
  Guarded("RectangularPatternSetYStaggerDimensionValue", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    RectangularPattern* found = Grid(frame, pattern);
    if (found == nullptr || frame.UnusableValues({value})) return 0;
    if (found->GetYStaggerType() != ZEM::StaggerTypeDimensionedOffset) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    found->SetYStaggerDimensionValue(value);
    return 0;
  });
}

void ImplementationObjectCreation::RectangularPatternSetYStaggerType(ZEM::SessionHandle* handle,
                                                                     int pattern,
                                                                     ZEM::StaggerType type,
                                                                     ZEM::ResultType* result) {
  Guarded("RectangularPatternSetYStaggerType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    RectangularPattern* found = Grid(frame, pattern);
    if (found == nullptr) return 0;
    if (found->GetXDirectionReference() == nullptr || found->GetYDirectionReference() == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    found->SetYStaggerType(type);
    return 0;
  });
}

void ImplementationObjectCreation::RectangularPatternValues(ZEM::SessionHandle* handle, int pattern,
                                                            int& xCount, int& yCount,
                                                            double& xSpacing, double& ySpacing,
                                                            int& xDirection, int& yDirection,
                                                            ZEM::ResultType* result) {
  Guarded("RectangularPatternValues", result, 0, [&] {
    xCount = yCount = xDirection = yDirection = 0;
    xSpacing = ySpacing = 0.0;
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    RectangularPattern* found = Grid(frame, pattern);
    if (found == nullptr) return 0;
    xCount = found->GetXCount();
    yCount = found->GetYCount();
    xSpacing = found->GetXSpacing();
    ySpacing = found->GetYSpacing();
    xDirection = TagOf(found->GetXDirectionReference());
    yDirection = TagOf(found->GetYDirectionReference());
    return 0;
  });
}

}  // namespace ZEMUNIT015
