// The frame every handle-form entry point runs: the session found by the handle's tag, code
// position 47, and the tracking bracket, closed when the frame goes out of scope on every path,
// exceptions included. Without a session nothing happens: no position, no bracket.
#pragma once

#include <zem/SessionHandle.h>

#include "session/ImplementationSupport.h"

namespace ZEMUNIT015 {

class Interaction;

class ImplementationFrame {
 public:
  explicit ImplementationFrame(const ZEM::SessionHandle* handle);
  ~ImplementationFrame();
  ImplementationFrame(const ImplementationFrame&) = delete;
  ImplementationFrame& operator=(const ImplementationFrame&) = delete;

  Interaction* GetSession() const { return m_session; }
  // Whether the call keeps the earlier records and registers no input tags.
  bool Keep() const { return m_keep; }
  // The input-tag registration of this call: with keep set it registers nothing.
  ImplementationSupport Inputs() const { return ImplementationSupport(m_keep ? nullptr : m_session); }
  // For the entry point that destroys the session: the bracket is never closed.
  void Release() { m_session = nullptr; }

 private:
  Interaction* m_session;
  bool m_keep;
};

}  // namespace ZEMUNIT015
