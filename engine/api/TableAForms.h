// The forms of the table-A checks and the typed lookup they share. Each form finds the session
// of the interface object (none: 1 and nothing else); Preset stores 1 and clears it when the
// test accepts, Cleared clears the result and lets the test store its refusal, Kept lets the
// test store only its refusal and otherwise leaves the caller's value.
#pragma once

#include <zem/Enums.h>

#include "api/ImplementationBase.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015::tablea {

inline constexpr ZEM::ResultType kAccepted = ZEM::ResultTypeSuccess;
inline constexpr ZEM::ResultType kRefused = ZEM::ResultTypeObjectNotFound;

// The object of the tag when it is of class T; null otherwise.
template <class T>
T* Find(const Interaction& session, int tag) {
  const TagManager* tags = session.GetTagManager();
  return tags != nullptr ? dynamic_cast<T*>(tags->FindTaggedEntityFromTag(tag)) : nullptr;
}

template <class Test>
void Preset(ZEM::Interface* iface, ZEM::ResultType* result, Test test) {
  Interaction* session = ImplementationBase::InterfaceSession(iface, result);
  if (session == nullptr) return;
  *result = test(*session) ? kAccepted : kRefused;
}

template <class Test>
void Cleared(ZEM::Interface* iface, ZEM::ResultType* result, Test test) {
  Interaction* session = ImplementationBase::InterfaceSession(iface, result);
  if (session == nullptr) return;
  *result = kAccepted;
  test(*session, *result);
}

template <class Test>
void Kept(ZEM::Interface* iface, ZEM::ResultType* result, Test test) {
  Interaction* session = ImplementationBase::InterfaceSession(iface, result);
  if (session != nullptr) test(*session, *result);
}

}  // namespace ZEMUNIT015::tablea
