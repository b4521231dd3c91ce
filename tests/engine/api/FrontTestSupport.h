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
  // The host's calls up to the start of a linear drag of one face, each answering 0: no find,
  // the face selected, the drag set at the point along the direction, configured, started.
  void StartDragLinear(int32_t face, const double point[3], const double direction[3]) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    ASSERT_EQ(result, 0);
    const int reference = session->CreateReference(face, 0, result);
    ASSERT_EQ(result, 0);
    session->AddSelectedReference(reference, result);
    ASSERT_EQ(result, 0);
    session->OperationSetDragLinear(point, direction, point, result);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(session->OperationConfigure(result));
    ASSERT_EQ(result, 0);
    session->OperationStart(result);
    ASSERT_EQ(result, 0);
  }
};

// The raw entry of a row of the slot list, null when the engine left it empty.
template <class Row>
typename Row::Function Raw() {
  return reinterpret_cast<typename Row::Function>(ZEM::Engine::Tables().Get(Row::table, Row::slot));
}

}  // namespace fronttest
