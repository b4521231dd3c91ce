/*
 * Drives one linear face drag through an editing session and records how each step went. Run
 * passes through setup, configuration, start and stepping, and the first call that reports an
 * error stops it. Two flags remember how far it came, so that the closing part aborts or ends only
 * what was begun. The session is then destroyed on that same path, whether the drag succeeded or
 * not.
 */
#include "FrontDrag.h"

#include <zem/GeometricFindData.h>
#include <zem/Interface.h>

#include <chrono>

namespace example {

namespace {

// The steady clock never runs backwards, so a change of the system time cannot distort a
// measurement.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Faces identical to the dragged one, in its plane or on its axis are found one level out from
// it; no other relationship, and none of edges or points, is looked for.
ZEM::GeometricFindData FindLevels() {
  // Three relationships times five surface types make fifteen pairs set to level one.
  ZEM::GeometricFindData levels;
  for (ZEM::GeometricFindRelationshipType type :
       {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindRelationshipTypeSamePlane,
        ZEM::GeometricFindRelationshipTypeSameAxis})
    for (ZEM::GeometricFindGeometryType surface :
         {ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindGeometryTypeCylinder,
          ZEM::GeometricFindGeometryTypeCone, ZEM::GeometricFindGeometryTypeTorus,
          ZEM::GeometricFindGeometryTypeSphere})
      levels.SetFindLevel(type, surface, ZEM::GeometricFindLevelOne);
  return levels;
}

}  // namespace

// Nothing is checked here. The direction must have unit length for the distance to be a true
// length, and with zero or fewer steps the drag is started and ended without a step.
FrontDrag::FrontDrag(LX_TAG_t face, const LX_VECTOR_t& point, const LX_VECTOR_t& direction,
                     double distance, int steps, ZEM::GeometricFindAlgorithm find)
    : m_face(face),
      m_point(point),
      m_direction(direction),
      m_distance(distance),
      m_steps(steps),
      m_find(find) {}

DragOutcome FrontDrag::Run() const {
  DragOutcome outcome;
  // All the setup and stepping calls report into this one variable, which the lambda below reads
  // by reference, so it must be called before the next call overwrites the result.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Each call's result is kept with its name when it is the first refusal.
  const auto refused = [&](const char* call) {
    if (result == ZEM::ResultTypeSuccess) return false;
    outcome.result = result;
    outcome.call = call;
    return true;
  };
  ZEM::Interface* session = ZEM::Interface::CreateInteraction(ZEM::Version_15_03, result);
  if (session == nullptr) {
    // A missing session with a success code would otherwise pass for a drag that worked.
    if (result == ZEM::ResultTypeSuccess) result = ZEM::ResultTypeFailure;
    refused("CreateInteraction");
    return outcome;
  }
  const double* point = m_point.coord;
  bool set = false, started = false;
  // The steps run in a lambda called on the spot, so that a return on refusal leaves only this
  // block and the clean-up below it still runs.
  [&] {
    session->OptionSetGeometricFindAlgorithm(m_find, result);
    if (refused("OptionSetGeometricFindAlgorithm")) return;
    if (m_find != ZEM::GeometricFindAlgorithmNone) {
      session->OptionSetGeometricFindData(FindLevels(), result);
      if (refused("OptionSetGeometricFindData")) return;
    }
    const int reference = session->CreateReference(m_face, 0, result);
    if (refused("CreateReference")) return;
    session->AddSelectedReference(reference, result);
    if (refused("AddSelectedReference")) return;
    session->OperationSetDragLinear(point, m_direction.coord, point, result);
    if (refused("OperationSetDragLinear")) return;
    set = true;
    const auto configuring = std::chrono::steady_clock::now();
    const bool configured = session->OperationConfigure(result);
    outcome.configureMilliseconds = MillisecondsSince(configuring);
    // A configuration that answers false without an error code is turned into a failure, so that
    // the drag does not start on it.
    if (!configured && result == ZEM::ResultTypeSuccess) result = ZEM::ResultTypeFailure;
    if (refused("OperationConfigure")) return;
    session->OperationStart(result);
    if (refused("OperationStart")) return;
    started = true;
    for (int i = 1; i <= m_steps; ++i) {
      DragStep step;
      // Worked out afresh from the step number, so rounding does not build up: a distance of 10 in
      // 4 steps gives 2.5, 5, 7.5 and 10.
      step.position = m_distance * i / m_steps;
      // The target is an absolute position measured from the start point, not an advance on the
      // previous step.
      const double to[3] = {point[0] + step.position * m_direction.coord[0],
                            point[1] + step.position * m_direction.coord[1],
                            point[2] + step.position * m_direction.coord[2]};
      const auto stepping = std::chrono::steady_clock::now();
      const char* call = "OperationStepDragLinear";
      session->OperationStepDragLinear(to, result);
      // The update runs only after an accepted step; otherwise the status keeps its initial value,
      // failed.
      if (result == ZEM::ResultTypeSuccess) {
        call = "OperationUpdate";
        step.status = session->OperationUpdate(result);
        // An update that fails without a code is a refusal all the same.
        if (step.status == ZEM::UpdateStatusFailed && result == ZEM::ResultTypeSuccess)
          result = ZEM::ResultTypeFailure;
      }
      step.milliseconds = MillisecondsSince(stepping);
      step.result = result;
      // Stored before the refusal is tested, so that a refused step is the last entry of the list.
      outcome.steps.push_back(step);
      if (refused(call)) return;
    }
  }();
  // A refused drag leaves the model as it was at the start; the end keeps what was solved.
  ZEM::ResultType ending = ZEM::ResultTypeSuccess;
  // The abort has to come before the end, while the operation is still open, and applies only once
  // the start has succeeded.
  if (started && outcome.Refused()) session->OperationAbort(ending);
  if (set) session->OperationEnd(ending);
  // Reached with success only when no abort took place, so an error here comes from OperationEnd.
  // An earlier refusal is kept, as it is the cause the caller needs.
  if (outcome.result == ZEM::ResultTypeSuccess && ending != ZEM::ResultTypeSuccess) {
    outcome.result = ending;
    outcome.call = "OperationEnd";
  }
  session->DestroyInteraction();
  ZEM::Interface::ClearInteractions();
  return outcome;
}

}  // namespace example
