// Entry points about the session's selection: the references an edit moves.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void ImplementationSession::AddSelectedReference(ZEM::SessionHandle* handle, int reference,
                                                 ZEM::ResultType* result) {
  Guarded("AddSelectedReference", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // Anything but a reference of the session is refused rather than selected.
    Reference* found = frame.Lookup(&TagManager::FindReferenceFromTag, reference);
    if (found == nullptr) return 0;
    frame.GetSession()->GetSelectionManager().AddSelectedReference(found, &frame.Result());
    return 0;
  });
}

void ImplementationSession::RemoveSelectedReference(ZEM::SessionHandle* handle, int reference,
                                                    ZEM::ResultType* result) {
  Guarded("RemoveSelectedReference", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // Looked up by kind: a tag of anything but a reference is no selected reference.
    TagManager* tags = frame.GetSession()->GetTagManager();
    Reference* found = tags != nullptr ? tags->FindReferenceFromTag(reference) : nullptr;
    frame.GetSession()->GetSelectionManager().RemoveSelectedReference(found, &frame.Result());
    return 0;
  });
}

void ImplementationObjectCreation::ClearSelections(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result) {
  Guarded("ClearSelections", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    frame.GetSession()->ClearSelections(&frame.Result());
    return 0;
  });
}

}  // namespace ZEMUNIT015
