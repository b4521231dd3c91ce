/*
 * Keeps one process-wide hooks pointer, never null, which Install swaps without taking ownership.
 */
#include "StateHooks.h"

namespace lxk {

namespace {
StateHooks g_default;
StateHooks* g_hooks = &g_default;
}  // namespace

StateHooks& StateHooks::Get() { return *g_hooks; }

void StateHooks::Install(StateHooks* hooks) { g_hooks = hooks ? hooks : &g_default; }

}  // namespace lxk
