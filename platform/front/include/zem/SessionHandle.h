// The record the front passes by pointer to every handle-form entry point of the engine. The
// engine reads the tag at offset 0 and the keep and track bytes at 16 and 17, so the layout is
// fixed here and checked by the compiler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace ZEM {

class Interface;

struct SessionHandle {
  int32_t tag = 0;
  int32_t reserved = 0;
  Interface* owner = nullptr;
  // False: the call starts afresh (earlier tracking records cleared, input tags registered).
  bool keep = false;
  // True: the call's changes become tracking records.
  bool track = false;
};

static_assert(offsetof(SessionHandle, tag) == 0 && sizeof(SessionHandle::tag) == 4);
static_assert(offsetof(SessionHandle, keep) == 16 && sizeof(SessionHandle::keep) == 1);
static_assert(offsetof(SessionHandle, track) == 17 && sizeof(SessionHandle::track) == 1);
static_assert(std::is_standard_layout_v<SessionHandle>);

}  // namespace ZEM
