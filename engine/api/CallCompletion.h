// The completion flag every entry point keeps on its stack: false at entry, set at the normal
// exit. Its scope end is an assertion site, so a call left by an exception is reported (unless
// the process suppresses assertion reports) and the setting is read by the first call.
#pragma once

#include "foundation/Assertions.h"

namespace ZEMUNIT015 {

class CallCompletion {
 public:
  explicit CallCompletion(const char* entryPoint) : m_entryPoint(entryPoint) {}
  ~CallCompletion() { Assertions::Check(m_completed, "entry point did not complete", m_entryPoint); }
  CallCompletion(const CallCompletion&) = delete;
  CallCompletion& operator=(const CallCompletion&) = delete;

  void Completed() { m_completed = true; }
  bool IsCompleted() const { return m_completed; }

 private:
  const char* m_entryPoint;
  bool m_completed = false;
};

}  // namespace ZEMUNIT015
