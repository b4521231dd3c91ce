// The boundary of every state-side LX_ call: the kernel's boundary (no session
// answers its code, no exception leaves the library) plus the debug report.
#pragma once

#include "Boundary.h"
#include "Session.h"

#include "StateArrays.h"

#include <lithocore/lx_state.h>

#include <utility>

namespace lxstate {

void DebugReportNote(const char *call, int code);

template <class F>
LX_ERROR_t Call(const char *name, F &&body)
{
    LX_ERROR_t code = lxk::Call(std::forward<F>(body));
    DebugReportNote(name, code);
    return code;
}

// The live entity of the tag as a T: not an entity (3) or wrong class (4) otherwise.
template <class T>
T &LiveAs(lxk::Tag tag)
{
    lxk::Entity *e = lxk::Session::Get().Find(tag);
    lxk::Require(e != nullptr, LX_ERROR_not_entity);
    auto *t = lxk::As<T>(e);
    lxk::Require(t != nullptr, LX_ERROR_wrong_class);
    return *t;
}

using lxk::CallAlways;
using lxk::Fail;
using lxk::Require;

} // namespace lxstate
