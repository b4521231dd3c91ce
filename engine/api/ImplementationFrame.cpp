#include "api/ImplementationFrame.h"

#include <zem/StaticData.h>

#include "model/base/TagManager.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"

namespace ZEMUNIT015 {

ImplementationFrame::ImplementationFrame(const ZEM::SessionHandle* handle)
    : m_session(handle != nullptr ? TagManager::FindInteractionFromTag(handle->tag) : nullptr),
      m_keep(handle != nullptr && handle->keep) {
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

}  // namespace ZEMUNIT015
