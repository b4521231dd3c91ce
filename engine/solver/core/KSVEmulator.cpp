/*
 * Runs a configure by handing this holder to a fresh emulator, which reads its node list back.
 */
#include "solver/core/KSVEmulator.h"

#include "solver/core/KSVConfigureEmulatorExhaustivePropagation.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kExhaustivePropagation = 1;

}  // namespace

KSVEmulator::KSVEmulator() = default;
// Defined here, where the emulator type held by the unique_ptr is complete.
KSVEmulator::~KSVEmulator() = default;

DimSysConfigureResult KSVEmulator::Configure(int kind) {
  if (kind != kExhaustivePropagation) return DimSysConfigureResultFailed;
  m_emulator = std::make_unique<KSVConfigureEmulatorExhaustivePropagation>(this);
  return m_emulator->Configure();
}

}  // namespace ZEMUNIT015
