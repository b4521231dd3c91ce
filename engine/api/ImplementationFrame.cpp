/*
 * Opens and closes one call on a session: the constructor turns the handle's tag into a session
 * and starts call tracking, and the destructor stops it. In between, the refusal tests answer true
 * when the call has to end and write the reason through the shared result pointer. A caller chains
 * them, so the first refusal decides the code. Without a session the state tests answer false, so
 * NoSession has to be asked first.
 */
#include "api/ImplementationFrame.h"

#include <zem/StaticData.h>

#include <cmath>

#include "finders/relationships/GeometricFindOptions.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"

namespace ZEMUNIT015 {

// The result pointer falls back to m_ownResult, so a code can be stored without a null test. A
// caller's value is not reset here.
ImplementationFrame::ImplementationFrame(const ZEM::SessionHandle* handle, ZEM::ResultType* result)
    : m_session(handle != nullptr ? TagManager::FindInteractionFromTag(handle->tag) : nullptr),
      m_keep(handle != nullptr && handle->keep),
      m_result(result != nullptr ? result : &m_ownResult) {
  if (m_session == nullptr) return;
  ZEM::StaticData::SetCodePositionReached(ZEM::CodePositionFrameEntered);
  // The handle needs no null test here, since a session is found only through one.
  if (TrackingManager* tracking = m_session->GetTrackingManager())
    tracking->StartCall(!handle->keep, handle->track);
}

ImplementationFrame::~ImplementationFrame() {
  if (m_session == nullptr) return;
  TrackingManager* tracking = m_session->GetTrackingManager();
  if (tracking == nullptr) return;
  // The depth is read after this, so that the outermost call sees 0.
  tracking->StopCall();
  // A session destroyed from inside one of its own calls goes once the outermost call ends.
  if (tracking->GetCallDepth() == 0 && m_session->GetDestroyWhenCallsEnd()) m_session->Destroy();
}

bool ImplementationFrame::NoSession(ZEM::ResultType code) {
  if (m_session != nullptr) return false;
  *m_result = code;
  return true;
}

bool ImplementationFrame::RefusedWhileOperationSet() {
  if (m_session == nullptr || !m_session->IsOperationSet()) return false;
  *m_result = ZEM::ResultTypeOperationSet;
  return true;
}

bool ImplementationFrame::RefusedOnceStarted() {
  if (m_session == nullptr || !m_session->OperationStarted()) return false;
  *m_result = ZEM::ResultTypeOperationStarted;
  return true;
}

bool ImplementationFrame::RefusedByUpdateState() {
  return m_session != nullptr && m_session->PreventSettingChange(m_result);
}

namespace {

bool ClassFindChosen(const Interaction& session) {
  const GeometricFindOptions* options = session.GetGeometricFindOptions();
  return options != nullptr &&
         options->GetGeometricFindAlgorithm() == ZEM::GeometricFindAlgorithmEquivalenceClassBased;
}

}  // namespace

bool ImplementationFrame::RefusedUnderClassFind() {
  // The algorithm is tested first, so under another one the update state is not asked.
  return m_session != nullptr && ClassFindChosen(*m_session) && RefusedByUpdateState();
}

bool ImplementationFrame::RefusedUnlessClassFind() {
  if (m_session == nullptr || ClassFindChosen(*m_session)) return false;
  *m_result = ZEM::ResultTypeNotApplicable;
  return true;
}

bool ImplementationFrame::UnusableInputs(std::initializer_list<const double*> points,
                                         std::initializer_list<const double*> directions) {
  // Both lists are tested for null before an element is read.
  if (MissingPoints(points) || MissingPoints(directions)) return true;
  bool usable = true;
  for (const double* point : points)
    usable =
        usable && std::isfinite(point[0]) && std::isfinite(point[1]) && std::isfinite(point[2]);
  // The squared length is tested: 1e200 is finite, but its square overflows to infinity, so it
  // fails as a direction and passes as a point.
  for (const double* direction : directions)
    usable = usable && std::isfinite(direction[0] * direction[0] + direction[1] * direction[1] +
                                     direction[2] * direction[2]);
  if (!usable) *m_result = ZEM::ResultTypeObjectNotFound;
  return !usable;
}

bool ImplementationFrame::UnusableValues(std::initializer_list<double> values) {
  for (double value : values)
    if (!std::isfinite(value)) {
      *m_result = ZEM::ResultTypeObjectNotFound;
      return true;
    }
  return false;
}

TagManager* ImplementationFrame::SessionTags() const {
  return m_session != nullptr ? m_session->GetTagManager() : nullptr;
}

}  // namespace ZEMUNIT015
