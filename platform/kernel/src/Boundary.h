// The C boundary of every call: no session answers its code, every exception
// becomes a code, nothing escapes.
#pragma once

#include "KernelError.h"
#include "Session.h"

namespace lxk {

LX_ERROR_t AnswerCurrentException();
inline bool SessionIsRunning() { return Session::Running(); }  // (asked by every call)

// Runs body (which answers LX_ERROR_t or throws KernelError) inside a session.
template <class F>
LX_ERROR_t Call(F&& body) {
  try {
    if (!SessionIsRunning()) return kErrorNoSession;
    const Session::CallScope scope;
    return body();
  } catch (...) {
    return AnswerCurrentException();
  }
}

// The same without requiring a session (releases of records, memory).
template <class F>
LX_ERROR_t CallAlways(F&& body) {
  try {
    const Session::CallScope scope;
    return body();
  } catch (...) {
    return AnswerCurrentException();
  }
}

}  // namespace lxk
