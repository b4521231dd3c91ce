// Holds the front's heavyweight mutex for its lifetime, as a host doing long work would, so
// that guarded toolkit calls are refused meanwhile.
#pragma once

#include <zem/StaticData.h>

namespace ZEMTest {

class HeldHeavyweightMutex {
 public:
  HeldHeavyweightMutex() : m_taken(ZEM::StaticData::TryLockHeavyweightMutex()) {}
  ~HeldHeavyweightMutex() {
    if (m_taken) ZEM::StaticData::UnlockHeavyweightMutex();
  }
  HeldHeavyweightMutex(const HeldHeavyweightMutex&) = delete;
  HeldHeavyweightMutex& operator=(const HeldHeavyweightMutex&) = delete;

  // False when someone else held it already.
  bool Taken() const { return m_taken; }

 private:
  bool m_taken;
};

}  // namespace ZEMTest
