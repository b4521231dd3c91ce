// A function whose behaviour is not written yet calls ZEM_NOT_BUILT(): it names itself on the
// standard error stream and aborts, so a missing piece can never pass for a working one.
#pragma once

namespace ZEMUNIT015 {

[[noreturn]] void NotBuilt(const char* function);

}  // namespace ZEMUNIT015

#define ZEM_NOT_BUILT() ::ZEMUNIT015::NotBuilt(__PRETTY_FUNCTION__)
