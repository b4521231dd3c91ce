// The frame of an entry point that works on one option object: the session found (5 without
// one), the object of the tag looked up by its class (1 for a tag of nothing or of another
// class), then the body; the fallback answers otherwise.
#pragma once

#include <zem/Enums.h>
#include <zem/SessionHandle.h>

#include "api/ImplementationFrame.h"

namespace ZEMUNIT015 {

template <class T, class R, class Body>
R WithOptions(ZEM::SessionHandle* handle, int options, ZEM::ResultType* result, R fallback,
              Body body) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession(ZEM::ResultTypeFailure)) return fallback;
  T* found = frame.LookupAs<T>(options);
  return found != nullptr ? body(frame, *found) : fallback;
}

}  // namespace ZEMUNIT015
