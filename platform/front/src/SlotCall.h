// Calling a row of <zem/Slots.inc> from the front's public calls.
#pragma once

#include <cxxabi.h>
#include <zem/Engine.h>

#include <cstdio>
#include <utility>

namespace ZEM::detail {

template <class F>
struct FunctionReturn;
template <class R, class... P>
struct FunctionReturn<R (*)(P...)> {
  using type = R;
};

// Report: a host's call, whose missing entry point is told on the standard error stream.
// Skip: a call the front makes on its own, which a missing entry point simply skips.
enum class IfMissing { Report, Skip };

// Calls the row's entry point with the arguments as given. A missing entry point or an
// exception leaving the engine answers the neutral value and, where the call has a result,
// the front's own code in it; nothing is called for a missing entry point.
template <class Row, IfMissing missing = IfMissing::Report, class... A>
typename FunctionReturn<typename Row::Function>::type CallSlot(ResultType* result, A&&... args) {
  using R = typename FunctionReturn<typename Row::Function>::type;
  const typename Row::Function entry =
      missing == IfMissing::Report ? Engine::Find<Row>() : Engine::FindQuietly<Row>();
  if (entry == nullptr) {
    if (result != nullptr && missing == IfMissing::Report)
      *result = ResultTypeEntryPointNotAvailable;
    return R();
  }
  try {
    return entry(std::forward<A>(args)...);
  } catch (abi::__forced_unwind&) {
    throw;
  } catch (...) {
    std::fprintf(stderr, "ZEM: entry point %s ended with an exception\n", Row::entryPoint);
    if (result != nullptr) *result = ResultTypeEngineException;
    return R();
  }
}

}  // namespace ZEM::detail
