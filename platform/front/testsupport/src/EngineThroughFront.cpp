/*
 * Resets the front, loads the engine if needed, starts the kernel and only then creates the
 * session; teardown destroys the sessions before it stops the kernel. NewSession lists what it
 * creates, which is how TearDown finds it.
 */
#include <zem/InterfaceManager.h>
#include <zem/StaticData.h>
#include <zemtest/EngineThroughFront.h>

namespace ZEMTest {

void EngineThroughFront::SetUp() {
  ZEM::StaticData::ResetToDefaults();
  ZEM::InterfaceManager::ResetPolicies();
  // EngineLibrary is asked only while no engine is loaded, so a later fixture's choice does not
  // replace a loaded one.
  if (!ZEM::Engine::IsLoaded()) {
    ASSERT_EQ(ZEM::Engine::Load(EngineLibrary()), ZEM::ResultTypeSuccess);
  }
  StartKernel();
  if (!CreatesSession()) return;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  session = NewSession(result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(session, nullptr);
}

void EngineThroughFront::TearDown() {
  for (ZEM::Interface* iface : m_sessions) {
    // A test may have destroyed a session itself, so only pointers the manager still knows are
    // used.
    if (ZEM::InterfaceManager::IsInterfacePointer(iface)) iface->DestroyInteraction();
  }
  m_sessions.clear();
  session = nullptr;
  ZEM::Interface::ClearInteractions();
  StopKernel();
  ZEM::StaticData::ResetToDefaults();
}

ZEM::Interface* EngineThroughFront::NewSession(ZEM::ResultType& result, ZEM::Version version) {
  ZEM::Interface* iface = ZEM::Interface::CreateInteraction(version, result);
  if (iface != nullptr) m_sessions.push_back(iface);
  return iface;
}

ZEM::SessionHandle EngineThroughFront::HandleFor(int tag, bool keep, bool track) {
  ZEM::SessionHandle handle;
  handle.tag = tag;
  handle.keep = keep;
  handle.track = track;
  return handle;
}

}  // namespace ZEMTest
