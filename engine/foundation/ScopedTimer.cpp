/*
 * Stores the running total before taking the start reading; a null name becomes empty.
 */
#include "foundation/ScopedTimer.h"

#include "foundation/Timer.h"

namespace ZEMUNIT015 {

ScopedTimer::ScopedTimer(int32_t id, const char* name)
    : m_id(id), m_name(name ? name : ""), m_start(0.0), m_totalAtStart(Timer::TotalSeconds()) {
  Timer::Start(m_start);
}

}  // namespace ZEMUNIT015
