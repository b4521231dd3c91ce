/*
 * Finds the session or configure manager behind a call and carries values between the front's tag
 * arrays and the engine's objects. A failed lookup returns null or false, which callers test
 * before going on. The hand-over functions take an optional array and return the count with or
 * without it.
 */
#include "api/ImplementationBase.h"

#include <zem/Interface.h>

#include "api/FrontArrays.h"
#include "api/ImplementationFrame.h"
#include "configure/base/ConfigureManagerBase.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

Interaction* ImplementationBase::InterfaceSession(ZEM::Interface* iface, ZEM::ResultType* result) {
  Interaction* session =
      iface != nullptr ? TagManager::FindInteractionFromTag(iface->GetTag()) : nullptr;
  if (session == nullptr && result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
  return session;
}

ConfigureManagerBase* ImplementationBase::ConfigureInConstructionCallback(Interaction& session) {
  if (session.GetUpdateManager() == nullptr) session.CreateUpdateManager();
  const UpdateManager* update = session.GetUpdateManager();
  ConfigureManagerBase* configure = update != nullptr ? update->GetConfigureManager() : nullptr;
  // A manager that exists but is not waiting in the callback counts as none, so a non-null return
  // proves both.
  if (configure == nullptr || !configure->IsCPFConstructionCallbackInProgress()) return nullptr;
  return configure;
}

int ImplementationBase::Hand(const std::vector<int32_t>& values, ZEM::Array<int>* out) {
  return out != nullptr ? FrontArrays::Refill(values, *out) : static_cast<int>(values.size());
}

// The references of the tags, in order; false, with 1 stored, at a tag naming no reference.
bool ImplementationBase::ReferencesOfTags(ImplementationFrame& frame, const ZEM::Array<int>& tags,
                                          std::vector<Reference*>& references) {
  references.clear();
  references.reserve(static_cast<size_t>(tags.GetSize()));
  for (int i = 0; i < tags.GetSize(); ++i) {
    Reference* reference = frame.LookupAs<Reference>(tags[i]);
    // References found before the failing tag stay in the vector, so its contents count only after
    // true.
    if (reference == nullptr) return false;
    references.push_back(reference);
  }
  return true;
}

// The count of the references, and their tags in the array when one is given.
int ImplementationBase::HandReferences(const std::vector<Reference*>& references,
                                       ZEM::Array<int>* tags) {
  const int count = static_cast<int>(references.size());
  if (tags != nullptr) {
    tags->Reserve(count);
    tags->RemoveAll();
    // Each pointer is read for its tag, so the list must hold no null.
    for (const Reference* reference : references) tags->Add(reference->GetTag());
  }
  return count;
}

}  // namespace ZEMUNIT015
