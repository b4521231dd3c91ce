// An error code thrown inside the kernel and answered at the C boundary.
#pragma once

#include <lithocore/lx_base.h>

namespace lxk {

constexpr LX_ERROR_t kErrorNoSession = 10;

struct KernelError {
  LX_ERROR_t code;
};

[[noreturn]] inline void Fail(LX_ERROR_t code) { throw KernelError{code}; }

inline void Require(bool condition, LX_ERROR_t code) {
  if (!condition) Fail(code);
}

}  // namespace lxk
