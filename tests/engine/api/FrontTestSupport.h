// The fixture of the facade's tests: the engine driven through the front, with a kernel session
// around each test, the engine's session behind an interface, and raw slot calls that skip the
// front's checks.
#pragma once

#include <lithocore/lx.h>
#include <zem/Slots.h>
#include <zemtest/EngineThroughFront.h>

#include "model/base/TagManager.h"
#include "session/Interaction.h"

namespace fronttest {

class KernelFront : public ZEMTest::EngineThroughFront {
 protected:
  void StartKernel() override { ASSERT_EQ(LX_SESSION_start(nullptr), 0); }
  void StopKernel() override { LX_SESSION_stop(); }
  static ZEMUNIT015::Interaction* Engine(ZEM::Interface* iface) {
    return iface != nullptr ? ZEMUNIT015::TagManager::FindInteractionFromTag(iface->GetTag())
                            : nullptr;
  }
};

// The raw entry of a row of the slot list, null when the engine left it empty.
template <class Row>
typename Row::Function Raw() {
  return reinterpret_cast<typename Row::Function>(ZEM::Engine::Tables().Get(Row::table, Row::slot));
}

}  // namespace fronttest
