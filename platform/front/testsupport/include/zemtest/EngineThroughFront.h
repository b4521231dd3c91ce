// Test fixture that drives the engine the way a host does: through the front's tables and its
// public calls. The engine is loaded once per test program and stays loaded; every test gets a
// fresh session, and the sessions made during a test are destroyed after it.
#pragma once

#include <gtest/gtest.h>
#include <zem/Engine.h>
#include <zem/Interface.h>
#include <zem/SessionHandle.h>

#include <vector>

namespace ZEMTest {

class EngineThroughFront : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The engine library loaded when none is loaded yet; null: the one ZEM_ENGINE_LIBRARY names,
  // else the engine beside the front.
  virtual const char* EngineLibrary() const { return nullptr; }
  // The kernel session around each test: a fixture that needs one starts it here (rollback on)
  // and stops it in StopKernel.
  virtual void StartKernel() {}
  virtual void StopKernel() {}
  // False: the test starts without a session (for the frame codes of session-less calls).
  virtual bool CreatesSession() const { return true; }

  // A further session of the test, destroyed after it; null with the engine's code otherwise.
  ZEM::Interface* NewSession(ZEM::ResultType& result, ZEM::Version version = ZEM::Version_15_03);

  // A handle for raw calls, for example with the tag of a destroyed session.
  static ZEM::SessionHandle HandleFor(int tag, bool keep = false, bool track = false);

  // The raw entry of a slot cast to the type given, null when the engine left it empty. Raw
  // calls skip the front's checks, so a test can pass what a host could not.
  template <class Function>
  static Function Slot(ZEM::SlotTable table, int slot) {
    return reinterpret_cast<Function>(ZEM::Engine::Tables().Get(table, slot));
  }

  // The test's first session (null when CreatesSession is false).
  ZEM::Interface* session = nullptr;

 private:
  std::vector<ZEM::Interface*> m_sessions;
};

}  // namespace ZEMTest
