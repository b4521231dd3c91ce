#include "api/ImplementationFrame.h"

#include <zem/StaticData.h>

#include "session/Interaction.h"
#include "session/TrackingManager.h"

namespace ZEMUNIT015 {

ImplementationFrame::ImplementationFrame(const ZEM::SessionHandle* handle, ZEM::ResultType* result)
    : m_session(handle != nullptr ? TagManager::FindInteractionFromTag(handle->tag) : nullptr),
      m_keep(handle != nullptr && handle->keep),
      m_result(result != nullptr ? result : &m_ownResult) {
  if (m_session == nullptr) return;
  ZEM::StaticData::SetCodePositionReached(ZEM::CodePositionFrameEntered);
  if (TrackingManager* tracking = m_session->GetTrackingManager())
    tracking->StartCall(!handle->keep, handle->track);
}

ImplementationFrame::~ImplementationFrame() {
  if (m_session == nullptr) return;
  TrackingManager* tracking = m_session->GetTrackingManager();
  if (tracking == nullptr) return;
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

TagManager* ImplementationFrame::SessionTags() const {
  return m_session != nullptr ? m_session->GetTagManager() : nullptr;
}

}  // namespace ZEMUNIT015
